// Example 240: planetary gears in three-shaft operation. Two shafts are driven at speeds the
// slider chooses and the third follows by the stage's speed equation. One function per variant
// group: the simple stage (1, 2), two suns with stepped planets (3), the flyer drive (4) and the
// belt drives superimposed on a stage (5, 6).
#include "catalogue/ThreeShaftOperation.h"

#include <array>
#include <cmath>
#include <string>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"

namespace tavrix {

namespace {

// Rolling elements and the races' own shade.
constexpr MemberColours kRaceColours = kDarkPlanetColours;
constexpr MemberColours kElementColours{0xFFFF00, 0xFF0000};
constexpr TColor kRaceLine = 0x800000;

// A thin edge drawn over a race: the race's row without a name, MoreTeeth more teeth and its
// body at Body, in one colour, so it takes part in no mesh and shows no teeth.
GearRow EdgeOver(GearRow Race, double MoreTeeth, double Body) {
  Race.Name.clear();
  Race.ToothCount += MoreTeeth;
  Race.BodyRadius = Body;
  Race.Colours.Second = Race.Colours.Fill;
  Race.OutlineColor = 0;
  Race.BodyLineColor = Race.Colours.Fill;
  return Race;
}

// Row once on each of Count planets from FirstPlanet on, placed from the planet's centre in the
// planet's own direction; SpinAlong: its marks start along that direction too.
void AddOnEachPlanet(BuildContext& ctx, GearRow Row, int FirstPlanet, int Count,
                     bool SpinAlong = false) {
  for (int j = 0; j < Count; ++j) {
    Row.Parent = FirstPlanet + j;
    Row.PositionAngle = Gears[Row.Parent].PositionAngle;
    if (SpinAlong) Row.SpinOffset = Row.PositionAngle;
    ctx.AddGear(Row);
  }
}

// [SECTION] Variants 1 and 2: a simple stage with driven sun and ring

constexpr int kSimpleStageMax = 24;
constexpr double kStageModule = 1.0;  // sun, planets, ring, pins and bearings

// Gear numbers after the carrier disc (gear 1); the bearing of planet 1 (variant 2) is copied
// onto the two other pins.
constexpr int kSun = 2, kFirstPlanet = 3, kRing = 6, kFirstPin = 7;
constexpr int kInnerRace = 10, kFirstElement = 11, kLastElement = 21, kOuterRace = 22;
constexpr int kInnerEdge = 23, kOuterEdge = 24;
constexpr int kElementCount = kLastElement - kFirstElement + 1;

struct SimpleStageColumn {
  double CarrierTeeth;      // the disc has this + 2·z_sun teeth
  double CarrierBodyDepth;  // its body lies this many of its modules inside the ring's pitch
  double SunTeeth;          // z2
  double PlanetTeeth;       // z3
  double PlanetBodyDepth;   // planet body below its pitch circle; 0 = none
  double PinTeeth;          // z7
  bool Bearings;            // a rolling bearing in every planet
};

constexpr std::array<SimpleStageColumn, 2> kSimpleStageColumns{{
    // disc depth z2  z3  body pin  bearings
    {16,   10,   30, 30, 0,   20,  false},
    {42,   22,   15, 45, 5,   15,  true},
}};

constexpr double RingTeeth(const SimpleStageColumn& col) {
  return 2 * col.PlanetTeeth + col.SunTeeth;
}

// Gears 1..9: the carrier disc under the stage, sun, planets, ring and the planets' pins.
void AddSimpleStage(BuildContext& ctx, const SimpleStageColumn& col) {
  constexpr double m = kStageModule;
  constexpr double discModule = 0.5 * m;
  const double zSun = col.SunTeeth, zPlanet = col.PlanetTeeth, zRing = RingTeeth(col);
  const double distance = m * (zSun + zPlanet) / 2;
  const double width = 10 * m;  // the sun's, shared by planets, ring and pins
  const double planetBody =
      col.PlanetBodyDepth > 0 ? BodyBelowPitch(m, zPlanet, col.PlanetBodyDepth) : 0.0;
  ctx.AddGear({.ToothCount = col.CarrierTeeth + 2 * zSun, .Module = discModule, .Plane = -1,
               .BodyRadius = m * zRing / 2 - col.CarrierBodyDepth * discModule,
               .SpinOffset = Pi, .Width = 8 * discModule, .TeethShown = false,
               .IsCarrierGear = true, .Colours = kGreyColours});
  ctx.AddGear({.Name = "1", .ToothCount = zSun, .Module = m, .Colours = kSunColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = zPlanet, .Module = m, .Distance = distance,
                  .BodyRadius = planetBody, .Width = width, .Colours = kPlanetColours},
                 {.Count = 3});
  ctx.AddGear({.Name = "3", .ToothCount = zRing, .Module = m,
               .BodyRadius = BodyAbovePitch(m, zRing, 6), .Width = width,
               .Colours = kRingColours});
  ctx.AddPlanets({.ToothCount = col.PinTeeth, .Module = m, .Distance = distance,
                  .SpinOffset = Pi, .Width = width, .TeethShown = false, .IsCarrierGear = true,
                  .Colours = kGreyColours},
                 {.Count = 3});
}

// Gears 10..24 on the first pin: inner race, eleven rolling elements, outer race (with the
// planet's body) and an edge over each race.
void AddPlanetBearing(BuildContext& ctx, const SimpleStageColumn& col) {
  constexpr double m = kStageModule;
  const double zInner = col.PinTeeth + 3, zOuter = col.PinTeeth + 16;
  const GearRow inner{.Name = "IR", .ToothCount = zInner, .Module = m, .Parent = kFirstPin,
                      .BodyRadius = m * (col.PinTeeth - 1) / 2, .SpinOffset = Pi,
                      .TeethShown = false, .Colours = kRaceColours,
                      .BodyLineColor = kRaceColours.Fill};
  const GearRow outer{.Name = "AR", .ToothCount = zOuter, .Module = m, .Parent = kFirstPin,
                      .BodyRadius = Gears[kFirstPlanet].BodyRadius, .TeethShown = false,
                      .Colours = kRaceColours, .BodyLineColor = kRaceColours.Fill};
  ctx.AddGear(inner);
  ctx.AddPlanets({.Name = "WK", .ToothCount = (zOuter - zInner) / 2, .Module = m,
                  .Parent = kFirstPin, .Distance = m * (zInner + zOuter) / 4,
                  .TeethShown = false, .Colours = kElementColours},
                 {.Count = kElementCount});
  ctx.AddGear(outer);
  ctx.AddGear(EdgeOver(inner, 2, m * zInner / 2));
  ctx.AddGear(EdgeOver(outer, -2, m * zOuter / 2));
}

// The sun turns at cos φ·(z_ring/z_sun), the ring at sin φ, φ = 2π·P/Max; the carrier follows.
void SetSimpleStageSpeeds(BuildContext& ctx, const SimpleStageColumn& col, int P) {
  const double zSun = col.SunTeeth, zPlanet = col.PlanetTeeth;
  const double ratio = RingTeeth(col) / zSun;
  const double phi = 2 * Pi * P / kSimpleStageMax;
  const double sun = std::cos(phi) * ratio, ring = std::sin(phi);
  const double carrier = (ratio * ring + sun) / (ratio + 1);
  SetOrbitSpeedOfAll(carrier);
  SetSpeeds({{kSun, kSun, sun - carrier},
             {kFirstPlanet, kFirstPlanet + 2, zSun / zPlanet * (carrier - sun)},
             {kRing, kRing, ring - carrier}});
  if (!col.Bearings) return;
  // The inner race sits on the pin, the outer race in the planet.
  ctx.CopySpeeds(kInnerRace, kFirstPin);
  ctx.CopySpeeds(kInnerEdge, kInnerRace);
  ctx.CopySpeeds(kOuterRace, kFirstPlanet);
  ctx.CopySpeeds(kOuterEdge, kOuterRace);
  RollingElementSpeeds(kInnerRace, kOuterRace, kFirstElement, kLastElement);
}

void SimpleStageWithDrivenSunAndRing(BuildContext& ctx) {
  const int P = ctx.UseSliderWithin(kSimpleStageMax);
  const SimpleStageColumn& col = ctx.PickRow(kSimpleStageColumns);
  AddSimpleStage(ctx, col);
  if (col.Bearings) AddPlanetBearing(ctx, col);
  SetSimpleStageSpeeds(ctx, col, P);
  // The copies come after the speeds, so every planet's bearing runs like the first.
  if (col.Bearings)
    for (const int pin : {kFirstPin + 1, kFirstPin + 2})
      for (int k = kInnerRace; k <= kOuterEdge; ++k) Gears[ctx.AddGearCopy(k)].Parent = pin;
}

// [SECTION] Variant 3: two suns with stepped planets and planet bearings

constexpr int kTwoSunMax = 8;
constexpr int kStepPlanets = 3;
constexpr int kTwoSunElements = 10;  // per bearing
constexpr double kFirstSunTeeth = 43;   // z1, "4"
constexpr double kFirstStepTeeth = 27;  // z2, "3"
constexpr double kSecondSunTeeth = 37;  // z5, "1"
constexpr double kSecondStepTeeth = 33; // z6..z8, "2"
constexpr double kBearingModule = 0.5;  // half the first sun's module
constexpr double kOuterRaceTeeth = 36, kInnerRaceTeeth = 20, kElementTeeth = 8;

// Gears 1..12: the first sun and steps in plane −1, the second sun and steps, the carrier's hub
// and its pins in plane 1.
void AddTwoSunStage(BuildContext& ctx) {
  constexpr double m = 1.0;
  constexpr double distance = m * (kFirstSunTeeth + kFirstStepTeeth) / 2;
  ctx.AddGear({.Name = "4", .ToothCount = kFirstSunTeeth, .Module = m, .Plane = -1,
               .BodyRadius = BodyBelowPitch(m, kFirstSunTeeth, 11.5), .Colours = kRingColours});
  ctx.AddPlanets({.Name = "3", .ToothCount = kFirstStepTeeth, .Module = m, .Distance = distance,
                  .Plane = -1, .BodyRadius = BodyBelowPitch(m, kFirstStepTeeth, 3),
                  .Colours = kPlanetColours},
                 {.Count = kStepPlanets});
  ctx.AddGear({.Name = "1", .ToothCount = kSecondSunTeeth, .Module = m, .Plane = 1,
               .BodyRadius = BodyBelowPitch(m, kSecondSunTeeth, 6.5), .Colours = kSunColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = kSecondStepTeeth, .Module = m,
                  .Distance = m * (kSecondSunTeeth + kSecondStepTeeth) / 2, .Plane = 1,
                  .BodyRadius = BodyBelowPitch(m, kSecondStepTeeth, 3),
                  .Colours = kDarkPlanetColours},
                 {.Count = kStepPlanets});
  ctx.AddGear({.ToothCount = 18, .Module = m, .Plane = 1, .BodyRadius = 1 * m, .SpinOffset = Pi,
               .TeethShown = false, .IsCarrierGear = true, .Colours = kGreyColours});
  const int pins = ctx.AddPlanets({.ToothCount = 15, .Module = kBearingModule,
                                   .Distance = distance, .Plane = 1, .TeethShown = false,
                                   .IsCarrierGear = true, .Colours = kGreyColours},
                                  {.Count = kStepPlanets});
  SpinOffsetsAlongPositions(pins, pins + kStepPlanets - 1);
}

// Gears 13..54: a bearing in each planet: outer races, inner races, ten elements per bearing and
// an edge over each race.
void AddStepPlanetBearings(BuildContext& ctx) {
  constexpr double m = kBearingModule;
  constexpr int planet = 2;  // the first step of planet 1
  constexpr int n = kStepPlanets;
  AddOnEachPlanet(ctx,
                  {.ToothCount = kOuterRaceTeeth, .Module = m, .Plane = 1,
                   .BodyRadius = BodyAbovePitch(m, kOuterRaceTeeth, 3), .SpinOffset = Pi,
                   .TeethShown = false, .Colours = kRaceColours,
                   .BodyLineColor = kRaceColours.Fill, .NumberColor = kRaceColours.Second},
                  planet, n);
  AddOnEachPlanet(ctx,
                  {.ToothCount = kInnerRaceTeeth, .Module = m, .Plane = 1,
                   .BodyRadius = BodyBelowPitch(m, kInnerRaceTeeth, 3), .TeethShown = false,
                   .Colours = kRaceColours, .BodyLineColor = kRaceLine,
                   .NumberColor = 0x808000},
                  planet, n, true);
  for (int j = 0; j < n; ++j)
    ctx.AddPlanets({.ToothCount = kElementTeeth, .Module = m, .Parent = planet + j,
                    .Distance = 14 * m, .Plane = 1, .TeethShown = false,
                    .Colours = kElementColours, .NumberColor = 0xFF0000},
                   {.Count = kTwoSunElements});
  const GearRow edge{.Module = m, .Plane = 1, .TeethShown = false,
                     .Colours = {kRaceLine, kRaceLine}, .BodyLineColor = kRaceLine,
                     .NumberColor = kRaceLine};
  GearRow outerEdge = edge, innerEdge = edge;
  outerEdge.ToothCount = kOuterRaceTeeth;
  outerEdge.BodyRadius = BodyBelowPitch(m, kOuterRaceTeeth, 1);
  innerEdge.ToothCount = kInnerRaceTeeth;
  innerEdge.BodyRadius = BodyAbovePitch(m, kInnerRaceTeeth, 1);
  AddOnEachPlanet(ctx, outerEdge, planet, n);
  AddOnEachPlanet(ctx, innerEdge, planet, n);
}

// The first sun turns at sin φ (φ = 2π·P/Max), the second at 1; the carrier follows.
void SetTwoSunSpeeds(BuildContext& ctx, int P) {
  const double a = std::sin(2 * Pi * P / kTwoSunMax);
  constexpr double b = 1;
  constexpr double steps = kFirstSunTeeth / kFirstStepTeeth;
  constexpr double k = steps * (kSecondStepTeeth / kSecondSunTeeth);
  const double carrier = (b - k * a) / (1 - k);
  SetOrbitSpeedOfAll(carrier);
  const double planet = steps * (carrier - a);
  SetSpeeds({{1, 1, a - carrier},
             {2, 4, planet},
             {5, 5, -k * (carrier - a)},
             {6, 8, planet}});
  // The outer races and their edges sit in the planets; the inner races on the pins.
  for (int j = 0; j < kStepPlanets; ++j) {
    ctx.CopySpeeds(13 + j, 2);
    ctx.CopySpeeds(49 + j, 2);
  }
  RollingElementSpeeds(16, 13, 19, 48);
}

void TwoSunsWithStepPlanets(BuildContext& ctx) {
  const int P = ctx.UseSliderWithin(kTwoSunMax);
  AddTwoSunStage(ctx);
  AddStepPlanetBearings(ctx);
  ctx.AddCarrierRing(6, 8);
  for (int b = 6; b <= 8; ++b) ctx.AddCarrier({.GearA = b, .GearB = 9});
  SetTwoSunSpeeds(ctx, P);
  SpeedScale = 0.5;
}

// [SECTION] Variant 4: the flyer drive of textile machines

constexpr int kFlyerMax = 24;
constexpr int kFlyerPlanets = 4;
constexpr double kFlyerSunTeeth = 22;     // z1, "6", the output
constexpr double kFlyerFirstTeeth = 18;   // z2..z5, "5"
constexpr double kFlyerSecondTeeth = 14;  // z6..z9, "4"
constexpr double kFlyerThirdTeeth = 20;   // z10..z13, "3"
constexpr double kFlyerFourthTeeth = 16;  // z14..z17, "2"
constexpr double kFlyerRingTeeth = 90;    // z18, "1"

// Two rows of four planets: the inner row meshes with the output sun, the outer with the ring.
void AddFlyerMembers(BuildContext& ctx) {
  const double inner = (kFlyerSunTeeth + kFlyerFirstTeeth) / 2;
  const double outer = (kFlyerSecondTeeth + kFlyerThirdTeeth) / 2 + inner;
  const PlanetSpread spread{.Count = kFlyerPlanets};
  ctx.AddGear({.Name = "6  (" + SelectLanguageText("ab", "out") + ")",
               .ToothCount = kFlyerSunTeeth, .Plane = -1,
               .BodyRadius = BodyBelowPitch(1, kFlyerSunTeeth, 4), .Colours = kSunColours});
  ctx.AddPlanets({.Name = "5", .ToothCount = kFlyerFirstTeeth, .Distance = inner, .Plane = -1,
                  .BodyRadius = 0.5, .LabelPosition = 4, .Colours = kOliveColours},
                 spread);
  ctx.AddPlanets({.Name = "4", .ToothCount = kFlyerSecondTeeth, .Distance = inner, .Plane = 0,
                  .BodyRadius = 0.5, .Colours = kOliveColours},
                 spread);
  ctx.AddPlanets({.Name = "3", .ToothCount = kFlyerThirdTeeth, .Distance = outer, .Plane = 0,
                  .BodyRadius = 0.5, .LabelPosition = 4, .Colours = kPlanetColours},
                 spread);
  ctx.AddPlanets({.Name = "2", .ToothCount = kFlyerFourthTeeth, .Distance = outer, .Plane = 1,
                  .BodyRadius = 0.5, .Colours = kPlanetColours},
                 spread);
  ctx.AddGear({.Name = "1  (" + SelectLanguageText("an var.", "in var.") + ")",
               .ToothCount = kFlyerRingTeeth, .Plane = 1,
               .BodyRadius = BodyAbovePitch(1, kFlyerRingTeeth, 4), .Colours = kRingColours});
  ctx.AddGear({.Name = SelectLanguageText("an konst.", "in const."),
               .ToothCount = kFlyerSunTeeth - 10, .Plane = 1, .BodyRadius = 0.5,
               .SpinOffset = Pi, .TeethShown = false, .IsCarrierGear = true,
               .Colours = kGreyColours});
  LinkPartners(2, 5, 4);  // the inner row's two gears share a shaft
}

// The carrier turns at 1 and the ring at q, from 0.85 to 1.45 along the slider.
void SetFlyerSpeeds(int P) {
  const double q = 0.6 * P / kFlyerMax + 0.85;
  const double outer = kFlyerRingTeeth / kFlyerFourthTeeth * (1 - q);
  const double inner = kFlyerThirdTeeth / kFlyerSecondTeeth * outer;
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{18, 18, q - 1},
             {10, 17, -outer},
             {2, 9, inner},
             {1, 1, -kFlyerFirstTeeth / kFlyerSunTeeth * inner}});
}

