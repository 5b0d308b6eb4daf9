// The wrapping menu bar in a window of fixed content width, as the main window uses it: the rows
// it takes at each width, and every item reachable by the mouse and by Alt with its accelerator
// on whichever row it lands.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <map>

#include "platform/WrappingMenuBar.h"

namespace tavrix::test::WrappingMenuBarTestFile {
namespace {

class WrappingMenuBarTest : public ::testing::Test {
 protected:
  QMainWindow Window;
  QWidget* Content = nullptr;
  TWrappingMenuBar* Bar = nullptr;
  QMenu* Menu = nullptr;
  std::vector<QAction*> Items;
  std::map<QAction*, int> Triggered;  // times each item acted

  void SetUp() override {
    Bar = new TWrappingMenuBar(&Window);
    Window.setMenuWidget(Bar);
    Content = new QWidget(&Window);
    Window.setCentralWidget(Content);
    Window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    Menu = new QMenu(QStringLiteral("&Overview"), &Window);
    Menu->addAction(QStringLiteral("&First"));
    Items.push_back(Menu->menuAction());
    for (const char* caption : {"&Gearbox", "&3D", "&Carrier", "Number of &teeth", "Gear &names",
                                "&Direction", "&Language (De)", "&Info", "&About"}) {
      auto* item = new QAction(QString::fromUtf8(caption), &Window);
      QObject::connect(item, &QAction::triggered, [this, item] { ++Triggered[item]; });
      Items.push_back(item);
    }
    for (QAction* item : Items) Bar->addAction(item);
    // Shown, so that every new width reaches the bar at once, as in the program.
    SetWidth(1000);
    Window.show();
  }

  // The window with content Width pixels wide, laid out at once.
  void SetWidth(int Width) {
    Content->setFixedSize(Width, 100);
    Window.layout()->activate();
  }

  // Every visible item sits whole inside a shown row; Qt's bar hides exactly the items whose
  // place reaches past its edge.
  void ExpectEveryItemShown() {
    for (QAction* item : Items) {
      SCOPED_TRACE(item->text().toStdString());
      QMenuBar* row = Bar->RowOf(item);
      ASSERT_NE(row, nullptr);
      if (!item->isVisible()) continue;
      EXPECT_FALSE(row->isHidden());
      const QRect place = row->actionGeometry(item);
      EXPECT_FALSE(place.isEmpty());
      EXPECT_TRUE(row->rect().contains(place));
      EXPECT_TRUE(Bar->rect().contains(row->geometry()));
    }
  }
};

TEST_F(WrappingMenuBarTest, RowsGrowAsTheWidthShrinksAndEveryItemStaysShown) {
  int previousRows = 0;
  for (int width = 1000; width >= 120; width -= 7) {
    SCOPED_TRACE(width);
    SetWidth(width);
    const int rows = Bar->RowCount();
    EXPECT_EQ(rows, Bar->RowsFor(width));
    EXPECT_GE(rows, previousRows);
    previousRows = rows;
    EXPECT_EQ(Bar->height(), rows * Bar->RowHeight());
    EXPECT_EQ(Window.height(), 100 + Bar->height());
    EXPECT_EQ(Window.width(), width);
    ExpectEveryItemShown();
  }
  EXPECT_EQ(Bar->RowsFor(1000), 1);
  EXPECT_GE(previousRows, 3);
}

TEST_F(WrappingMenuBarTest, ChangedCaptionsAndHiddenItemsRearrangeTheRows) {
  SetWidth(300);
  Items[8]->setVisible(false);
  Items[9]->setVisible(false);
  Items[4]->setText(QStringLiteral("A caption far longer than the one before it"));
  QCoreApplication::sendPostedEvents();
  Window.layout()->activate();
  ExpectEveryItemShown();
  EXPECT_EQ(Bar->RowCount(), Bar->RowsFor(300));
  EXPECT_EQ(Window.height(), 100 + Bar->RowCount() * Bar->RowHeight());
  EXPECT_NE(Bar->RowCount(), 0);
}

TEST_F(WrappingMenuBarTest, AChangedFontMeasuresTheItemsAnew) {
  SetWidth(600);
  const int rows = Bar->RowsFor(600);
  QFont large = Bar->font();
  large.setPointSizeF(large.pointSizeF() * 3);
  Bar->setFont(large);
  EXPECT_GT(Bar->RowsFor(600), rows);
  QCoreApplication::sendPostedEvents();
  Window.layout()->activate();
  ExpectEveryItemShown();
  EXPECT_EQ(Bar->RowCount(), Bar->RowsFor(600));
}

TEST_F(WrappingMenuBarTest, MouseAndAcceleratorsReachItemsOnEveryRow) {
  SetWidth(200);
  ASSERT_GE(Bar->RowCount(), 3);
  QApplication::setActiveWindow(&Window);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));

  // The accelerators, each on its own row or not.
  const std::pair<Qt::Key, int> keys[] = {
      {Qt::Key_G, 1}, {Qt::Key_T, 4}, {Qt::Key_N, 5}, {Qt::Key_L, 7}, {Qt::Key_A, 9}};
  for (const auto& [key, k] : keys) {
    SCOPED_TRACE(Items[k]->text().toStdString());
    QTest::keyClick(&Window, key, Qt::AltModifier);
    EXPECT_EQ(Triggered[Items[k]], 1);
  }
  EXPECT_NE(Bar->RowOf(Items[1]), Bar->RowOf(Items[9]));

  // A click on an item of the last row.
  QAction* last = Items.back();
  QMenuBar* row = Bar->RowOf(last);
  QTest::mouseClick(row, Qt::LeftButton, {}, row->actionGeometry(last).center());
  EXPECT_EQ(Triggered[last], 2);

  // Alt with the menu's letter opens its popup.
  QTest::keyClick(&Window, Qt::Key_O, Qt::AltModifier);
  EXPECT_TRUE(Menu->isVisible());
  Menu->close();
}

}  // namespace
}  // namespace tavrix::test::WrappingMenuBarTestFile
