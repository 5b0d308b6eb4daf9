// The stranding machine (435) and the contra-rotating propeller trains (437): member counts,
// titles in both languages, the outputs' speeds worked out from the tooth counts, the slider's
// effects, the 3D models of variant 4 with its seedable random numbers, and rebuilds in place.
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "catalogue/CatalogueStartup.h"
#include "catalogue/StrandingAndContraRotating.h"
#include "engine3d/ModelSequence.h"
#include "model/plv_calc.h"

namespace tavrix::test::StrandingAndContraRotatingTestFile {
namespace {

class StrandingAndContraRotatingTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ResetRandomNumbers();
  }
  void TearDown() override {
    ResetRandomNumbers();
    CatalogueTest::TearDown();
  }

  // State 0 and no fixed seed, as at program start: builds never reset the sequence.
  static void ResetRandomNumbers() {
    RandomNumbers = RandomGenerator{};
    FixedRandomSeed.reset();
  }

  // The speeds the definition wrote: the tail has multiplied them by SpeedScale.
  static double Spin(int Gear) { return AbsoluteSpeed(Gear) / SpeedScale; }
  static double Orbit(int Gear) { return Gears[Gear].OrbitSpeed / SpeedScale; }
};

// [SECTION] Example 435

struct StrandingCase {
  int Position;
  double Pulley7, Pulley8;
  double ReelsAgainstRotor;  // the reels' speed relative to the rotor, as the example states it
};

TEST_F(StrandingAndContraRotatingTest, StrandingVariatorTurnsTheReelsBack) {
  const std::vector<StrandingCase> cases = {
      {0, 20, 40, -0.112},
      {20, 40, 20, -0.064},
  };
  for (const StrandingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "P = " << c.Position);
    Form.TrackBar.Position = c.Position;
    BuildGearbox(435, 1, true);
    EXPECT_EQ(Form.TrackBar.Min, 0);
    EXPECT_EQ(Form.TrackBar.Max, 20);
    EXPECT_TRUE(TrackBarUsed);
    ASSERT_EQ(GearCount, 30);
    EXPECT_EQ(CarrierCount, 3);
    ASSERT_EQ(BeltCount, 1);
    EXPECT_EQ(Belts[1].GearA, 7);
    EXPECT_EQ(Belts[1].GearB, 8);
    EXPECT_EQ(Gears[7].ToothCount, c.Pulley7);
    EXPECT_EQ(Gears[8].ToothCount, c.Pulley8);
    EXPECT_EQ(SpeedScale, 10);
    // The rotor "4" turns at (17/35)·(16/83) whatever the variator does, and carries the reels.
    const double rotor = (17.0 / 35) * (16.0 / 83);
    EXPECT_NEAR(Spin(4), rotor, 1e-12);
    EXPECT_NEAR(rotor, 0.094, 5e-4);
    for (int reel = 22; reel <= 29; ++reel) {
      EXPECT_EQ(Gears[reel].Name, "14  (Spule)") << reel;
      EXPECT_NEAR(Orbit(reel), rotor, 1e-12) << reel;
      EXPECT_NEAR(Gears[reel].RelativeSpeed / SpeedScale, c.ReelsAgainstRotor, 5e-4) << reel;
    }
  }
}

// Between P = 10 and 11 the reels' own turning changes sign: at 11 they nearly keep their
// orientation while they circle.
TEST_F(StrandingAndContraRotatingTest, StrandingReelsStandAlmostStillNearEleven) {
  Form.TrackBar.Position = 10;
  BuildGearbox(435, 1, true);
  const double at10 = Spin(22);
  Form.TrackBar.Position = 11;
  BuildGearbox(435, 1, false);
  const double at11 = Spin(22);
  EXPECT_LT(at10, 0);
  EXPECT_GT(at11, 0);
  EXPECT_LT(std::fabs(at11), 1e-3 * std::fabs(Spin(4)));
}

