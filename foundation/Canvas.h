// The stateful drawing surface behind the 2D picture.
//
// Like the window canvas the drawing layer was designed for, a Canvas carries a pen, a brush and a
// font that persist between calls: the caller sets them, the primitives follow them. All
// coordinates here are whole screen pixels; the tenths-of-a-pixel routines of jvCanv round before
// they call in. Two implementations: QImageCanvas (QPainter on a QImage) for the screen and files,
// RecordingCanvas for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/Types.h"

namespace tavrix {

// Painting a canvas keeps to put back later (Canvas::KeepPainting).
class KeptPainting {
 public:
  virtual ~KeptPainting() = default;
  // Puts the kept pixels back wherever the canvas has painted since they were kept or last put
  // back: the picture then is what painting the same again would give. Pen, brush, font and pen
  // position are left as they are.
  virtual void Restore() = 0;
};

enum class TPenStyle { psSolid, psClear };
enum class TBrushStyle { bsSolid, bsClear, bsDiagCross };

struct TPen {
  TColor Color = 0x000000;            // $00BBGGRR
  int Width = 1;                      // pixels; 0 draws as 1
  TPenStyle Style = TPenStyle::psSolid;
  friend bool operator==(const TPen&, const TPen&) = default;
};

struct TBrush {
  TColor Color = 0xFFFFFF;            // $00BBGGRR; the hatch colour of bsDiagCross
  TBrushStyle Style = TBrushStyle::bsSolid;
  friend bool operator==(const TBrush&, const TBrush&) = default;
};

struct TFont {
  std::string Name = "MS Sans Serif"; // mapped to an installed family by the implementation
  int Size = 8;                       // points
  bool Bold = false;                  // bold weight
  TColor Color = 0x000000;            // $00BBGGRR
  friend bool operator==(const TFont&, const TFont&) = default;
};

class Canvas {
 public:
  TPen Pen;
  TBrush Brush;
  TFont Font;

  virtual ~Canvas() = default;

  // Line from the pen position to (x, y); the end pixel itself is not set. The pen moves there.
  void MoveTo(int x, int y) { PenPos = {x, y}; }
  void LineTo(int x, int y) {
    DrawLine(PenPos.X, PenPos.Y, x, y);
    PenPos = {x, y};
  }
  TPoint PenPosition() const { return PenPos; }

  // Ellipse inscribed in the box (x1, y1)–(x2, y2): outline with the pen, inside with the brush.
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  // Polygon through Points[0 .. Count−1], closed, filled with the brush by the alternate
  // (even-odd) rule and outlined with the pen.
  virtual void Polygon(const TPoint* Points, int Count) = 0;
  // Text with its top-left corner at (x, y). A solid brush paints the text's box behind it in
  // the brush colour; any other brush leaves the background as it is.
  virtual void TextOut(int x, int y, std::string_view Text) = 0;
  virtual int TextWidth(std::string_view Text) = 0;
  virtual int TextHeight(std::string_view Text) = 0;
  // Origin of the hatch pattern, in pixels.
  virtual void SetBrushOrigin(int x, int y) = 0;
  // Runs Draw, which paints on this canvas, and keeps what it painted, for a caller that would
  // paint the same again and again (the top belts, after every gear). Null when the canvas cannot
  // keep it: Draw has painted all the same, and the caller paints again itself. A canvas keeps
  // painting only where each pixel it sets is the same whatever lay below (no smoothed edges).
  // It may run Draw more than once, each time from the pen, brush, font and pen position it found,
  // so Draw must paint the same each time and change nothing else; afterwards the canvas is as
  // one run of Draw leaves it.
  virtual std::unique_ptr<KeptPainting> KeepPainting(const std::function<void()>& Draw) {
    Draw();
    return nullptr;
  }

 protected:
  virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;

 private:
  TPoint PenPos;
};

}  // namespace tavrix
