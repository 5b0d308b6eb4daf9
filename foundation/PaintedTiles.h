// Where a canvas has painted, kept coarsely: the picture is cut into tiles of 8 × 8 pixels, and
// each tile holds the stamp that was current when a primitive last painted into it. A tile is
// marked whenever a primitive may have painted one of its pixels, so the record errs only towards
// "painted".
//
// The screen canvas keeps one to put kept painting back only where something has painted over it
// since (QImageCanvas::KeepPainting).
#pragma once

#include <cstdint>
#include <vector>

namespace tavrix {

class PaintedTiles {
 public:
  static constexpr int TileShift = 3;             // tiles of 8 × 8 pixels
  static constexpr int TileSize = 1 << TileShift;  // pixels along a tile's side

  // A picture of Width × Height pixels with nothing painted yet; marks outside it are dropped.
  PaintedTiles(int Width, int Height);

  int Columns() const { return ColumnCount; }  // tiles across
  int Rows() const { return RowCount; }        // tiles down

  // The stamp that marks carry from now on; NextStamp starts a new one, later than any before.
  std::uint64_t Stamp() const { return Current; }
  std::uint64_t NextStamp() { return ++Current; }
  // The stamp of tile Tile's last mark (tiles are numbered row by row from 0); 0 when none.
  std::uint64_t StampOf(int Tile) const { return Stamps[static_cast<std::size_t>(Tile)]; }

  // Marks the tiles of the pixels Left … Right, Top … Bottom (inclusive, in either order).
  void MarkRect(int Left, int Top, int Right, int Bottom);
  // Marks the tiles of the pixels within Reach pixels of the segment between the pixels
  // (X1, Y1) and (X2, Y2), both ends included (and a pixel more, to be safe).
  void MarkLine(int X1, int Y1, int X2, int Y2, int Reach);

  // While a list is given, every tile that a mark gives the current stamp for the first time is
  // added to it: after a NextStamp, the tiles of what is painted until the list is taken away.
  void CollectInto(std::vector<int>* Tiles) { Collect = Tiles; }

 private:
  void MarkTiles(long long Left, long long Top, long long Right, long long Bottom);

  int ColumnCount = 0;                  // tiles across
  int RowCount = 0;                     // tiles down
  std::vector<std::uint64_t> Stamps;    // per tile, row by row: the stamp of its last mark; 0 none
  std::uint64_t Current = 1;            // the stamp of marks made now
  std::vector<int>* Collect = nullptr;  // where newly stamped tiles are listed; null: nowhere
};

}  // namespace tavrix
