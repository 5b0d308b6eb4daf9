// The summary grid: its geometry, the hover marking with the cells it redraws, and the picks.
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/MainFormFixture.h"
#include "tests/app/WindowManagerPlayer.h"

namespace tavrix::test::SummaryGridTestFile {
namespace {

// The expected sizes follow one rule: the columns are the square root of the count rounded up, the
// rows the count divided by the columns rounded up. 50 gives 8 columns, as 7 × 7 holds only 49,
// and 50 / 8 = 6.25 gives 7 rows.
TEST(SummaryGridGeometry, ColumnsAndRows) {
  struct Case {
    int Count, Cols, Rows;
  };
  // A cell beyond 256 widens the summary grid: 17 columns, and a 17th row from the 273rd cell.
  const Case cases[] = {{49, 7, 7}, {12, 4, 3}, {256, 16, 16}, {257, 17, 16}, {272, 17, 16}, {273, 17, 17},
                        {50, 8, 7}, {4, 2, 2}, {5, 3, 2}, {1, 1, 1}, {9, 3, 3}, {25, 5, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Count);
    const SummaryGridSize grid = SummaryGridFor(c.Count);
    EXPECT_EQ(grid.Cols, c.Cols);
    EXPECT_EQ(grid.Rows, c.Rows);
  }
}

TEST(SummaryGridGeometry, CellsRoundHalvesToEven) {
  const SummaryGridSize grid = SummaryGridFor(50);
  // A column is 700 / 8 = 87.5 pixels wide. 87.5 and 437.5 go up to the even 88 and 438, where
  // 262.5 and 612.5 go down; rounding each half up would give 263 and 613.
  const int lefts[] = {0, 88, 175, 262, 350, 438, 525, 612};  // 262.5 → 262, 612.5 → 612
  for (int column = 0; column < 8; ++column) {
    const SummaryCellRect cell = SummaryCell(column + 1, grid, 700, 700);
    EXPECT_EQ(cell.Left, lefts[column]) << column;
    // A width is the distance between two rounded edges, not 87.5 rounded by itself. So the cells
    // come out 88 or 87 pixels wide, leave no gap and end exactly at 700.
    EXPECT_EQ(cell.Left + cell.Width, column < 7 ? lefts[column + 1] : 700) << column;
  }
  // Entries count from 1, row by row. Entry 12 has 11 before it: 11 / 4 = 2 full rows, remainder
  // 3, and each cell is 100 × 100.
  const SummaryCellRect last = SummaryCell(12, SummaryGridFor(12), 400, 300);
  EXPECT_EQ(last.Left, 300);  // row 2, column 3
  EXPECT_EQ(last.Top, 200);
  EXPECT_EQ(last.Width, 100);
  EXPECT_EQ(last.Height, 100);
  const SummaryCellRect seventh = SummaryCell(7, SummaryGridFor(49), 700, 700);
  EXPECT_EQ(std::make_pair(seventh.Left, seventh.Top), std::make_pair(600, 0));
  const SummaryCellRect eighth = SummaryCell(8, SummaryGridFor(49), 700, 700);
  EXPECT_EQ(std::make_pair(eighth.Left, eighth.Top), std::make_pair(0, 100));
}

// After the point come left, width, top and height. Left 10 and width 5 take in 10 through 15, so
// neighbouring cells share the line between them.
TEST(SummaryGridGeometry, BothEdgesBelongToTheCell) {
  EXPECT_TRUE(PointInCell(10, 20, 10, 5, 20, 5));
  EXPECT_TRUE(PointInCell(15, 25, 10, 5, 20, 5));
  EXPECT_FALSE(PointInCell(16, 25, 10, 5, 20, 5));
  EXPECT_FALSE(PointInCell(12, 19, 10, 5, 20, 5));
}

// The "Standard" grid at 700 pixels: 7 × 7 cells of 100 pixels; entry 17 is empty.
class SummaryTest : public MainFormTest {
 protected:
  // The base class has to run first, as it provides Form. Each test then starts in the grid view
  // with no cell marked.
  void SetUp() override {
    MainFormTest::SetUp();
    Form->FormShow(Form.get());
    Form->SummaryItemClick();
  }

