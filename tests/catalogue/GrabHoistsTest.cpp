// Grab hoists and double-drum winches (example 405): the drum speeds of every slider step worked
// out afresh from the tooth counts and the running motors, the grab's state line against the
// drums, the Wolfrom hoist's ratio lines, the doubled hoist's two halves and its rebuild in place.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "model/Animation.h"
#include "model/plv_calc.h"

namespace tavrix::test::GrabHoistsTestFile {
namespace {

constexpr int kId = 405;

class GrabHoistsTest : public CatalogueTest {
 protected:
  // Builds a variant as the window does when the slider moves: a new choice, then the slider at
  // Position and a rebuild in place.
  void BuildAt(int Variant, int Position) {
    BuildGearbox(kId, Variant, true);
    Form.TrackBar.SetPosition(Position);
    BuildGearbox(kId, Variant, false);
  }

  // A gear's speed in the fixed frame before the tail's SpeedScale.
  static double Unscaled(int Gear) { return AbsoluteSpeed(Gear) / SpeedScale; }

  static bool Meshing(int A, int B) {
    for (int m = 1; m <= MeshCount; ++m) {
      const int g1 = Meshes[m][1].Gear, g2 = Meshes[m][2].Gear;
      if ((g1 == A && g2 == B) || (g1 == B && g2 == A)) return true;
    }
    return false;
  }
};

// [SECTION] Variants, texts and members

struct VariantCase {
  int Variant;
  const char* Key;
  const char* TitleDe;
  const char* TitleEn;
  int Help;
  int SliderMax;  // -1: the slider is not used
  bool Centred;   // CentreOnOrigin
  int Gears, Carriers;
  double Scale;   // SpeedScale
};

TEST_F(GrabHoistsTest, VariantsTextsSlidersAndMembers) {
  const std::vector<VariantCase> cases = {
      {1, "Greiferhubwerk", "Greiferhubwerk", "Grab hoist", 1440, 4, false, 17, 3, 3},
      {2, "Greiferhubwerk", "Greiferhubwerk", "Grab hoist", 1440, 1, false, 15, 3, 4},
      {3, "Greiferwinde", "Greiferwinde", "Grab winch", 1440, 2, false, 20, 8, 6},
      {4, "Zweitrommelwinde", "Zweitrommelwinde", "Double-drum hoist", 1450, 2, true, 25, 6, 2},
      {5, "Hubwerk_mit_Wolfromsatz", "Hubwerk auf der Grundlage eines Wolfromsatzes",
       "Hoist with Wolfrom gear set basis", 300, -1, true, 9, 3, 2},
  };
  for (const auto& c : cases) {
    for (const char* lang : {"de", "en"}) {
      Language = lang;
      BuildGearbox(kId, c.Variant, true);
      const std::string at = "variant " + std::to_string(c.Variant) + " " + lang;
      const std::vector<std::string> hint = HintLines();
      ASSERT_EQ(hint.size(), 5u) << at;
      EXPECT_EQ(hint[1], c.Key) << at;
      EXPECT_EQ(TitleLines[0], Language == "de" ? c.TitleDe : c.TitleEn) << at;
      EXPECT_EQ(ExampleHelpContext, c.Help) << at;
      EXPECT_EQ(Form.Help, c.Help) << at;
      EXPECT_EQ(TrackBarUsed, c.SliderMax >= 0) << at;
      if (c.SliderMax >= 0) {
        EXPECT_EQ(Form.TrackBar.Max, c.SliderMax) << at;
      }
      EXPECT_EQ(CentreOnOrigin, c.Centred) << at;
      EXPECT_EQ(GearCount, c.Gears) << at;
      EXPECT_EQ(CarrierCount, c.Carriers) << at;
      EXPECT_EQ(SpeedScale, c.Scale) << at;
      EXPECT_EQ(ModelId[1], 0) << at;  // no 3D model
    }
  }
}

TEST_F(GrabHoistsTest, OtherVariantsLeaveTheModelEmpty) {
  for (const int variant : {0, 6, -1}) {
    BuildGearbox(kId, variant, true);
    EXPECT_EQ(GearCount, 0) << variant;
    EXPECT_EQ(CarrierCount, 0) << variant;
    EXPECT_EQ(HintText, "") << variant;
    EXPECT_FALSE(TrackBarUsed) << variant;
  }
}

// [SECTION] Drum speeds, step by step

// The two drums of one build, before scaling, worked out from the tooth counts.
struct DrumCase {
  int Variant;
  int Position;
  int DrumA, DrumB;              // gear indices
  double SpeedA, SpeedB;         // expected speeds
};

// Variant 1. Motor A (gear "8", 17 teeth) drives the holding drum "HT" through 17/43, 16/40 and
// 17/52, and the ring "3"/"6" through 17/21 and 21/86; motor B is the sun (18 teeth, ring 72).
// The carrier's shaft drives the closing drum "ST" through 17/52.
std::pair<double, double> DifferentialDrums(double a, double b) {
  const double holding = -a * (17.0 / 43) * (16.0 / 40) * (17.0 / 52);
  const double ring = a * (17.0 / 86);
  const double carrier = (72 * ring + 18 * b) / (72 + 18);
  return {-(17.0 / 52) * carrier, holding};
}

// Variant 2. Motor A turns the sun (21 teeth) through 37/19/31, motor B the ring (72) through
// 19/90 and the holding drum through 19/45 and 24/62; the hoisting drum is the carrier.
std::pair<double, double> CarrierDrums(double a, double b) {
  const double sun = a * (37.0 / 31);
  const double ring = -b * (19.0 / 90);
  return {(72 * ring + 21 * sun) / (72 + 21), b * (19.0 / 45) * (24.0 / 62)};
}

// Variant 3. The sun (17) turns at 1; stage 1 has the ring 70, stage 2 the sun 83 and the held
// ring 132. Drum 17 turns with carrier 2 through 19/39, drum 20 with carrier 1 through 19/47.
// Step 1 holds carrier 1, step 3 carrier 2; step 2 lets the drums turn in opposite senses.
std::pair<double, double> TwoStageDrums(int Step) {
  const double q = 70.0 / 17, k2 = 1 + 132.0 / 83;
  // (1 + q)·c1 − q·k2·c2 = 1 and the step's condition u·c1 + v·c2 = 0.
  double u = 1, v = 0;
  if (Step == 2) u = 1.0 / 47, v = 1.0 / 39;
  if (Step == 3) u = 0, v = 1;
  const double det = (1 + q) * v + q * k2 * u;
  const double c1 = v / det, c2 = -u / det;
  return {-(19.0 / 39) * c2, -(19.0 / 47) * c1};
}

// Variant 4. Motor A turns both carriers "4" (59) through the pinion "3" (24); motor B turns the
// gear "7'" through 16/83 and "7''" the other way. Each sun "5" (25) drives its drum's sun "1"
// (17) through the step planets 19/27.
std::pair<double, double> DoubleDrums(double a, double b) {
  const double c = -a * (24.0 / 59);
  const double e1 = b * (16.0 / 83), e2 = -b * (16.0 / 83);
  const double k = (25.0 / 19) * (27.0 / 17);
  return {c + k * (e1 - c), c + k * (e2 - c)};
}

TEST_F(GrabHoistsTest, DrumSpeedsFollowTheRunningMotors) {
  std::vector<DrumCase> cases;
  const std::vector<std::pair<double, double>> differentialMotors = {
      {1, 0}, {1, 0.5}, {1, -0.5}, {0, 0.5}, {0, -0.5}};
  for (int P = 0; P <= 4; ++P) {
    const auto [st, ht] = DifferentialDrums(differentialMotors[P].first,
                                            differentialMotors[P].second);
    cases.push_back({1, P, 16, 17, st, ht});
  }
  const std::vector<std::pair<double, double>> carrierMotors = {{0, -1}, {1, 0}};
  for (int P = 0; P <= 1; ++P) {
    const auto [hoist, hold] = CarrierDrums(carrierMotors[P].first, carrierMotors[P].second);
    cases.push_back({2, P, 14, 15, hoist, hold});
  }
  for (int P = 0; P <= 2; ++P) {
    const auto [first, second] = TwoStageDrums(P + 1);
    cases.push_back({3, P, 17, 20, first, second});
  }
  const std::vector<std::pair<double, double>> doubleMotors = {{1, 1}, {1, 0}, {1, -1}};
  for (int P = 0; P <= 2; ++P) {
    const auto [odd, even] = DoubleDrums(doubleMotors[P].first, doubleMotors[P].second);
    cases.push_back({4, P, 1, 2, odd, even});
  }
  for (const auto& c : cases) {
    BuildAt(c.Variant, c.Position);
    const std::string at = "variant " + std::to_string(c.Variant) + " P " +
                           std::to_string(c.Position);
    EXPECT_NEAR(Unscaled(c.DrumA), c.SpeedA, 1e-12) << at;
    EXPECT_NEAR(Unscaled(c.DrumB), c.SpeedB, 1e-12) << at;
  }
}

TEST_F(GrabHoistsTest, SliderBeyondTheRangeTakesTheLastStep) {
  // A rebuild in place reads the slider wherever an earlier range left it.
  for (const auto& [variant, max] : {std::pair{1, 4}, {2, 1}, {3, 2}, {4, 2}}) {
    BuildAt(variant, max);
    std::vector<double> last;
    for (int k = 1; k <= GearCount; ++k) last.push_back(AbsoluteSpeed(k));
    BuildGearbox(kId, 5, true);  // no slider: the range stays 0..20
    Form.TrackBar.SetPosition(20);
    BuildGearbox(kId, variant, false);
    ASSERT_EQ(GearCount, static_cast<int>(last.size())) << variant;
    for (int k = 1; k <= GearCount; ++k)
      EXPECT_EQ(AbsoluteSpeed(k), last[k - 1]) << "variant " << variant << " gear " << k;
  }
}

TEST_F(GrabHoistsTest, TwoStageWinchTurnsOneDrumOrBothOpposite) {
  for (int P = 0; P <= 2; ++P) {
    BuildAt(3, P);
    const std::string at = "P " + std::to_string(P);
    EXPECT_NEAR(Unscaled(1), 1, 1e-12) << at;  // the input sun
    EXPECT_NEAR(Unscaled(12), 0, 1e-12) << at;  // the held ring
    const double drum17 = Unscaled(17), drum20 = Unscaled(20);
    // Carrier 1 held stops drum 20, carrier 2 held stops drum 17.
    const double expectedZero = P == 0 ? drum20 : P == 1 ? drum17 + drum20 : drum17;
    EXPECT_NEAR(expectedZero, 0, 1e-12) << at;
    EXPECT_GT(std::fabs(drum17) + std::fabs(drum20), 0.01) << at;
  }
}

// [SECTION] The grab's state line

struct StateLineCase {
  int Position;
  const char* German;
  const char* English;
};

// What the grab does, read from the two drums as the operator would: the holding drum lifts or
// lowers, a faster closing drum closes, a slower one opens.
std::string ExpectedStateLine(double Closing, double Holding, bool German) {
  const double u = std::fabs(Closing), v = std::fabs(Holding);
  std::vector<std::string> parts;
  if (v > 0.001 && German) parts.push_back("Heben bzw. Senken");
  if (u - v > 0.001) parts.push_back("Greifer schließen");
  if (v - u > 0.001) parts.push_back("Greifer öffnen");
  std::string line;
  for (const auto& part : parts) line += (line.empty() ? "" : ", ") + part;
  return line;
}

TEST_F(GrabHoistsTest, StateLineTellsWhatTheDrumsDoToTheGrab) {
  const std::vector<StateLineCase> cases = {
      {0, "Heben bzw. Senken", ""},
      {1, "Heben bzw. Senken, Greifer schließen", "Greifer schließen"},
      {2, "Heben bzw. Senken, Greifer öffnen", "Greifer öffnen"},
      {3, "Greifer schließen", "Greifer schließen"},
      {4, "Greifer schließen", "Greifer schließen"},
  };
  for (const auto& c : cases) {
    for (const bool german : {true, false}) {
      Language = german ? "de" : "en";
      BuildAt(1, c.Position);
      const std::string at = "P " + std::to_string(c.Position) + " " + Language;
      EXPECT_EQ(TitleLines[1], german ? c.German : c.English) << at;
      EXPECT_EQ(TitleLines[1], ExpectedStateLine(Unscaled(16), Unscaled(17), german)) << at;
      EXPECT_EQ(HintLines()[3], TitleLines[1].empty() ? "---" : TitleLines[1]) << at;
    }
  }
  // Step 1 turns both drums alike; steps 4 and 5 leave the holding drum still.
  BuildAt(1, 0);
  EXPECT_NEAR(Unscaled(16), Unscaled(17), 1e-12);
  BuildAt(1, 4);
  EXPECT_NEAR(Unscaled(17), 0, 1e-12);
}

// [SECTION] The double-drum hoist

TEST_F(GrabHoistsTest, DoubleDrumHoistHangsEachHalfOnItsGearSeven) {
  BuildGearbox(kId, 4, true);
  // Both copies of the pinion "3" stay at the origin; one is a grey marker behind everything,
  // the other drives both carrier gears "4".
  for (const int k : {11, 12}) {
    EXPECT_EQ(Gears[k].Name, "3") << k;
    EXPECT_EQ(Gears[k].Parent, 0) << k;
    EXPECT_EQ(Gears[k].Distance, 0) << k;
  }
  EXPECT_EQ(Gears[11].Plane, -3);
  EXPECT_EQ(Gears[11].ToothCount, 10);
  EXPECT_EQ(Gears[11].FillColor, 0x808080u);
  EXPECT_FALSE(Gears[11].TeethShown);
  EXPECT_TRUE(Meshing(12, 13));
  EXPECT_TRUE(Meshing(12, 14));
  EXPECT_FALSE(Meshing(11, 13));
  // The two gears "7" mesh beside the origin; motor B's gear "8" drives one of them.
  EXPECT_EQ(Gears[23].Name, "7''");
  EXPECT_EQ(Gears[24].Name, "7'");
  EXPECT_TRUE(Meshing(23, 24));
  EXPECT_TRUE(Meshing(24, 25));
  // Every other member hangs on its half's gear "7": two primes on "7''", one on "7'".
  for (int k = 1; k <= 22; ++k) {
    if (k == 11 || k == 12) continue;
    const bool odd = k % 2 == 1;
    EXPECT_EQ(Gears[k].Parent, odd ? 23 : 24) << k;
    const std::string& name = Gears[k].Name;
    EXPECT_EQ(name.substr(name.find('\'')), odd ? "''" : "'") << k;
  }
  EXPECT_EQ(Gears[1].Name, "Trommel''");
  EXPECT_EQ(Gears[1].Partner, 3);
  EXPECT_EQ(Gears[2].Partner, 4);
  // The step planets of each half mesh their suns "1" and "5".
  EXPECT_TRUE(Meshing(3, 5));
  EXPECT_TRUE(Meshing(16, 18));
}

TEST_F(GrabHoistsTest, DoubleDrumHoistKeepsEveryMembersPhaseWhenTheSliderMoves) {
  BuildAt(4, 0);
  const double step = AnimationStep();
  for (int t = 0; t < 120; ++t) AdvanceAnimation(step);
  std::vector<GearAnglePair> before;
  for (int k = 1; k <= GearCount; ++k) before.push_back({Gears[k].OrbitAngle, Gears[k].SpinAngle});
  // The two copies of one half gear have run apart: a copy must not take its source's phase.
  ASSERT_NE(Gears[1].SpinAngle, Gears[2].SpinAngle);
  Form.TrackBar.SetPosition(1);
  BuildGearbox(kId, 4, false);
  ASSERT_EQ(GearCount, static_cast<int>(before.size()));
  for (int k = 1; k <= GearCount; ++k) {
    EXPECT_EQ(Gears[k].OrbitAngle, before[k - 1].Orbit) << k;
    EXPECT_EQ(Gears[k].SpinAngle, before[k - 1].Spin) << k;
  }
}

TEST_F(GrabHoistsTest, RebuildsInPlaceKeepTheAnimation) {
  for (int variant = 1; variant <= 5; ++variant) ExpectRebuildInPlaceKeepsAngles(kId, variant);
}

// [SECTION] The Wolfrom hoist

TEST_F(GrabHoistsTest, WolfromHoistLinesStateItsSpeeds) {
  for (const char* lang : {"de", "en"}) {
    Language = lang;
    BuildGearbox(kId, 5, true);
    EXPECT_EQ(TitleLines[1], "n_3 / n_5 = -1.00") << lang;
    EXPECT_EQ(TitleLines[2], "i = ±381.43") << lang;
  }
  // The lines against the built speeds: rings "5" (gear 1) and "3" (gear 8), sun "1" (gear 9).
  const double w1 = Unscaled(1), w8 = Unscaled(8), w9 = Unscaled(9);
  EXPECT_NEAR(w1 / w8, -1, 1e-12);
  EXPECT_NEAR(w9 / w1, 381.43, 0.005);
  // Relative to the carrier (at 1) the step planet links the rings as 43/106 · 109/46 and the
  // sun meshes the planets "2" of ring "3": Willis for both pairs.
  EXPECT_NEAR(Gears[1].OrbitSpeed / SpeedScale, 1, 1e-12);
  EXPECT_NEAR((w1 - 1) / (w8 - 1), (43.0 / 106) * (109.0 / 46), 1e-12);
  EXPECT_NEAR((w9 - 1) / (w8 - 1), -109.0 / 17, 1e-12);
  for (int k = 2; k <= 4; ++k) EXPECT_EQ(Gears[k].Partner, k + 3) << k;
}

}  // namespace
}  // namespace tavrix::test::GrabHoistsTestFile
