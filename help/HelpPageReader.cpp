// Reading a help page as Qt's HTML reader does: its entities, its words and attribute lists, and
// the rules by which it finds an element's parent. Only the tree is built here; styles, pictures
// and what they cost are the sanitizer's.
//
// [SECTION] Entities
// [SECTION] Elements
// [SECTION] Scanning
// [SECTION] Building the tree
#include "help/HelpPageReader.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "help/NameTable.h"

namespace tavrix {
namespace {

// [SECTION] Entities

struct NamedEntity {
  const char* Name;
  char16_t Code;
};

// The names the reader knows, sorted by code unit, with its own choices ("and", "or").
constexpr NamedEntity kEntities[] = {
    {"AElig", 0x00c6}, {"AMP", 0x0026}, {"Aacute", 0x00c1}, {"Acirc", 0x00c2}, {"Agrave", 0x00c0},
    {"Alpha", 0x0391}, {"Aring", 0x00c5}, {"Atilde", 0x00c3}, {"Auml", 0x00c4}, {"Beta", 0x0392},
    {"Ccedil", 0x00c7}, {"Chi", 0x03a7}, {"Dagger", 0x2021}, {"Delta", 0x0394}, {"ETH", 0x00d0},
    {"Eacute", 0x00c9}, {"Ecirc", 0x00ca}, {"Egrave", 0x00c8}, {"Epsilon", 0x0395}, {"Eta", 0x0397},
    {"Euml", 0x00cb}, {"GT", 0x003e}, {"Gamma", 0x0393}, {"Iacute", 0x00cd}, {"Icirc", 0x00ce},
    {"Igrave", 0x00cc}, {"Iota", 0x0399}, {"Iuml", 0x00cf}, {"Kappa", 0x039a}, {"LT", 0x003c},
    {"Lambda", 0x039b}, {"Mu", 0x039c}, {"Ntilde", 0x00d1}, {"Nu", 0x039d}, {"OElig", 0x0152},
    {"Oacute", 0x00d3}, {"Ocirc", 0x00d4}, {"Ograve", 0x00d2}, {"Omega", 0x03a9}, {"Omicron", 0x039f},
    {"Oslash", 0x00d8}, {"Otilde", 0x00d5}, {"Ouml", 0x00d6}, {"Phi", 0x03a6}, {"Pi", 0x03a0},
    {"Prime", 0x2033}, {"Psi", 0x03a8}, {"QUOT", 0x0022}, {"Rho", 0x03a1}, {"Scaron", 0x0160},
    {"Sigma", 0x03a3}, {"THORN", 0x00de}, {"Tau", 0x03a4}, {"Theta", 0x0398}, {"Uacute", 0x00da},
    {"Ucirc", 0x00db}, {"Ugrave", 0x00d9}, {"Upsilon", 0x03a5}, {"Uuml", 0x00dc}, {"Xi", 0x039e},
    {"Yacute", 0x00dd}, {"Yuml", 0x0178}, {"Zeta", 0x0396}, {"aacute", 0x00e1}, {"acirc", 0x00e2},
    {"acute", 0x00b4}, {"aelig", 0x00e6}, {"agrave", 0x00e0}, {"alefsym", 0x2135}, {"alpha", 0x03b1},
    {"amp", 0x0026}, {"and", 0x22a5}, {"ang", 0x2220}, {"apos", 0x0027}, {"aring", 0x00e5},
    {"asymp", 0x2248}, {"atilde", 0x00e3}, {"auml", 0x00e4}, {"bdquo", 0x201e}, {"beta", 0x03b2},
    {"brvbar", 0x00a6}, {"bull", 0x2022}, {"cap", 0x2229}, {"ccedil", 0x00e7}, {"cedil", 0x00b8},
    {"cent", 0x00a2}, {"chi", 0x03c7}, {"circ", 0x02c6}, {"clubs", 0x2663}, {"cong", 0x2245},
    {"copy", 0x00a9}, {"crarr", 0x21b5}, {"cup", 0x222a}, {"curren", 0x00a4}, {"dArr", 0x21d3},
    {"dagger", 0x2020}, {"darr", 0x2193}, {"deg", 0x00b0}, {"delta", 0x03b4}, {"diams", 0x2666},
    {"divide", 0x00f7}, {"eacute", 0x00e9}, {"ecirc", 0x00ea}, {"egrave", 0x00e8}, {"empty", 0x2205},
    {"emsp", 0x2003}, {"ensp", 0x2002}, {"epsilon", 0x03b5}, {"equiv", 0x2261}, {"eta", 0x03b7},
    {"eth", 0x00f0}, {"euml", 0x00eb}, {"euro", 0x20ac}, {"exist", 0x2203}, {"fnof", 0x0192},
    {"forall", 0x2200}, {"frac12", 0x00bd}, {"frac14", 0x00bc}, {"frac34", 0x00be}, {"frasl", 0x2044},
    {"gamma", 0x03b3}, {"ge", 0x2265}, {"gt", 0x003e}, {"hArr", 0x21d4}, {"harr", 0x2194},
    {"hearts", 0x2665}, {"hellip", 0x2026}, {"iacute", 0x00ed}, {"icirc", 0x00ee}, {"iexcl", 0x00a1},
    {"igrave", 0x00ec}, {"image", 0x2111}, {"infin", 0x221e}, {"int", 0x222b}, {"iota", 0x03b9},
    {"iquest", 0x00bf}, {"isin", 0x2208}, {"iuml", 0x00ef}, {"kappa", 0x03ba}, {"lArr", 0x21d0},
    {"lambda", 0x03bb}, {"lang", 0x2329}, {"laquo", 0x00ab}, {"larr", 0x2190}, {"lceil", 0x2308},
    {"ldquo", 0x201c}, {"le", 0x2264}, {"lfloor", 0x230a}, {"lowast", 0x2217}, {"loz", 0x25ca},
    {"lrm", 0x200e}, {"lsaquo", 0x2039}, {"lsquo", 0x2018}, {"lt", 0x003c}, {"macr", 0x00af},
    {"mdash", 0x2014}, {"micro", 0x00b5}, {"middot", 0x00b7}, {"minus", 0x2212}, {"mu", 0x03bc},
    {"nabla", 0x2207}, {"nbsp", 0x00a0}, {"ndash", 0x2013}, {"ne", 0x2260}, {"ni", 0x220b},
    {"not", 0x00ac}, {"notin", 0x2209}, {"nsub", 0x2284}, {"ntilde", 0x00f1}, {"nu", 0x03bd},
    {"oacute", 0x00f3}, {"ocirc", 0x00f4}, {"oelig", 0x0153}, {"ograve", 0x00f2}, {"oline", 0x203e},
    {"omega", 0x03c9}, {"omicron", 0x03bf}, {"oplus", 0x2295}, {"or", 0x22a6}, {"ordf", 0x00aa},
    {"ordm", 0x00ba}, {"oslash", 0x00f8}, {"otilde", 0x00f5}, {"otimes", 0x2297}, {"ouml", 0x00f6},
    {"para", 0x00b6}, {"part", 0x2202}, {"percnt", 0x0025}, {"permil", 0x2030}, {"perp", 0x22a5},
    {"phi", 0x03c6}, {"pi", 0x03c0}, {"piv", 0x03d6}, {"plusmn", 0x00b1}, {"pound", 0x00a3},
    {"prime", 0x2032}, {"prod", 0x220f}, {"prop", 0x221d}, {"psi", 0x03c8}, {"quot", 0x0022},
    {"rArr", 0x21d2}, {"radic", 0x221a}, {"rang", 0x232a}, {"raquo", 0x00bb}, {"rarr", 0x2192},
    {"rceil", 0x2309}, {"rdquo", 0x201d}, {"real", 0x211c}, {"reg", 0x00ae}, {"rfloor", 0x230b},
    {"rho", 0x03c1}, {"rlm", 0x200f}, {"rsaquo", 0x203a}, {"rsquo", 0x2019}, {"sbquo", 0x201a},
    {"scaron", 0x0161}, {"sdot", 0x22c5}, {"sect", 0x00a7}, {"shy", 0x00ad}, {"sigma", 0x03c3},
    {"sigmaf", 0x03c2}, {"sim", 0x223c}, {"spades", 0x2660}, {"sub", 0x2282}, {"sube", 0x2286},
    {"sum", 0x2211}, {"sup", 0x2283}, {"sup1", 0x00b9}, {"sup2", 0x00b2}, {"sup3", 0x00b3},
    {"supe", 0x2287}, {"szlig", 0x00df}, {"tau", 0x03c4}, {"there4", 0x2234}, {"theta", 0x03b8},
    {"thetasym", 0x03d1}, {"thinsp", 0x2009}, {"thorn", 0x00fe}, {"tilde", 0x02dc}, {"times", 0x00d7},
    {"trade", 0x2122}, {"uArr", 0x21d1}, {"uacute", 0x00fa}, {"uarr", 0x2191}, {"ucirc", 0x00fb},
    {"ugrave", 0x00f9}, {"uml", 0x00a8}, {"upsih", 0x03d2}, {"upsilon", 0x03c5}, {"uuml", 0x00fc},
    {"weierp", 0x2118}, {"xi", 0x039e}, {"yacute", 0x00fd}, {"yen", 0x00a5}, {"yuml", 0x00ff},
    {"zeta", 0x03b6}, {"zwj", 0x200d}, {"zwnj", 0x200c},
};
static_assert(std::size(kEntities) == 258);

static_assert(SortedByName(kEntities), "kEntities is searched by halves");

// 0x80..0x9F in a numeric entity mean windows-1252, as browsers read them.
constexpr std::array<char16_t, 32> kNumericWindows1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

// The text of an entity's name ("amp", "#228", "#xE4"), or a null string when it means nothing.
QString EntityText(QStringView Name) {
  if (const NamedEntity* named = FindByName(kEntities, Name)) return QString(QChar(named->Code));
  if (Name.size() < 2 || Name[0] != u'#') return {};
  QStringView digits = Name.sliced(1);
  int base = 10;
  if (digits[0].toLower() == u'x') {
    digits = digits.sliced(1);
    base = 16;
  }
  bool ok = false;
  uint code = digits.toUInt(&ok, base);
  if (!ok) return {};
  if (code >= 0x80 && code < 0xA0) code = kNumericWindows1252[code - 0x80];
  return QStringView(QChar::fromUcs4(code)).toString();
}

// [SECTION] Elements

using Display = HelpDisplay;

enum class Id : std::uint8_t {
  Unknown, Body, Br, Caption, Dd, Dl, Dt, Head, Hr, Img, Li, Link, Meta, P, Pre, Script, Style,
  Table, Tbody, Td, Tfoot, Th, Thead, Tr,
};

struct ElementKind {
  const char* Name;
  Id Kind;
  Display Shown;
};

// Every element the reader knows, by name, with how it lays it out; "qt" is its name for body.
constexpr ElementKind kElements[] = {
    {"a", Id::Unknown, Display::Inline},        {"address", Id::Unknown, Display::Inline},
    {"b", Id::Unknown, Display::Inline},        {"big", Id::Unknown, Display::Inline},
    {"blockquote", Id::Unknown, Display::Block}, {"body", Id::Body, Display::Block},
    {"br", Id::Br, Display::Inline},            {"caption", Id::Caption, Display::Block},
    {"center", Id::Unknown, Display::Block},    {"cite", Id::Unknown, Display::Inline},
    {"code", Id::Unknown, Display::Inline},     {"dd", Id::Dd, Display::Block},
    {"dfn", Id::Unknown, Display::Inline},      {"div", Id::Unknown, Display::Block},
    {"dl", Id::Dl, Display::Block},             {"dt", Id::Dt, Display::Block},
    {"em", Id::Unknown, Display::Inline},       {"font", Id::Unknown, Display::Inline},
    {"h1", Id::Unknown, Display::Block},        {"h2", Id::Unknown, Display::Block},
    {"h3", Id::Unknown, Display::Block},        {"h4", Id::Unknown, Display::Block},
    {"h5", Id::Unknown, Display::Block},        {"h6", Id::Unknown, Display::Block},
    {"head", Id::Head, Display::None},          {"hr", Id::Hr, Display::Block},
    {"html", Id::Unknown, Display::Inline},     {"i", Id::Unknown, Display::Inline},
    {"img", Id::Img, Display::Inline},          {"kbd", Id::Unknown, Display::Inline},
    {"li", Id::Li, Display::Block},             {"link", Id::Link, Display::None},
    {"meta", Id::Meta, Display::None},          {"nobr", Id::Unknown, Display::Inline},
    {"ol", Id::Unknown, Display::Block},        {"p", Id::P, Display::Block},
    {"pre", Id::Pre, Display::Block},           {"qt", Id::Body, Display::Block},
    {"s", Id::Unknown, Display::Inline},        {"samp", Id::Unknown, Display::Inline},
    {"script", Id::Script, Display::None},      {"small", Id::Unknown, Display::Inline},
    {"span", Id::Unknown, Display::Inline},     {"strong", Id::Unknown, Display::Inline},
    {"style", Id::Style, Display::None},        {"sub", Id::Unknown, Display::Inline},
    {"sup", Id::Unknown, Display::Inline},      {"table", Id::Table, Display::Table},
    {"tbody", Id::Tbody, Display::Table},       {"td", Id::Td, Display::Block},
    {"tfoot", Id::Tfoot, Display::Table},       {"th", Id::Th, Display::Block},
    {"thead", Id::Thead, Display::Table},       {"title", Id::Unknown, Display::None},
    {"tr", Id::Tr, Display::Table},             {"tt", Id::Unknown, Display::Inline},
    {"u", Id::Unknown, Display::Inline},        {"ul", Id::Unknown, Display::Block},
    {"var", Id::Unknown, Display::Inline},
};

static_assert(SortedByName(kElements), "kElements is searched by halves");

ElementKind KindOf(const QString& Tag) {
  if (const ElementKind* kind = FindByName(kElements, Tag)) return *kind;
  return {"", Id::Unknown, Display::Inline};
}

// Where an element may stand: the parents the reader looks for above it.
bool AllowedIn(Id Element, Id Parent) {
  switch (Element) {
    case Id::Dd:
    case Id::Dt: return Parent == Id::Dl;
    case Id::Tr: return Parent == Id::Table || Parent == Id::Thead || Parent == Id::Tbody || Parent == Id::Tfoot;
    case Id::Td:
    case Id::Th: return Parent == Id::Tr;
    case Id::Thead:
    case Id::Tbody:
    case Id::Tfoot:
    case Id::Caption: return Parent == Id::Table;
    case Id::Body: return Parent != Id::Head;
    default: return true;
  }
}

bool IsEmptyElement(Id Element) {
  return Element == Id::Img || Element == Id::Hr || Element == Id::Br || Element == Id::Meta;
}

// [SECTION] Scanning

bool IsSpace(QChar c) { return c.isSpace() && c != QChar::ParagraphSeparator; }

class Scanner {
 public:
  explicit Scanner(QStringView Text) : Text(Text) {}

