// Example 140: the circular translation drive and the multi-turn actuator (variants 1-4), the
// eccentric-shaft gear sets with needle rollers and output pins (5-7), an eccentric reducer with a
// two-stage internal pair (8) and a planetary set on an eccentric (10). One function per picture.
//
// In every picture an eccentric is a member a little off the centre whose orbit is the input; a
// gear that runs on it takes it as parent. Pins stand in holes whose radius exceeds theirs by the
// eccentricity, so a pin keeps touching its hole's wall while the member with the holes circles.
#include "catalogue/CircularTranslation.h"

#include <array>
#include <string>

#include "catalogue/BuilderRoutines.h"

namespace tavrix {

namespace {

// Output pins and other members that only carry or guide: equal colours keep them out of meshes.
constexpr MemberColours kPinColours{0x800000, 0x800000};
constexpr MemberColours kHoleDiscColours{0xFF0000, 0xFF0000};
constexpr MemberColours kOutputColours = kDarkPlanetColours;  // the output disc "5"
constexpr TColor kDarkRed = 0x000080;

// The pale yellow of shafts and eccentric discs.
MemberColours PaleShaftColours() { return {ModelBackgroundColors[1], kDarkRed}; }
MemberColours PaleDiscColours() { return {ModelBackgroundColors[1], ModelBackgroundColors[1]}; }

// Members drawn without teeth show their tooth number in their second colour.
void NumberInSecondColourWithoutTeeth() {
  for (int k = 1; k <= GearCount; ++k)
    if (!Gears[k].TeethShown) Gears[k].NumberColor = Gears[k].SecondColor;
}

// [SECTION] Variants 1-4: circular translation and multi-turn actuator

constexpr double kTranslationModule = 1;      // m1
constexpr double kTranslationRingTeeth = 51;  // z1, the ring "2"
constexpr double kPinCircle = 12;             // pins from their member's centre, holes from the disc's
constexpr int kAddendumSliderMax = 20;        // the range a fresh build leaves the slider at

constexpr MemberColours kWebColours{0x808000, 0x808000};  // the face of gear "1", in no mesh
constexpr MemberColours kEccentricColours{0x00FFFF, 0x00FFFF};

// One variant's column.
struct TranslationColumn {
  bool Translates;       // the hole disc is held, so the member on the eccentric translates
  bool RingOnEccentric;  // the ring "2" runs on the eccentric and "1" sits on the centre
  bool Slider;           // the slider lengthens the teeth of both gears
  double PinionTeeth;    // z2 of "1"
  int Pins;              // c
  double Addendum;       // AddendumFactor of both gears before the slider's share
  double DiscTeethLess;  // the hole disc has z2 − this teeth
  double DiscBody;       // its body reaches this·m beyond the eccentricity
  double PinExtra;       // pins of (extra + z1 − z2)·2 teeth of module m/2
  int Model;             // 3D ModelId of slot A; 0 = none
  int ModelGroup;        // 3D ModelGroupId; 0 = its own
};

constexpr std::array<TranslationColumn, 4> kTranslationColumns{{
    // translates  ring out slider  z2  c  addendum less  body extra model group
    {true,         false,   false,  46, 3, 1.0,     6,    2,   0,    52,   0},
    {false,        false,   true,   49, 4, 0.5,     10,   2,   6,    51,   52},
    {false,        true,    false,  46, 3, 1.0,     10,   2,   0,    0,    0},
    {true,         true,    true,   49, 4, 0.5,     10,   4.5, 6,    0,    0},
}};

// Gears 1-5: the ring "2", the pinion "1" and its face, the eccentric and the hole disc; one of
// the two gears on the eccentric, the other on the centre.
void AddTranslationGears(BuildContext& ctx, const TranslationColumn& col, double Addendum) {
  constexpr double m = kTranslationModule, z1 = kTranslationRingTeeth;
  const double z2 = col.PinionTeeth;
  const double e = 0.5 * m * (z1 - z2);
  const bool ringOut = col.RingOnEccentric;
  const std::array<GearRow, 5> members{{
      {.Name = "2", .ToothCount = z1, .Module = m, .Distance = ringOut ? e : 0, .Plane = -1,
       .BodyRadius = BodyAbovePitch(m, z1, 4), .AddendumFactor = Addendum,
       .RollerRing = ringOut ? 1 : 0, .Colours = kRingColours},
      {.Name = "1", .ToothCount = z2, .Module = m, .Distance = ringOut ? 0 : e, .Plane = -1,
       .BodyRadius = BodyBelowPitch(m, z2, 4), .AddendumFactor = Addendum,
       .Colours = kOliveColours},
      // The face of "1"; with the ring on the eccentric an undrawn frame round it.
      {.ToothCount = ringOut ? z1 + 3 : z2 - 5, .Module = m, .Distance = e, .Plane = -1,
       .BodyRadius = 0.5 * m, .Colours = ringOut ? kHidden : kWebColours},
      {.ToothCount = 0.01, .Module = m, .Plane = 1, .BodyRadius = 0.5 * m * (z1 - z2 + 1.5),
       .Colours = kEccentricColours},
      {.ToothCount = z2 - col.DiscTeethLess, .Module = m, .Plane = 1,
       .BodyRadius = col.DiscBody * m + e, .HoleCircle = 1, .Hatched = true,
       .Colours = kHoleDiscColours},
  }};
  ctx.AddGears(members);
}

// The pins on the member that runs on the eccentric, one hole of the disc round each.
void AddTranslationPins(BuildContext& ctx, const TranslationColumn& col) {
  constexpr double m = kTranslationModule, z1 = kTranslationRingTeeth;
  const double z2 = col.PinionTeeth;
  const int c = col.Pins;
  const MemberColours colours = col.RingOnEccentric ? MemberColours{0x0000FF, MemberPalette[5]}
                                                    : MemberColours{0xFFFF00, MemberPalette[4]};
  ctx.AddPlanets({.ToothCount = (col.PinExtra + z1 - z2) * 2, .Module = m / 2,
                  .Parent = col.RingOnEccentric ? 1 : 2, .Distance = kPinCircle,
                  .PositionAngle = Pi, .Plane = 1, .BodyRadius = 0, .Colours = colours,
                  .NumberColor = colours.Second},
                 {.Count = c});
  ctx.AddHolePitch({.Positions = c, .HoleCount = c, .PocketDistance = kPinCircle,
                    .PocketRadius = (0.5 * col.PinExtra + z1 - z2) * m, .StartAngle = Pi});
  ctx.AddRollerRing({.SpokeCount = c, .BoreRadius = 0.5 * m, .HubRadius = 6 * m,
                     .SpokeWidthHub = Pi / 3, .SpokeWidthRim = (2 * Pi / 3) / c,
                     .SpokeAngle = Pi, .SpokesBehind = true, .SpokeColor = MemberPalette[5]});
}

// The eccentric turns at 1 with the centred gear held; the gears on either side of the mesh turn
// at q relative to it, and the pins circle with the member that carries them. Where the hole
// disc is held instead, every orbit drops by the disc's speed.
void SetTranslationSpeeds(const TranslationColumn& col) {
  const double z1 = kTranslationRingTeeth, z2 = col.PinionTeeth;
  const int centred = col.RingOnEccentric ? 2 : 1;
  const double q = col.RingOnEccentric ? z2 / z1 : z1 / z2;
  const int lastPin = 5 + col.Pins;
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, 5, -q}, {centred, centred, -1}, {6, lastPin, 0, 1 - q}});
  if (col.Translates) ReduceOrbitSpeedOfAll(1 - q);
  SpeedScale = 5.0;
}

