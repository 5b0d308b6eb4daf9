// The help hook: help targets, the commands it handles, what reaches our help control, the error
// boxes, and the handler it gives back.
#include <array>
#include <cerrno>

#include "help/HookHelpSystem.h"
#include "tests/help/HelpTestSupport.h"

namespace tavrix::test::HookHelpSystemTestFile {
namespace {

// One recorded call to the control. The caller window is reduced to whether one was given, since
// its address means nothing to a test, and the defaulted comparison lets tests check whole lists
// of calls at once.
struct ControlCall {
  bool Caller;  // a caller window was given
  std::string Target;
  unsigned Command;
  std::uintptr_t Data;
  bool operator==(const ControlCall&) const = default;
};
// Lives outside the fixture because FakeControl is a free function with no fixture to write to.
// Calls pile up until cleared, so SetUp empties the list, and so do tests that check several rows.
std::vector<ControlCall> ControlCalls;

HelpWindowHandle FakeControl(QWidget* Caller, const std::string& Target, unsigned Command, std::uintptr_t Data) {
  ControlCalls.push_back({Caller != nullptr, Target, Command, Data});
  // A zero window does not count as a failure: the context request test still traces "returned -
  // 0" and gets no box.
  return 0;
}

int LoadedLibrary;  // stands for the control's library: never handed to the linker

class HookTest : public HelpTest {
 protected:
  std::string Log;

  void SetUp() override {
    HelpTest::SetUp();
    // The folder must exist before the trace log is opened in it.
    std::filesystem::create_directory(Path("log"));
    Log = OpenTraceLog(Path("log"));
    ControlCalls.clear();
    _hhInstalled = true;
    // Any non-null address makes the control count as loaded. The last test sets this to null to
    // get the opposite case.
    HtmlHelpControlHandle = &LoadedLibrary;
    HtmlHelpProcA = HtmlHelpProcW = HtmlHelpProc = FakeControl;
  }
  void TearDown() override {
    // Cleared before the base class tears down, so that nothing afterwards finds the address of a
    // plain int where a library handle belongs.
    HtmlHelpControlHandle = nullptr;
    HelpTest::TearDown();
  }
  std::vector<std::string> Trace() const { return ReadLogLines(Log); }
  // The trace lines written since the log had Before lines.
  std::vector<std::string> TraceSince(std::size_t Before) const {
    const std::vector<std::string> lines = Trace();
    // The clamp keeps the start within the list: with Before at 5 and only 3 lines in the log, the
    // result is empty instead of a range starting past the end.
    return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(Before, lines.size())), lines.end()};
  }
};

// [SECTION] Targets

TEST(HelpTargets, TargetsJoinFileTopicAndWindow) {
  struct Row {
    const char* File;
    const char* Topic;
    const char* Window;
    // 0 adds no prefix, 1 adds mk:@MSITStore: and 2 adds ms-its:.
    int Prefix;
    const char* Target;
  };
  // The rows show that %20 is decoded before blanks are trimmed, so "%20main%20" ends up as
  // "main". Backslashes turn into slashes in the topic but stay in the file, a missing leading
  // slash is added to the topic, and "::" appears only when there is a file to separate from.
  constexpr std::array<Row, 10> rows{{
      {"X:\\Help\\manual.chm", "", "", 0, "X:\\Help\\manual.chm"},
      {"X:\\Help\\manual.chm", "", "", 1, "mk:@MSITStore:X:\\Help\\manual.chm"},
      {"/usr/share/tavrix/Tavrix.chm", "", "", 0, "/usr/share/tavrix/Tavrix.chm"},
      {"/usr/share/tavrix/Tavrix.chm", "", "", 1, "mk:@MSITStore:/usr/share/tavrix/Tavrix.chm"},
      {"/opt/My%20Help/Tavrix%20de.chm", "", "", 0, "/opt/My Help/Tavrix de.chm"},
      {"a.chm", "html\\intro.htm", "main", 0, "a.chm::/html/intro.htm>main"},
      {"", "/x.htm", "", 0, "/x.htm"},
      {"  /opt/Tavrix.chm ", "intro.htm", "", 2, "ms-its:/opt/Tavrix.chm::/intro.htm"},
      {"\t/opt/Tavrix.chm", "", "%20main%20", 0, "\t/opt/Tavrix.chm>main"},  // only blanks are trimmed
      {"", "", "", 0, ""},
  }};
  for (const Row& row : rows)
    EXPECT_EQ(MakeHelpTarget(row.File, row.Topic, row.Window, row.Prefix), row.Target) << row.File << row.Topic;
}

