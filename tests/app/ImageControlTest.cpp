// The picture control: clicks as the window sees them, and the canvas that carries its state on.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include "app/ImageControl.h"

namespace tavrix::test::ImageControlTestFile {
namespace {

// Delivers one mouse event synchronously at (10, 10), so the control's handlers have run when it
// returns. Nothing here turns a second press into a double click, so each test must spell out the
// whole sequence.
void Send(TImageControl& Control, QEvent::Type Type, Qt::MouseButton Button) {
  const QPointF at(10, 10);
  QMouseEvent event(Type, at, Control.mapToGlobal(at), Button,
                    Type == QEvent::MouseButtonRelease ? Qt::NoButton : Button, Qt::NoModifier);
  QCoreApplication::sendEvent(&Control, &event);
}

// Counts clicks and lists pressed buttons through the control's callbacks; the 100 x 100 picture
// contains the point Send uses.
class ImageControlTest : public ::testing::Test {
 protected:
  TImageControl Control;
  int Clicks = 0;
  std::vector<Qt::MouseButton> Downs;

  void SetUp() override {
    Control.SetPictureSize(100, 100);
    Control.OnClick = [this] { ++Clicks; };
    Control.OnMouseDown = [this](Qt::MouseButton b, int, int) { Downs.push_back(b); };
  }
};

TEST_F(ImageControlTest, DoubleClickIsOneClick) {
  Send(Control, QEvent::MouseButtonPress, Qt::LeftButton);
  Send(Control, QEvent::MouseButtonRelease, Qt::LeftButton);
  // Qt reports the second press of a double click as this event instead of a press, and the
  // release after it must not count again.
  Send(Control, QEvent::MouseButtonDblClick, Qt::LeftButton);
  Send(Control, QEvent::MouseButtonRelease, Qt::LeftButton);
  EXPECT_EQ(Clicks, 1);
  // An ordinary click afterwards counts, from 1 to 2, so the double click leaves nothing
  // suppressed.
  Send(Control, QEvent::MouseButtonPress, Qt::LeftButton);
  Send(Control, QEvent::MouseButtonRelease, Qt::LeftButton);
  EXPECT_EQ(Clicks, 2);
}

TEST_F(ImageControlTest, EveryMiddlePressReachesMouseDown) {
  Send(Control, QEvent::MouseButtonPress, Qt::MiddleButton);
  Send(Control, QEvent::MouseButtonRelease, Qt::MiddleButton);
  // The double-click event must also reach OnMouseDown, giving two entries; the middle releases
  // raise no click.
  Send(Control, QEvent::MouseButtonDblClick, Qt::MiddleButton);
  EXPECT_EQ(Downs, (std::vector<Qt::MouseButton>{Qt::MiddleButton, Qt::MiddleButton}));
  EXPECT_EQ(Clicks, 0);
}

TEST_F(ImageControlTest, HintShowsOnlyWhileHintsAreOn) {
  // Set while hints are off, the text must be kept, as switching them on shows it without another
  // SetHint.
  Control.SetHint("Planetengetriebe");
  EXPECT_TRUE(Control.toolTip().isEmpty());
  Control.SetShowHint(true);
  EXPECT_EQ(Control.toolTip(), "Planetengetriebe");
  Control.SetShowHint(false);
  EXPECT_TRUE(Control.toolTip().isEmpty());
}

TEST_F(ImageControlTest, CanvasCarriesPenBrushFontAndPositionOn) {
  {
    // The inner scope destroys this canvas before the next is made, so its state can only arrive
    // through the control.
    TImageCanvas canvas(Control);
    canvas.Font.Bold = true;
    canvas.Font.Size = 12;
    canvas.Pen.Color = 0x0000FF;
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.MoveTo(7, 9);
  }
  TImageCanvas canvas(Control);
  EXPECT_TRUE(canvas.Font.Bold);
  EXPECT_EQ(canvas.Font.Size, 12);
  EXPECT_EQ(canvas.Pen.Color, 0x0000FFu);
  EXPECT_EQ(canvas.Brush.Style, TBrushStyle::bsClear);
  EXPECT_EQ(canvas.PenPosition(), (TPoint{7, 9}));
}

// A copy taken before the control makes a new picture (a saved picture, say) keeps its pixels,
// and drawing into the control's picture leaves the copy as it was.
TEST_F(ImageControlTest, ACopyOfThePictureOutlivesItAndKeepsItsPixels) {
  Control.SetPictureSize(640, 480);
  Control.Picture().setPixel(5, 5, qRgb(1, 2, 3));
  const QImage copy = Control.Picture();
  // QImage shares pixels until a write; this one must detach, leaving the copy's (6, 6) white.
  Control.Picture().setPixel(6, 6, qRgb(4, 5, 6));
  Control.SetPictureSize(700, 700);
  Control.Picture().fill(Qt::black);
  EXPECT_EQ(copy.pixel(5, 5), qRgb(1, 2, 3));
  EXPECT_EQ(copy.pixel(6, 6), qRgb(255, 255, 255));
  // The last pixel of 640 x 480 shows the copy kept its old size too.
  EXPECT_EQ(copy.pixel(639, 479), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace tavrix::test::ImageControlTestFile