void TranslationDrive(BuildContext& ctx) {
  const TranslationColumn& col = ctx.PickRow(kTranslationColumns);
  HintText = col.Translates ? "Kreisschiebung_1" : "Drehantrieb";
  TitleLines[0] = col.Translates ? SelectLanguageText("Kreisschiebung", "Circular translation")
                                 : SelectLanguageText("Drehantrieb", "Multi turn actuator");
  ExampleHelpContext = col.Translates ? 330 : 340;
  if (col.Model > 0) {
    ModelId[SlotA] = col.Model;
    ModelGroupId[SlotA] = col.ModelGroup;
    ModelStartMode[SlotA] = 2;
    ModelHelpContext = 6110;
  }

  double addendum = col.Addendum;
  if (col.Slider) {
    // The share P/Max of the range a fresh build leaves, P kept within it: a stale range from
    // another example can neither divide by zero nor stretch the teeth further.
    const int P = ctx.UseSliderWithin(kAddendumSliderMax);
    addendum += 0.5 * P / kAddendumSliderMax;
    if (addendum > 0.6)
      TitleLines[0] =
          SelectLanguageText("Kopfeingriffsstörung !!!", "Tooth tip interference !!!");
  }

  AddTranslationGears(ctx, col, addendum);
  AddTranslationPins(ctx, col);
  const int eccentricMember = col.RingOnEccentric ? 1 : 2;
  ctx.AddCarrier({eccentricMember, eccentricMember});  // the joint on the eccentric
  SetTranslationSpeeds(col);
}

