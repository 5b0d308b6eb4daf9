// Decoding of help pages and of the help file's strings: byte order marks, declared charsets,
// and the file's code page for text that declares none.
#include "help/HelpPageText.h"

#include <gtest/gtest.h>

namespace tavrix::test::HelpPageTextTestFile {
namespace {

QString Qs(const char* Utf8) { return QString::fromUtf8(Utf8); }

TEST(HelpPageTextTest, OurWindows1252TableCoversTheBytesLatin1LacksAndKeepsTheRest) {
  EXPECT_EQ(DecodeWindows1252("\x80\x84\x93\x94\x96\x97\x99\x9f"), Qs("€„“”–—™Ÿ"));
  EXPECT_EQ(DecodeWindows1252("Gr\xf6\xdf" "e \xe4\xfc\xc4\xd6\xdc"), Qs("Größe äüÄÖÜ"));
  // The five bytes windows-1252 leaves unassigned keep their C1 codes, as Windows maps them.
  EXPECT_EQ(DecodeWindows1252("\x81\x8d\x8f\x90\x9d"), QStringView(u"\u0081\u008d\u008f\u0090\u009d").toString());
  EXPECT_EQ(DecodeWindows1252(QByteArrayView("a\0b", 3)), QStringView(u"a\u0000b", 3).toString());
}

TEST(HelpPageTextTest, TheDeclaredCharsetIsFoundInTheFirstKilobyte) {
  struct Row {
    QByteArray Page;
    QByteArray Charset;
  };
  const Row rows[] = {
      {R"(<meta http-equiv="Content-Type" content="text/html; charset=windows-1252">)", "windows-1252"},
      {R"(<META CONTENT="text/html; CHARSET=UTF-8">)", "utf-8"},
      {R"(<meta charset="iso-8859-1">)", "iso-8859-1"},
      {R"(<meta charset='utf-8'>)", "utf-8"},
      {"<html><body>no charset</body></html>", ""},
      {QByteArray(1100, ' ') + "<meta charset=utf-8>", ""},
      {"charset=", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(HtmlCharset(row.Page), row.Charset) << row.Page.constData();
}

TEST(HelpPageTextTest, PagesDecodeByMarkThenCharsetThenTheFilesCodePage) {
  constexpr std::uint32_t kGerman = 0x0407;
  constexpr std::uint32_t kPolish = 0x0415;
  struct Row {
    const char* Case;
    QByteArray Page;
    std::uint32_t Lcid;
    QString Text;
  };
  const Row rows[] = {
      {"windows-1252 declared", "<meta charset=windows-1252>\x84\xe4\x93", kPolish, Qs("<meta charset=windows-1252>„ä“")},
      {"Latin-1 declared reads as windows-1252", "<meta charset=iso-8859-1>\x80", kGerman, Qs("<meta charset=iso-8859-1>€")},
      {"UTF-8 declared", "<meta charset=utf-8>\xc3\xa4", kGerman, Qs("<meta charset=utf-8>ä")},
      {"UTF-8 mark", "\xef\xbb\xbf\xc3\xa4", kGerman, Qs("ä")},
      {"nothing declared, German", "Zahnr\xe4" "der \x84" "x\x93", kGerman, Qs("Zahnräder „x“")},
      {"nothing declared, valid UTF-8", "Zahnr\xc3\xa4" "der", kGerman, Qs("Zahnräder")},
      {"nothing declared, Polish", "\xb9", kPolish, Qs("ą")},
      {"nothing declared, no locale", "\xe4", 0, Qs("ä")},
  };
  for (const Row& row : rows) EXPECT_EQ(DecodeHelpPage(row.Page, row.Lcid), row.Text) << row.Case;
}

TEST(HelpPageTextTest, NestingCountsTheElementsAsQtsReaderBuildsThem) {
  struct Row {
    const char* Page;
    int Elements;
    int Tables;
  };
  const Row rows[] = {
      {"<!DOCTYPE html><html><body><p>a</p></body></html>", 3, 0},
      {"<TABLE><TR><TD><table><tr><td>x</td></tr></table></TD></TR></TABLE>", 6, 2},
      // Left open: a paragraph or list item ends at the next one, cells, rows and definitions
      // find their place above.
      {"<p>a<p>b<p>c", 1, 0},
      {"<ul><li>a<li>b<ul><li>c<li>d</ul><li>e</ul>", 4, 0},
      {"<ul><li><b>a<li>b</ul>", 4, 0},
      {"<table><tr><td>a<td>b<th>c<tr><td>d<tbody><tr><td>e</table>", 4, 1},
      {"<dl><dt>a<dd>b<dt>c<dd>d</dl>", 3, 0},
      // A cell without a row gets a table and a row.
      {"<td>a<td>b", 3, 1},
      // An end tag closes whatever is still open inside its element; a stray one closes nothing.
      {"<div><b><i>x</div><div>y</div></span></div>", 3, 0},
      // Pictures, rules, line breaks, tags closed with "/" and comments add nothing.
      {"<p><br><img src=\"a.png\"><hr/><span/>x<!-- <div><div> --></p>", 1, 0},
      // Every "<" opens a tag, in scripts and titles too; quoted values hide what they hold.
      {"<script><div><div></script><div>x</div>", 3, 0},
      {"x < b>y<i>z", 2, 0},
      {"<a title=\"x>y<div>\"><b>z</b></a>", 2, 0},
      {"<\"table\"><\"tr\"><\"td\">x", 3, 1},
      {"<o:p><o:p></o:p></o:p>", 2, 0},
      // A name the reader only learns from an entity counts as a cell in a table of its own.
      {"<t&#97;ble>x", 3, 1},
      {"", 0, 0},
  };
  for (const Row& row : rows) {
    const HtmlNesting nesting = MeasureHtmlNesting(QString::fromUtf8(row.Page), 100);
    EXPECT_EQ(nesting.Elements, row.Elements) << row.Page;
    EXPECT_EQ(nesting.Tables, row.Tables) << row.Page;
  }
  // Measuring stops just past Stop, however deep the page goes.
  EXPECT_EQ(MeasureHtmlNesting(QString(QStringLiteral("<div>")).repeated(100'000), 10).Elements, 11);
  EXPECT_EQ(MeasureHtmlNesting(QString(QStringLiteral("<table><tr><td>")).repeated(100'000), 30).Tables, 11);
}

}  // namespace
}  // namespace tavrix::test::HelpPageTextTestFile
