// Planetary gears in three-shaft operation: all three shafts turn, the slider sets the inputs.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 240 "Dreiwellenbetrieb": a simple stage whose sun and ring follow a phase angle (1; 2
// with a rolling bearing in every planet), two suns with stepped planets and planet bearings (3),
// the flyer drive of textile machines (4), a belt drive superimposed on a stage (5) and the
// electric bicycle drive (6). Slider range on a new choice 0..24 (1, 2, 4) and 0..8 (3), on every
// build 0..6 (5) and 0..5 (6). Variant 0 and every variant above 6 leave only the texts.
void ThreeShaftOperation(BuildContext& ctx);

}  // namespace tavrix
