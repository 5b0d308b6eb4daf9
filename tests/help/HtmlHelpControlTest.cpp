// Our help control: a context number shows its topic from the help file in one window per file,
// the window reads pictures and style sheets from the file, follows the file's links, and closes
// with HH_CLOSE_ALL; files it cannot read show no window, damaged ones included, and say so in a
// message box.
#include "help/HtmlHelpControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QToolButton>

#include <random>

#include "help/HelpText.h"
#include "help/HelpWindow.h"
#include "model/plv_var.h"
#include "tests/help/HelpFixture.h"
#include "tests/help/HelpTestSupport.h"

namespace tavrix::test::HtmlHelpControlTestFile {
namespace {

// Drives the control through its public HtmlHelp call and looks at the resulting window through
// the handle it returns. Windows, the message box hook and Language are global, so TearDown puts
// all three back; without that, one test's window would still be open when the next counts them.
class HtmlHelpControlTest : public ::testing::Test {
 protected:
  std::vector<std::string> Boxes;  // message boxes, in order, instead of showing them
  // Initialized when the fixture is constructed, before SetUp and the test body, so it holds the
  // value from before any change the test makes.
  const std::string SavedLanguage = Language;

  void SetUp() override {
    // The hook captures this fixture, so it must not outlive it; TearDown clears it. The style is
    // checked here for each box, which leaves the tests only the texts to compare.
    HelpMessageBoxHook = [this](const std::string& Text, int Style) {
      EXPECT_EQ(Style, MB_OK | MB_ICONEXCLAMATION);
      Boxes.push_back(Text);
      return IDOK;
    };
  }
  void TearDown() override {
    // The windows are closed while the hook is still set, so a box raised during closing would be
    // recorded and not shown.
    HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
    HelpMessageBoxHook = nullptr;
    Language = SavedLanguage;
  }

