// Plus and minus sets from one or two simple stages: two ring gears without a sun (200), balance
// masses on the carrier of a minus and a plus set (210, 220), a fixed-axis train driving an
// epicyclic stage (245) and the two-stage sets 280, 281 and 282, which share one definition.
#include "catalogue/PlusAndMinusSets.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"

namespace tavrix {

namespace {

// A grey mass opposite the planet: drawn without teeth, it meshes with nothing.
constexpr MemberColours kBalanceMass{0x808080, 0x808080};

// [SECTION] Example 200: plus set with two ring gears

// What the two variants change. The inner planets mesh with the outer planets, the outer planets
// with the held ring; the output planets share the inner planets' axes.
struct TwoRingColumn {
  const char* InnerName;  // planets 1..p
  double InnerTeeth;
  const char* OuterName;  // planets p+1..2p
  double OuterTeeth;
  const char* HeldRingName;
  bool Stepped;  // inner and output planets form one stepped planet, without a body line
};

constexpr std::array<TwoRingColumn, 2> kTwoRingColumns{{
    // inner       outer      ring  stepped
    {"3", 17,      "4", 18,   "5",  false},
    {"2a", 23,     "3", 15,   "4",  true},
}};

}  // namespace

void PlusSetWithTwoRingGears(BuildContext& ctx) {
  HintText = "Plusgetriebe_2_Hohlraeder";
  TitleLines[0] = SelectLanguageText("Plusgetriebe mit zwei Hohlrädern - ohne Sonne",
                                     "Plus gear set with two ring gears - without sun gears");
  ExampleHelpContext = 220;
  SectionView2 = ctx.Variant == 2;

  const TwoRingColumn& col = ctx.PickRow(kTwoRingColumns);
  constexpr int p = 3;
  constexpr double d1 = 14;  // axes of the inner and the output planets
  constexpr double zHeld = 81, zStep = 23, zOut = 51;
  const double z1 = col.InnerTeeth, z4 = col.OuterTeeth;

  ctx.AddPlanets({.Name = col.InnerName, .ToothCount = z1, .Distance = d1, .Plane = -1,
                  .Colours = kOliveColours},
                 {.Count = p});
  ctx.AddPlanets({.Name = col.OuterName, .ToothCount = z4, .Distance = 0.5 * (z1 + z4) + d1,
                  .Plane = -1, .Colours = kDarkPlanetColours},
                 {.Count = p});
  ctx.AddGear({.Name = col.HeldRingName, .ToothCount = zHeld, .Plane = -1,
               .BodyRadius = BodyAbovePitch(1, zHeld, 4), .Colours = kRingColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = zStep, .Distance = d1, .Plane = 1,
                  .BodyRadius = col.Stepped ? 0 : BodyBelowPitch(1, zStep, 2),
                  .Colours = kPlanetColours},
                 {.Count = p});
  ctx.AddGear({.Name = "1", .ToothCount = zOut, .Plane = 1,
               .BodyRadius = BodyAbovePitch(1, zOut, 4), .Hatched = ctx.Variant == 2,
               .Colours = kSunColours});
  if (col.Stepped) LinkPartners(2 * p + 2, 3 * p + 1, -(2 * p + 1));
  SetAddendumFactorOfAll(0.5);

  ctx.AddCarrierRing(p + 1, 2 * p, {.Layer = 1, .Color = 0x800000});
  ctx.AddJoints(p + 1, 2 * p);
  ctx.AddCarrierRing(2 * p + 2, 3 * p + 1, {.Color = 0x808000});

  // The carrier drives at 1 and the ring "5" stands still; ring "1" is the output.
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, p, zHeld / z1},
             {p + 1, 2 * p, -zHeld / z4},
             {2 * p + 1, 2 * p + 1, -1},
             {2 * p + 2, 3 * p + 1, zHeld / z1},
             {3 * p + 2, 3 * p + 2, (zHeld / z1) * (zStep / zOut)}});
}

