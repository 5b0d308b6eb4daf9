// Plane, line and convex-hull geometry. Real intermediate steps run in long double (extended
// precision on x86), the precision the tolerances below were chosen for.
#include "foundation/jvGeo.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tavrix {

namespace {

constexpr long double kSteepSlope = 1e8L;  // stands in for a vertical line's slope

struct Vec3 {
  long double X, Y, Z;
};

Vec3 Minus(double X2, double Y2, double Z2, double X1, double Y1, double Z1) {
  return {static_cast<long double>(X2) - X1, static_cast<long double>(Y2) - Y1,
          static_cast<long double>(Z2) - Z1};
}

long double Length(const Vec3& v) { return std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z); }

Vec3 Scaled(const Vec3& v, long double f) { return {v.X * f, v.Y * f, v.Z * f}; }

Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

long double SlopeOf(double X1, double Y1, double X2, double Y2) {
  const long double dx = static_cast<long double>(X2) - X1;
  if (std::fabs(dx) <= 1e-8L) return kSteepSlope;
  return (static_cast<long double>(Y2) - Y1) / dx;
}

void Ascending(double& Low, double& High) {
  if (Low > High) std::swap(Low, High);
}

bool Within(double v, double Low, double High) { return Low <= v && v <= High; }

bool ComesBefore(const TPoint& a, const TPoint& b) {
  return a.X < b.X || (a.X == b.X && a.Y < b.Y);
}

// Ascending by X, equal X by Y; fifty points need nothing faster than an exchange sort.
void SortByXThenY(HullInput& Points, int Count) {
  for (int i = 1; i < Count; ++i)
    for (int j = i + 1; j <= Count; ++j)
      if (ComesBefore(Points[j], Points[i])) std::swap(Points[i], Points[j]);
}

// The cross product is exact in 128 bits: a 32-bit one overflows once the points lie more than
// about 46000 units apart and then turns the wrong way.
bool TurnsLeft(const TPoint& h1, const TPoint& h2, const TPoint& p) {
  const __int128 ax = std::int64_t{h2.X} - h1.X;
  const __int128 ay = std::int64_t{h2.Y} - h1.Y;
  const __int128 bx = std::int64_t{p.X} - h1.X;
  const __int128 by = std::int64_t{p.Y} - h1.Y;
  return ax * by - ay * bx > 0;
}

// Drops hull points that would not turn left towards P, keeping at least MinCount − 1 of them.
void AppendTurningLeft(HullOutput& Hull, int& HullCount, int MinCount, const TPoint& P) {
  while (HullCount >= MinCount && !TurnsLeft(Hull[HullCount - 1], Hull[HullCount], P)) --HullCount;
  Hull[++HullCount] = P;
}

}  // namespace

bool PlaneFromPoints(double& A, double& B, double& C, double X1, double Y1, double Z1, double X2,
                     double Y2, double Z2, double X3, double Y3, double Z3, double& D) {
  A = B = C = D = 0;
  const Vec3 e1 = Minus(X2, Y2, Z2, X1, Y1, Z1);
  const Vec3 e2 = Minus(X3, Y3, Z3, X1, Y1, Z1);
  const long double len1 = Length(e1);
  const long double len2 = Length(e2);
  if (len1 <= 1e-8L || len2 <= 1e-8L) return false;
  const Vec3 n = Cross(Scaled(e1, 1 / len1), Scaled(e2, 1 / len2));
  const long double lenN = Length(n);
  if (lenN <= 1e-8L) return false;
  A = static_cast<double>(n.X / lenN);
  B = static_cast<double>(n.Y / lenN);
  C = static_cast<double>(n.Z / lenN);
  D = static_cast<double>(-(X1 * static_cast<long double>(A) + Y1 * static_cast<long double>(B) +
                            Z1 * static_cast<long double>(C)));
  // D ≤ 0 makes the normal point from the origin towards the plane.
  if (D > 0) {
    A = -A;
    B = -B;
    C = -C;
    D = -D;
  }
  return true;
}

double LineYAt(double X1, double Y1, double X2, double Y2, double X) {
  const long double dx = static_cast<long double>(X2) - X1;
  if (std::fabs(dx) <= 1e-16L) return static_cast<double>((static_cast<long double>(Y1) + Y2) / 2);
  const long double s = (static_cast<long double>(Y2) - Y1) / dx;
  return static_cast<double>(s * X + (Y1 - X1 * s));
}

bool SegmentsIntersect(double& X, double& Y, double AX1, double AY1, double AX2, double AY2,
                       double BX1, double BY1, double BX2, double BY2) {
  const long double sA = SlopeOf(AX1, AY1, AX2, AY2);
  const long double cA = AY1 - sA * AX1;
  const long double sB = SlopeOf(BX1, BY1, BX2, BY2);
  const long double cB = BY1 - sB * BX1;
  X = std::fabs(sA - sB) <= 1e-8L ? static_cast<double>(kSteepSlope)
                                  : static_cast<double>((cB - cA) / (sA - sB));
  Y = static_cast<double>(sA * X + cA);
  Ascending(AX1, AX2);
  Ascending(AY1, AY2);
  Ascending(BX1, BX2);
  Ascending(BY1, BY2);
  return Within(X, AX1, AX2) && Within(X, BX1, BX2) && Within(Y, AY1, AY2) && Within(Y, BY1, BY2);
}

double PointLineDistance(double PX, double PY, double X1, double Y1, double X2, double Y2) {
  const long double s = SlopeOf(X1, Y1, X2, Y2);
  const long double c = Y1 - s * X1;
  return static_cast<double>((s * PX - PY + c) / std::sqrt(s * s + 1));
}

void ConvexHull(HullInput Points, int Count, HullOutput& Hull, int& HullCount) {
  // More than the array holds would read and write past both arrays.
  Count = std::clamp(Count, 0, MaxHullInput);
  HullCount = 0;
  SortByXThenY(Points, Count);
  for (int i = 1; i <= Count; ++i) AppendTurningLeft(Hull, HullCount, 2, Points[i]);
  const int lowerCount = HullCount;
  for (int i = Count; i >= 1; --i) AppendTurningLeft(Hull, HullCount, lowerCount + 2, Points[i]);
}

}  // namespace tavrix
