// Plane, line and convex-hull geometry.
#include "foundation/jvGeo.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace tavrix {
namespace GeoTestFile {

struct Point3 { double x, y, z; };

TEST(PlaneFromPoints, GivesAUnitNormalWithDNotPositive) {
  struct Case { Point3 p1, p2, p3; double a, b, c, d; };
  const double r = 1 / std::sqrt(3.0);
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, 0, 0, 1, -1},
      {{0, 0, -1}, {1, 0, -1}, {0, 1, -1}, 0, 0, -1, -1},  // D came out +1: all four negated
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, r, r, r, -r},
      {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, 0, 0, -1, 0},      // through the origin: D = 0 stays
  };
  for (const auto& c : cases) {
    double a = 9, b = 9, cc = 9, d = 9;
    ASSERT_TRUE(PlaneFromPoints(a, b, cc, c.p1.x, c.p1.y, c.p1.z, c.p2.x, c.p2.y, c.p2.z, c.p3.x,
                                c.p3.y, c.p3.z, d));
    EXPECT_NEAR(a, c.a, 1e-15);
    EXPECT_NEAR(b, c.b, 1e-15);
    EXPECT_NEAR(cc, c.c, 1e-15);
    EXPECT_NEAR(d, c.d, 1e-15);
  }
}

TEST(PlaneFromPoints, FailsWithAllZeroForDegenerateTriangles) {
  struct Case { Point3 p1, p2, p3; };
  const Case cases[] = {
      {{1, 2, 3}, {1, 2, 3}, {0, 1, 1}},           // first edge empty
      {{1, 2, 3}, {0, 1, 1}, {1, 2, 3 + 1e-9}},    // second edge within the tolerance
      {{0, 0, 0}, {1, 1, 1}, {5, 5, 5}},           // one line
      {{0, 0, 0}, {1, 0, 0}, {1e6, 1e-3, 0}},      // nearly one line: unit edges too close
  };
  for (const auto& c : cases) {
    double a = 9, b = 9, cc = 9, d = 9;
    EXPECT_FALSE(PlaneFromPoints(a, b, cc, c.p1.x, c.p1.y, c.p1.z, c.p2.x, c.p2.y, c.p2.z, c.p3.x,
                                 c.p3.y, c.p3.z, d));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(cc, 0);
    EXPECT_EQ(d, 0);
  }
}

TEST(LineYAt, FollowsTheLineAndAveragesAVerticalOne) {
  EXPECT_DOUBLE_EQ(LineYAt(0, 0, 2, 4, 1), 2);
  EXPECT_DOUBLE_EQ(LineYAt(0, 1, 2, 4, -2), -2);  // beyond the end points
  EXPECT_DOUBLE_EQ(LineYAt(3, 1, 3, 7, 100), 4);
  EXPECT_DOUBLE_EQ(LineYAt(0, 1, 1e-17, 7, 5), 4);  // within 1e-16 counts as vertical
}

TEST(SegmentsIntersect, ReportsTheCrossingAndWhetherItLiesOnBoth) {
  struct Case { double ax1, ay1, ax2, ay2, bx1, by1, bx2, by2; bool on; double x, y; };
  const Case cases[] = {
      {0, 0, 2, 2, 0, 2, 2, 0, true, 1, 1},
      {2, 2, 0, 0, 2, 0, 0, 2, true, 1, 1},      // end points in either order
      {0, 0, 1, 1, 1, 1, 2, 0, true, 1, 1},      // touching at an end point
      {0, 0, 1, 1, 3, 0, 4, -1, false, 1.5, 1.5},  // the lines cross beyond segment A
      {0, 0, 1, 0, 0, 1, 1, 1, false, 1e8, 0},   // parallel: X is set to 1e8 all the same
  };
  for (const auto& c : cases) {
    double x = 0, y = 0;
    EXPECT_EQ(SegmentsIntersect(x, y, c.ax1, c.ay1, c.ax2, c.ay2, c.bx1, c.by1, c.bx2, c.by2), c.on)
        << c.ax1 << ',' << c.ay1 << ' ' << c.ax2 << ',' << c.ay2;
    EXPECT_DOUBLE_EQ(x, c.x);
    EXPECT_DOUBLE_EQ(y, c.y);
  }
}

