// Reducing style sheets: a tokenizer, a reader of rules, selectors and declarations after the
// rules Qt's CSS reader keeps, and a writer of what is left. Lengths are clamped by property and
// unit; what a declaration can do to a page's height is noted for the sanitizer's estimate.
//
// [SECTION] Tokens
// [SECTION] Properties and clamps
// [SECTION] Values
// [SECTION] Selectors
// [SECTION] Sheets
#include "help/HelpStyleSheet.h"


#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "help/NameTable.h"

namespace tavrix {

// Folds in the bound of a later declaration or rule. The font bound keeps the larger of the two.
// The line mode goes by order, the later one winning, except that an important mode gives way only
// to another important one: "pre !important" followed by a plain "nowrap" stays Pre. Unnamed in
// Other leaves the mode as it was.
void StyleBound::Merge(const StyleBound& Other) {
  FontPx = std::max(FontPx, Other.FontPx);
  if (Other.Lines != StyleLines::Unnamed && (Other.LinesImportant || !LinesImportant)) {
    Lines = Other.Lines;
    LinesImportant = LinesImportant || Other.LinesImportant;
  }
}

namespace {

// [SECTION] Tokens

enum class Tok : std::uint8_t {
  // Bad stands for a string broken by a raw line end and for an unreadable url. The value writer
  // has no case for it, so a declaration of a known property with such a token in its value is
  // dropped whole.
  Ident, AtKeyword, Hash, String, Number, Percentage, Dimension, Url, Function, Delim, Space,
  Colon, Semicolon, Comma, LBrace, RBrace, LBracket, RBracket, LParen, RParen, Cdo, Cdc, Bad,
};

struct Token {
  // Needed by the resize in DeclarationReader::Important, which asks for a default constructor
  // even where it only shrinks the vector.
  Token() = default;
  // Left implicit on purpose of use: "return {Tok::Bad}" in the functions below relies on it.
  Token(Tok Kind, QString Text = {}) : Kind(Kind), Text(std::move(Text)) {}

  Tok Kind = Tok::Bad;
  // A number keeps its spelling here so that a value within its clamp can be written back exactly
  // as the page gave it.
  QString Text;      // name, string or url with escapes resolved; a number as written
  QString Unit;      // of a dimension, lower case
  double Value = 0;  // of a number, percentage or dimension
  QChar Delim;       // of a delimiter
};

// Works on UTF-16 units, so both halves of a surrogate pair pass by being above 0x80 and a name
// may hold characters outside the basic plane.
bool IsNameStart(QChar c) { return c.isLetter() || c == u'_' || c.unicode() >= 0x80; }
bool IsNameChar(QChar c) { return IsNameStart(c) || c.isDigit() || c == u'-'; }
int HexValue(QChar c) {
  if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
  if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
  return -1;
}
bool IsNewline(QChar c) { return c == u'\n' || c == u'\r' || c == u'\f'; }

// Cuts a sheet into tokens in one pass. It holds only a view, so the text has to outlive it; the
// tokens own their strings and may be kept longer. Each step of Next moves At on by at least one
// character, which is what ends the loop in All.
class Tokenizer {
 public:
  explicit Tokenizer(QStringView Css) : Css(Css) {}

  std::vector<Token> All() {
    std::vector<Token> tokens;
    while (At < Css.size()) {
      if (std::optional<Token> token = Next()) {
        if (token->Kind == Tok::Space && !tokens.empty() && tokens.back().Kind == Tok::Space) continue;
        tokens.push_back(std::move(*token));
      }
    }
    return tokens;
  }

 private:
  // Past the end this gives the null character, which is no space, digit or name character. The
  // tests built on it therefore need no bounds check of their own.
  QChar Peek(qsizetype Ahead = 0) const { return At + Ahead < Css.size() ? Css[At + Ahead] : QChar(); }
  // A backslash at the end of the text or before a line end begins no escape.
  bool StartsEscape(qsizetype Ahead = 0) const { return Peek(Ahead) == u'\\' && !Peek(Ahead + 1).isNull() && !IsNewline(Peek(Ahead + 1)); }
  bool StartsName(qsizetype Ahead = 0) const {
    const QChar c = Peek(Ahead);
    if (c == u'-') return IsNameStart(Peek(Ahead + 1)) || StartsEscape(Ahead + 1) || Peek(Ahead + 1) == u'-';
    return IsNameStart(c) || StartsEscape(Ahead);
  }
  // A sign counts only with a number right behind it: "+.5" and "-3" start one, "-x" and a lone
  // "." do not.
  bool StartsNumber() const {
    QChar c = Peek();
    qsizetype ahead = 0;
    if (c == u'+' || c == u'-') c = Peek(ahead = 1);
    return c.isDigit() || (c == u'.' && Peek(ahead + 1).isDigit());
  }

  // After the backslash.
  QString Escape() {
    // Reads up to six hex digits, or else takes the next character as it stands. At must be inside
    // the text when this is called, since without digits Css[At] is read unchecked; callers make
    // sure of that through StartsEscape or a test of their own.
    qsizetype digits = 0;
    char32_t code = 0;
    while (digits < 6 && HexValue(Peek()) >= 0) {
      code = code * 16 + char32_t(HexValue(Peek()));
      ++At;
      ++digits;
    }
    if (digits == 0) return QString(Css[At++]);
    // One white space after the digits belongs to the escape: "\41 B" reads as "AB". WriteName and
    // WriteString put that space there so that a following hex digit is not drawn into the number.
    if (Peek().isSpace()) ++At;
    // Zero, surrogates and numbers past the last code point become the replacement character. Six
    // digits reach 0xFFFFFF at most, so the number cannot overflow before this test.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    return QStringView(QChar::fromUcs4(code)).toString();
  }
  // Takes name characters and escapes as long as they come. It does not test how the name begins;
  // callers do that first, and "#" lets one begin with a digit.
  QString Name() {
    QString name;
    while (At < Css.size()) {
      if (StartsEscape()) {
        ++At;
        name += Escape();
      } else if (IsNameChar(Peek())) {
        name += Css[At++];
      } else {
        break;
      }
    }
    return name;
  }
  // Called with At behind the opening quote. The end of the text closes an open string, whereas a
  // raw line end makes it Bad, with At already past that line end so that reading goes on with the
  // next line.
  Token StringToken(QChar Quote) {
    Token token{Tok::String};
    while (At < Css.size()) {
      const QChar c = Css[At++];
      if (c == Quote) return token;
      if (IsNewline(c)) return {Tok::Bad};
      if (c == u'\\') {
        if (At >= Css.size()) break;
        // An escaped line end continues the string on the next line and adds nothing to it.
        if (IsNewline(Peek())) {
          ++At;
          continue;
        }
        token.Text += Escape();
        continue;
      }
      token.Text += c;
    }
    return token;
  }
  // Called with At behind "url(". A quoted address goes through StringToken, a bare one is read up
  // to white space or ")". On Bad, At stays where reading failed and the rest is cut into ordinary
  // tokens.
  Token UrlToken() {
    while (Peek().isSpace()) ++At;
    Token token{Tok::Url};
    if (Peek() == u'"' || Peek() == u'\'') {
      const QChar quote = Css[At++];
      const Token text = StringToken(quote);
      if (text.Kind != Tok::String) return {Tok::Bad};
      token.Text = text.Text;
      while (Peek().isSpace()) ++At;
    } else {
      while (At < Css.size() && Peek() != u')' && !Peek().isSpace()) {
        if (StartsEscape()) {
          ++At;
          token.Text += Escape();
        } else if (Peek() == u'"' || Peek() == u'\'' || Peek() == u'(') {
          // A bare address may hold quotes and an opening bracket only as escapes.
          return {Tok::Bad};
        } else {
          token.Text += Css[At++];
        }
      }
      while (Peek().isSpace()) ++At;
    }
    // Also reached when the text ends before the bracket closes, or when a second word follows the
    // address.
    if (Peek() != u')') return {Tok::Bad};
    ++At;
    return token;
  }
  // Reads sign, digits and fraction but no exponent: "1e3" comes out as the number 1 with the unit
  // "e3", which has no row in kUnitClamps, so the value is refused later.
  Token NumberToken() {
    const qsizetype start = At;
    if (Peek() == u'+' || Peek() == u'-') ++At;
    while (Peek().isDigit()) ++At;
    // The point is taken only with a digit behind it; in "1." it is left over as a delimiter of
    // its own.
    if (Peek() == u'.' && Peek(1).isDigit()) {
      ++At;
      while (Peek().isDigit()) ++At;
    }
    Token token{Tok::Number};
    token.Text = Css.sliced(start, At - start).toString();
    token.Value = token.Text.toDouble();
    if (Peek() == u'%') {
      ++At;
      token.Kind = Tok::Percentage;
    } else if (StartsName()) {
      token.Kind = Tok::Dimension;
      // Units are lowered here because FindStyleUnit compares them exactly.
      token.Unit = Name().toLower();
    }
    return token;
  }

