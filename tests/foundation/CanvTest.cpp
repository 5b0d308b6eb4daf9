// The drawing layer checked on the recording canvas: rounding, ring and gradient construction,
// text alignment, dash-dot patterns, pen and brush restoration, and the guards against bad input.
#include "foundation/jvCanv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <vector>

#include "foundation/RecordingCanvas.h"
#include "foundation/jvColor.h"

namespace tavrix {

// GoogleTest finds this printer by argument-dependent lookup, so it stands in the outer namespace
// beside the drawing types, not in CanvTestFile. Failed comparisons then show a point as (x, y).
static void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }

namespace CanvTestFile {

// The smallest 32-bit value, which x86 conversions give for a double that is not finite or does
// not fit. The tests below expect a drawing call that gets it as a coordinate or size to draw
// nothing.
constexpr int kIndefinite = std::numeric_limits<std::int32_t>::min();
constexpr int kMaxInt = std::numeric_limits<std::int32_t>::max();

// GoogleTest builds a new fixture for each TEST_F, so no test sees the pen, brush or calls of
// another. Inside a test, the loops over cases call C.Clear() to count the calls of one case
// alone.
class CanvTest : public testing::Test {
 protected:
  RecordingCanvas C;

  // Returns copies in drawing order, so a result stays valid after C.Clear() or further drawing.
  std::vector<RecordedOp> Lines() const { return C.Only(CanvasOp::Line); }
  std::vector<RecordedOp> Polygons() const { return C.Only(CanvasOp::Polygon); }
};

// ---- Rounding of tenths ----------------------------------------------------------------------

TEST_F(CanvTest, LineEndsRoundHalfToEvenEachByItself) {
  struct Case { int X2, Y2; TPoint pixel; };
  // The cases tell the rounding rules apart: 1.5 and 2.5 pixels both go to 2, and 3.5 and 4.5 both
  // go to 4. Rounding halves away from zero would fail at 25 and 45, truncation at 15 and 35. The
  // last case shows 10000.5 → 10000 and −10001.5 → −10002.
  const Case cases[] = {
      {15, 25, {2, 2}},   {35, 45, {4, 4}},    {-15, -25, {-2, -2}}, {-35, 14, {-4, 1}},
      {16, 24, {2, 2}},   {5, -5, {0, 0}},     {0, 0, {0, 0}},       {100005, -100015, {10000, -10002}},
  };
  for (const auto& c : cases) {
    C.Clear();
    CanvLine(C, 0, 0, c.X2, c.Y2);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u) << c.X2;
    EXPECT_EQ(lines[0].Points[0], (TPoint{0, 0}));
    EXPECT_EQ(lines[0].Points[1], c.pixel) << c.X2 << ", " << c.Y2;
    // Drawing a line also moves the canvas pen, which must end on the rounded pixel, not on the
    // tenths passed in.
    EXPECT_EQ(C.PenPosition(), c.pixel);
  }
}

TEST_F(CanvTest, CircleRoundsEveryCornerOfItsBoxByItself) {
  // The box runs from 75 to 125 and from 175 to 225 tenths. Since each corner is rounded alone,
  // the ellipse is 4 pixels wide although its diameter is 50 tenths.
  CanvCircle(C, 100, 200, 25);
  ASSERT_EQ(C.Count(CanvasOp::Ellipse), 1u);
  const auto& box = C.Ops[0].Points;
  EXPECT_EQ(box[0], (TPoint{8, 18}));   // 7.5 → 8, 17.5 → 18
  EXPECT_EQ(box[1], (TPoint{12, 22}));  // 12.5 → 12, 22.5 → 22
}

TEST_F(CanvTest, TextOut10RoundsAndTextOutTakesPixels) {
  C.Font.Color = 0x0000FF;
  // Both calls get the same numbers: as tenths, 15 and 25 become 1.5 → 2 and 2.5 → 2; as pixels
  // they pass through unchanged.
  CanvTextOut10(C, 15, 25, "Sonne");
  CanvTextOut(C, 15, 25, "Ring");
  ASSERT_EQ(C.Count(CanvasOp::Text), 2u);
  EXPECT_EQ(C.Ops[0].Points[0], (TPoint{2, 2}));
  EXPECT_EQ(C.Ops[0].Text, "Sonne");
  EXPECT_EQ(C.Ops[0].Font.Color, 0x0000FFu);
  EXPECT_EQ(C.Ops[1].Points[0], (TPoint{15, 25}));
}

