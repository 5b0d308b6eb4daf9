// Roulette curves (520) drawn by several rolling gears, variants 14 to 22: one or three rolling
// gears per slider position, the two planets of de la Hire on one hypocycloid, the three pairs of
// mechanisms whose second pen runs on the first pen's curve, the titles, variant 20 standing for
// every variant outside 1..27, and the members a rebuild in place starts afresh.
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "CatalogueFixture.h"
#include "RouletteCurvesFixture.h"
#include "catalogue/BuildGearbox.h"
#include "model/Animation.h"
#include "model/plv_calc.h"

namespace tavrix::test::RouletteCurvesWithSeveralGearsTestFile {
namespace {

using SeveralGearsTest = RouletteCurvesFixture;

constexpr TColor W = 0xFFFFFF, C = 0xFFFF00, N = 0x800000, Grey = 0x808080;

// [SECTION] Members and arms per slider position

struct Arm {
  int A, B, Layer;
  bool operator==(const Arm&) const = default;
};

struct CountCase {
  int Variant, P;
  int Gears;
  std::vector<Arm> Arms;
};

TEST_F(SeveralGearsTest, MembersAndArmsPerSliderPosition) {
  const std::vector<CountCase> cases = {
      {14, 0, 4, {{2, 3, 1}}},
      {14, 3, 8, {{2, 5, 1}, {3, 6, 1}, {4, 7, 1}, {5, 5, 1}, {6, 6, 1}, {7, 7, 1}}},
      {15, 2, 4, {{2, 3, 1}}},
      {16, 3, 8, {{2, 5, 1}, {3, 6, 1}, {4, 7, 1}, {5, 5, 1}, {6, 6, 1}, {7, 7, 1}}},
      {17, 1, 5, {{3, 4, 1}}},
      {17, 3, 9, {{3, 6, 1}, {4, 7, 1}, {5, 8, 1}, {6, 6, 1}, {7, 7, 1}, {8, 8, 1}}},
      {18, 0, 6, {{2, 3, 1}, {4, 5, 1}}},
      {19, 3, 6, {{1, 2, 1}, {1, 4, 1}}},
      {20, 2, 7, {{2, 3, 1}, {5, 6, 3}}},
      {21, 1, 8, {{2, 3, 1}, {6, 7, 3}}},
      {22, 3, 7, {{2, 3, 1}, {5, 6, 3}}},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << c.Variant << ", P " << c.P);
    BuildAt(c.Variant, c.P);
    EXPECT_EQ(GearCount, c.Gears);
    std::vector<Arm> arms;
    for (int k = 1; k <= CarrierCount; ++k)
      arms.push_back({Carriers[k].GearA, Carriers[k].GearB, Carriers[k].Layer});
    EXPECT_EQ(arms, c.Arms);
    // The last member is the hidden frame that keeps the picture's size.
    EXPECT_EQ(Gears[GearCount].FillColor, 0u);
    EXPECT_EQ(Gears[GearCount].SecondColor, 0u);
    EXPECT_EQ(Gears[GearCount].Distance, 0);
  }
}

// [SECTION] Variants 14 to 17: one or three rolling gears

struct RollingCase {
  int Variant, P;
  int First;  // the first rolling gear
  std::vector<double> Teeth, Angles, PenRadii;
  std::vector<TColor> Colors, PitchMarks, OrbitMarks;
};

TEST_F(SeveralGearsTest, RollingGearsTheirPensAndMarks) {
  const double third = 2 * Pi / 3;
  const std::vector<RollingCase> cases = {
      {14, 0, 2, {15}, {0}, {7.5 - 0.8 * 7.5}, {W}, {Grey}, {Grey}},
      {14, 3, 2, {15, 20, 30}, {0, third, 2 * third},
       {7.5 - 0.8 * 7.5, 10 - 0.75 * 10, 15 - 0.6666666666666666 * 15}, {W, C, N},
       {Grey, Grey, Grey}, {W, C, N}},
      {15, 2, 2, {30}, {0}, {7.5}, {N}, {Grey}, {Grey}},
      {16, 1, 2, {45}, {0}, {22.5 + 0.6666666666666666 * 22.5}, {C}, {Grey}, {Grey}},
      {16, 3, 2, {40, 45, 60}, {0, third, 2 * third}, {36, 22.5 + 0.75 * 22.5, 36}, {W, C, N},
       {W, C, N}, {W, C, N}},
      {17, 3, 3, {15, 20, 30}, {0, 0, 0}, {9.375, 12.5, 18.75}, {W, C, N}, {W, C, N}, {W, C, N}},
  };
  for (const RollingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << c.Variant << ", P " << c.P);
    BuildAt(c.Variant, c.P);
    for (std::size_t i = 0; i < c.Teeth.size(); ++i) {
      const int gear = c.First + static_cast<int>(i);
      EXPECT_EQ(Gears[gear].ToothCount, c.Teeth[i]);
      EXPECT_NEAR(Gears[gear].PositionAngle, c.Angles[i], 1e-12);
      EXPECT_EQ(Gears[gear].ArrowColors[1], c.PitchMarks[i]);
      EXPECT_EQ(Gears[gear].ArrowColors[2], c.OrbitMarks[i]);
      const std::vector<int> pens = PensOf(gear);
      ASSERT_EQ(pens.size(), 1u);
      EXPECT_NEAR(Gears[pens[0]].Distance, c.PenRadii[i], 1e-12);
      EXPECT_EQ(Gears[pens[0]].FillColor, c.Colors[i]);
      EXPECT_EQ(Gears[pens[0]].TracedCurve, static_cast<int>(i + 1));
    }
  }
}

