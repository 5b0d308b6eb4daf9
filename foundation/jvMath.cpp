// Guarded angle functions. Intermediate steps, π and 2π are long double (not the double π of
// foundation/Angles.h): the extended precision the guards and their tolerances were set for.
#include "foundation/jvMath.h"

#include <cmath>
#include <numbers>

namespace tavrix {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kTwoPi = 2 * kPi;

}  // namespace

double VectorAngle(double A, double B) {
  const long double a = A;
  const long double b = B;
  // The test is on B alone: a tiny B means a vertical offset even when A is tiny too.
  const long double base = std::fabs(b) <= 1e-8L ? kPi / 2 : std::atan(std::fabs(a) / std::fabs(b));
  if (b >= 0) return static_cast<double>(a >= 0 ? base : kTwoPi - base);
  return static_cast<double>(a >= 0 ? kPi - base : kPi + base);
}

double VectorAngleSigned(double A, double B) {
  const long double angle = VectorAngle(A, B);
  return static_cast<double>(angle > kPi ? angle - kTwoPi : angle);
}

double SafeArcSin(double X) {
  const long double x = X;
  if (std::fabs(x) > 1) return 0;
  if (std::fabs(std::fabs(x) - 1) < 1e-6L) return static_cast<double>(x > 0 ? kPi / 2 : -kPi / 2);
  return static_cast<double>(std::atan(x / std::sqrt(1 - x * x)));
}

double SafeTan(double X) {
  const long double x = X;
  const long double c = std::cos(x);
  // The sign of X, not of the tangent's limit: a fixed substitute callers can test for.
  if (std::fabs(c) <= 1e-6L) return X >= 0 ? 1000001.0 : -1000001.0;
  return static_cast<double>(std::sin(x) / c);
}

}  // namespace tavrix
