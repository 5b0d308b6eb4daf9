// Sanitizing a help page. Call flow: ReadHelpPage (the tree as Qt builds it) → style sheets in the
// order Qt takes them, imports fetched here → measuring (the cascade resolved per element, costs,
// the height estimate, clamped sizes and spans) → budgets → writing the page out, every element
// with what the sheets give it in a style attribute of its own.
//
// [SECTION] Elements and attributes
// [SECTION] Writing values
// [SECTION] Style sheets
// [SECTION] Measuring
// [SECTION] Writing the page
#include "help/HelpPageSanitizer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRegularExpression>

#include "help/HelpPagePictures.h"
#include "help/HelpPageReader.h"
#include "help/HelpPageFonts.h"
#include "help/HelpPageStructure.h"
#include "help/HelpPageTables.h"
#include "help/HelpStyleCascade.h"
#include "help/HelpStyleSheet.h"
#include "help/NameTable.h"

namespace tavrix {
namespace {

// [SECTION] Elements and attributes

enum class Shown : std::uint8_t { Inline, Block, None };

// The most an element may raise its text's size, as a factor of the browser's font: headings,
// big and font.
struct FontFactor {
  const char* Name;
  double Factor;
};

constexpr FontFactor kFontFactors[] = {
    {"big", 1.5}, {"font", 2.4}, {"h1", 3}, {"h2", 3}, {"h3", 3}, {"h4", 3}, {"h5", 3}, {"h6", 3},
};
static_assert(SortedByName(kFontFactors), "kFontFactors is searched by halves");

// The bottom margins in px Qt's reader gives blocks other than headings, of those that have one.
struct QtMarginRow {
  const char* Name;
  double Px;
};
constexpr QtMarginRow kQtBottomMargins[] = {
    {"blockquote", 12}, {"dl", 8}, {"ol", 12}, {"p", 12}, {"pre", 12}, {"ul", 12},
};
static_assert(SortedByName(kQtBottomMargins), "kQtBottomMargins is searched by halves");

// The padding CSS gives a list on the side its items are marked.
constexpr double kListPaddingPx = 40;

// How tall a line holding a picture or raised text is taken to be: taller than any font's.
constexpr double kTallerThanAny = std::numeric_limits<double>::infinity();

// The margins in px Qt's reader gives a heading.
struct HeadingRow {
  const char* Name;
  double MarginTop, MarginBottom;
};

constexpr HeadingRow kHeadings[] = {
    {"h1", 18, 12}, {"h2", 16, 12}, {"h3", 14, 12}, {"h4", 12, 12}, {"h5", 12, 4}, {"h6", 0, 0},
};
static_assert(SortedByName(kHeadings), "kHeadings is searched by halves");

struct ElementRow {
  Shown Display;
  double FontFactor;  // of the browser's font, at most; 0 for text of the parent's size
};

// How Qt's reader lays out the element named Tag and how much it may raise its text's size;
// nothing for an element the reader does not know.
std::optional<ElementRow> FindElement(const QString& Tag) {
  const std::optional<HelpDisplay> display = KnownHelpElement(Tag);
  if (!display) return std::nullopt;
  const FontFactor* font = FindByName(kFontFactors, Tag);
  const Shown shown = *display == HelpDisplay::None     ? Shown::None
                      : *display == HelpDisplay::Inline ? Shown::Inline
                                                        : Shown::Block;
  return ElementRow{shown, font != nullptr ? font->Factor : 0};
}

bool Is(const HelpNode& Node, const char* Tag) { return Node.Tag == QLatin1String(Tag); }
bool IsCell(const HelpNode& Node) { return Is(Node, "td") || Is(Node, "th"); }
// Scripts, and style elements Qt takes no sheet from, are left out with all they hold; of other
// style elements only the sheet is written.
bool IsLeftOut(const HelpNode& Node) { return Is(Node, "script") || (Is(Node, "style") && !Node.Sheet); }
bool HoldsElements(const HelpNode& Node) { return !Is(Node, "script") && !Is(Node, "style"); }

// A name Qt reads back as it was written: letters, digits and a few marks.
bool IsPlainName(const QString& Tag) {
  if (Tag.size() > 32 || Tag.isEmpty() || !Tag.front().isLetter()) return false;
  return std::all_of(Tag.begin(), Tag.end(), [](QChar c) {
    return (c.isLetterOrNumber() && c.unicode() < 0x80) || c == u'-' || c == u'_' || c == u':';
  });
}

using Value = HelpAttributeValue;
using AttributeRow = HelpAttributeRow;

// The attributes Qt's reader acts on, by element; "qt" counts as body.
constexpr AttributeRow kAttributes[] = {
    {"", "style", Value::Style},        {"", "align", Value::Keyword},      {"", "valign", Value::Keyword},
    {"", "dir", Value::Keyword},        {"", "title", Value::Text},         {"", "id", Value::Name},
    {"", "class", Value::Name},         {"a", "href", Value::Href},         {"a", "name", Value::Name},
    {"font", "size", Value::FontSize},  {"font", "face", Value::Text},      {"font", "color", Value::Colour},
    {"ol", "type", Value::Keyword},     {"ul", "type", Value::Keyword},     {"img", "src", Value::Picture},
    {"img", "source", Value::Picture},  {"img", "width", Value::ImageSize}, {"img", "height", Value::ImageSize},
    {"img", "alt", Value::Text},        {"body", "bgcolor", Value::Colour}, {"body", "background", Value::Picture},
    {"tr", "bgcolor", Value::Colour},   {"tr", "background", Value::Picture}, {"td", "width", Value::Length},
    {"td", "bgcolor", Value::Colour},   {"td", "background", Value::Picture}, {"td", "rowspan", Value::Span},
    {"td", "colspan", Value::Span},     {"th", "width", Value::Length},     {"th", "bgcolor", Value::Colour},
    {"th", "background", Value::Picture}, {"th", "rowspan", Value::Span}, {"th", "colspan", Value::Span},
    {"table", "border", Value::Border}, {"table", "bgcolor", Value::Colour}, {"table", "bordercolor", Value::Colour},
    {"table", "background", Value::Picture}, {"table", "cellspacing", Value::Spacing},
    {"table", "cellpadding", Value::Spacing}, {"table", "width", Value::Length}, {"table", "height", Value::Length},
    {"meta", "name", Value::Text},      {"meta", "content", Value::Text},   {"hr", "width", Value::Length},
};

const AttributeRow* FindAttribute(const QString& Tag, const QString& Name) {
  const QString element = Tag == u"qt" ? QStringLiteral("body") : Tag;
  for (const AttributeRow& row : kAttributes)
    if (Name == QLatin1String(row.Name) && (row.Element[0] == 0 || element == QLatin1String(row.Element))) return &row;
  return nullptr;
}

qsizetype MaxLength(Value Kind) {
  switch (Kind) {
    case Value::Name: return 256;
    case Value::Keyword: return 32;
    case Value::Colour: return 64;
    case Value::Href:
    case Value::Picture: return 4096;
    default: return 1024;
  }
}

double MaxNumber(Value Kind) {
  switch (Kind) {
    case Value::FontSize: return 4;
    case Value::Length:
    case Value::ImageSize: return kMaxHelpPictureSide;
    case Value::Border: return 50;
    case Value::Spacing: return 100;
    default: return 0;
  }
}

// [SECTION] Writing values

QString Escaped(QStringView Text, bool InAttribute) {
  QString out;
  out.reserve(Text.size());
  for (const QChar c : Text) {
    switch (c.unicode()) {
      case u'&': out += QLatin1String("&amp;"); break;
      case u'<': out += QLatin1String("&lt;"); break;
      case u'>': out += QLatin1String("&gt;"); break;
      // Qt starts a block of its own at a paragraph separator, margins and all; a browser ends the
      // line there, as Qt does at a line separator.
      case 0x2029: out += InAttribute ? c : QChar(QChar::LineSeparator); break;
      case u'"':
        if (InAttribute) {
          out += QLatin1String("&quot;");
          break;
        }
        [[fallthrough]];
      default: out += c;
    }
  }
  return out;
}

QString Number(double Value) { return QString::number(Value, 'g', 10); }

// Qt's reading of a float attribute, clamped; nothing when it is not a number.
std::optional<double> FloatValue(const QString& Text, double Low, double High) {
  bool ok = false;
  const double value = Text.toDouble(&ok);
  if (!ok || std::isnan(value)) return std::nullopt;
  return std::clamp(value, Low, High);
}

// A width or height as Qt reads it: a number of px, or a percentage.
std::optional<QString> LengthValue(const QString& Text) {
  if (const auto px = FloatValue(Text, 0, kMaxHelpPictureSide)) return Number(*px);
  QStringView value = QStringView(Text).trimmed();
  if (value.isEmpty() || !value.endsWith(u'%')) return std::nullopt;
  bool ok = false;
  const double percent = value.chopped(1).toDouble(&ok);
  if (!ok || std::isnan(percent)) return std::nullopt;
  return Number(std::clamp(percent, 0.0, 100.0)) + u'%';
}

// Qt's font size steps: a signed value moves from the normal size, a plain one counts from 3.
QString FontSizeValue(const QString& Text) {
  int step = Text.toInt();
  if (!Text.startsWith(u'+') && !Text.startsWith(u'-')) step -= 3;
  step = std::clamp(step, -2, 4);
  return (step < 0 ? QStringLiteral("-") : QStringLiteral("+")) + QString::number(std::abs(step));
}

// A letter or word spacing in px, as CSS computes it at an element's font of FontPx, within what
// a length in px may be and to a thousandth, which Qt reads without an exponent; nothing for what
// CSS does not read.
std::optional<double> SpacingPx(QStringView Value, double FontPx, double Inherited) {
  if (IsWord(Value, "normal")) return 0.0;
  if (IsWord(Value, "inherit")) return Inherited;
  const std::optional<double> px = ComputedLengthPx(Value, FontPx);
  if (!px) return std::nullopt;
  const double limit = FindStyleUnit(u"px")->Length;
  return std::round(std::clamp(*px, -limit, limit) * 1000) / 1000 + 0.0;
}

// The size keywords Qt does not read, by CSS 2.1's scale of 1.2 a step: of the browser's font,
// or of the parent's.
struct SizeWord {
  const char* Name;
  double Factor;
  bool OfParent;
};
constexpr SizeWord kUnreadSizeWords[] = {
    {"larger", 1.2, true}, {"smaller", 1 / 1.2, true}, {"x-small", 1 / 1.44, false}, {"xx-small", 1 / 1.728, false},
};

// A font size in px as CSS computes it where Qt would not read it; nothing where Qt reads it as
// CSS does, or not at all.
std::optional<double> FontSizePx(QStringView Value, double ParentPx, double BrowserPx) {
  for (const SizeWord& word : kUnreadSizeWords)
    if (IsWord(Value, word.Name)) return word.Factor * (word.OfParent ? ParentPx : BrowserPx);
  const std::optional<StyleNumber> number = ReadStyleNumber(Value);
  if (!number) return std::nullopt;
  if (number->Unit == u"px") {
    bool whole = false;
    static_cast<void>(Value.chopped(2).toInt(&whole));
    return whole ? std::nullopt : std::optional(number->Value);
  }
  if (number->Unit == u"%") return number->Value / 100 * ParentPx;
  if (number->Unit == u"em" || number->Unit == u"ex") return CascadeLengthPx(*number, ParentPx);
  return std::nullopt;
}

// [SECTION] Style sheets

// Every sheet of the page in the order Qt takes them, what each link and style element stands
// for, and what the rules can do to an element at most.
class PageStyles {
 public:
  PageStyles(const HelpPageSources& Sources, const HelpStyleBudget& Budget, StyleContext Context)
      : Sources(Sources), Budget(Budget), Context(std::move(Context)) {}

