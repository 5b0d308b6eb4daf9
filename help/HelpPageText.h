// Text of help pages and of the help file's own strings. Pages name their charset in a meta tag or
// not at all; help files from the Windows help compiler then hold the code page of the locale
// they were compiled for, windows-1252 for German and English.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace tavrix {

// windows-1252 by our own table, for a Qt built without codecs beyond UTF and Latin-1.
QString DecodeWindows1252(QByteArrayView Bytes);

// The charset a page declares in its first kilobyte ("charset=..."), lower case; empty if none.
QByteArray HtmlCharset(QByteArrayView Page);

// Text without a declared charset: UTF-8 when it is valid UTF-8, otherwise the code page of the
// file's locale Lcid.
QString DecodeHelpText(QByteArrayView Bytes, std::uint32_t Lcid);

// A page: its byte order mark, else its declared charset, else as DecodeHelpText.
QString DecodeHelpPage(QByteArrayView Page, std::uint32_t Lcid);

// How deeply a page nests its elements, and its tables among them, as Qt's HTML reader builds
// them: every "<" opens a tag, an end tag closes its element with whatever is still open inside
// it, a paragraph or list item ends one of its kind right around it, cells, rows and definitions
// find their parents above; pictures, rules, line breaks, tags closed with "/" and comments count
// for nothing. Where the reader's choice hangs on style sheets, the deeper reading counts.
// Measuring stops once Elements passes Stop.
struct HtmlNesting {
  int Elements = 0;
  int Tables = 0;
};
HtmlNesting MeasureHtmlNesting(QStringView Page, int Stop);

}  // namespace tavrix