  bool AtEnd() const { return At >= Text.size(); }
  QChar Next() { return Text[At++]; }
  bool Ahead(QChar c, qsizetype Lookahead = 0) const {
    return At + Lookahead < Text.size() && Text[At + Lookahead] == c;
  }
  bool AheadSpace() const { return At < Text.size() && Text[At].isSpace(); }
  // Plain text up to the next "<" or "&".
  QStringView Run() {
    const qsizetype start = At;
    while (At < Text.size() && Text[At] != u'<' && Text[At] != u'&') ++At;
    return Text.sliced(start, At - start);
  }
  void SkipSpace() {
    while (At < Text.size() && IsSpace(Text[At])) ++At;
  }
  // Past the next ">", noting whether a "/" came before it.
  bool SkipToTagEnd() {
    bool closed = false;
    while (At < Text.size() && Text[At] != u'>') closed |= Text[At++] == u'/';
    ++At;
    return closed;
  }
  // "<!-- ... -->" or "<!...>", after the "<", or as much of it as stands before Stop: what it
  // skipped.
  QStringView SkipDeclaration(QStringView Stop = {}) {
    const qsizetype start = At;
    ++At;
    if (Ahead(u'-') && Ahead(u'-', 1)) {
      At += 2;
      const qsizetype end = Text.indexOf(QStringView(u"-->"), At);
      At = end >= 0 ? end + 3 : Text.size();
    } else {
      while (At < Text.size() && Text[At++] != u'>') {
      }
    }
    if (const qsizetype stop = Stop.isEmpty() ? -1 : Text.indexOf(Stop, start, Qt::CaseInsensitive); stop >= 0) At = std::min(At, stop);
    return Text.sliced(start, At - start);
  }
  // After "&": the entity's text, or "&" itself when it names none. A name ends at ";", the
  // text's end or a blank, and is at most eight characters long.
  QString Entity() {
    const qsizetype start = At;
    qsizetype length = 0;
    while (At < Text.size()) {
      const QChar c = Text[At++];
      if (c.isSpace() || At - start > 9) {
        At = start;
        return QStringLiteral("&");
      }
      if (c == u';') break;
      ++length;
    }
    if (length > 0) {
      QString text = EntityText(Text.sliced(start, length));
      if (!text.isNull()) return text;
    }
    At = start;
    return QStringLiteral("&");
  }
  // A word: in double quotes (entities resolved), in single quotes (taken as it stands; a quote
  // after a backslash does not end it), or up to a blank, "<", "=", ">" or "/>".
  QString Word() {
    QString word;
    if (Ahead(u'"')) {
      ++At;
      while (At < Text.size()) {
        const QChar c = Text[At++];
        if (c == u'"') break;
        if (c == u'&')
          word += Entity();
        else
          word += c;
      }
    } else if (Ahead(u'\'')) {
      ++At;
      while (At < Text.size()) {
        const QChar c = Text[At++];
        if (c == u'\'' && Text[At - 2] != u'\\') break;
        word += c;
      }
    } else {
      while (At < Text.size()) {
        const QChar c = Text[At++];
        if (c == u'>' || (c == u'/' && Ahead(u'>')) || c == u'<' || c == u'=' || c.isSpace()) {
          --At;
          break;
        }
        if (c == u'&')
          word += Entity();
        else
          word += c;
      }
    }
    return word;
  }
  // Name and value pairs up to ">" or "/"; a name without "=" has the value "1", an empty value
  // drops its attribute.
  std::vector<std::pair<QString, QString>> Attributes() {
    std::vector<std::pair<QString, QString>> attributes;
    while (At < Text.size()) {
      SkipSpace();
      if (Ahead(u'>') || Ahead(u'/')) break;
      QString name = Word().toLower();
      if (name.isEmpty()) break;
      QString value = QStringLiteral("1");
      SkipSpace();
      if (Ahead(u'=')) {
        ++At;
        SkipSpace();
        value = Word();
      }
      if (!value.isEmpty()) attributes.emplace_back(std::move(name), std::move(value));
    }
    return attributes;
  }

