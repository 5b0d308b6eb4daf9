// Roulette curves in clocks, the dual-phase module and the oval-turning lathes (example 520,
// variants 23 to 27): members and records within the capacities, titles in both languages, the
// ending's carrier switch, the lathes' slider and workpiece ellipses, the fixed slots of the three
// clock mechanisms and the ellipses their pens trace, and rebuilds in place.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "model/Animation.h"
#include "model/plv_calc.h"
#include "model/plv_gph.h"

namespace tavrix::test::RouletteCurvesInClocksAndLathesTestFile {
namespace {

constexpr int kId = 520;

class RouletteCurvesInClocksAndLathesTest : public CatalogueTest {
 protected:
  static std::set<int> CurvesInUse() {
    std::set<int> curves;
    for (int k = 1; k <= GearCount; ++k)
      if (Gears[k].TracedCurve > 0) curves.insert(Gears[k].TracedCurve);
    return curves;
  }

  // Builds with the slider at Position of the range Min..Max the form already has, as a slider
  // move does (Reset off).
  void BuildAtSlider(int Variant, int Min, int Max, int Position) {
    BuildGearbox(kId, Variant, true);
    Form.TrackBar.SetMin(Min);
    Form.TrackBar.SetMax(Max);
    Form.TrackBar.SetPosition(Position);
    BuildGearbox(kId, Variant, false);
  }

