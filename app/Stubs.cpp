// Stand-ins for the About box, the 3D window and the help integration.
#include "app/Stubs.h"

#include <utility>

namespace tavrix {

TAboutBox* AboutBox = nullptr;
TFormOpenGL* FormOpenGL = nullptr;
bool HelpDebugMode = false;

void TFormOpenGL::SetClientSize(int Width, int Height) {
  ClientWidth = Width;
  ClientHeight = Height;
}

void TFormOpenGL::AlignToForm(const QWidget&) {}

THookHelpSystem::THookHelpSystem(std::string HelpFile, std::string, int) : File(std::move(HelpFile)) {}

void CloseAllHelpWindows() {}

bool HelpDebugRequested(const std::vector<std::string>& Arguments) {
  for (const std::string& argument : Arguments) {
    std::string lower = argument;
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (lower == "/debug" || lower == "-debug") return true;
  }
  return false;
}

}  // namespace tavrix
