// Higher roulette curves (525) and the housing contour of the rotary-piston engine (530): the
// slider tables through the arm lengths of the built train, the titles in both languages, the six
// trains that draw one fish, the three pens that draw one peritrochoid, and rebuilds in place.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "model/Animation.h"
#include "model/plv_calc.h"

namespace tavrix::test::HigherRouletteCurvesTestFile {
namespace {

// The point Length away from the origin in direction Angle, in the model's sense (sin, cos).
Point Polar(double Length, double Angle) {
  return {Length * std::sin(Angle), Length * std::cos(Angle)};
}

class HigherRouletteCurvesTest : public CatalogueTest {
 protected:
  // A fresh build with the slider at P; a P beyond the example's range is reached by widening
  // the slider and rebuilding in place, as another example's range can leave it.
  void Build(int Id, int Variant, int P) {
    Form.TrackBar = {0, 20, 0, 0};
    Form.TrackBar.SetPosition(P);
    BuildGearbox(Id, Variant, true);
    if (Form.TrackBar.Position == P) return;
    Form.TrackBar = {-10, 20, P, 0};
    BuildGearbox(Id, Variant, false);
  }
};

// [SECTION] Example 525, variant 1: the square

struct SquareCase {
  int P;
  double K1, Arm1, Arm2, Arm3;  // K1 and the arm lengths it and the others give
  const char* German;           // TitleLines[2]
  const char* English;
};

TEST_F(HigherRouletteCurvesTest, SquareMethodsSetTheArmsAndTheMethodLine) {
  const std::vector<SquareCase> cases = {
      {0, 150, 75, 12.5, 1.5, "   Methode: Taylor - Stärkste Anschmiegung", "   Method: Taylor"},
      {1, 105, 52.5, 10.5, 1.5, "   Methode: Fourier - Harmonische Analyse", "   Method: Fourier"},
      {2, 75.966, 37.983, 7.8535, 1.5, "   Methode: Gauss - Kleinste mittlere Querabweichung",
       "   Method: Gauss"},
      {3, 69.316, 34.658, 7.339, 1.5, "   Methode: Tschebyscheff - Kleinste Maximalabweichung",
       "   Method: Tschebyscheff"},
      // Positions outside 0..2 take the last row.
      {7, 69.316, 34.658, 7.339, 1.5, "   Methode: Tschebyscheff - Kleinste Maximalabweichung",
       "   Method: Tschebyscheff"},
      {-1, 69.316, 34.658, 7.339, 1.5, "   Methode: Tschebyscheff - Kleinste Maximalabweichung",
       "   Method: Tschebyscheff"},
  };
  for (const auto& c : cases) {
    const std::string at = "P " + std::to_string(c.P);
    Language = "de";
    Build(525, 1, c.P);
    ASSERT_EQ(GearCount, 7) << at;
    EXPECT_DOUBLE_EQ(Gears[1].Module, c.K1 / 105) << at;
    EXPECT_NEAR(CentreDistance(1, 2), c.Arm1, 1e-9) << at;
    EXPECT_NEAR(CentreDistance(3, 4), c.Arm2, 1e-9) << at;
    EXPECT_NEAR(CentreDistance(5, 6), c.Arm3, 1e-9) << at;
    // Each arm starts on the end of the one before, and the pen sits at the last arm's end.
    EXPECT_NEAR(CentreDistance(2, 3), 0, 1e-12) << at;
    EXPECT_NEAR(CentreDistance(4, 5), 0, 1e-12) << at;
    EXPECT_NEAR(CentreDistance(6, 7), 0, 1e-12) << at;
    EXPECT_EQ(TitleLines[2], c.German) << at;
    Language = "en";
    BuildGearbox(525, 1, false);
    EXPECT_EQ(TitleLines[2], c.English) << at;
  }
}

TEST_F(HigherRouletteCurvesTest, SquareTrainAndItsTexts) {
  Build(525, 1, 0);
  EXPECT_EQ(HintLines(), (std::vector<std::string>{
                             "525", "Hoehere_Radlinien_Quadrat", "Höhere Radlinien",
                             "   Annäherung eines Quadrats  (nach Rezedi Rodevovavo)", "1"}));
  EXPECT_EQ(Form.TrackBar.Min, 0);
  EXPECT_EQ(Form.TrackBar.Max, 3);
  EXPECT_TRUE(TrackBarUsed);
  EXPECT_EQ(ExampleHelpContext, 2100);
  EXPECT_EQ(Form.Help, 2100);
  EXPECT_EQ(CarrierCount, 3);
  EXPECT_TRUE(CarriersOnRequest);
  EXPECT_FALSE(CurvesUnderGears);
  EXPECT_EQ(ModelId[SlotA], 0);
  // The gears hide behind the carrier switch; the pen draws the curve.
  for (int k = 1; k <= 6; ++k) {
    EXPECT_TRUE(Gears[k].IsCarrierGear) << k;
    EXPECT_EQ(Gears[k].Decorations[1], 3) << k;
  }
  const GearDat& pen = Gears[7];
  EXPECT_FALSE(pen.IsCarrierGear);
  EXPECT_EQ(pen.TracedCurve, 1);
  EXPECT_EQ(pen.FillColor, 0xFFFFFFu);
  EXPECT_EQ(Curves[1].Color, 0xFFFFFFu);
  EXPECT_EQ(pen.Plane, 3);
  // Gears 3 and 5 carry internal teeth.
  for (int k = 1; k <= 6; ++k)
    EXPECT_EQ(Gears[k].BodyRadius > PlainPitchRadius(Gears[k]), k == 3 || k == 5) << k;
  // The arms turn at 1, −3 and 5 (halved by the speed scale) while gear 1 stands still.
  EXPECT_DOUBLE_EQ(AbsoluteSpeed(1), 0);
  EXPECT_DOUBLE_EQ(Gears[2].OrbitSpeed, 0.5);
  EXPECT_DOUBLE_EQ(Gears[4].OrbitSpeed, -1.5);
  EXPECT_DOUBLE_EQ(Gears[6].OrbitSpeed, 2.5);
  EXPECT_EQ(pen.OrbitSpeed, 0);
  EXPECT_EQ(MeshCount, 3);

  Language = "en";
  BuildGearbox(525, 1, false);
  EXPECT_EQ(TitleLines[0], "Higher roulette curves");
  EXPECT_EQ(TitleLines[1], "   Approximation of a square  (according to Rezedi Rodevovavo)");
}

// The harmonics 1, −3 and 5 give the pen's path a square's symmetry: a quarter turn of the first
// arm turns the pen a quarter turn about the centre. It starts at a side's middle, where the
// second arm points back.
TEST_F(HigherRouletteCurvesTest, SquarePathHasFourFoldSymmetry) {
  for (int p = 0; p <= 3; ++p) {
    Build(525, 1, p);
    const Point start = CentreOf(7);
    const double side = CentreDistance(1, 2) - CentreDistance(3, 4) + CentreDistance(5, 6);
    EXPECT_NEAR(start.X, 0, 1e-9) << p;
    EXPECT_NEAR(start.Y, side, 1e-9) << p;
    const double quarter = (Pi / 2) / Gears[2].OrbitSpeed;  // animation steps of a quarter turn
    for (int j = 1; j <= 12; ++j) {
      AdvanceAnimation(quarter / 12);
      const Point now = CentreOf(7);
      std::vector<double> saved;
      for (int k = 1; k <= GearCount; ++k) saved.push_back(Gears[k].OrbitAngle);
      AdvanceAnimation(quarter);
      const Point later = CentreOf(7);
      for (int k = 1; k <= GearCount; ++k) Gears[k].OrbitAngle = saved[k - 1];
      const Point turned = Polar(std::hypot(now.X, now.Y), std::atan2(now.X, now.Y) + Pi / 2);
      EXPECT_NEAR(Gap(later, turned), 0, 1e-9) << p << " step " << j;
    }
  }
}

// [SECTION] Example 525, variant 2: six ways to catch the same fish

struct FishCase {
  int P;
  double Module1, Module3, Module5;
  std::vector<int> Internal;  // gears with internal teeth
  double Reach;               // Distance of the undrawn member 8
};

const std::vector<FishCase> kFishCases = {
    {0, 2.5, 1, 2, {1, 5}, 103},      {1, 2, 1, 2.5, {2, 6}, 135},
    {2, 1.25, 1, 1.5, {1, 4}, 91.5},  {3, 2, 5, 3, {1, 4, 6}, 147},
    {4, 1.5, 1, 1.25, {3, 6}, 117.5}, {5, 1, 5, 4, {3, 6}, 151},
};

TEST_F(HigherRouletteCurvesTest, FishTrainsByTheSlider) {
  for (const auto& c : kFishCases) {
    const std::string at = "P " + std::to_string(c.P);
    Build(525, 2, c.P);
    ASSERT_EQ(GearCount, 8) << at;
    EXPECT_DOUBLE_EQ(Gears[1].Module, c.Module1) << at;
    EXPECT_DOUBLE_EQ(Gears[3].Module, c.Module3) << at;
    EXPECT_DOUBLE_EQ(Gears[5].Module, c.Module5) << at;
    for (int k = 1; k <= 8; ++k) {
      EXPECT_GT(Gears[k].ToothCount, 0) << at << " gear " << k;
      EXPECT_EQ(Gears[k].OrbitAngle, 0) << at << " gear " << k;
    }
    for (int k = 1; k <= 6; ++k)
      EXPECT_EQ(Gears[k].BodyRadius > PlainPitchRadius(Gears[k]), std::ranges::count(c.Internal, k) == 1)
          << at << " gear " << k;
    const GearDat& frame = Gears[8];
    EXPECT_DOUBLE_EQ(frame.Distance, c.Reach) << at;
    EXPECT_EQ(frame.FillColor, 0u);
    EXPECT_EQ(frame.SecondColor, 0u);
    EXPECT_NEAR(Gears[7].Module, 2 * CentreDistance(1, 2) / 600, 1e-12) << at;  // K1/600
    EXPECT_EQ(MeshCount, 3) << at;
    // The hint text names the variant shown, whatever the slider picked.
    const std::vector<std::string> lines = HintLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "Hoehere_Radlinien_Fisch") << at;
    EXPECT_EQ(lines[4], "2") << at;
  }
  EXPECT_EQ(Form.TrackBar.Max, 5);
  EXPECT_EQ(SpeedScale, 0.5);
  EXPECT_EQ(TitleLines[0], "Höhere Radlinien");
  EXPECT_EQ(TitleLines[1], "\"6 Arten den gleichen Fisch zu fangen\"");
  Language = "en";
  BuildGearbox(525, 2, false);
  EXPECT_EQ(TitleLines[0], "Higher roulette curves");
  EXPECT_EQ(TitleLines[1], "\"6 ways to catch the same fish\"");
}

TEST_F(HigherRouletteCurvesTest, FishPositionsOutsideTheTableTakeTheLastRow) {
  for (const int p : {6, 12, -3}) {
    Build(525, 2, p);
    ASSERT_EQ(GearCount, 8) << p;
    EXPECT_DOUBLE_EQ(Gears[8].Distance, 151) << p;
    EXPECT_DOUBLE_EQ(Gears[3].Module, 5) << p;
  }
}

// The fish: arms of 30, 25 and 20 turning at 1, −1 and 2 (halved by the speed scale), all
// starting upright at a right angle to the vertical. Every row adds the same three arms, so the
// pen of every row stands on the same point at every tick.
Point FishAt(double Steps) {
  Point p;
  for (const auto& [length, speed] : {std::pair{30.0, 1.0}, {25.0, -1.0}, {20.0, 2.0}}) {
    const Point arm = Polar(length, Pi / 2 + 0.5 * speed * Steps);
    p.X += arm.X;
    p.Y += arm.Y;
  }
  return p;
}

TEST_F(HigherRouletteCurvesTest, EveryFishTrainDrawsTheSameFish) {
  const double step = AnimationStep();
  for (const auto& c : kFishCases) {
    Build(525, 2, c.P);
    for (int tick = 0; tick <= 2000; ++tick) {
      if (tick % 40 == 0) {
        const Point pen = CentreOf(7);
        const Point fish = FishAt(tick * step);
        EXPECT_NEAR(Gap(pen, fish), 0, 1e-7) << "P " << c.P << " tick " << tick;
      }
      AdvanceAnimation(step);
    }
  }
}

// Every build starts the fish afresh: a rebuild in place puts every angle back where a new choice
// puts it.
TEST_F(HigherRouletteCurvesTest, FishRebuildInPlaceRestartsTheTrain) {
  for (const auto& c : kFishCases) {
    Build(525, 2, c.P);
    std::vector<GearDat> fresh(Gears.begin(), Gears.begin() + GearCount + 1);
    for (int t = 0; t < 150; ++t) AdvanceAnimation(AnimationStep());
    BuildGearbox(525, 2, false);
    ASSERT_EQ(GearCount + 1, static_cast<int>(fresh.size()));
    for (int k = 1; k <= GearCount; ++k) {
      EXPECT_EQ(Gears[k].OrbitAngle, fresh[k].OrbitAngle) << "P " << c.P << " gear " << k;
      EXPECT_NEAR(Gears[k].SpinAngle, fresh[k].SpinAngle, 1e-9) << "P " << c.P << " gear " << k;
    }
  }
}

TEST_F(HigherRouletteCurvesTest, OtherVariantsOfTheHigherCurvesBuildNothing) {
  for (const int variant : {0, 3, -1}) {
    Build(525, variant, 2);
    EXPECT_EQ(GearCount, 0) << variant;
    EXPECT_EQ(HintText, "") << variant;
    EXPECT_FALSE(TrackBarUsed) << variant;
  }
}

// The square's train lines its teeth up on every build, so the spins may move by rounding; the
// arms stay where the animation had them.
TEST_F(HigherRouletteCurvesTest, SquareRebuildInPlaceKeepsTheArmsTurning) {
  for (int p = 0; p <= 3; ++p) {
    Build(525, 1, p);
    for (int t = 0; t < 150; ++t) AdvanceAnimation(AnimationStep());
    const std::vector<GearDat> before(Gears.begin(), Gears.begin() + GearCount + 1);
    const Point pen = CentreOf(7);
    BuildGearbox(525, 1, false);
    ASSERT_EQ(GearCount + 1, static_cast<int>(before.size())) << p;
    for (int k = 1; k <= GearCount; ++k) {
      EXPECT_EQ(Gears[k].OrbitAngle, before[k].OrbitAngle) << "P " << p << " gear " << k;
      EXPECT_NEAR(Gears[k].SpinAngle, before[k].SpinAngle, 1e-9) << "P " << p << " gear " << k;
    }
    EXPECT_NEAR(Gap(CentreOf(7), pen), 0, 1e-12) << p;
    EXPECT_GT(std::fabs(Gears[2].OrbitAngle), 0.1) << p;  // the first arm had turned
  }
}

// [SECTION] Example 530: the housing contour

TEST_F(HigherRouletteCurvesTest, HousingContourMembers) {
  Build(530, 1, 0);
  ASSERT_EQ(GearCount, 6);
  EXPECT_EQ(HintLines(), (std::vector<std::string>{
                             "530", "Zylinderherstellung Wankelmotor",
                             "Herstellung der Zylinderkontur für den Wankelmotor",
                             "Peritrochoide", "1"}));
  EXPECT_EQ(ExampleHelpContext, 2020);
  EXPECT_EQ(Gears[2].ToothCount, 51);
  EXPECT_DOUBLE_EQ(Gears[2].Distance, 8.5);
  EXPECT_GT(Gears[2].BodyRadius, PlainPitchRadius(Gears[2]));  // the ring
  EXPECT_EQ(MeshCount, 1);
  // The pinion stands still and the ring turns at a third of its arm's speed, scaled by 2.
  EXPECT_DOUBLE_EQ(AbsoluteSpeed(1), 0);
  EXPECT_DOUBLE_EQ(Gears[2].OrbitSpeed, 2);
  EXPECT_NEAR(AbsoluteSpeed(2), 2.0 / 3, 1e-12);
  for (int i = 1; i <= 3; ++i) {
    const GearDat& pen = Gears[2 + i];
    EXPECT_EQ(pen.Parent, 2) << i;
    EXPECT_DOUBLE_EQ(pen.Distance, 34) << i;
    EXPECT_NEAR(pen.PositionAngle, (i - 0.5) * 2 * Pi / 3, 1e-12) << i;
    EXPECT_EQ(pen.TracedCurve, i);
    EXPECT_EQ(Curves[i].Color, 0x800000u) << i;
    EXPECT_DOUBLE_EQ(pen.OrbitSpeed, AbsoluteSpeed(2)) << i;
    EXPECT_EQ(Carriers[i].GearA, 2);
    EXPECT_EQ(Carriers[i].GearB, 2 + i);
  }
  const GearDat& frame = Gears[6];
  EXPECT_EQ(frame.Name, "1");
  EXPECT_EQ(frame.ToothCount, 102);
  EXPECT_EQ(frame.BodyRadius, 52);
  EXPECT_EQ(frame.FillColor, 0u);
  // No member hides behind the carrier switch.
  for (int k = 1; k <= GearCount; ++k) EXPECT_FALSE(Gears[k].IsCarrierGear) << k;

  Language = "en";
  BuildGearbox(530, 1, false);
  EXPECT_EQ(TitleLines[0], "Generation of Wankel motor cylinder contour");
  EXPECT_EQ(TitleLines[1], "Peritrochoid");
}

TEST_F(HigherRouletteCurvesTest, HousingContourOtherVariantsSetTheTextsOnly) {
  Build(530, 2, 0);
  EXPECT_EQ(GearCount, 0);
  EXPECT_EQ(CarrierCount, 0);
  EXPECT_EQ(ExampleHelpContext, 2000);
  EXPECT_TRUE(CarriersOnRequest);
  EXPECT_TRUE(CurvesUnderGears);
  EXPECT_EQ(HintLines().at(1), "Zylinderherstellung Wankelmotor");
  EXPECT_EQ(TitleLines[1], "Peritrochoide");
}

// The two-lobed peritrochoid: the ring's centre runs round the pinion at e = 8.5 while a pen
// 34 from it turns a third as fast. After θ of the arm, pen i stands where pen 1 stands after
// θ + 2π(i − 1): the three pens draw one curve, each a third of it at a time.
Point Peritrochoid(double Theta) {
  const Point centre = Polar(8.5, Theta), arm = Polar(34, Pi / 3 + Theta / 3);
  return {centre.X + arm.X, centre.Y + arm.Y};
}

TEST_F(HigherRouletteCurvesTest, ThreePensDrawOnePeritrochoid) {
  Build(530, 1, 0);
  const double step = AnimationStep();
  for (int tick = 0; tick <= 3000; ++tick) {
    if (tick % 50 == 0) {
      const double theta = 2 * tick * step;  // the arm at speed 1, scaled by 2
      for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(Gap(CentreOf(2 + i), Peritrochoid(theta + 2 * Pi * (i - 1))), 0, 1e-7)
            << "pen " << i << " tick " << tick;
      // Its two lobes: the pens stay between R − e and R + e from the pinion's centre.
      for (int i = 1; i <= 3; ++i) {
        const Point pen = CentreOf(2 + i);
        EXPECT_LE(std::hypot(pen.X, pen.Y), 42.5 + 1e-9);
        EXPECT_GE(std::hypot(pen.X, pen.Y), 25.5 - 1e-9);
      }
    }
    AdvanceAnimation(step);
  }
}

// A rebuild in place keeps the gears turning and starts the pens where they stood: each pen's
// start angle takes up the ring's turn.
TEST_F(HigherRouletteCurvesTest, HousingContourRebuildInPlaceKeepsThePens) {
  Build(530, 1, 0);
  for (int t = 0; t < 150; ++t) AdvanceAnimation(AnimationStep());
  std::vector<GearDat> before(Gears.begin(), Gears.begin() + GearCount + 1);
  std::vector<Point> pens;
  for (int i = 1; i <= 3; ++i) pens.push_back(CentreOf(2 + i));
  BuildGearbox(530, 1, false);
  ASSERT_EQ(GearCount, 6);
  for (const int k : {1, 2, 6}) {
    EXPECT_EQ(Gears[k].OrbitAngle, before[k].OrbitAngle) << k;
    EXPECT_EQ(Gears[k].SpinAngle, before[k].SpinAngle) << k;
  }
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(Gap(CentreOf(2 + i), pens[i - 1]), 0, 1e-9) << i;
}

}  // namespace
}  // namespace tavrix::test::HigherRouletteCurvesTestFile
