// A bare QMainWindow program of its own, linking Qt alone: the start every window program pays,
// measured as tavrix_bench_start --bare measures it (process CPU time from exec on, up to the
// first frame of a window with a 700 × 700 client area). Prints "cpu_ms=…" and ends at once.
// bench/start_ratio.sh --bare-program runs it beside the program's starts. With --menu-text the
// window also shows a menu bar of one menu: the fonts any window with text pays for.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/BareWindow.h"
#include "bench/ProcessCpuTime.h"

namespace {

using tavrix::ProcessCpuSeconds;

// Reports once the first paint under way is done, as the program's bench does.
class FirstFrameWatch final : public QObject {
 protected:
  bool eventFilter(QObject* Target, QEvent* Event) override {
    if (Event->type() == QEvent::Paint && !Done) {
      Done = true;
      QTimer::singleShot(0, [] {
        std::printf("cpu_ms=%.2f\n", 1000 * ProcessCpuSeconds());
        std::fflush(stdout);
        std::_Exit(EXIT_SUCCESS);
      });
    }
    return QObject::eventFilter(Target, Event);
  }

 private:
  bool Done = false;
};

void WatchPaints() { QCoreApplication::instance()->installEventFilter(new FirstFrameWatch); }
Q_COREAPP_STARTUP_FUNCTION(WatchPaints)

}  // namespace

int main(int argc, char** argv) {
  return tavrix::RunBareWindow(argc, argv, argc > 1 && std::strcmp(argv[1], "--menu-text") == 0);
}
