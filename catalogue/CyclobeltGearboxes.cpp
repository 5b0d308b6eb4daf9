// Example 85: Cyclobelt gearboxes. An input disc carries planet pulleys round an eccentric
// circle; in the lower plane their belts run round a fixed central pulley (type A) or inside a
// fixed ring gear (types B and C), in the upper plane the belts of the second pulleys on the
// same shafts drive the output. One function per variant; members and belts are tables in index
// order.
#include "catalogue/CyclobeltGearboxes.h"

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"

namespace tavrix {

namespace {

// [SECTION] Members, records and texts every variant shares

constexpr TColor kLowerBelt = 0x0000FF;  // belts of the fixed stage
constexpr TColor kUpperBelt = 0x00FFFF;  // belts of the output stage

constexpr double kDiscTeeth = 40;        // input disc
constexpr double kPlanetSpacing = Pi / 2;   // between the planet pulleys of types B and C
constexpr double kFirstPlanet = Pi / 4;     // angle of the first of them

// A pulley's small bore.
constexpr double PulleyBore(double Module) { return 0.5 * Module; }
// Angle of planet pulley i (1..3) of types B and C.
constexpr double PlanetPulleyAngle(int i) { return (i - 1) * kPlanetSpacing + kFirstPlanet; }

// The input disc: a carrier disc whose pitch radius (1.05·e) reaches just beyond the eccentric
// circle of radius e on which the planet pulleys run. It keeps no speed of its own, so it turns
// with the common orbit speed.
GearRow InputDisc(double e, double SpinOffset = Pi / 2) {
  const double m = 2.1 * e / kDiscTeeth;
  return {.Name = SelectLanguageText("an", "in"), .ToothCount = kDiscTeeth, .Module = m, .Plane = 0,
          .BodyRadius = 0.5 * m * kDiscTeeth - 0.1 * e, .SpinOffset = SpinOffset, .RollerRing = 1,
          .TeethShown = false, .IsCarrierGear = true, .Colours = kDarkPlanetColours,
          .NumberColor = kDarkPlanetColours.Second};
}

std::string OutputName() { return "3  (" + SelectLanguageText("ab", "out") + ")"; }

// "SR" / "BP": the idler pulleys of type A.
std::string IdlerName() { return SelectLanguageText("SR", "BP"); }

// An undrawn member round the origin whose pitch and body radii hold the idlers in the view.
GearRow ViewFrame(double Reach, double IdlerRadius) {
  constexpr double z = 50;
  const double m = 2 * Reach / z;
  return {.ToothCount = z, .Module = m, .Plane = 0, .BodyRadius = 0.5 * m * z + IdlerRadius,
          .Colours = kHidden};
}

// Row of a member on the opposite side of the eccentric circle: a whole copy turned by π.
GearRow Opposite(GearRow Row) {
  Row.PositionAngle += Pi;
  return Row;
}

// Count spokes of no width at the rim, the first half a spoke pitch on.
RollerRingRow Spokes(int Count, double Bore, double Hub, double WidthAtHub) {
  return {.SpokeCount = Count, .BoreRadius = Bore, .HubRadius = Hub, .SpokeWidthHub = WidthAtHub,
          .SpokeWidthRim = 0, .SpokeAngle = Pi / Count};
}
// Spokes as wide at the hub, in radians, as the hub ring is deep relative to its radius.
constexpr double SolidSpokes(double Bore, double Hub) { return (Hub - Bore) / Hub; }

// A carrier joint on each of the members, in the order given.
void AddJointsOn(BuildContext& ctx, std::initializer_list<int> Members,
                 const CarrierRow& Style = {}) {
  for (const int n : Members) ctx.AddCarrier(Between(Style, n, n));
}

// TitleLines[2]: the ratio input / output from the speeds as built.
void WriteRatioLine(int Input, int Output) {
  TitleLines[2] = "i = n_" + SelectLanguageText("an", "in") + "/n_" +
                  SelectLanguageText("ab", "out") + " = " +
                  Str(AbsoluteSpeed(Input) / AbsoluteSpeed(Output), 1, 1);
}

// TitleLines[1] of variants 1..6 (German, English).
constexpr std::array<std::pair<const char*, const char*>, 6> kTypeTitles{{
    {"Typ A mit einseitig verzahnten Riemen", "Type AII"},
    {"Typ A mit zweiseitig verzahnten Riemen", "Type AXX"},
    {"Typ A mit zweiseitig verzahnten Riemen", "Type AXX"},
    {"Typ B mit ein- und zweiseitig verzahnten Riemen", "Type BIX"},
    {"Typ B` mit ein- und zweiseitig verzahnten Riemen", "Type BIX"},
    {"Typ C mit zweiseitig verzahnten Riemen (Acbar-Getriebe)", "Type CXX (Acbar gearbox)"},
}};

// [SECTION] Variant 1: type A, belts toothed on one side

// Each loop is drawn in two halves, on the planets' plane.
constexpr std::array<BeltRow, 6> kTypeAIIBelts{{
    {.GearA = 1, .GearB = 2, .Layer = 3, .Part = 1, .Crossed = false, .Color = kLowerBelt},
    {.GearA = 2, .GearB = 3, .Layer = 3, .Part = 1, .Crossed = false, .Color = kLowerBelt},
    {.GearA = 3, .GearB = 1, .Layer = 3, .Part = 1, .Crossed = false, .Color = kLowerBelt},
    {.GearA = 6, .GearB = 7, .Layer = 8, .Part = 2, .Crossed = false, .Color = kUpperBelt},
    {.GearA = 7, .GearB = 8, .Layer = 8, .Part = 2, .Crossed = false, .Color = kUpperBelt},
    {.GearA = 8, .GearB = 6, .Layer = 8, .Part = 2, .Crossed = false, .Color = kUpperBelt},
}};

// The central pulley 1 stands still; one belt loop runs round it, planet pulley 2 and idler 3;
// the second loop runs from pulley 2' on the planet's shaft round the output pulley and idler 8.
// Gear 5 balances the eccentric.
void TypeAII(BuildContext& ctx) {
  constexpr double z1 = 24, z2 = 23, z3 = 20, z6 = 26, z7 = 25, z8 = 20;
  constexpr double m1 = 1.0, m6 = 0.75;
  constexpr double d2 = 0.6 * m1 * (z1 + z2), a2 = 0;
  constexpr double d3 = d2, a3 = Pi / 2 + a2;
  const double m4 = 2.1 * d2 / kDiscTeeth;
  const std::array<GearRow, 8> members{{
      {.Name = "1", .ToothCount = z1, .Module = m1, .Plane = -1, .BodyRadius = PulleyBore(m1),
       .LabelPosition = 2, .TeethShown = false, .Colours = kRingColours},
      {.Name = "2", .ToothCount = z2, .Module = m1, .Distance = d2, .PositionAngle = a2,
       .Plane = -1, .BodyRadius = PulleyBore(m1), .TeethShown = false, .Colours = kPlanetColours},
      {.Name = IdlerName(), .ToothCount = z3, .Module = m1, .Distance = d3, .PositionAngle = a3,
       .Plane = -1, .BodyRadius = PulleyBore(m1), .TeethShown = false, .Colours = kOliveColours},
      InputDisc(d2, Pi / 4),
      {.Name = SelectLanguageText("AM", "CB"), .ToothCount = 22, .Module = m1, .Distance = d2,
       .PositionAngle = Pi + a2, .Plane = 0, .BodyRadius = 0, .TeethShown = false,
       .IsCarrierGear = true, .Colours = kDarkPlanetColours,
       .NumberColor = kDarkPlanetColours.Second},
      {.Name = OutputName(), .ToothCount = z6, .Module = m6, .Plane = 1,
       .BodyRadius = PulleyBore(m6), .TeethShown = false, .Colours = kSunColours},
      {.Name = "2´", .ToothCount = z7, .Module = m6, .Distance = d2, .PositionAngle = a2,
       .Plane = 1, .BodyRadius = PulleyBore(m6), .TeethShown = false, .Colours = kPlanetColours},
      {.Name = IdlerName(), .ToothCount = z8, .Module = m6, .Distance = d3,
       .PositionAngle = Pi + a3, .Plane = 1, .BodyRadius = PulleyBore(m6), .TeethShown = false,
       .Colours = kOliveColours},
  }};
  ctx.AddGears(members);
  ctx.AddBelts(kTypeAIIBelts);
  AddJointsOn(ctx, {6, 7, 8, 3});
  ctx.AddRollerRing(Spokes(4, 0.5 * m4, (m1 * z1 + m6 * z6) / 4, Pi / 12));

  // Open belts turn the pulleys they join the same way against the carrier.
  constexpr double planet = -z1 / z2;
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, 1, -1}, {2, 2, planet}, {3, 3, -z1 / z3}, {7, 7, planet}, {6, 6, planet * z7 / z6},
             {8, 8, planet * z7 / z8}});
  WriteRatioLine(4, 6);
}

