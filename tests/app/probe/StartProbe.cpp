// The program as it starts from its command line, with one addition: once the main window is up
// it prints what it read from its arguments and what Qt made of its own, then leaves through
// the Exit item of the Summary submenu.
#include <QApplication>
#include <QStyle>
#include <cstdio>

#include "app/ProgramStart.h"
#include "app/plv_main.h"
#include "model/plv_var.h"

int main(int argc, char** argv) {
  using namespace tavrix;
  return RunProgram(argc, argv, [](TMainForm& Form) {
    std::printf("WindowSize=%d\n", WindowSize);
    std::printf("Client=%dx%d\n", Form.ClientWidth(), Form.ClientHeight());
    std::printf("Language=%s\n", Language.c_str());
    std::printf("AutoHelp=%d\n", AutoHelp ? 1 : 0);
    std::printf("Collection=%s\n", CurrentMode.Key.c_str());
    std::printf("Position=%d,%d\n", Form.x(), Form.y());
    std::printf("Direction=%s\n", QGuiApplication::layoutDirection() == Qt::LeftToRight ? "ltr" : "rtl");
    std::printf("Style=%s\n", qPrintable(QApplication::style()->name()));
    std::printf("QtArguments=%d\n", static_cast<int>(QCoreApplication::arguments().size()));
    std::fflush(stdout);
    for (QAction* item : Form.SummaryItems)
      if (item->objectName() == QLatin1String("Exit")) item->trigger();
  });
}
