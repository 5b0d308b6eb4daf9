// The help hook and the display of context help.
#include "help/HookHelpSystem.h"

#include <QApplication>
#include <QWidget>
#include <array>
#include <cerrno>
#include <string_view>
#include <thread>

#include "help/DLogFile.h"
#include "help/HelpEnvironment.h"
#include "help/HelpText.h"
#include "help/HtmlHelpBinding.h"

namespace tavrix {

namespace {

struct CommandNameRow {
  unsigned Command;
  std::string_view Name;
};
constexpr std::array<CommandNameRow, 16> kCommandNames{{
    {1, "HELP_CONTEXT"},
    {2, "HELP_QUIT"},
    {3, "HELP_INDEX or HELP_CONTENTS"},
    {4, "HELP_HELPONHELP"},
    {5, "HELP_SETINDEX or HELP_SETCONTENTS"},
    {8, "HELP_CONTEXTPOPUP"},
    {9, "HELP_FORCEFILE"},
    {10, "HELP_CONTEXTMENU"},
    {11, "HELP_FINDER"},
    {12, "HELP_WM_HELP"},
    {13, "HELP_SETPOPUP_POS"},
    {257, "HELP_KEY"},
    {258, "HELP_COMMAND"},
    {261, "HELP_PARTIALKEY"},
    {513, "HELP_MULTIKEY"},
    {515, "HELP_SETWINPOS"},
}};
static_assert(kCommandNames.size() == 16);

struct ErrorMessageRow {
  int Code;
  std::string_view Message;
};
// HelpHandedOn has no row because HHShowError returns before the search; any other code without a
// row gets kUnknownError.
constexpr std::array<ErrorMessageRow, 3> kErrorMessages{{
    {HelpNotInstalled, "MS Html Help is not installed on this PC."},
    {HelpKeyHHMissing, "System file KeyHH.EXE was not found in the Windows folder."},
    {HelpHHMissing, "System file HH.EXE was not found in the Windows folder."},
}};
static_assert(kErrorMessages.size() == 3);
constexpr std::string_view kUnknownError = "Unknown error returned by HHelpContext";

struct ErrorTextRow {
  int Number;  // errno
  std::string_view Text;
};
// The system's error numbers by what they mean to someone opening a file.
constexpr std::array<ErrorTextRow, 17> kErrorTexts{{
    {ENOENT, "File Not Found"},
    {ENOTDIR, "Path Not Found"},
    {ENAMETOOLONG, "Path Not Found"},
    {EACCES, "Access Denied"},
    {EPERM, "Access Denied"},
    {ENOMEM, "Insufficient Memory"},
    {EROFS, "Media Is Write Protected"},
    {ENXIO, "Device Not Ready"},
    {ENODEV, "Device Not Ready"},
    {ETXTBSY, "File In Use"},
    {EBUSY, "File In Use"},
    {ENOSPC, "Disk Full"},
    {EDQUOT, "Disk Full"},
    {EFBIG, "Disk Full"},
    {EIO, "Corrupt File Or Disk"},
    {ENOEXEC, "Not A Windows Or MSDos Program"},
    {ELIBBAD, "Not A Windows Or MSDos Program"},
}};
static_assert(kErrorTexts.size() == 17);

// The help control's window, raised over the others when the window manager lets it.
void BringToForeground(HelpWindowHandle Window) {
  // The control's handle is the address of its window object, so that is compared first; a native
  // window id is accepted as well. internalWinId, unlike winId, does not create a native window
  // for widgets that have none.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (reinterpret_cast<HelpWindowHandle>(widget) != Window && widget->internalWinId() != Window) continue;
    widget->raise();
    widget->activateWindow();
    return;
  }
}

// Both halves are signed, so points left of or above the origin survive: -65526 is 0xFFFF000A,
// which gives 10 here and -1 from HighWord.
std::int16_t LowWord(std::int32_t Data) { return static_cast<std::int16_t>(static_cast<std::uint32_t>(Data) & 0xFFFFu); }
std::int16_t HighWord(std::int32_t Data) { return static_cast<std::int16_t>(static_cast<std::uint32_t>(Data) >> 16); }

}  // namespace

