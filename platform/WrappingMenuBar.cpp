// The wrapping menu bar: items dealt out to rows of plain menu bars.
#include "platform/WrappingMenuBar.h"

#include <QActionEvent>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <algorithm>

namespace tavrix {

namespace {

// A row: a plain menu bar that can tell how wide it draws an item.
class MenuRow final : public QMenuBar {
 public:
  explicit MenuRow(QWidget* Parent) : QMenuBar(Parent) {
    // A desktop-wide menu bar would take the items out of the window.
    setNativeMenuBar(false);
  }

  // The item's size as the menu bar lays it out: its text, or its icon alone, as the style draws
  // a menu bar item.
  QSize ItemSize(const QAction* Item) const {
    if (!Item->isVisible() || Item->isSeparator()) return {};
    QSize size;
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    if (!Item->icon().isNull())
      size = QSize(icon, icon);
    else if (!Item->text().isEmpty())
      size = fontMetrics().size(Qt::TextShowMnemonic, Item->text());
    QStyleOptionMenuItem option;
    initStyleOption(&option, Item);
    return style()->sizeFromContents(QStyle::CT_MenuBarItem, &option, size, this);
  }

  int Metric(QStyle::PixelMetric Which) const { return style()->pixelMetric(Which, nullptr, this); }
};

MenuRow* AsRow(QMenuBar* Row) { return static_cast<MenuRow*>(Row); }

// QList's own comparison hands memcmp the null data of an empty list.
bool SameItems(const QList<QAction*>& A, const QList<QAction*>& B) {
  return std::equal(A.begin(), A.end(), B.begin(), B.end());
}

}  // namespace

TWrappingMenuBar::TWrappingMenuBar(QWidget* Parent) : QWidget(Parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  NewRow();
}

QMenuBar* TWrappingMenuBar::NewRow() {
  auto* row = new MenuRow(this);
  row->hide();
  Rows.push_back(row);
  return row;
}

QMenuBar* TWrappingMenuBar::Row(int Index) const {
  return Index >= 0 && Index < static_cast<int>(Rows.size()) ? Rows[static_cast<std::size_t>(Index)] : nullptr;
}

QMenuBar* TWrappingMenuBar::RowOf(const QAction* Item) const {
  for (QMenuBar* row : Rows)
    if (row->actions().contains(const_cast<QAction*>(Item))) return row;
  return nullptr;
}

int TWrappingMenuBar::ItemWidth(const QAction* Item) const {
  if (const auto known = Widths.constFind(Item); known != Widths.cend()) return *known;
  const QSize size = AsRow(Rows.front())->ItemSize(Item);
  const int width = size.isEmpty() ? 0 : size.width() + AsRow(Rows.front())->Metric(QStyle::PM_MenuBarItemSpacing);
  Widths.insert(Item, width);
  return width;
}

std::vector<int> TWrappingMenuBar::RowStarts(int Width) const {
  const MenuRow& measure = *AsRow(Rows.front());
  // The bar's panel and margins on both sides, and the spacing before the first item.
  const int edges = 2 * (measure.Metric(QStyle::PM_MenuBarPanelWidth) +
                         measure.Metric(QStyle::PM_MenuBarHMargin)) +
                    measure.Metric(QStyle::PM_MenuBarItemSpacing);
  std::vector<int> starts{0};
  int used = edges;
  bool rowHasItem = false;
  const QList<QAction*> items = actions();
  for (int k = 0; k < items.size(); ++k) {
    const int width = ItemWidth(items[k]);
    if (width == 0) continue;
    if (rowHasItem && used + width > Width) {
      starts.push_back(k);
      used = edges;
    }
    used += width;
    rowHasItem = true;
  }
  return starts;
}

int TWrappingMenuBar::RowsFor(int Width) const { return static_cast<int>(RowStarts(Width).size()); }

int TWrappingMenuBar::RowHeight() const {
  // Every item is one line of the bar's font, so the first row, which always holds the first
  // item, is as high as any.
  return Rows.front()->sizeHint().height();
}

int TWrappingMenuBar::heightForWidth(int Width) const { return RowsFor(Width) * RowHeight(); }

QSize TWrappingMenuBar::sizeHint() const {
  int oneRow = 0;
  for (const QAction* item : actions()) oneRow += ItemWidth(item);
  return {oneRow, heightForWidth(width())};
}

QSize TWrappingMenuBar::minimumSizeHint() const { return {0, RowHeight()}; }

void TWrappingMenuBar::Arrange() {
  ArrangePending = false;
  const std::vector<int> starts = RowStarts(width());
  const QList<QAction*> items = actions();
  while (Rows.size() < starts.size()) NewRow();
  const int height = RowHeight();
  for (std::size_t r = 0; r < Rows.size(); ++r) {
    QList<QAction*> run;
    if (r < starts.size()) {
      const int end = r + 1 < starts.size() ? starts[r + 1] : static_cast<int>(items.size());
      run = items.mid(starts[r], end - starts[r]);
    }
    QMenuBar* row = Rows[r];
    // A row that keeps its items keeps an open popup and its accelerators as they are.
    if (!SameItems(row->actions(), run)) {
      for (QAction* item : row->actions()) row->removeAction(item);
      row->addActions(run);
    }
    row->setGeometry(0, static_cast<int>(r) * height, width(), height);
    row->setVisible(r < starts.size());
  }
  if (UsedRows != static_cast<int>(starts.size())) {
    UsedRows = static_cast<int>(starts.size());
    updateGeometry();
  }
}

void TWrappingMenuBar::ArrangeLater() {
  updateGeometry();
  if (ArrangePending) return;
  ArrangePending = true;
  QMetaObject::invokeMethod(this, [this] { if (ArrangePending) Arrange(); }, Qt::QueuedConnection);
}

void TWrappingMenuBar::actionEvent(QActionEvent* Event) {
  QWidget::actionEvent(Event);
  Widths.remove(Event->action());
  // An item that leaves the bar leaves its row too.
  if (Event->type() == QEvent::ActionRemoved)
    for (QMenuBar* row : Rows) row->removeAction(Event->action());
  // Items come one at a time: they are dealt out once, when all are there or the bar is laid out.
  ArrangeLater();
}

void TWrappingMenuBar::changeEvent(QEvent* Event) {
  QWidget::changeEvent(Event);
  if (Event->type() == QEvent::FontChange || Event->type() == QEvent::StyleChange) {
    Widths.clear();
    ArrangeLater();
  }
}

void TWrappingMenuBar::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  Arrange();
}

}  // namespace tavrix
