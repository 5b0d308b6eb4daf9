// The help integration's text, path and file routines: Linux paths, 1-based positions, the
// writable-folder probe and the private temporary folder.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "tests/help/HelpTestSupport.h"

namespace tavrix::test::HelpTextTestFile {
namespace {

namespace fs = std::filesystem;

using HelpTextTest = HelpTest;

// Reads the mode with lstat, so for a link the answer is the link's own mode and not its target's.
// A path that cannot be read gives 0, because the zeroed struct stays as it was.
unsigned ModeOf(const std::string& Path) {
  struct stat info {};
  lstat(Path.c_str(), &info);
  // Drops the file type and keeps the permission bits with setuid, setgid and sticky: 0100644
  // becomes 0644.
  return info.st_mode & 07777;
}

// [SECTION] Path parts and text

TEST(HelpTextRoutines, PathsSplitAtTheLastSlashOnly) {
  // In each row Folder followed by Name gives Path back, so the slash belongs to the folder and
  // nothing is lost in the split.
  struct Row {
    const char* Path;
    const char* Folder;
    const char* Name;
  };
  constexpr std::array<Row, 6> rows{{
      {"/a/b.txt", "/a/", "b.txt"},
      {"b.txt", "", "b.txt"},
      {"/b", "/", "b"},
      {"a/b/", "a/b/", ""},
      {"x:b.txt", "", "x:b.txt"},  // a colon is part of a Linux name
      {"", "", ""},
  }};
  for (const Row& row : rows) {
    EXPECT_EQ(ExtractFolderPartW(row.Path), row.Folder) << row.Path;
    EXPECT_EQ(ExtractNamePartW(row.Path), row.Name) << row.Path;
  }
  // Each character of the first argument is a delimiter of its own, and the last hit in the text
  // wins: the colon stands at 2, the slash at 4. Without a hit the result is 0.
  EXPECT_EQ(LastDelimiterPosW("/:", "a:b/c"), 4);
  EXPECT_EQ(LastDelimiterPosW("/", "abc"), 0);
}

TEST(HelpTextRoutines, StrippingRemovesEveryCopyAtItsEnd) {
  struct Row {
    const char* Text;
    const char* Trailing;  // StripTrailingW of "/"
    const char* Both;      // StripBothW of "/"
  };
  constexpr std::array<Row, 4> rows{{
      {"/a/b//", "/a/b", "a/b"},
      {"", "", ""},
      {"///", "", ""},
      {"a/b", "a/b", "a/b"},
  }};
  for (const Row& row : rows) {
    // Both routines change the string they are given, so each gets its own copy of the row's text.
    std::string trailing = row.Text, both = row.Text;
    StripTrailingW(trailing, '/');
    StripBothW(both, '/');
    EXPECT_EQ(trailing, row.Trailing) << row.Text;
    EXPECT_EQ(both, row.Both) << row.Text;
  }
}

TEST(HelpTextRoutines, SuffixIsRemovedInAnyCaseOnlyWhenTheTextEndsWithIt) {
  struct Row {
    const char* Text;
    const char* Suffix;
    const char* Expected;
  };
  // The fourth row's suffix is longer than the text, 11 characters against 2, although it ends in
  // that text. A start position reckoned as text length less suffix length would be -9 there.
  constexpr std::array<Row, 5> rows{{
      {"\"/usr/bin/viewer\" %1", "%1", "\"/usr/bin/viewer\" "},
      {"\"/usr/bin/viewer\" %2", "%1", "\"/usr/bin/viewer\" %2"},
      {"SETUP.EXE", ".exe", "SETUP"},
      {"%1", "a longer %1", "%1"},
      {"ab", "", "ab"},
  }};
  for (const Row& row : rows) {
    std::string text = row.Text;
    RemoveSuffixNoCase(text, row.Suffix);
    EXPECT_EQ(text, row.Expected) << row.Text;
  }
}

TEST(HelpTextRoutines, PositionsCountFromOneAndAnEmptySubIsNowhere) {
  struct Row {
    const char* Sub;
    const char* Text;
    int Position;
  };
  // std::string::find reports an empty search text at index 0, which would turn into position 1.
  // The first row holds the routine to 0, the same answer as for a text that is not there.
  constexpr std::array<Row, 5> rows{{
      {"", "abc", 0}, {"b", "abc", 2}, {"abc", "abc", 1}, {"x", "abc", 0}, {"c", "", 0},
  }};
  for (const Row& row : rows) EXPECT_EQ(WidePos(row.Sub, row.Text), row.Position) << row.Sub << " in " << row.Text;
}

TEST(HelpTextRoutines, ReplacingAllEndsEvenWhenTheReplacementHoldsTheFindText) {
  struct Row {
    const char* Text;
    const char* Find;
    const char* Replacement;
    const char* Expected;
    int Count;
  };
  // In the fourth row "abb" becomes "ab" and then "a", since the replacement and the letter after
  // it form a new match. In the third row "x" becomes "xx" and stays so: a match lying wholly
  // inside the replacement is passed over.
  constexpr std::array<Row, 5> rows{{
      {"My%20Help%20File.chm", "%20", " ", "My Help File.chm", 2},
      {"a\\b\\c", "\\", "\\\\", "a\\\\b\\\\c", 2},  // would never end by repeating the first
      {"x", "x", "xx", "xx", 1},
      {"abb", "ab", "a", "a", 2},  // a replacement that forms the text again is replaced again
      {"abc", "", "-", "abc", 0},
  }};
  for (const Row& row : rows) {
    std::string text = row.Text;
    EXPECT_EQ(ReplaceAllWide(text, row.Find, row.Replacement), row.Count) << row.Text;
    EXPECT_EQ(text, row.Expected) << row.Text;
  }
  std::string text = "a\\b";
  // The result is the 1-based position of the match that was replaced, not a count. 0 means
  // nothing was found and the text is unchanged.
  EXPECT_EQ(ReplaceFirstWide(text, "\\", "/"), 2);
  EXPECT_EQ(ReplaceFirstWide(text, "\\", "/"), 0);
  EXPECT_EQ(text, "a/b");
}

// [SECTION] Command line and environment

TEST_F(HelpTextTest, ParametersAreCountedUpToTheFirstEmptyOne) {
  ProgramFileOverride = "/opt/tavrix/tavrix";
  // The empty argument ends the count at 2, although "d" follows it. An index past the end, such
  // as 9 below, gives an empty string and no error.
  SetCommandLine({"./tavrix", "a b", "c", "", "d"});
  EXPECT_EQ(WideParamCount(), 2);
  EXPECT_EQ(WideParamStr(0), "/opt/tavrix/tavrix");  // the program file, not as it was typed
  EXPECT_EQ(WideParamStr(1), "a b");
  EXPECT_EQ(WideParamStr(2), "c");
  EXPECT_EQ(WideParamStr(9), "");
  SetCommandLine({"./tavrix"});
  EXPECT_EQ(WideParamCount(), 0);
}

TEST_F(HelpTextTest, EnvironmentReferencesOfSetVariablesAreExpanded) {
  ScopedVariable set("TAVRIX_TEST_ROOT", "/opt/x");
  ScopedVariable unset("TAVRIX_TEST_UNSET", std::nullopt);
  // The value alone is as long as the limit. The slash before the reference in the last row takes
  // the result one character past it, and the answer is then empty rather than cut short.
  ScopedVariable huge("TAVRIX_TEST_HUGE", std::string(MaxExpandedLength, 'h'));
  struct Row {
    const char* Text;
    const char* Expected;
  };
  // In the fourth row the first two percent signs enclose " of ", which names no set variable. The
  // second sign must still be free to open the reference that follows, or the root would stay
  // unexpanded.
  constexpr std::array<Row, 6> rows{{
      {"%TAVRIX_TEST_ROOT%/lib/libchm.so.1", "/opt/x/lib/libchm.so.1"},
      {"%TAVRIX_TEST_UNSET%/a", "%TAVRIX_TEST_UNSET%/a"},
      {"100%", "100%"},
      {"50% of %TAVRIX_TEST_ROOT%", "50% of /opt/x"},
      {"%%", "%%"},
      {"/%TAVRIX_TEST_HUGE%", ""},  // longer than the expansion may be
  }};
  for (const Row& row : rows) EXPECT_EQ(ExpandEnvironment(row.Text), row.Expected) << row.Text;
}

// [SECTION] Files and folders

TEST_F(HelpTextTest, FilesAndFoldersAreToldApart) {
  fs::create_directory(Path("dir"));
  WriteFile(Path("file"), "x");
  fs::create_symlink(Path("file"), Path("link"));
  struct Row {
    std::string Name;
    bool File;
    bool Folder;
  };
  // A link to a file counts as a file, and slashes after a folder's name do not hide the folder.
  const std::array<Row, 6> rows{{
      {Path("file"), true, false},
      {Path("link"), true, false},
      {Path("dir"), false, true},
      {Path("dir") + "//", false, true},
      {Path("missing"), false, false},
      {"", false, false},
  }};
  for (const Row& row : rows) {
    EXPECT_EQ(FileExistsNotFolderW(row.Name), row.File) << row.Name;
    EXPECT_EQ(FolderExistsW(row.Name), row.Folder) << row.Name;
  }
}

TEST_F(HelpTextTest, AWritableFolderTakesTheProbeAndKeepsNothing) {
  fs::create_directory(Path("dir"));
  EXPECT_TRUE(IsFolderWritable(Path("dir") + "/"));
  EXPECT_TRUE(fs::is_empty(Path("dir")));
}

TEST_F(HelpTextTest, FoldersThatCannotTakeAFileAreNotWritable) {
  WriteFile(Path("plain"), "x");
  EXPECT_FALSE(IsFolderWritable(Path("plain") + "/sub"));  // a folder under a file
  EXPECT_FALSE(IsFolderWritable(Path("missing")));
  EXPECT_FALSE(IsFolderWritable("/proc"));  // closed even to root
}

TEST_F(HelpTextTest, AReadOnlyFolderIsNotWritableAndKeepsNoFile) {
  fs::create_directory(Path("ro"));
  chmod(Path("ro").c_str(), 0555);
  // Root may write into a folder whatever its mode says, so the question is asked as a plain user.
  // Asked as root, a mode of 0555 would prove nothing.
  const std::string answer = AskAsPlainUser(
      [&] { return std::string(IsFolderWritable(Path("ro")) ? "writable" : "not writable"); });
  // Write permission comes back before the expectations: without it a plain user could not delete
  // a file left inside.
  chmod(Path("ro").c_str(), 0755);
  EXPECT_EQ(answer, "not writable");
  EXPECT_TRUE(fs::is_empty(Path("ro")));
}

// A probe left by a crash, or an entry someone planted under the probe's name: the folder still
// counts as writable, and the entry stays exactly as it was.
TEST_F(HelpTextTest, EntriesUnderTheProbesNameNeitherChangeNorDecideTheAnswer) {
  // This must be the very name IsFolderWritable gives its probe. With another name the planted
  // entries would be in nobody's way, and the test would pass without testing them.
  const std::string probe = Path("dir/$_Temp_$.$$$");
  struct Row {
    const char* Case;
    std::function<bool()> Plant;  // false: this process cannot plant it
  };
  const std::array<Row, 4> rows{{
      {"a probe left by a crash", [&] { WriteFile(probe, "left"); return true; }},
      {"another user's file",
       [&] {
         WriteFile(probe, "planted");
         // Open to all for writing, so the file's mode does not by itself keep the probe from
         // changing it.
         chmod(probe.c_str(), 0666);
         return GiveToAnotherUser(probe);
       }},
      {"a link to a file elsewhere",
       [&] {
         fs::create_symlink(Path("victim"), probe);
         return true;
       }},
      {"a folder", [&] { return fs::create_directory(probe); }},
  }};
  // The link row points here. A probe that wrote through the link would change these bytes, which
  // are compared after the loop.
  WriteFile(Path("victim"), "keep");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Case);
    fs::create_directory(Path("dir"));
    if (!row.Plant()) {
      // A Plant that fails may already have written its file. Left there, it would make the next
      // row's create_symlink throw.
      fs::remove_all(Path("dir"));
      continue;  // another user's file needs root, which CI has
    }
    struct stat before {};
    ASSERT_EQ(lstat(probe.c_str(), &before), 0);
    // symlink_status does not follow links, so the link row does not read the victim's bytes. For
    // a link or a folder the string stays empty and the comparison of contents below is skipped.
    const std::string bytes = fs::is_regular_file(fs::symlink_status(probe)) ? ReadBytes(probe) : "";
    EXPECT_TRUE(IsFolderWritable(Path("dir")));
    struct stat after {};
    ASSERT_EQ(lstat(probe.c_str(), &after), 0);
    // Another inode number would show that the entry was deleted and made anew, even with the same
    // contents and mode.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    if (!bytes.empty()) {
      EXPECT_EQ(ReadBytes(probe), bytes);
    }
    // Nothing but the planted entry is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(Path("dir")), fs::directory_iterator()), 1);
    fs::remove_all(Path("dir"));
  }
  EXPECT_EQ(ReadBytes(Path("victim")), "keep");
}

