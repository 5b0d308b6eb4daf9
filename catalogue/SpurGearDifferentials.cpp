// Spur-gear differentials: the differential with step planets (440), the one with meshing planet
// pairs driven at the ring (445), and the Torsen T-2 family with the lightweight and the chain
// differential (450). Every member has module 1 unless its row gives another.
#include "catalogue/SpurGearDifferentials.h"

#include <array>
#include <string>
#include <string_view>

#include "catalogue/BuilderRoutines.h"

namespace tavrix {

namespace {

// The slider range the builder's reset sets; 445 and 450 keep it.
constexpr int kResetSliderMax = 20;

// A member's name with a caption in brackets: "1  (Seitenwagen)".
std::string Captioned(const char* Name, std::string_view German, std::string_view English) {
  return std::string(Name) + "  (" + SelectLanguageText(German, English) + ")";
}

// [SECTION] Example 440: differential with step planets

constexpr int kStepSliderMax = 10;

}  // namespace

void StepPlanetDifferential(BuildContext& ctx) {
  HintText = "Stirnraddifferenzial_Stufenplaneten";
  TitleLines[0] = SelectLanguageText("Stirnraddifferenzial mit Stufenplaneten",
                                     "Differential with step planets");
  TitleLines[1] = SelectLanguageText("(Antrieb am Steg, Abtrieb Sonne und Hohlrad)",
                                     "(Input: carrier, Output: sun and ring gear)");
  ExampleHelpContext = 1700;
  ModelId[SlotA] = 1070;
  ModelStartMode[SlotA] = 1;
  ModelHelpContext = 6015;

  const double P = ctx.UseSliderWithin(kStepSliderMax);
  constexpr int p = 3;
  constexpr double zSun = 45, zFirst = 20, zSecond = 52;
  constexpr double zRing = zSun + zFirst + zSecond;
  // The ring's speed, 0..2 over the slider; as zRing·zFirst = zSecond·zSun the sun turns at 2 − x.
  const double x = 2 * (zSecond / zRing) * (zSun / zFirst) * P / 10;

  // Fixed slots: the ring and the second steps come first and are drawn under the first steps.
  constexpr int ring = 1, sun = 2 * p + 2;
  GearCount = 2 * p + 2;
  const double d = 0.5 * (zSun + zFirst);
  ctx.SetGear(sun, {.Name = "1", .ToothCount = zSun, .Plane = -1, .BodyRadius = 5,
                    .HoleCircle = 1, .Colours = kSunColours});
  // The first step in slot n stands at n·2π/3: the slot number sets the angle.
  for (int n = 2 * p + 1; n >= p + 2; --n)
    ctx.SetGear(n, {.Name = "2", .ToothCount = zFirst, .Distance = d,
                    .PositionAngle = n * 2 * Pi / p, .Plane = -1, .BodyRadius = 0.5,
                    .Colours = kPlanetColours});
  // The second step in slot n sits on the shaft of the first step in slot n + p.
  for (int n = 2; n <= p + 1; ++n)
    ctx.SetGear(n, {.Name = "3", .ToothCount = zSecond, .Distance = d,
                    .PositionAngle = Gears[n + p].PositionAngle, .Plane = 1, .BodyRadius = 1,
                    .HoleCircle = 2, .Colours = kDarkPlanetColours});
  ctx.SetGear(ring, {.Name = "4", .ToothCount = zRing, .Plane = 1,
                     .BodyRadius = BodyAbovePitch(1, zRing, 5), .Colours = kRingColours});

  ctx.AddCarrierRing(2, p + 1);
  const double sunPockets = 0.3 * zSun, stepPockets = 0.33 * zSecond;
  ctx.AddHolePitch({.Positions = 6, .HoleCount = 6, .PocketDistance = sunPockets,
                    .PocketRadius = 0.4 * sunPockets, .StartAngle = Pi / 6});
  ctx.AddHolePitch({.Positions = 9, .HoleCount = 9, .PocketDistance = stepPockets,
                    .PocketRadius = 0.3 * stepPockets, .StartAngle = Pi / 9});

  // The carrier drives at 1; relative to it the ring turns at x − 1.
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{sun, sun, (zRing / zSecond) * (zFirst / zSun) * (1 - x)},
             {2, 2 * p + 1, -(zRing / zSecond) * (1 - x)},
             {ring, ring, -(1 - x)}});
}

// [SECTION] Example 445: differential with meshing planet pairs

