// help_check_measure: for each page, what the help window's layout checker measures of it with the
// machine as it is and with the checker's CPU shared with busy processes, the verdicts, and what the
// window itself then takes: its layout at its narrowest, zoomed notch by notch both ways, against
// the height of the verdict on the page it shows then, where it came nearest to it, of its
// steps (showing the page anew at the largest zoom, a zoom notch, a copy of all of it) the one
// furthest past what the checks measured for it, and its dearest view as large as the screen
// allows, each view drawn top to bottom, against the check's drawing: all in reference layouts.
//
//   help_check_measure [--busy N] [--runs R] [--only TEXT] [--no-window] [--steps] [FILE.chm[:CONTEXT]...]
//
// Without files it measures its own pages: the long pages of text the window must show, the
// parameter tables of 1,300, 2,000, 2,400 (its lines in em) and 2,600 rows, pictures, and pages
// that must be refused, among them pages dear to draw only far down. The known pages of tools
// elsewhere come as help files (tavrix_bench_helpsearch --known-pages --out DIR writes
// DIR/NN-name/page.chm, context 10). --busy sets how many processes
// share the checker's CPU in the busy run (3); --runs how many times each page is checked in each
// run (1), the work then given as least/middle/most, the verdicts that of each check in turn;
// --only measures the pages whose name holds TEXT; --steps writes each of the window's steps to
// standard error, with the CPU seconds of the window's thread alone beside the check's zoom. Times
// are CPU seconds; "work" is a step's CPU time over the reference layout's timed beside it, the measure the verdict compares. Run it with a display (xvfb-run -a) or
// QT_QPA_PLATFORM=offscreen; run it once at quiet and once beside a build for the machine's load.
#include <time.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "help/ChmFile.h"
#include "help/checker/HelpLayoutClock.h"
#include "help/HelpWindow.h"
#include "helpfiles/HelpFileBuilder.h"

