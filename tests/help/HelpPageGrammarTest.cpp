// The pages the search for slow pages draws from the sanitizer's own tables: they name every row of
// those tables, so that what the sanitizer lets through is tried; the tables of selector relations
// and attribute tests are the ones the sheet reader reads by; and the sanitizer writes each such
// page out as a page that reads back into itself.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "help/HelpPageReader.h"
#include "help/HelpPageSanitizer.h"
#include "help/HelpStyleSheet.h"
#include "helpfiles/HelpPageGrammar.h"
#include "tests/help/TestPageSources.h"

namespace tavrix::test::HelpPageGrammarTestFile {
namespace {

std::set<std::string> NamedOverPages(int Pages, double Size) {
  std::set<std::string> named;
  for (int seed = 1; seed <= Pages; ++seed) named.merge(MakeGrammarPage(std::uint64_t(seed), Size).Named);
  return named;
}

TEST(HelpPageGrammarTest, PagesNameEveryRowOfTheSanitizersTables) {
  std::vector<std::string> wanted;
  for (const HelpElementRow& row : KnownHelpElements()) wanted.push_back("element:" + std::string(row.Name));
  for (const HelpAttributeRow& row : HelpAttributes()) wanted.push_back("attribute:" + std::string(row.Element) + "/" + row.Name);
  for (const StyleProperty& row : StyleProperties()) wanted.push_back("property:" + std::string(row.Name));
  for (const StyleUnitClamp& row : StyleUnitClamps()) wanted.push_back("unit:" + std::string(*row.Unit ? row.Unit : "none"));
  for (const char* name : StyleKnownPseudos()) wanted.push_back("pseudo:" + std::string(name));
  for (const char* name : StyleColourFunctions()) wanted.push_back("colour:" + std::string(name));
  for (const StyleRelationText& row : kStyleRelations) wanted.push_back("relation:" + std::string(row.Text));
  for (const StyleMatchText& row : kStyleMatches) wanted.push_back("match:" + std::string(row.Text));
  for (const GrammarCharacters& row : GrammarCharacterClasses()) wanted.push_back("characters:" + std::string(row.Name));
  const std::set<std::string> named = NamedOverPages(400, 40);
  for (const std::string& name : wanted) EXPECT_TRUE(named.count(name)) << name;
}

TEST(HelpPageGrammarTest, TheSheetReaderReadsRelationsAndAttributeTestsByTheirTables) {
  const StyleContext context;
  for (const StyleRelationText& row : kStyleRelations) {
    const StyleSheetText sheet = ReadStyleSheet(QStringLiteral("p %1 b { color: red }").arg(QLatin1String(row.Text)), context);
    ASSERT_EQ(sheet.Rules.size(), 1u) << row.Text;
    ASSERT_EQ(sheet.Rules[0].Selectors[0].Compounds.size(), 2u) << row.Text;
    EXPECT_EQ(sheet.Rules[0].Selectors[0].Compounds[0].ToNext, row.Kind) << row.Text;
  }
  for (const StyleMatchText& row : kStyleMatches) {
    const QString value = *row.Text ? QStringLiteral("k") : QString();
    const StyleSheetText sheet = ReadStyleSheet(QStringLiteral("p[title%1%2] { color: red }").arg(QLatin1String(row.Text), value), context);
    ASSERT_EQ(sheet.Rules.size(), 1u) << row.Text;
    ASSERT_EQ(sheet.Rules[0].Selectors[0].Compounds[0].Attributes.size(), 1u) << row.Text;
    EXPECT_EQ(sheet.Rules[0].Selectors[0].Compounds[0].Attributes[0].Kind, row.Kind) << row.Text;
  }
  // Not an attribute test Qt knows: the reader gives up on the rest of the sheet.
  EXPECT_TRUE(ReadStyleSheet(QStringLiteral("p[title!=k] { color: red }"), context).Rules.empty());
}

TEST(HelpPageGrammarTest, PagesOfTheGrammarWriteOutPagesThatReadBackIntoThemselves) {
  // A picture's name at the longest a value may be comes out longer, as the URL the browser
  // serves it by, and is left out when read again.
  int checked = 0;
  for (int seed = 1; seed <= 40; ++seed) {
    const GrammarPage made = GrammarWriter(std::uint64_t(seed), 30, {}).WithoutLongValues().Page();
    std::map<std::string, QString> sheets;
    for (const auto& [path, bytes] : made.Files) sheets[path] = QString::fromStdString(bytes);
    HelpPageSources sources = TestPageSources();
    sources.StyleSheet = [&sheets](const std::string& Path, std::size_t) -> std::optional<QString> {
      const auto found = sheets.find(Path);
      if (found == sheets.end()) return std::nullopt;
      return found->second;
    };
    const std::string page = "<html><head><title>t</title>" + made.Head + "</head><body>" + made.Body + "</body></html>";
    const HelpPage once = SanitizeHelpPage(QString::fromStdString(page), sources);
    if (once.TooLarge) continue;
    // What the sheets give an element may come out longer than a style attribute of the page
    // may be: Qt takes it whole, a second reading leaves it out.
    const QRegularExpression longStyle(QStringLiteral("style=\"[^\"]{%1,}\"").arg(HelpAttributeMaxLength(HelpAttributeValue::Style) + 1));
    if (once.Html.contains(longStyle)) continue;
    ++checked;
    const HelpPage twice = SanitizeHelpPage(once.Html, sources);
    // Links to sheets are the first reading's own; the second finds them no more.
    const QRegularExpression links(QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"chm-sheet:\\d+\" />"));
    QString expected = once.Html, again = twice.Html;
    expected.remove(links);
    again.remove(links);
    const auto [differs, _] = std::mismatch(expected.begin(), expected.end(), again.begin(), again.end());
    const qsizetype at = std::max<qsizetype>(0, differs - expected.begin() - 200);
    ASSERT_TRUE(again == expected) << "seed " << seed << ", first from " << at << ": " << expected.mid(at, 400).toStdString() << "\nagain: "
                               << again.mid(at, 400).toStdString();
  }
  EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace tavrix::test::HelpPageGrammarTestFile
