#include "foundation/ScanlineFill.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace tavrix {

namespace {

struct Edge {
  double Top;     // y where the edge starts (smaller y)
  double Bottom;  // y where it ends
  double X;       // x at the current scan line
  double Slope;   // dx per row
};

// The first pixel whose centre x + 0.5 is not left of X, within 0 .. Width.
int FirstPixelFrom(double X, int Width) {
  const double edge = std::clamp(X - 0.5, -1.0, static_cast<double>(Width));
  int pixel = static_cast<int>(edge);  // towards zero; edge ≥ −1
  if (pixel < edge) ++pixel;
  return std::max(pixel, 0);
}

// Pixels whose centre x + 0.5 lies in [From, To), clipped to the row.
void FillSpan(std::uint32_t* Row, int Width, double From, double To, std::uint32_t Value) {
  const int x0 = FirstPixelFrom(From, Width), x1 = FirstPixelFrom(To, Width);
  if (x0 < x1) std::fill(Row + x0, Row + x1, Value);
}

// The same pixels of a row, painted with Value only where the hatch sets them.
struct HatchSpan {
  int OriginX;
  int OriginY;
  std::uint32_t Value;

  void operator()(std::uint32_t* Row, int RowIndex, int Width, double From, double To) const {
    const int x0 = FirstPixelFrom(From, Width), x1 = FirstPixelFrom(To, Width);
    if (x0 >= x1) return;
    // Unsigned differences wrap, so the phase of any origin comes out right.
    const unsigned py = (static_cast<unsigned>(RowIndex) - static_cast<unsigned>(OriginY)) & 7u;
    // The two columns of the pattern in this row: one on each diagonal (they never meet).
    for (const unsigned px : {py, 7u - py}) {
      const unsigned phase = (static_cast<unsigned>(OriginX) + px - static_cast<unsigned>(x0)) & 7u;
      for (int x = x0 + static_cast<int>(phase); x < x1; x += 8) Row[x] = Value;
    }
  }
};

// Insertion for the short lists of teeth and lines, a full sort for long outlines. Kept out of
// line: inlined into a caller with a four-edge array, the compiler takes the sort's unused reach
// for an overrun.
[[gnu::noinline]] void SortByTop(Edge* Edges, int Count) {
  if (Count > 16) {
    std::sort(Edges, Edges + Count, [](const Edge& l, const Edge& r) { return l.Top < r.Top; });
    return;
  }
  for (int i = 1; i < Count; ++i) {
    const Edge e = Edges[i];
    int j = i;
    for (; j > 0 && Edges[j - 1].Top > e.Top; --j) Edges[j] = Edges[j - 1];
    Edges[j] = e;
  }
}

// Edges are half-open in y, so a vertex on a scan line's centre counts once; level edges never
// cross a centre and are left out. Sorted by their top.
template <typename Point>
int CollectEdges(const Point* Points, int Count, Edge* Edges) {
  int n = 0;
  for (int k = 0; k < Count; ++k) {
    const Point a = Points[k], b = Points[k + 1 < Count ? k + 1 : 0];
    if (a.Y == b.Y) continue;
    const Point& upper = a.Y < b.Y ? a : b;
    const Point& lower = a.Y < b.Y ? b : a;
    const double slope = (double(lower.X) - upper.X) / (double(lower.Y) - upper.Y);
    Edges[n++] = {double(upper.Y), double(lower.Y), double(upper.X), slope};
  }
  SortByTop(Edges, n);
  return n;
}

// The crossing of one active edge with each row: the edge is active for the rows whose centres
// lie in [Top, Bottom), and X steps by Slope from row to row.
struct ActiveEdge {
  int LastRow;  // the last row whose centre lies above Bottom
  double X;
  double Slope;
};

// The first row whose centre y + 0.5 is not above Y.
int FirstRowFrom(double Y) {
  const double edge = Y - 0.5;
  int row = static_cast<int>(edge);  // towards zero
  if (row < edge) ++row;
  return row;
}

// Walks the rows whose centres lie inside the even-odd polygon of Edges and hands each inside
// span [From, To) of crossings to Span(Row, RowIndex, Width, From, To). Most polygons of a picture
// are the thin wedges of gear teeth, two crossings a row for most of their height, so the rows
// with exactly two active edges take a short way.
template <typename SpanPainter>
void FillEdges(const PixelBuffer& Target, Edge* Edges, int EdgeCount, ActiveEdge* Active,
               double* Crossings, const SpanPainter& Span) {
  if (EdgeCount == 0) return;
  double bottom = Edges[0].Bottom;
  for (int k = 1; k < EdgeCount; ++k) bottom = std::max(bottom, Edges[k].Bottom);
  const int firstRow = static_cast<int>(std::max(std::ceil(Edges[0].Top - 0.5), 0.0));
  const int lastRow = static_cast<int>(std::min(std::ceil(bottom - 0.5) - 1, Target.Height - 1.0));
  if (firstRow > lastRow) return;
  int active = 0, next = 0;
  std::uint32_t* line = Target.Pixels + static_cast<std::ptrdiff_t>(firstRow) * Target.Stride;
  for (int row = firstRow; row <= lastRow; ++row, line += Target.Stride) {
    const double yc = row + 0.5;
    while (next < EdgeCount && Edges[next].Top <= yc) {
      const Edge& e = Edges[next++];
      // Rows up to the one before Bottom's; an edge below the picture ends with it.
      const int last = std::min(FirstRowFrom(e.Bottom) - 1, lastRow);
      if (last >= row) Active[active++] = {last, e.X + (yc - e.Top) * e.Slope, e.Slope};
    }
    if (active == 2) {
      const double a = Active[0].X, b = Active[1].X;
      Active[0].X += Active[0].Slope;
      Active[1].X += Active[1].Slope;
      Span(line, row, Target.Width, std::min(a, b), std::max(a, b));
    } else {
      int crossings = 0;
      for (int i = 0; i < active; ++i) {
        // Insertion into the sorted crossings: mostly two or four of them.
        const double x = Active[i].X;
        int j = crossings++;
        for (; j > 0 && Crossings[j - 1] > x; --j) Crossings[j] = Crossings[j - 1];
        Crossings[j] = x;
        Active[i].X += Active[i].Slope;
      }
      for (int i = 0; i + 1 < crossings; i += 2)
        Span(line, row, Target.Width, Crossings[i], Crossings[i + 1]);
    }
    // Edges whose last row this was: the last active one takes each one's place.
    for (int i = 0; i < active;)
      if (Active[i].LastRow <= row)
        Active[i] = Active[--active];
      else
        ++i;
  }
}

// A solid span: every pixel of it.
struct SolidSpan {
  std::uint32_t Value;

