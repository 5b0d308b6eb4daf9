/*
 * Checks sector wheels, their ribs and spokes through the primitives they record. A wheel comes
 * out in a fixed order that the indices below rely on: four strips per sector for the bottom face,
 * as many for the top face, then the rim, the bore and one strip per hole, with ribs at the end.
 * With four sectors that puts the rim at 32, the bore at 33 and the holes at 34 to 37.
 * ChamferSizes, RibsData and SpokesData are shared state, reset by the fixture and filled before
 * the draw call.
 */
#include "engine3d/SectorWheels.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/PartParams.h"
#include "foundation/Angles.h"
#include "tests/engine3d/RecordedMesh.h"
#include "tests/engine3d/TraceFixture.h"

namespace tavrix {
namespace SectorWheelsTestFile {

constexpr TColor C = 0x808000;
constexpr TColor H = 0x0000C0;

class SectorWheelsTest : public TraceFixture {
 protected:
  SectorWheelsTest() { ResetPartParams(); }
  static std::vector<MeshPrimitive> Wheel(int Facets, int N, std::string_view Options, double Pcr = 3) {
    return Record([&] { DrawSectorWheel(Facets, C, N, 5, 1, 1, 0, Pcr, 0.8, 0, H, Options); });
  }
};

TEST_F(SectorWheelsTest, FacetsSetTheStepsPerQuarterSector) {
  struct Case {
    int Facets;
    int M;
  };
  // The expected M agree with Facets / 4 rounded half to even and never below 1: 18 / 4 = 4.5
  // gives 4, 30 / 4 = 7.5 gives 8.
  const Case cases[] = {{18, 4}, {30, 8}, {2, 1}, {0, 1}, {10, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Facets);
    const auto prims = Wheel(c.Facets, 3, "");
    ASSERT_EQ(prims.size(), 2u * 3 * 2 * 2 + 1 + 1 + 3);  // faces, rim, bore, holes
    EXPECT_EQ(static_cast<int>(prims[0].V.size()), 2 * (2 * c.M + 1 + 2 * c.M));
    EXPECT_EQ(static_cast<int>(prims[1].V.size()), 2 * (c.M + 1));
    // The rim starts afresh in every sector, with 4M + 1 pairs each, while the bore runs through
    // once with a single closing pair: for M = 4, 102 and 50 vertices.
    EXPECT_EQ(static_cast<int>(prims[24].V.size()), 2 * 3 * (4 * c.M + 1));  // rim
    EXPECT_EQ(static_cast<int>(prims[25].V.size()), 2 * (3 * 2 * c.M + 1));  // bore
    EXPECT_EQ(static_cast<int>(prims[26].V.size()), 2 * (8 * c.M + 1));      // one hole
  }
}

TEST_F(SectorWheelsTest, SurfacesFaceOutOfTheMaterial) {
  const auto prims = Wheel(18, 4, "");
  for (const MeshVertex& v : prims[0].V) ExpectNear(v.N, {0, 0, -1}, 0);
  for (const MeshVertex& v : prims[16].V) ExpectNear(v.N, {0, 0, 1}, 0);
  const auto& rim = prims[32];
  for (const MeshVertex& v : rim.V) {
    EXPECT_NEAR(Radius(v.P), 5, 1e-5);
    ExpectNear(v.N, {v.P.X / 5, v.P.Y / 5, 0}, 1e-3);
  }
  for (const MeshVertex& v : prims[33].V) ExpectNear(v.N, {-v.P.X, -v.P.Y, 0}, 1e-3);  // bore of radius 1
  for (int h = 34; h < 38; ++h)
    for (const MeshVertex& v : prims[h].V) {
      EXPECT_EQ(v.Color, H);
      // With the pin centre 3 from the axis, a normal towards it gives at most 3 minus the hole's
      // radius; one pointing away would reach 3 plus that radius.
      EXPECT_LT(Dot(v.N, Diff(v.P, {0, 0, v.P.Z})), 3.1);  // towards the pin centre, not radially out
    }
  EXPECT_EQ(rim.V.front().Color, C);
  const Box box = BoxOf(AllVertices(prims));
  ExpectNear(box.Lo, {-5, -5, -0.5}, 1e-5);
  ExpectNear(box.Hi, {5, 5, 0.5}, 1e-5);
}

TEST_F(SectorWheelsTest, TheRimRunsClockwiseAndCloses) {
  const auto prims = Wheel(18, 4, "");
  const auto& rim = prims[32].V;
  EXPECT_NEAR(std::atan2(rim.front().P.Y, rim.front().P.X), Pi / 4, 1e-6);
  // Vertices come in pairs, so index 2 is the next step: a sector of Pi / 2 in 16 steps moves the
  // angle down by Pi / 32.
  EXPECT_NEAR(std::atan2(rim[2].P.Y, rim[2].P.X), Pi / 4 - Pi / 4 / 8, 1e-6);
  ExpectNear(rim.back().P, {5 * std::cos(Pi / 4), 5 * std::sin(Pi / 4), 0.5}, 1e-5);
}

TEST_F(SectorWheelsTest, LightWeightLobesRoundTheHoles) {
  struct Case {
    double Pcr;
    double MinRadius;
  };
  // Pitch radius 0 keeps the rim round. With 3 it dips most midway between two holes, 45 degrees
  // from either: 5 - 3 * (1 - 0.7071) ≈ 4.121.
  const Case cases[] = {{0, 5}, {3, 5 - 3 * (1 - std::cos(Pi / 4))}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Pcr);
    const auto prims = Wheel(18, 4, "LightWeight", c.Pcr);
    double lo = 1e9, hi = 0;
    for (const MeshVertex& v : prims[32].V) {
      lo = std::min(lo, Radius(v.P));
      hi = std::max(hi, Radius(v.P));
    }
    EXPECT_NEAR(lo, c.MinRadius, 1e-5);
    EXPECT_NEAR(hi, 5, 1e-5);
  }
}

TEST_F(SectorWheelsTest, OptionsAddAndRemoveSurfaces) {
  ChamferSizes[1] = 0.5;
  struct Case {
    const char* Options;
    int Strips;
    double RimLo, RimHi;
    double BottomEdge;
  };
  // The plain wheel has 38 strips. Chamfer 1 of 0.5 lifts the rim's lower end from -0.5 to 0 and
  // pulls the bottom edge in to 4.5; without the rim its band goes too, hence 37, but the face
  // stays smaller. Equal RimLo and RimHi mean there is no rim to measure.
  const Case cases[] = {
      {"Chamfer1", 39, 0, 0.5, 4.5},
      {"Chamfer1, Chamfer2", 39, 0, 0.5, 4.5},  // a zero Ch2 draws no band
      {"Chamfer1, WithoutSurfaceRa", 37, 0, 0, 4.5},
      {"WithoutSurfaceRi", 37, -0.5, 0.5, 5},
      {"WithoutSurfaceRa, WithoutSurfaceRi", 36, 0, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Options);
    const auto prims = Wheel(18, 4, c.Options);
    ASSERT_EQ(static_cast<int>(prims.size()), c.Strips);
    double edge = 0;
    for (const MeshVertex& v : prims[0].V) edge = std::max(edge, Radius(v.P));
    EXPECT_NEAR(edge, c.BottomEdge, 1e-5);
    if (c.RimHi > c.RimLo) {
      const Box rim = BoxOf(prims[32].V);
      EXPECT_NEAR(rim.Lo.Z, c.RimLo, 1e-6);
      EXPECT_NEAR(rim.Hi.Z, c.RimHi, 1e-6);
    }
  }
  const auto chamfered = Wheel(18, 4, "Chamfer1");
  for (const MeshVertex& v : chamfered[33].V) {
    EXPECT_LT(v.N.Z, -0.5);
    EXPECT_GT(Dot(v.N, {v.P.X, v.P.Y, 0}), 0);
  }
}

TEST_F(SectorWheelsTest, RibsStandAtTheirAnglesUnturnedByTheWheel) {
  RibsData = {4, 0.3, Pi / 4, 1, 1, 0.4, 0.4, 0x00FF00};
  const auto prims = Record([] { DrawSectorWheel(18, C, 4, 5, 1, 1, 0.7, 3, 0.8, 0.2, H, "Ribbing1"); });
  ASSERT_EQ(prims.size(), 38u + 24);  // 32 face strips, rim, bore, four holes
  for (int r = 0; r < 4; ++r) {
    std::vector<MeshPrimitive> rib(prims.begin() + 38 + 6 * r, prims.begin() + 44 + 6 * r);
    const auto vs = AllVertices(rib);
    Vec3D sum;
    for (const MeshVertex& v : vs) sum = {sum.X + v.P.X, sum.Y + v.P.Y, sum.Z + v.P.Z};
    // A rib is symmetric about its own direction, so the sum of its vertices points along it; the
    // expected angles leave out the wheel's turn of 0.7.
    EXPECT_NEAR(std::remainder(std::atan2(sum.Y, sum.X) - (Pi / 4 + r * Pi / 2), 2 * Pi), 0, 1e-6);
    const Box box = BoxOf(vs);
    EXPECT_NEAR(box.Lo.Z, 0.2, 1e-6);
    EXPECT_NEAR(box.Hi.Z, 0.5, 1e-6);
  }
  RibsData = {1, 0.3, 0, 1, 1, 12, 10, 0x00FF00};  // wider than the wheel: from the axis
  const auto wide = Record([] { DrawSectorWheel(18, C, 4, 5, 1, 1, 0, 3, 0.8, 0, H, "Ribbing0"); });
  EXPECT_NEAR(BoxOf(AllVertices({wide.end() - 6, wide.end()})).Lo.X, 0, 1e-6);
}

TEST_F(SectorWheelsTest, FewerThanTwoSectorsDrawNothing) {
  // Spoke data that can be drawn makes sure an empty result comes from the sector count and not
  // from a lack of spokes.
  SpokesData.Count = 3;
  SpokesData.Facets = 12;
  SpokesData.HubRadius = 1;
  SpokesData.OuterRadius = 4;
  EXPECT_TRUE(Wheel(18, 1, "Spokes").empty());
  EXPECT_FALSE(Wheel(18, 2, "Spokes").empty());
}

TEST_F(SectorWheelsTest, SpokeBarsTaperAndMantelLeavesTheEndsOpen) {
  const auto prims = Record([] { DrawSpokeBar(C, "", 2, 1, 4, 3, 10); });
  ASSERT_EQ(prims.size(), 6u);
  ExpectNear(prims[0].V[0].N, {0, 0, -1}, 0);
  // The bar is 2 by 1 at z = -5 and widens to 4 by 3 at z = 5; its ends are primitives 0 and 5,
  // the sides 1 to 4.
  ExpectNear(prims[0].V[0].P, {-1, 0.5, -5}, 1e-6);
  ExpectNear(prims[5].V[3].P, {2, -1.5, 5}, 1e-6);
  for (int s = 1; s <= 4; ++s) {
    ASSERT_EQ(prims[s].V.size(), 4u);
    for (const MeshVertex& v : prims[s].V) EXPECT_GT(Dot(v.N, {v.P.X, v.P.Y, 0}), 0);
  }
  EXPECT_LT(prims[1].V[0].N.Z, 0);  // widening towards +z tilts the sides back
  EXPECT_EQ(Record([] { DrawSpokeBar(C, "Mantel", 2, 1, 4, 3, 10); }).size(), 4u);
  EXPECT_TRUE(Record([] { DrawSpokeBar(C, "", 2, 1, 4, 3, 0); }).empty());
}

TEST_F(SectorWheelsTest, ARibBoxIsSixOutwardFaces) {
  const auto prims = Record([] { DrawRibBox(H, 2, 3, 1, 0.4, 0.2); });
  ASSERT_EQ(prims.size(), 6u);
  const Vec3D centre{1.5, 0, 1};
  for (const MeshPrimitive& p : prims) {
    ASSERT_EQ(p.V.size(), 4u);
    Vec3D mid;
    for (const MeshVertex& v : p.V) mid = {mid.X + v.P.X / 4, mid.Y + v.P.Y / 4, mid.Z + v.P.Z / 4};
    // A line from inside the box to the middle of a face must run with an outward normal.
    EXPECT_GT(Dot(p.V[0].N, Diff(mid, centre)), 0);
    EXPECT_EQ(p.V[0].Color, H);
  }
  RibsData.Count = 0;
  EXPECT_TRUE(Record([] { DrawRibs(1, 0); }).empty());
}

}  // namespace SectorWheelsTestFile
}  // namespace tavrix
