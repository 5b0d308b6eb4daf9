// Example 435, the stranding machine with an adjustable reel back-twist, and example 437, the
// gear trains for contra-rotating propellers. One function per member group or variant.
#include "catalogue/StrandingAndContraRotating.h"

#include <array>
#include <cmath>
#include <string>

#include "catalogue/BuilderRoutines.h"
#include "foundation/jvMath.h"

namespace tavrix {

namespace {

constexpr MemberColours kPurpleColours{0x800080, 0x0000FF};  // a ring turned round from red
constexpr MemberColours kPulleyColours{0xFFFF00, 0xFF0000};  // the variator pulleys
constexpr TColor kCarrierPurple = 0x800080;                  // carrier arms of 437

// [SECTION] Example 435: stranding machine

// Slots: gears "1" to "12" sit in the slots of their numbers; the rotor's set follows.
constexpr int kStrandingSun = 13;      // "S1"
constexpr int kFirstP1 = 14;           // three planets "P1"
constexpr int kFirstP2 = 17;           // three planets "P2", each on the shaft of a "P1"
constexpr int kStrandingRing = 20;     // "H2"
constexpr int kReelDrive = 21;         // "13", on the ring's shaft
constexpr int kFirstReel = 22;         // eight reels "14"
constexpr int kStrandingSpacer = 30;   // undrawn: keeps the view steady round pulley 8
constexpr int kStrandingPlanets = 3;
constexpr int kReels = 8;
static_assert(kFirstP2 == kFirstP1 + kStrandingPlanets);
static_assert(kStrandingSpacer == kFirstReel + kReels);

constexpr int kVariatorSteps = 20;  // slider 0..20

// The tooth counts, modules and places the members share; pulleys 7 and 8 follow the slider.
struct StrandingTrain {
  // Motor to rotor and to the first variator shaft, module 1 (gears 5 and 6: 0.37).
  double z1 = 17, z2 = 35, z3 = 16, z4 = 83, z5 = 79, z6 = 68;
  double m5 = 0.37;
  // The variator pulleys, module 0.75, their teeth summing to 60 at every position.
  double z7, z8;
  double mPulley = 0.75;
  // From pulley 8 back to the rotor's axis (gears 9 and 10: module 0.37).
  double z9 = 17, z10 = 79, z11 = 16, z12 = 83;
  double m9 = 0.37;
  // The rotor's planetary set: sun, planets, ring, and the reel drive.
  double zSun = 72, zP1 = 40, zP2 = 20, zRing = 132, zDrive = 80, zReel = 16;
  double mSun = 0.44;

  explicit StrandingTrain(int P) : z7(20 + P), z8(40 - P) {}

