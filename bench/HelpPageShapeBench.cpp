// The help window on pages whose cost lies in their shape rather than their size: tables nested
// with row spans, distinct anchors and ids, one letter under many combining marks, a picture that
// is not a raster picture, and a long page of plain paragraphs. Each case shows its page once and
// then lays it out again in full at 500 and at 1400 px wide, as a user dragging the window does;
// Show_ms, Resize500_ms and Resize1400_ms are those three times, TooLarge 1 when the window showed
// the too-large page instead; the _cpu_ms counters are the same times in CPU time of the thread.
//
//   tavrix_bench_helpshape [benchmark options]   time every case
//   tavrix_bench_helpshape --write FOLDER        write each case as FOLDER/<case>.chm, context 10
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextBlock>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "help/ChmFile.h"
#include "help/HelpWindow.h"
#include "helpfiles/HelpFileBuilder.h"

namespace {

using namespace tavrix;

const std::string kSentence = "Das Hohlrad dreht sich mit dem Steg, wenn die Sonne festgehalten wird; ";

// [SECTION] Pages

// A help file of one page, context 10, with Others beside it.
test::HelpFileContents OnePage(const std::string& Html, std::vector<std::pair<std::string, std::string>> Others = {}) {
  test::HelpFileContents contents;
  contents.Objects = std::move(Others);
  contents.Objects.push_back({"/html/page.htm", Html});
  contents.Contexts = {{10, "html/page.htm"}};
  contents.DefaultTopic = "html/page.htm";
  return contents;
}

// Depth tables inside one another, each holding the next in a cell that spans all Rows rows of
// its table beside a cell in each, Sentences sentences in the innermost.
test::HelpFileContents NestedRowSpans(int Depth, std::size_t Sentences, int Rows = 3) {
  std::string page = test::Repeat(kSentence, Sentences);
  for (int k = 0; k < Depth; ++k)
    page = "<table border=\"1\"><tr><td rowspan=\"" + std::to_string(Rows) + "\">" + page + "</td><td>oben</td></tr>" +
           test::Repeat("<tr><td>unten</td></tr>", std::size_t(Rows - 1)) + "</table>";
  return OnePage("<html><body>" + page + "</body></html>");
}

test::HelpFileContents DistinctIds(std::size_t Count) {
  std::string page;
  for (std::size_t k = 0; k < Count; ++k) page += "<b id=\"i" + std::to_string(k) + "\">x</b>";
  return OnePage("<html><body><p>" + page + "</p></body></html>");
}

test::HelpFileContents DistinctAnchors(std::size_t Count) {
  std::string page;
  for (std::size_t k = 0; k < Count; ++k) page += "<a name=\"a" + std::to_string(k) + "\">x</a>";
  return OnePage("<html><body><p>" + page + "</p></body></html>");
}

test::HelpFileContents CombiningMarks(std::size_t Count) {
  return OnePage("<html><head><meta charset=\"utf-8\"></head><body><p>a" + test::Repeat("\xcc\x81", Count) + "</p></body></html>");
}

// A 30-byte page showing one SVG of 300 paths of 200 curves each.
test::HelpFileContents SvgPicture() {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4000\" height=\"4000\">\n";
  for (int path = 0; path < 300; ++path) {
    svg += "<path fill=\"none\" stroke=\"#" + std::to_string(100000 + path) + "\" stroke-width=\"3\" d=\"M " + std::to_string(path * 13) + " 0";
    for (int curve = 0; curve < 200; ++curve) {
      const int x = (path * 37 + curve * 53) % 4000, y = (path * 71 + curve * 29) % 4000;
      svg += " C " + std::to_string(x) + ' ' + std::to_string(y) + ' ' + std::to_string(4000 - y) + ' ' + std::to_string(x) + ' ' +
             std::to_string((x + y) % 4000) + ' ' + std::to_string((x * 3) % 4000);
    }
    svg += "\"/>\n";
  }
  svg += "</svg>\n";
  return OnePage("<img src=\"picture.svg\">", {{"/html/picture.svg", svg}});
}

test::HelpFileContents Paragraphs(std::size_t Count) {
  return OnePage("<html><body>" + test::Repeat("<p>" + test::Repeat(kSentence, 10) + "</p>\n", Count) + "</body></html>");
}

struct ShapeCase {
  std::string Name;
  std::function<test::HelpFileContents()> Make;
};

std::vector<ShapeCase> Cases() {
  std::vector<ShapeCase> cases = {
      {"NestedRowSpans6x334", [] { return NestedRowSpans(6, 334); }},
  };
  for (int depth : {3, 4, 5, 6})
    cases.push_back({"NestedRowSpans" + std::to_string(depth) + "x40", [depth] { return NestedRowSpans(depth, 40); }});
  // As costly as the budgets let spans be: three deep, and one cell spanning 100 rows.
  cases.push_back({"NestedRowSpans3x320", [] { return NestedRowSpans(3, 320); }});
  cases.push_back({"RowSpan100x200", [] { return NestedRowSpans(1, 200, 100); }});
  cases.push_back({"DistinctIds29000", [] { return DistinctIds(29'000); }});
  cases.push_back({"DistinctAnchors15000", [] { return DistinctAnchors(15'000); }});
  cases.push_back({"CombiningMarks170000", [] { return CombiningMarks(170'000); }});
  cases.push_back({"SvgPicture", SvgPicture});
  cases.push_back({"Paragraphs420", [] { return Paragraphs(420); }});
  cases.push_back({"Paragraphs280", [] { return Paragraphs(280); }});
  return cases;
}

// [SECTION] The window

// Lays out all of the page the browser shows and paints its view.
void LayOutInFull(HelpBrowser& Browser) {
  QApplication::processEvents();
  Browser.document()->documentLayout()->blockBoundingRect(Browser.document()->lastBlock());
  benchmark::DoNotOptimize(Browser.viewport()->grab());
}

// The calling thread's CPU time: what a machine shared with other work still measures alike.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void Resize(benchmark::State& State, HelpWindow& Window, int Width) {
  const std::string name = "Resize" + std::to_string(Width);
  QElapsedTimer timer;
  timer.start();
  const double cpu = ThreadCpuMs();
  Window.resize(Width, Window.height());
  LayOutInFull(Window.Browser());
  State.counters[name + "_ms"] = double(timer.nsecsElapsed()) / 1e6;
  State.counters[name + "_cpu_ms"] = ThreadCpuMs() - cpu;
}

void ShowCase(benchmark::State& State, const ShapeCase& Case) {
  QTemporaryDir folder;
  const std::string path = folder.filePath(QStringLiteral("Bench.chm")).toStdString();
  test::WriteHelpFile(path, Case.Make());
  for (auto _ : State) {
    HelpWindow window(ChmFile::Open(path));
    window.resize(760, 560);
    QElapsedTimer timer;
    timer.start();
    const double cpu = ThreadCpuMs();
    window.ShowContext(10);
    AwaitHelpPage(window.Browser());
    LayOutInFull(window.Browser());
    State.counters["Show_ms"] = double(timer.nsecsElapsed()) / 1e6;
    State.counters["Show_cpu_ms"] = ThreadCpuMs() - cpu;
    State.counters["TooLarge"] = window.Browser().ShownPage().TooLarge ? 1 : 0;
    Resize(State, window, 500);
    Resize(State, window, 1400);
  }
}

int WriteCases(const QString& Folder) {
  if (!QDir().mkpath(Folder)) return 1;
  for (const ShapeCase& shape : Cases()) test::WriteHelpFile(QDir(Folder).filePath(QString::fromStdString(shape.Name + ".chm")).toStdString(), shape.Make());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "--write") == 0) return WriteCases(QString::fromLocal8Bit(argv[2]));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Fonts and their caches load at the first page a process shows; no case should pay for them.
  {
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("Warm.chm")).toStdString();
    test::WriteHelpFile(path, NestedRowSpans(2, 2));
    HelpWindow window(ChmFile::Open(path));
    window.ShowContext(10);
    AwaitHelpPage(window.Browser());
    LayOutInFull(window.Browser());
  }
  for (const ShapeCase& shape : Cases())
    benchmark::RegisterBenchmark(shape.Name.c_str(), [shape](benchmark::State& State) { ShowCase(State, shape); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
