// The wheel-hub planetary drive (model id 111): two planetary stages share one ring gear, the hub
// and output. The input drives sun 1; carrier 1 drives sun 2 through an internal spline; carrier 2
// is held. Three display modes: running, running with see-through carriers, and the assembly
// coming apart stage by stage.
//
// Call flow: DrawGearboxTravelDrive → TravelDrivePose (no GL) → at build state 0 the two bearings,
// the seven lists and the box → DrawPose → at build state 2 the lists go.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models3d/ModelUnit.h"

namespace tavrix {

inline constexpr int TravelDriveModeCount = 3;
inline constexpr int TravelDriveListCount = 7;

enum TravelDriveList : int {
  TravelDriveSun1,
  TravelDrivePlanet1,
  TravelDriveRing,
  TravelDriveSun2,
  TravelDrivePlanet2,
  TravelDriveCarrier1,
  TravelDriveCarrier2,
};
enum TravelDriveBearing : int { TravelDriveBearingA, TravelDriveBearingB };

// Every list and bearing call of a frame in drawing order.
TPose TravelDrivePose(int Mode, double Time, double Swing, double Scale);

void DrawGearboxTravelDrive(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                            double Swing);

// For the tests.
const TListBlock& TravelDriveLists();
std::vector<const TBearingData*> TravelDriveBearings();

}  // namespace tavrix
