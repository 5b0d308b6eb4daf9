// Angle functions with their guards, and the divisibility test.
#include "foundation/Angles.h"
#include "foundation/jvMath.h"
#include "foundation/jvMultiple.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavrix {
namespace MathTestFile {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The order of the sides is that of atan2(y, x), not the usual x before y.
struct AngleCase {
  double a, b;   // sine side, cosine side
  double angle;  // expected, radians
};

TEST(VectorAngle, TakesTheSineSideFirstAndTreatsTinyCosineAsVertical) {
  // Results run from 0 up to, but not including, a full turn: (-1, 1) gives 7π/4 and not −π/4.
  // Where the cosine side is tiny, the sign of the sine side alone chooses between π/2 and 3π/2.
  const AngleCase cases[] = {
      {0, 1, 0},           {1, 0, Pi / 2},        {0, -1, Pi},          {-1, 0, 3 * Pi / 2},
      {1, 1, Pi / 4},      {1, -1, 3 * Pi / 4},   {-1, -1, 5 * Pi / 4}, {-1, 1, 7 * Pi / 4},
      {0, 0, Pi / 2},      {1e-9, 0, Pi / 2},     {-1e-9, 0, 3 * Pi / 2},
      {1e-9, 1e-9, Pi / 2},                       // atan2 would give π/4
      {1, -1e-9, Pi / 2},  {-1, -1e-9, 3 * Pi / 2},
      {-0.0, 1, 0},        {-0.0, -1, Pi},        // −0.0 counts as ≥ 0; atan2 would give −π
      {3, 4, std::atan(0.75)},
  };
  // Doubles between 4 and 8 lie about 8.9e-16 apart, so for the largest angles this allows an
  // error of one step only.
  for (const auto& c : cases)
    EXPECT_NEAR(VectorAngle(c.a, c.b), c.angle, 1e-15) << c.a << ", " << c.b;
}

TEST(VectorAngleSigned, BringsTheAngleIntoMinusPiToPi) {
  // Angles above π lose a full turn: 3π/2 becomes −π/2. Exactly π stays positive, even for a sine
  // side of −0.0.
  const AngleCase cases[] = {
      {-1, 0, -Pi / 2}, {0, -1, Pi},          {-0.0, -1, Pi},       {1, 0, Pi / 2},
      {0, 1, 0},        {-1, -1, -3 * Pi / 4}, {-1, 1, -Pi / 4},    {1, -1, 3 * Pi / 4},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(VectorAngleSigned(c.a, c.b), c.angle, 1e-15) << c.a << ", " << c.b;
}

TEST(SafeArcSin, GivesZeroBeyondOneAndTheQuarterTurnNearIt) {
  struct Case { double x, expected; };
  // The guard is one-sided. At 0.9999995 the true arcsine is about 0.001 below π/2, yet the full
  // quarter turn is expected; at 1.0000005 the result is already 0. At 0.999998 the normal
  // function applies again.
  const Case cases[] = {
      {1, Pi / 2},          {-1, -Pi / 2},        {0.9999995, Pi / 2}, {-0.9999995, -Pi / 2},
      {1.0000005, 0},       {-1.0000005, 0},      {2, 0},              {0.5, Pi / 6},
      {0, 0},               {-0.5, -Pi / 6},      {0.999998, std::asin(0.999998)},
  };
  for (const auto& c : cases) EXPECT_NEAR(SafeArcSin(c.x), c.expected, 1e-12) << c.x;
}

TEST(SafeTan, GivesAFixedValueWithTheSignOfXAtThePoles) {
  struct Case { double x, expected; };
  // The sign follows x, not the tangent or the side of the pole from which x comes.
  const Case cases[] = {
      {Pi / 2, 1000001},       {-Pi / 2, -1000001},
      {3 * Pi / 2, 1000001},   {-3 * Pi / 2, -1000001},
      {Pi / 2 + 1e-7, 1000001},  // the true tangent is about −1e7 here
      {0, 0},                  {Pi / 4, 1},          {-Pi / 4, -1},
  };
  for (const auto& c : cases) EXPECT_NEAR(SafeTan(c.x), c.expected, 1e-12) << c.x;
  // The expected value is 500000, clearly different from the fixed 1000001, so this fails if the
  // guard grows to 2e-6.
  EXPECT_NEAR(SafeTan(Pi / 2 - 2e-6), 1 / 2e-6, 1);  // just outside the guard
}

TEST(AngleFunctions, PassNaNThrough) {
  EXPECT_TRUE(std::isnan(VectorAngle(kNaN, 1)));
  EXPECT_TRUE(std::isnan(SafeArcSin(kNaN)));
  // The tangent of infinity is NaN, and the guard must not mistake it for a pole.
  EXPECT_TRUE(std::isnan(SafeTan(kInf)));
}

TEST(IsMultipleOf, RoundsBothSidesHalfToEven) {
  struct Case { double a, b, c, d, e; bool expected; };
  // The tested sum is a * c + b * d, divided by e: the first row gives 2 * 30 + 1 * 60 = 120. Both
  // the sum and the divisor are rounded to integers before the remainder is taken.
  const Case cases[] = {
      {2, 1, 30, 60, 40, true},     // 120 mod 40
      {2, 1, 30, 60, 50, false},    // 120 mod 50 = 20
      {2, 1, 30, 60, -40, true},
      {-2, -1, 30, 60, 40, true},
      {-2, -1, 35, 60, 40, false},  // −130 mod 40 = −10
      {2.5, 0, 1, 0, 2, true},      // 2.5 → 2; away from zero would give 3
      {3.5, 0, 1, 0, 4, true},      // 3.5 → 4
      {1, 1, 0.25, 0.25, 2, true},  // 0.5 → 0
      {10, 0, 1, 0, 2.5, true},     // divisor 2.5 → 2
      {8, 0, 1, 0, 3.5, true},      // divisor 3.5 → 4
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsMultipleOf(c.a, c.b, c.c, c.d, c.e), c.expected)
        << c.a << '*' << c.c << " + " << c.b << '*' << c.d << " mod " << c.e;
}

TEST(IsMultipleOf, IsFalseWhereNoIntegerRemainderExists) {
  // The values fail for different reasons: the small ones round to a zero divisor, NaN and
  // infinity have no integer value, and 1e19 exceeds the 64-bit maximum of about 9.22e18.
  const double divisors[] = {0, 0.4, 0.5, -0.5, kNaN, kInf, 1e19};  // 0.5 rounds to 0 as well
  for (double e : divisors) EXPECT_FALSE(IsMultipleOf(2, 1, 30, 60, e)) << e;
  const double values[] = {kNaN, kInf, -kInf, 1e19, -1e19};
  for (double a : values) EXPECT_FALSE(IsMultipleOf(a, 0, 1, 0, 2)) << a;
}

TEST(IsMultipleOf, SmallestInt64ByMinusOneDoesNotOverflow) {
  // The literal is exactly −2^63. Dividing it by −1 would give 2^63, which does not fit, so in C++
  // even the remainder is undefined and needs separate handling. The divisor 1 covers the same
  // value without that problem.
  EXPECT_TRUE(IsMultipleOf(-9223372036854775808.0, 0, 1, 0, -1));
  EXPECT_TRUE(IsMultipleOf(-9223372036854775808.0, 0, 1, 0, 1));
}

}  // namespace MathTestFile
}  // namespace tavrix
