// π and the conversions between degrees and radians every unit uses.
//
// The conversions multiply by π first and divide after (Degrees * Pi / 180, Radians * 180 / Pi):
// that rounds differently from a multiplication by a precomputed factor (π / 180), so code that
// multiplies by such a factor keeps its own expression.
#pragma once

#include <numbers>

namespace tavrix {

inline constexpr double Pi = std::numbers::pi;
inline constexpr double TwoPi = 2 * std::numbers::pi;

constexpr double DegToRad(double Degrees) { return Degrees * Pi / 180; }
constexpr double RadToDeg(double Radians) { return Radians * 180 / Pi; }

}  // namespace tavrix
