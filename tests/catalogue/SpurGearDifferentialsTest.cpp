// Spur-gear differentials (440, 445, 450): every variant's members and titles, the outputs'
// speeds at the slider's marks, the differential's law over the slider's travel, each planet
// rolling on its mates, the slider kept within its range, and rebuilds in place.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"

namespace tavrix::test::SpurGearDifferentialsTestFile {
namespace {

class SpurGearDifferentialsTest : public CatalogueTest {
 protected:
  // A new choice of the example, then the slider moved to Position and the rebuild it causes.
  void AtSlider(int Id, int Variant, int Position) {
    BuildGearbox(Id, Variant, true);
    Form.TrackBar.SetPosition(Position);
    BuildGearbox(Id, Variant, false);
  }
  static std::string At(int Id, int Variant) {
    return std::to_string(Id) + ":" + std::to_string(Variant);
  }
};

// [SECTION] Every variant

struct VariantCase {
  int Id, Variant;
  int Gears, Carriers, Belts, HolePitches, Meshes;
  const char* Key;    // hint text key
  const char* Line0;  // German title lines
  const char* Line1;
  int Help;
  int Model, ModelHelp;  // slot A and the 3D view's help topic
  int SliderMax;         // after a new choice
};

TEST_F(SpurGearDifferentialsTest, EveryVariantBuildsItsMechanism) {
  const char* torsen = "Stirnraddifferenzial (Prinzip Torsen T-2)";
  const char* sunOutputs = "(Antrieb Steg, Abtrieb Sonnenräder)";
  const std::vector<VariantCase> cases = {
      {440, 1, 8, 3, 0, 2, 6, "Stirnraddifferenzial_Stufenplaneten",
       "Stirnraddifferenzial mit Stufenplaneten", "(Antrieb am Steg, Abtrieb Sonne und Hohlrad)",
       1700, 1070, 6015, 10},
      {445, 1, 8, 12, 0, 0, 9, "Stirnraddifferenzial_1", "Stirnraddifferenzial",
       "(Antrieb Hohlrad, Abtrieb Sonne und Steg)", 1700, 72, 6040, 20},
      {445, 2, 8, 12, 0, 0, 9, "Stirnraddifferenzial_1", "Stirnraddifferenzial",
       "(Antrieb Hohlrad, Abtrieb Sonne und Steg)", 1700, 0, 0, 20},
      {450, 1, 14, 12, 0, 0, 9, "Stirnraddifferenzial_Torsen_T2", torsen, sunOutputs, 1710, 71,
       6045, 20},
      {450, 2, 14, 12, 0, 0, 9, "Stirnraddifferenzial_Torsen_T2", torsen, sunOutputs, 1710, 71,
       6045, 20},
      {450, 3, 10, 8, 0, 0, 6, "Stirnraddifferenzial_Torsen_T2", torsen,
       "Anwendung im Motorradgespann Zündapp KS 750", 1730, 0, 0, 20},
      {450, 4, 17, 6, 0, 1, 10, "Leichtbaudifferenzial", "Leichtbaudifferenzial (Prinzip Torsen T-2)",
       "", 1750, 0, 0, 20},
      {450, 5, 8, 10, 6, 0, 0, "Kettendifferenzial", "Kettendifferenzial", sunOutputs, 1780, 0, 0,
       20},
  };
  for (const auto& c : cases) {
    Form.TrackBar = {0, 24, 3, 0};  // another example's range, replaced by the reset
    BuildGearbox(c.Id, c.Variant, true);
    const std::string at = At(c.Id, c.Variant);
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(CarrierCount, c.Carriers) << at;
    EXPECT_EQ(BeltCount, c.Belts) << at;
    EXPECT_EQ(HolePitchCount, c.HolePitches) << at;
    EXPECT_EQ(MeshCount, c.Meshes) << at;
    const auto lines = HintLines();
    ASSERT_EQ(lines.size(), 5u) << at;
    EXPECT_EQ(lines[0], std::to_string(c.Id)) << at;
    EXPECT_EQ(lines[1], c.Key) << at;
    EXPECT_EQ(lines[2], c.Line0) << at;
    EXPECT_EQ(lines[3], c.Line1[0] == '\0' ? "---" : c.Line1) << at;
    EXPECT_EQ(lines[4], std::to_string(c.Variant)) << at;
    EXPECT_EQ(ExampleHelpContext, c.Help) << at;
    EXPECT_EQ(ModelId[SlotA], c.Model) << at;
    EXPECT_EQ(ModelGroupId[SlotA], 0) << at;
    EXPECT_EQ(ModelStartMode[SlotA], 1) << at;
    EXPECT_EQ(ModelHelpContext, c.ModelHelp) << at;
    EXPECT_TRUE(TrackBarUsed) << at;
    EXPECT_EQ(Form.TrackBar.Min, 0) << at;
    EXPECT_EQ(Form.TrackBar.Max, c.SliderMax) << at;
    EXPECT_EQ(SpeedScale, 1) << at;
  }
}

struct EnglishCase {
  int Id, Variant;
  const char* Line0;
  const char* Line1;
  const char* FirstName;  // Gears[1].Name
};

TEST_F(SpurGearDifferentialsTest, EnglishTitlesAndCaptions) {
  Language = "en";
  const char* helical = "Differential with helical gears (Torsen T-2 principle)";
  const std::vector<EnglishCase> cases = {
      {440, 1, "Differential with step planets", "(Input: carrier, Output: sun and ring gear)",
       "4"},
      {445, 2, "Differential with helical gears", "(Input: ring gear, output: sun and carrier)",
       "4"},
      {450, 1, helical, "(Input: carrier, output: sun gears)", "4"},
      {450, 3, helical, "Motorcycle with side car Zündapp KS 750", "1  (Side car)"},
      {450, 4, helical, "", ""},
      {450, 5, "Differential with chains", "(Input: carrier, output: sun gears)", "1"},
  };
  for (const auto& c : cases) {
    BuildGearbox(c.Id, c.Variant, true);
    const std::string at = At(c.Id, c.Variant);
    EXPECT_EQ(TitleLines[0], c.Line0) << at;
    EXPECT_EQ(TitleLines[1], c.Line1) << at;
    EXPECT_EQ(Gears[1].Name, c.FirstName) << at;
  }
  BuildGearbox(450, 3, true);
  EXPECT_EQ(Gears[4].Name, "5  (Back wheel)");
  EXPECT_EQ(Carriers[7].Label, "Drive");
}

TEST_F(SpurGearDifferentialsTest, SideCarCaptionsItsOutputsAndDriveAndShortensTheTeeth) {
  BuildGearbox(450, 3, true);
  EXPECT_EQ(Gears[1].Name, "1  (Seitenwagen)");
  EXPECT_EQ(Gears[4].Name, "5  (Hinterrad)");
  for (int c = 1; c <= CarrierCount; ++c)
    EXPECT_EQ(Carriers[c].Label, c == 7 ? "Antrieb" : "") << c;
  for (int k = 1; k <= GearCount; ++k) EXPECT_EQ(Gears[k].AddendumFactor, 0.75) << k;
  BuildGearbox(450, 1, true);
  for (int c = 1; c <= CarrierCount; ++c) EXPECT_EQ(Carriers[c].Label, "") << c;
  EXPECT_EQ(Gears[1].AddendumFactor, 1);
}

// [SECTION] The outputs at the slider's marks

// A shaft of the differential: a gear's spin, or the carrier that turns the gear's centre.
struct Shaft {
  int Gear;
  bool Carrier = false;
};

double SpeedOf(Shaft S) { return S.Carrier ? Gears[S.Gear].OrbitSpeed : AbsoluteSpeed(S.Gear); }

struct OutputCase {
  int Id, Variant, Position;
  Shaft A;
  double SpeedA;
  Shaft B;
  double SpeedB;
};

// The two outputs' speeds in the fixed frame with the input at 1 (450:4, the pinion at −5, turns
// its carrier at 17/16). In 445 the carrier is an output.
TEST_F(SpurGearDifferentialsTest, OutputsAtTheSlidersMarks) {
  const double c4 = 17.0 / 16;
  const Shaft carrier445{2, true};
  const std::vector<OutputCase> cases = {
      {440, 1, 0, {1}, 0, {8}, 2},   // ring held
      {440, 1, 5, {1}, 1, {8}, 1},   // both with the carrier
      {440, 1, 10, {1}, 2, {8}, 0},  // sun held
      {445, 1, 0, {1}, 0, carrier445, 2},  // sun held, carrier at 2
      {445, 1, 3, {1}, 0.3, carrier445, 1.7},
      {445, 2, 10, {1}, 1, carrier445, 1},  // sun and carrier alike
      {445, 2, 20, {1}, 2, carrier445, 0},  // carrier held
      {450, 1, 10, {1}, 1, {5}, 1},
      {450, 2, 10, {1}, 1, {5}, 1},
      {450, 1, 0, {1}, 2, {5}, 0},
      {450, 2, 20, {1}, 0, {5}, 2},
      {450, 3, 14, {1}, 1, {4}, 1},  // the side car reaches x = 1 at 14
      {450, 3, 0, {1}, 1 + (25.0 / 11) * 0.7, {4}, 0.3},
      {450, 4, 0, {4}, 2 * c4, {8}, 0},
      {450, 4, 15, {4}, 0.5 * c4, {8}, 1.5 * c4},
      {450, 5, 0, {1}, 0, {5}, 2},  // gear 1 held at the slider's minimum
      {450, 5, 10, {1}, 1, {5}, 1},
      {450, 5, 20, {1}, 2, {7}, 0},
  };
  for (const auto& c : cases) {
    AtSlider(c.Id, c.Variant, c.Position);
    const std::string at = At(c.Id, c.Variant) + " at " + std::to_string(c.Position);
    EXPECT_NEAR(SpeedOf(c.A), c.SpeedA, 1e-12) << at;
    EXPECT_NEAR(SpeedOf(c.B), c.SpeedB, 1e-12) << at;
  }
}

// [SECTION] The differential's law

// The input turns at the mean of the two outputs, weighted by the ratio q of the train from
// output B to output A with the input held: (wA + q·wB)/(1 + q). In 445 the ring is the input
// and the carrier an output; elsewhere the carrier is the input.
struct LawCase {
  int Id, Variant;
  Shaft OutputA, OutputB, Input;
  double Weight;  // q
};

TEST_F(SpurGearDifferentialsTest, TheInputTurnsAtTheMeanOfTheOutputsAllAlongTheSlider) {
  const std::vector<LawCase> cases = {
      {440, 1, {8}, {1}, {2, true}, 1},
      {445, 1, {1}, {2, true}, {8}, 1},
      {445, 2, {1}, {2, true}, {8}, 1},
      {450, 1, {1}, {5}, {2, true}, 1},
      {450, 2, {1}, {5}, {2, true}, 1},
      {450, 3, {1}, {4}, {2, true}, (15.0 / 12) * (20.0 / 11) * (15.0 / 15)},  // side car's share
      {450, 4, {4}, {8}, {2}, 1},  // the crown wheel carries the planets
      {450, 5, {1}, {5}, {2, true}, 1},
  };
  for (const auto& c : cases) {
    BuildGearbox(c.Id, c.Variant, true);
    const int max = Form.TrackBar.Max;
    double lowest = 1e9, highest = -1e9;  // output B's speed over the travel
    for (const int position : {0, 1, 3, max / 2, max - 3, max - 1, max}) {
      Form.TrackBar.SetPosition(position);
      BuildGearbox(c.Id, c.Variant, false);
      const std::string at = At(c.Id, c.Variant) + " at " + std::to_string(position);
      const double b = SpeedOf(c.OutputB);
      const double mean = (SpeedOf(c.OutputA) + c.Weight * b) / (1 + c.Weight);
      EXPECT_NEAR(mean, SpeedOf(c.Input), 1e-12) << at;
      EXPECT_GT(std::fabs(SpeedOf(c.Input)), 0.5) << at;
      lowest = std::min(lowest, b);
      highest = std::max(highest, b);
    }
    // The slider really moves the split.
    EXPECT_GT(highest - lowest, 0.9 * std::fabs(SpeedOf(c.Input))) << At(c.Id, c.Variant);
  }
}

// [SECTION] Planets rolling on their mates

enum class Contact { External, Internal, OpenChain, CrossedChain };

struct MateCase {
  int Id, Variant;
  int A, B;
  Contact Kind;
};

bool MeshFound(int A, int B) {
  for (int m = 1; m <= MeshCount; ++m)
    if (Meshes[m][1].Gear == std::min(A, B) && Meshes[m][2].Gear == std::max(A, B)) return true;
  return false;
}

// Relative to the carrier the planets' pitch circles move alike at each contact: in opposite
// senses where teeth or a crossed chain meet outside, in one sense inside a ring or on an open
// chain. Every mate pair sits on one carrier turning at the planets' orbit speed.
TEST_F(SpurGearDifferentialsTest, EveryPlanetRollsOnItsMates) {
  using enum Contact;
  std::vector<MateCase> cases;
  const auto add = [&](int Id, int Variant, int A, int B, Contact Kind, int Count, int StepA,
                       int StepB) {
    for (int k = 0; k < Count; ++k) cases.push_back({Id, Variant, A + k * StepA, B + k * StepB, Kind});
  };
  add(440, 1, 8, 5, External, 3, 0, 1);  // sun and first steps
  add(440, 1, 2, 1, Internal, 3, 1, 0);  // second steps in the ring
  for (const int v : {1, 2}) {
    add(445, v, 1, 2, External, 3, 0, 1);  // sun and inner planets
    add(445, v, 2, 5, External, 3, 1, 1);  // the pairs
    add(445, v, 5, 8, Internal, 3, 1, 0);  // outer planets in the ring
  }
  for (const int v : {1, 2}) {
    add(450, v, 1, 2, External, 3, 0, 1);   // first output and its planets
    add(450, v, 5, 6, External, 3, 0, 1);   // second output and its planets
    add(450, v, 9, 12, External, 3, 1, 1);  // the sets coupled crosswise on plane +1
  }
  add(450, 3, 1, 2, External, 2, 0, 1);
  add(450, 3, 4, 5, External, 2, 0, 1);
  add(450, 3, 7, 9, External, 2, 1, 1);
  add(450, 4, 2, 3, External, 1, 0, 0);    // crown wheel and pinion
  add(450, 4, 4, 5, External, 3, 0, 1);
  add(450, 4, 8, 9, External, 3, 0, 1);
  add(450, 4, 12, 15, External, 3, 1, 1);
  add(450, 5, 1, 2, CrossedChain, 1, 0, 0);
  add(450, 5, 2, 3, OpenChain, 2, 1, 1);
  add(450, 5, 4, 1, CrossedChain, 1, 0, 0);
  add(450, 5, 5, 6, OpenChain, 1, 0, 0);
  add(450, 5, 7, 8, OpenChain, 1, 0, 0);

  for (const int position : {0, 7, 20}) {
    for (const auto& c : cases) {
      // A new choice with the slider there: only a build with Reset on looks for meshes.
      Form.TrackBar = {0, 20, position, 0};
      BuildGearbox(c.Id, c.Variant, true);
      const std::string at = At(c.Id, c.Variant) + " gears " + std::to_string(c.A) + "/" +
                             std::to_string(c.B) + " at " + std::to_string(position);
      const GearDat& a = Gears[c.A];
      const GearDat& b = Gears[c.B];
      const double carrier = (a.Distance > 0 ? a : b).OrbitSpeed;
      if (a.Distance > 0 && b.Distance > 0) {
        EXPECT_EQ(a.OrbitSpeed, b.OrbitSpeed) << at;
      }
      const double sense = c.Kind == Internal || c.Kind == OpenChain ? 1 : -1;
      const double va = (AbsoluteSpeed(c.A) - carrier) * a.Module * a.ToothCount;
      const double vb = (AbsoluteSpeed(c.B) - carrier) * b.Module * b.ToothCount;
      EXPECT_NEAR(va, sense * vb, 1e-9) << at;
      if (c.Kind == External || c.Kind == Internal) {
        EXPECT_TRUE(MeshFound(c.A, c.B)) << at;
      }
    }
  }
}

// [SECTION] Shafts, partners and the lightweight set's details

TEST_F(SpurGearDifferentialsTest, GearsAlikeOnOneShaftShareTheirToothPhase) {
  BuildGearbox(440, 1, true);  // the step planets' two gears differ: no partners
  for (int k = 1; k <= GearCount; ++k) EXPECT_EQ(Gears[k].Partner, 0) << k;
  for (int n = 2; n <= 4; ++n) {
    EXPECT_EQ(Gears[n].PositionAngle, Gears[n + 3].PositionAngle) << n;
    EXPECT_EQ(Gears[n].Plane, 1) << n;
    EXPECT_EQ(Gears[n + 3].Plane, -1) << n;
  }
  BuildGearbox(450, 1, true);  // the planets "2" with their second gears
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(Gears[8 + k].Partner, 1 + k) << k;
    EXPECT_EQ(Gears[11 + k].Partner, 0) << k;
  }
  BuildGearbox(450, 2, true);  // the gears "1", as the planets' two gears differ in module
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(Gears[8 + k].Partner, 0) << k;
    EXPECT_EQ(Gears[11 + k].Partner, 5 + k) << k;
    EXPECT_EQ(Gears[1 + k].Module, 1.3) << k;
    EXPECT_EQ(Gears[8 + k].Module, 1) << k;
  }
  BuildGearbox(450, 4, true);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(Gears[12 + k].Partner, 5 + k) << k;
    EXPECT_EQ(Gears[15 + k].Partner, 9 + k) << k;
    EXPECT_EQ(Gears[12 + k].SpinOffset, Gears[5 + k].SpinOffset) << k;
    EXPECT_EQ(Gears[15 + k].SpinOffset, Gears[9 + k].SpinOffset) << k;
  }
}