 private:
  QStringView Text;
  qsizetype At = 0;
};

// [SECTION] Building the tree

struct NodeFacts {
  Id Kind = Id::Unknown;
  Display Shown = Display::Inline;
  int Depth = 0;
};

class TreeBuilder {
 public:
  TreeBuilder(std::size_t MaxNodes, int MaxDepth) : MaxNodes(MaxNodes), MaxDepth(MaxDepth) {
    Tree.Nodes.emplace_back();
    Facts.emplace_back();
  }

  HelpPageTree Read(QStringView Page) {
    Scanner scanner(Page);
    while (!scanner.AtEnd() && Tree.Complete) {
      if (scanner.Ahead(u'<')) {
        scanner.Next();
        Tag(scanner);
      } else if (scanner.Ahead(u'&')) {
        scanner.Next();
        AddText(scanner.Entity());
      } else {
        AddText(scanner.Run());
      }
    }
    return std::move(Tree);
  }

 private:
  HelpNode& At(int Node) { return Tree.Nodes[std::size_t(Node)]; }
  const NodeFacts& FactsOf(int Node) const { return Facts[std::size_t(Node)]; }
  Id KindAt(int Node) const { return FactsOf(Node).Kind; }

  void Tag(Scanner& Scan) {
    Scan.SkipSpace();
    if (Scan.Ahead(u'!')) {
      // A style sheet is no markup: the comment old pages wrap it in is the sheet's text, up to
      // the style element's end at most.
      if (QtLast >= 0 && KindAt(QtLast) == Id::Style) {
        AddText(u'<' + Scan.SkipDeclaration(u"</style").toString());
        return;
      }
      Scan.SkipDeclaration();
      if (!Tree.TextEditMode && !HasAncestor(Current, Id::Pre)) Scan.SkipSpace();
      return;
    }
    if (Scan.Ahead(u'/')) {
      // The reader takes a style element's text as a style sheet when an end tag follows it.
      if (QtLast >= 0 && KindAt(QtLast) == Id::Style) At(QtLast).Sheet = true;
      Scan.Next();
      const QString tag = Scan.Word().toLower().trimmed();
      Scan.SkipToTagEnd();
      Close(tag);
      return;
    }
    QString tag = Scan.Word().toLower();
    std::vector<std::pair<QString, QString>> attributes;
    // Attributes only after a blank.
    if (Scan.AheadSpace()) attributes = Scan.Attributes();
    const bool closed = Scan.SkipToTagEnd();
    LastText = -1;
    QtLast = -1;
    // A tag without a name starts new text where it stands, and nothing else.
    if (tag.isEmpty()) return;
    const int node = Open(std::move(tag), std::move(attributes));
    if (node < 0) return;
    NoteQtRichText(node);
    if (closed || IsEmptyElement(KindAt(node)))
      Current = At(node).Parent;
    else
      QtLast = node;
  }

