// Eccentric planetary gears with a small tooth difference: the Acbar variant in one plane and with
// a pin coupling (125), the two-stage Acbar variant in two planes (128) and the open planetary
// gear of a Chisholm-Moore hoist (132).
#include "catalogue/AcbarAndHoistGear.h"

#include <array>
#include <string>
#include <utility>

#include "catalogue/BuilderRoutines.h"

namespace tavrix {

namespace {

constexpr MemberColours kPurpleColours{0x800080, 0x0000FF};  // a ring turned round from red
constexpr TColor kDarkRed = 0x000080;                        // marks and labels of discs
constexpr double kStubAddendum = 0.6;                        // the short teeth of Acbar sets

// An eccentric disc or a shaft: no teeth, no body, its number in its second colour.
GearRow Disc(double Teeth, double Module, double Distance, double Plane, MemberColours Colours) {
  return {.ToothCount = Teeth, .Module = Module, .Distance = Distance, .Plane = Plane,
          .Colours = Colours, .NumberColor = Colours.Second};
}

// [SECTION] Example 125, variants 1-4: two rings and two gears on one eccentric

constexpr double kAcbarModule = 1.0;                         // m1, every gear
constexpr double kAcbarRingTeeth = 50;                       // z1, the held ring
constexpr double kAcbarShift = 0;                            // s1 of gears 1 and 2
constexpr double kAcbarEccentricity = kAcbarModule * 2 / 2;  // tooth difference 2
constexpr double kAcbarDiscModule = 0.19 * kAcbarModule;     // eccentric disc and shaft
constexpr double kAcbarShaftTeeth = 50;

// The member that stands still; every orbit is lowered by its speed.
enum class AcbarHeld {
  Ring,       // gear 1
  Output,     // gear 4
  Eccentric,  // the eccentric: a gear set with fixed axles
};

struct GearPair {
  int A = 0, B = 0;
};

// One variant's column; variants 0 and below take the fourth.
struct AcbarColumn {
  double ThirdTeeth;                        // z3; gear 4 has two fewer
  bool PinionOnEccentric;                   // gear 4 rides the eccentric, ring 3 sits at the origin
  AcbarHeld Held;
  std::array<GearPair, 2> ColourExchanges;  // applied in order; {0, 0} = none
  double Scale;                             // SpeedScale
  int Model;                                // 3D ModelId; 0 = none
  int ModelGroup;                           // 3D ModelGroupId; 0 = its own
};

constexpr std::array<AcbarColumn, 4> kAcbarColumns{{
    // z3 pinion out held                colour exchanges     scale model group
    {31,  true,      AcbarHeld::Ring,      {{{3, 4}, {0, 0}}}, 5,    41,   0},
    {36,  false,     AcbarHeld::Ring,      {{{0, 0}, {0, 0}}}, 5,    42,   41},
    {36,  false,     AcbarHeld::Output,    {{{1, 4}, {0, 0}}}, 5,    0,    0},
    {36,  false,     AcbarHeld::Eccentric, {{{1, 6}, {1, 4}}}, 1,    0,    0},
}};

void AddAcbarMembers(BuildContext& ctx, double z3) {
  constexpr double m = kAcbarModule, z1 = kAcbarRingTeeth, s = kAcbarShift;
  constexpr double e = kAcbarEccentricity;
  constexpr double z2 = z1 - 2;
  const double z4 = z3 - 2;
  const std::array<GearRow, 6> members{{
      {.Name = "1", .ToothCount = z1, .Module = m, .ProfileShift = s,
       .BodyRadius = BodyAbovePitch(m, z1, 3) + s * m, .Colours = kPurpleColours},
      {.Name = "2", .ToothCount = z2, .Module = m, .Distance = e, .ProfileShift = s,
       .BodyRadius = BodyBelowPitch(m, z2, 3), .RollerRing = 1, .Colours = kDarkPlanetColours},
      {.Name = "3", .ToothCount = z3, .Module = m, .Distance = e,
       .BodyRadius = BodyAbovePitch(m, z3, 3), .Partner = 2, .Colours = kDarkPlanetColours},
      {.Name = "4", .ToothCount = z4, .Module = m, .BodyRadius = BodyBelowPitch(m, z4, 3),
       .Colours = kRingColours},
      Disc(60, kAcbarDiscModule, e, 0, {ModelBackgroundColors[1], kDarkRed}),
      Disc(kAcbarShaftTeeth, kAcbarDiscModule, 0, 0, kSunColours),
  }};
  ctx.AddGears(members);
  SetAddendumFactorOfAll(kStubAddendum);
}

// The eccentric turns at 1 with ring 1 held; then the frame turns with the member held.
void SetAcbarSpeeds(const AcbarColumn& col) {
  constexpr double z1 = kAcbarRingTeeth, z2 = z1 - 2;
  const double z3 = col.ThirdTeeth, z4 = z3 - 2;
  const double planet = -z1 / z2;  // gear 2 and the gear on its shaft, relative to the eccentric
  SetOrbitSpeedOfAll(1);
  if (col.PinionOnEccentric)
    SetSpeeds({{1, 1, -1}, {2, 2, planet}, {4, 4, planet}, {3, 3, planet * (z4 / z3)}});
  else
    SetSpeeds({{1, 1, -1}, {2, 3, planet}, {4, 4, planet * (z3 / z4)}});
  switch (col.Held) {
    case AcbarHeld::Ring:
      break;
    case AcbarHeld::Output:
      ReduceOrbitSpeedOfAll(AbsoluteSpeed(4));
      break;
    case AcbarHeld::Eccentric:
      ReduceOrbitSpeedOfAll(1);
      break;
  }
}

void AcbarInOnePlane(BuildContext& ctx) {
  const AcbarColumn& col = ctx.PickRow(kAcbarColumns);
  const bool fixedAxles = col.Held == AcbarHeld::Eccentric;
  HintText = "Acbarvariante";
  TitleLines[0] = SelectLanguageText("Acbar-Variante", "Acbar variant");
  if (fixedAxles) TitleLines[1] = SelectLanguageText("Standgetriebe", "Gear set with fixed axles");
  ExampleHelpContext = 317;
  if (col.Model > 0) {
    ModelId[SlotA] = col.Model;
    ModelGroupId[SlotA] = col.ModelGroup;
    ModelStartMode[SlotA] = 2;
    ModelHelpContext = 6110;
  }

  AddAcbarMembers(ctx, col.ThirdTeeth);
  if (col.PinionOnEccentric) std::swap(Gears[3].Distance, Gears[4].Distance);
  for (const GearPair& pair : col.ColourExchanges)
    if (pair.A > 0) ExchangeColours(Gears[pair.A], Gears[pair.B]);
  if (fixedAxles)  // the standing eccentric and shaft in grey
    for (const int k : {5, 6}) {
      SetColours(Gears[k], kGreyColours);
      Gears[k].NumberColor = kGreyColours.Second;
    }

  // The hub of gear 2 runs on the eccentric disc.
  const double bore = 0.5 * kAcbarDiscModule * kAcbarShaftTeeth + kAcbarEccentricity;
  ctx.AddRollerRing({.SpokeCount = 4, .BoreRadius = bore, .HubRadius = bore + 2 * kAcbarModule,
                     .SpokeWidthHub = Pi / 9, .SpokeWidthRim = 0, .SpokeAngle = Pi / 4});

  SetAcbarSpeeds(col);
  SpeedScale = col.Scale;
}

// [SECTION] Example 125, variant 5 and above: two stages joined by pins in holes

// Fixed slots, by role: the first stage with its eccentric disc, the four pins of the coupling,
// the second stage with its disc, and the input shaft.
enum PinnedSlot : int {
  kFirstRing = 1,    // "1", held
  kFirstGear = 2,    // "2", with the holes
  kFirstDisc = 3,
  kFirstPin = 4,     // 4..7
  kSecondRing = 8,   // "3", carries the pins
  kOutput = 9,       // "4"
  kSecondDisc = 10,
  kShaft = 11,
};
constexpr int kPinCount = 4;
constexpr int kPinnedSlots = 11;

void AcbarWithPinCoupling(BuildContext& ctx) {
  HintText = "Acbarvariante_1";
  TitleLines[0] = SelectLanguageText("Acbar-Variante", "Acbar variant");
  ExampleHelpContext = 317;
  GearCount = kPinnedSlots;  // the slots are filled by role

  constexpr double m = 1.0, z1 = 50, s = 0;
  constexpr double z2 = z1 - 5;  // first stage: tooth difference 5
  constexpr double z8 = 40;
  constexpr double z9 = z8 - 2;  // second stage: tooth difference 2
  constexpr double e2 = m * 5 / 2, e8 = m * 2 / 2;
  constexpr double body2 = 8 * m;
  constexpr double mDisc = 0.19 * m;
  ctx.SetGear(kFirstRing, {.Name = "1", .ToothCount = z1, .Module = m, .Plane = -1,
                           .ProfileShift = s, .BodyRadius = BodyAbovePitch(m, z1, 3) + s * m,
                           .SpinOffset = Pi, .AddendumFactor = 0.8, .Colours = kPurpleColours});
  ctx.SetGear(kFirstGear, {.Name = "2", .ToothCount = z2, .Module = m, .Distance = e2,
                           .Plane = -1, .ProfileShift = s, .BodyRadius = body2,
                           .AddendumFactor = 0.8, .HoleCircle = 1,
                           .Colours = kDarkPlanetColours});
  ctx.SetGear(kSecondRing, {.Name = "3", .ToothCount = z8, .Module = m, .Distance = e8,
                            .BodyRadius = BodyAbovePitch(m, z8, 3),
                            .AddendumFactor = kStubAddendum, .RollerRing = 1,
                            .Colours = kOliveColours});
  ctx.SetGear(kOutput, {.Name = "4", .ToothCount = z9, .Module = m,
                        .BodyRadius = BodyBelowPitch(m, z9, 3), .AddendumFactor = kStubAddendum,
                        .Colours = kRingColours});
  // The first disc fills the bore of gear 2.
  ctx.SetGear(kFirstDisc,
              Disc(2 * body2 / m * 5, 0.198 * m, e2, 0, {ModelBackgroundColors[1], kDarkRed}));
  ctx.SetGear(kSecondDisc, Disc(50, mDisc, e8, 1, {ModelBackgroundColors[1], kDarkRed}));
  ctx.SetGear(kShaft, Disc(40, mDisc, 0, 0, kSunColours));

  // The pins stand in gear 8 and reach into the holes of gear 2: the two turn alike. The mesh
  // analysis turns gear 2 on by half a tooth (π/z2), so its holes start that much back.
  const HolePitchDat& holes = ctx.AddHolePitch(
      {.Positions = kPinCount, .HoleCount = kPinCount, .PocketDistance = m * (z2 - 16 * m) / 2,
       .PocketRadius = 4 * m, .StartAngle = Pi / 4 - Pi / z2});
  for (int i = 1; i <= kPinCount; ++i)  // equal colours: no mesh, no teeth
    ctx.SetGear(kFirstPin + i - 1,
                {.ToothCount = 25, .Module = 0.2 * m, .Parent = kSecondRing,
                 .Distance = holes.PocketDistance,
                 .PositionAngle = Pi / 4 + PlanetAngle(i, kPinCount),
                 .Colours = {0x808000, 0x808000}});

  const double bore = 0.5 * mDisc * 50;
  ctx.AddRollerRing({.SpokeCount = 4, .BoreRadius = bore, .HubRadius = bore + 2 * m,
                     .SpokeWidthHub = Pi / 9, .SpokeWidthRim = 0, .SpokeAngle = Pi / 4,
                     .SpokesBehind = true});

  // Ring 1 held, the eccentric at 1; the pins ride round with gear 8.
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{kFirstRing, kFirstRing, -1}, {kFirstGear, kFirstGear, -z1 / z2},
             {kSecondRing, kSecondRing, -z1 / z2}, {kOutput, kOutput, -(z1 / z2) * (z8 / z9)}});
  SetSpeeds({{kFirstPin, kFirstPin + kPinCount - 1, 0, AbsoluteSpeed(kSecondRing)}});
  SpeedScale = 5.0;
}

}  // namespace

