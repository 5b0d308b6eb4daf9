// Help pages drawn from what the sanitizer lets through, read from its own tables: every element
// the reader knows, every attribute with values of its kind at their extremes, every style
// property with numbers of every unit at and past their clamps, keywords, colours of every
// function, pictures and garbage, selectors of every kind and relation; and text from classes of
// characters (spaces and breaks of every kind, scripts, directions, marks, controls) repeated,
// alternated and nested. A page is a few random pieces of such a tree, each repeated as often as
// the size asks, the same each time or with values drawn again; so a row added to one of the
// tables is tried without a change here. The search for slow pages draws from it, and a test
// checks that it names every row.
#pragma once

#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "help/HelpPageReader.h"
#include "help/HelpPageSanitizer.h"
#include "help/HelpStyleSheet.h"
#include "helpfiles/HelpFileBuilder.h"

namespace tavrix::test {

struct GrammarPage {
  std::string Head, Body;
  std::vector<std::pair<std::string, std::string>> Files;  // path inside the help file → bytes
  std::set<std::string> Named;  // "element:td", "attribute:td/rowspan", "property:font", "unit:cm", ...
};

// Characters of a kind, as UTF-8.
struct GrammarCharacters {
  const char* Name;
  std::vector<const char*> Each;
};

inline const std::vector<GrammarCharacters>& GrammarCharacterClasses() {
  static const std::vector<GrammarCharacters> classes = {
      {"breaks", {" ", "\t", "\n", "\xe2\x80\x8b", "\xc2\xad", "\xe2\x80\xa8", "\xe2\x80\xa9", "&shy;", "&#8203;"}},
      // Spaces without a place to break: U+00A0, U+2007, U+202F, U+2060, U+FEFF.
      {"glue", {"\xc2\xa0", "\xe2\x80\x87", "\xe2\x80\xaf", "\xe2\x81\xa0", "\xef\xbb\xbf", "&nbsp;", "&#x202F;"}},
      {"latin-lower", {"a", "e", "n", "r", "s", "t", "z", "\xc3\xa4", "\xc3\x9f"}},
      {"latin-upper", {"A", "E", "N", "R", "S", "T", "Z", "\xc3\x84", "W"}},
      {"digits", {"0", "1", "7", "9", "\xd9\xa3", "\xe0\xa5\xa8"}},
      {"punctuation", {".", ",", ";", "-", "(", ")", "\"", "'", "\xe2\x80\x94", "&amp;", "&lt;", "&gt;", "/", "\xc2\xbb"}},
      {"greek", {"\xce\xb1", "\xce\xb2", "\xce\xa9", "\xcf\x80"}},
      {"cyrillic", {"\xd0\x96", "\xd0\xb4", "\xd1\x8f", "\xd0\x9b"}},
      {"hebrew", {"\xd7\x90", "\xd7\x91", "\xd7\xa9", "\xd7\x9d"}},
      {"arabic", {"\xd8\xa8", "\xd8\xb3", "\xd9\x85", "\xd9\x84\xd8\xa7"}},
      {"devanagari", {"\xe0\xa4\x95", "\xe0\xa4\xbf", "\xe0\xa5\x8d", "\xe0\xa4\xb7"}},
      {"thai", {"\xe0\xb8\x81", "\xe0\xb8\xb2", "\xe0\xb9\x80", "\xe0\xb8\xb4"}},
      {"han", {"\xe4\xb8\xad", "\xe6\x96\x87", "\xe9\xbd\xbf", "\xe8\xbd\xae"}},
      {"hangul", {"\xed\x95\x9c", "\xea\xb8\x80", "\xea\xb0\x80"}},
      {"astral", {"\xf0\x9f\x98\x80", "\xf0\x90\x8d\x88", "\xf0\x9d\x90\x80"}},
      // LRM, RLM, LRE, RLE, PDF, LRO, RLO, LRI, RLI, FSI, PDI.
      {"bidi",
       {"\xe2\x80\x8e", "\xe2\x80\x8f", "\xe2\x80\xaa", "\xe2\x80\xab", "\xe2\x80\xac", "\xe2\x80\xad", "\xe2\x80\xae", "\xe2\x81\xa6",
        "\xe2\x81\xa7", "\xe2\x81\xa8", "\xe2\x81\xa9"}},
      {"marks", {"\xcc\x81", "\xcc\x88", "\xcc\xa3", "\xcd\x85", "\xe2\x83\x97", "\xe0\xa4\x82"}},
      {"joiners", {"\xe2\x80\x8c", "\xe2\x80\x8d", "&zwj;", "\xef\xb8\x8f"}},
      {"controls", {"\x01", "\x08", "\x0b", "\x0c", "\r", "\x7f", "\xc2\x85", "&#1;", "&#150;"}},
  };
  return classes;
}

class GrammarWriter {
 public:
  // Twice the largest page the window shows (kMaxHelpPageBytes): past it a page would only be
  // written further to be refused for its size, which this much tells the search already.
  static constexpr std::size_t kMaxBytes = 2u << 20;

