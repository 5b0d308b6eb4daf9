// The high-ratio gears (510, 512), the deburring machine (515) and the hypocycloid gear (517):
// ratios in the titles against the speeds of the built model, member counts, the front and back
// views, slider effects, the shared shafts and the rebuilds in place.
#include <cmath>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "model/Animation.h"
#include "model/plv_calc.h"

namespace tavrix::test::HighRatioAndHypocycloidGearsTestFile {
namespace {

class HighRatioTest : public CatalogueTest {
 protected:
  // The number behind Prefix in Line, read back.
  static double NumberAfter(const std::string& Line, const std::string& Prefix) {
    EXPECT_TRUE(Line.starts_with(Prefix)) << Line;
    return std::stod(Line.substr(Prefix.size()));
  }

  // Title numbers are rounded to three decimals, or to whole numbers past a thousand.
  static double TextTolerance(double Ratio) { return std::fabs(Ratio) > 1000 ? 0.5 : 0.0005; }
};

// [SECTION] Example 510

// Slots of H1, the first P4 and the output carrier in the front and back views.
struct SchlegelRoles {
  int H1, P1, P3, P2, P4, Output;
};
constexpr SchlegelRoles kFront{11, 12, 6, 8, 2, 13};
constexpr SchlegelRoles kBack{1, 2, 8, 4, 10, 13};

const SchlegelRoles& RolesOf(int Variant) { return Variant % 2 == 1 ? kFront : kBack; }

struct SchlegelRatioCase {
  int Variant, P;
  const char* Ratio;  // TitleLines[2]
};

TEST_F(HighRatioTest, SchlegelTitleRatioIsTheRatioOfTheBuiltSpeeds) {
  const std::vector<SchlegelRatioCase> cases = {
      {1, 0, "   i = -20.919"},  {2, 0, "   i = -20.919"},  {3, 0, "   i = -19.984"},
      {4, 0, "   i = -19.984"},  {1, 3, "   i = 1000740"},  {2, 3, "   i = 1000740"},
      {3, 3, "   i = -1084049"}, {4, 3, "   i = -1084049"}, {1, 4, "   i = 72.048"},
      {3, 7, "   i = 19.024"},
  };
  for (const auto& c : cases) {
    for (const char* lang : {"de", "en"}) {
      Language = lang;
      Build(510, c.Variant, c.P);
      const std::string at = "variant " + std::to_string(c.Variant) + " P " + std::to_string(c.P);
      EXPECT_EQ(TitleLines[2], c.Ratio) << at << " " << lang;
      // The drive H1 against the output carrier, both as the tail left them (scaled, and
      // negated in the back view).
      const SchlegelRoles& r = RolesOf(c.Variant);
      const double ratio = AbsoluteSpeed(r.H1) / AbsoluteSpeed(r.Output);
      EXPECT_NEAR(NumberAfter(TitleLines[2], "   i = "), ratio, TextTolerance(ratio)) << at;
    }
  }
}

struct SchlegelTitleCase {
  int Variant;
  const char* Lang;
  const char* Line0;
  const char* Line1;
};

TEST_F(HighRatioTest, SchlegelTitlesNameTheReachAndTheSide) {
  const std::vector<SchlegelTitleCase> cases = {
      {1, "de", "Getriebe für höchste Übersetzungen  (bis i > 1.000.000 !!!)", "   Vorderseite"},
      {2, "de", "Getriebe für höchste Übersetzungen  (bis i > 1.000.000 !!!)", "   Rückseite"},
      {3, "de", "Getriebe für höchste Übersetzungen  (bis i < -1.000.000 !!!)", "   Vorderseite"},
      {4, "de", "Getriebe für höchste Übersetzungen  (bis i < -1.000.000 !!!)", "   Rückseite"},
      {1, "en", "Gear train for highest transmission ratio (bis i > 1.000.000 !!!)",
       "   Front side"},
      {4, "en", "Gear train for highest transmission ratio (bis i < -1.000.000 !!!)",
       "   Back side"},
  };
  for (const auto& c : cases) {
    Language = c.Lang;
    Build(510, c.Variant, 0);
    EXPECT_EQ(TitleLines[0], c.Line0) << c.Variant << " " << c.Lang;
    EXPECT_EQ(TitleLines[1], c.Line1) << c.Variant << " " << c.Lang;
  }
  Language = "en";
  Build(510, 1, 0);
  EXPECT_EQ(Gears[7].Name, "S2  (in)");
  EXPECT_EQ(Gears[13].Name, "out");
}

// The back view holds the members of the front view with their groups in the other order; the
// picture turns the other way.
TEST_F(HighRatioTest, SchlegelBackViewReordersTheSameMembersAndTurnsBack) {
  const std::vector<std::pair<int, int>> frontToBack = {
      {11, 1}, {12, 2}, {7, 3}, {8, 4}, {9, 5}, {10, 6}, {5, 7},
      {6, 8},  {1, 9},  {2, 10}, {3, 11}, {4, 12}, {13, 13}};
  for (const int set : {1, 3}) {
    Build(510, set, 2);
    const std::vector<GearDat> front(Gears.begin(), Gears.begin() + GearCount + 1);
    Build(510, set + 1, 2);
    ASSERT_EQ(GearCount, 13);
    for (const auto& [f, b] : frontToBack) {
      const std::string at = "set " + std::to_string(set) + " slot " + std::to_string(f);
      EXPECT_EQ(Gears[b].Name, front[f].Name) << at;
      EXPECT_EQ(Gears[b].ToothCount, front[f].ToothCount) << at;
      EXPECT_EQ(Gears[b].Module, front[f].Module) << at;
      EXPECT_EQ(Gears[b].Distance, front[f].Distance) << at;
      EXPECT_EQ(Gears[b].PositionAngle, front[f].PositionAngle) << at;
      EXPECT_EQ(Gears[b].Plane, front[f].Plane) << at;
      EXPECT_EQ(Gears[b].OrbitSpeed, -front[f].OrbitSpeed) << at;
      EXPECT_EQ(Gears[b].RelativeSpeed, -front[f].RelativeSpeed) << at;
    }
    EXPECT_EQ(SpeedScale, -2.0);
  }
}

// The slider adds a tooth to P1 per step and shrinks the modules of the first stage, while P1
// stays on the shaft of P3 and each P2 on the shaft of its P4.
TEST_F(HighRatioTest, SchlegelSliderKeepsTheStepPlanetsOnOneShaft) {
  struct Case {
    int Variant, P;
    double P1Teeth, Factor;
  };
  for (const Case c : {Case{1, 0, 27, 0.25}, Case{2, 5, 32, 0.25 - 5 * 0.0023},
                       Case{3, 7, 33, 0.15 - 7 * 0.0023}, Case{4, 0, 26, 0.15}}) {
    Build(510, c.Variant, c.P);
    const SchlegelRoles& r = RolesOf(c.Variant);
    const std::string at = "variant " + std::to_string(c.Variant) + " P " + std::to_string(c.P);
    EXPECT_EQ(Gears[r.P1].ToothCount, c.P1Teeth) << at;
    EXPECT_NEAR(Gears[r.P3].Module, c.Factor, 1e-15) << at;
    EXPECT_NEAR(CentreDistance(r.P1, r.P3), 0, 1e-12) << at;
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(CentreDistance(r.P2 + k, r.P4 + k), 0, 1e-12) << at << " planet " << k;
      EXPECT_EQ(Gears[r.P2 + k].RelativeSpeed, Gears[r.P4].RelativeSpeed) << at;
    }
    // Members meshing: H1–P1, S3–P3, S2 and H4 with three planets each.
    EXPECT_EQ(MeshCount, 8) << at;
    EXPECT_EQ(CarrierCount, 3) << at;
  }
}

// [SECTION] Example 512

struct JelaskaRatioCase {
  int Variant, P;
  const char* Ratio;  // TitleLines[1]
  double Pinion, SecondPinion;  // teeth of slots 2 and 8
  double OutputTeeth;
};

TEST_F(HighRatioTest, JelaskaTitleRatioIsTheRatioOfTheBuiltSpeeds) {
  const std::vector<JelaskaRatioCase> cases = {
      {1, 0, "   i = 1 : 21.000", 10, 41, 62},  {1, 1, "   i = 1 : 1050400", 13, 38, 62},
      {1, 2, "   i = 1 : -21.000", 16, 35, 62}, {2, 0, "   i = 1 : 20.667", 13, 28, 47},
      {2, 1, "   i = 1 : -5002500", 16, 25, 47}, {2, 2, "   i = 1 : -20.667", 19, 22, 47},
  };
  for (const auto& c : cases) {
    for (const char* lang : {"de", "en"}) {
      Language = lang;
      Build(512, c.Variant, c.P);
      const std::string at = "variant " + std::to_string(c.Variant) + " P " + std::to_string(c.P);
      EXPECT_EQ(TitleLines[1], c.Ratio) << at << " " << lang;
      // The input pinion against the output disc.
      const double ratio = AbsoluteSpeed(2) / AbsoluteSpeed(5);
      EXPECT_NEAR(NumberAfter(TitleLines[1], "   i = 1 : "), ratio, TextTolerance(ratio)) << at;
      EXPECT_EQ(Gears[2].ToothCount, c.Pinion) << at;
      EXPECT_EQ(Gears[8].ToothCount, c.SecondPinion) << at;
      EXPECT_EQ(Gears[5].ToothCount, c.OutputTeeth) << at;
      // Both pinions stay on the input shaft, the two planets on one axle.
      EXPECT_NEAR(CentreDistance(2, 8), 0, 1e-12) << at;
      EXPECT_NEAR(CentreDistance(4, 7), 0, 1e-12) << at;
      EXPECT_NEAR(AbsoluteSpeed(4), AbsoluteSpeed(7), 1e-9) << at;
      EXPECT_EQ(MeshCount, 4) << at;
    }
  }
  Language = "en";
  Build(512, 1, 1);
  EXPECT_EQ(TitleLines[0], "Gear train for highest transmission ratio ");
  EXPECT_EQ(Gears[2].Name, "1  (in)");
  Language = "de";
  Build(512, 1, 1);
  EXPECT_EQ(TitleLines[0], "Getriebe für höchste Übersetzungen  ");
  EXPECT_EQ(Gears[2].Name, "1  (an)");
  EXPECT_EQ(Gears[5].Name, "ab");
}

TEST_F(HighRatioTest, JelaskaHubsAndTheSpokedPlanetOfTheSecondSet) {
  for (const int variant : {1, 2}) {
    Build(512, variant, 1);
    ASSERT_EQ(RollerRingCount, 4) << variant;
    EXPECT_NEAR(RollerRings[1].SpokeWidthHub, Pi / 3, 1e-15);
    EXPECT_NEAR(RollerRings[4].SpokeWidthHub, Pi / 2, 1e-15);
    EXPECT_FALSE(RollerRings[2].SpokesBehind);
    EXPECT_TRUE(RollerRings[3].SpokesBehind);
    EXPECT_EQ(Gears[4].RollerRing, variant == 1 ? 0 : 4) << variant;
    EXPECT_EQ(Gears[4].BodyRadius, variant == 1 ? 0.5 : 0.5 * 37 - 3 + 1) << variant;
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(Gears[k].AddendumFactor, 0.75) << variant << " " << k;
    ASSERT_EQ(CarrierCount, 3);
    EXPECT_EQ(Carriers[1].Layer, 8);
    EXPECT_EQ(Carriers[2].Layer, 9);
    EXPECT_EQ(Carriers[3].GearA, 5);
  }
}

// [SECTION] Both high-ratio gears

TEST_F(HighRatioTest, HighRatioSlotsAndSliders) {
  struct Case {
    int Id, Variant;
    int Model, Group, StartMode, ModelHelp, Max;
  };
  for (const Case c : {Case{510, 1, 1050, 0, 1, 6090, 7}, Case{510, 4, 1050, 0, 1, 6090, 7},
                       Case{512, 1, 80, 81, 2, 6090, 2}, Case{512, 2, 80, 81, 2, 6090, 2}}) {
    Build(c.Id, c.Variant, 0);
    const std::string at = std::to_string(c.Id) + ":" + std::to_string(c.Variant);
    EXPECT_EQ(ModelId[SlotA], c.Model) << at;
    EXPECT_EQ(ModelGroupId[SlotA], c.Group) << at;
    EXPECT_EQ(ModelStartMode[SlotA], c.StartMode) << at;
    EXPECT_EQ(ModelHelpContext, c.ModelHelp) << at;
    EXPECT_EQ(ExampleHelpContext, 1900) << at;
    EXPECT_TRUE(TrackBarUsed) << at;
    EXPECT_EQ(Form.TrackBar.Max, c.Max) << at;
    EXPECT_EQ(Form.HelpContext(), 1900) << at;
  }
}

// A rebuild in place can meet a slider that another example left beyond the range; the set
// builds as at the end of its own range (510 at 66 would give P1 as many teeth as H1).
TEST_F(HighRatioTest, SliderBeyondTheRangeBuildsAsAtItsEnd) {
  struct Case {
    int Id, Variant, Position, End, TitleLine;
  };
  for (const Case c : {Case{510, 1, 66, 7, 2}, Case{510, 3, -4, 0, 2}, Case{512, 1, 14, 2, 1},
                       Case{512, 2, -9, 0, 1}}) {
    Build(c.Id, c.Variant, c.End);
    const std::string title = TitleLines[c.TitleLine];
    Form.TrackBar = {-100, 100, c.Position, 0};
    BuildGearbox(c.Id, c.Variant, false);
    const std::string at = std::to_string(c.Id) + " at " + std::to_string(c.Position);
    EXPECT_EQ(TitleLines[c.TitleLine], title) << at;
    for (int k = 1; k <= GearCount; ++k) {
      EXPECT_GT(Gears[k].ToothCount, 0) << at << " gear " << k;
      EXPECT_TRUE(std::isfinite(Gears[k].Module)) << at << " gear " << k;
      EXPECT_TRUE(std::isfinite(AbsoluteSpeed(k))) << at << " gear " << k;
    }
  }
}

// Both restart from angle 0 on every build, so a rebuild in place after running gives what a
// fresh build gives.
TEST_F(HighRatioTest, HighRatioGearsRestartOnEveryBuild) {
  for (const auto& [id, variant] : {std::pair{510, 1}, std::pair{510, 2}, std::pair{512, 1},
                                   std::pair{512, 2}}) {
    Build(id, variant, 1);
    const std::vector<GearDat> fresh(Gears.begin(), Gears.begin() + GearCount + 1);
    const double step = AnimationStep();
    for (int t = 0; t < 150; ++t) AdvanceAnimation(step);
    ASSERT_NE(Gears[1].SpinAngle, fresh[1].SpinAngle) << id;
    Build(id, variant, 1, false);
    ASSERT_GT(MeshCount, 0) << id;  // the mesh analysis runs with Reset off as well
    for (int k = 1; k <= GearCount; ++k) {
      EXPECT_EQ(Gears[k].OrbitAngle, fresh[k].OrbitAngle) << id << ":" << variant << " " << k;
      EXPECT_EQ(Gears[k].SpinAngle, fresh[k].SpinAngle) << id << ":" << variant << " " << k;
    }
  }
}

// [SECTION] Example 515

TEST_F(HighRatioTest, DeburringMachineCarrierRunsBackwardsAndP5SitsOnTheToolShaft) {
  for (const char* lang : {"de", "en"}) {
    Language = lang;
    Build(515, 1, 0);
    EXPECT_EQ(TitleLines[0], Language == "de" ? "Entgratmaschine" : "Deburring machine");
  }
  EXPECT_EQ(ExampleHelpContext, 1910);
  EXPECT_FALSE(TrackBarUsed);
  EXPECT_EQ(ModelId[SlotA], 0);
  ASSERT_EQ(GearCount, 12);
  EXPECT_EQ(CarrierCount, 4);
  EXPECT_EQ(Gears[6].ToothCount, 141);  // H3
  // The carrier turns against the drive: 1/(1 − (43/19)(141/17)), scaled by 4.
  EXPECT_NEAR(AbsoluteSpeed(1), 4 / (1 - (43.0 / 19) * (141.0 / 17)), 1e-12);
  EXPECT_LT(AbsoluteSpeed(1), 0);
  EXPECT_NEAR(AbsoluteSpeed(2), 4, 1e-12);  // S1
  EXPECT_NEAR(AbsoluteSpeed(7), 4, 1e-12);  // S4
  EXPECT_NEAR(AbsoluteSpeed(6), 0, 1e-12);  // H3 stands
  // P4 was turned until P5 reached the shaft of P6 while still meshing with P4 and S4.
  EXPECT_NEAR(CentreDistance(9, 11), 0, 1e-12);
  EXPECT_NEAR(CentreDistance(8, 9), 0.5 * (41 + 35), 1e-12);
  EXPECT_NEAR(CentreDistance(7, 8), 0.5 * (37 + 41), 1e-12);
  EXPECT_NEAR(CentreDistance(12, 11), 0, 1e-12);
  EXPECT_EQ(AbsoluteSpeed(12), AbsoluteSpeed(11));  // the tool head turns with P6
  // S1–P1, P2–P3, P3–H3, S4–P4, P4–P5, S6–P6.
  EXPECT_EQ(MeshCount, 6);
}

// [SECTION] Example 517

TEST_F(HighRatioTest, HypocycloidGearTracesOneCurvePerPlanet) {
  struct Case {
    int Variant, Planets, Gears;
    double PlanetTeeth, RingTeeth;  // P1, P3
  };
  for (const Case c : {Case{1, 4, 14, 15, 24}, Case{2, 3, 11, 20, 27}}) {
    Build(517, c.Variant, 0);
    const int n = c.Planets;
    const std::string at = "variant " + std::to_string(c.Variant);
    ASSERT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(CarrierCount, 2 * n) << at;
    EXPECT_TRUE(CarriersOnRequest);
    EXPECT_FALSE(CurvesUnderGears);
    EXPECT_EQ(ExampleHelpContext, 1920);
    EXPECT_EQ(Gears[1].ToothCount, 60 - c.PlanetTeeth + 4) << at;
    for (int i = 1; i <= n; ++i) {
      const int planet = 2 + i, pinion = n + 2 + i, eccentric = 2 * n + 2 + i;
      EXPECT_EQ(Gears[planet].ToothCount, c.PlanetTeeth) << at;
      EXPECT_EQ(Gears[eccentric].ToothCount, c.RingTeeth) << at;
      EXPECT_EQ(Gears[eccentric].TracedCurve, i) << at;
      EXPECT_EQ(Gears[eccentric].Parent, pinion) << at;
      EXPECT_EQ(Curves[i].Color, 0xFFFFFFu) << at;
      EXPECT_NEAR(CentreDistance(planet, pinion), 0, 1e-12) << at;
      // The ring stands; each eccentric ring is carried round without turning.
      EXPECT_NEAR(AbsoluteSpeed(eccentric), 0, 1e-12) << at;
      EXPECT_EQ(Carriers[i].Layer, pinion + 1) << at;
      EXPECT_EQ(Carriers[n + i].Layer, eccentric + 1) << at;
    }
    EXPECT_EQ(Gears[GearCount].TracedCurve, n) << at;
    EXPECT_EQ(Curves[n + 1].Color, 0u) << at;  // no curve beyond the planets
    EXPECT_NEAR(AbsoluteSpeed(2), 0, 1e-12) << at;
    EXPECT_NEAR(RollerRings[1].SpokeWidthHub, 40 * Pi / 180, 1e-15);
    // H1 with each P1, each P2 with its eccentric ring.
    EXPECT_EQ(MeshCount, 2 * n) << at;
  }
  Language = "en";
  Build(517, 1, 0);
  EXPECT_EQ(TitleLines[0], "Hypocycloid gearbox");
}

// [SECTION] Rebuilds in place

TEST_F(HighRatioTest, RebuildInPlaceKeepsTheMachinesTurning) {
  ExpectRebuildInPlaceKeepsAngles(515, 1);
  for (int variant = 1; variant <= 2; ++variant) ExpectRebuildInPlaceKeepsAngles(517, variant);
}

}  // namespace
}  // namespace tavrix::test::HighRatioAndHypocycloidGearsTestFile
