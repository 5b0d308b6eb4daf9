// The angle header: π, 2π and the two conversions, which round as the expressions they stand for.
#include "foundation/Angles.h"

#include <gtest/gtest.h>

#include <numbers>

namespace tavrix {
namespace AnglesTestFile {

static_assert(Pi == std::numbers::pi && TwoPi == 2 * std::numbers::pi);
static_assert(DegToRad(180) == Pi && DegToRad(90) == Pi / 2 && RadToDeg(Pi) == 180 && RadToDeg(TwoPi) == 360);

// Pictures and model dumps depend on the last bit of an angle. For these values, multiplying by π
// (or 180) first and dividing after rounds differently from one multiplication by a precomputed
// factor, so the table tells the two orders apart.
TEST(AnglesTest, ConversionsMultiplyFirstAndDivideAfter) {
  for (const double degrees : {3.0, 19.0, 23.0, 41.0, -46.0}) {
    EXPECT_EQ(DegToRad(degrees), degrees * std::numbers::pi / 180) << degrees;
    EXPECT_NE(DegToRad(degrees), degrees * (std::numbers::pi / 180)) << degrees;
  }
  for (const double radians : {11.0, 15.0, 22.0, 30.0, -44.0}) {
    EXPECT_EQ(RadToDeg(radians), radians * 180 / std::numbers::pi) << radians;
    EXPECT_NE(RadToDeg(radians), radians * (180 / std::numbers::pi)) << radians;
  }
}

}  // namespace AnglesTestFile
}  // namespace tavrix
