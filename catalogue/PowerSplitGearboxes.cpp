// Power-split gearboxes: the wheel hub (250), the MAAG wind-turbine gearbox (260) and the rope
// drum (270). Each couples a first stage with its carrier held (plane −1) to a planetary second
// stage (plane 1, its step planets' second gears on plane 2) through two joined members. Gears
// 1..5 are the first stage's sun, three planets and ring, gear 6 the second sun, gears 7..9 its
// planets; every gear has module 1.
#include "catalogue/PowerSplitGearboxes.h"

#include <array>
#include <string>

#include "catalogue/BuilderRoutines.h"

namespace tavrix {

namespace {

constexpr double kModule = 1;  // of every gear
constexpr int kPlanets = 3;    // in every stage

constexpr TColor kOliveCarrier = 0x808000;  // carrier arms of the application pictures

// The planets of the first stage start at angle 0, those of the second half a pitch on, so the
// two sets do not cover each other in the picture.
constexpr PlanetSpread kFirstSpread{.Count = kPlanets};
constexpr PlanetSpread kSecondSpread{.Count = kPlanets, .Phase = 0.5};

// The ring that meshes with planets Planet round sun Sun.
constexpr double RingTeeth(double Sun, double Planet) { return 2 * Planet + Sun; }

// Centre distance of a planet from its sun.
constexpr double PlanetDistance(double Sun, double Planet) {
  return 0.5 * kModule * (Sun + Planet);
}

// One stage: its sun, the planets spread round it, its ring.
void AddStage(BuildContext& ctx, const GearRow& Sun, const GearRow& Planet, const GearRow& Ring,
              const PlanetSpread& Spread) {
  ctx.AddGear(Sun);
  ctx.AddPlanets(Planet, Spread);
  ctx.AddGear(Ring);
}

// The first title line of examples 260 and 270 (the wheel hub words its English line otherwise).
std::string PowerSplitTitle() {
  return SelectLanguageText("Überlagerungsgetriebe mit innerer Leistungsverzweigung",
                            "Gearbox with inner power split");
}

// [SECTION] Example 250: the wheel hub

// What drives the hub.
enum class HubDrive {
  SecondSun,  // the second sun at 1; the first sun turns with the second carrier
  BothSuns,   // both suns joined and driven at 1
};

// The tooth numbers of one variant, in the order of the variant table (the rings follow from
// them), and what else the variant changes.
struct HubColumn {
  double FirstSun;          // z1, gear "4"
  double FirstPlanet;       // z2, gears "5"
  double SecondSun;         // z6, gear "1"
  double SecondPlanet;      // z7, gears "2"
  double SunDepth;          // gear "4": body this many modules inside the pitch circle
  double RingHeight;        // gear "6": body this many modules beyond the pitch circle
  double SecondSunBody;     // gear "1": BodyRadius
  double SecondRingHeight;  // gear "3"
  bool Hub;                 // the hub itself: its title line, 3D model, olive sun and carriers
  HubDrive Drive;
  double Scale;             // SpeedScale

