// Style sheets and style attributes of help pages, reduced to the properties the help window's
// text layout reads, every length clamped, and written out again in a form Qt's CSS reader takes
// the same way. Imports are only collected here: the sanitizer fetches them, so Qt never does.
#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

namespace tavrix {

// What declarations can do to the height of a page at most, in pixels of a 96 dpi screen.
struct StyleBound {
  double FontPx = 0;         // the largest font size named; 0 when none
  double LinePx = 0;         // the largest fixed line height
  double LineFactor = 0;     // the largest proportional line height, 1 for single spacing
  double MarginPx = 0;       // the largest margin, padding and border width, of one edge each
  double PaddingPx = 0;
  double BorderPx = 0;
  bool KeepsBlanks = false;  // names a white-space mode that may keep blanks and line breaks

  void Merge(const StyleBound& Other);
  // What a block's edges above and below may add to its height.
  double EdgesPx() const { return 2 * (MarginPx + PaddingPx + BorderPx); }
};

struct StyleContext {
  double FontPx = 16;  // the browser's font, what em and the size keywords are relative to
  // The name a picture named in a sheet or style attribute is written under; empty drops it.
  std::function<QString(const QString& Url)> PictureName;
};

// The last part of a selector: what Qt looks a rule up by and what a page must hold to match it.
struct StyleSelectorKey {
  QString Tag;                      // lower case; empty for any element
  QString Id;                       // empty for none
  std::vector<QString> Classes;
  std::vector<QString> Attributes;  // attribute names the part asks for
  int Parts = 1;                    // parts joined by combinators; more cost more to match
};

struct StyleRuleText {
  std::vector<QString> Selectors;      // written out
  std::vector<StyleSelectorKey> Keys;  // beside Selectors
  QString Declarations;                // written out, without braces
  StyleBound Bound;
};

struct StyleSheetText {
  std::vector<QString> Imports;                    // what Qt would import: no media, or "screen"
  std::vector<StyleRuleText> Rules;                // in order: Qt weighs equal rules by it
  std::vector<std::vector<StyleRuleText>> Screen;  // the rules of each "@media" block for the screen
};

// A sheet as Qt reads it; where Qt gives up on a selector, the rest of the sheet is left out.
StyleSheetText ReadStyleSheet(QStringView Css, const StyleContext& Context);

// The element an empty rule that keeps a left-out rule's place is written for: none is named so.
inline constexpr const char* kHelpPlaceholderElement = "x-unmatched";

// The sheet as CSS text. A rule none of whose selectors CanMatch becomes an empty rule for
// kHelpPlaceholderElement, so the rules after it keep their place.
QString WriteStyleSheet(const StyleSheetText& Sheet, const std::function<bool(const StyleSelectorKey&)>& CanMatch);

struct StyleDeclarations {
  QString Text;  // written out
  StyleBound Bound;
};

// The declarations of a style attribute.
StyleDeclarations ReadStyleDeclarations(QStringView Css, const StyleContext& Context);

}  // namespace tavrix
