// Example 500, variants 1 to 6: the lunar-cycle trains, the Winterthur tower clock, the solar and
// sidereal time train and the planetary clock. The titles state ratios that the built speeds must
// give; the dials must turn at the astronomical periods; the shafts and meshes must hold.
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "model/Animation.h"
#include "model/plv_calc.h"

namespace tavrix::test::LunarCycleAndClockTrainsTestFile {
namespace {

constexpr int kId = 500;

class LunarCycleAndClockTrainsTest : public CatalogueTest {
 protected:
  static bool Meshed(int A, int B) {
    for (int m = 1; m <= MeshCount; ++m) {
      const int a = Meshes[m][1].Gear, b = Meshes[m][2].Gear;
      if ((a == A && b == B) || (a == B && b == A)) return true;
    }
    return false;
  }

  // The variant 6 build with the slider at P.
  void BuildPlanetaryClock(int P, bool Reset = true) {
    Form.TrackBar = {0, 4, P, 0};
    BuildGearbox(kId, 6, Reset);
  }
};

// [SECTION] Structure

struct StructureCase {
  int Variant;
  int Gears, Carriers, RollerRings;
  const char* Key;
  int Help;
  int Model, StartMode, ModelHelp;  // slot A; start mode 1 is the reset value
  bool CentreOnOrigin;
  double Scale;
};

TEST_F(LunarCycleAndClockTrainsTest, MembersTextsAndModelSlotsOfEachTrain) {
  const std::vector<StructureCase> cases = {
      {1, 13, 3, 0, "Mondumlauf", 1830, 91, 1, 1830, false, -0.05},
      {2, 11, 3, 0, "Mondumlauf", 1830, 81, 2, 1830, false, -0.05},
      {3, 13, 2, 0, "Liechti_Turmuhr_Winterthur", 1850, 0, 1, 0, false, 1},
      {4, 10, 1, 0, "Sternzeit", 1840, 0, 1, 0, false, -2},
      {5, 10, 1, 0, "Sternzeit", 1840, 0, 1, 0, false, -2},
      {6, 6, 2, 1, "Planetenlaufuhr", 1870, 0, 1, 0, true, 1},  // slider at 0: Venus
  };
  for (const auto& c : cases) {
    BuildGearbox(kId, c.Variant, true);
    const std::string at = "variant " + std::to_string(c.Variant);
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(CarrierCount, c.Carriers) << at;
    EXPECT_EQ(RollerRingCount, c.RollerRings) << at;
    EXPECT_EQ(ExampleHelpContext, c.Help) << at;
    EXPECT_EQ(ModelId[SlotA], c.Model) << at;
    EXPECT_EQ(ModelStartMode[SlotA], c.StartMode) << at;
    EXPECT_EQ(ModelGroupId[SlotA], 0) << at;
    EXPECT_EQ(ModelHelpContext, c.ModelHelp) << at;
    EXPECT_EQ(CentreOnOrigin, c.CentreOnOrigin) << at;
    EXPECT_EQ(SpeedScale, c.Scale) << at;
    EXPECT_EQ(TrackBarUsed, c.Variant == 6) << at;
    const auto lines = HintLines();
    ASSERT_EQ(lines.size(), 5u) << at;
    EXPECT_EQ(lines[1], c.Key) << at;
    EXPECT_EQ(lines[4], std::to_string(c.Variant)) << at;  // 4 and 5 pick as 1 and 2
  }
}

TEST_F(LunarCycleAndClockTrainsTest, VariantsBeyondTheTrainsBuildNothing) {
  for (const int variant : {0, 12, -1}) {
    BuildGearbox(kId, variant, true);
    EXPECT_EQ(GearCount, 0) << variant;
    EXPECT_EQ(HintText, "") << variant;
    EXPECT_EQ(ExampleHelpContext, 1) << variant;
  }
}

struct TitleCase {
  int Variant;
  const char* Lang;
  std::vector<std::string> Lines;  // TitleLines[0..]
};

TEST_F(LunarCycleAndClockTrainsTest, TitlesInBothLanguages) {
  const std::string lunarDe = "Getriebe zur Darstellung des Mondumlaufes";
  const std::string lunarEn = "Planetary gear to display the lunar cycle";
  const std::string siderealDe = "Getriebe zur Anzeige von Sonnen- und Sternzeit";
  const std::string siderealEn = "Planetary gear to display the solar and sideral time";
  const std::vector<TitleCase> cases = {
      {1, "de", {lunarDe, "n_Steg / n_1  =  2 x 29.5306"}},
      {1, "en", {lunarEn, "n_Carrier / n_1  =  2 x 29.5306"}},
      {2, "de", {lunarDe, "n_Steg / n_1  =  2 x 29.5306"}},
      {2, "en", {lunarEn, "n_Carrier / n_1  =  2 x 29.5306"}},
      {3, "de", {"Liechti Turmuhr Winterthur", "    n_6 / n_2   = 1.03508772",
                 "    n_6 / n_10 = 0.99711926", "    n_6 / n_12 = 0.99726696"}},
      {3, "en", {"Tower clock at Winterthur", "    n_6 / n_2   = 1.03508772",
                 "    n_6 / n_10 = 0.99711926", "    n_6 / n_12 = 0.99726696"}},
      {4, "de", {siderealDe, "365.2422  *  n_1 / n_A  =  366.2422"}},
      {4, "en", {siderealEn, "365.2422  *  n_1 / n_A  =  366.2422"}},
      {5, "de", {siderealDe, "365.2422  *  n_A / n_1  =  366.2422"}},
      {5, "en", {siderealEn, "365.2422  *  n_A / n_1  =  366.2422"}},
      {6, "de", {"Planetenlaufuhr - Venus", "n_1 / n_2 = -1"}},
      {6, "en", {"Planetary rotation clock - Venus", "n_1 / n_2 = -1"}},
  };
  for (const auto& c : cases) {
    Language = c.Lang;
    BuildGearbox(kId, c.Variant, true);
    for (std::size_t i = 0; i < TitleLines.size(); ++i)
      EXPECT_EQ(TitleLines[i], i < c.Lines.size() ? c.Lines[i] : "")
          << "variant " << c.Variant << " " << c.Lang << " line " << i;
  }
}

// [SECTION] Ratios of the built speeds

// A dial's speed over its reference member's, read from the built model after the tail scaled
// the speeds; the expected value is the figure the title writes, or the astronomical period.
struct RatioCase {
  const char* What;
  int Variant;
  std::function<double()> Ratio;
  double Expected;
  double Tolerance;
};

double Abs(int Gear) { return AbsoluteSpeed(Gear); }

TEST_F(LunarCycleAndClockTrainsTest, DialsTurnAtThePeriodsTheTitlesState) {
  // The carrier turns with the hour hand, twice a day; the moon gear 1 once a synodic month.
  const auto lunarMonth = [](int Planet) {
    return [Planet] { return 0.5 * Gears[Planet].OrbitSpeed / Abs(1); };
  };
  const std::vector<RatioCase> cases = {
      {"v1 month in days", 1, lunarMonth(10), 29.5306, 5e-5},
      {"v1 synodic month", 1, lunarMonth(10), 29.530589, 2e-6},
      {"v2 month in days", 2, lunarMonth(8), 29.5306, 5e-5},
      {"v2 synodic month", 2, lunarMonth(8), 29.530589, 2e-6},
      {"v3 n6/n2", 3, [] { return Abs(6) / Abs(2); }, 1.03508772, 5e-9},
      {"v3 n6/n10", 3, [] { return Abs(6) / Abs(11); }, 0.99711926, 5e-9},
      {"v3 n6/n12", 3, [] { return Abs(6) / Abs(13); }, 0.99726696, 5e-9},
      // A tropical year holds one sidereal day more than solar days.
      {"v4 sidereal days a year", 4, [] { return 365.2422 * Abs(7) / Abs(3); }, 366.2422, 5e-5},
      {"v5 sidereal days a year", 5, [] { return 365.2422 * Abs(3) / Abs(7); }, 366.2422, 5e-5},
      {"v4 dials", 4, [] { return Abs(10) / Abs(9); }, 366.2422 / 365.2422, 1e-7},
      {"v5 dials", 5, [] { return Abs(9) / Abs(10); }, 366.2422 / 365.2422, 1e-7},
      {"v6 n1/n2", 6, [] { return Abs(1) / Abs(2); }, -1, 1e-15},
  };
  for (const auto& c : cases) {
    BuildGearbox(kId, c.Variant, true);
    EXPECT_NEAR(c.Ratio(), c.Expected, c.Tolerance) << c.What;
  }
}

struct PlanetCase {
  int P;
  const char* German;
  const char* English;
  int Gears, Joints;
  int Dial;       // the gear that turns with the planet
  double Period;  // the planet's sidereal period in years; < 1 for the inner planets
};

// Gear 1 turns once a year. An outer planet's gear turns as many times as the planet needs years
// for one orbit, an inner one's as many times as it orbits in a year.
TEST_F(LunarCycleAndClockTrainsTest, PlanetaryClockShowsOnePlanetBySlider) {
  const std::vector<PlanetCase> cases = {
      {0, "Venus", "Venus", 6, 2, 5, 0.61520},
      {1, "Merkur", "Mercury", 3, 1, 3, 0.24085},
      {2, "Mars", "Mars", 3, 1, 3, 1.8808},
      {3, "Jupiter", "Jupiter", 3, 1, 3, 11.862},
      {4, "Saturn", "Saturn", 3, 1, 3, 29.457},
  };
  for (const auto& c : cases) {
    const std::pair<const char*, std::string> titles[] = {
        {"de", "Planetenlaufuhr - " + std::string(c.German)},
        {"en", "Planetary rotation clock - " + std::string(c.English)}};
    for (const auto& [lang, title] : titles) {
      Language = lang;
      BuildPlanetaryClock(c.P);
      EXPECT_EQ(TitleLines[0], title) << "P " << c.P;
      EXPECT_EQ(TitleLines[1], "n_1 / n_2 = -1") << "P " << c.P;
    }
    const std::string at = "P " + std::to_string(c.P);
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(CarrierCount, c.Joints) << at;
    for (int j = 1; j <= CarrierCount; ++j) EXPECT_EQ(Carriers[j].GearA, Carriers[j].GearB) << at;
    EXPECT_EQ(Carriers[1].GearA, 3) << at;
    EXPECT_EQ(Carriers[1].Layer, 5) << at;
    EXPECT_NEAR(CentreDistance(2, 3), 162, 1e-9) << at;
    EXPECT_TRUE(Meshed(2, 3)) << at;
    const double turns = Abs(c.Dial) / Abs(1);
    const double expected = c.Period > 1 ? c.Period : 1 / c.Period;
    EXPECT_NEAR(turns / expected, 1, 1.5e-3) << at << " dial turns " << turns;
    EXPECT_DOUBLE_EQ(Abs(1) / Abs(2), -1) << at;
  }
}

TEST_F(LunarCycleAndClockTrainsTest, PlanetaryClockWritesItsRangeAndRestartsOnEveryBuild) {
  struct Case {
    int Min, Max, Position;
    bool Reset;
    int Expected;  // position after the build
    int Gears;
  };
  // Another example's range, or no change at all: the build writes 0..4 either way.
  const Case cases[] = {{0, 20, 17, false, 4, 3}, {0, 20, 17, true, 4, 3},
                        {0, 4, 0, false, 0, 6}, {2, 8, 3, false, 3, 3}};
  for (const auto& c : cases) {
    Form.TrackBar = {c.Min, c.Max, c.Position, 0};
    BuildGearbox(kId, 6, c.Reset);
    EXPECT_EQ(Form.TrackBar.Min, 0) << c.Position;
    EXPECT_EQ(Form.TrackBar.Max, 4) << c.Position;
    EXPECT_EQ(Form.TrackBar.Position, c.Expected) << c.Position;
    EXPECT_EQ(GearCount, c.Gears) << c.Position;
    EXPECT_TRUE(TrackBarUsed);
  }
  // A slider move restarts every member where a new choice starts it: from angle 0, turned only
  // by the tooth alignment of the mesh analysis.
  BuildPlanetaryClock(0);
  const std::vector<GearDat> start(Gears.begin(), Gears.begin() + GearCount + 1);
  for (int t = 0; t < 40; ++t) AdvanceAnimation(AnimationStep());
  ASSERT_NE(Gears[3].OrbitAngle, 0);
  BuildPlanetaryClock(0, false);
  for (int k = 1; k <= GearCount; ++k) {
    EXPECT_EQ(Gears[k].OrbitAngle, 0) << k;
    EXPECT_EQ(Gears[k].SpinAngle, start[k].SpinAngle) << k;
  }
  EXPECT_EQ(Gears[1].SpinOffset, Pi);
  EXPECT_EQ(Gears[2].SpinOffset, Pi);
  EXPECT_TRUE(Meshed(4, 5));  // the meshes are found on a rebuild in place too
  // Without a window the slider reads 0: Venus.
  MainForm = nullptr;
  BuildGearbox(kId, 6, true);
  EXPECT_EQ(GearCount, 6);
}

TEST_F(LunarCycleAndClockTrainsTest, PlanetaryClockSpokesAndVenusStage) {
  BuildPlanetaryClock(0);
  ASSERT_EQ(RollerRingCount, 1);
  EXPECT_EQ(RollerRings[1].SpokeCount, 4);
  EXPECT_EQ(RollerRings[1].BoreRadius, 2);
  EXPECT_EQ(RollerRings[1].HubRadius, 15);
  EXPECT_NEAR(RollerRings[1].SpokeWidthHub, 40 * Pi / 180, 1e-15);  // given in degrees
  EXPECT_EQ(RollerRings[1].SpokeWidthRim, 0);
  // Gear 3 is spoked only when it is large.
  EXPECT_EQ(Gears[3].RollerRing, 1);  // Venus: 96 teeth
  EXPECT_EQ(Gears[5].RollerRing, 1);
  // The internal gear 5 meets 4 on 3's shaft, its centre as far from the axis as 3's.
  EXPECT_NEAR(CentreDistance(4, 3), 0, 1e-9);
  EXPECT_NEAR(CentreDistance(4, 5), 0.5 * (324.0 / 223) * (203 - 48), 1e-9);
  EXPECT_TRUE(Meshed(4, 5));
  EXPECT_EQ(Gears[6].FillColor, 0u);  // the frame is not drawn
  EXPECT_EQ(Gears[6].SecondColor, 0u);
  BuildPlanetaryClock(1);  // Mercury: 92 teeth
  EXPECT_EQ(Gears[3].RollerRing, 1);
  BuildPlanetaryClock(4);  // Saturn: 28 teeth
  EXPECT_EQ(Gears[3].RollerRing, 0);
  EXPECT_NEAR(Gears[3].BodyRadius, 2 * 324.0 / 426, 1e-12);
  EXPECT_NEAR(Gears[1].BodyRadius, 162 - 8 * 324.0 / 426, 1e-12);
}

// [SECTION] Shafts and meshes

struct ShaftCase {
  int Variant;
  std::vector<std::pair<int, int>> SameShaft;  // members that share a centre
  std::vector<std::pair<int, int>> Meshes;     // pairs the mesh analysis must find
};

TEST_F(LunarCycleAndClockTrainsTest, ShaftsAndMeshesOfEachTrain) {
  const std::vector<ShaftCase> cases = {
      {1, {{1, 3}, {2, 7}, {4, 5}, {6, 9}, {8, 13}},
       {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {9, 11}, {9, 12}, {10, 13}, {11, 13}, {12, 13}}},
      {2, {{1, 3}, {2, 5}, {4, 7}, {6, 11}},
       {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {7, 9}, {7, 10}, {8, 11}, {9, 11}, {10, 11}}},
      {3, {{1, 5}, {2, 3}, {6, 7}, {4, 8}, {9, 10}, {9, 12}, {11, 13}},
       {{1, 2}, {3, 4}, {5, 6}, {8, 9}, {10, 11}, {12, 13}}},
      {4, {{2, 4}, {6, 8}, {1, 3}, {3, 5}, {3, 7}}, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}},
      {5, {{2, 4}, {6, 8}, {1, 3}, {3, 5}, {3, 7}}, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}},
  };
  for (const auto& c : cases) {
    BuildGearbox(kId, c.Variant, true);
    const std::string at = "variant " + std::to_string(c.Variant);
    for (const auto& [a, b] : c.SameShaft)
      EXPECT_NEAR(CentreDistance(a, b), 0, 1e-9) << at << " gears " << a << ", " << b;
    for (const auto& [a, b] : c.Meshes)
      EXPECT_TRUE(Meshed(a, b)) << at << " gears " << a << ", " << b;
  }
  // The tower clock's gear 5 is a copy of gear 1 made after gear 1 was placed: off the axis.
  BuildGearbox(kId, 3, true);
  EXPECT_NEAR(CentreDistance(5, 2), 39, 1e-9);
  EXPECT_EQ(Gears[5].Partner, 1);
  EXPECT_EQ(Gears[8].Width, 5);  // gear "7" keeps the width of gear 4, whose record it copies
}

