// Belt-variator power-split transmissions: the variator coupled to a planetary set (410), the
// two-range drive with a power-split and a direct range and the DualDrive CVT (420). A pulley's
// ToothCount is its effective diameter in modules; the belt runs on the two pitch circles, and the
// pulleys turn in the inverse ratio of their sizes.
#include "catalogue/BeltVariatorTransmissions.h"

#include <array>
#include <cmath>
#include <string>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"

namespace tavrix {

namespace {

constexpr double kPulleyMean = 30;  // teeth of both pulleys at the variator's middle setting
constexpr MemberColours kPulleyColours{0xFFFF00, 0xFF0000};

// [SECTION] Example 410: the variator coupled to a planetary set

constexpr int kCoupledSliderMax = 20;  // the reset's range: the definition sets none
constexpr int kCoupledMiddle = 10;     // slider position of the middle setting

// What the two variants change: the input gear "8" and the body of the driving pulley.
struct CoupledColumn {
  double InputTeeth;       // z5, gear "8" on the input shaft
  double PulleyBodyDepth;  // pulley "1": body this many modules inside the pitch circle; 0: none
};

constexpr std::array<CoupledColumn, 2> kCoupledColumns{{
    // z5  body
    {46, 0},
    {23, 4},
}};

// Gear numbers: the planetary set comes first in slots 8..12, then gears 1..7, then the frame.
constexpr int kCoupledSun = 8, kCoupledPlanet = 9, kCoupledRing = 12, kCoupledFrame = 13;
constexpr int kCoupledPlanets = 3;

constexpr MemberColours kSunShaftColours{0x00FFFF, 0x0000FF};      // gear "#" on the sun's shaft
constexpr MemberColours kRingToothingColours{0x800080, 0x0000FF};  // the ring's outer teeth

// The tooth counts, named by gear number as the speeds use them.
struct CoupledTeeth {
  double z1, z2, z3, z4, z5, z8, z9, z12;
};

CoupledTeeth CoupledTeethOf(const CoupledColumn& col) {
  constexpr double z8 = 19, z9 = 26, z12 = 2 * z9 + z8;
  // Gear "4" takes half the ring's teeth, 35.5 rounded half to even.
  return {z8, static_cast<double>(Round(z12 / 2)), 46, z12, col.InputTeeth, z8, z9, z12};
}

// The planetary set in slots 8..12: sun "5", planets "6", ring "7".
void SetCoupledPlanetarySet(BuildContext& ctx, const CoupledTeeth& z) {
  constexpr double m8 = 1;
  ctx.SetGear(kCoupledSun, {.Name = "5", .ToothCount = z.z8, .Module = m8, .Plane = -2,
                            .Colours = kSunColours});
  SetPlanets(kCoupledPlanet,
             {.Name = "6", .ToothCount = z.z9, .Module = m8, .Distance = 0.5 * m8 * (z.z8 + z.z9),
              .Plane = -2, .Colours = kPlanetColours},
             {.Count = kCoupledPlanets});
  ctx.SetGear(kCoupledRing, {.Name = "7", .ToothCount = z.z12, .Module = m8, .Plane = -2,
                             .BodyRadius = BodyAbovePitch(m8, z.z12, 4), .Colours = kRingColours});
}

// Gears 1..7 and the frame: the train from pulley "2" to the sun's shaft at angle 0.4π, the gear
// pair from the input shaft to the ring's outer teeth at 0.65π, and the variator between them.
void SetCoupledDrive(BuildContext& ctx, const CoupledColumn& col, const CoupledTeeth& z,
                     const VariatorPulleys& pulleys) {
  constexpr double m1 = 1, a1 = 0.4 * Pi;
  const double d3 = 0.5 * m1 * (2 * z.z2 + z.z1 + z.z3);
  constexpr double m4 = 1.2, a4 = 0.65 * Pi;
  const double d5 = 0.5 * m4 * (z.z4 + z.z5);
  constexpr double m6 = 1;
  const std::array<GearRow, 7> drive{{
      {.Name = "#", .ToothCount = z.z1, .Module = m1, .PositionAngle = a1, .Plane = -1,
       .Colours = kSunShaftColours},
      {.Name = "4", .ToothCount = z.z2, .Module = m1, .Distance = 0.5 * m1 * (z.z1 + z.z2),
       .PositionAngle = a1, .Plane = -1, .Colours = kDarkPlanetColours},
      {.Name = "3", .ToothCount = z.z3, .Module = m1, .Distance = d3, .PositionAngle = a1,
       .Plane = -1, .Colours = kDarkPlanetColours},
      {.Name = "9", .ToothCount = z.z4, .Module = m4, .PositionAngle = a4, .Plane = 0,
       .BodyRadius = BodyBelowPitch(m4, z.z4, 3), .Colours = kRingToothingColours},
      {.Name = "8", .ToothCount = z.z5, .Module = m4, .Distance = d5, .PositionAngle = a4,
       .Plane = 0, .Colours = kRingToothingColours},
      {.Name = "1", .ToothCount = pulleys.Driving, .Module = m6, .Distance = d5,
       .PositionAngle = a4, .Plane = 1,
       .BodyRadius = col.PulleyBodyDepth > 0
                         ? BodyBelowPitch(m6, pulleys.Driving, col.PulleyBodyDepth)
                         : 0.0,
       .Colours = kPulleyColours},
      {.Name = "2", .ToothCount = pulleys.Driven, .Module = m6, .Distance = d3,
       .PositionAngle = a1, .Plane = 1, .Colours = kPulleyColours},
  }};
  for (int k = 1; k <= 7; ++k) ctx.SetGear(k, drive[k - 1]);
  // Undrawn, it covers pulley "1" at its largest, as gear "3" covers pulley "2": the picture keeps
  // its scale over the whole slider.
  ctx.SetGear(kCoupledFrame, {.ToothCount = kPulleyMean + kCoupledMiddle, .Module = m6,
                              .Distance = d5, .PositionAngle = a4, .Plane = 1,
                              .Colours = kHidden});
}

// The input shaft (gear "8" and pulley "1") turns at 1. The variator and the train "3"-"4"-"#"
// drive the sun, the gear pair "8"-"9" the ring; the carrier, the output, follows by Willis.
void SetCoupledSpeeds(const CoupledTeeth& z, const VariatorPulleys& pulleys) {
  const double belt = pulleys.Ratio();       // pulley "2" and gear "3"
  const double sun = (z.z3 / z.z1) * belt;   // gear "#" and the sun
  const double ring = -z.z5 / z.z4;          // the ring's outer teeth and the ring
  const double k = z.z12 / z.z8;
  const double carrier = (sun + k * ring) / (1 + k);
  SetSpeeds({{1, 1, sun},
             {2, 2, -(z.z3 / z.z2) * belt},
             {3, 3, belt},
             {4, 4, ring},
             {5, 6, 1},
             {7, 7, belt},
             {kCoupledSun, kCoupledSun, sun},
             {kCoupledPlanet, kCoupledPlanet + kCoupledPlanets - 1,
              -(z.z12 / z.z9) * (carrier - ring), carrier},
             {kCoupledRing, kCoupledRing, ring}});
}

}  // namespace

void VariatorCoupledSet(BuildContext& ctx) {
  HintText = "Stellkoppelgetriebe";
  TitleLines[0] =
      SelectLanguageText("Stellkoppelgetriebe", "CVT - Continuously Variable Transmission");
  TitleLines[1] = "   " + SelectLanguageText("Antrieb: obere Welle des Stellantriebs",
                                             "Input: upper shaft of the CVT");
  TitleLines[2] = "   " + SelectLanguageText("Abtrieb: Steg", "Output: carrier");
  ExampleHelpContext = 1500;
  CentreOnOrigin = false;

  // Kept within the range, so no pulley shrinks to nothing whatever position a rebuild finds.
  const int P = ctx.UseSliderWithin(kCoupledSliderMax);
  const VariatorPulleys pulleys = VariatorAt(kPulleyMean, P - kCoupledMiddle);

  const CoupledColumn& col = ctx.PickRow(kCoupledColumns);
  const CoupledTeeth z = CoupledTeethOf(col);
  SetCoupledPlanetarySet(ctx, z);
  SetCoupledDrive(ctx, col, z, pulleys);
  GearCount = kCoupledFrame;

  ctx.AddBelt({.GearA = 6, .GearB = 7, .Layer = 7});
  ctx.AddCarrierRing(kCoupledPlanet, kCoupledPlanet + kCoupledPlanets - 1);
  SetCoupledSpeeds(z, pulleys);
  SpeedScale = 2;
}

namespace {

// [SECTION] Example 420, variant 1: two ranges, power split and direct

constexpr int kTwoRangeSliderMax = 40;
constexpr int kLastSplitPosition = 20;  // up to here the power-split range, beyond it the direct

constexpr MemberColours kDisengagedColours{0x808080, 0xC0C0C0};

// The variator sweeps from one end to the other in the power-split range and back in the direct
// range.
double TwoRangeOffset(int P) {
  return P <= kLastSplitPosition ? 10.0 - P : P - 30.0;
}

struct TwoRangeTeeth {
  double Sun = 36, Planet = 32, Ring = 2 * Planet + Sun - 1;  // z1, z2..4, z5
  double Carrier = 48, Idler = 20, Input = 24;                // z6, z7, z8
};

void AddTwoRangeMembers(BuildContext& ctx, const TwoRangeTeeth& z, const VariatorPulleys& pulleys) {
  constexpr double m1 = 1;
  constexpr double mp = m1 * 32 / 32;
  constexpr double ringShift = 0.5;
  // The carrier gear "6" is sized so that its body reaches the planets' centres.
  const double m6 = (z.Sun + z.Planet) * m1 / (z.Carrier - 4);
  constexpr double a6 = Pi / 2;
  const double d7 = 0.5 * m6 * (z.Carrier + z.Idler);
  // Gear "8" stands at a chosen distance, turned about the origin until it meets gear "7".
  const double d8 = 0.345 * m6 * (2 * z.Idler + z.Carrier + z.Input);
  const double a8 = a6 + CosineRuleAngle(0.5 * m6 * (z.Idler + z.Input), d8, d7);
  constexpr double m9 = 0.85;

  ctx.AddGear({.Name = "3", .ToothCount = z.Sun, .Module = m1, .Plane = -1,
               .Colours = kSunColours});
  ctx.AddPlanets({.Name = "4", .ToothCount = z.Planet, .Module = mp,
                  .Distance = 0.5 * (m1 * z.Sun + mp * z.Planet), .Plane = -1,
                  .Colours = kPlanetColours},
                 {.Count = 3});
  // The profile shift widens the ring's body as a length, not in modules (m = 1 here).
  const int ring = ctx.AddGear({.Name = "5", .ToothCount = z.Ring, .Module = m1, .Plane = -1,
                                .ProfileShift = ringShift,
                                .BodyRadius = 0.5 * m1 * z.Ring + ringShift + 4 * m1,
                                .Colours = kRingColours});
  const std::array<GearRow, 5> drive{{
      {.Name = "6", .ToothCount = z.Carrier, .Module = m6, .PositionAngle = a6, .Plane = 0,
       .BodyRadius = BodyBelowPitch(m6, z.Carrier, 4), .SpinOffset = Pi,
       .Colours = kDarkPlanetColours},
      {.Name = "7", .ToothCount = z.Idler, .Module = m6, .Distance = d7, .PositionAngle = a6,
       .Plane = 0, .Colours = kDarkPlanetColours},
      {.Name = "8", .ToothCount = z.Input, .Module = m6, .Distance = d8, .PositionAngle = a8,
       .Plane = 0, .Colours = kDarkPlanetColours},
      {.Name = "1", .ToothCount = pulleys.Driving, .Module = m9, .Distance = d8,
       .PositionAngle = a8, .Plane = 1, .BodyRadius = BodyBelowPitch(m9, pulleys.Driving, 4),
       .Colours = kPulleyColours},
      {.Name = "2", .ToothCount = pulleys.Driven, .Module = m9, .Plane = 1,
       .BodyRadius = BodyBelowPitch(m9, pulleys.Driven, 4), .Colours = kPulleyColours},
  }};
  ctx.AddGears(drive);
  // An undrawn copy of the ring, moved off the centre, widens the view on the far side.
  GearDat& frame = Gears[ctx.AddGearCopy(ring)];
  frame.Distance = 8 * frame.Module;
  frame.PositionAngle = Pi;
  SetColours(frame, kHidden);
}

// Power split: gears "8"-"7"-"6" turn the carrier at z8/z6, the variator turns the sun; the ring
// is the output.
void SetPowerSplitSpeeds(const TwoRangeTeeth& z, double Variator) {
  const double c = z.Input / z.Carrier, s = Variator;
  SetSpeeds({{1, 1, s - c, c},
             {2, 4, (z.Sun / z.Planet) * (c - s), c},
             {5, 5, (z.Sun / z.Ring) * (c - s), c},
             {6, 6, c},
             {7, 7, -z.Input / z.Idler},
             {8, 9, 1},
             {10, 10, s}});
}

// Direct: the planetary set turns as one block with the sun's pulley; gears "7" and "8" run
// disengaged behind the carrier gear.
void SetDirectSpeeds(const TwoRangeTeeth& z, double Variator) {
  const double e = Variator;
  SetSpeeds({{1, 5, 0, e},
             {6, 6, e},
             {7, 7, -(z.Carrier / z.Idler) * e},
             {8, 8, (z.Carrier / z.Input) * e},
             {9, 9, 1},
             {10, 10, e}});
  SetColours(Gears[7], kDisengagedColours);
  SetColours(Gears[8], kDisengagedColours);
}

void TwoRangeDrive(BuildContext& ctx) {
  HintText = "Zweibereichsantrieb_CVT";
  TitleLines[0] =
      SelectLanguageText("Zweibereichsantrieb mit CVT", "Two-speed transmission with CVT");
  TitleLines[2] =
      "   " + SelectLanguageText("Antrieb: obere Welle des Stellantriebs, Abtrieb: Hohlrad",
                                 "Input: upper shaft of CVT, output: ring gear");
  ExampleHelpContext = 1500;
  CentreOnOrigin = false;

  const int P = ctx.UseSliderWithin(kTwoRangeSliderMax);
  const bool split = P <= kLastSplitPosition;
  TitleLines[1] =
      "   " + (split ? SelectLanguageText("Bereich mit Leistungsverzweigung", "power split")
                     : SelectLanguageText("Direkter Bereich", "direct drive"));
  const VariatorPulleys pulleys = VariatorAt(kPulleyMean, TwoRangeOffset(P));

  const TwoRangeTeeth z;
  AddTwoRangeMembers(ctx, z, pulleys);
  ctx.AddBelt({.GearA = 9, .GearB = 10, .Layer = 10});
  ctx.AddJoints(2, 4);

  // The input shaft, gears "8" and "1", turns at 1.
  if (split)
    SetPowerSplitSpeeds(z, pulleys.Ratio());
  else
    SetDirectSpeeds(z, pulleys.Ratio());
  SpeedScale = 2;
}

// [SECTION] Example 420, variant 2: the DualDrive CVT

constexpr int kDualDriveSliderMax = 12;
constexpr int kDualDrivePlanets = 3;  // per set of planets

// Gear numbers by role.
struct DualDriveRoles {
  int SunA = 1;            // "1", the first variable input
  int PlanetsA = 2;        // "2a", meshing with sun A
  int PlanetsB = 5;        // "2b", on the shafts of the planets 2a
  int Idlers = 8;          // "4", between the planets 2b and sun B
  int SunB = 11;           // "3", the second variable input
  int Carrier = 12;        // "5", the constant input
  int PlanetsC = 13;       // "2c", on the shafts of the planets 2a
  int Output = 16;         // "6"
  int Count = 16;
};
constexpr DualDriveRoles kDual{};

struct DualDriveTeeth {
  double SunA = 35, PlanetA = 37, PlanetB = PlanetA - 12, Idler = 19, SunB = 22, PlanetC = 17,
         Output = 55;
};

// The members, every module 1. Sun B's teeth are known before the idlers are placed, so the
// idlers mesh with it as well as with the planets 2b (placing them before sun B is filled would
// take its reset teeth, 20, and leave them short of it).
void SetDualDriveMembers(BuildContext& ctx, const DualDriveTeeth& z) {
  constexpr double m = 1;
  const std::string var = SelectLanguageText("an var.", "in var.");
  const double d2 = 0.5 * m * (z.SunA + z.PlanetA);
  const double dIdler = 0.5 * m * (z.SunB + z.Idler);
  // Each idler turned from its planet 2a until it meets the planet 2b on the same shaft.
  const double idlerTurn = CosineRuleAngle(0.5 * m * (z.PlanetB + z.Idler), d2, dIdler);
  const double carrierTeeth = static_cast<double>(Round(1.3 * z.PlanetA)) + z.SunA;
  const PlanetSpread spread{.Count = kDualDrivePlanets};

  ctx.SetGear(kDual.SunA, {.Name = "1  (" + var + ")", .ToothCount = z.SunA, .Module = m,
                           .Plane = -2, .BodyRadius = BodyBelowPitch(m, z.SunA, 4),
                           .Colours = kSunColours});
  SetPlanets(kDual.PlanetsA, {.Name = "2a", .ToothCount = z.PlanetA, .Module = m, .Distance = d2,
                              .Plane = -2, .BodyRadius = 0.5 * m, .Colours = kPlanetColours},
             spread);
  SetPlanets(kDual.PlanetsB, {.Name = "2b", .ToothCount = z.PlanetB, .Module = m, .Distance = d2,
                              .Plane = -1, .BodyRadius = 0.5 * m, .Colours = kPlanetColours},
             spread);
  LinkPartners(kDual.PlanetsB, kDual.PlanetsB + kDualDrivePlanets - 1,
               kDual.PlanetsA - kDual.PlanetsB);
  SetPlanets(kDual.Idlers, {.Name = "4", .ToothCount = z.Idler, .Module = m, .Distance = dIdler,
                            .PositionAngle = idlerTurn, .Plane = -1, .BodyRadius = 0.5 * m,
                            .Colours = kOliveColours},
             spread);
  ctx.SetGear(kDual.SunB, {.Name = "3  (" + var + ")", .ToothCount = z.SunB, .Module = m,
                           .Plane = -1, .BodyRadius = 0.5 * m, .Colours = kSunColours});
  // The carrier, a hatched disc without teeth reaching just inside the idlers' centres.
  ctx.SetGear(kDual.Carrier,
              {.Name = "5  (" + SelectLanguageText("an konst.", "in const.") + ")",
               .ToothCount = carrierTeeth, .Module = m, .Plane = 0, .BodyRadius = dIdler - 2 * m,
               .SpinOffset = Pi, .HoleCircle = 1, .TeethShown = false, .Hatched = true,
               .Colours = {ModelBackgroundColors[1], 0x000080}, .NumberColor = 0x000080});
  SetPlanets(kDual.PlanetsC, {.Name = "2c", .ToothCount = z.PlanetC, .Module = m, .Distance = d2,
                              .Plane = 1, .BodyRadius = 0.5 * m, .Colours = kPlanetColours},
             spread);
  ctx.SetGear(kDual.Output, {.Name = "6  (" + SelectLanguageText("ab", "out") + ")",
                             .ToothCount = z.Output, .Module = m, .Plane = 1,
                             .BodyRadius = BodyBelowPitch(m, z.Output, 4),
                             .Colours = kRingColours});
  GearCount = kDual.Count;
}

// Everything orbits with the carrier at 1. The output's speed, set by the slider, fixes the
// planets' spin; through them and the idlers it fixes both variable inputs.
void SetDualDriveSpeeds(const DualDriveTeeth& z, double Output) {
  const double planet = -(z.Output / z.PlanetC) * (Output - 1);
  const double idler = -(z.PlanetB / z.Idler) * planet;
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{kDual.Output, kDual.Output, Output - 1},
             {kDual.PlanetsC, kDual.PlanetsC + kDualDrivePlanets - 1, planet},
             {kDual.PlanetsB, kDual.PlanetsB + kDualDrivePlanets - 1, planet},
             {kDual.Idlers, kDual.Idlers + kDualDrivePlanets - 1, idler},
             {kDual.SunB, kDual.SunB, -(z.Idler / z.SunB) * idler},
             {kDual.PlanetsA, kDual.PlanetsA + kDualDrivePlanets - 1, planet},
             {kDual.SunA, kDual.SunA, -(z.PlanetA / z.SunA) * planet}});
}

