// The program started as a user starts it, with arguments that are foreign or hostile: Qt's own
// options, an empty one, a huge one, bytes that are no UTF-8, and beside the copy of an old picture
// a save left unfinished. Each run is the program's own start (tavrix_start_probe), which reports what it read
// and what it asked, and leaves through the Exit item.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProgramStart.h"
#include "foundation/PictureFile.h"

extern char** environ;

namespace tavrix::test::ProgramStartTestFile {
namespace {

struct ProbeRun {
  int Status = -1;                           // as waitpid gives it
  std::map<std::string, std::string> Report; // the probe's "key=value" lines
  std::string Errors;                        // its standard error
};

std::string ReadFile(const QString& Path) {
  std::ifstream file(Path.toStdString(), std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs the probe with Arguments byte for byte, and Environment added to this process's own.
ProbeRun StartProgram(const std::vector<std::string>& Arguments,
                 const std::vector<std::string>& Environment = {}) {
  QTemporaryDir folder;
  const QByteArray out = (folder.path() + "/out").toLocal8Bit();
  const QByteArray err = (folder.path() + "/err").toLocal8Bit();
  std::vector<std::string> texts{TAVRIX_START_PROBE};
  texts.insert(texts.end(), Arguments.begin(), Arguments.end());
  std::vector<char*> argv;
  for (std::string& t : texts) argv.push_back(t.data());
  argv.push_back(nullptr);

  // A variable of Environment replaces this process's own of that name.
  auto overridden = [&Environment](std::string_view Variable) {
    for (const std::string& own : Environment)
      if (Variable.substr(0, own.find('=') + 1) == own.substr(0, own.find('=') + 1)) return true;
    return false;
  };
  std::vector<std::string> variables;
  for (char** e = environ; *e != nullptr; ++e)
    if (!overridden(*e)) variables.emplace_back(*e);
  // Without any display (a plain terminal) the program runs off the screen.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    variables.emplace_back("QT_QPA_PLATFORM=offscreen");
  variables.insert(variables.end(), Environment.begin(), Environment.end());
  std::vector<char*> envp;
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ProbeRun run;
  pid_t pid = 0;
  const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return run;
  waitpid(pid, &run.Status, 0);

  std::istringstream lines(ReadFile(folder.path() + "/out"));
  for (std::string line; std::getline(lines, line);) {
    const auto at = line.find('=');
    if (at != std::string::npos) run.Report[line.substr(0, at)] = line.substr(at + 1);
  }
  run.Errors = ReadFile(folder.path() + "/err");
  return run;
}

bool EndedNormally(const ProbeRun& R) { return WIFEXITED(R.Status) && WEXITSTATUS(R.Status) == 0; }

struct ArgumentCase {
  const char* Label;
  std::vector<std::string> Arguments;
  int Size;              // WindowSize the program's own rules give
  const char* Lang;      // Language
  const char* Key;       // collection
};

TEST(ProgramStartTest, ForeignAndHostileArgumentsReachOnlyTheProgramsRules) {
  ProbeRun plain = StartProgram({});
  ASSERT_TRUE(EndedNormally(plain)) << plain.Errors;
  ASSERT_EQ(plain.Report["WindowSize"], "700");

  const std::string huge(100000, 'x');
  const ArgumentCase cases[] = {
      {"platform",        {"-platform", "bogus"},                   700, "de", "Standard"},
      {"reverse",         {"-reverse"},                             700, "de", "Standard"},
      {"display",         {"-display", ":4711"},                    700, "de", "Standard"},
      {"display alone",   {"-display"},                             700, "de", "Standard"},
      {"geometry",        {"-qwindowgeometry", "300x300+600+500"},  700, "de", "Standard"},
      {"style",           {"-style", "windows"},                    700, "de", "Standard"},
      {"empty",           {""},                                     700, "de", "Standard"},
      {"empty between",   {"-e", "", "-cyclo"},                     700, "en", "Cyclo_Getriebe"},
      {"huge",            {huge},                                   700, "de", "Standard"},
      {"huge size",       {"-w" + std::string(100000, '9')},        700, "de", "Standard"},
      {"huge English",    {"-e" + huge},                            700, "en", "Standard"},
      {"huge collection", {"-" + huge + "cyclo"},                   700, "de", "Cyclo_Getriebe"},
      {"invalid UTF-8",   {"\xff\xfe-w\x80", "-e\xc3", "\x80"},     700, "en", "Standard"},
      {"own among Qt's",  {"-platform", "-w400", "-reverse", "-hd"}, 400, "de", "Harmonic_Drive"},
  };
  for (const ArgumentCase& c : cases) {
    SCOPED_TRACE(c.Label);
    ProbeRun run = StartProgram(c.Arguments);
    ASSERT_TRUE(EndedNormally(run)) << "status " << run.Status << "\n" << run.Errors;
    EXPECT_EQ(run.Report["WindowSize"], std::to_string(c.Size));
    EXPECT_EQ(run.Report["Client"], std::to_string(c.Size) + "x" + std::to_string(c.Size));
    EXPECT_EQ(run.Report["Language"], c.Lang);
    EXPECT_EQ(run.Report["Collection"], c.Key);
    EXPECT_EQ(run.Report["AutoHelp"], "0");
    // Qt saw none of it: no mirrored layout, no other style, the window where the rules put it.
    EXPECT_EQ(run.Report["Direction"], "ltr");
    EXPECT_EQ(run.Report["Style"], plain.Report["Style"]);
    EXPECT_EQ(run.Report["QtArguments"], "1");
    if (c.Size == 700) {
      EXPECT_EQ(run.Report["Position"], plain.Report["Position"]);
    }
  }
}

TEST(ProgramStartTest, DisplayThatCannotBeOpenedEndsWithAMessage) {
  ProbeRun run = StartProgram({}, {"DISPLAY=:4711", "QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY="});
  ASSERT_TRUE(WIFEXITED(run.Status)) << "ended by signal " << WTERMSIG(run.Status);
  EXPECT_EQ(WEXITSTATUS(run.Status), 1);
  EXPECT_NE(run.Errors.find("Tavrix cannot open its window"), std::string::npos) << run.Errors;
  EXPECT_NE(run.Errors.find("DISPLAY=\":4711\""), std::string::npos) << run.Errors;
  EXPECT_TRUE(run.Report.empty());
}

// The help integration's log of a run, as UTF-8 lines.
std::vector<std::string> LogLines(const std::string& Path) {
  const std::string bytes = ReadFile(QString::fromStdString(Path));
  if (bytes.rfind("\xFF\xFE", 0) != 0) return {};
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data() + 2),
                                          static_cast<qsizetype>((bytes.size() - 2) / 2));
  std::vector<std::string> lines;
  for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) lines.push_back(line.toStdString());
  return lines;
}

bool EndsWith(const std::string& Text, const std::string& End) {
  return Text.size() >= End.size() && Text.compare(Text.size() - End.size(), End.size(), End) == 0;
}

TEST(ProgramStartTest, InDebugModeTheLogFramesTheHelpHooksLife) {
  const std::string log = QFileInfo(TAVRIX_START_PROBE).absolutePath().toStdString() + "/HHDebug.txt";
  ProbeRun run = StartProgram({"-w400", "-DEBUG"});
  ASSERT_TRUE(EndedNormally(run)) << run.Errors;
  const std::vector<std::string> lines = LogLines(log);
  std::remove(log.c_str());
  // The log opens before the hook exists and closes after it is gone.
  ASSERT_EQ(lines.size(), 29u);
  EXPECT_EQ(lines[12], "Cmdline Param(s) =  \t-w400 | -DEBUG");
  EXPECT_EQ(lines[19], "_hhInstalled =      \tYES");
  EXPECT_TRUE(EndsWith(lines[27], "   THookHelpSystem.Create(\"\",\"\", 0)")) << lines[27];
  EXPECT_TRUE(EndsWith(lines[28], "   THookHelpSystem.Destroy")) << lines[28];

  ProbeRun quiet = StartProgram({});
  ASSERT_TRUE(EndedNormally(quiet)) << quiet.Errors;
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(log)));
}

