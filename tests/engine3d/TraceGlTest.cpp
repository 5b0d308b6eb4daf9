/*
 * Drives the software GL directly and compares its log, matrices and error flag with what real GL
 * would give. Calls made on the fixture's gl are logged with their arguments, and vertices and
 * normals also with their eye-space result, so most tests issue calls and then read the log.
 */
#include "engine3d/TraceGl.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "tests/engine3d/TraceFixture.h"

namespace tavrix {
namespace TraceGlTestFile {

using TraceGlTest = TraceFixture;

TEST_F(TraceGlTest, AColourMaskIsLoggedWithItsChannelsInGlsOrder) {
  gl.ColorMask(false, true, false, true);
  const std::vector<GlCall> masks = Calls(GlOp::ColorMask);
  ASSERT_EQ(masks.size(), 1u);
  EXPECT_EQ(masks[0].Args, (std::array<double, 6>{0, 1, 0, 1, 0, 0}));
}

TEST_F(TraceGlTest, VerticesAreCarriedByTheModelviewInForce) {
  // The turn by 90 degrees takes (1,0,0) to (0,1,0) and the outer translation carries it to
  // (1,1,0). After PopMatrix the translation alone is left, giving (2,0,0). The normal ignores the
  // translation.
  gl.Translatef(1, 0, 0);
  gl.PushMatrix();
  gl.Rotatef(90, 0, 0, 2);  // the axis need not be a unit vector
  gl.Begin(GL_LINES);
  gl.Normal3d(1, 0, 0);
  gl.Vertex3d(1, 0, 0);
  gl.End();
  gl.PopMatrix();
  gl.Begin(GL_POINTS);
  gl.Vertex3d(1, 0, 0);
  gl.End();
  const std::vector<Vec3D> points = gl.EyeVertices();
  ASSERT_EQ(points.size(), 2u);
  ExpectNear(points[0], {1, 1, 0}, 1e-6);
  ExpectNear(points[1], {2, 0, 0}, 0.0);
  ExpectNear(Calls(GlOp::Normal).at(0).Eye, {0, 1, 0}, 1e-6);
  EXPECT_EQ(gl.GetError(), GL_NO_ERROR);
}

TEST_F(TraceGlTest, NormalsFollowTheInverseTransposeUnderAScale) {
  gl.Scalef(2, 1, 1);
  gl.Normal3d(1, 1, 0);
  // The inverse transpose of a scale by (2,1,1) is a scale by (0.5,1,1), and the result is not
  // normalised.
  ExpectNear(Calls(GlOp::Normal).at(0).Eye, {0.5, 1, 0}, 0.0);
}

TEST_F(TraceGlTest, ListsRunWhenCalledUnderTheMatrixOfTheCall) {
  const GLuint list = gl.GenLists(2);
  gl.NewList(list, GL_COMPILE);
  gl.Translatef(0, 0, 1);
  gl.Begin(GL_POINTS);
  gl.Vertex3d(0, 0, 0);
  gl.End();
  gl.EndList();
  EXPECT_TRUE(gl.EyeVertices().empty());
  EXPECT_EQ(gl.ListCalls(list)->size(), 4u);
  gl.NewList(list + 1, GL_COMPILE_AND_EXECUTE);
  gl.CallList(list);
  gl.CallList(list);
  gl.EndList();
  gl.Translatef(5, 0, 0);
  // The list's translation outlives each call, so z climbs through 1 and 2 while list + 1 is
  // compiled and executed, then through 3 and 4 here.
  gl.CallList(list + 1);
  const std::vector<Vec3D> points = gl.EyeVertices();
  ASSERT_EQ(points.size(), 4u);
  ExpectNear(points[1], {0, 0, 2}, 0.0);
  ExpectNear(points[3], {5, 0, 4}, 0.0);
  gl.DeleteLists(list, 2);
  EXPECT_EQ(gl.ListCalls(list), nullptr);
}

TEST_F(TraceGlTest, MisuseRaisesGlsErrors) {
  struct Case {
    void (*Misuse)(TraceGl&);
    GLenum Error;
  };
  const Case cases[] = {
      {[](TraceGl& g) { g.PopMatrix(); }, GL_STACK_UNDERFLOW},
      {[](TraceGl& g) { for (int k = 0; k < 40; ++k) g.PushMatrix(); }, GL_STACK_OVERFLOW},
      {[](TraceGl& g) { g.End(); }, GL_INVALID_OPERATION},
      {[](TraceGl& g) { g.Begin(GL_LINES); g.Begin(GL_LINES); }, GL_INVALID_OPERATION},
      {[](TraceGl& g) { g.Begin(GL_LINES); g.Translatef(1, 0, 0); }, GL_INVALID_OPERATION},
      {[](TraceGl& g) { g.EndList(); }, GL_INVALID_OPERATION},
  };
  for (const Case& c : cases) {
    // A fresh GL per case keeps an open Begin or a full stack out of the next one.
    TraceGl fresh;
    c.Misuse(fresh);
    EXPECT_EQ(fresh.GetError(), c.Error);
    EXPECT_EQ(fresh.GetError(), GL_NO_ERROR);  // reading clears it
  }
}

TEST_F(TraceGlTest, TheProjectionHasItsOwnStack) {
  gl.MatrixMode(GL_PROJECTION);
  gl.Ortho(-2, 2, -1, 1, -1, 1);
  gl.MatrixMode(GL_MODELVIEW);
  gl.Translatef(1, 0, 0);
  // The x scale is 2 / (2 - -2) = 0.5. Element 12 is the x translation, which must reach the
  // modelview alone.
  EXPECT_EQ(gl.Projection()[0], 0.5f);
  EXPECT_EQ(gl.Projection()[12], 0.0f);
  EXPECT_EQ(gl.Modelview()[12], 1.0f);
  EXPECT_EQ(gl.StackDepth(GL_PROJECTION), 1);
}

}  // namespace TraceGlTestFile
}  // namespace tavrix
