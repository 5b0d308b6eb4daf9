// What the help integration learns of its surroundings once, at its start: the program file, the
// folder its log goes to, debug mode and the help control's version. The browser values have no
// Linux source and stay empty. Only _hhInstalled changes how help behaves: every request is
// refused while it is false.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavrix {

// [SECTION] Values, set by StartHelpEnvironment and cleared by EndHelpEnvironment

extern bool WidePlatform;          // file routines take Unicode names; always so on Linux
extern std::string ModulePath;     // the program file ("_ModulePath" in the log)
extern std::string ModuleDir;      // its folder, no trailing "/"
extern std::string ModuleName;     // its name
extern std::string RunDir;         // the folder of WideParamStr(0), no trailing "/"
extern std::string LogFolder;      // ModuleDir when writable, else the private temporary folder
extern bool HelpDebugMode;         // the diagnostic log is written
extern std::string _hhVerStr;      // the help control library's version; empty when none
extern bool _hhInstalled;          // _hhVerStr is not empty
extern std::string _hhFriendlyVerStr;
extern std::string _ieVerStr;      // the web browser's: none on Linux
extern bool _ieInstalled;
extern std::string _ieFriendlyVerStr;

inline constexpr const char* DebugSwitchFile = "debug.debug";

// Sets the values above in their order and creates HelpLogFile last, which deletes an old log.
void StartHelpEnvironment();
// Releases HelpLogFile and clears the texts.
void EndHelpEnvironment();

// Whether an argument equals "/debug" or "-debug", ASCII letters in any case.
bool HelpDebugRequested(const std::vector<std::string>& Arguments);

// [SECTION] Versions

struct TFileVersion {
  std::uint16_t Major = 0;
  std::uint16_t Minor = 0;
  std::uint16_t Release = 0;
  std::uint16_t Build = 0;
  std::string Text;  // "Major.Minor.Release.Build"; empty when no version could be read
};

// The program file answers the program's version, a shared library the numbers of its name;
// anything else, or a name that is empty or a folder, gives 0s and empty text.
TFileVersion GetFileVersionParts(const std::string& FileName);
std::string GetFileVersionText(const std::string& FileName);
// −1, 0 or 1: A against B, major first.
int CompareVersions(const TFileVersion& A, const TFileVersion& B);
// The release name of the help control's version, or empty without one.
std::string FriendlyHtmlHelpVersion();
// The release name of version V by the table of known releases.
std::string FriendlyHtmlHelpVersionOf(const TFileVersion& V);

}  // namespace tavrix
