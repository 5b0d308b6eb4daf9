// The two-column menu: the items drawn and driven by one widget item of the menu.
#include "platform/ColumnMenu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QWidgetAction>
#include <algorithm>
#include <cstdlib>

namespace tavrix {

namespace {

// SetMenuColumns recognises its own action in a menu by this object name when it is called again.
constexpr const char* kHolderName = "MenuColumnsItem";

// The letter after the first single "&" of a caption, in lower case; none without one.
QChar Accelerator(const QString& Text) {
  // The bound skips a lone "&" at the end, and a double "&&" is stepped over whole: "Save &&
  // &Quit" gives q. The null character returned otherwise matches no printable key.
  for (qsizetype k = 0; k + 1 < Text.size(); ++k) {
    if (Text[k] != QLatin1Char('&')) continue;
    if (Text[k + 1] != QLatin1Char('&')) return Text[k + 1].toLower();
    ++k;
  }
  return {};
}

}  // namespace

TMenuColumns::TMenuColumns(QMenu& ParentMenu) : QWidget(&ParentMenu), Menu(ParentMenu) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
}

// The items are only referred to, not owned, and must outlive their use here. Those before Break
// form the left column, the others the right one.
void TMenuColumns::SetItems(std::vector<QAction*> Items, int Break) {
  ItemList = std::move(Items);
  const int count = static_cast<int>(ItemList.size());
  BreakIndex = std::clamp(Break, 0, count);
  // The mark is kept by index, not by action. It is cut back before the style options are made,
  // since they compare against it.
  if (CurrentIndex >= count) CurrentIndex = -1;

  // Emptied first, because MakeStyleOption already reads the rectangle of each item while the
  // sizes are being measured.
  Rects.assign(ItemList.size(), QRect());
  std::vector<QSize> sizes(ItemList.size());
  int columnWidth[2] = {0, 0};
  for (int k = 0; k < count; ++k) {
    QStyleOptionMenuItem option;
    MakeStyleOption(k, option);
    QSize text(0, 0);
    if (!ItemList[k]->isSeparator()) {
      // With TextShowMnemonic the "&" adds no width. A separator keeps a text size of 0 × 0 and
      // leaves its height to the style.
      text.setWidth(option.fontMetrics.boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic,
                                                    option.text).width());
      text.setHeight(std::max(option.fontMetrics.height(), fontMetrics().height()));
    }
    sizes[k] = style()->sizeFromContents(QStyle::CT_MenuItem, &option, text, &Menu);
    int& width = columnWidth[ColumnOf(k)];
    width = std::max(width, sizes[k].width());
  }
  // Each column as wide as its widest item, as a menu draws its items.
  int y[2] = {0, 0};
  for (int k = 0; k < count; ++k) {
    // A hidden item keeps its empty rectangle and takes no height, so painting and hit testing
    // pass it by.
    if (!ItemList[k]->isVisible()) continue;
    const int c = ColumnOf(k);
    // With columns 120 and 90 wide, the right one starts at x = 120 and the whole widget is 210
    // wide, as high as the taller column.
    Rects[k] = QRect(c == 0 ? 0 : columnWidth[0], y[c], columnWidth[c], sizes[k].height());
    y[c] += sizes[k].height();
  }
  Extent = QSize(columnWidth[0] + columnWidth[1], std::max(y[0], y[1]));
  updateGeometry();
  update();
}

QRect TMenuColumns::ItemRect(int K) const {
  return K >= 0 && K < static_cast<int>(Rects.size()) ? Rects[static_cast<std::size_t>(K)] : QRect();
}

QSize TMenuColumns::sizeHint() const { return Extent; }

bool TMenuColumns::Selectable(int K) const {
  if (K < 0 || K >= static_cast<int>(ItemList.size())) return false;
  const QAction* item = ItemList[static_cast<std::size_t>(K)];
  return item->isVisible() && item->isEnabled() && !item->isSeparator();
}

int TMenuColumns::ItemAt(QPoint Position) const {
  for (int k = 0; k < static_cast<int>(Rects.size()); ++k)
    if (Rects[static_cast<std::size_t>(k)].contains(Position)) return Selectable(k) ? k : -1;
  return -1;
}

// Walks round the column and skips what cannot be selected. The double remainder keeps the index
// positive: in a column of 3, one step up from 0 gives (-1 % 3 + 3) % 3 = 2. The last try is K
// itself, which is also the result when nothing else fits.
int TMenuColumns::StepInColumn(int K, int Step) const {
  const int first = ColumnOf(K) == 0 ? 0 : BreakIndex;
  const int end = ColumnOf(K) == 0 ? BreakIndex : static_cast<int>(ItemList.size());
  const int length = end - first;
  for (int n = 1; n <= length; ++n) {
    const int k = first + ((K - first + Step * n) % length + length) % length;
    if (Selectable(k)) return k;
  }
  return K;
}

