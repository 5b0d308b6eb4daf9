// Sets without ring or sun gears: the compound minus set whose idlers stand in for the ring and
// the plus set made of a chain of idlers (90), the planet split into three coaxial gears (100),
// and the eccentric gearboxes under one id (130): a plus set without suns, a double eccentric set
// and a circular translation under the slider.
#include "catalogue/SetsWithoutRingOrSun.h"

#include <array>
#include <string>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"
#include "foundation/jvSwap.h"

namespace tavrix {

namespace {

// [SECTION] Bodies and colours

// BodyRadius of an external gear whose body lies Depth modules inside its pitch circle, and of
// an internal one whose body lies Depth modules outside it. A profile shift moves the body with
// the pitch circle.
constexpr double ExtBody(double Module, double Teeth, double Depth, double Shift = 0) {
  return BodyBelowPitch(Module, Teeth, Depth) + Shift * Module;
}
constexpr double IntBody(double Module, double Teeth, double Depth, double Shift = 0) {
  return BodyAbovePitch(Module, Teeth, Depth) + Shift * Module;
}

constexpr MemberColours kPurpleRingColours{0x800080, 0x0000FF};  // rings on the eccentric
constexpr MemberColours kPinColours{0x000080, 0x000080};  // equal: pins never mesh
constexpr TColor kPinFrameColor = 0x000080;

// [SECTION] Example 90, variants 1-3: a compound minus set with idlers in place of the ring

constexpr double kModule90 = 1.0;

// One variant's column. Gear "5" is held; each planet "4x" carries a gear "3" on its shaft, which
// drives an idler "2" that meshes with gear "1".
struct CompoundColumn {
  int Planets;         // p
  double HeldTeeth;    // gear "5", on the centre
  double PlanetTeeth;  // planets "4x"
  double OutputTeeth;  // gear "1", on the centre
  double StepTeeth;    // gears "3", on the planets' shafts
  double IdlerTeeth;   // idlers "2"
  double PlanetBody;   // BodyRadius of the planets
  double StepBody;     // BodyRadius of the gears "3"
  double IdlerBody;    // BodyRadius of the idlers
  bool StepRing;       // a carrier ring joins the gears "3"
  bool IdlersTurned;   // the idlers lie off the planets' radii, turned until they reach gear "3"
  double Scale;        // SpeedScale
};

constexpr double kSolidBody = 0.5 * kModule90;  // no more than a bore: a solid wheel

// Variant 0 and beyond take the third column, as the pickers do.
constexpr std::array<CompoundColumn, 3> kCompoundColumns{{
    // p "5" "4x" "1" "3" "2" body "4x"                  body "3"                    body "2"                   ring   turned scale
    {4,  75, 17,  13, 37, 21, kSolidBody,                ExtBody(kModule90, 37, 6),  kSolidBody,                true,  false, 1.0},
    {5,  47, 27,  19, 21, 17, ExtBody(kModule90, 27, 5), kSolidBody,                 ExtBody(kModule90, 17, 2), true,  false, 2.0},
    {3,  89, 17,  18, 51, 40, kSolidBody,                ExtBody(kModule90, 51, 10), kSolidBody,                false, true,  0.5},
}};

void AddCompoundMembers(BuildContext& ctx, const CompoundColumn& col) {
  constexpr double m = kModule90;
  const int p = col.Planets;
  const double planetDistance = 0.5 * m * (col.HeldTeeth + col.PlanetTeeth);
  // Sums of tooth numbers stand for the centre distances: idler to "3", idler to "1", "5" to
  // the planet.
  const double idlerTurn =
      col.IdlersTurned ? CosineRuleAngle(col.IdlerTeeth + col.StepTeeth,
                                         col.IdlerTeeth + col.OutputTeeth,
                                         col.HeldTeeth + col.PlanetTeeth)
                       : 0.0;
  // Idlers with room inside their teeth are spoked.
  const int idlerHub = col.IdlerBody > 5 * m ? 1 : 0;

  ctx.AddGear({.Name = "5", .ToothCount = col.HeldTeeth, .Module = m, .Plane = -1,
               .BodyRadius = ExtBody(m, col.HeldTeeth, 6), .Colours = kRingColours});
  for (int k = 1; k <= p; ++k)  // the first planet a pitch on from the top, named "43"
    ctx.AddGear({.Name = "4" + std::to_string(k + 2), .ToothCount = col.PlanetTeeth, .Module = m,
                 .Distance = planetDistance, .PositionAngle = k * 2 * Pi / p, .Plane = -1,
                 .BodyRadius = col.PlanetBody, .Colours = kPlanetColours});
  ctx.AddGear({.Name = "1", .ToothCount = col.OutputTeeth, .Module = m, .Plane = 1,
               .BodyRadius = 0.5 * m, .Colours = kSunColours});
  for (int k = 1; k <= p; ++k) {
    const GearDat& planet = Gears[k + 1];
    ctx.AddGear({.Name = "3", .ToothCount = col.StepTeeth, .Module = m, .Distance = planet.Distance,
                 .PositionAngle = planet.PositionAngle, .Plane = 1, .BodyRadius = col.StepBody,
                 .Colours = kDarkPlanetColours});
  }
  for (int k = 1; k <= p; ++k) {
    const GearDat& planet = Gears[k + 1];
    ctx.AddGear({.Name = "2", .ToothCount = col.IdlerTeeth, .Module = m,
                 .Distance = 0.5 * m * (col.IdlerTeeth + col.OutputTeeth),
                 .PositionAngle = planet.PositionAngle + idlerTurn, .Plane = 1,
                 .BodyRadius = col.IdlerBody, .RollerRing = idlerHub, .Colours = kOliveColours});
  }
}

void AddCompoundCarriers(BuildContext& ctx, const CompoundColumn& col) {
  const int p = col.Planets;
  const int step = p + 3;       // the first gear "3"
  const int idler = 2 * p + 3;  // the first idler
  if (col.StepRing) ctx.AddCarrierRing(step, step + p - 1);
  ctx.AddCarrierRing(idler, idler + p - 1);
  for (int n = step; n < step + p; ++n) ctx.AddCarrier({n, n + p});  // each gear "3" to its idler
  if (col.IdlersTurned) {  // and to the idler turned towards it from the planet before
    ctx.AddCarrier({step, idler + p - 1});
    for (int n = step + 1; n < step + p; ++n) ctx.AddCarrier({n, n + p - 1});
  }
}

void CompoundMinusSet(BuildContext& ctx, const CompoundColumn& col) {
  const int p = col.Planets;
  AddCompoundMembers(ctx, col);
  AddCompoundCarriers(ctx, col);
  ctx.AddRollerRing({.SpokeCount = 6, .BoreRadius = 0.5 * kModule90, .HubRadius = 3 * kModule90,
                     .SpokeWidthHub = Pi / 9, .SpokeWidthRim = 0, .SpokeAngle = Pi / 6});

  // The carrier turns at 1 and gear "5" is held; relative to the carrier every mesh is external.
  const double planet = col.HeldTeeth / col.PlanetTeeth;
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, 1, -1},
             {2, p + 1, planet},
             {p + 2, p + 2, planet * (col.StepTeeth / col.OutputTeeth)},
             {p + 3, 2 * p + 2, planet},
             {2 * p + 3, 3 * p + 2, -planet * (col.StepTeeth / col.IdlerTeeth)}});
  SpeedScale = col.Scale;
}

