// Example 120: the Wolfrom set and its relatives. A step planet runs between two rings of nearly
// the same size; one ring stands still and the other turns slowly. The main branch builds the
// set as a reducer, a cover drive, three eccentric mechanisms and a mould-closing unit; the
// second branch puts a planetary train inside each step planet.
//
// Both branches pick their values by a number of their own: the main branch counts variants 1,
// 2, 5, 6, 7, 8 as 1..6, the second branch variants 3, 4 as 1, 2. The build's own variant stays
// as it is, so the hint text shows the variant chosen.
#include "catalogue/WolfromSets.h"

#include <algorithm>
#include <array>
#include <string>

#include "catalogue/BuilderRoutines.h"

namespace tavrix {

namespace {

constexpr double kWolfromModule = 1;  // m1; every other module follows from it

// The ring colours the other way round: the second ring, or the first one of the cover drive.
constexpr MemberColours kReversedRingColours{kRingColours.Second, kRingColours.Fill};

// Bodies with a profile shift s: the body moves with the pitch circle by s modules.
constexpr double ExternalBody(double m, double z, double Depth, double Shift) {
  return BodyBelowPitch(m, z, Depth - Shift);
}
constexpr double InternalBody(double m, double z, double Height, double Shift) {
  return BodyAbovePitch(m, z, Height + Shift);
}

// Row whose tooth number is written in its second colour.
GearRow Numbered(GearRow Row) {
  Row.NumberColor = Row.Colours.Second;
  return Row;
}

// [SECTION] Main branch: variants 1, 2, 5, 6, 7, 8

// What a variant's texts, help topic and 3D model are.
struct WolfromTexts {
  const char* TitleDe;  // TitleLines[0]
  const char* TitleEn;
  const char* LineDe;  // TitleLines[1]
  const char* LineEn;
  int Help;       // ExampleHelpContext
  int Model;      // ModelId of slot A; 0 = none
  int StartMode;  // ModelStartMode of slot A
  int ModelHelp;  // ModelHelpContext; 0 = the example's topic
};

constexpr std::array<WolfromTexts, 6> kWolfromTexts{{
    {"Wolfromsatz", "Wolfrom gear set", "", "", 300, 1020, 2, 6030},
    {"Minuteman Cover Drive", "Minuteman Cover Drive", "", "", 300, 0, 0, 0},
    {"Acbar-Getriebe", "Eccentric gear mechanism", "", "", 310, 0, 0, 0},
    {"Acbar-Getriebe", "Eccentric gear mechanism", "", "", 310, 31, 1, 0},
    {"Acbar-Getriebe", "Eccentric gear mechanism", "", "", 315, 0, 0, 0},
    {"ISOMA-Spritzgießautomat", "ISOMA injection molding machine", "Formschließvorrichtung", "",
     305, 0, 0, 0},
}};

// What follows the second ring, gear 2p+2.
enum class WolfromTail {
  Sun,               // the sun "1" meshing with the second steps
  Eccentric,         // an eccentric disc in the planet's bore, on a shaft
  EccentricBearing,  // the eccentric with a roller bearing into the planets
  CarrierDisc,       // a carrier disc, shown with the carriers
};

// Body of the second steps before the profile shift is added: Depth modules below the pitch
// circle, or a hub of Depth modules.
struct StepBody {
  bool BelowPitch;
  double Depth;
};

// One column of the member table; variants 1, 2, 5, 6, 7, 8 in this order.
struct WolfromColumn {
  WolfromTail Tail;
  bool FirstHeld;          // the cover drive: gear 1 stands still, the rings swap colours
  int Planets;             // p
  const char* FirstName;   // gear 1, the first ring
  double FirstTeeth;       // z1
  double FirstShift;       // s1, also the planets' shift
  double FirstBody;        // Int. body c
  int FirstLabel;          // LabelPosition
  const char* PlanetName;  // gears 2..p+1
  double PlanetTeeth;
  double PlanetBody;       // Ext. body c
  const char* StepName;    // gears p+2..2p+1, the second steps of the planets
  double StepTeeth;
  double StepShift;
  StepBody StepBodyRadius;
  int StepHub;             // RollerRing
  const char* RingName;    // gear 2p+2, the second ring
  double RingTeeth;
  double RingShift;        // variants 6 and 8: the second steps' shift
  double RingBody;         // Int. body c
};

constexpr std::array<WolfromColumn, 6> kWolfromColumns{{
    // tail  held  p   gear 1: name z s c label   planet: name z c   second step: name z s body hub   ring: name z s c
    {WolfromTail::Sun, false, 3, "5", 75, 0, 4, 0, "4", 33, 7, "2", 22, 0, {false, 0}, 0, "3", 64, 0, 3},
    {WolfromTail::Sun, true, 3, "5", 75, 0, 4, 0, "4", 33, 7, "2", 22, 0, {false, 0}, 0, "3", 64, 0, 3},
    {WolfromTail::Eccentric, false, 1, "4", 40, 0, 3, 0, "3", 35, 7, "1", 45, 0, {true, 3}, 1, "2", 50, 0, 3},
    {WolfromTail::EccentricBearing, false, 3, "4", 50, 3, 3, 0, "3", 48, 7, "1", 49, -3, {true, 3.3}, 0, "2", 51, -3, 3},
    {WolfromTail::Eccentric, false, 1, "3", 18, 0, 3, 5, "1_", 16, 3, "1", 16, 0, {true, 3}, 0, "2", 17, 0.5, 2},
    {WolfromTail::CarrierDisc, false, 1, "4", 62, 1, 3, 0, "3", 23, 7, "1", 22, -1, {false, 1.25}, 0, "2", 61, -1, 2},
}};

// Gears 1..2p+2: the first ring, the planets, their second steps and the second ring. The
// planets sit where they mesh with the first ring; the steps' teeth and shifts make them mesh
// with the second ring at the same distance.
void AddWolfromMembers(BuildContext& ctx, const WolfromColumn& col) {
  constexpr double m = kWolfromModule;
  const int p = col.Planets;
  const double d = 0.5 * m * (col.FirstTeeth - col.PlanetTeeth);
  const double stepBody =
      (col.StepBodyRadius.BelowPitch ? BodyBelowPitch(m, col.StepTeeth, col.StepBodyRadius.Depth)
                                     : col.StepBodyRadius.Depth * m) +
      col.StepShift * m;
  const MemberColours first = col.FirstHeld ? kReversedRingColours : kRingColours;
  const MemberColours ring = col.FirstHeld ? kRingColours : kReversedRingColours;
  ctx.AddGear({.Name = col.FirstName, .ToothCount = col.FirstTeeth, .Module = m, .Plane = -1,
               .ProfileShift = col.FirstShift,
               .BodyRadius = InternalBody(m, col.FirstTeeth, col.FirstBody, col.FirstShift),
               .LabelPosition = col.FirstLabel, .Colours = first});
  // A single planet shares its shaft with its second step.
  ctx.AddPlanets({.Name = col.PlanetName, .ToothCount = col.PlanetTeeth, .Module = m, .Distance = d,
                  .Plane = -1, .ProfileShift = col.FirstShift,
                  .BodyRadius = ExternalBody(m, col.PlanetTeeth, col.PlanetBody, col.FirstShift),
                  .Partner = p == 1 ? 3 : 0, .Colours = kPlanetColours}, {.Count = p});
  ctx.AddPlanets({.Name = col.StepName, .ToothCount = col.StepTeeth, .Module = m, .Distance = d,
                  .Plane = 1, .ProfileShift = col.StepShift, .BodyRadius = stepBody,
                  .RollerRing = col.StepHub, .Colours = kDarkPlanetColours}, {.Count = p});
  ctx.AddGear({.Name = col.RingName, .ToothCount = col.RingTeeth, .Module = m, .Plane = 1,
               .ProfileShift = col.RingShift,
               .BodyRadius = InternalBody(m, col.RingTeeth, col.RingBody, col.RingShift),
               .Colours = ring});
}

// The eccentric disc fills the bore of the single planet (the smaller body of gears 2 and 3);
// its shaft at the centre stays inside the disc while the disc orbits at the distance d.
void AddEccentric(BuildContext& ctx, double d) {
  const double r = std::min(Gears[2].BodyRadius, Gears[3].BodyRadius);
  const std::array<GearRow, 2> members{{
      Numbered({.ToothCount = 20, .Module = 1.96 * r / 20, .Distance = d, .Plane = 1,
                .TeethShown = false, .Colours = {ModelBackgroundColors[1], MemberPalette[7]}}),
      Numbered({.ToothCount = 24, .Module = 1.96 * (r - d) / 24, .Plane = 1, .TeethShown = false,
                .Colours = kSunColours}),
  }};
  ctx.AddGears(members);
}

constexpr int kBearingRollers = 14;

// Variant 6: the eccentric (gear 2p+3) on its shaft, and a roller bearing from the eccentric
// into the planets: an inner race, an outer race, 14 rollers round the first planet's centre
// (which the eccentric's centre follows) and the two races' lips.
void AddEccentricBearing(BuildContext& ctx, int p, double d) {
  constexpr double m = kWolfromModule;
  constexpr double h = m / 2;  // bearing module
  const int disc = 2 * p + 3;
  const TColor eccentric = ModelBackgroundColors[1];
  constexpr MemberColours race = kDarkPlanetColours;
  constexpr MemberColours lip{0x800000, 0x800000};
  const std::array<GearRow, 4> shafts{{
      Numbered({.ToothCount = 20, .Module = m, .Distance = d, .Plane = 1, .BodyRadius = 2.5 * m,
                .TeethShown = false, .Colours = {eccentric, eccentric}}),
      Numbered({.ToothCount = 16, .Module = m, .Plane = 1, .BodyRadius = 1 * m, .TeethShown = false,
                .Colours = kSunColours}),
      Numbered({.ToothCount = 44, .Module = h, .Parent = disc, .Plane = 1,
                .BodyRadius = BodyBelowPitch(h, 44, 3), .TeethShown = false, .Colours = race,
                .BodyLineColor = race.Fill}),
      Numbered({.ToothCount = 68, .Module = h, .Parent = disc, .Plane = 1,
                .BodyRadius = BodyAbovePitch(h, 68, 3), .SpinOffset = -1.5 * Pi / 68,
                .TeethShown = false, .Colours = race}),
  }};
  ctx.AddGears(shafts);
  ctx.AddPlanets(Numbered({.ToothCount = 12, .Module = h, .Parent = 2, .Distance = 28 * h,
                           .Plane = 1, .Width = 20 * h, .TeethShown = false,
                           .Colours = {0x808000, 0x806F00}}), {.Count = kBearingRollers});
  const std::array<GearRow, 2> lips{{
      Numbered({.ToothCount = 47, .Module = h, .Parent = disc, .Plane = 1,
                .BodyRadius = BodyBelowPitch(h, 47, 1.5), .TeethShown = false, .Colours = lip,
                .BodyLineColor = lip.Fill}),
      Numbered({.ToothCount = 65, .Module = h, .Parent = disc, .Plane = 1,
                .BodyRadius = BodyAbovePitch(h, 65, 1.5), .SpinOffset = -1.5 * Pi / 65,
                .TeethShown = false, .Colours = lip, .BodyLineColor = lip.Fill}),
  }};
  ctx.AddGears(lips);
}

// Gears from 2p+3 on.
void AddWolfromTail(BuildContext& ctx, const WolfromColumn& col) {
  constexpr double m = kWolfromModule;
  const int p = col.Planets;
  const double d = Gears[2].Distance;
  switch (col.Tail) {
    case WolfromTail::Sun:
      ctx.AddGear({.Name = "1", .ToothCount = 20, .Module = m, .Plane = 1, .Colours = kSunColours});
      break;
    case WolfromTail::Eccentric:
      AddEccentric(ctx, d);
      break;
    case WolfromTail::EccentricBearing:
      AddEccentricBearing(ctx, p, d);
      break;
    case WolfromTail::CarrierDisc: {
      const double z = col.FirstTeeth - col.PlanetTeeth + 3;
      ctx.AddGear(Numbered({.ToothCount = z, .Module = m, .Plane = 1,
                            .BodyRadius = BodyBelowPitch(m, z, 3), .SpinOffset = Pi,
                            .IsCarrierGear = true, .Colours = kSunColours}));
      break;
    }
  }
}

// Variant 6: the inner race turns with the eccentric, the outer race with the planet's second
// step; the rollers' cage runs between them as the carrier of a planetary set whose sun is the
// inner race and whose ring is the outer race.
void SetBearingSpeeds(BuildContext& ctx, int p) {
  const int disc = 2 * p + 3, inner = 2 * p + 5, outer = 2 * p + 6;
  const int firstRoller = 2 * p + 7, lastRoller = firstRoller + kBearingRollers - 1;
  SetSpeeds({{disc, inner, 0}});
  ctx.CopySpeeds(outer, p + 2);
  const double q = Gears[outer].ToothCount / Gears[inner].ToothCount;
  const double cage = (q * AbsoluteSpeed(outer) + AbsoluteSpeed(inner)) / (q + 1);
  const double roller =
      (AbsoluteSpeed(outer) - cage) * Gears[outer].ToothCount / Gears[firstRoller].ToothCount;
  SetSpeeds({{firstRoller, lastRoller, roller, cage}});
}

// The carrier turns at 1. The cover drive holds the first ring, every other variant the second.
void SetWolfromSpeeds(BuildContext& ctx, const WolfromColumn& col) {
  const int p = col.Planets;
  const int ring = 2 * p + 2, tail = 2 * p + 3;
  const double z1 = col.FirstTeeth, z2 = col.PlanetTeeth, zStep = col.StepTeeth;
  const double zRing = col.RingTeeth, zTail = Gears[tail].ToothCount;
  SetOrbitSpeedOfAll(1);
  if (col.FirstHeld) {
    const double k = z1 / z2;
    SetSpeeds({{1, 1, -1}, {2, 2 * p + 1, -k}, {ring, ring, -k * zStep / zRing},
               {tail, tail, k * zStep / zTail}});
  } else {
    const double r = -zRing / zStep;
    // The sun meshes with the second steps; an eccentric or a carrier disc turns with the carrier.
    const double tailSpeed = col.Tail == WolfromTail::Sun ? zRing / zTail : 0;
    SetSpeeds({{1, 1, r * z2 / z1}, {2, 2 * p + 1, r}, {ring, ring, -1}, {tail, tail, tailSpeed}});
  }
  if (col.Tail == WolfromTail::EccentricBearing) SetBearingSpeeds(ctx, p);
}

void WolfromMainBranch(BuildContext& ctx, const VariantPick& pick) {
  HintText = "Wolfromsatz";
  const WolfromTexts& texts = pick.PickRow(kWolfromTexts);
  TitleLines[0] = SelectLanguageText(texts.TitleDe, texts.TitleEn);
  TitleLines[1] = SelectLanguageText(texts.LineDe, texts.LineEn);
  ExampleHelpContext = texts.Help;
  if (texts.Model > 0) {  // the others keep the reset slot
    ModelId[SlotA] = texts.Model;
    ModelStartMode[SlotA] = texts.StartMode;
    ModelHelpContext = texts.ModelHelp;
  }

  const WolfromColumn& col = pick.PickRow(kWolfromColumns);
  const int p = col.Planets;
  AddWolfromMembers(ctx, col);
  AddWolfromTail(ctx, col);
  // Smaller teeth where the rings differ by only a few teeth.
  const double addendum = pick.PickFloat6(1, 1, 1, 0.5, 0.6, 0.8);
  for (int k = 1; k <= GearCount; ++k) Gears[k].AddendumFactor *= addendum;
  // The spokes inside the second step of the single planet (variant 5) round the eccentric.
  const GearDat& planet = Gears[2];
  ctx.AddRollerRing({.SpokeCount = 8, .BoreRadius = planet.BodyRadius,
                     .HubRadius = planet.BodyRadius + 2 * planet.Module, .SpokeWidthHub = Pi / 18,
                     .SpokeWidthRim = 0, .SpokeAngle = Pi / 8});
  if (col.Tail == WolfromTail::Sun) ctx.AddCarrierRing(p + 2, 2 * p + 1);
  if (col.Tail == WolfromTail::CarrierDisc) ctx.AddJoints(p + 2, 2 * p + 1);
  SetWolfromSpeeds(ctx, col);
  SpeedScale = pick.PickFloat6(1, 1, 5, 10, 10, 2);
}

// [SECTION] Second branch: variants 3 and 4, a planetary train inside each step planet

// What the two variants do differently.
struct InnerTrainColumn {
  // false: the second step "2" carries the inner planets and the inner sun turns gear "4";
  // true: the second step turns the inner sun and the inner planets' carrier turns gear "4".
  bool StepTurnsSun;
  bool LinkedPlanets;     // the inner planets joined by links; otherwise each a single joint
  MemberColours SunColours;
  double Scale;           // SpeedScale
};

constexpr std::array<InnerTrainColumn, 2> kInnerTrainColumns{{
    {false, false, kPlanetColours, 0.2},
    {true, true, kDarkPlanetColours, 1.0},
}};

// Roles: the first gear of each kind of the inner trains.
enum InnerRole { kInnerRing = 1, kInnerPlanet = 2, kInnerSun = 3 };

constexpr double kInnerModule = 0.41 * kWolfromModule;
constexpr double kInnerRingTeeth = 61, kInnerPlanetTeeth = 21, kInnerSunTeeth = 19;
constexpr int kInnerPlanets = 4;
constexpr int kInnerTrainSize = kInnerPlanets + 2;  // ring "H", planets "P", sun "S"
constexpr int kStepPlanets = 3;                     // step planets "4"/"2", each with a train

// The ring "H", four planets "P" and the sun "S" centred on step planet Planet; each inner
// planet gets its carrier record right after it. The ring starts turned by π plus the angle of
// its planet.
void AddInnerTrain(BuildContext& ctx, const InnerTrainColumn& col, int Planet) {
  constexpr double m = kInnerModule;
  constexpr double zH = kInnerRingTeeth, zP = kInnerPlanetTeeth, zS = kInnerSunTeeth;
  const double shift = Gears[1].ProfileShift;
  const int ring = ctx.AddGear({.Name = "H", .ToothCount = zH, .Module = m, .Parent = Planet,
                                .Plane = 0, .ProfileShift = 0,
                                .BodyRadius = BodyAbovePitch(m, zH, 4),
                                .SpinOffset = Pi + Gears[Planet].PositionAngle,
                                .Colours = {0xFFFF00, 0xFF0000}});
  SetIfZero(GearRoles[0][kInnerRing], ring);
  for (int j = 1; j <= kInnerPlanets; ++j) {
    const int planet = ctx.AddGear({.Name = "P", .ToothCount = zP, .Module = m, .Parent = Planet,
                                    .Distance = 0.5 * m * (zH - zP),
                                    .PositionAngle = (j - 0.5) * 2 * Pi / kInnerPlanets,
                                    .Plane = 0, .ProfileShift = shift, .BodyRadius = 0.5 * m,
                                    .Colours = kOliveColours});
    SetIfZero(GearRoles[0][kInnerPlanet], planet);
    if (col.LinkedPlanets)
      ctx.AddCarrier({.GearA = planet,
                      .GearB = j < kInnerPlanets ? planet + 1 : planet + 1 - kInnerPlanets,
                      .Layer = GearRoles[0][kInnerRing]});  // under the trains
    else
      ctx.AddJoints(planet, planet);
  }
  const int sun = ctx.AddGear({.Name = "S", .ToothCount = zS, .Module = m, .Parent = Planet,
                               .Plane = 0, .ProfileShift = 0, .BodyRadius = 0.5 * m,
                               .Colours = col.SunColours});
  SetIfZero(GearRoles[0][kInnerSun], sun);
}

// Where the members of the branch lie.
struct InnerTrainLayout {
  int Planets;  // first of the three planets "4"
  int Steps;    // first of their three second steps "2"
  int Ring;     // the second ring "3"
  int Sun;      // the sun "1"
};

// The second ring "3" is held and the carrier turns at 1. The inner ring "H" turns with the
// carrier; t is what drives the inner sun relative to the inner planets' carrier.
void SetInnerTrainSpeeds(const InnerTrainColumn& col, const InnerTrainLayout& at) {
  constexpr double zH = kInnerRingTeeth, zP = kInnerPlanetTeeth, zS = kInnerSunTeeth;
  const double zStep = Gears[at.Steps].ToothCount, zRing = Gears[at.Ring].ToothCount;
  SetOrbitSpeedOfAll(1);
  const double r = -zRing / zStep;
  SetSpeeds({{at.Planets, at.Planets + kStepPlanets - 1, r},
             {at.Steps, at.Steps + kStepPlanets - 1, r}, {at.Ring, at.Ring, -1},
             {at.Sun, at.Sun, zRing / Gears[at.Sun].ToothCount}});

  const int sun1 = GearRoles[0][kInnerSun], planet1 = GearRoles[0][kInnerPlanet];
  const double step = Gears[at.Steps].RelativeSpeed;
  const double t = col.StepTurnsSun ? step / (zH / zS + 1) : step;
  const double carrier = Gears[sun1].OrbitSpeed + t;
  for (int first = GearRoles[0][kInnerRing]; first < at.Steps; first += kInnerTrainSize) {
    for (int k = first; k < first + kInnerTrainSize; ++k) Gears[k].OrbitSpeed = carrier;
    Gears[first].RelativeSpeed -= t;
    for (int k = first + 1; k <= first + kInnerPlanets; ++k)
      Gears[k].RelativeSpeed -= (zH / zP) * t;
    Gears[first + kInnerPlanets + 1].RelativeSpeed += (zH / zS) * t;
  }
  // Gear "4" no longer turns with its second step: it follows the inner sun or carrier.
  const double planetSpin = col.StepTurnsSun ? Gears[planet1].OrbitSpeed : AbsoluteSpeed(sun1);
  for (int b = at.Planets; b < at.Planets + kStepPlanets; ++b)
    Gears[b].RelativeSpeed = planetSpin - Gears[b].OrbitSpeed;
  Gears[1].RelativeSpeed =
      (Gears[at.Planets].ToothCount / Gears[1].ToothCount) * Gears[at.Planets].RelativeSpeed;
}

void WolfromSetWithInnerTrains(BuildContext& ctx, const VariantPick& pick) {
  ResetGearRoles();
  HintText = "Wolfromsatz_mit_PLG_im_Stufenplanet";
  TitleLines[0] = SelectLanguageText("Wolfromsatz mit PLG im Stufenplanet",
                                     "Wolfrom gear set with planetary gear train inside");
  ExampleHelpContext = 300;

  const InnerTrainColumn& col = pick.PickRow(kInnerTrainColumns);
  constexpr double m = kWolfromModule;
  constexpr int p = kStepPlanets;
  constexpr double z1 = 75, z2 = 33, zStep = 22, zRing = 64, zSun = 20;
  const double d = 0.5 * m * (z1 - z2);
  ctx.AddGear({.Name = "5", .ToothCount = z1, .Module = m, .Plane = -1, .ProfileShift = 0,
               .BodyRadius = InternalBody(m, z1, 4, 0), .Colours = kRingColours});
  const double s1 = Gears[1].ProfileShift;
  const int planets = ctx.AddPlanets({.Name = "4", .ToothCount = z2, .Module = m, .Distance = d,
                                      .Plane = -1, .ProfileShift = s1,
                                      .BodyRadius = ExternalBody(m, z2, 2, s1),
                                      .Colours = kPlanetColours}, {.Count = p});
  for (int k = 0; k < p; ++k) AddInnerTrain(ctx, col, planets + k);
  const int steps = ctx.AddPlanets({.Name = "2", .ToothCount = zStep, .Module = m, .Distance = d,
                                    .Plane = 1, .ProfileShift = 0,
                                    .BodyRadius = BodyBelowPitch(m, zStep, 4),
                                    .Colours = kDarkPlanetColours}, {.Count = p});
  const int ring = ctx.AddGear({.Name = "3", .ToothCount = zRing, .Module = m, .Plane = 1,
                                .ProfileShift = 0, .BodyRadius = InternalBody(m, zRing, 3, 0),
                                .Colours = kReversedRingColours});
  const int sun = ctx.AddGear({.Name = "1", .ToothCount = zSun, .Module = m, .Plane = 1,
                               .BodyRadius = BodyBelowPitch(m, zSun, 2), .Colours = kSunColours});
  ctx.AddCarrierRing(steps, steps + p - 1);

  SetInnerTrainSpeeds(col, {planets, steps, ring, sun});
  SpeedScale = col.Scale;
}

}  // namespace

void WolfromSet(BuildContext& ctx) {
  const int v = ctx.Variant;
  if (v == 3 || v == 4)
    WolfromSetWithInnerTrains(ctx, {.Variant = v - 2});
  else
    WolfromMainBranch(ctx, {.Variant = v > 4 ? v - 2 : v});
}

}  // namespace tavrix
