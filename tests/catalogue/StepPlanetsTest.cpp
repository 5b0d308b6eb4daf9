// Step planets and compound sets: the step planet's five applications (40), the mechanism after
// Dizezavi do Zoriz (45), the ZF Servoplan (60) and the Ravigneaux set (70): counts, exchanged
// members, held members, titles and the geometry that makes the planets mesh.
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "model/plv_calc.h"

namespace tavrix::test::StepPlanetsTestFile {
namespace {

class StepPlanetsTest : public CatalogueTest {
 protected:
};

// [SECTION] Example 40

struct StepPlanetCase {
  int Variant;
  int Gears, Carriers;
  int Help;
  const char* Line1;  // German TitleLines[1]
  int Ring;           // index of the ring after the exchanges
  double RingTeeth;
  int Held;           // the member that stands still; 0 = the carrier
  double Scale;       // SpeedScale
};

TEST_F(StepPlanetsTest, StepPlanetVariants) {
  const std::vector<StepPlanetCase> cases = {
      {1, 8, 3, 100, "(Anwendung z. B. in Renk-Windkraftgetrieben)", 8, 94, 0, 0.5},
      {2, 8, 3, 100, "", 8, 71, 8, 0.5},
      {3, 4, 1, 100, "", 4, 38, 4, 2},
      {4, 5, 4, 110, "Uhrwerk nach Duzuzid Ezadar (um 1830)", 1, 230, 4, 1},
      {5, 11, 0, 140, "IWAMATIC", 1, 117, 1, 1},
  };
  for (const auto& c : cases) {
    BuildGearbox(40, c.Variant, true);
    const std::string at = "variant " + std::to_string(c.Variant);
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(CarrierCount, c.Carriers) << at;
    EXPECT_EQ(ExampleHelpContext, c.Help) << at;
    EXPECT_EQ(TitleLines[1], c.Line1) << at;
    EXPECT_EQ(Gears[c.Ring].Name, "4") << at;
    EXPECT_EQ(Gears[c.Ring].ToothCount, c.RingTeeth) << at;
    EXPECT_EQ(SpeedScale, c.Scale) << at;
    if (c.Held == 0)
      EXPECT_EQ(Gears[2].OrbitSpeed, 0) << at;
    else
      EXPECT_NEAR(AbsoluteSpeed(c.Held), 0, 1e-12) << at;
    EXPECT_EQ(RollerRingCount, 1) << at;
  }
}

TEST_F(StepPlanetsTest, StepPlanetTitlesInEnglish) {
  Language = "en";
  BuildGearbox(40, 1, true);
  EXPECT_EQ(TitleLines[0], "Gear set with fixed axles and step \"planets\"");
  EXPECT_EQ(TitleLines[1], "(Application for example in RENK-wind energy gearboxes)");
  BuildGearbox(40, 4, true);
  EXPECT_EQ(TitleLines[0], "Epicyclic gear train with step planets");
  EXPECT_EQ(TitleLines[1], "Clockwork by Duzuzid Ezadar (about 1830)");
}

TEST_F(StepPlanetsTest, SmallStepPlanetExchangesSunAndSecondStep) {
  BuildGearbox(40, 3, true);
  EXPECT_EQ(Gears[1].Name, "3");
  EXPECT_EQ(Gears[1].ToothCount, 27);
  EXPECT_EQ(Gears[1].Module, 1);
  EXPECT_EQ(Gears[1].AddendumFactor, 0.75);
  EXPECT_EQ(Gears[3].Name, "1");
  EXPECT_EQ(Gears[3].ToothCount, 39);
  EXPECT_EQ(Gears[3].Module, 0.2);
  EXPECT_EQ(Gears[4].AddendumFactor, 0.75);  // the ring takes the second step's addendum
  // The carrier keeps the numbers it had: now from the sun to the planet.
  EXPECT_EQ(Carriers[1].GearA, 3);
  EXPECT_EQ(Carriers[1].GearB, 2);
}

TEST_F(StepPlanetsTest, ClockworkKeepsTheSunStill) {
  BuildGearbox(40, 4, true);
  const GearDat& sun = Gears[4];
  EXPECT_EQ(sun.Name, "1");
  EXPECT_EQ(sun.ToothCount, 115);
  EXPECT_EQ(sun.ProfileShift, -1);
  EXPECT_EQ(sun.RollerRing, 1);
  EXPECT_NEAR(AbsoluteSpeed(4), 0, 1e-12);
  EXPECT_GT(std::fabs(AbsoluteSpeed(1)), 0.01);  // the ring turns
  // The toothless wheel of the train: Round(0.45·(230 − 115)) = 52, half-even of 51.75.
  EXPECT_EQ(Gears[5].ToothCount, 52);
  EXPECT_EQ(Gears[5].Distance, 0.5 * (230 - 57.5 - 2));
  EXPECT_EQ(Gears[3].FillColor, 0xFF8888u);  // the pinion, now behind the second step
}

TEST_F(StepPlanetsTest, IwamaticAddsHatchedDiscsAndNoPartners) {
  BuildGearbox(40, 5, true);
  EXPECT_TRUE(SectionView2);
  for (int k = 9; k <= 11; ++k) {
    EXPECT_TRUE(Gears[k].Hatched) << k;
    EXPECT_FALSE(Gears[k].TeethShown) << k;
  }
  EXPECT_EQ(Gears[9].ToothCount, 117 - 15);
  EXPECT_EQ(Gears[9].FillColor, 0x8888FFu);
  EXPECT_EQ(Gears[10].Name, "");
  EXPECT_EQ(Gears[10].ToothCount, 80);
  EXPECT_EQ(Gears[10].BodyRadius, 0.5 * 102 - 1.5);
  EXPECT_EQ(Gears[10].RelativeSpeed, 0);
  EXPECT_EQ(Gears[10].FillColor, 0xFF8888u);
  EXPECT_EQ(Gears[11].ToothCount, 43);
  EXPECT_EQ(Gears[11].BodyRadius, 0.5 * 0.7 * 80 - 1.5);
  EXPECT_EQ(Gears[11].FillColor, 0x88FFFFu);
  // 45·52 + 20·117 is a multiple of 3, yet the IWAMATIC links no partners.
  for (int k = 1; k <= GearCount; ++k) EXPECT_EQ(Gears[k].Partner, 0) << k;
}

TEST_F(StepPlanetsTest, StepPlanetsArePartneredWhenTheyCanBeAssembled) {
  BuildGearbox(40, 1, true);
  for (int b = 2; b <= 4; ++b) {
    EXPECT_EQ(Gears[b].Partner, b + 3) << b;
    EXPECT_EQ(Gears[b + 3].Partner, b) << b;  // made symmetric by the mesh analysis
  }
}

// [SECTION] Example 45

TEST_F(StepPlanetsTest, DizezaviMechanismOnlyThePinionDoesNotOrbit) {
  BuildGearbox(45, 1, true);
  ASSERT_EQ(GearCount, 5);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(Gears[k].OrbitSpeed, k == 2 ? 0 : 1) << k;
  EXPECT_DOUBLE_EQ(AbsoluteSpeed(3), 0);
  EXPECT_DOUBLE_EQ(AbsoluteSpeed(1), 1);
  EXPECT_DOUBLE_EQ(AbsoluteSpeed(2), -107.0 / 18);
  EXPECT_EQ(TitleLines[0], "Getriebe nach Dizezavi do Zoriz");
  ASSERT_EQ(HolePitchCount, 1);
  EXPECT_EQ(HolePitches[1].Positions, 7);
  EXPECT_EQ(HolePitches[1].HoleCount, 6);
  EXPECT_EQ(HolePitches[1].PocketDistance, 15 + 0.25 * 77);
  EXPECT_EQ(HolePitches[1].PocketRadius, 12.5);
  EXPECT_NEAR(CentreDistance(4, 5), 0.5 * (13 + 23), 1e-12);
  EXPECT_EQ(MeshCount, 3);
}

// [SECTION] Example 60

struct ServoplanCase {
  int Variant;
  int Gears;
  int Ring, FirstThird, FirstFourth;  // indices
  const char* Title;
};

TEST_F(StepPlanetsTest, ServoplanLayoutsAndTheSunAtForty) {
  const std::vector<ServoplanCase> cases = {
      {1, 10, 4, 5, 7, "ZF-Servoplan"},
      {2, 10, 4, 5, 7, "ZF-Servoplan"},
      {3, 15, 10, 4, 6, "ZF-Servoplan  (Variante mit zusätzlichen Stufenplaneten)"},
      {4, 15, 10, 4, 6, "ZF-Servoplan  (Variante mit zusätzlichen Stufenplaneten)"},
  };
  for (const auto& c : cases) {
    BuildGearbox(60, c.Variant, true);
    const std::string at = "variant " + std::to_string(c.Variant);
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(TitleLines[0], c.Title) << at;
    EXPECT_NEAR(AbsoluteSpeed(1), 40, 1e-9) << at;
    EXPECT_NEAR(AbsoluteSpeed(c.Ring), 0, 1e-12) << at;
    EXPECT_EQ(Gears[c.Ring].FillColor, 0x0000FFu) << at;
    ASSERT_EQ(CarrierCount, 6) << at;
    // Each gear "4" meshes with one gear "3" (they share a plane).
    const GearDat& q = Gears[c.FirstThird];
    const double working = 0.5 * (50 + q.ToothCount + 2 * q.ProfileShift);
    for (int j = 0; j < 4; ++j) {
      const int third = c.FirstThird + j / 2;
      EXPECT_NEAR(CentreDistance(c.FirstFourth + j, third), working, 1e-9) << at << " j " << j;
      EXPECT_EQ(Gears[c.FirstFourth + j].Plane, q.Plane) << at;
    }
  }
  // The undrawn frame of the variants with step planets.
  EXPECT_EQ(Gears[15].FillColor, 0u);
  EXPECT_EQ(Gears[15].SecondColor, 0u);
  EXPECT_EQ(Gears[15].BodyRadius, 18.5 + 54);
}

TEST_F(StepPlanetsTest, ServoplanEnglishTitles) {
  Language = "en";
  BuildGearbox(60, 3, true);
  EXPECT_EQ(TitleLines[0], "ZF-Servoplan  (variant with additional step planets)");
  EXPECT_EQ(TitleLines[1], "Gearbox for servo-assisted drives");
}

// [SECTION] Example 70

TEST_F(StepPlanetsTest, RavigneauxHoldsTheSecondSunOrTheRing) {
  for (const auto& [variant, held, turning] : {std::tuple{1, 12, 8}, std::tuple{2, 8, 12}}) {
    BuildGearbox(70, variant, true);
    ASSERT_EQ(GearCount, 12);
    EXPECT_NEAR(AbsoluteSpeed(held), 0, 1e-12) << variant;
    EXPECT_GT(std::fabs(AbsoluteSpeed(turning)), 0.1) << variant;
  }
  EXPECT_EQ(Gears[12].ToothCount, 32);
  EXPECT_EQ(CarrierCount, 12);
  // Each short planet meshes with a long planet, both with the sun or the ring.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(CentreDistance(2 + i, 5 + i), 16, 1e-9) << i;
    EXPECT_EQ(Gears[9 + i].Partner, 5 + i) << i;
  }
}

// [SECTION] Rebuilds in place

// The exchanged members (40: 3-5) and the copies (40: 5, 60) keep the angles of their slots.
TEST_F(StepPlanetsTest, RebuildInPlaceKeepsEveryMemberTurning) {
  for (int variant = 1; variant <= 5; ++variant) ExpectRebuildInPlaceKeepsAngles(40, variant);
  ExpectRebuildInPlaceKeepsAngles(45, 1);
  for (int variant = 1; variant <= 4; ++variant) ExpectRebuildInPlaceKeepsAngles(60, variant);
  for (int variant = 1; variant <= 2; ++variant) ExpectRebuildInPlaceKeepsAngles(70, variant);
}

}  // namespace
}  // namespace tavrix::test::StepPlanetsTestFile
