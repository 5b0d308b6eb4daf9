// The sanitized help page: read back by Qt into the same document as the page it came from, its
// values clamped and escaped as Qt reads them, long words broken, style sheets reduced and their
// imports fetched in Qt's order within bounds, and pages past a budget refused.
#include "help/HelpPageSanitizer.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QPixmap>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "help/HelpPageStructure.h"
#include "help/HelpStyleSheet.h"
#include "helpfiles/HelpFileBuilder.h"
#include "tests/help/SheetDocument.h"
#include "tests/help/TestPageSources.h"

namespace tavrix::test::HelpPageSanitizerTestFile {
namespace {

// A page at "chm:/html/page.htm" with the sheets and pictures of a help file held in maps.
struct Files {
  // Keys are paths resolved against the page's folder, with a leading slash: "../css/main.css"
  // named by a page in /html is looked up as "/css/main.css", and "a.css" as "/html/a.css". A key
  // spelled the way the page writes it would not be found.
  std::map<std::string, QString> Sheets;  // by path inside the file
  // Sizes by resolved path. A picture not listed still counts as present, 16 by 16, so a page can
  // name a.png without any set-up; list a picture where its own size decides the result.
  std::map<std::string, QSize> Pictures;
  // Held through a pointer because Sources() is const: its function can append to the list, though
  // not to a plain member. The list grows over all readings made with one Files, and a copied
  // Files shares it, so a test that compares it needs a Files of its own.
  std::shared_ptr<std::vector<std::string>> Fetched = std::make_shared<std::vector<std::string>>();  // sheets asked for, in order