void AcbarVariant(BuildContext& ctx) {
  if (ctx.Variant >= 5)
    AcbarWithPinCoupling(ctx);
  else
    AcbarInOnePlane(ctx);
}

// [SECTION] Example 128: two stages in two planes

void TwoStageAcbarVariant(BuildContext& ctx) {
  if (ctx.Variant != 1) return;
  HintText = "Acbarvariante";
  TitleLines[0] = SelectLanguageText("Acbar-Variante", "Acbar variant");
  ExampleHelpContext = 317;

  // Tooth difference 3 in every mesh: the planets sit 1.5 modules off the centre, the middle
  // gears 4 and 8 twice as far.
  constexpr double m1 = 1.0, z1 = 60, m5 = 1.0, z5 = 40;
  constexpr double z2 = z1 - 3, z3 = z1 - 9, z4 = z3 - 3;
  constexpr double z6 = z5 - 3, z7 = z5 - 9, z8 = z7 - 3;
  constexpr double e = m1 * 3 / 2, eMiddle = 1 * m1 * 3;
  const std::array<GearRow, 10> members{{
      {.Name = "1", .ToothCount = z1, .Module = m1, .BodyRadius = BodyAbovePitch(m1, z1, 3),
       .Colours = kRingColours},
      {.Name = "2", .ToothCount = z2, .Module = m1, .Distance = e,
       .BodyRadius = BodyBelowPitch(m1, z2, 2), .Colours = kOliveColours},
      {.Name = "3", .ToothCount = z3, .Module = m1, .Distance = e,
       .BodyRadius = BodyAbovePitch(m1, z3, 1.5), .Partner = 2, .Colours = kOliveColours},
      {.Name = "4", .ToothCount = z4, .Module = m1, .Distance = eMiddle,
       .BodyRadius = BodyBelowPitch(m1, z4, 3), .RollerRing = 1, .Colours = kPlanetColours},
      {.Name = "5", .ToothCount = z5, .Module = m5, .Plane = 1,
       .BodyRadius = BodyAbovePitch(m5, z5, 3), .Colours = kPurpleColours},
      {.Name = "6", .ToothCount = z6, .Module = m5, .Distance = m5 * 3 / 2, .Plane = 1,
       .BodyRadius = BodyBelowPitch(m5, z6, 2), .Colours = kDarkPlanetColours},
      {.Name = "7", .ToothCount = z7, .Module = m5, .Distance = e, .Plane = 1,
       .BodyRadius = BodyAbovePitch(m5, z7, 1.5), .Partner = 6, .Colours = kDarkPlanetColours},
      {.Name = "8", .ToothCount = z8, .Module = m1, .Distance = eMiddle, .Plane = 1,
       .BodyRadius = 7.1 * m5, .Colours = kPlanetColours},
      // The eccentric of gears 4 and 8, and the input shaft.
      {.ToothCount = 70, .Module = 0.2 * m1, .Distance = eMiddle, .TeethShown = false,
       .Colours = {ModelBackgroundColors[1], ModelBackgroundColors[1]},
       .NumberColor = ModelBackgroundColors[1]},
      {.Name = SelectLanguageText("an", "in"), .ToothCount = 40, .Module = 0.2 * m1,
       .TeethShown = false, .Colours = kSunColours, .NumberColor = kSunColours.Second},
  }};
  ctx.AddGears(members);
  SetAddendumFactorOfAll(kStubAddendum);
  const double bore = 0.5 * 0.2 * m1 * 70;
  ctx.AddRollerRing({.SpokeCount = 6, .BoreRadius = bore, .HubRadius = bore + 20 * 0.2 * m1,
                     .SpokeWidthHub = Pi / 9, .SpokeWidthRim = 0, .SpokeAngle = 0});

  // Ring 1 held, the input shaft at 1 carrying both eccentrics. Relative to them the motion goes
  // 1 → 2 = 3 → 4 = 8 → 7 = 6 → 5, each internal mesh turning both gears one way.
  const double second = -z1 / z2;
  const double fourth = second * (z3 / z4);
  const double seventh = fourth * (z8 / z7);
  const double fifth = seventh * (z6 / z5);
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, 1, -1}, {2, 3, second}, {4, 4, fourth}, {8, 8, fourth}, {7, 7, seventh},
             {6, 6, seventh}, {5, 5, fifth}, {10, 10, 1, 0.0}});
  SpeedScale = 5.0;
}