void FlyerDrive(BuildContext& ctx) {
  TitleLines[1] = SelectLanguageText("Anwendung in Textilmaschinen (Flyergetriebe)",
                                     "Application in textile machines");
  const int P = ctx.UseSliderWithin(kFlyerMax);
  AddFlyerMembers(ctx);
  const CarrierRow style{.Layer = 18};  // drawn just before the ring
  ctx.AddCarrierStar(1, 10, 13, style);
  ctx.AddCarrierRing(2, 5, style);
  ctx.AddCarrierRing(10, 13, style);
  SetFlyerSpeeds(P);
  SpeedScale = 1.25;
}

// [SECTION] Variants 5 and 6: a belt drive superimposed on a planetary stage

// Gears 1..4 are two belt drives: 1 → 2 onto the sun's shaft, 3 → 4 onto the ring's. Gear 5 is
// the sun, 6.. the planets, then the ring and an undrawn frame at gear 1's place.
constexpr int kBeltSun = 5, kBeltFirstPlanet = 6;

struct BeltStage {
  int Planets;         // n
  double SunTeeth;     // "2b"
  double PlanetTeeth;  // "4"
  bool Crossed;        // the belt onto the sun's shaft
  int Ring() const { return kBeltFirstPlanet + Planets; }
  double RingTeeth() const { return 2 * PlanetTeeth + SunTeeth; }
};

