// Roulette curves (520), the frame every variant shares and the classic trochoids (variants 1 to
// 13): the pens run on the closed-form epi-, hypo- and peritrochoids, the pen table follows the
// slider, the ending joins the titles and hides the gears behind the carrier switch, and a
// rebuild in place starts the pens from where the animation has turned their gears.
#include <cmath>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "RouletteCurvesFixture.h"
#include "catalogue/BuildGearbox.h"
#include "foundation/Angles.h"
#include "foundation/RecordingCanvas.h"
#include "model/Animation.h"
#include "model/plv_calc.h"
#include "model/plv_gph.h"

namespace tavrix::test::RouletteCurvesTestFile {
namespace {

using RouletteCurvesTest = RouletteCurvesFixture;

// [SECTION] The classic trochoids on their closed forms

// One case: the variant, the slider, and the geometry the pens must follow. Gear 2's centre runs
// on a circle of radius Arm at the carrier angle φ, and a pen of radius d at (Spin·φ).
struct TrochoidCase {
  int Variant, P;
  double Arm;                  // distance of the rolling gear's centre from the origin
  double Spin;                 // turn of the rolling gear per turn of its carrier
  double Scale;                // SpeedScale: the carrier's speed
  std::vector<double> Radii;   // the pens' radii, in member order
  std::vector<TColor> Colors;  // their colours
};

constexpr TColor W = 0xFFFFFF, C = 0xFFFF00, N = 0x800000;

TEST_F(RouletteCurvesTest, ClassicTrochoidPensRunOnTheirClosedForms) {
  const double r30 = 15, r45 = 22.5, r60 = 30, r90 = 45, r20 = 10;
  const std::vector<TrochoidCase> cases = {
      // epitrochoids round gear 1 of 60 teeth: Arm = 30 + r, Spin = (30 + r)/r
      {2, 0, 30 + r30, 3, 1, {r30}, {W}},
      {2, 3, 30 + r30, 3, 1, {r30, r30 - r30 / 3, r30 - 2 * r30 / 3}, {W, C, N}},
      {3, 1, 30 + r45, (30 + r45) / r45, 1, {r45 - r45 / 3}, {C}},
      {5, 8, 30 + r90, 75 / r90, 1, {r90, r90 - 2 * r90 / 3, r90 + 2 * r90 / 3}, {W, C, N}},
      // hypotrochoids in a ring of 80 teeth: Arm = 40 − r, Spin = −(40 − r)/r
      {6, 2, 40 - r20, -3, 2, {r20 - 2 * r20 / 3}, {N}},
      {8, 6, 40 - 20, -1, 2, {20 + 2 * 20.0 / 3}, {N}},
      {9, 7, 40 - r60, -10 / r60, 2, {r60, r60 + r60 / 3, r60 + 2 * r60 / 3}, {W, C, N}},
      // peritrochoids, the ring of 80 teeth round gear 1: Arm = 40 − R, Spin = (40 − R)/40
      {10, 4, 40 - 10, 30.0 / 40, 3, {40}, {W}},
      {13, 5, 40 - 30, 10.0 / 40, 3, {40 + 40.0 / 3}, {C}},
  };
  for (const TrochoidCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << c.Variant << ", P " << c.P);
    BuildAt(c.Variant, c.P);
    const std::vector<int> pens = PensOf(2);
    ASSERT_EQ(pens.size(), c.Radii.size());
    for (std::size_t i = 0; i < pens.size(); ++i) {
      EXPECT_EQ(Gears[pens[i]].TracedCurve, static_cast<int>(i + 1));
      EXPECT_EQ(Gears[pens[i]].FillColor, c.Colors[i]);
      EXPECT_EQ(Curves[i + 1].Color, c.Colors[i]);
    }
    EXPECT_EQ(SpeedScale, c.Scale);
    ExpectPensFollow(pens, [&](double Phi, std::size_t i) {
      return Dir(Phi, c.Arm) + Dir(c.Spin * Phi, c.Radii[i]);
    }, c.Scale);
  }
}

TEST_F(RouletteCurvesTest, PenToothCountsFollowTheFamily) {
  for (const auto& [variant, teeth] : {std::pair{2, 18.0}, std::pair{5, 30.0}, std::pair{7, 10.0},
                                       std::pair{12, 20.0}}) {
    BuildAt(variant, 3);
    for (const int pen : PensOf(2)) {
      EXPECT_EQ(Gears[pen].ToothCount, teeth) << variant;
      EXPECT_EQ(Gears[pen].Module, 0.1) << variant;
    }
  }
}

// Variant 1: gear 3 rolls round gear 1 through the idler 2 and turns back once per turn of its
// carrier, so its pens draw ellipses; 4, 3 or 2 pens spread evenly round it.
TEST_F(RouletteCurvesTest, HypotrochoidThroughIdlerDrawsEllipses) {
  struct IdlerCase {
    int P, Pens;
    double Reach;  // pen radius over r3
  };
  for (const IdlerCase& c : {IdlerCase{0, 4, 1.8}, IdlerCase{1, 3, 1.9}, IdlerCase{2, 2, 2.1}}) {
    SCOPED_TRACE(testing::Message() << "P " << c.P);
    BuildAt(1, c.P);
    const std::vector<int> pens = PensOf(3);
    ASSERT_EQ(static_cast<int>(pens.size()), c.Pens);
    EXPECT_EQ(GearCount, 3 + c.Pens + 1);
    EXPECT_EQ(CarrierCount, c.Pens);
    for (int k = 1; k <= CarrierCount; ++k) {
      EXPECT_EQ(Carriers[k].GearA, 3);
      EXPECT_EQ(Carriers[k].GearB, pens[k - 1]);
      EXPECT_EQ(Carriers[k].Layer, 1);
    }
    // Gear 3 stands on the line of centres, the idler off it, meshing with both.
    EXPECT_EQ(Gears[3].ToothCount, 20);
    EXPECT_EQ(Gears[3].PositionAngle, 0);
    EXPECT_NEAR(CentreDistance(1, 2), 30.5, 1e-12);
    EXPECT_NEAR(CentreDistance(2, 3), 20.5, 1e-12);
    EXPECT_NEAR(AbsoluteSpeed(1), 0, 1e-12);
    EXPECT_NEAR(Gears[GearCount].OrbitSpeed, -1, 1e-12);  // the frame turns with gear 3
    ExpectPensFollow(pens, [&](double Phi, std::size_t i) {
      const double spread = 2 * Pi * static_cast<double>(i) / c.Pens;
      return Dir(Phi, 32.625) + Dir(spread - Phi, 10 * c.Reach);
    }, 1);
  }
}

// [SECTION] Titles, topics and the slider

struct TitleCase {
  int Variant, P;
  const char* Language;
  const char* Title;  // TitleLines[0] after the ending
  int Help;
  int SliderMax;
};

TEST_F(RouletteCurvesTest, TitlesTopicsAndSliderRanges) {
  const std::vector<TitleCase> cases = {
      {1, 0, "de", "Radlinien - Hypotrochoide", 2020, 2},
      {1, 2, "en", "Roulette (curve) - Hypotrochoid", 2020, 2},
      {2, 0, "de", "Radlinien - Epizykloide", 2010, 8},
      {2, 4, "en", "Roulette (curve) - Epicycloid", 2010, 8},
      {4, 2, "de", "Radlinien - Epitrochoide", 2010, 8},
      {5, 8, "en", "Roulette (curve) - Epitrochoid", 2010, 8},
      {6, 4, "de", "Radlinien - Hypozykloide", 2020, 8},
      {7, 0, "en", "Roulette (curve) - Hypocycloid", 2020, 8},
      {9, 1, "de", "Radlinien - Hypotrochoide", 2020, 8},
      {10, 4, "de", "Radlinien - Perizykloide", 2030, 8},
      {12, 0, "en", "Roulette (curve) - Pericycloid", 2030, 8},
      {13, 6, "en", "Roulette (curve) - Peritrochoid", 2030, 8},
  };
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << c.Variant << ", P " << c.P);
    Language = c.Language;
    BuildAt(c.Variant, c.P);
    EXPECT_EQ(TitleLines[0], c.Title);
    EXPECT_EQ(TitleLines[1], "");
    EXPECT_EQ(TitleLines[2], "");
    EXPECT_EQ(HintLines(), (std::vector<std::string>{"520", "Radlinien", c.Title, "---",
                                                     std::to_string(c.Variant)}));
    EXPECT_EQ(ExampleHelpContext, c.Help);
    EXPECT_EQ(Form.Help, c.Help);
    EXPECT_TRUE(TrackBarUsed);
    EXPECT_EQ(Form.TrackBar.Min, 0);
    EXPECT_EQ(Form.TrackBar.Max, c.SliderMax);
    EXPECT_EQ(ModelId[SlotA], 0);  // no 3D model
    EXPECT_TRUE(CurvesUnderGears);
  }
}

