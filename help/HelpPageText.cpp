// Decoding of help pages: byte order mark, meta charset, then the file's code page.
#include "help/HelpPageText.h"

#include <QStringDecoder>

#include <array>
#include <iterator>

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

}  // namespace tavrix