// [SECTION] Variants 5-7: eccentric-shaft gear sets with needle rollers and output pins

constexpr double kShaftTeeth = 20;  // z of the eccentric E, module 1
constexpr double kDiscTeeth = 60;   // z of the disc "3"
constexpr int kOutputPins = 10;

// Slots of the members; 0 = not in the picture. Members behind come first, so they are drawn
// first.
struct ShaftSetSlots {
  int Fourth;         // the ring "4"
  int Twin;           // its twin in the plane behind
  int E;              // the eccentric
  int First;          // the input shaft "1"
  int Third;          // the disc "3" on E
  int Needles;        // first needle roller "2" round E
  int Pins;           // first output pin
  int Fifth;          // the output disc "5"
  int EBehind;        // E', the opposite eccentric behind
  int NeedlesBehind;  // first needle roller "2'" round E'
  int Behind;         // the disc "3'" or the housing on E'
  int OuterPins;      // first pin of the second pin ring
  int Sixth;          // the disc "6" round it
  int Frame;          // the undrawn ring X
};

//                                    4   twin E   1   3   2   pins 5   E'  2'  3'  outer 6   X
constexpr ShaftSetSlots kSingleDisc{  1,  2,   3,  4,  5,  6,  25,  35, 0,  0,  0,  0,    0,  0};
constexpr ShaftSetSlots kTwoDiscs{    22, 23,  24, 25, 26, 27, 46,  56, 1,  2,  21, 0,    0,  0};
constexpr ShaftSetSlots kOuterPinRing{19, 20,  22, 23, 24, 25, 41,  51, 21, 2,  18, 52,   68, 69};

// The eccentric E: a toothless disc of 20 teeth at Distance, straight up.
GearRow EccentricRow(double Distance) {
  return {.ToothCount = kShaftTeeth, .Module = 1, .Distance = Distance, .PositionAngle = Pi,
          .Plane = -1, .BodyRadius = 0, .TeethShown = false, .Colours = kSunColours};
}

// E' is E turned half round into the plane behind.
void CopyOppositeEccentric(int To, int E) {
  CopyGearKeepingAngles(To, E);
  Gears[To].PositionAngle = 0;
  Gears[To].Plane = -2;
}

// The input shaft "1": E made smaller and put on the centre.
void CopyInputShaft(int To, int E) {
  CopyGearKeepingAngles(To, E);
  GearDat& shaft = Gears[To];
  shaft.Name = "1";
  shaft.Module *= 0.75;
  shaft.Distance = 0;
  SetColours(shaft, PaleShaftColours());
}

// A twin of the ring in the plane behind, on the same shaft.
void CopyTwin(int To, int Ring) {
  CopyGearKeepingAngles(To, Ring);
  Gears[To].Plane = -2;
  Gears[To].Partner = Ring;
}

// Count needle rollers of module m(E)/2 and TeethPer·m(E)/m teeth round eccentric E, touching it:
// they run between E and the bore of the disc on it.
void SetNeedles(BuildContext& ctx, int First, int Count, int E, double TeethPer, const char* Name,
                MemberColours Colours, bool Hatched) {
  const GearDat& eccentric = Gears[E];
  const double m = 0.5 * eccentric.Module, z = TeethPer * eccentric.Module / m;
  const double distance = 0.5 * eccentric.Module * eccentric.ToothCount + 0.5 * m * z;
  for (int k = 0; k < Count; ++k) {
    const double angle = 2 * Pi * k / Count + Pi;
    ctx.SetGear(First + k, {.Name = Name, .ToothCount = z, .Module = m, .Parent = E,
                            .Distance = distance, .PositionAngle = angle, .Plane = eccentric.Plane,
                            .BodyRadius = 0, .SpinOffset = angle + Pi, .TeethShown = false,
                            .Hatched = Hatched, .Colours = Colours});
  }
}

