// Glyphs drawn with QPainter into an image, cropped to their ink and packed for glBitmap.
#include "engine3d/GLFont.h"

#include <algorithm>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "foundation/Numeric.h"

namespace tavrix {

namespace {

constexpr int FontPixelSize = 13;
constexpr int GlyphLists = 256;
constexpr int BuiltGlyphs = 255;  // codes 0..254; code 255's list stays empty
constexpr std::uint8_t NoBits = 0;

bool IsControlCode(unsigned char Code) { return Code < 0x20 || (Code >= 0x7F && Code < 0xA0); }

// The rows and columns of the image that hold ink; empty (Left > Right) without ink.
struct InkBox {
  int Left = 0;
  int Top = 0;
  int Right = -1;
  int Bottom = -1;
};

InkBox FindInk(const QImage& Image) {
  InkBox box{Image.width(), Image.height(), -1, -1};
  for (int y = 0; y < Image.height(); ++y) {
    const uchar* row = Image.constScanLine(y);
    for (int x = 0; x < Image.width(); ++x) {
      if (row[x] < 128) continue;
      box.Left = std::min(box.Left, x);
      box.Right = std::max(box.Right, x);
      box.Top = std::min(box.Top, y);
      box.Bottom = std::max(box.Bottom, y);
    }
  }
  return box;
}

std::vector<std::uint8_t> PackRows(const QImage& Image, const InkBox& Box) {
  const int width = Box.Right - Box.Left + 1;
  const int rowBytes = (width + 7) / 8;
  std::vector<std::uint8_t> bits;
  bits.reserve(static_cast<std::size_t>(rowBytes) * (Box.Bottom - Box.Top + 1));
  for (int y = Box.Bottom; y >= Box.Top; --y) {
    const uchar* row = Image.constScanLine(y);
    for (int b = 0; b < rowBytes; ++b) {
      std::uint8_t byte = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int x = 8 * b + bit;
        if (x < width && row[Box.Left + x] >= 128) byte |= static_cast<std::uint8_t>(0x80 >> bit);
      }
      bits.push_back(byte);
    }
  }
  return bits;
}

}  // namespace

QFont GLFontFace(double DevicePixelRatio) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setBold(true);
  font.setPixelSize(std::max(1, RoundInt(FontPixelSize * DevicePixelRatio)));
  // One bit per pixel: smoothing would only be thresholded away.
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

GlyphBitmap RasteriseGlyph(const QFont& Font, unsigned char Code) {
  GlyphBitmap glyph;
  if (IsControlCode(Code)) return glyph;
  const QChar ch(static_cast<char16_t>(Code));
  const QFontMetrics metrics(Font);
  const int advance = metrics.horizontalAdvance(ch);
  // Room on every side for overhanging ink.
  const int pad = metrics.height();
  const int baseline = pad + metrics.ascent();
  QImage canvas(advance + 2 * pad, metrics.height() + 2 * pad, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  {
    QPainter painter(&canvas);
    painter.setFont(Font);
    painter.setPen(Qt::white);
    painter.drawText(QPoint(pad, baseline), QString(ch));
  }
  const QImage image = canvas.convertToFormat(QImage::Format_Grayscale8);
  glyph.XMove = static_cast<float>(advance);
  const InkBox box = FindInk(image);
  if (box.Right < box.Left) {
    // A blank glyph counts its whole advance as its box, so blanks still widen a centred text.
    glyph.ABC = {0, static_cast<unsigned>(std::max(advance, 0)), 0};
    // One clear pixel rather than none: Mesa compiles an empty bitmap into a list that never
    // moves the raster position, and "Base plate" came out as "Baseplate".
    glyph.Width = 1;
    glyph.Height = 1;
    glyph.Bits = {0};
    return glyph;
  }
  glyph.Width = box.Right - box.Left + 1;
  glyph.Height = box.Bottom - box.Top + 1;
  glyph.XOrig = static_cast<float>(pad - box.Left);
  // Image row baseline − 1 is the first row above the base line, drawn at the raster position's row.
  glyph.YOrig = static_cast<float>(box.Bottom - baseline + 1);
  glyph.ABC.A = box.Left - pad;
  glyph.ABC.B = static_cast<unsigned>(glyph.Width);
  glyph.ABC.C = advance - glyph.ABC.A - glyph.Width;
  glyph.Bits = PackRows(image, box);
  return glyph;
}

void CreateGLFont(double DevicePixelRatio) {
  GlApi& gl = Gl();
  const GLuint base = gl.GenLists(GlyphLists);
  if (base == 0) return;
  FontListBase = base;
  const QFont font = GLFontFace(DevicePixelRatio);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int code = 0; code < GlyphLists; ++code) {
    const GlyphBitmap glyph = RasteriseGlyph(font, static_cast<unsigned char>(code));
    CharABC[code] = glyph.ABC;
    if (code >= BuiltGlyphs) continue;
    gl.NewList(base + code, GL_COMPILE);
    // Mesa refuses a null bitmap in a list even at 0 × 0 (GL_OUT_OF_MEMORY, which the next frame
    // shows as the caption): a glyph without bits points at a clear byte that it never reads.
    gl.Bitmap(glyph.Width, glyph.Height, glyph.XOrig, glyph.YOrig, glyph.XMove, 0.0f,
              glyph.Bits.empty() ? &NoBits : glyph.Bits.data());
    gl.EndList();
  }
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);  // GL's default, which the rest of the program assumes
}

}  // namespace tavrix
