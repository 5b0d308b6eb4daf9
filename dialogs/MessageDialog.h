// The program's dialogs: the message dialog with its fixed button order, the overwrite question,
// the report of a picture that could not be put somewhere, the picture save dialog's filters, and
// the one place where a dialog runs modally (which tests replace, so that no dialog ever waits).
#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/PictureFile.h"

class QFileDialog;
class QLabel;
class QPushButton;

namespace tavrix {

// [SECTION] Modal runs

// Shows Dialog modally and gives back its result. Empty: QDialog::exec. Tests put a function here
// that plays the user (clicks a button, picks a file) and returns what the dialog returned.
using ModalRunner = std::function<int(QDialog& Dialog)>;
extern ModalRunner ModalRunHook;
int RunModal(QDialog& Dialog);

// [SECTION] Message dialog

enum class TMsgDlgType {
  mtWarning = 0,
  mtError = 1,
  mtInformation = 2,
  mtConfirmation = 3,
  mtCustom = 4,
};

using TMsgDlgButtons = unsigned;  // set of buttons, one bit each (below)
inline constexpr TMsgDlgButtons mbYes = 1;
inline constexpr TMsgDlgButtons mbNo = 2;
inline constexpr TMsgDlgButtons mbOK = 4;
inline constexpr TMsgDlgButtons mbCancel = 8;
inline constexpr TMsgDlgButtons mbAbort = 16;
inline constexpr TMsgDlgButtons mbRetry = 32;
inline constexpr TMsgDlgButtons mbIgnore = 64;
inline constexpr TMsgDlgButtons mbAll = 128;
inline constexpr TMsgDlgButtons mbNoToAll = 256;
inline constexpr TMsgDlgButtons mbYesToAll = 512;
inline constexpr TMsgDlgButtons mbHelp = 1024;

// Modal results of the buttons.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;
inline constexpr int mrAll = 8;
inline constexpr int mrNoToAll = 9;
inline constexpr int mrYesToAll = 10;

struct MsgDlgButtonDat {
  TMsgDlgButtons Bit;     // member of the button set
  int ModalResult;        // what the dialog returns when this button closes it
  std::string_view German;   // word of the automatic caption
  std::string_view English;
};

// In the order the dialog shows its buttons.
inline constexpr std::array<MsgDlgButtonDat, 11> MsgDlgButtonTable{{
    {mbYes,      mrYes,      "Ja",            "Yes"},
    {mbNo,       mrNo,       "Nein",          "No"},
    {mbOK,       mrOk,       "OK",            "OK"},
    {mbCancel,   mrCancel,   "Abbrechen",     "Cancel"},
    {mbAbort,    mrAbort,    "Abbruch",       "Abort"},
    {mbRetry,    mrRetry,    "Wiederholen",   "Retry"},
    {mbIgnore,   mrIgnore,   "Ignorieren",    "Ignore"},
    {mbAll,      mrAll,      "Alles",         "All"},
    {mbNoToAll,  mrNoToAll,  "Nein zu allen", "No to all"},
    {mbYesToAll, mrYesToAll, "Ja zu allen",   "Yes to all"},
    {mbHelp,     mrNone,     "Hilfe",         "Help"},
}};

// The platform's caption of a dialog type; German in both languages.
std::string_view DialogTypeCaption(TMsgDlgType DialogType);
// "&" and the word of ModalResult's button in the current language.
std::string AutomaticButtonCaption(int ModalResult);

// Top-left of a window of size Frame centred on the window whose frame is MainFrame, halves to
// the even pixel.
QPoint CentredOn(const QRect& MainFrame, QSize Frame);

// The platform's standard message dialog: the text, one icon and one button per member of the
// set, in the table's order, with no border icons.
class TMessageForm final : public QDialog {
 public:
  TMessageForm(std::string_view Caption, std::string_view Message, TMsgDlgType DialogType,
               TMsgDlgButtons Buttons, const std::vector<std::string>& ButtonCaptions,
               int HelpTopic, int IconMode, QWidget* Parent);

  const std::vector<QPushButton*>& Buttons() const { return ButtonList; }
  int ButtonResult(std::size_t K) const { return Results.at(K); }
  const QLabel* Text() const { return MessageLabel; }
  const QLabel* Icon() const { return IconLabel; }
  int HelpTopic() const { return Topic; }

  // Esc presses the Cancel button, or else No, or else OK; without any of them it does nothing.
  void reject() override;

 private:
  void AddButton(const MsgDlgButtonDat& Row, const QString& Caption);

  std::vector<QPushButton*> ButtonList;  // in the order shown
  std::vector<int> Results;              // modal result of each button
  QLabel* MessageLabel = nullptr;
  QLabel* IconLabel = nullptr;
  int Topic = 0;                         // help topic; its Help button shows it
};

// Lines of Message break at carriage returns. The dialog belongs to Owner's window, the window
// that asks (null: the main window): it comes up over it, a negative X or Y centres it there, and
// that window has the focus again once it closes. Returns the modal result of the button that
// closed it.
int ShowMessageDialog(std::string_view Caption, std::string_view Message, TMsgDlgType DialogType,
                      TMsgDlgButtons Buttons, const std::vector<std::string>& ButtonCaptions,
                      int HelpTopic, int IconMode, int X, int Y, QWidget* Owner = nullptr);

// False for an empty name; true when no such file exists; otherwise asks over Owner (null: the
// main window) and is true for Yes.
bool ConfirmOverwrite(const std::string& FileName, QWidget* Owner = nullptr);

// Shows over Owner (null: the main window), in the current language, that a picture could not be
// put into FileName (the clipboard when FileName is empty); for a success only that a copy of the
// old picture could not be removed, where it could not (Left), else nothing.
void ReportPictureFailure(const HCopyResult& Result, const std::string& FileName, QWidget* Owner = nullptr);

// [SECTION] Picture save dialog

// Qt's name filters for a filter text of alternating descriptions and patterns separated by "|":
// each description loses its own "(…)", and its patterns follow in Qt's form ("*.*" is "*", ";"
// a blank).
QStringList NameFiltersFor(std::string_view Filter);
// Sets Dialog to save a file with Filter, the filter at FilterIndex (from 1) chosen, and
// DefaultExt added to a name typed without one. The dialog never asks about overwriting itself:
// ConfirmOverwrite does. Its list writes sizes and dates in the program's language, and its
// columns widen, the dialog with them within its screen, to show their headers and rows whole.
void SetUpSaveDialog(QFileDialog& Dialog, std::string_view Title, std::string_view Filter,
                     int FilterIndex, std::string_view DefaultExt);
// Runs Dialog; the chosen name, or empty when it was cancelled.
std::string RunSaveDialog(QFileDialog& Dialog);

}  // namespace tavrix
