// Example 80: plus gear sets with step planets, belts and chains, and a minus set with step
// planets for comparison. One function per variant or variant group; variant 4 builds two sets.
#include "catalogue/PlusGearSets.h"

#include <array>
#include <span>
#include <string>
#include <utility>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"
#include "foundation/jvColor.h"

namespace tavrix {

namespace {


// Adds the rows in order; a row placed off the centre stands for Count planets spread evenly.
void AddWithPlanets(BuildContext& ctx, std::span<const GearRow> Rows, int Count) {
  for (const GearRow& row : Rows) {
    if (row.Distance > 0)
      ctx.AddPlanets(row, {.Count = Count});
    else
      ctx.AddGear(row);
  }
}


// The frame arms of the belt pictures: grey, drawn before the first gear.
constexpr CarrierRow kGreyArm{.Layer = 1, .Color = 0x808080};

// [SECTION] Variants 1-4: plus gear set with step planets

// One central gear or planet of a column.
struct PlusMember {
  double Teeth;      // ToothCount
  double BodyDepth;  // BodyRadius = 0.5·z − depth
  double Shift;      // ProfileShift
};

// One column of values: variants 1, 2, 3 and the two sets of variant 4 (columns 4 and 5).
struct PlusColumn {
  int Planets;                  // p
  PlusMember Fourth;            // gear "4", held
  PlusMember Third;             // planets "3"
  int ThirdLabel;               // LabelPosition of the planets "3"
  PlusMember First;             // gear "1", the output
  PlusMember Second;            // planets "2"
  MemberColours FourthColours;  // gear "4"
  MemberColours FirstColours;   // gear "1"
  bool Graded;                  // each planet its own shade; otherwise the planets in sun colours
  double FrameTeeth;            // undrawn gear 2p+3 of the two-set picture; 0 = none
  double FrameDistance;         // its distance, × the planets' distance
};

constexpr std::array<PlusColumn, 5> kPlusColumns{{
    {3, {40, 7, 0}, {40, 19.5, 0}, 1, {20, 9.5, 0}, {60, 7, 0},
     kOliveColours, kSunColours, true, 0, 0},
    {4, {40, 7, 0}, {20, 9.5, 0}, 1, {20, 9.5, 0}, {40, 7, 0},
     kOliveColours, kSunColours, true, 0, 0},
    {1, {23, 5, -1}, {23, 3, 1}, 4, {24, 1.5, 1}, {22, 3, -1},
     kOliveColours, kSunColours, true, 0, 0},
    {2, {19, 5, 0.5}, {17, 5, 0.5}, 1, {20, 3, 0}, {18, 3, 0},
     kRingColours, kPlanetColours, false, 94, 1.3},
    {2, {20, 6, 0}, {18, 5.5, 0}, 1, {19, 3, 0.5}, {17, 2.5, 0.5},
     kPlanetColours, kRingColours, false, 20, 2.6},
}};

double CentreDistance(const PlusMember& A, const PlusMember& B) {
  return 0.5 * (A.Teeth + 2 * A.Shift + B.Teeth + 2 * B.Shift);
}

// Row with the teeth, body and profile shift of a column's member.
GearRow WithMember(const PlusMember& M, GearRow Row) {
  Row.ToothCount = M.Teeth;
  Row.ProfileShift = M.Shift;
  Row.BodyRadius = BodyBelowPitch(1, M.Teeth, M.BodyDepth);
  return Row;
}

// Planets First.. of Count get the fill Base + i·Step (i = 1..Count), so each is told apart.
void ShadePlanets(int First, int Count, TColor Base, TColor Step, TColor Second) {
  for (int i = 1; i <= Count; ++i) SetColours(Gears[First + i - 1], {Base + Step * i, Second});
}

// One set with the values of Column. Both passes of variant 4 start from an empty gear list, so
// every set is numbered from 1.
void AddPlusSet(BuildContext& ctx, int Column) {
  const PlusColumn& col = kPlusColumns[Column - 1];
  const int p = col.Planets;
  const bool clock = Column == 3;
  const int hub = clock ? 1 : 0;
  const double planetSpin = clock ? Pi - Pi / col.Third.Teeth : 0.0;
  // A single planet stands opposite; the second set of variant 4 is turned a quarter.
  const double planetAngle = p == 1 ? Pi : Column == 4 ? Pi / 2 : 0;
  const double d3 = CentreDistance(col.Fourth, col.Third);
  const std::string out =
      clock ? SelectLanguageText("Stunde", "Hour") : SelectLanguageText("ab", "out");

  const std::array<GearRow, 4> members{{
      WithMember(col.Fourth, {.Name = "4", .Plane = -1, .SpinOffset = Pi, .LabelPosition = 1,
                              .Colours = col.FourthColours}),
      WithMember(col.Third, {.Name = "3", .Distance = d3, .PositionAngle = planetAngle, .Plane = -1,
                             .SpinOffset = planetSpin, .LabelPosition = col.ThirdLabel,
                             .Colours = kSunColours}),
      WithMember(col.First, {.Name = "1  (" + out + ")", .Plane = 1, .SpinOffset = Pi,
                             .RollerRing = hub, .Colours = col.FirstColours}),
      WithMember(col.Second, {.Name = "2", .Distance = CentreDistance(col.First, col.Second),
                              .PositionAngle = planetAngle, .Plane = 1, .SpinOffset = planetSpin,
                              .RollerRing = hub, .Colours = kSunColours}),
  }};
  AddWithPlanets(ctx, members, p);
  if (col.Graded) {
    ShadePlanets(2, p, 0x800000, 32, 0x808000);
    ShadePlanets(p + 3, p, 0x0000FF, 0x2000, 0x800080);
  }

  ctx.AddCarrierRing(p + 3, 2 * p + 2);
  if (Column > 2) {
    const std::string input = clock ? "(Minute)" : "(" + SelectLanguageText("an", "in") + ")";
    ctx.AddCarrier({.GearA = 1, .GearB = 2, .Label = input});
    ctx.AddCarrierStar(1, 3, p + 1);
    ctx.AddRollerRing({.SpokeCount = 6, .BoreRadius = 0.5, .HubRadius = 3,
                       .SpokeWidthHub = Pi / 9, .SpokeWidthRim = 0, .SpokeAngle = Pi / 6});
  }

  // The carrier drives; gear "4" stands still.
  const double planets = col.Fourth.Teeth / col.Third.Teeth;
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, 1, -1},
             {2, p + 1, planets},
             {p + 2, p + 2, -planets * (col.Second.Teeth / col.First.Teeth)},
             {p + 3, 2 * p + 2, planets}});
  // The undrawn frame of the two-set picture comes after the speeds: it stands still.
  if (col.FrameTeeth > 0)
    ctx.AddGear({.ToothCount = col.FrameTeeth, .Distance = col.FrameDistance * d3,
                 .PositionAngle = 3 * Pi / 4, .TeethShown = false});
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

