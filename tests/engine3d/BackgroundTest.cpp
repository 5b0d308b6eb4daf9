/*
 * Checks the two-colour background behind the 3D view: tables compare vertex weights, menu entries
 * and switches with expected values, and the drawing tests read back the GL calls that
 * DrawBackground leaves in the trace. Both halves meet in the ten fan vertices, where the weight
 * decides either the colour or, with shading, the tilt of the normal.
 */
#include "engine3d/Background.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "TraceFixture.h"
#include "foundation/Numeric.h"

namespace tavrix {
namespace BackgroundTestFile {

// Fan vertices: 0 centre, 1 upper left, 2 top middle, 3 upper right, 4 right middle,
// 5 lower right, 6 bottom middle, 7 lower left, 8 left middle, 9 upper left again.
std::array<int, BackgroundVertexCount> Rounded(int Layout) {
  // With a full weight of 60, irrational weights round to whole numbers that a table can hold. In
  // layout 17 the right middle lies √5 half sides from the upper left corner, out of a diagonal of
  // √8, so 60 · 0.79 = 47.4 gives 47.
  std::array<int, BackgroundVertexCount> r{};
  const auto w = BackgroundWeights(Layout, 60.0);
  for (int k = 0; k < BackgroundVertexCount; ++k) r[k] = RoundInt(w[k]);
  return r;
}

// Vertex 9 closes the fan on vertex 1, so the last column must repeat the second. Layout numbers
// outside 1 to 32 give zero at every vertex.
TEST(BackgroundWeightTest, LayoutsWeighTheFanVertices) {
  struct Row {
    int Layout;
    std::array<int, BackgroundVertexCount> Weights;
  };
  const Row rows[] = {
      {1,  {30, 0, 0, 0, 30, 60, 60, 60, 30, 0}},     // V 1: top to bottom
      {2,  {30, 60, 60, 60, 30, 0, 0, 0, 30, 60}},
      {3,  {0, 60, 60, 60, 0, 60, 60, 60, 0, 60}},
      {5,  {30, 60, 30, 0, 0, 0, 30, 60, 60, 60}},    // H 1: left to right
      {9,  {0, 0, 30, 60, 30, 0, 30, 60, 30, 0}},
      {11, {0, 60, 30, 0, 30, 60, 30, 0, 30, 60}},    // D 3: centre 0
      {12, {60, 0, 30, 60, 30, 0, 30, 60, 30, 0}},    // D 4: centre S
      {13, {0, 60, 0, 60, 0, 60, 0, 60, 0, 60}},      // M 3: corners only
      {14, {60, 0, 60, 0, 60, 0, 60, 0, 60, 0}},      // M 4: the complement
      {15, {0, 60, 42, 60, 42, 60, 42, 60, 42, 60}},  // M 1: 60/√2 at the edge middles
      {17, {30, 0, 21, 42, 47, 60, 47, 42, 21, 0}},   // P 1+: from the upper left corner
      {33, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},           // no such layout
      {0,  {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Row& row : rows) EXPECT_EQ(Rounded(row.Layout), row.Weights) << "layout " << row.Layout;
}

TEST(BackgroundWeightTest, PointLayoutsRunFromZeroAtTheirPointToFullWeight) {
  for (int layout = 17; layout <= 32; layout += 2) {
    const auto grows = BackgroundWeights(layout, 60.0);
    const auto falls = BackgroundWeights(layout + 1, 60.0);
    EXPECT_DOUBLE_EQ(*std::min_element(grows.begin(), grows.end()), 0.0) << layout;
    EXPECT_NEAR(*std::max_element(grows.begin(), grows.end()), 60.0, 1e-9) << layout;
    // The even layout is the complement of the odd one before it, so its own extremes of 60 and 0
    // follow from this sum.
    for (int k = 0; k < BackgroundVertexCount; ++k) EXPECT_NEAR(grows[k] + falls[k], 60.0, 1e-9);
  }
}

TEST(BackgroundWeightTest, MenuItemsSelectEveryLayoutOnceWithMSwapped) {
  std::set<int> layouts;
  for (const auto& item : GradientLayoutItems) layouts.insert(item.Layout);
  EXPECT_EQ(layouts.size(), 32u);
  EXPECT_EQ(*layouts.begin(), 1);
  EXPECT_EQ(*layouts.rbegin(), 32);
  // In plain order entry 12 would hold layout 13; M 1 and M 3 trade places.
  EXPECT_EQ(GradientLayoutItems[12].Caption, "M 1");
  EXPECT_EQ(GradientLayoutItems[12].Layout, 15);
  EXPECT_EQ(GradientLayoutItems[14].Caption, "M 3");
  EXPECT_EQ(GradientLayoutItems[14].Layout, 13);
  EXPECT_EQ(GradientLayoutItems[16].Item, "MenuItemDrawBackgroundModeR1a");
}

TEST(BackgroundWeightTest, SwitchesEnableTheSecondColourAndTheLayouts) {
  struct Row {
    bool Monochrome, Shaded, Color2, Layouts;
  };
  constexpr Row rows[] = {
      {true, false, false, false}, {true, true, false, true}, {false, false, true, true}, {false, true, true, true}};
  // Only monochrome without shading turns the layouts off; the second colour depends on Monochrome
  // alone.
  for (const Row& row : rows) {
    TBackgroundDat b;
    b.Monochrome = row.Monochrome;
    b.Shaded = row.Shaded;
    EXPECT_EQ(BackgroundColor2Enabled(b), row.Color2);
    EXPECT_EQ(BackgroundModeEnabled(b), row.Layouts);
  }
}

class BackgroundDrawTest : public TraceFixture {};

TEST_F(BackgroundDrawTest, BlendedFanCoversTheViewOnTheFarPlaneAndRestoresTheMatrices) {
  TBackgroundDat b;
  b.BackColor1 = 0x0000FF;
  b.BackColor2 = 0xFF0000;
  b.Monochrome = false;
  b.Shaded = false;
  // Neither matrix is left at identity, so resetting them instead of restoring the caller's would
  // fail the comparison at the end.
  gl.MatrixMode(GL_PROJECTION);
  gl.Translatef(1, 2, 3);
  gl.MatrixMode(GL_MODELVIEW);
  gl.Translatef(4, 5, 6);
  const GLMatrix modelview = gl.Modelview(), projection = gl.Projection();
  DrawBackground(b);
  EXPECT_EQ(Calls(GlOp::Clear).size(), 1u);
  const auto vertices = Calls(GlOp::Vertex);
  ASSERT_EQ(vertices.size(), 10u);
  for (std::size_t k = 0; k < 10; ++k) {
    ExpectNear(vertices[k].Eye, {BackgroundGrid[k][0], BackgroundGrid[k][1], 1.0}, 1e-12);
  }
  // The default layout 1 weighs the top 0 and the bottom in full, so the top takes BackColor1 and
  // the bottom BackColor2. Red is the lowest byte of a colour.
  const auto colors = Calls(GlOp::Color);
  ASSERT_EQ(colors.size(), 10u);
  EXPECT_EQ(colors[1].Args[0], 255);  // upper left: red
  EXPECT_EQ(colors[1].Args[2], 0);
  EXPECT_EQ(colors[6].Args[0], 0);    // bottom middle: blue
  EXPECT_EQ(colors[6].Args[2], 255);
  for (const GlCall& n : Calls(GlOp::Normal)) ExpectNear(n.Eye, {0, 0, 1}, 1e-12);
  EXPECT_EQ(gl.Modelview(), modelview);
  EXPECT_EQ(gl.Projection(), projection);
  EXPECT_EQ(gl.GetError(), GL_NO_ERROR);
}

TEST_F(BackgroundDrawTest, ShadedNormalsTiltByTheWeightInDegrees) {
  TBackgroundDat b;  // monochrome and shaded, layout 1
  DrawBackground(b);
  const auto normals = Calls(GlOp::Normal);
  ASSERT_EQ(normals.size(), 10u);
  ExpectNear(normals[1].Eye, {0, 0, 1}, 1e-12);                      // top: weight 0
  ExpectNear(normals[6].Eye, {0, std::sqrt(3.0) / 2, 0.5}, 1e-12);  // bottom: 60 degrees
  // The weight goes into the normals here, so the colour does not follow it.
  for (const GlCall& c : Calls(GlOp::Color)) EXPECT_EQ(c.Args[0], 0x99);
}

}  // namespace BackgroundTestFile
}  // namespace tavrix
