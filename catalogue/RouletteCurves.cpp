// Roulette curves of example 520: the frame all variants share, and the classic trochoids.
#include "catalogue/RouletteCurves.h"

#include <array>
#include <string>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"

namespace tavrix {

namespace {

// [SECTION] Variant 1: a hypotrochoid drawn through an idler

// Gear 3 rolls round the standing gear 1 through the idler 2, so it turns as if it rolled inside a
// ring: with half the teeth of gear 1 its pens draw ellipses.
void HypotrochoidThroughIdler(BuildContext& ctx) {
  ExampleHelpContext = 2020;
  const int last = 3 - ctx.UseSliderWithin(2);  // L: 3, 2, 1
  const int pens = last + 1;
  const double reach = last == 3 ? 0.8 : last == 2 ? 0.9 : 1.1;  // pen radius r3 + reach·r3

  constexpr double z1 = 40, z2 = 21;
  const double z3 = static_cast<double>(Round(0.5 * z1));
  const double d2 = 0.5 * (z1 + z2);
  const double d3 = 0.5 * (0.25 * z2 + z1 + z3);
  // Gear 3 stands on the line of centres and the idler off it, where it meshes with both.
  const double idlerAngle = CosineRuleAngle(0.5 * (z2 + z3), d3, d2);
  const std::array<GearRow, 3> gears{{
      {.Name = "1", .ToothCount = z1, .BodyRadius = BodyBelowPitch(1, z1, 3),
       .Decorations = kPitchAndOrbitMarks, .Colours = kRingColours},
      {.Name = "2", .ToothCount = z2, .Distance = d2, .PositionAngle = idlerAngle,
       .BodyRadius = BodyBelowPitch(1, z2, 3), .Decorations = kPitchMark,
       .Colours = {0x808000, 0xFF0000}},
      {.Name = "3", .ToothCount = z3, .Distance = d3, .PositionAngle = 0,
       .BodyRadius = BodyBelowPitch(1, z3, 3), .Decorations = kPitchAndOrbitMarks,
       .Colours = kSunColours},
  }};
  ctx.AddGears(gears);

  const double r3 = 0.5 * z3;
  for (int k = 1; k <= pens; ++k) {
    const int pen = AddPen(ctx, {.On = 3, .Radius = r3 + reach * r3, .Angle = PlanetAngle(k, pens),
                                 .Curve = k, .Color = kNavyPen});
    ctx.AddCarrier({.GearA = 3, .GearB = pen, .Layer = 1});
  }
  TitleLines[1] = SelectLanguageText("Hypotrochoide", "Hypotrochoid");
  const int frame = ctx.AddGear(FrameMember(2 * z2 + z1 + 30, "1"));

  SetSpeeds({{1, 1, -1.0, 1.0}, {2, 2, z1 / z2, 1.0}, {3, 3, -z1 / z3, 1.0}});
  TurnPensWithGears();
  if (frame != 0) Gears[frame].OrbitSpeed = AbsoluteSpeed(3);
  RunMeshAnalysis = true;
}

// [SECTION] Variants 2 to 13: epi-, hypo- and peritrochoids

// A family of four variants.
struct TrochoidFamily {
  int FirstVariant;
  Rolling How;
  int Help;                     // ExampleHelpContext
  double Scale;                 // SpeedScale
  std::array<double, 4> Teeth;  // of gear 2 (gear 1 for Around), by variant
  double FixedTeeth;            // of gear 1 (the ring, gear 2, for Around)
  const char* CycloidDe;        // title of the plain cycloid
  const char* CycloidEn;
  const char* TrochoidDe;
  const char* TrochoidEn;
};

constexpr std::array<TrochoidFamily, 3> kTrochoidFamilies{{
    {2, Rolling::Outside, 2010, 1, {30, 45, 60, 90}, 60, "Epizykloide", "Epicycloid",
     "Epitrochoide", "Epitrochoid"},
    {6, Rolling::Inside, 2020, 2, {20, 30, 40, 60}, 80, "Hypozykloide", "Hypocycloid",
     "Hypotrochoide", "Hypotrochoid"},
    {10, Rolling::Around, 2030, 3, {20, 30, 40, 60}, 80, "Perizykloide", "Pericycloid",
     "Peritrochoide", "Peritrochoid"},
}};

// The pens for n = P + 1: up to three, at r + Thirds·r/3 with r the pitch radius of gear 2.
struct PenTableRow {
  int Pens;
  std::array<int, 3> Thirds;
  std::array<TColor, 3> Colors;
  bool Cycloid;  // a single pen on the pitch circle draws the plain cycloid
};

constexpr std::array<PenTableRow, 9> kPenTable{{
    {1, {0, 0, 0}, {kWhitePen}, true},
    {1, {-1, 0, 0}, {kCyanPen}, false},
    {1, {-2, 0, 0}, {kNavyPen}, false},
    {3, {0, -1, -2}, {kWhitePen, kCyanPen, kNavyPen}, false},
    {1, {0, 0, 0}, {kWhitePen}, true},
    {1, {1, 0, 0}, {kCyanPen}, false},
    {1, {2, 0, 0}, {kNavyPen}, false},
    {3, {0, 1, 2}, {kWhitePen, kCyanPen, kNavyPen}, false},
    {3, {0, -2, 2}, {kWhitePen, kCyanPen, kNavyPen}, false},
}};

// Gear 1, gear 2 and the frame member of one variant; gear 2 rolls.
struct TrochoidSet {
  std::array<GearRow, 2> Gears;
  double PenTeeth;    // ToothCount of the pens
  double FrameTeeth;  // ToothCount of the frame member
};

TrochoidSet TrochoidGears(const TrochoidFamily& family, double z) {
  constexpr MemberColours fixedColours = kRingColours, rollingColours = kSunColours;
  switch (family.How) {
    case Rolling::Outside: {
      const double z1 = family.FixedTeeth, z2 = z;
      return {{{{.Name = "1", .ToothCount = z1, .BodyRadius = BodyBelowPitch(1, z1, 3),
                 .Decorations = kPitchMark, .Colours = fixedColours},
                {.Name = "2", .ToothCount = z2, .Distance = 0.5 * (z1 + z2),
                 .BodyRadius = BodyBelowPitch(1, z2, 3), .Decorations = kPitchAndOrbitMarks,
                 .Colours = rollingColours}}},
              static_cast<double>(Round(0.2 * (z1 + z2))),
              z1 + 2.667 * z2};
    }
    case Rolling::Inside: {
      const double z1 = family.FixedTeeth, z2 = z;
      return {{{{.Name = "1", .ToothCount = z1, .BodyRadius = BodyAbovePitch(1, z1, 3),
                 .Decorations = kPitchAndOrbitMarks, .Colours = fixedColours},
                {.Name = "2", .ToothCount = z2, .Distance = 0.5 * (z1 - z2),
                 .BodyRadius = BodyBelowPitch(1, z2, 3), .Decorations = kPitchAndOrbitMarks,
                 .Colours = rollingColours}}},
              10,
              z1 + 0.667 * z2};
    }
    case Rolling::Around:
      break;
  }
  const double z1 = z, z2 = family.FixedTeeth;
  return {{{{.Name = "1", .ToothCount = z1, .BodyRadius = BodyBelowPitch(1, z1, 3),
             .Decorations = kPitchAndOrbitMarks, .Colours = fixedColours},
            {.Name = "2", .ToothCount = z2, .Distance = 0.5 * (z2 - z1),
             .BodyRadius = BodyAbovePitch(1, z2, 3), .Decorations = kPitchAndOrbitMarks,
             .Colours = rollingColours}}},
          20,
          z1 + 2 * (z2 - z1) + 0.667 * z2};
}

// Variants 2 to 13: gear 1 stands, gear 2 rolls on it with one or three pens from the pen table.
void Trochoids(BuildContext& ctx, const TrochoidFamily& family, int Variant) {
  ExampleHelpContext = family.Help;
  const int n = ctx.UseSliderWithin(8) + 1;
  const PenTableRow& pens = VariantPick{.Variant = n}.PickRow(kPenTable);

  const TrochoidSet set = TrochoidGears(family, family.Teeth[Variant - family.FirstVariant]);
  ctx.AddGears(set.Gears);
  const double z1 = set.Gears[0].ToothCount, z2 = set.Gears[1].ToothCount;
  const double r = 0.5 * z2;
  const int first = GearCount + 1;
  for (int k = 1; k <= pens.Pens; ++k) {
    const int third = pens.Thirds[k - 1];
    AddPen(ctx, {.On = 2, .Radius = r + third * r / 3, .Curve = k, .Color = pens.Colors[k - 1],
                 .ToothCount = set.PenTeeth});
  }
  const int last = GearCount;
  TitleLines[1] = pens.Cycloid ? SelectLanguageText(family.CycloidDe, family.CycloidEn)
                               : SelectLanguageText(family.TrochoidDe, family.TrochoidEn);
  ctx.AddGear(FrameMember(set.FrameTeeth, "1"));

  // An arm to each pen; three pens on one arm also get a joint each.
  ctx.AddCarrierStar(2, first, last, {.Layer = 1});
  if (pens.Pens == 3) ctx.AddJoints(first, last, {.Layer = 1});

  // Gear 1 stands; gear 2 turns against the carrier as its mesh with gear 1 makes it.
  const double rolling = family.How == Rolling::Outside ? z1 / z2 : -z1 / z2;
  SetSpeeds({{1, 1, -1.0, 1.0}, {2, 2, rolling, 1.0}});
  TurnPensWithGears();
  SpeedScale = family.Scale;
  RunMeshAnalysis = true;
}

void ClassicTrochoids(BuildContext& ctx, int Variant) {
  if (Variant == 1) return HypotrochoidThroughIdler(ctx);
  Trochoids(ctx, kTrochoidFamilies[(Variant - 2) / 4], Variant);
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
