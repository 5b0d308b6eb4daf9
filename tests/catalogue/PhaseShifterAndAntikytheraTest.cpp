// The phase shifter (480) and the Antikythera train (490): members and titles in both languages,
// the angle between the rolls as the slider moves them, the slider's move kept in its tag, the
// dials' periods from the tooth counts, the back view as the mirrored, reversed front view, and
// rebuilds in place.
#include <cmath>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "foundation/Numeric.h"
#include "model/Animation.h"

namespace tavrix::test::PhaseShifterAndAntikytheraTestFile {
namespace {

class PhaseShifterAndAntikytheraTest : public CatalogueTest {
 protected:
  static std::string At(int Id, int Variant) {
    return std::to_string(Id) + ":" + std::to_string(Variant);
  }
  static void Tick(int Ticks) {
    for (int t = 0; t < Ticks; ++t) AdvanceAnimation(AnimationStep());
  }
  // The slider moved to Position and the rebuild in place it causes.
  void MoveSlider(int Variant, int Position) {
    Form.TrackBar.SetPosition(Position);
    BuildGearbox(480, Variant, false);
  }
  // Whether the mesh analysis found gears A and B in mesh.
  static bool Meshed(int A, int B) {
    for (int m = 1; m <= MeshCount; ++m) {
      const int g1 = Meshes[m][1].Gear, g2 = Meshes[m][2].Gear;
      if ((g1 == A && g2 == B) || (g1 == B && g2 == A)) return true;
    }
    return false;
  }
  // The angle between the rolls as the model holds it, in degrees.
  static double RollAngle(int W1, int W2) {
    return std::fabs((Gears[W2].SpinOffset + Gears[W2].SpinAngle) -
                     (Gears[W1].SpinOffset + Gears[W1].SpinAngle)) * 180 / Pi;
  }
};

// [SECTION] Example 480: the phase shifter

struct ShifterCase {
  int Variant;
  int Gears, Carriers;
  int W1, W2;                  // slots of the rolls
  int Output;                  // slot of gear "1", which carries W1
  std::vector<int> Meshing;    // pairs of slots whose pitch circles touch
  int Meshes;                  // all the mesh analysis finds
  double DegreesPerPosition;   // the rolls' phase per slider position (Max 20)
};

const std::vector<ShifterCase> kShifterCases = {
    // The carrier turns 1/(71/19 + 1) of a turn over the range: 18°·19/90 per position.
    {1, 10, 3, 10, 9, 8, {1, 2, 2, 5, 3, 5, 6, 7, 7, 8}, 8, 3.8},
    // The carrier turns a quarter, sun 7 and W2 by 1 − (28/15)(22/21) of it: 4.5°·301/315.
    {2, 14, 3, 12, 13, 11, {1, 2, 5, 6, 9, 10, 10, 11}, 8, 4.3},
    {3, 14, 3, 12, 13, 11, {1, 2, 5, 6, 9, 10, 10, 11}, 8, 4.3},  // later variants take the second layout
};

TEST_F(PhaseShifterAndAntikytheraTest, PhaseShifterLayouts) {
  for (const ShifterCase& c : kShifterCases) {
    const std::string at = At(480, c.Variant);
    Form.TrackBar = {0, 10, 7, 3};  // another example's slider
    BuildGearbox(480, c.Variant, true);
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(CarrierCount, c.Carriers) << at;
    EXPECT_EQ(ExampleHelpContext, 1800) << at;
    EXPECT_EQ(HintLines()[1], "Phasenschieber") << at;
    EXPECT_FALSE(CentreOnOrigin) << at;
    EXPECT_TRUE(TrackBarUsed) << at;
    EXPECT_EQ(ModelId[SlotA], 0) << at;
    EXPECT_EQ(Gears[c.W1].Name, "W1") << at;
    EXPECT_EQ(Gears[c.W2].Name, "W2") << at;
    EXPECT_FALSE(Gears[c.W1].TeethShown || Gears[c.W2].TeethShown) << at;
    // Both rolls run at the drive's speed, so only the slider changes their phase.
    EXPECT_NEAR(AbsoluteSpeed(c.W1), 1, 1e-12) << at;
    EXPECT_NEAR(AbsoluteSpeed(c.W2), 1, 1e-12) << at;
    EXPECT_EQ(Gears[c.Output].Name, "1") << at;
    EXPECT_NEAR(CentreDistance(c.W1, c.Output), 0, 1e-12) << at;  // W1 on gear "1"'s shaft
    // A ring's pitch radius counts negative: its mate lies inside.
    const auto radius = [](const GearDat& g) {
      const double r = 0.5 * g.Module * g.ToothCount;
      return g.BodyRadius > r ? -r : r;
    };
    for (std::size_t i = 0; i + 1 < c.Meshing.size(); i += 2) {
      const int a = c.Meshing[i], b = c.Meshing[i + 1];
      EXPECT_NEAR(CentreDistance(a, b), std::fabs(radius(Gears[a]) + radius(Gears[b])), 1e-9)
          << at << " gears " << a << " and " << b;
      EXPECT_TRUE(Meshed(a, b)) << at << " gears " << a << " and " << b;
    }
    EXPECT_EQ(MeshCount, c.Meshes) << at;
    // Gear "1" stands on the horizontal line through the centre, left of it.
    double x = 0, y = 0;
    GetGearCentre(c.Output, x, y);
    EXPECT_LT(x, 0) << at;
    EXPECT_NEAR(y, 0, 1e-12) << at;
  }
}

TEST_F(PhaseShifterAndAntikytheraTest, PhaseShifterTitlesInBothLanguages) {
  struct Case { const char* Lang; const char* Line0; const char* Line1; const char* Angle; };
  const Case cases[] = {
      {"de", "Verstellung der Phasenlage während des Betriebs",
       "(Anwendung z. B. zur Justierung von Druckwalzen)",
       "Drehwinkeldifferenz der Walzen W1 und W2:  "},
      {"en", "Change of the phasing during operation",
       "(Application: adjustment of print cylinders)", "Angle difference between W1 and W2:  "},
  };
  for (const Case& c : cases) {
    Language = c.Lang;
    for (const int variant : {1, 2}) {
      BuildGearbox(480, variant, true);
      EXPECT_EQ(TitleLines[0], c.Line0) << c.Lang;
      EXPECT_EQ(TitleLines[1], c.Line1) << c.Lang;
      EXPECT_EQ(TitleLines[2], std::string(c.Angle) + "0.00°") << c.Lang << " " << variant;
      EXPECT_EQ(TitleLines[3], "") << c.Lang;
    }
  }
}

// The text follows the slider in both languages and agrees with the angles the model holds; the
// running animation leaves it alone, since both rolls turn alike.
TEST_F(PhaseShifterAndAntikytheraTest, AngleTextFollowsTheSlider) {
  for (const char* lang : {"de", "en"}) {
    Language = lang;
    const std::string label = std::string(lang) == "en" ? "Angle difference between W1 and W2:  "
                                                        : "Drehwinkeldifferenz der Walzen W1 und W2:  ";
    for (const ShifterCase& c : kShifterCases) {
      BuildGearbox(480, c.Variant, true);
      for (const int position : {5, 12, 20, 20, 3, 0, 17}) {
        Tick(37);
        MoveSlider(c.Variant, position);
        const std::string at = At(480, c.Variant) + " " + lang + " at " + std::to_string(position);
        const double expected = position * c.DegreesPerPosition;
        EXPECT_NEAR(RollAngle(c.W1, c.W2), expected, 1e-9) << at;
        EXPECT_EQ(TitleLines[2], label + Str(expected, 2, 2) + "°") << at;
        EXPECT_EQ(TitleLines[2], label + Str(RollAngle(c.W1, c.W2), 2, 2) + "°") << at;
      }
    }
  }
}

// A new choice puts the slider and its tag at 0 and moves nothing; each rebuild moves the members
// by the slider's change since the one before and keeps the new position in the tag.
TEST_F(PhaseShifterAndAntikytheraTest, SliderMovesTheCarrierByItsChange) {
  // Layout 2 from 0 to 20 at once: the carrier "St" a quarter turn, sun 7 and W2 along.
  Form.TrackBar = {0, 20, 13, 13};
  BuildGearbox(480, 2, true);
  EXPECT_EQ(Form.TrackBar.Position, 0);
  EXPECT_EQ(Form.TrackBar.Tag, 0);
  EXPECT_EQ(Gears[14].SpinAngle, 0);
  EXPECT_EQ(Gears[13].SpinAngle, 0);
  const double sun = Gears[1].SpinAngle, planet = Gears[6].SpinAngle, held = Gears[5].SpinAngle;
  MoveSlider(2, 20);
  EXPECT_EQ(Form.TrackBar.Tag, 20);
  EXPECT_NEAR(Gears[14].SpinAngle, Pi / 2, 1e-12);
  EXPECT_NEAR(Gears[1].SpinAngle - sun, (1 - (28.0 / 15) * (22.0 / 21)) * Pi / 2, 1e-12);
  EXPECT_NEAR(Gears[1].OrbitAngle, Pi / 2, 1e-12);
  EXPECT_NEAR(Gears[6].SpinAngle - planet, (22.0 / 21 + 1) * Pi / 2, 1e-12);
  EXPECT_EQ(Gears[5].SpinAngle, held);  // sun 4 is held
  EXPECT_EQ(Gears[5].OrbitAngle, 0);
  // A rebuild at the same position (a language switch) moves nothing.
  const GearDat before = Gears[6];
  Language = "en";
  BuildGearbox(480, 2, false);
  EXPECT_EQ(Gears[6].SpinAngle, before.SpinAngle);
  EXPECT_EQ(Gears[6].OrbitAngle, before.OrbitAngle);

  // Layout 1 over the whole range in steps: the sun once round, the planets and W2 with the
  // carrier; the ring and W1 stay.
  BuildGearbox(480, 1, true);
  const double sun1 = Gears[1].SpinAngle, ring = Gears[5].SpinAngle, w1 = Gears[10].SpinAngle;
  for (const int position : {4, 9, 15, 20}) MoveSlider(1, position);
  EXPECT_NEAR(Gears[1].SpinAngle - sun1, 2 * Pi, 1e-12);
  EXPECT_NEAR(Gears[9].SpinAngle, 2 * Pi * 19 / 90, 1e-12);
  EXPECT_NEAR(Gears[2].OrbitAngle, 2 * Pi * 19 / 90, 1e-12);
  EXPECT_EQ(Gears[5].SpinAngle, ring);
  EXPECT_EQ(Gears[10].SpinAngle, w1);
}

// A slider whose range has no width (Max 0) moves nothing instead of dividing by zero.
TEST_F(PhaseShifterAndAntikytheraTest, SliderWithoutRangeMovesNothing) {
  for (const int variant : {1, 2}) {
    BuildGearbox(480, variant, true);
    Form.TrackBar = {0, 0, 0, 6};
    BuildGearbox(480, variant, false);
    for (int k = 1; k <= GearCount; ++k) {
      EXPECT_TRUE(std::isfinite(Gears[k].SpinAngle)) << variant << " gear " << k;
      EXPECT_TRUE(std::isfinite(Gears[k].OrbitAngle)) << variant << " gear " << k;
    }
    EXPECT_EQ(Form.TrackBar.Tag, 0);
    EXPECT_TRUE(TitleLines[2].ends_with(":  0.00°")) << TitleLines[2];
  }
}

// [SECTION] Example 490: the Antikythera train

// Slot of role k in the view of Variant: the back view reverses the order.
int Slot(int Variant, int Role) { return Variant == 1 ? Role : 29 - Role; }

// A dial's speed over the main wheel's: the period the tooth counts give, as a fraction.
struct DialCase {
  int Role;
  const char* Name;
  double Turns;       // turns per turn of B1 (a year)
  bool Orbit;         // the turntable: its carrier speed
  const char* Means;  // what the ratio counts
};

const DialCase kDials[] = {
    {13, "E2", 254.0 / 19, false, "sidereal months in a year: (64/38)(48/24)(127/32)"},
    {9, "E1", -1, false, "the sun's year, backwards through B3/E1"},
    {19, "E3", 235.0 / 38, true, "the turntable at the mean of E1 and E2: half a lunation"},
    {24, "G2", 235.0 / 19, false, "lunations in a year: 235 in 19 years"},
    {26, "H1", -235.0 / 57, false, "a third of the lunations, backwards"},
    {28, "I", 235.0 / 228, false, "one turn in twelve lunations"},
    {5, "M1", 1, false, "once a year: (64/36)(54/96)"},
    {11, "N", -0.25, false, "the four-year cycle"},
};

TEST_F(PhaseShifterAndAntikytheraTest, DialsTurnAtTheirPeriods) {
  for (const int variant : {1, 2}) {
    BuildGearbox(490, variant, true);
    const int b1 = Slot(variant, 1);
    ASSERT_EQ(Gears[b1].Name, "B1");
    for (const DialCase& d : kDials) {
      const int slot = Slot(variant, d.Role);
      const std::string at = At(490, variant) + " " + d.Name + ", " + d.Means;
      ASSERT_EQ(Gears[slot].Name, d.Name) << at;
      const double speed = d.Orbit ? Gears[slot].OrbitSpeed : AbsoluteSpeed(slot);
      EXPECT_NEAR(speed / AbsoluteSpeed(b1), d.Turns, 1e-12 * std::fabs(d.Turns)) << at;
    }
  }
}

TEST_F(PhaseShifterAndAntikytheraTest, AntikytheraViewsAndTitles) {
  struct Case { int Variant; const char* Lang; const char* Line0; const char* Line1; int Layer; };
  const Case cases[] = {
      {1, "de", "Räderwerk von Antikythera (um 100 v. Chr.)",
       "Rekonstruktion nach PRICE:  Vorderseite", 19},
      {2, "de", "Räderwerk von Antikythera (um 100 v. Chr.)",
       "Rekonstruktion nach PRICE:  Rückseite", 11},
      {1, "en", "Antikythera mechanism (about 100 BCE)",
       "Reconstruction based on PRICE model:  Front side", 19},
      {2, "en", "Antikythera mechanism (about 100 BCE)",
       "Reconstruction based on PRICE model:  Back side", 11},
  };
  for (const Case& c : cases) {
    Language = c.Lang;
    Form.TrackBar = {0, 20, 9, 4};
    BuildGearbox(490, c.Variant, true);
    const std::string at = At(490, c.Variant) + " " + c.Lang;
    EXPECT_EQ(TitleLines[0], c.Line0) << at;
    EXPECT_EQ(TitleLines[1], c.Line1) << at;
    EXPECT_EQ(HintLines()[1], "Antikythera") << at;
    EXPECT_EQ(ExampleHelpContext, 1810) << at;
    EXPECT_FALSE(TrackBarUsed) << at;
    EXPECT_FALSE(CentreOnOrigin) << at;
    EXPECT_EQ(Form.TrackBar.Position, 9) << at;  // the slider is left alone
    EXPECT_EQ(Form.TrackBar.Tag, 9) << at;
    EXPECT_EQ(ModelId[SlotA], 0) << at;
    EXPECT_EQ(GearCount, 28) << at;
    ASSERT_EQ(CarrierCount, 3) << at;
    for (int a = 1; a <= 3; ++a) {
      EXPECT_EQ(Carriers[a].Layer, c.Layer) << at;
      EXPECT_EQ(Carriers[a].Color, 0x008000u) << at;
    }
    EXPECT_EQ(Gears[Slot(c.Variant, 18)].Name, "E2") << at;  // the copy on J's plane
    EXPECT_EQ(Gears[Slot(c.Variant, 18)].Plane, 5) << at;
    for (int k = 1; k <= 28; ++k) EXPECT_EQ(Gears[k].AddendumFactor, 0.8) << at << " gear " << k;
  }
}

// Every pair the train meshes has its pitch circles touching; the turntable's three axles form
// an equilateral triangle.
TEST_F(PhaseShifterAndAntikytheraTest, AntikytheraPairsMesh) {
  const int pairs[][2] = {{3, 4},   {7, 8},   {15, 14}, {14, 13}, {10, 9},  {22, 21},
                          {16, 17}, {17, 18}, {3, 2},   {6, 5},   {12, 11}, {19, 20},
                          {23, 24}, {25, 26}, {27, 28}};
  const int shafts[][2] = {{1, 3}, {1, 10}, {1, 14}, {4, 7}, {8, 15}, {13, 9}, {13, 19},
                           {21, 16}, {2, 6}, {5, 12}, {20, 23}, {24, 25}, {26, 27}};
  for (const int variant : {1, 2}) {
    BuildGearbox(490, variant, true);
    for (const auto& p : pairs) {
      const int a = Slot(variant, p[0]), b = Slot(variant, p[1]);
      EXPECT_NEAR(CentreDistance(a, b), 0.5 * (Gears[a].ToothCount + Gears[b].ToothCount), 1e-9)
          << At(490, variant) << " " << Gears[a].Name << " and " << Gears[b].Name;
      EXPECT_TRUE(Meshed(a, b)) << At(490, variant) << " " << Gears[a].Name << " and "
                                << Gears[b].Name;
    }
    EXPECT_EQ(MeshCount, 15) << At(490, variant);  // no pair beyond the train's
    for (const auto& s : shafts)
      EXPECT_NEAR(CentreDistance(Slot(variant, s[0]), Slot(variant, s[1])), 0, 1e-9)
          << At(490, variant) << " " << Gears[Slot(variant, s[0])].Name << " and "
          << Gears[Slot(variant, s[1])].Name;
  }
}

// The back view holds the front view's members in the reverse order, mirrored about the vertical
// axis, every speed turned round by the tail.
TEST_F(PhaseShifterAndAntikytheraTest, BackViewMirrorsTheFrontView) {
  BuildGearbox(490, 1, true);
  std::vector<GearDat> front(Gears.begin(), Gears.begin() + 29);
  std::vector<double> x(29), y(29);
  for (int k = 1; k <= 28; ++k) GetGearCentre(k, x[k], y[k]);
  BuildGearbox(490, 2, true);
  EXPECT_EQ(Gears[28].Name, "B1");
  EXPECT_EQ(Gears[1].Name, "I");
  for (int role = 1; role <= 28; ++role) {
    const int back = 29 - role;
    const std::string at = front[role].Name;
    EXPECT_EQ(Gears[back].Name, front[role].Name) << at;
    EXPECT_EQ(Gears[back].Plane, front[role].Plane) << at;
    EXPECT_EQ(Gears[back].FillColor, front[role].FillColor) << at;
    double bx = 0, by = 0;
    GetGearCentre(back, bx, by);
    EXPECT_NEAR(bx, -x[role], 1e-9) << at;
    EXPECT_NEAR(by, y[role], 1e-9) << at;
    EXPECT_EQ(Gears[back].OrbitSpeed, -front[role].OrbitSpeed) << at;
    EXPECT_EQ(Gears[back].RelativeSpeed, -front[role].RelativeSpeed) << at;
  }
  EXPECT_EQ(Carriers[1].GearA, 29 - 18);
  EXPECT_EQ(Carriers[1].GearB, 29 - 17);
}

// [SECTION] Rebuilds in place

TEST_F(PhaseShifterAndAntikytheraTest, RebuildsInPlaceKeepTheAngles) {
  for (const int id : {480, 490})
    for (const int variant : {1, 2}) ExpectRebuildInPlaceKeepsAngles(id, variant);
  // The phase shifter keeps its angles wherever the slider stands, as long as it does not move.
  for (const int variant : {1, 2}) {
    BuildGearbox(480, variant, true);
    MoveSlider(variant, 11);
    Tick(150);
    const std::vector<GearDat> before(Gears.begin(), Gears.begin() + GearCount + 1);
    BuildGearbox(480, variant, false);
    for (int k = 1; k <= GearCount; ++k) {
      EXPECT_EQ(Gears[k].SpinAngle, before[k].SpinAngle) << variant << " gear " << k;
      EXPECT_EQ(Gears[k].OrbitAngle, before[k].OrbitAngle) << variant << " gear " << k;
    }
  }
}

}  // namespace
}  // namespace tavrix::test::PhaseShifterAndAntikytheraTestFile