// Variants 1 and 2: one set with the values of its own column.
void PlusSetWithStepPlanets(BuildContext& ctx) {
  HintText = "Plusgetriebe";
  TitleLines[0] = SelectLanguageText("Plusgetriebe", "Plus gear set");
  ExampleHelpContext = 220;
  AddPlusSet(ctx, ctx.Variant);
}

// Variant 3: the set as the motion train between a clock's minute and hour hands.
void ClockMotionTrain(BuildContext& ctx) {
  HintText = "Plusgetriebe";
  TitleLines[0] = SelectLanguageText("Zeigerwerk in Uhren", "Clockwork");
  TitleLines[1] = SelectLanguageText("Antrieb von Minuten- und Stundenzeiger",
                                     "Motion train of minute and hour hand");
  ExampleHelpContext = 240;
  ModelId[SlotA] = 25;
  ModelStartMode[SlotA] = 1;
  AddPlusSet(ctx, 3);
  for (int k = 1; k <= GearCount; ++k) Gears[k].AddendumFactor = 0.6;  // the clock's stub teeth
  SpeedScale = -1;
}

// Variant 4: two sets side by side, the second with its sun gears exchanged.
void ExchangedSunGears(BuildContext& ctx) {
  HintText = "Plusgetriebe";
  TitleLines[0] = SelectLanguageText("Die vertauschten Sonnenräder", "The reversed sun gears");
  ExampleHelpContext = 220;
  CentreOnOrigin = false;
  AddPlusSet(ctx, 5);
  MoveFirstSetAside();
  AddPlusSet(ctx, 4);
  GearCount *= 2;
  CarrierCount *= 2;
  SpeedScale = 2;
}

