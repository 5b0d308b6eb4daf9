// Ring bodies: per end a face (a strip, or a fan when it reaches the axis) with its chamfer bands,
// then the two mantles and the two cut faces with their chamfered corners.
#include "engine3d/RingBodies.h"

#include <array>
#include <cmath>

#include "engine3d/PartGeometry.h"
#include "engine3d/PartParams.h"
#include "engine3d/Spokes.h"

namespace tavrix {

namespace {

using part::Lerp;

constexpr double ChamferStep = 0.01;

struct RingEnd {
  double Z;
  double Ro, So;  // outer radius and span
  double Ri, Si;  // inner radius and span
  double Co, Ci;  // outer and inner chamfer
  TColor Color;
  double NormalZ;
};

class RingBody {
 public:
  RingBody(int Facets, double Angle, double RefRadius) : n(Facets), angle(Angle), refRadius(RefRadius) {}

  Vec3D P(double Z, double A, double R) const { return {R * std::cos(A + angle), R * std::sin(A + angle), Z}; }
  double Step(double Span, int K) const { return -Span / 2 + K * Span / n; }

  // Where the face meets a chamfer of size C measured in from the outer (Outer) or inner edge; the
  // edge itself when the two radii coincide and there is no width to divide.
  Vec3D FaceEdge(const RingEnd& E, int K, bool Outer) const {
    const Vec3D o = P(E.Z, Step(E.So, K), E.Ro);
    const Vec3D i = P(E.Z, Step(E.Si, K), E.Ri);
    const double width = E.Ro - E.Ri;
    if (std::abs(width) < 1e-12) return Outer ? o : i;
    return Lerp(i, o, Outer ? (E.Ro - E.Co - E.Ri) / width : E.Ci / width);
  }

  void End(const RingEnd& E) const {
    RecNormal(0, 0, E.NormalZ);
    RecColor(E.Color);
    if (E.Ri < 1e-6) {
      RecBegin(GL_TRIANGLE_FAN);
      RecVertex(0, 0, E.Z);
      for (int k = 0; k <= n; ++k) RecVertexV(P(E.Z, Step(E.So, k), E.Ro - E.Co));
      RecEnd();
    } else {
      RecBegin(GL_QUAD_STRIP);
      for (int k = 0; k <= n; ++k) {
        RecVertexV(FaceEdge(E, k, false));
        RecVertexV(FaceEdge(E, k, true));
      }
      RecEnd();
    }
    const double sign = E.NormalZ < 0 ? 1 : -1;  // from the face into the body
    if (E.Co > 1e-8) Chamfer(E, true, E.Z + sign * E.Co, E.So, E.Ro);
    if (E.Ci > 1e-8) Chamfer(E, false, E.Z + sign * E.Ci, E.Si, E.Ri);
  }

  void Mantle(double BottomR, double TopR, double BottomSpan, double TopSpan, double L2, double C1, double C2,
              double Scale) const {
    RecBegin(GL_QUAD_STRIP);
    for (int k = 0; k <= n; ++k) {
      const double ab = Step(BottomSpan, k);
      RecFaceNormalScaled(P(-L2, ab - ChamferStep, BottomR), P(-L2, ab + ChamferStep, BottomR), P(L2, ab, TopR),
                          ZeroVec, Scale);
      RecVertexV(P(-L2 + C1, ab, BottomR));
      const double at = Step(TopSpan, k);
      RecFaceNormalScaled(P(L2, at - ChamferStep, TopR), P(L2, at + ChamferStep, TopR), P(-L2, at, BottomR),
                          ZeroVec, Scale);
      RecVertexV(P(L2 - C2, at, TopR));
    }
    RecEnd();
  }

 private:
  void Chamfer(const RingEnd& E, bool Outer, double Z, double Span, double R) const {
    RecBegin(GL_QUAD_STRIP);
    for (int k = 0; k <= n; ++k) {
      const double a = Step(Span, k);
      const Vec3D f = FaceEdge(E, k, Outer);
      // The middle of the wall at the step's own angle: a reference at Angle alone lies outside
      // the inner chamfer's far side on a ring open by less than half a turn, and turned those
      // normals inside out.
      RecFaceNormal(f, P(Z, a - ChamferStep, R), P(Z, a + ChamferStep, R), P(0, a, refRadius));
      RecVertexV(f);
      RecVertexV(P(Z, a, R));
    }
    RecEnd();
  }

