// Belts, hole circles, spoked hubs, cranks, yokes and point rows painted by the QPainter canvas,
// each in a small model checked at a few pixels. With TAVRIX_PNG_DIR set, the pictures are also
// written there, to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "foundation/Angles.h"
#include "foundation/QImageCanvas.h"
#include "model/MainFormPort.h"
#include "model/plv_gph.h"
#include "model/plv_var.h"
#include "tests/ModelTestBase.h"

namespace tavrix {
namespace {

constexpr int kSize = 400;  // pixels
constexpr TColor kRed = 0x0000FF, kBlue = 0xFF0000, kNavy = 0x000080, kGreen = 0x00A000;

TColor At(const QImage& Image, int X, int Y) {
  const QColor c = Image.pixelColor(X, Y);
  return static_cast<TColor>(c.red() | c.green() << 8 | c.blue() << 16);
}

// Every channel within Tolerance: antialiased edges and the gradient make exact colours rare.
bool Near(TColor A, TColor B, int Tolerance = 24) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = static_cast<int>((A >> shift) & 0xFF), b = static_cast<int>((B >> shift) & 0xFF);
    if (std::abs(a - b) > Tolerance) return false;
  }
  return true;
}

class MembersImageTest : public test::ModelTestBase {
 protected:
  QImage Image{kSize, kSize, QImage::Format_RGB32};

  void SetUp() override {
    test::ModelTestBase::SetUp();
    GradientBackground = false;  // a flat background to compare with
  }

  static int AddGear(double Teeth, double Distance = 0, double Angle = 0, TColor Fill = kRed) {
    const int k = ++GearCount;
    Gears[k].ToothCount = Teeth;
    Gears[k].Distance = Distance;
    Gears[k].PositionAngle = Angle;
    Gears[k].Name = std::to_string(k);
    Gears[k].FillColor = Fill;
    Gears[k].SecondColor = kNavy;
    return k;
  }

  // Draws the picture and, when asked to, keeps it as Name.png.
  void Paint(const char* Name) {
    Image.fill(Qt::white);
    {
      QImageCanvas canvas(Image);
      DrawGearTrain(canvas, 0, 0, kSize, kSize, true, false);
    }
    if (const char* dir = std::getenv("TAVRIX_PNG_DIR"))
      Image.save(QString::fromStdString(std::string(dir) + "/" + Name + ".png"), "PNG");
  }
  // The pixel of a model point in the picture just painted, moved by (Dx, Dy) pixels.
  TColor Model(double X, double Y, int Dx = 0, int Dy = 0) const {
    return At(Image, (WorldToDeviceX(X) + 5) / 10 + Dx, (WorldToDeviceY(Y) + 5) / 10 + Dy);
  }
};

TEST_F(MembersImageTest, OpenAndCrossedBelts) {
  const int a = AddGear(30);
  Gears[a].TeethShown = false;
  const int b = AddGear(30, 70, Pi / 2, kBlue);  // centre (70, 0)
  Gears[b].TeethShown = false;
  const int c = AddGear(16, 60, 0, kGreen);  // centre (0, 60)
  ToothedPulleys = true;
  Gears[c].AddendumFactor = 0.15;
  BeltCount = 2;
  Belts[1] = {a, b, 0, 0, 0, 0, false, kNavy};
  Belts[2] = {a, c, 0, 0, 0, 0, true, 0xFFFFFF};
  Paint("belts");
  // The open belt's straights run 15 either side of the line of centres: 5 pixels of white with
  // a navy core.
  EXPECT_TRUE(Near(Model(35, 15, 0, -2), 0xFFFFFF, 40)) << "the white belt";
  EXPECT_TRUE(Near(Model(35, 15, 0, 2), 0xFFFFFF, 40));
  EXPECT_TRUE(Near(Model(35, -15, 0, 2), 0xFFFFFF, 40));
  EXPECT_LT(Model(35, 15) & 0xFF, 0xB0u) << "the core line darkens the middle";
  EXPECT_TRUE(Near(Model(35, 0), 0xC0C0C0)) << "nothing between the straights";
  // The crossed belt crosses on the line of centres, where the distances are 15 : 8.
  EXPECT_TRUE(Near(Model(0, 60 * 15.0 / 23), 0xFFFFFF, 40));
}

// A screen canvas that cannot keep painting, so the pass draws the top belts after every gear,
// and that counts the belt lines (5 pixels wide) it is asked for.
class RepaintingCanvas : public QImageCanvas {
 public:
  using QImageCanvas::QImageCanvas;
  int BeltLines = 0;

