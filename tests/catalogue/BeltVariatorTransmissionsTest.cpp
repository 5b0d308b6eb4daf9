// Belt-variator transmissions: the variator coupled to a planetary set (410), the two-range drive
// and the DualDrive CVT (420). Over the slider, the output speed is worked out afresh from the
// pulley sizes and the tooth counts (Willis) and compared with the built model; then members,
// titles in both languages, the slider's range and clamping, and rebuilds in place.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "model/Animation.h"
#include "model/plv_calc.h"
#include "model/plv_gph.h"

namespace tavrix::test::BeltVariatorTransmissionsTestFile {
namespace {

class BeltVariatorTest : public CatalogueTest {
 protected:
  // A new choice, then the slider moved to Position and the rebuild in place that follows, as
  // in the program: the reset's range 0..20 would hold a position above 20 back on a new choice.
  void Build(int Id, int Variant, int Position) {
    BuildGearbox(Id, Variant, true);
    Form.SetTrackBarPosition(Position);
    BuildGearbox(Id, Variant, false);
  }


  static double PitchRadius(int Gear) { return 0.5 * Gears[Gear].Module * Gears[Gear].ToothCount; }
};

// The carrier speed of a simple set from the speeds of its sun and ring (Willis): with the carrier
// held, the ring turns at −zs/zr of the sun.
double CarrierOf(double Sun, double Ring, double zs, double zr) {
  return (zs * Sun + zr * Ring) / (zs + zr);
}

// The ring speed of a simple set from the speeds of its sun and carrier (Willis).
double RingOf(double Sun, double Carrier, double zs, double zr) {
  return Carrier - (zs / zr) * (Sun - Carrier);
}

// [SECTION] Example 410

struct CoupledCase {
  int Variant;
  double InputTeeth;      // gear "8" in slot 5
  double PulleyBody;      // pulley "1" at the middle setting (30 teeth)
  int StillPosition;      // where the carrier stands still
};

const std::vector<CoupledCase> kCoupledCases = {
    {1, 46, 0, 10},
    {2, 23, 11, 0},
    {3, 23, 11, 0},  // the pickers' last value: built as variant 2
};

// The carrier (the output) against the input shaft, from the pulley sizes and the tooth counts:
// pulley "2" turns at z6/z7 and drives the sun through 46/19, the input turns the ring through
// −z5/71 (module 1.2), and the set has 19 and 71 teeth.
double CoupledOutput(int Position, double InputTeeth) {
  const double z6 = 30 + (Position - 10), z7 = 30 - (Position - 10);
  const double sun = (46.0 / 19) * (z6 / z7);
  const double ring = -InputTeeth / 71;
  return CarrierOf(sun, ring, 19, 71);
}

TEST_F(BeltVariatorTest, CoupledSetCarrierFollowsTheVariatorAndStandsStillOnce) {
  for (const CoupledCase& c : kCoupledCases) {
    for (int position = 0; position <= 20; ++position) {
      Build(410, c.Variant, position);
      const std::string at =
          "variant " + std::to_string(c.Variant) + " slider " + std::to_string(position);
      ASSERT_EQ(GearCount, 13) << at;
      EXPECT_EQ(Gears[6].ToothCount, 20 + position) << at;
      EXPECT_EQ(Gears[7].ToothCount, 40 - position) << at;
      EXPECT_EQ(Gears[5].ToothCount, c.InputTeeth) << at;
      const double input = AbsoluteSpeed(5);
      ASSERT_NEAR(input, 2, 1e-12) << at;  // 1 × SpeedScale 2
      EXPECT_NEAR(AbsoluteSpeed(6), input, 1e-12) << at;
      const double expected = CoupledOutput(position, c.InputTeeth);
      for (int planet = 9; planet <= 11; ++planet)
        EXPECT_NEAR(Gears[planet].OrbitSpeed / input, expected, 1e-12) << at;
      if (position == c.StillPosition)
        EXPECT_NEAR(Gears[9].OrbitSpeed, 0, 1e-12) << at;
      else  // one sense on each side of the standstill
        EXPECT_EQ(Gears[9].OrbitSpeed > 0, position > c.StillPosition) << at;
    }
  }
}

TEST_F(BeltVariatorTest, CoupledSetMembersAndTheirPlaces) {
  for (const CoupledCase& c : kCoupledCases) {
    Build(410, c.Variant, 10);
    const std::string at = "variant " + std::to_string(c.Variant);
    EXPECT_EQ(HintLines()[1], "Stellkoppelgetriebe") << at;
    EXPECT_EQ(ExampleHelpContext, 1500) << at;
    EXPECT_FALSE(CentreOnOrigin) << at;
    EXPECT_EQ(SpeedScale, 2) << at;
    EXPECT_EQ(CarrierCount, 3) << at;
    ASSERT_EQ(BeltCount, 1) << at;
    EXPECT_EQ(Belts[1].GearA, 6) << at;
    EXPECT_EQ(Belts[1].GearB, 7) << at;
    EXPECT_EQ(Belts[1].Layer, 7) << at;
    EXPECT_EQ(ModelId[SlotA], 0) << at;
    // Slot by slot: the planetary set in 8..12, the drive in 1..7, the undrawn frame last.
    const char* names[] = {"", "#", "4", "3", "9", "8", "1", "2", "5", "6", "6", "6", "7", ""};
    for (int k = 1; k <= 13; ++k) EXPECT_EQ(Gears[k].Name, names[k]) << at << " gear " << k;
    EXPECT_EQ(Gears[2].ToothCount, 36) << at;  // 71/2 rounded half to even
    EXPECT_EQ(Gears[12].BodyRadius, 35.5 + 4) << at;
    EXPECT_EQ(Gears[6].BodyRadius, c.PulleyBody) << at;
    EXPECT_EQ(Gears[13].FillColor, 0u) << at;
    EXPECT_EQ(Gears[13].SecondColor, 0u) << at;
    // Gear "#" on the sun's shaft, the ring's outer teeth on the ring, pulley "2" on gear "3" and
    // pulley "1" on gear "8".
    EXPECT_NEAR(CentreDistance(1, 8), 0, 1e-12) << at;
    EXPECT_NEAR(CentreDistance(4, 12), 0, 1e-12) << at;
    EXPECT_NEAR(CentreDistance(7, 3), 0, 1e-12) << at;
    EXPECT_NEAR(CentreDistance(6, 5), 0, 1e-12) << at;
    EXPECT_NEAR(CentreDistance(5, 4), 0.5 * 1.2 * (71 + c.InputTeeth), 1e-12) << at;
    EXPECT_NEAR(AbsoluteSpeed(1), AbsoluteSpeed(8), 1e-12) << at;
    EXPECT_NEAR(AbsoluteSpeed(4), AbsoluteSpeed(12), 1e-12) << at;
    // A new choice finds the meshes "#"-"4", "4"-"3", "9"-"8" and the set's six.
    BuildGearbox(410, c.Variant, true);
    EXPECT_EQ(MeshCount, 9) << at;
  }
}

TEST_F(BeltVariatorTest, CoupledSetTitlesInBothLanguages) {
  struct Case { const char* Lang; const char* Lines[3]; };
  const Case cases[] = {
      {"de", {"Stellkoppelgetriebe", "   Antrieb: obere Welle des Stellantriebs",
              "   Abtrieb: Steg"}},
      {"en", {"CVT - Continuously Variable Transmission", "   Input: upper shaft of the CVT",
              "   Output: carrier"}},
  };
  for (const Case& c : cases) {
    Language = c.Lang;
    for (const int variant : {1, 2}) {
      Build(410, variant, 4);
      for (int line = 0; line < 3; ++line)
        EXPECT_EQ(TitleLines[line], c.Lines[line]) << c.Lang << " line " << line;
      EXPECT_EQ(TitleLines[3], "") << c.Lang;
    }
  }
}

// The undrawn frame covers the largest pulley "1" and gear "3" covers pulley "2": the view and
// with it the picture's scale stay the same at every slider position.
TEST_F(BeltVariatorTest, CoupledSetKeepsItsViewOverTheSlider) {
  for (const int variant : {1, 2}) {
    Build(410, variant, 0);
    ComputeView(700, 700, false);
    const ViewExtentsDat first = ViewExtents;
    const double scale = ViewScale;
    for (int position = 1; position <= 20; ++position) {
      Build(410, variant, position);
      ComputeView(700, 700, false);
      const std::string at =
          "variant " + std::to_string(variant) + " slider " + std::to_string(position);
      EXPECT_NEAR(ViewExtents.XMin, first.XMin, 1e-9) << at;
      EXPECT_NEAR(ViewExtents.XMax, first.XMax, 1e-9) << at;
      EXPECT_NEAR(ViewExtents.YMin, first.YMin, 1e-9) << at;
      EXPECT_NEAR(ViewExtents.YMax, first.YMax, 1e-9) << at;
      EXPECT_NEAR(ViewScale, scale, 1e-9) << at;
    }
  }
}

// [SECTION] Example 420, variant 1

struct TwoRangeCase {
  int Position;
  double Offset;  // variator offset v
  bool Split;     // the power-split range
};

const std::vector<TwoRangeCase> kTwoRangeCases = {
    {0, 10, true}, {10, 0, true}, {20, -10, true},  // the last power-split position
    {21, -9, false}, {30, 0, false}, {40, 10, false},
};

// The ring (the output) against the input shaft. Power split: the carrier is driven through
// 24/48, the sun through the variator; the set has 36 and 99 teeth. Direct: the whole set turns
// with the sun's pulley.
double TwoRangeOutput(int Position) {
  const double v = Position <= 20 ? 10.0 - Position : Position - 30.0;
  const double variator = (30 + v) / (30 - v);
  return Position <= 20 ? RingOf(variator, 24.0 / 48, 36, 99) : variator;
}

TEST_F(BeltVariatorTest, TwoRangeOutputOverTheWholeSlider) {
  for (int position = 0; position <= 40; ++position) {
    Build(420, 1, position);
    const std::string at = "slider " + std::to_string(position);
    const double input = AbsoluteSpeed(9);  // pulley "1"
    ASSERT_NEAR(input, 2, 1e-12) << at;
    // Gear "8" sits on the input shaft in the power-split range and runs free in the direct one.
    if (position <= 20) {
      EXPECT_NEAR(AbsoluteSpeed(8), input, 1e-12) << at;
    }
    EXPECT_NEAR(AbsoluteSpeed(5) / input, TwoRangeOutput(position), 1e-12) << at;
    // The sun turns with the driven pulley in both ranges; the belt and the fixed-axle gears
    // "8"-"7"-"6" move their pitch circles alike, engaged or not.
    EXPECT_NEAR(AbsoluteSpeed(1), AbsoluteSpeed(10), 1e-12) << at;
    const auto pitchSpeed = [](int k) { return PitchRadius(k) * AbsoluteSpeed(k); };
    EXPECT_NEAR(pitchSpeed(9), pitchSpeed(10), 1e-12) << at;
    EXPECT_NEAR(pitchSpeed(6), -pitchSpeed(7), 1e-12) << at;
    EXPECT_NEAR(pitchSpeed(7), -pitchSpeed(8), 1e-12) << at;
  }
  // Both ranges meet where the variator's ratio equals the carrier's, 1/2: the output is
  // continuous at the end of the power-split range.
  Build(420, 1, 20);
  EXPECT_NEAR(AbsoluteSpeed(5), AbsoluteSpeed(1), 1e-12);
  EXPECT_NEAR(AbsoluteSpeed(5) / AbsoluteSpeed(9), 0.5, 1e-12);
}

TEST_F(BeltVariatorTest, TwoRangePulleysTitlesAndDisengagedGears) {
  for (const TwoRangeCase& c : kTwoRangeCases) {
    for (const char* lang : {"de", "en"}) {
      Language = lang;
      Build(420, 1, c.Position);
      const std::string at = std::string(lang) + " slider " + std::to_string(c.Position);
      EXPECT_EQ(Gears[9].ToothCount, 30 + c.Offset) << at;
      EXPECT_EQ(Gears[10].ToothCount, 30 - c.Offset) << at;
      const bool de = Language == "de";
      EXPECT_EQ(TitleLines[0],
                de ? "Zweibereichsantrieb mit CVT" : "Two-speed transmission with CVT") << at;
      EXPECT_EQ(TitleLines[1],
                c.Split ? (de ? "   Bereich mit Leistungsverzweigung" : "   power split")
                        : (de ? "   Direkter Bereich" : "   direct drive")) << at;
      EXPECT_EQ(TitleLines[2], de ? "   Antrieb: obere Welle des Stellantriebs, Abtrieb: Hohlrad"
                                  : "   Input: upper shaft of CVT, output: ring gear") << at;
      for (const int gear : {7, 8}) {
        EXPECT_EQ(Gears[gear].FillColor, c.Split ? 0x800000u : 0x808080u) << at << " " << gear;
        EXPECT_EQ(Gears[gear].SecondColor, c.Split ? 0x808000u : 0xC0C0C0u) << at << " " << gear;
      }
    }
  }
}

TEST_F(BeltVariatorTest, TwoRangeMembers) {
  Build(420, 1, 5);
  EXPECT_EQ(HintLines()[1], "Zweibereichsantrieb_CVT");
  EXPECT_EQ(ExampleHelpContext, 1500);
  EXPECT_FALSE(CentreOnOrigin);
  EXPECT_EQ(SpeedScale, 2);
  ASSERT_EQ(GearCount, 11);
  EXPECT_EQ(Gears[5].ToothCount, 99);
  EXPECT_EQ(Gears[5].ProfileShift, 0.5);
  EXPECT_EQ(Gears[5].BodyRadius, 49.5 + 0.5 + 4);
  EXPECT_NEAR(Gears[6].Module, 68.0 / 44, 1e-15);
  // Gear "8" meets gear "7", the planets sit where the shifted ring meets them.
  EXPECT_NEAR(CentreDistance(7, 8), 0.5 * Gears[7].Module * (20 + 24), 1e-9);
  EXPECT_NEAR(CentreDistance(1, 2), 34, 1e-12);
  EXPECT_NEAR(CentreDistance(8, 9), 0, 1e-12);  // pulley "1" on the input shaft
  // The frame: an undrawn copy of the ring, 8 off the centre at angle π.
  EXPECT_EQ(Gears[11].Name, "5");
  EXPECT_EQ(Gears[11].ToothCount, 99);
  EXPECT_EQ(Gears[11].Distance, 8);
  EXPECT_EQ(Gears[11].PositionAngle, Pi);
  EXPECT_EQ(Gears[11].FillColor, 0u);
  EXPECT_EQ(Gears[11].SecondColor, 0u);
  ASSERT_EQ(BeltCount, 1);
  EXPECT_EQ(Belts[1].GearA, 9);
  EXPECT_EQ(Belts[1].GearB, 10);
  EXPECT_EQ(Belts[1].Layer, 10);
  ASSERT_EQ(CarrierCount, 3);
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(Carriers[c].GearA, c + 1);
    EXPECT_EQ(Carriers[c].GearB, c + 1);
  }
}

// [SECTION] Example 420, variant 2

// The output against the constant input (the carrier, at 1): the slider sets it, 4·P/12 − 1.
double DualDriveOutput(int Position) { return 4.0 * Position / 12 - 1; }

TEST_F(BeltVariatorTest, DualDriveInputsFollowTheOutputByWillis) {
  for (int position = 0; position <= 12; ++position) {
    Build(420, 2, position);
    const std::string at = "slider " + std::to_string(position);
    const double out = DualDriveOutput(position);
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(Gears[k].OrbitSpeed, 1) << at << " gear " << k;
    EXPECT_NEAR(AbsoluteSpeed(16), out, 1e-12) << at;
    // Relative to the carrier: the planets 2c roll on the output (17, 55 teeth); the planets 2a
    // drive sun A (37, 35); the planets 2b drive sun B over an idler (25, 19, 22).
    const double planet = -(55.0 / 17) * (out - 1);
    const double sunA = 1 - (37.0 / 35) * planet;
    const double sunB = 1 + (25.0 / 22) * planet;
    EXPECT_NEAR(AbsoluteSpeed(1), sunA, 1e-12) << at;
    EXPECT_NEAR(AbsoluteSpeed(11), sunB, 1e-12) << at;
    // The variable input slower than twice the carrier idles, drawn grey.
    const int idle = std::abs(sunB) < 2 ? 11 : 1;
    const int driving = idle == 11 ? 1 : 11;
    EXPECT_EQ(Gears[idle].FillColor, 0x808080u) << at;
    EXPECT_EQ(Gears[idle].SecondColor, 0xFFFFFFu) << at;
    EXPECT_EQ(Gears[driving].FillColor, 0x00FFFFu) << at;
  }
  // The edge positions: the output stands still at 3 and runs backwards at 0; sun B idles only
  // from 6 to 8.
  Build(420, 2, 3);
  EXPECT_NEAR(AbsoluteSpeed(16), 0, 1e-12);
  Build(420, 2, 0);
  EXPECT_NEAR(AbsoluteSpeed(16), -1, 1e-12);
  for (int position = 0; position <= 12; ++position) {
    Build(420, 2, position);
    EXPECT_EQ(Gears[11].FillColor == 0x808080u, position >= 6 && position <= 8) << position;
  }
}

// The idlers mesh with sun B (22 teeth) and with the planets 2b: they are placed with sun B's own
// teeth, not the reset value its slot holds before it is filled.
TEST_F(BeltVariatorTest, DualDriveIdlersMeshWithSunBAndThePlanets) {
  Build(420, 2, 3);
  ASSERT_EQ(GearCount, 16);
  EXPECT_EQ(Gears[11].ToothCount, 22);
  for (int i = 0; i < 3; ++i) {
    const int planetA = 2 + i, planetB = 5 + i, idler = 8 + i, planetC = 13 + i;
    EXPECT_NEAR(CentreDistance(idler, 11), PitchRadius(idler) + PitchRadius(11), 1e-9) << i;
    EXPECT_NEAR(CentreDistance(idler, planetB), PitchRadius(idler) + PitchRadius(planetB), 1e-9)
        << i;
    EXPECT_NEAR(CentreDistance(planetA, 1), PitchRadius(planetA) + PitchRadius(1), 1e-9) << i;
    EXPECT_NEAR(CentreDistance(planetC, 16), PitchRadius(planetC) + PitchRadius(16), 1e-9) << i;
    EXPECT_NEAR(CentreDistance(planetA, planetB), 0, 1e-12) << i;
    EXPECT_NEAR(CentreDistance(planetA, planetC), 0, 1e-12) << i;
    EXPECT_EQ(Gears[planetB].Partner, planetA) << i;
  }
  // A new choice finds all four meshes of each planet shaft: sun A, the idler on sun B and on the
  // planet 2b, and the output.
  BuildGearbox(420, 2, true);
  EXPECT_EQ(MeshCount, 12);
}

TEST_F(BeltVariatorTest, DualDriveCarrierDiscAndTexts) {
  for (const char* lang : {"de", "en"}) {
    Language = lang;
    Build(420, 2, 0);
    const bool de = Language == "de";
    EXPECT_EQ(HintLines()[1], "DualDrive_CVT") << lang;
    EXPECT_EQ(TitleLines[0], "DualDrive CVT") << lang;
    EXPECT_EQ(TitleLines[1], "") << lang;
    EXPECT_EQ(Gears[1].Name, de ? "1  (an var.)" : "1  (in var.)") << lang;
    EXPECT_EQ(Gears[11].Name, de ? "3  (an var.)" : "3  (in var.)") << lang;
    EXPECT_EQ(Gears[12].Name, de ? "5  (an konst.)" : "5  (in const.)") << lang;
    EXPECT_EQ(Gears[16].Name, de ? "6  (ab)" : "6  (out)") << lang;
  }
  EXPECT_EQ(ExampleHelpContext, 1510);
  EXPECT_TRUE(CentreOnOrigin);  // kept at its reset value
  EXPECT_EQ(SpeedScale, 1);
  EXPECT_TRUE(SectionView2);
  const GearDat& carrier = Gears[12];
  EXPECT_EQ(carrier.ToothCount, 48 + 35);  // 1.3 · 37 = 48.1 rounded, plus sun A
  EXPECT_EQ(carrier.BodyRadius, 20.5 - 2);
  EXPECT_TRUE(carrier.Hatched);
  EXPECT_FALSE(carrier.TeethShown);
  EXPECT_EQ(carrier.HoleCircle, 1);
  EXPECT_EQ(carrier.FillColor, ModelBackgroundColors[1]);
  EXPECT_EQ(carrier.NumberColor, 0x000080u);
  ASSERT_EQ(HolePitchCount, 1);
  EXPECT_EQ(HolePitches[1].Positions, 18);
  EXPECT_EQ(HolePitches[1].HoleCount, 18);
  EXPECT_EQ(HolePitches[1].PocketDistance, 36);
  EXPECT_EQ(HolePitches[1].PocketRadius, 0.125 * 25);
  ASSERT_EQ(CarrierCount, 3);
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(Carriers[c].GearA, 7 + c);
    EXPECT_EQ(Carriers[c].GearB, 7 + c);
    EXPECT_EQ(Carriers[c].Layer, 13);
  }
}

