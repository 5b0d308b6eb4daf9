// A menu bar that wraps its items onto as many rows as its width needs, as the desktop's menu bar
// does; Qt's own menu bar keeps one row and hides what does not fit behind an overflow button.
#pragma once

#include <QHash>
#include <QList>
#include <QWidget>
#include <vector>

class QMenuBar;

namespace tavrix {

// The items are the widget's own actions (QWidget::addAction), in their order; an action with a
// menu opens it. Each row is a plain QMenuBar holding a run of the items, so the mouse, Alt with
// an item's accelerator and the popups work as in one menu bar. The height follows the width
// (heightForWidth), so a window that lays the bar out counts every row.
class TWrappingMenuBar final : public QWidget {
 public:
  explicit TWrappingMenuBar(QWidget* Parent = nullptr);

  // Rows the visible items take at Width pixels: a row takes items left to right while they fit,
  // and at least one.
  int RowsFor(int Width) const;
  // Height of one row, pixels.
  int RowHeight() const;
  // Rows in use at the present width.
  int RowCount() const { return UsedRows; }
  QMenuBar* Row(int Index) const;
  // The row that holds Item; null for an action that is not an item.
  QMenuBar* RowOf(const QAction* Item) const;
  // Deals the items out to the rows for the present width. Runs by itself after any change of
  // the items, the width, the font or the style; call it to have the rows right at once.
  void Arrange();

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int Width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void actionEvent(QActionEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  // Index of the first item of each row at Width.
  std::vector<int> RowStarts(int Width) const;
  // Width an item takes in a row, its spacing included; 0 for a hidden one.
  int ItemWidth(const QAction* Item) const;
  QMenuBar* NewRow();
  // Arranges once control is back in the event loop: an action's change notice must not see its
  // widgets change while it is being sent to them.
  void ArrangeLater();

  std::vector<QMenuBar*> Rows;  // children; those beyond UsedRows are hidden and empty
  // ItemWidth's answers until the item, the font or the style changes: a layout asks for the
  // height at a width many times, and each answer measures every item's text.
  mutable QHash<const QAction*, int> Widths;
  int UsedRows = 0;
  bool ArrangePending = false;
};

}  // namespace tavrix
