// Cycloid and double-cam reducers: the cycloid drive with one or two discs and the two-stage
// cycloid drive with crankshafts (135), the Acbar cycloid drive with two pin rings (136) and the
// Compur double-cam reducer (138).
//
// A cycloid disc is a gear that names itself as ModulationGear and sets ShapeModulated: the
// renderer waves its outline with n − 1 lobes of amplitude e (StyleRows). Pins, needle rollers
// and output pins are toothless members; the disc's output-pin holes are a hole circle.
#include "catalogue/CycloidAndDoubleCamReducers.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"

namespace tavrix {

namespace {

// [SECTION] Disc and pin geometry shared by examples 135 and 136

constexpr double kEccentricity = 1.5;            // e, model units
constexpr double kPinShift = 3 * kEccentricity;  // ProfileShift of a pin ring: the pins' radius
constexpr double kDiscTeeth = 60;                // z of the disc "3"
constexpr int kFixedPins = 12;                   // n of example 135
constexpr int kRollers = 19;                     // needle rollers of the eccentric bearing
constexpr int kOutputPins = 10;                  // output pins of the one-stage drives
constexpr double kOutputDiscTeeth = 30;          // z of the output disc "5"

constexpr MemberColours kDiscColours{0xFF0000, 0xFFFF00};
constexpr TColor kDarkBlue = 0x800000;
constexpr TColor kCyan = 0xFFFF00;
constexpr TColor kMaroon = 0x000080;

// Colours read from the shared tables, as the definitions take them.
MemberColours InputColours() { return {ModelBackgroundColors[1], kMaroon}; }
MemberColours SecondDiscColours() { return {MemberPalette[3], kCyan}; }
MemberColours RollerColours() { return {kCyan, MemberPalette[4]}; }
MemberColours SecondRollerColours() { return {MemberPalette[4], kCyan}; }

double Spread(int k, int Count) { return 2 * Pi * k / Count + Pi; }

// n − 1 lobes of amplitude e: the disc has one lobe fewer than its ring has pins.
StyleRowDat CycloidStyle(int Pins) {
  return {.Lobes = Pins - 1, .LobesGear2 = Pins - 1, .Amplitude = kEccentricity,
          .BodyAmplitude = 0};
}

// The pin ring "4" around a disc: its pitch circle, shifted by the pins' radius, runs through the
// pin centres, so the pins' inner edges lie on the disc's pitch circle.
GearRow PinRingRow(const GearDat& Disc, double Plane, MemberColours Colours) {
  const double m = Disc.Module, z = Disc.ToothCount;
  return {.Name = "4", .ToothCount = z, .Module = m, .Plane = Plane, .ProfileShift = kPinShift,
          .BodyRadius = 0.5 * m * (2 * kPinShift + z) + 1.2 * kPinShift * m, .LabelPosition = 1,
          .TeethShown = false, .Colours = Colours, .NumberColor = Colours.Second};
}

// One pin of a fixed ring: half the eccentric's module, its pitch radius the ring's shift.
GearRow FixedPinRow(const GearDat& Ring, double EccentricModule, double Angle, double Plane,
                    TColor Colour) {
  const double m = 0.5 * EccentricModule;
  const double z = 2 * Ring.ProfileShift / m;
  return {.ToothCount = z, .Module = m,
          .Distance = 0.5 * Ring.Module * Ring.ToothCount + 0.5 * m * z, .PositionAngle = Angle,
          .Plane = Plane, .BodyRadius = 0.01 * m * z, .SpinOffset = Angle + Pi,
          .TeethShown = false, .Colours = {Colour, Colour}, .NumberColor = Colour};
}

// A needle roller between the eccentric Eccentric and the disc's bore, four eccentric modules
// across.
GearRow NeedleRollerRow(std::string Name, int Eccentric, double Angle, double Plane, bool Hatched,
                        MemberColours Colours) {
  const GearDat& e = Gears[Eccentric];
  const double m = 0.5 * e.Module;
  const double z = 4 * e.Module / m;
  return {.Name = std::move(Name), .ToothCount = z, .Module = m, .Parent = Eccentric,
          .Distance = 0.5 * e.Module * e.ToothCount + 0.5 * m * z, .PositionAngle = Angle,
          .Plane = Plane, .SpinOffset = Angle + Pi, .TeethShown = false, .Hatched = Hatched,
          .Colours = Colours, .NumberColor = Colours.Second};
}

// An output pin: a toothless member whose spin offset keeps its marker pointing outwards.
GearRow OutputPinRow(double Module, double Teeth, int Parent, double Distance, double Angle,
                     TColor Colour) {
  return {.ToothCount = Teeth, .Module = Module, .Parent = Parent, .Distance = Distance,
          .PositionAngle = Angle, .Plane = -1, .SpinOffset = Angle, .TeethShown = false,
          .Colours = {Colour, Colour}, .NumberColor = Colour};
}

// The output disc "5": its pitch circle reaches one module past the output pins' circle.
GearRow OutputDiscRow(double PinDistance, MemberColours Colours) {
  constexpr double z = kOutputDiscTeeth;
  const double m = 2 * PinDistance / (z - 2);
  return {.Name = "5", .ToothCount = z, .Module = m, .Plane = -1,
          .BodyRadius = 0.5 * m * (z - 4), .TeethShown = false, .Colours = Colours,
          .NumberColor = Colours.Second};
}

// A whole copy of gear From in slot To, for the listed fields to change.
GearDat& CopyOf(int To, int From) {
  CopyGearKeepingAngles(To, From);
  return Gears[To];
}

void NumberColoursFromSecond(int First, int Last) {
  for (int k = First; k <= Last; ++k) Gears[k].NumberColor = Gears[k].SecondColor;
}

// [SECTION] Example 135, variants 1 and 2: the cycloid drive

// Gear slots. The second disc's members come first, so the first disc is drawn over them.
struct OneStageSlots {
  int SecondEccentric, FirstSecondRoller, SecondDisc;  // 0 with one disc
  int Ring, FirstPin, Eccentric, Input, Disc, FirstRoller, FirstOutputPin, Output;
};

constexpr OneStageSlots OneStageSlotsFor(bool Twin) {
  const int o = Twin ? kRollers + 2 : 0;
  const int eccentric = 2 + o + kFixedPins;
  return {Twin ? 1 : 0, Twin ? 2 : 0, Twin ? o : 0,
          1 + o, 2 + o, eccentric, eccentric + 1, eccentric + 2, eccentric + 3,
          eccentric + 3 + kRollers, eccentric + 3 + kRollers + kOutputPins};
}
static_assert(OneStageSlotsFor(false).Output == 46 && OneStageSlotsFor(true).Output == 67);
static_assert(OneStageSlotsFor(true).SecondDisc == 21 && OneStageSlotsFor(true).Ring == 22);

// E, E', "1" and the discs; the input shaft "1" is a smaller copy of the eccentric.
void AddEccentricsAndDiscs(BuildContext& ctx, const OneStageSlots& s, bool Twin) {
  ctx.SetGear(s.Eccentric, {.ToothCount = 20, .Module = 1, .Distance = kEccentricity,
                            .PositionAngle = Pi, .Plane = -1, .TeethShown = false,
                            .Colours = kSunColours});
  if (Twin) {
    GearDat& second = CopyOf(s.SecondEccentric, s.Eccentric);
    second.PositionAngle = 0;
    second.Plane = -2;
  }
  GearDat& input = CopyOf(s.Input, s.Eccentric);
  input.Name = "1";
  input.Module *= 0.75;
  input.ToothCount = 20;
  input.Distance = 0;
  SetColours(input, InputColours());

  const GearDat& e = Gears[s.Eccentric];
  ctx.SetGear(s.Disc, {.Name = "3", .ToothCount = kDiscTeeth, .Module = e.Module,
                       .Parent = s.Eccentric, .Plane = -1,
                       .BodyRadius = 0.5 * e.Module * e.ToothCount + 4 * e.Module,
                       .HoleCircle = 1, .ModulationGear = s.Disc, .ShapeModulated = s.Ring,
                       .TeethShown = false, .Hatched = Twin, .Colours = kDiscColours});
  if (Twin) {  // turned by π: its lobes face the first disc's gaps
    GearDat& disc = CopyOf(s.SecondDisc, s.Disc);
    disc.Name = "3'";
    disc.Plane = -2;
    disc.SpinOffset = Pi;
    disc.ModulationGear = s.SecondDisc;
    disc.Parent = s.SecondEccentric;
    disc.ShapeModulated = s.Ring;
    disc.Hatched = false;
    SetColours(disc, SecondDiscColours());
  }
}

void AddRingPinsAndRollers(BuildContext& ctx, const OneStageSlots& s, bool Twin) {
  ctx.SetGear(s.Ring, PinRingRow(Gears[s.Disc], -1, kRingColours));
  const double eModule = Gears[s.Eccentric].Module;
  for (int k = 1; k <= kFixedPins; ++k)
    ctx.SetGear(s.FirstPin + k - 1, FixedPinRow(Gears[s.Ring], eModule, Spread(k, kFixedPins), -1,
                                                MemberPalette[5]));
  for (int k = 0; k < kRollers; ++k)
    ctx.SetGear(s.FirstRoller + k, NeedleRollerRow("2", s.Eccentric, Spread(k, kRollers), -1,
                                                   Twin, RollerColours()));
  if (Twin)
    for (int k = 0; k < kRollers; ++k)
      ctx.SetGear(s.FirstSecondRoller + k,
                  NeedleRollerRow("2'", s.SecondEccentric, Spread(k, kRollers), -2, Twin,
                                  SecondRollerColours()));
}

// The output pins reach into the disc's holes, each hole wider by e than its pin.
void AddOutput(BuildContext& ctx, const OneStageSlots& s) {
  const GearDat& disc = Gears[s.Disc];
  const double pinModule =
      (20 * Gears[s.FirstPin].Module - 2 * kEccentricity) * 2 / 20 * 0.5 * disc.Module;
  const double pinDistance = 0.35 * disc.Module * disc.ToothCount;
  for (int k = 0; k < kOutputPins; ++k)
    ctx.SetGear(s.FirstOutputPin + k, OutputPinRow(pinModule, 20, 0, pinDistance,
                                                   Spread(k, kOutputPins), kDarkBlue));
  ctx.SetGear(s.Output, OutputDiscRow(Gears[s.FirstOutputPin].Distance, kDarkPlanetColours));
  ctx.AddHolePitch({.Positions = kOutputPins, .HoleCount = kOutputPins,
                    .PocketDistance = pinDistance, .PocketRadius = 5 * disc.Module});
}

// The ring stands, the eccentric turns at 1, the disc at −1/(n − 1). With two discs the output is
// held instead: the same motion seen from the output.
void SetOneStageSpeeds(BuildContext& ctx, const OneStageSlots& s, bool Twin) {
  constexpr double n = kFixedPins;
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{s.Disc, s.Disc, -n / (n - 1)}, {s.Ring, s.Ring, 0, 0.0}});
  for (int k = 0; k < kFixedPins; ++k) ctx.CopySpeeds(s.FirstPin + k, s.Ring);
  for (int k = 0; k < kRollers; ++k) PlanetStageSpeeds(s.Eccentric, s.Disc, s.FirstRoller + k);
  SetSpeeds({{s.FirstOutputPin, s.FirstOutputPin + kOutputPins - 1, 0, -1 / (n - 1)}});
  ctx.CopySpeeds(s.Output, s.FirstOutputPin);
  if (Twin) {
    ctx.CopySpeeds(s.SecondEccentric, s.Eccentric);
    ctx.CopySpeeds(s.SecondDisc, s.Disc);
    for (int k = 0; k < kRollers; ++k) ctx.CopySpeeds(s.FirstSecondRoller + k, s.FirstRoller + k);
    ReduceOrbitSpeedOfAll(AbsoluteSpeed(s.Output));
  }
  SpeedScale = 5.0;
}

