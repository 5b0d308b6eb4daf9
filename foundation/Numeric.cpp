#include "foundation/Numeric.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tavrix {

namespace {

template <typename Int>
Int ToIntegerOrIndefinite(double whole) {
  // Bounds as doubles: max + 1 is exactly a power of two, so the test is exact.
  constexpr double lower = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr double upperExclusive = -lower;
  if (!(whole >= lower && whole < upperExclusive)) return std::numeric_limits<Int>::min();
  return static_cast<Int>(whole);
}

// Half to even, as nearbyint in the default rounding mode, without its library call (device
// coordinates round a few hundred thousand times a picture): below 2^52, adding 2^52 (even) leaves
// a sum whose last place is the ones, so taking it away again gives the nearest integer; larger
// doubles are whole already.
double NearestHalfEven(double x) {
  constexpr double shift = 0x1p52;
  if (x >= 0 && x < shift) return (x + shift) - shift;
  if (x < 0 && x > -shift) return (x - shift) + shift;
  return x;
}

std::string PadLeft(std::string text, int width) {
  if (width > 0 && static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

std::int64_t Round(double x) { return ToIntegerOrIndefinite<std::int64_t>(NearestHalfEven(x)); }
std::int32_t RoundInt(double x) { return ToIntegerOrIndefinite<std::int32_t>(NearestHalfEven(x)); }
std::int64_t Trunc(double x) { return ToIntegerOrIndefinite<std::int64_t>(std::trunc(x)); }
std::int32_t TruncInt(double x) { return ToIntegerOrIndefinite<std::int32_t>(std::trunc(x)); }

double Frac(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  return x - std::trunc(x);
}

std::string Str(double x, int Width, int Decimals) {
  if (std::isnan(x)) return PadLeft("Nan", Width);
  if (std::isinf(x)) return PadLeft(x > 0 ? "+Inf" : "-Inf", Width);
  if (Decimals < 0) Decimals = 0;
  if (Decimals > 30) Decimals = 30;
  // 309 integer digits at most, a sign, a point and the decimals.
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, Decimals);
  if (ec != std::errc()) return PadLeft("Nan", Width);
  std::string text(buffer, end);
  // A value that rounds to zero reads as zero, never as "-0.00".
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return PadLeft(std::move(text), Width);
}

std::string Str(std::int64_t n) { return std::to_string(n); }

}  // namespace tavrix
