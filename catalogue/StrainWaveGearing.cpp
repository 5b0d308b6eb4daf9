// Strain-wave gearing: the harmonic drive with its ball-bearing wave generator (150), the wave
// generator made of elliptical gears and four further wave gear trains (155), and the micro
// harmonic drive (160).
//
// What waves: a member at the origin whose ModulationGear is set draws its tooth and body lines as
// r + A·cos(2·(spin of the modulating gear − direction)); a member off the origin moves its centre
// distance instead (the bearing balls), unless ShapeModulated waves its own outline. The major
// axis therefore lies where the modulating gear's spin points, and the flexspline's teeth must
// stand in the circular spline's tooth spaces there: the start angles below set that phase.
#include "catalogue/StrainWaveGearing.h"

#include <array>
#include <string>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"
#include "foundation/jvColor.h"
#include "foundation/jvMultiple.h"

namespace tavrix {

namespace {

constexpr TColor kFlexColour = 0x800080;  // body line of the flexible members

// The two-lobed wave of every member: amplitude on the tooth line and on the body line.
void SetWave(double Amplitude) {
  StyleRows[1].Lobes = 2;
  StyleRows[1].Amplitude = Amplitude;
  StyleRows[1].BodyAmplitude = Amplitude;
}

// AddendumFactor × Factor for gears First..Last: the short teeth of a strain-wave set.
void ScaleAddendum(int First, int Last, double Factor) {
  for (int k = First; k <= Last; ++k) Gears[k].AddendumFactor *= Factor;
}

// [SECTION] Example 150: the harmonic drive

constexpr int kPlug = 1;       // "WG1", the elliptical plug that drives the wave
constexpr int kShaft = 2;      // "W", the input shaft
constexpr int kFirstBall = 3;  // 26 balls "K"
constexpr int kBalls = 26;
constexpr int kRace = 29;      // "WG2", the bearing's flexible outer race
constexpr int kFlex = 30;      // "FS"
constexpr int kCircular = 31;  // "CS"
constexpr int kDisc = 32;      // the first stage's carrier disc, filled last
constexpr int kStageRing = 33;
constexpr int kStagePlanet = 34;  // three planets "P1"
constexpr double kWaveModule = 1;

// What a variant shows before the strain-wave stage.
enum class FirstStage { None, Planetary, Stepped };

// One variant's values; later variants take the sixth.
struct HarmonicColumn {
  double PlugTeeth;        // z1
  double PlugBodyShare;    // plug body 0.5·m·Round(share·z1)
  double BallTeeth;        // zK
  double CircularBodyAdd;  // CS body 0.5·m·z + add·m
  FirstStage Stage;
  double StageModule;      // h: the first stage's module, × m1
  double RingBodyAdd;      // stepped stage: ring body 0.5·m·z + add·m
  MemberColours Ring;      // the first stage's ring
  MemberColours Disc;      // its carrier disc
  bool Section;            // the ring drawn hatched in a section view
  bool FlexHeld;           // the flexspline stands still, else the circular spline
  bool StageRingHeld;      // the first stage's carrier drives the wave, else its ring does
  double Scale;            // SpeedScale
};

constexpr MemberColours kDarkSun{0x000080, 0x00FFFF};

constexpr std::array<HarmonicColumn, 6> kHarmonicColumns{{
    // z1 share zK CS add stage                  h     ring add ring          disc          section FS held ring held scale
    {70,  0.4, 9,  8, FirstStage::None,      0,    0,  {},           {},           false, false, false, 5},
    {150, 0.4, 19, 8, FirstStage::None,      0,    0,  {},           {},           false, true,  false, 5},
    {120, 0.8, 14, 8, FirstStage::Planetary, 0.57, 0,  kDarkSun,     kGreyColours, false, false, false, 2},
    {118, 0.8, 14, 8, FirstStage::Stepped,   0.8,  12, kDarkSun,     kGreyColours, false, true,  false, 1},
    {118, 0.8, 14, 6, FirstStage::Planetary, 1.15, 0,  kRingColours, kDarkSun,     false, false, true,  3},
    {118, 0.8, 14, 8, FirstStage::Stepped,   1.25, 4,  kRingColours, kDarkSun,     true,  false, true,  1},
}};

void AddStrainWaveStage(BuildContext& ctx, const HarmonicColumn& col) {
  constexpr double m = kWaveModule;
  const double z1 = col.PlugTeeth, zK = col.BallTeeth;
  const double plugBody = 0.5 * m * static_cast<double>(Round(col.PlugBodyShare * z1));
  const double zRace = 2 * zK + z1, zFlex = zRace + 12, zCircular = zFlex + 2;
  // The shaft shows only while no first stage covers it.
  const MemberColours shaft = col.Stage == FirstStage::None ? kDarkSun : kHidden;
  ctx.AddGear({.Name = "WG1", .ToothCount = z1, .Module = m, .BodyRadius = plugBody,
               .ModulationGear = kPlug, .TeethShown = false, .Colours = kSunColours,
               .NumberColor = 0x000080});
  ctx.AddGear({.Name = "W", .ToothCount = static_cast<double>(Round(2 * plugBody / m)) + 3,
               .Module = m, .TeethShown = false, .Colours = shaft, .NumberColor = 0x00FFFF});
  ctx.AddPlanets({.Name = "K", .ToothCount = zK, .Module = m, .Distance = 0.5 * m * (zK + z1),
                  .ModulationGear = kPlug, .TeethShown = false, .Colours = kPlanetColours,
                  .NumberColor = 0xFFFF00},
                 {.Count = kBalls});
  ctx.AddGear({.Name = "WG2", .ToothCount = zRace, .Module = m,
               .BodyRadius = BodyAbovePitch(m, zRace, 3), .ModulationGear = kPlug,
               .TeethShown = false, .Colours = kOliveColours, .NumberColor = 0x800000});
  ctx.AddGear({.Name = "FS", .ToothCount = zFlex, .Module = m,
               .BodyRadius = BodyBelowPitch(m, zFlex, 3), .ModulationGear = kPlug,
               .Colours = kDarkPlanetColours});
  ctx.AddGear({.Name = "CS", .ToothCount = zCircular, .Module = m,
               .BodyRadius = BodyAbovePitch(m, zCircular, col.CircularBodyAdd),
               .Colours = kRingColours});
  // The race's marker stands where the flexspline's teeth start (its start angle below).
  Gears[kRace].SpinOffset = Pi / zFlex;
  ScaleAddendum(1, kCircular, 0.75);
}

// The carrier disc behind the first stage, in the slot kept for it.
void SetStageDisc(BuildContext& ctx, const HarmonicColumn& col, double Teeth) {
  const double m = Gears[kStageRing].Module;
  ctx.SetGear(kDisc, {.ToothCount = Teeth, .Module = m, .Plane = -1,
                      .BodyRadius = BodyBelowPitch(m, Teeth, 7), .TeethShown = false,
                      .Colours = col.Disc, .NumberColor = col.Disc.Second});
}

// Ring "H1", three planets "P1" and sun "S1" (gears 33..37).
void AddPlanetaryStage(BuildContext& ctx, const HarmonicColumn& col) {
  const double m = col.StageModule * kWaveModule;
  constexpr double zRing = 157, zPlanet = 70, zSun = zRing - 2 * zPlanet;
  ++GearCount;  // gear 32 is kept for the disc, which is drawn first but filled last
  ctx.AddGear({.Name = "H1", .ToothCount = zRing, .Module = m, .BodyRadius = 0.5 * m * zRing + 7,
               .Colours = col.Ring});
  ctx.AddPlanets({.Name = "P1", .ToothCount = zPlanet, .Module = m,
                  .Distance = 0.5 * m * (zRing - zPlanet), .BodyRadius = BodyBelowPitch(m, zPlanet, 6),
                  .RollerRing = 1, .Colours = kPlanetColours},
                 {.Count = 3, .Phase = 0.5});
  ctx.AddGear({.Name = "S1", .ToothCount = zSun, .Module = m, .BodyRadius = 0.5,
               .Colours = kSunColours});
  SetStageDisc(ctx, col, zRing - zPlanet + 6);
}

// Ring "H2", three step planets "P1" / "P2" and sun "S1" (gears 33..40).
void AddSteppedStage(BuildContext& ctx, const HarmonicColumn& col) {
  const double m = col.StageModule * kWaveModule;
  constexpr double zRing = 100, zFirst = 19, zSecond = 57, zSun = 24;
  const double distance = 0.5 * m * (zRing - zFirst);
  ++GearCount;  // gear 32 is kept for the disc, which is drawn first but filled last
  ctx.AddGear({.Name = "H2", .ToothCount = zRing, .Module = m,
               .BodyRadius = BodyAbovePitch(m, zRing, col.RingBodyAdd), .Hatched = col.Section,
               .Colours = col.Ring});
  if (col.Section) SectionView2 = true;
  ctx.AddPlanets({.Name = "P1", .ToothCount = zFirst, .Module = m, .Distance = distance,
                  .BodyRadius = m, .LabelPosition = 6, .Colours = kPlanetColours},
                 {.Count = 3, .Phase = 0.5});
  ctx.AddPlanets({.Name = "P2", .ToothCount = zSecond, .Module = m, .Distance = distance,
                  .BodyRadius = BodyBelowPitch(m, zSecond, 5), .RollerRing = 2,
                  .Colours = kPlanetColours},
                 {.Count = 3, .Phase = 0.5});
  ctx.AddGear({.Name = "S1", .ToothCount = zSun, .Module = m, .BodyRadius = 0.5,
               .Colours = kSunColours});
  // The steps share a shaft where the three planets can be assembled.
  if (IsMultipleOf(zSun, zSecond, zFirst, zRing, 3)) LinkPartners(kStagePlanet, kStagePlanet + 2, 3);
  SetStageDisc(ctx, col, zRing - zFirst + 6);
}

void AddStageHubs(BuildContext& ctx) {
  constexpr double m1 = kWaveModule;
  ctx.AddJoints(kStagePlanet, kStagePlanet + 2);
  ctx.AddRollerRing({.SpokeCount = 6, .BoreRadius = 0.5 * m1, .HubRadius = 7 * m1,
                     .SpokeWidthHub = DegToRad(50), .SpokeWidthRim = DegToRad(30),
                     .SpokeAngle = Pi / 6});
  ctx.AddRollerRing({.SpokeCount = 6, .BoreRadius = 0.5 * m1, .HubRadius = 5 * Gears[37].Module,
                     .SpokeWidthHub = DegToRad(50), .SpokeWidthRim = 0, .SpokeAngle = Pi / 6});
}

// The wave generator turns at 1 and the circular spline stands still: the balls' cage turns at
// w1, flexspline and race at w2.
void SetStrainWaveSpeeds(BuildContext& ctx) {
  const double z1 = Gears[kPlug].ToothCount, zK = Gears[kFirstBall].ToothCount;
  const double zRace = Gears[kRace].ToothCount, zFlex = Gears[kFlex].ToothCount;
  const double zCircular = Gears[kCircular].ToothCount;
  const double w1 = 1 - (zCircular / zFlex) / (z1 / zRace + 1);
  const double w2 = 1 - zCircular / zFlex;
  SetOrbitSpeedOfAll(w1);
  SetSpeeds({{kPlug, kPlug, (zRace / z1) * (w1 - w2)},
             {kFirstBall, kFirstBall + kBalls - 1, -(zRace / zK) * (w1 - w2)},
             {kRace, kRace, -(w1 - w2)},
             {kCircular, kCircular, -w1}});
  ctx.CopySpeeds(kShaft, kPlug);
  ctx.CopySpeeds(kFlex, kRace);
}

// The first stage's carrier turns at Carrier, its ring and planets at the speeds relative to it.
void SetStageSpeeds(BuildContext& ctx, double Carrier, double Ring, double Planet, double Sun) {
  const int sun = GearCount;
  SetSpeeds({{kDisc, kDisc, 0, Carrier}, {kStageRing, kStageRing, Ring, Carrier},
             {kStagePlanet, sun - 1, Planet, Carrier}, {sun, sun, Sun, Carrier}});
  ctx.CopySpeeds(kShaft, sun);  // the input shaft is the first stage's sun
}

void SetPlanetaryStageSpeeds(BuildContext& ctx, bool RingHeld) {
  const double zRing = Gears[kStageRing].ToothCount, zPlanet = Gears[kStagePlanet].ToothCount;
  const double zSun = Gears[37].ToothCount;
  const double a = AbsoluteSpeed(kPlug);
  if (RingHeld)  // the carrier drives the wave generator
    SetStageSpeeds(ctx, a, -a, -(zRing / zPlanet) * a, (zRing / zSun) * a);
  else  // the carrier stands still; the ring drives the wave generator
    SetStageSpeeds(ctx, 0, a, (zRing / zPlanet) * a, -(zRing / zSun) * a);
}

void SetSteppedStageSpeeds(BuildContext& ctx, bool RingHeld) {
  const double zRing = Gears[kStageRing].ToothCount, zFirst = Gears[kStagePlanet].ToothCount;
  const double zSecond = Gears[37].ToothCount, zSun = Gears[40].ToothCount;
  const double a = AbsoluteSpeed(kPlug);
  if (RingHeld)
    SetStageSpeeds(ctx, a, -a, -(zRing / zFirst) * a, (zRing / zFirst) * (zSecond / zSun) * a);
  else
    SetStageSpeeds(ctx, 0, a, (zRing / zFirst) * a, -(zSecond / zSun) * (zRing / zFirst) * a);
  for (int k = 37; k <= 39; ++k) ctx.CopySpeeds(k, kStagePlanet);  // each "P2" with its "P1"
}

}  // namespace

void HarmonicDrive(BuildContext& ctx) {
  HintText = "Harmonic_Drive";
  TitleLines[0] = "Harmonic Drive";
  ExampleHelpContext = 420;
  if (ctx.Variant == 1) {
    ModelId[SlotA] = 55;
    ModelStartMode[SlotA] = 1;
  }

  const HarmonicColumn& col = ctx.PickRow(kHarmonicColumns);
  AddStrainWaveStage(ctx, col);
  if (col.Stage == FirstStage::Planetary) AddPlanetaryStage(ctx, col);
  if (col.Stage == FirstStage::Stepped) AddSteppedStage(ctx, col);
  if (col.Stage != FirstStage::None) AddStageHubs(ctx);
  SetWave(Gears[kFlex].Module);

  SetStrainWaveSpeeds(ctx);
  if (col.FlexHeld) ReduceOrbitSpeedOfAll(AbsoluteSpeed(kFlex));
  if (col.Stage == FirstStage::Planetary) SetPlanetaryStageSpeeds(ctx, col.StageRingHeld);
  if (col.Stage == FirstStage::Stepped) SetSteppedStageSpeeds(ctx, col.StageRingHeld);
  SpeedScale = col.Scale;

  // A flexspline tooth space faces a circular-spline tooth on the major axis.
  SetStartSpinAngle(ctx, kFlex, Pi / Gears[kFlex].ToothCount);
}

// [SECTION] Example 155, variants 1 and 2: elliptical gears as the wave generator

namespace {

// Gear numbers of the elliptical wave generator.
constexpr int kOvalSun = 1;         // "1", elliptical, at the centre
constexpr int kOvalCarrier = 2;     // the carrier disc of the four gears "2"
constexpr int kOvalPlanet = 3;      // four elliptical gears "2"; the first drives the wave
constexpr int kOvalRing = 7;        // "3", the flexible internal gear they roll in
constexpr int kOvalFlex = 8;        // "FS"
constexpr int kOvalCircular = 9;    // "CS"
constexpr int kOvalPlanets = 4;

struct OvalColumn {
  double SunTeeth;         // z1
  double CarrierAdd;       // p: the carrier disc has z1 + p teeth
  int BoltHoles;           // q
  double RingBodyAdd;      // "3": body add·m beyond its pitch circle
  double FlexModuleShare;  // FS module = share · 2·(body of "3") / zFS
  double FlexTeeth;        // zFS
  double CircularBodyAdd;  // CS body add·m beyond its pitch circle
  double BoltModule;       // bolt holes of 20 "teeth"
};

constexpr std::array<OvalColumn, 2> kOvalColumns{{
    // z1  p   q   ring  share zFS  CS   bolt
    {17,  3,  12, 3,    1.05, 100, 8,  0.1},
    {50,  12, 20, 5,    1.02, 200, 16, 0.2},
}};

// Four holes of 20 "teeth" of Module at Distance, at the gears "2": drawn in the background
// colour on the carrier disc, then again as carrier-coloured discs when carriers show.
void AddCarrierHoles(BuildContext& ctx, double Module, double Distance) {
  const double m = Module;
  for (const bool carrier : {false, true}) {
    for (int k = 1; k <= kOvalPlanets; ++k) {
      const double angle = PlanetAngle(k, kOvalPlanets);
      const MemberColours colours =
          carrier ? kGreyColours : MemberColours{BackgroundColor, BackgroundColor};
      ctx.AddGear({.ToothCount = 20, .Module = m, .Distance = Distance, .PositionAngle = angle,
                   .SpinOffset = angle + Pi, .IsCarrierGear = carrier, .Colours = colours,
                   .NumberColor = colours.Second});
    }
  }
}

void OvalWaveGenerator(BuildContext& ctx) {
  HintText = "Harmonic_Drive_Ovalraeder";
  TitleLines[0] = "Harmonic Drive";
  TitleLines[1] = SelectLanguageText("mit elliptischen Rädern als Wave Generator",
                                     "with elliptical gears instead of wave generator");
  ExampleHelpContext = 420;

  const OvalColumn& col = ctx.PickRow(kOvalColumns);
  constexpr double m1 = 1;
  const double z1 = col.SunTeeth, p = col.CarrierAdd;
  const double zRing = 2 * z1 + z1;
  const double ringBody = BodyAbovePitch(m1, zRing, col.RingBodyAdd);
  const double zFlex = col.FlexTeeth, zCircular = zFlex + 2;
  const double mFlex = col.FlexModuleShare * 2 * ringBody / zFlex;
  // The elliptical sun and gears "2" wave their own outlines with their own spin.
  ctx.AddGear({.Name = "1", .ToothCount = z1, .Module = m1, .ModulationGear = kOvalSun,
               .Colours = kSunColours});
  ctx.AddGear({.ToothCount = z1 + p, .Module = 2 * m1, .BodyRadius = m1 * (z1 + p - 2 * p),
               .SpinOffset = Pi / 4, .Width = 10 * m1, .IsCarrierGear = true,
               .Colours = kGreyColours, .NumberColor = 0xFFFFFF});
  ctx.AddPlanets({.Name = "2", .ToothCount = z1, .Module = m1, .Parent = kOvalCarrier,
                  .Distance = m1 * z1, .BodyRadius = 2 * m1, .SpinOffset = Pi / 2,
                  .ShapeModulated = 1, .Colours = kPlanetColours},
                 {.Count = kOvalPlanets});
  for (int k = kOvalPlanet; k < kOvalPlanet + kOvalPlanets; ++k) Gears[k].ModulationGear = k;
  ctx.AddGear({.Name = "3", .ToothCount = zRing, .Module = m1, .BodyRadius = ringBody,
               .SpinOffset = Pi, .ModulationGear = kOvalPlanet, .Colours = kRingColours});
  ctx.AddGear({.Name = "FS", .ToothCount = zFlex, .Module = mFlex,
               .BodyRadius = BodyBelowPitch(mFlex, zFlex, 3), .SpinOffset = Pi,
               .AddendumFactor = 0.75, .ModulationGear = kOvalPlanet,
               .Colours = kDarkPlanetColours});
  ctx.AddGear({.Name = "CS", .ToothCount = zCircular, .Module = mFlex,
               .BodyRadius = BodyAbovePitch(mFlex, zCircular, col.CircularBodyAdd),
               .SpinOffset = Pi, .AddendumFactor = 0.75, .Colours = kRingColours});
  // Bolt holes in the background colour, turning with the circular spline from its start angle.
  const double startCircular = 2 * Pi / zCircular;
  const int q = col.BoltHoles;
  const double boltCircle = (0.5 * mFlex * zCircular + Gears[kOvalCircular].BodyRadius) / 2;
  ctx.AddPlanets({.ToothCount = 20, .Module = col.BoltModule, .Parent = kOvalCircular,
                  .Distance = boltCircle, .PositionAngle = startCircular,
                  .Colours = {BackgroundColor, BackgroundColor}, .NumberColor = BackgroundColor},
                 {.Count = q, .Phase = 0.5});
  // The carrier disc spans pitch ± p about the gears "2": holes of radius p there.
  const GearDat& carrier = Gears[kOvalCarrier];
  AddCarrierHoles(ctx, (carrier.Module * carrier.ToothCount - 2 * carrier.BodyRadius) * 0.5 / 20,
                  m1 * z1);

  // The carrier turns at 1, "3" and the flexspline stand still, the circular spline turns slowly.
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{kOvalSun, kOvalSun, zRing / z1},
             {kOvalCarrier, kOvalCarrier, 0},
             {kOvalPlanet, kOvalPlanet + kOvalPlanets - 1, -zRing / z1},
             {kOvalRing, kOvalRing, -1}});
  ctx.CopySpeeds(kOvalFlex, kOvalRing);
  SetSpeeds({{kOvalCircular, kOvalCircular, (zRing / z1 - 1) * (zFlex / zCircular - 1),
              AbsoluteSpeed(kOvalFlex)}});
  SetSpeeds({{kOvalCircular + 1, kOvalCircular + q, 0, AbsoluteSpeed(kOvalCircular)}});
  SetWave(mFlex);
  StyleRows[1].LobesGear2 = 2;
  SpeedScale = 2.0;