  constexpr double FirstRing() const { return RingTeeth(FirstSun, FirstPlanet); }     // z5
  constexpr double SecondRing() const { return RingTeeth(SecondSun, SecondPlanet); }  // z10
};

// The second planet that gives the second ring the first ring's teeth: (z5 − z6)/2.
constexpr double EqualRingPlanet(double z1, double z2, double z6) {
  return (RingTeeth(z1, z2) - z6) / 2;
}

// A sun depth of z/2 leaves no body (variants 3 and 4). The catalogue knows variants 1-5; the
// sixth row, which every other variant takes, repeats the fifth.
constexpr std::array<HubColumn, 6> kHubColumns{{
    // z1  z2  z6  z7                         depth ring second sun body         ring2
    //   hub    drive                scale
    {31, 38, 19, EqualRingPlanet(31, 38, 19), 4,    8,   0.5,                        8,
       true,  HubDrive::SecondSun, 10},
    {17, 40, 23, EqualRingPlanet(17, 40, 23), 6,    8,   BodyBelowPitch(1, 23, 2.5), 8,
       false, HubDrive::BothSuns,  8},
    {25, 38, 19, EqualRingPlanet(25, 38, 19), 12.5, 8,   0,                          8,
       false, HubDrive::BothSuns,  8},
    {23, 19, 28, 23,                          11.5, 8,   BodyBelowPitch(1, 28, 2.5), 6,
       false, HubDrive::BothSuns,  5},
    {28, 23, 23, 19,                          4.5,  6,   0,                          3,
       false, HubDrive::BothSuns,  5},
    {28, 23, 23, 19,                          4.5,  6,   0,                          3,
       false, HubDrive::BothSuns,  5},
}};

void AddHubMembers(BuildContext& ctx, const HubColumn& col) {
  constexpr double m = kModule;
  const double z1 = col.FirstSun, z2 = col.FirstPlanet, z5 = col.FirstRing();
  const double z6 = col.SecondSun, z7 = col.SecondPlanet, z10 = col.SecondRing();
  const GearRow ring{.Name = "6", .ToothCount = z5, .Plane = -1,
                     .BodyRadius = BodyAbovePitch(m, z5, col.RingHeight),
                     .Colours = kRingColours};
  AddStage(ctx,
           {.Name = "4", .ToothCount = z1, .Plane = -1,
            .BodyRadius = BodyBelowPitch(m, z1, col.SunDepth),
            .Colours = col.Hub ? kOliveColours : kSunColours},
           {.Name = "5", .ToothCount = z2, .Distance = PlanetDistance(z1, z2), .Plane = -1,
            .Colours = kDarkPlanetColours},
           ring, kFirstSpread);
  // The second ring is the first one with its own teeth, plane and body.
  GearRow secondRing = ring;
  secondRing.Name = "3";
  secondRing.ToothCount = z10;
  secondRing.Plane = 1;
  secondRing.BodyRadius = BodyAbovePitch(m, z10, col.SecondRingHeight);
  AddStage(ctx, {.Name = "1", .ToothCount = z6, .Plane = 1, .BodyRadius = col.SecondSunBody,
                 .Colours = kSunColours},
           {.Name = "2", .ToothCount = z7, .Distance = PlanetDistance(z6, z7), .Plane = 1,
            .Colours = kPlanetColours},
           secondRing, kSecondSpread);
}

// The second sun drives at 1; the first sun and the second carrier turn together at w.
void DriveSecondSun(const HubColumn& col) {
  const double z1 = col.FirstSun, z2 = col.FirstPlanet, z5 = col.FirstRing();
  const double z6 = col.SecondSun, z7 = col.SecondPlanet, z10 = col.SecondRing();
  const double t = z6 / z10;
  const double w = t / (1 + t + z1 / z5);
  SetSpeeds({{1, 1, w},
             {2, 4, -(z1 / z2) * w},
             {5, 5, -(z1 / z5) * w},
             {6, 6, 1},
             {7, 9, (z6 / z7) * (w - 1), w}});
}

// Both suns drive at 1; the second carrier is the output.
void DriveBothSuns(BuildContext& ctx, const HubColumn& col) {
  const double z1 = col.FirstSun, z2 = col.FirstPlanet, z5 = col.FirstRing();
  const double z6 = col.SecondSun, z7 = col.SecondPlanet, z10 = col.SecondRing();
  const double t = z10 / z6;
  const double u = -z1 / z5;  // the rings
  const double w = (1 - t * z1 / z5) / (1 + t);
  SetSpeeds({{1, 1, 1}, {2, 4, -z1 / z2}, {5, 5, u}});
  ctx.CopySpeeds(6, 1);
  SetSpeeds({{7, 9, -(z10 / z7) * (w - u), w}});
}

}  // namespace

void WheelHubGearbox(BuildContext& ctx) {
  const HubColumn& col = ctx.PickRow(kHubColumns);
  HintText = "Radnabe";
  TitleLines[0] = SelectLanguageText("Überlagerungsgetriebe mit innerer Leistungsverzweigung",
                                     "Planetary gear with inner power split");
  if (col.Hub) {
    TitleLines[1] = SelectLanguageText("(Anwendung z. B. als Untersetzung in Radnaben)",
                                       "(Application for example in wheel hubs)");
    ModelId[SlotA] = 111;
    ModelStartMode[SlotA] = 1;
  }
  ExampleHelpContext = col.Hub ? 930 : 940;

  AddHubMembers(ctx, col);
  ctx.AddCarrierRing(7, 9, {.Color = col.Hub ? kOliveCarrier : NoColor});

  // The first stage's carrier stands (every orbit 0 but the second planets'); the rings turn
  // as one part.
  if (col.Drive == HubDrive::SecondSun)
    DriveSecondSun(col);
  else
    DriveBothSuns(ctx, col);
  ctx.CopySpeeds(10, 5);

  // The second ring comes to slot 6, next to the first, and the second sun to slot 10. Each slot
  // keeps its animated angles, so a rebuild in place leaves both members where they turned.
  ExchangeGearsKeepingAngles(6, 10);
  Gears[5].Partner = 6;
  SpeedScale = col.Scale;
}

// [SECTION] Example 260: the MAAG wind-turbine gearbox

namespace {

// The teeth of one variant.
struct WindColumn {
  double FirstSun;      // z1, gear "4"
  double SunDepth;      // its body, modules inside the pitch circle
  double FirstPlanet;   // z2, gears "5"
  double SecondPlanet;  // z7, gears "2"
};

constexpr std::array<WindColumn, 2> kWindColumns{{
    // z1 depth z2  z7
    {27, 3, 30, 22},
    {29, 4, 34, 31},
}};

constexpr double kWindSecondSun = 17;  // z6, gear "1"

void AddWindMembers(BuildContext& ctx, const WindColumn& col) {
  constexpr double m = kModule;
  const double z1 = col.FirstSun, z2 = col.FirstPlanet, z5 = RingTeeth(z1, z2);
  const double z6 = kWindSecondSun, z7 = col.SecondPlanet, z10 = RingTeeth(z6, z7);
  AddStage(ctx,
           {.Name = "4", .ToothCount = z1, .Plane = -1,
            .BodyRadius = BodyBelowPitch(m, z1, col.SunDepth), .Colours = kOliveColours},
           {.Name = "5", .ToothCount = z2, .Distance = PlanetDistance(z1, z2), .Plane = -1,
            .Colours = kDarkPlanetColours},
           {.Name = "6", .ToothCount = z5, .Plane = -1, .BodyRadius = BodyAbovePitch(m, z5, 5),
            .Colours = kRingColours},
           kFirstSpread);
  AddStage(ctx,
           {.Name = "1", .ToothCount = z6, .Plane = 1, .BodyRadius = BodyBelowPitch(m, z6, 4),
            .Colours = kSunColours},
           {.Name = "2", .ToothCount = z7, .Distance = PlanetDistance(z6, z7), .Plane = 1,
            .Colours = kPlanetColours},
           {.Name = "3", .ToothCount = z10, .Plane = 1, .BodyRadius = BodyAbovePitch(m, z10, 5),
            .Colours = kOliveColours},
           kSecondSpread);
}

}  // namespace

void WindTurbinePowerSplit(BuildContext& ctx) {
  const WindColumn& col = ctx.PickRow(kWindColumns);
  HintText = "MAAG_Windkraftgetriebe";
  TitleLines[0] = PowerSplitTitle();
  TitleLines[1] = SelectLanguageText("(Anwendung z. B. in MAAG-Windkraftgetrieben)",
                                     "(Application for example in MAAG-wind energy gearboxes)");
  ExampleHelpContext = 950;

  AddWindMembers(ctx, col);
  ctx.AddCarrierRing(7, 9);

  // The rotor turns the first ring and the second carrier at 1, the first carrier stands; the
  // first sun turns the second ring at −z5/z1, and the second sun is the fast output.
  const double z1 = col.FirstSun, z2 = col.FirstPlanet, z5 = RingTeeth(z1, z2);
  const double z6 = kWindSecondSun, z7 = col.SecondPlanet, z10 = RingTeeth(z6, z7);
  const double split = 1 + z5 / z1;  // the first sun's speed against the rotor's, negated
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, 1, -split},
             {2, 4, z5 / z2, 0.0},
             {5, 5, 0},
             {6, 6, (z10 / z6) * split},
             {7, 9, -(z10 / z7) * split},
             {10, 10, -split}});
  SpeedScale = 0.5;
}

