// Dwell, crank and parallel-guide mechanisms: the dwell mechanisms with slider cranks and yokes
// (172), the crank with an eccentric at the rod bearing (177), the gear knee (185) and the
// parallel guide (230). Besides counts, titles and the slider, the paths the linkages trace are
// followed over whole turns of the input with the model's own tick and the renderer's geometry.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "foundation/Numeric.h"
#include "foundation/jvMath.h"
#include "model/Animation.h"
#include "model/plv_calc.h"
#include "model/plv_gph.h"

namespace tavrix::test::DwellAndCrankMechanismsTestFile {
namespace {

FloatPoint Centre(int Gear) {
  FloatPoint p;
  GetGearCentre(Gear, p.X, p.Y);
  return p;
}

double Distance(FloatPoint A, FloatPoint B) { return std::hypot(A.X - B.X, A.Y - B.Y); }

// The pin of arm A where the renderer puts it: on the gear's drawn rotation plus CrankAngle.
FloatPoint CrankPin(int A) {
  const ArmDat& arm = Arms[A];
  const GearDat& gear = Gears[arm.Gear];
  const FloatPoint g = Centre(arm.Gear);
  const double phi = gear.SpinOffset + gear.SpinAngle + arm.CrankAngle;
  return {g.X + arm.CrankRadius * std::sin(phi), g.Y + arm.CrankRadius * std::cos(phi)};
}

// Ticks for Turns turns of a member turning at Speed (the build has scaled the speeds).
int TicksFor(double Turns, double Speed) {
  return static_cast<int>(Round(Turns * 2 * Pi / (std::fabs(Speed) * AnimationStep())));
}

// One tick of the animation, the coupling on as the drawing pass leaves it.
void Tick() {
  CouplingActive = AnyCouplingDriver();
  AdvanceAnimation(AnimationStep());
}

std::string At(int Id, int Variant) { return std::to_string(Id) + ":" + std::to_string(Variant); }

class DwellAndCrankTest : public CatalogueTest {};

// Positions along a straight path, sampled once per tick over whole cycles: the stroke, and the
// share of the cycle the point spends within 1 % of the stroke of either end. A harmonic motion
// spends 6.4 % there at each end; a dwell several times as much.
struct Path {
  std::vector<double> Positions;