void DualDriveCvt(BuildContext& ctx) {
  HintText = "DualDrive_CVT";
  TitleLines[0] = "DualDrive CVT";
  ExampleHelpContext = 1510;

  // The slider sets the output directly, from −1 to 3 with the constant input at 1. Its own
  // maximum, not whatever range a rebuild in place finds, scales it.
  const int P = ctx.UseSliderWithin(kDualDriveSliderMax);
  const double output = 4.0 * P / kDualDriveSliderMax - 1;

  const DualDriveTeeth z;
  SetDualDriveMembers(ctx, z);
  SectionView2 = true;
  // Pockets in the carrier disc where the planet shafts pass.
  const GearDat& planetB = Gears[kDual.PlanetsB];
  ctx.AddHolePitch({.Positions = 6 * kDualDrivePlanets, .HoleCount = 6 * kDualDrivePlanets,
                    .PocketDistance = planetB.Distance,
                    .PocketRadius = 0.125 * planetB.Module * planetB.ToothCount,
                    .StartAngle = planetB.PositionAngle});
  ctx.AddJoints(kDual.Idlers, kDual.Idlers + kDualDrivePlanets - 1, {.Layer = kDual.PlanetsC});

  SetDualDriveSpeeds(z, output);
  // The variable input that turns slower than twice the carrier idles: drawn grey.
  const int idle = std::abs(AbsoluteSpeed(kDual.SunB)) < 2 ? kDual.SunB : kDual.SunA;
  SetColours(Gears[idle], kGreyColours);
}

}  // namespace

void TwoRangeVariatorDrive(BuildContext& ctx) {
  if (ctx.Variant == 1)
    TwoRangeDrive(ctx);
  else
    DualDriveCvt(ctx);
}

}  // namespace tavrix
