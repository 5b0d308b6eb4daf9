// Style sheets and style attributes of help pages, reduced to the properties the help window's
// text layout reads, every length clamped, declarations written out again in a form Qt's CSS
// reader takes the same way, and selectors kept as Qt keeps them for the cascade to match. Imports
// are only collected here: the sanitizer fetches them, so Qt never does.
#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace tavrix {

// How a white-space mode lays lines out: wrapped at the window's width, or broken only where the
// text breaks them (pre) or nowhere (nowrap).
enum class StyleLines : std::uint8_t { Unnamed, Wrap, Pre, NoWrap };

// What declarations do to a page's font sizes at most, in pixels of a 96 dpi screen, and to how
// its lines wrap.
struct StyleBound {
  double FontPx = 0;         // the largest font size named; 0 when none
  StyleLines Lines = StyleLines::Unnamed;  // the white-space mode named last
  bool LinesImportant = false;  // Lines was named important: only another important one changes it

  void Merge(const StyleBound& Other);
};

struct StyleContext {
  double FontPx = 16;  // the browser's font at its largest zoom, which the bounds are reckoned at
  // The name a picture named in a sheet or style attribute is written under; empty drops it.
  std::function<QString(const QString& Url)> PictureName;
  // Whether a font family may be named; a family it refuses is left out of the declaration.
  std::function<bool(const QString& Family)> KeepsFamily;
};

// A selector: compounds from left to right, each with the relation to the compound after it, a
// class being the attribute test "class ~= name".
enum class StyleRelation : std::uint8_t { None, Ancestor, Parent, Adjacent, Sibling };

struct StyleAttributeTest {
  enum class Match : std::uint8_t { Exists, Equal, Includes, DashMatch, BeginsWith, EndsWith, Contains };
  QString Name;  // as written: Qt compares it with the lower-case names of the page
  QString Value;
  Match Kind = Match::Exists;
};

struct StylePseudo {
  // How an element is tested: by Qt's states, as the first child, as a link, or never, as a
  // state a help page never shows or a pseudo-element Qt cannot show.
  enum class Test : std::uint8_t { State, FirstChild, Link, Never };
  QString Name;  // of a function, the name inside its parentheses
  Test Does = Test::State;
  bool Element = false;  // a pseudo-element, which weighs as a name
  bool Known = false;    // a state Qt's style knows ("hover", "enabled", ...)
  bool Enabled = false;  // the state "enabled"
  bool Negated = false;
};

struct StyleCompound {
  QString Tag;  // lower case; empty for any element
  std::vector<QString> Ids;
  std::vector<StyleAttributeTest> Attributes;
  std::vector<StylePseudo> Pseudos;
  StyleRelation ToNext = StyleRelation::None;
};

struct StyleSelector {
  std::vector<StyleCompound> Compounds;

  // Ids, then classes, attributes and pseudo-classes, then names and pseudo-elements.
  std::uint32_t Specificity() const;
};

// Whether a compound's Qt states let an element match: none, or known ones adding up to "enabled".
bool StatesApply(const StyleCompound& Compound);

struct StyleRuleText {
  std::vector<StyleSelector> Selectors;
  std::vector<QString> List;         // its declarations, each written out
  std::vector<QString> Inheritable;  // of inherited properties Qt does not take from the parent itself, in order
  int Count = 0;                     // declarations
  StyleBound Bound;
};

struct StyleSheetText {
  std::vector<QString> Imports;                    // for the screen: of no media, or of "screen" or "all" among them
  std::vector<StyleRuleText> Rules;                // in order: equal rules weigh by it
  std::vector<std::vector<StyleRuleText>> Screen;  // the rules of each "@media" block for the screen, or for all
  std::vector<std::size_t> ScreenAt;               // the Rules before each of them
};

// A declaration as the reader writes it out: "name: value;", "name: value !important;" when it is
// important; its parts as views of it.
struct StyleDeclarationParts {
  QStringView Name;
  QStringView Value;  // without "!important"
  bool Important = false;
};

StyleDeclarationParts DeclarationParts(QStringView Declaration);
bool IsImportant(QStringView Declaration);

// A value that is one number alone, as the reader reads it; Unit is "%" for a percentage, empty
// for a plain number.
struct StyleNumber {
  double Value = 0;
  QString Unit;
};

std::optional<StyleNumber> ReadStyleNumber(QStringView Value);

// A sheet; a rule whose selector cannot be read is left out, and reading goes on after its block.
StyleSheetText ReadStyleSheet(QStringView Css, const StyleContext& Context);

// Whether a link's or style element's media attribute lets its sheet apply on the screen: when it
// is empty, or when one of its entries, apart by commas, is "screen" or "all" as far as letters,
// digits and "-" go.
bool StyleMediaApplies(QStringView Media);

struct StyleDeclarations {
  std::vector<QString> List;  // each written out
  std::vector<QString> Inheritable;
  int Count = 0;
  StyleBound Bound;
};

// The declarations of a style attribute.
StyleDeclarations ReadStyleDeclarations(QStringView Css, const StyleContext& Context);

// What sheets and style attributes let through, as data: the search for slow pages draws its
// pages from these tables, so that a property, unit or selector let through is one tried.
enum class StyleClamp : std::uint8_t { Length, FontSize, LineHeight, Font };
// Presented: a property Qt shows only as an attribute (sizes, a table's spacing) or by what is left
// out (display), which the sanitizer writes that way instead of as a declaration.
enum class StyleEffect : std::uint8_t { None, Font, Line, Margin, Padding, Border, Indent, Blanks, Presented };

struct StyleProperty {
  const char* Name;
  StyleClamp Numbers;
  StyleEffect Does;
  bool Pictures;  // may name a picture
};

// The largest magnitude a number may have, by unit and kind of property; px for a 96 dpi
// screen, what a help page needs with room to spare.
struct StyleUnitClamp {
  const char* Unit;    // "" for a plain number
  double Length;       // margins, paddings, borders, indents
  double FontSize;
  double LineHeight;   // a plain number is a factor here
  double Pixels;       // px per unit, for the bound on font sizes
};

struct StyleRelationText {
  const char* Text;  // between two compounds
  StyleRelation Kind;
};

// Qt's combinators; Ancestor is any space alone.
inline constexpr StyleRelationText kStyleRelations[] = {
    {" ", StyleRelation::Ancestor}, {">", StyleRelation::Parent}, {"+", StyleRelation::Adjacent}, {"~", StyleRelation::Sibling}};

struct StyleMatchText {
  const char* Text;  // between the attribute's name and value
  StyleAttributeTest::Match Kind;
};

inline constexpr StyleMatchText kStyleMatches[] = {
    {"", StyleAttributeTest::Match::Exists},        {"=", StyleAttributeTest::Match::Equal},
    {"~=", StyleAttributeTest::Match::Includes},    {"|=", StyleAttributeTest::Match::DashMatch},
    {"^=", StyleAttributeTest::Match::BeginsWith},  {"$=", StyleAttributeTest::Match::EndsWith},
    {"*=", StyleAttributeTest::Match::Contains},
};

std::span<const StyleProperty> StyleProperties();
std::span<const StyleUnitClamp> StyleUnitClamps();
// The row of Unit ("" for a plain number, "%"); nothing for a unit no help page may use.
const StyleUnitClamp* FindStyleUnit(QStringView Unit);
// Whether the property Name is one Qt shows only when written another way (StyleEffect::Presented).
bool IsPresentedProperty(QStringView Name);
std::span<const char* const> StyleInheritedProperties();
std::span<const char* const> StyleKnownPseudos();
std::span<const char* const> StyleColourFunctions();

}  // namespace tavrix
