#include "models3d/BearingModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine3d/GearboxDispatch.h"
#include "engine3d/ModelSequence.h"
#include "engine3d/ViewControl.h"
#include "engine3d/drawOpenGL.h"
#include "foundation/Angles.h"
#include "models3d/ModelDispatch.h"
#include "tests/engine3d/TraceFixture.h"

namespace tavrix {
namespace BearingModelTestFile {

// One frame as the window's dispatch runs it: the window's two variables cleared, then the entry
// of the id.
class BearingModelTest : public TraceFixture {
 protected:
  BearingModelTest() {
    HiddenLineMode = false;
    SetGearboxModels(GearboxModels());
  }
  ~BearingModelTest() override {
    if (BearingModelRecord().ListCount > 0) Frame(11, BuildStateDelete);  // the next test starts without lists
    SetGearboxModels({});
    HiddenLineMode = false;
  }

  void Frame(int ModelId, std::uint8_t State, int Mode = 0, double Time = 0) {
    BuildState = State;
    GearboxModeCount = 0;
    GearboxSupportsHiddenLine = false;
    ASSERT_TRUE(CallGearboxEntry(ModelId, BuildState, Mode, 0.1, Time, 0.37, Caption));
  }
  std::vector<GLuint> Lists() const {
    const TBearingData& d = BearingModelRecord();
    std::vector<GLuint> lists;
    for (int k = 0; k < d.ListCount; ++k) lists.push_back(static_cast<GLuint>(d.ListBase + k));
    return lists;
  }
  bool AnyListLeft(const std::vector<GLuint>& Lists) const {
    for (const GLuint list : Lists)
      if (gl.ListCalls(list) != nullptr) return true;
    return false;
  }
  // The lists the frame called, in order.
  std::vector<GLuint> Called() const {
    std::vector<GLuint> called;
    for (const GlCall& c : Calls(GlOp::CallList)) called.push_back(static_cast<GLuint>(c.Args[0]));
    return called;
  }

