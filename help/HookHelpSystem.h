// The help hook: while it exists it is the application's help handler, and it shows the topic of
// every context command through our help control, reporting failures in English message boxes.
// Host 0 is our control. Hosts 1 and 2 name external viewer programs in the Windows folder,
// which Linux has not, so they answer their errors.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "help/HelpRouting.h"

namespace tavrix {

// Error codes of HHelpContext and ShowContext.
inline constexpr int HelpHandedOn = 0;
inline constexpr int HelpNotInstalled = 1;
inline constexpr int HelpKeyHHMissing = 2;
inline constexpr int HelpHHMissing = 3;

struct TPopupPoint {
  std::int32_t X = 0;  // screen pixels
  std::int32_t Y = 0;
};

class THookHelpSystem {
 public:
  // Saves the application's help handler and installs HelpHook of this instance.
  THookHelpSystem(std::string HelpFile, std::string WindowDefinition, std::uint8_t Host);
  // Closes the help windows (host 0) and gives the application back the saved handler.
  ~THookHelpSystem();
  THookHelpSystem(const THookHelpSystem&) = delete;
  THookHelpSystem& operator=(const THookHelpSystem&) = delete;

  // The application's help handler: HELP_CONTEXT and HELP_CONTEXTPOPUP show a topic,
  // HELP_SETPOPUP_POS keeps the point; others are left to further help (CallHelp) yet claimed.
  bool HelpHook(std::uint16_t Command, std::int32_t Data, bool& CallHelp);
  // HHelpContext with this instance's file, window definition and host, then HHShowError.
  int ShowHelpTopic(int ContextId);

  THelpEvent SavedHelpHandler;   // the handler before this instance; restored at destruction
  std::string HelpFileName;      // the compiled help file; empty without one
  std::string WindowDefinition;  // a window definition of the file; empty for its default
  std::uint8_t Host;             // 0 our help control, 1 "KeyHH.EXE", 2 "HH.EXE"
  TPopupPoint PopupPoint;        // last HELP_SETPOPUP_POS
  std::function<void(int ContextId)> ContextCallback;                // replaces HELP_CONTEXT's display
  std::function<void(int ContextId, int X, int Y)> PopupCallback;    // replaces HELP_CONTEXTPOPUP's
  bool CallSavedFirst = false;   // HelpHook answers the saved handler's result
};

// The target for HelpFile, shows it through ShowContext; an error code.
int HHelpContext(const std::string& HelpFile, int ContextId, const std::string& WindowDefinition,
                 std::uint8_t Host);
// "file::/topic>window", after "%20" became blanks and blanks were trimmed; Prefix 1 puts
// "mk:@MSITStore:" before it, Prefix 2 "ms-its:".
std::string MakeHelpTarget(std::string HelpFile, std::string Topic, std::string WindowDefinition,
                           int Prefix);
// Hands Target and ContextId to the host; an error code. Our control's window is raised.
int ShowContext(const std::string& Target, int ContextId, std::uint8_t Host);
// The error's box; nothing for 0.
void HHShowError(int ErrorCode);
// Asks the help control to close every help window; nothing without a loaded one.
void CloseAllHelpWindows();

// "1 (HELP_CONTEXT)"; "??" as the name of a number without one.
std::string HelpCommandName(unsigned Command);
// "[Error:2] File Not Found" for the current errno.
std::string LastErrorText();
std::string LastErrorText(int ErrorNumber);

}  // namespace tavrix
