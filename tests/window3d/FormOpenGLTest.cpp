// The 3D window on a real context (Mesa under Xvfb): opening, the background and corner arrows as
// pixels, the test scene's lists through build, hidden-line rebuild and close, model steps, and
// the picture export read back from the files.
#include "window3d/FormOpenGL.h"

#include <gtest/gtest.h>

#include <array>

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QOpenGLContext>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>

#include "engine3d/GearboxDispatch.h"
#include "engine3d/ModelSequence.h"
#include "engine3d/TestScene.h"
#include "engine3d/ViewControl.h"
#include "help/HelpRouting.h"
#include "model/plv_var.h"
#include "platform/ColumnMenu.h"
#include "tests/dialogs/DialogPlayer.h"
#include "tests/app/PictureTargets.h"

namespace tavrix {
namespace FormOpenGLTestFile {

using test::DialogPlayer;

constexpr int NoModel = 4242;

class FormOpenGLTest : public testing::Test {
 protected:
  void SetUp() override {
    SetGearboxModels(std::array{TestSceneModel()});
    ClearModelSequence();
    GLLanguage = "en";
    OrthographicProjection = false;
    SavedProbe = GLContextProbe;
  }
  void TearDown() override {
    if (Window) {
      if (Window->isVisible()) Window->done(QDialog::Rejected);
      Window.reset();
    }
    GLContextProbe = SavedProbe;
    SetGearboxModels({});
    ClearModelSequence();
    OrthographicProjection = false;
  }

  // Opens the window on Model as the main window does, with the animation stopped.
  TFormOpenGL& Open(int Model, int Width = 400, int Height = 341) {
    Window = std::make_unique<TFormOpenGL>();
    return Show(Model, Width, Height);
  }
  TFormOpenGL& Show(int Model, int Width = 400, int Height = 341) {
    Window->Tag = Model;
    Window->SetLanguage("en");
    Window->ResetView();
    Window->SetDrawTimerEnabled(false);
    Window->resize(Width, Height);
    Window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    return *Window;
  }
  // Two paints, as a build needs, and the second frame's pixels.
  QImage Frame() {
    Window->PaintBoxOpenGL->grabFramebuffer();
    return Window->PaintBoxOpenGL->grabFramebuffer();
  }

