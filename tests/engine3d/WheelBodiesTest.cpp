/*
 * Records the primitives that the wheel body routines emit and checks their number, order,
 * colours, normals and extents. A plain bored body comes out as rim, bore, bottom face and top
 * face, and the tests index the recording by that order. Bevels and ribs follow these four, while
 * spokes and their hub precede them. Options in the string switch such extras on, and their sizes
 * come from global parameters set before the call.
 */
#include "engine3d/WheelBodies.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/PartParams.h"
#include "foundation/Angles.h"
#include "tests/engine3d/RecordedMesh.h"
#include "tests/engine3d/TraceFixture.h"

namespace tavrix {
namespace WheelBodiesTestFile {

constexpr TColor C = 0x336699;
constexpr TColor K = 0x0000FF;

class WheelBodiesTest : public TraceFixture {
 protected:
  // The tests overwrite the global chamfer, rib and spoke parameters, so each one starts from the
  // defaults.
  WheelBodiesTest() { ResetPartParams(); }
};

TEST_F(WheelBodiesTest, ABoredDiscIsRimBoreAndTwoAnnularFaces) {
  const auto prims = Record([] { DrawWheelBody(36, C, "", 2, 0.5, 1, 0); });
  ASSERT_EQ(prims.size(), 4u);
  for (const MeshPrimitive& p : prims) {
    EXPECT_EQ(p.Mode, GL_QUAD_STRIP);
    // 36 facets need 37 steps, the last repeating the first to close the ring, with two vertices
    // per step.
    EXPECT_EQ(p.V.size(), 74u);
    for (const MeshVertex& v : p.V) EXPECT_EQ(v.Color, C);
  }
  for (const MeshVertex& v : prims[0].V) {  // rim, outward
    EXPECT_NEAR(Radius(v.P), 2, 1e-6);
    ExpectNear(v.N, {v.P.X / 2, v.P.Y / 2, 0}, 1e-4);
  }
  for (const MeshVertex& v : prims[1].V) {  // bore, towards the axis
    EXPECT_NEAR(Radius(v.P), 0.5, 1e-6);
    ExpectNear(v.N, {-v.P.X / 0.5, -v.P.Y / 0.5, 0}, 1e-4);
  }
  for (int f = 2; f <= 3; ++f) {
    const double z = f == 2 ? -0.5 : 0.5;
    for (const MeshVertex& v : prims[f].V) {
      EXPECT_NEAR(v.P.Z, z, 1e-6);
      // With z at -0.5 or 0.5, 2 * z is the unit normal pointing out of the body.
      ExpectNear(v.N, {0, 0, 2 * z}, 1e-6);
    }
  }
  const Box box = BoxOf(AllVertices(prims));
  ExpectNear(box.Lo, {-2, -2, -0.5}, 1e-5);
  ExpectNear(box.Hi, {2, 2, 0.5}, 1e-5);
}

TEST_F(WheelBodiesTest, WithoutABoreItIsASolidShaft) {
  const auto prims = Record([] { DrawWheelBody(36, C, "", 2, 0, 1, 0); });
  // Rim and two faces remain; without a bore the faces are fans instead of annular strips.
  ASSERT_EQ(prims.size(), 3u);
  EXPECT_EQ(CountMode(prims, GL_TRIANGLE_FAN), 2);
  // A radius of 1e-7 or a facet count of 0 draws nothing at all.
  EXPECT_TRUE(Record([] { DrawWheelBody(36, C, "", 1e-7, 0.5, 1, 0); }).empty());
  EXPECT_TRUE(Record([] { DrawWheelBody(0, C, "", 2, 0.5, 1, 0); }).empty());
}

TEST_F(WheelBodiesTest, AngleTurnsEveryVertex) {
  const auto prims = Record([] { DrawWheelBody(36, C, "", 2, 0.5, 1, Pi / 36); });
  for (const MeshPrimitive& p : prims) {
    EXPECT_NEAR(std::atan2(p.V[0].P.Y, p.V[0].P.X), Pi / 36, 1e-6);
  }
}

TEST_F(WheelBodiesTest, ChamfersBevelTheOuterEdges) {
  struct Case {
    const char* Options;
    double C1, C2;
    double RimLo, RimHi, BottomFace, TopFace;
    int Strips;
  };
  // In the first row the rim runs from -0.5 + 0.1 to 0.5 - 0.2 and the faces shrink to 2 - 0.1 and
  // 2 - 0.2. A negative size shortens the rim by its absolute value but widens the face, here to 2
  // + 0.25. Each bevel adds one strip to the four.
  const Case cases[] = {
      {"Chamfer1, Chamfer2", 0.1, 0.2, -0.4, 0.3, 1.9, 1.8, 6},
      {"Chamfer1", -0.25, 0, -0.25, 0.5, 2.25, 2, 5},
      {"", 0.1, 0.2, -0.5, 0.5, 2, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Options);
    ChamferSizes[1] = c.C1;
    ChamferSizes[2] = c.C2;
    // The same sizes without options must leave the plain four strips: a chamfer counts only when
    // the options name it.
    const auto prims = Record([] { DrawWheelBody(36, C, "", 2, 0.5, 1, 0); });
    const auto withOptions = Record([&] { DrawWheelBody(36, C, c.Options, 2, 0.5, 1, 0); });
    ASSERT_EQ(static_cast<int>(withOptions.size()), c.Strips);
    EXPECT_NEAR(BoxOf(withOptions[0].V).Lo.Z, c.RimLo, 1e-6);
    EXPECT_NEAR(BoxOf(withOptions[0].V).Hi.Z, c.RimHi, 1e-6);
    EXPECT_NEAR(BoxOf(withOptions[1].V).Lo.Z, -0.5, 1e-6);  // the bore keeps its length
    EXPECT_NEAR(BoxOf(withOptions[2].V).Hi.X, c.BottomFace, 1e-6);
    EXPECT_NEAR(BoxOf(withOptions[3].V).Hi.X, c.TopFace, 1e-6);
    for (std::size_t s = 4; s < withOptions.size(); ++s)
      for (const MeshVertex& v : withOptions[s].V) EXPECT_EQ(v.Color, C);
    EXPECT_EQ(prims.size(), 4u);
  }
}

TEST_F(WheelBodiesTest, FaceColoursLeaveFacesOpen) {
  struct Case {
    TColor Bottom, Top;
    int Strips;
  };
  // The two faces use different markers for open: 0 leaves out the bottom and NoPartColor the top.
  // The last row swaps them, and both faces are drawn.
  const Case cases[] = {{0, 0x22, 3}, {0x11, NoPartColor, 3}, {0, NoPartColor, 2}, {NoPartColor, 0, 4}};
  for (const Case& c : cases) {
    const auto prims = Record([&] { DrawWheelBody5(24, c.Bottom, c.Top, 2, 0.5, 1, 0, 0x33, 0x44, NoPartColor, ""); });
    EXPECT_EQ(static_cast<int>(prims.size()), c.Strips) << c.Bottom << " " << c.Top;
    EXPECT_EQ(prims[0].V[0].Color, 0x33u);
    EXPECT_EQ(prims[1].V[0].Color, 0x44u);
  }
}

TEST_F(WheelBodiesTest, TheStripeMarksFacets17And18OfRimBoreAndFaces) {
  const auto prims = Record([] { DrawWheelBody2(36, C, K, 2, 0.5, 1, 0, ""); });
  // Each of the four parts is split into three strips: before, on and after the stripe.
  ASSERT_EQ(prims.size(), 12u);
  for (int part = 0; part < 4; ++part) {
    const MeshPrimitive& stripe = prims[3 * part + 1];
    ASSERT_EQ(stripe.V.size(), 6u);  // steps 17, 18, 19
    EXPECT_EQ(stripe.V[0].Color, K);
    // A facet spans 10 degrees, so step 17 lies at 170 degrees.
    EXPECT_NEAR(std::atan2(stripe.V[0].P.Y, stripe.V[0].P.X), 17 * Pi / 18, 1e-6);
    EXPECT_EQ(prims[3 * part + 2].V[0].Color, C);
  }
}

TEST_F(WheelBodiesTest, RibsStandOnTheRimUnturnedByAngle) {
  RibsData = {1, 0.3, 0, 0.5, 0.5, 0.4, 0.2, 0x00FF00};
  struct Case {
    const char* Options;
    double Bore;
    double RibLo;
  };
  const Case cases[] = {{"Ribbing1", 0.5, 0.2}, {"Ribbing0", 0.5, -0.5}, {"Ribbing0", 0, -0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Options);
    // The body is turned by 0.3 but the expected box is that of an unturned rib, so a rib that
    // followed the angle would fail.
    const auto prims = Record([&] { DrawWheelBody(36, C, c.Options, 2, c.Bore, 1, 0.3); });
    ASSERT_GE(prims.size(), 6u);
    std::vector<MeshPrimitive> rib(prims.end() - 6, prims.end());
    const Box box = BoxOf(AllVertices(rib));
    // The rib's side edges, at y = -0.2 and 0.2, meet the rim of radius 2 at x = sqrt(4 - 0.04),
    // so its foot leaves no gap.
    EXPECT_NEAR(box.Lo.X, std::sqrt(3.96), 1e-5);
    EXPECT_NEAR(box.Lo.Z, c.RibLo, 1e-6);
    EXPECT_NEAR(box.Lo.Y, -0.2, 1e-6);
    EXPECT_EQ(rib[0].V[0].Color, 0x00FF00u);
  }
}

TEST_F(WheelBodiesTest, SpokesComeFirstWithTheirHub) {
  SpokesData.Count = 3;
  SpokesData.Facets = 12;
  SpokesData.HubRadius = 0.4;
  SpokesData.BoreRadius = 0.1;
  SpokesData.HubWidth = 0.5;
  SpokesData.OuterRadius = 1.6;
  SpokesData.InnerWidthFactor = 0.3;
  SpokesData.OuterWidthFactor = -1;
  SpokesData.Thickness = 0.2;
  SpokesData.Color = 0x0A0B0C;
  const auto prims = Record([] { DrawWheelBody(36, C, "Speiche", 2, 1.6, 0.5, 0); });
  // The hub gives 4 primitives and each of the 3 spokes 4 more, so the wheel itself starts at
  // index 16.
  ASSERT_EQ(prims.size(), 4u + 3 * 4 + 4);
  EXPECT_EQ(prims[0].V[0].Color, 0x0A0B0Cu);
  EXPECT_NEAR(Radius(prims[0].V[0].P), 0.4, 1e-6);
  EXPECT_EQ(prims[16].V[0].Color, C);
}

}  // namespace WheelBodiesTestFile
}  // namespace tavrix