// [SECTION] Example 90, variants 4 and above: a plus set made of a chain of idlers

// One variant's column: variants 4, 5, and 6 and beyond.
struct IdlerChainColumn {
  int Idlers;          // n, after gears "A" and "B"
  double Spread;       // idler k sits Spread·m·(z_A + z_k) from the centre
  double LastTeeth;    // teeth of the last idler; 0 = 3n + 17 like the others
  double OuterTeeth;   // the last gear, on the centre
  bool OuterIsRing;    // it is an internal ring, the copy of the last idler rolling inside it
};

constexpr std::array<IdlerChainColumn, 3> kIdlerChainColumns{{
    // n  spread last outer ring
    {10, 0.6,  18,  67,  false},
    {9,  0.55, 0,   167, true},
    {10, 0.6,  0,   67,  false},
}};

constexpr double kChainFirstTeeth = 57;   // "A", on the centre
constexpr double kChainSecondTeeth = 17;  // "B", meshing with "A"

// Gear g is named by the g-th letter.
std::string ChainLetter(int g) { return std::string(1, static_cast<char>('A' + g - 1)); }

// Gears 1..n+2: "A", "B" on it, and n idlers each turned about the centre until it meshes with
// the one before.
void AddIdlerChain(BuildContext& ctx, const IdlerChainColumn& col) {
  constexpr double m = kModule90;
  constexpr double zA = kChainFirstTeeth, zB = kChainSecondTeeth;
  const int n = col.Idlers;
  ctx.AddGear({.Name = "A", .ToothCount = zA, .Module = m, .Plane = -1,
               .BodyRadius = ExtBody(m, zA, 6), .Colours = kSunColours});
  ctx.AddGear({.Name = "B", .ToothCount = zB, .Module = m, .Distance = 0.5 * m * (zA + zB),
               .PositionAngle = -Pi / 6, .Plane = -1, .BodyRadius = 0.5 * m,
               .Colours = kPlanetColours});
  for (int k = 1; k <= n; ++k) {
    const GearDat& before = Gears[k + 1];
    const double z = k == n && col.LastTeeth > 0 ? col.LastTeeth : 3 * k + 17;
    const double d = col.Spread * m * (zA + z);
    const double angle =
        before.PositionAngle + CosineRuleAngle(0.5 * m * (before.ToothCount + z), before.Distance, d);
    ctx.AddGear({.Name = ChainLetter(k + 2), .ToothCount = z, .Module = m, .Distance = d,
                 .PositionAngle = angle, .Plane = -1, .BodyRadius = 0.5 * m,
                 .Colours = kPlanetColours});
  }
}