  double D3() const { return 0.5 * (z4 + z3); }                // gears 2, 3, 5, 8, 9 from the axis
  double D10() const { return D3() - 0.5 * m9 * (z9 + z10); }  // gears 10 and 11
  // Gear 12's module makes 11 and 12 mesh at gear 10's distance. Gear 11 takes it too, so it is
  // worked out before either gear is written.
  double M12() const { return 2 * D10() / (z11 + z12); }
  double MDrive() const { return 1.9 * mSun; }
};

// Gears "1" to "12": the motor pinion, the rotor "4", and the variator chain to gear "12".
void SetStrandingDrive(BuildContext& ctx, const StrandingTrain& t) {
  constexpr double a4 = 3 * Pi / 2;  // every shaft of the drive lies on this side of the axis
  const double d3 = t.D3();
  const double l1 = 0.5 * (t.z2 + t.z1);       // gear 1 sits this far from gear 2, along +y
  const double l6 = 0.5 * t.m5 * (t.z5 + t.z6);  // gear 6 this far from gear 5, along −y
  const double d6 = std::hypot(l6, d3), a6 = VectorAngle(d3, l6) + Pi;
  constexpr double a8 = 1.2 * Pi;
  const double d10 = t.D10(), m12 = t.M12();
  const std::string input = "1  " + SelectLanguageText("(an)", "(in)");

  ctx.SetGear(4, {.Name = "4", .ToothCount = t.z4, .PositionAngle = a4, .Plane = -3,
                  .BodyRadius = BodyBelowPitch(1, t.z4, 5), .SpinOffset = Pi / 8,
                  .Colours = kOliveColours});
  ctx.SetGear(3, {.Name = "3", .ToothCount = t.z3, .Distance = d3, .PositionAngle = a4,
                  .Plane = -3, .BodyRadius = 0.5, .Colours = kOliveColours});
  ctx.SetGear(2, {.Name = "2", .ToothCount = t.z2, .Distance = d3, .PositionAngle = a4,
                  .Plane = -4, .BodyRadius = BodyBelowPitch(1, t.z2, 3.5),
                  .Colours = kOliveColours});
  ctx.SetGear(1, {.Name = input, .ToothCount = t.z1, .Distance = std::hypot(l1, d3),
                  .PositionAngle = 2 * Pi - VectorAngle(d3, l1), .Plane = -4, .BodyRadius = 0.5,
                  .Colours = kSunColours});
  ctx.SetGear(5, {.Name = "5", .ToothCount = t.z5, .Module = t.m5, .Distance = d3,
                  .PositionAngle = a4, .Plane = -2, .BodyRadius = BodyBelowPitch(t.m5, t.z5, 10),
                  .Colours = kOliveColours});
  ctx.SetGear(6, {.Name = "6", .ToothCount = t.z6, .Module = t.m5, .Distance = d6,
                  .PositionAngle = a6, .Plane = -2, .BodyRadius = 2 * t.m5,
                  .Colours = kOliveColours});
  ctx.SetGear(7, {.Name = "7", .ToothCount = t.z7, .Module = t.mPulley, .Distance = d6,
                  .PositionAngle = a6, .Plane = -1, .BodyRadius = 2 * t.mPulley,
                  .Colours = kPulleyColours});
  ctx.SetGear(8, {.Name = "8", .ToothCount = t.z8, .Module = t.mPulley, .Distance = d3,
                  .PositionAngle = a8, .Plane = -1, .BodyRadius = 2 * t.mPulley,
                  .Colours = kPulleyColours});
  ctx.SetGear(9, {.Name = "9", .ToothCount = t.z9, .Module = t.m9, .Distance = d3,
                  .PositionAngle = a8, .Plane = 0, .BodyRadius = 2 * t.m9,
                  .Colours = kDarkPlanetColours});
  ctx.SetGear(10, {.Name = "10", .ToothCount = t.z10, .Module = t.m9, .Distance = d10,
                   .PositionAngle = a8, .Plane = 0, .BodyRadius = BodyBelowPitch(t.m9, t.z10, 8),
                   .Colours = kDarkPlanetColours});
  ctx.SetGear(11, {.Name = "11", .ToothCount = t.z11, .Module = m12, .Distance = d10,
                   .PositionAngle = a8, .Plane = 1, .BodyRadius = 2 * m12,
                   .Colours = kDarkPlanetColours});
  ctx.SetGear(12, {.Name = "12", .ToothCount = t.z12, .Module = m12, .PositionAngle = a8,
                   .Plane = 1, .BodyRadius = 2 * m12, .Colours = kDarkPlanetColours});
}

// The rotor's set: the sun "S1" on gear 12's shaft, step planets "P1"/"P2", the ring "H2" with
// the reel drive "13", and the reels "14" round it.
void SetStrandingRotorSet(BuildContext& ctx, const StrandingTrain& t) {
  const double m = t.mSun, mDrive = t.MDrive();
  const double dPlanets = 0.5 * m * (t.zSun + t.zP1);
  const PlanetSpread planets{.Count = kStrandingPlanets};
  const std::string reel = "14  " + SelectLanguageText("(Spule)", "(Reel)");

  ctx.SetGear(kStrandingSun, {.Name = "S1", .ToothCount = t.zSun, .Module = m, .Plane = 2,
                              .BodyRadius = 5 * m, .Colours = kDarkPlanetColours});
  SetPlanets(kFirstP1, {.Name = "P1", .ToothCount = t.zP1, .Module = m, .Distance = dPlanets,
                        .Plane = 2, .BodyRadius = 2 * m, .Colours = kPlanetColours},
             planets);
  SetPlanets(kFirstP2, {.Name = "P2", .ToothCount = t.zP2, .Module = m, .Distance = dPlanets,
                        .Plane = 3, .BodyRadius = 2 * m, .Colours = kPlanetColours},
             planets);
  ctx.SetGear(kStrandingRing, {.Name = "H2", .ToothCount = t.zRing, .Module = m, .Plane = 3,
                               .BodyRadius = BodyAbovePitch(m, t.zRing, 6),
                               .Colours = kRingColours});
  ctx.SetGear(kReelDrive, {.Name = "13", .ToothCount = t.zDrive, .Module = mDrive, .Plane = 4,
                           .BodyRadius = BodyBelowPitch(mDrive, t.zDrive, 2),
                           .Colours = kPlanetColours});
  SetPlanets(kFirstReel, {.Name = reel, .ToothCount = t.zReel, .Module = mDrive,
                          .Distance = 0.5 * mDrive * (t.zDrive + t.zReel),
                          .PositionAngle = Pi / 2, .Plane = 4, .BodyRadius = 0.5 * mDrive,
                          .Colours = kPurpleColours},
             {.Count = kReels});
}

// Pulley 8's whole record, undrawn and as wide as pulley 8 can grow: the view stays put while
// the slider changes the pulleys.
void SetStrandingSpacer(const StrandingTrain& t) {
  CopyGearKeepingAngles(kStrandingSpacer, 8);
  GearDat& spacer = Gears[kStrandingSpacer];
  spacer.Name.clear();
  spacer.ToothCount = 50;
  spacer.Module = t.mPulley;
  spacer.TeethShown = false;
  spacer.Plane = -1;
  SetColours(spacer, kHidden);
}

// The motor turns gear 1 at 1; the rotor "4" turns at c, the sun "S1" at s through the variator.
// The rotor carries planets, ring and reels; the reels turn back against it.
void SetStrandingSpeeds(const StrandingTrain& t) {
  const double w2 = -t.z1 / t.z2;
  const double rotor = -(t.z3 / t.z4) * w2;
  const double w6 = -(t.z5 / t.z6) * w2;
  const double w8 = (t.z7 / t.z8) * w6;  // an open belt: both pulleys turn one way
  const double w10 = -(t.z9 / t.z10) * w8;
  const double sun = -(t.z11 / t.z12) * w10;
  const double planets = (t.zSun / t.zP1) * (rotor - sun);
  const double ring = (t.zSun / t.zP1) * (t.zP2 / t.zRing) * (rotor - sun);
  const double reels = -(t.zDrive / t.zReel) * ring;
  SetSpeeds({{1, 1, 1},
             {2, 3, w2},
             {4, 4, rotor},
             {5, 5, w2},
             {6, 7, w6},
             {8, 9, w8},
             {10, 11, w10},
             {12, kStrandingSun, sun},
             {kFirstP1, kFirstP2 + kStrandingPlanets - 1, planets, rotor},
             {kStrandingRing, kReelDrive, ring, rotor},
             {kFirstReel, kFirstReel + kReels - 1, reels, rotor}});
}

}  // namespace

void StrandingMachine(BuildContext& ctx) {
  HintText = "Verseilmaschine_Spulenrueckdrehung";
  TitleLines[0] = SelectLanguageText("Verseilmaschine", "Stranding machine");
  TitleLines[1] = "   " + SelectLanguageText("Stufenlose Verstellung der Spulenrückdrehung",
                                             "Continuously adjustment during operation");
  ExampleHelpContext = 1570;
  CentreOnOrigin = false;

  // Kept within the range: a rebuild in place may find the slider where another example left it,
  // and pulley 8 would lose its teeth beyond 40.
  const StrandingTrain train(ctx.UseSliderWithin(kVariatorSteps));
  GearCount = kStrandingSpacer;  // every slot is fixed; the spacer is the last
  SetStrandingDrive(ctx, train);
  SetStrandingRotorSet(ctx, train);
  SetStrandingSpacer(train);  // a copy of pulley 8 before any speed is set: it stands still

  ctx.AddBelt({.GearA = 7, .GearB = 8, .Layer = 8});
  ctx.AddCarrierRing(kFirstP2, kFirstP2 + kStrandingPlanets - 1, {.Layer = kStrandingRing});
  SetStrandingSpeeds(train);
  SpeedScale = 10.0;
}

// [SECTION] Example 437: gear trains for contra-rotating propellers

namespace {

// Variant 1: five double planets "4"/"5" on fixed axles between the sun "3" and the ring "6"; the
// pinion "1" turns the shaft "2"/"3" at 1 and the ring turns back at −1.
void FixedAxleStage(BuildContext& ctx) {
  constexpr int p = 5;
  constexpr double zSun = 60, zPlanet = 15, zStep = 25, zRing = zSun + zPlanet + zStep;
  constexpr double zWheel = 125, zPinion = 29;
  constexpr double d = 0.5 * (zSun + zPlanet);
  ctx.AddGear({.Name = "3", .ToothCount = zSun, .Plane = -1,
               .BodyRadius = BodyBelowPitch(1, zSun, 8), .Colours = kPurpleColours});
  ctx.AddPlanets({.Name = "4", .ToothCount = zPlanet, .Distance = d, .Plane = -1,
                  .BodyRadius = 0.5, .Colours = kPlanetColours},
                 {.Count = p});
  ctx.AddPlanets({.Name = "5", .ToothCount = zStep, .Distance = d, .Plane = 1,
                  .BodyRadius = BodyBelowPitch(1, zStep, 3), .Colours = kPlanetColours},
                 {.Count = p});
  LinkPartners(p + 2, 2 * p + 1, -p);
  ctx.AddGear({.Name = "6", .ToothCount = zRing, .Plane = 1,
               .BodyRadius = BodyAbovePitch(1, zRing, 5), .Colours = kRingColours});
  ctx.AddGear(WithoutTeeth({.ToothCount = zSun - 20, .Plane = 1,
                            .BodyRadius = BodyBelowPitch(1, zSun - 20, 8),
                            .Colours = kRingColours}));  // the ring's hub
  ctx.AddGear({.Name = "2", .ToothCount = zWheel, .Plane = -2,
               .BodyRadius = BodyBelowPitch(1, zWheel, 5), .Colours = kPurpleColours});
  ctx.AddGear({.Name = "1", .ToothCount = zPinion, .Distance = 0.5 * (zWheel + zPinion),
               .PositionAngle = 3 * Pi / 4, .Plane = -2, .BodyRadius = 0.5,
               .Colours = kSunColours});

  const double planets = -zSun / zPlanet;
  SetSpeeds({{1, 1, 1},
             {2, 2 * p + 1, planets},
             {2 * p + 2, 2 * p + 3, planets * (zStep / zRing)},
             {2 * p + 4, 2 * p + 4, 1},
             {2 * p + 5, 2 * p + 5, -zWheel / zPinion}});
}

// Variant 2: the fixed-axle pair "4"/"5" and the idler train "6"-"7"-"8" feed a planetary
// stage; its ring "3" and gear "6" turn alike, against the carrier.
void FixedAxleAndEpicyclicStage(BuildContext& ctx) {
  constexpr int p = 3;
  constexpr double mFixed = 1.1;
  constexpr double z1 = 48, z2 = 56, zSun = 17, zPlanet = 28, zRing = 73;
  constexpr double z8 = 30, z9 = 19, z10 = 35;
  constexpr double idlerShift = 0.25;  // gear "7" reaches a little further to both neighbours
  ctx.AddGear({.Name = "4", .ToothCount = z1, .Module = mFixed, .Plane = -1,
               .BodyRadius = BodyBelowPitch(mFixed, z1, 5.5), .Colours = kPurpleColours});
  ctx.AddGear({.Name = "5", .ToothCount = z2, .Module = mFixed,
               .Distance = 0.5 * mFixed * (z1 + z2), .Plane = -1, .BodyRadius = 0.5 * mFixed,
               .Colours = kDarkPlanetColours});
  ctx.AddGear({.Name = "1", .ToothCount = zSun, .Plane = 0,
               .BodyRadius = BodyBelowPitch(1, zSun, 4), .Colours = kSunColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = zPlanet, .Distance = 0.5 * (zSun + zPlanet),
                  .Plane = 0, .BodyRadius = 0.5, .Colours = kPlanetColours},
                 {.Count = p, .Phase = 0.5});
  ctx.AddGear({.Name = "3", .ToothCount = zRing, .Plane = 0,
               .BodyRadius = BodyAbovePitch(1, zRing, 4), .Colours = kRingColours});
  ctx.AddGear({.Name = "6", .ToothCount = z8, .Module = mFixed, .Plane = 1,
               .BodyRadius = BodyBelowPitch(mFixed, z8, 4), .Colours = kRingColours});
  ctx.AddGear({.Name = "7", .ToothCount = z9, .Module = mFixed,
               .Distance = 0.5 * mFixed * (z8 + z9 + 2 * idlerShift), .Plane = 1,
               .ProfileShift = idlerShift, .BodyRadius = BodyBelowPitch(mFixed, z9, 4),
               .Colours = kOliveColours});
  ctx.AddGear({.Name = "8", .ToothCount = z10, .Module = mFixed,
               .Distance = 0.5 * mFixed * (2 * z9 + z8 + z10 + 4 * idlerShift), .Plane = 1,
               .BodyRadius = BodyBelowPitch(mFixed, z10, 4), .Colours = kDarkPlanetColours});
  ctx.AddJoints(4, 3 + p, {.Layer = 7});

  // Gear "4" is the carrier at 1; the sun's speed s makes the ring match gear "6".
  const double s = (zRing / zSun) * ((z1 / z2) * (z10 / z8) + 1) + 1;
  const double w2 = -z1 / z2;
  SetSpeeds({{1, 1, 1},
             {2, 2, w2},
             {3, 3, s - 1, 1.0},
             {4, 3 + p, (zSun / zPlanet) * (1 - s), 1.0},
             {7, 7, (zSun / zRing) * (1 - s), 1.0},
             {10, 10, w2},
             {9, 9, -(z10 / z9) * w2},
             {8, 8, (z10 / z8) * w2}});
}

// Variant 3: two planetary stages on one carrier; the first ring "3" is held, the second ring
// "6" turns against the carrier.
void TwoStagesOnOneCarrier(BuildContext& ctx) {
  constexpr int p = 3;
  constexpr double z1 = 18, z2 = 27, z5 = 72, z6 = 43, z7 = 22, z10 = 86;
  constexpr double sunShift = 2.0, planetShift = -1.0, secondSunShift = -0.5;
  ctx.AddGear({.Name = "1", .ToothCount = z1, .Plane = -1, .ProfileShift = sunShift,
               .BodyRadius = 0.5 * z1 - (3 - sunShift), .Colours = kSunColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = z2,
                  .Distance = 0.5 * (z1 + z2 + 2 * (sunShift + planetShift)), .Plane = -1,
                  .ProfileShift = planetShift, .BodyRadius = 0.5, .Colours = kOliveColours},
                 {.Count = p});
  ctx.AddGear({.Name = "3", .ToothCount = z5, .Plane = -1,
               .BodyRadius = BodyAbovePitch(1, z5, 5), .Colours = kDarkPlanetColours});
  ctx.AddGear({.Name = "4", .ToothCount = z6, .Plane = 1, .ProfileShift = secondSunShift,
               .BodyRadius = BodyBelowPitch(1, z6, 4), .Partner = 1, .Colours = kSunColours});
  ctx.AddPlanets({.Name = "5", .ToothCount = z7, .Distance = 0.5 * (z6 + z7 + 2 * secondSunShift),
                  .Plane = 1, .BodyRadius = 0.5, .Colours = kPlanetColours},
                 {.Count = p, .Phase = 0.5});
  ctx.AddGear({.Name = "6", .ToothCount = z10, .Plane = 1,
               .BodyRadius = BodyAbovePitch(1, z10, 4), .Colours = kRingColours});
  ctx.AddGear(WithoutTeeth({.ToothCount = z1 - 8, .Plane = 1, .BodyRadius = 0.5,
                            .Colours = kPurpleColours}));  // the carrier's shaft
  ctx.AddGear(WithoutTeeth({.ToothCount = z1 - 3, .Plane = 1,
                            .BodyRadius = BodyBelowPitch(1, z1 - 3, 2),
                            .Colours = kRingColours}));  // the second ring's hub

  const CarrierRow arm{.Color = kCarrierPurple};
  const CarrierRow armBehind{.Layer = 1, .Color = kCarrierPurple};
  ctx.AddCarrierRing(2, 1 + p, armBehind);
  ctx.AddCarrierStar(1, 2, 1 + p, armBehind);
  ctx.AddJoints(2, 1 + p, {.Layer = 5, .Color = kCarrierPurple});
  ctx.AddCarrierRing(7, 6 + p, arm);
  ctx.AddCarrierStar(1, 7, 6 + p, arm);

  const double sun = z5 / z1;  // relative to the carrier, the first ring held
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, 1, sun},
             {2, 1 + p, -z5 / z2},
             {5, 5, -1},
             {6, 6, sun},
             {7, 6 + p, -sun * (z6 / z7)},
             {10, 10, -sun * (z6 / z10)},
             {11, 11, 0},
             {12, 12, -sun * (z6 / z10)}});
}

