// The page the sanitizer's tests show: "chm:/html/page.htm" in a browser of 13 px text, zoomed no
// larger, whose names inside the help file are the URLs' paths, whose pictures are 16 × 16 and
// which has no style sheet. Tests replace the sources they vary.
#pragma once

#include <QSize>
#include <QString>
#include <QUrl>

#include <cstddef>
#include <optional>
#include <string>

#include "help/HelpPageSanitizer.h"

namespace tavrix::test {

inline HelpPageSources TestPageSources() {
  HelpPageSources sources;
  sources.Page = QUrl(QStringLiteral("chm:/html/page.htm"));
  sources.FontPx = 13;
  sources.MaxFontPx = 13;
  sources.ObjectPath = [](const QUrl& Url) { return Url.scheme() == u"chm" ? Url.path().toStdString() : std::string(); };
  sources.PictureUrl = [](const std::string& Path) { return QUrl(QStringLiteral("chm:") + QString::fromStdString(Path)); };
  sources.PictureSize = [](const std::string&) { return QSize(16, 16); };
  sources.StyleSheet = [](const std::string&, std::size_t) { return std::optional<QString>(); };
  return sources;
}

}  // namespace tavrix::test