TEST(HelpTexts, CommandsAndErrorsHaveTheirNames) {
  EXPECT_EQ(HelpCommandName(1), "1 (HELP_CONTEXT)");
  EXPECT_EQ(HelpCommandName(3), "3 (HELP_INDEX or HELP_CONTENTS)");
  EXPECT_EQ(HelpCommandName(515), "515 (HELP_SETWINPOS)");
  EXPECT_EQ(HelpCommandName(6), "6 (?\?)");
  EXPECT_EQ(LastErrorText(ENOENT), "[Error:2] File Not Found");
  EXPECT_EQ(LastErrorText(EACCES), "[Error:13] Access Denied");
  EXPECT_EQ(LastErrorText(ENOSPC), "[Error:28] Disk Full");
  EXPECT_EQ(LastErrorText(EINVAL), "[Error:22] General Failure");
  // The call without an argument reads errno, so nothing that could change errno may come between
  // these two lines.
  errno = EROFS;
  EXPECT_EQ(LastErrorText(), "[Error:30] Media Is Write Protected");
}

// [SECTION] Commands

TEST_F(HookTest, EachCommandIsClaimedAndOnlyContextsShowATopic) {
  struct Row {
    std::uint16_t Command;
    std::int32_t Data;
    bool CallHelp;  // after the hook
    bool Shown;     // the control was asked for topic Data
  };
  constexpr std::array<Row, 5> rows{{
      {HELP_CONTEXT, 10, false, true},
      {HELP_CONTEXTPOPUP, 20, false, true},
      {HELP_SETPOPUP_POS, 0x00050006, false, false},
      {HELP_QUIT, 0, true, false},
      {257, 0, true, false},  // HELP_KEY
  }};
  THookHelpSystem hook("/opt/tavrix/Tavrix.chm", "", 0);
  for (const Row& row : rows) {
    ControlCalls.clear();
    // Starts false, so the true expected for HELP_QUIT and 257 can only have come from the hook.
    bool callHelp = false;
    EXPECT_TRUE(hook.HelpHook(row.Command, row.Data, callHelp)) << row.Command;
    EXPECT_EQ(callHelp, row.CallHelp) << row.Command;
    // A popup without a callback is shown like an ordinary context, so both showing rows expect
    // the same command, with no caller window.
    const std::vector<ControlCall> shown{{false, "/opt/tavrix/Tavrix.chm", HH_HELP_CONTEXT, std::uintptr_t(row.Data)}};
    EXPECT_EQ(ControlCalls, row.Shown ? shown : std::vector<ControlCall>{}) << row.Command;
  }
  EXPECT_TRUE(Boxes.empty());
  // Holds because 257 is the last row: a command left to further help writes its HelpHook line and
  // nothing after it.
  EXPECT_EQ(Trace().back(), "THookHelpSystem.HelpHook(257 (HELP_KEY), 0)");
}

TEST_F(HookTest, ThePopupPointIsTwoSigned16BitHalves) {
  THookHelpSystem hook("", "", 0);
  bool callHelp = true;
  // The low half is X and the high half is Y: 0x0010 gives 16, and 0xFFFF read as a signed 16-bit
  // value gives -1, not 65535.
  hook.HelpHook(HELP_SETPOPUP_POS, static_cast<std::int32_t>(0xFFFF0010u), callHelp);
  EXPECT_EQ(hook.PopupPoint.X, 16);
  EXPECT_EQ(hook.PopupPoint.Y, -1);
  std::vector<int> popups;
  hook.PopupCallback = [&](int ContextId, int X, int Y) { popups = {ContextId, X, Y}; };
  // The popup command carries only the context number; the point comes from the HELP_SETPOPUP_POS
  // call before it, so the order of the two matters.
  hook.HelpHook(HELP_CONTEXTPOPUP, 7, callHelp);
  EXPECT_EQ(popups, (std::vector<int>{7, 16, -1}));
  EXPECT_TRUE(ControlCalls.empty());
}

TEST_F(HookTest, QuitIsLeftToFurtherHelpAndOnlyTraced) {
  THookHelpSystem hook("/opt/tavrix/Tavrix.chm", "", 0);
  // Counted after the hook is built, because its creation writes a trace line too.
  const std::size_t before = Trace().size();
  bool callHelp = false;
  EXPECT_TRUE(hook.HelpHook(HELP_QUIT, 0, callHelp));
  EXPECT_TRUE(callHelp);
  EXPECT_EQ(TraceSince(before), std::vector<std::string>{"THookHelpSystem.HelpHook(2 (HELP_QUIT), 0)"});
  EXPECT_TRUE(ControlCalls.empty());
}

