// help_css_judge: lays out ten pages of what a help author commonly writes (a manual page with
// headings, nested lists, code blocks, bordered tables, note boxes, pictures with sizes, a
// definition list, em sizes, a linked sheet, a how-to with a layout table) in the help window, as
// it shows them, and in a plain QTextBrowser at the same font and width, measures each (x
// positions, font sizes, line pitches, gaps, widths, colours of text, borders and backgrounds) and
// compares every measurement with the value CSS 2.1 computes for it, worked out by hand for each
// page at the browser's font F and the page's text width W.
//
//   help_css_judge [--only TEXT] [--zoom] [--shots DIR]
//
// Prints one line a measurement: the window's value, the plain view's, CSS's, and whether each is
// right (within 1 px; colours exact); then the counts, and the measurements the window has wrong
// where the plain view has them right. --only judges the pages whose name holds TEXT; --zoom
// judges them at zoom -4 and +4 too, as Ctrl+wheel zooms the window, the plain view at the
// window's font; --shots writes both views of each page at zoom 0 as DIR/NN-window.png and
// DIR/NN-plain.png. Run it with a display (xvfb-run -a).
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>
#include <QWheelEvent>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "help/HelpText.h"
#include "help/HelpWindow.h"
#include "help/HtmlHelpControl.h"
#include "helpfiles/HelpFileBuilder.h"

