// The command line on a fixed 1280 × 1024 screen with a 16 × 60 frame (largest size 934) and on
// the display's own screen under a window manager, the window caption of a collection, and the
// Summary submenu it builds.
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "tests/app/MainFormFixture.h"
#include "tests/app/WindowManagerPlayer.h"

namespace tavrix::test::CommandLineTestFile {
namespace {

struct CommandLineCase {
  std::vector<std::string> Arguments;
  int Size;             // WindowSize
  const char* Lang;     // Language
  bool Help;            // AutoHelp
  int SliderWidth;      // TrackBar width, pixels
  int Left;             // window position, pixels
  int Top;
};

// The slider is 185 wide at first and scaled by WindowSize / 600 at every size option, number or
// not; the position moves in when the window would reach past the screen's centre line.
const CommandLineCase kCases[] = {
    {{},                      700, "de", false, 185, 185, 35},
    {{"-w100"},               294, "de", false, 91,  185, 35},
    {{"-w50000"},             934, "de", false, 288, 165, 15},
    {{"-max"},                934, "de", false, 288, 165, 15},
    {{"-w"},                  700, "de", false, 216, 185, 35},
    {{"-wabc"},               700, "de", false, 216, 185, 35},
    {{"-windkraft"},          700, "de", false, 216, 185, 35},
    {{"-W600"},               600, "de", false, 185, 185, 35},
    {{"-w $200 "},            512, "de", false, 158, 185, 35},
    {{"-w0x12C"},             300, "de", false, 92,  185, 35},
    {{"-w99999999999"},       700, "de", false, 216, 185, 35},
    {{"-w600e"},              700, "de", false, 216, 185, 35},
    {{"-w-e"},                700, "en", false, 216, 185, 35},
    {{"-e"},                  700, "en", false, 185, 185, 35},
    {{"-en"},                 700, "en", false, 185, 185, 35},
    {{"-exzenter"},           700, "en", false, 185, 185, 35},
    {{"-einstegpl"},          700, "en", false, 185, 185, 35},
    {{"-help"},               700, "de", true,  185, 185, 35},
    {{"-HelpMe"},             700, "de", true,  185, 185, 35},
    {{"-w300", "-w300"},      300, "de", false, 46,  185, 35},
    {{"-w931"},               931, "de", false, 287, 166, 16},
    {{"-w933"},               933, "de", false, 288, 166, 16},
    {{"/debug", "unknown"},   700, "de", false, 185, 185, 35},
};

TEST_F(MainFormTest, CommandLineTable) {
  for (const CommandLineCase& c : kCases) {
    std::string label;
    for (const auto& a : c.Arguments) label += "[" + a + "]";
    SCOPED_TRACE(label);
    Form.reset();
    Form = Make(c.Arguments);
    EXPECT_EQ(WindowSize, c.Size);
    EXPECT_EQ(Form->ClientWidth(), c.Size);
    EXPECT_EQ(Form->ClientHeight(), c.Size);
    EXPECT_EQ(Language, c.Lang);
    EXPECT_EQ(AutoHelp, c.Help);
    EXPECT_EQ(Form->TrackBar->width(), c.SliderWidth);
    EXPECT_EQ(Form->TrackBar->x(), c.Size - c.SliderWidth - 10);  // right margin = top margin
    EXPECT_EQ(Form->x(), c.Left);
    EXPECT_EQ(Form->y(), c.Top);
  }
}

TEST_F(MainFormTest, ScreenTooSmallForTheSmallestSizeKeepsTheDesignSize) {
  Form.reset();
  Form = std::make_unique<TMainForm>(
      TMainFormSetup{{"-w500"}, Folder.path().toStdString(), QSize(300, 300), TestFrame});
  EXPECT_EQ(WindowSize, 300 - 90);
  EXPECT_EQ(Form->ClientWidth(), DesignClientSize);
  EXPECT_EQ(Form->ClientHeight(), DesignClientSize);
}

// Under a window manager the largest size puts the whole window on the screen, the title bar the
// manager sets above it included, with the program's own screen and frame instead of fixed ones.
TEST_F(MainFormTest, LargestSizeKeepsTheWholeWindowAndItsTitleBarOnTheScreen) {
  constexpr int kTitle = 23;  // pixels
  const std::vector<std::string> rows[] = {{"-max"}, {"-w50000"}, {"-e", "-max"}};
  for (const std::vector<std::string>& arguments : rows) {
    std::string label;
    for (const std::string& a : arguments) label += "[" + a + "]";
    SCOPED_TRACE(label);
    Form.reset();
    TitleBarWindowManager manager(kTitle);
    ASSERT_TRUE(manager.Started());
    Form = std::make_unique<TMainForm>(TMainFormSetup{arguments, Folder.path().toStdString(), {}, {}});
    Form->show();
    // Shown, and where the window system has it is where the window believes it is.
    ASSERT_TRUE(QTest::qWaitFor([&] {
      manager.Serve();
      return Form->windowHandle() != nullptr && Form->windowHandle()->isExposed() &&
             manager.ScreenRect(*Form) == Form->geometry();
    }));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect window = manager.ScreenRect(*Form);
    EXPECT_GT(WindowSize, screen.height() - 100);  // the largest size, not a small one that fits anyway
    EXPECT_GE(window.top() - kTitle, screen.top());
    EXPECT_LE(window.bottom(), screen.bottom());
    EXPECT_GE(window.left(), screen.left());
    EXPECT_LE(window.right(), screen.right());
  }
}

// On every screen from 800 × 600 up and for every size option, in German, whose menu bar wraps
// onto a second row on narrower windows, and in English, the whole frame lies on the screen:
// the title bar the window manager draws, taller than Qt's guess of one, the menu bar's rows at
// the window's final width, the picture. The screens lie at the display's corner.
TEST_F(MainFormTest, SizeOptionsKeepTheWholeFrameOnEveryScreen) {
  constexpr int kTitle = 40;  // pixels
  const QSize screens[] = {{800, 600}, {1024, 600}, {1024, 768}, {1280, 720}, {1280, 1024}};
  const std::vector<std::string> rows[] = {{"-max"},  {"-e", "-max"}, {"-w50000"}, {"-w530"},
                                           {"-w690"}, {"-e", "-w690"}, {"-w300"}, {"-w600", "-max"}};
  TitleBarWindowManager manager(kTitle, true);
  ASSERT_TRUE(manager.Started());
  for (const QSize& screen : screens) {
    for (const std::vector<std::string>& arguments : rows) {
      std::string label = std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + " ";
      for (const std::string& a : arguments) label += "[" + a + "]";
      SCOPED_TRACE(label);
      Form.reset();
      Form = std::make_unique<TMainForm>(TMainFormSetup{arguments, Folder.path().toStdString(), screen, {}});
      Form->show();
      // Shown, its menu bar's rows dealt, and where the window system has it is where the window
      // believes it is.
      ASSERT_TRUE(QTest::qWaitFor([&] {
        manager.Serve();
        return Form->windowHandle() != nullptr && Form->windowHandle()->isExposed() &&
               Form->MainMenu->RowCount() == Form->MainMenu->RowsFor(Form->width()) &&
               manager.ScreenRect(*Form) == Form->geometry();
      }));
      const QRect window = manager.ScreenRect(*Form);
      EXPECT_GE(window.top() - kTitle, 0);
      EXPECT_LT(window.bottom(), screen.height());
      EXPECT_GE(window.left(), 0);
      EXPECT_LT(window.right(), screen.width());
      EXPECT_EQ(Form->ClientWidth(), WindowSize);
    }
  }
}

TEST_F(MainFormTest, CollectionArgumentsChooseTheCollectionAndCaption) {
  struct Case {
    std::vector<std::string> Arguments;
    const char* Key;
    const char* Caption;
  };
  const Case cases[] = {
      {{}, "Standard", " Tavrix - Planetengetriebe in Bewegung"},
      {{"-cyclo"}, "Cyclo_Getriebe", " Tavrix - Cyclo-Getriebe"},
      {{"-zevoruvu"}, "PLG_nach_Zevoruvu", " Tavrix - Planetengetriebe nach Zevoruvu"},
      {{"-cyclo", "-hd"}, "Harmonic_Drive", " Tavrix - Harmonic Drive"},
      {{"-Conference_on_Gears_2010"}, "Conference_on_Gears_2010", " Tavrix - Conference on Gears 2010"},
      {{"-e", "-standard"}, "Standard", " Tavrix - Planetary gear trains in motion"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key);
    Form.reset();
    Form = Make(c.Arguments);
    EXPECT_EQ(CurrentMode.Key, c.Key);
    EXPECT_EQ(Form->windowTitle().toStdString(), c.Caption);
  }
}

TEST_F(MainFormTest, SummarySubmenuListsTheKeyedRecordsInOrder) {
  ASSERT_EQ(Form->SummaryItems.size(), 31u);
  const QList<QAction*> items = Form->SummaryMenu->actions();
  ASSERT_EQ(items.size(), 31);
  EXPECT_EQ(items[0]->objectName(), "Summary_Standard_Item");
  EXPECT_EQ(items[0]->text(), "Standard");
  EXPECT_TRUE(items[1]->isSeparator());
  EXPECT_EQ(items[1]->objectName(), "Summary_Line1_Item");
  EXPECT_EQ(items[21]->text(), QString::fromUtf8("Parallelführung"));
  EXPECT_TRUE(items[29]->isSeparator());
  EXPECT_EQ(items[30]->objectName(), "Exit");
  EXPECT_EQ(Form->SummaryBreakIndex, -1);  // 700 pixels high: one column
}

TEST_F(MainFormTest, SpecialCollectionFillsTheSubmenuWithoutExit) {
  Form.reset();
  Form = Make({"-ae"});
  ASSERT_EQ(Form->SummaryItems.size(), 31u);
  EXPECT_EQ(Form->SummaryItems[0]->objectName(), "Summary_Uebung_Antriebselemente_Item");
  EXPECT_TRUE(Form->SummaryItems[1]->isSeparator());
  EXPECT_EQ(Form->SummaryItems[30]->objectName(), "Summary_Summary_Item");
}

TEST_F(MainFormTest, LowWindowSplitsTheSubmenuAtHalfItsItems) {
  Form.reset();
  Form = Make({"-w400"});
  EXPECT_EQ(Form->SummaryBreakIndex, 15);
}

TEST(ReadIntegerTest, PlatformIntegerSyntax) {
  struct Case {
    const char* Text;
    std::optional<int> Value;
  };
  const Case cases[] = {
      {"600", 600}, {"+7", 7}, {"-12", -12}, {"$1f", 31}, {"x10", 16}, {"0x10", 16},
      {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"2147483648", std::nullopt},
      {"$ffffffff", -1}, {"$100000000", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt},
      {"$", std::nullopt}, {"12a", std::nullopt}, {"1 2", std::nullopt}, {"0x", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(ReadInteger(c.Text), c.Value);
  }
}

TEST(CleanCaptionTest, SpellsOutTheFirstAbbreviationOfEachCase) {
  EXPECT_EQ(CleanCaption("Pl.getr. nach Zevoruvu"), "Planetengetriebe nach Zevoruvu");
  EXPECT_EQ(CleanCaption("Zweistufige Einstegpl.getr."), "Zweistufige Einstegplanetengetriebe");
  EXPECT_EQ(CleanCaption("&Pl.getr. pl.getr. pl.getr."),
            "Planetengetriebe planetengetriebe pl.getr.");
  std::string s = "abc";
  ReplaceFirst(s, "x", "y");
  EXPECT_EQ(s, "abc");
}

}  // namespace
}  // namespace tavrix::test::CommandLineTestFile
