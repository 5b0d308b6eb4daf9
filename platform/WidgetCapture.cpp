// Capture of widgets: a screen read for whole windows, the widget's own rendering for controls.
#include "platform/WidgetCapture.h"

#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace tavrix {

namespace {

// Renders into a pixmap; what the widget shows on the screen does not change.
QImage GrabWidget(QWidget& Widget) { return Widget.grab().toImage(); }

QImage GrabScreenRectangle(const QWidget& Window) {
  QScreen* screen = Window.screen();
  if (screen == nullptr || !Window.isVisible() || Window.isMinimized()) return {};
  const QRect frame = Window.frameGeometry();
  // With no window id the coordinates are relative to this screen.
  const QPoint origin = frame.topLeft() - screen->geometry().topLeft();
  return screen->grabWindow(0, origin.x(), origin.y(), frame.width(), frame.height()).toImage();
}

}  // namespace

QImage WidgetCapture::WindowImage() const {
  QWidget& window = *Target.window();
  QImage picture = GrabScreenRectangle(window);
  if (picture.isNull()) picture = GrabWidget(window);
  return picture;
}

QImage WidgetCapture::ClientImage() const { return GrabWidget(Target); }

}  // namespace tavrix
