// Speed and memory of the help window showing one page: a page as help authors write them (40 KB,
// sections of text, tables, a style sheet, pictures) and, for each kind of page, the costliest
// the sanitizer's budgets and the layout checker let through: text, text in nested tables, table cells,
// nested tables of cells, style rules, pictures, list items, nesting, and all budgets at once; and
// the style pages a review once found slow.
// Each iteration reloads the page (read, sanitize, lay out all of it: the window's sanitized page
// is dropped first) and paints the window's view; the checker's verdict is kept. PeakRSS_MB is the process's peak so far: run one case at a time (--benchmark_filter) to
// read it for that case.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontInfo>
#include <QTextBlock>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>

#include "help/ChmFile.h"
#include "help/HelpPageSanitizer.h"
#include "help/HelpWindow.h"
#include "helpfiles/HelpFileBuilder.h"

namespace {

using namespace tavrix;

const std::string kWords = "Das Hohlrad dreht sich mit dem Steg, wenn die Sonne festgehalten wird; ";

struct PageCase {
  std::string Html;
  test::HelpFileContents Files;  // pictures and style sheets beside the page
};

// [SECTION] Pages

PageCase NormalPage() {
  PageCase page;
  std::string css;
  for (int k = 0; k < 40; ++k) css += ".s" + std::to_string(k) + " { color: #2040" + std::to_string(10 + k) + "; }\n";
  css += "h1 { color: #0000c0; } h2 { border-bottom: 1px solid #99c; } table { border-collapse: collapse; }\n";
  page.Files.Objects.push_back({"/html/help.css", css});
  std::string body = "<h1>Planetengetriebe</h1>";
  for (int section = 0; section < 10; ++section) {
    body += "<h2 class=\"s" + std::to_string(section) + "\">Abschnitt " + std::to_string(section) + "</h2>";
    for (int p = 0; p < 3; ++p) body += "<p>" + test::Repeat(kWords, 6) + "<b>fett</b> und <i>kursiv</i>.</p>";
    body += "<table border=\"1\" cellpadding=\"3\">";
    for (int row = 0; row < 6; ++row) body += "<tr>" + test::Repeat("<td>Zelle mit Text</td>", 4) + "</tr>";
    body += "</table><ul>" + test::Repeat("<li>Ein Punkt der Liste</li>", 5) + "</ul>";
    body += "<p><img src=\"../images/p" + std::to_string(section % 5) + ".png\" alt=\"Bild\"></p>";
  }
  for (int k = 0; k < 5; ++k) page.Files.Objects.push_back({"/images/p" + std::to_string(k) + ".png", test::PngPicture(320, 200, QColor::fromHsv(k * 37 % 360, 120, 220))});
  page.Html = "<html><head><title>Normal</title><link rel=\"stylesheet\" type=\"text/css\" href=\"help.css\"></head><body>" +
              body + "</body></html>";
  return page;
}

PageCase Text(std::size_t Paragraphs) { return {"<html><body>" + test::Repeat("<p>" + test::Repeat(kWords, 10) + "</p>\n", Paragraphs) + "</body></html>", {}}; }

PageCase NestedTableText(std::size_t Words) {
  return {test::Repeat("<table border=\"1\"><tr><td>", 6) + test::Repeat(kWords, Words) + test::Repeat("</td></tr></table>", 6), {}};
}

PageCase TableCells(std::size_t Rows) {
  return {"<table border=\"1\">" + test::Repeat("<tr>" + test::Repeat("<td>x y</td>", 100) + "</tr>", Rows) + "</table>", {}};
}

PageCase NestedTableCells(std::size_t Rows) {
  std::string page;
  const std::string rows = test::Repeat("<tr>" + test::Repeat("<td>x</td>", 10) + "</tr>", Rows);
  for (int k = 0; k < 6; ++k) page += "<table border=\"1\">" + rows + "<tr><td>";
  return {page + "innen" + test::Repeat("</td></tr></table>", 6), {}};
}

PageCase StyleRules(std::size_t Elements) {
  PageCase page;
  std::string css, classes;
  for (int k = 0; k < 500; ++k) {
    css += ".c" + std::to_string(k) + " { color: #" + std::to_string(100000 + k) + "; }\n";
    classes += " c" + std::to_string(k);
  }
  page.Html = "<html><head><style>" + css + "</style></head><body><div class=\"" + classes + "\">" +
              test::Repeat("<div><p><span>x</span></p></div>", Elements / 3) + "</div></body></html>";
  return page;
}

// As many pictures as a page may show, of as many files as it may name, each Side px square.
PageCase Pictures(std::size_t Side) {
  PageCase page;
  const std::size_t files = HelpPageBudget{}.PictureFiles;
  std::string body = "<p>";
  for (std::size_t k = 0; k < HelpPageBudget{}.Pictures; ++k)
    body += "<img src=\"../images/p" + std::to_string(k % files) + ".png?" + std::to_string(k) + "\">";
  for (std::size_t k = 0; k < files; ++k)
    page.Files.Objects.push_back({"/images/p" + std::to_string(k) + ".png", test::PngPicture(int(Side), int(Side), QColor::fromHsv(int(k) * 37 % 360, 120, 220))});
  page.Html = "<html><body>" + body + "</p></body></html>";
  return page;
}

// Every budget spent at once: pictures as large and as many as the budgets let them be, rules
// for every element, and a table of cells for what layout work is left.
PageCase Everything(std::size_t Rows) {
  PageCase page = Pictures(200);
  std::string css, classes;
  for (int k = 0; k < 200; ++k) {
    css += ".c" + std::to_string(k) + " { color: #" + std::to_string(100000 + k) + "; }\n";
    classes += " c" + std::to_string(k);
  }
  const std::size_t body = page.Html.find("<body>") + 6;
  page.Html.insert(body, "<div class=\"" + classes + "\"><table border=\"1\">" +
                             test::Repeat("<tr>" + test::Repeat("<td>x y</td>", 50) + "</tr>", Rows) + "</table></div>");
  page.Html.insert(page.Html.find("<body>"), "<head><style>" + css + "</style></head>");
  return page;
}

PageCase ListItems(std::size_t Items) { return {"<ul>" + test::Repeat("<li>Ein Punkt der Liste</li>", Items) + "</ul>", {}}; }

PageCase Nesting(std::size_t Words) {
  std::string css;
  for (int k = 0; k < 50; ++k) css += "div div span.k" + std::to_string(k) + " { font-weight: bold; }\n";
  return {"<html><head><style>" + css + "</style></head><body>" + test::Repeat("<div>", 500) + test::Repeat("<span class=\"k1\">" + kWords + "</span>", Words) +
              test::Repeat("</div>", 500) + "</body></html>",
          {}};
}

// The style pages a review once found slow, which Qt took seconds to style when it matched their sheets itself.
PageCase StyleSiblings() {
  return {"<html><head><style>em ~ b { color: red }</style></head><body><p><em>e</em>" + test::Repeat("<b>x</b>", 5'000) + "</p></body></html>", {}};
}

PageCase StyleMediaRules() {
  PageCase page;
  std::string css = "@media screen {\n";
  for (int k = 0; k < 3'000; ++k) css += "span { color: #" + std::to_string(100000 + k) + "; }\n";
  page.Files.Objects.push_back({"/html/media.css", css + "}\n"});
  page.Html = "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"media.css\"></head><body><p><span>s</span>" +
              test::Repeat("<b>x</b>", 10'000) + "</p></body></html>";
  return page;
}

PageCase StyleDeepDescendants() {
  std::string css;
  for (int k = 0; k < 2'000; ++k) css += "em span { color: #" + std::to_string(100000 + k) + "; }\n";
  return {"<html><head><style>" + css + "</style></head><body>" + test::Repeat("<div>", 480) + test::Repeat("<span>x</span>", 100) +
              test::Repeat("</div>", 480) + "</body></html>",
          {}};
}

PageCase StyleElements() {
  return {"<html><head>" + test::Repeat("<style>b { color: red }</style>", 300) + "</head><body><p>" + test::Repeat("<b>x</b>", 10'000) +
              "</p></body></html>",
          {}};
}

PageCase StyleClasses() {
  std::string css, classes, body;
  for (int k = 0; k < 2'000; ++k) css += ".c" + std::to_string(k % 60) + ".c" + std::to_string((k / 60 + k + 1) % 60) + " { color: red; }\n";
  for (int k = 0; k < 60; ++k) classes += " c" + std::to_string(k);
  for (int k = 0; k < 3'500; ++k) body += "<span class=\"" + classes + "\">x</span>";
  return {"<html><head><style>" + css + "</style></head><body><p>" + body + "</p></body></html>", {}};
}

PageCase StyleFontFamilies() {
  std::string body;
  for (int k = 0; k < 8'000; ++k) body += "<span style=\"font-family: family" + std::to_string(k) + "\">x</span>";
  return {"<html><body><p>" + body + "</p></body></html>", {}};
}

// [SECTION] The window

class PageWindow {
 public:
  explicit PageWindow(const PageCase& Page) {
    test::HelpFileContents contents = Page.Files;
    contents.Objects.push_back({"/html/page.htm", Page.Html});
    contents.Contexts = {{10, "html/page.htm"}};
    contents.DefaultTopic = "html/page.htm";
    const std::string path = Folder.filePath(QStringLiteral("Bench.chm")).toStdString();
    test::WriteHelpFile(path, contents);
    Window = std::make_unique<HelpWindow>(ChmFile::Open(path));
    Window->ShowContext(10);
    QApplication::processEvents();
  }
  HelpBrowser& Browser() { return Window->Browser(); }

 private:
  QTemporaryDir Folder;
  std::unique_ptr<HelpWindow> Window;
};

// The largest count Make can be given whose page the sanitizer and the layout checker let through,
// by halving between 1 and High.
std::size_t LargestFitting(const std::function<PageCase(std::size_t)>& Make, std::size_t High) {
  std::size_t low = 1;
  while (low < High) {
    const std::size_t middle = (low + High + 1) / 2;
    PageWindow window(Make(middle));
    AwaitHelpPage(window.Browser());
    if (window.Browser().ShownPage().TooLarge)
      High = middle - 1;
    else
      low = middle;
  }
  return low;
}

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024;
}

void ShowPage(benchmark::State& State, const PageCase& Page) {
  PageWindow window(Page);
  HelpBrowser& browser = window.Browser();
  AwaitHelpPage(browser);
  if (browser.ShownPage().TooLarge) {
    State.SkipWithError("the page is too large");
    return;
  }
  for (auto _ : State) {
    browser.ForgetPrepared();
    browser.reload();
    QApplication::processEvents();
    // Qt lays a long page out in steps; all of them count.
    browser.document()->documentLayout()->blockBoundingRect(browser.document()->lastBlock());
    benchmark::DoNotOptimize(browser.viewport()->grab());
  }
  const HelpPageCost& cost = browser.ShownPage().Cost;
  State.counters["Nodes"] = double(cost.Nodes);
  if (const auto& verdict = browser.ShownVerdict(); verdict && verdict->Answer) State.counters["HeightPx"] = verdict->Answer->HeightPx;
  State.counters["Work"] = cost.Work();
  State.counters["PeakRSS_MB"] = PeakRssMb();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  struct Costly {
    const char* Name;
    std::function<PageCase(std::size_t)> Make;
    std::size_t High;  // a count surely past the budgets
  };
  const Costly costly[] = {
      {"Text", Text, 20'000},
      {"NestedTableText", NestedTableText, 100'000},
      {"TableCells", TableCells, 2'000},
      {"NestedTableCells", NestedTableCells, 2'000},
      {"StyleRules", StyleRules, 60'000},
      {"Pictures", Pictures, 1'000},
      {"ListItems", ListItems, 50'000},
      {"Everything", Everything, 200},
      {"Nesting", Nesting, 20'000},
  };
  benchmark::RegisterBenchmark("Normal", [](benchmark::State& State) { ShowPage(State, NormalPage()); })->Unit(benchmark::kMillisecond);
  const std::pair<const char*, PageCase (*)()> styled[] = {
      {"Normal", NormalPage},
      {"Siblings", StyleSiblings}, {"MediaRules", StyleMediaRules}, {"DeepDescendants", StyleDeepDescendants},
      {"StyleElements", StyleElements}, {"Classes", StyleClasses}, {"FontFamilies", StyleFontFamilies},
  };
  // TAVRIX_HELP_PAGES_DIR=folder writes each of them, and the normal page, there as a help file of
  // its own (context 10), for tools/help_window_picture of any build to show.
  if (const QString folder = qEnvironmentVariable("TAVRIX_HELP_PAGES_DIR"); !folder.isEmpty())
    for (const auto& [name, make] : styled) {
      test::HelpFileContents contents = make().Files;
      contents.Objects.push_back({"/html/page.htm", make().Html});
      contents.Contexts = {{10, "html/page.htm"}};
      contents.DefaultTopic = "html/page.htm";
      test::WriteHelpFile((folder + u'/' + QLatin1String(name) + QStringLiteral(".chm")).toStdString(), contents);
    }
  for (const auto& [name, make] : styled)
    if (name != std::string_view("Normal"))
      benchmark::RegisterBenchmark((std::string("Styled/") + name).c_str(), [make = make](benchmark::State& State) { ShowPage(State, make()); })
          ->Unit(benchmark::kMillisecond)
          ->Iterations(3);
  for (const Costly& page : costly)
    benchmark::RegisterBenchmark((std::string("Costliest/") + page.Name).c_str(),
                                 [page](benchmark::State& State) {
                                   const std::size_t count = LargestFitting(page.Make, page.High);
                                   State.counters["Count"] = double(count);
                                   ShowPage(State, page.Make(count));
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
