// Example 80: plus gear sets with step planets, belts and chains, and a minus set with step
// planets for comparison. One function per variant group; variant 4 builds two sets.
#include "catalogue/PlusGearSets.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <string>
#include <utility>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"
#include "foundation/jvColor.h"

namespace tavrix {

namespace {



// BodyRadius of a module-1 gear whose body lies Depth below the pitch circle.
constexpr double BodyAtDepth(double Teeth, double Depth) { return 0.5 * Teeth - Depth; }

// [SECTION] Variants 1-4: plus gear set with step planets

// One central gear or planet of a column.
struct PlusMember {
  double Teeth;      // ToothCount
  double BodyDepth;  // BodyRadius = 0.5·z − depth
  double Shift;      // ProfileShift
};

// One column of values: variants 1, 2, 3 and the two sets of variant 4 (columns 4 and 5).
struct PlusColumn {
  int Planets;           // p
  PlusMember Fourth;     // gear "4", held
  PlusMember Third;      // planets "3"
  int ThirdLabel;        // LabelPosition of the planets "3"
  PlusMember First;      // gear "1", the output
  PlusMember Second;     // planets "2"
  double FrameTeeth;     // undrawn gear 2p+3 of the two-set picture; 0 = none
  double FrameDistance;  // its distance, × the planets' distance
};

constexpr std::array<PlusColumn, 5> kPlusColumns{{
    {3, {40, 7, 0}, {40, 19.5, 0}, 1, {20, 9.5, 0}, {60, 7, 0}, 0, 0},
    {4, {40, 7, 0}, {20, 9.5, 0}, 1, {20, 9.5, 0}, {40, 7, 0}, 0, 0},
    {1, {23, 5, -1}, {23, 3, 1}, 4, {24, 1.5, 1}, {22, 3, -1}, 0, 0},
    {2, {19, 5, 0.5}, {17, 5, 0.5}, 1, {20, 3, 0}, {18, 3, 0}, 94, 1.3},
    {2, {20, 6, 0}, {18, 5.5, 0}, 1, {19, 3, 0.5}, {17, 2.5, 0.5}, 20, 2.6},
}};

// Colours of columns 1-3, 4 and 5. Graded planets step their fill colour with the planet.
struct PlusStyle {
  MemberColours Fourth;  // gear "4"
  bool Graded;        // planets graded; otherwise in sun colours
  MemberColours First;   // gear "1"
};

constexpr std::array<PlusStyle, 3> kPlusStyles{{
    {kOliveColours, true, kSunColours},
    {kRingColours, false, kPlanetColours},
    {kPlanetColours, false, kRingColours},
}};

const PlusStyle& StyleOfColumn(int Column) { return kPlusStyles[std::clamp(Column - 3, 0, 2)]; }

double CentreDistance(const PlusMember& A, const PlusMember& B) {
  return 0.5 * (A.Teeth + 2 * A.Shift + B.Teeth + 2 * B.Shift);
}

GearRow PlusCentralGear(const PlusMember& M, double Plane, MemberColours C, std::string Name) {
  return {.Name = std::move(Name), .ToothCount = M.Teeth, .Plane = Plane, .ProfileShift = M.Shift, .BodyRadius = BodyAtDepth(M.Teeth, M.BodyDepth), .SpinOffset = kPi, .Colours = C};
}

// One set with the values of the column ctx.Variant, numbered from GearCount + 1.
void AddPlusSet(BuildContext& ctx) {
  const int column = ctx.Variant;
  const PlusColumn& col = kPlusColumns[column - 1];
  const PlusStyle& style = StyleOfColumn(column);
  const bool clock = column == 3;
  const int p = col.Planets;
  const int base = GearCount;
  const auto gear = [base](int k) -> GearDat& { return Gears[base + k]; };

  GearRow fourth = PlusCentralGear(col.Fourth, -1, style.Fourth, "4");
  fourth.LabelPosition = 1;
  ctx.AddGear(fourth);
  const double thirdDistance = CentreDistance(col.Fourth, col.Third);
  const double quarterTurn = column == 4 ? kPi / 2 : 0;  // the second set of variant 4
  for (int i = 1; i <= p; ++i) {
    const MemberColours c = style.Graded ? MemberColours{0x800000u + 32u * i, 0x808000} : kSunColours;
    ctx.AddGear({.Name = "3", .ToothCount = col.Third.Teeth, .Distance = thirdDistance, .PositionAngle = p == 1 ? kPi : 2 * kPi * (i - 1) / p + quarterTurn, .Plane = -1, .ProfileShift = col.Third.Shift, .BodyRadius = BodyAtDepth(col.Third.Teeth, col.Third.BodyDepth), .SpinOffset = clock ? kPi - kPi / col.Third.Teeth : 0.0, .LabelPosition = col.ThirdLabel, .Colours = c});
  }
  const std::string word =
      clock ? SelectLanguageText("Stunde", "Hour") : SelectLanguageText("ab", "out");
  GearRow first = PlusCentralGear(col.First, 1, style.First, "1  (" + word + ")");
  first.RollerRing = clock ? 1 : 0;
  ctx.AddGear(first);
  const double secondDistance = CentreDistance(col.First, col.Second);
  for (int i = 1; i <= p; ++i) {
    const MemberColours c = style.Graded ? MemberColours{0x0000FFu + 0x2000u * i, 0x800080} : kSunColours;
    ctx.AddGear({.Name = "2", .ToothCount = col.Second.Teeth, .Distance = secondDistance, .PositionAngle = gear(1 + i).PositionAngle, .Plane = 1, .ProfileShift = col.Second.Shift, .BodyRadius = BodyAtDepth(col.Second.Teeth, col.Second.BodyDepth), .SpinOffset = gear(2).SpinOffset, .RollerRing = clock ? 1 : 0, .Colours = c});
  }
  if (col.FrameTeeth > 0)
    ctx.AddGear({.ToothCount = col.FrameTeeth, .Distance = col.FrameDistance * gear(2).Distance, .PositionAngle = 3 * kPi / 4, .TeethShown = false});

  for (int b = p + 3; b <= 2 * p + 2; ++b)
    ctx.AddCarrier({base + b, base + (b < 2 * p + 2 ? b + 1 : p + 3)});
  if (column > 2) {
    for (int b = 2; b <= p + 1; ++b) {
      CarrierDat& arm = ctx.AddCarrier({base + 1, base + b});
      if (b == 2) arm.Label = clock ? "(Minute)" : "(" + SelectLanguageText("an", "in") + ")";
    }
    RollerRingDat& hub = ctx.AddRollerRing();
    hub.SpokeCount = 6;
    hub.BoreRadius = 0.5;
    hub.HubRadius = 3;
    hub.SpokeWidthHub = kPi / 9;
    hub.SpokeWidthRim = 0;
    hub.SpokeAngle = kPi / 6;
  }

  // The carrier drives; gear "4" stands still.
  for (int k = base + 1; k <= GearCount; ++k) Gears[k].OrbitSpeed = 1;
  const double z1 = gear(1).ToothCount;
  const double z2 = gear(2).ToothCount;
  gear(1).RelativeSpeed = -1;
  for (int k = 2; k <= 2 * p + 2; ++k)
    if (k != p + 2) gear(k).RelativeSpeed = z1 / z2;
  gear(p + 2).RelativeSpeed = -(z1 / z2) * (gear(2 * p + 2).ToothCount / gear(p + 2).ToothCount);
  if (col.FrameTeeth > 0) gear(2 * p + 3).OrbitSpeed = 0;
}

// The first set of variant 4 becomes gears G+1..2G, turning about the copy of its undrawn gear,
// and frees gears and carriers 1.. for the second set.
void MoveFirstSetAside() {
  const int g = GearCount;
  const int n = CarrierCount;
  for (int i = 1; i <= g; ++i) {
    CopyGearKeepingAngles(g + i, i);
    if (i < g) Gears[g + i].Parent = 2 * g;
  }
  for (int j = 1; j <= n; ++j) {
    Carriers[j].GearA += g;
    Carriers[j].GearB += g;
    Carriers[n + j] = Carriers[j];
  }
  GearCount = 0;
  CarrierCount = 0;
}

void PlusSetWithStepPlanets(BuildContext& ctx) {
  HintText = "Plusgetriebe";
  TitleLines[0] = SelectLanguageText("Plusgetriebe", "Plus gear set");
  ExampleHelpContext = 220;
  if (ctx.Variant == 3) {
    TitleLines[0] = SelectLanguageText("Zeigerwerk in Uhren", "Clockwork");
    TitleLines[1] = SelectLanguageText("Antrieb von Minuten- und Stundenzeiger",
                                       "Motion train of minute and hour hand");
    ExampleHelpContext = 240;
    ModelId[SlotA] = 25;
    ModelStartMode[SlotA] = 1;
  }
  if (ctx.Variant == 4) {
    TitleLines[0] = SelectLanguageText("Die vertauschten Sonnenräder", "The reversed sun gears");
    CentreOnOrigin = false;
  }

  if (ctx.Variant == 4) {
    ctx.Variant = 5;
    AddPlusSet(ctx);
    MoveFirstSetAside();
    ctx.Variant = 4;
    AddPlusSet(ctx);
    GearCount *= 2;
    CarrierCount *= 2;
    SpeedScale = 2;
  } else {
    AddPlusSet(ctx);
  }
  if (ctx.Variant == 3) {
    for (int k = 1; k <= GearCount; ++k) Gears[k].AddendumFactor = 0.6;
    SpeedScale = -1;
  }
}

// [SECTION] Variant 5: two plus gear sets of belt drives

struct BeltRow {
  int A, B;      // wheels; the belt is drawn after wheel B
  TColor Color;  // middle line
};

constexpr std::array<BeltRow, 4> kBeltSetBelts{{
    {1, 2, 0x800000}, {3, 4, 0x0000FF}, {5, 6, 0x0000FF}, {7, 8, 0x800000}}};

void BeltPlusSet(BuildContext& ctx) {
  HintText = "Riemen_Plusgetriebe";
  TitleLines[0] = SelectLanguageText("Plusgetriebe als Riemengetriebe",
                                     "\"Plus gear set\" with belt drives only");
  ExampleHelpContext = 250;
  const int P = ctx.UseSliderWithin(10);

  const double zOut = 19 - P;
  const std::string out = "  (" + SelectLanguageText("ab", "out") + ")";
  const std::array<GearRow, 9> members{{
      {.Name = "1", .ToothCount = 23, .Parent = 0, .Distance = 21, .PositionAngle = -kPi / 4, .Plane = -1, .BodyRadius = 1, .TeethShown = false, .Colours = kPlanetColours},
      {.Name = "2", .ToothCount = 15, .Parent = 1, .Distance = 21, .PositionAngle = 0, .Plane = -1, .BodyRadius = 1, .TeethShown = false, .Colours = kOliveColours},
      {.Name = "3", .ToothCount = 11, .Parent = 1, .Distance = 21, .PositionAngle = 0, .Plane = 1, .BodyRadius = 1, .TeethShown = false, .Colours = kDarkPlanetColours},
      {.Name = "4" + out, .ToothCount = zOut, .Parent = 1, .Plane = 1, .BodyRadius = 1, .TeethShown = false, .Colours = kRingColours},
      {.Name = "1" + out, .ToothCount = 23, .Parent = 8, .Plane = -1, .BodyRadius = 1, .TeethShown = false, .Colours = kRingColours},
      {.Name = "2", .ToothCount = 15, .Parent = 8, .Distance = 21, .PositionAngle = 0, .Plane = -1, .BodyRadius = 1, .TeethShown = false, .Colours = kDarkPlanetColours},
      {.Name = "3", .ToothCount = 11, .Parent = 8, .Distance = 21, .PositionAngle = 0, .Plane = 1, .BodyRadius = 1, .TeethShown = false, .Colours = kOliveColours},
      {.Name = "4", .ToothCount = zOut, .Parent = 0, .Distance = 21, .PositionAngle = 3 * kPi / 4, .Plane = 1, .BodyRadius = 1, .TeethShown = false, .Colours = kPlanetColours},
      {.ToothCount = 89, .BodyRadius = 0.5 * 89 - 0.1, .TeethShown = false, .Colours = kHidden},
  }};
  for (const GearRow& member : members) ctx.AddGear(member);

  for (const BeltRow& row : kBeltSetBelts) {
    BeltDat& belt = ctx.AddBelt({row.A, row.B});
    belt.Layer = row.B;
    belt.Color = row.Color;
  }
  for (const int a : {1, 5}) {
    CarrierDat& arm = ctx.AddCarrier({a, a + 1});
    arm.Color = 0x00FFFF;
    arm.Label = SelectLanguageText("(an)", "(in)");
  }

  // Gears 1 and 8 stand still; the first set's arm turns forwards, the second's backwards.
  const auto z = [](int k) { return Gears[k].ToothCount; };
  for (const int k : {2, 3, 4}) Gears[k].OrbitSpeed = 1;
  for (const int k : {5, 6, 7}) Gears[k].OrbitSpeed = -1;
  Gears[2].RelativeSpeed = -z(1) / z(2);
  Gears[3].RelativeSpeed = -z(1) / z(2);
  Gears[4].RelativeSpeed = -(z(1) / z(2)) * (z(3) / z(4));
  Gears[7].RelativeSpeed = z(4) / z(3);
  Gears[6].RelativeSpeed = z(4) / z(3);
  Gears[5].RelativeSpeed = (z(4) / z(3)) * (z(2) / z(1));
}

// [SECTION] Variant 6: gears and a belt

void GearAndBeltPlusSet(BuildContext& ctx) {
  HintText = "Kombination_Plusgetriebe";
  TitleLines[0] = SelectLanguageText("Plusgetriebe mit Zahnrädern und Riemenscheiben",
                                     "\"Plus gear set\" with gear and belt drives");
  ExampleHelpContext = 250;
  const int P = ctx.UseSliderWithin(6);

  constexpr double z1 = 31, z2 = 19, z3 = 23, z4 = 17, z5 = 23;
  const double d2 = 0.5 * (z1 + z2);
  // The slider swings gear 3 outwards about gear 2 until gears 1, 2 and 3 stand in line.
  const double d3 = 0.5 * (0.05 * P + 0.7) * (z1 + 2 * z2 + z3);
  const double a3 = CosineRuleAngle(0.5 * (z2 + z3), d2, d3);
  constexpr double zFrame = z1 + 2 * z2 + 2 * z3 + 2;
  const std::array<GearRow, 6> members{{
      {.Name = "1", .ToothCount = z1, .Plane = -1, .BodyRadius = 1, .LabelPosition = 2, .Colours = kRingColours},
      {.Name = "2", .ToothCount = z2, .Distance = d2, .PositionAngle = 0, .Plane = -1, .BodyRadius = 1, .Colours = kPlanetColours},
      {.Name = "3", .ToothCount = z3, .Distance = d3, .PositionAngle = a3, .Plane = -1, .BodyRadius = 1, .LabelPosition = 2, .Colours = kDarkPlanetColours},
      {.Name = "4", .ToothCount = z4, .Distance = d3, .PositionAngle = a3, .Plane = 1, .BodyRadius = BodyAtDepth(z4, 3.5), .Partner = 3, .TeethShown = false, .Colours = kOliveColours},
      {.Name = "5", .ToothCount = z5, .Plane = 1, .BodyRadius = BodyAtDepth(z5, 3.5), .RollerRing = 1, .TeethShown = false, .Colours = kSunColours},
      {.ToothCount = zFrame, .Plane = 0, .BodyRadius = BodyAtDepth(zFrame, 0.1), .TeethShown = false, .Colours = kHidden},
  }};
  for (const GearRow& member : members) ctx.AddGear(member);

  RollerRingDat& hub = ctx.AddRollerRing();
  hub.SpokeCount = 5;
  hub.BoreRadius = 0.5;
  hub.HubRadius = 3.5;
  hub.SpokeWidthHub = 2 * kPi / 9;
  hub.SpokeWidthRim = 0;
  hub.SpokeAngle = kPi / 5;
  ctx.AddBelt({4, 5}).Layer = 5;
  for (const auto& [a, b] : {std::pair{1, 3}, std::pair{1, 2}, std::pair{2, 3}}) {
    CarrierDat& arm = ctx.AddCarrier({a, b});
    arm.Layer = 4;
    arm.Color = 0x800000;
  }
  ctx.AddCarrier({5, 5});

  for (int k = 1; k <= 5; ++k) Gears[k].OrbitSpeed = 1;
  Gears[1].RelativeSpeed = -1;  // gear 1 stands still
  Gears[2].RelativeSpeed = z1 / z2;
  Gears[3].RelativeSpeed = -z1 / z3;
  Gears[4].RelativeSpeed = -z1 / z3;
  Gears[5].RelativeSpeed = -(z1 / z3) * (z4 / z5);
  RunMeshAnalysis = true;
  SpeedScale = 2;
}

// [SECTION] Variant 7: step planets driving a belt ring

// The belt (or chain) round the central pulley Central and its three planet pulleys: crossed
// where it runs onto the central pulley, open between the planets, drawn in two halves.
void AddBeltRing(BuildContext& ctx, int Central) {
  struct RingBelt {
    int A, B;      // wheels, counted from Central
    bool Crossed;  // crossed belt
    int Part;      // half drawn
  };
  constexpr std::array<RingBelt, 4> kLoop{{{0, 1, true, 1}, {1, 2, false, 1},
                                           {2, 3, false, 1}, {3, 0, true, 2}}};
  for (const RingBelt& row : kLoop) {
    BeltDat& belt = ctx.AddBelt({Central + row.A, Central + row.B});
    belt.Crossed = row.Crossed;
    belt.Part = row.Part;
    belt.Color = 0xFF0000;
  }
}

void StepPlanetBeltRing(BuildContext& ctx) {
  HintText = "Plusgetriebe_1";
  TitleLines[0] = SelectLanguageText("Plusgetriebe", "Plus gear set");
  ExampleHelpContext = 250;

  constexpr double z1 = 26, z2 = 27;
  const double d2 = 0.5 * (z1 + z2);
  ctx.AddGear({.Name = "1", .ToothCount = z1, .Plane = -1, .BodyRadius = BodyAtDepth(z1, 2.5), .Partner = 3, .Colours = kRingColours});
  ctx.AddGear({.Name = "2", .ToothCount = z2, .Distance = d2, .PositionAngle = kPi, .Plane = -1, .BodyRadius = BodyAtDepth(z2, 6), .Colours = kDarkPlanetColours});
  ctx.AddGear({.Name = "3", .ToothCount = 19, .Plane = 1, .BodyRadius = 0.5, .TeethShown = false, .Colours = kSunColours});
  for (int i = 1; i <= 3; ++i)
    ctx.AddGear({.Name = "4", .ToothCount = 20, .Distance = d2, .PositionAngle = 2 * kPi * (i - 1) / 3 + Gears[2].PositionAngle, .Plane = 1, .BodyRadius = 0.5, .TeethShown = false, .Colours = kPlanetColours});
  for (int k = 1; k <= GearCount; ++k) Gears[k].SpinOffset = kPi;

  for (const int b : {4, 5, 6}) ctx.AddCarrier({3, b});
  for (const int b : {4, 5, 6}) ctx.AddCarrier({b, b < 6 ? b + 1 : 4});
  for (int b = 3; b <= 6; ++b) ctx.AddCarrier({b, b});
  for (int c = 1; c <= 6; ++c) {
    Carriers[c].Color = 0x808080;
    Carriers[c].Layer = 1;
  }

  AddBeltRing(ctx, 3);

  constexpr double w = 2;
  for (int k = 1; k <= GearCount; ++k) Gears[k].OrbitSpeed = w;
  Gears[1].RelativeSpeed = -w;  // gear 1 stands still
  Gears[2].RelativeSpeed = (z1 / z2) * w;
  ctx.CopySpeeds(4, 2);
  Gears[5].RelativeSpeed = Gears[4].RelativeSpeed;
  Gears[6].RelativeSpeed = Gears[4].RelativeSpeed;
  Gears[3].RelativeSpeed = -(Gears[6].ToothCount / Gears[3].ToothCount) * Gears[6].RelativeSpeed;
}

// [SECTION] Variant 8: three belt or chain stages, one of them held

void AddBeltStageMembers(BuildContext& ctx, int Held) {
  for (int j = 1; j <= 3; ++j) {
    const std::string letter(1, static_cast<char>('a' + j - 1));
    const double z = 39 - 5 * j;
    const bool held = j == Held;
    const MemberColours grey{BlendColor(3 - j, 6, 0x808080, 0xFFFFFF),
                          BlendColor(j, 6, 0x808080, 0x000000)};
    const MemberColours central = held ? kRingColours : grey;
    const MemberColours planet = held ? kDarkPlanetColours : grey;
    ctx.AddGear({.Name = "1" + letter, .ToothCount = z, .Plane = j - 4.0, .BodyRadius = BodyAtDepth(z, 2.6), .TeethShown = false, .Colours = central});
    ctx.AddGear({.Name = "2" + letter, .ToothCount = 24, .Distance = 32.5, .PositionAngle = 2 * kPi * (j - 1) / 3 + kPi, .Plane = j - 4.0, .BodyRadius = BodyAtDepth(24, 2.6), .TeethShown = false, .Colours = planet});
  }
  ctx.AddGear({.Name = "4", .ToothCount = 18, .Plane = 1, .BodyRadius = 0.5, .TeethShown = false, .Colours = kSunColours});
  for (int j = 1; j <= 3; ++j)
    ctx.AddGear({.Name = "3" + std::string(1, static_cast<char>('a' + j - 1)), .ToothCount = 19, .Distance = Gears[2 * j].Distance, .PositionAngle = Gears[2 * j].PositionAngle, .Plane = 1, .BodyRadius = 0.5, .TeethShown = false, .Colours = kPlanetColours});
  for (int k = 1; k <= GearCount; ++k) Gears[k].SpinOffset = kPi;
}

void BeltStagePlusSet(BuildContext& ctx) {
  HintText = "Riemen_Ketten_Plusgetriebe";
  TitleLines[0] = SelectLanguageText("Plusgetriebe", "Plus gear set");
  ExampleHelpContext = 250;
  const int s = ctx.UseSliderWithin(2) + 1;  // the stage whose central wheel is held

  AddBeltStageMembers(ctx, s);
  for (const int a : {1, 3, 5}) ctx.AddCarrier({a, a + 1});
  for (const int a : {2, 4, 6}) ctx.AddCarrier({a, a < 6 ? a + 2 : 2});
  for (int b = 7; b <= 10; ++b) ctx.AddCarrier({b, b});
  for (int c = 1; c <= 6; ++c) {
    Carriers[c].Color = 0x808080;
    Carriers[c].Layer = 1;
  }
  for (int j = 1; j <= 3; ++j) ctx.AddBelt({2 * j - 1, 2 * j}).Color = Gears[2 * j - 1].FillColor;
  AddBeltRing(ctx, 7);

  constexpr double w = 4;
  const auto z = [](int k) { return Gears[k].ToothCount; };
  for (int k = 1; k <= GearCount; ++k) Gears[k].OrbitSpeed = w;
  Gears[2 * s - 1].RelativeSpeed = -w;
  const double c = -(z(2 * s - 1) / z(2 * s)) * w;
  Gears[2 * s].RelativeSpeed = c;
  Gears[7].RelativeSpeed = -(z(7 + s) / z(7)) * c;
  for (int k = 8; k <= 10; ++k) Gears[k].RelativeSpeed = -(z(7) / z(k)) * Gears[7].RelativeSpeed;
  for (int j = 1; j <= 3; ++j) {
    ctx.CopySpeeds(2 * j, 7 + j);
    Gears[2 * j - 1].RelativeSpeed = (z(2 * j) / z(2 * j - 1)) * Gears[2 * j].RelativeSpeed;
  }
}

// [SECTION] Variant 9: a three-stage minus gear set with step planets

void AddThreePlanets(BuildContext& ctx, GearRow Planet) {
  for (int i = 1; i <= 3; ++i) {
    Planet.PositionAngle = 2 * kPi * (i - 1) / 3;
    ctx.AddGear(Planet);
  }
}

void MinusSetWithStepPlanets(BuildContext& ctx) {
  HintText = "Minusgetriebe";
  TitleLines[0] =
      SelectLanguageText("Minusgetriebe mit Stufenplaneten", "Minus gear set with step planets");
  ExampleHelpContext = 220;

  constexpr double d = 0.5 * (71 + 19);
  ctx.AddGear({.Name = "4", .ToothCount = 71, .Plane = -2, .BodyRadius = BodyAtDepth(71, 5), .SpinOffset = kPi, .RollerRing = 1, .Colours = kOliveColours});
  AddThreePlanets(ctx, {.Name = "3", .ToothCount = 19, .Distance = d, .Plane = -2, .BodyRadius = 0.5, .LabelPosition = 6, .RollerRing = 1, .Colours = kDarkPlanetColours});
  AddThreePlanets(ctx, {.Name = "7", .ToothCount = 33, .Distance = d, .Plane = -1, .BodyRadius = BodyAtDepth(33, 5), .RollerRing = 1, .Colours = kPlanetColours});
  ctx.AddGear({.Name = "8", .ToothCount = 123, .Plane = -1, .BodyRadius = 0.5 * 123 + 10, .SpinOffset = kPi, .Colours = kRingColours});
  ctx.AddGear({.Name = "5", .ToothCount = 31, .Plane = 0, .BodyRadius = BodyAtDepth(31, 5), .SpinOffset = kPi, .RollerRing = 1, .Colours = kOliveColours});
  AddThreePlanets(ctx, {.Name = "6", .ToothCount = 59, .Distance = d, .Plane = 0, .BodyRadius = BodyAtDepth(59, 5), .RollerRing = 1, .Colours = kPlanetColours});
  ctx.AddGear({.Name = "1", .ToothCount = 17, .Plane = 1, .BodyRadius = 0.5, .Colours = kSunColours});
  AddThreePlanets(ctx, {.Name = "2", .ToothCount = 73, .Distance = d, .Plane = 1, .BodyRadius = BodyAtDepth(73, 5), .RollerRing = 1, .Colours = kDarkPlanetColours});

  ctx.AddCarrier({2, 3});
  ctx.AddCarrier({3, 4});
  ctx.AddCarrier({4, 2});
  RollerRingDat& hub = ctx.AddRollerRing();
  hub.SpokeCount = 6;
  hub.BoreRadius = 0.5;
  hub.HubRadius = 6;
  hub.SpokeWidthHub = 11 * kPi / 60;
  hub.SpokeWidthRim = 0;
  hub.SpokeAngle = kPi / 6;

  // The ring stands still; the input gear 13 turns at exactly 1.
  const auto z = [](int k) { return Gears[k].ToothCount; };
  const auto setRelative = [](int First, int Last, double Speed) {
    for (int k = First; k <= Last; ++k) Gears[k].RelativeSpeed = Speed;
  };
  const double k = (z(10) / z(9)) * (z(8) / z(5)) * (z(1) / z(2)) * (z(14) / z(13));
  const double wc = 1 / (1 + k);
  for (int g = 1; g <= GearCount; ++g) Gears[g].OrbitSpeed = wc;
  setRelative(8, 8, -wc);
  setRelative(5, 7, -(z(8) / z(5)) * wc);
  setRelative(10, 12, Gears[5].RelativeSpeed);
  setRelative(9, 9, -(z(10) / z(9)) * Gears[10].RelativeSpeed);
  setRelative(1, 1, Gears[9].RelativeSpeed);
  setRelative(2, 4, -(z(1) / z(2)) * Gears[1].RelativeSpeed);
  setRelative(14, 16, Gears[2].RelativeSpeed);
  setRelative(13, 13, -(z(14) / z(13)) * Gears[14].RelativeSpeed);

  TitleLines[1] = "   i = " + Str(AbsoluteSpeed(13) / wc, 1, 1);
  SpeedScale = 15;
}

}  // namespace

void PlusGearSet(BuildContext& ctx) {
  switch (ctx.Variant) {
    case 1:
    case 2:
    case 3:
    case 4: PlusSetWithStepPlanets(ctx); break;
    case 5: BeltPlusSet(ctx); break;
    case 6: GearAndBeltPlusSet(ctx); break;
    case 7: StepPlanetBeltRing(ctx); break;
    case 8: BeltStagePlusSet(ctx); break;
    case 9: MinusSetWithStepPlanets(ctx); break;
    default: break;  // variant 0 and above 9 leave the reset model
  }
}

}  // namespace tavrix
