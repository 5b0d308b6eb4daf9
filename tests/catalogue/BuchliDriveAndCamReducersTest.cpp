// Buchli drive (142), cam reducer (145) and hydraulic motor (146): members and titles, the second
// Buchli drive beside the first, the levers' rocking that keeps the links at their length, the
// slider's slippage, and the cams' contact with the rollers over a full turn of the input.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "ProfileContact.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "model/Animation.h"
#include "model/plv_calc.h"

namespace tavrix::test::BuchliDriveAndCamReducersTestFile {
namespace {

class CamsAndLeversTest : public CatalogueTest {
 protected:
  static Point2D Centre(int Gear) {
    Point2D c;
    GetGearCentre(Gear, c.X, c.Y);
    return c;
  }

  static int CountNamed(const std::string& Name) {
    return static_cast<int>(std::count_if(Gears.begin() + 1, Gears.begin() + GearCount + 1,
                                          [&](const GearDat& g) { return g.Name == Name; }));
  }

  static void Tick(int Ticks) {
    for (int t = 0; t < Ticks; ++t) {
      CouplingActive = AnyCouplingDriver();
      AdvanceAnimation(AnimationStep());
    }
  }
};

// [SECTION] Titles

struct TitleCase {
  int Id, Variant;
  const char* Key;
  const char* German;
  const char* English;
  int Help;
};

TEST_F(CamsAndLeversTest, TitlesAndHelpTopicsInBothLanguages) {
  const std::vector<TitleCase> cases = {
      {142, 1, "Buchli_Antrieb", "Buchli-Antrieb", "Buchli drive", 580},
      {142, 2, "Buchli_Antrieb", "Buchli-Antrieb", "Buchli drive", 580},
      {145, 5, "Kurvengetriebe", "Kurvengetriebe", "Speed reducer with cams", 390},
      {146, 1, "Hydromotor", "Hydromotor", "Hydraulic motor", 400},
      {146, 3, "Hydromotor", "Hydromotor", "Hydraulic motor", 400},
  };
  for (const TitleCase& c : cases) {
    const std::string at = std::to_string(c.Id) + ":" + std::to_string(c.Variant);
    for (const bool english : {false, true}) {
      Language = english ? "en" : "de";
      Build(c.Id, c.Variant);
      EXPECT_EQ(TitleLines[0], english ? c.English : c.German) << at;
      const auto lines = HintLines();
      ASSERT_EQ(lines.size(), 5u) << at;
      EXPECT_EQ(lines[1], c.Key) << at;
      EXPECT_EQ(lines[3], "---") << at;  // no second title line
      EXPECT_EQ(ExampleHelpContext, c.Help) << at;
      EXPECT_EQ(ModelId[SlotA], 0) << at;  // no 3D model
    }
  }
}

// [SECTION] Example 142

struct BuchliCase {
  int Variant;
  int Gears, Arms;
  bool Section;  // SectionView2
};

TEST_F(CamsAndLeversTest, BuchliDriveOneOrTwoDrives) {
  for (const BuchliCase& c : {BuchliCase{1, 7, 2, true}, BuchliCase{2, 14, 4, false}}) {
    Build(142, c.Variant);
    const std::string at = "variant " + std::to_string(c.Variant);
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(ArmCount, c.Arms) << at;
    EXPECT_EQ(SectionView2, c.Section) << at;
    EXPECT_FALSE(CentreOnOrigin) << at;
    EXPECT_FALSE(TrackBarUsed) << at;
    ASSERT_EQ(RollerRingCount, 1) << at;
    EXPECT_EQ(RollerRings[1].SpokeCount, 9) << at;
    EXPECT_EQ(RollerRings[1].RimLineShown, !c.Section) << at;
    // Every lever's link ends on a point of an axle wheel.
    for (int a = 1; a <= ArmCount; ++a) {
      EXPECT_EQ(Gears[Arms[a].Gear].Name, "3") << at << " arm " << a;
      EXPECT_EQ(Gears[Gears[Arms[a].RodGear].Parent].Name, "4") << at << " arm " << a;
    }
  }
}

TEST_F(CamsAndLeversTest, SecondBuchliDriveStandsBesideTheFirstWithTheIdlerBetween) {
  Build(142, 2);
  const double e2 = 91.35;  // 1.05 · 87 teeth of the axle wheel
  const Point2D wheel = Centre(1), second = Centre(8);
  EXPECT_NEAR(second.X - wheel.X, e2, 1e-9);
  EXPECT_NEAR(second.Y, wheel.Y, 1e-9);
  EXPECT_NEAR(Centre(12).X - Centre(5).X, e2, 1e-9);  // the second axle wheel
  EXPECT_NEAR(Centre(12).Y, Centre(5).Y, 1e-9);

  ASSERT_EQ(Gears[9].Name, "1b");
  ASSERT_EQ(Gears[2].Name, "1a");
  const Point2D idler = Centre(9), pinion = Centre(2);
  EXPECT_NEAR(idler.X, e2 / 2, 1e-9);
  EXPECT_NEAR(idler.Y, -38.9075, 1e-4);
  EXPECT_NEAR(pinion.X, e2 / 2, 1e-9);
  EXPECT_NEAR(pinion.Y, -66.9075, 1e-4);
  // "1b" reaches both gear wheels "2" (pitch radii 41.5 and 18.5), "1a" (9.5) reaches "1b".
  EXPECT_NEAR(std::hypot(idler.X - wheel.X, idler.Y - wheel.Y), 60, 1e-9);
  EXPECT_NEAR(std::hypot(idler.X - second.X, idler.Y - second.Y), 60, 1e-9);
  EXPECT_NEAR(idler.Y - pinion.Y, 28, 1e-9);
  // Through the idler, the pinion turns the other way than the first drive's did, and both gear
  // wheels turn alike.
  EXPECT_NEAR(AbsoluteSpeed(2), 2 * 83.0 / 19, 1e-12);
  EXPECT_NEAR(AbsoluteSpeed(8), AbsoluteSpeed(1), 1e-12);

  // The copies keep their references within the second drive; the couplings stay on axle 5.
  EXPECT_EQ(Gears[10].Parent, 8);
  EXPECT_EQ(Gears[11].Parent, 8);
  EXPECT_EQ(Gears[13].Parent, 12);
  EXPECT_EQ(Gears[12].Partner, 8);
  EXPECT_EQ(Gears[10].CouplingDriver, 5);
  EXPECT_EQ(Arms[3].Gear, 10);
  EXPECT_EQ(Arms[4].RodGear, 14);
}

// The levers turn with the gear wheel and rock against each other with the axle: without the
// rocking (gain 0) a link would stretch from 44.8 to 56.0 over a turn, with it it stays near 50.
TEST_F(CamsAndLeversTest, BuchliLeversRockSoTheLinksKeepTheirLength) {
  for (const int variant : {1, 2}) {
    Build(142, variant);
    const std::string at = "variant " + std::to_string(variant);
    const double f = 0.15 * Pi;
    const int turn = static_cast<int>(1000 / (2 * SpeedFactor));  // the axle turns at 2
    double low = 1e9, high = -1e9, swingLow = 1e9, swingHigh = -1e9;
    const double start3 = Gears[3].SpinAngle - Gears[1].SpinAngle;
    const double start4 = Gears[4].SpinAngle - Gears[1].SpinAngle;
    for (int t = 0; t <= turn; t += 5) {
      for (int a = 1; a <= ArmCount; ++a) {
        const ArmDat& arm = Arms[a];
        const GearDat& lever = Gears[arm.Gear];
        const Point2D c = Centre(arm.Gear), end = Centre(arm.RodGear);
        const double pin = lever.SpinOffset + lever.SpinAngle + arm.CrankAngle;
        const double length = std::hypot(c.X + arm.CrankRadius * std::sin(pin) - end.X,
                                         c.Y + arm.CrankRadius * std::cos(pin) - end.Y);
        low = std::min(low, length);
        high = std::max(high, length);
      }
      const double swing3 = Gears[3].SpinAngle - Gears[1].SpinAngle - start3;
      const double swing4 = Gears[4].SpinAngle - Gears[1].SpinAngle - start4;
      EXPECT_NEAR(swing3, -swing4, 1e-9) << at << " tick " << t;  // equal levers rolling
      swingLow = std::min(swingLow, swing3);
      swingHigh = std::max(swingHigh, swing3);
      Tick(5);
    }
    EXPECT_NEAR(swingLow, -f, 0.01) << at;
    EXPECT_NEAR(swingHigh, f, 0.01) << at;
    EXPECT_GT(low, 49.7) << at;
    EXPECT_LT(high, 51.2) << at;
  }
}

// [SECTION] Example 145

struct CamCase {
  int Variant;
  int Rollers;
  int InnerLobes, OuterLobes;
  bool Slider;
  double CamSpeed;  // the inner cam's speed with the cage turning at 1
};

const std::vector<CamCase> kCamCases = {
    {1, 6, 2, 4, true, 3},       {2, 8, 3, 5, true, 1 + 5.0 / 3}, {3, 10, 4, 6, true, 2.5},
    {4, 11, 4, 7, true, 2.75},   {5, 5, 3, 7, false, 1 + 7.0 / 3}, {6, 5, 3, 8, false, -5.0 / 3},
    {7, 5, 4, 1, false, 1.25},   {8, 5, 1, 4, false, 5},          {9, 5, 1, 6, false, -5},
};

TEST_F(CamsAndLeversTest, CamReducerVariants) {
  for (const CamCase& c : kCamCases) {
    Build(145, c.Variant);
    const std::string at = "variant " + std::to_string(c.Variant);
    EXPECT_EQ(GearCount, 4 + 2 * c.Rollers) << at;
    EXPECT_EQ(CountNamed("Ro"), c.Rollers) << at;
    EXPECT_EQ(CountNamed(""), c.Rollers + 2) << at;  // pins, the hidden gear 2 and the cage
    EXPECT_EQ(StyleRows[1].Lobes, c.InnerLobes) << at;
    EXPECT_EQ(StyleRows[1].LobesGear2, c.OuterLobes) << at;
    EXPECT_EQ(StyleRows[1].Amplitude, c.Variant >= 5 ? 2 : 1) << at;
    EXPECT_EQ(TrackBarUsed, c.Slider) << at;
    if (c.Slider) {
      EXPECT_EQ(Form.TrackBar.Max, 10) << at;
    }
    EXPECT_EQ(TitleLines[1], c.Slider ? "ohne Schlupf" : "") << at;
    const int outer = 3 + 2 * c.Rollers, cage = outer + 1;
    ASSERT_EQ(Gears[outer].Name, "OC") << at;
    EXPECT_EQ(Gears[outer].ModulationGear, 2) << at;
    EXPECT_TRUE(Gears[cage].IsCarrierGear) << at;
    // The outer cam stands, the cage turns at 1, the inner cam at 1 ± outer/inner lobes.
    EXPECT_NEAR(AbsoluteSpeed(outer), 0, 1e-12) << at;
    EXPECT_NEAR(AbsoluteSpeed(cage), 1, 1e-12) << at;
    EXPECT_NEAR(AbsoluteSpeed(1), c.CamSpeed, 1e-12) << at;
    EXPECT_NEAR(AbsoluteSpeed(2), c.CamSpeed, 1e-12) << at;  // gear 2 turns with the cam
  }
}

TEST_F(CamsAndLeversTest, CamReducerSlippageLine) {
  struct LineCase {
    int Variant, Position;
    const char* German;
    const char* English;
  };
  const std::vector<LineCase> cases = {
      {1, 0, "ohne Schlupf", "without slippage"}, {1, 1, "mit Schlupf", "with slippage"},
      {4, 0, "ohne Schlupf", "without slippage"}, {4, 10, "mit Schlupf", "with slippage"},
  };
  for (const LineCase& c : cases)
    for (const bool english : {false, true}) {
      Language = english ? "en" : "de";
      Build(145, c.Variant, c.Position);
      EXPECT_EQ(TitleLines[1], english ? c.English : c.German)
          << c.Variant << " at " << c.Position;
    }
}

// Slippage s = 0.2·P shrinks the rollers by s and grows the inner cam by 2s, and every speed
// stays: the rollers' rims, which roll on the standing outer cam without slippage, slip on it
// at s·z(OC)/z(roller). The cams touch the rollers all the same (see the contact test below).
TEST_F(CamsAndLeversTest, CamReducerSlippageChangesRadiiNotSpeeds) {
  struct SlipCase {
    int Variant, Position;
    double RimSlip;  // speed of the roller's rim against the outer cam
  };
  const std::vector<SlipCase> cases = {
      {1, 0, 0}, {1, 5, 1 * 72.0 / 18}, {1, 10, 2 * 72.0 / 18}, {4, 10, 2 * 56.0 / 12},
  };
  for (const SlipCase& c : cases) {
    const std::string at = std::to_string(c.Variant) + " at " + std::to_string(c.Position);
    Build(145, c.Variant, 0);
    std::vector<double> speeds;
    for (int k = 1; k <= GearCount; ++k) speeds.push_back(AbsoluteSpeed(k));
    const double cam0 = PitchRadius(Gears[1]), roller0 = PitchRadius(Gears[3]);
    Build(145, c.Variant, c.Position);
    ASSERT_EQ(GearCount, static_cast<int>(speeds.size())) << at;
    for (int k = 1; k <= GearCount; ++k) EXPECT_EQ(AbsoluteSpeed(k), speeds[k - 1]) << at << k;
    const double s = 0.2 * c.Position;
    EXPECT_NEAR(PitchRadius(Gears[1]), cam0 + 2 * s, 1e-12) << at;
    EXPECT_NEAR(PitchRadius(Gears[3]), roller0 - s, 1e-12) << at;
    const GearDat& roller = Gears[3];
    const double rim = roller.Distance * roller.OrbitSpeed +
                       AbsoluteSpeed(3) * PitchRadius(roller);  // outer side, along the orbit
    EXPECT_NEAR(rim, c.RimSlip, 1e-9) << at;
  }
}

// A rebuild in place may find the slider where another example left it: the slippage keeps to
// the own range 0..10.
TEST_F(CamsAndLeversTest, CamReducerReadsAStaleSliderAsItsRangeEnd) {
  Build(145, 2, 10);
  const double atEnd = Gears[3].ProfileShift;
  Build(145, 2, 20, false);
  EXPECT_EQ(Gears[3].ProfileShift, atEnd);
  EXPECT_EQ(atEnd, -2);
}

// [SECTION] Example 146

TEST_F(CamsAndLeversTest, HydraulicMotorPistonsAndEmptyVariants) {
  struct MotorCase {
    int Variant;
    int Pistons;  // 0: nothing built
  };
  for (const MotorCase& c : {MotorCase{1, 7}, MotorCase{2, 4}, MotorCase{3, 0}}) {
    Build(146, c.Variant);
    const std::string at = "variant " + std::to_string(c.Variant);
    EXPECT_EQ(CountNamed("2"), c.Pistons) << at;
    EXPECT_EQ(GearCount, c.Pistons == 0 ? 0 : c.Pistons + 3) << at;
    EXPECT_FALSE(TrackBarUsed) << at;
    if (c.Pistons == 0) continue;
    const int outer = c.Pistons + 3;
    EXPECT_EQ(Gears[outer].Name, "3") << at;
    EXPECT_NEAR(AbsoluteSpeed(outer), 0, 1e-12) << at;
    // Every piston rolls on the standing outer ring and on the turning cam.
    const double cam = PitchRadius(Gears[1]), piston = PitchRadius(Gears[3]);
    const double rim = Gears[3].Distance + AbsoluteSpeed(3) * piston;
    EXPECT_NEAR(rim, 0, 1e-9) << at;
    EXPECT_NEAR(Gears[3].Distance - AbsoluteSpeed(3) * piston, AbsoluteSpeed(1) * cam, 1e-9)
        << at;
  }
}

// The teeth of the first piston fit the cam's as built, so the phase alignment of a fresh build
// leaves the cam, and its lobes, where the outer ring's need them.
TEST_F(CamsAndLeversTest, HydraulicMotorPhaseAlignmentLeavesTheCamsLobesInPlace) {
  for (const int variant : {1, 2}) {
    Build(146, variant);
    EXPECT_NEAR(Gears[1].SpinAngle, 0, 1e-12) << variant;
  }
}

// [SECTION] Contact of the cams with the rollers

// The drawn outlines are cosine waves, not conjugate cam curves: a roller that touches a cam on
// its line of centres reaches a little into the wave beside it, the deeper the steeper the wave.
// Deepest overlap per cam over a turn, worked out on the exact waves and a true circle apart from
// the renderer, plus 0.01 for the sampled lines.
struct ContactCase {
  int Id, Variant, Position;
  double InnerOverlap, OuterOverlap;  // allowed, model units
};

const std::vector<ContactCase> kContactCases = {
    {145, 1, 0, 0.047, 0.083},  {145, 1, 10, 0.032, 0.063}, {145, 2, 0, 0.047, 0.072},
    {145, 2, 10, 0.035, 0.057}, {145, 3, 0, 0.088, 0.125},  {145, 3, 10, 0.046, 0.074},
    {145, 4, 0, 0.141, 0.232},  {145, 4, 10, 0.075, 0.148}, {145, 5, 0, 0.192, 0.517},
    {145, 6, 0, 0.210, 0.701},  {145, 7, 0, 0.222, 0.018},  {145, 8, 0, 0.040, 0.249},
    {145, 9, 0, 0.043, 0.556},  {146, 1, 0, 0.367, 0.473},  {146, 2, 0, 0.101, 0.272},
};

constexpr int kContactSteps = 200;         // over one turn of the inner cam, the input
constexpr int kCamSamples = 360;           // a sampled cam lies within 0.005 of its wave
constexpr int kCircleSamples = 90;         // a sampled roller lies within 0.01 of its circle
constexpr double kTouch = 0.015;           // a least clearance up to this counts as touching
constexpr double kOnLineOfCentres = 1e-9;  // gap along the line of centres

// Rollers and pistons are the members placed by the inner cam's wave (gear 1 names them).
std::vector<int> RollersOf() {
  std::vector<int> rollers;
  for (int k = 3; k <= GearCount; ++k)
    if (Gears[k].ModulationGear == 1 && Gears[k].Plane == 0) rollers.push_back(k);
  return rollers;
}

int OuterCam() {
  for (int k = 1; k <= GearCount; ++k)
    if (Gears[k].ModulationGear == 2) return k;
  return 0;
}

class RollerContactTest : public CamsAndLeversTest,
                          public ::testing::WithParamInterface<ContactCase> {};

void PrintTo(const ContactCase& Case, std::ostream* Out) {
  *Out << Case.Id << ":" << Case.Variant << " at " << Case.Position;
}

std::string ContactName(const ::testing::TestParamInfo<ContactCase>& Info) {
  return "Id" + std::to_string(Info.param.Id) + "_V" + std::to_string(Info.param.Variant) +
         "_P" + std::to_string(Info.param.Position);
}

// Every roller touches both cams on its line of centres at every step; one roller a step, in
// turn, is measured against the whole outlines: never apart, and reaching no deeper into a cam
// than the waves make it. The slider's slippage (145, variants 1 to 4 at 10) shrinks the rollers
// and grows the inner cam alike, so the contact holds just as without it; only the rollers' rims
// slip (CamReducerSlippageChangesRadiiNotSpeeds).
TEST_P(RollerContactTest, RollersTouchBothCamsOverAFullTurnOfTheInputCam) {
  const ContactCase& c = GetParam();
  Build(c.Id, c.Variant, c.Position);
  const std::vector<int> rollers = RollersOf();
  const int outer = OuterCam();
  ASSERT_FALSE(rollers.empty());
  ASSERT_GT(outer, 0);
  const double ticksPerTurn = 1000 / (SpeedFactor * std::abs(AbsoluteSpeed(1)));
  const double step = AnimationStep() * ticksPerTurn / kContactSteps;
  double worstInner = 1e9, worstOuter = 1e9, widest = -1e9, offLine = 0;
  for (int j = 0; j < kContactSteps; ++j) {
    for (const int k : rollers) {
      const Point2D p = DrawnCentreOf(k);
      const double theta = std::atan2(p.X, p.Y), d = std::hypot(p.X, p.Y);
      const double rho = DrawnPitchRadius(k, theta);
      offLine = std::max({offLine, std::abs(d - rho - DrawnPitchRadius(1, theta)),
                          std::abs(DrawnPitchRadius(outer, theta) - d - rho)});
    }
    const int k = rollers[j % rollers.size()];
    const Profile roller = DrawnCircle(k, DrawnPitchRadius(k, 0), kCircleSamples);
    const double inner = Clearance(DrawnProfile(1, Solid::Inside, 0, kCamSamples), roller);
    const double outside = Clearance(DrawnProfile(outer, Solid::Outside, 0, kCamSamples), roller);
    worstInner = std::min(worstInner, inner);
    worstOuter = std::min(worstOuter, outside);
    widest = std::max({widest, inner, outside});
    AdvanceAnimation(step);
  }
  EXPECT_LT(offLine, kOnLineOfCentres);
  EXPECT_LT(widest, kTouch);
  EXPECT_GT(worstInner, -c.InnerOverlap);
  EXPECT_GT(worstOuter, -c.OuterOverlap);
}

INSTANTIATE_TEST_SUITE_P(CamReducerAndHydraulicMotor, RollerContactTest,
                         ::testing::ValuesIn(kContactCases), ContactName);

// [SECTION] Rebuilds in place

TEST_F(CamsAndLeversTest, RebuildsInPlaceKeepTheAnimatedAngles) {
  struct RebuildCase {
    int Id, Variant, Position;
  };
  for (const RebuildCase& c : {RebuildCase{142, 1, 0}, RebuildCase{142, 2, 0},
                               RebuildCase{145, 1, 5}, RebuildCase{145, 6, 0},
                               RebuildCase{146, 1, 0}, RebuildCase{146, 2, 0}}) {
    Form.TrackBar = {0, 20, c.Position, 0};
    ExpectRebuildInPlaceKeepsAngles(c.Id, c.Variant);
  }
}

}  // namespace
}  // namespace tavrix::test::BuchliDriveAndCamReducersTestFile
