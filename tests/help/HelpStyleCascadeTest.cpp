// The cascade the sanitizer resolves, with Qt as the oracle: a page laid out by Qt with its style
// sheets and the sanitized page, which names none, come out as the same document; the matching
// work is counted and bounded, and font families are bounded.
#include <gtest/gtest.h>

#include <QPixmap>
#include <QRegularExpression>
#include <QTextDocument>

#include <map>
#include <string>

#include "help/HelpPageSanitizer.h"
#include "tests/help/HelpFileBuilder.h"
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
       "b:first-child { color: yellow } i:!hover { color: red } span::before { color: red } code:enabled:!hover { color: green } "
       "p:link { font-size: 20px }",
       "<p><a href=\"x\">l<b>k</b></a><a name=\"y\">n</a></p><p>b <b>y?</b> <i>i</i> <span>s</span> <code>c</code></p>"},
      {"specificity, order and ties", "p { color: red } p { color: green } .a { color: blue } p.a { color: red } p { color: green !important } "
       "body p { font-weight: bold } p.a, p { font-style: italic }",
       "<p>g</p><p class=\"a\">r</p>"},
      {"media blocks weigh as the first rule", "@media screen { p { color: red } b { color: green } } p { color: blue } "
       "@media screen { p { color: yellow } } @media all { i { color: red } } @media print { b { color: blue } }",
       "<p>r <b>g</b> <i>i</i></p>"},
      {"inherited declarations and Qt's defaults", "body { font-family: Liberation Sans; font-size: 10pt; line-height: 140% } "
       "div { font-size: 20px; text-align: right } div { font-size: 14px } h1 { font-size: 12px } pre { margin-left: 2em } "
       "td { text-align: center } li { list-style: square }",
       "<div>a <h1>b</h1> <small>s</small> <big>B</big><pre>p</pre><code>c</code></div><table><tr><td>t</td><th>h</th></tr></table>"
       "<ul><li>l</li></ul><ol><li>o</li></ol><p><a href=\"x\">a</a><sub>s</sub><s>s</s><u>u</u></p>"},
      {"style attributes after the sheets", "p { margin-left: 2em; color: red } b { font-size: 30px }",
       "<p style=\"font-size: 24px\">x <b style=\"margin-left: 1em\">y</b></p><p style=\"color: green\" style=\"color: blue\">z</p>"},
      {"backgrounds and borders", "p { background: url(a.png) } td { border: 2px solid red; background-color: #eee } table { border-width: 3px }",
       "<p style=\"background-color: yellow\">x</p><table><tr><td style=\"border-left: 1px dotted blue\">c</td></tr></table>"},
  };
  for (const Row& row : rows) {
    const std::string page = std::string("<html><head><style>") + row.Css + "</style></head><body>" + row.Body + "</body></html>";
    const HelpPage sanitized = Sanitize(page);
    ASSERT_FALSE(sanitized.TooLarge) << row.Case;
    SheetDocument original, handed;
    EXPECT_EQ(Written(handed, sanitized.Html).toStdString(), Written(original, QString::fromStdString(page)).toStdString())
        << row.Case << "\n  " << sanitized.Html.toStdString();
    EXPECT_EQ(handed.SheetsAsked, 0) << row.Case;
  }
}

TEST(HelpStyleCascadeTest, SheetsApplyFromWhereQtReadsThemInItsOrder) {
  const std::map<std::string, QString> sheets = {
      {"/html/a.css", "@import 'b.css'; p { color: red } .x { color: green }"},
      {"/html/b.css", "p { color: blue } b { font-weight: normal }"},
      {"/html/c.css", "p { color: yellow } i { color: red }"},
  };
  const std::string pages[] = {
      // Linked and imported sheets weigh less than style elements whatever their places.
      "<html><head><style>p { color: green }</style><link rel=\"stylesheet\" type=\"text/css\" href=\"a.css\"></head>"
      "<body><p>g</p><p class=\"x\">x</p><b>b</b></body></html>",
      // A sheet applies only after its element, to elements Qt meets later.
      "<html><body><p>n</p><style>p { color: red }</style><p>r</p><link rel=\"stylesheet\" type=\"text/css\" href=\"c.css\">"
      "<div><p>r</p><i>i</i></div><style>@import 'a.css'; div p { color: green }</style><div><p>g</p></div></body></html>",
      // Equal rules of two sheets: the later sheet's stays.
      "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"b.css\"><link rel=\"stylesheet\" type=\"text/css\" href=\"c.css\">"
      "</head><body><p>y</p></body></html>",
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
      // What 400 ancestors hand down, kept again for each of 4,000 elements inside them.
      {"400 nested divs handing down ten declarations, 4,000 span b",
       "<style>div { color: red; font-size: 10px; font-style: italic; font-weight: bold; text-align: left; "
       "line-height: 120%; text-decoration: underline; white-space: normal; font-family: serif; list-style: disc }</style>" +
           Repeat("<div>", 400) + Repeat("<span><b>x</b></span>", 4'000) + Repeat("</div>", 400)},
  };
  for (const Row& row : rows) {
    const HelpPage page = Sanitize(row.Page);
    EXPECT_TRUE(page.TooLarge) << row.Case;
    EXPECT_EQ(page.Cost.StyleSteps, 0) << row.Case << ": matched before it was refused";
    EXPECT_GT(kHelpWork.StyleStep * page.Cost.StyleCharge, HelpPageBudget{}.Work) << row.Case;
  }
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
