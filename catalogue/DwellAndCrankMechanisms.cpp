// Planetary gears that drive linkages: the dwell mechanisms with slider cranks and scotch yokes
// (172), the crank with an eccentric at the connecting-rod bearing (177), the gear knee on two
// swaying arms (185) and the parallel guide (230).
#include "catalogue/DwellAndCrankMechanisms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"
#include "foundation/jvMath.h"

namespace tavrix {

namespace {

// [SECTION] Example 172, variants 1 and 2: slider cranks driven by a pin on a planet

// Each crank gear rolls, in effect, inside the centre gear's pitch circle with a third (1) or two
// thirds (2) of its teeth, so a pin on its pitch circle traces a three-cusped curve whose sides
// bend with the rod's length (8/3 of that pitch radius): while the pin runs along a side, the
// slider stands.
struct SliderCrankColumn {
  double PlanetAngle;    // gears 2 to 4 lie on this line from the centre
  bool LargeCrankGear;   // the crank gear has z − Round(z/3) teeth instead of Round(z/3)
  double CrankGearSpin;  // SpinOffset of gear 4
  double RingCrankTurn;  // gear 8's angle beyond gear 2's
  double RingCrankSpin;  // SpinOffset of gear 8
};

constexpr std::array<SliderCrankColumn, 2> kSliderCrankColumns{{
    // planet   large  spin4        turn8  spin8
    {Pi,        false, Pi,          0,     Pi},
    {Pi / 2,    true,  3 * Pi / 2,  Pi,    Pi / 2},
}};

double CrankGearTeeth(double CentreTeeth, bool Large) {
  const double third = static_cast<double>(Round(CentreTeeth / 3));
  return Large ? CentreTeeth - third : third;
}

// Gears 1-4: an external centre gear, a planet pair on one shaft and the crank gear; gears 5-8: a
// frame, the invisible parent of the second set and the ring with its crank gear.
void AddSliderCrankMembers(BuildContext& ctx, const SliderCrankColumn& col) {
  constexpr double m1 = 1, z1 = 75, z2 = 19;
  const double z4 = CrankGearTeeth(z1, col.LargeCrankGear);
  ctx.AddGear({.Name = "1", .ToothCount = z1, .Module = m1, .Plane = -1,
               .BodyRadius = BodyBelowPitch(m1, z1, 4), .SpinOffset = Pi,
               .Colours = kRingColours});
  ctx.AddGear({.Name = "2", .ToothCount = z2, .Module = m1, .Distance = 0.5 * m1 * (z1 + z2),
               .PositionAngle = col.PlanetAngle, .Plane = -1, .BodyRadius = 0.5 * m1,
               .Colours = kDarkPlanetColours});
  GearDat& shaft = Gears[ctx.AddGearCopy(2)];  // the planet's second gear, meshing in plane 0
  shaft.Plane = 0;
  shaft.Partner = 2;
  ctx.AddGear({.Name = "3", .ToothCount = z4, .Module = m1, .Distance = 0.5 * m1 * (z1 - z4),
               .PositionAngle = col.PlanetAngle, .Plane = 0, .BodyRadius = 0.5 * m1,
               .SpinOffset = col.CrankGearSpin, .Colours = kPlanetColours});

  constexpr double m6 = m1, z5 = 2 * z2 + z1, z7 = 75, m7 = 1.0;
  const double z8 = CrankGearTeeth(z7, col.LargeCrankGear);
  ctx.AddGear({.ToothCount = z5, .Module = m1, .Plane = 1, .BodyRadius = BodyAbovePitch(m1, z5, 1)});
  ctx.AddGear({.ToothCount = 10, .Module = m1, .Distance = 1.3 * m1 * z1 + 4 * m6,
               .PositionAngle = 3 * Pi / 4, .Plane = 1, .BodyRadius = 0.5 * m6});
  ctx.AddGear({.Name = "1", .ToothCount = z7, .Module = m7, .Parent = 6, .Plane = 0,
               .BodyRadius = BodyAbovePitch(m7, z7, 4), .SpinOffset = Pi,
               .Colours = kRingColours});
  ctx.AddGear({.Name = "2", .ToothCount = z8, .Module = m7, .Parent = 6,
               .Distance = 0.5 * m7 * (z7 - z8), .PositionAngle = col.PlanetAngle + col.RingCrankTurn,
               .Plane = 0, .BodyRadius = 0.5 * m7, .SpinOffset = col.RingCrankSpin,
               .Colours = kPlanetColours});
}

// Each crank gear's pin drives a rod of 8/3 the centre gear's pitch radius to a slider on a
// horizontal guide; the rod end takes the place nearer the guide's middle.
void AddSliderCrankArms(BuildContext& ctx) {
  const GearDat& sun = Gears[1];
  const GearDat& crank1 = Gears[4];
  const GearDat& ring = Gears[7];
  const GearDat& crank2 = Gears[8];
  const GearDat& frame = Gears[6];  // placed from the origin, it does not orbit
  const double m1 = sun.Module, z1 = sun.ToothCount, m4 = crank1.Module;
  const double m7 = ring.Module, z7 = ring.ToothCount, m8 = crank2.Module;
  const double l1 = 8 * (0.5 * m1 * z1) / 3;
  const double l2 = 8 * (0.5 * m7 * z7) / 3;
  const double x6 = frame.Distance * std::sin(frame.PositionAngle);
  const double y6 = frame.Distance * std::cos(frame.PositionAngle);
  ctx.AddArm({.Gear = 4, .CrankRadius = 0.5 * m4 * crank1.ToothCount, .CrankAngle = -Pi / 2,
              .RodLength = l1,
              .GuidePoints = GuideBetween({0.5 * m1 * z1 + l1 + m1 - m1 * z1 / 3, 0},
                                          {-0.5 * m1 * z1 + l1 - m4, 0})});
  ctx.AddArm({.Gear = 8, .CrankRadius = 0.5 * m8 * crank2.ToothCount, .CrankAngle = Pi / 2,
              .RodLength = l2,
              .GuidePoints = GuideBetween({x6 - 0.5 * m7 * z7 - l2 - m8 + m7 * z7 / 3, y6},
                                          {x6 + 0.5 * m7 * z7 - l2 + m8, y6})});
}

void SliderCrankDwells(BuildContext& ctx, const SliderCrankColumn& col) {
  AddSliderCrankMembers(ctx, col);
  const std::array<CarrierRow, 6> carriers{{
      {.GearA = 1, .GearB = 4, .Layer = 1, .Color = 0x800000},
      {.GearA = 3, .GearB = 4, .Layer = 1},
      {.GearA = 3, .GearB = 3},
      {.GearA = 4, .GearB = 4},
      {.GearA = 7, .GearB = 8, .Layer = 7, .Color = 0x800000},
      {.GearA = 8, .GearB = 8},
  }};
  ctx.AddCarriers(carriers);
  AddSliderCrankArms(ctx);

  // The first set's carrier turns at 1 round its held centre gear, the second one's at −1 in
  // its held ring.
  const double z1 = Gears[1].ToothCount, z2 = Gears[2].ToothCount, z4 = Gears[4].ToothCount;
  const double z7 = Gears[7].ToothCount, z8 = Gears[8].ToothCount;
  SetSpeeds({{1, 1, -1, 1.0}, {2, 2, z1 / z2, 1.0}});
  ctx.CopySpeeds(3, 2);
  const double z3 = Gears[3].ToothCount;
  SetSpeeds({{4, 4, -(z3 / z4) * (z1 / z2), 1.0}, {7, 7, 1, -1.0}, {8, 8, z7 / z8, -1.0}});
  SpeedScale = 2.0;
}

// [SECTION] Example 172, variants 3 and 4: scotch yokes driven by a pin on a planet

// A pin's distance from its planet's centre: Ring·m·z of the ring plus Planet·m·z of the planet.
struct PinShares {
  double Ring;
  double Planet;
};

// Variant 3 sets each pin inside its planet where the yoke stands still for a while at an end of
// its stroke (the second yoke at both ends); variant 4 sets the pins beyond the planets on cranks.
struct YokeColumn {
  bool PinBeyondPlanet;      // bare cranks carry the pins; the yokes take the longer shape
  double PlanetTeeth;        // z2 (variant 4: z1 − 24)
  double PlanetAngle;        // gear 2
  double PlanetSpin;         // SpinOffset of gears 2 and 7
  PinShares Pin1;            // gear 3 from gear 2
  double PinAngle;           // gears 3 and 8 from their planets
  double FrameShare;         // gears 4 and 11 have this many times the ring's teeth
  double SecondSetOffset;    // gear 5 lies this many modules beyond m1·z1
  double SecondPlanetTeeth;  // z7 (variant 4: z6 − 18)
  double SecondPlanetAngle;  // gear 7
  PinShares Pin2;            // gear 8 from gear 7
};

constexpr std::array<YokeColumn, 2> kYokeColumns{{
    {false, 24, Pi / 2, Pi / 2, {0, 0.25}, -Pi / 2, 1.0, 14, 18, Pi / 2, {0, 1.0 / 6}},
    {true, 48, -Pi / 2, 3 * Pi / 2, {1, -0.5}, Pi / 2, 1.5, 39, 54, 3 * Pi / 2,
     {7.0 / 6, -0.5}},
}};

// An undrawn pin or reference point of a tenth of the module.
GearRow PinRow(double Module, int Parent, double Distance, double Angle) {
  return {.ToothCount = 10, .Module = 0.1 * Module, .Parent = Parent, .Distance = Distance,
          .PositionAngle = Angle, .Plane = 1, .BodyRadius = 0.5 * 0.1 * Module};
}

// Gears 1-3: the ring, the planet and its pin; 4: a frame; 5: the invisible parent of the second
// set; 6-8 the second ring, planet and pin; 9-11 reference points and the second frame.
void AddYokeMembers(BuildContext& ctx, const YokeColumn& col) {
  constexpr double m1 = 1, z1 = 72, m5 = m1, m6 = 1.0, z6 = 72;
  const double z2 = col.PlanetTeeth, m2 = m1;
  const double z7 = col.SecondPlanetTeeth, m7 = m6;
  const double d3 = col.Pin1.Ring * m1 * z1 + col.Pin1.Planet * m2 * z2;
  const double d8 = col.Pin2.Ring * m6 * z6 + col.Pin2.Planet * m7 * z7;
  const double frame = col.FrameShare * z1;
  const std::array<GearRow, 11> members{{
      {.Name = "1", .ToothCount = z1, .Module = m1, .Plane = 0,
       .BodyRadius = BodyAbovePitch(m1, z1, 4), .SpinOffset = Pi, .Colours = kRingColours},
      {.Name = "2", .ToothCount = z2, .Module = m1, .Distance = 0.5 * m2 * (z1 - z2),
       .PositionAngle = col.PlanetAngle, .Plane = 0, .BodyRadius = 0.5 * m2,
       .SpinOffset = col.PlanetSpin, .Colours = kPlanetColours},
      PinRow(m1, 2, d3, col.PinAngle),
      {.ToothCount = frame, .Module = m1, .Plane = 0, .BodyRadius = BodyAbovePitch(m1, frame, 1)},
      {.ToothCount = 10, .Module = m1, .Distance = m1 * z1 + col.SecondSetOffset * m5,
       .PositionAngle = Pi, .Plane = 1, .BodyRadius = 0.5 * m5},
      {.Name = "1", .ToothCount = z6, .Module = m6, .Parent = 5, .Plane = 0,
       .BodyRadius = BodyAbovePitch(m6, z6, 4), .SpinOffset = Pi, .Colours = kRingColours},
      {.Name = "2", .ToothCount = z7, .Module = m6, .Parent = 5, .Distance = 0.5 * m7 * (z6 - z7),
       .PositionAngle = col.SecondPlanetAngle, .Plane = 0, .BodyRadius = 0.5 * m7,
       .SpinOffset = col.PlanetSpin, .Colours = kPlanetColours},
      PinRow(m1, 7, d8, col.PinAngle),
      PinRow(m1, 0, 1.25 * m1 * z1, -Pi / 2),
      PinRow(m6, 6, 1.25 * m6 * z6, Pi / 2),
      {.ToothCount = col.FrameShare * z6, .Module = m6, .Parent = 5, .Plane = 1,
       .BodyRadius = BodyAbovePitch(m6, col.FrameShare * z6, 0.1)},
  }};
  ctx.AddGears(members);
}

// The lengths of one yoke: its slot bar (both sides alike), its rods and its two guide bearings.
struct YokeSize {
  double Slot;
  double Rod1, Rod2;
  double Bearing1, Bearing2;  // offsets along the guide
};

WrapRow DwellYoke(int GuideGear, int PinGear, const YokeSize& S, double Module) {
  return {.GuideGear = GuideGear, .PinGear = PinGear, .Layer = 0, .GuideAngle = 0,
          .SlotLength1 = S.Slot, .SlotLength2 = S.Slot, .RodLength1 = S.Rod1,
          .RodLength2 = S.Rod2, .Bearing1Offset = S.Bearing1, .Bearing2Offset = S.Bearing2,
          .Bearing1Length = 3 * Module, .Bearing2Length = 3 * Module, .Color = 0x800000,
          .PinColor = 0x00FFFF};
}

// Each yoke runs along the horizontal through its ring's centre.
void AddDwellYokes(BuildContext& ctx, bool PinBeyondPlanet) {
  const double m1 = Gears[1].Module, z1 = Gears[1].ToothCount, z2 = Gears[2].ToothCount;
  const double m6 = Gears[6].Module, z6 = Gears[6].ToothCount, z7 = Gears[7].ToothCount;
  const double d3 = Gears[3].Distance, d8 = Gears[8].Distance;
  YokeSize first, second;
  if (!PinBeyondPlanet) {
    const double rod1 = m1 * (2 * z1 - z2) / 2 - d3 + 6 * m1;
    first = {m1 * (z1 - z2) / 2 + d3, rod1, 2 * d3 + rod1, 0.6 * m1 * z1, -0.6 * m1 * z1};
    const double rod2 = m6 * (2 * z6 - z7) / 2 - d8 + 6 * m6;
    second = {m6 * (z6 - z7) / 2, rod2, rod2, 0.6 * m6 * z6, -0.6 * m6 * z6};
  } else {
    const double rod1 = 1.4 * m1 * z1;
    first = {m1 * (z1 - z2) / 2 + d3 - 5 * m1, rod1, rod1 + 5 * m1, 0.6 * m1 * z1,
             -0.9 * m1 * z1};
    const double rod2 = 1.3 * m6 * z6 + 10 * m6;
    second = {m6 * z6 / 2 + 15 * m6, rod2, rod2, 0.76 * m6 * z6, -0.76 * m6 * z6};
  }
  ctx.AddWrap(DwellYoke(1, 3, first, m1));
  ctx.AddWrap(DwellYoke(6, 8, second, m6));
}

void YokeDwells(BuildContext& ctx, const YokeColumn& col) {
  AddYokeMembers(ctx, col);
  const std::array<CarrierRow, 4> carriers{{
      {.GearA = 1, .GearB = 2, .Layer = 1, .Color = 0x800000},
      {.GearA = 2, .GearB = 2, .Layer = 3},
      {.GearA = 6, .GearB = 7, .Layer = 6, .Color = 0x800000},
      {.GearA = 7, .GearB = 7, .Layer = 0},
  }};
  ctx.AddCarriers(carriers);
  if (col.PinBeyondPlanet) {  // bare cranks carry the pins out to gears 3 and 8
    ctx.AddArm({.Gear = 2, .Layer = 0, .CrankRadius = Gears[3].Distance, .CrankAngle = Pi,
                .RodLength = 0});
    ctx.AddArm({.Gear = 7, .Layer = 0, .CrankRadius = Gears[8].Distance, .CrankAngle = Pi,
                .RodLength = 0});
  }
  AddDwellYokes(ctx, col.PinBeyondPlanet);

  // Both carriers turn at 1 in their held rings; each pin orbits its planet as the planet spins.
  const double z1 = Gears[1].ToothCount, z2 = Gears[2].ToothCount;
  const double z6 = Gears[6].ToothCount, z7 = Gears[7].ToothCount;
  SetSpeeds({{1, 1, -1, 1.0}, {2, 2, -z1 / z2, 1.0}, {6, 6, -1, 1.0}, {7, 7, -z6 / z7, 1.0}});
  SetSpeeds({{3, 3, 0, AbsoluteSpeed(2)}, {8, 8, 0, AbsoluteSpeed(7)}});
  SpeedScale = 2.0;
}

// [SECTION] Example 185: the gear knee

constexpr double kKneeLarge = 35;  // za: gears "1", "3", "5"
constexpr double kKneeSmall = 17;  // zb: gears "2", "4"

// A gear of the knee, module 1 with a hub of one module.
GearRow KneeGear(const char* Name, double Teeth, int Parent, double Distance, double Angle,
                 double Spin, MemberColours Colours) {
  return {.Name = Name, .ToothCount = Teeth, .Module = 1.0, .Parent = Parent,
          .Distance = Distance, .PositionAngle = Angle, .Plane = 0, .BodyRadius = 1.0,
          .SpinOffset = Spin, .Colours = Colours};
}

// The members of one variant. Swing is the arms' turn since the build at slider 0: a swaying gear
// rolls round the gear it meshes with and turns that much more, so its teeth stay in mesh.
void AddKneeMembers(BuildContext& ctx, bool Closed, double Alpha, double Swing) {
  constexpr double m = 1.0;
  constexpr double z1 = kKneeLarge, z2 = kKneeSmall, z3 = kKneeLarge, z4 = kKneeSmall;
  constexpr double z5 = kKneeLarge, z6 = kKneeSmall, z7 = kKneeLarge, z8 = kKneeSmall;
  const double up = Pi + Alpha, down = Pi - Alpha;
  ctx.AddGear(KneeGear("1", z1, 0, 0, 0, 0, kSunColours));
  ctx.AddGear(KneeGear("2", z2, 0, m * (z1 + z2) / 2, up, (z1 / z2 + 1) * Swing, kOliveColours));
  ctx.AddGear(KneeGear("3", z3, 0, m * (2 * z2 + z1 + z3) / 2, up, (1 - z1 / z3) * Swing,
                       kPlanetColours));
  ctx.AddGear(KneeGear("4", z4, 3, m * (z3 + z4) / 2, down, -(z1 / z4 + 1) * Swing, kOliveColours));
  ctx.AddGear(KneeGear("5", z5, 3, m * (2 * z4 + z3 + z5) / 2, down, -(1 - z1 / z5) * Swing,
                       kRingColours));
  if (Closed) {  // the knee mirrored, its last gear meeting gear "5" from the other side
    ctx.AddGear(KneeGear("2", z6, 0, m * (z1 + z6) / 2, down, -(z1 / z6 + 1) * Swing,
                         kOliveColours));
    ctx.AddGear(KneeGear("3", z7, 0, m * (2 * z6 + z1 + z7) / 2, down, -(1 - z1 / z7) * Swing,
                         kPlanetColours));
    ctx.AddGear(KneeGear("4", z8, 7, m * (z7 + z8) / 2, up, (z1 / z8 + 1) * Swing, kOliveColours));
  }
  const double frame = 1.9 * (2 * kKneeSmall + kKneeLarge);  // undrawn: it sets the view
  ctx.AddGear({.ToothCount = frame, .Module = m, .Distance = 0.375 * m * frame,
               .PositionAngle = Closed ? Pi : 1.05 * Pi, .Plane = 0,
               .BodyRadius = BodyBelowPitch(m, frame, 1)});
}

}  // namespace

// [SECTION] The definitions

void DwellMechanisms(BuildContext& ctx) {
  HintText = "Geradschubkurbel";
  TitleLines[0] = SelectLanguageText("Offenes Planetengetriebe", "Open planetary gear train");
  ExampleHelpContext = 570;
  CentreOnOrigin = false;
  const int variant = ctx.PickInt4(1, 2, 3, 4);  // a variant beyond 4 builds the fourth
  if (variant <= 2) {
    TitleLines[1] = SelectLanguageText("Rastgetriebe mit Schubkurbel",
                                       "Dwell mechanism with slider crank");
    SliderCrankDwells(ctx, kSliderCrankColumns[variant - 1]);
  } else {
    TitleLines[1] = SelectLanguageText("Rastgetriebe mit Kurbelschlaufe",
                                       "Dwell mechanism with scotch yoke");
    YokeDwells(ctx, kYokeColumns[variant - 3]);
  }
}

void EccentricAtConnectingRod(BuildContext& ctx) {
  HintText = "Exzenter_am_Pleuellager";
  TitleLines[0] =
      SelectLanguageText("Kurbeltrieb mit Exzenter am Pleuellager und Planetengetriebe",
                         "Crank mechanism with eccentric connector and planetary gears");
  ExampleHelpContext = 720;
  CentreOnOrigin = false;
  SectionView2 = true;

  // A: centre distance of gears 2 and 3 (and 4 and 5); E: eccentricity of gears 1, 7 and 10.
  constexpr double A = 175.0, E = 50.0;
  constexpr double z2 = 40, z3 = 40, m2 = 2 * A / (z2 + z3);
  constexpr double z4 = 25, m4 = A / 1.5 / z4, z5 = 2 * z4;
  // Gear 4's shift is the module's value taken as a factor; gear 5's cancels it, so the pair still
  // meets at A.
  constexpr double shift4 = -1.0 * m4, shift5 = -shift4;
  constexpr double body2 = 8 * m2;
  constexpr double z6 = 30, m6 = 2.1 * body2 / z6, z7 = 18, m7 = m6;
  constexpr double z8 = 60, m8 = 4 * E / z8, m9 = m8, z10 = 48, m10 = m9;
  const double z9 = static_cast<double>(Round(z8 / 2));
  const GearRow crankShaft{.Name = SelectLanguageText("Kurbelwelle", "Crank shaft"),
                           .ToothCount = z6, .Module = m6, .Plane = 2.0, .BodyRadius = 0.5 * m6,
                           .SpinOffset = Pi, .Partner = 2, .TeethShown = false,
                           .Colours = {ModelBackgroundColors[1], 0x000080},
                           .NumberColor = 0x000080};

  GearCount = 12;  // every slot is fixed: the records below name each other by number
  const std::array<GearRow, 12> members{{
      {.ToothCount = A, .Module = 1.0, .Distance = E, .PositionAngle = 0, .Plane = 0,
       .BodyRadius = BodyAbovePitch(1.0, A, 5)},
      {.Name = "1", .ToothCount = z2, .Module = m2, .Plane = -2, .BodyRadius = body2,
       .SpinOffset = Pi, .Colours = kSunColours},
      {.Name = "2", .ToothCount = z3, .Module = m2, .Distance = 0.5 * m2 * (z2 + z3),
       .PositionAngle = Pi / 2, .Plane = -2, .BodyRadius = 0.5 * m2, .Colours = kOliveColours},
      {.Name = "3", .ToothCount = z4, .Module = m4, .Distance = 0.5 * m2 * (z2 + z3),
       .PositionAngle = Pi / 2, .Plane = -1, .ProfileShift = shift4, .BodyRadius = 0.5 * m4,
       .Colours = kOliveColours},
      {.Name = "4", .ToothCount = z5, .Module = m4, .Plane = -1, .ProfileShift = shift5,
       .BodyRadius = 0.5 * m4 * z5 - 3 * m4 + shift5, .RollerRing = 1,
       .Colours = kDarkPlanetColours},
      {.ToothCount = z6, .Module = m6, .Plane = 0, .BodyRadius = 0.5 * m6, .SpinOffset = Pi,
       .Partner = 2, .TeethShown = false},
      {.ToothCount = z7, .Module = m7, .Distance = E, .PositionAngle = 0, .Plane = 0,
       .BodyRadius = 0.5 * m7, .Partner = 2, .TeethShown = false,
       .Colours = {ModelBackgroundColors[1], 0x000080}, .NumberColor = 0x000080},
      {.Name = "5", .ToothCount = z8, .Module = m8, .Plane = 1, .BodyRadius = BodyAbovePitch(m8, z8, 3),
       .Partner = 5, .Colours = kRingColours},
      {.Name = "6", .ToothCount = z9, .Module = m9, .Distance = E, .PositionAngle = 0, .Plane = 1,
       .BodyRadius = 0.51 * m7 * z7, .SpinOffset = -Pi / 2, .LabelPosition = 4,
       .Colours = kPlanetColours},
      {.Name = SelectLanguageText("Exzenter", "Eccentric"), .ToothCount = z10, .Module = m10,
       .Parent = 9, .Distance = E, .PositionAngle = Pi / 2, .Plane = 1, .BodyRadius = 0,
       .HoleCircle = 1, .TeethShown = false, .Hatched = true,
       .Colours = {MemberPalette[3], 0xFFFF00}, .NumberColor = 0xFFFF00},
      {.ToothCount = z10, .Module = m10, .Parent = 9, .Distance = E, .PositionAngle = Pi / 2,
       .Plane = 1.5},
      crankShaft,
  }};
  for (int k = 1; k <= 12; ++k) ctx.SetGear(k, members[k - 1]);

  ctx.AddCarrier({.GearA = 4, .GearB = 4, .Layer = 5});
  // The eccentric's one hole takes the crank pin.
  ctx.AddHolePitch({.Positions = 4, .HoleCount = 1, .PocketDistance = Gears[10].Distance,
                    .PocketRadius = 0.55 * m7 * z7, .StartAngle = -Pi / 2});
  const double bore = 1.1 * Gears[2].BodyRadius;
  ctx.AddRollerRing({.SpokeCount = 4, .BoreRadius = bore, .HubRadius = bore + 2 * Gears[5].Module,
                     .SpokeWidthHub = Pi / 9, .SpokeWidthRim = 0, .SpokeAngle = (Pi / 2) / 4});

  // The connecting rod: a web from the eccentric's bore to the piston pin, whose rod of length 1
  // runs on a vertical guide through x = E.
  constexpr double rodLength = 270.0;
  const double hubEnd = 0.56 * m10 * z10;
  const FloatPoint top{E, E + 2 - rodLength}, bottom{E, -rodLength - E - 2};
  ctx.AddArm({.Gear = 11, .Layer = 11, .GuideGear = 0, .CentreLineDashes = 30,
              .CrankRadius = rodLength, .CrankAngle = Pi, .RodLength = 1.0,
              .HubEndRadius = hubEnd, .PinEndRadius = 0.2 * hubEnd,
              .HubBoreRadius = 0.51 * m10 * z10, .PinEyeRadius = 10.0, .WebAngle = 0.4 * Pi,
              .WebAngle2 = -Pi / 4, .GuidePoints = {FloatPoint{}, top, bottom, bottom, bottom},
              .WebColor = MemberPalette[3]});
  // The crank web from the shaft to the crank pin, gear 7.
  ctx.AddArm({.Gear = 12, .Layer = 11, .RodGear = 12, .GuideGear = 0, .CrankRadius = E,
              .CrankAngle = Pi, .RodLength = 0, .HubEndRadius = 0.5 * m6 * z6,
              .PinEndRadius = 0.5 * m7 * z7, .HubBoreRadius = 0, .PinEyeRadius = 0,
              .WebColor = ModelBackgroundColors[1]});

  // The crank shaft (gears 2, 6, 12 and the pin 7) turns at 1; the train 2-3-4-5 turns the ring
  // at half its speed, and the planet on the pin then stands still: the eccentric only orbits.
  Gears[2].RelativeSpeed = 1;
  Gears[3].RelativeSpeed = -(z2 / z3) * AbsoluteSpeed(2);
  ctx.CopySpeeds(4, 3);
  Gears[5].RelativeSpeed = -(z4 / z5) * AbsoluteSpeed(4);
  ctx.CopySpeeds(6, 2);
  Gears[7].OrbitSpeed = AbsoluteSpeed(2);
  ctx.CopySpeeds(8, 5);
  Gears[9].OrbitSpeed = Gears[7].OrbitSpeed;
  Gears[9].RelativeSpeed = (AbsoluteSpeed(8) - Gears[9].OrbitSpeed) * z8 / z9;
  Gears[10].OrbitSpeed = AbsoluteSpeed(9);
  // The rod swings with the crank: its angle follows the sine of the shaft's.
  Gears[11].SpinCouplingGain = SafeArcSin(E / Arms[1].CrankRadius);
  Gears[11].CouplingDriver = 6;
  ctx.CopySpeeds(12, 2);
  SpeedScale = 2.0;
}

void GearKnee(BuildContext& ctx) {
  HintText = "Raederknie";
  TitleLines[0] = SelectLanguageText("Offenes Planetengetriebe", "Open planetary gear train");
  TitleLines[1] = "  " + SelectLanguageText("Räderknie", "Gear train with fixed and swaying axes");
  ExampleHelpContext = 660;
  CentreOnOrigin = false;

  // A new choice starts straight at 25°; the slider then opens the knee up to 65°. A rebuild in
  // place may find the position another example's range left, so it is kept within 0..20.
  constexpr int kMaxPosition = 20;
  if (ctx.Reset) {
    ctx.SetSliderRange(0, kMaxPosition);
    ctx.SetSliderPosition(0);
  }
  const int p = std::clamp(ctx.ReadSlider(), 0, kMaxPosition);
  const double alpha = DegToRad(25 + 2 * p);
  const double swing = ctx.Reset ? 0.0 : DegToRad(2 * p);
  const bool closed = ctx.PickInt2(0, 1) == 1;
  AddKneeMembers(ctx, closed, alpha, swing);

  const std::array<CarrierRow, 4> arms{{{2, 2}, {4, 4}, {1, 3}, {3, 5}}};
  ctx.AddCarriers(arms);
  if (closed) {
    const std::array<CarrierRow, 5> mirrored{{{6, 6}, {7, 7}, {8, 8}, {1, 7}, {7, 5}}};
    ctx.AddCarriers(mirrored);
  }

  // Gear 1 drives at 1 on fixed axles; neighbours turn the two ways. The first eight slots are
  // set whatever they hold, so variant 1's undrawn frame turns too.
  const double z1 = Gears[1].ToothCount;
  for (int k = 1; k <= std::min(GearCount, 8); ++k)
    Gears[k].RelativeSpeed = (k % 2 == 1 ? 1 : -1) * z1 / Gears[k].ToothCount;
}

void ParallelGuide(BuildContext& ctx) {
  HintText = "Raederparallelfuehrung";
  TitleLines[0] = SelectLanguageText("Räderparallelführung", "Parallel guide");
  TitleLines[1] = SelectLanguageText("(Anwendung z. B. in Verseilmaschinen)", "");
  ExampleHelpContext = 810;

  const int n = ctx.PickInt2(6, 8);
  constexpr double m = 1.0, z1 = 29, z3 = z1, z4 = 18.01;
  const double z2 = ctx.PickFloat2(18, 32);
  const double ringRadius = m * (2 * z2 + z1 + z3) / 2;  // R: the guided gears' centres
  const double reach = m * (z3 + z4) / 2;                // r: from a gear "4" to a gear "3"
  const double half = Pi / n;
  // A gear "4" on the bisector at r from both neighbours, then nudged; its profile shift takes up
  // the nudge so that its pitch circle still touches theirs. 18.01 teeth keep the root positive.
  const double side = std::sin(half) * ringRadius;
  const double d4 = std::cos(half) * ringRadius + std::sqrt(reach * reach - side * side) +
                    ctx.PickFloat2(0.0415 * m, -0.0065 * m);
  const double shift4 = CosineRuleSide(d4, ringRadius, half) - m * (z4 + z3) / 2;

  ctx.AddGear({.Name = "1", .ToothCount = z1, .Module = m, .Plane = 0, .Colours = kSunColours});
  ctx.AddGear({.Name = "2", .ToothCount = z2, .Module = m, .Distance = m * (z1 + z2) / 2,
               .PositionAngle = 0, .Plane = 0, .Colours = kOliveColours});
  ctx.AddPlanets({.Name = "3", .ToothCount = z3, .Module = m, .Distance = ringRadius, .Plane = 0,
                  .Colours = kPlanetColours},
                 {.Count = n});
  ctx.AddPlanets({.Name = "4", .ToothCount = z4, .Module = m, .Distance = d4, .Plane = 0,
                  .ProfileShift = shift4, .Colours = kDarkPlanetColours},
                 {.Count = n, .Phase = 0.5});

  // Gear 2 reaches the ring at its first gear "3"; the others hang on the sun's arms, and the
  // gears "3" and "4" are joined in a closed chain.
  ctx.AddCarrier({1, 2});
  ctx.AddCarrier({3, 2});
  for (int b = 4; b <= n + 2; ++b) ctx.AddCarrier({b, 1});
  for (int b = 3; b <= n + 2; ++b) ctx.AddCarrier({b, n + b});
  ctx.AddCarrier({3, 2 * n + 2});
  for (int b = 4; b <= n + 2; ++b) ctx.AddCarrier({b, n + b - 1});

  // The carrier turns at 1 round the held sun; the guided gears "3" stand still in the fixed
  // frame, so each keeps its orientation.
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, 1, -1}, {2, 2, z1 / z2}, {3, n + 2, -z1 / z3}, {n + 3, 2 * n + 2, z1 / z4}});
  for (int k = 1; k <= GearCount; ++k) Gears[k].BodyRadius = 1.0 * Gears[k].Module;
}

}  // namespace tavrix