void IdlerChainPlusSet(BuildContext& ctx, const IdlerChainColumn& col) {
  constexpr double m = kModule90;
  const int n = col.Idlers;
  const int last = n + 2, copy = n + 3, outer = n + 4;
  AddIdlerChain(ctx, col);
  // The last idler's second gear, in the outer gear's plane.
  ctx.AddGearCopy(last);
  Gears[copy].Plane = 0;
  Gears[copy].Partner = last;
  const double zOuter = col.OuterTeeth;
  ctx.AddGear({.Name = ChainLetter(n + 3), .ToothCount = zOuter, .Module = m, .Plane = 0,
               .BodyRadius = col.OuterIsRing ? IntBody(m, zOuter, 5) : ExtBody(m, zOuter, 3),
               .Colours = kRingColours});

  // The last idler and its copy move onto the outer gear and stay in mesh with the idler before.
  const double zLast = Gears[copy].ToothCount;
  Gears[copy].Distance = 0.5 * m * (col.OuterIsRing ? zOuter - zLast : zOuter + zLast);
  Gears[last].Distance = Gears[copy].Distance;
  const GearDat& before = Gears[last - 1];
  Gears[last].PositionAngle =
      before.PositionAngle + CosineRuleAngle(0.5 * m * (zLast + before.ToothCount),
                                             Gears[last].Distance, before.Distance);
  Gears[copy].PositionAngle = Gears[last].PositionAngle;

  for (int i = 2; i <= last; ++i) {  // a spoke from the centre and a link to the gear before
    ctx.AddCarrier({1, i});
    ctx.AddCarrier({i, i == 2 ? last : i - 1});
  }

  // The carrier turns at 1 and the outer gear is held; back along the chain every mesh is
  // external.
  SetOrbitSpeedOfAll(1);
  const double ratio = zOuter / zLast;
  SetSpeeds({{outer, outer, -1}, {copy, copy, col.OuterIsRing ? -ratio : ratio}});
  ctx.CopySpeeds(last, copy);
  for (int g = n + 1; g >= 1; --g)
    Gears[g].RelativeSpeed =
        -(Gears[g + 1].ToothCount / Gears[g].ToothCount) * Gears[g + 1].RelativeSpeed;
}

// [SECTION] Example 100: the triple planet

constexpr double kModule100 = 1.0;

// A gear on the centre that the planets of one plane mesh with.
struct CentralGear {
  double Teeth;       // ToothCount
  bool Ring;          // internal teeth: the planets roll inside it
  double BodyRadius;  // model units
};

// One variant's column; beyond 4 the fourth.
struct TriplePlanetColumn {
  CentralGear Sixth;   // gear "6", plane −1, held
  CentralGear Fourth;  // gear "4", plane 0
  CentralGear First;   // gear "1", plane +1
  int Model;           // 3D model of slot A; 0 = none
  int ModelGroup;      // head model of its group; 0 = its own
};

constexpr CentralGear kSixthWheel{64, false, ExtBody(kModule100, 64, 5)};
constexpr CentralGear kSixthRing{152, true, IntBody(kModule100, 152, 10)};
constexpr CentralGear kSixthSlimRing{152, true, IntBody(kModule100, 152, 4)};
constexpr CentralGear kFourthWheel{48, false, ExtBody(kModule100, 48, 12)};
constexpr CentralGear kFourthRing{168, true, IntBody(kModule100, 168, 10)};
constexpr CentralGear kFirstWheel{18, false, 0};
constexpr CentralGear kFirstRing{198, true, IntBody(kModule100, 198, 10)};

constexpr std::array<TriplePlanetColumn, 4> kTriplePlanetColumns{{
    // "6"          "4"           "1"          model group
    {kSixthWheel,    kFourthWheel, kFirstWheel, 45,   0},
    {kSixthRing,     kFourthWheel, kFirstWheel, 46,   45},
    {kSixthSlimRing, kFourthRing,  kFirstWheel, 0,    0},
    {kSixthSlimRing, kFourthRing,  kFirstRing,  0,    0},
}};

constexpr double kPlanetFifthTeeth = 44;   // "5", plane −1
constexpr double kPlanetThirdTeeth = 60;   // "3", plane 0
constexpr double kPlanetSecondTeeth = 90;  // "2", plane +1

