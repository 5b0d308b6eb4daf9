// Stand-ins for the About box, the 3D window and the help integration: just enough for the main
// window to start, show and close. Each goes once its own window or help layer exists.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace tavrix {

// The About box (plv_info); nothing to show yet.
class TAboutBox {};

// The 3D window (drawOpenGL): the main window hands it its client size and placement on first
// show, and its model id through Tag.
class TFormOpenGL {
 public:
  int Tag = 0;           // 3D model id to show
  int ClientWidth = 0;   // pixels, given by the main window
  int ClientHeight = 0;  // pixels

  void SetClientSize(int Width, int Height);
  // Places the window so that its lower-left corner meets the main window's; nothing to place yet.
  void AlignToForm(const QWidget& MainWindow);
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

// Whether an argument asks for the help integration's diagnostic log ("/debug" or "-debug", in
// any case); kept for the help layer, which reads it at its start.
bool HelpDebugRequested(const std::vector<std::string>& Arguments);
extern bool HelpDebugMode;  // set at program start from the arguments

// The windows created after the main window; null until main() makes them.
extern TAboutBox* AboutBox;
extern TFormOpenGL* FormOpenGL;

}  // namespace tavrix