// Every variant but 1 builds the DualDrive CVT.
TEST_F(BeltVariatorTest, TwoRangeExampleBuildsDualDriveForEveryOtherVariant) {
  for (const int variant : {2, 3, 0, -1}) {
    Build(420, variant, 3);
    EXPECT_EQ(HintLines()[1], "DualDrive_CVT") << variant;
    EXPECT_EQ(GearCount, 16) << variant;
  }
}

// [SECTION] Slider

struct SliderCase {
  int Id, Variant;
  int Max;       // the range a new choice sets
  int Follower;  // a member whose speed the slider changes
};

const std::vector<SliderCase> kSliderCases = {
    {410, 1, 20, 7}, {410, 2, 20, 7}, {420, 1, 40, 10}, {420, 2, 12, 16}};

// A new choice sets the range; a rebuild in place leaves it alone, and a position beyond the
// example's own range (left by another example's range) reads as the range's end, so every
// pulley keeps a size and every speed stays finite.
TEST_F(BeltVariatorTest, SliderRangeAndPositionsBeyondIt) {
  for (const SliderCase& c : kSliderCases) {
    const std::string at = std::to_string(c.Id) + ":" + std::to_string(c.Variant);
    Build(c.Id, c.Variant, 0);
    EXPECT_TRUE(TrackBarUsed) << at;
    EXPECT_EQ(Form.TrackBar.Min, 0) << at;
    EXPECT_EQ(Form.TrackBar.Max, c.Max) << at;

    Build(c.Id, c.Variant, c.Max);
    std::vector<double> atEnd;
    for (int k = 1; k <= GearCount; ++k) atEnd.push_back(AbsoluteSpeed(k));

    Form.TrackBar = {0, 100, 100, 0};
    BuildGearbox(c.Id, c.Variant, false);
    EXPECT_EQ(Form.TrackBar.Max, 100) << at;  // untouched
    ASSERT_EQ(GearCount, static_cast<int>(atEnd.size())) << at;
    for (int k = 1; k <= GearCount; ++k) {
      EXPECT_TRUE(std::isfinite(AbsoluteSpeed(k))) << at << " gear " << k;
      EXPECT_GT(Gears[k].ToothCount, 0) << at << " gear " << k;
      EXPECT_EQ(AbsoluteSpeed(k), atEnd[k - 1]) << at << " gear " << k;
    }
  }
}

