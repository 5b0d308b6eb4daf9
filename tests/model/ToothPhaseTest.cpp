// Tooth phases after the mesh analysis: every mesh that placed a gear has a tooth opposite a gap,
// partners turn together, and cranks keep their place on the screen.
#include <cmath>

#include "ModelFixture.h"
#include "model/plv_calc.h"

namespace tavrix::test::ToothPhaseTestFile {
namespace {

class ToothPhaseTest : public ModelTest {
 protected:
  // Where side S of mesh M touches, in teeth of its gear counted from the drawn tooth phase;
  // counted backwards on an internal gear.
  static double ContactInTeeth(int M, int S) {
    const MeshSideDat& side = Meshes[M][S];
    const GearDat& gear = Gears[side.Gear];
    const double teeth =
        (side.ContactAngle - gear.SpinAngle - gear.SpinOffset) * gear.ToothCount / (2 * Pi);
    return PlainPitchRadius(gear) < gear.BodyRadius ? -teeth : teeth;
  }

  // Distance of the two sides' phase sum from half a tooth, in teeth (0 = tooth opposite gap).
  static double MisfitInTeeth(int M) {
    const double sum = Mod1(ContactInTeeth(M, 1) + ContactInTeeth(M, 2));
    return std::fabs(sum - 0.5);
  }

  static void ExpectInStep(int M) {
    ASSERT_GE(MeshCount, M);
    EXPECT_LT(MisfitInTeeth(M), 1e-9) << "mesh " << M << ": gears " << Meshes[M][1].Gear
                                      << " and " << Meshes[M][2].Gear;
  }