  int NewNode(QString Tag, int Parent, Id Kind, Display Shown, bool Inserted) {
    if (Tree.Nodes.size() >= MaxNodes || FactsOf(Parent).Depth >= MaxDepth) {
      Tree.Complete = false;
      return -1;
    }
    const int node = int(Tree.Nodes.size());
    Tree.Nodes.emplace_back();
    HelpNode& created = Tree.Nodes.back();
    created.Tag = std::move(Tag);
    created.Parent = Parent;
    created.Inserted = Inserted;
    Facts.push_back({Kind, Shown, FactsOf(Parent).Depth + 1});
    At(Parent).Children.push_back(node);
    return node;
  }

  int Open(QString Tag, std::vector<std::pair<QString, QString>> Attributes) {
    const ElementKind kind = KindOf(Tag);
    const int opened = Current;  // the reader's first choice of parent
    int parent = opened;
    // A cell without a row, and a row without a table, get what they miss; the reader lays
    // such a table out as text and styles neither.
    if (kind.Kind == Id::Td && !HasAncestor(parent, Id::Tr)) {
      const int table = NewNode(QStringLiteral("table"), parent, Id::Table, Display::Inline, true);
      if (table < 0) return -1;
      parent = NewNode(QStringLiteral("tr"), table, Id::Tr, Display::Inline, true);
      if (parent < 0) return -1;
    } else if (kind.Kind == Id::Tr && !HasAncestor(parent, Id::Table)) {
      parent = NewNode(QStringLiteral("table"), parent, Id::Table, Display::Inline, true);
      if (parent < 0) return -1;
    }
    // A paragraph ends the paragraph it stands in, past inline elements in between.
    if (kind.Kind == Id::P) {
      int block = parent;
      while (block > 0 && FactsOf(block).Shown != Display::Block) block = At(block).Parent;
      parent = block > 0 && KindAt(block) == Id::P ? block : opened;
    }
    if ((kind.Kind == Id::P || kind.Kind == Id::Li) && KindAt(parent) == kind.Kind) parent = At(parent).Parent;
    while ((parent > 0 && !AllowedIn(kind.Kind, KindAt(parent))) || IsEmptyElement(KindAt(parent)))
      parent = At(parent).Parent;
    const Display shown = FactsOf(parent).Shown == Display::None ? Display::None : kind.Shown;
    const int node = NewNode(std::move(Tag), parent, kind.Kind, shown, false);
    if (node < 0) return -1;
    At(node).Attributes = std::move(Attributes);
    Current = node;
    return node;
  }