  SetStartSpinAngle(ctx, kOvalCircular, startCircular);
}

// [SECTION] Example 155, variants 3 and 4: rollers or eccentric discs inside a flexible ring

constexpr double kWaveTeeth = 80;  // zF of the flexspline in variants 3 to 6

void WaveGearTitle(const std::string& Key, const std::string& German, const std::string& English) {
  HintText = Key;
  TitleLines[0] = SelectLanguageText(German, English);
  ExampleHelpContext = 420;
}

// The flexible ring, the flexspline "FS" and the circular spline "CS" with its bolt circle,
// waved by gear Driver; returns the flexible ring's index.
int AddFlexibleStage(BuildContext& ctx, double d, int Driver) {
  constexpr double m = 1, zF = kWaveTeeth;
  const double zRing = zF - d - 2;
  const int ring = ctx.AddGear({.ToothCount = zRing, .Module = m,
                                .BodyRadius = BodyAbovePitch(m, zRing, 1.5),
                                .ModulationGear = Driver,
                                .Colours = {kFlexColour, kFlexColour}, .BodyLineColor = kFlexColour,
                                .NumberColor = kFlexColour});
  ctx.AddGear({.Name = "FS", .ToothCount = zF, .Module = m, .BodyRadius = BodyBelowPitch(m, zF, 1.5),
               .ModulationGear = Driver, .Colours = {kFlexColour, 0x0000FF},
               .BodyLineColor = kFlexColour});
  const double zCircular = zF + 2;
  const int circular = ctx.AddGear({.Name = "CS", .ToothCount = zCircular, .Module = m,
                                    .BodyRadius = BodyAbovePitch(m, zCircular, 6), .HoleCircle = 1,
                                    .Colours = kRingColours});
  const GearDat& cs = Gears[circular];
  ctx.AddHolePitch({.Positions = 21, .HoleCount = 21,
                    .PocketDistance = (0.5 * cs.Module * cs.ToothCount + cs.BodyRadius) / 2,
                    .PocketRadius = 1.0, .StartAngle = Pi / 21});
  SetWave(m + 2 * cs.ProfileShift * cs.Module);
  return ring;
}