// The sun's speed follows the chain 1-2, 5-6, belt 7-8, 9-10, 11-12 written out from the teeth;
// the planets and the ring follow from it by the Willis equation.
TEST_F(StrandingAndContraRotatingTest, StrandingSunAndRingFollowTheChain) {
  for (const int p : {0, 7, 20}) {
    SCOPED_TRACE(testing::Message() << "P = " << p);
    Form.TrackBar.Position = p;
    BuildGearbox(435, 1, true);
    const double sun = (17.0 / 35) * (79.0 / 68) * ((20.0 + p) / (40.0 - p)) * (17.0 / 79) *
                       (16.0 / 83);
    EXPECT_NEAR(Spin(12), sun, 1e-12);
    EXPECT_NEAR(Spin(13), sun, 1e-12);
    const double rotor = Spin(4);
    // Seen from the rotor, sun and ring turn in the ratio of the step planets' teeth.
    EXPECT_NEAR((Spin(20) - rotor) / (sun - rotor), -(72.0 / 40) * (20.0 / 132), 1e-12);
    EXPECT_NEAR(Spin(21), Spin(20), 1e-15);
  }
}

// Gear 11 takes gear 12's module, which only gear 12's own row works out: both are written with
// it, so 11 and 12 mesh at gear 10's distance from the axis on every build.
TEST_F(StrandingAndContraRotatingTest, StrandingGearElevenMeshesWithTwelve) {
  for (const bool reset : {true, false}) {
    BuildGearbox(435, 1, reset);
    const double d10 = 49.5 - 0.5 * 0.37 * (17 + 79);
    EXPECT_NEAR(Gears[10].Distance, d10, 1e-12);
    EXPECT_NEAR(Gears[12].Module, 2 * d10 / (16 + 83), 1e-12);
    EXPECT_EQ(Gears[11].Module, Gears[12].Module);
    EXPECT_NEAR(CentreDistance(11, 12), PitchRadius(Gears[11]) + PitchRadius(Gears[12]), 1e-9);
    EXPECT_NEAR(Gears[12].BodyRadius, 2 * Gears[12].Module, 1e-12);
  }
}

TEST_F(StrandingAndContraRotatingTest, StrandingShaftsLieAlongTheAxes) {
  BuildGearbox(435, 1, true);
  double x1, y1, x2, y2, x5, y5, x6, y6;
  GetGearCentre(1, x1, y1);
  GetGearCentre(2, x2, y2);
  GetGearCentre(5, x5, y5);
  GetGearCentre(6, x6, y6);
  EXPECT_NEAR(x2, -49.5, 1e-9);
  EXPECT_NEAR(y2, 0, 1e-9);
  EXPECT_NEAR(x1, x2, 1e-9);  // the motor pinion straight above gear 2 in +y
  EXPECT_NEAR(y1 - y2, 0.5 * (35 + 17), 1e-9);
  EXPECT_NEAR(x6, x5, 1e-9);  // gear 6 straight below gear 5 in −y
  EXPECT_NEAR(y6 - y5, -0.5 * 0.37 * (79 + 68), 1e-9);
  EXPECT_EQ(Gears[7].Distance, Gears[6].Distance);
  EXPECT_EQ(Gears[7].PositionAngle, Gears[6].PositionAngle);
  EXPECT_EQ(Gears[1].Name, "1  (an)");
  EXPECT_EQ(Gears[1].FillColor, 0x00FFFFu);
}

// The spacer is pulley 8's record, undrawn, toothless and standing still.
TEST_F(StrandingAndContraRotatingTest, StrandingSpacerCopiesPulleyEight) {
  Form.TrackBar.Position = 5;
  BuildGearbox(435, 1, true);
  const GearDat& spacer = Gears[30];
  EXPECT_EQ(spacer.Name, "");
  EXPECT_EQ(spacer.ToothCount, 50);
  EXPECT_EQ(spacer.Module, 0.75);
  EXPECT_EQ(spacer.Distance, Gears[8].Distance);
  EXPECT_EQ(spacer.PositionAngle, Gears[8].PositionAngle);
  EXPECT_EQ(spacer.BodyRadius, Gears[8].BodyRadius);
  EXPECT_FALSE(spacer.TeethShown);
  EXPECT_EQ(spacer.FillColor, 0u);
  EXPECT_EQ(spacer.SecondColor, 0u);
  EXPECT_EQ(AbsoluteSpeed(30), 0);
  EXPECT_NE(AbsoluteSpeed(8), 0);
}