  // Returns 0 unchanged when no window was shown, so tests of unreadable files can use it too.
  // When there is a window, it is settled before the caller reads its text or pixels.
  static HelpWindowHandle Show(const std::string& Target, std::intptr_t Context) {
    const HelpWindowHandle handle = HtmlHelp(nullptr, Target, HH_HELP_CONTEXT, std::uintptr_t(Context));
    if (HelpWindow* window = HelpWindowOf(handle)) Settle(*window);
    return handle;
  }
  static HelpWindow& WindowOf(HelpWindowHandle Handle) {
    HelpWindow* window = HelpWindowOf(Handle);
    // Throwing makes the test fail with a message, where returning a reference through a null
    // pointer would be undefined behaviour.
    if (!window) throw std::runtime_error("no help window for the handle");
    return *window;
  }
  static QString Text(HelpWindowHandle Handle) { return WindowOf(Handle).Browser().toPlainText(); }
  static QString Source(HelpWindowHandle Handle) { return WindowOf(Handle).Browser().source().toString(); }
};

QString Qs(const char* Utf8) { return QString::fromUtf8(Utf8); }

// [SECTION] Help paths

TEST(HelpTargetTest, HelpPathsSplitIntoFileTopicAndWindow) {
  struct Row {
    std::string_view Target;
    std::string File, Topic, Window;
  };
  // The prefixes are dropped whatever their case, and a missing part stays empty. A "::" or ">"
  // splits only behind the file's name: in "/p/a.chm>b/Other.chm::html/b.htm" the first ".chm>" is
  // part of a folder, so the file runs to "Other.chm". The topic is kept as written, here without
  // a leading slash.
  const Row rows[] = {
      {"/help/Tavrix.chm", "/help/Tavrix.chm", "", ""},
      {"mk:@MSITStore:/help/Tavrix.chm", "/help/Tavrix.chm", "", ""},
      {"MS-ITS:/help/Tavrix.chm::/html/a.htm", "/help/Tavrix.chm", "/html/a.htm", ""},
      {"a.chm::/html/intro.htm>main", "a.chm", "/html/intro.htm", "main"},
      {"/help/Tavrix.chm>main", "/help/Tavrix.chm", "", "main"},
      {"/x.htm", "/x.htm", "", ""},
      {"::/x.htm", "", "/x.htm", ""},
      {"", "", "", ""},
      // Folders whose names hold the marks belong to the file.
      {"/p/a>b/Tavrix.chm", "/p/a>b/Tavrix.chm", "", ""},
      {"/p/x::y/Tavrix.chm", "/p/x::y/Tavrix.chm", "", ""},
      {"/p/a>b/Tavrix.chm>main", "/p/a>b/Tavrix.chm", "", "main"},
      {"mk:@MSITStore:/p/x::y/a>b/Tavrix.CHM::/html/a.htm>main", "/p/x::y/a>b/Tavrix.CHM", "/html/a.htm", "main"},
      {"ms-its:/p/a.chm>b/Other.chm::html/b.htm", "/p/a.chm>b/Other.chm", "html/b.htm", ""},
  };
  for (const Row& row : rows) {
    const HelpTarget target = ParseHelpTarget(row.Target);
    EXPECT_EQ(target.File, row.File) << row.Target;
    EXPECT_EQ(target.Topic, row.Topic) << row.Target;
    EXPECT_EQ(target.Window, row.Window) << row.Target;
  }
}

// [SECTION] Showing a context

TEST_F(HtmlHelpControlTest, ContextTenShowsItsTopicInAWindowCaptionedWithTheFilesTitle) {
  const HelpWindowHandle handle = Show(kFixturePath, 10);
  ASSERT_NE(handle, 0u);
  ASSERT_EQ(OpenHelpWindows().size(), 1u);
  HelpWindow& window = WindowOf(handle);
  EXPECT_EQ(OpenHelpWindows()[0], &window);
  EXPECT_EQ(Source(handle), "chm:/html/start.htm");
  EXPECT_TRUE(Text(handle).contains("A sun gear, planets on a carrier and a ring gear.")) << Text(handle).toStdString();
  EXPECT_TRUE(window.isVisible());
  // HtmlHelp was called with a null caller, and the window stands on its own as a top-level
  // widget.
  EXPECT_EQ(window.parentWidget(), nullptr);
  EXPECT_EQ(window.windowTitle(), "Tavrix Fixture Help");
}

TEST_F(HtmlHelpControlTest, EveryFormOfTheHelpPathShowsTheContextsTopic) {
  const std::string file = kFixturePath;
  // The context number decides the topic; a topic or window in the path does not.
  for (const std::string& target : {file, "mk:@MSITStore:" + file, "ms-its:" + file, file + ">main",
                                    "MS-ITS:" + file + "::/html/gears.htm>main"}) {
    const HelpWindowHandle handle = Show(target, 10);
    ASSERT_NE(handle, 0u) << target;
    EXPECT_EQ(Source(handle), "chm:/html/start.htm") << target;
    // The windows are not closed between the targets, so a count of one also shows that all these
    // spellings lead to the same file's window.
    EXPECT_EQ(OpenHelpWindows().size(), 1u) << target;
  }
}

TEST_F(HtmlHelpControlTest, AnUnmappedNumberShowsAPageNamingTheNumberAndTheFile) {
  Language = "en";
  // An unmapped number still gives a window and a handle, unlike an unreadable file. Show casts -1
  // to an unsigned value, yet the page must say "-1", so the control has to read the number as
  // signed again.
  for (std::intptr_t context : {99, 0, -1}) {
    const HelpWindowHandle handle = Show(kFixturePath, context);
    ASSERT_NE(handle, 0u);
    const QString text = Text(handle);
    EXPECT_TRUE(text.contains("Topic not found")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::number(context))) << text.toStdString();
    EXPECT_TRUE(text.contains(kFixturePath)) << text.toStdString();
    EXPECT_TRUE(WindowOf(handle).isVisible());
  }
}

TEST_F(HtmlHelpControlTest, ASecondRequestReplacesTheTopicInTheSameWindow) {
  const HelpWindowHandle first = Show(kFixturePath, 10);
  const HelpWindowHandle second = Show(kFixturePath, 20);
  EXPECT_EQ(second, first);
  EXPECT_EQ(OpenHelpWindows().size(), 1u);
  EXPECT_EQ(Source(second), "chm:/html/gears.htm");
  EXPECT_TRUE(Text(second).contains("The ratio of a simple planetary train"));
  // The earlier topic stays in the window's history.
  HelpBrowser& browser = WindowOf(second).Browser();
  // Stops here if there is no history, because backward() would then do nothing and the next check
  // would fail for a less obvious reason.
  ASSERT_TRUE(browser.isBackwardAvailable());
  browser.backward();
  EXPECT_EQ(Source(second), "chm:/html/start.htm");
}

TEST_F(HtmlHelpControlTest, AHiddenOrMinimizedWindowComesBackOnTheNextRequest) {
  const HelpWindowHandle handle = Show(kFixturePath, 10);
  HelpWindow& window = WindowOf(handle);
  window.close();  // the user closes it: it hides and waits for the next request
  ASSERT_FALSE(window.isVisible());
  // The same handle comes back, so closing has only hidden the window and the reference taken
  // above is still valid.
  EXPECT_EQ(Show(kFixturePath, 20), handle);
  EXPECT_TRUE(window.isVisible());
  window.showMinimized();
  // Lets the minimized state take effect before the next request has to undo it.
  QApplication::processEvents();
  EXPECT_EQ(Show(kFixturePath, 10), handle);
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.isVisible());
}