// Centre distance of a planet meshing with Central: every column makes it 54·m.
constexpr double PlanetDistance(const CentralGear& Central, double PlanetTeeth) {
  return 0.5 * kModule100 *
         (Central.Ring ? Central.Teeth - PlanetTeeth : Central.Teeth + PlanetTeeth);
}

// Relative to the carrier: the speed of a gear of Teeth meshing with one of DriverTeeth that
// turns at Speed. An external mesh turns the two gears opposite ways, an internal one alike.
constexpr double MeshedSpeed(double Speed, double DriverTeeth, double Teeth, bool Internal) {
  return (Internal ? 1.0 : -1.0) * Speed * DriverTeeth / Teeth;
}

void AddTriplePlanetMembers(BuildContext& ctx, const TriplePlanetColumn& col) {
  constexpr double m = kModule100;
  constexpr PlanetSpread three{.Count = 3};
  const CentralGear& sixth = col.Sixth;
  const CentralGear& fourth = col.Fourth;
  const CentralGear& first = col.First;
  ctx.AddGear({.Name = "6", .ToothCount = sixth.Teeth, .Module = m, .Plane = -1,
               .BodyRadius = sixth.BodyRadius, .Colours = kOliveColours});
  ctx.AddPlanets({.Name = "5", .ToothCount = kPlanetFifthTeeth, .Module = m,
                  .Distance = PlanetDistance(sixth, kPlanetFifthTeeth), .Plane = -1,
                  .BodyRadius = 0, .Colours = kDarkPlanetColours}, three);
  ctx.AddGear({.Name = "4", .ToothCount = fourth.Teeth, .Module = m, .Plane = 0,
               .BodyRadius = fourth.BodyRadius, .Colours = kRingColours});
  ctx.AddPlanets({.Name = "3", .ToothCount = kPlanetThirdTeeth, .Module = m,
                  .Distance = PlanetDistance(fourth, kPlanetThirdTeeth), .Plane = 0,
                  .BodyRadius = ExtBody(m, kPlanetThirdTeeth, 4),
                  .Colours = kPlanetColours}, three);
  ctx.AddGear({.Name = "1", .ToothCount = first.Teeth, .Module = m, .Plane = 1,
               .BodyRadius = first.BodyRadius, .Colours = kSunColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = kPlanetSecondTeeth, .Module = m,
                  .Distance = PlanetDistance(first, kPlanetSecondTeeth), .Plane = 1,
                  .BodyRadius = ExtBody(m, kPlanetSecondTeeth, 10),
                  .Colours = kPlanetColours}, three);
}

// [SECTION] Example 130, variants 1-4: a plus set without sun gears on an eccentric shaft

// How gear 3, on the wheel's shaft, drives the output gear 5.
enum class SecondStage {
  Gears,        // gear 3 an internal wheel rolling round gear 5
  SpokedGears,  // the same, gear 3 spoked behind its rim
  Belt,         // two toothless pulleys and a belt
};

// One variant's column. Gear 1 rolls inside the held ring 2 on the eccentric shaft (gears 4 and
// 6); gear 3 turns with gear 1 and drives gear 5.
struct EccentricPlusColumn {
  int ToothDifference;     // e, of both stages
  double RingTeeth;        // z2
  double Shift;            // profile shift of gears 1 and 2
  double RingBodyAdd;      // gear 2: body add·m outside its shifted pitch circle
  double WheelBody;        // gear 1: BodyRadius in modules
  double ThirdTeethLess;   // z3 = z1 − this
  double ThirdBodyAdd;     // gear 3: body add·m outside its pitch circle
  double OutputBodyDepth;  // gear 5: body depth·m inside its pitch circle
  double ShaftTeethAdd;    // gear 6: add + e teeth
  double ShaftBodyDepth;   // gear 6: body depth·m inside its pitch circle; 0 = no body
  SecondStage Stage;
  bool EccentricShown;     // gear 4 drawn, as a carrier disc
  bool OutputHeld;         // gear 5 stands still and the ring turns instead
  double Addendum;         // AddendumFactor of every gear
  int Help;                // ExampleHelpContext
  double Scale;            // SpeedScale
};

constexpr std::array<EccentricPlusColumn, 4> kEccentricPlusColumns{{
    // e  z2   s   ring wheel z3-  3+  5-   6+   6-   stage                     shown  held   addendum help scale
    {16, 71,  0,  4,   17.5, 10,  2,  4.5, 2,   0,   SecondStage::Gears,       true,  false, 1.0,     317, 5},
    {4,  31,  1,  3,   7,    6,   2,  3,   5,   0,   SecondStage::Gears,       true,  true,  0.7,     317, 5},
    {80, 120, -2, 4,   0,    -76, 4,  17,  5.5, 5.5, SecondStage::SpokedGears, false, false, 1.0,     320, 1},
    {43, 71,  0,  4,   0,    10,  2,  3,   2,   2,   SecondStage::Belt,        false, false, 1.0,     320, 5},
}};