namespace {

using namespace tavrix;

constexpr int UsageExit = 2;
constexpr std::uint32_t kContext = 10;

struct Known {
  std::string Name;
  std::string File;
  std::uint32_t Context = kContext;
};

double CpuSeconds(clockid_t Clock) {
  timespec now{};
  clock_gettime(Clock, &now);
  return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

double ProcessCpuSeconds() { return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }

std::string Body(const std::string& Html) { return "<html><body>" + Html + "<p>END</p></body></html>"; }

// Words of glyphs of a 96 px font drawn over one another: cheap to lay out, dear to draw.
std::string DearToDraw(std::size_t Words) {
  return "<p style=\"font-size: 96px; letter-spacing: -90px; word-spacing: 90px\">" + test::Repeat("WWWWWWW ", Words) + "</p>";
}

// The window's own pages, written as help files into Folder.
std::vector<Known> OwnPages(const QString& Folder) {
  const std::string sentence = "Das Hohlrad dreht sich mit dem Steg, wenn die Sonne festgehalten wird; ";
  using test::ParameterTable;
  using test::Repeat;
  const std::pair<const char*, std::string> pages[] = {
      {"paragraphs 301 KB", Repeat("<p>" + Repeat(sentence, 10) + "</p>\n", 420)},
      {"paragraphs 1,000 KB", Repeat("<p>" + Repeat(sentence, 10) + "</p>\n", 1'380)},
      {"code 3,000 lines", "<pre>" + Repeat("\tratio = teeth_ring / teeth_sun; if (carrier &lt; 0) { return speed[i] * gear-&gt;module; }\n", 3'000) + "</pre>"},
      {"parameter table 1,300 rows", ParameterTable(1'300)},
      {"parameter table 2,000 rows", ParameterTable(2'000)},
      {"parameter table 2,600 rows", ParameterTable(2'600)},
      // Written again at every zoom notch: its line heights are of the font shown.
      {"parameter table 2,400 rows, lines 1.3em", "<style>td { line-height: 1.3em }</style>" + ParameterTable(2'400)},
      {"hyphens in a padded cell", "<table cellpadding=\"100\" border=\"50\"><tr><td>" + Repeat("a-", 2'000) + "</td></tr></table>"},
      // Must be refused: slow to show, and too tall.
      {"text in 6 nested tables (refused)", Repeat("<table border=\"1\"><tr><td>", 6) + Repeat(sentence, 2'000) + Repeat("</td></tr></table>", 6)},
      {"cells padded in em of a 96 px font (refused)",
       "<table>" + Repeat("<tr><td style=\"font-family: C059; font-size: 96px; padding: 60em\">x</td></tr>", 3'000) + "</table>"},
      // Each passes its limit in one step, far past it: refused as that step passes it.
      {"text in 6 nested tables 400 KB (refused)", Repeat("<table border=\"1\"><tr><td>", 6) + Repeat(sentence, 5'600) + Repeat("</td></tr></table>", 6)},
      {"1,000 floated pictures (refused)",
       Repeat("<img src=\"p.png\" width=\"16\" height=\"16\" align=\"left\">" + Repeat(sentence, 3).substr(0, 200), 1'000)},
      // Cheap to lay out, dear to draw: each glyph drawn over the ones before.
      {"80 KB of W drawn over one another", DearToDraw(10'000)},
      // A view or two of it below screens of honest text, and in a cell far down a long table: the
      // first view is cheap, the window's dearest not.
      {"W far down, below 600 paragraphs", Repeat("<p>" + Repeat(sentence, 3) + "</p>\n", 600) + DearToDraw(1'000)},
      {"W far down in a table cell",
       Repeat("<p>" + Repeat(sentence, 3) + "</p>\n", 600) + "<table border=\"1\"><tr><td>" + Repeat("<p>" + Repeat(sentence, 3) + "</p>\n", 600) +
           DearToDraw(1'000) + Repeat("<p>" + Repeat(sentence, 3) + "</p>\n", 600) + "</td></tr></table>"},
      {"pictures 40 of 800x600", Repeat("<p>" + Repeat(sentence, 3) + "</p><p><img src=\"big.png\"></p>\n", 40)},
      // Refused at a dpi of 144 (QT_FONT_DPI=144); at 96 it is shown.
      {"72 pt text", "<p style=\"font-size: 72pt\">" + Repeat("WW ", 53'000) + "</p>"},
  };
  std::vector<Known> known;
  int number = 0;
  for (const auto& [name, html] : pages) {
    test::HelpFileContents contents;
    contents.Objects = {{"/html/page.htm", Body(html)}, {"/html/p.png", test::PngPicture(16, 16)}, {"/html/big.png", test::PngPicture(800, 600)}};
    contents.Contexts = {{kContext, "html/page.htm"}};
    contents.DefaultTopic = "html/page.htm";
    const std::string file = (Folder + QStringLiteral("/%1.chm").arg(++number)).toStdString();
    test::WriteHelpFile(file, contents);
    known.push_back({name, file});
  }
  return known;
}

void LayOutInFull(HelpBrowser& Browser) {
  AwaitHelpPage(Browser);
  QApplication::processEvents();
  QTextDocument& document = *Browser.document();
  document.documentLayout()->blockBoundingRect(document.lastBlock());
}

struct Checked {
  std::optional<HelpLayoutVerdict> Verdict;
  double ClickSeconds = 0;  // wall time from asking for the page to its verdict shown
  double Work() const {
    if (!Verdict || !Verdict->Answer || Verdict->Answer->ReferenceSeconds <= 0) return 0;
    const HelpLayoutAnswer& a = *Verdict->Answer;
    return std::max({a.PrepareSeconds, a.ShowSeconds, a.ZoomSeconds, a.CopySeconds, a.DrawSeconds}) / a.ReferenceSeconds;
  }
  // The check's drawing of the largest view alone.
  double DrawWork() const {
    if (!Verdict || !Verdict->Answer || Verdict->Answer->ReferenceSeconds <= 0) return 0;
    return Verdict->Answer->DrawSeconds / Verdict->Answer->ReferenceSeconds;
  }
  std::string Said() const {
    if (!Verdict) return "refused before the check";
    if (Verdict->Result == HelpLayoutVerdict::Outcome::Fits) return "fits";
    return (Verdict->Result == HelpLayoutVerdict::Outcome::NotChecked ? "unchecked: " : "refused: ") + Verdict->Why.toStdString();
  }
};

// The reference layout's time and the work, least/middle/most over the runs, and each verdict.
std::string Summary(std::vector<Checked> Runs) {
  std::vector<double> reference, work, draw, click;
  std::string said;
  for (const Checked& run : Runs) {
    reference.push_back(run.Verdict && run.Verdict->Answer ? 1000 * run.Verdict->Answer->ReferenceSeconds : 0);
    work.push_back(run.Work());
    draw.push_back(run.DrawWork());
    click.push_back(run.ClickSeconds);
    said += (said.empty() ? "" : "; ") + run.Said();
  }
  std::sort(reference.begin(), reference.end());
  std::sort(work.begin(), work.end());
  std::sort(click.begin(), click.end());
  std::sort(draw.begin(), draw.end());
  const auto spread = [](const std::vector<double>& Values) {
    char text[64];
    if (Values.size() == 1)
      std::snprintf(text, sizeof text, "%.1f", Values[0]);
    else
      std::snprintf(text, sizeof text, "%.1f/%.1f/%.1f", Values.front(), Values[Values.size() / 2], Values.back());
    return std::string(text);
  };
  return spread(reference) + "\t" + spread(work) + "\t" + spread(draw) + "\t" + spread(click) + "\t" + said;
}

// A window of its own, with a checker of its own, so that no verdict is kept from before; with
// the wall time from asking for the page to its verdict shown, where Click is given.
std::unique_ptr<HelpWindow> Open(const Known& Page, double* Click = nullptr) {
  auto window = std::make_unique<HelpWindow>(ChmFile::Open(Page.File));
  window->resize(1, 700);
  window->show();
  // The checker started with the window, as the program's is by the time a page is clicked.
  QApplication::processEvents();
  QElapsedTimer clicked;
  clicked.start();
  window->ShowContext(Page.Context);
  AwaitHelpPage(window->Browser());
  if (Click) *Click = clicked.nsecsElapsed() / 1e9;
  LayOutInFull(window->Browser());
  return window;
}

Checked Check(const Known& Page, const char* Busy) {
  if (Busy)
    setenv("TAVRIX_HELP_CHECK_BUSY", Busy, 1);
  else
    unsetenv("TAVRIX_HELP_CHECK_BUSY");
  double click = 0;
  const std::unique_ptr<HelpWindow> window = Open(Page, &click);
  Checked checked{window->Browser().ShownVerdict(), click};
  unsetenv("TAVRIX_HELP_CHECK_BUSY");
  return checked;
}

void WheelNotch(HelpBrowser& Browser, int Direction) {
  const QPointF at(10, 10);
  QWheelEvent notch(at, Browser.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * Direction), Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(Browser.viewport(), &notch);
}

// The work of a page's step as its check measured it, in reference layouts.
double Work(const HelpLayoutAnswer& Answer, double HelpLayoutAnswer::*Step) {
  return Answer.ReferenceSeconds > 0 ? Answer.*Step / Answer.ReferenceSeconds : 0;
}

// The window's tallest layout at its narrowest, and its step that took the largest share of what
// the checks measured for it: each step's CPU time in the window's process (its thread, and the
// worker that reads and sanitizes its pages) in reference layouts read on the same CPU beside it,
// as the checker times its own. Showing a page is its preparation beside the window's thread
// and Qt's layout of what it wrote; a zoom notch is the page's preparation for the new font (a
// preparation), then either the page written for that font, where it differs, shown at it in one
// step (its own check's show), or the page shown laid out again at the new font (its check's zoom).
struct WindowCost {
  // Where the window's layout came nearest its verdict, or went furthest past it: its height and
  // that of the page's verdict shown then (each page written for a font has its own).
  double Tallest = 0;
  double Verdict = 0;
  double Share = 0;    // the step's work over what its checks measured
  double Took = 0;     // its work, in reference layouts
  double Checked = 0;  // what the checks measured for it
  std::string Step;
  double Draw = 0;     // the window's drawing of its dearest view as large as the screen allows at the largest zoom, in reference layouts
};

// Set by --steps: every step of the window is written to standard error, its work and what its
// checks measured for it.
bool EverySteps = false;

// The window made as large as its screen allows, the page laid out for it, and each of its views
// drawn once, top to bottom, a view's height apart and the last at the foot: the dearest, in
// reference layouts. The window goes back to its narrowest and its top.
double DrawLargestView(HelpWindow& Window) {
  HelpBrowser& browser = Window.Browser();
  Window.resize(Window.screen()->availableGeometry().size());
  LayOutInFull(browser);
  QImage shown(browser.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  QScrollBar& bar = *browser.verticalScrollBar();
  double dearest = 0;
  for (int top = 0;; top = std::min(top + browser.viewport()->height(), bar.maximum())) {
    bar.setValue(top);
    StepClock clock;
    clock.Restart();
    const double start = ProcessCpuSeconds();
    browser.viewport()->render(&shown);
    const double spent = ProcessCpuSeconds() - start;
    clock.Step();
    dearest = std::max(dearest, spent / clock.Reference());
    if (EverySteps)
      std::fprintf(stderr, "draw %dx%d at %d\t%.1f\n", browser.viewport()->width(), browser.viewport()->height(), top, spent / clock.Reference());
    if (top >= bar.maximum()) break;
  }
  bar.setValue(0);
  Window.resize(1, 700);
  LayOutInFull(browser);
  return dearest;
}

WindowCost MeasureWindow(const Known& Page) {
  const std::unique_ptr<HelpWindow> window = Open(Page);
  HelpBrowser& browser = window->Browser();
  WindowCost cost;
  enum class Kind { Width, Zoom, Show, Copy };
  auto step = [&](const std::string& Name, Kind What, const std::function<void()>& Do) {
    const std::optional<HelpLayoutVerdict> before = browser.ShownVerdict();
    StepClock clock;
    clock.Restart();
    const double start = ProcessCpuSeconds(), startThread = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    Do();
    LayOutInFull(browser);
    const double spent = ProcessCpuSeconds() - start, thread = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - startThread;
    clock.Step();
    const double took = spent / clock.Reference();
    const double height = browser.document()->documentLayout()->documentSize().height();
    const std::optional<HelpLayoutVerdict>& after = browser.ShownVerdict();
    if (after && after->Answer && height / after->Answer->HeightPx > cost.Tallest / std::max(cost.Verdict, 1.0)) {
      cost.Tallest = height;
      cost.Verdict = after->Answer->HeightPx;
    }
    if (!after || !after->Answer || !before || !before->Answer) return;
    const HelpLayoutAnswer &old = *before->Answer, &now = *after->Answer;
    double checked = 0;
    switch (What) {
      case Kind::Width: checked = Work(now, &HelpLayoutAnswer::ZoomSeconds); break;
      // The page written for the new font shown at it in one step, or the page before laid out
      // again at the new font, never both.
      case Kind::Zoom:
        checked = Work(now, &HelpLayoutAnswer::PrepareSeconds) +
                  (now.Key == old.Key ? Work(old, &HelpLayoutAnswer::ZoomSeconds) : Work(now, &HelpLayoutAnswer::ShowSeconds));
        break;
      case Kind::Show: checked = Work(now, &HelpLayoutAnswer::PrepareSeconds) + Work(now, &HelpLayoutAnswer::ShowSeconds); break;
      case Kind::Copy: checked = Work(now, &HelpLayoutAnswer::CopySeconds); break;
    }
    // Steps of a few layouts are within the reading's own spread.
    const double share = took / std::max(checked, 1.0);
    // The window's thread alone, in CPU seconds, beside the slowest zoom and the slowest step its
    // check measured.
    if (EverySteps)
      std::fprintf(stderr, "%s\t%s\t%.1f\t%.1f\tthread %.2f s\tcheck's zoom %.2f s, slowest step %.2f s\n", Page.Name.c_str(), Name.c_str(),
                   took, checked, thread, old.ZoomSeconds,
                   std::max({old.PrepareSeconds, old.ShowSeconds, old.ZoomSeconds, old.CopySeconds, old.DrawSeconds}));
    if (share > cost.Share) cost = {cost.Tallest, cost.Verdict, share, took, checked, Name};
  };
  step("width", Kind::Width, [] {});
  double pt = -1;
  for (int notch = 1; browser.font().pointSizeF() != pt; ++notch) {
    pt = browser.font().pointSizeF();
    step("zoom in " + std::to_string(notch), Kind::Zoom, [&] { WheelNotch(browser, 1); });
  }
  step("show at the largest zoom", Kind::Show, [&] {
    browser.ForgetPrepared();
    browser.reload();
  });
  step("copy", Kind::Copy, [&] {
    browser.selectAll();
    browser.copy();
  });
  browser.moveCursor(QTextCursor::Start);
  const double draw = DrawLargestView(*window);
  pt = -1;
  for (int notch = 1; browser.font().pointSizeF() != pt; ++notch) {
    pt = browser.font().pointSizeF();
    step("zoom out " + std::to_string(notch), Kind::Zoom, [&] { WheelNotch(browser, -1); });
  }
  cost.Draw = draw;
  return cost;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::string busy = "3";
  int runs = 1;
  std::string only;
  bool window = true;
  std::vector<Known> pages;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg == "--busy" && k + 1 < argc) {
      busy = argv[++k];
    } else if (arg == "--runs" && k + 1 < argc) {
      runs = std::clamp(std::atoi(argv[++k]), 1, 100);
    } else if (arg == "--only" && k + 1 < argc) {
      only = argv[++k];
    } else if (arg == "--steps") {
      EverySteps = true;
    } else if (arg == "--no-window") {
      window = false;
    } else if (arg.rfind("--", 0) == 0) {
      std::fprintf(stderr, "usage: help_check_measure [--busy N] [--runs R] [--only TEXT] [--no-window] [--steps] [FILE.chm[:CONTEXT]...]\n");
      return UsageExit;
    } else {
      const std::size_t colon = arg.rfind(':');
      Known page{arg, arg.substr(0, colon)};
      if (colon != std::string::npos) page.Context = std::uint32_t(std::strtoul(arg.c_str() + colon + 1, nullptr, 10));
      pages.push_back(page);
    }
  }
  QTemporaryDir folder;
  if (pages.empty()) pages = OwnPages(folder.path());
  std::printf("page\treference ms\twork\tcheck draws\tclick to verdict s\tverdict\treference ms busy %s\twork busy\tcheck draws busy\tclick to verdict s busy\tverdict busy\tcheck px\twindow px\twindow step\tits work\tchecked for it\twindow draws its dearest largest view\n",
              busy.c_str());
  for (const Known& page : pages) {
    if (page.Name.find(only) == std::string::npos) continue;
    std::vector<Checked> quiet, loaded;
    for (int run = 0; run < runs; ++run) quiet.push_back(Check(page, nullptr));
    for (int run = 0; run < runs; ++run) loaded.push_back(Check(page, busy.c_str()));
    std::printf("%s\t%s\t%s", page.Name.c_str(), Summary(quiet).c_str(), Summary(loaded).c_str());
    const std::optional<HelpLayoutVerdict>& first = quiet.front().Verdict;
    if (window && first && first->Result == HelpLayoutVerdict::Outcome::Fits) {
      const WindowCost cost = MeasureWindow(page);
      std::printf("\t%.0f\t%.0f\t%s\t%.1f\t%.1f\t%.1f", cost.Verdict, cost.Tallest, cost.Step.c_str(), cost.Took, cost.Checked, cost.Draw);
    }
    std::printf("\n");
    std::fflush(stdout);
  }
  return 0;
}
