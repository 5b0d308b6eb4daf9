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
#include <QThread>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <functional>
#include <string>

#include "tests/help/HelpTestSupport.h"

namespace tavrix::test::HelpLayoutCheckTestFile {
namespace {

using Outcome = HelpLayoutVerdict::Outcome;

HelpLayoutRequest Request(const QString& Html) {
  HelpLayoutRequest request = HelpLayoutSetting(2'000);
  request.Html = Html;
  return request;
}

// The same page shown here, in this process, in a text browser with the window's settings: the
// taller of the two zooms.
double HeightHere(const HelpLayoutRequest& Request) {
  const QString sheet = qApp->styleSheet();
  qApp->setStyleSheet(Request.StyleSheet);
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
  qApp->setStyleSheet(sheet);
  return height;
}

// Roomy limits: a test waits for a state, and a loaded machine may take its time.
HelpLayoutLimits Limits(int AnswerMs = 60'000) { return {100'000, 1'000, AnswerMs, 4.0 * (1u << 30), 600}; }

// The verdict kept for Request, or else the one told.
HelpLayoutVerdict Checked(HelpLayoutCheck& Check, const HelpLayoutRequest& Request) {
  const HelpLayoutQuestion question = HelpLayoutCheck::Question(Request);
  std::optional<HelpLayoutVerdict> told;
  Check.Verdict = [&](const QByteArray& Key, const HelpLayoutVerdict& Verdict) {
    if (Key == question.Key) told = Verdict;
  };
  Check.Check(question);
  EXPECT_TRUE(Check.WaitFor(question.Key, 600'000)) << "no verdict came";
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
  request.View = QSize(1920, 1160);
  request.Page = {"/html/\xc3\xa4.htm", QUrl(QStringLiteral("chm:/html/%C3%A4.htm")), 0x407, 21.5, 43};
  request.Read.Objects[{"/html/\xc3\xa4.htm", 1u << 20}] = QByteArray("<p>\0</p>", 8);
  request.Read.Objects[{"/a.css", 4096}] = std::nullopt;
  request.Read.Paths[QStringLiteral("a.css")] = "/a.css";
  request.Read.Paths[QStringLiteral("http://x/")] = "";
  const QByteArray message = EncodeHelpLayoutRequest(request);
  const auto back = DecodeHelpLayoutRequest(message);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, request);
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
  answer.Key = HelpLayoutKey(message);
  answer.Written = HelpWrittenKey(request.Html);
  answer.HeightPx = 7'183'630;
  answer.ShowSeconds = 0.25;
  answer.PrepareSeconds = 0.125;
  answer.DrawSeconds = 0.0625;
  answer.ReferenceSeconds = 0.004;
  const QByteArray encoded = EncodeHelpLayoutAnswer(answer);
  EXPECT_EQ(encoded.size(), qsizetype(kHelpLayoutAnswerBytes)) << "every answer is as long";
  const auto answered = DecodeHelpLayoutAnswer(encoded);
  ASSERT_TRUE(answered);
  EXPECT_EQ(answered->Key, answer.Key);
  EXPECT_EQ(answered->Written, answer.Written);
  EXPECT_EQ(answered->HeightPx, answer.HeightPx);
  EXPECT_EQ(answered->ShowSeconds, answer.ShowSeconds);
  EXPECT_EQ(answered->PrepareSeconds, answer.PrepareSeconds);
  EXPECT_EQ(answered->DrawSeconds, answer.DrawSeconds);
  EXPECT_EQ(answered->ReferenceSeconds, answer.ReferenceSeconds);
  // A key of another length names no request, nor page.
  for (QByteArray* key : {&answer.Key, &answer.Written}) {
    HelpLayoutAnswer cut = answer;
    (key == &answer.Key ? cut.Key : cut.Written).chop(1);
    EXPECT_FALSE(DecodeHelpLayoutAnswer(EncodeHelpLayoutAnswer(cut)));
  }

  // Frames come off a stream whole, one at a time; a length past the bound breaks it.
  QByteArray stream = HelpLayoutFrame("one") + HelpLayoutFrame("two").chopped(1);
  bool broken = false;
  EXPECT_EQ(TakeHelpLayoutFrame(stream, kMaxHelpLayoutFrame, broken), QByteArray("one"));
  EXPECT_FALSE(TakeHelpLayoutFrame(stream, kMaxHelpLayoutFrame, broken));
  stream += 'o';
  EXPECT_EQ(TakeHelpLayoutFrame(stream, kMaxHelpLayoutFrame, broken), QByteArray("two"));
  EXPECT_FALSE(broken);
  QByteArray huge("\xff\xff\xff\xff", 4);
  EXPECT_FALSE(TakeHelpLayoutFrame(huge, kMaxHelpLayoutFrame, broken));
  EXPECT_TRUE(broken);
  // The window takes a frame no longer than an answer; it knows one past that from its length.
  for (const std::uint32_t length : {kHelpLayoutAnswerBytes, kHelpLayoutAnswerBytes + 1}) {
    QByteArray head = HelpLayoutFrame(QByteArray(qsizetype(length), 'x')).first(4);
    broken = false;
    EXPECT_FALSE(TakeHelpLayoutFrame(head, kHelpLayoutAnswerBytes, broken));
    EXPECT_EQ(broken, length > kHelpLayoutAnswerBytes) << length;
  }
}

TEST(HelpLayoutCheckTest, TheCheckerTellsTheHeightQtLaysThePageOutAt) {
  HelpLayoutCheck check(Limits());
  struct Row {
    const char* Case;
    QString Html;
    Outcome Result;
    QString StyleSheet;  // the application's
  };
  const QString sentence = QStringLiteral("Das Hohlrad dreht sich mit dem Steg, wenn die Sonne festgehalten wird. ");
  const Row rows[] = {
      {"paragraphs", QStringLiteral("<h1>Planetengetriebe</h1>") + QStringLiteral("<p>%1</p>").arg(sentence.repeated(5)).repeated(20), Outcome::Fits, {}},
      {"a table with padding in em of a large font",
       QStringLiteral("<table>%1</table>").arg(QStringLiteral("<tr><td style=\"font-size: 40px; padding: 2em\">x</td></tr>").repeated(30)),
       Outcome::Fits, {}},
      {"taller than the limit", QStringLiteral("<p style=\"line-height: 256px\">%1</p>").arg(QStringLiteral("x<br>").repeated(500)),
       Outcome::TooLarge, {}},
      {"paragraphs in a browser the application's style sheet pads",
       QStringLiteral("<p>%1</p>").arg(sentence.repeated(5)).repeated(20), Outcome::Fits,
       QStringLiteral("QTextBrowser { padding-left: 120px; padding-right: 120px }")},
  };
  for (const Row& row : rows) {
    HelpLayoutRequest request = Request(row.Html);
    request.StyleSheet = row.StyleSheet;
    const HelpLayoutVerdict verdict = Checked(check, request);
    EXPECT_EQ(verdict.Result, row.Result) << row.Case << ": " << verdict.Why.toStdString();
    ASSERT_TRUE(verdict.Answer) << row.Case;
    EXPECT_NEAR(verdict.Answer->HeightPx, HeightHere(request), 1) << row.Case;
    EXPECT_EQ(verdict.Why.isEmpty(), row.Result == Outcome::Fits) << row.Case;
  }
}

// The window draws the view the reader scrolled to, as large as the screen allows: a page whose
// first screens are honest text and whose part further down is dear to draw (glyphs of a 96 px
// font drawn over one another) is refused for drawing at the window's own limit, in the views of
// screens from 1,600 x 1,200 up, where the first view alone would let it through; the honest text
// alone fits. At 1,280 x 1,024 its cell case sits at the limit itself.
TEST(HelpLayoutCheckTest, APageIsRefusedForItsDearestViewNotItsFirstAtEveryViewTheScreenAllows) {
  HelpLayoutLimits limits = Limits();
  limits.HeightPx = kMaxHelpPageHeightPx;
  limits.StepWork = kMaxHelpStepWork;
  const QString honest =
      QStringLiteral("<p>%1</p>\n").arg(QStringLiteral("Das Hohlrad dreht sich mit dem Steg, wenn die Sonne festgehalten wird; ").repeated(3)).repeated(600);
  // A view or two of it: the dearest view lies where the page ends, or in a cell far from the
  // table's top.
  const QString dear = QStringLiteral("<p style=\"font-size: 96px; letter-spacing: -93px; word-spacing: 93px\">%1</p>")
                           .arg(QStringLiteral("WWWWWWW ").repeated(1'000));
  struct Row {
    const char* Case;
    QString Html;
    Outcome Result;
  };
  const Row rows[] = {
      {"honest paragraphs", honest, Outcome::Fits},
      {"the dear part below them", honest + dear, Outcome::TooLarge},
      {"the dear part in the middle of a long table cell",
       honest + QStringLiteral("<table border=\"1\"><tr><td>") + honest + dear + honest + QStringLiteral("</td></tr></table>"), Outcome::TooLarge},
  };
  // Views of screens as they come, not the test's own, which may be any size.
  for (const QSize view : {QSize(1600, 1200), QSize(1920, 1080), QSize(3840, 2160)}) {
    for (const Row& row : rows) {
      HelpLayoutRequest request = Request(row.Html);
      request.View = view;
      request.StepWork = kMaxHelpStepWork;
      // A checker of its own: the one before ended with its refusal.
      HelpLayoutCheck check(limits);
      const HelpLayoutVerdict verdict = Checked(check, request);
      EXPECT_EQ(verdict.Result, row.Result) << row.Case << " at " << view.width() << "x" << view.height() << ": " << verdict.Why.toStdString();
      if (row.Result == Outcome::TooLarge) {
        EXPECT_TRUE(verdict.Why.startsWith(QLatin1String("drawing took"))) << row.Case << ": " << verdict.Why.toStdString();
      }
    }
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

const QString kFake = QStringLiteral(TAVRIX_FAKE_HELP_LAYOUT);

// The window trusts only an answer to the question it asked: whatever else a checker says ends it
// and refuses the page this time, and the page asked again is checked again, by a new checker.
TEST(HelpLayoutCheckTest, AnythingButAnAnswerToTheQuestionAskedEndsTheCheckerAndRefusesThePageThisTime) {
  struct Row {
    const char* Case;
    QStringList Arguments;  // the fake checker's
    const char* Why;        // empty where the answer is taken
  };
  const Row rows[] = {
      {"an answer as asked", {"answer"}, ""},
      {"another request's key", {"other-key"}, "another question"},
      {"another page than the one the window shows", {"other-page"}, "another page"},
      {"a frame one byte longer than any answer", {"long-frame"}, "more than an answer holds"},
      // One frame answers a question; what comes with it is none of its answer.
      {"two answers to the question at once", {"twice-at-once"}, "more than it was asked"},
      {"a frame as long as a request, streamed", {"stream"}, "more than an answer holds"},
      {"a negative height", {"answer", "-1"}, "height of -1"},
      {"a height that is no number", {"answer", "nan"}, "height of nan"},
      {"an endless height", {"answer", "inf"}, "height of inf"},
      {"a negative time to show", {"answer", "100", "-5"}, "time to show of -5"},
      {"a time to zoom that is no number", {"answer", "100", "0", "nan"}, "time to zoom of nan"},
      {"a negative time to copy", {"answer", "100", "0", "0", "-1"}, "time to copy of -1"},
      {"a time to prepare that is no number", {"answer", "100", "0", "0", "0", "1", "0.001", "nan"}, "time to prepare of nan"},
      {"a negative time to draw", {"answer", "100", "0", "0", "0", "1", "0.001", "0", "-1"}, "time to draw of -1"},
      {"a time to show past the CPU time the checker took", {"answer", "100", "500"}, "time to show of 500"},
      {"a peak memory past the checker's limit", {"answer", "100", "0", "0", "0", "4097"}, "peak memory of 4097"},
      {"a negative peak memory", {"answer", "100", "0", "0", "0", "-1"}, "peak memory of -1"},
      // A reference layout said to be slow makes every page's steps look small.
      {"a reference layout past the CPU time the checker took", {"answer", "100", "0", "0", "0", "1", "1000"}, "reference layout's time of 1000"},
      {"a reference layout taking no time", {"answer", "100", "0", "0", "0", "1", "0"}, "reference layout's time of 0"},
  };
  for (const Row& row : rows) {
    HelpLayoutCheck check(Limits());
    check.Program = kFake;
    check.Arguments = row.Arguments;
    const HelpLayoutRequest request = Request(QStringLiteral("<p>%1</p>").arg(QLatin1String(row.Case)));
    const HelpLayoutVerdict verdict = Checked(check, request);
    const qint64 id = check.ProcessId();
    if (*row.Why == 0) {
      EXPECT_EQ(verdict.Result, Outcome::Fits) << row.Case << ": " << verdict.Why.toStdString();
      EXPECT_NE(check.Kept(HelpLayoutCheck::Question(request).Key), nullptr) << row.Case;
      EXPECT_GT(id, 0) << row.Case << ": the checker was ended";
      continue;
    }
    EXPECT_EQ(verdict.Result, Outcome::TooLarge) << row.Case;
    EXPECT_FALSE(verdict.Answer) << row.Case;
    EXPECT_TRUE(verdict.Why.contains(QLatin1String(row.Why))) << row.Case << ": " << verdict.Why.toStdString();
    EXPECT_EQ(id, 0) << row.Case << ": the checker still runs";
    EXPECT_EQ(check.Kept(HelpLayoutCheck::Question(request).Key), nullptr) << row.Case;
    check.Program.clear();
    check.Arguments.clear();
    EXPECT_EQ(Checked(check, request).Result, Outcome::Fits) << row.Case;
  }
}

// Each step the checker times is held against the limit on its own, preparing the page among them.
// A refusal for time may have been a moment's load: the page asked again is checked again, where
// one that fits or is too tall is kept so.
TEST(HelpLayoutCheckTest, EachStepPastItsLimitRefusesThePageWithItsNameThisTime) {
  struct Row {
    const char* Case;
    const char* Height;
    const char* Times[5];  // of showing, zooming, copying, preparing and drawing, CPU seconds
    const char* Why;       // empty where the page fits
    bool Kept;
  };
  // A reference layout of 0.1 ms: the limit of 1,000 is 0.1 s a step.
  const Row rows[] = {
      {"every step within", "100", {"0.05", "0.05", "0.05", "0.05", "0.05"}, "", true},
      {"showing past", "100", {"0.2", "0", "0", "0", "0"}, "showing took", false},
      {"zooming past", "100", {"0", "0.2", "0", "0", "0"}, "zooming out took", false},
      {"copying past", "100", {"0", "0", "0.2", "0", "0"}, "copying took", false},
      {"preparing past", "100", {"0", "0", "0", "0.2", "0"}, "preparing took", false},
      {"drawing past", "100", {"0", "0", "0", "0", "0.2"}, "drawing took", false},
      {"too tall", "200000", {"0", "0", "0", "0", "0"}, "laid out 200000 px high", true},
      {"too tall and showing past", "200000", {"0.2", "0", "0", "0", "0"}, "laid out 200000 px high", true},
  };
  for (const Row& row : rows) {
    HelpLayoutCheck check(Limits());
    check.Program = kFake;
    // It takes the time it says it took, which no answer may say more of.
    check.Arguments = {"burn", "0.25", row.Height, row.Times[0], row.Times[1], row.Times[2], "1", "0.0001", row.Times[3], row.Times[4]};
    const HelpLayoutRequest request = Request(QStringLiteral("<p>%1</p>").arg(QLatin1String(row.Case)));
    const HelpLayoutVerdict verdict = Checked(check, request);
    ASSERT_TRUE(verdict.Answer) << row.Case << ": " << verdict.Why.toStdString();
    EXPECT_EQ(verdict.Result, *row.Why ? Outcome::TooLarge : Outcome::Fits) << row.Case << ": " << verdict.Why.toStdString();
    EXPECT_TRUE(verdict.Why.contains(QLatin1String(row.Why))) << row.Case << ": " << verdict.Why.toStdString();
    EXPECT_EQ(verdict.Lasting, row.Kept) << row.Case;
    EXPECT_EQ(check.Kept(HelpLayoutCheck::Question(request).Key) != nullptr, row.Kept) << row.Case;
    if (row.Kept) continue;
    // A checker that ran a step past its limit may be ending: the page after gets a new one.
    EXPECT_EQ(check.ProcessId(), 0) << row.Case;
    // Asked again, of a checker on a machine that has its time again.
    check.Arguments = QStringList{"answer"};
    EXPECT_EQ(Checked(check, request).Result, Outcome::Fits) << row.Case;
  }
}

// A step is ended the moment it passes its limit, while it runs: the checker answers the refusal
// naming the step at once. A checker that held a step against its limit only once the step ended
// would run on here, in a step that never ends, to its whole CPU allowance, and die unanswered.
TEST(HelpLayoutCheckTest, AStepThatRunsOnIsAnsweredAtItsLimitWithItsName) {
  struct Row {
    const char* Step;  // the step that never ends, as the checker's test hook names it
    const char* Why;
  };
  const Row rows[] = {
      {"preparing", "preparing took"},
      {"preparing for a zoom", "preparing took"},
      {"showing", "showing took"},
      {"zooming", "zooming out took"},
      {"drawing", "drawing took"},
      {"copying", "copying took"},
  };
  constexpr double kStepWork = 50;
  for (const Row& row : rows) {
    const ScopedVariable spin("TAVRIX_HELP_CHECK_SPIN", std::string(row.Step));
    HelpLayoutLimits limits = Limits();
    limits.StepWork = kStepWork;
    HelpLayoutCheck check(limits);
    HelpLayoutRequest request = Request(QStringLiteral("<p>Zahnrad</p>"));
    request.StepWork = kStepWork;
    // A page to prepare: none is read, and preparing writes nothing the window would show.
    if (std::string(row.Step).starts_with("preparing")) request.Page = {"/a.htm", QUrl(QStringLiteral("chm:/a.htm")), 0x407, 16, 32};
    const HelpLayoutVerdict verdict = Checked(check, request);
    ASSERT_TRUE(verdict.Answer) << row.Step << ": " << verdict.Why.toStdString();
    EXPECT_EQ(verdict.Result, Outcome::TooLarge) << row.Step;
    EXPECT_TRUE(verdict.Why.contains(QLatin1String(row.Why))) << row.Step << ": " << verdict.Why.toStdString();
  }
}

// A checker that ends a step at its limit answers and exits: the page asked next, at once, is
// checked by a new checker, not sent to the one on its way out and refused for its ending.
TEST(HelpLayoutCheckTest, APageAskedRightAfterARefusalForTimeIsChecked) {
  constexpr double kStepWork = 50;
  HelpLayoutLimits limits = Limits();
  limits.StepWork = kStepWork;
  HelpLayoutCheck check(limits);
  HelpLayoutRequest refused = Request(QStringLiteral("<p>Zahnrad</p>"));
  refused.StepWork = kStepWork;
  {
    const ScopedVariable spin("TAVRIX_HELP_CHECK_SPIN", "showing");
    const HelpLayoutVerdict verdict = Checked(check, refused);
    ASSERT_TRUE(verdict.Answer) << verdict.Why.toStdString();
    ASSERT_TRUE(verdict.Why.contains(QLatin1String("showing took"))) << verdict.Why.toStdString();
  }
  HelpLayoutRequest next = Request(QStringLiteral("<p>Hohlrad</p>"));
  next.StepWork = kStepWork;
  const HelpLayoutVerdict verdict = Checked(check, next);
  EXPECT_EQ(verdict.Result, Outcome::Fits) << verdict.Why.toStdString();
  EXPECT_TRUE(verdict.Answer) << verdict.Why.toStdString();
}

// An answer with no question running ends the checker: it is no page's verdict, nor the next one's.
TEST(HelpLayoutCheckTest, AnAnswerWithNoQuestionRunningIsNoPagesVerdict) {
  {
    HelpLayoutCheck check(Limits());
    check.Program = kFake;
    check.Arguments = {"unasked"};
    check.Start();
    const qint64 id = check.ProcessId();
    EXPECT_TRUE(QTest::qWaitFor([&] { return check.ProcessId() == 0; }, 120'000)) << "the checker still runs";
    EXPECT_TRUE(QTest::qWaitFor([&] { return ProcessGone(id); }, 120'000));
  }
  // A checker that answers once too often: a page past the height limit, asked after a page that
  // fits, never gets the answer meant for the page before.
  HelpLayoutCheck check(Limits());
  check.Program = kFake;
  check.Arguments = {"twice"};
  const HelpLayoutVerdict first = Checked(check, Request(QStringLiteral("<p>fits</p>")));
  EXPECT_NE(first.Result, Outcome::NotChecked);
  check.Program.clear();
  check.Arguments.clear();
  const HelpLayoutRequest tall = Request(QStringLiteral("<p style=\"line-height: 256px\">%1</p>").arg(QStringLiteral("x<br>").repeated(500)));
  HelpLayoutVerdict verdict = Checked(check, tall);
  EXPECT_EQ(verdict.Result, Outcome::TooLarge) << verdict.Why.toStdString();
  if (!verdict.Answer) verdict = Checked(check, tall);
  EXPECT_EQ(verdict.Result, Outcome::TooLarge) << verdict.Why.toStdString();
  EXPECT_TRUE(verdict.Answer);
}

// A checker is ended when it stops taking CPU time before it answers, or takes far more than any
// page may; not for the time a busy machine makes it take. Of the lowest priority beside busy
// neighbours, a checker may get less CPU time in an answer time than the kernel's tick counts, and
// takes minutes for its CPU seconds: the CPU times here are short for that.
TEST(HelpLayoutCheckTest, ACheckerIsEndedWhenItStopsWorkingNotWhenTheMachineIsSlow) {
  struct Row {
    const char* Case;
    QString Program;
    QStringList Arguments;
    bool Stopped;     // SIGSTOP once started
    const char* Why;  // empty where the page is checked
  };
  const Row rows[] = {
      {"works for 0.4 s of CPU time, answering after 4 answer times or more", kFake, {"burn", "0.4"}, false, ""},
      {"stopped", {}, {}, true, "no answer within 0.10 s"},
      {"works without end", kFake, {"burn", "1e9"}, false, "no answer within 0.80 s of CPU time"},
  };
  for (const Row& row : rows) {
    HelpLayoutLimits limits = Limits(100);
    limits.CpuSeconds = 0.8;
    HelpLayoutCheck check(limits);
    check.Program = row.Program;
    check.Arguments = row.Arguments;
    check.Start();
    const qint64 id = check.ProcessId();
    if (row.Stopped && id > 0) kill(pid_t(id), SIGSTOP);
    const HelpLayoutVerdict verdict = Checked(check, Request(QStringLiteral("<p>Zahnrad</p>")));
    if (*row.Why == 0) {
      EXPECT_EQ(verdict.Result, Outcome::Fits) << row.Case << ": " << verdict.Why.toStdString();
      continue;
    }
    EXPECT_EQ(verdict.Result, Outcome::TooLarge) << row.Case;
    EXPECT_EQ(verdict.Why.toStdString(), row.Why) << row.Case;
    EXPECT_TRUE(QTest::qWaitFor([&] { return ProcessGone(id); }, 120'000)) << row.Case << ": the checker still runs";
  }
}

// The state the kernel gives process Id ('S' sleeping, 'R' runnable), or 0.
char ProcessState(qint64 Id) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(Id));
  if (!stat.open(QIODevice::ReadOnly)) return 0;
  const QByteArray line = stat.readAll();
  const qsizetype after = line.lastIndexOf(')') + 2;
  return after < line.size() ? line[after] : 0;
}

// What process Id has written so far, in bytes, or -1.
qint64 BytesWritten(qint64 Id) {
  QFile io(QStringLiteral("/proc/%1/io").arg(Id));
  if (!io.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("wchar:")) return line.mid(6).trimmed().toLongLong();
  return -1;
}

// A checker that answered while the window was busy elsewhere, and now waits for the next page
// having taken less CPU time for the answer than the kernel counts, answered: the answer in the
// pipe is taken, not the checker ended, when the window looks at it again past the answer time.
TEST(HelpLayoutCheckTest, AnAnswerThatCameWhileTheWindowWasBusyIsTakenWhenItLooksAgain) {
  HelpLayoutCheck check(Limits(100));
  check.Program = kFake;
  check.Arguments = {QStringLiteral("answer")};
  check.Start();
  std::optional<HelpLayoutVerdict> told;
  check.Verdict = [&](const QByteArray&, const HelpLayoutVerdict& Verdict) { told = Verdict; };
  // An answer's CPU time passes the kernel's tick now and then: many pages, so that most do not.
  for (int page = 0; page < 20; ++page) {
    SCOPED_TRACE(page);
    // Waiting for a page: what the checker did before lies before the page is sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ProcessState(check.ProcessId()) == 'S'; }, 120'000));
    const HelpLayoutQuestion question = HelpLayoutCheck::Question(Request(QStringLiteral("<p>Zahnrad %1</p>").arg(page)));
    QElapsedTimer sent;
    sent.start();
    const qint64 written = BytesWritten(check.ProcessId());
    told.reset();
    check.Check(question);
    // The page goes out; its answer comes, and the answer time passes, while the window's thread
    // takes no events.
    check.WaitFor(question.Key, 1);
    const QDeadlineTimer bound(120'000);
    while ((BytesWritten(check.ProcessId()) == written || sent.elapsed() < 200) && !bound.hasExpired()) QThread::msleep(1);
    EXPECT_TRUE(check.WaitFor(question.Key, 600'000));
    ASSERT_TRUE(told);
    ASSERT_EQ(told->Result, Outcome::Fits) << told->Why.toStdString();
  }
}

// Pages asked for while another is checked: the newest waits, and gets its verdict; one asked for
// between them is passed over.
TEST(HelpLayoutCheckTest, TheNewestPageAskedForWhileAnotherIsCheckedGetsItsVerdict) {
  HelpLayoutCheck check(Limits());
  const HelpLayoutQuestion questions[] = {HelpLayoutCheck::Question(Request(QStringLiteral("<p>checked first</p>"))),
                                          HelpLayoutCheck::Question(Request(QStringLiteral("<p>passed over</p>"))),
                                          HelpLayoutCheck::Question(Request(QStringLiteral("<p>newest</p>")))};
  std::vector<QByteArray> told;
  check.Verdict = [&](const QByteArray& Key, const HelpLayoutVerdict&) { told.push_back(Key); };
  for (const HelpLayoutQuestion& question : questions) check.Check(question);
  EXPECT_TRUE(check.WaitFor(questions[2].Key, 120'000));
  EXPECT_EQ(told, (std::vector<QByteArray>{questions[0].Key, questions[2].Key}));
  ASSERT_NE(check.Kept(questions[2].Key), nullptr);
  EXPECT_EQ(check.Kept(questions[2].Key)->Result, Outcome::Fits);
  EXPECT_EQ(check.Kept(questions[1].Key), nullptr);
}

// A verdict holds for everything the page's layout depends on: a page is checked again when any
// of it changes.
TEST(HelpLayoutCheckTest, AVerdictIsKeptUnderEverythingTheLayoutDependsOn) {
  const HelpLayoutRequest request = Request(QStringLiteral("<p>Zahnrad</p>"));
  struct Row {
    const char* Case;
    std::function<void(HelpLayoutRequest&)> Change;
  };
  const Row rows[] = {
      {"the page", [](HelpLayoutRequest& R) { R.Html += QLatin1Char(' '); }},
      {"the largest font", [](HelpLayoutRequest& R) { R.Font = QFont(QStringLiteral("Serif"), 30).toString(); }},
      {"the smallest font", [](HelpLayoutRequest& R) { R.SmallestFont = QFont(QStringLiteral("Serif"), 3).toString(); }},
      {"the style", [](HelpLayoutRequest& R) { R.Style = QStringLiteral("Windows"); }},
      {"the application's style sheet", [](HelpLayoutRequest& R) { R.StyleSheet = QStringLiteral("QTextBrowser { padding: 9px }"); }},
      {"the dpi", [](HelpLayoutRequest& R) { R.Dpi = 144; }},
      {"the width", [](HelpLayoutRequest& R) { R.Browser.rwidth() += 1; }},
      {"the largest view", [](HelpLayoutRequest& R) { R.View = QSize(3840, 2000); }},
      {"the document margin", [](HelpLayoutRequest& R) { R.DocumentMargin = 5; }},
      {"the wrap mode", [](HelpLayoutRequest& R) { R.WrapMode = int(QTextOption::WrapAnywhere); }},
      {"the step limit", [](HelpLayoutRequest& R) { R.StepWork /= 2; }},
      {"a picture's size", [](HelpLayoutRequest& R) { R.Pictures = {{QStringLiteral("chm:/a.png"), QSize(1, 2)}}; }},
      {"the page read", [](HelpLayoutRequest& R) { R.Page.Path = "/a.htm"; }},
      {"the font it is written for", [](HelpLayoutRequest& R) { R.Page.FontPx = 17; }},
      {"the file's locale", [](HelpLayoutRequest& R) { R.Page.Lcid = 0x409; }},
      {"an object read", [](HelpLayoutRequest& R) { R.Read.Objects[{"/a.css", 10}] = QByteArray("p{}"); }},
      {"an object missing", [](HelpLayoutRequest& R) { R.Read.Objects[{"/a.css", 10}] = std::nullopt; }},
      {"the object a URL names", [](HelpLayoutRequest& R) { R.Read.Paths[QStringLiteral("a.css")] = "/a.css"; }},
  };
  const QByteArray key = HelpLayoutCheck::Question(request).Key;
  for (const Row& row : rows) {
    HelpLayoutRequest changed = request;
    row.Change(changed);
    ASSERT_NE(changed, request) << row.Case;
    EXPECT_NE(HelpLayoutCheck::Question(changed).Key, key) << row.Case;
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
