// Context requests on their way to the hook: the popup point of the first widget carrying a help
// context, then the number; requests deferred to the event loop; the integration's start and end.
#include <QCoreApplication>
#include <QDialog>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <array>
#include <filesystem>
#include <memory>

#include "help/HookHelpSystem.h"
#include "tests/help/HelpTestSupport.h"

namespace tavrix::test::HelpRoutingTestFile {
namespace {

namespace fs = std::filesystem;

struct Received {
  std::uint16_t Command;
  std::int32_t Data;
  bool operator==(const Received&) const = default;
};

// A main window with help context 10, a button in its client area, and a hook that records what
// it receives instead of showing topics.
class RoutingTest : public HelpTest {
 protected:
  QMainWindow Window;
  QPushButton* Button = nullptr;
  std::unique_ptr<THookHelpSystem> Hook;
  std::vector<Received> Commands;  // as the hook received them
  std::vector<int> Shown;          // topics the hook would show

  void SetUp() override {
    HelpTest::SetUp();
    Window.setCentralWidget(new QWidget);
    Button = new QPushButton("x", Window.centralWidget());
    Button->move(30, 40);
    Window.menuBar()->addMenu("&Menu");
    Window.move(200, 150);
    Window.layout()->activate();
    SetWidgetHelpContext(Window, 10);
    // What reaches the hook is seen on its way in: a handler of ours in front of it.
    Hook = std::make_unique<THookHelpSystem>("", "", 0);
    Hook->ContextCallback = [this](int ContextId) { Shown.push_back(ContextId); };
    const THelpEvent hook = ApplicationHelp.OnHelp;
    ApplicationHelp.OnHelp = [this, hook](std::uint16_t Command, std::int32_t Data, bool& CallHelp) {
      Commands.push_back({Command, Data});
      return hook(Command, Data, CallHelp);
    };
  }
  void TearDown() override {
    Hook.reset();
    HelpTest::TearDown();
  }
  void From(QWidget* Active) {
    ActiveControl = [Active] { return Active; };
  }
};

TEST_F(RoutingTest, ARequestFromInsideTheWindowGivesItsClientOriginThenTheNumber) {
  From(Button);
  RequestContextHelp(1234);
  const QPoint origin = Window.centralWidget()->mapToGlobal(QPoint(0, 0));
  ASSERT_NE(origin, Window.mapToGlobal(QPoint(0, 0)));  // the client area lies below the menu bar
  EXPECT_EQ(Commands, (std::vector<Received>{{HELP_SETPOPUP_POS, PackPopupPoint(origin)}, {HELP_CONTEXT, 1234}}));
  EXPECT_EQ(Hook->PopupPoint.X, origin.x());
  EXPECT_EQ(Hook->PopupPoint.Y, origin.y());
  EXPECT_EQ(Shown, std::vector<int>{1234});
}

TEST_F(RoutingTest, TheNearestWidgetWithAContextGivesThePoint) {
  SetWidgetHelpContext(*Button, 77);
  From(Button);
  RequestContextHelp(5);
  ASSERT_EQ(Commands.size(), 2u);
  EXPECT_EQ(Commands[0].Data, PackPopupPoint(Button->mapToGlobal(QPoint(0, 0))));
}

TEST_F(RoutingTest, WithoutAHelpCarryingActiveWidgetOnlyTheNumberGoes) {
  QDialog dialog(&Window);  // a window of its own: the walk ends at it, not at its owner
  auto* inDialog = new QPushButton("y", &dialog);
  QWidget loose;
  for (QWidget* active : std::array<QWidget*, 3>{inDialog, &loose, nullptr}) {
    Commands.clear();
    From(active);
    RequestContextHelp(42);
    EXPECT_EQ(Commands, (std::vector<Received>{{HELP_CONTEXT, 42}}));
  }
}

TEST_F(RoutingTest, ADeferredRequestWaitsForTheEventLoopAndDiesWithItsGuard) {
  From(nullptr);
  auto guard = std::make_unique<QObject>();
  DeferContextHelp(7, guard.get());
  DeferContextHelp(8, nullptr);
  auto gone = std::make_unique<QObject>();
  DeferContextHelp(9, gone.get());
  gone.reset();
  EXPECT_TRUE(Commands.empty());
  QCoreApplication::processEvents();
  EXPECT_EQ(Shown, (std::vector<int>{7, 8}));
}

TEST(HelpRouting, PointsPackAsTwoSigned16BitHalves) {
  struct Row {
    QPoint Point;
    std::uint32_t Packed;
  };
  const std::array<Row, 4> rows{{
      {{16, -1}, 0xFFFF0010u},
      {{0, 0}, 0u},
      {{-2, 3}, 0x0003FFFEu},
      {{70000, 5}, 0x00051170u},  // beyond 16 bits: cut
  }};
  for (const Row& row : rows)
    EXPECT_EQ(static_cast<std::uint32_t>(PackPopupPoint(row.Point)), row.Packed) << row.Point.x() << "," << row.Point.y();
}

TEST(HelpRouting, WithoutAHandlerNoCommandIsHandled) {
  const THelpEvent saved = ApplicationHelp.OnHelp;
  ApplicationHelp.OnHelp = nullptr;
  EXPECT_FALSE(ApplicationHelp.HelpCommand(HELP_CONTEXT, 1));
  ApplicationHelp.OnHelp = saved;
}

// [SECTION] Start and end

TEST_F(RoutingTest, TheIntegrationLoadsTheControlAndOpensTheLogUntilItsEnd) {
  fs::create_directory(Path("prog"));
  ProgramFileOverride = Path("prog/tavrix");
  SetCommandLine({"tavrix", "-debug"});
  {
    const THelpIntegration integration;
    EXPECT_NE(HtmlHelpControlHandle, nullptr);
    ASSERT_TRUE(HelpLogFile);
    EXPECT_TRUE(_hhInstalled);
    EXPECT_EQ(HelpLogFile->LogPath, Path("prog/HHDebug.txt"));
  }
  EXPECT_EQ(HtmlHelpControlHandle, nullptr);
  EXPECT_FALSE(HelpLogFile);
  EXPECT_EQ(ReadLogLines(Path("prog/HHDebug.txt")).size(), 27u);
}

}  // namespace
}  // namespace tavrix::test::HelpRoutingTestFile
