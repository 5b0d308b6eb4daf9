// Spur-gear and cam differentials (455, 460, 465, 470, 475, 477): every variant's members, titles
// and 3D slots, the outputs at the slider's marks, every shaft's speed over the slider's travel
// against the tooth counts, the members each layout hinges on, the slider kept within its range,
// and rebuilds in place.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "ShaftSolver.h"
#include "catalogue/BuildGearbox.h"
#include "model/Animation.h"

namespace tavrix::test::SpurGearAndCamDifferentialsTestFile {
namespace {

class SpurGearAndCamDifferentialsTest : public CatalogueTest {
 protected:
  // A new choice of the example, then the slider moved to Position and the rebuild it causes.
  void AtSlider(int Id, int Variant, int Position) {
    BuildGearbox(Id, Variant, true);
    Form.TrackBar.SetPosition(Position);
    BuildGearbox(Id, Variant, false);
  }
  static std::string At(int Id, int Variant, int Position = -1) {
    return std::to_string(Id) + ":" + std::to_string(Variant) +
           (Position >= 0 ? " at " + std::to_string(Position) : "");
  }
};

// [SECTION] Every variant

struct VariantCase {
  int Id, Variant;
  int Gears, Carriers, HolePitches, Meshes;
  const char* Key;    // hint text key
  const char* Line0;  // German title lines
  const char* Line1;
  int Help;
  int Model, StartMode, ModelHelp;  // slot A and the 3D view's help topic
  int SliderMax;                    // after a new choice
};

TEST_F(SpurGearAndCamDifferentialsTest, EveryVariantBuildsItsMechanism) {
  const char* spur = "Stirnraddifferenzial";
  const char* cams = "Differential mit Kurvenscheiben";
  const char* cam = "Kurvenscheibendifferenzial";
  const std::vector<VariantCase> cases = {
      {455, 1, 7, 2, 2, 3, "Stirnraddifferenzial_Stufenplaneten_1",
       "Stirnraddifferenzial mit Stufenplaneten", "(Antrieb am Steg, Abtrieb Hohlräder)", 1700, 0,
       0, 0, 10},
      {460, 1, 14, 12, 0, 9, "Stirnraddifferenzial_2", spur, "(Antrieb Steg, Abtrieb Hohlräder)",
       1770, 1060, 2, 6040, 20},
      {460, 2, 14, 12, 0, 9, "Stirnraddifferenzial_2", spur, "(Antrieb Steg, Abtrieb Hohlräder)",
       1770, 1060, 2, 6040, 20},
      {465, 1, 13, 15, 0, 15, "Stirnraddifferenzial_3", spur,
       "(Antrieb Steg, Abtrieb Sonnenräder)", 1700, 0, 0, 0, 20},
      {465, 2, 13, 15, 0, 15, "Stirnraddifferenzial_3", spur,
       "(Antrieb Steg, Abtrieb Sonnenräder)", 1700, 0, 0, 0, 20},
      {470, 1, 15, 0, 2, 2, "Stirnraddifferenzial_4", spur,
       "(Antrieb: Lochscheibe 3, Abtrieb: Hohlrad 1 und Sonne 5)", 1785, 0, 0, 0, 10},
      // 475: the sun with each planet, and each crank with the plate's disc round it (one centre).
      {475, 1, 18, 10, 0, 5, "Stirnraddifferenzial_5", spur,
       "(Antrieb Steg, Abtrieb Sonne und Exzenterwelle)", 1700, 0, 0, 0, 20},
      // 2q + 3 members with q = 5, 17, 7 rollers; each roller meets both cams.
      {477, 1, 13, 0, 0, 10, cam, cams, "", 1790, 0, 0, 0, 10},
      {477, 2, 37, 0, 0, 34, cam, cams, "", 1790, 0, 0, 0, 10},
      {477, 3, 17, 0, 0, 14, cam, cams, "", 1790, 0, 0, 0, 10},
  };
  for (const auto& c : cases) {
    Form.TrackBar = {0, 24, 3, 0};  // another example's range, replaced by the reset
    BuildGearbox(c.Id, c.Variant, true);
    const std::string at = At(c.Id, c.Variant);
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(CarrierCount, c.Carriers) << at;
    EXPECT_EQ(HolePitchCount, c.HolePitches) << at;
    EXPECT_EQ(MeshCount, c.Meshes) << at;
    EXPECT_EQ(BeltCount + RollerRingCount + ArmCount + WrapCount, 0) << at;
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
    EXPECT_EQ(ModelStartMode[SlotA], c.Model > 0 ? c.StartMode : 1) << at;
    EXPECT_EQ(ModelHelpContext, c.ModelHelp) << at;
    EXPECT_EQ(ModelId[SlotB], 0) << at;
    EXPECT_TRUE(TrackBarUsed) << at;
    EXPECT_EQ(Form.TrackBar.Min, 0) << at;
    EXPECT_EQ(Form.TrackBar.Max, c.SliderMax) << at;
    EXPECT_EQ(SectionView2, c.Id == 470) << at;
    EXPECT_EQ(SpeedScale, 1) << at;
  }
}

struct EnglishCase {
  int Id, Variant;
  const char* Line0;
  const char* Line1;
};

TEST_F(SpurGearAndCamDifferentialsTest, EnglishTitles) {
  Language = "en";
  const char* helical = "Differential with helical gears";
  const std::vector<EnglishCase> cases = {
      {455, 1, "Differential with step planets", "(Input: carrier, Output: ring gears)"},
      {460, 2, helical, "(Input: carrier, output: ring gears)"},
      {465, 1, helical, "(Input: carrier, output: sun gears)"},
      {470, 1, "Differential", "(Input: disk 3, Output: ring gear 1 and sun gear 5)"},
      {475, 1, helical, "(Input: carrier, output: sun gear and eccentric shaft)"},
      {477, 2, "Differential with cams", ""},
  };
  for (const auto& c : cases) {
    BuildGearbox(c.Id, c.Variant, true);
    EXPECT_EQ(TitleLines[0], c.Line0) << At(c.Id, c.Variant);
    EXPECT_EQ(TitleLines[1], c.Line1) << At(c.Id, c.Variant);
  }
}

// [SECTION] The outputs at the slider's marks

struct OutputCase {
  int Id, Variant, Position;
  int A;  // the two outputs' gears
  double SpeedA;
  int B;
  double SpeedB;
};

// The outputs' spins in the fixed frame with the input at 1: one output stands at one end of the
// travel, both turn with the input at the middle, the other stands at the other end. 470's
// eccentric reaches ±47/3 at the ends, which turn its outputs at −3/47 and 97/47, and 91/47 and
// 3/47.
TEST_F(SpurGearAndCamDifferentialsTest, OutputsAtTheSlidersMarks) {
  const std::vector<OutputCase> cases = {
      {455, 1, 0, 1, 0, 7, 2},  // ring 1 held, ring 7 at twice the carrier
      {455, 1, 5, 1, 1, 7, 1},
      {455, 1, 10, 1, 2, 7, 0},  // the roles swapped
      {460, 1, 10, 5, 1, 1, 1},  // both rings with the carrier
      {460, 2, 20, 5, 2, 1, 0},  // ring "4" held, ring "3" at twice the carrier
      {460, 1, 0, 5, 0, 1, 2},
      {465, 1, 0, 1, 0, 6, 2},   // sun "4" held
      {465, 2, 3, 1, 0.3, 6, 1.7},
      {465, 2, 20, 1, 2, 6, 0},  // sun "1" held
      {470, 1, 5, 3, 44.0 / 47, 15, 50.0 / 47},  // the eccentric stands
      {470, 1, 0, 3, -3.0 / 47, 15, 97.0 / 47},
      {470, 1, 10, 3, 91.0 / 47, 15, 3.0 / 47},
      {475, 1, 0, 1, 0, 4, 2},  // the sun held, the eccentric shaft at twice the carrier
      {475, 1, 13, 1, 1.3, 4, 0.7},
      {475, 1, 20, 1, 2, 4, 0},
      {477, 1, 0, 2, 0, 1, 1 + 7.0 / 8},  // the outer cam held
      {477, 2, 10, 2, 1 + 9.0 / 8, 1, 0},  // the inner cam held
      {477, 3, 10, 2, 1 + 11.0 / 10, 1, 0},
  };
  for (const auto& c : cases) {
    AtSlider(c.Id, c.Variant, c.Position);
    const std::string at = At(c.Id, c.Variant, c.Position);
    EXPECT_NEAR(AbsoluteSpeed(c.A), c.SpeedA, 1e-12) << at;
    EXPECT_NEAR(AbsoluteSpeed(c.B), c.SpeedB, 1e-12) << at;
  }
}

// 470 at the middle: every OrbitSpeed set to the eccentric's speed is 0, while ring "1" spins at
// 44/47 and the pins and the disk "3" keep the input's OrbitSpeed.
TEST_F(SpurGearAndCamDifferentialsTest, EccentricStandsAtTheMiddleOfTheTravel) {
  AtSlider(470, 1, 5);
  for (int k = 1; k <= GearCount; ++k) {
    const bool input = (k >= 6 && k <= 11);
    EXPECT_EQ(Gears[k].OrbitSpeed, input ? 1 : 0) << k;
  }
  EXPECT_NEAR(Gears[3].RelativeSpeed, 44.0 / 47, 1e-12);
  EXPECT_EQ(Gears[1].RelativeSpeed, Gears[3].RelativeSpeed);  // ring "1" and its hub
}

// [SECTION] Every shaft over the slider's travel, from the tooth counts

// A shaft of the mechanism and the gears that turn with it.
struct ShaftGears {
  int Shaft;
  std::vector<int> Gears;  // each one's spin in the fixed frame is the shaft's speed
};

struct TrainCase {
  int Id, Variant;
  int Shafts;
  std::vector<Law> Laws;    // the meshes, from the tooth counts
  std::vector<Link> Links;  // the input, and the shafts joined by pins or cranks
  int Input;                // the input's shaft, driven at 1
  int Output;               // the shaft the slider sets to Share(P) × the input
  double (*Share)(int P);
  std::vector<ShaftGears> Members;
};

// Each mesh gives Willis' law between its two members and the carrier they turn about; the slider
// fixes one output; the solution must be every member's built speed, everywhere on the slider.
TEST_F(SpurGearAndCamDifferentialsTest, EveryShaftTurnsAsTheToothCountsDemand) {
  constexpr int c = 0;  // the carrier or input shaft in every case
  const std::vector<TrainCase> cases = {
      // ring 1, ring 7, the step planet at π/2 and the one at 3π/2
      {455, 1, 5,
       {WillisLaw(1, c, 3, 49, 20, 1), WillisLaw(3, c, 4, 29, 29, -1),
        WillisLaw(2, c, 4, 49, 20, 1)},
       {}, c, 1, [](int P) { return 2.0 * P / 10; },
       {{1, {1}}, {2, {7}}, {3, {2, 3}}, {4, {4, 6}}, {c, {5}}}},
      // ring "4", ring "3", the planets "2", the step planets "1a"/"1b"
      {460, 1, 5,
       {WillisLaw(1, c, 3, 80, 23, 1), WillisLaw(2, c, 4, 64, 20, 1),
        WillisLaw(3, c, 4, 23, 25, -1)},
       {}, c, 2, [](int P) { return P / 10.0; },
       {{1, {1}}, {2, {5}}, {3, {2, 3, 4, 9, 10, 11}}, {4, {6, 7, 8, 12, 13, 14}}}},
      {460, 2, 5,
       {WillisLaw(1, c, 3, 80, 23, 1), WillisLaw(2, c, 4, 80, 23, 1),
        WillisLaw(3, c, 4, 23, 23, -1)},
       {}, c, 2, [](int P) { return P / 10.0; },
       {{1, {1}}, {2, {5}}, {3, {2, 3, 4, 9, 10, 11}}, {4, {6, 7, 8, 12, 13, 14}}}},
      // sun "4", sun "1", planets "5", the rings "6" and "3", planets "2a", planets "2b"
      {465, 1, 7,
       {WillisLaw(1, c, 3, 36, 30, -1), WillisLaw(4, c, 3, 96, 30, 1),
        WillisLaw(2, c, 5, 27, 19, -1), WillisLaw(5, c, 6, 19, 17, -1),
        WillisLaw(4, c, 6, 72, 17, 1)},
       {}, c, 1, [](int P) { return P / 10.0; },
       {{1, {1}}, {2, {6}}, {3, {2, 3, 4}}, {4, {5, 13}}, {5, {7, 8, 9}}, {6, {10, 11, 12}}}},
      {465, 2, 7,
       {WillisLaw(1, c, 3, 33, 27, -1), WillisLaw(4, c, 3, 87, 27, 1),
        WillisLaw(2, c, 5, 33, 23, -1), WillisLaw(5, c, 6, 23, 23, -1),
        WillisLaw(4, c, 6, 87, 23, 1)},
       {}, c, 1, [](int P) { return P / 10.0; },
       {{1, {1}}, {2, {6}}, {3, {2, 3, 4}}, {4, {5, 13}}, {5, {7, 8, 9}}, {6, {10, 11, 12}}}},
      // 470 about the eccentric (shaft 1): gear "2" and the member "4" turn with the disk "3"
      // through the pins; ring "1" (2) and sun "5" (3) roll on them.
      {470, 1, 5,
       {WillisLaw(2, 1, 4, 47, 44, 1), WillisLaw(3, 1, 4, 47, 50, 1)},
       {{4, c}}, c, 1, [](int P) { return (P / 10.0 - 0.5) * 2 * 47 / 3; },
       {{c, {11}}, {1, {2, 5, 13}}, {2, {1, 3}}, {3, {15}}, {4, {4, 12, 14}}}},
      // sun, planets, eccentric shaft (the cranks keep its direction) and coupling plate
      {475, 1, 5,
       {WillisLaw(1, c, 2, 25, 25, -1)},
       {{3, 2}, {4, c}}, c, 1, [](int P) { return P / 10.0; },
       {{1, {1}}, {2, {2, 3, 5, 6}}, {3, {4, 18}}, {4, {7, 8, 9}}}},
  };
  for (const auto& t : cases) {
    BuildGearbox(t.Id, t.Variant, true);
    for (int position = 0; position <= Form.TrackBar.Max; ++position) {
      Form.TrackBar.SetPosition(position);
      BuildGearbox(t.Id, t.Variant, false);
      std::vector<Law> laws = t.Laws;
      laws.push_back({{t.Output, 1}, {t.Input, -t.Share(position)}});
      std::vector<Link> links = t.Links;
      links.push_back({t.Input, kInput});
      const auto speeds = SolveShafts(t.Shafts, laws, links);
      const std::string at = At(t.Id, t.Variant, position);
      for (const ShaftGears& s : t.Members) {
        ASSERT_TRUE(speeds[s.Shaft].has_value()) << at << " shaft " << s.Shaft;
        for (const int g : s.Gears)
          EXPECT_NEAR(AbsoluteSpeed(g), *speeds[s.Shaft], 1e-9)
              << at << " gear " << g << " (" << Gears[g].Name << ")";
      }
    }
  }
}

// The cams: relative to the cage the inner cam's a lobes and the outer cam's b lobes pass the
// rollers alike, a·(wIC − wc) = −b·(wOC − wc); the rollers and their pins roll on the outer cam.
TEST_F(SpurGearAndCamDifferentialsTest, CamsTurnByTheirLobesAndRollersRollOnTheOuterCam) {
  struct LobeCase { int Variant, Inner, Outer, Rollers; };
  for (const LobeCase& l : {LobeCase{1, 8, 7, 5}, LobeCase{2, 9, 8, 17}, LobeCase{3, 11, 10, 7}}) {
    for (const int position : {0, 3, 7, 10}) {
      AtSlider(477, l.Variant, position);
      const std::string at = At(477, l.Variant, position);
      const double cage = AbsoluteSpeed(GearCount);
      EXPECT_EQ(cage, 1) << at;
      const double inner = AbsoluteSpeed(1) - cage, outer = AbsoluteSpeed(2) - cage;
      EXPECT_NEAR(l.Inner * inner, -l.Outer * outer, 1e-12) << at;
      const double zOuter = 10.0 * l.Inner + 10, zRoller = 5;
      for (int r = 3; r < 3 + 2 * l.Rollers; ++r) {
        EXPECT_EQ(Gears[r].OrbitSpeed, cage) << at << " roller " << r;
        EXPECT_NEAR(Gears[r].RelativeSpeed * zRoller, outer * zOuter, 1e-12) << at << " " << r;
      }
    }
  }
}

// [SECTION] What each layout hinges on

TEST_F(SpurGearAndCamDifferentialsTest, StepPlanetsMeetBetweenTheRingsOnOppositeSides) {
  BuildGearbox(455, 1, true);
  for (const auto& [k, name] : {std::pair{1, "1`"}, {2, "2`"}, {3, "3`"}, {4, "3"}, {5, ""},
                                {6, "2"}, {7, "1"}})
    EXPECT_EQ(Gears[k].Name, name) << k;
  EXPECT_NEAR(CentreDistance(3, 4), 29, 1e-12);  // the two second gears, 29 teeth each
  EXPECT_NEAR(CentreDistance(2, 3), 0, 1e-12);   // on one shaft
  EXPECT_NEAR(CentreDistance(4, 6), 0, 1e-12);
  EXPECT_EQ(Gears[1].ProfileShift, -0.5);
  EXPECT_EQ(Gears[2].ProfileShift, -0.5);
  EXPECT_TRUE(Gears[5].IsCarrierGear);
  for (int j = 1; j <= 2; ++j) {
    EXPECT_EQ(Carriers[j].GearA, Carriers[j].GearB) << j;  // a joint at each planet shaft
    EXPECT_EQ(Carriers[j].Layer, 7) << j;
  }
  EXPECT_EQ(Carriers[1].GearA, 3);
  EXPECT_EQ(Carriers[2].GearA, 6);
  EXPECT_EQ(HolePitches[2].Positions, 24);
  EXPECT_EQ(HolePitches[2].PocketDistance, 27.5);
  EXPECT_NEAR(HolePitches[1].PocketRadius, 0.4 * 0.3 * 29, 1e-12);
}

TEST_F(SpurGearAndCamDifferentialsTest, PlanetPairsShareTheirShaftsAndTurnToMeet) {
  for (const int v : {1, 2}) {
    BuildGearbox(460, v, true);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(Gears[8 + i].Partner, 1 + i) << v;
      EXPECT_EQ(Gears[8 + i].PositionAngle, Gears[1 + i].PositionAngle) << v;
      EXPECT_NEAR(CentreDistance(8 + i, 11 + i), 0.5 * (23 + Gears[11 + i].ToothCount), 1e-9) << v;
      EXPECT_NEAR(CentreDistance(5 + i, 11 + i), 0, 1e-12) << v;  // "1a" and "1b" on one shaft
    }
  }
  EXPECT_EQ(Gears[5].Module, 1.3);
  EXPECT_EQ(Gears[5].ToothCount, 80);
  EXPECT_EQ(Gears[12].BodyRadius, 0);
  EXPECT_NEAR(Gears[6].BodyRadius, 0.5 * 1.3 * 23 - 1.5 * 1.3, 1e-12);

