// Example 180: the self-tensioning belt drive (variants 1-4) and the friction gearbox (variant 5).
// In both the slider is the load: it swings the arm that carries the belt pulley, or it sets the
// size of the friction wheel, and the wheel that carries it swings into contact.
#include "catalogue/SelfTensioningBeltAndFrictionGear.h"

#include <array>
#include <cmath>
#include <string>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"

namespace tavrix {

namespace {

constexpr int kLoadSteps = 10;  // slider range 0..10, from idling to the largest torque

// The grey members: the motor, the shafts and the discs behind the pulleys.
constexpr MemberColours kGreyDisc{0x808080, 0x808080};

// [SECTION] Variants 1-4: the belt drive tensioned by a swinging arm

// What rides on the arm.
enum class ArmLayout {
  PlanetDrivesBelt,  // 1, 3: the motor pinion at the pivot drives a planet, its pulley the belt
  BeltDrivesPlanet,  // 2, 4: the belt drives a pulley, its pinion the output at the pivot
};

struct TensionerColumn {
  ArmLayout Layout;
  bool Internal;         // one of the meshing pair at the pivot is a ring
  double VariableTeeth;  // teeth of the planet "2" (1, 3) or the output gear "4" (2, 4)
};

constexpr std::array<TensionerColumn, 4> kTensionerColumns{{
    {ArmLayout::PlanetDrivesBelt, false, 35},
    {ArmLayout::BeltDrivesPlanet, false, 35},
    {ArmLayout::PlanetDrivesBelt, true, 45},
    {ArmLayout::BeltDrivesPlanet, true, 45},
}};

struct ArmSwing {
  double Phi;    // swing from the idling position, rad
  double Angle;  // PositionAngle of the members on the arm, rad
};

// The reaction torque swings the arm the way the drive turns; an internal mesh reverses the
// reaction, so the arm hangs on the other side. A larger load swings it further.
ArmSwing SwingOfArm(const TensionerColumn& Column, int P) {
  const double d = (Column.Internal ? -1 : 1) * SpeedFactor;
  if (Column.Layout == ArmLayout::PlanetDrivesBelt) {
    const double phi = (d < 0 ? -0.01 : 0.01) * Pi * P;
    return {phi, (d < 0 ? Pi / 5 : 6 * Pi / 5) + phi};
  }
  const double phi = (d > 0 ? 0.02 : -0.02) * Pi * P;
  return {phi, (d > 0 ? 1.1 * Pi : -0.1 * Pi) + phi};
}

// A gear that swings with the arm by Phi rolls on the gear at the pivot: it turns by k·Phi with
// k = 1 ± zPivot/zArm (+ outside, − inside the other), so its teeth stay in mesh.
double RollingTurn(bool Internal, double PivotTeeth, double ArmTeeth, double Phi) {
  return (1 + (Internal ? -1 : 1) * PivotTeeth / ArmTeeth) * Phi;
}

// An undrawn copy of gear From whose body reaches Height modules beyond its pitch circle: it
// widens the view around the member.
void AddFrameCopy(BuildContext& ctx, int From, double Height) {
  GearDat& frame = Gears[ctx.AddGearCopy(From)];
  frame.BodyRadius = BodyAbovePitch(frame.Module, frame.ToothCount, Height);
  SetColours(frame, kHidden);
}

// Gears 1-9: motor at the pivot, planet "2" and its pulley "3" on the arm, belt to "4" and the
// output.
void AddPlanetDrivesBelt(BuildContext& ctx, const TensionerColumn& Column, int P) {
  const bool internal = Column.Internal;
  constexpr double z2 = 17, z4 = 30, z5 = 60, m4 = 2.5;
  const double z3 = Column.VariableTeeth;
  const double d3 = internal ? (z3 - z2) / 2 : (z2 + z3) / 2;
  const ArmSwing swing = SwingOfArm(Column, P);
  const double offset = ctx.Reset ? 0.0 : RollingTurn(internal, z2, z3, swing.Phi);
  constexpr double d5 = 160, a5 = 0.6 * Pi;

  const std::array<GearRow, 7> members{{
      {.Name = SelectLanguageText("Motor", "Engine"), .ToothCount = 70, .Module = 2.0,
       .Plane = -1, .BodyRadius = 0, .Width = 30 * 2.0, .TeethShown = false,
       .Colours = kGreyColours},
      {.Name = "1", .ToothCount = z2, .Module = 1.0, .Plane = 0, .BodyRadius = 0.5,
       .Colours = kSunColours},
      {.Name = "2", .ToothCount = z3, .Module = 1.0, .Distance = d3,
       .PositionAngle = swing.Angle, .Plane = 0,
       .BodyRadius = internal ? BodyAbovePitch(1.0, z3, 5) : 0.5, .SpinOffset = offset,
       .Width = 10 * 1.0, .Colours = kPlanetColours},
      {.Name = "3", .ToothCount = z4, .Module = m4, .Distance = d3, .PositionAngle = swing.Angle,
       .Plane = 1, .BodyRadius = BodyBelowPitch(m4, z4, 3), .SpinOffset = offset,
       .Colours = kRingColours},
      {.Name = "4", .ToothCount = z5, .Module = m4, .Distance = d5, .PositionAngle = a5,
       .Plane = 1, .BodyRadius = BodyBelowPitch(m4, z5, 8), .Colours = kRingColours},
      {.Name = "", .ToothCount = 50, .Module = m4, .Distance = d5, .PositionAngle = a5,
       .Plane = 1, .BodyRadius = 0, .TeethShown = false, .Colours = kGreyDisc},
      {.Name = SelectLanguageText("Abtrieb", "Output"), .ToothCount = 20, .Module = m4,
       .Distance = d5, .PositionAngle = a5, .Plane = 1, .BodyRadius = 1 * m4,
       .TeethShown = false, .Colours = kGreyColours},
  }};
  ctx.AddGears(members);
  AddFrameCopy(ctx, 1, 2);
  AddFrameCopy(ctx, 5, 2);

  ctx.AddCarrier({2, 3});
  ctx.AddBelt({.GearA = 4, .GearB = 5, .Layer = 5});

  // The motor pinion turns backwards at 1; the planet and its pulley turn on the arm, the belt
  // takes the pulley's surface speed to "4" and the output.
  Gears[2].RelativeSpeed = -1;
  Gears[3].RelativeSpeed = (internal ? -1 : 1) * -(z2 / z3) * Gears[2].RelativeSpeed;
  ctx.CopySpeeds(4, 3);
  Gears[5].RelativeSpeed = (z4 / z5) * Gears[4].RelativeSpeed;
  ctx.CopySpeeds(6, 5);
  ctx.CopySpeeds(7, 5);
}

// Gears 1-10: motor and pulley "1" off the arm, belt to the pulley "2" on the arm, whose pinion
// "3" drives the output gear "4" at the pivot. The arm's members are placed first, since gears 1
// and 2 share the pinion's place.
void AddBeltDrivesPlanet(BuildContext& ctx, const TensionerColumn& Column, int P) {
  const bool internal = Column.Internal;
  constexpr double m3 = 1.2, z4 = 17, m2 = 2.5, z2 = 60, z6 = 30;
  const double z3 = Column.VariableTeeth;
  const double d4 = internal ? m3 * (z3 - z4) / 2 : m3 * (z3 + z4) / 2;
  const ArmSwing swing = SwingOfArm(Column, P);
  const double offset = ctx.Reset ? 0.0 : RollingTurn(internal, z3, z4, swing.Phi);
  constexpr double d5 = 150, a5 = 0.45 * Pi;
  constexpr double m6 = m2;
  const double armWidth = 30 * m2;  // gear 1, the disc behind the arm's pulley

  const std::array<GearRow, 8> members{{
      {.Name = "", .ToothCount = 55, .Module = m2, .Distance = d4, .PositionAngle = swing.Angle,
       .Plane = -1, .BodyRadius = 0, .SpinOffset = offset, .Width = armWidth,
       .TeethShown = false, .Colours = kGreyDisc},
      {.Name = "2", .ToothCount = z2, .Module = m2, .Distance = d4, .PositionAngle = swing.Angle,
       .Plane = -1, .BodyRadius = BodyBelowPitch(m2, z2, 5), .SpinOffset = offset,
       .Width = armWidth, .Colours = kRingColours},
      {.Name = "4", .ToothCount = z3, .Module = m3, .Plane = 0,
       .BodyRadius = internal ? BodyAbovePitch(m3, z3, 5) : 0.5 * m3,
       .Colours = kPlanetColours},
      {.Name = "3", .ToothCount = z4, .Module = m3, .Distance = d4, .PositionAngle = swing.Angle,
       .Plane = 0, .BodyRadius = 0.5 * m3, .SpinOffset = offset, .Width = 10 * m3,
       .Colours = kSunColours},
      {.Name = SelectLanguageText("Motor", "Engine"), .ToothCount = 70, .Module = 2.0,
       .Distance = d5, .PositionAngle = a5, .Plane = -1, .BodyRadius = 0, .Width = 30 * 2.0,
       .TeethShown = false, .Colours = kGreyColours},
      {.Name = "1", .ToothCount = z6, .Module = m2, .Distance = d5, .PositionAngle = a5,
       .Plane = 0, .BodyRadius = BodyBelowPitch(m2, z6, 3), .Colours = kRingColours},
      {.Name = "", .ToothCount = 24.5, .Module = m6, .Distance = d5, .PositionAngle = a5,
       .Plane = 0, .BodyRadius = 0, .TeethShown = false, .Colours = kGreyDisc},
      {.Name = SelectLanguageText("Antrieb", "Input"), .ToothCount = 20, .Module = 0.5 * m6,
       .Distance = d5, .PositionAngle = a5, .Plane = 0, .BodyRadius = 1 * 0.5 * m6,
       .TeethShown = false, .Colours = kGreyColours},
  }};
  ctx.AddGears(members);
  AddFrameCopy(ctx, 8, 2);
  AddFrameCopy(ctx, 3, 70);  // reaches round the motor as well

  ctx.AddCarrier({3, 4});
  ctx.AddBelt({.GearA = 2, .GearB = 6, .Layer = 7});

  // The input turns at 1 with the pulley "1"; the belt turns the pulley "2" and its pinion "3",
  // which drives the output "4" at the pivot.
  Gears[8].RelativeSpeed = 1;
  ctx.CopySpeeds(7, 8);
  ctx.CopySpeeds(6, 8);
  Gears[2].RelativeSpeed = (z6 / z2) * Gears[6].RelativeSpeed;
  ctx.CopySpeeds(4, 2);
  Gears[3].RelativeSpeed = (internal ? -1 : 1) * -(z4 / z3) * Gears[4].RelativeSpeed;
}

void BeltDrive(BuildContext& ctx) {
  HintText = "Selbstspannender_Riementrieb";
  CentreOnOrigin = false;
  TitleLines[0] = SelectLanguageText("Offenes Planetengetriebe", "Open planetary gear train");
  TitleLines[1] =
      "   " + SelectLanguageText("Selbstspannender Riementrieb", "Self-acting belt tensioner");
  ExampleHelpContext = 650;

  // Every new choice starts idling.
  const int p = ctx.UseSliderFrom(kLoadSteps, 0);
  if (p == 0) TitleLines[2] = "   " + SelectLanguageText("Leerlauf", "Idle");
  if (p == kLoadSteps)
    TitleLines[2] = "   " + SelectLanguageText("Max. Antriebsmoment", "Max. torque");

  const TensionerColumn& column = ctx.PickRow(kTensionerColumns);
  if (column.Layout == ArmLayout::PlanetDrivesBelt)
    AddPlanetDrivesBelt(ctx, column, p);
  else
    AddBeltDrivesPlanet(ctx, column, p);

  // Each slider step shows the arm at rest in its new place and starts the picture afresh; the
  // mesh analysis then brings the teeth on the moved arm into mesh again.
  for (int k = 1; k <= GearCount; ++k) Gears[k].OrbitAngle = Gears[k].SpinAngle = 0;
  RunMeshAnalysis = true;
  SpeedScale = p + 6;  // a larger load runs faster
}

// [SECTION] Variant 5: the friction gearbox

void FrictionGearbox(BuildContext& ctx) {
  HintText = "Reibradwechselgetriebe";
  CentreOnOrigin = false;
  TitleLines[0] = SelectLanguageText("Offenes Planetengetriebe", "Open planetary gear train");
  TitleLines[1] = "   " + SelectLanguageText("Reibradwechselgetriebe", "Friction gearbox");
  ExampleHelpContext = 655;

  // The slider enlarges the friction wheel "1" from 8 to 33 teeth.
  const int p = ctx.UseSliderFrom(kLoadSteps, 0);
  constexpr double m = 1.0, z1 = 47, z2 = 23, z3 = 45;
  const double z4 = 8 + static_cast<double>(Round(2.5 * p));
  const double z5 = z2 / 2 + z1 + z3 / 2;
  const double d2 = m * (z1 + z2) / 2;
  const double d4 = d2 + 5;
  // Gear "3" swings round the output "4" until the inside of the wheel "2" on its shaft touches
  // the friction wheel, on the side the drive turns to (SpeedFactor is ±1). "4" turns by what "3"
  // rolls off on it, so the two stay in mesh.
  const double theta = CosineRuleAngle(m * (z3 - z4) / 2, d2, d4) * SpeedFactor;

  const std::array<GearRow, 5> members{{
      {.Name = "4", .ToothCount = z1, .Module = m, .PositionAngle = Pi, .Plane = -1,
       .BodyRadius = 0.5 * m, .SpinOffset = Pi + theta + (z2 / z1) * theta,
       .Colours = kPlanetColours},
      {.Name = "3", .ToothCount = z2, .Module = m, .Distance = d2, .PositionAngle = Pi + theta,
       .Plane = -1, .BodyRadius = 0.5 * m, .SpinOffset = Pi, .LabelPosition = 4,
       .Colours = kPlanetColours},
      {.Name = "2", .ToothCount = z3, .Module = m, .Parent = 2, .Distance = 0,
       .PositionAngle = Pi, .Plane = 0, .BodyRadius = BodyAbovePitch(m, z3, 3),
       .SpinOffset = Pi, .RollerRing = 1, .TeethShown = false, .Colours = kRingColours},
      {.Name = "1", .ToothCount = z4, .Module = m, .Distance = d4, .PositionAngle = Pi,
       .Plane = 0, .BodyRadius = 0.25 * m, .SpinOffset = Pi, .TeethShown = false,
       .Colours = kSunColours},
      {.Name = "", .ToothCount = z5, .Module = m, .Distance = m * z5 / 2 - m * z1 / 2,
       .PositionAngle = -Pi, .Plane = -2, .BodyRadius = BodyAbovePitch(m, z5, 3),
       .SpinOffset = Pi, .TeethShown = false, .Colours = kHidden},
  }};
  ctx.AddGears(members);
  ctx.AddRollerRing({.SpokeCount = 3, .BoreRadius = 0.5 * m, .HubRadius = 6 * m,
                     .SpokeWidthHub = Pi / 6, .SpokeWidthRim = 0, .SpokeAngle = Pi / 3,
                     .SpokesBehind = true});
  ctx.AddCarrier({.GearA = 1, .GearB = 2, .Layer = 3});
  ctx.AddCarrier({.GearA = 3, .GearB = 3, .Layer = 4});

  // The friction wheel drives at 4; the wheel "2" and gear "3" on its shaft follow by the
  // friction contact, and "3" drives the output "4".
  Gears[4].RelativeSpeed = 4;
  Gears[3].RelativeSpeed = (z4 / z3) * 4;
  ctx.CopySpeeds(2, 3);
  Gears[1].RelativeSpeed = -(z2 / z1) * Gears[2].RelativeSpeed;
  const double i = Gears[4].RelativeSpeed / Gears[1].RelativeSpeed;
  TitleLines[2] = "   i = n1/n4 = " + Str(i, 2, 2);
}

}  // namespace

void SelfTensioningBeltDrive(BuildContext& ctx) {
  RebuildOnDirection = true;  // the arm, or the wheel, swings to the other side
  if (ctx.Variant >= 5)
    FrictionGearbox(ctx);
  else
    BeltDrive(ctx);
}

}  // namespace tavrix
