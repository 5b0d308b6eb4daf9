// Gear centres through the parent chain, and the counts the main window enables its switches by.
#include <cmath>

#include "ModelFixture.h"
#include "model/plv_calc.h"

namespace tavrix::test::GearCentreTestFile {
namespace {

using GearCentreTest = ModelTest;

struct Centre {
  double X = 0, Y = 0;
};

// The out-parameters of GetGearCentre become one value here, so a test can hold several centres at
// once and compare them.
Centre CentreOf(int Index) {
  Centre c;
  GetGearCentre(Index, c.X, c.Y);
  return c;
}

TEST_F(GearCentreTest, FollowsTheParentChainWithOrbitAngles) {
  // Model convention: direction a is (sin a, cos a), y downwards.
  const int g1 = AddGear(20, 3, 0);
  // Position and orbit angle add up before the offset is taken: 0 + Pi gives (3 sin Pi, 3 cos Pi)
  // = (0, -3). The turn stays with its own gear: if g1's Pi also turned g2's offset, c2 would land
  // at x = -10 instead of 10.
  Gears[g1].OrbitAngle = Pi;  // (0, -3)
  const int g2 = AddGear(20, 10, Pi / 4, g1);
  Gears[g2].OrbitAngle = Pi / 4;  // + (10, 0)
  const int g3 = AddGear(20, 4, Pi / 2, g2);
  Gears[g3].OrbitAngle = Pi / 2;  // + (0, -4)

  const Centre c1 = CentreOf(g1), c2 = CentreOf(g2), c3 = CentreOf(g3);
  EXPECT_NEAR(c1.X, 0, 1e-12);
  EXPECT_NEAR(c1.Y, -3, 1e-12);
  EXPECT_NEAR(c2.X, 10, 1e-12);
  EXPECT_NEAR(c2.Y, -3, 1e-12);
  EXPECT_NEAR(c3.X, 10, 1e-12);
  EXPECT_NEAR(c3.Y, -7, 1e-12);
}

TEST_F(GearCentreTest, NoGearAndTheOriginGearSitAtTheOrigin) {
  const int g = AddGear(20);
  for (int index : {0, -3, g}) {
    const Centre c = CentreOf(index);
    EXPECT_EQ(c.X, 0) << index;
    EXPECT_EQ(c.Y, 0) << index;
  }
}

TEST_F(GearCentreTest, ReferencesOutsideTheArrayEndTheChain) {
  const int g = AddGear(20, 5, Pi / 2);
  for (int parent : {-5, MaxGears + 1, 100000}) {
    // A parent index outside the array counts as no parent, so the gear keeps its own offset, (5
    // sin(Pi/2), 5 cos(Pi/2)) = (5, 0).
    Gears[g].Parent = parent;
    const Centre c = CentreOf(g);
    EXPECT_NEAR(c.X, 5, 1e-12) << parent;
    EXPECT_NEAR(c.Y, 0, 1e-12) << parent;
  }
  const Centre outside = CentreOf(MaxGears + 1);
  EXPECT_EQ(outside.X, 0);
  EXPECT_EQ(outside.Y, 0);
}

TEST_F(GearCentreTest, ALoopingParentChainEndsWhereItCloses) {
  const int g1 = AddGear(20, 1, 0);       // (0, 1)
  const int g2 = AddGear(20, 2, Pi / 2);  // (2, 0)
  // The two gears now name each other. Each offset enters the sum once, (0, 1) + (2, 0) = (2, 1),
  // and the walk stops instead of circling.
  Gears[g1].Parent = g2;
  Gears[g2].Parent = g1;
  const Centre c1 = CentreOf(g1);
  EXPECT_NEAR(c1.X, 2, 1e-12);
  EXPECT_NEAR(c1.Y, 1, 1e-12);

  Gears[g2].Parent = g2;  // its own parent
  const Centre c2 = CentreOf(g2);
  EXPECT_NEAR(c2.X, 2, 1e-12);
  EXPECT_NEAR(c2.Y, 0, 1e-12);
}

TEST_F(GearCentreTest, CountsLookOnlyAtGearsUpToTheCount) {
  const int a = AddGear(20), b = AddGear(20), c = AddGear(20);
  Gears[a].IsCarrierGear = true;
  Gears[c].IsCarrierGear = true;
  // A number drawn in the gear's second colour counts as none, which leaves a and c as the two
  // numbered gears.
  Gears[b].NumberColor = Gears[b].SecondColor;  // no number
  Gears[10].IsCarrierGear = true;               // above the count
  Gears[10].SecondColor = 0x123456;
  EXPECT_EQ(CountCarrierGears(), 2);
  EXPECT_EQ(CountNumberedGears(), 2);

  // Gear 10 now lies within the count and joins a and c, hence three carriers.
  GearCount = MaxGears + 30;  // stray count: read no further than the array
  EXPECT_EQ(CountCarrierGears(), 3);
}

}  // namespace
}  // namespace tavrix::test::GearCentreTestFile