  // Reads one token from At. Nothing is returned for a comment alone; all other input gives a
  // token, with a delimiter for whatever has no kind of its own.
  std::optional<Token> Next() {
    const QChar c = Peek();
    if (c.isSpace()) {
      while (Peek().isSpace()) ++At;
      return Token{Tok::Space};
    }
    if (c == u'/' && Peek(1) == u'*') {
      const qsizetype end = Css.indexOf(QStringView(u"*/"), At + 2);
      // A comment that is never closed takes the rest of the sheet with it.
      At = end < 0 ? Css.size() : end + 2;
      return std::nullopt;
    }
    if (c == u'<' && Css.sliced(At).startsWith(QStringView(u"<!--"))) {
      At += 4;
      return Token{Tok::Cdo};
    }
    // Has to come before the test for a name, because "--" begins a name and would swallow the
    // first two characters of "-->".
    if (c == u'-' && Css.sliced(At).startsWith(QStringView(u"-->"))) {
      At += 3;
      return Token{Tok::Cdc};
    }
    if (c == u'"' || c == u'\'') {
      ++At;
      return StringToken(c);
    }
    if (StartsNumber()) return NumberToken();
    if (StartsName()) {
      Token token{Tok::Ident, Name()};
      if (Peek() == u'(') {
        ++At;
        // The word "url" takes its bracket content as one token, since an address may hold
        // characters such as ":" or "/" that would otherwise be cut apart.
        if (token.Text.compare(QLatin1String("url"), Qt::CaseInsensitive) == 0) return UrlToken();
        token.Kind = Tok::Function;
        // Function names are lowered, which lets IsColourFunction and the test for "lang" compare
        // exactly. Plain names keep their case, since ids and classes are kept as written.
        token.Text = token.Text.toLower();
      }
      return token;
    }
    // Steps over the character first, so that for "#" and "@" the name is read from behind the
    // sign. A "#" or "@" without a name behind it falls through to the delimiter at the end.
    ++At;
    if (c == u'#' && (IsNameChar(Peek()) || StartsEscape())) return Token{Tok::Hash, Name()};
    if (c == u'@' && StartsName()) return Token{Tok::AtKeyword, Name().toLower()};
    switch (c.unicode()) {
      case u':': return Token{Tok::Colon};
      case u';': return Token{Tok::Semicolon};
      case u',': return Token{Tok::Comma};
      case u'{': return Token{Tok::LBrace};
      case u'}': return Token{Tok::RBrace};
      case u'[': return Token{Tok::LBracket};
      case u']': return Token{Tok::RBracket};
      case u'(': return Token{Tok::LParen};
      case u')': return Token{Tok::RParen};
      default: break;
    }
    Token token{Tok::Delim};
    token.Delim = c;
    return token;
  }