constexpr BeltStage kCrossedBeltStage{3, 19, 26, true};
constexpr BeltStage kBicycleStage{4, 23, 23, false};

void AddStageMembers(BuildContext& ctx, const BeltStage& s) {
  const double zRing = s.RingTeeth();
  ctx.AddGear({.Name = "2b", .ToothCount = s.SunTeeth, .BodyRadius = 0.5,
               .Colours = kPlanetColours});
  ctx.AddPlanets({.Name = "4", .ToothCount = s.PlanetTeeth,
                  .Distance = (s.SunTeeth + s.PlanetTeeth) / 2, .BodyRadius = 0.5,
                  .Colours = kOliveColours},
                 {.Count = s.Planets});
  ctx.AddGear({.Name = "3b", .ToothCount = zRing, .BodyRadius = BodyAbovePitch(1, zRing, 3),
               .Colours = kRingColours, .BodyLineColor = kRingColours.Fill});
}

// The undrawn frame at gear 1's place, in plane 1.
void AddFrame(BuildContext& ctx, double Teeth) {
  ctx.AddGear({.ToothCount = Teeth, .Distance = Gears[1].Distance,
               .PositionAngle = Gears[1].PositionAngle, .Plane = 1,
               .BodyRadius = BodyBelowPitch(1, Teeth, 0.5), .Colours = kHidden});
}

