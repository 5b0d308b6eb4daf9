// The bitmap font of the 3D view: DejaVu Sans Bold (standing in for Tahoma 10 pt bold) rasterised
// with QPainter, one glBitmap display list per character code, with the glyphs' black-box widths.
#pragma once

#include <cstdint>
#include <vector>

#include <QFont>

#include "engine3d/jvOpenGL.h"

namespace tavrix {

// One glyph as glBitmap draws it: rows bottom-up, 1 bit per pixel, most significant bit first,
// rows padded to whole bytes only (unpack alignment 1).
struct GlyphBitmap {
  int Width = 0;                   // pixels of the ink box; 0 for a glyph without ink
  int Height = 0;
  float XOrig = 0.0f;              // the ink box's lower-left corner lies at (−XOrig, −YOrig)
  float YOrig = 0.0f;              //   from the raster position
  float XMove = 0.0f;              // advance
  TABC ABC;
  std::vector<std::uint8_t> Bits;  // (Width + 7) / 8 bytes per row, Height rows
};

// The font at the view's device pixel ratio: 13 pixels (10 points at 96 dpi) per unit of it.
QFont GLFontFace(double DevicePixelRatio);
// The glyph of a Latin-1 code; control codes have none and do not advance. Needs a QGuiApplication.
GlyphBitmap RasteriseGlyph(const QFont& Font, unsigned char Code);
// Builds FontListBase (256 lists, codes 0..254 filled, 255 left empty) and CharABC on the current
// GL back end. Leaves both as they are when the back end gives no lists.
void CreateGLFont(double DevicePixelRatio = 1.0);

}  // namespace tavrix
