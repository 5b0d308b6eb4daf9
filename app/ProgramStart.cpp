// The program's start and its message loop.
#include "app/ProgramStart.h"

#include <QApplication>
#include <QSurfaceFormat>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "window3d/FormOpenGL.h"
#include "engine3d/GearboxDispatch.h"
#include "models3d/ModelDispatch.h"
#include "app/plv_main.h"
#include "dialogs/MessageDialog.h"
#include "help/HelpRouting.h"
#include "platform/DeferredIcons.h"
#include "platform/SystemFacts.h"

namespace tavrix {

namespace {

constexpr const char* kFallbackName = "tavrix";  // program name when the system gave none

QByteArray EnvironmentText(const char* Name) { return qgetenv(Name); }

// While the application object connects to the window system, a failure there is Qt's fatal
// error, which aborts. Without a display that is the user's situation, not a crash: it is told so
// and the program ends with an error code.
void StartUpMessage(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(Type, Context, Text)));
  if (Type != QtFatalMsg) return;
  std::fprintf(stderr,
               "Tavrix cannot open its window: the window system cannot be reached "
               "(DISPLAY=\"%s\", QT_QPA_PLATFORM=\"%s\").\n",
               EnvironmentText("DISPLAY").constData(), EnvironmentText("QT_QPA_PLATFORM").constData());
  std::fflush(stderr);
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

std::vector<std::string> CommandLineItems(int argc, const char* const* argv) {
  if (argc < 1 || argv == nullptr) return {};
  std::vector<std::string> items;
  for (int k = 0; k < argc && argv[k] != nullptr; ++k) items.emplace_back(argv[k]);
  return items;
}

std::vector<std::string> ProgramArguments(int argc, const char* const* argv) {
  if (argc < 1 || argv == nullptr) return {};
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(argc - 1));
  for (int k = 1; k < argc && argv[k] != nullptr; ++k) arguments.emplace_back(argv[k]);
  return arguments;
}

int RunProgram(int argc, char** argv, const std::function<void(TMainForm&)>& Started) {
  const std::vector<std::string> arguments = ProgramArguments(argc, argv);
  // Qt's own command line: the program name alone. Qt keeps a reference to both for the whole
  // run, so they live as long as the application object.
  std::string name = argc >= 1 && argv != nullptr && argv[0] != nullptr ? argv[0] : kFallbackName;
  int qtArgc = 1;
  char* qtArgv[] = {name.data(), nullptr};

  // Window placement and screen captures need X11; under Wayland go through XWayland.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY") &&
      !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "xcb");

  // The 3D window's context takes the default format, which must be set before the application.
  QSurfaceFormat::setDefaultFormat(Window3DSurfaceFormat());
  const QtMessageHandler previous = qInstallMessageHandler(StartUpMessage);
  QApplication app(qtArgc, qtArgv);
  qInstallMessageHandler(previous);
  QApplication::setStyle(new TDeferredIconStyle);
  // The help integration starts before any window and ends after the main window, which owns
  // the help hook, is gone.
  SetCommandLine(CommandLineItems(argc, argv));
  const THelpIntegration help;
  QApplication::setApplicationName("Tavrix");

  TMainForm mainForm({arguments, QCoreApplication::applicationDirPath().toStdString(), {}, {}});
  // The models hand the 3D window their table here.
  SetGearboxModels(GearboxModels());
  // The 3D window is made when the 3D item first opens it: the first frame shows none of it.
  std::unique_ptr<TFormOpenGL> formOpenGL;
  mainForm.Make3DWindow = [&formOpenGL] {
    formOpenGL = std::make_unique<TFormOpenGL>();
    FormOpenGL = formOpenGL.get();
  };

  mainForm.show();
  if (Started) QTimer::singleShot(0, &mainForm, [&mainForm, &Started] { Started(mainForm); });
  const int result = QApplication::exec();
  FormOpenGL = nullptr;
  formOpenGL.reset();
  return result;
}

}  // namespace tavrix
