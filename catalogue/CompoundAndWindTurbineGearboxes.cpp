// Compound planetary sets, wind-turbine and mining gearboxes: the coupled set of a facing slide
// (285), two stages on one carrier (300), the three-stage wind-turbine gearbox and its two
// power-split relatives (310), the power-split drive of bucket-wheel excavators (390) and the
// load split over two drive trains (395).
//
// Every speed below follows from the tooth counts stage by stage (the Willis equation); a member
// that sits on a shaft with another copies that member's speed fields once its own are set.
#include "catalogue/CompoundAndWindTurbineGearboxes.h"

#include <array>
#include <optional>
#include <string>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"
#include "foundation/jvColor.h"

namespace tavrix {

namespace {

// Tooth count of gear n, as the speed formulas name it.
double z(int n) { return Gears[n].ToothCount; }

// "  (an)" / "  (in)" and "  (ab)" / "  (out)": the input and output marks of a member's name.
std::string InMark() { return "  (" + SelectLanguageText("an", "in") + ")"; }
std::string OutMark() { return "  (" + SelectLanguageText("ab", "out") + ")"; }

// Color := Fill for carriers First..Last: arms that turn with the member of that colour.
void ColourCarriers(int First, int Last, TColor Fill) {
  for (int c = First; c <= Last; ++c) Carriers[c].Color = Fill;
}

// [SECTION] Example 285: coupled planetary set of a facing slide

// Gear numbers: the first stage's sun, five planets and ring, then the second stage's.
constexpr int kFacingPlanets = 5;
constexpr int kFirstSun = 1;
constexpr int kFirstPlanet = 2;
constexpr int kFirstRing = 7;
constexpr int kSecondSun = 8;
constexpr int kSecondPlanet = 9;
constexpr int kSecondRing = 14;

void AddFacingSlideMembers(BuildContext& ctx) {
  constexpr int p = kFacingPlanets;
  constexpr double m1 = 1.0, z1 = 30, z2 = 15, z3 = 2 * z2 + z1;
  constexpr double m2 = 0.4, z4 = 60, z5 = 15, z6 = 2 * z5 + z4;
  ctx.AddGear({.Name = "1" + InMark(), .ToothCount = z1, .Module = m1, .Plane = -1,
               .BodyRadius = BodyBelowPitch(m1, z1, 2), .SpinOffset = Pi, .AddendumFactor = 0.75,
               .RollerRing = 1, .Colours = kSunColours});
  // Planet k stands at (k − 1.5)·2π/5: half a pitch back from the second stage's planets.
  ctx.AddPlanets({.Name = "2", .ToothCount = z2, .Module = m1, .Distance = 0.5 * m1 * (z1 + z2),
                  .Plane = -1, .AddendumFactor = 0.75, .Colours = kDarkPlanetColours},
                 {.Count = p, .Phase = -0.5});
  ctx.AddGear({.Name = "3", .ToothCount = z3, .Module = m1, .Plane = -1,
               .BodyRadius = BodyAbovePitch(m1, z3, 3), .AddendumFactor = 0.75,
               .Colours = kOliveColours});
  ctx.AddGear({.Name = "4", .ToothCount = z4, .Module = m2, .Plane = 1,
               .BodyRadius = BodyBelowPitch(m2, z4, 6), .RollerRing = 2, .Colours = kOliveColours});
  ctx.AddPlanets({.Name = "5", .ToothCount = z5, .Module = m2, .Distance = 0.5 * m2 * (z4 + z5),
                  .Plane = 1, .BodyRadius = 1 * m2, .Colours = kPlanetColours},
                 {.Count = p});
  ctx.AddGear({.Name = "6", .ToothCount = z6, .Module = m2, .Plane = 1,
               .BodyRadius = BodyAbovePitch(m2, z6, 15), .Colours = kRingColours});

  ctx.AddRollerRing({.SpokeCount = 5, .BoreRadius = 1 * m1, .HubRadius = 4 * m1,
                     .SpokeWidthHub = Pi / 9, .SpokeWidthRim = 0, .SpokeAngle = Pi / 5});
  ctx.AddRollerRing({.SpokeCount = 5, .BoreRadius = 2 * m1, .HubRadius = 3 * m1,
                     .SpokeWidthHub = Pi / 9, .SpokeWidthRim = 0, .SpokeAngle = Pi / 5});
}

// The second carrier: a ring through its planets and a spoke from each to the centre, drawn
// under the second sun; then the planets' joints of both stages.
void AddFacingSlideCarriers(BuildContext& ctx) {
  const CarrierRow arm{.Layer = kSecondSun, .Color = 0xFF0000};
  constexpr int last = kSecondPlanet + kFacingPlanets - 1;
  for (int n = kSecondPlanet; n <= last; ++n) {
    ctx.AddCarrier(Between(arm, n, n < last ? n + 1 : kSecondPlanet));
    ctx.AddCarrier(Between(arm, n, kSecondRing));
    ctx.AddCarrier({n, n});
  }
  Carriers[1].Label = SelectLanguageText("ab", "out");
  ctx.AddJoints(kFirstPlanet, kFirstRing - 1);
}

// Slider 0: the first carrier and the second ring stand; the first ring drives the second sun.
void FirstCarrierAndSecondRingHeld() {
  const double c = (-z(kFirstSun) / z(kFirstRing)) / (z(kSecondRing) / z(kSecondSun) + 1);
  SetSpeeds({{kFirstSun, kFirstSun, 1},
             {kFirstPlanet, kFirstRing - 1, -z(kFirstSun) / z(kFirstPlanet)},
             {kFirstRing, kFirstRing, -z(kFirstSun) / z(kFirstRing)},
             {kSecondSun, kSecondSun, (z(kSecondRing) / z(kSecondSun)) * c, c},
             {kSecondPlanet, kSecondRing - 1, (-z(kSecondRing) / z(kSecondPlanet)) * c, c},
             {kSecondRing, kSecondRing, -c, c}});
}

// Slider 1: the first ring and the second sun stand; the second ring turns with the first
// carrier.
void FirstRingAndSecondSunHeld() {
  const double w = 1 / (z(kFirstRing) / z(kFirstSun) + 1);
  const double c = w / (z(kSecondSun) / z(kSecondRing) + 1);
  SetSpeeds({{kFirstSun, kFirstSun, (z(kFirstRing) / z(kFirstSun)) * w, w},
             {kFirstPlanet, kFirstRing - 1, (-z(kFirstRing) / z(kFirstPlanet)) * w, w},
             {kFirstRing, kFirstRing, -w, w},
             {kSecondSun, kSecondSun, -c, c},
             {kSecondPlanet, kSecondRing - 1, (z(kSecondSun) / z(kSecondPlanet)) * c, c},
             {kSecondRing, kSecondRing, (z(kSecondSun) / z(kSecondRing)) * c, c}});
}

}  // namespace

void FacingSlideCoupledSet(BuildContext& ctx) {
  HintText = "Koppelplanetengetriebe_Planschieber";
  TitleLines[0] = SelectLanguageText("Planetenkoppelgetriebe für einen Planschieber",
                                     "Two-stage planetary gear");
  ExampleHelpContext = 1015;
  // A rebuild in place may find the slider where another example's range left it: anything
  // above 1 is the second case, so a ratio is always set.
  const int P = ctx.UseSliderWithin(1);

  AddFacingSlideMembers(ctx);
  AddFacingSlideCarriers(ctx);
  SetOrbitSpeedOfAll(0);
  if (P == 0)
    FirstCarrierAndSecondRingHeld();
  else
    FirstRingAndSecondSunHeld();
  const double i = AbsoluteSpeed(kFirstSun) / Gears[kSecondPlanet].OrbitSpeed;
  TitleLines[1] = "i = " + Str(i, 3, 3);
  SpeedScale = 2.0;
}

// [SECTION] Example 300: two stages on one carrier

namespace {

// One variant's values; the second stage's gears change, the first stage stays.
struct SingleCarrierColumn {
  double PlanetPhase;                  // a0: angle of the first planet "2"
  double SunTeeth;                     // z6, gear "4"
  double SunBodyDepth;                 // its body, modules below the pitch circle
  double PlanetTeeth;                  // z7, gears "5"
  double StepTeeth;                    // z10, gears "6" on the shafts of "5"
  std::optional<double> StepBodyDepth; // their body below the pitch circle; none = body 0
  double OutputBodyDepth;              // gear "7", modules below the pitch circle
  bool PlanetArms;                     // arms between the planets "2"
  double Scale;                        // SpeedScale
};

constexpr std::array<SingleCarrierColumn, 2> kSingleCarrierColumns{{
    // a0       z6  depth z7  z10  depth "6"  depth "7" arms   scale
    {Pi / 3,    25, 2,    29, 19,  {},        3,        true,  1.0},
    {0,         35, 3,    19, 29,  3.0,       2,        false, 0.5},
}};

constexpr int kSingleCarrierPlanets = 3;

void AddSingleCarrierMembers(BuildContext& ctx, const SingleCarrierColumn& col) {
  constexpr int p = kSingleCarrierPlanets;
  constexpr double m = 1.0, z1 = 17, z2 = 37, z3 = 2 * z2 + z1;
  const double z6 = col.SunTeeth, z7 = col.PlanetTeeth, z10 = col.StepTeeth;
  const double z13 = z6 + z7 - z10;  // the output meshes "6" at the distance of "4" and "5"
  const double d7 = 0.5 * m * (z7 + z6);
  ctx.AddGear({.Name = "1", .ToothCount = z1, .Module = m, .Plane = -1, .Colours = kSunColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = z2, .Module = m, .Distance = 0.5 * m * (z1 + z2),
                  .PositionAngle = col.PlanetPhase, .Plane = -1, .Colours = kPlanetColours},
                 {.Count = p});
  ctx.AddGear({.Name = "3", .ToothCount = z3, .Module = m, .Plane = -1,
               .BodyRadius = BodyAbovePitch(m, z3, 5), .Colours = kRingColours});
  ctx.AddGear({.Name = "4", .ToothCount = z6, .Module = m, .Plane = 0,
               .BodyRadius = BodyBelowPitch(m, z6, col.SunBodyDepth), .Colours = kSunColours});
  ctx.AddPlanets({.Name = "5", .ToothCount = z7, .Module = m, .Distance = d7, .Plane = 0,
                  .Colours = kDarkPlanetColours},
                 {.Count = p});
  const double stepBody = col.StepBodyDepth ? BodyBelowPitch(m, z10, *col.StepBodyDepth) : 0.0;
  const int firstStep = ctx.AddPlanets({.Name = "6", .ToothCount = z10, .Module = m, .Distance = d7,
                                        .Plane = 1, .BodyRadius = stepBody,
                                        .Colours = kOliveColours},
                                       {.Count = p});
  LinkPartners(firstStep, firstStep + p - 1, -p);  // each "6" on the shaft of a "5"
  ctx.AddGear({.Name = "7", .ToothCount = z13, .Module = m, .Plane = 1,
               .BodyRadius = BodyBelowPitch(m, z13, col.OutputBodyDepth),
               .Colours = {0x800080, 0x0000FF}});
}

}  // namespace

void SingleCarrierTwoStageSet(BuildContext& ctx) {
  HintText = "Einstegplanetengetriebe";
  TitleLines[0] = SelectLanguageText("Zweistufiges \"Einstegplanetengetriebe\"",
                                     "Two-stage planetary gear with one carrier");
  ExampleHelpContext = 1030;

  const SingleCarrierColumn& col = ctx.PickRow(kSingleCarrierColumns);
  AddSingleCarrierMembers(ctx, col);
  if (col.PlanetArms) ctx.AddCarrierRing(2, 4, {.Layer = 6});
  ctx.AddCarrierRing(10, 12);

  // The carrier turns at 1 and ring "3" stands; "4" is on the shaft of "1".
  SetOrbitSpeedOfAll(1);
  const double s = z(5) / z(1);
  SetSpeeds({{1, 1, s}, {2, 4, -z(5) / z(2)}, {5, 5, -1}});
  ctx.CopySpeeds(6, 1);
  SetSpeeds({{7, 12, (-z(6) / z(7)) * s}, {13, 13, (z(6) / z(7)) * (z(10) / z(13)) * s}});
  SpeedScale = col.Scale;
}

// [SECTION] Example 310: three-stage wind-turbine gearbox and its power-split relatives

namespace {

// Gear numbers of the three stages (sun, first of three planets, ring): the stage of gears
// "7".."9", of "4".."6" and of "1".."3", in filling order.
struct StageGears {
  int Sun, Planet, Ring;
};
constexpr std::array<StageGears, 3> kWindStageGears{{{1, 2, 5}, {6, 7, 10}, {11, 12, 15}}};

// One stage's values.
struct WindStage {
  const char* SunName;
  const char* PlanetName;
  const char* RingName;
  double SunTeeth;
  double PlanetTeeth;
  double Module;
  double Plane;
  double SunBodyDepth;  // modules below the pitch circle
  int Shade;            // j: colours j fifths (planets: thirds) of the way to the dark ones
};

constexpr std::array<WindStage, 3> kWindStages{{
    // sun  planet ring  zs  zp  m    plane depth shade
    {"7",   "8",   "9",  25, 23, 1.4, -2,   2,    2},
    {"4",   "5",   "6",  21, 24, 1.2, -1,   2,    1},
    {"1",   "2",   "3",  17, 19, 1.0, 0,    4,    0},
}};

constexpr int kWindPlanets = 3;

void AddWindStage(BuildContext& ctx, const WindStage& s) {
  const double m = s.Module, zs = s.SunTeeth, zp = s.PlanetTeeth, zr = 2 * zp + zs;
  const int j = s.Shade;
  ctx.AddGear({.Name = s.SunName, .ToothCount = zs, .Module = m, .Plane = s.Plane,
               .BodyRadius = BodyBelowPitch(m, zs, s.SunBodyDepth),
               .Colours = {BlendColor(j, 5, 0x00FFFF, 0x0000FF), 0x000080}});
  // Planet k stands at (k − 1.5)·2π/3.
  ctx.AddPlanets({.Name = s.PlanetName, .ToothCount = zp, .Module = m,
                  .Distance = 0.5 * m * (zs + zp), .Plane = s.Plane, .BodyRadius = 0.5,
                  .Colours = {BlendColor(j, 3, 0xFF0000, 0x800000), 0xFFFF00}},
                 {.Count = kWindPlanets, .Phase = -0.5});
  ctx.AddGear({.Name = s.RingName, .ToothCount = zr, .Module = m, .Plane = s.Plane,
               .BodyRadius = BodyAbovePitch(m, zr, 4),
               .Colours = {BlendColor(j, 5, 0x0000FF, 0x000080), 0x800080}});
}

// Arms of a stage's carrier: a ring through its planets, or a joint on each planet where the
// carrier stands.
void AddWindCarrier(BuildContext& ctx, const StageGears& g, bool Held, int Layer) {
  const CarrierRow style{.Layer = Layer};
  if (Held)
    ctx.AddJoints(g.Planet, g.Ring - 1, style);
  else
    ctx.AddCarrierRing(g.Planet, g.Ring - 1, style);
}

// A stage's speeds: every member orbits at Carrier, the carrier's speed; Sun, Planet and Ring
// are the members' speeds relative to the carrier.
void SetWindStageSpeeds(const StageGears& g, double Carrier, double Sun, double Planet,
                        double Ring) {
  SetSpeeds({{g.Sun, g.Sun, Sun, Carrier},
             {g.Planet, g.Ring - 1, Planet, Carrier},
             {g.Ring, g.Ring, Ring, Carrier}});
}

// Variant 1: each ring stands and each carrier drives the next stage's sun; gear "1" is the
// input and the carrier of gears "8" the output.
void ThreePlainStages() {
  const auto& [first, second, third] = kWindStageGears;
  HintText = "Winergy_Windkraftgetriebe";
  SetColours(Gears[1], kDarkPlanetColours);
  SetColours(Gears[6], kOliveColours);
  Carriers[1].Label = SelectLanguageText("ab", "out");
  Gears[11].Name += InMark();
  ColourCarriers(4, 6, Gears[1].FillColor);  // the second carrier turns with sun "7"
  ColourCarriers(7, 9, Gears[6].FillColor);  // the third with sun "4"

  SetOrbitSpeedOfAll(1);
  double L = (z(10) / z(6) + 1) * (z(5) / z(1) + 1);
  SetWindStageSpeeds(first, 1 / L, (z(5) / z(1)) / L, (-z(5) / z(2)) / L, -1 / L);
  L = z(10) / z(6) + 1;
  SetWindStageSpeeds(second, 1 / L, (z(10) / z(6)) / L, (-z(10) / z(7)) / L, -1 / L);
  SetWindStageSpeeds(third, 1, z(15) / z(11), -z(15) / z(12), -1);

  TitleLines[0] = SelectLanguageText("Dreistufiges Planetengetriebe", "Three-stage planetary gear");
  TitleLines[1] = SelectLanguageText("(Anwendung z. B. in Winergy-Windkraftgetrieben)",
                                     "(Application for example in wind energy gearboxes)");
  TitleLines[2] = "i = n1 / nSt79 = " + Str(AbsoluteSpeed(11) / Gears[2].OrbitSpeed, 2, 2);
  ExampleHelpContext = 1100;
  SpeedScale = 3.0;
}

// Title lines 0 and 1 of the power-split variants.
void PowerSplitTitle() {
  TitleLines[0] = SelectLanguageText("Überlagerungsgetriebe mit innerer Leistungsverzweigung",
                                     "Gearbox with inner power split");
  TitleLines[1] = "   " + SelectLanguageText("Anwendung:", "Application:");
}

// Variant 2: the second carrier stands. The input, the carrier of gears "8", turns ring "6"
// with it; its power splits through sun "7" to the third carrier and through the fixed axles of
// the second stage to ring "3", and both parts meet at sun "1", the output.
void InnerPowerSplit() {
  const auto& [first, second, third] = kWindStageGears;
  HintText = "BoschRexroth_Windkraftgetriebe_GVP_D";
  SetColours(Gears[1], kDarkPlanetColours);
  SetColours(Gears[10], {0x800080, 0x0000FF});
  SetColours(Gears[15], kOliveColours);
  SetColours(Gears[6], {Gears[15].FillColor, Gears[15].SecondColor});  // sun "4" turns with ring "3"
  Gears[11].Name += OutMark();
  Carriers[1].Label = SelectLanguageText("an", "in");
  ColourCarriers(1, 3, Gears[10].FillColor);  // the first carrier turns with ring "6"
  ColourCarriers(7, 9, Gears[1].FillColor);   // the third with sun "7"

  SetOrbitSpeedOfAll(1);
  double L = (-z(6) / z(10)) * (z(5) / z(1) + 1);
  SetWindStageSpeeds(third, 1, (z(15) / z(11)) * (1 - 1 / L), (-z(15) / z(12)) * (1 - 1 / L),
                     1 / L - 1);
  SetWindStageSpeeds(second, 0, 1 / L, (-z(6) / z(7)) / L, (-z(6) / z(10)) / L);
  L = z(5) / z(1) + 1;
  SetWindStageSpeeds(first, 1 / L, (z(5) / z(1)) / L, (-z(5) / z(2)) / L, -1 / L);

  PowerSplitTitle();
  TitleLines[2] = "   " + SelectLanguageText("BoschRexroth-Windkraftgetriebe GVP-D",
                                             "BoschRexroth-wind energy gearbox GVP-D");
  TitleLines[3] =
      "   i = nSt79 / nSt1 = 1 / " + Str(AbsoluteSpeed(11) / Gears[2].OrbitSpeed, 2, 2);
  ExampleHelpContext = 1110;
  SpeedScale = 1.5;
}

// Variant 3: the first carrier stands and the three rings turn together as the hub, ring "9"
// the output; gear "1" is the input, and each carrier drives the next stage's sun.
void WheelHubDrive() {
  const auto& [first, second, third] = kWindStageGears;
  HintText = "BoschRexroth_Radnabenantrieb_GFT";
  SetColours(Gears[5], kRingColours);
  SetColours(Gears[10], kRingColours);
  SetColours(Gears[6], kOliveColours);
  SetColours(Gears[1], kDarkPlanetColours);
  Gears[5].Name += OutMark();
  Gears[11].Name += InMark();
  ColourCarriers(4, 6, Gears[1].FillColor);
  ColourCarriers(7, 9, Gears[6].FillColor);

  // r: the rings' speed for gear "1" turning at 1.
  SetOrbitSpeedOfAll(0);
  const double A =
      -(z(15) / z(11) + 1) * ((z(10) / z(6) + 1) * z(5) / z(1) + z(10) / z(6));
  const double r = 1 / (A - z(15) / z(11));
  SetWindStageSpeeds(first, 0, (-z(5) / z(1)) * r, (z(5) / z(2)) * r, r);
  const double a1 = AbsoluteSpeed(1);
  SetWindStageSpeeds(second, a1, (-z(10) / z(6)) * (r - a1), (z(10) / z(7)) * (r - a1), r - a1);
  const double a6 = AbsoluteSpeed(6);
  SetWindStageSpeeds(third, a6, (-z(15) / z(11)) * (r - a6), (z(15) / z(12)) * (r - a6), r - a6);

  PowerSplitTitle();
  TitleLines[2] = "   " + SelectLanguageText("BoschRexroth-Radnabenantriebe GFT",
                                             "BoschRexroth wheel hubs GFT");
  TitleLines[3] = "   i = n1 / n9 = " + Str(AbsoluteSpeed(11) / AbsoluteSpeed(5), 2, 2);
  ExampleHelpContext = 1120;
  SpeedScale = 10.0;
}

}  // namespace

void WindTurbineGearbox(BuildContext& ctx) {
  // Variants outside 1..3 build the third, as the pickers do.
  const int variant = ctx.PickInt3(1, 2, 3);
  for (const WindStage& stage : kWindStages) AddWindStage(ctx, stage);
  const auto& [first, second, third] = kWindStageGears;
  AddWindCarrier(ctx, first, variant == 3, 6);
  AddWindCarrier(ctx, second, variant == 2, 11);
  AddWindCarrier(ctx, third, false, MaxGears + 1);
  switch (variant) {
    case 1:
      ThreePlainStages();
      break;
    case 2:
      InnerPowerSplit();
      break;
    default:
      WheelHubDrive();
      break;
  }
}

// [SECTION] Example 390: power-split drive of bucket-wheel excavators and adjusting drives

namespace {

// One variant's values; gears are named "1".."8" and zn is the tooth count of gear "n".
struct BucketWheelColumn {
  int Planets;         // p
  double SunTeeth;     // z1
  double PlanetTeeth;  // z2
  double WheelTeeth;   // z4, on the ring's shaft
  double WheelModule;  // m of "4" and "5"
  double IdlerTeeth;   // z5
  double PinionTeeth;  // z6, on the shaft of "5"
  double PinionModule; // m of "6", "7" and "8"
  double DriveTeeth;   // z7, the drive
  double GearTeeth;    // z8
  double GearBodyDepth;  // e: body of "8", modules below the pitch circle
  bool Hub;            // the hub disc of "8" is counted
  bool HoleDisc;       // the disc of "8" shows the hole circle
  bool SecondTrain;    // a second drive pinion with its own planetary stage
  double Scale;        // SpeedScale
};

constexpr std::array<BucketWheelColumn, 3> kBucketWheelColumns{{
    // p z1  z2  z4  m4   z5  z6  m6  z7  z8  e   hub    holes  second scale
    {4,  17, 33, 52, 2.0, 61, 18, 3,  19, 65, 5,  true,  false, false, 1.0},
    {3,  16, 50, 52, 2.7, 61, 18, 4,  19, 65, 5,  true,  false, true,  147.0 / 194.0},
    {3,  12, 48, 27, 5.2, 30, 15, 5,  15, 75, 10, false, true,  false, 1.0},
}};

constexpr double kBucketWheelAngle = -0.88 * Pi;  // direction of gear "8" (−158.4°)

// Gear numbers, fixed offsets from the planet count p.
struct BucketWheelGears {
  int p;
  int Ring() const { return p + 2; }    // "3"
  int Wheel() const { return p + 3; }   // "4"
  int Idler() const { return p + 4; }   // "5"
  int Pinion() const { return p + 5; }  // "6"
  int Drive() const { return p + 6; }   // "7"
  int Gear() const { return p + 7; }    // "8"
  int Disc() const { return p + 8; }    // "8", the disc inside its rim
  int Hub() const { return p + 9; }     // "8", its hub
};

void AddBucketWheelMembers(BuildContext& ctx, const BucketWheelColumn& col) {
  const BucketWheelGears g{col.Planets};
  const double m1 = 1.0, z1 = col.SunTeeth, z2 = col.PlanetTeeth, z3 = 2 * z2 + z1;
  const double m4 = col.WheelModule, z4 = col.WheelTeeth, z5 = col.IdlerTeeth;
  const double m6 = col.PinionModule, z6 = col.PinionTeeth, z7 = col.DriveTeeth,
               z8 = col.GearTeeth;
  const double e = col.GearBodyDepth;
  const double d5 = 0.5 * m4 * (z4 + z5);
  const double d8 = 0.5 * m6 * (z7 + z8);
  // The angle at the origin between "6" and "8" when they mesh: "5" and "6" turn by it from the
  // direction of "8", so "5" keeps meshing "4" and "6" meets "8".
  const double phi = CosineRuleAngle(0.5 * m6 * (z6 + z8), d5, d8);

  ctx.AddGear({.Name = "1", .ToothCount = z1, .Module = m1, .Plane = -1, .Colours = kSunColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = z2, .Module = m1, .Distance = 0.5 * m1 * (z1 + z2),
                  .Plane = -1, .SpinOffset = Pi, .Colours = kPlanetColours},
                 {.Count = g.p});
  ctx.AddGear({.Name = "3", .ToothCount = z3, .Module = m1, .Plane = -1,
               .BodyRadius = BodyAbovePitch(m1, z3, 8), .LabelPosition = 5,
               .Colours = kRingColours});
  ctx.AddGear({.Name = "4", .ToothCount = z4, .Module = m4, .Plane = -1,
               .BodyRadius = BodyBelowPitch(m4, z4, 2), .Colours = {0x800080, 0x0000FF}});
  ctx.AddGear({.Name = "5", .ToothCount = z5, .Module = m4, .Distance = d5,
               .PositionAngle = kBucketWheelAngle + phi, .Plane = -1, .Colours = kOliveColours});
  ctx.AddGear({.Name = "6", .ToothCount = z6, .Module = m6, .Distance = d5,
               .PositionAngle = kBucketWheelAngle + phi, .Plane = 1,
               .Colours = kDarkPlanetColours});
  ctx.AddGear({.Name = "7", .ToothCount = z7, .Module = m6, .Plane = 1,
               .BodyRadius = BodyBelowPitch(m6, z7, 2), .SpinOffset = Pi / g.p,
               .Colours = kOliveColours});
  ctx.AddGear({.Name = "8", .ToothCount = z8, .Module = m6, .Distance = d8,
               .PositionAngle = kBucketWheelAngle, .Plane = 1,
               .BodyRadius = BodyBelowPitch(m6, z8, e), .Colours = kOliveColours});

  // The disc inside the rim of "8" and its hub start as copies of "8". A disc of two equal
  // colours shows no teeth.
  GearDat& disc = Gears[ctx.AddGearCopy(g.Gear())];
  disc.ToothCount = z8 - 2 * e + 2;
  disc.BodyRadius = col.HoleDisc ? m6 * z8 / 4 : 0.0;
  disc.SecondColor = disc.FillColor;
  if (col.HoleDisc) {
    disc.HoleCircle = 1;
    SetColours(disc, {0x800000, 0x800000});
  }
  GearDat& hub = Gears[ctx.AddGearCopy(g.Gear())];
  hub.ToothCount = 10;
  hub.BodyRadius = 0;
  SetColours(hub, {0x800000, 0x800000});
  if (!col.Hub) --GearCount;  // filled, but not shown

  const GearDat& holeDisc = Gears[g.Disc()];
  ctx.AddHolePitch({.Positions = 10, .HoleCount = 10,
                    .PocketDistance =
                        (holeDisc.Module * holeDisc.ToothCount / 2 + holeDisc.BodyRadius) / 2,
                    .PocketRadius = 2 * m6, .StartAngle = Pi / 10});
}

// The drive "7" turns at 1 and with it the first carrier; the ring turns with "4", driven back
// through "8", "6" and "5".
void SetBucketWheelSpeeds(BuildContext& ctx, const BucketWheelGears& g) {
  const int p = g.p;
  const double z1 = z(1), z2 = z(2), z3 = z(g.Ring()), z4 = z(g.Wheel()), z5 = z(g.Idler()),
               z6 = z(g.Pinion()), z7 = z(g.Drive()), z8 = z(g.Gear());
  const double s = (-z5 / z4) * (z7 / z6);  // ring and "4" in the fixed frame
  SetOrbitSpeedOfAll(0);
  SetSpeeds({{1, 1, (z3 / z1) * (1 - s), 1},
             {2, p + 1, (z3 / z2) * (s - 1), 1},
             {g.Ring(), g.Ring(), s - 1, 1},
             {g.Wheel(), g.Wheel(), s},
             {g.Idler(), g.Pinion(), (-z4 / z5) * s},
             {g.Gear(), g.Gear(), (z4 / z5) * (z6 / z8) * s},
             {g.Drive(), g.Drive(), 1}});
  ctx.CopySpeeds(g.Disc(), g.Gear());
  ctx.CopySpeeds(g.Hub(), g.Gear());
}

// Variant 2: every gear k from "1" to "7" gets a copy k + p + 6, and "8" with its disc and hub
// moves up by as much to make room. The copied stage rides on the copied drive, whose pinions "5"
// and "6" are turned about "8" to mesh it on the other side. Each slot keeps its own animated
// angles, so a rebuild in place does not jump.
void AddSecondDriveTrain(const BucketWheelGears& g) {
  const int offset = g.p + 6;
  const int drive = g.Drive() + offset;
  const int gear = g.Gear() + offset;
  // From the top down, so no record is overwritten before it is copied.
  for (int k = g.Hub(); k >= 1; --k) CopyGearKeepingAngles(k + offset, k);
  for (int k = 1; k <= g.Wheel(); ++k) Gears[k + offset].Parent = drive;
  for (int k = g.Idler(); k <= g.Drive(); ++k)
    RotateGearAbout(Gears[gear], Gears[k + offset], 0.65 * Pi);
  GearCount += offset;
}

}  // namespace

void BucketWheelPowerSplitGearbox(BuildContext& ctx) {
  HintText = "MAN_TAKRAF_Tagebaugetriebe";
  CentreOnOrigin = false;
  TitleLines[0] = SelectLanguageText("Getriebe mit Leistungsverzweigung", "Gearbox with power split");
  TitleLines[1] =
      ctx.PickText3(SelectLanguageText("Anwendung in Schaufelradantrieben (MAN TAKRAF)",
                                       "Application in drives of rotary excavators (MAN TAKRAF)"),
                    SelectLanguageText("Anwendung in Schaufelradantrieben (MAN TAKRAF)",
                                       "Application in drives of rotary excavators (MAN TAKRAF)"),
                    SelectLanguageText("Anwendung in Stellantrieben (ZF-Ratiomax)",
                                       "Application in adjusting drives (ZF-Ratiomax)"));
  ExampleHelpContext = ctx.PickInt3(1400, 1400, 1405);

  const BucketWheelColumn& col = ctx.PickRow(kBucketWheelColumns);
  const BucketWheelGears g{col.Planets};
  AddBucketWheelMembers(ctx, col);
  for (int n = 2; n <= g.p + 1; ++n) {
    ctx.AddCarrier({n, n});
    if (col.SecondTrain) ctx.AddCarrier({g.p + 6 + n, g.p + 6 + n});
  }
  SetBucketWheelSpeeds(ctx, g);
  SpeedScale = col.Scale;
  if (col.SecondTrain) AddSecondDriveTrain(g);
}

// [SECTION] Example 395: load split over two drive trains

namespace {

constexpr int kLoadSplitGears = 18;

// Gears placed from the origin, by fixed numbers: the second train "3".."6" (1..4), the drive
// pair "2", "1" (5, 6), the planetary set "S1", "P1", "H1" (7..11), the first train "8".."11"
// (12..16), its pinion's twin "7" (17) and the output ring "12" (18).
void SetLoadSplitMembers(BuildContext& ctx) {
  constexpr double m1 = 2.0, z1 = 24, z2 = 41, z3 = 19, z4 = 39;
  constexpr double m5 = 1.5, z5 = 49, z6 = 23;
  constexpr double m7 = 1.4, z7 = 19, z8 = 20, z11 = 2 * z8 + z7;
  constexpr double z12 = 49, m12 = (z11 + 6) * m7 / (z12 - 6);  // "8" just outside the ring "H1"
  constexpr double z13 = 18, z15 = 35;
  constexpr double m16 = 3.0, z16 = 17, z17 = 17;
  constexpr double d2 = 0.5 * m1 * (z1 + z2), d4 = 0.5 * m1 * (z1 + z2 + z3 + z4);
  constexpr double d13 = 0.5 * m12 * (z12 + z13), d15 = 0.5 * m12 * (z13 + z15) + d13;
  constexpr double d16 = d15, d17 = d4;

  GearCount = kLoadSplitGears;
  ctx.SetGear(1, {.Name = "3", .ToothCount = z1, .Module = m1, .Plane = -2, .BodyRadius = 2 * m1,
                  .Colours = kOliveColours});
  ctx.SetGear(2, {.Name = "4", .ToothCount = z2, .Module = m1, .Distance = d2,
                  .PositionAngle = Pi / 2, .Plane = -2, .BodyRadius = 2 * m1,
                  .Colours = kOliveColours});
  ctx.SetGear(3, {.Name = "5", .ToothCount = z3, .Module = m1, .Distance = d2,
                  .PositionAngle = Pi / 2, .Plane = -1, .BodyRadius = 2 * m1,
                  .Colours = kOliveColours});
  ctx.SetGear(4, {.Name = "6", .ToothCount = z4, .Module = m1, .Distance = d4,
                  .PositionAngle = Pi / 2, .Plane = -1, .BodyRadius = 2 * m1,
                  .Colours = kOliveColours});
  ctx.SetGear(5, {.Name = "2", .ToothCount = z5, .Module = m5, .Plane = 0,
                  .BodyRadius = BodyBelowPitch(m5, z5, 6), .SpinOffset = Pi,
                  .Colours = kDarkPlanetColours});
  ctx.SetGear(6, {.Name = "1  " + SelectLanguageText("(an)", "(in)"), .ToothCount = z6,
                  .Module = m5, .Distance = 0.5 * m5 * (z5 + z6), .Plane = 0,
                  .BodyRadius = 2 * m5, .Colours = kSunColours});
  ctx.SetGear(7, {.Name = "S1", .ToothCount = z7, .Module = m7, .Plane = 1,
                  .BodyRadius = BodyBelowPitch(m7, z7, 5), .Colours = kPlanetColours});
  for (int k = 1; k <= 3; ++k)
    ctx.SetGear(7 + k, {.Name = "P1", .ToothCount = z8, .Module = m7,
                        .Distance = 0.5 * m7 * (z7 + z8), .PositionAngle = PlanetAngle(k, 3),
                        .Plane = 1, .BodyRadius = 2 * m7, .SpinOffset = 3.0,
                        .Colours = kPlanetColours});
  ctx.SetGear(11, {.Name = "H1", .ToothCount = z11, .Module = m7, .Plane = 1,
                   .BodyRadius = BodyAbovePitch(m7, z11, 3), .Colours = kRingColours});
  ctx.SetGear(12, {.Name = "8", .ToothCount = z12, .Module = m12, .Plane = 1,
                   .BodyRadius = BodyBelowPitch(m12, z12, 3), .SpinOffset = Pi,
                   .Colours = kPlanetColours});
  // "9_" and "9" are one gear on the shaft between "8" and "10".
  ctx.SetGear(13, {.Name = "9_", .ToothCount = z13, .Module = m12, .Distance = d13,
                   .PositionAngle = -Pi / 2, .Plane = 1, .BodyRadius = 2 * m12, .Partner = 14,
                   .Colours = kPlanetColours});
  ctx.SetGear(14, {.Name = "9", .ToothCount = z13, .Module = m12, .Distance = d13,
                   .PositionAngle = -Pi / 2, .Plane = 1, .BodyRadius = 2 * m12,
                   .Colours = kPlanetColours});
  ctx.SetGear(15, {.Name = "10", .ToothCount = z15, .Module = m12, .Distance = d15,
                   .PositionAngle = -Pi / 2, .Plane = 1, .BodyRadius = 2 * m12,
                   .Colours = kPlanetColours});
  ctx.SetGear(16, {.Name = "11", .ToothCount = z16, .Module = m16, .Distance = d16,
                   .PositionAngle = -Pi / 2, .Plane = 2, .BodyRadius = 2 * m16,
                   .Colours = kDarkPlanetColours});
  CopyGearKeepingAngles(17, 16);
  Gears[17].Name = "7";
  Gears[17].Distance = d17;
  Gears[17].PositionAngle = Pi / 2;

  // The ring encloses both pinions: its centre halfway between theirs, its pitch circle through
  // their far sides. The tooth count is rounded and the profile shift takes up the rest.
  const bool seventhFurther = d17 > d16;
  const double a = d17 + d16 + 0.5 * m16 * (z17 + z16);
  const double z18 = static_cast<double>(Round(a / m16));
  ctx.SetGear(18, {.Name = "12  " + SelectLanguageText("(ab)", "(out)"), .ToothCount = z18,
                   .Module = m16, .Distance = seventhFurther ? (d17 - d16) / 2 : (d16 - d17) / 2,
                   .PositionAngle = seventhFurther ? Pi / 2 : -Pi / 2, .Plane = 2,
                   .ProfileShift = ((a - z18 * m16) / 2) / m16,
                   .BodyRadius = BodyAbovePitch(m16, z18, 6), .Colours = kDarkPlanetColours});
}

// Gear "1" drives; L, the speed of ring "H1", is chosen so that both trains bring the output
// ring round at one speed: gear "3" at the end of the second train turns with sun "S1".
void SetLoadSplitSpeeds(BuildContext& ctx) {
  const double s = -z(6) / z(5);  // "2" and with it the planets' carrier
  SetOrbitSpeedOfAll(0);
  SetSpeeds({{7, 11, 0, s}});
  const double L = (z(11) / z(7) + 1) * s /
                   ((z(4) / z(3)) * (z(2) / z(1)) * (z(12) / z(13)) * (z(14) / z(15)) +
                    z(11) / z(7));
  SetSpeeds({{7, 7, (z(11) / z(7)) * (s - L)},
             {8, 10, (-z(11) / z(8)) * (s - L)},
             {11, 11, -(s - L)},
             {6, 6, 1},
             {5, 5, s}});
  SetSpeeds({{12, 12, AbsoluteSpeed(11)}});  // "8" on the shaft of the ring
  SetSpeeds({{13, 13, (-z(12) / z(13)) * Gears[12].RelativeSpeed}});
  ctx.CopySpeeds(14, 13);
  SetSpeeds({{15, 15, (-z(14) / z(15)) * Gears[14].RelativeSpeed}});
  ctx.CopySpeeds(16, 15);
  SetSpeeds({{18, 18, (z(16) / z(18)) * Gears[16].RelativeSpeed}});
  SetSpeeds({{17, 17, (z(18) / z(17)) * Gears[18].RelativeSpeed}});
  ctx.CopySpeeds(4, 17);
  SetSpeeds({{3, 3, (-z(4) / z(3)) * Gears[4].RelativeSpeed}});
  ctx.CopySpeeds(2, 3);
  SetSpeeds({{1, 1, (-z(2) / z(1)) * Gears[2].RelativeSpeed}});
}

}  // namespace

void LoadSplitOverTwoTrains(BuildContext& ctx) {
  HintText = "Lastaufteilung_auf_2_Antriebsstraenge";
  CentreOnOrigin = false;
  TitleLines[0] = SelectLanguageText("Leistungsverzweigung in zwei Antriebsstränge",
                                     "Power split in two drives");
  TitleLines[1] = SelectLanguageText("(Anwendung z. B. in Krandrehwerken)",
                                     "(Application for example in cranes)");
  ExampleHelpContext = 1410;
  SetLoadSplitMembers(ctx);
  ctx.AddCarrierRing(8, 10);  // the arms of the planets "P1"
  SetLoadSplitSpeeds(ctx);
  SpeedScale = 5.0;
}

}  // namespace tavrix