// [SECTION] Example 270: the rope drum

namespace {

// What the second carrier is joined to; both drive at 1.
enum class DrumJoint {
  FirstSun,   // the rings are joined as the drum
  FirstRing,  // the first sun turns the second ring
};

struct DrumColumn {
  DrumJoint Joint;
  MemberColours SecondRing;  // gear "4"
  TColor CarrierColour;      // the second stage's carrier arms
  double Scale;              // SpeedScale
};

constexpr std::array<DrumColumn, 2> kDrumColumns{{
    {DrumJoint::FirstSun, {0x800080, 0x0000FF}, kOliveCarrier, 1},
    {DrumJoint::FirstRing, kOliveColours, NoColor, 0.1},  // the second ring in the first sun's colours
}};

// The teeth: first stage sun, planet, ring; second stage sun, step planet (sun side, ring side),
// ring.
constexpr double z1 = 25, z2 = 41, z5 = 107;
constexpr double z6 = 17, z7 = 47, z10 = 21, z13 = 85;
static_assert(z5 == RingTeeth(z1, z2));
static_assert(PlanetDistance(z6, z7) == 0.5 * kModule * (z13 - z10));

// The step planets' gears "3" sit on the gears "2" and take their places.
void AddDrumMembers(BuildContext& ctx, const DrumColumn& col) {
  constexpr double m = kModule;
  AddStage(ctx,
           {.Name = "5", .ToothCount = z1, .Plane = -1, .BodyRadius = BodyBelowPitch(m, z1, 2),
            .Colours = kOliveColours},
           {.Name = "6", .ToothCount = z2, .Distance = PlanetDistance(z1, z2), .Plane = -1,
            .BodyRadius = 0.5 * m, .Colours = kDarkPlanetColours},
           {.Name = "7", .ToothCount = z5, .Plane = -1, .BodyRadius = BodyAbovePitch(m, z5, 5),
            .Colours = kRingColours},
           kFirstSpread);
  const GearRow step{.Name = "2", .ToothCount = z7, .Distance = PlanetDistance(z6, z7),
                     .Plane = 1, .BodyRadius = 0.5 * m, .Colours = kPlanetColours};
  ctx.AddGear({.Name = "1", .ToothCount = z6, .Plane = 1, .BodyRadius = 0.5 * m,
               .Colours = kSunColours});
  ctx.AddPlanets(step, kSecondSpread);
  GearRow secondStep = step;
  secondStep.Name = "3";
  secondStep.ToothCount = z10;
  secondStep.Plane = 2;
  ctx.AddPlanets(secondStep, kSecondSpread);
  ctx.AddGear({.Name = "4", .ToothCount = z13, .Plane = 2,
               .BodyRadius = BodyAbovePitch(m, z13, 5), .Colours = col.SecondRing});
}

// The second stage's ratio with its carrier held, sun against ring, as a positive number.
constexpr double kSecondStage = (z13 / z10) * (z7 / z6);

// The first sun and the second carrier drive at 1; the second sun turns at c, the drum with the
// first ring.
void DriveDrumThroughFirstSun() {
  constexpr double k = kSecondStage;
  const double c = (1 / k + 1 + z1 / z5) * k;
  SetSpeeds({{1, 1, 1},
             {2, 4, -z1 / z2},
             {5, 5, -z1 / z5},
             {6, 6, c - 1},
             {7, 12, (z6 / z7) * (1 - c)},
             {13, 13, (1 - c) / k}});
}

// The first ring and the second carrier drive at 1; the second ring turns with the first sun.
void DriveDrumThroughFirstRing(BuildContext& ctx) {
  constexpr double k = kSecondStage;
  SetSpeeds({{1, 1, -z5 / z1},
             {2, 4, z5 / z2},
             {5, 5, 1},
             {6, 6, (z5 / z1 + 1) * k},
             {7, 12, -(z13 / z10) * (z5 / z1 + 1)}});
  ctx.CopySpeeds(13, 1);
}

}  // namespace

void RopeDrumPowerSplit(BuildContext& ctx) {
  const DrumColumn& col = ctx.PickRow(kDrumColumns);
  HintText = "Seiltrommel";
  TitleLines[0] = PowerSplitTitle();
  TitleLines[1] = ctx.PickText2(
      SelectLanguageText("(Anwendung z. B. als Antrieb in Seiltrommeln)",
                         "(Application for example in drive trains of hoisting drums)"),
      "");
  ExampleHelpContext = 1020;

  AddDrumMembers(ctx, col);
  ctx.AddCarrierRing(10, 12, {.Color = col.CarrierColour});

  // The first carrier stands, the second turns at 1.
  SetSpeeds({{1, 5, 0, 0.0}, {6, 13, 0, 1.0}});
  if (col.Joint == DrumJoint::FirstSun)
    DriveDrumThroughFirstSun();
  else
    DriveDrumThroughFirstRing(ctx);
  SpeedScale = col.Scale;
}

}  // namespace tavrix
