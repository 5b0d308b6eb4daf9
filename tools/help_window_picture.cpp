// help_window_picture: shows one context number of a compiled help file in our help window and
// writes the window's picture as a PNG, to look at the window as users see it.
//
//   help_window_picture [--width PX] FILE.chm CONTEXT OUT.png
//
// With --width the window is made PX wide once the page shows, and the page laid out again in
// full at that width before the picture is taken, as a help author checks a page at another
// width. The times the page took to show and to be laid out again go to standard output.
//
// Run it with a display (xvfb-run -a on a machine without one). The picture is the window's own
// rendering, without the frame the window manager draws.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QString>
#include <QTextBlock>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>

#include "help/HelpText.h"
#include "help/HelpWindow.h"
#include "help/HtmlHelpControl.h"

namespace {

constexpr int UsageExit = 2;
constexpr int FailedExit = 1;

// Qt lays a long page out in steps as it is scrolled to; the times count all of it.
void LayOutInFull(tavrix::HelpWindow& Window) {
  QApplication::processEvents();
  QTextDocument& document = *Window.Browser().document();
  document.documentLayout()->blockBoundingRect(document.lastBlock());
}

double MsSince(const QElapsedTimer& Timer) { return double(Timer.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  using namespace tavrix;
  QApplication app(argc, argv);
  std::optional<int> width;
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--width") == 0) {
    char* end = nullptr;
    const long px = std::strtol(argv[2], &end, 10);
    if (*end == 0 && px > 0 && px <= 100'000) width = int(px);
    first = 3;
  }
  if (argc - first != 3 || (first == 3 && !width)) {
    std::cerr << "usage: help_window_picture [--width PX] FILE.chm CONTEXT OUT.png\n";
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
  QElapsedTimer timer;
  timer.start();
  const HelpWindowHandle handle = HtmlHelp(nullptr, file, HH_HELP_CONTEXT, std::uintptr_t(context));
  HelpWindow* window = HelpWindowOf(handle);
  if (!window) {
    std::cerr << "help_window_picture: cannot show " << file << '\n';
    return FailedExit;
  }
  LayOutInFull(*window);
  std::cout << "show: " << MsSince(timer) << " ms\n";
  if (width) {
    timer.restart();
    window->resize(*width, window->height());
    LayOutInFull(*window);
    std::cout << "resize to " << window->width() << " px: " << MsSince(timer) << " ms\n";
  }
  const bool saved = window->grab().save(QString::fromLocal8Bit(out), "PNG");
  HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
  if (!saved) std::cerr << "help_window_picture: cannot write " << out << '\n';
  return saved ? 0 : FailedExit;
}