  bool HasAncestor(int Node, Id Kind) const {
    for (; Node > 0; Node = Tree.Nodes[std::size_t(Node)].Parent)
      if (KindAt(Node) == Kind) return true;
    return false;
  }

  void NoteQtRichText(int Node) {
    if (KindAt(Node) != Id::Meta) return;
    bool named = false;
    for (const auto& [name, value] : At(Node).Attributes) {
      if (name == u"name" && value == u"qrichtext") named = true;
      if (name == u"content" && value == u"1" && named) Tree.TextEditMode = true;
    }
  }

  void Close(const QString& Tag) {
    int node = Current;
    while (node > 0 && At(node).Tag != Tag) node = At(node).Parent;
    if (node <= 0) return;
    // The reader drops the newline that ends preformatted text. Written out, an element left
    // open inside ends first and keeps it from doing so again: drop it here.
    if (KindAt(node) == Id::Pre && Current != node) ChopNewline(Current);
    Current = At(node).Parent;
    LastText = -1;
    QtLast = -1;
  }

  void ChopNewline(int Element) {
    HelpNode& element = At(Element);
    if (element.Children.empty()) return;
    HelpNode& last = At(element.Children.back());
    if (last.IsText() && last.Text.endsWith(u'\n')) last.Text.chop(1);
  }

