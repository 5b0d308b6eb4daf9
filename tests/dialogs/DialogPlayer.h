// Plays the user for every modal dialog a test opens: notes what each one showed and answers it
// at once, so that no test ever waits for a click.
#pragma once

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/MessageDialog.h"

namespace tavrix::test {

// What one dialog showed when it was run.
struct SeenDialog {
  QString Title;                 // window caption
  QString Text;                  // message text; empty for other dialogs
  std::vector<QString> Captions; // button captions, in the order shown
  std::vector<int> Results;      // the buttons' modal results, same order
  QPoint Position;               // top-left of the window
  bool Message = false;          // a message dialog
};

// Clicks the message dialog's button with modal result Result; the dialog's result afterwards.
inline int Press(QDialog& Dialog, int Result) {
  auto* form = dynamic_cast<TMessageForm*>(&Dialog);
  if (form == nullptr) return -1;
  for (std::size_t k = 0; k < form->Buttons().size(); ++k)
    if (form->ButtonResult(k) == Result) form->Buttons()[k]->click();
  return form->result();
}

// Types Path into a file dialog and confirms it.
inline int PickFile(QDialog& Dialog, const QString& Path) {
  auto* files = dynamic_cast<QFileDialog*>(&Dialog);
  if (files == nullptr) return -1;
  files->selectFile(Path);
  static_cast<QDialog*>(files)->accept();  // QFileDialog::accept, by its public base
  return files->result();
}

class DialogPlayer {
 public:
  using Answer = std::function<int(QDialog&)>;

  // Answer decides each dialog's outcome; by default a message dialog gets its first button and
  // any other dialog is cancelled.
  explicit DialogPlayer(Answer Reply = {}) : Reply(std::move(Reply)) {
    ModalRunHook = [this](QDialog& Dialog) { return Play(Dialog); };
  }
  ~DialogPlayer() { ModalRunHook = nullptr; }
  DialogPlayer(const DialogPlayer&) = delete;
  DialogPlayer& operator=(const DialogPlayer&) = delete;

  std::vector<SeenDialog> Seen;  // every dialog run, in order

  std::size_t MessageCount() const {
    std::size_t n = 0;
    for (const SeenDialog& d : Seen) n += d.Message ? 1 : 0;
    return n;
  }

 private:
  int Play(QDialog& Dialog) {
    SeenDialog seen;
    seen.Title = Dialog.windowTitle();
    seen.Position = Dialog.pos();
    if (auto* form = dynamic_cast<TMessageForm*>(&Dialog)) {
      seen.Message = true;
      seen.Text = form->Text()->text();
      for (std::size_t k = 0; k < form->Buttons().size(); ++k) {
        seen.Captions.push_back(form->Buttons()[k]->text());
        seen.Results.push_back(form->ButtonResult(k));
      }
    }
    Seen.push_back(seen);
    if (Reply) return Reply(Dialog);
    if (!seen.Results.empty()) return Press(Dialog, seen.Results.front());
    Dialog.reject();
    return Dialog.result();
  }

  Answer Reply;
};

}  // namespace tavrix::test
