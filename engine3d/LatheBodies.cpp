// Lathe bodies.
//
// [SECTION] Turned profiles   one quad strip per profile segment, normals away from a reference
//                             point beside the segment
// [SECTION] Swept circles     offset lines of the path mitred at its joints
#include "engine3d/LatheBodies.h"

#include <algorithm>
#include <cmath>

#include "engine3d/PartGeometry.h"
#include "engine3d/PartParams.h"
#include "engine3d/Spokes.h"
#include "foundation/Angles.h"
#include "foundation/jvGeo.h"

namespace tavrix {

using part::NormalStep;

// [SECTION] Turned profiles

namespace {

// Turns 1-based outlines into recorded quad strips. DrawLatheBody walks a profile's segments and
// has Lathe spin each about the Z axis; DrawHollowLatheBody walks a path in the (Z, X) plane and
// has Sweep carry a circle along it, first the outer wall, then the inner wall and the end caps.
// Both clamp the point count before building their helper, which only views the caller's arrays
// and checks no index. MeridianFlags and CutZParams are shared settings read while drawing, so
// they must be set before the call.
class Lathe {
 public:
  Lathe(std::span<const TLathePoint> Profile, int N, int Facets, double Angle, std::string_view Options)
      : p(Profile), n(N), facets(Facets), angle(Angle), k(HasOption("ccw", Options) ? -1.0 : 1.0),
        cutz(HasOption("cutz", Options)),
        meridian(HasOption("meridiandef", Options) && static_cast<int>(MeridianFlags.size()) == N) {}

  double Step() const { return TwoPi / facets; }

  // A radius within 1e-6 of zero becomes 1e-6, so points on the axis stay distinct from angle to
  // angle. With cutz, points at height CutZ are shifted by a wave with two periods per turn that
  // grows with the radius: at r = CutRadius and phi + CutPhase = 45° the shift is the full
  // CutAmplitude, at 135° its negative.
  Vec3D At(double Z, double R, double Theta) const {
    const double r = std::abs(R) < 1e-6 ? 1e-6 : R;
    const double phi = angle + Theta;
    double z = Z;
    if (cutz && std::abs(Z - CutZParams.CutZ) < 1e-6 && CutZParams.CutRadius > 1e-6)
      z = Z + std::sin(2 * (phi + CutZParams.CutPhase)) * (r / CutZParams.CutRadius) * CutZParams.CutAmplitude;
    return {r * std::cos(phi), r * std::sin(phi), z};
  }
  Vec3D At(int I, double Theta) const { return At(p[I].Z, p[I].R, Theta); }

  // The references of segment I in the (Z, R) plane: normals point away from them.
  void References(int I, TLathePoint& I1, TLathePoint& I2) const {
    // The flagged form reads points I − 1 to I + 2, hence the limits on I. The flag string is
    // 0-based while the points are 1-based.
    const bool flagged = meridian && I >= 2 && I <= n - 2 && (MeridianFlags[I - 1] == 'R' || MeridianFlags[I - 1] == 'r');
    if (flagged) {
      I1 = {p[I].Z + k * (p[I + 1].R - p[I - 1].R), p[I].R + k * (p[I - 1].Z - p[I + 1].Z)};
      I2 = {p[I + 1].Z + k * (p[I + 2].R - p[I].R), p[I + 1].R + k * (p[I].Z - p[I + 2].Z)};
    } else {
      I1 = {p[I].Z + k * (p[I + 1].R - p[I].R), p[I].R + k * (p[I].Z - p[I + 1].Z)};
      I2 = I1;
    }
  }

  void Segment(int I, TColor Color, const part::Stripe& S, bool Facet, bool Keyway) const {
    int gap = 0;
    // Theta = −angle cancels the angle that At adds, so the notch gets both points at phi = 0. The
    // facet count it returns is left out at both ends of the strip.
    if (Keyway) gap = DrawNotch(At(I, -angle), At(I + 1, -angle), facets, angle);
    TLathePoint i1, i2;
    References(I, i1, i2);
    bool first = true;
    part::StripedPrimitive(
        gap, facets - gap, S,
        [&] {
          RecBegin(GL_QUAD_STRIP);
          // The begin callback can run more than once per segment; the colour is recorded only the
          // first time.
          if (first) RecColor(Color);
          first = false;
        },
        [&](int g) {
          const double t = g * Step();
          const Vec3D ref1 = At(i1.Z, i1.R, t);
          if (Facet) {
            // One normal serves four vertices, so the facet shades flat. Each facet ends its strip
            // and opens the next, which keeps a strip open for the next step.
            RecFaceNormal(At(I, t), At(I + 1, t), At(I, t + Step()), ref1);
            RecVertexV(At(I, t));
            RecVertexV(At(I + 1, t));
            RecVertexV(At(I, t + Step()));
            RecVertexV(At(I + 1, t + Step()));
            RecEnd();
            RecBegin(GL_QUAD_STRIP);
            return;
          }
          // The chord from t − NormalStep to t + NormalStep stands for the ring's tangent at t, so
          // facets that meet at t share a normal and shade smoothly.
          RecFaceNormal(At(I, t - NormalStep), At(I, t + NormalStep), At(I + 1, t), ref1);
          RecVertexV(At(I, t));
          RecFaceNormal(At(I + 1, t - NormalStep), At(I + 1, t + NormalStep), At(I, t), At(i2.Z, i2.R, t));
          RecVertexV(At(I + 1, t));
        });
  }