// A rebuild in place reads the slider wherever it stands; the pulleys never leave 20..40 teeth.
TEST_F(StrandingAndContraRotatingTest, StrandingSliderOutsideItsRangeIsKeptWithin) {
  for (const int position : {35, -4}) {
    SCOPED_TRACE(testing::Message() << "position " << position);
    Form.TrackBar = {-10, 40, position, 0};
    BuildGearbox(435, 1, false);
    EXPECT_GE(Gears[8].ToothCount, 20);
    EXPECT_LE(Gears[8].ToothCount, 40);
    EXPECT_EQ(Gears[7].ToothCount + Gears[8].ToothCount, 60);
    EXPECT_EQ(Gears[7].ToothCount, position > 0 ? 40 : 20);
  }
}

TEST_F(StrandingAndContraRotatingTest, StrandingTitlesAndHelp) {
  for (const auto& [language, line0, line1, reel, input] :
       {std::tuple{"de", "Verseilmaschine", "   Stufenlose Verstellung der Spulenrückdrehung",
                   "14  (Spule)", "1  (an)"},
        std::tuple{"en", "Stranding machine", "   Continuously adjustment during operation",
                   "14  (Reel)", "1  (in)"}}) {
    Language = language;
    BuildGearbox(435, 1, true);
    EXPECT_EQ(TitleLines[0], line0) << language;
    EXPECT_EQ(TitleLines[1], line1) << language;
    EXPECT_EQ(Gears[25].Name, reel) << language;
    EXPECT_EQ(Gears[1].Name, input) << language;
    EXPECT_EQ(HintLines()[1], "Verseilmaschine_Spulenrueckdrehung");
    EXPECT_EQ(ExampleHelpContext, 1570);
    EXPECT_FALSE(CentreOnOrigin);
  }
}

// [SECTION] Example 437

// One output of a train: a member's spin, or the orbit of the planets a carrier holds.
struct Output {
  int Gear = 0;
  bool Carrier = false;  // the speed is the gear's OrbitSpeed, the carrier it sits on
  double Speed = 0;      // worked out from the tooth counts
};

struct PropellerCase {
  int Variant;
  int Gears, Carriers, RollerRings;
  bool Centred;
  double Scale;  // SpeedScale
  Output A, B;   // the two contra-rotating outputs
};

const std::vector<PropellerCase>& PropellerCases() {
  static const std::vector<PropellerCase> cases = [] {
    // Variant 5: gear "3" turns the ring "4" and the gear "5" driving the second ring.
    const double w3 = -(23.0 / 85) * 5;
    const double carrier5 = -(21.0 / 87) * w3 / (1 + 43.0 / 87);
    // Variant 6: the carrier turns at c; the rings turn back through the nine fixed planets.
    const double c6 = 2 / ((112.0 / 38) * ((28.0 / 126) * (18.0 / 81) + 1) + 1);
    // Variant 7: the first sun at 1 turns the first carrier at c7 and the first ring at −c7.
    const double c7 = 21.0 / (2 * 99 + 21);
    const double c8 = 31.0 / 161;
    return std::vector<PropellerCase>{
        {1, 15, 0, 0, false, 1, {1, false, 1}, {12, false, -(60.0 / 15) * (25.0 / 100)}},
        {2, 10, 3, 0, false, 0.5, {1, false, 1}, {7, false, -(48.0 / 56) * (35.0 / 30)}},
        {3, 12, 15, 0, false, 1, {2, true, 1}, {10, false, 1 - (72.0 / 18) * (43.0 / 86)}},
        {4, 15, 10, 0, true, 0.5, {2, true, 1}, {7, false, 1 - (92.0 / 17) * (44.0 / 119)}},
        {5, 13, 5, 0, false, 1, {4, false, (21.0 / 130) * w3}, {7, true, carrier5}},
        {6, 27, 5, 0, false, 1, {20, false, c6}, {27, false, -(28.0 / 126) * (81.0 / 18) * c6}},
        {7, 18, 14, 0, true, 5, {2, true, c7}, {6, false, -c7}},
        {8, 15, 15, 0, true, 161.0 / 31, {7, true, c8}, {5, false, -c8}},
        {9, 16, 8, 3, true, 0.5, {16, false, 1 + (120.0 / 28) * (32.0 / 60)},
         {2, false, 1 - 120.0 / 28}},
    };
  }();
  return cases;
}

