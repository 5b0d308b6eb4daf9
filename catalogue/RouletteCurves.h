// Roulette curves (example 520): a gear rolls on, in or round another, and pens fixed to the
// rolling gear trace the curves. Variants 1 to 13 are the classic trochoids; the other variants
// come from their own modules through the builds declared here.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 520 "Radlinien": the texts, the build of the variant and the ending all variants share.
void RouletteCurves(BuildContext& ctx);

// Variants 14 to 22, and every variant outside 1..27 (built as 20): several rolling gears, the
// hypocycloids after de la Hire and the double generation of trochoids.
void RouletteCurvesWithSeveralGears(BuildContext& ctx, int Variant);

// Variants 23 to 27: hypotrochoids in clocks, the dual-phase module and the oval-turning lathes.
void RouletteCurvesInClocksAndLathes(BuildContext& ctx, int Variant);

}  // namespace tavrix
