// Step planets and compound planetary sets: the step planet in five applications, the
// mechanism after Dizezavi do Zoriz, the ZF Servoplan and the Ravigneaux set.
#include "catalogue/StepPlanets.h"

#include <array>
#include <initializer_list>
#include <numbers>
#include <utility>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"
#include "foundation/jvMultiple.h"

namespace tavrix {

namespace {






// A copy of gear From as the next member; its index, or 0 when all slots are in use.
int AddMemberCopy(int From) {
  if (GearCount >= MaxGears) return 0;
  CopyGearKeepingAngles(++GearCount, From);
  return GearCount;
}

// [SECTION] Example 40: the step planet

// One variant's values; variants 6 and beyond take the sixth column.
struct StepPlanetColumn {
  int Planets;          // p
  double Module;        // module of the sun and the first-step planets
  double SunTeeth;      // z1
  double PlanetTeeth;   // z2, first step
  double StepTeeth;     // z(p+2), second step
  double SunBodyDepth;  // sun body = 0.5·m·z − depth·m; 0: a plain disc
  double RingBodyAdd;   // ring body = add·m + 0.5·m·z
  double SpeedScale;    // SpeedScale of the variant
};

constexpr std::array<StepPlanetColumn, 6> kStepColumns{{
    {3, 1.0, 17, 55, 22, 4, 5, 0.5},
    {3, 1.0, 20, 34, 17, 0, 5, 0.5},
    {1, 0.2, 39, 16, 27, 0, 3, 2},
    {1, 1.0, 115, 5, 110, 8, 8, 1},
    {3, 1.0, 45, 20, 52, 5, 5, 1},
    {3, 1.0, 45, 20, 52, 0, 5, 1},
}};

// Gear numbers of one variant's members before any exchange.
struct StepPlanetSlots {
  int p;  // planet count
  int FirstStep(int i) const { return 1 + i; }
  int SecondStep(int i) const { return p + 1 + i; }
  int Ring() const { return 2 * p + 2; }
};

void SetStepPlanetTexts(int Variant) {
  if (Variant == 1) {
    TitleLines[0] = SelectLanguageText("Standgetriebe mit Stufenplaneten",
                                       "Gear set with fixed axles and step \"planets\"");
    TitleLines[1] =
        SelectLanguageText("(Anwendung z. B. in Renk-Windkraftgetrieben)",
                           "(Application for example in RENK-wind energy gearboxes)");
  } else {
    TitleLines[0] = SelectLanguageText("Umlaufrädergetriebe mit Stufenplaneten",
                                       "Epicyclic gear train with step planets");
  }
  if (Variant == 4)
    TitleLines[1] = SelectLanguageText("Uhrwerk nach Duzuzid Ezadar (um 1830)",
                                       "Clockwork by Duzuzid Ezadar (about 1830)");
  if (Variant == 5) TitleLines[1] = "IWAMATIC";
  ExampleHelpContext = Variant == 4 ? 110 : Variant == 5 ? 140 : 100;
}

void AddStepPlanetMembers(BuildContext& ctx, const StepPlanetColumn& col, StepPlanetSlots s) {
  const bool clock = ctx.Variant == 4;
  const double m1 = col.Module;
  const double z1 = col.SunTeeth;
  const double sunBody = col.SunBodyDepth > 0 ? 0.5 * m1 * z1 - col.SunBodyDepth * m1 : 0;
  ctx.AddGear({.Name = "1", .ToothCount = z1, .Module = m1, .Plane = -1, .ProfileShift = clock ? -1.0 : 0.0, .BodyRadius = sunBody, .Width = 10 * m1, .RollerRing = clock ? 1 : 0, .Colours = kSunColours});
  const double distance = 0.5 * m1 * (z1 + col.PlanetTeeth);
  for (int i = 1; i <= s.p; ++i)
    ctx.AddGear({.Name = "2", .ToothCount = col.PlanetTeeth, .Module = m1, .Distance = distance, .PositionAngle = PlanetAngle(i, s.p), .Plane = -1, .ProfileShift = clock ? 1.0 : 0.0, .Width = 10 * m1, .LabelPosition = clock ? 4 : 0, .Colours = {clock ? MemberPalette[3] : kPlanetColours.Fill, kPlanetColours.Second}});
  for (int i = 1; i <= s.p; ++i)
    ctx.AddGear({.Name = "3", .ToothCount = col.StepTeeth, .Distance = distance, .PositionAngle = PlanetAngle(i, s.p), .Plane = 1, .ProfileShift = clock ? -1.0 : 0.0, .BodyRadius = clock ? 0.5 * col.StepTeeth - 8 : 0.0, .AddendumFactor = ctx.Variant == 3 ? 0.75 : 1.0, .RollerRing = clock ? 1 : 0, .Colours = kDarkPlanetColours});
  const GearDat& step = Gears[s.SecondStep(1)];
  const double m = step.Module;
  const double ringTeeth = (z1 + col.PlanetTeeth) * m1 / m + col.StepTeeth;
  ctx.AddGear({.Name = "4", .ToothCount = ringTeeth, .Module = m, .Plane = 1, .ProfileShift = Gears[s.SecondStep(s.p)].ProfileShift, .BodyRadius = col.RingBodyAdd * m + 0.5 * m * ringTeeth, .AddendumFactor = step.AddendumFactor, .Colours = kRingColours});
  if (clock) {  // a wheel of the clockwork's train, drawn without teeth
    const double teeth = static_cast<double>(Round(0.45 * (ringTeeth - z1)));
    ctx.AddGear({.ToothCount = teeth, .Module = m1, .Distance = 0.5 * m1 * (ringTeeth - 0.5 * z1 - 2), .PositionAngle = kPi, .Plane = 1, .BodyRadius = 1 * m1, .Width = 10 * m1, .Colours = {0x808080, 0x808080}});
  }
}

void AddStepPlanetCarriers(BuildContext& ctx, StepPlanetSlots s) {
  if (ctx.Variant == 3) {
    ctx.AddCarrier({3, 2});
  } else if (ctx.Variant == 4) {
    ctx.AddCarrier({1, 2}).Layer = 1;
    ctx.AddCarrier({1, 5}).Layer = 1;
    ctx.AddCarrier({4, 4});
    ctx.AddCarrier({5, 5});
  } else {
    for (int b = 2; b <= s.p + 1; ++b) ctx.AddCarrier({b, b < s.p + 1 ? b + 1 : 2});
  }
}

void SetStepPlanetSpeeds(int Variant, StepPlanetSlots s) {
  const double z1 = Gears[1].ToothCount;
  const double z2 = Gears[s.FirstStep(1)].ToothCount;
  const double z3 = Gears[s.SecondStep(1)].ToothCount;
  const double zRing = Gears[s.Ring()].ToothCount;
  double wc = Variant == 1 ? 0.0 : 1.0;
  if (Variant == 4) wc = -(z2 * zRing) / (z1 * z3);  // the sun stands still, the ring turns
  SetOrbitSpeedOfAll(wc);
  Gears[1].RelativeSpeed = (z2 / z1) * (zRing / z3);
  for (int k = 2; k <= 2 * s.p + 1; ++k) Gears[k].RelativeSpeed = -zRing / z3;
  Gears[s.Ring()].RelativeSpeed = -1;
}

// The ring comes first and the second step before the first: the drawing order of a back view.
void DrawRingAndSecondStepFirst(StepPlanetSlots s) {
  ExchangeGearsKeepingAngles(1, s.Ring());
  for (int b = 2; b <= s.p + 1; ++b) ExchangeGearsKeepingAngles(b, b + s.p);
}

// The IWAMATIC's hatched discs over the exchanged members.
void AddIwamaticDiscs(const StepPlanetColumn& col, StepPlanetSlots s) {
  const double m1 = col.Module;
  const int ringDisc = AddMemberCopy(1);
  Gears[ringDisc].ToothCount -= 15;
  Gears[ringDisc].TeethShown = false;
  Gears[ringDisc].Hatched = true;
  Gears[ringDisc].FillColor = MemberPalette[2];

  const int carrierDisc = AddMemberCopy(s.p + 2);
  GearDat& carrier = Gears[carrierDisc];
  carrier.Name.clear();
  carrier.Module = 0.7;
  carrier.ToothCount *= 4;
  carrier.Distance = 0;
  carrier.BodyRadius = 0.5 * Gears[ringDisc].Module * Gears[ringDisc].ToothCount - 1.5 * m1;
  carrier.TeethShown = false;
  carrier.Hatched = true;
  carrier.RelativeSpeed = 0;
  carrier.NumberColor = carrier.SecondColor;
  carrier.FillColor = MemberPalette[3];

  const int sunDisc = AddMemberCopy(s.Ring());
  GearDat& sun = Gears[sunDisc];
  sun.Module = 0.5;
  sun.ToothCount -= 2;
  sun.Distance = 0;
  sun.BodyRadius = 0.5 * carrier.Module * carrier.ToothCount - 1.5 * m1;
  sun.TeethShown = false;
  sun.Hatched = true;
  sun.FillColor = ModelBackgroundColors[1];
}

}  // namespace

void StepPlanet(BuildContext& ctx) {
  HintText = "Stufenplanet";
  SetStepPlanetTexts(ctx.Variant);
  const StepPlanetColumn& col = kStepColumns[ctx.PickInt6(0, 1, 2, 3, 4, 5)];
  const StepPlanetSlots s{col.Planets};

  AddStepPlanetMembers(ctx, col, s);
  const double z1 = Gears[1].ToothCount;
  const double z2 = Gears[s.FirstStep(1)].ToothCount;
  const double z3 = Gears[s.SecondStep(1)].ToothCount;
  const double zRing = Gears[s.Ring()].ToothCount;
  if (IsMultipleOf(z1, z2, z3, zRing, s.p) && ctx.Variant != 5)
    for (int b = 2; b <= s.p + 1; ++b) Gears[b].Partner = b + s.p;
  AddStepPlanetCarriers(ctx, s);

  RollerRingDat& hub = ctx.AddRollerRing();
  hub.SpokeCount = 4;
  hub.BoreRadius = 0.5 * col.Module;
  hub.HubRadius = 10 * col.Module;
  hub.SpokeWidthHub = 2 * kPi / 9;
  hub.SpokeWidthRim = 0;
  hub.SpokeAngle = 0;

  SetStepPlanetSpeeds(ctx.Variant, s);

  // Partner links, carriers and the roller ring keep the numbers given before the exchanges.
  if (ctx.Variant == 3) ExchangeGearsKeepingAngles(1, 3);
  if (ctx.Variant == 4) DrawRingAndSecondStepFirst(s);
  if (ctx.Variant == 5) {
    SectionView2 = true;
    DrawRingAndSecondStepFirst(s);
    CarrierCount = 0;
    AddIwamaticDiscs(col, s);
  }
  SpeedScale = col.SpeedScale;
}

// [SECTION] Example 45: the mechanism after Dizezavi do Zoriz

void DizezaviMechanism(BuildContext& ctx) {
  HintText = "Rovaruzu_da_Dediv";
  TitleLines[0] = SelectLanguageText("Getriebe nach", "Mechanism according to") +
                  " Dizezavi do Zoriz";
  ExampleHelpContext = 150;

  constexpr double zWheel = 107, zPinion = 18, zFixed = 30, zIdler = 13, zOutput = 23;
  ctx.AddGear({.Name = "2", .ToothCount = zWheel, .Plane = -1, .BodyRadius = 1, .HoleCircle = 1, .Colours = kPlanetColours});
  ctx.AddGear({.Name = "1", .ToothCount = zPinion, .Distance = 0.5 * (zWheel + zPinion), .PositionAngle = -kPi / 4, .Plane = -1, .BodyRadius = 0.5, .Colours = kSunColours});
  ctx.AddGear({.Name = "3", .ToothCount = zFixed, .BodyRadius = 0.5, .Colours = kOliveColours});
  ctx.AddGear({.Name = "4", .ToothCount = zIdler, .Distance = 0.5 * (zFixed + zIdler), .PositionAngle = kPi, .BodyRadius = 0.5, .SpinOffset = kPi / zIdler, .Colours = kDarkPlanetColours});
  ctx.AddGear({.Name = "5", .ToothCount = zOutput, .Distance = 0.5 * (2 * zIdler + zFixed + zOutput), .PositionAngle = kPi, .BodyRadius = 0.5, .Colours = kRingColours});

  ctx.AddCarrier({4, 4});
  ctx.AddCarrier({5, 5});
  HolePitchDat& holes = ctx.AddHolePitch();
  holes.Positions = 7;
  holes.HoleCount = 6;
  holes.PocketDistance = 0.5 * zFixed + 0.25 * (zWheel - zFixed);
  holes.PocketRadius = 12.5;
  holes.StartAngle = 2 * kPi / 7 + kPi;

  // The wheel turns with the orbit of gears 4 and 5 round the fixed gear 3.
  SetOrbitSpeedOfAll(1);
  Gears[2].OrbitSpeed = 0;
  Gears[2].RelativeSpeed = -zWheel / zPinion;
  Gears[3].RelativeSpeed = -1;
  Gears[4].RelativeSpeed = zFixed / zIdler;
  Gears[5].RelativeSpeed = -zFixed / zOutput;
}

// [SECTION] Example 60: ZF Servoplan

namespace {

// Gear numbers by layout: without (variants 1-2) and with (3-4) the added step planets. The
// first layout writes gears 11..15 as well; they lie above its count and take no part.
struct ServoplanSlots {
  int Sun;     // "1"
  int Second;  // first of the two gears "2"
  int Ring;    // "5" or "6"
  int Third;   // first of the two gears "3" (Q)
  int Fourth;  // first of the four gears "4" (R)
  int Fifth;   // first of the four gears "5"
  int Frame;   // the undrawn copy of the ring
  int Count;   // GearCount
};

constexpr std::array<ServoplanSlots, 2> kServoplanSlots{{{1, 2, 4, 5, 7, 11, 15, 10},
                                                        {1, 2, 10, 4, 6, 11, 15, 15}}};

// One variant's values (variants 1..4; others take the fourth).
struct ServoplanColumn {
  double SunTeeth;       // "1", module 0.5
  double SecondTeeth;    // "2", module 0.5
  double RingTeeth;      // ring, module 1
  double ThirdTeeth;     // "3"
  double ThirdShift;     // profile shift of "3"
  double ThirdPlane;     // plane of "3" and "4"
  double FrameBodyAdd;   // frame body = add·m + 0.5·m·z
};

constexpr std::array<ServoplanColumn, 4> kServoplanColumns{{
    {33, 63, 143, 13, 0.679, 1, 4},
    {13, 104, 143, 11, 0.013, 1, 4},
    {33, 63, 108, 13, 0.679, 0, 18.5},
    {13, 104, 108, 11, 0.013, 0, 18.5},
}};

constexpr double kServoSmallModule = 0.5;
constexpr double kFourthTeeth = 50;
constexpr double kFifthTeeth = 15;
constexpr double kFourthDistance = 46.5;

void AddServoplanMembers(BuildContext& ctx, const ServoplanColumn& col, const ServoplanSlots& s,
                         bool withFifth) {
  constexpr double m = kServoSmallModule;
  ctx.SetGear(s.Sun, {.Name = "1", .ToothCount = col.SunTeeth, .Module = m, .Plane = -1, .Width = 15 * m, .Colours = kSunColours});
  for (int k = 0; k < 2; ++k) {
    const double distance = 0.5 * m * (col.SunTeeth + col.SecondTeeth);
    ctx.SetGear(s.Second + k, {.Name = "2", .ToothCount = col.SecondTeeth, .Module = m, .Distance = distance, .PositionAngle = k * kPi, .Plane = -1, .Width = 15 * m, .Colours = kSunColours});
    ctx.SetGear(s.Third + k, {.Name = "3", .ToothCount = col.ThirdTeeth, .Distance = distance, .PositionAngle = k * kPi, .Plane = col.ThirdPlane, .ProfileShift = col.ThirdShift, .Colours = kPlanetColours});
  }
  ctx.SetGear(s.Ring, {.Name = withFifth ? "6" : "5", .ToothCount = col.RingTeeth, .Plane = 1, .BodyRadius = 0.5 * col.RingTeeth + 10, .Colours = kRingColours});

  // Each gear "4" meshes with one gear "3".
  const GearDat& q = Gears[s.Third];
  const double theta = CosineRuleAngle(0.5 * (kFourthTeeth + q.ToothCount + 2 * q.ProfileShift),
                                       kFourthDistance, q.Distance);
  const std::array<double, 4> angles{theta, -theta, kPi + theta, kPi - theta};
  for (int j = 0; j < 4; ++j) {
    ctx.SetGear(s.Fourth + j, {.Name = "4", .ToothCount = kFourthTeeth, .Distance = kFourthDistance, .PositionAngle = angles[j], .Plane = col.ThirdPlane, .Colours = kPlanetColours});
    ctx.SetGear(s.Fifth + j, {.Name = "5", .ToothCount = kFifthTeeth, .Distance = kFourthDistance, .PositionAngle = angles[j], .Plane = 1, .Colours = kPlanetColours});
  }

  CopyGearKeepingAngles(s.Frame, s.Ring);
  GearDat& frame = Gears[s.Frame];
  frame.FillColor = 0;
  frame.SecondColor = 0;
  frame.TeethShown = false;
  frame.BodyRadius = col.FrameBodyAdd * frame.Module + 0.5 * frame.Module * frame.ToothCount;
}

void AddServoplanCarriers(BuildContext& ctx, const ServoplanSlots& s) {
  const int q = s.Third;
  const int r = s.Fourth;
  ctx.AddCarrier({q, r});
  ctx.AddCarrier({q, r + 1});
  ctx.AddCarrier({q + 1, r + 2});
  ctx.AddCarrier({q + 1, r + 3});
  ctx.AddCarrier({r, r + 3});
  ctx.AddCarrier({r + 1, r + 2});
}

// The ring stands still and the carrier turns at 1.
void SetServoplanSpeeds(BuildContext& ctx, const ServoplanSlots& s, bool withFifth) {
  for (int k = 1; k <= s.Frame; ++k) Gears[k].OrbitSpeed = 1;
  const double zSun = Gears[s.Sun].ToothCount;
  const double z2 = Gears[s.Second].ToothCount;
  const double zRing = Gears[s.Ring].ToothCount;
  const double zQ = Gears[s.Third].ToothCount;
  Gears[s.Ring].RelativeSpeed = -1;
  // Speed of the shaft "2"/"3" relative to the carrier.
  const double second = withFifth ? (kFourthTeeth / zQ) * (zRing / kFifthTeeth) : zRing / zQ;
  Gears[s.Sun].RelativeSpeed = -(z2 / zSun) * second;
  for (int k = 0; k < 2; ++k) Gears[s.Second + k].RelativeSpeed = second;
  for (int k = 0; k < 2; ++k) ctx.CopySpeeds(s.Third + k, s.Second);
  const double fourth = withFifth ? -zRing / kFifthTeeth : -zRing / kFourthTeeth;
  for (int j = 0; j < 4; ++j) Gears[s.Fourth + j].RelativeSpeed = fourth;
  if (withFifth)
    for (int j = 0; j < 4; ++j) ctx.CopySpeeds(s.Fifth + j, s.Fourth);
}

}  // namespace

void Servoplan(BuildContext& ctx) {
  HintText = "ZF_Servoplan";
  TitleLines[0] = "ZF-Servoplan";
  if (ctx.Variant > 2)
    TitleLines[0] += "  (" +
                     SelectLanguageText("Variante mit zusätzlichen Stufenplaneten",
                                        "variant with additional step planets") +
                     ")";
  TitleLines[1] =
      SelectLanguageText("Kompaktgetriebe für Servomotoren", "Gearbox for servo-assisted drives");
  ExampleHelpContext = 200;

  const int column = ctx.PickInt4(0, 1, 2, 3);
  const bool withFifth = column >= 2;
  const ServoplanColumn& col = kServoplanColumns[column];
  const ServoplanSlots& s = kServoplanSlots[withFifth ? 1 : 0];
  GearCount = s.Count;
  AddServoplanMembers(ctx, col, s, withFifth);
  AddServoplanCarriers(ctx, s);
  SetServoplanSpeeds(ctx, s, withFifth);
  SpeedScale = 40 / AbsoluteSpeed(s.Sun);  // the sun turns at 40 after scaling
}

// [SECTION] Example 70: Ravigneaux set

void RavigneauxSet(BuildContext& ctx) {
  HintText = "Ravigneaux_Satz";
  TitleLines[0] = SelectLanguageText("Ravigneaux-Satz", "Ravigneaux gear set");
  ExampleHelpContext = 210;

  constexpr int p = 3;
  constexpr double zSun = 25, zShort = 16, zLong = 16, zRing = 64;
  const double shortDistance = 0.5 * (zSun + zShort);
  const double longDistance = 0.5 * (zRing - zLong);
  // Each short planet is turned until it meets a long planet.
  const double theta = CosineRuleAngle(0.5 * (zShort + zLong), shortDistance, longDistance);

  ctx.AddGear({.Name = "1", .ToothCount = zSun, .Plane = -1, .Colours = kSunColours});
  for (int i = 1; i <= p; ++i)
    ctx.AddGear({.Name = "2", .ToothCount = zShort, .Distance = shortDistance, .PositionAngle = PlanetAngle(i, p) + theta, .Plane = -1, .Colours = kPlanetColours});
  for (int i = 1; i <= p; ++i)
    ctx.AddGear({.Name = "3a", .ToothCount = zLong, .Distance = longDistance, .PositionAngle = PlanetAngle(i, p), .Plane = -1, .Colours = kPlanetColours});
  ctx.AddGear({.Name = "4", .ToothCount = zRing, .Plane = -1, .BodyRadius = 0.5 * zRing + 4, .Colours = kRingColours});
  for (int i = 1; i <= p; ++i)
    ctx.AddGear({.Name = "3", .ToothCount = Gears[2].ToothCount, .Distance = Gears[5].Distance, .PositionAngle = PlanetAngle(i, p), .Plane = 1, .Partner = i + 4, .Colours = kOliveColours});
  const double zSecondSun = zRing - 2 * Gears[9].ToothCount;
  ctx.AddGear({.Name = "5", .ToothCount = zSecondSun, .PositionAngle = kPi, .Plane = 1, .BodyRadius = 0.5 * zSecondSun - 2, .Colours = kDarkPlanetColours});

  for (const int b : {2, 3, 4, 9, 10, 11}) ctx.AddCarrier({1, b});
  for (const int b : {2, 3, 4}) ctx.AddCarrier({b, b + 7});
  ctx.AddCarrier({2, 10});
  ctx.AddCarrier({3, 11});
  ctx.AddCarrier({4, 9});

  SetOrbitSpeedOfAll(1);
  const double z5 = Gears[5].ToothCount;
  const double z9 = Gears[9].ToothCount;
  const double z12 = Gears[12].ToothCount;
  auto setRelative = [](std::initializer_list<int> Members, double Speed) {
    for (const int k : Members) Gears[k].RelativeSpeed = Speed;
  };
  if (ctx.Variant == 1) {  // the second sun is held
    const double k = z12 / z9;
    setRelative({1}, k * z5 / zSun);
    setRelative({2, 3, 4}, -k * z5 / zShort);
    setRelative({5, 6, 7, 9, 10, 11}, k);
    setRelative({8}, k * z5 / zRing);
    setRelative({12}, -1);
  } else {  // the ring is held
    const double k = zRing / z5;
    setRelative({1}, -zRing / zSun);
    setRelative({2, 3, 4}, zRing / zShort);
    setRelative({5, 6, 7, 9, 10, 11}, -k);
    setRelative({8}, -1);
    setRelative({12}, k * z9 / z12);
  }
}

}  // namespace tavrix