  QStringView Css;
  qsizetype At = 0;
};

// Names written with escapes where CSS needs them; after "#" a name may begin with a digit.
QString WriteName(const QString& Name, bool Hash = false) {
  QString out;
  for (qsizetype k = 0; k < Name.size(); ++k) {
    const QChar c = Name[k];
    // A digit may not open a name, nor follow a leading "-": the name "1a" is written "\31 a",
    // which Escape reads back as "1" with the "a" after it.
    const bool leadingDigit = !Hash && c.isDigit() && (k == 0 || (k == 1 && Name[0] == u'-'));
    if ((c.isLetterOrNumber() && c.unicode() < 0x80 && !leadingDigit) || c == u'_' || c == u'-' ||
        (c.unicode() >= 0x80 && !c.isSpace() && !c.isNonCharacter() && c.category() != QChar::Other_Control))
      out += c;
    else
      out += QStringLiteral("\\%1 ").arg(c.unicode(), 0, 16);
  }
  return out;
}

// A string in double quotes; "<" escaped, so that a sheet inside a style element stays inside it.
QString WriteString(const QString& Text) {
  QString out = QStringLiteral("\"");
  for (const QChar c : Text) {
    // The quote and the backslash would end or bend the string, and a line end would make it Bad
    // when read again. As escapes they come back unchanged: a quote is written "\22 ".
    if (c == u'"' || c == u'\\' || c == u'<' || IsNewline(c) || c.category() == QChar::Other_Control)
      out += QStringLiteral("\\%1 ").arg(c.unicode(), 0, 16);
    else
      out += c;
  }
  return out + u'"';
}

// [SECTION] Properties and clamps

using Clamp = StyleClamp;
using Effect = StyleEffect;
using Property = StyleProperty;

// The properties the text layout reads from help pages, sorted by name.
constexpr Property kProperties[] = {
    {"background", Clamp::Length, Effect::None, true},
    {"background-color", Clamp::Length, Effect::None, false},
    {"background-image", Clamp::Length, Effect::None, true},
    {"border", Clamp::Length, Effect::Border, false},
    {"border-bottom", Clamp::Length, Effect::Border, false},
    {"border-bottom-color", Clamp::Length, Effect::None, false},
    {"border-bottom-style", Clamp::Length, Effect::None, false},
    {"border-bottom-width", Clamp::Length, Effect::Border, false},
    {"border-collapse", Clamp::Length, Effect::None, false},
    {"border-color", Clamp::Length, Effect::None, false},
    {"border-left", Clamp::Length, Effect::Border, false},
    {"border-left-color", Clamp::Length, Effect::None, false},
    {"border-left-style", Clamp::Length, Effect::None, false},
    {"border-left-width", Clamp::Length, Effect::Border, false},
    {"border-right", Clamp::Length, Effect::Border, false},
    {"border-right-color", Clamp::Length, Effect::None, false},
    {"border-right-style", Clamp::Length, Effect::None, false},
    {"border-right-width", Clamp::Length, Effect::Border, false},
    {"border-spacing", Clamp::Length, Effect::Presented, false},
    {"border-style", Clamp::Length, Effect::None, false},
    {"border-top", Clamp::Length, Effect::Border, false},
    {"border-top-color", Clamp::Length, Effect::None, false},
    {"border-top-style", Clamp::Length, Effect::None, false},
    {"border-top-width", Clamp::Length, Effect::Border, false},
    {"border-width", Clamp::Length, Effect::Border, false},
    {"color", Clamp::Length, Effect::None, false},
    {"display", Clamp::Length, Effect::Presented, false},
    {"float", Clamp::Length, Effect::None, false},
    {"font", Clamp::Font, Effect::Font, false},
    {"font-family", Clamp::Length, Effect::None, false},
    {"font-size", Clamp::FontSize, Effect::Font, false},
    {"font-style", Clamp::Length, Effect::None, false},
    {"font-variant", Clamp::Length, Effect::None, false},
    {"font-weight", Clamp::Length, Effect::None, false},
    {"height", Clamp::Length, Effect::Presented, false},
    {"letter-spacing", Clamp::Length, Effect::None, false},
    {"line-height", Clamp::LineHeight, Effect::Line, false},
    {"list-style", Clamp::Length, Effect::None, false},
    {"list-style-type", Clamp::Length, Effect::None, false},
    {"margin", Clamp::Length, Effect::Margin, false},
    {"margin-bottom", Clamp::Length, Effect::Margin, false},
    {"margin-left", Clamp::Length, Effect::Margin, false},
    {"margin-right", Clamp::Length, Effect::Margin, false},
    {"margin-top", Clamp::Length, Effect::Margin, false},
    {"padding", Clamp::Length, Effect::Padding, false},
    {"padding-bottom", Clamp::Length, Effect::Padding, false},
    {"padding-left", Clamp::Length, Effect::Padding, false},
    {"padding-right", Clamp::Length, Effect::Padding, false},
    {"padding-top", Clamp::Length, Effect::Padding, false},
    {"text-align", Clamp::Length, Effect::None, false},
    {"text-decoration", Clamp::Length, Effect::None, false},
    {"text-indent", Clamp::Length, Effect::Indent, false},
    {"text-transform", Clamp::Length, Effect::None, false},
    {"vertical-align", Clamp::Length, Effect::None, false},
    {"white-space", Clamp::Length, Effect::Blanks, false},
    {"width", Clamp::Length, Effect::Presented, false},
    {"word-spacing", Clamp::Length, Effect::None, false},
};

// A new property has to go to its alphabetical place in the table, or the build stops here.
static_assert(SortedByName(kProperties), "kProperties is searched by halves");

// Compares exactly, so the name must already be in lower case, as DeclarationReader::Declaration
// returns it. Null means that the layout does not read the property and its declaration is
// dropped.
const Property* FindProperty(const QString& Name) { return FindByName(kProperties, Name); }

// The inherited properties Qt's reader does not take over from the parent itself: their
// declarations are handed down to the elements inside. Qt takes the others' computed values over.
constexpr const char* kInherited[] = {"line-height", "text-indent"};

// Compares the text of the names, as the two tables hold separate literals whose addresses say
// nothing.
bool Inherits(const Property& Row) {
  return std::any_of(std::begin(kInherited), std::end(kInherited), [&](const char* Name) { return std::string_view(Name) == Row.Name; });
}

using UnitClamp = StyleUnitClamp;

// The row with the empty unit is for plain numbers. The last column is the pixels of one unit,
// rounded up where it does not come out even (a pt is 1.333 px, given as 1.34), so that a noted
// font size is not too small; it is 0 for em, ex and percent, which NoteFont reckons from the
// context's font. A unit without a row makes Number refuse the whole declaration.
constexpr UnitClamp kUnitClamps[] = {
    {"", 1000, 96, 6, 1},       {"%", 1000, 600, 600, 0},  {"cm", 25, 2.5, 6.8, 38},
    {"em", 60, 6, 16, 0},       {"ex", 60, 6, 16, 0},      {"in", 10, 1, 2.7, 96},
    {"mm", 250, 25, 68, 3.8},   {"pc", 60, 6, 16, 16},     {"pt", 750, 72, 192, 1.34},
    {"px", 1000, 96, 256, 1},
};

// The functions a colour may be given by.
constexpr const char* kColourFunctions[] = {"hsl", "hsla", "hsv", "hsva", "palette", "rgb", "rgba"};

// The comparison is exact because the tokenizer has lowered the names of functions.
bool IsColourFunction(const QString& Name) {
  return std::any_of(std::begin(kColourFunctions), std::end(kColourFunctions),
                     [&](const char* Function) { return Name == QLatin1String(Function); });
}

bool IsOneOf(const QString& Ident, std::initializer_list<const char*> Names) {
  return std::any_of(Names.begin(), Names.end(), [&](const char* Name) { return Ident.compare(QLatin1String(Name), Qt::CaseInsensitive) == 0; });
}

// Qt reads some values, a line height among them, as the number the word spells when it spells
// one: "nan" or "inf" passes no clamp and sends the layout down lines that never end.
bool ReadsAsNumber(const QString& Ident) {
  bool number = false;
  Ident.toDouble(&number);
  return number;
}

// [SECTION] Values

// Reads and rewrites the value of one declaration.
class ValueWriter {
 public:
  // Keeps references to both arguments, so it is meant to be used at once, as
  // DeclarationReader::Add does with a temporary.
  ValueWriter(const Property& Row, const StyleContext& Context) : Row(Row), Context(Context) {}

  // The value written out, or nothing when it holds what the layout should not see.
  std::optional<QString> Write(const std::vector<Token>& Given, StyleBound& Bound) {
    // The filter for families runs first, and only for font-family with a KeepsFamily given. The
    // loop below then sees either its result or the tokens as they came.
    std::vector<Token> kept;
    const bool families = Context.KeepsFamily && Row.Name == std::string_view("font-family");
    if (families && !KeptFamilies(Given, kept)) return std::nullopt;
    const std::vector<Token>& Value = families ? kept : Given;
    QString out;
    bool spaced = false;
    for (std::size_t k = 0; k < Value.size(); ++k) {
      const Token& token = Value[k];
      QString text;
      switch (token.Kind) {
        // A space is only remembered and written before the next token, which folds runs of them
        // and drops those at the two ends.
        case Tok::Space: spaced = true; continue;
        case Tok::Ident:
          if (ReadsAsNumber(token.Text)) return std::nullopt;
          text = WriteName(token.Text);
          NoteIdent(token.Text, Bound);
          break;
        case Tok::Hash: text = u'#' + WriteName(token.Text, true); break;
        case Tok::String: text = WriteString(token.Text); break;
        case Tok::Comma: text = QStringLiteral(","); break;
        case Tok::Number:
        case Tok::Percentage:
        case Tok::Dimension: {
          const std::optional<QString> number = Number(token, Bound);
          // One token that cannot be written refuses the whole value, as half of it could mean
          // something else. Bound may hold notes from earlier tokens by then, so the caller must
          // throw it away when nothing is returned.
          if (!number) return std::nullopt;
          text = *number;
          break;
        }
        case Tok::Url: {
          // Addresses pass only for properties whose row allows pictures, and only under the name
          // the context gives them; without a PictureName, or with an empty name from it, the
          // declaration goes.
          if (!Row.Pictures || !Context.PictureName) return std::nullopt;
          const QString name = Context.PictureName(token.Text);
          if (name.isEmpty()) return std::nullopt;
          text = QStringLiteral("url(") + WriteString(name) + u')';
          break;
        }
        case Tok::Function: {
          // Colour moves k on to the closing bracket, and the loop's own step then passes it.
          const std::optional<QString> call = Colour(Value, k);
          if (!call) return std::nullopt;
          text = *call;
          break;
        }
        default: return std::nullopt;
      }
      if (!out.isEmpty() && (spaced || NeedsSpace(out.back(), text.front()))) out += u' ';
      out += text;
      spaced = false;
    }
    if (out.isEmpty()) return std::nullopt;
    return out;
  }