// [SECTION] Variant 2: type A, crossed belts toothed on both sides

// Each loop: crossed from the central pulley onto the planet pulleys, open between them.
constexpr std::array<BeltRow, 6> kTypeAXXBelts{{
    {.GearA = 1, .GearB = 2, .Layer = 3, .Part = 2, .ExtraStepsA = -12, .Crossed = true,
     .Color = kLowerBelt},
    {.GearA = 2, .GearB = 3, .Layer = 3, .Part = 2, .Crossed = false, .Color = kLowerBelt},
    {.GearA = 1, .GearB = 3, .Layer = 3, .Part = 1, .ExtraStepsA = -12, .Crossed = true,
     .Color = kLowerBelt},
    {.GearA = 5, .GearB = 6, .Layer = 7, .Part = 2, .ExtraStepsA = -12, .Crossed = true,
     .Color = kUpperBelt},
    {.GearA = 6, .GearB = 7, .Layer = 7, .Part = 2, .Crossed = false, .Color = kUpperBelt},
    {.GearA = 5, .GearB = 7, .Layer = 7, .Part = 1, .ExtraStepsA = -12, .Crossed = true,
     .Color = kUpperBelt},
}};

void TypeAXX(BuildContext& ctx) {
  ctx.ReadSlider();  // shown, but it changes nothing

  constexpr double z1 = 19, z2 = 28, z3 = z2, z5 = 14, z6 = 21;  // gear 3 is a copy of gear 2
  constexpr double m1 = 1.0, m5 = 1.0;
  constexpr double d2 = 0.52 * m1 * (z1 + z2), a2 = Pi / 4;
  const double m4 = 2.1 * d2 / kDiscTeeth;
  const GearRow planet{.Name = "2", .ToothCount = z2, .Module = m1, .Distance = d2,
                       .PositionAngle = a2, .Plane = -1, .BodyRadius = PulleyBore(m1),
                       .TeethShown = false, .Colours = kPlanetColours};
  const GearRow upperPlanet{.Name = "2´", .ToothCount = z6, .Module = m5, .Distance = d2,
                            .PositionAngle = a2, .Plane = 1, .BodyRadius = PulleyBore(m5),
                            .TeethShown = false, .Colours = kPlanetColours};
  const std::array<GearRow, 8> members{{
      {.Name = "1", .ToothCount = z1, .Module = m1, .Plane = -1, .BodyRadius = PulleyBore(m1),
       .LabelPosition = 2, .TeethShown = false, .Colours = kRingColours},
      planet,
      Opposite(planet),
      InputDisc(d2),
      {.Name = OutputName(), .ToothCount = z5, .Module = m5, .Plane = 1,
       .BodyRadius = PulleyBore(m5), .TeethShown = false, .Colours = kSunColours},
      upperPlanet,
      Opposite(upperPlanet),
      ViewFrame(d2, 0.5 * m1 * z2),
  }};
  ctx.AddGears(members);
  ctx.AddBelts(kTypeAXXBelts);
  AddJointsOn(ctx, {5, 6, 7});
  ctx.AddRollerRing(Spokes(4, 0.5 * m4, (m1 * z1 + m5 * z5) / 4, Pi / 12));

  // Crossed belts turn the planet pulleys forwards against the carrier.
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, 1, -1}, {2, 2, z1 / z2}, {3, 3, z1 / z3}, {6, 6, z1 / z2}, {7, 7, z1 / z3},
             {5, 5, (-z1 / z2) * z6 / z5}});
  WriteRatioLine(4, 5);
}

