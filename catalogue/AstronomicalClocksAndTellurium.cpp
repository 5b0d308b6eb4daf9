// Astronomical clocks and the tellurium: the layouts of example 500's variants 7 to 11 — the
// astronomical clock of the Ulm town hall, the solar and sidereal time train after James Ferguson,
// the tellurium with its precession train, and the astronomical clocks after Henri Arnaut de
// Zwolle and of Chartres cathedral. The example's dispatch writes the texts of each variant.
#include "catalogue/AstronomicalClocksAndTellurium.h"

#include <array>
#include <cmath>
#include <string>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"
#include "foundation/jvMath.h"
#include "model/plv_calc.h"

namespace tavrix {

namespace {

constexpr double kDegree = Pi / 180;  // spoke widths are given in degrees

constexpr MemberColours kPurpleColours{0x800080, 0x0000FF};
constexpr MemberColours kOrangeColours{0x0088FF, 0x000080};
constexpr MemberColours kWhiteDialColours{0xFFFFFF, 0x808080};
constexpr MemberColours kGreyDiscColours{0x808080, 0x808080};

double Teeth(int Gear) { return Gears[Gear].ToothCount; }

// A joint (g, g) drawn just before gear Layer.
CarrierRow Joint(int Gear, int Layer) { return {.GearA = Gear, .GearB = Gear, .Layer = Layer}; }

// [SECTION] Variant 7: the astronomical clock of the Ulm town hall

// The angle the members copy from "A" while they are made; "A" itself is re-placed at the end.
constexpr double kUlmAngle = Pi;

// The drive "A", the wheels on the shaft of "B" and the wheel "S" that "R" turns: members 1..8.
void AddUlmDriveTrain(BuildContext& ctx) {
  constexpr double a1 = kUlmAngle;
  constexpr double zA = 10, zB = 80, zD = 90, zC = 60, zF = 118, zE = 38, zR = 12, zS = 84;
  constexpr double mA = 1.0, dA = 30 * mA;
  constexpr double dB = 0.5 * mA * (zB + zA) + dA;  // "B" and the wheels on its shaft
  ctx.AddGear({.Name = "A", .ToothCount = zA, .Module = mA, .Distance = dA, .PositionAngle = a1,
               .Plane = -8, .BodyRadius = 0.5, .Colours = kSunColours});
  ctx.AddGear({.Name = "B", .ToothCount = zB, .Module = mA, .Distance = dB, .PositionAngle = a1,
               .Plane = -8, .BodyRadius = 0.5, .Colours = kSunColours});
  constexpr double mD = dB / 75;
  ctx.AddGear({.Name = "D", .ToothCount = zD, .Module = mD, .PositionAngle = a1, .Plane = -7,
               .BodyRadius = 0.5, .Colours = kRingColours});
  ctx.AddGear({.Name = "C", .ToothCount = zC, .Module = mD, .Distance = 0.5 * mD * (zC + zD),
               .PositionAngle = a1, .Plane = -7, .BodyRadius = 0.5, .Partner = 2,
               .Colours = kRingColours});
  constexpr double mF = mD * 150 / 156;
  ctx.AddGear({.Name = "F", .ToothCount = zF, .Module = mF, .PositionAngle = a1, .Plane = -6,
               .BodyRadius = BodyBelowPitch(mF, zF, 3), .LabelPosition = 6,
               .Colours = kOrangeColours});
  ctx.AddGear({.Name = "E", .ToothCount = zE, .Module = mF, .Distance = 0.5 * mF * (zE + zF),
               .PositionAngle = a1, .Plane = -6, .BodyRadius = 0.5, .Partner = 2,
               .Colours = kOrangeColours});
  // "R" on the shaft of "B"; "S" is placed from there and turned into place at the end.
  constexpr double mR = 0.8 * mA, xR = 1.0;
  ctx.AddGear({.Name = "R", .ToothCount = zR, .Module = mR, .Parent = 2,
               .PositionAngle = Pi + a1, .Plane = -5, .ProfileShift = xR, .BodyRadius = 0.5,
               .Partner = 2, .Colours = kOliveColours});
  ctx.AddGear({.Name = "S", .ToothCount = zS, .Module = mR, .Parent = 2,
               .Distance = 0.5 * mR * (zS + zR), .PositionAngle = 0.1 * Pi + Pi + a1,
               .Plane = -5, .ProfileShift = -xR, .BodyRadius = BodyBelowPitch(mR, zS, 15),
               .Colours = kOliveColours});
}

// The wheels that "S" carries round its own centre, and "W" that the last of them turns:
// members 9..14.
void AddUlmWheelsOnS(BuildContext& ctx) {
  constexpr double a1 = kUlmAngle;
  constexpr double zU = 23, zT1 = 24, zV = 22, zT2 = 21, zW = 54;
  const MemberColours colours{MemberPalette[4], 0x808000};
  constexpr double mU = 0.98;
  ctx.AddGear({.Name = "U", .ToothCount = zU, .Module = mU, .Parent = 8, .PositionAngle = a1,
               .Plane = -4, .ProfileShift = -1.0, .BodyRadius = 0.5, .Colours = colours});
  ctx.AddGear({.Name = "T1", .ToothCount = zT1, .Module = mU, .Parent = 8,
               .Distance = 0.5 * mU * (zT1 + zU), .PositionAngle = a1, .Plane = -4,
               .ProfileShift = 1.0, .BodyRadius = 0.5, .SpinOffset = a1, .LabelPosition = 6,
               .Colours = colours});
  constexpr double mV = 1.0, xV = 2.0;
  ctx.AddGear({.Name = "V", .ToothCount = zV, .Module = mV, .Parent = 8, .PositionAngle = a1,
               .Plane = -3, .ProfileShift = xV, .BodyRadius = 0.5 * mV * zV + xV - 2 * mV,
               .Colours = colours});
  ctx.AddGear({.Name = "T2", .ToothCount = zT2, .Module = mV, .Parent = 8,
               .Distance = 0.5 * mV * (zT2 + zV + 3), .PositionAngle = a1, .Plane = -3,
               .ProfileShift = -0.5, .BodyRadius = 0.5, .SpinOffset = a1, .Partner = 10,
               .Colours = colours});
  GearDat& second = Gears[ctx.AddGearCopy(11)];  // a second "V" on the shaft of the first
  second.Partner = 11;
  second.Plane = -2;
  // "W" is turned onto the origin at the end; its spin offset keeps this first angle.
  ctx.AddGear({.Name = "W", .ToothCount = zW, .Module = mV, .Parent = 13,
               .Distance = 0.5 * mV * (zW + zV), .PositionAngle = 0.9 * Pi + a1, .Plane = -2,
               .ProfileShift = -xV, .BodyRadius = 5.0, .SpinOffset = 0.9 * Pi + a1,
               .Colours = kPlanetColours});
}

// "H" on the shaft of "W", "I" carried round it by the hatched wheel "G", and "K" and "L" that
// "I" carries: members 15..21.
void AddUlmDialTrain(BuildContext& ctx) {
  constexpr double a1 = kUlmAngle;
  constexpr double zH = 16, zI = 56, zG = 114, zGHub = 84, zE = 38, zK = 10, zL = 100;
  constexpr double m = 1.0;
  ctx.AddGear({.Name = "H", .ToothCount = zH, .Module = m, .PositionAngle = a1, .Plane = -1,
               .BodyRadius = 5.0, .SpinOffset = -Pi / zH, .Colours = kPlanetColours});
  ctx.AddGear({.Name = "I", .ToothCount = zI, .Module = m, .Distance = 0.5 * m * (zI + zH),
               .PositionAngle = Pi / 2 + a1, .Plane = -1, .BodyRadius = 0.5,
               .Colours = kPlanetColours});
  const double mG = Gears[2].Distance / 76, xG = -4.0;
  ctx.AddGear({.Name = "G", .ToothCount = zG, .Module = mG, .PositionAngle = a1, .Plane = 0,
               .ProfileShift = xG, .BodyRadius = 0.5 * mG * zG + xG - 3 * mG, .Hatched = true,
               .Colours = {ModelBackgroundColors[1], 0x000080}});
  GearDat& hub = Gears[ctx.AddGearCopy(17)];  // the hub of "G", drawn without teeth or name
  hub.Name.clear();
  hub.ToothCount = zGHub;
  hub.ProfileShift = 0;
  hub.BodyRadius = BodyBelowPitch(mG, zGHub, 10);
  hub.Partner = 17;
  hub.NumberColor = hub.SecondColor;
  hub.TeethShown = false;
  ctx.AddGear({.Name = "E", .ToothCount = zE, .Module = mG, .Distance = 0.5 * mG * (zE + zG),
               .PositionAngle = a1, .Plane = 0, .ProfileShift = -xG,
               .BodyRadius = 0.5 * mG * zE - xG - 3 * mG, .Partner = 2,
               .Colours = {ModelBackgroundColors[1], 0x000080}});
  constexpr double mK = 0.5 * m;
  ctx.AddGear({.Name = "K", .ToothCount = zK, .Module = mK, .Parent = 16, .PositionAngle = a1,
               .Plane = 1, .BodyRadius = 0.5, .LabelPosition = 6, .Colours = kPlanetColours});
  ctx.AddGear({.Name = "L", .ToothCount = zL, .Module = mK, .Parent = 16,
               .Distance = 0.5 * mK * (zL + zK), .PositionAngle = a1 - 0.08 * Pi, .Plane = 1,
               .BodyRadius = 0.5, .Colours = kPlanetColours});
}

// The distance of a member from the origin as placed, with every orbit angle at its start: "L"
// and "I" orbit together, so the animation never changes it.
double PlacedRadius(int Gear) {
  double x = 0, y = 0;
  for (int g = Gear, steps = 0; g >= 1 && g <= GearCount && steps < MaxGears;
       g = Gears[g].Parent, ++steps) {
    x += Gears[g].Distance * std::sin(Gears[g].PositionAngle);
    y += Gears[g].Distance * std::cos(Gears[g].PositionAngle);
  }
  return std::hypot(x, y);
}

// The wheels "Q", "P1", "Q", "P2" and "N" round the centre, "M" on the shaft of "L", and the
// undrawn frame: members 22..28.
void AddUlmOuterTrain(BuildContext& ctx) {
  constexpr double a1 = kUlmAngle;
  constexpr double zQ1 = 75, zP1 = 20, zQ2 = 79, zP2 = 20, zN = 73, zM = 7, zFrame = 160;
  constexpr double mQ = 0.8;
  ctx.AddGear({.Name = "Q", .ToothCount = zQ1, .Module = mQ, .PositionAngle = a1 - Pi / 2,
               .Plane = 2, .ProfileShift = -1.0, .BodyRadius = 0.5 * mQ * zQ1 - 1.0 - 3 * mQ,
               .Colours = kPurpleColours});
  ctx.AddGear({.Name = "P1", .ToothCount = zP1, .Module = mQ, .Distance = 0.5 * mQ * (zP1 + zQ1),
               .PositionAngle = a1 - Pi / 2, .Plane = 2, .ProfileShift = 1.0, .BodyRadius = 0.5,
               .LabelPosition = 6, .Colours = kPurpleColours});
  ctx.AddGear({.Name = "Q", .ToothCount = zQ2, .Module = mQ, .PositionAngle = a1, .Plane = 3,
               .ProfileShift = 0, .BodyRadius = BodyBelowPitch(mQ, zQ2, 3),
               .Colours = kPurpleColours});
  ctx.AddGear({.Name = "P2", .ToothCount = zP2, .Module = mQ,
               .Distance = 0.5 * mQ * (zP2 + zQ2 - 4), .PositionAngle = a1 - Pi / 2, .Plane = 3,
               .ProfileShift = -2.0, .BodyRadius = 0.5 * mQ * zP2 - 2.0 - 2 * mQ, .Partner = 23,
               .Colours = kPurpleColours});
  // "N" is sized so that "M", on the shaft of "L", meshes with it.
  const double mN = PlacedRadius(21) / 40, xN = -0.5;
  ctx.AddGear({.Name = "N", .ToothCount = zN, .Module = mN, .PositionAngle = a1, .Plane = 4,
               .ProfileShift = xN, .BodyRadius = 0.5 * mN * zN + xN - 3 * mN,
               .Colours = kPurpleColours});
  // "M" shares the shaft of "L" (its parent), so it shares the tooth phase of "L".
  ctx.AddGear({.Name = "M", .ToothCount = zM, .Module = mN, .Parent = 21,
               .PositionAngle = a1 - Pi / 2, .Plane = 4, .ProfileShift = -xN, .BodyRadius = 0.5,
               .Partner = 21, .Colours = kPlanetColours});
  constexpr double mFrame = 1.0;
  ctx.AddGear({.ToothCount = zFrame, .Module = mFrame, .Distance = 0.2 * mFrame * zFrame,
               .PositionAngle = a1, .Plane = 10, .BodyRadius = BodyBelowPitch(mFrame, zFrame, 3),
               .Colours = kHidden});
}

// "A" is moved beside "B", "S" turned about "B" until "W", carried on it, stands on the origin.
void PlaceUlmMembers() {
  GearDat& a = Gears[1];
  const double d1 = a.Distance, d2 = Gears[2].Distance;
  a.PositionAngle = std::atan((d2 - d1) / d2) + Pi;
  a.Distance = std::hypot(d2 - d1, d2);
  const double d4 = Gears[4].Distance, d8 = Gears[8].Distance, d14 = Gears[14].Distance;
  Gears[8].PositionAngle = CosineRuleAngle(d14, d8, d4);
  Gears[14].PositionAngle = -CosineRuleAngle(d8, d14, d4);
}

void SetUlmSpeeds(BuildContext& ctx) {
  // Fixed axles from "A" to "S".
  Gears[1].RelativeSpeed = 1.0;
  SetFixedAxleSpeeds({{2, 1, Drive::Mesh}, {4, 2, Drive::Shaft}, {3, 4, Drive::Mesh},
                      {6, 2, Drive::Shaft}, {5, 6, Drive::Mesh}, {7, 2, Drive::Shaft},
                      {8, 7, Drive::Mesh}});
  // "S" carries "T1" and "T2" round "U", which stands still.
  const double s = Gears[8].RelativeSpeed;
  for (int k = 9; k <= 12; ++k) Gears[k].OrbitSpeed = s;
  Gears[9].RelativeSpeed = -s;
  Gears[10].RelativeSpeed = (Teeth(9) / Teeth(10)) * s;
  ctx.CopySpeeds(12, 10);
  Gears[11].RelativeSpeed = (-Teeth(12) / Teeth(11)) * Gears[10].RelativeSpeed;
  ctx.CopySpeeds(13, 11);
  Gears[14].RelativeSpeed = AbsoluteSpeed(13) * (-Teeth(13) / Teeth(14));
  ctx.CopySpeeds(15, 14);
  Gears[16].RelativeSpeed = (-Teeth(15) / Teeth(16)) * Gears[15].RelativeSpeed;
  ctx.CopySpeeds(19, 2);
  Gears[17].RelativeSpeed = (-Teeth(19) / Teeth(17)) * Gears[19].RelativeSpeed;
  ctx.CopySpeeds(18, 17);
  // "G" is the carrier of "I" and of the planets round the centre.
  const double c = AbsoluteSpeed(18);
  Gears[16].OrbitSpeed = c;
  Gears[16].RelativeSpeed += (Teeth(15) / Teeth(16)) * c;
  Gears[20].RelativeSpeed = AbsoluteSpeed(16);
  Gears[21].OrbitSpeed = c;
  Gears[21].RelativeSpeed = (-Teeth(20) / Teeth(21)) * (Gears[20].RelativeSpeed - c);
  Gears[27].RelativeSpeed = AbsoluteSpeed(21);
  Gears[26].OrbitSpeed = c;
  Gears[26].RelativeSpeed = (AbsoluteSpeed(27) - c) * (-Teeth(27) / Teeth(26));
  ctx.CopySpeeds(24, 26);
  Gears[25].OrbitSpeed = c;
  Gears[25].RelativeSpeed = (AbsoluteSpeed(24) - c) * (-Teeth(24) / Teeth(25));
  ctx.CopySpeeds(23, 25);
  Gears[22].OrbitSpeed = c;
  Gears[22].RelativeSpeed = (AbsoluteSpeed(23) - c) * (-Teeth(23) / Teeth(22));
  SpeedScale = 40.0;
}

// [SECTION] Variant 8: solar and sidereal time after James Ferguson

void AddFergusonMembers(BuildContext& ctx) {
  constexpr double m = 1.0;
  constexpr double z1 = 93.5, z2 = 8, z3 = 50, z4 = 35, z5 = 14, z6 = 69, z7 = 8, z8 = 54, z9 = 7,
                   z10 = 83;
  constexpr double d3 = 0.5 * m * (z3 + z2), a3 = -0.6 * Pi;
  constexpr double d4 = 0.5 * m * (z4 + z2), a4 = 0.4 * Pi;
  constexpr double m7 = m * 43 / 62;
  ctx.AddGear(WithoutTeeth({.Name = SelectLanguageText("Sonnenzeit", "Solar time"),
                            .ToothCount = z1, .Module = m, .Plane = -3,
                            .BodyRadius = BodyBelowPitch(m, z1, 3.5), .SpinOffset = Pi,
                            .RollerRing = 1, .Colours = kSunColours}));
  ctx.AddGear({.Name = "1", .ToothCount = z2, .Module = m, .Plane = -2, .BodyRadius = 0.5,
               .Colours = kDarkPlanetColours});
  ctx.AddGear({.Name = "2", .ToothCount = z3, .Module = m, .Distance = d3, .PositionAngle = a3,
               .Plane = -2, .BodyRadius = BodyBelowPitch(m, z3, 4), .RollerRing = 1,
               .Colours = kOliveColours});
  ctx.AddGear({.Name = "7", .ToothCount = z4, .Module = m, .Distance = d4, .PositionAngle = a4,
               .Plane = -2, .BodyRadius = BodyBelowPitch(m, z4, 4), .RollerRing = 1,
               .Colours = kGreyColours});
  ctx.AddGear({.Name = "3", .ToothCount = z5, .Module = m, .Distance = d3, .PositionAngle = a3,
               .Plane = -1, .BodyRadius = 1.0 * m, .Colours = kOliveColours});
  // Placed with "5" at the end: the two share a shaft between "3" and "6".
  ctx.AddGear({.Name = "4", .ToothCount = z6, .Module = m, .Distance = 0.5 * m * (z6 + z5),
               .PositionAngle = a3, .Plane = -1, .BodyRadius = BodyBelowPitch(m, z6, 4),
               .SpinOffset = Pi, .RollerRing = 1, .Colours = kPlanetColours});
  ctx.AddGear({.Name = "8", .ToothCount = z7, .Module = m7, .Distance = d4, .PositionAngle = a4,
               .Plane = 0, .BodyRadius = 1.5 * m7, .SpinOffset = Pi, .LabelPosition = 4,
               .Colours = kGreyColours});
  ctx.AddGear({.Name = "9 - " + SelectLanguageText("Mondphase", "Moon phase"), .ToothCount = z8,
               .Module = m7, .Plane = 0, .BodyRadius = BodyBelowPitch(m7, z8, 4),
               .SpinOffset = Pi, .RollerRing = 2, .Colours = kGreyColours});
  ctx.AddGear({.Name = "5", .ToothCount = z9, .Module = m, .Distance = Gears[6].Distance,
               .PositionAngle = Gears[6].PositionAngle, .Plane = 0, .BodyRadius = 1.0 * m,
               .SpinOffset = Pi, .Colours = kPlanetColours});
  ctx.AddGear({.Name = "6 - " + SelectLanguageText("Sternzeit", "Sideral time"),
               .ToothCount = z10, .Module = m, .Plane = 0, .BodyRadius = BodyBelowPitch(m, z10, 4),
               .SpinOffset = Pi, .RollerRing = 2, .Colours = kRingColours});
}

// "5" meshes with "6" on the centre and "4", on its shaft, with "3": the shaft goes where the
// two centre distances meet.
void PlaceFergusonShaft() {
  const double d6 = Gears[6].Distance;  // the centre distance of "3" and "4"
  GearDat& five = Gears[9];
  five.Distance = 0.5 * Gears[10].Module * (Teeth(10) + Teeth(9));
  five.PositionAngle += CosineRuleAngle(d6, five.Distance, Gears[5].Distance);
  Gears[6].Distance = five.Distance;
  Gears[6].PositionAngle = five.PositionAngle;
}

// [SECTION] Variant 9: the tellurium with its precession train

// The tooth counts one slider position chooses, by slot, in the order the slots are listed; the
// member's name follows the slot.
struct TelluriumSet {
  double G3;   // "1"
  double G1;   // "3"
  double G4;   // "4"
  double G6;   // "6"
  double G7;   // "9"
  double G9;   // "7"
  double G12;  // "10"
  double G10;  // "12"
  double G14;  // "13"
  double G13;  // "14"
};

constexpr std::array<TelluriumSet, 7> kTelluriumSets{{
    //  "1"  "3"  "4"  "6"  "9"  "7" "10" "12" "13" "14"
    {71, 72, 30, 29, 80, 80, 17, 19, 14, 39},  // P = 0
    {68, 75, 32, 29, 79, 77, 17, 19, 17, 36},
    {74, 75, 31, 30, 80, 80, 18, 21, 14, 41},
    {69, 75, 32, 26, 78, 80, 17, 21, 15, 36},
    {74, 73, 31, 28, 77, 80, 19, 18, 16, 41},
    {68, 75, 29, 26, 80, 77, 20, 18, 15, 37},
    {71, 73, 30, 27, 78, 80, 16, 21, 17, 36},  // P = 6
}};
constexpr int kTelluriumSliderMax = static_cast<int>(kTelluriumSets.size()) - 1;

// The first train: "1" drives through "2" to "3" on the centre and, on its own shaft, "4"
// through "5" to "6". Slots 1..6.
void SetTelluriumDrive(BuildContext& ctx, const TelluriumSet& set) {
  constexpr double a1 = Pi;
  constexpr double m1 = 1.0, z2 = 20, m6 = 1.5, z5 = 30;
  ctx.SetGear(1, {.Name = "3", .ToothCount = set.G1, .Module = m1, .PositionAngle = a1,
                  .Plane = -3, .BodyRadius = BodyBelowPitch(m1, set.G1, 4), .LabelPosition = 5,
                  .RollerRing = 1, .Colours = kOliveColours});
  ctx.SetGear(2, {.Name = "2", .ToothCount = z2, .Module = m1,
                  .Distance = 0.5 * m1 * (z2 + set.G1), .PositionAngle = a1, .Plane = -3,
                  .BodyRadius = 0.5 * m1, .Colours = kOliveColours});
  ctx.SetGear(3, {.Name = "1", .ToothCount = set.G3, .Module = m1,
                  .Distance = 0.5 * m1 * (2 * z2 + set.G3 + set.G1) - 8 * m1,
                  .PositionAngle = a1, .Plane = -3, .BodyRadius = BodyBelowPitch(m1, set.G3, 4),
                  .LabelPosition = 5, .RollerRing = 2, .Colours = kSunColours});
  Gears[2].PositionAngle +=
      CosineRuleAngle(0.5 * m1 * (z2 + set.G3), Gears[3].Distance, Gears[2].Distance);
  ctx.SetGear(6, {.Name = "6", .ToothCount = set.G6, .Module = m6, .PositionAngle = a1,
                  .Plane = -2, .BodyRadius = BodyBelowPitch(m6, set.G6, 2.5), .LabelPosition = 6,
                  .RollerRing = 2, .Colours = kDarkPlanetColours});
  ctx.SetGear(5, {.Name = "5", .ToothCount = z5, .Module = m6,
                  .Distance = 0.5 * m6 * (z5 + set.G6), .PositionAngle = a1, .Plane = -2,
                  .BodyRadius = BodyBelowPitch(m6, z5, 2.5), .RollerRing = 1,
                  .Colours = kDarkPlanetColours});
  ctx.SetGear(4, {.Name = "4", .ToothCount = set.G4, .Module = m6, .Distance = Gears[3].Distance,
                  .PositionAngle = a1, .Plane = -2, .BodyRadius = BodyBelowPitch(m6, set.G4, 2.5),
                  .Partner = 3, .RollerRing = 2, .Colours = kSunColours});
  Gears[5].PositionAngle -=
      CosineRuleAngle(0.5 * m6 * (z5 + set.G4), Gears[4].Distance, Gears[5].Distance);
}

// The precession train: "9" on the centre turns with the arm and drives, through "8", the
// sleeve "7" on the shaft of "1". Slots 7..9.
void SetTelluriumPrecessionTrain(BuildContext& ctx, const TelluriumSet& set) {
  constexpr double a1 = Pi;
  constexpr double m7 = 1.0, z8 = 20;
  ctx.SetGear(7, {.Name = "9", .ToothCount = set.G7, .Module = m7, .PositionAngle = a1,
                  .Plane = -1, .BodyRadius = BodyBelowPitch(m7, set.G7, 4), .RollerRing = 3,
                  .Colours = kPurpleColours});
  ctx.SetGear(8, {.Name = "8", .ToothCount = z8, .Module = m7,
                  .Distance = 0.5 * m7 * (z8 + set.G7), .PositionAngle = a1, .Plane = -1,
                  .BodyRadius = 0.5 * m7, .Colours = kPurpleColours});
  ctx.SetGear(9, {.Name = "7", .ToothCount = set.G9, .Module = m7, .Distance = Gears[3].Distance,
                  .PositionAngle = a1, .Plane = -1, .BodyRadius = BodyBelowPitch(m7, set.G9, 4),
                  .RollerRing = 1, .Colours = kRingColours});
  Gears[8].PositionAngle +=
      CosineRuleAngle(0.5 * m7 * (z8 + set.G9), Gears[9].Distance, Gears[8].Distance);
}

// The arm's differential: "14" on the shaft of "3" and "12" on the shaft of "6" drive the
// planets "13" with "10" and "11", whose carrier is the arm. Slots 10..14.
void SetTelluriumArmTrain(BuildContext& ctx, const TelluriumSet& set) {
  constexpr double a13 = 0.75 * Pi;
  constexpr double m1 = 1.0, z11 = 19;
  ctx.SetGear(13, {.Name = "14", .ToothCount = set.G13, .Module = 1.0 * m1, .PositionAngle = a13,
                   .Plane = 1, .BodyRadius = BodyBelowPitch(m1, set.G13, 4), .Partner = 1,
                   .RollerRing = 1, .Colours = kOliveColours});
  ctx.SetGear(14, {.Name = "13", .ToothCount = set.G14, .Module = m1,
                   .Distance = 0.5 * m1 * (set.G14 + set.G13), .PositionAngle = a13, .Plane = 1,
                   .BodyRadius = 0.5 * m1, .Colours = kPlanetColours});
  ctx.SetGear(10, {.Name = "12", .ToothCount = set.G10, .Module = m1, .PositionAngle = a13,
                   .Plane = 0, .BodyRadius = 0.5 * m1, .Partner = 6,
                   .Colours = kDarkPlanetColours});
  ctx.SetGear(11, {.Name = "11", .ToothCount = z11, .Module = m1,
                   .Distance = 0.5 * m1 * (z11 + set.G10), .PositionAngle = a13, .Plane = 0,
                   .BodyRadius = 0.5 * m1, .Colours = kPlanetColours});
  ctx.SetGear(12, {.Name = "10", .ToothCount = set.G12, .Module = m1,
                   .Distance = Gears[14].Distance, .PositionAngle = a13, .Plane = 0,
                   .BodyRadius = 0.5 * m1, .LabelPosition = 6, .Colours = kPlanetColours});
  Gears[11].PositionAngle +=
      CosineRuleAngle(0.5 * m1 * (z11 + set.G12), Gears[12].Distance, Gears[11].Distance);
}

void AddTelluriumHubs(BuildContext& ctx) {
  constexpr double m1 = 1.0, hub = 4 * m1, width = 50 * kDegree;
  ctx.AddRollerRing({.SpokeCount = 6, .BoreRadius = 0.5 * m1, .HubRadius = hub,
                     .SpokeWidthHub = width, .SpokeWidthRim = 0, .SpokeAngle = Pi / 6});
  ctx.AddRollerRing({.SpokeCount = 6, .BoreRadius = 4.5 * m1, .HubRadius = 8 * m1,
                     .SpokeWidthHub = SpokeWidthLike(hub, width, 8 * m1), .SpokeWidthRim = 0,
                     .SpokeAngle = Pi / 6});
  ctx.AddRollerRing({.SpokeCount = 8, .BoreRadius = 8.5 * m1, .HubRadius = 12 * m1,
                     .SpokeWidthHub = SpokeWidthLike(hub, width, 12 * m1), .SpokeWidthRim = 0,
                     .SpokeAngle = 0});
}

void SetTelluriumSpeeds(BuildContext& ctx) {
  Gears[3].RelativeSpeed = 1.0;
  Gears[2].RelativeSpeed = (-Teeth(3) / Teeth(2)) * Gears[3].RelativeSpeed;
  Gears[1].RelativeSpeed = (Teeth(3) / Teeth(1)) * Gears[3].RelativeSpeed;
  Gears[4].RelativeSpeed = 1.0;
  Gears[5].RelativeSpeed = (-Teeth(4) / Teeth(5)) * Gears[4].RelativeSpeed;
  Gears[6].RelativeSpeed = (Teeth(4) / Teeth(6)) * Gears[4].RelativeSpeed;
  // The arm turns at c, where the planets "13" roll on "14" as "10" and "11" roll on "12".
  const double R = (Teeth(10) * Teeth(14)) / (Teeth(12) * Teeth(13));
  const double c = ((Teeth(3) / Teeth(1)) + (Teeth(4) / Teeth(6)) * R) / (1 + R);
  const double sun = Gears[6].RelativeSpeed;
  Gears[7].OrbitSpeed = c;
  Gears[8].RelativeSpeed = (-Teeth(7) / Teeth(8)) * c;
  Gears[9].RelativeSpeed = (Teeth(7) / Teeth(9)) * c;
  SetSpeeds({{10, 10, sun - c, c},
             {11, 11, (-Teeth(10) / Teeth(11)) * (sun - c), c},
             {12, 12, (Teeth(10) / Teeth(12)) * (sun - c), c}});
  ctx.CopySpeeds(14, 12);
  ctx.CopySpeeds(13, 1);
}

// [SECTION] Variant 10: the astronomical clock after Henri Arnaut de Zwolle

void AddArnautMembers(BuildContext& ctx) {
  constexpr double m1 = 1.0, z1 = 16, z2 = 105;
  constexpr double m3 = 1.0, z3 = 240, z4 = 10;
  constexpr double m5 = 1.0, z5 = 22, z6 = 102;
  constexpr double m7 = 1.0, z7 = 72, z8 = 16;
  constexpr double m9 = 213.0 / 182, z9 = 168, z10 = 14;
  constexpr double d2 = 0.5 * m1 * (z2 - z1), a2 = 0;  // the shaft of "4", "5" and "7"
  constexpr double d6 = 0.5 * m5 * (z6 + z5) + d2;     // the shaft of "6" and "9"
  ctx.AddGear({.Name = "3", .ToothCount = z1, .Module = m1, .Plane = -1, .BodyRadius = 0.5 * m1,
               .LabelPosition = 6, .Colours = kRingColours});
  ctx.AddGear({.Name = "4", .ToothCount = z2, .Module = m1, .Distance = d2, .Plane = -1,
               .BodyRadius = BodyAbovePitch(m1, z2, 5), .RollerRing = 1,
               .Colours = kPurpleColours});
  ctx.AddGear({.Name = "2", .ToothCount = z3, .Module = m3, .Plane = 0,
               .BodyRadius = BodyBelowPitch(m3, z3, 8), .LabelPosition = 6, .RollerRing = 2,
               .Colours = kSunColours});
  ctx.AddGear({.Name = "1", .ToothCount = z4, .Module = m3, .Distance = 0.5 * m3 * (z4 + z3),
               .PositionAngle = Pi / 4, .Plane = 0, .BodyRadius = 0.5 * m3,
               .Colours = kSunColours});
  ctx.AddGear({.Name = "5", .ToothCount = z5, .Module = m5, .Distance = d2, .PositionAngle = a2,
               .Plane = 1, .BodyRadius = 0.5 * m5, .LabelPosition = 8, .Colours = kPurpleColours});
  ctx.AddGear({.Name = "6", .ToothCount = z6, .Module = m5, .Distance = d6, .PositionAngle = a2,
               .Plane = 1, .BodyRadius = BodyBelowPitch(m5, z6, 5), .RollerRing = 1,
               .Colours = kOliveColours});
  // "7" is the wheel on the shaft of "5": it, not "8" on the centre, shares that shaft's phase.
  ctx.AddGear({.Name = "8", .ToothCount = z7, .Module = m7, .Plane = 2, .ProfileShift = 0.5,
               .BodyRadius = BodyBelowPitch(m7, z7, 5), .RollerRing = 3,
               .Colours = kPlanetColours});
  ctx.AddGear({.Name = "7", .ToothCount = z8, .Module = m7, .Distance = d2, .PositionAngle = a2,
               .Plane = 2, .BodyRadius = 0.5 * m7, .Partner = 5, .Colours = kPurpleColours});
  ctx.AddGear({.Name = "10", .ToothCount = z9, .Module = m9, .Plane = 3,
               .BodyRadius = BodyBelowPitch(m9, z9, 5), .RollerRing = 4,
               .Colours = kDarkPlanetColours});
  ctx.AddGear({.Name = "9", .ToothCount = z10, .Module = m9, .Distance = d6, .PositionAngle = a2,
               .Plane = 3, .BodyRadius = 0.5 * m9, .Partner = 6, .Colours = kOliveColours});
}

void AddArnautHubs(BuildContext& ctx) {
  constexpr double m1 = 1.0, hub = 8 * m1, width = 30 * kDegree;
  ctx.AddRollerRing({.SpokeCount = 4, .BoreRadius = 0.5 * m1, .HubRadius = hub,
                     .SpokeWidthHub = width, .SpokeWidthRim = 0, .SpokeAngle = Pi / 4});
  ctx.AddRollerRing({.SpokeCount = 3, .BoreRadius = 0.5 * m1, .HubRadius = 6 * m1,
                     .SpokeWidthHub = 80 * kDegree, .SpokeWidthRim = 0, .SpokeAngle = 0});
  ctx.AddRollerRing({.SpokeCount = 4, .BoreRadius = 9.5 * m1, .HubRadius = 16 * m1,
                     .SpokeWidthHub = SpokeWidthLike(hub, width, 16 * m1), .SpokeWidthRim = 0,
                     .SpokeAngle = Pi / 4});
  ctx.AddRollerRing({.SpokeCount = 4, .BoreRadius = 16.5 * m1, .HubRadius = 24 * m1,
                     .SpokeWidthHub = SpokeWidthLike(hub, width, 24 * m1), .SpokeWidthRim = 0,
                     .SpokeAngle = Pi / 4});
}

// The pinion "1" drives the dial "2", which carries every other member round "3", held still.
void SetArnautSpeeds() {
  constexpr double drive = -12.0;
  Gears[4].RelativeSpeed = drive;
  Gears[3].RelativeSpeed = (-Teeth(4) / Teeth(3)) * drive;
  const double c = AbsoluteSpeed(3);
  for (int k = 1; k <= GearCount; ++k)
    if (k != 3 && k != 4) Gears[k].OrbitSpeed = c;
  Gears[1].RelativeSpeed = -c;
  Gears[2].RelativeSpeed = (-Teeth(1) / Teeth(2)) * c;
  SetFixedAxleSpeeds({{5, 2, Drive::Shaft}, {6, 5, Drive::Mesh}, {8, 5, Drive::Shaft},
                      {7, 8, Drive::Mesh}, {10, 6, Drive::Shaft}, {9, 10, Drive::Mesh}});
}

// [SECTION] Variant 11: the astronomical clock of Chartres cathedral

constexpr double kChartresM3 = 1.0;  // the module of "j", which sizes the hubs

// The day wheel "A" and the hour pinion "a", and the train from the fixed "j" through "k", "e"
// and "c" to the crank-placed "i": slots 8, 7, 3, 4, 9, 10, 11.
void SetChartresDayTrain(BuildContext& ctx) {
  constexpr double m8 = 0.53, z8 = 288, z7 = 12;
  constexpr double m3 = kChartresM3, z3 = 8, z4 = 30;
  constexpr double m9 = 1.0, z9 = 20, z10 = 57, z11 = 9;
  ctx.SetGear(8, {.Name = "A  (" + SelectLanguageText("Tag", "Day") + ")", .ToothCount = z8,
                  .Module = m8, .Plane = 0, .BodyRadius = BodyBelowPitch(m8, z8, 8),
                  .SpinOffset = Pi, .RollerRing = 1, .Colours = kSunColours});
  ctx.SetGear(7, {.Name = "a  (" + SelectLanguageText("Stunde", "Hour") + ")", .ToothCount = z7,
                  .Module = m8, .Distance = 0.5 * m8 * (z7 + z8), .PositionAngle = Pi / 4,
                  .Plane = 0, .BodyRadius = 0.5 * m8, .Colours = kSunColours});
  ctx.SetGear(3, {.Name = "j", .ToothCount = z3, .Module = m3, .Plane = -1,
                  .BodyRadius = 0.5 * m3, .Colours = kRingColours});
  ctx.SetGear(4, {.Name = "k", .ToothCount = z4, .Module = m3, .Distance = 0.5 * m3 * (z4 + z3),
                  .Plane = -1, .BodyRadius = BodyBelowPitch(m3, z4, 3), .RollerRing = 2,
                  .Colours = kPurpleColours});
  const double d9 = Gears[4].Distance, a9 = Gears[4].PositionAngle;
  ctx.SetGear(9, {.Name = "e", .ToothCount = z9, .Module = m9, .Distance = d9,
                  .PositionAngle = a9, .Plane = 1, .BodyRadius = 0.5 * m9,
                  .Colours = kPurpleColours});
  const double d10 = 0.5 * m9 * (z10 + z9) + d9;
  ctx.SetGear(10, {.Name = "c", .ToothCount = z10, .Module = m9, .Distance = d10,
                   .PositionAngle = a9, .Plane = 1, .BodyRadius = BodyBelowPitch(m9, z10, 3),
                   .RollerRing = 2, .Colours = kDarkPlanetColours});
  ctx.SetGear(11, {.Name = "i", .ToothCount = z11, .Module = m9,
                   .Distance = SliderPosition(d10, 0.5 * m9 * (z11 + z10), Pi / 6, 1.0),
                   .PositionAngle = a9 - Pi / 6, .Plane = 1, .BodyRadius = 0.5 * m9,
                   .LabelPosition = 6, .Colours = kPlanetColours});
}

// From the shaft of "c" through "d", "h1", "h2" and "b" to "f" and the wheel "B", and from "i"
// through "g" to the hatched wheel "C": slots 1, 2, 5, 6, 12, 13, 18, 17.
void SetChartresDialTrains(BuildContext& ctx) {
  constexpr double m3 = kChartresM3;
  constexpr double m1 = 0.9, z1 = 26, z2 = 48;
  constexpr double m5 = 1.12, z5 = 24, z6 = 37;
  constexpr double z12 = 14, z13 = 168, z18 = 10, z17 = 175;
  const double d1 = Gears[10].Distance, a1 = Gears[10].PositionAngle;
  ctx.SetGear(1, {.Name = "d", .ToothCount = z1, .Module = m1, .Distance = d1, .PositionAngle = a1,
                  .Plane = -2, .BodyRadius = 0.5 * m3, .Colours = kDarkPlanetColours});
  // "h1" stands beside "d", square to the line from the centre.
  const double s = 0.5 * m1 * (z2 + z1);
  ctx.SetGear(2, {.Name = "h1", .ToothCount = z2, .Module = m1, .Distance = std::hypot(s, d1),
                  .PositionAngle = VectorAngle(s, d1) + a1, .Plane = -2,
                  .BodyRadius = BodyBelowPitch(m1, z2, 3), .RollerRing = 2,
                  .Colours = kOliveColours});
  const double d5 = Gears[2].Distance, a5 = Gears[2].PositionAngle;
  ctx.SetGear(5, {.Name = "h2", .ToothCount = z5, .Module = m5, .Distance = d5,
                  .PositionAngle = a5, .Plane = -1, .BodyRadius = 0.5 * m3, .Partner = 2,
                  .Colours = kOliveColours});
  const double d6 = SliderPosition(d5, 0.5 * m5 * (z6 + z5), Pi / 6, -1.0);
  ctx.SetGear(6, {.Name = "b", .ToothCount = z6, .Module = m5, .Distance = d6,
                  .PositionAngle = Pi / 6 + a5, .Plane = -1,
                  .BodyRadius = BodyBelowPitch(m5, z6, 3), .RollerRing = 2,
                  .Colours = kDarkPlanetColours});
  const double m12 = 2 * d6 / 182;
  ctx.SetGear(12, {.Name = "f", .ToothCount = z12, .Module = m12, .Distance = d6,
                   .PositionAngle = Gears[6].PositionAngle, .Plane = 2, .BodyRadius = 0.5 * m3,
                   .Partner = 6, .Colours = kDarkPlanetColours});
  ctx.SetGear(13, {.Name = "B", .ToothCount = z13, .Module = m12, .Plane = 2,
                   .BodyRadius = BodyBelowPitch(m12, z13, 6), .SpinOffset = Pi, .RollerRing = 3,
                   .Colours = kOliveColours});
  const double d11 = Gears[11].Distance, m18 = 2 * d11 / 185;
  ctx.SetGear(18, {.Name = "g", .ToothCount = z18, .Module = m18, .Distance = d11,
                   .PositionAngle = Gears[11].PositionAngle, .Plane = 4, .BodyRadius = 0.5 * m3,
                   .Partner = 11, .Colours = kPlanetColours});
  ctx.SetGear(17, {.Name = "C", .ToothCount = z17, .Module = m18, .Plane = 4,
                   .BodyRadius = BodyBelowPitch(m18, z17, 20), .SpinOffset = Pi,
                   .RollerRing = 4, .HoleCircle = 2, .Hatched = true,
                   .Colours = kPlanetColours});
  SectionView2 = true;
}

// The moon: "D", carried round "l" by "C", and the grey disc under it: slots 14, 16, 15.
void SetChartresMoon(BuildContext& ctx) {
  constexpr double m14 = 0.84, x14 = 1.0, z14 = 12, z16 = 72;
  ctx.SetGear(14, {.Name = "l", .ToothCount = z14, .Module = m14, .Plane = 3,
                   .ProfileShift = x14, .BodyRadius = 0.5 * m14 * z14 - 2 * m14 + x14 * m14,
                   .SpinOffset = Pi, .Colours = kSunColours});
  constexpr double a16 = 0.75 * Pi, x16 = -x14;
  ctx.SetGear(16, {.Name = "D", .ToothCount = z16, .Module = m14,
                   .Distance = 0.5 * m14 * (z16 + z14), .PositionAngle = a16, .Plane = 3,
                   .ProfileShift = x16, .BodyRadius = BodyBelowPitch(m14, z16, 21),
                   .SpinOffset = a16, .RollerRing = 2, .HoleCircle = 1,
                   .Colours = kWhiteDialColours});
  const GearDat& moon = Gears[16];
  ctx.SetGear(15, WithoutTeeth({.ToothCount = 2 * x16 + z16 - 3, .Module = m14,
                                .Distance = moon.Distance, .PositionAngle = a16, .Plane = 2.5,
                                .BodyRadius = moon.BodyRadius + m14,
                                .Colours = kGreyDiscColours}));
}

void AddChartresHubsAndHoles(BuildContext& ctx) {
  constexpr double m3 = kChartresM3, hub = 3 * m3, width = 40 * kDegree;
  ctx.AddRollerRing({.SpokeCount = 12, .BoreRadius = 4.5 * m3, .HubRadius = 7.5 * m3,
                     .SpokeWidthHub = 20 * kDegree, .SpokeWidthRim = 0, .SpokeAngle = 0});
  ctx.AddRollerRing({.SpokeCount = 4, .BoreRadius = 0.5 * m3, .HubRadius = hub,
                     .SpokeWidthHub = width, .SpokeWidthRim = 0, .SpokeAngle = Pi / 4});
  ctx.AddRollerRing({.SpokeCount = 4, .BoreRadius = 8 * m3, .HubRadius = 11 * m3,
                     .SpokeWidthHub = SpokeWidthLike(hub, width, 11 * m3), .SpokeWidthRim = 0,
                     .SpokeAngle = Pi / 4});
  ctx.AddRollerRing({.SpokeCount = 4, .BoreRadius = 11.5 * m3, .HubRadius = 14.5 * m3,
                     .SpokeWidthHub = SpokeWidthLike(hub, width, 14.5 * m3), .SpokeWidthRim = 0,
                     .SpokeAngle = Pi / 4});
  // Six windows in the moon, and one in "C" over the path of the moon's grey disc.
  const GearDat& moon = Gears[16];
  const double pockets = 0.33 * moon.Module * moon.ToothCount;
  ctx.AddHolePitch({.Positions = 6, .HoleCount = 6, .PocketDistance = pockets,
                    .PocketRadius = 0.26 * pockets, .StartAngle = 0});
  ctx.AddHolePitch({.Positions = 10, .HoleCount = 1,
                    .PocketDistance = Gears[15].Distance + pockets,
                    .PocketRadius = 0.26 * pockets, .StartAngle = Pi + moon.PositionAngle});
}

// The hour pinion "a" drives the day wheel "A", which carries every member but "D" round the
// fixed "j"; "C" carries "D" round "l".
void SetChartresSpeeds() {
  constexpr double drive = -48.0;
  Gears[7].RelativeSpeed = drive;
  Gears[8].RelativeSpeed = (-Teeth(7) / Teeth(8)) * drive;
  const double c = AbsoluteSpeed(8);
  for (int k = 1; k <= GearCount; ++k)
    if (k != 7 && k != 8 && k != 16) Gears[k].OrbitSpeed = c;
  Gears[3].RelativeSpeed = -c;
  Gears[4].RelativeSpeed = (Teeth(3) / Teeth(4)) * c;
  SetFixedAxleSpeeds({{9, 4, Drive::Shaft}, {10, 9, Drive::Mesh}, {11, 10, Drive::Mesh},
                      {1, 10, Drive::Shaft}, {2, 1, Drive::Mesh}, {5, 2, Drive::Shaft},
                      {6, 5, Drive::Mesh}, {12, 6, Drive::Shaft}, {13, 12, Drive::Mesh},
                      {18, 11, Drive::Shaft}, {17, 18, Drive::Mesh}});
  GearDat& moon = Gears[16];
  moon.OrbitSpeed = AbsoluteSpeed(17);
  moon.RelativeSpeed = (AbsoluteSpeed(14) - AbsoluteSpeed(17)) * (-Teeth(14) / Teeth(16));
}

// "    n8   / n2 = 1.03386": a dial's turns per turn of another, five decimals.
std::string RatioLine(const char* Label, int Dial, int Reference) {
  return Label + Str(AbsoluteSpeed(Dial) / AbsoluteSpeed(Reference), 5, 5);
}

}  // namespace

void UlmTownHallClock(BuildContext& ctx) {
  CentreOnOrigin = false;
  AddUlmDriveTrain(ctx);
  AddUlmWheelsOnS(ctx);
  AddUlmDialTrain(ctx);
  AddUlmOuterTrain(ctx);
  PlaceUlmMembers();
  ctx.AddCarrier(Joint(12, 13));
  ctx.AddCarrier({.GearA = 20, .GearB = 20, .Layer = 21, .LineWidth = 2});
  ctx.AddCarrier(Joint(25, 26));
  ctx.AddCarrier({.GearA = 27, .GearB = 27, .LineWidth = 3});
  SetUlmSpeeds(ctx);
  ctx.AddGear(FrameAroundCircuits());  // the planets would leave the view on their way round
}

void FergusonSiderealTime(BuildContext& ctx) {
  AddFergusonMembers(ctx);
  PlaceFergusonShaft();
  for (const int g : {2, 4, 5, 9}) ctx.AddJoints(g, g);
  constexpr double m1 = 1.0;
  ctx.AddRollerRing({.SpokeCount = 4, .BoreRadius = 0.5 * m1, .HubRadius = 5 * m1,
                     .SpokeWidthHub = 50 * kDegree, .SpokeWidthRim = 0,
                     .SpokeAngle = Gears[3].PositionAngle});
  ctx.AddRollerRing({.SpokeCount = 6, .BoreRadius = 6 * m1, .HubRadius = 9.5 * m1,
                     .SpokeWidthHub = 30 * kDegree, .SpokeWidthRim = 5 * kDegree,
                     .SpokeAngle = Pi / 6});
  // The frame turns once a day round "1", which stands still.
  SetOrbitSpeedOfAll(1.0);
  Gears[2].RelativeSpeed = -1.0;
  SetFixedAxleSpeeds({{3, 2, Drive::Mesh}, {4, 2, Drive::Mesh}, {5, 3, Drive::Shaft},
                      {6, 5, Drive::Mesh}, {7, 4, Drive::Shaft}, {8, 7, Drive::Mesh},
                      {9, 6, Drive::Shaft}, {10, 9, Drive::Mesh}});
  ctx.AddGear(FrameAroundCircuits());  // the turning frame would carry "4" out of the view
}

void Tellurium(BuildContext& ctx) {
  // The slider chooses the tooth-count set: the picks see its position, while the variant (and
  // with it the hint text) stays the one shown.
  const int P = ctx.UseSliderWithin(kTelluriumSliderMax);
  const TelluriumSet& set = VariantPick{.Variant = P + 1}.PickRow(kTelluriumSets);
  CentreOnOrigin = false;
  GearCount = 14;  // the members go into fixed slots
  SetTelluriumDrive(ctx, set);
  SetTelluriumPrecessionTrain(ctx, set);
  SetTelluriumArmTrain(ctx, set);
  for (const int g : {2, 5, 8, 9, 11, 14, 13}) ctx.AddCarrier(Joint(g, g + 1));
  AddTelluriumHubs(ctx);
  SetTelluriumSpeeds(ctx);
  // "7" lags "1" by one turn in this many turns: the precession cycle in years.
  const double cycle = -1 / (AbsoluteSpeed(9) / AbsoluteSpeed(3) - 1);
  TitleLines[2] = "   n1/n7 = 1 - 1 / " + Str(cycle, 1, 1);
  // Another set changes the members under the running angles: start the set afresh.
  ZeroOrbitAndSpinAngles();
  RunMeshAnalysis = true;
}

void ArnautDeZwolleClock(BuildContext& ctx) {
  AddArnautMembers(ctx);
  AddArnautHubs(ctx);
  ctx.AddCarrier(Joint(8, 9));
  ctx.AddCarrier(Joint(10, 11));
  SetArnautSpeeds();
  TitleLines[1] = RatioLine("    n8   / n2 = ", 7, 3);
  TitleLines[2] = RatioLine("    n10 / n2 = ", 9, 3);
}

void ChartresCathedralClock(BuildContext& ctx) {
  GearCount = 18;  // the members go into fixed slots
  SetChartresDayTrain(ctx);
  SetChartresDialTrains(ctx);
  SetChartresMoon(ctx);
  AddChartresHubsAndHoles(ctx);
  const std::array<CarrierRow, 6> joints{{Joint(9, 10), Joint(10, 11), Joint(18, 18),
                                           Joint(5, 9), Joint(16, 18), Joint(12, 13)}};
  ctx.AddCarriers(joints);
  SetChartresSpeeds();
  ctx.CopySpeeds(15, 16);
  TitleLines[1] = RatioLine("    nB / nA = ", 13, 8);
  TitleLines[2] = RatioLine("    nC / nA = ", 17, 8);
}

}  // namespace tavrix
