// The ring bands the solids of revolution are built from.
#include "engine3d/PartGeometry.h"

namespace tavrix::part {

void RingBand(const Facets& F, int From, int To, const Stripe& S, const Ring& A, const Ring& B, BandNormal Kind,
              double Offset, const Vec3D& Ref, double Scale) {
  // The normal's plane needs two distinct neighbours, which a ring shrunk to a point cannot give;
  // OtherRing takes them from the opposite ring instead. The vertex itself stays on its own ring
  // either way.
  auto vertex = [&](const Ring& Self, const Ring& Other, double t) {
    if (Kind == BandNormal::OwnRing)
      RecFaceNormalScaled(Self.At(t - Offset), Self.At(t + Offset), Other.At(t), Ref, Scale);
    else if (Kind == BandNormal::OtherRing)
      RecFaceNormalScaled(Other.At(t - Offset), Other.At(t + Offset), Self.At(t), Ref, Scale);
    RecVertexV(Self.At(t));
  };
  StripedPrimitive(
      From, To, S, [] { RecBegin(GL_QUAD_STRIP); },
      [&](int j) {
        const double t = F.T(j);
        if (Kind == BandNormal::Up || Kind == BandNormal::Down) RecNormal(0, 0, Kind == BandNormal::Up ? 1 : -1);
        vertex(A, B, t);
        vertex(B, A, t);
      });
}

void BarSides(const Bar& B, int Segments, const std::array<TColor, 4>& Colors) {
  constexpr int sides[4][2] = {{1, 2}, {2, 4}, {3, 1}, {4, 3}};
  // Each normal uses a chord of 2·dx along the edge. At the bar's ends the chord reaches 1% beyond
  // it, where Corner simply continues the linear taper: for Length = 200 the first one runs from
  // −2 to 2. Corner divides by Length, so Length must not be 0.
  const double dx = 0.01 * B.Length;
  for (int s = 0; s < 4; ++s) {
    RecColor(Colors[s]);
    RecBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= Segments; ++i) {
      const double x = B.Length * i / Segments;
      const Vec3D axis{0, 0, x - B.Length / 2};
      for (int e = 0; e < 2; ++e) {
        const int self = sides[s][e];
        const int other = sides[s][1 - e];
        RecFaceNormal(B.Corner(self, x - dx), B.Corner(self, x + dx), B.Corner(other, x), axis);
        RecVertexV(B.Corner(self, x));
      }
    }
    RecEnd();
  }
}

}  // namespace tavrix::part
