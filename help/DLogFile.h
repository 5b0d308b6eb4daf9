// The help integration's diagnostic log "HHDebug.txt": UTF-16LE with one byte-order mark and CR LF
// line ends, a 27-line header of facts, then one line per help operation. Lines are written only
// in debug mode; error reports show a message box in every mode.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace tavrix {

// [SECTION] Formats

// One value for a format: a text fills %s, an integer fills %d. A single character is a text.
class LogValue {
 public:
  LogValue(std::string Text) : Value(std::move(Text)) {}
  LogValue(const char* Text) : Value(std::string(Text)) {}
  LogValue(char Ch) : Value(std::string(1, Ch)) {}
  template <typename Integer>
    requires(std::is_integral_v<Integer> && !std::is_same_v<Integer, char> && !std::is_same_v<Integer, bool>)
  LogValue(Integer Number) : Value(static_cast<long long>(Number)) {}

  const std::string* Text() const { return std::get_if<std::string>(&Value); }
  const long long* Number() const { return std::get_if<long long>(&Value); }

 private:
  std::variant<std::string, long long> Value;
};
using LogValues = std::vector<LogValue>;

// Format with each %s and %d filled by the next value and "%%" as "%". None when a placeholder is
// unknown or has no value of its kind; values left over are ignored. Format is only ever read as
// a pattern, never handed to printf.
std::optional<std::string> FormatLogText(std::string_view Format, const LogValues& Values);

// [SECTION] The log

inline constexpr std::string_view LogFileName = "HHDebug.txt";
inline constexpr int RuleLength = 80;  // a rule's characters before its marker is dropped

class TDLogFile {
 public:
  // Settles the path (the private temporary folder when LogPath's folder is missing or not
  // writable), deletes an old file unless KeepExisting, moves to the private folder when what is
  // left at the path is no plain file of this user's, and writes the header when Enabled and
  // WriteHeaderLines. Lines are only ever appended to a plain file of this user's.
  TDLogFile(std::string LogPath, bool Enabled, bool StampTimes, bool WriteHeaderLines, bool KeepExisting);

  // Appends one line in any mode: Format filled with Values, or Format itself when there are no
  // values or they do not fit.
  void WriteLine(std::string_view Format, const LogValues& Values = {}) const;
  // WriteLine while Enabled.
  void Trace(std::string_view Format, const LogValues& Values = {}) const;
  // A message box with the filled text in every mode; the same text, as it stands, in the log
  // while Enabled.
  void ReportError(std::string_view Format, const LogValues& Values = {}) const;

  std::string LogPath;    // full path of the log file; empty when no folder could take it
  bool Enabled;           // lines are written only while set
  bool StampTimes;        // ordinary lines begin with the time of day
  bool WriteHeaderLines;  // the header is written at creation when Enabled
  bool KeepExisting;      // an existing file stays and is appended to

 private:
  // Rules, marker lines and the time stamp, then the line appended to the file.
  void WriteText(std::string Text) const;
  void WriteHeader() const;
};

// The one log of the help integration, from its start to its end; none outside that time.
extern std::unique_ptr<TDLogFile> HelpLogFile;
// Trace and ReportError on HelpLogFile; nothing while there is none.
void HelpTrace(std::string_view Format, const LogValues& Values = {});
void HelpReportError(std::string_view Format, const LogValues& Values = {});

// [SECTION] The header

// The facts the header shows.
struct LogHeaderFacts {
  std::string DateTime;          // now, date and time
  std::string SystemName;        // from OperatingSystemName
  int Major = 0;                 // system version
  int Minor = 0;
  int Build = 0;
  std::string ServicePack;       // "No Service Pack" when the system gives none
  unsigned LocaleId = 0;         // the system's locale identifier; Linux has none: 0
  std::string DecimalSeparator = ".";
  std::string ExePath;           // the program file
  std::string ExeVersion;
  std::string CalledAs;          // the command line's first item
  std::string Params;            // the items after it, joined by " | "
  std::string RunDir;
  std::string ModuleName;
  std::string ModuleDir;
  std::string ModulePath;
  std::string ModuleVersion;
  bool HhInstalled = false;      // the help control
  std::string HhVerStr;
  std::string HhFriendlyVerStr;
  bool IeInstalled = false;      // the web browser
  std::string IeVerStr;
  std::string IeFriendlyVerStr;
};
// The facts of this run: the help environment's values and the system's.
LogHeaderFacts GatherLogHeaderFacts();

// The clock and the header's facts as the log reads them; tests fix them.
struct LogSources {
  std::function<std::string()> TimeOfDay;  // the stamp of an ordinary line
  std::function<LogHeaderFacts()> Facts;
};
extern LogSources HelpLogSources;

inline constexpr int PlatformNT = 2;  // the platform family the name table knows
// The system's name for the header: the table's name for the NT family's versions, otherwise
// the system's own name (uname's).
std::string OperatingSystemName(int PlatformId, int Major, int Minor, const std::string& OwnName);

}  // namespace tavrix
