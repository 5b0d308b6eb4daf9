/*
 * Checks prisms raised from a 1-based outline in the XY plane and centred on z = 0. The recorded
 * primitives are the lower face, its chamfer bands, the upper face with its bands, and last the
 * walls; options drop or reshape some of them. Faces are triangle fans, while bands and walls are
 * quad strips, so counting by mode tells them apart. Chamfer sizes are globals that the fixture
 * resets before each test.
 */
#include "engine3d/Prisms.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine3d/PartParams.h"
#include "tests/engine3d/RecordedMesh.h"
#include "tests/engine3d/TraceFixture.h"

namespace tavrix {
namespace PrismsTestFile {

class PrismsTest : public TraceFixture {
 protected:
  PrismsTest() { ResetPartParams(); }
  // The square (1, 1), (−1, 1), (−1, −1), (1, −1), 1-based.
  std::array<Vec3D, 6> square{Vec3D{}, {1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}, {}};
};

TEST_F(PrismsTest, TheSquareMakesACubeWithOutwardFlatNormals) {
  const auto prims = Record([&] { DrawPrism(4, square, 0x112233, 2, ""); });
  ASSERT_EQ(CountMode(prims, GL_TRIANGLE_FAN), 2);
  ASSERT_EQ(CountMode(prims, GL_QUAD_STRIP), 4);
  const MeshPrimitive& lower = prims[0];
  ASSERT_EQ(lower.V.size(), 6u);  // the centre, four corners and the closing corner
  ExpectNear(lower.V[0].P, {0, 0, -1}, 1e-6);
  ExpectNear(lower.V[0].N, {0, 0, -1}, 1e-6);
  ExpectNear(prims[1].V[0].N, {0, 0, 1}, 1e-6);
  for (int k = 2; k < 6; ++k) {
    const MeshPrimitive& wall = prims[k];
    ASSERT_EQ(wall.V.size(), 4u);
    // The first two vertices of a wall share a corner of the outline and the last two share the
    // next one, so vertices 0 and 3 lie diagonally and their mean is the middle of the wall.
    const Vec3D mid{(wall.V[0].P.X + wall.V[3].P.X) / 2, (wall.V[0].P.Y + wall.V[3].P.Y) / 2, 0};
    ExpectNear(wall.V[0].N, mid, 1e-6);  // the unit wall normal of a cube is its face centre
    EXPECT_NEAR(std::min(wall.V[0].P.Z, wall.V[1].P.Z), -1.0, 1e-6);
    EXPECT_NEAR(std::max(wall.V[0].P.Z, wall.V[1].P.Z), 1.0, 1e-6);
  }
  for (const MeshVertex& v : AllVertices(prims)) EXPECT_EQ(v.Color, 0x112233u);
}

TEST_F(PrismsTest, OptionsShapeTheEnds) {
  ChamferSizes[1] = ChamferSizes[2] = 0.2;
  // The corner moves 0.2 along the diagonal towards the centre, which takes 0.2 / √2 ≈ 0.141 off x
  // and y and leaves about 0.859.
  const double inset = 1 - 0.2 / std::sqrt(2.0);
  struct Case {
    const char* Options;
    int Fans;
    int Strips;
    double WallLo;
    double WallHi;
    double LowerCorner;  // |x| of the lower face's corners
  };
  // Each chamfer adds four bands to the four walls and shortens the walls by 0.2 at its end.
  // "Mantel" drops faces and bands, yet a chamfer still shortens the walls, hence 0.8 with only
  // four strips.
  const Case cases[] = {
      {"", 2, 4, -1, 1, 1},
      {"Chamfer1, Chamfer2", 2, 12, -0.8, 0.8, inset},
      {"chamfer1", 2, 8, -0.8, 1, inset},
      {"Mantel", 0, 4, -1, 1, 0},
      {"Mantel, Chamfer2", 0, 4, -1, 0.8, 0},
      {"Chamfer_1", 2, 4, -1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Options);
    const auto prims = Record([&] { DrawPrism(4, square, 1, 2, c.Options); });
    EXPECT_EQ(CountMode(prims, GL_TRIANGLE_FAN), c.Fans);
    EXPECT_EQ(CountMode(prims, GL_QUAD_STRIP), c.Strips);
    // Walls are drawn last, so the last primitive is one for each set of options.
    const MeshPrimitive& wall = prims.back();
    EXPECT_NEAR(std::min(wall.V[0].P.Z, wall.V[1].P.Z), c.WallLo, 1e-6);
    EXPECT_NEAR(std::max(wall.V[0].P.Z, wall.V[1].P.Z), c.WallHi, 1e-6);
    if (c.Fans > 0) {
      // Vertex 0 is the fan's centre, not a corner.
      for (std::size_t k = 1; k < prims[0].V.size(); ++k) {
        EXPECT_NEAR(std::abs(prims[0].V[k].P.X), c.LowerCorner, 1e-6);
        EXPECT_NEAR(std::abs(prims[0].V[k].P.Y), c.LowerCorner, 1e-6);
      }
    }
  }
}

TEST_F(PrismsTest, ChamferBandsFaceOutwardAndDown) {
  ChamferSizes[1] = 0.2;
  const auto prims = Record([&] { DrawPrism(4, square, 1, 2, "Chamfer1"); });
  // lower fan, four chamfer bands, upper fan, four walls
  for (int k = 1; k <= 4; ++k) {
    const Vec3D n = prims[k].V[0].N;
    // A band rises 0.2 while it moves out by 0.141, so its unit normal has z ≈ −0.577.
    EXPECT_LT(n.Z, -0.5);
    EXPECT_GT(Dot(n, prims[k].V[0].P), 0.0);
  }
}

TEST_F(PrismsTest, AResetChamferGivesThePlainPrismWithFlatBands) {
  const auto plain = AllVertices(Record([&] { DrawPrism(4, square, 1, 2, ""); }));
  const auto prims = Record([&] { DrawPrism(4, square, 1, 2, "Chamfer1, Chamfer2"); });
  // With sizes of 0 the eight bands are still drawn, but they have no extent, so the body fills
  // the same box as the plain prism.
  ASSERT_EQ(CountMode(prims, GL_QUAD_STRIP), 12);
  const Box a = BoxOf(plain);
  const Box b = BoxOf(AllVertices(prims));
  ExpectNear(a.Lo, b.Lo, 1e-6);
  ExpectNear(a.Hi, b.Hi, 1e-6);
}

TEST_F(PrismsTest, ShortOutlinesDrawWallsOnlyAndCountsAreClampedToThePoints) {
  struct Case {
    int N;
    int Fans;
    int Strips;
  };
  // Faces need at least three points; below that only walls are drawn, one per point. The array
  // has six slots and slot 0 is unused, so 200 is cut to 5.
  const Case cases[] = {{2, 0, 2}, {1, 0, 1}, {0, 0, 0}, {-3, 0, 0}, {200, 2, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.N);
    const auto prims = Record([&] { DrawPrism(c.N, square, 1, 2, ""); });
    EXPECT_EQ(CountMode(prims, GL_TRIANGLE_FAN), c.Fans);
    EXPECT_EQ(CountMode(prims, GL_QUAD_STRIP), c.Strips);
  }
}

TEST_F(PrismsTest, NormalsTurnAwayFromTheGivenCentre) {
  // An outline that does not surround the centre gets some inward normals; nothing corrects that.
  const auto prims = Record([&] { BuildPrism(4, square, {0.5, 0.25, 7}, 2, 1, "Mantel"); });
  for (const MeshPrimitive& wall : prims) {
    // Taking the wall's own z makes the comparison flat, so the centre's height of 7 has no say in
    // it.
    const Vec3D toWall = Diff(wall.V[0].P, {0.5, 0.25, wall.V[0].P.Z});
    EXPECT_GT(Dot(wall.V[0].N, toWall), 0.0);
  }
}

}  // namespace PrismsTestFile
}  // namespace tavrix
