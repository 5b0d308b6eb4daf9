// The seedable pseudo-random sequence and the clock seed.
#include "foundation/Random.h"

#include <chrono>

namespace tavrix {

namespace {

constexpr std::uint32_t kMultiplier = 134775813u;

}  // namespace

std::uint32_t RandomGenerator::Next() {
  State = State * kMultiplier + 1u;  // unsigned: wraps modulo 2^32
  return State;
}

std::uint32_t ClockSeed() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  const auto bits = static_cast<std::uint64_t>(ticks);
  return static_cast<std::uint32_t>(bits ^ (bits >> 32));
}

}  // namespace tavrix