// Count toothless pins of 20 teeth about the centre at Distance.
void SetPins(BuildContext& ctx, int First, int Count, double Module, double Distance,
             MemberColours Colours) {
  for (int k = 0; k < Count; ++k) {
    const double angle = 2 * Pi * k / Count + Pi;
    ctx.SetGear(First + k, {.ToothCount = 20, .Module = Module, .Distance = Distance,
                            .PositionAngle = angle, .Plane = -1, .BodyRadius = 0,
                            .SpinOffset = angle, .TeethShown = false, .Colours = Colours});
  }
}

// A toothless disc whose rim lies one module outside the pin circle at PinDistance and whose
// body line lies one module inside it.
GearRow PinDiscRow(const char* Name, double Teeth, double PinDistance, MemberColours Colours) {
  const double m = 2 * PinDistance / (Teeth - 2);
  return {.Name = Name, .ToothCount = Teeth, .Module = m, .Plane = -1,
          .BodyRadius = 0.5 * m * (Teeth - 4), .TeethShown = false, .Colours = Colours};
}

// Pins of module (20 − 4e)·m/40: 20 teeth give a radius of 5 − e at module 1 of the disc.
constexpr double PinModule(double Share, double e, double DiscModule) {
  return (20 - 4 * e) * Share * DiscModule / 20;
}

// Ring "4" held, the eccentric turning at 1: disc "3" turns backwards by the tooth difference,
// the needles roll between E and the bore of "3", and the output pins with disc "5" follow "3".
void SetFrontSetSpeeds(BuildContext& ctx, const ShaftSetSlots& s, int Needles) {
  const double z3 = Gears[s.Third].ToothCount, z4 = Gears[s.Fourth].ToothCount;
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{s.Third, s.Third, -z4 / z3}, {s.Fourth, s.Fourth, -1}});
  ctx.CopySpeeds(s.Twin, s.Fourth);
  for (int k = 0; k < Needles; ++k) PlanetStageSpeeds(s.E, s.Third, s.Needles + k);
  SetSpeeds({{s.Pins, s.Pins + kOutputPins - 1, 0, 1 - z4 / z3}});
  ctx.CopySpeeds(s.Fifth, s.Pins);
}

// E' and its needles behind turn as E and its needles in front.
void CopySpeedsBehind(BuildContext& ctx, const ShaftSetSlots& s, int Needles) {
  ctx.CopySpeeds(s.EBehind, s.E);
  for (int k = 0; k < Needles; ++k) ctx.CopySpeeds(s.NeedlesBehind + k, s.Needles + k);
}

// Variants 5 and 6 differ in the eccentricity and in a second disc on the opposite eccentric.
struct ShaftSetColumn {
  double Eccentricity;  // e
  bool OutputHeld;      // disc "5" stands still and ring "4" turns
  const ShaftSetSlots* Slots;
};

constexpr std::array<ShaftSetColumn, 2> kShaftSetColumns{{
    {2.5, true, &kSingleDisc},
    {1.5, false, &kTwoDiscs},
}};

constexpr int kShaftSetNeedles = 19;

