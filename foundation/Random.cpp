// The seedable pseudo-random sequence and the clock seed.
#include "foundation/Random.h"

#include <chrono>

namespace tavrix {

namespace {

constexpr std::uint32_t kMultiplier = 134775813u;
constexpr double kTwoToThe32 = 4294967296.0;

}  // namespace

std::uint32_t RandomGenerator::Next() {
  State = State * kMultiplier + 1u;  // unsigned: wraps modulo 2^32
  return State;
}

double RandomGenerator::NextFloat() { return Next() / kTwoToThe32; }

int RandomGenerator::NextInt(int Range) {
  const std::uint32_t value = Next();
  if (Range < 1) return 0;
  // The high bits of a congruential sequence are the well-mixed ones: scale rather than take a
  // remainder.
  return static_cast<int>((static_cast<std::uint64_t>(value) * static_cast<std::uint32_t>(Range)) >>
                          32);
}

std::uint32_t ClockSeed() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  const auto bits = static_cast<std::uint64_t>(ticks);
  return static_cast<std::uint32_t>(bits ^ (bits >> 32));
}

}  // namespace tavrix
