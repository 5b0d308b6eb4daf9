// Which windows a dialog holds up, and where the focus goes: the help window beside the open 3D
// window, the focus taken back by a modal window from the main window it holds up, and every
// message dialog over the window that asked for it (the main window, the About box, the 3D
// window), with the focus back there when it closes.
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <array>
#include <functional>

#include "app/plv_info.h"
#include "window3d/FormOpenGL.h"
#include "engine3d/GearboxDispatch.h"
#include "engine3d/TestScene.h"
#include "help/HelpRouting.h"
#include "help/HelpWindow.h"
#include "help/HtmlHelpControl.h"
#include "tests/dialogs/DialogPlayer.h"
#include "tests/app/MainFormFixture.h"
#include "tests/app/WindowManagerPlayer.h"

namespace tavrix::test::DialogOwnerTestFile {
namespace {

// Counts the mouse presses that reach a widget.
class PressCounter final : public QObject {
 public:
  int Presses = 0;

 protected:
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::MouseButtonPress) ++Presses;
    return false;
  }
};

// A click as the window system delivers it, so that a window a modal dialog blocks never sees it.
void Click(QWidget& Target) {
  QWidget& window = *Target.window();
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, Target.mapTo(&window, Target.rect().center()));
}

// Whether Window is the active window and its own native window has the focus. (Qt counts a
// window as active already while the window it belongs to has the focus.)
bool HasTheKeys(const QWidget& Window) {
  return QApplication::activeWindow() == &Window && QGuiApplication::focusWindow() == Window.windowHandle();
}

bool WaitForTheKeys(const QWidget& Window) {
  return QTest::qWaitFor([&Window] { return HasTheKeys(Window); });
}

bool ShowActive(QWidget& Window) {
  Window.show();
  Window.raise();
  Window.activateWindow();
  return WaitForTheKeys(Window);
}

// With TAVRIX_SHOT_DIR set, the whole screen as a picture of that name there.
void SaveScreen(const QString& Name) {
  const QString folder = qEnvironmentVariable("TAVRIX_SHOT_DIR");
  if (folder.isEmpty()) return;
  QTest::qWait(200);  // every window painted
  EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/" + Name + ".png"));
}

class DialogOwnerTest : public MainFormTest {
 protected:
  std::unique_ptr<THelpIntegration> Integration;
  std::unique_ptr<TAboutBox> Box;
  std::unique_ptr<TFormOpenGL> Window3D;

  void SetUp() override {
    Integration = std::make_unique<THelpIntegration>();
    ASSERT_TRUE(QFile::copy(TAVRIX_HELP_FIXTURE, Folder.filePath("Tavrix.chm")));
    Form = Make({});
    Language = "en";
    Form->MainHelpSystem->ContextCallback = nullptr;  // the real help window
    Box = std::make_unique<TAboutBox>(*Form);
    AboutBox = Box.get();
    SetGearboxModels(std::array{TestSceneModel()});
    Window3D = std::make_unique<TFormOpenGL>();
    FormOpenGL = Window3D.get();
  }
  void TearDown() override {
    ModalRunHook = nullptr;
    if (Window3D && Window3D->isVisible()) Window3D->done(QDialog::Rejected);
    Window3D.reset();
    SetGearboxModels({});
    AboutBox = nullptr;
    Box.reset();
    Form.reset();
    Integration.reset();
    Language = "de";
  }

  static std::string Shown(HelpWindow& Window) { return Window.Browser().source().toString().toStdString(); }

  static QToolButton* HomeButton(HelpWindow& Window) {
    for (QToolButton* button : Window.findChildren<QToolButton*>())
      if (button->text().remove('&') == "Home") return button;
    return nullptr;
  }
};

// [SECTION] The help window beside the 3D window