void OneStageCycloid(BuildContext& ctx) {
  HintText = "Cyclogetriebe";
  TitleLines[0] = SelectLanguageText("Cyclo Getriebe", "Cyclo gearbox");
  ExampleHelpContext = 350;
  const bool twin = ctx.Variant == 2;
  const OneStageSlots s = OneStageSlotsFor(twin);
  GearCount = s.Output;  // the slots are filled in the order the members read each other

  AddEccentricsAndDiscs(ctx, s, twin);
  AddRingPinsAndRollers(ctx, s, twin);
  AddOutput(ctx, s);
  NumberColoursFromSecond(1, GearCount);
  StyleRows[1] = CycloidStyle(kFixedPins);
  SetOneStageSpeeds(ctx, s, twin);
}

// [SECTION] Example 135, variants 3 to 7: the two-stage cycloid drive

// One variant's column. The planets sit on crankshafts whose eccentrics drive the disc; the input
// reaches the planets directly, through idlers, or through the chain "1a" → "1b" → "1c".
struct TwoStageColumn {
  bool SecondDisc;          // E2, "3'" and the crank copies
  bool Idlers;              // idler gears "2`" between G 1 and the planets
  bool InputChain;          // "1b" and "1a" take the first two idler slots, G 1 is "1c"
  double InputModule;       // m(G 1) as a multiple of m(E)
  double PlanetTeeth;       // z of the planets "2"
  bool PlanetsPastIdlers;   // the planets' distance grows by the idlers' diameter
  bool OutputHeld;          // every OrbitSpeed lowered by the disc's speed
  int Shafts;               // a = b: output pins and crankshafts
  int Cranks;               // crankshafts that carry a planet and a crank
};