void EccentricShaftSet(BuildContext& ctx) {
  const ShaftSetColumn& col = kShaftSetColumns[ctx.Variant == 5 ? 0 : 1];
  const ShaftSetSlots& s = *col.Slots;
  const bool behind = s.EBehind > 0;
  const double e = col.Eccentricity;
  HintText = "Exzentergetriebe";
  TitleLines[0] = SelectLanguageText("Exzentergetriebe", "Eccenter shaft gear set");
  ExampleHelpContext = 340;
  GearCount = s.Fifth;

  ctx.SetGear(s.E, EccentricRow(e));
  if (behind) CopyOppositeEccentric(s.EBehind, s.E);
  CopyInputShaft(s.First, s.E);
  const GearDat& E = Gears[s.E];
  ctx.SetGear(s.Third, {.Name = "3", .ToothCount = kDiscTeeth, .Module = E.Module, .Parent = s.E,
                        .Plane = -1, .BodyRadius = 0.5 * E.Module * E.ToothCount + 4 * E.Module,
                        .AddendumFactor = e < 1.99 ? 0.7 : 0.9, .HoleCircle = 1,
                        .Colours = kPlanetColours});
  if (behind) {
    CopyGearKeepingAngles(s.Behind, s.Third);
    GearDat& disc = Gears[s.Behind];
    disc.Name = "3'";
    disc.Plane = -2;
    disc.SpinOffset = Pi;
    disc.Parent = s.EBehind;
    disc.HoleCircle = 2;
    SetColours(disc, {MemberPalette[3], 0xFFFF00});
  }
  const GearDat& disc = Gears[s.Third];
  const double m = disc.Module, z4 = 2 * e + disc.ToothCount;
  ctx.SetGear(s.Fourth, {.Name = "4", .ToothCount = z4, .Module = m, .Plane = -1,
                         .BodyRadius = BodyAbovePitch(m, z4, 4) + (behind ? 0 : 1.5 * m),
                         .AddendumFactor = disc.AddendumFactor, .HoleCircle = behind ? 0 : 3,
                         .Colours = kRingColours});
  CopyTwin(s.Twin, s.Fourth);
  SetNeedles(ctx, s.Needles, kShaftSetNeedles, s.E, 4, "2", {0xFFFF00, MemberPalette[4]}, behind);
  if (behind)
    SetNeedles(ctx, s.NeedlesBehind, kShaftSetNeedles, s.EBehind, 4, "2'",
               {MemberPalette[4], 0xFFFF00}, true);
  const double pinDistance = 0.35 * m * disc.ToothCount;
  SetPins(ctx, s.Pins, kOutputPins, PinModule(0.5, e, m), pinDistance, kPinColours);
  ctx.SetGear(s.Fifth, PinDiscRow("5", 30, pinDistance, kOutputColours));
  NumberInSecondColourWithoutTeeth();

  // The holes of "3" (and of "3'", turned back by the half tooth its mesh phase turns it on) and
  // a bolt circle in "4".
  const HolePitchRow outputHoles{.Positions = kOutputPins, .HoleCount = kOutputPins,
                                 .PocketDistance = pinDistance, .PocketRadius = 5 * m,
                                 .StartAngle = 0};
  ctx.AddHolePitch(outputHoles);
  ctx.AddHolePitch(outputHoles).StartAngle += behind ? Pi / Gears[s.Behind].ToothCount : 0;
  const GearDat& ring = Gears[s.Fourth];
  ctx.AddHolePitch({.Positions = 30, .HoleCount = 30,
                    .PocketDistance = (0.5 * ring.Module * ring.ToothCount + ring.Module +
                                       ring.BodyRadius) / 2,
                    .PocketRadius = 0.5 * ring.Module, .StartAngle = (Pi / 2) / 30});

  SetFrontSetSpeeds(ctx, s, kShaftSetNeedles);
  if (behind) {
    CopySpeedsBehind(ctx, s, kShaftSetNeedles);
    ctx.CopySpeeds(s.Behind, s.Third);
  }
  const double w = AbsoluteSpeed(s.Fifth);
  if (col.OutputHeld) ReduceOrbitSpeedOfAll(w);
  SpeedScale = 5.0;
}

// Variant 7: ring "4" and disc "3" on opposite eccentrics, "4" guided by a second pin ring.
constexpr double kOuterPinEccentricity = 1.5;  // e; each eccentric lies e/2 off the centre
constexpr int kOuterPinSetNeedles = 16;
constexpr int kOuterPins = 16;