// A rebuild in place reads the slider wherever it stands; beyond the example's range it builds
// the last row of the pen table, not a row past its end.
TEST_F(RouletteCurvesTest, SliderBeyondTheRangeBuildsTheLastRow) {
  BuildAt(4, 8);
  const int gears = GearCount;
  const double third = Gears[GearCount - 1].Distance;
  Form.TrackBar = {0, 20, 20, 0};
  BuildGearbox(520, 4, false);
  EXPECT_EQ(GearCount, gears);
  EXPECT_EQ(Gears[GearCount - 1].Distance, third);
  Form.TrackBar = {-5, 20, -5, 0};
  BuildGearbox(520, 1, false);
  EXPECT_EQ(PensOf(3).size(), 4u);  // as P = 0
}

// [SECTION] The ending: gears behind the carrier switch

TEST_F(RouletteCurvesTest, OnlyThePensStayOutOfTheCarrierSwitch) {
  for (int variant = 1; variant <= 22; ++variant) {
    BuildAt(variant, 3);
    EXPECT_TRUE(CarriersOnRequest) << variant;
    int pens = 0;
    for (int k = 1; k <= GearCount; ++k) {
      const bool pen = Gears[k].TracedCurve > 0;
      pens += pen ? 1 : 0;
      EXPECT_EQ(Gears[k].IsCarrierGear, !pen) << variant << " gear " << k;
      // The named gears keep their pitch circles as centre lines while the gears are hidden.
      if (!Gears[k].Name.empty() && Gears[k].FillColor != 0) {
        EXPECT_EQ(Gears[k].Decorations[1], 3) << variant << " gear " << k;
      }
    }
    EXPECT_GT(pens, 0) << variant;
  }
}

