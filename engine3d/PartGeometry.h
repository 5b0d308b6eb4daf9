// Small helpers the part generators share: value-returning vector sums, the marker stripe that
// breaks a strip or fan at two facet indices, and the sizes of the normals' angular offsets.
#pragma once

#include <array>
#include <cmath>

#include "engine3d/PartParams.h"
#include "engine3d/jvOpenGL.h"
#include "foundation/Angles.h"
#include "foundation/Numeric.h"

namespace tavrix::part {

inline constexpr double NormalStep = TwoPi / 1000.0;  // turn that takes a per-vertex normal

inline Vec3D Add(const Vec3D& A, const Vec3D& B) { return {A.X + B.X, A.Y + B.Y, A.Z + B.Z}; }
inline Vec3D Sub(const Vec3D& A, const Vec3D& B) { return {A.X - B.X, A.Y - B.Y, A.Z - B.Z}; }
inline Vec3D Mul(const Vec3D& A, double T) { return {T * A.X, T * A.Y, T * A.Z}; }
inline Vec3D Lerp(const Vec3D& A, const Vec3D& B, double T) { return Add(A, Mul(Sub(B, A), T)); }
inline double Length(const Vec3D& A) { return std::sqrt(A.X * A.X + A.Y * A.Y + A.Z * A.Z); }
inline Vec3D Unit(const Vec3D& A) {
  Vec3D r;
  VecNormalize(A, r);
  return r;
}

// The two facets half-way round, [Ja, Jb], are drawn in the stripe colour: the strip is ended after
// the step at Ja or Jb, the colour switched and the same step begun again.
struct Stripe {
  bool On = false;
  int Ja = 0;
  int Jb = 0;
  TColor StripeColor = 0;
  TColor PartColor = 0;
};

inline Stripe MakeStripe(int Facets, TColor StripeColor, TColor PartColor) {
  if (StripeColor == NoPartColor) return {};
  return {true, RoundInt(Facets / 2.0 - 1.0), RoundInt(Facets / 2.0 + 1.0), StripeColor, PartColor};
}

// Begin() opens the primitive (with whatever it repeats after a break), Step(j) emits step j.
template <class BeginFn, class StepFn>
void StripedPrimitive(int From, int To, const Stripe& S, BeginFn Begin, StepFn Step) {
  Begin();
  for (int j = From; j <= To; ++j) {
    Step(j);
    if (S.On && (j == S.Ja || j == S.Jb)) {
      RecEnd();
      RecColor(j == S.Ja ? S.StripeColor : S.PartColor);
      Begin();
      Step(j);
    }
  }
  RecEnd();
}

// A ring of a solid of revolution: Centre + (r·cos t + E·cos(t + φ), r·sin t + E·sin(t + φ),
// T·cos(t + ψ) + Dz), the angles φ and ψ held as they are used (the callers double them).
struct Ring {
  Vec3D Centre;
  double Radius = 0.0;
  double Eccentricity = 0.0;
  double EccentricAngle = 0.0;
  double Tilt = 0.0;
  double TiltAngle = 0.0;
  double Dz = 0.0;
  Vec3D At(double T) const {
    return {Centre.X + Radius * std::cos(T) + Eccentricity * std::cos(T + EccentricAngle),
            Centre.Y + Radius * std::sin(T) + Eccentricity * std::sin(T + EccentricAngle),
            Centre.Z + Tilt * std::cos(T + TiltAngle) + Dz};
  }
};

// How the vertices of a band between two rings take their normals: from the plane through their
// own ring's neighbours at t ± offset and the other ring's point (OwnRing), from the other ring's
// neighbours and their own point (OtherRing), or fixed along ±z.
enum class BandNormal { OwnRing, OtherRing, Up, Down };

// The facet angles t_j = j·2π/N + Angle.
struct Facets {
  int N = 0;
  double Angle = 0.0;
  double T(int J) const { return J * TwoPi / N + Angle; }
};

// One quad strip over steps From..To giving A(t_j), then B(t_j); normals oriented away from Ref
// and multiplied by Scale (−1 turns them towards Ref).
void RingBand(const Facets& F, int From, int To, const Stripe& S, const Ring& A, const Ring& B, BandNormal Kind,
              double Offset, const Vec3D& Ref, double Scale = 1.0);

// A straight bar along z from −Length/2 to +Length/2 whose centred rectangle changes linearly from
// SizeX0 × SizeY0 to SizeX1 × SizeY1: corner k (1 = (−x, +y), 2 = (+x, +y), 3 = (−x, −y),
// 4 = (+x, −y)) at distance X from the start.
struct Bar {
  double SizeX0 = 0.0, SizeY0 = 0.0, SizeX1 = 0.0, SizeY1 = 0.0, Length = 0.0;
  Vec3D Corner(int K, double X) const {
    const double hx = (SizeX0 + (SizeX1 - SizeX0) * X / Length) / 2;
    const double hy = (SizeY0 + (SizeY1 - SizeY0) * X / Length) / 2;
    return {K == 1 || K == 3 ? -hx : hx, K <= 2 ? hy : -hy, X - Length / 2};
  }
};

// The four sides (1, 2), (2, 4), (3, 1), (4, 3), each one quad strip of Segments steps along the
// bar in its own colour, every vertex with the normal of its side turned away from the axis.
void BarSides(const Bar& B, int Segments, const std::array<TColor, 4>& Colors);

}  // namespace tavrix::part