// Picks the item of the other column whose centre is nearest in height. K is not in that column,
// so best == K means none found yet. With equal distances the earlier item stays, and without a
// candidate K is returned.
int TMenuColumns::AcrossColumns(int K) const {
  const int centre = ItemRect(K).center().y();
  const int first = ColumnOf(K) == 0 ? BreakIndex : 0;
  const int end = ColumnOf(K) == 0 ? static_cast<int>(ItemList.size()) : BreakIndex;
  int best = K;
  int bestDistance = 0;
  for (int k = first; k < end; ++k) {
    if (!Selectable(k)) continue;
    const int distance = std::abs(ItemRect(k).center().y() - centre);
    if (best == K || distance < bestDistance) {
      best = k;
      bestDistance = distance;
    }
  }
  return best;
}

void TMenuColumns::SetCurrent(int K) {
  // Mouse moves within one item end here, so hover() is sent once per change and not on every
  // move. K must be -1 or a valid index.
  if (K == CurrentIndex) return;
  CurrentIndex = K;
  if (K >= 0) ItemList[static_cast<std::size_t>(K)]->hover();
  update();
}

void TMenuColumns::Choose(int K) {
  // The pointer is fetched before the popups close, since closing runs hideEvent and whatever else
  // listens.
  QAction* item = ItemList[static_cast<std::size_t>(K)];
  // As a menu does: every popup of the chain closes before the item acts, so that an action
  // which opens a dialog or ends the program finds no menu open.
  for (int guard = 0; guard < 16; ++guard) {
    QWidget* popup = QApplication::activePopupWidget();
    if (popup == nullptr) break;
    popup->close();
  }
  Menu.hide();
  item->activate(QAction::Trigger);
}

// Describes an item as the menu itself would, so the style draws it with the menu's palette and
// font. It serves both measuring and painting, which keeps the sizes in step with the drawing.
void TMenuColumns::MakeStyleOption(int K, QStyleOptionMenuItem& Option) const {
  const QAction* item = ItemList[static_cast<std::size_t>(K)];
  Option.initFrom(&Menu);
  Option.palette = Menu.palette();
  // initFrom copies the state of the menu widget; it is cleared so that only this item's enabled
  // and selected flags count.
  Option.state = QStyle::State_None;
  if (Menu.isEnabled() && item->isEnabled())
    Option.state |= QStyle::State_Enabled;
  else
    Option.palette.setCurrentColorGroup(QPalette::Disabled);
  if (K == CurrentIndex) Option.state |= QStyle::State_Selected;
  // Font attributes set on the action win, and the rest come from the menu.
  Option.font = item->font().resolve(Menu.font());
  Option.fontMetrics = QFontMetrics(Option.font);
  Option.menuItemType = item->isSeparator() ? QStyleOptionMenuItem::Separator : QStyleOptionMenuItem::Normal;
  Option.checkType = item->isCheckable() ? QStyleOptionMenuItem::NonExclusive : QStyleOptionMenuItem::NotCheckable;
  Option.checked = item->isChecked();
  Option.menuHasCheckableItems = false;
  Option.text = item->text();
  Option.icon = item->icon();
  Option.maxIconWidth = 0;
  Option.reservedShortcutWidth = 0;
  Option.rect = ItemRect(K);
  Option.menuRect = rect();
}

void TMenuColumns::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (int k = 0; k < static_cast<int>(ItemList.size()); ++k) {
    if (Rects[static_cast<std::size_t>(k)].isEmpty()) continue;
    QStyleOptionMenuItem option;
    MakeStyleOption(k, option);
    style()->drawControl(QStyle::CE_MenuItem, &option, &painter, &Menu);
  }
}

void TMenuColumns::mouseMoveEvent(QMouseEvent* Event) {
  const int k = ItemAt(Event->position().toPoint());
  // The mark is set before the focus is taken, and the mouse reason keeps focusInEvent from
  // marking the first item.
  SetCurrent(k);
  // The keys follow the mouse, as in a menu.
  if (k >= 0 && !hasFocus()) setFocus(Qt::MouseFocusReason);
}

void TMenuColumns::mousePressEvent(QMouseEvent* Event) { Event->accept(); }

void TMenuColumns::mouseReleaseEvent(QMouseEvent* Event) {
  Event->accept();
  // The item under the pointer at release is chosen, wherever the press began. Other buttons are
  // swallowed without effect.
  const int k = ItemAt(Event->position().toPoint());
  if (k >= 0 && Event->button() == Qt::LeftButton) Choose(k);
}

void TMenuColumns::leaveEvent(QEvent*) { SetCurrent(-1); }

void TMenuColumns::focusInEvent(QFocusEvent* Event) {
  QWidget::focusInEvent(Event);
  // Opened or entered from the keyboard: the first item is chosen, as the menu does it.
  if (CurrentIndex < 0 && Event->reason() != Qt::MouseFocusReason)
    for (int k = 0; k < static_cast<int>(ItemList.size()); ++k)
      if (Selectable(k)) {
        SetCurrent(k);
        break;
      }
}

