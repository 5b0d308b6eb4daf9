// The program entry: the application object, then the main window, the About box and the 3D
// window in this order, then the message loop until the main window closes.
#include <QApplication>
#include <string>
#include <vector>

#include "app/Stubs.h"
#include "app/plv_info.h"
#include "app/plv_main.h"

int main(int argc, char** argv) {
  using namespace tavrix;
  // Copied before the application object takes out the options it knows itself.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Window placement and screen captures need X11; under Wayland go through XWayland.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY") &&
      !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "xcb");

  QApplication app(argc, argv);
  QApplication::setApplicationName("Tavrix");
  HelpDebugMode = HelpDebugRequested(arguments);

  TMainForm mainForm({arguments, QCoreApplication::applicationDirPath().toStdString(), {}, {}});
  TAboutBox aboutBox(mainForm);
  AboutBox = &aboutBox;
  TFormOpenGL formOpenGL;
  FormOpenGL = &formOpenGL;

  mainForm.show();
  const int result = QApplication::exec();
  FormOpenGL = nullptr;
  AboutBox = nullptr;
  return result;
}