  // Starts from the shared test sources and replaces two of their functions with ones answering
  // from the maps. Both look things up when they are called, so a sheet or picture put into the
  // maps after this call is found as well.
  HelpPageSources Sources() const {
    HelpPageSources sources = TestPageSources();
    sources.PictureSize = [this](const std::string& Path) {
      const auto found = Pictures.find(Path);
      return found == Pictures.end() ? QSize(16, 16) : found->second;
    };
    // A sheet that is not held and one past MaxBytes get the same answer, nullopt, so the
    // sanitizer cannot tell them apart. The size compared is the QString's length in UTF-16 units,
    // which equals the byte count for the plain ASCII sheets used here.
    sources.StyleSheet = [this](const std::string& Path, std::size_t MaxBytes) -> std::optional<QString> {
      // Noted before the lookup and the size check, so the list tells what was asked for, not what
      // was handed over: a sheet refused for its size is in it too.
      Fetched->push_back(Path);
      const auto found = Sheets.find(Path);
      if (found == Sheets.end() || std::size_t(found->second.size()) > MaxBytes) return std::nullopt;
      return found->second;
    };
    return sources;
  }
  // Builds the sources anew for one reading. Called on a temporary, as Files().Sanitize(...), the
  // maps still live until the whole expression ends. Page is read as UTF-8, so characters outside
  // ASCII need their UTF-8 bytes or an entity.
  HelpPage Sanitize(const std::string& Page, const HelpPageBudget& Budget = {}) const {
    return SanitizeHelpPage(QString::fromStdString(Page), Sources(), Budget);
  }
};

// [SECTION] Read back as the same document

// Qt's reader takes the comment old pages wrap a sheet in for markup, and the sheet with it: Qt is
// handed the sheet bare, as CSS reads it.
QString WithBareSheets(const std::string& Page) {
  // Two alternatives, one for each end of the wrapping: the start tag with the "<!--" after it,
  // and the "-->" with the end tag after it. A comment that touches no style tag, such as the
  // hidden paragraph in the second page, matches neither and stays.
  static const QRegularExpression wrapped(QStringLiteral("(<style[^>]*>)\\s*<!--|-->\\s*(</style>)"));
  // One of the two groups is empty at each match, so writing both back keeps whichever tag was
  // found: "<style type=\"text/css\"><!--" becomes "<style type=\"text/css\">", and "--></style>"
  // becomes "</style>".
  return QString::fromStdString(Page).replace(wrapped, QStringLiteral("\\1\\2"));
}

// The page as written for Qt where Qt shows its sheets otherwise than CSS: a block with padding or
// a border inside a table of one cell, which Qt draws them for, its top margin collapsed with the
// bottom margin of the block before, which Qt leaves out above a table; lines of a line height
// each that high, their baselines at one height in them, where nothing in them is taller.
QString AsCss(const std::string& Page) {
  // The element as it stands in a page below, and the table that takes its place. The first must
  // match the page character for character, or nothing is replaced and the comparison fails. The
  // box's own top margin is 10 px but the table has 12, the larger of it and the 12 px below the
  // heading before; 20 px at the sides and 10 px below stay.
  static const std::pair<const char*, const char*> kBoxes[] = {
      {"<div class=\"note\"><b>Hinweis:</b> i = -z<sub>3</sub>/z<sub>1</sub></div>",
       "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\" style=\"margin-top: 12px\"><tr><td style=\"background-color: #ffffe0; border: 1px solid "
       "#c0c000; padding: 4px\"><div class=\"note\" style=\"margin: 0px\"><b>Hinweis:</b> i = -z<sub>3</sub>/z<sub>1</sub></div></td></tr></table>"},
      {"<div class=\"box\">Kasten <a href=\"x.htm\">Verweis</a></div>",
       "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\" style=\"margin: 12px 20px 10px\"><tr><td style=\"padding: 8px\">"
       "<div class=\"box\" style=\"margin: 0px\">Kasten <a href=\"x.htm\">Verweis</a></div></td></tr></table>"},
  };
  QString page = WithBareSheets(Page);
  // Found in the page whose body has the 40 px line height, so the other pages pass unchanged. The
  // rule added after it gives the page's blocks the line height type that the sanitizer writes
  // into their styles; without it the two documents would differ in that alone.
  page.replace(QLatin1String("line-height: 40px; }"), QLatin1String("line-height: 40px; }\nh2, div, p, td, pre { -qt-line-height-type: fixed }"));
  // The div inside the table keeps its class, so rules such as ".note b" still reach what it
  // holds, and takes a margin of 0 because the table already has the margins; otherwise they would
  // count twice.
  for (const auto& [box, table] : kBoxes) page.replace(QLatin1String(box), QLatin1String(table));
  return page;
}

// Compares documents rather than markup: the sanitized page and the page it came from are each
// read by Qt and written out by the same helper, so spelling, attribute order and unclosed tags
// make no difference, while a lost format or paragraph does.
TEST(HelpPageSanitizerTest, SanitizedPagesReadBackAsTheSameDocument) {
  Files files;
  // The descendant rule for ".note b" shows that a linked sheet's selectors are worked out against
  // the elements, as the sanitized page brings no sheet along to do it.
  files.Sheets["/css/main.css"] = "body { color: #202020; }\nh1 { color: #0000c0; font-family: Arial; }\n.note b { color: #800000 }";
  files.Sheets["/css/extra.css"] = "h2 { font-style: italic; }";
  const std::string pages[] = {
      // As help authors write them.
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"><html><head><title>T&uuml;tel</title>"
      "<link rel=\"stylesheet\" type=\"text/css\" href=\"../css/main.css\"><style type=\"text/css\"><!--\n"
      ".note { background-color: #ffffe0; border: 1px solid #c0c000; padding: 4px; }\ntd.head { font-weight: bold; }\n--></style></head>"
      "<body bgcolor=\"#FFFFFF\"><a name=\"top\"></a><h1>Planetengetriebe</h1><p>Ein <i>Planetengetriebe</i> &ndash; Preis 5&nbsp;&euro; "
      "&copy; &#8211; &#x2014; &lt;tag&gt; &amp; &quot;x&quot;.</p><div class=\"note\"><b>Hinweis:</b> i = -z<sub>3</sub>/z<sub>1</sub></div>"
      "<ul><li>Sonne <img src=\"../images/g.png\" width=\"16\" height=\"16\"></li><li>Planeten<ul><li>mit Steg</li></ul></li></ul>"
      "<ol type=\"a\"><li>eins</li></ol><dl><dt>Steg</dt><dd>Tr&auml;ger</dd></dl>"
      "<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\"><tr><td class=\"head\">A</td><td colspan=\"2\">B</td></tr>"
      "<tr><td rowspan=\"2\">C</td><td align=\"right\">1</td><td>2</td></tr><tr><td>3</td><td>4</td></tr></table>"
      "<pre>\n  n1 - nS\n  ------- = i\n</pre><blockquote>&bdquo;Zitat&ldquo;</blockquote><center>Mitte</center><hr width=\"50%\">"
      "<p align=\"center\"><font face=\"Arial\" size=\"+1\" color=\"red\">gro&szlig;</font> <a href=\"#top\">oben</a></p></body></html>",
      // Left open, out of order and stray.
      "<HTML><BODY><P>eins<P>zwei <B>fett<P>drei</B> Absatz<UL><LI>a<LI>b</UL><TABLE BORDER=1><TR><TD>a<TD>b<TR><TD>c</TABLE>"
      "</span></div>nach Endtags <b><i>fett kursiv</b> kursiv</i><!-- <p>versteckt</p> -->   nach Kommentar"
      "<p style='color:blue;margin-left:20px'>blau</p><p>Ende &unknown; &amp &#65 &#x42;</p><pre><b>fett\n</pre>nach</BODY></HTML>",
      // Written by a word processor, its indents in px here: Qt reads those in pt as nothing.
      "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"><head><style><!--\np.MsoNormal { margin:0cm; font-size:12.0pt; "
      "font-family:\"Times New Roman\"; }\n@page Section1 { size:595.3pt 841.9pt; }\ndiv.Section1 { page:Section1; }\n--></style></head>"
      "<body lang=DE><div class=Section1><h1>Zahnr&auml;der<o:p></o:p></h1><p class=MsoNormal><span style='font-size:10.0pt;"
      "color:#333399'>blau</span><o:p></o:p></p><p class=MsoNormal style='margin-left:48px;text-indent:-24px'>1.&nbsp; Punkt</p></div></body></html>",
      // Style elements, imports and media; a line height of px, which Qt hands down as CSS does.
      "<html><head><style>@import url(\"../css/extra.css\");\nbody { font-family: Verdana, sans-serif; font-size: 10pt; line-height: 40px; }\n"
      "h2 { color: #336; border-bottom: 2px solid #99c; }\n.box { margin: 10px 20px; padding: 8px; }\na:link { color: #c00; }\n"
      "table.grid td { border: 1px solid #888; padding: 2px 6px; }\n@media print { body { color: black; } }\n@media screen { .s { color: green; } }"
      "</style></head><body><h2>Formatiert</h2><div class=\"box\">Kasten <a href=\"x.htm\">Verweis</a></div><p class=\"s\">gr&uuml;n</p>"
      "<table class=\"grid\"><tr><td>1</td></tr></table><p style=\"white-space: pre\">  vor   formatiert  </p></body></html>",
  };
  // A page refused as too large would compare as a different document with no hint of the reason,
  // so this is asserted first.
  for (const std::string& page : pages) {
    const HelpPage sanitized = files.Sanitize(page);
    ASSERT_FALSE(sanitized.TooLarge) << page;
    SheetDocument original, handed;
    // The original names its sheets as its markup does, by relative path, while Files holds them
    // by resolved path. The handed document gets no sheets: whatever the page shows must come from
    // its own styles.
    original.Sheets = {{"../css/main.css", files.Sheets["/css/main.css"]}, {"../css/extra.css", files.Sheets["/css/extra.css"]}};
    EXPECT_EQ(Written(handed, sanitized.Html).toStdString(), Written(original, AsCss(page)).toStdString()) << page;
  }
}

// [SECTION] Values as Qt reads them

TEST(HelpPageSanitizerTest, ValuesAreClampedAndWrittenAsQtReadsThem) {
  Files files;
  // Four times as wide as high, so a lone height settles the width: height=100 gives 100 * 200 /
  // 50 = 400. With no attributes the picture's own 200 by 50 is written.
  files.Pictures["/html/wide.png"] = QSize(200, 50);
  // The font rows follow HTML's sizes 1 to 7 with 3 as the middle: size=9 counts as 7, written
  // "+4", and size=1 is written "-2". A step too far up, "+100", ends at "+4" as well, while "-1"
  // passes as it is.
  struct Row {
    const char* Page;
    const char* Written;  // found in what is handed to Qt
  };
  // Lengths that depend on the font use 13 px here: a line height of 2 is written as 26px, and an
  // indent of -2000em comes out at -780px, which is 60 em. 10pt/2 is 13.333 px twice, 26.667px;
  // 1cm is 37.795px at 96 px to the inch; 900px/40 is first cut to a 96 px font, then its lines to
  // 256px. A rowspan is cut to the rows the table has, so 1000 becomes 2.
  const Row rows[] = {
      {"<table><tr><td colspan=9999>x</td></tr></table>", "<td colspan=\"100\">"},
      {"<table><tr><td rowspan=1000>x</td></tr><tr><td>y</td></tr></table>", "<td rowspan=\"2\">"},
      {"<table><tr><td colspan=abc>x</td></tr></table>", "<td colspan=\"1\">"},
      {"<table cellspacing=1000 cellpadding=-4 border=nan><tr><td>x</td></tr></table>", "<table cellspacing=\"100\" cellpadding=\"0\">"},
      {"<table width=1e9 height=250%><tr><td width=\" 30% \">x</td></tr></table>", "<table width=\"4096\" height=\"100%\"><tr><td width=\"30%\">"},
      {"<img src=a.png width=1e9 height=-5>", "width=\"4096\" height=\"0\""},
      {"<img src=a.png width=inf height=9000000>", "width=\"4096\" height=\"4096\""},
      {"<img src=wide.png height=100>", "<img src=\"chm:/html/wide.png\" width=\"400\" height=\"100\">"},
      {"<img src=wide.png>", "width=\"200\" height=\"50\""},
      {"<img src=\"http://example.org/a.png\">", "<img src=\"chm-picture:none\" width=\"16\" height=\"16\">"},
      {"<font size=+100>x</font><font size=9>y</font><font size=1>z</font><font size=-1>w</font>",
       "<font size=\"+4\">x</font><font size=\"+4\">y</font><font size=\"-2\">z</font><font size=\"-1\">w</font>"},
      {"<p style=\"margin-top: 9000000px; line-height: 1e5px; font-size: 500pt; color: red\">x</p>",
       "<p style=\"margin-top: 1000px; font-size: 72pt; color: red;\">"},
      {"<p style=\"line-height: 100000px; text-indent: -2000em; position: absolute; -qt-block-indent: 9999\">x</p>",
       "<p style=\"line-height: 256px; -qt-line-height-type: fixed; text-indent: -780px;\">"},
      {"<p style=\"font: bold 900px/40 Arial; margin: 1cm 5000px\">x</p>", "<p style=\"font-style: normal; font-variant: normal; font-weight: bold; font-size: 96px; line-height: 256px; -qt-line-height-type: "
       "fixed; font-family: Arial; margin: 37.795px 1000px;\">"},
      // The font shorthand as its longhands, in any order before the size; a system font's name Qt reads as a family.
      {"<p style=\"font: small-caps 700 italic 10pt/2 'A B', serif\">x</p>",
       "<p style=\"font-style: italic; font-variant: small-caps; font-weight: 700; font-size: 10pt; line-height: 26.667px; "
       "-qt-line-height-type: fixed; font-family: &quot;A B&quot;, serif;\">x</p>"},
      {"<p style=\"font: caption; color: red\">x</p>", "<p style=\"color: red;\">x</p>"},
      {"<p style=\"width: 5000px; position: fixed\">x</p>", "<p>x</p>"},
      {"<body background=\"bg.png\" bgcolor=white><script>alert(1)</script>x</body>",
       "<body background=\"chm:/html/bg.png\" bgcolor=\"white\">x</body>"},
      {"<p onclick=\"x()\" lang=de data-x=1 class=\"a b\" id=k>x</p>", "<p id=\"k\">x</p>"},
      {"<ul><li class=checked>x</ul><pre class=language-cpp>y</pre>", "<li class=\"checked\">x</li></ul><pre class=\"language-cpp\">"},
      {"<weird:name>x</weird:name><a\"b>y</a\"b>", "<weird:name>x</weird:name><x-element>y</x-element>"},
      // What the declarations present, as Qt reads it; a colour that is not one names nothing.
      {"<body link=\"#080\"><a href=x>l</a></body>", "<a href=\"x\" style=\"color: #080;\">l</a>"},
      {"<body link=\"red; font-size: 100px\"><a href=x>l</a></body>", "<a href=\"x\">l</a>"},
      {"<table border=1 width=50% style=\"border: none; width: 5000px; border-spacing: 5000px 1px\"><tr><td>x</td></tr></table>",
       "<table border=\"0\" width=\"1000\" cellspacing=\"100\" style=\"border: none;\"><tr>"},
      {"<img src=wide.png width=10 style=\"height: 2em; width: auto\">", "width=\"10\" height=\"26\""},
      {"<body><p style=\"display: none\">gone</p><p style=\"display: none; display: block\">kept</p></body>", "<body><p>kept</p></body>"},
  };
  // Each expectation is a part of the page written, so a row shows one value without tying itself
  // to the rest of the markup. On a failure the whole written page is printed, as the part that
  // was looked for says little alone.
  for (const Row& row : rows) {
    const HelpPage page = files.Sanitize(row.Page);
    EXPECT_TRUE(page.Html.contains(QString::fromUtf8(row.Written))) << row.Page << "\n  " << page.Html.toStdString();
  }
}

// A block's lines are each as high as its line height, their baselines at one height in them as
// CSS's strut sets them, where nothing in them is taller than the block's own font; a picture,
// raised text or a larger font in them keeps each line at least that high, as CSS's grows.
TEST(HelpPageSanitizerTest, LinesOfABlockAreOfItsHeightWhereNothingInThemIsTaller) {
  // The type decides what Qt does with a taller piece in the line: "fixed" keeps the height
  // whatever the line holds, "minimum" lets the line grow. A wrong "fixed" would let tall content
  // run into the line above.
  struct Row {
    const char* Body;
    const char* Type;  // of the paragraph's line height
  };
  // Pairs that differ in one thing: smaller text leaves the lines fixed, larger text does not,
  // also when nested in a span. Larger text that is hidden, or that stands in the next block,
  // leaves the paragraph fixed. The picture is not listed in files, so it is 16 px high, lower
  // than the 24 px line, and still makes the type "minimum".
  const Row rows[] = {
      {"<p>x <small>y</small> x</p>", "fixed"},
      {"<p><span>x <small>y</small></span></p>", "fixed"},
      {"<p>x <font size=\"+3\">y</font></p>", "minimum"},
      {"<p>x <span><big>y</big></span></p>", "minimum"},
      {"<p>x <img src=wide.png></p>", "minimum"},
      {"<p>x<sup>2</sup></p>", "minimum"},
      {"<p>x <span style=\"display: none\"><big>y</big></span></p>", "fixed"},
      {"<p>x</p><div><big>y</big></div>", "fixed"},
  };
  const Files files;
  for (const Row& row : rows) {
    HelpPageSources sources = files.Sources();
    // With 16 px text the body's 1.5 comes to the 24px looked for below. The paragraph has no
    // style of its own, so the line height found in it must have been handed down from the body.
    sources.FontPx = 16;
    const HelpPage page = SanitizeHelpPage(QStringLiteral("<html><head><style>body { line-height: 1.5 }</style></head><body>") + QString::fromUtf8(row.Body) +
                                               QStringLiteral("</body></html>"), sources);
    const QString written = QStringLiteral("<p style=\"line-height: 24px; -qt-line-height-type: ") + QLatin1String(row.Type) + QStringLiteral(";\">");
    EXPECT_TRUE(page.Html.contains(written)) << row.Body << "\n  " << page.Html.toStdString();
  }
}

// Checks the result twice: the word is gone from the text handed over, and Qt's own reading of it
// gives each block a finite line height. The second check would also catch a spelling that the
// rows' expected text does not foresee.
TEST(HelpPageSanitizerTest, WordsQtReadsAsNumbersAreLeftOutOfStyles) {
  // Qt takes a line height of "nan" or "inf" as that number, and the lines after it never end.
  struct Row {
    const char* Page;
    const char* Written;  // found in what is handed to Qt
  };
  // The word goes whatever its case or sign, inside the font shorthand too, and when written with
  // an escape: \\61 is the letter a, so n\\61n spells nan. The declaration goes whole, its
  // neighbours stay. The last row holds the other side: "normal" starts with an n but is kept.
  const Row rows[] = {
      {"<p style=\"line-height: nan; color: red\">x</p>", "<p style=\"color: red;\">x</p>"},
      {"<p style=\"line-height: NaN 6\">x</p>", "<p>x</p>"},
      {"<p style=\"line-height: inf\">x</p>", "<p>x</p>"},
      {"<p style=\"line-height: -INF\">x</p>", "<p>x</p>"},
      {"<p style=\"font: 12px/nan serif\">x</p>", "<p>x</p>"},
      {"<p style=\"line-height: n\\61n\">x</p>", "<p>x</p>"},
      {"<p style=\"padding-right: nan 34pt; line-height: 2\">x</p>", "<p style=\"line-height: 26px; -qt-line-height-type: fixed;\">x</p>"},
      {"<style>p { line-height: inf; color: red }</style><p>x</p>", "<p style=\"color: red;\">x</p>"},
      {"<p style=\"line-height: normal; font-weight: bold\">x</p>", "<p style=\"line-height: normal; font-weight: bold;\">x</p>"},
  };
  for (const Row& row : rows) {
    const HelpPage page = Files().Sanitize(row.Page);
    EXPECT_TRUE(page.Html.contains(QString::fromUtf8(row.Written))) << row.Page << "\n  " << page.Html.toStdString();
    // Read without the sheet or picture sources, as the sanitized page alone has to be harmless to
    // lay out.
    QTextDocument document;
    document.setHtml(page.Html);
    // Walks the blocks in document order, those in table cells included. The check is on the
    // number Qt ended up with, so it does not depend on how the declaration was spelled.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
      EXPECT_TRUE(std::isfinite(block.blockFormat().lineHeight())) << row.Page;
  }
}

TEST(HelpPageSanitizerTest, TextAndAttributeValuesAreEscapedAgain) {
  // Traces: &#128; comes out as the euro sign, just as &#x20AC; does; an entity nobody knows stays
  // as text with its "&" escaped; the class is dropped and the paragraph left open gets its end
  // tag. The last &auml is read as a letter because the text ends there, the two before it are
  // not.
  const HelpPage page = Files().Sanitize(
      "<p title='a\"b &amp; c' class=\"x&quot;y\">&lt;b&gt; &amp;amp; &#60;i&#62; &unknown; &amp &#x20AC;&#128;&auml<b>&auml</b>&auml");
  // Single quotes keep entities as they stand; an entity ends at ";", a blank or the text's end.
  EXPECT_EQ(page.Html.toStdString(),
            "<p title=\"a&quot;b &amp;amp; c\">&lt;b&gt; &amp;amp; &lt;i&gt; &amp;unknown; &amp;amp "
            "\xe2\x82\xac\xe2\x82\xac&amp;auml<b>&amp;auml</b>\xc3\xa4</p>");
}

TEST(HelpPageSanitizerTest, WordsLongerThanTheLimitGetPlacesToBreak) {
  // 1,000 characters get breaks after 256, 512 and 768, so three; the 232 left need none. The word
  // stands in the title, the paragraph and the preformatted text, and of these the title gets no
  // breaks.
  const std::string word(1000, 'x');
  const HelpPage page = Files().Sanitize("<title>" + word + "</title><p>" + word + " <b>" + std::string(200, 'y') + "</b>" +
                                         std::string(100, 'z') + "</p><pre>" + word + "</pre>");
  // U+200B, the zero width space: Qt may wrap a line there, and it shows nothing where the line is
  // not wrapped.
  const QString breaks(QChar(0x200B));
  // In the text shown, after every 256 characters, across elements; not in the title.
  EXPECT_EQ(page.Html.count(breaks), 3 + 1 + 3);
  EXPECT_TRUE(page.Html.contains(QString::fromStdString("<title>" + word + "</title>")));
  EXPECT_TRUE(page.Html.contains(QString::fromStdString(std::string(256, 'x')) + breaks + u'x'));
  // The run is counted through the end of the bold element: 200 characters in it and 56 after it
  // make 256, so the break comes after the 56th z. Counting anew at each tag would let 300
  // characters stand unbroken.
  EXPECT_TRUE(page.Html.contains(QString::fromStdString(std::string(200, 'y') + "</b>" + std::string(56, 'z')) + breaks + u'z'));
}

TEST(HelpPageSanitizerTest, PlacesToBreakAPageHasAlreadyCountAsPlacesToBreak) {
  // The UTF-8 bytes of U+200B, the character the sanitizer itself puts in.
  const std::string zwsp = "\xe2\x80\x8b";
  struct Row {
    const char* Case;
    std::string Text;
    int Breaks;  // in the page written
  };
  // Breaks counts the page's own and the added ones together. After 256 characters and a break the
  // count starts again, so two runs of 256 need nothing more. With 300 characters before the
  // page's break, one is added after the 256th, which makes 2.
  const Row rows[] = {
      {"one after 256 characters", std::string(256, 'x') + zwsp + std::string(256, 'x'), 1},
      {"one after 100 characters", std::string(100, 'x') + zwsp + std::string(256, 'x'), 1},
      {"a run of them", std::string(256, 'x') + zwsp + zwsp + zwsp + std::string(256, 'x'), 3},
      {"one after 300 characters gets a further one", std::string(300, 'x') + zwsp + std::string(10, 'x'), 2},
  };
  for (const Row& row : rows) {
    const HelpPage page = Files().Sanitize("<p>" + row.Text + "</p>");
    EXPECT_EQ(page.Html.count(QChar(0x200B)), row.Breaks) << row.Case;
    // A second reading must add nothing. If breaks already there did not restart the count, each
    // reading of a written page would put in more of them.
    EXPECT_EQ(Files().Sanitize(page.Html.toStdString()).Html.toStdString(), page.Html.toStdString()) << row.Case;
  }
}

TEST(HelpPageSanitizerTest, CellsQtShowsInsideAHiddenElementAreBrokenAndCountedAsShown) {
  const std::string word(1000, 'x');
  // Shown is a claim about Qt, not about the sanitizer; the loop below checks it against Qt itself
  // before using it, so a row cannot rest on a wrong idea of what Qt shows.
  struct Row {
    const char* Case;
    std::string Page;
    bool Shown;  // by Qt, in the page written
  };
  // Qt's reader shows a table it makes up around a cell or row, and what it holds, wherever it stands.
  const Row rows[] = {
      {"a cell in the head", "<head><td>" + word + "</td></head>", true},
      {"a row in the head", "<head><tr><td>" + word + "</td></tr></head>", true},
      {"text after a cell in the head", "<head><td>a</td>" + word + "</head>", true},
      {"a cell in a span in the head", "<head><span><td>" + word + "</td></span></head>", true},
      {"text after a row in the title", "<title><tr><td>a</td></tr>" + word + "</title>", true},
      {"a table in the head", "<head><table><tr><td>" + word + "</td></tr></table></head>", false},
      {"a head in a cell in the head", "<head><td><head>" + word + "</head></td></head>", false},
  };
  for (const Row& row : rows) {
    const HelpPage page = Files().Sanitize("<html><body>" + row.Page + "</body></html>");
    QTextDocument document;
    document.setHtml(page.Html);
    // The word's 1,000 x are looked for in the text Qt shows: all of them there means shown, and
    // any other count means not. The other text in the rows has no x. It is asserted because the
    // next check makes sense only if this holds.
    ASSERT_EQ(document.toPlainText().count(u'x') == qsizetype(word.size()), row.Shown) << row.Case << "\n  " << page.Html.toStdString();
    // Shown text is broken like any other, three places for 1,000 characters. Hidden text gets
    // none, which shows that the sanitizer judges what is visible as Qt does, not by the element
    // named in the markup.
    EXPECT_EQ(page.Html.count(QChar(0x200B)), row.Shown ? 3 : 0) << row.Case;
  }
}

// [SECTION] Style sheets

TEST(HelpPageSanitizerTest, SheetsComeOutInTheElementsStylesWithWhatTheLayoutReads) {
  // Written holds several parts because one sheet is judged by more than one element: those a rule
  // must reach, and those it must leave alone, such as the bare "<div><p><span>" under a rule for
  // p.here.
  struct Row {
    const char* Case;
    const char* Css;
    std::vector<const char*> Written;  // found in the page handed to Qt
  };
  // In the row of selectors, "div > p + span ~ b" matches nothing: it asks for a span beside the
  // paragraph, and here the span stands inside it, so that b is written bare. The picture's path
  // is resolved from /html, hence "chm:/images/bg.png", while a picture on the web becomes
  // "chm-picture:none".
  const Row rows[] = {
      {"kept and left out", "p { color: red; width: 10px; -qt-block-indent: 3; margin: 0 0 5000px; }",
       {"<p id=\"k\" title=\"a b\" style=\"color: red; margin: 0px 0px 1000px;\""}},
      {"important, comments, case", "/* c */ P { COLOR: #0000C0 !important }", {"<p id=\"k\" title=\"a b\" style=\"color: #0000C0 !important;\">"}},
      {"a rule no element matches", ".missing { color: red }\np.here, table { color: blue }",
       {"<p id=\"k\" title=\"a b\" style=\"color: blue;\"", "<div><p><span>"}},
      {"selectors", "div > p + span ~ b, *.here, #k[title=\"a b\"]:hover, a:link { color: red }",
       {"<p id=\"k\" title=\"a b\" style=\"color: red;\"", "<a href=\"z\" style=\"color: red;\">",
        "<b>t</b>"}},
      {"media and other at-rules", "@media print { p { color: red } }\n@media screen, print { p { color: blue } }\n@page { margin: 1cm }\n"
       "@font-face { font-family: x; }\ni { color: green }",
       {"<i style=\"color: green;\">y</i>", "<p id=\"k\" title=\"a b\" style=\"color: blue;\""}},
      {"a selector that cannot be read costs its own rule", "p { color: red }\n}p{ color: blue }\nb { color: green }",
       {"<p id=\"k\" title=\"a b\" style=\"color: red;\"><b style=\"color: green;\">x</b>"}},
      {"an at-rule ends at its semicolon", "@namespace x;\np { color: red }\nb { color: green }",
       {"<p id=\"k\" title=\"a b\" style=\"color: red;\"><b style=\"color: green;\">x</b>"}},
      {"numbers Qt reads otherwise", "p { margin-top: 1e5px; margin-left: 5q; padding: 5px }", {"<p id=\"k\" title=\"a b\" style=\"padding: 5px;\""}},
      {"pictures", "p { background: url(../images/bg.png) red; } b { background-image: url(http://x/y.png) }",
       {"<p id=\"k\" title=\"a b\" style=\"background: url(&quot;chm:/images/bg.png&quot;) red;\"",
        "<b style=\"background-image: url(&quot;chm-picture:none&quot;);\">x</b>"}},
  };
  for (const Row& row : rows) {
    // One body serves all the rows: the first paragraph has a class, an id and a title to select
    // by, the second has none of them, and b occurs both in the first paragraph and beside a span.
    const HelpPage page =
        Files().Sanitize(std::string("<html><head><style>") + row.Css + "</style></head><body><p class=\"here\" id=\"k\" title=\"a b\"><b>x</b></p><i>y</i>"
                                                                         "<a href=\"z\">z</a><div><p><span>s</span><b>t</b></p></div></body></html>");
    // Once the rules have been turned into style attributes, neither the sheet nor the classes are
    // of further use, so neither may be left. The id and title stay, as the rows above expect.
    EXPECT_FALSE(page.Html.contains(QStringLiteral("<style")) || page.Html.contains(QStringLiteral("class="))) << row.Case;
    for (const char* written : row.Written)
      EXPECT_TRUE(page.Html.contains(QString::fromUtf8(written))) << row.Case << ": " << written << "\n  " << page.Html.toStdString();
  }
}

TEST(HelpPageSanitizerTest, SheetsAreFetchedOnceInQtsOrderWithinDepthAndSize) {
  Files files;
  // Each sheet has its imports first, then one rule for a class of its own name, so that the
  // sheet's rule matches the paragraph below, which has those names as classes.
  auto sheet = [&files](const std::string& Name, const std::string& Imports) {
    files.Sheets["/html/" + Name + ".css"] = QString::fromStdString(Imports + "." + Name + " { color: red; }");
  };
  // c.css is named twice, for print and for screen, and is expected once. With b.css importing
  // a.css back, this also makes a ring that fetching has to leave.
  sheet("a", "@import \"b.css\"; @import url(c.css) print; @import 'c.css' screen;");
  sheet("b", "@import \"a.css\"; @import \"d.css\";");
  sheet("c", "");
  sheet("d", "");
  sheet("f", "");
  // A chain: e0 imports e1, e1 imports e2 and so on, far deeper than is followed. The expected
  // list ends at e15, which makes sixteen sheets counted from e0.
  for (int k = 0; k < 40; ++k) sheet("e" + std::to_string(k), "@import \"e" + std::to_string(k + 1) + ".css\";");
  // 2,097,152 blanks before the rule. The sheet is in the expected list although it is so large,
  // because Fetched takes a name down when it is asked for.
  files.Sheets["/html/big.css"] = QString(2 << 20, u' ') + ".big { color: red; }";
  const std::string link = "<link rel=\"stylesheet\" type=\"text/css\" href=\"";
  // Order matters here: a.css is linked again last, after its first fetch, and d.css is linked
  // although b.css has already imported it, so a second fetch of either would show as an extra
  // name in the list.
  const HelpPage page = files.Sanitize("<html><head>" + link + "a.css\">" + link + "big.css\">" + link + "e0.css\">" + link + "a.css\">" +
                                       "<link rel=\"stylesheet\" href=\"d.css\"><link rel=\"alternate stylesheet\" type=\"text/css\" href=\"f.css\">"
                                       "</head><body><p class=\"a b c d big " +
                                       [] {
                                         // Gives the paragraph the classes e0 to e39, more than
                                         // are fetched, so the page need not know how deep the
                                         // imports are followed.
                                         std::string classes;
                                         for (int k = 0; k < 40; ++k) classes += " e" + std::to_string(k);
                                         return classes;
                                       }() +
                                       "\">x</p></body></html>");
  // Depth first as Qt imports, each name once, d from b and not again from the link naming it;
  // the big sheet and sixteen sheets deep are as far as they go; an alternate sheet is left off.
  std::vector<std::string> expected = {"/html/a.css", "/html/b.css", "/html/d.css", "/html/c.css", "/html/big.css"};
  for (int k = 0; k < 16; ++k) expected.push_back("/html/e" + std::to_string(k) + ".css");
  // The whole list is compared, so an extra fetch, a lost one and a change of order all fail. The
  // order is part of the result because later rules win over earlier ones of the same weight.
  EXPECT_EQ(*files.Fetched, expected);
  EXPECT_FALSE(page.Html.contains(QStringLiteral("<link")));
  EXPECT_TRUE(page.Html.contains(QStringLiteral("<p style=\"color: red;")) && !page.Html.contains(QStringLiteral("class="))) << page.Html.toStdString();
}

// [SECTION] Random pages

// Tag soup and mutated pages: nothing reads past its data, and a page written out reads back into
// itself, as Qt reads it.
TEST(HelpPageSanitizerTest, RandomPagesWriteOutPagesThatReadBackIntoThemselves) {
  // Whole tags, halves of constructs such as "&#" and a lone "<", and elements that change how the
  // text after them is read, like style, script, title and pre. Drawn at random, they nest
  // wrongly, stay open and cut each other off.
  const std::string pieces[] = {
      "<p>", "</p>", "<b>", "</b>", "<table>", "<tr>", "<td colspan=3>", "</td>", "</table>", "<li>", "<ul>", "</ul>", "<pre>\n",
      "\n</pre>", "<img src=a.png>", "<br>", "<!-- x -->", "<!DOCTYPE x>", "&amp;", "&#", "&", "<", ">", "\"", "'", "=", "/",
      "<style>p { color: red }</style>", "<style>", "</style>", "<link rel=stylesheet type=\"text/css\" href=a.css>", "<head>",
      "<body>", "<div style=\"margin: 5px\">", "</div>", "<font size=+2>", "word ", "  ", "\n", "<dl><dt>", "<dd>", "<td>", "<th>",
      "<caption>", "<script>", "</script>", "<title>", "<x:y>", "<a href='q'>", "</a>", "<meta name=qrichtext content=1>", "<",
  };
  // A set seed, and numbers taken with % straight from the generator, whose output the standard
  // lays down: the pages are the same in each run and with each library, so an iteration number in
  // a failure can be found again.
  std::mt19937 random(20250301);
  Files files;
  // The sheet names itself, so a page linking it also tries that fetching ends.
  files.Sheets["/html/a.css"] = "p { color: blue } @import 'a.css';";
  for (int iteration = 0; iteration < 2000; ++iteration) {
    std::string page;
    // Up to 59 pieces, none at all being possible too, so the empty page is tried as well.
    for (int k = int(random() % 60); k > 0; --k) page += pieces[random() % std::size(pieces)];
    // Up to three characters are overwritten with any value from 0 to 127, which breaks tags in
    // the middle. Staying below 128 keeps the page valid UTF-8, as the pieces are plain ASCII. The
    // check for an empty page is needed because the position is taken modulo its size.
    for (int k = int(random() % 4); k > 0 && !page.empty(); --k) page[random() % page.size()] = char(random() % 128);
    const HelpPage once = files.Sanitize(page);
    if (once.TooLarge) continue;
    // The same files serve both readings, so that a difference comes from the page and not from
    // its sources.
    const HelpPage twice = files.Sanitize(once.Html.toStdString());
    // Links to sheets are the first reading's own; the second finds them no more.
    QString expected = once.Html;
    // Taken out of both pages alike; a difference in anything else counts.
    expected.remove(QRegularExpression(QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"chm-sheet:\\d+\" />")));
    QString again = twice.Html;
    again.remove(QRegularExpression(QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"chm-sheet:\\d+\" />")));
    ASSERT_EQ(again.toStdString(), expected.toStdString()) << "iteration " << iteration << ": " << page;
  }
}

// [SECTION] Budgets

TEST(HelpPageSanitizerTest, PagesPastABudgetAreTooLargeAndPagesWithinAreNot) {
  Files files;
  // More files than any row names, all small, so that the row with many files is judged by their
  // number and not by their size.
  for (int k = 0; k < 300; ++k) files.Pictures["/html/p" + std::to_string(k) + ".png"] = QSize(10, 10);
  std::string distinct;
  // 2,000 rules for the same element that differ in their margin, so they cannot be taken as one
  // rule repeated.
  for (int k = 0; k < 2'000; ++k) distinct += "b { margin-left: " + std::to_string(k) + "px }\n";
  std::string manyFiles;
  // p0 to p256, one picture each, and thus far fewer pictures than the 1,000 from one file that
  // another row finds within the budget.
  for (int k = 0; k < 257; ++k) manyFiles += "<img src=\"p" + std::to_string(k) + ".png\">";
  struct Row {
    const char* Case;
    std::string Page;
    bool TooLarge;
  };
  // Rows come in pairs around a bound where they can. A span counts as the cells it covers: 1,000
  // rows of colspan 100 are 100,000 cells, and one row more is too much, though the markup has
  // just 1,001 td elements; two spans of 60 make 120 columns. 30,001 bold letters are 60,002
  // nodes, an element and its text each. 2,001 rules on 5,000 elements ask for some ten million
  // matches, 2,000 rules on 20 for 40,000.
  const Row rows[] = {
      {"100 columns", "<table><tr>" + Repeat("<td>x", 100) + "</table>", false},
      {"101 columns", "<table><tr>" + Repeat("<td>x", 101) + "</table>", true},
      {"spans past 100 columns", "<table><tr><td colspan=60>x<td colspan=60>y</table>", true},
      {"100,000 cells", "<table>" + Repeat("<tr><td colspan=100>", 1'000) + "</table>", false},
      {"100,100 cells", "<table>" + Repeat("<tr><td colspan=100>", 1'001) + "</table>", true},
      {"1,000 pictures", Repeat("<p><img src=\"p1.png\"></p>", 1'000), false},
      {"1,001 pictures", Repeat("<p><img src=\"p1.png\"></p>", 1'001), true},
      {"the same in paragraphs of their own", Repeat("<p><img src=\"p1.png\">" + Repeat("Wort ", 40) + "</p>", 500), false},
      {"100 pictures after it", "<p>" + Repeat("Wort ", 14'000) + Repeat("<img src=\"p1.png\">", 100) + "</p>", false},
      {"257 picture files", manyFiles, true},
      {"60,000 nodes", Repeat("<b>x</b>", 30'001), true},
      {"513 elements deep", Repeat("<div>", 513), true},
      {"7 tables deep", Repeat("<table><tr><td>", 7), true},
      {"the same in a smaller font", "<p>" + Repeat("x ", 30'000) + "</p>", false},
      {"7,000 items in lists of 100", Repeat("<ul>" + Repeat("<li>x", 100) + "</ul>", 70), false},
      // Every element takes every rule, in its style attribute.
      {"2,000 rules on 5,000 elements", "<style>" + Repeat("b { margin-left: 1px; color: red }\n", 1) + distinct + "</style><p>" + Repeat("<b>x</b>", 5'000), true},
      {"the same rules on 20", "<style>" + distinct + "</style><p>" + Repeat("<b>x</b>", 20), false},
  };
  for (const Row& row : rows) EXPECT_EQ(files.Sanitize(row.Page).TooLarge, row.TooLarge) << row.Case;
}

// [SECTION] Fonts and floats

// Each character of the page's text with the font Qt shows it in, raised or lowered as drawn.
std::vector<std::pair<QChar, QString>> FontsOfText(const QString& Html) {
  // The 13 px are the size the sanitizer reckons with in these tests, so relative sizes in a
  // sanitized page and in the page it came from start from the same font.
  QTextDocument document;
  QFont font = document.defaultFont();
  font.setPixelSize(13);
  document.setDefaultFont(font);
  document.setHtml(Html);
  std::vector<std::pair<QChar, QString>> out;
  // Listed by character, not by fragment: Qt may cut the same text into other fragments when the
  // markup around it differs, and two pages that look alike would then compare unequal.
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextCharFormat format = fragment.fragment().charFormat();
      // Raised and lowered text is drawn in a font of its own size although format.font() does not
      // say so, hence the alignment is made part of the key.
      const QString shown = format.font().toString() + u'/' + QString::number(format.verticalAlignment());
      for (const QChar c : fragment.fragment().text()) out.emplace_back(c, shown);
    }
  return out;
}

// Blanks count as well, so text between two spans adds the font it stands in.
std::set<QString> FontsOf(const QString& Html) {
  std::set<QString> fonts;
  for (const auto& [c, font] : FontsOfText(Html)) fonts.insert(font);
  return fonts;
}

// Pictures and tables Qt floats beside the text, and the pictures it shows at all.
std::pair<int, int> FloatsAndPictures(const QString& Html) {
  QTextDocument document;
  document.setHtml(Html);
  int floats = 0, pictures = 0;
  // The frames are walked with a list of those still to visit, so nesting costs no recursion. The
  // root frame is in the flow and adds nothing. Qt keeps a floated picture in a frame of its own,
  // which is why one walk finds both pictures and tables.
  std::vector<QTextFrame*> frames{document.rootFrame()};
  while (!frames.empty()) {
    QTextFrame* frame = frames.back();
    frames.pop_back();
    if (frame->frameFormat().position() != QTextFrameFormat::InFlow) ++floats;
    for (QTextFrame* child : frame->childFrames()) frames.push_back(child);
  }
  // Pictures are counted from the text, floated or not, so a picture taken out of the page shows
  // as a lower count, apart from one that merely lost its float.
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) pictures += fragment.fragment().charFormat().isImageFormat() ? 1 : 0;
  return {floats, pictures};
}

// Puts Count spans into one paragraph and passes each its index, from which the callers below work
// out a font that differs from span to span.
std::string Spans(std::size_t Count, const std::function<std::string(std::size_t)>& Span) {
  std::string out = "<p>";
  for (std::size_t k = 0; k < Count; ++k) out += Span(k);
  return out + "</p>";
}

TEST(HelpPageSanitizerTest, TextTakesNoMoreDistinctFontsThanTheBoundAsQtReadsThePage) {
  const std::string kFamilies[] = {"Arial", "Verdana", "Courier New", "Georgia", "Tahoma", "Times New Roman", "Helvetica", "Symbol"};
  // Three times the bound, so that even a row whose spans share sizes in pairs asks for more fonts
  // than are allowed.
  const std::size_t count = 3 * kMaxHelpFonts;
  auto n = [](std::size_t Value) { return std::to_string(Value); };
  struct Row {
    const char* Case;
    std::function<std::string(std::size_t)> Span;
  };
  // The first row steps through 90 sizes, 6 to 95 px, then goes on to the next weight: k = 0 is 6
  // px at 100, k = 89 is 95 px at 100, k = 90 is 6 px at 200. The rows in pt use sizes such as
  // 6.1000 and 6.1001, which differ too little to see and are still fonts of their own.
  const Row rows[] = {
      {"sizes in px and weights", [&](std::size_t k) { return "<span style=\"font-size: " + n(6 + k % 90) + "px; font-weight: " + n(100 * (1 + k / 90)) + "\">x </span>"; }},
      {"sizes in pt", [&](std::size_t k) { return "<span style=\"font-size: 6." + n(1000 + k) + "pt\">x </span>"; }},
      {"important sizes over the element's own", [&](std::size_t k) {
         // The important size wins although 9pt stands after it. Read in plain order, the spans
         // would seem to share one size and the bound would look kept.
         return "<span style=\"font-size: 6." + n(1000 + k) + "pt !important; font-size: 9pt\">x </span>";
       }},
      {"families, weights, styles and sizes",
       [&](std::size_t k) {
         // The index is split like digits: k = 100 gives family 100 % 8 = 4, Tahoma; weight 100 +
         // 100 * (12 % 9) = 400; 100 / 72 = 1, italic; and 10 px. The size grows after each 144
         // spans, once families, weights and styles are used up.
         return "<span style=\"font-family: '" + kFamilies[k % 8] + "'; font-weight: " + n(100 + 100 * (k / 8 % 9)) + "; font-style: " +
                (k / 72 % 2 ? "italic" : "normal") + "; font-size: " + n(10 + k / 144) + "px\">x </span>";
       }},
      {"small capitals", [&](std::size_t k) { return "<span style=\"font-variant: small-caps; font-size: 6." + n(1000 + k) + "pt\">x </span>"; }},
      {"raised and lowered", [&](std::size_t k) {
         // Two spans share a size, one raised and one lowered, so k = 0 and k = 1 are both
         // 6.1000pt and differ in their alignment alone.
         return std::string("<span style=\"vertical-align: ") + (k % 2 ? "sub" : "super") + "; font-size: 6." + n(1000 + k / 2) + "pt\">x </span>";
       }},
      {"sub and sup elements", [&](std::size_t k) { return std::string(k % 2 ? "<sub" : "<sup") + " style=\"font-size: " + n(6 + k / 2) + "px\">x </" + (k % 2 ? "sub>" : "sup>"); }},
      {"font elements, faces and steps", [&](std::size_t k) {
         // Five sizes and eight faces make 40 pairs, then the weight goes up by one: k = 39 has
         // weight 100, k = 40 has 101 and starts again with the first size and face.
         return "<font size=\"" + n(2 + k % 5) + "\" face=\"" + kFamilies[k / 5 % 8] + "\"><span style=\"font-weight: " + n(100 + k / 40) + "\">x </span></font>";
       }},
      {"big, small and sizes around them", [&](std::size_t k) {
         // Each span brings two fonts, its own for the "a" and a larger or smaller one worked out
         // from it for the "x". The second is written nowhere in the page, so counting the sizes
         // named would not find it.
         return "<span style=\"font-size: 6." + n(1000 + k) + "pt\">a <" + (k % 2 ? "big" : "small") + ">x </" + (k % 2 ? "big" : "small") + "></span>";
       }},
      {"the shorthand", [&](std::size_t k) { return std::string("<span style=\"font: ") + (k % 2 ? "italic " : "") + n(100 + 100 * (k / 2 % 9)) + " " + n(8 + k / 18) + "px '" + kFamilies[k % 8] + "'\">x </span>"; }},
  };
  for (const Row& row : rows) {
    const HelpPage page = Files().Sanitize(Spans(count, row.Span));
    ASSERT_FALSE(page.TooLarge) << row.Case;
    const std::vector<std::pair<QChar, QString>> shown = FontsOfText(page.Html);
    // The bound may change the font of text but not drop the text: there must be as many x as
    // there were spans.
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const auto& Each) { return Each.first == u'x'; }), std::ptrdiff_t(count)) << row.Case;
    EXPECT_LE(FontsOf(page.Html).size(), kMaxHelpFonts + 1) << row.Case;  // and the browser's, between the spans
    // The sanitizer's own count is checked beside Qt's, as it is the figure that the sanitizer
    // reports for the page.
    EXPECT_LE(page.Cost.Fonts, kMaxHelpFonts) << row.Case;
  }
}

TEST(HelpPageSanitizerTest, PagesOfAFewDozenFontsShowTheirTextInTheFontsTheyName) {
  std::string sizes;
  // 40 sizes, 8 to 47 px, in the third page: many fonts, yet few enough for the page to keep them
  // as they are.
  for (int k = 0; k < 40; ++k) sizes += "<span style=\"font-size: " + std::to_string(8 + k) + "px\">s" + std::to_string(k) + " </span>";
  // Fonts named in all the ways the sanitizer has to follow: by the element alone, by size and
  // face attributes, by the shorthand, in px and pt nested in each other, and by a word such as
  // "small" in raised text.
  const std::string pages[] = {
      "<h1>Planetengetriebe</h1><h2>Aufbau</h2><p>Das <b>Hohlrad</b> und <i>der Steg</i>, <code>z = 42</code>, <tt>x</tt>, <big>B</big> <small>s</small>.</p>"
      "<h3>Formeln</h3><p>i<sub>12</sub> = z<sup>2</sup>, <kbd>F1</kbd> <em>e</em> <strong>s</strong> <cite>c</cite></p><h4>a</h4><h5>b</h5><h6>c</h6>"
      "<pre>pre</pre><table><tr><th>Kopf</th><td>Zelle</td></tr></table>",
      "<p><font size=\"1\">1</font><font size=\"+2\" face=\"Arial\">2</font><font size=\"7\"><b>7</b></font></p>"
      "<p style=\"font: italic bold 12px Georgia\">short <span style=\"font-variant: small-caps\">caps</span></p>",
      "<p>" + sizes + "</p><p><span style=\"font-size: 12pt\">pt <span style=\"font-size: 14px\">px <span style=\"font-size: 10pt\">pt</span></span></span></p>",
      "<div style=\"font-family: Verdana; font-size: 13px\"><p>v <b>b <i>bi</i></b> <span style=\"vertical-align: super; font-size: small\">sup</span></p></div>",
  };
  for (const std::string& page : pages) {
    const HelpPage sanitized = Files().Sanitize(page);
    const QString html = QString::fromStdString("<html><body>" + page + "</body></html>");
    // Compares character by character, so the text and the font of each character must both be as
    // Qt reads them from the page unsanitized.
    EXPECT_EQ(FontsOfText(sanitized.Html), FontsOfText(html)) << page;
    // No element in these pages has a style after another attribute, so finding one would mean
    // that the sanitizer had added a style to bring the fonts within the bound, which pages this
    // small do not need.
    EXPECT_FALSE(sanitized.Html.contains(QStringLiteral("\" style=\""))) << sanitized.Html.toStdString();
  }
}

TEST(HelpPageSanitizerTest, PicturesAndTablesFloatUpToTheBoundAndStayInTheLinePastIt) {
  // 20 more than may float, so a row shows both what happens up to the bound and what happens past
  // it.
  const int past = int(kMaxHelpFloats) + 20;
  struct Row {
    const char* Case;
    std::string Page;
    int Floats;    // as Qt reads the page written
    int Pictures;
  };
  // Past the bound an element stays and loses its float: the pictures number the full count while
  // the floats stop at the bound. In the last row three of five float; the picture aligned to the
  // middle stays in the line, and so does the table with align=\"left\", which Qt does not float,
  // though it floats one by style.
  const Row rows[] = {
      {"pictures aligned left", Repeat("<img src=\"a.png\" width=\"16\" height=\"16\" align=\"left\">text ", std::size_t(past)), int(kMaxHelpFloats), past},
      {"pictures aligned right", Repeat("<img src=\"a.png\" align=\"RIGHT\" style=\"color: red\">text ", std::size_t(past)), int(kMaxHelpFloats), past},
      {"pictures floated by style", Repeat("<img src=\"a.png\" style=\"margin: 1px; float: left; color: red\">text ", std::size_t(past)), int(kMaxHelpFloats), past},
      {"pictures floated by a sheet", "<style>img { float: right }</style>" + Repeat("<img src=\"a.png\">text ", std::size_t(past)), int(kMaxHelpFloats), past},
      // Important declarations are written apart, last; they float as much.
      {"pictures floated by an important rule", "<style>img { float: right !important }</style>" + Repeat("<img src=\"a.png\" style=\"float: none\">text ", std::size_t(past)), int(kMaxHelpFloats), past},
      {"pictures floated by an important style", Repeat("<img src=\"a.png\" style=\"float: left !important; color: red\">text ", std::size_t(past)), int(kMaxHelpFloats), past},
      {"tables floated by style", Repeat("<table style=\"float: right\"><tr><td>x</td></tr></table>", std::size_t(past)), int(kMaxHelpFloats), 0},
      {"a few of each", "<img src=\"a.png\" align=\"left\"><img src=\"a.png\" style=\"float: right\"><img src=\"a.png\" align=\"middle\">"
                        "<table style=\"float: left\"><tr><td>x</td></tr></table><table align=\"left\"><tr><td>x</td></tr></table>", 3, 3},
  };
  for (const Row& row : rows) {
    const HelpPage page = Files().Sanitize(row.Page);
    ASSERT_FALSE(page.TooLarge) << row.Case;
    // Checked in Qt's reading of the page written, so a float the sanitizer overlooked, for
    // instance in an important declaration, shows here although its own count would be within the
    // bound.
    EXPECT_EQ(FloatsAndPictures(page.Html), std::make_pair(row.Floats, row.Pictures)) << row.Case;
    EXPECT_EQ(page.Cost.Floats, std::size_t(row.Floats)) << row.Case;
    // Within the bound the page floats what it names, as Qt reads it unsanitized.
    if (row.Floats < int(kMaxHelpFloats)) {
      // The page is wrapped in html and body for Qt as in the font tests. Beyond the bound the two
      // must differ, so this comparison is kept to the rows below it.
      EXPECT_EQ(FloatsAndPictures(page.Html), FloatsAndPictures(QString::fromStdString("<html><body>" + row.Page + "</body></html>"))) << row.Case;
    }
  }
}

// A ";" inside a quoted family or a picture's name ends no declaration: the float after it is
// counted, and past the bound taken out with nothing else.
TEST(HelpPageSanitizerTest, ASemicolonInAQuotedFamilyOrAPictureNameEndsNoDeclaration) {
  const std::size_t past = kMaxHelpFloats + 20;
  // One ";" in quotes and one in an unquoted url(): split at each ";", the text would fall into
  // pieces such as \"b'\" and \"d.png)\", and the float at the end might be missed or the wrong
  // piece removed.
  const std::string declarations = "font-family: 'a;b'; background-image: url(c;d.png); float: left";
  struct Row {
    const char* Case;
    std::string Page;
  };
  const Row rows[] = {
      {"in a style attribute", Repeat("<img src=\"a.png\" style=\"" + declarations + "\">text ", past)},
      {"important in a style attribute", Repeat("<img src=\"a.png\" style=\"" + declarations + " !important\">text ", past)},
      {"in a sheet", "<style>img { " + declarations + " }</style>" + Repeat("<img src=\"a.png\">text ", past)},
      {"in a sheet, important", "<style>img { " + declarations + " !important }</style>" + Repeat("<img src=\"a.png\">text ", past)},
  };
  for (const Row& row : rows) {
    const HelpPage page = Files().Sanitize(row.Page);
    ASSERT_FALSE(page.TooLarge) << row.Case;
    EXPECT_EQ(page.Cost.Floats, kMaxHelpFloats) << row.Case;
    EXPECT_EQ(FloatsAndPictures(page.Html), std::make_pair(int(kMaxHelpFloats), int(past))) << row.Case;
    // Counted over all the pictures, those past the bound included: taking out their float must
    // leave the family and, in the next check, the picture's name whole.
    EXPECT_EQ(page.Html.count(QStringLiteral("font-family: &quot;a;b&quot;;")), qsizetype(past)) << row.Case;
    EXPECT_EQ(page.Html.count(QStringLiteral("c;d.png&quot;)")), qsizetype(past)) << row.Case;
  }
}

// [SECTION] Attributes, rules and spacing

// The paragraph holding X as Qt shows it: its alignment or its text's colour; or how many
// pictures Qt floats.
std::string Shown(const QString& Html, std::string_view Property) {
  // Answered before the search for the paragraph, as a float belongs to the page and not to the
  // text around the X.
  if (Property == "floats") return std::to_string(FloatsAndPictures(Html).first);
  QTextDocument document;
  document.setHtml(Html);
  // Goes through the blocks until one has the X, table cells included. For the colour the X has to
  // be a fragment by itself, as it is inside its font element; text in the same format beside it
  // would join it and hide it from this search.
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (!block.text().contains(u'X')) continue;
    if (Property == "color")
      for (auto each = block.begin(); !each.atEnd(); ++each)
        if (each.fragment().text() == u"X") return each.fragment().charFormat().foreground().color().name().toStdString();
    if (Property != "align") continue;
    // The mask leaves out the vertical part of the alignment, which would keep the value from
    // matching any of the cases.
    switch (block.blockFormat().alignment() & Qt::AlignHorizontal_Mask) {
      case Qt::AlignLeft: return "left";
      case Qt::AlignHCenter: return "center";
      case Qt::AlignRight: return "right";
      default: return "other";
    }
  }
  // Equal to no value the rows expect, so a paragraph lost by the sanitizer fails the test instead
  // of passing for some alignment.
  return "not shown";
}

// What an element's attributes present weighs below every rule, and below its style attributes
// wherever they stand.
TEST(HelpPageSanitizerTest, RulesAndStylesWinOverWhatAttributesPresent) {
  struct Row {
    const char* Case;
    const char* Page;
    const char* Property;
    const char* Value;
  };
  // Two rows look alike and end differently: a rule for the cell beats the cell's own align, but a
  // rule for the parent div does not beat the paragraph's align, because the paragraph merely
  // inherits it and an inherited value gives way to anything said of the element itself.
  const Row rows[] = {
      {"a rule over align", "<style>p { text-align: left }</style><p align=\"center\">X</p>", "align", "left"},
      {"align with no rule", "<p align=\"center\">X</p>", "align", "center"},
      {"a style attribute before align", "<p style=\"text-align: right\" align=\"center\">X</p>", "align", "right"},
      {"a rule over a cell's align", "<style>td { text-align: right }</style><table><tr><td align=\"center\">X</td></tr></table>", "align", "right"},
      {"a heading's align under a rule for its class", "<style>.r { text-align: right }</style><h2 class=\"r\" align=\"left\">X</h2>", "align", "right"},
      {"the parent's rule under the element's align", "<style>div { text-align: right }</style><div><p align=\"center\">X</p></div>", "align", "center"},
      {"a rule over a font element's colour", "<style>font { color: green }</style><font color=\"red\">X</font>", "color", "#008000"},
      {"a rule over a picture's align", "<style>img { float: none }</style><p><img src=\"a.png\" align=\"left\">X</p>", "floats", "0"},
      {"a picture's align with no rule", "<p><img src=\"a.png\" align=\"left\">X</p>", "floats", "1"},
  };
  for (const Row& row : rows) {
    const HelpPage page = Files().Sanitize(row.Page);
    ASSERT_FALSE(page.TooLarge) << row.Case;
    EXPECT_EQ(Shown(page.Html, row.Property), row.Value) << row.Case << "\n  " << page.Html.toStdString();
    if (std::string_view(row.Property) == "floats") {
      // Once a rule has undone the align, the sanitizer must not count the picture as floating, or
      // it would use up the bound on pictures that stay in the line.
      EXPECT_EQ(std::to_string(page.Cost.Floats), row.Value) << row.Case;
    }
  }
}

// Laid out by Qt in 13 px text, lines WidthPx wide: the first line's natural width, of the first
// paragraph with text.
double FirstLineWidth(const QString& Html, double WidthPx = 0) {
  QTextDocument document;
  QFont font = document.defaultFont();
  font.setPixelSize(13);
  document.setDefaultFont(font);
  if (WidthPx > 0) document.setTextWidth(WidthPx + 2 * document.documentMargin());
  document.setHtml(Html);
  // Asking for the size makes Qt lay the document out; until then a block may have no lines, and
  // the loop below would find nothing to measure.
  document.size();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    if (!block.text().isEmpty() && block.layout()->lineCount() > 0) return block.layout()->lineAt(0).naturalTextWidth();
  return -1;
}

// Letter spacing widens every character, word spacing every blank, as CSS computes them at the
// element's font; Qt hands both down itself.
TEST(HelpPageSanitizerTest, LetterAndWordSpacingWidenTheTextAsCssComputesThem) {
  // WiderPx is the whole gain of the line: the spacing times the characters, or times the blanks
  // for word spacing.
  struct Row {
    const char* Case;
    const char* Page;
    const char* Unspaced;
    double WiderPx;
  };
  // \"Heading\" has 7 letters, so 3 px each make 21; \"text\" has 4, so 12. 0.25em of 20 px is 5
  // px, 20 in all; 3pt is 4 px, 16 in all. \"a b c\" has two blanks, so 10 px each make 20. In the
  // row with 10% and a bare 2, both are skipped and the 3px before them stands; the important 2px
  // beats the style's 5px and gives 8.
  const Row rows[] = {
      {"a heading's style attribute", "<h2 style=\"letter-spacing: 3px\">Heading</h2>", "<h2>Heading</h2>", 21},
      {"a rule", "<style>h2 { letter-spacing: 3px }</style><h2>Heading</h2>", "<h2>Heading</h2>", 21},
      {"the parent's style attribute", "<div style=\"letter-spacing: 3px\"><p>text</p></div>", "<p>text</p>", 12},
      {"the parent's rule", "<style>div { letter-spacing: 3px }</style><div><p>text</p></div>", "<p>text</p>", 12},
      {"em of the element's font", "<p style=\"font-size: 20px; letter-spacing: 0.25em\">text</p>", "<p style=\"font-size: 20px\">text</p>", 20},
      {"points", "<p style=\"letter-spacing: 3pt\">text</p>", "<p>text</p>", 16},
      {"what CSS does not read, left out", "<p style=\"letter-spacing: 3px; letter-spacing: 10%; letter-spacing: 2\">text</p>", "<p>text</p>", 12},
      {"normal within a spaced parent", "<div style=\"letter-spacing: 3px\"><p style=\"letter-spacing: normal\">text</p></div>", "<p>text</p>", 0},
      {"zero within a spaced parent", "<div style=\"letter-spacing: 3px\"><p style=\"letter-spacing: 0\">text</p></div>", "<p>text</p>", 0},
      {"inherit", "<div style=\"letter-spacing: 3px\"><p style=\"letter-spacing: 1px; letter-spacing: inherit\">text</p></div>", "<p>text</p>", 12},
      {"an important rule over a style attribute", "<style>p { letter-spacing: 2px !important }</style><p style=\"letter-spacing: 5px\">text</p>",
       "<p>text</p>", 8},
      {"word spacing", "<p style=\"word-spacing: 10px\">a b c</p>", "<p>a b c</p>", 20},
      {"word spacing in em", "<p style=\"font-size: 20px; word-spacing: 0.5em\">a b c</p>", "<p style=\"font-size: 20px\">a b c</p>", 20},
      {"word spacing of the parent's rule", "<style>div { word-spacing: 10px }</style><div><p>a b c</p></div>", "<p>a b c</p>", 20},
  };
  for (const Row& row : rows) {
    // Both pages go through the sanitizer, so that whatever else it changes is in both widths and
    // drops out of the difference.
    const HelpPage page = Files().Sanitize(row.Page), unspaced = Files().Sanitize(row.Unspaced);
    ASSERT_FALSE(page.TooLarge) << row.Case;
    EXPECT_NEAR(FirstLineWidth(page.Html) - FirstLineWidth(unspaced.Html), row.WiderPx, 0.01) << row.Case << "\n  " << page.Html.toStdString();
  }
}

// Qt's height of a page in 13 px text, its lines WidthPx wide, and its widest line.
std::pair<double, double> HeightAndWidestLine(const QString& Html, double WidthPx) {
  QTextDocument document;
  QFont font = document.defaultFont();
  font.setPixelSize(13);
  document.setDefaultFont(font);
  // Qt's text width takes in the document's margin on both sides, so the margins are added for the
  // lines themselves to be WidthPx wide.
  document.setTextWidth(WidthPx + 2 * document.documentMargin());
  document.setHtml(Html);
  double widest = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (int line = 0; line < block.layout()->lineCount(); ++line) widest = std::max(widest, block.layout()->lineAt(line).naturalTextWidth());
  return {document.size().height(), widest};
}

// However far spacing sets characters apart, blanks and characters of no width too, Qt lays the
// spacing out, and a line Qt does not wrap stays within the widest the writer lets it grow.
TEST(HelpPageSanitizerTest, SpacedTextTakesItsSpacingAndUnwrappedLinesStayWithinTheWidest) {
  const std::string zwsp = "\xe2\x80\x8b";
  // Narrow beside the text in the rows, so text that can wrap does so many times and its spacing
  // shows in the height.
  constexpr double kLinePx = 400;
  struct Row {
    const char* Case;
    std::string Page;
  };
  // As named, the preformatted x would make one line of 3,000 * 500 = 1,500,000 px, and the blanks
  // 2,000 * 300 = 600,000 px spread over many lines. Characters of no width matter because the
  // spacing after each one is still laid out: a writer going by glyph widths alone would take such
  // a line for empty.
  const Row rows[] = {
      {"characters of no width", "<p style=\"letter-spacing: 40px\">" + Repeat(zwsp, 3'000) + "</p>"},
      {"characters of no width in a cell", "<table><tr><td style=\"letter-spacing: 40px\">" + Repeat(zwsp, 2'000) + "</td></tr></table>"},
      {"blanks", "<p style=\"word-spacing: 300px\">" + Repeat("a ", 2'000) + "</p>"},
      {"letters among others", "<p>" + Repeat("word ", 200) + "<span style=\"letter-spacing: 1em\">" + Repeat("ab ", 500) + "</span></p>"},
      {"preformatted text", "<pre style=\"letter-spacing: 500px\">" + Repeat("x", 3'000) + "</pre>"},
  };
  Files files;
  const HelpPageSources sources = files.Sources();
  // Takes the declaration out up to the next \";\" or quote, in a style attribute as these rows
  // have it, and leaves the text and the elements as they were.
  static const QRegularExpression spacing(QStringLiteral("(letter|word)-spacing: [^\";]+"));
  for (const Row& row : rows) {
    const HelpPage page = SanitizeHelpPage(QString::fromStdString(row.Page), sources);
    // The same page without its spacing, to compare heights with.
    const HelpPage unspaced = SanitizeHelpPage(QString::fromStdString(row.Page).remove(spacing), sources);
    ASSERT_FALSE(page.TooLarge) << row.Case;
    const auto [heightPx, widestPx] = HeightAndWidestLine(page.Html, kLinePx);
    // Guards against keeping the lines short by dropping the spacing: the spaced page has to come
    // out higher than the plain one.
    EXPECT_GT(heightPx, HeightAndWidestLine(unspaced.Html, kLinePx).first) << row.Case;
    EXPECT_LE(widestPx, kMaxHelpLinePx) << row.Case;
  }
}

// Qt reads a margin's, padding's or indent's percentage as that many px: they are written in px of
// the width they are of, and a page so written says it is, so that the window writes it again
// for another width, and only then.
TEST(HelpPageSanitizerTest, PercentagesOfMarginsAreWrittenForTheWidthAndOnlyThoseMakeThePageTheWidths) {
  struct Row {
    const char* Css;
    const char* Written;  // where the style is written so
    bool OfWidth;
  };
  // Worked with a width of 750 px and a font of 16 px: 10% is 75px, 2% and 4% are 15px and 30px,
  // -20% is -150px. 3em is 48px and a line height of 150% is 24px; these depend on the font and
  // not on the width, so they do not make the page one written for its width.
  const Row rows[] = {
      {"p { margin-left: 10% }", "margin-left: 75px", true},
      {"p { padding: 2% 4% }", "padding: 15px 30px", true},
      {"p { text-indent: -20% }", "text-indent: -150px", true},
      {"p { margin-left: 3em }", "margin-left: 48px", false},
      {"p { line-height: 150% }", "line-height: 24px", false},
      {"p { font-size: 50% }", "", false},
      {"table { width: 50% }", "", false},
  };
  for (const Row& row : rows) {
    HelpPageSources sources = Files().Sources();
    sources.FontPx = 16;
    sources.WidthPx = 750;
    // The page has both a paragraph and a table, so that each row's rule has an element to match.
    const HelpPage page = SanitizeHelpPage(QString::fromStdString(std::string("<style>") + row.Css + "</style><p>x</p><table><tr><td>y</td></tr></table>"), sources);
    EXPECT_EQ(page.Cost.OfWidth, row.OfWidth) << row.Css;
    EXPECT_TRUE(page.Html.contains(QLatin1String(row.Written))) << row.Css << ": " << page.Html.toStdString();
    // Without a width there is nothing to take a percentage of, so even the rows with percentages
    // must not report a page that depends on the width.
    sources.WidthPx = 0;
    EXPECT_FALSE(SanitizeHelpPage(QString::fromStdString(std::string("<style>") + row.Css + "</style><p>x</p>"), sources).Cost.OfWidth)
        << row.Css << ", the width not given";
  }
}

}  // namespace
}  // namespace tavrix::test::HelpPageSanitizerTestFile
