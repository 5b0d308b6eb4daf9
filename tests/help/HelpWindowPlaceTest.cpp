// The help window keeps the reader's place when it is resized, and opens wholly on the screen of
// the program's main window where a window manager left to place it would put it partly off.
#include "help/HelpWindow.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest/QTest>

#include <algorithm>
#include <string>

#include "help/HtmlHelpControl.h"
#include "helpfiles/HelpFileBuilder.h"
#include "model/plv_var.h"
#include "tests/app/WindowManagerPlayer.h"
#include "tests/help/HelpTestSupport.h"

namespace tavrix::test::HelpWindowPlaceTestFile {
namespace {

constexpr int kWaitMs = 120'000;  // for a state; only a fault waits it out

class HelpWindowPlaceTest : public ::testing::Test {
 protected:
  QTemporaryDir Scratch;
  const std::string SavedLanguage = Language;

  void SetUp() override {
    ASSERT_TRUE(Scratch.isValid());
    Language = "en";
  }
  void TearDown() override {
    HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
    Language = SavedLanguage;
  }

  // Writes a help file with Html as its page of context 10 and shows it.
  HelpWindow* Show(const std::string& Html) {
    const std::string file = Scratch.filePath(QStringLiteral("Built.chm")).toStdString();
    HelpFileContents contents;
    contents.Objects = {{"/html/page.htm", Html}};
    contents.Contexts = {{10, "html/page.htm"}};
    WriteHelpFile(file, contents);
    return HelpWindowOf(HtmlHelp(nullptr, file, HH_HELP_CONTEXT, 10));
  }
  // The help window's frame once the manager drew it where the program knows it to be, or an
  // invalid rectangle when it never came.
  template <typename Manager>
  static QRect DrawnFrame(Manager& WindowManager, const QWidget& Window) {
    QRect frame;
    const bool drawn = QTest::qWaitFor(
        [&] {
          WindowManager.Serve();
          frame = WindowManager.FrameRect(Window);
          // The program knows the frame the manager drew and asks for nothing else.
          return frame.isValid() && frame == Window.frameGeometry();
        },
        kWaitMs);
    return drawn ? frame : QRect();
  }
};

// [SECTION] The reader's place

// Resized while a long page is read in its middle, the window shows the same paragraph at the top,
// narrower, back and wider: Qt keeps the scroll bar's value, another paragraph at another width.
TEST_F(HelpWindowPlaceTest, AResizeKeepsTheParagraphAtTheTopOfTheView) {
  std::string page = "<html><body>";
  // Paragraphs of one to four sentences: their lines come out differently at every width.
  const std::string sentence = " Das Hohlrad steht, die Sonne treibt, der Steg nimmt ab; die Planeten rollen im Hohlrad ab.";
  for (int k = 0; k < 400; ++k) {
    page += "<p>Absatz " + std::to_string(k);
    for (int n = 0; n <= k % 4; ++n) page += sentence;
    page += "</p>";
  }
  HelpWindow* window = Show(page + "</body></html>");
  ASSERT_NE(window, nullptr);
  Settle(*window);
  HelpBrowser& browser = window->Browser();
  // "Absatz 150", of the paragraph whose line is at the top.
  const auto paragraphAtTop = [&browser] {
    return browser.cursorForPosition(QPoint(4, 4)).block().text().section(QLatin1Char(' '), 0, 1);
  };
  window->resize(760, window->height());
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == 760; }, kWaitMs));
  // The reader's place: a paragraph's top at the top of the view.
  const QTextBlock block = browser.document()->findBlockByNumber(150);
  browser.verticalScrollBar()->setValue(int(browser.document()->documentLayout()->blockBoundingRect(block).top()));
  const QString before = paragraphAtTop();
  ASSERT_EQ(before.toStdString(), "Absatz 150");
  for (const int width : {300, 760, 1500, 300, 1500, 760}) {
    window->resize(width, window->height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == width; }, kWaitMs)) << width;
    QApplication::processEvents();
    EXPECT_EQ(paragraphAtTop().toStdString(), before.toStdString()) << "at " << width << " px";
  }
}

// [SECTION] The window's place