constexpr std::array<TwoStageColumn, 5> kTwoStageColumns{{
    // second idlers chain   m1   z2  past   held  a=b cranks
    {false, false, false, 1.0, 29, false, false, 3, 3},  // variant 3
    {true,  false, false, 1.0, 29, false, true,  3, 3},  // variant 4
    {false, true,  false, 0.4, 61, true,  true,  3, 3},  // variant 5
    {true,  true,  false, 0.4, 61, true,  false, 3, 3},  // variant 6
    {true,  true,  true,  0.4, 53, false, true,  4, 3},  // variant 7: "1a" stands at the 4th
}};

constexpr double kInputTeeth = 14;     // "1" and the eccentric
constexpr double kIdlerTeeth = 15;     // "2`"
constexpr double kChainInputTeeth = 51;  // "1c"
constexpr double kChainMiddleTeeth = 19;  // "1b"
constexpr double kChainFirstTeeth = 15;   // "1a"

// Gear slots by index: G 1, planets, idlers, ring, pins, E; with a second disc E2, "3'" and the
// crank copies; then "3", the crank block, the output pins and "5".
struct TwoStageSlots {
  int Input = 1;  // "1" or "1c"
  int FirstPlanet = 2;
  int FirstIdler = 0;  // 0 = none
  int Ring = 0, FirstPin = 0, Eccentric = 0;
  int SecondEccentric = 0, SecondDisc = 0, FirstCrankCopy = 0;  // 0 with one disc
  int Disc = 0, FirstCrank = 0, FirstOutputPin = 0, Output = 0;
};

constexpr TwoStageSlots TwoStageSlotsFor(const TwoStageColumn& C) {
  const int block = 2 * C.Shafts;  // a + b
  TwoStageSlots s;
  int next = s.FirstPlanet + C.Shafts;
  if (C.Idlers) {
    s.FirstIdler = next;
    next += C.Shafts;
  }
  s.Ring = next++;
  s.FirstPin = next;
  next += kFixedPins;
  s.Eccentric = next++;
  if (C.SecondDisc) {
    s.SecondEccentric = next++;
    s.SecondDisc = next++;
    s.FirstCrankCopy = next;
    next += block;
  }
  s.Disc = next++;
  s.FirstCrank = next;
  next += block;
  s.FirstOutputPin = next;
  s.Output = next + C.Shafts;
  return s;
}
static_assert(TwoStageSlotsFor(kTwoStageColumns[0]).Output == 29);
static_assert(TwoStageSlotsFor(kTwoStageColumns[4]).Output == 47);