constexpr double kModule130 = 1.0;
constexpr double kInputPulleyTeeth = 10;   // gear 3 of the belt stage
constexpr double kOutputPulleyTeeth = 25;  // gear 5 of the belt stage

void AddEccentricPlusMembers(BuildContext& ctx, const EccentricPlusColumn& col) {
  constexpr double m = kModule130;
  const bool belt = col.Stage == SecondStage::Belt;
  const double e = col.ToothDifference;
  const double z2 = col.RingTeeth, s = col.Shift;
  // The wheel takes the ring's module and profile shift: the ring's slot is filled first.
  GearCount = 2;
  ctx.SetGear(2, {.Name = "2", .ToothCount = z2, .Module = m, .Plane = -1, .ProfileShift = s,
                  .BodyRadius = col.RingBodyAdd * m + 0.5 * m * z2 + s * m,
                  .Colours = kRingColours});
  const GearDat& ring = Gears[2];
  const double z1 = z2 - e;
  ctx.SetGear(1, {.Name = "1", .ToothCount = z1, .Module = ring.Module,
                  .Distance = 0.5 * ring.Module * e, .Plane = -1, .ProfileShift = ring.ProfileShift,
                  .BodyRadius = col.WheelBody * ring.Module, .Colours = kOliveColours});
  const GearDat& wheel = Gears[1];

  const double z3 = belt ? kInputPulleyTeeth : z1 - col.ThirdTeethLess;
  const int thirdHub = col.Stage == SecondStage::SpokedGears ? 1 : 0;
  ctx.AddGear({.Name = "3", .ToothCount = z3, .Module = m, .Distance = wheel.Distance, .Plane = 1,
               .BodyRadius = belt ? 0.0 : col.ThirdBodyAdd * m + 0.5 * m * z3, .Partner = 1,
               .RollerRing = thirdHub, .TeethShown = !belt,
               .Colours = belt ? kPlanetColours : kDarkPlanetColours});

  // The eccentric: a disc whose pitch circle spans 98 % of the wheel's body; hidden where the
  // wheel has none.
  const TColor disc = col.EccentricShown ? ModelBackgroundColors[1] : 0;
  ctx.AddGear({.ToothCount = 20, .Module = 1.96 * wheel.BodyRadius / 20, .Distance = wheel.Distance,
               .Plane = -1, .BodyRadius = 0, .SpinOffset = Pi, .IsCarrierGear = col.EccentricShown,
               .Colours = {disc, disc}, .NumberColor = disc});

  const double z5 = belt ? kOutputPulleyTeeth : z3 - e;
  ctx.AddGear({.Name = "4", .ToothCount = z5, .Module = m, .Plane = 1,
               .BodyRadius = ExtBody(m, z5, col.OutputBodyDepth), .RollerRing = belt ? 1 : 0,
               .TeethShown = !belt, .Colours = kPlanetColours});

  // The eccentric shaft; 85.5 teeth in variant 3, which the model keeps.
  const double z6 = col.ShaftTeethAdd + e;
  ctx.AddGear({.ToothCount = z6, .Module = m, .Plane = 1,
               .BodyRadius = col.ShaftBodyDepth > 0 ? ExtBody(m, z6, col.ShaftBodyDepth) : 0.0,
               .SpinOffset = Pi, .IsCarrierGear = true, .Colours = kSunColours,
               .NumberColor = kSunColours.Second});
}

void AddSecondStage(BuildContext& ctx, SecondStage Stage) {
  if (Stage == SecondStage::Gears) return;
  if (Stage == SecondStage::SpokedGears) {
    const double m3 = Gears[3].Module;
    ctx.AddRollerRing({.SpokeCount = 4, .BoreRadius = 6 * m3, .HubRadius = 6 * m3 + 4 * m3,
                       .SpokeWidthHub = Pi / 9, .SpokeWidthRim = 0, .SpokeAngle = Pi / 4,
                       .SpokesBehind = true});
  } else {
    const double m5 = Gears[5].Module;
    ctx.AddBelt({.GearA = 3, .GearB = 5, .Layer = 1});
    ctx.AddRollerRing({.SpokeCount = 4, .BoreRadius = 0.5 * m5, .HubRadius = 0.5 * m5 + 4 * m5,
                       .SpokeWidthHub = Pi / 6, .SpokeWidthRim = 0, .SpokeAngle = Pi / 4});
  }
  ctx.AddCarrier({3, 3});
  ctx.AddCarrier({5, 5});
}