// Both the flexible ring and the flexspline start with a tooth space on the major axis.
void SetFlexibleStartAngles(const BuildContext& ctx, int Ring) {
  for (const int k : {Ring, Ring + 1}) SetStartSpinAngle(ctx, k, Pi / Gears[k].ToothCount);
}

// Variant 3: two rollers on a carrier press the flexible ring out.
void RollerWaveGenerator(BuildContext& ctx) {
  WaveGearTitle("Wellgetriebe", "Wellgetriebe", "Wave gear train");
  constexpr double m = 1, zF = kWaveTeeth, d = 3, zRoller = 20;
  ctx.AddPlanets({.Name = "2", .ToothCount = zRoller, .Module = m,
                  .Distance = 0.5 * m * (zF - zRoller - d), .BodyRadius = m, .TeethShown = false,
                  .Colours = kPlanetColours, .NumberColor = 0xFFFF00},
                 {.Count = 2});
  SpinOffsetsAlongPositions(1, 2);
  const int ring = AddFlexibleStage(ctx, d, 6);
  const int carrier = ctx.AddGear({.Name = "1", .ToothCount = 20, .Module = m, .TeethShown = false,
                                   .IsCarrierGear = true, .Colours = kSunColours,
                                   .NumberColor = 0x000080});
  ScaleAddendum(1, GearCount, 0.667);
  for (int k = 1; k <= 2; ++k) ctx.AddCarrier({.GearA = k, .GearB = carrier, .Layer = carrier});

  // The carrier turns at 1, the flexspline stands still.
  const double zRing = Gears[ring].ToothCount, zCircular = Gears[ring + 2].ToothCount;
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, 2, -zRing / zRoller},
             {ring, ring + 1, -1},
             {ring + 2, ring + 2, (1 - zF / zCircular) - 1}});
  SetFlexibleStartAngles(ctx, ring);
}