// With the carrier switch off the large picture hides every gear but the pens, which go on feeding
// their curves; any build, a rebuild in place too, empties the curves.
TEST_F(RouletteCurvesTest, PensFeedTheirCurvesWithTheGearsHiddenAndABuildEmptiesThem) {
  Form.SetItemTag(MenuItem::CarrierItem, 0);
  for (const int variant : {1, 4, 11, 14, 20}) {
    SCOPED_TRACE(testing::Message() << "variant " << variant);
    BuildAt(variant, 3);
    RecordingCanvas canvas;
    for (int t = 0; t < 30; ++t) {
      DrawGearTrain(canvas, 0, 0, 700, 700, true, false);
      AdvanceAnimation(AnimationStep());
    }
    int fed = 0;
    for (int k = 1; k <= GearCount; ++k)
      if (Gears[k].TracedCurve > 0) {
        EXPECT_GT(Curves[Gears[k].TracedCurve].PointCount, 1) << "gear " << k;
        ++fed;
      }
    EXPECT_GT(fed, 0);
    BuildGearbox(520, variant, false);
    for (int c = 1; c <= MaxCurves; ++c) EXPECT_EQ(Curves[c].PointCount, 0) << "curve " << c;
  }
}

// [SECTION] Rebuilds in place

// After the animation has run, a slider move or a language switch rebuilds in place: the members
// keep their angles (but those the variant starts afresh), the mesh analysis runs although Reset
// is off, and every pen starts where the animation had turned its gear.
TEST_F(RouletteCurvesTest, RebuildInPlaceStartsThePensFromTheirGearsTurn) {
  for (int variant = 1; variant <= 13; ++variant) ExpectRebuildKeepsTheMechanism(variant, 2, {});
}

}  // namespace
}  // namespace tavrix::test::RouletteCurvesTestFile