  // Size counts the elements and characters a page holds, about, rounded as the search prints
  // it, so that a page is made again from what the search printed; Prefix keeps its files apart
  // from those of other pages in the same help file.
  GrammarWriter(std::uint64_t Seed, double Size, std::string Prefix)
      : Shape(Seed), Values(Seed ^ 0x9e3779b97f4a7c15ULL), Size(std::max(1.0, std::round(Size))), Prefix(std::move(Prefix)) {}

  // No values at or past the longest an attribute keeps.
  GrammarWriter& WithoutLongValues() {
    LongValues = false;
    return *this;
  }

  GrammarPage Page() {
    Names = std::size_t(Int(Shape, 1, std::max(2, int(Size))));
    Families = std::size_t(Int(Shape, 1, std::max(2, int(Size))));
    constexpr double kAttributeChances[] = {0.15, 0.5, 1};
    AttributeChance = kAttributeChances[Shape() % 3];
    // Now the whole grammar, now a few of its words: a page of a few elements, properties and
    // kinds of characters repeats them more than the whole grammar ever would.
    const bool whole = Shape() % 4 == 0;
    Elements = Some(KnownHelpElements(), whole ? 0 : Int(Shape, 1, 6));
    Properties = Some(StyleProperties(), whole ? 0 : Int(Shape, 1, 6));
    Classes = Some(GrammarCharacterClasses(), whole ? 0 : Int(Shape, 1, 4));
    LongText = Shape() % 2 == 0;
    for (int k = 0, pictures = Int(Shape, 0, 3); k < pictures; ++k) {
      const int side = Int(Shape, 1, 3) == 1 ? 1 : Int(Shape, 2, 200);
      Out.Files.push_back({"/images/" + Prefix + "g" + std::to_string(k) + ".png", PngPicture(side, side, QColor(40 * k, 120, 200))});
    }
    // What the sheets and each piece draw comes from streams of their own, seeded before any is
    // written: the same seed at a larger size makes the same page with more in it, so that a
    // search grows a page it found without losing what it found.
    const std::uint64_t sheetShapes = Shape(), sheetValues = Values();
    struct Piece {
      std::uint64_t ShapeSeed, ValueSeed, VariedSeed;
      bool Varied;
      int Depth;
    };
    std::vector<Piece> pieces(std::size_t(Int(Shape, 1, 3)));
    for (Piece& piece : pieces) {
      piece.ShapeSeed = Shape();
      piece.ValueSeed = Values();
      piece.VariedSeed = Values();
      piece.Varied = Shape() % 2 == 0;
      piece.Depth = Int(Shape, 1, 12);
    }
    std::mt19937_64 sheetShape(sheetShapes);
    Values.seed(sheetValues);
    for (int k = 0, sheets = Int(sheetShape, 0, 3); k < sheets; ++k) {
      std::string css = Sheet(sheetShape, std::size_t(Int(sheetShape, 1, std::max(1, int(Size)))));
      if (sheetShape() % 2 == 0) {
        Out.Head += "<style>" + css + "</style>";
      } else {
        const std::string name = Prefix + "g" + std::to_string(k) + ".css";
        if (sheetShape() % 4 == 0) {
          Out.Files.push_back({"/html/" + name + ".in.css", css});
          css = "@import url(" + name + ".in.css);\n@media screen {\n" + Sheet(sheetShape, 3) + "}\n";
        }
        Out.Files.push_back({"/html/" + name, css});
        Out.Head += "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + name + "\">";
      }
    }
    // A few pieces, each repeated: the same piece over again, or the same shape with its values
    // drawn again (thousands of distinct fonts, say).
    for (const Piece& piece : pieces) {
      Nodes = 0;
      std::mt19937_64 first(piece.ShapeSeed);
      Values.seed(piece.ValueSeed);
      const std::string once = Node(first, 0, piece.Depth);
      const std::size_t copies = std::size_t(std::max(1.0, Size / double(std::max<std::size_t>(Nodes, 1)) / double(pieces.size())));
      std::mt19937_64 values(piece.VariedSeed);
      for (std::size_t copy = 0; copy < copies && Out.Body.size() < kMaxBytes; ++copy) {
        if (!piece.Varied || copy == 0) {
          Out.Body += once;
          continue;
        }
        std::mt19937_64 shape(piece.ShapeSeed);
        std::swap(values, Values);
        Out.Body += Node(shape, 0, piece.Depth);
        std::swap(values, Values);
      }
    }
    return std::move(Out);
  }

