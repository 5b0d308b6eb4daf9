// The gearbox models on Mesa under Xvfb, through the 3D window's renderer: build, a few frames in
// every mode and both languages, the hidden-line rebuild, the close; GL itself says no list of
// the model or its bearings is left.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine3d/GearboxDispatch.h"
#include "engine3d/ModelSequence.h"
#include "engine3d/OffscreenGl.h"
#include "engine3d/RealGl.h"
#include "engine3d/ViewControl.h"
#include "engine3d/drawOpenGL.h"
#include "models3d/ModelDispatch.h"
#include "tests/models3d/ModelCases.h"

namespace tavrix {
namespace GearboxModelsGlTestFile {

class GearboxModelGlTest : public testing::TestWithParam<TModelCase> {
 protected:
  static void SetUpTestSuite() { context = std::make_unique<OffscreenGl>(320, 240); }
  static void TearDownTestSuite() { context.reset(); }

  void SetUp() override {
    ASSERT_TRUE(context->Ready()) << context->Error();
    context->MakeCurrent();
    scope = std::make_unique<ScopedGl>(RealGlApi());
    SetGearboxModels(GearboxModels());
    ClearModelSequence();
    HiddenLineMode = false;
    GLLanguage = "de";
    GLAlpha = 1.0;
    InitGLState();
    ResetViewMatrix();
    View.Tag = GetParam().Id;
    View.Width = 320;
    View.Height = 240;
    ResetView(View);
    ShowResetView();
  }
  void TearDown() override {
    scope.reset();
    SetGearboxModels({});
    HiddenLineMode = false;
    GLLanguage = "de";
  }

  // Every list name the model and its bearings hold now; Compiled: only those given a list.
  std::vector<GLuint> Held(bool Compiled = false) const {
    std::vector<GLuint> lists;
    const TListBlock& block = GetParam().Block();
    if (Compiled && block.Alive()) {
      for (const int k : CompiledLists(GetParam())) lists.push_back(block.Name(k));
    } else {
      for (int k = 0; k < block.Count(); ++k) lists.push_back(block.Name(k));
    }
    for (const TBearingData* b : GetParam().Bearings())
      for (int k = 0; k < b->ListCount; ++k) lists.push_back(static_cast<GLuint>(b->ListBase + k));
    return lists;
  }
  void Paint() {
    PaintFrame(View);
    Gl().Finish();
    for (const GLuint list : Held()) Built.push_back(list);
  }

  static inline std::unique_ptr<OffscreenGl> context;
  std::unique_ptr<ScopedGl> scope;
  TFrame3D View;
  std::vector<GLuint> Built;
};

TEST_P(GearboxModelGlTest, BuildFramesModesAndCloseLeaveNoListAlive) {
  const TModelCase& c = GetParam();
  ASSERT_TRUE(CaseHasARow(c));
  Paint();
  EXPECT_EQ(GearboxBuildState, BuildStateBuilt);
  ASSERT_TRUE(BlockHoldsTheCompiledLists(c));
  for (const GLuint list : Held(true)) EXPECT_TRUE(glIsList(list)) << list;
  EXPECT_TRUE(BoundsValid());
  for (const double v : {BoundsMin.X, BoundsMin.Y, BoundsMin.Z, BoundsMax.X, BoundsMax.Y, BoundsMax.Z})
    EXPECT_TRUE(std::isfinite(v));
  EXPECT_LT(BoundsMin.X, BoundsMax.X);
  EXPECT_LT(BoundsMin.Y, BoundsMax.Y);
  EXPECT_LT(BoundsMin.Z, BoundsMax.Z);
  DrawTimerTick();
  Paint();
  // Every mode in both languages, a tick and a frame each; the caption would carry a GL error's text.
  for (const char* language : {"de", "en"}) {
    GLLanguage = language;
    for (int mode = 0; mode < c.Modes; ++mode) {
      DrawTimerTick();
      Paint();
      EXPECT_EQ(View.Caption, GLLanguage == "de" ? c.German[mode] : c.English[mode]) << mode;
      EXPECT_EQ(View.ModeCaption, FormatModeCounter(mode + 1, c.Modes));
      EXPECT_EQ(View.ModeEnabled, c.Modes > 1);
      EXPECT_TRUE(View.HiddenLineVisible);
      StepDisplayMode(View, 1);
    }
    EXPECT_EQ(View.ModeTag, 0);
  }
  // The hidden-line switch rebuilds the model; then the window closes.
  View.HiddenLine = HiddenLineMode = true;
  DeleteModelLists(View);
  GearboxBuildState = BuildStateCompile;
  Paint();
  Paint();
  EXPECT_EQ(GearboxBuildState, BuildStateBuilt);
  for (const GLuint list : Held(true)) EXPECT_TRUE(glIsList(list)) << list;
  DeleteModelLists(View);
  EXPECT_EQ(GearboxBuildState, BuildStateDelete);
  EXPECT_FALSE(c.Block().Alive());
  EXPECT_GE(Built.size(), 2u * c.Lists);
  for (const GLuint list : Built) EXPECT_FALSE(glIsList(list)) << list;
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Models, GearboxModelGlTest, testing::ValuesIn(ModelCases()), CaseName);

}  // namespace GearboxModelsGlTestFile
}  // namespace tavrix