// [SECTION] Example 210: minus set with balance mass

namespace {

struct BalancedMinusColumn {
  double HeldTeeth;        // gear "4" at the centre
  double PlanetTeeth;      // the pinion "3" of the compound planet, and the mass
  double HeldBodyDepth;    // gear "4": body this many modules below pitch; 0 = no body line
  double OutputBodyDepth;  // gear "1", likewise
};

constexpr std::array<BalancedMinusColumn, 2> kBalancedMinusColumns{{
    {28, 27, 3, 0},
    {19, 23, 0, 3},
}};

constexpr double kCompoundRingTeeth = 72;  // the internal ring "2" on the planet's axis

double BodyOrNone(double Teeth, double Depth) {
  return Depth > 0 ? BodyBelowPitch(1, Teeth, Depth) : 0.0;
}

}  // namespace

void MinusSetWithBalanceMass(BuildContext& ctx) {
  HintText = "Minusgetriebe_mit_Ausgleichsmasse";
  TitleLines[0] = SelectLanguageText("Minusgetriebe mit Ausgleichsmasse",
                                     "Minus gear set with balance mass");
  ExampleHelpContext = 800;

  const BalancedMinusColumn& col = ctx.PickRow(kBalancedMinusColumns);
  const double z1 = col.HeldTeeth, z2 = col.PlanetTeeth, z3 = kCompoundRingTeeth;
  // The ring on the planet's axis meshes internally with gear "1" at the centre.
  const double z4 = z3 - z1 - z2;
  const double d2 = 0.5 * (z1 + z2);

  ctx.AddGear({.Name = "4", .ToothCount = z1, .Plane = -1,
               .BodyRadius = BodyOrNone(z1, col.HeldBodyDepth), .Colours = kOliveColours});
  ctx.AddGear({.Name = "3", .ToothCount = z2, .Distance = d2, .Plane = -1,
               .Colours = kPlanetColours});
  ctx.AddGear({.Name = "2", .ToothCount = z3, .Distance = d2, .Plane = 1,
               .BodyRadius = BodyAbovePitch(1, z3, 4), .Colours = kRingColours});
  ctx.AddGear({.Name = "1", .ToothCount = z4, .Plane = 1,
               .BodyRadius = BodyOrNone(z4, col.OutputBodyDepth), .Colours = kSunColours});
  ctx.AddGear({.ToothCount = z2, .Distance = 0.5 * (z1 + 0.5 * (z2 + z3)), .PositionAngle = Pi,
               .Plane = -1, .Colours = kBalanceMass});

  ctx.AddCarrier({1, 3});
  ctx.AddCarrier({1, 5});

  // The carrier drives at 1, gear "4" stands still.
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, 1, -1}, {2, 3, z1 / z2}, {4, 4, (z1 / z2) * (z3 / z4)}, {5, 5, 0}});
}

// [SECTION] Example 220: plus set with balance mass

namespace {

struct BalancedPlusColumn {
  double HeldTeeth;     // gear "2" at the centre of the second plane
  double MassTeeth;     // the balance mass, in eccentricities
  double MassDistance;  // its distance from the centre, in eccentricities
};

constexpr std::array<BalancedPlusColumn, 2> kBalancedPlusColumns{{
    {40, 1.2, 0.8},
    {30, 1.0, 0.6},
}};

// The eccentric body that carries both ring gears: equal colours, so it shows no teeth.
constexpr MemberColours kEccentricBody{0x0000B3, 0x0000B3};

}  // namespace

