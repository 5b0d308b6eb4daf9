// Sets without ring or sun gears: the compound minus set and the chain of idlers (90) and the
// triple planet (100): counts, titles, which member stands still, the geometry that makes the
// gears mesh and rebuilds in place.
#include <cmath>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "model/plv_calc.h"

namespace tavrix::test {
namespace {

class SetsWithoutRingOrSunTest : public CatalogueTest {
 protected:
  void Build(int Id, int Variant, int Position = 0, bool Reset = true) {
    Form.TrackBar = {0, 20, Position, 0};
    BuildGearbox(Id, Variant, Reset);
  }
  static double CentreDistance(int A, int B) {
    double ax = 0, ay = 0, bx = 0, by = 0;
    GetGearCentre(A, ax, ay);
    GetGearCentre(B, bx, by);
    return std::hypot(ax - bx, ay - by);
  }
  // Working centre distance of two gears of one module 1 without profile shift: the sum of the
  // pitch radii, or their difference where one is a ring.
  static double MeshDistance(int A, int B, bool Internal) {
    const double za = Gears[A].ToothCount, zb = Gears[B].ToothCount;
    return 0.5 * (Internal ? std::fabs(za - zb) : za + zb);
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

// [SECTION] Rebuilds in place

// The chain of 90 copies its last idler: every member keeps its running angles.
TEST_F(SetsWithoutRingOrSunTest, RebuildInPlaceKeepsEveryMemberTurning) {
  for (int variant = 1; variant <= 5; ++variant) ExpectRebuildInPlaceKeepsAngles(90, variant);
  for (int variant = 1; variant <= 4; ++variant) ExpectRebuildInPlaceKeepsAngles(100, variant);
}

}  // namespace
}  // namespace tavrix::test