// [SECTION] Example 132: the open planetary gear of a hoist

namespace {

// One variant's column; the second size halves the module and doubles the tooth counts.
struct HoistColumn {
  double OutputTeeth;       // z1
  double Module;            // m1
  double OutputBodyDepth;   // gear 1: body this many modules inside its pitch circle
  double RingBodyHeight;    // rings: body this many modules outside their pitch circle
  double PinTeeth;          // the eccentric pins, module m1/2
  double ShaftExtraTeeth;   // the planet shafts have z7 plus this many teeth
  double OvalAmplitude;     // the rings' oval body line, × m1
  double HubRadius;         // hubs of the planet shafts, × m1
  bool RearShown;           // output 1, ring 2 and their pins (plane −2) drawn
};

constexpr std::array<HoistColumn, 4> kHoistColumns{{
    // z1 m1   depth height pins extra amplitude hub  rear
    {31,  1.0, 4,    6,     12,  15,   -3,       2,   false},
    {62,  0.5, 8,    12,    25,  12,   -6,       4,   false},
    {31,  1.0, 4,    6,     12,  15,   -3,       2,   true},
    {62,  0.5, 8,    12,    25,  12,   -6,       4,   true},
}};

constexpr double kHoistInputModule = 0.85;  // m7
constexpr double kHoistInputTeeth = 19;     // z7

}  // namespace

