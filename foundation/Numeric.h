// The numeric conventions every unit relies on: rounding half to even, truncation towards zero,
// the fractional part, and the fixed-point text of a number.
//
// Converting a NaN, an infinity or an out-of-range double to an integer is undefined in C++. Here
// such a value becomes the integer type's minimum, the "indefinite" value the x87 and SSE
// conversions produce, so it stays recognisable and the drawing layer can drop it.
#pragma once

#include <cstdint>
#include <string>

namespace tavrix {

// Nearest integer, an exact half to the even neighbour: Round(2.5) = 2, Round(7.5) = 8.
std::int64_t Round(double x);
// As Round, for values that must fit 32 bits (device coordinates, counts).
std::int32_t RoundInt(double x);
// Towards zero.
std::int64_t Trunc(double x);
std::int32_t TruncInt(double x);
// x − Trunc(x), with the sign of x; NaN for a non-finite x.
double Frac(double x);

// Str(x : Width : Decimals): Decimals digits after a ".", a "-" for negative values, no grouping,
// padded on the left with blanks to at least Width characters. Independent of the locale.
// NaN gives "Nan" and infinities "+Inf" / "-Inf", padded alike.
std::string Str(double x, int Width, int Decimals);
// Str(n) of an integer: its decimal text.
std::string Str(std::int64_t n);

}  // namespace tavrix