TEST_F(SpurGearDifferentialsTest, LightweightSetHatchesItsPlanetsAndHidesItsHousing) {
  BuildGearbox(450, 4, true);
  for (int k = 1; k <= GearCount; ++k)
    EXPECT_EQ(Gears[k].Hatched, k >= 4 && Gears[k].Distance > 0.1) << k;
  EXPECT_FALSE(Gears[1].TeethShown);  // equal colours and no name
  EXPECT_EQ(Gears[1].HoleCircle, 1);
  EXPECT_EQ(HolePitches[1].Pattern, "ooooxxxooooxxxooooxxx");
  EXPECT_EQ(HolePitches[1].Positions, 21);
  EXPECT_EQ(HolePitches[1].PocketDistance, 0.5 * (38 + 24.5) - 1);
  EXPECT_EQ(Gears[3].FillColor, ModelBackgroundColors[1]);
  EXPECT_EQ(Gears[4].BodyRadius, 13);  // 9 modules inside the shifted pitch circle
  EXPECT_EQ(Gears[8].BodyRadius, 14);
  EXPECT_EQ(Gears[1].RelativeSpeed, Gears[2].RelativeSpeed);  // the housing turns with the crown
  // The planets' spin offsets follow their angles before the turn that brings them to mesh.
  EXPECT_NEAR(Gears[6].SpinOffset, 2 * Pi / 3 - (Pi / 20) / 13, 1e-12);
  EXPECT_GT(std::fabs(Gears[6].PositionAngle - 2 * Pi / 3), 0.1);
}

