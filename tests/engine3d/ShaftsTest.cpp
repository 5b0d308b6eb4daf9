/*
 * Checks shafts, cone shafts and arrows by recording what they draw and measuring it. A shaft's
 * mantle comes first, with notch strips ahead of it when there is a keyway, then chamfer bands,
 * and its bottom and top fans last, so the tests index from either end. Keywords in the options
 * switch features on, while the sizes of chamfers, grooves and keyways are shared parameters that
 * must be set before the draw call and are reset for every test. The arrow test also reads the
 * fixture's GL state, to see that the matrix stack is left balanced.
 */
#include "engine3d/Shafts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/PartParams.h"
#include "engine3d/Spokes.h"
#include "foundation/Angles.h"
#include "tests/engine3d/RecordedMesh.h"
#include "tests/engine3d/TraceFixture.h"

namespace tavrix {
namespace ShaftsTestFile {

constexpr TColor C = 0x204060;
constexpr TColor K = 0x0000FF;

class ShaftsTest : public TraceFixture {
 protected:
  ShaftsTest() { ResetPartParams(); }
};

TEST_F(ShaftsTest, APlainShaftIsOneMantleStripAndTwoFans) {
  const auto prims = Record([] { DrawShaft(36, C, "", 1, 4); });
  ASSERT_EQ(prims.size(), 3u);
  EXPECT_EQ(prims[0].Mode, GL_QUAD_STRIP);
  // 36 facets have 37 edges, which makes 74 strip vertices; a fan needs one centre and 37 rim
  // points, 38.
  ASSERT_EQ(prims[0].V.size(), 74u);
  for (const MeshVertex& v : prims[0].V) {
    EXPECT_NEAR(Radius(v.P), 1.0, 1e-6);
    ExpectNear(v.N, {v.P.X, v.P.Y, 0}, 1e-5);  // radial and of unit length
    EXPECT_EQ(v.Color, C);
  }
  const Box box = BoxOf(prims[0].V);
  EXPECT_NEAR(box.Lo.Z, -2, 1e-6);
  EXPECT_NEAR(box.Hi.Z, 2, 1e-6);
  for (int f = 1; f <= 2; ++f) {
    const MeshPrimitive& fan = prims[f];
    EXPECT_EQ(fan.Mode, GL_TRIANGLE_FAN);
    ASSERT_EQ(fan.V.size(), 38u);
    const double z = f == 1 ? -2 : 2;
    ExpectNear(fan.V[0].P, {0, 0, z}, 1e-6);
    for (const MeshVertex& v : fan.V) {
      EXPECT_NEAR(v.N.Z, z / 2, 1e-5);
      EXPECT_EQ(v.Color, C);
    }
  }
}

TEST_F(ShaftsTest, TheStripeCoversTwoFacetsHalfWayRoundOnEveryPart) {
  struct Case {
    int Facets;
    int Ja;
    int Jb;
  };
  // Ja agrees with (Facets - 1) / 2 in whole numbers and Jb with Ja + 2: 35 / 2 gives 17, then 19.
  const Case cases[] = {{36, 17, 19}, {25, 12, 14}, {4, 1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Facets);
    const auto prims = Record([&] { DrawShaft2(c.Facets, C, K, 1, 4, ""); });
    ASSERT_EQ(prims.size(), 9u);  // mantle and both fans, each broken twice
    for (int part = 0; part < 3; ++part) {
      const MeshPrimitive& before = prims[3 * part];
      const MeshPrimitive& stripe = prims[3 * part + 1];
      const MeshPrimitive& after = prims[3 * part + 2];
      const int perStep = part == 0 ? 2 : 1;
      const int lead = part == 0 ? 0 : 1;  // a fan repeats its centre
      // Both neighbours repeat the edge where the colour changes, so no facet is lost: 36 facets
      // give mantle pieces of 36, 6 and 36 vertices, and fan pieces of 19, 4 and 19.
      EXPECT_EQ(static_cast<int>(before.V.size()), lead + perStep * (c.Ja + 1));
      EXPECT_EQ(static_cast<int>(stripe.V.size()), lead + perStep * (c.Jb - c.Ja + 1));
      EXPECT_EQ(static_cast<int>(after.V.size()), lead + perStep * (c.Facets - c.Jb + 1));
      EXPECT_EQ(before.V.back().Color, C);
      EXPECT_EQ(stripe.V[lead].Color, K);
      EXPECT_EQ(stripe.V.back().Color, K);
      EXPECT_EQ(after.V.back().Color, C);
      const Vec3D first = stripe.V[lead].P;
      // Ja lies short of half a turn in the cases above, for example 17 * 10 = 170 degrees, so the
      // term for atan2's wrap past Pi stays 0.
      EXPECT_NEAR(std::atan2(first.Y, first.X), c.Ja * 2 * Pi / c.Facets - 2 * Pi * (c.Ja * 2 > c.Facets), 1e-6);
    }
  }
  // NoPartColor as the stripe colour leaves the three parts whole.
  EXPECT_EQ(Record([] { DrawShaft2(36, C, NoPartColor, 1, 4, ""); }).size(), 3u);
}

TEST_F(ShaftsTest, FourColoursGoToTheirFacesMantleAndStripe) {
  const auto prims = Record([] { DrawShaft4(36, 0x11, 0x22, 1, 4, 0x33, 0x44, ""); });
  ASSERT_EQ(prims.size(), 9u);
  EXPECT_EQ(prims[0].V[0].Color, 0x33u);
  EXPECT_EQ(prims[1].V[0].Color, 0x44u);
  EXPECT_EQ(prims[2].V.back().Color, 0x33u);
  EXPECT_EQ(prims[3].V[0].Color, 0x11u);
  EXPECT_EQ(prims[5].V.back().Color, 0x11u);
  EXPECT_EQ(prims[6].V[0].Color, 0x22u);
  // Vertex 0 of a fan is its centre, so the stripe's colour is read at the first rim point.
  EXPECT_EQ(prims[7].V[1].Color, 0x44u);
}

TEST_F(ShaftsTest, ChamfersMoveTheMantleEndsAndShrinkTheFaces) {
  ChamferSizes[1] = 0.1;
  ChamferSizes[2] = 0.2;
  struct Case {
    const char* Options;
    double MantleLo, MantleHi, BottomFace, TopFace;
    int Strips;
  };
  // Length 4 puts the plain ends at -2 and 2, with radius 1. Chamfer 1 takes 0.1 off both at the
  // bottom, giving -1.9 and 0.9; chamfer 2 takes 0.2 off at the top, giving 1.8 and 0.8. The
  // keyword ignores case, but Chamfer_1 is not recognised.
  const Case cases[] = {
      {"Chamfer1, Chamfer2", -1.9, 1.8, 0.9, 0.8, 3},
      {"chamfer2", -2, 1.8, 1, 0.8, 2},
      {"Chamfer_1", -2, 2, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Options);
    const auto prims = Record([&] { DrawShaft(36, C, c.Options, 1, 4); });
    ASSERT_EQ(CountMode(prims, GL_QUAD_STRIP), c.Strips);
    const Box mantle = BoxOf(prims[0].V);
    EXPECT_NEAR(mantle.Lo.Z, c.MantleLo, 1e-6);
    EXPECT_NEAR(mantle.Hi.Z, c.MantleHi, 1e-6);
    const MeshPrimitive& bottom = prims[prims.size() - 2];
    const MeshPrimitive& top = prims.back();
    EXPECT_NEAR(Radius(bottom.V[1].P), c.BottomFace, 1e-6);
    EXPECT_NEAR(bottom.V[1].P.Z, -2, 1e-6);
    EXPECT_NEAR(Radius(top.V[1].P), c.TopFace, 1e-6);
    EXPECT_NEAR(top.V[1].P.Z, 2, 1e-6);
    for (std::size_t s = 1; s + 2 < prims.size(); ++s)  // chamfer bands face outwards and to their end
      for (const MeshVertex& v : prims[s].V) {
        EXPECT_GT(v.N.X * v.P.X + v.N.Y * v.P.Y, 0.0);
        EXPECT_GT(v.N.Z * v.P.Z, 0.0);
      }
  }
}

TEST_F(ShaftsTest, GroovesCutBandsWithFixedFlankNormals) {
  struct Case {
    const char* Note;
    TGrooveParams Groove;
    int Strips;
  };
  // A record holds start, width and depth of two grooves, starts being measured from the bottom,
  // and -1 marks an absent one. A groove adds a flank, a floor, a flank and the mantle beyond it:
  // 1 + 4 = 5 strips, or 9 with two. One from 3.8 to 4.1 overshoots the length of 4 and is left
  // out.
  const Case cases[] = {
      {"one groove", {1, 0.2, 0.1, -1, 0, 0}, 5},
      {"two grooves", {1, 0.2, 0.1, 2.5, 0.3, 0.2}, 9},
      {"two grooves, the upper one first", {2.5, 0.3, 0.2, 1, 0.2, 0.1}, 9},
      {"overlapping grooves: the second is dropped", {1, 0.2, 0.1, 1.1, 0.5, 0.1}, 5},
      {"the second alone", {-1, 0, 0, 1, 0.2, 0.1}, 5},
      {"starting at the face", {0.1, 0.2, 0.1, -1, 0, 0}, 1},
      {"drawn past the top rim", {3.8, 0.3, 0.1, -1, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Note);
    GrooveParams = c.Groove;
    const auto prims = Record([] { DrawShaft(36, C, "GROOVE", 1, 4); });
    ASSERT_EQ(CountMode(prims, GL_QUAD_STRIP), c.Strips);
    if (c.Strips == 1) continue;
    EXPECT_NEAR(BoxOf(prims[0].V).Hi.Z, -1, 1e-6);  // the first groove starts 1 above the bottom
    ExpectNear(prims[1].V[0].N, {0, 0, 1}, 1e-6);
    ExpectNear(prims[3].V[0].N, {0, 0, -1}, 1e-6);
    EXPECT_NEAR(Radius(prims[2].V[0].P), 0.9, 1e-6);
    EXPECT_NEAR(BoxOf(prims[2].V).Hi.Z, -0.8, 1e-6);
    // The mantle after the first groove runs to the top at 2, or to the second groove at -2 + 2.5
    // = 0.5.
    EXPECT_NEAR(BoxOf(prims[4].V).Hi.Z, c.Strips == 5 ? 2 : 0.5, 1e-6);
  }
}

TEST_F(ShaftsTest, AKeywayLeavesOutTheFacetsTheNotchTakes) {
  NotchParams1 = {1.0, 0.5, 0x00FF00};
  struct Case {
    const char* Options;
    int MantleSteps;
    int Strips;
  };
  // The notch takes 2 * 2 facets, so 33 of the 37 edge pairs remain; its own three strips are
  // drawn before the mantle, which is why the mantle is looked up at Strips - 1.
  const Case cases[] = {
      {"WithKeyway", 37 - 2 * 2, 4},
      {"With_Keyway", 37, 1},
      {"WithKeyway, Groove", 37 - 2 * 2, 4},  // no groove present: the keyway is cut
  };
  GrooveParams = {-1, 0, 0, -1, 0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Options);
    const auto prims = Record([&] { DrawShaft(36, C, c.Options, 1, 4); });
    ASSERT_EQ(CountMode(prims, GL_QUAD_STRIP), c.Strips);
    const MeshPrimitive& mantle = prims[c.Strips - 1];
    EXPECT_EQ(static_cast<int>(mantle.V.size()), 2 * c.MantleSteps);
    EXPECT_EQ(mantle.V[0].Color, C);  // the notch's colour does not reach the mantle
  }
  GrooveParams = {1, 0.2, 0.1, -1, 0, 0};
  // A groove that is really cut rules the keyway out: the five strips are the grooved mantle's
  // alone, without the notch's three.
  EXPECT_EQ(CountMode(Record([] { DrawShaft(36, C, "WithKeyway, Groove", 1, 4); }), GL_QUAD_STRIP), 5);
  // a cone takes no keyway
  EXPECT_EQ(CountMode(Record([] { DrawConeShaft(36, C, "WithKeyway", 1, 0.5, 4); }), GL_QUAD_STRIP), 1);
}

TEST_F(ShaftsTest, AConeHasAPointedTopWithZeroNormals) {
  const auto prims = Record([] { DrawConeShaft(12, C, "", 1, 0, 2); });
  ASSERT_EQ(prims.size(), 3u);
  for (std::size_t k = 1; k < prims[0].V.size(); k += 2) {
    ExpectNear(prims[0].V[k].P, {0, 0, 1}, 1e-6);
  }
  for (std::size_t k = 0; k < prims[0].V.size(); k += 2) {  // the mantle leans outwards and up
    // The radius falls by 1 over a length of 2, so the unit normal is 2 / sqrt(5) outwards and 1 /
    // sqrt(5) upwards.
    EXPECT_NEAR(prims[0].V[k].N.Z, 1 / std::sqrt(5.0), 1e-5);
    EXPECT_GT(Dot(prims[0].V[k].N, {prims[0].V[k].P.X, prims[0].V[k].P.Y, 0}), 0.5);
  }
  ExpectNear(prims[2].V[0].N, {0, 0, 0}, 1e-6);  // the top "face" of radius 0
}

TEST_F(ShaftsTest, DegenerateSizesDrawNothing) {
  struct Case {
    const char* Note;
    int Facets;
    double Bottom, Top, Length;
  };
  // A radius of 1e-7 counts as zero.
  const Case cases[] = {{"both radii 0", 36, 0, 1e-7, 4}, {"no facets", 0, 1, 1, 4}, {"negative facets", -5, 1, 1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Note);
    EXPECT_EQ(Record([&] { DrawConeShaft(c.Facets, C, "", c.Bottom, c.Top, c.Length); }).size(), 0u);
    EXPECT_EQ(RecBuffer.Count, 0);  // not even a colour
  }
}

TEST_F(ShaftsTest, ShapeValuesMoveAndTiltTheEnds) {
  const auto prims = Record([] {
    BuildShaft(24, C, C, 1, 1, 2, C, NoPartColor, 0.5, 0, 0, 0, 0.3, 0, 0, 0, 0, 0, 0.2, 0, 0, 0, "");
  });
  const MeshPrimitive& bottom = prims[1];
  const MeshPrimitive& top = prims[2];
  ExpectNear(bottom.V[0].P, {-0.5, 0, -1}, 1e-6);  // the bottom centre moves by the negated shift
  ExpectNear(top.V[0].P, {0, 0.3, 1}, 1e-6);
  EXPECT_NEAR(bottom.V[1].P.Z, -1 + 0.2, 1e-6);  // tilt at t = 0
  // With 24 facets, vertex 13 is twelve steps after vertex 1, half a turn.
  EXPECT_NEAR(bottom.V[13].P.Z, -1 - 0.2, 1e-6);  // and half-way round
  for (const MeshVertex& v : bottom.V) EXPECT_LT(v.N.Z, 0);
}

TEST_F(ShaftsTest, AxisArrowsRunFromTheOriginToTheirLength) {
  for (double length : {1.0, -1.0}) {
    SCOPED_TRACE(length);
    const auto prims = Record([&] { DrawAxisArrow(C, "", length); });
    ASSERT_EQ(prims.size(), 6u);
    const Box shaft = BoxOf(prims[0].V);
    // The shaft takes 0.6 of the length and starts at the origin, so its two ends add up to 0.6 *
    // length; a negative length swaps which end is Lo.
    EXPECT_NEAR(std::min(shaft.Lo.Z, shaft.Hi.Z) + std::max(shaft.Lo.Z, shaft.Hi.Z), 0.6 * length, 1e-6);
    EXPECT_NEAR(shaft.Hi.X, 0.04, 1e-6);
    EXPECT_EQ(prims[0].V.size(), 26u);  // 12 facets
    const Box head = BoxOf(prims[3].V);
    EXPECT_NEAR(head.Hi.X, 0.1, 1e-6);
    EXPECT_NEAR(length > 0 ? head.Hi.Z : head.Lo.Z, length, 1e-6);
    EXPECT_NEAR(length > 0 ? head.Lo.Z : head.Hi.Z, 0.6 * length, 1e-6);
    const Box all = BoxOf(AllVertices(prims));
    EXPECT_NEAR(length > 0 ? all.Lo.Z : all.Hi.Z, 0, 1e-6);
  }
  EXPECT_EQ(gl.StackDepth(GL_MODELVIEW), 1);
  EXPECT_EQ(gl.Count(GlOp::PushMatrix), 2);
  EXPECT_TRUE(Record([] { DrawArrow3D(12, C, K, 1e-7, 1, 4, 0.4, ""); }).empty());
  // Still the two pushes of the loop above: an arrow with a size of 1e-7 returns before it pushes
  // a matrix.
  EXPECT_EQ(gl.Count(GlOp::PushMatrix), 2);
}

TEST_F(ShaftsTest, TheArrowsOptionsReachItsShaftOnly) {
  ChamferSizes[1] = 0.01;
  const auto prims = Record([] { DrawArrow3D(12, C, K, 1, 0.1, 4, 0.4, "Chamfer1"); });
  EXPECT_EQ(CountMode(prims, GL_QUAD_STRIP), 3);  // shaft mantle, its chamfer, head mantle
  EXPECT_EQ(prims.back().V[0].Color, K);
}

}  // namespace ShaftsTestFile
}  // namespace tavrix
