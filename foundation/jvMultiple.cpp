// The divisibility test of the examples' assembly conditions.
#include "foundation/jvMultiple.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace tavrix {

namespace {

// Half to even, from the long double sum so a half is not lost on the way to double.
std::optional<std::int64_t> Round64(long double x) {
  const long double rounded = std::nearbyint(x);
  constexpr long double limit = 9223372036854775808.0L;  // 2^63
  if (!(rounded >= -limit && rounded < limit)) return std::nullopt;
  return static_cast<std::int64_t>(rounded);
}

}  // namespace

bool IsMultipleOf(double A, double B, double C, double D, double E) {
  const auto value = Round64(static_cast<long double>(A) * C + static_cast<long double>(B) * D);
  const auto divisor = Round64(E);
  // A zero divisor or a value without an integer would otherwise trap or be undefined.
  if (!value || !divisor || *divisor == 0) return false;
  return *divisor == -1 || *value % *divisor == 0;  // min % −1 overflows
}

}  // namespace tavrix
