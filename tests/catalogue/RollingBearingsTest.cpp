// Rolling bearings as planetary sets: the cylindrical roller bearing (30) and the planetary set on
// rolling bearings (35): members, held rings, the rolling condition of the bearing elements, the
// copies of the bearing and the 3D slots.
#include <cmath>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "model/plv_calc.h"

namespace tavrix::test::RollingBearingsTestFile {
namespace {

class BearingsTest : public CatalogueTest {};

// [SECTION] Example 30

struct RollerBearingCase {
  int Variant;
  double Roller;     // RelativeSpeed of every roller (SpeedScale 1)
  int HeldA, HeldB;  // the two gears of the held ring
  int Model, Group;  // 3D slot A
};

TEST_F(BearingsTest, RollerBearingHoldsOneRingAndRollsTheRollers) {
  const std::vector<RollerBearingCase> cases = {
      {1, -88.0 / 16, 18, 19, 11, 0},  // outer ring held: rollers −5.5 against the cage
      {2, 56.0 / 16, 2, 3, 12, 11},    // inner ring held: 3.5
  };
  for (const auto& c : cases) {
    BuildGearbox(30, c.Variant, true);
    ASSERT_EQ(GearCount, 19) << c.Variant;
    for (int k = 1; k <= GearCount; ++k) {
      EXPECT_FALSE(Gears[k].TeethShown) << c.Variant << " gear " << k;
      EXPECT_EQ(Gears[k].OrbitSpeed, 1) << c.Variant << " gear " << k;  // the cage
    }
    for (int k = 4; k <= 17; ++k) EXPECT_DOUBLE_EQ(Gears[k].RelativeSpeed, c.Roller) << k;
    EXPECT_DOUBLE_EQ(AbsoluteSpeed(c.HeldA), 0) << c.Variant;
    EXPECT_DOUBLE_EQ(AbsoluteSpeed(c.HeldB), 0) << c.Variant;
    EXPECT_EQ(Gears[1].RelativeSpeed, 0) << c.Variant;
    EXPECT_EQ(ModelId[SlotA], c.Model) << c.Variant;
    EXPECT_EQ(ModelGroupId[SlotA], c.Group) << c.Variant;
    EXPECT_EQ(ModelStartMode[SlotA], 1) << c.Variant;
    EXPECT_EQ(ExampleHelpContext, 90) << c.Variant;
  }
}

TEST_F(BearingsTest, RollerBearingCageIsTheCarrierFilledLast) {
  BuildGearbox(30, 1, true);
  const GearDat& cage = Gears[1];
  EXPECT_TRUE(cage.IsCarrierGear);
  EXPECT_EQ(cage.ToothCount, 91);  // outer lip (85) + 6
  EXPECT_EQ(cage.BodyRadius, 34.5);
  EXPECT_EQ(cage.HoleCircle, 1);
  ASSERT_EQ(HolePitchCount, 1);
  EXPECT_EQ(HolePitches[1].Positions, 14);
  EXPECT_EQ(HolePitches[1].HoleCount, 14);
  EXPECT_EQ(HolePitches[1].PocketDistance, 41);
  EXPECT_EQ(HolePitches[1].PocketRadius, 1.0);
  EXPECT_DOUBLE_EQ(HolePitches[1].StartAngle, Pi / 14);
  EXPECT_EQ(HolePitches[1].PocketDistance2, -1.0);  // untouched
  // The rollers sit between the races, each marked towards the outside.
  for (int k = 4; k <= 17; ++k) {
    EXPECT_EQ(Gears[k].Name, "ZR");
    EXPECT_EQ(Gears[k].Distance, 36);
    EXPECT_EQ(Gears[k].SpinOffset, Gears[k].PositionAngle);
  }
  Language = "en";
  BuildGearbox(30, 1, false);
  EXPECT_EQ(TitleLines[0], "INA LSL-Cylindrical roller bearing");
}

// [SECTION] Example 35

class PlanetaryBearingsTest : public BearingsTest {
 protected:
  static void ExpectSameBesidesParent(int Copy, int Original) {
    const GearDat& c = Gears[Copy];
    const GearDat& o = Gears[Original];
    const std::string at = "gear " + std::to_string(Copy);
    EXPECT_EQ(c.Name, o.Name) << at;
    EXPECT_EQ(c.ToothCount, o.ToothCount) << at;
    EXPECT_EQ(c.BodyRadius, o.BodyRadius) << at;
    EXPECT_EQ(c.Distance, o.Distance) << at;
    EXPECT_EQ(c.PositionAngle, o.PositionAngle) << at;
    EXPECT_EQ(c.FillColor, o.FillColor) << at;
    EXPECT_EQ(c.SecondColor, o.SecondColor) << at;
    EXPECT_EQ(c.TeethShown, o.TeethShown) << at;
    EXPECT_EQ(c.OrbitSpeed, o.OrbitSpeed) << at;
    EXPECT_EQ(c.RelativeSpeed, o.RelativeSpeed) << at;
  }
};

TEST_F(PlanetaryBearingsTest, EveryPinCarriesTheSameBearing) {
  BuildGearbox(35, 2, true);
  ASSERT_EQ(GearCount, 60);
  for (int k = 10; k <= 26; ++k) {
    EXPECT_EQ(Gears[k].Parent, 7) << k;
    EXPECT_EQ(Gears[k + 17].Parent, 8) << k + 17;
    EXPECT_EQ(Gears[k + 34].Parent, 9) << k + 34;
    ExpectSameBesidesParent(k + 17, k);
    ExpectSameBesidesParent(k + 34, k);
  }
  // Pin 7 lies on planet 4, so its rolling elements ride 25 from that planet's centre.
  double px = 0, py = 0, bx = 0, by = 0;
  GetGearCentre(4, px, py);
  GetGearCentre(11, bx, by);
  EXPECT_NEAR(std::hypot(bx - px, by - py), 25, 1e-9);
}

struct PlanetaryBearingCase {
  int Variant;
  int Held;           // the member that stands still
  const char* Title;  // German title line
  int Model, Group;   // 3D slot A
};

TEST_F(PlanetaryBearingsTest, TheBearingElementsRollOnBothRaces) {
  const std::vector<PlanetaryBearingCase> cases = {
      {1, 1, "Wälzlager im Standgetriebe", 21, 0},
      {2, 6, "Wälzlager im Planetengetriebe", 22, 21},
  };
  for (const auto& c : cases) {
    BuildGearbox(35, c.Variant, true);
    EXPECT_EQ(TitleLines[0], c.Title);
    EXPECT_NEAR(AbsoluteSpeed(c.Held), 0, 1e-12) << c.Variant;
    EXPECT_EQ(ModelId[SlotA], c.Model);
    EXPECT_EQ(ModelGroupId[SlotA], c.Group);
    for (const int first : {10, 27, 44}) {
      const int pin = Gears[first].Parent;
      const int planet = pin == 7 ? 4 : pin == 8 ? 5 : 3;
      const int ball = first + 1;
      const int outer = first + 14;
      // The inner race turns with the carrier, the outer race with the planet.
      EXPECT_DOUBLE_EQ(AbsoluteSpeed(first), AbsoluteSpeed(pin));
      EXPECT_DOUBLE_EQ(AbsoluteSpeed(outer), AbsoluteSpeed(planet));
      // Seen from the pin: the ball's centre runs at 25·orbit; its contact points (6 from the
      // centre) move with the inner race (radius 19) and the outer race (radius 31).
      const double centre = 25 * Gears[ball].OrbitSpeed;
      const double spin = AbsoluteSpeed(ball);
      EXPECT_NEAR(centre - 6 * spin, 19 * AbsoluteSpeed(first), 1e-9) << c.Variant;
      EXPECT_NEAR(centre + 6 * spin, 31 * AbsoluteSpeed(outer), 1e-9) << c.Variant;
    }
  }
}

TEST_F(PlanetaryBearingsTest, EnglishTitleNamesTheTrain) {
  Language = "en";
  BuildGearbox(35, 1, true);
  EXPECT_EQ(TitleLines[0], "Roller bearings in a gear set with fixed axles");
  BuildGearbox(35, 2, true);
  EXPECT_EQ(TitleLines[0], "Roller bearings in a planetary gear train");
}

// [SECTION] Rebuilds in place

TEST_F(BearingsTest, RebuildInPlaceKeepsEveryMemberTurning) {
  for (const int variant : {1, 2}) {
    ExpectRebuildInPlaceKeepsAngles(30, variant);
    ExpectRebuildInPlaceKeepsAngles(35, variant);  // the copied bearings too
  }
}

}  // namespace
}  // namespace tavrix::test::RollingBearingsTestFile
