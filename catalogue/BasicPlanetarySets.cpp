// The basic planetary set in its operating modes, a fixed-axle stage driving a planetary stage,
// unequally spaced and paired planets, and planets in series.
#include "catalogue/BasicPlanetarySets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "foundation/Numeric.h"
#include "foundation/jvMath.h"

namespace tavrix {

namespace {


constexpr MemberColours kShaftRingColours{0x800080, 0x0000FF};   // ring and sun on one shaft

// Planet i (1-based) of Count spread evenly from angle 0.
double EvenPlanetAngle(int i, int Count) { return 2 * kPi * (i - 1) / Count; }

// These sets start from angle 0 on every build, so a slider move restarts their animation.
void ZeroAnimatedAngles() {
  for (int k = 1; k <= GearCount; ++k) {
    Gears[k].OrbitAngle = 0;
    Gears[k].SpinAngle = 0;
    Gears[k].SpinOffset = 0;
  }
}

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
    const std::int64_t most = Trunc(1.8 * kPi / (2 * SafeArcSin(z2 / (z1 + z2))));
    const int count = LargestPlanetCount(Round(z1 + z3), most);
    if (count > best.PlanetCount ||
        (count == best.PlanetCount && std::abs(k) < std::abs(best.Shift)))
      best = {k, count};
  }
  return best;
}

// Carrier speed and the three members' speeds relative to the carrier.
struct BasicSetSpeeds {
  double Carrier;  // OrbitSpeed of every member
  double Sun;      // RelativeSpeed of the sun
  double Planet;   // RelativeSpeed of each planet
  double Ring;     // RelativeSpeed of the ring
};

BasicSetSpeeds SpeedsOfMode(int Variant, double zs, double zp, double zr) {
  switch (Variant) {
    case 1:  // carrier fixed
      return {0, -zr / zs, zr / zp, 1};
    case 2:  // ring fixed
      return {1, zr / zs, -zr / zp, -1};
    default:  // sun fixed
      return {1, -1, zs / zp, zs / zr};
  }
}

void BasicSetModelSlots(int Variant) {
  if (Variant == 2) {
    ModelId[SlotA] = 1;
    ModelStartMode[SlotA] = 4;
  } else if (Variant == 3) {
    ModelId[SlotA] = 1010;
    ModelStartMode[SlotA] = 2;
    ModelHelpContext = 6020;
  }
}

void BasicSetWolfSymbol(BuildContext& ctx) {
  WolfSymbolDat& symbol = ctx.AddWolfSymbol();
  symbol.Orientation = 1;
  symbol.ShortShaft = 2;
  symbol.DriveShaft = 2;
  symbol.FixedShaft = 3;
  symbol.ShaftNames = {"", "A", "B", "C"};
}

// [SECTION] Example 15

// The efficiency estimate of one simple stage from its sun, planet and ring teeth.
double StageEfficiency(double zs, double zp, double zr) {
  return (1 - 0.15 * (1 / zs + 1 / zp)) * (1 - 0.2 * (1 / zp - 1 / zr));
}

// [SECTION] Example 20

// Planet i of Count moved from its even place to the nearest whole mesh step.
double MeshStepPlanetAngle(int i, int Count, double MeshStep) {
  return static_cast<double>(Round(EvenPlanetAngle(i, Count) / MeshStep)) * MeshStep;
}

// Planets in pairs 21 mesh steps apart, the pairs spread evenly.
double PairedPlanetAngle(int i, int Count, double MeshStep) {
  const double halfGap = (i % 2 == 1 ? -10.5 : 10.5) * MeshStep;
  return halfGap + static_cast<double>(Trunc(0.499 * i)) * 4 * kPi / Count;
}

std::string DegreesLabel(double Angle) { return Str(Angle * 180 / kPi, 2, 2) + "°"; }

}  // namespace

// [SECTION] Definitions