void HoistGear(BuildContext& ctx) {
  const HoistColumn& col = ctx.PickRow(kHoistColumns);
  HintText = "Flaschenzug_Chrisholm_Moore";
  TitleLines[0] = SelectLanguageText("Offenes Planetengetriebe", "Open planetary gear train");
  TitleLines[1] = SelectLanguageText("(Anwendung in Chisholm-Moore-Hubzügen)",
                                     "(Application in Chisholm-Moore-hoists)");
  ExampleHelpContext = 670;

  const double m1 = col.Module, z1 = col.OutputTeeth;
  const double z2 = z1 + 4;
  const double e = m1 * (z2 - z1) / 2;  // the rings' eccentricity
  const double a1 = 0, a2 = Pi + a1;
  constexpr double m7 = kHoistInputModule, z7 = kHoistInputTeeth;
  const double z10 = col.ShaftExtraTeeth + z7;
  const double mPin = 0.5 * m1;
  const GearRow pin{.ToothCount = col.PinTeeth, .Module = mPin, .Distance = e,
                    .TeethShown = false, .Colours = kPlanetColours,
                    .NumberColor = kPlanetColours.Second};

  // Behind: output 1 and ring 2 with the pins that move it, on the planet shafts 10 and 11.
  ctx.AddGear({.Name = "4  (" + SelectLanguageText("ab", "out") + ")", .ToothCount = z1,
               .Module = m1, .PositionAngle = a1, .Plane = -2,
               .BodyRadius = BodyBelowPitch(m1, z1, col.OutputBodyDepth), .AddendumFactor = 0.8,
               .Colours = kRingColours});
  ctx.AddGear({.Name = "3", .ToothCount = z2, .Module = m1, .Distance = e, .PositionAngle = a2,
               .Plane = -2, .BodyRadius = BodyAbovePitch(m1, z2, col.RingBodyHeight),
               .AddendumFactor = 0.8, .ModulationGear = -2, .Colours = {0x808000, 0xFFFF00}});
  for (int k = 1; k <= 2; ++k) {
    GearRow row = pin;
    row.Parent = k + 9;
    row.PositionAngle = Pi;
    row.Plane = -2;
    row.SpinOffset = Pi;
    ctx.AddGear(row);
  }
  // In the middle: the same pair again, the ring on the opposite side of the eccentric.
  GearDat& output = Gears[ctx.AddGearCopy(1)];
  output.Plane = -1;
  output.Partner = 1;
  GearDat& ring = Gears[ctx.AddGearCopy(2)];
  ring.PositionAngle = a2 - Pi;
  ring.SpinOffset = Pi;
  ring.Plane = -1;
  SetColours(ring, {0x800000, 0xFFFF00});
  // In front: the input, the second pins and the planet shafts.
  ctx.AddGear({.Name = "1  (" + SelectLanguageText("an", "in") + ")", .ToothCount = z7,
               .Module = m7, .Plane = 1, .BodyRadius = 0.5 * m7, .Colours = kSunColours});
  for (const int shaft : {10, 11}) {
    GearRow row = pin;
    row.Parent = shaft;
    row.Plane = 1;
    ctx.AddGear(row);
  }
  for (int k = 1; k <= 2; ++k)
    ctx.AddGear({.Name = "2", .ToothCount = z10, .Module = m7, .Distance = m7 * (z10 + z7) / 2,
                 .PositionAngle = k * Pi - Pi / 2, .Plane = 1,
                 .BodyRadius = BodyBelowPitch(m7, z10, 3), .SpinOffset = 0, .RollerRing = 1,
                 .Colours = kPlanetColours});
  // The hidden members still turn: they carry the speeds of the pair behind.
  if (!col.RearShown)
    for (int k = 1; k <= 4; ++k) SetColours(Gears[k], kHidden);

  // Both rings' bodies are ovals that stand still as the rings circle without turning.
  StyleRows[1].Amplitude = col.OvalAmplitude * m1;
  StyleRows[1].BodyAmplitude = StyleRows[1].Amplitude;
  ctx.AddJoints(10, 11);
  ctx.AddRollerRing({.SpokeCount = 6, .BoreRadius = 0.5 * m1, .HubRadius = col.HubRadius * m1,
                     .SpokeWidthHub = 2 * Pi / 9, .SpokeWidthRim = 0, .SpokeAngle = Pi / 6});

  // Seen from the eccentric (turning at c) the rings turn back by as much: they only circle.
  const double c = -z1 / z2;
  SetSpeeds({{1, 6, 0, c}, {8, 9, 0, c}});
  SetSpeeds({{1, 1, 1}, {2, 2, z1 / z2}, {5, 5, 1}, {6, 6, z1 / z2}, {7, 7, (-z10 / z7) * c},
             {10, 11, c}});
  SpeedScale = 5.0;
}

}  // namespace tavrix