  std::unique_ptr<TFormOpenGL> Window;
  std::function<bool()> SavedProbe;
};

bool Near(QRgb Pixel, int R, int G, int B, int Tolerance = 3) {
  return std::abs(qRed(Pixel) - R) <= Tolerance && std::abs(qGreen(Pixel) - G) <= Tolerance &&
         std::abs(qBlue(Pixel) - B) <= Tolerance;
}

// Red above blue: the background blended from $0000FF at the top to $FF0000 at the bottom.
void UseRedToBlue(TFormOpenGL& Window) {
  Window.MenuItemDrawBackgroundMonochrome->trigger();
  Window.MenuItemDrawBackgroundGradient->trigger();
  Window.Frame.Background.BackColor1 = 0x0000FF;
  Window.Frame.Background.BackColor2 = 0xFF0000;
  Window.LayoutItems[0]->trigger();
}

TEST_F(FormOpenGLTest, OpensOnADesktopContextWithTheTestScene) {
  TFormOpenGL& w = Open(TestSceneModelId);
  ASSERT_TRUE(w.GLReady);
  ASSERT_NE(w.PaintBoxOpenGL->context(), nullptr);
  EXPECT_FALSE(w.PaintBoxOpenGL->context()->isOpenGLES());
  const QImage image = Frame();
  EXPECT_EQ(w.windowTitle(), "Test scene: base plate, drum and lid");
  EXPECT_EQ(w.SBtnMode->text(), " 1/2");
  EXPECT_TRUE(w.SBtnMode->isEnabled());
  EXPECT_TRUE(w.MenuItemHiddenLine->isVisible());
  EXPECT_EQ(TestSceneListCount(), 3);
  // The model covers the middle of the view; the corners keep the grey background, lit now that
  // the model has switched the light on.
  const QRgb middle = image.pixel(image.width() / 2, image.height() / 2);
  const QRgb corner = image.pixel(2, 2);
  EXPECT_GT(std::abs(qGreen(middle) - qRed(middle)) + std::abs(qBlue(middle) - qRed(middle)), 60) << std::hex << middle;
  EXPECT_LT(std::abs(qBlue(corner) - qRed(corner)), 12) << std::hex << corner;
  EXPECT_GT(qRed(corner), 0x99);
  w.done(QDialog::Rejected);
  EXPECT_EQ(TestSceneListCount(), 0);
  EXPECT_EQ(GearboxBuildState, BuildStateDelete);
}

TEST_F(FormOpenGLTest, WithoutAContextTheWindowShowsItsErrorAndStaysUsable) {
  GLLanguage = "en";
  GLContextProbe = [] { return false; };
  TFormOpenGL& w = Open(TestSceneModelId);
  EXPECT_FALSE(w.GLReady);
  EXPECT_EQ(w.windowTitle(), "Initialization error !");
  Frame();
  w.MenuItemBoundingBox->trigger();
  w.MenuItemHiddenLine->trigger();
  w.SBtnModeClick(false);
  w.ProjectionItemClick();
  EXPECT_EQ(w.windowTitle(), "Initialization error !");
  w.SBtnCloseClick();
  EXPECT_FALSE(w.isVisible());
}

// The probe is asked when the window first opens, not when it is made: a failed context shows
// its error, in the language of that opening, from then on, and the window still closes and
// opens again without asking once more.
TEST_F(FormOpenGLTest, AFailedContextIsFoundAtTheFirstOpening) {
  int probes = 0;
  GLContextProbe = [&probes] {
    ++probes;
    return false;
  };
  GLLanguage = "de";
  Window = std::make_unique<TFormOpenGL>();
  EXPECT_EQ(probes, 0);
  EXPECT_EQ(Window->windowTitle(), "3D");
  TFormOpenGL& w = Show(TestSceneModelId);
  EXPECT_EQ(probes, 1);
  EXPECT_FALSE(w.GLReady);
  EXPECT_EQ(w.windowTitle(), "Initialization error !");
  Frame();
  w.SBtnCloseClick();
  EXPECT_FALSE(w.isVisible());
  Show(TestSceneModelId);
  Frame();
  EXPECT_EQ(probes, 1);
  EXPECT_FALSE(w.GLReady);
  EXPECT_EQ(w.windowTitle(), "Initialization error !");
  w.SBtnCloseClick();
  EXPECT_FALSE(w.isVisible());
}

// A model that paints the whole view navy at half alpha, as the bearing model's lists carry it.
void DrawHalfAlphaModel(std::uint8_t& BuildState, int, std::string& Caption, double, double, double) {
  GearboxModeCount = 1;
  BuildState = BuildStateBuilt;
  Caption = "half alpha";
  GlApi& gl = Gl();
  gl.MatrixMode(GL_PROJECTION);
  gl.PushMatrix();
  gl.LoadIdentity();
  gl.MatrixMode(GL_MODELVIEW);
  gl.PushMatrix();
  gl.LoadIdentity();
  gl.Disable(GL_LIGHTING);
  gl.Disable(GL_DEPTH_TEST);
  gl.Color4ub(0, 0, 128, 128);
  gl.Begin(GL_QUADS);
  gl.Vertex3d(-1, -1, 0);
  gl.Vertex3d(1, -1, 0);
  gl.Vertex3d(1, 1, 0);
  gl.Vertex3d(-1, 1, 0);
  gl.End();
  gl.Enable(GL_DEPTH_TEST);
  gl.PopMatrix();
  gl.MatrixMode(GL_PROJECTION);
  gl.PopMatrix();
  gl.MatrixMode(GL_MODELVIEW);
}

// The screen composes the view with what the frame leaves in the alpha channel; a model drawn at
// half alpha still shows its own colour, as the export reads it.
TEST_F(FormOpenGLTest, AModelDrawnAtHalfAlphaShowsItsColourOnTheScreen) {
  constexpr int HalfAlphaId = 9002;
  SetGearboxModels(std::array{StandardModel(HalfAlphaId, DrawHalfAlphaModel)});
  TFormOpenGL& w = Open(HalfAlphaId);
  Frame();
  const QImage shown = w.PaintBoxOpenGL->grab().toImage();
  const QRgb middle = shown.pixel(shown.width() / 2, shown.height() / 2);
  EXPECT_TRUE(Near(middle, 0, 0, 128)) << std::hex << middle;
  const QImage exported = Frame();
  EXPECT_TRUE(Near(exported.pixel(exported.width() / 2, exported.height() / 2), 0, 0, 128));
}

TEST_F(FormOpenGLTest, BackgroundRunsFromTheFirstColourAtTheTopToTheSecondAtTheBottom) {
  TFormOpenGL& w = Open(NoModel);
  UseRedToBlue(w);
  const QImage image = Frame();
  ASSERT_EQ(image.width(), w.PaintBoxOpenGL->width());
  EXPECT_TRUE(Near(image.pixel(image.width() / 2, 0), 255, 0, 0)) << std::hex << image.pixel(image.width() / 2, 0);
  EXPECT_TRUE(Near(image.pixel(image.width() / 2, image.height() - 1), 0, 0, 255))
      << std::hex << image.pixel(image.width() / 2, image.height() - 1);
  EXPECT_TRUE(Near(image.pixel(3, image.height() / 2), 128, 0, 128, 6));
  // No model: the mode button reads 1/0 and is off; the caption stays.
  EXPECT_EQ(w.SBtnMode->text(), " 1/0");
  EXPECT_FALSE(w.SBtnMode->isEnabled());
  EXPECT_FALSE(w.MenuItemHiddenLine->isVisible());
}

// The window is made and opened without any dialog; the background colours come from one colour
// dialog, made when first asked for, which offers the colour in use. Its choice shows at the top
// (colour 1) or the bottom (colour 2) of the view; a cancelled dialog keeps the colour.
TEST_F(FormOpenGLTest, TheColourDialogIsMadeAtItsFirstUseAndSetsTheBackgroundColours) {
  TFormOpenGL& w = Open(NoModel);
  EXPECT_TRUE(w.findChildren<QColorDialog*>().empty());
  EXPECT_TRUE(w.findChildren<QFileDialog*>().empty());
  UseRedToBlue(w);
  struct Row {
    const char* Label;
    QAction* TFormOpenGL::*Item;
    bool Accept;
    QColor Chosen;
    QColor Offered;  // the colour in use before
    int Top[3];      // red, green, blue of the view's top row afterwards
    int Bottom[3];   // ... and of its bottom row
  };
  const Row rows[] = {
      {"first chosen",     &TFormOpenGL::MenuItemDrawBackgroundColor1, true,  Qt::green,  Qt::red,   {0, 255, 0}, {0, 0, 255}},
      {"second cancelled", &TFormOpenGL::MenuItemDrawBackgroundColor2, false, Qt::yellow, Qt::blue,  {0, 255, 0}, {0, 0, 255}},
      {"second chosen",    &TFormOpenGL::MenuItemDrawBackgroundColor2, true,  Qt::yellow, Qt::blue,  {0, 255, 0}, {255, 255, 0}},
      {"first again",      &TFormOpenGL::MenuItemDrawBackgroundColor1, true,  Qt::white,  Qt::green, {255, 255, 255}, {255, 255, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Label);
    QColor offered;
    DialogPlayer player([&](QDialog& dialog) {
      auto* colours = dynamic_cast<QColorDialog*>(&dialog);
      if (colours == nullptr) return -1;
      offered = colours->currentColor();
      colours->setCurrentColor(row.Chosen);
      if (row.Accept) colours->accept(); else colours->reject();
      return colours->result();
    });
    (w.*row.Item)->trigger();
    ASSERT_EQ(player.Seen.size(), 1u);
    EXPECT_EQ(offered, row.Offered);
    const QImage image = Frame();
    const QRgb top = image.pixel(image.width() / 2, 0);
    const QRgb bottom = image.pixel(image.width() / 2, image.height() - 1);
    EXPECT_TRUE(Near(top, row.Top[0], row.Top[1], row.Top[2])) << std::hex << top;
    EXPECT_TRUE(Near(bottom, row.Bottom[0], row.Bottom[1], row.Bottom[2])) << std::hex << bottom;
  }
  EXPECT_EQ(w.findChildren<QColorDialog*>().size(), 1u);
  EXPECT_TRUE(w.findChildren<QFileDialog*>().empty());
}

// The quadrant of the view where pixels of one colour dominate.
int CountColour(const QImage& Image, QRect Area, int Channel) {
  int n = 0;
  for (int y = Area.top(); y <= Area.bottom(); ++y)
    for (int x = Area.left(); x <= Area.right(); ++x) {
      const QRgb p = Image.pixel(x, y);
      const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
      if (c[Channel] > 120 && c[(Channel + 1) % 3] < 60 && c[(Channel + 2) % 3] < 60) ++n;
    }
  return n;
}

TEST_F(FormOpenGLTest, CornerArrowsStayInTheLowerRightWhenTheModelMoves) {
  TFormOpenGL& w = Open(NoModel, 500, 441);
  w.MenuItemCoordSystem->trigger();
  EXPECT_TRUE(w.PanelCoordSystem->isVisible());
  QTest::qWait(20);
  for (const double pan : {0.0, 0.06}) {
    PanX = pan;
    PanY = -pan;
    const QImage image = Frame();
    const int wd = image.width(), ht = image.height();
    const QRect lowerRight(wd / 2, ht / 2, wd / 2, ht / 2), upperLeft(0, 0, wd / 2, ht / 2);
    for (int channel : {0, 1, 2}) {
      EXPECT_GT(CountColour(image, lowerRight, channel), 10) << "pan " << pan << " channel " << channel;
      EXPECT_EQ(CountColour(image, upperLeft, channel), 0) << "pan " << pan << " channel " << channel;
    }
  }
}

TEST_F(FormOpenGLTest, HiddenLineAndModelStepsLeaveNoListsBehind) {
  AddModelToSequence(1, TestSceneModelId, 0, 1, 700);
  AddModelToSequence(2, NoModel, 0, 0, 701);
  TFormOpenGL& w = Open(TestSceneModelId);
  Frame();
  EXPECT_EQ(w.Frame.ModeTag, 1);  // the sequence's start mode
  EXPECT_EQ(w.LabelSequence->text(), "1/2");
  for (int k = 0; k < 4; ++k) {
    w.MenuItemHiddenLine->trigger();
    Frame();
    EXPECT_EQ(TestSceneListCount(), 3);
    EXPECT_EQ(HiddenLineMode, k % 2 == 0);
  }
  EXPECT_EQ(w.Frame.ModeTag, 1);  // the rebuild keeps the mode
  w.Frame.ModeTag = 0;
  w.FormKeyDown(Qt::Key_PageDown, Qt::NoModifier);
  EXPECT_EQ(TestSceneListCount(), 0);
  EXPECT_EQ(w.Tag, NoModel);
  EXPECT_EQ(w.HelpContext(), 701);
  EXPECT_EQ(w.LabelSequence->text(), "2/2");
  EXPECT_EQ(ModelSequence.StartMode[1], 0);  // left in mode 0
  Frame();
  w.FormKeyDown(Qt::Key_PageUp, Qt::NoModifier);
  Frame();
  EXPECT_EQ(w.Tag, TestSceneModelId);
  EXPECT_EQ(TestSceneListCount(), 3);
  // Mode keys wrap, and the close box remembers the mode as the close button does.
  w.FormKeyDown(Qt::Key_Left, Qt::NoModifier);
  EXPECT_EQ(w.Frame.ModeTag, 1);
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(ModelSequence.StartMode[1], 1);
  EXPECT_EQ(TestSceneListCount(), 0);
}

TEST_F(FormOpenGLTest, LanguageCaptionsAndHints) {
  TFormOpenGL& w = Open(NoModel);
  w.SetLanguage("DE");
  EXPECT_EQ(GLLanguage, "de");
  w.UpdateCaptions3D();
  EXPECT_EQ(w.MenuItemResize->text(), "Vergrößern/Verkleinern");
  EXPECT_EQ(w.MenuItemMarkCoord0->text(), "    mit Nulllinien");
  EXPECT_EQ(w.SBtnRotate->statusTip(), "Darstellung drehen:\nHalten und ziehen der linken Maustaste in der Grafik");
  EXPECT_TRUE(w.SBtnRotate->toolTip().isEmpty());  // the bar's hints are not shown
  for (const char* other : {"fr", "en", "De_"}) {
    w.SetLanguage(other);
    EXPECT_EQ(GLLanguage, "en") << other;
  }
  w.UpdateCaptions3D();
  EXPECT_EQ(w.MenuItemDrawBackgroundMode->title(), "Color gradient");
  EXPECT_EQ(w.SBtnNextPrev->statusTip(), "Next graphic (Shift --> prev. graphic)");
  EXPECT_EQ(w.LayoutItems[12]->text(), "M 1");
}

TEST_F(FormOpenGLTest, ShiftOrCapsLockStepsBackwardAndPicksTheOtherHelpTopic) {
  AddModelToSequence(1, NoModel, 0, 0, 800);
  AddModelToSequence(2, NoModel + 1, 0, 0, 801);
  AddModelToSequence(3, NoModel + 2, 0, 0, 802);
  TFormOpenGL& w = Open(NoModel + 1);
  w.SetHelpContext(801);
  bool reversed = true;
  ShiftOrCapsLockHook = [&reversed] { return reversed; };
  w.SBtnNextPrevClick();
  EXPECT_EQ(w.Tag, NoModel);
  reversed = false;
  w.SBtnNextPrevClick();
  EXPECT_EQ(w.Tag, NoModel + 1);

  std::vector<std::int32_t> shown;
  const THelpEvent saved = ApplicationHelp.OnHelp;
  ApplicationHelp.OnHelp = [&shown](std::uint16_t Command, std::int32_t Data, bool&) {
    if (Command == HELP_CONTEXT) shown.push_back(Data);
    return true;
  };
  const int savedAlt = AltHelpContext;
  struct Row {
    bool ShiftAtClick, ShiftOrCaps;
    int Alt;
    bool Follow;
    int Topic;
  };
  // Caps Lock alone: the other topic, the switch untouched; Shift: the other topic and the switch.
  constexpr Row rows[] = {{false, false, 5105, false, 801}, {false, true, 5105, false, 5105},
                          {true, true, 5105, true, 5105},   {true, true, -1, false, 801}};
  for (const Row& row : rows) {
    shown.clear();
    reversed = row.ShiftOrCaps;
    AltHelpContext = row.Alt;
    w.SBtnHelpClick(row.ShiftAtClick ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ(w.HelpFollow, row.Follow);
    EXPECT_EQ(shown, std::vector<std::int32_t>{row.Topic});
  }
  ApplicationHelp.OnHelp = saved;
  AltHelpContext = savedAlt;
  ShiftOrCapsLockHook = nullptr;
}

TEST_F(FormOpenGLTest, PlacementAndTheSequenceLabel) {
  AddModelToSequence(1, NoModel, 0, 0, 0);
  TFormOpenGL& w = Open(NoModel, 745, 581);
  QWidget main;
  main.setGeometry(-80, 30, 600, 500);
  w.AlignToForm(main);
  EXPECT_EQ(w.x(), 0);
  main.setGeometry(50, 700, 600, 500);
  w.AlignToForm(main);
  EXPECT_EQ(w.frameGeometry().left(), 50);
  EXPECT_EQ(w.frameGeometry().bottom(), main.frameGeometry().bottom());
  QTest::qWait(20);
  EXPECT_EQ(w.LabelSequence->text(), "1/1");
  EXPECT_TRUE(w.LabelSequence->isVisible());
  w.resize(380, 400);
  QTest::qWait(50);
  w.FormResize();
  EXPECT_FALSE(w.LabelSequence->isVisible());
}

// Made as small as the user may (300 × 250), the window keeps every button of its bar whole, and
// is no wider than that needs: the margin right of the close button is the one left of the first.
TEST_F(FormOpenGLTest, TheButtonBarShowsWholeAtTheLeastSize) {
  for (const char* language : {"de", "en"}) {
    TFormOpenGL& w = Open(NoModel);
    w.SetLanguage(language);
    w.UpdateCaptions3D();
    w.resize(300, 250);
    ASSERT_TRUE(QTest::qWaitFor([&w] {
      return w.windowHandle()->geometry().size() == w.size() && w.PanelBottom->width() == w.width();
    })) << language;
    EXPECT_EQ(w.height(), 250) << language;
    const QRect window = w.rect();
    for (const QToolButton* b : {w.SBtnRotate, w.SBtnMove, w.SBtnResize, w.SBtnCenter, w.SBtnAnimationStartStop,
                                 w.SBtnMode, w.SBtnNextPrev, w.SBtnHelp, w.SBtnClose}) {
      EXPECT_TRUE(b->isVisible()) << language;
      EXPECT_TRUE(w.PanelBottom->rect().contains(b->geometry())) << language << " " << b->statusTip().toStdString();
      EXPECT_TRUE(window.contains(QRect(b->mapTo(&w, QPoint(0, 0)), b->size())))
          << language << " " << b->statusTip().toStdString();
    }
    EXPECT_EQ(w.width() - (w.SBtnClose->geometry().right() + 1), w.SBtnRotate->x()) << language;
    w.done(QDialog::Rejected);
  }
}

// The 32 layouts stand in two columns, the point layouts ("P 1+" on) in the second; an item of
// either column is chosen by the mouse, and the keys cross between them.
TEST_F(FormOpenGLTest, LayoutSubmenuHasTwoColumnsFromTheFirstPointLayout) {
  TFormOpenGL& w = Open(NoModel);
  w.MenuItemDrawBackgroundMonochrome->trigger();  // blended: the submenu is enabled
  QMenu& menu = *w.MenuItemDrawBackgroundMode;
  auto* columns = menu.findChild<TMenuColumns*>();
  ASSERT_NE(columns, nullptr);
  ASSERT_EQ(columns->Items(), std::vector<QAction*>(w.LayoutItems.begin(), w.LayoutItems.end()));
  ASSERT_EQ(columns->Break(), 16);
  EXPECT_EQ(columns->Items()[16]->objectName(), "MenuItemDrawBackgroundModeR1a");
  EXPECT_EQ(columns->Items()[16]->text(), "P 1+");
  EXPECT_GT(columns->ItemRect(16).left(), columns->ItemRect(15).left());
  EXPECT_EQ(columns->ItemRect(16).top(), columns->ItemRect(0).top());

  const auto open = [&] {
    menu.popup(QPoint(40, 40));
    return QTest::qWaitForWindowExposed(&menu);
  };
  // With TAVRIX_SHOT_DIR set, the open submenu as a picture there.
  const QString folder = qEnvironmentVariable("TAVRIX_SHOT_DIR");
  if (!folder.isEmpty()) {
    w.LayoutItems[20]->trigger();  // "P 3+" checked
    ASSERT_TRUE(open());
    EXPECT_TRUE(menu.grab().save(folder + "/layout-submenu.png"));
    menu.hide();
  }
  for (const int k : {0, 15, 16, 23, 31}) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(open());
    const QRect rect = columns->ItemRect(k);
    // Drawn inside the menu, none cut off at the screen's edge.
    EXPECT_TRUE(menu.rect().contains(columns->mapTo(&menu, rect.bottomRight())));
    QTest::mouseMove(columns, rect.center());
    QTest::mouseClick(columns, Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(w.Frame.Background.GradientLayout, GradientLayoutItems[k].Layout);
    EXPECT_FALSE(menu.isVisible());
  }
  ASSERT_TRUE(open());
  columns->setFocus(Qt::TabFocusReason);
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}) QTest::keyClick(columns, key);
  EXPECT_EQ(w.Frame.Background.GradientLayout, GradientLayoutItems[18].Layout);  // "P 2+"
}

// The layouts are radio items that toggle themselves: none is ticked at first, a click moves the
// tick, and a click on the ticked one takes it away.
TEST_F(FormOpenGLTest, LayoutItemsCarryOneTickAtMost) {
  TFormOpenGL& w = Open(NoModel);
  const auto ticked = [&] {
    std::vector<int> items;
    for (int k = 0; k < GradientLayoutCount; ++k)
      if (w.LayoutItems[k]->isChecked()) items.push_back(k);
    return items;
  };
  EXPECT_EQ(ticked(), std::vector<int>{});
  w.LayoutItems[3]->trigger();
  w.LayoutItems[20]->trigger();
  EXPECT_EQ(ticked(), std::vector<int>{20});
  EXPECT_EQ(w.Frame.Background.GradientLayout, GradientLayoutItems[20].Layout);
  w.LayoutItems[20]->trigger();
  EXPECT_EQ(ticked(), std::vector<int>{});
}

class FormOpenGLExportTest : public FormOpenGLTest {
 protected:
  QTemporaryDir Folder;
};

TEST_F(FormOpenGLExportTest, FilesAreUprightWithRedAndBlueInPlace) {
  TFormOpenGL& w = Open(NoModel);
  UseRedToBlue(w);
  Frame();
  struct Row {
    const char* Name;
    void (TFormOpenGL::*Save)();
    int Tolerance;
  };
  const Row rows[] = {{"view.bmp", &TFormOpenGL::MenuItemBitmapClick, 3},
                      {"view.jpg", &TFormOpenGL::MenuItemJPGClick, 12}};
  for (const Row& row : rows) {
    const QString path = Folder.filePath(row.Name);
    DialogPlayer player([&](QDialog& dialog) { return test::PickFile(dialog, path); });
    (w.*row.Save)();
    ASSERT_EQ(player.Seen.size(), 1u);
    EXPECT_EQ(player.Seen[0].Title, "Save graphic as");
    QImage image(path);
    ASSERT_FALSE(image.isNull()) << row.Name;
    EXPECT_EQ(image.size(), w.PaintBoxOpenGL->size() * w.PaintBoxOpenGL->devicePixelRatioF());
    const int x = image.width() / 2;
    EXPECT_TRUE(Near(image.pixel(x, 2), 255, 0, 0, row.Tolerance)) << row.Name << std::hex << image.pixel(x, 2);
    EXPECT_TRUE(Near(image.pixel(x, image.height() - 3), 0, 0, 255, row.Tolerance)) << row.Name;
  }
  // The JPEG export offered the BMP's name without its extension.
  EXPECT_EQ(w.SaveFileName, Folder.filePath("view.jpg").toStdString());
}

TEST_F(FormOpenGLExportTest, AFailedWriteIsReported) {
  TFormOpenGL& w = Open(NoModel);
  Frame();
  const QString path = Folder.filePath("missing/view.bmp");
  DialogPlayer player([&](QDialog& dialog) {
    if (auto* files = dynamic_cast<QFileDialog*>(&dialog)) return test::PickFile(*files, path);
    return test::Press(dialog, mrOk);
  });
  w.MenuItemBitmapClick();
  ASSERT_EQ(player.Seen.size(), 2u);
  EXPECT_TRUE(player.Seen[1].Message);
  EXPECT_FALSE(QFile::exists(path));
}

// A pipe picked in the save dialog is refused at once and nothing goes into it.
TEST_F(FormOpenGLExportTest, APipeIsRefusedWithoutWaiting) {
  TFormOpenGL& w = Open(NoModel);
  Frame();
  const QString path = Folder.filePath("view.jpg");
  test::HeldPipe held(path);
  ASSERT_TRUE(held.Ready());
  DialogPlayer player([&](QDialog& dialog) {
    if (auto* files = dynamic_cast<QFileDialog*>(&dialog)) return test::PickFile(*files, path);
    return test::Press(dialog, mrYes) == mrYes ? mrYes : test::Press(dialog, mrOk);  // Yes to the question
  });
  w.MenuItemJPGClick();
  ASSERT_EQ(player.Seen.size(), 3u);  // the dialog, the question, the report
  const QString reason = Language == "en" ? QString("The target is not a regular file.")
                                          : QString::fromUtf8("Das Ziel ist keine gewöhnliche Datei.");
  EXPECT_TRUE(player.Seen[2].Text.endsWith("\n\n" + reason)) << player.Seen[2].Text.toStdString();
  EXPECT_FALSE(held.Received());
}

// Saved over a picture with a second name, the view shows under both names.
TEST_F(FormOpenGLExportTest, APictureWithASecondNameShowsTheViewUnderBoth) {
  TFormOpenGL& w = Open(NoModel);
  Frame();
  const QString path = Folder.filePath("view.bmp");
  const QString other = Folder.filePath("other.bmp");
  ASSERT_TRUE(test::OldPictureWithSecondName(path, other));
  DialogPlayer player([&](QDialog& dialog) {
    if (auto* files = dynamic_cast<QFileDialog*>(&dialog)) return test::PickFile(*files, path);
    return test::Press(dialog, mrYes);  // the question
  });
  w.MenuItemBitmapClick();
  ASSERT_EQ(player.Seen.size(), 2u);  // the dialog and the question, no report
  const QImage view(path);
  EXPECT_EQ(view.size(), w.PaintBoxOpenGL->size() * w.PaintBoxOpenGL->devicePixelRatioF());
  EXPECT_EQ(QImage(other), view);
}

}  // namespace FormOpenGLTestFile
}  // namespace tavrix