void EccentricShaftSetWithOuterPins(BuildContext& ctx) {
  const ShaftSetSlots& s = kOuterPinRing;
  constexpr double e = kOuterPinEccentricity;
  HintText = "Exzentergetriebe_1";
  TitleLines[0] = SelectLanguageText("Exzentergetriebe", "Eccenter shaft gear set");
  TitleLines[1] = SelectLanguageText("Warum einfach, wenn es auch kompliziert geht?", "");
  ExampleHelpContext = 340;
  GearCount = s.Frame;  // gear 1 keeps its reset values

  ctx.SetGear(s.E, EccentricRow(e / 2));
  CopyOppositeEccentric(s.EBehind, s.E);
  CopyInputShaft(s.First, s.E);
  const GearDat& E = Gears[s.E];
  const GearDat& eBehind = Gears[s.EBehind];
  ctx.SetGear(s.Third, {.Name = "3", .ToothCount = kDiscTeeth, .Module = E.Module, .Parent = s.E,
                        .Plane = -1, .BodyRadius = 0.5 * E.Module * E.ToothCount + 5 * E.Module,
                        .AddendumFactor = 0.7, .HoleCircle = 1, .Colours = kPlanetColours});
  const GearDat& disc = Gears[s.Third];
  const double m = disc.Module, z4 = 2 * e + disc.ToothCount;
  ctx.SetGear(s.Fourth, {.Name = "4", .ToothCount = z4, .Module = m, .Parent = s.EBehind,
                         .Plane = -1, .BodyRadius = BodyAbovePitch(m, z4, 10) + 1.5 * m,
                         .AddendumFactor = disc.AddendumFactor, .RollerRing = 1, .HoleCircle = 3,
                         .Colours = kRingColours});
  // The housing round the needles behind: not drawn.
  CopyGearKeepingAngles(s.Behind, s.Fourth);
  GearDat& housing = Gears[s.Behind];
  housing.ToothCount = z4 + 2;
  housing.Plane = -2;
  housing.BodyRadius = 0.5 * eBehind.Module * eBehind.ToothCount + 5 * housing.Module;
  housing.Parent = s.EBehind;
  housing.HoleCircle = 0;
  SetColours(housing, kHidden);
  housing.NumberColor = 0;
  CopyTwin(s.Twin, s.Fourth);

  const MemberColours needles{0xFFFF00, MemberPalette[4]};
  SetNeedles(ctx, s.Needles, kOuterPinSetNeedles, s.E, 5, "2", needles, true);
  SetNeedles(ctx, s.NeedlesBehind, kOuterPinSetNeedles, s.EBehind, 5, "2'", needles, true);
  const double pinDistance = 0.37 * m * disc.ToothCount;
  SetPins(ctx, s.Pins, kOutputPins, PinModule(0.5, e, m), pinDistance, kPinColours);
  ctx.SetGear(s.Fifth, PinDiscRow("5", 30, pinDistance, kOutputColours));
  const GearDat& ring = Gears[s.Fourth];
  const double outerDistance =
      (0.5 * ring.Module * ring.ToothCount + ring.Module + ring.BodyRadius) / 2;
  constexpr MemberColours purple{0x800080, 0x800080};
  SetPins(ctx, s.OuterPins, kOuterPins, PinModule(0.4, e, m), outerDistance, purple);
  ctx.SetGear(s.Sixth, PinDiscRow("6", 60, outerDistance, {0x800080, 0x0000FF}));
  ctx.SetGear(s.Frame, {.ToothCount = ring.ToothCount, .Module = ring.Module,
                        .BodyRadius = 0.51 * e + ring.BodyRadius, .Colours = kHidden});
  NumberInSecondColourWithoutTeeth();

  // "4" rides the needles behind on its hub.
  const double bore = 0.5 * eBehind.Module * eBehind.ToothCount + 5 * eBehind.Module;
  ctx.AddRollerRing({.SpokeCount = 8, .BoreRadius = bore, .HubRadius = 2 * eBehind.Module + bore,
                     .SpokeWidthHub = Pi / 9, .SpokeWidthRim = 0, .SpokeAngle = Pi / 8,
                     .SpokesBehind = true});
  const HolePitchRow outputHoles{.Positions = kOutputPins, .HoleCount = kOutputPins,
                                 .PocketDistance = pinDistance, .PocketRadius = 4.25 * m,
                                 .StartAngle = 0};
  ctx.AddHolePitch(outputHoles);
  ctx.AddHolePitch(outputHoles).StartAngle += Pi / housing.ToothCount;
  const GearDat& outerPin = Gears[s.OuterPins];
  ctx.AddHolePitch({.Positions = kOuterPins, .HoleCount = kOuterPins,
                    .PocketDistance = outerDistance,
                    .PocketRadius = 0.5 * outerPin.Module * outerPin.ToothCount + 0.5 * e,
                    .StartAngle = 0});

  // The output "5" is held: "3" translates and ring "4" turns with disc "6".
  SetFrontSetSpeeds(ctx, s, kOuterPinSetNeedles);
  CopySpeedsBehind(ctx, s, kOuterPinSetNeedles);
  ctx.CopySpeeds(s.Behind, s.Fourth);
  ctx.CopySpeeds(s.Sixth, s.Fourth);
  const double sixth = AbsoluteSpeed(s.Sixth);
  for (int k = 0; k < kOuterPins; ++k) Gears[s.OuterPins + k].OrbitSpeed = sixth;
  ReduceOrbitSpeedOfAll(AbsoluteSpeed(s.Fifth));
  SpeedScale = 5.0;
}

