// The QPainter canvas: pen, brush and font translated to Qt with the desktop canvas's pixel rules;
// lines and fills without an outline painted by the canvas itself, and painting kept to put back.
//
// [SECTION] Pen, brush and font
// [SECTION] Lines, ellipses and polygons
// [SECTION] Kept painting
// [SECTION] Text
#include "foundation/QImageCanvas.h"

#include <QBrush>
#include <QColor>
#include <QFontMetrics>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "foundation/Numeric.h"
#include "foundation/ScanlineFill.h"

namespace tavrix {

namespace {

QColor ToQColor(TColor Color) {
  return QColor(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
}

template <typename... Ints>
bool WithinLimit(Ints... Values) {
  return ((std::abs(static_cast<long long>(Values)) <= QImageCanvas::CoordinateLimit) && ...);
}

// A 1-pixel path through pixel centres covers the same pixels as the desktop's lines.
QPointF Centre(int x, int y) { return {x + 0.5, y + 0.5}; }

// Four corners in turn along level and upright sides: the even-odd fill is their box.
bool IsUprightRectangle(const TPoint* Points) {
  const TPoint &a = Points[0], &b = Points[1], &c = Points[2], &d = Points[3];
  return (a.Y == b.Y && b.X == c.X && c.Y == d.Y && d.X == a.X) ||
         (a.X == b.X && b.Y == c.Y && c.X == d.X && d.Y == a.Y);
}

// The 32-bit pixel of an opaque colour, as the image stores it.
std::uint32_t OpaquePixel(TColor Color) { return ToQColor(Color).rgb() | 0xFF000000u; }

QString ToQString(std::string_view Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

}  // namespace

QImageCanvas::QImageCanvas(QImage& Image) : Direct(DirectBuffer(Image)), Painter(&Image) {
  Painter.setRenderHint(QPainter::Antialiasing);
  Painter.setRenderHint(QPainter::TextAntialiasing);
}

QImageCanvas::~QImageCanvas() { FlushLines(); }

PixelBuffer QImageCanvas::DirectBuffer(QImage& Image) {
  // Taken before the painter starts, so a shared image is detached first and both write the
  // same pixels.
  const auto format = Image.format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
      format != QImage::Format_ARGB32_Premultiplied)
    return {};
  return {reinterpret_cast<std::uint32_t*>(Image.bits()),
          static_cast<int>(Image.bytesPerLine() / 4), Image.width(), Image.height()};
}

// [SECTION] Pen, brush and font

QString QImageCanvas::FamilyFor(const std::string& Name) {
  const QString name = QString::fromStdString(Name);
  auto is = [&name](const char* Other) { return name.compare(QLatin1String(Other), Qt::CaseInsensitive) == 0; };
  if (is("MS Sans Serif") || is("Tahoma")) return QStringLiteral("DejaVu Sans");
  if (is("Arial")) return QStringLiteral("Liberation Sans");
  return name;
}

int QImageCanvas::PixelSizeFor(int PointSize) {
  return std::max(RoundInt(PointSize * 96.0 / 72.0), 1);
}

bool QImageCanvas::UsePen() {
  if (PainterPenSet && PainterPen == Pen) return Pen.Style != TPenStyle::psClear;
  PainterPen = Pen;
  PainterPenSet = true;
  if (Pen.Style == TPenStyle::psClear) {
    Painter.setPen(Qt::NoPen);
    return false;
  }
  const int width = std::max(Pen.Width, 1);
  const bool thin = width == 1;
  Painter.setPen(QPen(ToQColor(Pen.Color), width, Qt::SolidLine, thin ? Qt::FlatCap : Qt::RoundCap,
                      thin ? Qt::MiterJoin : Qt::RoundJoin));
  // Hairlines stay crisp, as on the desktop canvas; the wide pens of carriers and cranks are
  // smoothed where Qt paints them (images the canvas does not write itself).
  Painter.setRenderHint(QPainter::Antialiasing, !thin);
  return true;
}

void QImageCanvas::FlushLines() {
  if (PendingLines.empty()) return;
  const TPen current = Pen;
  Pen = PendingPen;
  if (UsePen()) Painter.drawLines(PendingLines.data(), static_cast<int>(PendingLines.size()));
  Pen = current;
  PendingLines.clear();
}

void QImageCanvas::UseBrush() {
  switch (Brush.Style) {
    case TBrushStyle::bsSolid:
      Painter.setBrush(QBrush(ToQColor(Brush.Color)));
      break;
    case TBrushStyle::bsClear:
      Painter.setBrush(Qt::NoBrush);
      break;
    case TBrushStyle::bsDiagCross:
      // Transparent background mode (Qt's default) leaves the gaps of the hatch as they are.
      Painter.setBrush(QBrush(ToQColor(Brush.Color), Qt::DiagCrossPattern));
      break;
  }
  Painter.setBrushOrigin(BrushOrg);
}

void QImageCanvas::UseFont() {
  if (!FontMade || !(FontInUse == Font)) {
    QtFont = QFont(FamilyFor(Font.Name));
    QtFont.setPixelSize(PixelSizeFor(Font.Size));
    QtFont.setBold(Font.Bold);
    FontInUse = Font;
    FontMade = true;
  }
  if (Painter.isActive() && Painter.font() != QtFont) Painter.setFont(QtFont);
}

// [SECTION] Lines, ellipses and polygons

void QImageCanvas::DrawLine(int x1, int y1, int x2, int y2) {
  // The end pixel is not set, so a line to its own start sets none.
  if (!Painter.isActive() || (x1 == x2 && y1 == y2) || !WithinLimit(x1, y1, x2, y2)) return;
  if (Pen.Style == TPenStyle::psClear) return;
  if (Direct.Pixels) {
    FlushLines();
    // As far as half the pen and its round caps reach.
    if (Tiles) Tiles->MarkLine(x1, y1, x2, y2, Pen.Width / 2 + 1);
    if (Rehearsing) return;
    if (Pen.Width <= 1)
      Hairline(Direct, x1, y1, x2, y2, OpaquePixel(Pen.Color));
    else
      WideLine(Direct, x1, y1, x2, y2, Pen.Width, OpaquePixel(Pen.Color));
    return;
  }
  if (!PendingLines.empty() && !(PendingPen == Pen)) FlushLines();
  PendingPen = Pen;
  PendingLines.emplace_back(Centre(x1, y1), Centre(x2, y2));
}

void QImageCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (!Painter.isActive() || !WithinLimit(x1, y1, x2, y2)) return;
  const auto mark = [&] {
    // Smoothed: half the pen and a pixel of blending beyond the box.
    const int reach = std::max(Pen.Width, 1) + 2;
    MarkRect(std::min(x1, x2) - reach, std::min(y1, y2) - reach, std::max(x1, x2) + reach,
             std::max(y1, y2) + reach);
  };
  if (Rehearsing) {
    // The outline is Qt's, smoothed; the inside is the canvas's own.
    if (Pen.Style != TPenStyle::psClear)
      Unkeepable = true;
    else
      mark();
    return;
  }
  FlushLines();
  const QRectF box = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
  const bool outlined = UsePen();
  // An outline runs through the centres of the box's edge pixels.
  const QRectF shape = outlined ? box.adjusted(0.5, 0.5, -0.5, -0.5) : box;
  if (Direct.Pixels) {
    // The inside is painted here: Qt's raster engine hands a large hatched fill to its thread
    // pool and waits for it, on every picture. Qt turns the box of a thin ellipse the right way
    // round.
    FillEllipseDirect(shape.normalized());
    if (outlined) {
      Painter.setBrush(Qt::NoBrush);
      Painter.drawEllipse(shape);
    }
  } else {
    UseBrush();
    Painter.drawEllipse(shape);
  }
  mark();
}

void QImageCanvas::FillEllipseDirect(const QRectF& Shape) {
  const double left = Shape.left(), top = Shape.top(), right = Shape.right();
  const double bottom = Shape.bottom();
  if (Brush.Style == TBrushStyle::bsSolid)
    EllipseFill(Direct, left, top, right, bottom, OpaquePixel(Brush.Color));
  else if (Brush.Style == TBrushStyle::bsDiagCross)
    EllipseHatchFill(Direct, left, top, right, bottom, OpaquePixel(Brush.Color), BrushOrg.x(),
                     BrushOrg.y());
}

void QImageCanvas::Polygon(const TPoint* Points, int Count) {
  if (!Painter.isActive() || Points == nullptr || Count <= 0) return;
  for (int k = 0; k < Count; ++k)
    if (!WithinLimit(Points[k].X, Points[k].Y)) return;
  FlushLines();
  if (Pen.Style == TPenStyle::psClear && Direct.Pixels) {
    MarkPolygon(Points, Count, 0);
    if (!Rehearsing) FillDirect(Points, Count);
    return;
  }
  if (Rehearsing) {
    Unkeepable = true;  // outlined, and smoothed when wide
    return;
  }
  // Half the pen and a pixel of blending beyond the vertices.
  MarkPolygon(Points, Count, std::max(Pen.Width, 1) + 2);
  const bool outlined = UsePen();
  const double offset = outlined ? 0.5 : 0.0;
  QPolygonF polygon;
  polygon.reserve(Count);
  for (int k = 0; k < Count; ++k) polygon.append(QPointF(Points[k].X + offset, Points[k].Y + offset));
  UseBrush();
  // Fills without an outline are not smoothed: neighbouring pieces (the wedges of a gear's teeth,
  // the bands of a gradient) then tile without light seams between them.
  Painter.setRenderHint(QPainter::Antialiasing, outlined && Pen.Width > 1);
  Painter.drawPolygon(polygon, Qt::OddEvenFill);
}

void QImageCanvas::FillDirect(const TPoint* Points, int Count) {
  if (Brush.Style == TBrushStyle::bsSolid) {
    // Upright rectangles (the one-row bands of a gradient, backgrounds) row by row: the same
    // pixels without the edge walk.
    if (Count == 4 && IsUprightRectangle(Points))
      RectFill(Direct, Points[0].X, Points[0].Y, Points[2].X, Points[2].Y,
               OpaquePixel(Brush.Color));
    else
      ScanlineFill(Direct, Points, Count, OpaquePixel(Brush.Color));
    return;
  }
  // The painter is left as a fill of its own would leave it: the ellipses after this one inherit
  // its pen and its unsmoothed state when their own pen is the one it already holds.
  UsePen();
  Painter.setRenderHint(QPainter::Antialiasing, false);
  // The hatch in the brush colour, its gaps left as they are (Qt's transparent background mode).
  if (Brush.Style == TBrushStyle::bsDiagCross)
    HatchFill(Direct, Points, Count, OpaquePixel(Brush.Color), BrushOrg.x(), BrushOrg.y());
}

void QImageCanvas::MarkRect(int Left, int Top, int Right, int Bottom) {
  if (Tiles) Tiles->MarkRect(Left, Top, Right, Bottom);
}

void QImageCanvas::MarkPolygon(const TPoint* Points, int Count, int Reach) {
  if (!Tiles) return;
  int left = Points[0].X, top = Points[0].Y, right = left, bottom = top;
  for (int k = 1; k < Count; ++k) {
    left = std::min(left, Points[k].X);
    right = std::max(right, Points[k].X);
    top = std::min(top, Points[k].Y);
    bottom = std::max(bottom, Points[k].Y);
  }
  Tiles->MarkRect(left - Reach, top - Reach, right + Reach, bottom + Reach);
}

// [SECTION] Kept painting

// The pixels a painting set, tile by tile: 64 slots per tile, row by row, Unset where it set none.
class QImageCanvas::Kept final : public KeptPainting {
 public:
  // No painted pixel is ever Unset: every one the canvas sets itself is opaque.
  static constexpr std::uint32_t Unset = 0;