void PlanetPairDifferential(BuildContext& ctx) {
  HintText = "Stirnraddifferenzial_1";
  TitleLines[0] = SelectLanguageText("Stirnraddifferenzial", "Differential with helical gears");
  TitleLines[1] = SelectLanguageText("(Antrieb Hohlrad, Abtrieb Sonne und Steg)",
                                     "(Input: ring gear, output: sun and carrier)");
  ExampleHelpContext = 1700;
  if (ctx.Variant == 1) {
    ModelId[SlotA] = 72;
    ModelStartMode[SlotA] = 1;
    ModelHelpContext = 6040;
  }

  const double P = ctx.UseSliderWithin(kResetSliderMax);
  const double x = P / 10;  // the sun's speed
  constexpr int p = 3;
  constexpr double zSun = 36, zOuter = 15, zRing = 2 * zSun;
  const double zInner = ctx.PickFloat2(14, 15);
  // Each outer planet stands on the ring's pitch circle, turned about the centre until it meets
  // the inner planet of its pair; the triangle is worked in tooth numbers, every module being 1.
  const double turn = CosineRuleAngle(zInner + zOuter, zSun + zInner, zRing - zOuter);

  ctx.AddGear({.Name = "4", .ToothCount = zSun, .Colours = kSunColours});
  const int inner = ctx.AddPlanets({.Name = "3", .ToothCount = zInner,
                                    .Distance = 0.5 * (zSun + zInner),
                                    .Colours = kPlanetColours}, {.Count = p});
  const int outer = ctx.AddPlanets({.Name = "2", .ToothCount = zOuter,
                                    .Distance = 0.5 * (zRing - zOuter), .PositionAngle = turn,
                                    .Colours = kDarkPlanetColours}, {.Count = p});
  const int ring = ctx.AddGear({.Name = "1", .ToothCount = zRing,
                                .BodyRadius = BodyAbovePitch(1, zRing, 5),
                                .Colours = kRingColours});

  ctx.AddCarrierStar(1, inner, outer + p - 1);
  ctx.AddCarrierLinks(inner, inner + p - 1, p);  // the two planets of a pair
  // Each inner planet to the outer planet of the pair before it: a closed frame.
  const std::array<CarrierRow, 3> backLinks{{{2, 7}, {3, 5}, {4, 6}}};
  ctx.AddCarriers(backLinks);

  // The ring drives at 1; with the sun at x the carrier turns at c (Willis).
  const double c = (zRing / zSun - x) / (zRing / zSun - 1);
  SetSpeeds({{1, 1, x},
             {inner, inner + p - 1, (zRing / zInner) * (c - 1), c},
             {outer, outer + p - 1, -(zRing / zOuter) * (c - 1), c},
             {ring, ring, 1}});
}

// [SECTION] Example 450, variants 1-3: Torsen T-2 principle

