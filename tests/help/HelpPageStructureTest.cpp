// The bounds a help page's shape is kept to: distinct anchor names, combining marks on one
// letter, runs without a place to break, lines Qt does not wrap, changes within a paragraph, row
// spans of deeply nested tables, the depth of tables beside the cells of a table and the work of
// cells Qt lays out once per row they span; and the pictures the help window decodes, by their
// content.
#include "help/HelpPageStructure.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "help/HelpPagePictures.h"
#include "help/HelpPageSanitizer.h"
#include "helpfiles/HelpFileBuilder.h"
#include "tests/help/TestPageSources.h"

namespace tavrix::test::HelpPageStructureTestFile {
namespace {

HelpPage Sanitize(const std::string& Page) { return SanitizeHelpPage(QString::fromUtf8(Page), TestPageSources()); }

std::vector<QString> Captured(const QString& Html, const QString& Pattern) {
  std::vector<QString> found;
  for (const QRegularExpressionMatch& match : QRegularExpression(Pattern).globalMatch(Html)) found.push_back(match.captured(1));
  return found;
}

// [SECTION] Anchors

TEST(HelpPageStructureTest, APageKeepsItsFirstThousandDistinctAnchorNamesAndIdsAndNoMore) {
  // Names and ids share one count; a name kept stays wherever it comes again.
  std::string page = "<p id=\"top\">x</p>";
  for (int k = 0; k < 700; ++k) page += "<a name=\"a" + std::to_string(k) + "\">x</a><b id=\"i" + std::to_string(k) + "\">y</b>";
  page += "<a name=\"top\">again</a><span id=\"a5\">again</span>";
  const HelpPage sanitized = Sanitize(page);
  ASSERT_FALSE(sanitized.TooLarge);
  const std::vector<QString> names = Captured(sanitized.Html, QStringLiteral(" (?:name|id)=\"([^\"]*)\""));
  const std::set<QString> distinct(names.begin(), names.end());
  EXPECT_EQ(distinct.size(), kMaxHelpAnchorNames);
  EXPECT_TRUE(distinct.contains(QStringLiteral("a499")));
  EXPECT_TRUE(distinct.contains(QStringLiteral("i498")));
  EXPECT_FALSE(distinct.contains(QStringLiteral("i499")));
  EXPECT_FALSE(distinct.contains(QStringLiteral("a699")));
  EXPECT_TRUE(sanitized.Html.contains(QStringLiteral("<a name=\"top\">again</a><span id=\"a5\">again</span>")));
  // What the left-out names stood on stays.
  EXPECT_TRUE(sanitized.Html.contains(QStringLiteral("<a>x</a><b>y</b>")));
}

// [SECTION] Combining marks

TEST(HelpPageStructureTest, AtMostThirtyCombiningMarksFollowOneLetter) {
  const std::string acute = "\xcc\x81", dotBelow = "\xcc\xa3", musical = "\xf0\x9d\x85\xa5";  // U+0301, U+0323, U+1D165
  const std::string selector = "\xef\xb8\x8f";                                                  // U+FE0F: combining class 0
  const std::string anusvara = "\xe0\xa4\x82", visarga = "\xe0\xa4\x83", circle = "\xe2\x83\x9d";  // marks of class 0
  const std::string graphemeJoiner = "\xcd\x8f";                                               // U+034F: shown as nothing
  struct Row {
    const char* Case;
    std::string Text;
    std::string Kept;
  };
  const Row rows[] = {
      {"a letter as authors write it", "e" + acute + dotBelow + " a" + acute, "e" + acute + dotBelow + " a" + acute},
      {"thirty marks", "a" + Repeat(acute, 30) + "b", "a" + Repeat(acute, 30) + "b"},
      {"forty marks", "a" + Repeat(acute, 40) + "b", "a" + Repeat(acute, 30) + "b"},
      {"marks of two classes", "a" + Repeat(acute + dotBelow, 20) + "b", "a" + Repeat(acute + dotBelow, 15) + "b"},
      {"marks outside the basic plane", "a" + Repeat(musical, 31), "a" + Repeat(musical, 30)},
      {"each letter its own thirty", Repeat("a" + Repeat(acute, 35), 3), Repeat("a" + Repeat(acute, 30), 3)},
      {"across elements", "a<b>" + Repeat(acute, 20) + "</b><i>" + Repeat(acute, 20) + "</i>",
       "a<b>" + Repeat(acute, 20) + "</b><i>" + Repeat(acute, 10) + "</i>"},
      {"extenders of class 0 are not marks", "a" + Repeat(selector, 40), "a" + Repeat(selector, 40)},
      {"a joiner of graphemes is not a mark", "a" + Repeat(graphemeJoiner, 40), "a" + Repeat(graphemeJoiner, 40)},
      {"nonspacing marks of class 0", "a" + Repeat(anusvara, 40) + "b", "a" + Repeat(anusvara, 30) + "b"},
      {"spacing marks", "a" + Repeat(visarga, 40) + "b", "a" + Repeat(visarga, 30) + "b"},
      {"enclosing marks", "a" + Repeat(circle, 40) + "b", "a" + Repeat(circle, 30) + "b"},
      {"marks of class 0 in turn with others", Repeat(acute + anusvara + dotBelow, 20), Repeat(acute + anusvara + dotBelow, 10)},
      {"marks of class 0 among marks", "a" + Repeat(anusvara + acute, 20) + "b", "a" + Repeat(anusvara + acute, 15) + "b"},
      {"marks without a letter", Repeat(acute + anusvara, 20), Repeat(acute + anusvara, 15)},
      {"a letter of Devanagari as authors write it", "\xe0\xa4\x95\xe0\xa5\x8d\xe0\xa4\xb7\xe0\xa4\xbf" + anusvara,
       "\xe0\xa4\x95\xe0\xa5\x8d\xe0\xa4\xb7\xe0\xa4\xbf" + anusvara},
  };
  for (const Row& row : rows) {
    const HelpPage page = Sanitize("<p>" + row.Text + "</p>");
    EXPECT_EQ(page.Html.toStdString(), "<p>" + row.Kept + "</p>") << row.Case;
  }
}

// [SECTION] Runs without a place to break

// The most characters in a row of the page as Qt reads it without a place Qt's layout may break;
// the spaces a line ends in hang past its end, and places to break written in are not counted.
qsizetype LongestRun(const QString& Html) {
  QTextDocument document;
  document.setHtml(Html);
  qsizetype longest = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (qsizetype from = 0, at = 0; at >= 0 && at < text.size(); from = at) {
      at = breaks.toNextBoundary();
      qsizetype end = at < 0 ? text.size() : at;
      while (end > from && text[end - 1] == u' ') --end;
      longest = std::max(longest, end - from - QStringView(text).sliced(from, end - from).count(QChar(0x200B)));
    }
  }
  return longest;
}

const std::string kNbsp = "\xc2\xa0";

TEST(HelpPageStructureTest, RunsWithoutAPlaceToBreakGetOneAsLongWordsDo) {
  struct Row {
    const char* Case;
    std::string Text;
  };
  const Row rows[] = {
      {"no-break spaces written as entities", Repeat("ab&nbsp;", 1'000)},
      {"no-break spaces as they are", Repeat("ab" + kNbsp, 1'000)},
      {"a letter and many no-break spaces", Repeat("W" + Repeat(kNbsp, 19), 100)},
      {"figure spaces", Repeat("12\xe2\x80\x87", 1'000)},
      {"narrow no-break spaces", Repeat("z.\xe2\x80\xaf" "B.", 1'000)},
      {"word joiners beside spaces", Repeat("ab\xe2\x81\xa0 \xe2\x81\xa0", 1'000)},
      {"zero-width no-break spaces beside spaces", Repeat("ab\xef\xbb\xbf \xef\xbb\xbf", 1'000)},
      {"spaces before exclamation marks", Repeat("a !", 1'000)},
      {"spaces after opening parentheses", Repeat("( ", 1'000)},
      {"line ends Qt folds into spaces", Repeat("(\n", 1'000)},
      {"across elements", Repeat("<b>ab&nbsp;</b><i>cd&nbsp;</i>", 300)},
      {"blanks Qt hides in link elements", Repeat(std::string(200, 'x') + "<link> </link>", 10)},
  };
  for (const Row& row : rows) {
    const HelpPage page = Sanitize("<p>" + row.Text + "</p>");
    ASSERT_FALSE(page.TooLarge) << row.Case;
    EXPECT_LE(LongestRun(page.Html), kMaxHelpWordLength) << row.Case;
  }
}

TEST(HelpPageStructureTest, WordsJoinedByAFewNoBreakSpacesAndHonestLinesComeOutAsTheyAre) {
  struct Row {
    const char* Case;
    std::string Page;
    std::string Kept;  // in the page written
  };
  const std::string listing = Repeat("\tif (Sonne.Drehzahl() != 0) Steg.Drehe(Hohlrad, " + std::string(120, 'x') + ");\n", 40);
  const std::string prose = Repeat("Das Hohlrad dreht sich mit dem Steg, wenn die Sonne festgehalten wird; ", 200);
  // "The ring gear turns with the carrier when the sun is held."
  const std::string korean = Repeat("\xed\x83\x9c\xec\x96\x91 \xea\xb8\xb0\xec\x96\xb4\xea\xb0\x80 \xea\xb3\xa0\xec\xa0\x95\xeb\x90\x98\xeb\xa9\xb4 "
                                    "\xeb\xa7\x81 \xea\xb8\xb0\xec\x96\xb4\xea\xb0\x80 "
                                    "\xec\xba\x90\xeb\xa6\xac\xec\x96\xb4\xec\x99\x80 \xed\x95\xa8\xea\xbb\x98 \xeb\x8f\x95\xeb\x8b\x88\xeb\x8b\xa4. ", 200);
  const Row rows[] = {
      {"a unit", "<p>10&nbsp;mm</p>", "<p>10" + kNbsp + "mm</p>"},
      {"an abbreviation", "<p>z.&nbsp;B. das Hohlrad</p>", "<p>z." + kNbsp + "B. das Hohlrad</p>"},
      {"a name held together", "<p>Gleichung&nbsp;(3)&nbsp;und&nbsp;Bild&nbsp;4 zeigen es</p>",
       "<p>Gleichung" + kNbsp + "(3)" + kNbsp + "und" + kNbsp + "Bild" + kNbsp + "4 zeigen es</p>"},
      {"a word of the longest length", "<p>" + std::string(256, 'x') + "</p>", "<p>" + std::string(256, 'x') + "</p>"},
      {"prose", "<p>" + prose + "</p>", "<p>" + prose + "</p>"},
      {"Korean prose", "<p>" + korean + "</p>", "<p>" + korean + "</p>"},
      {"a code listing", "<pre>" + listing + "</pre>", "<pre>" + listing + "</pre>"},
      {"a line of a few hundred characters kept whole", "<p style=\"white-space: nowrap\">" + prose.substr(0, 700) + "</p>",
       prose.substr(0, 700) + "</p>"},
      {"a long line in wrapped preformatted text", "<pre style=\"white-space: pre-wrap\">" + prose + "</pre>", prose + "</pre>"},
  };
  for (const Row& row : rows) {
    const HelpPage page = Sanitize(row.Page);
    ASSERT_FALSE(page.TooLarge) << row.Case;
    EXPECT_TRUE(page.Html.contains(QString::fromStdString(row.Kept))) << row.Case << "\n" << page.Html.left(400).toStdString();
  }
}

// The most characters of the page on one line where Qt's layout breaks lines only at a place to
// break, laid out as narrow as can be; the spaces a line ends in and places to break written in
// are not counted.
qsizetype LongestLaidOutRun(const QString& Html) {
  QTextDocument document;
  document.setHtml(Html);
  QTextOption option = document.defaultTextOption();
  option.setWrapMode(QTextOption::WordWrap);
  document.setDefaultTextOption(option);
  document.setTextWidth(1);
  document.documentLayout()->documentSize();
  qsizetype longest = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QString all = block.text();
    for (int k = 0; k < block.layout()->lineCount(); ++k) {
      const QTextLine line = block.layout()->lineAt(k);
      QStringView text = QStringView(all).sliced(line.textStart(), line.textLength());
      while (!text.isEmpty() && text.back() == u' ') text.chop(1);
      longest = std::max(longest, text.size() - text.count(QChar(0x200B)));
    }
  }
  return longest;
}

TEST(HelpPageStructureTest, RunsGetAPlaceToBreakWhereQtsLayoutBreaksLinesNotJustWhereUnicodeAllowsIt) {
  struct Row {
    const char* Case;
    std::string Text;
  };
  const std::string hangul = "\xea\xb0\x80", jamo = "\xe3\x84\xb1", thai = "\xe0\xb8\x81";  // U+AC00, U+3131, U+0E01
  const std::string ypogegrammeni = "\xcd\x85", acute = "\xcc\x81", zeroWidthSpace = "\xe2\x80\x8b";
  // Korean and Thai in turn, marks of other scripts on their letters.
  const std::string inTurn = ypogegrammeni + hangul + "\xe0\xb8\xb4" + ypogegrammeni + hangul + thai + "\xcc\x88\xed\x95\x9c\xe0\xb8\xb2" + acute +
                             "\xed\x95\x9c" + thai + "\xcc\x88\xea\xb8\x80\xe0\xb8\xb4" + ypogegrammeni;
  const Row rows[] = {
      // Qt's layout takes Korean for letters, breaking it only at blanks.
      {"Korean without blanks", Repeat(hangul, 1'000)},
      {"Korean jamo without blanks", Repeat(jamo, 1'000)},
      {"Korean and Thai in turn", Repeat(hangul + thai, 500)},
      {"Korean and Latin in turn", Repeat(hangul + "a", 500)},
      {"Korean across elements", Repeat("<b>" + hangul + "</b><i>" + hangul + "</i>", 300)},
      // No line breaks before a mark on the letter before it.
      {"letters with marks", "x" + Repeat("a" + ypogegrammeni, 500)},
      {"zero-width spaces before marks", Repeat(std::string(200, 'a') + zeroWidthSpace + acute, 10)},
      {"scripts in turn with marks", Repeat(inTurn, 100)},
  };
  for (const Row& row : rows) {
    const HelpPage page = Sanitize("<p>" + row.Text + "</p>");
    ASSERT_FALSE(page.TooLarge) << row.Case;
    // A place to break goes after the marks on the letter that ends the run.
    EXPECT_LE(LongestLaidOutRun(page.Html), kMaxHelpWordLength + kMaxHelpCombiningMarks) << row.Case;
  }
}

// [SECTION] Lines Qt does not wrap

// The widest line of the page as Qt lays it out at 300 px, in px.
double WidestLine(const QString& Html) {
  QTextDocument document;
  document.setHtml(Html);
  document.setTextWidth(300);
  document.documentLayout()->documentSize();
  double widest = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (int line = 0; line < block.layout()->lineCount(); ++line)
      widest = std::max(widest, block.layout()->lineAt(line).naturalTextWidth());
  return widest;
}

TEST(HelpPageStructureTest, LinesQtDoesNotWrapBreakWhereTheyGrowPastTheWidestLine) {
  struct Row {
    const char* Case;
    std::string Page;
  };
  const std::string prose = Repeat("Das Hohlrad dreht sich mit dem Steg. ", 600);
  const Row rows[] = {
      {"a tab and a long line", "<pre>\t" + std::string(20'000, 'x') + "</pre>"},
      {"tabs", "<pre>" + std::string(3'000, '\t') + "x</pre>"},
      {"a paragraph that does not wrap", "<p style=\"white-space: nowrap\">" + prose + "</p>"},
      {"nobr", "<p><nobr>" + prose + "</nobr></p>"},
      {"preformatted by style", "<div style=\"white-space: pre\">" + std::string(20'000, 'x') + "</div>"},
      {"not wrapped by a sheet", "<style>p { white-space: nowrap }</style><p>" + prose + "</p>"},
      // An important mode wins over the element's own style, as the cascade writes it.
      {"not wrapped by an important rule", "<style>p { white-space: nowrap !important }</style><p style=\"white-space: normal\">" + prose + "</p>"},
      {"preformatted by an important style", "<p style=\"white-space: pre !important; white-space: normal\">" + std::string(20'000, 'x') + "</p>"},
  };
  for (const Row& row : rows) {
    const HelpPage page = Sanitize(row.Page);
    ASSERT_FALSE(page.TooLarge) << row.Case;
    EXPECT_LE(WidestLine(page.Html), kMaxHelpLinePx) << row.Case;
  }
}

// [SECTION] Changes within a paragraph

// [SECTION] Tables

// Depth tables inside one another, each a cell spanning two rows around the next.
std::string SpannedTables(int Depth, const std::string& Inside) {
  std::string page = Inside;
  for (int k = 0; k < Depth; ++k) page = "<table><tr><td rowspan=\"2\">" + page + "</td><td>a</td></tr><tr><td>b</td></tr></table>";
  return page;
}

TEST(HelpPageStructureTest, CellsSpanRowsOnlyWhereTablesNestAtMostThreeDeep) {
  struct Row {
    const char* Case;
    std::string Page;
    int Spanning;  // cells written spanning two rows
  };
  const Row rows[] = {
      {"one table", SpannedTables(1, "x"), 1},
      {"three deep, as authors nest them", SpannedTables(3, "x"), 3},
      {"four deep", SpannedTables(4, "x"), 0},
      {"six deep", SpannedTables(6, "x"), 0},
      {"three deep beside four deep", SpannedTables(3, "x") + SpannedTables(4, "y"), 3},
      {"a table of one row around three deep", "<table><tr><td>" + SpannedTables(3, "x") + "</td></tr></table>", 0},
      {"three deep in a list", "<ul><li>" + SpannedTables(3, "x") + "</li></ul>", 3},
  };
  for (const Row& row : rows) {
    const HelpPage page = Sanitize(row.Page);
    ASSERT_FALSE(page.TooLarge) << row.Case;
    EXPECT_EQ(page.Html.count(QStringLiteral("rowspan=\"2\"")), row.Spanning) << row.Case;
  }
}

// How deeply Qt's document nests the page's tables.
int TablesNestedByQt(const std::string& Page) {
  QTextDocument document;
  document.setHtml(QString::fromUtf8(Page));
  std::function<int(QTextFrame*)> deepest = [&](QTextFrame* Frame) {
    int depth = 0;
    for (QTextFrame* child : Frame->childFrames()) depth = std::max(depth, deepest(child) + (qobject_cast<QTextTable*>(child) ? 1 : 0));
    return depth;
  };
  return deepest(document.rootFrame());
}

TEST(HelpPageStructureTest, TablesBesideTheCellsOfATableCountAsDeepAsQtNestsThem) {
  // Qt leaves its cursor in the last cell of a table standing beside the cells of the table
  // around it, so the next such table goes inside it, until a cell of the table around begins.
  const std::string cell = "<table><tr><td>b</td><td>c</td></tr></table>";
  struct Row {
    const char* Case;
    std::string Page;
    int Tables;  // as Qt nests them
  };
  const Row rows[] = {
      {"tables in one cell", "<table><tr><td>" + Repeat(cell, 3) + "</td></tr></table>", 2},
      {"tables beside the cells", "<table><tr><td>a</td></tr>" + Repeat(cell, 3) + "</table>", 4},
      {"tables beside the cells in a row", "<table><tr><td>a</td>" + Repeat(cell, 3) + "</tr></table>", 4},
      {"text between the tables beside the cells", "<table><tr><td>a</td></tr>" + Repeat("<p>x</p>" + cell, 3) + "</table>", 4},
      {"a row between the tables beside the cells", "<table><tr><td>a</td></tr>" + cell + "<tr><td>e</td></tr>" + cell + "</table>", 2},
      {"cells without rows closing tables they do not stand in",
       Repeat("<table><tr><td>a</tr><td>b</table><td>c</table>", 2), 6},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(TablesNestedByQt(row.Page), row.Tables) << row.Case;
    const HelpPage page = Sanitize(row.Page);
    EXPECT_EQ(page.Cost.Tables, row.Tables) << row.Case;
    EXPECT_FALSE(page.TooLarge) << row.Case;
  }
  // Fourteen of them take Qt seconds at every width, as fourteen tables inside one another do.
  const std::string sentence = "Das Hohlrad dreht sich langsamer als die Sonne, wenn der Steg festgehalten wird. ";
  const std::string chained = "<table><tr><td>" + sentence + "</td></tr>" + Repeat("<table><tr><td>" + sentence + "</td></tr></table>", 14) + "</table>";
  EXPECT_EQ(TablesNestedByQt(chained), 15);
  EXPECT_TRUE(Sanitize(chained).TooLarge);
}

// [SECTION] Pictures

TEST(HelpPageStructureTest, PicturesAreDecodedOnlyInTheRasterFormatsOfHelpFilesToldByTheirContent) {
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  // A GIF of one pixel: Qt cannot write GIF.
  const std::string gif("\x47\x49\x46\x38\x39\x61\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff\x21\xf9\x04\x01\x00\x00\x00\x00\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x01\x44\x00\x3b", 42);
  const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\"><rect width=\"20\" height=\"10\"/></svg>";
  struct Row {
    const char* Name;
    std::string Bytes;
    QSize Decoded;  // empty: not decoded
  };
  const Row rows[] = {
      {"a.png", EncodedPicture(image, "PNG"), {20, 10}},
      {"a.jpg", EncodedPicture(image, "JPEG"), {20, 10}},
      {"a.bmp", EncodedPicture(image, "BMP"), {20, 10}},
      {"a.ico", EncodedPicture(image, "ICO"), {20, 10}},
      {"a.gif", gif, {1, 1}},
      {"png-named.gif", EncodedPicture(image, "PNG"), {20, 10}},
      // Formats Qt reads by itself or by a plugin, which help files do not hold.
      {"a.ppm", EncodedPicture(image, "PPM"), {}},
      {"ppm-named.png", EncodedPicture(image, "PPM"), {}},
      {"a.xpm", EncodedPicture(image, "XPM"), {}},
      {"a.xbm", EncodedPicture(image.convertToFormat(QImage::Format_Mono), "XBM"), {}},
      {"a.svg", svg, {}},
  };
  std::map<std::string, std::string> files;
  for (const Row& row : rows) files[row.Name] = row.Bytes;
  HelpPagePictures pictures([&](const std::string& Path, std::size_t) -> std::optional<std::vector<std::uint8_t>> {
    const std::string& bytes = files.at(Path);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  });
  for (const Row& row : rows) {
    ASSERT_FALSE(row.Bytes.empty()) << row.Name;
    const double before = pictures.Work();
    EXPECT_EQ(pictures.Size(row.Name), row.Decoded.isEmpty() ? MissingHelpPicture().size() : row.Decoded) << row.Name;
    // Read either way; decoded only in those formats.
    const double decoded = row.Decoded.isEmpty() ? 0 : row.Decoded.width() * row.Decoded.height();
    EXPECT_NEAR(pictures.Work() - before, kHelpWork.PictureByte * double(row.Bytes.size()) + kHelpWork.StoredPixel * decoded, 1e-9)
        << row.Name;
  }
}

// A reader over Files that keeps to the length it is given, as the help file's does.
HelpPagePictures::Reader FilesReader(const std::map<std::string, std::string>& Files, std::vector<std::string>* Asked = nullptr) {
  return [&Files, Asked](const std::string& Path, std::size_t MaxBytes) -> std::optional<std::vector<std::uint8_t>> {
    if (Asked) Asked->push_back(Path);
    const std::string& bytes = Files.at(Path);
    if (bytes.size() > MaxBytes) return std::nullopt;
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  };
}

TEST(HelpPageStructureTest, OnlyThePixelsOfPicturesDecodedAreCounted) {
  const std::map<std::string, std::string> files = {{"a.png", PngPicture(30, 10)}, {"b.png", PngPicture(20, 20)}, {"c.png", PngPicture(10, 10)}};
  HelpPictureBudget budget;
  budget.PagePixels = 300;  // a.png spends what the page may keep
  HelpPagePictures pictures(FilesReader(files), budget);
  EXPECT_EQ(pictures.Size("a.png"), QSize(30, 10));
  EXPECT_EQ(pictures.Size("b.png"), MissingHelpPicture().size());
  EXPECT_EQ(pictures.Size("c.png"), MissingHelpPicture().size());
  const double bytes = double(files.at("a.png").size() + files.at("b.png").size() + files.at("c.png").size());
  EXPECT_DOUBLE_EQ(pictures.Work(), kHelpWork.PictureByte * bytes + kHelpWork.StoredPixel * 300);
}

TEST(HelpPageStructureTest, PicturesPastTheWorkLeftAreNeitherReadNorDecodedAndCostWhatTheyTook) {
  const std::map<std::string, std::string> files = {{"small.png", PngPicture(10, 10)}, {"wide.png", PngPicture(400, 100)},
                                                    {"large.bmp", std::string(100'000, 'B')}};
  const double small = kHelpWork.PictureByte * double(files.at("small.png").size()) + kHelpWork.StoredPixel * 100;
  const double wideBytes = kHelpWork.PictureByte * double(files.at("wide.png").size());
  struct Row {
    const char* Name;
    double Work;       // the budget of work
    double Pixels;     // of one picture
    QSize Wide;        // what wide.png shows at
    double WideWork;   // what wide.png costs
  };
  const Row rows[] = {
      {"room for all", 1e9, 4e6, {400, 100}, wideBytes + kHelpWork.StoredPixel * 40'000},
      {"decoded smaller: scaled too", 1e9, 10'000, {400, 100}, wideBytes + (kHelpWork.StoredPixel + kHelpWork.ScaledPixel) * 40'000},
      {"read, too many pixels left to decode", small + wideBytes + 1'000, 4e6, MissingHelpPicture().size(), wideBytes},
      {"too long to read", small + wideBytes - 1, 4e6, MissingHelpPicture().size(), 0},
  };
  for (const Row& row : rows) {
    std::vector<std::string> asked;
    HelpPictureBudget budget;
    budget.Work = row.Work;
    budget.PicturePixels = row.Pixels;
    HelpPagePictures pictures(FilesReader(files, &asked), budget);
    EXPECT_EQ(pictures.Size("small.png"), QSize(10, 10)) << row.Name;
    EXPECT_EQ(pictures.Size("wide.png"), row.Wide) << row.Name;
    EXPECT_DOUBLE_EQ(pictures.Work(), small + row.WideWork) << row.Name;
    EXPECT_LE(pictures.Work(), row.Work) << row.Name;
  }
  // Nothing is asked of the file once the work is spent.
  HelpPictureBudget spent;
  spent.Work = small;
  std::vector<std::string> asked;
  HelpPagePictures pictures(FilesReader(files, &asked), spent);
  pictures.Size("small.png");
  pictures.Size("large.bmp");
  EXPECT_EQ(asked, std::vector<std::string>{"small.png"});
}

TEST(HelpPageStructureTest, EveryPictureThePageNamesIsPaidForBeforeQtLaysItOut) {
  // Pictures of a given size and backgrounds are only asked for by Qt as it lays the page out or
  // paints it; the page's cost must hold them already.
  const std::map<std::string, std::string> files = {{"/html/a.png", PngPicture(40, 40)}, {"/html/b.png", PngPicture(50, 20)},
                                                    {"/html/c.png", PngPicture(30, 30)}, {"/html/d.png", PngPicture(20, 20)}};
  HelpPagePictures pictures(FilesReader(files));
  HelpPageSources sources = TestPageSources();
  sources.PictureSize = [&](const std::string& Path) { return pictures.Size(Path); };
  sources.PictureWork = [&] { return pictures.Work(); };
  const HelpPage page = SanitizeHelpPage(QStringLiteral("<body background=\"a.png\"><img src=\"b.png\" width=\"9\" height=\"9\">"
                                                        "<table><tr><td background=\"c.png\">x</td></tr></table>"
                                                        "<p style=\"background-image:url(d.png)\">y</p>"),
                                         sources);
  ASSERT_FALSE(page.TooLarge);
  double expected = 0;
  for (const auto& [path, bytes] : files) expected += kHelpWork.PictureByte * double(bytes.size());
  expected += kHelpWork.StoredPixel * (1600 + 1000 + 900 + 400);
  EXPECT_DOUBLE_EQ(page.Cost.PictureWork, expected);
  EXPECT_DOUBLE_EQ(pictures.Work(), expected);
}

}  // namespace
}  // namespace tavrix::test::HelpPageStructureTestFile
