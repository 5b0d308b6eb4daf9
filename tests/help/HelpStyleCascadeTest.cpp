// The cascade the sanitizer resolves: where Qt applies sheets as CSS does, Qt is the oracle, a page
// laid out by Qt with its style sheets and the sanitized page, which names none, coming out as the
// same document; where Qt does not, the sanitized page read into a document gives each element what
// CSS computes for it. The matching work is counted and bounded, and font families are bounded.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QPixmap>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>

#include "help/HelpPageSanitizer.h"
#include "helpfiles/HelpFileBuilder.h"
#include "tests/help/SheetDocument.h"
#include "tests/help/TestPageSources.h"

namespace tavrix::test::HelpStyleCascadeTestFile {
namespace {

HelpPageSources Sources(const std::map<std::string, QString>& Sheets) {
  HelpPageSources sources = TestPageSources();
  sources.StyleSheet = [Sheets](const std::string& Path, std::size_t) -> std::optional<QString> {
    const auto found = Sheets.find(Path);
    if (found == Sheets.end()) return std::nullopt;
    return found->second;
  };
  return sources;
}

HelpPage Sanitize(const std::string& Page, const std::map<std::string, QString>& Sheets = {}) {
  return SanitizeHelpPage(QString::fromStdString(Page), Sources(Sheets));
}

// [SECTION] Qt as the oracle

TEST(HelpStyleCascadeTest, QtLaysOutTheSanitizedPageAsThePageWithItsSheets) {
  struct Row {
    const char* Case;
    const char* Css;   // in a style element of the head
    const char* Body;
    // The body as written for Qt where it shows the sheets otherwise than CSS: a heading the page
    // gives a size as a paragraph of its weight and margins, whose size gives way to the page's.
    const char* AsCss = nullptr;
  };
  const Row rows[] = {
      {"type, universal, class, id", "p { color: red } * { font-style: italic } .a { color: green } #k { color: blue }",
       "<p>r</p><p class=\"a\">g</p><p class=\"a\" id=\"k\">b</p><b class=\"x a\">g</b>"},
      {"compound classes and ids", ".a.b { color: red } p.a { color: green } #x#y { color: blue } p#x.a { font-size: 20px }",
       "<p class=\"a b\">r</p><p class=\"b a\">r</p><p class=\"a\" id=\"x\">g</p><span class=\"a\">n</span>"},
      {"attribute operators", "[title] { color: red } [title=\"a b\"] { color: green } [title~=c] { color: blue } "
       "[lang|=de] { font-weight: bold } [title^=st] { font-size: 18px } [title$=nd] { text-decoration: underline } "
       "[title*=idd] { font-style: italic } [TITLE] { color: yellow }",
       "<p title=\"x\">r</p><p title=\"a b\">g</p><p title=\"b c d\">b</p><p lang=\"de-CH\">w</p><p lang=\"den\">n</p>"
       "<p title=\"start\">s</p><p title=\"the end\">e</p><p title=\"middle\">m</p>"},
      {"descendant and child", "div p { color: red } div > b { color: green } ul li b { color: blue } table td b { font-style: italic }",
       "<div><p>r <b>g</b></p><b>g</b></div><p>n</p><ul><li>x <b>b</b></li></ul><table><tr><td><b>i</b></td></tr></table>"},
      {"Qt's matcher does not go back", "div > p span { color: red } p > i em { color: green }",
       "<div><p><b><span>r</span></b></p></div><p><i><b><i><em>n?</em></i></b></i></p>"},
      {"adjacent and general siblings", "em + b { color: red } em ~ i { color: green } h1 + p { color: blue } p ~ p { font-style: italic }",
       "<p><em>e</em> <b>r</b> <b>n</b> <i>g</i></p><h1>h</h1><p>b</p><p>i</p><div>x</div><p>i</p>"},
      {"pseudo-classes as Qt takes them", "a:link { color: red } p:hover { color: green } p:enabled { color: blue } "
       "i:!hover { color: red } span::before { color: red } code:enabled:!hover { color: green }",
       "<p><a href=\"x\">l<b>k</b></a><a name=\"y\">n</a></p><p>b <b>y?</b> <i>i</i> <span>s</span> <code>c</code></p>"},
      {"specificity, order and ties", "p { color: red } p { color: green } .a { color: blue } p.a { color: red } p { color: green } "
       "body p { font-weight: bold } p.a, p { font-style: italic }",
       "<p>g</p><p class=\"a\">r</p>"},
      {"media blocks", "@media screen { p { color: red } b { color: green } } p { color: blue } "
       "@media print { b { color: blue } }",
       "<p>r <b>g</b> <i>i</i></p>"},
      // A line height of px, which Qt hands down as CSS does, taller than any font's here: each line
      // that high where nothing in it is taller than its block's font (not the div's big text nor
      // the paragraph's raised one), else at least. Other lengths Qt reads otherwise (below).
      {"inherited declarations and Qt's defaults", "body { font-family: Liberation Sans; font-size: 10pt; line-height: 60px } "
       "div { font-size: 20px; text-align: right } div { font-size: 14px } h1 { font-size: 12px } pre { margin-left: 20px } "
       "td { text-align: center } li { list-style: square }",
       "<div>a <h1>b</h1> <small>s</small> <big>B</big><pre>p</pre><code>c</code></div><table><tr><td>t</td><th>h</th></tr></table>"
       "<ul><li>l</li></ul><ol><li>o</li></ol><p><a href=\"x\">a</a><sub>s</sub><s>s</s><u>u</u></p>",
       "<style>body, div p, pre, td, th, li { -qt-line-height-type: fixed }</style>"
       "<div>a <p style=\"font-weight: 700; margin-top: 18px; margin-bottom: 12px\">b</p> <small>s</small> <big>B</big><pre>p</pre>"
       "<code>c</code></div><table><tr><td>t</td><th>h</th></tr></table><ul><li>l</li></ul><ol><li>o</li></ol>"
       "<p><a href=\"x\">a</a><sub>s</sub><s>s</s><u>u</u></p>"},
      {"style attributes after the sheets", "p { margin-left: 2px; color: red } b { font-size: 30px }",
       "<p style=\"font-size: 24px\">x <b style=\"margin-left: 1em\">y</b></p><p style=\"color: green\" style=\"color: blue\">z</p>"},
      {"backgrounds and borders", "p { background: url(a.png) } td { border: 2px solid red; background-color: #eee } table { border-width: 3px }",
       "<p style=\"background-color: yellow\">x</p><table><tr><td style=\"border-left: 1px dotted blue\">c</td></tr></table>"},
  };
  for (const Row& row : rows) {
    auto page = [&](const char* Body) { return std::string("<html><head><style>") + row.Css + "</style></head><body>" + Body + "</body></html>"; };
    const HelpPage sanitized = Sanitize(page(row.Body));
    ASSERT_FALSE(sanitized.TooLarge) << row.Case;
    SheetDocument original, handed;
    EXPECT_EQ(Written(handed, sanitized.Html).toStdString(), Written(original, QString::fromStdString(page(row.AsCss ? row.AsCss : row.Body))).toStdString())
        << row.Case << "\n  " << sanitized.Html.toStdString();
    EXPECT_EQ(handed.SheetsAsked, 0) << row.Case;
  }
}

TEST(HelpStyleCascadeTest, SheetsApplyFromWhereQtReadsThem) {
  const std::map<std::string, QString> sheets = {
      {"/html/a.css", "@import 'b.css'; p { color: red } .x { color: green }"},
      {"/html/b.css", "p { color: blue } b { font-weight: normal }"},
      {"/html/c.css", "p { color: yellow } i { color: red }"},
  };
  const std::string pages[] = {
      // A sheet applies only after its element, to elements Qt meets later.
      "<html><body><p>n</p><style>p { color: red }</style><p>r</p><link rel=\"stylesheet\" type=\"text/css\" href=\"c.css\">"
      "<div><p>r</p><i>i</i></div><style>@import 'a.css'; div p { color: green }</style><div><p>g</p></div></body></html>",
  };
  for (const std::string& page : pages) {
    const HelpPage sanitized = Sanitize(page, sheets);
    ASSERT_FALSE(sanitized.TooLarge) << page;
    SheetDocument original, handed;
    for (const auto& [path, css] : sheets) original.Sheets[QString::fromStdString(path).section(u'/', -1)] = css;
    EXPECT_EQ(Written(handed, sanitized.Html).toStdString(), Written(original, QString::fromStdString(page)).toStdString())
        << page << "\n  " << sanitized.Html.toStdString();
    EXPECT_EQ(handed.SheetsAsked, 0);
  }
}

// [SECTION] What CSS computes

// What Qt ends up with for the first run of text that is Text, in a document of 10 pt text.
std::string Computed(const QString& Html, const QString& Text, std::string_view Property) {
  SheetDocument document;
  document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
  document.setHtml(Html);
  PictureOfPage(document);
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto each = block.begin(); !each.atEnd(); ++each) {
      if (each.fragment().text() != Text) continue;
      const QTextCharFormat format = each.fragment().charFormat();
      const QTextBlockFormat paragraph = block.blockFormat();
      const QFont font = format.font();
      if (Property == "pt") return QString::number(font.pointSizeF()).toStdString();
      if (Property == "weight") return std::to_string(font.weight());
      if (Property == "italic") return font.italic() ? "italic" : "normal";
      if (Property == "color") return format.foreground().color().name().toStdString();
      if (Property == "line-height") {
        // Qt reads a length of px as the least height of a line.
        if (paragraph.lineHeightType() == QTextBlockFormat::MinimumHeight) return QString::number(paragraph.lineHeight()).toStdString() + "px";
        // And at that height exactly, lines closer than the font's overlapping.
        if (paragraph.lineHeightType() == QTextBlockFormat::FixedHeight) return QString::number(paragraph.lineHeight()).toStdString() + "px fixed";
        return paragraph.lineHeightType() == QTextBlockFormat::ProportionalHeight ? std::to_string(int(paragraph.lineHeight())) + "%" : "normal";
      }
      if (Property == "indent") return QString::number(paragraph.textIndent()).toStdString();
      if (Property == "margin-left") return QString::number(paragraph.leftMargin()).toStdString();
      return "no such property";
    }
  return "no such text";
}

TEST(HelpStyleCascadeTest, ElementsGetWhatCssComputesForThem) {
  const std::map<std::string, QString> sheets = {
      {"/html/red.css", "p { color: red }"},
      {"/html/blue.css", "p { color: blue }"},
      {"/html/imports.css", "@import 'blue.css'; p { color: red }"},
      {"/html/escaped.css", ".a\\:b { color: green } .x\\31 y { font-weight: bold } p { font-style: italic }"},
      {"/html/broken.css", "p:nonsense, p { color: red } p & b { color: red } }p{ color: red } p { font-style: italic }"},
  };
  auto link = [](const char* Sheet) { return std::string("<link rel=\"stylesheet\" type=\"text/css\" href=\"") + Sheet + "\">"; };
  auto style = [](const char* Css) { return std::string("<style>") + Css + "</style>"; };
  struct Row {
    const char* Case;
    std::string Head;
    const char* Body;
    const char* Text;  // of the element looked at
    const char* Property;
    const char* Value;
  };
  const Row rows[] = {
      // Every sheet is the author's: the later one wins at equal specificity.
      {"a linked sheet after a style element", style("p { color: green }") + link("red.css"), "<p>X</p>", "X", "color", "#ff0000"},
      {"a style element after a linked sheet", link("red.css") + style("p { color: green }"), "<p>X</p>", "X", "color", "#008000"},
      {"two linked sheets", link("red.css") + link("blue.css"), "<p>X</p>", "X", "color", "#0000ff"},
      {"an imported sheet before the sheet importing it", link("imports.css"), "<p>X</p>", "X", "color", "#ff0000"},
      {"an imported sheet at its style element's place", link("red.css") + style("@import 'blue.css';"), "<p>X</p>", "X", "color", "#0000ff"},
      {"a media block in its place", style("p { color: red } @media screen { p { color: green } }"), "<p>X</p>", "X", "color", "#008000"},
      {"a rule after a media block", style("@media screen { p { color: red } } p { color: green }"), "<p>X</p>", "X", "color", "#008000"},
      // Important declarations win over specificity and style attributes, a style attribute's the most.
      {"important over an id", style("#k { color: red } p { color: green !important }"), "<p id=\"k\">X</p>", "X", "color", "#008000"},
      {"important over a style attribute", style("p { color: green !important }"), "<p style=\"color: red\">X</p>", "X", "color", "#008000"},
      {"an important style attribute over an important rule", style("p { color: red !important }"),
       "<p style=\"color: green !important\">X</p>", "X", "color", "#008000"},
      {"important within a style attribute", "", "<p style=\"color: green !important; color: red\">X</p>", "X", "color", "#008000"},
      {"an important shorthand part", style("p { font-size: 14pt !important } p.a { font: 10pt serif }"), "<p class=\"a\">X</p>", "X", "pt", "14"},
      // The first element child of its parent.
      {"first-child", style("b:first-child { color: green }"), "<p>a <b>X</b> <b>Y</b></p>", "X", "color", "#008000"},
      {"not the first child", style("b:first-child { color: green }"), "<p>a <b>X</b> <b>Y</b></p>", "Y", "color", "#000000"},
      {"a pseudo-class weighs as a class", style("b:first-child { color: green } p b { color: red }"), "<p><b>X</b></p>", "X", "color", "#008000"},
      {"link matches links only", style("p:link { color: green }"), "<p>a <a href=\"x\">X</a></p>", "X", "color", "#0000ff"},
      {"first-child further left", style("p:first-child b { color: green }"), "<div><p><b>X</b></p><p><b>Y</b></p></div>", "Y", "color", "#000000"},
      // A selector that cannot be read costs its own rule only.
      {"an escaped colon in a class", link("escaped.css"), "<p class=\"a:b\">X</p>", "X", "color", "#008000"},
      {"an escaped digit in a class", link("escaped.css"), "<p class=\"x1y\">X</p>", "X", "weight", "700"},
      {"the rule after escaped classes", link("escaped.css"), "<p>X</p>", "X", "italic", "italic"},
      {"an unknown pseudo-class drops its whole rule", link("broken.css"), "<p>X</p>", "X", "color", "#000000"},
      {"the rule after unreadable ones", link("broken.css"), "<p>X</p>", "X", "italic", "italic"},
      // The parent's computed value, declarations in their order; an element's defaults over it.
      {"a shorthand after a size", style("p { font-size: 12pt; font: 10pt serif } span { color: green }"), "<p>a <span>X</span></p>", "X", "pt", "10"},
      {"a line height said twice", style("div { font-size: 15px; line-height: 150%; line-height: 200% }"), "<div><p>X</p></div>", "X", "line-height", "30px fixed"},
      {"an indent handed down", style("div { text-indent: 20px }"), "<div><p>X</p></div>", "X", "indent", "20"},
      {"a style attribute's size inherited", style("body { font-size: 8pt }"), "<p style=\"font-size: 14pt\">a <b>X</b></p>", "X", "pt", "14"},
      {"a heading's size over an inherited one", style("body { font-size: 8pt }"), "<h1>X</h1>", "X", "pt", "20"},
      {"em of the size inherited", style("div { font-size: 14px } pre { margin-left: 2em }"), "<div><pre>X</pre></div>", "X", "margin-left", "28"},
      {"em of the element's own size", style("p { margin-left: 2em }"), "<p style=\"font-size: 24px\">X</p>", "X", "margin-left", "48"},
      {"points, which Qt reads as px alone", "", "<p style=\"margin-left: 36pt; text-indent: -18pt\">X</p>", "X", "margin-left", "48"},
      {"points of an indent", "", "<p style=\"margin-left: 36pt; text-indent: -18pt\">X</p>", "X", "indent", "-24"},
      {"bold over an inherited weight", style("p { font-weight: normal }"), "<p><b>X</b></p>", "X", "weight", "700"},
      {"a rule of the element over its parent's", style("div { line-height: 200% } p { line-height: 120% }"), "<div><p>X</p></div>", "X",
       "line-height", "15.6px fixed"},
  };
  for (const Row& row : rows) {
    const std::string page = "<html><head>" + row.Head + "</head><body>" + row.Body + "</body></html>";
    const HelpPage sanitized = Sanitize(page, sheets);
    ASSERT_FALSE(sanitized.TooLarge) << row.Case;
    EXPECT_EQ(Computed(sanitized.Html, QString::fromUtf8(row.Text), row.Property), row.Value)
        << row.Case << "\n  " << sanitized.Html.toStdString();
  }
}

// The sheets CSS applies on the screen, however the page hides or marks them, and none other.
TEST(HelpStyleCascadeTest, SheetsForTheScreenApplyAndNoOthers) {
  const std::map<std::string, QString> sheets = {{"/html/green.css", "p { color: green }"}, {"/html/red.css", "p { color: red }"}};
  auto link = [](const char* Attributes) { return std::string("<link ") + Attributes + ">"; };
  auto style = [](const char* Css) { return std::string("<style>") + Css + "</style>"; };
  constexpr const char* kGreen = "#008000";
  constexpr const char* kNone = "#000000";
  struct Row {
    const char* Case;
    std::string Head;
    const char* Color;  // of the paragraph
  };
  const Row rows[] = {
      // "<!--" and "-->" stand for nothing between rules, and are not CSS within them.
      {"a sheet in a comment", "<style type=\"text/css\"><!--\np { color: green }\n--></style>", kGreen},
      {"rules between comments", style("<!-- p { color: red } --> <!-- p { color: green } -->"), kGreen},
      {"a comment in a block leaves its declaration out", style("p { color: green; <!-- color: red --> }"), kGreen},
      {"a comment in a media block leaves its rule out", style("p { color: green } @media screen { <!-- p { color: red } }"), kGreen},
      // A link names a sheet by its relation; a sheet of no type is CSS.
      {"a link without a type", link("rel=\"stylesheet\" href=\"green.css\""), kGreen},
      {"relations and a type as written", link("rel=\" Prefetch\tSTYLESHEET\" type=\" Text/CSS \" href=\"green.css\""), kGreen},
      {"an alternate sheet", link("rel=\"alternate stylesheet\" type=\"text/css\" href=\"red.css\""), kNone},
      {"another type", link("rel=\"stylesheet\" type=\"text/xsl\" href=\"red.css\""), kNone},
      {"no relation", link("type=\"text/css\" href=\"red.css\""), kNone},
      {"another relation", link("rel=\"icon stylesheets\" type=\"text/css\" href=\"red.css\""), kNone},
      // Of the media, the screen's and all.
      {"a style element for print", "<style media=\"print\">p { color: red }</style>", kNone},
      {"a link for print", link("rel=\"stylesheet\" type=\"text/css\" media=\"print\" href=\"red.css\""), kNone},
      {"a link for other media", link("rel=\"stylesheet\" type=\"text/css\" media=\"handheld, tv, screens\" href=\"red.css\""), kNone},
      {"a style element for all", "<style media=\"ALL\">p { color: green }</style>", kGreen},
      {"an entry read to its first word", link("rel=\"stylesheet\" media=\"print, screen and (color)\" href=\"green.css\""), kGreen},
      {"media of blanks", "<style media=\" \">p { color: green }</style>", kGreen},
      {"a media block for all", style("@media all { p { color: green } }"), kGreen},
      {"a media block for print and all", style("@media PRINT, All { p { color: green } }"), kGreen},
      {"a media block for print and tv", style("@media print, tv { p { color: red } }"), kNone},
      {"an import for all", style("@import url(green.css) all;"), kGreen},
      {"an import for print", style("@import url(red.css) print;"), kNone},
      {"an import for the screen among others", style("@import 'green.css' print, Screen;"), kGreen},
  };
  for (const Row& row : rows) {
    const std::string page = "<html><head>" + row.Head + "</head><body><p>X</p></body></html>";
    const HelpPage sanitized = Sanitize(page, sheets);
    ASSERT_FALSE(sanitized.TooLarge) << row.Case;
    EXPECT_EQ(Computed(sanitized.Html, QStringLiteral("X"), "color"), row.Color) << row.Case << "\n  " << sanitized.Html.toStdString();
  }
}

// What CSS 2.1 computes for the line height (10.8.1) and indent (16.1) an element inherits, which Qt
// does not take over from the parent: the parent's value after the cascade, its style attributes
// in it, a length as px of its own font, a plain number as it is. A line height's percentage stays
// one, which Qt takes as each block's own. Qt shows a line height of px as the least a line takes,
// and reads an indent in px only.
TEST(HelpStyleCascadeTest, ParentsHandDownTheValuesComputedForThem) {
  struct Row {
    const char* Case;
    const char* Css;
    const char* Body;
    const char* Property;
    const char* Value;  // of the paragraph X
  };
  const Row rows[] = {
      // The parent's style attribute wins over the rules for it, and for what is around it.
      {"a style attribute over a rule around it", "body { line-height: 300% }",
       "<div style=\"font-size: 15px; line-height: 100%\"><p>X</p></div>", "line-height", "15px fixed"},
      {"a style attribute's indent over a rule around it", "body { text-indent: 20px }",
       "<div style=\"text-indent: 0\"><p>a</p><p>X</p></div>", "indent", "0"},
      {"an important style attribute over an important rule", "div { line-height: 300% !important }",
       "<div style=\"font-size: 15px; line-height: 100% !important\"><p>X</p></div>", "line-height", "15px fixed"},
      {"an important rule over a style attribute", "div { line-height: 300% !important }",
       "<div style=\"font-size: 10px; line-height: 100%\"><p>X</p></div>", "line-height", "30px fixed"},
      {"an important rule over a more specific one", "div { line-height: 300% !important } div.k { line-height: 150% }",
       "<div class=\"k\" style=\"font-size: 10px\"><p>X</p></div>", "line-height", "30px fixed"},
      // Qt merges the parent into its first paragraph only.
      {"every paragraph of the parent", "", "<div style=\"font-size: 15px; line-height: 200%\"><p>a</p><p>X</p></div>", "line-height", "30px fixed"},
      {"every paragraph indented", "", "<div style=\"text-indent: 20px\"><p>a</p><p>X</p></div>", "indent", "20"},
      // A length computed where it is declared, from the font there, a percentage too; a number of
      // each block's own font; lines closer than the font's own at that height, overlapping.
      {"a percentage of the declaring element's font", "div { font-size: 10px; line-height: 200% }",
       "<div><p style=\"font-size: 20px\">X</p></div>", "line-height", "20px fixed"},
      {"a percentage through a block in between", "div { font-size: 10px; line-height: 200% }",
       "<div><blockquote style=\"font-size: 30px\"><p>X</p></blockquote></div>", "line-height", "20px fixed"},
      {"a number as a number", "div { font-size: 10px; line-height: 2 }", "<div><p style=\"font-size: 20px\">X</p></div>", "line-height", "40px fixed"},
      {"em of the parent's font", "div { font-size: 10px; line-height: 3em }", "<div><p style=\"font-size: 20px\">X</p></div>", "line-height", "30px fixed"},
      {"points", "div { line-height: 15pt }", "<div><p>X</p></div>", "line-height", "20px fixed"},
      {"an indent in em of the parent's font", "div { font-size: 10px; text-indent: 2em }",
       "<div><p style=\"font-size: 20px\">X</p></div>", "indent", "20"},
      {"normal as normal", "div { line-height: 300% } p { font-size: 20px } blockquote { line-height: normal }",
       "<div><blockquote><p>X</p></blockquote></div>", "line-height", "normal"},
  };
  for (const Row& row : rows) {
    const std::string page = std::string("<html><head><style>") + row.Css + "</style></head><body>" + row.Body + "</body></html>";
    const HelpPage sanitized = Sanitize(page);
    ASSERT_FALSE(sanitized.TooLarge) << row.Case;
    EXPECT_EQ(Computed(sanitized.Html, QStringLiteral("X"), row.Property), row.Value) << row.Case << "\n  " << sanitized.Html.toStdString();
  }
}

// [SECTION] At the zoom shown

// The browser's font Steps of Ctrl+wheel away from 9 pt, as Qt's zoom leaves it.
QFont ZoomedFont(int Steps) {
  QTextBrowser browser;
  QFont font = QApplication::font();
  font.setPointSizeF(9);
  browser.setFont(font);
  if (Steps > 0) browser.zoomIn(Steps);
  if (Steps < 0) browser.zoomOut(-Steps);
  return browser.font();
}

// The page sanitized for a browser shown in Font and zoomed at most to twice 9 pt, as the window
// tells it, laid out in lines of 80 px in a document of that default font, as the zoom leaves it.
struct ShownPage {
  QString Html;
  SheetDocument Document;