// Each pen runs on its trochoid: its gear's centre on a circle of radius Arm at the carrier angle
// plus the gear's place, the pen turning Spin times as fast.
TEST_F(SeveralGearsTest, RollingGearPensRunOnTheirClosedForms) {
  using Geometry = std::function<std::pair<double, double>(double r)>;  // Arm, Spin
  struct Case {
    int Variant, P;
    int First;
    double Scale;
    bool Spread;  // the gears stand at 120°
    Geometry Of;
  };
  const std::vector<Case> cases = {
      {14, 3, 2, 1, true, [](double r) { return std::pair{30 + r, (30 + r) / r}; }},
      {14, 1, 2, 1, true, [](double r) { return std::pair{30 + r, (30 + r) / r}; }},
      {15, 3, 2, 1, true, [](double r) { return std::pair{30 - r, -(30 - r) / r}; }},
      {16, 3, 2, 2, true, [](double q) { return std::pair{q - 15, (q - 15) / q}; }},
      {17, 3, 3, 1, false, [](double r) { return std::pair{40 + r, 1 - 30 / r}; }},
      {17, 0, 3, 1, false, [](double r) { return std::pair{40 + r, 1 - 30 / r}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << c.Variant << ", P " << c.P);
    BuildAt(c.Variant, c.P);
    const int k = c.P == 3 ? 3 : 1;
    std::vector<int> pens;
    for (int i = 0; i < k; ++i) pens.push_back(PensOf(c.First + i).at(0));
    ExpectPensFollow(pens, [&](double Phi, std::size_t i) {
      const GearDat& gear = Gears[Gears[pens[i]].Parent];
      const auto [arm, spin] = c.Of(0.5 * gear.ToothCount);
      const double place = c.Spread ? 2 * Pi * static_cast<double>(i) / 3 : 0;
      return Dir(Phi + place, arm) + Dir(spin * Phi, Gears[pens[i]].Distance);
    }, c.Scale);
  }
}

// [SECTION] Variants 18 and 19: de la Hire

TEST_F(SeveralGearsTest, DeLaHirePlanetsDrawOneHypocycloid) {
  BuildAt(18, 0);
  EXPECT_EQ(Gears[2].ToothCount, 40);
  EXPECT_EQ(Gears[4].ToothCount, 80);
  EXPECT_EQ(Gears[2].OrbitSpeed, 1);
  EXPECT_EQ(Gears[4].OrbitSpeed, -2);
  EXPECT_EQ(Gears[1].ProfileShift, -1.5);
  EXPECT_EQ(Gears[1].BodyRadius, 61.5);
  EXPECT_EQ(Gears[4].BodyRadius, 40 - 1.5 - 3);
  for (int p = 0; p <= 3; ++p) {
    SCOPED_TRACE(testing::Message() << "P " << p);
    // Variant 18: both pens on one point, on the hypocycloid of the ring's pitch circle.
    BuildAt(18, p);
    const double r = 0.5 * Gears[2].ToothCount;
    const auto cycloid = [&](double Phi) {
      return Dir(Phi, 60 - r) + Dir(-(60 - r) / r * Phi, r);
    };
    ExpectPensFollow({3, 5}, [&](double Phi, std::size_t) { return cycloid(Phi); }, 1);

    // Variant 19: the planets orbit together, opposite; the second pen draws the first one's
    // hypocycloid from the other planet.
    BuildAt(19, p);
    EXPECT_EQ(Gears[2].SpinOffset, Pi);
    EXPECT_EQ(Gears[3].PositionAngle, Pi);
    EXPECT_EQ(Gears[4].PositionAngle, Pi);
    EXPECT_EQ(Gears[4].OrbitSpeed, 1);
    const auto first = [&](double Phi) {
      return Dir(Phi, 60 - r) + Dir(Pi - (60 - r) / r * Phi, r);
    };
    ExpectPensFollow({3}, [&](double Phi, std::size_t) { return first(Phi); }, 1, 400);
    ExpectPenOnCurve(5, first, 2 * Pi);
  }
}

// [SECTION] Variants 20 to 22: one trochoid from two mechanisms

TEST_F(SeveralGearsTest, SecondPenRunsOnTheFirstPensCurve) {
  for (const int variant : {20, 21, 22}) {
    for (int p = 0; p <= 3; ++p) {
      SCOPED_TRACE(testing::Message() << "variant " << variant << ", P " << p);
      BuildAt(variant, p);
      const int n = p + 1;
      std::function<Point(double)> first;
      double period = 2 * Pi, carrier = 1;
      if (variant == 22) {  // a ring round a gear of 20, its pen at its diameter
        const double q = 10.0 * (n + 1);
        first = [=](double Phi) { return Dir(Phi, q - 10) + Dir(n * Phi / (n + 1), 2 * q); };
        period = 2 * Pi * (n + 1);
        carrier = 2;
      } else {  // a planet in the ring of 120, its pen inside its pitch circle
        const double r = 0.5 * Gears[2].ToothCount;
        first = [=](double Phi) {
          return Dir(Phi, 60 - r) + Dir((1 - 60 / r) * Phi, r - n * r / (n + 1));
        };
      }
      const int second = PensOf(variant == 21 ? 6 : 5).at(0);
      ExpectPensFollow({3}, [&](double Phi, std::size_t) { return first(Phi); }, carrier, 200);
      ExpectPenOnCurve(second, first, period);
    }
  }
}

TEST_F(SeveralGearsTest, DoubleGenerationDetails) {
  // Variant 20 at P = 3: pen 1 at r2/5 on 20 teeth; module 0.4 and 50 teeth in the second
  // mechanism, its pen at 5·r5, its carrier five times as fast.
  BuildAt(20, 3);
  EXPECT_EQ(Gears[2].ToothCount, 20);
  EXPECT_NEAR(Gears[3].Distance, 10.0 / 5, 1e-12);
  EXPECT_NEAR(Gears[4].Module, 0.4, 1e-15);
  EXPECT_EQ(Gears[5].ToothCount, 50);
  EXPECT_NEAR(Gears[6].Distance, 5 * 0.5 * 0.4 * 50, 1e-12);
  EXPECT_EQ(Gears[4].Plane, 1);
  EXPECT_EQ(Gears[6].Plane, 1);
  EXPECT_NEAR(Gears[5].OrbitSpeed, 5 * Gears[2].OrbitSpeed, 1e-12);
  EXPECT_NEAR(AbsoluteSpeed(1), 0, 1e-12);
  EXPECT_NEAR(AbsoluteSpeed(4), 0, 1e-12);
  // Variant 20 at P = 1: the module two thirds, not 0 from whole-number division.
  BuildAt(20, 1);
  EXPECT_NEAR(Gears[4].Module, 2.0 / 3, 1e-15);

  // Variant 21: the module of the external train puts its planet on the first planet's circle.
  for (int p = 0; p <= 3; ++p) {
    BuildAt(21, p);
    EXPECT_NEAR(CentreDistance(6, 4), Gears[2].Distance, 1e-12) << p;
    EXPECT_NEAR(Gears[7].Distance, Gears[3].Distance, 1e-15) << p;
    EXPECT_EQ(Gears[7].OrbitAngle, p % 2 == 1 ? Pi : 0) << p;
    EXPECT_NEAR(AbsoluteSpeed(6), AbsoluteSpeed(2), 1e-12) << p;
  }

  // Variant 22 at P = 2: v = 2·3/4, the pens' tooth counts grow with n.
  BuildAt(22, 2);
  EXPECT_EQ(Gears[2].ToothCount, 80);
  EXPECT_EQ(Gears[5].ToothCount, 60);
  EXPECT_EQ(Gears[3].ToothCount, 22);
  EXPECT_EQ(Gears[6].ToothCount, 22);
  EXPECT_NEAR(Gears[5].OrbitSpeed, 1.5, 1e-12);
  EXPECT_NEAR(AbsoluteSpeed(5), 2, 1e-12);
  EXPECT_NEAR(AbsoluteSpeed(2), 1.5, 1e-12);
}

// [SECTION] Titles, topics, slider

struct TitleCase {
  int Variant;
  const char* Language;
  const char* Line0;
  const char* Line1;
  int Help;
};

TEST_F(SeveralGearsTest, TitlesAndTopicsAfterTheEnding) {
  const std::vector<TitleCase> cases = {
      {14, "de", "Radlinien - Epitrochoide", "", 2010},
      {15, "en", "Roulette (curve) - Hypotrochoid", "", 2020},
      {16, "de", "Radlinien - Peritrochoide", "", 2030},
      {17, "en", "Roulette (curve) - Hypotrochoid", "", 2020},
      {18, "de", "Radlinien - Hypozykloiden", "nach Philippe de la Hire (1640-1718)", 2050},
      {19, "en", "Roulette (curve) - Hypocycloid", "according to Philippe de la Hire (1640-1718)",
       2050},
      {20, "de", "Radlinien - Hypotrochoide", "", 2040},
      {21, "en", "Roulette (curve) - Hypotrochoid", "", 2040},
      {22, "de", "Radlinien - Epitrochoide - Peritrochoide", "", 2040},
      {22, "en", "Roulette (curve) - Epitrochoid - Peritrochoid", "", 2040},
  };
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << c.Variant << " " << c.Language);
    Language = c.Language;
    BuildAt(c.Variant, 1);
    EXPECT_EQ(TitleLines[0], c.Line0);
    EXPECT_EQ(TitleLines[1], c.Line1);
    EXPECT_EQ(TitleLines[2], "");
    EXPECT_EQ(HintLines()[2], c.Line0);
    EXPECT_EQ(ExampleHelpContext, c.Help);
    EXPECT_EQ(Form.Help, c.Help);
    EXPECT_TRUE(TrackBarUsed);
    EXPECT_EQ(Form.TrackBar.Max, 3);
    EXPECT_EQ(ModelId[SlotA], 0);
  }
}

