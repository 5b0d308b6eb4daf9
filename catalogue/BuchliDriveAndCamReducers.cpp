// Buchli drive, cam reducer and hydraulic motor. The Buchli levers rock through the sine coupling
// of their spin to the sprung wheel; the cams are gears whose outline the drawing waves through
// style row 1: the inner cam (ModulationGear 1) with its Lobes, the outer cam (ModulationGear 2)
// with LobesGear2 and standing still, and the rollers' centre distance follows the inner cam.
#include "catalogue/BuchliDriveAndCamReducers.h"

#include <array>
#include <cmath>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"
#include "foundation/jvMath.h"

namespace tavrix {

namespace {

constexpr double kDegree = Pi / 180;

// [SECTION] Example 142: the Buchli drive

constexpr double kBuchliSpeed = 2;          // w, of the gear wheel and the axle
constexpr double kLeverSwing = 0.15 * Pi;   // f: gain of the levers' coupling, rad
constexpr double kWheelModule = 1;          // m1
constexpr double kWheelTeeth = 83;          // z1 of the gear wheel "2"
constexpr double kPinionTeeth = 19;         // z2 of the motor pinion "1"
constexpr double kLeverModule = 0.9;        // m3 = m4
constexpr double kLeverTeeth = 25;          // z3 = z4
constexpr double kAxleTeeth = kWheelTeeth + 4;  // z5 of the axle wheel "4"
constexpr double kIdlerTeeth = 37;          // "1b" of the second drive
constexpr int kDriveMembers = 7;            // gears of one drive
constexpr int kAxle = 5;                    // the axle wheel that drives the levers' coupling

constexpr double kLeverPitchRadius = 0.5 * kLeverModule * kLeverTeeth;

// The levers (i = 1, 2) sit on the gear wheel, meshing with each other across its vertical axis.
GearRow LeverRow(int i) {
  const double d3 = 0.325 * kWheelModule * kWheelTeeth;
  return {.Name = "3", .ToothCount = kLeverTeeth, .Module = kLeverModule, .Parent = 1,
          .Distance = d3,
          .PositionAngle = (2 * i - 3) * SafeArcSin(kLeverPitchRadius / d3) + Pi / 2,
          .Plane = 0, .BodyRadius = 0.5 * kLeverModule, .SpinOffset = i * Pi,
          .Colours = kOliveColours, .OrbitSpeed = kBuchliSpeed,
          .SpinCouplingGain = i == 1 ? -kLeverSwing : kLeverSwing, .CouplingDriver = kAxle};
}

// The links' ends on the axle wheel (i = 1, 2): undrawn points the rods point at.
GearRow LinkEndRow(int i) {
  const double d6 = 0.5 * kWheelModule * (kAxleTeeth - 8 - 12);
  const double reach = kLeverPitchRadius * (1 + std::cos(kLeverSwing)) / d6;
  return {.ToothCount = 20, .Module = 0.1 * kWheelModule, .Parent = kAxle, .Distance = d6,
          .PositionAngle = (3 - 2 * i) * SafeArcSin(reach) - Pi / 2, .Plane = 1,
          .BodyRadius = 0, .TeethShown = false, .Colours = {0x0000FF, 0x0000FF},
          .NumberColor = 0x0000FF, .OrbitSpeed = kBuchliSpeed};
}

void AddBuchliMembers(BuildContext& ctx) {
  constexpr double m1 = kWheelModule, z1 = kWheelTeeth, z2 = kPinionTeeth;
  ctx.AddGear({.Name = "2", .ToothCount = z1, .Module = m1, .Plane = -1, .BodyRadius = 14 * m1,
               .SpinOffset = -Pi / 2, .Colours = kPlanetColours, .RelativeSpeed = kBuchliSpeed});
  ctx.AddGear({.Name = "1", .ToothCount = z2, .Module = m1, .Distance = 0.5 * m1 * (z2 + z1),
               .PositionAngle = Pi, .Plane = -1, .BodyRadius = 0.5 * m1,
               .Colours = kSunColours, .RelativeSpeed = -(z1 / z2) * kBuchliSpeed});
  ctx.AddGear(LeverRow(1));
  ctx.AddGear(LeverRow(2));
  // The axle sits off the gear wheel's centre by the springs' play e.
  ctx.AddGear({.Name = "4", .ToothCount = kAxleTeeth, .Module = m1,
               .Distance = 0.25 * kLeverModule * kLeverTeeth, .Plane = 1,
               .BodyRadius = BodyBelowPitch(m1, kAxleTeeth, 6), .SpinOffset = -Pi / 2,
               .Partner = 1, .RollerRing = 1, .TeethShown = false, .Hatched = true,
               .Colours = kRingColours, .NumberColor = 0x800080, .RelativeSpeed = kBuchliSpeed});
  ctx.AddGear(LinkEndRow(1));
  ctx.AddGear(LinkEndRow(2));
}

// A link from each lever's crank pin to its point on the axle wheel.
void AddLeverLinks(BuildContext& ctx) {
  for (int i = 1; i <= 2; ++i)
    ctx.AddArm({.Gear = 2 + i, .RodGear = 5 + i, .CrankRadius = kLeverPitchRadius,
                .CrankAngle = Pi, .RodLength = 50});
}

// A second drive e2 to the right; the motor pinion "1a" drives both gear wheels through the idler
// "1b" halfway between them, and sits beyond it.
void AddSecondDrive(BuildContext& ctx) {
  const double e2 = 1.05 * kWheelModule * kAxleTeeth;
  ctx.AddGroupCopy(1, kDriveMembers, 0, e2);
  for (int i = 1; i <= 2; ++i) {
    ArmDat& copy = ctx.AddArm({});
    copy = Arms[i];
    copy.Gear += kDriveMembers;
    copy.RodGear += kDriveMembers;
  }
  GearDat& pinion = Gears[2];
  pinion.Name = "1a";
  pinion.Distance = 0;
  pinion.RelativeSpeed = -pinion.RelativeSpeed;
  GearDat& idler = Gears[2 + kDriveMembers];  // the pinion's copy
  idler.Name = "1b";
  idler.Module = kWheelModule;
  idler.ToothCount = kIdlerTeeth;
  idler.BodyRadius = 0.5 * idler.Module;
  idler.Distance = 0;
  idler.PositionAngle = Pi;
  idler.Plane = -1;
  SetColours(idler, kDarkPlanetColours);
  idler.RelativeSpeed = -Gears[1].RelativeSpeed * kWheelTeeth / kIdlerTeeth;
  // "1b" meshes with both gear wheels, halfway between them below the axis line.
  const double idlerRadius = 0.5 * idler.Module * idler.ToothCount;
  const double d = idlerRadius + 0.5 * kWheelModule * kWheelTeeth;
  const double s = -std::sqrt(d * d - (e2 / 2) * (e2 / 2));
  MoveGearBy(idler, s, e2 / 2);
  MoveGearBy(pinion, s - idlerRadius - 0.5 * pinion.Module * pinion.ToothCount, e2 / 2);
}

}  // namespace

void BuchliDrive(BuildContext& ctx) {
  HintText = "Buchli_Antrieb";
  TitleLines[0] = SelectLanguageText("Buchli-Antrieb", "Buchli drive");
  ExampleHelpContext = 580;
  CentreOnOrigin = false;
  SectionView2 = true;

  AddBuchliMembers(ctx);
  ctx.AddRollerRing({.SpokeCount = 9, .BoreRadius = 0, .HubRadius = 8 * kWheelModule,
                     .SpokeWidthHub = 35 * kDegree, .SpokeWidthRim = 20 * kDegree,
                     .SpokeAngle = 0});
  AddLeverLinks(ctx);
  if (ctx.Variant == 2) {
    SectionView2 = false;
    AddSecondDrive(ctx);
  }
  // Hatched in the section view, the axle wheel needs no rim line.
  RollerRings[1].RimLineShown = !SectionView2;
}

// [SECTION] Example 145: the cam reducer

namespace {

// One variant's column of the cam table.
struct CamColumn {
  double TeethPerLobe;  // e
  int InnerLobes;       // Lobes of the inner cam
  int OuterLobes;       // LobesGear2 of the outer cam
  int Mode;             // rollers: 0 outer − inner lobes (the cam turns back), 1 the sum, 2 half
  double Slippage;      // added to the slider's slippage s
};

constexpr std::array<CamColumn, 9> kCamColumns{{
    //  e  inner outer mode  slip
    {18, 2, 4, 1, 0},
    {20, 3, 5, 1, 0},
    {10, 4, 6, 1, 0},
    {8, 4, 7, 1, 0},
    {15, 3, 7, 2, 3},
    {12, 3, 8, 0, 4},
    {20, 4, 1, 1, 0},
    {20, 1, 4, 1, 5.5},
    {12, 1, 6, 0, 6.5},
}};

constexpr int kCamSliderMax = 10;
constexpr double kSlippagePerStep = 0.2;

int RollerCount(const CamColumn& Col) {
  switch (Col.Mode) {
    case 0: return Col.OuterLobes - Col.InnerLobes;
    case 1: return Col.InnerLobes + Col.OuterLobes;
    case 2: return static_cast<int>(Round((Col.InnerLobes + Col.OuterLobes) / 2.0));
    default: return 0;
  }
}

bool SlipsOnSlider(const BuildContext& ctx) { return ctx.Variant >= 1 && ctx.Variant <= 4; }

// The slippage s: from the slider in variants 1 to 4, plus the column's own. The rollers' pitch
// circles shrink by s and the inner cam's grows by 2s while every speed stays, so the rollers'
// rims slip on the cams.
double CamSlippage(BuildContext& ctx, const CamColumn& Col) {
  double s = 0;
  if (SlipsOnSlider(ctx)) {
    s = kSlippagePerStep * ctx.UseSliderWithin(kCamSliderMax);
  } else {
    TrackBarUsed = false;
  }
  s += Col.Slippage;
  if (SlipsOnSlider(ctx))
    TitleLines[1] = s < 0.01 ? SelectLanguageText("ohne Schlupf", "without slippage")
                             : SelectLanguageText("mit Schlupf", "with slippage");
  return s;
}

// The hidden gear 2, a half-size copy of the inner cam: the outer cam names it to take
// LobesGear2, and its spin is not followed.
void AddLobeSelector(BuildContext& ctx, int InnerCam) {
  GearDat& selector = Gears[ctx.AddGearCopy(InnerCam)];
  selector.Name.clear();
  selector.Module *= 0.5;
  selector.BodyRadius = 0;
  selector.ProfileShift = 0;
  selector.ModulationGear = 0;
  SetColours(selector, kHidden);
  selector.NumberColor = 0;
}

}  // namespace

void CamReducer(BuildContext& ctx) {
  HintText = "Kurvengetriebe";
  TitleLines[0] = SelectLanguageText("Kurvengetriebe", "Speed reducer with cams");
  ExampleHelpContext = 390;

  const CamColumn& col = ctx.PickRow(kCamColumns);
  const double s = CamSlippage(ctx, col);
  constexpr double m1 = 1;
  const double e = col.TeethPerLobe;
  const int r = RollerCount(col);
  StyleRows[1] = {.Lobes = col.InnerLobes, .LobesGear2 = col.OuterLobes,
                  .Amplitude = (ctx.Variant >= 5 ? 2 : 1) * m1, .BodyAmplitude = 0};
  const double amplitude = StyleRows[1].Amplitude;

  const double z1 = col.InnerLobes * e;
  const double z3 = std::abs(col.OuterLobes - col.InnerLobes) * 0.5 * e;
  const double zOuter = 2 * z3 + z1;
  const int inner = ctx.AddGear({.Name = "IC", .ToothCount = z1, .Module = m1, .Plane = 0,
                                 .ProfileShift = 2 * s, .BodyRadius = 0.25 * m1 * z1,
                                 .ModulationGear = 1, .TeethShown = false,
                                 .Colours = kSunColours});
  AddLobeSelector(ctx, inner);
  const int rollers =
      ctx.AddPlanets({.Name = "Ro", .ToothCount = z3, .Module = m1,
                      .Distance = 0.5 * m1 * (z3 + z1 + 2 * s), .Plane = 0, .ProfileShift = -s,
                      .BodyRadius = 0, .ModulationGear = 1, .TeethShown = false,
                      .Colours = kPlanetColours},
                     {.Count = r});
  AddRollerPins(ctx, rollers, r);
  const double outerBody = 0.55 * m1 * zOuter + amplitude;
  const int outer = ctx.AddGear({.Name = "OC", .ToothCount = zOuter, .Module = m1, .Plane = 0,
                                 .BodyRadius = outerBody, .LabelPosition = 3,
                                 .ModulationGear = 2, .TeethShown = false,
                                 .Colours = kRingColours});
  // The cage: a band round the roller axles, as wide as a third of a roller in the slider
  // variants and 0.12 of the outer cam's body radius in the others.
  const bool slider = SlipsOnSlider(ctx);
  const double zCage = 0.5 * (z1 + zOuter + 4 * s) - (slider ? z3 / 3 : 0.12 * outerBody);
  const double band = slider ? m1 * z3 / 3 : 0.12 * outerBody;
  ctx.AddGear({.ToothCount = zCage, .Module = m1, .Plane = 1,
               .BodyRadius = 0.5 * m1 * zCage + band, .TeethShown = false,
               .IsCarrierGear = true, .Colours = kGreyColours, .NumberColor = 0xFFFFFF});

  // Every member orbits at 1 with the cage; the outer cam stands and the rollers roll on it.
  const double camSpeed = (col.Mode == 0 ? -1.0 : 1.0) * col.OuterLobes / col.InnerLobes;
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{inner, inner + 1, camSpeed}, {rollers, rollers + 2 * r - 1, -zOuter / z3},
             {outer, outer, -1}});
}