void PlusSetWithBalanceMass(BuildContext& ctx) {
  HintText = "Plusgetriebe_mit_Ausgleichsmasse";
  TitleLines[0] = SelectLanguageText("Plusgetriebe mit Ausgleichsmasse",
                                     "Plus gear set with balance mass");
  ExampleHelpContext = 800;

  const BalancedPlusColumn& col = ctx.PickRow(kBalancedPlusColumns);
  constexpr int e = 11;  // eccentricity in modules; each ring has e teeth more than its gear
  constexpr double z1 = 35 + e + 4, z2 = z1 - e - 3, z3 = e + z2;
  const double z4 = col.HeldTeeth, z5 = e + z4;
  constexpr double d = 0.5 * e;        // the rings' centre
  constexpr double stubTeeth = 0.75;   // gear "4" and the ring it meshes with

  ctx.AddGear({.ToothCount = z1, .Distance = d, .Plane = -1, .Colours = kEccentricBody});
  ctx.AddGear({.Name = "4", .ToothCount = z2, .Plane = -1, .BodyRadius = 0.5 * e,
               .AddendumFactor = stubTeeth, .Colours = kPlanetColours});
  ctx.AddGear({.Name = "3", .ToothCount = z3, .Distance = d, .Plane = -1,
               .BodyRadius = BodyAbovePitch(1, z3, 4), .SpinOffset = Pi,
               .AddendumFactor = stubTeeth, .Colours = kRingColours});
  ctx.AddGear({.Name = "2", .ToothCount = z4, .Plane = 1, .BodyRadius = BodyBelowPitch(1, z4, 1.5),
               .Colours = kOliveColours});
  ctx.AddGear({.Name = "1", .ToothCount = z5, .Distance = d, .Plane = 1,
               .BodyRadius = BodyAbovePitch(1, z5, 2), .Colours = kSunColours});
  ctx.AddGear({.ToothCount = col.MassTeeth * e, .Distance = col.MassDistance * e,
               .PositionAngle = Pi, .Plane = -1, .Colours = kBalanceMass});

  ctx.AddCarrier({4, 5});
  ctx.AddCarrier({4, 6});

  // The eccentric drives at 1, gear "2" stands still; both rings turn with the body.
  const double rings = -z4 / z5;
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, 1, rings},
             {2, 2, rings * (z3 / z2)},
             {3, 3, rings},
             {4, 4, -1},
             {5, 5, rings},
             {6, 6, 0}});
  SpeedScale = 3.0;
}

// [SECTION] Example 245: fixed-axis train driving an epicyclic stage

namespace {

struct CombinationColumn {
  double SunTeeth;       // z1, the epicyclic stage's sun "5"
  double PlanetTeeth;    // z2, planets "6"
  double CarrierTeeth;   // z6, wheel "4" on the carrier's shaft
  double IdlerTeeth;     // z7, wheel "3"
  double IdlerStepTeeth; // z8, wheel "2" on the idler's axis
  double PinionTeeth;    // z9, wheel "1" on the sun's shaft
  bool ShowsRatio;       // title line 1 states the ratio of sun to ring
};

constexpr std::array<CombinationColumn, 2> kCombinationColumns{{
    // z1  z2  z6  z7  z8  z9  ratio
    {17, 31, 43, 22, 48, 17, false},
    {19, 29, 45, 23, 49, 19, true},
}};

}  // namespace