// [SECTION] Variant 3: type A with idler pulleys and a slider

constexpr int kIdlerSliderMax = 5;
constexpr double kOutputModuleGrowth = 0.1951219512195122;  // 8/41

constexpr std::array<BeltRow, 12> kIdlerBelts{{
    {.GearA = 1, .GearB = 2, .Layer = 5, .Part = 2, .ExtraStepsA = -26, .ExtraStepsB = -28,
     .Crossed = true, .Color = kLowerBelt},
    {.GearA = 2, .GearB = 4, .Layer = 5, .Part = 1, .ExtraStepsA = -24, .Crossed = true,
     .Color = kLowerBelt},
    {.GearA = 4, .GearB = 1, .Layer = 5, .Part = 1, .ExtraStepsB = -36, .Crossed = false,
     .Color = kLowerBelt},
    {.GearA = 5, .GearB = 1, .Layer = 5, .Part = 1, .ExtraStepsB = -22, .Crossed = false,
     .Color = kLowerBelt},
    {.GearA = 3, .GearB = 5, .Layer = 5, .Part = 1, .ExtraStepsA = -24, .Crossed = true,
     .Color = kLowerBelt},
    {.GearA = 1, .GearB = 3, .Layer = 5, .Part = 2, .ExtraStepsA = -26, .ExtraStepsB = -28,
     .Crossed = true, .Color = kLowerBelt},
    {.GearA = 7, .GearB = 8, .Layer = 11, .Part = 1, .ExtraStepsA = -26, .ExtraStepsB = -28,
     .Crossed = true, .Color = kUpperBelt},
    {.GearA = 8, .GearB = 10, .Layer = 11, .Part = 2, .ExtraStepsA = -26, .Crossed = true,
     .Color = kUpperBelt},
    {.GearA = 10, .GearB = 7, .Layer = 11, .Part = 2, .ExtraStepsB = -18, .Crossed = false,
     .Color = kUpperBelt},
    {.GearA = 11, .GearB = 7, .Layer = 11, .Part = 2, .ExtraStepsB = -18, .Crossed = false,
     .Color = kUpperBelt},
    {.GearA = 9, .GearB = 11, .Layer = 11, .Part = 2, .ExtraStepsA = -26, .Crossed = true,
     .Color = kUpperBelt},
    {.GearA = 7, .GearB = 9, .Layer = 11, .Part = 1, .ExtraStepsA = -26, .ExtraStepsB = -28,
     .Crossed = true, .Color = kUpperBelt},
}};

