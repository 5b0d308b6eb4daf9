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

}  // namespace tavrix
