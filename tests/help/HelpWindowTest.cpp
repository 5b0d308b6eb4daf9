// The help window against hostile help files: closing it after broken pages, pages that name
// files outside the help file, topics and pages built to cost hours, a help file that is not a
// plain file; style sheets shared by pages; and its own texts in the program's language.
#include "help/HelpWindow.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QImage>
#include <QMimeData>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <QProcess>
#include <QFileInfo>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "help/ChmFile.h"
#include "help/HelpText.h"
#include "help/HtmlHelpControl.h"
#include "model/plv_var.h"
#include "helpfiles/HelpFileBuilder.h"
#include "tests/help/HelpTestSupport.h"

namespace tavrix::test::HelpWindowTestFile {
namespace {

const std::string kStartPage = "<html><body><h1>Start</h1><p>The start page.</p></body></html>";

// A help file with Html as its page "/html/page.htm" (context 10) and a start page (context 20,
// the default topic).
HelpFileContents OnePage(const std::string& Html) {
  HelpFileContents contents;
  contents.Objects = {{"/html/page.htm", Html}, {"/html/start.htm", kStartPage}};
  contents.Contexts = {{10, "html/page.htm"}, {20, "html/start.htm"}};
  contents.DefaultTopic = "html/start.htm";
  return contents;
}

// What Qt was handed, read back from its document once all of it is laid out.
struct Handed {
  double Height = 0;           // px
  int Columns = 0;             // of the widest table
  long long Cells = 0;         // rows times columns, over all tables
  double PictureSide = 0;      // px, the largest width or height a picture is laid out at
  qsizetype LongestWord = 0;   // characters without a blank or a place to break
};

void MeasureFrame(QTextFrame* Frame, Handed& Out) {
  for (QTextFrame* child : Frame->childFrames()) {
    if (auto* table = qobject_cast<QTextTable*>(child)) {
      Out.Columns = std::max(Out.Columns, table->columns());
      Out.Cells += static_cast<long long>(table->rows()) * table->columns();
    }
    MeasureFrame(child, Out);
  }
}

Handed Measure(HelpBrowser& Browser) {
  QTextDocument& document = *Browser.document();
  QAbstractTextDocumentLayout& layout = *document.documentLayout();
  layout.blockBoundingRect(document.lastBlock());
  Handed out;
  out.Height = layout.documentSize().height();
  MeasureFrame(document.rootFrame(), out);
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    qsizetype word = 0;
    for (const QChar c : block.text()) {
      const bool breaks = c.isSpace() || c == QChar(0x200B) || c == QChar::ObjectReplacementCharacter;
      word = breaks ? 0 : word + 1;
      out.LongestWord = std::max(out.LongestWord, word);
    }
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextCharFormat format = fragment.fragment().charFormat();
      if (format.isImageFormat())
        out.PictureSide = std::max({out.PictureSide, format.toImageFormat().width(), format.toImageFormat().height()});
    }
  }
  return out;
}

class HelpWindowTest : public ::testing::Test {
 protected:
  QTemporaryDir Scratch;
  const std::string SavedLanguage = Language;
  std::vector<std::string> Boxes;  // message boxes, instead of showing them

  void SetUp() override {
    ASSERT_TRUE(Scratch.isValid());
    Language = "en";
    HelpMessageBoxHook = [this](const std::string& Text, int) {
      Boxes.push_back(Text);
      return IDOK;
    };
  }
  void TearDown() override {
    HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
    HelpMessageBoxHook = nullptr;
    Language = SavedLanguage;
  }

  std::string Path(const std::string& Name) const { return Scratch.filePath(QString::fromStdString(Name)).toStdString(); }

  // Writes the help file and shows Context in its window.
  HelpWindow& Show(const HelpFileContents& Contents, std::uint32_t Context) {
    const std::string file = Path("Built.chm");
    WriteHelpFile(file, Contents);
    HelpWindow* window = HelpWindowOf(HtmlHelp(nullptr, file, HH_HELP_CONTEXT, Context));
    if (!window) throw std::runtime_error("no help window for " + file);
    Settle(*window);
    return *window;
  }

  static QString Text(HelpWindow& Window) { return Window.Browser().toPlainText(); }
};

// [SECTION] Closing

// Asks the browser for a picture it has not shown yet when it first hides or loses the focus, as
// Qt's layout does when it lays out more of a page while its window is being taken down.
class AskWhileClosing : public QObject {
 public:
  bool Asked = false;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (!Asked && (Event->type() == QEvent::Hide || Event->type() == QEvent::FocusOut)) {
      Asked = true;
      static_cast<QTextBrowser*>(Watched)->document()->resource(QTextDocument::ImageResource, QUrl("asked-while-closing.png"));
    }
    return false;
  }
};

TEST_F(HelpWindowTest, ClosingAfterAPageWithMissingPicturesAndForeignLinksReadsNoFreedMemory) {
  const std::string page =
      "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"missing.css\"></head><body><h1>Broken</h1>"
      "<p><img src=\"missing.png\" width=\"20\" height=\"20\"> <img src=\"../images/none.png\"></p>"
      "<p><a href=\"ms-its:Other.chm::/html/a.htm\">another file</a> <a href=\"../up.htm\">up</a></p>"
      "</body></html>";
  // Through the control: shown with the focus on a link, then closed with every help window.
  HelpWindow& window = Show(OnePage(page), 10);
  ASSERT_TRUE(Text(window).contains("Broken"));
  window.Browser().setFocus();
  QTest::keyClick(&window.Browser(), Qt::Key_Tab);
  QApplication::processEvents();
  AskWhileClosing asker;
  window.Browser().installEventFilter(&asker);
  HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
  EXPECT_TRUE(asker.Asked);
  EXPECT_TRUE(OpenHelpWindows().empty());

  // Deleted at once while it shows the page and holds the focus.
  auto* direct = new HelpWindow(ChmFile::Open(Path("Built.chm")));
  direct->ShowContext(10);
  Settle(*direct);
  direct->Browser().setFocus();
  QApplication::processEvents();
  AskWhileClosing lastAsker;
  direct->Browser().installEventFilter(&lastAsker);
  delete direct;
  EXPECT_TRUE(lastAsker.Asked);
}

// [SECTION] Nothing from outside the help file

class OutsideFilesTest : public HelpWindowTest {
 protected:
  std::string Folder;
  std::string Fifo;
  std::filesystem::path SavedWorkingFolder = std::filesystem::current_path();

  void SetUp() override {
    HelpWindowTest::SetUp();
    Folder = Scratch.path().toStdString();
    QImage red(32, 32, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    ASSERT_TRUE(red.save(QString::fromStdString(Path("red.png"))));
    ASSERT_TRUE(red.save(QString::fromStdString(Path("cwd-red.png"))));
    WriteFileBytes(Path("style.css"), Chars("h1 { color: #ff0000; }"));
    WriteFileBytes(Path("secret.htm"), Chars("<html><body><p>SECRET FROM DISK</p></body></html>"));
    Fifo = Path("fifo");
    ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
    // A relative name that the help file lacks must not be looked for in the working folder.
    std::filesystem::current_path(Folder);
  }
  void TearDown() override {
    std::filesystem::current_path(SavedWorkingFolder);
    HelpWindowTest::TearDown();
  }

  static Bytes Chars(std::string_view Text) { return Bytes(Text.begin(), Text.end()); }

  // The names a page may give for things outside the help file.
  std::vector<std::string> OutsideNames(const std::string& File) const {
    return {"file://" + Folder + "/" + File, Folder + "/" + File};
  }
};

TEST_F(OutsideFilesTest, PagesNamingFilesOnDiskShowWithoutReadingAnyOfThem) {
  std::string head, body = "<h1>Outside</h1>";
  for (const std::string& css : OutsideNames("style.css")) head += "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + css + "\">";
  for (const std::string& picture : OutsideNames("red.png")) body += "<p><img src=\"" + picture + "\" width=\"32\" height=\"32\"></p>";
  body += "<p><img src=\"cwd-red.png\" width=\"32\" height=\"32\"></p>";
  for (const std::string& special : {"file://" + Fifo, Fifo, std::string("file:///dev/zero"), std::string("/dev/zero")}) {
    head += "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + special + "\">";
    body += "<p><img src=\"" + special + "\"></p>";
  }
  std::vector<std::string> links = OutsideNames("secret.htm");
  links.insert(links.end(), {"file://" + Fifo, Fifo, "file:///dev/zero", "/dev/zero"});
  for (const std::string& link : links) body += "<p><a href=\"" + link + "\">" + link + "</a></p>";

  // The help file holds objects under two of the names: served as style sheets, yet no picture
  // of the same name may look on disk.
  HelpFileContents contents = OnePage("<html><head>" + head + "</head><body>" + body + "</body></html>");
  contents.Objects.push_back({Fifo, "p { margin: 1px; }"});
  contents.Objects.push_back({"/dev/zero", "p { margin: 1px; }"});
  const FifoReaderWatch watch(Fifo);
  HelpWindow& window = Show(contents, 10);
  HelpBrowser& browser = window.Browser();
  ASSERT_TRUE(Text(window).contains("Outside"));
  const QImage shot = browser.viewport()->grab().toImage();
  int red = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (shot.pixelColor(x, y) == QColor(255, 0, 0)) ++red;
  EXPECT_EQ(red, 0) << "a picture came from disk";
  for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
    if (block.text() == "Outside") {
      EXPECT_NE(block.begin().fragment().charFormat().foreground().color(), QColor(255, 0, 0)) << "a style sheet came from disk";
    }
  }

