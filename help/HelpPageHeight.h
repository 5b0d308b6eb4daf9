// How high Qt lays out a help page's text at most: paragraphs filled line by line, in the widths
// Qt gives their characters, at the page's narrowest line.
#pragma once

#include <QFontMetricsF>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "help/HelpPageFonts.h"
#include "help/HelpStyleSheet.h"

namespace tavrix {

// What an element hands down that its text's lines depend on.
struct HelpLineStyle {
  double FontPx;
  double LinePx = 0;
  double LineFactor = 0;
  bool KeepsBlanks = false;
  StyleLines Lines = StyleLines::Wrap;
  int Tables = 0;
  double IndentPx = 0;  // the most its lines are narrowed by the blocks around it
  ShownFont Font = {};
};

// The paragraph the walk of a page is in, and the height of those it has left.
class HelpPageHeight {
 public:
  HelpPageHeight(double BrowserPx, double LineWidthPx) : BrowserPx(BrowserPx), LineWidthPx(LineWidthPx) {}

  static double LineHeight(const HelpLineStyle& Style) {
    return std::max(1.25 * Style.FontPx, Style.LinePx) * std::max(1.0, Style.LineFactor);
  }

  // A run of text in the paragraph.
  void Text(QStringView Text, const HelpLineStyle& Style);
  // A line break.
  void Break();
  // A picture in the line, WidthPx wide.
  void Picture(double WidthPx, const HelpLineStyle& Style);
  // The height the paragraph the walk leaves took, at the highest line it holds; the next one begins.
  double EndParagraph();

 private:
  // The widths Qt gives characters in the fonts a page shows them in, fallback fonts included, each
  // character read once a font from Qt's font as its layout asks for it, in either case, and taken
  // wider by kMargin for what shaping and kerning may add; marks, which Qt may show alone, at least
  // an em, and scripts Qt shapes by OpenType tables two em.
  // Past kMaxFonts fonts, or without a window system, there is nothing to measure with.
  class TextWidths {
   public:
    struct Font {
      QFontMetricsF Metrics;
      double EmPx;
      std::unordered_map<char32_t, double> Widths;
    };

    Font* Find(const ShownFont& Shown, double BrowserPx);
    static double Width(Font& In, char32_t Code);

   private:
    static constexpr double kMargin = 1.25;
    static constexpr std::size_t kMaxFonts = 64;
    std::unordered_map<QString, std::unique_ptr<Font>> Fonts;
  };

  // A paragraph's lines filled as Qt fills them at a given width, at most: a word goes on the line
  // when it fits and starts the next one when not, and a word wider than the line is taken as
  // broken anywhere, every line it fills holding all of it but its widest character, where the
  // window lets it run past one line. Blanks Qt lets hang are the only places to break taken,
  // fewer than Qt's, so no fewer lines come out.
  struct LineFill {
    double X = 0;       // taken on the line
    double Word = 0;    // since the last place to break
    double Widest = 0;  // of the word's characters
    double Characters = 0;

    // The lines the word adds; it is then on the line.
    double Place(double Width);
    void Add(double Px);
  };

  // Lines are at least the page's narrowest line less the blocks' edges around them, and where
  // those take all of it as wide as one character; 0 where the page's lines take any width, and
  // in a table, whose columns Qt makes at least as wide as their widest piece of text (CellLines),
  // kInTable.
  static constexpr double kInTable = -1;
  double LineWidth(const HelpLineStyle& Style) const;
  // The lines Text adds to its paragraph at most, beyond the paragraph's first.
  double Lines(QStringView Text, const HelpLineStyle& Style);
  double CellLines(QStringView Text, const HelpLineStyle& Style, TextWidths::Font& Font);

  double BrowserPx;
  double LineWidthPx;  // the page's narrowest; 0 for any width
  TextWidths Widths;   // of the page's characters in their fonts
  struct {
    double Lines = 0;   // past its first, at most
    double LinePx = 0;  // the highest line, at most
    double WidthPx = 0;  // of its lines, at the narrowest; 0 for any width
    LineFill Fill;
    double CellPx = 0, WidestWordPx = 0;  // in a table: its width and its widest piece's
  } Paragraph;          // what the walk has met since the last paragraph began
};

}  // namespace tavrix