TEST_F(HtmlHelpControlTest, CloseAllDeletesTheWindowsOfEveryFile) {
  QTemporaryDir folder;
  // Windows are kept per file path, not per content: a copy of the same bytes under another name
  // gets a window of its own.
  const QString other = folder.filePath("Other.chm");
  ASSERT_TRUE(QFile::copy(kFixturePath, other));
  // A QPointer turns null when its object is deleted, so it can be tested after the windows are
  // gone, where a plain pointer would dangle.
  QPointer<HelpWindow> first = &WindowOf(Show(kFixturePath, 10));
  QPointer<HelpWindow> second = &WindowOf(Show(other.toStdString(), 20));
  ASSERT_NE(first, second);
  ASSERT_EQ(OpenHelpWindows().size(), 2u);
  EXPECT_EQ(HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0), 0u);
  EXPECT_TRUE(OpenHelpWindows().empty());
  // No events are processed since the call, so the windows must be deleted by the time
  // HH_CLOSE_ALL returns, not merely marked for later deletion.
  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(second.isNull());
  // Looks past the control's own list, for a window that was dropped from it but still exists.
  for (QWidget* widget : QApplication::topLevelWidgets()) EXPECT_EQ(dynamic_cast<HelpWindow*>(widget), nullptr);
  // The pointer is null by now, so this looks up handle 0, for which there must be no window.
  EXPECT_EQ(HelpWindowOf(reinterpret_cast<HelpWindowHandle>(first.data())), nullptr);
}

TEST_F(HtmlHelpControlTest, FilesThatCannotBeReadShowNothing) {
  QTemporaryDir folder;
  const QString text = folder.filePath("text.chm");
  WriteFileBytes(text.toStdString(), Bytes(300, 'x'));
  // In order: no target, a topic without a file, a missing file, a file of 300 "x" bytes, and a
  // folder in place of a file.
  for (const std::string& target : {std::string(), std::string("::/html/start.htm"),
                                    folder.filePath("missing.chm").toStdString(), text.toStdString(),
                                    folder.path().toStdString()}) {
    EXPECT_EQ(Show(target, 10), 0u) << target;
    EXPECT_TRUE(OpenHelpWindows().empty()) << target;
  }
}