  ShownPage(const std::string& Page, const QFont& Font) {
    HelpPageSources sources = Sources({});
    sources.FontPx = QFontInfo(Font).pixelSize();
    sources.MaxFontPx = 2 * QFontInfo(ZoomedFont(0)).pixelSize();
    Html = SanitizeHelpPage(QString::fromStdString(Page), sources).Html;
    Document.setDefaultFont(Font);
    Document.setHtml(Html);
    Document.setTextWidth(80);
    Document.documentLayout()->documentSize();
  }

  // The block whose text begins with Start.
  QTextBlock Block(const QString& Start) const {
    for (QTextBlock block = Document.begin(); block.isValid(); block = block.next())
      if (block.text().startsWith(Start)) return block;
    return {};
  }
  // How far apart the block's first lines are laid out; 0 for fewer than two.
  double LineSpacing(const QString& Start) const {
    const QTextLayout* layout = Block(Start).layout();
    return layout && layout->lineCount() > 1 ? layout->lineAt(1).y() - layout->lineAt(0).y() : 0;
  }
};

// What an element hands down is computed at the font the page is shown in: a line height's
// percentage and a length in em of the font of the element declaring it, which Qt reads in px
// only, as px of that font as shown, an element's own line height too.
TEST(HelpStyleCascadeTest, WhatIsHandedDownFollowsTheZoomShown) {
  enum class Shows { Line, Indent };
  struct Row {
    const char* Case;
    const char* Css;
    const char* Body;  // "%" for the block looked at
    Shows Check;
    double Factor;     // of the block's own lines, or of the font's px
  };
  const Row rows[] = {
      {"a body's percentage in a paragraph", "body { line-height: 150% }", "<p>%</p>", Shows::Line, 1.5},
      {"a body's percentage in a heading", "body { line-height: 150% }", "<h1>%</h1>", Shows::Line, 1.5},
      {"a body's percentage in a cell", "body { line-height: 150% }", "<table><tr><td>%</td></tr></table>", Shows::Line, 1.5},
      {"a table's percentage in its cell", "table { line-height: 150% }", "<table><tr><td>%</td></tr></table>", Shows::Line, 1.5},
      {"a div's em in a paragraph", "div { line-height: 1.5em }", "<div><p>%</p></div>", Shows::Line, 1.5},
      {"a paragraph's own em by a rule", "p { line-height: 1.5em }", "<p>%</p>", Shows::Line, 1.5},
      {"a paragraph's own em by its style", "", "<p style=\"line-height: 1.5em\">%</p>", Shows::Line, 1.5},
      {"a div's indent in em in a paragraph", "", "<div style=\"text-indent: 2em\"><p>%</p></div>", Shows::Indent, 2},
  };
  const QString text = QStringLiteral("Xq aaa bbb ccc ddd eee fff ggg hhh iii jjj");
  for (const Row& row : rows) {
    std::string body = row.Body;
    body.replace(body.find('%'), 1, text.toStdString());
    const std::string page = std::string("<html><head><style>") + row.Css + "</style></head><body>" + body + "</body></html>";
    for (const int steps : {-4, 0, 4}) {
      const QFont font = ZoomedFont(steps);
      const double px = QFontInfo(font).pixelSize();
      const ShownPage shown(page, font);
      const std::string where = std::string(row.Case) + " at zoom " + std::to_string(steps) + "\n  " + shown.Html.toStdString();
      switch (row.Check) {
        case Shows::Line: EXPECT_NEAR(shown.LineSpacing(QStringLiteral("Xq")), row.Factor * px, 0.1) << where; break;
        case Shows::Indent: EXPECT_NEAR(shown.Block(QStringLiteral("Xq")).blockFormat().textIndent(), row.Factor * px, 0.1) << where; break;
      }
    }
  }
}

// [SECTION] Counted work

TEST(HelpStyleCascadeTest, MatchingWorkIsCountedAndGrowsWithThePageNotWithItsSquare) {
  auto steps = [](const std::string& Css, const std::string& Element, int Count) {
    const HelpPage page = Sanitize("<style>" + Css + "</style><p>" + Repeat(Element, Count) + "</p>");
    return page.Cost.StyleSteps;
  };
  struct Row {
    const char* Case;
    std::string Css;
    std::string Element;
  };
  const Row rows[] = {
      {"a rule by name", "b { color: red }", "<b>x</b>"},
      {"unrelated rules", "b { color: red } i { color: red } .k { color: red } #k { color: red } b.k { color: red }", "<b>x</b>"},
      {"a sibling rule Qt steps back over every element for", "i ~ b { color: red }", "<b>x</b>"},
      {"a descendant rule Qt steps up over every element for", "i span { color: red }", "<span>"},
      {"the same, 100 times", Repeat("i span { color: red }\n", 100), "<span>"},
  };
  for (const Row& row : rows) {
    const double once = steps(row.Css, row.Element, 200), twice = steps(row.Css, row.Element, 400);
    EXPECT_GT(once, 0) << row.Case;
    EXPECT_NEAR(twice / once, 2, 0.2) << row.Case << ": " << once << " then " << twice;
  }
  // Rules of another name and classes the page lacks are not even tested.
  EXPECT_EQ(steps("b { color: red }", "<b>x</b>", 200), steps("b { color: red } i { color: red } .k { color: red } b.k { color: red }", "<b>x</b>", 200));
}

// An element hands down one declaration a property, however many ancestors declared it: what an
// element inside them costs does not grow with how deep it is.
TEST(HelpStyleCascadeTest, WhatIsHandedDownDoesNotGrowWithTheAncestors) {
  auto steps = [](int Ancestors, int Elements) {
    const HelpPage page = Sanitize("<style>div { line-height: 120%; text-indent: 1px }</style>" + Repeat("<div style=\"line-height: 2\">", Ancestors) +
                                   Repeat("<b>x</b>", Elements) + Repeat("</div>", Ancestors));
    EXPECT_FALSE(page.TooLarge) << Ancestors << " ancestors";
    return page.Cost.StyleSteps;
  };
  EXPECT_GT(steps(1, 2'000) - steps(1, 1'000), 0);
  EXPECT_DOUBLE_EQ(steps(400, 2'000) - steps(400, 1'000), steps(1, 2'000) - steps(1, 1'000));
}

TEST(HelpStyleCascadeTest, HostileSheetsArePaidForAndNoSheetReachesQt) {
  std::string rules;
  for (int k = 0; k < 2'000; ++k) rules += "em span { color: red }\n";
  std::string screen = "@media screen {\n";
  for (int k = 0; k < 3'000; ++k) screen += "span { color: red }\n";
  screen += "}\n";
  std::string styles;
  for (int k = 0; k < 300; ++k) styles += "<style>b { color: red }</style>";
  std::string distinct;
  for (int k = 0; k < 2'000; ++k) distinct += "b { margin-left: " + std::to_string(k) + "px }\n";
  const std::string eight =
      "color: red; font-weight: bold; font-style: italic; text-decoration: underline; background-color: #eef; "
      "margin-left: 2px; padding-left: 1px; line-height: 150%";
  struct Row {
    const char* Case;
    std::string Page;
    bool TooLarge;
  };
  const Row rows[] = {
      {"em ~ b over 5,000", "<style>em ~ b { color: red }</style><p><em>e</em>" + Repeat("<b>x</b>", 5'000), false},
      {"i ~ b over 15,000", "<style>i ~ b { color: red }</style><p><em>e</em>" + Repeat("<b>x</b>", 15'000), false},
      {"3,000 span rules in @media over 10,000 b", "<style>" + screen + "</style><p>" + Repeat("<b>x</b>", 10'000), false},
      {"2,000 em span rules, 480 divs, 100 spans", "<style>" + rules + "</style>" + Repeat("<div>", 480) + Repeat("<span>x</span>", 100), false},
      {"300 style elements, 10,000 b", "<head>" + styles + "</head><p>" + Repeat("<b>x</b>", 10'000), false},
      // Qt applies every one of them to every element, and so would the page written out.
      {"2,000 rules of different declarations, 5,000 b", "<style>" + distinct + "</style><p>" + Repeat("<b>x</b>", 5'000), true},
      {"the same rules, 20 b", "<style>" + distinct + "</style><p>" + Repeat("<b>x</b>", 20), false},
      // Qt reads every declaration again from the style attribute it is written into.
      {"one rule of eight declarations over 20,000 b", "<style>* { " + eight + " }</style><p>" + Repeat("<b>x</b>", 20'000), true},
      {"the same eight declarations in 20,000 style attributes", "<p>" + Repeat("<b style=\"" + eight + "\">x</b>", 20'000), true},
      {"the same rule over 2,000 b", "<style>* { " + eight + " }</style><p>" + Repeat("<b>x</b>", 2'000), false},
  };
  for (const Row& row : rows) {
    const HelpPage page = Sanitize(row.Page);
    EXPECT_EQ(page.TooLarge, row.TooLarge) << row.Case << ": work " << page.Cost.Work() << ", steps " << page.Cost.StyleSteps;
    EXPECT_LT(page.Cost.StyleSteps, HelpPageBudget{}.Work / kHelpWork.StyleStep + 1e6) << row.Case;
    EXPECT_FALSE(page.Html.contains(QStringLiteral("<style")) || page.Html.contains(QStringLiteral("<link"))) << row.Case;
  }
}

// Count copies of Pattern, each with its number for every "%".
std::string Numbered(const std::string& Pattern, int Count) {
  std::string out;
  for (int k = 0; k < Count; ++k) {
    std::string one = Pattern;
    for (std::size_t at; (at = one.find('%')) != std::string::npos;) one.replace(at, 1, std::to_string(k));
    out += one;
  }
  return out;
}

TEST(HelpStyleCascadeTest, SheetsCostlierThanTheBudgetAreRefusedBeforeAnyMatching) {
  const std::string paragraphs = Numbered("<p class=\"c%\" id=\"i%\" title=\"t%\"><b>x</b></p>", 4'000);
  const std::string kinds =
      "[class~=c%] b { color: red } div .c% b { color: red } p.c% > b { color: red } #i% b { color: red } "
      "[title^=t%] b { color: red } p + p.c% b { color: red } p ~ p[title=t%] b { color: red } * .c% * { color: red }\n";
  struct Row {
    const char* Case;
    std::string Page;
  };
  const Row rows[] = {
      // Every paragraph remembered for every rule's class, which Qt-like matching would spend seconds on.
      {"[class~=cN] b, 1,000 rules over 2,000 paragraphs",
       "<style>" + Numbered("[class~=c%] b { color: red }\n", 1'000) + "</style><div>" + paragraphs.substr(0, paragraphs.size() / 2) + "</div>"},
      {"[class~=cN] b, 2,000 rules over 4,000 paragraphs",
       "<style>" + Numbered("[class~=c%] b { color: red }\n", 2'000) + "</style><div>" + paragraphs + "</div>"},
      {"eight kinds of selector, 250 rules each, over 4,000 paragraphs", "<style>" + Numbered(kinds, 250) + "</style><div>" + paragraphs + "</div>"},
  };
  for (const Row& row : rows) {
    const HelpPage page = Sanitize(row.Page);
    EXPECT_TRUE(page.TooLarge) << row.Case;
    EXPECT_EQ(page.Cost.StyleSteps, 0) << row.Case << ": matched before it was refused";
    EXPECT_GT(kHelpWork.StyleStep * page.Cost.StyleCharge, HelpPageBudget{}.Work) << row.Case;
  }
  // 400 ancestors once handed all their declarations to each of 4,000 elements inside them; now
  // each hands on one declaration a property, and only of what the parent does not pass itself.
  const HelpPage deep = Sanitize(
      "<style>div { color: red; font-size: 10px; font-style: italic; font-weight: bold; text-align: left; "
      "line-height: 120%; text-decoration: underline; white-space: normal; font-family: serif; list-style: disc }</style>" +
      Repeat("<div>", 400) + Repeat("<span><b>x</b></span>", 4'000) + Repeat("</div>", 400));
  EXPECT_FALSE(deep.TooLarge);
  EXPECT_LT(kHelpWork.StyleStep * deep.Cost.StyleCharge, HelpPageBudget{}.Work / 2);
}

// [SECTION] Font families

TEST(HelpStyleCascadeTest, FontFamiliesPastTheBoundAreLeftOut) {
  auto families = [](const QString& Html) {
    QSet<QString> names;
    const QRegularExpression family(QStringLiteral("font-family: ([^;]+);|face=\"([^\"]+)\""));
    for (auto match = family.globalMatch(QString(Html).replace(QStringLiteral("&quot;"), QStringLiteral("\""))); match.hasNext();) {
      const auto one = match.next();
      for (const QString& name : (one.captured(1) + one.captured(2)).split(u','))
        if (!name.isEmpty()) names.insert(name.trimmed().remove(u'"'));
    }
    return names.size();
  };
  std::string spans, fonts, few;
  for (int k = 0; k < 100; ++k) spans += "<span style=\"font-family: f" + std::to_string(k) + ", serif\">x</span>";
  for (int k = 0; k < 100; ++k) fonts += "<font face=\"g" + std::to_string(k) + "\">x</font>";
  for (int k = 0; k < 10; ++k) few += "<p class=\"c" + std::to_string(k) + "\">x</p>";
  std::string fewRules;
  for (int k = 0; k < 10; ++k) fewRules += ".c" + std::to_string(k) + " { font-family: \"h" + std::to_string(k) + "\", sans-serif }";
  struct Row {
    const char* Case;
    std::string Page;
    qsizetype Families;
  };
  const Row rows[] = {
      {"100 families in style attributes", spans, qsizetype(kMaxHelpFontFamilies)},
      {"100 faces", fonts, qsizetype(kMaxHelpFontFamilies)},
      {"ten families and a fallback in a sheet, all kept", "<style>" + fewRules + "</style>" + few, 11},
  };
  for (const Row& row : rows) {
    const HelpPage page = Sanitize(row.Page);
    EXPECT_EQ(families(page.Html), row.Families) << row.Case << "\n  " << page.Html.left(2000).toStdString();
    EXPECT_LE(page.Cost.FontFamilies, kMaxHelpFontFamilies) << row.Case;
  }
}

}  // namespace
}  // namespace tavrix::test::HelpStyleCascadeTestFile