  std::unique_ptr<KeptPainting> KeepPainting(const std::function<void()>& Draw) override {
    return Canvas::KeepPainting(Draw);
  }

 protected:
  void DrawLine(int x1, int y1, int x2, int y2) override {
    if (Pen.Width == 5) ++BeltLines;
    QImageCanvas::DrawLine(x1, y1, x2, y2);
  }
};

// The same canvas, keeping painting as the screen canvas does.
class KeepingCanvas : public RepaintingCanvas {
 public:
  using RepaintingCanvas::RepaintingCanvas;
  std::unique_ptr<KeptPainting> KeepPainting(const std::function<void()>& Draw) override {
    return QImageCanvas::KeepPainting(Draw);
  }
};

TEST_F(MembersImageTest, TopBeltsDrawnOnceAndPutBackGiveThePictureOfDrawingThemAfterEveryGear) {
  // Gears under and over two belts on top, one crossed with a coloured core, a belt of a layer,
  // a hatched ring in section view and a carrier: each gear's turn paints over some of the belts.
  const int sun = AddGear(30);
  const int left = AddGear(24, 45, -Pi / 2, kBlue);
  const int right = AddGear(24, 45, Pi / 2, kGreen);
  const int ring = AddGear(40, 0, 0, 0x00FFFF);
  Gears[ring].BodyRadius = 26;
  Gears[ring].Hatched = true;
  const int cover = AddGear(10, 30, 0.3, kNavy);
  Gears[cover].SecondColor = kRed;
  for (const int g : {sun, left, right, ring, cover}) Gears[g].TeethShown = g != ring;
  SectionView = true;
  CarrierCount = 1;
  Carriers[1].GearA = sun;
  Carriers[1].GearB = cover;
  Carriers[1].Layer = cover;
  Carriers[1].LineWidth = 4;
  BeltCount = 3;
  Belts[1] = {sun, left, 0, 0, 0, 0, false, 0xFFFFFF};
  Belts[2] = {sun, right, 99, 0, 0, 0, true, kNavy};
  Belts[3] = {left, right, ring, 0, 0, 0, false, kRed};
  for (int turn = 0; turn < 3; ++turn) {
    for (int g = 1; g <= GearCount; ++g) Gears[g].SpinAngle = 0.37 * turn * g;
    QImage kept(kSize, kSize, QImage::Format_RGB32), redrawn = kept;
    kept.fill(Qt::white);
    redrawn.fill(Qt::white);
    int keptLines = 0, redrawnLines = 0;
    {
      KeepingCanvas canvas(kept);
      DrawGearTrain(canvas, 0, 0, kSize, kSize, true, false);
      keptLines = canvas.BeltLines;
    }
    {
      RepaintingCanvas canvas(redrawn);
      DrawGearTrain(canvas, 0, 0, kSize, kSize, true, false);
      redrawnLines = canvas.BeltLines;
    }
    EXPECT_TRUE(kept == redrawn) << "turn " << turn;
    // The wide lines of one drawing of the top belts, and of the belt of the ring's layer.
    QImage scratch = kept;
    RepaintingCanvas counter(scratch);
    DrawBelt(counter, 1);
    DrawBelt(counter, 2);
    const int top = counter.BeltLines;
    DrawBelt(counter, 3);
    const int layer = counter.BeltLines - top;
    ASSERT_GT(top, 0);
    // The top belts are drawn after every one of the five gears, or asked for twice (once to find
    // where they lie, once to paint them) and put back after the other gears. The hatched ring
    // is drawn twice, and with it the belt of its layer.
    EXPECT_EQ(redrawnLines, 5 * top + 2 * layer) << "turn " << turn;
    EXPECT_EQ(keptLines, 2 * top + 2 * layer) << "turn " << turn;
  }
}

TEST_F(MembersImageTest, PocketedHoleCircle) {
  const int g = AddGear(60);  // pitch radius 30, a disc
  Gears[g].HoleCircle = 1;
  HolePitchCount = 1;
  HolePitches[1] = {6, 5, 18, 4, -1, -1, Pi / 6, ""};
  Paint("holes");
  for (int k = 0; k < 6; ++k) {
    const double a = Pi / 6 + (k + 1) * Pi / 3;
    const bool hole = k < 4 || k == 5;  // five sectors: the boundary inside the last one is whole
    EXPECT_EQ(Near(Model(18 * std::sin(a), 18 * std::cos(a)), 0xC0C0C0), hole) << "boundary " << k;
  }
  EXPECT_TRUE(Near(Model(18 * std::sin(Pi / 3), 18 * std::cos(Pi / 3)), kRed)) << "between holes";
}