  Kept(QImageCanvas& Owner, std::vector<int> Tiles) : Owner(Owner), TileList(std::move(Tiles)) {}

  // Paints Draw from Start and keeps what it sets in the tiles. The tiles are emptied first, so
  // that each pixel Draw sets stands out; the pixels it leaves are put back afterwards.
  void Capture(const std::function<void()>& Draw, const DrawState& Start) {
    std::vector<std::uint32_t> below(TileList.size() * kSlots);
    for (std::size_t k = 0; k < TileList.size(); ++k)
      ForEachPixel(k, [&](std::uint32_t& Pixel, std::size_t Slot) {
        below[Slot] = Pixel;
        Pixel = Unset;
      });
    Owner.RestoreDrawState(Start);
    Draw();
    Pixels.assign(TileList.size() * kSlots, Unset);
    for (std::size_t k = 0; k < TileList.size(); ++k)
      ForEachPixel(k, [&](std::uint32_t& Pixel, std::size_t Slot) {
        Pixels[Slot] = Pixel;
        if (Pixel == Unset) Pixel = below[Slot];
      });
    Since = Owner.Tiles->Stamp();
    Owner.Tiles->NextStamp();
  }

  void Restore() override {
    const PaintedTiles& tiles = *Owner.Tiles;
    for (std::size_t k = 0; k < TileList.size(); ++k) {
      if (tiles.StampOf(TileList[k]) <= Since) continue;
      ForEachPixel(k, [&](std::uint32_t& Pixel, std::size_t Slot) {
        if (Pixels[Slot] != Unset) Pixel = Pixels[Slot];
      });
    }
    Since = Owner.Tiles->Stamp();
    Owner.Tiles->NextStamp();
  }