TEST_F(CanvTest, RectangleIsFourLinesWithThePen) {
  C.Pen = {0x00FF00, 2, TPenStyle::psSolid};
  // These are pixels, not tenths: the corners come back unchanged in the lines. The path runs
  // round from the first corner and ends there.
  CanvRectangle(C, 1, 2, 30, 40);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  const TPoint expected[][2] = {{{1, 2}, {30, 2}}, {{30, 2}, {30, 40}}, {{30, 40}, {1, 40}}, {{1, 40}, {1, 2}}};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(lines[k].Points[0], expected[k][0]) << k;
    EXPECT_EQ(lines[k].Points[1], expected[k][1]) << k;
    EXPECT_EQ(lines[k].Pen, C.Pen);
  }
  // Four calls in all, so the inside is not filled, whatever the brush.
  EXPECT_EQ(C.Ops.size(), 4u);
}

// ---- Fills: pen style off for the fill, back afterwards ----------------------------------------

TEST_F(CanvTest, FillsDrawWithoutOutlineAndRestoreThePenStyle) {
  TPoints50 fixed{};
  // Point arrays are read from index 1 and slot 0 is unused, so 751 entries hold 750 points, the
  // most that CanvPolygon draws.
  std::vector<TPoint> list(751);
  for (int k = 1; k <= 4; ++k) fixed[k] = list[k] = {10 * k, 20 * k};
  // Lambdas without captures convert to this plain function pointer. Each one gets the canvas and
  // both arrays as arguments and ignores what its call does not need.
  struct Case { const char* name; void (*draw)(Canvas&, TPoints50&, std::vector<TPoint>&); int points; };
  const Case cases[] = {
      {"CanvFillRect", [](Canvas& c, TPoints50&, std::vector<TPoint>&) { CanvFillRect(c, {1, 2, 3, 4}); }, 4},
      {"CanvPolygonFill", [](Canvas& c, TPoints50& f, std::vector<TPoint>&) { CanvPolygonFill(c, f, 4); }, 4},
      {"CanvPolygon", [](Canvas& c, TPoints50&, std::vector<TPoint>& l) { CanvPolygon(c, l, 4); }, 4},
  };
  for (const auto& c : cases) {
    C.Clear();
    C.Pen = {0x123456, 3, TPenStyle::psSolid};
    C.Brush = {0x654321, TBrushStyle::bsDiagCross};
    c.draw(C, fixed, list);
    const auto polygons = Polygons();
    ASSERT_EQ(polygons.size(), 1u) << c.name;
    // A recorded call keeps the pen as it was at that moment, so the clear style shows here even
    // though C.Pen has its old style back by now.
    EXPECT_EQ(polygons[0].Pen.Style, TPenStyle::psClear) << c.name;
    EXPECT_EQ(polygons[0].Brush, C.Brush) << c.name;
    EXPECT_EQ(polygons[0].Points.size(), static_cast<std::size_t>(c.points)) << c.name;
    EXPECT_EQ(C.Pen, (TPen{0x123456, 3, TPenStyle::psSolid})) << c.name;
  }
}

TEST_F(CanvTest, PolygonVerticesAreRoundedPixelsInOrder) {
  std::vector<TPoint> list(751);
  list[1] = {15, 25};
  list[2] = {105, -35};
  list[3] = {0, 200};
  CanvPolygon(C, list, 3);
  const auto polygons = Polygons();
  ASSERT_EQ(polygons.size(), 1u);
  // 10.5 goes to 10 and −3.5 to −4, both to the even neighbour. The origin from the unused slot 0
  // must not turn up as a vertex.
  EXPECT_EQ(polygons[0].Points, (std::vector<TPoint>{{2, 2}, {10, -4}, {0, 20}}));
}

// A count is cut to the fixed capacity (50 or 750) and also to the points the array really holds.
// Without the second limit, a count of 20 on the small array would read past its end.
TEST_F(CanvTest, CountsAreKeptToTheCapacityAndToTheArray) {
  TPoints50 fixed{};
  std::vector<TPoint> big(1001), small(11);  // 1000 and 10 points after the unused slot 0
  // Here ops is the number of recorded calls and points the size of the first one. A polygon is
  // one call with all its vertices, while a polyline of n points is n − 1 lines of two points: 60
  // is cut to 50 and gives 49 lines. std::function is needed because these lambdas capture the
  // canvas and the arrays.
  struct Case { const char* name; std::function<void(int)> draw; int count; std::size_t ops, points; };
  const Case cases[] = {
      {"PolygonFill", [&](int n) { CanvPolygonFill(C, fixed, n); }, 60, 1, 50},
      {"Polygon", [&](int n) { CanvPolygon(C, big, n); }, 1000, 1, 750},
      {"Polygon small", [&](int n) { CanvPolygon(C, small, n); }, 20, 1, 10},
      {"PolylineJoined", [&](int n) { CanvPolylineJoined(C, fixed, n); }, 60, 49, 2},
      {"Polyline", [&](int n) { CanvPolyline(C, big, n); }, 1000, 749, 2},
      {"Polyline small", [&](int n) { CanvPolyline(C, small, n); }, 20, 9, 2},
      {"PolygonFill 0", [&](int n) { CanvPolygonFill(C, fixed, n); }, 0, 0, 0},
      {"Polygon -3", [&](int n) { CanvPolygon(C, big, n); }, -3, 0, 0},
      {"Polyline 1", [&](int n) { CanvPolyline(C, big, n); }, 1, 0, 0},
      {"PolylineJoined -1", [&](int n) { CanvPolylineJoined(C, fixed, n); }, -1, 0, 0},
  };
  for (const auto& c : cases) {
    C.Clear();
    c.draw(c.count);
    EXPECT_EQ(C.Ops.size(), c.ops) << c.name;
    if (!C.Ops.empty()) {
      EXPECT_EQ(C.Ops[0].Points.size(), c.points) << c.name;
    }
  }
}

