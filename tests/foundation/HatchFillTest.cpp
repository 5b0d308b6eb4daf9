// The diagonal-cross hatch the screen canvas paints itself: the 8 × 8 pattern and its phase at the
// brush origin, the same pixels as the solid fill of the polygon (even-odd, up to but not including
// the right and bottom edge), and clipping at the picture's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "foundation/ScanlineFill.h"

namespace tavrix {
namespace HatchFillTestFile {

constexpr std::uint32_t kHatch = 1, kOld = 7;

// One period of the pattern with the brush origin at (0, 0): the rows QPainter's
// DiagCrossPattern painted for the screen canvas before it painted hatches itself.
constexpr std::array<std::string_view, 8> kPattern = {
    "#......#",
    ".#....#.",
    "..#..#..",
    "...##...",
    "...##...",
    "..#..#..",
    ".#....#.",
    "#......#",
};

bool PatternSet(int X, int Y, int OriginX, int OriginY) {
  const int px = ((X - OriginX) % 8 + 8) % 8, py = ((Y - OriginY) % 8 + 8) % 8;
  return kPattern[static_cast<std::size_t>(py)][static_cast<std::size_t>(px)] == '#';
}

// A small picture whose pixels all hold kOld until something paints them.
struct Board {
  static constexpr int W = 27, H = 21;
  std::vector<std::uint32_t> Pixels = std::vector<std::uint32_t>(W * H, kOld);
  PixelBuffer Buffer() { return {Pixels.data(), W, W, H}; }
  std::uint32_t At(int x, int y) const { return Pixels[y * W + x]; }
  int Count(std::uint32_t v) const {
    return static_cast<int>(std::count(Pixels.begin(), Pixels.end(), v));
  }
};

TEST(HatchFill, PatternIsBothDiagonalsOfAnEightPixelSquare) {
  for (int y = 0; y < 8; ++y) {
    int set = 0;
    for (int x = 0; x < 8; ++x) {
      const bool diagonal = x == y || x + y == 7;
      EXPECT_EQ(PatternSet(x, y, 0, 0), diagonal) << x << ", " << y;
      set += diagonal;
    }
    EXPECT_EQ(set, 2) << "row " << y;
  }
}

TEST(HatchFill, RepeatsEveryEightPixelsFromTheBrushOrigin) {
  const TPoint all[] = {{0, 0}, {Board::W, 0}, {Board::W, Board::H}, {0, Board::H}};
  struct Origin { int X, Y; };
  for (const Origin o : {Origin{0, 0}, Origin{4, 0}, Origin{8, 0}, Origin{3, -2}, Origin{-13, 21}}) {
    Board b;
    HatchFill(b.Buffer(), all, 4, kHatch, o.X, o.Y);
    for (int y = 0; y < Board::H; ++y)
      for (int x = 0; x < Board::W; ++x)
        EXPECT_EQ(b.At(x, y), PatternSet(x, y, o.X, o.Y) ? kHatch : kOld)
            << x << ", " << y << " from origin " << o.X << ", " << o.Y;
  }
  // Spacing: along a row, the lines of one diagonal come back after 8 pixels.
  Board b;
  HatchFill(b.Buffer(), all, 4, kHatch, 0, 0);
  for (int y = 0; y < Board::H; ++y)
    for (int x = 0; x + 8 < Board::W; ++x) EXPECT_EQ(b.At(x, y), b.At(x + 8, y)) << x << ", " << y;
}

TEST(HatchFill, TheSecondPassOfASectionViewShiftsThePatternByFourPixels) {
  // The drawing pass hatches a gear twice, with the origin at (4, 0) and then (8, 0).
  const TPoint all[] = {{0, 0}, {Board::W, 0}, {Board::W, Board::H}, {0, Board::H}};
  Board first, second;
  HatchFill(first.Buffer(), all, 4, kHatch, 4, 0);
  HatchFill(second.Buffer(), all, 4, kHatch, 8, 0);
  for (int y = 0; y < Board::H; ++y)
    for (int x = 4; x < Board::W; ++x) EXPECT_EQ(first.At(x, y), second.At(x - 4, y));
  EXPECT_EQ(first.At(4, 0), kHatch);
  EXPECT_EQ(first.At(0, 0), kOld);
  EXPECT_EQ(second.At(0, 0), kHatch);
}

// Pixels of the solid fill of the same polygon, as a mask.
std::vector<bool> SolidMask(const TPoint* Points, int Count) {
  Board b;
  ScanlineFill(b.Buffer(), Points, Count, kHatch);
  std::vector<bool> mask(Board::W * Board::H);
  for (int i = 0; i < Board::W * Board::H; ++i) mask[i] = b.Pixels[i] == kHatch;
  return mask;
}

TEST(HatchFill, CoversThePixelsOfTheSolidFillAndLeavesTheGapsAlone) {
  // Slanting edges through pixel centres, a vertex on a row, and right and bottom edges.
  const std::vector<std::vector<TPoint>> polygons = {
      {{3, 2}, {20, 5}, {9, 18}},
      {{1, 1}, {25, 1}, {25, 19}, {1, 19}},
      {{2, 10}, {13, 1}, {24, 10}, {13, 19}},
      {{5, 3}, {22, 4}, {6, 17}, {21, 16}},  // crossing itself: the even-odd inside
  };
  for (const auto& polygon : polygons) {
    const std::vector<bool> solid = SolidMask(polygon.data(), static_cast<int>(polygon.size()));
    Board b;
    HatchFill(b.Buffer(), polygon.data(), static_cast<int>(polygon.size()), kHatch, 2, 5);
    int hatched = 0;
    for (int y = 0; y < Board::H; ++y)
      for (int x = 0; x < Board::W; ++x) {
        const bool want = solid[y * Board::W + x] && PatternSet(x, y, 2, 5);
        EXPECT_EQ(b.At(x, y), want ? kHatch : kOld) << x << ", " << y;
        hatched += want;
      }
    EXPECT_GT(hatched, 10);
  }
}

TEST(HatchFill, EvenOddLeavesTheInnerLoopOfARingOpen) {
  // Outer square, then inner square, both closed: a frame 5 pixels wide.
  const TPoint ring[] = {{1, 1}, {26, 1}, {26, 20}, {1, 20}, {1, 1},
                         {6, 6}, {21, 6}, {21, 15}, {6, 15}, {6, 6}};
  Board b;
  HatchFill(b.Buffer(), ring, 10, kHatch, 0, 0);
  for (int y = 0; y < Board::H; ++y)
    for (int x = 0; x < Board::W; ++x) {
      const bool frame = x >= 1 && x < 26 && y >= 1 && y < 20 && !(x >= 6 && x < 21 && y >= 6 && y < 15);
      EXPECT_EQ(b.At(x, y), frame && PatternSet(x, y, 0, 0) ? kHatch : kOld) << x << ", " << y;
    }
  EXPECT_EQ(b.At(10, 10), kOld) << "(10, 10) lies on the pattern, but in the hole";
  EXPECT_TRUE(PatternSet(10, 10, 0, 0));
}

TEST(HatchFill, ClipsAtThePicturesEdge) {
  // A polygon reaching far past every edge hatches the whole picture, in phase with its origin.
  const TPoint huge[] = {{-500000, -400000}, {600000, -500000}, {500000, 500000}, {-600000, 400000}};
  Board b;
  HatchFill(b.Buffer(), huge, 4, kHatch, -3, 1);
  for (int y = 0; y < Board::H; ++y)
    for (int x = 0; x < Board::W; ++x)
      EXPECT_EQ(b.At(x, y), PatternSet(x, y, -3, 1) ? kHatch : kOld) << x << ", " << y;
  // One hanging over the left and bottom edges keeps to the picture and to its own inside.
  const TPoint corner[] = {{-10, 12}, {9, 12}, {9, 40}, {-10, 40}};
  Board c;
  HatchFill(c.Buffer(), corner, 4, kHatch, 0, 0);
  for (int y = 0; y < Board::H; ++y)
    for (int x = 0; x < Board::W; ++x)
      EXPECT_EQ(c.At(x, y), x < 9 && y >= 12 && PatternSet(x, y, 0, 0) ? kHatch : kOld)
          << x << ", " << y;
  // Entirely outside, degenerate or without a picture: nothing.
  Board e;
  const TPoint outside[] = {{30, 2}, {40, 2}, {35, 9}};
  const TPoint flat[] = {{1, 5}, {20, 5}, {10, 5}};
  HatchFill(e.Buffer(), outside, 3, kHatch, 0, 0);
  HatchFill(e.Buffer(), flat, 3, kHatch, 0, 0);
  HatchFill(e.Buffer(), flat, 2, kHatch, 0, 0);
  HatchFill(e.Buffer(), nullptr, 3, kHatch, 0, 0);
  HatchFill({}, huge, 4, kHatch, 0, 0);
  EXPECT_EQ(e.Count(kOld), Board::W * Board::H);
}

}  // namespace HatchFillTestFile
}  // namespace tavrix
