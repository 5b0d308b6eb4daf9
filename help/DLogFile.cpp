// The diagnostic log of the help integration.
#include "help/DLogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <array>
#include <cerrno>
#include <cstdio>

#include "help/HelpEnvironment.h"
#include "help/HelpText.h"
#include "platform/SystemFacts.h"

namespace tavrix {

std::unique_ptr<TDLogFile> HelpLogFile;

namespace {

constexpr int kThisPlatform = 0;  // Linux is not of the NT family

// [SECTION] File

std::string Utf16LE(const std::string& Text) {
  const QString text = QString::fromStdString(Text);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()) * 2);
  for (const QChar ch : text) {
    bytes += static_cast<char>(ch.unicode() & 0xFF);
    bytes += static_cast<char>(ch.unicode() >> 8);
  }
  return bytes;
}

bool WriteAll(int Fd, const std::string& Bytes) {
  std::size_t done = 0;
  while (done < Bytes.size()) {
    const ssize_t n = write(Fd, Bytes.data() + done, Bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A file the log may append to: a plain file of this program's user with no other name. In a
// folder others may write to, anything else may be someone's bait for the log's facts.
bool IsOwnLogFile(const struct stat& Info) {
  return S_ISREG(Info.st_mode) && Info.st_uid == geteuid() && Info.st_nlink == 1;
}

// Opens Path for appending, never through a link and only when it is a log file of ours; Fresh
// tells whether it was created now. -1 when it cannot be opened.
int OpenForAppend(const std::string& Path, bool& Fresh) {
  constexpr int flags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  Fresh = false;
  int fd = open(Path.c_str(), flags);
  if (fd < 0 && errno == ENOENT) {
    fd = open(Path.c_str(), flags | O_CREAT | O_EXCL, 0644);
    Fresh = fd >= 0;
  }
  if (fd < 0) return -1;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !IsOwnLogFile(info)) {
    close(fd);
    return -1;
  }
  return fd;
}

// One line at the end of the file, the byte-order mark first in a new file; flushed to disk
// before it returns, so a crash right after still leaves the line. Lost without a word when the
// file cannot be opened.
void AppendLine(const std::string& Path, const std::string& Text) {
  if (Path.empty()) return;
  bool fresh = false;
  const int fd = OpenForAppend(Path, fresh);
  if (fd < 0) return;
  const std::string bytes = (fresh ? std::string("\xFF\xFE", 2) : std::string()) + Utf16LE(Text + "\r\n");
  WriteAll(fd, bytes);
  fsync(fd);
  close(fd);
}

// Removes any entry at Path that is no folder; a link goes, its target stays.
void DeleteEntry(const std::string& Path) {
  struct stat info {};
  if (lstat(Path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) unlink(Path.c_str());
}

// Nothing is at Path, or a log file of ours is.
bool FreeForOurLog(const std::string& Path) {
  struct stat info {};
  if (lstat(Path.c_str(), &info) != 0) return errno == ENOENT;
  return IsOwnLogFile(info);
}

std::string InPrivateFolder(const std::string& Path) {
  const std::string own = PrivateTempFolder();
  return own.empty() ? std::string() : own + "/" + ExtractNamePartW(Path);
}

std::string FolderWithoutSlashes(const std::string& Path) {
  std::string folder = ExtractFolderPartW(Path);
  StripTrailingW(folder, '/');
  return folder;
}

// [SECTION] Header

struct HeaderContext {
  const std::string& LogPath;
  const LogHeaderFacts& Facts;
};

std::string Tabbed(const std::string& Text) { return "\t" + Text; }

LogValues LocaleValues(unsigned Id) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%04X", Id & 0xFFFFu);
  return {Tabbed(hex), std::to_string(Id)};
}

struct HeaderRow {
  std::string_view Format;
  LogValues (*Values)(const HeaderContext&);  // null: the format alone
};

using H = const HeaderContext&;
constexpr std::array<HeaderRow, 27> kHeaderRows{{
    {"=", nullptr},
    {"!Log File:             %s", [](H c) -> LogValues { return {Tabbed(c.LogPath)}; }},
    {"!Date:                 %s", [](H c) -> LogValues { return {Tabbed(c.Facts.DateTime)}; }},
    {"!Operating System:      %s %d.%d (Build %d) %s",
     [](H c) -> LogValues {
       return {Tabbed(c.Facts.SystemName), c.Facts.Major, c.Facts.Minor, c.Facts.Build, c.Facts.ServicePack};
     }},
    {"!SysLocale.DefaultLCID: %s (%s)", [](H c) { return LocaleValues(c.Facts.LocaleId); }},
    {"!SysLocale.PriLangID:   %s (%s)", [](H c) { return LocaleValues(c.Facts.LocaleId & 0x3FFu); }},
    {"!SysLocale.SubLangID:   %s (%s)", [](H c) { return LocaleValues((c.Facts.LocaleId & 0xFFFFu) >> 10); }},
    {"!DecimalSeparator:      %s", [](H c) -> LogValues { return {Tabbed(c.Facts.DecimalSeparator)}; }},
    {"-", nullptr},
    {"!EXE Path =          %s", [](H c) -> LogValues { return {Tabbed(c.Facts.ExePath)}; }},
    {"!EXE Version =       %s", [](H c) -> LogValues { return {Tabbed(c.Facts.ExeVersion)}; }},
    {"!Actual CmdLine =  %s", [](H c) -> LogValues { return {Tabbed(c.Facts.CalledAs)}; }},
    {"!Cmdline Param(s) =  %s", [](H c) -> LogValues { return {Tabbed(c.Facts.Params)}; }},
    {"!_RunDir =           %s", [](H c) -> LogValues { return {Tabbed(c.Facts.RunDir)}; }},
    {"!_ModuleName =       %s", [](H c) -> LogValues { return {Tabbed(c.Facts.ModuleName)}; }},
    {"!_ModuleDir =        %s", [](H c) -> LogValues { return {Tabbed(c.Facts.ModuleDir)}; }},
    {"!_ModulePath =        %s", [](H c) -> LogValues { return {Tabbed(c.Facts.ModulePath)}; }},
    {"!Module Version =       %s", [](H c) -> LogValues { return {Tabbed(c.Facts.ModuleVersion)}; }},
    {"-", nullptr},
    {"!_hhInstalled =      %s", [](H c) -> LogValues { return {Tabbed(YesNoText(c.Facts.HhInstalled))}; }},
    {"!_hhVerStr =         %s", [](H c) -> LogValues { return {Tabbed(c.Facts.HhVerStr)}; }},
    {"!_hhFriendlyVerStr = %s", [](H c) -> LogValues { return {Tabbed(c.Facts.HhFriendlyVerStr)}; }},
    {"-", nullptr},
    {"!_ieInstalled =      %s", [](H c) -> LogValues { return {Tabbed(YesNoText(c.Facts.IeInstalled))}; }},
    {"!_ieVerStr =         %s", [](H c) -> LogValues { return {Tabbed(c.Facts.IeVerStr)}; }},
    {"!_ieFriendlyVerStr = %s", [](H c) -> LogValues { return {Tabbed(c.Facts.IeFriendlyVerStr)}; }},
    {"=", nullptr},
}};
static_assert(kHeaderRows.size() == 27);

struct SystemNameRow {
  int Major;
  int Minor;  // -1: any
  std::string_view Name;
};
// Names of the NT family's versions.
constexpr std::array<SystemNameRow, 5> kSystemNames{{
    {4, -1, "Windows NT4"},
    {5, 0, "Windows 2000"},
    {5, 1, "Windows XP"},
    {6, 0, "Windows Vista"},
    {6, 1, "Windows 7"},
}};

std::string JoinedParams() {
  std::string joined;
  for (int k = 1; k <= WideParamCount(); ++k) joined += (k > 1 ? " | " : "") + WideParamStr(k);
  return joined;
}

std::string TimeOfDayNow() { return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")).toStdString(); }

}  // namespace

LogSources HelpLogSources{TimeOfDayNow, GatherLogHeaderFacts};

// [SECTION] Formats

std::optional<std::string> FormatLogText(std::string_view Format, const LogValues& Values) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t k = 0; k < Format.size(); ++k) {
    if (Format[k] != '%') {
      out += Format[k];
      continue;
    }
    if (++k == Format.size()) return std::nullopt;
    const char kind = Format[k];
    if (kind == '%') {
      out += '%';
      continue;
    }
    if (next >= Values.size()) return std::nullopt;
    const LogValue& value = Values[next++];
    if (kind == 's' && value.Text() != nullptr) {
      out += *value.Text();
    } else if (kind == 'd' && value.Number() != nullptr) {
      out += std::to_string(*value.Number());
    } else {
      return std::nullopt;
    }
  }
  return out;
}

