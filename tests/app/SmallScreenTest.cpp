// The main window and the 3D window on the work areas of small screens, as a window manager with a
// title bar reports them: each opens whole, every menu item, the slider and the 3D window's button
// bar and counter within reach; where the default size fits, it stays.
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/MainFormFixture.h"
#include "tests/app/WindowManagerPlayer.h"
#include "window3d/FormOpenGL.h"

namespace tavrix::test::SmallScreenTestFile {
namespace {

constexpr int kTitle = 24;  // pixels of the manager's title bar, a little more than Qt guesses
constexpr int kGrip = 6;    // pixels below a window that can be resized

struct WorkArea {
  QRect Area;
  bool DefaultFits;  // the default size where it opens on the whole display lies on it whole
};

// From the smallest screen up, some with a panel along an edge. On 1,024 × 768 the default size
// fits only higher up than where it opens.
const WorkArea kWorkAreas[] = {
    {{0, 0, 800, 600}, false},    {{0, 30, 800, 570}, false},   {{0, 0, 1024, 768}, false},
    {{0, 0, 1024, 600}, false},   {{48, 0, 1232, 800}, false},  {{48, 0, 1232, 1000}, true},
    {{0, 0, 1280, 1024}, true},
};

std::string Label(const QRect& R) {
  return std::to_string(R.x()) + "," + std::to_string(R.y()) + " " + std::to_string(R.width()) + "x" +
         std::to_string(R.height());
}

class SmallScreenTest : public MainFormTest {
 protected:
  // The help file and the manual beside the program: every item of the menu bar shows, the most
  // rows it takes.
  void SetUp() override {
    ASSERT_TRUE(QFile::copy(TAVRIX_HELP_FIXTURE, Folder.filePath("Tavrix.chm")));
    QFile manual(Folder.filePath("Tavrix.pdf"));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
  }

  // A main window with Arguments on the screen the manager reports, shown and framed, its menu
  // bar's rows dealt for its final width.
  std::unique_ptr<TMainForm> Open(TitleBarWindowManager& Manager, std::vector<std::string> Arguments) {
    auto form = std::make_unique<TMainForm>(TMainFormSetup{std::move(Arguments), Folder.path().toStdString(), {}, {}});
    form->show();
    const bool shown = QTest::qWaitFor([&] {
      Manager.Serve();
      return form->windowHandle() != nullptr && form->windowHandle()->isExposed() &&
             form->frameGeometry() != form->geometry() && Manager.ScreenRect(*form) == form->geometry() &&
             form->MainMenu->RowCount() == form->MainMenu->RowsFor(form->width());
    });
    EXPECT_TRUE(shown);
    return form;
  }
};

// Every item of the menu bar shows whole in the window, and the slider lies on the picture.
void ExpectEverythingInReach(const TMainForm& Form) {
  for (QAction* item : Form.MainMenu->actions()) {
    if (!item->isVisible()) continue;
    const QMenuBar* row = Form.MainMenu->RowOf(item);
    ASSERT_NE(row, nullptr) << item->text().toStdString();
    const QRect place = row->actionGeometry(item);
    const QRect shown(row->mapTo(&Form, place.topLeft()), place.size());
    EXPECT_TRUE(row->isVisible() && !place.isEmpty() && Form.rect().contains(shown))
        << item->text().toStdString() << " at " << Label(shown);
  }
  EXPECT_TRUE(Form.MainImage->rect().contains(Form.TrackBar->geometry())) << Label(Form.TrackBar->geometry());
}

TEST_F(SmallScreenTest, TheMainWindowOpensWhollyOnTheWorkArea) {
  // Where the window opens on the whole display, which has room for it.
  const QRect display = QGuiApplication::primaryScreen()->geometry();
  QRect opens;
  {
    TitleBarWindowManager manager(kTitle, kGrip, display);
    ASSERT_TRUE(manager.Started());
    Form = Open(manager, {});
    opens = manager.FrameRect(*Form);
    ASSERT_EQ(WindowSize, 700);
    Form.reset();
  }
  for (const WorkArea& screen : kWorkAreas) {
    for (const std::vector<std::string>& language : {std::vector<std::string>{}, std::vector<std::string>{"-e"}}) {
      SCOPED_TRACE("work area " + Label(screen.Area) + (language.empty() ? " de" : " en"));
      ASSERT_TRUE(display.contains(screen.Area));
      TitleBarWindowManager manager(kTitle, kGrip, screen.Area);
      ASSERT_TRUE(manager.Started());
      ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::primaryScreen()->availableGeometry() == screen.Area; }));
      Form = Open(manager, language);
      const int size = WindowSize;
      const QRect frame = manager.FrameRect(*Form);
      EXPECT_TRUE(screen.Area.contains(frame)) << "frame " << Label(frame);
      ExpectEverythingInReach(*Form);
      if (screen.DefaultFits) {
        EXPECT_EQ(size, 700);
        EXPECT_EQ(frame, opens) << "frame " << Label(frame);
        continue;
      }
      // As a size option of the default size opens it: its size, its place.
      Form.reset();
      std::vector<std::string> option = language;
      option.push_back("-w700");
      Form = Open(manager, option);
      EXPECT_EQ(size, WindowSize);
      EXPECT_EQ(frame, manager.FrameRect(*Form));
    }
  }
}

