// Where a placement puts its list: the matrix stack's moves and turns composed in double precision,
// so pose tests can check members in world terms (centres, axes, turns) rather than by their steps.
#pragma once

#include <array>
#include <cmath>
#include <numbers>

#include "models3d/ModelUnit.h"

namespace tavrix {

struct TFrame {
  std::array<std::array<double, 3>, 3> R{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};  // columns: the local axes
  Vec3D T{0, 0, 0};

  Vec3D Dir(const Vec3D& V) const {
    return {R[0][0] * V.X + R[1][0] * V.Y + R[2][0] * V.Z, R[0][1] * V.X + R[1][1] * V.Y + R[2][1] * V.Z,
            R[0][2] * V.X + R[1][2] * V.Y + R[2][2] * V.Z};
  }
  Vec3D Point(const Vec3D& P) const {
    const Vec3D d = Dir(P);
    return {T.X + d.X, T.Y + d.Y, T.Z + d.Z};
  }
  void Move(const Vec3D& V) { T = Point(V); }
  void Turn(double Degrees, Vec3D A) {
    const double n = std::sqrt(A.X * A.X + A.Y * A.Y + A.Z * A.Z);
    if (n == 0) return;
    A = {A.X / n, A.Y / n, A.Z / n};
    const double a = Degrees * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a), k = 1 - c;
    // Rodrigues: each local axis turned about A, then mapped into the world.
    std::array<std::array<double, 3>, 3> next{};
    for (int i = 0; i < 3; ++i) {
      const Vec3D e{i == 0 ? 1.0 : 0.0, i == 1 ? 1.0 : 0.0, i == 2 ? 1.0 : 0.0};
      const double dot = A.X * e.X + A.Y * e.Y + A.Z * e.Z;
      const Vec3D cross{A.Y * e.Z - A.Z * e.Y, A.Z * e.X - A.X * e.Z, A.X * e.Y - A.Y * e.X};
      const Vec3D turned{c * e.X + s * cross.X + k * dot * A.X, c * e.Y + s * cross.Y + k * dot * A.Y,
                         c * e.Z + s * cross.Z + k * dot * A.Z};
      const Vec3D w = Dir(turned);
      next[i] = {w.X, w.Y, w.Z};
    }
    R = next;
  }
};

// The frame a placement's list is called in.
inline TFrame FrameOf(const TPlacement& P) {
  TFrame f;
  f.Move(P.At);
  for (const TTransformStep& s : P.Steps) {
    if (s.Kind == TStepKind::Move) f.Move(s.V);
    if (s.Kind == TStepKind::Turn) f.Turn(s.Angle, s.V);
  }
  f.Turn(P.Angle, P.Axis);
  return f;
}

inline double Dot(const Vec3D& A, const Vec3D& B) { return A.X * B.X + A.Y * B.Y + A.Z * B.Z; }

// The turn of a member about the world's +z, degrees in (−180, 180], from where its local x points.
inline double TurnAboutZ(const TFrame& F) {
  const Vec3D x = F.Dir({1, 0, 0});
  return std::atan2(x.Y, x.X) * 180 / std::numbers::pi;
}

}  // namespace tavrix
