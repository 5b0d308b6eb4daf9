#include "help/HelpWindowPlace.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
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

QMargins FrameOf(const QWidget& Window) {
  const QRect outer = Window.frameGeometry();
  const QRect inner = Window.geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

// Once the window manager has framed the window, a frame other than the guess (a resizable window
// may get a grip the main window lacks) is placed within the screen again, once.
class FrameCheck final : public QObject {
 public:
  FrameCheck(QWidget& Window, QScreen& Screen) : QObject(&Window), Window(Window), Screen(&Screen) {
    Window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() != QEvent::Move && Event->type() != QEvent::Resize) return false;
    const QMargins frame = FrameOf(Window);
    if (frame.isNull() || Screen == nullptr) return false;
    const QRect available = Screen->availableGeometry();
    const QRect outer = Window.frameGeometry();
    deleteLater();
    Window.removeEventFilter(this);
    if (available.contains(outer)) return false;
    const QRect placed = HelpWindowFrame(available, outer, Window.size(), Window.minimumSizeHint(), frame);
    Window.resize(placed.size().shrunkBy(frame));
    Window.move(placed.topLeft());
    return false;
  }

 private:
  QWidget& Window;
  QPointer<QScreen> Screen;
};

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
    if (!FrameOf(*main).isNull()) frame = FrameOf(*main);
  }
  const QRect placed =
      HelpWindowFrame(screen->availableGeometry(), over, Window.size(), Window.minimumSizeHint(), frame);
  Window.resize(placed.size().shrunkBy(frame));
  // Before the window is first shown, its place is its frame's.
  Window.move(placed.topLeft());
  new FrameCheck(Window, *screen);
}

}  // namespace tavrix
