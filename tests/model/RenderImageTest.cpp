// The renderer through the QPainter canvas: a small gear on a real image, checked at a few pixels.
#include <gtest/gtest.h>

#include <QImage>

#include "foundation/QImageCanvas.h"
#include "model/MainFormPort.h"
#include "model/plv_gph.h"
#include "model/plv_var.h"
#include "tests/ModelTestBase.h"

namespace tavrix {
namespace {

TColor At(const QImage& Image, int x, int y) {
  const QColor c = Image.pixelColor(x, y);
  return static_cast<TColor>(c.red() | c.green() << 8 | c.blue() << 16);
}

class RenderImageTest : public test::ModelTestBase {};

TEST_F(RenderImageTest, GearOnTheShadedBackground) {
  GearCount = 1;
  Gears[1].Name = "Sun";
  Gears[1].FillColor = 0x0000FF;
  Gears[1].SecondColor = 0x000080;
  QImage image(200, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QImageCanvas canvas(image);
    DrawGearTrain(canvas, 0, 0, 200, 200, true, false);
  }
  // 20 teeth of module 1 fill 98 % of the picture: 8.9 px a unit, the centre at (100, 100).
  EXPECT_EQ(At(image, 100, 60), 0x0000FFu) << "a tooth of the disc, opposite its marker";
  EXPECT_EQ(At(image, 100, 140), 0x000080u) << "the marker below the centre (spin 0)";
  EXPECT_EQ(At(image, 3, 3), 0xC0C0C0u) << "the gradient starts in the background grey";
  EXPECT_LT(At(image, 3, 196) & 0xFF, 0xA0u) << "and darkens towards $999999";
  EXPECT_EQ(At(image, 0, 50), 0x000000u) << "the frame";
  EXPECT_EQ(Form.RefreshCount, 1);
}

}  // namespace
}  // namespace tavrix
