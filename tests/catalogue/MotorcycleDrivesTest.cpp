// Motorcycle drives: the Megola as built (11, variant 1) and as planned with the slider choosing
// the step-planet pair (other variants), and the motor bicycle (81): ratios, idle pairs, pistons
// and the rod coupling.
#include <cmath>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "foundation/jvMath.h"

namespace tavrix::test::MotorcycleDrivesTestFile {
namespace {

class MotorcycleTest : public CatalogueTest {
 protected:
  static std::string KeyOfHint() {
    const auto first = HintText.find('\r');
    return HintText.substr(first + 1, HintText.find('\r', first + 1) - first - 1);
  }
  static double Radius(const FloatPoint& P) { return std::hypot(P.X, P.Y); }
  static bool Grey(int Gear) {
    return Gears[Gear].FillColor == 0x808080 && Gears[Gear].SecondColor == 0xFFFFFF;
  }
};

// [SECTION] Example 11, as built

TEST_F(MotorcycleTest, BuiltMegolaTurnsTheCrankshaftSixTimesPerWheelTurn) {
  Build(11, 1, 0);
  EXPECT_EQ(KeyOfHint(), "Megola");
  ASSERT_EQ(GearCount, 13);
  EXPECT_DOUBLE_EQ(AbsoluteSpeed(12) / AbsoluteSpeed(8), -6);
  EXPECT_DOUBLE_EQ(AbsoluteSpeed(8), 1);
  for (int k = 9; k <= 11; ++k) EXPECT_EQ(Gears[k].OrbitSpeed, 0) << k;  // fixed axles
  EXPECT_DOUBLE_EQ(Gears[13].OrbitSpeed, -7);
  EXPECT_DOUBLE_EQ(Gears[1].OrbitSpeed, -6);
  EXPECT_EQ(Gears[9].Distance, 37);
  EXPECT_EQ(Gears[8].ToothCount, 126);
  EXPECT_FALSE(TrackBarUsed);
}

TEST_F(MotorcycleTest, BuiltMegolaPistonsRideOnTheirGuides) {
  Build(11, 1, 0);
  ASSERT_EQ(ArmCount, 6);
  const double c = -SafeArcSin(29.6 / (13 + 76.4));
  EXPECT_NEAR(c, -0.3375, 1e-4);
  for (int a = 1; a <= 5; ++a) {
    const ArmDat& arm = Arms[a];
    const GearDat& cylinder = Gears[arm.Gear];
    EXPECT_EQ(arm.Gear, 2 + a);
    EXPECT_EQ(arm.GuideGear, 8);
    EXPECT_EQ(arm.Layer, 7);
    EXPECT_NEAR(arm.CrankRadius, a == 1 ? 76.4 : 0, 1e-9) << a;
    EXPECT_NEAR(arm.RodLength, a == 1 ? 0.3 : 76.4, 1e-9) << a;
    EXPECT_NEAR(Radius(arm.GuidePoints[1]), 56.7, 1e-9) << a;
    EXPECT_NEAR(Radius(arm.GuidePoints[2]), 119.7, 1e-9) << a;
    EXPECT_NEAR(arm.GuidePoints[1].X / Radius(arm.GuidePoints[1]), std::sin(arm.CrankAngle), 1e-12);
    EXPECT_EQ(arm.GuidePoints[4].Y, arm.GuidePoints[2].Y);
    EXPECT_EQ(cylinder.CouplingDriver, 13);
    EXPECT_NEAR(cylinder.OrbitCouplingGain, c, 1e-12);
    EXPECT_NEAR(cylinder.SpinCouplingGain, c, 1e-12);
  }
  EXPECT_EQ(Arms[6].Gear, 12);
  EXPECT_NEAR(Arms[6].HubEndRadius, 0.6 * 29.6, 1e-12);
  EXPECT_EQ(Gears[2].CouplingDriver, 13);
}

// [SECTION] Example 11, as planned

struct PlannedCase {
  int P;
  double Ratio;          // wheel turns per crankshaft turn, inverted
  int EngagedA, EngagedB;  // the pair in planet colours
};

TEST_F(MotorcycleTest, PlannedMegolaEngagesThePairTheSliderChooses) {
  const std::vector<PlannedCase> cases = {
      {0, -(129.0 / 47) * (53.0 / 29), 9, 10},
      {1, -(129.0 / 39) * (61.0 / 29), 11, 12},
      {2, -(129.0 / 31) * (69.0 / 29), 13, 14},
      {3, (129.0 / 25) * (67.0 / 29), 15, 16},  // reverse through the idler
  };
  for (const auto& c : cases) {
    Build(11, 2, c.P);
    const std::string at = "P " + std::to_string(c.P);
    ASSERT_EQ(GearCount, 19) << at;
    EXPECT_DOUBLE_EQ(AbsoluteSpeed(8), -6) << at;
    EXPECT_NEAR(AbsoluteSpeed(17), -6 / c.Ratio, 1e-12) << at;
    for (int k = 9; k <= 16; ++k) {
      const bool engaged = k == c.EngagedA || k == c.EngagedB || (c.P == 3 && k == 13);
      EXPECT_EQ(Grey(k), !engaged) << at << " gear " << k;
      if (engaged) {
        EXPECT_EQ(Gears[k].FillColor, 0xFF0000u) << at << " gear " << k;
      }
    }
  }
}

TEST_F(MotorcycleTest, PlannedMegolaAtPositionZeroTurnsTheWheelForwards) {
  Build(11, 2, 0);
  EXPECT_NEAR(AbsoluteSpeed(17), 1.196, 1e-3);
  Build(11, 2, 3);
  EXPECT_LT(AbsoluteSpeed(17), 0);
}

TEST_F(MotorcycleTest, PlannedMegolaOutsideTheSliderRangeEngagesTheFirstPair) {
  Build(11, 2, 7, false);  // a rebuild in place keeps a position the range never set
  EXPECT_NEAR(AbsoluteSpeed(17), -6 / (-(129.0 / 47) * (53.0 / 29)), 1e-12);
  EXPECT_FALSE(Grey(9));
  EXPECT_TRUE(Grey(15));
}

TEST_F(MotorcycleTest, EveryVariantButTheFirstIsThePlan) {
  for (const int variant : {0, 2, 3, -1}) {
    Build(11, variant, 0);
    EXPECT_EQ(KeyOfHint(), "Megola_Plan") << variant;
    EXPECT_EQ(ExampleHelpContext, 105) << variant;
    EXPECT_TRUE(TrackBarUsed) << variant;
    EXPECT_EQ(Form.TrackBar.Max, 3) << variant;
  }
  // Gear 19 is counted but never written: a reset record that is not drawn.
  EXPECT_EQ(Gears[19].FillColor, 0u);
  EXPECT_EQ(Gears[19].SecondColor, 0u);
  EXPECT_EQ(Gears[19].ToothCount, 20);
  Language = "en";
  Build(11, 2, 0, false);
  EXPECT_EQ(TitleLines[0], "Megola - Projected gearbox");
  EXPECT_EQ(TitleLines[1], "Step gear set with fixed axles");
}

// [SECTION] Example 81

TEST_F(MotorcycleTest, MotorBicycleHoldsGearOneAndHidesItsFrame) {
  Build(81, 1, 0);
  ASSERT_EQ(GearCount, 11);
  EXPECT_DOUBLE_EQ(AbsoluteSpeed(2), 0);
  for (const int k : {1, 10, 11}) {
    EXPECT_EQ(Gears[k].FillColor, 0u) << k;
    EXPECT_EQ(Gears[k].SecondColor, 0u) << k;
  }
  // Both gears of a step planet turn together.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Gears[3 + i].RelativeSpeed, Gears[6 + i].RelativeSpeed) << i;
    EXPECT_EQ(Gears[3 + i].PositionAngle, Gears[6 + i].PositionAngle) << i;
  }
  ASSERT_EQ(CarrierCount, 6);
  for (int j = 0; j < 3; ++j) {
    const CarrierDat& toSun = Carriers[2 * j + 1];
    const CarrierDat& own = Carriers[2 * j + 2];
    EXPECT_EQ(toSun.GearA, 6 + j);
    EXPECT_EQ(toSun.GearB, 9);
    EXPECT_EQ(toSun.Layer, 5);
    EXPECT_EQ(own.GearA, 6 + j);
    EXPECT_EQ(own.GearB, 6 + j);
    EXPECT_EQ(own.Layer, 9);
  }
  EXPECT_EQ(SpeedScale, 2);
}

TEST_F(MotorcycleTest, MotorBicyclePistonGuideStandsStill) {
  Build(81, 1, 0);
  ASSERT_EQ(ArmCount, 1);
  const ArmDat& rod = Arms[1];
  EXPECT_EQ(rod.Gear, 11);
  EXPECT_EQ(rod.CrankRadius, 72);
  EXPECT_EQ(rod.GuideGear, 0);  // a fixed guide, not a reference past the gears in use
  EXPECT_NEAR(Radius(rod.GuidePoints[1]), 47, 1e-9);
  EXPECT_NEAR(Radius(rod.GuidePoints[2]), 97, 1e-9);
  EXPECT_NEAR(rod.GuidePoints[2].Y, -97, 1e-9);  // upwards, along the crank angle π
  EXPECT_EQ(rod.WebColor, 0x800000u);
  EXPECT_EQ(Gears[11].CouplingDriver, 10);
  EXPECT_NEAR(Gears[11].SpinCouplingGain, -std::asin(24.0 / 72), 1e-12);
  EXPECT_EQ(Gears[11].Distance, Gears[6].Distance);
}

// [SECTION] Rebuilds in place

// The crank (gear 11 of 81) is a copy of a planet that turns otherwise: it must not take the
// planet's angles when the language switch rebuilds the example.
TEST_F(MotorcycleTest, RebuildInPlaceKeepsEveryMemberTurning) {
  Form.TrackBar = {0, 20, 2, 0};
  ExpectRebuildInPlaceKeepsAngles(11, 1);
  ExpectRebuildInPlaceKeepsAngles(11, 2);
  ExpectRebuildInPlaceKeepsAngles(81, 1);
}

}  // namespace
}  // namespace tavrix::test::MotorcycleDrivesTestFile
