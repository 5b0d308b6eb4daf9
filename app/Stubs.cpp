// Stand-ins for the 3D window and the help integration.
#include "app/Stubs.h"

#include <utility>

namespace tavrix {

TFormOpenGL* FormOpenGL = nullptr;
bool HelpDebugMode = false;
std::vector<int> ContextHelpRequests;

void TFormOpenGL::SetClientSize(int Width, int Height) {
  ClientWidth = Width;
  ClientHeight = Height;
}

void TFormOpenGL::AlignToForm(const QWidget&) {}

void TFormOpenGL::SetLanguage(const std::string& Lang) {
  std::string lower = Lang;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  GLLanguage = lower == "de" ? "de" : "en";
}

void TFormOpenGL::ResetView() {}

int TFormOpenGL::ShowModal() {
  if (WhileOpen) WhileOpen(*this);
  DrawTimerEnabled = false;
  return 2;  // closed by its close box
}

THookHelpSystem::THookHelpSystem(std::string HelpFile, std::string, int) : File(std::move(HelpFile)) {}

void CloseAllHelpWindows() {}

void RequestContextHelp(int Context) { ContextHelpRequests.push_back(Context); }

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