// Variant 4: step planets "2"/"4" between the sun "1", the ring "3" and the held ring "5".
// Registers the train's two 3D models, the second in the group of the first.
void StepPlanetTrain(BuildContext& ctx) {
  ReseedRandomNumbers();
  ModelId[SlotA] = 1040;
  ModelStartMode[SlotA] = 2;
  ModelId[SlotB] = 1041;
  ModelStartMode[SlotB] = 2;
  ModelGroupId[SlotB] = 1040;
  ModelHelpContext = 1600;

  constexpr int p = 5;
  constexpr double z1 = 31, z2 = 44, z7 = 119, z8 = 17, z13 = 92;
  constexpr double sunShift = 2.0, planetShift = -1.0;
  constexpr double d = 0.5 * (z1 + z2 + 2 * (sunShift + planetShift));
  ctx.AddGear({.Name = "1", .ToothCount = z1, .Plane = -1, .ProfileShift = sunShift,
               .BodyRadius = BodyBelowPitch(1, z1, 2), .Colours = kSunColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = z2, .Distance = d, .Plane = -1,
                  .ProfileShift = planetShift, .BodyRadius = 0.5, .Colours = kPlanetColours},
                 {.Count = p});
  ctx.AddGear({.Name = "3", .ToothCount = z7, .Plane = -1,
               .BodyRadius = BodyAbovePitch(1, z7, 5), .Colours = kRingColours});
  ctx.AddPlanets({.Name = "4", .ToothCount = z8, .Distance = d, .Plane = 1,
                  .ProfileShift = planetShift, .BodyRadius = 0.5 * z8 - (3 - planetShift),
                  .Colours = kPlanetColours},
                 {.Count = p});
  LinkPartners(p + 3, 2 * p + 2, -(p + 1));
  ctx.AddGear({.Name = "5", .ToothCount = z13, .Plane = 1,
               .BodyRadius = BodyAbovePitch(1, z13, 5), .Colours = kDarkPlanetColours});
  ctx.AddGear(WithoutTeeth({.ToothCount = z1 - 14, .Plane = 1, .BodyRadius = 0.5,
                            .Colours = kPurpleColours}));  // the carrier's shaft
  ctx.AddGear(WithoutTeeth({.ToothCount = z1 - 6, .Plane = 1,
                            .BodyRadius = BodyBelowPitch(1, z1 - 6, 3),
                            .Colours = kRingColours}));  // the ring's hub

  const CarrierRow arm{.Color = kCarrierPurple};
  ctx.AddCarrierRing(2, 1 + p, arm);
  ctx.AddCarrierStar(1, 2, 1 + p, arm);

  const double planets = -z13 / z8;  // relative to the carrier, ring "5" held
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, 1, -planets * (z2 / z1)},
             {2, 1 + p, planets},
             {7, 7, planets * (z2 / z7)},
             {8, 7 + p, planets},
             {13, 13, -1},
             {14, 14, 0},
             {15, 15, planets * (z2 / z7)}});
}

