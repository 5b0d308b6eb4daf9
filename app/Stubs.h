// Stand-in for the 3D window: just enough for the main window to start, show and hand over to
// it. It goes once the 3D window exists.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

namespace tavrix {

// The 3D window (drawOpenGL): the main window hands it its client size and placement on first
// show, and before each opening its model, help topic, language and automatic-help switch. Its
// help topic is the widget's help context, where context requests look for it.
class TFormOpenGL final : public QDialog {
 public:
  int Tag = 0;                 // 3D model id to show
  bool HelpFollow = false;     // automatic help, handed over by the main window while open
  int LastHelpContext = -1;    // topic last shown automatically; -1 none
  std::string GLLanguage = "de";  // "de" or "en"
  bool DrawTimerEnabled = false;  // the 3D animation tick
  int ClientWidth = 0;         // pixels, given by the main window
  int ClientHeight = 0;        // pixels
  // Plays the user while the window is open (tests); without it the window closes at once.
  std::function<void(TFormOpenGL&)> WhileOpen;

  void SetClientSize(int Width, int Height);
  // Places the window so that its lower-left corner meets the main window's; nothing to place yet.
  void AlignToForm(const QWidget& MainWindow);
  // "de" for any case of "de", otherwise "en".
  void SetLanguage(const std::string& Lang);
  // View and animation back to their start; nothing to reset yet.
  void ResetView();
  // Shows the window modally; returns its modal result.
  int ShowModal();
  int HelpContext() const;
  void SetHelpContext(int Value);
};

// The 3D window, created after the main window and the About box; null until main() makes it.
extern TFormOpenGL* FormOpenGL;

}  // namespace tavrix
