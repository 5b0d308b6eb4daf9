// Where a pose puts a list, worked out in double precision the way GL composes the placement's
// move, steps and turn, so pose tests can ask where a member stands, where its axis points and how
// far it has turned, without GL.
#pragma once

#include <array>
#include <cmath>

#include "foundation/Angles.h"
#include "models3d/ModelUnit.h"

namespace tavrix {

// World = R · local + T.
struct TPlacementFrame {
  std::array<std::array<double, 3>, 3> R{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  Vec3D T{0, 0, 0};

  Vec3D Direction(const Vec3D& V) const {
    return {R[0][0] * V.X + R[0][1] * V.Y + R[0][2] * V.Z, R[1][0] * V.X + R[1][1] * V.Y + R[1][2] * V.Z,
            R[2][0] * V.X + R[2][1] * V.Y + R[2][2] * V.Z};
  }
  Vec3D Point(const Vec3D& V) const {
    const Vec3D d = Direction(V);
    return {d.X + T.X, d.Y + T.Y, d.Z + T.Z};
  }
  void Move(const Vec3D& V) { T = Point(V); }
  // As glRotatef: degrees about an axis that need not be of unit length.
  void Turn(double Degrees, Vec3D Axis) {
    const double n = std::sqrt(Axis.X * Axis.X + Axis.Y * Axis.Y + Axis.Z * Axis.Z);
    if (n == 0) return;
    const double x = Axis.X / n, y = Axis.Y / n, z = Axis.Z / n;
    const double a = DegToRad(Degrees);
    const double c = std::cos(a), s = std::sin(a), k = 1 - c;
    const double m[3][3] = {{x * x * k + c, x * y * k - z * s, x * z * k + y * s},
                            {y * x * k + z * s, y * y * k + c, y * z * k - x * s},
                            {z * x * k - y * s, z * y * k + x * s, z * z * k + c}};
    std::array<std::array<double, 3>, 3> r{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        for (int l = 0; l < 3; ++l) r[i][j] += R[i][l] * m[l][j];
    R = r;
  }
  void Scale(const Vec3D& V) {
    for (auto& row : R) {
      row[0] *= V.X;
      row[1] *= V.Y;
      row[2] *= V.Z;
    }
  }
};

// The frame a list placement is called in (a bearing's, without its rings' turns).
inline TPlacementFrame FrameOf(const TPlacement& P) {
  TPlacementFrame f;
  f.Move(P.At);
  for (const TTransformStep& s : P.Steps) {
    switch (s.Kind) {
      case TStepKind::Move: f.Move(s.V); break;
      case TStepKind::Turn: f.Turn(s.Angle, s.V); break;
      case TStepKind::Scale: f.Scale(s.V); break;
    }
  }
  if (P.Bearing < 0) f.Turn(P.Angle, P.Axis);
  return f;
}

// How far the member's local x stands turned about world z, degrees in (−180, 180].
inline double TurnAboutZ(const TPlacementFrame& F) {
  const Vec3D x = F.Direction({1, 0, 0});
  return RadToDeg(std::atan2(x.Y, x.X));
}

}  // namespace tavrix