void TMenuColumns::hideEvent(QHideEvent* Event) {
  QWidget::hideEvent(Event);
  // A menu opens again with nothing marked, and the keyboard entering it marks the first item.
  SetCurrent(-1);
  // Focus left here would bring no new focusInEvent at the next opening, and that event is what
  // marks the first item. The window is asked because it remembers its focus widget even while
  // hidden.
  if (window()->focusWidget() == this) clearFocus();
}

void TMenuColumns::keyPressEvent(QKeyEvent* Event) {
  const int count = static_cast<int>(ItemList.size());
  // First and last span both columns, so Home and End can change the column while Up and Down stay
  // within it.
  int first = -1, last = -1;
  for (int k = 0; k < count; ++k)
    if (Selectable(k)) {
      if (first < 0) first = k;
      last = k;
    }
  const int k = CurrentIndex;
  switch (Event->key()) {
    case Qt::Key_Down: SetCurrent(k < 0 ? first : StepInColumn(k, +1)); return;
    case Qt::Key_Up: SetCurrent(k < 0 ? last : StepInColumn(k, -1)); return;
    case Qt::Key_Home: SetCurrent(first); return;
    case Qt::Key_End: SetCurrent(last); return;
    case Qt::Key_Right:
    case Qt::Key_Left: {
      // Beyond the outer columns the key goes to the menu, which moves along the menu bar.
      const bool inward = k >= 0 && (Event->key() == Qt::Key_Right) == (ColumnOf(k) == 0);
      if (k < 0) {
        SetCurrent(first);
      } else if (inward) {
        SetCurrent(AcrossColumns(k));
      } else {
        Event->ignore();
      }
      return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (Selectable(k)) Choose(k);
      return;
    default: break;
  }
  // An accelerator letter: the one item that has it is chosen; of several, the next is marked.
  const QString text = Event->text();
  if (text.size() == 1 && text[0].isPrint() && Event->modifiers() == Qt::NoModifier) {
    const QChar letter = text[0].toLower();
    std::vector<int> matches;
    for (int n = 1; n <= count; ++n) {
      // The search starts after the marked item and wraps round to it last, so repeating a letter
      // moves through its matches. With 5 items and 2 marked the order is 3, 4, 0, 1, 2; with none
      // marked it is 0 to 4.
      const int m = ((k < 0 ? -1 : k) + n + count) % count;
      if (Selectable(m) && Accelerator(ItemList[static_cast<std::size_t>(m)]->text()) == letter)
        matches.push_back(m);
    }
    if (matches.size() == 1) {
      Choose(matches.front());
      return;
    }
    if (!matches.empty()) {
      SetCurrent(matches.front());
      return;
    }
  }
  Event->ignore();
}

// Can be called again on the same menu to change items or break. A break at 0 or at or beyond the
// end gives a plain menu and returns null; otherwise the column widget is returned.
TMenuColumns* SetMenuColumns(QMenu& Menu, const std::vector<QAction*>& Items, int Break) {
  auto* holder = Menu.findChild<QWidgetAction*>(QLatin1String(kHolderName), Qt::FindDirectChildrenOnly);
  const bool twoColumns = Break > 0 && Break < static_cast<int>(Items.size());
  if (!twoColumns) {
    if (holder != nullptr) {
      Menu.removeAction(holder);
      // The action owns its default widget, so a TMenuColumns pointer returned earlier is invalid
      // from here on.
      delete holder;
    }
    const QList<QAction*> items(Items.begin(), Items.end());
    // Read after the holder is gone, so that a menu already holding exactly these items in this
    // order is left untouched.
    const QList<QAction*> present = Menu.actions();
    // Not QList's comparison, which hands memcmp the null data of an empty list.
    if (!std::equal(present.begin(), present.end(), items.begin(), items.end())) {
      for (QAction* item : Items) Menu.removeAction(item);
      Menu.addActions(items);
    }
    return nullptr;
  }
  // The items leave the menu's own list, or they would appear a second time beside the widget.
  // Removing an action does not delete it.
  for (QAction* item : Items) Menu.removeAction(item);
  if (holder == nullptr) {
    holder = new QWidgetAction(&Menu);
    holder->setObjectName(QLatin1String(kHolderName));
    holder->setDefaultWidget(new TMenuColumns(Menu));
  } else {
    // Out and in again, so that the menu measures the widget afresh.
    Menu.removeAction(holder);
  }
  auto* columns = static_cast<TMenuColumns*>(holder->defaultWidget());
  // The widget gets its items before the holder is added, so its size hint is ready when the menu
  // measures it.
  columns->SetItems(Items, Break);
  Menu.addAction(holder);
  return columns;
}

}  // namespace tavrix