// Screens from the smallest the program runs on to a large one, some with a panel that takes an
// edge; the main window fills the screen, or sits in a corner of a large one.
TEST_F(HelpWindowPlaceTest, TheHelpWindowOpensWhollyOnTheMainWindowsScreen) {
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "no X display to play a window manager on (platform " << QGuiApplication::platformName().toStdString() << ")";
  const QRect display = QGuiApplication::primaryScreen()->geometry();
  struct Screen {
    QRect WorkArea;
    QRect Main;  // the main window's own area; empty: as large as the work area
  };
  const Screen screens[] = {
      {{0, 0, 800, 600}, {}},
      {{0, 30, 800, 570}, {}},
      {{0, 0, 1024, 768}, {}},
      {{0, 0, 1024, 768}, {700, 500, 300, 200}},
      {{48, 0, 1232, 800}, {}},
      {{0, 0, 1600, 1000}, {}},
      {{0, 0, 1600, 1000}, {10, 30, 500, 400}},
      {{0, 0, 1600, 1200}, {1200, 900, 380, 280}},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(QStringLiteral("work area %1,%2 %3×%4")
                     .arg(screen.WorkArea.x()).arg(screen.WorkArea.y()).arg(screen.WorkArea.width()).arg(screen.WorkArea.height())
                     .toStdString());
    ASSERT_TRUE(display.contains(screen.WorkArea)) << "the display is " << display.width() << "×" << display.height();
    constexpr int kTitle = 24, kGrip = 6;
    TitleBarWindowManager manager(kTitle, kGrip, screen.WorkArea);
    ASSERT_TRUE(manager.Started());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QGuiApplication::primaryScreen()->availableGeometry() == screen.WorkArea; }, kWaitMs));
    // The program's main window has a size of its own: no grip below it.
    QMainWindow main;
    const QRect inner = screen.Main.isEmpty() ? screen.WorkArea.adjusted(0, kTitle, 0, 0) : screen.Main;
    main.setFixedSize(inner.size());
    main.move(inner.topLeft() - QPoint(0, kTitle));
    main.show();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          manager.Serve();
          return manager.FrameRect(main).isValid() && main.frameGeometry() != main.geometry();
        },
        kWaitMs));
    HelpWindow* window = Show("<html><body><p>Gears</p></body></html>");
    ASSERT_NE(window, nullptr);
    const QRect frame = DrawnFrame(manager, *window);
    ASSERT_TRUE(frame.isValid());
    EXPECT_TRUE(screen.WorkArea.contains(frame))
        << "frame at " << frame.x() << "," << frame.y() << " " << frame.width() << "×" << frame.height();
    // The window the program asked for, not one squeezed by its own place.
    EXPECT_GE(frame.width(), std::min(760, screen.WorkArea.width()));
    EXPECT_GE(frame.height(), std::min(560 + kTitle + kGrip, screen.WorkArea.height()));
    HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::primaryScreen()->availableGeometry() == display; }, kWaitMs));
}

// Asked for while a dialog of the program is active, the help window opens over the program's
// main window, the window the reader came from, not over the dialog in another corner.
TEST_F(HelpWindowPlaceTest, TheHelpWindowOpensOverTheMainWindowWhileADialogIsActive) {
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "no X display to play a window manager on (platform " << QGuiApplication::platformName().toStdString() << ")";
  const QRect display = QGuiApplication::primaryScreen()->geometry();
  TitleBarWindowManager manager(24, 6, display);
  ASSERT_TRUE(manager.Started());
  QMainWindow main;
  main.setFixedSize(400, 300);
  main.move(display.topLeft() + QPoint(10, 10));
  QDialog dialog;
  dialog.setFixedSize(300, 200);
  dialog.move(display.bottomRight() - QPoint(320, 240));
  main.show();
  dialog.show();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        manager.Serve();
        return manager.FrameRect(main).isValid() && manager.FrameRect(dialog).isValid();
      },
      kWaitMs));
  ASSERT_TRUE(FocusAsWindowManager(dialog));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }, kWaitMs));
  HelpWindow* window = Show("<html><body><p>Gears</p></body></html>");
  ASSERT_NE(window, nullptr);
  const QRect frame = DrawnFrame(manager, *window);
  ASSERT_TRUE(frame.isValid());
  const auto distance = [&frame](const QWidget& Other) {
    return (frame.center() - Other.frameGeometry().center()).manhattanLength();
  };
  EXPECT_LT(distance(main), distance(dialog)) << "frame at " << frame.x() << "," << frame.y();
}

}  // namespace
}  // namespace tavrix::test::HelpWindowPlaceTestFile
