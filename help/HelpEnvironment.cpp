// The start of the help integration's environment, and file versions.
#include "help/HelpEnvironment.h"

#include <array>
#include <filesystem>
#include <system_error>
#include <tuple>

#include "help/DLogFile.h"
#include "help/HelpText.h"
#include "help/HtmlHelpBinding.h"
#include "platform/SystemFacts.h"

namespace tavrix {

// Fills a set of process-wide globals once at start, clears the texts at the end, and turns files
// into four-part versions and release names. StartHelpEnvironment works in dependency order: the
// program's path gives its folder, the folder gives the log's place and the debug switch, and the
// log, created last, may read the finished values back for its header. Version lookups pass
// through GetFileVersionParts, whose empty Text is the sign of failure that later steps test.
bool WidePlatform = false;
std::string ModulePath;
std::string ModuleDir;
std::string ModuleName;
std::string RunDir;
std::string LogFolder;
bool HelpDebugMode = false;
std::string _hhVerStr;
bool _hhInstalled = false;
std::string _hhFriendlyVerStr;
std::string _ieVerStr;
bool _ieInstalled = false;
std::string _ieFriendlyVerStr;

namespace {

enum class VersionTest { Above, Equal, AtLeast, Below };

// Test is applied to the sign of CompareVersions with the file's version first, so Above means the
// file is newer than Version.
struct FriendlyRow {
  VersionTest Test;
  std::array<std::uint16_t, 4> Version;
  std::string_view Name;
};
// Releases of the help control by their file versions; the first row whose test holds names it.
constexpr std::array<FriendlyRow, 16> kHtmlHelpReleases{{
    {VersionTest::Above,   {5, 2, 3669, 0},  "> 1.4a"},
    {VersionTest::Equal,   {5, 2, 3669, 0},  "1.4a"},
    {VersionTest::AtLeast, {5, 2, 3626, 0},  "1.4"},
    {VersionTest::AtLeast, {4, 74, 9273, 0}, "1.33"},
    {VersionTest::AtLeast, {4, 74, 8857, 0}, "1.32"},
    {VersionTest::AtLeast, {4, 74, 8793, 0}, "1.31"},
    {VersionTest::AtLeast, {4, 74, 8702, 0}, "1.3"},
    {VersionTest::AtLeast, {4, 73, 8561, 0}, "1.22"},
    {VersionTest::AtLeast, {4, 73, 8474, 0}, "1.21a"},
    {VersionTest::AtLeast, {4, 73, 8412, 0}, "1.21"},
    {VersionTest::AtLeast, {4, 73, 8252, 0}, "1.2"},
    {VersionTest::AtLeast, {4, 72, 8164, 0}, "1.1b"},
    {VersionTest::AtLeast, {4, 72, 7325, 0}, "1.1a"},
    {VersionTest::AtLeast, {4, 72, 7323, 0}, "1.1"},
    {VersionTest::AtLeast, {4, 72, 7290, 0}, "1.0"},
    {VersionTest::Below,   {4, 72, 7290, 0}, "< 1.0"},
}};
static_assert(kHtmlHelpReleases.size() == 16);

bool Holds(VersionTest Test, int Comparison) {
  switch (Test) {
    case VersionTest::Above: return Comparison > 0;
    case VersionTest::Equal: return Comparison == 0;
    case VersionTest::AtLeast: return Comparison >= 0;
    case VersionTest::Below: return Comparison < 0;
  }
  return false;
}

// Text stays empty because CompareVersions looks at the four numbers alone.
TFileVersion VersionOf(const std::array<std::uint16_t, 4>& Numbers) {
  return {Numbers[0], Numbers[1], Numbers[2], Numbers[3], {}};
}

std::string FolderWithoutSlashes(const std::string& Path) {
  std::string folder = ExtractFolderPartW(Path);
  StripTrailingW(folder, '/');
  return folder;
}

// Compares the files themselves, not the spelling of their paths, so a link to the program counts
// as the program. The error_code form makes a failed lookup answer false instead of throwing.
bool SameFile(const std::string& A, const std::string& B) {
  std::error_code error;
  return std::filesystem::equivalent(A, B, error) && !error;
}

std::vector<std::string> ProgramArguments() {
  std::vector<std::string> arguments;
  for (int k = 1; k <= WideParamCount(); ++k) arguments.push_back(WideParamStr(k));
  return arguments;
}

}  // namespace

// [SECTION] Start and end

void StartHelpEnvironment() {
  WidePlatform = true;
  ModulePath = ModuleFileName();
  ModuleDir = FolderWithoutSlashes(ModulePath);
  ModuleName = ExtractNamePartW(ModulePath);
  RunDir = FolderWithoutSlashes(WideParamStr(0));
  LogFolder = IsFolderWritable(ModuleDir) ? ModuleDir : PrivateTempFolder();
  // The switch file only has to exist; its content is not read.
  HelpDebugMode = FileExistsNotFolderW(ModuleDir + "/" + DebugSwitchFile) || HelpDebugRequested(ProgramArguments());
  _hhVerStr = GetFileVersionText(GetHtmlHelpControlPath());
  _hhInstalled = !_hhVerStr.empty();
  _hhFriendlyVerStr = FriendlyHtmlHelpVersion();
  // No browser can be asked for its version here.
  _ieVerStr.clear();
  _ieInstalled = false;
  _ieFriendlyVerStr.clear();
  // Must stay last: in debug mode the constructor writes the header, which reads the globals set
  // above. With debug mode off it writes nothing but still deletes an old log, as KeepExisting is
  // false.
  HelpLogFile = std::make_unique<TDLogFile>(LogFolder + "/" + std::string(LogFileName), HelpDebugMode, true, true, false);
}

void EndHelpEnvironment() {
  // From here on HelpTrace and HelpReportError do nothing. The flags below keep their values; only
  // texts are cleared.
  HelpLogFile.reset();
  for (std::string* text : {&ModulePath, &ModuleDir, &ModuleName, &RunDir, &LogFolder, &_hhVerStr,
                            &_hhFriendlyVerStr, &_ieVerStr, &_ieFriendlyVerStr})
    text->clear();
}

bool HelpDebugRequested(const std::vector<std::string>& Arguments) {
  // Taken by value, so lowering the letters leaves the caller's list as it was.
  for (std::string argument : Arguments) {
    for (char& ch : argument)
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    if (argument == "/debug" || argument == "-debug") return true;
  }
  return false;
}

// [SECTION] Versions

TFileVersion GetFileVersionParts(const std::string& FileName) {
  TFileVersion version;
  if (!FileExistsNotFolderW(FileName)) return version;
  std::optional<FileVersionNumbers> numbers;
  if (SameFile(FileName, ModuleFileName()))
    numbers = ProgramVersion();
  else
    numbers = SharedLibraryVersion(FileName);
  if (!numbers) return version;
  version.Major = numbers->Major;
  version.Minor = numbers->Minor;
  version.Release = numbers->Release;
  version.Build = numbers->Build;
  version.Text = std::to_string(version.Major) + "." + std::to_string(version.Minor) + "." +
                 std::to_string(version.Release) + "." + std::to_string(version.Build);
  return version;
}

std::string GetFileVersionText(const std::string& FileName) { return GetFileVersionParts(FileName).Text; }

int CompareVersions(const TFileVersion& A, const TFileVersion& B) {
  // Tuples compare left to right: 4.74.8702.0 against 4.73.8561.0 is settled by 74 > 73 and gives
  // 1.
  const auto a = std::tie(A.Major, A.Minor, A.Release, A.Build);
  const auto b = std::tie(B.Major, B.Minor, B.Release, B.Build);
  return a < b ? -1 : (b < a ? 1 : 0);
}

std::string FriendlyHtmlHelpVersion() {
  const TFileVersion version = GetFileVersionParts(GetHtmlHelpControlPath());
  // Without this test the zeros of a failed lookup would match the last row and be named "< 1.0".
  return version.Text.empty() ? std::string() : FriendlyHtmlHelpVersionOf(version);
}

std::string FriendlyHtmlHelpVersionOf(const TFileVersion& V) {
  // Rows must run from newest to oldest, since AtLeast also holds for every later version:
  // 4.74.8900.0 fails the rows down to 4.74.9273.0 and stops at 4.74.8857.0, "1.32".
  for (const FriendlyRow& row : kHtmlHelpReleases)
    if (Holds(row.Test, CompareVersions(V, VersionOf(row.Version)))) return std::string(row.Name);
  // Not reached with the present table, whose last two rows split all remaining versions at
  // 4.72.7290.0.
  return {};
}

}  // namespace tavrix
