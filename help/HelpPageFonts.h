// The fonts of a help page's text as Qt's layout asks for them: a font from the declarations an
// element's style attributes hold, in the order Qt applies them, the declarations that turn one
// font into another, and how far apart two fonts look.
#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>
#include <optional>
#include <vector>

#include "help/NameTable.h"

namespace tavrix {

bool IsWord(QStringView Value, const char* Word);

// A font as Qt's layout asks for it. Qt reads sizes in px and pt only; a step of the browser's
// font set on the element or around it wins over both, and each of px and pt keeps the place
// where it was first given, the later of the two winning.
struct ShownFont {
  QString Family;  // the families, unquoted; empty for the browser's
  int Weight = 400;
  bool Italic = false;
  bool SmallCaps = false;
  int Script = 0;  // 1 below the line, 2 above: Qt draws it smaller
  std::optional<int> Step;
  int Px = 0;
  double Pt = 0;
  bool PtLast = false;

  QString SizeKey() const {
    if (Step) return u's' + QString::number(*Step);
    if (Pt > 0 && (PtLast || Px == 0)) return u't' + QString::number(Pt, 'g', 10);
    if (Px > 0) return u'p' + QString::number(Px);
    return {};
  }
  QString Key() const {
    return Family + u'|' + QString::number(Weight) + u'|' + QString::number(int(Italic) + 2 * int(SmallCaps) + 4 * Script) + u'|' + SizeKey();
  }
  double SizePx(double BrowserPx) const {
    static constexpr double kStepFactors[] = {0.7, 0.8, 1, 1.2, 1.5, 2, 2.4};  // Qt's, from -2 up
    if (Step) return kStepFactors[std::clamp(*Step, -2, 4) + 2] * BrowserPx;
    if (Pt > 0 && (PtLast || Px == 0)) return Pt * 96 / 72;
    return Px > 0 ? Px : BrowserPx;
  }
};

// What Qt's reader gives an element's font before any style.
struct FontDefault {
  const char* Name;
  int Weight;  // 0: the parent's
  bool Italic;
  bool Fixed;  // the system's fixed family
  int Script;
  std::optional<int> Step;
};

inline constexpr FontDefault kFontDefaults[] = {
    {"address", 0, true, false, 0, {}}, {"b", 700, false, false, 0, {}},   {"big", 0, false, false, 0, 1},
    {"cite", 0, true, false, 0, {}},    {"code", 0, false, true, 0, {}},   {"dfn", 0, true, false, 0, {}},
    {"em", 0, true, false, 0, {}},      {"h1", 700, false, false, 0, 3},   {"h2", 700, false, false, 0, 2},
    {"h3", 700, false, false, 0, 1},    {"h4", 700, false, false, 0, 0},   {"h5", 700, false, false, 0, -1},
    {"h6", 700, false, false, 0, -2},   {"i", 0, true, false, 0, {}},      {"kbd", 0, false, true, 0, {}},
    {"pre", 0, false, true, 0, {}},     {"samp", 0, false, true, 0, {}},   {"small", 0, false, false, 0, -1},
    {"strong", 700, false, false, 0, {}}, {"sub", 0, false, false, 1, {}}, {"sup", 0, false, false, 2, {}},
    {"th", 700, false, false, 0, {}},   {"tt", 0, false, true, 0, {}},     {"var", 0, true, false, 0, {}},
};
static_assert(SortedByName(kFontDefaults), "kFontDefaults is searched by halves");

// Families as a key: each unquoted, apart by commas.
QString FamilyKey(QStringView Value);

// Declarations as the style sheet reader writes them out.
void ApplyFontDeclarations(ShownFont& Font, const std::vector<QString>& Declarations);

// The declarations that turn From into To, written out as the style sheet reader writes them,
// within what Qt lets a style attribute change; nothing where it cannot. Without Size, the size
// is left as it is.
std::optional<std::vector<QString>> FontChange(const ShownFont& From, const ShownFont& To, bool Size);

// How far apart two fonts look, of sizes' logarithms LogA and LogB: size first, then whether
// text stands out.
double FontDistance(const ShownFont& A, double LogA, const ShownFont& B, double LogB);

}  // namespace tavrix