// G 1, the idlers or the chain "1b", "1a", and the planets on the crankshafts.
void AddSpurStage(BuildContext& ctx, const TwoStageColumn& C, const TwoStageSlots& s) {
  const GearDat& e = Gears[s.Eccentric];
  if (C.InputChain) {
    const double m = C.InputModule * e.Module, z = kChainInputTeeth;
    ctx.SetGear(s.Input, {.Name = "1c", .ToothCount = z, .Module = m, .Plane = 1,
                          .BodyRadius = 0.5 * m * z - 5 * m, .Colours = InputColours()});
  } else {
    GearDat& input = CopyOf(s.Input, s.Eccentric);
    input.Name = "1";
    input.Module *= C.InputModule;
    input.ToothCount = kInputTeeth;
    input.BodyRadius = 0.5 * input.Module;
    input.Distance = 0;
    input.Plane = 1;
    SetColours(input, kSunColours);
  }
  const double m = Gears[s.Input].Module, z1 = Gears[s.Input].ToothCount;
  const int b = C.Shafts;
  if (C.Idlers)
    for (int k = 0; k < b; ++k)
      ctx.SetGear(s.FirstIdler + k,
                  {.Name = "2`", .ToothCount = kIdlerTeeth, .Module = m,
                   .Distance = 0.5 * m * (z1 + kIdlerTeeth), .PositionAngle = Spread(k, b),
                   .Plane = 1, .BodyRadius = 0.5 * m, .SpinOffset = Pi,
                   .Colours = C.InputChain ? kHidden : InputColours()});
  if (C.InputChain) {
    constexpr double zb = kChainMiddleTeeth, za = kChainFirstTeeth;
    ctx.SetGear(s.FirstIdler, {.Name = "1b", .ToothCount = zb, .Module = m,
                               .Distance = 0.5 * m * (z1 + zb), .PositionAngle = Pi / 2,
                               .Plane = 1, .BodyRadius = 0.5 * m, .Colours = InputColours()});
    ctx.SetGear(s.FirstIdler + 1, {.Name = "1a", .ToothCount = za, .Module = m,
                                   .Distance = 0.5 * m * (2 * zb + z1 + za),
                                   .PositionAngle = Gears[s.FirstIdler].PositionAngle, .Plane = 1,
                                   .BodyRadius = 0.5 * m, .Colours = kSunColours});
  }
  const double zp = C.PlanetTeeth;
  const double distance = 0.5 * m * (z1 + zp) + (C.PlanetsPastIdlers ? m * kIdlerTeeth : 0.0);
  for (int k = 0; k < b; ++k) {
    const bool shown = k < C.Cranks;  // the chain's "1a" stands where the last planet would
    ctx.SetGear(s.FirstPlanet + k,
                {.Name = "2", .ToothCount = zp, .Module = m, .Distance = distance,
                 .PositionAngle = Spread(k, b), .Plane = 1, .BodyRadius = 0.5 * m,
                 .SpinOffset = Pi, .Colours = shown ? InputColours() : kHidden});
  }
}

// "3" and "3'": the second disc is a copy turned by π on the opposite eccentric.
void AddTwoStageDiscs(BuildContext& ctx, const TwoStageColumn& C, const TwoStageSlots& s) {
  const GearDat& e = Gears[s.Eccentric];
  ctx.SetGear(s.Disc, {.Name = "3", .ToothCount = kDiscTeeth, .Module = e.Module,
                       .Parent = s.Eccentric, .Plane = -1,
                       .BodyRadius = 0.5 * e.Module * e.ToothCount + 6 * e.Module,
                       .HoleCircle = 1, .ModulationGear = s.Disc, .ShapeModulated = 1,
                       .TeethShown = false, .Hatched = true, .Colours = kDiscColours,
                       .NumberColor = kDiscColours.Second});
  if (!C.SecondDisc) return;
  GearDat& disc = CopyOf(s.SecondDisc, s.Disc);
  disc.SpinOffset += Pi;
  disc.ModulationGear = s.SecondDisc;
  disc.Parent = s.SecondEccentric;
  disc.Hatched = false;
  disc.HoleCircle = 2;
  SetColours(disc, SecondDiscColours());
}

// The crank block rides on E: the crank eccentrics of the planet shafts alternate with the
// (hidden) places of the output-pin holes. The copies ride on E2, turned by π.
void AddCrankBlock(BuildContext& ctx, const TwoStageColumn& C, const TwoStageSlots& s) {
  const int block = 2 * C.Shafts;
  const GearDat& disc = Gears[s.Disc];
  const GearDat& planet = Gears[s.FirstPlanet];
  const double m = 0.5 * disc.Module;
  for (int j = 0; j < block; ++j) {
    GearRow row{.Module = m, .Parent = s.Eccentric, .PositionAngle = Spread(j, block),
                .Plane = -1, .TeethShown = false};
    if (j % 2 == 0 && j / 2 < C.Cranks) {  // on the shaft of planet j/2
      const int shaft = s.FirstPlanet + j / 2;
      row.ToothCount = 8 * disc.Module / m;
      row.Distance = planet.Distance;
      row.SpinOffset = Gears[shaft].SpinOffset;
      row.Partner = shaft;
      row.IsCarrierGear = true;
      row.Colours = InputColours();
      row.NumberColor = kMaroon;
    } else {
      row.ToothCount = 10 * disc.Module / m;
      row.Distance = 0.35 * disc.Module * disc.ToothCount;
      row.SpinOffset = Pi;
      row.Colours = kHidden;
    }
    ctx.SetGear(s.FirstCrank + j, row);
  }
  if (!C.SecondDisc) return;
  for (int j = 0; j < block; ++j) {
    GearDat& copy = CopyOf(s.FirstCrankCopy + j, s.FirstCrank + j);
    copy.Parent = s.SecondEccentric;
    copy.SpinOffset += Pi;
  }
}

