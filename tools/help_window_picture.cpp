// help_window_picture: shows one context number of a compiled help file in our help window and
// writes the window's picture as a PNG, to look at the window as users see it.
//
//   help_window_picture [--width PX] [--zoom STEPS] [--copy] FILE.chm CONTEXT OUT.png
//
// With --width the window is made PX wide once the page shows, and the page laid out again in
// full at that width before the picture is taken, as a help author checks a page at another
// width. With --zoom the window then zooms STEPS notches in (out when negative) as Ctrl+wheel
// does, each laid out in full, and opens the page again as Back would. With --copy it selects
// all and copies, and reads every format the clipboard offers back as a paste would. The times
// each step took, wall and CPU (all threads', and the window's thread's), and the longest the
// window's thread went without taking its events, go to standard output, each followed by the document's height as
// laid out then ("height: N px"), "too large" where the page is refused, whatever refused it, and
// what the layout checker said against it.
//
// Run it with a display (xvfb-run -a on a machine without one). The picture is the window's own
// rendering, without the frame the window manager draws.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QPixmap>
#include <QString>
#include <QTextBlock>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <time.h>
#include <iostream>
#include <optional>
#include <string>

#include "help/HelpText.h"
#include "help/HelpWindow.h"
#include "help/HtmlHelpControl.h"

namespace {

constexpr int UsageExit = 2;
constexpr int FailedExit = 1;

// Qt lays a long page out in steps as it is scrolled to; the times count all of it, and the wait
// for the page's verdict from the layout checker.
void LayOutInFull(tavrix::HelpWindow& Window) {
  tavrix::AwaitHelpPage(Window.Browser());
  QApplication::processEvents();
  QTextDocument& document = *Window.Browser().document();
  document.documentLayout()->blockBoundingRect(document.lastBlock());
}

// The document's height as laid out now, and whether the page was refused.
void ReportPage(tavrix::HelpWindow& Window) {
  const tavrix::HelpBrowser& browser = Window.Browser();
  std::cout << "height: " << browser.document()->documentLayout()->documentSize().height() << " px\n";
  if (browser.ShownPage().TooLarge) std::cout << "too large\n";
  const auto& verdict = browser.ShownVerdict();
  if (!verdict) return;
  std::cout << "checker:";
  if (const auto& answer = verdict->Answer)
    std::cout << " " << answer->HeightPx << " px at the least width, prepared in " << answer->PrepareSeconds
              << " s, shown at the largest zoom in " << answer->ShowSeconds << " s, zoomed out and in in " << answer->ZoomSeconds
              << " s, copied in " << answer->CopySeconds << " s CPU, " << answer->PeakMB << " MB; the reference layout "
              << answer->ReferenceSeconds << " s CPU, the slowest step "
              << std::max({answer->PrepareSeconds, answer->ShowSeconds, answer->ZoomSeconds, answer->CopySeconds}) / answer->ReferenceSeconds
              << " of it";
  if (!verdict->Why.isEmpty()) std::cout << " (" << verdict->Why.toStdString() << ")";
  std::cout << '\n';
}

double MsSince(const QElapsedTimer& Timer) { return double(Timer.nsecsElapsed()) / 1e6; }

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

// The longest the window's thread went without taking its events: the longest gap between turns
// of a timer that asks to run every millisecond.
class Holds {
 public:
  Holds() {
    Ticks.setInterval(1);
    QObject::connect(&Ticks, &QTimer::timeout, [this] { Tick(); });
    Ticks.start();
    Since.start();
  }
  // The longest hold since the last call, Ms counting as one held now.
  double Longest(double Ms) {
    Tick();
    const double longest = std::max(Worst, Ms);
    Worst = 0;
    return longest;
  }
  void Tick() {
    Worst = std::max(Worst, double(Since.nsecsElapsed()) / 1e6);
    Since.restart();
  }

 private:
  QTimer Ticks;
  QElapsedTimer Since;
  double Worst = 0;
};

Holds* WindowHolds = nullptr;

// Wall and CPU time of one step, the window's thread's CPU apart, and the longest the window's
// thread held in it.
class Step {
 public:
  Step() {
    if (WindowHolds) WindowHolds->Longest(0);
    Timer.start();
  }
  void Report(const std::string& What) const {
    std::cout << What << ": " << MsSince(Timer) << " ms, " << double(std::clock() - Cpu) / CLOCKS_PER_SEC << " s CPU, "
              << ThreadCpuSeconds() - ThreadCpu << " s on the window's thread";
    if (WindowHolds) std::cout << ", held it at most " << WindowHolds->Longest(0) << " ms";
    std::cout << '\n';
  }