// [SECTION] Variants 4 and 5

TEST_F(LunarCycleAndClockTrainsTest, SecondSiderealTrainExchangesDialNamesAndYellowAndRed) {
  for (const char* lang : {"de", "en"}) {
    Language = lang;
    BuildGearbox(kId, 4, true);
    const std::vector<GearDat> first(Gears.begin() + 1, Gears.begin() + GearCount + 1);
    BuildGearbox(kId, 5, true);
    ASSERT_EQ(GearCount, static_cast<int>(first.size()));
    const bool de = Language == "de";
    EXPECT_EQ(first[8].Name, de ? "Sonnenzeit" : "Solar time");
    EXPECT_EQ(first[9].Name, de ? "Sternzeit" : "Sideral time");
    EXPECT_EQ(Gears[9].Name, first[9].Name);
    EXPECT_EQ(Gears[10].Name, first[8].Name);
    int yellow = 0;
    for (int k = 1; k <= GearCount; ++k) {
      const GearDat& before = first[k - 1];
      const GearDat& after = Gears[k];
      if (before.FillColor == 0x00FFFFu) {
        ++yellow;
        EXPECT_EQ(after.FillColor, 0x0000FFu) << k;
        EXPECT_EQ(after.SecondColor, 0x800080u) << k;
      } else if (before.FillColor == 0x0000FFu) {
        EXPECT_EQ(after.FillColor, 0x00FFFFu) << k;
        EXPECT_EQ(after.SecondColor, 0x000080u) << k;
      } else {
        EXPECT_EQ(after.FillColor, before.FillColor) << k;
        EXPECT_EQ(after.SecondColor, before.SecondColor) << k;
      }
      EXPECT_EQ(after.AddendumFactor, 1.0) << k;
      EXPECT_EQ(before.AddendumFactor, 0.75) << k;
    }
    EXPECT_EQ(yellow, 2);  // wheel A and the solar-time dial
    // The dials show their tooth numbers in their second colour, which follows the exchange.
    for (const int dial : {9, 10}) {
      EXPECT_FALSE(Gears[dial].TeethShown) << dial;
      EXPECT_EQ(Gears[dial].NumberColor, Gears[dial].SecondColor) << dial;
    }
  }
}

// [SECTION] Rebuilds in place

TEST_F(LunarCycleAndClockTrainsTest, RebuildInPlaceKeepsEveryMemberTurning) {
  for (int variant = 1; variant <= 5; ++variant) ExpectRebuildInPlaceKeepsAngles(kId, variant);
}

}  // namespace
}  // namespace tavrix::test::LunarCycleAndClockTrainsTestFile
