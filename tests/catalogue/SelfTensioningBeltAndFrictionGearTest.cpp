// The self-tensioning belt drive and the friction gearbox (180): counts and titles, the slider as
// the load (the arm's swing, the speeds, the end captions, the friction wheel's size and the ratio
// it gives), the side the direction of rotation swings to, the geometry that keeps belts and
// meshes running true at both slider ends, and what a rebuild in place does to the animation.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "foundation/Numeric.h"
#include "model/Animation.h"
#include "model/plv_calc.h"

namespace tavrix::test::SelfTensioningBeltAndFrictionGearTestFile {
namespace {

constexpr int kId = 180;

std::string At(int Variant, int P) {
  return "180:" + std::to_string(Variant) + " at P = " + std::to_string(P);
}

void Tick() {
  CouplingActive = AnyCouplingDriver();
  AdvanceAnimation(AnimationStep());
}

bool Drawn(int Gear) { return Gears[Gear].FillColor != 0 || Gears[Gear].SecondColor != 0; }

class SelfTensioningTest : public CatalogueTest {
 protected:
  // A new choice, then the slider moved to P and the example rebuilt in place, as the main window
  // does when the slider moves.
  void BuildAt(int Variant, int P) {
    BuildGearbox(kId, Variant, true);
    Form.SetTrackBarPosition(P);
    BuildGearbox(kId, Variant, false);
  }
};

// [SECTION] Variants 1-4: the self-tensioning belt drive

// The roles of a variant's members: the gear at the pivot, the gear on the arm meshing with it,
// the two belt pulleys and the member the drive turns.
struct BeltDriveCase {
  int Variant;
  int Gears;
  int Pivot, OnArm;       // the meshing pair: the arm swings about the pivot gear's centre
  double ArmDistance;     // pivot to the arm's centre, model units
  int PulleyA, PulleyB;   // the belt
  int BeltLayer;
  int FixedPulley;        // the belt pulley off the arm
  double FixedAngle;      // its PositionAngle, rad (its distance from the pivot below)
  double FixedDistance;
  double SwingPerStep;    // rad per slider step, SpeedFactor +1
  double Base;            // the arm's angle at P = 0, SpeedFactor +1, rad
  int Driven;             // the member that turns at 1 before SpeedScale
  double DrivenSpeed;     // its speed before SpeedScale
  std::vector<int> Riders;  // gears that turn by the arm's rolling
  double Rolling;         // their turn per radian of swing, 1 ± zPivot/zArm
};

const std::vector<BeltDriveCase> kBeltDrives = {
    // An internal mesh (3, 4) reverses the reaction: the arm hangs on the other side.
    {1, 9, 2, 3, 26, 4, 5, 5, 5, 0.6 * Pi, 160, 0.01 * Pi, 6 * Pi / 5, 2, -1, {3, 4},
     1 + 17.0 / 35},
    {2, 10, 3, 4, 1.2 * 26, 2, 6, 7, 6, 0.45 * Pi, 150, 0.02 * Pi, 1.1 * Pi, 8, 1, {1, 2, 4},
     1 + 35.0 / 17},
    {3, 9, 2, 3, 14, 4, 5, 5, 5, 0.6 * Pi, 160, -0.01 * Pi, Pi / 5, 2, -1, {3, 4},
     1 - 17.0 / 45},
    {4, 10, 3, 4, 1.2 * 14, 2, 6, 7, 6, 0.45 * Pi, 150, -0.02 * Pi, -0.1 * Pi, 8, 1, {1, 2, 4},
     1 - 45.0 / 17},
};

TEST_F(SelfTensioningTest, BeltDriveMembersTitlesAndSlider) {
  for (const BeltDriveCase& c : kBeltDrives) {
    const std::string at = At(c.Variant, 0);
    Form.TrackBar = {0, 20, 17, 0};  // where another example left the slider
    BuildGearbox(kId, c.Variant, true);
    EXPECT_EQ(Form.TrackBar.Min, 0) << at;
    EXPECT_EQ(Form.TrackBar.Max, 10) << at;
    EXPECT_EQ(Form.TrackBar.Position, 0) << at;  // a new choice starts idling
    EXPECT_TRUE(TrackBarUsed) << at;
    EXPECT_TRUE(RebuildOnDirection) << at;
    EXPECT_FALSE(CentreOnOrigin) << at;
    EXPECT_TRUE(RunMeshAnalysis) << at;
    EXPECT_EQ(GearCount, c.Gears) << at;
    ASSERT_EQ(BeltCount, 1) << at;
    EXPECT_EQ(Belts[1].GearA, c.PulleyA) << at;
    EXPECT_EQ(Belts[1].GearB, c.PulleyB) << at;
    EXPECT_EQ(Belts[1].Layer, c.BeltLayer) << at;
    ASSERT_EQ(CarrierCount, 1) << at;
    EXPECT_EQ(Carriers[1].GearA, c.Pivot) << at;
    EXPECT_EQ(Carriers[1].GearB, c.OnArm) << at;
    EXPECT_EQ(ExampleHelpContext, 650) << at;
    EXPECT_EQ(ModelId[SlotA], 0) << at;  // no 3D model
    EXPECT_EQ(HintLines()[1], "Selbstspannender_Riementrieb") << at;
    EXPECT_EQ(TitleLines[0], "Offenes Planetengetriebe") << at;
    EXPECT_EQ(TitleLines[1], "   Selbstspannender Riementrieb") << at;
    // The last two members only widen the view: undrawn copies with wider bodies.
    for (int k = GearCount - 1; k <= GearCount; ++k)
      EXPECT_FALSE(Drawn(k)) << at << " gear " << k;
    EXPECT_EQ(Gears[GearCount - 1].BodyRadius, c.Variant % 2 == 1 ? 74 : 15) << at;
    EXPECT_EQ(Gears[GearCount].BodyRadius,
              c.Variant % 2 == 1 ? 80 : 0.6 * (c.Variant == 2 ? 35 : 45) + 84)
        << at;
  }
  Language = "en";
  BuildGearbox(kId, 1, true);
  EXPECT_EQ(TitleLines[0], "Open planetary gear train");
  EXPECT_EQ(TitleLines[1], "   Self-acting belt tensioner");
  EXPECT_EQ(TitleLines[2], "   Idle");
  EXPECT_EQ(Gears[1].Name, "Engine");
  EXPECT_EQ(Gears[7].Name, "Output");
  BuildGearbox(kId, 2, true);
  EXPECT_EQ(Gears[5].Name, "Engine");
  EXPECT_EQ(Gears[8].Name, "Input");
  Form.SetTrackBarPosition(10);
  BuildGearbox(kId, 2, false);
  EXPECT_EQ(TitleLines[2], "   Max. torque");
}

// The load swings the arm, names the ends of the range and speeds the picture up.
TEST_F(SelfTensioningTest, SliderSwingsTheArmAndSetsTheSpeed) {
  for (const BeltDriveCase& c : kBeltDrives)
    for (const int p : {0, 1, 4, 9, 10}) {
      const std::string at = At(c.Variant, p);
      BuildAt(c.Variant, p);
      const char* line = p == 0 ? "   Leerlauf" : p == 10 ? "   Max. Antriebsmoment" : "";
      EXPECT_EQ(TitleLines[2], line) << at;
      EXPECT_EQ(SpeedScale, p + 6) << at;
      EXPECT_DOUBLE_EQ(AbsoluteSpeed(c.Driven), c.DrivenSpeed * (p + 6)) << at;
      const double swing = c.SwingPerStep * p;
      for (const int k : {c.OnArm, c.PulleyA == c.FixedPulley ? c.PulleyB : c.PulleyA}) {
        EXPECT_NEAR(Gears[k].PositionAngle, c.Base + swing, 1e-12) << at << " gear " << k;
        EXPECT_NEAR(Gears[k].Distance, c.ArmDistance, 1e-12) << at << " gear " << k;
      }
      // The members on the arm turn by what they roll off on the gear at the pivot.
      for (int k = 1; k <= GearCount; ++k) {
        const bool rider = std::find(c.Riders.begin(), c.Riders.end(), k) != c.Riders.end();
        EXPECT_NEAR(Gears[k].SpinOffset, rider ? c.Rolling * swing : 0, 1e-12)
            << at << " gear " << k;
      }
    }
}

// Reversing the direction turns the reaction round: the arm hangs on the other side and swings
// the other way.
TEST_F(SelfTensioningTest, ReversedDirectionSwingsTheArmToTheOtherSide) {
  struct Case { int Variant; double Forward, Reversed; };  // arm angles at P = 10
  const Case cases[] = {
      {1, 6 * Pi / 5 + 0.1 * Pi, Pi / 5 - 0.1 * Pi},
      {2, 1.1 * Pi + 0.2 * Pi, -0.1 * Pi - 0.2 * Pi},
      {3, Pi / 5 - 0.1 * Pi, 6 * Pi / 5 + 0.1 * Pi},  // an internal mesh reverses the reaction
      {4, -0.1 * Pi - 0.2 * Pi, 1.1 * Pi + 0.2 * Pi},
  };
  for (const Case& c : cases)
    for (const double direction : {1.0, -1.0}) {
      SpeedFactor = direction;
      const std::string at = At(c.Variant, 10) + (direction < 0 ? " reversed" : "");
      BuildAt(c.Variant, 10);
      const int onArm = c.Variant % 2 == 1 ? 3 : 4;
      EXPECT_NEAR(Gears[onArm].PositionAngle, direction > 0 ? c.Forward : c.Reversed, 1e-12)
          << at;
    }
}

// Where the arm stands, from the built centres: the angle at the pivot between the arm and the
// fixed pulley, by the cosine rule, is the one the arm angle and the pulley's angle make.
TEST_F(SelfTensioningTest, ArmStandsAtTheDescribedAngleToTheFixedPulley) {
  for (const BeltDriveCase& c : kBeltDrives)
    for (const double direction : {1.0, -1.0})
      for (const int p : {0, 10}) {
        SpeedFactor = direction;
        const std::string at = At(c.Variant, p) + (direction < 0 ? " reversed" : "");
        BuildAt(c.Variant, p);
        const Point pivot = CentreOf(c.Pivot), arm = CentreOf(c.OnArm), fixed = CentreOf(c.FixedPulley);
        const double built = CosineRuleAngle(Gap(arm, fixed), Gap(pivot, arm),
                                             Gap(pivot, fixed));
        const double described =
            std::fabs(std::remainder(Gears[c.OnArm].PositionAngle - c.FixedAngle, 2 * Pi));
        EXPECT_NEAR(built, described, 1e-9) << at;
        EXPECT_NEAR(Gap(pivot, fixed), c.FixedDistance, 1e-9) << at;
        // Both pulleys of the belt are where the arm and the frame put them.
        const int armPulley = c.PulleyA == c.FixedPulley ? c.PulleyB : c.PulleyA;
        EXPECT_NEAR(Gap(CentreOf(armPulley), arm), 0, 1e-9) << at;
      }
}

// Nothing orbits, so a belt runs true when both pulleys move it at one speed and a mesh rolls
// when the pitch circles touch and move alike at the contact: at both ends of the slider and in
// both directions.
TEST_F(SelfTensioningTest, BeltAndMeshRunTrueAtBothSliderEnds) {
  for (const BeltDriveCase& c : kBeltDrives)
    for (const double direction : {1.0, -1.0})
      for (const int p : {0, 10}) {
        SpeedFactor = direction;
        const std::string at = At(c.Variant, p) + (direction < 0 ? " reversed" : "");
        BuildAt(c.Variant, p);
        const double beltA = PlainPitchRadius(Gears[c.PulleyA]) * AbsoluteSpeed(c.PulleyA);
        const double beltB = PlainPitchRadius(Gears[c.PulleyB]) * AbsoluteSpeed(c.PulleyB);
        EXPECT_NEAR(beltA, beltB, 1e-9) << at;
        EXPECT_GT(std::fabs(beltA), 1) << at;

        const bool internal = c.Variant >= 3;
        const double rPivot = PlainPitchRadius(Gears[c.Pivot]);
        const double rArm = PlainPitchRadius(Gears[c.OnArm]);
        EXPECT_NEAR(Gap(CentreOf(c.Pivot), CentreOf(c.OnArm)),
                    internal ? std::fabs(rPivot - rArm) : rPivot + rArm, 1e-9)
            << at;
        const double sense = internal ? 1 : -1;  // an external pair turns the two ways
        EXPECT_NEAR(rPivot * AbsoluteSpeed(c.Pivot), sense * rArm * AbsoluteSpeed(c.OnArm), 1e-9)
            << at;
        bool found = false;
        for (int m = 1; m <= MeshCount; ++m) {
          const int a = Meshes[m][1].Gear, b = Meshes[m][2].Gear;
          found = found || (a == c.Pivot && b == c.OnArm) || (a == c.OnArm && b == c.Pivot);
        }
        EXPECT_TRUE(found) << at << ": the mesh analysis finds the pair";
      }
}

// Each slider step starts the picture afresh with the arm at rest in its new place: the angles a
// rebuild leaves do not depend on how long the animation ran before, and the teeth on the moved
// arm are in mesh (aligning the phases again turns nothing).
TEST_F(SelfTensioningTest, RebuildStartsTheAnimationAfreshWithTheTeethInMesh) {
  for (int variant = 1; variant <= 4; ++variant)
    for (const int p : {0, 3, 10}) {
      const std::string at = At(variant, p);
      BuildAt(variant, p);
      std::vector<GearDat> fresh(Gears.begin(), Gears.begin() + GearCount + 1);
      for (int t = 0; t < 57; ++t) Tick();
      BuildGearbox(kId, variant, false);
      EXPECT_GT(MeshCount, 0) << at;  // the analysis runs with Reset off as well
      for (int k = 1; k <= GearCount; ++k) {
        EXPECT_EQ(Gears[k].OrbitAngle, 0) << at << " gear " << k;
        EXPECT_EQ(Gears[k].SpinAngle, fresh[k].SpinAngle) << at << " gear " << k;
      }
      std::vector<double> spins;
      for (int k = 1; k <= GearCount; ++k) spins.push_back(Gears[k].SpinAngle);
      AnalyseMeshes();
      for (int k = 1; k <= GearCount; ++k) {
        if (!Gears[k].TeethShown || !Drawn(k)) continue;
        const double pitch = 2 * Pi / Gears[k].ToothCount;
        EXPECT_NEAR(std::remainder(Gears[k].SpinAngle - spins[k - 1], pitch), 0, 1e-9)
            << at << " gear " << k;
      }
    }
}

// A rebuild in place may find the slider wherever another example's range left it: the load is
// read within 0..10.
TEST_F(SelfTensioningTest, BeltDriveReadsALeftoverSliderWithinItsRange) {
  BuildGearbox(kId, 1, true);
  Form.TrackBar = {0, 100, 60, 0};
  BuildGearbox(kId, 1, false);
  EXPECT_EQ(SpeedScale, 16);
  EXPECT_EQ(TitleLines[2], "   Max. Antriebsmoment");
  EXPECT_NEAR(Gears[3].PositionAngle, 6 * Pi / 5 + 0.1 * Pi, 1e-12);
  EXPECT_EQ(Form.TrackBar.Position, 60);  // the slider itself is left alone
}

// [SECTION] Variant 5: the friction gearbox

TEST_F(SelfTensioningTest, FrictionGearboxMembersAndTitles) {
  Form.TrackBar = {0, 20, 17, 0};
  BuildGearbox(kId, 5, true);
  EXPECT_EQ(Form.TrackBar.Max, 10);
  EXPECT_EQ(Form.TrackBar.Position, 0);
  EXPECT_TRUE(TrackBarUsed);
  EXPECT_TRUE(RebuildOnDirection);
  EXPECT_EQ(GearCount, 5);
  EXPECT_EQ(CarrierCount, 2);
  EXPECT_EQ(Carriers[1].Layer, 3);
  EXPECT_EQ(Carriers[2].GearA, 3);
  EXPECT_EQ(Carriers[2].GearB, 3);
  EXPECT_EQ(BeltCount, 0);
  ASSERT_EQ(RollerRingCount, 1);
  EXPECT_EQ(Gears[3].RollerRing, 1);
  EXPECT_EQ(RollerRings[1].SpokeCount, 3);
  EXPECT_DOUBLE_EQ(RollerRings[1].SpokeAngle, Pi / 3);
  EXPECT_TRUE(RollerRings[1].SpokesBehind);
  EXPECT_EQ(Gears[5].ToothCount, 81);
  EXPECT_FALSE(Drawn(5));
  EXPECT_EQ(SpeedScale, 1);
  EXPECT_EQ(ExampleHelpContext, 655);
  EXPECT_EQ(ModelId[SlotA], 0);
  EXPECT_EQ(HintLines()[1], "Reibradwechselgetriebe");
  EXPECT_EQ(TitleLines[0], "Offenes Planetengetriebe");
  EXPECT_EQ(TitleLines[1], "   Reibradwechselgetriebe");
  Language = "en";
  BuildGearbox(kId, 5, false);
  EXPECT_EQ(TitleLines[0], "Open planetary gear train");
  EXPECT_EQ(TitleLines[1], "   Friction gearbox");
  EXPECT_EQ(TitleLines[2], "   i = n1/n4 = -11.49");
}

// The slider enlarges the friction wheel (2.5 teeth a step, halves to even); the wheel "2" swings
// into contact with it, and the ratio line states the ratio the built speeds give.
TEST_F(SelfTensioningTest, FrictionWheelGrowsWithTheSliderAndTheRatioLineFollows) {
  const int teeth[11] = {8, 10, 13, 16, 18, 20, 23, 26, 28, 30, 33};
  for (const double direction : {1.0, -1.0})
    for (int p = 0; p <= 10; ++p) {
      SpeedFactor = direction;
      const std::string at = At(5, p) + (direction < 0 ? " reversed" : "");
      BuildAt(5, p);
      ASSERT_EQ(Gears[4].ToothCount, teeth[p]) << at;
      // Friction contact inside the wheel "2"; gear "3" meshes with the output "4".
      EXPECT_NEAR(Gap(CentreOf(3), CentreOf(4)), (45 - Gears[4].ToothCount) / 2, 1e-9) << at;
      EXPECT_NEAR(Gap(CentreOf(1), CentreOf(2)), 35, 1e-9) << at;
      EXPECT_NEAR(AbsoluteSpeed(3) * 45 / 2, AbsoluteSpeed(4) * teeth[p] / 2, 1e-9) << at;
      // The wheel swings to the side the drive turns to.
      const double side = std::remainder(Gears[2].PositionAngle - Pi, 2 * Pi);
      EXPECT_GT(side * direction, 0.01) << at;
      const double ratio = AbsoluteSpeed(4) / AbsoluteSpeed(1);
      EXPECT_EQ(TitleLines[2], "   i = n1/n4 = " + Str(ratio, 2, 2)) << at;
    }
  SpeedFactor = 1;
  BuildAt(5, 10);
  EXPECT_EQ(TitleLines[2], "   i = n1/n4 = -2.79");
}

// A slider move rebuilds in place without a mesh analysis: the output "4" turns by what gear "3"
// rolled off on it while swinging to its new place, so the teeth stay in mesh (aligning the
// phases afresh turns nothing).
TEST_F(SelfTensioningTest, FrictionGearboxKeepsItsTeethInMeshWhenTheWheelSwings) {
  for (const double direction : {1.0, -1.0})
    for (const int p : {1, 4, 10}) {
      SpeedFactor = direction;
      const std::string at = At(5, p) + (direction < 0 ? " reversed" : "");
      BuildGearbox(kId, 5, true);
      for (int t = 0; t < 23; ++t) Tick();
      Form.SetTrackBarPosition(p);
      BuildGearbox(kId, 5, false);
      EXPECT_EQ(MeshCount, 0) << at;  // no analysis on a rebuild in place
      const double spin1 = Gears[1].SpinAngle, spin2 = Gears[2].SpinAngle;
      AnalyseMeshes();
      EXPECT_NEAR(std::remainder(Gears[1].SpinAngle - spin1, 2 * Pi / 47), 0, 1e-9) << at;
      EXPECT_NEAR(std::remainder(Gears[2].SpinAngle - spin2, 2 * Pi / 23), 0, 1e-9) << at;
    }
}

// A leftover slider position beyond the range would give the friction wheel more teeth than fit
// inside the wheel "2", and no place for gear "3"; it reads as the end of the range instead.
TEST_F(SelfTensioningTest, FrictionGearboxReadsALeftoverSliderWithinItsRange) {
  BuildGearbox(kId, 5, true);
  Form.TrackBar = {0, 100, 60, 0};
  BuildGearbox(kId, 5, false);
  EXPECT_EQ(Gears[4].ToothCount, 33);
  EXPECT_TRUE(std::isfinite(Gears[2].PositionAngle));
  EXPECT_EQ(TitleLines[2], "   i = n1/n4 = -2.79");
}

TEST_F(SelfTensioningTest, FrictionGearboxRebuildInPlaceKeepsTheAngles) {
  ExpectRebuildInPlaceKeepsAngles(kId, 5);
}

}  // namespace
}  // namespace tavrix::test::SelfTensioningBeltAndFrictionGearTestFile
