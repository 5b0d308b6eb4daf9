// High-ratio gears, a deburring machine and a hypocycloid gear: two planetary trains whose
// ratios run past a million, a machine that turns its tool heads on two planet stages, and a
// gear whose eccentric rings trace curves.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 510 "Schlegel_1941": two stages of nearly equal ratio against each other; two
// tooth-count sets (1, 2 and 3, 4), each seen from the front (1, 3) and from the back (2, 4).
// The slider (0..7) adds a tooth to the first planet and moves the ratio through infinity.
void SchlegelHighRatioGear(BuildContext& ctx);

// Example 512 "Hochuebersetzendes_Getriebe_Jelaska": two rings with their own pinions drive one
// step planet; two tooth-count sets (1, 2). The slider (0..2) moves three teeth from one pinion
// to the other.
void JelaskaHighRatioGear(BuildContext& ctx);

// Example 515 "Entgratmaschine": a deburring machine whose tool heads turn on two planet stages.
void DeburringMachine(BuildContext& ctx);

// Example 517 "Hypozykloidgetriebe": planets in a standing ring drive eccentric rings that trace
// curves; four planets (1) or three (2).
void HypocycloidGearbox(BuildContext& ctx);

}  // namespace tavrix