namespace {

using namespace tavrix;

// Stands for a measurement that could not be taken, because the marked block, a second line or a
// neighbouring cell is missing; Right counts it as wrong and Shown prints it as "-".
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The limit is inclusive: against a CSS value of 20, a measured 21 is right and 21.1 is wrong.
// Colours don't use it.
constexpr double kTolerancePx = 1;
constexpr int UsageExit = 2;

// [SECTION] Measures: each of the block whose text starts with a marker ("Ka", "Kb", ...)

using Measure = std::function<double(QTextDocument&)>;

// Long so that a paragraph holding it wraps, since Pitch and Indent need a second line; the
// leading space keeps the marker or word before it apart.
const std::string kLong =
    " Das Hohlrad dreht sich mit dem Steg, wenn die Sonne festgehalten wird, und die Planeten rollen auf beiden ab; "
    "so ergibt sich die Übersetzung aus den Zähnezahlen von Sonne und Hohlrad, wie die Tabelle unten sie für jede Stufe zeigt.";

// Takes the first match in document order, table cells included, and compares case, so a marker
// must start only one block in its page.
QTextBlock Block(QTextDocument& Document, const char* Marker) {
  for (QTextBlock block = Document.begin(); block.isValid(); block = block.next())
    if (block.text().startsWith(QLatin1String(Marker))) return block;
  // A default block is invalid, which the measures test for before they read a layout or a format.
  return {};
}

// The rectangle is in document coordinates, so boxes of blocks in different cells or frames can be
// subtracted from each other. Line positions are relative to it and need its corner added.
QRectF Box(QTextDocument& Document, const QTextBlock& Block) { return Document.documentLayout()->blockBoundingRect(Block); }

// Reads only the block's first fragment, the one that holds the marker. A fragment's format may
// name just some font properties; resolve takes the others from the document's default font.
QFont FontAt(QTextDocument& Document, const QTextBlock& Block) {
  return Block.begin().fragment().charFormat().font().resolve(Document.defaultFont());
}

// Where the marked block's first line starts, from the left of the page's text.
Measure X(const char* Marker) {
  // The marker is captured as a pointer and read when the probe runs, long after this call, so it
  // has to be a string literal or something else that lives as long.
  return [=](QTextDocument& Document) {
    const QTextBlock block = Block(Document, Marker);
    if (!block.isValid() || block.layout()->lineCount() < 1) return kNaN;
    // The block's left edge and the line's x include the document margin; taking it off makes 0
    // the left edge of the page's text, the origin the CSS values are counted from.
    return Box(Document, block).left() + block.layout()->lineAt(0).x() - Document.documentMargin();
  };
}

Measure FontPx(const char* Marker) {
  return [=](QTextDocument& Document) {
    const QTextBlock block = Block(Document, Marker);
    if (!block.isValid()) return kNaN;
    const QFont font = FontAt(Document, block);
    // A font set in points has pixelSize -1. CSS fixes the inch at 96 px, so 20 pt gives 20 * 96 /
    // 72 = 26.67 px, the h1 size expected on the first page.
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
  };
}

Measure Pitch(const char* Marker) {
  return [=](QTextDocument& Document) {
    const QTextBlock block = Block(Document, Marker);
    // With a single line there is no pitch to read, so a page too wide for its text to wrap gives
    // NaN here rather than 0.
    if (!block.isValid() || block.layout()->lineCount() < 2) return kNaN;
    return block.layout()->lineAt(1).y() - block.layout()->lineAt(0).y();
  };
}

// How far the first line starts right of the second.
Measure Indent(const char* Marker) {
  return [=](QTextDocument& Document) {
    const QTextBlock block = Block(Document, Marker);
    if (!block.isValid() || block.layout()->lineCount() < 2) return kNaN;
    // Positive for a first-line indent: text-indent 1.5em at a font of 16 px gives 24, and text
    // without an indent gives 0.
    return block.layout()->lineAt(0).x() - block.layout()->lineAt(1).x();
  };
}

// From the bottom of the last block of text before the marked one to its top; the empty blocks
// Qt puts after a table are passed over.
Measure Above(const char* Marker) {
  return [=](QTextDocument& Document) {
    const QTextBlock block = Block(Document, Marker);
    // Walking back goes through table cells too, so after a table the block found is the text of
    // its last cell that isn't empty. The cell's padding and the table's border then fall inside
    // the gap, which is why the h2 below the dashed table expects 2 + 2 px on top of its own
    // margin.
    QTextBlock before = block.isValid() ? block.previous() : QTextBlock();
    while (before.isValid() && before.text().isEmpty()) before = before.previous();
    if (!before.isValid()) return kNaN;
    // Padding and borders between the two texts count as well as margins: the code block with
    // margin 12, border 1 and padding 8 has a gap of 21.
    return Box(Document, block).top() - Box(Document, before).bottom();
  };
}

// From the baseline of the last line of the block of text before the marked one to the baseline
// of its first line.
Measure Baselines(const char* Marker) {
  return [=](QTextDocument& Document) {
    const QTextBlock block = Block(Document, Marker);
    QTextBlock before = block.isValid() ? block.previous() : QTextBlock();
    while (before.isValid() && before.text().isEmpty()) before = before.previous();
    // Both blocks need at least one line before lineAt is called, as either may lack a layout.
    if (!before.isValid() || block.layout()->lineCount() < 1 || before.layout()->lineCount() < 1) return kNaN;
    // The block before usually wraps, so its last line is the neighbour of the marked block's
    // first.
    const QTextLine first = block.layout()->lineAt(0), last = before.layout()->lineAt(before.layout()->lineCount() - 1);
    // A line's y counts from its block's top, so each side adds its own block's top. The distance
    // doesn't depend on how a view splits the line height above and below the glyphs: an 18 px
    // pitch and a 6 px margin give 24.
    return Box(Document, block).top() + first.y() + first.ascent() - (Box(Document, before).top() + last.y() + last.ascent());
  };
}

// From where the marked cell's text starts to where the next cell's does.
Measure CellWidth(const char* Marker) {
  return [=](QTextDocument& Document) {
    const QTextBlock block = Block(Document, Marker);
    // frameAt gives the innermost frame at the position; for text outside a table that is no
    // QTextTable, the cast gives null and the result is NaN.
    auto* table = block.isValid() ? qobject_cast<QTextTable*>(Document.frameAt(block.position())) : nullptr;
    if (!table) return kNaN;
    const QTextTableCell cell = table->cellAt(block.position());
    // A marked cell in the last column has no neighbour, and the invalid cell returned for it
    // leads to NaN.
    const QTextTableCell next = table->cellAt(cell.row(), cell.column() + 1);
    if (!next.isValid()) return kNaN;
    // Equals the column's full width only while both cells have the same left padding: a width of
    // 120 with 6 px padding on both sides gives 132.
    return Box(Document, next.firstCursorPosition().block()).left() - Box(Document, block).left();
  };
}

Measure Weight(const char* Marker) {
  return [=](QTextDocument& Document) {
    const QTextBlock block = Block(Document, Marker);
    // Weights are on the CSS scale, where bold is 700, and go through the same comparison as
    // lengths.
    return block.isValid() ? double(FontAt(Document, block).weight()) : kNaN;
  };
}

// 1 where the marked block's text is shown in Family, else 0.
Measure Family(const char* Marker, const char* Name) {
  return [=](QTextDocument& Document) {
    const QTextBlock block = Block(Document, Marker);
    if (!block.isValid()) return kNaN;
    // QFontInfo names the family that font matching really picked, not the one the page asked for,
    // so the answer depends on the fonts installed.
    return QFontInfo(FontAt(Document, block)).family() == QLatin1String(Name) ? 1.0 : 0.0;
  };
}

// Dropping alpha leaves a number of the form 0xRRGGBB, as the probes write their colours. A double
// holds 24 bits exactly, so comparing two of them with == is sound.
double Rgb(const QColor& Colour) { return double(Colour.rgb() & 0xffffff); }

Measure TextColour(const char* Marker) {
  return [=](QTextDocument& Document) {
    const QTextBlock block = Block(Document, Marker);
    return block.isValid() ? Rgb(block.begin().fragment().charFormat().foreground().color()) : kNaN;
  };
}

Measure LinkColour(const char* Marker) {
  return [=](QTextDocument& Document) {
    const QTextBlock block = Block(Document, Marker);
    // For an invalid block the default iterator is at its end already, so the loop is skipped and
    // the result is NaN, as it is for a block without a link.
    for (auto fragment = block.isValid() ? block.begin() : QTextBlock::iterator(); !fragment.atEnd(); ++fragment)
      if (fragment.fragment().charFormat().isAnchor()) return Rgb(fragment.fragment().charFormat().foreground().color());
    return kNaN;
  };
}

// The colour drawn DX px right of where the marked block's first line starts and DY px below its top.
Measure Drawn(const char* Marker, double DX, double DY) {
  // Paints the whole document again for each probe, at one image pixel to a document pixel, so a
  // point worked out from Box can be used in the image as it stands. White stands in for a page
  // without a background.
  return [=](QTextDocument& Document) {
    const QTextBlock block = Block(Document, Marker);
    if (!block.isValid()) return kNaN;
    QImage page(Document.size().toSize(), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
      // The inner scope ends the painter, and with it the painting, before any pixel is read.
      QPainter painter(&page);
      Document.drawContents(&painter);
    }
    // A negative DX reaches into padding or border. Code text has 8 px padding and a 1 px border
    // to its left, so with a document margin of m it starts at m + 9; DX -8.8 gives m + 0.2, which
    // rounds to m, the border's column, while -4 lands in the padding.
    const QPointF at(Box(Document, block).left() + block.layout()->lineAt(0).x() + DX, Box(Document, block).top() + DY);
    // A point outside the image gives NaN instead of an invalid read; the mask removes the alpha
    // byte so that the value compares with Rgb's form.
    return page.rect().contains(at.toPoint()) ? double(page.pixel(at.toPoint()) & 0xffffff) : kNaN;
  };
}

// The width (or with Height the height) the marked block's first picture is laid out at.
Measure Picture(const char* Marker, bool Height, QSize Natural) {
  return [=](QTextDocument& Document) {
    const QTextBlock block = Block(Document, Marker);
    // The block starts with its marker's text, so the picture is a later fragment; the first one
    // found is measured.
    for (auto fragment = block.isValid() ? block.begin() : QTextBlock::iterator(); !fragment.atEnd(); ++fragment)
      if (const QTextCharFormat format = fragment.fragment().charFormat(); format.isImageFormat()) {
        const QTextImageFormat image = format.toImageFormat();
        // An image format without a size reports 0, and -1 marks that side as not given for the
        // choices below.
        const double width = image.width() > 0 ? image.width() : -1, height = image.height() > 0 ? image.height() : -1;
        // Qt keeps the picture's proportions where one side alone is given.
        const double ratio = double(Natural.height()) / Natural.width();
        // The given height wins, then one derived from the width, then the natural one. With a 64
        // by 32 picture the ratio is 0.5, so a width of 120 alone gives a height of 60.
        if (Height) return height > 0 ? height : width > 0 ? width * ratio : Natural.height();
        return width > 0 ? width : height > 0 ? height / ratio : Natural.width();
      }
    return kNaN;
  };
}

// [SECTION] Pages

struct Probe {
  // Printed in a column of 28 characters and repeated in the list of worse measurements.
  std::string What;
  // Run on both documents in turn, so it may not keep state or assume which view it reads.
  Measure How;
  std::function<double(double F, double W)> Css;  // at the browser's font of F px, the page's text W px wide
  // Selects exact comparison in Right and hexadecimal output in Shown.
  bool Colour = false;
};

// For values that grow with the font or the page width, so that one formula holds at every zoom.
// The formulas on these pages use F alone.
Probe Px(std::string What, Measure How, std::function<double(double, double)> Css) { return {std::move(What), std::move(How), std::move(Css)}; }
// For values given in px or pt in the page's CSS, and for plain numbers such as weights; F and W
// are ignored, so the expected value stays the same when the window is zoomed.
Probe Fixed(std::string What, Measure How, double Css) { return {std::move(What), std::move(How), [=](double, double) { return Css; }}; }
Probe Colour(std::string What, Measure How, double Css) { return {std::move(What), std::move(How), [=](double, double) { return Css; }, true}; }

struct JudgedPage {
  // Matched by --only and printed as the heading of the page's measurements.
  const char* Name;
  std::string Html;
  // The expected values are worked out from Html by hand, so the two must change together. On the
  // em page, for example, the body's 90% and the small paragraph's .85em multiply to 0.765 F, and
  // its line-height of 1.5 makes the pitch 1.5 * 0.765 F.
  std::vector<Probe> Probes;
};

// Used both to make the PNG and as the natural size in the Picture probes, which keeps their ratio
// true to the file.
const QSize kShot(64, 32);  // the pictures' own size
// Goes into the help file and beside the plain view's pages under the same name; the linked sheet
// page's expected values come from these rules.
const char* const kSheet =
    "body { color: #202020; font-family: \"DejaVu Serif\", serif }\n"
    "h2 { font-size: 16px; margin: 0 0 4px; color: #003060 }\n"
    "p { margin: 0 0 6px; text-indent: 1.5em; line-height: 18px }\n"
    "p.first { text-indent: 0 }\n"
    "a { color: #0050a0 }\n";

std::string Page(const std::string& Head, const std::string& Body) {
  return "<html><head>" + Head + "</head><body>" + Body + "</body></html>";
}
std::string Sheet(const std::string& Css) { return "<style>" + Css + "</style>"; }

// A page's place in this list sets its file name and its context number, and main derives both
// from the index. Markers start again at Ka on each page, since each is looked up in one page's
// document only.
std::vector<JudgedPage> Pages() {
  const std::string l = kLong;
  // Expected positions add up the boxes from the outside in. In the first page's note the
  // paragraph's 10% is taken of the box's 500 px content width, so its text starts at 1 + 12 + 50
  // = 63. Adjoining vertical margins collapse to the larger: above the note box the paragraph's 8
  // px meets the box's 1em, hence max(8, F), and only then come 1 px of border and 6 px of
  // padding.
  return {
      {"manual page with headings",
       Page(Sheet("body { font-family: \"DejaVu Sans\", sans-serif } h1 { font-size: 20pt; margin: 0 0 10px 0 } "
                  "h2 { font-size: 1.4em; margin: 1.5em 0 0.5em } p { margin: 0 0 0.8em 0; line-height: 1.4 } "
                  "p.lead { font: italic 14px/20px \"DejaVu Serif\", serif } "
                  "div.note { border: 1px solid #c0a000; background: #fff8d0; padding: 6px 12px; margin: 0 0 10px; width: 500px } "
                  "div.note p { margin: 0 0 0 10% } ul { margin: 0 0 10px; padding-left: 1.5em } "
                  "table.parts { border: 3px double #404040; border-spacing: 0; margin-bottom: 10px } "
                  "table.steps { border: 2px dashed #c00000; border-spacing: 0 } td { padding: 2px 8px }"),
            "<h1>Ka Planetengetriebe</h1><p>Kb" + l + "</p><p class=\"lead\">Ke" + l + "</p>"
            "<div class=\"note\"><p>Kf Hinweis:" + l + "</p></div>"
            "<ul><li>Kg Sonne<ul><li>Kh Zähne und Modul</li></ul></li><li>Hohlrad</li></ul>"
            "<table class=\"parts\"><tr><td>Ki Sonne</td><td>z = 24</td></tr><tr><td>Hohlrad</td><td>z = 72</td></tr></table>"
            "<table class=\"steps\"><tr><td>Kj 1</td><td>Steg festhalten</td></tr></table>"
            "<h2>Kc Aufbau</h2><p>Kd" + l + "</p>"),
       {Fixed("shorthand size", FontPx("Ke"), 14), Fixed("shorthand pitch", Pitch("Ke"), 20),
        Fixed("shorthand family", Family("Ke", "DejaVu Serif"), 1), Fixed("percentage in a box of a width", X("Kf"), 1 + 12 + 50),
        Px("list x", X("Kg"), [](double F, double) { return 1.5 * F; }), Px("inner list x", X("Kh"), [](double F, double) { return 3 * F; }),
        Fixed("double-bordered cell x", X("Ki"), 3 + 8), Fixed("dashed-bordered cell x", X("Kj"), 2 + 8),
        Fixed("h1 size", FontPx("Ka"), 20 * 96 / 72.0), Fixed("gap below h1", Above("Kb"), 10), Fixed("p x", X("Kb"), 0),
        Px("p size", FontPx("Kb"), [](double F, double) { return F; }), Px("p pitch", Pitch("Kb"), [](double F, double) { return 1.4 * F; }),
        Fixed("p family", Family("Kb", "DejaVu Sans"), 1), Px("h2 size", FontPx("Kc"), [](double F, double) { return 1.4 * F; }),
        Px("gap above h2, below a table", Above("Kc"), [](double F, double) { return 2 + 2 + 1.5 * 1.4 * F; }),
        Px("gap below h2", Above("Kd"), [](double F, double) { return 0.5 * 1.4 * F; }), Fixed("h2 weight", Weight("Kc"), 700)}},
      {"nested lists",
       Page(Sheet("ul { margin: 0 0 0 1em; padding-left: 1em } ol { margin: 0; padding-left: 30px }"),
            "<ul><li>Ka" + l + "<ul><li>Kb" + l + "<ul><li>Kc" + l + "</li></ul></li></ul></li></ul><ol><li>Kd" + l + "</li></ol>"),
       {Px("level 1 x", X("Ka"), [](double F, double) { return 2 * F; }), Px("level 2 x", X("Kb"), [](double F, double) { return 4 * F; }),
        Px("level 3 x", X("Kc"), [](double F, double) { return 6 * F; }), Fixed("numbered x", X("Kd"), 30),
        Px("item size", FontPx("Kb"), [](double F, double) { return F; })}},
      {"code blocks",
       Page(Sheet("p { margin: 0 0 10px 0 } pre { background: #f0f0f0; padding: 8px; margin: 12px 0; font-size: 0.9em; "
                  "border: 1px solid #c0c0c0 }"),
            "<p>Ka" + l + "</p><pre>Kb ratio = teeth_ring / teeth_sun;\nspeed = ratio * input;\nreturn speed;</pre><p>Kc" + l + "</p>"),
       {Fixed("code x", X("Kb"), 9), Px("code size", FontPx("Kb"), [](double F, double) { return 0.9 * F; }),
        Colour("code background", Drawn("Kb", -4, 2), 0xf0f0f0), Colour("code border", Drawn("Kb", -8.8, 2), 0xc0c0c0),
        Fixed("gap above code", Above("Kb"), 12 + 1 + 8), Fixed("text x after code", X("Kc"), 0)}},
      {"bordered table",
       Page(Sheet("table.params { border: 2px solid #404040; border-spacing: 0; width: 400px } td, th { padding: 4px 6px } "
                  "th { background: #d0d0e0; text-align: left } td.name { width: 120px }"),
            "<table class=\"params\"><tr><th>Ka Name</th><th>Kb Wert</th></tr><tr><td class=\"name\">Kc Modul</td><td>Kd 2 mm</td></tr></table>"),
       {Fixed("head x", X("Ka"), 8), Fixed("first cell x", X("Kc"), 8), Fixed("second cell x", X("Kd"), 2 + 132 + 6),
        Fixed("first cell width", CellWidth("Kc"), 132), Colour("head background", Drawn("Ka", -3, 2), 0xd0d0e0),
        Colour("table border", Drawn("Kc", -7.8, 2), 0x404040), Fixed("head weight", Weight("Ka"), 700)}},
      {"note boxes",
       Page(Sheet("p { margin: 0 0 8px 0 } div.note { border: 1px solid #c0a000; background-color: #fff8d0; padding: 6px 12px; margin: 1em 0 } "
                  "div.warn { border-left: 4px solid #c00000; padding-left: 10px; margin: 10px 0 }"),
            "<p>Ka" + l + "</p><div class=\"note\">Kb" + l + "</div><div class=\"warn\">Kc" + l + "</div>"),
       {Fixed("note x", X("Kb"), 13), Px("gap above note", Above("Kb"), [](double F, double) { return std::max(8.0, F) + 1 + 6; }),
        Colour("note background", Drawn("Kb", -4, 2), 0xfff8d0), Colour("note border", Drawn("Kb", -12.8, 2), 0xc0a000),
        Fixed("warning x", X("Kc"), 14), Colour("warning border", Drawn("Kc", -12, 2), 0xc00000),
        Px("gap above warning", Above("Kc"), [](double F, double) { return 6 + 1 + std::max(F, 10.0); })}},
      {"pictures with sizes",
       Page(Sheet("img.shot { width: 200px; height: 100px } img.icon { width: 1.5em; height: 1.5em }"),
            "<p>Ka <img class=\"shot\" src=\"shot.png\"></p><p>Kb <img class=\"icon\" src=\"shot.png\"> Symbol</p>"
            "<p>Kc <img src=\"shot.png\" style=\"width: 120px\"></p><p>Kd <img src=\"shot.png\" width=\"96\" height=\"48\"></p>"),
       {Fixed("shot width", Picture("Ka", false, kShot), 200), Fixed("shot height", Picture("Ka", true, kShot), 100),
        Px("icon width", Picture("Kb", false, kShot), [](double F, double) { return 1.5 * F; }),
        Px("icon height", Picture("Kb", true, kShot), [](double F, double) { return 1.5 * F; }),
        Fixed("width alone", Picture("Kc", false, kShot), 120), Fixed("height from width", Picture("Kc", true, kShot), 60),
        Fixed("attribute width", Picture("Kd", false, kShot), 96)}},
      {"definition list",
       Page(Sheet("dl { margin: 0 } dt { font-weight: bold; margin-top: 6px } dd { margin: 0 0 0 2em }"),
            "<dl><dt>Ka Modul</dt><dd>Kb" + l + "</dd><dt>Kc Zähnezahl</dt><dd>Kd" + l + "</dd></dl>"),
       {Fixed("term x", X("Ka"), 0), Fixed("term weight", Weight("Ka"), 700), Px("definition x", X("Kb"), [](double F, double) { return 2 * F; }),
        Fixed("gap below term", Above("Kb"), 0), Fixed("gap above term", Above("Kc"), 6),
        Px("second definition x", X("Kd"), [](double F, double) { return 2 * F; })}},
      {"em sizes",
       Page(Sheet("body { font-size: 90% } p { margin: 0 0 1em } p.small { font-size: .85em; line-height: 1.5 } "
                  "h3 { font-size: 1.2em; margin: 1em 0 0.5em }"),
            "<h3>Ka Abschnitt</h3><p class=\"small\">Kb" + l + l + "</p><p>Kc" + l + "</p>"
            "<div style=\"font-size: 0.8em\"><p style=\"margin-left: 2em\">Kd" + l + "</p></div>"),
       {Px("h3 size", FontPx("Ka"), [](double F, double) { return 1.08 * F; }),
        Px("gap below h3", Above("Kb"), [](double F, double) { return 0.54 * F; }),
        Px("small size", FontPx("Kb"), [](double F, double) { return 0.765 * F; }),
        Px("small pitch", Pitch("Kb"), [](double F, double) { return 1.5 * 0.765 * F; }),
        Px("text size", FontPx("Kc"), [](double F, double) { return 0.9 * F; }),
        Px("gap above text", Above("Kc"), [](double F, double) { return 0.765 * F; }),
        Px("nested size", FontPx("Kd"), [](double F, double) { return 0.72 * F; }), Px("nested x", X("Kd"), [](double F, double) { return 1.44 * F; })}},
      {"linked sheet",
       Page("<link rel=\"stylesheet\" type=\"text/css\" href=\"manual.css\">",
            "<h2>Ka Wartung</h2><p class=\"first\">Kb" + l + " <a href=\"page1.htm\">mehr</a></p><p>Kc" + l + "</p>"),
       {Fixed("h2 size", FontPx("Ka"), 16), Colour("h2 colour", TextColour("Ka"), 0x003060), Fixed("gap below h2", Above("Kb"), 4),
        Fixed("first indent", Indent("Kb"), 0), Px("indent", Indent("Kc"), [](double F, double) { return 1.5 * F; }),
        Fixed("pitch", Pitch("Kc"), 18), Fixed("family", Family("Kc", "DejaVu Serif"), 1), Colour("text colour", TextColour("Kb"), 0x202020),
        Colour("link colour", LinkColour("Kb"), 0x0050a0), Fixed("gap between paragraphs", Above("Kc"), 6),
        Fixed("baselines across paragraphs", Baselines("Kc"), 18 + 6)}},
      {"how-to with a layout table",
       Page(Sheet("table.layout { width: 100%; border-spacing: 0 } table.layout td { padding: 0; vertical-align: top } "
                  "td.step { width: 40px; font-size: 1.5em; font-weight: bold; color: #808080 } td.text p { margin: 0 0 6px }"),
            "<table class=\"layout\"><tr><td class=\"step\">Ka 1</td><td class=\"text\"><p>Kb" + l + "</p></td></tr>"
            "<tr><td class=\"step\">Kc 2</td><td class=\"text\"><p>Kd" + l + "</p></td></tr></table>"),
       {Px("step size", FontPx("Ka"), [](double F, double) { return 1.5 * F; }), Colour("step colour", TextColour("Ka"), 0x808080),
        Fixed("step weight", Weight("Ka"), 700), Fixed("step width", CellWidth("Ka"), 40), Fixed("text x", X("Kb"), 40),
        Fixed("second text x", X("Kd"), 40)}},
  };
}

// [SECTION] Judging

struct Views {
  QTextDocument* Window;
  QTextDocument* Plain;
  double F, W;
};

// NaN is wrong in either mode, so a view that lost the marked block can't pass by accident.
bool Right(const Probe& Probe, double Measured, double Css) {
  if (std::isnan(Measured)) return false;
  return Probe.Colour ? Measured == Css : std::fabs(Measured - Css) <= kTolerancePx;
}

std::string Shown(const Probe& Probe, double Value) {
  char text[32];
  // Has to come before the colour branch, because converting NaN to unsigned is undefined.
  if (std::isnan(Value)) return "-";
  if (Probe.Colour)
    std::snprintf(text, sizeof text, "#%06x", unsigned(Value));
  else
    std::snprintf(text, sizeof text, "%.1f", Value);
  return text;
}

// One notch of the wheel with Ctrl held over the page, as help_window_picture gives it.
void WheelNotch(QWidget& Viewport, int Direction) {
  const QPointF at(Viewport.width() / 2.0, Viewport.height() / 2.0);
  // An angle delta of 120 is one standard wheel step; Direction is 1 or -1 and gives its sign. The
  // modifier travels in the event itself, so no key has to be held.
  QWheelEvent notch(at, Viewport.mapToGlobal(at), QPoint(), QPoint(0, 120 * Direction), Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
  // sendEvent delivers at once and takes no ownership, so the event can live on the stack and each
  // notch is handled before the next.
  QApplication::sendEvent(&Viewport, &notch);
}

// Opened without the Text flag, so the PNG's bytes and the pages' line ends are written unchanged.
// If the file can't be opened nothing is written or reported.
void Save(const std::string& Bytes, const QString& Path) {
  QFile file(Path);
  if (file.open(QIODevice::WriteOnly)) file.write(Bytes.data(), qint64(Bytes.size()));
}

struct Counts {
  // Each zoom adds its probes again, so these count measurements and not distinct probes. Worse
  // rises only where the window is wrong and the plain view right, and equals the length of
  // WorseList.
  int Measured = 0, Window = 0, Plain = 0, Worse = 0;
  std::vector<std::string> WorseList;
};

// Judges every probe of Page as the window shows it now and as a plain view shows the page at the
// window's font and text width; with Shots, writes both views' pictures as Shots/NN-*.png.
void Judge(const JudgedPage& Page, HelpWindow& Window, const QString& PlainPage, const char* Zoom, const QString& Shots, Counts& Out) {
  AwaitHelpPage(Window.Browser());
  // Handles events still queued, so the document isn't read ahead of them.
  QApplication::processEvents();
  QTextDocument& shown = *Window.Browser().document();
  // Qt lays a document out lazily; asking for the last block's rectangle finishes it. The measures
  // check lineCount before they call Box, and a block not yet laid out would have no lines.
  shown.documentLayout()->blockBoundingRect(shown.lastBlock());
  QTextBrowser plain;
  plain.setFont(Window.Browser().font());
  // A fixed wrap width makes the layout independent of the widget's size, so the plain view can be
  // measured without being shown.
  plain.setLineWrapMode(QTextEdit::FixedPixelWidth);
  // This width includes the document margins, so the texts are equally wide only once the margin
  // is copied as well, as is done below.
  plain.setLineWrapColumnOrWidth(int(shown.textWidth()));
  // Loaded from a file so that the relative names manual.css and shot.png resolve in the scratch
  // directory.
  plain.setSource(QUrl::fromLocalFile(PlainPage));
  plain.document()->setDocumentMargin(shown.documentMargin());
  // Comes after the margin is set, since that changes the layout; like the window's document, this
  // one must be complete before it is measured.
  plain.document()->documentLayout()->blockBoundingRect(plain.document()->lastBlock());
  const QFont font = Window.Browser().font();
  // A font in points is turned into pixels at the screen's resolution: 9 pt at 96 dpi is 12 px.
  // pointSizeF is -1 for a font set in pixels, which is then used directly. Being read on each
  // call, F follows the browser's font from one zoom to the next.
  const double F = font.pointSizeF() > 0 ? font.pointSizeF() * Window.Browser().logicalDpiY() / 72 : font.pixelSize();
  // textWidth covers the margins on both sides: 600 with a margin of 8 leaves W at 584.
  const double W = shown.textWidth() - 2 * shown.documentMargin();
  std::printf("%s at zoom %s (F %.2f px, W %.0f px)\n", Page.Name, Zoom, F, W);
  if (!Shots.isEmpty()) {
    // The page file's number becomes the picture's: 03.htm gives 03-window.png and 03-plain.png.
    const QString name = QFileInfo(PlainPage).completeBaseName();
    Window.grab().save(Shots + u'/' + name + QStringLiteral("-window.png"));
    // Only the picture needs this size; the fixed wrap width keeps the text's lines as they were.
    plain.resize(Window.Browser().size());
    plain.show();
    QApplication::processEvents();
    plain.grab().save(Shots + u'/' + name + QStringLiteral("-plain.png"));
  }
  for (const Probe& probe : Page.Probes) {
    const double inWindow = probe.How(shown), inPlain = probe.How(*plain.document());
    const double css = probe.Css(F, W);
    const bool windowOk = Right(probe, inWindow, css), plainOk = Right(probe, inPlain, css);
    ++Out.Measured;
    Out.Window += windowOk;
    Out.Plain += plainOk;
    // Where both views are wrong the measurement lowers both totals but isn't listed as worse.
    if (!windowOk && plainOk) {
      ++Out.Worse;
      Out.WorseList.push_back(std::string(Page.Name) + " at zoom " + Zoom + ": " + probe.What);
    }
    // The window's failures are in capitals and the plain view's are not, so a search that minds
    // case can tell them apart.
    std::printf("  %-28s window %-9s %-5s plain %-9s %-5s css %s\n", probe.What.c_str(), Shown(probe, inWindow).c_str(), windowOk ? "right" : "WRONG",
                Shown(probe, inPlain).c_str(), plainOk ? "right" : "wrong", Shown(probe, css).c_str());
  }
}

}  // namespace

// Builds one help file from all the pages, then opens, judges and closes them one at a time. The
// exit code is 0 however many measurements are wrong, 1 if a window doesn't open and 2 for bad
// arguments, so the verdict has to be read from the output.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const char* only = nullptr;
  bool zooms = false, usage = false;
  QString shots;
  for (int k = 1; k < argc; ++k) {
    // The option takes the next argument whatever it looks like; as the last argument it has none,
    // falls through to the end of the chain and brings up the usage text.
    if (std::strcmp(argv[k], "--only") == 0 && k + 1 < argc)
      only = argv[++k];
    else if (std::strcmp(argv[k], "--shots") == 0 && k + 1 < argc)
      shots = QString::fromLocal8Bit(argv[++k]);
    else if (std::strcmp(argv[k], "--zoom") == 0)
      zooms = true;
    else
      usage = true;
  }
  if (usage) {
    std::fprintf(stderr, "usage: help_css_judge [--only TEXT] [--zoom] [--shots DIR]\n");
    return UsageExit;
  }
  if (!shots.isEmpty()) QDir().mkpath(shots);
  // Set before the first help call, so that messages go to stderr and are answered with OK, and an
  // unattended run doesn't wait for a click.
  HelpMessageBoxHook = [](const std::string& Text, int) {
    std::fprintf(stderr, "help_css_judge: %s\n", Text.c_str());
    return IDOK;
  };
  // The pages as a help file for the window, and as files beside each other for the plain view.
  QTemporaryDir scratch;
  const std::vector<JudgedPage> pages = Pages();
  test::HelpFileContents contents;
  const std::string picture = test::PngPicture(kShot.width(), kShot.height());
  for (std::size_t k = 0; k < pages.size(); ++k) {
    // Pads to two digits, so index 3 is 03.htm with context number 13. The judging loop builds the
    // same name and number again, and they must agree.
    const std::string name = std::string(k < 10 ? "0" : "") + std::to_string(k) + ".htm";
    // All objects share one directory, as the scratch files do, so the same relative links work in
    // both views.
    contents.Objects.emplace_back("/html/" + name, pages[k].Html);
    contents.Contexts.emplace_back(std::uint32_t(10 + k), "html/" + name);
    Save(pages[k].Html, scratch.filePath(QString::fromStdString(name)));
  }
  contents.Objects.emplace_back("/html/manual.css", kSheet);
  contents.Objects.emplace_back("/html/shot.png", picture);
  Save(kSheet, scratch.filePath(QStringLiteral("manual.css")));
  Save(picture, scratch.filePath(QStringLiteral("shot.png")));
  contents.DefaultTopic = "html/00.htm";
  const std::string file = scratch.filePath(QStringLiteral("Judge.chm")).toStdString();
  // Must follow the last addition to contents and come before the first page is opened from the
  // file.
  test::WriteHelpFile(file, contents);

