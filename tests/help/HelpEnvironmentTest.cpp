// The help environment's start: debug mode, the log's folder and fate, and the help control's
// version, present and absent.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#include "tests/help/HelpTestSupport.h"

namespace tavrix::test::HelpEnvironmentTestFile {
namespace {

namespace fs = std::filesystem;

// Runs the help environment's start and end against folders built on disk, then checks the globals
// it sets and the log file it leaves. A test first sets the program file, the command line and,
// where needed, the library folders, because StartHelpEnvironment reads them; only then do
// HelpDebugMode, LogFolder and the _hh values hold anything to check. Tests that loop over rows
// call EndHelpEnvironment before the next start, so that one row's state does not reach the next.
// The last tests skip the start and call the version functions directly with file names and number
// sets.
class HelpEnvironmentTest : public HelpTest {
 protected:
  // A program "tavrix" in Folder, called with Arguments; Folder need not exist.
  void Program(const std::string& Folder, std::vector<std::string> Arguments = {}) {
    // The program's path and argument zero differ on purpose: the log header shows both, and a
    // test can tell which one it got.
    ProgramFileOverride = Folder + "/tavrix";
    Arguments.insert(Arguments.begin(), "./tavrix");
    SetCommandLine(std::move(Arguments));
  }
  // A library folder holding chmlib's file of Version, with the link the linker looks for.
  std::string LibraryFolderWith(const std::string& Version) {
    const std::string folder = Path("lib");
    fs::create_directories(folder);
    WriteFile(folder + "/libchm.so." + Version, "not really a library");
    // The link's target is relative, so it resolves inside the same folder. The file's content is
    // no library, so the version can only come from the name the link leads to.
    fs::create_symlink("libchm.so." + Version, folder + "/libchm.so.1");
    return folder;
  }
};

TEST_F(HelpEnvironmentTest, DebugModeComesFromTheSwitchFileOrAWholeArgument) {
  enum class Entry { None, File, Folder };
  struct Row {
    std::vector<std::string> Arguments;
    Entry DebugEntry;  // "debug.debug" beside the program
    bool Debug;
  };
  // The switch is a whole argument, in either case, after one dash or a slash: "-DEBUG" and
  // "/Debug" count, while "--debug", "-debugx" and a bare "debug" do not.
  const std::array<Row, 9> rows{{
      {{"x", "-DEBUG"}, Entry::None, true},
      {{"/Debug"}, Entry::None, true},
      {{"--debug"}, Entry::None, false},
      {{"-debugx"}, Entry::None, false},
      {{"debug"}, Entry::None, false},
      {{"", "-debug"}, Entry::None, false},  // the arguments end at the first empty one
      {{}, Entry::File, true},
      {{}, Entry::Folder, false},
      {{"-help"}, Entry::None, false},
  }};
  int k = 0;
  for (const Row& row : rows) {
    // Each row gets a folder of its own, since a switch file or log left by an earlier row would
    // change the result.
    const std::string folder = Path("prog" + std::to_string(k++));
    fs::create_directory(folder);
    // The switch file is empty: its presence alone turns debug mode on. A folder of the same name
    // must not.
    if (row.DebugEntry == Entry::File) WriteFile(folder + "/debug.debug", "");
    if (row.DebugEntry == Entry::Folder) fs::create_directory(folder + "/debug.debug");
    Program(folder, row.Arguments);
    StartHelpEnvironment();
    EXPECT_EQ(HelpDebugMode, row.Debug) << folder;
    EXPECT_EQ(fs::exists(folder + "/HHDebug.txt"), row.Debug) << folder;
    EndHelpEnvironment();
  }
}

TEST_F(HelpEnvironmentTest, TheOldLogGoesAtStartAndWithoutDebugModeNoneIsMade) {
  fs::create_directory(Path("prog"));
  WriteFile(Path("prog/HHDebug.txt"), "old");
  Program(Path("prog"));
  StartHelpEnvironment();
  EXPECT_EQ(LogFolder, Path("prog"));
  EXPECT_FALSE(fs::exists(Path("prog/HHDebug.txt")));
  // Neither a trace nor an error report may create the log when debug mode is off, so the file is
  // looked for only after both calls and the end.
  HelpTrace("THookHelpSystem.Destroy");
  HelpReportError("MS Html Help is not installed on this PC.");
  EndHelpEnvironment();
  EXPECT_FALSE(fs::exists(Path("prog/HHDebug.txt")));
}

TEST_F(HelpEnvironmentTest, AProgramFolderThatCannotBeWrittenSendsTheLogToThePrivateFolder) {
  WriteFile(Path("plain"), "x");
  Program(Path("plain/sub"), {"-debug"});  // a folder under a file: never created, even by root
  StartHelpEnvironment();
  const std::string own = Path("tmp") + "/tavrix-" + std::to_string(geteuid());
  EXPECT_EQ(LogFolder, own);
  // Stops the test here if there is no log, because the next check dereferences it.
  ASSERT_TRUE(HelpLogFile);
  EXPECT_EQ(HelpLogFile->LogPath, own + "/HHDebug.txt");
  EXPECT_EQ(ReadLogLines(own + "/HHDebug.txt").size(), 27u);
}

TEST_F(HelpEnvironmentTest, AReadOnlyProgramFolderSendsTheLogToThePrivateFolder) {
  fs::create_directory(Path("ro"));
  chmod(Path("ro").c_str(), 0555);
  Program(Path("ro"), {"-debug"});
  // Permission bits do not hold back root, so the start has to run as a plain user for the folder
  // to be truly read-only. The finding comes back as text and is checked out here. Both returns
  // must have one type, hence the explicit std::string around the conditional.
  const std::string answer = AskAsPlainUser([] {
    StartHelpEnvironment();
    if (LogFolder != PrivateTempFolder()) return "the log went to " + LogFolder;
    return std::string(fs::exists(LogFolder + "/HHDebug.txt") ? "logged in the private folder" : "no log");
  });
  // Write permission comes back before the checks, so the folder is left writable whatever they
  // find.
  chmod(Path("ro").c_str(), 0755);
  EXPECT_EQ(answer, "logged in the private folder");
  EXPECT_TRUE(fs::is_empty(Path("ro")));
}

TEST_F(HelpEnvironmentTest, TheHeaderShowsThisRunsFacts) {
  fs::create_directory(Path("prog"));
  Program(Path("prog"), {"-debug", "x"});
  LibraryFoldersOverride = {LibraryFolderWith("1.0.0")};
  StartHelpEnvironment();
  const std::vector<std::string> lines = ReadLogLines(Path("prog/HHDebug.txt"));
  ASSERT_EQ(lines.size(), 27u);
  EXPECT_EQ(lines[1], "Log File:             \t" + Path("prog/HHDebug.txt"));
  EXPECT_EQ(lines[11], "Actual CmdLine =  \t./tavrix");
  EXPECT_EQ(lines[12], "Cmdline Param(s) =  \t-debug | x");
  EXPECT_EQ(lines[14], "_ModuleName =       \ttavrix");
  EXPECT_EQ(lines[16], "_ModulePath =        \t" + Path("prog/tavrix"));
  EXPECT_EQ(lines[19], "_hhInstalled =      \tYES");
  // The file name carries three numbers, 1.0.0; the missing fourth is filled with 0.
  EXPECT_EQ(lines[20], "_hhVerStr =         \t1.0.0.0");
  EXPECT_EQ(lines[23], "_ieInstalled =      \tNO");
}

// [SECTION] The help control's version

TEST_F(HelpEnvironmentTest, TheControlsVersionComesFromTheLibrarysName) {
  struct Row {
    const char* File;      // chmlib's file in a library folder; null for none
    const char* Variable;  // the environment's path to the library; null for none
    const char* Version;
    const char* Friendly;
  };
  constexpr std::array<Row, 4> rows{{
      {"1.0.0", nullptr, "1.0.0.0", "< 1.0"},
      {nullptr, "%TAVRIX_TEST_LIB%/libchm.so.5.2.3790", "5.2.3790.0", "> 1.4a"},
      {"1.0.0", "%TAVRIX_TEST_LIB%/missing.so.1", "1.0.0.0", "< 1.0"},  // named but missing
      {nullptr, nullptr, "", ""},
  }};
  int k = 0;
  for (const Row& row : rows) {
    const std::string folder = Path("case" + std::to_string(k++));
    fs::create_directories(folder + "/lib");
    fs::create_directories(folder + "/prog");
    if (row.File != nullptr) {
      WriteFile(folder + "/lib/libchm.so." + row.File, "");
      fs::create_symlink(std::string("libchm.so.") + row.File, folder + "/lib/libchm.so.1");
    }
    // This file lies in every row's folder but outside "lib", so only the variable can lead to it;
    // the first and last rows show that it is not picked up otherwise.
    WriteFile(folder + "/libchm.so.5.2.3790", "");
    ScopedVariable root("TAVRIX_TEST_LIB", folder);
    ScopedVariable named(HtmlHelpLibraryVariable,
                         row.Variable ? std::optional<std::string>(row.Variable) : std::nullopt);
    LibraryFoldersOverride = {folder + "/lib"};
    Program(folder + "/prog");
    StartHelpEnvironment();
    EXPECT_EQ(_hhVerStr, row.Version) << folder;
    // Installed and a non-empty version go together: the row with neither file nor variable
    // expects false and empty texts.
    EXPECT_EQ(_hhInstalled, *row.Version != '\0') << folder;
    EXPECT_EQ(_hhFriendlyVerStr, row.Friendly) << folder;
    EXPECT_FALSE(_ieInstalled);
    EndHelpEnvironment();
  }
}

// Unlike the tests above, this one makes no library, so it passes only where a real one can be
// found.
TEST_F(HelpEnvironmentTest, TheInstalledHelpLibraryHasAVersion) {
  fs::create_directory(Path("prog"));
  Program(Path("prog"));
  StartHelpEnvironment();
  EXPECT_TRUE(_hhInstalled) << GetHtmlHelpControlPath();
  EXPECT_FALSE(_hhVerStr.empty());
}

TEST_F(HelpEnvironmentTest, FilesHaveVersionsOnlyAsProgramOrSharedLibrary) {
  ProgramFileOverride = Path("tavrix");
  struct Row {
    const char* Name;
    const char* Version;
  };
  const FileVersionNumbers own = ProgramVersion();
  // The rows keep a bare pointer into this string, so it must outlive them and stay unchanged.
  const std::string ownText = std::to_string(own.Major) + "." + std::to_string(own.Minor) + "." +
                              std::to_string(own.Release) + "." + std::to_string(own.Build);
  // At most four numbers are taken from a name, so 2.3.4.5.6 gives 2.3.4.5. A library name without
  // numbers gives zeros, while 70000, above 65535, gives an empty text instead of a cut-off
  // number.
  const std::array<Row, 6> rows{{
      {"tavrix", ownText.c_str()},  // the build's version, not a name's
      {"libx.so.2.3.4.5.6", "2.3.4.5"},
      {"libx.so", "0.0.0.0"},
      {"libx.so.70000", ""},
      {"notes.txt", ""},
      {"libx.sox.1", ""},
  }};
  for (const Row& row : rows) {
    WriteFile(Path(row.Name), "");
    EXPECT_EQ(GetFileVersionText(Path(row.Name)), row.Version) << row.Name;
  }
  // A folder has no version even when its name looks like a shared library's, and neither has an
  // empty path.
  fs::create_directory(Path("libdir.so.1"));
  EXPECT_EQ(GetFileVersionParts(Path("libdir.so.1")).Text, "");
  EXPECT_EQ(GetFileVersionParts("").Text, "");
}

TEST(HelpVersions, ReleaseNamesFollowTheTableOfVersions) {
  struct Row {
    TFileVersion Version;
    const char* Name;
  };
  // The rows sit on the edges of the table: 5.2.3669.0 is the first "1.4a", and 5.2.3668.65535,
  // one step below, is still "1.4". Versions past the table's ends get "> 1.4a" or "< 1.0".
  const std::array<Row, 7> rows{{
      {{5, 2, 3790, 2453, {}}, "> 1.4a"},
      {{5, 2, 3669, 0, {}}, "1.4a"},
      {{5, 2, 3668, 65535, {}}, "1.4"},
      {{4, 74, 8702, 0, {}}, "1.3"},
      {{4, 72, 7290, 0, {}}, "1.0"},
      {{4, 72, 7289, 0, {}}, "< 1.0"},
      {{1, 0, 0, 0, {}}, "< 1.0"},
  }};
  for (const Row& row : rows) EXPECT_EQ(FriendlyHtmlHelpVersionOf(row.Version), row.Name) << row.Name;
}

TEST(HelpVersions, VersionsCompareAsUnsignedNumbersMajorFirst) {
  // Read as signed 16-bit numbers, 65535 would be -1 and 40000 would be negative too, and both
  // comparisons would turn round.
  EXPECT_EQ(CompareVersions({65535, 0, 0, 0, {}}, {1, 0, 0, 0, {}}), 1);
  EXPECT_EQ(CompareVersions({1, 2, 3, 4, {}}, {1, 2, 3, 4, {}}), 0);
  // The second number decides, 2 against 3, although the later ones are larger on the left.
  EXPECT_EQ(CompareVersions({1, 2, 3, 4, {}}, {1, 3, 0, 0, {}}), -1);
  EXPECT_EQ(CompareVersions({1, 2, 3, 40000, {}}, {1, 2, 3, 4, {}}), 1);
}

}  // namespace
}  // namespace tavrix::test::HelpEnvironmentTestFile
