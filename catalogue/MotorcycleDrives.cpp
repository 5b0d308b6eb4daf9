// Motorcycle drives: the Megola front wheel with its five-cylinder rotary engine, built and
// planned, and a motor bicycle whose flywheel holds a plus gear set. Pistons are arms on a
// guide; the rod angles come from the sine coupling the animation applies.
#include "catalogue/MotorcycleDrives.h"

#include <array>
#include <cmath>

#include "catalogue/BuilderRoutines.h"
#include "foundation/jvMath.h"

namespace tavrix {

namespace {

// [SECTION] The Megola's rotary engine

constexpr int kCrankDisc = 1;      // the crank pin, turning with the crankshaft
constexpr int kMasterRod = 2;      // "4", the master rod's big end
constexpr int kFirstCylinder = 3;  // cylinders 3..7
constexpr int kLastCylinder = 7;
constexpr int kPlanet9 = 9;        // its distance d9 sizes the crank in both gearboxes

// What the two Megola gearboxes give the engine.
struct MegolaLayout {
  int Wheel;                // the ring inside the front wheel
  int Crankshaft;           // the gear on the crankshaft
  int Frame;                // undrawn gear whose angle drives the rod coupling
  double GuideInnerFactor;  // r1 of the cylinder guides, × m·z of the wheel
  double PistonRod;         // rod length drawn on the cylinder-3 arm
};

// Gears 1..7: the crank pin at 0.8·d9, the master rod on it, the five cylinders round the rod.
void AddRotaryEngine(BuildContext& ctx, double D9) {
  ctx.AddGear({.ToothCount = 15, .Distance = 0.8 * D9, .PositionAngle = Pi, .Plane = -2,
               .BodyRadius = 0.5, .Colours = kSunColours});
  ctx.AddGear({.Name = "4", .ToothCount = 32, .Parent = kCrankDisc, .Plane = -3,
               .BodyRadius = 7.5, .SpinOffset = 0, .TeethShown = false,
               .Colours = kDarkPlanetColours, .NumberColor = 0x808000});
  ctx.AddPlanets({.ToothCount = 30, .Module = 0.1, .Parent = kMasterRod, .Distance = 13,
                  .PositionAngle = Pi, .Plane = -4, .Colours = {0x808000, 0x808000}},
                 {.Count = kLastCylinder - kFirstCylinder + 1});
}

// The undrawn frame gear, as large as the wheel's guides.
void AddWheelFrame(BuildContext& ctx, const MegolaLayout& L) {
  const GearDat& wheel = Gears[L.Wheel];
  ctx.AddGear(
      {.ToothCount = 10, .Plane = -5, .BodyRadius = 0.95 * wheel.Module * wheel.ToothCount});
}

// One piston per cylinder along its guide, then the crank on the crankshaft.
void AddEngineArms(BuildContext& ctx, const MegolaLayout& L) {
  const GearDat& wheel = Gears[L.Wheel];
  const double wheelSize = wheel.Module * wheel.ToothCount;
  const double d9 = Gears[kPlanet9].Distance;
  const double stroke = 0.9 * wheelSize - d9;
  for (int j = kFirstCylinder; j <= kLastCylinder; ++j) {
    const double a = Gears[j].PositionAngle;
    // The first cylinder carries the master rod, the others link rods of full length.
    const bool master = j == kFirstCylinder;
    ctx.AddArm({.Gear = j, .Layer = 7, .GuideGear = L.Wheel, .CrankRadius = master ? stroke : 0,
                .CrankAngle = a, .RodLength = master ? L.PistonRod : stroke, .HubEndRadius = 5,
                .GuidePoints = GuideAlong(L.GuideInnerFactor * wheelSize, 0.95 * wheelSize, a)});
  }
  const double crankRadius = 0.8 * d9;
  ctx.AddArm({.Gear = L.Crankshaft, .Layer = 7, .CrankRadius = crankRadius, .CrankAngle = Pi,
              .RodLength = 0, .HubEndRadius = 0.6 * crankRadius});
}

// The crank pin turns with the crankshaft, master rod and cylinders with the wheel; the rods
// swing with the frame gear's angle, crankshaft minus wheel.
void SetEngineSpeeds(BuildContext& ctx, const MegolaLayout& L) {
  const double c = -SafeArcSin(Gears[kCrankDisc].Distance /
                               (Gears[kFirstCylinder].Distance + Arms[1].CrankRadius));
  const double crankshaft = AbsoluteSpeed(L.Crankshaft);
  const double wheel = AbsoluteSpeed(L.Wheel);
  SetSpeeds({{L.Frame, L.Frame, 0, crankshaft - wheel},
             {kCrankDisc, kCrankDisc, 0, crankshaft},
             {kFirstCylinder, kLastCylinder, 0, wheel}});
  ctx.CopySpeeds(kMasterRod, L.Wheel);
  SetSineCoupling(kMasterRod, kMasterRod, L.Frame, 0, c);
  SetSineCoupling(kFirstCylinder, kLastCylinder, L.Frame, c, c);
}

// [SECTION] Example 11, variant 1: the built gearbox

constexpr MegolaLayout kBuiltMegola{.Wheel = 8, .Crankshaft = 12, .Frame = 13,
                                    .GuideInnerFactor = 0.45, .PistonRod = 0.3};

void BuiltMegola(BuildContext& ctx) {
  HintText = "Megola";
  TitleLines[0] = SelectLanguageText("Standgetriebe", "Gear set with fixed axles");
  TitleLines[1] = "Megola";
  ExampleHelpContext = 20;

  const MegolaLayout& L = kBuiltMegola;
  constexpr double m = 1, z12 = 21, x12 = 0.5, z9 = 52;
  const double d9 = 0.5 * m * (z12 + z9 + 2 * x12);
  constexpr double z8 = 2 * z9 + z12 + 1;
  AddRotaryEngine(ctx, d9);
  ctx.AddGear({.Name = "3", .ToothCount = z8, .BodyRadius = 0.5 * z8 + 8, .Colours = kRingColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = z9, .Module = m, .Distance = d9, .BodyRadius = 0.5,
                  .Colours = kPlanetColours},
                 {.Count = 3});
  ctx.AddGear({.Name = "1", .ToothCount = z12, .ProfileShift = x12, .BodyRadius = 0.5,
               .Colours = kSunColours});
  AddWheelFrame(ctx, L);
  ctx.AddJoints(12, 12);
  ctx.AddJoints(9, 11);
  AddEngineArms(ctx, L);

  // The sun is the crankshaft; the planets turn on fixed axles and drive the wheel at w.
  constexpr double w = 1;
  SetSpeeds({{12, 12, 0, -(z8 / z12) * w}, {9, 11, (z8 / z9) * w}, {8, 8, w}});
  SetEngineSpeeds(ctx, L);
}

// [SECTION] Example 11, other variants: the planned four-speed gearbox

constexpr MegolaLayout kPlannedMegola{.Wheel = 17, .Crankshaft = 8, .Frame = 18,
                                      .GuideInnerFactor = 0.4, .PistonRod = 0.5};

// The step-planet pairs: the gear meshing the crankshaft's gear (plane 0) and the gear on the
// same axle meshing the wheel (plane 1). The reverse pair's first gear meshes gear 13 instead.
struct PlannedPair {
  int First;   // plane 0
  int Second;  // plane 1
};

constexpr std::array<PlannedPair, 4> kPlannedPairs{{{9, 10}, {11, 12}, {13, 14}, {15, 16}}};

GearRow PlannedPlanet(const char* Name, double Teeth, double Distance, double Angle,
                      double Plane, int Label = 0) {
  return {.Name = Name, .ToothCount = Teeth, .Distance = Distance, .PositionAngle = Angle,
          .Plane = Plane, .BodyRadius = 0.5, .LabelPosition = Label, .Colours = kPlanetColours};
}

// Gears 8..17: the crankshaft's gear, the four step-planet pairs on fixed axles, the wheel.
std::array<GearRow, 10> PlannedGearbox() {
  constexpr double z8 = 29;
  const double d9 = 0.5 * (z8 + 53), d11 = 0.5 * (z8 + 61), d13 = 0.5 * (z8 + 69);
  const double a11 = 0.51 * Pi, a13 = 1.04 * Pi;
  constexpr double z17 = z8 + 53 + 47;
  // The reverse pair: gear 16 meshes the wheel in plane 1, gear 15 meshes gear 13 in plane 0.
  const double d16 = 0.5 * (z17 - 25);
  const double a16 = a13 + CosineRuleAngle(0.5 * (69 + 67), d16, d13);
  return {{
      {.Name = "1", .ToothCount = z8, .BodyRadius = 0.5, .Colours = kSunColours},
      //            Name  z   Distance Angle Plane Label
      PlannedPlanet("2",  53, d9,      0,    0,    8),
      PlannedPlanet("2a", 47, d9,      0,    1),
      PlannedPlanet("3",  61, d11,     a11,  0),
      PlannedPlanet("3a", 39, d11,     a11,  1),
      PlannedPlanet("3",  69, d13,     a13,  0),
      PlannedPlanet("3a", 31, d13,     a13,  1),
      PlannedPlanet("3",  67, d16,     a16,  0),
      PlannedPlanet("3a", 25, d16,     a16,  1),
      {.Name = "4", .ToothCount = z17, .Plane = 1, .BodyRadius = 0.5 * z17 + 8,
       .Colours = kRingColours},
  }};
}

// Crankshaft speed over wheel speed for the engaged pair.
double PlannedRatio(int P) {
  const auto z = [](int k) { return Gears[k].ToothCount; };
  switch (P) {
    case 1: return -(z(17) / z(12)) * (z(11) / z(8));
    case 2: return -(z(17) / z(14)) * (z(13) / z(8));
    case 3: return (z(17) / z(16)) * (z(15) / z(8));  // reverse through the idler 15
    default: return -(z(17) / z(10)) * (z(9) / z(8));
  }
}

// The crankshaft always turns at −6, the wheel at −6 / ratio; every planet has a fixed axle.
void SetPlannedSpeeds(int P) {
  constexpr double w = 1;
  SetSpeeds({{17, 17, -6 * w / PlannedRatio(P)}, {8, 8, 0, -6}});
  for (const int k : {9, 11, 13})
    Gears[k].RelativeSpeed = AbsoluteSpeed(8) * (-Gears[8].ToothCount / Gears[k].ToothCount);
  for (const int k : {10, 12, 14, 16})
    Gears[k].RelativeSpeed = AbsoluteSpeed(17) * (Gears[17].ToothCount / Gears[k].ToothCount);
  Gears[15].RelativeSpeed = AbsoluteSpeed(13) * (-Gears[13].ToothCount / Gears[15].ToothCount);
}

// A pair whose two gears turn apart runs idle on its axle and is drawn grey.
void GreyIdlePairs() {
  for (const PlannedPair& pair : kPlannedPairs) {
    if (std::fabs(Gears[pair.First].RelativeSpeed - Gears[pair.Second].RelativeSpeed) <= 0.001)
      continue;
    SetColours(Gears[pair.First], kGreyColours);
    SetColours(Gears[pair.Second], kGreyColours);
  }
  // In reverse gear 13 drives the idler 15 although its own pair runs idle.
  if (Gears[15].FillColor == kPlanetColours.Fill) SetColours(Gears[13], kPlanetColours);
}

void PlannedMegola(BuildContext& ctx) {
  HintText = "Megola_Plan";
  TitleLines[0] =
      SelectLanguageText("Megola - Geplante Getriebelösung", "Megola - Projected gearbox");
  TitleLines[1] =
      SelectLanguageText("Standgetriebe mit Stufenplaneten", "Step gear set with fixed axles");
  ExampleHelpContext = 105;
  const int P = ctx.UseSlider(3);

  const MegolaLayout& L = kPlannedMegola;
  const std::array<GearRow, 10> gearbox = PlannedGearbox();
  AddRotaryEngine(ctx, gearbox[1].Distance);  // d9: the gearbox starts at gear 8
  ctx.AddGears(gearbox);
  AddWheelFrame(ctx, L);
  ctx.AddGear({});  // gear 19 is counted but never written: a reset record
  for (const int k : {8, 9, 11, 13, 15}) ctx.AddJoints(k, k);
  AddEngineArms(ctx, L);

  SetPlannedSpeeds(P);
  SetEngineSpeeds(ctx, L);
  GreyIdlePairs();
}

}  // namespace

void Megola(BuildContext& ctx) {
  if (ctx.Variant == 1)
    BuiltMegola(ctx);
  else
    PlannedMegola(ctx);
}

// [SECTION] Example 81: motor bicycle

void MotorBicycle(BuildContext& ctx) {
  HintText = "Motorfahrrad";
  TitleLines[0] = SelectLanguageText("Fahrradantrieb", "Motor cycle");
  TitleLines[1] = SelectLanguageText("Plusgetriebe im Schwungrad der Kurbelwelle",
                                     "Plus gear set in the flywheel of the crank shaft");
  ExampleHelpContext = 230;

  constexpr double m = 1;
  constexpr double z9 = 31, z6 = 17, z2 = 29, z3 = z9 + z6 - z2;
  const double d6 = 0.5 * m * (z9 + z6);
  // Gears 1 and 10 stay reset records: undrawn, they only carry speeds. The first planet of
  // each kind sits under the crank pin and has the larger body.
  ctx.AddGear({});
  ctx.AddGear({.Name = "1", .ToothCount = z2, .Module = m, .Plane = -1, .ProfileShift = -1,
               .BodyRadius = 5 * m, .Colours = kRingColours});
  const int second = ctx.AddPlanets(
      {.Name = "2", .ToothCount = z3, .Module = m, .Distance = d6,
       .PositionAngle = Pi, .Plane = -1, .ProfileShift = 1, .BodyRadius = 0.6 * m,
       .LabelPosition = 4, .Colours = kPlanetColours},
      {.Count = 3});
  const int third = ctx.AddPlanets(
      {.Name = "3", .ToothCount = z6, .Module = m, .Distance = d6, .PositionAngle = Pi,
       .ProfileShift = -1, .BodyRadius = 0.6 * m, .Colours = kPlanetColours},
      {.Count = 3});
  Gears[second].BodyRadius = 4 * m;
  Gears[third].BodyRadius = 4 * m;
  ctx.AddGear({.Name = "4", .ToothCount = z9, .Module = m, .ProfileShift = 1,
               .BodyRadius = 0.5 * m * z9 - 3.5 * m + 1, .RollerRing = 1,
               .Colours = kSunColours});
  ctx.AddGear({});  // gear 10

  for (int b = 6; b <= 8; ++b) {
    ctx.AddCarrier({.GearA = b, .GearB = 9, .Layer = 5});
    ctx.AddCarrier({.GearA = b, .GearB = b, .Layer = 9});
  }
  ctx.AddRollerRing({.SpokeCount = 4, .BoreRadius = 0.2 * m, .HubRadius = 4 * m,
                     .SpokeWidthHub = 2 * Pi / 9, .SpokeWidthRim = 0, .SpokeAngle = 0});

  // The flywheel carries the planets; gear 2 stands still and gear 10's angle is the crank's.
  constexpr double w = 1;
  const double planets = (z2 / z3) * w;
  SetOrbitSpeedOfAll(w);
  SetSpeeds({{2, 2, -w}, {3, 8, planets}, {9, 9, -(z6 / z9) * planets}, {10, 10, w, 0}});

  // Gear 11 is the crank: a hidden copy of planet 6 whose rod swings with gear 10.
  const double crankRadius = 3 * d6;
  const double rodLength = 0.5;
  const int crank = ctx.AddGearCopy(6);
  SetColours(Gears[crank], kHidden);
  Gears[crank].RelativeSpeed = -w;
  SetSineCoupling(crank, crank, 10, 0, -SafeArcSin(d6 / crankRadius));

  // The guide stands still. Naming the reset record above the count (GearCount + 1) would turn
  // it by that record's angles, 0 only as long as nothing has moved them; 0 says it outright.
  const double a6 = Gears[6].PositionAngle;
  ctx.AddArm({.Gear = crank, .Layer = crank, .GuideGear = 0, .CrankRadius = crankRadius,
              .CrankAngle = a6, .RodLength = rodLength, .HubEndRadius = 4,
              .GuidePoints = GuideAlong((crankRadius - d6) - 2 * rodLength,
                                        (crankRadius - d6) + 2 * d6 + 2 * rodLength, a6),
              .WebColor = 0x800000});

  SpeedScale = 2;
}

}  // namespace tavrix
