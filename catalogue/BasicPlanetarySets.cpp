// The basic planetary set in its operating modes, a fixed-axle stage driving a planetary stage,
// unequally spaced and paired planets, and planets in series.
#include "catalogue/BasicPlanetarySets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "foundation/Numeric.h"
#include "foundation/jvMath.h"

namespace tavrix {

namespace {

constexpr MemberColours kShaftRingColours{0x800080, 0x0000FF};  // ring and sun on one shaft

// [SECTION] Example 10

struct BasicSetLayout {
  int Shift = 0;        // k: sun teeth added and taken back by a profile shift of -k/2
  int PlanetCount = 1;  // p
};

// The largest planet count 3..Most that divides SunPlusRing; 0 when there is none.
int LargestPlanetCount(std::int64_t SunPlusRing, std::int64_t Most) {
  // More planets than carrier records never fit the model.
  for (std::int64_t j = std::clamp<std::int64_t>(Most, 0, MaxCarriers); j >= 3; --j)
    if (SunPlusRing % j == 0) return static_cast<int>(j);
  return 0;
}

// Tries sun teeth 4P + 18 + k for k = -2..2 and keeps the k that fits the most planets; on equal
// counts the smaller |k|, then the first one found.
BasicSetLayout SearchBasicSetLayout(int P) {
  BasicSetLayout best;
  for (int k = -2; k <= 2; ++k) {
    const double z1 = 4.0 * P + 18 + k;
    const double z2 = 60 - 2.0 * P;
    const double z3 = 2 * z2 + z1 - k;
    // Seen from the centre a planet spans 2·arcsin(z2/(z1 + z2)); 90 % of the turn is shared out.
    const std::int64_t most = Trunc(1.8 * Pi / (2 * SafeArcSin(z2 / (z1 + z2))));
    const int count = LargestPlanetCount(Round(z1 + z3), most);
    if (count > best.PlanetCount ||
        (count == best.PlanetCount && std::abs(k) < std::abs(best.Shift)))
      best = {k, count};
  }
  return best;
}

// Per variant: the member held, the colours (variant 3 exchanges sun and ring), 3D slot A (zeros
// and start mode 1 are the reset values) and whether the Wolf symbol is drawn.
struct BasicSetVariant {
  SimpleSetSpeeds (*Speeds)(double zs, double zp, double zr);
  MemberColours Sun, Ring;
  int Model, StartMode, ModelHelp;
  bool WolfSymbol;
};

constexpr std::array<BasicSetVariant, 4> kBasicSetVariants{{
    {CarrierHeld, kSunColours,  kRingColours, 0,    1, 0,    false},
    {RingHeld,    kSunColours,  kRingColours, 1,    4, 0,    true},
    {SunHeld,     kRingColours, kSunColours,  1010, 2, 6020, false},
    {SunHeld,     kSunColours,  kRingColours, 0,    1, 0,    false},  // variant 4 on
}};

// [SECTION] Example 15

// The efficiency estimate of one simple stage from its sun, planet and ring teeth.
double StageEfficiency(double zs, double zp, double zr) {
  return (1 - 0.15 * (1 / zs + 1 / zp)) * (1 - 0.2 * (1 / zp - 1 / zr));
}

// [SECTION] Example 20

// Planets in pairs 21 mesh steps apart, the pairs spread evenly.
void AddPlanetPairs(BuildContext& ctx, GearRow Planet, int Count, double MeshStep) {
  for (int i = 1; i <= Count; ++i) {
    const double halfGap = (i % 2 == 1 ? -10.5 : 10.5) * MeshStep;
    Planet.PositionAngle = halfGap + static_cast<double>(Trunc(0.499 * i)) * 4 * Pi / Count;
    ctx.AddGear(Planet);
  }
}

std::string DegreesLabel(double Angle) { return Str(RadToDeg(Angle), 2, 2) + "°"; }

}  // namespace

// [SECTION] Definitions

void BasicPlanetarySet(BuildContext& ctx) {
  HintText = "Grundtyp_PLG";
  TitleLines[0] = ctx.PickText2(SelectLanguageText("Standgetriebe", "Gear set with fixed axles"),
                                SelectLanguageText("Planetengetriebe", "Planetary gears"));
  ExampleHelpContext = ctx.PickInt4(10, 50, 70, 1);
  const int P = ctx.UseSliderWithin(20);
  RunMeshAnalysis = true;

  const auto [k, p] = SearchBasicSetLayout(P);
  const double zs = 4.0 * P + 18 + k;
  const double zp = 60 - 2.0 * P;
  const double zr = 2 * zp + zs - k;
  const double shift = -k / 2.0;
  const BasicSetVariant& v = ctx.PickRow(kBasicSetVariants);

  ctx.AddGear({.Name = "1", .ToothCount = zs, .ProfileShift = shift, .BodyRadius = 0.5,
               .Colours = v.Sun});
  ctx.AddPlanets({.Name = "2", .ToothCount = zp, .Distance = 0.5 * (zs + zp + 2 * shift),
                  .BodyRadius = 0.5, .Colours = kPlanetColours},
                 {.Count = p});
  ctx.AddGear({.Name = "3", .ToothCount = zr, .BodyRadius = 0.5 * zr + 8, .Colours = v.Ring});
  ZeroAnimatedAngles();
  ctx.AddCarrierRing(2, p + 1);  // a single planet gets a carrier to itself

  const SimpleSetSpeeds w = v.Speeds(zs, zp, zr);
  SetOrbitSpeedOfAll(w.Carrier);
  SetSpeeds({{1, 1, w.Sun}, {2, p + 1, w.Planet}, {p + 2, p + 2, w.Ring}});

  ModelId[SlotA] = v.Model;
  ModelStartMode[SlotA] = v.StartMode;
  ModelHelpContext = v.ModelHelp;
  if (v.WolfSymbol)
    ctx.AddWolfSymbol({.Orientation = 1, .ShortShaft = 2, .DriveShaft = 2, .FixedShaft = 3,
                       .ShaftNames = {"", "A", "B", "C"}});
}

void FixedAxleAndPlanetaryStage(BuildContext& ctx) {
  HintText = "Grundtyp_Kombination";
  TitleLines[0] = SelectLanguageText("Grundtyp - Stand- und Planetengetriebe",
                                     "Gear set with fixed axles and with planetary gears");
  ExampleHelpContext = 75;
  const int P = ctx.UseSliderWithin(7);
  RunMeshAnalysis = true;

  const double z1 = 15;
  const double z2 = 3.0 * P + 16;
  const double z5 = 2 * z2 + z1 + 1;
  const double z6 = z5 + 15;
  const double z7 = static_cast<double>(Round(0.5 * (135 - z6)));
  const double z10 = 135;

  ctx.AddGear({.Name = "1", .ToothCount = z1, .ProfileShift = 0.5, .BodyRadius = 0.5,
               .Colours = kSunColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = z2, .Distance = 0.5 * (z1 + z2 + 2 * 0.5),
                  .BodyRadius = 0.5, .Colours = kDarkPlanetColours},
                 {.Count = 3});
  ctx.AddGear({.Name = "3", .ToothCount = z5, .BodyRadius = 0.5 * z5 + 4,
               .Colours = kShaftRingColours});
  ctx.AddGear({.Name = "4", .ToothCount = z6, .BodyRadius = 0.5 * z6 - 4, .Partner = 5,
               .Colours = kShaftRingColours});
  ctx.AddPlanets({.Name = "5", .ToothCount = z7, .Distance = 0.5 * (z6 + z7), .BodyRadius = 0.5,
                  .Colours = kPlanetColours},
                 {.Count = 3, .Phase = 0.5});
  ctx.AddGear({.Name = "6", .ToothCount = z10, .BodyRadius = 0.5 * z10 + 6,
               .Colours = kRingColours});
  ZeroAnimatedAngles();

  // Joints on the first stage's fixed axles; a ring and a star of arms on the second stage.
  const std::array<CarrierRow, 9> carriers{
      {{2, 2}, {3, 3}, {4, 4}, {7, 8}, {7, 10}, {8, 9}, {8, 10}, {9, 7}, {9, 10}}};
  ctx.AddCarriers(carriers);

  // The first stage's carrier stands; the second stage's ring stands.
  SetSpeeds({{1, 1, 1}, {2, 4, -z1 / z2}, {5, 5, -z1 / z5}});
  const double wc = AbsoluteSpeed(5) / (z10 / z6 + 1);
  SetSpeeds({{6, 6, (z10 / z6) * wc, wc}, {7, 9, -(z10 / z7) * wc, wc}, {10, 10, -wc, wc}});

  // Before the tail scales the speeds.
  TitleLines[1] = "i = " + Str(AbsoluteSpeed(1) / wc, 3, 3);
  const double fixedRatio = z10 / z6;
  const double efficiency = (fixedRatio * StageEfficiency(z6, z7, z10) + 1) *
                            StageEfficiency(z1, z2, z5) / (fixedRatio + 1);
  TitleLines[2] = SelectLanguageText("Wirkungsgradabschätzung", "Estimation of efficency") +
                  ": " + Str(efficiency, 3, 3);
  SpeedScale = 5.0;
}

void UnequallySpacedPlanets(BuildContext& ctx) {
  HintText = "Ungleich_verteilte_Planeten";
  TitleLines[0] = SelectLanguageText("Ungleichmäßig am Umfang verteilte Planetenräder",
                                     "Unequal angle distribution of planet gears");
  TitleLines[1] = ctx.PickText2(
      SelectLanguageText("Vergl. Einbaubedingung  (z1+z3)/p", "Assembly condition  (z1+z3)/p"),
      SelectLanguageText("Paarweise Anordnung", "Arrangement in pairs"));
  ExampleHelpContext = 80;
  const int p = ctx.PickInt2(5, 6);

  const double z1 = ctx.PickFloat2(38, 62);
  const double z3 = ctx.PickFloat2(41, 29);
  const double zr = 2 * z3 + z1 + 1;
  const double meshStep = 2 * Pi / (z1 + zr);

  ctx.AddGear({.Name = "1", .ToothCount = z1, .BodyRadius = 0.5, .Colours = kSunColours});
  ctx.AddGear({.Name = "3", .ToothCount = zr, .ProfileShift = -0.5, .BodyRadius = 0.5 * zr + 8,
               .Colours = kRingColours});
  // Arm lines stand in for the carriers while they are hidden.
  const GearRow planet{.Name = "2", .ToothCount = z3, .Distance = 0.5 * (z1 + z3),
                       .BodyRadius = 0.5, .Decorations = {0, 0, 0, 3, 0},
                       .Colours = kPlanetColours};
  if (ctx.Variant == 1)
    ctx.AddPlanets(planet, {.Count = p, .MeshStep = meshStep});
  else
    AddPlanetPairs(ctx, planet, p, meshStep);
  Gears[GearCount].Decorations[2] = 3;  // the last planet also shows its orbit

  for (int b = 3; b <= p + 2; ++b)
    ctx.AddCarrier({.GearA = 1, .GearB = b,
                    .Label = ctx.PickText2(DegreesLabel(Gears[b].PositionAngle), "")});
  ctx.AddCarrierRing(3, p + 2);

  // The ring stands and the sun drives.
  const double ws = zr / z1;
  const double wc = ws * z1 / (z1 + zr);
  SetOrbitSpeedOfAll(wc);
  SetSpeeds({{1, 1, ws - wc}, {2, 2, -wc}, {3, p + 2, (z1 / z3) * (wc - ws)}});
}

void PlanetsInSeries(BuildContext& ctx) {
  HintText = "Serienplanet";
  TitleLines[0] = SelectLanguageText("Serienplanet", "Planets in series");
  ExampleHelpContext = 160;

  const double z1 = ctx.PickFloat2(20, 45);
  const double z2 = 19;
  const double z5 = 17;
  const double zr = ctx.PickFloat2(z1 + 2 * z2 + 2 * z5, 2 * z1);
  // Angle at the centre between a planet "2" and its planet "3"; 0 when the triangle is flat.
  const double turn = CosineRuleAngle(z2 + z5, z1 + z2, zr - z5);

  ctx.AddGear({.Name = "1", .ToothCount = z1, .BodyRadius = 0, .Colours = kSunColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = z2, .Distance = 0.5 * (z1 + z2),
                  .BodyRadius = ctx.PickFloat2(0.5 * z2 - 12, 0), .Colours = kPlanetColours},
                 {.Count = 3});
  ctx.AddPlanets({.Name = "3", .ToothCount = z5, .Distance = 0.5 * (zr - z5),
                  .PositionAngle = turn, .BodyRadius = 0, .Colours = kDarkPlanetColours},
                 {.Count = 3});
  ctx.AddGear({.Name = "4", .ToothCount = zr, .BodyRadius = 0.5 * zr + 5, .Colours = kRingColours});

  ctx.AddCarrier({.GearA = 1, .GearB = 2, .Color = 0x000080});
  ctx.AddCarrierStar(1, 3, 7);
  for (int b = 2; b <= 4; ++b) ctx.AddCarrier({b, b + 3});
  if (ctx.Variant == 1) {
    ctx.AddCarrierRing(2, 4);
    ctx.AddCarrierRing(5, 7);
    // The arms so far go under every gear; the joints added next stay on top.
    for (int c = 1; c <= CarrierCount; ++c) Carriers[c].Layer = 1;
    ctx.AddJoints(2, 7);
  } else {
    const std::array<CarrierRow, 3> crossArms{{{2, 7}, {3, 5}, {4, 6}}};
    ctx.AddCarriers(crossArms);
  }

  SetOrbitSpeedOfAll(1);  // the ring stands
  SetSpeeds({{1, 1, -zr / z1}, {2, 4, zr / z2}, {5, 7, -zr / z5}, {8, 8, -1}});
}

}  // namespace tavrix
