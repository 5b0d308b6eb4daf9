// Power-split gearboxes: the wheel hub (250), the MAAG wind-turbine gearbox (260) and the rope
// drum (270). The shaft speeds of every variant are checked against the two stages solved afresh
// from the tooth counts; then the members the tests can tell apart, titles, 3D slot, slider and
// rebuilds in place.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"

namespace tavrix::test::PowerSplitGearboxesTestFile {
namespace {

using PowerSplitTest = CatalogueTest;

// [SECTION] Shaft speeds

// The six shafts of two coupled stages.
enum Shaft { S1, R1, C1, S2, R2, C2, ShaftCount };

using ShaftSpeeds = std::array<double, ShaftCount>;

struct Join {
  Shaft A, B;
};

// Two stages with stationary ratios I1 and I2 (sun against ring with the carrier held), the
// first carrier held, two pairs of shafts joined and one shaft at speed 1: six linear equations,
// solved by Gaussian elimination with partial pivoting.
ShaftSpeeds SolveCoupledStages(double I1, double I2, Join First, Join Second, Shaft Driven) {
  using Row = std::array<double, ShaftCount + 1>;  // coefficients, right-hand side
  std::array<Row, ShaftCount> a{};
  // Willis: (S − C) = I·(R − C).
  a[0][S1] = 1, a[0][R1] = -I1, a[0][C1] = I1 - 1;
  a[1][S2] = 1, a[1][R2] = -I2, a[1][C2] = I2 - 1;
  a[2][C1] = 1;
  a[3][First.A] = 1, a[3][First.B] = -1;
  a[4][Second.A] = 1, a[4][Second.B] = -1;
  a[5][Driven] = 1, a[5][ShaftCount] = 1;
  for (int col = 0; col < ShaftCount; ++col) {
    int pivot = col;
    for (int r = col + 1; r < ShaftCount; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    std::swap(a[col], a[pivot]);
    for (int r = 0; r < ShaftCount; ++r) {
      if (r == col) continue;
      const double f = a[r][col] / a[col][col];
      for (int c = col; c <= ShaftCount; ++c) a[r][c] -= f * a[col][c];
    }
  }
  ShaftSpeeds speeds{};
  for (int s = 0; s < ShaftCount; ++s) speeds[s] = a[s][ShaftCount] / a[s][s];
  return speeds;
}

// One variant: where its members sit after the build, their tooth counts, how the stages are
// coupled, and the overall ratio between the two outer shafts.
struct SplitCase {
  int Id, Variant;
  std::array<int, ShaftCount> Gear;  // gear of each shaft; for a carrier, one of its planets
  double FirstSun, FirstPlanet, FirstRing;
  double SecondSun, SecondPlanet, SecondStep, SecondRing;  // SecondStep 0: simple planets
  Join First, Second;
  Shaft Driven;  // at 1 before the speed scale
  double Scale;  // SpeedScale
  Shaft In, Out;
  double Ratio;  // speed of In over speed of Out
};

// The overall ratios were worked out separately, in exact fractions, from the tooth counts; the
// hub's variants 2-5 reach 20, −20, 1037 and −1036.
const std::vector<SplitCase> kSplitCases = {
    // Wheel hub: the second ring sits in slot 6, the second sun in slot 10.
    {250, 1, {1, 5, 2, 10, 6, 7}, 31, 38, 107, 19, 44, 0, 107, {S1, C2}, {R1, R2}, S2, 10,
     S2, R1, -16799.0 / 589},
    {250, 2, {1, 5, 2, 10, 6, 7}, 17, 40, 97, 23, 37, 0, 97, {S1, S2}, {R1, R2}, S1, 8,
     S1, C2, 20},
    {250, 3, {1, 5, 2, 10, 6, 7}, 25, 38, 101, 19, 41, 0, 101, {S1, S2}, {R1, R2}, S1, 8,
     S1, C2, -20},
    {250, 4, {1, 5, 2, 10, 6, 7}, 23, 19, 61, 28, 23, 0, 74, {S1, S2}, {R1, R2}, S1, 5,
     S1, C2, 1037},
    {250, 5, {1, 5, 2, 10, 6, 7}, 28, 23, 74, 23, 19, 0, 61, {S1, S2}, {R1, R2}, S1, 5,
     S1, C2, -1036},
    // Wind turbine: the rotor drives; the second sun is the fast output.
    {260, 1, {1, 5, 2, 6, 10, 7}, 27, 30, 87, 17, 22, 0, 61, {R1, C2}, {S1, R2}, R1, 0.5,
     S2, R1, 2471.0 / 153},
    {260, 2, {1, 5, 2, 6, 10, 7}, 29, 34, 97, 17, 31, 0, 79, {R1, C2}, {S1, R2}, R1, 0.5,
     S2, R1, 10447.0 / 493},
    // Rope drum: the motor on the second sun, the drum on the joined rings (1) or the second
    // ring's shaft (2).
    {270, 1, {1, 5, 2, 6, 13, 7}, 25, 41, 107, 17, 47, 21, 85, {S1, C2}, {R1, R2}, S1, 1,
     S2, R1, -33267.0 / 525},
    {270, 2, {1, 5, 2, 6, 13, 7}, 25, 41, 107, 17, 47, 21, 85, {R1, C2}, {S1, R2}, R1, 0.1,
     S2, R1, 31545.0 / 525},
};

// The speed of a shaft in the built model: a carrier's is the orbit of its planets.
double BuiltSpeed(const SplitCase& c, Shaft s) {
  const int gear = c.Gear[s];
  return s == C1 || s == C2 ? Gears[gear].OrbitSpeed : AbsoluteSpeed(gear);
}

TEST_F(PowerSplitTest, ShaftSpeedsAreThoseOfTheTwoCoupledStages) {
  for (const SplitCase& c : kSplitCases) {
    BuildGearbox(c.Id, c.Variant, true);
    const std::string at = std::to_string(c.Id) + ":" + std::to_string(c.Variant);
    EXPECT_EQ(Gears[c.Gear[S1]].ToothCount, c.FirstSun) << at;
    EXPECT_EQ(Gears[c.Gear[C1]].ToothCount, c.FirstPlanet) << at;
    EXPECT_EQ(Gears[c.Gear[R1]].ToothCount, c.FirstRing) << at;
    EXPECT_EQ(Gears[c.Gear[S2]].ToothCount, c.SecondSun) << at;
    EXPECT_EQ(Gears[c.Gear[C2]].ToothCount, c.SecondPlanet) << at;
    EXPECT_EQ(Gears[c.Gear[R2]].ToothCount, c.SecondRing) << at;
    EXPECT_EQ(SpeedScale, c.Scale) << at;

    const double i1 = -c.FirstRing / c.FirstSun;
    const double i2 = c.SecondStep > 0 ? -(c.SecondPlanet / c.SecondSun) *
                                             (c.SecondRing / c.SecondStep)
                                       : -c.SecondRing / c.SecondSun;
    const ShaftSpeeds expected = SolveCoupledStages(i1, i2, c.First, c.Second, c.Driven);
    for (int s = 0; s < ShaftCount; ++s)
      EXPECT_NEAR(BuiltSpeed(c, Shaft(s)), c.Scale * expected[s], 1e-9 * c.Scale)
          << at << " shaft " << s;
    EXPECT_NEAR(BuiltSpeed(c, c.In) / BuiltSpeed(c, c.Out), c.Ratio, 1e-9 * std::fabs(c.Ratio))
        << at;
  }
}

// Every planet rolls on its sun: its spin against the carrier is the sun's times −zs/zp.
TEST_F(PowerSplitTest, PlanetsRollOnTheirSuns) {
  for (const SplitCase& c : kSplitCases) {
    BuildGearbox(c.Id, c.Variant, true);
    const std::string at = std::to_string(c.Id) + ":" + std::to_string(c.Variant);
    struct Stage {
      int Sun, FirstPlanet;
      double SunTeeth, PlanetTeeth;
    };
    for (const Stage& st : {Stage{c.Gear[S1], 2, c.FirstSun, c.FirstPlanet},
                            Stage{c.Gear[S2], 7, c.SecondSun, c.SecondPlanet}}) {
      for (int p = st.FirstPlanet; p < st.FirstPlanet + 3; ++p) {
        const double carrier = Gears[p].OrbitSpeed;
        EXPECT_NEAR(Gears[p].RelativeSpeed,
                    -(st.SunTeeth / st.PlanetTeeth) * (AbsoluteSpeed(st.Sun) - carrier), 1e-9)
            << at << " planet " << p;
      }
    }
  }
}

// [SECTION] Members

struct HubCase {
  int Variant;
  double SunBody, SecondSunBody, RingBody, SecondRingBody;
  TColor SunFill, CarrierColour;
  int Help;
};

TEST_F(PowerSplitTest, WheelHubMembersByVariant) {
  const std::vector<HubCase> cases = {
      {1, 15.5 - 4, 0.5, 53.5 + 8, 53.5 + 8, 0x808000, 0x808000, 930},
      {2, 8.5 - 6, 11.5 - 2.5, 48.5 + 8, 48.5 + 8, 0x00FFFF, NoColor, 940},
      {3, 0, 0, 50.5 + 8, 50.5 + 8, 0x00FFFF, NoColor, 940},
      {4, 0, 14 - 2.5, 30.5 + 8, 37 + 6, 0x00FFFF, NoColor, 940},
      {5, 14 - 4.5, 0, 37 + 6, 30.5 + 3, 0x00FFFF, NoColor, 940},
  };
  for (const HubCase& c : cases) {
    BuildGearbox(250, c.Variant, true);
    const std::string at = "variant " + std::to_string(c.Variant);
    ASSERT_EQ(GearCount, 10) << at;
    ASSERT_EQ(CarrierCount, 3) << at;
    EXPECT_EQ(Gears[1].BodyRadius, c.SunBody) << at;
    EXPECT_EQ(Gears[1].FillColor, c.SunFill) << at;
    EXPECT_EQ(Gears[5].BodyRadius, c.RingBody) << at;
    // After the exchange: the second ring next to the first, the second sun last.
    EXPECT_EQ(Gears[6].Name, "3") << at;
    EXPECT_EQ(Gears[6].Plane, 1) << at;
    EXPECT_EQ(Gears[6].BodyRadius, c.SecondRingBody) << at;
    EXPECT_EQ(Gears[6].FillColor, 0x0000FFu) << at;
    EXPECT_EQ(Gears[10].Name, "1") << at;
    EXPECT_EQ(Gears[10].BodyRadius, c.SecondSunBody) << at;
    EXPECT_EQ(Gears[5].Partner, 6) << at;  // the rings are one part, even with unequal teeth
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(Carriers[k].GearA, 6 + k) << at;
      EXPECT_EQ(Carriers[k].GearB, k == 3 ? 7 : 7 + k) << at;
      EXPECT_EQ(Carriers[k].Color, c.CarrierColour) << at;
    }
    EXPECT_EQ(ExampleHelpContext, c.Help) << at;
  }
}

// Variants outside 1..5 take the values of variant 5.
TEST_F(PowerSplitTest, WheelHubBeyondItsVariantsRepeatsTheFifth) {
  BuildGearbox(250, 5, true);
  const std::vector<GearDat> fifth(Gears.begin() + 1, Gears.begin() + GearCount + 1);
  const double scale = SpeedScale;
  for (const int variant : {6, 9, 0}) {
    BuildGearbox(250, variant, true);
    const std::string at = "variant " + std::to_string(variant);
    ASSERT_EQ(GearCount, static_cast<int>(fifth.size())) << at;
    for (int k = 1; k <= GearCount; ++k) {
      EXPECT_EQ(Gears[k].ToothCount, fifth[k - 1].ToothCount) << at << " gear " << k;
      EXPECT_EQ(Gears[k].BodyRadius, fifth[k - 1].BodyRadius) << at << " gear " << k;
      EXPECT_EQ(Gears[k].RelativeSpeed, fifth[k - 1].RelativeSpeed) << at << " gear " << k;
    }
    EXPECT_EQ(SpeedScale, scale) << at;
    EXPECT_EQ(TitleLines[1], "") << at;
    EXPECT_EQ(ModelId[SlotA], 0) << at;
  }
}

TEST_F(PowerSplitTest, WindTurbineAndRopeDrumMembers) {
  BuildGearbox(260, 2, true);
  ASSERT_EQ(GearCount, 10);
  EXPECT_EQ(Gears[1].BodyRadius, 14.5 - 4);
  EXPECT_EQ(Gears[10].Name, "3");
  EXPECT_EQ(Gears[10].FillColor, 0x808000u);
  EXPECT_EQ(Gears[10].BodyRadius, 39.5 + 5);
  EXPECT_EQ(Carriers[1].Color, NoColor);
  EXPECT_EQ(ExampleHelpContext, 950);

  for (const int variant : {1, 2}) {
    BuildGearbox(270, variant, true);
    const std::string at = "variant " + std::to_string(variant);
    ASSERT_EQ(GearCount, 13) << at;
    ASSERT_EQ(CarrierCount, 3) << at;
    EXPECT_EQ(Carriers[1].GearA, 10) << at;
    EXPECT_EQ(Carriers[1].Color, variant == 1 ? 0x808000u : NoColor) << at;
    // The step planets' second gears sit on the first and turn with them.
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(Gears[10 + j].Plane, 2) << at;
      EXPECT_EQ(Gears[10 + j].Distance, Gears[7 + j].Distance) << at;
      EXPECT_EQ(Gears[10 + j].PositionAngle, Gears[7 + j].PositionAngle) << at;
      EXPECT_EQ(Gears[10 + j].RelativeSpeed, Gears[7 + j].RelativeSpeed) << at;
      EXPECT_EQ(Gears[10 + j].OrbitSpeed, Gears[7 + j].OrbitSpeed) << at;
    }
    EXPECT_EQ(Gears[13].FillColor, variant == 1 ? 0x800080u : Gears[1].FillColor) << at;
    EXPECT_EQ(ExampleHelpContext, 1020) << at;
  }
  // Variant 1: the drum (both rings) turns at −z1/z5.
  BuildGearbox(270, 1, true);
  EXPECT_NEAR(AbsoluteSpeed(13), -25.0 / 107, 1e-12);
  EXPECT_NEAR(AbsoluteSpeed(5), -25.0 / 107, 1e-12);
}

// [SECTION] Titles, 3D slot, slider

struct TitleCase {
  int Id, Variant;
  const char* Language;
  const char* Line0;
  const char* Line1;
};

TEST_F(PowerSplitTest, TitlesInBothLanguages) {
  const char* split = "Überlagerungsgetriebe mit innerer Leistungsverzweigung";
  const std::vector<TitleCase> cases = {
      {250, 1, "de", split, "(Anwendung z. B. als Untersetzung in Radnaben)"},
      {250, 1, "en", "Planetary gear with inner power split",
       "(Application for example in wheel hubs)"},
      {250, 4, "de", split, ""},
      {250, 2, "en", "Planetary gear with inner power split", ""},
      {260, 1, "de", split, "(Anwendung z. B. in MAAG-Windkraftgetrieben)"},
      {260, 2, "en", "Gearbox with inner power split",
       "(Application for example in MAAG-wind energy gearboxes)"},
      {270, 1, "de", split, "(Anwendung z. B. als Antrieb in Seiltrommeln)"},
      {270, 1, "en", "Gearbox with inner power split",
       "(Application for example in drive trains of hoisting drums)"},
      {270, 2, "de", split, ""},
  };
  for (const TitleCase& c : cases) {
    Language = c.Language;
    BuildGearbox(c.Id, c.Variant, true);
    const std::string at = std::to_string(c.Id) + ":" + std::to_string(c.Variant) + " " + c.Language;
    EXPECT_EQ(TitleLines[0], c.Line0) << at;
    EXPECT_EQ(TitleLines[1], c.Line1) << at;
    const auto lines = HintLines();
    ASSERT_EQ(lines.size(), 5u) << at;
    EXPECT_EQ(lines[3], *c.Line1 ? c.Line1 : "---") << at;
  }
}

TEST_F(PowerSplitTest, OnlyTheWheelHubNamesA3DModel) {
  BuildGearbox(250, 1, true);
  EXPECT_EQ(ModelId[SlotA], 111);
  EXPECT_EQ(ModelStartMode[SlotA], 1);
  EXPECT_EQ(ModelGroupId[SlotA], 0);
  EXPECT_EQ(ModelHelpContext, 930);  // from the example's topic
  EXPECT_EQ(ModelId[SlotB], 0);
  for (const auto& [id, variant] : {std::array{250, 2}, std::array{250, 5}, std::array{260, 1},
                                    std::array{270, 1}, std::array{270, 2}}) {
    BuildGearbox(id, variant, true);
    EXPECT_EQ(ModelId[SlotA], 0) << id << ":" << variant;
    EXPECT_EQ(ModelHelpContext, 0) << id << ":" << variant;
  }
}

// None of them reads the slider: the same model wherever it stands.
TEST_F(PowerSplitTest, TheSliderChangesNothing) {
  for (const SplitCase& c : kSplitCases) {
    const std::string at = std::to_string(c.Id) + ":" + std::to_string(c.Variant);
    Form.TrackBar = {0, 20, 0, 0};
    BuildGearbox(c.Id, c.Variant, true);
    EXPECT_FALSE(TrackBarUsed) << at;
    const std::vector<GearDat> atZero(Gears.begin() + 1, Gears.begin() + GearCount + 1);
    Form.SetTrackBarPosition(20);
    BuildGearbox(c.Id, c.Variant, false);
    ASSERT_EQ(GearCount, static_cast<int>(atZero.size())) << at;
    for (int k = 1; k <= GearCount; ++k) {
      EXPECT_EQ(Gears[k].Distance, atZero[k - 1].Distance) << at << " gear " << k;
      EXPECT_EQ(Gears[k].RelativeSpeed, atZero[k - 1].RelativeSpeed) << at << " gear " << k;
    }
  }
}

// [SECTION] Rebuilds in place

// The language switch rebuilds in place: the exchanged sun and ring of the wheel hub keep
// turning from where they were.
TEST_F(PowerSplitTest, RebuildInPlaceKeepsEveryMemberTurning) {
  for (const SplitCase& c : kSplitCases) ExpectRebuildInPlaceKeepsAngles(c.Id, c.Variant);
}

}  // namespace
}  // namespace tavrix::test::PowerSplitGearboxesTestFile
