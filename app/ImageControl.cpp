// The picture control of the main window and the canvas on its picture.
#include "app/ImageControl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace tavrix {

// Displays a widget-owned picture and turns mouse events into callbacks that run only when set. A
// TImageCanvas takes its pen, brush, font and pen position from the control when made and writes
// them back when destroyed, so the control must outlive it.
TImageControl::TImageControl(QWidget* Parent) : QWidget(Parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  // Qt then skips erasing the background, so paintEvent has to cover the whole widget;
  // SetPictureSize ensures it by giving both one size.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImageControl::SetPictureSize(int Width, int Height) {
  setFixedSize(Width, Height);
  Image = QImage(Width, Height, QImage::Format_RGB32);
  Image.fill(Qt::white);
  update();
}

void TImageControl::SetHint(const QString& Text) {
  HintText = Text;
  ApplyHint();
}

void TImageControl::SetShowHint(bool Show) {
  HintShown = Show;
  ApplyHint();
}

void TImageControl::CancelHint() { QToolTip::hideText(); }

void TImageControl::ApplyHint() { setToolTip(HintShown ? HintText : QString()); }

void TImageControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, Image);
  if (PaintedOnce) return;
  // Set before the callback, so a paint that the callback triggers cannot run it again.
  PaintedOnce = true;
  if (OnFirstPaint) OnFirstPaint();
}

void TImageControl::mousePressEvent(QMouseEvent* Event) {
  const QPoint at = Event->position().toPoint();
  if (OnMouseDown) OnMouseDown(Event->button(), at.x(), at.y());
}

void TImageControl::mouseReleaseEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton) return;
  if (SkipRelease) {
    // A double click arrives as press, release, double-click, release: the first release clicks,
    // the second only clears this flag, even outside the control.
    SkipRelease = false;
    return;
  }
  if (rect().contains(Event->position().toPoint()) && OnClick) OnClick();
}

void TImageControl::mouseDoubleClickEvent(QMouseEvent* Event) {
  // The first click of the pair already ran; the second press gives no further click.
  if (Event->button() == Qt::LeftButton) SkipRelease = true;
  mousePressEvent(Event);
}

void TImageControl::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint at = Event->position().toPoint();
  if (OnMouseMove) OnMouseMove(at.x(), at.y());
}

TImageCanvas::TImageCanvas(TImageControl& Control) : QImageCanvas(Control.Picture()), Owner(Control) {
  const CanvasState& state = Owner.SavedCanvas();
  Pen = state.Pen;
  Brush = state.Brush;
  Font = state.Font;
  MoveTo(state.PenPos.X, state.PenPos.Y);
}

TImageCanvas::~TImageCanvas() { Owner.SavedCanvas() = {Pen, Brush, Font, PenPosition()}; }

}  // namespace tavrix