// [SECTION] Variant 5: two plus gear sets of belt drives

// Each belt is drawn right after its second wheel.
constexpr std::array<BeltRow, 4> kBeltSetBelts{{
    {.GearA = 1, .GearB = 2, .Layer = 2, .Color = 0x800000},
    {.GearA = 3, .GearB = 4, .Layer = 4, .Color = 0x0000FF},
    {.GearA = 5, .GearB = 6, .Layer = 6, .Color = 0x0000FF},
    {.GearA = 7, .GearB = 8, .Layer = 8, .Color = 0x800000},
}};

// A belt pulley: no teeth, body radius 1.
GearRow Pulley(std::string Name, double Teeth, int Parent, double Distance, double Angle,
               double Plane, MemberColours Colours) {
  return {.Name = std::move(Name), .ToothCount = Teeth, .Parent = Parent, .Distance = Distance,
          .PositionAngle = Angle, .Plane = Plane, .BodyRadius = 1, .TeethShown = false,
          .Colours = Colours};
}

void BeltPlusSet(BuildContext& ctx) {
  HintText = "Riemen_Plusgetriebe";
  TitleLines[0] = SelectLanguageText("Plusgetriebe als Riemengetriebe",
                                     "\"Plus gear set\" with belt drives only");
  ExampleHelpContext = 250;
  const int P = ctx.UseSliderWithin(10);

  constexpr double z1 = 23, z2 = 15, z3 = 11;
  const double z4 = 19 - P;  // the slider shrinks the last pulley
  const std::string out = "  (" + SelectLanguageText("ab", "out") + ")";
  const std::array<GearRow, 9> members{{
      //     Name       z   Parent  Distance  Angle        Plane  Colours
      Pulley("1",       z1, 0,      21,       -Pi / 4,     -1,    kPlanetColours),
      Pulley("2",       z2, 1,      21,       0,           -1,    kOliveColours),
      Pulley("3",       z3, 1,      21,       0,           1,     kDarkPlanetColours),
      Pulley("4" + out, z4, 1,      0,        0,           1,     kRingColours),
      Pulley("1" + out, z1, 8,      0,        0,           -1,    kRingColours),
      Pulley("2",       z2, 8,      21,       0,           -1,    kDarkPlanetColours),
      Pulley("3",       z3, 8,      21,       0,           1,     kOliveColours),
      Pulley("4",       z4, 0,      21,       3 * Pi / 4,  1,     kPlanetColours),
      {.ToothCount = 89, .BodyRadius = 0.5 * 89 - 0.1, .TeethShown = false, .Colours = kHidden},
  }};
  ctx.AddGears(members);
  ctx.AddBelts(kBeltSetBelts);
  const std::string in = SelectLanguageText("(an)", "(in)");
  ctx.AddCarrier({.GearA = 1, .GearB = 2, .Color = 0x00FFFF, .Label = in});
  ctx.AddCarrier({.GearA = 5, .GearB = 6, .Color = 0x00FFFF, .Label = in});

  // Gears 1 and 8 stand still; the first set's arm turns forwards, the second's backwards.
  SetSpeeds({{2, 3, -z1 / z2, 1},
             {4, 4, -(z1 / z2) * (z3 / z4), 1},
             {5, 5, (z4 / z3) * (z2 / z1), -1},
             {6, 7, z4 / z3, -1}});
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
      {.Name = "1", .ToothCount = z1, .Plane = -1, .BodyRadius = 1, .LabelPosition = 2,
       .Colours = kRingColours},
      {.Name = "2", .ToothCount = z2, .Distance = d2, .PositionAngle = 0, .Plane = -1,
       .BodyRadius = 1, .Colours = kPlanetColours},
      {.Name = "3", .ToothCount = z3, .Distance = d3, .PositionAngle = a3, .Plane = -1,
       .BodyRadius = 1, .LabelPosition = 2, .Colours = kDarkPlanetColours},
      {.Name = "4", .ToothCount = z4, .Distance = d3, .PositionAngle = a3, .Plane = 1,
       .BodyRadius = BodyBelowPitch(1, z4, 3.5), .Partner = 3, .TeethShown = false,
       .Colours = kOliveColours},
      {.Name = "5", .ToothCount = z5, .Plane = 1, .BodyRadius = BodyBelowPitch(1, z5, 3.5),
       .RollerRing = 1, .TeethShown = false, .Colours = kSunColours},
      {.ToothCount = zFrame, .Plane = 0, .BodyRadius = BodyBelowPitch(1, zFrame, 0.1),
       .TeethShown = false, .Colours = kHidden},
  }};
  ctx.AddGears(members);

  ctx.AddRollerRing({.SpokeCount = 5, .BoreRadius = 0.5, .HubRadius = 3.5,
                     .SpokeWidthHub = 2 * Pi / 9, .SpokeWidthRim = 0, .SpokeAngle = Pi / 5});
  ctx.AddBelt({.GearA = 4, .GearB = 5, .Layer = 5});
  const CarrierRow arm{.Layer = 4, .Color = 0x800000};
  for (const auto& [a, b] : {std::pair{1, 3}, {1, 2}, {2, 3}}) ctx.AddCarrier(Between(arm, a, b));
  ctx.AddJoints(5, 5);

  // The carrier drives gears 1..5, gear 1 stands still; the frame stays at rest.
  SetSpeeds({{1, 1, -1, 1},
             {2, 2, z1 / z2, 1},
             {3, 4, -z1 / z3, 1},
             {5, 5, -(z1 / z3) * (z4 / z5), 1}});
  RunMeshAnalysis = true;
  SpeedScale = 2;
}

