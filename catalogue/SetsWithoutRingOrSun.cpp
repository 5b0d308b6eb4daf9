// Sets without ring or sun gears: the compound minus set whose idlers stand in for the ring and
// the plus set made of a chain of idlers (90), and the planet split into three coaxial gears
// (100).
#include "catalogue/SetsWithoutRingOrSun.h"

#include <array>
#include <string>

#include "catalogue/BuilderRoutines.h"

namespace tavrix {

namespace {

// [SECTION] Bodies

// BodyRadius of an external gear whose body lies Depth modules inside its pitch circle, and of
// an internal one whose body lies Depth modules outside it. A profile shift moves the body with
// the pitch circle.
constexpr double ExtBody(double Module, double Teeth, double Depth, double Shift = 0) {
  return BodyBelowPitch(Module, Teeth, Depth) + Shift * Module;
}
constexpr double IntBody(double Module, double Teeth, double Depth, double Shift = 0) {
  return BodyBelowPitch(Module, Teeth, -Depth) + Shift * Module;
}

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

  ctx.AddGear({.Name = "5", .ToothCount = col.HeldTeeth, .Module = m, .Plane = -1, .BodyRadius = ExtBody(m, col.HeldTeeth, 6), .Colours = kRingColours});
  for (int k = 1; k <= p; ++k)  // the first planet a pitch on from the top, named "43"
    ctx.AddGear({.Name = "4" + std::to_string(k + 2), .ToothCount = col.PlanetTeeth, .Module = m, .Distance = planetDistance, .PositionAngle = k * 2 * kPi / p, .Plane = -1, .BodyRadius = col.PlanetBody, .Colours = kPlanetColours});
  ctx.AddGear({.Name = "1", .ToothCount = col.OutputTeeth, .Module = m, .Plane = 1, .BodyRadius = 0.5 * m, .Colours = kSunColours});
  for (int k = 1; k <= p; ++k) {
    const GearDat& planet = Gears[k + 1];
    ctx.AddGear({.Name = "3", .ToothCount = col.StepTeeth, .Module = m, .Distance = planet.Distance, .PositionAngle = planet.PositionAngle, .Plane = 1, .BodyRadius = col.StepBody, .Colours = kDarkPlanetColours});
  }
  for (int k = 1; k <= p; ++k) {
    const GearDat& planet = Gears[k + 1];
    ctx.AddGear({.Name = "2", .ToothCount = col.IdlerTeeth, .Module = m, .Distance = 0.5 * m * (col.IdlerTeeth + col.OutputTeeth), .PositionAngle = planet.PositionAngle + idlerTurn, .Plane = 1, .BodyRadius = col.IdlerBody, .RollerRing = idlerHub, .Colours = kOliveColours});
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
  ctx.AddRollerRing({.SpokeCount = 6, .BoreRadius = 0.5 * kModule90, .HubRadius = 3 * kModule90, .SpokeWidthHub = kPi / 9, .SpokeWidthRim = 0, .SpokeAngle = kPi / 6});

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
  ctx.AddGear({.Name = "A", .ToothCount = zA, .Module = m, .Plane = -1, .BodyRadius = ExtBody(m, zA, 6), .Colours = kSunColours});
  ctx.AddGear({.Name = "B", .ToothCount = zB, .Module = m, .Distance = 0.5 * m * (zA + zB), .PositionAngle = -kPi / 6, .Plane = -1, .BodyRadius = 0.5 * m, .Colours = kPlanetColours});
  for (int k = 1; k <= n; ++k) {
    const GearDat& before = Gears[k + 1];
    const double z = k == n && col.LastTeeth > 0 ? col.LastTeeth : 3 * k + 17;
    const double d = col.Spread * m * (zA + z);
    const double angle = before.PositionAngle + CosineRuleAngle(0.5 * m * (before.ToothCount + z), before.Distance, d);
    ctx.AddGear({.Name = ChainLetter(k + 2), .ToothCount = z, .Module = m, .Distance = d, .PositionAngle = angle, .Plane = -1, .BodyRadius = 0.5 * m, .Colours = kPlanetColours});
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
  ctx.AddGear({.Name = ChainLetter(n + 3), .ToothCount = zOuter, .Module = m, .Plane = 0, .BodyRadius = col.OuterIsRing ? IntBody(m, zOuter, 5) : ExtBody(m, zOuter, 3), .Colours = kRingColours});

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
    Gears[g].RelativeSpeed = -(Gears[g + 1].ToothCount / Gears[g].ToothCount) * Gears[g + 1].RelativeSpeed;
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
  return 0.5 * kModule100 * (Central.Ring ? Central.Teeth - PlanetTeeth : Central.Teeth + PlanetTeeth);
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
  ctx.AddGear({.Name = "6", .ToothCount = sixth.Teeth, .Module = m, .Plane = -1, .BodyRadius = sixth.BodyRadius, .Colours = kOliveColours});
  ctx.AddPlanets({.Name = "5", .ToothCount = kPlanetFifthTeeth, .Module = m, .Distance = PlanetDistance(sixth, kPlanetFifthTeeth), .Plane = -1, .BodyRadius = 0, .Colours = kDarkPlanetColours}, three);
  ctx.AddGear({.Name = "4", .ToothCount = fourth.Teeth, .Module = m, .Plane = 0, .BodyRadius = fourth.BodyRadius, .Colours = kRingColours});
  ctx.AddPlanets({.Name = "3", .ToothCount = kPlanetThirdTeeth, .Module = m, .Distance = PlanetDistance(fourth, kPlanetThirdTeeth), .Plane = 0, .BodyRadius = ExtBody(m, kPlanetThirdTeeth, 4), .Colours = kPlanetColours}, three);
  ctx.AddGear({.Name = "1", .ToothCount = first.Teeth, .Module = m, .Plane = 1, .BodyRadius = first.BodyRadius, .Colours = kSunColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = kPlanetSecondTeeth, .Module = m, .Distance = PlanetDistance(first, kPlanetSecondTeeth), .Plane = 1, .BodyRadius = ExtBody(m, kPlanetSecondTeeth, 10), .Colours = kPlanetColours}, three);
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

}  // namespace tavrix
