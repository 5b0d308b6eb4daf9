// The rotary-piston engine (225) and the parallel-guided wheels (231): what each variant builds
// and says, the rotor whose apexes run along the housing over a whole turn of the eccentric
// shaft, outer wheels that keep their orientation while the carrier turns, Ferguson's three
// wheels that part ways, and rebuilds in place.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "model/Animation.h"
#include "model/plv_calc.h"

namespace tavrix::test::RotaryPistonAndParallelWheelsTestFile {
namespace {

constexpr int kEngine = 225;
constexpr int kWheels = 231;

class RotaryPistonAndParallelWheelsTest : public CatalogueTest {
 protected:
  static FloatPoint Centre(int Gear) {
    FloatPoint c;
    GetGearCentre(Gear, c.X, c.Y);
    return c;
  }

  static void Tick() {
    CouplingActive = AnyCouplingDriver();
    AdvanceAnimation(AnimationStep());
  }

  static bool HasMesh(int A, int B) {
    for (int m = 1; m <= MeshCount; ++m) {
      const int a = Meshes[m][1].Gear, b = Meshes[m][2].Gear;
      if ((a == A && b == B) || (a == B && b == A)) return true;
    }
    return false;
  }

  static std::vector<std::pair<int, int>> CarrierPairs() {
    std::vector<std::pair<int, int>> pairs;
    for (int c = 1; c <= CarrierCount; ++c)
      pairs.emplace_back(Carriers[c].GearA, Carriers[c].GearB);
    return pairs;
  }
};

// [SECTION] Example 225: the rotary-piston engine

struct EngineCase {
  int Variant;
  double PinionTeeth, RotorTeeth, Eccentricity, GeneratingRadius, HousingTeeth;
};

TEST_F(RotaryPistonAndParallelWheelsTest, EngineSizesByVariant) {
  const std::vector<EngineCase> cases = {
      {1, 34, 51, 8.5, 25.5 + 2 + 1.6 * 8.5, 132.6},
      {2, 44, 66, 11, 33 + 2 + 2.4 * 11, 184.8},
      {3, 44, 66, 11, 33 + 2 + 2.4 * 11, 184.8},  // every other variant: the large engine
      {0, 44, 66, 11, 33 + 2 + 2.4 * 11, 184.8},
  };
  for (const auto& c : cases) {
    BuildGearbox(kEngine, c.Variant, true);
    const std::string at = "variant " + std::to_string(c.Variant);
    ASSERT_EQ(GearCount, 5) << at;
    EXPECT_EQ(CarrierCount, 1) << at;
    EXPECT_EQ(Gears[3].ToothCount, c.PinionTeeth) << at;
    EXPECT_EQ(Gears[4].ToothCount, c.RotorTeeth) << at;
    EXPECT_NEAR(Gears[5].ToothCount, c.HousingTeeth, 1e-9) << at;
    EXPECT_NEAR(Gears[1].ToothCount, c.HousingTeeth - 1, 1e-9) << at;  // the housing contour
    EXPECT_EQ(Gears[2].ToothCount, c.RotorTeeth + 3) << at;             // the rotor flank
    EXPECT_EQ(CurveTables.CurveGearPair[1], 3) << at;
    EXPECT_EQ(CurveTables.CurveGearPair[2], 4) << at;
    EXPECT_DOUBLE_EQ(CurveTables.Eccentricity, c.Eccentricity) << at;
    EXPECT_NEAR(CurveTables.GeneratingRadius, c.GeneratingRadius, 1e-9) << at;
    EXPECT_DOUBLE_EQ(CurveTables.HousingOffset, 10) << at;
    EXPECT_DOUBLE_EQ(CurveTables.RotorGap, 0.1) << at;
    EXPECT_TRUE(std::all_of(CurveTables.FlankRadii.begin(), CurveTables.FlankRadii.end(),
                            [](double r) { return r > 0; }))
        << at;
    EXPECT_TRUE(std::all_of(CurveTables.HousingRadii.begin(), CurveTables.HousingRadii.end(),
                            [](double r) { return r > 0; }))
        << at;
    // The two curve members keep the drawings of the records they copy.
    EXPECT_EQ(Gears[1].ModulationGear, -202) << at;
    EXPECT_EQ(Gears[5].ModulationGear, -202) << at;
    EXPECT_EQ(Gears[2].ModulationGear, -201) << at;
    EXPECT_EQ(Gears[4].ModulationGear, -201) << at;
    EXPECT_TRUE(HasMesh(3, 4)) << at;
    EXPECT_EQ(MeshCount, 1) << at;
    EXPECT_EQ(SpeedScale, 10) << at;
    EXPECT_FALSE(TrackBarUsed) << at;
    EXPECT_EQ(ModelId[1], 0) << at;
  }
}

TEST_F(RotaryPistonAndParallelWheelsTest, EngineTitlesAndHelp) {
  const std::vector<std::pair<std::string, std::string>> titles{{"de", "Wankelmotor"},
                                                                 {"en", "Wankel engine"}};
  for (const auto& [lang, title] : titles) {
    Language = lang;
    BuildGearbox(kEngine, 1, true);
    EXPECT_EQ(TitleLines[0], title) << lang;
    EXPECT_EQ(TitleLines[1], "") << lang;
    EXPECT_EQ(HintLines()[1], "Wankelmotor") << lang;
    EXPECT_EQ(ExampleHelpContext, 680) << lang;
  }
}

// The rotor turns at a third of the eccentric shaft's speed round the held pinion; its flank
// turns with it, the housing stands.
TEST_F(RotaryPistonAndParallelWheelsTest, EngineRotorTurnsAtAThirdOfTheShaft) {
  for (const int variant : {1, 2}) {
    BuildGearbox(kEngine, variant, true);
    const std::string at = "variant " + std::to_string(variant);
    const double shaft = Gears[4].OrbitSpeed;
    EXPECT_EQ(shaft, 10) << at;
    EXPECT_NEAR(AbsoluteSpeed(3), 0, 1e-12) << at;
    EXPECT_NEAR(AbsoluteSpeed(4), shaft / 3, 1e-12) << at;
    EXPECT_EQ(AbsoluteSpeed(2), AbsoluteSpeed(4)) << at;
    EXPECT_EQ(Gears[2].OrbitSpeed, shaft) << at;
    EXPECT_EQ(AbsoluteSpeed(5), 0) << at;
  }
}

// The three apexes of the rotor, as the drawing places the flank: centred on the rotor-flank
// member, the table turned by the rotor gear's spin. The flank is widest at half its period.
std::vector<FloatPoint> RotorApexes() {
  const int rotorGear = CurveTables.CurveGearPair[2];
  const double reference = Gears[rotorGear].SpinOffset + Gears[rotorGear].SpinAngle;
  FloatPoint centre;
  GetGearCentre(2, centre.X, centre.Y);
  std::vector<FloatPoint> apexes;
  for (int k = 0; k < 3; ++k) {
    double x = 0, y = 0;
    CurveTableRadius(false, x, y, reference + Pi / 3 + k * 2 * Pi / 3, reference);
    apexes.push_back({centre.X + x, centre.Y + y});
  }
  return apexes;
}

TEST_F(RotaryPistonAndParallelWheelsTest, FlankIsWidestAtTheApexes) {
  BuildGearbox(kEngine, 1, true);
  const auto& radii = CurveTables.FlankRadii;
  const auto widest = std::max_element(radii.begin(), radii.end());
  EXPECT_EQ(widest - radii.begin(), 60);  // 60°: half the period of 120°
}

// Over a whole turn of the eccentric shaft every apex runs along the housing contour drawn round
// the origin: it never leaves a gap beyond the rotor gap, and where the tabulated flank reaches a
// little past the seal line the housing, drawn over the rotor, covers it.
TEST_F(RotaryPistonAndParallelWheelsTest, ApexesRunAlongTheHousingOverATurnOfTheShaft) {
  for (const int variant : {1, 2}) {
    BuildGearbox(kEngine, variant, true);
    const double m = Gears[4].Module;
    const double shaft = Gears[4].OrbitSpeed;
    const int ticks = static_cast<int>(std::ceil(2 * Pi / (AnimationStep() * shaft)));
    double deepest = 0, furthest = 0;
    for (int t = 0; t <= ticks; ++t) {
      for (const FloatPoint& apex : RotorApexes()) {
        double hx = 0, hy = 0;
        const double angle = std::atan2(apex.X, apex.Y);  // the model's sense: x the sine part
        CurveTableRadius(true, hx, hy, angle, 0);
        const double beyond = std::hypot(apex.X, apex.Y) - std::hypot(hx, hy);
        deepest = std::min(deepest, beyond);
        furthest = std::max(furthest, beyond);
      }
      Tick();
    }
    EXPECT_GE(Gears[4].OrbitAngle, 2 * Pi) << variant;
    EXPECT_GE(deepest, -0.2 * m) << "variant " << variant << ": an apex leaves the housing";
    EXPECT_LE(furthest, 2.0 * m) << "variant " << variant << ": an apex cuts into the housing";
  }
}

TEST_F(RotaryPistonAndParallelWheelsTest, EngineRebuildsInPlaceKeepingItsAngles) {
  for (const int variant : {1, 2}) ExpectRebuildInPlaceKeepsAngles(kEngine, variant);
}

// [SECTION] Example 231: what each variant builds

struct WheelCase {
  int Variant;
  int Gears, Carriers, Help;
  const char* Key;
  const char* Line0;  // German
  const char* Line1;
  const char* Line2;
};

TEST_F(RotaryPistonAndParallelWheelsTest, WheelVariantsCountsTitlesAndHelp) {
  const std::vector<WheelCase> cases = {
      {1, 10, 0, 830, "Falkirk_Wheel", "Räderparallelführung",
       "(Anwendung z. B. im Schiffshebewerk Falkirk Wheel)", ""},
      {2, 17, 32, 820, "Buecherrad_nach_Ramelli", "Bücherrad nach Agostino Ramelli  (1588)",
       "\"Le Diverse et Artificiose Machine", "   Del Capitano Agostino Ramelli\""},
      {3, 10, 9, 825, "Uhrwerk_UR110_Torpedo", "Uhrwerk UR-110 \"Torpedo\"", "", ""},
      {4, 9, 12, 840, "Fergusons_Paradoxon", "Fergusons Paradoxon",
       "   James Ferguson (1710-1776)", ""},
      {5, 9, 16, 840, "Fergusons_Paradoxon", "Fergusons Paradoxon",
       "   James Ferguson (1710-1776)", ""},
  };
  for (const auto& c : cases) {
    BuildGearbox(kWheels, c.Variant, true);
    const std::string at = "variant " + std::to_string(c.Variant);
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(CarrierCount, c.Carriers) << at;
    EXPECT_EQ(ExampleHelpContext, c.Help) << at;
    EXPECT_EQ(HintLines()[1], c.Key) << at;
    EXPECT_EQ(TitleLines[0], c.Line0) << at;
    EXPECT_EQ(TitleLines[1], c.Line1) << at;
    EXPECT_EQ(TitleLines[2], c.Line2) << at;
    EXPECT_FALSE(TrackBarUsed) << at;
    EXPECT_EQ(ModelId[1], 0) << at;
  }
}

TEST_F(RotaryPistonAndParallelWheelsTest, WheelTitlesInEnglish) {
  Language = "en";
  const std::vector<std::pair<int, std::vector<std::string>>> cases = {
      {1, {"Parallel guide", "(Application in the ship canal lift Falkirk Wheel)"}},
      {2, {"Ramelli's book wheel  (1588)", "\"Le Diverse et Artificiose Machine"}},
      {3, {"Clock UR-110 \"Torpedo\"", ""}},
      {4, {"Ferguson's paradox", "   James Ferguson (1710-1776)"}},
  };
  for (const auto& [variant, lines] : cases) {
    BuildGearbox(kWheels, variant, true);
    EXPECT_EQ(TitleLines[0], lines[0]) << variant;
    EXPECT_EQ(TitleLines[1], lines[1]) << variant;
  }
}

TEST_F(RotaryPistonAndParallelWheelsTest, WheelVariantsOutsideOneToFiveLeaveTheModelEmpty) {
  for (const int variant : {0, 6, -1}) {
    BuildGearbox(kWheels, variant, true);
    EXPECT_EQ(GearCount, 0) << variant;
    EXPECT_EQ(CarrierCount, 0) << variant;
    EXPECT_EQ(HintText, "") << variant;
    EXPECT_EQ(ExampleHelpContext, 1) << variant;
    EXPECT_EQ(Form.HelpContext(), 1) << variant;
  }
}

// [SECTION] Example 231: outer members that keep their orientation

struct LevelCase {
  int Variant;
  int Carrier;             // a member that turns with the carrier
  int First, Last;         // the members that keep their orientation
  int TurningWithCarrier;  // further members that turn with the carrier; 0 = none
};

// Over a whole turn of the carrier the outer members' absolute angle never moves; the clock's
// dials, which keep no speed relative to the carrier, turn with it.
TEST_F(RotaryPistonAndParallelWheelsTest, OuterMembersKeepTheirOrientationOverATurn) {
  const std::vector<LevelCase> cases = {
      {1, 1, 5, 6, 0},   // the gondola gears
      {1, 1, 9, 10, 0},  // the discs over them
      {1, 1, 2, 2, 0},   // the held centre gear
      {2, 2, 10, 17, 0},
      {3, 2, 5, 7, 8},
      {5, 2, 7, 7, 0},  // Ferguson's wheel as large as the centre gear
  };
  for (const auto& c : cases) {
    BuildGearbox(kWheels, c.Variant, true);
    const std::string at = "variant " + std::to_string(c.Variant);
    std::vector<double> start(GearCount + 1);
    for (int k = 1; k <= GearCount; ++k) start[k] = Gears[k].SpinAngle;
    const double orbitStart = Gears[c.Carrier].OrbitAngle;
    while (std::fabs(Gears[c.Carrier].OrbitAngle - orbitStart) < 2 * Pi) {
      Tick();
      for (int k = c.First; k <= c.Last; ++k)
        ASSERT_NEAR(Gears[k].SpinAngle, start[k], 1e-9) << at << " gear " << k;
    }
    if (c.TurningWithCarrier > 0) {
      const int dial = c.TurningWithCarrier;
      EXPECT_NEAR(Gears[dial].SpinAngle - start[dial],
                  Gears[c.Carrier].OrbitAngle - orbitStart, 1e-9)
          << at;
    }
  }
}

// [SECTION] Example 231: Ferguson's paradox

TEST_F(RotaryPistonAndParallelWheelsTest, FergusonsWheelsTurnOneToothApartPerTurn) {
  for (const int variant : {4, 5}) {
    BuildGearbox(kWheels, variant, true);
    const std::string at = "variant " + std::to_string(variant);
    const std::vector<std::string> names{"3'", "3 ", "3\"", "3 "};
    const std::vector<double> teeth{27, 28, 29, 28};
    for (int j = 1; j <= 4; ++j) {
      const GearDat& g = Gears[5 + j];
      EXPECT_EQ(g.Name, names[j - 1]) << at << " j " << j;
      EXPECT_EQ(g.ToothCount, teeth[j - 1]) << at << " j " << j;
      EXPECT_EQ(g.ProfileShift, -0.5 * (teeth[j - 1] - 28)) << at << " j " << j;
      EXPECT_NEAR(g.Distance, variant == 5 ? 46 : 46 * std::sqrt(2.0) / 2, 1e-12) << at;
      // With the carrier at −1 and the centre gear held: −1 + 28/z.
      EXPECT_NEAR(AbsoluteSpeed(5 + j), -1 + 28 / teeth[j - 1], 1e-12) << at << " j " << j;
    }
    // Over one turn of the carrier the 27 wheel gains a tooth, the 29 wheel loses one.
    for (int k = 6; k <= 9; ++k) Gears[k].SpinAngle = 0;
    const double turn = 2 * Pi;
    AdvanceAnimation(turn);
    EXPECT_NEAR(Gears[6].SpinAngle, turn / 27, 1e-9) << at;
    EXPECT_NEAR(Gears[7].SpinAngle, 0, 1e-9) << at;
    EXPECT_NEAR(Gears[8].SpinAngle, -turn / 29, 1e-9) << at;
  }
}

// Every outer wheel meshes with a shown idler and every idler with the centre gear: in line
// (5) each outer wheel has its own idler; on the diagonals (4) each shown idler drives two.
TEST_F(RotaryPistonAndParallelWheelsTest, FergusonsWheelsMeshWithTheShownIdlers) {
  struct MeshCase {
    int Variant;
    std::vector<std::pair<int, int>> Meshes;
  };
  const std::vector<MeshCase> cases = {
      {5, {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 9}}},
      {4, {{1, 2}, {1, 4}, {2, 6}, {2, 7}, {4, 8}, {4, 9}}},
  };
  for (const auto& c : cases) {
    BuildGearbox(kWheels, c.Variant, true);
    for (const auto& [a, b] : c.Meshes)
      EXPECT_TRUE(HasMesh(a, b)) << "variant " << c.Variant << ": " << a << "-" << b;
  }
  // Variant 4 hides the second and fourth idler.
  BuildGearbox(kWheels, 4, true);
  for (const int hidden : {3, 5}) {
    EXPECT_EQ(Gears[hidden].FillColor, 0u) << hidden;
    EXPECT_EQ(Gears[hidden].SecondColor, 0u) << hidden;
  }
}

TEST_F(RotaryPistonAndParallelWheelsTest, FergusonsArms) {
  BuildGearbox(kWheels, 5, true);
  const std::vector<std::pair<int, int>> inLine{
      {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 9},
      {2, 3}, {3, 4}, {4, 5}, {5, 2}, {6, 7}, {7, 8}, {8, 9}, {9, 6}};
  EXPECT_EQ(CarrierPairs(), inLine);
  BuildGearbox(kWheels, 4, true);
  const std::vector<std::pair<int, int>> diagonal{
      {2, 6}, {3, 7}, {4, 8}, {5, 9}, {2, 3}, {3, 4}, {4, 5}, {5, 2},
      {2, 7}, {3, 8}, {4, 9}, {5, 6}};
  EXPECT_EQ(CarrierPairs(), diagonal);
}

// [SECTION] Example 231: the book wheel, the clock and the Falkirk Wheel

TEST_F(RotaryPistonAndParallelWheelsTest, BookWheelRingsAndArms) {
  BuildGearbox(kWheels, 2, true);
  for (int k = 1; k <= GearCount; ++k) {
    EXPECT_EQ(Gears[k].BodyRadius, 0.5) << k;
    EXPECT_EQ(Gears[k].AddendumFactor, 0.65) << k;
    EXPECT_DOUBLE_EQ(Gears[k].SpinOffset, Pi / 12 - Pi / 2) << k;
  }
  for (int j = 1; j <= 8; ++j) {
    EXPECT_EQ(Gears[1 + j].Distance, 10) << j;  // the centre gear's profile shift widens it
    EXPECT_EQ(Gears[9 + j].Distance, 19) << j;
    EXPECT_DOUBLE_EQ(Gears[1 + j].PositionAngle, 2 * Pi * (j - 1) / 8) << j;
    EXPECT_TRUE(HasMesh(1, 1 + j)) << j;
    EXPECT_TRUE(HasMesh(1 + j, 9 + j)) << j;
  }
  const auto pairs = CarrierPairs();
  ASSERT_EQ(pairs.size(), 32u);
  EXPECT_EQ(pairs[0], std::make_pair(1, 2));
  EXPECT_EQ(pairs[8], std::make_pair(2, 10));
  // Each idler to the one before it, the first to the last.
  EXPECT_EQ(pairs[16], std::make_pair(2, 9));
  EXPECT_EQ(pairs[17], std::make_pair(3, 2));
  EXPECT_EQ(pairs[24], std::make_pair(10, 17));  // the same round the trays
  EXPECT_EQ(pairs[31], std::make_pair(17, 16));
}

TEST_F(RotaryPistonAndParallelWheelsTest, ClockDialsAreCopiesInFront) {
  BuildGearbox(kWheels, 3, true);
  for (int k = 2; k <= 7; ++k) EXPECT_DOUBLE_EQ(Gears[k].SpinOffset, Pi / 90 + Pi / 2) << k;
  for (int j = 0; j < 3; ++j) {
    const GearDat& dial = Gears[8 + j];
    const GearDat& wheel = Gears[5 + j];
    EXPECT_EQ(dial.Name, "") << j;
    EXPECT_EQ(dial.ToothCount, 45) << j;
    EXPECT_EQ(dial.Plane, 1) << j;
    EXPECT_EQ(dial.Distance, wheel.Distance) << j;
    EXPECT_EQ(dial.PositionAngle, wheel.PositionAngle) << j;
    EXPECT_EQ(dial.SpinOffset, dial.PositionAngle) << j;
    EXPECT_FALSE(dial.TeethShown) << j;
    EXPECT_EQ(dial.FillColor, 0x808080u) << j;
    EXPECT_EQ(dial.SecondColor, 0xFFFFFFu) << j;
    EXPECT_EQ(dial.OrbitSpeed, -1) << j;
    EXPECT_EQ(dial.RelativeSpeed, 0) << j;
  }
}

TEST_F(RotaryPistonAndParallelWheelsTest, FalkirkWheelArmsAndMaskingDiscs) {
  BackgroundColor = 0x123456;
  BuildGearbox(kWheels, 1, true);
  const GearDat& wheel = Gears[1];
  EXPECT_TRUE(wheel.IsCarrierGear);
  EXPECT_EQ(wheel.ModulationGear, 1);  // its own turning shapes the two arms
  EXPECT_EQ(wheel.ToothCount, 25);
  EXPECT_EQ(wheel.BodyRadius, -10);
  EXPECT_EQ(StyleRows[1].Amplitude, 50);
  EXPECT_EQ(StyleRows[1].BodyAmplitude, 0);
  EXPECT_EQ(Gears[5].Distance, 109);
  EXPECT_TRUE(HasMesh(2, 3) && HasMesh(3, 5) && HasMesh(2, 4) && HasMesh(4, 6));
  const std::vector<std::pair<int, int>> masks{{8, 2}, {9, 5}, {10, 6}};
  for (const auto& [mask, source] : masks) {
    const GearDat& g = Gears[mask];
    EXPECT_EQ(g.ToothCount, 73) << mask;
    EXPECT_EQ(g.BodyRadius, 0) << mask;
    EXPECT_EQ(g.FillColor, 0x123456u) << mask;
    EXPECT_EQ(g.SecondColor, 0x123456u) << mask;
    EXPECT_EQ(g.Distance, Gears[source].Distance) << mask;
    EXPECT_EQ(g.PositionAngle, Gears[source].PositionAngle) << mask;
    EXPECT_EQ(AbsoluteSpeed(mask), AbsoluteSpeed(source)) << mask;
  }
}

TEST_F(RotaryPistonAndParallelWheelsTest, WheelsRebuildInPlaceKeepingTheirAngles) {
  for (int variant = 1; variant <= 5; ++variant) ExpectRebuildInPlaceKeepsAngles(kWheels, variant);
}

}  // namespace
}  // namespace tavrix::test::RotaryPistonAndParallelWheelsTestFile
