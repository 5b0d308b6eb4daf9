// The QPainter canvas rendered for real: a few pixels of discs, rings, gradients, hatches, lines and
// text, the font mapping, and that wild coordinates leave the image alone.
#include "foundation/QImageCanvas.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <functional>
#include <utility>
#include <limits>

#include "foundation/jvCanv.h"

namespace tavrix {
namespace QImageCanvasTestFile {

constexpr TColor kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0x0000FF, kGreen = 0x00FF00,
                 kBlue = 0xFF0000;

QImage WhiteImage(int Size) {
  QImage image(Size, Size, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// Packs the channels in the order of the TColor constants, red in the low byte, so a pixel
// compares directly with them: red 1, green 2, blue 3 reads as 0x030201.
TColor At(const QImage& Image, int x, int y) {
  const QColor c = Image.pixelColor(x, y);
  return static_cast<TColor>(c.red() | c.green() << 8 | c.blue() << 16);
}

// Tests the channels one by one, because in the packed number blue outweighs the rest and a single
// comparison would let strong red or green through.
bool NearlyBlack(TColor Color) {
  return (Color & 0xFF) < 0x40 && ((Color >> 8) & 0xFF) < 0x40 && ((Color >> 16) & 0xFF) < 0x40;
}

int CountOf(const QImage& Image, TColor Color) {
  int n = 0;
  for (int y = 0; y < Image.height(); ++y)
    for (int x = 0; x < Image.width(); ++x) n += At(Image, x, y) == Color;
  return n;
}

TEST(QImageCanvas, FilledCircleHasTheBrushInsideAndLeavesTheOutsideAlone) {
  QImage image = WhiteImage(40);
  {
    QImageCanvas C(image);
    C.Brush = {kRed, TBrushStyle::bsSolid};
    CanvCircle(C, 200, 200, 150);  // box (5, 5)–(35, 35)
  }
  EXPECT_EQ(At(image, 20, 20), kRed);
  EXPECT_EQ(At(image, 1, 1), kWhite);
  EXPECT_EQ(At(image, 38, 20), kWhite);
  // Antialiased, so nearly black where the curve touches the pixel's centre.
  EXPECT_TRUE(NearlyBlack(At(image, 5, 20))) << "the outline runs through the box's edge pixels";
}

TEST(QImageCanvas, RingKeepsItsHoleOpen) {
  QImage image = WhiteImage(40);
  {
    QImageCanvas C(image);
    C.Brush = {kGreen, TBrushStyle::bsSolid};
    // Positions are in tenths of a pixel: the centre is (20, 20), the radii are 8 and 18. The
    // probes at (33, 20) and (20, 7) lie 13 pixels out, inside the band, and (39, 39) lies about
    // 27 out.
    CanvRing(C, 200, 200, 80, 180, 60, kBlack, kBlack);
  }
  EXPECT_EQ(At(image, 20, 20), kWhite) << "the even-odd fill leaves the inner disc open";
  EXPECT_EQ(At(image, 33, 20), kGreen);
  EXPECT_EQ(At(image, 20, 7), kGreen);
  EXPECT_EQ(At(image, 39, 39), kWhite);
}

TEST(QImageCanvas, GradientRowsRunFromC1ToC2WithoutSeams) {
  QImage image = WhiteImage(20);
  {
    QImageCanvas C(image);
    // The rectangle is in whole pixels here, not tenths, so 20 reaches the image's last row.
    CanvGradientRect(C, 0, 0, 20, 20, kRed, kBlue, kBlack, true, false, 20);
  }
  for (int x : {0, 10, 19}) {
    EXPECT_EQ(At(image, x, 0), kRed) << x;
    EXPECT_EQ(At(image, x, 19), kBlue) << x;
  }
  for (int y = 1; y < 19; ++y) {
    const TColor c = At(image, 10, y);
    EXPECT_NE(c, kWhite) << "row " << y;
    // Red and blue both have zero green, so a mix of them has none either; a seam letting the
    // white ground through would show up in this byte.
    EXPECT_EQ(c & 0x00FF00, 0u) << "row " << y << ": no light seam between bands";
  }
}

TEST(QImageCanvas, OneWideLineSitsOnItsRowOfPixelCentres) {
  QImage image = WhiteImage(20);
  {
    QImageCanvas C(image);
    C.MoveTo(2, 5);
    C.LineTo(15, 5);
  }
  for (int x = 2; x < 15; ++x) EXPECT_EQ(At(image, x, 5), kBlack) << x;
  EXPECT_EQ(At(image, 15, 5), kWhite) << "the end pixel is not set";
  EXPECT_EQ(At(image, 1, 5), kWhite);
  EXPECT_EQ(At(image, 8, 4), kWhite);
  EXPECT_EQ(At(image, 8, 6), kWhite);
}

TEST(QImageCanvas, RectangleOutlineClosesItsCorners) {
  QImage image = WhiteImage(20);
  {
    QImageCanvas C(image);
    CanvRectangle(C, 3, 4, 12, 15);
  }
  for (auto [x, y] : {std::pair{3, 4}, {12, 4}, {12, 15}, {3, 15}, {7, 4}, {12, 9}, {7, 15}, {3, 9}})
    EXPECT_EQ(At(image, x, y), kBlack) << x << ", " << y;
  EXPECT_EQ(At(image, 7, 9), kWhite);
  // The outline includes its right and bottom coordinates: 10 columns (3 to 12) and 12 rows (4 to
  // 15). Two of each make 44, less the four corners counted twice: 40.
  EXPECT_EQ(CountOf(image, kBlack), 2 * (10 + 12) - 4);
}

TEST(QImageCanvas, ClearPenDrawsNoLine) {
  QImage image = WhiteImage(20);
  {
    QImageCanvas C(image);
    C.Pen.Style = TPenStyle::psClear;
    C.MoveTo(2, 5);
    C.LineTo(15, 5);
  }
  EXPECT_EQ(CountOf(image, kWhite), 400);
}

TEST(QImageCanvas, HatchLeavesGapsAndFollowsTheBrushOrigin) {
  auto hatched = [](int OriginX) {
    QImage image = WhiteImage(32);
    QImageCanvas C(image);
    C.Brush = {kGreen, TBrushStyle::bsDiagCross};
    C.SetBrushOrigin(OriginX, 0);
    CanvFillRect(C, {0, 0, 32, 32});
    return image;
  };
  const QImage a = hatched(0);
  const QImage b = hatched(4);
  EXPECT_GT(CountOf(a, kWhite), 100) << "the gaps of the hatch stay as they were";
  EXPECT_GT(CountOf(a, kGreen), 100) << "the hatch in the brush colour";
  EXPECT_LT(CountOf(a, kWhite), 32 * 32);
  EXPECT_NE(a, b);
  // Column x of the first image reappears at x + 4 in the second, so columns 4 to 27 are held
  // against 8 to 31. Four is half the width of the eight-pixel pattern, which is why the whole
  // images differ.
  EXPECT_EQ(a.copy(4, 0, 24, 32), b.copy(8, 0, 24, 32)) << "the pattern moves with the origin";
}

TEST(QImageCanvas, HatchCoversTheSolidFillsPixelsInTheDesktopPattern) {
  // A slanting quadrilateral in tenths: hatched by the canvas, then the same filled solid.
  TPoints50 points{};
  // CanvPolygonFill takes its corners from index 1, so index 0 stays zero and is not a corner.
  points[1] = {35, 25};
  points[2] = {285, 65};
  points[3] = {255, 275};
  points[4] = {15, 215};
  auto paint = [&](TBrushStyle Style) {
    QImage image = WhiteImage(32);
    QImageCanvas C(image);
    C.Brush = {kGreen, Style};
    C.SetBrushOrigin(5, -3);
    CanvPolygonFill(C, points, 4);
    return image;
  };
  const QImage hatched = paint(TBrushStyle::bsDiagCross);
  const QImage solid = paint(TBrushStyle::bsSolid);
  int inside = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // The remainder keeps the dividend's sign in C++, so 8 is added before the second one. At x
      // = 0: -5 % 8 is -5, plus 8 is 3, and px is 3.
      const int px = ((x - 5) % 8 + 8) % 8, py = ((y + 3) % 8 + 8) % 8;
      // The two diagonals of the tile. They share no pixel, since px = py would need 2 * px = 7.
      const bool onPattern = px == py || px + py == 7;
      const bool in = At(solid, x, y) == kGreen;
      inside += in;
      EXPECT_EQ(At(hatched, x, y), in && onPattern ? kGreen : kWhite) << x << ", " << y;
    }
  // Without this, a polygon that fills nothing would pass, both images being white. Its area is
  // about 500 pixels.
  EXPECT_GT(inside, 200);
}

// [SECTION] Kept painting

// Painting to keep, as the top belts are: wide and thin lines in several colours over each
// other, and a hatched fill with its gaps.
void PaintingToKeep(Canvas& C) {
  // Pen and brush are set before they are used, so the result does not hang on what PaintingOver
  // left behind when the painting is run again.
  C.Pen = {kBlue, 5, TPenStyle::psSolid};
  CanvLine(C, 40, 60, 600, 300);
  CanvLine(C, 600, 300, 120, 560);
  C.Pen = {kRed, 1, TPenStyle::psSolid};
  CanvLine(C, 40, 60, 600, 300);
  C.Pen = {kBlack, 3, TPenStyle::psSolid};
  CanvLine(C, 20, 500, 620, 480);
  C.Brush = {kGreen, TBrushStyle::bsDiagCross};
  TPoints50 points{};
  points[1] = {300, 20};
  points[2] = {500, 20};
  points[3] = {400, 200};
  CanvPolygonFill(C, points, 3);
  // Ends with a pen that no line above used, black and one wide, so the state after KeepPainting
  // can be told from the one in the middle of the painting.
  C.Pen.Width = 1;
}

// What a gear's turn paints between two rounds: a disc, a band and a label.
void PaintingOver(Canvas& C, int Round) {
  C.Pen = {kBlack, 1, TPenStyle::psSolid};
  C.Brush = {0x00FFFF, TBrushStyle::bsSolid};
  CanvCircle(C, 150 + 120 * Round, 250, 90);
  CanvFillRect(C, {0, 40 + 6 * Round, 64, 46 + 6 * Round});
  C.Brush.Style = TBrushStyle::bsClear;
  CanvTextOut(C, 8 * Round, 30, "ab");
}

TEST(QImageCanvas, KeptPaintingPutBackIsThePictureOfPaintingItAgain) {
  QImage kept = WhiteImage(64), again = WhiteImage(64), left = WhiteImage(64);
  TPen penAfter;
  TPoint posAfter;
  {
    QImageCanvas C(kept);
    CanvGradientRect(C, 0, 0, 64, 64, kWhite, kBlue, kBlack, true, false, 10);
    const auto keep = C.KeepPainting([&] { PaintingToKeep(C); });
    ASSERT_NE(keep, nullptr);
    penAfter = C.Pen;
    posAfter = C.PenPosition();
    for (int round = 0; round < 4; ++round) {
      PaintingOver(C, round);
      // Restore brings back the kept painting, not the ground beneath: what a round paints beside
      // the belts, or in the gaps of the hatch, stays, just as it does when the painting is run
      // again. That is what makes the two images equal.
      keep->Restore();
    }
  }
  {
    QImageCanvas C(again);
    CanvGradientRect(C, 0, 0, 64, 64, kWhite, kBlue, kBlack, true, false, 10);
    PaintingToKeep(C);
    EXPECT_EQ(C.Pen, penAfter) << "the canvas is left as one run of the painting leaves it";
    EXPECT_EQ(C.PenPosition(), posAfter);
    for (int round = 0; round < 4; ++round) {
      PaintingOver(C, round);
      PaintingToKeep(C);
    }
  }
  {
    QImageCanvas C(left);
    CanvGradientRect(C, 0, 0, 64, 64, kWhite, kBlue, kBlack, true, false, 10);
    PaintingToKeep(C);
    for (int round = 0; round < 4; ++round) PaintingOver(C, round);
  }
  EXPECT_EQ(kept, again);
  EXPECT_NE(kept, left) << "the rounds did paint over the kept painting";
}

TEST(QImageCanvas, KeptPaintingIsPutBackOnlyWhereTheCanvasPaintedOverIt) {
  QImage image = WhiteImage(64);
  QImageCanvas C(image);
  const auto keep = C.KeepPainting([&] { PaintingToKeep(C); });
  ASSERT_NE(keep, nullptr);
  const TColor before = At(image, 10, 8);  // on the blue line
  // Pixels changed behind the canvas's back are no painting of it: left alone.
  reinterpret_cast<QRgb*>(image.scanLine(8))[10] = qRgb(1, 2, 3);
  keep->Restore();
  EXPECT_EQ(At(image, 10, 8), 0x030201u);
  // Painted over by the canvas: put back.
  C.Pen = {kGreen, 1, TPenStyle::psSolid};
  // Sets x = 9, 10 and 11, the end pixel being left out, so the probed pixel is covered.
  C.MoveTo(9, 8);
  C.LineTo(12, 8);
  keep->Restore();
  EXPECT_EQ(At(image, 10, 8), before);
}

TEST(QImageCanvas, PaintingQtSmoothesIsPaintedButNotKept) {
  QImage kept = WhiteImage(40), once = WhiteImage(40);
  auto paint = [](Canvas& C) {
    C.Pen = {kRed, 3, TPenStyle::psSolid};
    CanvLine(C, 20, 20, 300, 350);
    C.Brush.Style = TBrushStyle::bsClear;
    CanvTextOut(C, 5, 5, "ab");
  };
  {
    QImageCanvas C(kept);
    // A null result still means that the painting was carried out, so a caller must not run it
    // again itself.
    EXPECT_EQ(C.KeepPainting([&] { paint(C); }), nullptr);
  }
  {
    QImageCanvas C(once);
    paint(C);
  }
  // Smoothed pixels blend with what is under them, so a second run inside KeepPainting would make
  // a difference here.
  EXPECT_EQ(kept, once);
  // An image the canvas does not paint itself: nothing can be kept.
  QImage rgb(40, 40, QImage::Format_RGB888);
  rgb.fill(Qt::white);
  int runs = 0;
  {
    QImageCanvas C(rgb);
    EXPECT_EQ(C.KeepPainting([&] {
      ++runs;
      PaintingToKeep(C);
    }),
              nullptr);
  }
  EXPECT_EQ(runs, 1);
  EXPECT_NE(rgb.pixelColor(8, 7), QColor(Qt::white));
}

TEST(QImageCanvas, TextIsDrawnAndMeasured) {
  QImage image = WhiteImage(80);
  int width = 0, height = 0;
  {
    QImageCanvas C(image);
    width = C.TextWidth("Tavrix");
    height = C.TextHeight("Tavrix");
    C.Brush.Style = TBrushStyle::bsClear;
    CanvTextOut(C, 5, 5, "Tavrix");
  }
  EXPECT_GT(width, 20);
  EXPECT_GE(height, 11);
  EXPECT_LE(height, 16);
  EXPECT_GT(80 * 80 - CountOf(image, kWhite), 20);
  // The text box covers rows 5 to 5 + height - 1; the row checked lies one further than the first
  // below it, so one row of spill is allowed.
  for (int x = 0; x < 80; ++x) EXPECT_EQ(At(image, x, 5 + height + 1), kWhite) << x;
}

TEST(QImageCanvas, SolidBrushPaintsTheTextBox) {
  QImage image = WhiteImage(80);
  int width = 0, height = 0;
  {
    QImageCanvas C(image);
    C.Brush = {0x00FFFF, TBrushStyle::bsSolid};
    width = C.TextWidth("ab");
    height = C.TextHeight("ab");
    CanvTextOut(C, 10, 10, "ab");
  }
  EXPECT_EQ(At(image, 10, 10), 0x00FFFFu);
  EXPECT_EQ(At(image, 10 + width - 1, 10 + height - 1), 0x00FFFFu);
  EXPECT_EQ(At(image, 10 + width + 1, 10), kWhite);
  EXPECT_EQ(At(image, 9, 10), kWhite);
}

TEST(QImageCanvas, FontsMapToInstalledFamiliesAtNinetySixDpi) {
  struct Case { const char* name; const char* family; };
  const Case cases[] = {
      {"MS Sans Serif", "DejaVu Sans"}, {"Tahoma", "DejaVu Sans"}, {"Arial", "Liberation Sans"},
      {"DejaVu Serif", "DejaVu Serif"},
  };
  for (const auto& c : cases) {
    const QString family = QImageCanvas::FamilyFor(c.name);
    EXPECT_EQ(family.toStdString(), c.family);
    // A QFont repeats the name it was asked for, whereas QFontInfo tells the family really
    // matched, so a missing font fails here.
    EXPECT_EQ(QFontInfo(QFont(family)).family().toStdString(), c.family) << "installed";
  }
  // Points times 96 / 72, rounded: 8 gives 10.67 and so 11, 16 gives 21.33 and so 21. Zero is
  // raised to one pixel.
  EXPECT_EQ(QImageCanvas::PixelSizeFor(8), 11);
  EXPECT_EQ(QImageCanvas::PixelSizeFor(16), 21);
  EXPECT_EQ(QImageCanvas::PixelSizeFor(0), 1);
}

TEST(QImageCanvas, WildCoordinatesLeaveTheImageAlone) {
  // The smallest int has no positive counterpart, so negating it overflows, and so can a
  // difference taken from it.
  constexpr int I = std::numeric_limits<std::int32_t>::min();
  constexpr int Far = QImageCanvas::CoordinateLimit + 1;
  const std::function<void(QImageCanvas&)> cases[] = {
      [](QImageCanvas& C) { C.MoveTo(I, 5); C.LineTo(10, 5); },
      [](QImageCanvas& C) { C.MoveTo(0, 5); C.LineTo(Far, 5); },
      [](QImageCanvas& C) { C.Ellipse(I, 0, 10, 10); },
      [](QImageCanvas& C) { C.Ellipse(0, 0, 10, -Far); },
      [](QImageCanvas& C) {
        // One wild corner is enough to drop the whole polygon, although the other two are in
        // range.
        const TPoint points[] = {{0, 0}, {20, 0}, {I, 20}};
        C.Polygon(points, 3);
      },
      [](QImageCanvas& C) { C.TextOut(I, 0, "Tavrix"); },
      [](QImageCanvas& C) { CanvLine(C, 0, 0, I, 100); },
      [](QImageCanvas& C) { CanvRing(C, 0, 0, I, 100, 60, 0, 0); },
  };
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    QImage image = WhiteImage(20);
    {
      QImageCanvas C(image);
      // A wide pen and a solid red brush, so that whatever is drawn by mistake shows up in the
      // count of white pixels.
      C.Pen.Width = 3;
      C.Brush = {kRed, TBrushStyle::bsSolid};
      cases[k](C);
    }
    EXPECT_EQ(CountOf(image, kWhite), 400) << "case " << k;
  }
}

}  // namespace QImageCanvasTestFile
}  // namespace tavrix
