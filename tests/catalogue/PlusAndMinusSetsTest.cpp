// Plus and minus sets (200, 210, 220, 245) and the two-stage sets (280, 281, 282): counts, titles
// in both languages, the ratio line of 245 against the built speeds, the held and the joined
// members worked out from the tooth counts, the members that show no teeth, and rebuilds in place.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"

namespace tavrix::test::PlusAndMinusSetsTestFile {
namespace {

class PlusAndMinusSetsTest : public CatalogueTest {
 protected:
  static bool InSomeMesh(int Gear) {
    for (int m = 1; m <= MeshCount; ++m)
      if (Meshes[m][1].Gear == Gear || Meshes[m][2].Gear == Gear) return true;
    return false;
  }
  static bool Meshing(int A, int B) {
    for (int m = 1; m <= MeshCount; ++m) {
      const int a = Meshes[m][1].Gear, b = Meshes[m][2].Gear;
      if ((a == A && b == B) || (a == B && b == A)) return true;
    }
    return false;
  }
};

std::string At(int Id, int Variant) { return std::to_string(Id) + ":" + std::to_string(Variant); }

// [SECTION] Every variant

struct VariantCase {
  int Id, Variant;
  const char* Key;
  int Help;
  int Gears, Carriers, Meshes;
  double Scale;  // SpeedScale
  const char* German;
  const char* English;
};

const std::vector<VariantCase> kVariants = {
    {200, 1, "Plusgetriebe_2_Hohlraeder", 220, 11, 9, 9, 1,
     "Plusgetriebe mit zwei Hohlrädern - ohne Sonne",
     "Plus gear set with two ring gears - without sun gears"},
    {200, 2, "Plusgetriebe_2_Hohlraeder", 220, 11, 9, 9, 1,
     "Plusgetriebe mit zwei Hohlrädern - ohne Sonne",
     "Plus gear set with two ring gears - without sun gears"},
    {210, 1, "Minusgetriebe_mit_Ausgleichsmasse", 800, 5, 2, 2, 1,
     "Minusgetriebe mit Ausgleichsmasse", "Minus gear set with balance mass"},
    {210, 2, "Minusgetriebe_mit_Ausgleichsmasse", 800, 5, 2, 2, 1,
     "Minusgetriebe mit Ausgleichsmasse", "Minus gear set with balance mass"},
    {220, 1, "Plusgetriebe_mit_Ausgleichsmasse", 800, 6, 2, 2, 3,
     "Plusgetriebe mit Ausgleichsmasse", "Plus gear set with balance mass"},
    {220, 2, "Plusgetriebe_mit_Ausgleichsmasse", 800, 6, 2, 2, 3,
     "Plusgetriebe mit Ausgleichsmasse", "Plus gear set with balance mass"},
    {245, 1, "Kombination_Ueberlagerungsgetriebe", 920, 9, 3, 8, 1,
     "Komination von Stand- und Überlagerungsgetriebe",
     "Combination of gear stages with fixed axis and epicyclic gears"},
    {245, 2, "Kombination_Ueberlagerungsgetriebe", 920, 9, 3, 8, 1,
     "Komination von Stand- und Überlagerungsgetriebe",
     "Combination of gear stages with fixed axis and epicyclic gears"},
    {280, 1, "Grundtyp_zweistufig", 1050, 10, 6, 12, 2, "Zweistufiges Planetengetriebe",
     "Two-stage planetary gear"},
    {280, 2, "Grundtyp_zweistufig", 1050, 10, 6, 12, 2, "Zweistufiges Planetengetriebe",
     "Two-stage planetary gear"},
    {281, 1, "Getriebe_nach_Kreines/Rosowski", 1000, 10, 6, 12, 2,
     "Überlagerunggetriebe mit innerer Leistungsverzweigung", "Gearbox with inner power split"},
    {281, 2, "Getriebe_nach_Kreines/Rosowski", 1000, 10, 6, 12, 2,
     "Überlagerunggetriebe mit innerer Leistungsverzweigung", "Gearbox with inner power split"},
    {282, 1, "Einstegplanetengetriebe", 1030, 10, 6, 12, -1,
     "Zweistufiges \"Einstegplanetengetriebe\"", "Two-stage planetary gear with one carrier"},
    {282, 2, "Einstegplanetengetriebe", 1030, 10, 6, 12, -1,
     "Zweistufiges \"Einstegplanetengetriebe\"", "Two-stage planetary gear with one carrier"},
    {282, 3, "Einstegplanetengetriebe", 1030, 10, 6, 12, -1,
     "Zweistufiges \"Einstegplanetengetriebe\"", "Two-stage planetary gear with one carrier"},
};

const VariantCase& FirstVariantOf(int Id) {
  return *std::find_if(kVariants.begin(), kVariants.end(),
                       [Id](const VariantCase& c) { return c.Id == Id; });
}

TEST_F(PlusAndMinusSetsTest, EveryVariantBuildsItsMembersTitlesAndHelp) {
  for (const VariantCase& c : kVariants) {
    const std::string at = At(c.Id, c.Variant);
    Language = "de";
    BuildGearbox(c.Id, c.Variant, true);
    const auto lines = HintLines();
    ASSERT_EQ(lines.size(), 5u) << at;
    EXPECT_EQ(lines[0], std::to_string(c.Id)) << at;
    EXPECT_EQ(lines[1], c.Key) << at;
    EXPECT_EQ(lines[2], c.German) << at;
    EXPECT_EQ(lines[4], std::to_string(c.Variant)) << at;
    EXPECT_EQ(Form.HelpContext(), c.Help) << at;
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(CarrierCount, c.Carriers) << at;
    EXPECT_EQ(MeshCount, c.Meshes) << at;
    EXPECT_EQ(SpeedScale, c.Scale) << at;
    // No slider and no 3D model.
    EXPECT_FALSE(TrackBarUsed) << at;
    EXPECT_EQ(ModelId[SlotA], 0) << at;
    EXPECT_EQ(ModelId[SlotB], 0) << at;
    EXPECT_EQ(ModelGroupId[SlotA], 0) << at;
    EXPECT_EQ(ModelHelpContext, 0) << at;
    // Switching the language rebuilds in place with the English title.
    Language = "en";
    BuildGearbox(c.Id, c.Variant, false);
    EXPECT_EQ(TitleLines[0], c.English) << at;
    EXPECT_EQ(GearCount, c.Gears) << at;
  }
}

// [SECTION] Example 200

TEST_F(PlusAndMinusSetsTest, TwoRingSetStepsItsPlanetOnlyInTheSectionView) {
  for (const int variant : {1, 2}) {
    const std::string at = At(200, variant);
    const bool stepped = variant == 2;
    BuildGearbox(200, variant, true);
    EXPECT_EQ(SectionView2, stepped) << at;
    EXPECT_EQ(Gears[11].Hatched, stepped) << at;
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(Gears[8 + j].Partner, stepped ? 1 + j : 0) << at << " planet " << j;
      EXPECT_EQ(Gears[8 + j].BodyRadius, stepped ? 0 : 11.5 - 2) << at << " planet " << j;
    }
    for (int k = 1; k <= GearCount; ++k) EXPECT_EQ(Gears[k].AddendumFactor, 0.5) << at << " " << k;
    EXPECT_EQ(Gears[1].Name, stepped ? "2a" : "3") << at;
    EXPECT_EQ(Gears[7].Name, stepped ? "4" : "5") << at;
  }
}

// Carrier at 1, the ring meshing with the outer planets held: the output ring "1" turns at 1 − i0,
// with i0 = −(81/z4)·(z4/z1)·(23/51) its ratio to the held ring while the carrier stands.
TEST_F(PlusAndMinusSetsTest, TwoRingSetTurnsItsOutputRingAtThePlusRatio) {
  struct Case {
    int Variant;
    double z1, z4;
  };
  for (const Case& c : {Case{1, 17, 18}, Case{2, 23, 15}}) {
    BuildGearbox(200, c.Variant, true);
    const double i0 = -(81 / c.z4) * (c.z4 / c.z1) * (23.0 / 51);
    EXPECT_EQ(Gears[1].ToothCount, c.z1);
    EXPECT_EQ(Gears[4].ToothCount, c.z4);
    EXPECT_NEAR(AbsoluteSpeed(7), 0, 1e-12) << c.Variant;
    EXPECT_NEAR(AbsoluteSpeed(11), 1 - i0, 1e-12) << c.Variant;
    EXPECT_TRUE(Meshing(4, 7) && Meshing(1, 4) && Meshing(8, 11)) << c.Variant;
  }
}

// [SECTION] Examples 210 and 220

TEST_F(PlusAndMinusSetsTest, BalanceMassesShowNoTeethAndMeshWithNothing) {
  struct Case {
    int Id, Variant;
    int Mass;
    double MassTeeth, MassDistance;
    int Held;  // the gear at the centre that stands still and holds the carrier arms
    int Body;  // the eccentric body of 220; 0 = none
  };
  const std::vector<Case> cases = {
      {210, 1, 5, 27, 0.5 * (28 + 0.5 * (27 + 72)), 1, 0},
      {210, 2, 5, 23, 0.5 * (19 + 0.5 * (23 + 72)), 1, 0},
      {220, 1, 6, 1.2 * 11, 0.8 * 11, 4, 1},
      {220, 2, 6, 11, 0.6 * 11, 4, 1},
  };
  for (const Case& c : cases) {
    const std::string at = At(c.Id, c.Variant);
    BuildGearbox(c.Id, c.Variant, true);
    const GearDat& mass = Gears[c.Mass];
    EXPECT_EQ(mass.ToothCount, c.MassTeeth) << at;
    EXPECT_EQ(mass.Distance, c.MassDistance) << at;
    EXPECT_EQ(mass.PositionAngle, Pi) << at;
    EXPECT_FALSE(mass.TeethShown) << at;
    EXPECT_FALSE(InSomeMesh(c.Mass)) << at;
    EXPECT_EQ(mass.RelativeSpeed, 0) << at;  // it turns with the carrier
    EXPECT_EQ(Carriers[2].GearA, c.Held) << at;
    EXPECT_EQ(Carriers[2].GearB, c.Mass) << at;
    EXPECT_NEAR(AbsoluteSpeed(c.Held), 0, 1e-12) << at;
    if (c.Body > 0) {
      EXPECT_FALSE(Gears[c.Body].TeethShown) << at;
      EXPECT_FALSE(InSomeMesh(c.Body)) << at;
    }
  }
}

TEST_F(PlusAndMinusSetsTest, MinusSetOutputFollowsFromTheRingOnThePlanetAxis) {
  struct Case {
    int Variant;
    double z1, z2, z4;
  };
  for (const Case& c : {Case{1, 28, 27, 17}, Case{2, 19, 23, 30}}) {
    BuildGearbox(210, c.Variant, true);
    EXPECT_EQ(Gears[4].ToothCount, c.z4) << c.Variant;  // 72 − z1 − z2
    // Gear 3 sits on gear 2's axis and meshes internally with gear 4 at the centre.
    EXPECT_EQ(Gears[3].Distance, 0.5 * (72 - c.z4)) << c.Variant;
    EXPECT_TRUE(Meshing(1, 2) && Meshing(3, 4)) << c.Variant;
    // Willis with the carrier held: ω4/ω1 = −(z1/z2)·(z3/z4); gear 1 held, the carrier at 1.
    const double standing = -(c.z1 / c.z2) * (72 / c.z4);
    EXPECT_NEAR(AbsoluteSpeed(4), 1 - standing, 1e-12) << c.Variant;
  }
}

TEST_F(PlusAndMinusSetsTest, PlusSetRingsTurnWithTheirEccentricBody) {
  struct Case {
    int Variant;
    double z4;
  };
  for (const Case& c : {Case{1, 40}, Case{2, 30}}) {
    BuildGearbox(220, c.Variant, true);
    const double z5 = 11 + c.z4;
    EXPECT_EQ(Gears[1].ToothCount, 50) << c.Variant;
    EXPECT_EQ(Gears[2].ToothCount, 36) << c.Variant;
    EXPECT_EQ(Gears[3].ToothCount, 47) << c.Variant;
    EXPECT_EQ(Gears[5].ToothCount, z5) << c.Variant;
    EXPECT_EQ(Gears[3].AddendumFactor, 0.75) << c.Variant;
    // The speeds are scaled by 3: the eccentric at 3, the rings at 3·(1 − z4/z5).
    EXPECT_NEAR(Gears[1].OrbitSpeed, 3, 1e-12) << c.Variant;
    for (const int ring : {1, 3, 5})
      EXPECT_NEAR(AbsoluteSpeed(ring), 3 * (1 - c.z4 / z5), 1e-12) << c.Variant << " " << ring;
    // Gear "4" with ring "3" (e teeth more): 3·(1 − (z4/z5)·(47/36)).
    EXPECT_NEAR(AbsoluteSpeed(2), 3 * (1 - (c.z4 / z5) * (47.0 / 36)), 1e-12) << c.Variant;
    EXPECT_TRUE(Meshing(2, 3) && Meshing(4, 5)) << c.Variant;
  }
}

// [SECTION] Example 245

// The sun turns at 1.5·z5/z1; the train z9 → z8 = z7 → z6 turns the carrier; the ring is what the
// Willis equation leaves: ω5 = w + (z1/z5)(w − s).
double CombinationRatio(double z1, double z2, double z6, double z7, double z8) {
  const double z5 = 2 * z2 + z1, s = 1.5 * z5 / z1;
  const double w = s * (z1 / z8) * (z7 / z6);
  return s / (w + (z1 / z5) * (w - s));
}

TEST_F(PlusAndMinusSetsTest, CombinationStatesTheRatioOfSunToRingInVariantTwo) {
  for (const char* lang : {"de", "en"}) {
    Language = lang;
    BuildGearbox(245, 2, true);
    const double ratio = CombinationRatio(19, 29, 45, 23, 49);
    EXPECT_NEAR(ratio, 2978.7, 0.05);
    EXPECT_NEAR(AbsoluteSpeed(1) / AbsoluteSpeed(5), ratio, 1e-6 * ratio) << lang;
    EXPECT_EQ(TitleLines[1], "   i = 2978.7") << lang;
    EXPECT_EQ(HintLines()[3], "   i = 2978.7") << lang;
  }
  BuildGearbox(245, 1, true);
  EXPECT_EQ(TitleLines[1], "");
  EXPECT_EQ(HintLines()[3], "---");
  // Not shown in variant 1, but the speeds still make it.
  EXPECT_NEAR(AbsoluteSpeed(1) / AbsoluteSpeed(5), CombinationRatio(17, 31, 43, 22, 48), 1e-9);
}

TEST_F(PlusAndMinusSetsTest, CombinationJoinsSunAndPinionAndHoldsTheTrainAxes) {
  for (const int variant : {1, 2}) {
    const std::string at = At(245, variant);
    BuildGearbox(245, variant, true);
    EXPECT_FALSE(CentreOnOrigin) << at;
    EXPECT_EQ(Gears[1].Partner, 9) << at;
    EXPECT_EQ(Gears[9].Partner, 1) << at;  // made mutual by the mesh analysis
    EXPECT_EQ(Gears[1].NumberColor, Gears[1].SecondColor) << at;
    EXPECT_DOUBLE_EQ(AbsoluteSpeed(1), AbsoluteSpeed(9)) << at;
    EXPECT_DOUBLE_EQ(AbsoluteSpeed(6), Gears[2].OrbitSpeed) << at;  // wheel "4" is the carrier's
    for (int k = 6; k <= 9; ++k) EXPECT_EQ(Gears[k].OrbitSpeed, 0) << at << " " << k;
    EXPECT_DOUBLE_EQ(AbsoluteSpeed(7), AbsoluteSpeed(8)) << at;
    for (const auto& [a, b] : {std::pair{1, 2}, {2, 5}, {6, 7}, {8, 9}})
      EXPECT_TRUE(Meshing(a, b)) << at << " " << a << "-" << b;
    for (int c = 1; c <= CarrierCount; ++c) EXPECT_EQ(Carriers[c].Layer, 5) << at;
  }
}

// [SECTION] Examples 280, 281 and 282

struct TwoStageCase {
  int Id, Variant;
  double S1, P1, S2, P2, m2;
  double RingBody;  // of the second ring, beyond its pitch radius, in modules
};

const std::vector<TwoStageCase> kTwoStages = {
    {280, 1, 39, 21, 17, 16, 1, 4}, {280, 2, 47, 31, 17, 25, 1, 4},
    {280, 3, 21, 21, 20, 22, 0.8, 4},  // the last picker values
    {281, 1, 39, 21, 17, 19, 1, 5}, {281, 2, 47, 31, 17, 28, 1, 5},
    {281, 3, 21, 21, 20, 28, 0.8, 5},
    {282, 1, 39, 21, 17, 16, 1, 4}, {282, 2, 47, 31, 17, 25, 1, 4},
    {282, 3, 21, 21, 20, 22, 0.8, 4},
};

TEST_F(PlusAndMinusSetsTest, TwoStageSetsTakeTheirTeethByIdAndVariant) {
  for (const TwoStageCase& c : kTwoStages) {
    const std::string at = At(c.Id, c.Variant);
    BuildGearbox(c.Id, c.Variant, true);
    const double r1 = 2 * c.P1 + c.S1, r2 = 2 * c.P2 + c.S2;
    EXPECT_EQ(Gears[1].ToothCount, c.S1) << at;
    EXPECT_EQ(Gears[2].ToothCount, c.P1) << at;
    EXPECT_EQ(Gears[5].ToothCount, r1) << at;
    EXPECT_EQ(Gears[6].ToothCount, c.S2) << at;
    EXPECT_EQ(Gears[6].Module, c.m2) << at;
    EXPECT_EQ(Gears[7].ToothCount, c.P2) << at;
    EXPECT_EQ(Gears[10].ToothCount, r2) << at;
    EXPECT_DOUBLE_EQ(Gears[10].BodyRadius, c.m2 * (0.5 * r2 + c.RingBody)) << at;
    // Every variant, the last pickers' ones too, keeps its id's own key and title.
    const VariantCase& first = FirstVariantOf(c.Id);
    EXPECT_EQ(HintLines()[1], first.Key) << at;
    EXPECT_EQ(TitleLines[0], first.German) << at;
    // Both stages mesh all round: 3 planets with sun and ring each.
    EXPECT_EQ(MeshCount, 12) << at;
    // The first stage's planets start half a pitch back, the second's at 0.
    EXPECT_NEAR(Gears[2].PositionAngle, -Pi / 3, 1e-12) << at;
    EXPECT_EQ(Gears[7].PositionAngle, 0) << at;
  }
}

// The joints of the two stages, from the tooth counts (speeds scaled by SpeedScale).
TEST_F(PlusAndMinusSetsTest, TwoStageSetsJoinTheirMembersAsEachTitleSays) {
  for (const TwoStageCase& c : kTwoStages) {
    const std::string at = At(c.Id, c.Variant);
    BuildGearbox(c.Id, c.Variant, true);
    const double r1 = 2 * c.P1 + c.S1, r2 = 2 * c.P2 + c.S2;
    const double k = SpeedScale;
    const double carrier1 = Gears[2].OrbitSpeed / k, carrier2 = Gears[7].OrbitSpeed / k;
    const double sun1 = AbsoluteSpeed(1) / k, ring1 = AbsoluteSpeed(5) / k;
    const double sun2 = AbsoluteSpeed(6) / k, ring2 = AbsoluteSpeed(10) / k;
    // Each stage obeys the Willis equation (s − c) = −(zr/zs)(r − c).
    EXPECT_NEAR(sun1 - carrier1, -(r1 / c.S1) * (ring1 - carrier1), 1e-12) << at;
    EXPECT_NEAR(sun2 - carrier2, -(r2 / c.S2) * (ring2 - carrier2), 1e-12) << at;
    EXPECT_NEAR(ring1, 0, 1e-12) << at;
    if (c.Id == 280) {  // in series: the second carrier drives the first sun, ring 2 held
      EXPECT_NEAR(sun1, carrier2, 1e-12) << at;
      EXPECT_NEAR(ring2, 0, 1e-12) << at;
      EXPECT_NEAR(carrier1, c.S1 / (c.S1 + r1), 1e-12) << at;
    } else if (c.Id == 281) {  // the second ring turns with the first carrier
      EXPECT_NEAR(ring2, carrier1, 1e-12) << at;
      EXPECT_NEAR(sun1, carrier2, 1e-12) << at;
    } else {  // one carrier
      EXPECT_NEAR(carrier1, carrier2, 1e-12) << at;
      if (c.Variant == 3)
        EXPECT_NEAR(sun2, sun1, 1e-12) << at;
      else
        EXPECT_NEAR(ring2, sun1, 1e-12) << at;
    }
  }
}

TEST_F(PlusAndMinusSetsTest, TwoStageColoursAndCarriersMarkTheJoinedMembers) {
  struct Case {
    int Id, Variant;
    TColor Sun1, Ring1, Ring2;
    int SunLabel;
    bool Joints;  // the first carrier drawn as joints only
  };
  const std::vector<Case> cases = {
      {280, 1, 0x808000, 0x0000FF, 0x0000FF, 0, false},
      {280, 3, 0x808000, 0x0000FF, 0x0000FF, 0, false},
      {281, 2, 0x808000, 0x0000FF, 0x0000FF, 0, true},
      {281, 3, 0x808000, 0x0000FF, 0x0000FF, 0, true},
      {282, 1, 0x808000, 0x0000FF, 0x808000, 0, false},
      {282, 2, 0x808000, 0x0000FF, 0x808000, 0, false},
      {282, 3, 0x00FFFF, 0x808000, 0x0000FF, 2, false},
  };
  for (const Case& c : cases) {
    const std::string at = At(c.Id, c.Variant);
    BuildGearbox(c.Id, c.Variant, true);
    EXPECT_EQ(Gears[1].FillColor, c.Sun1) << at;
    EXPECT_EQ(Gears[5].FillColor, c.Ring1) << at;
    EXPECT_EQ(Gears[10].FillColor, c.Ring2) << at;
    EXPECT_EQ(Gears[1].LabelPosition, c.SunLabel) << at;
    ASSERT_EQ(CarrierCount, 6) << at;
    for (int b = 1; b <= 3; ++b) {
      EXPECT_EQ(Carriers[b].GearA, 6 + b) << at;
      EXPECT_EQ(Carriers[b].GearB, b < 3 ? 7 + b : 7) << at;
      EXPECT_EQ(Carriers[b].Color, 0xFF0000u) << at;
      const CarrierDat& first = Carriers[3 + b];
      EXPECT_EQ(first.GearA, 1 + b) << at;
      EXPECT_EQ(first.GearB, c.Joints ? 1 + b : (b < 3 ? 2 + b : 2)) << at;
      if (!c.Joints) {
        EXPECT_EQ(first.Layer, 7) << at;
        EXPECT_EQ(first.Color, 0x800000u) << at;
      }
    }
  }
}

// [SECTION] Rebuilds in place

TEST_F(PlusAndMinusSetsTest, RebuildInPlaceKeepsEveryMemberTurning) {
  for (const VariantCase& c : kVariants) ExpectRebuildInPlaceKeepsAngles(c.Id, c.Variant);
}

}  // namespace
}  // namespace tavrix::test::PlusAndMinusSetsTestFile
