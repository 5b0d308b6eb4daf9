// Step planets and compound planetary sets: the step planet in five applications, the
// mechanism after Dizezavi do Zoriz, the ZF Servoplan and the Ravigneaux set.
#include "catalogue/StepPlanets.h"

#include <array>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"
#include "foundation/jvMultiple.h"

namespace tavrix {

namespace {

// [SECTION] Example 40: the step planet

// What a variant shows; the details the member table gives for one variant only follow from it.
enum class StepUse {
  Train,      // planets joined by a ring of carrier arms
  OnePlanet,  // one planet on an arm, the second step drawn first
  Clockwork,  // the sun held, sun and second step spoked, a wheel of the train shown
  Iwamatic,   // a section with hatched discs instead of carrier arms
};

constexpr double kStepModule = 1;  // second step and ring

// One variant's column of the member table; variant 6 and beyond take the sixth.
struct StepPlanetColumn {
  StepUse Use;
  int Planets;          // p
  double Module;        // m1 of the sun and the first step
  double SunTeeth;      // z1
  double PlanetTeeth;   // z2, first step
  double StepTeeth;     // z3, second step
  double SunBodyDepth;  // sun body 0.5·m·z − depth·m; 0: none
  double RingBodyAdd;   // ring body add·m + 0.5·m·z
  double StepAddendum;  // AddendumFactor of the second step and the ring