 private:
  // The value without the families Context refuses; false when no family is left.
  bool KeptFamilies(const std::vector<Token>& Value, std::vector<Token>& Kept) const {
    // Splits the value at its commas and asks the context about each family. With the first of "A,
    // B" refused, the comma goes with it, since one is written only between two families that are
    // kept.
    bool any = false;
    // The bound is inclusive because k goes to one past each comma: after a comma at the very end
    // there is one more, empty piece, which is passed over. An empty value goes through once and
    // gives false.
    for (std::size_t k = 0; k <= Value.size();) {
      std::size_t end = k;
      while (end < Value.size() && Value[end].Kind != Tok::Comma) ++end;
      QString family;
      // Unquoted words are joined by single spaces for the question alone, so that Two Words and
      // "Two Words" are asked about alike. What is kept are the original tokens.
      for (std::size_t t = k; t < end; ++t)
        if (Value[t].Kind == Tok::Ident || Value[t].Kind == Tok::String) family += (family.isEmpty() ? QString() : QStringLiteral(" ")) + Value[t].Text;
      if (!family.isEmpty() && Context.KeepsFamily(family)) {
        if (any) Kept.emplace_back(Tok::Comma);
        Kept.insert(Kept.end(), Value.begin() + std::ptrdiff_t(k), Value.begin() + std::ptrdiff_t(end));
        any = true;
      }
      k = end + 1;
    }
    return any;
  }

  // True where two pieces set side by side would be read as one token or a different one. A comma,
  // a bracket or a quote on either side keeps them apart without a space.
  static bool NeedsSpace(QChar Before, QChar After) {
    auto wordy = [](QChar c) { return IsNameChar(c) || c == u'%' || c == u'.' || c == u'#' || c == u'\\'; };
    return wordy(Before) && wordy(After);
  }

  // Limits a number to the range its unit has for this kind of property, on both sides of zero: a
  // margin of 5000px is written 1000px, one of -5000px as -1000px.
  std::optional<QString> Number(const Token& Number, StyleBound& Bound) const {
    const QString unit = Number.Kind == Tok::Percentage ? QStringLiteral("%") : Number.Unit;
    const UnitClamp* row = FindStyleUnit(unit);
    if (!row) return std::nullopt;
    const Clamp clamp = Row.Numbers;
    const double limit = clamp == Clamp::FontSize ? row->FontSize : clamp == Clamp::LineHeight ? row->LineHeight : row->Length;
    const double value = std::clamp(Number.Value, -limit, limit);
    if (Row.Does == Effect::Font && clamp != Clamp::LineHeight) NoteFont(*row, std::fabs(value), Bound);
    // A number inside its range keeps its spelling, since writing it anew would round it to six
    // digits. Only a clamped one is formatted again.
    const QString digits = value == Number.Value ? Number.Text : QString::number(value);
    return digits + (Number.Kind == Tok::Percentage ? QStringLiteral("%") : Number.Unit);
  }

  // Raises the bound for the font size in px. Relative sizes are taken of the context's font with
  // half as much again for room: at 16 px both 2em and 200% note 48. Others go by the unit's
  // pixels, 12pt noting 16.08. Value must not be negative, which the caller's fabs sees to.
  void NoteFont(const UnitClamp& Unit, double Value, StyleBound& Bound) const {
    const bool fontRelative = Unit.Unit == std::string_view("em") || Unit.Unit == std::string_view("ex") ||
                              Unit.Unit == std::string_view("%");
    const double relative = Unit.Unit == std::string_view("%") ? Value / 100 : Value;
    Bound.FontPx = std::max(Bound.FontPx, fontRelative ? relative * Context.FontPx * 1.5 : Value * Unit.Pixels);
  }

  // Notes what a word does to the layout. For white-space the last word that matches decides, and
  // pre-wrap and pre-line count as Wrap because their lines may still break. For a font the words
  // from "medium" up note three times the context's font; the smaller ones note nothing.
  void NoteIdent(const QString& Ident, StyleBound& Bound) const {
    if (Row.Does == Effect::Blanks && IsOneOf(Ident, {"normal", "pre-wrap", "pre-line"})) Bound.Lines = StyleLines::Wrap;
    if (Row.Does == Effect::Blanks && IsOneOf(Ident, {"pre"})) Bound.Lines = StyleLines::Pre;
    if (Row.Does == Effect::Blanks && IsOneOf(Ident, {"nowrap"})) Bound.Lines = StyleLines::NoWrap;
    // Size keywords ("xx-large", "larger").
    if (Row.Does == Effect::Font && IsOneOf(Ident, {"xx-large", "x-large", "large", "larger", "medium"}))
      Bound.FontPx = std::max(Bound.FontPx, 3 * Context.FontPx);
  }

  // A colour function and its arguments, from Value[At] on; At ends on its ")".
  std::optional<QString> Colour(const std::vector<Token>& Value, std::size_t& At) const {
    // Expects At on the function's token, whose opening bracket the tokenizer has already taken.
    // Arguments may be words, numbers, percentages and commas; a dimension or a nested function
    // refuses the colour, and with it the declaration.
    if (!IsColourFunction(Value[At].Text)) return std::nullopt;
    QString out = Value[At].Text + u'(';
    for (++At; At < Value.size(); ++At) {
      const Token& token = Value[At];
      switch (token.Kind) {
        case Tok::RParen: return out + u')';
        case Tok::Space: break;
        case Tok::Comma: out += u','; break;
        case Tok::Ident: out += WriteName(token.Text); break;
        case Tok::Number:
        case Tok::Percentage: {
          const double value = std::clamp(token.Value, -1000.0, 1000.0);
          out += (value == token.Value ? token.Text : QString::number(value)) + (token.Kind == Tok::Percentage ? QStringLiteral("%") : QString());
          break;
        }
        default: return std::nullopt;
      }
    }
    // The value ended before the bracket closed.
    return std::nullopt;
  }

  const Property& Row;
  const StyleContext& Context;
};

// The font shorthand's longhands, in the order it sets them.
constexpr const char* kFontLonghands[] = {"font-style", "font-variant", "font-weight", "font-size", "line-height", "font-family"};
// Indexes both kFontLonghands and the array FontLonghands returns. The assertion below compares
// the counts only, so the order of the two lists has to be kept alike by hand.
enum FontLonghand : std::size_t { FontStyle, FontVariant, FontWeight, FontSize, LineHeight, FontFamily };
static_assert(std::size(kFontLonghands) == FontFamily + 1);

constexpr const char* kFontSizeWords[] = {"xx-small", "x-small", "small", "medium", "large", "x-large", "xx-large", "larger", "smaller"};

// Which of style, variant and weight a word before the size sets; nothing for another word.
std::optional<FontLonghand> FontTrait(const Token& Word) {
  // A number is a weight only as a full hundred from 100 to 900; 450 is none, and FontLonghands
  // then looks for the size at it and gives up.
  if (Word.Kind == Tok::Number) {
    const bool weight = Word.Value >= 100 && Word.Value <= 900 && std::fmod(Word.Value, 100) == 0;
    return weight ? std::optional(FontWeight) : std::nullopt;
  }
  if (Word.Kind != Tok::Ident) return std::nullopt;
  if (IsOneOf(Word.Text, {"italic", "oblique"})) return FontStyle;
  if (IsOneOf(Word.Text, {"small-caps"})) return FontVariant;
  if (IsOneOf(Word.Text, {"bold", "bolder", "lighter"})) return FontWeight;
  return std::nullopt;
}

// A plain number is no size here. Dimensions and percentages pass whatever their unit; the clamps
// judge that when the longhand is written.
bool IsFontSize(const Token& Word) {
  if (Word.Kind == Tok::Dimension || Word.Kind == Tok::Percentage) return true;
  return Word.Kind == Tok::Ident &&
         std::any_of(std::begin(kFontSizeWords), std::end(kFontSizeWords), [&](const char* Size) { return IsOneOf(Word.Text, {Size}); });
}

// The value of each longhand the shorthand Value sets, as CSS 2.1 reads it: style, variant and
// weight in any order, "normal" for any of them, then the size, a line height after "/", and the
// families; what it leaves out set to its initial value. Nothing where Value is not that: a
// system font's name, which the text then does not take, or "inherit".
std::optional<std::array<std::vector<Token>, std::size(kFontLonghands)>> FontLonghands(const std::vector<Token>& Value) {
  // For "italic 12px/1.5 serif" the loop stores the style and stops at 12px, which becomes the
  // size; 1.5 goes to the line height and serif to the families. Variant and weight stay empty and
  // are filled with "normal" at the end.
  std::array<std::vector<Token>, std::size(kFontLonghands)> out;
  std::size_t k = 0;
  auto skipSpace = [&] {
    while (k < Value.size() && Value[k].Kind == Tok::Space) ++k;
  };
  for (int traits = 0; traits < 3; ++traits) {
    skipSpace();
    if (k >= Value.size()) return std::nullopt;
    const std::optional<FontLonghand> trait = FontTrait(Value[k]);
    const bool normal = Value[k].Kind == Tok::Ident && IsOneOf(Value[k].Text, {"normal"});
    // "normal" uses up one of the three turns without storing anything, as the fill at the end
    // gives the same. A second word for the same trait stops the loop, and since that word is no
    // size, "bold lighter 12px serif" is refused just below.
    if (!normal && (!trait || !out[*trait].empty())) break;
    if (trait) out[*trait] = {Value[k]};
    ++k;
  }
  skipSpace();
  // Single words such as "caption" or "inherit" end here, being neither a trait nor a size.
  if (k >= Value.size() || !IsFontSize(Value[k])) return std::nullopt;
  out[FontSize] = {Value[k++]};
  skipSpace();
  if (k < Value.size() && Value[k].Kind == Tok::Delim && Value[k].Delim == u'/') {
    ++k;
    skipSpace();
    if (k >= Value.size()) return std::nullopt;
    out[LineHeight] = {Value[k++]};
    skipSpace();
  }
  // Families are required: a size alone is not a valid shorthand.
  if (k >= Value.size()) return std::nullopt;
  out[FontFamily].assign(Value.begin() + std::ptrdiff_t(k), Value.end());
  for (std::vector<Token>& longhand : out)
    if (longhand.empty()) longhand = {Token(Tok::Ident, QStringLiteral("normal"))};
  return out;
}

// Declarations from Tokens[At] up to the "}" that ends them (At ends past it) or the end.
class DeclarationReader {
 public:
  // Keeps references to the tokens and the context; both have to live as long as the reader does.
  DeclarationReader(const std::vector<Token>& Tokens, const StyleContext& Context) : Tokens(Tokens), Context(Context) {}