 private:
  QElapsedTimer Timer;
  std::clock_t Cpu = std::clock();
  double ThreadCpu = ThreadCpuSeconds();
};

std::optional<long> Number(const char* Text, long Low, long High) {
  char* end = nullptr;
  const long value = std::strtol(Text, &end, 10);
  if (*Text == 0 || *end != 0 || value < Low || value > High) return std::nullopt;
  return value;
}

// One notch of the wheel with Ctrl held, as a mouse gives it over the page.
void WheelNotch(QWidget& Viewport, int Direction) {
  const QPointF at(Viewport.width() / 2.0, Viewport.height() / 2.0);
  QWheelEvent notch(at, Viewport.mapToGlobal(at), QPoint(), QPoint(0, 120 * Direction), Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&Viewport, &notch);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tavrix;
  QApplication app(argc, argv);
  Holds holds;
  WindowHolds = &holds;
  std::optional<long> width, zoom;
  bool copy = false, usage = false;
  int first = 1;
  for (; first < argc && std::strncmp(argv[first], "--", 2) == 0; ++first) {
    const std::string option = argv[first];
    if (option == "--copy") {
      copy = true;
    } else if ((option == "--width" || option == "--zoom") && first + 1 < argc) {
      std::optional<long>& value = option == "--width" ? width : zoom;
      value = option == "--width" ? Number(argv[++first], 1, 100'000) : Number(argv[++first], -100, 100);
      usage = usage || !value;
    } else {
      usage = true;
    }
  }
  if (usage || argc - first != 3) {
    std::cerr << "usage: help_window_picture [--width PX] [--zoom STEPS] [--copy] FILE.chm CONTEXT OUT.png\n";
    return UsageExit;
  }
  const char* file = argv[first];
  const char* out = argv[first + 2];
  // The help's error boxes go to the terminal: a box would wait for a click nobody gives.
  HelpMessageBoxHook = [](const std::string& Text, int) {
    std::cerr << "help_window_picture: " << Text << '\n';
    return IDOK;
  };
  const std::intptr_t context = std::strtol(argv[first + 1], nullptr, 10);
  Step shown;
  const HelpWindowHandle handle = HtmlHelp(nullptr, file, HH_HELP_CONTEXT, std::uintptr_t(context));
  HelpWindow* window = HelpWindowOf(handle);
  if (!window) {
    std::cerr << "help_window_picture: cannot show " << file << '\n';
    return FailedExit;
  }
  LayOutInFull(*window);
  shown.Report("show");
  ReportPage(*window);
  if (width) {
    Step resized;
    window->resize(int(*width), window->height());
    LayOutInFull(*window);
    resized.Report("resize to " + std::to_string(window->width()) + " px");
    ReportPage(*window);
  }
  if (zoom) {
    Step zoomed;
    for (long notch = 0; notch < std::labs(*zoom); ++notch) {
      Step one;
      WheelNotch(*window->Browser().viewport(), *zoom > 0 ? 1 : -1);
      LayOutInFull(*window);
      one.Report("zoom notch " + std::to_string(notch + 1) + " (" + std::to_string(window->Browser().font().pointSizeF()) + " pt)");
      ReportPage(*window);
    }
    zoomed.Report("zoom " + std::to_string(*zoom));
    Step again;
    window->Browser().reload();
    LayOutInFull(*window);
    again.Report("opened again");
    ReportPage(*window);
  }
  if (copy) {
    Step copied;
    window->Browser().selectAll();
    window->Browser().copy();
    copied.Report("copy");
    Step pasted;
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData()) {
      for (const QString& format : data->formats()) {
        Step one;
        const qsizetype bytes = data->data(format).size();
        one.Report("paste " + format.toStdString() + " (" + std::to_string(bytes) + " bytes)");
      }
    }
    pasted.Report("paste");
  }
  const bool saved = window->grab().save(QString::fromLocal8Bit(out), "PNG");
  HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
  if (!saved) std::cerr << "help_window_picture: cannot write " << out << '\n';
  return saved ? 0 : FailedExit;
}
