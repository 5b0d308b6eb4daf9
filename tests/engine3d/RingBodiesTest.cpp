/*
 * Checks rings with a gap by drawing them into the recording and comparing the primitives' kinds,
 * order, vertices, normals and colours. Dimensions go in as arguments, while chamfer sizes and
 * side holes are shared part parameters that a test sets before it draws and the fixture resets
 * for the next one. Many checks pick primitives by index and so depend on the drawing order:
 * bottom face, top face, outer mantle, inner mantle and the two cut faces, with chamfer bands
 * right after the face they belong to.
 */
#include "engine3d/RingBodies.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/PartParams.h"
#include "foundation/Angles.h"
#include "tests/engine3d/RecordedMesh.h"
#include "tests/engine3d/TraceFixture.h"

namespace tavrix {
namespace RingBodiesTestFile {

constexpr TColor C = 0x406080;

class RingBodiesTest : public TraceFixture {
 protected:
  RingBodiesTest() { ResetPartParams(); }
  // The reference ring has outer radius 2 and width 1 centred on z = 0, and spans 1.9 Pi, which
  // leaves a gap of 0.1 Pi round the angle Pi when Angle is 0.
  static std::vector<MeshPrimitive> Ring(std::string_view Options, double Angle = 0, double Inner = 1.5) {
    return Record([&] { DrawRingBody(36, C, Options, 2, Inner, 1.9 * Pi, 1.9 * Pi, 1, Angle); });
  }
  static double Degrees(const Vec3D& P) { return RadToDeg(std::atan2(P.Y, P.X)); }
};

TEST_F(RingBodiesTest, AnOpenRingIsFacesMantlesAndTwoCutFaces) {
  const auto prims = Ring("");
  ASSERT_EQ(prims.size(), 6u);
  const GLenum modes[] = {GL_QUAD_STRIP, GL_QUAD_STRIP, GL_QUAD_STRIP, GL_QUAD_STRIP, GL_TRIANGLE_FAN, GL_TRIANGLE_FAN};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(prims[k].Mode, modes[k]) << k;
  for (int k = 0; k < 4; ++k) EXPECT_EQ(prims[k].V.size(), 74u);
  for (int k = 4; k < 6; ++k) EXPECT_EQ(prims[k].V.size(), 6u);  // quadrilaterals
  // 1.9 Pi is 342 degrees, half to either side of angle 0, so the ends lie at ±171.
  EXPECT_NEAR(Degrees(prims[0].V.front().P), -171, 1e-4);
  EXPECT_NEAR(Degrees(prims[0].V.back().P), 171, 1e-4);
  for (const MeshVertex& v : prims[0].V) ExpectNear(v.N, {0, 0, -1}, 0);
  for (const MeshVertex& v : prims[1].V) ExpectNear(v.N, {0, 0, 1}, 0);
  for (const MeshVertex& v : prims[2].V) {
    EXPECT_NEAR(Radius(v.P), 2, 1e-5);
    ExpectNear(v.N, {v.P.X / 2, v.P.Y / 2, 0}, 1e-3);
  }
  for (const MeshVertex& v : prims[3].V) ExpectNear(v.N, {-v.P.X / 1.5, -v.P.Y / 1.5, 0}, 1e-3);
  // the cut faces face out of the gap's sides: the left one clockwise, the right one counter-clockwise
  EXPECT_GT(Dot(prims[4].V[0].N, {std::sin(-0.95 * Pi), -std::cos(-0.95 * Pi), 0}), 0.99);
  EXPECT_GT(Dot(prims[5].V[0].N, {-std::sin(0.95 * Pi), std::cos(0.95 * Pi), 0}), 0.99);
  for (const MeshVertex& v : AllVertices(prims)) EXPECT_EQ(v.Color, C);
}

TEST_F(RingBodiesTest, AngleTurnsTheGap) {
  for (double angle : {0.0, Pi / 2}) {
    const auto prims = Ring("", angle);
    const double gap = angle + Pi;
    for (const MeshVertex& v : AllVertices(prims)) {
      if (Radius(v.P) < 1e-9) continue;
      // remainder() brings the difference into -Pi..Pi whatever turn atan2 returned; half the gap,
      // 0.05 Pi, must stay free on either side of its middle.
      EXPECT_GE(std::abs(std::remainder(std::atan2(v.P.Y, v.P.X) - gap, 2 * Pi)), 0.05 * Pi - 1e-5);
    }
  }
}

TEST_F(RingBodiesTest, ChamfersBevelTheEdgesInTheFaceColours) {
  ChamferSizes = {0, 0.1, 0.1, 0.1, 0.1};
  struct Case {
    const char* Options;
    int Strips;
    int CutPoints;
    double OuterLo, OuterHi, InnerLo, InnerHi;
  };
  // A chamfer adds one strip to the plain four and one corner to the four of the cut face. The
  // mantle end it touches moves in by 0.1, say from -0.5 to -0.4: 1 and 2 are the outer edge below
  // and above, 3 and 4 the inner.
  const Case cases[] = {
      {"Chamfer1, Chamfer2", 6, 6, -0.4, 0.4, -0.5, 0.5},
      {"Chamfer1, Chamfer2, Chamfer3, Chamfer4", 8, 8, -0.4, 0.4, -0.4, 0.4},
      {"chamfer3", 5, 5, -0.5, 0.5, -0.4, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Options);
    const auto prims = Record([&] {
      DrawRingBody6(36, 0x01, 0x02, 2, 1.5, 1.9 * Pi, 1.9 * Pi, 1, 0, 0x03, 0x04, 0x05, 0x06, c.Options);
    });
    ASSERT_EQ(CountMode(prims, GL_QUAD_STRIP), c.Strips);
    // Mantles and cut faces are counted from the end, because the number of chamfer bands ahead of
    // them varies.
    const MeshPrimitive& left = prims[prims.size() - 2];
    EXPECT_EQ(static_cast<int>(left.V.size()), c.CutPoints + 2);
    EXPECT_EQ(left.V[0].Color, 0x05u);
    EXPECT_EQ(prims.back().V[0].Color, 0x06u);
    const MeshPrimitive& outer = prims[prims.size() - 4];
    const MeshPrimitive& inner = prims[prims.size() - 3];
    EXPECT_EQ(outer.V[0].Color, 0x03u);
    EXPECT_EQ(inner.V[0].Color, 0x04u);
    EXPECT_NEAR(BoxOf(outer.V).Lo.Z, c.OuterLo, 1e-6);
    EXPECT_NEAR(BoxOf(outer.V).Hi.Z, c.OuterHi, 1e-6);
    EXPECT_NEAR(BoxOf(inner.V).Lo.Z, c.InnerLo, 1e-6);
    EXPECT_NEAR(BoxOf(inner.V).Hi.Z, c.InnerHi, 1e-6);
    for (std::size_t k = 0; k + 4 < prims.size(); ++k) {
      const TColor face = prims[k].V[0].P.Z < 0 ? 0x01 : 0x02;
      EXPECT_EQ(prims[k].V.back().Color, face) << k;
    }
  }
}

TEST_F(RingBodiesTest, ChamferBandsFaceOutOfTheWallAllRoundTheRing) {
  ChamferSizes = {0, 0.1, 0.1, 0.1, 0.1};
  const auto prims = Ring("Chamfer1, Chamfer2, Chamfer3, Chamfer4");
  // bottom face, its outer and inner chamfers, top face, its outer and inner chamfers
  for (int k : {1, 2, 4, 5}) {
    // A positive product with the position means away from the axis, so the sign is turned round
    // for the inner bands 2 and 5.
    const double radial = k == 1 || k == 4 ? 1 : -1;
    const double axial = k < 3 ? -1 : 1;
    for (const MeshVertex& v : prims[k].V) {
      EXPECT_GT(radial * Dot(v.N, {v.P.X, v.P.Y, 0}), 0) << k;
      EXPECT_GT(axial * v.N.Z, 0) << k;
    }
  }
}

TEST_F(RingBodiesTest, MantlesCanBeLeftOut) {
  ChamferSizes[1] = 0.1;
  struct Case {
    const char* Options;
    int Strips;
  };
  const Case cases[] = {{"withoutSurfaceA", 3}, {"WithoutSurfaceI", 3}, {"WithoutSurfaceA, WithoutSurfaceI", 2},
                        {"WithoutSurfaceA, WithoutSurfaceI, Chamfer1", 3}};
  for (const Case& c : cases) EXPECT_EQ(CountMode(Ring(c.Options), GL_QUAD_STRIP), c.Strips) << c.Options;
}

TEST_F(RingBodiesTest, NoInnerRadiusGivesSectorFansFromTheAxis) {
  ChamferSizes[1] = 0.25;
  const auto prims = Ring("Chamfer1", 0, 0);
  EXPECT_EQ(prims[0].Mode, GL_TRIANGLE_FAN);
  ExpectNear(prims[0].V[0].P, {0, 0, -0.5}, 0);
  // The chamfer of 0.25 shrinks the face from 2 to 1.75; its band is primitive 1, which puts the
  // top face at 2.
  for (std::size_t k = 1; k < prims[0].V.size(); ++k) EXPECT_NEAR(Radius(prims[0].V[k].P), 1.75, 1e-6);
  EXPECT_EQ(prims[2].Mode, GL_TRIANGLE_FAN);  // the top face
}

TEST_F(RingBodiesTest, AWedgeJoinsDifferentSpansStepByStep) {
  const auto prims = Record([] { DrawRingBody(10, C, "", 2, 1, 1.274, 0.1396, 1, 0); });
  const MeshPrimitive& face = prims[0];
  ASSERT_EQ(face.V.size(), 22u);
  // The strip alternates inner and outer points: 0.1396 / 2 = 0.0698 on the inside and 1.274 / 2 =
  // 0.637 on the outside.
  EXPECT_NEAR(std::atan2(face.V[0].P.Y, face.V[0].P.X), -0.0698, 1e-6);
  EXPECT_NEAR(std::atan2(face.V[1].P.Y, face.V[1].P.X), -0.637, 1e-6);
  EXPECT_NEAR(std::atan2(face.V[21].P.Y, face.V[21].P.X), 0.637, 1e-6);
}

TEST_F(RingBodiesTest, SideHolesNeedTheirKeywordAndAValidRecord) {
  // The hole sits mid-wall, at radius (1.5 + 2) / 2 = 1.75, on the cut face at -0.95 Pi; mirroring
  // Y puts its twin on the other one.
  SideHolesLeft = {8, {1.75 * std::cos(-0.95 * Pi), 1.75 * std::sin(-0.95 * Pi), 0}, 0.1, 0.2, Pi / 6, 0x0000FF};
  SideHolesRight = SideHolesLeft;
  SideHolesRight.Centre.Y = -SideHolesRight.Centre.Y;
  struct Case {
    const char* Options;
    bool LeftValid;
    int Fans;
  };
  const Case cases[] = {{"", true, 2}, {"LeftSideHole", true, 1}, {"LeftSideHole", false, 2},
                        {"LeftSideHole, RightSideHole", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Options);
    SideHolesLeft.Depth = c.LeftValid ? 0.2 : 0;
    const auto prims = Ring(c.Options);
    EXPECT_EQ(CountMode(prims, GL_TRIANGLE_FAN), c.Fans);
    // A drilled cut face gives up its fan for three passes of four strips: 16 strips with one
    // hole, 28 with two.
    EXPECT_EQ(CountMode(prims, GL_QUAD_STRIP), 4 + 3 * 4 * (2 - c.Fans));
  }
  SideHolesLeft.Depth = 0.2;
  const auto prims = Ring("LeftSideHole, RightSideHole");
  const MeshPrimitive& wall = prims[4 + 4];  // the first strip of the wall pass
  for (const MeshVertex& v : wall.V) EXPECT_EQ(v.Color, 0x0000FFu);
  // both holes run into the ring: the left one towards +angle, the right one towards −angle
  const Vec3D leftTip = prims[4 + 8].V[1].P;
  // The right hole follows the left one's twelve strips; offset 8 skips its face and wall passes
  // to reach the conical bottom, whose second vertex is the tip.
  const Vec3D rightTip = prims[4 + 12 + 8].V[1].P;
  EXPECT_GT(std::atan2(leftTip.Y, leftTip.X), -0.95 * Pi);
  EXPECT_LT(std::atan2(rightTip.Y, rightTip.X), 0.95 * Pi);
  EXPECT_GT(std::atan2(rightTip.Y, rightTip.X), 0);
}

TEST_F(RingBodiesTest, EqualRadiiDrawFiniteChamferPoints) {
  ChamferSizes = {0, 0.1, 0.1, 0.1, 0.1};
  // Equal radii leave a wall of no thickness, so the 0.1 chamfers have no room; the points must
  // still come out as numbers.
  const auto prims =
      Record([] { DrawRingBody(12, C, "Chamfer1, Chamfer2, Chamfer3, Chamfer4", 2, 2, Pi, Pi, 1, 0); });
  for (const MeshVertex& v : AllVertices(prims)) {
    EXPECT_TRUE(std::isfinite(v.P.X) && std::isfinite(v.P.Y) && std::isfinite(v.P.Z));
  }
  EXPECT_TRUE(Record([] { DrawRingBody(0, C, "", 2, 1, Pi, Pi, 1, 0); }).empty());
}

}  // namespace RingBodiesTestFile
}  // namespace tavrix