// The slider moves the planet pulleys out from touching the central pulley (right end) and
// shrinks the output stage's module with them; the ratio stays.
void TypeAXXWithIdlers(BuildContext& ctx) {
  const int P = ctx.UseSliderWithin(kIdlerSliderMax);
  // 1 at the left end, 0 at the right.
  const double f = static_cast<double>(kIdlerSliderMax - P) / kIdlerSliderMax;

  constexpr double z1 = 25, z2 = 24, z3 = z2, z4 = 16, z5 = z4;
  constexpr double z7 = 21, z8 = 20, z10 = 16, z11 = z10;
  constexpr double m1 = 1.0;
  const double d2 = (0.5 + 0.02 * f) * m1 * (z1 + z2);
  constexpr double a2 = Pi / 8;
  const double d4 = 1.3 * d2;
  constexpr double a4 = Pi / 4 + a2;
  const double m6 = 2.1 * d4 / kDiscTeeth;
  const double m7 = 1 + kOutputModuleGrowth * (1 - f);
  constexpr double a8 = a2, a10 = a8 - Pi / 4;
  const GearRow planet{.Name = "2", .ToothCount = z2, .Module = m1, .Distance = d2,
                       .PositionAngle = a2, .Plane = -1, .BodyRadius = PulleyBore(m1),
                       .LabelPosition = 2, .TeethShown = false, .Colours = kPlanetColours};
  const GearRow idler{.Name = IdlerName(), .ToothCount = z4, .Module = m1, .Distance = d4,
                      .PositionAngle = a4, .Plane = -1, .BodyRadius = PulleyBore(m1),
                      .TeethShown = false, .Colours = kOliveColours};
  const GearRow upperPlanet{.Name = "2´", .ToothCount = z8, .Module = m7, .Distance = d2,
                            .PositionAngle = a8, .Plane = 1, .BodyRadius = PulleyBore(m7),
                            .TeethShown = false, .Colours = kPlanetColours};
  const GearRow upperIdler{.Name = IdlerName(), .ToothCount = z10, .Module = m7, .Distance = d4,
                           .PositionAngle = a10, .Plane = 1, .BodyRadius = PulleyBore(m7),
                           .TeethShown = false, .Colours = kOliveColours};
  const std::array<GearRow, 12> members{{
      {.Name = "1", .ToothCount = z1, .Module = m1, .Plane = -1, .BodyRadius = PulleyBore(m1),
       .LabelPosition = 4, .TeethShown = false, .Colours = kRingColours},
      planet,
      Opposite(planet),
      idler,
      Opposite(idler),
      InputDisc(d4),
      {.Name = OutputName(), .ToothCount = z7, .Module = m7, .Plane = 1,
       .BodyRadius = PulleyBore(m7), .TeethShown = false, .Colours = kSunColours},
      upperPlanet,
      Opposite(upperPlanet),
      upperIdler,
      Opposite(upperIdler),
      ViewFrame(d4, 0.5 * m7 * z10),
  }};
  ctx.AddGears(members);
  ctx.AddBelts(kIdlerBelts);
  AddJointsOn(ctx, {7, 8, 9, 10, 5, 4, 11});
  ctx.AddRollerRing(Spokes(8, 0.5 * m6, (m1 * z1 + m7 * z7) / 4, Pi / 12));

  // Crossed onto a pulley turns it forwards against the carrier, open backwards.
  constexpr double output = -z1 / z2;  // per tooth of the upper planet pulleys
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, 1, -1}, {2, 2, z1 / z2}, {3, 3, z1 / z3}, {4, 4, -z1 / z4}, {5, 5, -z1 / z5},
             {8, 8, z1 / z2}, {9, 9, z1 / z3},
             {7, 7, output * z8 / z7}, {10, 10, output * z8 / z10}, {11, 11, output * z8 / z11}});
  WriteRatioLine(6, 7);
}