TEST_F(SpurGearDifferentialsTest, ChainSetShowsNoTeeth) {
  BuildGearbox(450, 5, true);
  for (int k = 1; k <= GearCount; ++k) EXPECT_FALSE(Gears[k].TeethShown) << k;
  for (int b = 1; b <= 4; ++b) EXPECT_EQ(Belts[b].Color, 0x800000u) << b;
  EXPECT_TRUE(Belts[1].Crossed);
  EXPECT_TRUE(Belts[4].Crossed);
  EXPECT_EQ(Belts[4].Part, 2);
}

// [SECTION] Variants beyond the tables

TEST_F(SpurGearDifferentialsTest, VariantsBeyondTheTables) {
  BuildGearbox(450, 6, true);
  EXPECT_EQ(GearCount, 0);
  EXPECT_TRUE(TrackBarUsed);
  EXPECT_EQ(HintText, "");

  BuildGearbox(445, 3, true);  // the set of variant 2, without a 3D model
  EXPECT_EQ(Gears[2].ToothCount, 15);
  EXPECT_EQ(ModelId[SlotA], 0);
  EXPECT_EQ(MeshCount, 9);

  BuildGearbox(440, 2, true);  // one variant only
  EXPECT_EQ(GearCount, 8);
  EXPECT_EQ(ModelId[SlotA], 1070);
}

