// The help control's binding: where its library is looked for, loading once, and absence.
#include <dlfcn.h>

#include <cmath>
#include <filesystem>

#include "tests/help/HelpTestSupport.h"

namespace tavrix::test::HtmlHelpBindingTestFile {
namespace {

namespace fs = std::filesystem;

using HtmlHelpBindingTest = HelpTest;

// The file of a library this process has loaded, found through one of its functions.
std::string LoadedLibraryOf(const void* Function) {
  // dladdr returns 0 when the address lies in no loaded object. The empty string then stops the
  // calling test at its ASSERT_FALSE instead of passing a null name on.
  Dl_info info{};
  if (dladdr(Function, &info) == 0 || info.dli_fname == nullptr) return {};
  // canonical resolves symbolic links to the real file, and throws if that file does not exist.
  return fs::canonical(info.dli_fname).string();
}

TEST_F(HtmlHelpBindingTest, TheEnvironmentNamesTheLibraryOnlyWhenItsFileExists) {
  fs::create_directories(Path("a"));
  fs::create_directories(Path("b"));
  fs::create_directories(Path("empty"));
  WriteFile(Path("a/libchm.so.1"), "");
  WriteFile(Path("b/libchm.so.1"), "");
  // The first two rows name this variable between percent signs, so it has to be set before the
  // lookup expands them.
  ScopedVariable root("TAVRIX_TEST_ROOT", Scratch.path().toStdString());
  struct Row {
    std::optional<std::string> Variable;
    std::vector<std::string> Folders;
    std::string Path;
  };
  // In the second row c/libchm.so.1 does not exist, so the named path is dropped and the folders
  // are tried in order: "empty" has no such file, "a" has one. The last row shows that a returned
  // path is no proof that a file is there.
  const std::array<Row, 4> rows{{
      {"%TAVRIX_TEST_ROOT%/b/libchm.so.1", {Path("a")}, Path("b/libchm.so.1")},
      {"%TAVRIX_TEST_ROOT%/c/libchm.so.1", {Path("empty"), Path("a")}, Path("a/libchm.so.1")},
      {std::nullopt, {Path("empty"), Path("a")}, Path("a/libchm.so.1")},
      // Nowhere: the system folder's name for it, though no file is there.
      {std::nullopt, {Path("missing"), Path("empty")}, Path("empty/libchm.so.1")},
  }};
  for (const Row& row : rows) {
    ScopedVariable named(HtmlHelpLibraryVariable, row.Variable);
    LibraryFoldersOverride = row.Folders;
    EXPECT_EQ(GetHtmlHelpControlPath(), row.Path) << row.Variable.value_or("none");
  }
}

TEST_F(HtmlHelpBindingTest, TheLibraryLoadsOnceAndBindsOurControl) {
  LoadHtmlHelpControl();
  ASSERT_NE(HtmlHelpControlHandle, nullptr) << "chmlib (libchm1) is not installed";
  // All three entries point at the program's own HtmlHelp, not at a symbol taken from the loaded
  // library.
  EXPECT_EQ(HtmlHelpProcA, &HtmlHelp);
  EXPECT_EQ(HtmlHelpProcW, &HtmlHelp);
  EXPECT_EQ(HtmlHelpProc, &HtmlHelp);
  void* const first = HtmlHelpControlHandle;
  LoadHtmlHelpControl();
  EXPECT_EQ(HtmlHelpControlHandle, first);
  UnloadHtmlHelpControl();
  EXPECT_EQ(HtmlHelpControlHandle, nullptr);
  EXPECT_EQ(HtmlHelpProcA, nullptr);
  EXPECT_EQ(HtmlHelpProcW, nullptr);
  EXPECT_EQ(HtmlHelpProc, nullptr);
  // Unloading a second time, with the handle already null, has to leave everything null.
  UnloadHtmlHelpControl();
  EXPECT_EQ(HtmlHelpControlHandle, nullptr);
}

TEST_F(HtmlHelpBindingTest, WithoutTheLibraryNothingLoadsAndNothingIsSaid) {
  fs::create_directories(Path("empty"));
  HtmlHelpLibraryName = "libtavrix-absent.so.1";
  LibraryFoldersOverride = {Path("empty")};
  LoadHtmlHelpControl();
  EXPECT_EQ(HtmlHelpControlHandle, nullptr);
  EXPECT_EQ(HtmlHelpProcA, nullptr);
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(HtmlHelpBindingTest, ALibraryNamedByTheEnvironmentLoadsFromItsPath) {
  // The real path is taken before the library name is replaced below; after that, only the
  // variable leads to the file.
  const std::string chm = GetHtmlHelpControlPath();
  ASSERT_TRUE(FileExistsNotFolderW(chm)) << "chmlib (libchm1) is not installed";
  HtmlHelpLibraryName = "libtavrix-absent.so.1";
  ScopedVariable named(HtmlHelpLibraryVariable, chm);
  LoadHtmlHelpControl();
  EXPECT_NE(HtmlHelpControlHandle, nullptr);
  EXPECT_EQ(HtmlHelpProcA, &HtmlHelp);
}

TEST_F(HtmlHelpBindingTest, ALibraryWithoutChmlibsExportsLeavesTheEntriesUnbound) {
  // The maths library is a real, loadable file that lacks chmlib's functions. The cast picks the
  // double overload of std::cos, whose address would otherwise be ambiguous.
  const std::string maths = LoadedLibraryOf(reinterpret_cast<const void*>(static_cast<double (*)(double)>(&std::cos)));
  ASSERT_FALSE(maths.empty());
  HtmlHelpLibraryName = "libtavrix-absent.so.1";
  ScopedVariable named(HtmlHelpLibraryVariable, maths);
  LoadHtmlHelpControl();
  // The handle is set although no entry is bound, so a non-null handle alone does not mean that
  // the control can be called.
  EXPECT_NE(HtmlHelpControlHandle, nullptr);
  EXPECT_EQ(HtmlHelpProcA, nullptr);
  EXPECT_EQ(HtmlHelpProcW, nullptr);
  EXPECT_EQ(HtmlHelpProc, nullptr);
}

}  // namespace
}  // namespace tavrix::test::HtmlHelpBindingTestFile
