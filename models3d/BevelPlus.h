// The bevel plus and minus gear sets (model id 25): eight bevel planetary sets, one per display
// mode, each with a compound planet (gears 2 and 3 on one shaft) that an undrawn carrier turns about
// the main axis; gear 2 meshes with gear 1 on the main axis, gear 3 with the fixed gear 4. Four plus
// sets (gear 1 turns once per 12 carrier turns) and four minus sets (12 turns per carrier turn),
// each with a shaft angle of 90° or another.
//
// Call flow: DrawGearboxBevelPlus → BevelPlusPose (no GL) → at build state 0 the lists of all
// eight sets and the box over them → DrawPose and the centre lines → at build state 2 the lists go.
#pragma once

#include <cstdint>
#include <string>

#include "models3d/ModelUnit.h"

namespace tavrix {

inline constexpr int BevelPlusModeCount = 8;
inline constexpr int BevelPlusListCount = 24;

// The three lists of each set, at 3·(configuration − 1) + part.
enum BevelPlusPart : int { BevelPlusGear1, BevelPlusPlanet, BevelPlusGear4 };
constexpr int BevelPlusList(int Configuration, BevelPlusPart Part) { return 3 * (Configuration - 1) + Part; }

// One set's geometry at Scale; Configuration 1..8 is the mode index + 1.
struct TBevelPlusGeometry {
  bool Plus = true;
  double M = 0;            // module of gears 1 and 2
  double C = 0;            // the module the pitch radii of gears 3 and 4 follow from
  double Module34 = 0;     // the tooth module of gears 3 and 4
  int Z1 = 0, Z2 = 0, Z3 = 0, Z4 = 0;
  double R1 = 0, R2 = 0, R3 = 0, R4 = 0;  // pitch radii
  double B12 = 0, B34 = 0;                // face widths
  double Sigma = 0;        // shaft angle of gears 1 and 2, radians
  double SigmaP = 0;       // shaft angle of gears 3 and 4, radians
  double Delta1 = 0, Delta2 = 0, Delta3 = 0, Delta4 = 0;  // cone angles, radians
  double Rim14 = 0;        // bore of gears 1 and 4
  double W = 0;            // bore of gears 2 and 3, the planet shaft's radius
  double Gear4Turn = 0;    // degrees about y: 180 puts gear 4 on the far side of the apex
  bool Flipped = false;    // gear 3 and the shaft turned by a half turn about x in the planet
  double Depth2 = -1;      // body depth of gear 2
};
TBevelPlusGeometry BevelPlusGeometry(int Configuration, double Scale);

// Carrier, gear-1 and planet-spin angles in degrees at Time, for the set of Mode.
struct TBevelPlusAngles {
  double Carrier = 0;  // φ: the planet's axis stands at −φ about the main axis
  double Gear1 = 0;    // ψ: gear 1 is drawn at 180/z1 − ψ
  double Spin = 0;     // θ: the planet's turn about its own axis
};
TBevelPlusAngles BevelPlusAngles(int Mode, double Time);

// The three list calls of a frame: gear 1, the planet, gear 4.
TPose BevelPlusPose(int Mode, double Time, double Scale);

void DrawGearboxBevelPlus(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                          double Swing);

// For the tests.
const TListBlock& BevelPlusLists();

}  // namespace tavrix