TEST_F(HookTest, AContextRequestReachesTheControlWithItsTraceLines) {
  {
    // The inner scope frees the hook before the checks below, so its closing call and its Destroy
    // line are part of what they see.
    THookHelpSystem hook("/opt/tavrix/Tavrix.chm", "", 0);
    EXPECT_TRUE(ApplicationHelp.HelpCommand(HELP_CONTEXT, 10));
    EXPECT_EQ(ControlCalls, (std::vector<ControlCall>{{false, "/opt/tavrix/Tavrix.chm", HH_HELP_CONTEXT, 10}}));
  }
  EXPECT_EQ(ControlCalls.back(), (ControlCall{false, "", HH_CLOSE_ALL, 0}));
  // This is the whole log, so an extra line fails the test as well. The close-all call reaches the
  // control but leaves no line of its own.
  EXPECT_EQ(Trace(), (std::vector<std::string>{
                         "THookHelpSystem.Create(\"/opt/tavrix/Tavrix.chm\",\"\", 0)",
                         "THookHelpSystem.HelpHook(1 (HELP_CONTEXT), 10)",
                         "HHelpContext(\"/opt/tavrix/Tavrix.chm\", 10, \"\", 0)",
                         "ShowContext(\"/opt/tavrix/Tavrix.chm\", 0)",
                         "  returned - 0",
                         "THookHelpSystem.Destroy",
                     }));
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(HookTest, AContextCallbackReplacesTheDisplay) {
  THookHelpSystem hook("/opt/tavrix/Tavrix.chm", "", 0);
  std::vector<int> contexts;
  hook.ContextCallback = [&](int ContextId) { contexts.push_back(ContextId); };
  ApplicationHelp.HelpCommand(HELP_CONTEXT, 5105);
  // The braces make a list holding the single value 5105, whereas parentheses would make 5105
  // zeros.
  EXPECT_EQ(contexts, std::vector<int>{5105});
  EXPECT_TRUE(ControlCalls.empty());
}

// [SECTION] Failures

TEST_F(HookTest, WithoutTheControlEveryRequestGetsTheBoxAndTheProgramGoesOn) {
  for (const bool installed : {false, true}) {
    _hhInstalled = installed;
    // Each pass breaks one condition and keeps the other: first the flag is off with the entry
    // bound, then the flag is on with the entry null. Either one alone must be enough to stop the
    // call.
    HtmlHelpProcA = installed ? nullptr : FakeControl;  // installed, but its entry unbound
    Boxes.clear();
    // Also drops any close-all sent when the hook of the previous pass was freed.
    ControlCalls.clear();
    THookHelpSystem hook("/opt/tavrix/Tavrix.chm", "", 0);
    const std::size_t before = Trace().size();
    // The handler still claims the command although showing the topic failed; the user learns of
    // it through the box.
    EXPECT_TRUE(ApplicationHelp.HelpCommand(HELP_CONTEXT, 10));
    EXPECT_EQ(hook.ShowHelpTopic(11), HelpNotInstalled);
    // One box from the handler and one from the direct ShowHelpTopic call.
    ASSERT_EQ(Boxes.size(), 2u) << installed;
    EXPECT_EQ(Boxes[0].Text, "MS Html Help is not installed on this PC.");
    EXPECT_EQ(Boxes[0].Style, MB_OK | MB_ICONEXCLAMATION);
    const std::vector<std::string> lines = TraceSince(before);
    ASSERT_EQ(lines.size(), 9u);  // five lines through the handler, four through ShowHelpTopic
    EXPECT_EQ(lines[3], "  returned - 1");
    EXPECT_EQ(lines[4], "HHShowError(1), \"MS Html Help is not installed on this PC.\"");
    EXPECT_TRUE(ControlCalls.empty());
  }
}

TEST_F(HookTest, ExternalViewersAreNotFoundWithoutAWindowsFolder) {
  struct Row {
    std::uint8_t Host;
    int Error;
    const char* Target;
    const char* Message;
  };
  constexpr std::array<Row, 2> rows{{
      {1, HelpKeyHHMissing, "/opt/Tavrix.chm", "System file KeyHH.EXE was not found in the Windows folder."},
      {2, HelpHHMissing, "mk:@MSITStore:/opt/Tavrix.chm", "System file HH.EXE was not found in the Windows folder."},
  }};
  for (const Row& row : rows) {
    Boxes.clear();
    // The host number is the hook's third argument. Host 1 is given the plain path, while host 2
    // gets the mk:@MSITStore: prefix.
    THookHelpSystem hook("/opt/Tavrix.chm", "", row.Host);
    const std::size_t before = Trace().size();
    EXPECT_EQ(hook.ShowHelpTopic(10), row.Error);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, row.Message);
    const std::vector<std::string> lines = TraceSince(before);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "ShowContext(\"" + std::string(row.Target) + "\", " + std::to_string(row.Host) + ")");
  }
  // The list is not cleared between rows and both hooks are gone by now, so this also shows that a
  // hook with an external host sends no close-all when freed, unlike one with host 0.
  EXPECT_TRUE(ControlCalls.empty());
}