TEST_F(HtmlHelpControlTest, AHelpFileThatCannotBeOpenedIsReportedInTheProgramsLanguage) {
  QTemporaryDir folder;
  const std::string text = folder.filePath("text.chm").toStdString();
  const std::string missing = folder.filePath("missing.chm").toStdString();
  WriteFileBytes(text, Bytes(300, 'x'));
  // The reason shared by a damaged file and a folder. A missing file gets a different one, so the
  // two cases can be told apart by the box.
  const std::string germanUnreadable = "\n\nSie ist nicht lesbar, beschädigt oder keine Hilfedatei.";
  struct Row {
    std::string Target;
    const char* Language;
    std::string Box;  // "" for none
  };
  // The box names the bare file path: the row with "mk:@MSITStore:", a topic and a window expects
  // none of these in its text. Each language appears with both reasons or with both kinds of
  // target, so neither text depends on the other.
  const std::vector<Row> rows = {
      {"", "de", ""},
      {"::/html/start.htm", "en", ""},  // no file named: the program has none
      {text, "de", "Die Hilfedatei kann nicht geöffnet werden:\n" + text + germanUnreadable},
      {"mk:@MSITStore:" + text + "::/html/start.htm>main", "en",
       "The help file cannot be opened:\n" + text + "\n\nIt is unreadable, damaged or not a help file."},
      {folder.path().toStdString(), "de",
       "Die Hilfedatei kann nicht geöffnet werden:\n" + folder.path().toStdString() + germanUnreadable},
      {missing, "de", "Die Hilfedatei kann nicht geöffnet werden:\n" + missing + "\n\nSie existiert nicht."},
      {missing, "en", "The help file cannot be opened:\n" + missing + "\n\nIt does not exist."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Target + " " + row.Language);
    // Must be set before Show, since the text is made during that call.
    Language = row.Language;
    Boxes.clear();
    EXPECT_EQ(Show(row.Target, 10), 0u);
    EXPECT_TRUE(OpenHelpWindows().empty());
    // Comparing the whole vector also checks the count: exactly one box for a reported file, none
    // for a target that names no file.
    EXPECT_EQ(Boxes, row.Box.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.Box});
  }
  // The last row has left its box here, which would spoil the check that a readable file adds
  // none.
  Boxes.clear();
  EXPECT_NE(Show(kFixturePath, 10), 0u);  // a sound file says nothing
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(HtmlHelpControlTest, OtherCommandsShowNothing) {
  // The file and the context number are the ones that work elsewhere, so only the command can be
  // the reason for the 0.
  for (unsigned command : {0u, 1u, 2u, 16u, 99u}) EXPECT_EQ(HtmlHelp(nullptr, kFixturePath, command, 10), 0u);
  EXPECT_TRUE(OpenHelpWindows().empty());
}

// [SECTION] The window's pages

TEST_F(HtmlHelpControlTest, PicturesAndStyleSheetsComeFromTheHelpFile) {
  const HelpWindowHandle handle = Show(kFixturePath, 10);
  HelpWindow& window = WindowOf(handle);
  // help.css: blue headings, a bold lead paragraph.
  bool sawHeading = false, sawLead = false;
  for (QTextBlock block = window.Browser().document()->begin(); block.isValid(); block = block.next()) {
    // The format of the block's first fragment stands for the whole block; it is where Qt puts the
    // result of the style sheet.
    const QTextCharFormat format = block.begin().fragment().charFormat();
    if (block.text() == "Planetary gear trains") {
      sawHeading = true;
      EXPECT_EQ(format.foreground().color(), QColor(0, 0, 0xc0));
    }
    if (block.text().startsWith("A sun gear")) {
      sawLead = true;
      EXPECT_EQ(format.fontWeight(), QFont::Bold);
    }
  }
  // Without these flags the test would pass on a page that lacks both paragraphs, because the
  // checks inside the loop would not run.
  EXPECT_TRUE(sawHeading && sawLead);
  // gear.png: a red disc, 32 pixels wide, on the page.
  const QImage shot = window.Browser().viewport()->grab().toImage();
  // A disc 32 pixels wide covers about 3.14 * 16 * 16 = 804 pixels. Asking for more than 400 of
  // the exact colour leaves room for edge pixels blended with the background.
  int red = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (shot.pixelColor(x, y) == QColor(200, 40, 40)) ++red;
  EXPECT_GT(red, 400);
}