// Variant 4: two eccentric discs on a shaft press the flexible ring out.
void EccentricWaveGenerator(BuildContext& ctx) {
  WaveGearTitle("Exzenter-Wellgetriebe", "Wellgetriebe mit Exzenterwelle",
                "Wave gear train with eccentric shaft");
  constexpr double m = 1, zF = kWaveTeeth, d = 3, zDisc = zF - 4 * d;
  for (int k = 1; k <= 2; ++k) {
    const double angle = (k - 1) * Pi;
    const double distance = 0.5 * m * (zF - zDisc - d);
    ctx.AddGear({.Name = "2", .ToothCount = zDisc, .Module = m, .Distance = distance,
                 .PositionAngle = angle, .BodyRadius = BodyBelowPitch(m, zDisc, 5),
                 .SpinOffset = angle, .RollerRing = 1, .TeethShown = false,
                 .Colours = kPlanetColours, .NumberColor = 0xFFFF00});
    ctx.AddGear({.ToothCount = 20, .Module = m, .Distance = distance, .PositionAngle = angle,
                 .TeethShown = false, .IsCarrierGear = true, .Colours = {0x00FFFF, 0x00FFFF},
                 .NumberColor = 0x00FFFF});
  }
  const int ring = AddFlexibleStage(ctx, d, 8);
  const int shaft = ctx.AddGear({.Name = "1", .ToothCount = 20 - 3 * d, .Module = m,
                                 .SpinOffset = Pi, .TeethShown = false, .IsCarrierGear = true,
                                 .Colours = kSunColours});
  ScaleAddendum(1, GearCount, 0.667);
  // Both arms run to the first disc's place (its disc and its hub): the second disc shows none.
  for (int k = 1; k <= 2; ++k) ctx.AddCarrier({.GearA = k, .GearB = shaft, .Layer = shaft});
  ctx.AddRollerRing({.SpokeCount = 5, .BoreRadius = 0.505 * Gears[2].Module * Gears[2].ToothCount,
                     .HubRadius = 5 * Gears[ring + 2].Module +
                                  0.505 * Gears[2].Module * Gears[2].ToothCount,
                     .SpokeWidthHub = DegToRad(20), .SpokeWidthRim = 0, .SpokeAngle = Pi / 5});

  // Seen from the circular spline, which stands still.
  const double zRing = Gears[ring].ToothCount, zCircular = Gears[ring + 2].ToothCount;
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, 1, -zRing / zDisc},
             {3, 3, -zRing / zDisc},
             {ring, ring + 1, -1},
             {ring + 2, ring + 2, (1 - zF / zCircular) - 1}});
  ReduceOrbitSpeedOfAll(AbsoluteSpeed(ring + 2));
  SpeedScale = 2.0;
  SetFlexibleStartAngles(ctx, ring);
}