TEST(SegmentsIntersect, GivesAVerticalSegmentTheSteepSlope) {
  double x = 0, y = 0;
  SegmentsIntersect(x, y, 1, 0, 1, 2, 0, 1, 2, 1);
  EXPECT_NEAR(x, 1, 1e-7);
  EXPECT_NEAR(y, 1, 1e-7);
}

TEST(PointLineDistance, IsPositiveBelowTheLine) {
  struct Case { double px, py, x1, y1, x2, y2, expected; };
  const Case cases[] = {
      {5, -3, 0, 0, 10, 0, 3},
      {5, 3, 0, 0, 10, 0, -3},
      {1, 0, 0, 0, 1, 1, std::sqrt(0.5)},
      {5, 7, 2, 0, 2, 9, 3},   // vertical: about PX − X1
      {-1, 7, 2, 0, 2, 9, -3},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(PointLineDistance(c.px, c.py, c.x1, c.y1, c.x2, c.y2), c.expected, 1e-7)
        << c.px << ',' << c.py;
}

class ConvexHullTest : public ::testing::Test {
 protected:
  // Runs the hull over the given points with Count = count (default: how many were given).
  std::vector<TPoint> Hull(std::initializer_list<TPoint> points, int count = -1) {
    int i = 0;
    for (const TPoint& p : points) input[++i] = p;
    if (count < 0) count = i;
    int hullCount = -1;
    ConvexHull(input, count, output, hullCount);
    return {output.begin() + 1, output.begin() + 1 + hullCount};
  }

  HullInput input{};
  HullOutput output{};
};

using Chain = std::vector<TPoint>;

TEST_F(ConvexHullTest, ClosesTheChainAndRepeatsTheLastSortedPoint) {
  EXPECT_EQ(Hull({}), Chain{});
  EXPECT_EQ(Hull({{3, 4}}), (Chain{{3, 4}, {3, 4}}));
  EXPECT_EQ(Hull({{10, 10}, {0, 0}, {0, 10}, {10, 0}}),
            (Chain{{0, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}, {0, 0}}));
}

TEST_F(ConvexHullTest, DropsInnerAndCollinearPoints) {
  EXPECT_EQ(Hull({{10, 10}, {0, 0}, {5, 5}, {0, 10}, {10, 0}, {5, 0}}),
            (Chain{{0, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}, {0, 0}}));
  EXPECT_EQ(Hull({{2, 2}, {0, 0}, {3, 3}, {1, 1}}), (Chain{{0, 0}, {3, 3}, {3, 3}, {0, 0}}));
  EXPECT_EQ(Hull({{5, 5}, {5, 5}, {5, 5}}), (Chain{{5, 5}, {5, 5}, {5, 5}, {5, 5}}));
}

TEST_F(ConvexHullTest, LeavesTheCallersPointsUnsorted) {
  Hull({{10, 10}, {0, 0}, {0, 10}});
  EXPECT_EQ(input[1], (TPoint{10, 10}));
  EXPECT_EQ(input[2], (TPoint{0, 0}));
}

// Edges of 50000 (5000 pixels in tenths) make the cross product 2.5e9, beyond 32 bits.
TEST_F(ConvexHullTest, TurnsCorrectlyWhereA32BitCrossProductWouldOverflow) {
  constexpr int e = 50000;
  EXPECT_EQ(Hull({{e, e}, {0, 0}, {0, e}, {e, 0}}),
            (Chain{{0, 0}, {e, 0}, {e, e}, {e, e}, {0, e}, {0, 0}}));
  EXPECT_EQ(Hull({{0, 1000000000}, {-1000000000, 0}, {1000000000, 0}}),
            (Chain{{-1000000000, 0}, {1000000000, 0}, {1000000000, 0}, {0, 1000000000},
                   {-1000000000, 0}}));
}

// Fifty points on a parabola all lie on the hull: the fullest chain, 52 vertices.
TEST_F(ConvexHullTest, ReadsAtMostFiftyPoints) {
  for (int i = 1; i <= MaxHullInput; ++i) input[i] = {i, i * i};
  Chain expected;
  for (int i = 1; i <= MaxHullInput; ++i) expected.push_back({i, i * i});
  expected.push_back({50, 2500});
  expected.push_back({1, 1});
  for (int count : {50, 51, 1000, INT_MAX}) EXPECT_EQ(Hull({}, count), expected) << count;
  EXPECT_EQ(Hull({}, -5), Chain{});
}

}  // namespace GeoTestFile
}  // namespace tavrix