  // A link element: the sheet it names and the sheets that imports, in Qt's order.
  std::vector<int> Link(const QString& Href) {
    std::vector<int> sheets;
    Import(Href, 1, sheets);
    return sheets;
  }
  // A style element's own sheet, and the sheets it imports.
  std::pair<StyleSheetText, std::vector<int>> Inline(const QString& Css) {
    StyleSheetText sheet = ReadStyleSheet(Css, Context);
    std::vector<int> imports;
    for (const QString& href : sheet.Imports) Import(href, 1, imports);
    return {std::move(sheet), std::move(imports)};
  }

  std::vector<StyleSheetText> Sheets;  // external, by number
  std::vector<int> Depths;             // of each: 1 for a sheet a link names or a style element imports

 private:
  // Qt takes a sheet once by the name it is given, and the sheets it imports right after it;
  // it looks imports up from the page, not from the sheet.
  void Import(const QString& Href, int Depth, std::vector<int>& Out) {
    if (Href.isEmpty() || Seen.contains(Href) || Depth > Budget.ImportDepth || Sheets.size() >= Budget.Sheets ||
        Bytes >= Budget.Bytes)
      return;
    const std::string path = Sources.ObjectPath(Sources.Page.resolved(QUrl(Href)));
    if (path.empty()) return;
    const std::optional<QString> css = Sources.StyleSheet(path, Budget.Bytes - Bytes);
    if (!css || css->isEmpty()) return;
    Seen.insert(Href);
    Bytes += std::size_t(css->size());
    Out.push_back(int(Sheets.size()));
    Sheets.push_back(ReadStyleSheet(*css, Context));
    Depths.push_back(Depth);
    // Sheets may grow while the imports are read.
    const std::vector<QString> imports = Sheets.back().Imports;
    for (const QString& href : imports) Import(href, Depth + 1, Out);
  }

  const HelpPageSources& Sources;
  const HelpStyleBudget& Budget;
  StyleContext Context;
  std::unordered_set<QString> Seen;
  std::size_t Bytes = 0;
};

// [SECTION] Measuring

// A link to a style sheet for the screen: "stylesheet" among its relations but not "alternate",
// a sheet left off until the reader picks it, and of CSS, which a link that names no type is.
bool LinksSheet(const HelpNode& Link) {
  const QStringList relations = Link.Attribute(u"rel").simplified().split(u' ');
  auto related = [&](const char* Relation) {
    return std::any_of(relations.begin(), relations.end(), [&](const QString& Each) { return IsWord(Each, Relation); });
  };
  const QString type = Link.Attribute(u"type").trimmed();
  return related("stylesheet") && !related("alternate") && (type.isEmpty() || IsWord(type, "text/css")) &&
         StyleMediaApplies(Link.Attribute(u"media"));
}

bool IsFloatSide(QStringView Value) { return IsWord(Value.trimmed(), "left") || IsWord(Value.trimmed(), "right"); }

// What the writer needs beside a node.
struct NodeOut {
  QString Picture;          // an img: the picture's URL; other elements: their background's
  QSize ImageSize;          // an img: the size written
  int RowSpan = 1, ColSpan = 1;
  std::vector<QString> Cascade;     // what the sheets give the element, written first
  std::vector<QString> Important;   // the sheets' important declarations, written after its own
  std::vector<std::vector<QString>> Styles;      // of each style attribute, without its important declarations
  std::vector<std::vector<QString>> Importants;  // those of each, written last
  std::optional<QString> Face;      // a font element's families kept
  StyleLines Lines = StyleLines::Wrap;  // a run of text: how Qt lays out its lines
  double FontPx = 0;                    // a run of text: its font's size, at most
  double SpacingPx = 0;                 // a run of text: what letter and word spacing add to a character at most
  std::vector<QString> Font;        // declarations giving it a font the page already uses
  bool Unfloated = false;           // past the floats' bound: stays in the line
  bool SizeOverruled = false;       // a font element whose size the author's declarations set
  bool LeftOut = false;             // shown nowhere, with all it holds
  double ListLeftPx = 0;            // a list: its left margin and padding, as CSS computes them; as written, once written
  bool ListDeclares = false;        // a list that declares its left margin or padding
  bool ListWritten = false;         // a list written with its margin and padding, Qt's indent off
  // A block with padding or a border, which Qt draws for table cells alone: written inside a table
  // of one cell, the cell's declarations its padding, borders and background, the table's its margins.
  bool Boxed = false;
  std::vector<QString> BoxCell, BoxTable;
  QString BoxWidth = QStringLiteral("100%");  // the box's width attribute; a block's box is as wide as the block
  int TablesAround = -1;            // a table met: the tables around it, boxes counted
  // The tallest natural line of what the element shows in the lines it stands in, a picture or
  // raised text taller than any; a block's, of its own lines.
  double LinePx = 0;
  double OwnLinePx = 0;             // the natural line of the element's own font
  // A heading written as a paragraph, with what Qt's reader gives a heading written first: Qt's
  // heading size wins over any size given inside it, which a paragraph's does not.
  std::vector<QString> Paragraph;
  // Attributes written in place of the element's own of their names, for what its declarations
  // give that Qt shows only that way: a ruler's or table's width, a table's border and spacing.
  std::vector<std::pair<QString, QString>> Presented;
};

// What an element hands down that the page's bounds depend on.
struct InheritedStyle {
  double FontPx;        // the largest its text's font can be, at the largest zoom
  StyleLines Lines = StyleLines::Wrap;
  int Tables = 0;       // around it, as Qt nests them
  ShownFont Font = {};
  Shown Display = Shown::Block;
  int Depth = 0;
  bool InCell = false;  // in a cell of the innermost table around it, not beside its cells
  int Strays = 0;       // of the tables beside that table's cells, those it is already counted inside
  double LetterPx = 0;  // the letter and word spacing Qt hands down, as written in px
  double WordPx = 0;
  QString LinkColour = {};  // the body's colour of links, as a declaration's value
  int Heading = 0;          // the heading it is in, 0 for none
  bool HeadingStep = false; // its font's size is that heading's own step
  // The width of its content, which percentages of margins, paddings and indents inside it are of:
  // CSS's containing block's, where it is known without laying the page out, else the page's text
  // width (0 when that is not given either).
  double WidthPx = 0;
  bool WidthOfPage = true;  // WidthPx follows from the page's text width
};

class Measurer {
 public:
  Measurer(const HelpPageTree& Tree, const HelpPageSources& Sources, const HelpPageBudget& Budget,
           const HelpStyleBudget& Styles)
      : Tree(Tree), Sources(Sources), Budget(Budget), MaxFontPx(std::max(Sources.MaxFontPx, Sources.FontPx)),
        Context{MaxFontPx, [this](const QString& Url) { return PictureName(Url, false); },
                [this](const QString& Family) { return KeepsFamily(Family); }},
        Styles(Sources, Styles, Context), Out(Tree.Nodes.size()), Tables(Tree) {}

  bool Run() {
    TakeSheets(0);
    std::vector<CascadeSheet> sheets;
    for (const auto& [inlineSheet, index, after] : SheetOrder) {
      const StyleSheetText& sheet = inlineSheet ? InlineSheets[std::size_t(index)] : Styles.Sheets[std::size_t(index)];
      // A linked sheet stands where its link does, an imported one below the sheet importing it.
      const bool linked = !inlineSheet && Is(At(after), "link");
      sheets.push_back({&sheet, after, inlineSheet ? 0 : Styles.Depths[std::size_t(index)] - (linked ? 1 : 0)});
      Cost.StyleRules += sheet.Rules.size();
      for (const std::vector<StyleRuleText>& media : sheet.Screen) Cost.StyleRules += media.size();
    }
    Cost.StyleSheets = sheets.size();
    // Qt gives code and preformatted text the system's fixed font before any sheet.
    QString fixed;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      if (const QStringList families = QFontDatabase::systemFont(QFontDatabase::FixedFont).families(); !families.isEmpty())
        fixed = families.front();
    FixedFamily = fixed;
    Cascade.emplace(Tree, std::move(sheets), Budget.Work / kHelpWork.StyleStep);
    InheritedStyle root{MaxFontPx};
    root.WidthPx = Sources.WidthPx;
    Walk(0, root);
    ListNests();
    if (Boxes > 0) TablesAgainWithBoxes();
    Cost.StyleSteps = Cascade->Steps;
    Cost.StyleCharge = Cascade->Charged;
    Cost.FontFamilies = Families.size();
    Cost.Fonts = FontKeys.size();
    if (Cascade->Stopped() || StylePastBudget) return false;
    Cost.PictureFiles = PicturePaths.size();
    if (Sources.PictureWork) Cost.PictureWork = Sources.PictureWork();
    return Cost.Nodes <= Budget.Nodes && Cost.Depth <= Budget.Depth && Cost.Tables <= Budget.Tables &&
           Cost.TableColumns <= Budget.TableColumns && Cost.TableCells <= Budget.TableCells &&
           Cost.Pictures <= Budget.Pictures && Cost.PictureFiles <= Budget.PictureFiles &&
           Cost.Work() <= Budget.Work;
  }

