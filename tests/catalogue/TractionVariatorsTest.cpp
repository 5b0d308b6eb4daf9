// Traction variators (425) and the i² transmission (430): counts and texts per variant, the
// slider's effect on the variator, traction contacts that roll without slipping at every setting,
// output speeds worked out from the rolling conditions alone, and rebuilds in place.
#include <cmath>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "foundation/Angles.h"
#include "foundation/Numeric.h"
#include "model/plv_calc.h"

namespace tavrix::test::TractionVariatorsTestFile {
namespace {

constexpr double kDeg = Pi / 180;

class TractionVariatorsTest : public CatalogueTest {
 protected:
  // A new choice of the variant, then the slider moved to Position and the rebuild it causes.
  void AtSlider(int Id, int Variant, int Position) {
    BuildGearbox(Id, Variant, true);
    Form.TrackBar.SetPosition(Position);
    BuildGearbox(Id, Variant, false);
  }
  // A member's speeds before the tail's SpeedScale.
  static double Speed(int Gear) { return AbsoluteSpeed(Gear) / SpeedScale; }
  static double Orbit(int Gear) { return Gears[Gear].OrbitSpeed / SpeedScale; }
  static double Radius(int Gear) { return PlainPitchRadius(Gears[Gear]); }
  static double CentreDistance(int Gear) {
    double x = 0, y = 0;
    GetGearCentre(Gear, x, y);
    return std::hypot(x, y);
  }
};

// [SECTION] Every variant

struct VariantCase {
  int Id, Variant;
  int Gears, Carriers, Belts;
  const char* Key;
  const char* Title0;
  int Help;
  int SliderMax;
  double Scale;
  bool CentreOnOrigin;
};

TEST_F(TractionVariatorsTest, CountsTextsAndSettingsOfEveryVariant) {
  const std::vector<VariantCase> cases = {
      {425, 1, 68, 0, 0, "NuDediv_CVT", "NuDediv CVT", 1530, 20, 2.0, true},
      {425, 2, 68, 0, 0, "NuDediv_CVT", "NuDediv CVT", 1530, 20, 2.0, true},
      {425, 3, 27, 10, 0, "Warko_CVT", "Warko CVT", 1550, 30, 2.0, true},
      {430, 1, 14, 0, 1, "i2_Getriebe", "Zweibereichsgetriebe ohne Planetenstufe", 1560, 40, 0.5,
       false},
      {430, 2, 14, 0, 1, "i2_Getriebe", "Zweibereichsgetriebe ohne Planetenstufe", 1560, 40, 0.5,
       false},
  };
  for (const auto& c : cases) {
    const std::string at = std::to_string(c.Id) + ":" + std::to_string(c.Variant);
    Form.TrackBar = {0, 100, 7, 0};
    BuildGearbox(c.Id, c.Variant, true);
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(CarrierCount, c.Carriers) << at;
    EXPECT_EQ(BeltCount, c.Belts) << at;
    EXPECT_EQ(HintLines()[1], c.Key) << at;
    EXPECT_EQ(TitleLines[0], c.Title0) << at;
    EXPECT_EQ(ExampleHelpContext, c.Help) << at;
    EXPECT_TRUE(TrackBarUsed) << at;
    EXPECT_EQ(Form.TrackBar.Max, c.SliderMax) << at;
    EXPECT_EQ(SpeedScale, c.Scale) << at;
    EXPECT_EQ(CentreOnOrigin, c.CentreOnOrigin) << at;
    EXPECT_EQ(ModelId[SlotA], 0) << at;  // no 3D model
  }
}

TEST_F(TractionVariatorsTest, BallVariatorOutsideItsThreeVariantsBuildsNothing) {
  for (const int variant : {0, 4, -1}) {
    BuildGearbox(425, variant, true);
    EXPECT_EQ(GearCount, 0) << variant;
    EXPECT_EQ(HintText, "") << variant;
    EXPECT_FALSE(TrackBarUsed) << variant;
  }
}

// [SECTION] Example 425, variants 1 and 2: the ball variator

constexpr double kBallRadius = 10, kBallCircle = 43.8;
constexpr int kFirstDisc = 3, kFirstAxle = 48, kFirstHole = 57, kOutput = 66;

// The tilt of the balls at slider position P.
double Tilt(int Variant, int P) { return (Variant == 1 ? 1 : 3) * (10 - P) * kDeg; }

// The distance of (X, Y) from the ball's axis, a line through its centre in direction Theta.
double FromAxis(double X, double Y, double Theta) {
  return std::fabs(X * std::sin(Theta) - Y * std::cos(Theta));
}

// The radii at which the input ring (pitch radius r1), the output ring (r3) and the idler touch a
// ball tilted by Theta.
struct Contacts {
  double In, Out, Idler;
};
Contacts ContactsAt(double Theta, double r1, double r3) {
  const double in = r1 - kBallCircle, out = r3 - kBallCircle;
  return {FromAxis(-std::hypot(in, kBallRadius), in, Theta),
          FromAxis(std::hypot(out, kBallRadius), out, Theta), kBallRadius * std::cos(Theta)};
}

// At every setting each ball rolls on its three races: against the cage, the surface speeds of
// ring, ball and idler agree at the contact radii. The output ring's speed follows from these
// conditions alone (the input at 1, and the cage or the idler held), and the title states the
// ratio of the two rings.
TEST_F(TractionVariatorsTest, BallsRollOnTheirRacesAtEverySetting) {
  for (const int variant : {1, 2}) {
    for (int p = 0; p <= 20; ++p) {
      const std::string at = "variant " + std::to_string(variant) + " P " + std::to_string(p);
      AtSlider(425, variant, p);
      ASSERT_EQ(GearCount, 68) << at;
      const double r1 = Radius(1), r2 = Radius(2), r3 = Radius(kOutput);
      const Contacts a = ContactsAt(Tilt(variant, p), r1, r3);
      const double cage = Orbit(kFirstDisc);
      const double spin = Orbit(kFirstHole);  // the balls' spin against the cage
      EXPECT_NEAR(Speed(1), 1, 1e-12) << at;
      EXPECT_NEAR((Speed(1) - cage) * r1, spin * a.In, 1e-9) << at;
      EXPECT_NEAR((Speed(2) - cage) * r2, -spin * a.Idler, 1e-9) << at;
      EXPECT_NEAR((Speed(kOutput) - cage) * r3, spin * a.Out, 1e-9) << at;
      for (int k = kFirstDisc; k < kFirstHole; ++k) EXPECT_EQ(Orbit(k), cage) << at << " " << k;
      for (int k = kFirstHole; k < kOutput; ++k) EXPECT_EQ(Orbit(k), spin) << at << " " << k;

      double output = 0;
      if (variant == 1) {  // the cage stands
        EXPECT_EQ(cage, 0) << at;
        output = (r1 / a.In) * a.Out / r3;
      } else {  // the idler stands: (1 − c)·r1 = Ω·a_in with Ω = c·r2/b
        EXPECT_NEAR(Speed(2), 0, 1e-12) << at;
        const double c = r1 / (r1 + r2 * a.In / a.Idler);
        output = c + c * r2 / a.Idler * a.Out / r3;
      }
      EXPECT_NEAR(Speed(kOutput), output, 1e-9) << at;
      EXPECT_EQ(TitleLines[1], "   i = " + Str(1 / output, 2, 2)) << at;
      // The shaft labels turn with the rings.
      EXPECT_EQ(Speed(67), Speed(1)) << at;
      EXPECT_EQ(Speed(68), Speed(kOutput)) << at;
    }
  }
}

// The ratio over the travel, worked out by hand: the held cage spans 3.47..0.65, the turning cage
// with its larger tilt 1.80..0.51 (past −27.8° the input contact crosses the axis again).
TEST_F(TractionVariatorsTest, BallVariatorRatioTitles) {
  struct Case { int Variant, P; const char* Title; };
  const Case cases[] = {{1, 0, "   i = 3.47"}, {1, 10, "   i = 1.42"}, {1, 20, "   i = 0.65"},
                        {2, 0, "   i = 1.80"}, {2, 10, "   i = 0.93"}, {2, 20, "   i = 0.51"}};
  for (const auto& c : cases) {
    AtSlider(425, c.Variant, c.P);
    EXPECT_EQ(TitleLines[1], c.Title) << c.Variant << " P " << c.P;
  }
}

// Upright balls (P 10) show their axle ends as circles on the ball circle; tilted ones move them
// out or in by ρ·sin θ and flatten them by 1 − cos θ. The hole markers circle them at 3·cos θ.
TEST_F(TractionVariatorsTest, TiltMovesAndFlattensTheAxleMarkers) {
  struct Case { int Variant, P; double Theta; };
  const Case cases[] = {{1, 10, 0}, {1, 0, 10 * kDeg}, {1, 20, -10 * kDeg},
                        {2, 0, 30 * kDeg}, {2, 20, -30 * kDeg}, {2, 13, -9 * kDeg}};
  for (const auto& c : cases) {
    const std::string at = std::to_string(c.Variant) + " P " + std::to_string(c.P);
    AtSlider(425, c.Variant, c.P);
    const double cosine = std::cos(c.Theta);
    const double axleRadius = 1.5 * cosine;
    EXPECT_NEAR(StyleRows[1].Amplitude, (1 - cosine) * axleRadius, 1e-12) << at;
    EXPECT_EQ(StyleRows[1].Lobes, 2) << at;
    EXPECT_EQ(StyleRows[1].LobesGear2, 2) << at;
    for (int b = 0; b < 9; ++b) {
      const GearDat& axle = Gears[kFirstAxle + b];
      const GearDat& hole = Gears[kFirstHole + b];
      EXPECT_NEAR(PitchRadius(axle), axleRadius, 1e-12) << at;
      EXPECT_NEAR(axle.Distance, kBallCircle + kBallRadius * std::sin(c.Theta), 1e-12) << at;
      EXPECT_EQ(axle.ModulationGear, kFirstAxle + b) << at;
      EXPECT_EQ(hole.Parent, kFirstAxle + b) << at;
      EXPECT_EQ(hole.ModulationGear, kFirstAxle + b) << at;
      EXPECT_NEAR(hole.Distance, 3 * cosine, 1e-12) << at;
      EXPECT_NEAR(axle.PositionAngle, (b + 0.5) * 2 * Pi / 9, 1e-12) << at;
    }
  }
}

// Gear 3 + (b − 1)·5 + (5 − j) is disc j of ball b, the largest first; the discs shade from
// $800000 at the rim to $F80000 at the centre (Num = Round(100·sin(...)), 95 for the smallest).
TEST_F(TractionVariatorsTest, BallsAreShadedDiscsLargestFirst) {
  BuildGearbox(425, 1, true);
  const TColor shades[] = {0, 0xF80000, 0xE60000, 0xCA0000, 0xA70000, 0x800000};  // by j
  for (int b = 1; b <= 9; ++b) {
    for (int j = 1; j <= 5; ++j) {
      const GearDat& disc = Gears[kFirstDisc + (b - 1) * 5 + (5 - j)];
      const std::string at = "ball " + std::to_string(b) + " disc " + std::to_string(j);
      EXPECT_NEAR(PitchRadius(disc), 2.0 * j, 1e-12) << at;
      EXPECT_EQ(disc.FillColor, shades[j]) << at;
      EXPECT_EQ(disc.SecondColor, shades[j]) << at;
      EXPECT_EQ(disc.OutlineColor, shades[j]) << at;
      EXPECT_EQ(disc.BodyLineColor, j < 5 ? shades[j] : 0u) << at;
      EXPECT_NEAR(disc.Distance, kBallCircle, 1e-12) << at;
    }
  }
  // The largest disc touches the idler 0.2 inside its pitch circle.
  EXPECT_NEAR(kBallCircle - 10, Radius(2) - 0.2, 1e-12);
  // No member shows teeth; each writes its number in its second colour.
  for (int k = 1; k <= GearCount; ++k) {
    EXPECT_FALSE(Gears[k].TeethShown) << k;
    EXPECT_EQ(Gears[k].NumberColor, Gears[k].SecondColor) << k;
  }
  EXPECT_EQ(Gears[kFirstHole].Name, "Kugel mit Bohrung");
  EXPECT_EQ(Gears[kFirstHole + 1].Name, "");
  EXPECT_EQ(Gears[kOutput].ToothCount, 96);
  BuildGearbox(425, 2, true);
  EXPECT_EQ(Gears[kOutput].ToothCount, 104);
}

// [SECTION] Example 425, variant 3: the roller variator

// At every roller size the rollers touch both races and roll on them, the planets mesh with the
// input, and the planetary stage adds the input (sun) and the variator (ring); the title states
// input over carrier.
TEST_F(TractionVariatorsTest, RollersRollOnBothRacesAndTheStageAddsTheSpeeds) {
  for (int p = 0; p <= 30; ++p) {
    const std::string at = "P " + std::to_string(p);
    AtSlider(425, 3, p);
    ASSERT_EQ(GearCount, 27) << at;
    const double zr = p + 10;
    EXPECT_EQ(Gears[18].ToothCount, 172) << at;
    EXPECT_EQ(Gears[19].ToothCount, 172 - 2 * zr) << at;
    for (int k = 10; k <= 17; ++k) {
      EXPECT_EQ(Gears[k].ToothCount, zr) << at;
      EXPECT_NEAR(CentreDistance(k) + zr / 2, Radius(18), 1e-9) << at << " roller " << k;
      EXPECT_NEAR(CentreDistance(k) - zr / 2, Radius(19), 1e-9) << at << " roller " << k;
      // Pitch-line speeds: the roller on its planet's shaft, the outer race the same way round,
      // the inner race the other way.
      EXPECT_EQ(Speed(k), Speed(k - 8)) << at;
      EXPECT_NEAR(Speed(18) * Radius(18), Speed(k) * zr / 2, 1e-9) << at;
      EXPECT_NEAR(Speed(19) * Radius(19), -Speed(k) * zr / 2, 1e-9) << at;
      EXPECT_NEAR(Speed(k - 8) * Radius(k - 8), -Speed(1) * Radius(1), 1e-9) << at;
    }
    EXPECT_NEAR(Speed(1), -1, 1e-12) << at;
    // Sun 21 with the input, ring 20 with the inner race; the planets roll on both.
    EXPECT_EQ(Speed(21), Speed(1)) << at;
    EXPECT_EQ(Speed(20), Speed(19)) << at;
    const double c = Speed(27);
    for (int k = 22; k <= 26; ++k) {
      EXPECT_NEAR(Orbit(k), c, 1e-12) << at;
      EXPECT_NEAR((Speed(21) - c) * Radius(21), -(Speed(k) - c) * Radius(k), 1e-9) << at;
      EXPECT_NEAR((Speed(20) - c) * Radius(20), (Speed(k) - c) * Radius(k), 1e-9) << at;
    }
    EXPECT_EQ(TitleLines[1], "   i = " + Str(-1 / c, 3, 3)) << at;
  }
}

TEST_F(TractionVariatorsTest, RollerVariatorRatioTitles) {
  struct Case { int P; const char* Title; };
  for (const auto& c : {Case{0, "   i = 2.253"}, Case{10, "   i = 1.712"},
                        Case{30, "   i = 0.955"}}) {
    AtSlider(425, 3, c.P);
    EXPECT_EQ(TitleLines[1], c.Title) << c.P;
  }
}

// [SECTION] Example 430: the i² transmission

struct RangeCase {
  int Variant, P;
  bool SecondRange;
  double Offset;  // v
  const char* Line2;
};

TEST_F(TractionVariatorsTest, TwoRangeSliderFoldsAtTheSynchronousPoint) {
  const std::vector<RangeCase> cases = {
      {1, 0, false, -10, "1. Bereich"},
      {1, 15, false, 5, "1. Bereich"},
      {1, 19, false, 9, "1. Bereich"},
      {1, 20, false, 10, "1. Bereich  (Synchronpunkt)"},
      {1, 21, true, 9, "2. Bereich"},
      {1, 40, true, -10, "2. Bereich"},
      {2, 0, false, -30, "1. Bereich"},
      {2, 20, false, 30, "1. Bereich  (Synchronpunkt)"},
      {2, 23, true, 21, "2. Bereich"},
  };
  for (const auto& c : cases) {
    const std::string at = std::to_string(c.Variant) + " P " + std::to_string(c.P);
    AtSlider(430, c.Variant, c.P);
    EXPECT_EQ(TitleLines[2], c.Line2) << at;
    const double base = c.Variant == 1 ? 30 : 50;
    EXPECT_EQ(Gears[10].ToothCount, base - c.Offset) << at;
    EXPECT_EQ(Gears[11].ToothCount, base + c.Offset) << at;
    EXPECT_EQ(Gears[10].Module, c.Variant == 1 ? 1 : 0.5) << at;
    // The gears of the range not in use are drawn disengaged.
    const TColor grey = 0x808080;
    EXPECT_EQ(Gears[3].FillColor == grey, c.SecondRange) << at;
    EXPECT_EQ(Gears[4].FillColor == grey, !c.SecondRange) << at;
    EXPECT_EQ(Gears[6].FillColor == grey, !c.SecondRange) << at;
  }
  Language = "en";
  AtSlider(430, 1, 20);
  EXPECT_EQ(TitleLines[2], "1. range  (synchronous point)");
  AtSlider(430, 1, 33);
  EXPECT_EQ(TitleLines[2], "2. range");
}

// The pulley ratio of the variator at offset v, driven pulley over driving one.
double PulleyRatio(int Variant, double v) {
  const double base = Variant == 1 ? 30 : 50;
  return (base + v) / (base - v);
}

// The output worked out along the power flow of each range from the tooth counts, the pulleys
// rolling on the belt, and every mesh rolling. The variator is used twice: the output rises
// by the variator's span in each range, so by its square over the whole travel.
TEST_F(TractionVariatorsTest, TwoRangeOutputFollowsThePowerFlowAndSquaresTheSpan) {
  for (const int variant : {1, 2}) {
    const double z3 = variant == 1 ? 38 : 19, z4 = variant == 1 ? 34 : 68;
    std::vector<double> outputs;
    for (int p = 0; p <= 40; ++p) {
      const std::string at = std::to_string(variant) + " P " + std::to_string(p);
      AtSlider(430, variant, p);
      const int x = p > 20 ? 40 - p : p;
      const double v = (variant == 1 ? 1 : 3) * (x - 10);
      const double input = 10.0 / variant;
      const double w2 = -input * 17 / 50;
      // Range 1: 2 = 3 → 6 → 7 = pulley 8 → pulley 9 = 10 → 11 = 12 → 13.
      // Range 2: 2 = 4 → 5 = 11 → 10 = pulley 9 → pulley 8 = 7 → 6 = 12 → 13.
      const double w12 = p <= 20 ? w2 * (z3 / 60) * PulleyRatio(variant, v) * (-40.0 / 76)
                                 : w2 * (-z4 / 57) * (-76.0 / 40) / PulleyRatio(variant, v) *
                                       (-60.0 / 51);
      EXPECT_NEAR(Speed(1), input, 1e-12) << at;
      EXPECT_NEAR(Speed(12), w12, 1e-9) << at;
      EXPECT_NEAR(Speed(13), -w12 * 17 / 52, 1e-9) << at;
      // The belt runs at one speed on both pulleys.
      EXPECT_NEAR(Speed(10) * Radius(10), Speed(11) * Radius(11), 1e-9) << at;
      outputs.push_back(std::fabs(Speed(13)));
    }
    const double travel = variant == 1 ? 10 : 30;
    const double span = PulleyRatio(variant, travel) / PulleyRatio(variant, -travel);
    for (int p = 1; p <= 40; ++p) EXPECT_GT(outputs[p], outputs[p - 1]) << variant << " P " << p;
    EXPECT_NEAR(outputs[20] / outputs[0], span, 1e-9) << variant;
    EXPECT_NEAR(outputs[40] / outputs[0], span * span, 1e-9) << variant;
  }
}

// Gear 1 meshes with gear 2 (placed by the cosine rule), and the gears "4" and "5" of changed
// module span the centre distance of "3" and "6".
TEST_F(TractionVariatorsTest, TwoRangeGearsMeetTheirMates) {
  for (const int variant : {1, 2}) {
    BuildGearbox(430, variant, true);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    GetGearCentre(1, x1, y1);
    GetGearCentre(2, x2, y2);
    EXPECT_NEAR(std::hypot(x1 - x2, y1 - y2), Radius(1) + Radius(2), 1e-9) << variant;
    EXPECT_NEAR(Gears[4].Distance, Radius(3) + Radius(7), 1e-12) << variant;
    EXPECT_NEAR(PitchRadius(Gears[4]) + PitchRadius(Gears[6]), Gears[4].Distance, 1e-12)
        << variant;
    EXPECT_EQ(Gears[4].Module, Gears[6].Module) << variant;
    EXPECT_EQ(Gears[6].ProfileShift, -Gears[4].ProfileShift) << variant;
    // The undrawn copy of gear "7" keeps the picture's extent.
    EXPECT_EQ(Gears[14].Name, "7") << variant;
    EXPECT_EQ(Gears[14].ToothCount, 70) << variant;
    EXPECT_EQ(Gears[14].FillColor, 0u) << variant;
    EXPECT_EQ(Gears[14].SecondColor, 0u) << variant;
    EXPECT_EQ(Gears[14].Distance, Gears[9].Distance) << variant;
    EXPECT_EQ(Gears[14].RelativeSpeed, 0) << variant;
  }
  EXPECT_EQ(MeshCount, 6);  // 1-2, 3-7, 4-6, 5-8, 7-9, 12-13
}

// A variant above 2 builds variant 2's geometry and turns the input at 10/variant; variant 0
// would divide by zero and builds variant 2 in full.
TEST_F(TractionVariatorsTest, TwoRangeVariantsBeyondTheTable) {
  struct Case { int Variant; double Input; };
  for (const auto& c : {Case{3, 10.0 / 3}, Case{0, 5}}) {
    BuildGearbox(430, c.Variant, true);
    EXPECT_EQ(Gears[4].ToothCount, 68) << c.Variant;
    EXPECT_EQ(Gears[10].Module, 0.5) << c.Variant;
    EXPECT_NEAR(Speed(1), c.Input, 1e-12) << c.Variant;
    for (int k = 1; k <= GearCount; ++k) EXPECT_TRUE(std::isfinite(Speed(k))) << c.Variant;
  }
}

TEST_F(TractionVariatorsTest, EnglishNames) {
  Language = "en";
  BuildGearbox(430, 1, true);
  EXPECT_EQ(TitleLines[0], "Two-speed transmission without planetary gears");
  EXPECT_EQ(TitleLines[1], "i ² - transmission");
  EXPECT_EQ(Gears[1].Name, "1  (in)");
  EXPECT_EQ(Gears[13].Name, "13  (out)");
  BuildGearbox(425, 1, true);
  EXPECT_EQ(TitleLines[0], "NuDediv CVT");
  EXPECT_EQ(Gears[57].Name, "Ball with hole");
  EXPECT_EQ(Gears[67].Name, "in");
  EXPECT_EQ(Gears[68].Name, "out");
  Language = "de";
  BuildGearbox(430, 1, true);
  EXPECT_EQ(TitleLines[1], "i ² - Getriebe");
  EXPECT_EQ(Gears[1].Name, "1  (an)");
  EXPECT_EQ(Gears[13].Name, "13  (ab)");
}

// [SECTION] The slider

// A rebuild in place that meets a position left from a wider range reads it as the end of the
// example's own range.
TEST_F(TractionVariatorsTest, StalePositionsReadAsTheRangeEnd) {
  Form.TrackBar = {0, 100, 60, 0};
  BuildGearbox(425, 1, false);
  EXPECT_NEAR(Gears[kFirstAxle].Distance, kBallCircle - kBallRadius * std::sin(10 * kDeg), 1e-12);
  BuildGearbox(425, 3, false);
  EXPECT_EQ(Gears[10].ToothCount, 40);
  BuildGearbox(430, 1, false);
  EXPECT_EQ(TitleLines[2], "2. Bereich");
  EXPECT_EQ(Gears[10].ToothCount, 40);
  EXPECT_EQ(Form.TrackBar.Max, 100);  // a rebuild in place leaves the range alone
}

// [SECTION] Rebuilds in place

TEST_F(TractionVariatorsTest, RebuildInPlaceKeepsEveryMemberTurning) {
  for (const auto& [id, variant] : {std::pair{425, 1}, std::pair{425, 2}, std::pair{425, 3},
                                    std::pair{430, 1}, std::pair{430, 2}}) {
    Form.TrackBar = {0, 20, 13, 0};
    ExpectRebuildInPlaceKeepsAngles(id, variant);
  }
}

}  // namespace
}  // namespace tavrix::test::TractionVariatorsTestFile
