// Compound planetary sets, wind-turbine and mining gearboxes (285, 300, 310, 390, 395): the
// members of every variant, the titles in both languages with their ratios, the ratios worked out
// again from the tooth counts stage by stage, the members that stand or turn together, the slider
// of the facing slide, the copied drive train, the rounded output ring, and rebuilds in place.
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "foundation/Numeric.h"
#include "model/plv_calc.h"

namespace tavrix::test::CompoundAndWindTurbineGearboxesTestFile {
namespace {

class CompoundGearboxesTest : public CatalogueTest {
 protected:
  static bool MeshFound(int A, int B) {
    for (int m = 1; m <= MeshCount; ++m) {
      const int a = Meshes[m][1].Gear, b = Meshes[m][2].Gear;
      if ((a == A && b == B) || (a == B && b == A)) return true;
    }
    return false;
  }

};

double Orbit(int Gear) { return Gears[Gear].OrbitSpeed; }
double Teeth(int Gear) { return Gears[Gear].ToothCount; }

std::string At(int Id, int Variant, int Slider = 0) {
  return std::to_string(Id) + ":" + std::to_string(Variant) + " slider " + std::to_string(Slider);
}

// The Willis equation of a simple stage, zs·ns + zr·nr = (zs + zr)·nc, solved for the member
// asked for. Speeds are in the fixed frame.
double CarrierOf(double SunSpeed, double SunTeeth, double RingSpeed, double RingTeeth) {
  return (SunTeeth * SunSpeed + RingTeeth * RingSpeed) / (SunTeeth + RingTeeth);
}
double SunOf(double CarrierSpeed, double RingSpeed, double SunTeeth, double RingTeeth) {
  return CarrierSpeed + (CarrierSpeed - RingSpeed) * RingTeeth / SunTeeth;
}

// [SECTION] Every variant

struct ShapeCase {
  int Id, Variant, Slider;
  const char* Key;
  int Help;
  int Gears, Carriers, Meshes, RollerRings, HolePitches;
  double Scale;
  bool Centred;  // CentreOnOrigin
  bool UsesSlider;  // TrackBarUsed
};

TEST_F(CompoundGearboxesTest, EveryVariantBuildsItsMembersAndRecords) {
  const std::vector<ShapeCase> cases = {
      {285, 1, 0, "Koppelplanetengetriebe_Planschieber", 1015, 14, 20, 20, 2, 0, 2, true, true},
      {285, 1, 1, "Koppelplanetengetriebe_Planschieber", 1015, 14, 20, 20, 2, 0, 2, true, true},
      {300, 1, 0, "Einstegplanetengetriebe", 1030, 13, 6, 12, 0, 0, 1, true, false},
      {300, 2, 0, "Einstegplanetengetriebe", 1030, 13, 3, 12, 0, 0, 0.5, true, false},
      {310, 1, 0, "Winergy_Windkraftgetriebe", 1100, 15, 9, 18, 0, 0, 3, true, false},
      {310, 2, 0, "BoschRexroth_Windkraftgetriebe_GVP_D", 1110, 15, 9, 18, 0, 0, 1.5, true, false},
      {310, 3, 0, "BoschRexroth_Radnabenantrieb_GFT", 1120, 15, 9, 18, 0, 0, 10, true, false},
      {390, 1, 0, "MAN_TAKRAF_Tagebaugetriebe", 1400, 13, 4, 11, 0, 1, 1, false, false},
      {390, 2, 0, "MAN_TAKRAF_Tagebaugetriebe", 1400, 21, 6, 18, 0, 1, 147.0 / 194, false, false},
      {390, 3, 0, "MAN_TAKRAF_Tagebaugetriebe", 1405, 11, 3, 9, 0, 1, 1, false, false},
      {395, 1, 0, "Lastaufteilung_auf_2_Antriebsstraenge", 1410, 18, 3, 16, 0, 0, 5, false,
       false},
  };
  for (const auto& c : cases) {
    Build(c.Id, c.Variant, c.Slider);
    const std::string at = At(c.Id, c.Variant, c.Slider);
    const auto lines = HintLines();
    ASSERT_EQ(lines.size(), 5u) << at;
    EXPECT_EQ(lines[1], c.Key) << at;
    EXPECT_EQ(ExampleHelpContext, c.Help) << at;
    EXPECT_EQ(Form.Help, c.Help) << at;
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(CarrierCount, c.Carriers) << at;
    EXPECT_EQ(MeshCount, c.Meshes) << at;  // every stage's meshes are found where they belong
    EXPECT_EQ(RollerRingCount, c.RollerRings) << at;
    EXPECT_EQ(HolePitchCount, c.HolePitches) << at;
    EXPECT_DOUBLE_EQ(SpeedScale, c.Scale) << at;
    EXPECT_EQ(CentreOnOrigin, c.Centred) << at;
    EXPECT_EQ(TrackBarUsed, c.UsesSlider) << at;
    EXPECT_EQ(ModelId[SlotA], 0) << at;  // none of them has a 3D model
    EXPECT_EQ(ModelHelpContext, 0) << at;
  }
}

// [SECTION] Titles and names in both languages

struct TitleCase {
  int Id, Variant, Slider;
  const char* Lang;
  std::vector<std::string> Lines;  // TitleLines[0..3]
};

TEST_F(CompoundGearboxesTest, TitlesInBothLanguages) {
  const std::string power = "Überlagerungsgetriebe mit innerer Leistungsverzweigung";
  const std::string excavator = "Anwendung in Schaufelradantrieben (MAN TAKRAF)";
  const std::string excavatorEn = "Application in drives of rotary excavators (MAN TAKRAF)";
  const std::vector<TitleCase> cases = {
      {285, 1, 0, "de", {"Planetenkoppelgetriebe für einen Planschieber", "i = -5.000", "", ""}},
      {285, 1, 1, "en", {"Two-stage planetary gear", "i = 5.000", "", ""}},
      {300, 1, 0, "de", {"Zweistufiges \"Einstegplanetengetriebe\"", "", "", ""}},
      {300, 2, 0, "en", {"Two-stage planetary gear with one carrier", "", "", ""}},
      {310, 1, 0, "de",
       {"Dreistufiges Planetengetriebe", "(Anwendung z. B. in Winergy-Windkraftgetrieben)",
        "i = n1 / nSt79 = 69.70", ""}},
      {310, 1, 0, "en",
       {"Three-stage planetary gear", "(Application for example in wind energy gearboxes)",
        "i = n1 / nSt79 = 69.70", ""}},
      {310, 2, 0, "de",
       {power, "   Anwendung:", "   BoschRexroth-Windkraftgetriebe GVP-D",
        "   i = nSt79 / nSt1 = 1 / 26.89"}},
      {310, 2, 0, "en",
       {"Gearbox with inner power split", "   Application:",
        "   BoschRexroth-wind energy gearbox GVP-D", "   i = nSt79 / nSt1 = 1 / 26.89"}},
      {310, 3, 0, "de",
       {power, "   Anwendung:", "   BoschRexroth-Radnabenantriebe GFT", "   i = n1 / n9 = -68.70"}},
      {310, 3, 0, "en",
       {"Gearbox with inner power split", "   Application:", "   BoschRexroth wheel hubs GFT",
        "   i = n1 / n9 = -68.70"}},
      {390, 1, 0, "de", {"Getriebe mit Leistungsverzweigung", excavator, "", ""}},
      {390, 2, 0, "en", {"Gearbox with power split", excavatorEn, "", ""}},
      {390, 3, 0, "de",
       {"Getriebe mit Leistungsverzweigung", "Anwendung in Stellantrieben (ZF-Ratiomax)", "", ""}},
      {390, 3, 0, "en",
       {"Gearbox with power split", "Application in adjusting drives (ZF-Ratiomax)", "", ""}},
      {395, 1, 0, "de",
       {"Leistungsverzweigung in zwei Antriebsstränge", "(Anwendung z. B. in Krandrehwerken)", "",
        ""}},
      {395, 1, 0, "en",
       {"Power split in two drives", "(Application for example in cranes)", "", ""}},
  };
  for (const auto& c : cases) {
    Language = c.Lang;
    Build(c.Id, c.Variant, c.Slider);
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(TitleLines[k], c.Lines[k]) << At(c.Id, c.Variant, c.Slider) << " " << c.Lang
                                           << " line " << k;
  }
}

struct NameCase {
  int Id, Variant, Gear;
  const char* German;
  const char* English;
};

TEST_F(CompoundGearboxesTest, InputAndOutputMarksInBothLanguages) {
  const std::vector<NameCase> cases = {
      {285, 1, 1, "1  (an)", "1  (in)"},    {310, 1, 11, "1  (an)", "1  (in)"},
      {310, 2, 11, "1  (ab)", "1  (out)"},  {310, 3, 11, "1  (an)", "1  (in)"},
      {310, 3, 5, "9  (ab)", "9  (out)"},   {395, 1, 6, "1  (an)", "1  (in)"},
      {395, 1, 18, "12  (ab)", "12  (out)"},
  };
  for (const auto& c : cases) {
    for (const auto& [lang, name] : {std::pair{"de", c.German}, std::pair{"en", c.English}}) {
      Language = lang;
      Build(c.Id, c.Variant);
      EXPECT_EQ(Gears[c.Gear].Name, name) << At(c.Id, c.Variant) << " gear " << c.Gear;
    }
  }
  // The carrier labels: the output arm of 285 and of 310 variant 1, the input arm of variant 2.
  Language = "en";
  Build(285, 1);
  EXPECT_EQ(Carriers[1].Label, "out");
  Build(310, 1);
  EXPECT_EQ(Carriers[1].Label, "out");
  Build(310, 2);
  EXPECT_EQ(Carriers[1].Label, "in");
}

// [SECTION] Ratios: the title, the built speeds and the tooth counts agree

struct RatioCase {
  int Id, Variant, Slider;
  int Line;                            // the title line with the ratio
  std::string Prefix;                  // the line before the number
  int Width, Decimals;                 // of the number
  std::function<double()> Built;       // from the built speeds, as the title defines it
  std::function<double()> FromTeeth;   // worked out again from the tooth counts
};

// Example 285, slider 0: the first carrier stands, so the first ring turns at -z1/z3 and drives
// the second sun, whose carrier runs with the second ring held.
double FacingSlideFirstCase() {
  const double ring1 = -Teeth(1) / Teeth(7);
  return 1 / CarrierOf(ring1, Teeth(8), 0, Teeth(14));
}
// Slider 1: the first ring stands; the first carrier turns the second ring, the second sun stands.
double FacingSlideSecondCase() {
  const double carrier1 = CarrierOf(1, Teeth(1), 0, Teeth(7));
  return 1 / CarrierOf(0, Teeth(8), carrier1, Teeth(14));
}
// Example 310, variant 1: three stages with held rings in series.
double ThreePlainStagesRatio() {
  double ratio = 1;
  for (const auto& [sun, ring] : {std::pair{1, 5}, std::pair{6, 10}, std::pair{11, 15}})
    ratio *= 1 / CarrierOf(1, Teeth(sun), 0, Teeth(ring));
  return ratio;
}
// Variant 2: the input carrier (1) turns ring "6" of the fixed-axle stage and, through sun "7",
// the third carrier; sun "4" turns ring "3"; sun "1" sums them.
double InnerPowerSplitRatio() {
  const double input = 1;
  const double sun7 = SunOf(input, 0, Teeth(1), Teeth(5));
  const double sun4 = -input * Teeth(10) / Teeth(6);
  const double sun1 = SunOf(sun7, sun4, Teeth(11), Teeth(15));
  return sun1 / input;
}
// Variant 3: the rings turn together at 1, the first carrier stands, each sun turns the next
// carrier.
double WheelHubRatio() {
  const double ring = 1;
  const double sun7 = SunOf(0, ring, Teeth(1), Teeth(5));
  const double sun4 = SunOf(sun7, ring, Teeth(6), Teeth(10));
  const double sun1 = SunOf(sun4, ring, Teeth(11), Teeth(15));
  return sun1 / ring;
}

TEST_F(CompoundGearboxesTest, TitleRatiosAreTheBuiltSpeedsAndFollowFromTheTeeth) {
  const auto sun1ToCarrier = [] { return AbsoluteSpeed(1) / Orbit(9); };
  const auto sun11ToCarrier = [] { return AbsoluteSpeed(11) / Orbit(2); };
  const std::vector<RatioCase> cases = {
      {285, 1, 0, 1, "i = ", 3, 3, sun1ToCarrier, FacingSlideFirstCase},
      {285, 1, 1, 1, "i = ", 3, 3, sun1ToCarrier, FacingSlideSecondCase},
      {310, 1, 0, 2, "i = n1 / nSt79 = ", 2, 2, sun11ToCarrier, ThreePlainStagesRatio},
      {310, 2, 0, 3, "   i = nSt79 / nSt1 = 1 / ", 2, 2, sun11ToCarrier, InnerPowerSplitRatio},
      {310, 3, 0, 3, "   i = n1 / n9 = ", 2, 2, [] { return AbsoluteSpeed(11) / AbsoluteSpeed(5); },
       WheelHubRatio},
  };
  for (const auto& c : cases) {
    for (const char* lang : {"de", "en"}) {
      Language = lang;
      Build(c.Id, c.Variant, c.Slider);
      const std::string at = At(c.Id, c.Variant, c.Slider) + " " + lang;
      const double built = c.Built(), expected = c.FromTeeth();
      EXPECT_NEAR(built, expected, 1e-12 * std::fabs(expected)) << at;
      EXPECT_EQ(TitleLines[c.Line], c.Prefix + Str(expected, c.Width, c.Decimals)) << at;
    }
  }
}

// [SECTION] Example 285: the slider chooses what stands

TEST_F(CompoundGearboxesTest, FacingSlideHoldsOtherMembersAtEachSliderEnd) {
  Build(285, 1, 0);
  EXPECT_NEAR(AbsoluteSpeed(14), 0, 1e-15);   // the second ring
  EXPECT_EQ(Orbit(2), 0);                     // the first carrier
  EXPECT_DOUBLE_EQ(AbsoluteSpeed(7), AbsoluteSpeed(8));  // first ring and second sun as one
  EXPECT_GT(std::fabs(AbsoluteSpeed(7)), 0.1);

  Build(285, 1, 1);
  EXPECT_NEAR(AbsoluteSpeed(7), 0, 1e-15);    // the first ring
  EXPECT_NEAR(AbsoluteSpeed(8), 0, 1e-15);    // the second sun
  EXPECT_DOUBLE_EQ(AbsoluteSpeed(14), Orbit(2));  // the second ring with the first carrier
  EXPECT_GT(std::fabs(AbsoluteSpeed(14)), 0.1);
}

TEST_F(CompoundGearboxesTest, FacingSlideSliderRangeAndAPositionLeftOutsideIt) {
  Build(285, 1, 7);  // a new choice narrows the range and so moves the slider to 1
  EXPECT_EQ(Form.TrackBar.Min, 0);
  EXPECT_EQ(Form.TrackBar.Max, 1);
  EXPECT_EQ(Form.TrackBar.Position, 1);
  EXPECT_EQ(TitleLines[1], "i = 5.000");

  // A rebuild in place reads the slider where another example's range left it: the second case.
  Build(285, 1, 7, false);
  EXPECT_EQ(Form.TrackBar.Max, 20);  // the range is not touched
  EXPECT_EQ(TitleLines[1], "i = 5.000");
  for (int k = 1; k <= GearCount; ++k) {
    EXPECT_TRUE(std::isfinite(Gears[k].OrbitSpeed)) << k;
    EXPECT_TRUE(std::isfinite(Gears[k].RelativeSpeed)) << k;
  }
  EXPECT_NEAR(AbsoluteSpeed(7), 0, 1e-15);
}

TEST_F(CompoundGearboxesTest, FacingSlideStagesAreHalfAPitchApart) {
  Build(285, 1);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_NEAR(Gears[1 + k].PositionAngle, (k - 1.5) * 2 * Pi / 5, 1e-12) << k;
    EXPECT_NEAR(Gears[8 + k].PositionAngle, (k - 1) * 2 * Pi / 5, 1e-12) << k;
    // Each second-stage planet: a joint, an arm to the next planet and a spoke to the centre.
    const int first = 3 * (k - 1) + 1;
    EXPECT_EQ(Carriers[first].GearB, k < 5 ? 9 + k : 9);
    EXPECT_EQ(Carriers[first + 1].GearB, 14);
    EXPECT_EQ(Carriers[first + 2].GearA, Carriers[first + 2].GearB);
    EXPECT_EQ(Carriers[first].Layer, 8);
    EXPECT_EQ(Carriers[15 + k].GearA, 1 + k);  // then the joints of the first stage
  }
}

// [SECTION] Example 300

TEST_F(CompoundGearboxesTest, SingleCarrierSecondSunTurnsWithTheFirstAndTheOutputFollowsTheTeeth) {
  for (const int variant : {1, 2}) {
    Build(300, variant);
    const std::string at = At(300, variant);
    EXPECT_EQ(Gears[6].OrbitSpeed, Gears[1].OrbitSpeed) << at;
    EXPECT_EQ(Gears[6].RelativeSpeed, Gears[1].RelativeSpeed) << at;
    EXPECT_NEAR(AbsoluteSpeed(5), 0, 1e-15) << at;  // ring "3" stands
    // Seen from the carrier, "4" drives "7" through the step planets "5"/"6".
    const double carrier = Orbit(2);
    const double sun = SunOf(carrier, 0, Teeth(1), Teeth(5));
    EXPECT_NEAR(AbsoluteSpeed(6), sun, 1e-12) << at;
    const double output = carrier + (sun - carrier) * (Teeth(6) / Teeth(7)) * (Teeth(10) / Teeth(13));
    EXPECT_NEAR(AbsoluteSpeed(13), output, 1e-12) << at;
    for (int n = 10; n <= 12; ++n) EXPECT_EQ(Gears[n].Partner, n - 3) << at;
  }
}

TEST_F(CompoundGearboxesTest, SingleCarrierFirstPlanetsAndTheirArmsOnlyInVariantOne) {
  for (const auto& [variant, phase, arms] : {std::tuple{1, Pi / 3, 3}, std::tuple{2, 0.0, 0}}) {
    Build(300, variant);
    for (int k = 1; k <= 3; ++k)
      EXPECT_NEAR(Gears[1 + k].PositionAngle, phase + (k - 1) * 2 * Pi / 3, 1e-12) << variant;
    int firstStageArms = 0;
    for (int c = 1; c <= CarrierCount; ++c)
      if (Carriers[c].GearA >= 2 && Carriers[c].GearA <= 4) ++firstStageArms;
    EXPECT_EQ(firstStageArms, arms) << variant;
  }
}

// [SECTION] Example 310

// The stage whose carrier stands shows a joint on each planet instead of a ring of arms.
TEST_F(CompoundGearboxesTest, WindTurbineHeldCarrierHasJointsOnly) {
  const std::vector<std::tuple<int, int, int>> cases = {
      // variant, first planet of the held stage (0: none), its first carrier record
      {1, 0, 0},
      {2, 7, 4},
      {3, 2, 1},
  };
  for (const auto& [variant, planet, carrier] : cases) {
    Build(310, variant);
    for (int c = 1; c <= CarrierCount; ++c) {
      const bool held = planet > 0 && c >= carrier && c < carrier + 3;
      EXPECT_EQ(Carriers[c].GearA == Carriers[c].GearB, held) << variant << " carrier " << c;
    }
    if (planet > 0) {
      for (int n = planet; n < planet + 3; ++n) EXPECT_EQ(Orbit(n), 0) << variant << " " << n;
    }
  }
}

// An arm drawn in a member's colour turns with that member.
struct ArmColourCase {
  int Variant;
  int FirstCarrier;  // three carrier records
  int Member;        // the member whose fill colour they take
  int Planet;        // a planet on those arms
};

TEST_F(CompoundGearboxesTest, WindTurbineArmsTakeTheColourOfTheMemberTheyTurnWith) {
  const std::vector<ArmColourCase> cases = {
      {1, 4, 1, 7}, {1, 7, 6, 12}, {2, 1, 10, 2}, {2, 7, 1, 12}, {3, 4, 1, 7}, {3, 7, 6, 12},
  };
  for (const auto& c : cases) {
    Build(310, c.Variant);
    const std::string at = "variant " + std::to_string(c.Variant) + " carrier " +
                           std::to_string(c.FirstCarrier);
    for (int k = c.FirstCarrier; k < c.FirstCarrier + 3; ++k)
      EXPECT_EQ(Carriers[k].Color, Gears[c.Member].FillColor) << at;
    EXPECT_NEAR(AbsoluteSpeed(c.Member), Orbit(c.Planet), 1e-12) << at;
  }
  // Variant 2: sun "4" takes the colours of ring "3", with which it turns.
  Build(310, 2);
  EXPECT_EQ(Gears[6].FillColor, Gears[15].FillColor);
  EXPECT_EQ(Gears[6].SecondColor, Gears[15].SecondColor);
  EXPECT_NEAR(AbsoluteSpeed(6), AbsoluteSpeed(15), 1e-12);
  // Variant 3: the three rings turn as one hub.
  Build(310, 3);
  EXPECT_NEAR(AbsoluteSpeed(5), AbsoluteSpeed(10), 1e-12);
  EXPECT_NEAR(AbsoluteSpeed(5), AbsoluteSpeed(15), 1e-12);
}

TEST_F(CompoundGearboxesTest, WindTurbineStagesAreShadedDarkerOutwards) {
  Build(310, 1);
  // Planets and rings: j = 2, 1, 0 steps of thirds or fifths towards the dark colour.
  EXPECT_EQ(Gears[2].FillColor, 0xAB0000u);
  EXPECT_EQ(Gears[7].FillColor, 0xD50000u);
  EXPECT_EQ(Gears[12].FillColor, 0xFF0000u);
  EXPECT_EQ(Gears[5].FillColor, 0x0000CDu);
  EXPECT_EQ(Gears[10].FillColor, 0x0000E6u);
  EXPECT_EQ(Gears[15].FillColor, 0x0000FFu);
  EXPECT_EQ(Gears[11].FillColor, 0x00FFFFu);  // the innermost sun keeps the plain yellow
  for (int n = 2; n <= 4; ++n) EXPECT_NEAR(Gears[n].PositionAngle, (n - 2.5) * 2 * Pi / 3, 1e-12);
}

// [SECTION] Example 390

// Pairs of gears that must mesh, as distances between their centres.
struct MeshPairCase {
  int Variant;
  int A, B;
};

TEST_F(CompoundGearboxesTest, BucketWheelGearsMeshWhereTheyShould) {
  const std::vector<MeshPairCase> cases = {
      // p = 4: "4" = 7, "5" = 8, "6" = 9, "7" = 10, "8" = 11
      {1, 7, 8}, {1, 9, 11}, {1, 10, 11}, {1, 1, 2}, {1, 2, 6},
      // p = 3: "4" = 6 .. "8" = 10; after the copy "8" is 19 and the copies are 10..18
      {2, 6, 7}, {2, 8, 19}, {2, 9, 19}, {2, 15, 16}, {2, 17, 19}, {2, 18, 19}, {2, 10, 11},
      {2, 11, 14},
      {3, 6, 7}, {3, 8, 10}, {3, 9, 10},
  };
  for (const auto& c : cases) {
    Build(390, c.Variant);
    const std::string at = At(390, c.Variant) + " gears " + std::to_string(c.A) + ", " +
                           std::to_string(c.B);
    const GearDat& a = Gears[c.A];
    const GearDat& b = Gears[c.B];
    ASSERT_EQ(a.Module, b.Module) << at;
    const bool inner = a.BodyRadius > PitchRadius(a) || b.BodyRadius > PitchRadius(b);
    const double working = inner ? std::fabs(PitchRadius(a) - PitchRadius(b))
                                 : PitchRadius(a) + PitchRadius(b);
    EXPECT_NEAR(CentreDistance(c.A, c.B), working, 1e-9) << at;
    EXPECT_TRUE(MeshFound(c.A, c.B)) << at;
  }
}

// The drive "7" turns the first carrier at its own speed and, through "8", "6", "5" and "4", the
// ring; the sun is their sum.
TEST_F(CompoundGearboxesTest, BucketWheelSunSpeedFollowsFromTheTeeth) {
  for (const int variant : {1, 2, 3}) {
    Build(390, variant);
    const int p = variant == 1 ? 4 : 3;
    const int ring = p + 2, wheel = p + 3, idler = p + 4, pinion = p + 5, drive = p + 6;
    const int gear = variant == 2 ? 2 * p + 13 : p + 7;
    const std::string at = At(390, variant);
    const double n8 = -Teeth(drive) / Teeth(gear);
    const double n6 = -n8 * Teeth(gear) / Teeth(pinion);
    const double n4 = -n6 * Teeth(idler) / Teeth(wheel);
    const double drive_ = AbsoluteSpeed(drive);
    EXPECT_NEAR(AbsoluteSpeed(gear) / drive_, n8, 1e-12) << at;
    EXPECT_NEAR(AbsoluteSpeed(ring) / drive_, n4, 1e-12) << at;
    EXPECT_NEAR(AbsoluteSpeed(wheel) / drive_, n4, 1e-12) << at;
    EXPECT_NEAR(Orbit(2) / drive_, 1, 1e-12) << at;
    EXPECT_NEAR(AbsoluteSpeed(1) / drive_, SunOf(1, n4, Teeth(1), Teeth(ring)), 1e-12) << at;
    // The disc and the hub of "8" turn with it.
    for (const int part : {gear + 1, gear + 2})
      EXPECT_EQ(AbsoluteSpeed(part), AbsoluteSpeed(gear)) << at << " part " << part;
  }
}

TEST_F(CompoundGearboxesTest, BucketWheelSecondTrainRidesOnTheCopiedDrive) {
  Build(390, 2);
  ASSERT_EQ(GearCount, 21);
  const std::vector<const char*> names = {"1", "2", "2", "2", "3", "4", "5", "6", "7"};
  for (int k = 1; k <= 9; ++k) {
    const std::string at = "copy of gear " + std::to_string(k);
    EXPECT_EQ(Gears[k + 9].Name, names[k - 1]) << at;
    EXPECT_EQ(Gears[k + 9].Parent, k <= 6 ? 18 : 0) << at;
    EXPECT_DOUBLE_EQ(AbsoluteSpeed(k + 9), AbsoluteSpeed(k)) << at;
  }
  for (int k = 19; k <= 21; ++k) EXPECT_EQ(Gears[k].Name, "8") << k;
  // The copied pinions keep their distances from "8", and the drives lie apart.
  EXPECT_NEAR(CentreDistance(17, 19), CentreDistance(8, 19), 1e-9);
  EXPECT_NEAR(CentreDistance(18, 19), CentreDistance(9, 19), 1e-9);
  EXPECT_GT(CentreDistance(9, 18), 100);
  for (int n = 2; n <= 4; ++n) EXPECT_EQ(Carriers[2 * (n - 1)].GearA, n + 9);  // copied planets' joints
}

TEST_F(CompoundGearboxesTest, BucketWheelAdjustingDriveShowsTheHoleDiscAndNoHub) {
  Build(390, 3);
  ASSERT_EQ(GearCount, 11);
  const GearDat& disc = Gears[11];
  EXPECT_EQ(disc.Name, "8");
  EXPECT_EQ(disc.HoleCircle, 1);
  EXPECT_EQ(disc.ToothCount, 75 - 20 + 2);
  EXPECT_EQ(disc.BodyRadius, 5 * 75 / 4.0);
  EXPECT_EQ(disc.FillColor, 0x800000u);
  EXPECT_EQ(disc.SecondColor, 0x800000u);
  EXPECT_FALSE(disc.TeethShown);
  EXPECT_EQ(HolePitches[1].PocketDistance, (5 * 57 / 2.0 + 5 * 75 / 4.0) / 2);
  EXPECT_EQ(HolePitches[1].PocketRadius, 10);
  for (const int variant : {1, 2}) {
    Build(390, variant);
    const int disc_ = variant == 1 ? 12 : 20;
    EXPECT_EQ(Gears[disc_].HoleCircle, 0) << variant;
    EXPECT_EQ(Gears[disc_ + 1].ToothCount, 10) << variant;  // the hub is shown
  }
}

// [SECTION] Example 395

TEST_F(CompoundGearboxesTest, LoadSplitRingIsRoundedAndItsPitchCircleTouchesBothPinions) {
  Build(395, 1);
  const GearDat& ring = Gears[18];
  EXPECT_EQ(ring.ToothCount, 100);
  EXPECT_EQ(ring.Module, 3);
  const double a = Gears[16].Distance + Gears[17].Distance + 3.0 * (17 + 17) / 2;
  EXPECT_NEAR(PitchRadius(ring), a / 2, 1e-12);
  EXPECT_GT(ring.ProfileShift, 0);
  EXPECT_LT(ring.ProfileShift, 0.5);  // the rounding takes at most half a tooth
  for (const int pinion : {16, 17})
    EXPECT_NEAR(CentreDistance(18, pinion), PitchRadius(ring) - PitchRadius(Gears[pinion]), 1e-9)
        << pinion;
  EXPECT_TRUE(MeshFound(16, 18));
  EXPECT_TRUE(MeshFound(17, 18));
}

TEST_F(CompoundGearboxesTest, LoadSplitBothTrainsMeetAtTheOutput) {
  Build(395, 1);
  // The second train ends at "3", on the shaft of sun "S1": both turn as one.
  EXPECT_NEAR(AbsoluteSpeed(1), AbsoluteSpeed(7), 1e-12);
  // The planetary set runs on the carrier of "2", driven by "1 (an)".
  const double carrier = AbsoluteSpeed(5);
  EXPECT_NEAR(carrier / AbsoluteSpeed(6), -Teeth(6) / Teeth(5), 1e-12);
  for (int n = 7; n <= 11; ++n) EXPECT_EQ(Orbit(n), carrier) << n;
  EXPECT_NEAR(CarrierOf(AbsoluteSpeed(7), Teeth(7), AbsoluteSpeed(11), Teeth(11)), carrier, 1e-12);
  // Each pinion drives the output ring at the ring's one speed.
  for (const int pinion : {16, 17})
    EXPECT_NEAR(AbsoluteSpeed(18), AbsoluteSpeed(pinion) * Teeth(pinion) / Teeth(18), 1e-12)
        << pinion;
  // Members on one shaft.
  for (const auto& [a, b] : {std::pair{12, 11}, std::pair{14, 13}, std::pair{16, 15},
                             std::pair{4, 17}, std::pair{2, 3}})
    EXPECT_NEAR(AbsoluteSpeed(a), AbsoluteSpeed(b), 1e-12) << a << ", " << b;
  EXPECT_EQ(Gears[13].Partner, 14);
}

// [SECTION] Rebuilds in place

// The copies of 390 variant 2 and 395 keep the running angles of their slots.
TEST_F(CompoundGearboxesTest, RebuildInPlaceKeepsEveryMemberTurning) {
  const std::vector<std::pair<int, int>> builds = {{285, 1}, {300, 1}, {300, 2}, {310, 1},
                                                   {310, 2}, {310, 3}, {390, 1}, {390, 2},
                                                   {390, 3}, {395, 1}};
  for (const auto& [id, variant] : builds) ExpectRebuildInPlaceKeepsAngles(id, variant);
  Form.TrackBar = {0, 1, 1, 0};
  ExpectRebuildInPlaceKeepsAngles(285, 1);  // the second drive case
}

}  // namespace
}  // namespace tavrix::test::CompoundAndWindTurbineGearboxesTestFile