// A variant outside 1..27 builds what variant 20 builds, title and topic included; only the hint
// names the variant asked for.
TEST_F(SeveralGearsTest, VariantsOutsideTheRangeBuildVariant20) {
  const auto snapshot = [this] {
    std::vector<std::tuple<std::string, double, double, int, double, double, double, double,
                           double, TColor, TColor, int, bool, double, double>>
        gears;
    for (int k = 1; k <= GearCount; ++k) {
      const GearDat& g = Gears[k];
      gears.emplace_back(g.Name, g.ToothCount, g.Module, g.Parent, g.Distance, g.PositionAngle,
                         g.Plane, g.BodyRadius, g.SpinOffset, g.FillColor, g.SecondColor,
                         g.TracedCurve, g.IsCarrierGear, g.OrbitSpeed, g.RelativeSpeed);
    }
    std::vector<std::tuple<int, int, int>> arms;
    for (int k = 1; k <= CarrierCount; ++k)
      arms.emplace_back(Carriers[k].GearA, Carriers[k].GearB, Carriers[k].Layer);
    return std::tuple{gears, arms, TitleLines, ExampleHelpContext, Form.Help, Form.TrackBar.Max,
                      TrackBarUsed, SpeedScale};
  };
  for (const int p : {0, 3}) {
    BuildAt(20, p);
    const auto expected = snapshot();
    EXPECT_EQ(ExampleHelpContext, 2040);
    for (const int variant : {0, -1, 28, 31}) {
      BuildAt(variant, p);
      EXPECT_EQ(snapshot(), expected) << "variant " << variant << ", P " << p;
      EXPECT_EQ(HintLines().back(), std::to_string(variant));
    }
  }
}