// Belts, carriers and the stage's speeds once the four pulleys turn: the sun runs with gear 2,
// the ring with gear 4, and the carrier follows.
void FinishBeltStage(BuildContext& ctx, const BeltStage& s, const std::string& CarrierLabel) {
  const int n = s.Planets, ring = s.Ring();
  ctx.AddBelt({.GearA = 1, .GearB = 2, .Layer = 2, .Crossed = s.Crossed, .Color = 0xFF0000});
  ctx.AddBelt({.GearA = 3, .GearB = 4, .Layer = 4, .Color = 0x0000FF});
  for (int b = 0; b < n; ++b) {
    const int planet = kBeltFirstPlanet + b;
    ctx.AddCarrier({.GearA = planet, .GearB = b == 0 ? kBeltSun + n : planet - 1,
                    .Label = b == 0 ? CarrierLabel : ""});
    ctx.AddCarrier({.GearA = planet, .GearB = kBeltSun});
  }

  ctx.CopySpeeds(kBeltSun, 2);
  const double ratio = s.RingTeeth() / s.SunTeeth;
  const double sun = Gears[2].RelativeSpeed, ringSpeed = Gears[4].RelativeSpeed;
  const double carrier = (ratio * ringSpeed + sun) / (ratio + 1);
  SetSpeeds({{kBeltFirstPlanet, kBeltFirstPlanet + n - 1,
              s.RingTeeth() / s.PlanetTeeth * (ringSpeed - carrier), carrier}});
  ctx.CopySpeeds(ring, 4);
  Gears[2].Partner = kBeltSun;  // pulley and sun share a shaft
  SpeedScale = 3.0;
}