 private:
  static int Int(std::mt19937_64& R, int Low, int High) { return std::uniform_int_distribution<int>(Low, std::max(Low, High))(R); }
  static bool Chance(std::mt19937_64& R, double P) { return std::uniform_real_distribution<double>(0, 1)(R) < P; }
  template <class T>
  static const T& Pick(std::mt19937_64& R, std::span<const T> Items) {
    return Items[std::size_t(Int(R, 0, int(Items.size()) - 1))];
  }
  template <class T>
  static const T& Pick(std::mt19937_64& R, const std::vector<T>& Items) {
    return Pick(R, std::span<const T>(Items));
  }
  void Name(const std::string& What) { Out.Named.insert(What); }

  // [SECTION] Text

  // Characters of one to three classes, in turn one by one, in runs, or as words of one class
  // between characters of another.
  std::string Text(std::mt19937_64& S) {
    const auto& classes = Classes;
    std::vector<const GrammarCharacters*> used;
    for (int k = 0, count = Int(S, 1, 3); k < count; ++k) used.push_back(&Pick(S, classes));
    const int cap = LongText && Chance(S, 0.25) ? std::max(1, int(Size) * 4) : 40;
    const int length = Int(S, 1, cap), rhythm = Int(S, 0, 2), run = Int(S, 1, 12);
    std::string out;
    bool named[3] = {};
    // The characters from a stream of their own: a longer text leaves the values after it as they were.
    std::mt19937_64 characters(Values());
    for (int k = 0; k < length && out.size() < kMaxBytes; ++k) {
      const std::size_t which = rhythm == 0   ? std::size_t(k) % used.size()
                                : rhythm == 1 ? std::size_t(k / run) % used.size()
                                              : (k % (run + 1) == run ? used.size() - 1 : 0);
      out += Pick(characters, used[which]->Each);
      named[which] = true;
    }
    for (std::size_t k = 0; k < used.size(); ++k)
      if (named[k]) Name("characters:" + std::string(used[k]->Name));
    return out;
  }

  // [SECTION] Attribute values

  // A number at one of the edges of Limit or of any clamp, or half the time one within it.
  std::string Extreme(double Limit) {
    const double edges[] = {0, Limit, Limit + 1, -1, -Limit, 1, 0.5, 65535, 1e9, -1e9};
    const double value = Chance(Values, 0.5) ? std::round(Limit * std::uniform_real_distribution<double>(0, 1)(Values))
                                             : edges[std::size_t(Int(Values, 0, int(std::size(edges)) - 1))];
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
  }

  std::string Garbage() {
    constexpr const char* kGarbage[] = {"", " ", "x", "1e999", "nan", "-0", "0x10", "12px", "50%%", "+", "\"", "&#0;", "1,5", "\xe2\x80\x8f" "1"};
    return kGarbage[std::size_t(Int(Values, 0, int(std::size(kGarbage)) - 1))];
  }

  std::string ClassName() { return "c" + std::to_string(Int(Values, 0, int(Names) - 1)); }

  std::string Picture() {
    if (Out.Files.empty() || Chance(Values, 0.1)) return "../images/missing.png";
    return ".." + Pick(Values, Out.Files).first;
  }