// [SECTION] Variant 8: eccentric reducer with a two-stage internal pair

void TwoStageEccentricSet(BuildContext& ctx) {
  HintText = "Exzentergetriebe";
  TitleLines[0] = SelectLanguageText("Exzentergetriebe", "Eccentic shaft gear set");
  ExampleHelpContext = 340;

  constexpr double m = 1, x = 0;  // m1, profile shift of "1" and "2"
  constexpr double z1 = 60, z2 = z1 - 3, z3 = z1 - 9, z4 = z3 - 3;
  constexpr double small = 0.2 * m;  // module of the shafts and pins
  constexpr double pinDistance = 0.5 * m * z4 - 9 * m;
  // "2" and "3" share the first eccentric; "4" sits on the second, as far again.
  const std::array<GearRow, 6> members{{
      {.Name = "1", .ToothCount = z1, .Module = m, .Plane = 0, .ProfileShift = x,
       .BodyRadius = BodyAbovePitch(m, z1, 3) + x * m, .Colours = kRingColours},
      {.Name = "2", .ToothCount = z2, .Module = m, .Distance = 1.5 * m, .Plane = 0,
       .ProfileShift = x, .BodyRadius = BodyBelowPitch(m, z2, 2), .Colours = kOliveColours},
      {.Name = "3", .ToothCount = z3, .Module = m, .Distance = 1.5 * m, .Plane = 0,
       .BodyRadius = BodyAbovePitch(m, z3, 1.5), .Partner = 2, .Colours = kOliveColours},
      {.Name = "4", .ToothCount = z4, .Module = m, .Distance = 3 * m, .Plane = 0,
       .BodyRadius = 7 * m, .HoleCircle = 1, .Colours = kPlanetColours},
      {.ToothCount = 70, .Module = small, .Distance = 3 * m, .Plane = 0, .BodyRadius = 0,
       .TeethShown = false, .Colours = PaleDiscColours(), .NumberColor = ModelBackgroundColors[1]},
      {.Name = SelectLanguageText("an", "in"), .ToothCount = 40, .Module = small, .Plane = 0,
       .BodyRadius = 0, .TeethShown = false, .Colours = kSunColours, .NumberColor = kDarkRed},
  }};
  ctx.AddGears(members);
  ctx.AddPlanets({.ToothCount = 30, .Module = small, .Distance = pinDistance, .Plane = 0,
                  .BodyRadius = 0, .TeethShown = false, .Colours = kPinColours,
                  .NumberColor = kPinColours.Second},
                 {.Count = 6, .Phase = 0.5});
  constexpr double zOut = 0.5 * z4 + 3;
  ctx.AddGear({.Name = SelectLanguageText("ab", "out"), .ToothCount = zOut, .Module = m,
               .Plane = 0, .BodyRadius = BodyAbovePitch(m, zOut, 3), .TeethShown = false,
               .Colours = kOutputColours, .NumberColor = kOutputColours.Second});
  SetAddendumFactorOfAll(0.6);
  ctx.AddHolePitch({.Positions = 6, .HoleCount = 6, .PocketDistance = pinDistance,
                    .PocketRadius = 6 * m, .StartAngle = Pi / 6});

  // "1" held, the input shaft and both eccentrics turning at 1; the pins and the output follow
  // "4".
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, 1, -1}, {2, 3, -z1 / z2}, {4, 4, -(z1 / z2) * (z3 / z4)}, {6, 6, 1, 0.0}});
  const double out = AbsoluteSpeed(4);
  SetSpeeds({{7, 12, 0, out}, {13, 13, out, 0.0}});
  SpeedScale = 5.0;
}

// [SECTION] Variant 10: planetary set on an eccentric