// The output pins stand between the crankshafts, where the crank block has its pin holes.
void AddTwoStageOutput(BuildContext& ctx, const TwoStageColumn& C, const TwoStageSlots& s) {
  const GearDat& hole = Gears[s.FirstCrank + 1];
  const double z1 = hole.ToothCount, m1 = hole.Module;
  const double pinModule = (z1 * m1 - 2 * kEccentricity) * 2 / z1 * m1;
  for (int c = 1; c <= C.Shafts; ++c)
    ctx.SetGear(s.FirstOutputPin + c - 1,
                OutputPinRow(pinModule, z1, 0, hole.Distance,
                             (2 * c - 1) * 2 * Pi / (2 * C.Shafts) + Pi, kDarkBlue));
  ctx.SetGear(s.Output, OutputDiscRow(Gears[s.FirstOutputPin].Distance, kDarkPlanetColours));
}

// Crank holes and the larger output-pin holes alternate round the disc; "3'" uses the same
// circle turned by π.
void AddTwoStageHoles(BuildContext& ctx, const TwoStageColumn& C, const TwoStageSlots& s) {
  const int block = 2 * C.Shafts;
  const GearDat& disc = Gears[s.Disc];
  const GearDat& crank = Gears[s.FirstCrank];
  HolePitchRow holes{.Positions = block, .HoleCount = block,
                     .PocketDistance = Gears[s.FirstPlanet].Distance,
                     .PocketRadius = 0.5 * crank.Module * crank.ToothCount,
                     .PocketDistance2 = 0.35 * disc.Module * disc.ToothCount,
                     .PocketRadius2 = 5 * disc.Module, .StartAngle = Pi - 2 * Pi / block};
  ctx.AddHolePitch(holes);
  holes.StartAngle += Pi;
  ctx.AddHolePitch(holes);
}

// The disc's speed carries the planets round; each crankshaft turns with the eccentric. The
// input turns against the planets, or with them through one idler.
void SetTwoStageSpeeds(BuildContext& ctx, const TwoStageColumn& C, const TwoStageSlots& s) {
  constexpr double n = kFixedPins;
  const int b = C.Shafts, block = 2 * C.Shafts;
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{s.Disc, s.Disc, -n / (n - 1)}, {s.Ring, s.Ring, 0, 0.0}});
  for (int k = 0; k < kFixedPins; ++k) ctx.CopySpeeds(s.FirstPin + k, s.Ring);
  SetSpeeds({{s.FirstOutputPin, s.FirstOutputPin + C.Shafts - 1, 0, -1 / (n - 1)}});
  ctx.CopySpeeds(s.Output, s.FirstOutputPin);
  const double disc = AbsoluteSpeed(s.Disc);
  SetSpeeds({{s.FirstPlanet, s.FirstPlanet + b - 1, 1 - disc, disc}});

  const GearDat& planet = Gears[s.FirstPlanet];
  const double zp = planet.ToothCount, wp = planet.RelativeSpeed;
  const double sense = C.Idlers ? 1.0 : -1.0;
  SetSpeeds({{s.Input, s.Input, sense * zp / Gears[s.Input].ToothCount * wp, planet.OrbitSpeed}});
  if (C.Idlers)
    for (int k = s.FirstIdler; k < s.FirstIdler + b; ++k)
      SetSpeeds({{k, k, -zp / Gears[k].ToothCount * wp, planet.OrbitSpeed}});
  for (int j = 0; j < block; ++j) ctx.CopySpeeds(s.FirstCrank + j, s.FirstPlanet);
  if (C.InputChain) {  // "1c" meshes with the planets, "1b" with "1c", "1a" with "1b"
    const int middle = s.FirstIdler, first = s.FirstIdler + 1;
    SetSpeeds({{s.Input, s.Input, -zp / Gears[s.Input].ToothCount * wp}});
    SetSpeeds({{middle, middle, -Gears[s.Input].ToothCount / Gears[middle].ToothCount *
                                    Gears[s.Input].RelativeSpeed}});
    SetSpeeds({{first, first, -Gears[middle].ToothCount / Gears[first].ToothCount *
                                  Gears[middle].RelativeSpeed}});
  }
  if (C.OutputHeld) ReduceOrbitSpeedOfAll(AbsoluteSpeed(s.Disc));
  // The second disc and its cranks follow the first, after the lowering.
  if (C.SecondDisc) {
    ctx.CopySpeeds(s.SecondDisc, s.Disc);
    for (int j = 0; j < block; ++j) ctx.CopySpeeds(s.FirstCrankCopy + j, s.FirstCrank + j);
  }
  SpeedScale = 3.0;
}

void TwoStageCycloid(BuildContext& ctx) {
  HintText = "Zweistufiges_Zykloidgetriebe";
  TitleLines[0] = SelectLanguageText("Zweistufiges Zykloidgetriebe",
                                     "Cyclo gearbox with spur gear stage");
  ExampleHelpContext = 370;
  const TwoStageColumn& c = VariantPick{.Variant = ctx.Variant - 2}.PickRow(kTwoStageColumns);
  const TwoStageSlots s = TwoStageSlotsFor(c);
  GearCount = s.Output;  // the slots are filled in the order the members read each other

  ctx.SetGear(s.Eccentric, {.ToothCount = kInputTeeth, .Module = 1, .Distance = kEccentricity,
                            .PositionAngle = Pi, .Plane = -1, .BodyRadius = 0.5,
                            .Colours = kHidden});
  if (c.SecondDisc) CopyOf(s.SecondEccentric, s.Eccentric).PositionAngle -= Pi;
  AddSpurStage(ctx, c, s);
  AddTwoStageDiscs(ctx, c, s);
  // Ring, pins and output disc are those of the one-stage drive.
  ctx.SetGear(s.Ring, PinRingRow(Gears[s.Disc], -1, kRingColours));
  for (int k = 1; k <= kFixedPins; ++k)
    ctx.SetGear(s.FirstPin + k - 1, FixedPinRow(Gears[s.Ring], Gears[s.Eccentric].Module,
                                                Spread(k, kFixedPins), -1, MemberPalette[5]));
  AddCrankBlock(ctx, c, s);
  AddTwoStageOutput(ctx, c, s);

  StyleRows[1] = CycloidStyle(kFixedPins);
  AddTwoStageHoles(ctx, c, s);
  SetTwoStageSpeeds(ctx, c, s);
}

