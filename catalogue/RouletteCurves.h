// Roulette curves (example 520): a gear rolls on, in or round another, and pens fixed to the
// rolling gear trace the curves. Variants 1 to 13 are the classic trochoids; the other variants
// come from their own modules through the builds declared here.
#pragma once

#include <array>

#include "model/plv_var.h"

namespace tavrix {

struct BuildContext;

// Example 520 "Radlinien": the texts, the build of the variant and the ending all variants share.
void RouletteCurves(BuildContext& ctx);

// Variants 14 to 22, and every variant outside 1..27 (built as 20): several rolling gears, the
// hypocycloids after de la Hire and the double generation of trochoids.
void RouletteCurvesWithSeveralGears(BuildContext& ctx, int Variant);

// Variants 23 to 27: hypotrochoids in clocks, the dual-phase module and the oval-turning lathes.
void RouletteCurvesInClocksAndLathes(BuildContext& ctx, int Variant);

// Show codes of the marks the variants give their gears (GearDat::Decorations): the pitch circle
// as a centre line while the carrier switch is off, and with kPitchAndOrbitMarks also the orbit
// circle while it is on.
inline constexpr std::array<int, 5> kPitchMark{0, 3, 0, 0, 0};
inline constexpr std::array<int, 5> kPitchAndOrbitMarks{0, 3, 2, 0, 0};

// How the rolling gear meets the standing one.
enum class Rolling {
  Outside,  // a gear round a gear: epitrochoids
  Inside,   // a gear inside a ring: hypotrochoids
  Around,   // a ring round a gear: peritrochoids
};

// The pen colours of the curves, $00BBGGRR.
inline constexpr TColor kWhitePen = 0xFFFFFF;
inline constexpr TColor kCyanPen = 0xFFFF00;
inline constexpr TColor kNavyPen = 0x800000;

}  // namespace tavrix