double OutputSpeed(const Output& O) {
  const double speed = O.Carrier ? Gears[O.Gear].OrbitSpeed : AbsoluteSpeed(O.Gear);
  return speed / SpeedScale;
}

TEST_F(StrandingAndContraRotatingTest, PropellerOutputsTurnInOppositeDirections) {
  for (const PropellerCase& c : PropellerCases()) {
    SCOPED_TRACE(testing::Message() << "variant " << c.Variant);
    BuildGearbox(437, c.Variant, true);
    EXPECT_EQ(GearCount, c.Gears);
    EXPECT_EQ(CarrierCount, c.Carriers);
    EXPECT_EQ(RollerRingCount, c.RollerRings);
    EXPECT_EQ(BeltCount, 0);
    EXPECT_EQ(CentreOnOrigin, c.Centred);
    EXPECT_NEAR(SpeedScale, c.Scale, 1e-12);
    EXPECT_EQ(ExampleHelpContext, 1600);
    const double a = OutputSpeed(c.A), b = OutputSpeed(c.B);
    EXPECT_NEAR(a, c.A.Speed, 1e-12);
    EXPECT_NEAR(b, c.B.Speed, 1e-12);
    EXPECT_LT(a * b, 0);
    // The trains are laid out for propellers of like speed.
    EXPECT_NEAR(std::fabs(a / b), 1, 0.01);
  }
}

// Members that share a shaft turn alike, and the held members stand still.
TEST_F(StrandingAndContraRotatingTest, PropellerShaftsAndHeldMembers) {
  struct SameShaft {
    int Variant;
    Output A, B;  // Speed unused
  };
  const std::vector<SameShaft> shafts = {
      {1, {1}, {14}},  {1, {12}, {13}}, {1, {2}, {7}},        {2, {2}, {10}},
      {2, {7}, {8}},   {3, {1}, {6}},   {3, {10}, {12}},      {4, {2}, {8}},
      {4, {7}, {15}},  {5, {2}, {3}},   {6, {2}, {11}},       {6, {1}, {27}},
      {7, {2, true}, {7}},  // the first carrier drives the second sun "4"
      {7, {6}, {8, true}},  // the first ring drives the second carrier
      {8, {1}, {6}},   {8, {5}, {13}},  {8, {5}, {15}},       {9, {7}, {12}},
  };
  for (const SameShaft& same : shafts) {
    BuildGearbox(437, same.Variant, true);
    EXPECT_NEAR(OutputSpeed(same.A), OutputSpeed(same.B), 1e-12)
        << "variant " << same.Variant << " gears " << same.A.Gear << ", " << same.B.Gear;
  }
  struct Held {
    int Variant, Gear;
  };
  for (const Held& held : std::vector<Held>{{3, 5}, {4, 13}, {5, 12}, {5, 13}, {7, 18}, {9, 11}}) {
    BuildGearbox(437, held.Variant, true);
    EXPECT_NEAR(AbsoluteSpeed(held.Gear), 0, 1e-12)
        << "variant " << held.Variant << " gear " << held.Gear;
  }
}

struct TitleCase {
  int Variant;
  int Line;  // the line the variant writes; the other keeps the common text or stays empty
  const char* German;
  const char* English;
};

