#include "foundation/Numeric.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tavrix {

namespace {

std::string PadLeft(std::string text, int width) {
  if (width > 0 && static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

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