TEST_F(HtmlHelpControlTest, AGermanPageWithoutCharsetReadsAsWindows1252) {
  const HelpWindowHandle handle = Show(kFixturePath, 30);
  const QString text = Text(handle);
  EXPECT_TRUE(text.contains(Qs("Zahnräder und Planetengetriebe"))) << text.toStdString();
  EXPECT_TRUE(text.contains(Qs("Größe, Übersetzung und Straße: äöüÄÖÜß."))) << text.toStdString();
  // The low and high quotation marks, the dash and the euro sign lie in the range 0x80 to 0x9F of
  // Windows-1252, where Latin-1 has control characters. This line therefore tells the two
  // encodings apart, which the umlauts above cannot.
  EXPECT_TRUE(text.contains(Qs("„Sonnenrad“ – 5 €"))) << text.toStdString();
}

TEST_F(HtmlHelpControlTest, LinksStayInTheFileExceptWebAndMailLinks) {
  const HelpWindowHandle handle = Show(kFixturePath, 10);
  HelpBrowser& browser = WindowOf(handle).Browser();
  std::vector<QUrl> opened;
  // Collects the web and mail links, so the test starts no browser or mail program.
  browser.OpenExternal = [&opened](const QUrl& Url) { opened.push_back(Url); };
  struct Row {
    const char* Link;
    const char* Source;  // afterwards
  };
  // The rows build on each other: each link starts from the page the one before has left. The last
  // three expect gears.htm because the fifth row went there and they must not move the browser.
  // Links naming this file count as its own whatever their folder or case, as
  // "C:\Help\FIXTURE.CHM" shows, and a backslash in a topic becomes a slash.
  const Row rows[] = {
      {"gears.htm", "chm:/html/gears.htm"},
      {"start.htm#top", "chm:/html/start.htm#top"},
      {"ms-its:Fixture.chm::/html/umlaute.htm", "chm:/html/umlaute.htm"},
      {"ms-its:Fixture.chm::html\\start.htm", "chm:/html/start.htm"},
      {"mk:@MSITStore:C:\\Help\\FIXTURE.CHM::/html/gears.htm", "chm:/html/gears.htm"},
      {"https://example.org/gears", "chm:/html/gears.htm"},
      {"mailto:help@example.org", "chm:/html/gears.htm"},
      {"file:///etc/hostname", "chm:/html/gears.htm"},
  };
  for (const Row& row : rows) {
    // A relative link is resolved against the current page first: "gears.htm" on
    // chm:/html/start.htm becomes chm:/html/gears.htm.
    browser.setSource(browser.source().resolved(QUrl(QString::fromUtf8(row.Link))));
    EXPECT_EQ(browser.source().toString(), row.Source) << row.Link;
  }
  // The file: link is missing from this list as well, so it is neither followed nor handed on.
  EXPECT_EQ(opened, (std::vector<QUrl>{QUrl("https://example.org/gears"), QUrl("mailto:help@example.org")}));
}

TEST_F(HtmlHelpControlTest, ALinkIntoAnotherHelpFileOpensItsWindow) {
  QTemporaryDir folder;
  const QString a = folder.filePath("A.chm");
  ASSERT_TRUE(QFile::copy(kFixturePath, a));
  ASSERT_TRUE(QFile::copy(kFixturePath, folder.filePath("B.chm")));
  const HelpWindowHandle handle = Show(a.toStdString(), 10);
  // The link gives only a file name, so B.chm has to be found in the folder of A.chm, the file
  // that holds the link.
  WindowOf(handle).Browser().setSource(QUrl("ms-its:B.chm::/html/gears.htm"));
  ASSERT_EQ(OpenHelpWindows().size(), 2u);
  // The window with the link keeps its own page; only the other file's window moves.
  EXPECT_EQ(Source(handle), "chm:/html/start.htm");
  HelpWindow* b = OpenHelpWindows()[1];
  EXPECT_EQ(b->Browser().source().toString(), "chm:/html/gears.htm");
  EXPECT_TRUE(QString::fromStdString(b->File().Path()).endsWith("/B.chm"));
  // A link to the file alone opens it at its default topic.
  WindowOf(handle).Browser().setSource(QUrl("ms-its:B.chm"));
  // The count is still two, so B.chm's window was used again and b still points to it.
  EXPECT_EQ(OpenHelpWindows().size(), 2u);
  EXPECT_EQ(b->Browser().source().toString(), "chm:/html/start.htm");
}