  // Closed tells whether a "}" ended them.
  StyleDeclarations Read(std::size_t& At, bool& Closed) {
    StyleDeclarations out;
    Closed = false;
    while (At < Tokens.size()) {
      const Token& token = Tokens[At];
      if (token.Kind == Tok::RBrace) {
        ++At;
        Closed = true;
        break;
      }
      if (token.Kind == Tok::Space || token.Kind == Tok::Semicolon) {
        ++At;
        continue;
      }
      std::vector<Token> value;
      // Moves At on even when it returns nothing: spaces, ";" and "}" are handled above, so at
      // least one token is taken and the loop cannot stand still.
      const std::optional<QString> name = Declaration(At, value);
      if (!name) continue;
      const Property* row = FindProperty(*name);
      if (!row) continue;
      bool important = false;
      // Has to come before the value is written, because the "!" is a delimiter and ValueWriter
      // refuses those.
      Important(value, important);
      if (row->Name == std::string_view("font"))
        AddFont(value, important, out);
      else
        Add(*row, value, important, out);
    }
    return out;
  }

 private:
  // Writes one declaration and adds it to Out, or returns false with Out untouched. The bound is
  // gathered in a local and merged last, so a refused value leaves no trace of what was noted
  // before it failed.
  bool Add(const Property& Row, const std::vector<Token>& Value, bool Important, StyleDeclarations& Out) const {
    StyleBound bound;
    const std::optional<QString> text = ValueWriter(Row, Context).Write(Value, bound);
    if (!text) return false;
    bound.LinesImportant = Important && bound.Lines != StyleLines::Unnamed;
    // The form is fixed: name, colon, one space, value, then " !important" where it applies and
    // ";". IsImportant and DeclarationParts take it apart by these exact characters, so all three
    // have to change together.
    const QString declaration = QLatin1String(Row.Name) + QStringLiteral(": ") + *text + (Important ? QStringLiteral(" !important") : QString()) + u';';
    Out.List.push_back(declaration);
    if (Inherits(Row)) Out.Inheritable.push_back(declaration);
    ++Out.Count;
    Out.Bound.Merge(bound);
    return true;
  }

  // The font shorthand as its longhands, which every step after this reads as it reads them
  // written so: none where one of them holds what a longhand may not, but the families, of which
  // those past the bound are left out as they are of a font-family declaration.
  void AddFont(const std::vector<Token>& Value, bool Important, StyleDeclarations& Out) const {
    const auto longhands = FontLonghands(Value);
    if (!longhands) return;
    // Collected apart so that a refused longhand drops the shorthand as a whole. Families are the
    // exception: with all of them refused the other five longhands still count.
    StyleDeclarations written;
    for (std::size_t k = 0; k < longhands->size(); ++k)
      if (!Add(*FindProperty(QLatin1String(kFontLonghands[k])), (*longhands)[k], Important, written) && k != FontFamily) return;
    Out.List.insert(Out.List.end(), written.List.begin(), written.List.end());
    Out.Inheritable.insert(Out.Inheritable.end(), written.Inheritable.begin(), written.Inheritable.end());
    Out.Count += written.Count;
    Out.Bound.Merge(written.Bound);
  }

  // "name: value" up to ";" or "}" outside brackets; At ends on the ";" or "}". Nothing for a
  // declaration the reader skips.
  std::optional<QString> Declaration(std::size_t& At, std::vector<Token>& Value) {
    // Finds the end first and sets At there before looking at the content, so that a malformed
    // declaration costs only itself and reading goes on at the next one.
    const Token& name = Tokens[At];
    std::size_t end = At;
    int depth = 0;
    for (; end < Tokens.size(); ++end) {
      const Tok kind = Tokens[end].Kind;
      if (depth == 0 && (kind == Tok::Semicolon || kind == Tok::RBrace)) break;
      // A function token counts as an opening bracket because its "(" is part of it. A ";" inside
      // any bracket or brace does not end the declaration.
      if (kind == Tok::LParen || kind == Tok::Function || kind == Tok::LBracket || kind == Tok::LBrace) ++depth;
      if ((kind == Tok::RParen || kind == Tok::RBracket || kind == Tok::RBrace) && depth > 0) --depth;
    }
    const std::size_t start = At;
    At = end;
    // Drops what does not begin with a name, for instance "*width: 5px", which begins with a
    // delimiter.
    if (name.Kind != Tok::Ident) return std::nullopt;
    std::size_t k = start + 1;
    while (k < end && Tokens[k].Kind == Tok::Space) ++k;
    if (k >= end || Tokens[k].Kind != Tok::Colon) return std::nullopt;
    Value.assign(Tokens.begin() + std::ptrdiff_t(k + 1), Tokens.begin() + std::ptrdiff_t(end));
    return name.Text.toLower();
  }

  static void Important(std::vector<Token>& Value, bool& Important) {
    while (!Value.empty() && Value.back().Kind == Tok::Space) Value.pop_back();
    // Without a final "important" the value is left alone, apart from the spaces already taken off
    // its end.
    if (Value.empty() || Value.back().Kind != Tok::Ident || Value.back().Text.compare(QLatin1String("important"), Qt::CaseInsensitive) != 0) return;
    std::size_t k = Value.size() - 1;
    while (k > 0 && Value[k - 1].Kind == Tok::Space) --k;
    if (k == 0 || Value[k - 1].Kind != Tok::Delim || Value[k - 1].Delim != u'!') return;
    // k stands just behind the "!", so k - 1 cuts that off too: "red ! important" leaves "red"
    // with a space, which the writer ignores.
    Value.resize(k - 1);
    Important = true;
  }

