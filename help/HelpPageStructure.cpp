// Bounds on a help page's shape; see HelpPageStructure.h.
#include "help/HelpPageStructure.h"

#include <QChar>

#include <algorithm>
#include <cmath>

namespace tavrix {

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
    const bool pair = Text[at].isHighSurrogate() && at + 1 < Text.size() && Text[at + 1].isLowSurrogate();
    const char32_t code = pair ? QChar::surrogateToUcs4(Text[at], Text[at + 1]) : Text[at].unicode();
    const qsizetype length = pair ? 2 : 1;
    Marks = QChar::combiningClass(code) == 0 ? 0 : Marks + 1;
    if (Marks <= kMaxHelpCombiningMarks) out += Text.sliced(at, length);
    at += length;
  }
  return out;
}

double HelpCharactersPerLine(double LineWidthPx, double FontPx) {
  constexpr double kWidestCharacterEm = 2, kFilled = 0.5;
  return std::max(1.0, std::floor(LineWidthPx * kFilled / (kWidestCharacterEm * std::max(FontPx, 1.0))));
}

}  // namespace tavrix
