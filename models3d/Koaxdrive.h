// The coaxial drive (model id 61): a two-start worm on the main axis is the sun of three crossed
// helical planets that roll in a straight internal ring; the carrier is the output. The ring
// carries a globoid wheel driven by a second worm across the axis. Five display modes: two-shaft
// operation with the ring or the worm held, three-shaft operation two ways, and the assembly.
// The model keeps its own worm and ring angles and steps them once per frame while the animation
// runs, rather than taking them from the animation time.
//
// Call flow: DrawGearboxKoaxdrive → at build state 0 the three lists, the box and both angles at
// 0 → KoaxdriveStep (while the animation runs) → KoaxdrivePose (no GL) → DrawPose → at build
// state 2 the lists go.
#pragma once

#include <cstdint>
#include <string>

#include "models3d/ModelUnit.h"

namespace tavrix {

inline constexpr int KoaxdriveModeCount = 5;
inline constexpr int KoaxdriveListCount = 3;

enum KoaxdriveList : int { KoaxdriveWorm, KoaxdrivePlanet, KoaxdriveRing };

// The two angles the model carries from frame to frame, degrees.
struct TKoaxdriveAngles {
  double Worm = 0;  // A, the central worm
  double Ring = 0;  // R, the ring with its globoid wheel
};

// One frame's step of both angles in display mode Mode.
void KoaxdriveStep(int Mode, TKoaxdriveAngles& Angles);
// The carrier's angle: (59·R − 2·A)/57.
double KoaxdriveCarrier(const TKoaxdriveAngles& Angles);

// Every list call of a frame in drawing order, the whole model moved by −rw along y.
TPose KoaxdrivePose(int Mode, const TKoaxdriveAngles& Angles, double Swing, double Scale);

void DrawGearboxKoaxdrive(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                          double Swing);

// For the tests.
const TListBlock& KoaxdriveLists();
const TKoaxdriveAngles& KoaxdriveAngles();

}  // namespace tavrix
