// The basic planetary set (10), the fixed-axle and planetary combination (15), unequally spaced
// planets (20) and planets in series (50): tooth numbers, planet counts, speeds, titles, slider
// effects, carriers and model slots.
#include <cmath>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "catalogue/BuildGearbox.h"

namespace tavrix::test::BasicPlanetarySetsTestFile {
namespace {

using BasicSetsTest = CatalogueTest;

// [SECTION] Example 10: tooth numbers and the planet search

struct LayoutCase {
  // The nominal sun has 4P + 18 teeth and the planets have 60 − 2P. At P = 0 that is 18 and 60, at
  // P = 20 it is 98 and 20, always against the ring's 138.
  int P;             // slider
  // Evenly spaced planets need the sun and ring teeth together to be a multiple of their number,
  // which is what k adjusts. At P = 11 the nominal sum is 62 + 138 = 200, so six planets need k =
  // −2, and 198 / 6 = 33.
  int Planets;       // p
  double SunTeeth;   // 4P + 18 + k
  // The shift cancels k in the centre distance, so sun teeth plus twice the shift stays at 4P +
  // 18. For P = 20 that is 100 − 2 = 98.
  double Shift;      // sun profile shift −k/2
  double PlanetTeeth;
};

TEST_F(BasicSetsTest, BasicSetFitsTheMostPlanetsTheTeethAllow) {
  const std::vector<LayoutCase> cases = {
      {0, 3, 18, 0, 60},     // only k = 0 divides
      {1, 3, 21, 0.5, 58},   // k = −1 and k = 2 tie: the smaller |k|
      {2, 3, 27, -0.5, 56},  // k = −2 found first, k = 1 has the smaller |k|
      {11, 6, 60, 1, 38},   {13, 8, 70, 0, 34},
      {18, 12, 90, 0, 24},  {20, 14, 100, -1, 20},
  };
  for (const auto& c : cases) {
    Build(10, 1, c.P);
    // The gears are numbered sun, planets, ring. The count must be right before the loops below
    // index by it, hence the fatal check.
    ASSERT_EQ(GearCount, c.Planets + 2) << "P " << c.P;
    EXPECT_EQ(Gears[1].ToothCount, c.SunTeeth) << "P " << c.P;
    EXPECT_EQ(Gears[1].ProfileShift, c.Shift) << "P " << c.P;
    // Half the tooth sum plus the shift is the distance sun to planet, and it must equal the one
    // planet to ring. For P = 2 it is (27 + 56 − 1) / 2 = 41, and (138 − 56) / 2 = 41. All terms
    // are whole or half numbers, so the exact comparison further down holds.
    const double distance = 0.5 * (c.SunTeeth + c.PlanetTeeth + 2 * c.Shift);
    for (int i = 1; i <= c.Planets; ++i) {
      const GearDat& planet = Gears[1 + i];
      EXPECT_EQ(planet.ToothCount, c.PlanetTeeth) << "P " << c.P;
      EXPECT_EQ(planet.Distance, distance) << "P " << c.P;
      EXPECT_NEAR(planet.PositionAngle, 2 * Pi * (i - 1) / c.Planets, 1e-12) << "P " << c.P;
    }
    const GearDat& ring = Gears[GearCount];
    EXPECT_EQ(ring.ToothCount, 138) << "P " << c.P;
    EXPECT_EQ(ring.BodyRadius, 77) << "P " << c.P;
    // Every planet meshes with sun and ring, and with nothing else.
    EXPECT_EQ(MeshCount, 2 * c.Planets) << "P " << c.P;
    // The carrier is a closed polygon through the planet centres.
    ASSERT_EQ(CarrierCount, c.Planets) << "P " << c.P;
    for (int b = 1; b <= c.Planets; ++b) {
      EXPECT_EQ(Carriers[b].GearA, b + 1) << "P " << c.P;
      // The last bar returns to gear 2, the first planet. With three planets the bars run 2-3, 3-4
      // and 4-2.
      EXPECT_EQ(Carriers[b].GearB, b == c.Planets ? 2 : b + 2) << "P " << c.P;
    }
  }
}

// [SECTION] Example 10: operating modes

struct ModeCase {
  int Variant;
  // Relative speeds are measured against the carrier, so a member's absolute speed is Orbit plus
  // its own value, and a member that stands still has the value −Orbit.
  double Orbit, Sun, Planet, Ring;  // OrbitSpeed of all; RelativeSpeed of each member
  TColor SunFill, RingFill;
  int Help, Model, StartMode, ModelHelp, WolfSymbols;
  const char* Title;
};

// The speeds tell which member stands. Variant 1 has Orbit 0, so the carrier is fixed; variant 2
// gives the ring 1 − 1 = 0; variant 3 gives the sun 1 − 1 = 0 and the ring 1 + 18 / 138 = 1.130.
TEST_F(BasicSetsTest, BasicSetModesFixOneMemberEach) {
  // P = 0: sun 18, planets 60, ring 138.
  const std::vector<ModeCase> cases = {
      {1, 0, -138.0 / 18, 138.0 / 60, 1, 0x00FFFF, 0x0000FF, 10, 0, 1, 0, 0, "Standgetriebe"},
      {2, 1, 138.0 / 18, -138.0 / 60, -1, 0x00FFFF, 0x0000FF, 50, 1, 4, 50, 1,
       "Planetengetriebe"},
      {3, 1, -1, 18.0 / 60, 18.0 / 138, 0x0000FF, 0x00FFFF, 70, 1010, 2, 6020, 0,
       "Planetengetriebe"},
      // Beyond the catalogue: the sun stands as in variant 3, nothing else of variant 3.
      {4, 1, -1, 18.0 / 60, 18.0 / 138, 0x00FFFF, 0x0000FF, 1, 0, 1, 0, 0, "Planetengetriebe"},
  };
  for (const auto& c : cases) {
    Build(10, c.Variant, 0);
    ASSERT_EQ(GearCount, 5) << c.Variant;
    // Sun and ring carry the carrier's orbit speed too, although their centres do not move,
    // because their relative speeds are counted from it.
    for (int k = 1; k <= GearCount; ++k) EXPECT_EQ(Gears[k].OrbitSpeed, c.Orbit) << c.Variant;
    EXPECT_DOUBLE_EQ(Gears[1].RelativeSpeed, c.Sun) << c.Variant;
    for (int k = 2; k <= 4; ++k) EXPECT_DOUBLE_EQ(Gears[k].RelativeSpeed, c.Planet) << c.Variant;
    EXPECT_DOUBLE_EQ(Gears[5].RelativeSpeed, c.Ring) << c.Variant;
    EXPECT_EQ(Gears[1].FillColor, c.SunFill) << c.Variant;
    EXPECT_EQ(Gears[5].FillColor, c.RingFill) << c.Variant;
    // The second colour depends on the fill alone, whichever member has it: fill 0x00FFFF goes
    // with 0x000080, and fill 0x0000FF with 0x800080.
    EXPECT_EQ(Gears[1].SecondColor, c.SunFill == 0x00FFFF ? 0x000080u : 0x800080u) << c.Variant;
    EXPECT_EQ(Gears[5].SecondColor, c.RingFill == 0x0000FF ? 0x800080u : 0x000080u) << c.Variant;
    EXPECT_EQ(ExampleHelpContext, c.Help) << c.Variant;
    EXPECT_EQ(Form.Help, c.Help) << c.Variant;
    EXPECT_EQ(ModelId[SlotA], c.Model) << c.Variant;
    EXPECT_EQ(ModelStartMode[SlotA], c.StartMode) << c.Variant;
    EXPECT_EQ(ModelHelpContext, c.ModelHelp) << c.Variant;
    EXPECT_EQ(WolfSymbolCount, c.WolfSymbols) << c.Variant;
    EXPECT_EQ(TitleLines[0], c.Title) << c.Variant;
    // The hint is one string of five fields parted by carriage returns: example number, key, first
    // title line, dashes and variant.
    EXPECT_EQ(HintText, "10\rGrundtyp_PLG\r" + std::string(c.Title) + "\r---\r" +
                            std::to_string(c.Variant));
  }
}

// Variant 2 is the mode whose ring stands still. The shaft fields are positions in ShaftNames,
// which counts from 1, so the fixed shaft 3 is the one named C.
TEST_F(BasicSetsTest, BasicSetWolfSymbolHasTheFixedRingOnShaftC) {
  Build(10, 2, 0);
  ASSERT_EQ(WolfSymbolCount, 1);
  const WolfSymbolDat& w = WolfSymbols[1];
  EXPECT_EQ(w.Orientation, 1);
  EXPECT_EQ(w.ShortShaft, 2);
  EXPECT_EQ(w.DriveShaft, 2);
  EXPECT_EQ(w.FixedShaft, 3);
  EXPECT_EQ(w.ShaftNames[1], "A");
  EXPECT_EQ(w.ShaftNames[2], "B");
  EXPECT_EQ(w.ShaftNames[3], "C");
}

// [SECTION] Slider rebuilds and the animated angles

TEST_F(BasicSetsTest, BasicSetRestartsItsAnimationOnEveryBuild) {
  Build(10, 2, 7);
  std::vector<double> phases;
  // The reference is taken from a fresh build, before anything moves. The vector counts from 0 and
  // the gears from 1, hence the k − 1 in the comparison below.
  for (int k = 1; k <= GearCount; ++k) {
    EXPECT_EQ(Gears[k].OrbitAngle, 0) << k;
    phases.push_back(Gears[k].SpinAngle);  // the tooth phases alone
  }
  // Values that no build would leave behind stand in for a running animation, so an angle carried
  // over into the next build shows up.
  for (int k = 1; k <= GearCount; ++k) {
    Gears[k].OrbitAngle = 1.25;
    Gears[k].SpinAngle = -3.5;
  }
  BuildGearbox(10, 2, false);  // a language switch, say
  ASSERT_EQ(GearCount, static_cast<int>(phases.size()));
  for (int k = 1; k <= GearCount; ++k) {
    EXPECT_EQ(Gears[k].OrbitAngle, 0) << k;
    EXPECT_DOUBLE_EQ(Gears[k].SpinAngle, phases[k - 1]) << k;
    EXPECT_EQ(Gears[k].SpinOffset, 0) << k;
  }
}

// Which examples force the mesh analysis on a rebuild in place, and which keep their angles.
struct RebuildCase {
  int Id, Variant;
  // An example that is not forced ends a rebuild in place with no meshes listed and with its orbit
  // angles as they were.
  bool Forced;  // mesh analysis and angles from 0 on every build
};

TEST_F(BasicSetsTest, OnlyTheSliderExamplesAnalyseMeshesOnARebuildInPlace) {
  for (const RebuildCase c : {RebuildCase{10, 1, true}, RebuildCase{15, 1, true},
                              RebuildCase{20, 1, false}, RebuildCase{50, 2, false}}) {
    Build(c.Id, c.Variant, 3);
    // The first build must have found meshes; otherwise a count of zero after the rebuild would
    // prove nothing.
    ASSERT_GT(MeshCount, 0) << c.Id;
    // The marker 0.75 separates the two behaviours: a forced example returns it to 0, the others
    // keep it.
    Gears[2].OrbitAngle = 0.75;
    BuildGearbox(c.Id, c.Variant, false);
    EXPECT_EQ(MeshCount > 0, c.Forced) << c.Id;
    EXPECT_EQ(Gears[2].OrbitAngle, c.Forced ? 0 : 0.75) << c.Id;
  }
}

TEST_F(BasicSetsTest, SliderRangesAndUse) {
  struct Case {
    int Id, Max;
    bool Used;
  };
  // Examples 20 and 50 still get a range up to 20, the same as example 10, so only TrackBarUsed
  // tells whether the slider has an effect.
  for (const Case c : {Case{10, 20, true}, Case{15, 7, true}, Case{20, 20, false},
                       Case{50, 20, false}}) {
    Build(c.Id, 1, 0);
    EXPECT_EQ(Form.TrackBar.Max, c.Max) << c.Id;
    EXPECT_EQ(TrackBarUsed, c.Used) << c.Id;
  }
}

// A rebuild in place can meet a slider left beyond the example's range by another example; the
// set then builds as at the end of its own range instead of with zero-tooth planets.
TEST_F(BasicSetsTest, SliderBeyondTheRangeBuildsAsAtItsEnd) {
  struct Case {
    // End is the limit of the example's own range nearest to Position. Followed unclamped,
    // position 45 in example 10 would ask for 60 − 90 = −30 planet teeth.
    int Id, Position, End;
  };
  for (const Case c : {Case{10, 29, 20}, Case{10, 45, 20}, Case{10, -6, 0}, Case{15, 12, 7},
                       Case{15, -33, 0}}) {
    // A normal build at the end of the range supplies the reference values, which are saved before
    // the second build overwrites the globals.
    Build(c.Id, 2, c.End);
    const int gears = GearCount;
    const std::string title = TitleLines[1];
    const double sunSpeed = Gears[1].RelativeSpeed;

    // The wide range lets the stray position stand, and the rebuild in place leaves that range
    // alone, so the example itself has to limit the value it reads.
    Form.TrackBar = {-100, 100, c.Position, 0};
    BuildGearbox(c.Id, 2, false);
    EXPECT_EQ(GearCount, gears) << c.Id << " at " << c.Position;
    EXPECT_EQ(TitleLines[1], title) << c.Id << " at " << c.Position;
    EXPECT_EQ(Gears[1].RelativeSpeed, sunSpeed) << c.Id << " at " << c.Position;
    for (int k = 1; k <= GearCount; ++k) {
      // Title and sun speed do not cover the planets and the ring. A division by a zero tooth
      // count would appear there as infinity or NaN.
      EXPECT_TRUE(std::isfinite(Gears[k].RelativeSpeed)) << c.Id << " gear " << k;
      EXPECT_TRUE(std::isfinite(Gears[k].ToothCount)) << c.Id << " gear " << k;
    }
  }
}

// [SECTION] Example 15

struct CombinationCase {
  int P;
  double FirstPlanets, SecondPlanets;  // teeth of gears 2-4 and 7-9
  const char* Ratio;                   // title line 1
  const char* German;                  // title line 2 in German
};

// The ratio is the fixed-axle stage times the planetary stage with its ring held. At P = 0 the
// first ring has 48 teeth and the second sun 63, giving −(48 / 15) · (1 + 135 / 63) = −10.057; at
// P = 7 it is −(90 / 15) · (1 + 135 / 105) = −13.714.
TEST_F(BasicSetsTest, CombinationShowsRatioAndEfficiency) {
  const std::vector<CombinationCase> cases = {
      {0, 16, 36, "i = -10.057", "Wirkungsgradabschätzung: 0.965"},
      {7, 37, 15, "i = -13.714", "Wirkungsgradabschätzung: 0.970"},
  };
  for (const auto& c : cases) {
    Build(15, 1, c.P);
    ASSERT_EQ(GearCount, 10) << c.P;
    for (int k = 2; k <= 4; ++k) EXPECT_EQ(Gears[k].ToothCount, c.FirstPlanets) << c.P;
    for (int k = 7; k <= 9; ++k) EXPECT_EQ(Gears[k].ToothCount, c.SecondPlanets) << c.P;
    EXPECT_EQ(Gears[5].ToothCount + 15, Gears[6].ToothCount) << c.P;
    EXPECT_EQ(Gears[6].ToothCount + 2 * c.SecondPlanets, 135) << c.P;
    EXPECT_EQ(TitleLines[1], c.Ratio) << c.P;
    EXPECT_EQ(TitleLines[2], c.German) << c.P;
    EXPECT_EQ(MeshCount, 12) << c.P;
  }
  Language = "en";
  // The slider still stands at 7 from the last case, so the English text shows that case's
  // efficiency, 0.970.
  BuildGearbox(15, 1, false);
  EXPECT_EQ(TitleLines[0], "Gear set with fixed axles and with planetary gears");
  EXPECT_EQ(TitleLines[2], "Estimation of efficency: 0.970");
}

TEST_F(BasicSetsTest, CombinationDrivesTheSecondSunFromTheFirstRing) {
  Build(15, 1, 4);
  // Speeds scaled by 5: the input turns at 5, the second ring stands.
  EXPECT_DOUBLE_EQ(AbsoluteSpeed(1), 5);
  // Gears 2 to 5 belong to the stage with fixed axles, so none of them orbits.
  for (int k = 2; k <= 5; ++k) EXPECT_EQ(Gears[k].OrbitSpeed, 0) << k;
  EXPECT_DOUBLE_EQ(AbsoluteSpeed(6), AbsoluteSpeed(5));
  EXPECT_NEAR(AbsoluteSpeed(10), 0, 1e-15);
  EXPECT_EQ(Gears[6].Partner, 5);
  EXPECT_EQ(Gears[5].Partner, 6);  // made symmetric by the mesh analysis
  // The ratio in the title is the input over the second carrier.
  const double ratio = std::stod(TitleLines[1].substr(4));
  EXPECT_NEAR(AbsoluteSpeed(1) / Gears[10].OrbitSpeed, ratio, 5e-4);
  EXPECT_LT(ratio, 0);
  EXPECT_EQ(SpeedScale, 5.0);
  ASSERT_EQ(CarrierCount, 9);
  // A pair of equal numbers names one gear alone, here the fixed axles 2 to 4. Planets 7, 8 and 9
  // are joined in a triangle, and each is also paired with gear 10.
  const int pairs[9][2] = {{2, 2}, {3, 3}, {4, 4}, {7, 8}, {7, 10}, {8, 9}, {8, 10}, {9, 7}, {9, 10}};
  for (int c = 1; c <= 9; ++c) {
    EXPECT_EQ(Carriers[c].GearA, pairs[c - 1][0]) << c;
    EXPECT_EQ(Carriers[c].GearB, pairs[c - 1][1]) << c;
  }
}

// [SECTION] Example 20

TEST_F(BasicSetsTest, UnequalPlanetsSitOnWholeMeshSteps) {
  Build(20, 1, 0);
  ASSERT_EQ(GearCount, 7);
  EXPECT_EQ(Gears[2].ToothCount, 121);
  EXPECT_EQ(Gears[2].Name, "3");
  // A planet fits only where its angle is a whole number of these steps. Even spacing would need
  // 159 / 5 = 31.8 steps, so the planets sit at 0, 32, 64, 95 and 127 instead; 32 steps are
  // 72.45°.
  const double step = 2 * Pi / 159;
  const std::vector<std::string> labels = {"0.00°", "72.45°", "144.91°", "215.09°", "287.55°"};
  ASSERT_EQ(CarrierCount, 10);
  for (int i = 1; i <= 5; ++i) {
    const GearDat& planet = Gears[2 + i];
    const double steps = planet.PositionAngle / step;
    EXPECT_NEAR(steps, std::nearbyint(steps), 1e-9) << i;
    EXPECT_EQ(Carriers[i].GearA, 1);
    EXPECT_EQ(Carriers[i].GearB, 2 + i);
    EXPECT_EQ(Carriers[i].Label, labels[i - 1]) << i;
    EXPECT_EQ(Carriers[5 + i].Label, "") << i;
    EXPECT_EQ(planet.Decorations[3], 3) << i;
    EXPECT_EQ(planet.Decorations[2], i == 5 ? 3 : 0) << i;
  }
  EXPECT_EQ(MeshCount, 10);
  EXPECT_EQ(TitleLines[1], "Vergl. Einbaubedingung  (z1+z3)/p");
}

TEST_F(BasicSetsTest, PairedPlanetsAreTwentyOneMeshStepsApart) {
  Build(20, 2, 0);
  ASSERT_EQ(GearCount, 8);
  EXPECT_EQ(Gears[1].ToothCount, 62);
  EXPECT_EQ(Gears[2].ToothCount, 121);
  // The 183 steps are the teeth of sun and ring, 62 + 121. Three pairs divide them evenly, so
  // pairs lie 61 steps or 120° apart.
  const double step = 2 * Pi / 183;
  for (int pair = 0; pair < 3; ++pair) {
    const double first = Gears[3 + 2 * pair].PositionAngle;
    const double second = Gears[4 + 2 * pair].PositionAngle;
    EXPECT_NEAR(second - first, 21 * step, 1e-12) << pair;
    // The sum is twice the pair's middle angle, so this puts the middles at 0°, 120° and 240°.
    EXPECT_NEAR(first + second, 2 * pair * 4 * Pi / 6, 1e-12) << pair;
  }
  for (int c = 1; c <= CarrierCount; ++c) EXPECT_EQ(Carriers[c].Label, "") << c;
  EXPECT_EQ(CarrierCount, 12);
  EXPECT_EQ(MeshCount, 12);
  EXPECT_EQ(TitleLines[1], "Paarweise Anordnung");
}

TEST_F(BasicSetsTest, UnequalPlanetsRunWithTheRingFixed) {
  for (const int variant : {1, 2}) {
    Build(20, variant, 0);
    EXPECT_NEAR(AbsoluteSpeed(2), 0, 1e-15) << variant;
    // In variant 2 the sun turns at 121 / 62 = 1.952 and the carrier at 121 / 183 = 0.661.
    EXPECT_DOUBLE_EQ(AbsoluteSpeed(1), Gears[2].ToothCount / Gears[1].ToothCount) << variant;
    // The sun turns the carrier at z1/(z1 + z_ring) of its own speed.
    EXPECT_DOUBLE_EQ(Gears[3].OrbitSpeed * (Gears[1].ToothCount + 121), 121) << variant;
  }
}

// [SECTION] Example 50

TEST_F(BasicSetsTest, PlanetsInSeriesLineUpInTheFirstVariant) {
  Build(50, 1, 0);
  ASSERT_EQ(GearCount, 8);
  EXPECT_EQ(Gears[8].ToothCount, 92);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Gears[2 + i].BodyRadius, -2.5) << i;
    // Gears 2 to 4 are the inner planets and 5 to 7 the outer ones. Equal angles put each outer
    // planet on the ray from the sun through its inner partner.
    EXPECT_EQ(Gears[5 + i].PositionAngle, Gears[2 + i].PositionAngle) << i;
    EXPECT_EQ(Gears[5 + i].Distance, 37.5) << i;
  }
  EXPECT_EQ(MeshCount, 9);
  ASSERT_EQ(CarrierCount, 21);
  EXPECT_EQ(Carriers[1].Color, 0x000080u);
  EXPECT_EQ(Carriers[2].Color, NoColor);
  for (int c = 1; c <= 15; ++c) EXPECT_EQ(Carriers[c].Layer, 1) << c;
  for (int c = 16; c <= 21; ++c) {
    EXPECT_EQ(Carriers[c].Layer, MaxGears + 1) << c;
    // Bars 16 to 21 each name a single gear, the planets 2 to 7 in order.
    EXPECT_EQ(Carriers[c].GearA, c - 14) << c;
    EXPECT_EQ(Carriers[c].GearB, c - 14) << c;
  }
}

