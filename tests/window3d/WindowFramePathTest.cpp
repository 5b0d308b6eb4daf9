// The 3D window and the renderer without it (the picture tool, the benchmark) take one path: a
// step to the next model and the frames after it come out alike in both, pixels included; the
// window's own step in that path (its captions follow the language) runs in build frames only.
#include "window3d/FormOpenGL.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include <QImage>
#include <QTest>
#include <QToolButton>

#include "engine3d/GLFont.h"
#include "engine3d/GearboxDispatch.h"
#include "engine3d/ModelSequence.h"
#include "engine3d/OffscreenGl.h"
#include "engine3d/RealGl.h"
#include "engine3d/TestScene.h"
#include "engine3d/ViewControl.h"

namespace tavrix {
namespace WindowFramePathTestFile {

constexpr int NoModel = 4242;
constexpr int Ticks = 37;          // turns the drum and lifts the lid
constexpr double CarriedPan = 0.03;  // the step keeps the pan

// What a step to the next model leaves: the second frame after it and the window's state.
struct StepResult {
  QImage Picture;  // RGB as GL left it
  int Tag = 0;
  int ModeTag = 0;
  std::string Caption;
  std::string ModeCaption;
  TMatrix4 View{};
};

// The colours GL holds, whatever alpha it left beside them.
QImage RawRgb(QImage Image) {
  Image = Image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
  Image.reinterpretAsFormat(QImage::Format_RGBX8888);
  return Image.convertToFormat(QImage::Format_RGB888);
}

// Before the step, a view the step has to reset.
void TurnAndPan() {
  PanX = CarriedPan;
  RotateView(0, 20.0f);
}

class WindowFramePathTest : public testing::Test {
 protected:
  void SetUp() override {
    SetGearboxModels(std::array{TestSceneModel()});
    ClearModelSequence();
    AddModelToSequence(1, NoModel, 0, 0, 700);
    AddModelToSequence(2, TestSceneModelId, 0, 0, 701);
    GLLanguage = "en";
    OrthographicProjection = false;
    HiddenLineMode = false;
    ShiftOrCapsLockHook = [] { return false; };
  }
  void TearDown() override {
    if (Window) {
      if (Window->isVisible()) Window->done(QDialog::Rejected);
      Window.reset();
    }
    ShiftOrCapsLockHook = nullptr;
    SetGearboxModels({});
    ClearModelSequence();
    PanX = 0.0;
  }

  // Opens the window on Model as the main window does, with the animation stopped.
  TFormOpenGL& Open(int Model) {
    Window = std::make_unique<TFormOpenGL>();
    Window->Tag = Model;
    Window->SetLanguage(GLLanguage);
    Window->ResetView();
    Window->SetDrawTimerEnabled(false);
    Window->resize(400, 341);
    Window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    return *Window;
  }