// A save into the picture Picture, which has a second name, cut short after its write and not put
// back, as a run that failed twice leaves one: the copy of the old picture kept beside it, by name.
std::string LeaveUnfinishedSave(const std::string& Picture) {
  std::ofstream(Picture, std::ios::binary) << std::string(3000, 'o');
  if (link(Picture.c_str(), (Picture + "-second").c_str()) != 0) return {};
  PictureCallHook = [](std::string_view Call) { return Call == "ftruncate" || Call == "write back" ? EIO : 0; };
  const std::string bytes(1000, 'n');
  const HCopyResult result = WritePictureFile(Picture, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  PictureCallHook = nullptr;
  return result.Kept;
}

// The start reads nothing of earlier saves and asks nothing about them: the old picture's copy an
// unfinished save left beside it stays where the user finds it, as it is.
TEST(ProgramStartTest, TheStartLeavesWhatAnEarlierSaveLeftAsItIs) {
  QTemporaryDir folder;
  const std::string root = std::filesystem::canonical(folder.path().toStdString());
  const std::string picture = root + "/picture.bmp";
  const std::string copy = LeaveUnfinishedSave(picture);
  ASSERT_EQ(copy, picture + "~");
  const std::string broken = ReadFile(QString::fromStdString(picture));

  ProbeRun run = StartProgram({});
  ASSERT_TRUE(EndedNormally(run)) << run.Errors;
  EXPECT_EQ(run.Report["QuestionsBefore"], "0") << run.Report["Question1"];
  EXPECT_EQ(ReadFile(QString::fromStdString(copy)), std::string(3000, 'o'));
  EXPECT_EQ(ReadFile(QString::fromStdString(picture)), broken);
}

TEST(ProgramArgumentsTest, KeepsEveryArgumentByteForByte) {
  const char* none[] = {nullptr};
  EXPECT_TRUE(ProgramArguments(0, none).empty());
  EXPECT_TRUE(ProgramArguments(0, nullptr).empty());
  const char* some[] = {"tavrix", "-platform", "", "\xff\x80", nullptr};
  EXPECT_EQ(ProgramArguments(4, some), (std::vector<std::string>{"-platform", "", "\xff\x80"}));
}

}  // namespace
}  // namespace tavrix::test::ProgramStartTestFile