  // Following the links shows nothing from disk either.
  std::vector<QUrl> opened;
  browser.OpenExternal = [&opened](const QUrl& Url) { opened.push_back(Url); };
  for (const std::string& link : links) {
    browser.setSource(QUrl("chm:/html/page.htm"));
    browser.setSource(browser.source().resolved(QUrl(QString::fromStdString(link))));
    QApplication::processEvents();
    EXPECT_FALSE(browser.toPlainText().contains("SECRET")) << link;
  }
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(watch.ReaderSeen()) << "the FIFO was opened";
}

// [SECTION] What a help file can cost

TEST_F(HelpWindowTest, OverlongTopicsShowTheNotFoundPageWithAShortenedTopic) {
  struct Row {
    const char* Case;
    std::string Topic;
  };
  const Row rows[] = {
      // Leading folders to drop one by one before the page itself.
      {"200,000 characters of folders", Repeat("a/", 100'000) + "#STRINGS"},
      {"15 MB in one name", std::string(15'000'000, 'x')},
  };
  for (const Row& row : rows) {
    HelpFileContents contents = OnePage(kStartPage);
    contents.Contexts.push_back({30, row.Topic});
    HelpWindow& window = Show(contents, 30);
    const QString text = Text(window);
    EXPECT_TRUE(text.contains("Topic not found")) << row.Case;
    EXPECT_LT(text.size(), 2000) << row.Case;
    EXPECT_TRUE(text.contains(QString::fromStdString(row.Topic.substr(0, 200)))) << row.Case;
    EXPECT_TRUE(text.contains(QString::fromUtf8("…"))) << row.Case;
    HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
  }
}

TEST_F(HelpWindowTest, PagesTooLargeOrTooDeeplyNestedShowATopicTooLargePageInstead) {
  struct Row {
    const char* Case;
    std::string Page;
    bool Shown;
  };
  const std::string cell = "<table><tr><td>", cellEnd = "</td></tr></table>";
  const Row rows[] = {
      {"20,000 nested tables", Repeat(cell, 20'000) + "INNERMOST", false},
      {"12 nested tables", Repeat(cell, 12) + "INNERMOST" + Repeat(cellEnd, 12), false},
      {"12 nested tables with blanks in their tags", Repeat("< table ><tr ><td >", 12) + "INNERMOST", false},
      {"2,000 nested divisions", Repeat("<div>", 2'000) + "INNERMOST" + Repeat("</div>", 2'000), false},
      {"a page of 1.5 MB", "<html><body>" + Repeat("<p>A line of text in a very long page.</p>\n", 36'000) + "</body></html>", false},
      // Pages as help authors write them.
      {"5 nested tables", Repeat(cell, 5) + "INNERMOST" + Repeat(cellEnd, 5), true},
      {"paragraphs, items and cells left open",
       "<html><body>" + Repeat("<p>INNERMOST", 600) + "<ul>" + Repeat("<li>item", 600) + "</ul><table>" +
           Repeat("<tr><td>a<td>b", 600) + "</table><p><img src=\"x.png\"><br>" + Repeat("<b>b</b><br/>", 600) + "</body></html>",
       true},
  };
  for (const Row& row : rows) {
    HelpWindow& window = Show(OnePage(row.Page), 20);
    window.Browser().setSource(QUrl("chm:/html/page.htm"));
    Settle(window);
    const QString text = Text(window);
    EXPECT_EQ(text.contains("INNERMOST"), row.Shown) << row.Case;
    EXPECT_EQ(text.contains("Topic too large"), !row.Shown) << row.Case;
    EXPECT_EQ(window.Browser().source().toString(), "chm:/html/page.htm") << row.Case;
    // The window goes on as before: back to the start page.
    window.Browser().backward();
    EXPECT_EQ(window.Browser().source().toString(), "chm:/html/start.htm") << row.Case;
    HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
  }
}

// Pages built to make Qt's layout run for minutes, crash or take gigabytes, one of each kind. Each
// shows, or shows that it is too large, and Qt is handed no more than a page can hold.
TEST_F(HelpWindowTest, PagesBuiltToCostHoursShowWithinBoundsOfWhatQtIsHanded) {
  struct Row {
    const char* Case;
    std::function<HelpFileContents()> Contents;
  };
  auto page = [](std::string Html, std::vector<std::pair<std::string, std::string>> Beside = {}) {
    return [Html = std::move(Html), Beside = std::move(Beside)] {
      HelpFileContents contents = OnePage(Html);
      contents.Objects.insert(contents.Objects.end(), Beside.begin(), Beside.end());
      return contents;
    };
  };
  std::vector<std::pair<std::string, std::string>> sheets;
  for (int k = 0; k < 20'000; ++k)
    sheets.push_back({"/html/s" + std::to_string(k) + ".css", "@import \"s" + std::to_string(k + 1) + ".css\";\nh1 { color: #0000c0; }\n"});
  const std::string link = "<link rel=\"stylesheet\" type=\"text/css\" href=\"r.css\">";
  std::string linkedRules;
  for (int k = 0; k < 4'000; ++k) linkedRules += ".c1 .c2 .c" + std::to_string(3 + k % 5) + " { color: #" + std::to_string(100000 + k) + "; }\n";
  const Row rows[] = {
      {"20,000 style sheets, each importing the next",
       page("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"s0.css\"></head><body><h1>END</h1></body></html>", sheets)},
      {"a picture 9,000,000 px tall", page("<img src=a.png height=9000000 width=1><br>x END")},
      {"a margin of 9,000,000 px", page("<p style=\"margin-bottom:9000000px\">x</p><p>END</p>")},
      {"90 lines 100,000 px high", page("<p style=\"line-height:100000px\">" + Repeat("x<br>", 90) + "END</p>")},
      {"300 cells of 9,999 columns", page("<table><tr>" + Repeat("<td colspan=9999>x", 300) + "</table>END")},
      {"1 MB of text in 6 nested tables",
       page(Repeat("<table><tr><td>", 6) + Repeat("lorem ipsum dolor sit amet ", 37'000) + "END" + Repeat("</td></tr></table>", 6))},
      {"20,000 rules for all 90,000 elements", page("<style>" + Repeat("* { color: #123456 }\n", 20'000) + "</style>" + Repeat("<b></b>", 90'000) + "END")},
      {"4,000 linked rules over 10,000 elements",
       page("<html><head>" + link + "</head><body>" + Repeat("<div class=\"c1\"><p class=\"c2\"><span class=\"c3\">x</span></p></div>", 3'333) + "END</body></html>",
            {{"/html/r.css", linkedRules}})},
      {"8,000 pictures in one paragraph", page("<p>" + Repeat("<img src=\"g.png\">", 8'000) + "END</p>", {{"/html/g.png", PngPicture(16, 16)}})},
      {"a word of 800,000 characters", page("<p>" + std::string(800'000, 'x') + " END</p>")},
      {"250,000 cells in one row", page("<table><tr>" + Repeat("<td>", 250'000) + "</table>END")},
      {"6 nested tables of 800 x 50 cells", page([] {
         std::string html;
         for (int k = 0; k < 6; ++k) html += "<table>" + Repeat("<tr>" + Repeat("<td>", 50), 800) + "<tr><td>";
         return html + "END";
       }())},
  };
  for (const Row& row : rows) {
    HelpWindow& window = Show(row.Contents(), 10);
    const QString text = Text(window);
    EXPECT_TRUE(text.contains("END") || text.contains("Topic too large")) << row.Case;
    const Handed handed = Measure(window.Browser());
    EXPECT_LT(handed.Height, 4'000'000) << row.Case;
    EXPECT_LE(handed.Columns, 100) << row.Case;
    EXPECT_LE(handed.Cells, 10'000) << row.Case;
    EXPECT_LE(handed.PictureSide, 4096) << row.Case;
    EXPECT_LE(handed.LongestWord, 256) << row.Case;
    HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
  }
}

// Pages as long as the page size allows show, and however narrow the window gets, they are no
// taller than the sanitizer reckoned: Qt cannot lay out a page past 8,388,607 px.
TEST_F(HelpWindowTest, LongPagesOfTextShowAndStayWithinTheirHeightAtTheNarrowestWindow) {
  const std::string sentence = "Das Hohlrad dreht sich mit dem Steg, wenn die Sonne festgehalten wird; ";
  struct Row {
    const char* Case;
    std::string Page;
  };
  const Row rows[] = {
      {"420 paragraphs of ten sentences (301 KB)", Repeat("<p>" + Repeat(sentence, 10) + "</p>\n", 420)},
      {"1,000 KB of paragraphs", Repeat("<p>" + Repeat(sentence, 10) + "</p>\n", 1'380)},
      {"headings, lists and quotes", Repeat("<h1>Planetengetriebe</h1><ul><li>" + Repeat(sentence, 4) + "<ul><li>" + Repeat(sentence, 4) +
                                                "</ul></ul><blockquote>" + Repeat(sentence, 8) + "</blockquote>",
                                            300)},
      {"long words and wide letters", Repeat("<p>" + std::string(600, 'W') + " " + Repeat("\xe2\x80\x94", 300) + " " + Repeat("MW ", 200) + "</p>", 150)},
      // Margins, padding and indents, in a style attribute or a sheet's class, narrow the lines.
      {"a left margin of 230 px", "<p style=\"margin-left: 230px; line-height: 256px\">" + std::string(300, 'W') + "</p>"},
      {"a left margin in percent, which Qt reads as px", "<p style=\"margin-left: 230%; line-height: 256px\">" + Repeat("WW ", 400) + "</p>"},
      {"a right margin in a class", "<style>.m { margin-right: 230px }</style><p class=\"m\">" + Repeat("WW ", 400) + "</p>"},
      {"margins of blocks inside one another", "<div style=\"margin-left: 110px\"><p style=\"margin-right: 120px\">" + Repeat("WW ", 400) + "</p></div>"},
      // No-break spaces do not hang past a line's end: a run of them wider than the line takes lines.
      {"no-break spaces in a 96 px font", "<p style=\"font-size: 96px\">" + Repeat("W" + Repeat("&nbsp;", 19), 300) + "</p>"},
      {"code", "<pre>" + Repeat("\tratio = teeth_ring / teeth_sun; if (carrier &lt; 0) { return speed[i] * gear-&gt;module; }\n", 3'000) + "</pre>"},
      {"a parameter table of 2,000 rows", test::ParameterTable(2'000)},
      {"a parameter table of 2,600 rows", test::ParameterTable(2'600)},
      // Cells padded wider than the window: Qt may not narrow the column below its words, nor below
      // the pieces between the places it may break a line, a hyphen's among them.
      {"words in a padded cell", "<table cellpadding=\"100\" border=\"50\"><tr><td>" + Repeat("Planetengetriebe ", 300) + "</td></tr></table>"},
      // Qt ends a line at every line or paragraph separator.
      {"line and paragraph separators", "<p style=\"line-height: 64px\">" + Repeat("a\xe2\x80\xa8" "b\xe2\x80\xa9", 300) + "</p>"},
      {"hyphens in a padded cell", "<table cellpadding=\"100\" border=\"50\"><tr><td>" + Repeat("a-", 2'000) + "</td></tr></table>"},
  };
  for (const Row& row : rows) {
    HelpWindow& window = Show(OnePage("<html><body>" + row.Page + "<p>END</p></body></html>"), 10);
    const auto& shown = window.Browser().ShownVerdict();
    EXPECT_TRUE(Text(window).contains("END")) << row.Case << ": " << (shown ? shown->Why.toStdString() : "refused before the check");
    window.resize(1, window.height());
    QApplication::processEvents();
    EXPECT_LE(window.Browser().width(), kMinHelpBrowserWidth + 10) << row.Case;
    const Handed handed = Measure(window.Browser());
    const auto& verdict = window.Browser().ShownVerdict();
    ASSERT_TRUE(verdict && verdict->Answer) << row.Case;
    EXPECT_LE(handed.Height, verdict->Answer->HeightPx + 1) << row.Case;
    HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
  }
}

// An application style sheet (Qt's -stylesheet option) reaches the browser's padding as it reaches
// every widget's: the check lays the page out in it too, at the narrowest window and largest zoom.
TEST_F(HelpWindowTest, APageStaysWithinItsVerdictUnderTheApplicationsStyleSheet) {
  struct Sheet {
    QString Before;
    ~Sheet() { qApp->setStyleSheet(Before); }
  } const sheet{qApp->styleSheet()};
  qApp->setStyleSheet(QStringLiteral("QTextBrowser { padding-left: 120px; padding-right: 120px }"));
  const std::string sentence = "Das Hohlrad dreht sich mit dem Steg, wenn die Sonne festgehalten wird; ";
  HelpWindow& window = Show(OnePage("<html><body>" + Repeat("<p>" + Repeat(sentence, 10) + "</p>\n", 40) + "<p>END</p></body></html>"), 10);
  HelpBrowser& browser = window.Browser();
  ASSERT_TRUE(Text(window).contains("END")) << Text(window).toStdString();
  window.resize(1, window.height());
  for (int press = 0; press < 60; ++press) QTest::keyClick(&browser, Qt::Key_Plus, Qt::ControlModifier);
  Settle(window);
  ASSERT_TRUE(Text(window).contains("END")) << Text(window).toStdString();
  const Handed handed = Measure(browser);
  const auto& verdict = browser.ShownVerdict();
  ASSERT_TRUE(verdict && verdict->Answer);
  EXPECT_LE(handed.Height, verdict->Answer->HeightPx + 1);
  HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
}

// A verdict is the page's own: with three busy processes on the checker's CPU, the largest honest
// table still shows, and a page Qt takes seconds to show is still refused.
TEST_F(HelpWindowTest, VerdictsStayTheSameWithTheCheckersCpuShared) {
  const std::string sentence = "Das Hohlrad dreht sich mit dem Steg, wenn die Sonne festgehalten wird; ";
  struct Row {
    const char* Case;
    std::string Page;
    bool Shows;
  };
  const Row rows[] = {
      {"a parameter table of 2,600 rows", test::ParameterTable(2'600), true},
      {"text in six tables inside one another",
       Repeat("<table border=\"1\"><tr><td>", 6) + Repeat(sentence, 3'000) + Repeat("</td></tr></table>", 6), false},
  };
  for (const char* busy : {"0", "3"}) {
    const ScopedVariable neighbours("TAVRIX_HELP_CHECK_BUSY", std::string(busy));
    for (const Row& row : rows) {
      HelpWindow& window = Show(OnePage("<html><body>" + row.Page + "<p>END</p></body></html>"), 10);
      const auto& verdict = window.Browser().ShownVerdict();
      ASSERT_TRUE(verdict) << row.Case;
      EXPECT_EQ(verdict->Result == HelpLayoutVerdict::Outcome::Fits, row.Shows) << row.Case << ", busy " << busy << ": " << verdict->Why.toStdString();
      EXPECT_TRUE(verdict->Answer) << row.Case << ", busy " << busy << ": " << verdict->Why.toStdString();
      HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
    }
  }
}

// Ctrl+wheel zooms within kMaxHelpZoom of the browser's own font, however far it is turned, and
// at every step the page, written again for the font, stays within the height checked for it;
// opened again, as Back does, the page is measured as before the zoom.
TEST_F(HelpWindowTest, ZoomStaysWithinItsBoundAndEveryStepWithinThePagesHeight) {
  const std::string page = "<p style=\"line-height: 600%\">" + Repeat("Wort<br>", 400) + "</p>" +
                           Repeat("<p>" + Repeat("Das Hohlrad dreht sich mit dem Steg. ", 10) + "</p>", 40) +
                           "<table cellpadding=\"100\" border=\"50\"><tr><td>" + Repeat("Planetengetriebe ", 1'000) + "</td></tr></table><p>END</p>";
  HelpWindow& window = Show(OnePage(page), 10);
  ASSERT_TRUE(Text(window).contains("END"));
  window.resize(1, window.height());
  QApplication::processEvents();
  HelpBrowser& browser = window.Browser();
  const double ownPt = browser.font().pointSizeF();
  for (int notch = 0; notch < 12; ++notch) {
    const QPointF at(10, 10);
    QWheelEvent wheel(at, browser.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(browser.viewport(), &wheel);
    Settle(window);
    EXPECT_LE(browser.font().pointSizeF(), kMaxHelpZoom * ownPt + 1e-9) << notch;
    // The checker laid the page shown out at the largest font: the zoom shows it no taller.
    ASSERT_TRUE(browser.ShownVerdict() && browser.ShownVerdict()->Answer) << notch;
    EXPECT_LE(Measure(browser).Height, browser.ShownVerdict()->Answer->HeightPx + 1) << notch;
  }
  EXPECT_GT(browser.font().pointSizeF(), ownPt);
  browser.reload();
  Settle(window);
  ASSERT_TRUE(Text(window).contains("END"));
}

// Ctrl with plus or minus zooms as Ctrl with the wheel does, from the main keys, with or without
// Shift, and from the keypad, within the same bounds; notches taken while the page for the font
// before is prepared come out at the last of them.
TEST_F(HelpWindowTest, CtrlPlusAndCtrlMinusZoomWithinTheBounds) {
  HelpWindow& window = Show(OnePage("<p>Zahnrad</p>"), 10);
  HelpBrowser& browser = window.Browser();
  const double ownPt = browser.font().pointSizeF();
  struct Row {
    const char* Case;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    int Direction;
  };
  const Row rows[] = {
      {"Ctrl+plus", Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 1},
      {"Ctrl+=", Qt::Key_Equal, Qt::ControlModifier, 1},
      {"Ctrl+plus on the keypad", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 1},
      {"Ctrl+minus", Qt::Key_Minus, Qt::ControlModifier, -1},
      {"Ctrl+minus on the keypad", Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, -1},
  };
  for (const Row& row : rows) {
    const double before = browser.font().pointSizeF();
    QTest::keyClick(&browser, row.Key, row.Modifiers);
    Settle(window);
    EXPECT_EQ(browser.font().pointSizeF() - before, row.Direction) << row.Case;
  }
  for (const auto& [key, bound] : {std::pair{Qt::Key_Plus, kMaxHelpZoom}, std::pair{Qt::Key_Minus, kMinHelpZoom}}) {
    for (int press = 0; press < 40; ++press) QTest::keyClick(&browser, key, Qt::ControlModifier);
    Settle(window);
    EXPECT_DOUBLE_EQ(browser.font().pointSizeF(), bound * ownPt);
  }
}

// A value handed down in em follows the zoom: the window writes the page again for each font it
// shows and takes it once its verdict lets it, keeping the place the reader was at.
TEST_F(HelpWindowTest, ValuesHandedDownInEmFollowTheZoomShown) {
  const std::string words = Repeat("Zahnrad Hohlrad Steg Sonne ", 60);
  HelpWindow& window = Show(OnePage("<html><head><style>div { line-height: 1.5em; text-indent: 2em }</style></head><body><div><p>Xq " +
                                    words + "</p></div></body></html>"),
                            10);
  HelpBrowser& browser = window.Browser();
  auto block = [&browser] {
    for (QTextBlock each = browser.document()->begin(); each.isValid(); each = each.next())
      if (each.text().startsWith("Xq")) return each;
    return QTextBlock();
  };
  int zoom = 0;
  for (const int steps : {-4, 0, 4}) {
    for (; zoom < steps; ++zoom) QTest::keyClick(&browser, Qt::Key_Plus, Qt::ControlModifier);
    for (; zoom > steps; --zoom) QTest::keyClick(&browser, Qt::Key_Minus, Qt::ControlModifier);
    Settle(window);
    const double px = browser.font().pointSizeF() * browser.logicalDpiY() / 72;
    Measure(browser);
    const QTextBlock shown = block();
    ASSERT_TRUE(shown.isValid()) << steps;
    QTextLayout& layout = *shown.layout();
    ASSERT_GE(layout.lineCount(), 2) << steps;
    const double natural = layout.lineAt(0).height();
    EXPECT_NEAR(layout.lineAt(1).y() - layout.lineAt(0).y(), std::max(natural, 1.5 * px), 0.6) << "at zoom " << steps;
    EXPECT_NEAR(shown.blockFormat().textIndent(), 2 * px, 0.01) << "at zoom " << steps;
  }
}

// Zoomed while a long page is read in its middle, the window shows the page at the same
// paragraph, whether it zooms in or out, and whether the page is written again for the new font
// (a line height in em) or only shown larger; and at the same row of a long table, whose left
// edge the page's margin keeps off the view's.
TEST_F(HelpWindowTest, AZoomKeepsTheParagraphTheReaderWasAt) {
  std::string paragraphs;
  for (int k = 0; k < 3000; ++k) paragraphs += "<p>Absatz " + std::to_string(k) + " Zahnrad Hohlrad Steg Sonne</p>";
  struct Row {
    const char* Case;
    std::string Style;
    std::string Body;
    const char* Marker;  // what the text of the block at the reader's place starts with
  };
  const Row rows[] = {
      {"a line height in em", "p { line-height: 1.5em }", paragraphs, "Absatz 1"},
      {"no style", "", paragraphs, "Absatz 1"},
      {"table rows, lines in em", "td { line-height: 1.3em }", ParameterTable(300), "Z\u00e4hnezahl Planet 1"},
  };
  for (const Row& row : rows) {
    HelpWindow& window = Show(OnePage("<html><head><style>" + row.Style + "</style></head><body>" + row.Body + "</body></html>"), 10);
    HelpBrowser& browser = window.Browser();
    // Inside the table's first column, and the paragraphs' text.
    const auto paragraphAtTop = [&browser] { return browser.cursorForPosition(QPoint(24, 4)).block().text(); };
    for (const Qt::Key key : {Qt::Key_Plus, Qt::Key_Minus}) {
      // The reader's place: a paragraph's or a row's top at the top of the view.
      QTextCursor cursor(browser.document()->findBlockByNumber(browser.document()->blockCount() / 2));
      browser.verticalScrollBar()->setValue(
          int(browser.document()->documentLayout()->blockBoundingRect(cursor.block()).top()));
      const QString before = paragraphAtTop();
      ASSERT_TRUE(before.startsWith(QString::fromUtf8(row.Marker))) << row.Case << ": " << before.toStdString();
      QTest::keyClick(&browser, key, Qt::ControlModifier);
      Settle(window);
      EXPECT_EQ(paragraphAtTop().toStdString(), before.toStdString()) << (key == Qt::Key_Plus ? "in" : "out") << ", " << row.Case;
    }
    // The next page in a window of its own: the same topic asked for again would only be scrolled to.
    HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
  }
}

// The parameter table with its lines in em, written again for each font it is shown in.
HelpFileContents TableInEm() {
  return OnePage("<html><head><style>td { line-height: 1.3em }</style></head><body>" + ParameterTable(60) + "</body></html>");
}

// The font a page of TableInEm in Document was written for, by its cells' line height, and the one
// the document is laid out at, px; 0 while no cell is there.
double WrittenForPx(const QTextDocument& Document) {
  int seen = 0;
  for (QTextBlock block = Document.begin(); block.isValid() && seen < 50; block = block.next(), ++seen)
    if (block.blockFormat().lineHeightType() != QTextBlockFormat::SingleHeight) return block.blockFormat().lineHeight() / 1.3;
  return 0;
}

double LaidOutAtPx(const HelpBrowser& Browser) { return Browser.document()->defaultFont().pointSizeF() * Browser.logicalDpiY() / 72; }

// A zoom notch of a page written for the font shown shows the page written for the new font at it,
// once checked, in one step, as its check times a notch: Qt never lays the page before out at the
// new font, a second layout at the notch that the check would hold alone against its limit; nor
// the new page at two widths, as a scroll bar gone while the page is empty would have it.
// Notches taken while one waits come out at the last of them.
TEST_F(HelpWindowTest, AZoomNotchLaysOutOnlyThePageWrittenForTheNewFont) {
  HelpWindow& window = Show(TableInEm(), 10);
  HelpBrowser& browser = window.Browser();
  QTextDocument& document = *browser.document();
  ASSERT_NEAR(WrittenForPx(document), LaidOutAtPx(browser), 0.01);
  // Each layout of the page: the font it is laid out at and the one it was written for, and the
  // width it was laid out at.
  struct Layout {
    double At = 0;
    double WrittenFor = 0;
    double Width = 0;
  };
  std::vector<Layout> laidOut;
  const auto record = [&](const QSizeF& Size) {
    if (const double written = WrittenForPx(document); written > 0) laidOut.push_back({LaidOutAtPx(browser), written, Size.width()});
  };
  QObject watching;
  QAbstractTextDocumentLayout& layout = *document.documentLayout();
  QObject::connect(&layout, &QAbstractTextDocumentLayout::documentSizeChanged, &watching, record);
  QObject::connect(&layout, &QAbstractTextDocumentLayout::update, &watching, [&] { record(layout.documentSize()); });
  struct Row {
    const char* Case;
    Qt::Key Key;
    int Presses;
  };
  const Row rows[] = {{"in", Qt::Key_Plus, 1}, {"out", Qt::Key_Minus, 1}, {"in by three at once", Qt::Key_Plus, 3}};
  for (const Row& row : rows) {
    const double before = browser.font().pointSizeF();
    laidOut.clear();
    for (int press = 0; press < row.Presses; ++press) QTest::keyClick(&browser, row.Key, Qt::ControlModifier);
    Settle(window);
    Measure(browser);
    EXPECT_DOUBLE_EQ(browser.font().pointSizeF(), before + (row.Key == Qt::Key_Plus ? row.Presses : -row.Presses)) << row.Case;
    EXPECT_NEAR(WrittenForPx(document), LaidOutAtPx(browser), 0.01) << row.Case << ": the page shown is not the one written for its font";
    EXPECT_FALSE(laidOut.empty()) << row.Case;
    const auto astray = std::find_if(laidOut.begin(), laidOut.end(), [](const Layout& Each) { return std::abs(Each.At - Each.WrittenFor) > 0.01; });
    if (astray != laidOut.end())
      ADD_FAILURE() << row.Case << ": laid out at " << astray->At << " px, the page written for " << astray->WrittenFor << " px";
    const auto widths = std::minmax_element(laidOut.begin(), laidOut.end(), [](const Layout& A, const Layout& B) { return A.Width < B.Width; });
    if (!laidOut.empty()) {
      EXPECT_EQ(widths.first->Width, widths.second->Width) << row.Case << ": the page laid out at two widths";
    }
  }
}

// [SECTION] The layout checker

// Ends the browser's checker and has the next page start Program as its checker instead.
void ReplaceChecker(HelpBrowser& Browser, const QString& Program, const QStringList& Arguments = {}) {
  HelpLayoutCheck& check = Browser.LayoutCheck();
  if (const qint64 id = check.ProcessId(); id > 0) {
    kill(pid_t(id), SIGKILL);
    EXPECT_TRUE(QTest::qWaitFor([&check] { return check.ProcessId() == 0; }, 120'000));
  }
  check.Program = Program;
  check.Arguments = Arguments;
}

// Pages the sanitizer's reckoning let through that Qt lays out past the height the window allows:
// padding in em of a large font, written as the px it comes to, within what px may be.
TEST_F(HelpWindowTest, PagesQtLaysOutTallerThanAllowedAreRefusedByTheChecker) {
  struct Row {
    const char* Case;
    std::string Page;
  };
  const Row rows[] = {
      {"cells padded in em of a 96 px font",
       "<table>" + Repeat("<tr><td style=\"font-family: C059; font-size: 96px; padding: 60em\">x</td></tr>", 3'000) + "</table>"},
      {"the same through a class rule",
       "<style>td.p { font-family: C059; font-size: 96px; padding: 60em }</style><table>" + Repeat("<tr><td class=p>x</td></tr>", 3'000) +
           "</table>"},
  };
  for (const Row& row : rows) {
    HelpWindow& window = Show(OnePage("<html><body>" + row.Page + "</body></html>"), 10);
    EXPECT_TRUE(Text(window).contains("Topic too large")) << row.Case;
    const auto& verdict = window.Browser().ShownVerdict();
    ASSERT_TRUE(verdict && verdict->Answer) << row.Case;
    EXPECT_GT(verdict->Answer->HeightPx, kMaxHelpPageHeightPx) << row.Case;
    HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
  }
}

// A page Qt takes seconds to show, though it is neither tall nor large: text in six tables inside
// one another, each laying out what it holds again for each table around it. The checker times
// the page shown in a browser as the window's, not its layout alone, which takes a third of that.
TEST_F(HelpWindowTest, PagesQtTakesSecondsToShowAreRefusedByTheChecker) {
  const std::string sentence = "Das Hohlrad dreht sich mit dem Steg, wenn die Sonne festgehalten wird; ";
  HelpWindow& window = Show(OnePage("<html><body>" + Repeat("<table border=\"1\"><tr><td>", 6) + Repeat(sentence, 2'000) +
                                    Repeat("</td></tr></table>", 6) + "</body></html>"),
                            10);
  EXPECT_TRUE(Text(window).contains("Topic too large")) << Text(window).toStdString();
  const auto& verdict = window.Browser().ShownVerdict();
  ASSERT_TRUE(verdict);
  EXPECT_EQ(verdict->Result, HelpLayoutVerdict::Outcome::TooLarge) << verdict->Why.toStdString();
}

// A page cheap to lay out and dear to draw: glyphs of a 96 px font drawn over one another, a
// thousand and more in the view of a wide window. The check draws the largest view the screen
// allows, as the window may, and refuses the page for that: where the dear part comes first, and
// where it lies below screens of honest text or in the middle of a long table cell, which the
// window shows once the reader scrolls there.
TEST_F(HelpWindowTest, APageDearToDrawInTheLargestViewIsRefused) {
  const auto dear = [](std::size_t Words) {
    return "<p style=\"font-size: 96px; letter-spacing: -90px; word-spacing: 90px\">" + Repeat("WWWWWWW ", Words) + "</p>";
  };
  const std::string honest = Repeat("<p>" + Repeat("Das Hohlrad dreht sich mit dem Steg, wenn die Sonne festgehalten wird; ", 3) + "</p>\n", 600);
  // Below, a view or two of it: the dearest view lies where the page ends, or in a cell far from
  // the table's top.
  const std::pair<const char*, std::string> rows[] = {
      {"at the top", dear(10'000)},
      {"below screens of paragraphs", honest + dear(1'000)},
      {"in the middle of a long table cell", honest + "<table border=\"1\"><tr><td>" + honest + dear(1'000) + honest + "</td></tr></table>"},
  };
  for (const auto& [where, page] : rows) {
    HelpWindow& window = Show(OnePage("<html><body>" + page + "</body></html>"), 10);
    EXPECT_TRUE(Text(window).contains("Topic too large")) << where << ": " << Text(window).left(200).toStdString();
    const auto& verdict = window.Browser().ShownVerdict();
    ASSERT_TRUE(verdict && verdict->Answer) << where;
    EXPECT_EQ(verdict->Result, HelpLayoutVerdict::Outcome::TooLarge) << where;
    // Laid out at the largest view or drawn there: at the narrowest it takes half the limit.
    EXPECT_TRUE(verdict->Why.startsWith(QLatin1String("drawing took")) || verdict->Why.startsWith(QLatin1String("zooming out took")))
        << where << ": " << verdict->Why.toStdString();
    HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
  }
}

TEST_F(HelpWindowTest, AVerdictIsKeptSoThatAPageShownBeforeShowsAgainWithoutACheck) {
  HelpFileContents contents = OnePage("<html><body><h1>Gears</h1><p>A page checked once.</p></body></html>");
  contents.Objects.push_back({"/html/new.htm", "<html><body><p>Never shown</p></body></html>"});
  contents.Contexts.push_back({30, "html/new.htm"});
  HelpWindow& window = Show(contents, 10);
  ASSERT_TRUE(Text(window).startsWith("Gears"));
  window.ShowContext(20);
  Settle(window);
  // From here on no checker can be started.
  ReplaceChecker(window.Browser(), QStringLiteral("/nonexistent/tavrix-help-layout"));
  struct Step {
    const char* Case;
    std::function<void()> Go;
    const char* Heading;
  };
  const Step steps[] = {
      {"back", [&] { window.Browser().backward(); }, "Gears"},
      {"forward", [&] { window.Browser().forward(); }, "Start"},
      {"the context again", [&] { window.ShowContext(10); }, "Gears"},
      {"wider", [&] { window.resize(1200, window.height()); }, "Gears"},
      {"narrowest", [&] { window.resize(1, window.height()); }, "Gears"},
      {"reopened", [&] { window.Browser().reload(); }, "Gears"},
  };
  for (const Step& step : steps) {
    step.Go();
    // A busy machine may leave the page still being prepared; only a wait for a check is wrong.
    EXPECT_TRUE(!window.Browser().Checking() || window.Browser().AwaitsPreparing()) << step.Case;
    Settle(window);
    EXPECT_TRUE(Text(window).startsWith(step.Heading)) << step.Case << ": " << Text(window).toStdString();
  }
  // A page never checked is refused with the reason, and the window goes on.
  window.ShowContext(30);
  Settle(window);
  EXPECT_TRUE(Text(window).contains("could not be started")) << Text(window).toStdString();
  EXPECT_TRUE(Text(window).contains("/nonexistent/tavrix-help-layout")) << Text(window).toStdString();
  ReplaceChecker(window.Browser(), {});
  window.ShowContext(30);
  Settle(window);
  EXPECT_TRUE(Text(window).contains("Never shown")) << Text(window).toStdString();
}

// A page refused unchecked is asked for again after the widget style changed, which its layout
// depends on: the verdict the window waits for is that of the check it asked for.
TEST_F(HelpWindowTest, APageAskedForAgainAfterTheStyleChangedShowsOnceChecked) {
  HelpFileContents contents = OnePage("<html><body><p>Gears</p></body></html>");
  contents.Objects.push_back({"/html/new.htm", "<html><body><p>Checked in another style</p></body></html>"});
  contents.Contexts.push_back({30, "html/new.htm"});
  HelpWindow& window = Show(contents, 10);
  ReplaceChecker(window.Browser(), QStringLiteral("/nonexistent/tavrix-help-layout"));
  window.ShowContext(30);
  Settle(window);
  ASSERT_TRUE(Text(window).contains("could not be started")) << Text(window).toStdString();
  const QString before = window.Browser().style()->name();
  const QStringList styles = QStyleFactory::keys();
  const auto other = std::find_if(styles.begin(), styles.end(), [&](const QString& Key) { return Key.compare(before, Qt::CaseInsensitive) != 0; });
  ASSERT_NE(other, styles.end()) << "no other style";
  // Parented to the window, the style outlives the browser that uses it.
  QStyle* style = QStyleFactory::create(*other);
  style->setParent(&window);
  window.Browser().setStyle(style);
  ASSERT_NE(window.Browser().style()->name(), before);
  ReplaceChecker(window.Browser(), {});
  window.ShowContext(30);
  Settle(window);
  EXPECT_TRUE(Text(window).contains("Checked in another style")) << Text(window).toStdString();
}

// A page is read and sanitized beside the window's thread, when it is shown and again at each zoom
// step: however long that takes, the window goes on taking its events meanwhile, showing that the
// page is being checked, and then the page.
TEST_F(HelpWindowTest, APageIsSanitizedBesideTheWindowWhichGoesOnTakingItsEvents) {
  HelpWindow& window = Show(OnePage("<html><head><style>p { line-height: 1.5em }</style></head><body><p>Sanitized beside the "
                                    "window</p></body></html>"),
                            20);
  HelpBrowser& browser = window.Browser();
  std::atomic<bool> turned = false, sawTurn = false, onWindowThread = true;
  browser.WhileSanitizing = [&] {
    onWindowThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    // As slow as it takes the window's loop to turn; a bound only so that a failure ends.
    const QDeadlineTimer bound(60'000);
    while (!turned && !bound.hasExpired()) QThread::msleep(1);
    sawTurn = turned.load();
  };
  struct Step {
    const char* Case;
    std::function<void()> Go;
  };
  const Step steps[] = {
      {"shown", [&] { window.ShowContext(10); }},
      {"zoomed", [&] { QTest::keyClick(&browser, Qt::Key_Plus, Qt::ControlModifier); }},
  };
  for (const Step& step : steps) {
    turned = sawTurn = false;
    onWindowThread = true;
    QTimer::singleShot(0, &window, [&] { turned = true; });
    step.Go();
    Settle(window);
    EXPECT_TRUE(sawTurn) << step.Case << ": the window's loop stood still while the page was sanitized";
    EXPECT_FALSE(onWindowThread) << step.Case;
    EXPECT_TRUE(Text(window).contains("Sanitized beside the window")) << step.Case << ": " << Text(window).toStdString();
  }
}

// Where the window lays text out at another dpi than 96, the check lays the page's own pt sizes
// out at it too. Qt fixes a process's dpi when it starts: the test runs again in a child at 144.
TEST_F(HelpWindowTest, APageInPtAtAnotherDpiIsShownWithinItsVerdictOrRefused) {
  const char* const child = "TAVRIX_TEST_DPI_CHILD";
  if (qEnvironmentVariableIsEmpty(child)) {
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(child, "1");
    environment.insert("QT_ENABLE_HIGHDPI_SCALING", "0");
    environment.insert("QT_FONT_DPI", "144");
    for (const char* shard : {"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE"}) environment.remove(shard);
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=%1.%2").arg(QLatin1String(test.test_suite_name()), QLatin1String(test.name()))});
    ASSERT_TRUE(run.waitForFinished(-1));
    const QByteArray output = run.readAll();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    return;
  }
  // Checkers started from here lay out at the dpi they are told, not at one they inherit.
  qunsetenv("QT_FONT_DPI");
  qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
  ASSERT_EQ(QApplication::primaryScreen()->logicalDotsPerInchY(), 144);
  HelpWindow& window = Show(OnePage("<html><body><p style=\"font-size: 72pt\">" + Repeat("WW ", 2'000) + "</p><p>END</p></body></html>"), 10);
  window.resize(1, window.height());
  QApplication::processEvents();
  const auto& verdict = window.Browser().ShownVerdict();
  ASSERT_TRUE(verdict);
  if (verdict->Result != HelpLayoutVerdict::Outcome::Fits) return;
  ASSERT_TRUE(Text(window).contains("END"));
  ASSERT_TRUE(verdict->Answer);
  EXPECT_LE(Measure(window.Browser()).Height, verdict->Answer->HeightPx + 1);
}

// Floats wider than the narrowest browser overlap there, and stand below one another at widths
// between one float's and two floats'; each width the window takes lays the page out within its
// verdict.
TEST_F(HelpWindowTest, FloatsStandingBelowOneAnotherAtMiddleWidthsStayWithinTheVerdict) {
  HelpFileContents contents =
      OnePage("<html><body>" + Repeat("<img src=\"a.png\" width=\"450\" height=\"4096\" align=\"left\"><img src=\"a.png\" "
                                      "width=\"450\" height=\"4096\" align=\"right\">", 100) + "<p>END</p></body></html>");
  contents.Objects.push_back({"/html/a.png", PngPicture(45, 410)});
  HelpWindow& window = Show(contents, 10);
  const auto& verdict = window.Browser().ShownVerdict();
  ASSERT_TRUE(verdict && verdict->Answer);
  ASSERT_TRUE(Text(window).contains("END")) << verdict->Why.toStdString();
  for (const int width : {600, 760, 1200}) {
    window.resize(width, window.height());
    QApplication::processEvents();
    EXPECT_LE(Measure(window.Browser()).Height, verdict->Answer->HeightPx + 1) << width;
  }
}

// A browser whose own font is set in px zooms in px, within the same multiples of it as a pt font,
// whatever turned it: the check lays the page out at the largest of them.
TEST_F(HelpWindowTest, AFontSetInPxZoomsWithinItsBounds) {
  const QFont saved = QApplication::font();
  QFont px = saved;
  px.setPixelSize(16);
  QApplication::setFont(px);
  HelpWindow& window = Show(OnePage("<p>Zahnrad</p>"), 10);
  QApplication::setFont(saved);
  HelpBrowser& browser = window.Browser();
  ASSERT_EQ(QFontInfo(browser.font()).pixelSize(), 16);
  const QPointF at(10, 10);
  QWheelEvent wheel(at, browser.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(browser.viewport(), &wheel);
  Settle(window);
  EXPECT_GT(QFontInfo(browser.font()).pixelSize(), 16);
  for (int press = 0; press < 60; ++press) QTest::keyClick(&browser, Qt::Key_Plus, Qt::ControlModifier);
  Settle(window);
  EXPECT_EQ(QFontInfo(browser.font()).pixelSize(), 32);
  for (int press = 0; press < 60; ++press) QTest::keyClick(&browser, Qt::Key_Minus, Qt::ControlModifier);
  Settle(window);
  EXPECT_EQ(QFontInfo(browser.font()).pixelSize(), 8);
  EXPECT_TRUE(Text(window).contains("Zahnrad"));
}

// The check of a zoom that ended without an answer said nothing of the page: it is asked again,
// and the page follows the font shown once it is.
TEST_F(HelpWindowTest, AZoomWhoseCheckEndedWithoutAnAnswerIsAskedAgain) {
  HelpWindow& window = Show(OnePage("<html><head><style>p { line-height: 1.5em }</style></head><body><p>Xq " +
                                    Repeat("Zahnrad Hohlrad Steg Sonne ", 60) + "</p></body></html>"),
                            10);
  HelpBrowser& browser = window.Browser();
  ASSERT_TRUE(Text(window).startsWith("Xq"));
  // The next checker ends at once, the one after it checks.
  const QString ended = Scratch.filePath("ended");
  ReplaceChecker(browser, "/bin/sh", {"-c", "if [ -e \"$0\" ]; then exec \"$1\"; fi; : > \"$0\"; exit 1", ended,
                                      HelpLayoutCheckerPath()});
  QTest::keyClick(&browser, Qt::Key_Plus, Qt::ControlModifier);
  Settle(window);
  ASSERT_TRUE(QFileInfo::exists(ended)) << "the first checker never ran";
  const double px = QFontInfo(browser.font()).pixelSize();
  Measure(browser);
  const QTextBlock shown = browser.document()->begin();
  ASSERT_TRUE(shown.text().startsWith("Xq"));
  QTextLayout& layout = *shown.layout();
  ASSERT_GE(layout.lineCount(), 2);
  EXPECT_NEAR(layout.lineAt(1).y() - layout.lineAt(0).y(), std::max(layout.lineAt(0).height(), 1.5 * px), 0.6);
}

// Where the page written for the new font is refused, the notch still takes the font: the page
// before stays, at the new font, as its own check laid it out at every zoom.
TEST_F(HelpWindowTest, AZoomNotchWhosePageIsRefusedShowsThePageBeforeAtTheNewFont) {
  HelpWindow& window = Show(TableInEm(), 10);
  HelpBrowser& browser = window.Browser();
  const double before = browser.font().pointSizeF();
  const double writtenFor = WrittenForPx(*browser.document());
  // Every page from here on is far taller than the window allows.
  ReplaceChecker(browser, QStringLiteral(TAVRIX_FAKE_HELP_LAYOUT), {"answer", "1e9"});
  QTest::keyClick(&browser, Qt::Key_Plus, Qt::ControlModifier);
  Settle(window);
  EXPECT_DOUBLE_EQ(browser.font().pointSizeF(), before + 1);
  EXPECT_DOUBLE_EQ(WrittenForPx(*browser.document()), writtenFor);
  EXPECT_TRUE(Text(window).contains(QStringLiteral("Planet 59"))) << Text(window).toStdString();
}

TEST_F(HelpWindowTest, ACheckerThatHangsOrDiesOnAPageRefusesItAndTheWindowGoesOn) {
  struct Row {
    const char* Case;
    const char* Program;
    QStringList Arguments;
    bool Hangs;
  };
  // The window's own limit on an answer holds for the one that hangs; meanwhile, past a short wait,
  // the window shows that the page is being checked and answers the user.
  const Row rows[] = {
      {"crashes", "/bin/sh", {"-c", "kill -SEGV $$"}, false},
      {"hangs", "/bin/sleep", {"600"}, true},
  };
  for (const Row& row : rows) {
    HelpFileContents contents = OnePage("<html><body><p>Checked by a broken checker</p></body></html>");
    contents.Objects.push_back({"/html/other.htm", "<html><body><p>Checked by a working one</p></body></html>"});
    contents.Contexts.push_back({30, "html/other.htm"});
    HelpWindow& window = Show(contents, 20);
    ReplaceChecker(window.Browser(), QString::fromLatin1(row.Program), row.Arguments);
    window.ShowContext(10);
    if (row.Hangs) {
      EXPECT_TRUE(window.Browser().Checking()) << "the window waited for the checker past its short wait";
    }
    Settle(window);
    EXPECT_TRUE(Text(window).contains("Topic too large")) << row.Case << ": " << Text(window).toStdString();
    EXPECT_EQ(window.Browser().LayoutCheck().ProcessId(), 0) << row.Case;
    ReplaceChecker(window.Browser(), {});
    window.ShowContext(30);
    Settle(window);
    EXPECT_TRUE(Text(window).contains("Checked by a working one")) << row.Case;
    // The broken checker said nothing of the page: asked for again, it is checked again and shows.
    window.ShowContext(10);
    Settle(window);
    EXPECT_TRUE(Text(window).contains("Checked by a broken checker")) << row.Case << ": " << Text(window).toStdString();
    HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
  }
}

// A page refused for the time a step took is checked again when it is opened again: a moment's
// load does not lock an honest page out for the window's lifetime. One refused for its height
// stays refused, unchecked.
TEST_F(HelpWindowTest, APageRefusedForTimeIsCheckedAgainWhenOpenedAgainOneTooTallIsNot) {
  struct Row {
    const char* Case;
    QStringList Arguments;  // the fake checker's
    bool ShowsAgain;
  };
  const Row rows[] = {
      // A reference layout of 1 ms: showing took 300 of them.
      {"showing past its limit", {"burn", "0.3", "100", "0.3", "0", "0", "1", "0.001"}, true},
      {"too tall", {"answer", "7000000"}, false},
  };
  for (const Row& row : rows) {
    HelpFileContents contents = OnePage("<html><body><p>Checked again</p></body></html>");
    contents.Objects.push_back({"/html/other.htm", "<html><body><p>Another page</p></body></html>"});
    contents.Contexts.push_back({30, "html/other.htm"});
    HelpWindow& window = Show(contents, 20);
    ReplaceChecker(window.Browser(), QStringLiteral(TAVRIX_FAKE_HELP_LAYOUT), row.Arguments);
    window.ShowContext(10);
    Settle(window);
    ASSERT_TRUE(Text(window).contains("Topic too large")) << row.Case << ": " << Text(window).toStdString();
    ReplaceChecker(window.Browser(), {});
    // Opened again at once, and after another page.
    for (const std::uint32_t context : {10, 30, 10}) {
      window.ShowContext(context);
      Settle(window);
      if (context == 30) continue;
      EXPECT_EQ(Text(window).contains("Checked again"), row.ShowsAgain) << row.Case << ": " << Text(window).toStdString();
    }
    HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
  }
}

// Select all and copy puts on the clipboard what a paste into another program reads, HTML and
// text; Qt's own OpenDocument part encodes every appearance of a picture again.
TEST_F(HelpWindowTest, CopyingOffersHtmlAndTextOnly) {
  HelpFileContents contents = OnePage("<p>Sonne " + Repeat("<img src=\"a.png\">", 20) + " END</p>");
  contents.Objects.push_back({"/html/a.png", PngPicture(200, 200)});
  HelpWindow& window = Show(contents, 10);
  ASSERT_TRUE(Text(window).contains("END"));
  window.Browser().selectAll();
  window.Browser().copy();
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  QStringList formats = copied->formats();
  formats.sort();
  EXPECT_EQ(formats, QStringList({"text/html", "text/plain"}));
  EXPECT_TRUE(copied->text().contains("Sonne")) << copied->text().toStdString();
  EXPECT_EQ(copied->html().count("<img"), 20);
}

// One picture under many names and queries is read and decoded once, and no larger than the
// budget of pixels of one picture.
TEST_F(HelpWindowTest, APictureIsDecodedOnceAPageWhateverItsNameAndToABudgetOfPixels) {
  std::string html = "<p>";
  for (const char* name : {"a.png?0", "a.png?1", "a.png?2", "./a.png", "A.PNG", "../html/a.png#x"})
    html += std::string("<img src=\"") + name + "\">";
  HelpFileContents contents = OnePage(html + "END</p>");
  contents.Objects.push_back({"/html/a.png", PngPicture(3000, 3000)});
  HelpWindow& window = Show(contents, 10);
  ASSERT_TRUE(Text(window).contains("END"));
  QTextDocument& document = *window.Browser().document();
  QSet<qint64> pictures;
  int shown = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextCharFormat format = fragment.fragment().charFormat();
      if (!format.isImageFormat()) continue;
      ++shown;
      const QPixmap picture = document.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name())).value<QPixmap>();
      EXPECT_LE(static_cast<double>(picture.width()) * picture.height(), 4e6);
      EXPECT_EQ(format.toImageFormat().width(), 3000);
      pictures.insert(picture.cacheKey());
    }
  EXPECT_EQ(shown, 6);
  EXPECT_EQ(pictures.size(), 1);
}

// Help authors on Windows name pictures with backslashes: the page shows the picture the file
// holds under that name, decoded as the page was prepared beside the window's thread, and the view
// reads and decodes nothing of its own while it draws: a picture the page never named is missing
// there, as is one the file lacks.
TEST_F(HelpWindowTest, APictureNamedWithBackslashesShowsAsPreparedAndTheViewReadsNothing) {
  HelpFileContents contents =
      OnePage("<p>" + Repeat("<img src=\"pics\\big.png\">", 8) + "<img src=\"pics\\fehlt.png\"> END</p>");
  contents.Objects.push_back({"/html/pics/big.png", PngPicture(1200, 900)});
  contents.Objects.push_back({"/html/pics/other.png", PngPicture(300, 200)});
  HelpWindow& window = Show(contents, 10);
  ASSERT_TRUE(Text(window).contains("END")) << Text(window).toStdString();
  QTextDocument& document = *window.Browser().document();
  const auto served = [&document](const QString& Url) {
    return document.resource(QTextDocument::ImageResource, QUrl(Url)).value<QPixmap>();
  };
  const QSize missing = MissingHelpPicture().deviceIndependentSize().toSize();
  QSet<qint64> pictures;
  std::vector<QSize> laidOut;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextCharFormat format = fragment.fragment().charFormat();
      if (!format.isImageFormat()) continue;
      const QTextImageFormat image = format.toImageFormat();
      laidOut.push_back(QSize(int(image.width()), int(image.height())));
      const QPixmap picture = served(image.name());
      EXPECT_EQ(picture.deviceIndependentSize().toSize(), laidOut.size() <= 8 ? QSize(1200, 900) : missing) << laidOut.size();
      if (laidOut.size() <= 8) pictures.insert(picture.cacheKey());
    }
  ASSERT_EQ(laidOut.size(), 9u);
  EXPECT_EQ(std::count(laidOut.begin(), laidOut.end(), QSize(1200, 900)), 8) << "the sanitizer did not find the picture";
  EXPECT_EQ(pictures.size(), 1);
  EXPECT_EQ(served(QStringLiteral("chm:/html/pics/other.png")).deviceIndependentSize().toSize(), missing)
      << "the view read and decoded a picture the page's preparation did not";
}

TEST_F(HelpWindowTest, AHelpFileThatIsNotAPlainFileIsRefusedWithoutOpeningIt) {
  const std::string fifo = Path("Fifo.chm");
  const std::string folder = Scratch.path().toStdString();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(symlink(fifo.c_str(), Path("Link.chm").c_str()), 0);
  // Any open counts, a short one that waits for nothing included; the reader watch only lets a
  // blocked reader go. Others open /dev/zero all the time, so nothing watches it.
  const FifoReaderWatch unblock(fifo);
  OpenWatch fifoOpens(fifo);
  OpenWatch folderOpens(folder);
  ASSERT_TRUE(fifoOpens.Watching() && folderOpens.Watching());
  for (const std::string& path : {fifo, Path("Link.chm"), std::string("/dev/zero"), folder}) {
    EXPECT_EQ(ChmFile::Open(path), nullptr) << path;
    EXPECT_EQ(HtmlHelp(nullptr, path, HH_HELP_CONTEXT, 10), 0u) << path;
  }
  EXPECT_FALSE(fifoOpens.Opened()) << "the FIFO was opened";
  EXPECT_FALSE(folderOpens.Opened()) << "the folder was opened";
  EXPECT_FALSE(unblock.ReaderSeen()) << "the FIFO was opened";
  // A plain file under the same names opens as before.
  ASSERT_EQ(unlink(fifo.c_str()), 0);
  WriteHelpFile(fifo, OnePage(kStartPage));
  EXPECT_NE(ChmFile::Open(Path("Link.chm")), nullptr);
}

// [SECTION] Links that leave the help file

// With no browser to start (none on the search path, none named), following a web or mail link
// shows the help's error box in the program's language, and the page stays.
TEST_F(HelpWindowTest, AWebLinkThatNoProgramCanOpenShowsTheHelpErrorBox) {
  const QTemporaryDir emptyPath;
  const ScopedVariable path("PATH", emptyPath.path().toStdString());
  const ScopedVariable browser("BROWSER", std::nullopt);
  const ScopedVariable defaultBrowser("DEFAULT_BROWSER", std::nullopt);
  struct Row {
    const char* Language;
    const char* Link;
    std::string Box;
  };
  const Row rows[] = {
      {"de", "https://example.org/gears?x=1",
       "Der Verweis kann nicht geöffnet werden:\nhttps://example.org/gears?x=1\n\nEs ließ sich kein Programm dafür starten."},
      {"en", "mailto:gears@example.org",
       "The link cannot be opened:\nmailto:gears@example.org\n\nNo program could be started for it."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Link);
    Language = row.Language;
    Boxes.clear();
    HelpWindow& window =
        Show(OnePage(std::string("<html><body><h1>Links</h1><p><a href=\"") + row.Link + "\">away</a></p></body></html>"), 10);
    HelpBrowser& browser = window.Browser();
    browser.setFocus();
    QTest::keyClick(&browser, Qt::Key_Tab);  // to the link
    QTest::keyClick(&browser, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Boxes.empty(); })) << "no box";
    EXPECT_EQ(Boxes, std::vector<std::string>{row.Box});
    EXPECT_EQ(browser.source().toString(), "chm:/html/page.htm");
    HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
  }
}

// [SECTION] Style sheets

// The colour of the page's first heading.
QColor HeadingColour(HelpBrowser& Browser) {
  for (QTextBlock block = Browser.document()->begin(); block.isValid(); block = block.next())
    if (block.blockFormat().headingLevel() == 1) return block.begin().fragment().charFormat().foreground().color();
  return {};
}

TEST_F(HelpWindowTest, PagesSharingAStyleSheetAreStyledEveryTimeTheyAreShown) {
  const std::string head = "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"help.css\"></head><body>";
  HelpFileContents contents;
  contents.Objects = {{"/html/start.htm", head + "<h1>Start</h1><p><img src=\"help.css\"><a href=\"gears.htm\">on</a></p></body></html>"},
                      {"/html/gears.htm", head + "<h1>Gears</h1><p><a href=\"start.htm\">back</a></p></body></html>"},
                      {"/html/help.css", "h1 { color: #0000c0; }"}};
  contents.Contexts = {{10, "html/start.htm"}};
  contents.DefaultTopic = "html/start.htm";
  HelpWindow& window = Show(contents, 10);
  HelpBrowser& browser = window.Browser();
  auto follow = [&browser](const char* Link) { browser.setSource(browser.source().resolved(QUrl(Link))); };
  struct Step {
    const char* Case;
    std::function<void()> Go;
    const char* Heading;
  };
  const Step steps[] = {
      {"home", [] {}, "Start"},
      {"a link to the other page", [&] { follow("gears.htm"); }, "Gears"},
      {"back", [&] { browser.backward(); }, "Start"},
      {"forward", [&] { browser.forward(); }, "Gears"},
      {"a link back", [&] { follow("start.htm"); }, "Start"},
      {"the context again", [&] { window.ShowContext(10); }, "Start"},
  };
  for (const Step& step : steps) {
    step.Go();
    Settle(window);
    EXPECT_TRUE(Text(window).startsWith(step.Heading)) << step.Case;
    EXPECT_EQ(HeadingColour(browser), QColor(0, 0, 0xc0)) << step.Case;
  }
}

// [SECTION] Language

TEST_F(HelpWindowTest, ButtonsAndTheWindowsOwnPagesFollowTheProgramsLanguage) {
  auto buttons = [](HelpWindow& Window) {
    QStringList texts;
    for (QToolButton* button : Window.findChildren<QToolButton*>()) texts << button->text();
    return texts.join(", ").toStdString();
  };
  const std::string german = "Zurück, Vorwärts, Startseite";
  const std::string english = "Back, Forward, Home";
  HelpFileContents contents = OnePage(Repeat("<div>", 2'000));
  contents.Contexts.push_back({40, "html/gone.htm"});

  Language = "de";
  HelpWindow& window = Show(contents, 99);
  EXPECT_EQ(buttons(window), german);
  EXPECT_TRUE(Text(window).contains("Thema nicht gefunden")) << Text(window).toStdString();
  EXPECT_TRUE(Text(window).contains("Kontextnummer 99")) << Text(window).toStdString();
  window.ShowContext(40);
  EXPECT_TRUE(Text(window).contains("html/gone.htm")) << Text(window).toStdString();
  EXPECT_TRUE(Text(window).contains("Thema nicht gefunden")) << Text(window).toStdString();
  window.ShowContext(10);
  EXPECT_TRUE(Text(window).contains(QString::fromUtf8("Thema zu groß"))) << Text(window).toStdString();

  // The program switches its language while the window is open.
  Language = "en";
  QEvent change(QEvent::LanguageChange);
  QApplication::sendEvent(&window, &change);
  EXPECT_EQ(buttons(window), english);
  EXPECT_TRUE(Text(window).contains("Topic too large")) << Text(window).toStdString();
  window.ShowContext(99);
  EXPECT_TRUE(Text(window).contains("Topic not found")) << Text(window).toStdString();

  // Without the event, the next request brings the window's texts along.
  Language = "de";
  window.ShowContext(99);
  EXPECT_EQ(buttons(window), german);
  EXPECT_TRUE(Text(window).contains("Thema nicht gefunden")) << Text(window).toStdString();
}

}  // namespace
}  // namespace tavrix::test::HelpWindowTestFile