// [SECTION] Rebuilds in place

TEST_F(BeltVariatorTest, RebuildInPlaceKeepsEveryMemberTurning) {
  for (const SliderCase& c : kSliderCases) {
    Form.TrackBar = {0, 20, 7, 0};
    ExpectRebuildInPlaceKeepsAngles(c.Id, c.Variant);
  }
}

// Moving the slider rebuilds in place with new pulleys: the members, the copied frame of 420
// among them, go on from where the animation took them.
TEST_F(BeltVariatorTest, SliderMoveKeepsTheAnimatedAngles) {
  for (const SliderCase& c : kSliderCases) {
    const std::string at = std::to_string(c.Id) + ":" + std::to_string(c.Variant);
    Build(c.Id, c.Variant, 2);
    const double step = AnimationStep();
    for (int t = 0; t < 90; ++t) AdvanceAnimation(step);
    std::vector<GearDat> before(Gears.begin(), Gears.begin() + GearCount + 1);
    Form.TrackBar.Position = c.Max - 1;
    BuildGearbox(c.Id, c.Variant, false);
    ASSERT_EQ(GearCount + 1, static_cast<int>(before.size())) << at;
    for (int k = 1; k <= GearCount; ++k) {
      EXPECT_EQ(Gears[k].OrbitAngle, before[k].OrbitAngle) << at << " gear " << k;
      EXPECT_EQ(Gears[k].SpinAngle, before[k].SpinAngle) << at << " gear " << k;
    }
    EXPECT_NE(AbsoluteSpeed(c.Follower),
              before[c.Follower].OrbitSpeed + before[c.Follower].RelativeSpeed)
        << at;
  }
}

}  // namespace
}  // namespace tavrix::test::BeltVariatorTransmissionsTestFile
