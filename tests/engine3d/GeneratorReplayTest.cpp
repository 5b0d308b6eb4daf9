// Every generator recorded and replayed: the replay sends the recorded vertices again, nothing is
// left open or non-finite, and the part fills the box its sizes give.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine3d/LatheBodies.h"
#include "engine3d/LoftBlocks.h"
#include "engine3d/PartParams.h"
#include "engine3d/Prisms.h"
#include "engine3d/RingBodies.h"
#include "engine3d/SectorWheels.h"
#include "engine3d/Shafts.h"
#include "engine3d/Spokes.h"
#include "engine3d/WheelBodies.h"
#include "foundation/Angles.h"
#include "tests/engine3d/RecordedMesh.h"
#include "tests/engine3d/TraceFixture.h"

namespace tavrix {
namespace GeneratorReplayTestFile {

// A generator call with fixed sizes and the box its part must fit. Some of its sizes come from the
// global part records, which the fixture fills.
struct GeneratorCase {
  const char* Name;
  std::function<void()> Draw;
  Vec3D Lo, Hi;
};

// The tables are static so that the lambdas can use them without a capture and the returned
// pointer stays valid after the call.
const GeneratorCase* Cases(int& Count) {
  // The corners stand at indices 1 to 4; the first and last entries stay zero. The lathe profile
  // and path below also start at index 1.
  static const std::array<Vec3D, 6> square{Vec3D{}, {1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}, {}};
  // X runs along the axis and Y is the radius, so this profile gives a body from z = 0 to 3 with
  // radius 2, the box of its case.
  static const LatheProfile profile = [] {
    LatheProfile p{};
    p[1] = {0, 0};
    p[2] = {0, 2};
    p[3] = {3, 2};
    p[4] = {3, 0};
    return p;
  }();
  // One radius for each path point, with index 0 unused. The path runs from 0 to 4 along the axis,
  // so the box is 4 long and 1 in radius.
  static const LatheRadii outer{0, 1, 1, 1};
  static const LatheRadii inner{0, 0.5, 0.5, 0.5};
  static const LatheProfile path = [] {
    LatheProfile p{};
    p[1] = {0, 0};
    p[2] = {2, 0};
    p[3] = {4, 0};
    return p;
  }();
  static const GeneratorCase cases[] = {
      {"prism", [] { DrawPrism(4, square, 1, 2, "Chamfer1, Chamfer2"); }, {-1, -1, -1}, {1, 1, 1}},
      {"shaft", [] { DrawShaft2(36, 1, 2, 1, 4, "Chamfer1, Groove, WithKeyway"); }, {-1, -1, -2}, {1, 1, 2}},
      {"cone", [] { DrawConeShaft(24, 1, "", 2, 0, 3); }, {-2, -2, -1.5}, {2, 2, 1.5}},
      {"axis arrow", [] { DrawAxisArrow(1, "", 2); }, {-0.2, -0.2, 0}, {0.2, 0.2, 2}},
      {"wheel body", [] { DrawWheelBody2(36, 1, 2, 3.2, 2.9, 1, 0.1, "Chamfer1, Chamfer2, Spokes"); },
       {-3.2, -3.2, -0.5}, {3.2, 3.2, 0.5}},
      {"spokes", [] { DrawSpokes(); }, {-3, -3, -0.3}, {3, 3, 0.3}},
      {"ring body", [] { DrawRingBody(36, 1, "Chamfer1, Chamfer4, LeftSideHole", 2, 1.5, 1.9 * Pi, 1.9 * Pi, 1, 0); },
       {-2, -2, -0.5}, {2, 2, 0.5}},
      {"sector wheel", [] { DrawSectorWheel(18, 1, 4, 5, 1, 1, 0, 3, 0.8, 0, 2, "Chamfer1, Ribbing1"); },
       {-5.5, -5.5, -0.5}, {5.5, 5.5, 0.5}},
      {"spoke bar", [] { DrawSpokeBar(1, "", 1, 1, 2, 2, 4); }, {-1, -1, -2}, {1, 1, 2}},
      {"loft block", [] { DrawLoftBody(1, 9, 2, 4, 4, 2, 2, 2, 0, 0, 0.5, ""); }, {-2, -2, -1}, {2, 2, 1}},
      {"half sphere", [] { DrawHalfSphere(12, 12, 1, 1, 0, ""); }, {-1, 0, -1}, {1, 1, 1}},
      {"lathe body", [] { DrawLatheBody(profile, 4, 36, 0, 1, 2, ""); }, {-2, -2, 0}, {2, 2, 3}},
      {"hollow lathe body", [] { DrawHollowLatheBody(path, outer, inner, 3, false, 0, 24, 1, 2, ""); },
       {-1, -1, 0}, {1, 1, 4}},
  };
  Count = static_cast<int>(std::size(cases));
  return cases;
}

class GeneratorReplayTest : public TraceFixture {
 protected:
  GeneratorReplayTest() {
    // Must come first: it clears what earlier tests left in the shared records, and would also
    // wipe the values set below.
    ResetPartParams();
    ChamferSizes = {0, 0.1, 0.1, 0.1, 0.1};
    GrooveParams = {1, 0.2, 0.1, -1, 0, 0};
    NotchParams1 = {1, 0, 0};
    RibsData = {4, 0.3, 0, 0.5, 0.3, 0.2, 0.1, 3};
    SpokesData.Count = 5;
    SpokesData.Facets = 12;
    SpokesData.HubRadius = 0.6;
    SpokesData.BoreRadius = 0.2;
    // The hub is wider than the spokes are thick, 0.6 against 0.4, so it gives the z range of -0.3
    // to 0.3 in the spokes case. OuterRadius gives the 3 in x and y.
    SpokesData.HubWidth = 0.6;
    SpokesData.OuterRadius = 3;
    SpokesData.InnerWidthFactor = 0.3;
    SpokesData.OuterWidthFactor = -1;
    SpokesData.Thickness = 0.4;
    SpokesData.EdgeChamfer = 0.05;
    // The first hole's centre lies at radius 1.75, halfway between the ring's radii of 1.5 and 2,
    // and its angle is half the ring's 1.9 Pi.
    SideHolesLeft = {8, {1.75 * std::cos(-0.95 * Pi), 1.75 * std::sin(-0.95 * Pi), 0}, 0.15, 0.3, Pi / 6, 0};
  }
};

TEST_F(GeneratorReplayTest, TheReplaySendsTheRecordedPartAndItFillsItsBox) {
  int count = 0;
  const GeneratorCase* cases = Cases(count);
  for (int c = 0; c < count; ++c) {
    SCOPED_TRACE(cases[c].Name);
    const auto prims = Record(cases[c].Draw);
    const auto vertices = AllVertices(prims);
    // Without vertices the loops below would have nothing to check and would pass.
    ASSERT_FALSE(vertices.empty());
    for (const MeshVertex& v : vertices) {
      ASSERT_TRUE(std::isfinite(v.P.X) && std::isfinite(v.P.Y) && std::isfinite(v.P.Z));
      ASSERT_TRUE(std::isfinite(v.N.X) && std::isfinite(v.N.Y) && std::isfinite(v.N.Z));
    }
    const Box box = BoxOf(vertices);
    // Along z the part must reach both ends. Across it the box is only an outer limit, as the
    // corners of a faceted circle need not lie on the axes.
    EXPECT_NEAR(box.Lo.Z, cases[c].Lo.Z, 1e-5);
    EXPECT_NEAR(box.Hi.Z, cases[c].Hi.Z, 1e-5);
    EXPECT_GE(box.Lo.X, cases[c].Lo.X - 1e-5);
    EXPECT_GE(box.Lo.Y, cases[c].Lo.Y - 1e-5);
    EXPECT_LE(box.Hi.X, cases[c].Hi.X + 1e-5);
    EXPECT_LE(box.Hi.Y, cases[c].Hi.Y + 1e-5);
    // A generator that moves the modelview has to put it back, or the next part would be shifted.
    EXPECT_EQ(gl.StackDepth(GL_MODELVIEW), 1);

    // What recording sent to GL is dropped here, so the counts below belong to the replay alone.
    gl.ClearLog();
    // RecBuffer still holds the part from Record above. Its entries are counted from 1, and Count
    // is the last one.
    ReplayRecording(RecBuffer, 1, RecBuffer.Count);
    EXPECT_EQ(gl.GetError(), GL_NO_ERROR);
    EXPECT_FALSE(gl.InsideBegin());
    const std::vector<Vec3D> replayed = gl.EyeVertices();
    ASSERT_EQ(replayed.size(), vertices.size());
    for (std::size_t k = 0; k < replayed.size(); ++k) ExpectNear(replayed[k], vertices[k].P, 1e-5);
    // One Begin for each recorded primitive: the replay neither joins nor splits them.
    EXPECT_EQ(gl.Count(GlOp::Begin), static_cast<int>(prims.size()));
  }
}

TEST_F(GeneratorReplayTest, DrawnStraightToGlEveryGeneratorSendsTheSameVertices) {
  int count = 0;
  const GeneratorCase* cases = Cases(count);
  for (int c = 0; c < count; ++c) {
    SCOPED_TRACE(cases[c].Name);
    const auto vertices = AllVertices(Record(cases[c].Draw));
    gl.ClearLog();
    // The same call outside Record goes straight to GL. Vertices are compared by position in the
    // sequence, so their order must match too.
    cases[c].Draw();
    const std::vector<Vec3D> direct = gl.EyeVertices();
    // Stops the test before the loop could index past the shorter list.
    ASSERT_EQ(direct.size(), vertices.size());
    for (std::size_t k = 0; k < direct.size(); ++k) ExpectNear(direct[k], vertices[k].P, 1e-5);
    EXPECT_EQ(gl.GetError(), GL_NO_ERROR);
  }
}

// The running box is the models' to fill, from the corners of their assemblies: a generator drawn
// during a build leaves it as it was, so a part never stretches the view with its own extent.
TEST_F(GeneratorReplayTest, NoGeneratorExtendsTheRunningBoundingBox) {
  int count = 0;
  const GeneratorCase* cases = Cases(count);
  for (int c = 0; c < count; ++c) {
    SCOPED_TRACE(cases[c].Name);
    ClearBounds();
    // Tracking is on while the generator draws, as it is when a model is being built.
    BoundsTracking = true;
    // Each part in the table reaches down to z = 0 or lower, below this box's 0.125, so a
    // generator that added its own extent would be caught.
    ExtendBounds({-0.5, -0.25, 0.125});
    ExtendBounds({0.5, 0.25, 0.375});
    cases[c].Draw();
    BoundsTracking = false;
    // Tolerance 0: the corners must come back exactly as they were set.
    ExpectNear(BoundsMin, {-0.5, -0.25, 0.125}, 0);
    ExpectNear(BoundsMax, {0.5, 0.25, 0.375}, 0);
  }
}

}  // namespace GeneratorReplayTestFile
}  // namespace tavrix
