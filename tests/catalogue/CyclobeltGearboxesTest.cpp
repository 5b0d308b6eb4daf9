// Cyclobelt gearboxes (85): members, belts and records of every variant, the ratio lines against
// the speeds as built, the slider of variants 3 to 6, the shared shafts of the two belt stages,
// the undrawn view frames and the toothed pulleys the tail makes of every belt wheel.
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "model/plv_calc.h"
#include "model/plv_gph.h"

namespace tavrix::test::CyclobeltGearboxesTestFile {
namespace {

class CyclobeltTest : public CatalogueTest {
 protected:
  // The number at the end of the ratio line.
  static double RatioInTitle() {
    const auto at = TitleLines[2].rfind(' ');
    return std::strtod(TitleLines[2].c_str() + at + 1, nullptr);
  }
  static bool Drawn(int Gear) { return Gears[Gear].FillColor != 0 || Gears[Gear].SecondColor != 0; }
};

// [SECTION] Every variant

struct VariantCase {
  int Variant;
  int Gears, Belts, Carriers, RollerRings;
  int SliderMax;        // 0: no range of its own
  bool SliderUsed;
  const char* Line1;    // German TitleLines[1]
  const char* Line1En;  // English TitleLines[1]
  int Input, Output;    // the input disc and the output member
  int Held;             // the member that stands still
};

const std::vector<VariantCase> kVariants = {
    {1, 8, 6, 4, 1, 0, false, "Typ A mit einseitig verzahnten Riemen", "Type AII", 4, 6, 1},
    {2, 8, 6, 3, 1, 0, true, "Typ A mit zweiseitig verzahnten Riemen", "Type AXX", 4, 5, 1},
    {3, 12, 12, 7, 1, 5, true, "Typ A mit zweiseitig verzahnten Riemen", "Type AXX", 6, 7, 1},
    {4, 10, 8, 5, 2, 4, true, "Typ B mit ein- und zweiseitig verzahnten Riemen", "Type BIX", 6, 7, 5},
    {5, 10, 8, 5, 3, 4, true, "Typ B` mit ein- und zweiseitig verzahnten Riemen", "Type BIX", 5, 10, 1},
    {6, 11, 8, 5, 2, 6, true, "Typ C mit zweiseitig verzahnten Riemen (Acbar-Getriebe)", "Type CXX (Acbar gearbox)", 6, 11, 5},
};

TEST_F(CyclobeltTest, EveryVariantBuildsItsMembersAndRecords) {
  for (const auto& c : kVariants) {
    Build(85, c.Variant, 3);
    const std::string at = "variant " + std::to_string(c.Variant);
    const auto lines = HintLines();
    ASSERT_EQ(lines.size(), 5u) << at;
    EXPECT_EQ(lines[0], "85") << at;
    EXPECT_EQ(lines[1], "Cyclobelt") << at;
    EXPECT_EQ(lines[2], "Cyclobelt - Hochübersetzende Miniatur-Zahnriemengetriebe") << at;
    EXPECT_EQ(lines[3], c.Line1) << at;
    EXPECT_EQ(lines[4], std::to_string(c.Variant)) << at;
    EXPECT_EQ(ExampleHelpContext, 255) << at;
    EXPECT_EQ(ModelId[SlotA], 0) << at;
    EXPECT_TRUE(ToothedPulleys) << at;
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(BeltCount, c.Belts) << at;
    EXPECT_EQ(CarrierCount, c.Carriers) << at;
    EXPECT_EQ(RollerRingCount, c.RollerRings) << at;
    EXPECT_EQ(TrackBarUsed, c.SliderUsed) << at;
    EXPECT_EQ(Form.TrackBar.Max, c.SliderMax > 0 ? c.SliderMax : 20) << at;
    // The input disc is a carrier disc on the origin that keeps the common orbit speed.
    const GearDat& disc = Gears[c.Input];
    EXPECT_EQ(disc.Name, "an") << at;
    EXPECT_TRUE(disc.IsCarrierGear) << at;
    EXPECT_EQ(disc.RelativeSpeed, 0) << at;
    EXPECT_EQ(disc.Distance, 0) << at;
    EXPECT_EQ(disc.RollerRing, 1) << at;
    EXPECT_EQ(Gears[c.Output].Name, "3  (ab)") << at;
    EXPECT_NEAR(AbsoluteSpeed(c.Held), 0, 1e-12) << at;
  }
}

// Variants 2 and 3 each hold one undrawn member; it reaches the idlers' outer edge, so the view
// holds them while they turn.
TEST_F(CyclobeltTest, OnlyTheViewFramesOfTypeAXXAreNotDrawn) {
  struct Case {
    int Variant;
    int Frame;         // 0: every member is drawn
    int Idler;         // the pulley whose turning circle the frame must hold
  };
  for (const Case c : {Case{1, 0, 0}, Case{2, 8, 2}, Case{3, 12, 10}, Case{4, 0, 0}, Case{5, 0, 0}, Case{6, 0, 0}}) {
    Build(85, c.Variant, 0);
    for (int k = 1; k <= GearCount; ++k)
      EXPECT_EQ(Drawn(k), k != c.Frame) << "variant " << c.Variant << " gear " << k;
    if (c.Frame == 0) continue;
    const GearDat& frame = Gears[c.Frame];
    const GearDat& idler = Gears[c.Idler];
    EXPECT_EQ(frame.Plane, 0);
    EXPECT_FALSE(frame.TeethShown);
    EXPECT_NEAR(PlainPitchRadius(frame), idler.Distance, 1e-12) << c.Variant;
    EXPECT_NEAR(frame.BodyRadius, idler.Distance + PlainPitchRadius(idler), 1e-12) << c.Variant;
    ComputeView(700, 700, false);
    EXPECT_GE(ViewExtents.XMax, frame.BodyRadius - 1e-9) << c.Variant;
    EXPECT_LE(ViewExtents.XMin, -frame.BodyRadius + 1e-9) << c.Variant;
  }
}

TEST_F(CyclobeltTest, OtherVariantsWriteTheTextsAndNoMembers) {
  for (const int variant : {0, 7, -1}) {
    Build(85, variant, 0);
    const auto lines = HintLines();
    ASSERT_EQ(lines.size(), 5u) << variant;
    EXPECT_EQ(lines[1], "Cyclobelt") << variant;
    EXPECT_EQ(lines[2], "Cyclobelt - Hochübersetzende Miniatur-Zahnriemengetriebe") << variant;
    EXPECT_EQ(lines[3], "---") << variant;
    EXPECT_EQ(GearCount, 0) << variant;
    EXPECT_EQ(BeltCount, 0) << variant;
    EXPECT_EQ(TitleLines[2], "") << variant;
    EXPECT_EQ(ExampleHelpContext, 255) << variant;
    EXPECT_TRUE(ToothedPulleys) << variant;
  }
}

// [SECTION] Ratios

struct RatioCase {
  int Variant;
  int P;
  const char* Ratio;  // the end of the ratio line
  double Expected;    // the ratio worked out from the tooth counts
};

// Type A: the carrier turns at 1, the output at 1 − (z1/z2)·(z2'/zout); type B and C alike
// with the ring gear's teeth; variant 5 holds the external pulley instead.
const std::vector<RatioCase> kRatios = {
    {1, 0, "-299.0", 1 / (1 - (24.0 / 23) * (25.0 / 26))},
    {2, 0, "-56.0", 1 / (1 - (19.0 / 28) * (21.0 / 14))},
    {2, 20, "-56.0", 1 / (1 - (19.0 / 28) * (21.0 / 14))},
    {3, 0, "126.0", 1 / (1 - (25.0 / 24) * (20.0 / 21))},
    {3, 5, "126.0", 1 / (1 - (25.0 / 24) * (20.0 / 21))},
    {4, 0, "-20.1", 1 / (1 - (78.0 / 23) * (13.0 / 42))},
    {4, 2, "-506.0", 1 / (1 - (78.0 / 23) * (13.0 / 44))},
    {4, 4, "24.0", 1 / (1 - (78.0 / 23) * (13.0 / 46))},
    {5, 2, "507.0", 1 - 1 / (1 - (78.0 / 23) * (13.0 / 44))},
    {6, 6, "-1247.0", 1 / (1 - (78.0 / 29) * (32.0 / 86))},
    {6, 0, "5.4", 1 / (1 - (78.0 / 29) * (26.0 / 86))},
};

TEST_F(CyclobeltTest, RatioLinesAgreeWithTheSpeedsAsBuilt) {
  for (const auto& c : kRatios) {
    Build(85, c.Variant, c.P);
    const VariantCase& v = kVariants[c.Variant - 1];
    const std::string at = "variant " + std::to_string(c.Variant) + " P " + std::to_string(c.P);
    EXPECT_EQ(TitleLines[2], std::string("i = n_an/n_ab = ") + c.Ratio) << at;
    const double built = AbsoluteSpeed(v.Input) / AbsoluteSpeed(v.Output);
    EXPECT_NEAR(built, c.Expected, 1e-6 * std::fabs(c.Expected)) << at;
    EXPECT_NEAR(RatioInTitle(), built, 0.05) << at;
  }
}

TEST_F(CyclobeltTest, TitlesAndNamesInEnglish) {
  Language = "en";
  for (const auto& c : kVariants) {
    Build(85, c.Variant, 2);
    const std::string at = "variant " + std::to_string(c.Variant);
    EXPECT_EQ(TitleLines[0], "Cyclobelt - Miniature timing belt gearbox with high ratio") << at;
    EXPECT_EQ(TitleLines[1], c.Line1En) << at;
    EXPECT_TRUE(TitleLines[2].starts_with("i = n_in/n_out = ")) << at;
    EXPECT_EQ(Gears[c.Input].Name, "in") << at;
    EXPECT_EQ(Gears[c.Output].Name, "3  (out)") << at;
  }
  Build(85, 5, 2);
  EXPECT_EQ(TitleLines[2], "i = n_in/n_out = 507.0");
}

// Type A's idlers and the balance mass are named in the language; types B and C keep "SR".
TEST_F(CyclobeltTest, MemberNamesByLanguage) {
  struct Case {
    int Variant;
    int Gear;
    const char* German;
    const char* English;
  };
  const std::vector<Case> cases = {
      {1, 3, "SR", "BP"}, {1, 8, "SR", "BP"}, {1, 5, "AM", "CB"}, {1, 7, "2´", "2´"},
      {3, 4, "SR", "BP"}, {3, 11, "SR", "BP"}, {4, 1, "SR", "SR"}, {4, 8, "2´", "2´"},
      {5, 6, "SR", "SR"}, {5, 7, "2`", "2`"}, {6, 7, "SR", "SR"}, {6, 10, "2´", "2´"},
  };
  for (const auto& c : cases) {
    Language = "de";
    Build(85, c.Variant, 0);
    EXPECT_EQ(Gears[c.Gear].Name, c.German) << c.Variant << ":" << c.Gear;
    Language = "en";
    Build(85, c.Variant, 0, false);
    EXPECT_EQ(Gears[c.Gear].Name, c.English) << c.Variant << ":" << c.Gear;
  }
}

// [SECTION] Geometry

// The pulleys of the upper stage sit on the shafts of the lower ones, and the input disc's pitch
// circle reaches 1.05 times the eccentric circle.
TEST_F(CyclobeltTest, BothStagesShareThePlanetShafts) {
  struct Case {
    int Variant;
    std::vector<std::pair<int, int>> Shafts;  // lower, upper
    int Eccentric;                            // the pulley whose distance is e
  };
  const std::vector<Case> cases = {
      {1, {{2, 7}}, 2},
      {2, {{2, 6}, {3, 7}}, 2},
      {3, {{2, 8}, {3, 9}}, 4},
      {4, {{2, 8}, {3, 9}, {4, 10}}, 2},
      {5, {{7, 2}, {8, 3}, {9, 4}}, 7},
      {6, {{2, 8}, {3, 9}, {4, 10}, {1, 7}}, 2},
  };
  for (const auto& c : cases) {
    for (const int P : {0, 4}) {
      Build(85, c.Variant, P);
      const std::string at = "variant " + std::to_string(c.Variant) + " P " + std::to_string(P);
      for (const auto& [lower, upper] : c.Shafts) {
        EXPECT_NEAR(Gears[upper].Distance, Gears[lower].Distance, 1e-12) << at << " " << upper;
        EXPECT_NEAR(Gears[upper].PositionAngle, Gears[lower].PositionAngle, 1e-12) << at << " " << upper;
        EXPECT_EQ(Gears[upper].OrbitSpeed, Gears[lower].OrbitSpeed) << at;
      }
      const VariantCase& v = kVariants[c.Variant - 1];
      const double e = Gears[c.Eccentric].Distance;
      EXPECT_NEAR(PlainPitchRadius(Gears[v.Input]), 1.05 * e, 1e-12) << at;
      EXPECT_NEAR(Gears[v.Input].BodyRadius, 0.95 * e, 1e-12) << at;
    }
  }
}

// Type A with belts toothed on both sides: each pulley off the centre has a twin on the opposite
// side of the eccentric circle, alike in everything but the place.
TEST_F(CyclobeltTest, TypeAXXPulleysComeInOppositePairs) {
  struct Case {
    int Variant;
    std::vector<int> Firsts;  // each pulley's twin follows it
  };
  for (const Case& c : {Case{2, {2, 6}}, Case{3, {2, 4, 8, 10}}}) {
    Build(85, c.Variant, 1);
    for (const int k : c.Firsts) {
      const std::string at = "variant " + std::to_string(c.Variant) + " gear " + std::to_string(k);
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      GetGearCentre(k, x1, y1);
      GetGearCentre(k + 1, x2, y2);
      EXPECT_GT(std::hypot(x1, y1), 1) << at;
      EXPECT_NEAR(x1 + x2, 0, 1e-9) << at;
      EXPECT_NEAR(y1 + y2, 0, 1e-9) << at;
      const GearDat& a = Gears[k];
      const GearDat& b = Gears[k + 1];
      EXPECT_EQ(a.Name, b.Name) << at;
      EXPECT_EQ(a.ToothCount, b.ToothCount) << at;
      EXPECT_EQ(a.Module, b.Module) << at;
      EXPECT_EQ(a.LabelPosition, b.LabelPosition) << at;
      EXPECT_EQ(a.FillColor, b.FillColor) << at;
      EXPECT_EQ(a.RelativeSpeed, b.RelativeSpeed) << at;
    }
  }
}

// Types B and C: the planet pulleys roll inside their ring gears through the belt, so the mesh
// analysis pairs each of them with its ring gear.
TEST_F(CyclobeltTest, PlanetPulleysRollInsideTheRingGears) {
  struct Case {
    int Variant;
    int Ring;
    int FirstPlanet;
  };
  for (const Case c : {Case{4, 5, 2}, Case{5, 10, 7}, Case{6, 5, 2}, Case{6, 11, 8}}) {
    for (int P = 0; P <= 4; P += 2) {
      Build(85, c.Variant, P);
      for (int k = c.FirstPlanet; k < c.FirstPlanet + 3; ++k) {
        bool found = false;
        for (int m = 1; m <= MeshCount; ++m) {
          const int a = Meshes[m][1].Gear, b = Meshes[m][2].Gear;
          found = found || (a == c.Ring && b == k) || (a == k && b == c.Ring);
        }
        EXPECT_TRUE(found) << "variant " << c.Variant << " P " << P << " planet " << k;
        EXPECT_NEAR(Gears[k].Distance, PlainPitchRadius(Gears[c.Ring]) - PlainPitchRadius(Gears[k]), 1e-12);
      }
    }
  }
}

// Variant 5 is variant 4 turned round: all but the input disc in the upper plane, the pulleys on
// the planet shafts tied to the ring-gear pulleys' tooth phase.
TEST_F(CyclobeltTest, TurnedTypeBLiesInOnePlane) {
  Build(85, 5, 2);
  for (int k = 1; k <= GearCount; ++k) EXPECT_EQ(Gears[k].Plane, k == 5 ? 0 : 1) << k;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Gears[2 + i].Partner, 7 + i);
    EXPECT_EQ(Gears[7 + i].Partner, 2 + i);
  }
  for (int c = 1; c <= CarrierCount; ++c) EXPECT_EQ(Carriers[c].Layer, 10) << c;
}