  // At most or just past the longest value Kind keeps.
  std::string Long(HelpAttributeValue Kind) {
    const qsizetype length = HelpAttributeMaxLength(Kind) + Int(Values, 0, 1);
    return std::string(std::size_t(length), Chance(Values, 0.5) ? 'x' : 'W');
  }

  std::string AttributeValue(HelpAttributeValue Kind) {
    using V = HelpAttributeValue;
    if (Chance(Values, 0.05)) return Garbage();
    if (Chance(Values, 0.03) && LongValues) return Long(Kind);
    const double limit = HelpAttributeMaxNumber(Kind);
    switch (Kind) {
      case V::Text: return Escaped(Text(Values));
      case V::Name: return ClassName() + (Chance(Values, 0.3) ? " " + ClassName() : "");
      case V::Keyword: {
        constexpr const char* kKeywords[] = {"left", "right", "center", "justify", "top", "middle", "bottom", "baseline", "rtl",
                                             "ltr", "1", "a", "A", "i", "I", "disc", "circle", "square", "none", "LEFT"};
        return kKeywords[std::size_t(Int(Values, 0, int(std::size(kKeywords)) - 1))];
      }
      case V::Colour: return Colour();
      case V::Href: return Chance(Values, 0.5) ? "#" + ClassName() : Chance(Values, 0.5) ? Picture() : "page.htm#x";
      case V::Picture: return Picture();
      case V::Style: return Declarations(Values, std::size_t(Int(Values, 1, 8)));
      case V::FontSize: return (Chance(Values, 0.5) ? "+" : "") + Extreme(limit);
      case V::Span:
      case V::Length:
      case V::Border:
      case V::Spacing:
      case V::ImageSize: return Extreme(limit > 0 ? limit : 100) + (Chance(Values, 0.3) ? "%" : "");
    }
    return {};
  }

  static std::string Escaped(const std::string& Text) {
    std::string out;
    for (const char c : Text) out += c == '"' ? std::string("&quot;") : c == '<' ? std::string("&lt;") : std::string(1, c);
    return out;
  }

  // [SECTION] Style

  std::string Colour() {
    const auto functions = StyleColourFunctions();
    switch (Int(Values, 0, 3)) {
      case 0: {
        char text[8];
        std::snprintf(text, sizeof text, "#%06x", unsigned(Int(Values, 0, 0xffffff)));
        return text;
      }
      case 1: return Chance(Values, 0.5) ? "red" : "transparent";
      case 2: {
        const std::string name = Pick(Values, functions);
        Name("colour:" + name);
        std::string out = name + "(";
        for (int k = 0, count = Int(Values, 0, 5); k < count; ++k) out += (k ? "," : "") + Extreme(255) + (Chance(Values, 0.3) ? "%" : "");
        return out + ")";
      }
      default: return "#" + std::string(std::size_t(Int(Values, 0, 8)), 'f');
    }
  }

  // A number of a unit at the clamp of Numbers, just past it or elsewhere.
  std::string Number(StyleClamp Numbers) {
    const StyleUnitClamp& unit = Pick(Values, StyleUnitClamps());
    Name("unit:" + std::string(*unit.Unit ? unit.Unit : "none"));
    const double limit = Numbers == StyleClamp::FontSize ? unit.FontSize : Numbers == StyleClamp::LineHeight ? unit.LineHeight : unit.Length;
    return Extreme(limit) + unit.Unit;
  }

  std::string Family() {
    constexpr const char* kReal[] = {"serif", "sans-serif", "monospace", "DejaVu Sans", "'Liberation Serif'", "\"Noto Sans Hebrew\""};
    if (Chance(Values, 0.3)) return kReal[std::size_t(Int(Values, 0, int(std::size(kReal)) - 1))];
    return "F" + std::to_string(Int(Values, 0, int(Families) - 1));
  }