// The 3D window the main window opens, at its picture's size on its lower left corner.
TEST_F(SmallScreenTest, The3DWindowOpensWhollyOnTheWorkAreaWithItsButtonBar) {
  for (const WorkArea& screen : kWorkAreas) {
    SCOPED_TRACE("work area " + Label(screen.Area));
    TitleBarWindowManager manager(kTitle, kGrip, screen.Area);
    ASSERT_TRUE(manager.Started());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::primaryScreen()->availableGeometry() == screen.Area; }));
    Form = Open(manager, {});
    std::unique_ptr<TFormOpenGL> made;
    Form->Make3DWindow = [&made] {
      made = std::make_unique<TFormOpenGL>();
      FormOpenGL = made.get();
    };
    QRect frame, client, bar, counter;
    QTimer::singleShot(0, Form.get(), [&] {
      if (made == nullptr) return;
      const bool shown = QTest::qWaitFor([&] {
        manager.Serve();
        return made->windowHandle() != nullptr && made->windowHandle()->isExposed() &&
               manager.FrameRect(*made) == made->frameGeometry();
      });
      if (shown) {
        frame = manager.FrameRect(*made);
        client = manager.ScreenRect(*made);
        const QWidget& panel = *made->PanelBottom;
        bar = QRect(panel.mapToGlobal(QPoint(0, 0)), panel.size());
        const QWidget& close = *made->SBtnClose;
        bar = bar.united(QRect(close.mapToGlobal(QPoint(0, 0)), close.size()));
        if (made->LabelSequence->isVisible())
          counter = QRect(made->LabelSequence->mapToGlobal(QPoint(0, 0)), made->LabelSequence->size());
      }
      made->SBtnCloseClick();
    });
    Form->MenuItem3DClick();
    ASSERT_NE(made, nullptr);
    FormOpenGL = nullptr;
    EXPECT_TRUE(screen.Area.contains(frame)) << "frame " << Label(frame);
    EXPECT_TRUE(frame.contains(bar)) << "button bar " << Label(bar);
    EXPECT_TRUE(frame.contains(counter)) << "counter " << Label(counter);
    EXPECT_EQ(client.bottom(), manager.ScreenRect(*Form).bottom());
    EXPECT_EQ(client.left(), manager.ScreenRect(*Form).left());
    made.reset();
    Form.reset();
  }
}

}  // namespace
}  // namespace tavrix::test::SmallScreenTestFile