void EccentricPlusSet(BuildContext& ctx) {
  const EccentricPlusColumn& col = ctx.PickRow(kEccentricPlusColumns);
  HintText = "Plusgetriebe_ohne_Sonnen";
  TitleLines[0] = SelectLanguageText("Plusgetriebe ohne Sonnen (Exzentergetriebe)",
                                     "Plus gear set without sun gears (Eccentric shaft gearbox)");
  ExampleHelpContext = col.Help;
  AddEccentricPlusMembers(ctx, col);
  for (int k = 1; k <= GearCount; ++k) Gears[k].AddendumFactor = col.Addendum;
  AddSecondStage(ctx, col.Stage);

  // The eccentric shaft turns at 1 and the ring is held. Gear 3 turns with the wheel; gear 3
  // drives gear 5 inside it or by an open belt, both turning the same way.
  const double z1 = Gears[1].ToothCount, z2 = Gears[2].ToothCount;
  const double z3 = Gears[3].ToothCount, z5 = Gears[5].ToothCount;
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, 1, -z2 / z1}, {2, 2, -1}, {3, 3, -z2 / z1}, {4, 4, 0},
             {5, 5, -(z2 / z1) * (z3 / z5)}, {6, 6, 0}});
  if (col.OutputHeld) ReduceOrbitSpeedOfAll(AbsoluteSpeed(5));
  SpeedScale = col.Scale;
}

// [SECTION] Example 130, variants 5 and 6: the double eccentric planetary gear

// One variant's column.
struct DoubleEccentricColumn {
  int ToothDifference;  // e
  double FifthTeeth;    // A, gear "5"
  double SecondTeeth;   // B, gear "2"
};

constexpr std::array<DoubleEccentricColumn, 2> kDoubleEccentricColumns{{
    {6, 81, 80},
    {9, 99, 100},
}};

// Two eccentrics half a turn apart: gears "5" and "4" on the first, "3" and "2" on the second.
// Gear "1" is held, gear "6" the output.
void AddDoubleEccentricMembers(BuildContext& ctx, const DoubleEccentricColumn& col) {
  constexpr double m = kModule130;
  const double e = col.ToothDifference, A = col.FifthTeeth, B = col.SecondTeeth;
  const std::string eccentric = SelectLanguageText("Exzenter", "Eccenter");
  const std::string output = "6  (" + SelectLanguageText("Abtrieb", "Output") + ")";
  ctx.AddGear({.Name = output, .ToothCount = A + e, .Module = m, .Plane = -2, .ProfileShift = 4,
               .BodyRadius = IntBody(m, A + e, 5, 4), .Colours = kRingColours});
  const double d = 0.5 * m * (Gears[1].ToothCount - A);  // the eccentricity
  ctx.AddGear({.Name = "5", .ToothCount = A, .Module = m, .Distance = d, .PositionAngle = 0,
               .Plane = -2, .ProfileShift = 4, .BodyRadius = ExtBody(m, A, 4, 4), .RollerRing = 1,
               .Colours = kPlanetColours});
  ctx.AddGear({.Name = "4", .ToothCount = A - e, .Module = m, .Distance = d, .PositionAngle = 0,
               .Plane = -1, .BodyRadius = ExtBody(m, A - e, 4), .Partner = 2,
               .Colours = kPlanetColours});
  const double z4 = static_cast<double>(Round(B / 2));
  ctx.AddGear({.Name = eccentric + " 4,5", .ToothCount = z4, .Module = m, .Distance = d,
               .PositionAngle = Gears[2].PositionAngle, .Plane = 2,
               .BodyRadius = ExtBody(m, z4, 12), .TeethShown = false, .IsCarrierGear = true,
               .Colours = {MemberPalette[3], MemberPalette[4]}, .NumberColor = MemberPalette[4]});
  ctx.AddGear({.Name = "3", .ToothCount = A + e, .Module = m, .Distance = d, .PositionAngle = Pi,
               .Plane = -1, .BodyRadius = IntBody(m, A + e, 4), .RollerRing = 1,
               .Colours = kPurpleRingColours});
  const GearDat& second = Gears[5];
  ctx.AddGear({.Name = "1", .ToothCount = B - e, .Module = m, .Plane = 1, .ProfileShift = -4,
               .BodyRadius = ExtBody(m, B - e, 4, -4), .Colours = kDarkPlanetColours});
  ctx.AddGear({.Name = "2", .ToothCount = B, .Module = m, .Distance = second.Distance,
               .PositionAngle = Pi, .Plane = 1, .ProfileShift = -4,
               .BodyRadius = IntBody(m, B, 4, -4), .Partner = 5, .Colours = kPurpleRingColours});
  ctx.AddGear({.Name = eccentric + " 2,3", .ToothCount = z4, .Module = m,
               .Distance = second.Distance, .PositionAngle = second.PositionAngle, .Plane = 3,
               .BodyRadius = ExtBody(m, z4, 12), .SpinOffset = second.PositionAngle,
               .TeethShown = false, .IsCarrierGear = true,
               .Colours = {MemberPalette[6], MemberPalette[5]}, .NumberColor = MemberPalette[5]});
  ctx.AddGear({.Name = SelectLanguageText("Antrieb", "Input"), .ToothCount = z4 - e - 1,
               .Module = m, .Plane = 4, .BodyRadius = 1 * m, .SpinOffset = Pi / 2,
               .TeethShown = false, .IsCarrierGear = true, .Colours = kSunColours,
               .NumberColor = kSunColours.Second});
  // The spokes of gears "5" and "3" leave room for the eccentric discs.
  const GearDat& disc = Gears[4];
  const double bore = disc.Module * disc.ToothCount / 2 + 0.5 * m;
  ctx.AddRollerRing({.SpokeCount = 6, .BoreRadius = bore, .HubRadius = bore + 4 * m,
                     .SpokeWidthHub = Pi / 18, .SpokeWidthRim = 0, .SpokeAngle = Pi / 6});
}

