// The strain-wave gear (model id 55): a held circular spline of 102 internal teeth, a cup-shaped
// flexspline of 100 external teeth, and a wave generator (an oval cam on a hub with a flexible ball
// bearing) that presses the flexspline into the circular spline at two opposite places. The
// flexspline and the bearing's outer race are recorded once and deformed by the turning wave in
// every frame, so the engagement zones run round with the cam while the flexspline creeps
// backwards at 1/50 of its speed. Two display modes: running, and the assembly coming apart.
//
// Call flow: DrawGearboxHD → HarmonicDrivePose (no GL) → at build state 0 the four lists, the
// recording of flexspline and outer race, and the box → per frame: lists (a) and (b), a copy of
// the recording deformed and replayed, list (c) and the balls, the outer race deformed and
// replayed → at build state 2 the lists go (the recording stays until the next build).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine3d/CommandRecorder.h"
#include "models3d/ModelUnit.h"

namespace tavrix {

inline constexpr int HarmonicDriveModeCount = 2;
inline constexpr int HarmonicDriveListCount = 7;  // the block; four lists hold geometry

// The lists, by what they hold.
enum HarmonicDriveList : int {
  HarmonicDriveCircularSpline,  // circular spline and housing
  HarmonicDriveWaveGenerator,   // hub, retaining disc, cam, washer, snap ring
  HarmonicDriveInnerRace,
  HarmonicDriveBall,
};

inline constexpr int HarmonicDriveCircularSplineTeeth = 102;
inline constexpr int HarmonicDriveFlexsplineTeeth = 100;
inline constexpr int HarmonicDriveBallCount = 24;

// Everything a frame places, from (Mode, Time, Swing); the lists' placements in drawing order.
struct THarmonicDrivePose {
  double Wave = 0;                         // W: wave generator and inner race, degrees
  double Flexspline = 0;                   // turn of flexspline and outer race, degrees
  double WaveShift = 0;                    // X: phase of the running wave in the flexspline's frame, radians
  TPose Front;                             // circular spline, wave generator
  TPlacement FlexsplinePlace;              // the deformed flexspline's turn and shift (List unused)
  TPose Bearing;                           // inner race, then the balls
  TPlacement OuterRacePlace;               // the deformed outer race's turn and shift (List unused)
};
THarmonicDrivePose HarmonicDrivePose(int Mode, double Time, double Swing, double Scale);

// The oval of the cam and the inner race, baked in once per build: vertices farther than 1.01·23u
// from the axis move out by 2u on the long axis (angle 0) and in by 1.4u on the short one.
void HarmonicDriveApplyStaticWave(TRecBuffer& Buf, int First, int Last, double U);
// The running wave with its long axis at −X in the buffer's frame: full amplitude 2u in the toothed
// ring (|z| < 7.515u), tapering along the cup to none from z = 41.5u on.
void HarmonicDriveDeformFlexspline(TRecBuffer& Buf, int First, int Last, double X, double U);

void DrawGearboxHD(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                   double Swing);

// For the tests.
const TListBlock& HarmonicDriveLists();
int HarmonicDriveFlexsplineEntries();          // recorded entries 1..this are the flexspline's
const TRecBuffer& HarmonicDriveFrameBuffer();  // the last frame's deformed copy

}  // namespace tavrix