// [SECTION] The tail's toothed pulleys

// The definition leaves the pulleys toothless; the tail gives every belt wheel teeth with a
// short addendum, and leaves the others as they were.
TEST_F(CyclobeltTest, EveryBeltWheelShowsShortTeeth) {
  for (const auto& c : kVariants) {
    Build(85, c.Variant, 0);
    std::vector<bool> onBelt(GearCount + 1, false);
    for (int b = 1; b <= BeltCount; ++b) onBelt[Belts[b].GearA] = onBelt[Belts[b].GearB] = true;
    for (int k = 1; k <= GearCount; ++k) {
      const std::string at = "variant " + std::to_string(c.Variant) + " gear " + std::to_string(k);
      if (onBelt[k]) {
        EXPECT_TRUE(Gears[k].TeethShown) << at;
        EXPECT_EQ(Gears[k].AddendumFactor, 0.15) << at;
      } else if (k == c.Input) {
        EXPECT_FALSE(Gears[k].TeethShown) << at;
      }
    }
  }
}

// [SECTION] The slider

TEST_F(CyclobeltTest, IdlerSliderMovesThePlanetsAndScalesTheOutputStage) {
  struct Case {
    int P;
    double Spread;  // planet distance / (z1 + z2)
    double Module;  // output stage
  };
  for (const Case c : {Case{0, 0.52, 1.0}, Case{5, 0.5, 49.0 / 41}, Case{2, 0.512, 1 + (8.0 / 41) * 0.4}}) {
    Build(85, 3, c.P);
    EXPECT_NEAR(Gears[2].Distance, c.Spread * 49, 1e-12) << c.P;
    EXPECT_NEAR(Gears[4].Distance, 1.3 * Gears[2].Distance, 1e-12) << c.P;
    for (int k = 7; k <= 11; ++k) EXPECT_NEAR(Gears[k].Module, c.Module, 1e-12) << c.P << " " << k;
  }
  // At the right end the central and planet pulleys' pitch circles touch.
  Build(85, 3, 5);
  EXPECT_NEAR(Gears[2].Distance, PlainPitchRadius(Gears[1]) + PlainPitchRadius(Gears[2]), 1e-12);
}

