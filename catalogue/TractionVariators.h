// Traction variators and a two-range variator transmission: the slider sets the variator, and
// each position rebuilds the example as a snapshot of that setting.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 425 "NuDediv_CVT": a ball variator seen along its axis, nine tilting balls between an
// input ring, an output ring and a central idler, with the ball cage held (1) or turning and the
// idler held (2); variant 3 ("Warko_CVT") is a roller variator ahead of a planetary stage. Any
// other variant builds nothing.
void TractionVariator(BuildContext& ctx);

// Example 430 "i2_Getriebe": a two-range transmission without a planetary stage that passes one
// belt variator forwards in the first range and backwards in the second (two pulley sizes).
void TwoRangeVariatorTransmission(BuildContext& ctx);

}  // namespace tavrix
