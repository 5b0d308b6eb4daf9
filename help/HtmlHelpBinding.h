// Binds our help control at run time. On Linux the control's library is chmlib: it is loaded
// once at start-up by its name, or else from the path the environment or the library folders
// give, and the entry points are bound to our control only when the library's exports are there.
// Without it the program starts as usual, and every help request is answered with an error box.
#pragma once

#include <string>

#include "help/HtmlHelpControl.h"

namespace tavrix {

// The signature of the control's entry: caller, target, command, data → help window or 0.
using THtmlHelpProc = HelpWindowHandle (*)(QWidget* Caller, const std::string& Target,
                                           unsigned Command, std::uintptr_t Data);

extern void* HtmlHelpControlHandle;  // the loaded library; null while none is
extern THtmlHelpProc HtmlHelpProcA;  // shows a topic; null while unbound
extern THtmlHelpProc HtmlHelpProcW;  // bound like HtmlHelpProcA, never called
extern THtmlHelpProc HtmlHelpProc;   // closes all help windows
extern bool HtmlHelpAutoLoad;        // the library is loaded at start-up

// The library's name for the dynamic linker; a test names one that does not exist.
extern std::string HtmlHelpLibraryName;
// The environment variable that names the library's file, %NAME% references allowed.
inline constexpr const char* HtmlHelpLibraryVariable = "TAVRIX_HTMLHELP_LIB";

// The library's file: the variable's expanded value when it names a file; else the first library
// folder that holds HtmlHelpLibraryName, or the system folder's name for it, existing or not.
std::string GetHtmlHelpControlPath();
// Loads the library by name, or else from GetHtmlHelpControlPath when that file exists, and binds
// the entries. Nothing when one is loaded already; nothing reported when none can be.
void LoadHtmlHelpControl();
// Frees the library and clears the entries; nothing when none is loaded.
void UnloadHtmlHelpControl();

}  // namespace tavrix