TEST_F(CyclobeltTest, SliderSetsTheTeethOfTheExchangeablePulleys) {
  struct Case {
    int Variant;
    std::vector<int> Members;
    int Base;  // teeth at P = 0, one more per step
  };
  const std::vector<Case> cases = {{4, {7}, 42}, {5, {1}, 42}, {6, {8, 9, 10}, 26}};
  for (const auto& c : cases) {
    for (int P = 0; P <= kVariants[c.Variant - 1].SliderMax; ++P) {
      Build(85, c.Variant, P);
      for (const int k : c.Members) EXPECT_EQ(Gears[k].ToothCount, c.Base + P) << c.Variant << " P " << P;
    }
  }
  // Type C keeps the upper planet pulleys on the eccentric circle at every tooth count.
  for (int P = 0; P <= 6; ++P) {
    Build(85, 6, P);
    EXPECT_NEAR((Gears[11].ToothCount - Gears[8].ToothCount) * Gears[11].Module / 2, Gears[2].Distance, 1e-12) << P;
  }
}

TEST_F(CyclobeltTest, TypeAXXSliderChangesNothing) {
  Build(85, 2, 0);
  const std::vector<GearDat> left(Gears.begin() + 1, Gears.begin() + GearCount + 1);
  Build(85, 2, 20);
  for (int k = 1; k <= GearCount; ++k) {
    EXPECT_EQ(Gears[k].Distance, left[k - 1].Distance) << k;
    EXPECT_EQ(Gears[k].ToothCount, left[k - 1].ToothCount) << k;
    EXPECT_EQ(Gears[k].Module, left[k - 1].Module) << k;
    EXPECT_EQ(Gears[k].RelativeSpeed, left[k - 1].RelativeSpeed) << k;
  }
}

