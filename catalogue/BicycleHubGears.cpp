// Bicycle hub gears: the Pedersen three-speed hub (347), a seven-speed hub after the SRAM Super 7
// (350) and an eight-speed hub after the Shimano Inter8 (360). The gears of a stepped planet share
// one shaft, so they share its speeds; a step holds one sun (or none, for direct drive), and the
// step tables below say which. Speeds are absolute with the sprocket's member at 1.
#include "catalogue/BicycleHubGears.h"

#include <array>
#include <span>
#include <string>

#include "catalogue/AutomaticTransmissionScheme.h"
#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"

namespace tavrix {

namespace {

constexpr int kNoSun = -1;  // a step that holds no sun: the set turns as one block
constexpr int kPlanets = 3;  // planets of each ring in 350 and 360

// The gear number of Meshes[Index], or 0 (nothing held) for kNoSun.
int MemberAt(std::span<const StepMesh> Meshes, int Index) {
  return Index >= 0 && Index < static_cast<int>(Meshes.size()) ? Meshes[Index].Member : 0;
}

// Carriers (n, next planet) round the ring First..; the first of them carries Label.
void AddLabelledPlanetRing(BuildContext& ctx, int First, CarrierRow Style,
                           const std::string& Label) {
  for (int n = First; n < First + kPlanets; ++n) {
    Style.Label = n == First ? Label : std::string{};
    ctx.AddCarrier(Between(Style, n, n + 1 < First + kPlanets ? n + 1 : First));
  }
}

// The gear that stands for the carrier's shaft: grey, no teeth, under everything at the centre.
GearRow CarrierGearRow(double Teeth) {
  return WithoutTeeth({.ToothCount = Teeth, .Plane = 4, .BodyRadius = 0, .Width = 10,
                       .IsCarrierGear = true, .Colours = kGreyColours});
}

std::string InText() { return SelectLanguageText("(an)", "(in)"); }
std::string OutText() { return SelectLanguageText("(ab)", "(out)"); }

// [SECTION] Example 347: Pedersen hub

// Gear numbers: the hub shell, the stepped planet's three gears (P1 on the driving sun S1, P2 on
// the second sun, P3 on the idler P4) and the suns; the idler leads P3 to the first "S23".
enum PedersenGear : int {
  kShell = 1, kP3 = 2, kIdler = 3, kIdlerSun = 4, kSecondSun = 5, kP2 = 6, kDrivingSun = 7,
  kP1 = 8,
};
constexpr int kPedersenMembers = 8;
constexpr double kPedersenModule = 1.0;
// Teeth by gear number.
constexpr std::array<double, kPedersenMembers + 1> kPedersenTeeth{0, 55, 37, 19, 33, 33, 29, 45, 17};

// The suns and the idler as they meet the stepped planet, one planet per step; the sun behind
// the idler turns the same way as the planet, as a ring would.
constexpr bool kBehindIdler = true;
constexpr std::array<StepMesh, 4> kPedersenSet{{
    {kDrivingSun, kP1},
    {kIdlerSun, kP3, kBehindIdler},
    {kSecondSun, kP2},
    {kIdler, kP3},
}};

// A step: the sun held, the sun left free (not drawn) and the planet gear on it (grey).
struct PedersenStep {
  int HeldSun;  // gear number, or 0 for direct drive
  int FreeSun, FreePlanet;
};
constexpr std::array<PedersenStep, 3> kPedersenSteps{{
    {kIdlerSun, kSecondSun, kP2},     // 0.75
    {0, kIdlerSun, kIdler},           // direct drive
    {kSecondSun, kIdlerSun, kIdler},  // 1.75
}};

void SetPedersenMembers(BuildContext& ctx) {
  constexpr double m = kPedersenModule, body = 0.5 * m;
  const auto& z = kPedersenTeeth;
  const double d6 = m * (z[kSecondSun] + z[kP2]) / 2;  // P3 sits on P2's shaft
  const double d3 = m * (z[kIdlerSun] + z[kIdler]) / 2;
  // The idler meets P3 and its sun at once: turned back by the angle at the centre.
  const double phi = CosineRuleAngle(m * (z[kP3] + z[kIdler]) / 2, d6, d3);
  const std::array<GearRow, kPedersenMembers> rows{{
      {.ToothCount = z[kShell], .Module = m, .Plane = -2, .BodyRadius = body, .HoleCircle = 1,
       .Colours = {0x808000, 0x800000}},
      {.Name = "P3", .ToothCount = z[kP3], .Module = m, .Distance = d6, .Plane = 1,
       .BodyRadius = body, .Colours = {0xFF0000, 0xFFFF00}},
      {.Name = "P4", .ToothCount = z[kIdler], .Module = m, .Distance = d3, .PositionAngle = -phi,
       .Plane = 1, .BodyRadius = body, .Colours = {0x800000, 0x808000}},
      {.Name = "S23", .ToothCount = z[kIdlerSun], .Module = m, .Plane = 1, .BodyRadius = body,
       .Colours = {0x0000FF, 0x800080}},
      {.Name = "S23", .ToothCount = z[kSecondSun], .Module = m, .Plane = 0, .BodyRadius = body,
       .Colours = {0x0000FF, 0x800080}},
      {.Name = "P2", .ToothCount = z[kP2], .Module = m, .Distance = d6, .Plane = 0,
       .BodyRadius = body, .Colours = {0xFF0000, 0xFFFF00}},
      {.Name = "S1", .ToothCount = z[kDrivingSun], .Module = m, .Plane = -1,
       .BodyRadius = BodyBelowPitch(m, z[kDrivingSun], 3.5), .RollerRing = 1,
       .Colours = {0x00FFFF, 0x000080}},
      {.Name = "P1", .ToothCount = z[kP1], .Module = m,
       .Distance = m * (z[kDrivingSun] + z[kP1]) / 2, .Plane = -1, .BodyRadius = body,
       .Colours = {0xFF0000, 0xFFFF00}},
  }};
  ctx.AddGears(rows);
}

// The spoked driving sun, the hub shell's ring of spoke holes and the carrier arms.
void AddPedersenRecords(BuildContext& ctx) {
  const double m7 = Gears[kDrivingSun].Module, m1 = Gears[kShell].Module;
  ctx.AddRollerRing({.SpokeCount = 6, .BoreRadius = 0.5 * m7, .HubRadius = 6 * m7,
                     .SpokeWidthHub = Pi / 6, .SpokeWidthRim = 0, .SpokeAngle = Pi / 6});
  ctx.AddHolePitch({.Positions = 24, .HoleCount = 24,
                    .PocketDistance = m1 * (kPedersenTeeth[kShell] - 3.5) / 2,
                    .PocketRadius = m1 / 2, .StartAngle = Pi / 24});
  const std::array<CarrierRow, 3> arms{{{kDrivingSun, kP1}, {kDrivingSun, kIdler}, {kP3, kIdler}}};
  ctx.AddCarriers(arms);
}

}  // namespace

void PedersenHubGear(BuildContext& ctx) {
  HintText = "Pedersen_Nabenschaltung";
  TitleLines[0] = SelectLanguageText("Pedersen Nabenschaltung", "Pedersen hub gear");
  ExampleHelpContext = 1280;
  const int G = UseEngagedStep(ctx, static_cast<int>(kPedersenSteps.size()));
  TitleLines[1] = StepName(G);

  SetPedersenMembers(ctx);
  AddPedersenRecords(ctx);

  // S1 drives at 1; the hub shell turns with the carrier.
  const PedersenStep& step = kPedersenSteps[G - 1];
  HoldOnSteppedPlanet(kPedersenSet, step.HeldSun, {kDrivingSun, 1}, 1);
  SetOrbitSpeedOfAll(Gears[kP1].OrbitSpeed);
  SetColours(Gears[step.FreeSun], kHidden);
  SetColours(Gears[step.FreePlanet], kGreyColours);

  const double i = Gears[kDrivingSun].OrbitSpeed / AbsoluteSpeed(kDrivingSun);
  AppendRatio(":  i = ", i, 2, 2, 1);
}

// [SECTION] Example 350: seven speeds after the SRAM Super 7

namespace {

struct Super7Roles {
  int CarrierGear, S1, P1, H2, P2, S2, P3, S3;  // planets: the first of three
};
constexpr std::array<Super7Roles, 2> kSuper7Roles{{
    // carrier  S1  P1  H2  P2  S2  P3  S3
    {1,         2,  3,  6,  7,  10, 11, 14},
    {1,         14, 11, 6,  7,  10, 3,  2},
}};
constexpr int kSuper7Members = 14;

// Each stepped planet has P1 on S1, P2 on S2 and in H2, P3 on S3, at one centre distance.
constexpr double kS7S1 = 39, kS7P1 = 15, kS7S2 = 35, kS7S3 = 25;
constexpr double kS7P2 = kS7S1 + kS7P1 - kS7S2;  // 19
constexpr double kS7H2 = 2 * kS7P2 + kS7S2;      // 73
constexpr double kS7P3 = kS7S1 + kS7P1 - kS7S3;  // 29

constexpr ViewTexts kSuper7Views{"Ansicht Zahnkranz vorn", "Front side",
                                 "Ansicht Zahnkranz hinten", "Back side"};

// A step: the sun held, and whether the sprocket drives the carrier (above direct drive, the
// ring is the output) or the ring (up to direct drive, the carrier is the output).
struct Super7Step {
  int HeldSun;  // 0, 1, 2 for S1, S2, S3; kNoSun
  bool CarrierDriven;
};
constexpr std::array<Super7Step, 7> kSuper7Steps{{
    {0, false},       // 0.596
    {1, false},       // 0.676
    {2, false},       // 0.817
    {kNoSun, false},  // direct drive
    {2, true},        // 1.224
    {1, true},        // 1.479
    {0, true},        // 1.677
}};

void SetSuper7Members(BuildContext& ctx, const Super7Roles& r, const Super7Step& step) {
  constexpr double m = 1.0;
  const double d = m * (kS7S1 + kS7P1) / 2;
  const PlanetSpread spread = SpreadByGearNumber(r.P1, kPlanets);  // the k-th of each ring alike
  ctx.SetGear(r.S1, {.Name = "S1", .ToothCount = kS7S1, .Module = m, .Plane = -1,
                     .BodyRadius = BodyBelowPitch(m, kS7S1, 2), .Colours = {0x00FFFF, 0x000080}});
  SetPlanets(r.P1, {.Name = "P1", .ToothCount = kS7P1, .Module = m, .Distance = d, .Plane = -1,
                    .BodyRadius = BodyBelowPitch(m, kS7P1, 4), .Colours = {0xFF0000, 0xFFFF00}},
             spread);
  ctx.SetGear(r.S2, {.Name = "S2", .ToothCount = kS7S2, .Module = m, .Plane = 0,
                     .BodyRadius = BodyBelowPitch(m, kS7S2, 5), .Colours = {0x22DDDD, 0x000080}});
  SetPlanets(r.P2, {.Name = "P2", .ToothCount = kS7P2, .Module = m, .Distance = d, .Plane = 0,
                    .BodyRadius = BodyBelowPitch(m, kS7P2, 2), .Colours = {0xBB0000, 0xFFFF00}},
             spread);
  ctx.SetGear(r.H2, {.Name = "H2  " + (step.CarrierDriven ? OutText() : InText()),
                     .ToothCount = kS7H2, .Module = m, .Plane = 0,
                     .BodyRadius = BodyAbovePitch(m, kS7H2, 5), .Colours = {0x0000FF, 0x800080}});
  ctx.SetGear(r.S3, {.Name = "S3", .ToothCount = kS7S3, .Module = m, .Plane = 1,
                     .BodyRadius = BodyBelowPitch(m, kS7S3, 5), .Colours = {0x44BBBB, 0x000080}});
  SetPlanets(r.P3, {.Name = "P3", .ToothCount = kS7P3, .Module = m, .Distance = d, .Plane = 1,
                    .BodyRadius = BodyBelowPitch(m, kS7P3, 5), .Colours = {0x770000, 0xFFFF00}},
             spread);
  ctx.SetGear(r.CarrierGear, CarrierGearRow(14));
}

}  // namespace

void SevenSpeedHubGear(BuildContext& ctx) {
  HintText = "7_Gang_Nabenschaltung_SRAM_Super_7";
  TitleLines[0] = SelectLanguageText("7-Gang-Nabenschaltung  (vergl. SRAM Super 7)",
                                     "7-speed hub gear  (SRAM Super 7)");
  ExampleHelpContext = 1300;
  const int G = UseEngagedStep(ctx, static_cast<int>(kSuper7Steps.size()));
  const Super7Step& step = kSuper7Steps[G - 1];

  const Super7Roles& r = ctx.PickRow(kSuper7Roles);
  GearCount = kSuper7Members;
  SetSuper7Members(ctx, r, step);
  AddLabelledPlanetRing(ctx, r.P1, {}, step.CarrierDriven ? InText() : OutText());

  // The carrier gear stays where it is; every other member orbits with the carrier.
  const std::array<StepMesh, 4> set{
      {{r.S1, r.P1}, {r.S2, r.P2}, {r.S3, r.P3}, {r.H2, r.P2, true}}};
  HoldOnSteppedPlanet(set, MemberAt(set, step.HeldSun),
                      step.CarrierDriven ? StepDrive{1} : StepDrive{r.H2, 1}, kPlanets);

  const double carrier = Gears[r.P1].OrbitSpeed, ring = AbsoluteSpeed(r.H2);
  const double i = step.CarrierDriven ? ring / carrier : carrier / ring;
  SetViewAndStepLines(ctx, StepName(G), kSuper7Views);
  AppendRatio(" :  i = ", i, 5, 3);
  TurnBackView(ctx);
}

// [SECTION] Example 360: eight speeds after the Shimano Inter8

namespace {

struct Inter8Roles {
  int CarrierGear, S1, P1, P2, S2, H3, P3, S3, S4, P4, P5, H5;  // planets: the first of three
};
constexpr std::array<Inter8Roles, 2> kInter8Roles{{
    // carrier  S1  P1  P2  S2  H3  P3  S3  S4  P4  P5  H5
    {1,         2,  3,  6,  9,  10, 11, 14, 15, 16, 19, 22},
    {1,         22, 19, 15, 18, 14, 11, 10, 6,  7,  3,  2},
}};
constexpr int kInter8Members = 22;

// First stage: stepped planets P1 on S1, P2 on S2, P3 on S3 and in H3, at one centre distance.
constexpr double kI8S1 = 34, kI8P1 = 29, kI8S2 = 43, kI8S3 = 48;
constexpr double kI8P2 = kI8S1 + kI8P1 - kI8S2;  // 20
constexpr double kI8P3 = kI8S1 + kI8P1 - kI8S3;  // 15
constexpr double kI8H3 = 2 * kI8P3 + kI8S3;      // 78
// Second stage, module 0.95: P4 on S4, P5 in H5.
constexpr double kI8Module2 = 0.95;
constexpr double kI8S4 = 43, kI8P4 = 17, kI8P5 = 31;
constexpr double kI8H5 = kI8S4 + kI8P4 + kI8P5;  // 91

// View 1 is the front side in English and the side away from the sprocket in German.
constexpr ViewTexts kInter8Views{"Ansicht Zahnkranz hinten", "Front side",
                                 "Ansicht Zahnkranz vorn", "Back side"};

// A step: the sun the first stage holds, and whether the second stage steps down (S4 held) or
// turns as one block.
struct Inter8Step {
  int HeldSun;  // 0, 1, 2 for S1, S2, S3; kNoSun
  bool SecondStepsDown;
};
constexpr std::array<Inter8Step, 8> kInter8Steps{{
    {kNoSun, true},   // 0.537
    {0, true},        // 0.658
    {1, true},        // 0.759
    {2, true},        // 0.868
    {kNoSun, false},  // direct drive
    {0, false},       // 1.225
    {1, false},       // 1.413
    {2, false},       // 1.615
}};

void SetInter8FirstStage(BuildContext& ctx, const Inter8Roles& r) {
  constexpr double m = 1.0;
  const double d = m * (kI8S1 + kI8P1) / 2;
  const PlanetSpread spread = SpreadByGearNumber(r.P1, kPlanets);
  ctx.SetGear(r.S1, {.Name = "S1", .ToothCount = kI8S1, .Module = m, .Plane = -1,
                     .BodyRadius = BodyBelowPitch(m, kI8S1, 4), .Colours = {0x669999, 0x000080}});
  SetPlanets(r.P1, {.Name = "P1", .ToothCount = kI8P1, .Module = m, .Distance = d, .Plane = -1,
                    .BodyRadius = BodyBelowPitch(m, kI8P1, 4), .Colours = {0x770000, 0xFFFF00}},
             spread);
  ctx.SetGear(r.S2, {.Name = "S2", .ToothCount = kI8S2, .Module = m, .Plane = 0,
                     .BodyRadius = BodyBelowPitch(m, kI8S2, 4), .Colours = {0x44BBBB, 0x000080}});
  SetPlanets(r.P2, {.Name = "P2", .ToothCount = kI8P2, .Module = m, .Distance = d, .Plane = 0,
                    .BodyRadius = BodyBelowPitch(m, kI8P2, 2), .Colours = {0x990000, 0xFFFF00}},
             spread);
  ctx.SetGear(r.S3, {.Name = "S3", .ToothCount = kI8S3, .Module = m, .Plane = 1,
                     .BodyRadius = BodyBelowPitch(m, kI8S3, 2), .Colours = {0x22DDDD, 0x000080}});
  SetPlanets(r.P3, {.Name = "P3", .ToothCount = kI8P3, .Module = m, .Distance = d, .Plane = 1,
                    .BodyRadius = BodyBelowPitch(m, kI8P3, 4), .Colours = {0xBB0000, 0xFFFF00}},
             spread);
  ctx.SetGear(r.H3, {.Name = "H3", .ToothCount = kI8H3, .Module = m, .Plane = 1,
                     .BodyRadius = BodyAbovePitch(m, kI8H3, 4), .Colours = {0x800080, 0x0000FF}});
}

void SetInter8SecondStage(BuildContext& ctx, const Inter8Roles& r) {
  constexpr double m = kI8Module2;
  // Half a pitch on from the first stage's planets.
  const PlanetSpread spread = SpreadByGearNumber(r.P4, kPlanets, 0.5);
  ctx.SetGear(r.S4, {.Name = "S4", .ToothCount = kI8S4, .Module = m, .Plane = 2,
                     .BodyRadius = BodyBelowPitch(m, kI8S4, 3), .Colours = {0x00FFFF, 0x000080}});
  SetPlanets(r.P4, {.Name = "P4", .ToothCount = kI8P4, .Module = m,
                    .Distance = m * (kI8S4 + kI8P4) / 2, .Plane = 2,
                    .BodyRadius = BodyBelowPitch(m, kI8P4, 5), .Colours = {0xFF0000, 0xFFFF00}},
             spread);
  SetPlanets(r.P5, {.Name = "P5", .ToothCount = kI8P5, .Module = m,
                    .Distance = m * (kI8S4 + kI8P4) / 2, .Plane = 3,
                    .BodyRadius = BodyBelowPitch(m, kI8P5, 5), .Colours = {0xFF0000, 0xFFFF00}},
             spread);
  ctx.SetGear(r.H5, {.Name = "H5", .ToothCount = kI8H5, .Module = m, .Plane = 3,
                     .BodyRadius = BodyAbovePitch(m, kI8H5, 5), .Colours = {0x0000FF, 0x800080}});
  ctx.SetGear(r.CarrierGear, CarrierGearRow(24));
}

// The input carrier's arms lie under the second stage in the front view; the output carrier's
// under the first stage's middle gears in the back view.
void AddInter8Carriers(BuildContext& ctx, const Inter8Roles& r, bool Back) {
  AddLabelledPlanetRing(ctx, r.P1, {.Layer = Back ? 0 : r.S4}, InText());
  AddLabelledPlanetRing(ctx, r.P5, {.Layer = Back ? r.P2 : 0}, OutText());
}

}  // namespace

void EightSpeedHubGear(BuildContext& ctx) {
  HintText = "8_Gang_Nabenschaltung_Shimano_Inter8";
  TitleLines[0] = SelectLanguageText("8-Gang-Nabenschaltung  (vergl. Shimano Inter8)",
                                     "8-speed hub gear  (Shimano Inter8)");
  ExampleHelpContext = 1310;
  const int G = UseEngagedStep(ctx, static_cast<int>(kInter8Steps.size()));
  const Inter8Step& step = kInter8Steps[G - 1];

  const Inter8Roles& r = ctx.PickRow(kInter8Roles);
  GearCount = kInter8Members;
  SetInter8FirstStage(ctx, r);
  SetInter8SecondStage(ctx, r);
  AddInter8Carriers(ctx, r, IsBackView(ctx));

  // The sprocket drives the first carrier at 1; H5 turns with H3, and the second carrier is the
  // output. The carrier gear stays where it is.
  const std::array<StepMesh, 4> first{
      {{r.S1, r.P1}, {r.S2, r.P2}, {r.S3, r.P3}, {r.H3, r.P3, true}}};
  HoldOnSteppedPlanet(first, MemberAt(first, step.HeldSun), 1, kPlanets);
  const std::array<StepMesh, 2> second{{{r.S4, r.P4}, {r.H5, r.P5, true}}};
  HoldOnSteppedPlanet(second, step.SecondStepsDown ? r.S4 : 0, {r.H5, AbsoluteSpeed(r.H3)},
                      kPlanets);

  const double i = Gears[r.P5].OrbitSpeed / Gears[r.P1].OrbitSpeed;
  SetViewAndStepLines(ctx, StepName(G), kInter8Views);
  AppendRatio(" :  i = ", i, 5, 3);
  SpeedScale = 2.0;
  TurnBackView(ctx);
}

}  // namespace tavrix
