// The two-column menu: where the items go, and the mouse and the keys on them, in a menu that is
// open on the screen.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <map>

#include "platform/ColumnMenu.h"

namespace tavrix::test::ColumnMenuTestFile {
namespace {

// 13 items: separators at 1 and 11; the second column starts at item 6.
class ColumnMenuTest : public ::testing::Test {
 protected:
  QMenu Menu;
  std::vector<QAction*> Items;
  std::map<int, int> Chosen;  // times each item acted
  TMenuColumns* Columns = nullptr;

  void SetUp() override {
    const char* captions[] = {"&Standard", "-", "&Acbar", "Cyclo", "Harmonic", "&Hub gear",
                              "Cyclobelt", "Cardano", "Dwell", "&Roulette", "Clockwork", "-",
                              "E&xit"};
    for (int k = 0; k < 13; ++k) {
      auto* item = new QAction(QString::fromUtf8(captions[k]), &Menu);
      item->setSeparator(std::string_view(captions[k]) == "-");
      QObject::connect(item, &QAction::triggered, [this, k] { ++Chosen[k]; });
      Menu.addAction(item);
      Items.push_back(item);
    }
    Columns = SetMenuColumns(Menu, Items, 6);
  }

  void Open() {
    Menu.popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Menu));
  }
};

TEST_F(ColumnMenuTest, SecondColumnStartsAtTheBreakBesideTheFirst) {
  ASSERT_NE(Columns, nullptr);
  ASSERT_EQ(Menu.actions().size(), 1);  // the columns are the menu's one item
  EXPECT_EQ(Columns->Items(), Items);
  const int secondLeft = Columns->ItemRect(6).left();
  EXPECT_GT(secondLeft, 0);
  for (int k = 0; k < 13; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Columns->ItemRect(k).left(), k < 6 ? 0 : secondLeft);
  }
  EXPECT_EQ(Columns->ItemRect(0).top(), 0);
  EXPECT_EQ(Columns->ItemRect(6).top(), 0);
  for (int k : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12})
    EXPECT_EQ(Columns->ItemRect(k).top(), Columns->ItemRect(k - 1).bottom() + 1) << k;
  EXPECT_LT(Columns->ItemRect(1).height(), Columns->ItemRect(0).height());  // a separator line
  EXPECT_EQ(Columns->sizeHint().width(), Columns->ItemRect(6).right() + 1);
}

TEST_F(ColumnMenuTest, NoBreakGivesTheItemsBackToTheMenu) {
  for (const int breakAt : {-1, 0, 13, 6, 40}) {
    SCOPED_TRACE(breakAt);
    TMenuColumns* columns = SetMenuColumns(Menu, Items, breakAt);
    const QList<QAction*> shown = Menu.actions();
    if (breakAt == 6) {
      ASSERT_NE(columns, nullptr);
      EXPECT_EQ(shown.size(), 1);
      continue;
    }
    EXPECT_EQ(columns, nullptr);
    EXPECT_EQ(std::vector<QAction*>(shown.begin(), shown.end()), Items);
  }
}

TEST_F(ColumnMenuTest, KeysMoveWithinAndAcrossColumnsAndChoose) {
  Open();
  Columns->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(Columns->Current(), 0);  // entered from the keyboard: the first item
  struct Step {
    Qt::Key Key;
    int Current;  // item marked afterwards
  };
  const Step steps[] = {
      {Qt::Key_Down, 2},   // past the separator
      {Qt::Key_Up, 0},
      {Qt::Key_Up, 5},     // wraps within the first column
      {Qt::Key_Down, 0},
      {Qt::Key_Right, 6},  // the second column, same height
      {Qt::Key_Down, 7},
      {Qt::Key_Down, 8},
      {Qt::Key_Left, 2},   // back, to the item nearest beside it (a separator shifts the rows)
      {Qt::Key_Right, 8},
      {Qt::Key_Up, 7},
      {Qt::Key_Up, 6},
      {Qt::Key_Up, 12},    // wraps within the second column, past the separator
      {Qt::Key_Down, 6},
      {Qt::Key_End, 12},
      {Qt::Key_Home, 0},
  };
  for (const Step& step : steps) {
    QTest::keyClick(Columns, step.Key);
    EXPECT_EQ(Columns->Current(), step.Current) << QKeySequence(step.Key).toString().toStdString();
  }
  QTest::keyClick(Columns, Qt::Key_Right);
  QTest::keyClick(Columns, Qt::Key_Down);
  QTest::keyClick(Columns, Qt::Key_Return);
  EXPECT_EQ(Chosen, (std::map<int, int>{{7, 1}}));
  EXPECT_FALSE(Menu.isVisible());

  // Opened again, nothing is marked until a key or the mouse marks it.
  Open();
  EXPECT_EQ(Columns->Current(), -1);
  // An accelerator letter chooses its item at once.
  Columns->setFocus(Qt::TabFocusReason);
  QTest::keyClick(Columns, Qt::Key_R);
  EXPECT_EQ(Chosen[9], 1);
  EXPECT_FALSE(Menu.isVisible());
}

TEST_F(ColumnMenuTest, MouseMarksAndChoosesInBothColumns) {
  Open();
  for (const int k : {4, 10}) {
    SCOPED_TRACE(k);
    if (!Menu.isVisible()) Open();
    const QPoint centre = Columns->ItemRect(k).center();
    QMouseEvent move(QEvent::MouseMove, centre, Columns->mapToGlobal(centre), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Columns, &move);
    EXPECT_EQ(Columns->Current(), k);
    QTest::mouseClick(Columns, Qt::LeftButton, {}, centre);
    EXPECT_EQ(Chosen[k], 1);
    EXPECT_FALSE(Menu.isVisible());
  }
  // A separator is no item.
  Open();
  QTest::mouseClick(Columns, Qt::LeftButton, {}, Columns->ItemRect(11).center());
  EXPECT_EQ(Chosen.size(), 2u);
  EXPECT_TRUE(Menu.isVisible());
  Menu.close();
}

}  // namespace
}  // namespace tavrix::test::ColumnMenuTestFile