  HelpPageCost Cost;

  const NodeOut& OutOf(int Node) const { return Out[std::size_t(Node)]; }

 private:
  // Qt's font cache grows with the square of the families named; names past the bound are left
  // out, the first ones named kept.
  bool KeepsFamily(const QString& Family) {
    if (Families.contains(Family)) return true;
    if (Families.size() >= kMaxHelpFontFamilies) return false;
    Families.insert(Family);
    return true;
  }

  // A font element's face as Qt splits it, without the families past the bound; nothing when
  // none is left.
  std::optional<QString> Face(const QString& Value) {
    QStringList kept;
    for (const QString& family : Value.contains(u',') ? Value.split(u',') : QStringList{Value})
      if (KeepsFamily(Value.contains(u',') ? family.trimmed() : family)) kept << family;
    if (kept.isEmpty()) return std::nullopt;
    return kept.join(u',');
  }

  const HelpNode& At(int Node) const { return Tree.Nodes[std::size_t(Node)]; }

  // The URL a picture is written under, counted once by its path; Path is where it lies in the
  // help file, empty for a picture from anywhere else.
  QString PictureName(const QString& Name, bool Shown, std::string* Path = nullptr) {
    const std::string path = Sources.ObjectPath(Sources.Page.resolved(QUrl(Name)));
    if (Path) *Path = path;
    if (Shown) ++Cost.Pictures;
    if (path.empty()) return QLatin1String(kHelpNoPictureUrl);
    // Read now, backgrounds and pictures of a given size too, so that the page's cost holds what
    // its pictures cost before Qt lays it out and asks for them.
    if (PicturePaths.insert(HelpPictureKey(path)).second && PicturePaths.size() <= Budget.PictureFiles && Sources.PictureSize)
      Sources.PictureSize(path);
    return Sources.PictureUrl(path).toString(QUrl::FullyEncoded);
  }

  // Links and style elements in document order, as Qt meets them.
  void TakeSheets(int Node) {
    const HelpNode& node = At(Node);
    if (Is(node, "link") && LinksSheet(node)) {
      const QString href = node.Attribute(u"href");
      if (!href.isEmpty())
        for (int sheet : Styles.Link(href)) SheetOrder.push_back({false, sheet, Node});
    }
    if (Is(node, "style") && node.Sheet && StyleMediaApplies(node.Attribute(u"media"))) {
      QString css;
      for (int child : node.Children)
        if (At(child).IsText()) css += At(child).Text;
      auto [sheet, imports] = Styles.Inline(css);
      SheetOrder.push_back({true, int(InlineSheets.size()), Node});
      for (int imported : imports) SheetOrder.push_back({false, imported, Node});
      InlineSheets.push_back(std::move(sheet));
    }
    if (HoldsElements(node))
      for (int child : node.Children) TakeSheets(child);
  }

  void Walk(int Node, const InheritedStyle& Parent) {
    const HelpNode& node = At(Node);
    ++Cost.Nodes;
    InheritedStyle style = Parent;
    const bool beside = Node != 0 && !Parent.InCell && !StrayTables.empty();
    if (beside) Stray(node, style);
    if (node.IsText() && Node != 0) {
      Out[std::size_t(Node)].Lines = Parent.Lines;
      Out[std::size_t(Node)].FontPx = Parent.FontPx;
      Out[std::size_t(Node)].SpacingPx = std::max(0.0, Parent.LetterPx) + std::max(0.0, Parent.WordPx);
      if (Parent.Display != Shown::None && !node.Text.trimmed().isEmpty())
        Out[std::size_t(Node)].LinePx = Parent.Font.Script > 0 ? kTallerThanAny : NaturalLinePx(Parent.Font, Parent.Font.SizePx(Sources.FontPx));
      return;
    }
    if (Node != 0) {
      ++style.Depth;
      Element(Node, style);
    }
    const bool table = Node != 0 && Is(node, "table");
    if (table) StrayTables.push_back(0);
    if (HoldsElements(node))
      for (int child : node.Children) Walk(child, style);
    if (Node != 0) EvenLines(Node, style.Display);
    if (table) StrayTables.pop_back();
    if (table && beside) ++StrayTables.back();
  }

  // Qt's reader leaves its cursor in the last cell of a table that stands beside the cells of the
  // table around it, once that has no cell left: what follows there, the next such table too,
  // goes into that cell, a table deeper each time, until a cell of the table around begins.
  void Stray(const HelpNode& Node, InheritedStyle& Style) {
    int& tables = StrayTables.back();
    if (IsCell(Node)) {
      tables = 0;
      return;
    }
    if (tables <= Style.Strays) return;
    Style.Tables += tables - Style.Strays;
    Style.Strays = tables;
    Cost.Tables = std::max(Cost.Tables, Style.Tables);
  }

  void Element(int Node, InheritedStyle& Style) {
    const HelpNode& node = At(Node);
    NodeOut& out = Out[std::size_t(Node)];
    const std::optional<ElementRow> row = FindElement(node.Tag);
    Cost.Depth = std::max(Cost.Depth, Style.Depth);
    // What its style attributes written declare, its parent does not hand down to it.
    std::vector<StyleDeclarations> styles;
    std::vector<QString> declared;
    for (const auto& [name, value] : node.Attributes) {
      if (name != u"style") continue;
      styles.push_back(ReadStyleDeclarations(value, Context));
      if (value.size() <= MaxLength(Value::Style)) declared.insert(declared.end(), styles.back().Inheritable.begin(), styles.back().Inheritable.end());
    }
    // Past the budget by styling alone, the page is too large whatever else it holds.
    CascadeStyle cascade = StylePastBudget ? CascadeStyle{} : Cascade->Resolve(Node, std::move(declared));
    StyleBound bound = cascade.Bound;
    out.Cascade = std::move(cascade.Text);
    out.Important = std::move(cascade.Important);
    BodyColours(node, out, Style);
    Cost.StyleDeclarations += out.Cascade.size() + out.Important.size();
    StylePastBudget = StylePastBudget || kHelpWork.StyleStep * Cascade->Steps + kHelpWork.StyleDeclaration * double(Cost.StyleDeclarations) > Budget.Work;
    std::size_t style = 0;
    for (const auto& [name, value] : node.Attributes) {
      if (name == u"style") {
        const StyleDeclarations declarations = std::move(styles[style++]);
        bound.Merge(declarations.Bound);
        Cost.StyleDeclarations += std::size_t(declarations.Count);
        // Qt applies a style attribute's declarations in their order, important or not.
        std::vector<QString> normal, important;
        for (const QString& declaration : declarations.List) (IsImportant(declaration) ? important : normal).push_back(declaration);
        out.Styles.push_back(std::move(normal));
        out.Importants.push_back(std::move(important));
      }
      if (name == u"face" && Is(node, "font")) out.Face = Face(value);
    }
    if (row && row->FontFactor > 0) Style.FontPx = std::max(Style.FontPx, row->FontFactor * MaxFontPx);
    Style.FontPx = std::max(Style.FontPx, bound.FontPx);
    if (Is(node, "pre")) Style.Lines = StyleLines::Pre;
    if (Is(node, "nobr")) Style.Lines = StyleLines::NoWrap;
    if (bound.Lines != StyleLines::Unnamed) Style.Lines = bound.Lines;
    const Shown display = row ? row->Display : Shown::Inline;
    // Qt's reader shows a table it makes up around a cell or row, and all it holds, even inside an
    // element it hides.
    if (Style.Display != Shown::None || node.Inserted) Style.Display = node.Inserted ? Shown::Inline : display;
    Font(Node, Style);
    AtOwnFont(Node, Style);
    const double fontPx = Style.Font.SizePx(Sources.FontPx);
    Cascade->FontOf(Node, fontPx);
    Present(Node, fontPx);
    if ((Is(node, "ul") || Is(node, "ol")) && !node.Inserted) ListEdges(Node, fontPx);
    if ((Is(node, "div") || Is(node, "p") || Is(node, "pre")) && !node.Inserted) Box(Node);
    if (!node.Inserted) ContentWidth(Node, Style, display);
    if (out.Boxed) {
      ++Style.Tables;
      ++Boxes;
      Style.InCell = true;
      Style.Strays = 0;
      Cost.Tables = std::max(Cost.Tables, Style.Tables);
    }
    if (IsCell(node)) Style.InCell = true;
    if (Is(node, "img")) {
      Image(Node, fontPx);
    } else {
      for (const auto& [name, value] : node.Attributes)
        if (const AttributeRow* picture = FindAttribute(node.Tag, name); picture && picture->Kind == Value::Picture)
          out.Picture = PictureName(value, false);
    }
    if (Is(node, "table")) {
      Table(Node, Style.Tables);
      ++Style.Tables;
      Style.InCell = false;
      Style.Strays = 0;
      Cost.Tables = std::max(Cost.Tables, Style.Tables);
    }
    Float(Node);
  }

