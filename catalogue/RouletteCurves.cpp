// Roulette curves of example 520: the frame all variants share, and the classic trochoids.
#include "catalogue/RouletteCurves.h"

#include <string>

#include "catalogue/BuilderRoutines.h"

namespace tavrix {

namespace {

// [SECTION] The classic trochoids, variants 1 to 13

void ClassicTrochoids(BuildContext& ctx, int Variant) {
  (void)Variant;
  ctx.AddGear({.Name = "1", .ToothCount = 60, .Colours = kRingColours});
}

// [SECTION] Frame

bool HasText(const std::string& Text) { return Text.find_first_not_of(' ') != std::string::npos; }

// Without the carrier switch the large picture shows the pens, their arms and the curves; the
// gears appear only when the user asks for the carriers.
void HideGearsBehindCarrierSwitch(int Variant) {
  if (!CarriersOnRequest) return;
  for (int k = 1; k <= GearCount; ++k) {
    GearDat& gear = Gears[k];
    if (gear.TracedCurve != 0) continue;
    gear.IsCarrierGear = true;
    if (Variant == 23 || Variant == 24) gear.Decorations[1] = 3;
  }
}

// The variant's own title joins the example's on the first line; the second line moves up.
void JoinTitleLines() {
  if (HasText(TitleLines[1])) TitleLines[0] = TitleLines[0] + " - " + TitleLines[1];
  TitleLines[1].clear();
  if (HasText(TitleLines[2])) TitleLines[1] = TitleLines[2];
  TitleLines[2].clear();
}

}  // namespace

void RouletteCurves(BuildContext& ctx) {
  HintText = "Radlinien";
  TitleLines[0] = SelectLanguageText("Radlinien", "Roulette (curve)");
  ExampleHelpContext = 2000;
  CarriersOnRequest = true;
  CurvesUnderGears = true;
  // Chosen once from the variant asked for; the builds never look at it again.
  const int variant = ctx.Variant;
  if (variant >= 1 && variant <= 13)
    ClassicTrochoids(ctx, variant);
  else if (variant >= 23 && variant <= 27)
    RouletteCurvesInClocksAndLathes(ctx, variant);
  else
    RouletteCurvesWithSeveralGears(ctx, variant);
  HideGearsBehindCarrierSwitch(variant);
  JoinTitleLines();
}

}  // namespace tavrix
