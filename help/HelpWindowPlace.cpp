#include "help/HelpWindowPlace.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace tavrix {
namespace {

// Length's start on a line of Room's extent: centred on Middle, then within Room.
int StartWithin(int RoomStart, int RoomLength, int Length, int Middle) {
  const int start = Middle - Length / 2;
  return std::clamp(start, RoomStart, RoomStart + std::max(0, RoomLength - Length));
}

const QWidget* MainWindow(const QWidget& Window) {
  const QWidget* active = QApplication::activeWindow();
  if (active != &Window && qobject_cast<const QMainWindow*>(active) != nullptr) return active;
  for (const QWidget* widget : QApplication::topLevelWidgets())
    if (widget != &Window && widget->isVisible() && qobject_cast<const QMainWindow*>(widget) != nullptr) return widget;
  return active != &Window ? active : nullptr;
}

}  // namespace

QRect HelpWindowFrame(const QRect& Available, const QRect& Over, QSize Wanted, QSize Least, const QMargins& Frame) {
  const QSize extra(Frame.left() + Frame.right(), Frame.top() + Frame.bottom());
  const QSize room = Available.size() - extra;
  const QSize size = Wanted.boundedTo(room).expandedTo(Least) + extra;
  const QPoint middle = Over.isEmpty() ? Available.center() : Over.center();
  return {StartWithin(Available.left(), Available.width(), size.width(), middle.x()),
          StartWithin(Available.top(), Available.height(), size.height(), middle.y()), size.width(), size.height()};
}

void PlaceOnMainScreen(QWidget& Window) {
  const QWidget* main = MainWindow(Window);
  QScreen* screen = main != nullptr ? main->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  Window.setScreen(screen);
  // The main window's frame is the one the window manager draws; before it has framed one, a
  // title bar's height is the guess.
  QMargins frame(0, Window.style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0);
  QRect over;
  if (main != nullptr && main->isVisible()) {
    over = main->frameGeometry();
    const QRect inner = main->geometry();
    if (over != inner)
      frame = QMargins(inner.left() - over.left(), inner.top() - over.top(), over.right() - inner.right(),
                       over.bottom() - inner.bottom());
  }
  const QRect placed =
      HelpWindowFrame(screen->availableGeometry(), over, Window.size(), Window.minimumSizeHint(), frame);
  Window.resize(placed.size().shrunkBy(frame));
  // Before the window is first shown, its place is its frame's.
  Window.move(placed.topLeft());
}

}  // namespace tavrix