TEST_F(HookTest, ErrorBoxesShowTheirCodesMessage) {
  struct Row {
    int Code;
    const char* Message;  // null: no box
  };
  constexpr std::array<Row, 5> rows{{
      {0, nullptr},
      {1, "MS Html Help is not installed on this PC."},
      {2, "System file KeyHH.EXE was not found in the Windows folder."},
      {3, "System file HH.EXE was not found in the Windows folder."},
      {7, "Unknown error returned by HHelpContext"},
  }};
  for (const Row& row : rows) {
    Boxes.clear();
    const std::size_t before = Trace().size();
    HHShowError(row.Code);
    // Code 0 means success and must leave neither a box nor a trace line. The row has to end here,
    // as the checks below build text from Message.
    if (row.Message == nullptr) {
      EXPECT_TRUE(Boxes.empty());
      EXPECT_TRUE(TraceSince(before).empty());
      continue;
    }
    ASSERT_EQ(Boxes.size(), 1u) << row.Code;
    EXPECT_EQ(Boxes[0].Text, row.Message);
    EXPECT_EQ(TraceSince(before), std::vector<std::string>{"HHShowError(" + std::to_string(row.Code) + "), \"" +
                                                            row.Message + "\""});
  }
}

// [SECTION] The handler before and after

TEST_F(HookTest, FreeingTheHookGivesBackTheHandlerBeforeIt) {
  std::vector<int> earlier;
  ApplicationHelp.OnHelp = [&](std::uint16_t, std::int32_t Data, bool&) {
    earlier.push_back(Data);
    return false;
  };
  {
    // Each hook saves the handler it finds and puts it back when freed, so the scopes free inner
    // before outer.
    THookHelpSystem outer("/opt/a.chm", "", 0);
    {
      THookHelpSystem inner("/opt/b.chm", "", 0);
      ApplicationHelp.HelpCommand(HELP_CONTEXT, 1);
    }
    ApplicationHelp.HelpCommand(HELP_CONTEXT, 2);
  }
  // With both hooks gone the first handler answers again, and its false comes back to the caller.
  EXPECT_FALSE(ApplicationHelp.HelpCommand(HELP_CONTEXT, 3));
  // Only 3 arrived: by default a hook does not pass commands on to the handler it saved.
  EXPECT_EQ(earlier, std::vector<int>{3});
  ASSERT_GE(ControlCalls.size(), 2u);
  EXPECT_EQ(ControlCalls[0].Target, "/opt/b.chm");
  EXPECT_EQ(ControlCalls[2].Target, "/opt/a.chm");  // after inner's close-all

  // With no handler to save, freeing the hook must leave the slot empty again.
  ApplicationHelp.OnHelp = nullptr;
  { THookHelpSystem alone("", "", 0); }
  EXPECT_FALSE(ApplicationHelp.OnHelp);
}

TEST_F(HookTest, CallingTheSavedHandlerFirstAnswersItsResult) {
  std::vector<std::uint16_t> earlier;
  ApplicationHelp.OnHelp = [&](std::uint16_t Command, std::int32_t, bool&) {
    earlier.push_back(Command);
    return false;
  };
  THookHelpSystem hook("/opt/a.chm", "", 0);
  hook.CallSavedFirst = true;
  // Starts true, and the saved handler never touches it, so the false expected below is the hook's
  // doing.
  bool callHelp = true;
  // The hook returns the saved handler's false even though it goes on to show the topic itself.
  EXPECT_FALSE(hook.HelpHook(HELP_CONTEXT, 4, callHelp));
  EXPECT_FALSE(callHelp);
  EXPECT_EQ(earlier, std::vector<std::uint16_t>{HELP_CONTEXT});
  EXPECT_EQ(ControlCalls.size(), 1u);  // and the topic still shows
}

TEST_F(HookTest, ClosingAllWithoutALoadedControlDoesNothing) {
  // The entries stay bound to FakeControl, so a close-all sent in spite of the null handle would
  // be recorded. Both the direct call and the hook's destruction are covered.
  HtmlHelpControlHandle = nullptr;
  CloseAllHelpWindows();
  { THookHelpSystem hook("/opt/a.chm", "", 0); }
  EXPECT_TRUE(ControlCalls.empty());
}

}  // namespace
}  // namespace tavrix::test::HookHelpSystemTestFile
