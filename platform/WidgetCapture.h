// A QWidget as a CaptureSource: the window as the screen shows it, the picture control as it
// renders itself.
#pragma once

#include <QImage>

#include "foundation/jvHCopy.h"

class QWidget;

namespace tavrix {

class WidgetCapture final : public CaptureSource {
 public:
  explicit WidgetCapture(QWidget& Widget) : Target(Widget) {}

  // The screen pixels of the frame rectangle of Target's window, covering windows included. Where
  // the screen cannot be read (Wayland, offscreen) or the window is not on it, the window's own
  // rendering without the frame.
  QImage WindowImage() const override;
  // Target's own rendering of its client area; windows that cover it are not part of it.
  QImage ClientImage() const override;

 private:
  QWidget& Target;  // the window or control to capture; outlives this object
};

}  // namespace tavrix