// [SECTION] Variant 7: step planets driving a belt ring

// The belt (or chain) round the central pulley Central and its three planet pulleys: crossed
// where it runs onto the central pulley, open between the planets, drawn in two halves.
void AddBeltRing(BuildContext& ctx, int Central) {
  const int c = Central;
  const std::array<BeltRow, 4> loop{{
      {.GearA = c, .GearB = c + 1, .Part = 1, .Crossed = true, .Color = 0xFF0000},
      {.GearA = c + 1, .GearB = c + 2, .Part = 1, .Color = 0xFF0000},
      {.GearA = c + 2, .GearB = c + 3, .Part = 1, .Color = 0xFF0000},
      {.GearA = c + 3, .GearB = c, .Part = 2, .Crossed = true, .Color = 0xFF0000},
  }};
  ctx.AddBelts(loop);
}

void StepPlanetBeltRing(BuildContext& ctx) {
  HintText = "Plusgetriebe_1";
  TitleLines[0] = SelectLanguageText("Plusgetriebe", "Plus gear set");
  ExampleHelpContext = 250;

  constexpr double z1 = 26, z2 = 27, z3 = 19, z4 = 20;
  const double d2 = 0.5 * (z1 + z2);
  const std::array<GearRow, 3> members{{
      {.Name = "1", .ToothCount = z1, .Plane = -1, .BodyRadius = BodyBelowPitch(1, z1, 2.5),
       .SpinOffset = Pi, .Partner = 3, .Colours = kRingColours},
      {.Name = "2", .ToothCount = z2, .Distance = d2, .PositionAngle = Pi, .Plane = -1,
       .BodyRadius = BodyBelowPitch(1, z2, 6), .SpinOffset = Pi, .Colours = kDarkPlanetColours},
      {.Name = "3", .ToothCount = z3, .Plane = 1, .BodyRadius = 0.5, .SpinOffset = Pi,
       .TeethShown = false, .Colours = kSunColours},
  }};
  ctx.AddGears(members);
  // The planet pulleys "4" spread from the step planet "2".
  ctx.AddPlanets({.Name = "4", .ToothCount = z4, .Distance = d2, .PositionAngle = Pi, .Plane = 1,
                  .BodyRadius = 0.5, .SpinOffset = Pi, .TeethShown = false,
                  .Colours = kPlanetColours},
                 {.Count = 3});

  ctx.AddCarrierStar(3, 4, 6, kGreyArm);
  ctx.AddCarrierRing(4, 6, kGreyArm);
  ctx.AddJoints(3, 6);
  AddBeltRing(ctx, 3);

  // Gear 1 stands still; the planet pulleys share the step planet's speed.
  constexpr double w = 2;
  const double planet = (z1 / z2) * w;
  SetOrbitSpeedOfAll(w);
  SetSpeeds({{1, 1, -w}, {2, 2, planet}, {4, 6, planet}, {3, 3, -(z4 / z3) * planet}});
}

