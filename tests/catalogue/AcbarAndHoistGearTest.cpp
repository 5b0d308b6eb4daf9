// Acbar variants (125, 128) and the open planetary hoist gear (132): the members and meshes of
// every variant, the member each variant holds and the ratio it gives, the pins that couple the
// stages or move the rings, and rebuilds in place.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "model/Animation.h"
#include "model/plv_calc.h"
#include "tools/ModelJson.h"

namespace tavrix::test::AcbarAndHoistGearTestFile {
namespace {

class AcbarAndHoistGearTest : public CatalogueTest {
 protected:
  static void RunTicks(int Ticks) {
    const double step = AnimationStep();
    for (int t = 0; t < Ticks; ++t) AdvanceAnimation(step);
  }
  static std::vector<std::pair<int, int>> MeshPairs() {
    std::vector<std::pair<int, int>> pairs;
    for (int m = 1; m <= MeshCount; ++m) pairs.emplace_back(Meshes[m][1].Gear, Meshes[m][2].Gear);
    return pairs;
  }
};

using Pairs = std::vector<std::pair<int, int>>;

// [SECTION] Every variant

struct VariantCase {
  int Id, Variant;
  const char* Key;
  int Gears, Carriers, HoleCircles;
  Pairs Meshes;
  const char* Line0;  // German
  const char* Line1;
  int Help;
  int Model, ModelGroup, ModelMode, ModelHelp;  // 3D slot A
  double Scale;
};

TEST_F(AcbarAndHoistGearTest, EveryVariantBuildsItsMembersAndMeshes) {
  const char* acbar = "Acbar-Variante";
  const char* hoist0 = "Offenes Planetengetriebe";
  const char* hoist1 = "(Anwendung in Chisholm-Moore-Hubzügen)";
  const Pairs oneStage = {{1, 2}, {3, 4}};
  const Pairs hoist = {{1, 2}, {5, 6}, {7, 10}, {7, 11}};
  const std::vector<VariantCase> cases = {
      {125, 1, "Acbarvariante", 6, 0, 0, oneStage, acbar, "", 317, 41, 0, 2, 6110, 5},
      {125, 2, "Acbarvariante", 6, 0, 0, oneStage, acbar, "", 317, 42, 41, 2, 6110, 5},
      {125, 3, "Acbarvariante", 6, 0, 0, oneStage, acbar, "", 317, 0, 0, 1, 0, 5},
      {125, 4, "Acbarvariante", 6, 0, 0, oneStage, acbar, "Standgetriebe", 317, 0, 0, 1, 0, 1},
      {125, 5, "Acbarvariante_1", 11, 0, 1, {{1, 2}, {8, 9}}, acbar, "", 317, 0, 0, 1, 0, 5},
      {128, 1, "Acbarvariante", 10, 0, 0, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}, acbar, "", 317,
       0, 0, 1, 0, 5},
      {132, 1, "Flaschenzug_Chrisholm_Moore", 11, 2, 0, hoist, hoist0, hoist1, 670, 0, 0, 1, 0, 5},
      {132, 2, "Flaschenzug_Chrisholm_Moore", 11, 2, 0, hoist, hoist0, hoist1, 670, 0, 0, 1, 0, 5},
      {132, 3, "Flaschenzug_Chrisholm_Moore", 11, 2, 0, hoist, hoist0, hoist1, 670, 0, 0, 1, 0, 5},
      {132, 4, "Flaschenzug_Chrisholm_Moore", 11, 2, 0, hoist, hoist0, hoist1, 670, 0, 0, 1, 0, 5},
  };
  for (const auto& c : cases) {
    BuildGearbox(c.Id, c.Variant, true);
    const std::string at = std::to_string(c.Id) + ":" + std::to_string(c.Variant);
    const auto lines = HintLines();
    ASSERT_EQ(lines.size(), 5u) << at;
    EXPECT_EQ(lines[1], c.Key) << at;
    EXPECT_EQ(lines[4], std::to_string(c.Variant)) << at;
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(CarrierCount, c.Carriers) << at;
    EXPECT_EQ(HolePitchCount, c.HoleCircles) << at;
    EXPECT_EQ(RollerRingCount, 1) << at;
    EXPECT_EQ(MeshPairs(), c.Meshes) << at;
    EXPECT_EQ(TitleLines[0], c.Line0) << at;
    EXPECT_EQ(TitleLines[1], c.Line1) << at;
    EXPECT_EQ(ExampleHelpContext, c.Help) << at;
    EXPECT_EQ(ModelId[SlotA], c.Model) << at;
    EXPECT_EQ(ModelGroupId[SlotA], c.ModelGroup) << at;
    EXPECT_EQ(ModelStartMode[SlotA], c.ModelMode) << at;
    EXPECT_EQ(ModelHelpContext, c.ModelHelp) << at;
    EXPECT_EQ(SpeedScale, c.Scale) << at;
    EXPECT_FALSE(TrackBarUsed) << at;  // no example here reads the slider
    EXPECT_EQ(Form.TrackBar.Max, 20) << at;
  }
}

TEST_F(AcbarAndHoistGearTest, EnglishTitlesAndNames) {
  Language = "en";
  BuildGearbox(125, 4, true);
  EXPECT_EQ(TitleLines[0], "Acbar variant");
  EXPECT_EQ(TitleLines[1], "Gear set with fixed axles");
  BuildGearbox(128, 1, true);
  EXPECT_EQ(Gears[10].Name, "in");
  BuildGearbox(132, 3, true);
  EXPECT_EQ(TitleLines[0], "Open planetary gear train");
  EXPECT_EQ(TitleLines[1], "(Application in Chisholm-Moore-hoists)");
  EXPECT_EQ(Gears[1].Name, "4  (out)");
  EXPECT_EQ(Gears[5].Name, "4  (out)");  // the copy behind
  EXPECT_EQ(Gears[7].Name, "1  (in)");
  Language = "de";
  BuildGearbox(132, 3, false);
  EXPECT_EQ(Gears[1].Name, "4  (ab)");
  EXPECT_EQ(Gears[7].Name, "1  (an)");
}

TEST_F(AcbarAndHoistGearTest, TwoStageVariantExistsOnlyAsVariantOne) {
  for (const int variant : {2, 3, 0, -1}) {
    BuildGearbox(128, variant, true);
    EXPECT_EQ(GearCount, 0) << variant;
    EXPECT_EQ(RollerRingCount, 0) << variant;
    EXPECT_EQ(HintText, "") << variant;
    EXPECT_EQ(TitleLines[0], "") << variant;
  }
}

// [SECTION] Held members and ratios

struct RatioCase {
  int Id, Variant;
  std::vector<int> Held;  // members that stand still
  int Output, Input;
  double Ratio;           // AbsoluteSpeed(Output) / AbsoluteSpeed(Input)
};

TEST_F(AcbarAndHoistGearTest, EachVariantHoldsItsMemberAndGivesItsRatio) {
  const std::vector<RatioCase> cases = {
      // ring 1 held, the eccentric's shaft (6) drives; v1 takes the output from ring 3
      {125, 1, {1}, 3, 6, 19.0 / 744},
      {125, 2, {1}, 4, 6, -7.0 / 68},
      {125, 3, {4}, 1, 6, 7.0 / 75},
      {125, 4, {5, 6}, 4, 1, 75.0 / 68},  // the eccentric stands: fixed axles
      {125, 5, {1}, 9, 11, -29.0 / 171},
      {128, 1, {1}, 5, 10, 309.0 / 4712},
      // the rings only circle; the output 1 turns
      {132, 1, {2, 6}, 1, 7, 38.0 / 527},
      {132, 2, {2, 6}, 1, 7, 38.0 / 961},
      {132, 3, {2, 6}, 5, 7, 38.0 / 527},
      {132, 4, {2, 6}, 5, 7, 38.0 / 961},
  };
  for (const auto& c : cases) {
    BuildGearbox(c.Id, c.Variant, true);
    const std::string at = std::to_string(c.Id) + ":" + std::to_string(c.Variant);
    for (const int held : c.Held) EXPECT_NEAR(AbsoluteSpeed(held), 0, 1e-12) << at << " " << held;
    EXPECT_NEAR(AbsoluteSpeed(c.Output) / AbsoluteSpeed(c.Input), c.Ratio, 1e-12) << at;
  }
}

TEST_F(AcbarAndHoistGearTest, FixedAxleVariantStopsTheEccentricAndGreysItsDiscs) {
  BuildGearbox(125, 4, true);
  for (int k = 1; k <= GearCount; ++k) EXPECT_EQ(Gears[k].OrbitSpeed, 0) << k;
  for (const int k : {5, 6}) {
    EXPECT_EQ(Gears[k].FillColor, 0x808080u) << k;
    EXPECT_EQ(Gears[k].SecondColor, 0xFFFFFFu) << k;
    EXPECT_EQ(Gears[k].NumberColor, 0xFFFFFFu) << k;
  }
  // The colours went round: ring 1 took those of gear 4, and gear 4 those of the shaft.
  EXPECT_EQ(Gears[1].FillColor, 0x0000FFu);
  EXPECT_EQ(Gears[1].SecondColor, 0x800080u);
  EXPECT_EQ(Gears[4].FillColor, 0x00FFFFu);
  EXPECT_EQ(Gears[4].SecondColor, 0x000080u);
  EXPECT_EQ(Gears[4].NumberColor, 0u);  // only the two colours move
}

TEST_F(AcbarAndHoistGearTest, FirstVariantPutsThePinionOnTheEccentric) {
  BuildGearbox(125, 1, true);
  EXPECT_EQ(Gears[3].Distance, 0);
  EXPECT_EQ(Gears[4].Distance, 1);
  EXPECT_EQ(Gears[3].ToothCount, 31);
  EXPECT_EQ(Gears[4].ToothCount, 29);
  EXPECT_EQ(Gears[3].FillColor, 0x0000FFu);
  EXPECT_EQ(Gears[4].FillColor, 0x800000u);
  // Gear 4 turns with gear 2: one body on the eccentric.
  EXPECT_EQ(AbsoluteSpeed(4), AbsoluteSpeed(2));
  EXPECT_EQ(Gears[5].Distance, Gears[2].Distance);  // the eccentric disc stays under gear 2
}

// [SECTION] Pins

// The pins of 125:5 stand in gear 8 and reach into the holes of gear 2: each keeps the distance
// hole radius − pin radius from the centre of a hole, as drawn, while the animation runs.
TEST_F(AcbarAndHoistGearTest, CouplingPinsStayInTheirHoles) {
  BuildGearbox(125, 5, true);
  ASSERT_EQ(HolePitchCount, 1);
  const HolePitchDat& holes = HolePitches[1];
  const GearDat& disc = Gears[2];
  ASSERT_EQ(disc.HoleCircle, 1);
  for (int k = 4; k <= 7; ++k) EXPECT_EQ(Gears[k].Parent, 8) << k;
  const double pinRadius = 0.5 * Gears[4].Module * Gears[4].ToothCount;
  const double play = holes.PocketRadius - pinRadius;
  ASSERT_NEAR(play, 1.5, 1e-12);  // the two eccentricities differ by 1.5
  for (const int ticks : {0, 37, 400}) {
    RunTicks(ticks);
    const Point c = CentreOf(2);
    const double turn = disc.SpinOffset + disc.SpinAngle + holes.StartAngle;
    for (int k = 4; k <= 7; ++k) {
      double nearest = 1e9;
      for (int t = 1; t <= holes.Positions; ++t) {
        const double a = turn + t * 2 * Pi / holes.Positions;
        const Point hole{c.X + holes.PocketDistance * std::sin(a),
                         c.Y + holes.PocketDistance * std::cos(a)};
        nearest = std::min(nearest, Gap(CentreOf(k), hole));
      }
      EXPECT_NEAR(nearest, play, 1e-9) << "pin " << k << " after " << ticks << " ticks";
    }
  }
}

// The pins on the planet shafts move the rings of 132: each keeps its place on its ring, which
// circles about the output without turning, and lies inside the ring's oval body.
TEST_F(AcbarAndHoistGearTest, HoistPinsCarryTheirRingsRoundWithoutTurningThem) {
  for (const int variant : {3, 4}) {
    BuildGearbox(132, variant, true);
    const std::string at = "variant " + std::to_string(variant);
    ASSERT_EQ(Gears[2].ModulationGear, -2) << at;
    ASSERT_EQ(Gears[6].ModulationGear, -2) << at;
    EXPECT_EQ(StyleRows[1].Amplitude, -3) << at;
    EXPECT_EQ(StyleRows[1].BodyAmplitude, -3) << at;
    const std::vector<std::pair<int, int>> pinsOfRing = {{3, 2}, {4, 2}, {8, 6}, {9, 6}};
    std::vector<Point> offsets;
    for (const auto& [pin, ring] : pinsOfRing) {
      const Point p = CentreOf(pin), r = CentreOf(ring);
      offsets.push_back({p.X - r.X, p.Y - r.Y});
    }
    const double e = Gap(CentreOf(2), CentreOf(1));
    for (const int ticks : {0, 123, 500}) {
      RunTicks(ticks);
      // The two rings stay on opposite sides of the output at the eccentricity.
      EXPECT_NEAR(Gap(CentreOf(6), CentreOf(1)), e, 1e-9) << at;
      EXPECT_NEAR(Gap(CentreOf(2), CentreOf(6)), 2 * e, 1e-9) << at;
      for (std::size_t i = 0; i < pinsOfRing.size(); ++i) {
        const auto [pin, ring] = pinsOfRing[i];
        const Point p = CentreOf(pin), r = CentreOf(ring);
        EXPECT_NEAR(p.X - r.X, offsets[i].X, 1e-9) << at << " pin " << pin;
        EXPECT_NEAR(p.Y - r.Y, offsets[i].Y, 1e-9) << at << " pin " << pin;
        // The body line of ring r waves with the spin of gear 2, two lobes.
        const GearDat& g2 = Gears[2];
        const double phi = std::atan2(p.X - r.X, p.Y - r.Y);
        const double body = Gears[ring].BodyRadius +
                            StyleRows[1].BodyAmplitude *
                                std::cos(StyleRows[1].Lobes * (g2.SpinAngle + g2.SpinOffset - phi));
        const double pinRadius = 0.5 * Gears[pin].Module * Gears[pin].ToothCount;
        EXPECT_LT(Gap(p, r) + pinRadius, body) << at << " pin " << pin;
      }
    }
  }
}

// [SECTION] Hidden members

TEST_F(AcbarAndHoistGearTest, HoistVariantsOneAndTwoOnlyHideTheRearPair) {
  for (const auto& [hidden, shown] : {std::pair{1, 3}, std::pair{2, 4}}) {
    BuildGearbox(132, hidden, true);
    const std::string hiddenModel = ModelJson();
    BuildGearbox(132, shown, true);
    const std::vector<MemberColours> table = {
        {0x0000FF, 0x800080}, {0x808000, 0xFFFF00}, {0xFF0000, 0xFFFF00}, {0xFF0000, 0xFFFF00}};
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(Gears[k].FillColor, table[k - 1].Fill) << shown << " gear " << k;
      EXPECT_EQ(Gears[k].SecondColor, table[k - 1].Second) << shown << " gear " << k;
      SetColours(Gears[k], kHidden);
    }
    // The copies behind them keep what they copied.
    EXPECT_EQ(Gears[5].FillColor, 0x0000FFu);
    EXPECT_EQ(Gears[6].FillColor, 0x800000u);
    HintText.back() = static_cast<char>('0' + hidden);  // the variant line
    EXPECT_EQ(ModelJson(), hiddenModel) << hidden << " and " << shown;
  }
}

// [SECTION] Rebuilds in place

TEST_F(AcbarAndHoistGearTest, RebuildInPlaceKeepsEveryMemberTurning) {
  for (int variant = 1; variant <= 5; ++variant) ExpectRebuildInPlaceKeepsAngles(125, variant);
  ExpectRebuildInPlaceKeepsAngles(128, 1);
  for (int variant = 1; variant <= 4; ++variant) ExpectRebuildInPlaceKeepsAngles(132, variant);
}

}  // namespace
}  // namespace tavrix::test::AcbarAndHoistGearTestFile
