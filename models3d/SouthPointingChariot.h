// The south-pointing chariot (model id 1070): each road wheel's axle drives, through pin wheels of
// 14 pins, an upright transfer shaft, which drives one side wheel of a pin-wheel differential on
// the chariot's upright centre line; the differential's planet rides on the pointer's shaft, which
// so turns by the mean of the side wheels. The road wheels swing to and fro at different rates,
// the chariot turns with their mean and the pointer, a red arrow under a red ball, keeps its
// bearing. One display mode, nothing exploded. The model's X axis is upright (up towards −X), the
// road-wheel axle lies along Z.
//
// Call flow: DrawGearboxSouthPointingChariot → SouthPointingChariotPose (no GL) → at build state 0
// the eleven lists (the pin discs and pins before the pin wheels that call them) and the box →
// DrawPose → the caption → at build state 2 the lists go.
#pragma once

#include <cstdint>
#include <string>

#include "models3d/ModelUnit.h"

namespace tavrix {

inline constexpr int SouthPointingChariotListCount = 11;
inline constexpr int SouthPointingChariotPins = 14;

enum SouthPointingChariotList : int {
  SouthPointingChariotPinDisc,         // the disc every pin wheel is built on
  SouthPointingChariotShortPin,
  SouthPointingChariotLongPin,
  SouthPointingChariotShortPinWheel,   // disc and short pins: calls only
  SouthPointingChariotLongPinWheel,    // disc and long pins: calls only
  SouthPointingChariotSleeve,          // bearing sleeve of the plank
  SouthPointingChariotRoadWheel,       // spoked wheel, its pin disc and axle stub
  SouthPointingChariotBody,            // the plank and its five sleeves
  SouthPointingChariotTransferShaft1,
  SouthPointingChariotPointer,         // hollow shaft, rod, ball, arrow and the planet's arm
  SouthPointingChariotTransferShaft2,
};

// Sizes at Scale, in model units.
struct TSouthPointingChariotSizes {
  double U = 0;  // Scale/60
  double R = 0;  // pin circle of every pin wheel: 14 pins at a pitch of 4u
  double H = 0;  // a pin wheel's plane from the axis of the wheel it meshes with
  double G = 0;  // axial offset of the transfer shafts
};
TSouthPointingChariotSizes SouthPointingChariotSizes(double Scale);

// The road-wheel angle at the time X, degrees: wheel 1 swings at half the rate of wheel 2.
double SouthPointingChariotAngle(int A, double X);

// Every list call of a frame in drawing order, each inside the chariot's turn by 45 + S about X,
// S the mean of the two road-wheel angles.
TPose SouthPointingChariotPose(double Time, double Scale);

void DrawGearboxSouthPointingChariot(std::uint8_t& BuildState, int Mode, int Variant, double Scale, double Time,
                                     double Swing, std::string& Caption);

// For the tests.
const TListBlock& SouthPointingChariotLists();

}  // namespace tavrix