void FixedAxleAndEpicyclicStages(BuildContext& ctx) {
  HintText = "Kombination_Ueberlagerungsgetriebe";
  TitleLines[0] = SelectLanguageText("Komination von Stand- und Überlagerungsgetriebe",
                                     "Combination of gear stages with fixed axis and epicyclic "
                                     "gears");
  ExampleHelpContext = 920;
  CentreOnOrigin = false;

  const CombinationColumn& col = ctx.PickRow(kCombinationColumns);
  const double z1 = col.SunTeeth, z2 = col.PlanetTeeth, z5 = 2 * z2 + z1;
  const double z6 = col.CarrierTeeth, z7 = col.IdlerTeeth, z8 = col.IdlerStepTeeth;
  const double z9 = col.PinionTeeth;
  constexpr double m1 = 1.0, m6 = 1.0, m8 = 1.0 * m1;
  const double d7 = 0.5 * m6 * (z6 + z7);  // the idler's axis
  constexpr double train = Pi / 4;

  ctx.AddGear({.Name = "5", .ToothCount = z1, .Module = m1, .Plane = -1, .BodyRadius = 0.5 * m1,
               .LabelPosition = 3, .Colours = kSunColours});
  ctx.AddPlanets({.Name = "6", .ToothCount = z2, .Module = m1, .Distance = 0.5 * m1 * (z1 + z2),
                  .Plane = -1, .Colours = kPlanetColours},
                 {.Count = 3});
  ctx.AddGear({.Name = "7", .ToothCount = z5, .Module = m1, .Plane = -1,
               .BodyRadius = BodyAbovePitch(m1, z5, 4), .Colours = kRingColours});
  ctx.AddGear({.Name = "4", .ToothCount = z6, .Module = m6, .PositionAngle = train, .Plane = 0,
               .BodyRadius = BodyBelowPitch(m6, z6, 8), .SpinOffset = Pi,
               .Colours = kOliveColours});
  ctx.AddGear({.Name = "3", .ToothCount = z7, .Module = m6, .Distance = d7, .PositionAngle = train,
               .Plane = 0, .BodyRadius = 0.5 * m6, .Colours = kDarkPlanetColours});
  ctx.AddGear({.Name = "2", .ToothCount = z8, .Module = m8, .Distance = d7, .PositionAngle = train,
               .Plane = 1, .BodyRadius = BodyBelowPitch(m8, z8, 10), .Colours = kDarkPlanetColours});
  ctx.AddGear({.Name = "1", .ToothCount = z9, .Module = m8, .PositionAngle = train, .Plane = 1,
               .BodyRadius = BodyBelowPitch(m8, z9, 3), .Colours = kSunColours});
  // Sun and pinion share a shaft; equal tooth counts would show the same label colour twice.
  if (std::fabs(z9 - z1) < 0.1) Gears[1].NumberColor = Gears[1].SecondColor;

  ctx.AddCarrierRing(2, 4, {.Layer = 5});

  // The sun turns at s; the train turns the carrier at w, and the ring is what is left over.
  const double s = 1.5 * z5 / z1;
  const double w = (z9 / z8) * (z7 / z6) * s;
  SetSpeeds({{1, 1, s - w, w},
             {2, 4, (z1 / z2) * (w - s), w},
             {5, 5, (z1 / z5) * (w - s), w},
             {6, 6, w, 0},
             {7, 7, -(z6 / z7) * w, 0}});
  ctx.CopySpeeds(8, 7);
  SetSpeeds({{9, 9, s, 0}});
  Gears[1].Partner = 9;

  // The ratio from the speeds just set, before the tail scales them.
  if (col.ShowsRatio) TitleLines[1] = "   i = " + Str(AbsoluteSpeed(1) / AbsoluteSpeed(5), 6, 1);
}

// [SECTION] Examples 280, 281 and 282: two stages