// A rebuild in place reads the slider wherever it stands; beyond the range it builds as at its end.
TEST_F(SeveralGearsTest, SliderBeyondTheRangeIsKeptToIt) {
  for (const auto& [variant, position, gears] : {std::tuple{14, 20, 8}, std::tuple{17, 20, 9},
                                                 std::tuple{20, -4, 7}, std::tuple{18, 9, 6}}) {
    BuildAt(variant, 0);
    Form.TrackBar = {-5, 20, position, 0};
    BuildGearbox(520, variant, false);
    EXPECT_EQ(GearCount, gears) << variant;
    EXPECT_EQ(Gears[2].ToothCount, position < 0 ? 40 : variant == 14 ? 15 : variant == 17 ? 10 : 20)
        << variant;
  }
}

// [SECTION] Rebuilds in place

TEST_F(SeveralGearsTest, RebuildInPlaceStartsTheRestartedMembersAfresh) {
  ExpectRebuildKeepsTheMechanism(14, 3, {{2, false}, {3, false}, {4, false}});
  ExpectRebuildKeepsTheMechanism(15, 1, {{2, true}});
  ExpectRebuildKeepsTheMechanism(16, 3, {{2, false}, {3, false}, {4, false}});
  ExpectRebuildKeepsTheMechanism(17, 3, {{2, true}, {3, true}, {4, true}, {5, true}});
  for (const int variant : {18, 19, 20, 22})
    ExpectRebuildKeepsTheMechanism(variant, 2, {{2, true}, {4 + (variant >= 20 ? 1 : 0), true}});
  ExpectRebuildKeepsTheMechanism(21, 1, {{2, true}, {5, true}, {6, true}});
}

}  // namespace
}  // namespace tavrix::test::RouletteCurvesWithSeveralGearsTestFile
