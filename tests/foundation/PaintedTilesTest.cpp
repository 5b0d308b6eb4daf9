// The coarse record of where a canvas has painted: tiles of 8 × 8 pixels, stamps, the list of
// newly stamped tiles, and marks of lines that cover every pixel the line routines set.
#include "foundation/PaintedTiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "foundation/ScanlineFill.h"

namespace tavrix {
namespace PaintedTilesTestFile {

constexpr int kW = 50, kH = 30;  // 7 × 4 tiles, the last column and row partly outside

int TileAt(int X, int Y) { return Y / 8 * 7 + X / 8; }

std::set<int> Marked(const PaintedTiles& T, std::uint64_t Stamp) {
  std::set<int> tiles;
  for (int k = 0; k < T.Columns() * T.Rows(); ++k)
    if (T.StampOf(k) == Stamp) tiles.insert(k);
  return tiles;
}

TEST(PaintedTiles, CoverThePictureInTilesOfEightPixels) {
  const PaintedTiles t(kW, kH);
  EXPECT_EQ(t.Columns(), 7);
  EXPECT_EQ(t.Rows(), 4);
  for (int k = 0; k < 28; ++k) EXPECT_EQ(t.StampOf(k), 0u) << "nothing painted yet";
  const PaintedTiles empty(0, -3);
  EXPECT_EQ(empty.Columns(), 0);
  EXPECT_EQ(empty.Rows(), 0);
}

TEST(PaintedTiles, RectanglesMarkTheirTilesWithTheCurrentStamp) {
  PaintedTiles t(kW, kH);
  const std::uint64_t first = t.Stamp();
  t.MarkRect(7, 3, 8, 3);  // the pixels either side of a tile boundary
  EXPECT_EQ(Marked(t, first), (std::set<int>{0, 1}));
  const std::uint64_t second = t.NextStamp();
  EXPECT_GT(second, first);
  t.MarkRect(20, 25, 17, 14);  // corners in either order
  EXPECT_EQ(Marked(t, second), (std::set<int>{TileAt(16, 8), TileAt(16, 16), TileAt(16, 24)}));
  EXPECT_EQ(t.StampOf(0), first) << "a tile keeps the stamp of its last mark";
  t.MarkRect(-40, -40, 100, -1);  // above the picture
  t.MarkRect(56, 0, 900, 29);     // right of its last column of tiles
  EXPECT_EQ(Marked(t, second).size(), 3u);
  t.MarkRect(-1000000, -1000000, 1000000, 1000000);
  EXPECT_EQ(Marked(t, second).size(), 28u);
}

TEST(PaintedTiles, ListsEachTileThatAStampReachesFirst) {
  PaintedTiles t(kW, kH);
  t.MarkRect(0, 0, 9, 0);  // tiles 0 and 1 with the first stamp
  std::vector<int> listed;
  t.NextStamp();
  t.CollectInto(&listed);
  t.MarkRect(8, 0, 17, 0);  // tiles 1 and 2: 1 had an older stamp, so it is listed too
  t.MarkRect(3, 3, 12, 4);  // tiles 0 and 1 again: 1 is already listed
  t.CollectInto(nullptr);
  t.MarkRect(40, 20, 40, 20);
  EXPECT_EQ(listed, (std::vector<int>{1, 2, 0}));
}

TEST(PaintedTiles, ALongSlantingLineMarksABandNotItsBox) {
  PaintedTiles t(kW, kH);
  t.MarkLine(0, 0, 49, 29, 0);
  const std::set<int> marked = Marked(t, t.Stamp());
  EXPECT_TRUE(marked.count(TileAt(0, 0)));
  EXPECT_TRUE(marked.count(TileAt(24, 14)));
  EXPECT_TRUE(marked.count(TileAt(49, 29)));
  EXPECT_FALSE(marked.count(TileAt(49, 0))) << "the far corners of the box stay unmarked";
  EXPECT_FALSE(marked.count(TileAt(0, 29)));
  PaintedTiles far(kW, kH);
  far.MarkLine(-900000, -500, 900000, -500, 4);  // far above: nothing
  far.MarkLine(-900000, 12, 900000, 12, 0);      // across the picture: its row of tiles
  EXPECT_EQ(Marked(far, far.Stamp()), (std::set<int>{7, 8, 9, 10, 11, 12, 13}));
}

TEST(PaintedTiles, LineMarksHoldEveryPixelTheLineRoutinesSet) {
  // The screen canvas marks a line with a reach of half its pen and one pixel.
  std::mt19937 random(3);
  for (int n = 0; n < 400; ++n) {
    const int x1 = static_cast<int>(random() % 70) - 10, y1 = static_cast<int>(random() % 50) - 10;
    const int x2 = static_cast<int>(random() % 70) - 10, y2 = static_cast<int>(random() % 50) - 10;
    const int width = 1 + static_cast<int>(random() % 7);
    std::vector<std::uint32_t> pixels(kW * kH, 0);
    const PixelBuffer buffer{pixels.data(), kW, kW, kH};
    if (width == 1)
      Hairline(buffer, x1, y1, x2, y2, 1);
    else
      WideLine(buffer, x1, y1, x2, y2, width, 1);
    PaintedTiles t(kW, kH);
    t.MarkLine(x1, y1, x2, y2, width / 2 + 1);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        if (pixels[y * kW + x] != 1) continue;
        ASSERT_EQ(t.StampOf(TileAt(x, y)), t.Stamp())
            << "pixel " << x << ", " << y << " of the line " << x1 << ", " << y1 << " → " << x2
            << ", " << y2 << " width " << width;
      }
  }
}

}  // namespace PaintedTilesTestFile
}  // namespace tavrix