TEST_F(HtmlHelpControlTest, ButtonsGoBackForwardAndHomeToTheDefaultTopic) {
  // Set before the window is made, because the buttons are found by their English labels.
  Language = "en";
  // Starts on a topic other than the default one, so that Home has somewhere to go and leaves an
  // entry for Back.
  const HelpWindowHandle handle = Show(kFixturePath, 20);
  HelpWindow& window = WindowOf(handle);
  auto button = [&window](const char* Text) {
    for (QToolButton* b : window.findChildren<QToolButton*>())
      if (b->text() == Text) return b;
    // A missing button ends the test with its label as the message, and the callers need no null
    // check.
    throw std::runtime_error(Text);
  };
  EXPECT_FALSE(button("Back")->isEnabled());
  button("Home")->click();  // the file's default topic, html/start.htm
  EXPECT_EQ(Source(handle), "chm:/html/start.htm");
  ASSERT_TRUE(button("Back")->isEnabled());
  button("Back")->click();
  EXPECT_EQ(Source(handle), "chm:/html/gears.htm");
  ASSERT_TRUE(button("Forward")->isEnabled());
  button("Forward")->click();
  EXPECT_EQ(Source(handle), "chm:/html/start.htm");
  // Going forward has used up the only later entry, so the history is at its end again.
  EXPECT_FALSE(button("Forward")->isEnabled());
}

// [SECTION] Damaged files through the whole control

TEST_F(HtmlHelpControlTest, CutAndFlippedCopiesOfTheFixtureNeitherCrashNorHang) {
  const Bytes whole = FixtureBytes();
  QTemporaryDir folder;
  const std::string path = folder.filePath("Damaged.chm").toStdString();
  // Each copy is written to the same path, so its window must be closed before the next one;
  // otherwise a request could meet the window of the copy before. A handle other than 0 has to
  // belong to the first open window.
  auto showCopy = [&](const Bytes& Copy, std::intptr_t Context) {
    WriteFileBytes(path, Copy);
    const HelpWindowHandle handle = Show(path, Context);
    if (handle != 0) {
      EXPECT_EQ(HelpWindowOf(handle), OpenHelpWindows().at(0));
    }
    HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
    return handle;
  };
  // Lengths 0, 331, 662 and so on stay below the full size, so each copy lacks at least its last
  // byte, and each must be refused. Length 0 is the empty file.
  for (std::size_t length = 0; length < whole.size(); length += 331) {
    EXPECT_EQ(showCopy(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(length)), 10), 0u) << length;
  }
  // The seed is fixed and the C++ standard defines mt19937's output, so each run damages the same
  // bits and a failure can be repeated.
  std::mt19937 random(1852);
  for (int iteration = 0; iteration < 120; ++iteration) {
    Bytes copy = whole;
    // Flips one to four bits: a remainder of 3 starts k at 4 and gives four rounds. Two rounds may
    // hit the same bit and cancel out.
    for (int k = 1 + int(random() % 4); k > 0; --k) copy[random() % copy.size()] ^= std::uint8_t(1u << (random() % 8));
    // The contexts run 10, 30, 20, 10, 20, 30 and then repeat. The result is not checked, since a
    // flipped bit may lie where it does no harm; what counts is that the call returns and that a
    // handle matches its window.
    showCopy(copy, iteration % 3 == 0 ? 10 : 20 + 10 * (iteration % 2));
  }
}

}  // namespace
}  // namespace tavrix::test::HtmlHelpControlTestFile