  const std::vector<Token>& Tokens;
  const StyleContext& Context;
};

// [SECTION] Selectors

// The states Qt's style sheets know.
constexpr const char* kKnownPseudos[] = {
    "active", "adjoins-item", "alternate", "bottom", "checked", "closable", "closed", "default", "disabled",
    "edit-focus", "editable", "enabled", "exclusive", "first", "flat", "floatable", "focus", "has-children",
    "has-siblings", "horizontal", "hover", "indeterminate", "last", "left", "maximized", "middle", "minimized",
    "movable", "next-selected", "no-frame", "non-exclusive", "off", "on", "only-one", "open", "pressed",
    "previous-selected", "read-only", "right", "selected", "top", "unchecked", "vertical", "window",
};

// The pseudo-classes and pseudo-elements of CSS that Qt's states do not cover.
struct CssPseudo {
  const char* Name;
  StylePseudo::Test Does;
  // Whether it counts as a pseudo-element: Specificity then adds it to the names and not to the
  // classes.
  bool Element;
};
// Those with the test Never are still valid selectors: their rules are read and kept, where an
// unknown name would make the whole list of selectors unreadable.
constexpr CssPseudo kCssPseudos[] = {
    {"after", StylePseudo::Test::Never, true},       {"before", StylePseudo::Test::Never, true},
    {"first-child", StylePseudo::Test::FirstChild, false}, {"first-letter", StylePseudo::Test::Never, true},
    {"first-line", StylePseudo::Test::Never, true},  {"link", StylePseudo::Test::Link, false},
    {"visited", StylePseudo::Test::Never, false},
};

class SelectorReader {
 public:
  explicit SelectorReader(const std::vector<Token>& Tokens) : Tokens(Tokens) {}

  // The selectors from Tokens[At] up to "{", At ending on it; nothing when Qt's reader would
  // give up on them.
  std::optional<std::vector<StyleSelector>> Read(std::size_t& At) {
    // One selector that cannot be read gives up the list, and with it the rule: "h1, p:nosuch {
    // ... }" loses h1 as well. At may then stand anywhere, and the caller has to put it back.
    std::vector<StyleSelector> selectors;
    while (true) {
      SkipSpace(At);
      std::optional<StyleSelector> selector = One(At);
      if (!selector) return std::nullopt;
      selectors.push_back(std::move(*selector));
      SkipSpace(At);
      if (At >= Tokens.size()) return std::nullopt;
      if (Tokens[At].Kind == Tok::LBrace) return selectors;
      if (Tokens[At].Kind != Tok::Comma) return std::nullopt;
      ++At;
    }
  }

 private:
  bool IsDelim(std::size_t At, QChar c) const { return At < Tokens.size() && Tokens[At].Kind == Tok::Delim && Tokens[At].Delim == c; }
  void SkipSpace(std::size_t& At) const {
    while (At < Tokens.size() && Tokens[At].Kind == Tok::Space) ++At;
  }

  // Reads compounds and the relations between them up to a "," or "{", which is left for Read. A
  // sign with nothing behind it, as in "a > {", fails because the next Compound finds nothing.
  std::optional<StyleSelector> One(std::size_t& At) {
    StyleSelector selector;
    while (true) {
      StyleCompound compound;
      if (!Compound(At, compound)) return std::nullopt;
      selector.Compounds.push_back(std::move(compound));
      // Remembered before the space is passed, because it means something only if no sign follows:
      // "a > b" is read by its sign, "a b" as an ancestor.
      const bool spaced = At < Tokens.size() && Tokens[At].Kind == Tok::Space;
      SkipSpace(At);
      if (At >= Tokens.size()) return std::nullopt;
      const Token& next = Tokens[At];
      if (next.Kind == Tok::Comma || next.Kind == Tok::LBrace) return selector;
      // Refers to the last compound in the vector and is written before the next one is added,
      // which could move it.
      StyleRelation& relation = selector.Compounds.back().ToNext;
      const auto named = std::find_if(std::begin(kStyleRelations) + 1, std::end(kStyleRelations),
                                      [&](const StyleRelationText& Row) { return IsDelim(At, QLatin1Char(Row.Text[0])); });
      if (named != std::end(kStyleRelations)) {
        relation = named->Kind;
        ++At;
        SkipSpace(At);
      } else if (spaced) {
        relation = StyleRelation::Ancestor;
      } else {
        // Two compounds with neither a space nor a sign between them, such as "a/b".
        return std::nullopt;
      }
    }
  }

  // Reads a tag or "*", then ids, classes, attributes and pseudos in any order. False when nothing
  // was there or a part is malformed. "*" leaves Tag empty, so it adds nothing to the specificity.
  // Tags are lowered here; ids and class names keep their case.
  bool Compound(std::size_t& At, StyleCompound& Out) {
    bool any = false;
    if (At < Tokens.size() && Tokens[At].Kind == Tok::Ident) {
      Out.Tag = Tokens[At++].Text.toLower();
      any = true;
    } else if (IsDelim(At, u'*')) {
      ++At;
      any = true;
    }
    while (At < Tokens.size()) {
      const Token& token = Tokens[At];
      if (token.Kind == Tok::Hash) {
        Out.Ids.push_back(token.Text);
        ++At;
      } else if (IsDelim(At, u'.') && At + 1 < Tokens.size() && Tokens[At + 1].Kind == Tok::Ident) {
        // A class is stored as a test on the class attribute for one word in it, so ".note" and
        // "[class~=note]" are matched and weighed alike.
        Out.Attributes.push_back({QStringLiteral("class"), Tokens[At + 1].Text, StyleAttributeTest::Match::Includes});
        At += 2;
      } else if (token.Kind == Tok::LBracket) {
        if (!Attribute(At, Out)) return false;
      } else if (token.Kind == Tok::Colon) {
        if (!Pseudo(At, Out)) return false;
      } else {
        break;
      }
      any = true;
    }
    return any;
  }

  bool Attribute(std::size_t& At, StyleCompound& Out) {
    ++At;
    SkipSpace(At);
    if (At >= Tokens.size() || Tokens[At].Kind != Tok::Ident) return false;
    StyleAttributeTest test;
    test.Name = Tokens[At++].Text;
    SkipSpace(At);
    using Match = StyleAttributeTest::Match;
    // The tokenizer gives a two-character operator as two delimiters, "~" and then "=", so the
    // plain "=" is tried first and the pair is looked up by its first character.
    if (IsDelim(At, u'=')) {
      test.Kind = Match::Equal;
      ++At;
    } else if (At + 1 < Tokens.size() && Tokens[At].Kind == Tok::Delim && IsDelim(At + 1, u'=')) {
      const auto named = std::find_if(std::begin(kStyleMatches), std::end(kStyleMatches), [&](const StyleMatchText& Row) {
        return std::string_view(Row.Text).size() == 2 && IsDelim(At, QLatin1Char(Row.Text[0]));
      });
      // An unknown operator leaves the test at Exists without moving At, and the check for "]"
      // below then fails on it.
      if (named != std::end(kStyleMatches)) {
        test.Kind = named->Kind;
        At += 2;
      }
    }
    if (test.Kind != Match::Exists) {
      SkipSpace(At);
      // A value has to be a name or a quoted string; an unquoted number, as in [width=100], makes
      // the selector unreadable.
      if (At >= Tokens.size() || (Tokens[At].Kind != Tok::Ident && Tokens[At].Kind != Tok::String)) return false;
      test.Value = Tokens[At++].Text;
      SkipSpace(At);
    }
    if (At >= Tokens.size() || Tokens[At].Kind != Tok::RBracket) return false;
    ++At;
    Out.Attributes.push_back(std::move(test));
    return true;
  }

