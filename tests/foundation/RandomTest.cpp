// The seedable sequence: a set state gives the same numbers again, the values stay in range, and
// the first values follow the congruential rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/Random.h"

namespace tavrix {
namespace RandomTestFile {

std::vector<std::uint32_t> FirstValues(std::uint32_t Seed, int Count) {
  RandomGenerator random{Seed};
  std::vector<std::uint32_t> values;
  for (int k = 0; k < Count; ++k) values.push_back(random.Next());
  return values;
}

TEST(RandomTest, ASetStateRepeatsItsSequence) {
  EXPECT_EQ(FirstValues(12345, 20), FirstValues(12345, 20));
  EXPECT_NE(FirstValues(12345, 20), FirstValues(12346, 20));
}

TEST(RandomTest, FollowsTheCongruentialRuleAndWraps) {
  RandomGenerator random{0};
  EXPECT_EQ(random.Next(), 1u);
  EXPECT_EQ(random.Next(), 134775814u);
  EXPECT_EQ(random.State, 134775814u);
  random.State = 0xFFFFFFFFu;  // −1 modulo 2^32: −134775813 + 1
  EXPECT_EQ(random.Next(), 4294967296u - 134775812u);
}

TEST(RandomTest, FloatsAndIntegersStayInTheirRanges) {
  RandomGenerator random{7};
  for (int k = 0; k < 2000; ++k) {
    const double x = random.NextFloat();
    EXPECT_GE(x, 0.0);
    EXPECT_LT(x, 1.0);
    const int n = random.NextInt(6);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 6);
  }
  random.State = 0x4D60AE66u;  // its next value is 2^32 − 1, the largest there is
  EXPECT_LT(random.NextFloat(), 1.0);
  random.State = 0x4D60AE66u;
  EXPECT_EQ(random.NextInt(6), 5);
  EXPECT_EQ(random.NextInt(0), 0);
  EXPECT_EQ(random.NextInt(-3), 0);
}

}  // namespace RandomTestFile
}  // namespace tavrix