  // The ring meshes with the second step at the first step's centre distance.
  constexpr double RingTeeth() const {
    return (SunTeeth + PlanetTeeth) * Module / kStepModule + StepTeeth;
  }
};

constexpr std::array<StepPlanetColumn, 6> kStepColumns{{
    // use              p   m1    z1   z2   z3  depth  add  addendum
    {StepUse::Train,     3, 1.0,  17,  55,  22,    4,   5,  1},
    {StepUse::Train,     3, 1.0,  20,  34,  17,    0,   5,  1},
    {StepUse::OnePlanet, 1, 0.2,  39,  16,  27,    0,   3,  0.75},
    {StepUse::Clockwork, 1, 1.0, 115,   5, 110,    8,   8,  1},
    {StepUse::Iwamatic,  3, 1.0,  45,  20,  52,    5,   5,  1},
    {StepUse::Train,     3, 1.0,  45,  20,  52,    0,   5,  1},
}};

void AddStepPlanetMembers(BuildContext& ctx, const StepPlanetColumn& col) {
  const bool clock = col.Use == StepUse::Clockwork;
  const int p = col.Planets;
  const double m1 = col.Module, z1 = col.SunTeeth, z2 = col.PlanetTeeth, z3 = col.StepTeeth;
  constexpr double m = kStepModule;
  const double zRing = col.RingTeeth();
  const double distance = 0.5 * m1 * (z1 + z2);
  const double shift = clock ? -1.0 : 0.0;  // sun, second step and ring; the first step takes +1
  const int hub = clock ? 1 : 0;            // spoked hub of the sun and the second step
  const double sunBody = col.SunBodyDepth > 0 ? BodyBelowPitch(m1, z1, col.SunBodyDepth) : 0;
  ctx.AddGear({.Name = "1", .ToothCount = z1, .Module = m1, .Plane = -1, .ProfileShift = shift,
               .BodyRadius = sunBody, .RollerRing = hub, .Colours = kSunColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = z2, .Module = m1, .Distance = distance, .Plane = -1,
                  .ProfileShift = clock ? 1.0 : 0.0, .LabelPosition = clock ? 4 : 0,
                  .Colours = {clock ? MemberPalette[3] : kPlanetColours.Fill,
                              kPlanetColours.Second}},
                  {.Count = p});
  ctx.AddPlanets({.Name = "3", .ToothCount = z3, .Module = m, .Distance = distance, .Plane = 1,
                  .ProfileShift = shift, .BodyRadius = clock ? BodyBelowPitch(m, z3, 8) : 0.0,
                  .AddendumFactor = col.StepAddendum, .RollerRing = hub,
                  .Colours = kDarkPlanetColours}, {.Count = p});
  ctx.AddGear({.Name = "4", .ToothCount = zRing, .Module = m, .Plane = 1, .ProfileShift = shift,
               .BodyRadius = col.RingBodyAdd * m + 0.5 * m * zRing,
               .AddendumFactor = col.StepAddendum, .Colours = kRingColours});
  if (clock)  // a wheel of the clockwork's train; without a name it shows no teeth
    ctx.AddGear({.ToothCount = static_cast<double>(Round(0.45 * (zRing - z1))), .Module = m1,
                 .Distance = 0.5 * m1 * (zRing - 0.5 * z1 - 2), .PositionAngle = Pi, .Plane = 1,
                 .BodyRadius = 1 * m1, .Colours = {0x808080, 0x808080}});
}

// The ring comes first and the second step before the first: the drawing order of a back view.
void DrawRingAndSecondStepFirst(int p) {
  ExchangeGearsKeepingAngles(1, 2 * p + 2);
  for (int b = 2; b <= p + 1; ++b) ExchangeGearsKeepingAngles(b, b + p);
}

// A copy of member From drawn as a hatched disc without teeth.
GearDat& AddHatchedDisc(BuildContext& ctx, int From, TColor Fill) {
  GearDat& disc = Gears[ctx.AddGearCopy(From)];
  disc.TeethShown = false;
  disc.Hatched = true;
  disc.FillColor = Fill;
  return disc;
}

// The IWAMATIC's section after the exchanges: ring, carrier and sun as discs, each reaching to
// 1.5·m1 inside the pitch circle of the one before. The carrier disc is a copy of a planet so
// that it turns with the carrier.
void AddIwamaticDiscs(BuildContext& ctx, int p, double m1) {
  GearDat& ring = AddHatchedDisc(ctx, 1, MemberPalette[2]);
  ring.ToothCount -= 15;

  GearDat& carrier = AddHatchedDisc(ctx, p + 2, MemberPalette[3]);
  carrier.Name.clear();
  carrier.Module = 0.7;
  carrier.ToothCount *= 4;
  carrier.Distance = 0;
  carrier.BodyRadius = 0.5 * ring.Module * ring.ToothCount - 1.5 * m1;
  carrier.RelativeSpeed = 0;
  carrier.NumberColor = carrier.SecondColor;

  GearDat& sun = AddHatchedDisc(ctx, 2 * p + 2, ModelBackgroundColors[1]);
  sun.Module = 0.5;
  sun.ToothCount -= 2;
  sun.Distance = 0;
  sun.BodyRadius = 0.5 * carrier.Module * carrier.ToothCount - 1.5 * m1;
}

// Carriers and drawing order. Carriers, partner links and the hubs keep the gear numbers given
// before the exchanges, so an arm ends at whichever member an exchange puts in its slot.
void ArrangeStepPlanets(BuildContext& ctx, const StepPlanetColumn& col) {
  const int p = col.Planets;
  switch (col.Use) {
    case StepUse::Train:
      ctx.AddCarrierRing(2, p + 1);
      break;
    case StepUse::OnePlanet:  // the sun comes to gear 3: the arm runs from the centre
      ctx.AddCarrier({3, 2});
      ExchangeGearsKeepingAngles(1, 3);
      break;
    case StepUse::Clockwork:
      ctx.AddCarrier({.GearA = 1, .GearB = 2, .Layer = 1});
      ctx.AddCarrier({.GearA = 1, .GearB = 5, .Layer = 1});
      ctx.AddJoints(4, 5);
      DrawRingAndSecondStepFirst(p);
      break;
    case StepUse::Iwamatic:
      SectionView2 = true;
      ctx.AddCarrierRing(2, p + 1);
      DrawRingAndSecondStepFirst(p);
      CarrierCount = 0;  // the discs stand for the carrier
      AddIwamaticDiscs(ctx, p, col.Module);
      break;
  }
}

}  // namespace

void StepPlanet(BuildContext& ctx) {
  HintText = "Stufenplanet";
  TitleLines[0] = ctx.PickText2(
      SelectLanguageText("Standgetriebe mit Stufenplaneten",
                         "Gear set with fixed axles and step \"planets\""),
      SelectLanguageText("Umlaufrädergetriebe mit Stufenplaneten",
                         "Epicyclic gear train with step planets"));
  TitleLines[1] = ctx.PickText6(
      SelectLanguageText("(Anwendung z. B. in Renk-Windkraftgetrieben)",
                         "(Application for example in RENK-wind energy gearboxes)"),
      "", "",
      SelectLanguageText("Uhrwerk nach Duzuzid Ezadar (um 1830)",
                         "Clockwork by Duzuzid Ezadar (about 1830)"),
      "IWAMATIC", "");
  ExampleHelpContext = ctx.PickInt6(100, 100, 100, 110, 140, 100);

  const StepPlanetColumn& col = ctx.PickRow(kStepColumns);
  const int p = col.Planets;
  const double z1 = col.SunTeeth, z2 = col.PlanetTeeth, z3 = col.StepTeeth;
  const double zRing = col.RingTeeth();
  AddStepPlanetMembers(ctx, col);
  // The steps share a shaft where p planets fit evenly (the assembly condition).
  if (IsMultipleOf(z1, z2, z3, zRing, p) && col.Use != StepUse::Iwamatic) LinkPartners(2, p + 1, p);
  ctx.AddRollerRing({.SpokeCount = 4, .BoreRadius = 0.5 * col.Module, .HubRadius = 10 * col.Module,
                     .SpokeWidthHub = 2 * Pi / 9, .SpokeWidthRim = 0, .SpokeAngle = 0});

  // The carrier stands (fixed axles) or turns at 1; the clockwork holds its sun and turns the ring.
  const bool sunHeld = col.Use == StepUse::Clockwork;
  SetOrbitSpeedOfAll(sunHeld ? -(z2 * zRing) / (z1 * z3) : ctx.PickFloat2(0, 1));
  SetSpeeds({{1, 1, (z2 / z1) * (zRing / z3)}, {2, 2 * p + 1, -zRing / z3},
             {2 * p + 2, 2 * p + 2, -1}});

  ArrangeStepPlanets(ctx, col);
  SpeedScale = ctx.PickFloat6(0.5, 0.5, 2, 1, 1, 1);
}

// [SECTION] Example 45: the mechanism after Dizezavi do Zoriz

void DizezaviMechanism(BuildContext& ctx) {
  HintText = "Rovaruzu_da_Dediv";
  TitleLines[0] =
      SelectLanguageText("Getriebe nach", "Mechanism according to") + " Dizezavi do Zoriz";
  ExampleHelpContext = 150;

  constexpr double zWheel = 107, zPinion = 18, zFixed = 30, zIdler = 13, zOutput = 23;
  const std::array<GearRow, 5> members{{
      {.Name = "2", .ToothCount = zWheel, .Plane = -1, .BodyRadius = 1, .HoleCircle = 1,
       .Colours = kPlanetColours},
      {.Name = "1", .ToothCount = zPinion, .Distance = 0.5 * (zWheel + zPinion),
       .PositionAngle = -Pi / 4, .Plane = -1, .BodyRadius = 0.5, .Colours = kSunColours},
      {.Name = "3", .ToothCount = zFixed, .BodyRadius = 0.5, .Colours = kOliveColours},
      {.Name = "4", .ToothCount = zIdler, .Distance = 0.5 * (zFixed + zIdler), .PositionAngle = Pi,
       .BodyRadius = 0.5, .SpinOffset = Pi / zIdler, .Colours = kDarkPlanetColours},
      {.Name = "5", .ToothCount = zOutput, .Distance = 0.5 * (2 * zIdler + zFixed + zOutput),
       .PositionAngle = Pi, .BodyRadius = 0.5, .Colours = kRingColours},
  }};
  ctx.AddGears(members);
  ctx.AddJoints(4, 5);
  ctx.AddHolePitch({.Positions = 7, .HoleCount = 6,
                    .PocketDistance = 0.5 * zFixed + 0.25 * (zWheel - zFixed), .PocketRadius = 12.5,
                    .StartAngle = 2 * Pi / 7 + Pi});

  // The pinion drives the wheel, which turns with the orbit of gears 4 and 5 round the fixed
  // gear 3.
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{2, 2, -zWheel / zPinion, 0.0}, {3, 3, -1}, {4, 4, zFixed / zIdler},
             {5, 5, -zFixed / zOutput}});
}