  bool Pseudo(std::size_t& At, StyleCompound& Out) {
    StylePseudo pseudo;
    ++At;
    // One colon or two are read alike, so ":before" and "::before" give the same pseudo.
    if (At < Tokens.size() && Tokens[At].Kind == Tok::Colon) ++At;
    if (IsDelim(At, u'!')) {
      pseudo.Negated = true;
      ++At;
    }
    if (At >= Tokens.size()) return false;
    if (Tokens[At].Kind == Tok::Ident) {
      pseudo.Name = Tokens[At++].Text;
      pseudo.Known = std::any_of(std::begin(kKnownPseudos), std::end(kKnownPseudos),
                                 [&](const char* Name) { return pseudo.Name.compare(QLatin1String(Name), Qt::CaseInsensitive) == 0; });
      // Kept as a flag because StatesApply treats this one state apart from all others.
      pseudo.Enabled = pseudo.Name.compare(QLatin1String("enabled"), Qt::CaseInsensitive) == 0;
      const auto css = std::find_if(std::begin(kCssPseudos), std::end(kCssPseudos), [&](const CssPseudo& Each) {
        return pseudo.Name.compare(QLatin1String(Each.Name), Qt::CaseInsensitive) == 0;
      });
      // A selector naming what nobody knows is not a selector.
      if (css == std::end(kCssPseudos) && !pseudo.Known) return false;
      if (css != std::end(kCssPseudos)) {
        pseudo.Does = css->Does;
        pseudo.Element = css->Element;
      }
      Out.Pseudos.push_back(std::move(pseudo));
      return true;
    }
    // Of the functions only "lang()"; what language a help page is in is not known here.
    if (Tokens[At].Kind != Tok::Function || Tokens[At].Text != u"lang") return false;
    // The selector stays readable, so the others in its list keep working, while this one is
    // marked as a test that does not succeed. The language named is checked for its form only.
    pseudo.Does = StylePseudo::Test::Never;
    ++At;
    SkipSpace(At);
    if (At >= Tokens.size() || Tokens[At].Kind != Tok::Ident) return false;
    pseudo.Name = Tokens[At++].Text;
    SkipSpace(At);
    if (At >= Tokens.size() || Tokens[At].Kind != Tok::RParen) return false;
    ++At;
    Out.Pseudos.push_back(std::move(pseudo));
    return true;
  }

  const std::vector<Token>& Tokens;
};

// [SECTION] Sheets

// The media whose sheets the help window shows.
constexpr const char* kScreenMedia[] = {"all", "screen"};

bool IsScreenMedium(QStringView Medium) {
  return std::any_of(std::begin(kScreenMedia), std::end(kScreenMedia),
                     [&](const char* Name) { return Medium.compare(QLatin1String(Name), Qt::CaseInsensitive) == 0; });
}

// Reads a whole sheet from one list of tokens, with At as the one position all its methods share.
// At may come to stand one past the end after SkipStatement, so it is always tested with < or >=
// and not for equality.
class SheetReader {
 public:
  SheetReader(QStringView Css, const StyleContext& Context) : Tokens(Tokenizer(Css).All()), Context(Context) {}

  StyleSheetText Read() {
    StyleSheetText sheet;
    SkipSpace();
    // Only looked for at the very start; anywhere else it is skipped as an unknown at-rule.
    if (AtKeyword("charset")) SkipStatement();
    SkipBetweenRules();
    // Imports count only before the first other rule. One that comes later falls to SkipAtRule
    // below.
    while (AtKeyword("import")) {
      Import(sheet);
      SkipBetweenRules();
    }
    while (At < Tokens.size()) {
      if (AtKeyword("media")) {
        Media(sheet);
      } else if (Tokens[At].Kind == Tok::AtKeyword) {
        SkipAtRule();
      } else if (!Rule(sheet.Rules)) {
        // Rule has put At back to where it began, and from there the braces are counted. This
        // takes at least one token, so the loop ends.
        SkipRule(false);
      }
      SkipBetweenRules();
    }
    return sheet;
  }

 private:
  bool AtKeyword(const char* Name) const {
    return At < Tokens.size() && Tokens[At].Kind == Tok::AtKeyword && Tokens[At].Text == QLatin1String(Name);
  }
  void SkipSpace() {
    while (At < Tokens.size() && Tokens[At].Kind == Tok::Space) ++At;
  }
  // Between the statements of a sheet, and there alone, "<!--" and "-->" stand for nothing: old
  // pages hide their sheets from browsers that show a style element's text.
  void SkipBetweenRules() {
    while (At < Tokens.size() && (Tokens[At].Kind == Tok::Space || Tokens[At].Kind == Tok::Cdo || Tokens[At].Kind == Tok::Cdc)) ++At;
  }
  // Up to and past a ";" outside blocks.
  void SkipStatement() {
    int depth = 0;
    for (; At < Tokens.size(); ++At) {
      const Tok kind = Tokens[At].Kind;
      if (kind == Tok::LBrace) ++depth;
      if (kind == Tok::RBrace) --depth;
      // A stray "}" can bring the depth below zero, and a ";" after it still has to end the
      // statement.
      if (kind == Tok::Semicolon && depth <= 0) break;
    }
    ++At;
  }
  // Up to and past the ";" or the block that ends an at-rule.
  void SkipAtRule() {
    // Whichever comes first decides: a ";" ends the rule, a "{" leaves the rest to SkipRule, which
    // counts nested blocks.
    for (; At < Tokens.size(); ++At) {
      if (Tokens[At].Kind == Tok::Semicolon) {
        ++At;
        return;
      }
      if (Tokens[At].Kind == Tok::LBrace) break;
    }
    SkipRule(false);
  }
  // From where a rule began, up to and past its block. A "}" before the block belongs to the
  // rule at the top of a sheet, and ends the block around it inside one (where it stays).
  void SkipRule(bool Nested) {
    int depth = 0;
    for (; At < Tokens.size(); ++At) {
      const Tok kind = Tokens[At].Kind;
      if (kind == Tok::LBrace) ++depth;
      if (kind != Tok::RBrace) continue;
      // Inside a block At is left on the "}", so that the loop in Media sees it and closes the
      // block.
      if (depth == 0 && Nested) return;
      // Inner blocks only lower the depth, and the one that opened first ends the rule. If it is
      // never closed, the rest of the sheet is skipped.
      if (depth > 0 && --depth == 0) {
        ++At;
        return;
      }
    }
  }

  // The media names up to ";" or "{", lower case; nothing when anything else stands there.
  std::optional<std::vector<QString>> MediaList() {
    // Feature queries are not read: the bracket in "screen and (min-width: 1px)" returns nothing,
    // with At on it, so callers have to find the end of the rule themselves.
    std::vector<QString> media;
    for (; At < Tokens.size() && Tokens[At].Kind != Tok::Semicolon && Tokens[At].Kind != Tok::LBrace; ++At) {
      const Tok kind = Tokens[At].Kind;
      if (kind == Tok::Ident)
        media.push_back(Tokens[At].Text.toLower());
      else if (kind != Tok::Comma && kind != Tok::Space)
        return std::nullopt;
    }
    return media;
  }
  // EmptyCounts sets the two uses apart: an import without media applies, an @media block without
  // any does not.
  static bool ForScreen(const std::vector<QString>& Media, bool EmptyCounts) {
    return (EmptyCounts && Media.empty()) || std::any_of(Media.begin(), Media.end(), IsScreenMedium);
  }

  void Import(StyleSheetText& Sheet) {
    ++At;
    SkipSpace();
    if (At >= Tokens.size() || (Tokens[At].Kind != Tok::String && Tokens[At].Kind != Tok::Url)) {
      SkipStatement();
      return;
    }
    const QString href = Tokens[At++].Text;
    const std::optional<std::vector<QString>> media = MediaList();
    if (media && ForScreen(*media, true) && !href.isEmpty()) Sheet.Imports.push_back(href);
    // Reached with a readable media list or without, and passes whatever is left up to the ";".
    SkipStatement();
  }