constexpr int kCrossedBeltMax = 6;

// Variant 5: the slider trades teeth between the pulleys of the crossed belt.
void CrossedBeltOnStage(BuildContext& ctx) {
  const int P = ctx.UseSliderRangeAlways(0, kCrossedBeltMax);
  TitleLines[1].clear();
  const double z1 = P + 21, z2 = 30 - P, z3 = 18, z4 = 80;
  constexpr double distance = 56, angle = -Pi / 4;
  const std::array<GearRow, 4> pulleys{{
      {.Name = "1a", .ToothCount = z1, .Distance = distance, .PositionAngle = angle,
       .Plane = -2, .BodyRadius = 0.5, .LabelPosition = 4, .TeethShown = false,
       .Colours = kSunColours},
      {.Name = "2a", .ToothCount = z2, .Plane = -2, .BodyRadius = 1.5, .LabelPosition = 4,
       .TeethShown = false, .Colours = kPlanetColours},
      {.Name = "1b  (" + SelectLanguageText("an", "in") + ")", .ToothCount = z3,
       .Distance = distance, .PositionAngle = angle, .Plane = -1, .BodyRadius = 0.5,
       .TeethShown = false, .Colours = kSunColours},
      {.Name = "3a", .ToothCount = z4, .Plane = -1, .BodyRadius = BodyBelowPitch(1, z4, 2),
       .LabelPosition = 4, .TeethShown = false, .Colours = kRingColours},
  }};
  ctx.AddGears(pulleys);
  AddStageMembers(ctx, kCrossedBeltStage);
  AddFrame(ctx, z1 - P + kCrossedBeltMax);  // always 27 teeth: the view keeps its size

  // One input drives both belts; the crossed one turns the sun backwards.
  SetSpeeds({{1, 1, 1}, {2, 2, -z1 / z2}});
  ctx.CopySpeeds(3, 1);
  SetSpeeds({{4, 4, z3 / z4 * Gears[3].RelativeSpeed}});
  FinishBeltStage(ctx, kCrossedBeltStage, "");
}