  // The font Qt gives the element, from its parent's, its own defaults, the sheets and its
  // attributes in the order Qt applies them; text in a font past the bound takes the nearest one
  // the page already uses.
  void Font(int Node, InheritedStyle& Style) {
    const HelpNode& node = At(Node);
    NodeOut& out = Out[std::size_t(Node)];
    ShownFont& font = Style.Font;
    // What Qt's reader made up has neither style nor text.
    if (node.Inserted) return;
    FontSizesAsQtReads(out, font.SizePx(Sources.FontPx), Sources.FontPx, Style.FontPx);
    // An author's font size weighs above the font element's size, which Qt would let win.
    ShownFont declared;
    ApplyFontDeclarations(declared, out.Cascade);
    for (const std::vector<QString>& each : out.Styles) ApplyFontDeclarations(declared, each);
    ApplyFontDeclarations(declared, out.Important);
    for (const std::vector<QString>& each : out.Importants) ApplyFontDeclarations(declared, each);
    out.SizeOverruled = Is(node, "font") && !declared.SizeKey().isEmpty();
    const FontDefault* given = FindByName(kFontDefaults, node.Tag);
    const HeadingRow* heading = FindByName(kHeadings, node.Tag);
    if (heading) {
      Style.Heading = Node;
      Style.HeadingStep = true;
    }
    if (given) {
      if (given->Weight > 0) font.Weight = given->Weight;
      font.Italic = font.Italic || given->Italic;
      if (given->Fixed) font.Family = FixedFamily;
      if (given->Script > 0) font.Script = given->Script;
      if (given->Step) font.Step = given->Step;
    }
    const ShownFont headings = font;
    // The font element's attributes are written before any style.
    for (const auto& [name, value] : node.Attributes) {
      if (name == u"size" && Is(node, "font") && !out.SizeOverruled) font.Step = FontSizeValue(value).toInt();
      if (name == u"face" && Is(node, "font") && out.Face) font.Family = FamilyKey(*out.Face);
    }
    ApplyFontDeclarations(font, out.Cascade);
    std::size_t styles = 0;
    for (const auto& [name, value] : node.Attributes) {
      if (name == u"style" && value.size() <= MaxLength(Value::Style)) ApplyFontDeclarations(font, out.Styles[styles]);
      if (name == u"style") ++styles;
    }
    // The important declarations are written after all the element's own.
    ApplyFontDeclarations(font, out.Important);
    for (const std::vector<QString>& important : out.Importants) ApplyFontDeclarations(font, important);
    if ((given && given->Step && !heading) || font.Step != headings.Step) Style.HeadingStep = false;
    // A size in px or pt inside a heading: the heading is written as a paragraph, whose own size
    // gives way to it as CSS's does.
    const QString size = declared.SizeKey();
    if (Style.Heading != 0 && !size.isEmpty() && !size.startsWith(u's')) {
      if (Style.HeadingStep) font.Step.reset();
      HeadingAsParagraph(Style.Heading, Style.Heading == Node);
    }
    const bool text = std::any_of(node.Children.begin(), node.Children.end(), [&](int Child) { return At(Child).IsText(); });
    if (!text || Style.Display == Shown::None) return;
    const QString key = font.Key();
    if (FontKeys.contains(key)) return;
    const double logPx = std::log(font.SizePx(Sources.FontPx));
    if (FontKeys.size() < kMaxHelpFonts) {
      FontKeys.insert(key);
      Fonts.push_back({font, key, logPx});
      return;
    }
    std::vector<std::pair<double, std::size_t>> nearest;
    nearest.reserve(Fonts.size());
    for (std::size_t k = 0; k < Fonts.size(); ++k) nearest.emplace_back(FontDistance(font, logPx, Fonts[k].Font, Fonts[k].LogPx), k);
    // The nearest font mostly fits; the others are sorted only when it does not.
    std::swap(nearest.front(), *std::min_element(nearest.begin(), nearest.end()));
    if (!TakeNearest(out, font, nearest[0].second, true)) {
      std::sort(nearest.begin(), nearest.end());
      // Within a step of the browser's font Qt takes no other size: there the nearest font's
      // traits at the element's own size, a few more fonts at most.
      for (const bool size : {true, false})
        for (const auto& [distance, k] : nearest)
          if (TakeNearest(out, font, k, size)) return;
    }
  }

  struct TableBorder {
    double Px = 0;
    QString Colour;  // a name or #digits, as Qt reads the attribute; empty for the text's
    QString Style;   // as CSS names it, which Qt draws a cell's border in alike
  };

  // A table drawn inside a box of its border, of Px px in its style and colour, which takes its
  // width and margins: the table fills it.
  void TableInBox(int Node, double Px, const TableBorder& Border) {
    NodeOut& out = Out[std::size_t(Node)];
    out.Boxed = true;
    out.BoxCell = {QStringLiteral("border: ") + Number(Px) + QStringLiteral("px ") + Border.Style +
                   (Border.Colour.isEmpty() ? QString() : u' ' + Border.Colour) + u';'};
    out.BoxWidth.clear();
    for (auto& [name, value] : out.Presented)
      if (name == u"width") out.BoxWidth = std::exchange(value, QStringLiteral("100%"));
    EachDeclaration(Node, [&](const StyleDeclarationParts& Parts) {
      if (Parts.Name.startsWith(u"margin")) out.BoxTable.push_back(Parts.Name.toString() + QStringLiteral(": ") + Parts.Value.toString() + u';');
    });
    Cost.TableCells += 1;
    Cost.StyleDeclarations += out.BoxCell.size() + out.BoxTable.size();
  }

  // Whether a float declaration, or a picture's align attribute, floats the element: in the order
  // the writer writes them, the attribute before any style.
  bool Floats(int Node) const {
    const HelpNode& node = At(Node);
    bool floats = Is(node, "img") && std::any_of(node.Attributes.begin(), node.Attributes.end(), [](const auto& Each) {
      return Each.first == u"align" && IsFloatSide(Each.second);
    });
    EachDeclaration(Node, [&](const StyleDeclarationParts& Parts) {
      if (Parts.Name == u"float") floats = IsWord(Parts.Value, "left") || IsWord(Parts.Value, "right");
    });
    return floats;
  }

  // The bottom margin of the block right before the element among its parent's, as written or as
  // Qt's reader gives it; 0 where text or an element shown in the line stands before it.
  double BottomMarginBefore(int Node) const {
    const int before = BlockBefore(Node);
    if (before <= 0 || At(before).IsText() || At(before).Inserted || Out[std::size_t(before)].Boxed) return 0;
    if (const std::optional<double> px = EdgePx(before, QLatin1String("margin"), QLatin1String("bottom"), 0)) return *px;
    if (const HeadingRow* heading = FindByName(kHeadings, At(before).Tag)) return heading->MarginBottom;
    const QtMarginRow* given = FindByName(kQtBottomMargins, At(before).Tag);
    return given ? given->Px : 0;
  }

  // What stands right before the element among its parent's, text of blanks passed over; 0 for
  // nothing.
  int BlockBefore(int Node) const {
    const std::vector<int>& siblings = At(std::max(0, At(Node).Parent)).Children;
    const auto at = std::find(siblings.begin(), siblings.end(), Node);
    for (auto before = std::make_reverse_iterator(at); before != siblings.rend(); ++before)
      if (!At(*before).IsText() || !At(*before).Text.trimmed().isEmpty()) return *before;
    return 0;
  }

  // The bottom margin a box was written with, 0 where it was written with none.
  double BoxBottomMargin(int Node) const {
    double px = 0;
    for (const QString& declaration : Out[std::size_t(Node)].BoxTable)
      if (const StyleDeclarationParts parts = DeclarationParts(declaration); parts.Name == u"margin-bottom")
        px = ComputedLengthPx(parts.Value, 0).value_or(px);
    return px;
  }

  // Whether the element is drawn in a box of padding or borders, and if so what its cell and
  // table are given: its padding, borders and background, and its margins, as it declares them.
  bool Box(int Node) {
    static constexpr const char* kDrawn[] = {"dotted", "dashed", "solid", "double", "groove", "ridge", "inset", "outset"};
    NodeOut& out = Out[std::size_t(Node)];
    bool boxed = false;
    std::vector<QString> cell, table;
    EachDeclaration(Node, [&](const StyleDeclarationParts& Parts) {
      const QString declaration = Parts.Name.toString() + QStringLiteral(": ") + Parts.Value.toString() + u';';
      const QList<QStringView> words = Parts.Value.split(u' ', Qt::SkipEmptyParts);
      if (Parts.Name.startsWith(u"margin")) table.push_back(declaration);
      if (Parts.Name.startsWith(u"background")) cell.push_back(declaration);
      if (Parts.Name.startsWith(u"padding")) {
        cell.push_back(declaration);
        boxed = boxed || std::any_of(words.begin(), words.end(), [](QStringView Word) { return ComputedLengthPx(Word, 0).value_or(0) > 0; });
      }
      if (Parts.Name.startsWith(u"border")) {
        cell.push_back(declaration);
        const bool none = std::any_of(words.begin(), words.end(), [](QStringView Word) { return IsWord(Word, "none") || IsWord(Word, "hidden"); });
        const bool drawn = std::any_of(words.begin(), words.end(), [](QStringView Word) {
          return std::any_of(std::begin(kDrawn), std::end(kDrawn), [&](const char* Style) { return IsWord(Word, Style); });
        });
        const bool zero = std::any_of(words.begin(), words.end(), [](QStringView Word) { return ComputedLengthPx(Word, 0) == 0.0; });
        boxed = boxed || (drawn && !none && !zero);
      }
    });
    if (!boxed) return false;
    // The block's margins are its box's, Qt's own where it declares none (a paragraph's and code's
    // are the same above and below). Qt lays a table out right below the block before it, that
    // block's bottom margin left out: the box's top margin is the larger of the two, as CSS
    // collapses them.
    const QtMarginRow* given = FindByName(kQtBottomMargins, At(Node).Tag);
    auto margin = [&](const char* Side) { return EdgePx(Node, QLatin1String("margin"), QLatin1String(Side), 0).value_or(given ? given->Px : 0); };
    // Qt keeps the bottom margin of a box right before it, which CSS collapses with its own top one.
    const int before = BlockBefore(Node);
    const double top = before > 0 && Out[std::size_t(before)].Boxed ? std::max(0.0, margin("top") - BoxBottomMargin(before))
                                                                    : std::max(margin("top"), BottomMarginBefore(Node));
    table.push_back(QStringLiteral("margin-top: ") + Number(top) + QStringLiteral("px;"));
    table.push_back(QStringLiteral("margin-bottom: ") + Number(margin("bottom")) + QStringLiteral("px;"));
    out.Boxed = true;
    out.BoxCell = std::move(cell);
    out.BoxTable = std::move(table);
    // A width of its own is of its content: the box holds its padding and border besides.
    if (const std::optional<QString> width = LastDeclared(Node, u"width"))
      if (const std::optional<double> px = ComputedLengthPx(*width, 0)) {
        auto padding = [&](const char* Side) { return EdgePx(Node, QLatin1String("padding"), QLatin1String(Side), 0).value_or(0); };
        out.BoxWidth = Number(std::clamp(std::round(*px + padding("left") + padding("right") + BorderSidesPx(Node)), 0.0, double(kMaxHelpPictureSide)));
      }
    Cost.TableCells += 1;
    Cost.StyleDeclarations += out.BoxCell.size() + out.BoxTable.size();
    return true;
  }