// [SECTION] Example 155, variants 5 and 6: the wave generator outside a flexible internal gear

constexpr int kWaveDriver = 1;  // undrawn, spinning at 1: it drives the wave
constexpr int kFlexInternal = 3;
constexpr int kOutput = 4;

// Gears 1..4: two undrawn drivers at Angle, the flexible internal gear (its own name) and the
// output gear two teeth smaller inside it.
void AddFlexibleInternalStage(BuildContext& ctx, double Angle, const std::string& FlexName) {
  constexpr double m = 1, zF = kWaveTeeth, d = 2;
  for (int k = 1; k <= 2; ++k)
    ctx.AddGear({.ToothCount = zF, .Module = m, .Distance = 0.5 * m * (zF - zF - d),
                 .PositionAngle = Angle, .BodyRadius = m, .SpinOffset = Angle,
                 .TeethShown = false});
  ctx.AddGear({.Name = FlexName, .ToothCount = zF, .Module = m,
               .BodyRadius = BodyAbovePitch(m, zF, 2), .ModulationGear = kWaveDriver,
               .Colours = {kFlexColour, 0x0000FF}});
  const double zOutput = Gears[2].ToothCount - 2;
  ctx.AddGear({.Name = "4  (" + SelectLanguageText("Abtrieb", "Output") + ")",
               .ToothCount = zOutput, .Module = Gears[2].Module,
               .BodyRadius = BodyBelowPitch(m, zOutput, 7), .SpinOffset = Pi / zOutput,
               .RollerRing = 1, .Colours = kRingColours});
  ctx.AddRollerRing({.SpokeCount = 8, .BoreRadius = 20 * m, .HubRadius = 3 * m + 20 * m,
                     .SpokeWidthHub = DegToRad(10), .SpokeWidthRim = 0, .SpokeAngle = Pi / 8});
  SetWave(Gears[2].Module);
}

