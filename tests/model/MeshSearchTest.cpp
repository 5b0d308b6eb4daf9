// The mesh search: which pairs mesh, through which direction pair, and the 140-mesh limit.
#include <cmath>
#include <vector>

#include "ModelFixture.h"
#include "foundation/jvMath.h"
#include "model/plv_calc.h"

namespace tavrix::test::MeshSearchTestFile {
namespace {

using MeshSearchTest = ModelTest;

// In radians. The sine (about 0.64) and cosine (about 0.76) differ, so a mix-up of x and y would
// show in the expected contact points.
constexpr double kAngle = 0.7;  // direction of the planet from the origin

// Checks the contact point in model coordinates. Both sides of a mesh are expected to give the
// same point, though each reaches it from its own centre and radius.
void ExpectContactAt(const MeshSideDat& Side, double X, double Y) {
  EXPECT_NEAR(Side.ContactX, X, 1e-9);
  EXPECT_NEAR(Side.ContactY, Y, 1e-9);
}

// The planet's centre lies 20 out and its radius is 10, so going on outwards from both centres
// meets at 20 + 10 = 30, the ring's pitch radius. The gear with the lower index becomes side 1.
TEST_F(MeshSearchTest, PlanetBeforeRingMeshesThroughTheFirstDirectionPair) {
  const int planet = AddGear(20, 20, kAngle);
  const int ring = AddRing(60);
  FindMeshes();
  ASSERT_EQ(MeshCount, 1);
  // Meshes and the two sides of a mesh are both counted from 1.
  const MeshDat& mesh = Meshes[1];
  EXPECT_EQ(mesh[1].Gear, planet);
  EXPECT_EQ(mesh[2].Gear, ring);
  // (φ, φ), φ pointing from the ring's centre to the planet's.
  EXPECT_NEAR(mesh[1].ContactAngle, kAngle, 1e-12);
  EXPECT_NEAR(mesh[2].ContactAngle, kAngle, 1e-12);
  EXPECT_NEAR(mesh[1].WorkingRadius, 10, 1e-12);
  EXPECT_NEAR(mesh[2].WorkingRadius, 30, 1e-12);
  EXPECT_EQ(mesh[1].Distance, 20);
  EXPECT_NEAR(mesh[1].CentreAngle, kAngle, 1e-12);
  ExpectContactAt(mesh[1], 30 * std::sin(kAngle), 30 * std::cos(kAngle));
  ExpectContactAt(mesh[2], 30 * std::sin(kAngle), 30 * std::cos(kAngle));
}

TEST_F(MeshSearchTest, RingBeforePlanetMeshesThroughTheFourthDirectionPair) {
  const int ring = AddRing(60);
  const int planet = AddGear(20, 20, kAngle);
  FindMeshes();
  ASSERT_EQ(MeshCount, 1);
  const MeshDat& mesh = Meshes[1];
  EXPECT_EQ(mesh[1].Gear, ring);
  EXPECT_EQ(mesh[2].Gear, planet);
  // The angle is taken from the second gear's centre towards the first, here from the planet back
  // to the ring. Adding Pi turns it outwards again, the way both contact radii point. The sum is
  // compared as it is, without reducing it to one turn.
  const double phi = VectorAngleSigned(-20 * std::sin(kAngle), -20 * std::cos(kAngle));
  EXPECT_NEAR(mesh[1].ContactAngle, phi + Pi, 1e-12);
  EXPECT_NEAR(mesh[2].ContactAngle, phi + Pi, 1e-12);
  ExpectContactAt(mesh[1], 30 * std::sin(kAngle), 30 * std::cos(kAngle));
}

TEST_F(MeshSearchTest, SunAndPlanetMeshThroughTheSecondDirectionPair) {
  const int sun = AddGear(20);
  const int planet = AddGear(20, 20, kAngle);
  FindMeshes();
  ASSERT_EQ(MeshCount, 1);
  const MeshDat& mesh = Meshes[1];
  EXPECT_EQ(mesh[1].Gear, sun);
  EXPECT_EQ(mesh[2].Gear, planet);
  // With external teeth the two contact radii face each other: the sun's points out to the planet
  // (phi + Pi), the planet's back to the sun (phi). They meet at 20 - 10 = 10 from the origin.
  const double phi = VectorAngleSigned(-20 * std::sin(kAngle), -20 * std::cos(kAngle));
  EXPECT_NEAR(mesh[1].ContactAngle, phi + Pi, 1e-12);
  EXPECT_NEAR(mesh[2].ContactAngle, phi, 1e-12);
  ExpectContactAt(mesh[1], 10 * std::sin(kAngle), 10 * std::cos(kAngle));
  ExpectContactAt(mesh[2], 10 * std::sin(kAngle), 10 * std::cos(kAngle));
}

TEST_F(MeshSearchTest, ShiftedGearsMeetOnTheirWorkingPitchCircles) {
  const int sun = AddGear(20);
  Gears[sun].ProfileShift = 0.5;  // pitch radius 10.5
  // The distance 20.5 is the sum of the pitch radii 10.5 and 10. The working radii share it by
  // tooth count instead, and 20 to 20 teeth gives 10.25 each.
  AddGear(20, 20.5, kAngle);
  FindMeshes();
  ASSERT_EQ(MeshCount, 1);
  EXPECT_NEAR(Meshes[1][1].WorkingRadius, 10.25, 1e-12);
  EXPECT_NEAR(Meshes[1][2].WorkingRadius, 10.25, 1e-12);
}

TEST_F(MeshSearchTest, PlanetOnAnOrbitingCarrierIsFoundWhereItIs) {
  const int carrier = AddGear(20);
  Gears[carrier].FillColor = Gears[carrier].SecondColor = 0;  // not drawn, still a parent
  // Being undrawn does not keep a gear out of meshes, so the plane has to. On the sun's plane the
  // carrier's circle of radius 10 would fit both the sun and the planet, and the count would not
  // be 1.
  Gears[carrier].Plane = 5;
  const int sun = AddGear(20);
  const int planet = AddGear(20, 20, 0, carrier);
  Gears[planet].OrbitAngle = kAngle;
  FindMeshes();
  ASSERT_EQ(MeshCount, 1);
  EXPECT_EQ(Meshes[1][1].Gear, sun);
  ExpectContactAt(Meshes[1][2], 10 * std::sin(kAngle), 10 * std::cos(kAngle));
}

// The gap is measured per axis against 0.001. A surplus of 0.0011 fails straight down, but on the
// diagonal it is 0.0011 · 0.707 = 0.00078 per axis and passes; 0.0015 gives 0.00106 and fails.
// Circles that overlap by 0.0011 fail as well.
TEST_F(MeshSearchTest, ContactPointsMustAgreeWithinTheToleranceOnEachAxis) {
  struct Case {
    double Distance, Angle;
    bool Meshes;
  };
  // Straight down the gap is all in y; on the diagonal it splits between x and y.
  const std::vector<Case> cases = {
      {20.0009, 0, true}, {20.0011, 0, false}, {19.9989, 0, false},
      {20.0011, Pi / 4, true}, {20.0015, Pi / 4, false}};
  const int sun = AddGear(20);
  const int planet = AddGear(20);
  for (const auto& c : cases) {
    Gears[planet].Distance = c.Distance;
    Gears[planet].PositionAngle = c.Angle;
    // Each search starts from an empty list: cases that expect no mesh follow ones that found a
    // mesh.
    FindMeshes();
    EXPECT_EQ(MeshCount, c.Meshes ? 1 : 0) << c.Distance << " at " << c.Angle;
  }
  (void)sun;
}

struct PlaneCase {
  double PlaneA, PlaneB;
  bool Meshes;
};

// The difference counts without its sign, and exactly 0.001 is already too much: 0.0005 and
// -0.0005 lie that far apart.
TEST_F(MeshSearchTest, PlanesMustDifferByLessThanTheTolerance) {
  const std::vector<PlaneCase> cases = {
      {0, 0.001, false}, {0, -0.001, false}, {0.0005, -0.0005, false},
      {0, 0.0009, true}, {2, 2, true},       {0, 1, false},
  };
  const int sun = AddGear(20);
  const int planet = AddGear(20, 20, kAngle);
  for (const auto& c : cases) {
    Gears[sun].Plane = c.PlaneA;
    Gears[planet].Plane = c.PlaneB;
    FindMeshes();
    EXPECT_EQ(MeshCount, c.Meshes ? 1 : 0) << c.PlaneA << " / " << c.PlaneB;
  }
}

struct ColourCase {
  TColor Fill, Second;
  bool Meshes;
};

TEST_F(MeshSearchTest, OnlyEqualNonZeroColoursKeepAGearOutOfMeshes) {
  const std::vector<ColourCase> cases = {
      {0, 0, true},                // not drawn, still meshes
      {0x0000FF, 0x000080, true},  // an ordinary gear
      {0, 0x000080, true},
      {0x808080, 0x808080, false},  // marked as meshing with nothing
  };
  const int sun = AddGear(20);
  const int planet = AddGear(20, 20, kAngle);
  for (const auto& c : cases) {
    // Either gear of the pair can be the marked one, so the rule has to hold for both sides. The
    // other gear gets its ordinary colours back on each turn, because the turn before may have
    // marked it.
    for (int marked : {sun, planet}) {
      const int other = marked == sun ? planet : sun;
      Gears[other].FillColor = 0x0000FF;
      Gears[other].SecondColor = 0x000080;
      Gears[marked].FillColor = c.Fill;
      Gears[marked].SecondColor = c.Second;
      FindMeshes();
      EXPECT_EQ(MeshCount, c.Meshes ? 1 : 0) << std::hex << c.Fill << "/" << c.Second;
    }
  }
}

TEST_F(MeshSearchTest, The141stMeshIsDroppedInSearchOrder) {
  // 18 equal gears on one centre: every one of the 153 pairs fits the first direction pair.
  for (int k = 1; k <= 18; ++k) AddGear(20);
  // Gears 1 to 12 open 17 + 16 + ... + 6 = 138 pairs, so gear 13 supplies numbers 139 and 140,
  // with gears 14 and 15.
  FindMeshes();
  EXPECT_EQ(MeshCount, MaxMeshes);
  // Pairs (1, 2..18), (2, 3..18), ... : the 140th is (13, 15).
  EXPECT_EQ(Meshes[140][1].Gear, 13);
  EXPECT_EQ(Meshes[140][2].Gear, 15);
  EXPECT_EQ(Meshes[1][1].Gear, 1);
  EXPECT_EQ(Meshes[1][2].Gear, 2);
}

TEST_F(MeshSearchTest, CoincidingPointsMeetThroughTheFirstDirectionPair) {
  // Two toothless points on one centre: all four direction pairs fit, the first one counts.
  AddGear(0);
  // With no teeth the radius is 0 and each contact point is the centre itself, whatever the
  // direction. Equal angles on both sides then tell the first pair from the second, where they
  // differ by Pi.
  AddGear(0);
  FindMeshes();
  ASSERT_EQ(MeshCount, 1);
  // φ is VectorAngle's π/2 for a zero offset.
  EXPECT_DOUBLE_EQ(Meshes[1][1].ContactAngle, Pi / 2);
  EXPECT_DOUBLE_EQ(Meshes[1][2].ContactAngle, Pi / 2);
}

TEST_F(MeshSearchTest, AddMeshStopsAtTheCapacity) {
  MeshDat geometry{};
  for (int m = 1; m <= MaxMeshes + 5; ++m) {
    // The radius numbers the calls. Record 140 must still hold 140 after the five surplus calls,
    // which shows that they were dropped and did not overwrite the last mesh.
    geometry[1].WorkingRadius = m;
    AddMesh(m % 70 + 1, 1, geometry);
  }
  EXPECT_EQ(MeshCount, MaxMeshes);
  EXPECT_EQ(Meshes[MaxMeshes][1].WorkingRadius, MaxMeshes);
  EXPECT_EQ(Meshes[MaxMeshes][2].Gear, 1);
}

TEST_F(MeshSearchTest, ClearMeshesEmptiesEveryRecord) {
  AddGear(20);
  AddGear(20, 20, kAngle);
  FindMeshes();
  ASSERT_EQ(MeshCount, 1);
  // Clearing has to wipe the records as well as the count, so the first record is read again
  // below.
  ClearMeshes();
  EXPECT_EQ(MeshCount, 0);
  EXPECT_EQ(Meshes[1][1].Gear, 0);
  EXPECT_EQ(Meshes[1][2].ContactX, 0);
}

TEST_F(MeshSearchTest, AStrayGearCountReadsNoFurtherThanTheArray) {
  AddGear(20);
  AddGear(20, 20, kAngle);
  GearCount = MaxGears + 100;  // the other 68 records sit at the origin with reset values
  FindMeshes();
  EXPECT_LE(MeshCount, MaxMeshes);
  EXPECT_GE(MeshCount, 1);
}

}  // namespace
}  // namespace tavrix::test::MeshSearchTestFile