  void operator()(std::uint32_t* Row, int, int Width, double From, double To) const {
    FillSpan(Row, Width, From, To, Value);
  }
};

// The polygon Points[0 .. Count−1] with Span, on the stack for the short lists of the drawing pass.
template <typename SpanPainter>
void FillPolygon(const PixelBuffer& Target, const TPoint* Points, int Count,
                 const SpanPainter& Span) {
  if (Target.Pixels == nullptr || Points == nullptr || Count < 3) return;
  constexpr int kSmall = 64;  // the polygons of the drawing pass have at most 50 points
  if (Count <= kSmall) {
    Edge edges[kSmall];
    ActiveEdge active[kSmall];
    double crossings[kSmall];
    FillEdges(Target, edges, CollectEdges(Points, Count, edges), active, crossings, Span);
    return;
  }
  std::vector<Edge> edges(Count);
  std::vector<ActiveEdge> active(Count);
  std::vector<double> crossings(Count);
  FillEdges(Target, edges.data(), CollectEdges(Points, Count, edges.data()), active.data(),
            crossings.data(), Span);
}

struct RealPoint {
  double X;
  double Y;
};

// A disc of Radius about (X, Y): the pixels whose centres lie within it.
void FillDisc(const PixelBuffer& Target, double X, double Y, double Radius, std::uint32_t Value) {
  const int firstRow = static_cast<int>(std::max(std::ceil(Y - Radius - 0.5), 0.0));
  const int lastRow =
      static_cast<int>(std::min(std::floor(Y + Radius - 0.5), Target.Height - 1.0));
  for (int row = firstRow; row <= lastRow; ++row) {
    const double dy = row + 0.5 - Y;
    const double half = std::sqrt(std::max(Radius * Radius - dy * dy, 0.0));
    std::uint32_t* line = Target.Pixels + static_cast<std::ptrdiff_t>(row) * Target.Stride;
    FillSpan(line, Target.Width, X - half, std::nextafter(X + half, X + half + 1), Value);
  }
}

// The ellipse inscribed in the box with Span, row by row: the pixels whose centres lie strictly
// inside it, so a box of no width or height paints none.
template <typename SpanPainter>
void FillEllipse(const PixelBuffer& Target, double Left, double Top, double Right, double Bottom,
                 const SpanPainter& Span) {
  if (Target.Pixels == nullptr) return;
  const double a = (Right - Left) / 2, b = (Bottom - Top) / 2;
  const double x = (Left + Right) / 2, y = (Top + Bottom) / 2;
  if (!(a > 0 && b > 0 && std::isfinite(a + b + x + y))) return;
  // The rows whose centres lie strictly between the top and the bottom of the ellipse.
  const double height = Target.Height;
  const int firstRow = static_cast<int>(std::clamp(std::floor(y - b - 0.5) + 1, 0.0, height));
  const int lastRow = static_cast<int>(std::clamp(std::ceil(y + b - 0.5) - 1, -1.0, height - 1));
  for (int row = firstRow; row <= lastRow; ++row) {
    const double dy = (row + 0.5 - y) / b;
    const double inside = 1 - dy * dy;
    if (inside <= 0) continue;
    const double half = a * std::sqrt(inside);
    std::uint32_t* line = Target.Pixels + static_cast<std::ptrdiff_t>(row) * Target.Stride;
    Span(line, row, Target.Width, std::nextafter(x - half, x), x + half);
  }
}

}  // namespace

