// Traction variators: the ball variator with a held or a turning cage and the roller variator with
// a planetary output stage (example 425), and the i² transmission that passes one belt variator in
// both ranges (example 430). The slider sets the variator; the geometry (ball tilt, roller size,
// pulley sizes) and the speeds follow from it on every build.
#include "catalogue/TractionVariators.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"
#include "foundation/jvColor.h"
#include "foundation/jvGeo.h"
#include "model/plv_calc.h"

namespace tavrix {

namespace {

// [SECTION] Example 425, variants 1 and 2: the ball variator

constexpr int kBalls = 9;                  // B
constexpr int kDiscsPerBall = 5;           // S concentric discs shade each ball
constexpr int kBallSliderMax = 20;         // the tilt runs from +f·10° to −f·10°
constexpr double kBallModule = 1.0;        // m1
constexpr double kInputRingTeeth = 100;    // z1
constexpr double kIdlerTeeth = kInputRingTeeth - 32;  // z2
constexpr double kBallRadius = 10;         // ρ, radius of a ball's largest disc
// D: the balls touch the idler 0.2 inside its pitch circle, so they press on it.
constexpr double kBallCircle = 0.5 * kBallModule * kIdlerTeeth + kBallModule * 20 / 2 - 0.2;

// Gear numbers: the rings, the idler, the discs ball by ball, then one axle marker and one hole
// marker per ball, the output ring and the two shaft labels.
constexpr int kInputRing = 1;
constexpr int kIdler = 2;
constexpr int kFirstDisc = 3;
constexpr int kFirstAxle = kFirstDisc + kBalls * kDiscsPerBall;
constexpr int kFirstHole = kFirstAxle + kBalls;
constexpr int kOutputRing = kFirstHole + kBalls;
constexpr int kBallMembers = kOutputRing + 2;
static_assert(kFirstAxle == 48 && kFirstHole == 57 && kOutputRing == 66 && kBallMembers <= MaxGears);

constexpr TColor kAxleMarkerColour = 0x010101;
// The second colour differs by one unit, so the marker keeps its two colours apart.
constexpr MemberColours kHoleMarkerColours{0xFFFF00, 0xFEFF00};

double Square(double x) { return x * x; }

// Where ball b (1-based) sits round the axis, rad.
double BallAngle(int b) { return (b - 0.5) * 2 * Pi / kBalls; }

// Disc j (1 = the smallest) of a ball: light at the centre, dark at the rim.
TColor DiscShade(int j) {
  const double depth = static_cast<double>(kDiscsPerBall - j) / kDiscsPerBall;
  const int num = static_cast<int>(Round(100 * std::sin(depth * Pi / 2)));
  return BlendColor(num, 100, 0x800000, 0xFF0000);
}

// The radii about a ball's tilted axis at which the input ring, the output ring and the idler
// touch it, for the rings' pitch radii r1 and r3.
struct BallContacts {
  double In;     // a_in
  double Out;    // a_out
  double Idler;  // b
};

BallContacts BallContactRadii(double Theta, double r1, double r3) {
  const double rho = kBallRadius, d = kBallCircle;
  const double axisX = rho * std::cos(Theta), axisY = rho * std::sin(Theta);
  return {
      .In = std::fabs(
          PointLineDistance(-std::sqrt(Square(r1 - d) + Square(rho)), r1 - d, 0, 0, axisX, axisY)),
      .Out = std::fabs(
          PointLineDistance(std::sqrt(Square(r3 - d) + Square(rho)), r3 - d, 0, 0, axisX, axisY)),
      .Idler = axisX,
  };
}

// The speeds of the ball variator with the input ring turning at 1: the cage (every member's
// orbit), the members' speeds relative to it, and the balls' spin (the hole markers' orbit).
struct BallSpeeds {
  double Cage;
  double Input;
  double Idler;
  double Output;
  double BallSpin;
};

// Variant 1: the cage stands, the idler runs free.
BallSpeeds CageHeld(const BallContacts& a, double r1, double r2, double r3) {
  const double spin = r1 / a.In;
  return {.Cage = 0, .Input = 1, .Idler = -spin * (a.Idler / r2), .Output = spin * (a.Out / r3),
          .BallSpin = spin};
}

// Variant 2: the idler stands, the cage turns; the input keeps its absolute speed 1.
BallSpeeds IdlerHeld(const BallContacts& a, double r1, double r2, double r3) {
  const double k = (r2 * a.In / a.Idler) / r1;
  const double c = 1 / (k + 1);
  return {.Cage = c, .Input = k * c, .Idler = -c, .Output = ((r2 * a.Out / a.Idler) / r3) * c,
          .BallSpin = (r2 / a.Idler) * c};
}

// The five discs of every ball, the largest first, so the smaller ones lie on top.
void AddBallDiscs(BuildContext& ctx) {
  for (int b = 1; b <= kBalls; ++b) {
    const double angle = BallAngle(b);
    for (int j = kDiscsPerBall; j >= 1; --j) {
      const TColor shade = DiscShade(j);
      ctx.AddGear({.ToothCount = 20, .Module = kBallModule * j / kDiscsPerBall,
                   .Distance = kBallCircle, .PositionAngle = angle, .SpinOffset = Pi + angle,
                   .LabelPosition = 1, .Colours = {shade, shade}, .OutlineColor = shade,
                   .BodyLineColor = j < kDiscsPerBall ? shade : TColor{0}});
    }
  }
}

// Each ball's axle end, moved out or in by the tilt and drawn as an ellipse flattened by it
// (modulated by its own spin), and a hole marker circling it at the ball's spin.
void AddBallMarkers(BuildContext& ctx, double Theta) {
  const double axleModule = 0.15 * kBallModule * std::cos(Theta);
  for (int b = 1; b <= kBalls; ++b) {
    const double angle = BallAngle(b);
    const int self = kFirstAxle + b - 1;
    ctx.AddGear({.ToothCount = 20, .Module = axleModule,
                 .Distance = kBallRadius * std::sin(Theta) + kBallCircle, .PositionAngle = angle,
                 .SpinOffset = Pi / 2 + angle, .Width = axleModule, .ModulationGear = self,
                 .ShapeModulated = 1, .Colours = {kAxleMarkerColour, kAxleMarkerColour}});
  }
  const double holeModule = 0.05 * kBallModule * std::cos(Theta);
  for (int b = 1; b <= kBalls; ++b) {
    const double angle = BallAngle(b);
    const int axle = kFirstAxle + b - 1;
    ctx.AddGear({.Name = b == 1 ? SelectLanguageText("Kugel mit Bohrung", "Ball with hole") : "",
                 .ToothCount = 20, .Module = holeModule, .Parent = axle,
                 .Distance = 3 * holeModule * 20, .PositionAngle = angle,
                 .SpinOffset = Pi / 2 + angle, .Width = holeModule, .ModulationGear = axle,
                 .ShapeModulated = 1, .Colours = kHoleMarkerColours,
                 .BodyLineColor = kHoleMarkerColours.Fill});
  }
}

void BallVariator(BuildContext& ctx) {
  HintText = "NuDediv_CVT";
  TitleLines[0] = "NuDediv CVT";
  ExampleHelpContext = 1530;
  const int P = ctx.UseSliderWithin(kBallSliderMax);
  const double theta = DegToRad(ctx.PickFloat2(1.0, 3.0) * (kBallSliderMax / 2.0 - P));

  constexpr double m1 = kBallModule, z1 = kInputRingTeeth, z2 = kIdlerTeeth;
  const double z3 = ctx.PickFloat2(z1 - 4, z1 + 4);
  ctx.AddGear({.Name = "1", .ToothCount = z1, .Module = m1, .Plane = -1,
               .BodyRadius = BodyAbovePitch(m1, z1, 1.5), .Colours = kSunColours});
  ctx.AddGear({.Name = "2", .ToothCount = z2, .Module = m1, .BodyRadius = BodyBelowPitch(m1, z2, 6),
               .Colours = kPlanetColours});
  AddBallDiscs(ctx);
  AddBallMarkers(ctx, theta);
  ctx.AddGear({.Name = "3", .ToothCount = z3, .Module = m1, .Plane = 1,
               .BodyRadius = BodyAbovePitch(m1, z3, 1.5), .Colours = kRingColours});
  ctx.AddGear({.Name = SelectLanguageText("an", "in"), .ToothCount = z2 - 30, .Module = 1.0,
               .BodyRadius = BodyBelowPitch(1.0, z2 - 30, 6), .Colours = kSunColours});
  ctx.AddGear({.Name = SelectLanguageText("ab", "out"), .ToothCount = z2 - 15, .Module = m1,
               .BodyRadius = BodyBelowPitch(m1, z2 - 15, 6), .Colours = kRingColours});

  // The axle markers flatten to ellipses as the balls tilt away from the viewer.
  const double axleRadius = PitchRadius(Gears[kFirstAxle]);
  StyleRows[1] = {.Lobes = 2, .LobesGear2 = 2, .Amplitude = std::fabs(1 - std::cos(theta)) * axleRadius,
                  .BodyAmplitude = 0};

  const double r1 = 0.5 * m1 * z1, r2 = 0.5 * m1 * z2, r3 = 0.5 * m1 * z3;
  const BallContacts contacts = BallContactRadii(theta, r1, r3);
  const BallSpeeds w = ctx.Variant == 1 ? CageHeld(contacts, r1, r2, r3)
                                        : IdlerHeld(contacts, r1, r2, r3);
  SetOrbitSpeedOfAll(w.Cage);
  SetSpeeds({{kInputRing, kInputRing, w.Input},
             {kIdler, kIdler, w.Idler},
             {kFirstHole, kOutputRing - 1, 0, w.BallSpin},
             {kOutputRing, kOutputRing, w.Output}});
  ctx.CopySpeeds(kOutputRing + 1, kInputRing);
  ctx.CopySpeeds(kOutputRing + 2, kOutputRing);
  SpeedScale = 2.0;

  for (int k = 1; k <= GearCount; ++k) {
    Gears[k].TeethShown = false;
    Gears[k].NumberColor = Gears[k].SecondColor;
  }
  TitleLines[1] = "   i = " + Str(AbsoluteSpeed(kInputRing) / AbsoluteSpeed(kOutputRing), 2, 2);
}

// [SECTION] Example 425, variant 3: the roller variator with a planetary output

constexpr int kRollerPlanets = 8;
constexpr int kOutputPlanets = 5;
constexpr int kRollerSliderMax = 30;  // roller sizes 10..40 teeth
constexpr double kRollerModule = 1.0;

// Gear numbers.
constexpr int kRollerInput = 1;
constexpr int kFirstRollerPlanet = 2;
constexpr int kFirstRoller = kFirstRollerPlanet + kRollerPlanets;
constexpr int kOuterRace = kFirstRoller + kRollerPlanets;
constexpr int kInnerRace = kOuterRace + 1;
constexpr int kStageRing = kInnerRace + 1;
constexpr int kStageSun = kStageRing + 1;
constexpr int kFirstStagePlanet = kStageSun + 1;
constexpr int kStageCarrier = kFirstStagePlanet + kOutputPlanets;
static_assert(kFirstRoller == 10 && kOuterRace == 18 && kStageSun == 21 && kStageCarrier == 27);

void AddRollerVariatorMembers(BuildContext& ctx, double zr) {
  constexpr double m = kRollerModule;
  constexpr double z1 = 101, z2 = 41, zOuter = 172;
  constexpr double d2 = m * (z1 + z2) / 2;
  ctx.AddGear({.Name = "1", .ToothCount = z1, .Module = m, .Plane = -2, .BodyRadius = 14 * m,
               .Colours = kSunColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = z2, .Module = m, .Distance = d2, .Plane = -2,
                  .BodyRadius = 0.5 * m, .Colours = kPlanetColours},
                 {.Count = kRollerPlanets});
  // Each roller rides on its planet's shaft with its outer edge on the circle d2 + 15·m, where the
  // outer race touches it; the inner race follows the roller size.
  ctx.AddPlanets({.Name = "3", .ToothCount = zr, .Module = m, .Distance = (15 - zr / 2) * m + d2,
                  .Plane = -1, .BodyRadius = BodyBelowPitch(m, zr, 4), .TeethShown = false,
                  .Colours = {0xFFFF00, 0xFF0000}},
                 {.Count = kRollerPlanets});
  ctx.AddGear({.Name = "4", .ToothCount = zOuter, .Module = m, .Plane = -1,
               .BodyRadius = BodyAbovePitch(m, zOuter, 5), .TeethShown = false,
               .Colours = kDarkPlanetColours});
  ctx.AddGear({.Name = "5", .ToothCount = zOuter - 2 * zr, .Module = m, .Plane = -1,
               .BodyRadius = BodyBelowPitch(m, zOuter - 2 * zr, 5), .TeethShown = false,
               .Colours = kRingColours});

  constexpr double zRing = 73, zSun = 37, zPlanet = (zRing - zSun) / 2;
  ctx.AddGear({.Name = "6", .ToothCount = zRing, .Module = m,
               .BodyRadius = BodyAbovePitch(m, zRing, 5), .Colours = kRingColours});
  ctx.AddGear({.Name = "8", .ToothCount = zSun, .Module = m,
               .BodyRadius = BodyBelowPitch(m, zSun, 5),
               .Colours = {ModelBackgroundColors[1], 0x000080}});
  // Planet k at (k − 5)·2π/5: the fifth one straight up.
  ctx.AddPlanets({.Name = "9", .ToothCount = zPlanet, .Module = m,
                  .Distance = m * (zSun + zPlanet) / 2,
                  .PositionAngle = (1 - kOutputPlanets) * 2 * Pi / kOutputPlanets,
                  .BodyRadius = 1 * m, .Colours = kOliveColours},
                 {.Count = kOutputPlanets});
  ctx.AddGear({.Name = "10", .ToothCount = 24, .Module = m, .SpinOffset = Pi,
               .TeethShown = false, .Colours = {0x808080, 0x555555}});
}

void RollerVariator(BuildContext& ctx) {
  HintText = "Warko_CVT";
  TitleLines[0] = "Warko CVT";
  ExampleHelpContext = 1550;
  const double zr = ctx.UseSliderWithin(kRollerSliderMax) + 10;

  AddRollerVariatorMembers(ctx, zr);
  const int lastPlanet = kStageCarrier - 1;
  ctx.AddCarrierStar(kRollerInput, kFirstStagePlanet, lastPlanet);
  ctx.AddCarrierRing(kFirstStagePlanet, lastPlanet);

  // The input drives the planets; each roller turns with its planet and drives both races.
  Gears[kRollerInput].RelativeSpeed = -1;
  for (int k = kFirstRollerPlanet; k < kFirstRoller; ++k)
    SetFixedAxleSpeeds({{k, kRollerInput, Drive::Mesh}});
  for (int k = kFirstRoller; k < kOuterRace; ++k) ctx.CopySpeeds(k, k - kRollerPlanets);
  SetFixedAxleSpeeds({{kOuterRace, kFirstRoller, Drive::Belt},  // internal contact: same sense
                      {kInnerRace, kFirstRoller, Drive::Mesh}});
  ctx.CopySpeeds(kStageRing, kInnerRace);
  ctx.CopySpeeds(kStageSun, kRollerInput);

  // The planetary stage adds the input (sun) and the variator (ring) by the Willis equation.
  const double s = AbsoluteSpeed(kStageSun), r = AbsoluteSpeed(kStageRing);
  const double q = Gears[kStageSun].ToothCount / Gears[kStageRing].ToothCount;
  const double c = (q * s + r) / (q + 1);
  for (int k = kFirstStagePlanet; k <= lastPlanet; ++k) {
    Gears[k].OrbitSpeed = c;
    Gears[k].RelativeSpeed = (Gears[kStageSun].ToothCount / Gears[k].ToothCount) * (c - s);
  }
  Gears[kStageCarrier].RelativeSpeed = c;
  SpeedScale = 2.0;
  TitleLines[1] = "   i = " + Str(s / c, 3, 3);
}

// [SECTION] Example 430: the i² transmission

constexpr int kTwoRangeSliderMax = 40;
constexpr int kSynchronousPosition = kTwoRangeSliderMax / 2;  // both ranges meet here

// One variant's column: tooth counts, the variator's pulleys and the bodies the variant changes.
struct TwoRangeColumn {
  double Teeth3;                    // gear "3", first range
  double Teeth4;                    // gear "4", second range
  double Shift4;                    // profile shift of gear "4"; gear "5" takes the opposite
  double PulleyTeeth;               // pulleys at the middle of the travel
  double PulleyModule;              // module of both pulleys
  double Travel;                    // v = Travel·(x − 10)
  std::optional<double> Body3;      // Ext. body depth of gear "3"; none = body 0
  std::optional<double> Body4;      // the same for gear "4"
  double Body5;                     // for gear "5"
  double Body6;                     // for gear "6"
};

constexpr std::array<TwoRangeColumn, 2> kTwoRangeColumns{{
    // z3  z4  shift4 pulley module travel body3         body4         body5 body6
    {38,  34, -1.5,  30,    1.0,   1,     2.0,          std::nullopt, 1,    15},
    {19,  68,  0.0,  50,    0.5,   3,     std::nullopt, 13.0,         10,   7},
}};

// Gear numbers by role.
enum TwoRangeGear {
  kDriveInput = 1, kDriveGear, kFirstRangeGear, kSecondRangeGear, kReturnGear, kSecondRangeMate,
  kFirstRangeMate, kReturnMate, kVariatorShaftGear, kPulleyAtReturn, kPulleyAtVariatorShaft,
  kOutputPinion, kOutputGear, kSpacer
};
static_assert(kSpacer == 14);

struct TwoRangeSetting {
  bool SecondRange;  // P above the synchronous point
  bool Synchronous;  // at the synchronous point
  double Offset;     // v: half the difference of the pulleys' tooth counts
};

TwoRangeSetting TwoRangeSettingAt(int P, const TwoRangeColumn& Col) {
  const bool second = P > kSynchronousPosition;
  const int x = second ? kTwoRangeSliderMax - P : P;
  return {.SecondRange = second,
          .Synchronous = std::abs(x - kSynchronousPosition) < 0.1,
          .Offset = Col.Travel * (x - 10)};
}

void AddTwoRangeMembers(BuildContext& ctx, const TwoRangeColumn& col, double v) {
  constexpr double z1 = 17, z2 = 50, z5 = 76, z6 = 57, z7 = 51, z8 = 40, z9 = 60, z12 = 17,
                   z13 = 52;
  const double z3 = col.Teeth3, z4 = col.Teeth4;
  const double m4 = (z3 + z7) / (z4 + z6);  // gears 4 and 6 span the centre distance of 3 and 7
  const double d3 = (z3 + z7) / 2;
  constexpr double a3 = -0.4 * Pi, a8 = 0.79 * Pi, a9 = 1.1 * Pi;
  constexpr double d8 = (z5 + z8) / 2, d9 = (z7 + z9) / 2;
  // Gear 1 sits a little inside the straight line through gear 2 and meshes with it.
  const double l = (z1 + z2) / 2;
  const double d1 = 0.98 * (d3 + l);
  const auto ext = [](double m, double z, std::optional<double> depth) {
    return depth ? BodyBelowPitch(m, z, *depth) : 0.0;
  };
  const std::array<GearRow, 13> rows{{
      {.Name = "1  " + SelectLanguageText("(an)", "(in)"), .ToothCount = z1, .Distance = d1,
       .PositionAngle = a3 + CosineRuleAngle(l, d3, d1), .Plane = -2, .Colours = kSunColours},
      {.Name = "2", .ToothCount = z2, .Distance = d3, .PositionAngle = a3, .Plane = -2,
       .BodyRadius = BodyBelowPitch(1, z2, 4.5), .Colours = {0x000080, 0x00FFFF}},
      {.Name = "3", .ToothCount = z3, .Distance = d3, .PositionAngle = a3, .Plane = -1,
       .BodyRadius = ext(1, z3, col.Body3), .Colours = kPlanetColours},
      {.Name = "4", .ToothCount = z4, .Module = m4, .Distance = d3, .PositionAngle = a3,
       .ProfileShift = col.Shift4, .BodyRadius = ext(m4, z4, col.Body4), .Width = 10,
       .Colours = kOliveColours},
      {.Name = "11", .ToothCount = z5, .Plane = 1, .BodyRadius = BodyBelowPitch(1, z5, 6),
       .Colours = kDarkPlanetColours},
      {.Name = "5", .ToothCount = z6, .Module = m4, .ProfileShift = -col.Shift4,
       .BodyRadius = BodyBelowPitch(m4, z6, col.Body5), .Width = 10, .Colours = kOliveColours},
      {.Name = "6", .ToothCount = z7, .Plane = -1, .BodyRadius = BodyBelowPitch(1, z7, col.Body6),
       .Colours = kPlanetColours},
      {.Name = "10", .ToothCount = z8, .Distance = d8, .PositionAngle = a8, .Plane = 1,
       .Colours = kDarkPlanetColours},
      {.Name = "7", .ToothCount = z9, .Distance = d9, .PositionAngle = a9, .Plane = -1,
       .Colours = kPlanetColours},
      {.Name = "9", .ToothCount = col.PulleyTeeth - v, .Module = col.PulleyModule, .Distance = d8,
       .PositionAngle = a8, .Plane = 2, .Width = 10, .Colours = {0xFFFF00, 0xFF0000}},
      {.Name = "8", .ToothCount = col.PulleyTeeth + v, .Module = col.PulleyModule, .Distance = d9,
       .PositionAngle = a9, .Plane = 2, .Width = 10, .Colours = {0xFFFF00, 0xFF0000}},
      {.Name = "12", .ToothCount = z12, .Plane = 3, .Colours = {0x800080, 0x0000FF}},
      {.Name = "13  " + SelectLanguageText("(ab)", "(out)"), .ToothCount = z13,
       .Distance = (z12 + z13) / 2, .PositionAngle = 0.33 * Pi, .Plane = 3,
       .BodyRadius = BodyBelowPitch(1, z13, 10), .Colours = kRingColours},
  }};
  ctx.AddGears(rows);
  // An undrawn wheel on the shaft of gear "7" keeps the picture's extent whatever the setting.
  GearDat& spacer = Gears[ctx.AddGearCopy(kVariatorShaftGear)];
  spacer.ToothCount = z9 + 10;
  SetColours(spacer, kHidden);
}

// The speeds along the power flow of the range: in the first, gear "3" drives the variator
// (pulley "8" drives pulley "9") and the output comes from gear "11"'s shaft; in the second,
// gears "4" and "5" drive it the other way and the output comes from gear "6"'s shaft.
void SetTwoRangeSpeeds(bool SecondRange, double InputSpeed) {
  Gears[kDriveInput].RelativeSpeed = InputSpeed;
  SetFixedAxleSpeeds({{kDriveGear, kDriveInput, Drive::Mesh}});
  if (!SecondRange)
    SetFixedAxleSpeeds({{kFirstRangeGear, kDriveGear, Drive::Shaft},
                        {kFirstRangeMate, kFirstRangeGear, Drive::Mesh},
                        {kVariatorShaftGear, kFirstRangeMate, Drive::Mesh},
                        {kPulleyAtVariatorShaft, kVariatorShaftGear, Drive::Shaft},
                        {kPulleyAtReturn, kPulleyAtVariatorShaft, Drive::Belt},
                        {kReturnMate, kPulleyAtReturn, Drive::Shaft},
                        {kReturnGear, kReturnMate, Drive::Mesh},
                        {kSecondRangeMate, kReturnGear, Drive::Shaft},
                        {kSecondRangeGear, kSecondRangeMate, Drive::Mesh},
                        {kOutputPinion, kReturnGear, Drive::Shaft}});
  else
    SetFixedAxleSpeeds({{kSecondRangeGear, kDriveGear, Drive::Shaft},
                        {kSecondRangeMate, kSecondRangeGear, Drive::Mesh},
                        {kReturnGear, kSecondRangeMate, Drive::Shaft},
                        {kReturnMate, kReturnGear, Drive::Mesh},
                        {kPulleyAtReturn, kReturnMate, Drive::Shaft},
                        {kPulleyAtVariatorShaft, kPulleyAtReturn, Drive::Belt},
                        {kVariatorShaftGear, kPulleyAtVariatorShaft, Drive::Shaft},
                        {kFirstRangeMate, kVariatorShaftGear, Drive::Mesh},
                        {kFirstRangeGear, kFirstRangeMate, Drive::Mesh},
                        {kOutputPinion, kFirstRangeMate, Drive::Shaft}});
  SetFixedAxleSpeeds({{kOutputGear, kOutputPinion, Drive::Mesh}});
}

}  // namespace

void TractionVariator(BuildContext& ctx) {
  if (ctx.Variant == 1 || ctx.Variant == 2)
    BallVariator(ctx);
  else if (ctx.Variant == 3)
    RollerVariator(ctx);
}

void TwoRangeVariatorTransmission(BuildContext& ctx) {
  HintText = "i2_Getriebe";
  TitleLines[0] = SelectLanguageText("Zweibereichsgetriebe ohne Planetenstufe",
                                     "Two-speed transmission without planetary gears");
  TitleLines[1] = SelectLanguageText("i ² - Getriebe", "i ² - transmission");
  ExampleHelpContext = 1560;
  CentreOnOrigin = false;
  const TwoRangeColumn& col = ctx.PickRow(kTwoRangeColumns);
  const TwoRangeSetting at = TwoRangeSettingAt(ctx.UseSliderWithin(kTwoRangeSliderMax), col);
  TitleLines[2] = (at.SecondRange ? "2. " : "1. ") + SelectLanguageText("Bereich", "range");
  if (at.Synchronous)
    TitleLines[2] += "  " + SelectLanguageText("(Synchronpunkt)", "(synchronous point)");

  AddTwoRangeMembers(ctx, col, at.Offset);
  // The gears of the range not in use run idle, drawn disengaged.
  constexpr MemberColours kDisengaged{0x808080, 0xC0C0C0};
  if (at.SecondRange) {
    SetColours(Gears[kFirstRangeGear], kDisengaged);
  } else {
    SetColours(Gears[kSecondRangeGear], kDisengaged);
    SetColours(Gears[kSecondRangeMate], kDisengaged);
  }
  ctx.AddBelt({.GearA = kPulleyAtReturn, .GearB = kPulleyAtVariatorShaft,
               .Layer = kPulleyAtVariatorShaft});

  // Variant 2 turns the input at half the speed; a variant below 1 builds variant 2 in full
  // rather than dividing by zero.
  const int divisor = ctx.Variant >= 1 ? ctx.Variant : 2;
  SetTwoRangeSpeeds(at.SecondRange, 10.0 / divisor);
  SpeedScale = 0.5;
}

}  // namespace tavrix