  Counts counts;
  for (std::size_t k = 0; k < pages.size(); ++k) {
    // A substring match that minds case: "table" picks both the bordered table and the how-to with
    // a layout table.
    if (only && !std::strstr(pages[k].Name, only)) continue;
    HelpWindow* window = HelpWindowOf(HtmlHelp(nullptr, file, HH_HELP_CONTEXT, std::uint32_t(10 + k)));
    // Ends the whole run without the summary, as no later page is tried.
    if (!window) return 1;
    const QString plain = scratch.filePath(QString::fromStdString(std::string(k < 10 ? "0" : "") + std::to_string(k) + ".htm"));
    Judge(pages[k], *window, plain, "0", shots, counts);
    if (zooms) {
      // Four notches down from the zoom just judged reach -4.
      for (int notch = 0; notch < 4; ++notch) WheelNotch(*window->Browser().viewport(), -1);
      Judge(pages[k], *window, plain, "-4", {}, counts);
      // Counts from -4, not from 0, so eight notches up end at +4.
      for (int notch = 0; notch < 8; ++notch) WheelNotch(*window->Browser().viewport(), 1);
      // No picture directory is passed at either zoom, which keeps the pictures taken at zoom 0
      // from being overwritten under the same names.
      Judge(pages[k], *window, plain, "+4", {}, counts);
    }
    // Closes the window before the next page opens its own; the pointer from this round isn't used
    // after it.
    HtmlHelp(nullptr, "", HH_CLOSE_ALL, 0);
  }
  // The last number can be smaller than the window's count of wrong ones, because measurements
  // that both views miss are left out of it.
  std::printf("\nwindow: %d of %d right; plain view: %d of %d right; window wrong where the plain view is right: %d\n", counts.Window,
              counts.Measured, counts.Plain, counts.Measured, counts.Worse);
  for (const std::string& each : counts.WorseList) std::printf("  worse: %s\n", each.c_str());
  return 0;
}
