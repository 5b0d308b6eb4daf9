// The diagnostic log: its exact bytes, marker lines and rules, formats filled from typed values,
// error reports written as they stand, and a log that never follows a planted link.
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <array>
#include <filesystem>
#include <functional>

#include "tests/help/HelpTestSupport.h"

namespace tavrix::test::DLogFileTestFile {
namespace {

namespace fs = std::filesystem;

using DLogFileTest = HelpTest;

// Assigned to HelpLogSources.Facts, so that a log's header is made of these values and not of the
// machine's own. The header text in the log fixture has to agree with them: a value changed here
// needs the same change there.
LogHeaderFacts FixedFacts() {
  LogHeaderFacts f;
  f.DateTime = "2024-05-06 07:08:09";
  f.SystemName = "Linux";
  f.Major = 6;
  f.Minor = 1;
  f.Build = 55;
  f.ServicePack = "#1 SMP Debian";
  f.LocaleId = 0x0407;
  f.DecimalSeparator = ",";
  f.ExePath = f.ModulePath = "/opt/tavrix/tavrix";
  f.ExeVersion = f.ModuleVersion = "0.1.0.0";
  f.CalledAs = "./tavrix";
  f.Params = "-debug | x";
  f.RunDir = f.ModuleDir = "/opt/tavrix";
  f.ModuleName = "tavrix";
  f.HhInstalled = true;
  f.HhVerStr = "1.0.0.0";
  f.HhFriendlyVerStr = "< 1.0";
  return f;
}

// The fixture's lines as the log must hold them: one mark, UTF-16LE, CR LF.
std::string ExpectedLogBytes(const std::string& LogPath) {
  // The fixture is decoded as UTF-8 and must hold bare LF line ends: the last replacement puts a
  // CR before each LF, so a CR LF in it would become CR CR LF.
  QString text = QString::fromStdString(ReadBytes(TAVRIX_LOG_FIXTURE));
  text.replace(QStringLiteral("@LOGPATH@"), QString::fromStdString(LogPath));
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  std::string bytes = "\xFF\xFE";
  // The low byte goes first by arithmetic, whatever the byte order of the host: "ü" (U+00FC)
  // becomes FC 00. A character beyond 16 bits arrives as two units, each written the same way.
  for (const char16_t unit : text.toStdU16String()) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// [SECTION] Formats

TEST(LogFormats, PlaceholdersTakeValuesOfTheirKindOnly) {
  struct Row {
    const char* Format;
    LogValues Values;
    // nullopt where the format is refused as a whole: a value of the wrong kind, too few values,
    // an unknown placeholder or a lone % at the end.
    std::optional<std::string> Expected;
  };
  // The count has to match the rows: with fewer rows, the rest of the array would be rows with a
  // null Format.
  const std::array<Row, 9> rows{{
      {"HHelpContext(\"%s\", %d)", {"a.chm", 10}, "HHelpContext(\"a.chm\", 10)"},
      {"%d", {-65520}, "-65520"},
      {"%s", {'x'}, "x"},
      {"100%% of %s", {"it"}, "100% of it"},
      {"%s", {"%d%s"}, "%d%s"},  // a value is never read as a format
      {"%d", {"ten"}, std::nullopt},
      {"%s %s", {"one"}, std::nullopt},
      {"%x", {1}, std::nullopt},
      {"50%", {1}, std::nullopt},
  }};
  for (const Row& row : rows) EXPECT_EQ(FormatLogText(row.Format, row.Values), row.Expected) << row.Format;
  // Too many values are no error, unlike too few: the surplus is ignored.
  EXPECT_EQ(FormatLogText("%s", {"used", "left over"}), "used");
}

TEST(LogFormats, OnlyTheNtFamilyIsNamedByTheTable) {
  struct Row {
    int Platform;
    int Major;
    int Minor;
    const char* Name;
  };
  // NT versions without a name of their own, 6.2 and 10.0 here, fall back to "Windows NT". The
  // last row has the numbers of Windows 7 but another platform, so the system name passed in comes
  // back instead.
  constexpr std::array<Row, 8> rows{{
      {PlatformNT, 4, 7, "Windows NT4"},
      {PlatformNT, 5, 0, "Windows 2000"},
      {PlatformNT, 5, 1, "Windows XP"},
      {PlatformNT, 6, 0, "Windows Vista"},
      {PlatformNT, 6, 1, "Windows 7"},
      {PlatformNT, 6, 2, "Windows NT"},
      {PlatformNT, 10, 0, "Windows NT"},
      {0, 6, 1, "Linux"},
  }};
  for (const Row& row : rows)
    EXPECT_EQ(OperatingSystemName(row.Platform, row.Major, row.Minor, "Linux"), row.Name) << row.Major << "." << row.Minor;
}

// [SECTION] The file

TEST_F(DLogFileTest, TheLogsBytesAreTheFixtures) {
  HelpLogSources.Facts = FixedFacts;
  // The folder must exist, or the log would move to the private folder and LogPath would differ
  // from path. Its space and "ü" take the path in the header beyond ASCII.
  fs::create_directory(Path("Programme für alle"));
  const std::string path = Path("Programme für alle/HHDebug.txt");
  const TDLogFile log(path, true, true, true, false);
  log.Trace("THookHelpSystem.Destroy");
  log.WriteLine("-");
  log.WriteLine("!abc");
  log.WriteLine("");
  log.WriteLine("Bad %d", {"text"});  // a format that does not fit its value: as it stands
  log.WriteLine("Help file %s", {"/x/100%s ü.chm"});
  EXPECT_EQ(log.LogPath, path);
  // Read while the log is still alive, so every line must have reached the file by the time its
  // call returns.
  EXPECT_EQ(ReadBytes(path), ExpectedLogBytes(path));
}

TEST_F(DLogFileTest, OnlyAFileTheLogCreatesBeginsWithTheMark) {
  const std::string path = Path("HHDebug.txt");
  {
    const TDLogFile log(path, true, false, false, false);
    log.WriteLine("one");
    log.WriteLine("two");
  }
  // The last argument keeps the existing file and appends to it. The first log has ended with its
  // block by now.
  const TDLogFile kept(path, true, false, false, true);
  kept.WriteLine("three");
  // The length is given because the text is full of zero bytes, at the first of which a plain C
  // string would end: 2 bytes of mark, 10 for each of "one" and "two" with CR LF, and 14 for
  // "three" make 36.
  EXPECT_EQ(ReadBytes(path), std::string("\xFF\xFEo\0n\0e\0\r\0\n\0t\0w\0o\0\r\0\n\0t\0h\0r\0e\0e\0\r\0\n\0", 36));
}

TEST_F(DLogFileTest, AnOldLogIsDeletedAndWithoutDebugModeNothingIsWritten) {
  const std::string path = Path("HHDebug.txt");
  WriteFile(path, "old");
  // A read-only old log has to go as well, and even with debug mode off, which is the false in the
  // next line.
  chmod(path.c_str(), 0444);
  const TDLogFile log(path, false, true, true, false);
  EXPECT_FALSE(fs::exists(path));
  log.Trace("THookHelpSystem.Destroy");
  log.ReportError("Function %s failed", {"x"});
  EXPECT_FALSE(fs::exists(path));
  ASSERT_EQ(Boxes.size(), 1u);  // the box appears in every mode
  EXPECT_EQ(Boxes[0].Text, "Function x failed");
}

TEST_F(DLogFileTest, AReportIsShownAndLoggedAsItStands) {
  const std::string path = Path("HHDebug.txt");
  const TDLogFile log(path, true, false, false, false);
  // The values hold placeholders themselves, so a second pass of formatting over the finished text
  // would show in the box or in the log. The lone CR does not end the log line.
  log.ReportError("Function ShellExecute(%s)\rReturned: %s", {"/home/%s/%d.chm, -mapid", "[Error:2] File Not Found"});
  log.ReportError("Returned: %d", {"not a number"});
  const std::string first = "Function ShellExecute(/home/%s/%d.chm, -mapid)\rReturned: [Error:2] File Not Found";
  ASSERT_EQ(Boxes.size(), 2u);
  EXPECT_EQ(Boxes[0].Text, first);
  EXPECT_EQ(Boxes[0].Style, MB_ICONEXCLAMATION);
  EXPECT_EQ(Boxes[1].Text, "Returned: %d");
  EXPECT_EQ(ReadLogLines(path), (std::vector<std::string>{first, "Returned: %d"}));
}

TEST_F(DLogFileTest, AFolderThatCannotTakeTheLogSendsItToThePrivateFolder) {
  WriteFile(Path("plain"), "x");
  // A path below a plain file, a folder that does not exist, and the root folder.
  for (const std::string& given : {Path("plain/sub/HHDebug.txt"), Path("missing/HHDebug.txt"), std::string("/HHDebug.txt")}) {
    const TDLogFile log(given, true, false, false, false);
    EXPECT_EQ(log.LogPath, PrivateTempFolder() + "/HHDebug.txt") << given;
    log.WriteLine("moved");
    EXPECT_EQ(ReadLogLines(log.LogPath).back(), "moved");
  }
}

TEST_F(DLogFileTest, ALinkPlantedAtTheLogsPathIsNeverWrittenThrough) {
  const std::string path = Path("HHDebug.txt");
  WriteFile(Path("victim"), "keep");
  fs::create_symlink(Path("victim"), path);
  {
    // Appending opens what is already there, so a link that was followed would show as added bytes
    // in the victim.
    const TDLogFile kept(path, true, false, false, true);
    kept.WriteLine("lost");
  }
  EXPECT_EQ(ReadBytes(Path("victim")), "keep");
  const TDLogFile fresh(path, true, false, false, false);  // deleting the old log removes the link
  fresh.WriteLine("mine");
  EXPECT_FALSE(fs::is_symlink(path));
  EXPECT_EQ(ReadLogLines(path), std::vector<std::string>{"mine"});
  EXPECT_EQ(ReadBytes(Path("victim")), "keep");
}

// A shared program folder: what another user planted at the log's path, or a second name of some
// file of ours, never receives the log; the log starts in the private folder instead.
TEST_F(DLogFileTest, AFileThatIsNoLogOfOursIsNeverAppendedTo) {
  HelpLogSources.Facts = FixedFacts;
  const std::string path = Path("shared/HHDebug.txt");
  const std::string own = PrivateTempFolder() + "/HHDebug.txt";
  struct Row {
    const char* Name;
    std::function<bool()> Plant;  // false: this process cannot plant it
  };
  // The hard link comes first because it needs no special rights: where a file cannot be given
  // away, the skip ends the test only after this row has been checked.
  const std::array<Row, 2> rows{{
      {"a second name of a file of ours",
       [&] {
         WriteFile(Path("shared/secret"), "planted");
         fs::create_hard_link(Path("shared/secret"), path);
         return true;
       }},
      {"another user's file",
       [&] {
         WriteFile(path, "planted");
         // Anyone may write to the file, so it is its owner and not its mode that must keep the
         // log out. The mode is set before the file is given away, since afterwards an ordinary
         // process could no longer change it.
         chmod(path.c_str(), 0666);
         return GiveToAnotherUser(path);
       }},
  }};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    fs::create_directory(Path("shared"));
    // Set separately because the umask may take bits from the mode of a newly created folder.
    chmod(Path("shared").c_str(), 0777);
    if (!row.Plant()) GTEST_SKIP() << "cannot hand a file to another user";
    {
      const TDLogFile log(path, true, false, true, true);
      log.WriteLine("the log's facts");
      EXPECT_EQ(log.LogPath, own);
    }
    EXPECT_EQ(ReadBytes(path), "planted");
    const std::vector<std::string> lines = ReadLogLines(own);
    // Asserted, so that back() is not reached with an empty list.
    ASSERT_EQ(lines.size(), 28u);  // the header and the line
    EXPECT_EQ(lines.back(), "the log's facts");
    fs::remove_all(Path("shared"));
    // Both rows append, so 28 lines left over from the first would upset the count of the second.
    fs::remove(own);
  }
}

// The old log is made writable only as a log of ours: a read-only file that the log's path is a
// second name of keeps its mode, whether the log starts anew or appends.
TEST_F(DLogFileTest, AReadOnlyFileWithASecondNameAtTheLogsPathKeepsItsMode) {
  const std::string path = Path("HHDebug.txt");
  const std::string secret = Path("secret");
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "appending" : "starting anew");
    WriteFile(secret, "planted");
    fs::permissions(secret, fs::perms::owner_read, fs::perm_options::replace);
    // Both names share one file and thus one mode: making the log's path writable would show on
    // the secret.
    fs::create_hard_link(secret, path);
    {
      const TDLogFile log(path, true, false, false, keep);
      log.WriteLine("the log's facts");
    }
    EXPECT_EQ(fs::status(secret).permissions(), fs::perms::owner_read);
    EXPECT_EQ(ReadBytes(secret), "planted");
    // Both names must go before the next round, as a hard link cannot be created over an existing
    // path.
    fs::remove(path);
    fs::remove(secret);
  }
}

TEST_F(DLogFileTest, AnotherUsersFilePutInPlaceOfTheLogGetsNoLine) {
  const std::string path = Path("HHDebug.txt");
  // The log starts on a file of its own and the swap comes later, so a check made only at the
  // start would miss it: the file has to be judged again when a line is written.
  const TDLogFile log(path, true, false, false, false);
  log.WriteLine("mine");
  fs::remove(path);
  WriteFile(path, "planted");
  chmod(path.c_str(), 0666);
  if (!GiveToAnotherUser(path)) GTEST_SKIP() << "cannot hand a file to another user";
  log.WriteLine("the log's facts");
  log.ReportError("Function %s failed", {"x"});
  EXPECT_EQ(ReadBytes(path), "planted");
}

// No TDLogFile is built here. Without one not even the box appears, whereas a log with debug mode
// off still shows it.
TEST_F(DLogFileTest, TraceAndReportDoNothingWithoutALog) {
  HelpTrace("THookHelpSystem.Destroy");
  HelpReportError("Function %s", {"x"});
  EXPECT_TRUE(Boxes.empty());
}

}  // namespace
}  // namespace tavrix::test::DLogFileTestFile
