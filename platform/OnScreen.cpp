// The first exposure of a window that is being shown.
#include "platform/OnScreen.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace tavrix {

namespace {

// Watches a native window for its first exposure; a child of the context, so it goes with it.
class FirstExposure final : public QObject {
 public:
  FirstExposure(QWindow& Window, QObject& Context, std::function<void()> Action)
      : QObject(&Context), Action(std::move(Action)) {
    Window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() != QEvent::Expose || !static_cast<QWindow*>(Watched)->isExposed() || !Action) return false;
    Watched->removeEventFilter(this);
    deleteLater();
    std::exchange(Action, nullptr)();
    return false;
  }

 private:
  std::function<void()> Action;
};

}  // namespace

void WhenOnScreen(const QWidget& Window, QObject& Context, std::function<void()> Action) {
  QWindow* handle = Window.window()->windowHandle();
  if (!Window.isVisible() || handle == nullptr || handle->isExposed()) {
    Action();
    return;
  }
  new FirstExposure(*handle, Context, std::move(Action));
}

}  // namespace tavrix
