#include "foundation/PaintedTiles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tavrix {

namespace {

constexpr int kTile = PaintedTiles::TileSize;

// Tiles along a picture side of Pixels pixels.
int TilesFor(int Pixels) { return Pixels > 0 ? (Pixels + kTile - 1) / kTile : 0; }

}  // namespace

PaintedTiles::PaintedTiles(int Width, int Height)
    : ColumnCount(TilesFor(Width)),
      RowCount(TilesFor(Height)),
      Stamps(static_cast<std::size_t>(ColumnCount) * static_cast<std::size_t>(RowCount), 0) {}

void PaintedTiles::MarkTiles(long long Left, long long Top, long long Right, long long Bottom) {
  if (Left > Right) std::swap(Left, Right);
  if (Top > Bottom) std::swap(Top, Bottom);
  if (Right < 0 || Bottom < 0) return;
  const long long firstColumn = std::max(Left, 0LL) >> TileShift;
  const long long firstRow = std::max(Top, 0LL) >> TileShift;
  const long long lastColumn = std::min(Right >> TileShift, ColumnCount - 1LL);
  const long long lastRow = std::min(Bottom >> TileShift, RowCount - 1LL);
  for (long long row = firstRow; row <= lastRow; ++row)
    for (long long column = firstColumn; column <= lastColumn; ++column) {
      const int tile = static_cast<int>(row * ColumnCount + column);
      if (Stamps[tile] == Current) continue;
      Stamps[tile] = Current;
      if (Collect != nullptr) Collect->push_back(tile);
    }
}

void PaintedTiles::MarkRect(int Left, int Top, int Right, int Bottom) {
  MarkTiles(Left, Top, Right, Bottom);
}

void PaintedTiles::MarkLine(int X1, int Y1, int X2, int Y2, int Reach) {
  // Most lines of a picture are short: their box is no bigger than the band along them.
  if (std::abs(static_cast<long long>(X2) - X1) <= kTile &&
      std::abs(static_cast<long long>(Y2) - Y1) <= kTile) {
    const long long reach = std::max(Reach, 0) + 1LL;
    MarkTiles(std::min(X1, X2) - reach, std::min(Y1, Y2) - reach, std::max(X1, X2) + reach,
              std::max(Y1, Y2) + reach);
    return;
  }
  // One more pixel for the rounding of the pieces' ends below.
  const double reach = std::max(Reach, 0) + 1.0;
  // The part of the segment that can reach the picture (Liang–Barsky), so that a line from far
  // outside costs no more than one across the picture.
  const double x1 = X1, y1 = Y1;
  const double dx = static_cast<double>(X2) - X1, dy = static_cast<double>(Y2) - Y1;
  double from = 0, to = 1;
  auto clip = [&](double p, double q) {  // keeps the part of t in [from, to] where p·t ≤ q
    if (p == 0) return q >= 0;
    if (p < 0)
      from = std::max(from, q / p);
    else
      to = std::min(to, q / p);
    return from <= to;
  };
  const double right = static_cast<double>(ColumnCount) * kTile,
               bottom = static_cast<double>(RowCount) * kTile;
  if (!clip(-dx, x1 + reach) || !clip(dx, right + reach - x1) || !clip(-dy, y1 + reach) ||
      !clip(dy, bottom + reach - y1))
    return;
  // Pieces no longer than a tile, each marked with its box widened by the reach: a long slanting
  // line marks a band of tiles along it, not its whole bounding box.
  const double length = std::max(std::abs(dx), std::abs(dy)) * (to - from);
  const int pieces = static_cast<int>(length / kTile) + 1;
  auto x = [&](double t) { return x1 + dx * t; };
  auto y = [&](double t) { return y1 + dy * t; };
  for (int k = 0; k < pieces; ++k) {
    const double a = from + (to - from) * k / pieces, b = from + (to - from) * (k + 1) / pieces;
    MarkTiles(static_cast<long long>(std::floor(std::min(x(a), x(b)) - reach)),
              static_cast<long long>(std::floor(std::min(y(a), y(b)) - reach)),
              static_cast<long long>(std::ceil(std::max(x(a), x(b)) + reach)),
              static_cast<long long>(std::ceil(std::max(y(a), y(b)) + reach)));
  }
}

}  // namespace tavrix