  // Boxes are tables Qt nests: the tables around which a table's cells may span rows are
  // counted again with them.
  void TablesAgainWithBoxes() {
    std::vector<bool> boxes(Tree.Nodes.size(), false);
    for (std::size_t n = 0; n < Tree.Nodes.size(); ++n) boxes[n] = Out[n].Boxed;
    Tables.CountAgain(boxes);
    Cost.TableCells = std::size_t(Boxes);
    Cost.TableColumns = 0;
    for (std::size_t n = 1; n < Tree.Nodes.size(); ++n)
      if (Out[n].TablesAround >= 0) Table(int(n), Out[n].TablesAround);
  }

  // What Qt's reader gives the heading Node, written before all its declarations once it is
  // written as a paragraph: its size at the browser's font, unless it gives its own (of two style
  // attributes Qt lets a size in pt win over one in px), its weight and margins.
  void HeadingAsParagraph(int Node, bool Sized) {
    const HelpNode& node = At(Node);
    std::vector<QString>& paragraph = Out[std::size_t(Node)].Paragraph;
    const HeadingRow* heading = FindByName(kHeadings, node.Tag);
    const FontDefault* given = FindByName(kFontDefaults, node.Tag);
    if (!paragraph.empty() || !heading || !given) return;
    ShownFont font;
    font.Step = given->Step;
    if (!Sized) paragraph.push_back(QStringLiteral("font-size: ") + Number(std::round(font.SizePx(Sources.FontPx) * 72 / 96 * 1000) / 1000) + QStringLiteral("pt;"));
    paragraph.insert(paragraph.end(), {QStringLiteral("font-weight: ") + QString::number(given->Weight) + u';',
                 QStringLiteral("margin-top: ") + Number(heading->MarginTop) + QStringLiteral("px;"),
                 QStringLiteral("margin-bottom: ") + Number(heading->MarginBottom) + QStringLiteral("px;")});
    Cost.StyleDeclarations += paragraph.size();
  }

  // Font sizes Qt does not read (em, ex, percent, px with a fraction, the keywords it does not
  // know), as CSS computes them of the parent's font of ParentPx or the browser's of BrowserPx,
  // within the bound of the element's fonts. Written in pt, which Qt keeps to a fraction where it
  // reads px whole only: an em inside an em then takes the exact size, not one rounded at each level.
  static void FontSizesAsQtReads(NodeOut& Out, double ParentPx, double BrowserPx, double MaxPx) {
    auto write = [&](std::vector<QString>& Declarations) {
      for (QString& declaration : Declarations) {
        const StyleDeclarationParts parts = DeclarationParts(declaration);
        if (parts.Name != u"font-size") continue;
        const std::optional<double> px = FontSizePx(parts.Value, ParentPx, BrowserPx);
        if (!px) continue;
        const double pt = std::clamp(*px, 1.0, std::max(1.0, std::floor(MaxPx))) * 72 / 96;
        declaration = QStringLiteral("font-size: ") + Number(std::round(pt * 1000) / 1000) + QStringLiteral("pt") +
                      (parts.Important ? QStringLiteral(" !important;") : QStringLiteral(";"));
      }
    };
    write(Out.Cascade);
    for (std::vector<QString>& each : Out.Styles) write(each);
    write(Out.Important);
    for (std::vector<QString>& each : Out.Importants) write(each);
  }

  // Gives Font the page's font Kept, or without Size all of it but its size, where a style
  // attribute can.
  bool TakeNearest(NodeOut& Out, ShownFont& Font, std::size_t Kept, bool Size) {
    const std::optional<std::vector<QString>> change = FontChange(Font, Fonts[Kept].Font, Size);
    if (!change) return false;
    ShownFont written = Font;
    ApplyFontDeclarations(written, *change);
    const QString key = written.Key();
    if (Size && key != Fonts[Kept].Key) return false;
    Out.Font = *change;
    Cost.StyleDeclarations += change->size();
    Font = std::move(written);
    FontKeys.insert(key);
    return true;
  }

  // How high Qt lays a line of text in Font out, of Px, without a line height: its ascent and
  // descent, as on a screen of 96 dpi. Without a screen's fonts, as a common font has it.
  double NaturalLinePx(const ShownFont& Font, double Px) {
    const QString key = Font.Key() + u'|' + QString::number(Px);
    if (const auto known = NaturalLines.find(key); known != NaturalLines.end()) return known->second;
    double height = 1.2 * Px;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
      QFont font = QGuiApplication::font();
      if (!Font.Family.isEmpty()) font.setFamilies(Font.Family.split(u','));
      font.setWeight(QFont::Weight(std::clamp(Font.Weight, 1, 1000)));
      font.setItalic(Font.Italic);
      // In pt, which keeps a fraction of a px as the browser's font in pt does.
      font.setPointSizeF(std::max(Px, 1.0) * 72 / 96);
      height = QFontMetricsF(font).height();
    }
    NaturalLines.emplace(key, height);
    return height;
  }

  // The lines of a block whose line height is at least its font's natural line and whose lines
  // hold nothing taller are laid out as CSS's strut lays them: Qt's minimum line height puts each
  // baseline at the line's bottom less the descent of what the line holds, so a line of smaller
  // text sat lower, where a fixed one puts every baseline at the same height in its line. Of an
  // element shown in the lines, what it shows goes to the block around it.
  void EvenLines(int Node, Shown Display) {
    const HelpNode& node = At(Node);
    NodeOut& out = Out[std::size_t(Node)];
    if (Display == Shown::None || node.Inserted || out.LeftOut) return;
    if (Is(node, "img")) out.LinePx = kTallerThanAny;
    for (int child : node.Children) {
      const HelpNode& each = At(child);
      const std::optional<ElementRow> row = each.IsText() ? std::nullopt : FindElement(each.Tag);
      if (!each.Inserted && (!row || row->Display == Shown::Inline))
        out.LinePx = std::max(out.LinePx, Out[std::size_t(child)].LinePx);
    }
    if (Display != Shown::Block || out.LinePx > out.OwnLinePx) return;
    auto fix = [](std::vector<QString>& Declarations) {
      for (QString& declaration : Declarations)
        if (const StyleDeclarationParts parts = DeclarationParts(declaration); parts.Name == u"-qt-line-height-type" && parts.Value == u"minimum")
          declaration = QStringLiteral("-qt-line-height-type: fixed") + (parts.Important ? QStringLiteral(" !important;") : QStringLiteral(";"));
    };
    fix(out.Cascade);
    for (std::vector<QString>& each : out.Styles) fix(each);
    fix(out.Important);
    for (std::vector<QString>& each : out.Importants) fix(each);
  }

  // The element's own declarations that Qt reads in px alone, written in px of its font as shown,
  // as CSS computes them. A line height in any other unit Qt ignores. Letter spacing Qt reads in
  // px, and in em as a share of each character's own width, word spacing in px alone, and neither
  // "normal" nor "inherit"; what CSS does not read of them is left out.
  void AtOwnFont(int Node, InheritedStyle& Style) {
    const HelpNode& node = At(Node);
    if (node.Inserted) return;
    NodeOut& out = Out[std::size_t(Node)];
    const double fontPx = Style.Font.SizePx(Sources.FontPx);
    const double letter = Style.LetterPx, word = Style.WordPx;
    const double natural = NaturalLinePx(Style.Font, fontPx);
    out.OwnLinePx = natural;
    auto write = [&](std::vector<QString>& Declarations) {
      std::vector<QString> kept;
      for (QString& declaration : Declarations) {
        const StyleDeclarationParts parts = DeclarationParts(declaration);
        const bool letters = parts.Name == u"letter-spacing";
        if (!letters && parts.Name != u"word-spacing") {
          bool ofWidth = false;
          for (QString& each : OwnLengths(declaration, fontPx, natural, Style.WidthPx, &ofWidth)) kept.push_back(std::move(each));
          Cost.OfWidth = Cost.OfWidth || (ofWidth && Style.WidthOfPage);
          continue;
        }
        const std::optional<double> px = SpacingPx(parts.Value, fontPx, letters ? letter : word);
        if (!px) continue;
        (letters ? Style.LetterPx : Style.WordPx) = *px;
        kept.push_back(parts.Name.toString() + QStringLiteral(": ") + Number(*px) + QStringLiteral("px") +
                       (parts.Important ? QStringLiteral(" !important;") : QStringLiteral(";")));
      }
      Declarations = std::move(kept);
    };
    // In the order the writer writes them.
    std::vector<std::size_t> written;
    std::size_t styles = 0;
    for (const auto& [name, value] : node.Attributes) {
      if (name != u"style") continue;
      if (value.size() <= MaxLength(Value::Style)) written.push_back(styles);
      ++styles;
    }
    write(out.Cascade);
    for (const std::size_t style : written) write(out.Styles[style]);
    write(out.Important);
    for (const std::size_t style : written) write(out.Importants[style]);
  }

