/*
 * Draws polygons, hairlines and wide lines into small in-memory pixel buffers and checks which
 * pixels received the marker value. A test hands its Board's Buffer to one of the drawing
 * functions and then reads the Pixels behind it through At and Count. Fills leave out the right
 * and bottom edge and hairlines their end pixel, while wide lines reach past both ends with round
 * caps.
 */
#include "foundation/ScanlineFill.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrix {
namespace ScanlineFillTestFile {

// A small buffer that counts how often each pixel was written with the marker value.
struct Board {
  static constexpr int W = 24, H = 20;
  std::vector<std::uint32_t> Pixels = std::vector<std::uint32_t>(W * H, 0);
  // Points into Pixels, so it is good only while the Board lives. Rows follow each other without
  // padding, hence W for two of the values.
  PixelBuffer Buffer() { return {Pixels.data(), W, W, H}; }
  std::uint32_t At(int x, int y) const { return Pixels[y * W + x]; }
  int Count(std::uint32_t v) const { return static_cast<int>(std::count(Pixels.begin(), Pixels.end(), v)); }
};

TEST(ScanlineFill, RectangleCoversPixelsUpToButNotIncludingRightAndBottom) {
  Board b;
  const TPoint rect[] = {{2, 3}, {7, 3}, {7, 6}, {2, 6}};
  ScanlineFill(b.Buffer(), rect, 4, 1);
  EXPECT_EQ(b.Count(1), 5 * 3);
  EXPECT_EQ(b.At(2, 3), 1u);
  EXPECT_EQ(b.At(6, 5), 1u);
  EXPECT_EQ(b.At(7, 5), 0u);
  EXPECT_EQ(b.At(6, 6), 0u);
}

TEST(ScanlineFill, TouchingPolygonsTileWithoutGapOrOverlap) {
  // A fan of wedges around a centre, like the teeth of a disc: every pixel of the square is
  // covered by exactly one wedge.
  const TPoint c{10, 10};
  const TPoint ring[] = {{2, 2}, {10, 1}, {18, 2}, {19, 10}, {18, 18}, {10, 19}, {2, 18}, {1, 10}};
  Board sum;
  for (int k = 0; k < 8; ++k) {
    Board one;
    const TPoint wedge[] = {c, ring[k], ring[(k + 1) % 8]};
    ScanlineFill(one.Buffer(), wedge, 3, 1);
    // Each wedge writes 1, so the sum tells how many wedges took a pixel; one on a shared edge
    // must not reach 2.
    for (int i = 0; i < Board::W * Board::H; ++i) sum.Pixels[i] += one.Pixels[i];
  }
  EXPECT_EQ(sum.Count(2), 0);
  Board whole;
  ScanlineFill(whole.Buffer(), ring, 8, 1);
  EXPECT_EQ(sum.Pixels, whole.Pixels);
}

TEST(ScanlineFill, EvenOddLeavesTheInnerLoopOfARingOpen) {
  Board b;
  const TPoint ring[] = {{1, 1}, {21, 1}, {21, 19}, {1, 19}, {1, 1}, {6, 6}, {16, 6}, {16, 14}, {6, 14}, {6, 6}};
  // The link from (1, 1) to (6, 6) is walked once in and once back, so the two loops form one
  // outline and the link cancels out. A row through (10, 10) crosses both loops on its way in, an
  // even number.
  ScanlineFill(b.Buffer(), ring, 10, 1);
  EXPECT_EQ(b.At(3, 3), 1u);
  EXPECT_EQ(b.At(10, 10), 0u);
}

TEST(ScanlineFill, ClipsToTheBufferAndIgnoresDegenerateInput) {
  Board b;
  const TPoint huge[] = {{-500000, -500000}, {500000, -500000}, {500000, 500000}, {-500000, 500000}};
  ScanlineFill(b.Buffer(), huge, 4, 7);
  EXPECT_EQ(b.Count(7), Board::W * Board::H);
  Board e;
  const TPoint flat[] = {{1, 5}, {20, 5}, {10, 5}};
  ScanlineFill(e.Buffer(), flat, 3, 7);
  ScanlineFill(e.Buffer(), flat, 2, 7);
  ScanlineFill(e.Buffer(), nullptr, 3, 7);
  ScanlineFill({}, flat, 3, 7);
  EXPECT_EQ(e.Count(7), 0);
}

TEST(Hairline, LeavesOutTheEndPixel) {
  struct Case { int x1, y1, x2, y2, pixels; };
  // The count is the larger of the two distances: (8, 2) to (2, 5) spans 6 and 3, so 6 pixels.
  const Case cases[] = {{0, 0, 5, 0, 5}, {3, 3, 3, 9, 6}, {0, 0, 4, 4, 4}, {8, 2, 2, 5, 6}, {4, 4, 4, 4, 0}};
  for (const auto& c : cases) {
    Board b;
    Hairline(b.Buffer(), c.x1, c.y1, c.x2, c.y2, 1);
    EXPECT_EQ(b.Count(1), c.pixels) << c.x1 << "," << c.y1 << " → " << c.x2 << "," << c.y2;
    if (c.pixels > 0) {
      EXPECT_EQ(b.At(c.x1, c.y1), 1u);
      EXPECT_EQ(b.At(c.x2, c.y2), 0u);
    }
  }
}

TEST(Hairline, OutsideTheBufferWritesNothing) {
  Board b;
  Hairline(b.Buffer(), -100, -5, 100, -5, 1);
  Hairline(b.Buffer(), -3, -3, 30, 30, 1);  // crosses: only the inside part
  EXPECT_GT(b.Count(1), 0);
  // Only pixels with x = y from 0 to 19 lie on the line and in the buffer, so at most 20.
  EXPECT_LE(b.Count(1), Board::H);
}

TEST(WideLine, CoversItsBandAndRoundCapsSymmetrically) {
  Board b;
  WideLine(b.Buffer(), 5, 10, 15, 10, 5, 1);  // 5 wide: rows 8..12, caps of radius 2.5
  for (int x = 5; x <= 15; ++x)
    for (int y = 8; y <= 12; ++y) EXPECT_EQ(b.At(x, y), 1u) << x << "," << y;
  EXPECT_EQ(b.At(10, 7), 0u);
  EXPECT_EQ(b.At(10, 13), 0u);
  EXPECT_EQ(b.At(3, 10), 1u);   // the cap reaches 2 pixels beyond the end
  EXPECT_EQ(b.At(17, 10), 1u);
  EXPECT_EQ(b.At(2, 10), 0u);
  EXPECT_EQ(b.At(18, 10), 0u);
  // From the end (5, 10) this is √8, about 2.83, away, beyond the radius of 2.5.
  EXPECT_EQ(b.At(3, 8), 0u);    // the cap is round, not square
}

TEST(WideLine, ZeroLengthIsADotAndFarOutsideWritesNothing) {
  Board dot;
  WideLine(dot.Buffer(), 10, 10, 10, 10, 3, 1);
  EXPECT_EQ(dot.Count(1), 9);  // the 3 × 3 pixels whose centres lie within radius 1.5
  Board none;
  WideLine(none.Buffer(), -900000, -50, 900000, -50, 9, 1);
  WideLine(none.Buffer(), 4, 4, 8, 8, 0, 1);
  EXPECT_EQ(none.Count(1), 0);
}

}  // namespace ScanlineFillTestFile
}  // namespace tavrix
