// The program's own start: no 3D window and no dialog is made, so no GL driver is loaded, the
// desktop-GL probe is not asked and no thread of Qt's file dialogs runs until the user opens one;
// every menu item and key acts from the first moment all the same. An executable of its own, since
// the other window tests load the drivers before they look.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/ProgramStart.h"
#include "app/plv_info.h"
#include "app/plv_main.h"
#include "dialogs/MessageDialog.h"
#include "model/plv_var.h"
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

// Every dialog: the 3D window, the About box, the 3D window's file and colour dialogs.
int DialogsMade() {
  int n = 0;
  for (QWidget* widget : QApplication::allWidgets())
    if (qobject_cast<QDialog*>(widget) != nullptr) ++n;
  return n;
}

// The program's own start, with the questions about saves this machine's user left unfinished
// left for later (Esc): no test waits for an answer to them.
void StartProgram(const std::function<void(TMainForm&)>& Started) {
  ModalRunHook = [](QDialog& Dialog) {
    Dialog.reject();
    return Dialog.result();
  };
  char name[] = "tavrix";
  char* argv[] = {name, nullptr};
  RunProgram(1, argv, [&Started](TMainForm& Form) {
    ModalRunHook = nullptr;
    Started(Form);
  });
}

void LeaveThroughTheExitItem(TMainForm& Form) {
  for (QAction* item : Form.SummaryItems)
    if (item->objectName() == QLatin1String("Exit")) item->trigger();
}

TEST(Window3DStartTest, TheStartMakesNoDialogAndStartsNoFileThread) {
  int dialogsAtStart = -1, fileThreadsAtStart = -1;
  bool seenWithADialog = false, aboutShown = false;
  StartProgram([&](TMainForm& Form) {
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
    LeaveThroughTheExitItem(Form);
  });
  EXPECT_EQ(dialogsAtStart, 0);
  EXPECT_EQ(fileThreadsAtStart, 0);
  EXPECT_TRUE(seenWithADialog);
  EXPECT_TRUE(aboutShown);
  EXPECT_EQ(AboutBox, nullptr);  // gone with the main window
}

TEST(Window3DStartTest, The3DWindowIsMadeAndLoadsTheGlDriversAtThe3DItemsFirstUse) {
  const std::function<bool()> realProbe = GLContextProbe;
  int probes = 0;
  GLContextProbe = [&probes, &realProbe] {
    ++probes;
    return realProbe();
  };
  bool madeAtStart = true, shown = false, ready = false;
  int probesAtStart = -1, probesWhenOpen = -1;
  std::set<std::string> atStart, whenOpen;
  std::string platform;
  StartProgram([&](TMainForm& Form) {
    platform = QGuiApplication::platformName().toStdString();
    madeAtStart = FormOpenGL != nullptr;
    atStart = MappedGlDrivers();
    probesAtStart = probes;
    // Opened as the user opens it, and closed once it has painted.
    QTimer::singleShot(0, &Form, [&] {
      TFormOpenGL* window = FormOpenGL;
      if (window == nullptr) return;
      shown = QTest::qWaitForWindowExposed(window);
      window->PaintBoxOpenGL->grabFramebuffer();
      ready = window->GLReady;
      whenOpen = MappedGlDrivers();
      probesWhenOpen = probes;
      window->SBtnCloseClick();
    });
    Form.MenuItem3D.Action->trigger();
    LeaveThroughTheExitItem(Form);
  });
  GLContextProbe = realProbe;

  EXPECT_FALSE(madeAtStart);
  EXPECT_EQ(probesAtStart, 0);
  EXPECT_TRUE(atStart.empty()) << Joined(atStart);
  EXPECT_TRUE(shown);
  EXPECT_EQ(probesWhenOpen, 1);
  // Where a display gives GL, opening loads the drivers the start left out: the look above sees them.
  if (platform == "xcb") {
    EXPECT_TRUE(ready);
    EXPECT_FALSE(whenOpen.empty());
  }
}