namespace {

// A member of a Torsen column.
struct TorsenMember {
  const char* Name;
  double Teeth;  // ToothCount
  double Body;   // BodyRadius
};

// One variant's column; variant 3 is the motorcycle with side car. Each output sun carries a set
// of planets, and on plane +1 the second gears of the two sets mesh crosswise.
struct TorsenColumn {
  int Planets;             // p, in each set
  double Module;           // of gear 1 and its planets; every other member has module 1
  TorsenMember FirstSun;   // gear 1, plane −1: the first output
  TorsenMember Planet;     // gears 2..p+1, plane −1, on gear 1
  TorsenMember SecondSun;  // gear p+2, plane 0: the second output
  TorsenMember Inner;      // gears p+3..2p+2, plane 0, on gear p+2
  TorsenMember Copy;       // gears 2p+3..3p+2, plane +1: second gears of the planets
  TorsenMember Step;       // gears 3p+3..4p+2, plane +1: second gears of the inner planets
  bool InnerShaftsTied;    // the inner planets' two gears share a tooth phase (else the planets')
  bool SideCar;            // captions at the outputs, a labelled drive and stub teeth
};

constexpr std::array<TorsenColumn, 3> kTorsenColumns{{
    // p  m    gear 1                                   planets "2"
    {3, 1.0, {"4", 25, BodyBelowPitch(1.0, 25, 2)},   {"2", 15, 0},
     // second sun                                    inner planets    copies
     {"3", 20, 0},                                    {"1a", 16, 0},   {"2", 15, 0.5},
     // steps                                         tied   side car
     {"1b", 20, BodyBelowPitch(1, 20, 1.5)},          false, false},
    {3, 1.3, {"4", 30, BodyBelowPitch(1.3, 30, 2)},   {"2b", 20, BodyBelowPitch(1.3, 20, 3.5)},
     {"3", 30, 0},                                    {"1", 20, 0},    {"2a", 20, 0.5},
     {"1", 20, 0},                                    true,  false},
    {2, 1.0, {"1", 12, 0.5},                          {"2", 15, 0.5},
     {"5", 20, BodyBelowPitch(1, 20, 2.5)},           {"4", 11, 0.5},  {"2", 15, 0.5},
     {"3", 15, BodyBelowPitch(1, 15, 1.5)},           false, true},
}};

// The first planet's link to the inner planet of the next pair carries the drive's label.
void AddTorsenCarriers(BuildContext& ctx, const TorsenColumn& col, int Planets, int Inner) {
  const int p = col.Planets;
  ctx.AddCarrierStar(1, Planets, Planets + p - 1);
  ctx.AddCarrierLinks(Planets, Planets + p - 1, Inner - Planets);
  ctx.AddCarrierStar(1, Inner, Inner + p - 1);
  for (int k = 0; k < p; ++k) {
    CarrierDat& arm = ctx.AddCarrier({Planets + k, Inner + (k + 1) % p});
    if (k == 0 && col.SideCar) arm.Label = SelectLanguageText("Antrieb", "Drive");
  }
}

void TorsenT2(BuildContext& ctx) {
  const TorsenColumn& col = ctx.PickRow(kTorsenColumns);
  HintText = "Stirnraddifferenzial_Torsen_T2";
  TitleLines[0] = SelectLanguageText("Stirnraddifferenzial (Prinzip Torsen T-2)",
                                     "Differential with helical gears (Torsen T-2 principle)");
  if (col.SideCar) {
    TitleLines[1] = SelectLanguageText("Anwendung im Motorradgespann Zündapp KS 750",
                                       "Motorcycle with side car Zündapp KS 750");
    ExampleHelpContext = 1730;
  } else {
    TitleLines[1] = SelectLanguageText("(Antrieb Steg, Abtrieb Sonnenräder)",
                                       "(Input: carrier, output: sun gears)");
    ExampleHelpContext = 1710;
    ModelId[SlotA] = 71;
    ModelStartMode[SlotA] = 1;
    ModelHelpContext = 6045;
  }

  const double P = ctx.UseSliderWithin(kResetSliderMax);
  // The second output's speed: 0..2, in the side car 0.3..1.3.
  const double x = col.SideCar ? (P / 10 + 0.6) * 0.5 : P / 10;

  const int p = col.Planets;
  const double m1 = col.Module;
  const double zFirst = col.FirstSun.Teeth, zPlanet = col.Planet.Teeth;
  const double zSecond = col.SecondSun.Teeth, zInner = col.Inner.Teeth;
  const double zCopy = col.Copy.Teeth, zStep = col.Step.Teeth;
  const double dPlanet = 0.5 * m1 * (zFirst + zPlanet);
  const double dInner = 0.5 * (zSecond + zInner);
  // The planets are turned about the centre until each one's second gear meets the second gear
  // of an inner planet.
  const double turn = CosineRuleAngle(0.5 * (zCopy + zStep), dPlanet, dInner);

  const std::string firstName = col.SideCar
      ? Captioned(col.FirstSun.Name, "Seitenwagen", "Side car") : col.FirstSun.Name;
  const std::string secondName = col.SideCar
      ? Captioned(col.SecondSun.Name, "Hinterrad", "Back wheel") : col.SecondSun.Name;
  ctx.AddGear({.Name = firstName, .ToothCount = zFirst, .Module = m1, .Plane = -1,
               .BodyRadius = col.FirstSun.Body, .Colours = kRingColours});
  const PlanetSpread spread{.Count = p};
  const int planets = ctx.AddPlanets({.Name = col.Planet.Name, .ToothCount = zPlanet, .Module = m1,
                                      .Distance = dPlanet, .PositionAngle = turn, .Plane = -1,
                                      .BodyRadius = col.Planet.Body, .Colours = kPlanetColours},
                                     spread);
  const int second = ctx.AddGear({.Name = secondName, .ToothCount = zSecond,
                                  .BodyRadius = col.SecondSun.Body, .Colours = kSunColours});
  const int inner = ctx.AddPlanets({.Name = col.Inner.Name, .ToothCount = zInner,
                                    .Distance = dInner, .BodyRadius = col.Inner.Body,
                                    .Colours = kDarkPlanetColours}, spread);
  const int copies = ctx.AddPlanets({.Name = col.Copy.Name, .ToothCount = zCopy,
                                     .Distance = dPlanet, .PositionAngle = turn, .Plane = 1,
                                     .BodyRadius = col.Copy.Body, .Colours = kPlanetColours},
                                    spread);
  const int steps = ctx.AddPlanets({.Name = col.Step.Name, .ToothCount = zStep,
                                    .Distance = dInner, .Plane = 1, .BodyRadius = col.Step.Body,
                                    .Colours = kDarkPlanetColours}, spread);
  // Gears alike in teeth and module on one shaft share their tooth phase.
  if (col.InnerShaftsTied)
    LinkPartners(steps, steps + p - 1, inner - steps);
  else
    LinkPartners(copies, copies + p - 1, planets - copies);
  if (col.SideCar) SetAddendumFactorOfAll(0.75);

  AddTorsenCarriers(ctx, col, planets, inner);

  // The carrier drives at 1 and the second output turns at x; the first output follows at
  // 1 + q·(1 − x), q being the ratio of the train from one sun to the other with the carrier held.
  const double innerSpeed = (zSecond / zInner) * (1 - x);  // relative to the carrier
  const double planetSpeed = -(zStep / zCopy) * innerSpeed;
  const double q = (zPlanet / zFirst) * (zSecond / zInner) * (zStep / zCopy);
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, 1, (1 - x) * q + 1, 0.0},
             {planets, planets + p - 1, planetSpeed},
             {second, second, x, 0.0},
             {inner, inner + p - 1, innerSpeed},
             {copies, copies + p - 1, planetSpeed},
             {steps, steps + p - 1, innerSpeed}});
}