// [SECTION] Example 136: the Acbar cycloid drive

// Fixed slots: the second profile's ring and pins first, then the first ring, the eccentric with
// its rollers, the input, the disc, the output pins and "5". Slot 67 stays at its reset values.
enum AcbarCycloSlot : int {
  kOppositeEccentric = 1,  // A: carries "3'" in variant 2
  kSecondRing = 2,         // "4" of 14 pins
  kFirstSecondPin = 3,     // 3..16
  kSecondEccentric = 17,   // E2
  kSecondProfile = 18,     // "3'"
  kFlange = 19,            // X
  kFirstRing = 20,         // "4" of 13 pins
  kFirstFirstPin = 21,     // 21..33
  kAcbarEccentric = 34,    // E
  kFirstAcbarRoller = 35,  // 35..53
  kAcbarInput = 54,        // "1"
  kAcbarDisc = 55,         // "3"
  kFirstAcbarOutputPin = 56,  // 56..65
  kAcbarOutput = 66,       // "5"
  kAcbarMembers = 66,
  kAcbarSlots = 67,
};
constexpr int kFirstRingPins = 13;   // n
constexpr int kSecondRingPins = 14;  // N
constexpr double kSecondProfileTeeth = 85;
static_assert(kFirstSecondPin + kSecondRingPins == kSecondEccentric);
static_assert(kFirstFirstPin + kFirstRingPins - 1 == 33);
static_assert(kFirstAcbarRoller + kRollers == kAcbarInput);
static_assert(kFirstAcbarOutputPin + kOutputPins == kAcbarOutput);

double AcbarPinAngle(int k, int Pins) { return (k - 0.5) * 2 * Pi / Pins + Pi; }

// E, E2, "1", A, the rollers, and the disc's two profiles.
void AddAcbarEccentricAndDisc(BuildContext& ctx, bool PinsInHoles) {
  ctx.SetGear(kAcbarEccentric, {.ToothCount = 20, .Module = 1, .Distance = kEccentricity,
                                .PositionAngle = Pi, .Plane = -1, .TeethShown = false,
                                .Colours = kSunColours});
  CopyOf(kSecondEccentric, kAcbarEccentric).Plane = -2;
  GearDat& input = CopyOf(kAcbarInput, kAcbarEccentric);
  input.Name = "1";
  input.Module *= 0.75;
  input.Distance = 0;
  SetColours(input, InputColours());
  GearDat& opposite = CopyOf(kOppositeEccentric, kAcbarEccentric);
  opposite.PositionAngle -= Pi;
  if (!PinsInHoles) SetColours(opposite, kHidden);
  for (int k = 0; k < kRollers; ++k)
    ctx.SetGear(kFirstAcbarRoller + k, NeedleRollerRow("", kAcbarEccentric, Spread(k, kRollers),
                                                       -1, false, RollerColours()));

  const GearDat& e = Gears[kAcbarEccentric];
  const double body = 0.5 * e.Module * e.ToothCount + 4 * e.Module;
  ctx.SetGear(kAcbarDisc, {.Name = "3", .ToothCount = kDiscTeeth, .Module = e.Module,
                           .Parent = kAcbarEccentric, .Plane = -1, .BodyRadius = body,
                           .SpinOffset = Pi, .HoleCircle = 1, .ModulationGear = kAcbarDisc,
                           .ShapeModulated = kFirstRing, .TeethShown = false,
                           .Colours = kDiscColours});
  // The second profile waves with the disc's spin (variant 2: with A's) on style row 2.
  ctx.SetGear(kSecondProfile,
              {.Name = "3'", .ToothCount = kSecondProfileTeeth, .Module = e.Module,
               .Parent = PinsInHoles ? kOppositeEccentric : kSecondEccentric, .Plane = -2,
               .BodyRadius = body, .SpinOffset = PinsInHoles ? 0.0 : Pi, .HoleCircle = 1,
               .StyleRow = 2,
               .ModulationGear = PinsInHoles ? kOppositeEccentric : kAcbarDisc,
               .ShapeModulated = kFirstRing, .TeethShown = false,
               .Colours = kDarkPlanetColours});
}

void AddAcbarRings(BuildContext& ctx) {
  ctx.SetGear(kSecondRing, PinRingRow(Gears[kSecondProfile], -2, {0x800080, 0x0000FF}));
  for (int k = 1; k <= kSecondRingPins; ++k)
    ctx.SetGear(kFirstSecondPin + k - 1,
                FixedPinRow(Gears[kSecondRing], Gears[kSecondEccentric].Module,
                            AcbarPinAngle(k, kSecondRingPins), -2, MemberPalette[6]));
  ctx.SetGear(kFirstRing, PinRingRow(Gears[kAcbarDisc], -1, kRingColours));
  for (int k = 1; k <= kFirstRingPins; ++k)
    ctx.SetGear(kFirstFirstPin + k - 1,
                FixedPinRow(Gears[kFirstRing], Gears[kAcbarEccentric].Module,
                            AcbarPinAngle(k, kFirstRingPins), -1, MemberPalette[5]));
}

