/*
 * Checks how doubles become integers, fractions and text, mostly by running tables of inputs
 * against exact expected results. Rounding is also compared with the standard library around
 * powers of two, where doubles stop holding halves. The tests share only the two constants below
 * and can run in any order.
 */
#include "foundation/Numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tavrix {
namespace NumericTestFile {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Round, HalvesGoToTheEvenNeighbour) {
  struct Case { double x; std::int64_t expected; };
  const Case cases[] = {
      {0.5, 0},  {1.5, 2},   {2.5, 2},   {7.5, 8},   {-0.5, 0}, {-1.5, -2},
      {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {1e15 + 0.5, 1000000000000000},
  };
  for (const auto& c : cases) EXPECT_EQ(Round(c.x), c.expected) << c.x;
}

// Round takes a short way to the nearest integer; it must agree with the library's round-to-
// nearest-even everywhere, at the limits of that way and past them.
TEST(Round, AgreesWithTheLibraryRoundingAcrossTheWholeRange) {
  std::vector<double> xs;
  for (int k = -40; k <= 40; ++k) xs.push_back(k / 4.0);
  // From 2^52 on, neighbouring doubles are at least 1 apart, so base + 0.5 there is already
  // rounded before Round sees it. Each value stays below 2^63, which keeps the cast to int64
  // defined.
  for (const double base : {0x1p51, 0x1p52, 0x1p53, 1e15, 3e17})
    for (const double x : {base, std::nextafter(base, 0.0), std::nextafter(base, 1e300),
                           base - 0.5, base + 0.5, base - 1.5, base + 1.5}) {
      xs.push_back(x);
      xs.push_back(-x);
    }
  // nearbyint follows the current rounding mode; the comparison relies on the default, ties to
  // even.
  for (const double x : xs) EXPECT_EQ(Round(x), static_cast<std::int64_t>(std::nearbyint(x))) << x;
}

TEST(Round, NonFiniteAndOutOfRangeGiveTheIndefiniteValue) {
  constexpr auto min64 = std::numeric_limits<std::int64_t>::min();
  constexpr auto min32 = std::numeric_limits<std::int32_t>::min();
  for (double x : {kNaN, kInf, -kInf, 1e19, -1e19}) {
    EXPECT_EQ(Round(x), min64) << x;
    EXPECT_EQ(Trunc(x), min64) << x;
  }
  // 3e9 fits 64 bits but not 32, so only the Int variants give the minimum for it.
  for (double x : {kNaN, kInf, 3e9, -3e9}) {
    EXPECT_EQ(RoundInt(x), min32) << x;
    EXPECT_EQ(TruncInt(x), min32) << x;
  }
  EXPECT_EQ(RoundInt(2147483647.5), min32);  // rounds up past the maximum
  EXPECT_EQ(TruncInt(2147483647.5), 2147483647);
  // A tie again, but the even neighbour is the lower one, so the result stays in range.
  EXPECT_EQ(RoundInt(2147483646.5), 2147483646);
  EXPECT_EQ(RoundInt(-2147483648.4), min32);  // the minimum itself is in range
}

TEST(Trunc, GoesTowardsZero) {
  EXPECT_EQ(Trunc(2.9), 2);
  EXPECT_EQ(Trunc(-2.9), -2);
  EXPECT_EQ(TruncInt(-0.1), 0);
}

TEST(Frac, KeepsTheSign) {
  EXPECT_DOUBLE_EQ(Frac(2.75), 0.75);
  EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
  EXPECT_TRUE(std::isnan(Frac(kInf)));
}

TEST(Str, WidthDecimalsAndSigns) {
  struct Case { double x; int w, d; const char* expected; };
  // The width w is a minimum: -5 with three decimals takes six characters despite w = 3. A value
  // that rounds to zero loses its minus sign, and non-finite values ignore d.
  const Case cases[] = {
      {-5, 3, 3, "-5.000"},     {1.25, 8, 2, "    1.25"}, {3.14159, 0, 2, "3.14"},
      {2.0 / 3, 5, 3, "0.667"}, {-2.0 / 3, 7, 3, " -0.667"}, {12345.6, 0, 0, "12346"},
      {1e6, 0, 1, "1000000.0"}, {-0.0001, 6, 2, "  0.00"},  {0, 4, 0, "   0"},
      {kNaN, 5, 2, "  Nan"},    {kInf, 0, 1, "+Inf"},       {-kInf, 6, 1, "  -Inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(Str(c.x, c.w, c.d), c.expected) << c.x;
  // 1e300 has 301 digits before the point, and none may be cut off.
  EXPECT_EQ(Str(1e300, 0, 0).size(), 301u);
  EXPECT_EQ(Str(std::int64_t{-42}), "-42");
}

}  // namespace NumericTestFile
}  // namespace tavrix