// The driver turns at 1, the flexible gear stands still and the output turns slowly.
void SetFlexibleInternalSpeeds() {
  const double zFlex = Gears[kFlexInternal].ToothCount, zOutput = Gears[kOutput].ToothCount;
  SetSpeeds({{1, 1, 0, 1.0},
             {2, 2, -zFlex / Gears[2].ToothCount, 1.0},
             {kFlexInternal, kFlexInternal, -1, 1.0},
             {kOutput, kOutput, (1 - zFlex / zOutput) - 1, 1.0}});
}

// Members First..Last: one on a crank (with a Parent) circles it at 1 without turning; a crank
// turns at 1 on its fixed centre.
void SetCrankSpeeds(int First, int Last) {
  for (int k = First; k <= Last; ++k) {
    GearDat& gear = Gears[k];
    if (gear.Parent > 0) {
      gear.OrbitSpeed = 1;
      gear.RelativeSpeed = -1;
    } else {
      gear.RelativeSpeed = 1;
    }
  }
}

// Variant 5: four cranks, each with two eccentric rollers half a turn apart, press the flexible
// gear in; gears "1" on the cranks take the input from the sun "2".
void EccentricRollerWaveGear(BuildContext& ctx) {
  WaveGearTitle("Wellgetriebe", "Wellgetriebe", "Wave gear train");
  constexpr double m = 1, zF = kWaveTeeth, d = 2;
  AddFlexibleInternalStage(ctx, 0, "3");
  const double crankRadius = 0.5 * m * (2 * d + (zF + 2) + (zF + 2) / 4);
  for (int k = 1; k <= 4; ++k) {
    const bool input = k == 3;
    const int crank = GearCount + 5;
    const double eccentric = (k - 0.5) * Pi;
    const TColor hub = input ? 0x00FFFF : 0x808000;
    const GearRow pin{.ToothCount = 15, .Module = m, .Parent = crank, .Distance = 2 * m,
                      .PositionAngle = eccentric, .SpinOffset = -Pi / 4, .TeethShown = false,
                      .Colours = {hub, hub}, .NumberColor = hub};
    GearRow roller = pin;
    roller.ToothCount = (zF + 2) / 4;
    roller.BodyRadius = 0.5 * m * pin.ToothCount;
    roller.Colours = {0xFF0000, 0xFF0000};
    roller.NumberColor = 0xFF0000;
    for (const double turn : {0.0, Pi}) {
      GearRow a = pin, b = roller;
      a.PositionAngle += turn;
      b.PositionAngle += turn;
      ctx.AddGear(a);
      ctx.AddGear(b);
    }
    const MemberColours colours = input ? kSunColours : kOliveColours;
    ctx.AddGear({.ToothCount = 11, .Module = m, .Distance = crankRadius,
                 .PositionAngle = (k - 0.5) * Pi / 2, .BodyRadius = 0.05 * m,
                 .SpinOffset = Pi / 2, .TeethShown = false, .Colours = colours,
                 .NumberColor = colours.Second});
  }
  const int firstInput = GearCount + 1;
  for (int k = 1; k <= 4; ++k) {
    const bool input = k == 3;
    ctx.AddGear({.Name = input ? "1(" + SelectLanguageText("Antrieb", "Input") + ")" : "1",
                 .ToothCount = 36, .Module = m, .Distance = Gears[9].Distance,
                 .PositionAngle = (k - 0.5) * Pi / 2, .Plane = 1,
                 .BodyRadius = BodyBelowPitch(m, 36, 3), .SpinOffset = Pi / 2, .RollerRing = 2,
                 .Colours = input ? kSunColours : kOliveColours});
  }
  const int sun = ctx.AddGear({.Name = "2", .ToothCount = 71, .Module = m, .Plane = 1,
                               .BodyRadius = BodyBelowPitch(m, 71, 3), .RollerRing = 1,
                               .Colours = kDarkPlanetColours});
  // The input gears mesh with the sun at the cranks' distance; their bodies keep module 1.
  const double module = 2 * Gears[sun - 1].Distance / (Gears[sun].ToothCount +
                                                       Gears[sun - 1].ToothCount);
  for (int k = firstInput; k <= sun; ++k) Gears[k].Module = module;
  ScaleAddendum(1, 14, 0.5);
  ctx.AddRollerRing({.SpokeCount = 3, .BoreRadius = 0.5 * Gears[9].Module * Gears[9].ToothCount,
                     .HubRadius = 3 * m + 0.5 * Gears[9].Module * Gears[9].ToothCount,
                     .SpokeWidthHub = DegToRad(20), .SpokeWidthRim = 0, .SpokeAngle = Pi / 3});

  SetFlexibleInternalSpeeds();
  SetCrankSpeeds(5, 24);
  SetSpeeds({{firstInput, sun - 1, 1}, {sun, sun, -Gears[firstInput].ToothCount / 71}});
  SpeedScale = 3.0;
  SetStartSpinAngle(ctx, kFlexInternal, Pi / zF);
}

