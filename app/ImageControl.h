// The picture control of the main window: a widget that owns its picture (a QImage the canvas
// draws into), shows it, and hands its mouse actions and hint to the window; and the canvas on
// that picture.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

#include "foundation/Canvas.h"
#include "foundation/QImageCanvas.h"

namespace tavrix {

// What a canvas keeps from one drawing to the next.
struct CanvasState {
  TPen Pen;       // pen of the last drawing
  TBrush Brush;   // brush of the last drawing
  TFont Font;     // font of the last drawing
  TPoint PenPos;  // pen position, pixels
};

class TImageControl final : public QWidget {
 public:
  explicit TImageControl(QWidget* Parent = nullptr);

  // The picture behind the control; drawing into it shows after the next repaint.
  QImage& Picture() { return Image; }
  // Fixes the control at Width × Height pixels with a new picture of that size.
  void SetPictureSize(int Width, int Height);
  // Pen, brush, font and pen position the picture's canvas had when last put away.
  CanvasState& SavedCanvas() { return Saved; }

  // The hint shows only while ShowHint is on; CancelHint hides one already up.
  void SetHint(const QString& Text);
  const QString& Hint() const { return HintText; }
  void SetShowHint(bool Show);
  bool ShowHint() const { return HintShown; }
  void CancelHint();

  std::function<void()> OnClick;                                 // left button released inside
  std::function<void(Qt::MouseButton, int X, int Y)> OnMouseDown;  // any button pressed
  std::function<void(int X, int Y)> OnMouseMove;                 // every move, buttons or not
  std::function<void()> OnFirstPaint;                            // once, after the first paint
  bool Painted() const { return PaintedOnce; }

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;

 private:
  void ApplyHint();

  QImage Image;              // the picture, RGB32
  CanvasState Saved;         // the canvas between drawings
  QString HintText;          // the hint, line breaks as "\n"
  bool HintShown = false;    // ShowHint
  bool SkipRelease = false;  // the release that ends a double click is no second click
  bool PaintedOnce = false;  // Painted
};

// The canvas of a picture control: it takes up the pen, brush, font and pen position the previous
// one left, as the one lasting canvas of the desktop picture did, and hands them on when it goes.
class TImageCanvas final : public QImageCanvas {
 public:
  explicit TImageCanvas(TImageControl& Control);
  ~TImageCanvas() override;
  TImageCanvas(const TImageCanvas&) = delete;
  TImageCanvas& operator=(const TImageCanvas&) = delete;

 private:
  TImageControl& Owner;  // the control whose picture this paints
};

}  // namespace tavrix