  void AddText(QStringView Text) {
    if (LastText >= 0) {
      At(LastText).Text += Text;
      return;
    }
    const int node = NewNode(QString(), Current, Id::Unknown, FactsOf(Current).Shown, false);
    if (node < 0) return;
    At(node).Text = Text.toString();
    LastText = node;
  }

  std::size_t MaxNodes;
  int MaxDepth;
  HelpPageTree Tree;
  std::vector<NodeFacts> Facts;  // beside Tree.Nodes
  int Current = 0;               // the element text goes into
  int QtLast = -1;               // the element the reader's text goes into, -1 for a text node of its own
  int LastText = -1;             // the text node text goes on in, -1 when the next text starts one
};

}  // namespace

std::optional<HelpDisplay> KnownHelpElement(QStringView Tag) {
  if (const ElementKind* kind = FindByName(kElements, Tag)) return kind->Shown;
  return std::nullopt;
}

std::vector<HelpElementRow> KnownHelpElements() {
  std::vector<HelpElementRow> rows;
  for (const ElementKind& kind : kElements) rows.push_back({kind.Name, kind.Shown});
  return rows;
}

QString HelpNode::Attribute(QStringView Name) const {
  for (const auto& [name, value] : Attributes)
    if (name == Name) return value;
  return {};
}

HelpPageTree ReadHelpPage(QStringView Page, std::size_t MaxNodes, int MaxDepth) {
  return TreeBuilder(MaxNodes, MaxDepth).Read(Page);
}

}  // namespace tavrix