TEST_F(StrandingAndContraRotatingTest, PropellerTitlesInBothLanguages) {
  const std::vector<TitleCase> cases = {
      {1, 1, "Standgetriebe", "Gear set with fixed axles"},
      {2, 1, "Kombination von Stand- und Überlagerungsgetriebe",
       "Combination of gear stages with fixed axis and epicyclic gears"},
      {3, 1, "Zweistufiges \"Einstegplanetengetriebe\"",
       "Two-stage planetary gear with one carrier"},
      {4, 1, "Umlaufrädergetriebe mit Stufenplaneten", "Epicyclic gear train with step planets"},
      {5, 0, "Getriebe für Gegenlaufpropeller", "Gear train for contra-rotating propeller"},
      {6, 0, "Getriebe für Gegenlaufpropeller", "Gear train for contra-rotating propeller"},
      {7, 0, "Getriebe für Gegenlaufpropeller", "Gear train for contra-rotating propeller"},
      {8, 0, "Getriebe für Gegenlaufpropeller", "Gear train for contra-rotating propeller"},
      {9, 0, "Getriebe für \"Gegenlaufgenerator\"",
       "Gear train for \"contra-rotating generator\""},
  };
  for (const TitleCase& c : cases) {
    for (const bool english : {false, true}) {
      Language = english ? "en" : "de";
      BuildGearbox(437, c.Variant, true);
      const std::string at = "variant " + std::to_string(c.Variant) + " " + Language;
      EXPECT_EQ(TitleLines[c.Line], english ? c.English : c.German) << at;
      const std::string common =
          english ? "Gear train for contra-rotating propeller (Patents of Stoeckicht)"
                  : "Getriebe für Gegenlaufpropeller nach Stoeckicht";
      EXPECT_EQ(TitleLines[1 - c.Line], c.Line == 1 ? common : "") << at;
      EXPECT_EQ(HintLines()[4], std::to_string(c.Variant)) << at;
    }
  }
}

TEST_F(StrandingAndContraRotatingTest, PropellerVariantOutsideTheNineKeepsTheCommonTextsOnly) {
  for (const int variant : {0, 10, -1}) {
    BuildGearbox(437, variant, true);
    EXPECT_EQ(GearCount, 0) << variant;
    EXPECT_EQ(CarrierCount, 0) << variant;
    EXPECT_EQ(TitleLines[0], "Getriebe für Gegenlaufpropeller nach Stoeckicht") << variant;
    EXPECT_EQ(TitleLines[1], "") << variant;
    EXPECT_EQ(ExampleHelpContext, 1600) << variant;
    EXPECT_EQ(SpeedScale, 1) << variant;
    EXPECT_EQ(ModelId[SlotA], 0) << variant;
  }
}

// [SECTION] Variant 4: 3D models and random numbers

TEST_F(StrandingAndContraRotatingTest, StepPlanetTrainNamesTwoGroupedModels) {
  BuildGearbox(437, 4, true);
  EXPECT_EQ(ModelId[SlotA], 1040);
  EXPECT_EQ(ModelStartMode[SlotA], 2);
  EXPECT_EQ(ModelGroupId[SlotA], 0);
  EXPECT_EQ(ModelId[SlotB], 1041);
  EXPECT_EQ(ModelStartMode[SlotB], 2);
  EXPECT_EQ(ModelGroupId[SlotB], 1040);
  EXPECT_EQ(ModelHelpContext, 1600);
  for (const int variant : {1, 3, 5, 9}) {
    BuildGearbox(437, variant, true);
    EXPECT_EQ(ModelId[SlotA], 0) << variant;
    EXPECT_EQ(ModelId[SlotB], 0) << variant;
  }
}

