// The QPainter canvas: pen, brush and font translated to Qt with the desktop canvas's pixel rules.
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

void QImageCanvas::DrawLine(int x1, int y1, int x2, int y2) {
  // The end pixel is not set, so a line to its own start sets none.
  if (!Painter.isActive() || (x1 == x2 && y1 == y2) || !WithinLimit(x1, y1, x2, y2)) return;
  if (Pen.Style == TPenStyle::psClear) return;
  if (Direct.Pixels) {
    FlushLines();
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
  FlushLines();
  const QRectF box = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
  const bool outlined = UsePen();
  UseBrush();
  if (outlined)
    Painter.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
  else
    Painter.drawEllipse(box);
}

void QImageCanvas::Polygon(const TPoint* Points, int Count) {
  if (!Painter.isActive() || Points == nullptr || Count <= 0) return;
  for (int k = 0; k < Count; ++k)
    if (!WithinLimit(Points[k].X, Points[k].Y)) return;
  FlushLines();
  if (Pen.Style == TPenStyle::psClear && Direct.Pixels) {
    FillDirect(Points, Count);
    return;
  }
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

void QImageCanvas::TextOut(int x, int y, std::string_view Text) {
  if (!Painter.isActive() || !WithinLimit(x, y) || Text.empty()) return;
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