void DoubleEccentricSet(BuildContext& ctx) {
  const DoubleEccentricColumn& col =
      VariantPick{.Variant = ctx.Variant - 4}.PickRow(kDoubleEccentricColumns);
  HintText = "Doppelexzentergetriebe";
  TitleLines[0] = SelectLanguageText("Doppelexzentergetriebe", "Double eccentric planetary");
  ExampleHelpContext = 320;
  AddDoubleEccentricMembers(ctx, col);

  // The input turns the eccentrics at 1 and gear "1" is held; every mesh is internal, so each
  // gear turns the way of the one driving it.
  const double z1 = Gears[1].ToothCount, z2 = Gears[2].ToothCount, z3 = Gears[3].ToothCount;
  const double z5 = Gears[5].ToothCount, z6 = Gears[6].ToothCount, z7 = Gears[7].ToothCount;
  const double r = -z6 / z7;
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{7, 7, r}, {5, 5, r}, {2, 3, r * z5 / z3}, {1, 1, r * (z5 / z3) * (z2 / z1)},
             {6, 6, -1}, {4, 4, 0}, {8, 9, 0}});
  SpeedScale = 5.0;
  // Input over output, both before the scale: the input turns at 1, the output at 1 + rel.
  TitleLines[1] = "i = " + FormatNumber(1 / (1 + Gears[1].RelativeSpeed), 3);
}

// [SECTION] Example 130, variants 7 and 8: circular translation

constexpr int kTranslationSliderMax = 8;

// Three pins on gear 2 and three holes round gear 1 at the same offsets: each pin and its hole
// are the ends of one crank, so gear 2 moves parallel to itself.
void AddPinsAndHoles(BuildContext& ctx) {
  constexpr double m = kModule130;
  const GearDat& eccentric = Gears[2];
  const double pinDistance = 1.5 * eccentric.Module + eccentric.BodyRadius;
  constexpr double pinModule = 0.1 * m, holeModule = 0.25 * m;
  for (int i = 1; i <= 3; ++i)
    ctx.AddGear({.ToothCount = 20, .Module = pinModule, .Parent = 2, .Distance = pinDistance,
                 .PositionAngle = (i - 0.5) * 2 * Pi / 3, .Plane = 0,
                 .BodyRadius = 0.5 * pinModule, .TeethShown = false, .Colours = kPinColours,
                 .NumberColor = kPinFrameColor});
  for (int i = 1; i <= 3; ++i) {
    const GearDat& pin = Gears[2 + i];
    ctx.AddGear({.ToothCount = 20, .Module = holeModule, .Parent = 1, .Distance = pin.Distance,
                 .PositionAngle = pin.PositionAngle, .Plane = 0, .BodyRadius = 0.5 * holeModule,
                 .TeethShown = false, .Colours = kPinColours, .NumberColor = kPinFrameColor});
  }
  const CarrierRow frame{.Color = kPinFrameColor};
  for (int i = 3; i <= 5; ++i) ctx.AddCarrier({i, i + 3});
  for (int i = 6; i <= 8; ++i) ctx.AddCarrier(Between(frame, i, 1));
  ctx.AddCarrierRing(6, 8, frame);
}