// Variant 6: two rings on three cranks translate in circles half a turn apart and press the
// flexible gear in.
void TranslatingRingWaveGear(BuildContext& ctx) {
  WaveGearTitle("Wellgetriebe", "Wellgetriebe", "Wave gear train");
  constexpr double m = 1, zF = kWaveTeeth, d = 2;
  AddFlexibleInternalStage(ctx, Pi / 2, "2");
  constexpr int firstCrank = 13;  // three cranks, filled after the pins and rings they carry
  const auto addPins = [&ctx](double Turn) {
    for (int k = 1; k <= 3; ++k) {
      const TColor colour = k == 3 ? 0x00FFFF : 0x808000;
      ctx.AddGear({.ToothCount = 5, .Module = m, .Parent = firstCrank + k - 1,
                   .Distance = 4 * m, .PositionAngle = Turn, .TeethShown = false,
                   .IsCarrierGear = true, .Colours = {colour, colour}, .NumberColor = colour});
    }
  };
  const auto addRing = [&ctx](double Turn, TColor Fill) {
    ctx.AddGear({.Name = "1", .ToothCount = zF + 10, .Module = m, .Distance = 2 * d,
                 .PositionAngle = Turn, .Plane = 1, .BodyRadius = BodyAbovePitch(m, zF + 10, 7),
                 .HoleCircle = 1, .TeethShown = false, .Colours = {Fill, 0xFFFF00},
                 .NumberColor = 0xFFFF00});
  };
  addPins(0);
  addRing(0, MidColor(0xFF0000, 0x800000));
  addPins(Pi);  // on the same cranks, half a turn on
  addRing(Pi, 0xFF0000);
  for (int k = 1; k <= 3; ++k) {
    const bool input = k == 3;
    const MemberColours colours = input ? kSunColours : kOliveColours;
    ctx.AddGear({.Name = input ? SelectLanguageText("Antrieb", "Input") : "", .ToothCount = 10,
                 .Module = m, .Distance = 0.5 * m * 1.22 * zF, .PositionAngle = (k - 0.5) * 2 * Pi / 3,
                 .BodyRadius = 0.05 * m, .SpinOffset = Pi / 2, .TeethShown = false,
                 .IsCarrierGear = true, .Colours = colours});
  }
  ScaleAddendum(1, 4, 0.5);
  ctx.AddHolePitch({.Positions = 3, .HoleCount = 3, .PocketDistance = Gears[firstCrank].Distance,
                    .PocketRadius = 0.5 * Gears[6].Module * Gears[6].ToothCount,
                    .StartAngle = Pi / 3});

  SetFlexibleInternalSpeeds();
  SetCrankSpeeds(5, 15);
  SetSpeeds({{8, 8, -1, 1.0}});
  ctx.CopySpeeds(12, 8);
  SpeedScale = 2.0;
  SetStartSpinAngle(ctx, kFlexInternal, 0);
}

}  // namespace

