// A small pseudo-random generator whose whole state is one 32-bit word: whoever sets the word gets
// the same numbers again, so a test can pin a sequence. The sequence is the linear congruential
// one x := 134775813·x + 1 (mod 2^32), which runs through every 32-bit value once per period.
#pragma once

#include <cstdint>

namespace tavrix {

struct RandomGenerator {
  std::uint32_t State = 0;  // the last value of the sequence; setting it reseeds

  // The next value of the sequence, which becomes the state.
  std::uint32_t Next();
};

// A seed from the wall clock, different from call to call at the clock's resolution.
std::uint32_t ClockSeed();

}  // namespace tavrix