// Variant 5: the fixed-axle pair "1"/"2" turns gear "3", which meshes with the ring "4" inside
// and gear "5" outside, so the two turn in opposite senses; "5" drives the ring of a planetary
// stage whose sun "8" is held.
void FixedPairAndEpicyclicStage(BuildContext& ctx) {
  constexpr int p = 5;
  constexpr double z1 = 23, z2 = 85, z3 = 21, z4 = 130, z5 = 87;
  constexpr double shift3 = 0.5, shift4 = 0, shift5 = -0.5;
  constexpr double m6 = 0.85, z6 = 87, z7 = 22, z12 = 43, z13 = 73;
  ctx.AddGear({.Name = "1", .ToothCount = z1, .PositionAngle = Pi, .Plane = -1,
               .BodyRadius = 0.5, .Colours = kSunColours});
  ctx.AddGear({.Name = "2", .ToothCount = z2, .Distance = 0.5 * (z2 + z1), .PositionAngle = Pi,
               .Plane = -1, .BodyRadius = 0.5, .Colours = kPlanetColours});
  ctx.AddGear({.Name = "3", .ToothCount = z3, .Distance = 0.5 * (z2 + z1), .PositionAngle = Pi,
               .Plane = 0, .ProfileShift = shift3, .BodyRadius = 0.5, .Colours = kPlanetColours});
  ctx.AddGear({.Name = "4", .ToothCount = z4, .Plane = 0, .ProfileShift = shift4,
               .BodyRadius = 0.5 * (2 * shift4 + z4) + 6, .Colours = kRingColours});
  ctx.AddGear({.Name = "5", .ToothCount = z5, .Plane = 0, .ProfileShift = shift5,
               .BodyRadius = 0.5 * (2 * shift5 + z5) - 3, .LabelPosition = 6,
               .Colours = kOliveColours});
  ctx.AddGear({.Name = "6", .ToothCount = z6, .Module = m6, .Plane = 1,
               .BodyRadius = BodyAbovePitch(m6, z6, 4), .Colours = kOliveColours});
  ctx.AddPlanets({.Name = "7", .ToothCount = z7, .Module = m6, .Distance = 0.5 * m6 * (z7 + z12),
                  .Plane = 1, .BodyRadius = 0.5 * m6, .Colours = kDarkPlanetColours},
                 {.Count = p});
  ctx.AddGear({.Name = "8", .ToothCount = z12, .Module = m6, .Plane = 1,
               .BodyRadius = BodyBelowPitch(m6, z12, 5), .LabelPosition = 6,
               .Colours = kDarkPlanetColours});
  ctx.AddGear(WithoutTeeth({.ToothCount = z13, .Module = m6, .Plane = 2,
                            .BodyRadius = BodyBelowPitch(m6, z13, 8), .SpinOffset = Pi,
                            .Colours = kPurpleColours}));  // the carrier's disc, standing
  ctx.AddJoints(7, 6 + p, {.Color = kCarrierPurple});

  const double w2 = -(z1 / z2) * 5;
  const double w5 = -(z3 / z5) * w2;
  const double carrier = w5 / (z12 / z6 + 1);  // ring "6" turns with gear "5"
  SetSpeeds({{1, 1, 5},
             {2, 3, w2},
             {4, 4, (z3 / z4) * w2},
             {5, 5, w5},
             {6, 6, (z12 / z6) * carrier, carrier},
             {7, 6 + p, (z12 / z7) * carrier, carrier},
             {12, 12, -carrier, carrier}});
}