TEST_F(CanvTest, PolylineJoinsConsecutivePoints) {
  TPoints50 points{};
  points[1] = {0, 0};
  points[2] = {100, 0};
  points[3] = {100, 55};
  CanvPolylineJoined(C, points, 3);
  const auto lines = Lines();
  // Three points give two lines, as a polyline is not closed back to its start. The last y of 55
  // tenths is 5.5 pixels and goes to 6.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Points[1], (TPoint{10, 0}));
  EXPECT_EQ(lines[1].Points[0], (TPoint{10, 0}));
  EXPECT_EQ(lines[1].Points[1], (TPoint{10, 6}));
}

// ---- CanvRing -----------------------------------------------------------------------------------

TEST_F(CanvTest, RingClampsItsSegmentsAndClosesBothCircles) {
  struct Case { int segments; int used; };
  // Segment counts are kept within 30 … 360, negative ones included.
  const Case cases[] = {{10, 30}, {29, 30}, {-5, 30}, {30, 30}, {60, 60}, {360, 360}, {1000, 360}};
  for (const auto& c : cases) {
    C.Clear();
    CanvRing(C, 1000, 2000, 300, 500, c.segments, 0x0000FF, 0x00FF00);
    const auto polygons = Polygons();
    ASSERT_EQ(polygons.size(), 1u) << c.segments;
    const auto& p = polygons[0].Points;
    // One polygon holds both circles, each with its first point repeated at the end. With 60
    // segments that is 122 points: the inner circle at 0 … 60 and the outer one at 61 … 121.
    ASSERT_EQ(p.size(), static_cast<std::size_t>(2 * c.used + 2)) << c.segments;
    EXPECT_EQ(p[0], (TPoint{130, 200}));
    EXPECT_EQ(p[c.used], p[0]) << "inner circle closes";
    EXPECT_EQ(p[c.used + 1], (TPoint{150, 200}));
    EXPECT_EQ(p[2 * c.used + 1], p[c.used + 1]) << "outer circle closes";
    // Only a count divisible by 4 has a vertex exactly at a quarter turn. With 60 segments it is
    // p[15], the centre (100, 200) plus 30 pixels in y; the 30-segment cases have none.
    if (c.used % 4 == 0) {
      EXPECT_EQ(p[c.used / 4], (TPoint{100, 230})) << "the inner circle turns towards +y";
      EXPECT_EQ(p[c.used + 1 + c.used / 4], (TPoint{100, 250})) << "and so does the outer one";
    }
    EXPECT_EQ(C.Count(CanvasOp::Line), static_cast<std::size_t>(2 * c.used)) << c.segments;
  }
}

TEST_F(CanvTest, RingRimsFollowTheCircleInTheirColours) {
  C.Pen.Color = 0x777777;
  CanvRing(C, 0, 0, 300, 500, 60, 0x0000FF, 0x00FF00);
  // This copies the points out of a temporary vector; a reference bound here would dangle after
  // the statement.
  const auto polygon = Polygons().at(0).Points;
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 120u);
  for (int k = 0; k < 60; ++k) {
    EXPECT_EQ(lines[k].Pen.Color, 0x0000FFu);
    EXPECT_EQ(lines[k].Points[0], polygon[k]);
    EXPECT_EQ(lines[k].Points[1], polygon[k + 1]);
    EXPECT_EQ(lines[60 + k].Pen.Color, 0x00FF00u);
    // The outer circle begins at vertex 61, after the 61 points of the closed inner one, but its
    // lines begin at index 60, since 60 segments need only 60 lines.
    EXPECT_EQ(lines[60 + k].Points[0], polygon[61 + k]);
  }
  EXPECT_EQ(C.Pen.Color, 0x777777u);
  EXPECT_EQ(C.Pen.Style, TPenStyle::psSolid);
}