  // The width of the element's content for what it holds, where CSS's layout gives it without
  // laying the page out: a cell's of its width in px, a block's of its own width, or of the width
  // around it less its margins, borders and padding (a list's indent among them). A cell of no
  // width in px is as wide as the table's layout makes it: inside it the page's width stands in,
  // as it does where no width is known at all.
  void ContentWidth(int Node, InheritedStyle& Style, Shown Display) {
    const HelpNode& node = At(Node);
    const NodeOut& out = Out[std::size_t(Node)];
    auto side = [&](const char* Edge, const char* Side) { return EdgePx(Node, QLatin1String(Edge), QLatin1String(Side), 0).value_or(0); };
    if (IsCell(node)) {
      const auto width = std::find_if(out.Presented.begin(), out.Presented.end(), [](const auto& Each) { return Each.first == u"width"; });
      const bool px = width != out.Presented.end() && !width->second.endsWith(u'%');
      Style.WidthPx = px ? std::max(0.0, width->second.toDouble() - side("padding", "left") - side("padding", "right")) : Sources.WidthPx;
      Style.WidthOfPage = !px;
      return;
    }
    if (Display != Shown::Block || Is(node, "table") || Is(node, "tr") || Is(node, "body") || Is(node, "html")) return;
    const std::optional<QString> width = LastDeclared(Node, u"width");
    const std::optional<StyleNumber> number = width ? ReadStyleNumber(*width) : std::nullopt;
    if (const std::optional<double> px = width ? ComputedLengthPx(*width, Style.Font.SizePx(Sources.FontPx)) : std::nullopt) {
      Style.WidthPx = std::max(0.0, *px);
      Style.WidthOfPage = false;
    } else if (number && number->Unit == u"%") {
      Style.WidthPx = std::max(0.0, number->Value / 100 * Style.WidthPx);
    } else if (Style.WidthPx > 0) {
      const double left = Is(node, "ul") || Is(node, "ol") ? out.ListLeftPx : side("margin", "left") + side("padding", "left");
      Style.WidthPx = std::max(0.0, Style.WidthPx - left - side("margin", "right") - side("padding", "right") - BorderSidesPx(Node));
    }
  }

  // The widths of the left and right border a box draws for the element, as its declarations in
  // px give them; 0 where it is drawn in no box.
  double BorderSidesPx(int Node) const {
    const NodeOut& out = Out[std::size_t(Node)];
    if (!out.Boxed) return 0;
    double sides[2] = {0, 0};
    for (const QString& declaration : out.BoxCell) {
      const StyleDeclarationParts parts = DeclarationParts(declaration);
      if (!parts.Name.startsWith(u"border") || parts.Name.endsWith(u"color") || parts.Name.endsWith(u"style")) continue;
      const bool left = parts.Name.contains(u"left"), right = parts.Name.contains(u"right");
      if (parts.Name.contains(u"top") || parts.Name.contains(u"bottom")) continue;
      double px = 0;
      bool none = false;
      for (const QStringView word : parts.Value.split(u' ', Qt::SkipEmptyParts)) {
        if (const std::optional<double> length = ComputedLengthPx(word, 0)) px = *length;
        none = none || IsWord(word, "none") || IsWord(word, "hidden");
      }
      if (!right) sides[0] = none ? 0 : px;
      if (!left) sides[1] = none ? 0 : px;
    }
    return sides[0] + sides[1];
  }

  // Qt floats pictures by their align attribute or a float declaration, tables by the latter;
  // past the bound they stay in the line.
  void Float(int Node) {
    const HelpNode& node = At(Node);
    NodeOut& out = Out[std::size_t(Node)];
    if (!Is(node, "img") && !Is(node, "table")) return;
    const bool floats = Floats(Node);
    if (!floats || node.Inserted) return;
    if (Cost.Floats < kMaxHelpFloats)
      ++Cost.Floats;
    else
      out.Unfloated = true;
  }

  // The body's colour of links as a declaration of every link's, and its colour of text as one of
  // its own, weighing below every rule, as CSS
  // weighs what the page's attributes present; a colour Qt reads as a name or #digits alone.
  void BodyColours(const HelpNode& Node, NodeOut& Out, InheritedStyle& Style) {
    if (Is(Node, "body")) {
      static const QRegularExpression colour(QStringLiteral("^(#[0-9a-fA-F]{3,8}|[a-zA-Z]{1,32})$"));
      const QString link = Node.Attribute(u"link").trimmed();
      if (colour.match(link).hasMatch()) Style.LinkColour = link;
      // And its colour of text, which Qt reads nowhere.
      if (const QString text = Node.Attribute(u"text").trimmed(); colour.match(text).hasMatch())
        Out.Cascade.insert(Out.Cascade.begin(), QStringLiteral("color: ") + text + u';');
    }
    if (Is(Node, "a") && !Style.LinkColour.isEmpty() && !Node.Attribute(u"href").isEmpty())
      Out.Cascade.insert(Out.Cascade.begin(), QStringLiteral("color: ") + Style.LinkColour + u';');
  }

  // The value of the last of the element's declarations of Name, in the order they are written.
  std::optional<QString> LastDeclared(int Node, QStringView Name) const {
    std::optional<QString> last;
    EachDeclaration(Node, [&](const StyleDeclarationParts& Parts) {
      if (Parts.Name == Name) last = Parts.Value.toString();
    });
    return last;
  }

  // Each of the element's declarations, in the order they are written.
  template <class Visit>
  void EachDeclaration(int Node, Visit&& Each) const {
    const HelpNode& node = At(Node);
    const NodeOut& out = Out[std::size_t(Node)];
    auto each = [&](const std::vector<QString>& Declarations) {
      for (const QString& declaration : Declarations) Each(DeclarationParts(declaration));
    };
    each(out.Cascade);
    std::size_t styles = 0;
    for (const auto& [name, value] : node.Attributes) {
      if (name == u"style" && value.size() <= MaxLength(Value::Style)) each(out.Styles[styles]);
      if (name == u"style") ++styles;
    }
    each(out.Important);
    styles = 0;
    for (const auto& [name, value] : node.Attributes) {
      if (name == u"style" && value.size() <= MaxLength(Value::Style)) each(out.Importants[styles]);
      if (name == u"style") ++styles;
    }
  }

  // A side of the element's margin or padding (Edge: "margin" or "padding"; Side: "top", "right",
  // "bottom", "left") in px at its font of FontPx, as its declarations give it, shorthands
  // included; nothing where none gives one Qt could read.
  std::optional<double> EdgePx(int Node, QLatin1String Edge, QLatin1String Side, double FontPx) const {
    static constexpr const char* kSides[] = {"top", "right", "bottom", "left"};
    const int index = int(std::find_if(std::begin(kSides), std::end(kSides), [&](const char* Each) { return Side == QLatin1String(Each); }) - std::begin(kSides));
    std::optional<double> px;
    const QString side = Edge + u'-' + Side;
    EachDeclaration(Node, [&](const StyleDeclarationParts& Parts) {
      QStringView value = Parts.Value;
      if (Parts.Name == Edge) {
        // One value for all sides, two for top and bottom then the others, three with bottom apart.
        static constexpr int kOfThree[] = {0, 1, 2, 1};
        const QList<QStringView> words = Parts.Value.split(u' ', Qt::SkipEmptyParts);
        const int count = int(words.size());
        value = words.value(count >= 4 ? index : count == 3 ? kOfThree[index] : count == 2 ? index % 2 : 0);
      } else if (Parts.Name != side) {
        return;
      }
      px = ComputedLengthPx(value, FontPx);
    });
    return px;
  }

  // A list's left margin and padding in px, CSS's 40 px of padding where it declares none. Qt
  // indents a list by its nesting alone, 40 px a level, past any margin or padding it is given.
  void ListEdges(int Node, double FontPx) {
    const std::optional<double> margin = EdgePx(Node, QLatin1String("margin"), QLatin1String("left"), FontPx);
    const std::optional<double> padding = EdgePx(Node, QLatin1String("padding"), QLatin1String("left"), FontPx);
    NodeOut& out = Out[std::size_t(Node)];
    out.ListLeftPx = margin.value_or(0) + padding.value_or(kListPaddingPx);
    out.ListDeclares = margin || padding;
  }

  // The lists of a nest that declares a left margin or padding anywhere are written with Qt's
  // indent off and their margin and padding as one margin, which Qt adds up as CSS does; what
  // each is inside Qt's indent would not add.
  void ListNests() {
    std::vector<bool> declares(Tree.Nodes.size(), false);  // by a list in the element
    for (std::size_t n = Tree.Nodes.size(); n-- > 1;) {
      const HelpNode& node = At(int(n));
      if (Out[n].ListDeclares) declares[n] = true;
      if (declares[n] && node.Parent > 0 && HoldsElements(At(node.Parent))) declares[std::size_t(node.Parent)] = true;
    }
    // In document order a parent comes before what it holds. Qt rounds each margin to whole px:
    // each is written as what the sum of them up to it rounds to, less what those around it do.
    std::vector<bool> written(Tree.Nodes.size(), false);
    std::vector<double> around(Tree.Nodes.size(), 0);  // the lists' margins and paddings around the element and its own
    for (std::size_t n = 1; n < Tree.Nodes.size(); ++n) {
      const HelpNode& node = At(int(n));
      const std::size_t parent = std::size_t(std::max(0, node.Parent));
      const bool list = !node.IsText() && !node.Inserted && (Is(node, "ul") || Is(node, "ol"));
      written[n] = written[parent] || (list && declares[n]);
      around[n] = around[parent];
      if (!list || !written[n]) continue;
      around[n] += Out[n].ListLeftPx;
      Out[n].ListWritten = true;
      Out[n].ListLeftPx = std::round(around[n]) - std::round(around[parent]);
    }
  }

