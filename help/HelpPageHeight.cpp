#include "help/HelpPageHeight.h"

#include <QGuiApplication>
#include <QTextBoundaryFinder>

#include <cmath>

#include "help/HelpPageStructure.h"

namespace tavrix {
namespace {

// Blanks Qt lets hang past the end of a line, which so take no width where it breaks lines.
bool HangingBlank(char32_t C) { return C == U' ' || C == U'\t' || C == U'\n' || C == U'\r' || C == U'\f'; }

// Qt ends a line at a line separator wherever it stands, and the writer makes a paragraph
// separator one; Breaks tells whether the window keeps the line feeds and returns too.
bool EndsLine(char32_t C, bool Breaks) { return C == 0x2028 || C == 0x2029 || (Breaks && (C == U'\n' || C == U'\r')); }

}  // namespace

HelpPageHeight::TextWidths::Font* HelpPageHeight::TextWidths::Find(const ShownFont& Shown, double BrowserPx) {
  const QString key = Shown.CachedKey(BrowserPx);
  if (const auto kept = Fonts.find(key); kept != Fonts.end()) return kept->second.get();
  if (Fonts.size() >= kMaxFonts || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
  QFont font;
  if (!Shown.Family.isEmpty()) font.setFamilies(Shown.Family.split(u','));
  const double px = std::ceil(std::max(1.0, Shown.SizePx(BrowserPx)));
  font.setPixelSize(int(px));
  font.setWeight(QFont::Weight(std::clamp(Shown.Weight, 1, 1000)));
  font.setItalic(Shown.Italic);
  if (Shown.SmallCaps) font.setCapitalization(QFont::SmallCaps);
  return Fonts.emplace(key, std::make_unique<Font>(Font{QFontMetricsF(font), px, {}})).first->second.get();
}

double HelpPageHeight::TextWidths::Width(Font& In, char32_t Code) {
  auto [kept, added] = In.Widths.try_emplace(Code, 0.0);
  if (!added) return kept->second;
  // Asking Qt would make it look through every installed family for such a script's font, what
  // the page's work pays for: two em instead, as wide as a character is shown.
  if (HelpNeedsOpenType(QChar::script(Code))) return kept->second = kMargin * 2 * In.EmPx;
  // A text transform may show the letter in the other case.
  double px = 0;
  for (const char32_t shown : {Code, QChar::toUpper(Code), QChar::toLower(Code)})
    px = std::max(px, In.Metrics.horizontalAdvance(QString::fromUcs4(&shown, 1)));
  kept->second = kMargin * std::max(px, HelpIsMark(Code) ? In.EmPx : 0.0);
  return kept->second;
}

double HelpPageHeight::LineFill::Place(double Width) {
  double lines = 0;
  if (Word > 0 && X > 0 && X + Word > Width) {
    ++lines;
    X = 0;
  }
  if (Word > Width) {
    lines += Widest < Width ? std::ceil(Word / (Width - Widest)) - 1 : Characters - 1;
    X = Width;
  } else {
    X += Word;
  }
  Word = Widest = Characters = 0;
  return lines;
}

void HelpPageHeight::LineFill::Add(double Px) {
  Word += Px;
  Widest = std::max(Widest, Px);
  ++Characters;
}

void HelpPageHeight::Text(QStringView Text, const HelpLineStyle& Style) {
  Paragraph.Lines += Lines(Text, Style);
  Paragraph.LinePx = std::max(Paragraph.LinePx, LineHeight(Style));
}

void HelpPageHeight::Break() {
  if (Paragraph.WidthPx > 0) Paragraph.Lines += Paragraph.Fill.Place(Paragraph.WidthPx);
  Paragraph.Fill.X = 0;
  ++Paragraph.Lines;
}

void HelpPageHeight::Picture(double WidthPx, const HelpLineStyle& Style) {
  const double width = LineWidth(Style);
  if (width <= 0) return;
  Paragraph.WidthPx = width;
  Paragraph.Lines += Paragraph.Fill.Place(width);
  Paragraph.Fill.Add(WidthPx);
  Paragraph.Lines += Paragraph.Fill.Place(width);
}

double HelpPageHeight::EndParagraph() {
  if (Paragraph.WidestWordPx > 0) Paragraph.Lines += 2 * Paragraph.CellPx / Paragraph.WidestWordPx;
  if (Paragraph.WidthPx > 0) Paragraph.Lines += Paragraph.Fill.Place(Paragraph.WidthPx);
  const double px = Paragraph.LinePx > 0 ? (std::ceil(Paragraph.Lines) + 1) * Paragraph.LinePx : 0;
  Paragraph = {};
  return px;
}

double HelpPageHeight::LineWidth(const HelpLineStyle& Style) const {
  if (Style.Tables > 0) return kInTable;
  if (LineWidthPx <= 0) return 0;
  return std::max(1.0, LineWidthPx - Style.IndentPx);
}

double HelpPageHeight::Lines(QStringView Text, const HelpLineStyle& Style) {
  const bool keepsBreaks = Style.KeepsBlanks && Style.Lines != StyleLines::NoWrap;
  if (Style.Lines == StyleLines::Pre || Style.Lines == StyleLines::NoWrap) {
    // Qt does not wrap these lines; the writer breaks them once they have grown past half of
    // kMaxHelpLinePx since the last break, a character or tab taking at most Step.
    const double step = std::max(2 * std::max(Style.FontPx, 1.0), kHelpTabStopPx);
    const double breaks = double(std::count_if(Text.begin(), Text.end(), [&](QChar C) { return EndsLine(C.unicode(), keepsBreaks); }));
    return breaks + 2 * double(Text.size()) * step / kMaxHelpLinePx;
  }
  const double width = std::max(0.0, LineWidth(Style));
  Paragraph.WidthPx = width;
  TextWidths::Font* font = LineWidth(Style) == 0 ? nullptr : Widths.Find(Style.Font, BrowserPx);
  double lines = 0;
  if (font && LineWidth(Style) == kInTable) return CellLines(Text, Style, *font);
  if (!font) {
    // Unmeasured, every line holds at least one character that does not hang, on lines of a
    // known width as many as HelpCharactersPerLine; what follows starts a line of its own.
    const double perLine = width > 0 ? HelpCharactersPerLine(width, Style.FontPx) : 1;
    for (qsizetype at = 0; at < Text.size(); ++at) {
      const QChar c = Text[at];
      if (EndsLine(c.unicode(), keepsBreaks)) ++lines;
      if (!c.isLowSurrogate() && (Style.KeepsBlanks || !HangingBlank(c.unicode()))) lines += 1 / perLine;
    }
    Paragraph.Fill = {width, 0, 0, 0};
    return std::ceil(lines) + 1;
  }
  LineFill& fill = Paragraph.Fill;
  for (qsizetype at = 0; at < Text.size(); ++at) {
    const char32_t code = HelpCodeAt(Text, at);
    if (QChar::requiresSurrogates(code)) ++at;
    if (EndsLine(code, keepsBreaks)) {
      lines += fill.Place(width) + 1;
      fill.X = 0;
    } else if (Style.KeepsBlanks && code == u'\t') {
      fill.Add(kHelpTabStopPx);
      lines += fill.Place(width);
    } else if (!Style.KeepsBlanks && HangingBlank(code)) {
      lines += fill.Place(width);
      fill.X += TextWidths::Width(*font, u' ');
    } else {
      fill.Add(TextWidths::Width(*font, code));
      if (HangingBlank(code)) lines += fill.Place(width);
    }
  }
  return lines;
}

// The window breaks lines only where Qt's line breaking allows (HelpBrowser), so a table gives a
// column at least the width of the widest piece of its cells' text between two such places: lines
// there are at least as wide as the paragraph's widest piece, which takes 2 T / that width lines
// after its first at most. A run's ends count as such places, which only narrows the pieces.
double HelpPageHeight::CellLines(QStringView Text, const HelpLineStyle& Style, TextWidths::Font& Font) {
  const bool keepsBreaks = Style.KeepsBlanks && Style.Lines != StyleLines::NoWrap;
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, Text.data(), Text.size());
  qsizetype nextBreak = breaks.toNextBoundary();
  double lines = 0, piece = 0;
  for (qsizetype at = 0; at < Text.size(); ++at) {
    while (nextBreak >= 0 && nextBreak <= at) {
      if (nextBreak == at) piece = 0;
      nextBreak = breaks.toNextBoundary();
    }
    const char32_t code = HelpCodeAt(Text, at);
    if (QChar::requiresSurrogates(code)) ++at;
    if (EndsLine(code, keepsBreaks)) ++lines;
    const double px = Style.KeepsBlanks && code == u'\t' ? kHelpTabStopPx : TextWidths::Width(Font, code);
    Paragraph.CellPx += px;
    if (HangingBlank(code)) {
      piece = 0;
    } else {
      piece += px;
      Paragraph.WidestWordPx = std::max(Paragraph.WidestWordPx, piece);
    }
  }
  return lines;
}

}  // namespace tavrix