TEST_F(CanvTest, RingWithClearBrushDrawsTwoCirclesAndRestoresThePen) {
  C.Pen = {0x777777, 2, TPenStyle::psSolid};
  C.Brush.Style = TBrushStyle::bsClear;
  CanvRing(C, 1000, 1000, 300, 500, 60, 0x0000FF, 0x00FF00);
  // With a clear brush there is nothing to fill, so two ellipses replace the polygon and its rim
  // lines, inner circle first. Their boxes are the centre at 100 pixels ± 30 and ± 50.
  ASSERT_EQ(C.Ops.size(), 2u);
  EXPECT_EQ(C.Ops[0].Kind, CanvasOp::Ellipse);
  EXPECT_EQ(C.Ops[0].Pen.Color, 0x0000FFu);
  EXPECT_EQ(C.Ops[0].Points, (std::vector<TPoint>{{70, 70}, {130, 130}}));
  EXPECT_EQ(C.Ops[1].Kind, CanvasOp::Ellipse);
  EXPECT_EQ(C.Ops[1].Pen.Color, 0x00FF00u);
  EXPECT_EQ(C.Ops[1].Points, (std::vector<TPoint>{{50, 50}, {150, 150}}));
  EXPECT_EQ(C.Pen, (TPen{0x777777, 2, TPenStyle::psSolid}));
}

TEST_F(CanvTest, RingLeavesOutARimInTheColourOfAHatchedBrush) {
  constexpr TColor kColor1 = 0x0000FF, kColor2 = 0x00FF00;
  // rim1 and rim2 are the line counts expected for the inner and outer circle. A hatched brush in
  // a rim's own colour drops the 30 lines of that rim, but the polygon is still filled.
  struct Case { TBrush brush; std::size_t rim1, rim2; };
  const Case cases[] = {
      {{kColor2, TBrushStyle::bsDiagCross}, 30, 0},
      {{kColor1, TBrushStyle::bsDiagCross}, 0, 30},
      {{0x808080, TBrushStyle::bsDiagCross}, 30, 30},
      {{kColor2, TBrushStyle::bsSolid}, 30, 30},  // a solid brush keeps both rims
      {{kColor1, TBrushStyle::bsSolid}, 30, 30},
  };
  for (const auto& c : cases) {
    C.Clear();
    C.Brush = c.brush;
    CanvRing(C, 0, 0, 300, 500, 30, kColor1, kColor2);
    EXPECT_EQ(C.Count(CanvasOp::Polygon), 1u);
    std::size_t rim1 = 0, rim2 = 0;
    // A line in any colour but kColor1 counts for the outer rim, so a rim drawn in a wrong colour
    // would show up in rim2.
    for (const auto& line : Lines()) (line.Pen.Color == kColor1 ? rim1 : rim2) += 1;
    EXPECT_EQ(rim1, c.rim1) << c.brush.Color;
    EXPECT_EQ(rim2, c.rim2) << c.brush.Color;
    EXPECT_EQ(C.Pen.Color, 0u);
  }
}

TEST_F(CanvTest, RingAtTheExtremesDoesNotWrapAround) {
  // The rightmost point lies at 2 · (2³¹ − 1) = 4294967294 tenths. A 32-bit sum would wrap to −2
  // and put it at pixel 0, so the addition has to be done in a wider type.
  CanvRing(C, kMaxInt, 0, kMaxInt, kMaxInt, 30, 0, 0);
  ASSERT_EQ(C.Count(CanvasOp::Polygon), 1u);
  EXPECT_EQ(Polygons()[0].Points[0], (TPoint{429496729, 0}));  // (2³¹ − 1)·2 tenths
}

// ---- CanvGradientRect ---------------------------------------------------------------------------

TEST_F(CanvTest, GradientBandCount) {
  struct Case { int X1, Y1, X2, Y2; bool vertical; int maxBands; std::size_t bands; };
  // The cases fit this rule: maxBands counts as at least 50, there is at most one band per pixel
  // along the gradient, and never fewer than 2. A height of 100 gives 50 bands for a limit of 9,
  // 80 for 80 and 100 for 200; heights of 1 and 0 give 2. The last case passes its corners in
  // reverse.
  const Case cases[] = {
      {0, 0, 40, 10, true, 9, 10},    {0, 0, 40, 100, true, 9, 50},   {0, 0, 40, 1, true, 9, 2},
      {0, 0, 40, 100, true, 80, 80},  {0, 0, 40, 100, true, 200, 100}, {0, 0, 40, 0, true, 9, 2},
      {0, 0, 100, 5, false, 9, 50},   {0, 0, 7, 500, false, 9, 7},    {40, 10, 0, 0, true, 9, 10},
  };
  for (const auto& c : cases) {
    C.Clear();
    CanvGradientRect(C, c.X1, c.Y1, c.X2, c.Y2, 0x000000, 0xFFFFFF, 0, c.vertical, false, c.maxBands);
    EXPECT_EQ(C.Count(CanvasOp::Polygon), c.bands) << c.X2 << "x" << c.Y2 << " max " << c.maxBands;
    EXPECT_EQ(C.Ops.size(), C.Count(CanvasOp::Polygon));
  }
}

