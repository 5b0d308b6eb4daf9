/*
 * Checks three helpers for machine parts: the keyway notch cut into a mantle, the blind side holes
 * in a flat face, and the spokes with their hub. Notch and spoke sizes come from shared
 * parameters, which the fixture resets and a test fills before drawing, whereas a side hole's
 * record is passed as an argument. DrawNotch also returns a facet count for the mantle to leave
 * out, and 0 means that nothing was drawn. Derived fixtures supply a square face with a hole and a
 * full set of spoke data.
 */
#include "engine3d/Spokes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine3d/PartParams.h"
#include "foundation/Angles.h"
#include "tests/engine3d/RecordedMesh.h"
#include "tests/engine3d/TraceFixture.h"

namespace tavrix {
namespace SpokesTestFile {

class SpokesTest : public TraceFixture {
 protected:
  SpokesTest() { ResetPartParams(); }
};

// [SECTION] Notches

TEST_F(SpokesTest, TheNotchTakesFacetsByTheMantlesTessellation) {
  NotchParams1 = {1.0, 0.0, 0};
  struct Case {
    int N;
    int B;
    int Points;  // per outline: 2M + 3
  };
  // The expected B agree with the slot's half angle, asin(0.3) ≈ 17.46 degrees, counted in facets
  // and rounded: 60 * 17.46 / 360 ≈ 2.91 gives 3, and 1000 facets give 48.49, so 48.
  const Case cases[] = {{60, 3, 27}, {36, 2, 27}, {18, 1, 23}, {1000, 48, 2 * 192 + 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.N);
    EXPECT_EQ(NotchFacets(c.N), c.B);
    int b = -1;
    const auto prims = Record([&] { b = DrawNotch({1, 0, -2}, {1, 0, 2}, c.N, 0.0); });
    EXPECT_EQ(b, c.B);
    ASSERT_EQ(prims.size(), 3u);
    for (const MeshPrimitive& p : prims) {
      EXPECT_EQ(p.Mode, GL_QUAD_STRIP);
      EXPECT_EQ(static_cast<int>(p.V.size()), 2 * c.Points);
    }
  }
}

TEST_F(SpokesTest, TheNotchIsASlotOfFixedWidthAndDepthAtThePhase) {
  NotchParams1 = {1.0, 0.5, 0x00FF00};
  const double phase = Pi / 2;
  const auto prims = Record([&] { DrawNotch({2, 0, 2}, {2, 0, -2}, 60, phase); });  // ends in either order
  ASSERT_EQ(prims.size(), 3u);
  const MeshPrimitive& mantle = prims[0];
  for (std::size_t k = 0; k < mantle.V.size(); ++k) {
    EXPECT_NEAR(Radius(mantle.V[k].P), 2, 1e-6);  // mouth and window lie on the mantle
    ExpectNear(mantle.V[k].N, {mantle.V[k].P.X / 2, mantle.V[k].P.Y / 2, 0}, 1e-6);
  }
  const Box mouth = BoxOf(AllVertices({prims[1]}));
  EXPECT_NEAR(mouth.Lo.Z, 0, 1e-6);
  EXPECT_NEAR(mouth.Hi.Z, 1, 1e-6);
  EXPECT_NEAR(mouth.Hi.X - mouth.Lo.X, 0.3 * 4, 1e-6);  // slot width across, facing +y
  const MeshPrimitive& floor = prims[2];
  // The expected sizes are shares of the mantle's radius of 2: the slot is 1.2 wide and its floor
  // lies at 1.52.
  for (std::size_t k = 1; k < floor.V.size(); k += 2) EXPECT_NEAR(floor.V[k].P.Y, 0.76 * 2, 1e-6);
  ExpectNear(floor.V[0].N, {0, 1, 0}, 1e-6);  // out of the body
  for (const MeshVertex& v : prims[1].V) EXPECT_EQ(v.Color, 0x00FF00u);
  for (const MeshVertex& v : prims[1].V) EXPECT_LE(Dot(v.N, {0, 1, 0}), 1e-6);  // walls face into the slot
}

TEST_F(SpokesTest, TheNotchUsesTheFirstRecordThatFits) {
  struct Case {
    const char* Note;
    TNotchDat First;
    TNotchDat Second;
    double Lo, Hi;
    int B;
    double Centre;
  };
  // A slot of length 1 centred on 0 reaches down to -0.5. A mantle starting at -0.4 is too short
  // for it, and one starting at exactly -0.5 is refused as well, so material must be left beyond
  // the slot. A record of length 0 is passed over in favour of the second.
  const Case cases[] = {
      {"first fits", {1, 0.5, 0}, {1, -1, 0}, -2, 2, 2, 0.5},
      {"first empty, second fits", {0, 0, 0}, {1, -1, 0}, -2, 2, 2, -1},
      {"first touches the lower end", {1, 0, 0}, {}, -0.4, 2, 0, 0},
      {"first exactly at the end", {1, 0, 0}, {}, -0.5, 2, 0, 0},
      {"no record", {}, {}, -2, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Note);
    NotchParams1 = c.First;
    NotchParams2 = c.Second;
    int b = -1;
    const auto prims = Record([&] { b = DrawNotch({1, 0, c.Lo}, {1, 0, c.Hi}, 36, 0); });
    EXPECT_EQ(b, c.B);
    if (c.B == 0) {
      EXPECT_TRUE(prims.empty());
      continue;
    }
    const Box slot = BoxOf(prims[1].V);
    EXPECT_NEAR((slot.Lo.Z + slot.Hi.Z) / 2, c.Centre, 1e-6);
  }
}

TEST_F(SpokesTest, TheNotchNeedsACylinderAndFacets) {
  NotchParams1 = {1.0, 0.0, 0};
  struct Case {
    Vec3D A, B;
    int N;
  };
  // Unequal radii make a cone, 1e-7 counts as no radius, and 0 facets leave nothing to cut.
  const Case cases[] = {{{1, 0, -2}, {0.9, 0, 2}, 36}, {{1e-7, 0, -2}, {1e-7, 0, 2}, 36}, {{1, 0, -2}, {1, 0, 2}, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(DrawNotch(c.A, c.B, c.N, 0), 0);
  }
  // A refusal must come before the first GL call, so even a colour change would show here.
  EXPECT_EQ(gl.Log().size(), 0u);
}

// [SECTION] Side holes

TEST_F(SpokesTest, SideHolesValidAcceptsRealHolesOnly) {
  struct Case {
    double Radius, Depth, TipAngle;
    bool Valid;
  };
  // Radius and depth must differ from 0 by more than rounding, 1e-9 being too small, but a depth
  // may be negative. The tip angle must stay inside ±Pi / 2; a negative one passes because the
  // drawing clamps it.
  const Case cases[] = {{1, 0.5, Pi / 6, true},   {1, 0, Pi / 6, false},  {1, 0.5, Pi / 2, false},
                        {1, 0.5, -0.1, true},     {0, 0.5, 0.1, false},   {1, -0.5, 0.1, true},
                        {1, 1e-9, 0.1, false},    {1, 0.5, -Pi / 2, false}};
  for (const Case& c : cases) {
    TSideHoleDat h;
    h.Radius = c.Radius;
    h.Depth = c.Depth;
    h.TipAngle = c.TipAngle;
    EXPECT_EQ(SideHolesValid(h), c.Valid) << c.Radius << " " << c.Depth << " " << c.TipAngle;
  }
}

class SideHoleTest : public SpokesTest {
 protected:
  // The face x = 0 of a body lying at x < 0, a square 4 wide round the origin, wound so that its
  // plane's normal points into the body, where the hole runs.
  std::array<Vec3D, 6> face{Vec3D{}, {0, -2, -2}, {0, -2, 2}, {0, 2, 2}, {0, 2, -2}, {}};
  TSideHoleDat hole{8, {0, 0, 0}, 1, 0.5, Pi / 4, 0x0000FF};
};

TEST_F(SideHoleTest, ThreePassesDrawTheFaceTheWallAndTheConicalBottom) {
  const auto prims = Record([&] { DrawSideHoles(4, face, {-1, 0, 0}, hole); });
  ASSERT_EQ(prims.size(), 12u);  // three passes of four edges
  for (int k = 0; k < 4; ++k) {
    const MeshPrimitive& ring = prims[k];
    EXPECT_EQ(ring.V.size(), 6u);  // perimeter 16 in 8 steps: two per edge
    for (std::size_t i = 0; i < ring.V.size(); ++i) {
      ExpectNear(ring.V[i].N, {1, 0, 0}, 1e-6);
      if (i % 2 == 1) {
        EXPECT_NEAR(std::hypot(ring.V[i].P.Y, ring.V[i].P.Z), 1, 1e-6);
      }
    }
    EXPECT_NE(ring.V[0].Color, 0x0000FFu);
  }
  for (int k = 4; k < 8; ++k)
    for (const MeshVertex& v : prims[k].V) {
      EXPECT_NEAR(v.N.X, 0, 1e-6);  // wall normals point to the hole's axis
      EXPECT_LT(v.N.Y * v.P.Y + v.N.Z * v.P.Z, 0);
      EXPECT_EQ(v.Color, 0x0000FFu);
    }
  for (int k = 8; k < 12; ++k) {
    const MeshPrimitive& cone = prims[k];
    // For radius 1 the tip lies tan(45°) = 1 beyond the end of the wall, so at x = -0.5 - 1 =
    // -1.5.
    ExpectNear(cone.V[1].P, {-0.5 - std::tan(Pi / 4), 0, 0}, 1e-6);  // the tip
    EXPECT_NEAR(cone.V[0].P.X, -0.5, 1e-6);
    EXPECT_NEAR(std::abs(cone.V[0].N.X), std::sqrt(0.5), 1e-6);  // 45° cone
  }
}

TEST_F(SideHoleTest, TheTipAngleIsClampedAndTheCentreProjectedOntoTheFace) {
  struct Case {
    double TipAngle;
    double TipX;
  };
  // Angles are held between 1e-8 and 0.49 Pi: the first case ends almost flat at -0.5, the second
  // at -0.5 - 31.82 = -32.32 instead of near -1000.
  const Case cases[] = {{-0.3, -0.5 - std::tan(1e-8)}, {Pi / 2 - 1e-3, -0.5 - std::tan(0.49 * Pi)}};
  for (const Case& c : cases) {
    hole.TipAngle = c.TipAngle;
    hole.Centre = {3, 0.5, 0};  // off the face: projected onto it
    const auto prims = Record([&] { DrawSideHoles(4, face, {-1, 0, 0}, hole); });
    ExpectNear(prims[8].V[1].P, {c.TipX, 0.5, 0}, 1e-5);
  }
}

TEST_F(SideHoleTest, OutlinesAreReadWithinTheirPointsAndDegenerateOnesDrawNothing) {
  // Index 0 of an outline is not a corner, so an array of 6 holds at most 5 points, and three
  // passes over 5 edges make 15 strips.
  EXPECT_EQ(Record([&] { DrawSideHoles(400, face, {-1, 0, 0}, hole); }).size(), 15u);  // clamped to 5
  EXPECT_TRUE(Record([&] { DrawSideHoles(2, face, {-1, 0, 0}, hole); }).empty());
  std::array<Vec3D, 5> point{};
  EXPECT_TRUE(Record([&] { DrawSideHoles(4, point, {-1, 0, 0}, hole); }).empty());
}

}  // namespace SpokesTestFile
}  // namespace tavrix

namespace tavrix {
namespace SpokesTestFile {

class DrawSpokesTest : public SpokesTest {
 protected:
  DrawSpokesTest() {
    SpokesData.Count = 4;
    SpokesData.Facets = 24;
    SpokesData.HubRadius = 5;
    SpokesData.BoreRadius = 1;
    SpokesData.HubWidth = 2;
    SpokesData.OuterRadius = 10;
    // The inner width is this factor times the hub radius: 5 * Pi / 6 ≈ 2.618.
    SpokesData.InnerWidthFactor = Pi / 6;
    // A negative outer factor makes the bar keep its inner width; a positive one is multiplied by
    // the outer radius, as in 0.5 * 10 = 5.
    SpokesData.OuterWidthFactor = -Pi / 10;
    SpokesData.Thickness = 1;
    SpokesData.Color = 0x123456;
  }
};

TEST_F(DrawSpokesTest, SpokesAreBarsOrOctagonsFromInsideTheHubToTheOuterRadius) {
  struct Case {
    const char* Note;
    double EdgeChamfer;
    double OuterFactor;
    int SidesPerSpoke;
    double InnerWidth, OuterWidth;
  };
  // The edge chamfer turns only straight bars into octagons; the tapered case sets 0.2 as well and
  // still has four sides.
  const Case cases[] = {
      {"straight bars", 0, -Pi / 10, 4, 5 * Pi / 6, 5 * Pi / 6},
      {"octagons", 0.2, -Pi / 10, 8, 5 * Pi / 6, 5 * Pi / 6},
      {"tapered bars", 0.2, 0.5, 4, 5 * Pi / 6, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Note);
    SpokesData.EdgeChamfer = c.EdgeChamfer;
    SpokesData.OuterWidthFactor = c.OuterFactor;
    const auto prims = Record([] { DrawSpokes(); });
    ASSERT_EQ(static_cast<int>(prims.size()), 4 + 4 * c.SidesPerSpoke);  // the hub's four strips first
    EXPECT_NEAR(BoxOf(prims[0].V).Hi.X, 5, 1e-5);
    std::vector<MeshPrimitive> first(prims.begin() + 4, prims.begin() + 4 + c.SidesPerSpoke);
    const Box box = BoxOf(AllVertices(first));
    // The inner end lies at 5 * cos(30°) ≈ 4.33, where its corners are sqrt(4.33² + 1.309²) ≈ 4.52
    // from the axis and so within the hub's radius of 5.
    EXPECT_NEAR(box.Hi.Y, -5 * std::cos(Pi / 6), 1e-5);  // along −y
    EXPECT_NEAR(box.Lo.Y, -10, 1e-5);
    EXPECT_NEAR(box.Hi.Z - box.Lo.Z, 1, 1e-5);
    double innerWidth = 0, outerWidth = 0;
    for (const MeshVertex& v : AllVertices(first)) {
      if (std::abs(v.P.Y + 10) < 1e-5) outerWidth = std::max(outerWidth, 2 * std::abs(v.P.X));
      if (std::abs(v.P.Y - box.Hi.Y) < 1e-5) innerWidth = std::max(innerWidth, 2 * std::abs(v.P.X));
    }
    EXPECT_NEAR(innerWidth, c.InnerWidth, 1e-5);
    EXPECT_NEAR(outerWidth, c.OuterWidth, 1e-5);
    for (const MeshVertex& v : AllVertices(first)) EXPECT_GE(Dot(v.N, {v.P.X, 0, v.P.Z}), -1e-6);  // outward
  }
  EXPECT_EQ(gl.StackDepth(GL_MODELVIEW), 1);
}

TEST_F(DrawSpokesTest, SpokesTurnCounterClockwiseFromStartAngle) {
  SpokesData.StartAngle = Pi / 2;
  const auto prims = Record([] { DrawSpokes(); });
  std::vector<MeshPrimitive> first(prims.begin() + 4, prims.begin() + 8);
  const Box box = BoxOf(AllVertices(first));
  EXPECT_NEAR(box.Hi.X, 10, 1e-5);  // −y turned by 90° is +x
}

TEST_F(DrawSpokesTest, NoSpokesLeaveTheHubAndSpokesInTheHubsOptionsDoNotRecurse) {
  SpokesData.Count = 0;
  EXPECT_EQ(Record([] { DrawSpokes(); }).size(), 4u);
  SpokesData.Count = 2;
  // The hub is drawn with these options, so the keyword would make it ask for spokes again; the
  // count must stay at 4 hub strips plus 2 * 4 sides.
  SpokesData.Options = "Spokes";
  EXPECT_EQ(Record([] { DrawSpokes(); }).size(), 4u + 2 * 4);
  EXPECT_EQ(Record([] { DrawSpokes(); }).size(), 4u + 2 * 4);  // and the guard is released
}

}  // namespace SpokesTestFile
}  // namespace tavrix
