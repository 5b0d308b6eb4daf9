// Hub gears with step tables: the ELAN 12-speed hub of Fichtel & Sachs (370) and the Rohloff
// 14-speed hub (380). Each has three stages; in every step each stage holds one sun of its
// stepped planets or turns as one block, as its table of the engaged step says, and the steps are
// the combinations of the stages' states. The members are filled by role into the gear numbers of
// the view (see AutomaticTransmissionScheme.h).
#include "catalogue/HubGearsWithStepTables.h"

#include <array>
#include <string>

#include "catalogue/AutomaticTransmissionScheme.h"
#include "catalogue/BuilderRoutines.h"

namespace tavrix {

namespace {

// Carriers (n, next planet) round the Count planets from First, the first after the last. The
// record that starts at the Labelled-th planet (counting from 1) marks the carrier as driven.
void AddPlanetRing(BuildContext& ctx, int First, int Count, const CarrierRow& Style,
                   int Labelled = 0) {
  for (int k = 1; k <= Count; ++k) {
    CarrierRow row = Between(Style, First + k - 1, First + k % Count);
    if (k == Labelled) row.Label = SelectLanguageText("(an)", "(in)");
    ctx.AddCarrier(row);
  }
}

// [SECTION] Example 370: ELAN, 12 steps

struct ElanRoles {
  int CarrierGear;
  int S3, P3, S2, P2, H2, S1, P1;  // first stage, one stepped planet P1-P2-P3
  int S5, P5, SecondRing, S4, P4;  // second stage, one stepped planet P4-P5
  int S6, P6, H6;                  // third stage, six planets
};

constexpr std::array<ElanRoles, 2> kElanRoles{{
    // carrier  S3  P3  S2  P2  H2  S1  P1   S5  P5  ring S4  P4   S6  P6  H6
    {1,         2,  3,  6,  7,  10, 11, 12,  15, 16, 19,  20, 21,  24, 25, 31},
    {1,         28, 29, 23, 24, 27, 22, 19,  15, 16, 14,  13, 10,  9,  3,  2},
}};
constexpr int kElanMembers = 31;
constexpr int kElanSteps = 12;
constexpr int kElanPlanets = 3;  // in the rings of the first two stages
constexpr int kElanOutputPlanets = 6;

// Tooth counts. Each ring meshes the planets opposite its sun.
struct ElanTeeth {
  double S1 = 51, P1 = 15, S2 = 46, P2 = 20, S3 = 36, P3 = 30;  // first stage
  double S4 = 29, P4 = 40, S5 = 41, P5 = 28;                      // second stage
  double S6 = 118, P6 = 23;                                       // third stage
  constexpr double H2() const { return 2 * P2 + S2; }
  constexpr double SecondRing() const { return 2 * P5 + S5; }
  constexpr double H6() const { return 2 * P6 + S6; }
};
constexpr ElanTeeth kElan{};
static_assert(kElan.H2() == 86 && kElan.SecondRing() == 97 && kElan.H6() == 164);
// The second stage is coarser than the others.
constexpr double kElanModule = 1.0, kElanSecondModule = 1.4 * kElanModule;

// The state of each stage by engaged step: the sun it holds, or a block.
enum class ElanHeld { Block, S1, S2, S3, S4, S5 };
constexpr std::array<ElanHeld, kElanSteps> kElanFirstStage{
    ElanHeld::Block, ElanHeld::Block, ElanHeld::Block, ElanHeld::S3, ElanHeld::S3, ElanHeld::S3,
    ElanHeld::S2,    ElanHeld::S2,    ElanHeld::S2,    ElanHeld::S1, ElanHeld::S1, ElanHeld::S1};
constexpr std::array<ElanHeld, kElanSteps> kElanSecondStage{
    ElanHeld::S5, ElanHeld::S4, ElanHeld::Block, ElanHeld::S5, ElanHeld::S4, ElanHeld::Block,
    ElanHeld::S5, ElanHeld::S4, ElanHeld::Block, ElanHeld::S5, ElanHeld::S4, ElanHeld::Block};

// The gear number of the held sun; 0 for a block.
int HeldGear(const ElanRoles& r, ElanHeld Held) {
  switch (Held) {
    case ElanHeld::S1: return r.S1;
    case ElanHeld::S2: return r.S2;
    case ElanHeld::S3: return r.S3;
    case ElanHeld::S4: return r.S4;
    case ElanHeld::S5: return r.S5;
    case ElanHeld::Block: break;
  }
  return 0;
}

constexpr ViewTexts kElanViews{"Ansicht: Zahnkranz vorn", "Front side",
                               "Ansicht: Zahnkranz hinten", "Back side"};

// Three suns on one stepped planet; the ring H2 meshes its middle step.
void SetElanFirstStage(BuildContext& ctx, const ElanRoles& r) {
  constexpr double m = kElanModule;
  const ElanTeeth& z = kElan;
  const double d = m * (z.S1 + z.P1) / 2;  // every step of the planet
  ctx.SetGear(r.S1, {.Name = "S1", .ToothCount = z.S1, .Module = m, .Plane = -3,
                     .BodyRadius = BodyBelowPitch(m, z.S1, 5), .Colours = {0x00FFFF, 0x000080}});
  SetPlanets(r.P1, {.Name = "P1", .ToothCount = z.P1, .Module = m, .Distance = d, .Plane = -3,
                    .BodyRadius = BodyBelowPitch(m, z.P1, 4), .Colours = {0x00FFFF, 0x000080}},
             {.Count = kElanPlanets});
  ctx.SetGear(r.S2, {.Name = "S2", .ToothCount = z.S2, .Module = m, .Plane = -2,
                     .BodyRadius = BodyBelowPitch(m, z.S2, 6.5), .Colours = {0x22DDDD, 0x000080}});
  SetPlanets(r.P2, {.Name = "P2", .ToothCount = z.P2, .Module = m, .Distance = d, .Plane = -2,
                    .BodyRadius = BodyBelowPitch(m, z.P2, 4), .Colours = {0x22DDDD, 0x000080}},
             {.Count = kElanPlanets});
  ctx.SetGear(r.H2, {.Name = "H2", .ToothCount = z.H2(), .Module = m, .Plane = -2,
                     .BodyRadius = BodyAbovePitch(m, z.H2(), 6), .Colours = {0x22DDDD, 0x000080}});
  ctx.SetGear(r.S3, {.Name = "S3", .ToothCount = z.S3, .Module = m, .Plane = -1,
                     .BodyRadius = BodyBelowPitch(m, z.S3, 4.5), .Colours = {0x44BBBB, 0x000080}});
  SetPlanets(r.P3, {.Name = "P3", .ToothCount = z.P3, .Module = m, .Distance = d, .Plane = -1,
                    .BodyRadius = BodyBelowPitch(m, z.P3, 6.5) + 3.5 * m,
                    .Colours = {0x44BBBB, 0x000080}},
             {.Count = kElanPlanets});
}

// Two suns on a stepped planet turned on by π/3 against the first stage's planets; its ring,
// also named H2, drives the sun of the third stage.
void SetElanSecondStage(BuildContext& ctx, const ElanRoles& r) {
  constexpr double m = kElanSecondModule;
  const ElanTeeth& z = kElan;
  const double d = m * (z.S4 + z.P4) / 2;
  ctx.SetGear(r.S4, {.Name = "S4", .ToothCount = z.S4, .Module = m, .Plane = 1,
                     .BodyRadius = BodyBelowPitch(m, z.S4, 3.5), .Colours = {0xAA0000, 0xFFFF00}});
  SetPlanets(r.P4, {.Name = "P4", .ToothCount = z.P4, .Module = m, .Distance = d,
                    .PositionAngle = Pi / 3, .Plane = 1, .BodyRadius = BodyBelowPitch(m, z.P4, 4),
                    .Colours = {0xAA0000, 0xFFFF00}},
             {.Count = kElanPlanets});
  ctx.SetGear(r.S5, {.Name = "S5", .ToothCount = z.S5, .Module = m, .Plane = 2,
                     .BodyRadius = BodyBelowPitch(m, z.S5, 7.5), .Colours = {0xFF0000, 0xFFFF00}});
  SetPlanets(r.P5, {.Name = "P5", .ToothCount = z.P5, .Module = m, .Distance = d,
                    .PositionAngle = Pi / 3, .Plane = 2,
                    .BodyRadius = BodyBelowPitch(m, z.P5, 5.5), .Colours = {0xFF0000, 0xFFFF00}},
             {.Count = kElanPlanets});
  ctx.SetGear(r.SecondRing, {.Name = "H2", .ToothCount = z.SecondRing(), .Module = m, .Plane = 2,
                             .BodyRadius = BodyAbovePitch(m, z.SecondRing(), 5),
                             .Colours = {0xFF0000, 0xFFFF00}});
}

// A simple set of six planets; the hub shell H6 is the output.
void SetElanThirdStage(BuildContext& ctx, const ElanRoles& r) {
  constexpr double m = kElanModule;
  const ElanTeeth& z = kElan;
  ctx.SetGear(r.S6, {.Name = "S6", .ToothCount = z.S6, .Module = m, .Plane = 3,
                     .BodyRadius = BodyBelowPitch(m, z.S6, 6), .Colours = {0x0000FF, 0x800080}});
  SetPlanets(r.P6, {.Name = "P6", .ToothCount = z.P6, .Module = m,
                    .Distance = m * (z.S6 + z.P6) / 2, .Plane = 3,
                    .BodyRadius = BodyBelowPitch(m, z.P6, 4.5), .Colours = {0x0000FF, 0x800080}},
             {.Count = kElanOutputPlanets});
  ctx.SetGear(r.H6, {.Name = "H6  " + SelectLanguageText("(ab)", "(out)"), .ToothCount = z.H6(),
                     .Module = m, .Plane = 3, .BodyRadius = BodyAbovePitch(m, z.H6(), 7),
                     .Colours = {0x0000FF, 0x800080}});
}

// The arms of each stage lie under the next stage's sun in the front view and under the stage
// before it in the back view. Both driven carriers are marked.
void AddElanCarriers(BuildContext& ctx, const ElanRoles& r, bool Back) {
  AddPlanetRing(ctx, r.P1, kElanPlanets, {.Layer = Back ? 0 : r.S5, .Color = 0x22DDDD}, 2);
  AddPlanetRing(ctx, r.P4, kElanPlanets,
                {.Layer = Back ? r.P1 + 2 : r.S6, .Color = 0x880000}, 3);
  AddPlanetRing(ctx, r.P6, kElanOutputPlanets, {.Layer = Back ? r.P4 : 0, .Color = 0x330099});
}

// Both planet carriers are driven at 1. The first stage's ring H2 carries the third stage's
// planets, the second ring turns its sun S6.
void SetElanSpeeds(BuildContext& ctx, const ElanRoles& r, int G) {
  SetOrbitSpeedOfAll(1);
  const std::array<StepMesh, 4> first{{
      {r.S1, r.P1}, {r.S2, r.P2}, {r.H2, r.P2, true}, {r.S3, r.P3}}};
  const std::array<StepMesh, 3> second{{{r.S4, r.P4}, {r.S5, r.P5}, {r.SecondRing, r.P5, true}}};
  HoldOnSteppedPlanet(first, HeldGear(r, kElanFirstStage[G - 1]), 1);
  HoldOnSteppedPlanet(second, HeldGear(r, kElanSecondStage[G - 1]), 1);

  const ElanTeeth& z = kElan;
  const double h = AbsoluteSpeed(r.H2);
  ctx.CopySpeeds(r.S6, r.SecondRing);
  const double s = AbsoluteSpeed(r.S6);
  SetSpeeds({{r.P6, r.P6 + kElanOutputPlanets - 1, (z.S6 / z.P6) * (h - s), h},
             {r.H6, r.H6, (z.S6 / z.H6()) * (h - s), h}});
  SetSpeeds({{r.CarrierGear, r.CarrierGear, 0, 0}});
}

}  // namespace

void TwelveSpeedElanHub(BuildContext& ctx) {
  HintText = "ELAN_Nabenschaltung";
  TitleLines[0] = SelectLanguageText("12-Gang-Nabenschaltung  (ELAN, Fa. Fichtel & Sachs)",
                                     "12-speed hub gear  (ELAN, Fichtel & Sachs)");
  ExampleHelpContext = 1320;
  const int G = UseEngagedStep(ctx, kElanSteps);

  const ElanRoles& r = ctx.PickRow(kElanRoles);
  GearCount = kElanMembers;
  SetElanFirstStage(ctx, r);
  SetElanSecondStage(ctx, r);
  SetElanThirdStage(ctx, r);
  ctx.SetGear(r.CarrierGear, WithoutTeeth({.ToothCount = 24, .Module = kElanModule, .Plane = 4,
                                           .Colours = kGreyColours}));
  AddElanCarriers(ctx, r, IsBackView(ctx));

  SetElanSpeeds(ctx, r, G);
  const double i = AbsoluteSpeed(r.H6) / Gears[r.P1].OrbitSpeed;

  SetViewAndStepLines(ctx, StepName(G), kElanViews);
  AppendRatio(" :  i = ", i, 5, 3);
  TurnBackView(ctx);
}

// [SECTION] Example 380: Rohloff, 14 steps

namespace {

struct RohloffRoles {
  int S1, P1, H1, S2, P2;           // first stage, one stepped planet P1-P2
  int S3, P3, S4, P4, H4;           // second stage, one stepped planet P3-P4
  int S5, P5, P6, H6;               // third stage, one stepped planet P5-P6
  int OutputGear, SecondCarrierGear;
  double H1Body, H4Body;            // Int. body: the ring drawn later is 2 modules smaller
};

constexpr std::array<RohloffRoles, 2> kRohloffRoles{{
    // S1 P1  H1  S2  P2   S3  P3  S4  P4  H4   S5  P5  P6  H6   out 2nd  bodies
    {1,   2,  5,  6,  7,   10, 11, 14, 15, 18,  19, 20, 23, 26,  27, 28,  6, 4},
    {23,  24, 27, 19, 20,  15, 16, 10, 11, 14,  6,  7,  3,  2,   1,  28,  4, 6},
}};
constexpr int kRohloffMembers = 28;
constexpr int kRohloffSteps = 14;
constexpr int kRohloffPlanets = 3;  // in every ring

struct RohloffTeeth {
  double S1 = 42, P1 = 24, H1 = 90, S2 = 35, P2 = 32;  // the second stage repeats them
  double S5 = 51, P5 = 20, P6 = 26, H6 = 96;
  constexpr double OutputGear() const { return S5 + P5 - 4; }
};
constexpr RohloffTeeth kRohloff{};
// The third stage is coarser than the first two.
constexpr double kRohloffModule = 1.0, kRohloffThirdModule = 1.1 * kRohloffModule;

// The state of each stage by engaged step: the member it holds, or a block.
enum class RohloffHeld { Block, S1, S2, S3, S4, H6 };
constexpr std::array<RohloffHeld, kRohloffSteps> kRohloffFirstStage{
    RohloffHeld::S1,    RohloffHeld::S2,    RohloffHeld::S1,    RohloffHeld::Block,
    RohloffHeld::S2,    RohloffHeld::Block, RohloffHeld::Block, RohloffHeld::S1,
    RohloffHeld::S2,    RohloffHeld::S1,    RohloffHeld::Block, RohloffHeld::S2,
    RohloffHeld::Block, RohloffHeld::Block};
constexpr std::array<RohloffHeld, kRohloffSteps> kRohloffSecondStage{
    RohloffHeld::Block, RohloffHeld::Block, RohloffHeld::S3,    RohloffHeld::Block,
    RohloffHeld::S4,    RohloffHeld::S3,    RohloffHeld::S4,    RohloffHeld::Block,
    RohloffHeld::Block, RohloffHeld::S3,    RohloffHeld::Block, RohloffHeld::S4,
    RohloffHeld::S3,    RohloffHeld::S4};
constexpr std::array<RohloffHeld, kRohloffSteps> kRohloffThirdStage{
    RohloffHeld::H6,    RohloffHeld::H6,    RohloffHeld::H6,    RohloffHeld::H6,
    RohloffHeld::H6,    RohloffHeld::H6,    RohloffHeld::H6,    RohloffHeld::Block,
    RohloffHeld::Block, RohloffHeld::Block, RohloffHeld::Block, RohloffHeld::Block,
    RohloffHeld::Block, RohloffHeld::Block};

int HeldGear(const RohloffRoles& r, RohloffHeld Held) {
  switch (Held) {
    case RohloffHeld::S1: return r.S1;
    case RohloffHeld::S2: return r.S2;
    case RohloffHeld::S3: return r.S3;
    case RohloffHeld::S4: return r.S4;
    case RohloffHeld::H6: return r.H6;
    case RohloffHeld::Block: break;
  }
  return 0;
}

constexpr ViewTexts kRohloffViews{"Ansicht: Zahnkranz hinten", "Front side",
                                  "Ansicht: Zahnkranz vorn", "Back side"};

// A member of the second stage that starts as a copy of a first-stage member's row, renamed and
// moved into its own plane and colours.
GearRow Twin(GearRow Row, const char* Name, double Plane, MemberColours Colours) {
  Row.Name = Name;
  Row.Plane = Plane;
  Row.Colours = Colours;
  return Row;
}

// The first two stages are one pair of stepped-planet sets built twice: the second stage's
// members start as copies of the first stage's (S3 of S2, P3 of P2, S4 of S1, P4 of P1, H4 of H1)
// in the next planes and colours. A copy takes the row, not the animated angles, so a rebuild in
// place leaves each member turning where it was.
void SetRohloffFirstStages(BuildContext& ctx, const RohloffRoles& r) {
  constexpr double m = kRohloffModule;
  const RohloffTeeth& z = kRohloff;
  const double d = m * (z.S1 + z.P1) / 2;  // S2 is shifted by −0.5, so P2 sits here too
  const GearRow s1{.Name = "S1", .ToothCount = z.S1, .Module = m, .Plane = -3,
                   .BodyRadius = BodyBelowPitch(m, z.S1, 2.5), .Colours = {0x22DDDD, 0x000080}};
  const GearRow p1{.Name = "P1", .ToothCount = z.P1, .Module = m, .Distance = d, .Plane = -3,
                   .BodyRadius = BodyBelowPitch(m, z.P1, 5), .Colours = {0x11EEEE, 0x000080}};
  const GearRow h1{.Name = "H1  " + SelectLanguageText("(an)", "(in)"), .ToothCount = z.H1,
                   .Module = m, .Plane = -3, .BodyRadius = BodyAbovePitch(m, z.H1, r.H1Body),
                   .Colours = {0x00FFFF, 0x000080}};
  const GearRow s2{.Name = "S2", .ToothCount = z.S2, .Module = m, .Plane = -2,
                   .ProfileShift = -0.5, .BodyRadius = BodyBelowPitch(m, z.S2, 8),
                   .Colours = {0x44BBBB, 0x000080}};
  const GearRow p2{.Name = "P2", .ToothCount = z.P2, .Module = m, .Distance = d, .Plane = -2,
                   .BodyRadius = BodyBelowPitch(m, z.P2, 2.5), .Colours = {0x33CCCC, 0x000080}};
  ctx.SetGear(r.S1, s1);
  SetPlanets(r.P1, p1, {.Count = kRohloffPlanets});
  ctx.SetGear(r.H1, h1);
  ctx.SetGear(r.S2, s2);
  SetPlanets(r.P2, p2, {.Count = kRohloffPlanets});

  GearRow p3 = Twin(p2, "P3", -1, {0x990000, 0xFFFF00});
  p3.Distance = m * (z.S2 + z.P2 - 1) / 2;
  GearRow p4 = Twin(p1, "P4", 0, {0xBB0000, 0xFFFF00});
  p4.Distance = p3.Distance;
  GearRow h4 = Twin(h1, "H4", 0, {0xCC0000, 0xFFFF00});
  h4.BodyRadius = BodyAbovePitch(m, z.H1, r.H4Body);
  ctx.SetGear(r.S3, Twin(s2, "S3", -1, {0x880000, 0xFFFF00}));
  SetPlanets(r.P3, p3, {.Count = kRohloffPlanets});
  ctx.SetGear(r.S4, Twin(s1, "S4", 0, {0xAA0000, 0xFFFF00}));
  SetPlanets(r.P4, p4, {.Count = kRohloffPlanets});
  ctx.SetGear(r.H4, h4);
}

// The third stage: S5 on the second stage's ring drives the stepped planet P5-P6 against the
// ring H6; its carrier, the output, shows as a toothless gear.
void SetRohloffThirdStage(BuildContext& ctx, const RohloffRoles& r) {
  constexpr double m = kRohloffThirdModule, m1 = kRohloffModule;
  const RohloffTeeth& z = kRohloff;
  const double d = m * (z.S5 + z.P5) / 2;
  ctx.SetGear(r.S5, {.Name = "S5", .ToothCount = z.S5, .Module = m, .Plane = 1,
                     .BodyRadius = BodyBelowPitch(m, z.S5, 2.5) - 15 * (m - m1) * m,
                     .Colours = {0x330099, 0x800080}});
  SetPlanets(r.P5, {.Name = "P5", .ToothCount = z.P5, .Module = m, .Distance = d,
                    .PositionAngle = Pi / 3, .Plane = 1, .BodyRadius = BodyBelowPitch(m, z.P5, 4),
                    .Colours = {0x2200BB, 0x800080}},
             {.Count = kRohloffPlanets});
  SetPlanets(r.P6, {.Name = "P6", .ToothCount = z.P6, .Module = m, .Distance = d,
                    .PositionAngle = Pi / 3, .Plane = 2,
                    .BodyRadius = BodyBelowPitch(m, z.P6, 2.2), .Colours = {0x1100DD, 0x800080}},
             {.Count = kRohloffPlanets});
  ctx.SetGear(r.H6, {.Name = "H6", .ToothCount = z.H6, .Module = m, .Plane = 2,
                     .ProfileShift = 0.5, .BodyRadius = BodyAbovePitch(m, z.H6, 6),
                     .Colours = {0x0000FF, 0x800080}});
  ctx.SetGear(r.OutputGear,
              WithoutTeeth({.Name = SelectLanguageText("ab", "out"), .ToothCount = z.OutputGear(),
                            .Module = m, .Plane = 3,
                            .BodyRadius = BodyAbovePitch(m, z.OutputGear(), 4),
                            .IsCarrierGear = true, .Colours = {0x0000FF, 0x800080}}));
  ctx.SetGear(r.SecondCarrierGear,
              WithoutTeeth({.ToothCount = 17, .Module = m1, .Plane = 4, .IsCarrierGear = true,
                            .Colours = kGreyColours}));
}

void AddRohloffCarriers(BuildContext& ctx, const RohloffRoles& r, bool Back) {
  AddPlanetRing(ctx, r.P1, kRohloffPlanets,
                {.Layer = Back ? kRohloffMembers : r.S1, .Color = 0x22DDDD});
  AddPlanetRing(ctx, r.P4, kRohloffPlanets, {.Layer = Back ? r.S4 : r.S5, .Color = 0x880000});
  ctx.AddJoints(r.P6, r.P6 + kRohloffPlanets - 1, {.Layer = Back ? r.S5 : 0, .Color = 0x330099});
}

// The carriers of the first two stages turn at 1 and the ring H1 is driven; the second stage's
// ring H4 turns S5, and the third stage's carrier is the output.
void SetRohloffSpeeds(BuildContext& ctx, const RohloffRoles& r, int G) {
  SetOrbitSpeedOfAll(1);
  const std::array<StepMesh, 3> first{{{r.S1, r.P1}, {r.H1, r.P1, true}, {r.S2, r.P2}}};
  const std::array<StepMesh, 3> second{{{r.S3, r.P3}, {r.S4, r.P4}, {r.H4, r.P4, true}}};
  HoldOnSteppedPlanet(first, HeldGear(r, kRohloffFirstStage[G - 1]), 1);
  HoldOnSteppedPlanet(second, HeldGear(r, kRohloffSecondStage[G - 1]), 1);

  // S5 turns with H4 and drives the stepped planet P5-P6; with H6 held the carrier follows at
  // L/((zP5/zS5)·(zH6/zP6) + 1), else the stage turns as a block at L.
  const RohloffTeeth& z = kRohloff;
  ctx.CopySpeeds(r.S5, r.H4);
  const int held = HeldGear(r, kRohloffThirdStage[G - 1]);
  double L = AbsoluteSpeed(r.S5);
  if (held != 0) L = L / ((z.P5 / z.S5) * (z.H6 / z.P6) + 1);
  HoldOnSteppedPlanet(std::array{StepMesh{r.H6, r.P6, true}}, held, L);
  for (int k = r.P5; k < r.P5 + kRohloffPlanets; ++k) ctx.CopySpeeds(k, r.P6);
  ctx.CopySpeeds(r.OutputGear, r.P6);
  Gears[r.OutputGear].RelativeSpeed = 0;
  SetSpeeds({{r.SecondCarrierGear, r.SecondCarrierGear, 0, 0}});
}

}  // namespace

void FourteenSpeedRohloffHub(BuildContext& ctx) {
  HintText = "Rohloff_Nabenschaltung";
  TitleLines[0] = SelectLanguageText("Rohloff-14-Gang-Nabenschaltung", "Rohloff 14-speed hub gear");
  ExampleHelpContext = 1330;
  const int G = UseEngagedStep(ctx, kRohloffSteps);

  const RohloffRoles& r = ctx.PickRow(kRohloffRoles);
  GearCount = kRohloffMembers;
  SetRohloffFirstStages(ctx, r);
  SetRohloffThirdStage(ctx, r);
  AddRohloffCarriers(ctx, r, IsBackView(ctx));

  SetRohloffSpeeds(ctx, r, G);
  const double input = AbsoluteSpeed(r.H1);
  const double i = input / Gears[r.P6].OrbitSpeed;

  SetViewAndStepLines(ctx, StepName(G), kRohloffViews);
  AppendRatio(" :  i = ", i, 5, 3);
  SpeedScale = 3 / input;  // the input ring turns alike in every step
  TurnBackView(ctx);
}

}  // namespace tavrix
