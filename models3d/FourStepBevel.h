// The four-stage bevel gear (model ids 80 and 81): eight straight bevel gears on four shafts that
// all meet in the cone apex at the origin. The input (shaft 1, +z) drives shafts 2 (+x) and 3 (−x)
// the opposite way at slightly different speeds; those two are the side gears of a differential
// whose planet, shaft 4, rides on the carrier about the x axis, the output. Variant 0 is the bevel
// gear set of ratio 1000, variant 1 the lunar-cycle gear (2 × 29.53059) with a moon ball on the
// carrier. Three display modes: the shafts alone, everything with the ratio in the caption, and the
// exploded assembly.
//
// Call flow: DrawGearboxFourStepBevel → FourStepBevelPose (no GL) → at build state 0 the shaft
// lists, the carrier, the moon ball and the box → DrawPose → at build state 2 the lists go.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "models3d/ModelUnit.h"

namespace tavrix {

inline constexpr int FourStepBevelModeCount = 3;
inline constexpr int FourStepBevelListCount = 6;
inline constexpr int FourStepBevelShaftCount = 4;

enum FourStepBevelList : int {
  FourStepBevelCarrier,
  FourStepBevelShaft1,
  FourStepBevelShaft2,
  FourStepBevelShaft3,
  FourStepBevelShaft4,
  FourStepBevelMoon,
};

// One gear of a shaft: its teeth, its mate and the turn of its tooth 0.
struct TFourStepBevelGear {
  double Teeth = 0;   // z
  int MateShaft = 0;  // 1..4
  int MateGear = 0;   // 1..2
  double Phase = 0;   // radians
};
// [shaft 1..4][gear 1..2]; slot 0 of each unused.
using TFourStepBevelGears = std::array<std::array<TFourStepBevelGear, 3>, FourStepBevelShaftCount + 1>;
TFourStepBevelGears FourStepBevelGears(int Variant);

// Input turns per carrier turn.
double FourStepBevelRatio(int Variant);

// Degrees: the spin of each shaft about its own axis ([1..4]) and the carrier's angle c (the
// carrier is drawn turned by −c about x).
struct TFourStepBevelAngles {
  std::array<double, FourStepBevelShaftCount + 1> Spin{};
  double Carrier = 0;
};
TFourStepBevelAngles FourStepBevelAngles(int Mode, int Variant, double Time);

// Every list call of a frame in drawing order.
TPose FourStepBevelPose(int Mode, int Variant, double Time, double Swing, double Scale);

void DrawGearboxFourStepBevel(std::uint8_t& BuildState, int Mode, int Variant, double Scale, double Time,
                              double Swing, std::string& Caption);

// For the tests.
const TListBlock& FourStepBevelLists();

}  // namespace tavrix
