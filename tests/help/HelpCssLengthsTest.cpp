// What the help window lays out for a page's style, against what CSS computes for it, at three
// zoom steps: line heights, lengths in em and percent, author rules against presentational
// attributes, and properties Qt shows only when written another way.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <stdexcept>

#include "help/HelpWindow.h"
#include "help/HtmlHelpControl.h"
#include "helpfiles/HelpFileBuilder.h"
#include "model/plv_var.h"
#include "tests/help/HelpTestSupport.h"

namespace tavrix::test::HelpCssLengthsTestFile {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Wraps into several lines at every zoom step.
const std::string kWords =
    "Xq Zahnrad Hohlrad Steg Sonne Planet Zahnrad Hohlrad Steg Sonne Planet Zahnrad Hohlrad Steg Sonne Planet "
    "Zahnrad Hohlrad Steg Sonne Planet Zahnrad Hohlrad Steg Sonne Planet Zahnrad Hohlrad Steg Sonne Planet "
    "Zahnrad Hohlrad Steg Sonne Planet Zahnrad Hohlrad Steg Sonne Planet Zahnrad Hohlrad Steg Sonne Planet";

// A paragraph of runs of text and of small text, lines of each alone and of both at every zoom step.
const std::string kMixedSizes = "<p>" + kWords + " <small>" + kWords + " " + kWords + "</small> " + kWords + " <small>" + kWords + " " +
                                kWords + "</small> " + kWords + "</p>";

// The block that starts with "Xq", invalid when there is none.
QTextBlock Marked(QTextDocument& Document) {
  for (QTextBlock block = Document.begin(); block.isValid(); block = block.next())
    if (block.text().startsWith(QLatin1String("Xq"))) return block;
  return {};
}

double LineGap(QTextDocument& Document) {
  const QTextBlock block = Marked(Document);
  if (!block.isValid() || block.layout()->lineCount() < 2) return kNaN;
  return block.layout()->lineAt(1).y() - block.layout()->lineAt(0).y();
}

// From each baseline of the marked block's lines to the next, the widest (Widest) or the
// narrowest gap.
std::function<double(QTextDocument&)> BaselineGap(bool Widest) {
  return [=](QTextDocument& Document) {
    const QTextBlock block = Marked(Document);
    if (!block.isValid() || block.layout()->lineCount() < 2) return kNaN;
    double gap = Widest ? 0 : std::numeric_limits<double>::infinity();
    for (int k = 1; k < block.layout()->lineCount(); ++k) {
      const QTextLine above = block.layout()->lineAt(k - 1), line = block.layout()->lineAt(k);
      const double each = line.y() + line.ascent() - above.y() - above.ascent();
      gap = Widest ? std::max(gap, each) : std::min(gap, each);
    }
    return gap;
  };
}

// How far the first line starts right of the others.
double FirstLineIndent(QTextDocument& Document) {
  const QTextBlock block = Marked(Document);
  if (!block.isValid() || block.layout()->lineCount() < 2) return kNaN;
  return block.layout()->lineAt(0).x() - block.layout()->lineAt(1).x();
}

// Where the lines after the first start, from the left of the page's frame.
double LeftOfLines(QTextDocument& Document) {
  const QTextBlock block = Marked(Document);
  if (!block.isValid() || block.layout()->lineCount() < 2) return kNaN;
  return block.layout()->lineAt(1).x();
}

// The size in px the text at the start of the marked block is laid out in.
double TextFontPx(QTextDocument& Document) {
  const QTextBlock block = Marked(Document);
  if (!block.isValid()) return kNaN;
  const QFont font = block.begin().fragment().charFormat().font().resolve(Document.defaultFont());
  return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
}

// A ruler's width: px, or a percentage as a negative number.
double RulerWidth(QTextDocument& Document) {
  for (QTextBlock block = Document.begin(); block.isValid(); block = block.next()) {
    const QTextBlockFormat format = block.blockFormat();
    if (!format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) continue;
    const QTextLength width = format.lengthProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
    return width.type() == QTextLength::PercentageLength ? -width.rawValue() : width.rawValue();
  }
  return kNaN;
}

QTextTable* FirstTable(QTextDocument& Document) {
  for (QTextFrame* frame : Document.rootFrame()->childFrames())
    if (auto* table = qobject_cast<QTextTable*>(frame)) return table;
  return nullptr;
}

// The page as drawn.
QImage Drawn(QTextDocument& Document) {
  QImage page(Document.size().toSize(), QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  Document.drawContents(&painter);
  return page;
}

double Colour(const QImage& Page, QPointF At) {
  return Page.rect().contains(At.toPoint()) ? double(Page.pixel(At.toPoint()) & 0xffffff) : kNaN;
}

// The first thing drawn from From on in steps of Step: its colour, and how many steps of it there are.
std::pair<double, int> FirstDrawn(const QImage& Page, QPointF From, QPointF Step) {
  QPointF at = From;
  while (Colour(Page, at) == 0xffffff) at += Step;
  const double colour = Colour(Page, at);
  int run = 0;
  for (; Colour(Page, at) == colour && run < 100; at += Step) ++run;
  return {colour, run};
}

// How many px of red the left edge of the table about the marked text has, as drawn at its height.
double TableBorder(QTextDocument& Document) {
  const QTextBlock block = Marked(Document);
  if (!block.isValid()) return kNaN;
  const auto [colour, run] = FirstDrawn(Drawn(Document), QPointF(0.2, Document.documentLayout()->blockBoundingRect(block).center().y()), {1, 0});
  return colour == 0xff0000 ? run : 0;
}

// The runs of red a line drawn from From in steps of Step crosses, each as long as it is, up to
// Steps steps.
std::vector<int> RedRuns(const QImage& Page, QPointF From, QPointF Step, int Steps) {
  std::vector<int> runs;
  bool red = false;
  for (int k = 0; k < Steps; ++k, From += Step) {
    const bool now = Colour(Page, From) == 0xff0000;
    if (now && !red) runs.push_back(0);
    if (now) ++runs.back();
    red = now;
  }
  return runs;
}

// Where the left edge of the table about the marked text is drawn at its height: the first
// column of the page anything is drawn in, wherever the edge's pieces are.
QPointF LeftEdge(QTextDocument& Document, const QImage& Page) {
  const double y = Document.documentLayout()->blockBoundingRect(Marked(Document)).center().y();
  for (int x = 0; x < Page.width(); ++x)
    for (int down = 0; down < Page.height(); ++down)
      if (Colour(Page, QPointF(x + 0.2, down + 0.2)) != 0xffffff) return {x + 0.2, y};
  return {kNaN, y};
}

// Whether the left edge of the table about the marked text has gaps along it: 1 where it is drawn
// in pieces, 0 where in one line.
double EdgeInPieces(QTextDocument& Document) {
  if (!Marked(Document).isValid()) return kNaN;
  const QImage page = Drawn(Document);
  const QPointF edge = LeftEdge(Document, page) + QPointF(1, 0);
  return RedRuns(page, QPointF(edge.x(), 0.2), {0, 1}, page.height()).size() > 1 ? 1 : 0;
}

// How many lines of red the left edge of the table about the marked text is drawn in, across it.
double EdgeLines(QTextDocument& Document) {
  if (!Marked(Document).isValid()) return kNaN;
  const QImage page = Drawn(Document);
  return double(RedRuns(page, LeftEdge(Document, page), {1, 0}, 6).size());
}

double Lightness(double Rgb) { return std::isnan(Rgb) ? kNaN : QColor::fromRgb(QRgb(Rgb)).lightnessF(); }

// 1 where the top edge of the table about the marked text is drawn darker than its bottom edge,
// -1 where lighter, 0 where alike.
double TopDarker(QTextDocument& Document) {
  if (!Marked(Document).isValid()) return kNaN;
  const QImage page = Drawn(Document);
  const double x = LeftEdge(Document, page).x() + 20;
  const double top = Lightness(FirstDrawn(page, QPointF(x, 0.2), {0, 1}).first);
  const double bottom = Lightness(FirstDrawn(page, QPointF(x, page.height() - 0.8), {0, -1}).first);
  return top < bottom ? 1 : top > bottom ? -1 : 0;
}

// 1 where the outer half of the left edge of the table about the marked text is drawn darker than
// its inner half, -1 where lighter, 0 where alike.
double OuterDarker(QTextDocument& Document) {
  if (!Marked(Document).isValid()) return kNaN;
  const QImage page = Drawn(Document);
  const QPointF edge = LeftEdge(Document, page);
  const double outer = Lightness(Colour(page, edge)), inner = Lightness(Colour(page, edge + QPointF(5, 0)));
  return outer < inner ? 1 : outer > inner ? -1 : 0;
}

double TableWidth(QTextDocument& Document) {
  QTextTable* table = FirstTable(Document);
  return table ? Document.documentLayout()->frameBoundingRect(table).width() : kNaN;
}

// The table the marked text is in.
QTextTable* MarkedTable(QTextDocument& Document) {
  const QTextBlock block = Marked(Document);
  return block.isValid() ? qobject_cast<QTextTable*>(Document.frameAt(block.position())) : nullptr;
}

double TableSpacing(QTextDocument& Document) {
  QTextTable* table = MarkedTable(Document);
  return table ? table->format().cellSpacing() : kNaN;
}

// The colour of the top edge of the table about the marked text, as drawn above it.
double TableBorderColour(QTextDocument& Document) {
  const QTextBlock block = Marked(Document);
  if (!block.isValid()) return kNaN;
  return FirstDrawn(Drawn(Document), QPointF(Document.documentLayout()->blockBoundingRect(block).left() + 5, 0.2), {0, 1}).first;
}

// The colour drawn just left of the marked text's cell, past its padding: where Qt draws a frame
// about every cell of a table with a border.
double CellFrameColour(QTextDocument& Document) {
  QTextTable* table = MarkedTable(Document);
  if (!table) return kNaN;
  const QRectF text = Document.documentLayout()->blockBoundingRect(Marked(Document));
  return Colour(Drawn(Document), QPointF(text.left() - table->format().cellPadding() - 0.8, text.top() + 2));
}

double PictureWidth(QTextDocument& Document) {
  for (QTextBlock block = Document.begin(); block.isValid(); block = block.next())
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
      if (const QTextCharFormat format = fragment.fragment().charFormat(); format.isImageFormat())
        return format.toImageFormat().width();
  return kNaN;
}

// Where the lines after the first start, from the left of the page's text, in a table's cell too.
double TextLeft(QTextDocument& Document) {
  const QTextBlock block = Marked(Document);
  if (!block.isValid() || block.layout()->lineCount() < 2) return kNaN;
  return Document.documentLayout()->blockBoundingRect(block).left() + block.layout()->lineAt(1).x() - Document.documentMargin();
}

// The colour of the page as drawn, as 0xRRGGBB, at X px right of the page's text left and Y px
// above the marked block's first line.
std::function<double(QTextDocument&)> PageColour(double X, double Y) {
  return [=](QTextDocument& Document) {
    const QTextBlock block = Marked(Document);
    if (!block.isValid()) return kNaN;
    return Colour(Drawn(Document), QPointF(Document.documentMargin() + X, Document.documentLayout()->blockBoundingRect(block).top() - Y));
  };
}

// How far below the block of text starting "Pq" the marked text starts.
double BelowPq(QTextDocument& Document) {
  const QTextBlock marked = Marked(Document);
  for (QTextBlock block = Document.begin(); block.isValid() && marked.isValid(); block = block.next())
    if (block.text().startsWith(QLatin1String("Pq")))
      return Document.documentLayout()->blockBoundingRect(marked).top() - Document.documentLayout()->blockBoundingRect(block).bottom();
  return kNaN;
}

// The marked block's margin below it.
double BottomMargin(QTextDocument& Document) {
  const QTextBlock block = Marked(Document);
  return block.isValid() ? block.blockFormat().bottomMargin() : kNaN;
}

// The width of the marked text's cell, in a table of no spacing, padding or border: from where its
// text starts to where the next cell's does.
double CellWidth(QTextDocument& Document) {
  const QTextBlock block = Marked(Document);
  QTextTable* table = block.isValid() ? qobject_cast<QTextTable*>(block.document()->frameAt(block.position())) : nullptr;
  if (!table) return kNaN;
  const QTextTableCell cell = table->cellAt(block.position());
  const QTextTableCell next = table->cellAt(cell.row(), cell.column() + 1);
  if (!next.isValid()) return kNaN;
  auto left = [&](const QTextTableCell& Cell) { return Document.documentLayout()->blockBoundingRect(Cell.firstCursorPosition().block()).left(); };
  return left(next) - left(cell);
}

// Whether the text at the start of the marked block is shown in Family.
std::function<double(QTextDocument&)> FamilyShown(const char* Family) {
  return [=](QTextDocument& Document) {
    const QTextBlock block = Marked(Document);
    if (!block.isValid()) return kNaN;
    const QFont font = block.begin().fragment().charFormat().font().resolve(Document.defaultFont());
    return QFontInfo(font).family() == QLatin1String(Family) ? 1.0 : 0.0;
  };
}

// The weight of the text at the start of the marked block, 1000 more when it is italic.
double WeightAndItalic(QTextDocument& Document) {
  const QTextBlock block = Marked(Document);
  if (!block.isValid()) return kNaN;
  const QFont font = block.begin().fragment().charFormat().font().resolve(Document.defaultFont());
  return font.weight() + (font.italic() ? 1000 : 0);
}

double HiddenShown(QTextDocument& Document) { return Document.toPlainText().contains(QLatin1String("Hidden")) ? 1 : 0; }

// The colour of the marked block's text, as 0xRRGGBB.
double TextColour(QTextDocument& Document) {
  const QTextBlock block = Marked(Document);
  return block.isValid() ? double(block.begin().fragment().charFormat().foreground().color().rgb() & 0xffffff) : kNaN;
}

// The colour of the marked block's link, as 0xRRGGBB.
double LinkColour(QTextDocument& Document) {
  const QTextBlock block = Marked(Document);
  if (!block.isValid()) return kNaN;
  for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
    if (const QTextCharFormat format = fragment.fragment().charFormat(); format.isAnchor())
      return double(format.foreground().color().rgb() & 0xffffff);
  return kNaN;
}

struct CssRow {
  const char* Name;
  std::string Sheet;
  std::string Body;
  std::function<double(QTextDocument&)> Measured;
  std::function<double(double FontPx)> Css;  // at the browser's font of FontPx
  const char* BodyAttributes = "";
  double OfWidth = 0;  // a share of the page's text width CSS adds
};

const std::vector<CssRow>& Rows() {
  static const std::vector<CssRow> rows = {
      {"own percent line height", "p { line-height: 150% }", "<p>" + kWords + "</p>", LineGap,
       [](double Px) { return 1.5 * Px; }},
      {"percent line height of a pt font", "body { font-size: 10pt; line-height: 150% }", "<p>" + kWords + "</p>", LineGap,
       [](double) { return 20.0; }},
      {"inherited percent line height, a length in a heading", "body { line-height: 150% }", "<h1>" + kWords + "</h1>",
       LineGap, [](double Px) { return 1.5 * Px; }},
      {"own number line height", "p { line-height: 1.5 }", "<p>" + kWords + "</p>", LineGap, [](double Px) { return 1.5 * Px; }},
      {"inherited number line height, of the heading's font", "body { line-height: 1.5 }", "<h1>" + kWords + "</h1>", LineGap,
       [](double Px) { return 1.5 * 2 * Px; }},
      {"px line height below the font's, lines overlapping", "p { line-height: 8px }", "<p>" + kWords + "</p>", LineGap,
       [](double) { return 8.0; }},
      {"indent in em", "p { text-indent: 2em }", "<p>" + kWords + "</p>", FirstLineIndent, [](double Px) { return 2 * Px; }},
      {"margin in em", "p { margin-left: 3em }", "<p>" + kWords + "</p>", LeftOfLines, [](double Px) { return 3 * Px; }},
      {"margin in percent, of the page's width", "p { margin-left: 10% }", "<p>" + kWords + "</p>", LeftOfLines,
       [](double) { return 0.0; }, "", 0.1},
      {"font size in percent", "p { font-size: 200% }", "<p>" + kWords + "</p>", TextFontPx, [](double Px) { return 2 * Px; }},
      {"font size in em, of the parent's", "div { font-size: 150% } p { font-size: 0.5em }", "<div><p>" + kWords + "</p></div>",
       TextFontPx, [](double Px) { return 0.75 * Px; }},
      {"an inherited indent set to a plain 0", "div { text-indent: 20px } p { text-indent: 0 }", "<div><p>" + kWords + "</p></div>",
       FirstLineIndent, [](double) { return 0.0; }},
      {"a class's font size over the font element's size", ".k { font-size: 10px }",
       "<p><font size=\"5\" class=\"k\">" + kWords + "</font></p>", TextFontPx, [](double) { return 10.0; }},
      {"a rule's ruler width over the width attribute", "hr { width: 100px }", "<hr width=\"50%\"><p>" + kWords + "</p>",
       RulerWidth, [](double) { return 100.0; }},
      {"table border", "table { border: 2px solid red; width: 300px; border-spacing: 10px }",
       "<table><tr><td>" + kWords + "</td></tr></table>", TableBorder, [](double) { return 2.0; }},
      {"table width", "table { border: 2px solid red; width: 300px; border-spacing: 10px }",
       "<table><tr><td>" + kWords + "</td></tr></table>", TableWidth, [](double) { return 300.0; }},
      {"table spacing", "table { border: 2px solid red; width: 300px; border-spacing: 10px }",
       "<table><tr><td>" + kWords + "</td></tr></table>", TableSpacing, [](double) { return 10.0; }},
      {"table border colour", "table { border: 2px solid red; width: 300px; border-spacing: 10px }",
       "<table><tr><td>" + kWords + "</td></tr></table>", TableBorderColour, [](double) { return double(0xff0000); }},
      {"no frame about a cell of a table with a border", "table { border: 2px solid red; width: 300px; border-spacing: 10px }",
       "<table><tr><td>" + kWords + "</td></tr></table>", CellFrameColour, [](double) { return double(0xffffff); }},
      {"picture width", "img { width: 60px }", "<p>Xq <img src=\"wide.png\"></p>", PictureWidth, [](double) { return 60.0; }},
      {"display none", ".hid { display: none }", "<p>" + kWords + "</p><p class=\"hid\">Hidden</p><div class=\"hid\"><p>Hidden</p></div>",
       HiddenShown, [](double) { return 0.0; }},
      {"a heading's size in pt", "h1 { font-size: 16pt }", "<h1>" + kWords + "</h1>", TextFontPx, [](double) { return 16 * 96 / 72.0; }},
      {"a heading's size in px, inline", "", "<h2 style=\"font-size: 12px\">" + kWords + "</h2>", TextFontPx, [](double) { return 12.0; }},
      {"a heading's size in em", "h3 { font-size: 1.5em }", "<h3>" + kWords + "</h3>", TextFontPx, [](double Px) { return 1.5 * Px; }},
      {"a size in px inside a heading", "", "<h1><span style=\"font-size: 12px\">" + kWords + "</span></h1>", TextFontPx,
       [](double) { return 12.0; }},
      {"a heading's margin in em, of its own size", "h1 { font-size: 16pt; margin-bottom: 0.5em }", "<h1>" + kWords + "</h1>",
       BottomMargin, [](double) { return 0.5 * 16 * 96 / 72.0; }},
      {"a heading's line height in em, of its own size", "h2 { font-size: 20px; line-height: 1.5em }", "<h2>" + kWords + "</h2>",
       LineGap, [](double) { return 30.0; }},
      {"a cell's width in px", "", "<table cellspacing=\"0\" cellpadding=\"0\"><tr><td style=\"width: 120px\">Xq</td><td>Planet</td></tr></table>",
       CellWidth, [](double) { return 120.0; }},
      {"a cell's width in em, by a class", "td.label { width: 8em }",
       "<table cellspacing=\"0\" cellpadding=\"0\" width=\"100%\"><tr><td class=\"label\">Xq</td><td>" + kWords + "</td></tr></table>",
       CellWidth, [](double Px) { return 8 * Px; }},
      {"a cell's width in px, of its content, its padding besides", "td { padding: 0 6px } td.label { width: 120px }",
       "<table cellspacing=\"0\"><tr><td class=\"label\">Xq</td><td>Planet</td></tr></table>", CellWidth, [](double) { return 132.0; }},
      {"nested lists' indents in px", "ul { margin-left: 0; padding-left: 20px }", "<ul><li>Planet<ul><li>" + kWords + "</li></ul></li></ul>",
       LeftOfLines, [](double) { return 40.0; }},
      {"nested lists' indents in em", "ul { padding-left: 2em }", "<ul><li>Planet<ul><li>" + kWords + "</li></ul></li></ul>", LeftOfLines,
       [](double Px) { return 4 * Px; }},
      {"an inner list's padding inside a list of CSS's", "ul ul { padding-left: 10px }",
       "<ul><li>Planet<ul><li>" + kWords + "</li></ul></li></ul>", LeftOfLines, [](double) { return 50.0; }},
      {"a numbered list's margin and padding", "ol { margin: 0 0 0 1em; padding-left: 1em }", "<ol><li>" + kWords + "</li></ol>",
       LeftOfLines, [](double Px) { return 2 * Px; }},
      {"a note box's text, inside its border and padding", "div.note { border: 1px solid #c0c000; padding: 1em; background-color: #ffffe0 }",
       "<div class=\"note\">" + kWords + "</div>", TextLeft, [](double Px) { return 1 + Px; }},
      {"a note box's border", "div.note { border: 1px solid #c0c000; padding: 1em; background-color: #ffffe0 }",
       "<div class=\"note\">" + kWords + "</div>", PageColour(0, 8), [](double) { return double(0xc0c000); }},
      {"a note box's background, in its padding", "div.note { border: 1px solid #c0c000; padding: 1em; background-color: #ffffe0 }",
       "<div class=\"note\">" + kWords + "</div>", PageColour(8, 2), [](double) { return double(0xffffe0); }},
      {"a note box below a paragraph", "p { margin-bottom: 10px } div.note { border: 1px solid #c0c000; padding: 1em }",
       "<p>Pq</p><div class=\"note\">" + kWords + "</div>", BelowPq, [](double Px) { return 10 + 1 + Px; }},
      {"a note box below a note box, margins collapsed", "div.note { border: 1px solid #c0c000; padding: 5px; margin: 12px 0 } div.tip { margin-top: 8px }",
       "<div class=\"note\">Pq</div><div class=\"note tip\">" + kWords + "</div>", BelowPq, [](double) { return 5 + 1 + 12 + 1 + 5.0; }},
      {"a note box of a width, of its content", "div.note { border: 3px solid #c0c000; padding: 10px; width: 300px }",
       "<div class=\"note\">" + kWords + "</div>", TableWidth, [](double) { return 300 + 2 * 10 + 2 * 3.0; }},
      {"code's padding", "pre { padding: 7px }", "<pre>Xq Zahnrad<br>Hohlrad</pre>", TextLeft, [](double) { return 7.0; }},
      {"a paragraph's padding and margin", "p.tip { padding: 4px; margin-left: 2em; background: #eeeeff }",
       "<p class=\"tip\">" + kWords + "</p>", TextLeft, [](double Px) { return 4 + 2 * Px; }},
      {"small text's lines under a number line height", "body { line-height: 1.5 }", "<p><small>" + kWords + "</small></p>", LineGap,
       [](double Px) { return 1.5 * Px; }},
      {"small text's lines under a percentage line height", "p { line-height: 156% }", "<p><small>" + kWords + "</small></p>", LineGap,
       [](double Px) { return 1.56 * Px; }},
      {"lines of text and small text under a number line height, the widest gap between baselines", "body { line-height: 1.5 }",
       kMixedSizes, BaselineGap(true), [](double Px) { return 1.5 * Px; }},
      {"lines of text and small text under a number line height, the narrowest gap between baselines", "body { line-height: 1.5 }",
       kMixedSizes, BaselineGap(false), [](double Px) { return 1.5 * Px; }},
      {"keyword sizes xx-small", "p { font-size: xx-small }", "<p>" + kWords + "</p>", TextFontPx, [](double Px) { return Px / 1.728; }},
      {"keyword sizes x-small", "p { font-size: x-small }", "<p>" + kWords + "</p>", TextFontPx, [](double Px) { return Px / 1.44; }},
      {"keyword sizes smaller, of the parent's", "div { font-size: 20px } p { font-size: smaller }", "<div><p>" + kWords + "</p></div>",
       TextFontPx, [](double) { return 20 / 1.2; }},
      {"keyword sizes larger, of the parent's", "div { font-size: 20px } p { font-size: larger }", "<div><p>" + kWords + "</p></div>",
       TextFontPx, [](double) { return 24.0; }},
      {"an em font size inside a percentage, exact", "body { font-size: 90% } p { font-size: .85em; line-height: 4em }",
       "<p>" + kWords + "</p>", LineGap, [](double Px) { return 4 * 0.85 * 0.9 * Px; }},
      {"a fraction of a px", "p { font-size: 13.4px }", "<p>" + kWords + "</p>", TextFontPx, [](double) { return 13.4; }},
      {"the body's link colour", "", "<p>Xq <a href=\"page0.htm\">a link</a></p>", LinkColour, [](double) { return double(0x008000); },
       " link=\"#008000\""},
      {"the font shorthand's line height", "p { font: 16px/1.5 \"DejaVu Serif\" }", "<p>" + kWords + "</p>", LineGap,
       [](double) { return 24.0; }},
      {"the font shorthand's family", "p { font: 16px/1.5 \"DejaVu Serif\" }", "<p>" + kWords + "</p>", FamilyShown("DejaVu Serif"),
       [](double) { return 1.0; }},
      {"the font shorthand's size, a fraction of its parent's", "div { font-size: 20px } p { font: italic bold .85em/150% \"DejaVu Serif\", serif }",
       "<div><p>" + kWords + "</p></div>", TextFontPx, [](double) { return 17.0; }},
      {"the font shorthand's percentage line height", "div { font-size: 20px } p { font: italic bold .85em/150% \"DejaVu Serif\", serif }",
       "<div><p>" + kWords + "</p></div>", LineGap, [](double) { return 25.5; }},
      {"the font shorthand's style and weight", "p { font: italic bold 12px/150% \"DejaVu Serif\", serif }", "<p>" + kWords + "</p>",
       WeightAndItalic, [](double) { return 1700.0; }},
      {"the font shorthand resets the line height it leaves out", "body { line-height: 40px } p { font: 12px serif }", "<p>" + kWords + "</p>",
       LineGap, [](double) { return 14.0; }},
      {"a margin in percent inside a block of a width", "", "<div style=\"width: 400px\"><div style=\"margin-left: 10%\">" + kWords + "</div></div>",
       LeftOfLines, [](double) { return 40.0; }},
      {"a margin in percent inside a block of a percentage of the page", "div.half { width: 50% } p { margin-left: 10% }",
       "<div class=\"half\"><p>" + kWords + "</p></div>", LeftOfLines, [](double) { return 0.0; }, "", 0.05},
      {"a margin in percent inside a note box", "div.note { border: 10px solid #c0c000; padding: 10px } p { margin: 0 0 0 10% }",
       "<div class=\"note\"><p>" + kWords + "</p></div>", TextLeft, [](double) { return 20 - 0.1 * 40; }, "", 0.1},
      {"a margin in percent inside a list", "ul { margin: 0; padding-left: 30px } p { margin: 0 0 0 10% }",
       "<ul><li><p>" + kWords + "</p></li></ul>", LeftOfLines, [](double) { return 30 - 0.1 * 30; }, "", 0.1},
      {"an indent in percent inside a cell of a width", "td { width: 300px; padding: 0 } p { text-indent: 10% }",
       "<table cellspacing=\"0\" cellpadding=\"0\"><tr><td><p>" + kWords + "</p></td></tr></table>", FirstLineIndent, [](double) { return 30.0; }},
      {"a dashed table border, in pieces", "table { border: 6px dashed red; width: 300px }", "<table><tr><td>" + kWords + "</td></tr></table>", EdgeInPieces,
       [](double) { return 1.0; }},
      {"a dotted table border, in pieces", "table { border: 6px dotted red; width: 300px }", "<table><tr><td>" + kWords + "</td></tr></table>", EdgeInPieces,
       [](double) { return 1.0; }},
      {"a solid table border, in one line", "table { border: 6px solid red; width: 300px }", "<table><tr><td>" + kWords + "</td></tr></table>", EdgeInPieces,
       [](double) { return 0.0; }},
      {"a double table border, two lines", "table { border: 6px double red; width: 300px }", "<table><tr><td>" + kWords + "</td></tr></table>", EdgeLines,
       [](double) { return 2.0; }},
      {"a solid table border, one line", "table { border: 6px solid red; width: 300px }", "<table><tr><td>" + kWords + "</td></tr></table>", EdgeLines,
       [](double) { return 1.0; }},
      {"an inset table border, darker above", "table { border: 6px inset red; width: 300px }", "<table><tr><td>" + kWords + "</td></tr></table>", TopDarker,
       [](double) { return 1.0; }},
      {"an outset table border, lighter above", "table { border: 6px outset red; width: 300px }", "<table><tr><td>" + kWords + "</td></tr></table>", TopDarker,
       [](double) { return -1.0; }},
      {"a groove table border, darker outside", "table { border: 6px groove red; width: 300px }", "<table><tr><td>" + kWords + "</td></tr></table>", OuterDarker,
       [](double) { return 1.0; }},
      {"a ridge table border, lighter outside", "table { border: 6px ridge red; width: 300px }", "<table><tr><td>" + kWords + "</td></tr></table>", OuterDarker,
       [](double) { return -1.0; }},
      {"the body's text colour", "", "<p>" + kWords + "</p>", TextColour, [](double) { return double(0x800000); }, " text=\"#800000\""},
  };
  return rows;
}

class HelpCssLengthsTest : public ::testing::Test {
 protected:
  QTemporaryDir Scratch;
  const std::string SavedLanguage = Language;
  std::string File;

  void SetUp() override {
    ASSERT_TRUE(Scratch.isValid());
    Language = "en";
    HelpMessageBoxHook = [](const std::string&, int) { return IDOK; };
    HelpFileContents contents;
    const std::vector<CssRow>& rows = Rows();
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const std::string name = "html/page" + std::to_string(k) + ".htm";
      contents.Objects.emplace_back("/" + name, "<html><head><style>" + rows[k].Sheet + "</style></head><body" + rows[k].BodyAttributes + ">" +
                                                    rows[k].Body + "</body></html>");
      contents.Contexts.emplace_back(std::uint32_t(10 + k), name);
    }
    contents.Objects.emplace_back("/html/wide.png", PngPicture(20, 10));
    contents.DefaultTopic = "html/page0.htm";
    File = Scratch.filePath(QStringLiteral("Css.chm")).toStdString();
    WriteHelpFile(File, contents);
  }
  void TearDown() override {
    HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
    HelpMessageBoxHook = nullptr;
    Language = SavedLanguage;
  }
};

// The browser's font as it is shown, in px.
double BrowserFontPx(const HelpBrowser& Browser) {
  const QFont font = Browser.font();
  return font.pointSizeF() > 0 ? font.pointSizeF() * Browser.logicalDpiY() / 72 : font.pixelSize();
}

// Every row at zoom -4, 0 and +4, as the window writes the page again for each font, and once
// more at another width, for which it writes a page whose percentages are of the width again.
TEST_F(HelpCssLengthsTest, TheWindowLaysOutWhatCssComputesAtEveryZoom) {
  const std::vector<CssRow>& rows = Rows();
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const CssRow& row = rows[k];
    HelpWindow* window = HelpWindowOf(HtmlHelp(nullptr, File, HH_HELP_CONTEXT, std::uint32_t(10 + k)));
    ASSERT_NE(window, nullptr) << row.Name;
    Settle(*window);
    HelpBrowser& browser = window->Browser();
    auto expectCss = [&](const std::string& Where) {
      QTextDocument& document = *browser.document();
      document.documentLayout()->blockBoundingRect(document.lastBlock());
      const double width = document.textWidth() - 2 * document.documentMargin();
      const double css = row.Css(BrowserFontPx(browser)) + row.OfWidth * width;
      EXPECT_NEAR(row.Measured(document), css, 0.6) << row.Name << " at " << Where << ", the browser's font "
                                                    << BrowserFontPx(browser) << " px, its text " << width << " px wide";
    };
    int zoom = 0;
    for (const int steps : {-4, 0, 4}) {
      for (; zoom < steps; ++zoom) QTest::keyClick(&browser, Qt::Key_Plus, Qt::ControlModifier);
      for (; zoom > steps; --zoom) QTest::keyClick(&browser, Qt::Key_Minus, Qt::ControlModifier);
      Settle(*window);
      expectCss("zoom " + std::to_string(steps));
    }
    const int wide = browser.width();
    window->resize(window->width() - 260, window->height());
    EXPECT_TRUE(QTest::qWaitFor([&] { return browser.width() != wide; }, 120'000)) << row.Name << ": the window kept its width";
    Settle(*window);
    expectCss("zoom 4, " + std::to_string(wide - browser.width()) + " px narrower");
    HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
  }
}

}  // namespace
}  // namespace tavrix::test::HelpCssLengthsTestFile