TEST_F(CanvTest, GradientRunsFromC1ToExactlyC2AsBlendColorDoes) {
  constexpr TColor kC1 = 0x102030, kC2 = 0xF0E0D0;
  CanvGradientRect(C, 0, 0, 40, 7, kC1, kC2, 0, true, false, 9);
  const auto bands = Polygons();
  ASSERT_EQ(bands.size(), 7u);
  EXPECT_EQ(bands.front().Brush.Color, kC1);
  EXPECT_EQ(bands.back().Brush.Color, kC2);
  for (int i = 0; i < 7; ++i) {
    // Seven bands are numbered 0 … 6, so the blend divides by 6, not 7. Only then does the last
    // band reach kC2 exactly.
    EXPECT_EQ(bands[i].Brush.Color, BlendColor(i, 6, kC1, kC2)) << i;
    EXPECT_EQ(bands[i].Pen.Color, bands[i].Brush.Color) << i;
    EXPECT_EQ(bands[i].Pen.Style, TPenStyle::psClear) << i;
    EXPECT_EQ(bands[i].Brush.Style, TBrushStyle::bsSolid) << i;
  }
}

TEST_F(CanvTest, GradientOfOneColourIsOneColour) {
  CanvGradientRect(C, 0, 0, 40, 30, 0x998877, 0x998877, 0, true, false, 30);
  // Equal end colours take no short cut: the bands are still drawn one by one.
  ASSERT_EQ(C.Count(CanvasOp::Polygon), 30u);
  for (const auto& band : Polygons()) EXPECT_EQ(band.Brush.Color, 0x998877u);
}

TEST_F(CanvTest, GradientBandsTileTheRectangleWithOverlap) {
  for (bool vertical : {true, false}) {
    C.Clear();
    CanvGradientRect(C, 5, 7, 25, 27, 0, 0xFFFFFF, 0, vertical, false, 20);
    const auto bands = Polygons();
    ASSERT_EQ(bands.size(), 20u);
    // Along is the direction in which the colour changes, across the other one, so a single set of
    // checks serves both orientations. Points[0] and Points[2] are opposite corners of a band.
    auto along = [vertical](const TPoint& p) { return vertical ? p.Y : p.X; };
    auto across = [vertical](const TPoint& p) { return vertical ? p.X : p.Y; };
    EXPECT_EQ(along(bands.front().Points[0]), vertical ? 7 : 5);
    EXPECT_EQ(along(bands.back().Points[2]), vertical ? 27 : 25);
    for (std::size_t i = 0; i < bands.size(); ++i) {
      EXPECT_EQ(across(bands[i].Points[0]), vertical ? 5 : 7);
      EXPECT_EQ(across(bands[i].Points[2]), vertical ? 25 : 27);
      if (i > 0) {
        // A band may start before the previous one ends but never after it; otherwise the
        // background would show through as a stripe.
        EXPECT_LE(along(bands[i].Points[0]), along(bands[i - 1].Points[2])) << "gap before " << i;
      }
    }
  }
}

TEST_F(CanvTest, GradientFrameAndStateRestored) {
  const TPen pen{0x123456, 3, TPenStyle::psSolid};
  const TBrush brush{0xABCDEF, TBrushStyle::bsDiagCross};
  C.Pen = pen;
  C.Brush = brush;
  // The corners are passed in reverse, and the pen and brush differ from what the bands and the
  // frame use, so both the ordering and the restoring are put to the test.
  CanvGradientRect(C, 30, 40, 10, 20, 0, 0xFFFFFF, 0x0000FF, false, true, 9);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  // The frame starts at the smaller corner although the larger one was passed first, and the
  // fourth line closes it.
  const TPoint corners[] = {{10, 20}, {30, 20}, {30, 40}, {10, 40}};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(lines[k].Points[0], corners[k]) << k;
    EXPECT_EQ(lines[k].Points[1], corners[(k + 1) % 4]) << k;
    // The frame takes its own colour with width 1, not the caller's width of 3.
    EXPECT_EQ(lines[k].Pen, (TPen{0x0000FF, 1, TPenStyle::psSolid})) << k;
    EXPECT_EQ(lines[k].Brush.Style, TBrushStyle::bsClear) << k;
  }
  EXPECT_EQ(C.Ops.back().Kind, CanvasOp::Line) << "the frame comes after the bands";
  EXPECT_EQ(C.Pen, pen);
  EXPECT_EQ(C.Brush, brush);
}