// Variant 6: nine planets "1"/"3" on fixed axles turn the wheel "4" one way and their ring "2"
// the other; "4" drives the carrier of a planetary stage whose ring "5" turns with ring "2".
void NinePlanetFixedStage(BuildContext& ctx) {
  constexpr int pFixed = 9, p = 5;
  constexpr double z1 = 126, z2 = 28, z11 = 18, z20 = 81, z21 = 38, z22 = 37, z27 = 112;
  constexpr double d = 0.5 * (z1 - z2);
  ctx.AddGear({.Name = "2", .ToothCount = z1, .Plane = -2,
               .BodyRadius = BodyAbovePitch(1, z1, 4), .Colours = kRingColours});
  ctx.AddPlanets({.Name = "1", .ToothCount = z2, .Distance = d, .Plane = -2, .BodyRadius = 0.5,
                  .Colours = kDarkPlanetColours},
                 {.Count = pFixed});
  ctx.AddPlanets({.Name = "3", .ToothCount = z11, .Distance = d, .Plane = -1,
                  .ProfileShift = -0.5, .BodyRadius = 0.5, .Colours = kDarkPlanetColours},
                 {.Count = pFixed});
  ctx.AddGear({.Name = "4", .ToothCount = z20, .Plane = -1, .BodyRadius = BodyBelowPitch(1, z20, 8),
               .SpinOffset = Pi, .Colours = kPurpleColours});
  ctx.AddGear({.Name = "5", .ToothCount = z21, .Plane = 0, .BodyRadius = 0.5,
               .Colours = kSunColours});
  ctx.AddPlanets({.Name = "6", .ToothCount = z22, .Distance = 0.5 * (z22 + z21), .Plane = 0,
                  .BodyRadius = 0.5, .Colours = kPlanetColours},
                 {.Count = p});
  ctx.AddGear({.Name = "5", .ToothCount = z27, .Plane = 0,
               .BodyRadius = BodyAbovePitch(1, z27, 4), .Colours = kRingColours});
  ctx.AddJoints(22, 21 + p);

  // The carrier turns at c, the rings at e = −c. c sets the display speed only: its formula takes
  // (z2/z1)·(z11/z20) where the train's own ratio is (z2/z1)·(z20/z11), so the sun turns at about
  // 3.4 rather than 2. Every speed below still follows the tooth counts.
  const double c = 2 / ((z27 / z21) * ((z2 / z1) * (z11 / z20) + 1) + 1);
  const double e = -(z2 / z1) * (z20 / z11) * c;
  SetSpeeds({{21, 21, (z27 / z21) * (c - e), c},
             {22, 21 + p, -(z27 / z22) * (c - e), c},
             {27, 27, -(c - e), c},
             {1, 1, e},
             {2, 1 + 2 * pFixed, (z1 / z2) * e},
             {20, 20, c}});
}

