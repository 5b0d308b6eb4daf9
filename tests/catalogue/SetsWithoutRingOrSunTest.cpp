// Sets without ring or sun gears: the compound minus set and the chain of idlers (90), the triple
// planet (100) and the eccentric gearboxes (130): counts, titles and their ratios, which member
// stands still, the geometry that makes the gears mesh, the slider of the circular translation
// and rebuilds in place.
#include <cmath>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "model/Animation.h"
#include "model/plv_calc.h"

namespace tavrix::test::SetsWithoutRingOrSunTestFile {
namespace {

class SetsWithoutRingOrSunTest : public CatalogueTest {
 protected:
  // Working centre distance of two gears of one module 1 without profile shift: the sum of the
  // pitch radii, or their difference where one is a ring.
  static double MeshDistance(int A, int B, bool Internal) {
    const double za = Gears[A].ToothCount, zb = Gears[B].ToothCount;
    return 0.5 * (Internal ? std::fabs(za - zb) : za + zb);
  }
  static void RunTicks(int Ticks) {
    const double step = AnimationStep();
    for (int t = 0; t < Ticks; ++t) AdvanceAnimation(step);
  }
  static std::string At(int Id, int Variant) {
    return std::to_string(Id) + ":" + std::to_string(Variant);
  }
};

// [SECTION] Example 90

struct MinusSetCase {
  int Variant;
  int Gears, Carriers, Meshes, RollerRings;
  int Held;       // the member that stands still
  int Output;     // the central member the carrier drives
  bool Minus;     // carrier held, held member and output turn opposite ways
  double Scale;   // SpeedScale
  const char* German;
  const char* English;
};

const std::vector<MinusSetCase> kMinusSetCases = {
    {1, 14, 12, 12, 1, 1, 6, true, 1.0, "Minusgetriebe ohne Hohlräder", "Minus gear set without ring gears"},
    {2, 17, 15, 15, 1, 1, 7, true, 2.0, "Minusgetriebe ohne Hohlräder", "Minus gear set without ring gears"},
    {3, 11, 9, 9, 1, 1, 5, true, 0.5, "Minusgetriebe ohne Hohlräder", "Minus gear set without ring gears"},
    {4, 14, 22, 12, 0, 14, 1, false, 1.0, "Plusgetriebe", "Plus gear set"},
    {5, 13, 20, 11, 0, 13, 1, false, 1.0, "Plusgetriebe", "Plus gear set"},
    {6, 14, 22, 12, 0, 14, 1, false, 1.0, "Plusgetriebe", "Plus gear set"},  // beyond the catalogue
};

TEST_F(SetsWithoutRingOrSunTest, MinusSetVariantsHoldOneCentralGearAndDriveTheOther) {
  for (const auto& c : kMinusSetCases) {
    const std::string at = At(90, c.Variant);
    Build(90, c.Variant);
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(CarrierCount, c.Carriers) << at;
    EXPECT_EQ(MeshCount, c.Meshes) << at;
    EXPECT_EQ(RollerRingCount, c.RollerRings) << at;
    EXPECT_EQ(ExampleHelpContext, 220) << at;
    EXPECT_EQ(TitleLines[0], c.German) << at;
    EXPECT_EQ(SpeedScale, c.Scale) << at;
    EXPECT_FALSE(TrackBarUsed) << at;
    EXPECT_EQ(ModelId[SlotA], 0) << at;
    EXPECT_NEAR(AbsoluteSpeed(c.Held), 0, 1e-12) << at;
    EXPECT_GT(std::fabs(AbsoluteSpeed(c.Output)), 0.1) << at;
    // With the carrier held the two central gears turn opposite ways in a minus set and the
    // same way in a plus set.
    const double stationary = Gears[c.Output].RelativeSpeed / Gears[c.Held].RelativeSpeed;
    EXPECT_EQ(stationary < 0, c.Minus) << at << " ratio " << stationary;
    Language = "en";
    Build(90, c.Variant, 0, false);
    EXPECT_EQ(TitleLines[0], c.English) << at;
    Language = "de";
  }
}

TEST_F(SetsWithoutRingOrSunTest, CompoundSetPlanetsStartAPitchOnAndOnlyRoomyIdlersAreSpoked) {
  struct Case {
    int Variant, Planets;
    bool SpokedIdlers;
  };
  for (const Case c : {Case{1, 4, false}, Case{2, 5, true}, Case{3, 3, false}}) {
    Build(90, c.Variant);
    const int p = c.Planets;
    for (int k = 1; k <= p; ++k) {
      const GearDat& planet = Gears[k + 1];
      EXPECT_EQ(planet.Name, "4" + std::to_string(k + 2)) << c.Variant;
      EXPECT_NEAR(planet.PositionAngle, k * 2 * Pi / p, 1e-12) << c.Variant << " planet " << k;
      // The gear "3" on the planet's shaft and its idler.
      EXPECT_EQ(Gears[p + 2 + k].Name, "3") << c.Variant;
      EXPECT_EQ(Gears[p + 2 + k].PositionAngle, planet.PositionAngle) << c.Variant;
      const GearDat& idler = Gears[2 * p + 2 + k];
      EXPECT_EQ(idler.Name, "2") << c.Variant;
      EXPECT_EQ(idler.RollerRing, c.SpokedIdlers ? 1 : 0) << c.Variant;
    }
  }
  Build(90, 2);
  EXPECT_NEAR(Gears[2].PositionAngle, 72 * Pi / 180, 1e-12);
  EXPECT_EQ(Gears[13].BodyRadius, 6.5);
}

// Each idler meshes with gear "1" and with the gear "3" beside it; in variant 3 it is turned off
// its planet's radius to reach it.
TEST_F(SetsWithoutRingOrSunTest, CompoundSetIdlersMeshWithTheirStepGear) {
  for (const int variant : {1, 2, 3}) {
    Build(90, variant);
    const int p = (GearCount - 2) / 3;
    for (int k = 1; k <= p; ++k) {
      const int planet = k + 1, step = p + 2 + k, idler = 2 * p + 2 + k;
      EXPECT_NEAR(CentreDistance(1, planet), MeshDistance(1, planet, false), 1e-9) << variant;
      EXPECT_NEAR(CentreDistance(idler, step), MeshDistance(idler, step, false), 1e-9) << variant;
      EXPECT_NEAR(CentreDistance(idler, p + 2), MeshDistance(idler, p + 2, false), 1e-9) << variant;
      EXPECT_EQ(Gears[idler].PositionAngle == Gears[planet].PositionAngle, variant != 3) << variant;
    }
  }
  // Variant 3 turns each idler towards the next planet and joins it to that planet's gear "3"
  // too, which it almost reaches.
  Build(90, 3);
  ASSERT_EQ(CarrierCount, 9);
  const int links[3][2] = {{6, 11}, {7, 9}, {8, 10}};
  for (int j = 0; j < 3; ++j) {
    const int step = links[j][0], idler = links[j][1];
    EXPECT_EQ(Carriers[7 + j].GearA, step) << j;
    EXPECT_EQ(Carriers[7 + j].GearB, idler) << j;
    EXPECT_GT(CentreDistance(step, idler), MeshDistance(step, idler, false)) << j;
    EXPECT_LT(CentreDistance(step, idler), MeshDistance(step, idler, false) + 1) << j;
  }
}

TEST_F(SetsWithoutRingOrSunTest, IdlerChainEndsOnTheOuterGearStillMeshingWithTheIdlerBefore) {
  struct Case {
    int Variant;
    int Last;           // the last idler; its copy follows, then the outer gear
    double LastTeeth;
    bool Ring;          // the outer gear is a ring
    const char* Names;  // of gears 1..Last + 2
  };
  for (const Case c : {Case{4, 12, 18, false, "ABCDEFGHIJKLLM"}, Case{5, 11, 44, true, "ABCDEFGHIJKKL"},
                       Case{6, 12, 47, false, "ABCDEFGHIJKLLM"}}) {
    Build(90, c.Variant);
    const int copy = c.Last + 1, outer = c.Last + 2;
    ASSERT_EQ(GearCount, outer) << c.Variant;
    for (int g = 1; g <= GearCount; ++g)
      EXPECT_EQ(Gears[g].Name, std::string(1, c.Names[g - 1])) << c.Variant << " gear " << g;
    EXPECT_EQ(Gears[c.Last].ToothCount, c.LastTeeth) << c.Variant;
    EXPECT_EQ(Gears[outer].BodyRadius > 0.5 * Gears[outer].ToothCount, c.Ring) << c.Variant;
    // Every idler meshes with the one before, the first ones with "A"; a spoke and a link of
    // the carrier each, the link of "B" closing the ring at the last idler.
    ASSERT_EQ(CarrierCount, 2 * (c.Last - 1)) << c.Variant;
    for (int g = 2; g <= c.Last; ++g) {
      const CarrierDat& spoke = Carriers[2 * g - 3];
      const CarrierDat& link = Carriers[2 * g - 2];
      EXPECT_EQ(spoke.GearA * 100 + spoke.GearB, 100 + g) << c.Variant;
      EXPECT_EQ(link.GearA * 100 + link.GearB, g * 100 + (g == 2 ? c.Last : g - 1)) << c.Variant;
    }
    for (int g = 2; g <= c.Last; ++g) {
      const int before = g == 2 ? 1 : g - 1;
      EXPECT_NEAR(CentreDistance(g, before), MeshDistance(g, before, false), 1e-9)
          << c.Variant << " gear " << g;
    }
    EXPECT_NEAR(CentreDistance(copy, outer), MeshDistance(copy, outer, c.Ring), 1e-9) << c.Variant;
    EXPECT_EQ(CentreDistance(copy, c.Last), 0) << c.Variant;
    EXPECT_EQ(Gears[copy].Partner, c.Last) << c.Variant;
    EXPECT_EQ(Gears[c.Last].Partner, copy) << c.Variant;  // made mutual by the mesh analysis
    EXPECT_EQ(Gears[copy].RelativeSpeed, Gears[c.Last].RelativeSpeed) << c.Variant;
  }
}

// [SECTION] Example 100

TEST_F(SetsWithoutRingOrSunTest, TriplePlanetKeepsItsPlanetsAtOneDistanceAndTurnsThemTogether) {
  struct Case {
    int Variant;
    bool Rings[3];  // gears "6", "4", "1" have internal teeth
    int Model, Group;
  };
  for (const Case c : {Case{1, {false, false, false}, 45, 0}, Case{2, {true, false, false}, 46, 45},
                       Case{3, {true, true, false}, 0, 0}, Case{4, {true, true, true}, 0, 0}}) {
    const std::string at = At(100, c.Variant);
    Build(100, c.Variant);
    ASSERT_EQ(GearCount, 12) << at;
    EXPECT_EQ(MeshCount, 9) << at;
    EXPECT_EQ(CarrierCount, 3) << at;
    EXPECT_EQ(ExampleHelpContext, 260) << at;
    EXPECT_EQ(TitleLines[0], "Getriebe mit dreigeteiltem Planet") << at;
    const int centrals[3] = {1, 5, 9};
    for (int j = 0; j < 3; ++j) {
      const GearDat& central = Gears[centrals[j]];
      EXPECT_EQ(central.BodyRadius > 0.5 * central.ToothCount, c.Rings[j]) << at << " " << j;
      for (int i = 1; i <= 3; ++i) {
        const int planet = centrals[j] + i;
        EXPECT_NEAR(Gears[planet].Distance, 54, 1e-12) << at;
        EXPECT_NEAR(Gears[planet].PositionAngle, (i - 1) * 2 * Pi / 3, 1e-12) << at;
        EXPECT_EQ(Gears[planet].RelativeSpeed, Gears[2].RelativeSpeed) << at;  // one body
      }
    }
    EXPECT_NEAR(AbsoluteSpeed(1), 0, 1e-12) << at;
    EXPECT_EQ(ModelId[SlotA], c.Model) << at;
    EXPECT_EQ(ModelGroupId[SlotA], c.Group) << at;
    EXPECT_EQ(ModelStartMode[SlotA], c.Model > 0 ? 2 : 1) << at;  // 1: the reset value
    EXPECT_EQ(ModelHelpContext, c.Model > 0 ? 260 : 0) << at;
  }
  Language = "en";
  Build(100, 1, 0, false);
  EXPECT_EQ(TitleLines[0], "Epicyclic gear train with triple-planets");
}

// The planets turn backwards against the carrier where they roll inside gear "6", and gears "4"
// and "1" turn the planets' way where they are rings themselves.
TEST_F(SetsWithoutRingOrSunTest, TriplePlanetTurnsEachCentralGearByItsMesh) {
  struct Case {
    int Variant;
    double Planet, Fourth, First;  // relative speeds
  };
  const double k = 152.0 / 44;
  for (const Case c : {Case{1, 64.0 / 44, -(64.0 / 44) * (60.0 / 48), -(64.0 / 44) * (90.0 / 18)},
                       Case{2, -k, k * 60 / 48, k * 90 / 18},
                       Case{3, -k, -k * 60 / 168, k * 90 / 18},
                       Case{4, -k, -k * 60 / 168, -k * 90 / 198}}) {
    Build(100, c.Variant);
    EXPECT_NEAR(Gears[2].RelativeSpeed, c.Planet, 1e-12) << c.Variant;
    EXPECT_NEAR(Gears[5].RelativeSpeed, c.Fourth, 1e-12) << c.Variant;
    EXPECT_NEAR(Gears[9].RelativeSpeed, c.First, 1e-12) << c.Variant;
  }
}

// [SECTION] Example 130, variants 1-4

struct NoSunCase {
  int Variant;
  int Help;
  double Eccentricity;  // Distance of gear 1
  double EccentricModule;
  bool EccentricShown;
  int Carriers, Belts, RollerRings;
  int Held;             // 2: the ring; 5: the output
  double Addendum;
  double Scale;
};

TEST_F(SetsWithoutRingOrSunTest, PlusSetWithoutSunsRunsOnItsEccentric) {
  const std::vector<NoSunCase> cases = {
      {1, 317, 8, 1.96 * 17.5 / 20, true, 0, 0, 0, 2, 1.0, 5},
      {2, 317, 2, 1.96 * 7 / 20, true, 0, 0, 0, 5, 0.7, 5},
      {3, 320, 40, 0, false, 2, 0, 1, 2, 1.0, 1},
      {4, 320, 21.5, 0, false, 2, 1, 1, 2, 1.0, 5},
  };
  for (const auto& c : cases) {
    const std::string at = At(130, c.Variant);
    Build(130, c.Variant);
    ASSERT_EQ(GearCount, 6) << at;
    EXPECT_EQ(HintText.substr(0, 29), "130\rPlusgetriebe_ohne_Sonnen\r") << at;
    EXPECT_EQ(TitleLines[0], "Plusgetriebe ohne Sonnen (Exzentergetriebe)") << at;
    EXPECT_EQ(ExampleHelpContext, c.Help) << at;
    EXPECT_EQ(Gears[1].Distance, c.Eccentricity) << at;
    EXPECT_EQ(Gears[3].Distance, c.Eccentricity) << at;
    EXPECT_EQ(Gears[3].Partner, 1) << at;
    EXPECT_EQ(Gears[1].ProfileShift, Gears[2].ProfileShift) << at;
    // The eccentric disc spans 98 % of the wheel's body; without a body it is hidden.
    const GearDat& disc = Gears[4];
    EXPECT_NEAR(disc.Module, c.EccentricModule, 1e-12) << at;
    EXPECT_EQ(disc.FillColor != 0, c.EccentricShown) << at;
    EXPECT_EQ(disc.IsCarrierGear, c.EccentricShown) << at;
    EXPECT_TRUE(Gears[6].IsCarrierGear) << at;
    EXPECT_EQ(CarrierCount, c.Carriers) << at;
    EXPECT_EQ(BeltCount, c.Belts) << at;
    EXPECT_EQ(RollerRingCount, c.RollerRings) << at;
    for (int k = 1; k <= GearCount; ++k) EXPECT_EQ(Gears[k].AddendumFactor, c.Addendum) << at;
    EXPECT_EQ(SpeedScale, c.Scale) << at;
    EXPECT_NEAR(AbsoluteSpeed(c.Held), 0, 1e-12) << at;
    EXPECT_GT(std::fabs(AbsoluteSpeed(c.Held == 2 ? 5 : 2)), 1e-3) << at;
    // Whichever member is held, the eccentric shaft turns at 1 against the ring before the
    // scale.
    EXPECT_NEAR(AbsoluteSpeed(6) - AbsoluteSpeed(2), c.Scale, 1e-12) << at;
  }
  EXPECT_EQ(Gears[6].ToothCount, 45);
  Build(130, 3);
  EXPECT_EQ(Gears[6].ToothCount, 85.5);  // kept fractional
  EXPECT_EQ(Gears[3].ToothCount, 116);
  EXPECT_EQ(Gears[5].ToothCount, 36);
  Language = "en";
  Build(130, 1, 0, false);
  EXPECT_EQ(TitleLines[0], "Plus gear set without sun gears (Eccentric shaft gearbox)");
}

// Both stages have the same tooth difference, so gear 3 rolls round gear 5 at the eccentricity
// of the first stage; in variant 4 a belt takes over the second stage.
TEST_F(SetsWithoutRingOrSunTest, PlusSetWithoutSunsSecondStageMatchesTheEccentric) {
  for (const int variant : {1, 2, 3}) {
    Build(130, variant);
    EXPECT_NEAR(CentreDistance(3, 5), MeshDistance(3, 5, true), 1e-12) << variant;
    EXPECT_EQ(Gears[2].ToothCount - Gears[1].ToothCount,
              Gears[3].ToothCount - Gears[5].ToothCount) << variant;
  }
  Build(130, 4);
  EXPECT_EQ(Belts[1].GearA, 3);
  EXPECT_EQ(Belts[1].GearB, 5);
  EXPECT_EQ(Belts[1].Layer, 1);
  EXPECT_FALSE(Gears[3].TeethShown);
  EXPECT_FALSE(Gears[5].TeethShown);
  EXPECT_EQ(Gears[5].RollerRing, 1);
  // The belt moves its length alike on both pulleys, measured against the turning eccentric.
  const double carrier = Gears[3].OrbitSpeed;
  EXPECT_NEAR(5 * (AbsoluteSpeed(3) - carrier), 12.5 * (AbsoluteSpeed(5) - carrier), 1e-12);
}

// [SECTION] Example 130, variants 5 and 6

TEST_F(SetsWithoutRingOrSunTest, DoubleEccentricTitleGivesTheRatioOfInputToOutput) {
  struct Case {
    int Variant;
    const char* Ratio;
    int Gears;
  };
  for (const Case c : {Case{5, "1000", 9}, Case{6, "-1000", 9}}) {
    for (const char* lang : {"de", "en"}) {
      Language = lang;
      const std::string at = At(130, c.Variant) + " " + lang;
      Build(130, c.Variant);
      ASSERT_EQ(GearCount, c.Gears) << at;
      EXPECT_EQ(TitleLines[1], std::string("i = ") + c.Ratio) << at;
      // The input (gear 9) over the output (gear 1) of the built model.
      const double ratio = AbsoluteSpeed(9) / AbsoluteSpeed(1);
      EXPECT_EQ(FormatNumber(ratio, 3), c.Ratio) << at;
      EXPECT_NEAR(AbsoluteSpeed(6), 0, 1e-12) << at;  // gear "1" is held
      EXPECT_EQ(SpeedScale, 5) << at;
      EXPECT_EQ(ExampleHelpContext, 320) << at;
    }
  }
  Language = "de";
  Build(130, 5);
  EXPECT_EQ(TitleLines[0], "Doppelexzentergetriebe");
  EXPECT_EQ(Gears[1].Name, "6  (Abtrieb)");
  EXPECT_EQ(Gears[4].Name, "Exzenter 4,5");
  EXPECT_EQ(Gears[8].Name, "Exzenter 2,3");
  EXPECT_EQ(Gears[9].Name, "Antrieb");
  Language = "en";
  Build(130, 6, 0, false);
  EXPECT_EQ(TitleLines[0], "Double eccentric planetary");
  EXPECT_EQ(Gears[1].Name, "6  (Output)");
  EXPECT_EQ(Gears[4].Name, "Eccenter 4,5");
  EXPECT_EQ(Gears[9].Name, "Input");
}

// The two eccentrics lie half a turn apart, each pair of gears meshing at its eccentricity.
TEST_F(SetsWithoutRingOrSunTest, DoubleEccentricMeshesOnBothEccentrics) {
  for (const int variant : {5, 6}) {
    Build(130, variant);
    ASSERT_EQ(MeshCount, 3) << variant;
    const int pairs[3][2] = {{1, 2}, {3, 5}, {6, 7}};
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(Meshes[j + 1][1].Gear, pairs[j][0]) << variant;
      EXPECT_EQ(Meshes[j + 1][2].Gear, pairs[j][1]) << variant;
    }
    EXPECT_NEAR(Gears[5].PositionAngle - Gears[2].PositionAngle, Pi, 1e-12) << variant;
    EXPECT_EQ(Gears[8].SpinOffset, Gears[5].PositionAngle) << variant;
    EXPECT_EQ(Gears[7].Partner, 5) << variant;
    EXPECT_EQ(Gears[3].Partner, 2) << variant;
    EXPECT_EQ(Gears[9].ToothCount, Gears[4].ToothCount - (variant == 5 ? 6 : 9) - 1) << variant;
  }
  EXPECT_EQ(Gears[4].ToothCount, 50);  // Round(100 / 2)
  EXPECT_EQ(RollerRings[1].BoreRadius, 25.5);
}

// [SECTION] Example 130, variants 7 and 8: the slider

struct TranslationCase {
  int Variant;
  int P;
  int Pinion, Eccentric;  // indices of the pinion and of the member on the eccentric
  double PinionTeeth;
  double Eccentricity;    // Distance of the member on the eccentric
};

TEST_F(SetsWithoutRingOrSunTest, CircularTranslationSliderShrinksThePinionAndWidensTheEccentric) {
  const std::vector<TranslationCase> cases = {
      {7, 0, 2, 2, 60, -10}, {7, 8, 2, 2, 20, -30}, {8, 0, 1, 2, 60, -10}, {8, 8, 1, 2, 20, -30},
      {8, 3, 1, 2, 45, -17.5},
  };
  for (const auto& c : cases) {
    const std::string at = At(130, c.Variant) + " P " + std::to_string(c.P);
    Build(130, c.Variant, c.P);
    ASSERT_EQ(GearCount, 8) << at;
    EXPECT_TRUE(TrackBarUsed) << at;
    EXPECT_EQ(Form.TrackBar.Max, 8) << at;
    EXPECT_EQ(HintText.substr(0, 19), "130\rKreisschiebung\r") << at;
    EXPECT_EQ(ExampleHelpContext, 330) << at;
    EXPECT_EQ(Gears[c.Pinion].Name, "1") << at;
    EXPECT_EQ(Gears[c.Pinion].ToothCount, c.PinionTeeth) << at;
    EXPECT_EQ(Gears[c.Eccentric].Distance, c.Eccentricity) << at;
    EXPECT_EQ(Gears[1].Distance, 0) << at;
    // The member on the eccentric translates: it orbits at 3 without turning.
    EXPECT_EQ(Gears[2].OrbitSpeed, 3) << at;
    EXPECT_NEAR(AbsoluteSpeed(2), 0, 1e-12) << at;
    EXPECT_EQ(MeshCount, 1) << at;
    EXPECT_EQ(Gears[1].RollerRing, 1) << at;
    // Each pin on gear 2 and its hole round gear 1 sit at one offset: the crank between them
    // keeps the eccentric's length.
    for (int i = 3; i <= 5; ++i) {
      EXPECT_EQ(Gears[i].Parent, 2) << at;
      EXPECT_EQ(Gears[i + 3].Parent, 1) << at;
      EXPECT_NEAR(CentreDistance(i, i + 3), std::fabs(c.Eccentricity), 1e-12) << at;
      EXPECT_EQ(Carriers[i - 2].GearA, i) << at;
      EXPECT_EQ(Carriers[i - 2].GearB, i + 3) << at;
    }
  }
  Language = "en";
  Build(130, 8, 0, false);
  EXPECT_EQ(TitleLines[0], "Circular translation");
}

TEST_F(SetsWithoutRingOrSunTest, CircularTranslationPutsTheRingOnTheCentreInVariantSeven) {
  Build(130, 7, 2);
  EXPECT_EQ(Gears[1].Name, "2");
  EXPECT_EQ(Gears[1].ToothCount, 80);
  EXPECT_EQ(Gears[2].BodyRadius, 0.5 * 50 - 4 - 1);  // the pinion, one module slimmer
  EXPECT_EQ(Gears[3].Distance, 1.5 + 20);             // pins just outside its body
  EXPECT_EQ(RollerRings[1].SpokeColor, MemberPalette[5]);
  Build(130, 8, 2);
  EXPECT_EQ(Gears[2].Name, "2");
  EXPECT_EQ(Gears[2].BodyRadius, 46);
  EXPECT_EQ(Gears[3].Distance, 1.5 + 46);
  EXPECT_EQ(RollerRings[1].SpokeColor, ModelBackgroundColors[1]);
}

// A rebuild in place can meet a slider left at 20 by another example's range: read as 8, the
// pinion keeps 20 teeth instead of none or fewer (60 − 5·20 = −40).
TEST_F(SetsWithoutRingOrSunTest, CircularTranslationReadsAStaleSliderAsItsRangeEnd) {
  for (const int variant : {7, 8}) {
    Build(130, variant, 20, false);
    const int pinion = variant == 7 ? 2 : 1;
    EXPECT_EQ(Gears[pinion].ToothCount, 20) << variant;
    EXPECT_EQ(Gears[2].Distance, -30) << variant;
    EXPECT_EQ(MeshCount, 1) << variant;  // the mesh analysis runs in place too
    EXPECT_TRUE(std::isfinite(AbsoluteSpeed(1))) << variant;
  }
}

TEST_F(SetsWithoutRingOrSunTest, OtherVariantsOfTheEccentricGearboxesLeaveTheModelEmpty) {
  for (const int variant : {0, 9, -1}) {
    Build(130, variant);
    EXPECT_EQ(GearCount, 0) << variant;
    EXPECT_EQ(HintText, "") << variant;
    EXPECT_EQ(TitleLines[0], "") << variant;
    EXPECT_EQ(ExampleHelpContext, 1) << variant;
    EXPECT_FALSE(TrackBarUsed) << variant;
  }
}

// [SECTION] Rebuilds in place

// Example 130, variants 1-4, fills its first two slots in reverse order; the chain of 90 copies
// its last idler: every member keeps its running angles.
TEST_F(SetsWithoutRingOrSunTest, RebuildInPlaceKeepsEveryMemberTurning) {
  for (int variant = 1; variant <= 5; ++variant) ExpectRebuildInPlaceKeepsAngles(90, variant);
  for (int variant = 1; variant <= 4; ++variant) ExpectRebuildInPlaceKeepsAngles(100, variant);
  for (int variant = 1; variant <= 6; ++variant) ExpectRebuildInPlaceKeepsAngles(130, variant);
}

// The circular translation lines its teeth up on every build, so the spins may move by rounding;
// the members themselves stay where the animation had them, also the ring that variant 7 moves
// to the centre.
TEST_F(SetsWithoutRingOrSunTest, CircularTranslationRebuiltInPlaceKeepsItsMembersMoving) {
  for (const int variant : {7, 8}) {
    Build(130, variant, 4);
    RunTicks(150);
    const std::vector<GearDat> before(Gears.begin(), Gears.begin() + GearCount + 1);
    Build(130, variant, 4, false);
    ASSERT_EQ(GearCount + 1, static_cast<int>(before.size())) << variant;
    for (int k = 1; k <= GearCount; ++k) {
      EXPECT_EQ(Gears[k].Name, before[k].Name) << variant << " gear " << k;
      EXPECT_EQ(Gears[k].OrbitAngle, before[k].OrbitAngle) << variant << " gear " << k;
      EXPECT_NEAR(Gears[k].SpinAngle, before[k].SpinAngle, 1e-9) << variant << " gear " << k;
    }
    EXPECT_GT(std::fabs(Gears[1].SpinAngle), 0.1) << variant;  // gear 1 had turned
  }
}

}  // namespace
}  // namespace tavrix::test::SetsWithoutRingOrSunTestFile
