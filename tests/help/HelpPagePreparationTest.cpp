// A page prepared again from what its first preparation read comes out the same, reading nothing
// else; and the layout checker, which prepares the window's page so, lays out the window's own page
// and counts that preparation as part of showing it.
#include "help/HelpPagePreparation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextOption>

#include <algorithm>
#include <map>
#include <string>

#include "help/HelpLayoutCheck.h"
#include "tests/help/HelpTestSupport.h"

namespace tavrix::test::HelpPagePreparationTestFile {
namespace {

QByteArray Png(QSize Size) {
  QImage image(Size, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A help file in memory, counting what is read of it; its names, as a help file's, heed no case.
struct Objects {
  std::map<std::string, QByteArray> Held;
  int Reads = 0;

  HelpPageOrigin Origin() {
    HelpPageOrigin origin;
    origin.Read = [this](const std::string& Path, std::size_t MaxBytes) -> std::optional<std::vector<std::uint8_t>> {
      ++Reads;
      const auto found = std::find_if(Held.begin(), Held.end(), [&Path](const auto& Object) {
        return QString::fromStdString(Object.first).compare(QString::fromStdString(Path), Qt::CaseInsensitive) == 0;
      });
      if (found == Held.end() || std::size_t(found->second.size()) > MaxBytes) return std::nullopt;
      const auto* data = reinterpret_cast<const std::uint8_t*>(found->second.constData());
      return std::vector<std::uint8_t>(data, data + found->second.size());
    };
    origin.ObjectPath = [](const QUrl& Url) { return HelpObjectPath(Url); };
    return origin;
  }
};

Objects HelpFile() {
  Objects file;
  file.Held["/html/a.htm"] =
      "<html><head><link rel=stylesheet href=\"a.css\"></head><body><h1 class=t>Zahnr\xe4" "der</h1>"
      "<p>Ein <img src=\"pic/r.png\"> und <img src=\"fehlt.png\"> und <img src=\"pic/r.png?x\"></p>"
      "<p class=e>Einr\xfc" "ckung</p><a href=\"http://example.org/\">weg</a></body></html>";
  file.Held["/html/a.css"] = "@import url(b.css); .t{font-size:2em} p.e{margin-left:3em}";
  file.Held["/html/b.css"] = "p{line-height:150%}";
  file.Held["/html/pic/r.png"] = Png(QSize(40, 24));
  return file;
}

const HelpPageToPrepare kPage{"/html/a.htm", QUrl(QStringLiteral("chm:/html/a.htm")), 0x407, 19, 32};

TEST(HelpPagePreparationTest, APagePreparedAgainFromWhatItReadComesOutTheSameAndReadsNothingElse) {
  Objects file = HelpFile();
  HelpPageRecorder recorder(file.Origin());
  const HelpPreparedPage first = PrepareHelpPage(kPage, recorder.Origin());
  const HelpPageRecord record = recorder.Take();
  ASSERT_TRUE(first.Read);
  ASSERT_FALSE(first.Page.TooLarge);
  ASSERT_TRUE(first.Page.Html.contains(QStringLiteral("chm:/html/pic/r.png"))) << first.Page.Html.toStdString();
  EXPECT_TRUE(std::any_of(record.Objects.begin(), record.Objects.end(), [](const auto& Object) { return Object.first.first == "/html/b.css"; }))
      << "the imported sheet is recorded";

  // Reads after the record is taken, as the window's pictures make while it shows the page, pass
  // through unrecorded.
  const int reads = file.Reads;
  HelpPageRecorder later(file.Origin());
  later.Take();
  EXPECT_TRUE(later.Origin().Read("/html/a.css", 100));
  EXPECT_EQ(file.Reads, reads + 1);
  EXPECT_TRUE(later.Take().Objects.empty());

  const HelpPreparedPage again = PrepareHelpPage(kPage, ReplayedOrigin(record));
  EXPECT_EQ(again.Page.Html, first.Page.Html);
  EXPECT_EQ(again.Page.Cost.Work(), first.Page.Cost.Work());
  EXPECT_EQ(again.Pictures->Size("/html/pic/r.png"), QSize(40, 24));
  EXPECT_EQ(file.Reads, reads + 1) << "the help file was read again";

  // Each object read that the record lacks changes the page: nothing was taken from elsewhere.
  for (const auto& [object, bytes] : record.Objects) {
    if (!bytes) continue;
    HelpPageRecord lacking = record;
    lacking.Objects.erase(object);
    EXPECT_NE(PrepareHelpPage(kPage, ReplayedOrigin(lacking)).Page.Html, first.Page.Html) << object.first;
  }
}

// The URL the written page names its first picture by.
QUrl FirstPictureUrl(const QString& Html) {
  const QRegularExpressionMatch source = QRegularExpression(QStringLiteral("<img[^>]* src=\"([^\"]*)\"")).match(Html);
  return QUrl(source.captured(1));
}

// Help authors on Windows write backslashes, any case, and climb folders: every spelling of an
// object names it alike in the sanitizer, in the record the checker prepares from, and in the view
// that serves the written page's pictures, which reads nothing of its own. What the record says is
// missing shows as missing.
TEST(HelpPagePreparationTest, EverySpellingOfAPictureNamesOneObjectInTheSanitizerTheRecordAndTheView) {
  struct Row {
    const char* Name;    // as the page writes it, on the page /html/b.htm
    const char* Object;  // what it names
    bool Held;           // the help file holds it
  };
  const Row rows[] = {
      {"pic/r.png", "/html/pic/r.png", true},
      {"pic\\r.png", "/html/pic/r.png", true},
      {"PIC\\R.Png", "/html/pic/r.png", true},
      {"..\\html\\pic\\r.png", "/html/pic/r.png", true},
      {"pic\\..\\pic\\.\\r.png", "/html/pic/r.png", true},
      {"..\\..\\..\\html\\pic\\r.png", "/html/pic/r.png", true},
      {"pic%5Cr.png", "/html/pic/r.png", true},
      {"/HTML/pic/r.png?x#y", "/html/pic/r.png", true},
      {"pic\\fehlt.png", "/html/pic/fehlt.png", false},
  };
  const QSize missing = MissingHelpPicture().deviceIndependentSize().toSize();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    Objects file = HelpFile();
    file.Held["/html/b.htm"] = QByteArray("<p><img src=\"") + row.Name + "\"> END</p>";
    const HelpPageToPrepare page{"/html/b.htm", QUrl(QStringLiteral("chm:/html/b.htm")), 0x407, 16, 32};
    HelpPageRecorder recorder(file.Origin());
    const HelpPreparedPage prepared = PrepareHelpPage(page, recorder.Origin());
    const HelpPageRecord record = recorder.Take();
    ASSERT_TRUE(prepared.Page.Html.contains(QLatin1String("END")));
    const std::string viewed = HelpObjectPath(FirstPictureUrl(prepared.Page.Html));
    EXPECT_EQ(viewed, row.Object) << prepared.Page.Html.toStdString();
    const bool recorded = std::any_of(record.Objects.begin(), record.Objects.end(), [&](const auto& Object) {
      return Object.first.first == viewed && Object.second.has_value();
    });
    EXPECT_EQ(recorded, row.Held) << "the sanitizer read another object than the view names";
    const int reads = file.Reads;
    const QSize shown = prepared.Pictures->Picture(viewed).deviceIndependentSize().toSize();
    EXPECT_EQ(file.Reads, reads) << "the view read the help file";
    EXPECT_EQ(shown, row.Held ? QSize(40, 24) : missing);
    EXPECT_EQ(PrepareHelpPage(page, ReplayedOrigin(record)).Page.Html, prepared.Page.Html);
  }
}

HelpLayoutVerdict Checked(const HelpLayoutRequest& Request, const QString& Written) {
  HelpLayoutCheck check({1e9, 100'000, 60'000, 4.0 * (1u << 30), 600});
  const HelpLayoutQuestion question = HelpLayoutCheck::Question(Request, Written);
  std::optional<HelpLayoutVerdict> told;
  check.Verdict = [&](const QByteArray&, const HelpLayoutVerdict& Verdict) { told = Verdict; };
  check.Check(question);
  EXPECT_TRUE(check.WaitFor(question.Key, 300'000)) << "no verdict came";
  return told.value_or(HelpLayoutVerdict{});
}

double Work(const HelpLayoutVerdict& Verdict, double HelpLayoutAnswer::*Step) {
  return Verdict.Answer ? (*Verdict.Answer).*Step / Verdict.Answer->ReferenceSeconds : 0;
}

// Styling a page can cost far more than Qt's layout of what it comes to: a checker handed only the
// page as written measured the layout alone.
TEST(HelpPagePreparationTest, TheCheckerLaysOutTheWindowsOwnPageAndTimesPreparingIt) {
  Objects file;
  std::string rules, divs;
  for (int k = 0; k < 8000; ++k) rules += "em span{color:red}\n";
  for (int k = 0; k < 480; ++k) divs += "<div>";
  std::string spans;
  for (int k = 0; k < 100; ++k) spans += "<span>x</span>";
  file.Held["/s.htm"] = QByteArray::fromStdString("<style>" + rules + "</style>" + divs + spans);
  const HelpPageToPrepare page{"/s.htm", QUrl(QStringLiteral("chm:/s.htm")), 0x407, 16, 32};
  HelpPageRecorder recorder(file.Origin());
  const HelpPreparedPage prepared = PrepareHelpPage(page, recorder.Origin());
  ASSERT_FALSE(prepared.Page.TooLarge);

  HelpLayoutRequest written = HelpLayoutSetting(100'000);
  written.Html = prepared.Page.Html;
  HelpLayoutRequest read = HelpLayoutSetting(100'000);
  read.Page = page;
  read.Read = recorder.Take();
  const HelpLayoutVerdict asWritten = Checked(written, prepared.Page.Html);
  const HelpLayoutVerdict asRead = Checked(read, prepared.Page.Html);
  ASSERT_EQ(asWritten.Result, HelpLayoutVerdict::Outcome::Fits) << asWritten.Why.toStdString();
  ASSERT_EQ(asRead.Result, HelpLayoutVerdict::Outcome::Fits) << asRead.Why.toStdString();
  EXPECT_EQ(asRead.Answer->HeightPx, asWritten.Answer->HeightPx);
  // Preparing is a step of its own, beside the window's thread, for the font shown and again at
  // each zoom notch; Qt's layout of what it wrote is the same step as before.
  EXPECT_EQ(Work(asWritten, &HelpLayoutAnswer::PrepareSeconds), 0);
  EXPECT_GT(Work(asRead, &HelpLayoutAnswer::PrepareSeconds), 4 * Work(asRead, &HelpLayoutAnswer::ShowSeconds) + 2)
      << "preparing " << Work(asRead, &HelpLayoutAnswer::PrepareSeconds) << " reference layouts, showing "
      << Work(asRead, &HelpLayoutAnswer::ShowSeconds);

  // An answer naming another page than the window shows is no verdict on the window's page.
  const HelpLayoutVerdict other = Checked(read, prepared.Page.Html + QLatin1Char(' '));
  EXPECT_FALSE(other.Answer);
  EXPECT_TRUE(other.Why.contains(QLatin1String("another page"))) << other.Why.toStdString();
}

// A page written for the width of a wide window, its margins percentages of that width, is checked
// at that width, as the window lays it out there: not in a browser at its narrowest with margins
// written for a window three times as wide.
TEST(HelpPagePreparationTest, APageWrittenForTheWindowsWidthIsCheckedAtThatWidth) {
  constexpr double kTextWidth = 752;
  Objects file;
  std::string paragraphs;
  for (int k = 0; k < 120; ++k) paragraphs += "<p>Das Hohlrad dreht sich mit dem Steg, wenn die Sonne festgehalten wird; der Steg treibt.</p>";
  file.Held["/w.htm"] = QByteArray::fromStdString("<style>p { margin-left: 20% }</style>" + paragraphs);
  const HelpPageToPrepare page{"/w.htm", QUrl(QStringLiteral("chm:/w.htm")), 0x407, 16, 32, kTextWidth};
  HelpPageRecorder recorder(file.Origin());
  const HelpPreparedPage prepared = PrepareHelpPage(page, recorder.Origin());
  ASSERT_TRUE(prepared.Page.Cost.OfWidth);
  HelpLayoutRequest request = HelpLayoutSetting(100'000);
  request.Page = page;
  request.Read = recorder.Take();
  const HelpLayoutVerdict verdict = Checked(request, prepared.Page.Html);
  ASSERT_TRUE(verdict.Answer) << verdict.Why.toStdString();

  // The window's browser with its text as wide as the page was written for, at both zooms.
  QTextBrowser browser;
  browser.setWordWrapMode(QTextOption::WrapMode(request.WrapMode));
  browser.document()->setDocumentMargin(request.DocumentMargin);
  browser.resize(request.Browser);
  browser.show();
  QApplication::processEvents();
  const int chrome = browser.width() - browser.contentsRect().width();
  browser.resize(int(kTextWidth + 2 * request.DocumentMargin) + chrome, request.Browser.height());
  double height = 0;
  for (const QString& described : {request.Font, request.SmallestFont}) {
    QFont font;
    font.fromString(described);
    browser.setFont(font);
    browser.setHtml(prepared.Page.Html);
    QApplication::processEvents();
    browser.document()->documentLayout()->blockBoundingRect(browser.document()->lastBlock());
    height = std::max(height, browser.document()->documentLayout()->documentSize().height());
  }
  EXPECT_NEAR(verdict.Answer->HeightPx, height, 1);
}

}  // namespace
}  // namespace tavrix::test::HelpPagePreparationTestFile
