// Example 175: Cardan circles and rotary engines. A table of keys, titles and help topics by
// variant chooses one building function per variant group; s = 1 is the drive speed throughout.
#include "catalogue/CardanCircleMechanisms.h"

#include <array>
#include <cmath>
#include <string_view>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"
#include "foundation/jvMath.h"

namespace tavrix {

namespace {

constexpr double s = 1;  // drive speed

// Guide points along the y axis: the guide from Y1 to Y2, and the two reference points; the rod
// end takes the place on the guide nearer to 2·Y4 − Y3 (kept within the guide's ends).
std::array<FloatPoint, 5> AxisGuide(double Y1, double Y2, double Y3, double Y4) {
  return {FloatPoint{}, {0, Y1}, {0, Y2}, {0, Y3}, {0, Y4}};
}

// A crank whose pin runs up and down the y axis with a rod of RodLength to a guide from Y1 to
// Y2 on that axis; of the two places on the guide the rod takes the one nearer to Y1.
void AddAxisCrank(BuildContext& ctx, int Gear, double CrankRadius, double RodLength, double Y1,
                  double Y2) {
  ctx.AddArm({.Gear = Gear, .CrankRadius = CrankRadius, .CrankAngle = Pi,
              .RodLength = RodLength, .GuidePoints = AxisGuide(Y1, Y2, Y1, Y1)});
}

// [SECTION] Variant 1: the Planeta printing-press drive

void PlanetaPress(BuildContext& ctx, int /*Column*/) {
  constexpr double m = 1;
  constexpr double z1 = 75, z2 = 16, z3 = z1 + 5;
  const double z4 = static_cast<double>(Round(z3 / 2));  // rolls inside a ring twice its size
  constexpr double shift = 0;                             // of the ring, passed on to gear 4
  const double d4 = m * (z3 - z4) / 2;
  const std::array<GearRow, 4> members{{
      {.Name = "2", .ToothCount = z1, .Plane = -1, .BodyRadius = 0.25 * m * z1,
       .SpinOffset = Pi, .Colours = kDarkPlanetColours},
      {.Name = "1", .ToothCount = z2, .Distance = m * (z2 + z1) / 2, .PositionAngle = -Pi / 4,
       .Plane = -1, .BodyRadius = 0.5 * m, .Colours = kSunColours},
      {.Name = "3", .ToothCount = z3, .Plane = 0, .ProfileShift = shift,
       .BodyRadius = BodyAbovePitch(m, z3, 4) + m * shift, .SpinOffset = Pi / z3,
       .Colours = kRingColours},
      {.Name = "4", .ToothCount = z4, .Distance = d4, .Plane = 0, .ProfileShift = shift,
       .BodyRadius = 0.5 * m, .SpinOffset = Pi, .Colours = kPlanetColours},
  }};
  ctx.AddGears(members);
  ctx.AddCarrier({4, 4});

  // The pin sits on gear 4's pitch circle, so it runs on a straight line through the centre.
  const double r4 = m * z4 / 2;
  const double rod = 0.2 * m * z4;
  AddAxisCrank(ctx, 4, r4, rod, -d4 - r4 - rod - m, r4 + d4 - rod + m);

  // The wheel "2" drives the carrier; the ring is held.
  SetSpeeds({{1, 1, s}, {2, 2, -(z1 / z2) * s}, {3, 3, -s, s}, {4, 4, -(z3 / z4) * s, s}});
  SpeedScale = 2.0;
}

// [SECTION] Variants 2-4: Cardan circles with idler gears

// How gears "4" pass the drive from the held gear "3" to gear "5".
enum class IdlerLayout {
  DoubleInside,   // a double gear "4*"/"4"; gear "5" between it and the centre
  TwoIdlers,      // two idlers side by side, each meshing gears "3" and "5"
  DoubleOutside,  // a double gear; gear "5" beyond it
};

struct IdlerColumn {
  IdlerLayout Layout;
  double WheelTeeth;  // z1 of the driving wheel "2"
  double WheelBody;   // its BodyRadius as a multiple of m·z
};

constexpr std::array<IdlerColumn, 3> kIdlerColumns{{
    // layout                    z1   body
    {IdlerLayout::DoubleInside,  103, 0.15},  // variant 2
    {IdlerLayout::TwoIdlers,     135, 0.32},  // variant 3
    {IdlerLayout::DoubleOutside, 163, 0.27},  // variant 4
}};

constexpr double kIdlerOffset = 20.423;  // h: how far each idler of variant 3 sits off the axis

// Distance of gear "5" from the centre: where it meshes with gears "4".
double IdlerOutputDistance(IdlerLayout Layout, double M, double Z3, double Z4, double Z5,
                           double Z6) {
  const double h = kIdlerOffset;
  switch (Layout) {
    case IdlerLayout::DoubleInside:
      return M * (Z3 + Z4 - Z5 - Z6) / 2;
    case IdlerLayout::TwoIdlers:
      return std::sqrt(std::pow(M * (Z3 + Z4) / 2, 2) - h * h) +
             std::sqrt(std::pow(M * (Z4 + Z6) / 2, 2) - h * h);
    case IdlerLayout::DoubleOutside:
      break;
  }
  return M * (Z3 + Z4 + Z5 + Z6) / 2;
}

void CardanPairWithIdlers(BuildContext& ctx, int Column) {
  const IdlerColumn& col = kIdlerColumns[Column];
  const bool two = col.Layout == IdlerLayout::TwoIdlers;
  constexpr double m = 1, m3 = m;
  const double z1 = col.WheelTeeth;
  constexpr double z2 = 17, z3 = 80, z4 = 16, z5 = z4, z6 = 40;
  const double d4 = m3 * (z4 + z3) / 2, d5 = d4;
  const double d6 = IdlerOutputDistance(col.Layout, m3, z3, z4, z5, z6);
  const double plane = two ? 0 : -1;  // of gears 3 and 4
  const double a4 = two ? Pi - SafeArcSin(kIdlerOffset / d4) : Pi;
  const double a5 = two ? Pi + SafeArcSin(kIdlerOffset / d5) : Pi;

  GearCount = 6;
  ctx.SetGear(1, {.Name = "2", .ToothCount = z1, .Plane = -2, .BodyRadius = col.WheelBody * m * z1,
                  .Colours = kDarkPlanetColours});
  ctx.SetGear(2, {.Name = "1", .ToothCount = z2, .Distance = m * (z2 + z1) / 2,
                  .PositionAngle = -Pi / 4, .Plane = -2, .BodyRadius = 0.5 * m,
                  .Colours = kSunColours});
  ctx.SetGear(3, {.Name = "3", .ToothCount = z3, .Plane = plane,
                  .BodyRadius = BodyBelowPitch(m, z3, 4), .Colours = kRingColours});
  const GearRow idler{.Name = "4*", .ToothCount = z4, .Module = m3, .Distance = d4,
                      .PositionAngle = a4, .Plane = plane, .BodyRadius = 0.5 * m3,
                      .SpinOffset = two ? a4 - Pi : Pi / z4, .Colours = kOliveColours};
  ctx.SetGear(4, idler);
  // Gear 5 is gear 4 again: the double gear's second half, or the second idler mirrored.
  GearRow second = idler;
  second.Name = "4";
  second.Plane = 0;
  if (two) {
    second.PositionAngle = a5;
    second.SpinOffset = a5 - Pi;
  } else {
    second.Partner = 4;
  }
  ctx.SetGear(5, second);
  ctx.SetGear(6, {.Name = "5", .ToothCount = z6, .Module = m3, .Distance = d6,
                  .PositionAngle = Pi, .Plane = 0, .BodyRadius = 0.5 * m3,
                  .Colours = kPlanetColours});

  ctx.AddCarrier({6, 6});
  if (two) ctx.AddCarrier({.GearA = 4, .GearB = 4, .Layer = 5});
  ctx.AddCarrier({.GearA = 5, .GearB = 5, .Layer = 6});

  // Gear "5" turns back once per turn of its centre, so a pin at its own distance from the
  // centre runs on a straight line.
  const double m6 = m3;
  const double rod = 0.4 * m6 * z6;
  const double crank = d6;
  const double far = col.Layout == IdlerLayout::DoubleInside ? 2 * d6 - rod + m6
                                                             : d6 + crank + m6;
  AddAxisCrank(ctx, 6, crank, rod, -2 * d6 - rod - m6, far);

  const double idlerSpeed = (z3 / z4) * s;
  SetSpeeds({{2, 2, -(z1 / z2) * s},
             {1, 1, s},
             {3, 3, -s, s},
             {4, 5, idlerSpeed, s},
             {6, 6, -(z3 / z4) * (z5 / z6) * s, s}});
  SpeedScale = 2.0;
}

// [SECTION] Variant 5: Cardan circles with belt drives

void CardanPairWithBelts(BuildContext& ctx, int /*Column*/) {
  constexpr double m2 = 1, m3 = 1;
  constexpr double z1 = 32, z2 = 160, z3 = 80, z4 = 40;
  // 1.2 times the meshing distance: the pairs do not mesh, belts join them.
  const double d1 = 0.6 * m2 * (z1 + z2);
  const double d4 = 0.6 * m3 * (z4 + z3);

  GearCount = 4;
  ctx.SetGear(1, {.Name = "1", .ToothCount = z1, .Module = m2, .Distance = d1,
                  .PositionAngle = -Pi / 4, .Plane = -2, .BodyRadius = 0.5 * m2,
                  .Colours = kSunColours});
  ctx.SetGear(2, {.Name = "2", .ToothCount = z2, .Module = m2, .Plane = -2,
                  .BodyRadius = 0.3 * m2 * z2, .Colours = kDarkPlanetColours});
  ctx.SetGear(3, {.Name = "3", .ToothCount = z3, .Module = m3, .Plane = 0,
                  .BodyRadius = BodyBelowPitch(m3, z3, 8), .Colours = kRingColours});
  ctx.SetGear(4, {.Name = "4", .ToothCount = z4, .Module = m3, .Distance = d4,
                  .PositionAngle = Pi, .Plane = 0, .BodyRadius = 0.5 * m3,
                  .Colours = kPlanetColours});
  ctx.AddBelt({.GearA = 1, .GearB = 2, .Layer = 1});
  ctx.AddBelt({.GearA = 3, .GearB = 4, .Layer = 3});
  ctx.AddCarrier({4, 4});

  const double m4 = m3;
  const double rod = 0.4 * m4 * z4;
  AddAxisCrank(ctx, 4, d4, rod, -2 * d4 - rod - m4, d4 + d4 + m4);

  SetSpeeds({{1, 1, (z2 / z1) * s}, {2, 2, s}, {3, 3, -s, s}, {4, 4, -(z3 / z4) * s, s}});
  SpeedScale = 2.0;
}

// [SECTION] Variant 6: Cardan circles with a translating ring

void TranslatingRing(BuildContext& ctx, int /*Column*/) {
  constexpr double m = 1;
  constexpr double z1 = 55, z2 = 17, z3 = 40, z4 = 2 * z3;
  constexpr double shift = 0;  // of gear 3, passed on to the ring
  const std::array<GearRow, 4> members{{
      {.Name = "2", .ToothCount = z1, .Plane = -1, .BodyRadius = BodyBelowPitch(m, z1, 10),
       .SpinOffset = Pi, .Colours = kDarkPlanetColours},
      {.Name = "1", .ToothCount = z2, .Distance = m * (z2 + z1) / 2, .PositionAngle = -Pi / 4,
       .Plane = -1, .BodyRadius = 0.5 * m, .Colours = kSunColours},
      {.Name = "3", .ToothCount = z3, .Distance = m * z3 / 2, .Plane = 0, .ProfileShift = shift,
       .BodyRadius = 0.5 * m, .SpinOffset = Pi, .Colours = kPlanetColours},
      // The ring hangs on gear 3 and swings back as gear 3 orbits: it shifts without turning.
      {.Name = "4", .ToothCount = z4, .Parent = 3, .Distance = m * z4 / 4, .Plane = 0,
       .ProfileShift = shift, .BodyRadius = BodyAbovePitch(m, z4, 4) + m * shift,
       .SpinOffset = Pi, .Colours = kRingColours},
  }};
  ctx.AddGears(members);
  ctx.AddCarrier({3, 3});

  const double rod = 0.1 * m * z4;
  const double y1 = -m * z4 - 5 * m, y2 = m * z4 + rod + 3 * m;
  ctx.AddArm({.Gear = 4, .CrankRadius = m * z4 / 2 + 2 * m, .CrankAngle = Pi, .RodLength = rod,
              .GuidePoints = AxisGuide(y1, y2, (y1 + y2) / 2, y2)});

  SetSpeeds({{1, 1, s}, {2, 2, -(z1 / z2) * s}, {3, 3, 0, s}, {4, 4, s, -s}});
  SpeedScale = 2.0;
}

// [SECTION] Variants 7 and 8: rotary engines

// Column 0 (Burlat): crankcase and crankshaft alone. Column 1 (Bucherer): a pinion on the
// crankshaft runs in a held ring gear, so the crankcase turns.
void RotaryEngine(BuildContext& ctx, int Column) {
  const bool heldRing = Column == 1;
  constexpr double m1 = 1, z1 = 80;
  constexpr double z2 = z1 / 2, m2 = m1;
  constexpr double shift = 0;  // of the crankcase, passed on to the crankshaft
  const double d2 = m2 * (z1 - z2) / 2;
  constexpr double m3 = 0.5 * m1, m4 = m3, z3 = 19;
  constexpr double z4 = (m1 / m4) * (z1 - z2) + z3;

  ctx.AddGear({.Name = SelectLanguageText("Kurbelgehäuse", "Crankcase"), .ToothCount = z1,
               .Module = m1, .Plane = 0, .ProfileShift = shift,
               .BodyRadius = BodyAbovePitch(m1, z1, 4), .SpinOffset = Pi,
               .Decorations = {0, 0, 0, 0, 1}, .Colours = kRingColours});
  ctx.AddGear({.Name = SelectLanguageText("Kurbelwelle", "Crankshaft"), .ToothCount = z2,
               .Module = m2, .Distance = d2, .PositionAngle = Pi, .Plane = 0,
               .ProfileShift = shift, .BodyRadius = 0.5 * m2, .Colours = kPlanetColours});
  if (heldRing) {
    ctx.AddGear({.Name = SelectLanguageText("Ritzel", "Pinion"), .ToothCount = z3, .Module = m3,
                 .Distance = d2, .PositionAngle = Pi, .Plane = 1, .BodyRadius = 0.5 * m3,
                 .Partner = 2, .Colours = kPlanetColours});
    ctx.AddGear({.Name = SelectLanguageText("Hohlrad", "Ring gear"), .ToothCount = z4,
                 .Module = m4, .Plane = 1, .BodyRadius = BodyAbovePitch(m4, z4, 6),
                 .SpinOffset = Pi, .Colours = {0x800080, 0x0000FF}});
  }
  ctx.AddCarrier({2, 2});
  ctx.AddArm({.Gear = 2, .CrankRadius = m2 * z2 / 2, .CrankAngle = Pi, .RodLength = 0});

  SetSpeeds({{1, 1, s}, {2, 2, (z1 / z2) * s}});
  SpeedScale = 2.0;
  if (!heldRing) return;
  ctx.CopySpeeds(3, 2);
  SetSpeeds({{4, 4, (z1 / z2) * (z3 / z4) * s}});
  // Seen from the ring gear: it stands still and the crankcase turns.
  SetOrbitSpeedOfAll(-Gears[4].RelativeSpeed);
  SpeedScale = 3.0;
}

// [SECTION] Variants 9 and 10: radial engines (Salmson, Nordberg)

struct RadialEngineColumn {
  int Cylinders;          // n
  double PinModule;       // module of the wrist pins, gears 2..n+1
  double CaseTeeth;       // gear N, the crankcase
  double CrankGearTeeth;  // gear N+1 "1"
  double FixedTeeth;      // gear N+4 "4", held
  double HubTeeth;        // gear N+5
  bool CrankOffAxis;      // gears "2"/"3" off the line of the crank (Salmson)
};

constexpr std::array<RadialEngineColumn, 2> kRadialEngines{{
    // n  pins  case  "1"  "4"  hub  off axis
    {9,  0.47, 216,  48,  32,  18,  true},   // variant 9
    {11, 0.5,  150,  96,  64,  40,  false},  // variant 10
}};

// Adds the cylinders' pistons: arm 1 on cylinder 1 along the y axis, and for every other
// cylinder a copy of it on that cylinder's gear, its guide turned to the cylinder's direction.
void AddCylinderArms(BuildContext& ctx, int Cylinders, const ArmRow& First) {
  ctx.AddArm(First);
  for (int j = 2; j <= Cylinders; ++j) {
    ArmRow arm = First;
    arm.Gear = j + 1;
    arm.CrankAngle = Gears[j + 1].PositionAngle;
    arm.GuidePoints = TurnGuidePoints(First.GuidePoints, arm.CrankAngle);
    ctx.AddArm(arm);
  }
}

void RadialEngine(BuildContext& ctx, int Column) {
  const RadialEngineColumn& col = kRadialEngines[Column];
  const int n = col.Cylinders;
  const int N = n + 2;
  constexpr double m = 1, m1 = m;
  constexpr double z1 = 90, zPin = 24, z2 = 42, z3 = 28;
  const double zCase = col.CaseTeeth, zCrank = col.CrankGearTeeth, zFixed = col.FixedTeeth;

  // Positions, in this order: the step gear about the held gear, then the crank gear.
  const double d3 = m * (z3 + zFixed) / 2;
  const double d2 = d3;
  const double a = m * (zCrank + z2) / 2;
  double dCrank = a - d2;
  double angle2 = 0;
  if (col.CrankOffAxis) {
    dCrank = 0.8 * (a + d2);
    angle2 = CosineRuleAngle(a, d2, dCrank) + Pi;
  }
  const double caseBody = BodyAbovePitch(m, zCase, 4);

  ctx.AddGear({.ToothCount = z1, .Module = m1, .Distance = dCrank, .PositionAngle = Pi,
               .Plane = 0, .BodyRadius = 0.5 * m1, .SpinOffset = Pi,
               .Colours = {0x808000, 0x808000}});
  const double pinDistance = 3 * col.PinModule * zPin;
  for (int j = 1; j <= n; ++j)
    ctx.AddGear({.ToothCount = zPin, .Module = col.PinModule, .Parent = 1,
                 .Distance = pinDistance, .PositionAngle = PlanetAngle(j, n) + Pi / z1,
                 .Plane = 0, .BodyRadius = 0, .Colours = {0x800000, 0x800000},
                 .BodyLineColor = 0x800000});
  ctx.AddGear({.ToothCount = zCase, .Plane = 0, .BodyRadius = caseBody,
               .Colours = kOliveColours, .NumberColor = 0x800000});
  ctx.AddGear({.Name = "1", .ToothCount = zCrank, .Distance = dCrank, .PositionAngle = Pi,
               .Plane = 0, .BodyRadius = BodyBelowPitch(m, zCrank, 4), .SpinOffset = Pi,
               .Colours = kOliveColours});
  ctx.AddGear({.Name = "2", .ToothCount = z2, .Distance = d2, .PositionAngle = angle2,
               .Plane = 0, .BodyRadius = 0.5 * m, .LabelPosition = 8,
               .Colours = kPlanetColours});
  ctx.AddGear({.Name = "3", .ToothCount = z3, .Distance = d3, .PositionAngle = angle2,
               .Plane = 1, .BodyRadius = 0.5 * m, .Partner = N + 2, .Colours = kPlanetColours});
  ctx.AddGear({.Name = "4", .ToothCount = zFixed, .Plane = 1,
               .BodyRadius = BodyBelowPitch(m, zFixed, 6), .Colours = {0x0000FF, 0x000080}});
  ctx.AddGear({.ToothCount = col.HubTeeth, .Plane = 1, .BodyRadius = 0,
               .Colours = kSunColours, .NumberColor = 0x000080});

  // Every rod is as long as cylinder 1's from the crankcase's edge; the guides run from there
  // out past the pistons' top position.
  const double pin = Gears[2].Distance;
  const double y1 = m1 + caseBody, y2 = 2 * dCrank + caseBody + 3 * m1;
  AddCylinderArms(ctx, n,
                  {.Gear = 2, .Layer = -1, .CrankRadius = 0,
                   .CrankAngle = Gears[2].PositionAngle,
                   .RodLength = caseBody + dCrank - pin + 2 * m1,
                   .GuidePoints = AxisGuide(y1, y2, (y1 + y2) / 2, (y1 + y2) / 2)});

  const CarrierRow behindStep{.Layer = N + 3};  // drawn before the step gear "3"
  if (col.CrankOffAxis) {
    ctx.AddCarrier(Between(behindStep, N + 1, N + 4));
    ctx.AddCarrier(Between(behindStep, N + 2, N + 4));
  }
  ctx.AddCarrier(Between(behindStep, N + 1, N + 2));
  ctx.AddCarrier({.GearA = N + 3, .GearB = N + 3, .Layer = N + 4});
  ctx.AddCarrier({N + 5, N + 5});

  // The crank turns; gear "1" at the crank pin is held upright through the step gear running
  // round the held gear "4", so the pistons' pins move without turning.
  SetOrbitSpeedOfAll(s);
  SetSpeeds({{N + 4, N + 4, -s}, {N + 3, N + 3, (zFixed / z3) * s}});
  ctx.CopySpeeds(N + 2, N + 3);
  SetSpeeds({{N + 1, N + 1, -(z2 / zCrank) * Gears[N + 2].RelativeSpeed}});
  for (int k = 2; k <= N; ++k) Gears[k].OrbitSpeed = 0;  // wrist pins and crankcase
  SpeedScale = 3.0;
}

// [SECTION] Variant 11 and every other: eccentric planetary drive with eight connecting rods

void EccentricPlanetaryDrive(BuildContext& ctx, int /*Column*/) {
  constexpr double m = 1;
  constexpr double z1 = 15, z2 = 2 * z1, z3 = z1, z5 = 4 * z1 - 3;
  constexpr int kPins = 8;
  const double d5 = std::fabs(m * (2 * z2 + z1) / 2 - m * z5 / 2);
  const GearRow idler{.Name = "3", .ToothCount = z3, .Distance = m * (z3 + z1) / 2,
                      .PositionAngle = Pi - Pi / 3, .Plane = 0, .BodyRadius = 0.5 * m,
                      .SpinOffset = Pi, .Colours = kPlanetColours};
  GearRow idler2 = idler;
  idler2.PositionAngle = Pi + Pi / 3;
  const std::array<GearRow, 5> members{{
      {.Name = "1", .ToothCount = z1, .PositionAngle = Pi, .Plane = 0, .BodyRadius = 0.5 * m,
       .SpinOffset = Pi, .Colours = kSunColours},
      {.Name = "2", .ToothCount = z2, .Distance = m * (z2 + z1) / 2, .PositionAngle = 0,
       .Plane = 0, .BodyRadius = 0.5 * m, .SpinOffset = Pi, .Colours = kPlanetColours},
      idler,
      idler2,
      // The ring sits where gears 2, 3 and 4 all reach it: off the centre by d5.
      {.Name = "4", .ToothCount = z5, .Distance = d5, .Plane = 0,
       .BodyRadius = BodyAbovePitch(m, z5, 10), .SpinOffset = Pi, .LabelPosition = 5,
       .Colours = kRingColours},
  }};
  ctx.AddGears(members);
  const TColor pinColour = MemberPalette[5];
  constexpr double pinDistance = 34;
  ctx.AddPlanets({.ToothCount = 10, .Module = 0.5, .Parent = 5, .Distance = pinDistance,
                  .Plane = 0, .BodyRadius = 0, .SpinOffset = Pi, .TeethShown = false,
                  .Colours = {pinColour, pinColour}, .NumberColor = pinColour},
                 {.Count = kPins});
  const std::array<CarrierRow, 6> links{{{2, 3}, {3, 4}, {2, 4}, {1, 2}, {1, 3}, {1, 4}}};
  ctx.AddCarriers(links);

  // The ring shifts round without turning; each pin drives a rod to its own guide.
  const double y1 = pinDistance + 40 - d5 - 1, y2 = pinDistance + 40 + d5 + 1;
  ctx.AddArm({.Gear = 6, .CrankRadius = 20, .CrankAngle = Pi, .RodLength = 20,
              .HubEndRadius = 6, .GuidePoints = AxisGuide(y1, y2, (y1 + y2) / 2, (y1 + y2) / 2)});
  const double r1 = pinDistance + 26 - d5 - 1, r2 = pinDistance + 26 + d5 + 1;
  for (int j = 2; j <= kPins; ++j) {
    const double a = PlanetAngle(j, kPins);
    ctx.AddArm({.Gear = j + 5, .CrankRadius = 0, .CrankAngle = Pi + a, .RodLength = 26,
                .HubEndRadius = 6,
                .GuidePoints = TurnGuidePoints(AxisGuide(r1, r2, (r1 + r2) / 2, (r1 + r2) / 2),
                                               a)});
  }

  SetSpeeds({{1, 1, (z5 / z1) * s, s},
             {2, 2, -(z5 / z2) * s, s},
             {3, 4, -(z5 / z3) * s, s},
             {5, 5, -s, s}});
  SpeedScale = 3.0;
}

// [SECTION] Keys, titles and help by variant

struct CardanVariant {
  std::string_view Key;         // HintText
  std::string_view TitleDe;     // TitleLines[0]
  std::string_view TitleEn;
  std::string_view SubtitleDe;  // TitleLines[1]; empty = none
  std::string_view SubtitleEn;
  int Help;                     // ExampleHelpContext
  bool CentreOnOrigin;
  void (*Build)(BuildContext& ctx, int Column);
  int Column;                   // the variant's column in its group's table
};

constexpr std::string_view kCardanDe = "Cardanische Kreise";
constexpr std::string_view kCardanEn = "Cardano circles";

constexpr std::array<CardanVariant, 11> kCardanVariants{{
    {"Planeta", "Offenes Planetengetriebe", "Open planetary gear train",
     "Planeta Schnellpressenantrieb", "Planeta printing press mechanism", 610, false,
     PlanetaPress, 0},
    {"Kardankreispaar", kCardanDe, kCardanEn, "", "", 600, true, CardanPairWithIdlers, 0},
    {"Kardankreispaar", kCardanDe, kCardanEn, "", "", 600, true, CardanPairWithIdlers, 1},
    {"Kardankreispaar", kCardanDe, kCardanEn, "", "", 600, true, CardanPairWithIdlers, 2},
    {"Kardankreispaar_mit_Riementrieb", kCardanDe, kCardanEn, "", "", 600, true,
     CardanPairWithBelts, 0},
    {"Kardankreispaar", kCardanDe, kCardanEn, "", "", 600, true, TranslatingRing, 0},
    {"Burlat_Umlaufmotor", "Burlat-Umlaufmotor", "Burlat rotary engine", "Umlaufgetriebe",
     "Planetary gear", 620, true, RotaryEngine, 0},
    {"Bucherer_Umlaufmotor", "Bucherer-Umlaufmotor", "Bucherer rotary engine", "Standgetriebe",
     "Gear set with fixed axles", 620, true, RotaryEngine, 1},
    {"Salmson_Motor", "Salmson-Motor", "Salmson engine", "", "", 700, true, RadialEngine, 0},
    {"Nordberg_Motor", "Nordberg-Motor", "Nordberg engine", "", "", 700, true, RadialEngine, 1},
    {"Exzenter_Planetenantrieb", "Exzenter-Planetenantrieb", "Eccentric planetary gear", "", "",
     710, true, EccentricPlanetaryDrive, 0},
}};

}  // namespace

void CardanCircles(BuildContext& ctx) {
  const CardanVariant& v = ctx.PickRow(kCardanVariants);
  HintText = v.Key;
  TitleLines[0] = SelectLanguageText(v.TitleDe, v.TitleEn);
  TitleLines[1] = SelectLanguageText(v.SubtitleDe, v.SubtitleEn);
  ExampleHelpContext = v.Help;
  CentreOnOrigin = v.CentreOnOrigin;
  v.Build(ctx, v.Column);
}

}  // namespace tavrix