// [SECTION] Variants 4 and 5: type B, a belt inside a ring gear

constexpr int kTypeBSliderMax = 4;

// The pulley's teeth from the slider: two either side of 44.
double TypeBPulleyTeeth(int P) { return P - Round(kTypeBSliderMax / 2.0) + 44.0; }

// The belt toothed on both sides runs round three planet pulleys and an idler, inside the ring
// gear; the belt toothed on one side round the pulleys on their shafts and the central pulley.
constexpr std::array<BeltRow, 8> kTypeBIXBelts{{
    {.GearA = 2, .GearB = 3, .Layer = 1, .Part = 1, .Crossed = false, .Color = kLowerBelt},
    {.GearA = 3, .GearB = 4, .Layer = 1, .Part = 1, .Crossed = false, .Color = kLowerBelt},
    {.GearA = 1, .GearB = 2, .Layer = 1, .Part = 1, .ExtraStepsA = -8, .Crossed = false,
     .Color = kLowerBelt},
    {.GearA = 4, .GearB = 1, .Layer = 1, .Part = 1, .ExtraStepsB = -8, .Crossed = false,
     .Color = kLowerBelt},
    {.GearA = 8, .GearB = 9, .Part = 1, .Crossed = false, .Color = kUpperBelt},
    {.GearA = 9, .GearB = 10, .Part = 1, .Crossed = false, .Color = kUpperBelt},
    {.GearA = 7, .GearB = 8, .Part = 1, .ExtraStepsA = -15, .Crossed = false, .Color = kUpperBelt},
    {.GearA = 10, .GearB = 7, .Part = 1, .ExtraStepsB = -15, .Crossed = false, .Color = kUpperBelt},
}};

