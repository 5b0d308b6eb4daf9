// The system facts of the help integration: a shared library's version from the name its links
// resolve to, the kernel's version, the program file and the temporary folder.
#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <QTemporaryDir>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/SystemFacts.h"

namespace tavrix::test::SystemFactsTestFile {
namespace {

namespace fs = std::filesystem;

// The parts after ".so." fill four places: missing ones become 0, as 1.2.13 gives 1, 2, 13, 0, and
// a fifth is dropped. No number at all gives four zeros, while a part of 65536 or an ending such
// as ".sox" gives no version.
TEST(SystemFacts, ALibrarysVersionIsTheNumberTailOfItsResolvedName) {
  QTemporaryDir folder;
  const fs::path root = folder.path().toStdString();
  struct Row {
    const char* File;
    std::optional<std::array<int, 4>> Version;
  };
  const std::array<Row, 6> rows{{
      {"libchm.so.1.0.0", std::array{1, 0, 0, 0}},
      {"libz.so.1.2.13", std::array{1, 2, 13, 0}},
      {"libq.so.6.4.2.9.9", std::array{6, 4, 2, 9}},
      {"libsolo.so", std::array{0, 0, 0, 0}},
      {"libbig.so.65536", std::nullopt},
      {"libsound.sox", std::nullopt},
  }};
  for (const Row& row : rows) {
    std::ofstream(root / row.File) << "";
    // The relative target resolves against the link's own folder, so the bare file name is enough.
    fs::create_symlink(row.File, root / (std::string("link-") + row.File));
    const auto version = SharedLibraryVersion((root / (std::string("link-") + row.File)).string());
    // Must stop the test on a mismatch, since both optionals are dereferenced below.
    ASSERT_EQ(version.has_value(), row.Version.has_value()) << row.File;
    if (!version) continue;
    EXPECT_EQ((std::array<int, 4>{version->Major, version->Minor, version->Release, version->Build}), *row.Version) << row.File;
  }
  // A number tail is not enough: the file has to exist.
  EXPECT_FALSE(SharedLibraryVersion((root / "missing.so.1").string()));
}

TEST(SystemFacts, TheKernelsVersionComesFromItsRelease) {
  utsname names{};
  ASSERT_EQ(uname(&names), 0);
  const SystemVersionInfo info = SystemVersion();
  EXPECT_EQ(info.Name, names.sysname);
  const std::string release = names.release;
  // Searching from position 0 makes this a prefix test; the closing dot keeps 6.1 from matching
  // 6.10.3.
  EXPECT_EQ(release.rfind(std::to_string(info.Major) + "." + std::to_string(info.Minor) + ".", 0), 0u) << release;
}

TEST(SystemFacts, TheProgramIsThisExecutableUnlessATestNamesOne) {
  EXPECT_EQ(fs::path(ProgramFilePath()).filename(), "tavrix_tests_platform");
  ProgramFileOverride = "/opt/tavrix/tavrix";
  EXPECT_EQ(ProgramFilePath(), "/opt/tavrix/tavrix");
  // The override outlives the test, so it is cleared for those that follow.
  ProgramFileOverride.reset();
}

TEST(SystemFacts, TheTemporaryFolderIsTmpdirWithoutItsTrailingSlashes) {
  const char* old = std::getenv("TMPDIR");
  // Copied first, because setenv may invalidate the pointer from getenv.
  const std::string saved = old != nullptr ? old : "";
  setenv("TMPDIR", "/var/tmp//", 1);
  EXPECT_EQ(TemporaryFolderPath(), "/var/tmp");
  setenv("TMPDIR", "", 1);
  EXPECT_EQ(TemporaryFolderPath(), "/tmp");
  // Only compared with null here, which tells an unset variable from an empty one.
  if (old != nullptr)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

}  // namespace
}  // namespace tavrix::test::SystemFactsTestFile
