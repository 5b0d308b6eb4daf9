// Automatic transmissions: the ZF HP 14 with a Ravigneaux set (315), a six-speed transmission of
// three simple sets (320), the Simpson set (325), the ZF HP 500 basis (330), the Lepelletier
// transmission (340) and the ZF 8 HP (345). Each fills its members by role into the gear numbers
// of its view and sets the speeds of the engaged step; speeds are absolute with the input at 1.
#include "catalogue/AutomaticTransmissions.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "catalogue/AutomaticTransmissionScheme.h"
#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"

namespace tavrix {

namespace {

constexpr int kPlanets = 3;  // every ring of planets here

// Two gears on one shaft per planet: the one drawn later takes its tooth phase from the other.
void LinkPlanetSteps(int FirstA, int FirstB) {
  if (FirstA < FirstB)
    LinkPartners(FirstB, FirstB + kPlanets - 1, FirstA - FirstB);
  else
    LinkPartners(FirstA, FirstA + kPlanets - 1, FirstB - FirstA);
}

// Carriers (n, next planet) round the ring of planets First..
void AddPlanetRing(BuildContext& ctx, int First, const CarrierRow& Style) {
  ctx.AddCarrierRing(First, First + kPlanets - 1, Style);
}

// For each planet n of the ring First..: (n, next planet) and (n, Hub).
void AddPlanetRingAndSpokes(BuildContext& ctx, int First, int Hub, const CarrierRow& Style) {
  for (int n = First; n < First + kPlanets; ++n) {
    ctx.AddCarrier(Between(Style, n, n + 1 < First + kPlanets ? n + 1 : First));
    ctx.AddCarrier(Between(Style, n, Hub));
  }
}

// [SECTION] The Ravigneaux set of examples 315 and 340

// The set's members by gear number: the sun of the short planets, the short planets, the long
// planets in their plane, the ring, the long planets' second gears (on the same shafts) and the
// sun that meshes those.
struct RavigneauxSlots {
  int ShortSun, ShortPlanet, LongPlanet, Ring, LongStep, LongSun;
};

struct RavigneauxLook {
  const char* ShortSunName;     // S1 in 315, S3 in 340
  const char* ShortPlanetName;  // P1 in 315, P3 in 340
  double ShortSunTeeth, ShortPlanetTeeth, LongTeeth, RingTeeth, LongSunTeeth;
  double ShortSunBody;  // Ext. body of the short planets' sun
  double LongSunBody;   // Ext. body of the long planets' sun
};

// The members, module 1. The ring has a profile shift of −0.5, so the long planets sit half a
// module further in; each short planet is turned on by φ until it meets a long planet.
void SetRavigneauxMembers(BuildContext& ctx, const RavigneauxSlots& s, const RavigneauxLook& z) {
  constexpr double m = 1.0;
  const double shortDistance = m * (z.ShortSunTeeth + z.ShortPlanetTeeth) / 2;
  const double longDistance = m * (z.RingTeeth - z.LongTeeth - 1) / 2;
  const double phi =
      CosineRuleAngle(m * (z.ShortPlanetTeeth + z.LongTeeth) / 2, shortDistance, longDistance);
  const std::string out = "H2  " + SelectLanguageText("(ab)", "(out)");
  ctx.SetGear(s.ShortSun, {.Name = z.ShortSunName, .ToothCount = z.ShortSunTeeth, .Module = m,
                           .Plane = -1, .BodyRadius = BodyBelowPitch(m, z.ShortSunTeeth, z.ShortSunBody),
                           .Colours = {0x00FFFF, 0x000080}});
  SetPlanets(s.ShortPlanet, {.Name = z.ShortPlanetName, .ToothCount = z.ShortPlanetTeeth,
                             .Module = m, .Distance = shortDistance, .PositionAngle = phi,
                             .Plane = -1, .Colours = {0xFF0000, 0xFFFF00}},
             {.Count = kPlanets});
  SetPlanets(s.LongPlanet, {.Name = "P2_", .ToothCount = z.LongTeeth, .Module = m,
                            .Distance = longDistance, .Plane = -1, .Colours = {0x808000, 0x800000}},
             {.Count = kPlanets});
  ctx.SetGear(s.Ring, {.Name = out, .ToothCount = z.RingTeeth, .Module = m, .Plane = -1,
                       .ProfileShift = -0.5, .BodyRadius = BodyAbovePitch(m, z.RingTeeth, 4),
                       .Colours = {0x0000FF, 0x800080}});
  SetPlanets(s.LongStep, {.Name = "P2", .ToothCount = z.LongTeeth, .Module = m,
                          .Distance = longDistance, .Plane = 1, .Colours = {0x808000, 0x800000}},
             {.Count = kPlanets});
  LinkPlanetSteps(s.LongPlanet, s.LongStep);
  ctx.SetGear(s.LongSun, {.Name = "S2", .ToothCount = z.LongSunTeeth, .Module = m,
                          .PositionAngle = Pi, .Plane = 1,
                          .BodyRadius = BodyBelowPitch(m, z.LongSunTeeth, z.LongSunBody),
                          .Colours = {0x800000, 0x808000}});
}

// The sun to every planet, and each short planet to the long planets on either side of it.
void AddRavigneauxCarriers(BuildContext& ctx, const RavigneauxSlots& s, const CarrierRow& Style) {
  ctx.AddCarrierStar(s.ShortSun, s.ShortPlanet, s.ShortPlanet + kPlanets - 1, Style);
  ctx.AddCarrierStar(s.ShortSun, s.LongStep, s.LongStep + kPlanets - 1, Style);
  for (int k = 0; k < kPlanets; ++k)
    ctx.AddCarrier(Between(Style, s.ShortPlanet + k, s.LongStep + k));
  for (int k = 0; k < kPlanets; ++k)
    ctx.AddCarrier(Between(Style, s.ShortPlanet + k, s.LongStep + (k + 1) % kPlanets));
}

// A step of the set: its carrier turns at A; B and C are the step's two further values. Every
// member orbits at A, and the long planets' first gears take the speeds of their second gears.
struct RavigneauxStep {
  double A, B, C;
};

void SetRavigneauxSpeeds(BuildContext& ctx, const RavigneauxSlots& s, const RavigneauxLook& z,
                         const RavigneauxStep& Step) {
  const double a = Step.A, ab = Step.A - Step.B, ac = Step.A - Step.C;
  const double zs = z.ShortSunTeeth, zl = z.LongSunTeeth;
  SetSpeeds({{s.LongSun, s.LongSun, (Step.B - a) + (zs / zl) * ac, a},
             {s.LongStep, s.LongStep + kPlanets - 1,
              (zl / z.LongTeeth) * ab - (zs / z.LongTeeth) * ac, a},
             {s.Ring, s.Ring, (zl / z.RingTeeth) * ab - (zs / z.RingTeeth) * ac, a},
             {s.ShortSun, s.ShortSun, (zl / zs) * ab - a + Step.C, a},
             {s.ShortPlanet, s.ShortPlanet + kPlanets - 1,
              -(zl / z.ShortPlanetTeeth) * ab + (zs / z.ShortPlanetTeeth) * ac, a}});
  for (int k = 0; k < kPlanets; ++k) ctx.CopySpeeds(s.LongPlanet + k, s.LongStep + k);
}

// [SECTION] Example 315: ZF HP 14

struct HP14Roles {
  int CarrierGear;
  RavigneauxSlots Set;
};

constexpr std::array<HP14Roles, 2> kHP14Roles{{
    // carrier   S1  P1  P2_  H2  P2  S2
    {1,         {2,  3,  6,   9,  10, 13}},
    {1,         {10, 11, 7,   2,  3,  6}},
}};
constexpr int kHP14Members = 13;

constexpr RavigneauxLook kHP14Set{"S1", "P1", 34, 18, 26, 82, 29, 5, 4.5};

constexpr int kHP14Steps = 5;  // four forward steps and reverse
// The second step holds S2 while S1 drives: the carrier then turns at 1/(zS2/zS1 + 1).
constexpr double kHP14Second = 1 / (kHP14Set.LongSunTeeth / kHP14Set.ShortSunTeeth + 1);
constexpr std::array<RavigneauxStep, kHP14Steps> kHP14StepValues{{
    {0, 0, 1},                        // S1 driven, carrier held
    {kHP14Second, kHP14Second, 1},    // S1 driven, S2 held
    {1, 1, 1},                        // all members together
    {1, 0, 1},                        // carrier driven, S2 held
    {0, 1, 0},                        // S2 driven, carrier held
}};

// The member driven in each step: S1, the carrier or S2.
int HP14Driven(const HP14Roles& r, int G) {
  if (G <= 2) return r.Set.ShortSun;
  if (G <= 4) return r.CarrierGear;
  return r.Set.LongSun;
}

}  // namespace

void FourSpeedRavigneauxTransmission(BuildContext& ctx) {
  HintText = "4_Gang_Automatikgetriebe_ZF_HP_14";
  TitleLines[0] = SelectLanguageText("4-Gang-Automatikgetriebe:  ZF HP 14  (Ravigneaux-Satz)",
                                     "4-speed automatic transmission:  ZF HP 14  (Ravigneaux gear set)");
  ExampleHelpContext = 1210;
  const int G = UseEngagedStep(ctx, kHP14Steps);
  ModelId[SlotA] = 65;
  ModelStartMode[SlotA] = 2;
  ModelHelpContext = 6070;

  const HP14Roles& r = ctx.PickRow(kHP14Roles);
  GearCount = kHP14Members;
  SetRavigneauxMembers(ctx, r.Set, kHP14Set);
  ctx.SetGear(r.CarrierGear,
              WithoutTeeth({.ToothCount = 18, .Plane = 1, .SpinOffset = 1.15 * Pi,
                            .IsCarrierGear = true, .Colours = {0xFF0000, 0xFFFF00}}));
  AddRavigneauxCarriers(ctx, r.Set, {.Color = 0xFF0000});
  MarkDriven(HP14Driven(r, G));

  const RavigneauxStep& step = kHP14StepValues[G - 1];
  SetRavigneauxSpeeds(ctx, r.Set, kHP14Set, step);
  Gears[r.CarrierGear].OrbitSpeed = step.A;
  const double i = 1 / AbsoluteSpeed(r.Set.Ring);  // the input turns at 1

  SetViewAndStepLines(ctx, G < kHP14Steps ? StepName(G) : ReverseStepName());
  AppendRatio(" :  ", i);
  TurnBackView(ctx);
}

// [SECTION] Example 320: six steps on three simple sets

namespace {

struct W5ARoles {
  PlanetSet I, II;
  int CarrierGear;
  PlanetSet III;
};

constexpr std::array<W5ARoles, 2> kW5ARoles{{
    //  I sun planets ring   II sun planets ring   carrier   III sun planets ring
    {{1, 2, 5},              {6, 7, 10},           11,       {12, 13, 16}},
    {{12, 13, 16},           {6, 7, 10},           11,       {1, 2, 5}},
}};
constexpr int kW5AMembers = 16;
constexpr int kW5ASteps = 8;  // six forward steps, R1 and R2

// Tooth counts and module of one simple set. The ring meshes the planets opposite the sun; a
// profile-shifted ring or sun may give it a tooth more or less (RingExtra).
struct SimpleSetTeeth {
  double Sun, Planet, Module;
  double RingExtra = 0;
  constexpr double Ring() const { return 2 * Planet + Sun + RingExtra; }
};

constexpr SimpleSetTeeth kW5AI{54, 18, 1.25}, kW5AII{36, 27, 1.5}, kW5AIII{44, 22, 1.0};

// One set's rows: sun at the origin, its planets spread by their gear numbers (shifted by
// PlanetShift pitches) and turned with their places, the ring round them.
struct SetLook {
  const char* SunName;
  const char* PlanetName;
  std::string RingName;
  double Plane;
  double SunBody;  // Ext. body of the sun
  MemberColours Sun, Planet, Ring;
  double PlanetShift = 0;       // in planet pitches
  double RingBody = 4;          // Int. body of the ring
  double PlanetBody = 0;        // body of each planet, model units
  bool SpinWithPlace = true;    // the planets' SpinOffset is their PositionAngle
};

// Speeds of a simple set whose carrier turns at Carrier and whose sun turns at Sun (absolute);
// the planets and the ring follow by the Willis equation.
void SunTurnsAt(const PlanetSet& s, const SimpleSetTeeth& z, double Carrier, double Sun) {
  const double rel = Sun - Carrier;
  SetSetSpeeds(s, Carrier, rel, -(z.Sun / z.Planet) * rel, -(z.Sun / z.Ring()) * rel);
}

// The same with the ring turning at Ring.
void RingTurnsAt(const PlanetSet& s, const SimpleSetTeeth& z, double Carrier, double Ring) {
  const double rel = Ring - Carrier;
  SetSetSpeeds(s, Carrier, -(z.Ring() / z.Sun) * rel, (z.Ring() / z.Planet) * rel, rel);
}

void SetSimpleSet(BuildContext& ctx, const PlanetSet& s, const SimpleSetTeeth& z,
                  const SetLook& look) {
  const double m = z.Module;
  ctx.SetGear(s.Sun, {.Name = look.SunName, .ToothCount = z.Sun, .Module = m, .Plane = look.Plane,
                      .BodyRadius = BodyBelowPitch(m, z.Sun, look.SunBody), .Colours = look.Sun});
  SetPlanets(s.Planet, {.Name = look.PlanetName, .ToothCount = z.Planet, .Module = m,
                        .Distance = m * (z.Sun + z.Planet) / 2, .Plane = look.Plane,
                        .BodyRadius = look.PlanetBody, .Colours = look.Planet},
             SpreadByGearNumber(s.Planet, kPlanets, look.PlanetShift));
  if (look.SpinWithPlace) SpinOffsetsAlongPositions(s.Planet, s.Planet + kPlanets - 1);
  ctx.SetGear(s.Ring, {.Name = look.RingName, .ToothCount = z.Ring(), .Module = m,
                       .Plane = look.Plane, .BodyRadius = BodyAbovePitch(m, z.Ring(), look.RingBody),
                       .Colours = look.Ring});
}

void SetW5AMembers(BuildContext& ctx, const W5ARoles& r) {
  SetSimpleSet(ctx, r.I, kW5AI,
               {"1", "2", "3  " + SelectLanguageText("(an)", "(in)"), -2, 3,
                {0x44BBBB, 0x000080}, {0x22DDDD, 0x000080}, {0x00FFFF, 0x000080}});
  SetSimpleSet(ctx, r.II, kW5AII,
               {"4", "5", "6", -1, 2, {0x0000DD, 0x800080}, {0x0000BB, 0x800080},
                {0x0000FF, 0x800080}, -0.5});
  SetSimpleSet(ctx, r.III, kW5AIII,
               {"7", "8", "9", 0, 4, {0x808000, 0x800000}, {0xFF0000, 0xFFFF00},
                {0x800000, 0x808000}});
  ctx.SetGear(r.CarrierGear,
              WithoutTeeth({.Name = SelectLanguageText("ab", "out"), .ToothCount = 30, .Plane = -1,
                            .IsCarrierGear = true, .Colours = {0x0000FF, 0x800080}}));
}

// Arms of each set, drawn under the next set's sun in the front view and under the one before
// in the back view.
void AddW5ACarriers(BuildContext& ctx, const W5ARoles& r, bool Back) {
  AddPlanetRing(ctx, r.I.Planet, {.Layer = Back ? 0 : r.II.Sun, .Color = 0x00FFFF});
  AddPlanetRingAndSpokes(ctx, r.II.Planet, r.CarrierGear,
                         {.Layer = Back ? r.I.Sun : r.III.Sun, .Color = 0x0000FF});
  AddPlanetRing(ctx, r.III.Planet, {.Layer = Back ? r.II.Sun : 0, .Color = 0xFF0000});
}

// The speeds of the steps, every gear orbiting at 1 before.
void SetW5ASpeeds(const W5ARoles& r, int G) {
  const SimpleSetTeeth &zI = kW5AI, &zII = kW5AII, &zIII = kW5AIII;
  const double kI = zI.Sun / zI.Ring(), kII = zII.Sun / zII.Ring(), kIII = zIII.Sun / zIII.Ring();
  const double w = 1 / (kI + 1);  // the I carrier with the I sun held and the I ring driven at 1
  switch (G) {
    case 1:
    case 2: {  // all suns held; each ring turns with the carrier before it
      const double L1 = G == 1 ? kI + 1 : 1;
      if (G == 1) SunTurnsAt(r.I, zI, 1 / L1, 0);  // step 2 turns set I as one block at 1
      const double L2 = (kIII + 1) * L1;
      SunTurnsAt(r.III, zIII, 1 / L2, 0);
      SunTurnsAt(r.II, zII, 1 / ((kII + 1) * L2), 0);
      break;
    }
    case 3: {  // the II ring at 1; the III carrier at 1 with its sun held; the I sun with the III ring
      SunTurnsAt(r.II, zII, 1 / (kII + 1), 0);
      SunTurnsAt(r.III, zIII, 1, 0);
      const double rI = zI.Ring() / zI.Sun;
      RingTurnsAt(r.I, zI, ((kIII + 1) + rI) / (rI + 1), 1);
      break;
    }
    case 4:  // direct drive
      break;
    case 5:
    case 6: {  // the I sun held; the III carrier at 1; the II sun turns with the III sun
      SunTurnsAt(r.I, zI, w, 0);
      const double rIII = zIII.Ring() / zIII.Sun;
      double M = rIII + 1;
      if (G == 5) {  // the III ring turns with the I carrier
        M = rIII / (zI.Ring() / zI.Sun + 1) + 1;
        SunTurnsAt(r.III, zIII, 1, M);
      } else {  // the III ring held
        RingTurnsAt(r.III, zIII, 1, 0);
      }
      SunTurnsAt(r.II, zII, (kII * M + 1) / (kII + 1), M);
      break;
    }
    default: {  // R1, R2: the III carrier and the II ring held
      const double ring = G == 7 ? w : 1;  // the III ring turns with the I carrier
      if (G == 7) SunTurnsAt(r.I, zI, w, 0);  // R2 turns set I as one block at 1
      const double rIII = zIII.Ring() / zIII.Sun, rII = zII.Ring() / zII.Sun;
      RingTurnsAt(r.III, zIII, 0, ring);
      RingTurnsAt(r.II, zII, -rIII / (rII + 1) * ring, 0);
      break;
    }
  }
}

std::string W5AStepName(int G) {
  if (G <= 6) return StepName(G, " gear");
  return SelectLanguageText("Gang", "Gear") + " R" + Str(static_cast<std::int64_t>(G - 6));
}

}  // namespace

void SixSpeedThreeSetTransmission(BuildContext& ctx) {
  HintText = "6_Gang_Automatikgetriebe_W5A330/580";
  TitleLines[0] = SelectLanguageText("6-Gang-Automatikgetriebe  (Variante des W5A330/580)",
                                     "6-speed automatic transmission  (variant of W5A330/580)");
  ExampleHelpContext = 1220;
  const int G = UseEngagedStep(ctx, kW5ASteps);

  const W5ARoles& r = ctx.PickRow(kW5ARoles);
  GearCount = kW5AMembers;
  SetW5AMembers(ctx, r);
  AddW5ACarriers(ctx, r, IsBackView(ctx));

  SetOrbitSpeedOfAll(1);
  SetW5ASpeeds(r, G);
  // The carrier gear stands for the output carrier of set II.
  ctx.CopySpeeds(r.CarrierGear, r.II.Planet);
  Gears[r.CarrierGear].RelativeSpeed = 0;
  const double i = AbsoluteSpeed(r.I.Ring) / Gears[r.II.Planet].OrbitSpeed;

  SetViewAndStepLines(ctx, W5AStepName(G));
  AppendRatio(" :  i = ", i);
  SpeedScale = 2.0;
  TurnBackView(ctx);
}

// [SECTION] Example 325: the Simpson set

namespace {

// The two sets share one sun shaft; the first set's ring turns with the second set's carrier.
struct SimpsonRoles {
  PlanetSet Second, First;
  int CarrierGear;
};

constexpr std::array<SimpsonRoles, 2> kSimpsonRoles{{
    //  S2 P2 H2     S1 P1 H1     carrier
    {{1, 2, 5},     {6, 7, 10},  11},
    {{6, 7, 10},    {1, 2, 5},   11},
}};
constexpr int kSimpsonMembers = 11;
constexpr int kSimpsonSteps = 4;  // three forward steps and reverse
constexpr SimpleSetTeeth kSimpson{35, 19, 1.0};

void SetSimpsonMembers(BuildContext& ctx, const SimpsonRoles& r) {
  constexpr double m = kSimpson.Module;
  SetSimpleSet(ctx, r.First, kSimpson,
               {.SunName = "S1", .PlanetName = "P1", .RingName = "H1", .Plane = -2, .SunBody = 6,
                .Sun = {0x00FFFF, 0x000080}, .Planet = {0x800000, 0x808000},
                .Ring = {0x800080, 0x0000FF}, .RingBody = 3, .PlanetBody = 0.5 * m,
                .SpinWithPlace = false});
  // The second set's planets stand half a pitch on, between the first set's.
  SetSimpleSet(ctx, r.Second, kSimpson,
               {.SunName = "S2", .PlanetName = "P2", .RingName = "H2", .Plane = -1, .SunBody = 6,
                .Sun = {0x00FFFF, 0x000080}, .Planet = {0xFF0000, 0xFFFF00},
                .Ring = {0x0000FF, 0x800080}, .PlanetShift = 0.5, .RingBody = 5,
                .PlanetBody = 0.5 * m, .SpinWithPlace = false});
  Gears[r.Second.Sun].Partner = r.First.Sun;
  ctx.SetGear(r.CarrierGear,
              WithoutTeeth({.Name = SelectLanguageText("ab", "out"), .ToothCount = kSimpson.Sun - 14,
                            .Module = m, .Plane = 1, .SpinOffset = Pi,
                            .Colours = {0x0000FF, 0x800080}}));
}

void AddSimpsonCarriers(BuildContext& ctx, const SimpsonRoles& r, bool Back) {
  AddPlanetRing(ctx, r.First.Planet, {.Layer = Back ? r.First.Sun : 0, .Color = 0x800000});
  AddPlanetRingAndSpokes(ctx, r.Second.Planet, r.Second.Sun,
                         {.Layer = Back ? 0 : r.Second.Sun, .Color = 0x0000FF});
}

// The speeds of step G, every orbit 0 before. The second carrier is the output.
void SetSimpsonSpeeds(const SimpsonRoles& r, int G) {
  const SimpleSetTeeth& z = kSimpson;
  const double rs = z.Ring() / z.Sun, sr = z.Sun / z.Ring();
  switch (G) {
    case 1: {  // H2 driven at 1, the first carrier held
      const double c = 1 / (sr * (rs + 1) + 1);
      RingTurnsAt(r.First, z, 0, c);
      RingTurnsAt(r.Second, z, c, 1);
      break;
    }
    case 2: {  // H2 driven at 1, the sun shaft held
      const double c = 1 / (sr + 1);
      SunTurnsAt(r.First, z, c / (sr + 1), 0);
      SunTurnsAt(r.Second, z, c, 0);
      break;
    }
    case 3:  // direct drive
      SetOrbitSpeedOfAll(1);
      break;
    default: {  // reverse: the sun shaft driven at 1, the first carrier held
      SunTurnsAt(r.First, z, 0, 1);
      SunTurnsAt(r.Second, z, AbsoluteSpeed(r.First.Ring), 1);
      break;
    }
  }
}

}  // namespace

void ThreeSpeedSimpsonTransmission(BuildContext& ctx) {
  HintText = "3_Gang_Automatikgetriebe_Simpsonsatz";
  TitleLines[0] = SelectLanguageText("3-Gang-Automatikgetriebe  (Simpson-Satz)",
                                     "3-speed automatic transmission  (Simpson gear set)");
  ExampleHelpContext = 1200;
  const int G = UseEngagedStep(ctx, kSimpsonSteps);

  const SimpsonRoles& r = ctx.PickRow(kSimpsonRoles);
  GearCount = kSimpsonMembers;
  SetSimpsonMembers(ctx, r);
  AddSimpsonCarriers(ctx, r, IsBackView(ctx));

  SetSimpsonSpeeds(r, G);
  const double output = Gears[r.Second.Planet].OrbitSpeed;
  Gears[r.CarrierGear].OrbitSpeed = output;
  const int input = G < kSimpsonSteps ? r.Second.Ring : r.First.Sun;
  MarkDriven(input);
  const double i = AbsoluteSpeed(input) / output;

  SetViewAndStepLines(ctx, G < kSimpsonSteps ? StepName(G) : ReverseStepName());
  AppendRatio(" :  i = ", i);
  SpeedScale = 2 * SpeedScale;
  TurnBackView(ctx);
}

// [SECTION] Example 330: ZF HP 500 basis

namespace {

struct HP500Roles {
  PlanetSet One, Two, Three;
  int CarrierGear;
};

constexpr std::array<HP500Roles, 2> kHP500Roles{{
    //  S1 P1 H1      S2 P2 H2     S3 P3 H3      carrier
    {{1, 2, 5},      {6, 7, 10},  {11, 12, 15}, 16},
    {{12, 13, 16},   {7, 8, 11},  {2, 3, 6},    1},
}};
constexpr int kHP500Members = 16;
constexpr int kHP500Steps = 7;  // six forward steps and reverse
constexpr SimpleSetTeeth kHP500One{42, 30, 1.0}, kHP500Two{42, 30, 1.25}, kHP500Three{42, 30, 1.5};

void SetHP500Members(BuildContext& ctx, const HP500Roles& r) {
  SetSimpleSet(ctx, r.One, kHP500One,
               {"S1", "P1", "H1", -2, 3, {0x44BBBB, 0x000080}, {0x22DDDD, 0x000080},
                {0x00FFFF, 0x000080}});
  SetSimpleSet(ctx, r.Two, kHP500Two,
               {"S2", "P2", "H2", -1, 2, {0x808000, 0x800000}, {0xFF0000, 0xFFFF00},
                {0x800000, 0x808000}, -0.5});
  SetSimpleSet(ctx, r.Three, kHP500Three,
               {"S3", "P3", "H3", 0, 2, {0x0000DD, 0x800080}, {0x0000BB, 0x800080},
                {0x0000FF, 0x800080}});
  ctx.SetGear(r.CarrierGear, WithoutTeeth({.Name = SelectLanguageText("ab", "out"),
                                           .ToothCount = kHP500One.Sun - 10,
                                           .Module = kHP500One.Module, .Plane = 1,
                                           .SpinOffset = Pi, .Colours = {0x0000FF, 0x800080}}));
}

void AddHP500Carriers(BuildContext& ctx, const HP500Roles& r, bool Back) {
  AddPlanetRing(ctx, r.One.Planet, {.Layer = Back ? 0 : r.Two.Sun, .Color = 0x00FFFF});
  AddPlanetRing(ctx, r.Two.Planet, {.Layer = Back ? r.One.Sun : r.Three.Sun, .Color = 0xFF0000});
  AddPlanetRingAndSpokes(ctx, r.Three.Planet, r.CarrierGear,
                         {.Layer = Back ? r.Two.Sun : 0, .Color = 0x0000FF});
}

// The speeds of step G, every orbit 0 before; the input turns at 1 and the third carrier is the
// output.
void SetHP500Speeds(const HP500Roles& r, int G) {
  const SimpleSetTeeth &z1 = kHP500One, &z2 = kHP500Two, &z3 = kHP500Three;
  const double r1 = z1.Ring() / z1.Sun, r2 = z2.Ring() / z2.Sun, r3 = z3.Ring() / z3.Sun;
  const double s1 = z1.Sun / z1.Ring(), s3 = z3.Sun / z3.Ring();
  switch (G) {
    case 1: {  // S3 driven, H3 held
      RingTurnsAt(r.Three, z3, 1 / (r3 + 1), 0);
      SunTurnsAt(r.Two, z2, 0, 1);
      RingTurnsAt(r.One, z1, AbsoluteSpeed(r.Two.Ring), 0);
      break;
    }
    case 2: {  // S2 and S3 driven, H2 held; H3 and H1 turn with the second carrier
      const double w = 1 / (r2 + 1);
      RingTurnsAt(r.Two, z2, w, 0);
      RingTurnsAt(r.Three, z3, (r3 / (r2 + 1) + 1) / (r3 + 1), w);
      RingTurnsAt(r.One, z1, 0, w);
      break;
    }
    case 3: {  // S2 and S3 driven, S1 held; the first carrier turns with H2
      const double a = 1 / (r2 / (r1 + 1) + 1);
      SunTurnsAt(r.Two, z2, a, 1);
      SunTurnsAt(r.One, z1, AbsoluteSpeed(r.Two.Ring), 0);
      SunTurnsAt(r.Three, z3, (s3 + a) / (s3 + 1), 1);
      break;
    }
    case 4:  // direct drive
      SetOrbitSpeedOfAll(1);
      break;
    case 5: {  // H1 driven, S1 held; S3 turns with S2
      const double w = 1 / (s1 + 1);
      SunTurnsAt(r.One, z1, w, 0);
      RingTurnsAt(r.Two, z2, 1, w);
      const double s = AbsoluteSpeed(r.Two.Sun);
      SunTurnsAt(r.Three, z3, (s3 * s + 1) / (s3 + 1), s);
      break;
    }
    case 6: {  // H3 driven, H2 held
      RingTurnsAt(r.Two, z2, 1, 0);
      RingTurnsAt(r.Three, z3, ((r2 + 1) + r3) / (r3 + 1), 1);
      RingTurnsAt(r.One, z1, 0, 1);
      break;
    }
    default: {  // reverse: S1 driven, H1 and H3 held
      const double w = 1 / (r1 + 1);
      RingTurnsAt(r.One, z1, w, 0);
      RingTurnsAt(r.Two, z2, 0, w);
      RingTurnsAt(r.Three, z3, AbsoluteSpeed(r.Two.Sun) / (r3 + 1), 0);
      break;
    }
  }
}

// The members driven in step G.
std::array<int, 2> HP500Driven(const HP500Roles& r, int G) {
  switch (G) {
    case 1: return {r.Three.Sun, 0};
    case 2:
    case 3: return {r.Two.Sun, r.Three.Sun};
    case 4: return {r.Three.Sun, r.Three.Ring};
    case 5: return {r.One.Ring, 0};
    case 6: return {r.Three.Ring, 0};
    default: return {r.One.Sun, 0};
  }
}

}  // namespace

void SixSpeedHP500Transmission(BuildContext& ctx) {
  HintText = "6_Gang_Automatikgetriebe_Basis_ZF_HP_500";
  TitleLines[0] = SelectLanguageText("6-Gang-Automatikgetriebe  (Basis: ZF HP 500)",
                                     "6-speed automatic transmission  (basis: ZF HP 500)");
  ExampleHelpContext = 1230;
  const int G = UseEngagedStep(ctx, kHP500Steps);

  const HP500Roles& r = ctx.PickRow(kHP500Roles);
  GearCount = kHP500Members;
  SetHP500Members(ctx, r);
  AddHP500Carriers(ctx, r, IsBackView(ctx));

  SetHP500Speeds(r, G);
  ctx.CopySpeeds(r.CarrierGear, r.Three.Planet);
  Gears[r.CarrierGear].RelativeSpeed = 0;
  for (const int driven : HP500Driven(r, G)) MarkDriven(driven);

  SetViewAndStepLines(ctx, G < kHP500Steps ? StepName(G) : ReverseStepName());
  const double output = Gears[r.Three.Planet].OrbitSpeed;
  if (std::fabs(output) > 0.001) AppendRatio(" :  i = ", 1 / output);  // the input turns at 1
  SpeedScale = 2.0;
  TurnBackView(ctx);
}

// [SECTION] Example 340: Lepelletier

namespace {

struct LepelletierRoles {
  PlanetSet Front;
  int CarrierGear;
  RavigneauxSlots Set;
};

constexpr std::array<LepelletierRoles, 2> kLepelletierRoles{{
    //  S1 P1 H1     carrier   S3  P3  P2_ H2 P2  S2
    {{1, 2, 5},     6,        {15, 16, 12, 7, 8,  11}},
    {{14, 15, 18},  1,        {2,  3,  6,  9, 10, 13}},
}};
constexpr int kLepelletierMembers = 18;
constexpr int kLepelletierSteps = 8;  // seven forward steps and reverse
constexpr SimpleSetTeeth kLepelletierFront{37, 17, 1.0};
constexpr RavigneauxLook kLepelletierSet{"S3", "P3", 31, 24, 23, 85, 38, 5, 2};

void SetLepelletierMembers(BuildContext& ctx, const LepelletierRoles& r) {
  const SimpleSetTeeth& z = kLepelletierFront;
  const double m = z.Module;
  ctx.SetGear(r.Front.Sun, {.Name = "S1", .ToothCount = z.Sun, .Module = m, .Plane = -2,
                            .BodyRadius = BodyBelowPitch(m, z.Sun, 5),
                            .Colours = {0x44BBBB, 0x000080}});
  SetPlanets(r.Front.Planet, {.Name = "P1", .ToothCount = z.Planet, .Module = m,
                              .Distance = m * (z.Sun + z.Planet) / 2, .PositionAngle = -Pi / 6,
                              .Plane = -2, .Colours = {0x22DDDD, 0x000080}},
             {.Count = kPlanets});
  ctx.SetGear(r.Front.Ring, {.Name = "H1  " + SelectLanguageText("(an)", "(in)"),
                             .ToothCount = z.Ring(), .Module = m, .Plane = -2,
                             .BodyRadius = BodyAbovePitch(m, z.Ring(), 4),
                             .Colours = {0x00FFFF, 0x000080}});
  SetRavigneauxMembers(ctx, r.Set, kLepelletierSet);
  ctx.SetGear(r.CarrierGear, WithoutTeeth({.ToothCount = 18, .Plane = 1, .IsCarrierGear = true,
                                           .Colours = {0xFF0000, 0xFFFF00}}));
}

void AddLepelletierCarriers(BuildContext& ctx, const LepelletierRoles& r, bool Back) {
  AddPlanetRing(ctx, r.Front.Planet, {.Layer = Back ? 0 : r.Set.Ring, .Color = 0x00FFFF});
  AddRavigneauxCarriers(ctx, r.Set, {.Layer = Back ? r.Front.Sun : 0, .Color = 0xFF0000});
}

// The Ravigneaux values of step G from the front carrier's speed p and the input's speed h.
RavigneauxStep LepelletierStep(int G, double p, double h) {
  const RavigneauxLook& z = kLepelletierSet;
  const double second = p / (z.LongSunTeeth / z.ShortSunTeeth + 1);  // S2 held, S3 at p
  switch (G) {
    case 1: return {0, 0, p};
    case 2: return {second, second, p};
    case 3: return {p, p, p};
    case 4: return {h, h, p};
    case 5: return {h, h, h};
    case 6: return {h, p, h};
    case 7: return {h, -h * z.ShortSunTeeth / z.LongSunTeeth, 0};
    default: return {0, p, 0};
  }
}

}  // namespace

void SevenSpeedLepelletierTransmission(BuildContext& ctx) {
  HintText = "7_Gang_Automatikgetriebe_Lepelletier";
  TitleLines[0] =
      SelectLanguageText("7-Gang-Automatikgetriebe  (Basis: Lepelletier-Getriebe)",
                         "7-speed automatic transmission  (basis: Lepelletier-gear train)");
  ExampleHelpContext = 1240;
  const int G = UseEngagedStep(ctx, kLepelletierSteps);

  const LepelletierRoles& r = ctx.PickRow(kLepelletierRoles);
  GearCount = kLepelletierMembers;
  SetLepelletierMembers(ctx, r);
  AddLepelletierCarriers(ctx, r, IsBackView(ctx));

  // The front set holds S1, so its carrier turns at 1 and the input H1 at 1 + zS1/zH1; in the
  // fifth step it turns as one block at the input's speed.
  const SimpleSetTeeth& z = kLepelletierFront;
  const double input = z.Sun / z.Ring() + 1;
  if (G == 5)
    SetSetSpeeds(r.Front, input, 0, 0, 0);
  else
    SunTurnsAt(r.Front, z, 1, 0);
  const double p = Gears[r.Front.Planet].OrbitSpeed, h = AbsoluteSpeed(r.Front.Ring);
  SetRavigneauxSpeeds(ctx, r.Set, kLepelletierSet, LepelletierStep(G, p, h));
  Gears[r.CarrierGear].OrbitSpeed = Gears[r.Set.LongStep].OrbitSpeed;
  const double i = AbsoluteSpeed(r.Front.Ring) / AbsoluteSpeed(r.Set.Ring);

  SetViewAndStepLines(ctx, G < kLepelletierSteps ? StepName(G) : ReverseStepName());
  AppendRatio(" :  ", i);
  TurnBackView(ctx);
}

// [SECTION] Example 345: ZF 8 HP

namespace {

struct ZF8Roles {
  PlanetSet Four, Three, Two, One;
  int OutputGear, InputGear;
};

constexpr std::array<ZF8Roles, 2> kZF8Roles{{
    //  S4 P4 H4      S3 P3 H3      S2 P2 H2      S1 P1 H1      out in
    {{1, 2, 5},      {6, 7, 10},   {11, 12, 15}, {16, 17, 20}, 21, 22},
    {{16, 17, 20},   {11, 12, 15}, {6, 7, 10},   {1, 2, 5},    22, 21},
}};
constexpr int kZF8Members = 22;
constexpr int kZF8Steps = 9;  // eight forward steps and reverse
// The rings of sets 1 and 2 have a profile shift of −0.5 and one tooth more; the sun of set 3 a
// shift of −0.5, so its ring has one tooth less.
constexpr SimpleSetTeeth kZF8One{43, 21, 1.0, 1}, kZF8Two{43, 21, 1.0, 1},
    kZF8Three{56, 18, 1.12, -1}, kZF8Four{23, 31, 1.35};

void SetZF8FirstSets(BuildContext& ctx, const ZF8Roles& r) {
  const SimpleSetTeeth &z1 = kZF8One, &z2 = kZF8Two;
  const double d = z1.Module * (z1.Sun + z1.Planet) / 2;
  ctx.SetGear(r.One.Sun, {.Name = "S1", .ToothCount = z1.Sun, .Module = z1.Module, .Plane = -2,
                          .BodyRadius = BodyBelowPitch(z1.Module, z1.Sun, 4),
                          .Colours = {0x00FFFF, 0x000080}});
  SetPlanets(r.One.Planet, {.Name = "P1", .ToothCount = z1.Planet, .Module = z1.Module,
                            .Distance = d, .PositionAngle = Pi / 6, .Plane = -2,
                            .Colours = {0x44BBBB, 0x000080}},
             SpreadByGearNumber(r.One.Planet, kPlanets));
  ctx.SetGear(r.One.Ring, {.Name = "H1", .ToothCount = z1.Ring(), .Module = z1.Module,
                           .Plane = -2, .ProfileShift = -0.5,
                           .BodyRadius = BodyAbovePitch(z1.Module, z1.Ring(), 4),
                           .Colours = {0x55AAAA, 0x000080}});
  ctx.SetGear(r.Two.Sun, {.Name = "S2", .ToothCount = z2.Sun, .Module = z2.Module, .Plane = -1,
                          .BodyRadius = BodyBelowPitch(z2.Module, z2.Sun, 4),
                          .Partner = r.One.Sun, .Colours = {0x00FFFF, 0x000080}});
  SetPlanets(r.Two.Planet, {.Name = "P2", .ToothCount = z2.Planet, .Module = z2.Module,
                            .Distance = d, .PositionAngle = Pi / 2, .Plane = -1,
                            .Colours = {0x11EEEE, 0x000080}},
             SpreadByGearNumber(r.Two.Planet, kPlanets));
  ctx.SetGear(r.Two.Ring, {.Name = "H2", .ToothCount = z2.Ring(), .Module = z2.Module,
                           .Plane = -1, .ProfileShift = -0.5,
                           .BodyRadius = BodyAbovePitch(z2.Module, z2.Ring(), 6),
                           .Colours = {0x22DDDD, 0x000080}});
}

void SetZF8LastSets(BuildContext& ctx, const ZF8Roles& r) {
  const SimpleSetTeeth &z3 = kZF8Three, &z4 = kZF8Four;
  const double m3 = z3.Module, m4 = z4.Module;
  ctx.SetGear(r.Three.Sun, {.Name = "S3", .ToothCount = z3.Sun, .Module = m3, .Plane = 0,
                            .ProfileShift = -0.5, .BodyRadius = BodyBelowPitch(m3, z3.Sun, 4),
                            .Colours = {0x808000, 0x800000}});
  SetPlanets(r.Three.Planet, {.Name = "P3", .ToothCount = z3.Planet, .Module = m3,
                              .Distance = m3 * (z3.Sun + z3.Planet - 1) / 2, .Plane = 0,
                              .Colours = {0xFF0000, 0xFFFF00}},
             SpreadByGearNumber(r.Three.Planet, kPlanets, -0.5));
  ctx.SetGear(r.Three.Ring, {.Name = "H3", .ToothCount = z3.Ring(), .Module = m3, .Plane = 0,
                             .BodyRadius = BodyAbovePitch(m3, z3.Ring(), 4),
                             .Colours = {0x800000, 0x808000}});
  ctx.SetGear(r.Four.Sun, {.Name = "S4", .ToothCount = z4.Sun, .Module = m4, .Plane = 1,
                           .BodyRadius = BodyBelowPitch(m4, z4.Sun, 3),
                           .Colours = {0x0000EE, 0x800080}});
  SetPlanets(r.Four.Planet, {.Name = "P4", .ToothCount = z4.Planet, .Module = m4,
                             .Distance = m4 * (z4.Sun + z4.Planet) / 2, .Plane = 1,
                             .BodyRadius = BodyBelowPitch(m4, z4.Planet, 6),
                             .Colours = {0x0000DD, 0x800080}},
             SpreadByGearNumber(r.Four.Planet, kPlanets));
  ctx.SetGear(r.Four.Ring, {.Name = "H4", .ToothCount = z4.Ring(), .Module = m4, .Plane = 1,
                            .BodyRadius = BodyAbovePitch(m4, z4.Ring(), 4),
                            .Colours = {0x0000FF, 0x800080}});
  ctx.SetGear(r.OutputGear, WithoutTeeth({.Name = SelectLanguageText("ab", "out"),
                                          .ToothCount = z4.Sun - 8, .Module = m4, .Plane = 1,
                                          .BodyRadius = BodyBelowPitch(m4, z4.Sun - 8, 2),
                                          .Colours = {0x0000FF, 0x800080}}));
  ctx.SetGear(r.InputGear, WithoutTeeth({.Name = SelectLanguageText("an", "in"),
                                         .ToothCount = z4.Sun - 13, .Module = m4, .Plane = 1,
                                         .Colours = {0x00FFFF, 0x000080}}));
}

void AddZF8Carriers(BuildContext& ctx, const ZF8Roles& r, bool Back) {
  AddPlanetRing(ctx, r.One.Planet, {.Layer = Back ? r.Two.Sun : 0, .Color = 0x00FFFF});
  AddPlanetRingAndSpokes(ctx, r.Two.Planet, r.Two.Sun,
                         {.Layer = Back ? r.Three.Sun : r.One.Sun, .Color = 0x00FFFF});
  AddPlanetRing(ctx, r.Three.Planet, {.Layer = Back ? r.Four.Sun : r.Two.Sun, .Color = 0xFF0000});
  AddPlanetRingAndSpokes(ctx, r.Four.Planet, r.OutputGear,
                         {.Layer = Back ? r.OutputGear : r.Three.Sun, .Color = 0x0000FF});
}

// The speeds of step G. The input drives the second carrier at 1; the fourth carrier is the
// output; S1 and S2 share a shaft.
void SetZF8Speeds(BuildContext& ctx, const ZF8Roles& r, int G) {
  const SimpleSetTeeth &z1 = kZF8One, &z2 = kZF8Two, &z3 = kZF8Three, &z4 = kZF8Four;
  const double r1 = z1.Ring() / z1.Sun, r2 = z2.Ring() / z2.Sun, r3 = z3.Ring() / z3.Sun,
               r4 = z4.Ring() / z4.Sun;
  SetSetSpeeds(r.Two, 1, 0, 0, 0);
  if (G == 1 || G == 2 || G >= 7) SunTurnsAt(r.Two, z2, 1, 0);  // S1 and S2 held
  const double h = AbsoluteSpeed(r.Two.Ring);
  switch (G) {
    case 1:
    case 2: {  // H4 held; S4 at 1 in step 1 and with set 3 in step 2
      TurnAsBlock(ctx, r.Three, h);
      RingTurnsAt(r.Four, z4, (G == 1 ? 1 : h) / (r4 + 1), 0);
      break;
    }
    case 3: {  // H1 held, S1 at 1; H4 turns with the first carrier
      RingTurnsAt(r.One, z1, 1 / (r1 + 1), 0);
      SetSetSpeeds(r.Three, 1, 0, 0, 0);
      const double w = Gears[r.One.Planet].OrbitSpeed;
      RingTurnsAt(r.Four, z4, (r4 * w + 1) / (r4 + 1), w);
      break;
    }
    case 4: {  // H1 held; sets 3 and 4 turn as blocks with the first carrier
      const double w = (r2 + 1) / ((r1 + 1) + r2);
      RingTurnsAt(r.One, z1, w, 0);
      RingTurnsAt(r.Two, z2, 1, w);
      TurnAsBlock(ctx, r.Three, w);
      TurnAsBlock(ctx, r.Four, w);
      break;
    }
    case 5: {  // H1 held; S4 at 1; the third and fourth carriers together
      const double x = ((1 / r4) * (r1 + 1) + 1 + r2 * (r3 + 1)) /
                       ((r1 + 1) * (1 / r4 + 1) + r2 * (r3 + 1));
      SunTurnsAt(r.Four, z4, x, 1);
      RingTurnsAt(r.Three, z3, x, AbsoluteSpeed(r.Four.Sun));
      RingTurnsAt(r.Two, z2, 1, AbsoluteSpeed(r.Three.Sun));
      RingTurnsAt(r.One, z1, AbsoluteSpeed(r.Four.Ring), 0);
      break;
    }
    case 6:  // direct drive
      SetOrbitSpeedOfAll(1);
      break;
    case 7: {  // S4 at 1; the third and fourth carriers together
      const double x = (r3 + h) / (r3 + 1);
      SunTurnsAt(r.Three, z3, x, h);
      SunTurnsAt(r.Four, z4, x, 1);
      SunTurnsAt(r.One, z1, AbsoluteSpeed(r.Four.Ring), 0);
      break;
    }
    case 8:  // sets 3 and 4 at the speed of H2
      SetSetSpeeds(r.Three, h, 0, 0, 0);
      SetSetSpeeds(r.Four, h, 0, 0, 0);
      SunTurnsAt(r.One, z1, h, 0);
      break;
    default: {  // reverse: H4 held, set 1 at rest
      const double x = (1 + z2.Sun / z2.Ring()) / (1 - r3 * r4);
      SunTurnsAt(r.Three, z3, x, h);
      RingTurnsAt(r.Four, z4, AbsoluteSpeed(r.Three.Ring) / (r4 + 1), 0);
      break;
    }
  }
}

}  // namespace

void EightSpeedFourSetTransmission(BuildContext& ctx) {
  HintText = "8_Gang_Automatikgetriebe_ZF_8_HP";
  TitleLines[0] = SelectLanguageText("8-Gang-Automatikgetriebe  (ZF 8 HP)",
                                     "8-speed automatic transmission  (ZF 8 HP)");
  ExampleHelpContext = 1250;
  const int G = UseEngagedStep(ctx, kZF8Steps);

  const ZF8Roles& r = ctx.PickRow(kZF8Roles);
  GearCount = kZF8Members;
  SetZF8FirstSets(ctx, r);
  SetZF8LastSets(ctx, r);
  AddZF8Carriers(ctx, r, IsBackView(ctx));

  SetZF8Speeds(ctx, r, G);
  const double input = Gears[r.Two.Planet].OrbitSpeed;
  const double output = Gears[r.Four.Planet].OrbitSpeed;
  Gears[r.InputGear].OrbitSpeed = input;
  Gears[r.OutputGear].OrbitSpeed = output;

  SetViewAndStepLines(ctx, G < kZF8Steps ? StepName(G) : ReverseStepName());
  if (std::fabs(output) > 0.001) AppendRatio(" :  i = ", input / output);
  SpeedScale = 2 * SpeedScale;
  TurnBackView(ctx);
}

}  // namespace tavrix