  int n;
  double angle;
  double refRadius;  // middle of the wall, half-way up
};

// The cut face at sigma·span/2 as 4 to 8 points (1-based), each chamfer cutting its corner in two.
int CutOutline(const RingBody& B, double Sigma, double L2, double BOR, double TOR, double BIR, double TIR, double BOS,
               double BIS, double TOS, double TIS, const std::array<double, 5>& C, std::array<Vec3D, 10>& Out) {
  const Vec3D v1 = B.P(-L2, Sigma * BOS / 2, BOR);
  const Vec3D v2 = B.P(-L2, Sigma * BIS / 2, BIR);
  const Vec3D v3 = B.P(L2, Sigma * TIS / 2, TIR);
  const Vec3D v4 = B.P(L2, Sigma * TOS / 2, TOR);
  // Points on the face line from the inner to the outer corner, C in from either corner; the corner
  // itself when the two radii coincide and the line has no length to divide.
  auto fromOuter = [](const Vec3D& in, const Vec3D& out, double c, double width) {
    return std::abs(width) < 1e-12 ? out : Lerp(in, out, (width - c) / width);
  };
  auto fromInner = [](const Vec3D& in, const Vec3D& out, double c, double width) {
    return std::abs(width) < 1e-12 ? in : Lerp(in, out, c / width);
  };
  int n = 0;
  auto put = [&](const Vec3D& p) { Out[++n] = p; };
  if (C[1] > 1e-8) {
    put(B.P(-L2 + C[1], Sigma * BOS / 2, BOR));
    put(fromOuter(v2, v1, C[1], BOR - BIR));
  } else {
    put(v1);
  }
  if (C[3] > 1e-8) {
    put(fromInner(v2, v1, C[3], BOR - BIR));
    put(B.P(-L2 + C[3], Sigma * BIS / 2, BIR));
  } else {
    put(v2);
  }
  if (C[4] > 1e-8) {
    put(B.P(L2 - C[4], Sigma * TIS / 2, TIR));
    put(fromInner(v3, v4, C[4], TOR - TIR));
  } else {
    put(v3);
  }
  if (C[2] > 1e-8) {
    put(fromOuter(v3, v4, C[2], TOR - TIR));
    put(B.P(L2 - C[2], Sigma * TOS / 2, TOR));
  } else {
    put(v4);
  }
  return n;
}

}  // namespace

void BuildRingBody(int Facets, TColor BottomColor, TColor TopColor, double BottomOuterRadius, double TopOuterRadius,
                   double BottomInnerRadius, double TopInnerRadius, double BottomOuterSpan, double BottomInnerSpan,
                   double TopOuterSpan, double TopInnerSpan, double Length, double Angle, TColor OuterColor,
                   TColor InnerColor, TColor LeftColor, TColor RightColor, std::string_view Options) {
  if (Facets <= 0) return;  // no step along the spans
  constexpr std::array<const char*, 5> keywords{"", "Chamfer1", "Chamfer2", "Chamfer3", "Chamfer4"};
  std::array<double, 5> c{};
  for (int k = 1; k <= 4; ++k) c[k] = HasOption(keywords[k], Options) ? ChamferSizes[k] : 0.0;
  const double l2 = Length / 2;
  const double refR = (BottomOuterRadius + BottomInnerRadius + TopOuterRadius + TopInnerRadius) / 4;
  const Vec3D ref{refR * std::cos(Angle), refR * std::sin(Angle), 0.0};
  const RingBody body(Facets, Angle, refR);
  body.End({-l2, BottomOuterRadius, BottomOuterSpan, BottomInnerRadius, BottomInnerSpan, c[1], c[3], BottomColor, -1});
  body.End({l2, TopOuterRadius, TopOuterSpan, TopInnerRadius, TopInnerSpan, c[2], c[4], TopColor, 1});
  if (!HasOption("WithoutSurfaceA", Options)) {
    RecColor(OuterColor);
    body.Mantle(BottomOuterRadius, TopOuterRadius, BottomOuterSpan, TopOuterSpan, l2, c[1], c[2], 1.0);
  }
  if (!HasOption("WithoutSurfaceI", Options)) {
    RecColor(InnerColor);
    body.Mantle(BottomInnerRadius, TopInnerRadius, BottomInnerSpan, TopInnerSpan, l2, c[3], c[4], -1.0);
  }
  struct Side {
    double Sigma;
    TColor Color;
    const char* Keyword;
    const TSideHoleDat& Hole;
  };
  for (const Side& side : {Side{-1, LeftColor, "LeftSideHole", SideHolesLeft},
                           Side{1, RightColor, "RightSideHole", SideHolesRight}}) {
    RecColor(side.Color);
    std::array<Vec3D, 10> outline{};
    const int count = CutOutline(body, side.Sigma, l2, BottomOuterRadius, TopOuterRadius, BottomInnerRadius,
                                 TopInnerRadius, BottomOuterSpan, BottomInnerSpan, TopOuterSpan, TopInnerSpan, c, outline);
    if (HasOption(side.Keyword, Options) && SideHolesValid(side.Hole))
      DrawSideHoles(count, outline, ref, side.Hole);
    else
      DrawFlatPolygon(count, outline, ref);
  }
}

void DrawRingBody6(int Facets, TColor BottomColor, TColor TopColor, double OuterRadius, double InnerRadius,
                   double OuterSpan, double InnerSpan, double Length, double Angle, TColor OuterColor,
                   TColor InnerColor, TColor LeftColor, TColor RightColor, std::string_view Options) {
  BuildRingBody(Facets, BottomColor, TopColor, OuterRadius, OuterRadius, InnerRadius, InnerRadius, OuterSpan, InnerSpan,
                OuterSpan, InnerSpan, Length, Angle, OuterColor, InnerColor, LeftColor, RightColor, Options);
}

void DrawRingBody(int Facets, TColor Color, std::string_view Options, double OuterRadius, double InnerRadius,
                  double OuterSpan, double InnerSpan, double Length, double Angle) {
  DrawRingBody6(Facets, Color, Color, OuterRadius, InnerRadius, OuterSpan, InnerSpan, Length, Angle, Color, Color,
                Color, Color, Options);
}

}  // namespace tavrix
