// The Humpage gear (model id 1020), a bevel planetary gear with compound planets: the input sun
// G12 and the held gear G46 on the main axis, two planets each carrying G40, which meshes with
// both, and G20 on the same body, which drives the output gear G28 beside G46. The carrier turns
// freely; G12, G40 and G46 share one cone apex and one cone distance, G20 and G28 another
// distance on the same apex, the centre of the carrier's sphere. The output turns 15/406 of the
// input. Three display modes: the gear set running, the whole gearbox running, and the gearbox as
// an exploded assembly.
//
// Call flow: DrawGearboxHumpage → HumpageSizes → at build state 0 the four bearings, the ten
// lists (whose gears give the end faces the frames use) and the box → HumpagePose (no GL) →
// DrawPose → at build state 2 the lists go.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models3d/ModelUnit.h"

namespace tavrix {

inline constexpr int HumpageModeCount = 3;
inline constexpr int HumpageListCount = 10;

enum HumpageList : int {
  HumpageInput,            // G12
  HumpagePlanet,           // G40 and G20 on one body
  HumpageHeld,             // G46
  HumpageOutput,           // G28 with its hollow shaft
  HumpageInputSnapRing,    // on the journal of G12
  HumpagePlanetSnapRing,   // on a planet axle
  HumpageShaftSnapRing,    // on the shaft of G28, in the bore of G46
  HumpageJournalSnapRing,  // on the journal of G28
  HumpageBoreSnapRing,     // in the bore of G28
  HumpageCarrier,
};
enum HumpageBearing : int {
  HumpagePlanetBearing,   // a planet on its axle, two per planet
  HumpageInputBearing,    // G12 on its journal, two
  HumpageShaftBearing,    // the shaft of G28 in the bore of G46, two
  HumpageJournalBearing,  // G28 on its journal
};

inline constexpr int HumpageInputTeeth = 12;
inline constexpr int HumpageLargePlanetTeeth = 40;
inline constexpr int HumpageHeldTeeth = 46;
inline constexpr int HumpageSmallPlanetTeeth = 20;
inline constexpr int HumpageOutputTeeth = 28;

// Sizes at Scale, in model units; angles in radians.
struct THumpageSizes {
  double U = 0;                                                 // module, Scale/40
  double R12 = 0, R40 = 0, R46 = 0, R20 = 0, R28 = 0;           // pitch radii
  double B12 = 0, B40 = 0, B46 = 0, B20 = 0, B28 = 0;           // bores
  double Alpha = 0;
  double Dp = 0;                                                // 2·r40·cos α: the exploded view's step
  double Delta12 = 0, Delta40 = 0, Delta46 = 0, Delta20 = 0, Delta28 = 0;  // pitch cone angles
  double Beta = 0;                                              // planet axis against the main axis
  double Sigma = 0;                                             // turn that lays G46 and G28 along −z
  double PairAngle = 0;                                         // shaft angle Σ' of G20 and G28
  TBevelEnds G12, G40, G46, G20, G28;                           // end faces in the gears' frames
  double PlanetBearingWidth = 0, InputBearingWidth = 0, ShaftBearingWidth = 0, JournalBearingWidth = 0;
};
THumpageSizes HumpageSizes(double Scale);

// Every list and bearing call of a frame in drawing order.
TPose HumpagePose(const THumpageSizes& Sizes, int Mode, double Time, double Swing);

void DrawGearboxHumpage(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                        double Swing);

// For the tests.
const TListBlock& HumpageLists();
std::vector<const TBearingData*> HumpageBearings();
// The end faces the last build's gears gave: G12, G40, G46, G20, G28.
std::vector<TBevelEnds> HumpageBuiltEnds();

}  // namespace tavrix