// [SECTION] Variant 8: three belt or chain stages, one of them held

// Stage j (1..3) is wheel "1L" at the centre and wheel "2L" on the carrier, in plane j − 4; the
// stage Held is coloured, the others are grey. Then pulley "4" and the ring pulleys "3L".
void AddBeltStageMembers(BuildContext& ctx, int Held) {
  const auto letter = [](int j) { return std::string(1, static_cast<char>('a' + j - 1)); };
  for (int j = 1; j <= 3; ++j) {
    const double z = 39 - 5 * j;
    const bool held = j == Held;
    const MemberColours grey{BlendColor(3 - j, 6, 0x808080, 0xFFFFFF),
                             BlendColor(j, 6, 0x808080, 0x000000)};
    ctx.AddGear({.Name = "1" + letter(j), .ToothCount = z, .Plane = j - 4.0,
                 .BodyRadius = BodyBelowPitch(1, z, 2.6), .SpinOffset = Pi, .TeethShown = false,
                 .Colours = held ? kRingColours : grey});
    ctx.AddGear({.Name = "2" + letter(j), .ToothCount = 24, .Distance = 32.5,
                 .PositionAngle = PlanetAngle(j, 3) + Pi, .Plane = j - 4.0,
                 .BodyRadius = BodyBelowPitch(1, 24, 2.6), .SpinOffset = Pi, .TeethShown = false,
                 .Colours = held ? kDarkPlanetColours : grey});
  }
  ctx.AddGear({.Name = "4", .ToothCount = 18, .Plane = 1, .BodyRadius = 0.5, .SpinOffset = Pi,
               .TeethShown = false, .Colours = kSunColours});
  for (int j = 1; j <= 3; ++j)
    ctx.AddGear({.Name = "3" + letter(j), .ToothCount = 19, .Distance = 32.5,
                 .PositionAngle = PlanetAngle(j, 3) + Pi, .Plane = 1, .BodyRadius = 0.5,
                 .SpinOffset = Pi, .TeethShown = false, .Colours = kPlanetColours});
}

void BeltStagePlusSet(BuildContext& ctx) {
  HintText = "Riemen_Ketten_Plusgetriebe";
  TitleLines[0] = SelectLanguageText("Plusgetriebe", "Plus gear set");
  ExampleHelpContext = 250;
  const int s = ctx.UseSliderWithin(2) + 1;  // the stage whose central wheel is held

  AddBeltStageMembers(ctx, s);
  // Each stage's arm, then a ring through the wheels "2L".
  constexpr std::array<std::pair<int, int>, 6> kArms{
      {{1, 2}, {3, 4}, {5, 6}, {2, 4}, {4, 6}, {6, 2}}};
  for (const auto& [a, b] : kArms) ctx.AddCarrier(Between(kGreyArm, a, b));
  ctx.AddJoints(7, 10);
  for (int j = 1; j <= 3; ++j)
    ctx.AddBelt({.GearA = 2 * j - 1, .GearB = 2 * j, .Color = Gears[2 * j - 1].FillColor});
  AddBeltRing(ctx, 7);

  // The held wheel's belt turns its wheel "2L"; the ring pulley on that axle drives pulley "4"
  // and through it the other ring pulleys, which turn their wheels "2L" and, by belt, "1L".
  constexpr double w = 4;
  const auto z = [](int k) { return Gears[k].ToothCount; };
  const double heldPlanet = -(z(2 * s - 1) / z(2 * s)) * w;
  const double central = -(z(7 + s) / z(7)) * heldPlanet;
  const double planet = -(z(7) / z(8)) * central;
  SetOrbitSpeedOfAll(w);
  SetSpeeds({{7, 7, central}, {8, 10, planet}});
  for (int j = 1; j <= 3; ++j)
    SetSpeeds({{2 * j, 2 * j, planet}, {2 * j - 1, 2 * j - 1, (z(2 * j) / z(2 * j - 1)) * planet}});
}