// [SECTION] Example 450, variant 4: lightweight differential

void LightweightDifferential(BuildContext& ctx) {
  HintText = "Leichtbaudifferenzial";
  TitleLines[0] = SelectLanguageText("Leichtbaudifferenzial (Prinzip Torsen T-2)",
                                     "Differential with helical gears (Torsen T-2 principle)");
  ExampleHelpContext = 1750;
  const double P = ctx.UseSliderWithin(kResetSliderMax);
  const double x = P / 10;  // the second output's speed, as a part of the carrier's

  constexpr int p = 3;
  constexpr double zHousing = 76, zCrown = 80, zPinion = 17, zSun = 42, zPlanet = 13;
  // Profile shifts: output "6" and its planets "4", output "5" and its planets "3".
  constexpr double shiftA = 1, shiftPlanetA = -0.2, shiftB = -1, shiftPlanetB = 0.2;
  const double dA = 0.5 * (2 * shiftA + zSun + zPlanet + 2 * shiftPlanetA);
  const double dB = 0.5 * (2 * shiftB + zSun + zPlanet + 2 * shiftPlanetB);
  const double dPair = 0.5 * (2 * shiftPlanetA + 2 * zPlanet + 2 * shiftPlanetB);
  // The planets "4" are turned until those on plane +1 meet the planets "3" there.
  const double turn = CosineRuleAngle(dPair, dA, dB);
  const double housingBody = BodyBelowPitch(1, zHousing, 13.5);

  ctx.AddGear({.ToothCount = zHousing, .Plane = -2, .BodyRadius = housingBody, .SpinOffset = Pi,
               .HoleCircle = 1, .Colours = {0x808000, 0x808000}});
  ctx.AddGear({.Name = "2", .ToothCount = zCrown, .Plane = -2,
               .BodyRadius = BodyBelowPitch(1, zCrown, 3.5), .SpinOffset = Pi,
               .Colours = kOliveColours});
  ctx.AddGear({.Name = "1", .ToothCount = zPinion, .Distance = 0.5 * (zPinion + zCrown),
               .PositionAngle = -Pi / 4, .Plane = -2, .BodyRadius = 0.5,
               .Colours = {ModelBackgroundColors[1], 0x000080}});
  ctx.AddGear({.Name = "6", .ToothCount = zSun, .Plane = -1, .ProfileShift = shiftA,
               .BodyRadius = 0.5 * (2 * shiftA + zSun) - 9, .LabelPosition = 4,
               .Colours = kRingColours});
  // The spin offsets follow the planets' angles before the turn.
  const int planetsA = GearCount + 1;
  for (int k = 1; k <= p; ++k)
    ctx.AddGear({.Name = "4", .ToothCount = zPlanet, .Distance = dA,
                 .PositionAngle = PlanetAngle(k, p) + turn, .Plane = -1,
                 .ProfileShift = shiftPlanetA, .BodyRadius = 0.6,
                 .SpinOffset = PlanetAngle(k, p) - (Pi / 20) / zPlanet,
                 .Colours = kPlanetColours});
  ctx.AddGear({.Name = "5", .ToothCount = zSun, .ProfileShift = shiftB,
               .BodyRadius = 0.5 * (2 * shiftB + zSun) - 6, .AddendumFactor = 0.8,
               .Colours = kSunColours});
  const int planetsB = GearCount + 1;
  for (int k = 1; k <= p; ++k)
    ctx.AddGear({.Name = "3", .ToothCount = zPlanet, .Distance = dB,
                 .PositionAngle = PlanetAngle(k, p), .ProfileShift = shiftPlanetB,
                 .BodyRadius = 0.6, .SpinOffset = PlanetAngle(k, p), .AddendumFactor = 0.8,
                 .Colours = kDarkPlanetColours});
  // The planets' second gears on plane +1, on the same shafts and in the same phase.
  for (int n = planetsA; n < planetsA + p; ++n)
    ctx.AddGear({.Name = "4", .ToothCount = zPlanet, .Distance = dA,
                 .PositionAngle = Gears[n].PositionAngle, .Plane = 1,
                 .ProfileShift = shiftPlanetA, .BodyRadius = 0.5,
                 .SpinOffset = Gears[n].SpinOffset, .Partner = n, .Colours = kPlanetColours});
  for (int n = planetsB; n < planetsB + p; ++n)
    ctx.AddGear({.Name = "3", .ToothCount = zPlanet, .Distance = dB,
                 .PositionAngle = Gears[n].PositionAngle, .Plane = 1,
                 .ProfileShift = shiftPlanetB, .BodyRadius = 0.5,
                 .SpinOffset = Gears[n].SpinOffset, .AddendumFactor = 0.8, .Partner = n,
                 .Colours = kDarkPlanetColours});
  for (int k = 4; k <= GearCount; ++k)
    if (Gears[k].Distance > 0.1) Gears[k].Hatched = true;

  // The housing's bolt holes in three groups of four.
  ctx.AddHolePitch({.Positions = 7 * p, .HoleCount = 7 * p,
                    .PocketDistance = 0.5 * (0.5 * zHousing + housingBody) - 1,
                    .PocketRadius = 4, .StartAngle = -0.165 * Pi,
                    .Pattern = "ooooxxxooooxxxooooxxx"});
  ctx.AddJoints(planetsA, planetsA + p - 1);
  ctx.AddJoints(planetsB, planetsB + p - 1);

  // The pinion drives the crown wheel, which is the carrier and turns with the housing at c.
  SetSpeeds({{3, 3, -5}});
  SetSpeeds({{2, 2, -(zPinion / zCrown) * -5}});
  ctx.CopySpeeds(1, 2);
  const double c = Gears[2].RelativeSpeed;
  // The output "5" turns at x·c; the ratio q of the train from output "5" to output "6" with the
  // carrier held is 1, as both sets are alike.
  const int outputA = 4, outputB = 8, secondA = planetsB + p, secondB = planetsB + 2 * p;
  const auto teeth = [](int Gear) { return Gears[Gear].ToothCount; };
  const double q = (teeth(planetsA) / teeth(outputA)) * (teeth(outputB) / teeth(planetsB)) *
                   (teeth(secondB) / teeth(secondA));
  const double speedB = (teeth(outputB) / teeth(planetsB)) * (c - x * c);  // relative to c
  const double speedA = -(teeth(secondB) / teeth(secondA)) * speedB;
  SetSpeeds({{outputA, outputA, ((1 - x) * q + 1) * c, 0.0},
             {planetsA, planetsA + p - 1, speedA, c},
             {outputB, outputB, x * c, 0.0},
             {planetsB, planetsB + p - 1, speedB, c},
             {secondA, secondA + p - 1, speedA, c},
             {secondB, secondB + p - 1, speedB, c}});
}

