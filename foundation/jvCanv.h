// The 2D drawing layer: lines, circles, rings, polygons, rectangles, a gradient box, text and
// dash-dot centre lines on a Canvas, most of them in tenths of a pixel.
//
// Every routine follows the canvas's current pen, brush and font; one that changes them for its
// own work puts back what it changed. A coordinate equal to the indefinite value (the int32
// minimum that Round makes of a NaN) draws nothing, and no arithmetic here can overflow.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/Canvas.h"
#include "foundation/Types.h"

namespace tavrix {

inline constexpr int CanvFixedCapacity = 50;    // points of the by-value lists
inline constexpr int CanvListCapacity = 750;    // points CanvPolygon and CanvPolyline take
inline constexpr int CanvMaxDashPeriods = 100000;  // more periods than any picture shows

// A by-value point list, 1-based: slot 0 is unused.
using TPoints50 = std::array<TPoint, CanvFixedCapacity + 1>;

// In tenths of a pixel. Move to (X1, Y1), line to (X2, Y2) with the current pen.
void CanvLine(Canvas& C, int X1, int Y1, int X2, int Y2);
// In tenths. The ellipse in the box (X − R, Y − R)–(X + R, Y + R).
void CanvCircle(Canvas& C, int X, int Y, int R);
// In tenths. The annulus between R1 and R2 in the brush, rim R1 in Color1 and rim R2 in Color2;
// with a clear brush just the two circles. Segments is kept to 30 … 360.
void CanvRing(Canvas& C, int X, int Y, int R1, int R2, int Segments, TColor Color1, TColor Color2);
// In pixels. The outline as four lines with the current pen.
void CanvRectangle(Canvas& C, int X1, int Y1, int X2, int Y2);
// In pixels. The rectangle filled with the brush, without outline.
void CanvFillRect(Canvas& C, const TRect& Rect);
// In pixels. Bands from C1 (top, or left) to exactly C2 (bottom, or right), at most
// max(MaxBands, 50) and at least 2 of them; optionally framed in FrameColor.
void CanvGradientRect(Canvas& C, int X1, int Y1, int X2, int Y2, TColor C1, TColor C2,
                      TColor FrameColor, bool Vertical, bool Framed, int MaxBands);
// In tenths. The polygon of Points[1 .. Count] filled with the brush, without outline.
void CanvPolygonFill(Canvas& C, TPoints50 Points, int Count);
// In tenths. As CanvPolygonFill; Points is the whole 1-based array (slot 0 unused), and Count is
// kept to CanvListCapacity and to the array's own size.
void CanvPolygon(Canvas& C, std::span<const TPoint> Points, int Count);
// In tenths. The open polyline Points[1] … Points[Count] as Count − 1 CanvLine segments.
void CanvPolylineJoined(Canvas& C, TPoints50 Points, int Count);
// In tenths. As CanvPolylineJoined on the whole 1-based array Points (slot 0 unused).
void CanvPolyline(Canvas& C, std::span<const TPoint> Points, int Count);
// In pixels. Text with the canvas font, its top-left corner at (X, Y).
void CanvTextOut(Canvas& C, int X, int Y, std::string_view Text);
// In tenths. As CanvTextOut at the rounded pixel.
void CanvTextOut10(Canvas& C, int X, int Y, std::string_view Text);
// In tenths. HAlign 0 starts the text at X, 1 centres it, 2 ends it there; VAlign 0 puts its
// bottom at Y, 1 centres it, anything else puts its top there.
void CanvTextAligned10(Canvas& C, std::uint8_t HAlign, std::uint8_t VAlign, int X, int Y,
                       std::string_view Text);
// In tenths. A dash-dot line from (X1, Y1) towards (X2, Y2), Round(length / Period) periods;
// nothing when that is not a positive count.
void CanvDashDotLine(Canvas& C, int X1, int Y1, int X2, int Y2, int Period);
// In tenths. A dash-dot circle of max(Periods, 6) periods from StartAngle (radians), each dash a
// single chord; nothing for a negative Periods.
void CanvDashDotCircle(Canvas& C, int X, int Y, int R, double StartAngle, int Periods);

}  // namespace tavrix