// Variant 1: the output pins ride with the disc in holes smaller than themselves; variant 2: they
// stand on the input's axis in the usual holes, wider by e.
void AddAcbarOutput(BuildContext& ctx, bool PinsInHoles) {
  const GearDat& disc = Gears[kAcbarDisc];
  const double pinModule =
      (20 * Gears[kFirstFirstPin].Module - 2 * kEccentricity) * 2 / 20 * 0.5 * disc.Module;
  const double pinDistance = 0.35 * disc.Module * disc.ToothCount;
  for (int k = 0; k < kOutputPins; ++k)
    ctx.SetGear(kFirstAcbarOutputPin + k,
                OutputPinRow(pinModule, 20, PinsInHoles ? kAcbarInput : kAcbarEccentric,
                             pinDistance, Spread(k, kOutputPins), 0x808000));
  const GearDat& pin = Gears[kFirstAcbarOutputPin];
  ctx.SetGear(kFlange,
              {.ToothCount = 20,
               .Module = (0.6 * pin.Module * pin.ToothCount + pin.Distance) * 2 / 20,
               .PositionAngle = Pi,
               .BodyRadius = 0.5 * Gears[kAcbarInput].Module * Gears[kAcbarInput].ToothCount,
               .TeethShown = false,
               .Colours = PinsInHoles ? MemberColours{MemberPalette[0], 0x808000} : kHidden});
  ctx.SetGear(kAcbarOutput, OutputDiscRow(pin.Distance, kHidden));

  const double pinSize = pin.Module * pin.ToothCount;
  ctx.AddHolePitch({.Positions = kOutputPins, .HoleCount = kOutputPins,
                    .PocketDistance = pinDistance,
                    .PocketRadius = PinsInHoles ? 0.5 * pinSize + kEccentricity : 0.45 * pinSize});
}

// The first ring stands while the input turns; the second ring turns 1/(n − 1)·1/N slower than
// the disc. Seen from the second ring, which is held: the first ring turns at 1/168.
void SetAcbarSpeeds(BuildContext& ctx) {
  constexpr double n = kFirstRingPins, N = kSecondRingPins;
  for (int k = 1; k <= kAcbarMembers; ++k) Gears[k].OrbitSpeed = 1;
  SetSpeeds({{kAcbarDisc, kAcbarDisc, -n / (n - 1)}});
  for (int k = 0; k < kRollers; ++k)
    PlanetStageSpeeds(kAcbarEccentric, kAcbarDisc, kFirstAcbarRoller + k);
  SetSpeeds({{kFirstRing, kFirstRing, 0, 0.0}});
  for (int k = 0; k < kFirstRingPins; ++k) ctx.CopySpeeds(kFirstFirstPin + k, kFirstRing);
  SetSpeeds({{kFirstAcbarOutputPin, kFirstAcbarOutputPin + kOutputPins - 1, 0, -1 / (n - 1)}});
  ctx.CopySpeeds(kFlange, kFirstAcbarOutputPin);
  ctx.CopySpeeds(kAcbarOutput, kFirstAcbarOutputPin);
  ctx.CopySpeeds(kSecondEccentric, kAcbarEccentric);
  SetSpeeds({{kSecondProfile, kSecondProfile, -n / (n - 1)},
             {kSecondRing, kSecondRing, -n / (n - 1) * (N - 1) / N}});
  ctx.CopySpeeds(kOppositeEccentric, kAcbarDisc);
  for (int k = 0; k < kSecondRingPins; ++k)
    Gears[kFirstSecondPin + k].OrbitSpeed = AbsoluteSpeed(kSecondRing);
  // Slot 67 is no member: it keeps its reset speeds.
  const double w = AbsoluteSpeed(kSecondRing);
  for (int k = 1; k <= kAcbarMembers; ++k) Gears[k].OrbitSpeed -= w;
  SpeedScale = 10.0;
}

// [SECTION] Example 138: the Compur double-cam reducer

constexpr double kTeethPerLobe = 18;  // e of the cam data
constexpr int kMaxLobeStep = 6;       // slider range 0..6
constexpr int kCage = 2;  // the cage must be gear 2: ModulationGear 2 selects LobesGear2

// The rollers "Ro" in their cage and the cage pins, drawn with the carriers.
int AddCamRollers(BuildContext& ctx, int Inner, int Count) {
  const GearDat& ic = Gears[Inner];
  const StyleRowDat& cams = StyleRows[1];
  const double m = 1.05 * ic.Module;
  const double z = std::abs(cams.LobesGear2 - cams.Lobes) * 0.5 * kTeethPerLobe;
  const int first = GearCount + 1;
  for (int k = 1; k <= Count; ++k)
    ctx.AddGear({.Name = "Ro", .ToothCount = z, .Module = m, .Parent = kCage,
                 .Distance = 0.5 * (m / 1.05) * (z + ic.ToothCount),
                 .PositionAngle = (k - 1) * 2 * Pi / Count, .Plane = 0,
                 .BodyRadius = 0.16 * m * z, .TeethShown = false, .Colours = kDiscColours});
  for (int k = 0; k < Count; ++k) {
    GearDat& pin = Gears[ctx.AddGearCopy(first + k)];
    pin.Module *= 0.4;
    pin.BodyRadius = 0;
    pin.Width = pin.Module;
    pin.Plane = 1;
    pin.IsCarrierGear = true;
    SetColours(pin, {0x808080, 0x808080});
    pin.NumberColor = 0x808080;
  }
  return first;
}

