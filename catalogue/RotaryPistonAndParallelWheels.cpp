// Examples 225 and 231: the rotary-piston engine, whose rotor flank and housing come from the curve
// tables the build's tail fills, and wheels whose outer members keep their orientation while the
// carrier turns (the Falkirk Wheel, Ramelli's book wheel, a clock movement, Ferguson's paradox).
#include "catalogue/RotaryPistonAndParallelWheels.h"

#include <array>
#include <cmath>
#include <string>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"

namespace tavrix {

namespace {

// [SECTION] Example 225: the rotary-piston engine

// The curve drawings that the gears of the engine take from the curve tables.
constexpr int kRotorFlank = -201;  // turned with the second curve gear
constexpr int kHousingContour = -202;

// One engine size; variant 2 and beyond take the second.
struct EngineColumn {
  double PinionTeeth;    // z3 of the fixed pinion
  double RotorFactor;    // k: generating radius m·z/2 + 2·m + k·d4 of the rotor
  double HousingFactor;  // f: housing teeth (Round(z3/2) + z3)·f
};

constexpr std::array<EngineColumn, 2> kEngineColumns{{
    // z3   k    f
    {34, 1.6, 2.6},
    {44, 2.4, 2.8},
}};

// Half the rotor flank's period of 2π/3: the turn from the middle of a flank to an apex.
constexpr double kRotorApexTurn = Pi / 3;

// Slots of the engine's members: the curves are drawn first, under the gears they belong to.
constexpr int kHousingCurve = 1, kRotorCurve = 2, kPinion = 3, kRotor = 4, kHousing = 5;

void RotaryPistonMembers(BuildContext& ctx, const EngineColumn& col) {
  constexpr double m = 1.0;
  const double z3 = col.PinionTeeth;
  const double z4 = static_cast<double>(Round(z3 / 2)) + z3;  // the rotor turns at a third
  const double d4 = m * (z4 - z3) / 2;                        // the eccentricity
  GearCount = 5;
  ctx.SetGear(kPinion, {.Name = "1", .ToothCount = z3, .Module = m, .Plane = 1,
                        .BodyRadius = m * z3 / 4, .Colours = kSunColours});
  const double width = Gears[kPinion].Width;
  // The flank table puts the middle of a flank at the rotor's angle, but the rotor must point an
  // apex along its eccentric, where the housing reaches furthest: turned by half a flank period,
  // the three apexes run along the housing (unturned, one stands 15 units inside it and two cut
  // through it).
  ctx.SetGear(kRotor, {.Name = "2", .ToothCount = z4, .Module = m, .Distance = d4, .Plane = 1,
                       .BodyRadius = m * z4 / 2 + 2 * m + col.RotorFactor * d4,
                       .SpinOffset = kRotorApexTurn, .Width = width,
                       .ModulationGear = kRotorFlank, .Colours = kPlanetColours});
  const double z5 = z4 * col.HousingFactor;
  ctx.SetGear(kHousing, {.Name = "", .ToothCount = z5, .Module = m, .Plane = 1,
                         .BodyRadius = BodyAbovePitch(m, z5, 2), .Width = width,
                         .AddendumFactor = 0, .ModulationGear = kHousingContour,
                         .Colours = kRingColours, .NumberColor = 0x800080});

  // The two curves are copies that keep their sources' modulation codes; a copy keeps the running
  // angles of its own slot, so a rebuild in place does not move them.
  CopyGearKeepingAngles(kHousingCurve, kHousing);
  GearDat& housing = Gears[kHousingCurve];
  housing.ToothCount = z5 - 1;
  housing.BodyRadius = 0;
  housing.TeethShown = false;
  housing.NumberColor = 0x808080;
  SetColours(housing, {0x808080, 0x808080});

  CopyGearKeepingAngles(kRotorCurve, kRotor);
  GearDat& rotor = Gears[kRotorCurve];
  rotor.ToothCount = z4 + 3;
  rotor.BodyRadius = 0;
  rotor.TeethShown = false;
  rotor.NumberColor = 0x808000;
  SetColours(rotor, kDarkPlanetColours);
}

// [SECTION] Example 231: wheels whose outer members keep their orientation

// (First, Last), (First + 1, First), ..., (Last, Last − 1): a ring of arms, each from a member to
// the one before it.
void AddBackwardRing(BuildContext& ctx, int First, int Last) {
  for (int b = First; b <= Last; ++b) ctx.AddCarrier({b, b == First ? Last : b - 1});
}

// A copy of gear From in the picture's background colour with 15 teeth fewer and no body: laid
// over its source, it leaves a toothed ring.
void AddMaskingDisc(BuildContext& ctx, int From) {
  GearDat& disc = Gears[ctx.AddGearCopy(From)];
  disc.ToothCount -= 16 - 1;
  disc.BodyRadius = 0;
  SetColours(disc, {BackgroundColor, BackgroundColor});
}

// Variant 1: the boat lift. Two gondola gears on a two-armed wheel, each driven through an idler
// from the fixed centre gear of the same size, so they stand still while the wheel turns.
void FalkirkWheel(BuildContext& ctx) {
  HintText = "Falkirk_Wheel";
  TitleLines[0] = SelectLanguageText("Räderparallelführung", "Parallel guide");
  TitleLines[1] = SelectLanguageText("(Anwendung z. B. im Schiffshebewerk Falkirk Wheel)",
                                     "(Application in the ship canal lift Falkirk Wheel)");
  ExampleHelpContext = 830;

  constexpr int n = 2;
  constexpr double m1 = 9.0, m2 = 1.0, z2 = 88, z3 = 21;
  // The wheel: a carrier disc whose radius its own turning modulates into two arms.
  ctx.AddGear({.Name = "1", .ToothCount = 225 / m1, .Module = m1, .Plane = -1,
               .BodyRadius = -90 / m1, .ModulationGear = 1, .TeethShown = false,
               .IsCarrierGear = true, .Colours = {0x808080, 0x808080}});
  ctx.AddGear({.Name = "1", .ToothCount = z2, .Module = m2, .Plane = 0,
               .BodyRadius = BodyBelowPitch(m2, z2, 8), .Colours = kRingColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = z3, .Module = m2, .Distance = m2 * (z2 + z3) / 2,
                  .Plane = 0, .BodyRadius = 0, .Colours = kDarkPlanetColours},
                 {.Count = n});
  constexpr double z5 = z2;
  ctx.AddPlanets({.Name = "3", .ToothCount = z5, .Module = m2,
                  .Distance = m2 * (2 * z3 + z2 + z5) / 2, .Plane = 0,
                  .BodyRadius = BodyBelowPitch(m2, z5, 8), .Colours = kPlanetColours},
                 {.Count = n});
  // Not drawn: it widens the view to the wheel's arms.
  ctx.AddGear({.Name = "1", .ToothCount = 325, .Module = 1.0, .Plane = -1, .BodyRadius = 0,
               .TeethShown = false, .Colours = kHidden});
  StyleRows[1].Amplitude = 0 * m1 + 50;
  StyleRows[1].BodyAmplitude = 0;

  SetOrbitSpeedOfAll(1);
  SetSpeeds({{2, 2, -1}, {3, 4, z2 / z3}, {5, 6, -z2 / z5}});

  // The copies take the speeds of their sources.
  AddMaskingDisc(ctx, 2);
  AddMaskingDisc(ctx, 5);
  AddMaskingDisc(ctx, 6);
}

// The common shape of the book wheel and the clock: a fixed centre gear "1", n idlers "2" round it
// and n gears "3" as large as the centre gear beyond them, all joined to the centre and to each
// other by arms. The centre gear's profile shift widens both rings.
struct GuidedRing {
  int Count;            // n
  double CentreTeeth;   // z1
  double IdlerTeeth;    // z2
  double CentreShift;   // ProfileShift of gear 1
};

void AddGuidedRing(BuildContext& ctx, const GuidedRing& ring) {
  constexpr double m = 1.0;
  const double z1 = ring.CentreTeeth, z2 = ring.IdlerTeeth, z3 = z1;
  const double shift = ring.CentreShift;
  ctx.AddGear({.Name = "1", .ToothCount = z1, .Module = m, .ProfileShift = shift,
               .Colours = kSunColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = z2, .Module = m,
                  .Distance = m * (z1 + z2 + 2 * shift) / 2, .Colours = kOliveColours},
                 {.Count = ring.Count});
  ctx.AddPlanets({.Name = "3", .ToothCount = z3, .Module = m,
                  .Distance = m * (2 * z2 + z1 + z3 + 2 * shift) / 2, .Colours = kPlanetColours},
                 {.Count = ring.Count});
}

// Arms from the centre to each idler, from each idler to its outer gear, and round the idlers.
void AddGuidedRingArms(BuildContext& ctx, int n) {
  ctx.AddCarrierStar(1, 2, n + 1);
  ctx.AddCarrierLinks(2, n + 1, n);
  AddBackwardRing(ctx, 2, n + 1);
}

// The carrier turns at −1 round the held centre gear; the outer gears, as large as the centre
// gear, then stand still in the fixed frame.
void GuidedRingSpeeds(int n) {
  const double z1 = Gears[1].ToothCount;
  SetOrbitSpeedOfAll(-1);
  SetSpeeds({{1, 1, 1}, {2, n + 1, -z1 / Gears[2].ToothCount},
             {n + 2, 2 * n + 1, z1 / Gears[n + 2].ToothCount}});
}

// Variant 2: eight book trays on a wheel that stay level.
void RamelliBookWheel(BuildContext& ctx) {
  HintText = "Buecherrad_nach_Ramelli";
  TitleLines[0] =
      SelectLanguageText("Bücherrad nach Agostino Ramelli", "Ramelli's book wheel") + "  (1588)";
  TitleLines[1] = "\"Le Diverse et Artificiose Machine";
  TitleLines[2] = "   Del Capitano Agostino Ramelli\"";
  ExampleHelpContext = 820;

  constexpr int n = 8;
  AddGuidedRing(ctx, {.Count = n, .CentreTeeth = 12, .IdlerTeeth = 6, .CentreShift = 1.0});
  const double z1 = Gears[1].ToothCount;
  for (int k = 1; k <= GearCount; ++k) {
    Gears[k].BodyRadius = 0.5 * Gears[k].Module;
    Gears[k].AddendumFactor = 0.65;
    Gears[k].SpinOffset = Pi / z1 - Pi / 2;
  }

  AddGuidedRingArms(ctx, n);
  AddBackwardRing(ctx, n + 2, 2 * n + 1);
  GuidedRingSpeeds(n);
}

// Variant 3: a clock movement with three guided wheels; a dial on each turns with the carrier.
void ClockMovement(BuildContext& ctx) {
  HintText = "Uhrwerk_UR110_Torpedo";
  TitleLines[0] = SelectLanguageText("Uhrwerk", "Clock") + " UR-110 \"Torpedo\"";
  ExampleHelpContext = 825;

  constexpr int n = 3;
  AddGuidedRing(ctx, {.Count = n, .CentreTeeth = 90, .IdlerTeeth = 23, .CentreShift = 0});
  const double z1 = Gears[1].ToothCount;
  for (int k = 1; k <= GearCount; ++k) Gears[k].BodyRadius = 2.5 * Gears[k].Module;
  for (int k = 2; k <= GearCount; ++k) Gears[k].SpinOffset = Pi / z1 + Pi / 2;
  // The dials: copies of the outer gears in front of them, made before any speed is set.
  for (int k = n + 2; k <= 2 * n + 1; ++k) {
    GearDat& dial = Gears[ctx.AddGearCopy(k)];
    dial.Name.clear();
    dial.ToothCount = 45;
    dial.Plane = 1;
    dial.SpinOffset = dial.PositionAngle;
    dial.FillColor = 0x808080;
    dial.SecondColor = 0xFFFFFF;
    dial.NumberColor = 0xFFFFFF;
  }

  AddGuidedRingArms(ctx, n);
  GuidedRingSpeeds(n);  // the dials keep their relative speed 0
}

// Variants 4 and 5: Ferguson's paradox. One idler drives three outer gears of 27, 28 and 29 teeth
// at one centre distance; with the centre gear of 28 held they turn slowly one way, not at all and
// slowly the other way. Variant 4 sets the idlers on the diagonals, each between two outer gears,
// and shows only every second idler.
void FergusonsParadox(BuildContext& ctx) {
  HintText = "Fergusons_Paradoxon";
  TitleLines[0] = SelectLanguageText("Fergusons Paradoxon", "Ferguson's paradox");
  TitleLines[1] = "   James Ferguson (1710-1776)";
  ExampleHelpContext = 840;

  constexpr int n = 4;
  constexpr double m = 1.0, z1 = 28, z2 = 18;
  const bool diagonal = ctx.Variant == 4;
  ctx.AddGear({.Name = "1", .ToothCount = z1, .Module = m, .Colours = kSunColours});
  for (int j = 1; j <= n; ++j) {
    const bool shown = !diagonal || j % 2 == 1;
    ctx.AddGear({.Name = "2", .ToothCount = z2, .Module = m, .Distance = m * (z1 + z2) / 2,
                 .PositionAngle = (j - 2) * 2 * Pi / n + Pi + (diagonal ? Pi / 4 : 0),
                 .Colours = shown ? kOliveColours : kHidden});
  }
  constexpr std::array<char, n> kMarks{'\'', ' ', '"', ' '};
  for (int j = 1; j <= n; ++j) {
    const int off = j <= 3 ? j - 2 : 0;
    const double z = z1 + off;
    const double shift = -0.5 * off;
    double d = m * (2 * z2 + z1 + z + 2 * shift) / 2;
    double angle = Gears[j + 1].PositionAngle;
    if (diagonal) {
      d *= std::sqrt(2.0) / 2;
      angle -= Pi / 4;
    }
    ctx.AddGear({.Name = std::string("3") + kMarks[j - 1], .ToothCount = z, .Module = m,
                 .Distance = d, .PositionAngle = angle, .ProfileShift = shift,
                 .Colours = kPlanetColours});
  }
  for (int k = 1; k <= GearCount; ++k) Gears[k].BodyRadius = 0.5 * Gears[k].Module;

  if (!diagonal) ctx.AddCarrierStar(1, 2, n + 1);
  ctx.AddCarrierLinks(2, n + 1, n);
  ctx.AddCarrierRing(2, n + 1);
  if (diagonal) {
    // Each idler also reaches the outer gear on its other side.
    for (int b = 2; b <= n + 1; ++b) ctx.AddCarrier({b, b == n + 1 ? b + 1 : n + b + 1});
  } else {
    ctx.AddCarrierRing(n + 2, 2 * n + 1);
  }

  SetOrbitSpeedOfAll(-1);
  Gears[1].RelativeSpeed = 1;
  for (int k = 2; k <= n + 1; ++k) Gears[k].RelativeSpeed = -z1 / Gears[k].ToothCount;
  for (int k = n + 2; k <= 2 * n + 1; ++k) Gears[k].RelativeSpeed = z1 / Gears[k].ToothCount;
}

}  // namespace

void RotaryPistonEngine(BuildContext& ctx) {
  HintText = "Wankelmotor";
  TitleLines[0] = SelectLanguageText("Wankelmotor", "Wankel engine");
  ExampleHelpContext = 680;

  const EngineColumn& col = ctx.PickRow(kEngineColumns);
  RotaryPistonMembers(ctx, col);
  ctx.AddCarrier({kPinion, kRotor});
  // The tables take the eccentricity, generating radius and offsets from the rotor gear.
  CurveTables.CurveGearPair[1] = kPinion;
  CurveTables.CurveGearPair[2] = kRotor;

  // The eccentric shaft turns at 1 and the pinion is held; the rotor turns at a third of the
  // shaft's speed, its flank with it, and the housing stands.
  SetOrbitSpeedOfAll(1);
  const double z3 = Gears[kPinion].ToothCount, z4 = Gears[kRotor].ToothCount;
  SetSpeeds({{kPinion, kPinion, -1}, {kRotor, kRotor, -z3 / z4}, {kHousing, kHousing, 0, 0}});
  ctx.CopySpeeds(kRotorCurve, kRotor);
  SpeedScale = 10.0;
}

void ParallelGuidedWheels(BuildContext& ctx) {
  switch (ctx.Variant) {
    case 1:
      FalkirkWheel(ctx);
      break;
    case 2:
      RamelliBookWheel(ctx);
      break;
    case 3:
      ClockMovement(ctx);
      break;
    case 4:
    case 5:
      FergusonsParadox(ctx);
      break;
    default:
      break;  // no such wheel: an empty model
  }
}

}  // namespace tavrix