  void Lines(int I, TColor Color) const {
    TLathePoint i1, i2;
    References(I, i1, i2);
    RecColor(Color);
    for (int g = 0; g <= facets; ++g) {
      const double t = g * Step();
      RecFaceNormal(At(I, t), At(I + 1, t), At(I, t + Step()), At(i1.Z, i1.R, t));
      DrawLine3D(At(I, t), At(I, t + Step()));
    }
    // The profile line runs through the points of the whole profile, so only the first segment
    // draws it.
    if (I != 1) return;
    // The profile line itself, at the angle Angle from the seam.
    const double t = angle;
    const Vec3D third = n >= 3 ? At(3, t) : At(1, t + Step());  // a two-point profile has no point 3
    RecFaceNormal(At(1, t), At(2, t), third, At(i1.Z, i1.R, t));
    for (int f = 1; f < n; ++f) DrawLine3D(At(f, t), At(f + 1, t));
  }

 private:
  std::span<const TLathePoint> p;
  int n;
  int facets;
  double angle;
  double k;
  bool cutz;
  bool meridian;
};

}  // namespace

void DrawLatheBody(std::span<const TLathePoint> Profile, int N, int Facets, double Angle, TColor Color, TColor Color2,
                   std::string_view Options) {
  // Slot 0 is unused, so a span of 5 entries holds at most 4 points; an empty span gives −1 and
  // draws nothing. Clamping comes first because Lathe compares the flag count with N.
  N = std::min(N, static_cast<int>(Profile.size()) - 1);
  if (N < 2 || Facets <= 0) return;
  const Lathe lathe(Profile, N, Facets, Angle, Options);
  const bool lineOnly = HasOption("LineOnly", Options);
  const bool facet = HasOption("facet", Options);
  const bool keyway = HasOption("WithKeyway", Options);
  const part::Stripe stripe = part::MakeStripe(Facets, Color2, Color);
  for (int i = 1; i < N; ++i) {
    if (lineOnly)
      lathe.Lines(i, Color);
    else
      lathe.Segment(i, Color, stripe, facet, keyway);
  }
}

// [SECTION] Swept circles

namespace {

struct Flat {
  double Z = 0.0;
  double X = 0.0;
};

class Sweep {
 public:
  Sweep(std::span<const TLathePoint> Path, std::span<const double> Outer, std::span<const double> Inner, int N,
        bool Closed)
      : path(Path), outer(Outer), inner(Inner), n(N), closed(Closed) {}

  // On a closed path of 4 points, 0 becomes 4 and 5 becomes 1. On an open path J passes unchanged
  // and must lie in 1..n.
  int Wrap(int J) const { return closed ? (J - 1 + n) % n + 1 : J; }
  // The sign of S picks the wall: 1 is the outer radius, −1 the inner, 0 the path itself, −2 twice
  // the inner radius.
  double Radius(int J, double S) const { return S > -1e-8 ? S * outer[J] : -S * inner[J]; }

  // Right-hand unit normal in the (Z, X) plane of the segment from A to B.
  Flat SideNormal(int A, int B) const {
    const double dz = path[B].Z - path[A].Z;
    const double dx = path[B].R - path[A].R;
    const double len = std::hypot(dz, dx);
    // Coinciding points have no direction; the zero normal leaves the offset point on the path.
    if (len <= 1e-12) return {};
    return {dx / len, -dz / len};
  }