void EccentricPlanetarySet(BuildContext& ctx) {
  HintText = "Exzentergetriebe";
  TitleLines[0] = SelectLanguageText("Exzentergetriebe", "Eccentic shaft gear set");
  ExampleHelpContext = 340;

  constexpr double f = 2, m = 1;  // f: the eccentricity in modules
  constexpr double z3 = 17, z4 = 29, z8 = 2 * z4 + z3 + 2 * f;
  constexpr double planetDistance = 0.5 * m * (z3 + z4);
  // The carrier pins; the planets' bores fit them.
  constexpr double pinTeeth = 4 * f, pinRadius = 0.5 * m * pinTeeth;
  const GearRow carrier{.Name = "4", .ToothCount = 64, .Module = 1, .Parent = 3, .Plane = -1,
                        .BodyRadius = 14 * m, .SpinOffset = Pi / 4, .TeethShown = false,
                        .IsCarrierGear = true, .Colours = kOliveColours};
  const std::array<GearRow, 3> centre{{
      carrier,
      {.ToothCount = 18, .Module = m, .Plane = -1, .BodyRadius = 0.5 * m, .TeethShown = false,
       .Colours = PaleDiscColours()},
      {.Name = "1", .ToothCount = z3, .Module = m, .Distance = f * m, .Plane = 0,
       .BodyRadius = 1.5 * m * f, .Partner = 2, .Colours = kSunColours},
  }};
  ctx.AddGears(centre);
  ctx.AddPlanets({.Name = "2", .ToothCount = z4, .Module = m, .Parent = 3,
                  .Distance = planetDistance, .Plane = 0, .BodyRadius = BodyBelowPitch(m, z4, 4),
                  .Colours = kPlanetColours},
                 {.Count = 4});
  ctx.AddGear({.Name = "3", .ToothCount = z8, .Module = m, .Plane = 0,
               .BodyRadius = BodyAbovePitch(m, z8, 4), .Colours = kRingColours});
  ctx.AddPlanets({.ToothCount = 24, .Module = m, .Parent = 3, .Distance = planetDistance,
                  .Plane = 0, .BodyRadius = pinRadius, .TeethShown = false,
                  .Colours = kHoleDiscColours},
                 {.Count = 4});
  ctx.AddGear({.Name = "5", .ToothCount = 63, .Module = 1, .Plane = 1, .BodyRadius = 15 * m,
               .SpinOffset = Pi / 4, .TeethShown = false, .Hatched = true,
               .IsCarrierGear = true, .Colours = kOutputColours,
               .NumberColor = kOutputColours.Second});
  // The holes of the output round the carrier pins, whose radius exceeds theirs by f.
  ctx.AddPlanets({.ToothCount = 6 * f, .Module = m, .Distance = planetDistance, .Plane = 1,
                  .BodyRadius = 0, .TeethShown = false, .IsCarrierGear = true,
                  .Colours = kHoleDiscColours},
                 {.Count = 4});
  ctx.AddPlanets({.ToothCount = pinTeeth, .Module = m, .Parent = 3, .Distance = planetDistance,
                  .Plane = 1, .BodyRadius = 0, .SpinOffset = Pi / 4, .TeethShown = false,
                  .IsCarrierGear = true, .Colours = carrier.Colours,
                  .NumberColor = carrier.NumberColor},
                 {.Count = 4});

  // The ring held; the carrier and the output turn at w, the eccentric one faster.
  const double w = (z3 - 2 * f) / z8;
  SetSpeeds({{1, 1, 0, w}, {13, 21, 0, w}, {2, 2, 0, w + 1}});
  ctx.CopySpeeds(3, 2);
  SetSpeeds({{4, 7, -z3 / z4, w}, {9, 12, 0, w}, {8, 8, -w, w}});
  SpeedScale = 3.0;
}

}  // namespace

void CircularTranslationAndEccentricSets(BuildContext& ctx) {
  switch (ctx.Variant) {
    case 1: case 2: case 3: case 4:
      TranslationDrive(ctx);
      break;
    case 5: case 6:
      EccentricShaftSet(ctx);
      break;
    case 7:
      EccentricShaftSetWithOuterPins(ctx);
      break;
    case 8:
      TwoStageEccentricSet(ctx);
      break;
    case 10:
      EccentricPlanetarySet(ctx);
      break;
    default:  // 9 and any other: no picture, the model stays empty
      break;
  }
}

}  // namespace tavrix