TEST_F(BasicSetsTest, PlanetsInSeriesTurnOutOfLineInTheSecondVariant) {
  Build(50, 2, 0);
  ASSERT_EQ(GearCount, 8);
  EXPECT_EQ(Gears[1].ToothCount, 45);
  EXPECT_EQ(Gears[8].ToothCount, 90);
  // The triangle sun - planet "2" - planet "3" with sides 64, 36 and 73 (in teeth).
  const double turn = std::acos((64.0 * 64 + 73 * 73 - 36 * 36) / (2 * 64 * 73));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Gears[2 + i].BodyRadius, 0) << i;
    EXPECT_NEAR(Gears[5 + i].PositionAngle - Gears[2 + i].PositionAngle, turn, 1e-12) << i;
  }
  EXPECT_EQ(MeshCount, 9);
  ASSERT_EQ(CarrierCount, 12);
  // Each inner planet is tied to the outer planet of another pair: gear 2 has gear 5 as its own
  // partner but is joined here to 7.
  const int crossPairs[3][2] = {{2, 7}, {3, 5}, {4, 6}};
  for (int c = 10; c <= 12; ++c) {
    EXPECT_EQ(Carriers[c].GearA, crossPairs[c - 10][0]) << c;
    EXPECT_EQ(Carriers[c].GearB, crossPairs[c - 10][1]) << c;
    EXPECT_EQ(Carriers[c].Layer, MaxGears + 1) << c;
  }
}

