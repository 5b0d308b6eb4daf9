/*
 * Checks the meshes of lathe bodies, profiles turned about the Z axis, and of hollow bodies swept
 * along a path. A test fills a 1-based profile, sets the global part parameters that its option
 * reads, and records the draw call as a list of primitives. It then checks the order of the
 * primitives, their vertex counts, positions and normals. Because the parameters are globals, the
 * fixture resets them before each test.
 */
#include "engine3d/LatheBodies.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/PartParams.h"
#include "foundation/Angles.h"
#include "tests/engine3d/RecordedMesh.h"
#include "tests/engine3d/TraceFixture.h"

namespace tavrix {
namespace LatheBodiesTestFile {

// The body colour and the stripe colour. They have to differ, since the stripe tests look for the
// marked strip by its colour.
constexpr TColor C = 0x20A040;
constexpr TColor K = 0x0000FF;

class LatheBodiesTest : public TraceFixture {
 protected:
  LatheBodiesTest() {
    ResetPartParams();
    // ResetPartParams leaves MeridianFlags alone, so without this line the flags of one test would
    // reach the next.
    MeridianFlags.clear();
  }
  // Points go in from index 1 and slot 0 keeps its default, because the draw calls count from 1. A
  // point is {position along Z, radius}, so {10, 5} is a ring of radius 5 at z = 10.
  static LatheProfile Profile(std::initializer_list<TLathePoint> Points) {
    LatheProfile p{};
    int k = 0;
    for (const TLathePoint& q : Points) p[++k] = q;
    return p;
  }
  static std::vector<MeshPrimitive> Lathe(const LatheProfile& P, int N, std::string_view Options, int Facets = 36,
                                          TColor Color2 = NoPartColor, double Angle = 0) {
    return Record([&] { DrawLatheBody(P, N, Facets, Angle, C, Color2, Options); });
  }
};

TEST_F(LatheBodiesTest, ACylinderFacesOutAndCcwTurnsItsNormalsIn) {
  const LatheProfile cylinder = Profile({{0, 5}, {10, 5}});
  for (const char* options : {"", "ccw"}) {
    SCOPED_TRACE(options);
    const auto prims = Lathe(cylinder, 2, options);
    ASSERT_EQ(prims.size(), 1u);
    // 36 facets need 37 steps, as the last step repeats the first to close the ring; two vertices
    // a step make 74.
    ASSERT_EQ(prims[0].V.size(), 74u);
    const double sign = options[0] == 'c' ? -1 : 1;
    for (const MeshVertex& v : prims[0].V) {
      EXPECT_NEAR(Radius(v.P), 5, 1e-5);
      // On a cylinder about Z the outward unit normal is the position divided by the radius; "ccw"
      // only turns its sign.
      ExpectNear(v.N, {sign * v.P.X / 5, sign * v.P.Y / 5, 0}, 1e-4);
      EXPECT_EQ(v.Color, C);
    }
    const Box box = BoxOf(prims[0].V);
    EXPECT_NEAR(box.Lo.Z, 0, 1e-6);
    EXPECT_NEAR(box.Hi.Z, 10, 1e-6);
  }
}

TEST_F(LatheBodiesTest, EndFacesOfAClosedProfileFaceAwayFromTheBody) {
  // A disc listed towards +Z: up the bottom face, along the rim, down the top face.
  const LatheProfile disc = Profile({{0, 0}, {0, 3}, {2, 3}, {2, 0}});
  const auto prims = Lathe(disc, 4, "");
  // Four points make three segments with one strip each: bottom face, rim, top face.
  ASSERT_EQ(prims.size(), 3u);
  for (const MeshVertex& v : prims[0].V) EXPECT_NEAR(v.N.Z, -1, 1e-5);
  for (const MeshVertex& v : prims[2].V) EXPECT_NEAR(v.N.Z, 1, 1e-5);
  for (const MeshVertex& v : prims[0].V) {
    if (Radius(v.P) < 1e-3) {
      EXPECT_NEAR(Radius(v.P), 1e-6, 1e-9);  // an axis point stands at 1e-6
    }
  }
}

TEST_F(LatheBodiesTest, TheStripeMarksTheStepsHalfWayRound) {
  struct Case {
    int Facets;
    int From, To;
  };
  // The first and last step of the stripe. 60 facets are 6° each, so steps 29 to 31 run from 174°
  // to 186°; 45 facets of 8° give 176° to 192°.
  const Case cases[] = {{60, 29, 31}, {45, 22, 24}};
  const LatheProfile cylinder = Profile({{0, 5}, {10, 5}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Facets);
    const auto prims = Lathe(cylinder, 2, "", c.Facets, K, 0.5);
    // The stripe splits the one strip of the cylinder into three: before it, the stripe, after it.
    ASSERT_EQ(prims.size(), 3u);
    EXPECT_EQ(static_cast<int>(prims[1].V.size()), 2 * (c.To - c.From + 1));
    EXPECT_EQ(prims[1].V[0].Color, K);
    // The remainder folds the difference into −π to π, so a jump of atan2 by a full turn does not
    // matter.
    EXPECT_NEAR(std::remainder(std::atan2(prims[1].V[0].P.Y, prims[1].V[0].P.X) - 0.5 - c.From * 2 * Pi / c.Facets, 2 * Pi),
                0, 1e-6);
    EXPECT_EQ(prims[2].V[0].Color, C);
  }
}

TEST_F(LatheBodiesTest, CutZMakesTheEndFaceWavy) {
  CutZParams = {10, 5, 1, 0};
  const LatheProfile p = Profile({{0, 5}, {10, 5}});
  const auto prims = Lathe(p, 2, "CutZ", 8);
  // Each step adds two vertices, the z = 0 end first, so vertex 2k + 1 is step k at the z = 10
  // end. The values fit 10 + sin 2φ: 11 at 45° and 9 at 135°.
  EXPECT_NEAR(prims[0].V[3].P.Z, 11, 1e-6);  // step 1: φ = π/4
  EXPECT_NEAR(prims[0].V[7].P.Z, 9, 1e-6);   // step 3: φ = 3π/4
  EXPECT_NEAR(prims[0].V[2].P.Z, 0, 1e-6);   // the other end stays flat
  // A zero CutRadius leaves the end flat although the option is given.
  CutZParams.CutRadius = 0;
  EXPECT_NEAR(Lathe(p, 2, "cutz", 8)[0].V[3].P.Z, 10, 1e-6);
}

TEST_F(LatheBodiesTest, MeridianFlagsTakeTheNeighboursChords) {
  const LatheProfile p = Profile({{0, 2}, {1, 3}, {2, 3}, {3, 2}, {4, 2}});
  const auto plain = Lathe(p, 5, "");
  // The string needs one character per profile point, here five. Its third character marks the
  // segment from point 3 to point 4, which is primitive 2.
  MeridianFlags = "  R";  // wrong length: nothing changes
  const auto wrong = Lathe(p, 5, "meridiandef");
  ASSERT_EQ(RecordedPrimitives().size(), plain.size());
  for (std::size_t k = 0; k < plain.size(); ++k)
    for (std::size_t v = 0; v < plain[k].V.size(); ++v) ExpectNear(wrong[k].V[v].N, plain[k].V[v].N, 0);
  // On a convex profile the neighbours' chords lie on the same side as the segment's own, so a
  // flagged segment keeps its outward normals.
  MeridianFlags = "  R  ";
  const auto flagged = Lathe(p, 5, "MeridianDef");
  for (std::size_t k = 0; k < plain.size(); ++k) ExpectNear(flagged[k].V[0].N, plain[k].V[0].N, 1e-6);
  // A kink that turns back: the flagged segment's own chord points the other way, its neighbours'
  // chords keep it on the outside.
  const LatheProfile kink = Profile({{0, 2}, {2, 3}, {3, 3}, {2.5, 3.05}, {5, 3.1}});
  const auto unflagged = Lathe(kink, 5, "");
  MeridianFlags = "  R  ";
  const auto turned = Lathe(kink, 5, "meridiandef");
  const Vec3D out{1, 0, 0};
  // Segment 3 runs from z = 3 back to 2.5, so its own normal points at the axis. Segments 2 and 4
  // both run towards +Z and turn it outward. The first vertex stands at angle 0, where outward is
  // +X.
  EXPECT_LT(Dot(unflagged[2].V[0].N, out), 0);
  EXPECT_GT(Dot(turned[2].V[0].N, out), 0);
}

TEST_F(LatheBodiesTest, FacetModeDrawsFlatQuadsOneByOne) {
  const LatheProfile p = Profile({{0, 5}, {10, 5}});
  const auto prims = Lathe(p, 2, "Facetten", 12);
  int quads = 0;
  for (const MeshPrimitive& q : prims) {
    if (q.V.empty()) continue;
    ++quads;
    ASSERT_EQ(q.V.size(), 4u);
    for (const MeshVertex& v : q.V) ExpectNear(v.N, q.V[0].N, 0);
    EXPECT_NEAR(std::abs(q.V[0].N.Z), 0, 1e-6);
  }
  // One quad more than there are facets, 13 for 12.
  EXPECT_EQ(quads, 13);
}

TEST_F(LatheBodiesTest, LineOnlyDrawsCirclesAndTheProfile) {
  const LatheProfile p = Profile({{0, 1}, {1, 2}, {2, 2}});
  const auto prims = Lathe(p, 3, "LineOnly", 8);
  // With 8 facets a circle is 9 lines. Three points give two circles and two profile lines, 20 in
  // all; two points give one of each, 10.
  EXPECT_EQ(CountMode(prims, GL_LINES), 2 * 9 + 2);
  EXPECT_EQ(CountMode(prims, GL_QUAD_STRIP), 0);
  const LatheProfile two = Profile({{0, 1}, {1, 2}});
  const auto lines = Lathe(two, 2, "LineOnly", 8);
  EXPECT_EQ(CountMode(lines, GL_LINES), 9 + 1);
  for (const MeshVertex& v : AllVertices(lines)) EXPECT_TRUE(std::isfinite(v.N.X));
}

TEST_F(LatheBodiesTest, AKeywayLeavesAGapInTheSegmentsItFits) {
  NotchParams1 = {2, 5, 0};
  const LatheProfile p = Profile({{0, 3}, {10, 3}, {12, 4}});
  const auto prims = Lathe(p, 3, "WithKeyway", 36);
  ASSERT_EQ(prims.size(), 5u);  // the notch's three strips, then both segments
  // Four of the 37 steps fall into the keyway, so 33 steps with 66 vertices remain.
  EXPECT_EQ(prims[3].V.size(), 2u * (37 - 4));
  EXPECT_EQ(prims[4].V.size(), 74u);  // a cone takes no keyway
}

TEST_F(LatheBodiesTest, CountsAreClampedToTheProfile) {
  const LatheProfile p = Profile({{0, 5}, {10, 5}});
  // 400 is cut to the 150 points that a profile holds, which makes 149 segments. One point makes
  // no segment, and zero facets draw nothing.
  EXPECT_EQ(Lathe(p, 400, "", 4).size(), 149u);
  EXPECT_TRUE(Lathe(p, 1, "").empty());
  EXPECT_TRUE(Lathe(p, 2, "", 0).empty());
  std::array<TLathePoint, 3> short3{TLathePoint{}, {0, 1}, {1, 1}};
  // The limit follows the array passed in: slot 0 is unused, so three elements hold two points and
  // make one segment.
  EXPECT_EQ(Record([&] { DrawLatheBody(short3, 150, 8, 0, C, NoPartColor, ""); }).size(), 1u);
}

// Adds a path with an outer and an inner radius for each path point, all 1-based. Zero inner radii
// make a solid bar. Sweep reads the members when it is called, so a test changes them first.
class HollowLatheTest : public LatheBodiesTest {
 protected:
  LatheProfile axis = Profile({{0, 0}, {5, 0}, {10, 0}});
  LatheRadii outer{0, 3, 3, 3};
  LatheRadii inner{};
  std::vector<MeshPrimitive> Sweep(bool Closed = false, int Facets = 24) {
    return Record([&] { DrawHollowLatheBody(axis, outer, inner, 3, Closed, 0, Facets, C, NoPartColor, ""); });
  }
};

TEST_F(HollowLatheTest, ASolidBarOnTheAxisHasPinholedCaps) {
  const auto prims = Sweep();
  ASSERT_EQ(prims.size(), 4u);
  for (int k = 0; k < 2; ++k)
    for (const MeshVertex& v : prims[k].V) {
      EXPECT_NEAR(Radius(v.P), 3, 1e-5);
      ExpectNear(v.N, {v.P.X / 3, v.P.Y / 3, 0}, 1e-4);
    }
  for (int k = 2; k < 4; ++k) {
    const double z = k == 2 ? 0 : 10;
    for (std::size_t i = 0; i < prims[k].V.size(); ++i) {
      const MeshVertex& v = prims[k].V[i];
      EXPECT_NEAR(v.P.Z, z, 1e-6);
      // A cap strip alternates between the outer rim (even vertices) and the edge of its hole (odd
      // ones). An inner radius of 0 still leaves a hole of 0.003 here.
      EXPECT_NEAR(Radius(v.P), i % 2 == 0 ? 3 : 0.003, 1e-6);
      EXPECT_NEAR(v.N.Z, k == 2 ? -1 : 1, 1e-6);
    }
  }
}

TEST_F(HollowLatheTest, ATubeHasAnInnerSurfaceAndAnnularCaps) {
  inner = {0, 2, 2, 2};
  const auto prims = Sweep();
  // Two outer segments, two inner ones whose normals point at the axis, then two caps.
  ASSERT_EQ(prims.size(), 6u);
  for (int k = 2; k < 4; ++k)
    for (const MeshVertex& v : prims[k].V) {
      EXPECT_NEAR(Radius(v.P), 2, 1e-5);
      ExpectNear(v.N, {-v.P.X / 2, -v.P.Y / 2, 0}, 1e-4);
    }
  for (std::size_t i = 1; i < prims[4].V.size(); i += 2) EXPECT_NEAR(Radius(prims[4].V[i].P), 2, 1e-6);
}

TEST_F(HollowLatheTest, ABentPathMitresItsJointAndAClosedPathHasNoCaps) {
  axis = Profile({{0, 5}, {5, 5}, {5, 10}});  // along z, then along x
  outer = {0, 1, 1, 1};
  const auto prims = Sweep(false, 4);
  // at θ = 0 the offset lines of the two legs (x = 4, z = 6) meet at the joint's mitre
  ExpectNear(prims[0].V[1].P, {4, 0, 6}, 1e-6);
  // The third segment joins the last path point to the first, so there is no open end to cap.
  EXPECT_EQ(Sweep(true, 4).size(), 3u);  // three segments, no caps
}

TEST_F(HollowLatheTest, TheStripeMarksTheTubesAndCaps) {
  const auto prims = Record([&] { DrawHollowLatheBody(axis, outer, inner, 3, false, 0, 24, C, K, ""); });
  // The stripe splits each of the four strips, two segments and two caps, into three.
  EXPECT_EQ(prims.size(), 12u);
  EXPECT_EQ(prims[1].V[0].Color, K);
  EXPECT_TRUE(Record([&] { DrawHollowLatheBody(axis, outer, inner, 1, false, 0, 24, C, K, ""); }).empty());
}

}  // namespace LatheBodiesTestFile
}  // namespace tavrix