  std::string PropertyValue(const StyleProperty& Row) {
    constexpr const char* kKeywords[] = {"bold", "bolder", "italic", "oblique", "small-caps", "normal", "nowrap", "pre", "pre-wrap",
                                         "pre-line", "justify", "left", "right", "center", "none", "underline", "overline",
                                         "line-through", "uppercase", "lowercase", "capitalize", "super", "sub", "middle",
                                         "solid", "dashed", "dotted", "double", "collapse", "separate", "disc", "square",
                                         "decimal", "upper-roman", "lower-alpha", "inherit", "xx-large", "larger", "smaller",
                                         "thick", "always", "100", "900", "repeat-x", "no-repeat", "auto"};
    const std::string name = Row.Name;
    if (name == "font-family") return Family() + (Chance(Values, 0.5) ? ", " + Family() : "");
    if (Row.Numbers == StyleClamp::Font) {
      constexpr const char* kStyle[] = {"", "italic ", "oblique ", "small-caps ", "bold ", "300 ", "italic small-caps 900 "};
      return kStyle[std::size_t(Int(Values, 0, int(std::size(kStyle)) - 1))] + Number(StyleClamp::FontSize) +
             (Chance(Values, 0.4) ? "/" + Number(StyleClamp::LineHeight) : "") + " " + Family();
    }
    if (Row.Pictures && Chance(Values, 0.5)) return "url(" + Picture() + ")" + (Chance(Values, 0.5) ? " " + Colour() : "");
    std::string out;
    for (int k = 0, count = Int(Values, 1, 3); k < count; ++k) {
      if (k) out += " ";
      switch (Int(Values, 0, 4)) {
        case 0:
        case 1: out += Number(Row.Numbers); break;
        case 2: out += Colour(); break;
        case 3: out += kKeywords[std::size_t(Int(Values, 0, int(std::size(kKeywords)) - 1))]; break;
        default: out += Chance(Values, 0.7) ? kKeywords[std::size_t(Int(Values, 0, 11))] : Garbage(); break;
      }
    }
    return out;
  }

  std::string Declarations(std::mt19937_64& S, std::size_t Count) {
    std::string out;
    for (std::size_t k = 0; k < Count; ++k) {
      const StyleProperty& row = Pick(S, Properties);
      Name("property:" + std::string(row.Name));
      out += std::string(row.Name) + ":" + PropertyValue(row) + (Chance(Values, 0.05) ? " !important" : "") + ";";
    }
    return out;
  }

  std::string Compound(std::mt19937_64& S) {
    std::string out;
    const auto& elements = Elements;
    if (Chance(S, 0.6)) out += Chance(S, 0.2) ? std::string("*") : std::string(Pick(S, elements).Name);
    for (int k = 0, tests = Int(S, out.empty() ? 1 : 0, 2); k < tests; ++k) {
      switch (Int(S, 0, 3)) {
        case 0: out += "." + ClassName(); break;
        case 1: out += "#" + ClassName(); break;
        case 2: {
          const StyleMatchText& match = Pick(S, std::span<const StyleMatchText>(kStyleMatches));
          Name("match:" + std::string(match.Text));
          const HelpAttributeRow& attribute = Pick(S, HelpAttributes());
          out += "[" + std::string(attribute.Name) + match.Text + (*match.Text ? ClassName() : "") + "]";
          break;
        }
        default: {
          constexpr const char* kOthers[] = {"first-child", "link", "visited", "lang(de)", "not(p)", "before"};
          const auto known = StyleKnownPseudos();
          const std::string pseudo = Chance(S, 0.8) ? std::string(Pick(S, known)) : kOthers[std::size_t(Int(S, 0, int(std::size(kOthers)) - 1))];
          Name("pseudo:" + pseudo);
          out += (Chance(S, 0.1) ? ":!" : ":") + pseudo;
        }
      }
    }
    return out;
  }

  std::string Selector(std::mt19937_64& S) {
    std::string out = Compound(S);
    for (int k = 0, more = Int(S, 0, 3); k < more; ++k) {
      const StyleRelationText& relation = Pick(S, std::span<const StyleRelationText>(kStyleRelations));
      Name("relation:" + std::string(relation.Text));
      out += (*relation.Text == ' ' ? std::string(" ") : " " + std::string(relation.Text) + " ") + Compound(S);
    }
    return out;
  }

  std::string Sheet(std::mt19937_64& S, std::size_t Rules) {
    std::string out;
    for (std::size_t k = 0; k < Rules; ++k) {
      std::string selectors = Selector(S);
      for (int more = Int(S, 0, 2); more > 0; --more) selectors += ", " + Selector(S);
      out += selectors + " {" + Declarations(S, std::size_t(Int(S, 1, 6))) + "}\n";
    }
    if (Chance(S, 0.1)) out = "@media screen {\n" + out + "}\n@media print { p {color:red} }\n@page { margin: 1cm }\n";
    return out;
  }

