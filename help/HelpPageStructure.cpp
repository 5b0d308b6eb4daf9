// Bounds on a help page's shape; see HelpPageStructure.h.
#include "help/HelpPageStructure.h"

#include <QChar>
#include <QTextBoundaryFinder>

#include "help/HelpPageSanitizer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tavrix {

namespace {

// Qt's layout breaks Korean where Korean is written with blanks, taking its syllables and jamo
// for letters, where QTextBoundaryFinder breaks between any two of them: a letter stands in.
QChar AsQtLayoutBreaks(QChar C) {
  const char16_t c = C.unicode();
  const bool korean = (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3131 && c <= 0x318E) || (c >= 0xA960 && c <= 0xA97C) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xD7B0 && c <= 0xD7FB);
  return korean ? QChar(u'a') : C;
}

// Marks Qt's shaping shows as nothing, selectors and joiners of graphemes.
struct CodeRange {
  char32_t First;
  char32_t Last;
};
constexpr CodeRange kInvisibleMarks[] = {
    {0x034F, 0x034F}, {0x17B4, 0x17B5}, {0x180B, 0x180D}, {0x180F, 0x180F}, {0xFE00, 0xFE0F}, {0xE0100, 0xE01EF},
};

// Qt's shaping puts a mark with the character before it whatever its combining class, and pays for
// every visible mark of a character without a base again and again as it lays out the line.
bool IsShapedMark(char32_t Code) {
  if (QChar::combiningClass(Code) != 0) return true;
  if (!HelpIsMark(Code)) return false;
  return std::none_of(std::begin(kInvisibleMarks), std::end(kInvisibleMarks),
                      [&](const CodeRange& Range) { return Code >= Range.First && Code <= Range.Last; });
}

}  // namespace

bool HelpAnchorNames::Keep(const QString& Name) {
  if (Kept.contains(Name)) return true;
  if (Kept.size() >= kMaxHelpAnchorNames) return false;
  Kept.insert(Name);
  return true;
}

QString HelpCombiningMarks::Kept(QStringView Text) {
  QString out;
  out.reserve(Text.size());
  for (qsizetype at = 0; at < Text.size();) {
    const char32_t code = HelpCodeAt(Text, at);
    const qsizetype length = QChar::requiresSurrogates(code) ? 2 : 1;
    Marks = IsShapedMark(code) ? Marks + 1 : 0;
    if (Marks <= kMaxHelpCombiningMarks) out += Text.sliced(at, length);
    at += length;
  }
  return out;
}

QString HelpWordBreaks::Kept(QStringView Text) {
  // Qt folds blanks and line ends into spaces, outside preformatted text; a space gives no more
  // places to break than they do.
  const qsizetype start = Run.size();
  QString context = Run;
  context.reserve(start + Text.size());
  for (const QChar c : Text) context += c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' ? QChar(u' ') : c;
  QString letters = context;
  for (QChar& c : letters) c = AsQtLayoutBreaks(c);
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, letters);
  // Qt's layout breaks a line only where a character begins as the reader sees one, and never
  // before a mark, which its shaping puts with whatever comes before, a zero-width space too.
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, context);
  auto cluster = [&](qsizetype At) {
    clusters.setPosition(At);
    return clusters.isAtBoundary() && !HelpIsMark(HelpCodeAt(context, At));
  };
  auto breakable = [&](qsizetype At) {
    breaks.setPosition(At);
    return breaks.isAtBoundary() && cluster(At);
  };
  QString out;
  out.reserve(Text.size());
  qsizetype from = 0;  // where the run began in context
  for (qsizetype at = start; at < context.size(); ++at) {
    if (at > 0 && breakable(at)) from = at;
    // A zero-width space, the page's own or one written here before, ends the run itself, as Qt
    // breaks after it whatever follows but a mark; so does a blank with a place to break after it.
    bool itself = context[at] == QChar(0x200B);
    if (context[at] == u' ' && at + 1 < context.size()) itself = breakable(at + 1);
    if (at + 1 - from > kMaxHelpWordLength && !context[at].isLowSurrogate() && !itself && cluster(at)) {
      out += QChar(0x200B);
      from = at;
    }
    out += Text[at - start];
  }
  Run = context.sliced(from);
  return out;
}

bool HelpLineWidth::BreakBefore(QChar C, StyleLines Lines, double FontPx) {
  const bool blank = C == u' ' || C == u'\t' || C == u'\n' || C == u'\r' || C == u'\f';
  // Where Qt wraps, it finds a place to break at least every kMaxHelpWordLength characters; in
  // preformatted text a line end ends the line.
  if ((Lines != StyleLines::Pre && Lines != StyleLines::NoWrap) || (Lines == StyleLines::Pre && C == u'\n')) {
    Break();
    return false;
  }
  const double widest = 2 * std::max(FontPx, 1.0);
  double next = Px + widest;
  if (Lines == StyleLines::Pre && C == u'\t') next = (std::floor(Px / kHelpTabStopPx) + 1) * kHelpTabStopPx;
  if (Lines != StyleLines::Pre && blank && Blank) next = Px;
  Blank = Lines != StyleLines::Pre && blank;
  if (next > kMaxHelpLinePx && Px > 0 && !C.isLowSurrogate()) {
    Px = next - Px;
    return true;
  }
  Px = next;
  return false;
}

char32_t HelpCodeAt(QStringView Text, qsizetype At) {
  const bool pair = Text[At].isHighSurrogate() && At + 1 < Text.size() && Text[At + 1].isLowSurrogate();
  return pair ? QChar::surrogateToUcs4(Text[At], Text[At + 1]) : Text[At].unicode();
}

bool HelpIsMark(char32_t Code) {
  const QChar::Category category = QChar::category(Code);
  return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining || category == QChar::Mark_Enclosing;
}

}  // namespace tavrix
