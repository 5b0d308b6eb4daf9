// A canvas for tests: it draws nothing and records every primitive with the pen, brush and font
// in force, and measures text with fixed metrics so that layouts come out the same everywhere.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Canvas.h"

namespace tavrix {

enum class CanvasOp { Line, Ellipse, Polygon, Text };

struct RecordedOp {
  CanvasOp Kind = CanvasOp::Line;  // which primitive
  std::vector<TPoint> Points;      // pixels: Line from, to; Ellipse box corners; Polygon vertices;
                                   // Text its top-left corner
  std::string Text;                // Text only, UTF-8
  TPen Pen;                        // pen at the time of the call
  TBrush Brush;                    // brush at the time of the call
  TFont Font;                      // font at the time of the call
  TPoint BrushOrigin;              // hatch origin at the time of the call, pixels
};

class RecordingCanvas : public Canvas {
 public:
  std::vector<RecordedOp> Ops;  // in call order

  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Polygon(const TPoint* Points, int Count) override;
  void TextOut(int x, int y, std::string_view Text) override;
  // Fixed metrics: every character (UTF-8 code point) is CharWidth(Font) pixels wide, and a text
  // is TextHeightOf(Font) pixels high, whatever it holds.
  int TextWidth(std::string_view Text) override;
  int TextHeight(std::string_view Text) override;
  void SetBrushOrigin(int x, int y) override;

  // Size·3/4 pixels (at least 1), one more when bold: size 8 gives 6, bold 7.
  static int CharWidth(const TFont& Font);
  // Size·3/2 pixels (at least 1): size 8 gives 12, size 9 gives 13.
  static int TextHeightOf(const TFont& Font);

  std::size_t Count(CanvasOp Kind) const;
  std::vector<RecordedOp> Only(CanvasOp Kind) const;
  void Clear() { Ops.clear(); }

 protected:
  void DrawLine(int x1, int y1, int x2, int y2) override;

 private:
  void Record(CanvasOp Kind, std::vector<TPoint> Points, std::string Text = {});

  TPoint BrushOrg;
};

}  // namespace tavrix
