// What the help integration's tests share: a scope that puts every process-wide value of the help
// integration back, a recorder of message boxes, and readers of the UTF-16 log.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QTextOption>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "help/DLogFile.h"
#include "help/HelpEnvironment.h"
#include "help/HelpLayoutProtocol.h"
#include "help/HelpRouting.h"
#include "help/HelpText.h"
#include "help/HelpWindow.h"
#include "help/HtmlHelpBinding.h"
#include "platform/SystemFacts.h"
#include "tests/ChildProcess.h"
#include "tests/help/HelpPictures.h"  // so every help test program can picture its pages

namespace tavrix::test {

// Lets the window take its events until the page it was asked for has its verdict from the layout
// checker and shows.
inline void Settle(HelpWindow& Window) {
  QApplication::processEvents();
  EXPECT_TRUE(QTest::qWaitFor([&Window] { return !Window.Browser().Checking(); }, 120'000)) << "the page never came";
  QApplication::processEvents();
}

// An environment variable set or unset for a scope.
class ScopedVariable {
 public:
  ScopedVariable(const char* Name, const std::optional<std::string>& Value) : Name(Name) {
    if (const char* old = std::getenv(Name)) Old = old;
    Set(Value);
  }
  ~ScopedVariable() { Set(Old); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void Set(const std::optional<std::string>& Value) {
    if (Value)
      setenv(Name, Value->c_str(), 1);
    else
      unsetenv(Name);
  }
  const char* Name;
  std::optional<std::string> Old;
};

// Every test starts from a help integration that has not started, with its own temporary folder,
// no control loaded and no handler installed, and leaves it so.
class HelpTest : public ::testing::Test {
 protected:
  QTemporaryDir Scratch;                  // the test's own files
  ScopedVariable TmpDir{"TMPDIR", Scratch.path().toStdString() + "/tmp"};
  ScopedVariable LibraryPath{HtmlHelpLibraryVariable, std::nullopt};
  struct Box {
    std::string Text;
    int Style;
  };
  std::vector<Box> Boxes;                 // message boxes, in order, instead of showing them
  const LogSources SavedSources = HelpLogSources;
  const std::function<QWidget*()> SavedActiveControl = ActiveControl;

  void SetUp() override {
    ASSERT_TRUE(Scratch.isValid());
    std::filesystem::create_directory(Path("tmp"));
    HelpMessageBoxHook = [this](const std::string& Text, int Style) {
      Boxes.push_back({Text, Style});
      return IDOK;
    };
    HelpLogSources.TimeOfDay = [] { return std::string("12:34:56"); };
  }
  void TearDown() override {
    UnloadHtmlHelpControl();
    EndHelpEnvironment();
    HelpDebugMode = false;
    _hhInstalled = false;
    ApplicationHelp.OnHelp = nullptr;
    HelpMessageBoxHook = nullptr;
    HelpLogSources = SavedSources;
    HtmlHelpLibraryName = "libchm.so.1";
    HtmlHelpProcA = HtmlHelpProcW = HtmlHelpProc = nullptr;
    LibraryFoldersOverride.reset();
    ProgramFileOverride.reset();
    SetCommandLine({});
    ActiveControl = SavedActiveControl;
  }

  std::string Path(const std::string& Name) const { return Scratch.path().toStdString() + "/" + Name; }

  // Asks Question, which answers in words, as a user whom folder permissions bind. The superuser
  // asks it in a child dropped to "nobody", with the test's folder opened to that user and its
  // "tmp" shared as /tmp is; anyone else asks it here. The answer, or why the drop failed.
  template <class Ask>
  std::string AskAsPlainUser(Ask&& Question) {
    if (geteuid() != 0) return Question();
    namespace fs = std::filesystem;
    fs::permissions(Scratch.path().toStdString(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(Path("tmp"), fs::perms::all | fs::perms::sticky_bit);
    return InChild([&]() -> std::string {
      constexpr uid_t kNobody = 65534;
      if (!DropToUser(kNobody, kNobody, kNobody)) return std::string("dropping to nobody: ") + std::strerror(errno);
      return Question();
    });
  }

  // A log of the help integration in Folder: debug on, no stamps, no header.
  std::string OpenTraceLog(const std::string& Folder) {
    HelpLogFile = std::make_unique<TDLogFile>(Folder + "/HHDebug.txt", true, false, false, false);
    return HelpLogFile->LogPath;
  }
};

inline void WriteFile(const std::string& Path, const std::string& Bytes) {
  std::ofstream(Path, std::ios::binary) << Bytes;
}

inline std::string ReadBytes(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Hands the entry at Path (a link itself, not its target) to a user other than this one; false
// where this process may not do that (the caller then skips).
inline bool GiveToAnotherUser(const std::string& Path) {
  const uid_t other = geteuid() == 4242 ? 4243 : 4242;
  return lchown(Path.c_str(), other, other) == 0;
}

// The log's lines as UTF-8, after its byte-order mark, without their CR LF.
inline std::vector<std::string> ReadLogLines(const std::string& Path) {
  std::string bytes = ReadBytes(Path);
  if (bytes.rfind("\xFF\xFE", 0) == 0) bytes.erase(0, 2);
  QString text;
  for (std::size_t k = 0; k + 1 < bytes.size(); k += 2)
    text += QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[k]) | (static_cast<unsigned char>(bytes[k + 1]) << 8)));
  std::vector<std::string> lines;
  for (const QString& line : text.split(QStringLiteral("\r\n"))) lines.push_back(line.toStdString());
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// What a page's layout depends on in a browser of the window's narrowest width, the fonts at
// 18 and 5 pt, with StepWork reference layouts a step: the page itself left to the test.
inline HelpLayoutRequest HelpLayoutSetting(double StepWork) {
  HelpLayoutRequest request;
  QFont font = QApplication::font();
  font.setPointSizeF(18);
  request.Font = font.toString();
  font.setPointSizeF(5);
  request.SmallestFont = font.toString();
  request.Style = QApplication::style()->name();
  request.Dpi = QApplication::primaryScreen()->logicalDotsPerInchY();
  request.Browser = QSize(280, 400);
  request.DocumentMargin = 4;
  request.WrapMode = int(QTextOption::WordWrap);
  request.StepWork = StepWork;
  return request;
}

}  // namespace tavrix::test