  for (const auto& [v, ring] : {std::pair{1, 72.0}, {2, 87.0}}) {
    BuildGearbox(465, v, true);
    EXPECT_EQ(Gears[13].ToothCount, ring) << v;  // in variant 2 as many as ring "6"
    for (int i = 1; i <= 3; ++i) {
      EXPECT_NEAR(Gears[1 + i].PositionAngle, 2 * Pi * (i - 0.35) / 3, 1e-12) << v;
      EXPECT_NEAR(CentreDistance(6 + i, 9 + i), 0.5 * (Gears[7].ToothCount + Gears[10].ToothCount),
                  1e-9) << v;
    }
  }
  EXPECT_EQ(Gears[5].ToothCount, 87);
}

TEST_F(SpurGearAndCamDifferentialsTest, EccentricDiskPinsRunInItsHoles) {
  BuildGearbox(470, 1, true);
  for (int k = 6; k <= 10; ++k) {
    EXPECT_EQ(Gears[k].Parent, 4) << k;
    EXPECT_EQ(Gears[k].Distance, 11.75) << k;
    // A pin of radius 2 stays 1.5 (the eccentricity) off its hole's centre: it touches the hole.
    EXPECT_EQ(0.5 * Gears[k].ToothCount + Gears[4].Distance, HolePitches[1].PocketRadius) << k;
  }
  EXPECT_EQ(Gears[11].HoleCircle, 1);
  EXPECT_EQ(Gears[12].HoleCircle, 2);
  EXPECT_EQ(HolePitches[1].PocketDistance, 11.75);
  EXPECT_EQ(HolePitches[2].PocketDistance, 13.25);
  EXPECT_NEAR(HolePitches[2].StartAngle, Pi / 5 + Pi, 1e-12);
  EXPECT_EQ(Gears[11].ToothCount, 33);
  EXPECT_EQ(Gears[12].ToothCount, 38);
  EXPECT_TRUE(Gears[12].Hatched);
  EXPECT_EQ(Gears[1].FillColor, ModelBackgroundColors[1]);
  EXPECT_EQ(Gears[1].NumberColor, Gears[1].SecondColor);
}

// The cranks on the planets and on the eccentric shaft point one way at every moment, so the
// plate's three discs and the links between their pins move as one rigid plate.
TEST_F(SpurGearAndCamDifferentialsTest, EccentricShaftsPlateRidesOnParallelCranks) {
  for (const int position : {0, 7, 20}) {
    AtSlider(475, 1, position);
    std::vector<double> lengths;  // of the links between the pins, as built
    for (int j = 3; j <= CarrierCount; ++j)
      lengths.push_back(CentreDistance(Carriers[j].GearA, Carriers[j].GearB));
    for (int tick = 0; tick < 300; ++tick) AdvanceAnimation(AnimationStep());
    const std::string at = "at " + std::to_string(position);
    EXPECT_NEAR(CentreDistance(7, 4), 0, 1e-9) << at;  // each disc round its crank
    EXPECT_NEAR(CentreDistance(8, 5), 0, 1e-9) << at;
    EXPECT_NEAR(CentreDistance(9, 6), 0, 1e-9) << at;
    for (int j = 3; j <= CarrierCount; ++j)
      EXPECT_NEAR(CentreDistance(Carriers[j].GearA, Carriers[j].GearB), lengths[j - 3], 1e-9)
          << at << " link " << j;
    for (int k = 10; k <= 17; ++k)
      EXPECT_EQ(Gears[k].OrbitSpeed, AbsoluteSpeed(Gears[k].Parent)) << at << " pin " << k;
  }
  const int parents[] = {8, 9, 7, 7, 8, 9, 7, 7};
  for (int k = 10; k <= 17; ++k) {
    EXPECT_EQ(Gears[k].Parent, parents[k - 10]) << k;
    EXPECT_NEAR(Gears[k].Distance, 0.5 * (0.5 * 0.65 * 25 + 6.25), 1e-12) << k;
  }
  // The links between the pins, drawn before the last member; 13 and 17 in both rows.
  const std::pair<int, int> links[] = {{10, 12}, {10, 13}, {11, 12}, {11, 17},
                                       {14, 16}, {14, 13}, {15, 16}, {15, 17}};
  ASSERT_EQ(CarrierCount, 10);
  for (int j = 0; j < 8; ++j) {
    EXPECT_EQ(Carriers[3 + j].GearA, links[j].first) << j;
    EXPECT_EQ(Carriers[3 + j].GearB, links[j].second) << j;
    EXPECT_EQ(Carriers[3 + j].Layer, 18) << j;
  }
  EXPECT_EQ(Gears[18].Name, "5");  // the eccentric's hub, a smaller copy on the axis
  EXPECT_DOUBLE_EQ(Gears[18].Module, 0.3);
  EXPECT_EQ(Gears[18].Distance, 0);
}

TEST_F(SpurGearAndCamDifferentialsTest, CamsTakeTheirLobesAndRollersCarryPins) {
  struct CamCase { int Variant, Inner, Outer, Rollers; double Shift; };
  for (const CamCase& c : {CamCase{1, 8, 7, 5, -3}, CamCase{2, 9, 8, 17, -3},
                           CamCase{3, 11, 10, 7, -5}, CamCase{4, 11, 10, 7, -5}}) {
    BuildGearbox(477, c.Variant, true);
    const std::string at = "variant " + std::to_string(c.Variant);
    EXPECT_EQ(StyleRows[1].Lobes, c.Inner) << at;
    EXPECT_EQ(StyleRows[1].LobesGear2, c.Outer) << at;
    EXPECT_EQ(StyleRows[1].Amplitude, 1.5) << at;
    ASSERT_EQ(GearCount, 2 * c.Rollers + 3) << at;
    EXPECT_EQ(Gears[1].ProfileShift, 2 * c.Shift) << at;
    EXPECT_EQ(Gears[2].ModulationGear, 2) << at;
    EXPECT_EQ(Gears[2].FollowGear2Spin, 1) << at;
    for (int i = 0; i < c.Rollers; ++i) {
      const GearDat& roller = Gears[3 + i];
      const GearDat& pin = Gears[3 + c.Rollers + i];
      EXPECT_EQ(roller.Name, "Ro") << at;
      EXPECT_EQ(roller.ModulationGear, 1) << at;
      // The roller touches the inner cam's shifted pitch circle.
      EXPECT_NEAR(roller.Distance, 5 * c.Inner + 2 * c.Shift + 2.5 - c.Shift, 1e-12) << at;
      EXPECT_NEAR(roller.PositionAngle, 2 * Pi * i / c.Rollers, 1e-12) << at;
      EXPECT_EQ(pin.Name, "") << at;
      EXPECT_EQ(pin.Module, 0.2) << at;
      EXPECT_EQ(pin.Plane, 1) << at;
      EXPECT_EQ(pin.Distance, roller.Distance) << at;
    }
    EXPECT_TRUE(Gears[GearCount].IsCarrierGear) << at;
    EXPECT_EQ(Gears[GearCount].Plane, 1) << at;
  }
}

// [SECTION] The slider

// A rebuild in place reads the slider wherever another example's range left it; the speeds keep
// to the example's own range instead of driving an output backwards past standstill.
struct LeftoverCase {
  int Id, Variant;
  int Max, Position;  // the leftover range 0..Max and position
  int Output;
  double Speed;  // its spin at the clamped position
};

TEST_F(SpurGearAndCamDifferentialsTest, ALeftoverSliderIsReadWithinTheExamplesRange) {
  const std::vector<LeftoverCase> cases = {
      {455, 1, 24, 24, 7, 0},    // read as 10: ring 7 held, not turning backwards
      {455, 1, 24, 7, 1, 1.4},   // within the range: as it stands
      {460, 1, 30, 30, 1, 0},    // read as 20
      {465, 2, 30, 25, 6, 0},
      {470, 1, 24, 24, 3, 91.0 / 47},
      {475, 1, 30, 30, 4, 0},
      {477, 1, 24, 24, 1, 0},    // read as 10 of 10: the inner cam held, no share above 1
      {477, 1, 0, 0, 2, 0},      // a range of no span: the share is 0, never a NaN
  };
  for (const auto& c : cases) {
    BuildGearbox(c.Id, c.Variant, true);
    Form.TrackBar = {0, c.Max, c.Position, 0};
    BuildGearbox(c.Id, c.Variant, false);
    const std::string at = At(c.Id, c.Variant, c.Position);
    EXPECT_NEAR(AbsoluteSpeed(c.Output), c.Speed, 1e-12) << at;
    EXPECT_EQ(Form.TrackBar.Max, c.Max) << at;  // a rebuild leaves the range alone
    EXPECT_EQ(Form.TrackBar.Position, c.Position) << at;
  }
}

// [SECTION] Rebuilds in place

TEST_F(SpurGearAndCamDifferentialsTest, RebuildInPlaceKeepsEveryMemberTurning) {
  ExpectRebuildInPlaceKeepsAngles(455, 1);
  for (const int v : {1, 2}) ExpectRebuildInPlaceKeepsAngles(460, v);
  for (const int v : {1, 2}) ExpectRebuildInPlaceKeepsAngles(465, v);
  ExpectRebuildInPlaceKeepsAngles(470, 1);
  ExpectRebuildInPlaceKeepsAngles(475, 1);
  for (int v = 1; v <= 3; ++v) ExpectRebuildInPlaceKeepsAngles(477, v);
}

}  // namespace
}  // namespace tavrix::test::SpurGearAndCamDifferentialsTestFile