// The inner cam turns at 1 + L2/L1 while the cage turns at 1 and the outer cam stands; the cage's
// centre runs round the eccentric path at −r so that every roller follows both cams' waves.
void SetCamSpeeds(BuildContext& ctx, int Inner, int FirstRoller, int Rollers, int Outer, int Ex) {
  const StyleRowDat& cams = StyleRows[1];
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{kCage, Inner, static_cast<double>(cams.LobesGear2) / cams.Lobes},
             {FirstRoller, FirstRoller + 2 * Rollers - 1,
              -Gears[Outer].ToothCount / Gears[FirstRoller].ToothCount},
             {Outer, Outer, -1}});
  ctx.CopySpeeds(1, Inner);
  SetSpeeds({{kCage, kCage, Rollers + 1.0, -static_cast<double>(Rollers)}});
  ctx.CopySpeeds(Ex, kCage);
  Gears[Ex].RelativeSpeed = 0;
}

}  // namespace

// [SECTION] Definitions

void CycloidGearbox(BuildContext& ctx) {
  if (ctx.Variant == 1 || ctx.Variant == 2)
    OneStageCycloid(ctx);
  else if (ctx.Variant >= 3 && ctx.Variant <= 7)
    TwoStageCycloid(ctx);
}

void AcbarCycloidGearbox(BuildContext& ctx) {
  if (ctx.Variant != 1 && ctx.Variant != 2) return;
  HintText = "Acbar_Cyclo_Getriebe";
  TitleLines[0] = SelectLanguageText("Acbar-Cyclo-Getriebe", "Acbar cyclo gearbox");
  ExampleHelpContext = 380;
  const bool pinsInHoles = ctx.Variant == 2;
  GearCount = kAcbarSlots;  // slot 67 stays at its reset values

  AddAcbarEccentricAndDisc(ctx, pinsInHoles);
  AddAcbarRings(ctx);
  AddAcbarOutput(ctx, pinsInHoles);
  NumberColoursFromSecond(1, kAcbarMembers);
  StyleRows[1] = CycloidStyle(kFirstRingPins);
  StyleRows[2] = CycloidStyle(kSecondRingPins);
  SetAcbarSpeeds(ctx);
}

void CompurDoubleCamReducer(BuildContext& ctx) {
  HintText = "Compur_Doppelkurvengetriebe";
  TitleLines[0] =
      SelectLanguageText("Compur-Doppelkurvengetriebe", "Compur-Double cam speed reducer");
  ExampleHelpContext = 360;
  // Within 0..6 also on a rebuild in place: 2P + 15 members must fit the gear slots.
  const int P = ctx.UseSliderWithin(kMaxLobeStep);

  // The cam data come first: the members take their sizes from them.
  StyleRowDat& cams = StyleRows[1];
  cams = {.Lobes = P + 4, .LobesGear2 = P + 6, .Amplitude = 3.3, .BodyAmplitude = 0};
  const int r = static_cast<int>(Round((cams.Lobes + cams.LobesGear2) / 2.0));  // rollers

  // G 1 is hidden: the inner cam's wave follows its spin.
  ctx.AddGear({.ToothCount = 15, .Module = 1, .Colours = kHidden});
  ctx.AddGear({});  // the cage, filled once "Ex" is known
  const int inner = ctx.AddGear({.Name = "IC", .ToothCount = cams.Lobes * kTeethPerLobe,
                                 .Module = 1, .Plane = 0,
                                 .BodyRadius = 0.25 * cams.Lobes * kTeethPerLobe,
                                 .ModulationGear = 1, .TeethShown = false, .Hatched = true,
                                 .Colours = kDarkPlanetColours});
  const int firstRoller = AddCamRollers(ctx, inner, r);
  const GearDat& ic = Gears[inner];
  const double zOuter = 2 * Gears[firstRoller].ToothCount + ic.ToothCount;
  const int outer = ctx.AddGear({.Name = "OC", .ToothCount = zOuter, .Module = ic.Module,
                                 .Plane = 0,
                                 .BodyRadius = 0.55 * ic.Module * zOuter + cams.Amplitude,
                                 .LabelPosition = 3, .ModulationGear = kCage,
                                 .TeethShown = false, .Colours = kRingColours});
  constexpr double zEx = 35;
  const double mEx = 0.25 * ic.Module * ic.ToothCount / zEx;
  const int ex = ctx.AddGear({.Name = "Ex", .ToothCount = zEx, .Module = mEx,
                              .Distance = cams.Amplitude, .Plane = 0, .BodyRadius = 0.5 * mEx,
                              .TeethShown = false, .Colours = kSunColours});

  // The cage rides on "Ex"; the inner cam's body ends 2·amplitude past the eccentric.
  const double exRadius = 0.5 * mEx * zEx;
  const GearDat& oc = Gears[outer];
  ctx.SetGear(kCage, {.ToothCount = (ic.ToothCount + oc.ToothCount) * 0.5 + 0.12 * oc.BodyRadius,
                      .Module = ic.Module, .Distance = cams.Amplitude, .Plane = -1,
                      .BodyRadius = exRadius + 0.25 * ic.Module, .SpinOffset = Pi / r,
                      .TeethShown = false, .IsCarrierGear = true, .Colours = kGreyColours,
                      .NumberColor = kGreyColours.Second});
  Gears[inner].BodyRadius = exRadius + 2 * cams.Amplitude;

  SetCamSpeeds(ctx, inner, firstRoller, r, outer, ex);
  // Every build starts from angle 0, so a slider move restarts the motion.
  ZeroOrbitAndSpinAngles();
  RunMeshAnalysis = true;
}

}  // namespace tavrix
