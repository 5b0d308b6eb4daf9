/*
 * Tracks the font that a run of CSS declarations leads to, and writes the declarations that lead
 * from one such font to another. ApplyFontDeclarations splits each declaration and folds it into a
 * ShownFont; FontChange compares two of these and returns only what differs, or nothing where the
 * difference cannot be written. FontDistance puts a number on how unlike two fonts are.
 */
#include "help/HelpPageFonts.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "help/HelpStyleSheet.h"

namespace tavrix {
namespace {

// The size keywords Qt reads, as steps of the browser's font.
constexpr const char* kSizeWords[] = {"small", "medium", "large", "x-large", "xx-large"};
// The step of the first word, so "small" is -1, "medium" 0 and "xx-large" 3.
constexpr int kFirstSizeWordStep = -1;

// Keyword step, pixels and points are kept side by side: setting one does not clear the others,
// and FontChange decides which counts. A value in another form, such as "120%", changes nothing.
void ApplyFontSize(ShownFont& Font, QStringView Value) {
  for (int k = 0; k < int(std::size(kSizeWords)); ++k)
    if (IsWord(Value, kSizeWords[k])) Font.Step = kFirstSizeWordStep + k;
  bool ok = false;
  if (Value.endsWith(QLatin1String("px"), Qt::CaseInsensitive)) {
    if (const int px = Value.chopped(2).toInt(&ok); ok && px > 0) {
      // PtLast changes only when a unit is first given, not when it is given again: after 12pt,
      // 14px, 10pt it is false, Pt is 10, and FontChange writes 14px.
      if (Font.Px == 0) Font.PtLast = false;
      Font.Px = px;
    }
  } else if (Value.endsWith(QLatin1String("pt"), Qt::CaseInsensitive)) {
    if (const double pt = Value.chopped(2).toDouble(&ok); ok && pt > 0) {
      if (Font.Pt == 0) Font.PtLast = true;
      Font.Pt = pt;
    }
  }
}

void ApplyFontWeight(ShownFont& Font, QStringView Value) {
  bool ok = false;
  if (IsWord(Value, "normal")) Font.Weight = 400;
  if (IsWord(Value, "bold")) Font.Weight = 700;
  // Numbers are brought into 1 to 1000, so 0 becomes 1 and 1200 becomes 1000; words other than the
  // two above leave the weight alone.
  if (const int weight = Value.toInt(&ok); ok) Font.Weight = std::clamp(weight, 1, 1000);
}

// Names are compared exactly, so they must come in lower case. An unknown style or variant keeps
// the earlier one.
void ApplyFontDeclaration(ShownFont& Font, QStringView Name, QStringView Value) {
  if (Name == u"font-family") Font.Family = FamilyKey(Value);
  if (Name == u"font-size") ApplyFontSize(Font, Value);
  if (Name == u"font-weight") ApplyFontWeight(Font, Value);
  if (Name == u"font-style" && (IsWord(Value, "normal") || IsWord(Value, "italic") || IsWord(Value, "oblique")))
    Font.Italic = !IsWord(Value, "normal");
  if (Name == u"font-variant" && (IsWord(Value, "normal") || IsWord(Value, "small-caps"))) Font.SmallCaps = IsWord(Value, "small-caps");
  // Unlike the others, this resets on any other value: "middle" gives 0, as "baseline" does.
  if (Name == u"vertical-align") Font.Script = IsWord(Value, "sub") ? 1 : IsWord(Value, "super") ? 2 : 0;
}
}  // namespace

bool IsWord(QStringView Value, const char* Word) { return Value.compare(QLatin1String(Word), Qt::CaseInsensitive) == 0; }

// Gives differently quoted lists one form: "Segoe UI", Arial and 'Segoe UI',Arial both become
// Segoe UI,Arial. Letter case is kept, so names differing in case count as different.
QString FamilyKey(QStringView Value) {
  QStringList families;
  for (QStringView family : Value.split(u',')) {
    family = family.trimmed();
    if (family.size() >= 2 && (family.front() == u'"' || family.front() == u'\'') && family.back() == family.front())
      family = family.mid(1, family.size() - 2);
    families << family.toString();
  }
  return families.join(u',');
}

// Applied in order, so a later declaration overrides an earlier one of the same property.
void ApplyFontDeclarations(ShownFont& Font, const std::vector<QString>& Declarations) {
  for (const QString& declaration : Declarations) {
    const StyleDeclarationParts parts = DeclarationParts(declaration);
    ApplyFontDeclaration(Font, parts.Name, parts.Value);
  }
}

// An empty list means the fonts already agree; nullopt means that no declaration here can make
// From into To. With Size false a difference in size is passed over.
std::optional<std::vector<QString>> FontChange(const ShownFont& From, const ShownFont& To, bool Size) {
  std::vector<QString> out;
  if (To.Family != From.Family) {
    // Each name is written between double quotes, which a quote or backslash inside it would
    // upset.
    if (To.Family.isEmpty() || To.Family.contains(u'"') || To.Family.contains(u'\\')) return std::nullopt;
    out.push_back(QStringLiteral("font-family: \"") + QString(To.Family).replace(u',', QStringLiteral("\", \"")) + QStringLiteral("\";"));
  }
  if (Size && To.SizeKey() != From.SizeKey()) {
    // A keyword step outranks both lengths. Step 2 gives index 3, "x-large"; a step outside -1 to
    // 3 has no word and is refused.
    if (To.Step) {
      const int word = *To.Step - kFirstSizeWordStep;
      if (word < 0 || word >= int(std::size(kSizeWords))) return std::nullopt;
      out.push_back(QStringLiteral("font-size: ") + QLatin1String(kSizeWords[word]) + u';');
    } else if (To.Pt > 0 && (To.PtLast || To.Px == 0)) {
      out.push_back(QStringLiteral("font-size: ") + QString::number(To.Pt, 'g', 10) + QStringLiteral("pt;"));
    } else if (To.Px > 0) {
      out.push_back(QStringLiteral("font-size: ") + QString::number(To.Px) + QStringLiteral("px;"));
    } else {
      // To has no size of its own while From has one, and nothing written here could take that
      // away.
      return std::nullopt;
    }
  }
  if (To.Weight != From.Weight) out.push_back(QStringLiteral("font-weight: ") + QString::number(To.Weight) + u';');
  if (To.Italic != From.Italic) out.push_back(To.Italic ? QStringLiteral("font-style: italic;") : QStringLiteral("font-style: normal;"));
  if (To.SmallCaps != From.SmallCaps) out.push_back(To.SmallCaps ? QStringLiteral("font-variant: small-caps;") : QStringLiteral("font-variant: normal;"));
  if (To.Script != From.Script)
    out.push_back(QStringLiteral("vertical-align: ") + (To.Script == 1 ? QStringLiteral("sub;") : To.Script == 2 ? QStringLiteral("super;") : QStringLiteral("baseline;")));
  return out;
}

double FontDistance(const ShownFont& A, double LogA, const ShownFont& B, double LogB) {
  return 100 * std::fabs(LogA - LogB) + (A.Family != B.Family ? 10 : 0) +
         std::abs(A.Weight - B.Weight) / 25.0 + (A.Italic != B.Italic ? 10 : 0) + (A.SmallCaps != B.SmallCaps ? 10 : 0) +
         (A.Script != B.Script ? 30 : 0);
}

}  // namespace tavrix
