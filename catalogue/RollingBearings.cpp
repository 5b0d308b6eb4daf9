// Rolling bearings as planetary sets: rings and rolling elements are toothless gears whose
// speeds follow from the rolling condition, the cage being the carrier.
#include "catalogue/RollingBearings.h"

#include <numbers>

#include "catalogue/BuilderRoutines.h"

namespace tavrix {

namespace {



// [SECTION] Example 30: cylindrical roller bearing

constexpr int kRollerCount = 14;
constexpr double kRollerTeeth = 16;
constexpr double kInnerTeeth = 56;
constexpr double kOuterTeeth = 2 * kRollerTeeth + kInnerTeeth;  // 88
constexpr double kRollerDistance = 0.5 * (kInnerTeeth + kRollerTeeth);

// Speeds relative to the cage, by which ring is held.
struct RollerBearingSpeeds {
  double Inner;   // gears 2 and 3
  double Roller;  // gears 4..17
  double Outer;   // gears 18 and 19
};

constexpr RollerBearingSpeeds kOuterRingHeld{kOuterTeeth / kInnerTeeth,
                                             -kOuterTeeth / kRollerTeeth, -1};
constexpr RollerBearingSpeeds kInnerRingHeld{-1, kInnerTeeth / kRollerTeeth,
                                             kInnerTeeth / kOuterTeeth};

void AddRollerBearingRings(BuildContext& ctx) {
  ctx.AddGear({.ToothCount = 59, .BodyRadius = 0.5 * 59 - 4, .Colours = {kDarkPlanetColours.Second, kDarkPlanetColours.Second}});
  ctx.AddGear({.Name = "IR", .ToothCount = kInnerTeeth, .BodyRadius = 0.5 * kInnerTeeth - 4, .Colours = {kDarkPlanetColours.Second, kDarkPlanetColours.Fill}});
  for (int i = 1; i <= kRollerCount; ++i) {
    const double angle = 2 * kPi * (i - 1) / kRollerCount;
    ctx.AddGear({.Name = "ZR", .ToothCount = kRollerTeeth, .Distance = kRollerDistance, .PositionAngle = angle, .SpinOffset = angle, .Colours = kPlanetColours});
  }
  const double outerLip = kOuterTeeth - 3;
  ctx.AddGear({.ToothCount = outerLip, .BodyRadius = 0.5 * outerLip + 4, .Hatched = true, .Colours = {kDarkPlanetColours.Fill, kDarkPlanetColours.Fill}, .BodyLineColor = kDarkPlanetColours.Fill});
  ctx.AddGear({.Name = "AR", .ToothCount = kOuterTeeth, .BodyRadius = 0.5 * kOuterTeeth + 4, .Colours = kDarkPlanetColours, .OutlineColor = kDarkPlanetColours.Fill});
}

}  // namespace

void CylindricalRollerBearing(BuildContext& ctx) {
  HintText = "LSL_Zylinderrollenlager";
  TitleLines[0] =
      SelectLanguageText("INA LSL-Zylinderrollenlager", "INA LSL-Cylindrical roller bearing");
  ExampleHelpContext = 90;

  GearCount = 1;  // the cage's slot, filled once the rings are in place
  AddRollerBearingRings(ctx);
  const double cageTeeth = Gears[18].ToothCount + 6;
  ctx.SetGear(1, {.ToothCount = cageTeeth, .BodyRadius = 0.5 * (cageTeeth - kRollerTeeth - 6), .HoleCircle = 1, .IsCarrierGear = true, .Colours = {0x44EEFF, 0x44EEFF}});
  for (int k = 1; k <= GearCount; ++k) Gears[k].TeethShown = false;

  HolePitchDat& pockets = ctx.AddHolePitch();
  pockets.Positions = kRollerCount;
  pockets.HoleCount = kRollerCount;
  pockets.PocketDistance = 0.5 * (1.5 * kRollerTeeth + kInnerTeeth + 2);
  pockets.PocketRadius = 1.0;
  pockets.StartAngle = kPi / kRollerCount;

  const RollerBearingSpeeds& speeds = ctx.Variant == 1 ? kOuterRingHeld : kInnerRingHeld;
  SetOrbitSpeedOfAll(1);  // the cage
  for (const int k : {2, 3}) Gears[k].RelativeSpeed = speeds.Inner;
  for (int k = 4; k < 4 + kRollerCount; ++k) Gears[k].RelativeSpeed = speeds.Roller;
  for (const int k : {18, 19}) Gears[k].RelativeSpeed = speeds.Outer;

  ModelId[SlotA] = ctx.Variant == 1 ? 11 : 12;
  ModelGroupId[SlotA] = ctx.Variant == 1 ? 0 : 11;
  ModelStartMode[SlotA] = 1;
}

namespace {

// [SECTION] Example 35: a planetary set on rolling bearings

constexpr double kSunTeeth = 21;
constexpr double kPlanetTeeth = 90;
constexpr double kRingTeeth = 2 * kPlanetTeeth + kSunTeeth;  // 201
constexpr double kPlanetDistance = 0.5 * (kSunTeeth + kPlanetTeeth);
constexpr double kPinTeeth = 30;
constexpr double kInnerRaceTeeth = kPinTeeth + 8;                         // 38
constexpr double kOuterRaceTeeth = kPinTeeth + 32;                        // 62
constexpr double kBallTeeth = 0.5 * (kOuterRaceTeeth - kInnerRaceTeeth);  // 12
constexpr int kBallCount = 13;
constexpr int kFirstBall = 11;
constexpr int kBearingFirst = 10;  // gears 10..26 make the bearing of pin 7
constexpr int kBearingLast = 26;
constexpr int kBearingSize = kBearingLast - kBearingFirst + 1;

// Planet and pin k (3..5, 7..9) sit at 2π(k − 1)/3: pin 7 on planet 4, 8 on 5, 9 on 3.
double ThirdOfTurn(int k) { return 2 * kPi * (k - 1) / 3; }

void SetPlanetarySet(BuildContext& ctx) {
  ctx.SetGear(2, {.Name = "S1", .ToothCount = kSunTeeth, .Colours = kSunColours});
  for (int k = 3; k <= 5; ++k)
    ctx.SetGear(k, {.Name = "P1", .ToothCount = kPlanetTeeth, .Distance = kPlanetDistance, .PositionAngle = ThirdOfTurn(k), .BodyRadius = 0.5 * kPlanetTeeth - 9, .Colours = kPlanetColours});
  ctx.SetGear(6, {.Name = "H1", .ToothCount = kRingTeeth, .BodyRadius = 0.5 * kRingTeeth + 8, .Colours = kRingColours});
  ctx.SetGear(1, {.ToothCount = kRingTeeth - 35, .Plane = -1, .BodyRadius = 0.5 * (kSunTeeth + 40), .SpinOffset = kPi, .Width = 4, .TeethShown = false, .IsCarrierGear = true, .Colours = kGreyColours, .NumberColor = 0xFFFFFF});
  for (int k = 7; k <= 9; ++k)
    ctx.SetGear(k, {.ToothCount = kPinTeeth, .Distance = kPlanetDistance, .PositionAngle = ThirdOfTurn(k), .TeethShown = false, .IsCarrierGear = true, .Colours = kGreyColours, .NumberColor = 0xFFFFFF});
}

// A race drawn as a thin second ring over the first: a copy with its own teeth and body.
void SetRaceEdge(int To, int From, double Teeth, double Body) {
  CopyGearKeepingAngles(To, From);
  GearDat& edge = Gears[To];
  edge.Name.clear();
  edge.ToothCount = Teeth;
  edge.BodyRadius = Body;
  edge.SecondColor = kDarkPlanetColours.Fill;
  edge.OutlineColor = 0;
  edge.BodyLineColor = kDarkPlanetColours.Fill;
}

// The bearing of pin 7, every member placed from the pin's centre.
void SetBearingOfPin7(BuildContext& ctx) {
  constexpr int pin = 7;
  ctx.SetGear(10, {.Name = "IR", .ToothCount = kInnerRaceTeeth, .Parent = pin, .BodyRadius = 0.5 * (kPinTeeth - 1), .TeethShown = false, .Colours = kDarkPlanetColours, .BodyLineColor = kDarkPlanetColours.Fill});
  SetRaceEdge(25, 10, kInnerRaceTeeth + 2, 0.5 * kInnerRaceTeeth);
  ctx.SetGear(24, {.Name = "AR", .ToothCount = kOuterRaceTeeth, .Parent = pin, .BodyRadius = Gears[3].BodyRadius, .TeethShown = false, .Colours = kDarkPlanetColours, .BodyLineColor = kDarkPlanetColours.Fill});
  SetRaceEdge(26, 24, kOuterRaceTeeth - 2, 0.5 * kOuterRaceTeeth);
  for (int k = kFirstBall; k < kFirstBall + kBallCount; ++k)
    ctx.SetGear(k, {.Name = "WK", .ToothCount = kBallTeeth, .Parent = pin, .Distance = 0.25 * (kInnerRaceTeeth + kOuterRaceTeeth), .PositionAngle = 2 * kPi * (k - kFirstBall) / kBallCount, .TeethShown = false, .Colours = {kPlanetColours.Second, kPlanetColours.Fill}});
}

void SetPlanetarySpeeds(int Variant) {
  const bool carrierHeld = Variant == 1;
  SetOrbitSpeedOfAll(carrierHeld ? 0 : 1);
  const double sign = carrierHeld ? -1 : 1;
  Gears[2].RelativeSpeed = sign * kRingTeeth / kSunTeeth;
  for (int k = 3; k <= 5; ++k) Gears[k].RelativeSpeed = -sign * kRingTeeth / kPlanetTeeth;
  Gears[6].RelativeSpeed = -sign;
}

// Inner race with the pin, outer race with the planet, balls at the cage speed.
void SetBearingSpeeds(BuildContext& ctx) {
  ctx.CopySpeeds(10, 7);
  ctx.CopySpeeds(25, 10);
  ctx.CopySpeeds(24, 3);
  ctx.CopySpeeds(26, 24);
  const double wi = AbsoluteSpeed(10);
  const double wo = AbsoluteSpeed(24);
  constexpr double raceRatio = kOuterRaceTeeth / kInnerRaceTeeth;
  const double wc = (raceRatio * wo + wi) / (raceRatio + 1);
  for (int k = kFirstBall; k < kFirstBall + kBallCount; ++k) {
    Gears[k].OrbitSpeed = wc;
    Gears[k].RelativeSpeed = kInnerRaceTeeth / kBallTeeth * (wc - wi);
  }
}

// The bearing of pin 7 again on pins 8 and 9.
void CopyBearingToPins8And9() {
  for (const int pin : {8, 9}) {
    const int shift = (pin - 7) * kBearingSize;
    for (int k = kBearingFirst; k <= kBearingLast; ++k) {
      CopyGearKeepingAngles(k + shift, k);
      Gears[k + shift].Parent = pin;
    }
  }
  GearCount = kBearingLast + 2 * kBearingSize;
}

}  // namespace

void BearingsInPlanetarySet(BuildContext& ctx) {
  HintText = "Waelzlager_im_PLG";
  TitleLines[0] = SelectLanguageText("Wälzlager im ", "Roller bearings in a ") +
                  ctx.PickText2(SelectLanguageText("Standgetriebe", "gear set with fixed axles"),
                                SelectLanguageText("Planetengetriebe", "planetary gear train"));
  ExampleHelpContext = 90;

  GearCount = kBearingLast;
  SetPlanetarySet(ctx);
  SetBearingOfPin7(ctx);
  SetPlanetarySpeeds(ctx.Variant);
  SetBearingSpeeds(ctx);
  CopyBearingToPins8And9();
  SpeedScale = 1.2;

  ModelId[SlotA] = ctx.Variant == 1 ? 21 : 22;
  ModelGroupId[SlotA] = ctx.Variant == 1 ? 0 : 21;
  ModelStartMode[SlotA] = 1;
}

}  // namespace tavrix
