// The gear train for contra-rotating propellers (model ids 1040 and 1041): an input bevel gear
// drives idlers on a spider; each idler's second bevel gear rolls on a fixed gear of 48 teeth, and
// its first gear also meshes with an output gear facing the input. Spider and output gear turn in
// opposite senses at 1/i of the input. Variant 0: input of 28 teeth, idler axes at 90°, four idlers;
// variant 1: input of 17 teeth, idler axes tilted to 74.82°, three idlers. Three display modes: the
// gear set, the gear set with the spider and the ratio, and the exploded assembly.
//
// Call flow: DrawGearboxContraRotating → ContraRotatingPose (no GL) → at build state 0 the five
// lists and the box → DrawPose → at build state 2 the lists go.
#pragma once

#include <cstdint>
#include <string>

#include "models3d/ModelUnit.h"

namespace tavrix {

inline constexpr int ContraRotatingModeCount = 3;
inline constexpr int ContraRotatingListCount = 5;

enum ContraRotatingList : int {
  ContraRotatingInput,
  ContraRotatingIdler,
  ContraRotatingOutput,
  ContraRotatingFixed,
  ContraRotatingSpider
};

// Tooth counts of gears 2 to 5; gear 1's depends on the variant.
inline constexpr int ContraRotatingIdlerTeeth = 21;   // gear 2, meshing with gears 1 and 3
inline constexpr int ContraRotatingOutputTeeth = 28;  // gear 3
inline constexpr int ContraRotatingRollTeeth = 18;    // gear 4, rolling on gear 5
inline constexpr int ContraRotatingFixedTeeth = 48;   // gear 5

// The train's geometry at Scale; only Variant 1 gives the tilted train.
struct TContraRotatingGeometry {
  double U = 0;          // module of gears 1, 2, 3
  double V = 0;          // module of gears 4, 5
  int Z1 = 0;            // teeth of the input gear
  int Idlers = 0;        // n
  double R1 = 0, R2 = 0, R3 = 0, R4 = 0, R5 = 0;  // pitch radii
  double B13 = 0;        // bore of gears 1 and 3
  double B24 = 0;        // bore of gears 2 and 4
  double B5 = 0;         // bore of gear 5
  double P = 0;          // bore of the central shaft
  double Beta = 0;       // radians
  double W = 0;          // 2·r2·cos β, the step of the exploded view
  double Delta1 = 0, Delta2 = 0, Delta3 = 0, Delta4 = 0, Delta5 = 0;  // cone angles, radians
  double Sigma12 = 0;    // main axis to idler axis, radians
  double Sigma23 = 0;    // idler axis to gear 3's turned axis, radians
  double Ratio = 0;      // i = 1 + (z2/z1)·(z5/z4)
};
TContraRotatingGeometry ContraRotatingGeometry(int Variant, double Scale);

// Every list call of a frame in drawing order: input, the idlers, output, fixed gear, spider
// (not in mode 0). Each member's turns are Steps, its exploded shift the last Move along its own
// z, its spin about that z the placement's Angle.
TPose ContraRotatingPose(int Mode, int Variant, double Time, double Swing, double Scale);

void DrawGearboxContraRotating(std::uint8_t& BuildState, int Mode, int Variant, double Scale, double Time,
                               double Swing, std::string& Caption);

// For the tests.
const TListBlock& ContraRotatingLists();

}  // namespace tavrix