  static void Tick(int Ticks) {
    const double step = AnimationStep();
    for (int t = 0; t < Ticks; ++t) AdvanceAnimation(step);
  }
};

// [SECTION] Members, records and titles

struct StructureCase {
  int Variant;
  int Gears, Carriers, Belts, Hubs, Curves;
  int Help;
  bool Slider;
  double Scale;
  const char* Line0De;
  const char* Line1De;
  const char* Line0En;
  const char* Line1En;
};

TEST_F(RouletteCurvesInClocksAndLathesTest, MembersRecordsAndTitles) {
  const std::vector<StructureCase> cases = {
      {23, 8, 4, 0, 2, 1, 2025, false, 6, "Radlinien - Hypotrochoiden in Uhren", "",
       "Roulette (curve) - Hypotrochoids in clocks", ""},
      {24, 11, 6, 0, 3, 4, 2060, false, 1, "Radlinien - Cyclos-DualPhasen-Modul", "",
       "Roulette (curve) - Cyclos-DualPhases-Module", ""},
      {25, 55, 52, 0, 1, 0, 2022, true, 1, "Radlinien - Ellipse", "Ovaldrehmaschine nach Reuleaux",
       "Roulette (curve) - Ellipse", "Lathe mechanism for oval turnings according to Reuleaux"},
      {26, 57, 52, 4, 1, 0, 2022, true, 5, "Radlinien - Ellipse", "Ovaldrehmaschine nach Volmer",
       "Roulette (curve) - Ellipse", "Lathe mechanism for oval turnings according to Volmer"},
      {27, 20, 15, 0, 1, 8, 2025, false, 1, "Radlinien - Hypotrochoiden in Uhren",
       "Maurice Lacroix - Masterpiece Seconde Mysterieuse",
       "Roulette (curve) - Hypotrochoids in clocks",
       "Maurice Lacroix - Masterpiece Seconde Mysterieuse"},
  };
  for (const auto& c : cases) {
    for (const char* language : {"de", "en"}) {
      Language = language;
      BuildGearbox(kId, c.Variant, true);
      const std::string at = "variant " + std::to_string(c.Variant) + " " + language;
      EXPECT_EQ(GearCount, c.Gears) << at;
      EXPECT_EQ(CarrierCount, c.Carriers) << at;
      EXPECT_EQ(BeltCount, c.Belts) << at;
      EXPECT_EQ(RollerRingCount, c.Hubs) << at;
      EXPECT_EQ(static_cast<int>(CurvesInUse().size()), c.Curves) << at;
      EXPECT_EQ(ExampleHelpContext, c.Help) << at;
      EXPECT_EQ(Form.Help, c.Help) << at;
      EXPECT_EQ(TrackBarUsed, c.Slider) << at;
      EXPECT_EQ(SpeedScale, c.Scale) << at;
      const bool german = std::string(language) == "de";
      EXPECT_EQ(TitleLines[0], german ? c.Line0De : c.Line0En) << at;
      EXPECT_EQ(TitleLines[1], german ? c.Line1De : c.Line1En) << at;
      EXPECT_EQ(TitleLines[2], "") << at;
      const std::vector<std::string> hint = HintLines();
      ASSERT_EQ(hint.size(), 5u) << at;
      EXPECT_EQ(hint[1], "Radlinien") << at;
      EXPECT_EQ(hint[4], std::to_string(c.Variant)) << at;
      EXPECT_EQ(ModelId[1], 0) << at;  // no 3D model
      EXPECT_EQ(ModelHelpContext, 0) << at;
      for (const int curve : CurvesInUse()) EXPECT_NE(Curves[curve].Color, 0u) << at << curve;
    }
  }
}

TEST_F(RouletteCurvesInClocksAndLathesTest, OnlyTheClocksAndTheModuleHideTheirGearsBehindTheSwitch) {
  for (const int variant : {23, 24, 25, 26, 27}) {
    BuildGearbox(kId, variant, true);
    const bool onRequest = variant != 25 && variant != 26;
    const bool marked = variant == 23 || variant == 24;
    EXPECT_EQ(CarriersOnRequest, onRequest) << variant;
    for (int k = 1; k <= GearCount; ++k) {
      const GearDat& g = Gears[k];
      const std::string at = "variant " + std::to_string(variant) + " member " + std::to_string(k);
      EXPECT_EQ(g.IsCarrierGear, onRequest && g.TracedCurve == 0) << at;
      if (marked && g.TracedCurve == 0) {
        EXPECT_EQ(g.Decorations[1], 3) << at;
      }
      if (variant == 25 || variant == 26) {
        EXPECT_EQ(g.Decorations[1], 0) << at;
      }
    }
  }
  // Variant 27 marks only the pitch circles its own members ask for: not the frame's or the
  // hidden centres'.
  for (const int slot : {12, 19, 20}) EXPECT_EQ(Gears[slot].Decorations[1], 0) << slot;
}

// [SECTION] Clock and module

TEST_F(RouletteCurvesInClocksAndLathesTest, ClockTrainMeshesAndHoldsItsRing) {
  BuildGearbox(kId, 23, true);
  // Gear 3 on gear 2's shaft is turned out of line until it meshes with gear 4.
  EXPECT_NEAR(CentreDistance(3, 4), 0.5 * (17 + 34), 1e-9);
  EXPECT_NEAR(CentreDistance(1, 2), 0.5 * (17 + 34), 1e-9);
  EXPECT_NEAR(CentreDistance(6, 7), 0.5 * (136 - 34), 1e-9);
  EXPECT_EQ(CentreDistance(2, 3), 0);
  EXPECT_NEAR(AbsoluteSpeed(6), 0, 1e-12);  // the ring the curve is drawn in stands still
  // Ring 5 carries gear 7 at 1/12 of gear 1's speed, and the pen turns with gear 7.
  EXPECT_NEAR(Gears[7].OrbitSpeed / AbsoluteSpeed(1), 1.0 / 12, 1e-12);
  EXPECT_NEAR(Gears[7].OrbitSpeed, AbsoluteSpeed(5), 1e-12);
  EXPECT_NEAR(Gears[8].OrbitSpeed, AbsoluteSpeed(7), 1e-12);
  EXPECT_NEAR(AbsoluteSpeed(7), 6 * 0.25, 1e-12);
  EXPECT_NEAR(Gears[8].Distance, 0.18 * 34, 1e-12);
  EXPECT_EQ(Gears[8].Parent, 7);
  std::set<std::pair<int, int>> meshes;
  for (int m = 1; m <= MeshCount; ++m) meshes.insert({Meshes[m][1].Gear, Meshes[m][2].Gear});
  for (const auto& pair : {std::pair{1, 2}, std::pair{3, 4}, std::pair{4, 5}, std::pair{6, 7}})
    EXPECT_TRUE(meshes.count(pair)) << pair.first << "-" << pair.second;
}

TEST_F(RouletteCurvesInClocksAndLathesTest, DualPhasePensTurnWithGearSix) {
  BuildGearbox(kId, 24, true);
  EXPECT_NEAR(AbsoluteSpeed(1), 0, 1e-12);
  EXPECT_NEAR(CentreDistance(3, 4), 0.5 * (40 + 20), 1e-9);
  EXPECT_NEAR(CentreDistance(5, 6), 32, 1e-9);
  EXPECT_NEAR(AbsoluteSpeed(6), 0.5, 1e-12);
  const double angles[] = {0.57, 0.62, 1.36, 1.42};
  const double reach[] = {0.4, 0.2, 0.2, 0.4};
  for (int k = 1; k <= 4; ++k) {
    const GearDat& pen = Gears[6 + k];
    EXPECT_EQ(pen.Parent, 6) << k;
    EXPECT_EQ(pen.TracedCurve, k) << k;
    EXPECT_EQ(pen.OrbitSpeed, 0.5) << k;
    EXPECT_NEAR(pen.PositionAngle, angles[k - 1] * Pi, 1e-12) << k;
    EXPECT_NEAR(pen.Distance, reach[k - 1] * 32, 1e-12) << k;
  }
  EXPECT_EQ(Gears[11].ToothCount, 40 + 80 + 40 + 20 + 32);  // the frame
}

// [SECTION] Oval-turning lathes

struct LatheCase {
  int Variant;
  int Min, Max, Position;
  double Crank;        // Reuleaux: member 5 from gear 3; Volmer: gear 6 from the origin
  double Counterweight;  // Volmer: the counterweight's reach as a part of 63; 0 = none
};

// The crank (the eccentricity e) and the workpiece: its points lie on an ellipse about their
// centre with semi-axes R and R − 2e, its spokes reach the quadrant points and its ring of arms
// closes back onto point 1.
TEST_F(RouletteCurvesInClocksAndLathesTest, SliderSetsTheEccentricityAndTheWorkpieceEllipse) {
  const std::vector<LatheCase> cases = {
      {25, 0, 20, 0, 0.2 * 25, 0},     {25, 0, 20, 20, 0.5 * 25, 0},
      {25, 10, 30, 20, 0.35 * 25, 0},  {25, 7, 7, 7, 0.2 * 25, 0},  // no span: the minimum
      {26, 0, 20, 0, 0.1 * 30, 0.42},  {26, 0, 20, 20, 0.7 * 30, 0.54},
      {26, 10, 30, 15, 0.25 * 30, 0.45}, {26, 7, 7, 7, 0.1 * 30, 0.42},
  };
  for (const auto& c : cases) {
    BuildAtSlider(c.Variant, c.Min, c.Max, c.Position);
    const std::string at = "variant " + std::to_string(c.Variant) + " at " +
                           std::to_string(c.Position) + " of " + std::to_string(c.Min) + ".." +
                           std::to_string(c.Max);
    const bool reuleaux = c.Variant == 25;
    const int centre = reuleaux ? 1 : 6, first = reuleaux ? 11 : 9, n = reuleaux ? 44 : 48;
    const double e = reuleaux ? CentreDistance(3, 5) : CentreDistance(0, 6);
    EXPECT_NEAR(e, c.Crank, 1e-9) << at;
    const double radius = reuleaux ? 0.525 * 50 + e : 1.1 * 70;
    const double turn = reuleaux ? 0.545 * Pi : Pi / 4;
    if (!reuleaux) {
      EXPECT_NEAR(CentreDistance(0, 7), c.Counterweight * (35 + 28), 1e-9) << at;
      EXPECT_NEAR(CentreDistance(0, 8), 77 - e, 1e-9) << at;
    }
    // Every point on the ellipse, turned by the outline's angle, and the extremes at R, R − 2e.
    const Point c0 = CentreOf(centre);
    double nearest = 1e9, farthest = 0;
    for (int k = first; k < first + n; ++k) {
      const Point p = CentreOf(k);
      const double x = p.X - c0.X, y = p.Y - c0.Y;
      const double s = x * std::cos(turn) - y * std::sin(turn);  // along the sine axis
      const double q = y * std::cos(turn) + x * std::sin(turn);  // along the cosine axis
      EXPECT_NEAR(s * s / (radius * radius) + q * q / ((radius - 2 * e) * (radius - 2 * e)), 1,
                  1e-9)
          << at << " point " << k;
      nearest = std::min(nearest, std::hypot(x, y));
      farthest = std::max(farthest, std::hypot(x, y));
    }
    EXPECT_NEAR(farthest, radius, 1e-9) << at;
    EXPECT_NEAR(nearest, radius - 2 * e, 1e-9) << at;
    EXPECT_NEAR(CentreDistance(first, first + 4), 0, 1e-9) << at;  // point 5 on point 1
    // The arms: all 52 carriers in use, the outline's the last n.
    ASSERT_EQ(CarrierCount, MaxCarriers) << at;
    const int arm = MaxCarriers - n;
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(Carriers[arm + i].GearA, centre) << at;
      EXPECT_EQ(Carriers[arm + i].GearB, first + i - 1) << at;
    }
    for (int i = 5; i < n; ++i) {
      EXPECT_EQ(Carriers[arm + i].GearA, first + i - 1) << at;
      EXPECT_EQ(Carriers[arm + i].GearB, first + i) << at;
    }
    EXPECT_EQ(Carriers[MaxCarriers].GearA, first + n - 1) << at;
    EXPECT_EQ(Carriers[MaxCarriers].GearB, first) << at;  // closes onto point 1
    for (int a = arm + 1; a <= MaxCarriers; ++a) {
      EXPECT_FALSE(CarrierJointShown(a, 1)) << at << " arm " << a;
      EXPECT_FALSE(CarrierJointShown(a, 2)) << at << " arm " << a;
    }
    EXPECT_EQ(Carriers[arm + (reuleaux ? 4 : 5)].Label, "Werkstück") << at;
    // The workpiece turns with its centre.
    for (int k = first; k < first + n; ++k) {
      EXPECT_EQ(Gears[k].OrbitSpeed, AbsoluteSpeed(centre)) << at;
      EXPECT_EQ(Gears[k].RelativeSpeed, 0) << at;
    }
  }
}

// What the lathes are for: while the workpiece turns, the tool stays on its outline, the ellipse
// seen turning with the workpiece. Volmer's fixed tool meets it exactly; Reuleaux's tool meets it
// within the rounding of the angles that place the tool's guide (about 0.2 of 31 units).
TEST_F(RouletteCurvesInClocksAndLathesTest, ToolStaysOnTheTurningWorkpiece) {
  struct ToolCase {
    int Variant, Position;
    int Tool, Centre, FirstPoint;
    double Tolerance;  // on x²/a² + y²/b²
  };
  const std::vector<ToolCase> cases = {
      {25, 0, 10, 1, 11, 0.015}, {25, 20, 10, 1, 11, 0.015},
      {26, 0, 8, 6, 9, 1e-9},    {26, 20, 8, 6, 9, 1e-9},
  };
  for (const auto& c : cases) {
    Form.TrackBar.SetPosition(c.Position);
    BuildGearbox(kId, c.Variant, true);
    const bool reuleaux = c.Variant == 25;
    const double e = reuleaux ? Gears[5].Distance : Gears[6].Distance;
    const double radius = reuleaux ? 0.525 * 50 + e : 1.1 * 70;
    for (int t = 0; t < 1000; t += 10) {
      // The outline's turn: its build-time angle and what the animation has added since.
      const double turn = (reuleaux ? 0.545 * Pi : Pi / 4) + Gears[c.FirstPoint].OrbitAngle;
      const Point o = CentreOf(c.Centre), tool = CentreOf(c.Tool);
      const double x = tool.X - o.X, y = tool.Y - o.Y;
      const double s = x * std::cos(turn) - y * std::sin(turn);
      const double q = y * std::cos(turn) + x * std::sin(turn);
      EXPECT_NEAR(s * s / (radius * radius) + q * q / ((radius - 2 * e) * (radius - 2 * e)), 1,
                  c.Tolerance)
          << "variant " << c.Variant << " at " << c.Position << " tick " << t;
      Tick(10);
    }
  }
}

TEST_F(RouletteCurvesInClocksAndLathesTest, ReuleauxToolCirclesTwiceAsFastAsTheWorkpiece) {
  Form.TrackBar.SetPosition(10);
  BuildGearbox(kId, 25, true);
  EXPECT_NEAR(AbsoluteSpeed(3), 2 * AbsoluteSpeed(1), 1e-12);
  EXPECT_NEAR(AbsoluteSpeed(10), 0, 1e-12);  // the tool only translates
  for (const int crank : {5, 6, 8, 10}) EXPECT_EQ(Gears[crank].OrbitSpeed, AbsoluteSpeed(3));
  // Member 7 stands level with gear 3, the tool's link parallel to the crank.
  EXPECT_NEAR(CentreOf(7).Y, CentreOf(3).Y, 1e-9);
  Tick(137);
  const Point t8 = CentreOf(8), t10 = CentreOf(10), c7 = CentreOf(7), c9 = CentreOf(9);
  EXPECT_NEAR(t10.X - t8.X, c9.X - c7.X, 1e-9);
  EXPECT_NEAR(t10.Y - t8.Y, c9.Y - c7.Y, 1e-9);
  for (int c = 1; c <= CarrierCount; ++c) EXPECT_EQ(Carriers[c].Layer, 9) << c;
  EXPECT_EQ(Carriers[8].Label, "Drehmeißel");
  EXPECT_EQ(Carriers[8].EndMask, 1);
}

TEST_F(RouletteCurvesInClocksAndLathesTest, VolmerBeltsRunInsideTheTurningChuck) {
  BuildGearbox(kId, 26, true);
  EXPECT_NEAR(AbsoluteSpeed(1), 0, 1e-12);
  EXPECT_NEAR(AbsoluteSpeed(3), 1 * 5, 1e-12);  // the input turns the chuck
  // The belt 4-5-6 moves its length alike on each wheel, seen from the chuck.
  const double surface4 = 9 * Gears[4].RelativeSpeed;
  EXPECT_NEAR(6 * Gears[5].RelativeSpeed, surface4, 1e-12);
  EXPECT_NEAR(18 * Gears[6].RelativeSpeed, surface4, 1e-12);
  EXPECT_NEAR(AbsoluteSpeed(6), 0.5 * AbsoluteSpeed(3), 1e-12);
  EXPECT_EQ(Gears[8].OrbitSpeed, 0);  // the tool's centre line stands
  EXPECT_EQ(Gears[57].OrbitSpeed, 0);
  for (int k = 1; k <= GearCount; ++k) EXPECT_FALSE(Gears[k].TeethShown) << k;
  Language = "en";
  BuildGearbox(kId, 26, false);
  EXPECT_EQ(Gears[3].Name, "Input");
  EXPECT_EQ(Gears[7].Name, "Counterweight");
  EXPECT_EQ(Gears[8].Name, "Centerline for lathe tool");
  EXPECT_EQ(Carriers[4 + 5].Label, "Workpiece");
}

// [SECTION] Three clock mechanisms

struct SlotCase {
  int Slot;
  const char* Name;
  int Parent;
  int Curve;
  double Plane;
};

TEST_F(RouletteCurvesInClocksAndLathesTest, ClockMechanismsFillTwentyFixedSlots) {
  const std::vector<SlotCase> slots = {
      {1, "1", 0, 0, 0},   {2, "2", 0, 0, 0},   {3, "3", 0, 0, 0},   {4, "", 3, 1, 0},
      {5, "", 3, 2, 0},    {6, "1", 20, 0, 0},  {7, "2", 20, 0, 0},  {8, "2", 20, 0, 1},
      {9, "3", 20, 0, 1},  {10, "", 9, 3, 1},   {11, "", 9, 4, 1},   {12, "", 0, 0, 0},
      {13, "1", 12, 0, 0}, {14, "2", 12, 0, 0}, {15, "", 14, 5, 0},  {16, "", 14, 6, 0},
      {17, "", 14, 7, 0},  {18, "", 14, 8, 0},  {19, "", 0, 0, 0},   {20, "", 0, 0, 0},
  };
  for (const bool reset : {true, false}) {
    BuildGearbox(kId, 27, reset);
    ASSERT_EQ(GearCount, 20) << reset;
    for (const auto& s : slots) {
      const std::string at = "slot " + std::to_string(s.Slot) + (reset ? "" : " in place");
      EXPECT_EQ(Gears[s.Slot].Name, s.Name) << at;
      EXPECT_EQ(Gears[s.Slot].Parent, s.Parent) << at;
      EXPECT_EQ(Gears[s.Slot].TracedCurve, s.Curve) << at;
      EXPECT_EQ(Gears[s.Slot].Plane, s.Plane) << at;
    }
  }
  EXPECT_EQ(CurvesInUse(), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  for (int k = 1; k <= MaxCurves; ++k) EXPECT_EQ(Curves[k].Color, 0x800000u) << k;
  EXPECT_EQ(Gears[8].Partner, 7);
  EXPECT_EQ(Gears[8].ToothCount, 21);
  // Each mechanism's idler meshes, its first gear stands still.
  EXPECT_NEAR(CentreDistance(2, 3), 0.5 * (21 + 20), 1e-9);
  EXPECT_NEAR(CentreDistance(8, 9), 0.5 * (21 + 40), 1e-9);
  EXPECT_NEAR(CentreDistance(13, 14), 0.5 * (80 - 40), 1e-9);
  for (const int still : {1, 6, 13}) EXPECT_NEAR(AbsoluteSpeed(still), 0, 1e-12) << still;
  // The frame and the mechanisms' hidden centres.
  EXPECT_EQ(Gears[19].ToothCount, 120);
  EXPECT_EQ(Gears[19].BodyRadius, 62);
  EXPECT_NEAR(CentreDistance(0, 20), 95.7, 1e-9);
  EXPECT_EQ(Gears[20].BodyRadius, 43.5 + 18);
  EXPECT_EQ(Gears[12].BodyRadius, 43.5 + 2);
}

// The pens of the second and third mechanisms: a gear of half the circle's size rolls inside it,
// so the pen adds a turn one way to the gear's orbit the other way, and draws an ellipse with
// semi-axes e + d and |e − d| (e the gear's orbit radius, d the pen's) whose major axis lies
// halfway between the two directions.
TEST_F(RouletteCurvesInClocksAndLathesTest, HalfSizeGearsDrawEllipses) {
  struct PenCase {
    int Centre, Gear, Pen;
  };
  const std::vector<PenCase> pens = {{20, 9, 10}, {20, 9, 11}, {12, 14, 15},
                                     {12, 14, 16}, {12, 14, 17}, {12, 14, 18}};
  BuildGearbox(kId, 27, true);
  Tick(333);  // start anywhere
  for (const auto& c : pens) {
    const double e = Gears[c.Gear].Distance, d = Gears[c.Pen].Distance;
    const double axis = 0.5 * (Gears[c.Gear].PositionAngle + Gears[c.Gear].OrbitAngle +
                               Gears[c.Pen].PositionAngle + Gears[c.Pen].OrbitAngle);
    const std::vector<GearDat> saved(Gears.begin(), Gears.begin() + GearCount + 1);
    double farthest = 0;
    for (int t = 0; t < 1000; t += 7) {
      const Point o = CentreOf(c.Centre), p = CentreOf(c.Pen);
      const double x = p.X - o.X, y = p.Y - o.Y;
      const double major = x * std::sin(axis) + y * std::cos(axis);
      const double minor = x * std::cos(axis) - y * std::sin(axis);
      EXPECT_NEAR(major * major / ((e + d) * (e + d)) + minor * minor / ((e - d) * (e - d)), 1,
                  1e-9)
          << "pen " << c.Pen << " tick " << t;
      farthest = std::max(farthest, std::hypot(x, y));
      Tick(7);
    }
    EXPECT_NEAR(farthest, e + d, 0.1) << "pen " << c.Pen;
    std::copy(saved.begin(), saved.end(), Gears.begin());
  }
}

// [SECTION] Rebuilds in place

TEST_F(RouletteCurvesInClocksAndLathesTest, LathesRebuildInPlaceKeepingTheirAngles) {
  ExpectRebuildInPlaceKeepsAngles(kId, 25);
  ExpectRebuildInPlaceKeepsAngles(kId, 26);
}

// The clock mechanisms keep their running angles. Each pen is set afresh from its gear's drawn
// turn, which holds the tooth phase the first build's mesh analysis gave the gear: the pen comes
// back within a tooth of where the animation had taken it.
TEST_F(RouletteCurvesInClocksAndLathesTest, ClockMechanismsRebuildKeepingTheirAngles) {
  BuildGearbox(kId, 27, true);
  Tick(150);
  std::vector<GearDat> before(Gears.begin(), Gears.begin() + GearCount + 1);
  std::vector<Point> centres;
  for (int k = 0; k <= GearCount; ++k) centres.push_back(k == 0 ? Point{} : CentreOf(k));
  BuildGearbox(kId, 27, false);
  ASSERT_EQ(GearCount, 20);
  for (int k = 1; k <= GearCount; ++k) {
    const Point p = CentreOf(k);
    const double moved = std::hypot(p.X - centres[k].X, p.Y - centres[k].Y);
    const int gear = Gears[k].Parent;
    if (Gears[k].TracedCurve == 0) {
      EXPECT_EQ(Gears[k].OrbitAngle, before[k].OrbitAngle) << k;
      EXPECT_EQ(Gears[k].SpinAngle, before[k].SpinAngle) << k;
      EXPECT_NEAR(moved, 0, 1e-9) << k;
    } else {
      EXPECT_LT(moved, Gears[k].Distance * 2 * Pi / Gears[gear].ToothCount) << "pen " << k;
    }
  }
}

// The clock and the module restart all but their first gear on every build, so these members
// come back to where a new choice puts them; the first gear keeps its turn, but for the tooth
// phase the forced mesh analysis gives it again.
TEST_F(RouletteCurvesInClocksAndLathesTest, ClockAndModuleRestartAllButTheirFirstGear) {
  for (const auto& [variant, last] : {std::pair{23, 8}, std::pair{24, 6}}) {
    BuildGearbox(kId, variant, true);
    std::vector<Point> fresh;
    for (int k = 0; k <= GearCount; ++k) fresh.push_back(k == 0 ? Point{} : CentreOf(k));
    Tick(150);
    const GearDat first = Gears[1];
    BuildGearbox(kId, variant, false);
    EXPECT_LT(std::fabs(Gears[1].SpinAngle - first.SpinAngle), 2 * Pi / first.ToothCount)
        << variant;
    EXPECT_NE(first.SpinAngle, 0) << variant;  // it had turned
    for (int k = 2; k <= last; ++k) EXPECT_EQ(Gears[k].OrbitAngle, 0) << variant << " " << k;
    for (int k = 2; k <= GearCount; ++k) {
      EXPECT_NEAR(CentreOf(k).X, fresh[k].X, 1e-9) << variant << " " << k;
      EXPECT_NEAR(CentreOf(k).Y, fresh[k].Y, 1e-9) << variant << " " << k;
    }
  }
}

}  // namespace
}  // namespace tavrix::test::RouletteCurvesInClocksAndLathesTestFile
