// Stand-in for the 3D window.
#include "app/Stubs.h"

#include "help/HelpRouting.h"

namespace tavrix {

// Keeps the values the main window hands over, and ShowModal returns at once after running
// WhileOpen, if set.
TFormOpenGL* FormOpenGL = nullptr;

void TFormOpenGL::SetClientSize(int Width, int Height) {
  ClientWidth = Width;
  ClientHeight = Height;
}

void TFormOpenGL::AlignToForm(const QWidget&) {}

void TFormOpenGL::SetLanguage(const std::string& Lang) {
  std::string lower = Lang;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // Only ASCII capitals were folded above: "DE" gives "de", while "de-AT" or an empty text gives
  // "en".
  GLLanguage = lower == "de" ? "de" : "en";
}

void TFormOpenGL::ResetView() {}

int TFormOpenGL::ShowModal() {
  if (WhileOpen) WhileOpen(*this);
  // Cleared after the callback, which can therefore still see the timer on.
  DrawTimerEnabled = false;
  return 2;  // closed by its close box
}

int TFormOpenGL::HelpContext() const { return WidgetHelpContext(*this); }
void TFormOpenGL::SetHelpContext(int Value) { SetWidgetHelpContext(*this, Value); }

}  // namespace tavrix
