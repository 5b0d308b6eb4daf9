// A help page made ready for Qt: read from the help file, decoded, measured for nesting and
// sanitized for the font it is shown in, with its pictures read as the sanitizer measures them.
// The help window does this beside its thread; the layout checker does it again from what the
// window's preparation read, by the same code, so that what it times is the window's own work
// and what it lays out the window's own page.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "help/HelpPagePictures.h"
#include "help/HelpPageSanitizer.h"

namespace tavrix {

// Pages of the file have URLs "chm:/html/start.htm"; relative links resolve against them.
inline constexpr const char* kHelpPageScheme = "chm";

// What a help file may cost the window. A larger or more deeply nested page shows as too large
// (Qt's layout recurses per nested element and lays out a table cell twice per table around it).
inline constexpr std::size_t kMaxHelpPageBytes = 1u << 20;
inline constexpr int kMaxHelpPageNesting = 512;     // elements inside one another
inline constexpr int kMaxHelpPageTableNesting = 6;  // tables inside one another

// The URL of an object inside the file: "/" in front, "/" between folders.
QUrl HelpPageUrl(const std::string& ObjectPath, const QString& Fragment = {});

// The object inside the help file that Url names, as the file's own viewer finds it: "\\" a folder's
// end as "/" is, "." and ".." gone, case folded as the file's directory folds it; empty for a URL
// outside the file. The sanitizer, the record, the window's view and the checker's name objects by
// it alone, so that a picture read for a page is the one each of them shows.
std::string HelpObjectPath(const QUrl& Url);

// The page to prepare and the font it is written for.
struct HelpPageToPrepare {
  std::string Path;  // inside the help file; empty: nothing to read
  QUrl Url;          // names in the page resolve against it
  std::uint32_t Lcid = 0;  // the file's locale, for pages that declare no charset
  double FontPx = 16;      // em and percentages are of it
  double MaxFontPx = 32;   // the largest the zoom gives
  double WidthPx = 0;      // the browser's text width, which percentages of margins are of

  bool operator==(const HelpPageToPrepare&) const = default;
};

// Where a preparation reads: the help file's objects, and which object a URL of the page names.
struct HelpPageOrigin {
  HelpPagePictures::Reader Read;
  std::function<std::string(const QUrl& Url)> ObjectPath;
};

// What a preparation took from its origin.
struct HelpPageRecord {
  // By path and the most bytes asked for: nothing where the file lacks it or it is longer.
  std::map<std::pair<std::string, std::uint64_t>, std::optional<QByteArray>> Objects;
  std::map<QString, std::string> Paths;  // a URL, fully encoded, and the object it names

  bool operator==(const HelpPageRecord&) const = default;
};

struct HelpPreparedPage {
  HelpPage Page;
  bool Read = false;  // the page's bytes were there and within kMaxHelpPageBytes
  std::shared_ptr<HelpPagePictures> Pictures;  // read as the sanitizer measured them; no others
};

// WhileSanitizing, where given, is called just before the sanitizer starts: a test hook.
HelpPreparedPage PrepareHelpPage(const HelpPageToPrepare& Page, const HelpPageOrigin& Origin,
                                 const std::function<void()>& WhileSanitizing = {});

// Records what a preparation reads from From while it runs; once the record is taken, reads
// pass through unrecorded, from any thread.
class HelpPageRecorder {
 public:
  explicit HelpPageRecorder(HelpPageOrigin From);
  HelpPageOrigin Origin() const;
  HelpPageRecord Take();

 private:
  struct State;
  std::shared_ptr<State> Shared;
};

// Reads only what Record holds, as it was read: a preparation made again from it takes the same
// way as the one recorded.
HelpPageOrigin ReplayedOrigin(HelpPageRecord Record);

// The key of a written page: what the window shows, and the checker answers it laid out.
QByteArray HelpWrittenKey(const QString& Html);

}  // namespace tavrix
