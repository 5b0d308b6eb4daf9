// Motorcycle drives: the Megola front wheel with its five-cylinder rotary engine, built and
// planned, and a motor bicycle whose flywheel holds a plus gear set. Pistons are arms on a
// guide; the rod angles come from the sine coupling the animation applies.
#include "catalogue/MotorcycleDrives.h"

#include <array>
#include <cmath>
#include <numbers>

#include "catalogue/BuilderRoutines.h"
#include "foundation/jvMath.h"

namespace tavrix {

namespace {


// The guide of an arm: r1 and r2 along the direction Angle; points 3 and 4 repeat point 2.
void SetGuide(ArmDat& Arm, double R1, double R2, double Angle) {
  const FloatPoint direction{std::sin(Angle), std::cos(Angle)};
  Arm.GuidePoints[1] = {R1 * direction.X, R1 * direction.Y};
  Arm.GuidePoints[2] = {R2 * direction.X, R2 * direction.Y};
  Arm.GuidePoints[3] = Arm.GuidePoints[2];
  Arm.GuidePoints[4] = Arm.GuidePoints[2];
}

// [SECTION] The Megola's rotary engine

constexpr int kCrankDisc = 1;      // the crank pin, turning with the crankshaft
constexpr int kMasterRod = 2;      // "4", the master rod's big end
constexpr int kFirstCylinder = 3;  // cylinders 3..7
constexpr int kCylinderCount = 5;
constexpr int kPlanet9 = 9;        // its distance d9 sizes the crank in both gearboxes

// What the two Megola gearboxes give the engine.
struct MegolaLayout {
  int Wheel;                // the ring inside the front wheel
  int Crankshaft;           // the gear on the crankshaft
  int Frame;                // undrawn gear whose angle drives the rod coupling
  double GuideInnerFactor;  // r1 of the cylinder guides, × m·z of the wheel
  double PistonRod;         // rod length drawn on the cylinder-3 arm
};

void AddRotaryEngine(BuildContext& ctx, const MegolaLayout& L) {
  ctx.SetGear(kCrankDisc, {.ToothCount = 15, .Distance = 0.8 * Gears[kPlanet9].Distance, .PositionAngle = kPi, .Plane = -2, .BodyRadius = 0.5, .Colours = kSunColours});
  ctx.SetGear(kMasterRod, {.Name = "4", .ToothCount = 32, .Parent = kCrankDisc, .Plane = -3, .BodyRadius = 7.5, .SpinOffset = 0, .TeethShown = false, .Colours = {0x800000, 0x808000}, .NumberColor = 0x808000});
  for (int i = 1; i <= kCylinderCount; ++i)
    ctx.SetGear(kFirstCylinder + i - 1,
                {.ToothCount = 30, .Module = 0.1, .Parent = kMasterRod, .Distance = 13, .PositionAngle = 2 * kPi * (i - 1) / kCylinderCount + kPi, .Plane = -4, .Width = 1, .Colours = {0x808000, 0x808000}});
}

// One piston per cylinder along its guide, then the crank on the crankshaft.
void AddEngineArms(BuildContext& ctx, const MegolaLayout& L) {
  const GearDat& wheel = Gears[L.Wheel];
  const double wheelSize = wheel.Module * wheel.ToothCount;
  const double d9 = Gears[kPlanet9].Distance;
  const double stroke = 0.9 * wheelSize - d9;
  for (int j = kFirstCylinder; j < kFirstCylinder + kCylinderCount; ++j) {
    ArmDat& arm = ctx.AddArm({j});
    arm.Layer = 7;
    arm.CrankAngle = Gears[j].PositionAngle;
    arm.HubEndRadius = 5;
    arm.GuideGear = L.Wheel;
    SetGuide(arm, L.GuideInnerFactor * wheelSize, 0.95 * wheelSize, arm.CrankAngle);
    // The first cylinder carries the master rod, the others link rods of full length.
    arm.CrankRadius = j == kFirstCylinder ? stroke : 0;
    arm.RodLength = j == kFirstCylinder ? L.PistonRod : stroke;
  }
  ArmDat& crank = ctx.AddArm({L.Crankshaft});
  crank.Layer = 7;
  crank.CrankRadius = 0.8 * d9;
  crank.CrankAngle = kPi;
  crank.RodLength = 0;
  crank.HubEndRadius = 0.6 * crank.CrankRadius;
}

// The engine turns with the wheel; the rods swing with the frame gear's angle.
void SetEngineSpeeds(BuildContext& ctx, const MegolaLayout& L) {
  const double c = -SafeArcSin(Gears[kCrankDisc].Distance /
                               (Gears[kFirstCylinder].Distance + Arms[1].CrankRadius));
  Gears[L.Frame].OrbitSpeed = AbsoluteSpeed(L.Crankshaft) - AbsoluteSpeed(L.Wheel);
  Gears[kCrankDisc].OrbitSpeed = AbsoluteSpeed(L.Crankshaft);
  ctx.CopySpeeds(kMasterRod, L.Wheel);
  Gears[kMasterRod].CouplingDriver = L.Frame;
  Gears[kMasterRod].SpinCouplingGain = c;
  for (int j = kFirstCylinder; j < kFirstCylinder + kCylinderCount; ++j) {
    GearDat& cylinder = Gears[j];
    cylinder.OrbitSpeed = AbsoluteSpeed(L.Wheel);
    cylinder.CouplingDriver = L.Frame;
    cylinder.OrbitCouplingGain = c;
    cylinder.SpinCouplingGain = c;
  }
}

void AddWheelFrame(BuildContext& ctx, const MegolaLayout& L) {
  const GearDat& wheel = Gears[L.Wheel];
  ctx.SetGear(L.Frame, {.ToothCount = 10, .Plane = -5, .BodyRadius = 0.95 * wheel.Module * wheel.ToothCount});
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
  GearCount = 13;
  ctx.SetGear(12, {.Name = "1", .ToothCount = 21, .ProfileShift = 0.5, .BodyRadius = 0.5, .Colours = kSunColours});
  const GearDat& sun = Gears[12];
  constexpr double zPlanet = 52;
  const double d9 = 0.5 * sun.Module * (sun.ToothCount + zPlanet + 2 * sun.ProfileShift);
  for (int i = 1; i <= 3; ++i)
    ctx.SetGear(8 + i, {.Name = "2", .ToothCount = zPlanet, .Module = sun.Module, .Distance = d9, .PositionAngle = 2 * kPi * (i - 1) / 3, .BodyRadius = 0.5, .Colours = kPlanetColours});
  const double zRing = 2 * zPlanet + sun.ToothCount + 1;
  ctx.SetGear(8, {.Name = "3", .ToothCount = zRing, .BodyRadius = 0.5 * zRing + 8, .Colours = kRingColours});
  AddRotaryEngine(ctx, L);
  AddWheelFrame(ctx, L);
  for (const int k : {12, 9, 10, 11}) ctx.AddCarrier({k, k});
  AddEngineArms(ctx, L);

  constexpr double w = 1;
  for (int k = 1; k <= GearCount; ++k) Gears[k].OrbitSpeed = 0;
  Gears[12].OrbitSpeed = -(zRing / sun.ToothCount) * w;
  for (int k = 9; k <= 11; ++k) Gears[k].RelativeSpeed = (zRing / zPlanet) * w;  // fixed axles
  Gears[8].RelativeSpeed = w;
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

void AddPlannedGearbox(BuildContext& ctx) {
  const auto planet = [](double Teeth, double Distance, double Angle, double Plane,
                         const char* Name) {
    return GearRow{.Name = Name, .ToothCount = Teeth, .Distance = Distance, .PositionAngle = Angle, .Plane = Plane, .BodyRadius = 0.5, .Colours = kPlanetColours};
  };
  constexpr double z8 = 29;
  ctx.SetGear(8, {.Name = "1", .ToothCount = z8, .BodyRadius = 0.5, .Colours = kSunColours});
  ctx.SetGear(9, planet(53, 0.5 * (z8 + 53), 0, 0, "2"));
  Gears[9].LabelPosition = 8;
  ctx.SetGear(10, planet(47, Gears[9].Distance, Gears[9].PositionAngle, 1, "2a"));
  ctx.SetGear(11, planet(61, 0.5 * (z8 + 61), 0.51 * kPi, 0, "3"));
  ctx.SetGear(12, planet(39, Gears[11].Distance, Gears[11].PositionAngle, 1, "3a"));
  ctx.SetGear(13, planet(69, 0.5 * (z8 + 69), 1.04 * kPi, 0, "3"));
  ctx.SetGear(14, planet(31, Gears[13].Distance, Gears[13].PositionAngle, 1, "3a"));
  ctx.SetGear(15, planet(67, 0, 0, 0, "3"));
  const double zRing = z8 + Gears[9].ToothCount + Gears[10].ToothCount;
  const double d16 = 0.5 * (zRing - 25);
  const double a16 =
      Gears[13].PositionAngle +
      CosineRuleAngle(0.5 * (Gears[13].ToothCount + Gears[15].ToothCount), d16, Gears[13].Distance);
  ctx.SetGear(16, planet(25, d16, a16, 1, "3a"));
  Gears[15].Distance = Gears[16].Distance;
  Gears[15].PositionAngle = Gears[16].PositionAngle;
  ctx.SetGear(17, {.Name = "4", .ToothCount = zRing, .Plane = 1, .BodyRadius = 0.5 * zRing + 8, .Colours = kRingColours});
}

// Wheel speed over crankshaft speed for the engaged pair.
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
  for (int k = 1; k <= GearCount; ++k) Gears[k].OrbitSpeed = 0;
  Gears[17].RelativeSpeed = -6 * w / PlannedRatio(P);
  Gears[8].OrbitSpeed = -6;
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
    for (const int k : {pair.First, pair.Second}) {
      Gears[k].FillColor = kGreyColours.Fill;
      Gears[k].SecondColor = kGreyColours.Second;
    }
  }
  // In reverse gear 13 drives the idler 15 although its own pair runs idle.
  if (Gears[15].FillColor == kPlanetColours.Fill) {
    Gears[13].FillColor = kPlanetColours.Fill;
    Gears[13].SecondColor = kPlanetColours.Second;
  }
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
  GearCount = 19;  // gear 19 is never written and stays a reset record
  AddPlannedGearbox(ctx);
  AddRotaryEngine(ctx, L);
  AddWheelFrame(ctx, L);
  for (const int k : {8, 9, 11, 13, 15}) ctx.AddCarrier({k, k});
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

