// Capture of real widgets: plain one-colour windows and controls, read back through WidgetCapture.
#include "platform/WidgetCapture.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

namespace tavrix {
namespace {

const QColor kWindowColor(40, 160, 90);
const QColor kControlColor(200, 30, 60);
const QColor kCoverColor(20, 40, 220);

void Paint(QWidget& Widget, const QColor& Color) {
  QPalette palette = Widget.palette();
  palette.setColor(QPalette::Window, Color);
  Widget.setPalette(palette);
  Widget.setAutoFillBackground(true);
}

QColor Middle(const QImage& Picture) { return Picture.pixelColor(Picture.width() / 2, Picture.height() / 2); }

QSize DeviceSize(const QWidget& Widget, QSize Size) { return Size * Widget.devicePixelRatio(); }

// A window of one colour with a control of another colour inside it.
class WidgetCaptureTest : public testing::Test {
 protected:
  void SetUp() override {
    Paint(Window, kWindowColor);
    Window.setGeometry(100, 100, 240, 180);
    Paint(Control, kControlColor);
    Control.setGeometry(10, 10, 100, 70);  // off the window's middle
  }
  void Show(QWidget& Widget) {
    Widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Widget));
    QCoreApplication::processEvents();
  }

  QWidget Window;
  QWidget Control{&Window};
};

TEST_F(WidgetCaptureTest, ClientImageIsTheControlAtItsSize) {
  Show(Window);
  const QImage picture = WidgetCapture(Control).ClientImage();
  EXPECT_EQ(picture.size(), DeviceSize(Control, QSize(100, 70)));
  EXPECT_EQ(Middle(picture), kControlColor);
}

TEST_F(WidgetCaptureTest, WindowImageCoversTheFrameRectangle) {
  Show(Window);
  const QImage picture = WidgetCapture(Control).WindowImage();  // a control stands for its window
  const QSize frame = DeviceSize(Window, Window.frameGeometry().size());
  const QSize client = DeviceSize(Window, Window.size());
  // The frame where the screen can be read, the client area where it falls back to the rendering.
  EXPECT_TRUE(picture.size() == frame || picture.size() == client) << picture.width() << "x" << picture.height();
  EXPECT_EQ(Middle(picture), kWindowColor);
}

TEST_F(WidgetCaptureTest, HiddenWindowIsCapturedFromItsRendering) {
  const QImage picture = WidgetCapture(Window).WindowImage();
  EXPECT_EQ(picture.size(), DeviceSize(Window, QSize(240, 180)));
  EXPECT_EQ(Middle(picture), kWindowColor);
}

TEST_F(WidgetCaptureTest, ClientImageLeavesOutAWindowOnTop) {
  Show(Window);
  QWidget cover(nullptr, Qt::WindowStaysOnTopHint);
  Paint(cover, kCoverColor);
  cover.setGeometry(50, 50, 400, 300);
  Show(cover);
  cover.raise();
  QCoreApplication::processEvents();
  EXPECT_EQ(Middle(WidgetCapture(Control).ClientImage()), kControlColor);
  // A window capture reads the screen, cover and all, where the screen can be read.
  if (QGuiApplication::platformName() == "xcb") {
    EXPECT_EQ(Middle(WidgetCapture(Window).WindowImage()), kCoverColor);
  }
}

}  // namespace
}  // namespace tavrix
