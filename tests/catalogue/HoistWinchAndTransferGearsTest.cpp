// Hoist winch (397) and planetary transmissions with transfer gears (400): for every slider
// position the ratio against the built speeds and against values solved from the tooth counts,
// the change gear meshing in every position, the input shown in names and labels, the ratio
// line's fall-back to the second input, the slider's range and clamping, and rebuilds in place.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "foundation/Numeric.h"
#include "model/Animation.h"
#include "model/plv_calc.h"

namespace tavrix::test::HoistWinchAndTransferGearsTestFile {
namespace {

class HoistWinchTest : public CatalogueTest {
 protected:
  // A new choice of the example, then the slider moved to Position and the rebuild it causes.
  void AtSlider(int Id, int Variant, int Position) {
    BuildGearbox(Id, Variant, true);
    Form.TrackBar.SetPosition(Position);
    BuildGearbox(Id, Variant, false);
  }
  static bool InMesh(int A, int B) {
    for (int m = 1; m <= MeshCount; ++m) {
      const int a = Meshes[m][1].Gear, b = Meshes[m][2].Gear;
      if ((a == A && b == B) || (a == B && b == A)) return true;
    }
    return false;
  }
};

// [SECTION] Example 397

// The input's speed over the drum's, solved offline from the meshes' Willis equations with the
// second ring and the drum joined: one value per change gear and input.
struct HoistCase {
  int Position;
  double ChangeTeeth;
  bool CarrierInput;
  double Ratio;  // input speed / drum speed
};

const std::vector<HoistCase> kHoistCases = {
    {0, 25, true, 8.286666666666667},  {1, 21, true, 8.912698412698413},
    {2, 17, true, 9.833333333333334},  {3, 25, false, 53.82833333333333},
    {4, 21, false, 58.367063492063494}, {5, 17, false, 65.04166666666667},
};

TEST_F(HoistWinchTest, HoistRatioFollowsChangeGearAndInput) {
  for (const auto& c : kHoistCases) {
    AtSlider(397, 1, c.Position);
    const std::string at = "P = " + std::to_string(c.Position);
    ASSERT_EQ(GearCount, 14) << at;
    ASSERT_EQ(CarrierCount, 5) << at;
    EXPECT_EQ(Gears[12].ToothCount, c.ChangeTeeth) << at;
    const double carrier = Gears[2].OrbitSpeed;
    const double sun = AbsoluteSpeed(1);
    const double input = c.CarrierInput ? carrier : sun;
    EXPECT_NEAR(input, SpeedScale, 1e-12) << at;  // the input turns at 1 before the scale
    // The second ring turns with the drum, at the speed the tooth counts give.
    EXPECT_NEAR(AbsoluteSpeed(9), AbsoluteSpeed(14), 1e-12) << at;
    EXPECT_NEAR(input / AbsoluteSpeed(14), c.Ratio, 1e-9 * c.Ratio) << at;
  }
}

TEST_F(HoistWinchTest, ChangeGearMeshesWithItsIdlerInEveryPosition) {
  for (const auto& c : kHoistCases) {
    AtSlider(397, 1, c.Position);
    const std::string at = "P = " + std::to_string(c.Position);
    EXPECT_NEAR(CentreDistance(12, 13), 0.5 * (c.ChangeTeeth + 26), 1e-9) << at;
    EXPECT_NEAR(CentreDistance(13, 14), 0.5 * (26 + 68), 1e-9) << at;
    // The rebuild in place analyses the meshes again for the new change gear.
    for (const auto& [a, b] : std::vector<std::pair<int, int>>{
             {1, 2}, {2, 5}, {6, 9}, {10, 11}, {12, 13}, {13, 14}})
      EXPECT_TRUE(InMesh(a, b)) << at << ": " << a << "-" << b;
    EXPECT_FALSE(InMesh(11, 13)) << at;  // the transfer wheel lies on another plane
  }
}

// Positions 0 and 3 engage the same change gear, once through the carrier, once through the sun.
TEST_F(HoistWinchTest, HoistShowsWhichMemberDrives) {
  struct Case {
    const char* Lang;
    int Position;
    const char* SunName;
    TColor SunFill;
    const char* CarrierLabel;
    const char* DrumName;
  };
  const std::vector<Case> cases = {
      {"de", 0, "1", 0x808080, "Antrieb", "7  (Seiltrommel)"},
      {"de", 3, "1  (Antrieb)", 0x00FFFF, "", "7  (Seiltrommel)"},
      {"en", 0, "1", 0x808080, "Input", "7  (Hoisting drum)"},
      {"en", 5, "1  (Input)", 0x00FFFF, "", "7  (Hoisting drum)"},
  };
  for (const auto& c : cases) {
    Language = c.Lang;
    AtSlider(397, 1, c.Position);
    const std::string at = std::string(c.Lang) + " P = " + std::to_string(c.Position);
    EXPECT_EQ(Gears[1].Name, c.SunName) << at;
    EXPECT_EQ(Gears[1].FillColor, c.SunFill) << at;
    EXPECT_EQ(Carriers[1].Label, c.CarrierLabel) << at;
    EXPECT_EQ(Carriers[2].Label, "") << at;
    EXPECT_EQ(Gears[14].Name, c.DrumName) << at;
    const bool german = std::string(c.Lang) == "de";
    EXPECT_EQ(TitleLines[0], german ? "Mehrgängiges Getriebe einer Seilwinde" : "Multi-ratio hoist")
        << at;
    EXPECT_EQ(TitleLines[1], german ? "(nach einem Patent von 1818)" : "(shown in a patent of 1818)")
        << at;
  }
}

TEST_F(HoistWinchTest, HoistWritesItsSliderRangeOnEveryBuild) {
  BuildGearbox(397, 1, true);
  EXPECT_TRUE(TrackBarUsed);
  EXPECT_EQ(ExampleHelpContext, 1415);
  EXPECT_FALSE(CentreOnOrigin);
  EXPECT_EQ(SpeedScale, 1.5);
  EXPECT_EQ(ModelId[SlotA], 0);
  // Another range left behind (as the start-up pre-pass leaves it): a rebuild in place writes
  // 0..5 again and reads the last change gear driven by the sun.
  Form.TrackBar = {0, 20, 12, 0};
  BuildGearbox(397, 1, false);
  EXPECT_EQ(Form.TrackBar.Min, 0);
  EXPECT_EQ(Form.TrackBar.Max, 5);
  EXPECT_EQ(Form.TrackBar.Position, 5);
  EXPECT_EQ(Gears[12].ToothCount, 17);
  EXPECT_EQ(Gears[1].Name, "1  (Antrieb)");
  EXPECT_TRUE(RunMeshAnalysis);  // forced on, Reset or not
}

// [SECTION] Example 400

// One slider step: the ratio line, and |w_in / w_out| solved offline from the tooth counts.
struct TransferCase {
  int Variant;
  int Position;
  const char* Line;  // TitleLines[1]
  double Ratio;
  int Input, Output;  // the member whose speed the line uses, and the output
};

const std::vector<TransferCase> kTransferCases = {
    {1, 0, "   i = 11.95", 11.948242360007066, 3, 1},
    {1, 1, "   i = 14.95", 14.954248366013072, 7, 1},  // gear 3 stands: the sun's speed
    {1, 2, "   i = 19.98", 19.981241460802778, 3, 1},
    {1, 3, "   i = 59.44", 59.439995606085574, 3, 1},
    {2, 0, "   i = 33.51", 33.509149217128844, 3, 11},
    {2, 1, "   i = 16.73", 16.728678820915945, 3, 11},
    {2, 2, "   i = 33.41", 33.405725917075976, 7, 11},  // the sun stands: the pinion's speed
    {3, 0, "   i =  4.53", 4.5341386554621845, 7, 6},
    {3, 1, "   i =  6.88", 6.8757537831380136, 14, 6},  // the sun stands: the pinion's speed
    {3, 2, "   i = 13.31", 13.313725490196079, 7, 6},
};

TEST_F(HoistWinchTest, TransferRatioLineMatchesTheBuiltSpeeds) {
  for (const auto& c : kTransferCases) {
    for (const char* lang : {"de", "en"}) {
      Language = lang;
      AtSlider(400, c.Variant, c.Position);
      const std::string at = "variant " + std::to_string(c.Variant) + " P = " +
                             std::to_string(c.Position) + " " + lang;
      EXPECT_EQ(TitleLines[1], c.Line) << at;
      const double built = std::fabs(AbsoluteSpeed(c.Input) / AbsoluteSpeed(c.Output));
      EXPECT_NEAR(built, c.Ratio, 1e-9 * c.Ratio) << at;
      EXPECT_EQ(TitleLines[1], "   i = " + Str(built, 5, 2)) << at;
    }
  }
}

struct TransferVariantCase {
  int Variant;
  const char* Key;
  const char* German;
  const char* English;
  int Help;
  int Gears, Carriers;
  int SliderMax;
  double Scale;
};

TEST_F(HoistWinchTest, TransferVariantsBuildTheirMechanisms) {
  const std::vector<TransferVariantCase> cases = {
      {1, "Planetengetriebe_mit_Vorgelegen", "Planetengetriebe mit Vorgelegen",
       "Transmission with planetary and transfer gears", 1420, 13, 4, 3, 12},
      {2, "Hubwerksgetriebe_MAN_Nuernberg", "Hubwerksgetriebe (MAN, Nürnberg)",
       "Hoist gearbox (MAN, Nuremberg)", 1420, 11, 2, 2, 5},
      {3, "Hubwerksgetriebe", "Hubwerksgetriebe", "Hoist gearbox", 1430, 16, 3, 2, 10},
  };
  for (const auto& c : cases) {
    const std::string at = "variant " + std::to_string(c.Variant);
    Language = "en";
    BuildGearbox(400, c.Variant, true);
    EXPECT_EQ(TitleLines[0], c.English) << at;
    Language = "de";
    BuildGearbox(400, c.Variant, true);
    const auto lines = HintLines();
    ASSERT_EQ(lines.size(), 5u) << at;
    EXPECT_EQ(lines[1], c.Key) << at;
    EXPECT_EQ(lines[2], c.German) << at;
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(CarrierCount, c.Carriers) << at;
    EXPECT_EQ(ExampleHelpContext, c.Help) << at;
    EXPECT_EQ(Form.TrackBar.Max, c.SliderMax) << at;
    EXPECT_TRUE(TrackBarUsed) << at;
    EXPECT_FALSE(CentreOnOrigin) << at;
    EXPECT_EQ(SpeedScale, c.Scale) << at;
    EXPECT_EQ(ModelId[SlotA], 0) << at;
    EXPECT_EQ(ModelHelpContext, 0) << at;
  }
}

// The step comes from the slider kept within the variant's range: a rebuild with the slider left
// elsewhere (the start-up pre-pass builds with whatever range is set) drives the last case, not
// a standstill with a ratio of 0/0.
TEST_F(HoistWinchTest, TransferSliderIsKeptWithinTheDriveTable) {
  const std::vector<std::pair<int, const char*>> cases = {
      {1, "   i = 59.44"}, {2, "   i = 33.41"}, {3, "   i = 13.31"}};
  for (const auto& [variant, line] : cases) {
    Form.TrackBar = {0, 20, 17, 0};
    BuildGearbox(400, variant, false);
    EXPECT_EQ(TitleLines[1], line) << variant;
    EXPECT_EQ(Form.TrackBar.Max, 20) << variant;  // a rebuild in place leaves the range alone
  }
}

TEST_F(HoistWinchTest, TransferOtherVariantsBuildNothing) {
  for (const int variant : {0, 4, -1}) {
    BuildGearbox(400, variant, true);
    EXPECT_EQ(GearCount, 0) << variant;
    EXPECT_EQ(CarrierCount, 0) << variant;
    EXPECT_EQ(HintText, "") << variant;
    EXPECT_FALSE(TrackBarUsed) << variant;
  }
}

TEST_F(HoistWinchTest, TwinDrumsStandLevelAndMeshWithTheChain) {
  BuildGearbox(400, 3, true);
  double x1 = 0, y1 = 0, x5 = 0, y5 = 0, x6 = 0, y6 = 0;
  GetGearCentre(1, x1, y1);
  GetGearCentre(5, x5, y5);
  GetGearCentre(6, x6, y6);
  EXPECT_NEAR(y6, y1, 1e-9);  // level with the first drum wheel
  EXPECT_NEAR(y1, 655, 1e-9);
  EXPECT_NEAR(x6, x5, 1e-9);
  EXPECT_NEAR(y5, -340, 1e-9);  // the chain's last wheel lies h = 340 off the axis
  EXPECT_NEAR(CentreDistance(5, 6), 10 * (102 + 97) / 2.0, 1e-9);
  EXPECT_TRUE(InMesh(5, 6));
  EXPECT_TRUE(InMesh(1, 2));
  // The drums turn with their wheels, the two the other way round to each other.
  EXPECT_EQ(AbsoluteSpeed(15), AbsoluteSpeed(1));
  EXPECT_EQ(AbsoluteSpeed(16), AbsoluteSpeed(6));
  EXPECT_NEAR(AbsoluteSpeed(1), -AbsoluteSpeed(6), 1e-12);
  for (const int drum : {15, 16}) {
    EXPECT_EQ(Gears[drum].Name, "Seiltrommel") << drum;
    EXPECT_FALSE(Gears[drum].TeethShown) << drum;
    EXPECT_EQ(Gears[drum].ToothCount, 30) << drum;
    EXPECT_EQ(Gears[drum].NumberColor, 0x808000u) << drum;
  }
}

// The MAN gearbox's ring is shifted by −1.5 so that it meets the planet at the sun's centre
// distance, and its outer wheel turns with it.
TEST_F(HoistWinchTest, ManRingMeetsThePlanetAtTheSunsDistance) {
  Form.TrackBar.SetPosition(1);
  BuildGearbox(400, 2, true);  // a new choice: the meshes are analysed
  EXPECT_TRUE(InMesh(3, 4));
  EXPECT_TRUE(InMesh(4, 6));
  EXPECT_TRUE(InMesh(7, 8));
  EXPECT_FALSE(InMesh(5, 6));  // the carrier gear "G" shows no teeth and meshes with nothing
  EXPECT_NEAR(AbsoluteSpeed(6), AbsoluteSpeed(8), 1e-12);
  EXPECT_EQ(Gears[8].Partner, 6);
  EXPECT_EQ(Gears[6].BodyLineColor, Gears[6].FillColor);
  EXPECT_EQ(Gears[8].BodyLineColor, Gears[8].FillColor);
  EXPECT_EQ(AbsoluteSpeed(11), AbsoluteSpeed(10));  // the drum on the drum wheel's shaft
}

// The hoist analyses its meshes on every build, so a rebuild in place aligns the tooth phases
// again: with the slider where it was they are aligned already, and the angles keep their values
// up to rounding.
TEST_F(HoistWinchTest, HoistRebuildInPlaceKeepsTheAngles) {
  for (const int position : {0, 4}) {
    Form.TrackBar.SetPosition(position);
    BuildGearbox(397, 1, true);
    const double step = AnimationStep();
    for (int t = 0; t < 150; ++t) AdvanceAnimation(step);
    const std::vector<GearDat> before(Gears.begin(), Gears.begin() + GearCount + 1);
    BuildGearbox(397, 1, false);
    ASSERT_EQ(GearCount, 14);
    for (int k = 1; k <= GearCount; ++k) {
      const std::string at = "P = " + std::to_string(position) + " gear " + std::to_string(k);
      EXPECT_NEAR(Gears[k].OrbitAngle, before[k].OrbitAngle, 1e-12) << at;
      EXPECT_NEAR(Gears[k].SpinAngle, before[k].SpinAngle, 1e-12) << at;
    }
  }
}

TEST_F(HoistWinchTest, TransferRebuildsInPlaceKeepTheAngles) {
  for (const int variant : {1, 2, 3}) {
    Form.TrackBar.SetPosition(1);
    ExpectRebuildInPlaceKeepsAngles(400, variant);
  }
}

}  // namespace
}  // namespace tavrix::test::HoistWinchAndTransferGearsTestFile
