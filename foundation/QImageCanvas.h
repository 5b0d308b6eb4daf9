// The screen and file canvas: the Canvas primitives painted on a QImage with QPainter, with the
// pixel conventions of the desktop canvas the drawing layer was made for.
#pragma once

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Canvas.h"
#include "foundation/PaintedTiles.h"
#include "foundation/ScanlineFill.h"

namespace tavrix {

// Paints into the image from construction to destruction; read the image once the canvas is gone.
//
// Lines run through pixel centres and leave out their end pixel; a pen width of 0 draws as 1 and
// wider pens have round caps and joins. Fills without an outline cover whole pixels up to, not
// including, the right and bottom edge. Fonts are sized at 96 dots per inch. A primitive with a
// coordinate beyond CoordinateLimit is dropped, so no wild value ever reaches Qt.
//
// On a 32-bit image the canvas paints lines, fills without an outline (solid and hatched) and the
// inside of ellipses itself, on the calling thread; the outlines of ellipses, outlined polygons
// and text go to QPainter, and on other images everything does. Only there can it keep painting
// (KeepPainting): from the first keep on it notes, tile by tile, where it paints.
class QImageCanvas : public Canvas {
 public:
  static constexpr int CoordinateLimit = 1'000'000;  // pixels, either side of the origin

  explicit QImageCanvas(QImage& Image);
  ~QImageCanvas() override;
  QImageCanvas(const QImageCanvas&) = delete;
  QImageCanvas& operator=(const QImageCanvas&) = delete;

  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Polygon(const TPoint* Points, int Count) override;
  void TextOut(int x, int y, std::string_view Text) override;
  int TextWidth(std::string_view Text) override;
  int TextHeight(std::string_view Text) override;
  void SetBrushOrigin(int x, int y) override;
  // On a 32-bit image: Draw is run once to find the tiles it would paint (painting nothing), then
  // again to paint, and what it sets in those tiles is kept. Painting that is not the canvas's own
  // (outlined ellipses and polygons, text: smoothed by Qt) cannot be kept. The kept painting is put
  // back only in tiles painted since, and must not outlive the canvas.
  std::unique_ptr<KeptPainting> KeepPainting(const std::function<void()>& Draw) override;

  // The installed family that stands in for a font name of the original desktop.
  static QString FamilyFor(const std::string& Name);
  // Pixel height of the em at 96 dots per inch: size 8 gives 11.
  static int PixelSizeFor(int PointSize);

 protected:
  void DrawLine(int x1, int y1, int x2, int y2) override;

 private:
  bool UsePen();
  void UseBrush();
  void UseFont();
  // The image's pixels for the canvas's own solid fills; empty for formats it does not write.
  static PixelBuffer DirectBuffer(QImage& Image);
  // Lines in one pen are painted together: one Qt call for the many short strokes of an outline.
  void FlushLines();
  // A fill without an outline, solid or hatched, painted by the canvas itself.
  void FillDirect(const TPoint* Points, int Count);
  // The inside of the ellipse inscribed in Shape in the brush, painted by the canvas itself.
  void FillEllipseDirect(const QRectF& Shape);
  // Mark in Tiles, once there is a record: the pixels Left … Right, Top … Bottom; the box of a
  // polygon's vertices widened by Reach pixels.
  void MarkRect(int Left, int Top, int Right, int Bottom);
  void MarkPolygon(const TPoint* Points, int Count, int Reach);

  class Kept;  // the painting KeepPainting keeps
  // What a run of the Draw of KeepPainting may change of the canvas.
  struct DrawState {
    TPen Pen;
    TBrush Brush;
    TFont Font;
    TPoint PenPos;
    QPoint BrushOrg;
  };
  DrawState SaveDrawState() const;
  void RestoreDrawState(const DrawState& State);

  PixelBuffer Direct;              // the image's pixels, for the canvas's own lines and fills
  QPainter Painter;
  TPen PainterPen;                 // the pen last handed to Painter
  bool PainterPenSet = false;      // PainterPen is valid
  std::vector<QLineF> PendingLines;  // lines waiting to be painted in PendingPen
  TPen PendingPen;                   // the pen of PendingLines
  std::optional<PaintedTiles> Tiles;  // where the canvas has painted, from the first keep on
  bool Rehearsing = false;            // primitives only mark where they would paint
  bool Unkeepable = false;            // the rehearsal met painting that cannot be kept
  QPoint BrushOrg;     // hatch origin, pixels
  TFont FontInUse;     // the TFont QtFont was made from
  QFont QtFont;
  bool FontMade = false;
};

}  // namespace tavrix