  std::uint8_t BuildState = BuildStateCompile;
  std::string Caption;
};

TEST(BearingModelMaskTest, ModesChooseTheMasks) {
  const struct {
    int Mode;
    const char* Mask;
  } cases[] = {{0, ""},     {1, "T   "}, {2, " S  "}, {3, "  S "}, {4, "III "},
               {5, ""},     {7, " S  "}, {-1, ""},   {-6, ""},     {std::numeric_limits<int>::min(), ""}};
  for (const auto& c : cases) EXPECT_EQ(BearingModelMask(c.Mode), c.Mask) << c.Mode;
}

TEST_F(BearingModelTest, BuildFrameCompilesTheBearingAndSetsTheBox) {
  Frame(11, BuildStateCompile);
  EXPECT_EQ(BuildState, BuildStateBuilt);
  EXPECT_EQ(GearboxModeCount, 5);
  EXPECT_TRUE(GearboxSupportsHiddenLine);
  EXPECT_EQ(Caption, " LSL-Zylinderrollenlager");
  const TBearingData& d = BearingModelRecord();
  ASSERT_EQ(d.ListCount, 4);
  EXPECT_EQ(d.Kind, BearingFullRollers);
  EXPECT_EQ(d.ElementCount, 19);
  EXPECT_DOUBLE_EQ(d.OuterRadius, 0.085);
  EXPECT_DOUBLE_EQ(d.InnerRadius, 0.505 * 0.085);
  EXPECT_DOUBLE_EQ(d.Width, 0.45 * 0.085);
  ExpectNear(BoundsMin, {-0.085, -0.085, -0.45 * 0.085 / 2}, 1e-15);
  ExpectNear(BoundsMax, {0.085, 0.085, 0.45 * 0.085 / 2}, 1e-15);
  EXPECT_FALSE(BoundsTracking);
  EXPECT_EQ(GLAlpha, 1.0);
  EXPECT_TRUE(gl.IsEnabled(GL_LIGHTING));
  EXPECT_TRUE(gl.IsEnabled(GL_LIGHT0));
  EXPECT_TRUE(gl.IsEnabled(GL_COLOR_MATERIAL));
  EXPECT_EQ(gl.StackDepth(GL_MODELVIEW), 1);
  EXPECT_EQ(gl.GetError(), GL_NO_ERROR);
  // Compiled at half alpha, which only the blended pass shows; the filled pass only.
  for (const GLuint list : Lists()) {
    int modes = 0;
    for (const GlCall& c : *gl.ListCalls(list)) {
      if (c.Op == GlOp::Color) {
        EXPECT_EQ(c.Args[3], 128);
      }
      modes += c.Op == GlOp::PolygonMode;
    }
    EXPECT_EQ(modes, 1) << list;
  }
  // The frame draws the whole bearing: both rings, 19 rollers, the cage.
  EXPECT_EQ(Called().size(), 4u + 18u);

  GLLanguage = "en";
  gl.ClearLog();
  Frame(11, BuildStateBuilt);
  EXPECT_EQ(Caption, " Cylindrical roller bearing - Type LSL");
  EXPECT_EQ(gl.Count(GlOp::NewList), 0);  // built once
}

TEST_F(BearingModelTest, ModesDrawTheirPartsWithTheirMasks) {
  Frame(11, BuildStateCompile);
  const GLuint base = static_cast<GLuint>(BearingModelRecord().ListBase);
  const struct {
    int Mode;
    int Calls;           // list calls in the frame
    bool Blend, Stipple;
  } cases[] = {{0, 22, false, false}, {1, 22 + 21, true, false}, {2, 22, false, true}, {3, 22, false, true},
               {4, 1, false, false},  {-3, 22, false, false},   {9, 1, false, false}};
  for (const auto& c : cases) {
    gl.ClearLog();
    Frame(11, BuildStateBuilt, c.Mode, 0.5);
    EXPECT_EQ(GearboxModeCount, 5);
    EXPECT_EQ(static_cast<int>(Called().size()), c.Calls) << c.Mode;
    EXPECT_EQ(!Calls(GlOp::BlendFunc).empty(), c.Blend) << c.Mode;
    bool stipple = false;
    for (const GlCall& e : Calls(GlOp::Enable)) stipple |= static_cast<GLenum>(e.Args[0]) == GL_POLYGON_STIPPLE;
    EXPECT_EQ(stipple, c.Stipple) << c.Mode;
  }
  // The cage alone, turned by γ.
  gl.ClearLog();
  Frame(11, BuildStateBuilt, 4, 0.5);
  ASSERT_EQ(Called(), std::vector<GLuint>{base + 3});
  const TBearingData& d = BearingModelRecord();
  const double gamma = (d.PitchRadius - d.ElementRadius) / (2 * d.PitchRadius) * 0.5;
  const std::vector<GlCall> turns = Calls(GlOp::Rotate);
  ASSERT_EQ(turns.size(), 1u);
  EXPECT_NEAR(turns[0].Args[0], gamma * 180 / Pi, 1e-4);
}

TEST_F(BearingModelTest, VariantsDriveTheirRingAndABuildStartsFromRest) {
  Frame(11, BuildStateCompile, 0, 0.0);
  Frame(11, BuildStateBuilt, 0, 1.3);
  EXPECT_EQ(BearingModelRecord().InnerAngle, 1.3);
  EXPECT_EQ(BearingModelRecord().OuterAngle, 0.0);
  // Switching to model 12 goes through deletion and a new build, which puts both rings back.
  Frame(11, BuildStateDelete, 0, 1.31);
  Frame(12, BuildStateCompile, 0, 0.5);
  EXPECT_EQ(BearingModelRecord().InnerAngle, 0.0);
  EXPECT_EQ(BearingModelRecord().OuterAngle, 0.5);
  EXPECT_EQ(BearingModelRecord().ElementCount, 19);
  // Time 0: both rings' marked facets at the same angle, neither turned.
  gl.ClearLog();
  Frame(12, BuildStateBuilt, 0, 0.0);
  const std::vector<GlCall> turns = Calls(GlOp::Rotate);
  ASSERT_GE(turns.size(), 2u);
  EXPECT_EQ(turns[0].Args[0], 0.0);
  EXPECT_EQ(turns[1].Args[0], 0.0);
}

// The window's hidden-line switch: state 2 and one frame, then state 0 and two frames; switched
// back and forth, then closed, no list of the model is left.
TEST_F(BearingModelTest, HiddenLineRebuildsAndClosingLeaveNoListBehind) {
  std::vector<GLuint> built;
  Frame(11, BuildStateCompile);
  for (const bool hidden : {true, false, true}) {
    for (const GLuint list : Lists()) built.push_back(list);
    gl.ClearLog();
    Frame(11, BuildStateDelete, 1);
    EXPECT_EQ(BuildState, BuildStateDelete);
    // Drawn first, then deleted: the last frame still shows the bearing.
    const std::vector<GlCall>& log = gl.Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().Op, GlOp::DeleteLists);
    EXPECT_FALSE(Called().empty());
    EXPECT_FALSE(AnyListLeft(built));
    HiddenLineMode = hidden;
    Frame(11, BuildStateCompile, 1);
    Frame(11, BuildStateBuilt, 1);
    for (const GLuint list : Lists()) {
      int modes = 0;
      for (const GlCall& c : *gl.ListCalls(list)) modes += c.Op == GlOp::PolygonMode;
      EXPECT_EQ(modes, hidden ? 2 : 1) << list;
    }
  }
  for (const GLuint list : Lists()) built.push_back(list);
  Frame(11, BuildStateDelete);
  EXPECT_FALSE(AnyListLeft(built));
  EXPECT_EQ(BearingModelRecord().ListCount, 0);
  // A further state-2 frame (the window closed twice) draws nothing and deletes nothing.
  gl.ClearLog();
  Frame(11, BuildStateDelete);
  EXPECT_EQ(gl.Count(GlOp::DeleteLists), 0);
  EXPECT_TRUE(Called().empty());
}

TEST_F(BearingModelTest, TheDispatchReachesBothVariants) {
  std::string caption = "kept";
  std::uint8_t state = BuildStateCompile;
  EXPECT_FALSE(CallGearboxEntry(13, state, 0, 0.1, 0, 0, caption));
  EXPECT_EQ(caption, "kept");
  EXPECT_EQ(state, BuildStateCompile);
  Frame(12, BuildStateCompile, 0, 0.25);
  EXPECT_EQ(BearingModelRecord().OuterAngle, 0.25);
  EXPECT_EQ(BearingModelRecord().InnerAngle, 0.0);
  Frame(12, BuildStateDelete);
  Frame(11, BuildStateCompile, 0, 0.25);
  EXPECT_EQ(BearingModelRecord().OuterAngle, 0.0);
  EXPECT_EQ(BearingModelRecord().InnerAngle, 0.25);
}

// The model in the window's renderer: the build frame, the mode button, the hidden-line switch,
// the step to the other variant and the closing, with no list left behind.
class BearingModelWindowTest : public BearingModelTest {
 protected:
  BearingModelWindowTest() {
    ClearModelSequence();
    OrthographicProjection = false;
    ResetViewMatrix();
    View.Tag = 11;
    ResetView(View);
    ShowResetView();
    View.Width = 300;
    View.Height = 200;
  }
  ~BearingModelWindowTest() override {
    ClearModelSequence();
    ResetViewMatrix();
  }
  std::vector<GLuint> Built;  // every list the model was given
  void Paint() {
    PaintFrame(View);
    for (const GLuint list : Lists())
      if (std::find(Built.begin(), Built.end(), list) == Built.end()) Built.push_back(list);
  }
  TFrame3D View;
};

TEST_F(BearingModelWindowTest, BuildModesHiddenLineStepAndCloseLeaveNoListBehind) {
  Paint();
  EXPECT_EQ(GearboxBuildState, BuildStateBuilt);
  EXPECT_EQ(View.Caption, " LSL-Zylinderrollenlager");
  EXPECT_EQ(View.ModeCaption, " 1/5");
  EXPECT_TRUE(View.ModeEnabled);
  EXPECT_TRUE(View.HiddenLineVisible);
  EXPECT_TRUE(BoundsValid());
  Vec3D centre;
  BoundsCentre(centre);
  ExpectNear(centre, ZeroVec, 1e-15);
  for (int step = 1; step <= 5; ++step) {
    StepDisplayMode(View, 1);
    Paint();
    EXPECT_EQ(View.ModeTag, step % 5);
    EXPECT_EQ(View.ModeCaption, " " + std::to_string(step % 5 + 1) + "/5");
  }
  // Hidden-line switch: state 2 and one frame, state 0, two repaints.
  View.HiddenLine = HiddenLineMode = true;
  DeleteModelLists(View);
  GearboxBuildState = BuildStateCompile;
  Paint();
  Paint();
  EXPECT_EQ(GearboxBuildState, BuildStateBuilt);
  // The step to model 12, then closing.
  DeleteModelLists(View);
  View.Tag = 12;
  GearboxBuildState = BuildStateCompile;
  for (int tick = 0; tick < 3; ++tick) {
    DrawTimerTick();
    Paint();
  }
  EXPECT_EQ(BearingModelRecord().InnerAngle, 0.0);
  EXPECT_NEAR(BearingModelRecord().OuterAngle, AnimationTime, 1e-15);
  DeleteModelLists(View);
  EXPECT_EQ(GearboxBuildState, BuildStateDelete);
  EXPECT_EQ(Built.size(), 12u);  // three builds of four lists
  EXPECT_FALSE(AnyListLeft(Built));
  EXPECT_EQ(gl.GetError(), GL_NO_ERROR);
}

TEST_F(BearingModelTest, AScaleWithoutASizeLeavesTheBoxEmpty) {
  for (const double scale : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    BuildState = BuildStateCompile;
    DrawBearingModel(BuildState, 0, 1, scale, 0, 0, Caption);
    EXPECT_FALSE(BoundsValid()) << scale;
    EXPECT_EQ(BearingModelRecord().ElementCount, 0) << scale;
    BuildState = BuildStateDelete;
    DrawBearingModel(BuildState, 0, 1, scale, 0, 0, Caption);
  }
}

}  // namespace BearingModelTestFile
}  // namespace tavrix