// Variant 4: the ring gear stands still, the external pulley is the output.
void TypeBIX(BuildContext& ctx) {
  const int P = ctx.UseSliderWithin(kTypeBSliderMax);

  constexpr double z1 = 19, z2 = 23, z5 = 78, z8 = 13;
  constexpr double m5 = 1.0, m7 = 0.9;
  const double z7 = TypeBPulleyTeeth(P);
  constexpr double d2 = m5 * (z5 - z2) / 2;  // the planet pulleys roll inside the ring gear
  const auto planet = [&](int i) -> GearRow {
    return {.Name = "2", .ToothCount = z2, .Module = m5, .Distance = d2,
            .PositionAngle = PlanetPulleyAngle(i), .Plane = -1, .BodyRadius = PulleyBore(m5),
            .TeethShown = false, .Colours = kPlanetColours};
  };
  const auto upperPlanet = [&](int i) -> GearRow {
    return {.Name = "2´", .ToothCount = z8, .Module = m7, .Distance = d2,
            .PositionAngle = PlanetPulleyAngle(i), .Plane = 1, .BodyRadius = PulleyBore(m7),
            .Partner = i + 1, .TeethShown = false, .Colours = kPlanetColours};
  };
  const std::array<GearRow, 10> members{{
      {.Name = "SR", .ToothCount = z1, .Module = m5, .Distance = d2, .PositionAngle = -Pi / 4,
       .Plane = -1, .BodyRadius = PulleyBore(m5), .TeethShown = false, .Colours = kOliveColours},
      planet(1),
      planet(2),
      planet(3),
      {.Name = "1", .ToothCount = z5, .Module = m5, .Plane = -1,
       .BodyRadius = BodyAbovePitch(m5, z5, 3), .AddendumFactor = 0.15, .TeethShown = true,
       .Colours = kRingColours},
      InputDisc(d2),
      {.Name = OutputName(), .ToothCount = z7, .Module = m7, .Plane = 1,
       .BodyRadius = BodyBelowPitch(m7, z7, 3), .RollerRing = 2, .TeethShown = false,
       .Colours = kSunColours},
      upperPlanet(1),
      upperPlanet(2),
      upperPlanet(3),
  }};
  ctx.AddGears(members);
  ctx.AddBelts(kTypeBIXBelts);
  AddJointsOn(ctx, {7, 1, 8, 9, 10});
  ctx.AddRollerRing(Spokes(4, 0.5 * m7, 5 * m7, Pi / 6));
  ctx.AddRollerRing(Spokes(4, 5.5 * m7, 8 * m7, SolidSpokes(5.5 * m7, 8 * m7)));

  SetOrbitSpeedOfAll(1);
  SetSpeeds({{5, 5, -1}, {2, 4, -z5 / z2}, {1, 1, -z5 / z1}});
  SetSpeeds({{8, 10, Gears[2].RelativeSpeed}, {7, 7, (-z5 / z2) * z8 / z7}});
  WriteRatioLine(6, 7);
}

// Variant 5: the belts as in variant 4, all in the upper plane, the stages exchanged.
constexpr std::array<BeltRow, 8> kTurnedTypeBIXBelts{{
    {.GearA = 7, .GearB = 8, .Layer = 6, .Part = 1, .Crossed = false, .Color = kUpperBelt},
    {.GearA = 8, .GearB = 9, .Layer = 6, .Part = 1, .Crossed = false, .Color = kUpperBelt},
    {.GearA = 6, .GearB = 7, .Layer = 6, .Part = 1, .ExtraStepsA = -8, .Crossed = false,
     .Color = kUpperBelt},
    {.GearA = 9, .GearB = 6, .Layer = 6, .Part = 1, .ExtraStepsB = -8, .Crossed = false,
     .Color = kUpperBelt},
    {.GearA = 2, .GearB = 3, .Layer = 4, .Part = 1, .Crossed = false, .Color = kLowerBelt},
    {.GearA = 3, .GearB = 4, .Layer = 4, .Part = 1, .Crossed = false, .Color = kLowerBelt},
    {.GearA = 1, .GearB = 2, .Layer = 4, .Part = 1, .ExtraStepsA = -15, .Crossed = false,
     .Color = kLowerBelt},
    {.GearA = 4, .GearB = 1, .Layer = 4, .Part = 1, .ExtraStepsB = -15, .Crossed = false,
     .Color = kLowerBelt},
}};