  // What the element's declarations give that Qt shows only by what is left out or by attributes:
  // display none; a ruler's, a table's and a cell's width, a table's border and spacing, as CSS computes
  // them at the element's font of FontPx. Declarations Qt does not read are not written.
  void Present(int Node, double FontPx) {
    const HelpNode& node = At(Node);
    NodeOut& out = Out[std::size_t(Node)];
    if (node.Inserted) return;
    if (const std::optional<QString> display = LastDeclared(Node, u"display"); display && IsWord(*display, "none")) out.LeftOut = true;
    if (!Is(node, "hr") && !Is(node, "table") && !IsCell(node)) return;
    if (const std::optional<QString> width = LastDeclared(Node, u"width")) {
      const std::optional<StyleNumber> number = ReadStyleNumber(*width);
      // CSS's width of a cell is of its content; Qt's holds the cell's padding too.
      const double padding = IsCell(node) ? EdgePx(Node, QLatin1String("padding"), QLatin1String("left"), FontPx).value_or(0) +
                                                EdgePx(Node, QLatin1String("padding"), QLatin1String("right"), FontPx).value_or(0)
                                          : 0;
      if (const std::optional<double> px = ComputedLengthPx(*width, FontPx))
        out.Presented.emplace_back(QStringLiteral("width"), Number(std::clamp(std::round(*px + padding), 0.0, double(kMaxHelpPictureSide))));
      else if (number && number->Unit == u"%")
        out.Presented.emplace_back(QStringLiteral("width"), Number(std::clamp(number->Value, 0.0, 100.0)) + u'%');
    }
    if (!Is(node, "table")) return;
    if (const std::optional<TableBorder> border = TableBorderOf(Node, FontPx)) {
      const double px = std::clamp(std::round(border->Px), 0.0, MaxNumber(Value::Border));
      // Qt draws a table's border raised, and one about every cell; CSS draws the table's alone, as
      // written: the box around a table without one draws it.
      if (px > 0 && !Floats(Node)) {
        out.Presented.emplace_back(QStringLiteral("border"), QStringLiteral("0"));
        TableInBox(Node, px, *border);
      } else {
        out.Presented.emplace_back(QStringLiteral("border"), Number(px));
        if (!border->Colour.isEmpty()) out.Presented.emplace_back(QStringLiteral("bordercolor"), border->Colour);
      }
    }
    if (const std::optional<QString> spacing = LastDeclared(Node, u"border-spacing")) {
      const QStringView first = QStringView(*spacing).split(u' ', Qt::SkipEmptyParts).value(0);
      if (const std::optional<double> px = ComputedLengthPx(first, FontPx))
        out.Presented.emplace_back(QStringLiteral("cellspacing"), Number(std::clamp(std::round(*px), 0.0, MaxNumber(Value::Spacing))));
    }
  }

  // A table's border as CSS draws it, from its border declarations in the order they are written:
  // 0 px where its style is none; nothing where none is declared.
  std::optional<TableBorder> TableBorderOf(int Node, double FontPx) const {
    const HelpNode& node = At(Node);
    const NodeOut& out = Out[std::size_t(Node)];
    std::optional<double> width;
    QString colour, style;
    bool drawn = false, declared = false;
    auto side = [&](QStringView Word) {
      static constexpr const char* kStyles[] = {"dotted", "dashed", "solid", "double", "groove", "ridge", "inset", "outset"};
      static constexpr std::pair<const char*, double> kWidths[] = {{"thin", 1}, {"medium", 3}, {"thick", 5}};
      bool known = false;
      if (IsWord(Word, "none") || IsWord(Word, "hidden")) {
        drawn = false;
        known = true;
      }
      for (const char* each : kStyles)
        if (IsWord(Word, each)) {
          drawn = known = true;
          style = QLatin1String(each);
        }
      for (const auto& [name, px] : kWidths)
        if (IsWord(Word, name)) {
          width = px;
          known = true;
        }
      if (const std::optional<double> px = ComputedLengthPx(Word, FontPx))
        width = std::max(0.0, *px);
      else if (!known)
        colour = Word.toString();
    };
    auto read = [&](const std::vector<QString>& Declarations) {
      for (const QString& declaration : Declarations) {
        const StyleDeclarationParts parts = DeclarationParts(declaration);
        const bool all = parts.Name == u"border";
        if (parts.Name == u"border-color") colour = parts.Value.split(u' ', Qt::SkipEmptyParts).value(0).toString();
        if (!all && parts.Name != u"border-width" && parts.Name != u"border-style") continue;
        declared = true;
        // The shorthand sets what it leaves out to its initial value.
        if (all) {
          width.reset();
          colour.clear();
          drawn = false;
        }
        const QList<QStringView> words = parts.Value.split(u' ', Qt::SkipEmptyParts);
        if (!words.isEmpty()) side(words.front());
        for (qsizetype k = 1; all && k < words.size(); ++k) side(words[k]);
      }
    };
    read(out.Cascade);
    std::size_t styles = 0;
    for (const auto& [name, value] : node.Attributes) {
      if (name == u"style" && value.size() <= MaxLength(Value::Style)) read(out.Styles[styles]);
      if (name == u"style") ++styles;
    }
    read(out.Important);
    styles = 0;
    for (const auto& [name, value] : node.Attributes) {
      if (name == u"style" && value.size() <= MaxLength(Value::Style)) read(out.Importants[styles]);
      if (name == u"style") ++styles;
    }
    if (!declared) return std::nullopt;
    static const QRegularExpression named(QStringLiteral("^(#[0-9a-fA-F]{3,8}|[a-zA-Z]{1,32})$"));
    if (!named.match(colour).hasMatch()) colour.clear();
    return TableBorder{drawn ? width.value_or(3) : 0, colour, style};
  }

  // The size Qt gives a picture from its declarations, attributes and its own size, clamped; a
  // declared width or height weighs above the attribute.
  void Image(int Node, double FontPx) {
    const HelpNode& node = At(Node);
    NodeOut& out = Out[std::size_t(Node)];
    QString source;
    std::optional<double> width, height;
    for (const auto& [name, value] : node.Attributes) {
      if (name == u"src" || name == u"source") source = value;
      // Qt lays a picture out at -2 px where it cannot read the number: nothing to see.
      if (name == u"width") width = FloatValue(value, 0, kMaxHelpPictureSide).value_or(0);
      if (name == u"height") height = FloatValue(value, 0, kMaxHelpPictureSide).value_or(0);
    }
    for (const auto& [name, size] : {std::pair{u"width", &width}, std::pair{u"height", &height}})
      if (const std::optional<QString> declared = LastDeclared(Node, QStringView(name)))
        if (const std::optional<double> px = ComputedLengthPx(*declared, FontPx)) *size = std::clamp(*px, 0.0, double(kMaxHelpPictureSide));
    std::string path;
    out.Picture = PictureName(source, true, &path);
    QSizeF size(width.value_or(0), height.value_or(0));
    if (!width || !height) {
      // Past the budget of files the page is too large anyway: no more pictures are read.
      const QSize natural = PicturePaths.size() <= Budget.PictureFiles ? Sources.PictureSize(path) : QSize(16, 16);
      const double w = std::max(1, natural.width()), h = std::max(1, natural.height());
      if (!width) size.setWidth(height ? std::round(*height * (w / h)) : natural.width());
      if (!height) size.setHeight(width ? std::round(*width * (h / w)) : natural.height());
    }
    out.ImageSize = QSize(int(std::clamp(std::round(size.width()), 0.0, double(kMaxHelpPictureSide))),
                          int(std::clamp(std::round(size.height()), 0.0, double(kMaxHelpPictureSide))));
  }

  // A table's grid as Qt's importer lays it out.
  void Table(int Node, int Around) {
    Out[std::size_t(Node)].TablesAround = Around;
    const HelpTableGrid grid = Tables.Grid(Node, Around, Budget.TableColumns);
    for (const HelpTableCell& cell : grid.Cells) {
      Out[std::size_t(cell.Node)].RowSpan = cell.RowSpan;
      Out[std::size_t(cell.Node)].ColSpan = cell.ColSpan;
    }
    const int columns = grid.Columns;
    Cost.TableColumns = std::max(Cost.TableColumns, columns);
    const double cells = double(grid.Rows) * columns;
    Cost.TableCells += std::size_t(cells);
  }

  const HelpPageTree& Tree;
  const HelpPageSources& Sources;
  const HelpPageBudget& Budget;
  const double MaxFontPx;  // what the bounds are reckoned at
  StyleContext Context;
  PageStyles Styles;
  std::vector<StyleSheetText> InlineSheets;  // of the style elements, by number
  struct SheetPlace {
    bool Inline;
    int Index;  // in InlineSheets or Styles.Sheets
    int After;  // the link or style element Qt reads it at
  };
  std::vector<SheetPlace> SheetOrder;  // as Qt reads them
  std::optional<HelpStyleCascade> Cascade;
  bool StylePastBudget = false;
  std::unordered_set<QString> Families;  // font families named, as written
  QString FixedFamily;
  struct KeptFont {
    ShownFont Font;
    QString Key;
    double LogPx;
  };
  std::vector<KeptFont> Fonts;           // of the page's text, the first kMaxHelpFonts met
  std::unordered_set<QString> FontKeys;  // of the page's text, as written
  std::unordered_map<QString, double> NaturalLines;  // by font and px
  std::vector<NodeOut> Out;
  HelpPageTables Tables;          // how deeply they nest, and their grids
  std::vector<int> StrayTables;   // of each table the walk is in: the tables beside its cells since its last cell began
  std::set<std::string> PicturePaths;
  int Boxes = 0;                  // blocks written in a box
};

// [SECTION] Writing the page

class Writer {
 public:
  Writer(const HelpPageTree& Tree, const Measurer& Measured) : Tree(Tree), Measured(Measured) {}

