// The program's own start with its 3D window made but not opened: no GL driver is loaded and the
// desktop-GL probe is not asked until the user opens the window; no dialog is made and so no
// thread of Qt's file dialogs runs. An executable of its own, since the other window tests load
// the drivers before they look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "app/ProgramStart.h"
#include "app/plv_info.h"
#include "app/plv_main.h"
#include "window3d/FormOpenGL.h"

namespace tavrix::Window3DStartTestFile {
namespace {

// The GL driver libraries mapped into the process now. The program links only the vendor-neutral
// dispatchers (libGLX.so.0, libOpenGL, libEGL.so.1, libGLdispatch); the first context loads Mesa's
// own libraries, its DRI driver and LLVM.
std::set<std::string> MappedGlDrivers() {
  std::ifstream maps("/proc/self/maps");
  std::set<std::string> found;
  for (std::string line; std::getline(maps, line);) {
    const std::size_t slash = line.rfind('/');
    if (slash == std::string::npos) continue;
    const std::string name = line.substr(slash + 1);
    const auto starts = [&name](std::string_view Prefix) { return name.rfind(Prefix, 0) == 0; };
    if (starts("libLLVM") || starts("libGL.so") || starts("libGLX_mesa") || starts("libEGL_mesa") ||
        starts("libglapi") || starts("libgallium") || name.find("_dri.so") != std::string::npos)
      found.insert(name);
  }
  return found;
}

std::string Joined(const std::set<std::string>& Names) {
  std::string text;
  for (const std::string& name : Names) text += name + " ";
  return text;
}

// Threads of this process whose name starts with Prefix (the system keeps 15 characters of it).
int ThreadsNamed(std::string_view Prefix) {
  int n = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name.rfind(Prefix, 0) == 0) ++n;
  }
  return n;
}

// Qt's file dialog watches the folder it shows from a thread of its own.
constexpr std::string_view kFileInfoThread = "QFileInfoGather";

// Every dialog but the 3D window, which the start makes hidden: the About box, the 3D window's
// file and colour dialogs.
int DialogsMade() {
  int n = 0;
  for (QWidget* widget : QApplication::allWidgets())
    if (qobject_cast<QDialog*>(widget) != nullptr && widget != FormOpenGL) ++n;
  return n;
}

TEST(Window3DStartTest, TheStartMakesNoDialogAndStartsNoFileThread) {
  int dialogsAtStart = -1, fileThreadsAtStart = -1;
  bool seenWithADialog = false, aboutShown = false;
  char name[] = "tavrix";
  char* argv[] = {name, nullptr};
  RunProgram(1, argv, [&](TMainForm& Form) {
    dialogsAtStart = DialogsMade();
    fileThreadsAtStart = ThreadsNamed(kFileInfoThread);
    // The look finds the thread where a file dialog exists.
    {
      QFileDialog dialog(&Form, {}, QDir::tempPath());
      seenWithADialog = QTest::qWaitFor([] { return ThreadsNamed(kFileInfoThread) > 0; });
    }
    // The About item makes its box at its first use and shows it.
    QTimer::singleShot(0, &Form, [&aboutShown] {
      aboutShown = QTest::qWaitFor([] { return dynamic_cast<TAboutBox*>(QApplication::activeModalWidget()) != nullptr; });
      if (AboutBox != nullptr) AboutBox->OKButtonClick();
    });
    Form.InfoItemClick();
    for (QAction* item : Form.SummaryItems)
      if (item->objectName() == QLatin1String("Exit")) item->trigger();
  });
  EXPECT_EQ(dialogsAtStart, 0);
  EXPECT_EQ(fileThreadsAtStart, 0);
  EXPECT_TRUE(seenWithADialog);
  EXPECT_TRUE(aboutShown);
  EXPECT_EQ(AboutBox, nullptr);  // gone with the main window
}

TEST(Window3DStartTest, NoGlDriverIsLoadedUntilThe3DWindowFirstOpens) {
  const std::function<bool()> realProbe = GLContextProbe;
  int probes = 0;
  GLContextProbe = [&probes, &realProbe] {
    ++probes;
    return realProbe();
  };
  bool made = false, hidden = false, ready = false;
  int probesAtStart = -1, probesWhenOpen = -1;
  std::set<std::string> atStart, whenOpen;
  std::string platform;
  char name[] = "tavrix";
  char* argv[] = {name, nullptr};
  RunProgram(1, argv, [&](TMainForm& Form) {
    platform = QGuiApplication::platformName().toStdString();
    made = FormOpenGL != nullptr;
    hidden = made && !FormOpenGL->isVisible();
    atStart = MappedGlDrivers();
    probesAtStart = probes;
    if (made) {
      // Opened as the 3D item opens it, and closed once it has painted.
      TFormOpenGL& window = *FormOpenGL;
      QTimer::singleShot(0, &window, [&window, &ready, &whenOpen, &probesWhenOpen, &probes] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.PaintBoxOpenGL->grabFramebuffer();
        ready = window.GLReady;
        whenOpen = MappedGlDrivers();
        probesWhenOpen = probes;
        window.SBtnCloseClick();
      });
      Form.MenuItem3DClick();
    }
    for (QAction* item : Form.SummaryItems)
      if (item->objectName() == QLatin1String("Exit")) item->trigger();
  });
  GLContextProbe = realProbe;

  ASSERT_TRUE(made);
  EXPECT_TRUE(hidden);
  EXPECT_EQ(probesAtStart, 0);
  EXPECT_TRUE(atStart.empty()) << Joined(atStart);
  EXPECT_EQ(probesWhenOpen, 1);
  // Where a display gives GL, opening loads the drivers the start left out: the look above sees them.
  if (platform == "xcb") {
    EXPECT_TRUE(ready);
    EXPECT_FALSE(whenOpen.empty());
  }
}

}  // namespace
}  // namespace tavrix::Window3DStartTestFile
