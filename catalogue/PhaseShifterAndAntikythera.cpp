// Example 480, the phase shifter: two rolls driven through a planetary set whose carrier the
// slider turns while the train runs, so the rolls' phase changes without stopping them. Example
// 490, the Antikythera gear train after Price, in fixed role slots whose order gives the view.
#include "catalogue/PhaseShifterAndAntikythera.h"

#include <array>
#include <cmath>
#include <string>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"

namespace tavrix {

namespace {

// [SECTION] Example 480: the phase shifter

constexpr MemberColours kCyanColours{0xFFFF00, 0xFF0000};
constexpr MemberColours kPurpleColours{0x800080, 0x0000FF};

// Distance from the centre of a gear on the horizontal line through the centre that meshes, at
// centre distance Span, with the gear standing at (Distance, Angle), beyond that gear.
double DistanceOnHorizontal(double Span, double Distance, double Angle) {
  const double c = Distance * std::cos(Angle);  // height of the other gear above the line
  return std::sqrt(Span * Span - c * c) + std::sqrt(Distance * Distance - c * c);
}

// Turns a member as the carrier's move takes it: its centre by Orbit, its spin by Spin (rad).
void TurnMember(int Gear, double Orbit, double Spin) {
  Gears[Gear].OrbitAngle += Orbit;
  Gears[Gear].SpinAngle += Spin;
}

// Layout 1: the carrier drives roll W2 and the planets; the ring, held by the drive to roll W1,
// turns its outer teeth into the train 3-2-1. The slider turns the carrier against the ring.
namespace shifter1 {

constexpr double m = 1.0, mOut = 1.2;  // the set, and the train to roll W1
constexpr double z1 = 19, z2 = 26, z5 = 2 * z2 + z1, z6 = z5, z7 = 23, z8 = 90, zRoll = 44;

void AddMembers(BuildContext& ctx) {
  ctx.AddGear({.Name = "6", .ToothCount = z1, .Module = m, .Colours = kCyanColours});
  ctx.AddPlanets({.Name = "5", .ToothCount = z2, .Module = m, .Distance = 0.5 * m * (z2 + z1),
                  .PositionAngle = Pi / 3, .Colours = kPlanetColours},
                 {.Count = 3});
  ctx.AddGear({.Name = "4", .ToothCount = z5, .Module = m, .BodyRadius = BodyAbovePitch(m, z5, 4),
               .Colours = kPurpleColours});
  ctx.AddGear({.Name = "3", .ToothCount = z6, .Module = mOut, .PositionAngle = Pi / 2,
               .Plane = 1, .BodyRadius = BodyBelowPitch(mOut, z6, 3), .Partner = 5,
               .Colours = kOliveColours});
  const double d7 = 0.5 * mOut * (z7 + z6), a7 = -0.7 * Pi;
  ctx.AddGear({.Name = "2", .ToothCount = z7, .Module = mOut, .Distance = d7, .PositionAngle = a7,
               .Plane = 1, .Colours = kDarkPlanetColours});
  const double d8 = DistanceOnHorizontal(0.5 * mOut * (z8 + z7), d7, a7);
  ctx.AddGear({.Name = "1", .ToothCount = z8, .Module = mOut, .Distance = d8,
               .PositionAngle = -Pi / 2, .Plane = 1, .BodyRadius = BodyBelowPitch(mOut, z8, 24),
               .Colours = kSunColours});
  const GearRow roll = WithoutTeeth({.Name = "W2", .ToothCount = zRoll, .Module = mOut, .Plane = 2,
                                     .BodyRadius = BodyBelowPitch(mOut, zRoll, 6),
                                     .Colours = kRingColours});
  ctx.AddGear(roll);
  GearRow w1 = roll;
  w1.Name = "W1";
  w1.Distance = d8;
  w1.PositionAngle = -Pi / 2;
  ctx.AddGear(w1);
  ctx.AddJoints(2, 4);

  // The sun is held while the carrier turns at 1; the ring's train brings roll W1 to the same 1.
  SetSpeeds({{1, 1, -1, 1.0}, {2, 4, z1 / z2, 1.0}, {5, 5, z1 / z5, 1.0}});
  SetSpeeds({{6, 6, AbsoluteSpeed(5)}, {9, 9, 0, 1.0}});
  SetFixedAxleSpeeds({{7, 6, Drive::Mesh}, {8, 7, Drive::Mesh}});
  ctx.CopySpeeds(10, 8);
}

// The slider's whole range turns the sun once round, the ring held: the carrier and roll W2 turn
// by 1/(z5/z1 + 1) of a turn.
void TurnCarrier(double Move) {
  const double sunPerCarrier = z5 / z1 + 1;
  const double delta = Move * 2 * Pi / sunPerCarrier;
  TurnMember(1, delta, sunPerCarrier * delta);
  for (int k = 2; k <= 4; ++k) TurnMember(k, delta, (1 - z5 / z2) * delta);
  Gears[9].SpinAngle += delta;
}

}  // namespace shifter1

// Layout 2: the carrier "St" stands while the train runs; the input sun 7 drives roll W2
// directly and, through the step planets 6/5 and sun 4, the train 3-2-1 to roll W1. The slider
// turns the carrier, sun 4 held.
namespace shifter2 {

constexpr double m = 1.0, mOut = 0.95;  // the set, and the train to roll W1
constexpr double z1 = 15, z2 = 28, z5 = 22, z6 = 21, z9 = 88, z10 = 23, z11 = 45, zRoll = 10;
constexpr double zCarrier = 50;

void AddMembers(BuildContext& ctx) {
  ctx.AddGear({.Name = "7", .ToothCount = z1, .Module = m, .BodyRadius = BodyBelowPitch(m, z1, 3),
               .Colours = kPurpleColours});
  ctx.AddPlanets({.Name = "6", .ToothCount = z2, .Module = m, .Distance = 0.5 * m * (z2 + z1),
                  .PositionAngle = Pi / 3, .BodyRadius = BodyBelowPitch(m, z2, 3),
                  .Colours = kPlanetColours},
                 {.Count = 3});
  ctx.AddGear({.Name = "4", .ToothCount = z5, .Module = m, .Plane = 1,
               .BodyRadius = BodyBelowPitch(m, z5, 2), .Colours = kOliveColours});
  ctx.AddPlanets({.Name = "5", .ToothCount = z6, .Module = m, .Distance = 0.5 * m * (z6 + z5),
                  .PositionAngle = Pi / 3, .Plane = 1, .Colours = kDarkPlanetColours},
                 {.Count = 3});
  ctx.AddGear({.Name = "3", .ToothCount = z9, .Module = mOut, .Plane = 2,
               .BodyRadius = BodyBelowPitch(mOut, z9, 4), .Colours = kOliveColours});
  const double d10 = 0.5 * mOut * (z10 + z9), a10 = -0.65 * Pi;
  ctx.AddGear({.Name = "2", .ToothCount = z10, .Module = mOut, .Distance = d10,
               .PositionAngle = a10, .Plane = 2, .Colours = kDarkPlanetColours});
  const double d11 = DistanceOnHorizontal(0.5 * mOut * (z11 + z10), d10, a10);
  ctx.AddGear({.Name = "1", .ToothCount = z11, .Module = mOut, .Distance = d11,
               .PositionAngle = -Pi / 2, .Plane = 2, .BodyRadius = 4 * mOut,
               .Colours = kSunColours});
  ctx.AddGear(WithoutTeeth({.Name = "W1", .ToothCount = zRoll, .Module = m, .Distance = d11,
                            .PositionAngle = -Pi / 2, .Plane = 2, .Colours = kRingColours}));
  ctx.AddGear(WithoutTeeth({.Name = "W2", .ToothCount = zRoll, .Module = m, .Plane = 2,
                            .Colours = kRingColours}));
  ctx.AddGear(WithoutTeeth({.Name = "St", .ToothCount = zCarrier, .Module = m, .Plane = 3,
                            .BodyRadius = BodyBelowPitch(m, zCarrier, 6),
                            .Colours = kCyanColours}));
  ctx.AddJoints(6, 8);

  // Every axle stands; sun 7 turns at 1, and the train brings roll W1 to the same 1.
  SetSpeeds({{1, 1, 1}});
  SetFixedAxleSpeeds({{2, 1, Drive::Mesh}, {3, 1, Drive::Mesh}, {4, 1, Drive::Mesh},
                      {6, 2, Drive::Shaft}, {7, 2, Drive::Shaft}, {8, 2, Drive::Shaft},
                      {5, 6, Drive::Mesh}, {9, 5, Drive::Shaft}, {10, 9, Drive::Mesh},
                      {11, 10, Drive::Mesh}});
  ctx.CopySpeeds(12, 11);
  ctx.CopySpeeds(13, 1);
}

// The slider's whole range turns the carrier a quarter turn, sun 4 held: sun 7 and roll W2 follow
// by 1 − (z2/z1)(z5/z6) and the planets by z5/z6 + 1 of the carrier's turn.
void TurnCarrier(double Move) {
  const double delta = Move * Pi / 2;
  const double sunPerCarrier = 1 - (z2 / z1) * (z5 / z6);
  for (const int k : {1, 13}) TurnMember(k, delta, sunPerCarrier * delta);
  for (const int k : {2, 3, 4, 6, 7, 8}) TurnMember(k, delta, (z5 / z6 + 1) * delta);
  Gears[14].SpinAngle += delta;
}

}  // namespace shifter2

struct PhaseShifterLayout {
  void (*AddMembers)(BuildContext&);  // members, carriers and speeds
  void (*TurnCarrier)(double Move);   // the slider's move, as a share of its Max
  int RollW1, RollW2;                 // the two rolls
};

constexpr std::array<PhaseShifterLayout, 2> kPhaseShifterLayouts{{
    {shifter1::AddMembers, shifter1::TurnCarrier, 10, 9},
    {shifter2::AddMembers, shifter2::TurnCarrier, 12, 13},
}};

// The rolls' phase as the picture shows it, in degrees; not reduced to one turn.
std::string RollAngleText(int W1, int W2) {
  const GearDat &a = Gears[W2], &b = Gears[W1];
  const double v = RadToDeg(std::fabs((a.SpinOffset + a.SpinAngle) - (b.SpinOffset + b.SpinAngle)));
  return SelectLanguageText("Drehwinkeldifferenz der Walzen W1 und W2",
                            "Angle difference between W1 and W2") +
         ":  " + Str(v, 2, 2) + "°";
}

}  // namespace

void PhaseShifter(BuildContext& ctx) {
  HintText = "Phasenschieber";
  CentreOnOrigin = false;
  TitleLines[0] = SelectLanguageText("Verstellung der Phasenlage während des Betriebs",
                                     "Change of the phasing during operation");
  TitleLines[1] = SelectLanguageText("(Anwendung z. B. zur Justierung von Druckwalzen)",
                                     "(Application: adjustment of print cylinders)");
  ExampleHelpContext = 1800;

  const PhaseShifterLayout& layout = ctx.PickRow(kPhaseShifterLayouts);
  layout.AddMembers(ctx);
  // The running angles carry the phase: each build adds only the slider's move since the last.
  layout.TurnCarrier(ctx.SliderMoveSinceLastBuild());
  TitleLines[2] = RollAngleText(layout.RollW1, layout.RollW2);
}

// [SECTION] Example 490: the Antikythera mechanism

namespace {

constexpr int kAntikytheraMembers = 28;
constexpr double kModule = 1.0;

// Slot of role k: the front view fills member k into slot k, the back view into slot 29 − k, so
// the back view paints the members in the reverse order.
struct AntikytheraRoles {
  bool Back = false;
  int operator[](int k) const { return Back ? kAntikytheraMembers + 1 - k : k; }
};

constexpr MemberColours kYellowColours = kSunColours;
constexpr MemberColours kOrangeColours{0x0088FF, 0x000080};
constexpr MemberColours kGreenColours{0x00FF00, 0x008000};
constexpr MemberColours kDarkGreenColours{0x008000, 0x00FF00};
constexpr MemberColours kGoldColours{0x00CCFF, 0x000080};
constexpr MemberColours kMaroonColours{0x000080, 0x00FFFF};

// One member before the train is placed; a member without a place of its own stands at the origin.
struct AntikytheraMember {
  int Role;
  const char* Name;
  double Teeth;         // z
  double BodyDepth;     // BodyRadius = 0.5·m·z − depth·m
  double Distance;      // from the origin, × m
  double Angle;         // PositionAngle, rad
  double Plane;
  bool TeethShown;
  MemberColours Colours;
};

// The main wheel's axle and the turntable's pin axle K.
constexpr double kAxleB = 32, kAxleBAngle = 1.25 * Pi;
constexpr double kAxleK = 48, kAxleKAngle = 0.1 * Pi;

void AddAntikytheraMembers(BuildContext& ctx, const AntikytheraRoles& R) {
  // J sits on the turntable where it meets K1 and the copy of E2 (equal centre distances of 48).
  const double angleJ = kAxleKAngle - CosineRuleAngle(96, 96, 96);
  const std::array<AntikytheraMember, 27> members{{
      // role name  z   depth  distance angle     plane teeth  colours
      {1,  "B1", 225, 12, kAxleB, kAxleBAngle, -1, false, kYellowColours},
      {3,  "B2",  64,  4, kAxleB, kAxleBAngle,  0, true,  kYellowColours},
      {10, "B3",  32,  4, kAxleB, kAxleBAngle,  2, true,  kYellowColours},
      {9,  "E1",  32,  4, 0,      0,            2, true,  kOrangeColours},
      {22, "E5",  48,  4, 0,      0,            7, true,  kOrangeColours},
      {21, "K2",  48,  4, kAxleK, kAxleKAngle,  7, true,  kGreenColours},
      {16, "K1",  32,  4, kAxleK, kAxleKAngle,  5, true,  kGreenColours},
      {17, "J",   64,  4, kAxleK, angleJ,       5, true,  kDarkGreenColours},
      {13, "E2",  32,  4, 0,      0,            4, true,  kCyanColours},
      {4,  "C1",  38,  4, 0,      0,            0, true,  kGoldColours},
      {7,  "C2",  48,  4, 0,      0,            1, true,  kGoldColours},
      {8,  "D1",  24,  4, 0,      0,            1, true,  kMaroonColours},
      {15, "D2", 127,  4, 0,      0,            4, true,  kMaroonColours},
      {14, "B4",  32, 12, kAxleB, kAxleBAngle,  4, true,  kRingColours},
      {19, "E3", 192,  4, 0,      0,            6, true,  kDarkGreenColours},
      {2,  "L1",  36,  4, 0,      0,            0, true,  kPurpleColours},
      {6,  "L2",  54,  4, 0,      0,            1, true,  kPurpleColours},
      {5,  "M1",  96,  4, 0,      0,            1, true,  kDarkPlanetColours},
      {12, "M2",  16,  4, 0,      0,            3, true,  kDarkPlanetColours},
      {11, "N",   64, 12, 0,      0,            3, true,  kRingColours},
      {20, "F1",  48,  4, 0,      0,            6, true,  kOliveColours},
      {23, "F2",  30,  4, 0,      0,            8, true,  kOliveColours},
      {24, "G2",  60,  4, 0,      0,            8, true,  kPlanetColours},
      {25, "G1",  20,  4, 0,      0,            9, true,  kPlanetColours},
      {26, "H1",  60,  4, 0,      0,            9, true,  kDarkPlanetColours},
      {27, "H2",  15,  4, 0,      0,           10, true,  kDarkPlanetColours},
      {28, "I",   60, 12, 0,      0,           10, true,  kRingColours},
  }};
  constexpr double m = kModule;
  for (const AntikytheraMember& a : members)
    ctx.SetGear(R[a.Role], {.Name = a.Name, .ToothCount = a.Teeth, .Module = m,
                            .Distance = a.Distance * m, .PositionAngle = a.Angle, .Plane = a.Plane,
                            .BodyRadius = BodyBelowPitch(m, a.Teeth, a.BodyDepth),
                            .TeethShown = a.TeethShown, .Colours = a.Colours});
  // A second E2 on J's plane: the differential's output meets J there. The slot keeps its own
  // running angles, so a rebuild in place does not jump it to E2's tooth phase.
  CopyGearKeepingAngles(R[18], R[13]);
  Gears[R[18]].Plane = 5;
}

// Places the members that mesh in a chain from the main wheel's axle and from the turntable.
void PlaceAntikytheraTrain(const AntikytheraRoles& R) {
  const auto gear = [&](int k) -> GearDat& { return Gears[R[k]]; };
  const auto z = [&](int k) { return gear(k).ToothCount; };
  // Member k meshes with member Mate at Angle from the axle of Axle (E2 stands at the origin).
  const auto place = [&](int k, int Mate, double Angle, int Axle) {
    gear(k).Distance = 0.5 * kModule * (z(k) + z(Mate));
    gear(k).PositionAngle = Angle;
    ShiftGearPosition(gear(k), gear(13), gear(Axle));
  };
  const auto samePlace = [&](int k, int From) {
    gear(k).Distance = gear(From).Distance;
    gear(k).PositionAngle = gear(From).PositionAngle;
  };
  // The axle C1/C2 and the axle D1/D2 close a triangle with the main wheel's axle; D's angle is
  // taken from C's before the shift.
  constexpr double angleC = 1.8 * Pi;
  const double angleD = CosineRuleAngle(z(7) + z(8), z(14) + z(15), z(3) + z(4)) + angleC;
  place(4, 3, angleC, 3);
  place(15, 14, angleD, 3);
  samePlace(7, 4);
  samePlace(8, 15);
  place(2, 3, 0.7 * Pi, 3);
  samePlace(6, 2);
  place(5, 6, 1.25 * Pi, 6);
  samePlace(12, 5);
  place(11, 12, Pi, 12);
  place(20, 19, 0, 19);
  samePlace(23, 20);
  place(24, 23, 1.6 * Pi, 23);
  samePlace(25, 24);
  place(26, 25, 1.6 * Pi, 25);
  samePlace(27, 26);
  place(28, 27, 1.3 * Pi, 27);
}

// Every axle stands but those on the turntable; the main wheel B1 turns at the drive w.
void SetAntikytheraSpeeds(BuildContext& ctx, const AntikytheraRoles& R) {
  constexpr double w = 0.5;
  const auto gear = [&](int k) -> GearDat& { return Gears[R[k]]; };
  const auto z = [&](int k) { return gear(k).ToothCount; };
  const auto rel = [&](int k) -> double& { return gear(k).RelativeSpeed; };
  const auto copy = [&](int k, int From) { ctx.CopySpeeds(R[k], R[From]); };
  const auto mesh = [&](int k, int From) { rel(k) = -rel(From) * z(From) / z(k); };
  SetOrbitSpeedOfAll(0);
  rel(1) = w;
  copy(3, 1);
  copy(10, 1);
  // Main wheel to E2: the moon's turn against the stars.
  mesh(4, 3);
  copy(7, 4);
  mesh(8, 7);
  copy(15, 8);
  mesh(14, 15);
  mesh(13, 14);
  copy(18, 13);
  // Main wheel to E1: the sun's turn, backwards.
  mesh(9, 10);
  copy(22, 9);
  // The turntable E3 carries K and J between E5 (with E1) and the copy of E2: a differential.
  const double k = (z(22) / z(21)) * (z(16) / z(13));
  const double c = (k * rel(9) + rel(13)) / (1 + k);
  gear(17).OrbitSpeed = c;
  rel(17) = (z(22) / z(21)) * (z(16) / z(17)) * (rel(9) - c);
  gear(21).OrbitSpeed = c;
  rel(21) = (z(22) / z(21)) * (c - rel(9));
  copy(16, 21);
  gear(19).OrbitSpeed = c;
  rel(19) = 0;
  // Main wheel to N.
  mesh(2, 3);
  copy(6, 2);
  mesh(5, 6);
  copy(12, 5);
  mesh(11, 12);
  // Turntable to I.
  rel(20) = -gear(19).OrbitSpeed * z(19) / z(20);
  copy(23, 20);
  mesh(24, 23);
  copy(25, 24);
  mesh(26, 25);
  copy(27, 26);
  mesh(28, 27);
}

}  // namespace

void AntikytheraMechanism(BuildContext& ctx) {
  HintText = "Antikythera";
  CentreOnOrigin = false;
  const bool back = ctx.Variant != 1;  // variant 1 the front side, every other the back
  TitleLines[0] = SelectLanguageText("Räderwerk von Antikythera (um 100 v. Chr.)",
                                     "Antikythera mechanism (about 100 BCE)");
  TitleLines[1] =
      SelectLanguageText("Rekonstruktion nach PRICE", "Reconstruction based on PRICE model") +
      ":  " +
      (back ? SelectLanguageText("Rückseite", "Back side")
            : SelectLanguageText("Vorderseite", "Front side"));
  ExampleHelpContext = 1810;

  const AntikytheraRoles R{.Back = back};
  AddAntikytheraMembers(ctx, R);
  PlaceAntikytheraTrain(R);
  GearCount = kAntikytheraMembers;
  SetAddendumFactorOfAll(0.8);
  if (back)
    for (int k = 1; k <= GearCount; ++k) MirrorGearPosition(Gears[k]);

  // A triangle joining the turntable's three axles, drawn just before E3 (front) or E2's copy.
  const CarrierRow style{.Layer = ctx.PickInt2(R[19], R[18]), .Color = Gears[R[19]].FillColor};
  ctx.AddCarrier(Between(style, R[18], R[17]));
  ctx.AddCarrier(Between(style, R[17], R[16]));
  ctx.AddCarrier(Between(style, R[16], R[18]));

  SetAntikytheraSpeeds(ctx, R);
  if (back) SpeedScale = -1 * SpeedScale;  // the mirrored view turns the other way
}

}  // namespace tavrix