// A rebuild in place can meet a range and position another example left: the position is read
// within the variant's own range, and the variant's own range end stands for Max. Read back, a
// range of 0..100 would leave type C's upper pulleys with −68 teeth, and a range of 0..0 would
// divide 0 by 0 in variant 3.
TEST_F(CyclobeltTest, AForeignSliderRangeIsReadAsTheVariantsOwn) {
  struct Case {
    int Variant;
    int Max, Position;
    int Gear;
    double Teeth;
  };
  const std::vector<Case> cases = {
      {6, 100, 0, 8, 26}, {6, 20, 20, 8, 32}, {4, 20, 20, 7, 46}, {5, 100, 0, 1, 42},
  };
  for (const auto& c : cases) {
    Form.TrackBar = {0, c.Max, c.Position, 0};
    BuildGearbox(85, c.Variant, false);
    EXPECT_EQ(Gears[c.Gear].ToothCount, c.Teeth) << c.Variant << " " << c.Max;
    EXPECT_TRUE(std::isfinite(RatioInTitle())) << c.Variant;
  }
  Form.TrackBar = {0, 0, 0, 0};
  BuildGearbox(85, 3, false);
  EXPECT_NEAR(Gears[2].Distance, 0.52 * 49, 1e-12);
  EXPECT_EQ(TitleLines[2], "i = n_an/n_ab = 126.0");
  Form.TrackBar = {0, 20, 20, 0};
  BuildGearbox(85, 3, false);
  EXPECT_NEAR(Gears[7].Module, 49.0 / 41, 1e-12);
}

// [SECTION] Rebuilds in place

TEST_F(CyclobeltTest, RebuildInPlaceKeepsEveryMemberTurning) {
  Form.TrackBar = {0, 20, 2, 0};
  for (int variant = 1; variant <= 6; ++variant) ExpectRebuildInPlaceKeepsAngles(85, variant);
}

}  // namespace
}  // namespace tavrix::test::CyclobeltGearboxesTestFile
