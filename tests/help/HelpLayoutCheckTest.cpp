// The layout checker: what crosses the pipe, that the height it tells is that of a text browser
// with the window's settings, and that a checker which hangs, dies, babbles or cannot start refuses the page and
// leaves the next page a checker that works.
#include "help/HelpLayoutCheck.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextOption>

#include <cerrno>
#include <string>

#include "tests/help/HelpTestSupport.h"

namespace tavrix::test::HelpLayoutCheckTestFile {
namespace {

using Outcome = HelpLayoutVerdict::Outcome;

HelpLayoutRequest Request(const QString& Html) {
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
  request.CpuSeconds = 20;
  request.Html = Html;
  return request;
}

// The same page shown here, in this process, in a text browser with the window's settings: the
// taller of the two zooms.
double HeightHere(const HelpLayoutRequest& Request) {
  QTextBrowser browser;
  browser.setWordWrapMode(QTextOption::WrapMode(Request.WrapMode));
  browser.document()->setDocumentMargin(Request.DocumentMargin);
  browser.resize(Request.Browser);
  double height = 0;
  for (const QString& described : {Request.Font, Request.SmallestFont}) {
    QFont font;
    font.fromString(described);
    browser.setFont(font);
    browser.setHtml(Request.Html);
    browser.show();
    QApplication::processEvents();
    browser.document()->documentLayout()->blockBoundingRect(browser.document()->lastBlock());
    height = std::max(height, browser.document()->documentLayout()->documentSize().height());
  }
  return height;
}

// Roomy limits: a test waits for a state, and a loaded machine may take its time.
HelpLayoutLimits Limits(int AnswerMs = 60'000) { return {100'000, 30, AnswerMs, 4.0 * (1u << 30)}; }

// The verdict kept for Request, or else the one told.
HelpLayoutVerdict Checked(HelpLayoutCheck& Check, const HelpLayoutRequest& Request) {
  const HelpLayoutQuestion question = HelpLayoutCheck::Question(Request);
  std::optional<HelpLayoutVerdict> told;
  Check.Verdict = [&](const QByteArray& Key, const HelpLayoutVerdict& Verdict) {
    if (Key == question.Key) told = Verdict;
  };
  Check.Check(question);
  EXPECT_TRUE(Check.WaitFor(question.Key, 120'000)) << "no verdict came";
  Check.Verdict = nullptr;
  if (const HelpLayoutVerdict* kept = Check.Kept(question.Key)) return *kept;
  EXPECT_TRUE(told) << "no verdict told";
  return told.value_or(HelpLayoutVerdict{});
}

bool ProcessGone(qint64 Id) { return Id > 0 && kill(pid_t(Id), 0) != 0 && errno == ESRCH; }

TEST(HelpLayoutProtocolTest, MessagesComeBackAsSentAndAnythingElseIsRefused) {
  HelpLayoutRequest request = Request(QStringLiteral("<p>Zahnrad \u00e4\u4e2d</p>"));
  request.Pictures = {{QStringLiteral("chm:/html/a.png"), QSize(16, 32)}, {QStringLiteral("chm-picture:none"), QSize(0, 0)}};
  request.Widths = {322, 1600};
  const QByteArray message = EncodeHelpLayoutRequest(request);
  const auto back = DecodeHelpLayoutRequest(message);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Html, request.Html);
  EXPECT_EQ(back->Font, request.Font);
  EXPECT_EQ(back->Pictures, request.Pictures);
  EXPECT_EQ(back->Browser, request.Browser);
  EXPECT_EQ(back->SmallestFont, request.SmallestFont);
  EXPECT_EQ(back->Widths, request.Widths);
  // Cut anywhere, or with anything after it, a message is none of ours.
  for (qsizetype length = 0; length < message.size(); ++length)
    EXPECT_FALSE(DecodeHelpLayoutRequest(message.first(length))) << length;
  EXPECT_FALSE(DecodeHelpLayoutRequest(message + 'x'));
  EXPECT_FALSE(DecodeHelpLayoutAnswer(message));

  HelpLayoutAnswer answer;
  answer.HeightPx = 7'183'630;
  answer.ShowSeconds = 0.25;
  const auto answered = DecodeHelpLayoutAnswer(EncodeHelpLayoutAnswer(answer));
  ASSERT_TRUE(answered);
  EXPECT_EQ(answered->HeightPx, answer.HeightPx);
  EXPECT_EQ(answered->ShowSeconds, answer.ShowSeconds);

  // Frames come off a stream whole, one at a time; a length past the bound breaks it.
  QByteArray stream = HelpLayoutFrame("one") + HelpLayoutFrame("two").chopped(1);
  bool broken = false;
  EXPECT_EQ(TakeHelpLayoutFrame(stream, broken), QByteArray("one"));
  EXPECT_FALSE(TakeHelpLayoutFrame(stream, broken));
  stream += 'o';
  EXPECT_EQ(TakeHelpLayoutFrame(stream, broken), QByteArray("two"));
  EXPECT_FALSE(broken);
  QByteArray huge("\xff\xff\xff\xff", 4);
  EXPECT_FALSE(TakeHelpLayoutFrame(huge, broken));
  EXPECT_TRUE(broken);
}

TEST(HelpLayoutCheckTest, TheCheckerTellsTheHeightQtLaysThePageOutAt) {
  HelpLayoutCheck check(Limits());
  struct Row {
    const char* Case;
    QString Html;
    Outcome Result;
  };
  const QString sentence = QStringLiteral("Das Hohlrad dreht sich mit dem Steg, wenn die Sonne festgehalten wird. ");
  const Row rows[] = {
      {"paragraphs", QStringLiteral("<h1>Planetengetriebe</h1>") + QStringLiteral("<p>%1</p>").arg(sentence.repeated(5)).repeated(20), Outcome::Fits},
      {"a table with padding in em of a large font",
       QStringLiteral("<table>%1</table>").arg(QStringLiteral("<tr><td style=\"font-size: 40px; padding: 2em\">x</td></tr>").repeated(30)),
       Outcome::Fits},
      {"taller than the limit", QStringLiteral("<p style=\"line-height: 256px\">%1</p>").arg(QStringLiteral("x<br>").repeated(500)),
       Outcome::TooLarge},
  };
  for (const Row& row : rows) {
    const HelpLayoutRequest request = Request(row.Html);
    const HelpLayoutVerdict verdict = Checked(check, request);
    EXPECT_EQ(verdict.Result, row.Result) << row.Case << ": " << verdict.Why.toStdString();
    ASSERT_TRUE(verdict.Answer) << row.Case;
    EXPECT_NEAR(verdict.Answer->HeightPx, HeightHere(request), 1) << row.Case;
    EXPECT_EQ(verdict.Why.isEmpty(), row.Result == Outcome::Fits) << row.Case;
  }
}

// Text the page sizes in pt is laid out at the dpi asked, the checker's own font in px too; a
// checker asked at another dpi than its first goes on at that one.
TEST(HelpLayoutCheckTest, ThePagesPtSizesAreLaidOutAtTheDpiAsked) {
  HelpLayoutCheck check(Limits());
  check.Start();
  const qint64 id = check.ProcessId();
  const QString page = QStringLiteral("<p style=\"font-size: 36pt\">%1</p>").arg(QStringLiteral("Zahnrad ").repeated(200));
  double at96 = 0;
  for (const double dpi : {96.0, 144.0, 96.0}) {
    HelpLayoutRequest request = Request(page);
    request.Dpi = dpi;
    QFont font;
    font.fromString(request.Font);
    font.setPixelSize(24);
    request.Font = request.SmallestFont = font.toString();
    const HelpLayoutVerdict verdict = Checked(check, request);
    ASSERT_TRUE(verdict.Answer) << dpi << ": " << verdict.Why.toStdString();
    if (dpi == 96 && at96 == 0) at96 = verdict.Answer->HeightPx;
    EXPECT_NEAR(verdict.Answer->HeightPx / at96, dpi / 96, 0.1) << dpi;
  }
  EXPECT_EQ(check.ProcessId(), id) << "the checker was ended";
}

TEST(HelpLayoutCheckTest, ACheckerThatHangsDiesOrBabblesRefusesThePageAndTheNextPageGetsANewOne) {
  struct Row {
    const char* Case;
    const char* Program;
    QStringList Arguments;
  };
  const Row rows[] = {
      {"hangs", "/bin/sleep", {"600"}},
      {"crashes", "/bin/sh", {"-c", "kill -SEGV $$"}},
      {"ends", "/bin/true", {}},
      {"answers with nothing readable", "/bin/sh", {"-c", "printf '\\000\\000\\000\\003abc'; exec sleep 600"}},
      {"answers with a frame past the bound", "/bin/sh", {"-c", "printf '\\377\\377\\377\\377'; exec sleep 600"}},
  };
  for (const Row& row : rows) {
    HelpLayoutCheck check(Limits(1'000));
    check.Program = QString::fromLatin1(row.Program);
    check.Arguments = row.Arguments;
    check.Start();
    const qint64 id = check.ProcessId();
    const HelpLayoutRequest request = Request(QStringLiteral("<p>%1</p>").arg(QLatin1String(row.Case)));
    const HelpLayoutVerdict verdict = Checked(check, request);
    EXPECT_EQ(verdict.Result, Outcome::TooLarge) << row.Case;
    EXPECT_FALSE(verdict.Answer) << row.Case;
    EXPECT_FALSE(verdict.Why.isEmpty()) << row.Case;
    EXPECT_TRUE(ProcessGone(id)) << row.Case << ": the checker still runs";
    // Without an answer nothing is kept: asked again, the page starts a checker of its own and is
    // checked again, as is the next page.
    EXPECT_EQ(check.Kept(HelpLayoutCheck::Question(request).Key), nullptr) << row.Case;
    check.Program.clear();
    check.Arguments.clear();
    EXPECT_EQ(Checked(check, request).Result, Outcome::Fits) << row.Case;
    EXPECT_EQ(Checked(check, Request(QStringLiteral("<p>next</p>"))).Result, Outcome::Fits) << row.Case;
  }
}

TEST(HelpLayoutCheckTest, ACheckerThatCannotStartChecksNothingAndIsTriedAgain) {
  HelpLayoutCheck check(Limits());
  check.Program = QStringLiteral("/nonexistent/tavrix-help-layout");
  const HelpLayoutRequest request = Request(QStringLiteral("<p>Zahnrad</p>"));
  const HelpLayoutQuestion question = HelpLayoutCheck::Question(request);
  const QByteArray& key = question.Key;
  std::vector<Outcome> told;
  check.Verdict = [&](const QByteArray& Key, const HelpLayoutVerdict& Verdict) {
    if (Key == key) told.push_back(Verdict.Result);
  };
  check.Check(question);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !told.empty(); }, 120'000));
  EXPECT_EQ(told, std::vector<Outcome>{Outcome::NotChecked});
  EXPECT_EQ(check.Kept(key), nullptr);
  check.Program.clear();
  EXPECT_EQ(Checked(check, request).Result, Outcome::Fits);
}

// Run from the build tree, the tests name the build's checker; the program names none, and with
// none beside it, it names the one beside it, which it cannot start, instead of one elsewhere.
TEST(HelpLayoutCheckTest, WithNoFallbackNamedTheCheckerIsLookedForBesideTheProgramAlone) {
  const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/tavrix-help-layout");
  const QString named = HelpLayoutCheckerPath();
  ASSERT_NE(named, beside) << "a checker sits beside the tests";
  SetHelpLayoutCheckerFallback({});
  HelpLayoutCheck check(Limits());
  EXPECT_EQ(check.ProgramPath(), beside);
  SetHelpLayoutCheckerFallback(named);
  EXPECT_EQ(check.ProgramPath(), named);
}

}  // namespace
}  // namespace tavrix::test::HelpLayoutCheckTestFile
