// Where a placement of a model's pose puts a point of the member's own frame, as the matrix stack
// would: for pose tests that check places and axes rather than the steps that lead there.
#pragma once

#include <cmath>

#include "foundation/Angles.h"
#include "models3d/ModelUnit.h"

namespace tavrix {

inline Vec3D RotateAbout(const Vec3D& P, double Degrees, Vec3D Axis) {
  const double n = std::sqrt(Axis.X * Axis.X + Axis.Y * Axis.Y + Axis.Z * Axis.Z);
  Axis = {Axis.X / n, Axis.Y / n, Axis.Z / n};
  const double a = DegToRad(Degrees);
  const double c = std::cos(a), s = std::sin(a);
  const double d = Axis.X * P.X + Axis.Y * P.Y + Axis.Z * P.Z;
  const Vec3D x{Axis.Y * P.Z - Axis.Z * P.Y, Axis.Z * P.X - Axis.X * P.Z, Axis.X * P.Y - Axis.Y * P.X};
  return {P.X * c + x.X * s + Axis.X * d * (1 - c), P.Y * c + x.Y * s + Axis.Y * d * (1 - c),
          P.Z * c + x.Z * s + Axis.Z * d * (1 - c)};
}

// The point's place; with Direction, the direction it points in (moves left out).
inline Vec3D PlacePoint(const TPlacement& P, Vec3D Point, bool Direction = false) {
  Point = RotateAbout(Point, P.Angle, P.Axis);
  for (auto step = P.Steps.rbegin(); step != P.Steps.rend(); ++step) {
    if (step->Kind == TStepKind::Turn) Point = RotateAbout(Point, step->Angle, step->V);
    if (step->Kind == TStepKind::Move && !Direction)
      Point = {Point.X + step->V.X, Point.Y + step->V.Y, Point.Z + step->V.Z};
  }
  if (!Direction) Point = {Point.X + P.At.X, Point.Y + P.At.Y, Point.Z + P.At.Z};
  return Point;
}


}  // namespace tavrix