// [SECTION] Example 450, variant 5: chain differential

// The chain loop round the output "1" and the three wheels "2", in two halves drawn after the
// output "1"; the chains to the second output after its first wheel "3".
constexpr std::array<BeltRow, 6> kChains{{
    {.GearA = 1, .GearB = 2, .Layer = 1, .Part = 1, .Crossed = true, .Color = 0x800000},
    {.GearA = 2, .GearB = 3, .Layer = 1, .Part = 1, .Color = 0x800000},
    {.GearA = 3, .GearB = 4, .Layer = 1, .Part = 1, .Color = 0x800000},
    {.GearA = 4, .GearB = 1, .Layer = 1, .Part = 2, .Crossed = true, .Color = 0x800000},
    {.GearA = 5, .GearB = 6, .Layer = 5, .Color = 0x0000FF},
    {.GearA = 7, .GearB = 8, .Layer = 5, .Color = 0x0000FF},
}};

// The carrier's grey arms, drawn under the wheels "3" and "4".
constexpr CarrierRow kGreyArm{.Layer = 5, .Color = 0x808080};

void ChainDifferential(BuildContext& ctx) {
  HintText = "Kettendifferenzial";
  TitleLines[0] = SelectLanguageText("Kettendifferenzial", "Differential with chains");
  TitleLines[1] = SelectLanguageText("(Antrieb Steg, Abtrieb Sonnenräder)",
                                     "(Input: carrier, output: sun gears)");
  ExampleHelpContext = 1780;
  const double x = ctx.SliderFraction();

  constexpr int p = 3;
  constexpr double zSun = 36;
  constexpr std::array<double, p> zWheels{40, 40, 30};
  ctx.AddGear({.Name = "1", .ToothCount = zSun, .Plane = -1,
               .BodyRadius = BodyBelowPitch(1, zSun, 3), .SpinOffset = Pi, .TeethShown = false,
               .Colours = kSunColours});
  for (int k = 1; k <= p; ++k) {
    const double z = zWheels[k - 1];
    ctx.AddGear({.Name = "2", .ToothCount = z, .Distance = 0.6 * (zSun + z),
                 .PositionAngle = PlanetAngle(k, p), .Plane = -1, .BodyRadius = 0.5,
                 .TeethShown = false, .Colours = kDarkPlanetColours});
  }
  // Two chain stages to the second output, one plane each, from the first two wheels "2".
  for (int j = 1; j <= 2; ++j) {
    const double zOutput = 27 - 9 * (j - 1), zWheel = 30 - 10 * (j - 1);
    ctx.AddGear({.Name = "3", .ToothCount = zOutput, .Plane = static_cast<double>(j),
                 .BodyRadius = BodyBelowPitch(1, zOutput, 4.6), .SpinOffset = Pi,
                 .TeethShown = false, .Colours = kRingColours});
    ctx.AddGear({.Name = "4", .ToothCount = zWheel, .Distance = Gears[j + 1].Distance,
                 .PositionAngle = Gears[j + 1].PositionAngle, .Plane = static_cast<double>(j),
                 .BodyRadius = 0.5, .TeethShown = false, .Colours = kPlanetColours});
  }

  for (int k = 1; k <= p; ++k) {
    ctx.AddCarrier(Between(kGreyArm, 1, k + 1));
    ctx.AddCarrier(Between(kGreyArm, k + 1, k == p ? 2 : k + 2));
  }
  ctx.AddJoints(1, p + 1);
  ctx.AddBelts(kChains);

  // The carrier drives at 1; the first output turns at 1 + e relative to the frame. Chains keep
  // the sense of rotation, a crossed chain reverses it.
  const double z5 = Gears[5].ToothCount, z6 = Gears[6].ToothCount;
  const double z7 = Gears[7].ToothCount, z8 = Gears[8].ToothCount;
  const double q = (zSun / zWheels[0]) * (z6 / z5);
  const double e = ((1 + q) / q) * x - 1;
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, 1, e},
             {2, 2, -(zSun / zWheels[0]) * e},
             {3, 3, -(zSun / zWheels[1]) * e},
             {4, 4, -(zSun / zWheels[2]) * e}});
  ctx.CopySpeeds(6, 2);
  ctx.CopySpeeds(8, 3);
  SetSpeeds({{5, 5, (z6 / z5) * Gears[6].RelativeSpeed},
             {7, 7, (z8 / z7) * Gears[8].RelativeSpeed}});
}

}  // namespace

void TorsenDifferentials(BuildContext& ctx) {
  if (ctx.Variant <= 3)
    TorsenT2(ctx);
  else if (ctx.Variant == 4)
    LightweightDifferential(ctx);
  else if (ctx.Variant == 5)
    ChainDifferential(ctx);
  else
    TrackBarUsed = true;  // no such variant: an empty picture, the slider still shown
}

}  // namespace tavrix