namespace {

// How the two stages are joined.
enum class TwoStageJoin {
  Series,       // 280: both rings held, the second carrier drives the first sun
  InnerSplit,   // 281: the second ring turns with the first carrier
  RingOnSun,    // 282 variants 1, 2: one carrier, the second ring joined to the first sun
  JoinedSuns,   // 282 variant 3: one carrier, both suns joined
};

struct TwoStageTexts {
  const char* Key;
  const char* German;
  const char* English;
  int Help;
};

// By id, 280 to 282.
constexpr std::array<TwoStageTexts, 3> kTwoStageTexts{{
    {"Grundtyp_zweistufig", "Zweistufiges Planetengetriebe", "Two-stage planetary gear", 1050},
    {"Getriebe_nach_Kreines/Rosowski", "Überlagerunggetriebe mit innerer Leistungsverzweigung",
     "Gearbox with inner power split", 1000},
    {"Einstegplanetengetriebe", "Zweistufiges \"Einstegplanetengetriebe\"",
     "Two-stage planetary gear with one carrier", 1030},
}};

// Tooth counts by variant; the stage-2 planets differ for the power split.
struct TwoStageColumn {
  double FirstSunTeeth;           // "4"
  double FirstPlanetTeeth;        // "5"
  double SecondSunTeeth;          // "1"
  double SecondModule;            // of the second stage
  double SecondPlanetTeeth;       // "2" of 280 and 282
  double SplitSecondPlanetTeeth;  // "2" of 281
};

constexpr std::array<TwoStageColumn, 3> kTwoStageColumns{{
    // S1  P1  S2  m2   P2  P2 (281)
    {39, 21, 17, 1.0, 16, 19},
    {47, 31, 17, 1.0, 25, 28},
    {21, 21, 20, 0.8, 22, 28},
}};

struct TwoStageTeeth {
  double S1, P1, R1;  // first stage: sun, planet, ring
  double S2, P2, R2;  // second stage
};

constexpr int kStagePlanets = 3;  // p, in each stage

TwoStageJoin JoinOf(const BuildContext& ctx) {
  if (ctx.ExampleId == 280) return TwoStageJoin::Series;
  if (ctx.ExampleId == 281) return TwoStageJoin::InnerSplit;
  // Variant 3 and every other take the last column, as the tooth counts do.
  return ctx.Variant == 1 || ctx.Variant == 2 ? TwoStageJoin::RingOnSun : TwoStageJoin::JoinedSuns;
}

// Gears: sun 1, planets 2..p+1, ring p+2 in plane −1; sun p+3, planets p+4..2p+3, ring 2p+4 in
// plane 1. The colours tell which members are joined.
void AddTwoStages(BuildContext& ctx, TwoStageJoin Join, const TwoStageTeeth& z, double m2) {
  constexpr int p = kStagePlanets;
  constexpr double m1 = 1.0;
  const bool sunsJoined = Join == TwoStageJoin::JoinedSuns;
  ctx.AddGear({.Name = "4", .ToothCount = z.S1, .Module = m1, .Plane = -1,
               .BodyRadius = BodyBelowPitch(m1, z.S1, 4), .SpinOffset = Pi,
               .LabelPosition = sunsJoined ? 2 : 0,
               .Colours = sunsJoined ? kSunColours : kOliveColours});
  ctx.AddPlanets({.Name = "5", .ToothCount = z.P1, .Module = m1,
                  .Distance = 0.5 * m1 * (z.S1 + z.P1), .Plane = -1,
                  .Colours = kDarkPlanetColours},
                 {.Count = p, .Phase = -0.5});
  ctx.AddGear({.Name = "6", .ToothCount = z.R1, .Module = m1, .Plane = -1,
               .BodyRadius = BodyAbovePitch(m1, z.R1, 4),
               .Colours = sunsJoined ? kOliveColours : kRingColours});
  ctx.AddGear({.Name = "1", .ToothCount = z.S2, .Module = m2, .Plane = 1, .Colours = kSunColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = z.P2, .Module = m2,
                  .Distance = 0.5 * m2 * (z.S2 + z.P2), .Plane = 1, .Colours = kPlanetColours},
                 {.Count = p});
  const double ringBody = Join == TwoStageJoin::InnerSplit ? 5 : 4;
  ctx.AddGear({.Name = "3", .ToothCount = z.R2, .Module = m2, .Plane = 1,
               .BodyRadius = BodyAbovePitch(m2, z.R2, ringBody),
               .Colours = Join == TwoStageJoin::RingOnSun ? kOliveColours : kRingColours});
}

// Stage 1 with its ring held and its sun at 1: members orbit with its carrier at 1/c.
void FirstStageRingHeld(const TwoStageTeeth& z) {
  constexpr int p = kStagePlanets;
  const double c = z.R1 / z.S1 + 1;
  SetSpeeds({{1, 1, (z.R1 / z.S1) / c, 1 / c},
             {2, p + 1, -(z.R1 / z.P1) / c, 1 / c},
             {p + 2, p + 2, -1 / c, 1 / c}});
}

// Stage 1 on the common carrier at 1, its ring held.
void FirstStageOnCommonCarrier(const TwoStageTeeth& z) {
  constexpr int p = kStagePlanets;
  SetSpeeds({{1, 1, z.R1 / z.S1}, {2, p + 1, -z.R1 / z.P1}, {p + 2, p + 2, -1}});
}

// Stage 2 with its members' speeds relative to its carrier (at 1).
void SecondStage(double Sun, double Planet, double Ring) {
  constexpr int p = kStagePlanets;
  SetSpeeds({{p + 3, p + 3, Sun}, {p + 4, 2 * p + 3, Planet}, {2 * p + 4, 2 * p + 4, Ring}});
}

void TwoStageSpeeds(TwoStageJoin Join, const TwoStageTeeth& z) {
  const double c = z.R1 / z.S1 + 1;
  SetOrbitSpeedOfAll(1);
  switch (Join) {
    case TwoStageJoin::Series:  // the first sun turns at 1, with the second carrier
      FirstStageRingHeld(z);
      SecondStage(z.R2 / z.S2, -z.R2 / z.P2, -1);
      SpeedScale = 2.0;
      break;
    case TwoStageJoin::InnerSplit: {  // the second ring turns at 1/c, with the first carrier
      FirstStageRingHeld(z);
      const double c2 = z.S1 / z.R1 + 1;
      SecondStage((z.R2 / z.S2) / c2, -(z.R2 / z.P2) / c2, -1 / c2);
      SpeedScale = 2.0;
      break;
    }
    case TwoStageJoin::RingOnSun: {  // the second ring turns with the first sun
      const double k = z.R1 / z.S1;
      FirstStageOnCommonCarrier(z);
      SecondStage(-k * (z.R2 / z.S2), k * (z.R2 / z.P2), k);
      SpeedScale = -1.0;
      break;
    }
    case TwoStageJoin::JoinedSuns:  // the second sun turns with the first
      FirstStageOnCommonCarrier(z);
      SecondStage(c - 1, (z.S2 / z.P2) * (1 - c), (z.S2 / z.R2) * (1 - c));
      SpeedScale = -1.0;
      break;
  }
}

}  // namespace