// Two starts of the program at once probe the same folder: neither may find it closed.
TEST_F(HelpTextTest, ProbesRunningAtOnceAllFindAWritableFolder) {
  fs::create_directory(Path("dir"));
  constexpr int kThreads = 8;
  constexpr int kProbes = 400;
  std::atomic<int> closed = 0;
  // Counts down as the threads arrive: each takes one off and yields until the eighth brings it to
  // 0. Together they then make 8 times 400, or 3,200, probes.
  std::atomic<int> waiting = kThreads;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (--waiting; waiting > 0;) std::this_thread::yield();  // all start together
      for (int k = 0; k < kProbes; ++k)
        if (!IsFolderWritable(Path("dir"))) ++closed;
    });
  // The threads hold references to locals of this test, so they must have ended before the count
  // is read and the test returns.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(fs::is_empty(Path("dir")));
}

// Only a plain file of this user's with no other name gets write access: through a link, a second
// name or another user's file, the reset would open some other file.
TEST_F(HelpTextTest, AttributesResetMakeAReadOnlyFileWritableButNoOtherFile) {
  WriteFile(Path("ro.txt"), "x");
  chmod(Path("ro.txt").c_str(), 0444);
  EXPECT_EQ(SetAttributes(Path("ro.txt"), 0), 0);
  // Just the owner's write bit is added: 0444 with 0200 gives 0644.
  EXPECT_EQ(ModeOf(Path("ro.txt")), 0644u);

  struct Row {
    const char* Case;
    std::function<bool(const std::string& Name)> Plant;  // false: this process cannot plant it
    // For the link and the second name this is ro.txt, the file a reset would reach through them.
    // Watching the link itself would show nothing, since ModeOf reads a link's own mode.
    std::string Watched;                                 // the file whose mode must stay
  };
  const std::array<Row, 3> rows{{
      {"a link", [&](const std::string& Name) { fs::create_symlink(Path("ro.txt"), Name); return true; }, Path("ro.txt")},
      {"a second name", [&](const std::string& Name) { fs::create_hard_link(Path("ro.txt"), Name); return true; }, Path("ro.txt")},
      {"another user's file",
       [&](const std::string& Name) {
         WriteFile(Name, "x");
         chmod(Name.c_str(), 0444);
         return GiveToAnotherUser(Name);
       },
       Path("planted")},
  }};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Case);
    // Takes write access away before each row, as the reset above left 0644. A reset that got
    // through would then show, as 0600 in place of 0400.
    chmod(Path("ro.txt").c_str(), 0400);
    if (!row.Plant(Path("planted"))) {
      fs::remove(Path("planted"));
      continue;  // another user's file needs root, which CI has
    }
    const unsigned mode = ModeOf(row.Watched);
    EXPECT_NE(SetAttributes(Path("planted"), 0), 0);
    EXPECT_EQ(ModeOf(row.Watched), mode);
    fs::remove(Path("planted"));
  }
}

