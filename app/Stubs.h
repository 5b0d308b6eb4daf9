// Stand-ins for the 3D window and the help integration: just enough for the main window to start,
// show, hand over to the 3D window and ask for help. Each goes once its own window or help layer
// exists.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace tavrix {

// The 3D window (drawOpenGL): the main window hands it its client size and placement on first
// show, and before each opening its model, help topic, language and automatic-help switch.
class TFormOpenGL {
 public:
  int Tag = 0;                 // 3D model id to show
  int HelpContext = 0;         // help topic of the window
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
};

// The help hook: created by the main window with the help file.
class THookHelpSystem {
 public:
  THookHelpSystem(std::string HelpFile, std::string WindowName, int HostType);
  const std::string& HelpFile() const { return File; }

 private:
  std::string File;  // compiled help file, empty without one
};

// Closes every help window the hook opened; there are none yet.
void CloseAllHelpWindows();

// The application's context request: shows help topic Context. No help window exists yet, so the
// request is only kept.
void RequestContextHelp(int Context);
extern std::vector<int> ContextHelpRequests;  // topics asked for, in order

// Whether an argument asks for the help integration's diagnostic log ("/debug" or "-debug", in
// any case); kept for the help layer, which reads it at its start.
bool HelpDebugRequested(const std::vector<std::string>& Arguments);
extern bool HelpDebugMode;  // set at program start from the arguments

// The 3D window, created after the main window and the About box; null until main() makes it.
extern TFormOpenGL* FormOpenGL;

}  // namespace tavrix