// [SECTION] Variant 9: a three-stage minus gear set with step planets

void MinusSetWithStepPlanets(BuildContext& ctx) {
  HintText = "Minusgetriebe";
  TitleLines[0] =
      SelectLanguageText("Minusgetriebe mit Stufenplaneten", "Minus gear set with step planets");
  ExampleHelpContext = 220;

  constexpr double d = 0.5 * (71 + 19);
  const std::array<GearRow, 8> members{{
      {.Name = "4", .ToothCount = 71, .Plane = -2, .BodyRadius = BodyBelowPitch(1, 71, 5),
       .SpinOffset = Pi, .RollerRing = 1, .Colours = kOliveColours},
      {.Name = "3", .ToothCount = 19, .Distance = d, .Plane = -2, .BodyRadius = 0.5,
       .LabelPosition = 6, .RollerRing = 1, .Colours = kDarkPlanetColours},
      {.Name = "7", .ToothCount = 33, .Distance = d, .Plane = -1,
       .BodyRadius = BodyBelowPitch(1, 33, 5), .RollerRing = 1, .Colours = kPlanetColours},
      {.Name = "8", .ToothCount = 123, .Plane = -1, .BodyRadius = 0.5 * 123 + 10,
       .SpinOffset = Pi, .Colours = kRingColours},
      {.Name = "5", .ToothCount = 31, .Plane = 0, .BodyRadius = BodyBelowPitch(1, 31, 5),
       .SpinOffset = Pi, .RollerRing = 1, .Colours = kOliveColours},
      {.Name = "6", .ToothCount = 59, .Distance = d, .Plane = 0,
       .BodyRadius = BodyBelowPitch(1, 59, 5), .RollerRing = 1, .Colours = kPlanetColours},
      {.Name = "1", .ToothCount = 17, .Plane = 1, .BodyRadius = 0.5, .Colours = kSunColours},
      {.Name = "2", .ToothCount = 73, .Distance = d, .Plane = 1,
       .BodyRadius = BodyBelowPitch(1, 73, 5), .RollerRing = 1, .Colours = kDarkPlanetColours},
  }};
  AddWithPlanets(ctx, members, 3);
  ctx.AddCarrierRing(2, 4);
  ctx.AddRollerRing({.SpokeCount = 6, .BoreRadius = 0.5, .HubRadius = 6,
                     .SpokeWidthHub = 11 * Pi / 60, .SpokeWidthRim = 0, .SpokeAngle = Pi / 6});

  // The ring stands still; the input gear 13 turns at exactly 1.
  const auto z = [](int k) { return Gears[k].ToothCount; };
  const double k = (z(10) / z(9)) * (z(8) / z(5)) * (z(1) / z(2)) * (z(14) / z(13));
  const double wc = 1 / (1 + k);
  const double w5 = -(z(8) / z(5)) * wc;     // planets "7" and "6"
  const double w9 = -(z(10) / z(9)) * w5;    // gears "5" and "4"
  const double w2 = -(z(1) / z(2)) * w9;     // planets "3" and "2"
  const double w13 = -(z(14) / z(13)) * w2;  // input gear "1"
  SetOrbitSpeedOfAll(wc);
  SetSpeeds({{8, 8, -wc},
             {5, 7, w5},
             {10, 12, w5},
             {9, 9, w9},
             {1, 1, w9},
             {2, 4, w2},
             {14, 16, w2},
             {13, 13, w13}});

  TitleLines[1] = "   i = " + Str(AbsoluteSpeed(13) / wc, 1, 1);
  SpeedScale = 15;
}

}  // namespace

void PlusGearSet(BuildContext& ctx) {
  switch (ctx.Variant) {
    case 1:
    case 2: PlusSetWithStepPlanets(ctx); break;
    case 3: ClockMotionTrain(ctx); break;
    case 4: ExchangedSunGears(ctx); break;
    case 5: BeltPlusSet(ctx); break;
    case 6: GearAndBeltPlusSet(ctx); break;
    case 7: StepPlanetBeltRing(ctx); break;
    case 8: BeltStagePlusSet(ctx); break;
    case 9: MinusSetWithStepPlanets(ctx); break;
    default: break;  // variant 0 and above 9 leave the reset model
  }
}

}  // namespace tavrix
