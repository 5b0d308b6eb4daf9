// The pencil sharpener (163) and James Watt's open planetary trains (170).
#include "catalogue/PencilSharpenerAndOpenTrains.h"

#include <algorithm>
#include <array>
#include <string>

#include "catalogue/BuilderRoutines.h"
#include "foundation/jvMath.h"

namespace tavrix {

namespace {

// [SECTION] Example 163: the pencil sharpener

constexpr int kDiscsPerCutter = 15;  // n: thin discs that draw one helical cutter
constexpr int kCutters = 2;          // p: the cutters are the planets

constexpr double kRingTeeth = 50, kPlanetTeeth = 21, kDiscTeeth = 25;
constexpr MemberColours kPencilColours{0x55AAEE, 0x55AAEE - 1};  // a shade apart: it still meshes
constexpr MemberColours kDiscColours{0x808080, 0x808080 - 1};

// Disc i (1..n) of a cutter: each is turned a little further, so the row reads as a helix. Only
// the last one names the cutter; the others carry a blank, which keeps their teeth shown.
GearRow CutterDisc(int i) {
  const bool last = i == kDiscsPerCutter;
  return {.Name = last ? SelectLanguageText("Walzenfräser", "Cutter") : std::string(" "),
          .ToothCount = kDiscTeeth, .Module = 1, .Plane = -1, .ProfileShift = 1.45,
          .SpinOffset = i * 5 * Pi / kDiscTeeth / kDiscsPerCutter + Pi,
          .AddendumFactor = 0.5, .Colours = kDiscColours, .NumberColor = kDiscColours.Second};
}

// Disc (i, j) sits on cutter j's axis, the earlier discs further out, and runs with its planet.
void PlaceCutterDiscs(BuildContext& ctx, int FirstDisc, int FirstPlanet) {
  for (int i = 1; i <= kDiscsPerCutter; ++i)
    for (int j = 0; j < kCutters; ++j) {
      const int disc = FirstDisc + (i - 1) * kCutters + j;
      const GearDat& planet = Gears[FirstPlanet + j];
      Gears[disc].Distance = planet.Distance + 0.75 * (kDiscsPerCutter - i);
      Gears[disc].PositionAngle = planet.PositionAngle;
      ctx.CopySpeeds(disc, FirstPlanet + j);
    }
}

// [SECTION] Example 170: James Watt's open planetary trains

// One variant's tooth counts of the two units.
struct WattColumn {
  std::array<double, 2> SunTeeth;     // z(S) of units 1 and 2
  std::array<double, 2> PlanetTeeth;  // z(Pl) of units 1 and 2
  bool RingGears;                     // s = −1: S is a ring gear with the planet inside
};

constexpr std::array<WattColumn, 4> kWattColumns{{
    // z(S)       z(Pl)     rings
    {{40, 20},  {40, 60}, false},
    {{80, 40},  {40, 80}, false},
    {{80, 80},  {40, 20}, true},
    {{80, 100}, {40, 60}, true},
}};

constexpr double kWattModule = 1;  // every member's module, m1 and m6 included
constexpr MemberColours kDiscColoursWatt{0x808080, 0x808080 + 0x111111};

// The indices of one unit: S, Pl, C1, C2, T and its arm.
struct WattUnit {
  int Sun = 0, Planet = 0, InnerDisc = 0, OuterDisc = 0, Marker = 0;
  int Arm = 0;
};

// A grey carrier disc about S with Teeth and its body BodyAdd modules off its pitch circle; it
// starts turned to the planet.
GearRow CarrierDisc(int Sun, double PlanetAngle, double Teeth, double BodyAdd) {
  constexpr double m = kWattModule;
  return {.ToothCount = Teeth, .Module = m, .Parent = Sun, .Plane = 0,
          .BodyRadius = 0.5 * m * Teeth + BodyAdd * m, .SpinOffset = PlanetAngle,
          .IsCarrierGear = false, .Colours = kDiscColoursWatt,
          .NumberColor = kDiscColoursWatt.Second};
}

// The guide the rod end slides on: a vertical line from (0, Y1) to (0, Y2); the rod end takes the
// solution nearer to the lower end.
std::array<FloatPoint, 5> VerticalGuide(double Y1, double Y2) {
  std::array<FloatPoint, 5> guide{};
  guide[1] = {0, Y1};
  guide[2] = {0, Y2};
  guide[3] = {0.5 * (guide[1].X + guide[2].X), std::min(Y1, Y2)};
  guide[4] = {guide[3].X, guide[3].Y + 1};
  return guide;
}

// Unit u (1 or 2): the members, the planet's joint, the rod and the speeds. Unit 2 turns the other
// way (w = −1) and starts with its planet below S.
WattUnit AddWattUnit(BuildContext& ctx, int u, const WattColumn& col) {
  constexpr double m = kWattModule;
  const double s = col.RingGears ? -1 : 1;
  const double w = u == 1 ? 1 : -1;
  const double zS = col.SunTeeth[u - 1], zP = col.PlanetTeeth[u - 1];
  const double planetAngle = (u - 1) * Pi;

  // Unit 1 takes gears 1..5 and arm 1, unit 2 gears 6..10 and arm 2, in this order.
  const int first = GearCount + 1;
  const WattUnit unit{first, first + 1, first + 2, first + 3, first + 4, ArmCount + 1};
  // With s = −1 S is a ring gear round the planet.
  const double sunBody = col.RingGears ? 0.5 * m * (zS + 8) : m;
  const double sunSpin = col.RingGears ? Pi - Pi / zS : 0;
  ctx.AddGear({.Name = "2", .ToothCount = zS, .Module = m, .PositionAngle = Pi, .Plane = 0,
               .BodyRadius = sunBody, .SpinOffset = sunSpin, .Colours = kDarkPlanetColours});
  ctx.AddGear({.Name = "1", .ToothCount = zP, .Module = m, .Parent = unit.Sun,
               .Distance = 0.5 * m * (zS + s * zP), .PositionAngle = planetAngle, .Plane = 0,
               .BodyRadius = 1.5 * m, .SpinOffset = 0, .Partner = unit.InnerDisc,
               .Colours = kPlanetColours});
  ctx.AddGear(CarrierDisc(unit.Sun, planetAngle, s * zP + zS - 2, -2));  // C1, a disc
  ctx.AddGear(CarrierDisc(unit.Sun, planetAngle, s * zP + zS + 2, 2));   // C2, a ring
  // T: an undrawn point that widens the view beside the planet's path.
  ctx.AddGear({.ToothCount = 2, .Module = 0.1 * m, .Parent = unit.Sun,
               .Distance = 0.5 * m * (2 * s * zP + zS + 2),
               .PositionAngle = u == 1 ? -Pi / 2 : Pi / 2, .Plane = 1,
               .BodyRadius = 0.5 * 0.1 * m, .Colours = kHidden});

  ctx.AddCarrier({unit.Planet, unit.Planet});
  // The planet is fixed to a lever R long; the rod from the lever's end slides on a straight
  // guide over S, reaching a module past the rod end's travel at both ends.
  const double R = col.RingGears ? (zS - 0.5 * zP + 8) * m : (zS + zP + 5) * m;
  const double hubEnd = 0.1 * m * zP;
  const double L = 2.5 * hubEnd;
  const double h = 0.5 * m * (s * zS + zP);
  ctx.AddArm({.Gear = unit.Planet, .Layer = unit.OuterDisc, .RodGear = 0, .CrankRadius = R,
              .CrankAngle = Pi, .RodLength = L, .HubEndRadius = hubEnd,
              .GuidePoints = VerticalGuide(-h - R - L - s * m, h - R - L + s * m)});

  // The carrier discs turn at w and the planet orbits with them; the planet would keep its
  // direction, S turns as the planet rolls round it.
  SetSpeeds({{unit.Sun, unit.Sun, (s * zP / zS + 1) * w},
             {unit.Planet, unit.Planet, -w, w},
             {unit.InnerDisc, unit.InnerDisc, w}});
  ctx.CopySpeeds(unit.OuterDisc, unit.InnerDisc);
  // The rod keeps the planet swinging by ±a about that direction, in step with the carrier, and
  // S takes up the planet's swing through the mesh.
  const double a = SafeArcSin(0.5 * m * (s * zS + zP) / R) * w;
  SetSineCoupling(unit.Sun, unit.Sun, unit.InnerDisc, 0, -a * zP / zS);
  SetSineCoupling(unit.Planet, unit.Planet, unit.InnerDisc, 0, s * a);
  return unit;
}

// Puts unit 2 right of unit 1, clear of it, with its guide.
void PlaceSecondUnit(const WattUnit& First, const WattUnit& Second) {
  const GearDat& s1 = Gears[First.Sun];
  const GearDat& s2 = Gears[Second.Sun];
  const double m1 = s1.Module, m6 = s2.Module;
  const double z1 = s1.ToothCount, z2 = Gears[First.Planet].ToothCount;
  const double z6 = s2.ToothCount, z7 = Gears[Second.Planet].ToothCount;
  const bool external = 0.5 * m6 * z6 > s2.BodyRadius;
  const double o =
      external ? std::max(0.5 * m1 * (2 * z2 + z1 + 5) + Gears[Second.OuterDisc].BodyRadius,
                          0.5 * m6 * (2 * z7 + z6 + 5) + Gears[First.OuterDisc].BodyRadius)
               : s1.BodyRadius + s2.BodyRadius + 4 * m6;
  MoveGearBy(Gears[Second.Sun], 0, o);
  for (int k = 1; k <= 4; ++k) Arms[Second.Arm].GuidePoints[k].X += o;
}

}  // namespace

// [SECTION] Example 163

void PencilSharpener(BuildContext& ctx) {
  if (ctx.Variant != 1) return;  // the only variant
  HintText = "Bleistiftspitzmaschine";
  TitleLines[0] = SelectLanguageText("Bleistiftspitzmaschine", "Pencil sharpener");
  ExampleHelpContext = 500;

  constexpr int p = kCutters;
  constexpr double mRing = 1;
  ctx.AddGear({.Name = SelectLanguageText("Bleistift", "Pencil"), .ToothCount = 6, .Module = 3,
               .Plane = -1, .BodyRadius = 0, .AddendumFactor = 0.1, .Colours = kPencilColours});
  ctx.AddGear({.ToothCount = 12, .Module = 0.2, .Plane = -1, .BodyRadius = 0,
               .TeethShown = false, .Colours = {0x010101, 0x010101}});  // the lead
  // The discs come before ring and planets, so the planets are drawn over them; they are placed
  // once the planets exist.
  const int firstDisc = GearCount + 1;
  for (int i = 1; i <= kDiscsPerCutter; ++i)
    for (int j = 0; j < p; ++j) ctx.AddGear(CutterDisc(i));

  // The crank turns the planets round the pencil inside the ring, which stands still.
  ctx.AddGear({.Name = SelectLanguageText("Hohlrad", "Ring gear"), .ToothCount = kRingTeeth,
               .Module = mRing, .Plane = 0, .BodyRadius = BodyAbovePitch(mRing, kRingTeeth, 3.5),
               .AddendumFactor = 0.8, .Colours = kRingColours, .OrbitSpeed = 1,
               .RelativeSpeed = -1});
  const int firstPlanet =
      ctx.AddPlanets({.Name = "Planet", .ToothCount = kPlanetTeeth, .Module = mRing,
                      .Distance = 0.5 * mRing * (kRingTeeth - kPlanetTeeth), .Plane = 0,
                      .BodyRadius = mRing, .Colours = kPlanetColours, .OrbitSpeed = 1,
                      .RelativeSpeed = -kRingTeeth / kPlanetTeeth},
                     {.Count = p, .Phase = 1.5});
  const double zCrank = kRingTeeth - kPlanetTeeth - 3;
  ctx.AddGear({.Name = SelectLanguageText("Handkurbel", "Hand crank 2"), .ToothCount = zCrank,
               .Module = mRing, .Plane = 0, .BodyRadius = BodyAbovePitch(mRing, zCrank, 3),
               .TeethShown = false, .IsCarrierGear = true, .Colours = kSunColours,
               .NumberColor = 0x000080, .OrbitSpeed = 1});
  PlaceCutterDiscs(ctx, firstDisc, firstPlanet);
  for (int k = firstPlanet; k < firstPlanet + p; ++k) ctx.AddCarrier({k, k});
  SpeedScale = 4.0;
}

// [SECTION] Example 170

void OpenPlanetaryTrains(BuildContext& ctx) {
  HintText = "James_Watt";
  TitleLines[0] = SelectLanguageText("Offene Planetengetriebe", "Open planetary gear trains");
  TitleLines[1] = SelectLanguageText("nach James Watt", "according to James Watt");
  ExampleHelpContext = 560;
  CentreOnOrigin = false;

  const WattColumn& col = ctx.PickRow(kWattColumns);
  const WattUnit first = AddWattUnit(ctx, 1, col);
  const WattUnit second = AddWattUnit(ctx, 2, col);
  PlaceSecondUnit(first, second);
  SpeedScale = 3.0;
}

}  // namespace tavrix