// What the start leaves for later must not be missed: each item and key, used before anything
// else, does what it does at any later moment.
TEST(Window3DStartTest, EveryMenuItemAndKeyActsRightAfterTheStart) {
  // The 3D window shows without GL here, so that the test's order does not matter.
  const std::function<bool()> realProbe = GLContextProbe;
  GLContextProbe = [] { return false; };
  struct ItemCase {
    const char* Name;
    std::function<bool(TMainForm& Form)> Acts;  // uses the item or key; whether it took effect
  };
  const auto flips = [](auto Read, auto Use) {
    return [Read, Use](TMainForm& Form) {
      const auto before = Read(Form);
      Use(Form);
      return Read(Form) != before;
    };
  };
  const auto selection = [](TMainForm& Form) { return std::pair(Form.TypeItem.Tag, Form.VariantItem.Tag); };
  // The slider keeps the keys while it has the focus: they are typed on the picture.
  const auto key = [](Qt::Key Key, Qt::KeyboardModifiers Modifiers) {
    return [Key, Modifiers](TMainForm& Form) {
      Form.MainImage->setFocus();
      QTest::keyClick(&Form, Key, Modifiers);
    };
  };
  // A menu letter reaches the bar of the active window.
  const auto letter = [](Qt::Key Key) {
    return [Key](TMainForm& Form) {
      // The new captions take their rows once the loop runs.
      QCoreApplication::sendPostedEvents();
      QApplication::setActiveWindow(&Form);
      QTest::keyClick(&Form, Key, Qt::AltModifier);
    };
  };
  const ItemCase cases[] = {
      {"Gearbox", flips(selection, [](TMainForm& Form) { Form.TypeItem.Action->trigger(); })},
      {"Carrier", flips([](TMainForm& Form) { return Form.CarrierItem.Tag; },
                        [](TMainForm& Form) { Form.CarrierItem.Action->trigger(); })},
      {"Number of teeth", flips([](TMainForm& Form) { return Form.NumberItem.Tag; },
                                [](TMainForm& Form) { Form.NumberItem.Action->trigger(); })},
      {"Gear names", flips([](TMainForm& Form) { return Form.GearNamesItem.Tag; },
                           [](TMainForm& Form) { Form.GearNamesItem.Action->trigger(); })},
      {"Direction", flips([](TMainForm&) { return SpeedFactor > 0; },
                          [](TMainForm& Form) { Form.SgnRotationItem.Action->trigger(); })},
      {"Language", flips([](TMainForm&) { return Language; },
                         [](TMainForm& Form) { Form.LanguageItem.Action->trigger(); })},
      {"Language back", flips([](TMainForm& Form) { return Form.LanguageItem.Action->text(); },
                              [](TMainForm& Form) { Form.LanguageItem.Action->trigger(); })},
      {"3D",
       [](TMainForm& Form) {
         bool shown = false;
         QTimer::singleShot(0, &Form, [&shown] {
           if (FormOpenGL == nullptr) return;
           shown = QTest::qWaitForWindowExposed(FormOpenGL);
           FormOpenGL->SBtnCloseClick();
         });
         Form.MenuItem3D.Action->trigger();
         return shown;
       }},
      {"Page Down", flips(selection, key(Qt::Key_PageDown, Qt::NoModifier))},
      {"Page Up", flips(selection, key(Qt::Key_PageUp, Qt::NoModifier))},
      {"Shift+Ctrl+T", flips([](TMainForm&) { return SectionView; },
                             key(Qt::Key_T, Qt::ShiftModifier | Qt::ControlModifier))},
      {"Ctrl+P",
       [key](TMainForm& Form) {
         QGuiApplication::clipboard()->clear();
         key(Qt::Key_P, Qt::ControlModifier)(Form);
         return QTest::qWaitFor([] { return !QGuiApplication::clipboard()->image().isNull(); });
       }},
      {"Alt with the Language item's letter", flips([](TMainForm&) { return Language; }, letter(Qt::Key_E))},
      {"and with its English letter", flips([](TMainForm&) { return Language; }, letter(Qt::Key_L))},
      {"Summary", flips([](TMainForm& Form) { return Form.SummaryItem.Tag; },
                        [](TMainForm& Form) {
                          Form.SummaryMenu->popup(QPoint(0, 0));
                          Form.SummaryMenu->close();
                        })},
      {"a collection", flips([](TMainForm&) { return CurrentMode.Key; },
                             [](TMainForm& Form) { Form.SummaryItems[1]->trigger(); })},
  };
  std::vector<std::string> inert;
  StartProgram([&](TMainForm& Form) {
    for (const ItemCase& c : cases)
      if (!c.Acts(Form)) inert.emplace_back(c.Name);
    LeaveThroughTheExitItem(Form);
  });
  GLContextProbe = realProbe;
  EXPECT_TRUE(inert.empty()) << "acted on nothing: " << ::testing::PrintToString(inert);
}

}  // namespace
}  // namespace tavrix::Window3DStartTestFile
