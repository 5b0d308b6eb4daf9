// The recording canvas: each primitive becomes one RecordedOp; text has fixed metrics.
#include "foundation/RecordingCanvas.h"

#include <algorithm>
#include <iterator>

namespace tavrix {

namespace {

// Code points, not bytes, so an umlaut counts as one character.
int CodePoints(std::string_view Text) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "ü" (C3 BC) counts once,
  // by its lead byte.
  return static_cast<int>(std::count_if(Text.begin(), Text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

void RecordingCanvas::Record(CanvasOp Kind, std::vector<TPoint> Points, std::string Text) {
  // The initialisers follow the field order of RecordedOp. Pen, brush, font and origin are stored
  // by value, so later changes leave earlier records alone.
  Ops.push_back({Kind, std::move(Points), std::move(Text), Pen, Brush, Font, BrushOrg});
}

void RecordingCanvas::DrawLine(int x1, int y1, int x2, int y2) {
  Record(CanvasOp::Line, {{x1, y1}, {x2, y2}});
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  Record(CanvasOp::Ellipse, {{x1, y1}, {x2, y2}});
}

void RecordingCanvas::Polygon(const TPoint* Points, int Count) {
  // A Count of zero or less still records an op, with no vertices, and Points is not read.
  Record(CanvasOp::Polygon, Count > 0 ? std::vector<TPoint>(Points, Points + Count)
                                      : std::vector<TPoint>{});
}

void RecordingCanvas::TextOut(int x, int y, std::string_view Text) {
  Record(CanvasOp::Text, {{x, y}}, std::string(Text));
}

int RecordingCanvas::CharWidth(const TFont& Font) {
  // The division truncates before bold adds its pixel: size 9 gives 27/4 = 6, bold 7; size 1 gives
  // 0, raised to 1.
  return std::max(Font.Size * 3 / 4, 1) + (Font.Bold ? 1 : 0);
}

int RecordingCanvas::TextHeightOf(const TFont& Font) { return std::max(Font.Size * 3 / 2, 1); }

int RecordingCanvas::TextWidth(std::string_view Text) { return CodePoints(Text) * CharWidth(Font); }

int RecordingCanvas::TextHeight(std::string_view) { return TextHeightOf(Font); }

// Adds no op itself; the origin shows up in the ops recorded afterwards, and Clear does not reset
// it.
void RecordingCanvas::SetBrushOrigin(int x, int y) { BrushOrg = {x, y}; }

std::size_t RecordingCanvas::Count(CanvasOp Kind) const {
  return static_cast<std::size_t>(
      std::count_if(Ops.begin(), Ops.end(), [Kind](const RecordedOp& Op) { return Op.Kind == Kind; }));
}

// Returns copies in call order, which stay valid after Clear.
std::vector<RecordedOp> RecordingCanvas::Only(CanvasOp Kind) const {
  std::vector<RecordedOp> result;
  std::copy_if(Ops.begin(), Ops.end(), std::back_inserter(result),
               [Kind](const RecordedOp& Op) { return Op.Kind == Kind; });
  return result;
}

}  // namespace tavrix