// ---- CanvTextAligned10 --------------------------------------------------------------------------

TEST_F(CanvTest, TextAlignedOnThePoint) {
  // Recording metrics: size 8 → 6 px a character, bold 7, height 12; size 7 → 5, height 10;
  // size 9 → 6, height 13. The point is (100, 50) in pixels.
  struct Case { int hAlign, vAlign, size; bool bold; const char* text; TPoint topLeft; };
  // For the centred case, "abcde" is 5 · 6 = 30 wide and 12 high, so its corner is (100 − 15, 50 −
  // 6) = (85, 44). The odd sizes show that the halves are also rounded to even.
  const Case cases[] = {
      {0, 2, 8, false, "abcde", {100, 50}},   // starts at x, top at y
      {2, 2, 8, false, "abcde", {70, 50}},    // ends at x
      {1, 2, 8, false, "abcde", {85, 50}},    // width 30 centred
      {1, 1, 8, false, "abcde", {85, 44}},    // box centred on the point
      {0, 0, 8, false, "abcde", {100, 38}},   // bottom at y
      {1, 2, 7, false, "a", {98, 50}},        // width 5: half 2.5 → 2
      {1, 2, 8, true, "abcde", {82, 50}},     // width 35: half 17.5 → 18
      {0, 1, 9, false, "a", {100, 44}},       // height 13: half 6.5 → 6
      {7, 9, 8, false, "abcde", {100, 50}},   // other values leave x and the top at the point
      {3, 0, 8, false, "abcde", {100, 38}},
  };
  for (const auto& c : cases) {
    C.Clear();
    C.Font.Size = c.size;
    C.Font.Bold = c.bold;
    // The y of 505 tenths is 50.5 pixels and goes to the even 50, so all the expected corners
    // start from there.
    CanvTextAligned10(C, static_cast<std::uint8_t>(c.hAlign), static_cast<std::uint8_t>(c.vAlign), 1000, 505, c.text);
    ASSERT_EQ(C.Count(CanvasOp::Text), 1u);
    EXPECT_EQ(C.Ops[0].Points[0], c.topLeft) << "HAlign " << c.hAlign << " VAlign " << c.vAlign << " size " << c.size;
    EXPECT_EQ(C.Ops[0].Text, c.text);
  }
}

// ---- Dash-dot lines and circles -----------------------------------------------------------------

TEST_F(CanvTest, DashDotLinePeriodsFromItsLength) {
  struct Case { int length, period; std::size_t lines; };
  // The number of periods n is length / period rounded half to even, and n periods give 2n − 1
  // lines because the last one has no short dash. So 50 gives 0.5 → 0 and nothing, 51 gives one
  // line, 150 and 250 both give n = 2 and three lines, and 300 gives five. A period that is zero,
  // negative or indefinite draws nothing.
  const Case cases[] = {
      {49, 100, 0},   {50, 100, 0},   {51, 100, 1},   {150, 100, 3},  {250, 100, 3},
      {300, 100, 5},  {300, 0, 0},    {300, -100, 0}, {300, kIndefinite, 0}, {0, 100, 0},
  };
  for (const auto& c : cases) {
    C.Clear();
    CanvDashDotLine(C, 0, 0, c.length, 0, c.period);
    EXPECT_EQ(C.Count(CanvasOp::Line), c.lines) << c.length << " / " << c.period;
  }
}

TEST_F(CanvTest, DashDotLineOfThreePeriodsIsLongShortLongShortLong) {
  // n = 3, the vector lengthened to 345 tenths, P(f) = 115·f: starts rounded, ends truncated.
  C.Pen.Color = 0x0000FF;
  CanvDashDotLine(C, 0, 0, 300, 0, 100);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 5u);
  // Long dashes start at P(0), P(1) and P(2), that is 0, 115 and 230 tenths, or pixels 0, 12 (from
  // 11.5) and 23. The lengthening lets the last long dash end close to pixel 30, the end of the
  // line.
  const int expected[][2] = {{0, 6}, {8, 10}, {12, 18}, {20, 21}, {23, 29}};
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(lines[k].Points[0], (TPoint{expected[k][0], 0})) << k;
    EXPECT_EQ(lines[k].Points[1], (TPoint{expected[k][1], 0})) << k;
    EXPECT_EQ(lines[k].Pen.Color, 0x0000FFu);
  }
}