void BasicPlanetarySet(BuildContext& ctx) {
  HintText = "Grundtyp_PLG";
  TitleLines[0] = ctx.PickText2(SelectLanguageText("Standgetriebe", "Gear set with fixed axles"),
                                SelectLanguageText("Planetengetriebe", "Planetary gears"));
  ExampleHelpContext = ctx.PickInt4(10, 50, 70, 1);
  const int P = ctx.UseSliderWithin(20);
  RunMeshAnalysis = true;

  const BasicSetLayout layout = SearchBasicSetLayout(P);
  const int k = layout.Shift;
  const int p = layout.PlanetCount;
  const double zs = 4.0 * P + 18 + k;
  const double zp = 60 - 2.0 * P;
  const double zr = 2 * zp + zs - k;
  const double shift = -k / 2.0;
  const bool swapped = ctx.Variant == 3;
  const MemberColours sun = swapped ? kRingColours : kSunColours;
  const MemberColours ring = swapped ? kSunColours : kRingColours;
  const BasicSetSpeeds w = SpeedsOfMode(ctx.Variant, zs, zp, zr);

  ctx.AddGear({.Name = "1", .ToothCount = zs, .ProfileShift = shift, .BodyRadius = 0.5, .Colours = sun, .OrbitSpeed = w.Carrier, .RelativeSpeed = w.Sun});
  for (int i = 1; i <= p; ++i)
    ctx.AddGear({.Name = "2", .ToothCount = zp, .Distance = 0.5 * (zs + zp + 2 * shift), .PositionAngle = EvenPlanetAngle(i, p), .BodyRadius = 0.5, .Colours = kPlanetColours, .OrbitSpeed = w.Carrier, .RelativeSpeed = w.Planet});
  ctx.AddGear({.Name = "3", .ToothCount = zr, .BodyRadius = 0.5 * zr + 8, .Colours = ring, .OrbitSpeed = w.Carrier, .RelativeSpeed = w.Ring});
  ZeroAnimatedAngles();

  // A polygon through the planet centres; a single planet gets a carrier to itself.
  for (int b = 2; b <= p + 1; ++b) ctx.AddCarrier({b, b == p + 1 ? 2 : b + 1});

  BasicSetModelSlots(ctx.Variant);
  if (ctx.Variant == 2) BasicSetWolfSymbol(ctx);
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
  // The first stage's carrier stands; the second stage's ring stands.
  const double w5 = -z1 / z5;
  const double wc = w5 / (z10 / z6 + 1);

  ctx.AddGear({.Name = "1", .ToothCount = z1, .ProfileShift = 0.5, .BodyRadius = 0.5, .Colours = kSunColours, .RelativeSpeed = 1});
  for (int i = 1; i <= 3; ++i)
    ctx.AddGear({.Name = "2", .ToothCount = z2, .Distance = 0.5 * (z1 + z2 + 2 * 0.5), .PositionAngle = EvenPlanetAngle(i, 3), .BodyRadius = 0.5, .Colours = kDarkPlanetColours, .RelativeSpeed = -z1 / z2});
  ctx.AddGear({.Name = "3", .ToothCount = z5, .BodyRadius = 0.5 * z5 + 4, .Colours = kShaftRingColours, .RelativeSpeed = w5});
  ctx.AddGear({.Name = "4", .ToothCount = z6, .BodyRadius = 0.5 * z6 - 4, .Partner = 5, .Colours = kShaftRingColours, .OrbitSpeed = wc, .RelativeSpeed = (z10 / z6) * wc});
  for (int i = 1; i <= 3; ++i)
    ctx.AddGear({.Name = "5", .ToothCount = z7, .Distance = 0.5 * (z6 + z7), .PositionAngle = 2 * kPi * (i - 0.5) / 3, .BodyRadius = 0.5, .Colours = kPlanetColours, .OrbitSpeed = wc, .RelativeSpeed = -(z10 / z7) * wc});
  ctx.AddGear({.Name = "6", .ToothCount = z10, .BodyRadius = 0.5 * z10 + 6, .Colours = kRingColours, .OrbitSpeed = wc, .RelativeSpeed = -wc});
  ZeroAnimatedAngles();

  for (int b = 2; b <= 4; ++b) ctx.AddCarrier({b, b});
  for (int b = 7; b <= 9; ++b) {
    ctx.AddCarrier({b, b == 9 ? 7 : b + 1});
    ctx.AddCarrier({b, 10});
  }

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
  const bool evenSpread = ctx.Variant == 1;

  const double z1 = ctx.PickFloat2(38, 62);
  const double z3 = ctx.PickFloat2(41, 29);
  const double zr = 2 * z3 + z1 + 1;
  const double meshStep = 2 * kPi / (z1 + zr);
  // The ring stands and the sun drives.
  const double ws = zr / z1;
  const double wc = ws * z1 / (z1 + zr);

  ctx.AddGear({.Name = "1", .ToothCount = z1, .BodyRadius = 0.5, .Colours = kSunColours, .OrbitSpeed = wc, .RelativeSpeed = ws - wc});
  ctx.AddGear({.Name = "3", .ToothCount = zr, .ProfileShift = -0.5, .BodyRadius = 0.5 * zr + 8, .Colours = kRingColours, .OrbitSpeed = wc, .RelativeSpeed = -wc});
  for (int i = 1; i <= p; ++i) {
    const double angle = evenSpread ? MeshStepPlanetAngle(i, p, meshStep)
                                    : PairedPlanetAngle(i, p, meshStep);
    // Arm lines while the carriers are hidden; the last planet also shows its orbit.
    ctx.AddGear({.Name = "2", .ToothCount = z3, .Distance = 0.5 * (z1 + z3), .PositionAngle = angle, .BodyRadius = 0.5, .Decorations = {0, 0, i == p ? 3 : 0, 3, 0}, .Colours = kPlanetColours, .OrbitSpeed = wc, .RelativeSpeed = (z1 / z3) * (wc - ws)});
  }

  for (int b = 3; b <= p + 2; ++b) {
    CarrierDat& arm = ctx.AddCarrier({1, b});
    if (evenSpread) arm.Label = DegreesLabel(Gears[b].PositionAngle);
  }
  for (int b = 3; b <= p + 2; ++b) ctx.AddCarrier({b, b == p + 2 ? 3 : b + 1});
}

