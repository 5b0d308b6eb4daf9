// Every model of the dispatch table opened in the 3D window itself on Mesa under Xvfb: the window's
// GL set-up (state and bitmap font), the build frame and the frame after a mode step each leave GL
// without an error, so no caption names one.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QOpenGLContext>
#include <QTest>

#include "window3d/FormOpenGL.h"
#include "engine3d/GearboxDispatch.h"
#include "engine3d/ModelSequence.h"
#include "engine3d/jvOpenGL.h"
#include "models3d/ModelDispatch.h"

namespace tavrix {
namespace GearboxWindowTestFile {

// The captions a frame's GL error check writes instead of the model's.
std::set<QString> GlErrorCaptions() {
  std::set<QString> texts;
  for (const GLenum error : {GL_INVALID_ENUM, GL_INVALID_VALUE, GL_INVALID_OPERATION, GL_STACK_OVERFLOW,
                             GL_STACK_UNDERFLOW, GL_OUT_OF_MEMORY})
    texts.insert(QString::fromLatin1(reinterpret_cast<const char*>(gluErrorString(error))));
  return texts;
}

// Every model id the window dispatches.
std::vector<int> DispatchedIds() {
  std::vector<int> ids;
  for (const GearboxModelDat& row : GearboxModels()) ids.push_back(row.ModelId);
  return ids;
}

class GearboxWindowTest : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    SetGearboxModels(GearboxModels());
    ClearModelSequence();
    Window = std::make_unique<TFormOpenGL>();
    Window->Tag = GetParam();
    Window->SetLanguage("en");
    Window->ResetView();
    Window->SetDrawTimerEnabled(false);
    Window->resize(400, 341);
    // Qt makes the widget's framebuffer right after the set-up and clears GL's error flag on the
    // way, so the set-up's errors are read before it does.
    FontListBase = 0;
    QObject::connect(Window->PaintBoxOpenGL, &QOpenGLWidget::aboutToResize, Window.get(), [this] {
      if (SetUpSeen || QOpenGLContext::currentContext() != Window->PaintBoxOpenGL->context()) return;
      SetUpSeen = FontListBase != 0;
      SetUpError = glGetError();
    });
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    ASSERT_TRUE(Window->GLReady);
  }
  void TearDown() override {
    if (Window->isVisible()) Window->done(QDialog::Rejected);
    Window.reset();
    SetGearboxModels({});
    ClearModelSequence();
  }

  // One paint; then neither its caption nor GL itself holds an error.
  void ExpectCleanFrame(const char* Which) {
    Window->PaintBoxOpenGL->grabFramebuffer();
    const QString caption = Window->windowTitle();
    EXPECT_FALSE(caption.isEmpty()) << Which;
    EXPECT_EQ(GlErrorCaptions().count(caption), 0u) << Which << ": " << caption.toStdString();
    Window->PaintBoxOpenGL->makeCurrent();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << Which;
    Window->PaintBoxOpenGL->doneCurrent();
  }

  std::unique_ptr<TFormOpenGL> Window;
  bool SetUpSeen = false;
  GLenum SetUpError = GL_NO_ERROR;
};

TEST_P(GearboxWindowTest, SetUpFirstFrameAndModeStepLeaveNoGlError) {
  ASSERT_TRUE(SetUpSeen);
  EXPECT_EQ(SetUpError, static_cast<GLenum>(GL_NO_ERROR)) << gluErrorString(SetUpError);
  ExpectCleanFrame("build frame");
  ExpectCleanFrame("second frame");
  Window->SBtnModeClick(false);
  ExpectCleanFrame("after a mode step");
}

INSTANTIATE_TEST_SUITE_P(Dispatch, GearboxWindowTest, testing::ValuesIn(DispatchedIds()),
                         [](const testing::TestParamInfo<int>& Info) { return "Id" + std::to_string(Info.param); });

}  // namespace GearboxWindowTestFile
}  // namespace tavrix
