// The program as it starts from its command line, with two additions: each question the start
// asks it prints and leaves for later (Esc), and once the main window is up it prints what it read
// from its arguments and what Qt made of its own, then leaves through the Exit item of the Summary
// submenu.
#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <cstdio>

#include "app/ProgramStart.h"
#include "app/plv_main.h"
#include "dialogs/MessageDialog.h"
#include "model/plv_var.h"

int main(int argc, char** argv) {
  using namespace tavrix;
  int questions = 0;
  // "QuestionN=" whether the window it was asked over was shown, then its text, a line break as
  // "\n".
  ModalRunHook = [&questions](QDialog& Dialog) {
    const auto* form = dynamic_cast<TMessageForm*>(&Dialog);
    const QWidget* over = Dialog.parentWidget();
    const QString text = form != nullptr ? form->Text()->text().replace(QLatin1Char('\n'), QLatin1String("\\n")) : QString();
    std::printf("Question%d=%d %s\n", ++questions, over != nullptr && over->isVisible() ? 1 : 0, qPrintable(text));
    Dialog.reject();
    return Dialog.result();
  };
  return RunProgram(argc, argv, [&questions](TMainForm& Form) {
    ModalRunHook = nullptr;
    std::printf("QuestionsBefore=%d\n", questions);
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
