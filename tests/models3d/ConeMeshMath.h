// Turns of a model pose without GL, and where the teeth of a wheel stand at a point, for the tests
// that check meshing cone and crown wheels whose axes are tilted.
#pragma once

#include <array>
#include <cmath>

#include "engine3d/jvOpenGL.h"
#include "foundation/Angles.h"
#include "models3d/ModelUnit.h"

namespace tavrix {

inline Vec3D Cross(const Vec3D& A, const Vec3D& B) {
  return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}
inline Vec3D Add(const Vec3D& A, const Vec3D& B) { return {A.X + B.X, A.Y + B.Y, A.Z + B.Z}; }
inline Vec3D Scaled(const Vec3D& A, double K) { return {K * A.X, K * A.Y, K * A.Z}; }

// A rotation as a 3×3 matrix, rows [r][c].
struct TTurn {
  std::array<std::array<double, 3>, 3> M{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  Vec3D operator*(const Vec3D& V) const {
    return {M[0][0] * V.X + M[0][1] * V.Y + M[0][2] * V.Z, M[1][0] * V.X + M[1][1] * V.Y + M[1][2] * V.Z,
            M[2][0] * V.X + M[2][1] * V.Y + M[2][2] * V.Z};
  }
  TTurn operator*(const TTurn& B) const {
    TTurn t;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) t.M[r][c] = M[r][0] * B.M[0][c] + M[r][1] * B.M[1][c] + M[r][2] * B.M[2][c];
    return t;
  }
  TTurn Transposed() const {
    TTurn t;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) t.M[r][c] = M[c][r];
    return t;
  }
};

// glRotatef(Degrees, Axis).
inline TTurn Rotation(double Degrees, Vec3D Axis) {
  const double n = std::sqrt(VecDot(Axis, Axis));
  const double x = Axis.X / n, y = Axis.Y / n, z = Axis.Z / n;
  const double a = DegToRad(Degrees);
  const double c = std::cos(a), s = std::sin(a), k = 1 - c;
  TTurn t;
  t.M = {{{x * x * k + c, x * y * k - z * s, x * z * k + y * s},
          {y * x * k + z * s, y * y * k + c, y * z * k - x * s},
          {z * x * k - y * s, z * y * k + x * s, z * z * k + c}}};
  return t;
}

// The turn a placement gives its list: its turning steps in order, then its own turn.
inline TTurn PlacementTurn(const TPlacement& P) {
  TTurn t;
  for (const TTransformStep& step : P.Steps)
    if (step.Kind == TStepKind::Turn) t = t * Rotation(step.Angle, step.V);
  return t * Rotation(P.Angle, P.Axis);
}

// Where a wheel turned by Turn has its teeth at the world point At, in pitches from tooth 0
// (tooth k centred at k·2π/Teeth + Phase about its own z), counted positive along the world
// direction Along. Two wheels mesh at At when the difference of theirs is half a pitch.
inline double TeethOffset(const TTurn& Turn, const Vec3D& At, const Vec3D& Along, double Teeth, double Phase) {
  const Vec3D local = Turn.Transposed() * At;
  const double a = std::atan2(local.Y, local.X);
  const Vec3D tangent = Turn * Vec3D{-std::sin(a), std::cos(a), 0};
  const double sense = VecDot(tangent, Along) >= 0 ? 1.0 : -1.0;
  return sense * (a - Phase) * Teeth / (2 * Pi);
}

// The fractional part, 0 ≤ x < 1.
inline double FracPitch(double X) { return X - std::floor(X); }

}  // namespace tavrix