TEST_F(DialogOwnerTest, HelpWindowTakesClicksWhileThe3DWindowIsOpenAndTheMainWindowDoesNot) {
  ASSERT_TRUE(ShowActive(*Form));
  Form->SetHelpContext(20);
  Form->HelpItemClick();
  ASSERT_EQ(OpenHelpWindows().size(), 1u);
  HelpWindow& help = *OpenHelpWindows()[0];
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
  help.move(Form->frameGeometry().right() + 20, 0);
  QToolButton* home = HomeButton(help);
  ASSERT_NE(home, nullptr);
  ASSERT_EQ(Shown(help), "chm:/html/gears.htm");

  PressCounter mainPresses;
  Form->MainImage->installEventFilter(&mainPresses);
  ModelId[SlotA] = TestSceneModelId;  // the current example's model, quick to build
  bool opened = false;
  std::string afterHome;
  // Runs inside the 3D window's modal loop, as a user's clicks would; it always closes the window.
  QTimer::singleShot(0, Window3D.get(), [&] {
    opened = QTest::qWaitForWindowExposed(Window3D.get()) && Window3D->isModal();
    Click(*home);
    afterHome = Shown(help);
    Click(*Form->MainImage);
    SaveScreen("help-beside-3d");
    Window3D->SBtnCloseClick();
  });
  Form->MenuItem3DClick();  // shows the window modally, as the program does
  EXPECT_TRUE(opened);
  EXPECT_EQ(afterHome, "chm:/html/start.htm");
  EXPECT_EQ(mainPresses.Presses, 0);  // the main window waits for the 3D window
  Form->MainImage->removeEventFilter(&mainPresses);
}

// [SECTION] A modal window keeps the keys

// A click on the main window that an open modal window holds up makes a window manager give the
// main window the focus; the modal window takes it back, so that its keys keep working.
TEST_F(DialogOwnerTest, AModalWindowTakesTheFocusBackFromTheMainWindowItHoldsUp) {
  ASSERT_TRUE(ShowActive(*Form));
  ModelId[SlotA] = TestSceneModelId;
  struct Row {
    const char* Name;
    QDialog* Window;
    std::function<void()> Open;   // shows it modally, as the program does
    std::function<void()> Close;  // as a click would, when Escape did not
  };
  const Row rows[] = {
      {"3D window", Window3D.get(), [&] { Form->MenuItem3DClick(); }, [&] { Window3D->SBtnCloseClick(); }},
      {"About box", Box.get(), [&] { Form->InfoItemClick(); }, [&] { Box->OKButtonClick(); }},
  };
  std::vector<QWindow*> focused;  // the focus windows in turn
  const QObject noting;
  QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &noting,
                   [&](QWindow* Window) { focused.push_back(Window); });
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    bool opened = false, asked = false, mainFocused = false, back = false;
    // Runs inside the window's modal loop, as the user's click would.
    QTimer::singleShot(0, row.Window, [&] {
      opened = WaitForTheKeys(*row.Window);
      focused.clear();
      asked = FocusAsWindowManager(*Form);
      mainFocused = QTest::qWaitFor([&] { return std::count(focused.begin(), focused.end(), Form->windowHandle()) > 0; });
      back = WaitForTheKeys(*row.Window);
      QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
      if (row.Window->isVisible()) row.Close();
    });
    row.Open();
    ASSERT_TRUE(opened);
    ASSERT_TRUE(asked);
    ASSERT_TRUE(mainFocused);
    EXPECT_TRUE(back);
    EXPECT_EQ(row.Window->result(), QDialog::Rejected);  // Escape reached it
  }
}

// [SECTION] Message dialogs over their caller

