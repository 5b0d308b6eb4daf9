// Three-shaft operation (240): every variant's shape, the speed equation of each set over the
// slider's range worked out from the tooth counts, the bearings rolling in the planets, the
// bicycle drive's ratio line, the slider's range and clamping, and rebuilds in place.
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "foundation/Angles.h"
#include "foundation/Numeric.h"

namespace tavrix::test::ThreeShaftOperationTestFile {
namespace {

constexpr int kId = 240;

class ThreeShaftTest : public CatalogueTest {
 protected:
  // A new choice of the variant, then the slider moved to Position and the rebuild it causes.
  void AtSlider(int Variant, int Position) {
    BuildGearbox(kId, Variant, true);
    Form.TrackBar.SetPosition(Position);
    BuildGearbox(kId, Variant, false);
  }
  // A member's speed before the tail's SpeedScale.
  static double Speed(int Gear) { return AbsoluteSpeed(Gear) / SpeedScale; }
};

// [SECTION] Every variant

struct VariantCase {
  int Variant;
  int Gears, Carriers, Belts, RollerRings, Meshes;
  int Help;
  int SliderMax;
  double Scale;
  int Model;          // ModelId of slot A
  bool Centred;       // CentreOnOrigin
  const char* Line1;  // German TitleLines[1]
};

TEST_F(ThreeShaftTest, EveryVariantBuildsItsMechanism) {
  const std::vector<VariantCase> cases = {
      {1, 9, 0, 0, 0, 6, 900, 24, 1, 61, true, "(Dreiwellenbetrieb)"},
      {2, 54, 0, 0, 0, 72, 900, 24, 1, 0, true, "(Dreiwellenbetrieb)"},
      {3, 54, 6, 0, 0, 66, 900, 8, 0.5, 0, true, "(Dreiwellenbetrieb)"},
      {4, 19, 12, 0, 0, 12, 900, 24, 1.25, 0, true,
       "Anwendung in Textilmaschinen (Flyergetriebe)"},
      {5, 10, 6, 2, 0, 6, 915, 6, 3, 0, false, ""},
      {6, 11, 8, 2, 2, 8, 915, 5, 3, 0, false, "Anwendung im Elektrofahrrad \"swizzbee\""},
  };
  for (const auto& c : cases) {
    Form.TrackBar = {0, 20, 1, 0};
    BuildGearbox(kId, c.Variant, true);
    const std::string at = "variant " + std::to_string(c.Variant);
    const auto lines = HintLines();
    ASSERT_EQ(lines.size(), 5u) << at;
    EXPECT_EQ(lines[0], "240") << at;
    EXPECT_EQ(lines[1], "Dreiwellenbetrieb") << at;
    EXPECT_EQ(lines[2], "Überlagerungsplanetengetriebe") << at;
    EXPECT_EQ(lines[3], c.Line1[0] == '\0' ? "---" : c.Line1) << at;
    EXPECT_EQ(lines[4], std::to_string(c.Variant)) << at;
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(CarrierCount, c.Carriers) << at;
    EXPECT_EQ(BeltCount, c.Belts) << at;
    EXPECT_EQ(RollerRingCount, c.RollerRings) << at;
    EXPECT_EQ(MeshCount, c.Meshes) << at;
    EXPECT_EQ(ExampleHelpContext, c.Help) << at;
    EXPECT_TRUE(TrackBarUsed) << at;
    EXPECT_EQ(Form.TrackBar.Min, 0) << at;
    EXPECT_EQ(Form.TrackBar.Max, c.SliderMax) << at;
    EXPECT_EQ(SpeedScale, c.Scale) << at;
    EXPECT_EQ(CentreOnOrigin, c.Centred) << at;
    EXPECT_EQ(ModelId[SlotA], c.Model) << at;
    EXPECT_EQ(ModelGroupId[SlotA], 0) << at;
    EXPECT_EQ(ModelStartMode[SlotA], c.Model > 0 ? 3 : 1) << at;  // 1 after the reset
    EXPECT_EQ(ModelHelpContext, c.Model > 0 ? 6100 : 0) << at;
  }
}

TEST_F(ThreeShaftTest, VariantsOutsideOneToSixBuildOnlyTheTexts) {
  for (const int variant : {0, 7, 12}) {
    BuildGearbox(kId, variant, true);
    const std::string at = "variant " + std::to_string(variant);
    EXPECT_EQ(GearCount, 0) << at;
    EXPECT_EQ(CarrierCount + BeltCount + RollerRingCount, 0) << at;
    EXPECT_EQ(TitleLines[0], "Überlagerungsplanetengetriebe") << at;
    EXPECT_EQ(TitleLines[1], "(Dreiwellenbetrieb)") << at;
    EXPECT_EQ(ExampleHelpContext, 900) << at;
    EXPECT_EQ(ModelId[SlotA], 0) << at;
    EXPECT_EQ(HintLines().back(), std::to_string(variant)) << at;
  }
}

// [SECTION] Texts in both languages

struct TextCase {
  int Variant;
  const char* Language;
  const char* Line1;
  int Gear;  // a member whose name carries a language's word
  const char* Name;
  const char* CarrierLabel;  // of carrier 1
};

TEST_F(ThreeShaftTest, TitlesAndNamesInBothLanguages) {
  const std::vector<TextCase> cases = {
      {1, "de", "(Dreiwellenbetrieb)", 2, "1", ""},
      {1, "en", "", 2, "1", ""},
      {4, "de", "Anwendung in Textilmaschinen (Flyergetriebe)", 1, "6  (ab)", ""},
      {4, "en", "Application in textile machines", 1, "6  (out)", ""},
      {4, "de", "Anwendung in Textilmaschinen (Flyergetriebe)", 18, "1  (an var.)", ""},
      {4, "en", "Application in textile machines", 19, "in const.", ""},
      {4, "de", "Anwendung in Textilmaschinen (Flyergetriebe)", 19, "an konst.", ""},
      {5, "de", "", 3, "1b  (an)", ""},
      {5, "en", "", 3, "1b  (in)", ""},
      {6, "de", "Anwendung im Elektrofahrrad \"swizzbee\"", 1, "1a  (an)", "ab"},
      {6, "en", "Application at the electric bicycle \"swizzbee\"", 3, "1b  (in)", "out"},
  };
  for (const auto& c : cases) {
    Language = c.Language;
    BuildGearbox(kId, c.Variant, true);
    const std::string at = "variant " + std::to_string(c.Variant) + " " + c.Language;
    EXPECT_EQ(TitleLines[0], Language == "en" ? "Planetary gear with three rotating shafts"
                                              : "Überlagerungsplanetengetriebe")
        << at;
    EXPECT_EQ(TitleLines[1], c.Line1) << at;
    EXPECT_EQ(Gears[c.Gear].Name, c.Name) << at;
    if (CarrierCount > 0) {
      EXPECT_EQ(Carriers[1].Label, c.CarrierLabel) << at;
    }
  }
}

// The bicycle drive states the ratio of its two inputs; the number is the ratio of the built
// members' speeds, 0.25·(P + 1) against 5.
TEST_F(ThreeShaftTest, BicycleRatioLineFollowsTheSlider) {
  const char* numbers[] = {"0.050", "0.100", "0.150", "0.200", "0.250", "0.300"};
  for (const char* language : {"de", "en"}) {
    Language = language;
    const std::string constant = Language == "en" ? "const." : "konst.";
    for (int P = 0; P <= 5; ++P) {
      AtSlider(6, P);
      const std::string at = std::string(language) + " P " + std::to_string(P);
      EXPECT_EQ(TitleLines[2], "n1b / n1a  =  " + std::string(numbers[P]) + "   ( n1a = " +
                                   constant + " )")
          << at;
      EXPECT_EQ(Str(AbsoluteSpeed(3) / AbsoluteSpeed(1), 3, 3), numbers[P]) << at;
      EXPECT_EQ(TitleLines[3], "") << at;
    }
  }
}

// [SECTION] The speed equation of each set

// (n_First − n_c)·KFirst = (n_Second − n_c)·KSecond for the set's two central shafts and the
// carrier speed n_c (the planets' OrbitSpeed); a planet rolls on its central gear when
// (n_planet − n_c)·z_planet = (n_Mate − n_c)·KMate. The K are worked out here from the tooth
// counts: −z for an external mate, +z for a ring. Inputs lists driven members and their speeds
// before SpeedScale.
struct ShaftCase {
  int Variant;
  std::vector<int> Positions;
  int First, Second;
  double KFirst, KSecond;
  int Planet;
  double PlanetTeeth;
  int Mate;
  double KMate;
  std::function<std::vector<std::pair<int, double>>(int P)> Inputs;
};

std::vector<ShaftCase> ShaftCases() {
  // Simple stage: the sun turns at cos φ·(z_ring/z_sun), the ring at sin φ, φ = 2π·P/24.
  const auto simple = [](double zSun, double zRing) {
    return [=](int P) -> std::vector<std::pair<int, double>> {
      const double phi = 2 * Pi * P / 24;
      return {{2, std::cos(phi) * zRing / zSun}, {6, std::sin(phi)}};
    };
  };
  return {
      {1, {0, 3, 6, 10, 12, 18, 23, 24}, 2, 6, 30, -90, 3, 30, 2, -30, simple(30, 90)},
      {2, {0, 3, 6, 10, 12, 18, 23, 24}, 2, 6, 15, -105, 3, 45, 2, -15, simple(15, 105)},
      // Two suns of 43 and 37 teeth on steps of 27 and 33: a plus set.
      {3, {0, 1, 2, 3, 4, 6, 8}, 1, 5, 43.0 / 27, 37.0 / 33, 2, 27, 1, -43,
       [](int P) -> std::vector<std::pair<int, double>> {
         return {{1, std::sin(2 * Pi * P / 8)}, {5, 1}};
       }},
      // Flyer: ring 90 → planet 16, its partner 20 → 14, its partner 18 → output sun 22.
      {4, {0, 5, 12, 20, 24}, 1, 18, 22.0 * 14 * 16, 18.0 * 20 * 90, 14, 16, 18, 90,
       [](int P) -> std::vector<std::pair<int, double>> {
         return {{18, 0.6 * P / 24 + 0.85}, {19, 1}};
       }},
      // Crossed belt 21 + P → 30 − P onto the sun (19), open belt 18 → 80 onto the ring (71).
      {5, {0, 1, 2, 3, 4, 5, 6}, 5, 9, 19, -71, 6, 26, 5, -19,
       [](int P) -> std::vector<std::pair<int, double>> {
         const double sun = -(21.0 + P) / (30 - P), ring = 18.0 / 80;
         return {{1, 1}, {2, sun}, {3, 1}, {4, ring}, {5, sun}, {9, ring}};
       }},
      // Motor 15 → 120 onto the sun (23), pedals 98 → 78 onto the ring (69), gear 10.
      {6, {0, 1, 2, 3, 4, 5}, 5, 10, 23, -69, 6, 23, 5, -23,
       [](int P) -> std::vector<std::pair<int, double>> {
         const double sun = 5.0 * 15 / 120, pedals = 0.25 * (P + 1), ring = pedals * 98 / 78;
         return {{1, 5}, {2, sun}, {3, pedals}, {4, ring}, {5, sun}, {10, ring}};
       }},
  };
}

TEST_F(ThreeShaftTest, ThreeShaftsSatisfyTheSpeedEquationOverTheSlider) {
  for (const auto& c : ShaftCases()) {
    for (const int P : c.Positions) {
      AtSlider(c.Variant, P);
      const std::string at = "variant " + std::to_string(c.Variant) + " P " + std::to_string(P);
      for (const auto& [gear, speed] : c.Inputs(P)) EXPECT_NEAR(Speed(gear), speed, 1e-12) << at;
      const double carrier = Gears[c.Planet].OrbitSpeed / SpeedScale;
      const double scale = 1 + std::fabs(c.KFirst) + std::fabs(c.KSecond);
      EXPECT_NEAR((Speed(c.First) - carrier) * c.KFirst, (Speed(c.Second) - carrier) * c.KSecond,
                  1e-12 * scale)
          << at;
      EXPECT_NEAR((Speed(c.Planet) - carrier) * c.PlanetTeeth, (Speed(c.Mate) - carrier) * c.KMate,
                  1e-12 * (1 + c.PlanetTeeth + std::fabs(c.KMate)))
          << at;
    }
  }
}

// The Part writes the stepped set's carrier as (b − k·a)/(1 − k), k = (43/27)·(33/37): at P = 0
// the first sun stands and the carrier turns at 1/(1 − k); the second sun always turns at 1.
TEST_F(ThreeShaftTest, StepPlanetSetCarrierWithTheFirstSunHeld) {
  const double k = (43.0 / 27) * (33.0 / 37);
  AtSlider(3, 0);
  EXPECT_NEAR(Speed(1), 0, 1e-12);
  EXPECT_NEAR(Speed(9), 1 / (1 - k), 1e-12);
  for (const int P : {2, 5, 8}) {
    AtSlider(3, P);
    EXPECT_NEAR(Speed(5), 1, 1e-12) << P;
    EXPECT_NEAR(Speed(2), Speed(6), 1e-12) << P;  // the two steps of a planet turn as one
  }
}

// The ring of the bicycle drive is gear 10 ("3b"), where the stage puts it; gear 11 is the
// undrawn frame and stands still.
TEST_F(ThreeShaftTest, BicycleRingIsTheGearAfterThePlanets) {
  AtSlider(6, 2);
  EXPECT_EQ(Gears[10].Name, "3b");
  EXPECT_EQ(Gears[10].ToothCount, 69);
  EXPECT_EQ(Gears[10].RelativeSpeed, Gears[4].RelativeSpeed);
  EXPECT_EQ(Gears[10].OrbitSpeed, Gears[4].OrbitSpeed);
  EXPECT_EQ(Gears[11].FillColor, 0u);
  EXPECT_EQ(Gears[11].SecondColor, 0u);
  EXPECT_EQ(Gears[11].ToothCount, 15);
  EXPECT_EQ(AbsoluteSpeed(11), 0);
  // Both pulleys of the ring's belt and the ring turn alike; the motor's pulley turns the sun.
  EXPECT_EQ(Gears[2].Partner, 5);
  EXPECT_EQ(Gears[5].RelativeSpeed, Gears[2].RelativeSpeed);
}

// [SECTION] Planet bearings

struct BearingCase {
  int Variant;
  int Inner, Outer, FirstElement;  // of the first planet's bearing
  int Elements;                    // per bearing
  int RaceStride, ElementStride;   // from one planet's bearing to the next
};

// Every rolling element sits on its planet between both races, touches both and rolls on both at
// the cage speed, in each of the three planets.
TEST_F(ThreeShaftTest, BearingElementsRollBetweenTheirRaces) {
  const std::vector<BearingCase> cases = {{2, 10, 22, 11, 11, 15, 15},
                                          {3, 16, 13, 19, 10, 1, 10}};
  for (const auto& c : cases) {
    for (const int P : {0, 3, 7}) {
      AtSlider(c.Variant, P);
      for (int b = 0; b < 3; ++b) {
        const int inner = c.Inner + b * c.RaceStride, outer = c.Outer + b * c.RaceStride;
        const GearDat& ir = Gears[inner];
        const GearDat& ar = Gears[outer];
        EXPECT_EQ(ar.Parent, ir.Parent);
        EXPECT_GT(ar.BodyRadius, 0.5 * ar.Module * ar.ToothCount);  // the outer race is a ring
        const int first = c.FirstElement + b * c.ElementStride;
        for (int e = first; e < first + c.Elements; ++e) {
          const std::string at = "variant " + std::to_string(c.Variant) + " P " +
                                 std::to_string(P) + " element " + std::to_string(e);
          const GearDat& el = Gears[e];
          EXPECT_EQ(el.Parent, ir.Parent) << at;
          const double r = 0.5 * el.Module * el.ToothCount;
          EXPECT_NEAR(el.Distance - r, 0.5 * ir.Module * ir.ToothCount, 1e-12) << at;
          EXPECT_NEAR(el.Distance + r, 0.5 * ar.Module * ar.ToothCount, 1e-12) << at;
          const double cage = el.OrbitSpeed;
          const double spin = (AbsoluteSpeed(e) - cage) * el.ToothCount;
          EXPECT_NEAR(spin, -(AbsoluteSpeed(inner) - cage) * ir.ToothCount, 1e-9) << at;
          EXPECT_NEAR(spin, (AbsoluteSpeed(outer) - cage) * ar.ToothCount, 1e-9) << at;
        }
      }
    }
  }
}

// The bearing of the first planet is copied onto the second and third pins after the speeds.
TEST_F(ThreeShaftTest, EveryPlanetCarriesTheSameBearing) {
  AtSlider(2, 5);
  for (int k = 10; k <= 24; ++k) {
    for (const int copy : {k + 15, k + 30}) {
      const GearDat& a = Gears[k];
      const GearDat& b = Gears[copy];
      EXPECT_EQ(b.Name, a.Name) << copy;
      EXPECT_EQ(b.ToothCount, a.ToothCount) << copy;
      EXPECT_EQ(b.Distance, a.Distance) << copy;
      EXPECT_EQ(b.PositionAngle, a.PositionAngle) << copy;
      EXPECT_EQ(b.OrbitSpeed, a.OrbitSpeed) << copy;
      EXPECT_EQ(b.RelativeSpeed, a.RelativeSpeed) << copy;
      EXPECT_EQ(b.Parent, copy < 40 ? 8 : 9) << copy;
    }
  }
  EXPECT_EQ(Gears[10].Parent, 7);
  // The races and their edges: inner race on the pin, outer race in the planet.
  EXPECT_NEAR(AbsoluteSpeed(10), AbsoluteSpeed(7), 1e-12);
  EXPECT_NEAR(AbsoluteSpeed(22), AbsoluteSpeed(3), 1e-12);
  EXPECT_EQ(Gears[23].FillColor, Gears[23].SecondColor);
  EXPECT_EQ(Gears[23].ToothCount, Gears[10].ToothCount + 2);
  EXPECT_EQ(Gears[24].ToothCount, Gears[22].ToothCount - 2);
}

// [SECTION] The slider

// Variants 5 and 6 set their range on every build: a rebuild in place after another range
// comes back to 0..6 (0..5) with the position inside it. The undrawn frame of variant 5 keeps 27
// teeth while the pulleys trade theirs.
TEST_F(ThreeShaftTest, BeltVariantsSetTheirRangeOnEveryBuild) {
  Form.TrackBar = {0, 20, 20, 0};
  BuildGearbox(kId, 5, false);
  EXPECT_EQ(Form.TrackBar.Max, 6);
  EXPECT_EQ(Gears[1].ToothCount, 27);
  EXPECT_EQ(Gears[2].ToothCount, 24);
  for (int P = 0; P <= 6; ++P) {
    AtSlider(5, P);
    EXPECT_EQ(Gears[1].ToothCount + Gears[2].ToothCount, 51) << P;
    EXPECT_EQ(Gears[10].ToothCount, 27) << P;
  }
  Form.TrackBar = {0, 20, 20, 0};
  BuildGearbox(kId, 6, false);
  EXPECT_EQ(Form.TrackBar.Max, 5);
  EXPECT_NEAR(Speed(3), 1.5, 1e-12);
}

// A rebuild in place may meet a position left from a wider range: it reads as the end of the
// variant's own range.
TEST_F(ThreeShaftTest, StalePositionsReadAsTheRangeEnd) {
  struct Case { int Variant, Gear; double Expected; };
  const Case cases[] = {{1, 2, 3}, {1, 6, 0}, {2, 2, 7}, {3, 1, 0}, {3, 5, 1}, {4, 18, 1.45}};
  for (const auto& c : cases) {
    Form.TrackBar = {0, 100, 60, 0};
    BuildGearbox(kId, c.Variant, false);
    EXPECT_NEAR(Speed(c.Gear), c.Expected, 1e-12) << c.Variant << " gear " << c.Gear;
    EXPECT_EQ(Form.TrackBar.Max, 100) << c.Variant;  // a rebuild in place leaves the range alone
  }
}

// [SECTION] Rebuilds in place

TEST_F(ThreeShaftTest, RebuildInPlaceKeepsEveryMemberTurning) {
  for (int variant = 1; variant <= 6; ++variant) {
    Form.TrackBar = {0, 20, 3, 0};
    ExpectRebuildInPlaceKeepsAngles(kId, variant);
  }
}

}  // namespace
}  // namespace tavrix::test::ThreeShaftOperationTestFile