  std::unique_ptr<TFormOpenGL> Window;
};

TEST_F(WindowFramePathTest, NextInTheWindowAndTheRenderersStepGiveTheSameFrames) {
  // In the window: the first model, its view turned and panned, Next, ticks.
  TFormOpenGL& w = Open(NoModel);
  ASSERT_TRUE(w.GLReady);
  w.PaintBoxOpenGL->grabFramebuffer();
  w.PaintBoxOpenGL->grabFramebuffer();
  TurnAndPan();
  w.SBtnNextPrevClick();
  w.PaintBoxOpenGL->grabFramebuffer();  // the build
  for (int k = 0; k < Ticks; ++k) w.DrawTimerTimer();
  StepResult shown;
  shown.Picture = RawRgb(w.PaintBoxOpenGL->grabFramebuffer());
  shown.Tag = w.Tag;
  shown.ModeTag = w.Frame.ModeTag;
  shown.Caption = w.windowTitle().toStdString();
  shown.ModeCaption = w.SBtnMode->text().toStdString();
  shown.View = ViewMatrix;
  const double ratio = w.PaintBoxOpenGL->devicePixelRatioF();
  const int width = static_cast<int>(w.PaintBoxOpenGL->width() * ratio);
  const int height = static_cast<int>(w.PaintBoxOpenGL->height() * ratio);
  w.done(QDialog::Rejected);
  Window.reset();
  ASSERT_EQ(TestSceneListCount(), 0);

  // Without the window, on a context of the view's size: the same from the same start.
  OffscreenGl context(width, height);
  ASSERT_TRUE(context.Ready()) << context.Error();
  StepResult drawn;
  {
    const ScopedGl scope(RealGlApi());
    InitGLState();
    CreateGLFont(ratio);
    TFrame3D frame;
    frame.Width = width;
    frame.Height = height;
    frame.Tag = NoModel;
    ResetView(frame);
    ShowResetView();
    PaintFrame(frame);
    PaintFrame(frame);
    TurnAndPan();
    RememberModelMode(frame);
    const int k = StepModelSequence(1, frame.Tag);
    ASSERT_EQ(k, 2);
    EnterSequenceEntry(frame, k);
    GearboxBuildState = BuildStateCompile;
    PaintFrame(frame);
    for (int tick = 0; tick < Ticks; ++tick) DrawTimerTick();
    PaintFrame(frame);
    Gl().Finish();
    drawn.Picture = RawRgb(context.Grab());
    drawn.Tag = frame.Tag;
    drawn.ModeTag = frame.ModeTag;
    drawn.Caption = frame.Caption;
    drawn.ModeCaption = frame.ModeCaption;
    drawn.View = ViewMatrix;
    DeleteModelLists(frame);
  }
  EXPECT_EQ(TestSceneListCount(), 0);

  EXPECT_EQ(shown.Tag, TestSceneModelId);
  EXPECT_EQ(drawn.Tag, shown.Tag);
  EXPECT_EQ(drawn.ModeTag, shown.ModeTag);
  EXPECT_EQ(drawn.Caption, shown.Caption);
  EXPECT_EQ(drawn.ModeCaption, shown.ModeCaption);
  EXPECT_EQ(drawn.View, shown.View);
  ASSERT_EQ(drawn.Picture.size(), shown.Picture.size());
  int differing = 0;
  for (int y = 0; y < shown.Picture.height(); ++y)
    for (int x = 0; x < shown.Picture.width(); ++x) differing += shown.Picture.pixel(x, y) != drawn.Picture.pixel(x, y);
  EXPECT_EQ(differing, 0);
  // The frame shows the model, not the background alone.
  const QRgb middle = shown.Picture.pixel(shown.Picture.width() / 2, shown.Picture.height() / 2);
  EXPECT_GT(std::abs(qGreen(middle) - qRed(middle)) + std::abs(qBlue(middle) - qRed(middle)), 60) << std::hex << middle;
  const QString folder = qEnvironmentVariable("TAVRIX_SHOT_DIR");
  if (!folder.isEmpty()) {
    EXPECT_TRUE(shown.Picture.save(folder + "/window-step.png"));
    EXPECT_TRUE(drawn.Picture.save(folder + "/renderer-step.png"));
  }
}

TEST_F(WindowFramePathTest, OnlyABuildFrameBringsTheWindowsCaptionsToTheLanguage) {
  TFormOpenGL& w = Open(TestSceneModelId);
  ASSERT_TRUE(w.GLReady);
  w.PaintBoxOpenGL->grabFramebuffer();
  w.PaintBoxOpenGL->grabFramebuffer();
  EXPECT_EQ(w.MenuItemResize->text().toStdString(), "Resize");
  GLLanguage = "de";
  w.PaintBoxOpenGL->grabFramebuffer();
  EXPECT_EQ(w.MenuItemResize->text().toStdString(), "Resize");
  EXPECT_EQ(w.windowTitle().toStdString(), "Testszene: Grundplatte, Trommel und Deckel");  // the model's own, every frame
  w.SBtnNextPrevClick();
  EXPECT_EQ(w.MenuItemResize->text().toStdString(), "Resize");  // not before the build frame
  w.PaintBoxOpenGL->grabFramebuffer();
  EXPECT_EQ(w.MenuItemResize->text().toStdString(), "Vergrößern/Verkleinern");
  EXPECT_EQ(w.SBtnNextPrev->statusTip().toStdString(), "Nächste Darstellung (Shift --> vorherige Darst.)");
}

}  // namespace WindowFramePathTestFile
}  // namespace tavrix