// Variant 5: the external pulley 1 stands still and the ring gear is the output.
void TurnedTypeBIX(BuildContext& ctx) {
  const int P = ctx.UseSliderWithin(kTypeBSliderMax);

  constexpr double z2 = 13, z6 = 15, z7 = 23, z10 = 78;
  constexpr double m1 = 0.9, m10 = 1.0;
  const double z1 = TypeBPulleyTeeth(P);
  constexpr double d7 = m10 * (z10 - z7) / 2;  // the planet pulleys roll inside the ring gear
  const auto planet = [&](int i) -> GearRow {
    return {.Name = "2", .ToothCount = z2, .Module = m1, .Distance = d7,
            .PositionAngle = PlanetPulleyAngle(i), .Plane = 1, .BodyRadius = PulleyBore(m1),
            .Partner = i + 6, .TeethShown = false, .Colours = kPlanetColours};
  };
  // "2`" with a grave accent, unlike the "2´" of the other variants.
  const auto ringPlanet = [&](int i) -> GearRow {
    return {.Name = "2`", .ToothCount = z7, .Module = m10, .Distance = d7,
            .PositionAngle = PlanetPulleyAngle(i), .Plane = 1,
            .BodyRadius = BodyBelowPitch(m10, z7, 3), .RollerRing = 3, .TeethShown = false,
            .Colours = kPlanetColours};
  };
  const std::array<GearRow, 10> members{{
      {.Name = "1", .ToothCount = z1, .Module = m1, .Plane = 1,
       .BodyRadius = BodyBelowPitch(m1, z1, 3), .TeethShown = false, .Colours = kRingColours},
      planet(1),
      planet(2),
      planet(3),
      InputDisc(d7),
      {.Name = "SR", .ToothCount = z6, .Module = m10, .Distance = d7, .PositionAngle = -Pi / 4,
       .Plane = 1, .BodyRadius = PulleyBore(m10), .TeethShown = false, .Colours = kOliveColours},
      ringPlanet(1),
      ringPlanet(2),
      ringPlanet(3),
      {.Name = OutputName(), .ToothCount = z10, .Module = m10, .Plane = 1,
       .BodyRadius = BodyAbovePitch(m10, z10, 3), .AddendumFactor = 0.15, .RollerRing = 2,
       .TeethShown = true, .Colours = kSunColours},
  }};
  ctx.AddGears(members);
  ctx.AddBelts(kTurnedTypeBIXBelts);
  AddJointsOn(ctx, {1, 6, 2, 3, 4}, {.Layer = 10});
  ctx.AddRollerRing(Spokes(4, 0.5 * m1, 5 * m1, Pi / 6));
  ctx.AddRollerRing(Spokes(4, 5.5 * m1, 8 * m1, SolidSpokes(5.5 * m1, 8 * m1)));
  ctx.AddRollerRing(Spokes(4, 0.5 * m10, 3 * m10, SolidSpokes(0.5 * m10, 3 * m10)));

  // First as in variant 4 with the ring gear held, then seen from the external pulley.
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{10, 10, -1}, {7, 9, -z10 / z7}, {6, 6, -z10 / z6}});
  SetSpeeds({{2, 4, Gears[7].RelativeSpeed}, {1, 1, (-z10 / z7) * z2 / z1}});
  ReduceOrbitSpeedOfAll(AbsoluteSpeed(1));
  WriteRatioLine(5, 10);
}

// [SECTION] Variant 6: type C, two belt stages inside two ring gears

constexpr int kTypeCSliderMax = 6;

constexpr std::array<BeltRow, 8> kTypeCXXBelts{{
    {.GearA = 2, .GearB = 3, .Layer = 5, .Part = 1, .Crossed = false, .Color = kLowerBelt},
    {.GearA = 3, .GearB = 4, .Layer = 5, .Part = 1, .Crossed = false, .Color = kLowerBelt},
    {.GearA = 1, .GearB = 2, .Layer = 5, .Part = 1, .ExtraStepsA = -10, .Crossed = false,
     .Color = kLowerBelt},
    {.GearA = 4, .GearB = 1, .Layer = 5, .Part = 1, .ExtraStepsB = -10, .Crossed = false,
     .Color = kLowerBelt},
    {.GearA = 8, .GearB = 9, .Layer = 11, .Part = 1, .Crossed = false, .Color = kUpperBelt},
    {.GearA = 9, .GearB = 10, .Layer = 11, .Part = 1, .Crossed = false, .Color = kUpperBelt},
    {.GearA = 7, .GearB = 8, .Layer = 11, .Part = 1, .ExtraStepsA = -10, .Crossed = false,
     .Color = kUpperBelt},
    {.GearA = 10, .GearB = 7, .Layer = 11, .Part = 1, .ExtraStepsB = -10, .Crossed = false,
     .Color = kUpperBelt},
}};

