// Plus gear sets (80): the key and shape of every variant, the clockwork, the two exchanged sets,
// the belt sets under the slider, the held belt stage and the ratio of the minus set.
#include <cmath>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"

namespace tavrix::test::PlusGearSetsTestFile {
namespace {

using PlusSetsTest = CatalogueTest;

// [SECTION] Every variant

struct VariantCase {
  int Variant;
  const char* Key;
  int Help;
  int Gears, Carriers, Belts, RollerRings;
  int SliderMax;  // 0: no slider
};

TEST_F(PlusSetsTest, EveryVariantBuildsItsOwnMechanism) {
  const std::vector<VariantCase> cases = {
      {1, "Plusgetriebe", 220, 8, 3, 0, 0, 0},
      {2, "Plusgetriebe", 220, 10, 4, 0, 0, 0},
      {3, "Plusgetriebe", 240, 4, 2, 0, 1, 0},
      {4, "Plusgetriebe", 220, 14, 8, 0, 2, 0},
      {5, "Riemen_Plusgetriebe", 250, 9, 2, 4, 0, 10},
      {6, "Kombination_Plusgetriebe", 250, 6, 4, 1, 1, 6},
      {7, "Plusgetriebe_1", 250, 6, 10, 4, 0, 0},
      {8, "Riemen_Ketten_Plusgetriebe", 250, 10, 10, 7, 0, 2},
      {9, "Minusgetriebe", 220, 16, 3, 0, 1, 0},
  };
  for (const auto& c : cases) {
    Build(80, c.Variant, 0);
    const std::string at = "variant " + std::to_string(c.Variant);
    const auto lines = HintLines();
    ASSERT_EQ(lines.size(), 5u) << at;
    EXPECT_EQ(lines[0], "80") << at;
    EXPECT_EQ(lines[1], c.Key) << at;
    EXPECT_EQ(lines[4], std::to_string(c.Variant)) << at;
    EXPECT_EQ(ExampleHelpContext, c.Help) << at;
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(CarrierCount, c.Carriers) << at;
    EXPECT_EQ(BeltCount, c.Belts) << at;
    EXPECT_EQ(RollerRingCount, c.RollerRings) << at;
    EXPECT_EQ(TrackBarUsed, c.SliderMax > 0) << at;
    if (c.SliderMax > 0) {
      EXPECT_EQ(Form.TrackBar.Max, c.SliderMax) << at;
    }
  }
}

TEST_F(PlusSetsTest, VariantsOutsideOneToNineLeaveTheModelEmpty) {
  for (const int variant : {0, 10, -1}) {
    Build(80, variant, 0);
    EXPECT_EQ(GearCount, 0) << variant;
    EXPECT_EQ(HintText, "") << variant;
    EXPECT_EQ(TitleLines[0], "") << variant;
    EXPECT_EQ(ExampleHelpContext, 1) << variant;
  }
}

// [SECTION] Variants 1-4

TEST_F(PlusSetsTest, ClockworkHourWheelTurnsAtATwelfth) {
  Build(80, 3, 0);
  const double carrier = Gears[2].OrbitSpeed;
  EXPECT_EQ(carrier, -1);  // the picture turns the other way
  EXPECT_NEAR(AbsoluteSpeed(3), carrier / 12, 1e-12);
  EXPECT_NEAR(AbsoluteSpeed(1), 0, 1e-12);
  for (int k = 1; k <= GearCount; ++k) EXPECT_EQ(Gears[k].AddendumFactor, 0.6) << k;
  EXPECT_EQ(Gears[3].Name, "1  (Stunde)");
  EXPECT_EQ(Carriers[2].Label, "(Minute)");
  EXPECT_EQ(ModelId[SlotA], 25);
  EXPECT_EQ(ModelStartMode[SlotA], 1);
  EXPECT_EQ(ModelHelpContext, 240);
  EXPECT_EQ(Gears[2].PositionAngle, Pi);  // a single planet stands above the centre
  Language = "en";
  Build(80, 3, 0, false);
  EXPECT_EQ(Gears[3].Name, "1  (Hour)");
  EXPECT_EQ(Carriers[2].Label, "(Minute)");
  EXPECT_EQ(TitleLines[0], "Clockwork");
  EXPECT_EQ(TitleLines[1], "Motion train of minute and hour hand");
}

TEST_F(PlusSetsTest, StepPlanetStagesShareTheirPlanetCentres) {
  for (const int variant : {1, 2, 3}) {
    Build(80, variant, 0);
    const int p = (GearCount - 2) / 2;
    for (int i = 1; i <= p; ++i) {
      EXPECT_EQ(Gears[1 + i].Distance, Gears[p + 2 + i].Distance) << variant;
      EXPECT_EQ(Gears[1 + i].PositionAngle, Gears[p + 2 + i].PositionAngle) << variant;
    }
  }
}

TEST_F(PlusSetsTest, ExchangedSunsBuildTwoSetsSideBySide) {
  Build(80, 4, 0);
  ASSERT_EQ(GearCount, 14);
  EXPECT_FALSE(CentreOnOrigin);
  EXPECT_EQ(HintLines()[4], "4");  // the second pass leaves the variant at 4
  // The first set (values of column 5) hangs from its undrawn gear, copied to 14.
  for (int k = 8; k <= 13; ++k) EXPECT_EQ(Gears[k].Parent, 14) << k;
  EXPECT_EQ(Gears[14].Parent, 0);
  EXPECT_EQ(Gears[14].FillColor, 0u);
  EXPECT_EQ(Gears[14].ToothCount, 20);
  EXPECT_NEAR(Gears[14].Distance, 2.6 * 19, 1e-12);
  EXPECT_EQ(Gears[7].ToothCount, 94);
  EXPECT_EQ(Gears[8].ToothCount, 20);  // gear "4" of column 5
  EXPECT_EQ(Gears[1].ToothCount, 19);  // gear "4" of column 4
  // Only the second set's planets are turned by a quarter.
  EXPECT_NEAR(Gears[2].PositionAngle, Pi / 2, 1e-12);
  EXPECT_NEAR(Gears[9].PositionAngle, 0, 1e-12);
  // The first set's carriers follow its gears.
  for (int c = 5; c <= 8; ++c) {
    EXPECT_GE(Carriers[c].GearA, 8) << c;
    EXPECT_EQ(Carriers[c].GearA - 7, Carriers[c - 4].GearA) << c;
    EXPECT_EQ(Carriers[c].GearB - 7, Carriers[c - 4].GearB) << c;
  }
  EXPECT_EQ(SpeedScale, 2);
}

// [SECTION] Variants 5 and 6: the slider

TEST_F(PlusSetsTest, BeltSetOutputReversesAsTheSliderShrinksItsPulley) {
  struct Case {
    int P;
    double Output;  // absolute speed of gear 4
  };
  for (const Case c : {Case{0, 1 - (23.0 / 15) * (11.0 / 19)}, Case{3, 1 - 253.0 / 240},
                       Case{10, 1 - (23.0 / 15) * (11.0 / 9)}}) {
    Build(80, 5, c.P);
    EXPECT_EQ(Gears[4].ToothCount, 19 - c.P);
    EXPECT_EQ(Gears[8].ToothCount, 19 - c.P);
    EXPECT_NEAR(AbsoluteSpeed(4), c.Output, 1e-12) << c.P;
    EXPECT_DOUBLE_EQ(AbsoluteSpeed(1), 0);
    EXPECT_DOUBLE_EQ(AbsoluteSpeed(8), 0);
  }
  Build(80, 5, 0);
  EXPECT_NEAR(AbsoluteSpeed(4), 0.112, 1e-3);
  Build(80, 5, 3);
  EXPECT_LT(AbsoluteSpeed(4), 0);
}

// A rebuild in place can meet a position left from a wider range (20): read as the range's end,
// it neither empties a pulley (19 − P teeth) nor swings gear 3 beyond reach (NaN angle).
TEST_F(PlusSetsTest, SliderSetsReadAStalePositionAsTheirRangeEnd) {
  Build(80, 5, 20, false);
  EXPECT_EQ(Gears[4].ToothCount, 9);
  EXPECT_TRUE(std::isfinite(AbsoluteSpeed(4)));
  Build(80, 6, 20, false);
  EXPECT_EQ(Gears[3].Distance, 46);
  EXPECT_EQ(Gears[3].PositionAngle, 0);
}

TEST_F(PlusSetsTest, GearAndBeltSetSwingsGearThreeIntoLine) {
  Build(80, 6, 0);
  EXPECT_NEAR(Gears[3].Distance, 32.2, 1e-12);
  Build(80, 6, 6);
  EXPECT_EQ(Gears[3].Distance, 46);
  EXPECT_EQ(Gears[3].PositionAngle, 0);  // gears 1, 2 and 3 in line
  EXPECT_EQ(Gears[4].PositionAngle, Gears[3].PositionAngle);
  EXPECT_NEAR(AbsoluteSpeed(1), 0, 1e-12);
}

TEST_F(PlusSetsTest, GearAndBeltSetAnalysesMeshesEvenInPlace) {
  Build(80, 6, 3, false);
  EXPECT_EQ(MeshCount, 2);  // 1-2 and 2-3; the pulleys have no teeth
  Build(80, 5, 3, false);
  EXPECT_EQ(MeshCount, 0);
}

// [SECTION] Variants 7-9

TEST_F(PlusSetsTest, BeltRingCrossesOntoTheCentralPulley) {
  Build(80, 7, 0);
  ASSERT_EQ(BeltCount, 4);
  const int expected[4][4] = {{3, 4, 1, 1}, {4, 5, 0, 1}, {5, 6, 0, 1}, {6, 3, 1, 2}};
  for (int b = 1; b <= 4; ++b) {
    EXPECT_EQ(Belts[b].GearA, expected[b - 1][0]) << b;
    EXPECT_EQ(Belts[b].GearB, expected[b - 1][1]) << b;
    EXPECT_EQ(Belts[b].Crossed, expected[b - 1][2] == 1) << b;
    EXPECT_EQ(Belts[b].Part, expected[b - 1][3]) << b;
    EXPECT_EQ(Belts[b].Color, 0xFF0000u) << b;
  }
  EXPECT_NEAR(AbsoluteSpeed(1), 0, 1e-12);
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(Carriers[c].Layer, 1) << c;
  EXPECT_EQ(Carriers[7].Layer, MaxGears + 1);
}

TEST_F(PlusSetsTest, BeltStagesHoldTheStageTheSliderSelects) {
  for (int P = 0; P <= 2; ++P) {
    Build(80, 8, P);
    const int held = 2 * P + 1;
    for (int j = 1; j <= 3; ++j) {
      const int central = 2 * j - 1;
      const bool selected = central == held;
      EXPECT_EQ(Gears[central].FillColor == 0x0000FFu, selected) << "P " << P << " j " << j;
      EXPECT_EQ(Belts[j].Color, Gears[central].FillColor) << "P " << P;
      if (selected) {
        EXPECT_NEAR(AbsoluteSpeed(central), 0, 1e-12) << "P " << P;
      } else {
        EXPECT_GT(std::fabs(AbsoluteSpeed(central)), 0.1) << "P " << P << " j " << j;
      }
      // Each planet pulley turns with the chain wheel on its shaft.
      EXPECT_EQ(Gears[2 * j].RelativeSpeed, Gears[7 + j].RelativeSpeed) << "P " << P;
    }
  }
}

TEST_F(PlusSetsTest, BeltStagesClampAStaleSliderToTheLastStage) {
  Build(80, 8, 20, false);
  EXPECT_NEAR(AbsoluteSpeed(5), 0, 1e-12);
  EXPECT_EQ(Gears[5].FillColor, 0x0000FFu);
  EXPECT_EQ(GearCount, 10);
}

TEST_F(PlusSetsTest, MinusSetShowsItsRatio) {
  Build(80, 9, 0);
  EXPECT_EQ(TitleLines[1], "   i = 114.8");
  EXPECT_NEAR(AbsoluteSpeed(13), 15, 1e-9);  // the input turns at 1 before SpeedScale 15
  EXPECT_NEAR(AbsoluteSpeed(8), 0, 1e-12);
  Language = "en";
  Build(80, 9, 0, false);
  EXPECT_EQ(TitleLines[0], "Minus gear set with step planets");
  EXPECT_EQ(TitleLines[1], "   i = 114.8");
}

TEST_F(PlusSetsTest, BeltTitlesQuoteThePlusGearSetInEnglish) {
  Language = "en";
  Build(80, 5, 0);
  EXPECT_EQ(TitleLines[0], "\"Plus gear set\" with belt drives only");
  EXPECT_EQ(Gears[4].Name, "4  (out)");
  EXPECT_EQ(Carriers[1].Label, "(in)");
  Build(80, 6, 0);
  EXPECT_EQ(TitleLines[0], "\"Plus gear set\" with gear and belt drives");
}

// [SECTION] Rebuilds in place

// Variant 4 copies its first set over gears of the second; variant 6 re-aligns its teeth on
// every build and is left out.
TEST_F(PlusSetsTest, RebuildInPlaceKeepsEveryMemberTurning) {
  Form.TrackBar = {0, 20, 1, 0};
  for (const int variant : {1, 2, 3, 4, 5, 7, 8, 9}) ExpectRebuildInPlaceKeepsAngles(80, variant);
}

}  // namespace
}  // namespace tavrix::test::PlusGearSetsTestFile
