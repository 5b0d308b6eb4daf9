// Rolling bearings as planetary sets: rings and rolling elements are toothless gears whose
// speeds follow from the rolling condition, the cage being the carrier.
#include "catalogue/RollingBearings.h"

#include <array>

#include "catalogue/BuilderRoutines.h"

namespace tavrix {

namespace {


// [SECTION] Example 30: cylindrical roller bearing

constexpr int kRollerCount = 14;
constexpr double kRollerTeeth = 16;
constexpr double kInnerTeeth = 56;
constexpr double kOuterTeeth = 2 * kRollerTeeth + kInnerTeeth;  // 88
constexpr double kOuterLipTeeth = kOuterTeeth - 3;              // 85
constexpr double kCageTeeth = kOuterLipTeeth + 6;               // 91
constexpr double kRollerDistance = 0.5 * (kInnerTeeth + kRollerTeeth);

// The inner ring turns as a sun, the rollers as planets, the outer ring as a ring gear; variant 1
// holds the outer ring, every other the inner ring.
constexpr std::array kRollerBearingModes{RingHeld(kInnerTeeth, kRollerTeeth, kOuterTeeth),
                                         SunHeld(kInnerTeeth, kRollerTeeth, kOuterTeeth)};

// [SECTION] Example 35: a planetary set on rolling bearings

constexpr double kSunTeeth = 21;
constexpr double kPlanetTeeth = 90;
constexpr double kRingTeeth = 2 * kPlanetTeeth + kSunTeeth;  // 201
constexpr double kPlanetDistance = 0.5 * (kSunTeeth + kPlanetTeeth);
constexpr double kPlanetBody = 0.5 * kPlanetTeeth - 9;  // also the outer race's body radius
constexpr double kPinTeeth = 30;
constexpr double kInnerRaceTeeth = kPinTeeth + 8;                         // 38
constexpr double kOuterRaceTeeth = kPinTeeth + 32;                        // 62
constexpr double kBallTeeth = 0.5 * (kOuterRaceTeeth - kInnerRaceTeeth);  // 12
constexpr int kBallCount = 13;

constexpr std::array kPlanetarySetModes{CarrierHeld(kSunTeeth, kPlanetTeeth, kRingTeeth),
                                        RingHeld(kSunTeeth, kPlanetTeeth, kRingTeeth)};

// Gears 1..9. Planet and pin k sit at 2π(k − 1)/3: pin 7 on planet 4, 8 on 5, 9 on 3.
void AddPlanetarySet(BuildContext& ctx) {
  const std::array<GearRow, 2> carrierAndSun{{
      {.ToothCount = kRingTeeth - 35, .Plane = -1, .BodyRadius = 0.5 * (kSunTeeth + 40),
       .SpinOffset = Pi, .Width = 4, .TeethShown = false, .IsCarrierGear = true,
       .Colours = kGreyColours, .NumberColor = 0xFFFFFF},
      {.Name = "S1", .ToothCount = kSunTeeth, .Colours = kSunColours},
  }};
  ctx.AddGears(carrierAndSun);
  ctx.AddPlanets({.Name = "P1", .ToothCount = kPlanetTeeth, .Distance = kPlanetDistance,
                  .BodyRadius = kPlanetBody, .Colours = kPlanetColours},
                 {.Count = 3, .Phase = 2});
  ctx.AddGear({.Name = "H1", .ToothCount = kRingTeeth, .BodyRadius = 0.5 * kRingTeeth + 8,
               .Colours = kRingColours});
  ctx.AddPlanets({.ToothCount = kPinTeeth, .Distance = kPlanetDistance, .TeethShown = false,
                  .IsCarrierGear = true, .Colours = kGreyColours, .NumberColor = 0xFFFFFF},
                 {.Count = 3, .Phase = 6});
}

// Gears 10..26, every member placed from the centre of pin 7; the two rings without a name are
// thin edges drawn over the races.
void AddBearingOfPin7(BuildContext& ctx) {
  constexpr int pin = 7;
  ctx.AddGear({.Name = "IR", .ToothCount = kInnerRaceTeeth, .Parent = pin,
               .BodyRadius = 0.5 * (kPinTeeth - 1), .TeethShown = false,
               .Colours = kDarkPlanetColours, .BodyLineColor = 0x800000});
  ctx.AddPlanets({.Name = "WK", .ToothCount = kBallTeeth, .Parent = pin,
                  .Distance = 0.25 * (kInnerRaceTeeth + kOuterRaceTeeth), .TeethShown = false,
                  .Colours = {0xFFFF00, 0xFF0000}},
                 {.Count = kBallCount});
  const std::array<GearRow, 3> outerRaceAndEdges{{
      {.Name = "AR", .ToothCount = kOuterRaceTeeth, .Parent = pin, .BodyRadius = kPlanetBody,
       .TeethShown = false, .Colours = kDarkPlanetColours, .BodyLineColor = 0x800000},
      {.ToothCount = kInnerRaceTeeth + 2, .Parent = pin, .BodyRadius = 0.5 * kInnerRaceTeeth,
       .TeethShown = false, .Colours = {0x800000, 0x800000}, .BodyLineColor = 0x800000},
      {.ToothCount = kOuterRaceTeeth - 2, .Parent = pin, .BodyRadius = 0.5 * kOuterRaceTeeth,
       .TeethShown = false, .Colours = {0x800000, 0x800000}, .BodyLineColor = 0x800000},
  }};
  ctx.AddGears(outerRaceAndEdges);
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
  SetSpeeds({{11, 23, kInnerRaceTeeth / kBallTeeth * (wc - wi), wc}});
}

// The bearing of pin 7 again on pins 8 and 9.
void CopyBearingToPins8And9(BuildContext& ctx) {
  for (const int pin : {8, 9})
    for (int k = 10; k <= 26; ++k) Gears[ctx.AddGearCopy(k)].Parent = pin;
}

}  // namespace

void CylindricalRollerBearing(BuildContext& ctx) {
  HintText = "LSL_Zylinderrollenlager";
  TitleLines[0] =
      SelectLanguageText("INA LSL-Zylinderrollenlager", "INA LSL-Cylindrical roller bearing");
  ExampleHelpContext = 90;

  const std::array<GearRow, 3> cageAndInnerRing{{
      {.ToothCount = kCageTeeth, .BodyRadius = 0.5 * (kCageTeeth - kRollerTeeth - 6),
       .HoleCircle = 1, .IsCarrierGear = true, .Colours = {0x44EEFF, 0x44EEFF}},
      {.ToothCount = 59, .BodyRadius = 0.5 * 59 - 4, .Colours = {0x808000, 0x808000}},
      {.Name = "IR", .ToothCount = kInnerTeeth, .BodyRadius = 0.5 * kInnerTeeth - 4,
       .Colours = kOliveColours},
  }};
  ctx.AddGears(cageAndInnerRing);
  const int first = ctx.AddPlanets({.Name = "ZR", .ToothCount = kRollerTeeth,
                                    .Distance = kRollerDistance, .Colours = kPlanetColours},
                                   {.Count = kRollerCount});
  // Every roller's marks start at the same angle to its radius.
  SpinOffsetsAlongPositions(first, first + kRollerCount - 1);
  const std::array<GearRow, 2> outerRing{{
      {.ToothCount = kOuterLipTeeth, .BodyRadius = 0.5 * kOuterLipTeeth + 4, .Hatched = true,
       .Colours = {0x800000, 0x800000}, .BodyLineColor = 0x800000},
      {.Name = "AR", .ToothCount = kOuterTeeth, .BodyRadius = 0.5 * kOuterTeeth + 4,
       .Colours = kDarkPlanetColours, .OutlineColor = 0x800000},
  }};
  ctx.AddGears(outerRing);
  for (int k = 1; k <= GearCount; ++k) Gears[k].TeethShown = false;
  ctx.AddHolePitch({.Positions = kRollerCount, .HoleCount = kRollerCount,  // the cage pockets
                    .PocketDistance = 0.5 * (1.5 * kRollerTeeth + kInnerTeeth + 2),
                    .PocketRadius = 1.0, .StartAngle = Pi / kRollerCount});

  const SimpleSetSpeeds& w = ctx.PickRow(kRollerBearingModes);
  SetOrbitSpeedOfAll(w.Carrier);  // the cage
  SetSpeeds({{2, 3, w.Sun}, {4, 17, w.Planet}, {18, 19, w.Ring}});

  ModelId[SlotA] = ctx.PickInt2(11, 12);
  ModelGroupId[SlotA] = ctx.PickInt2(0, 11);
  ModelStartMode[SlotA] = 1;
}

void BearingsInPlanetarySet(BuildContext& ctx) {
  HintText = "Waelzlager_im_PLG";
  TitleLines[0] = SelectLanguageText("Wälzlager im ", "Roller bearings in a ") +
                  ctx.PickText2(SelectLanguageText("Standgetriebe", "gear set with fixed axles"),
                                SelectLanguageText("Planetengetriebe", "planetary gear train"));
  ExampleHelpContext = 90;

  AddPlanetarySet(ctx);
  AddBearingOfPin7(ctx);
  const SimpleSetSpeeds& w = ctx.PickRow(kPlanetarySetModes);
  SetOrbitSpeedOfAll(w.Carrier);
  SetSpeeds({{2, 2, w.Sun}, {3, 5, w.Planet}, {6, 6, w.Ring}});
  SetBearingSpeeds(ctx);
  CopyBearingToPins8And9(ctx);
  SpeedScale = 1.2;

  ModelId[SlotA] = ctx.PickInt2(21, 22);
  ModelGroupId[SlotA] = ctx.PickInt2(0, 21);
  ModelStartMode[SlotA] = 1;
}

}  // namespace tavrix