TEST_F(DialogOwnerTest, MessageDialogsComeUpOverTheWindowThatAskedAndGiveTheFocusBack) {
  const QString existing = Folder.filePath("picture.bmp");
  QFile file(existing);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  ASSERT_TRUE(ShowActive(*Form));
  Form->move(40, 40);
  Window3D->Tag = TestSceneModelId;
  Window3D->SetDrawTimerEnabled(false);
  Window3D->resize(500, 400);
  Window3D->move(700, 300);

  struct Row {
    const char* Caller;
    QWidget* Window;
    std::function<void()> Ask;  // makes the caller ask something
  };
  const Row rows[] = {
      {"main window", Form.get(), [&] { Form->SaveImageClick(Form->SaveBitmapItem.Action); }},
      {"About box", Box.get(), [&] { Click(*Box->ShortHelpBtn); }},
      {"3D window", Window3D.get(), [&] { Window3D->MenuItemBitmapClick(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Caller);
    ASSERT_TRUE(ShowActive(*row.Window));
    QWidget* parent = nullptr;
    QRect frame, ownerFrame;  // the dialog's and the caller's while it shows
    bool focused = false;  // the dialog had the keys
    DialogPlayer player([&](QDialog& d) {
      if (dynamic_cast<QFileDialog*>(&d) != nullptr) return PickFile(d, existing);
      auto& form = dynamic_cast<TMessageForm&>(d);
      parent = d.parentWidget();
      d.show();
      focused = WaitForTheKeys(d);
      frame = d.frameGeometry();
      ownerFrame = row.Window->frameGeometry();
      if (row.Window == Window3D.get()) SaveScreen("overwrite-over-3d");
      return Press(d, form.ButtonResult(form.Buttons().size() - 1));  // No, or the one OK
    });
    row.Ask();
    ASSERT_EQ(player.MessageCount(), 1u);
    EXPECT_EQ(parent, row.Window);
    EXPECT_TRUE(focused);
    const QPoint middle = ownerFrame.center();
    EXPECT_NEAR(frame.center().x(), middle.x(), 1);
    EXPECT_NEAR(frame.center().y(), middle.y(), 1);
    EXPECT_TRUE(WaitForTheKeys(*row.Window));
    if (row.Window != Form.get()) row.Window->hide();
  }

  // The About box has the keys again: Return closes it.
  ASSERT_TRUE(ShowActive(*Box));
  {
    DialogPlayer player([](QDialog& d) {
      d.show();
      EXPECT_TRUE(WaitForTheKeys(d));
      return Press(d, mrOk);
    });
    Click(*Box->ShortHelpBtn);
    ASSERT_EQ(player.MessageCount(), 1u);
  }
  ASSERT_TRUE(WaitForTheKeys(*Box));
  QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
  EXPECT_FALSE(Box->isVisible());
  EXPECT_EQ(Box->result(), mrOk);
}

TEST_F(MainFormTest, MessageDialogIsCentredOnTheMainWindowOrPlacedAtXY) {
  Form->move(300, 200);
  DialogPlayer player;
  ShowMessageDialog("", "Text", TMsgDlgType::mtInformation, mbOK, {}, 0, 0, -1, -1);
  ShowMessageDialog("", "Text", TMsgDlgType::mtInformation, mbOK, {}, 0, 0, 40, 30);
  ASSERT_EQ(player.Seen.size(), 2u);
  // The dialog's middle lies on the window's middle, within half a pixel of rounding; its frame
  // is taken to be as wide as the window's.
  TMessageForm same("", "Text", TMsgDlgType::mtInformation, mbOK, {}, 0, 0, nullptr);
  same.adjustSize();
  const QRect main = Form->frameGeometry();
  const QSize frame = same.size() + (main.size() - Form->size());
  const QPoint at = player.Seen[0].Position;
  EXPECT_NEAR(at.x() + frame.width() / 2.0, main.x() + main.width() / 2.0, 0.5);
  EXPECT_NEAR(at.y() + frame.height() / 2.0, main.y() + main.height() / 2.0, 0.5);
  EXPECT_EQ(player.Seen[1].Position, QPoint(40, 30));
}

}  // namespace
}  // namespace tavrix::test::DialogOwnerTestFile
