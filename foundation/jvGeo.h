// Plane, line and convex-hull geometry for the 3D part generators and the 2D point rows.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/Types.h"

namespace tavrix {

inline constexpr int MaxHullInput = 50;                 // points ConvexHull reads
inline constexpr int MaxHullOutput = MaxHullInput + 2;  // its closed chain repeats two points
using HullInput = std::array<TPoint, MaxHullInput + 1>;    // 1-based, slot 0 unused
using HullOutput = std::array<TPoint, MaxHullOutput + 1>;  // 1-based, slot 0 unused

// The plane A·x + B·y + C·z + D = 0 through three points, (A, B, C) of unit length and D ≤ 0.
// False, with all four 0, when an edge from the first point or the normal is 1e-8 long or shorter.
bool PlaneFromPoints(double& A, double& B, double& C, double X1, double Y1, double Z1, double X2,
                     double Y2, double Z2, double X3, double Y3, double Z3, double& D);
// y at X on the line through (X1, Y1) and (X2, Y2); the mean of Y1 and Y2 for a vertical line.
double LineYAt(double X1, double Y1, double X2, double Y2, double X);
// (X, Y) := the crossing of the lines through segments A and B, in slope form (slope 1e8 for a
// vertical line; X = 1e8 for parallel lines). True when it lies on both segments, ends included.
bool SegmentsIntersect(double& X, double& Y, double AX1, double AY1, double AX2, double AY2,
                       double BX1, double BY1, double BX2, double BY2);
// Signed distance of (PX, PY) from the line through (X1, Y1) and (X2, Y2): positive when PY lies
// below the line's value (smaller y).
double PointLineDistance(double PX, double PY, double X1, double Y1, double X2, double Y2);
// Monotone-chain hull of Points[1..Count] as a closed chain in Hull[1..HullCount]: it starts and
// ends with the smallest point and holds the largest twice in a row; collinear points are dropped.
// Count is clamped to 0..MaxHullInput.
void ConvexHull(HullInput Points, int Count, HullOutput& Hull, int& HullCount);

}  // namespace tavrix