// [SECTION] THookHelpSystem

THookHelpSystem::THookHelpSystem(std::string HelpFile, std::string WindowDefinitionValue, std::uint8_t HostValue)
    : HelpFileName(std::move(HelpFile)), WindowDefinition(std::move(WindowDefinitionValue)), Host(HostValue) {
  // Saved before the next statement overwrites it. The installed lambda holds this object's
  // address, so the object must stay in place until its destructor has run.
  SavedHelpHandler = ApplicationHelp.OnHelp;
  ApplicationHelp.OnHelp = [this](std::uint16_t Command, std::int32_t Data, bool& CallHelp) {
    return HelpHook(Command, Data, CallHelp);
  };
  HelpTrace("THookHelpSystem.Create(\"%s\",\"%s\", %d)", {HelpFileName, WindowDefinition, Host});
}

THookHelpSystem::~THookHelpSystem() {
  if (Host == 0) CloseAllHelpWindows();
  // Puts back the saved handler whatever is installed by now, so nested instances must be
  // destroyed in reverse order of creation; otherwise a handler bound to a destroyed object could
  // return.
  ApplicationHelp.OnHelp = SavedHelpHandler;
  HelpTrace("THookHelpSystem.Destroy");
}

bool THookHelpSystem::HelpHook(std::uint16_t Command, std::int32_t Data, bool& CallHelp) {
  bool result = true;
  HelpTrace("THookHelpSystem.HelpHook(%s, %d)", {HelpCommandName(Command), Data});
  // Only the saved handler's return value is kept: its CallHelp is overwritten below, and the
  // command is still carried out here.
  if (CallSavedFirst && SavedHelpHandler) result = SavedHelpHandler(Command, Data, CallHelp);
  CallHelp = false;
  switch (Command) {
    case HELP_CONTEXT:
      if (ContextCallback)
        ContextCallback(Data);
      else
        ShowHelpTopic(Data);
      break;
    // PopupPoint reaches only the callback, and it is the point of an earlier HELP_SETPOPUP_POS,
    // or 0, 0 if none came.
    case HELP_CONTEXTPOPUP:
      // Our control has no popups: the topic shows in its window.
      if (PopupCallback)
        PopupCallback(Data, PopupPoint.X, PopupPoint.Y);
      else
        ShowHelpTopic(Data);
      break;
    case HELP_SETPOPUP_POS:
      // Data packs X in the low and Y in the high word: 0x0014000A becomes X 10, Y 20.
      PopupPoint = {LowWord(Data), HighWord(Data)};
      break;
    default:
      CallHelp = true;
      break;
  }
  return result;
}

int THookHelpSystem::ShowHelpTopic(int ContextId) {
  const int error = HHelpContext(HelpFileName, ContextId, WindowDefinition, Host);
  HHShowError(error);
  return error;
}

// [SECTION] Showing a topic

int HHelpContext(const std::string& HelpFile, int ContextId, const std::string& WindowDefinition,
                 std::uint8_t Host) {
  HelpTrace("HHelpContext(\"%s\", %d, \"%s\", %d)", {HelpFile, ContextId, WindowDefinition, Host});
  // The topic stays empty because the context number selects it. File "a.chm" with window "main"
  // gives "a.chm>main", for host 2 with "mk:@MSITStore:" in front.
  const std::string target = MakeHelpTarget(HelpFile, "", WindowDefinition, Host == 2 ? 1 : 0);
  return ShowContext(target, ContextId, Host);
}