TEST_F(CanvTest, DashDotLineFollowsItsDirection) {
  CanvDashDotLine(C, 0, 0, 0, -300, 100);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 5u);
  // The ends are cut towards zero in both directions, so this mirrors the 29 of the line along +x.
  EXPECT_EQ(lines.back().Points[1], (TPoint{0, -29}));
}

TEST_F(CanvTest, DashDotCircleChords) {
  struct Case { int periods; std::size_t chords; };
  // Each period is a short and a long chord, so 7 periods give 14. Counts of 0 … 5 are raised to
  // 6, but a negative count draws nothing instead of being raised.
  const Case cases[] = {
      {2, 12}, {0, 12}, {6, 12}, {7, 14}, {40, 80},
      {-1, 0}, {kIndefinite + 1, 0},                  // what Trunc of an indefinite value plus one gives
      {kMaxInt, 2 * CanvMaxDashPeriods},
  };
  for (const auto& c : cases) {
    C.Clear();
    CanvDashDotCircle(C, 0, 0, 1000, 0.0, c.periods);
    EXPECT_EQ(C.Count(CanvasOp::Line), c.chords) << c.periods;
  }
}

TEST_F(CanvTest, DashDotCircleShortThenLongChordFromTheStartAngle) {
  // 6 periods: s = 10°; the short dash spans 10° … 20°, the long one 30° … 60°.
  CanvDashDotCircle(C, 0, 0, 1000, 0.0, 6);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 12u);
  // The 985 tenths are 98.5 pixels and go to the even 98, while 866 goes to 87. The angles grow
  // towards +y.
  EXPECT_EQ(lines[0].Points[0], (TPoint{98, 17}));  // (985, 174) tenths
  EXPECT_EQ(lines[0].Points[1], (TPoint{94, 34}));  // (940, 342)
  EXPECT_EQ(lines[1].Points[0], (TPoint{87, 50}));  // (866, 500)
  EXPECT_EQ(lines[1].Points[1], (TPoint{50, 87}));  // (500, 866)
}

TEST_F(CanvTest, DashDotCircleWithoutAFiniteStartAngleDrawsNothing) {
  // Every chord end depends on the start angle, so without a finite one there is no valid point at
  // all.
  for (double angle : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    CanvDashDotCircle(C, 0, 0, 1000, angle, 6);
    EXPECT_TRUE(C.Ops.empty()) << angle;
  }
}

TEST_F(CanvTest, DashDotLinePeriodCountIsCapped) {
  // A length of 2·10⁹ tenths at a period of 1 would ask for two billion periods; the cap keeps the
  // loop short. The total is odd because the last short dash is left out, whereas a capped circle
  // has 2 · CanvMaxDashPeriods chords.
  CanvDashDotLine(C, -1000000000, 0, 1000000000, 0, 1);
  EXPECT_EQ(C.Count(CanvasOp::Line), 2u * CanvMaxDashPeriods - 1);
}

// ---- Indefinite coordinates ---------------------------------------------------------------------