  double Low() const { return *std::min_element(Positions.begin(), Positions.end()); }
  double High() const { return *std::max_element(Positions.begin(), Positions.end()); }
  double Stroke() const { return High() - Low(); }
  double ShareNear(double End) const {
    const double band = 0.01 * Stroke();
    const auto n = std::count_if(Positions.begin(), Positions.end(),
                                 [&](double x) { return std::fabs(x - End) <= band; });
    return static_cast<double>(n) / Positions.size();
  }
};

// [SECTION] Example 172: counts, titles and members

struct DwellBuildCase {
  int Variant;
  int Gears, Carriers, Arms, Wraps;
  const char* LineDe;
  const char* LineEn;
};

TEST_F(DwellAndCrankTest, DwellMechanismsBuildTheirMembersAndTitles) {
  const std::vector<DwellBuildCase> cases = {
      {1, 8, 6, 2, 0, "Rastgetriebe mit Schubkurbel", "Dwell mechanism with slider crank"},
      {2, 8, 6, 2, 0, "Rastgetriebe mit Schubkurbel", "Dwell mechanism with slider crank"},
      {3, 11, 4, 0, 2, "Rastgetriebe mit Kurbelschlaufe", "Dwell mechanism with scotch yoke"},
      {4, 11, 4, 2, 2, "Rastgetriebe mit Kurbelschlaufe", "Dwell mechanism with scotch yoke"},
  };
  for (const auto& c : cases) {
    const std::string at = At(172, c.Variant);
    Language = "de";
    BuildGearbox(172, c.Variant, true);
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(CarrierCount, c.Carriers) << at;
    EXPECT_EQ(ArmCount, c.Arms) << at;
    EXPECT_EQ(WrapCount, c.Wraps) << at;
    EXPECT_EQ(TitleLines[0], "Offenes Planetengetriebe") << at;
    EXPECT_EQ(TitleLines[1], c.LineDe) << at;
    EXPECT_EQ(HintLines()[1], "Geradschubkurbel") << at;
    EXPECT_EQ(ExampleHelpContext, 570) << at;
    EXPECT_FALSE(CentreOnOrigin) << at;
    EXPECT_FALSE(TrackBarUsed) << at;
    EXPECT_EQ(SpeedScale, 2.0) << at;
    Language = "en";
    BuildGearbox(172, c.Variant, false);
    EXPECT_EQ(TitleLines[0], "Open planetary gear train") << at;
    EXPECT_EQ(TitleLines[1], c.LineEn) << at;
  }
}

// The crank gear "3" and its crank: a third of the centre gear (1) or two thirds of it (2).
TEST_F(DwellAndCrankTest, SliderCrankGearsSizeTheirCranks) {
  struct Case { int Variant; double Teeth, Distance, Spin, RingCrankAngle; };
  for (const Case& c : {Case{1, 25, 25, Pi, Pi}, Case{2, 50, 12.5, 3 * Pi / 2, 3 * Pi / 2}}) {
    BuildGearbox(172, c.Variant, true);
    const std::string at = At(172, c.Variant);
    const GearDat& crank = Gears[4];
    EXPECT_EQ(crank.ToothCount, c.Teeth) << at;
    EXPECT_EQ(crank.Distance, c.Distance) << at;
    EXPECT_EQ(crank.SpinOffset, c.Spin) << at;
    EXPECT_EQ(Arms[1].CrankRadius, c.Teeth / 2) << at;
    EXPECT_EQ(Gears[8].ToothCount, c.Teeth) << at;
    EXPECT_EQ(Gears[8].PositionAngle, c.RingCrankAngle) << at;
    EXPECT_EQ(Arms[1].RodLength, 100) << at;
    EXPECT_EQ(Arms[2].RodLength, 100) << at;
    // Gear 3 is gear 2's second gear on the shaft: the same member in the plane of the crank gear.
    EXPECT_EQ(Gears[3].Name, "2") << at;
    EXPECT_EQ(Gears[3].Distance, Gears[2].Distance) << at;
    EXPECT_EQ(Gears[3].Plane, 0) << at;
    EXPECT_EQ(AbsoluteSpeed(3), AbsoluteSpeed(2)) << at;
    EXPECT_NEAR(Distance(Centre(3), Centre(4)), 0.5 * (19 + c.Teeth), 1e-9) << at;
    // Both centre gears are held.
    EXPECT_EQ(AbsoluteSpeed(1), 0) << at;
    EXPECT_EQ(AbsoluteSpeed(7), 0) << at;
  }
  EXPECT_EQ(MeshCount, 3);  // 1-2, 3-4 and 7-8
}

TEST_F(DwellAndCrankTest, YokesPlacePinsInsideOrBeyondTheirPlanets) {
  struct Case { int Variant; double Planet, Pin, SecondPlanet, SecondPin; };
  const Case cases[] = {{3, 24, 6, 18, 3}, {4, 48, 48, 54, 57}};
  for (const Case& c : cases) {
    BuildGearbox(172, c.Variant, true);
    const std::string at = At(172, c.Variant);
    EXPECT_EQ(Gears[2].ToothCount, c.Planet) << at;
    EXPECT_EQ(Gears[3].Parent, 2) << at;
    EXPECT_NEAR(Gears[3].Distance, c.Pin, 1e-12) << at;
    EXPECT_EQ(Gears[7].ToothCount, c.SecondPlanet) << at;
    EXPECT_EQ(Gears[8].Parent, 7) << at;
    EXPECT_NEAR(Gears[8].Distance, c.SecondPin, 1e-12) << at;
    for (const int w : {1, 2}) {
      EXPECT_EQ(Wraps[w].Color, 0x800000u) << at;
      EXPECT_EQ(Wraps[w].PinColor, 0x00FFFFu) << at;
      EXPECT_EQ(Wraps[w].SlotLength1, Wraps[w].SlotLength2) << at;
    }
    EXPECT_EQ(Wraps[1].GuideGear, 1) << at;
    EXPECT_EQ(Wraps[1].PinGear, 3) << at;
    EXPECT_EQ(Wraps[2].GuideGear, 6) << at;
    EXPECT_EQ(Wraps[2].PinGear, 8) << at;
  }
  // Variant 4's bare cranks reach the pins.
  EXPECT_EQ(Arms[1].Gear, 2);
  EXPECT_EQ(Arms[1].CrankRadius, 48);
  EXPECT_EQ(Arms[2].Gear, 7);
  EXPECT_EQ(Arms[2].CrankRadius, 57);
  EXPECT_EQ(Arms[1].RodLength, 0);
}

// [SECTION] Example 172: the dwell, followed over whole cycles

enum class Dwells { AtHigh, AtLow, AtBoth };

struct DwellCase {
  int Variant;
  bool Yoke;     // a yoke record; otherwise an arm's slider
  int Record;    // its index
  int Turns;     // carrier turns until the pin's curve closes
  double Stroke;
  Dwells Where;
};

// A slider's place on its guide (the renderer's rod-end solution, which must reach the guide
// within its ends) or a yoke's foot on its guide, measured along the guide from the guide gear;
// the yoke's pin must stay within its slot bar.
double LinkagePosition(const DwellCase& C, const std::string& At) {
  if (!C.Yoke) {
    const ArmDat& arm = Arms[C.Record];
    const RodEndDat end = SolveRodEnd(arm.GuidePoints, CrankPin(C.Record), arm.RodLength);
    EXPECT_TRUE(end.Valid) << At;
    EXPECT_NEAR(end.End.Y, arm.GuidePoints[1].Y, 1e-9) << At;
    return end.End.X;
  }
  const WrapDat& yoke = Wraps[C.Record];
  const FloatPoint guide = Centre(yoke.GuideGear), pin = Centre(yoke.PinGear);
  const FloatPoint foot = ProjectOnLine(pin, guide, yoke.GuideAngle);
  const double across = pin.Y - foot.Y;  // the guide is horizontal
  EXPECT_LE(across, yoke.SlotLength1) << At;
  EXPECT_GE(across, -yoke.SlotLength2) << At;
  return foot.X - guide.X;
}

// Each mechanism over its whole cycle: the stroke, and where the point stands still. The slider
// cranks dwell while the pin runs along a side of its three-cusped curve, bent to the rod's
// radius; the yokes while the pin's path runs square to the guide. The second yoke of variant 4
// almost stands at both ends (it steps back a little there).
TEST_F(DwellAndCrankTest, SlidersAndYokesDwellAtTheirEnds) {
  const std::vector<DwellCase> cases = {
      {1, false, 1, 1, 50.83, Dwells::AtHigh}, {1, false, 2, 1, 50.83, Dwells::AtLow},
      {2, false, 1, 2, 50.83, Dwells::AtHigh}, {2, false, 2, 2, 50.83, Dwells::AtLow},
      {3, true, 1, 1, 48, Dwells::AtHigh},     {3, true, 2, 1, 48, Dwells::AtBoth},
      {4, true, 1, 2, 96, Dwells::AtHigh},     {4, true, 2, 3, 98.77, Dwells::AtBoth},
  };
  for (const DwellCase& c : cases) {
    const std::string at = At(172, c.Variant) + (c.Yoke ? " yoke " : " slider ") +
                           std::to_string(c.Record);
    BuildGearbox(172, c.Variant, true);
    const int ticks = TicksFor(c.Turns, Gears[2].OrbitSpeed);  // the carrier is the input
    Path path;
    for (int t = 0; t < ticks; ++t, Tick()) path.Positions.push_back(LinkagePosition(c, at));
    EXPECT_NEAR(path.Stroke(), c.Stroke, 0.01) << at;
    const double high = path.ShareNear(path.High()), low = path.ShareNear(path.Low());
    const bool dwellHigh = c.Where != Dwells::AtLow, dwellLow = c.Where != Dwells::AtHigh;
    // A dwell holds the point for at least 15 % of the cycle; a plain turn at the other end
    // for less than a harmonic motion would.
    EXPECT_TRUE(dwellHigh ? high >= 0.15 : high < 0.064) << at << ": " << high;
    EXPECT_TRUE(dwellLow ? low >= 0.15 : low < 0.064) << at << ": " << low;
  }
}

TEST_F(DwellAndCrankTest, BareCranksCarryTheYokePins) {
  BuildGearbox(172, 4, true);
  const int ticks = TicksFor(6, Gears[2].OrbitSpeed);
  for (int t = 0; t < ticks; t += 7) {
    for (int k = 0; k < 7; ++k) Tick();
    EXPECT_NEAR(Distance(CrankPin(1), Centre(3)), 0, 1e-9) << t;
    EXPECT_NEAR(Distance(CrankPin(2), Centre(8)), 0, 1e-9) << t;
  }
}

// [SECTION] Example 177

TEST_F(DwellAndCrankTest, EccentricCrankFixesItsTwelveSlots) {
  BuildGearbox(177, 1, true);
  EXPECT_EQ(GearCount, 12);
  EXPECT_EQ(HintLines()[1], "Exzenter_am_Pleuellager");
  EXPECT_EQ(TitleLines[0], "Kurbeltrieb mit Exzenter am Pleuellager und Planetengetriebe");
  EXPECT_EQ(TitleLines[1], "");
  EXPECT_EQ(ExampleHelpContext, 720);
  EXPECT_TRUE(SectionView2);
  EXPECT_FALSE(CentreOnOrigin);
  EXPECT_EQ(Gears[10].Name, "Exzenter");
  EXPECT_EQ(Gears[12].Name, "Kurbelwelle");
  EXPECT_EQ(Gears[10].FillColor, 0xFF8888u);  // MemberPalette[3]
  EXPECT_EQ(Gears[12].FillColor, 0x88FFFFu);  // ModelBackgroundColors[1]
  EXPECT_EQ(Gears[7].FillColor, 0x88FFFFu);
  EXPECT_EQ(Arms[1].WebColor, 0xFF8888u);
  EXPECT_EQ(Arms[2].WebColor, 0x88FFFFu);
  Language = "en";
  BuildGearbox(177, 1, false);
  EXPECT_EQ(GearCount, 12);
  EXPECT_EQ(TitleLines[0], "Crank mechanism with eccentric connector and planetary gears");
  EXPECT_EQ(Gears[10].Name, "Eccentric");
  EXPECT_EQ(Gears[12].Name, "Crank shaft");
}

TEST_F(DwellAndCrankTest, EccentricCrankShiftsCancelAndTheRodSwingsWithTheShaft) {
  BuildGearbox(177, 1, true);
  const double m4 = 175 / 1.5 / 25;
  EXPECT_DOUBLE_EQ(Gears[4].ProfileShift, -m4);  // the module's value, taken as a factor
  EXPECT_DOUBLE_EQ(Gears[5].ProfileShift, m4);
  EXPECT_DOUBLE_EQ(Gears[5].BodyRadius, 0.5 * m4 * 50 - 3 * m4 + m4);
  EXPECT_NEAR(PitchRadius(Gears[4]) + PitchRadius(Gears[5]), 175, 1e-9);
  ASSERT_EQ(MeshCount, 3);  // 2-3, 4-5 and 8-9
  EXPECT_DOUBLE_EQ(Gears[11].SpinCouplingGain, SafeArcSin(50.0 / 270));
  EXPECT_EQ(Gears[11].CouplingDriver, 6);
  // The shaft turns at 1 (scaled to 2), the ring at half that, and the planet on the pin not at
  // all: the eccentric is carried round without turning.
  EXPECT_DOUBLE_EQ(AbsoluteSpeed(2), 2);
  EXPECT_DOUBLE_EQ(AbsoluteSpeed(8), 1);
  EXPECT_DOUBLE_EQ(AbsoluteSpeed(9), 0);
  EXPECT_EQ(HolePitches[1].PocketDistance, 50);
  EXPECT_NEAR(RollerRings[1].HubRadius, 1.1 * 35 + 2 * m4, 1e-12);
}

// Over a turn of the crank shaft the piston runs on the straight guide x = E between its two
// dead centres, 2E apart; the eccentric only translates, and the crank web ends on the crank pin.
TEST_F(DwellAndCrankTest, EccentricCrankPistonRunsStraight) {
  BuildGearbox(177, 1, true);
  const int ticks = TicksFor(1, AbsoluteSpeed(2));
  Path piston;
  for (int t = 0; t <= ticks; ++t, Tick()) {
    const RodEndDat end = SolveRodEnd(Arms[1].GuidePoints, CrankPin(1), Arms[1].RodLength);
    ASSERT_TRUE(end.Valid) << "tick " << t;
    EXPECT_EQ(end.End.X, 50) << t;
    piston.Positions.push_back(end.End.Y);
    const FloatPoint eccentric = Centre(10), planet = Centre(9);
    EXPECT_NEAR(eccentric.X - planet.X, 50, 1e-9) << t;
    EXPECT_NEAR(eccentric.Y - planet.Y, 0, 1e-9) << t;
    EXPECT_NEAR(Distance(Centre(11), eccentric), 0, 1e-9) << t;  // the rod's big end
    EXPECT_NEAR(Distance(CrankPin(2), Centre(7)), 0, 1e-9) << t;
  }
  EXPECT_NEAR(piston.High(), -221, 1e-6);
  EXPECT_NEAR(piston.Low(), -321, 1e-6);
}

// [SECTION] Example 185

TEST_F(DwellAndCrankTest, GearKneeStartsStraightOnANewChoice) {
  for (const int variant : {1, 2}) {
    const std::string at = At(185, variant);
    Form.TrackBar = {0, 50, 13, 0};
    BuildGearbox(185, variant, true);
    EXPECT_TRUE(TrackBarUsed) << at;
    EXPECT_EQ(Form.TrackBar.Min, 0) << at;
    EXPECT_EQ(Form.TrackBar.Max, 20) << at;
    EXPECT_EQ(Form.TrackBar.Position, 0) << at;
    EXPECT_NEAR(Gears[2].PositionAngle, Pi + 25 * Pi / 180, 1e-12) << at;
    EXPECT_NEAR(Gears[4].PositionAngle, Pi - 25 * Pi / 180, 1e-12) << at;
    for (int k = 1; k <= GearCount; ++k) EXPECT_EQ(Gears[k].SpinOffset, 0) << at << " gear " << k;
    EXPECT_EQ(TitleLines[0], "Offenes Planetengetriebe") << at;
    EXPECT_EQ(TitleLines[1], "  Räderknie") << at;
    EXPECT_EQ(ExampleHelpContext, 660) << at;
  }
  Language = "en";
  BuildGearbox(185, 1, true);
  EXPECT_EQ(TitleLines[0], "Open planetary gear train");
  EXPECT_EQ(TitleLines[1], "  Gear train with fixed and swaying axes");
}

TEST_F(DwellAndCrankTest, GearKneeCountsAndSpeeds) {
  struct Case { int Variant, Gears, Carriers; int Frame; double FrameSpeed; };
  const Case cases[] = {{1, 6, 4, 6, -35 / 131.1}, {2, 9, 9, 9, 0}};
  for (const Case& c : cases) {
    const std::string at = At(185, c.Variant);
    BuildGearbox(185, c.Variant, true);
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(CarrierCount, c.Carriers) << at;
    EXPECT_EQ(MeshCount, c.Variant == 1 ? 4 : 8) << at;  // variant 2 closes on gear "5"
    EXPECT_EQ(Gears[c.Frame].FillColor, 0u) << at;
    EXPECT_NEAR(Gears[c.Frame].ToothCount, 131.1, 1e-12) << at;
    EXPECT_DOUBLE_EQ(Gears[c.Frame].RelativeSpeed, c.FrameSpeed) << at;
    for (int k = 1; k <= GearCount; ++k) EXPECT_EQ(Gears[k].OrbitSpeed, 0) << at;
    EXPECT_EQ(AbsoluteSpeed(1), 1) << at;
    EXPECT_DOUBLE_EQ(AbsoluteSpeed(5), 1) << at;
  }
}

// The slider swings the arms; the swaying gears turn as if they had rolled there, so the teeth
// stay in mesh: a fresh alignment of the tooth phases after the swing finds nothing to turn.
TEST_F(DwellAndCrankTest, GearKneeSwaysWithTheSliderKeepingItsTeethInMesh) {
  for (const int variant : {1, 2}) {
    const std::string at = At(185, variant);
    BuildGearbox(185, variant, true);
    for (int t = 0; t < 37; ++t) Tick();
    Form.SetTrackBarPosition(20);
    BuildGearbox(185, variant, false);
    EXPECT_NEAR(Gears[2].PositionAngle, 245 * Pi / 180, 1e-12) << at;
    EXPECT_NEAR(Gears[4].PositionAngle, 115 * Pi / 180, 1e-12) << at;
    EXPECT_NEAR(Gears[2].SpinOffset, (35.0 / 17 + 1) * 40 * Pi / 180, 1e-12) << at;
    EXPECT_NEAR(Gears[4].SpinOffset, -(35.0 / 17 + 1) * 40 * Pi / 180, 1e-12) << at;
    EXPECT_EQ(Gears[3].SpinOffset, 0) << at;
    std::vector<double> spins;
    for (int k = 1; k <= GearCount; ++k) spins.push_back(Gears[k].SpinAngle);
    AnalyseMeshes();
    EXPECT_EQ(MeshCount, variant == 1 ? 4 : 8) << at;
    for (int k = 1; k <= GearCount; ++k) {
      const double pitch = 2 * Pi / Gears[k].ToothCount;
      EXPECT_NEAR(std::remainder(Gears[k].SpinAngle - spins[k - 1], pitch), 0, 1e-9)
          << at << " gear " << k;
    }
  }
}

// A rebuild in place may find the slider wherever another example's range left it; the knee
// still opens no further than 65 degrees.
TEST_F(DwellAndCrankTest, GearKneeKeepsTheKneeWithinItsRange) {
  BuildGearbox(185, 1, true);
  Form.TrackBar = {0, 100, 60, 0};
  BuildGearbox(185, 1, false);
  EXPECT_NEAR(Gears[2].PositionAngle, 245 * Pi / 180, 1e-12);
  EXPECT_NEAR(Gears[2].SpinOffset, (35.0 / 17 + 1) * 40 * Pi / 180, 1e-12);
}

// [SECTION] Example 230

TEST_F(DwellAndCrankTest, ParallelGuideRingsOfSixAndEight) {
  struct Case { int Variant, Guided, Gears, Carriers; double Driver; };
  const Case cases[] = {{1, 6, 14, 19, 18}, {2, 8, 18, 25, 32}};
  for (const Case& c : cases) {
    const std::string at = At(230, c.Variant);
    BuildGearbox(230, c.Variant, true);
    const int n = c.Guided;
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(CarrierCount, c.Carriers) << at;
    EXPECT_EQ(Gears[2].ToothCount, c.Driver) << at;
    for (int k = 1; k <= GearCount; ++k) EXPECT_EQ(Gears[k].BodyRadius, 1.0) << at;
    // Gear 2 meets the first gear "3"; each gear "4" touches both its neighbours "3".
    const auto meshes = [](int A, int B) {
      for (int m = 1; m <= MeshCount; ++m)
        if ((Meshes[m][1].Gear == A && Meshes[m][2].Gear == B) ||
            (Meshes[m][1].Gear == B && Meshes[m][2].Gear == A))
          return true;
      return false;
    };
    EXPECT_TRUE(meshes(1, 2)) << at;
    EXPECT_TRUE(meshes(2, 3)) << at;
    for (int j = 1; j <= n; ++j) {
      const int idler = n + 2 + j, left = 2 + j, right = 2 + j % n + 1;
      EXPECT_EQ(Gears[idler].Name, "4") << at;
      EXPECT_TRUE(meshes(idler, left)) << at << " idler " << j;
      EXPECT_TRUE(meshes(idler, right)) << at << " idler " << j;
    }
    EXPECT_EQ(MeshCount, 2 + 2 * n) << at;
  }
}

TEST_F(DwellAndCrankTest, ParallelGuideTitles) {
  BuildGearbox(230, 1, true);
  EXPECT_EQ(TitleLines[0], "Räderparallelführung");
  EXPECT_EQ(TitleLines[1], "(Anwendung z. B. in Verseilmaschinen)");
  EXPECT_EQ(ExampleHelpContext, 810);
  EXPECT_EQ(HintLines()[1], "Raederparallelfuehrung");
  Language = "en";
  BuildGearbox(230, 2, false);
  EXPECT_EQ(TitleLines[0], "Parallel guide");
  EXPECT_EQ(TitleLines[1], "");
  EXPECT_EQ(HintLines()[3], "---");
}

// While the carrier takes the guided gears once round the sun, each keeps its orientation.
TEST_F(DwellAndCrankTest, ParallelGuideKeepsTheGuidedGearsOriented) {
  for (const int variant : {1, 2}) {
    const std::string at = At(230, variant);
    BuildGearbox(230, variant, true);
    const int n = GearCount / 2 - 1;
    std::vector<double> drawn;
    for (int k = 3; k <= n + 2; ++k) drawn.push_back(Gears[k].SpinOffset + Gears[k].SpinAngle);
    const FloatPoint start = Centre(3);
    const int ticks = TicksFor(1, Gears[3].OrbitSpeed);
    for (int t = 1; t <= ticks; ++t) {
      Tick();
      for (int k = 3; k <= n + 2; ++k) {
        ASSERT_NEAR(Gears[k].SpinOffset + Gears[k].SpinAngle, drawn[k - 3], 1e-12)
            << at << " gear " << k << " tick " << t;
      }
      if (t == ticks / 2) {
        EXPECT_GT(Distance(Centre(3), start), 90) << at;  // half way round
      }
    }
    EXPECT_NEAR(Distance(Centre(3), start), 0, 1e-9) << at;
    EXPECT_GT(std::fabs(AbsoluteSpeed(n + 3)), 1) << at;  // the idlers do turn
  }
}

// [SECTION] Rebuilds in place

TEST_F(DwellAndCrankTest, RebuildInPlaceKeepsEveryMemberTurning) {
  for (int variant = 1; variant <= 4; ++variant) ExpectRebuildInPlaceKeepsAngles(172, variant);
  ExpectRebuildInPlaceKeepsAngles(177, 1);
  for (const int variant : {1, 2}) {
    ExpectRebuildInPlaceKeepsAngles(185, variant);
    ExpectRebuildInPlaceKeepsAngles(230, variant);
  }
}

}  // namespace
}  // namespace tavrix::test::DwellAndCrankMechanismsTestFile
