// Cardan-circle mechanisms and rotary engines: a gear rolling inside a ring of twice its size,
// whose pitch-circle points run on straight lines, and the planetary engines built on it.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 175 "Planeta": the printing-press drive (1), Cardan-circle pairs with idlers (2-4),
// with belts (5) and with a translating ring (6), rotary engines with a fixed or a turning
// crankcase (7, 8), the Salmson and Nordberg radial engines (9, 10) and an eccentric planetary
// drive with eight connecting rods (11, and every other variant).
void CardanCircles(BuildContext& ctx);

}  // namespace tavrix
