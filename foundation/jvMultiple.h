// The divisibility test of the examples' assembly conditions.
#pragma once

namespace tavrix {

// Round(A·C + B·D) mod Round(E) = 0, rounding halves to even in 64-bit integers. False when
// Round(E) is 0 or either value is not finite or does not fit 64 bits.
bool IsMultipleOf(double A, double B, double C, double D, double E);

}  // namespace tavrix
