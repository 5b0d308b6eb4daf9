// Eccentric planetary gears with a small tooth difference: Acbar variants in one and in two
// planes, and the open planetary gear of a hoist whose ring gears are moved by eccentric pins.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 125: "Acbarvariante" (1-4), two internal and two external gears in one plane on one
// eccentric, with the ring held (1, 2), the output held (3) or the eccentric held (4, a gear set
// with fixed axles); "Acbarvariante_1" (5 and above), two stages joined by pins in holes.
void AcbarVariant(BuildContext& ctx);

// Example 128 "Acbarvariante": a two-stage Acbar variant in two planes. Only variant 1 is built;
// every other variant leaves the model empty.
void TwoStageAcbarVariant(BuildContext& ctx);

// Example 132 "Flaschenzug_Chrisholm_Moore": the open planetary gear of a hoist, in two sizes
// (1 and 3, 2 and 4); variants 1 and 2 leave the rear pair of output and ring undrawn.
void HoistGear(BuildContext& ctx);

}  // namespace tavrix
