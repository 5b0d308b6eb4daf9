// Roulette curves of example 520 in clocks, a dual-phase module and oval-turning lathes:
// variants 23 to 27.
#include "catalogue/BuilderRoutines.h"
#include "catalogue/RouletteCurves.h"

namespace tavrix {

void RouletteCurvesInClocksAndLathes(BuildContext& ctx, int Variant) {
  (void)Variant;
  ctx.AddGear({.Name = "1", .ToothCount = 60, .Colours = kRingColours});
}

}  // namespace tavrix