  void Media(StyleSheetText& Sheet) {
    const std::size_t start = At++;
    const std::optional<std::vector<QString>> media = MediaList();
    if (!media || At >= Tokens.size() || Tokens[At].Kind != Tok::LBrace) {
      // Goes back to the at-keyword, since MediaList may have stopped in the middle and SkipAtRule
      // has to meet the "{" itself.
      At = start;
      SkipAtRule();
      return;
    }
    ++At;
    std::vector<StyleRuleText> rules;
    // The end of the sheet closes the block.
    while (true) {
      SkipSpace();
      if (At >= Tokens.size()) break;
      if (Tokens[At].Kind == Tok::RBrace) {
        ++At;
        break;
      }
      if (!Rule(rules)) SkipRule(true);
    }
    // Decided only after the rules have been read, because At has to get past the block in either
    // case.
    if (!ForScreen(*media, false)) return;
    Sheet.Screen.push_back(std::move(rules));
    // Records how many plain rules stood before the block, so that it can be put back in its place
    // in the order: with two rules ahead of it this is 2, whatever follows.
    Sheet.ScreenAt.push_back(Sheet.Rules.size());
  }

  // False, At where the rule began, when its selectors cannot be read.
  bool Rule(std::vector<StyleRuleText>& Rules) {
    // Kept because SelectorReader may stop anywhere, and SkipRule has to count braces from the
    // rule's beginning.
    const std::size_t start = At;
    std::optional<std::vector<StyleSelector>> selectors = SelectorReader(Tokens).Read(At);
    if (!selectors) {
      At = start;
      return false;
    }
    ++At;  // "{"
    // The end of the sheet closes the block.
    bool closed = false;
    StyleDeclarations declarations = DeclarationReader(Tokens, Context).Read(At, closed);
    StyleRuleText rule;
    rule.Selectors = std::move(*selectors);
    rule.List = std::move(declarations.List);
    rule.Inheritable = std::move(declarations.Inheritable);
    rule.Count = declarations.Count;
    rule.Bound = declarations.Bound;
    // A rule is kept even when all its declarations were dropped; its list is then empty.
    Rules.push_back(std::move(rule));
    return true;
  }

  std::vector<Token> Tokens;
  const StyleContext& Context;
  std::size_t At = 0;
};

}  // namespace

// Counts ids, then classes with attributes and pseudo-classes, then tags with pseudo-elements,
// over all compounds. Comparing two results as plain numbers compares them in that order.
std::uint32_t StyleSelector::Specificity() const {
  std::size_t ids = 0, classes = 0, names = 0;
  for (const StyleCompound& compound : Compounds) {
    ids += compound.Ids.size();
    classes += compound.Attributes.size();
    names += compound.Tag.isEmpty() ? 0 : 1;
    for (const StylePseudo& pseudo : compound.Pseudos) ++(pseudo.Element ? names : classes);
  }
  // Each count in ten bits, so that no count reaches the one above it.
  auto bits = [](std::size_t Count) { return std::uint32_t(std::min<std::size_t>(Count, 0x3FF)); };
  // For "#a .b p" this is 1 << 20 | 1 << 10 | 1, or 1049601. A count above 1023 stays at 1023.
  return bits(ids) << 20 | bits(classes) << 10 | bits(names);
}

// Treats an element as being in the enabled state and no other. Without state pseudos the compound
// applies; with them it needs a plain "enabled" and no other plain state. So ":hover" fails,
// ":enabled:!hover" passes, and ":!hover" alone fails for want of "enabled".
bool StatesApply(const StyleCompound& Compound) {
  bool any = false, enabled = false;
  for (const StylePseudo& pseudo : Compound.Pseudos) {
    if (pseudo.Does != StylePseudo::Test::State) continue;
    any = true;
    if (pseudo.Negated) continue;
    if (!pseudo.Enabled) return false;
    enabled = true;
  }
  return !any || enabled;
}

bool IsImportant(QStringView Declaration) { return Declaration.endsWith(QLatin1String(" !important;")); }

// The name is one of kProperties, without a colon; the writer puts ": " after it.
StyleDeclarationParts DeclarationParts(QStringView Declaration) {
  // Expects a declaration as DeclarationReader::Add writes it. For "color: red !important;" the
  // name is "color", the slice after its five characters and ": " is "red !important;", and taking
  // off the twelve characters of the ending leaves "red".
  StyleDeclarationParts out;
  out.Name = Declaration.left(Declaration.indexOf(u':'));
  out.Important = IsImportant(Declaration);
  out.Value = Declaration.sliced(out.Name.size() + 2).chopped(out.Important ? QLatin1String(" !important;").size() : 1);
  return out;
}

// Reads a value that is one number and nothing else; even a space before it makes two tokens and
// gives nothing. A plain number has an empty unit, and units are not checked against kUnitClamps.
std::optional<StyleNumber> ReadStyleNumber(QStringView Value) {
  const std::vector<Token> tokens = Tokenizer(Value).All();
  if (tokens.size() != 1) return std::nullopt;
  const Token& token = tokens.front();
  if (token.Kind == Tok::Number || token.Kind == Tok::Dimension) return StyleNumber{token.Value, token.Unit};
  if (token.Kind == Tok::Percentage) return StyleNumber{token.Value, QStringLiteral("%")};
  return std::nullopt;
}

StyleSheetText ReadStyleSheet(QStringView Css, const StyleContext& Context) { return SheetReader(Css, Context).Read(); }

// For a media attribute, read more loosely than an @media rule: of each entry only the leading
// word counts, so "screen and (color)" applies here. "not screen" does not, as its leading word is
// "not". An empty attribute applies.
bool StyleMediaApplies(QStringView Media) {
  if (Media.trimmed().isEmpty()) return true;
  for (QStringView entry : Media.tokenize(u',')) {
    entry = entry.trimmed();
    qsizetype end = 0;
    while (end < entry.size() && ((entry[end].isLetterOrNumber() && entry[end].unicode() < 0x80) || entry[end] == u'-')) ++end;
    if (IsScreenMedium(entry.left(end))) return true;
  }
  return false;
}

// For declarations without braces around them, such as a style attribute's. A stray "}" still ends
// the reading, and what follows it is ignored.
StyleDeclarations ReadStyleDeclarations(QStringView Css, const StyleContext& Context) {
  const std::vector<Token> tokens = Tokenizer(Css).All();
  std::size_t at = 0;
  bool closed = false;
  return DeclarationReader(tokens, Context).Read(at, closed);
}

// The spans handed out here and below point into constant tables, so they stay valid for as long
// as the program runs.
std::span<const StyleProperty> StyleProperties() { return kProperties; }

bool IsPresentedProperty(QStringView Name) {
  return std::any_of(std::begin(kProperties), std::end(kProperties),
                     [&](const Property& Row) { return Row.Does == Effect::Presented && Name == QLatin1String(Row.Name); });
}
std::span<const StyleUnitClamp> StyleUnitClamps() { return kUnitClamps; }

// Exact and in lower case, with "" for a plain number and "%" for a percentage. Null for a unit
// without a row, which callers have to check for.
const StyleUnitClamp* FindStyleUnit(QStringView Unit) {
  for (const StyleUnitClamp& row : kUnitClamps)
    if (Unit == QLatin1String(row.Unit)) return &row;
  return nullptr;
}
std::span<const char* const> StyleInheritedProperties() { return kInherited; }
std::span<const char* const> StyleKnownPseudos() { return kKnownPseudos; }
std::span<const char* const> StyleColourFunctions() { return kColourFunctions; }

}  // namespace tavrix
