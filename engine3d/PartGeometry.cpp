// The ring bands the solids of revolution are built from.
#include "engine3d/PartGeometry.h"

namespace tavrix::part {

void RingBand(const Facets& F, int From, int To, const Stripe& S, const Ring& A, const Ring& B, BandNormal Kind,
              double Offset, const Vec3D& Ref, double Scale) {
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

}  // namespace tavrix::part
