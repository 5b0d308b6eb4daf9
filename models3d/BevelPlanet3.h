// The bevel gear set with triple planets (model ids 45 and 46): a carrier turning freely about the
// main axis holds a planet shaft tilted 82° with bevel gears 23, 16 and 15; 16 rolls on the held
// gear 51, the input gear 13 drives 23 and 15 drives the output gear 49. Variant 0 meets gear 23
// at 82°, any other at 98° from the other side, which turns the ratio's input term round. Three
// display modes: the gear set, the same with the see-through carrier and the ratio, and the slowly
// turning exploded assembly.
//
// Call flow: DrawGearboxBevelPlanet3 → at build state 0 the nine lists, the end faces they return
// and the box → BevelPlanet3Pose (no GL) → DrawPose, the carrier last and blended → at build state
// 2 the lists go.
#pragma once

#include <cstdint>
#include <string>

#include "models3d/ModelUnit.h"

namespace tavrix {

inline constexpr int BevelPlanet3ModeCount = 3;
inline constexpr int BevelPlanet3ListCount = 9;
inline constexpr double BevelPlanet3Alpha = 0.75;  // the carrier's see-through alpha

enum BevelPlanet3List : int {
  BevelPlanet3Gear13,  // input, with its hub
  BevelPlanet3Gear23,  // with its collar
  BevelPlanet3Gear51,  // held, with web and hub
  BevelPlanet3Gear16,
  BevelPlanet3Gear49,  // output, with its web
  BevelPlanet3Gear15,
  BevelPlanet3Shaft,
  BevelPlanet3Carrier,
  BevelPlanet3Circlip,
};

// Sizes at Scale and Variant, model units and radians.
struct TBevelPlanet3Geometry {
  double U = 0;        // module of the pair 13/23, Scale/50
  double V = 0;        // module of the pairs 51/16 and 49/15, Scale/30
  double H = 0;        // step of the exploded assembly, Scale/2
  double Sigma = 0;    // tilt of the planet axis, 82°
  double S = 1;        // +1 in variant 0, −1 in any other
  double Delta13 = 0, Delta23 = 0, Delta51 = 0, Delta16 = 0, Delta49 = 0, Delta15 = 0;  // cone angles
  double Ratio = 0;    // input 13 to output 49
};
TBevelPlanet3Geometry BevelPlanet3Geometry(double Scale, int Variant);

// The end faces DrawBevelGear returned at the build, along each gear's own axis.
struct TBevelPlanet3Faces {
  double T13 = 0, H13 = 0, T23 = 0, H23 = 0, T51 = 0, H51 = 0, T16 = 0, H16 = 0, T49 = 0, H49 = 0, T15 = 0, H15 = 0;
};

// Every list call of a frame in drawing order, the carrier blended.
TPose BevelPlanet3Pose(int Mode, int Variant, double Time, double Swing, double Scale,
                       const TBevelPlanet3Faces& Faces);

void DrawGearboxBevelPlanet3(std::uint8_t& BuildState, int Mode, int Variant, double Scale, double Time,
                             double Swing, std::string& Caption);

// For the tests.
const TListBlock& BevelPlanet3Lists();
const TBevelPlanet3Faces& BevelPlanet3Faces();

}  // namespace tavrix