constexpr int kBicycleMax = 5;

// Variant 6: the motor drives the sun through belt 1 at a constant speed, the pedals the ring
// through belt 2 at a speed the slider sets.
void ElectricBicycleDrive(BuildContext& ctx) {
  const int P = ctx.UseSliderRangeAlways(0, kBicycleMax);
  TitleLines[1] = SelectLanguageText("Anwendung im Elektrofahrrad",
                                     "Application at the electric bicycle") +
                  " \"swizzbee\"";
  const int k = P + 1;
  constexpr double m1 = 1, m2 = 1, m3 = 1;
  constexpr double z1 = 15, z2 = 120, z3 = 98, z4 = 78;
  constexpr double d1 = 120 * m1;
  const MemberColours motor{MemberPalette[3], MemberPalette[4]};
  const std::string in = "  (" + SelectLanguageText("an", "in") + ")";
  const std::array<GearRow, 4> pulleys{{
      {.Name = "1a" + in, .ToothCount = z1, .Module = m1, .Distance = d1,
       .PositionAngle = 3 * Pi / 4, .Plane = -2, .BodyRadius = 0.5 * m1, .LabelPosition = 4,
       .TeethShown = false, .Colours = motor},
      {.Name = "2a", .ToothCount = z2, .Module = m2, .Plane = -2,
       .BodyRadius = BodyBelowPitch(m2, z2, 4), .LabelPosition = 4, .RollerRing = 1,
       .TeethShown = false, .Colours = motor},
      {.Name = "1b" + in, .ToothCount = z3, .Module = m3, .Distance = 1.1 * d1,
       .PositionAngle = Pi / 2, .Plane = -1, .BodyRadius = BodyBelowPitch(m3, z3, 6),
       .RollerRing = 2, .TeethShown = false, .Colours = kSunColours},
      {.Name = "3a", .ToothCount = z4, .Plane = -1, .BodyRadius = BodyBelowPitch(1, z4, 2),
       .LabelPosition = 4, .TeethShown = false, .Colours = kRingColours},
  }};
  ctx.AddGears(pulleys);
  AddStageMembers(ctx, kBicycleStage);
  AddFrame(ctx, z1);
  ctx.AddRollerRing({.SpokeCount = 20, .BoreRadius = 1.0 * m2, .HubRadius = 0.35 * m2 * z2,
                     .SpokeWidthHub = Pi / 20, .SpokeWidthRim = 0, .SpokeAngle = Pi / 20,
                     .SpokesBehind = true});
  ctx.AddRollerRing({.SpokeCount = 4, .BoreRadius = 1.0 * m3, .HubRadius = 15 * m1,
                     .SpokeWidthHub = Pi / 6, .SpokeWidthRim = 0, .SpokeAngle = Pi / 4,
                     .SpokesBehind = true});

  const double pedals = 0.25 * k;
  SetSpeeds({{1, 1, 5}, {2, 2, z1 / z2 * 5}, {3, 3, pedals}, {4, 4, z3 / z4 * pedals}});
  FinishBeltStage(ctx, kBicycleStage, SelectLanguageText("ab", "out"));
  TitleLines[2] = "n1b / n1a  =  " + Str(AbsoluteSpeed(3) / AbsoluteSpeed(1), 3, 3) +
                  "   ( n1a = " + SelectLanguageText("konst.", "const.") + " )";
}

}  // namespace

void ThreeShaftOperation(BuildContext& ctx) {
  HintText = "Dreiwellenbetrieb";
  TitleLines[0] = SelectLanguageText("Überlagerungsplanetengetriebe",
                                     "Planetary gear with three rotating shafts");
  TitleLines[1] = SelectLanguageText("(Dreiwellenbetrieb)", "");
  ExampleHelpContext = 900;
  TrackBarUsed = true;
  if (ctx.Variant == 1) {
    ModelId[SlotA] = 61;
    ModelStartMode[SlotA] = 3;
    ModelHelpContext = 6100;
  }
  if (ctx.Variant == 5 || ctx.Variant == 6) {
    ExampleHelpContext = 915;
    CentreOnOrigin = false;
  }
  switch (ctx.Variant) {
    case 1:
    case 2:
      SimpleStageWithDrivenSunAndRing(ctx);
      break;
    case 3:
      TwoSunsWithStepPlanets(ctx);
      break;
    case 4:
      FlyerDrive(ctx);
      break;
    case 5:
      CrossedBeltOnStage(ctx);
      break;
    case 6:
      ElectricBicycleDrive(ctx);
      break;
    default:  // only the texts
      break;
  }
}

}  // namespace tavrix
