// Context help end to end: the main window with a help file beside the program, the help
// integration started as the program starts it, and our help control showing the topics.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest/QTest>

#include "app/QtTranslations.h"
#include "help/HelpRouting.h"
#include "help/HelpText.h"
#include "help/HelpWindow.h"
#include "help/HtmlHelpControl.h"
#include "model/plv_var.h"
#include "tests/app/MainFormFixture.h"
#include "tests/help/HelpPictures.h"

namespace tavrix::test::ContextHelpTestFile {
namespace {

class ContextHelpTest : public MainFormTest {
 protected:
  std::unique_ptr<THelpIntegration> Integration;

  void SetUp() override {
    Integration = std::make_unique<THelpIntegration>();
    ASSERT_TRUE(QFile::copy(TAVRIX_HELP_FIXTURE, Folder.filePath("Tavrix.chm")));
    Form = Make({});
    Form->MainHelpSystem->ContextCallback = nullptr;  // the real display this time
  }
  void TearDown() override {
    Form.reset();
    Integration.reset();
    HelpMessageBoxHook = nullptr;
  }
  static std::string Shown(HelpWindow& Window) {
    return Window.Browser().source().toString().toStdString();
  }
};

TEST_F(ContextHelpTest, TheHelpItemShowsTheTopicAndAutomaticHelpReplacesItInTheSameWindow) {
  Form->FormShow(Form.get());
  EXPECT_TRUE(Form->HelpItem.Action->isVisible());

  Form->SetHelpContext(10);
  Form->HelpItemClick();
  ASSERT_EQ(OpenHelpWindows().size(), 1u);
  HelpWindow* window = OpenHelpWindows()[0];
  EXPECT_EQ(Shown(*window), "chm:/html/start.htm");
  EXPECT_TRUE(window->isVisible());

  // A build with automatic help on asks for its topic; it shows once the event loop runs.
  Form->ApplicationHelpContext(20);
  QApplication::processEvents();
  ASSERT_EQ(OpenHelpWindows().size(), 1u);
  EXPECT_EQ(OpenHelpWindows()[0], window);
  EXPECT_EQ(Shown(*window), "chm:/html/gears.htm");

  Form->SetHelpContext(77);
  Form->HelpItemClick();
  EXPECT_EQ(OpenHelpWindows()[0], window);
  EXPECT_TRUE(window->Browser().toPlainText().contains("77")) << window->Browser().toPlainText().toStdString();
}

TEST_F(ContextHelpTest, AHelpFileThatCannotBeOpenedAnswersTheHelpItemWithTheErrorBox) {
  std::vector<std::string> boxes;
  HelpMessageBoxHook = [&](const std::string& Text, int Style) {
    EXPECT_EQ(Style, MB_OK | MB_ICONEXCLAMATION);
    boxes.push_back(Text);
    return IDOK;
  };
  QFile help(Folder.filePath("Tavrix.chm"));
  ASSERT_TRUE(help.open(QIODevice::WriteOnly | QIODevice::Truncate));
  help.write(QByteArray(300, 'x'));  // damaged: no help file's structure
  help.close();
  const std::string path = Folder.filePath("Tavrix.chm").toStdString();
  for (const char* language : {"de", "en"}) {
    Language = language;
    boxes.clear();
    Form->SetHelpContext(10);
    Form->HelpItemClick();
    EXPECT_TRUE(OpenHelpWindows().empty());
    ASSERT_EQ(boxes.size(), 1u) << language;
    EXPECT_EQ(boxes[0], Language == "en" ? "The help file cannot be opened:\n" + path +
                                               "\n\nIt is unreadable, damaged or not a help file."
                                         : "Die Hilfedatei kann nicht geöffnet werden:\n" + path +
                                               "\n\nSie ist nicht lesbar, beschädigt oder keine Hilfedatei.");
  }
}

// Linux allows ">" and "::" in a folder's name; the help item still shows the help file beside the
// program, never a file named by the folder's first part.
TEST_F(ContextHelpTest, AProgramFolderWhoseNameHoldsHelpPathMarksShowsItsOwnHelpFile) {
  Form.reset();
  std::vector<std::string> boxes;
  HelpMessageBoxHook = [&](const std::string& Text, int) {
    boxes.push_back(Text);
    return IDOK;
  };
  // What a split at the folder's mark would open instead.
  ASSERT_TRUE(QFile::copy(TAVRIX_HELP_FIXTURE, Folder.filePath("a")));
  for (const char* name : {"a>b", "x::y", "c::d>e"}) {
    SCOPED_TRACE(name);
    const QString folder = Folder.filePath(name);
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(TAVRIX_HELP_FIXTURE, folder + "/Tavrix.chm"));
    TMainForm form(TMainFormSetup{{}, folder.toStdString(), TestScreen, TestFrame});
    form.ShiftHeld = [] { return false; };
    form.SetHelpContext(10);
    form.HelpItemClick();
    ASSERT_EQ(OpenHelpWindows().size(), 1u);
    EXPECT_EQ(OpenHelpWindows()[0]->File().Path(), (folder + "/Tavrix.chm").toStdString());
    EXPECT_EQ(Shown(*OpenHelpWindows()[0]), "chm:/html/start.htm");
    EXPECT_TRUE(boxes.empty()) << boxes.front();
  }
}

// Qt announces a language only when its own catalogue comes or goes; without one, the language
// item still reaches the open help window: its buttons and its own page.
TEST_F(ContextHelpTest, TheOpenHelpWindowFollowsTheLanguageItemWithoutQtsCatalogue) {
  const QTemporaryDir noCatalogue;
  QtTranslationsFolderOverride = noCatalogue.path();
  const auto restore = qScopeGuard([] { QtTranslationsFolderOverride.reset(); });
  Form->FormShow(Form.get());
  if (Language != "en") Form->LanguageItem.Action->trigger();  // a catalogue in use goes
  ASSERT_EQ(Language, "en");
  Form->SetHelpContext(77);  // no topic: the window's own page
  Form->HelpItemClick();
  ASSERT_EQ(OpenHelpWindows().size(), 1u);
  const QPointer<HelpWindow> window = OpenHelpWindows()[0];
  auto texts = [&window] {
    QStringList texts;
    for (QToolButton* button : window->findChildren<QToolButton*>()) texts << button->text();
    return texts.join(", ") + " | " + window->Browser().toPlainText();
  };
  ASSERT_TRUE(texts().startsWith("Back, Forward, Home | Topic not found")) << texts().toStdString();

  struct Row {
    const char* Language;
    const char* Texts;
  };
  for (const Row& row : {Row{"de", "Zurück, Vorwärts, Startseite | Thema nicht gefunden"},
                         Row{"en", "Back, Forward, Home | Topic not found"}}) {
    Form->LanguageItem.Action->trigger();
    ASSERT_EQ(Language, row.Language);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window && texts().startsWith(QString::fromUtf8(row.Texts)); }))
        << row.Language << ": " << (window ? texts().toStdString() : "the window closed");
  }
}

TEST_F(ContextHelpTest, ClosingTheMainWindowLeavesNoHelpWindow) {
  Form->SetHelpContext(30);
  Form->HelpItemClick();
  ASSERT_EQ(OpenHelpWindows().size(), 1u);
  Form.reset();
  EXPECT_TRUE(OpenHelpWindows().empty());
}

}  // namespace
}  // namespace tavrix::test::ContextHelpTestFile