// [SECTION] The log

TDLogFile::TDLogFile(std::string Path, bool EnabledValue, bool StampTimesValue, bool WriteHeaderLinesValue,
                     bool KeepExistingValue)
    : Enabled(EnabledValue), StampTimes(StampTimesValue), WriteHeaderLines(WriteHeaderLinesValue),
      KeepExisting(KeepExistingValue) {
  if (Path.empty()) Path = LogFolder + "/" + std::string(LogFileName);
  // A missing or closed folder sends the log to a folder of ours, never to a shared one.
  const std::string folder = FolderWithoutSlashes(Path);
  if (!FolderExistsW(folder) || !IsFolderWritable(folder)) Path = InPrivateFolder(Path);
  LogPath = std::move(Path);
  if (LogPath.empty()) return;
  if (FileExistsNotFolderW(LogPath)) SetAttributes(LogPath, 0);
  if (!KeepExisting) DeleteEntry(LogPath);
  // What stays there and is not a log file of ours (another user's, a link, a second name of some
  // file) is never appended to: the log starts anew in our own folder.
  if (!FreeForOurLog(LogPath)) LogPath = InPrivateFolder(LogPath);
  if (LogPath.empty()) return;
  if (Enabled && WriteHeaderLines) WriteHeader();
}

void TDLogFile::WriteLine(std::string_view Format, const LogValues& Values) const {
  std::string text(Format);
  if (!Values.empty()) text = FormatLogText(Format, Values).value_or(text);
  WriteText(std::move(text));
}