TEST_F(MembersImageTest, SpokedHub) {
  const int g = AddGear(60, 0, 0, kBlue);
  Gears[g].BodyRadius = 24;
  Gears[g].RollerRing = 1;
  RollerRingCount = 1;
  RollerRings[1].SpokeCount = 5;
  RollerRings[1].BoreRadius = 2;
  RollerRings[1].HubRadius = 6;
  RollerRings[1].SpokeWidthHub = 0.6;
  RollerRings[1].SpokeWidthRim = 0.25;
  Paint("spokes");
  for (int k = 0; k < 5; ++k) {
    const double a = k * 2 * Pi / 5;
    EXPECT_TRUE(Near(Model(15 * std::sin(a), 15 * std::cos(a)), kBlue)) << "spoke " << k;
    const double between = a + Pi / 5;
    EXPECT_TRUE(Near(Model(15 * std::sin(between), 15 * std::cos(between)), 0xC0C0C0));
  }
  EXPECT_TRUE(Near(Model(0, 0), 0xC0C0C0)) << "the bore";
  EXPECT_TRUE(Near(Model(4, 0), kBlue)) << "the hub ring";
}

TEST_F(MembersImageTest, CrankWebWithHolesAndRodOnItsGuide) {
  const int g = AddGear(20);  // pitch radius 10
  Gears[g].SpinAngle = Pi;    // the pin straight up
  ArmCount = 1;
  ArmDat& arm = Arms[1];
  arm.Gear = g;
  arm.CrankRadius = 30;
  arm.HubEndRadius = 8;
  arm.PinEndRadius = 5;
  arm.HubBoreRadius = 3;
  arm.PinEyeRadius = 2;
  arm.CentreLineDashes = 4;
  arm.RodLength = 60;
  arm.GuidePoints = {FloatPoint{}, {-40, -30}, {80, -30}, {60, -30}, {60, -30}};
  arm.Layer = 0;
  arm.WebColor = kGreen;
  Paint("crank");
  EXPECT_TRUE(Near(Model(0, 2), kRed)) << "the bore at the hub is open: the gear shows";
  EXPECT_TRUE(Near(Model(2, -15), kGreen)) << "the web";
  EXPECT_TRUE(Near(Model(4, -20), kGreen)) << "the web between its flanks";
  EXPECT_TRUE(Near(Model(12, -20), 0xC0C0C0)) << "beside the web";
  // The rod's end on the guide, 60 from the pin: (60, −30), a navy joint.
  EXPECT_TRUE(Near(Model(60, -30), kNavy, 40));
}

TEST_F(MembersImageTest, SlottedCrossHeadOnItsGuide) {
  const int centre = AddGear(40, 0, 0, 0x00FFFF);
  const int pin = AddGear(8, 15, 1.0, kBlue);
  Gears[pin].Parent = centre;
  WrapCount = 1;
  Wraps[1].GuideGear = centre;
  Wraps[1].PinGear = pin;
  Wraps[1].SlotLength1 = 25;
  Wraps[1].SlotLength2 = 25;
  Wraps[1].RodLength1 = 35;
  Wraps[1].RodLength2 = 35;
  Wraps[1].Bearing1Offset = -30;
  Wraps[1].Bearing1Length = 8;
  Wraps[1].Color = kGreen;
  Paint("yoke");
  const double x = 15 * std::sin(1.0), y = 15 * std::cos(1.0);
  EXPECT_TRUE(Near(Model(x, y), kNavy, 40)) << "the pin disc";
  EXPECT_TRUE(Near(Model(x - 25, 0), kGreen, 60)) << "the rod along the guide";
  EXPECT_TRUE(Near(Model(x - 25, 6), 0x00FFFF)) << "off the rod: the gear below";
}

TEST_F(MembersImageTest, PointRowWithAnOpenEdge) {
  AddGear(100);  // pitch radius 50: the row lies on the gear
  PointRowCount = 1;
  PointRows[1].Count = 4;
  PointRows[1].Points[1] = {-40, -40};
  PointRows[1].Points[2] = {40, -40};
  PointRows[1].Points[3] = {40, 40};
  PointRows[1].Points[4] = {-40, 40};
  PointRows[1].OpenMarks[3] = PointRows[1].OpenMarks[4] = true;
  Paint("pointrow");
  EXPECT_TRUE(Near(Model(0, -40), 0xFFFFFF, 40)) << "the top edge";
  EXPECT_TRUE(Near(Model(40, 0), 0xFFFFFF, 40)) << "the right edge";
  EXPECT_TRUE(Near(Model(20, 40), kRed)) << "the open bottom edge";
}

}  // namespace
}  // namespace tavrix