  // Gears 1 and 10 stay reset records: undrawn, they only carry speeds.
  GearCount = 11;
  constexpr double m = 1;
  constexpr double zSun = 31, zSecondStep = 17, zCentral = 29;
  ctx.SetGear(9, {.Name = "4", .ToothCount = zSun, .Module = m, .ProfileShift = 1, .BodyRadius = 0.5 * m * zSun - 3.5 * m + 1, .RollerRing = 1, .Colours = kSunColours});
  const double d6 = 0.5 * m * (zSun + zSecondStep);
  for (int i = 1; i <= 3; ++i)
    ctx.SetGear(5 + i, {.Name = "3", .ToothCount = zSecondStep, .Module = m, .Distance = d6, .PositionAngle = 2 * kPi * (i - 1) / 3 + kPi, .ProfileShift = -1, .BodyRadius = (i == 1 ? 4 : 0.6) * m, .Colours = kPlanetColours});
  for (int i = 1; i <= 3; ++i)
    ctx.SetGear(2 + i, {.Name = "2", .ToothCount = zSun + zSecondStep - zCentral, .Module = m, .Distance = d6, .PositionAngle = Gears[5 + i].PositionAngle, .Plane = -1, .ProfileShift = 1, .BodyRadius = Gears[5 + i].BodyRadius, .LabelPosition = 4, .Colours = kPlanetColours});
  ctx.SetGear(2, {.Name = "1", .ToothCount = zCentral, .Module = m, .Plane = -1, .ProfileShift = -1, .BodyRadius = 5 * m, .Colours = kRingColours});