  // Arbitrary starting phases, so that the alignment has something to do.
  static void Scatter(int Gear, double Spin, double Offset) {
    Gears[Gear].SpinAngle = Spin;
    Gears[Gear].SpinOffset = Offset;
  }
};

TEST_F(ToothPhaseTest, ExternalPairIsInStep) {
  const int a = AddGear(20);
  const int b = AddGear(40, 30, 1.1);
  Scatter(a, 0.123, 0.05);
  Scatter(b, 0.456, -0.2);
  AnalyseMeshes();
  ASSERT_EQ(MeshCount, 1);
  ExpectInStep(1);
  // The external gear of the pair was the one turned; the other kept its angle.
  EXPECT_NE(Gears[a].SpinAngle, 0.123);
  EXPECT_EQ(Gears[b].SpinAngle, 0.456);
}

TEST_F(ToothPhaseTest, AlignmentTurnsAGearByAtMostHalfATooth) {
  const int a = AddGear(20);
  const int b = AddGear(40, 30, 1.1);
  for (int s = -40; s <= 40; ++s) {
    const double spin = 0.077 * s;
    Scatter(a, spin, 0);
    Scatter(b, -0.3 * spin, 0);
    AnalyseMeshes();
    const double turnInTeeth = (Gears[a].SpinAngle - spin) * 20 / (2 * Pi);
    EXPECT_LE(std::fabs(turnInTeeth), 0.5 + 1e-12) << spin;
    ExpectInStep(1);
  }
}

TEST_F(ToothPhaseTest, InternalPairIsInStepWhicheverGearComesFirst) {
  for (bool ringFirst : {false, true}) {
    ResetModel(true);
    int ring = 0, planet = 0;
    if (ringFirst) ring = AddRing(60);
    planet = AddGear(20, 20, 2.3);
    if (!ringFirst) ring = AddRing(60);
    Scatter(ring, 0.31, 0.02);
    Scatter(planet, -1.7, 0.4);
    AnalyseMeshes();
    ASSERT_EQ(MeshCount, 1) << ringFirst;
    EXPECT_DOUBLE_EQ(Meshes[1][1].ContactAngle, Meshes[1][2].ContactAngle);
    ExpectInStep(1);
    EXPECT_EQ(Gears[ring].SpinAngle, 0.31) << "the planet, the external gear, is turned";
  }
}

TEST_F(ToothPhaseTest, SunPlanetAndRingAreAllInStep) {
  const int sun = AddGear(30);
  const int planet = AddGear(15, 22.5, 0.4);
  const int ring = AddRing(60);
  Scatter(sun, 0.9, 0);
  Scatter(planet, 2.2, 0.1);
  Scatter(ring, -0.6, 0.3);
  AnalyseMeshes();
  ASSERT_EQ(MeshCount, 2);
  ExpectInStep(1);  // sun and planet: the sun is turned
  ExpectInStep(2);  // planet and ring: the planet is fixed, so the ring is turned
  EXPECT_NE(Gears[ring].SpinAngle, -0.6);
  (void)sun;
}

TEST_F(ToothPhaseTest, PartnersTurnByTheSameOffsetAndTheLinkBecomesMutual) {
  // A stepped planet: step A (gear 1) meshes the sun, step B (gear 3) on the same shaft the ring.
  const int stepA = AddGear(20, 30, 0.8);
  const int sun = AddGear(40);
  const int stepB = AddGear(16, 30, 0.8);
  const int ring = AddRing(76);
  Gears[stepB].Partner = stepA;
  Gears[stepB].Plane = Gears[ring].Plane = 1;
  Scatter(stepA, 0.37, 0);
  Scatter(sun, 1.3, 0);
  Scatter(stepB, 0.37, 0.5);
  Scatter(ring, 0.2, 0);

  AnalyseMeshes();
  EXPECT_EQ(Gears[stepA].Partner, stepB);
  ASSERT_EQ(MeshCount, 2);
  const double turnA = Gears[stepA].SpinAngle - 0.37;
  const double turnB = Gears[stepB].SpinAngle - 0.37;
  EXPECT_NE(turnA, 0);
  EXPECT_DOUBLE_EQ(turnA, turnB);
  ExpectInStep(1);
  ExpectInStep(2);
  (void)sun;
}

TEST_F(ToothPhaseTest, ALaterPartnerLinkOverwritesAnEarlierOne) {
  const int shaft = AddGear(20);
  const int first = AddGear(20, 100);
  const int second = AddGear(20, 200);
  const int stray = AddGear(20, 300);
  Gears[first].Partner = shaft;
  Gears[second].Partner = shaft;
  Gears[stray].Partner = MaxGears + 9;  // outside the array: no link
  Gears[5].Partner = 1;                 // above the count: not read
  LinkPartnerGears();
  EXPECT_EQ(Gears[shaft].Partner, second);
  EXPECT_EQ(Gears[first].Partner, shaft);
  EXPECT_EQ(Gears[stray].Partner, MaxGears + 9);
}

TEST_F(ToothPhaseTest, CrankOnAnAlignedGearKeepsItsPlaceOnTheScreen) {
  const int a = AddGear(20);
  AddGear(40, 30, 1.1);
  Scatter(a, 0.123, 0.05);
  ArmCount = 2;
  Arms[1].Gear = a;
  Arms[1].CrankAngle = 0.7;
  Arms[2].Gear = 2;
  Arms[2].CrankAngle = 0.25;
  Arms[3].Gear = a;  // above the arm count
  Arms[3].CrankAngle = 0.5;

  AnalyseMeshes();
  const double turn = Gears[a].SpinAngle - 0.123;
  ASSERT_NE(turn, 0);
  EXPECT_DOUBLE_EQ(Arms[1].CrankAngle, 0.7 - turn);
  EXPECT_DOUBLE_EQ(Gears[a].SpinAngle + Arms[1].CrankAngle, 0.123 + 0.7);
  EXPECT_EQ(Arms[2].CrankAngle, 0.25);
  EXPECT_EQ(Arms[3].CrankAngle, 0.5);
}

TEST_F(ToothPhaseTest, GearsWithoutTeethKeepTheirAngles) {
  const int a = AddGear(20);
  const int b = AddGear(40, 30, 1.1);
  Scatter(a, 0.123, 0);
  Scatter(b, 0.456, 0);
  Gears[b].TeethShown = false;
  AnalyseMeshes();
  EXPECT_EQ(MeshCount, 1);
  EXPECT_EQ(Gears[a].SpinAngle, 0.123);
  EXPECT_EQ(Gears[b].SpinAngle, 0.456);
}

TEST_F(ToothPhaseTest, AZeroToothCountLeavesTheSpinFinite) {
  // A toothless disc touching a gear: no phase can be taken from it.
  const int disc = AddGear(0);
  Gears[disc].Module = 1;
  Gears[disc].ProfileShift = 10;  // pitch radius 10
  const int gear = AddGear(20, 20, 0.3);
  Scatter(disc, 0.5, 0);
  Scatter(gear, 0.25, 0);
  AnalyseMeshes();
  EXPECT_EQ(MeshCount, 1);
  EXPECT_EQ(Gears[disc].SpinAngle, 0.5);
  EXPECT_EQ(Gears[gear].SpinAngle, 0.25);
}

TEST_F(ToothPhaseTest, AnAlignedTrainNeedsNoFurtherTurn) {
  const int a = AddGear(20);
  AddGear(40, 30, 1.1);
  Scatter(a, 0.123, 0);
  AnalyseMeshes();
  const double aligned = Gears[a].SpinAngle;
  AnalyseMeshes();
  EXPECT_NEAR(Gears[a].SpinAngle, aligned, 1e-12);
  ExpectInStep(1);
}

}  // namespace
}  // namespace tavrix::test::ToothPhaseTestFile