// Variant 7: a planetary stage whose ring "3" drives the carrier of a double-planet stage; its
// carrier turns the second sun "4", its ring holds still.
void RingDrivenDoublePlanetStage(BuildContext& ctx) {
  constexpr int p1 = 4, p2 = 5;
  constexpr double z1 = 21, z2 = 38, z6 = 99, z7 = 70, z8 = 31, z13 = 23, z18 = 2 * z7;
  constexpr double d8 = 0.5 * (z7 + z8), d13 = 0.5 * (2 * z7 - z13);
  // Each planet "6" turned about the axis until it meets its planet "5".
  const double turn = CosineRuleAngle(0.5 * (z13 + z8), d8, d13);
  ctx.AddGear({.Name = "1", .ToothCount = z1, .Plane = -1, .BodyRadius = 0.5,
               .Colours = kSunColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = z2, .Distance = 0.5 * (z1 + z2), .Plane = -1,
                  .BodyRadius = 0.5, .Colours = kPlanetColours},
                 {.Count = p1, .Phase = 0.5});
  ctx.AddGear({.Name = "3", .ToothCount = z6, .Plane = -1, .ProfileShift = -1.0,
               .BodyRadius = BodyAbovePitch(1, z6, 12), .Colours = kPurpleColours});
  ctx.AddGear({.Name = "4", .ToothCount = z7, .Plane = 1, .BodyRadius = BodyBelowPitch(1, z7, 9),
               .Colours = kRingColours});
  const PlanetSpread second{.Count = p2, .Phase = 0.35};
  ctx.AddPlanets({.Name = "5", .ToothCount = z8, .Distance = d8, .Plane = 1, .BodyRadius = 0.5,
                  .Colours = kOliveColours},
                 second);
  ctx.AddPlanets({.Name = "6", .ToothCount = z13, .Distance = d13, .PositionAngle = turn,
                  .Plane = 1, .BodyRadius = 0.5, .Colours = kOliveColours},
                 second);
  ctx.AddGear({.Name = "7", .ToothCount = z18, .Plane = 1, .BodyRadius = BodyAbovePitch(1, z18, 5),
               .Colours = kDarkPlanetColours});
  ctx.AddJoints(2, 1 + p1, {.Layer = 8});
  for (int k = 1; k <= p2; ++k) {
    ctx.AddJoints(7 + k, 7 + k);
    ctx.AddJoints(7 + p2 + k, 7 + p2 + k);
  }

  // The first sun turns at 1, the first carrier at c1 and its ring at −c1, which is the second
  // carrier's speed c2.
  const double c1 = 1 / (2 * z6 / z1 + 1), c2 = -c1;
  SetSpeeds({{1, 1, (z6 / z1) * 2 * c1, c1},
             {2, 1 + p1, -(z6 / z2) * 2 * c1, c1},
             {6, 6, -2 * c1, c1},
             {7, 7, -(z18 / z7) * c2, c2},
             {8, 7 + p2, (z18 / z8) * c2, c2},
             {8 + p2, 7 + 2 * p2, -(z18 / z13) * c2, c2},
             {18, 18, -c2, c2}});
}

