// A popup menu in two columns, as the desktop's menus start a new column at an item marked for
// it; Qt's menus have no such mark and break into columns only at the screen's edge.
#pragma once

#include <QWidget>
#include <vector>

class QAction;
class QMenu;
class QStyleOptionMenuItem;
class QWidgetAction;

namespace tavrix {

// The items of a menu drawn in two columns, the second starting at item Break, inside the menu as
// its one widget item. It draws them as the menu draws its own items and takes the mouse and the
// keys as a menu does: Up and Down move within a column, Left and Right across; Return, Enter or
// Space, a click, or an item's accelerator letter choose an item; Escape is the menu's.
class TMenuColumns final : public QWidget {
 public:
  explicit TMenuColumns(QMenu& Menu);

  // Takes the items, their present captions and the break, and sizes itself for them.
  void SetItems(std::vector<QAction*> Items, int Break);

  const std::vector<QAction*>& Items() const { return ItemList; }
  int Break() const { return BreakIndex; }
  // Item under the mouse or chosen by the keys; -1 none.
  int Current() const { return CurrentIndex; }
  // Where item K is drawn, in this widget's coordinates.
  QRect ItemRect(int K) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;

 private:
  bool Selectable(int K) const;
  int ItemAt(QPoint Position) const;
  int ColumnOf(int K) const { return K >= BreakIndex ? 1 : 0; }
  // The next selectable item from K in direction Step within K's column, wrapping; K when none.
  int StepInColumn(int K, int Step) const;
  // The selectable item of the other column nearest to K's row; K when none.
  int AcrossColumns(int K) const;
  void SetCurrent(int K);
  // Closes the menu and everything it opened from, then triggers item K.
  void Choose(int K);
  void MakeStyleOption(int K, QStyleOptionMenuItem& Option) const;

  QMenu& Menu;                       // the popup that holds this widget
  std::vector<QAction*> ItemList;    // in menu order; owned elsewhere
  int BreakIndex = 0;                // first item of the second column
  int CurrentIndex = -1;
  std::vector<QRect> Rects;          // of each item
  QSize Extent;                      // of both columns together
};

// Shows Items in Menu: in two columns from item Break when 0 < Break < the number of items,
// otherwise as the menu's own items in one column. Calling it again with new captions or another
// Break rearranges. Returns the columns widget, or null for one column.
TMenuColumns* SetMenuColumns(QMenu& Menu, const std::vector<QAction*>& Items, int Break);

}  // namespace tavrix