  // Samples one pixel three to the right of and below the cell's corner, clear of the border
  // shared with the neighbours; white means marked. For entry 2 that is (103, 3). It holds only
  // for a picture of 700 × 700.
  bool Marked(int Entry) const {
    const SummaryCellRect cell = SummaryCell(Entry, SummaryGridFor(CatalogueCount), 700, 700);
    return Form->MainImage->Picture().pixel(cell.Left + 3, cell.Top + 3) == qRgb(255, 255, 255);
  }
};

TEST_F(SummaryTest, FullRedrawDrawsEveryCellUnmarked) {
  EXPECT_EQ(Form->SummaryItem.Tag, 1);
  EXPECT_FALSE(Form->DrawTimerEnabled());
  EXPECT_TRUE(Form->TrackBar->isHidden());
  EXPECT_TRUE(Form->MainImage->ShowHint());
  // A point outside every cell asks for the full redraw. The result is the number of cells drawn.
  EXPECT_EQ(Form->DrawSummary(-999, -999), 49);
  for (int k = 1; k <= 49; ++k) EXPECT_FALSE(Marked(k)) << k;
  EXPECT_EQ(Form->TypeItem.Tag, 2);  // the selection is back after the grid
  EXPECT_EQ(Form->LastMousePos, QPoint(-999, -999));
}

TEST_F(SummaryTest, HoverRedrawsOnlyTheCellsWhoseMarkingChanges) {
  // Each call builds on the marking the one before left. Nothing was marked yet, so only the new
  // cell is drawn; a later change of cell costs two, the old one to unmark and the new one to
  // mark.
  EXPECT_EQ(Form->DrawSummary(50, 50), 1);
  EXPECT_TRUE(Marked(1));
  EXPECT_EQ(Form->HoveredCell, 1);
  EXPECT_EQ(Form->DrawSummary(60, 70), 0);  // within the cell
  EXPECT_EQ(Form->DrawSummary(150, 50), 2);  // to the neighbour
  EXPECT_FALSE(Marked(1));
  EXPECT_TRUE(Marked(2));
  EXPECT_EQ(Form->HoveredCell, 2);
  EXPECT_FALSE(Form->MainImage->Hint().isEmpty());
  EXPECT_EQ(Form->DrawSummary(150, 150), 2);  // down a row
  EXPECT_EQ(Form->HoveredCell, 9);
}

TEST_F(SummaryTest, SharedBorderMarksBothAndAClickPicksTheLater) {
  // x = 100 is the right edge of entry 1 and the left edge of entry 2. Both get marked, but
  // HoveredCell holds one number, and the later entry wins.
  Form->DrawSummary(100, 50);
  EXPECT_TRUE(Marked(1));
  EXPECT_TRUE(Marked(2));
  EXPECT_EQ(Form->HoveredCell, 2);
  Form->MainImageClick();
  // Entry 2 was the selection before the click too, so it is the grid's tag and the timer below
  // that show a pick took place.
  EXPECT_EQ(Form->TypeItem.Tag, 2);
  EXPECT_EQ(Form->VariantItem.Tag, Catalogue[2].FirstVariant);
  EXPECT_EQ(Form->SummaryItem.Tag, 0);
  EXPECT_TRUE(Form->DrawTimerEnabled());
}

TEST_F(SummaryTest, ClickOnACellPicksItsFirstVariant) {
  Form->DrawSummary(50, 150);  // entry 8
  ASSERT_EQ(Form->HoveredCell, 8);
  // The click carries no position: it picks whatever HoveredCell the last DrawSummary left, so the
  // hover has to come first.
  Form->MainImageClick();
  EXPECT_EQ(Form->TypeItem.Tag, 8);
  EXPECT_EQ(Form->VariantItem.Tag, Catalogue[8].FirstVariant);
  EXPECT_EQ(Form->SummaryItem.Tag, 0);
  EXPECT_TRUE(Form->DrawTimerEnabled());
  EXPECT_FALSE(Form->MainImage->ShowHint());
}

TEST_F(SummaryTest, ClickOnAnEmptyCellDoesNothing) {
  // An ExampleId of 0 makes the entry empty. Its cell can still be hovered, but a click leaves the
  // grid and the selection as they were.
  ASSERT_EQ(Catalogue[17].ExampleId, 0);
  Form->DrawSummary(250, 250);  // entry 17
  ASSERT_EQ(Form->HoveredCell, 17);
  Form->MainImageClick();
  EXPECT_EQ(Form->SummaryItem.Tag, 1);
  EXPECT_EQ(Form->TypeItem.Tag, 2);
  EXPECT_FALSE(Form->DrawTimerEnabled());
}

TEST_F(SummaryTest, ClickBeforeAnyCellIsMarkedDoesNothing) {
  Form->MainImageClick();
  EXPECT_EQ(Form->SummaryItem.Tag, 1);
  EXPECT_FALSE(Form->DrawTimerEnabled());
}

TEST_F(SummaryTest, NewCollectionForgetsAHoveredCellItDoesNotHave) {
  Form->DrawSummary(450, 550);  // entry 40 of 49
  ASSERT_EQ(Form->HoveredCell, 40);
  QAction* acbar = nullptr;
  for (QAction* item : Form->SummaryItems)
    if (item->objectName() == "Summary_Acbar_Getriebe_Item") acbar = item;
  ASSERT_NE(acbar, nullptr);
  Form->GearboxMenuItemClick(acbar);
  EXPECT_EQ(CurrentMode.Key, "Acbar_Getriebe");
  EXPECT_EQ(CatalogueCount, 12);
  EXPECT_EQ(Form->windowTitle(), " Tavrix - Acbar-Getriebe");
  EXPECT_EQ(Form->SummaryItem.Tag, 1);
  // -1 stands for no hovered cell. If 40 stayed, the click below would pick an entry beyond the 12
  // of this collection.
  EXPECT_EQ(Form->HoveredCell, -1);
  Form->MainImageClick();  // no cell under the pointer yet: nothing to pick
  EXPECT_EQ(Form->SummaryItem.Tag, 1);
  EXPECT_FALSE(Form->DrawTimerEnabled());
}

// The number is kept, not worked out anew from the pointer: with 12 entries in 4 columns of 175
// pixels, x = 250 would lie in entry 2.
TEST_F(SummaryTest, NewCollectionKeepsAHoveredCellItHas) {
  Form->DrawSummary(250, 50);  // entry 3
  Form->GearboxMenuItemClick(Form->SummaryItems[2]);  // Acbar: 12 entries
  EXPECT_EQ(Form->HoveredCell, 3);
}

TEST_F(SummaryTest, TickEndsTheSummaryView) {
  // Called directly, because the timer is stopped while the grid shows.
  Form->DrawTimerTimer();
  EXPECT_EQ(Form->SummaryItem.Tag, 0);
}

// What the menus, the slider and the hints say is shown: each switch's state by its name.
std::vector<std::pair<std::string, bool>> ShownState(const TMainForm& Form) {
  // isHidden tells whether the slider itself was hidden, so the answer does not depend on the
  // window being shown.
  return {{"Gearbox", Form.TypeItem.Action->isEnabled()},
          {"3D", Form.MenuItem3D.Action->isEnabled()},
          {"Carrier", Form.CarrierItem.Action->isEnabled()},
          {"Number of teeth", Form.NumberItem.Action->isEnabled()},
          {"Gear names", Form.GearNamesItem.Action->isEnabled()},
          {"Direction", Form.SgnRotationItem.Action->isEnabled()},
          {"slider", !Form.TrackBar->isHidden()},
          {"cell hints", Form.MainImage->ShowHint()}};
}

// The menu bar can take several rows, each a QMenuBar of its own, and actionGeometry counts from
// the row that holds the item. A failed ASSERT here leaves only this helper, not the calling test.
void ClickMenuBarItem(TMainForm& Form, QAction* Item) {
  QMenuBar* row = Form.MainMenu->RowOf(Item);
  ASSERT_NE(row, nullptr);
  QTest::mouseClick(row, Qt::LeftButton, {}, row->actionGeometry(Item).center());
}

// The grid opened from the menu bar and left with Escape stays up; the language item then goes
// back to the running example, and the menus, the slider and the help topic are the example's at
// once, as after the first show, not the grid's until the next step.
TEST_F(MainFormTest, LanguageSwitchOverTheGridShowsTheExamplesMenus) {
  // Has to exist before the window is shown, so that the request to map it comes to this manager.
  TitleBarWindowManager manager(23);  // pixels
  ASSERT_TRUE(manager.Started());
  // The manager acts only in Serve, so every wait calls it; otherwise the window would never be
  // mapped.
  const auto reached = [&manager](const auto& State) {
    return QTest::qWaitFor([&] {
      manager.Serve();
      return State();
    });
  };
  int ticks = 0;
  QObject::connect(&Form->DrawTimer, &QTimer::timeout, Form.get(), [&ticks] { ++ticks; });
  Form->show();
  ASSERT_TRUE(reached([this] { return Form->windowHandle() != nullptr && Form->windowHandle()->isExposed(); }));
  ASSERT_TRUE(reached([&ticks] { return ticks > 0; }));
  const auto example = ShownState(*Form);
  const int topic = Form->HelpContext();

  ClickMenuBarItem(*Form, Form->SummaryItem.Action);
  ASSERT_TRUE(reached([this] { return Form->SummaryMenu->isVisible(); }));
  ASSERT_EQ(Form->SummaryItem.Tag, 1);
  QTest::keyClick(Form->SummaryMenu, Qt::Key_Escape);
  ASSERT_TRUE(reached([this] { return !Form->SummaryMenu->isVisible(); }));
  ASSERT_EQ(Form->SummaryItem.Tag, 1);
  ASSERT_FALSE(Form->DrawTimerEnabled());
  // Guards the comparison at the end: if the grid's state equalled the example's, finding the
  // example's state there would prove nothing.
  ASSERT_NE(ShownState(*Form), example);
  ASSERT_NE(Form->HelpContext(), topic);

  ClickMenuBarItem(*Form, Form->LanguageItem.Action);
  ASSERT_EQ(Language, "en");
  // Read after the click, so the wait needs a timeout that follows the switch. As the grid had
  // stopped the timer, it also shows that the timer runs again.
  const int switched = ticks;
  ASSERT_TRUE(reached([&] { return ticks > switched; }));
  EXPECT_EQ(Form->SummaryItem.Tag, 0);
  EXPECT_EQ(ShownState(*Form), example);
  EXPECT_EQ(Form->HelpContext(), topic);
}

}  // namespace
}  // namespace tavrix::test::SummaryGridTestFile