void TwoStagePlanetarySets(BuildContext& ctx) {
  const TwoStageJoin join = JoinOf(ctx);
  const TwoStageTexts& texts = kTwoStageTexts[std::clamp(ctx.ExampleId - 280, 0, 2)];
  HintText = texts.Key;
  TitleLines[0] = SelectLanguageText(texts.German, texts.English);
  ExampleHelpContext = texts.Help;

  constexpr int p = kStagePlanets;
  const TwoStageColumn& col = ctx.PickRow(kTwoStageColumns);
  TwoStageTeeth z{};
  z.S1 = col.FirstSunTeeth;
  z.P1 = col.FirstPlanetTeeth;
  z.R1 = 2 * z.P1 + z.S1;
  z.S2 = col.SecondSunTeeth;
  z.P2 = join == TwoStageJoin::InnerSplit ? col.SplitSecondPlanetTeeth : col.SecondPlanetTeeth;
  z.R2 = 2 * z.P2 + z.S2;
  AddTwoStages(ctx, join, z, col.SecondModule);

  ctx.AddCarrierRing(p + 4, 2 * p + 3, {.Color = 0xFF0000});
  if (join == TwoStageJoin::InnerSplit)
    ctx.AddJoints(2, p + 1);
  else
    ctx.AddCarrierRing(2, p + 1, {.Layer = p + 4, .Color = 0x800000});

  TwoStageSpeeds(join, z);
}

}  // namespace tavrix