// [SECTION] Example 60: ZF Servoplan

namespace {

// Gear numbers of the two layouts: without (variants 1-2) and with (3-4) the added step planets.
// The first layout writes gears 11..15 as well; they lie above its count and take no part.
struct ServoplanLayout {
  bool StepPlanets;      // a gear "5" on each gear "4" meshes with the ring
  const char* RingName;  // "5" or "6"
  int Count;             // GearCount
  int Sun;               // "1"
  int Second;            // first of the two gears "2"
  int Third;             // first of the two gears "3" (Q)
  int Fourth;            // first of the four gears "4" (R)
  int Ring;              // the ring
  int Fifth;             // first of the four gears "5"
  int Frame;             // the undrawn copy of the ring
};

constexpr std::array<ServoplanLayout, 2> kServoplanLayouts{{
    // steps  ring  count sun "2" "3" "4" ring "5" frame
    {false,   "5",  10,   1,  2,  5,  7,  4,   11, 15},
    {true,    "6",  15,   1,  2,  4,  6,  10,  11, 15},
}};

// One variant's values (variants 1..4; others take the fourth).
struct ServoplanColumn {
  double SunTeeth;      // "1", module 0.5
  double SecondTeeth;   // "2", module 0.5
  double RingTeeth;     // ring, module 1
  double ThirdTeeth;    // "3"
  double ThirdShift;    // profile shift of "3"
  double ThirdPlane;    // plane of "3" and "4"
  double FrameBodyAdd;  // frame body = add·m + 0.5·m·z
};

constexpr std::array<ServoplanColumn, 4> kServoplanColumns{{
    // "1" "2"  ring "3" shift  plane frame
    {33,  63, 143, 13, 0.679, 1,  4},
    {13, 104, 143, 11, 0.013, 1,  4},
    {33,  63, 108, 13, 0.679, 0, 18.5},
    {13, 104, 108, 11, 0.013, 0, 18.5},
}};

constexpr double kServoSmallModule = 0.5;  // sun and gears "2"
constexpr double kServoRingModule = 1;
constexpr double kFourthTeeth = 50;
constexpr double kFifthTeeth = 15;
constexpr double kFourthDistance = 46.5;

void SetServoplanMembers(BuildContext& ctx, const ServoplanColumn& col, const ServoplanLayout& s) {
  constexpr double m = kServoSmallModule;
  const double distance = 0.5 * m * (col.SunTeeth + col.SecondTeeth);
  ctx.SetGear(s.Sun, {.Name = "1", .ToothCount = col.SunTeeth, .Module = m, .Plane = -1,
                      .Width = 15 * m, .Colours = kSunColours});
  for (int k = 0; k < 2; ++k) {
    ctx.SetGear(s.Second + k, {.Name = "2", .ToothCount = col.SecondTeeth, .Module = m,
                               .Distance = distance, .PositionAngle = k * Pi, .Plane = -1,
                               .Width = 15 * m, .Colours = kSunColours});
    ctx.SetGear(s.Third + k, {.Name = "3", .ToothCount = col.ThirdTeeth, .Distance = distance,
                              .PositionAngle = k * Pi, .Plane = col.ThirdPlane,
                              .ProfileShift = col.ThirdShift, .Colours = kPlanetColours});
  }
  // The frame is the ring undrawn, with a wider body.
  constexpr double mRing = kServoRingModule;
  ctx.SetGear(s.Ring, {.Name = s.RingName, .ToothCount = col.RingTeeth, .Module = mRing, .Plane = 1,
                       .BodyRadius = 0.5 * col.RingTeeth + 10, .Colours = kRingColours});
  ctx.SetGear(s.Frame, {.Name = s.RingName, .ToothCount = col.RingTeeth, .Module = mRing,
                        .Plane = 1,
                        .BodyRadius = col.FrameBodyAdd * mRing + 0.5 * mRing * col.RingTeeth,
                        .TeethShown = false, .Colours = kHidden});

  // Each gear "4" meshes with one gear "3".
  const double theta = CosineRuleAngle(0.5 * (kFourthTeeth + col.ThirdTeeth + 2 * col.ThirdShift),
                                       kFourthDistance, distance);
  const std::array<double, 4> angles{theta, -theta, Pi + theta, Pi - theta};
  for (int j = 0; j < 4; ++j) {
    ctx.SetGear(s.Fourth + j, {.Name = "4", .ToothCount = kFourthTeeth, .Distance = kFourthDistance,
                               .PositionAngle = angles[j], .Plane = col.ThirdPlane,
                               .Colours = kPlanetColours});
    ctx.SetGear(s.Fifth + j, {.Name = "5", .ToothCount = kFifthTeeth, .Distance = kFourthDistance,
                              .PositionAngle = angles[j], .Plane = 1, .Colours = kPlanetColours});
  }
}

// The carrier turns at 1 and the ring stands still.
void SetServoplanSpeeds(const ServoplanColumn& col, const ServoplanLayout& s) {
  const double zSun = col.SunTeeth, z2 = col.SecondTeeth;
  const double zRing = col.RingTeeth, zQ = col.ThirdTeeth;
  // Relative to the carrier: the shaft "2"/"3", and each gear "4" with its gear "5".
  const double second = s.StepPlanets ? (kFourthTeeth / zQ) * (zRing / kFifthTeeth) : zRing / zQ;
  const double fourth = s.StepPlanets ? -zRing / kFifthTeeth : -zRing / kFourthTeeth;
  SetSpeeds({{1, s.Frame, 0, 1}});  // up to the frame's slot whatever the layout's count
  SetSpeeds({{s.Sun, s.Sun, -(z2 / zSun) * second}, {s.Second, s.Second + 1, second},
             {s.Third, s.Third + 1, second}, {s.Fourth, s.Fourth + 3, fourth},
             {s.Ring, s.Ring, -1}});
  if (s.StepPlanets) SetSpeeds({{s.Fifth, s.Fifth + 3, fourth}});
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

  const ServoplanColumn& col = ctx.PickRow(kServoplanColumns);
  const ServoplanLayout& s = kServoplanLayouts[ctx.PickInt4(0, 0, 1, 1)];  // step planets from 3
  GearCount = s.Count;
  SetServoplanMembers(ctx, col, s);
  const int q = s.Third, r = s.Fourth;
  const std::array<CarrierRow, 6> arms{{{q, r}, {q, r + 1}, {q + 1, r + 2}, {q + 1, r + 3},
                                       {r, r + 3}, {r + 1, r + 2}}};
  ctx.AddCarriers(arms);
  SetServoplanSpeeds(col, s);
  SpeedScale = 40 / AbsoluteSpeed(s.Sun);  // the sun turns at 40 after scaling
}

// [SECTION] Example 70: Ravigneaux set

void RavigneauxSet(BuildContext& ctx) {
  HintText = "Ravigneaux_Satz";
  TitleLines[0] = SelectLanguageText("Ravigneaux-Satz", "Ravigneaux gear set");
  ExampleHelpContext = 210;

  constexpr int p = 3;
  constexpr double zSun = 25, zShort = 16, zLong = 16, zRing = 64;
  constexpr double zSecondSun = zRing - 2 * zShort;  // it meshes with gears "3" of zShort teeth
  const double shortDistance = 0.5 * (zSun + zShort);
  const double longDistance = 0.5 * (zRing - zLong);
  // Each short planet is turned until it meets a long planet.
  const double theta = CosineRuleAngle(0.5 * (zShort + zLong), shortDistance, longDistance);

  ctx.AddGear({.Name = "1", .ToothCount = zSun, .Plane = -1, .Colours = kSunColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = zShort, .Distance = shortDistance,
                  .PositionAngle = theta, .Plane = -1, .Colours = kPlanetColours}, {.Count = p});
  ctx.AddPlanets({.Name = "3a", .ToothCount = zLong, .Distance = longDistance, .Plane = -1,
                  .Colours = kPlanetColours}, {.Count = p});
  ctx.AddGear({.Name = "4", .ToothCount = zRing, .Plane = -1, .BodyRadius = 0.5 * zRing + 4,
               .Colours = kRingColours});
  ctx.AddPlanets({.Name = "3", .ToothCount = zShort, .Distance = longDistance, .Plane = 1,
                  .Colours = kOliveColours}, {.Count = p});
  LinkPartners(9, 11, -4);
  ctx.AddGear({.Name = "5", .ToothCount = zSecondSun, .PositionAngle = Pi, .Plane = 1,
               .BodyRadius = 0.5 * zSecondSun - 2, .Colours = kDarkPlanetColours});

  ctx.AddCarrierStar(1, 2, 4);
  ctx.AddCarrierStar(1, 9, 11);
  // Each short planet to the long planets on either side of it.
  const std::array<CarrierRow, 6> links{{{2, 9}, {3, 10}, {4, 11}, {2, 10}, {3, 11}, {4, 9}}};
  ctx.AddCarriers(links);

  SetOrbitSpeedOfAll(1);
  if (ctx.Variant == 1) {  // the second sun is held
    const double k = zSecondSun / zShort;
    SetSpeeds({{1, 1, k * zLong / zSun}, {2, 4, -k * zLong / zShort}, {5, 7, k},
               {8, 8, k * zLong / zRing}, {9, 11, k}, {12, 12, -1}});
  } else {  // the ring is held
    const double k = zRing / zLong;
    SetSpeeds({{1, 1, -zRing / zSun}, {2, 4, zRing / zShort}, {5, 7, -k}, {8, 8, -1}, {9, 11, -k},
               {12, 12, k * zShort / zSecondSun}});
  }
}

}  // namespace tavrix