// [SECTION] The slider

// A rebuild in place reads the slider wherever another example's range left it; the speeds keep
// to the example's own range instead of driving an output backwards past standstill.
struct LeftoverCase {
  int Id, Variant;
  int Max, Position;  // the leftover range 0..Max and position
  Shaft Output;
  double Speed;       // its speed at the clamped position
};

TEST_F(SpurGearDifferentialsTest, ALeftoverSliderIsReadWithinTheExamplesRange) {
  const std::vector<LeftoverCase> cases = {
      {440, 1, 24, 24, {8}, 0},      // read as 10: the sun held, not turning backwards at −2.8
      {440, 1, 24, 7, {1}, 1.4},     // within the range: as it stands
      {445, 1, 30, 30, {2, true}, 0},  // read as 20: the carrier held
      {450, 1, 30, 25, {5}, 2},
      {450, 3, 30, 30, {4}, 1.3},
      {450, 4, 30, 30, {8}, 2 * 17.0 / 16},
      {450, 5, 40, 10, {1}, 0.5},    // a quarter of the travel: gear 1 at half the carrier
  };
  for (const auto& c : cases) {
    BuildGearbox(c.Id, c.Variant, true);
    Form.TrackBar = {0, c.Max, c.Position, 0};
    BuildGearbox(c.Id, c.Variant, false);
    const std::string at = At(c.Id, c.Variant) + " at " + std::to_string(c.Position);
    EXPECT_NEAR(SpeedOf(c.Output), c.Speed, 1e-12) << at;
    EXPECT_EQ(Form.TrackBar.Max, c.Max) << at;  // a rebuild leaves the range alone
    EXPECT_EQ(Form.TrackBar.Position, c.Position) << at;
  }
}

// [SECTION] Rebuilds in place

TEST_F(SpurGearDifferentialsTest, RebuildInPlaceKeepsEveryMemberTurning) {
  ExpectRebuildInPlaceKeepsAngles(440, 1);
  for (const int v : {1, 2}) ExpectRebuildInPlaceKeepsAngles(445, v);
  for (int v = 1; v <= 5; ++v) ExpectRebuildInPlaceKeepsAngles(450, v);
}

}  // namespace
}  // namespace tavrix::test::SpurGearDifferentialsTestFile
