// The lunar-cycle gear train (model id 91): a main shaft with wheels of 80 and 71 teeth drives two
// spur trains (80 → 6 | 50 → 6 and 71 → 25 | 79 → 32) to a second axis, where each ends in a bevel
// gear of 33 teeth; an 18-tooth bevel pinion on the carrier meshes with both, so the carrier turns
// at their mean, 2 × 29.5306 times the main shaft. One display mode, nothing exploded.
//
// Call flow: DrawGearboxLuna → the caption from the ratio text the last call left → LunaPose (no
// GL) → at build state 0 the eight lists and the box → DrawPose → the new ratio text → at build
// state 2 the lists go.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "models3d/ModelUnit.h"

namespace tavrix {

inline constexpr int LunaListCount = 8;

enum LunaList : int {
  LunaWheel1,        // 80 teeth and the main shaft
  LunaPinion2Wheel3, // 6 and 50
  LunaPinion4Bevel,  // 6 and the bevel gear facing −z
  LunaWheel5,        // 71
  LunaPinion6Wheel7, // 25 and 79
  LunaPinion8Bevel,  // 32 and the bevel gear facing +z
  LunaBevelPinion,   // 18, on the carrier's pin
  LunaCarrier,
};

// Tooth numbers z1 … z10.
inline constexpr std::array<int, 10> LunaTeeth{80, 6, 50, 6, 71, 25, 79, 32, 33, 18};

// Sizes at Scale, in model units.
struct TLunaSizes {
  double U = 0;                        // Scale/70
  double A12 = 0, A34 = 0, A56 = 0, A78 = 0;  // centre distances
  double Theta1 = 0;                   // at axis 1 between the lines to axes 3 and 4, radians
  double Theta2 = 0;                   // at axis 3 between the lines to axes 1 and 4, radians
  double Delta9 = 0, Delta10 = 0;      // cone angles, radians
  double ToeZ9 = 0, HeelZ9 = 0;        // end faces of the 33-tooth bevel gear
  double ToeZ10 = 0, HeelZ10 = 0;      // and of the pinion
  double L1 = 0, L2 = 0;               // wheel planes ±L1; the main shaft spans ±L2
};
TLunaSizes LunaSizes(double Scale);

// Each list's turn inside the list about z, degrees, that sets its tooth phase towards its
// neighbours (the lists holding two wheels: the second wheel's).
struct TLunaPhases {
  double Wheel3 = 0, Pinion4 = 0, Wheel5 = 0, Wheel7 = 0, Pinion8 = 0;
};
TLunaPhases LunaPhases(const TLunaSizes& S);

// Every list call of a frame in drawing order.
TPose LunaPose(double Time, double Scale);

// The ratio text a frame at Time leaves for the next caption: "29.5306", or empty while the input
// has not turned.
std::string LunaRatioText(double Time);

void DrawGearboxLuna(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                     double Swing);

// For the tests.
const TListBlock& LunaLists();
// Clears the ratio text, as the unit's end does.
void ResetLunaRatioText();

}  // namespace tavrix