// The start-up registry enters both models, the second right behind the first in its group.
TEST_F(StrandingAndContraRotatingTest, RegistryEntersBothModelsOfTheStepPlanetTrain) {
  const ModelSequenceDat saved = ModelSequence;
  CurrentMode.Key = "Summary";
  BuildModelRegistryWith([](int Id, int Variant, bool Reset) {
    BuildGearboxWith(Id, Variant, Reset, Id == 437 ? ContraRotatingPropellers : nullptr);
  });
  const int head = FindModelInSequence(1040), member = FindModelInSequence(1041);
  ASSERT_GT(head, 0);
  EXPECT_EQ(member, head + 1);
  EXPECT_EQ(ModelSequence.ExampleId[head], 437);
  EXPECT_EQ(ModelSequence.GroupId[head], 0);
  EXPECT_EQ(ModelSequence.GroupId[member], 1040);
  EXPECT_EQ(ModelSequence.StartMode[member], 1);
  EXPECT_EQ(ModelSequence.HelpContext[member], 1600);
  ModelSequence = saved;
}

// Every gear field a picture or the animation depends on.
std::vector<double> MemberFields() {
  std::vector<double> fields;
  for (int k = 1; k <= GearCount; ++k) {
    const GearDat& g = Gears[k];
    for (const double f : {g.ToothCount, g.Module, g.Distance, g.PositionAngle, g.Plane,
                           g.ProfileShift, g.BodyRadius, g.SpinOffset, g.OrbitSpeed,
                           g.RelativeSpeed, g.OrbitAngle, g.SpinAngle,
                           static_cast<double>(g.FillColor), static_cast<double>(g.Partner)})
      fields.push_back(f);
  }
  return fields;
}

std::vector<std::uint32_t> NextRandomValues() {
  std::vector<std::uint32_t> values;
  for (int k = 0; k < 5; ++k) values.push_back(RandomNumbers.Next());
  return values;
}

