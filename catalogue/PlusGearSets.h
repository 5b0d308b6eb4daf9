// Plus gear sets: a carrier drives the output through step planets and a second central gear
// of almost the same size, built from gears, belts or chains.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 80, by variant: "Plusgetriebe" (1, 2 two sizes; 3 clockwork motion train; 4 two sets
// with the sun gears exchanged), "Riemen_Plusgetriebe" (5, belts only, slider 0..10),
// "Kombination_Plusgetriebe" (6, gears and a belt, slider 0..6), "Plusgetriebe_1" (7, step
// planets driving a belt ring), "Riemen_Ketten_Plusgetriebe" (8, three belt stages, slider 0..2
// holds one) and "Minusgetriebe" (9, a three-stage minus set for comparison). Variant 0 and
// every variant above 9 leave the model empty.
void PlusGearSet(BuildContext& ctx);

}  // namespace tavrix
