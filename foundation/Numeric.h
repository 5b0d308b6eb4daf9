// The numeric conventions every unit relies on: rounding half to even, truncation towards zero,
// the fractional part, and the fixed-point text of a number.
//
// Converting a NaN, an infinity or an out-of-range double to an integer is undefined in C++. Here
// such a value becomes the integer type's minimum, the "indefinite" value the x87 and SSE
// conversions produce, so it stays recognisable and the drawing layer can drop it.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace tavrix {

namespace numeric_detail {

template <typename Int>
Int ToIntegerOrIndefinite(double Whole) {
  // Bounds as doubles: max + 1 is exactly a power of two, so the test is exact.
  constexpr double lower = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr double upperExclusive = -lower;
  if (!(Whole >= lower && Whole < upperExclusive)) return std::numeric_limits<Int>::min();
  return static_cast<Int>(Whole);
}

// Half to even, as nearbyint in the default rounding mode, without its library call (device
// coordinates round a few hundred thousand times a picture): below 2^52, adding 2^52 (even) leaves
// a sum whose last place is the ones, so taking it away again gives the nearest integer; larger
// doubles are whole already.
inline double NearestHalfEven(double x) {
  constexpr double shift = 0x1p52;
  if (x >= 0 && x < shift) return (x + shift) - shift;
  if (x < 0 && x > -shift) return (x - shift) + shift;
  return x;
}

}  // namespace numeric_detail

// Nearest integer, an exact half to the even neighbour: Round(2.5) = 2, Round(7.5) = 8.
inline std::int64_t Round(double x) {
  return numeric_detail::ToIntegerOrIndefinite<std::int64_t>(numeric_detail::NearestHalfEven(x));
}
// As Round, for values that must fit 32 bits (device coordinates, counts).
inline std::int32_t RoundInt(double x) {
  return numeric_detail::ToIntegerOrIndefinite<std::int32_t>(numeric_detail::NearestHalfEven(x));
}
// Towards zero.
inline std::int64_t Trunc(double x) {
  return numeric_detail::ToIntegerOrIndefinite<std::int64_t>(std::trunc(x));
}
inline std::int32_t TruncInt(double x) {
  return numeric_detail::ToIntegerOrIndefinite<std::int32_t>(std::trunc(x));
}
// x − Trunc(x), with the sign of x; NaN for a non-finite x.
double Frac(double x);

// Str(x : Width : Decimals): Decimals digits after a ".", a "-" for negative values, no grouping,
// padded on the left with blanks to at least Width characters. Independent of the locale.
// NaN gives "Nan" and infinities "+Inf" / "-Inf", padded alike.
std::string Str(double x, int Width, int Decimals);
// Str(n) of an integer: its decimal text.
std::string Str(std::int64_t n);

}  // namespace tavrix