// The build reseeds the program's random numbers; with a fixed seed a run repeats exactly, and
// whatever the seed the train is the same sound build.
TEST_F(StrandingAndContraRotatingTest, StepPlanetTrainRepeatsWithAFixedSeed) {
  std::vector<std::vector<double>> builds;
  for (const std::uint32_t seed : {20240607u, 7u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    FixedRandomSeed = seed;
    RandomNumbers.State = 99;  // whatever ran before
    BuildGearbox(437, 4, true);
    EXPECT_EQ(RandomNumbers.State, seed);
    const std::vector<double> first = MemberFields();
    const std::vector<std::uint32_t> values = NextRandomValues();
    RandomNumbers.State = 12345;
    BuildGearbox(437, 4, true);
    EXPECT_EQ(MemberFields(), first);
    EXPECT_EQ(NextRandomValues(), values);
    ASSERT_EQ(GearCount, 15);
    for (const double f : first) EXPECT_TRUE(std::isfinite(f));
    EXPECT_GT(MeshCount, 0);
    builds.push_back(first);
  }
  EXPECT_EQ(builds[0], builds[1]);
  // No other variant touches the sequence.
  FixedRandomSeed = 5u;
  RandomNumbers.State = 77;
  BuildGearbox(437, 3, true);
  EXPECT_EQ(RandomNumbers.State, 77u);
}

// [SECTION] Geometry

// The members the tables place by formulas meet their neighbours on their pitch circles.
TEST_F(StrandingAndContraRotatingTest, PropellerMembersMeetOnTheirPitchCircles) {
  struct Mesh {
    int Variant, A, B;
    bool Inside;  // B is a ring round A
  };
  for (const Mesh& m : std::vector<Mesh>{{2, 8, 9, false}, {2, 9, 10, false}, {3, 1, 2, false},
                                         {3, 2, 5, true}, {3, 6, 7, false}, {4, 8, 13, true},
                                         {5, 3, 4, true}, {5, 3, 5, false}, {6, 11, 20, false},
                                         {7, 8, 13, false}, {7, 13, 18, true}, {7, 2, 6, true},
                                         {9, 3, 7, false}, {9, 7, 11, true}, {9, 12, 16, false}}) {
    BuildGearbox(437, m.Variant, true);
    const double rA = PitchRadius(Gears[m.A]), rB = PitchRadius(Gears[m.B]);
    EXPECT_NEAR(CentreDistance(m.A, m.B), m.Inside ? rB - rA : rA + rB, 1e-9)
        << "variant " << m.Variant << " gears " << m.A << ", " << m.B;
  }
}

// Variant 8's slider sizes the second stage only; no speed follows it, and a slider left beyond
// the range by another example is kept within it.
TEST_F(StrandingAndContraRotatingTest, AdjustableStageSliderChangesSizeNotSpeed) {
  BuildGearbox(437, 8, true);
  EXPECT_EQ(Form.TrackBar.Min, 0);
  EXPECT_EQ(Form.TrackBar.Max, 5);
  EXPECT_TRUE(TrackBarUsed);
  std::vector<double> speeds;
  for (int k = 1; k <= GearCount; ++k) speeds.push_back(AbsoluteSpeed(k));
  for (int p = 0; p <= 5; ++p) {
    Form.TrackBar.Position = p;
    BuildGearbox(437, 8, false);
    const double m = 1 + 0.2 * p;
    for (const int k : {6, 7, 12, 13}) EXPECT_NEAR(Gears[k].Module, m, 1e-12) << p << " gear " << k;
    EXPECT_EQ(Gears[1].Module, 1.0);
    EXPECT_NEAR(CentreDistance(6, 7), 0.5 * m * (31 + 17), 1e-9) << p;
    for (int k = 1; k <= GearCount; ++k)
      EXPECT_EQ(AbsoluteSpeed(k), speeds[k - 1]) << p << " gear " << k;
  }
  Form.TrackBar = {0, 20, 17, 0};
  BuildGearbox(437, 8, false);
  EXPECT_NEAR(Gears[6].Module, 2.0, 1e-12);
}

// Variant 9 reserves slot 1 for the input carrier and fills it last.
TEST_F(StrandingAndContraRotatingTest, GeneratorInputCarrierAndHubs) {
  Language = "en";
  BuildGearbox(437, 9, true);
  const GearDat& input = Gears[1];
  EXPECT_EQ(input.Name, "an");
  EXPECT_EQ(input.ToothCount, 100);
  EXPECT_TRUE(input.IsCarrierGear);
  EXPECT_FALSE(input.TeethShown);
  EXPECT_EQ(input.NumberColor, input.SecondColor);
  EXPECT_EQ(input.RollerRing, 3);
  EXPECT_NEAR(AbsoluteSpeed(1) / SpeedScale, 1, 1e-12);
  EXPECT_EQ(Gears[2].Name, "1  (out2)");
  EXPECT_EQ(Gears[16].Name, "5  (out1)");
  EXPECT_EQ(RollerRings[3].SpokeCount, 8);
  EXPECT_EQ(RollerRings[3].BoreRadius, 19);
  EXPECT_EQ(RollerRings[3].HubRadius, 29);
  EXPECT_EQ(RollerRings[2].BoreRadius, 5);
  EXPECT_EQ(RollerRings[2].HubRadius, 8);
  EXPECT_NEAR(RollerRings[1].SpokeWidthHub, Pi / 9, 1e-15);
  EXPECT_EQ(RollerRings[1].SpokeAngle, Pi / 8);
  Language = "de";
  BuildGearbox(437, 9, true);
  EXPECT_EQ(Gears[2].Name, "1  (ab2)");
  EXPECT_EQ(Gears[16].Name, "5  (ab1)");
}

TEST_F(StrandingAndContraRotatingTest, NinePlanetStageNamesSunAndRingAlike) {
  BuildGearbox(437, 6, true);
  EXPECT_EQ(Gears[21].Name, "5");
  EXPECT_EQ(Gears[27].Name, "5");
  EXPECT_EQ(Gears[21].ToothCount, 38);
  EXPECT_EQ(Gears[27].ToothCount, 112);
}

// [SECTION] Rebuilds in place

TEST_F(StrandingAndContraRotatingTest, RebuildInPlaceKeepsEveryMemberTurning) {
  Form.TrackBar.Position = 7;
  ExpectRebuildInPlaceKeepsAngles(435, 1);
  for (int variant = 1; variant <= 9; ++variant) ExpectRebuildInPlaceKeepsAngles(437, variant);
}

}  // namespace
}  // namespace tavrix::test::StrandingAndContraRotatingTestFile
