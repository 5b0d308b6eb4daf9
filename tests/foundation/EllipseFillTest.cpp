// Ellipses and rectangles the screen canvas fills itself: the pixels of the ellipse's inside, the
// hatch over them, QPainter's own fill matched off the boundary, no thread of Qt's pool started
// for a large hatched ellipse, ellipses without an outline kept and put back, and the bands of a
// gradient filled as rows, pixel for pixel as the polygons were.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <utility>
#include <vector>

#include "foundation/QImageCanvas.h"
#include "foundation/ScanlineFill.h"
#include "foundation/jvCanv.h"

namespace tavrix {
namespace EllipseFillTestFile {

constexpr std::uint32_t kFill = 1, kOld = 7;
constexpr TColor kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0x0000FF, kGreen = 0x00FF00,
                 kBlue = 0xFF0000;

// A small picture whose pixels all hold kOld until something paints them.
struct Board {
  static constexpr int W = 40, H = 34;
  std::vector<std::uint32_t> Pixels = std::vector<std::uint32_t>(W * H, kOld);
  PixelBuffer Buffer() { return {Pixels.data(), W, W, H}; }
  std::uint32_t At(int x, int y) const { return Pixels[y * W + x]; }
  int Count(std::uint32_t v) const {
    return static_cast<int>(std::count(Pixels.begin(), Pixels.end(), v));
  }
};

struct Box {
  double Left, Top, Right, Bottom;
};

// Where the centre of pixel (x, y) lies from the ellipse inscribed in B: below 1 inside.
double Reach(const Box& B, int x, int y) {
  const double dx = (x + 0.5 - (B.Left + B.Right) / 2) / ((B.Right - B.Left) / 2);
  const double dy = (y + 0.5 - (B.Top + B.Bottom) / 2) / ((B.Bottom - B.Top) / 2);
  return dx * dx + dy * dy;
}

// The ideal ellipse passes within a pixel of (x, y): the centres a step either way along a row
// or a column do not all lie on the same side of it.
bool OnBoundary(const Box& B, int x, int y) {
  const bool inside = Reach(B, x, y) < 1;
  for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
    if ((Reach(B, x + dx, y + dy) < 1) != inside) return true;
  return false;
}

// Half-pixel and whole-pixel boxes, circles and flat and tall ellipses, some past the edges.
const Box kBoxes[] = {
    {4, 3, 36, 31},       {4.5, 3.5, 35.5, 30.5}, {10, 2, 13, 30},  {1, 14, 39, 19},
    {7.5, 9.5, 16.5, 18.5}, {-12, -9, 20, 25},   {25, 20, 60, 50}, {18, 15, 20, 17},
};

// [SECTION] Ellipses into a pixel buffer

TEST(EllipseFill, FillsThePixelsWhoseCentresLieInsideTheEllipse) {
  for (const Box& box : kBoxes) {
    Board b;
    EllipseFill(b.Buffer(), box.Left, box.Top, box.Right, box.Bottom, kFill);
    int inside = 0;
    for (int y = 0; y < Board::H; ++y)
      for (int x = 0; x < Board::W; ++x) {
        const double reach = Reach(box, x, y);
        // Rounding may only decide the centres that lie on the curve itself.
        if (std::abs(reach - 1) < 1e-9) continue;
        EXPECT_EQ(b.At(x, y), reach < 1 ? kFill : kOld)
            << x << ", " << y << " in " << box.Left << ", " << box.Top << " – " << box.Right
            << ", " << box.Bottom;
        inside += reach < 1;
      }
    EXPECT_GT(inside, 0);
  }
}

TEST(EllipseFill, CentresOnTheCurveAreLeftOut) {
  // A circle of radius 2 about the centre of pixel (10, 10): the centres of the pixels two
  // steps away along a row or a column lie on it, those of the 3 × 3 pixels around inside.
  Board b;
  EllipseFill(b.Buffer(), 8.5, 8.5, 12.5, 12.5, kFill);
  for (auto [x, y] : {std::pair{8, 10}, {12, 10}, {10, 8}, {10, 12}})
    EXPECT_EQ(b.At(x, y), kOld) << x << ", " << y;
  EXPECT_EQ(b.At(9, 10), kFill);
  EXPECT_EQ(b.At(11, 10), kFill);
  EXPECT_EQ(b.Count(kFill), 9);
}

TEST(EllipseFill, DegenerateFarAndWildBoxesPaintNothingOutsideThePicture) {
  Board b;
  const Box none[] = {{5, 5, 5, 20}, {5, 5, 20, 5}, {20, 5, 5, 20}, {5, 20, 20, 5},
                      {100, 100, 140, 130}, {-40, -40, -1, -1}, {5, 50, 30, 90},
                      {NAN, 5, 20, 20}, {-INFINITY, 5, INFINITY, 20}, {5, 5, 20, 1e300}};
  for (const Box& box : none) EllipseFill(b.Buffer(), box.Left, box.Top, box.Right, box.Bottom, kFill);
  EllipseFill({}, 4, 3, 36, 31, kFill);
  EXPECT_EQ(b.Count(kOld), Board::W * Board::H);
  // One far larger than the picture covers all of it.
  Board c;
  EllipseFill(c.Buffer(), -1e6, -1e6, 1e6, 1e6, kFill);
  EXPECT_EQ(c.Count(kFill), Board::W * Board::H);
}

TEST(EllipseHatchFill, HatchesTheEllipsesPixelsFromTheBrushOrigin) {
  for (const Box& box : kBoxes)
    for (auto [ox, oy] : {std::pair{0, 0}, {3, -2}, {-13, 21}}) {
      Board solid, hatched;
      EllipseFill(solid.Buffer(), box.Left, box.Top, box.Right, box.Bottom, kFill);
      EllipseHatchFill(hatched.Buffer(), box.Left, box.Top, box.Right, box.Bottom, kFill, ox, oy);
      // The same pattern HatchFill lays over a rectangle, where the ellipse's pixels are.
      Board pattern;
      const TPoint all[] = {{0, 0}, {Board::W, 0}, {Board::W, Board::H}, {0, Board::H}};
      HatchFill(pattern.Buffer(), all, 4, kFill, ox, oy);
      for (int y = 0; y < Board::H; ++y)
        for (int x = 0; x < Board::W; ++x) {
          const bool want = solid.At(x, y) == kFill && pattern.At(x, y) == kFill;
          EXPECT_EQ(hatched.At(x, y), want ? kFill : kOld) << x << ", " << y;
        }
    }
}

// [SECTION] Rectangles into a pixel buffer

TEST(RectFill, SetsTheSamePixelsAsTheScanlineFillOfItsCorners) {
  struct Rect { int X1, Y1, X2, Y2; };
  const Rect cases[] = {
      {2, 3, 17, 4},   {17, 4, 2, 3},    {5, 30, 9, 2},     {0, 0, Board::W, Board::H},
      {-9, -4, 12, 7}, {30, 25, 70, 60}, {-500000, 8, 500000, 9}, {3, 3, 3, 20},
      {3, 9, 20, 9},   {50, 2, 60, 9},   {2, -20, 9, -1},
  };
  for (const Rect& r : cases) {
    Board rows, polygon;
    RectFill(rows.Buffer(), r.X1, r.Y1, r.X2, r.Y2, kFill);
    const TPoint corners[] = {{r.X1, r.Y1}, {r.X2, r.Y1}, {r.X2, r.Y2}, {r.X1, r.Y2}};
    ScanlineFill(polygon.Buffer(), corners, 4, kFill);
    EXPECT_EQ(rows.Pixels, polygon.Pixels) << r.X1 << ", " << r.Y1 << " – " << r.X2 << ", " << r.Y2;
  }
  Board none;
  RectFill({}, 0, 0, 10, 10, kFill);
  EXPECT_EQ(none.Count(kOld), Board::W * Board::H);
}

// [SECTION] The screen canvas

QImage WhiteImage(int Width, int Height, QImage::Format Format = QImage::Format_RGB32) {
  QImage image(Width, Height, Format);
  image.fill(Qt::white);
  return image;
}

QColor ToQColor(TColor Color) {
  return QColor(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
}

PixelBuffer PixelsOf(QImage& Image) {
  return {reinterpret_cast<std::uint32_t*>(Image.bits()), static_cast<int>(Image.bytesPerLine() / 4),
          Image.width(), Image.height()};
}

// The ellipse as QPainter fills it unsmoothed, with the pen the canvas gives a thin outline.
QImage PainterEllipse(int Size, const QRectF& Shape, TColor BrushColor, bool Outlined) {
  QImage image = WhiteImage(Size, Size);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  if (Outlined)
    painter.setPen(QPen(ToQColor(kBlack), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  else
    painter.setPen(Qt::NoPen);
  painter.setBrush(ToQColor(BrushColor));
  painter.drawEllipse(Shape);
  return image;
}

struct CanvasEllipse {
  int X1, Y1, X2, Y2;
};

QImage CanvasPicture(int Size, const CanvasEllipse& E, TBrush Brush, bool Outlined) {
  QImage image = WhiteImage(Size, Size);
  QImageCanvas C(image);
  C.Pen = {kBlack, 1, Outlined ? TPenStyle::psSolid : TPenStyle::psClear};
  C.Brush = Brush;
  C.SetBrushOrigin(3, 1);
  C.Ellipse(E.X1, E.Y1, E.X2, E.Y2);
  return image;
}

TEST(QImageCanvasEllipse, InsideIsTheCanvasOwnFill) {
  // The box of a circle whose fill by QPainter differs from the pixel-centre rule on its edge:
  // the canvas's picture is the direct fill's, not QPainter's.
  const CanvasEllipse e{3, 4, 43, 44};
  for (const TBrush brush : {TBrush{kRed, TBrushStyle::bsSolid}, TBrush{kGreen, TBrushStyle::bsDiagCross}}) {
    QImage own = WhiteImage(48, 48);
    PixelBuffer pixels = PixelsOf(own);
    const std::uint32_t value = ToQColor(brush.Color).rgb();
    if (brush.Style == TBrushStyle::bsSolid)
      EllipseFill(pixels, 3, 4, 43, 44, value);
    else
      EllipseHatchFill(pixels, 3, 4, 43, 44, value, 3, 1);
    EXPECT_EQ(CanvasPicture(48, e, brush, false), own);
  }
  EXPECT_NE(CanvasPicture(48, e, {kRed, TBrushStyle::bsSolid}, false),
            PainterEllipse(48, QRectF(3, 4, 40, 40), kRed, false))
      << "the fixture tells the two fills apart";
}

TEST(QImageCanvasEllipse, MatchesQPaintersUnsmoothedFillOffTheBoundary) {
  // A pixel may differ only where the ideal ellipse passes within a pixel of its centre. The fill
  // of an outlined ellipse's box, inset by half a pixel, is QPainter's but for a few pixels of its
  // edge, and its outline hides nearly all of those; QPainter fills the whole box of an ellipse
  // without an outline on a way of its own, different on more of the edge.
  const CanvasEllipse cases[] = {{5, 5, 95, 95},   {10, 20, 90, 70}, {30, 4, 61, 97},
                                 {2, 2, 7, 7},     {40, 40, 52, 49}, {1, 1, 99, 100},
                                 {50, 10, 49, 90}, {-30, 20, 60, 120}};
  enum class Kind { Fill, InsetFill, Outlined };
  for (const Kind kind : {Kind::Fill, Kind::InsetFill, Kind::Outlined})
    for (const CanvasEllipse& e : cases) {
      const QRectF box = QRectF(QPointF(e.X1, e.Y1), QPointF(e.X2, e.Y2)).normalized();
      const QRectF shape = kind == Kind::Fill ? box : box.adjusted(0.5, 0.5, -0.5, -0.5);
      QImage ours = WhiteImage(100, 100);
      if (kind == Kind::InsetFill) {
        const QRectF r = shape.normalized();
        EllipseFill(PixelsOf(ours), r.left(), r.top(), r.right(), r.bottom(), ToQColor(kRed).rgb());
      } else {
        ours = CanvasPicture(100, e, {kRed, TBrushStyle::bsSolid}, kind == Kind::Outlined);
      }
      const QImage painter = PainterEllipse(100, shape, kRed, kind == Kind::Outlined);
      const QRectF r = shape.normalized();
      const Box ideal{r.left(), r.top(), r.right(), r.bottom()};
      int differing = 0, inside = 0;
      for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
          inside += ours.pixel(x, y) == ToQColor(kRed).rgb();
          if (ours.pixel(x, y) == painter.pixel(x, y)) continue;
          ++differing;
          EXPECT_TRUE(OnBoundary(ideal, x, y)) << x << ", " << y << " of " << static_cast<int>(kind);
        }
      if (r.width() > 2 && r.height() > 2) {
        EXPECT_GT(inside, 0);
      }
      const double perimeter = 2 * (r.width() + r.height());
      if (kind != Kind::Fill) {
        EXPECT_LE(differing, perimeter / (kind == Kind::InsetFill ? 40 : 100))
            << e.X1 << ", " << e.Y1 << " of " << static_cast<int>(kind);
      }
    }
}

int ThreadsOfProcess() {
  const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

TEST(QImageCanvasEllipse, LargeHatchedEllipseStartsNoThread) {
  // A hub's outlined, hatched disc: QPainter's raster engine would split its fill over the
  // threads of Qt's pool, starting them the first time.
  QThreadPool::globalInstance()->waitForDone();
  const int before = ThreadsOfProcess();
  QImage image = WhiteImage(700, 700);
  {
    QImageCanvas C(image);
    for (int k = 0; k < 200; ++k) {
      C.Pen = {kBlack, 1, TPenStyle::psSolid};
      C.Brush = {kBlue, k % 2 == 0 ? TBrushStyle::bsDiagCross : TBrushStyle::bsSolid};
      C.Ellipse(300 - k, 374 - k, 400 + k, 473 + k);
      C.Pen.Style = TPenStyle::psClear;
      C.Ellipse(100, 100, 600, 500);
    }
  }
  EXPECT_LE(ThreadsOfProcess(), before);
  EXPECT_NE(image.pixel(350, 420), QColor(Qt::white).rgb());
}

// What a gear's turn paints between two rounds: an outlined disc and a band.
void PaintingOver(Canvas& C, int Round) {
  C.Pen = {kBlack, 1, TPenStyle::psSolid};
  C.Brush = {0x00FFFF, TBrushStyle::bsSolid};
  CanvCircle(C, 150 + 120 * Round, 250, 90);
  CanvFillRect(C, {0, 40 + 6 * Round, 64, 46 + 6 * Round});
}

// Discs without an outline, solid and hatched, over each other.
void DiscsToKeep(Canvas& C) {
  C.Pen = {kBlack, 1, TPenStyle::psClear};
  C.Brush = {kRed, TBrushStyle::bsSolid};
  CanvCircle(C, 250, 300, 200);
  C.Brush = {kGreen, TBrushStyle::bsDiagCross};
  C.SetBrushOrigin(2, 0);
  CanvCircle(C, 350, 300, 250);
  C.Brush.Style = TBrushStyle::bsClear;
  CanvCircle(C, 300, 300, 100);
}

TEST(QImageCanvasEllipse, DiscsWithoutAnOutlineAreKeptAndPutBack) {
  QImage kept = WhiteImage(64, 64), again = WhiteImage(64, 64);
  {
    QImageCanvas C(kept);
    CanvGradientRect(C, 0, 0, 64, 64, kWhite, kBlue, kBlack, true, false, 10);
    const auto keep = C.KeepPainting([&] { DiscsToKeep(C); });
    ASSERT_NE(keep, nullptr) << "all of it is the canvas's own";
    for (int round = 0; round < 3; ++round) {
      PaintingOver(C, round);
      keep->Restore();
    }
  }
  {
    QImageCanvas C(again);
    CanvGradientRect(C, 0, 0, 64, 64, kWhite, kBlue, kBlack, true, false, 10);
    DiscsToKeep(C);
    for (int round = 0; round < 3; ++round) {
      PaintingOver(C, round);
      DiscsToKeep(C);
    }
  }
  EXPECT_EQ(kept, again);
  // An outline is still Qt's: painted once, not kept.
  QImage outlined = WhiteImage(64, 64), once = WhiteImage(64, 64);
  {
    QImageCanvas C(outlined);
    EXPECT_EQ(C.KeepPainting([&] { PaintingOver(C, 0); }), nullptr);
  }
  {
    QImageCanvas C(once);
    PaintingOver(C, 0);
  }
  EXPECT_EQ(outlined, once);
}

// [SECTION] Gradient bands

TEST(QImageCanvasGradient, RowFillOfTheBandsIsQPaintersPolygonFill) {
  // The canvas fills the bands itself on a 32-bit image and hands them to QPainter as polygons
  // on a 24-bit one.
  struct Case { int X1, Y1, X2, Y2, MaxBands; bool Vertical; };
  const Case cases[] = {
      {0, 0, 60, 50, 50, true},  {3, 7, 57, 41, 34, true},  {-5, -9, 70, 30, 39, true},
      {5, 4, 55, 46, 12, true},  {0, 0, 60, 50, 60, false}, {57, 41, 3, 7, 54, false},
      {10, 20, 11, 45, 25, true}, {8, 30, 50, 30, 9, true},
  };
  for (const Case& c : cases) {
    QImage rows = WhiteImage(60, 50), polygons = WhiteImage(60, 50, QImage::Format_RGB888);
    for (QImage* image : {&rows, &polygons}) {
      QImageCanvas C(*image);
      CanvGradientRect(C, c.X1, c.Y1, c.X2, c.Y2, kRed, kBlue, kBlack, c.Vertical, false, c.MaxBands);
    }
    EXPECT_EQ(rows, polygons.convertToFormat(QImage::Format_RGB32))
        << c.X1 << ", " << c.Y1 << " – " << c.X2 << ", " << c.Y2;
  }
}

}  // namespace EllipseFillTestFile
}  // namespace tavrix