TEST_F(HelpTextTest, TheTemporaryFolderIsTmpWhenTheGivenOneIsMissing) {
  {
    // The block ends this variable before the next one sets TMPDIR again. The slashes at the end
    // are dropped from the answer.
    ScopedVariable tmp("TMPDIR", Path("tmp") + "//");
    EXPECT_EQ(TempFolder(), Path("tmp"));
  }
  ScopedVariable missing("TMPDIR", Path("missing"));
  EXPECT_EQ(TempFolder(), "/tmp");
}

TEST_F(HelpTextTest, ThePrivateFolderIsOursAndClosedToOthers) {
  // The name carries the effective user id, so user 1000 gets tavrix-1000 and users sharing a
  // temporary folder do not meet in one name.
  const std::string own = Path("tmp") + "/tavrix-" + std::to_string(geteuid());
  EXPECT_EQ(PrivateTempFolder(), own);
  EXPECT_EQ(ModeOf(own), 0700u);
  // symlink_status makes this fail for a link to a folder; the entry itself has to be the folder.
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(own)));
  EXPECT_EQ(PrivateTempFolder(), own);  // the same folder on every call
}

TEST_F(HelpTextTest, APlantedOrOpenFolderOfThePrivateNameIsNotUsed) {
  fs::create_directory(Path("elsewhere"));
  for (const bool link : {true, false}) {
    const std::string tmp = Path(link ? "tmp-link" : "tmp-open");
    fs::create_directory(tmp);
    ScopedVariable tmpdir("TMPDIR", tmp);
    const std::string own = tmp + "/tavrix-" + std::to_string(geteuid());
    if (link) {
      fs::create_symlink(Path("elsewhere"), own);
    } else {
      fs::create_directory(own);
      // The mode is set in a step of its own because the umask narrows what create_directory asks
      // for: 022 would leave 0755.
      chmod(own.c_str(), 0777);
    }
    const std::string folder = PrivateTempFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder, own) << link;
    // The substitute lies directly in the same temporary folder, beside the name that was taken.
    // ExtractFolderPartW keeps the slash, hence the one added here.
    EXPECT_EQ(ExtractFolderPartW(folder), tmp + "/");
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(folder)));
    EXPECT_EQ(ModeOf(folder), 0700u);
    // In the link round this shows that nothing was created through the link.
    EXPECT_TRUE(fs::is_empty(Path("elsewhere")));
  }
}

}  // namespace
}  // namespace tavrix::test::HelpTextTestFile