  for (int b = 6; b <= 8; ++b) {
    ctx.AddCarrier({b, 9}).Layer = 5;
    ctx.AddCarrier({b, b}).Layer = 9;
  }
  RollerRingDat& hub = ctx.AddRollerRing();
  hub.SpokeCount = 4;
  hub.BoreRadius = 0.2 * m;
  hub.HubRadius = 4 * m;
  hub.SpokeWidthHub = 2 * kPi / 9;
  hub.SpokeWidthRim = 0;
  hub.SpokeAngle = 0;

  // The flywheel carries the planets; gear 2 stands still.
  constexpr double w = 1;
  for (int k = 1; k <= 10; ++k) Gears[k].OrbitSpeed = w;
  Gears[2].RelativeSpeed = -w;
  const double z2 = Gears[2].ToothCount;
  for (int k = 3; k <= 5; ++k) Gears[k].RelativeSpeed = (z2 / Gears[3].ToothCount) * w;
  for (int k = 6; k <= 8; ++k) Gears[k].RelativeSpeed = Gears[3].RelativeSpeed;
  Gears[9].RelativeSpeed = -(Gears[6].ToothCount / Gears[9].ToothCount) * Gears[6].RelativeSpeed;
  Gears[10].OrbitSpeed = 0;
  Gears[10].RelativeSpeed = w;  // the crank angle

  // Gear 11 is the crank: a hidden copy of gear 6 whose rod swings with gear 10.
  const double crankRadius = 3 * d6;
  CopyGearKeepingAngles(11, 6);
  Gears[11].FillColor = 0;
  Gears[11].SecondColor = 0;
  Gears[11].RelativeSpeed = -w;
  Gears[11].SpinCouplingGain = -SafeArcSin(d6 / crankRadius);
  Gears[11].CouplingDriver = 10;

  ArmDat& rod = ctx.AddArm({11});
  rod.Layer = 11;
  rod.CrankRadius = crankRadius;
  rod.CrankAngle = Gears[6].PositionAngle;
  rod.RodLength = 0.5;
  rod.HubEndRadius = 4;
  rod.WebColor = 0x800000;
  // The guide stands still. Naming the reset record above the count (GearCount + 1) would turn
  // it by that record's angles, 0 only as long as nothing has moved them; 0 says it outright.
  rod.GuideGear = 0;
  SetGuide(rod, (rod.CrankRadius - d6) - 2 * rod.RodLength,
           (rod.CrankRadius - d6) + 2 * d6 + 2 * rod.RodLength, rod.CrankAngle);

  SpeedScale = 2;
}

}  // namespace tavrix