// The lower ring gear (78 teeth) stands still, the upper one (86) is the output. The slider sets
// the upper planet pulleys' teeth; the output module follows so that they stay on the eccentric
// circle of the lower ones.
void TypeCXX(BuildContext& ctx) {
  const int P = ctx.UseSliderWithin(kTypeCSliderMax);
  const int r = P - kTypeCSliderMax;

  constexpr double z1 = 21, z2 = 29, z5 = 78, z7 = 15, z11 = 86;
  constexpr double m5 = 1.0;
  const double z8 = r + 32.0;
  const double m11 = (z5 - z2) * m5 / (z11 - z8);
  constexpr double d1 = 0.35 * m5 * (z5 - z1), a1 = -Pi / 4;
  constexpr double d2 = m5 * (z5 - z2) / 2;
  const auto planet = [&](int i) -> GearRow {
    return {.Name = "2", .ToothCount = z2, .Module = m5, .Distance = d2,
            .PositionAngle = PlanetPulleyAngle(i), .Plane = -1, .BodyRadius = PulleyBore(m5),
            .TeethShown = false, .Colours = kPlanetColours};
  };
  const auto upperPlanet = [&](int i) -> GearRow {
    return {.Name = "2´", .ToothCount = z8, .Module = m11, .Distance = d2,
            .PositionAngle = PlanetPulleyAngle(i), .Plane = 1, .BodyRadius = PulleyBore(m11),
            .TeethShown = false, .Colours = kPlanetColours};
  };
  const std::array<GearRow, 11> members{{
      {.Name = "SR", .ToothCount = z1, .Module = m5, .Distance = d1, .PositionAngle = a1,
       .Plane = -1, .BodyRadius = PulleyBore(m5), .TeethShown = false, .Colours = kOliveColours},
      planet(1),
      planet(2),
      planet(3),
      {.Name = "1", .ToothCount = z5, .Module = m5, .Plane = -1,
       .BodyRadius = BodyAbovePitch(m5, z5, 3), .AddendumFactor = 0.15, .TeethShown = true,
       .Colours = kRingColours},
      InputDisc(d2),
      {.Name = "SR", .ToothCount = z7, .Module = m11, .Distance = d1, .PositionAngle = a1,
       .Plane = 1, .BodyRadius = PulleyBore(m11), .TeethShown = false, .Colours = kOliveColours},
      upperPlanet(1),
      upperPlanet(2),
      upperPlanet(3),
      {.Name = OutputName(), .ToothCount = z11, .Module = m11, .Plane = 1,
       .BodyRadius = BodyAbovePitch(m11, z11, 3), .AddendumFactor = 0.15, .RollerRing = 2,
       .TeethShown = true, .Colours = kSunColours},
  }};
  ctx.AddGears(members);
  ctx.AddBelts(kTypeCXXBelts);
  AddJointsOn(ctx, {11});
  AddJointsOn(ctx, {8, 9, 10, 7}, {.Layer = 11});
  ctx.AddRollerRing(Spokes(4, 0.5 * m11, 5 * m11, Pi / 6));
  ctx.AddRollerRing(Spokes(4, 5.5 * m11, 8 * m11, SolidSpokes(5.5 * m11, 8 * m11)));

  SetOrbitSpeedOfAll(1);
  SetSpeeds({{5, 5, -1}, {2, 4, -z5 / z2}, {1, 1, -z5 / z1}});
  SetSpeeds({{8, 10, Gears[2].RelativeSpeed}, {11, 11, (-z5 / z2) * z8 / z11},
             {7, 7, (-z5 / z2) * z8 / z7}});
  WriteRatioLine(6, 11);
}

}  // namespace

void Cyclobelt(BuildContext& ctx) {
  HintText = "Cyclobelt";
  TitleLines[0] = SelectLanguageText("Cyclobelt - Hochübersetzende Miniatur-Zahnriemengetriebe",
                                     "Cyclobelt - Miniature timing belt gearbox with high ratio");
  const int v = ctx.Variant;
  if (v >= 1 && v <= static_cast<int>(kTypeTitles.size()))
    TitleLines[1] = SelectLanguageText(kTypeTitles[v - 1].first, kTypeTitles[v - 1].second);
  ExampleHelpContext = 255;
  ToothedPulleys = true;  // the tail gives every belt wheel teeth with addendum 0.15

  switch (v) {
    case 1: TypeAII(ctx); break;
    case 2: TypeAXX(ctx); break;
    case 3: TypeAXXWithIdlers(ctx); break;
    case 4: TypeBIX(ctx); break;
    case 5: TurnedTypeBIX(ctx); break;
    case 6: TypeCXX(ctx); break;
    default: break;  // the texts alone, an empty model
  }
}

}  // namespace tavrix