  QString Write() {
    for (int child : Tree.Nodes[0].Children) Node(child, false);
    return std::move(Html);
  }

 private:
  const HelpNode& At(int Node) const { return Tree.Nodes[std::size_t(Node)]; }

  void Node(int Index, bool Hidden) {
    const HelpNode& node = At(Index);
    if (node.IsText()) {
      Text(node, Measured.OutOf(Index), Hidden);
      return;
    }
    if (IsLeftOut(node) || Measured.OutOf(Index).LeftOut) return;
    // The sheets are in the elements' style attributes now.
    if (Is(node, "style")) return;
    if (Is(node, "link")) {
      // Qt hides what a link element holds; one that names nothing keeps it hidden.
      const qsizetype start = Html.size();
      Html += QLatin1String("<link>");
      for (int child : node.Children) Node(child, true);
      if (Html.size() == start + 6)
        Html.truncate(start);
      else
        Html += QLatin1String("</link>");
      return;
    }
    const std::optional<ElementRow> row = FindElement(node.Tag);
    const QString tag = !Measured.OutOf(Index).Paragraph.empty() ? QStringLiteral("p")
                        : row || IsPlainName(node.Tag)              ? node.Tag
                                                                    : QStringLiteral("x-element");
    const bool block = row && row->Display != Shown::Inline;
    if (block || Is(node, "br")) Break();
    // A table or row Qt's reader made up it makes up again where it stands, unstyled as before;
    // only where it ends is written.
    const NodeOut& out = Measured.OutOf(Index);
    if (out.Boxed) BoxStart(out);
    if (!node.Inserted) {
      Html += u'<' + tag;
      Attributes(Index);
      // Its margins are its box's.
      if (out.Boxed) Attribute(QStringLiteral("style"), QStringLiteral("margin-top: 0px; margin-bottom: 0px; margin-left: 0px; margin-right: 0px;"));
      Html += u'>';
    }
    const bool hidden = (Hidden && !node.Inserted) || (row && row->Display == Shown::None);
    for (int child : node.Children) Node(child, hidden);
    if (!Is(node, "img") && !Is(node, "br") && !Is(node, "hr") && !Is(node, "meta")) Html += QLatin1String("</") + tag + u'>';
    if (out.Boxed) Html += QLatin1String("</td></tr></table>");
    if (block) Break();
  }

  // A box as the table of one cell Qt draws padding, borders and a background for, as wide as
  // the block would be.
  void BoxStart(const NodeOut& Out) {
    Html += QLatin1String("<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\"");
    if (!Out.BoxWidth.isEmpty()) Attribute(QStringLiteral("width"), Out.BoxWidth);
    if (!Out.BoxTable.empty()) Attribute(QStringLiteral("style"), StyleText(Out, Out.BoxTable));
    Html += QLatin1String("><tr><td");
    Attribute(QStringLiteral("style"), StyleText(Out, Out.BoxCell));
    Html += u'>';
  }

  void Break() {
    Breaks.Break();
    Line.Break();
  }

  // Text, with a place to break in every run longer than kMaxHelpWordLength and a line break in
  // every line Qt does not wrap wider than kMaxHelpLinePx; hidden text is laid out nowhere.
  void Text(const HelpNode& Node, const NodeOut& Out, bool Hidden) {
    const QString kept = Marks.Kept(Node.Text);
    if (Hidden) {
      Html += Escaped(kept, false);
      return;
    }
    const QString text = Breaks.Kept(kept);
    qsizetype from = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
      if (!Line.BreakBefore(text[at], Out.Lines, Out.FontPx + Out.SpacingPx / 2)) continue;
      Html += Escaped(QStringView(text).sliced(from, at - from), false) + QLatin1String("<br>");
      Breaks.Break();
      from = at;
    }
    Html += Escaped(QStringView(text).sliced(from), false);
  }

  void Attribute(const QString& Name, const QString& Value) {
    Html += u' ' + Name + QStringLiteral("=\"") + Escaped(Value, true) + u'"';
  }

  void Attributes(int Index) {
    const HelpNode& node = At(Index);
    const NodeOut& out = Measured.OutOf(Index);
    // Qt applies attributes in the order they are written, a style attribute's declarations where
    // it stands. What the element's other attributes present weighs below every rule: they come
    // first, then the sheets' declarations, the element's, and the important ones of both, the
    // element's last.
    // What the declarations present stands in the place of the attribute it replaces, so that the
    // page written reads back into itself.
    std::vector<bool> presented(out.Presented.size(), false);
    for (const auto& [name, value] : node.Attributes) {
      const auto replaced = std::find_if(out.Presented.begin(), out.Presented.end(), [&](const auto& Each) { return Each.first == name; });
      if (replaced != out.Presented.end()) {
        if (!presented[std::size_t(replaced - out.Presented.begin())]) Attribute(name, replaced->second);
        presented[std::size_t(replaced - out.Presented.begin())] = true;
      } else if (const AttributeRow* row = FindAttribute(node.Tag, name); row && row->Kind != Value::Style) {
        OtherAttribute(node, out, *row, name, value);
      }
    }
    for (std::size_t k = 0; k < out.Presented.size(); ++k)
      if (!presented[k]) Attribute(out.Presented[k].first, out.Presented[k].second);
    if (!out.Paragraph.empty()) Attribute(QStringLiteral("style"), StyleText(out, out.Paragraph));
    if (const QString cascade = StyleText(out, out.Cascade); !cascade.isEmpty()) Attribute(QStringLiteral("style"), cascade);
    QString important = StyleText(out, out.Important);
    std::size_t styles = 0;
    for (const auto& [name, value] : node.Attributes) {
      if (name != u"style") continue;
      const std::size_t style = styles++;
      if (value.size() > MaxLength(Value::Style)) continue;
      if (const QString normal = StyleText(out, out.Styles[style]); !normal.isEmpty()) Attribute(name, normal);
      if (const QString kept = StyleText(out, out.Importants[style]); !kept.isEmpty())
        important += (important.isEmpty() ? QString() : QStringLiteral(" ")) + kept;
    }
    if (!important.isEmpty()) Attribute(QStringLiteral("style"), important);
    if (out.ListWritten)
      Attribute(QStringLiteral("style"), QStringLiteral("-qt-list-indent: 0; margin-left: ") + Number(out.ListLeftPx) +
                                             QStringLiteral("px; padding-left: 0px;"));
    // A font the page already uses, past the bound of fonts, wins over whatever the element names.
    if (!out.Font.empty()) Attribute(QStringLiteral("style"), StyleText(out, out.Font));
    // A picture's size as measured, whatever its attributes said.
    if (Is(node, "img")) {
      Attribute(QStringLiteral("width"), QString::number(out.ImageSize.width()));
      Attribute(QStringLiteral("height"), QString::number(out.ImageSize.height()));
    }
  }

  void OtherAttribute(const HelpNode& Node, const NodeOut& Out, const AttributeRow& Row, const QString& Name, const QString& Value) {
    if (Name == u"align" && Out.Unfloated && IsFloatSide(Value)) return;
    if (Value.size() > MaxLength(Row.Kind)) return;
    // Classes are for the sheets, but for list items' check marks and code blocks' language.
    if (Name == u"class" && !Is(Node, "li") && !Is(Node, "pre")) return;
    if (Name == u"size" && Out.SizeOverruled) return;
    if (Name == u"face" && Is(Node, "font")) {
      if (Out.Face) Attribute(Name, *Out.Face);
      return;
    }
    if ((Name == u"id" || (Name == u"name" && Is(Node, "a"))) && !Anchors.Keep(Value)) return;
    if (const std::optional<QString> written = Written(Row.Kind, Out, Name, Value)) Attribute(Name, *written);
  }

  // Declarations as one style attribute, past the floats' bound without their float.
  static QString StyleText(const NodeOut& Out, const std::vector<QString>& Declarations) {
    QString text;
    for (const QString& declaration : Declarations) {
      const QStringView name = DeclarationParts(declaration).Name;
      if ((Out.Unfloated && name == u"float") || IsPresentedProperty(name)) continue;
      if (!text.isEmpty()) text += u' ';
      text += declaration;
    }
    return text;
  }

  static std::optional<QString> Written(Value Kind, const NodeOut& Out, const QString& Name, const QString& Text) {
    switch (Kind) {
      case Value::FontSize: return FontSizeValue(Text);
      case Value::Span: return QString::number(Name == u"colspan" ? Out.ColSpan : Out.RowSpan);
      case Value::Length: return LengthValue(Text);
      case Value::Border:
      case Value::Spacing:
        if (const auto value = FloatValue(Text, 0, MaxNumber(Kind))) return Number(*value);
        return std::nullopt;
      case Value::ImageSize: return std::nullopt;
      case Value::Picture: return Out.Picture;
      default: return Text;
    }
  }

  const HelpPageTree& Tree;
  const Measurer& Measured;
  QString Html;
  HelpWordBreaks Breaks;
  HelpLineWidth Line;
  HelpAnchorNames Anchors;
  HelpCombiningMarks Marks;
};

}  // namespace

HelpPage SanitizeHelpPage(QStringView Page, const HelpPageSources& Sources, const HelpPageBudget& Budget,
                          const HelpStyleBudget& Styles) {
  HelpPage page;
  const HelpPageTree tree = ReadHelpPage(Page, Budget.Nodes, Budget.Depth);
  if (!tree.Complete) {
    page.TooLarge = true;
    return page;
  }
  Measurer measured(tree, Sources, Budget, Styles);
  const bool fits = measured.Run();
  page.Cost = measured.Cost;
  if (!fits) {
    page.TooLarge = true;
    return page;
  }
  page.Html = Writer(tree, measured).Write();
  return page;
}

std::span<const HelpAttributeRow> HelpAttributes() { return kAttributes; }

qsizetype HelpAttributeMaxLength(HelpAttributeValue Kind) { return MaxLength(Kind); }

double HelpAttributeMaxNumber(HelpAttributeValue Kind) { return MaxNumber(Kind); }

}  // namespace tavrix