constexpr int kStageSizeSteps = 5;  // slider 0..5: the second stage's module 1.0..2.0

// Variant 8: planets "2" on fixed axles turn the ring "3" against the sun "1"; the second stage,
// whose sun "4" turns with "1" and whose ring "6" turns with "3", is sized by the slider.
void AdjustableSecondStage(BuildContext& ctx) {
  constexpr int p1 = 3, p2 = 6;
  constexpr double z1 = 31, z2 = 65, z5 = 161, z6 = 31, z7 = 17, z13 = 65;
  const double m6 = 1 + 0.2 * ctx.UseSliderWithin(kStageSizeSteps);
  ctx.AddGear({.Name = "1", .ToothCount = z1, .Plane = -1, .BodyRadius = BodyBelowPitch(1, z1, 4),
               .Colours = kSunColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = z2, .Distance = 0.5 * (z1 + z2), .Plane = -1,
                  .BodyRadius = 0.5, .Colours = kPlanetColours},
                 {.Count = p1});
  ctx.AddGear({.Name = "3", .ToothCount = z5, .Plane = -1, .BodyRadius = BodyAbovePitch(1, z5, 5),
               .Colours = kRingColours});
  ctx.AddGear({.Name = "4", .ToothCount = z6, .Module = m6, .Plane = 1,
               .BodyRadius = BodyBelowPitch(m6, z6, 4), .Partner = 1, .Colours = kSunColours});
  ctx.AddPlanets({.Name = "5", .ToothCount = z7, .Module = m6, .Distance = 0.5 * m6 * (z6 + z7),
                  .Plane = 1, .BodyRadius = 0.5 * m6, .Colours = kDarkPlanetColours},
                 {.Count = p2, .Phase = 0.5});
  ctx.AddGear({.Name = "6", .ToothCount = z13, .Module = m6, .Plane = 1,
               .BodyRadius = BodyAbovePitch(m6, z13, 4), .Colours = kRingColours});
  ctx.AddGear(WithoutTeeth({.ToothCount = z1 - 14, .Plane = 1, .BodyRadius = 0.5,
                            .Colours = kPurpleColours}));  // the carrier's shaft
  ctx.AddGear(WithoutTeeth({.ToothCount = z1 - 9, .Plane = 1,
                            .BodyRadius = BodyBelowPitch(1, z1 - 9, 2),
                            .Colours = kRingColours}));  // the rings' hub

  for (int n = 2; n <= 1 + p1; ++n) ctx.AddCarrier({.GearA = n, .GearB = n, .Layer = n + 1});
  const CarrierRow arm{.Layer = 15, .Color = kCarrierPurple};
  ctx.AddCarrierRing(7, 6 + p2, arm);
  ctx.AddCarrierStar(1, 7, 6 + p2, arm);

  // The second carrier's speed c2 lets ring "6" turn with ring "3"; the picture shows it at 1.
  const double c2 = (z6 / z13 - z1 / z5) / (z6 / z13 + 1);
  SetSpeeds({{1, 1, 1},
             {2, 1 + p1, -z1 / z2},
             {5, 5, -z1 / z5},
             {6, 6, 1 - c2, c2},
             {7, 6 + p2, (z6 / z7) * (c2 - 1), c2},
             {13, 13, (z6 / z13) * (c2 - 1), c2},
             {14, 14, c2},
             {15, 15, -z1 / z5}});
  SpeedScale = 1 / c2;
}

