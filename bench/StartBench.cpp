// The program's start in CPU time of the whole process (all threads, from exec on, loading
// included) until the first picture of the example is on the screen, or with --bare until a bare
// QMainWindow of the same picture size has painted its first frame. Prints "cpu_ms=…" and ends at
// once. One start per process: bench/start_ratio.sh runs both kinds interleaved under one X server.
// With TAVRIX_START_PICTURE=FILE.png the program's window as that first frame showed it is saved
// there after the time is taken, to compare the first frames of two builds.
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/ImageControl.h"
#include "app/ProgramStart.h"
#include "bench/BareWindow.h"
#include "bench/ProcessCpu.h"

namespace tavrix {
namespace {

bool Bare = false;          // --bare: the plain window instead of the program
double ProbeSeconds = 0;    // CPU time spent looking at pictures, left out of the result

// Prints the CPU time so far, less the looking, once the paint under way is done, and ends.
void ReportAfterThisPaint(QWidget* Shown) {
  QTimer::singleShot(0, [Shown] {
    std::printf("cpu_ms=%.2f\n", 1000 * (ProcessCpuSeconds() - ProbeSeconds));
    std::fflush(stdout);
    const QString picture = qEnvironmentVariable("TAVRIX_START_PICTURE");
    if (Shown != nullptr && !picture.isEmpty() && !Shown->window()->grab().save(picture))
      std::fprintf(stderr, "cannot save %s\n", qPrintable(picture));
    std::_Exit(EXIT_SUCCESS);
  });
}

bool ShowsAnything(const QImage& Picture) {
  if (Picture.isNull()) return false;
  const QRgb first = Picture.pixel(0, 0);
  for (int y = 0; y < Picture.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(Picture.constScanLine(y));
    for (int x = 0; x < Picture.width(); ++x)
      if (row[x] != first) return true;
  }
  return false;
}

// Watches every paint: the program's first paint of a picture that is not one plain colour, or
// the bare window's first paint at all.
class FirstFrameWatch final : public QObject {
 protected:
  bool eventFilter(QObject* Target, QEvent* Event) override {
    if (Event->type() != QEvent::Paint || Done) return false;
    QWidget* shown = nullptr;
    if (Bare) {
      Done = true;
    } else if (auto* control = dynamic_cast<TImageControl*>(Target)) {
      const double start = ProcessCpuSeconds();
      Done = ShowsAnything(control->Picture());
      ProbeSeconds += ProcessCpuSeconds() - start;
      shown = control;
    }
    if (Done) ReportAfterThisPaint(shown);
    return false;
  }

 private:
  bool Done = false;
};

// Runs as the application object is made, in both kinds of start.
void WatchPaints() { QCoreApplication::instance()->installEventFilter(new FirstFrameWatch); }
Q_COREAPP_STARTUP_FUNCTION(WatchPaints)

}  // namespace
}  // namespace tavrix

int main(int argc, char** argv) {
  using namespace tavrix;
  Bare = argc > 1 && std::strcmp(argv[1], "--bare") == 0;
  return Bare ? RunBareWindow(argc, argv) : RunProgram(1, argv);
}