// [SECTION] Example 146: the hydraulic motor

void HydraulicMotor(BuildContext& ctx) {
  HintText = "Hydromotor";
  TitleLines[0] = SelectLanguageText("Hydromotor", "Hydraulic motor");
  ExampleHelpContext = 400;
  if (ctx.Variant > 2) return;

  constexpr double m1 = 1;
  const double e = ctx.PickFloat2(28, 22);
  StyleRows[1] = {.Lobes = ctx.PickInt2(3, 1), .LobesGear2 = ctx.PickInt2(4, 3),
                  .Amplitude = ctx.PickFloat2(5, 2) * m1, .BodyAmplitude = 0};
  const StyleRowDat& style = StyleRows[1];
  const int r = style.Lobes + style.LobesGear2;  // pistons

  const double z1 = style.Lobes * e;
  const double z3 = (style.LobesGear2 - style.Lobes) * 0.5 * e;
  const double zOuter = 2 * z3 + z1;
  const int inner = ctx.AddGear({.Name = "1", .ToothCount = z1, .Module = m1, .Plane = 0,
                                 .BodyRadius = ctx.PickFloat2(0.25 * z1, 0.5) * m1,
                                 .ModulationGear = 1, .Colours = kSunColours});
  AddLobeSelector(ctx, inner);
  // A tooth gap of the first piston faces a tooth of the cam: the tail's phase alignment then
  // turns the pistons, not the cam, whose lobes must stay in line with the outer cam's.
  const int pistons = ctx.AddPlanets(
      {.Name = "2", .ToothCount = z3, .Module = m1, .Distance = 0.5 * m1 * (z3 + z1), .Plane = 0,
       .BodyRadius = ctx.PickFloat2(0.5, 5) * m1, .SpinOffset = Pi - Pi / z3,
       .ModulationGear = 1, .Colours = kPlanetColours},
      {.Count = r});
  const int outer = ctx.AddGear({.Name = "3", .ToothCount = zOuter, .Module = m1, .Plane = 0,
                                 .BodyRadius = BodyAbovePitch(m1, zOuter, 6) + style.Amplitude,
                                 .LabelPosition = 3, .ModulationGear = 2,
                                 .Colours = kRingColours});

  SetOrbitSpeedOfAll(1);
  SetSpeeds({{inner, inner + 1, zOuter / z1}, {pistons, pistons + r - 1, -zOuter / z3},
             {outer, outer, -1}});
}

}  // namespace tavrix