  // The cosine part of the circle is an offset within the path's plane, the sine part is the
  // height Y. At Theta = 90° the point lies straight above the path.
  Vec3D Point(int J, double Theta, double S) const {
    J = Wrap(J);
    const double c = std::cos(Theta) * Radius(J, S);
    const Flat q{path[J].Z, path[J].R};
    const bool first = !closed && J == 1;
    const bool last = !closed && J == n;
    Flat m;
    if (first || last) {
      const Flat nn = first ? SideNormal(1, 2) : SideNormal(n - 1, n);
      m = {q.Z + c * nn.Z, q.X + c * nn.X};
    } else {
      const int prev = Wrap(J - 1);
      const int next = Wrap(J + 1);
      // Offsets both adjoining segments and takes their crossing as the mitre. For (Z, X) points
      // (0, 0), (10, 0), (10, 10), radius 1 and Theta 0, the lines X = −1 and Z = 11 meet at (11,
      // −1).
      const Flat nIn = SideNormal(prev, J);
      const Flat nOut = SideNormal(J, next);
      const double cPrev = std::cos(Theta) * Radius(prev, S);
      const double cNext = std::cos(Theta) * Radius(next, S);
      double z = 0.0, x = 0.0;
      SegmentsIntersect(z, x, path[prev].Z + cPrev * nIn.Z, path[prev].R + cPrev * nIn.X, q.Z + c * nIn.Z,
                        q.X + c * nIn.X, q.Z + c * nOut.Z, q.X + c * nOut.X, path[next].Z + cNext * nOut.Z,
                        path[next].R + cNext * nOut.X);
      // Near-parallel segments put the crossing far away: take the mean of the two offset points.
      if (!(std::abs(z) <= 1e6)) z = q.Z + c * (nIn.Z + nOut.Z) / 2;
      // The negated comparison also catches NaN, which a plain > 1e6 would let through.
      if (!(std::abs(x) <= 1e6)) x = q.X + c * (nIn.X + nOut.X) / 2;
      m = {z, x};
    }
    return {m.X, std::sin(Theta) * Radius(J, S), m.Z};
  }

 private:
  std::span<const TLathePoint> path;
  std::span<const double> outer, inner;
  int n;
  bool closed;
};

}  // namespace

void DrawHollowLatheBody(std::span<const TLathePoint> Path, std::span<const double> OuterRadii,
                         std::span<const double> InnerRadii, int N, bool Closed, double Angle, int Facets,
                         TColor Color, TColor Color2, std::string_view Options) {
  (void)Options;
  N = std::min({N, static_cast<int>(Path.size()) - 1, static_cast<int>(OuterRadii.size()) - 1,
                static_cast<int>(InnerRadii.size()) - 1});
  if (N < 2 || Facets <= 0) return;
  // Two points cannot enclose anything, so such a path is drawn open.
  const bool closed = Closed && N > 2;
  const Sweep sweep(Path, OuterRadii, InnerRadii, N, closed);
  // Only the first and last inner radii decide whether there is an inner wall.
  const bool hollow = InnerRadii[1] > 0.001 * OuterRadii[1] || InnerRadii[N] > 0.001 * OuterRadii[N];
  const part::Stripe stripe = part::MakeStripe(Facets, Color2, Color);
  auto theta = [&](int d) { return Angle + d * TwoPi / Facets; };
  // A closed path has one more segment, from point N back to 1, which Wrap resolves from j + 1.
  const int segments = closed ? N : N - 1;
  for (double s : {1.0, -1.0}) {
    if (s < 0 && !hollow) break;
    // The outer wall's normals point away from the path. The inner wall's reference lies at twice
    // the inner radius, beyond the wall, so its normals point into the bore.
    const double s0 = s > 0 ? 0.0 : -2.0;
    for (int j = 1; j <= segments; ++j) {
      RecColor(Color);
      part::StripedPrimitive(
          0, Facets, stripe, [] { RecBegin(GL_QUAD_STRIP); },
          [&](int d) {
            const double t = theta(d);
            RecFaceNormal(sweep.Point(j, t - NormalStep, s), sweep.Point(j, t + NormalStep, s),
                          sweep.Point(j + 1, t, s), sweep.Point(j, t, s0));
            RecVertexV(sweep.Point(j, t, s));
            RecFaceNormal(sweep.Point(j + 1, t - NormalStep, s), sweep.Point(j + 1, t + NormalStep, s),
                          sweep.Point(j, t, s), sweep.Point(j + 1, t, s0));
            RecVertexV(sweep.Point(j + 1, t, s));
          });
    }
  }
  if (closed) return;
  // A hollow end is a ring down to the inner radius. A solid one stops at 0.001 of the outer
  // radius, which keeps the inner points distinct for the face normal.
  const double si = hollow ? -1.0 : 0.001;
  // The neighbouring path point serves as reference, so each cap faces away from the body.
  for (const auto& [end, neighbour] : {std::pair{1, 2}, std::pair{N, N - 1}}) {
    RecColor(Color);
    part::StripedPrimitive(
        0, Facets, stripe, [] { RecBegin(GL_QUAD_STRIP); },
        [&](int d) {
          const double t = theta(d);
          for (double s : {1.0, si}) {
            // Uses 1.0 and si rather than s, so both vertices of a step get the same cap normal.
            RecFaceNormal(sweep.Point(end, t - NormalStep, 1.0), sweep.Point(end, t + NormalStep, 1.0),
                          sweep.Point(end, t, si), sweep.Point(neighbour, t, si));
            RecVertexV(sweep.Point(end, t, s));
          }
        });
  }
}

}  // namespace tavrix
