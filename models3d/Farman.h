// The Farman gear (model id 1010), a bevel planetary gear: the input sun (29 teeth) and the held
// sun (34) on the main axis, three planets (19) meshing with both on axles of the carrier, which is
// the output. All gears roll on pitch cones about one apex, the centre of the carrier's sphere;
// because the suns differ in size the planet axes lean by β ≈ 82.4°, not 90°. Three display modes:
// the gear set running, the whole gearbox running, and the gearbox as an exploded assembly.
//
// Call flow: DrawGearboxFarman → FarmanSizes → at build state 0 the three bearings, the seven
// lists (whose gears give the end faces the frames use) and the box → FarmanPose (no GL) →
// DrawPose → at build state 2 the lists go.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models3d/ModelUnit.h"

namespace tavrix {

inline constexpr int FarmanModeCount = 3;
inline constexpr int FarmanListCount = 7;

enum FarmanList : int {
  FarmanInputSun,
  FarmanPlanet,
  FarmanHeldSun,
  FarmanInputSnapRing,
  FarmanPlanetSnapRing,
  FarmanOutputSnapRing,
  FarmanCarrier,
};
enum FarmanBearing : int { FarmanPlanetBearing, FarmanInputBearing, FarmanOutputBearing };

inline constexpr int FarmanInputTeeth = 29;
inline constexpr int FarmanPlanetTeeth = 19;
inline constexpr int FarmanHeldTeeth = 34;

// Sizes at Scale, in model units; angles in radians.
struct TFarmanSizes {
  double U = 0;                                 // module, Scale/30
  double R29 = 0, R19 = 0, R34 = 0;             // pitch radii
  double B29 = 0, B19 = 0, B34 = 0;             // bores
  double Alpha = 0;                             // half the lean the suns' size difference gives
  double D = 0;                                 // 2·r19·cos α: the exploded view's step
  double Delta29 = 0, Delta19 = 0, Delta34 = 0; // pitch cone angles
  double Beta = 0;                              // planet axis against the main axis
  double Sigma = 0;                             // turn that lays the held sun's axis along −z
  TBevelEnds Input, Planet, Held;               // end faces of the three gears in their frames
  double PlanetBearingWidth = 0, InputBearingWidth = 0, OutputBearingWidth = 0;
};
TFarmanSizes FarmanSizes(double Scale);

// Every list and bearing call of a frame in drawing order.
TPose FarmanPose(const TFarmanSizes& Sizes, int Mode, double Time, double Swing);

void DrawGearboxFarman(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                       double Swing);

// For the tests.
const TListBlock& FarmanLists();
std::vector<const TBearingData*> FarmanBearings();
// The end faces the last build's gears gave: input sun, planet, held sun.
std::vector<TBevelEnds> FarmanBuiltEnds();

}  // namespace tavrix
