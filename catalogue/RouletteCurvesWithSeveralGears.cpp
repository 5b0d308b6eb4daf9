// Roulette curves of example 520 drawn by several rolling gears: variants 14 to 22.
#include "catalogue/BuilderRoutines.h"
#include "catalogue/RouletteCurves.h"

namespace tavrix {

void RouletteCurvesWithSeveralGears(BuildContext& ctx, int Variant) {
  (void)Variant;
  ctx.AddGear({.Name = "1", .ToothCount = 60, .Colours = kRingColours});
}

}  // namespace tavrix