// [SECTION] Texts and topics of all four

struct TextCase {
  int Id, Variant;
  const char* Key;
  const char* English0;
  const char* English1;
  int Help;
};

TEST_F(BasicSetsTest, EnglishTitlesKeysAndTopics) {
  const std::vector<TextCase> cases = {
      {10, 1, "Grundtyp_PLG", "Gear set with fixed axles", "", 10},
      {10, 3, "Grundtyp_PLG", "Planetary gears", "", 70},
      {15, 1, "Grundtyp_Kombination", "Gear set with fixed axles and with planetary gears",
       "i = -10.057", 75},
      {20, 1, "Ungleich_verteilte_Planeten", "Unequal angle distribution of planet gears",
       "Assembly condition  (z1+z3)/p", 80},
      {20, 2, "Ungleich_verteilte_Planeten", "Unequal angle distribution of planet gears",
       "Arrangement in pairs", 80},
      {50, 1, "Serienplanet", "Planets in series", "", 160},
  };
  // The language is set before the builds because the titles are composed during a build.
  Language = "en";
  for (const auto& c : cases) {
    Build(c.Id, c.Variant, 0);
    EXPECT_EQ(TitleLines[0], c.English0) << c.Id;
    EXPECT_EQ(TitleLines[1], c.English1) << c.Id;
    // The inner find locates the first carriage return and the outer one the second, so the cut
    // keeps the number and the key, which stays the same in English.
    EXPECT_EQ(HintText.substr(0, HintText.find('\r', HintText.find('\r') + 1)),
              std::to_string(c.Id) + "\r" + c.Key)
        << c.Id;
    EXPECT_EQ(Form.Help, c.Help) << c.Id;
  }
}

}  // namespace
}  // namespace tavrix::test::BasicPlanetarySetsTestFile