void WaveGearTrains(BuildContext& ctx) {
  switch (ctx.Variant) {
    case 1:
    case 2: OvalWaveGenerator(ctx); break;
    case 3: RollerWaveGenerator(ctx); break;
    case 4: EccentricWaveGenerator(ctx); break;
    case 5: EccentricRollerWaveGear(ctx); break;
    case 6: TranslatingRingWaveGear(ctx); break;
    default: break;  // no such variant: the model stays empty
  }
}

// [SECTION] Example 160: the micro harmonic drive

namespace {

constexpr int kMicroDriver = 1;  // undrawn, spinning at 1: it drives the wave
constexpr int kMicroSun = 4;     // "WG1"
constexpr int kMicroInner = 7;   // "FS1", the flexspline's inner teeth
constexpr int kMicroOuter = 8;   // "FS2", its outer teeth
constexpr int kMicroCircular = 9;

}  // namespace

void MicroHarmonicDrive(BuildContext& ctx) {
  HintText = "Micromotion";
  TitleLines[0] = "Micro Harmonic Drive";
  TitleLines[1] = SelectLanguageText("für Präzisions-Mikroantriebe", "");
  ExampleHelpContext = 440;

  constexpr double m = 1;
  const double z4 = ctx.PickFloat2(16, 24), z5 = ctx.PickFloat2(43, 89);
  constexpr double x5 = 0.5;
  GearCount = kMicroSun;  // gears 1..3 keep their reset records; gear 1 drives the wave
  ctx.SetGear(kMicroSun, {.Name = "WG1", .ToothCount = z4, .Module = m,
                          .BodyRadius = 0.5 * m * z4 - static_cast<double>(Round(0.3 * z4)) * m,
                          .Colours = kSunColours});
  ctx.AddPlanets({.Name = "WG2", .ToothCount = z5, .Module = m,
                  .Distance = 0.5 * m * (2 * x5 + z5 + z4), .ProfileShift = x5,
                  .BodyRadius = (static_cast<double>(Round(0.3 * z5)) + 0.5) * m,
                  .Colours = kPlanetColours},
                 {.Count = 2});
  const double z7 = 2 * z5 + z4 - 2;
  ctx.AddGear({.Name = "FS1", .ToothCount = z7, .Module = m, .BodyRadius = 0.5 * m * z7 + 3 * m,
               .ModulationGear = kMicroDriver, .Colours = {kFlexColour, 0x0000FF},
               .BodyLineColor = kFlexColour});
  const double m8 = ((z7 + 12) / z7) * m;
  ctx.AddGear({.Name = "FS2", .ToothCount = z7, .Module = m8,
               .BodyRadius = 0.5 * m8 * z7 - 3 * m8, .Width = 10 * m, .ModulationGear = kMicroDriver,
               .Colours = {kFlexColour, 0x0000FF}, .BodyLineColor = kFlexColour});
  const double z9 = z7 + 2, x9 = 2 * x5;
  ctx.AddGear({.Name = "CS", .ToothCount = z9, .Module = m8, .ProfileShift = x9,
               .BodyRadius = 0.5 * m8 * (z9 + x9) + 10 * m8, .Colours = kRingColours});
  ScaleAddendum(1, GearCount, 0.75);
  SetWave(m + 2 * x5 * m);

  // Gear 1 turns at 1 and the circular spline stands still; variant 2 holds the flexspline.
  const double w2 = 1 - z9 / z7;
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, 3, 0},
             {kMicroSun, kMicroSun, (z7 / z4) * (1 - w2)},
             {5, 6, -(z7 / z5) * (1 - w2)},
             {kMicroInner, kMicroOuter, -(1 - w2)},
             {kMicroCircular, kMicroCircular, -1}});
  if (ctx.Variant == 2) {
    ReduceOrbitSpeedOfAll(AbsoluteSpeed(kMicroInner));
    SpeedScale = 2.0;
  }
  // Both toothings of the flexspline start with a tooth space on the major axis.
  SetStartSpinAngle(ctx, kMicroInner, Pi / z7);
  SetStartSpinAngle(ctx, kMicroOuter, Pi / z7);
}

}  // namespace tavrix
