// The rotor-flank and housing tables of the rotary-piston mechanism and their lookup.
#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "ModelFixture.h"
#include "foundation/Angles.h"
#include "model/plv_calc.h"

namespace tavrix::test::CurveTableTestFile {
namespace {

// Puts the gears and the pair into the global model, lets BuildCurveTables fill CurveTables from
// them, and reads the curves back through CurveTableRadius. The tables are indexed by whole
// degrees, 0 to 60 for the flank and 0 to 90 for the housing. The pair has to be set before the
// tables are built, and the tables built before a lookup.
class CurveTableTest : public ModelTest {
 protected:
  // The Wankel engine's pair: pinion 34 teeth, rotor ring 51 teeth at eccentricity 8.5 with a
  // generating radius of 41.1, module 1.
  static void AddEnginePair(double Eccentricity, double GeneratingRadius) {
    // The pair below names this gear as number 1, so it must be the first gear added in the test.
    AddGear(34);
    const int rotor = AddGear(51, Eccentricity);
    Gears[rotor].BodyRadius = GeneratingRadius;
    CurveTables.CurveGearPair = {0, 1, rotor};
  }

  static double LookUp(bool Housing, double Angle, double Reference = 0) {
    double x = 0, y = 0;
    CurveTableRadius(Housing, x, y, Angle, Reference);
    // Only the distance is kept; tests that care about the direction call CurveTableRadius
    // themselves.
    return std::hypot(x, y);
  }

};

TEST_F(CurveTableTest, CurveFunctionsMatchTheirFormulas) {
  // The curve functions read their dimensions from CurveTables, so this test sets them directly
  // and needs no gears.
  CurveTables.Eccentricity = 8.5;
  CurveTables.GeneratingRadius = 41.1;
  CurveTables.HousingOffset = 10;
  CurveTables.RotorGap = 0.1;
  struct Point {
    bool Housing;
    double T, Radius, Angle;
  };
  // With R = 41.1, e = 8.5, H = 10 and G = 0.1 the first row is 41.1 - 17 + 10 - 0.1 = 34.0, and
  // the last is R - e + H = 42.6. T is the curve's parameter and not the direction: on the housing
  // T = Pi / 4 gives an angle of 1.056, about 60.5 degrees.
  const std::vector<Point> points = {
      {false, 0, 34.0, 0},  // R − 2e + H − G at the middle of the flank
      {false, 0.15 * Pi, 47.03157953536926, 0.8479954941460058},
      {true, 0, 59.6, 0},  // e + R + H on the long axis
      {true, Pi / 4, 51.473958625945826, 1.056252172951653},
      {true, Pi / 2, 42.6, Pi / 2},
  };
  for (const auto& p : points) {
    double radius = 0, angle = 0;
    (p.Housing ? CurveFunctionB : CurveFunctionA)(p.T, radius, angle);
    EXPECT_NEAR(radius, p.Radius, 1e-9) << p.Housing << " t " << p.T;
    EXPECT_NEAR(angle, p.Angle, 1e-9) << p.Housing << " t " << p.T;
  }
}

TEST_F(CurveTableTest, EngineTablesHoldTheFlankAndThePeritrochoid) {
  AddEnginePair(8.5, 41.1);
  BuildCurveTables();
  // The eccentricity and the generating radius come from the rotor gear; the other two are
  // expected without this test setting them.
  EXPECT_EQ(CurveTables.Eccentricity, 8.5);
  EXPECT_EQ(CurveTables.GeneratingRadius, 41.1);
  EXPECT_EQ(CurveTables.HousingOffset, 10.0);
  EXPECT_EQ(CurveTables.RotorGap, 0.1);

  const double flank[] = {34.0, 34.49, 36.02, 38.74, 42.75, 47.77, 52.88};  // every 10 degrees
  for (int i = 0; i <= 6; ++i) {
    EXPECT_DOUBLE_EQ(CurveTables.FlankAngles[10 * i], DegToRad(10 * i));
    EXPECT_NEAR(CurveTables.FlankRadii[10 * i], flank[i], 0.01) << 10 * i;
  }
  const double housing[] = {59.6, 59.37, 58.7, 57.57, 56.01, 54.02, 51.61, 48.82, 45.72, 42.69};
  for (int i = 0; i <= 9; ++i) {
    EXPECT_DOUBLE_EQ(CurveTables.HousingAngles[10 * i], DegToRad(10 * i));
    EXPECT_NEAR(CurveTables.HousingRadii[10 * i], housing[i], 0.01) << 10 * i;
  }
}

TEST_F(CurveTableTest, EveryHousingEntryLiesOnTheCurveInItsDirection) {
  AddEnginePair(8.5, 41.1);
  BuildCurveTables();
  // Dense scan of the housing curve, independent of the bisection.
  for (int i = 0; i <= HousingTableLast; ++i) {
    double bestRadius = 0, bestMiss = 1e9;
    // Walks the parameter from 0 to Pi / 2 and keeps the radius of the point whose direction comes
    // closest to i degrees.
    for (int s = 0; s <= 20000; ++s) {
      double radius = 0, angle = 0;
      CurveFunctionB(s * (Pi / 2) / 20000, radius, angle);
      if (std::fabs(angle - DegToRad(i)) < bestMiss) {
        bestMiss = std::fabs(angle - DegToRad(i));
        bestRadius = radius;
      }
    }
    // The last entry needs most of this tolerance: the table holds about 42.69 at 90 degrees,
    // where the formula gives 42.6.
    EXPECT_NEAR(CurveTables.HousingRadii[i], bestRadius, 0.1) << i << " degrees";
  }
}

TEST_F(CurveTableTest, WithoutEccentricityBothCurvesAreCircles) {
  AddEnginePair(0, 30);
  BuildCurveTables();
  for (int i = 0; i <= FlankTableLast; ++i)
    EXPECT_NEAR(CurveTables.FlankRadii[i], 30 + 10 - 0.1, 1e-3) << i;
  for (int i = 0; i <= HousingTableLast; ++i)
    EXPECT_NEAR(CurveTables.HousingRadii[i], 30 + 10, 1e-3) << i;
  // Negative angles and angles of several turns must be brought back into the table's range.
  for (double angle : {0.0, 0.3, 1.3, 2.5, -1.0, 4.0, 10.0, -100.0}) {
    double x = 0, y = 0;
    CurveTableRadius(true, x, y, angle, 0.4);
    // The angle is measured from the y axis, so x takes the sine. The reference of 0.4 does not
    // turn the point; it can only shift which radius is read.
    EXPECT_NEAR(x, 40 * std::sin(angle), 1e-3) << angle;
    EXPECT_NEAR(y, 40 * std::cos(angle), 1e-3) << angle;
    CurveTableRadius(false, x, y, angle, -2);
    EXPECT_NEAR(std::hypot(x, y), 39.9, 1e-3) << angle;
  }
}

TEST_F(CurveTableTest, AnEntryThatNeverSettlesGetsRadiusZero) {
  AddEnginePair(1, 0);  // no generating radius: the flank formula divides by zero
  BuildCurveTables();
  // Compared exactly, since the entry must be 0 itself and not the last value tried.
  for (int i = 0; i <= FlankTableLast; ++i) EXPECT_EQ(CurveTables.FlankRadii[i], 0) << i;
}

TEST_F(CurveTableTest, AnUnusablePairIsClearedAndBuildsNothing) {
  AddGear(34);
  AddGear(51, 8.5);
  AddGear(20);
  // Gear numbers start at 1 and three gears exist, so 4 is the first one past the end. The other
  // pairs use one gear twice, a 0, a negative number or a number far out of range.
  const std::vector<std::array<int, 3>> pairs = {
      {0, 3, 3}, {0, 0, 2}, {0, 2, 0}, {0, -1, 2}, {0, 1, 4}, {0, 4, 1}, {0, 1, 1000}};
  for (const auto& pair : pairs) {
    CurveTables.CurveGearPair = pair;
    BuildCurveTables();
    EXPECT_EQ(CurveTables.CurveGearPair[1], 0) << pair[1] << "," << pair[2];
    EXPECT_EQ(CurveTables.CurveGearPair[2], 0) << pair[1] << "," << pair[2];
    // Gear 2 has an eccentricity of 8.5, so a 0 here shows that nothing was taken over from a
    // refused pair.
    EXPECT_EQ(CurveTables.Eccentricity, 0);
    EXPECT_EQ(CurveTables.HousingRadii[0], 0);
  }
}

TEST_F(CurveTableTest, LookupRepeatsAndMirrorsEachPeriod) {
  AddEnginePair(8.5, 41.1);
  BuildCurveTables();
  // A third of a turn, twice the 60 degrees the flank table covers; the second half is read as a
  // mirror image. The housing does the same with 90 degrees and a period of Pi.
  const double flankPeriod = 2 * Pi / 3;
  // 1.7 is about 97.4 degrees, past the end of the flank table, and is read at 120 - 97.4 = 22.6
  // degrees.
  for (double d : {0.05, 0.4, 0.9, 1.7}) {
    for (double reference : {0.0, 1.2, -3.0}) {
      const double flank = LookUp(false, reference + d, reference);
      EXPECT_NEAR(LookUp(false, reference - d, reference), flank, 1e-9) << d;
      EXPECT_NEAR(LookUp(false, reference + d + flankPeriod, reference), flank, 1e-9) << d;
      EXPECT_NEAR(LookUp(false, reference + flankPeriod - d, reference), flank, 0.01) << d;
    }
    const double housing = LookUp(true, d);
    EXPECT_NEAR(LookUp(true, -d), housing, 1e-9) << d;
    EXPECT_NEAR(LookUp(true, d + Pi), housing, 1e-9) << d;
    EXPECT_NEAR(LookUp(true, Pi - d), housing, 0.01) << d;
  }
}

TEST_F(CurveTableTest, LookupHitsTheTableAtItsEntriesAndPointsAlongTheAngle) {
  AddEnginePair(8.5, 41.1);
  BuildCurveTables();
  for (int i : {0, 1, 17, 45, 89}) {
    EXPECT_NEAR(LookUp(true, DegToRad(i)), CurveTables.HousingRadii[i], 1e-9) << i;
  }
  for (int i : {0, 1, 30, 59}) {
    EXPECT_NEAR(LookUp(false, DegToRad(i) + 0.5, 0.5), CurveTables.FlankRadii[i], 1e-9) << i;
  }
  // The last entry pairs with the first for the line it reads from.
  const auto& fr = CurveTables.FlankRadii;
  // Half a degree past the end, with entries of about 52.88 and 34.0: 52.88 + 18.88 * 0.5 / 60 is
  // about 53.04.
  EXPECT_NEAR(LookUp(false, DegToRad(60.5)), fr[60] + (fr[60] - fr[0]) * 0.5 / 60, 1e-9);
  const auto& hr = CurveTables.HousingRadii;
  EXPECT_NEAR(LookUp(true, DegToRad(90.5)), hr[90] + (hr[90] - hr[0]) * 0.5 / 90, 1e-9);

  double x = 0, y = 0;
  CurveTableRadius(true, x, y, Pi / 2, 0);  // the short axis lies along x
  EXPECT_NEAR(x, CurveTables.HousingRadii[90], 1e-9);
  EXPECT_NEAR(y, 0, 1e-9);
}

// The table index of a wild angle stays inside the tables (the sanitizers watch the reads): a
// huge angle still lands on the curve, and a NaN or infinite one gives a point that draws nothing.
TEST_F(CurveTableTest, ANonFiniteAngleReadsInsideTheTables) {
  AddEnginePair(8.5, 41.1);
  BuildCurveTables();
  for (const bool housing : {false, true}) {
    SCOPED_TRACE(housing ? "housing" : "flank");
    const auto& radii = housing ? std::span<const double>(CurveTables.HousingRadii)
                                : std::span<const double>(CurveTables.FlankRadii);
    // A huge angle has no meaningful direction left, so only the range of the table's radii can be
    // checked.
    const auto [lowest, highest] = std::minmax_element(radii.begin(), radii.end());
    double x = 0, y = 0;
    CurveTableRadius(housing, x, y, 1e300, 0);
    EXPECT_GE(std::hypot(x, y), *lowest - 1e-9);
    EXPECT_LE(std::hypot(x, y), *highest + 1e-9);
    for (double angle : {std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity()}) {
      // When the NaN is looked up, x and y still hold the finite point from 1e300, so a lookup
      // that left them untouched would fail.
      CurveTableRadius(housing, x, y, angle, 0);
      EXPECT_TRUE(std::isnan(x) && std::isnan(y)) << angle << ": " << x << ", " << y;
    }
  }
}

}  // namespace
}  // namespace tavrix::test::CurveTableTestFile
