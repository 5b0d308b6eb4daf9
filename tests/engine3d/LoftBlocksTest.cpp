/*
 * Checks the meshes of a tapered block with a bore and of spheres and sphere wedges. Each test
 * records one draw call and reads the primitives by their position in the list, so the drawing
 * order is part of what is tested. A block comes as two end faces, four sides and the bore; a
 * wedge comes as its strips, followed by two half-discs where it is cut open.
 */
#include "engine3d/LoftBlocks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/PartParams.h"
#include "foundation/Angles.h"
#include "tests/engine3d/RecordedMesh.h"
#include "tests/engine3d/TraceFixture.h"

namespace tavrix {
namespace LoftBlocksTestFile {

// The colours of the body and of the bore, different so that a bore drawn in the body's colour is
// noticed.
constexpr TColor C = 0x4080C0;
constexpr TColor B = 0x102030;

class LoftBlocksTest : public TraceFixture {};

TEST_F(LoftBlocksTest, ABlockHasHoledEndsFourSidesAndABore) {
  const auto prims = Record([] { DrawLoftBody(C, 9, B, 4, 3, 4, 3, 6, 0, 0, 1, ""); });
  ASSERT_EQ(prims.size(), 7u);
  // Nine steps a quarter give 4 * (9 + 1) = 40 vertex pairs on an end face, each joining the
  // bore's rim (even vertices) to the rectangle (odd ones). The bore itself needs 4 * 9 + 1 = 37
  // pairs to close.
  EXPECT_EQ(prims[0].V.size(), 2u * 40);
  EXPECT_EQ(prims[1].V.size(), 2u * 40);
  EXPECT_EQ(prims[6].V.size(), 2u * 37);
  for (const MeshVertex& v : prims[0].V) {
    EXPECT_NEAR(v.P.Z, -3, 1e-6);
    ExpectNear(v.N, {0, 0, -1}, 0);
  }
  for (std::size_t k = 0; k < prims[0].V.size(); k += 2) EXPECT_NEAR(Radius(prims[0].V[k].P), 1, 1e-6);
  for (std::size_t k = 1; k < prims[0].V.size(); k += 2) {
    const Vec3D p = prims[0].V[k].P;
    // The larger of the two scaled distances is 1 exactly on the edge of a rectangle with half
    // sides 2 and 1.5.
    EXPECT_NEAR(std::max(std::abs(p.X) / 2, std::abs(p.Y) / 1.5), 1, 1e-6);  // on the rectangle
  }
  for (int s = 2; s <= 5; ++s) {
    EXPECT_EQ(prims[s].V.size(), 4u);
    for (const MeshVertex& v : prims[s].V) EXPECT_GT(Dot(v.N, {v.P.X, v.P.Y, 0}), 0);
  }
  for (const MeshVertex& v : prims[6].V) {
    EXPECT_EQ(v.Color, B);
    // The bore is seen from inside, so its normals point at the axis; with radius 1 they are
    // simply the negated position.
    ExpectNear(v.N, {-v.P.X, -v.P.Y, 0}, 1e-6);
  }
  const Box box = BoxOf(AllVertices(prims));
  ExpectNear(box.Lo, {-2, -1.5, -3}, 1e-6);
  ExpectNear(box.Hi, {2, 1.5, 3}, 1e-6);
}

TEST_F(LoftBlocksTest, ATaperTiltsTheSidesAndAnOffBoreMovesWithItsCentre) {
  const auto prims = Record([] { DrawLoftBody(C, 4, B, 2, 2, 4, 2, 2, 0.3, -0.2, 0.5, ""); });
  const MeshPrimitive& plusX = prims[3];  // side (2, 4)
  for (const MeshVertex& v : plusX.V) {
    // The side goes from x = 1 at z = −1 to x = 2 at z = 1. Its direction is (1, 2), so the
    // outward normal is (2, −1) / √5, tilted down because the top is wider.
    EXPECT_NEAR(v.N.X, 2 / std::sqrt(5.0), 1e-5);
    EXPECT_NEAR(v.N.Z, -1 / std::sqrt(5.0), 1e-5);
  }
  for (const MeshVertex& v : prims[6].V) EXPECT_NEAR(std::hypot(v.P.X - 0.3, v.P.Y + 0.2), 0.5, 1e-6);
}

TEST_F(LoftBlocksTest, TooFewQuarterStepsLeaveFacesAndBoreOut) {
  for (int steps : {0, -1}) {
    const auto prims = Record([&] { DrawLoftBody(C, steps, B, 4, 3, 4, 3, 6, 0, 0, 1, ""); });
    // Only the four sides remain, as they need no quarter steps. A block of height 0 draws nothing
    // at all.
    EXPECT_EQ(prims.size(), 4u) << steps;
  }
  EXPECT_TRUE(Record([] { DrawLoftBody(C, 9, B, 4, 3, 4, 3, 0, 0, 0, 1, ""); }).empty());
}

TEST_F(LoftBlocksTest, ASphereIsWedgeStripsWithRadialNormals) {
  const auto prims = Record([] { DrawSphere(12, 8, C, 2, 0.3, "WithoutCutSurface"); });
  ASSERT_EQ(prims.size(), 12u);
  for (const MeshPrimitive& p : prims) {
    EXPECT_EQ(p.Mode, GL_QUAD_STRIP);
    // Eight steps from pole to pole have nine levels with two vertices each.
    EXPECT_EQ(p.V.size(), 18u);
    for (const MeshVertex& v : p.V) {
      EXPECT_NEAR(Length(v.P), 2, 1e-6);
      ExpectNear(v.N, {v.P.X / 2, v.P.Y / 2, v.P.Z / 2}, 1e-6);
    }
  }
  // Vertices 0 and 1 stand at a pole, where the angle about Z means nothing, so the start angle is
  // read from the next level.
  EXPECT_NEAR(std::atan2(prims[0].V[2].P.Y, prims[0].V[2].P.X), 0.3, 1e-6);
  const Box box = BoxOf(AllVertices(prims));
  EXPECT_NEAR(box.Lo.Z, -2, 1e-6);
  EXPECT_NEAR(box.Hi.Z, 2, 1e-6);
}

TEST_F(LoftBlocksTest, WedgesCloseWithHalfDiscsUnlessAskedNotTo) {
  struct Case {
    const char* Note;
    int Segments, Steps;
    double Sweep;
    const char* Options;
    int Strips, Fans, StripVertices;
  };
  // A strip has 2 * (steps + 1) vertices, so 6 steps give 14. Counts below 2 become 2, hence 6
  // vertices for 0 steps. A sweep of 7 is more than 2π, and like the tiny one it yields no
  // half-discs, as a full turn does.
  const Case cases[] = {
      {"half sphere", 6, 6, Pi, "", 6, 2, 14},
      {"half sphere, open", 6, 6, Pi, "WithoutCutSurface", 6, 0, 14},
      {"full turn", 6, 6, 2 * Pi, "", 6, 0, 14},
      {"counts raised to 2", 1, 0, 2 * Pi, "", 2, 0, 6},
      {"sweep out of range", 4, 4, 7, "", 4, 0, 10},
      {"sweep too small", 4, 4, 1e-4, "", 4, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Note);
    const auto prims = Record([&] { BuildSphereWedge(c.Segments, c.Steps, C, 1, c.Sweep, 0, c.Options); });
    EXPECT_EQ(CountMode(prims, GL_QUAD_STRIP), c.Strips);
    EXPECT_EQ(CountMode(prims, GL_TRIANGLE_FAN), c.Fans);
    EXPECT_EQ(static_cast<int>(prims[0].V.size()), c.StripVertices);
  }
}

TEST_F(LoftBlocksTest, AHalfSphereFromPiLiesOnTheNegativeYSide) {
  const auto open = Record([] { DrawHalfSphere(8, 8, C, 1, Pi, "WithoutCutSurface"); });
  for (const MeshVertex& v : AllVertices(open)) EXPECT_LE(v.P.Y, 1e-6);
  const auto closed = Record([] { DrawHalfSphere(8, 8, C, 1, Pi, ""); });
  ASSERT_EQ(CountMode(closed, GL_TRIANGLE_FAN), 2);
  for (std::size_t k = closed.size() - 2; k < closed.size(); ++k) {
    // The fan's centre and the nine levels of the arc.
    EXPECT_EQ(closed[k].V.size(), 10u);
    for (const MeshVertex& v : closed[k].V) {
      EXPECT_NEAR(v.P.Y, 0, 1e-6);
      ExpectNear(v.N, {0, 1, 0}, 1e-6);  // out of the half on y < 0
    }
  }
  EXPECT_LT(BoxOf(closed[closed.size() - 2].V).Hi.X, 1e-6);  // the first half-disc at x ≤ 0
  EXPECT_GT(BoxOf(closed.back().V).Lo.X, -1e-6);             // the second at x ≥ 0
}

}  // namespace LoftBlocksTestFile
}  // namespace tavrix