std::string MakeHelpTarget(std::string HelpFile, std::string Topic, std::string WindowDefinition, int Prefix) {
  for (std::string* text : {&HelpFile, &Topic, &WindowDefinition}) {
    // Replacing comes before trimming so that a "%20" at either end is trimmed too. The parameters
    // are copies, so the caller's strings stay as they are.
    ReplaceAllWide(*text, "%20", " ");
    StripBothW(*text, ' ');
  }
  std::string target = HelpFile;
  if (!Topic.empty()) {
    SlashesForBackslashes(Topic);
    if (Topic.front() != '/') Topic.insert(0, "/");
    // With Prefix 2, "a.chm", "my%20page.htm" and "main" end up as "ms-its:a.chm::/my
    // page.htm>main". Without a file the topic stands alone, with no "::".
    target = HelpFile.empty() ? Topic : HelpFile + "::" + Topic;
  }
  if (!WindowDefinition.empty()) target += ">" + WindowDefinition;
  if (Prefix == 1) target.insert(0, "mk:@MSITStore:");
  if (Prefix == 2) target.insert(0, "ms-its:");
  return target;
}

int ShowContext(const std::string& Target, int ContextId, std::uint8_t Host) {
  HelpTrace("ShowContext(\"%s\", %d)", {Target, Host});
  // Stays the answer for a host above 2, for which nothing is shown.
  int result = HelpHandedOn;
  if (!_hhInstalled || (Host == 0 && HtmlHelpProcA == nullptr)) {
    result = HelpNotInstalled;
  } else if (Host == 0) {
    // Going through 32 unsigned bits keeps a negative number from being sign-extended in a 64-bit
    // value: -1 is passed as 4294967295.
    const auto data = static_cast<std::uintptr_t>(static_cast<std::uint32_t>(ContextId));
    const HelpWindowHandle window = HtmlHelpProcA(nullptr, Target, HH_HELP_CONTEXT, data);
    // A zero handle is not turned into an error code: the control has already reported a file it
    // could not open, and a second box would follow from HHShowError.
    if (window != 0) BringToForeground(window);
  } else if (Host == 1) {
    result = HelpKeyHHMissing;  // no Windows folder holds the viewer program
  } else if (Host == 2) {
    result = HelpHHMissing;
  }
  HelpTrace("  returned - %d", {result});
  return result;
}

void HHShowError(int ErrorCode) {
  if (ErrorCode == HelpHandedOn) return;
  std::string_view message = kUnknownError;
  for (const ErrorMessageRow& row : kErrorMessages)
    if (row.Code == ErrorCode) message = row.Message;
  HelpMessageBox(std::string(message), MB_OK | MB_ICONEXCLAMATION);
  HelpTrace("HHShowError(%d), \"%s\"", {ErrorCode, std::string(message)});
}

void CloseAllHelpWindows() {
  // Both are tested because a loaded library that lacks the needed exports leaves the handle set
  // but the entry null.
  if (HtmlHelpControlHandle == nullptr || HtmlHelpProc == nullptr) return;
  // The control deletes its windows within this call, so none is left when it returns; the yield
  // after it is not what closes them.
  HtmlHelpProc(nullptr, {}, HH_CLOSE_ALL, 0);
  std::this_thread::yield();
}

// [SECTION] Texts

std::string HelpCommandName(unsigned Command) {
  std::string_view name = "??";
  for (const CommandNameRow& row : kCommandNames)
    if (row.Command == Command) name = row.Name;
  return std::to_string(Command) + " (" + std::string(name) + ")";
}

// Call it right after the failing operation, since any library call in between may change errno.
std::string LastErrorText() { return LastErrorText(errno); }

// The first matching row wins; a number without one, 0 included, reads "[Error:0] General Failure"
// with its own number.
std::string LastErrorText(int ErrorNumber) {
  std::string_view text = "General Failure";
  for (const ErrorTextRow& row : kErrorTexts)
    if (row.Number == ErrorNumber) {
      text = row.Text;
      break;
    }
  return "[Error:" + std::to_string(ErrorNumber) + "] " + std::string(text);
}

}  // namespace tavrix