void RectFill(const PixelBuffer& Target, int X1, int Y1, int X2, int Y2, std::uint32_t Value) {
  if (Target.Pixels == nullptr) return;
  const int left = std::clamp(std::min(X1, X2), 0, Target.Width);
  const int right = std::clamp(std::max(X1, X2), 0, Target.Width);
  const int top = std::clamp(std::min(Y1, Y2), 0, Target.Height);
  const int bottom = std::clamp(std::max(Y1, Y2), 0, Target.Height);
  if (left >= right) return;
  for (int row = top; row < bottom; ++row) {
    std::uint32_t* line = Target.Pixels + static_cast<std::ptrdiff_t>(row) * Target.Stride;
    std::fill(line + left, line + right, Value);
  }
}

void EllipseFill(const PixelBuffer& Target, double Left, double Top, double Right, double Bottom,
                 std::uint32_t Value) {
  FillEllipse(Target, Left, Top, Right, Bottom, SolidSpan{Value});
}

void EllipseHatchFill(const PixelBuffer& Target, double Left, double Top, double Right,
                      double Bottom, std::uint32_t Value, int OriginX, int OriginY) {
  FillEllipse(Target, Left, Top, Right, Bottom, HatchSpan{OriginX, OriginY, Value});
}

void ScanlineFill(const PixelBuffer& Target, const TPoint* Points, int Count, std::uint32_t Value) {
  FillPolygon(Target, Points, Count, SolidSpan{Value});
}

void HatchFill(const PixelBuffer& Target, const TPoint* Points, int Count, std::uint32_t Value,
               int OriginX, int OriginY) {
  FillPolygon(Target, Points, Count, HatchSpan{OriginX, OriginY, Value});
}

void Hairline(const PixelBuffer& Target, int X1, int Y1, int X2, int Y2, std::uint32_t Value) {
  if (Target.Pixels == nullptr) return;
  if (std::max(X1, X2) < 0 || std::max(Y1, Y2) < 0 || std::min(X1, X2) >= Target.Width ||
      std::min(Y1, Y2) >= Target.Height)
    return;
  // Bresenham from the start pixel up to, not including, the end pixel.
  const int dx = std::abs(X2 - X1), dy = -std::abs(Y2 - Y1);
  const int sx = X1 < X2 ? 1 : -1, sy = Y1 < Y2 ? 1 : -1;
  int err = dx + dy, x = X1, y = Y1;
  while (x != X2 || y != Y2) {
    if (x >= 0 && y >= 0 && x < Target.Width && y < Target.Height)
      Target.Pixels[static_cast<std::ptrdiff_t>(y) * Target.Stride + x] = Value;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void WideLine(const PixelBuffer& Target, int X1, int Y1, int X2, int Y2, int Width,
              std::uint32_t Value) {
  if (Target.Pixels == nullptr || Width < 1) return;
  const double r = Width / 2.0;
  if (std::max(X1, X2) + r < 0 || std::max(Y1, Y2) + r < 0 || std::min(X1, X2) - r > Target.Width ||
      std::min(Y1, Y2) - r > Target.Height)
    return;
  // Through pixel centres, with round caps: the desktop's wide geometric pen.
  const double x1 = X1 + 0.5, y1 = Y1 + 0.5, x2 = X2 + 0.5, y2 = Y2 + 0.5;
  const double length = std::hypot(x2 - x1, y2 - y1);
  if (length > 0) {
    const double nx = -(y2 - y1) / length * r, ny = (x2 - x1) / length * r;
    const RealPoint band[] = {{x1 + nx, y1 + ny}, {x2 + nx, y2 + ny}, {x2 - nx, y2 - ny},
                              {x1 - nx, y1 - ny}};
    Edge edges[4];
    ActiveEdge active[4];
    double crossings[4];
    FillEdges(Target, edges, CollectEdges(band, 4, edges), active, crossings, SolidSpan{Value});
  }
  FillDisc(Target, x1, y1, r, Value);
  FillDisc(Target, x2, y2, r, Value);
}

}  // namespace tavrix