void PlanetsInSeries(BuildContext& ctx) {
  HintText = "Serienplanet";
  TitleLines[0] = SelectLanguageText("Serienplanet", "Planets in series");
  ExampleHelpContext = 160;
  const bool inLine = ctx.Variant == 1;

  const double z1 = ctx.PickFloat2(20, 45);
  const double z2 = 19;
  const double z5 = 17;
  const double zr = ctx.PickFloat2(z1 + 2 * z2 + 2 * z5, 2 * z1);
  // Angle at the centre between a planet "2" and its planet "3"; 0 when the triangle is flat.
  const double turn = CosineRuleAngle(z2 + z5, z1 + z2, zr - z5);

  ctx.AddGear({.Name = "1", .ToothCount = z1, .BodyRadius = 0, .Colours = kSunColours, .OrbitSpeed = 1, .RelativeSpeed = -zr / z1});
  for (int i = 1; i <= 3; ++i)
    ctx.AddGear({.Name = "2", .ToothCount = z2, .Distance = 0.5 * (z1 + z2), .PositionAngle = EvenPlanetAngle(i, 3), .BodyRadius = ctx.PickFloat2(0.5 * z2 - 12, 0), .Colours = kPlanetColours, .OrbitSpeed = 1, .RelativeSpeed = zr / z2});
  for (int i = 1; i <= 3; ++i)
    ctx.AddGear({.Name = "3", .ToothCount = z5, .Distance = 0.5 * (zr - z5), .PositionAngle = EvenPlanetAngle(i, 3) + turn, .BodyRadius = 0, .Colours = kDarkPlanetColours, .OrbitSpeed = 1, .RelativeSpeed = -zr / z5});
  ctx.AddGear({.Name = "4", .ToothCount = zr, .BodyRadius = 0.5 * zr + 5, .Colours = kRingColours, .OrbitSpeed = 1, .RelativeSpeed = -1});

  for (int b = 2; b <= 7; ++b) {
    CarrierDat& arm = ctx.AddCarrier({1, b});
    if (b == 2) arm.Color = 0x000080;
  }
  for (int b = 2; b <= 4; ++b) ctx.AddCarrier({b, b + 3});
  if (inLine) {
    for (int b = 2; b <= 4; ++b) ctx.AddCarrier({b, b == 4 ? 2 : b + 1});
    for (int b = 5; b <= 7; ++b) ctx.AddCarrier({b, b == 7 ? 5 : b + 1});
    // The arms so far go under every gear; the joints added next stay on top.
    for (int c = 1; c <= CarrierCount; ++c) Carriers[c].Layer = 1;
    for (int b = 2; b <= 7; ++b) ctx.AddCarrier({b, b});
  } else {
    ctx.AddCarrier({2, 7});
    ctx.AddCarrier({3, 5});
    ctx.AddCarrier({4, 6});
  }
}

}  // namespace tavrix