  // [SECTION] Elements

  // Count rows of All at random, or all of them for 0.
  template <class Rows>
  std::vector<std::decay_t<decltype(std::declval<Rows>()[0])>> Some(const Rows& All, int Count) {
    std::vector<std::decay_t<decltype(All[0])>> rows(std::begin(All), std::end(All));
    if (Count <= 0 || std::size_t(Count) >= rows.size()) return rows;
    std::shuffle(rows.begin(), rows.end(), Shape);
    rows.resize(std::size_t(Count));
    return rows;
  }

  std::string Attributes(std::mt19937_64& S, const std::string& Tag) {
    std::string out;
    const std::string element = Tag == "qt" ? "body" : Tag;
    for (const HelpAttributeRow& row : HelpAttributes()) {
      if (*row.Element && element != row.Element) continue;
      if (!Chance(S, AttributeChance)) continue;
      Name("attribute:" + std::string(row.Element) + "/" + row.Name);
      out += " " + std::string(row.Name) + "=\"" + AttributeValue(row.Kind) + "\"";
    }
    return out;
  }

  // The children the reader expects inside Tag, when it expects any in particular.
  static const char* Inside(const std::string& Tag) {
    if (Tag == "table" || Tag == "thead" || Tag == "tbody" || Tag == "tfoot") return "tr";
    if (Tag == "tr") return "td";
    if (Tag == "ol" || Tag == "ul") return "li";
    if (Tag == "dl") return "dt";
    return nullptr;
  }

  std::string Node(std::mt19937_64& S, int Depth, int MaxDepth, const char* Wanted = nullptr) {
    ++Nodes;
    // Nesting alone would make pieces of millions of elements.
    if (!Wanted && (Depth >= MaxDepth || Nodes > std::size_t(Size) || Chance(S, 0.35))) return Text(S);
    const std::string tag = Wanted ? Wanted : Pick(S, Elements).Name;
    Name("element:" + tag);
    std::string open = "<" + tag + Attributes(S, tag);
    if (tag == "link") {
      const std::string sheet = Prefix + "n" + std::to_string(Int(S, 0, 3)) + ".css";
      if (std::none_of(Out.Files.begin(), Out.Files.end(), [&](const auto& File) { return File.first == "/html/" + sheet; }))
        Out.Files.push_back({"/html/" + sheet, Sheet(S, std::size_t(Int(S, 1, 20)))});
      return open + " rel=\"stylesheet\" href=\"" + sheet + "\">";
    }
    if (tag == "img" || tag == "br" || tag == "hr" || tag == "meta") return open + ">";
    if (tag == "style") return open + ">" + Sheet(S, std::size_t(Int(S, 1, 20))) + "</style>";
    std::string inner;
    const char* inside = Inside(tag);
    for (int k = 0, children = Int(S, 0, inside ? 6 : 4); k < children && Nodes <= std::size_t(Size); ++k) {
      const char* wanted = inside && Chance(S, 0.8) ? inside : nullptr;
      if (wanted && std::string_view(wanted) == "td" && Chance(S, 0.3)) wanted = "th";
      if (wanted && std::string_view(wanted) == "dt" && Chance(S, 0.5)) wanted = "dd";
      inner += Node(S, Depth + 1, MaxDepth, wanted);
    }
    // Now and then an element left open, as help authors do.
    return open + ">" + inner + (Chance(S, 0.05) ? std::string() : "</" + tag + ">");
  }

  std::mt19937_64 Shape, Values;
  double Size;
  std::string Prefix;
  GrammarPage Out;
  std::size_t Names = 1, Families = 1, Nodes = 0;
  double AttributeChance = 0.3;
  std::vector<HelpElementRow> Elements;
  std::vector<StyleProperty> Properties;
  std::vector<GrammarCharacters> Classes;
  bool LongText = false;
  bool LongValues = true;
};

inline GrammarPage MakeGrammarPage(std::uint64_t Seed, double Size, const std::string& Prefix = {}) {
  return GrammarWriter(Seed, Size, Prefix).Page();
}

}  // namespace tavrix::test
