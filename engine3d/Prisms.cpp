// Prisms: end faces as fans, chamfer bands that inset the face corners along the corner bisectors,
// and one flat-shaded quad per side wall.
#include "engine3d/Prisms.h"

#include <algorithm>
#include <vector>

#include "engine3d/PartGeometry.h"
#include "engine3d/PartParams.h"

namespace tavrix {

namespace {

using part::Add;
using part::Mul;

struct PrismEnd {
  double Z = 0.0;        // height of the end face
  double WallZ = 0.0;    // where the wall ends: the face, or the chamfer's foot
  double Chamfer = 0.0;  // inset of the face corners; 0 without the keyword
  bool Chamfered = false;
};

class Prism {
 public:
  Prism(int N, ConstPointArray Points, const Vec3D& Centre) : n(N), points(Points), inside{Centre.X, Centre.Y, 0.0} {}

  Vec3D Corner(int K, double Z) const {
    const Vec3D& p = points[Wrap(K)];
    return {p.X, p.Y, Z};
  }
  // Lower or upper corner moved into the face by Inset along the corner's bisector.
  Vec3D FaceCorner(int K, const PrismEnd& End) const {
    if (!End.Chamfered) return Corner(K, End.Z);
    Vec3D b;
    CornerBisector(Corner(K, 0), Corner(K - 1, 0), Corner(K + 1, 0), b);
    return Add(Corner(K, End.Z), Mul(b, End.Chamfer));
  }

  void Face(const PrismEnd& End) const {
    std::vector<Vec3D> corners(static_cast<std::size_t>(n) + 2);
    for (int k = 1; k <= n; ++k) corners[k] = FaceCorner(k, End);
    DrawPolygonFan(n, corners, inside, {inside.X, inside.Y, End.Z});
    if (!End.Chamfered) return;
    for (int k = 1; k <= n; ++k)
      Quad(Corner(k, End.WallZ), FaceCorner(k, End), Corner(k + 1, End.WallZ), FaceCorner(k + 1, End));
  }

  void Walls(const PrismEnd& Lower, const PrismEnd& Upper) const {
    for (int k = 1; k <= n; ++k)
      Quad(Corner(k, Lower.WallZ), Corner(k, Upper.WallZ), Corner(k + 1, Lower.WallZ), Corner(k + 1, Upper.WallZ));
  }

 private:
  int Wrap(int K) const { return ((K - 1) % n + n) % n + 1; }

  // A flat quad strip of four vertices with the normal of its first three.
  void Quad(const Vec3D& A, const Vec3D& B, const Vec3D& C, const Vec3D& D) const {
    RecBegin(GL_QUAD_STRIP);
    RecFaceNormal(A, B, C, inside);
    RecVertexV(A);
    RecVertexV(B);
    RecVertexV(C);
    RecVertexV(D);
    RecEnd();
  }

  int n;
  ConstPointArray points;
  Vec3D inside;
};

}  // namespace

void DrawPrism(int N, ConstPointArray Points, TColor Color, double Height, std::string_view Options) {
  Vec3D centre;
  PolygonCentroid(N, Points, centre);
  BuildPrism(N, Points, centre, Height, Color, Options);
}

void BuildPrism(int N, ConstPointArray Points, const Vec3D& Centre, double Height, TColor Color,
                std::string_view Options) {
  // The outline comes from the caller's array, so it can never be read past its end.
  N = std::min(N, static_cast<int>(Points.size()) - 1);
  if (N < 1) return;
  const bool mantelOnly = HasOption("Mantel", Options);
  PrismEnd lower{-Height / 2, -Height / 2, 0.0, HasOption("Chamfer1", Options)};
  PrismEnd upper{Height / 2, Height / 2, 0.0, HasOption("Chamfer2", Options)};
  if (lower.Chamfered) {
    lower.Chamfer = ChamferSizes[1];
    lower.WallZ += ChamferSizes[1];
  }
  if (upper.Chamfered) {
    upper.Chamfer = ChamferSizes[2];
    upper.WallZ -= ChamferSizes[2];
  }
  const Prism prism(N, Points, Centre);
  RecColor(Color);
  if (!mantelOnly && N >= 3) {
    prism.Face(lower);
    prism.Face(upper);
  }
  prism.Walls(lower, upper);
}

}  // namespace tavrix