void CircularTranslation(BuildContext& ctx) {
  HintText = "Kreisschiebung";
  TitleLines[0] = SelectLanguageText("Kreisschiebung", "Circular translation");
  ExampleHelpContext = 330;
  // The pinion has 60 − 5·P teeth: P stays within the range, also where a rebuild in place meets
  // a position left from a wider one, so the pinion keeps at least 20 teeth.
  const int P = ctx.UseSliderWithin(kTranslationSliderMax);
  RunMeshAnalysis = true;  // the slider changes the teeth, so they are lined up on every build

  constexpr double m = kModule130;
  const double zPinion = 60 - 5 * P, zRing = 80;
  ctx.AddGear({.Name = "1", .ToothCount = zPinion, .Module = m, .Plane = -1,
               .BodyRadius = ExtBody(m, zPinion, 4), .Colours = kSunColours});
  // A negative distance: the ring's centre lies on the far side.
  ctx.AddGear({.Name = "2", .ToothCount = zRing, .Module = m,
               .Distance = 0.5 * m * (zPinion - zRing), .Plane = -1,
               .BodyRadius = IntBody(m, zRing, 6), .Colours = kRingColours});
  const bool pinionTranslates = ctx.Variant == 7;
  if (pinionTranslates) {
    // The ring goes to the centre and the pinion onto the eccentric. Each slot keeps its running
    // angles, so a rebuild in place leaves both members where the animation had them; a fresh
    // choice starts them from 0.
    ExchangeGearsKeepingAngles(1, 2);
    ExchangeFloat(Gears[1].Distance, Gears[2].Distance);
    Gears[2].BodyRadius -= Gears[2].Module;
  }
  AddPinsAndHoles(ctx);
  Gears[1].RollerRing = 1;
  ctx.AddRollerRing({.SpokeCount = 3, .BoreRadius = 0.5 * m, .HubRadius = 5 * m,
                     .SpokeWidthHub = Pi / 3, .SpokeWidthRim = Pi / 3, .SpokeAngle = Pi / 3,
                     .SpokesBehind = true,
                     .SpokeColor = pinionTranslates ? MemberPalette[5] : ModelBackgroundColors[1]});

  // The eccentric turns at 3 and gear 2 on it does not turn: it translates.
  const double z1 = Gears[1].ToothCount, z2 = Gears[2].ToothCount;
  const double rel1 = -3 * z2 / z1;
  SetSpeeds({{1, 1, rel1, 3.0}, {2, 2, (z1 / z2) * rel1, 3.0}});
}

}  // namespace

void MinusSetWithoutRings(BuildContext& ctx) {
  HintText = "Minusgetriebe_ohne_Hohlrad";
  const bool chain = ctx.Variant >= 4;
  TitleLines[0] = chain ? SelectLanguageText("Plusgetriebe", "Plus gear set")
                        : SelectLanguageText("Minusgetriebe ohne Hohlräder",
                                             "Minus gear set without ring gears");
  ExampleHelpContext = 220;
  if (chain)
    IdlerChainPlusSet(ctx, VariantPick{.Variant = ctx.Variant - 3}.PickRow(kIdlerChainColumns));
  else
    CompoundMinusSet(ctx, ctx.PickRow(kCompoundColumns));
}

void TriplePlanet(BuildContext& ctx) {
  const TriplePlanetColumn& col = ctx.PickRow(kTriplePlanetColumns);
  HintText = "Dreigeteilter_Planet";
  TitleLines[0] = SelectLanguageText("Getriebe mit dreigeteiltem Planet",
                                     "Epicyclic gear train with triple-planets");
  ExampleHelpContext = 260;
  AddTriplePlanetMembers(ctx, col);
  ctx.AddCarrierRing(10, 12);

  // The carrier turns at 1 and gear "6" is held; speeds relative to the carrier, through each
  // plane's mesh with its central gear.
  const double planet = MeshedSpeed(-1, col.Sixth.Teeth, kPlanetFifthTeeth, col.Sixth.Ring);
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, 1, -1},
             {2, 4, planet},
             {5, 5, MeshedSpeed(planet, kPlanetThirdTeeth, col.Fourth.Teeth, col.Fourth.Ring)},
             {6, 8, planet},
             {9, 9, MeshedSpeed(planet, kPlanetSecondTeeth, col.First.Teeth, col.First.Ring)},
             {10, 12, planet}});

  if (col.Model > 0) {
    ModelId[SlotA] = col.Model;
    ModelGroupId[SlotA] = col.ModelGroup;
    ModelStartMode[SlotA] = 2;
    ModelHelpContext = 260;
  }
}

void EccentricGearboxes(BuildContext& ctx) {
  switch (ctx.Variant) {
    case 1: case 2: case 3: case 4:
      EccentricPlusSet(ctx);
      break;
    case 5: case 6:
      DoubleEccentricSet(ctx);
      break;
    case 7: case 8:
      CircularTranslation(ctx);
      break;
    default:  // no mechanism: the model stays empty
      break;
  }
}

}  // namespace tavrix