// Variant 9: the input carrier "an" drives inner planets "2" and outer planets "3a" round the
// held ring "4"; the sun "1" is one output, gear "5" (driven by "3b" on the shafts of "3a") the
// other.
void ContraRotatingGenerator(BuildContext& ctx) {
  constexpr int p = 4;
  constexpr double z2 = 28, z3 = 18, z7 = 28, z11 = 120, z12 = 32, z16 = 60;
  constexpr double dInner = 0.5 * (z2 + z3 + 2 * 0.5), dOuter = 0.5 * (2 * z3 + z2 + z7);
  constexpr double kSpokeWidth = Pi / 9;  // 20°
  GearCount = 1;  // the input carrier is filled last but drawn first
  ctx.AddGear({.Name = "1  (" + SelectLanguageText("ab2", "out2") + ")", .ToothCount = z2,
               .Plane = -1, .BodyRadius = 0.5, .Colours = kRingColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = z3, .Distance = dInner, .Plane = -1,
                  .ProfileShift = 0.5, .BodyRadius = 0.5, .Colours = kPlanetColours},
                 {.Count = p});
  ctx.AddPlanets({.Name = "3a", .ToothCount = z7, .Distance = dOuter, .Plane = -1,
                  .ProfileShift = -1.0, .BodyRadius = 0.5, .Colours = kOliveColours},
                 {.Count = p});
  ctx.AddGear({.Name = "4", .ToothCount = z11, .Plane = -1, .ProfileShift = -1.0,
               .BodyRadius = BodyAbovePitch(1, z11, 6), .Colours = kDarkPlanetColours});
  ctx.AddPlanets({.Name = "3b", .ToothCount = z12, .Distance = dOuter, .Plane = 1,
                  .ProfileShift = 1.5, .BodyRadius = BodyBelowPitch(1, z12, 1.5),
                  .RollerRing = 1, .Colours = kOliveColours},
                 {.Count = p});
  ctx.AddGear({.Name = "5  (" + SelectLanguageText("ab1", "out1") + ")", .ToothCount = z16,
               .Plane = 1, .ProfileShift = -1.5, .BodyRadius = BodyBelowPitch(1, z16, 4.5),
               .RollerRing = 2, .Colours = kPurpleColours});
  constexpr double zInput = 2 * z3 + z2 + z7 + 8;
  ctx.SetGear(1, WithoutTeeth({.Name = "an", .ToothCount = zInput, .Plane = -2,
                               .BodyRadius = BodyBelowPitch(1, zInput, 8), .SpinOffset = Pi / 4,
                               .RollerRing = 3, .IsCarrierGear = true,
                               .Colours = kSunColours}));

  for (const int first : {3, 12})
    for (int n = first; n < first + p; ++n)
      ctx.AddCarrier({.GearA = n, .GearB = n, .Layer = n + 1});
  ctx.AddRollerRing({.SpokeCount = 8, .BoreRadius = 0.5, .HubRadius = 5,
                     .SpokeWidthHub = kSpokeWidth, .SpokeWidthRim = 0, .SpokeAngle = Pi / 8});
  ctx.AddRollerRing({.SpokeCount = 8, .BoreRadius = 5, .HubRadius = 8,
                     .SpokeWidthHub = kSpokeWidth, .SpokeWidthRim = 0, .SpokeAngle = Pi / 8});
  const double bore = 0.5 * (z2 + z3 - 8);  // the carrier's spokes reach in to the sun's planets
  ctx.AddRollerRing({.SpokeCount = 2 * p, .BoreRadius = bore, .HubRadius = 10 + bore,
                     .SpokeWidthHub = kSpokeWidth, .SpokeWidthRim = 0, .SpokeAngle = 0});

  SetOrbitSpeedOfAll(1);  // the input carrier; the ring "4" is held
  SetSpeeds({{2, 2, -z11 / z2},
             {3, 2 + p, z11 / z3},
             {3 + p, 2 + 2 * p, -z11 / z7},
             {11, 11, -1},
             {12, 11 + p, -z11 / z7},
             {16, 16, (z11 / z7) * (z12 / z16)}});
}

// What each variant sets besides its members.
struct PropellerVariant {
  int TitleLine;         // the title line the variant writes
  const char* German;    // its text
  const char* English;
  bool Centred;          // CentreOnOrigin
  double SpeedScale;     // 0: the variant works it out
  void (*Build)(BuildContext& ctx);
};

constexpr std::array<PropellerVariant, 9> kPropellerVariants{{
    {1, "Standgetriebe", "Gear set with fixed axles", false, 1.0, FixedAxleStage},
    {1, "Kombination von Stand- und Überlagerungsgetriebe",
     "Combination of gear stages with fixed axis and epicyclic gears", false, 0.5,
     FixedAxleAndEpicyclicStage},
    {1, "Zweistufiges \"Einstegplanetengetriebe\"", "Two-stage planetary gear with one carrier",
     false, 1.0, TwoStagesOnOneCarrier},
    {1, "Umlaufrädergetriebe mit Stufenplaneten", "Epicyclic gear train with step planets", true,
     0.5, StepPlanetTrain},
    {0, "Getriebe für Gegenlaufpropeller", "Gear train for contra-rotating propeller", false, 1.0,
     FixedPairAndEpicyclicStage},
    {0, "Getriebe für Gegenlaufpropeller", "Gear train for contra-rotating propeller", false, 1.0,
     NinePlanetFixedStage},
    {0, "Getriebe für Gegenlaufpropeller", "Gear train for contra-rotating propeller", true, 5.0,
     RingDrivenDoublePlanetStage},
    {0, "Getriebe für Gegenlaufpropeller", "Gear train for contra-rotating propeller", true, 0,
     AdjustableSecondStage},
    {0, "Getriebe für \"Gegenlaufgenerator\"", "Gear train for \"contra-rotating generator\"",
     true, 0.5, ContraRotatingGenerator},
}};

}  // namespace

void ContraRotatingPropellers(BuildContext& ctx) {
  HintText = "Getriebe_Gegenlaufpropeller";
  TitleLines[0] =
      SelectLanguageText("Getriebe für Gegenlaufpropeller nach Stoeckicht",
                         "Gear train for contra-rotating propeller (Patents of Stoeckicht)");
  ExampleHelpContext = 1600;
  // Only the nine variants have members; any other keeps the common texts alone.
  if (ctx.Variant < 1 || ctx.Variant > static_cast<int>(kPropellerVariants.size())) return;
  const PropellerVariant& v = kPropellerVariants[ctx.Variant - 1];
  TitleLines[v.TitleLine] = SelectLanguageText(v.German, v.English);
  CentreOnOrigin = v.Centred;
  if (v.SpeedScale != 0) SpeedScale = v.SpeedScale;
  v.Build(ctx);
}

}  // namespace tavrix
