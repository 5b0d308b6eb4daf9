// help_window_picture: shows one context number of a compiled help file in our help window and
// writes the window's picture as a PNG, to look at the window as users see it.
//
//   help_window_picture FILE.chm CONTEXT OUT.png
//
// Run it with a display (xvfb-run -a on a machine without one). The picture is the window's own
// rendering, without the frame the window manager draws.
#include <QApplication>
#include <QPixmap>
#include <QString>
#include <cstdlib>
#include <iostream>

#include "help/HelpText.h"
#include "help/HelpWindow.h"
#include "help/HtmlHelpControl.h"

namespace {

constexpr int UsageExit = 2;
constexpr int FailedExit = 1;

}  // namespace

int main(int argc, char** argv) {
  using namespace tavrix;
  QApplication app(argc, argv);
  if (argc != 4) {
    std::cerr << "usage: help_window_picture FILE.chm CONTEXT OUT.png\n";
    return UsageExit;
  }
  // The help's error boxes go to the terminal: a box would wait for a click nobody gives.
  HelpMessageBoxHook = [](const std::string& Text, int) {
    std::cerr << "help_window_picture: " << Text << '\n';
    return IDOK;
  };
  const std::intptr_t context = std::strtol(argv[2], nullptr, 10);
  const HelpWindowHandle handle = HtmlHelp(nullptr, argv[1], HH_HELP_CONTEXT, std::uintptr_t(context));
  HelpWindow* window = HelpWindowOf(handle);
  if (!window) {
    std::cerr << "help_window_picture: cannot show " << argv[1] << '\n';
    return FailedExit;
  }
  QApplication::processEvents();
  const bool saved = window->grab().save(QString::fromLocal8Bit(argv[3]), "PNG");
  HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
  if (!saved) std::cerr << "help_window_picture: cannot write " << argv[3] << '\n';
  return saved ? 0 : FailedExit;
}
