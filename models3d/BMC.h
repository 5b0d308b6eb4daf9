// The automatic transmission (model id 65): two bevel differentials on one carrier, which is not
// drawn. Each of three carrier arms holds a compound planet, a 35- and a 13-tooth bevel gear on one
// axis joined by a see-through sleeve; side gears A and B (24) mesh with the 35-tooth gears, G and D
// (24) with the 13-tooth ones. A drives; holding the carrier, D or B, or locking the set gives four
// forward gears with G as the output, and the held carrier with D as output gives reverse. The
// sixth mode is the exploded assembly.
//
// Call flow: DrawGearboxBMC → the caption with the ratio → BMCPose (no GL) → at build state 0 the
// six lists and the box → DrawPose, the large planets blended → the labels → at build state 2 the
// lists go.
#pragma once

#include <cstdint>
#include <string>

#include "models3d/ModelUnit.h"

namespace tavrix {

inline constexpr int BMCModeCount = 6;
inline constexpr int BMCListCount = 6;
inline constexpr int BMCAssemblyMode = 5;

enum BMCList : int {
  BMCGearA,         // with the input hub
  BMCLargePlanet,   // 35 teeth, with the see-through sleeve
  BMCGearB,         // with its hollow shaft
  BMCGearG,         // with the output shaft
  BMCSmallPlanet,   // 13 teeth
  BMCGearD,         // with its hub
};

// The drive angle E and the carrier angle F of a mode at Time, degrees.
struct TBMCDrive {
  double E = 0;
  double F = 0;
};
TBMCDrive BMCDrive(int Mode, double Time);

// Input speed over output speed in modes 0..4 (G the output, D in reverse).
double BMCRatio(int Mode);

// Every list call of a frame in drawing order; the large planets blended.
TPose BMCPose(int Mode, double Time, double Swing, double Scale);

void DrawGearboxBMC(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                    double Swing);

// For the tests.
const TListBlock& BMCLists();

}  // namespace tavrix