TEST_F(CanvTest, AnIndefiniteCoordinateDrawsNothingAndChangesNothing) {
  constexpr int I = kIndefinite;
  TPoints50 fixed{};
  std::vector<TPoint> list(751);
  for (int k = 1; k <= 4; ++k) fixed[k] = list[k] = {10 * k, 20 * k};
  // One bad coordinate in the third of four points is enough to drop the whole polygon.
  fixed[3].Y = list[3].X = I;
  using Draw = void (*)(Canvas&, TPoints50&, std::vector<TPoint>&);
  struct Case { const char* name; Draw draw; };
  // Each case has the indefinite value in a single coordinate or size and valid numbers elsewhere,
  // so a check that skips one parameter is caught.
  const Case cases[] = {
      {"Line", [](Canvas& c, TPoints50&, std::vector<TPoint>&) { CanvLine(c, 0, I, 10, 10); }},
      {"Circle", [](Canvas& c, TPoints50&, std::vector<TPoint>&) { CanvCircle(c, 0, 0, I); }},
      {"Ring", [](Canvas& c, TPoints50&, std::vector<TPoint>&) { CanvRing(c, I, 0, 10, 20, 60, 1, 2); }},
      {"Rectangle", [](Canvas& c, TPoints50&, std::vector<TPoint>&) { CanvRectangle(c, 0, 0, I, 5); }},
      {"FillRect", [](Canvas& c, TPoints50&, std::vector<TPoint>&) { CanvFillRect(c, {0, 0, 5, I}); }},
      {"Gradient", [](Canvas& c, TPoints50&, std::vector<TPoint>&) { CanvGradientRect(c, I, 0, 5, 5, 0, 1, 2, true, true, 9); }},
      {"PolygonFill", [](Canvas& c, TPoints50& f, std::vector<TPoint>&) { CanvPolygonFill(c, f, 4); }},
      {"Polygon", [](Canvas& c, TPoints50&, std::vector<TPoint>& l) { CanvPolygon(c, l, 4); }},
      {"TextOut", [](Canvas& c, TPoints50&, std::vector<TPoint>&) { CanvTextOut(c, I, 0, "x"); }},
      {"TextOut10", [](Canvas& c, TPoints50&, std::vector<TPoint>&) { CanvTextOut10(c, 0, I, "x"); }},
      {"TextAligned10", [](Canvas& c, TPoints50&, std::vector<TPoint>&) { CanvTextAligned10(c, 1, 1, I, 0, "x"); }},
      {"DashDotLine", [](Canvas& c, TPoints50&, std::vector<TPoint>&) { CanvDashDotLine(c, 0, 0, I, 0, 10); }},
      {"DashDotCircle", [](Canvas& c, TPoints50&, std::vector<TPoint>&) { CanvDashDotCircle(c, 0, 0, I, 0, 6); }},
  };
  const TPen pen{0x123456, 3, TPenStyle::psSolid};
  const TBrush brush{0xABCDEF, TBrushStyle::bsSolid};
  for (const auto& c : cases) {
    C.Clear();
    C.Pen = pen;
    C.Brush = brush;
    c.draw(C, fixed, list);
    EXPECT_TRUE(C.Ops.empty()) << c.name;
    // A call that gives up must do so before it changes the pen or brush, or else put them back.
    EXPECT_EQ(C.Pen, pen) << c.name;
    EXPECT_EQ(C.Brush, brush) << c.name;
  }
}

TEST_F(CanvTest, PolylineSkipsOnlyTheSegmentsOfAnIndefinitePoint) {
  std::vector<TPoint> list(751);
  for (int k = 1; k <= 5; ++k) list[k] = {100 * k, 0};
  // Only y is indefinite here, yet the point counts as missing. The segments 2–3 and 3–4 go, 1–2
  // and 4–5 stay, and the gap is not bridged by a line from 2 to 4.
  list[3].Y = kIndefinite;
  CanvPolyline(C, list, 5);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Points[0], (TPoint{10, 0}));
  EXPECT_EQ(lines[1].Points[0], (TPoint{40, 0}));
}

// ---- The recording canvas itself ----------------------------------------------------------------

TEST(RecordingCanvas, FixedMetricsCountCharactersNotBytes) {
  RecordingCanvas C;
  C.Font.Size = 8;
  // In UTF-8 the "ä" takes two bytes, so the word has five characters but six bytes: 5 · 6 = 30,
  // where counting bytes would give 36.
  EXPECT_EQ(C.TextWidth("Zähne"), 30);
  EXPECT_EQ(C.TextWidth(""), 0);
  EXPECT_EQ(C.TextHeight("#"), 12);
  C.Font.Bold = true;
  EXPECT_EQ(C.TextWidth("Zähne"), 35);
  C.Font.Size = 16;
  EXPECT_EQ(C.TextHeight("#"), 24);
}

TEST(RecordingCanvas, RecordsStateAndBrushOriginWithEachCall) {
  RecordingCanvas C;
  C.SetBrushOrigin(4, 0);
  C.Brush = {0x00FF00, TBrushStyle::bsDiagCross};
  C.Ellipse(0, 0, 10, 10);
  C.SetBrushOrigin(8, 0);
  C.Brush.Style = TBrushStyle::bsSolid;
  C.MoveTo(1, 2);
  C.LineTo(3, 4);
  // MoveTo leaves no record of its own; its point becomes the first of the two points of the
  // following LineTo.
  ASSERT_EQ(C.Ops.size(), 2u);
  // The origin was moved and the brush changed after the ellipse, so finding the old values here
  // shows that each record holds its own copy of the state.
  EXPECT_EQ(C.Ops[0].BrushOrigin, (TPoint{4, 0}));
  EXPECT_EQ(C.Ops[0].Brush.Style, TBrushStyle::bsDiagCross);
  EXPECT_EQ(C.Ops[1].BrushOrigin, (TPoint{8, 0}));
  EXPECT_EQ(C.Ops[1].Points, (std::vector<TPoint>{{1, 2}, {3, 4}}));
  EXPECT_EQ(C.Count(CanvasOp::Line), 1u);
}

}  // namespace CanvTestFile
}  // namespace tavrix