 private:
  static constexpr std::size_t kSlots = PaintedTiles::TileSize * PaintedTiles::TileSize;

  // Visit(pixel of the image, its slot) for the pixels of the k-th kept tile that lie in the image.
  template <typename Visitor>
  void ForEachPixel(std::size_t K, Visitor&& Visit) {
    const PixelBuffer& image = Owner.Direct;
    const int columns = Owner.Tiles->Columns();
    const int x0 = TileList[K] % columns * PaintedTiles::TileSize;
    const int y0 = TileList[K] / columns * PaintedTiles::TileSize;
    const int w = std::min(PaintedTiles::TileSize, image.Width - x0);
    const int h = std::min(PaintedTiles::TileSize, image.Height - y0);
    for (int dy = 0; dy < h; ++dy) {
      std::uint32_t* row = image.Pixels + static_cast<std::ptrdiff_t>(y0 + dy) * image.Stride + x0;
      const std::size_t slot = K * kSlots + static_cast<std::size_t>(dy) * PaintedTiles::TileSize;
      for (int dx = 0; dx < w; ++dx) Visit(row[dx], slot + static_cast<std::size_t>(dx));
    }
  }

  QImageCanvas& Owner;
  std::vector<int> TileList;           // the tiles the painting may set pixels in
  std::vector<std::uint32_t> Pixels;   // kSlots per tile of TileList: what it set, or Unset
  std::uint64_t Since = 0;             // tiles stamped later were painted over since
};

QImageCanvas::DrawState QImageCanvas::SaveDrawState() const {
  return {Pen, Brush, Font, PenPosition(), BrushOrg};
}

void QImageCanvas::RestoreDrawState(const DrawState& State) {
  Pen = State.Pen;
  Brush = State.Brush;
  Font = State.Font;
  MoveTo(State.PenPos.X, State.PenPos.Y);
  BrushOrg = State.BrushOrg;
}

std::unique_ptr<KeptPainting> QImageCanvas::KeepPainting(const std::function<void()>& Draw) {
  if (!Direct.Pixels || !Painter.isActive()) return Canvas::KeepPainting(Draw);
  FlushLines();
  if (!Tiles) Tiles.emplace(Direct.Width, Direct.Height);
  const DrawState start = SaveDrawState();
  // The rehearsal: which tiles Draw paints, and whether all it paints can be kept.
  std::vector<int> tiles;
  Tiles->NextStamp();
  Tiles->CollectInto(&tiles);
  Rehearsing = true;
  Unkeepable = false;
  Draw();
  Rehearsing = false;
  Tiles->CollectInto(nullptr);
  if (Unkeepable) {
    RestoreDrawState(start);
    Draw();
    return nullptr;
  }
  auto kept = std::make_unique<Kept>(*this, std::move(tiles));
  kept->Capture(Draw, start);
  return kept;
}

// [SECTION] Text

void QImageCanvas::TextOut(int x, int y, std::string_view Text) {
  if (!Painter.isActive() || !WithinLimit(x, y) || Text.empty()) return;
  if (Rehearsing) {
    Unkeepable = true;  // smoothed
    return;
  }
  FlushLines();
  UseFont();
  const QString text = ToQString(Text);
  const QFontMetrics metrics(QtFont);
  if (Brush.Style == TBrushStyle::bsSolid)
    Painter.fillRect(QRectF(x, y, metrics.horizontalAdvance(text), metrics.height()),
                     ToQColor(Brush.Color));
  Painter.setPen(ToQColor(Font.Color));
  PainterPenSet = false;  // the text colour replaced the pen
  Painter.drawText(QPointF(x, y + metrics.ascent()), text);
  if (Tiles) {
    // The text's box and its glyphs' ink, which may overhang the box, smoothed.
    const QRect ink = metrics.boundingRect(text).translated(x, y + metrics.ascent());
    const QRect box = QRect(x, y, metrics.horizontalAdvance(text), metrics.height()).united(ink);
    MarkRect(box.left() - 2, box.top() - 2, box.right() + 2, box.bottom() + 2);
  }
}

int QImageCanvas::TextWidth(std::string_view Text) {
  UseFont();
  return QFontMetrics(QtFont).horizontalAdvance(ToQString(Text));
}

int QImageCanvas::TextHeight(std::string_view) {
  UseFont();
  return QFontMetrics(QtFont).height();
}

void QImageCanvas::SetBrushOrigin(int x, int y) { BrushOrg = QPoint(x, y); }

}  // namespace tavrix
