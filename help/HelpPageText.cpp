// Decoding of help pages: byte order mark, meta charset, then the file's code page.
#include "help/HelpPageText.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix {
namespace {

// 0x80..0x9F of windows-1252; the five unassigned bytes keep their C1 code, as Windows maps them.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};
static_assert(std::size(kWindows1252High) == 0xA0 - 0x80);

// The ANSI code page of a locale's primary language, where it is not windows-1252.
struct LocaleCodePage {
  std::uint16_t Language;  // the low 10 bits of the locale id
  const char* Charset;
};
constexpr LocaleCodePage kLocaleCodePages[] = {
    {0x01, "windows-1256"},  // Arabic
    {0x02, "windows-1251"},  // Bulgarian
    {0x05, "windows-1250"},  // Czech
    {0x08, "windows-1253"},  // Greek
    {0x0d, "windows-1255"},  // Hebrew
    {0x0e, "windows-1250"},  // Hungarian
    {0x15, "windows-1250"},  // Polish
    {0x18, "windows-1250"},  // Romanian
    {0x19, "windows-1251"},  // Russian
    {0x1a, "windows-1250"},  // Croatian
    {0x1b, "windows-1250"},  // Slovak
    {0x1f, "windows-1254"},  // Turkish
    {0x22, "windows-1251"},  // Ukrainian
    {0x24, "windows-1250"},  // Slovenian
    {0x25, "windows-1257"},  // Estonian
    {0x26, "windows-1257"},  // Latvian
    {0x27, "windows-1257"},  // Lithuanian
};

const char* CharsetOfLocale(std::uint32_t Lcid) {
  for (const LocaleCodePage& row : kLocaleCodePages)
    if (row.Language == (Lcid & 0x3ff)) return row.Charset;
  return "windows-1252";
}

bool IsWindows1252(QByteArrayView Charset) {
  // Browsers read Latin-1 and ASCII pages as windows-1252 too.
  for (const char* alias : {"windows-1252", "cp1252", "iso-8859-1", "latin1", "us-ascii", "ascii"})
    if (Charset.compare(alias, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString DecodeAs(QByteArrayView Bytes, QByteArrayView Charset) {
  QStringDecoder decoder(Charset.toByteArray().constData());
  if (decoder.isValid()) return decoder.decode(Bytes);
  // Without Qt's codecs: our table for the western code page and for what we cannot decode.
  return DecodeWindows1252(Bytes);
}

bool IsValidUtf8(QByteArrayView Bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(Bytes);
  return !decoder.hasError();
}

bool IsCharsetCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == ':';
}

// The nesting of a page follows Qt's HTML reader as far as it decides which element holds which:
// every "<" opens a tag, an end tag closes the nearest open element of its name, and a few
// elements find their parent by rules of their own. Where a rule hangs on style sheets (a new
// paragraph ends the paragraphs around it), the count takes the deeper reading.

bool IsSpace(QChar c) { return c.isSpace() && c != QChar::ParagraphSeparator; }

void SkipSpace(QStringView Text, qsizetype& At) {
  while (At < Text.size() && IsSpace(Text[At])) ++At;
}

// A word as the reader takes it: quoted, or up to a space, "<", "=", ">" or "/>".
QStringView ReadWord(QStringView Text, qsizetype& At) {
  const qsizetype size = Text.size();
  const qsizetype start = At;
  if (At < size && (Text[At] == u'"' || Text[At] == u'\'')) {
    const QChar quote = Text[At];
    qsizetype end = At + 1;
    // A single quote after a backslash does not end the word.
    while (end < size && !(Text[end] == quote && (quote == u'"' || Text[end - 1] != u'\\'))) ++end;
    At = std::min(end + 1, size);
    return Text.sliced(start + 1, end - start - 1);
  }
  while (At < size) {
    const QChar c = Text[At];
    if (c == u'>' || (c == u'/' && At + 1 < size && Text[At + 1] == u'>') || c == u'<' || c == u'=' || c.isSpace())
      break;
    ++At;
  }
  return Text.sliced(start, At - start);
}

void SkipAttributes(QStringView Text, qsizetype& At) {
  while (At < Text.size()) {
    SkipSpace(Text, At);
    if (At < Text.size() && (Text[At] == u'>' || Text[At] == u'/')) return;
    if (ReadWord(Text, At).isEmpty()) return;
    SkipSpace(Text, At);
    if (At < Text.size() && Text[At] == u'=') {
      ++At;
      SkipSpace(Text, At);
      ReadWord(Text, At);
    }
  }
}

// The reader resolves entities in names ("t&#97;ble"): such a name counts as the deepest a
// name can open, a cell with the table and row made for it. End tags drop surrounding blanks.
std::string ElementName(QStringView Word, bool EndTag) {
  if (Word.contains(u'&')) return "&";
  const QString name = Word.toString().toLower();
  return (EndTag ? name.trimmed() : name).toStdString();
}

// Where an element may stand: the parents the reader looks for above it.
bool AllowedIn(std::string_view Tag, std::string_view Parent) {
  if (Tag == "dd") return Parent == "dt" || Parent == "dl";
  if (Tag == "dt") return Parent == "dl";
  if (Tag == "tr") return Parent == "table" || Parent == "thead" || Parent == "tbody" || Parent == "tfoot";
  if (Tag == "td" || Tag == "th") return Parent == "tr";
  if (Tag == "thead" || Tag == "tbody" || Tag == "tfoot") return Parent == "table";
  return true;
}

bool IsEmptyElement(std::string_view Tag) { return Tag == "img" || Tag == "hr" || Tag == "br"; }

// The open elements from the page's root to the element text goes into.
class OpenElements {
 public:
  std::size_t Size() const { return Stack.size(); }
  int Tables() const { return TableCount; }

  void Open(const std::string& Tag, bool Closed) {
    if (Tag == "&") {
      Push("table");
      Push("tr");
    } else if (Tag == "td" && !IsOpen("tr")) {
      Push("table");
      Push("tr");
    } else if (Tag == "tr" && !IsOpen("table")) {
      Push("table");
    }
    std::size_t parent = Stack.size();
    if ((Tag == "p" || Tag == "li") && parent > 0 && Stack[parent - 1] == Tag) --parent;
    while (parent > 0 && !AllowedIn(Tag, Stack[parent - 1])) --parent;
    CloseFrom(parent);
    if (!Closed && !IsEmptyElement(Tag)) Push(Tag);
  }
  void Close(const std::string& Tag) {
    if (Tag.empty()) return;
    for (std::size_t k = Stack.size(); k-- > 0;)
      if (Stack[k] == Tag) return CloseFrom(k);
  }

 private:
  bool IsOpen(std::string_view Tag) const { return std::find(Stack.begin(), Stack.end(), Tag) != Stack.end(); }
  void Push(const std::string& Tag) {
    TableCount += Tag == "table";
    Stack.push_back(Tag);
  }
  void CloseFrom(std::size_t First) {
    for (std::size_t k = First; k < Stack.size(); ++k) TableCount -= Stack[k] == "table";
    Stack.resize(First);
  }

  std::vector<std::string> Stack;
  int TableCount = 0;
};

}  // namespace

QString DecodeWindows1252(QByteArrayView Bytes) {
  QString text;
  text.reserve(Bytes.size());
  for (const char byte : Bytes) {
    const auto code = static_cast<unsigned char>(byte);
    text.append(code >= 0x80 && code < 0xA0 ? QChar(kWindows1252High[code - 0x80]) : QChar(code));
  }
  return text;
}

QByteArray HtmlCharset(QByteArrayView Page) {
  const QByteArray head = Page.first(std::min<qsizetype>(Page.size(), 1024)).toByteArray().toLower();
  const qsizetype at = head.indexOf("charset=");
  if (at < 0) return {};
  qsizetype begin = at + 8;
  if (begin < head.size() && (head[begin] == '"' || head[begin] == '\'')) ++begin;
  qsizetype end = begin;
  while (end < head.size() && IsCharsetCharacter(head[end])) ++end;
  return head.mid(begin, end - begin);
}

QString DecodeHelpText(QByteArrayView Bytes, std::uint32_t Lcid) {
  if (IsValidUtf8(Bytes)) return QString::fromUtf8(Bytes);
  const char* charset = CharsetOfLocale(Lcid);
  if (IsWindows1252(charset)) return DecodeWindows1252(Bytes);
  return DecodeAs(Bytes, charset);
}

QString DecodeHelpPage(QByteArrayView Page, std::uint32_t Lcid) {
  if (const auto encoding = QStringConverter::encodingForData(Page)) {
    QStringDecoder decoder(*encoding);  // drops the byte order mark
    return decoder.decode(Page);
  }
  const QByteArray charset = HtmlCharset(Page);
  if (charset.isEmpty()) return DecodeHelpText(Page, Lcid);
  if (charset == "utf-8" || charset == "utf8") return QString::fromUtf8(Page);
  if (IsWindows1252(charset)) return DecodeAs(Page, "windows-1252");
  return DecodeAs(Page, charset);
}

HtmlNesting MeasureHtmlNesting(QStringView Page, int Stop) {
  HtmlNesting deepest;
  OpenElements open;
  const qsizetype size = Page.size();
  for (qsizetype at = Page.indexOf(u'<'); at >= 0 && at < size; at = Page.indexOf(u'<', at)) {
    ++at;
    SkipSpace(Page, at);
    if (at < size && Page[at] == u'!') {
      // A comment, or a declaration up to its ">".
      const bool comment = Page.sliced(at + 1).startsWith(QStringView(u"--"));
      const qsizetype end = comment ? Page.indexOf(QStringView(u"-->"), at + 3) : Page.indexOf(u'>', at);
      if (end < 0) break;
      at = end + (comment ? 3 : 1);
      continue;
    }
    const bool endTag = at < size && Page[at] == u'/';
    at += endTag;
    const std::string tag = ElementName(ReadWord(Page, at), endTag);
    if (!endTag && at < size && Page[at].isSpace()) SkipAttributes(Page, at);
    // The tag ends at the next ">"; a "/" before it closes the element at once.
    const qsizetype end = Page.indexOf(u'>', at);
    const bool closed = Page.sliced(at, (end < 0 ? size : end) - at).contains(u'/');
    at = end < 0 ? size : end + 1;
    if (endTag) {
      open.Close(tag);
      continue;
    }
    if (tag.empty()) continue;
    open.Open(tag, closed);
    deepest.Elements = std::max(deepest.Elements, int(open.Size()));
    deepest.Tables = std::max(deepest.Tables, open.Tables());
    if (deepest.Elements > Stop) break;
  }
  return deepest;
}

}  // namespace tavrix