void TDLogFile::Trace(std::string_view Format, const LogValues& Values) const {
  if (Enabled) WriteLine(Format, Values);
}

void TDLogFile::ReportError(std::string_view Format, const LogValues& Values) const {
  const std::string text = FormatLogText(Format, Values).value_or(std::string(Format));
  HelpMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
  // As it stands: a "%" of a path in it is text, not a placeholder.
  if (Enabled) WriteText(text);
}

void TDLogFile::WriteText(std::string Text) const {
  if (Text == "-" || Text == "=") Text = std::string(RuleLength, Text[0]);
  const bool marker = !Text.empty() && (Text[0] == '-' || Text[0] == '=' || Text[0] == '!');
  if (marker) {
    Text.erase(0, 1);
  } else if (StampTimes) {
    Text = HelpLogSources.TimeOfDay() + "   " + Text;
  }
  AppendLine(LogPath, Text);
}

void TDLogFile::WriteHeader() const {
  const LogHeaderFacts facts = HelpLogSources.Facts();
  const HeaderContext context{LogPath, facts};
  for (const HeaderRow& row : kHeaderRows) WriteLine(row.Format, row.Values ? row.Values(context) : LogValues{});
}

void HelpTrace(std::string_view Format, const LogValues& Values) {
  if (HelpLogFile) HelpLogFile->Trace(Format, Values);
}

void HelpReportError(std::string_view Format, const LogValues& Values) {
  if (HelpLogFile) HelpLogFile->ReportError(Format, Values);
}

// [SECTION] The header

LogHeaderFacts GatherLogHeaderFacts() {
  LogHeaderFacts facts;
  facts.DateTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
  const SystemVersionInfo system = SystemVersion();
  facts.SystemName = OperatingSystemName(kThisPlatform, system.Major, system.Minor, system.Name);
  facts.Major = system.Major;
  facts.Minor = system.Minor;
  facts.Build = system.Build;
  facts.ServicePack = system.Description.empty() ? "No Service Pack" : system.Description;
  facts.DecimalSeparator = QLocale::system().decimalPoint().toStdString();
  facts.ExePath = WideParamStr(0);
  facts.ExeVersion = GetFileVersionText(facts.ExePath);
  facts.CalledAs = CommandLine().empty() ? std::string() : CommandLine().front();
  facts.Params = JoinedParams();
  facts.RunDir = RunDir;
  facts.ModuleName = ModuleName;
  facts.ModuleDir = ModuleDir;
  facts.ModulePath = ModulePath;
  facts.ModuleVersion = GetFileVersionText(ModulePath);
  facts.HhInstalled = _hhInstalled;
  facts.HhVerStr = _hhVerStr;
  facts.HhFriendlyVerStr = _hhFriendlyVerStr;
  facts.IeInstalled = _ieInstalled;
  facts.IeVerStr = _ieVerStr;
  facts.IeFriendlyVerStr = _ieFriendlyVerStr;
  return facts;
}

std::string OperatingSystemName(int PlatformId, int Major, int Minor, const std::string& OwnName) {
  if (PlatformId != PlatformNT) return OwnName;
  for (const SystemNameRow& row : kSystemNames)
    if (row.Major == Major && (row.Minor < 0 || row.Minor == Minor)) return std::string(row.Name);
  return "Windows NT";
}

}  // namespace tavrix
