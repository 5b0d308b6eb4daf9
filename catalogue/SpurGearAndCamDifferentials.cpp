// Spur-gear and cam differentials: step planets between two rings (455), meshing planet pairs
// driving two rings (460) or two suns (465), the eccentric differential with a disk of holes
// (470), the one with an eccentric shaft as an output (475) and the cam differential (477). The
// input turns at 1 in all of them; every member has module 1 unless its row gives another.
#include "catalogue/SpurGearAndCamDifferentials.h"

#include <array>
#include <cmath>
#include <string>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"

namespace tavrix {

namespace {

// The slider range the builder's reset sets; 460, 465 and 475 keep it.
constexpr int kResetSliderMax = 20;
// The range 455, 470 and 477 set on a new choice.
constexpr int kOwnSliderMax = 10;

// Colours beyond the usual pairs. A member in one colour shows no turning mark and takes part in
// no mesh: pins in holes and the eccentric's disc.
constexpr MemberColours kPinColours{0xFFFF00, 0xFFFF00};     // the pins of gear "2"
constexpr MemberColours kPlainGrey{0x808080, 0x808080};      // eccentric disc, pins of the plate
constexpr MemberColours kCrankColours{0xFFFF00, 0xFF0000};   // the cranks on the planets
constexpr MemberColours kPurpleColours{0x800080, 0x0000FF};  // the eccentric's members "4"

}  // namespace

// [SECTION] Example 455: step planets between two rings

void StepPlanetRingDifferential(BuildContext& ctx) {
  HintText = "Stirnraddifferenzial_Stufenplaneten_1";
  TitleLines[0] = SelectLanguageText("Stirnraddifferenzial mit Stufenplaneten",
                                     "Differential with step planets");
  TitleLines[1] = SelectLanguageText("(Antrieb am Steg, Abtrieb Hohlräder)",
                                     "(Input: carrier, Output: ring gears)");
  ExampleHelpContext = 1700;

  const double P = ctx.UseSliderWithin(kOwnSliderMax);
  const double d = 2 * P / 10;  // ring 1's speed: 0..2, the carrier's at the middle

  constexpr double zRing = 49, zPlanet = 20, zStep = zRing - zPlanet;
  constexpr double shift = -0.5;  // ring 1 and its planet
  constexpr double radius = 0.5 * (zRing - zPlanet);
  // One step planet stands at π/2, the other at 3π/2: their second gears (29 teeth each, 29
  // modules apart) mesh with each other in plane 0, each first gear with one of the rings.
  constexpr double first = Pi / 2, second = first + Pi;
  ctx.AddGear({.Name = "1`", .ToothCount = zRing, .Plane = -1, .ProfileShift = shift,
               .BodyRadius = BodyAbovePitch(1, zRing, 5), .LabelPosition = 5, .HoleCircle = 2,
               .Colours = kSunColours});
  ctx.AddGear({.Name = "2`", .ToothCount = zPlanet, .Distance = radius, .PositionAngle = first,
               .Plane = -1, .ProfileShift = shift, .BodyRadius = 0.5, .Colours = kPlanetColours});
  const GearRow step{.Name = "3`", .ToothCount = zStep, .Distance = radius,
                     .PositionAngle = first, .Plane = 0, .BodyRadius = 0.5, .HoleCircle = 1,
                     .Colours = kDarkPlanetColours};
  ctx.AddGear(step);
  GearRow otherStep = step;
  otherStep.Name = "3";
  otherStep.PositionAngle = second;
  ctx.AddGear(otherStep);
  ctx.AddGear({.ToothCount = zStep + 4, .PositionAngle = second, .Plane = 1,
               .BodyRadius = 0.5 * (zStep + 4) - 4, .IsCarrierGear = true,
               .Colours = kGreyColours});
  ctx.AddGear({.Name = "2", .ToothCount = zPlanet, .Distance = radius, .PositionAngle = second,
               .Plane = 1, .BodyRadius = 0.5, .Colours = kPlanetColours});
  ctx.AddGear({.Name = "1", .ToothCount = zRing, .Plane = 1,
               .BodyRadius = BodyAbovePitch(1, zRing, 4.5), .HoleCircle = 2,
               .Colours = kRingColours});

  // A joint at each planet shaft, drawn under ring 1.
  ctx.AddCarrier({.GearA = 3, .GearB = 3, .Layer = 7});
  ctx.AddCarrier({.GearA = 6, .GearB = 6, .Layer = 7});
  const double stepPockets = 0.3 * zStep;
  ctx.AddHolePitch({.Positions = 6, .HoleCount = 6, .PocketDistance = stepPockets,
                    .PocketRadius = 0.4 * stepPockets, .StartAngle = 0});
  ctx.AddHolePitch({.Positions = 24, .HoleCount = 24, .PocketDistance = 0.5 * zRing + 3,
                    .PocketRadius = 0.5, .StartAngle = Pi / 24});

  // The carrier drives at 1 and ring 1 turns at d; the planets' second gears turn each other
  // backwards, so ring 7 turns at 2 − d.
  constexpr double c = 1;
  SetOrbitSpeedOfAll(c);
  const double planet = (-zRing / zPlanet) * (c - d);
  SetSpeeds({{1, 1, -c + d}, {2, 3, planet}, {4, 4, -planet}, {6, 6, -planet},
             {7, 7, (zPlanet / zRing) * -planet}});
}

// [SECTION] Example 460: meshing planet pairs driving two rings

namespace {

// The variant's second ring "3" and its step planets "1a" (plane 0) and "1b" (plane +1).
struct RingSetColumn {
  double OutputModule;    // m of ring "3" and the planets "1a"
  double OutputTeeth;     // z of ring "3"
  double StepTeeth;       // z of the planets "1a"
  double StepBodyDepth;   // "1a" body that many modules inside the pitch circle; 0: none
  double SecondTeeth;     // z of the planets "1b", module 1
  double SecondBodyDepth;  // the same for "1b"
};

constexpr std::array<RingSetColumn, 2> kRingSetColumns{{
    // m   ring  "1a" depth  "1b" depth
    {1.0, 64, 20, 0, 25, 1.5},
    {1.3, 80, 23, 1.5, 23, 0},
}};

double BodyOrNone(double Module, double Teeth, double Depth) {
  return Depth > 0 ? BodyBelowPitch(Module, Teeth, Depth) : 0.0;
}

}  // namespace

void RingGearDifferential(BuildContext& ctx) {
  const RingSetColumn& col = ctx.PickRow(kRingSetColumns);
  HintText = "Stirnraddifferenzial_2";
  TitleLines[0] = SelectLanguageText("Stirnraddifferenzial", "Differential with helical gears");
  TitleLines[1] = SelectLanguageText("(Antrieb Steg, Abtrieb Hohlräder)",
                                     "(Input: carrier, output: ring gears)");
  ExampleHelpContext = 1770;
  ModelId[SlotA] = 1060;
  ModelStartMode[SlotA] = 2;
  ModelHelpContext = 6040;

  const double P = ctx.UseSliderWithin(kResetSliderMax);
  const double d = P / 10;  // ring "3"'s speed: 0..2, the carrier's at the middle

  constexpr int p = 3;
  constexpr double zRing = 80, zPlanet = 23;
  const double m5 = col.OutputModule, z5 = col.OutputTeeth;
  const double z6 = col.StepTeeth, z12 = col.SecondTeeth;
  const double dPlanet = 0.5 * (zRing - zPlanet);
  const double dStep = 0.5 * m5 * (z5 - z6);
  // The planets "2" are turned about the centre until each meets the "1b" of its set.
  const double turn = CosineRuleAngle(0.5 * (zPlanet + z12), dPlanet, dStep);

  const PlanetSpread spread{.Count = p};
  ctx.AddGear({.Name = "4", .ToothCount = zRing, .Plane = -1,
               .BodyRadius = BodyAbovePitch(1, zRing, 4), .Colours = kRingColours});
  const int planets = ctx.AddPlanets({.Name = "2", .ToothCount = zPlanet, .Distance = dPlanet,
                                      .PositionAngle = turn, .Plane = -1,
                                      .Colours = kPlanetColours}, spread);
  const int output = ctx.AddGear({.Name = "3", .ToothCount = z5, .Module = m5, .Plane = 0,
                                  .BodyRadius = BodyAbovePitch(m5, z5, 4),
                                  .Colours = kSunColours});
  const int steps = ctx.AddPlanets({.Name = "1a", .ToothCount = z6, .Module = m5,
                                    .Distance = dStep, .Plane = 0,
                                    .BodyRadius = BodyOrNone(m5, z6, col.StepBodyDepth),
                                    .Colours = kDarkPlanetColours}, spread);
  const int copies = ctx.AddPlanets({.Name = "2", .ToothCount = zPlanet, .Distance = dPlanet,
                                     .PositionAngle = turn, .Plane = 1,
                                     .Colours = kPlanetColours}, spread);
  LinkPartners(copies, copies + p - 1, planets - copies);  // on the planets' shafts
  const int seconds = ctx.AddPlanets({.Name = "1b", .ToothCount = z12, .Distance = dStep,
                                      .Plane = 1,
                                      .BodyRadius = BodyOrNone(1, z12, col.SecondBodyDepth),
                                      .Colours = kDarkPlanetColours}, spread);

  ctx.AddCarrierStar(1, planets, planets + p - 1);
  ctx.AddCarrierLinks(planets, planets + p - 1, steps - planets);  // the planets' sets
  ctx.AddCarrierStar(1, steps, steps + p - 1);
  // Each planet "2" to the step planet of the next set, closing the frame.
  for (int k = 0; k < p; ++k) ctx.AddCarrier({planets + k, steps + (k + 1) % p});

  // The carrier drives at 1; ring "3" turns at d, ring "4" at 1 + R·(1 − d), R being the ratio
  // of the train from ring "3" to ring "4" with the carrier held (1 in both variants).
  constexpr double c = 1;
  const double R = (zPlanet / zRing) * (z5 / z6) * (z12 / zPlanet);
  const double stepSpeed = (-z5 / z6) * (c - d);
  const double planetSpeed = (z5 / z6) * (z12 / zPlanet) * (c - d);
  SetOrbitSpeedOfAll(c);
  SetSpeeds({{1, 1, ((1 - P / 10) * R + 1) * c, 0.0},
             {planets, planets + p - 1, planetSpeed},
             {output, output, d, 0.0},
             {steps, steps + p - 1, stepSpeed},
             {copies, copies + p - 1, planetSpeed},
             {seconds, seconds + p - 1, stepSpeed}});
}

// [SECTION] Example 465: a simple set and a set with planet pairs, driving two suns

namespace {

struct SunSetColumn {
  double Module;        // m of sun "4", its planets "5" and ring "6"
  double SunTeeth;      // z of sun "4"
  double SunBodyDepth;  // its body that many modules inside the pitch circle
  double PlanetTeeth;   // z of the planets "5"
  double OtherSun;      // z of sun "1", module 1
  double InnerTeeth;    // z of the planets "2a"
  double OuterTeeth;    // z of the planets "2b"
  double RingTeeth;     // z of ring "3"; 0: as many as ring "6"
};

constexpr std::array<SunSetColumn, 2> kSunSetColumns{{
    // m   "4" depth "5"  "1" "2a" "2b" "3"
    {0.9, 36, 4.5, 30, 27, 19, 17, 72},
    {1.2, 33, 4.0, 27, 33, 23, 23, 0},
}};

}  // namespace

void SunGearDifferential(BuildContext& ctx) {
  const SunSetColumn& col = ctx.PickRow(kSunSetColumns);
  HintText = "Stirnraddifferenzial_3";
  TitleLines[0] = SelectLanguageText("Stirnraddifferenzial", "Differential with helical gears");
  TitleLines[1] = SelectLanguageText("(Antrieb Steg, Abtrieb Sonnenräder)",
                                     "(Input: carrier, output: sun gears)");
  ExampleHelpContext = 1700;

  const double P = ctx.UseSliderWithin(kResetSliderMax);
  const double d = P / 10;  // sun "4"'s speed: 0..2, the carrier's at the middle

  constexpr int p = 3;
  const double m1 = col.Module, z1 = col.SunTeeth, z2 = col.PlanetTeeth;
  const double z5 = 2 * z2 + z1;
  const double z6 = col.OtherSun, z7 = col.InnerTeeth, z10 = col.OuterTeeth;
  const double z13 = col.RingTeeth > 0 ? col.RingTeeth : z5;
  // Each outer planet "2b" stands on ring "3", turned about the centre until it meets the inner
  // planet "2a" of its pair; the triangle is worked in teeth, all three having module 1.
  const double turn = CosineRuleAngle(z7 + z10, z6 + z7, z13 - z10);

  const int sun = ctx.AddGear({.Name = "4", .ToothCount = z1, .Module = m1, .Plane = -1,
                               .BodyRadius = BodyBelowPitch(m1, z1, col.SunBodyDepth),
                               .Colours = kSunColours});
  const int planets = ctx.AddPlanets({.Name = "5", .ToothCount = z2, .Module = m1,
                                      .Distance = 0.5 * m1 * (z1 + z2), .Plane = -1,
                                      .Colours = kDarkPlanetColours},
                                     {.Count = p, .Phase = 0.65});  // at 2π(i − 0.35)/p
  const int ring = ctx.AddGear({.Name = "6", .ToothCount = z5, .Module = m1, .Plane = -1,
                                .BodyRadius = BodyAbovePitch(m1, z5, 5),
                                .Colours = kRingColours});
  const int otherSun = ctx.AddGear({.Name = "1", .ToothCount = z6, .Plane = 1,
                                    .Colours = kSunColours});
  const PlanetSpread spread{.Count = p};
  const int inner = ctx.AddPlanets({.Name = "2a", .ToothCount = z7, .Distance = 0.5 * (z6 + z7),
                                    .Plane = 1, .Colours = kPlanetColours}, spread);
  const int outer = ctx.AddPlanets({.Name = "2b", .ToothCount = z10,
                                    .Distance = 0.5 * (z13 - z10), .PositionAngle = turn,
                                    .Plane = 1, .Colours = kPlanetColours}, spread);
  const int otherRing = ctx.AddGear({.Name = "3", .ToothCount = z13, .Plane = 1,
                                     .BodyRadius = 0.5 * z13 + 5 * m1,
                                     .Colours = kRingColours});

  ctx.AddCarrierRing(planets, planets + p - 1, {.Layer = 1, .Color = 0x800000});
  const CarrierRow blue{.Color = 0xFF0000};
  ctx.AddCarrierStar(1, inner, outer + p - 1, blue);
  ctx.AddCarrierLinks(inner, inner + p - 1, outer - inner, blue);  // the pairs
  // Each inner planet to the outer planet of the pair before it.
  for (int k = 0; k < p; ++k)
    ctx.AddCarrier(Between(blue, inner + k, outer + (k + p - 1) % p));

  // The carrier drives at 1 and sun "4" turns at d; the two rings turn as one, so sun "1" turns
  // at S, R being the ratio of the train from sun "1" to sun "4" with the carrier held.
  constexpr double c = 1;
  const double R = (z5 / z1) * (z6 / z13);
  const double S = ((1 + R) * c - d) / R;
  const double ringSpeed = (-z6 / z13) * (c - S);
  SetOrbitSpeedOfAll(c);
  SetSpeeds({{sun, sun, d, 0.0},
             {planets, planets + p - 1, (z5 / z2) * ringSpeed},
             {ring, ring, ringSpeed},
             {otherSun, otherSun, S, 0.0},
             {inner, inner + p - 1, (z6 / z7) * (c - S)},
             {outer, outer + p - 1, (-z6 / z10) * (c - S)},
             {otherRing, otherRing, ringSpeed}});
}

// [SECTION] Example 470: eccentric differential with a disk of holes

void EccentricDiskDifferential(BuildContext& ctx) {
  HintText = "Stirnraddifferenzial_4";
  TitleLines[0] = SelectLanguageText("Stirnraddifferenzial", "Differential");
  TitleLines[1] = SelectLanguageText("(Antrieb: Lochscheibe 3, Abtrieb: Hohlrad 1 und Sonne 5)",
                                     "(Input: disk 3, Output: ring gear 1 and sun gear 5)");
  ExampleHelpContext = 1785;

  const double P = ctx.UseSliderWithin(kOwnSliderMax);
  SectionView2 = true;
  constexpr double Z = 47;  // teeth of ring "1" and sun "5"
  constexpr double e = 3;   // tooth difference of each stage
  constexpr int n = 5;      // pins
  constexpr double D = 10, h = 8;
  constexpr double eccentricity = 0.5 * e;
  // The eccentric shaft's speed, −47/3..47/3 over the slider.
  const double s = (P / 10 - 0.5) * 2 * Z / e;

  const TColor lightYellow = ModelBackgroundColors[1];
  ctx.AddGear({.ToothCount = Z + 4, .Plane = -3, .BodyRadius = 0.25, .SpinOffset = Pi,
               .Colours = {lightYellow, 0x000080}, .NumberColor = 0x000080});
  // The shaft of ring "1" and sun "5", in front of and behind the set.
  const GearRow shaft{.ToothCount = 10, .BodyRadius = 0.25, .SpinOffset = Pi,
                      .TeethShown = false, .Colours = kGreyColours};
  GearRow inner = shaft;
  inner.Plane = -2;
  ctx.AddGear(inner);
  ctx.AddGear({.Name = "1", .ToothCount = Z, .Plane = -1, .ProfileShift = 1,
               .BodyRadius = BodyAbovePitch(1, Z, 3), .SpinOffset = Pi, .AddendumFactor = 0.6,
               .Colours = kSunColours});
  ctx.AddGear({.Name = "2", .ToothCount = Z - e, .Distance = eccentricity, .Plane = -1,
               .ProfileShift = 1, .BodyRadius = 0.5 * D, .AddendumFactor = 0.6,
               .Colours = kPlanetColours});
  ctx.AddGear({.ToothCount = 10, .Distance = eccentricity, .Plane = -1, .BodyRadius = 0.25,
               .TeethShown = false, .Colours = kPlainGrey});  // the eccentric
  // The pins stand on gear "2" and run in the holes of disk "3".
  const int pins = ctx.AddPlanets({.ToothCount = 4, .Parent = 4, .Distance = Z / 4,
                                   .PositionAngle = 2 * Pi * 1.5 / n, .Plane = 0,
                                   .TeethShown = false, .Colours = kPinColours},
                                  {.Count = n});
  ctx.AddGear(WithoutTeeth({.Name = "3", .ToothCount = e + Z / 2 + h / 2 + 2.5, .Plane = 0,
                            .BodyRadius = 0.5 * (e + D) + 0.5, .HoleCircle = 1,
                            .Colours = kOliveColours}));
  ctx.AddGear(WithoutTeeth({.Name = "4", .ToothCount = 2 * e + Z / 2 + h / 2 + 4.5,
                            .Distance = eccentricity, .Plane = 1, .BodyRadius = 0.5 * D,
                            .SpinOffset = Pi, .HoleCircle = 2, .Hatched = true,
                            .Colours = kPurpleColours}));
  GearRow outer = shaft;
  outer.Plane = 2;
  ctx.AddGear(outer);
  ctx.AddGear({.Name = "4", .ToothCount = 50, .Distance = eccentricity, .Plane = 3,
               .BodyRadius = BodyAbovePitch(1, 50, 2), .SpinOffset = Pi, .AddendumFactor = 0.6,
               .Colours = kPurpleColours});
  ctx.AddGear({.Name = "5", .ToothCount = Z, .Plane = 3, .BodyRadius = BodyBelowPitch(1, Z, 2),
               .AddendumFactor = 0.6, .Colours = kRingColours});

  // Each pin of radius 2 runs round its hole of radius 3.5, 1.5 (the eccentricity) off centre.
  const double pocketRadius = (h / 2 + e) / 2;
  ctx.AddHolePitch({.Positions = n, .HoleCount = n, .PocketDistance = Z / 4,
                    .PocketRadius = pocketRadius, .StartAngle = Pi / n});
  ctx.AddHolePitch({.Positions = n, .HoleCount = n, .PocketDistance = (e + Z / 2) / 2,
                    .PocketRadius = pocketRadius, .StartAngle = Pi / n + Pi});

  // The disk "3" drives at 1 and the eccentric turns at s; gear "2" and the member "4" on the
  // eccentric turn with the disk, ring "1" and sun "5" roll on them.
  constexpr double c = 1;
  SetOrbitSpeedOfAll(s);
  SetSpeeds({{1, 1, ((Z - e) / Z) * (c - s)}, {2, 2, 0}, {4, 4, c - s}});
  ctx.CopySpeeds(3, 1);
  ctx.CopySpeeds(5, 2);
  SetSpeeds({{pins, pins + n - 1, 0, c}, {11, 11, 0, c}, {12, 12, c - s}});
  ctx.CopySpeeds(13, 2);
  ctx.CopySpeeds(14, 12);
  SetSpeeds({{15, 15, (50 / Z) * Gears[14].RelativeSpeed}});
  SpeedScale = 1.0;
}

// [SECTION] Example 475: the eccentric shaft as an output

void EccentricShaftDifferential(BuildContext& ctx) {
  HintText = "Stirnraddifferenzial_5";
  TitleLines[0] = SelectLanguageText("Stirnraddifferenzial", "Differential with helical gears");
  TitleLines[1] = SelectLanguageText("(Antrieb Steg, Abtrieb Sonne und Exzenterwelle)",
                                     "(Input: carrier, output: sun gear and eccentric shaft)");
  ExampleHelpContext = 1700;

  const double P = ctx.UseSliderWithin(kResetSliderMax);
  const double d = P / 10;  // the sun's speed: 0..2, the carrier's at the middle

  constexpr double zSun = 25, zPlanet = zSun, z = zSun;  // every wheel has zSun teeth
  constexpr double crankModule = 0.5;                    // the cranks
  ctx.AddGear({.Name = "1", .ToothCount = zSun, .Plane = -1, .BodyRadius = 0.2,
               .Colours = kSunColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = zPlanet, .Distance = 0.5 * (zSun + zPlanet),
                  .Plane = -1, .BodyRadius = 0.25, .Colours = kPlanetColours}, {.Count = 2});
  // The eccentric shaft's crank "5" and the planets' cranks "3" all point the same way.
  const GearRow eccentric = WithoutTeeth({.Name = "5", .ToothCount = z, .Module = crankModule,
                                          .Distance = 0.1 * z, .PositionAngle = -Pi,
                                          .Plane = 1, .Colours = kRingColours});
  const int crank = ctx.AddGear(eccentric);
  for (const int planet : {2, 3}) {
    GearRow row = eccentric;
    row.Name = "3";
    row.Parent = planet;
    row.PositionAngle = Pi;
    row.Colours = kCrankColours;
    ctx.AddGear(WithoutTeeth(row));
  }
  // The coupling plate "4": a disc round each crank, the one on the eccentric shaft centred on it.
  const int plates = GearCount + 1;
  for (int k = crank; k < crank + 3; ++k) {
    const GearDat& base = Gears[k];
    const bool onShaft = k == crank;
    ctx.AddGear(WithoutTeeth({.Name = "4", .ToothCount = z, .Module = 1.3 * base.Module,
                              .Parent = onShaft ? crank : base.Parent,
                              .Distance = onShaft ? 0.0 : base.Distance,
                              .PositionAngle = base.PositionAngle, .Plane = 1,
                              .BodyRadius = 0.5 * base.Module * base.ToothCount,
                              .Colours = kOliveColours}));
  }
  // Two rows of pins, half way between each disc's pitch circle and its body: on the two outer
  // discs and twice on the middle one.
  const int pins = GearCount + 1;
  for (int r = 0; r <= 1; ++r)
    for (int j = 1; j <= 4; ++j) {
      const int parent = j <= 2 ? plates + j : plates;
      const GearDat& disc = Gears[parent];
      ctx.AddGear({.ToothCount = 10, .Module = 0.1, .Parent = parent,
                   .Distance = 0.5 * (0.5 * disc.Module * disc.ToothCount + disc.BodyRadius),
                   .PositionAngle = (r + 0.5) * Pi - (j == 4 ? Pi / 2 : 0), .Plane = 1,
                   .TeethShown = false, .Colours = kPlainGrey});
    }
  GearDat& hub = Gears[ctx.AddGearCopy(crank)];
  hub.Module *= 0.6;
  hub.Distance = 0;

  ctx.AddCarrierStar(1, 2, 3, {.Layer = 1});
  // The plate's links between the pins; the pins 13 and 17 of the middle disc in both rows.
  for (int r = 0; r <= 1; ++r) {
    const CarrierRow link{.Layer = GearCount};
    const int row = pins + 4 * r;
    ctx.AddCarrier(Between(link, row, row + 2));
    ctx.AddCarrier(Between(link, row, pins + 3));
    ctx.AddCarrier(Between(link, row + 1, row + 2));
    ctx.AddCarrier(Between(link, row + 1, pins + 7));
  }

  // The carrier drives at 1 and the sun turns at d; the planets turn at 2 − d, and so do their
  // cranks and, through the plate, the eccentric shaft. The plate turns with the carrier.
  constexpr double c = 1;
  SetSpeeds({{1, 1, -(c - d), c},
             {2, 3, (zSun / zPlanet) * (c - d), c},
             {crank, crank, 0, 2 * c - d}});
  OrbitWithParents(crank + 1, crank + 2);
  for (int k = plates; k < plates + 3; ++k) {
    OrbitWithParents(k, k);
    Gears[k].RelativeSpeed = c - Gears[k].OrbitSpeed;
  }
  OrbitWithParents(pins, pins + 7);
  ctx.CopySpeeds(GearCount, crank);
}

// [SECTION] Example 477: cam differential

namespace {

struct CamSetColumn {
  int InnerLobes;   // a
  int OuterLobes;   // b
  int RollerShare;  // k: (a + b)/k rollers
  double Shift;     // x0, profile shift of the inner cam (twice) and the rollers (negated)
};

constexpr std::array<CamSetColumn, 3> kCamSetColumns{{
    // a   b   k   x0
    {8, 7, 3, -3},
    {9, 8, 1, -3},
    {11, 10, 3, -5},
}};

}  // namespace

void CamDifferential(BuildContext& ctx) {
  const CamSetColumn& col = ctx.PickRow(kCamSetColumns);
  HintText = "Kurvenscheibendifferenzial";
  TitleLines[0] = SelectLanguageText("Differential mit Kurvenscheiben", "Differential with cams");
  ExampleHelpContext = 1790;

  // The outer cam's speed grows with the share P/Max of the travel. P is kept within the
  // example's own range 0..10 and divided by it, so a range another example left (even one of no
  // span) still gives a share within 0..1, never a NaN.
  const double P = ctx.UseSliderWithin(kOwnSliderMax);
  const double a = col.InnerLobes, b = col.OuterLobes;
  const double d = (P / kOwnSliderMax) * (a / b + 1);
  // q rollers and their q pins beside the two cams and the cage.
  const int q = ClampToCapacity(static_cast<int>(Round((a + b) / col.RollerShare)),
                                (MaxGears - 3) / 2);
  const double x0 = col.Shift;
  StyleRows[1] = {.Lobes = col.InnerLobes, .LobesGear2 = col.OuterLobes, .Amplitude = 1.5,
                  .BodyAmplitude = 0};

  // The inner cam and the rollers follow gear 1's lobes; the outer cam names itself as gear 2
  // and so takes the outer lobes, turning them with its own spin.
  const double z1 = 10 * a, z2 = z1 + 10, zRoller = 5 * std::abs(b - a);
  ctx.AddGear({.Name = "IC", .ToothCount = z1, .Plane = 0, .ProfileShift = 2 * x0,
               .BodyRadius = 10, .SpinOffset = 0, .ModulationGear = 1, .TeethShown = false,
               .Colours = kSunColours});
  const double outerBody = 0.5 * z2 + 8 + 1.5;
  ctx.AddGear({.Name = "OC", .ToothCount = z2, .Plane = 0, .BodyRadius = outerBody,
               .LabelPosition = 3, .ModulationGear = 2, .FollowGear2Spin = 1,
               .TeethShown = false, .Colours = kRingColours});
  const int rollers = ctx.AddPlanets({.Name = "Ro", .ToothCount = zRoller,
                                      .Distance = 0.5 * (zRoller + z1 + 2 * x0), .Plane = 0,
                                      .ProfileShift = -x0, .ModulationGear = 1,
                                      .TeethShown = false, .Colours = kPlanetColours},
                                     {.Count = q});
  AddRollerPins(ctx, rollers, q);
  const double zCage = 0.5 * (z1 + z2 + 4 * x0) - 0.1 * outerBody;
  const int cage = ctx.AddGear(WithoutTeeth({.ToothCount = zCage, .Plane = 1,
                                             .BodyRadius = 0.5 * zCage + 0.1 * outerBody,
                                             .IsCarrierGear = true, .Colours = kGreyColours}));

  // The cage drives at 1 and the outer cam turns at d; the rollers roll on the outer cam, and the
  // lobe counts set the inner cam's speed.
  constexpr double c = 1;
  SetOrbitSpeedOfAll(c);
  SetSpeeds({{1, 1, (b / a) * (c - d)},
             {2, 2, -c + d},
             {rollers, rollers + 2 * q - 1, (-z2 / zRoller) * (c - d)},
             {cage, cage, 0}});
}

}  // namespace tavrix
