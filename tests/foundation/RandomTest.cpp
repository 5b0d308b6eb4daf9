// The seedable sequence: a set state gives the same numbers again, and the first values follow the
// congruential rule.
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

}  // namespace RandomTestFile
}  // namespace tavrix
