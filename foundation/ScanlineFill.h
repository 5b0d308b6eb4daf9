// Solid and hatched fills and hairlines straight into a 32-bit pixel buffer, with the desktop
// canvas's pixel rules: a pixel is filled when its centre lies inside an even-odd polygon, so
// touching polygons tile without gaps or double coverage, and a line leaves out its end pixel.
#pragma once

#include <cstdint>

#include "foundation/Types.h"

namespace tavrix {

struct PixelBuffer {
  std::uint32_t* Pixels = nullptr;  // first pixel of row 0
  int Stride = 0;                   // pixels from one row to the next
  int Width = 0;                    // pixels
  int Height = 0;                   // pixels
};

// Fills Points[0 .. Count−1] (pixels) with Value, clipped to the buffer.
void ScanlineFill(const PixelBuffer& Target, const TPoint* Points, int Count, std::uint32_t Value);
// The desktop's diagonal-cross hatch over the same pixels as ScanlineFill: of those, the pixels
// (x, y) whose pattern position ((x − OriginX) mod 8, (y − OriginY) mod 8) lies on one of the two
// diagonals of the 8 × 8 pattern (both positions equal, or adding up to 7) get Value; the others
// keep what they hold.
void HatchFill(const PixelBuffer& Target, const TPoint* Points, int Count, std::uint32_t Value,
               int OriginX, int OriginY);
// The rectangle with the corners (X1, Y1) and (X2, Y2), in either order, with Value: the same
// pixels as ScanlineFill of its four corners (up to, not including, the right and bottom edge),
// clipped to the buffer.
void RectFill(const PixelBuffer& Target, int X1, int Y1, int X2, int Y2, std::uint32_t Value);
// The ellipse inscribed in the box Left … Right, Top … Bottom (pixels): the pixels whose centres
// lie strictly inside it get Value, clipped to the buffer. A box turned the wrong way, of no width
// or height, or not finite, paints none.
void EllipseFill(const PixelBuffer& Target, double Left, double Top, double Right, double Bottom,
                 std::uint32_t Value);
// The hatch of HatchFill over the same pixels as EllipseFill.
void EllipseHatchFill(const PixelBuffer& Target, double Left, double Top, double Right,
                      double Bottom, std::uint32_t Value, int OriginX, int OriginY);
// A one-pixel line from (X1, Y1) up to, not including, (X2, Y2), clipped to the buffer. The
// caller keeps the coordinates within a few million pixels, so the steps cannot overflow.
void Hairline(const PixelBuffer& Target, int X1, int Y1, int X2, int Y2, std::uint32_t Value);
// A line Width pixels wide through the centres of the pixels (X1, Y1) and (X2, Y2), with round
// caps, clipped to the buffer.
void WideLine(const PixelBuffer& Target, int X1, int Y1, int X2, int Y2, int Width,
              std::uint32_t Value);

}  // namespace tavrix
