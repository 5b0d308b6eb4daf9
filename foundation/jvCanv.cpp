// The 2D drawing layer: tenths of a pixel rounded to pixels, and the composite primitives built
// from the canvas's lines, ellipses, polygons and text.
#include "foundation/jvCanv.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/Angles.h"
#include "foundation/Numeric.h"
#include "foundation/jvColor.h"

namespace tavrix {

namespace {

// What Round makes of a NaN or of a value past 32 bits; a coordinate holding it is not drawn.
constexpr std::int32_t Indefinite = std::numeric_limits<std::int32_t>::min();

template <typename... Ints>
bool AllGiven(Ints... Values) {
  return ((Values != Indefinite) && ...);
}

// Dividing by 10 is exact where multiplying by 0.1 is not, so a whole half of a pixel really is
// a half and goes to the even pixel.
std::int32_t Pixel(double Tenths) { return RoundInt(Tenths / 10); }

// Sums of tenths are kept in 64 bits, so even the extremes of two int32 never wrap.
void LineTenths(Canvas& C, double X1, double Y1, double X2, double Y2) {
  const std::int32_t x1 = Pixel(X1), y1 = Pixel(Y1), x2 = Pixel(X2), y2 = Pixel(Y2);
  if (!AllGiven(x1, y1, x2, y2)) return;
  C.MoveTo(x1, y1);
  C.LineTo(x2, y2);
}

void FillPixelPolygon(Canvas& C, const TPoint* Points, int Count) {
  const TPenStyle style = C.Pen.Style;
  C.Pen.Style = TPenStyle::psClear;
  C.Polygon(Points, Count);
  C.Pen.Style = style;
}

// The usable count of a 1-based list: never past its capacity or past the array itself.
int ClampCount(int Count, int Capacity, std::size_t ArraySize) {
  const std::int64_t usable = ArraySize > 0 ? static_cast<std::int64_t>(ArraySize) - 1 : 0;
  return static_cast<int>(std::min<std::int64_t>({Count, Capacity, usable}));
}

void FillTenthsPolygon(Canvas& C, std::span<const TPoint> Points, int Count) {
  if (Count <= 0) return;
  // Kept from call to call: a fresh list would clear all its 6 KB every time, and only the first
  // Count points are ever written and read.
  thread_local std::array<TPoint, CanvListCapacity> pixels;
  for (int k = 1; k <= Count; ++k) {
    const TPoint p = Points[k];
    // One garbage vertex would throw the whole outline across the picture.
    if (!AllGiven(p.X, p.Y)) return;
    pixels[k - 1] = {Pixel(p.X), Pixel(p.Y)};
  }
  FillPixelPolygon(C, pixels.data(), Count);
}

void PolylineTenths(Canvas& C, std::span<const TPoint> Points, int Count) {
  for (int k = 1; k < Count; ++k)
    CanvLine(C, Points[k].X, Points[k].Y, Points[k + 1].X, Points[k + 1].Y);
}

// A rim in the colour of a hatched brush would hide the hatch's edge, so it is left out.
bool RimShown(const TBrush& Brush, TColor RimColor) {
  return Brush.Style == TBrushStyle::bsSolid || Brush.Color != RimColor;
}

void RingRim(Canvas& C, const TPoint* Points, int Segments, TColor Color) {
  C.Pen.Color = Color;
  for (int k = 0; k < Segments; ++k) {
    C.MoveTo(Points[k].X, Points[k].Y);
    C.LineTo(Points[k + 1].X, Points[k + 1].Y);
  }
}

void GradientBands(Canvas& C, std::int64_t X1, std::int64_t Y1, std::int64_t X2, std::int64_t Y2,
                   TColor C1, TColor C2, bool Vertical, int MaxBands) {
  const std::int64_t along = Vertical ? Y2 - Y1 : X2 - X1;
  const std::int64_t most = std::max(MaxBands, 50);
  const int n = static_cast<int>(std::max<std::int64_t>(std::min(Round(along * 0.1), most), 2));
  const double t = static_cast<double>(along) / n;
  const double start = static_cast<double>(Vertical ? Y1 : X1);
  for (int i = 0; i < n; ++i) {
    C.Pen.Color = C.Brush.Color = BlendColor(i, n - 1, C1, C2);
    const std::int64_t a = Round(start + i * t);
    // The extra tenth overlaps the next band, so no gap shows between them.
    const std::int64_t b = Round(a + t + 1);
    const TRect band = Vertical ? TRect{Pixel(X1), Pixel(a), Pixel(X2), Pixel(b)}
                                : TRect{Pixel(a), Pixel(Y1), Pixel(b), Pixel(Y2)};
    CanvFillRect(C, band);
  }
}

bool FitsInt32(std::int64_t v) {
  return v > Indefinite && v <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

void CanvLine(Canvas& C, int X1, int Y1, int X2, int Y2) {
  if (!AllGiven(X1, Y1, X2, Y2)) return;
  LineTenths(C, X1, Y1, X2, Y2);
}

void CanvCircle(Canvas& C, int X, int Y, int R) {
  if (!AllGiven(X, Y, R)) return;
  const double x = X, y = Y, r = R;
  C.Ellipse(Pixel(x - r), Pixel(y - r), Pixel(x + r), Pixel(y + r));
}

void CanvRing(Canvas& C, int X, int Y, int R1, int R2, int Segments, TColor Color1, TColor Color2) {
  if (!AllGiven(X, Y, R1, R2)) return;
  const TColor penColor = C.Pen.Color;
  if (C.Brush.Style == TBrushStyle::bsClear) {
    C.Pen.Color = Color1;
    CanvCircle(C, X, Y, R1);
    C.Pen.Color = Color2;
    CanvCircle(C, X, Y, R2);
    C.Pen.Color = penColor;
    return;
  }
  const int segments = std::clamp(Segments, 30, 360);
  const double step = 2 * Pi / segments;
  // Both circles run the same way and close on themselves: the even-odd fill leaves the hole open.
  std::array<TPoint, 2 * 360 + 2> points;
  auto circle = [&](int R, int First) {
    for (int i = 0; i <= segments; ++i) {
      const double x = static_cast<double>(X + Round(R * std::cos(i * step)));
      const double y = static_cast<double>(Y + Round(R * std::sin(i * step)));
      points[First + i] = {Pixel(x), Pixel(y)};
    }
  };
  circle(R1, 0);
  circle(R2, segments + 1);
  FillPixelPolygon(C, points.data(), 2 * segments + 2);
  if (RimShown(C.Brush, Color1)) RingRim(C, points.data(), segments, Color1);
  if (RimShown(C.Brush, Color2)) RingRim(C, points.data() + segments + 1, segments, Color2);
  C.Pen.Color = penColor;
}

void CanvRectangle(Canvas& C, int X1, int Y1, int X2, int Y2) {
  if (!AllGiven(X1, Y1, X2, Y2)) return;
  C.MoveTo(X1, Y1);
  C.LineTo(X2, Y1);
  C.LineTo(X2, Y2);
  C.LineTo(X1, Y2);
  C.LineTo(X1, Y1);
}

void CanvFillRect(Canvas& C, const TRect& Rect) {
  if (!AllGiven(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom)) return;
  const TPoint corners[] = {
      {Rect.Left, Rect.Top}, {Rect.Right, Rect.Top}, {Rect.Right, Rect.Bottom}, {Rect.Left, Rect.Bottom}};
  FillPixelPolygon(C, corners, 4);
}

void CanvGradientRect(Canvas& C, int X1, int Y1, int X2, int Y2, TColor C1, TColor C2,
                      TColor FrameColor, bool Vertical, bool Framed, int MaxBands) {
  if (!AllGiven(X1, Y1, X2, Y2)) return;
  std::int64_t x1 = 10LL * X1, y1 = 10LL * Y1, x2 = 10LL * X2, y2 = 10LL * Y2;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const TPen pen = C.Pen;
  const TBrush brush = C.Brush;
  C.Pen.Style = TPenStyle::psClear;
  C.Pen.Width = 0;
  C.Brush.Style = TBrushStyle::bsSolid;
  GradientBands(C, x1, y1, x2, y2, C1, C2, Vertical, MaxBands);
  if (Framed) {
    C.Pen = {FrameColor, 1, TPenStyle::psSolid};
    C.Brush.Style = TBrushStyle::bsClear;
    const double l = x1, t = y1, r = x2, b = y2;
    LineTenths(C, l, t, r, t);
    LineTenths(C, r, t, r, b);
    LineTenths(C, r, b, l, b);
    LineTenths(C, l, b, l, t);
  }
  C.Pen = pen;
  C.Brush = brush;
}

void CanvPolygonFill(Canvas& C, TPoints50 Points, int Count) {
  FillTenthsPolygon(C, Points, ClampCount(Count, CanvFixedCapacity, Points.size()));
}

void CanvPolygon(Canvas& C, std::span<const TPoint> Points, int Count) {
  FillTenthsPolygon(C, Points, ClampCount(Count, CanvListCapacity, Points.size()));
}

void CanvPolylineJoined(Canvas& C, TPoints50 Points, int Count) {
  PolylineTenths(C, Points, ClampCount(Count, CanvFixedCapacity, Points.size()));
}

void CanvPolyline(Canvas& C, std::span<const TPoint> Points, int Count) {
  PolylineTenths(C, Points, ClampCount(Count, CanvListCapacity, Points.size()));
}

void CanvTextOut(Canvas& C, int X, int Y, std::string_view Text) {
  if (!AllGiven(X, Y)) return;
  C.TextOut(X, Y, Text);
}

void CanvTextOut10(Canvas& C, int X, int Y, std::string_view Text) {
  if (!AllGiven(X, Y)) return;
  C.TextOut(Pixel(X), Pixel(Y), Text);
}

void CanvTextAligned10(Canvas& C, std::uint8_t HAlign, std::uint8_t VAlign, int X, int Y,
                       std::string_view Text) {
  if (!AllGiven(X, Y)) return;
  std::int64_t x = Pixel(X), y = Pixel(Y);
  const int w = C.TextWidth(Text);
  const int h = C.TextHeight(Text);
  if (HAlign == 1) x -= Round(w / 2.0);
  if (HAlign == 2) x -= w;
  if (VAlign == 0) y -= h;
  if (VAlign == 1) y -= Round(h / 2.0);
  if (!FitsInt32(x) || !FitsInt32(y)) return;
  C.TextOut(static_cast<int>(x), static_cast<int>(y), Text);
}

void CanvDashDotLine(Canvas& C, int X1, int Y1, int X2, int Y2, int Period) {
  // A period of 0 or below comes from a rounded-away or indefinite length: nothing to space.
  if (!AllGiven(X1, Y1, X2, Y2) || Period <= 0) return;
  double dx = static_cast<double>(X2) - X1;
  double dy = static_cast<double>(Y2) - Y1;
  const std::int64_t periods = Round(std::sqrt(dx * dx + dy * dy) / Period);
  if (periods <= 0) return;
  const double n = static_cast<double>(std::min<std::int64_t>(periods, CanvMaxDashPeriods));
  // Lengthened so that the line ends with a long dash close to (X2, Y2).
  dx = static_cast<double>(Round(dx * (n + 0.45) / n));
  dy = static_cast<double>(Round(dy * (n + 0.45) / n));
  auto px = [&](double f) { return X1 + f * dx / n; };
  auto py = [&](double f) { return Y1 + f * dy / n; };
  auto dash = [&](double From, double To) {
    LineTenths(C, static_cast<double>(Round(px(From))), static_cast<double>(Round(py(From))),
               static_cast<double>(Trunc(px(To))), static_cast<double>(Trunc(py(To))));
  };
  for (int k = 1; k <= n; ++k) {
    dash(k - 1, k - 0.45);
    if (k < n) dash(k - 0.3, k - 0.15);
  }
}

void CanvDashDotCircle(Canvas& C, int X, int Y, int R, double StartAngle, int Periods) {
  // A negative count is what an indefinite period count turns into; a NaN angle has no chords.
  if (!AllGiven(X, Y, R) || Periods < 0 || !std::isfinite(StartAngle)) return;
  const int n = std::clamp(Periods, 6, CanvMaxDashPeriods);
  const double s = (Pi / 3) / n;
  auto chord = [&](double From, double To) {
    LineTenths(C, static_cast<double>(Round(X + R * std::cos(From))),
               static_cast<double>(Round(Y + R * std::sin(From))),
               static_cast<double>(Round(X + R * std::cos(To))),
               static_cast<double>(Round(Y + R * std::sin(To))));
  };
  double a = StartAngle;
  for (int k = 0; k < n; ++k) {
    chord(a + s, a + 2 * s);
    chord(a + 3 * s, a + 6 * s);
    a += 6 * s;
  }
}

}  // namespace tavrix
