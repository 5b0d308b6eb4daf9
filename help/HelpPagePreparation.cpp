/*
 * Turns a page's raw bytes into a sanitized page with its picture store, and can record what that
 * took and replay it. The preparation reaches the help file through an origin, a pair of functions
 * that read an object and map a URL to an object's path. The recorder wraps one origin and notes
 * its answers while passing them on; the record then backs a second origin, which repeats the
 * preparation without the file.
 */
#include "help/HelpPagePreparation.h"

#include <QCryptographicHash>
#include <QStringList>

#include <mutex>

#include "help/HelpPageText.h"

namespace tavrix {
namespace {

QByteArray ByteArrayOf(const std::vector<std::uint8_t>& Bytes) {
  return QByteArray(reinterpret_cast<const char*>(Bytes.data()), qsizetype(Bytes.size()));
}

std::vector<std::uint8_t> BytesOf(const QByteArray& Bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(Bytes.constData());
  return {data, data + Bytes.size()};
}

}  // namespace

// The path is set as decoded text, so a '%' or '#' in an object's name stays part of the path.
// "a\b.htm" gives the path "/a/b.htm".
QUrl HelpPageUrl(const std::string& ObjectPath, const QString& Fragment) {
  QString path = QString::fromStdString(ObjectPath).replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!path.startsWith(QLatin1Char('/'))) path.prepend(QLatin1Char('/'));
  QUrl url;
  url.setScheme(QLatin1String(kHelpPageScheme));
  url.setPath(path);
  if (!Fragment.isEmpty()) url.setFragment(Fragment);
  return url;
}

std::string HelpObjectPath(const QUrl& Url) {
  if (Url.scheme() != QLatin1String(kHelpPageScheme)) return {};
  // A backslash reaches here only after the URL was resolved, so its ".." are resolved here.
  const QString path = Url.path(QUrl::FullyDecoded).replace(QLatin1Char('\\'), QLatin1Char('/'));
  // "/Docs/../Img\A.png" leaves Img and A.png here and returns "/img/a.png"; a ".." with no folder
  // left is dropped, so no path climbs above the root.
  QStringList folders;
  for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (part == QLatin1String(".")) continue;
    if (part != QLatin1String("..")) {
      folders << part;
    } else if (!folders.isEmpty()) {
      folders.removeLast();
    }
  }
  // The file's directory heeds no case of ASCII letters, as the picture store keys them.
  return HelpPictureKey((QLatin1Char('/') + folders.join(QLatin1Char('/'))).toStdString());
}

namespace {

// The picture store is made before the first return, as the caller closes it whatever the outcome.
// Read stays false where the page's bytes could not be had, and is true for a page found too
// large.
HelpPreparedPage PrepareOnce(const HelpPageToPrepare& Page, const HelpPageOrigin& Origin, const std::function<void()>& WhileSanitizing) {
  HelpPreparedPage ready;
  ready.Pictures = std::make_shared<HelpPagePictures>(Origin.Read);
  HelpPage& page = ready.Page;
  const auto bytes = Page.Path.empty() ? std::nullopt : Origin.Read(Page.Path, kMaxHelpPageBytes);
  if (!bytes) return ready;
  ready.Read = true;
  const QString html = DecodeHelpPage(ByteArrayOf(*bytes), Page.Lcid);
  const HtmlNesting nesting = MeasureHtmlNesting(html, kMaxHelpPageNesting);
  page.TooLarge = nesting.Elements > kMaxHelpPageNesting || nesting.Tables > kMaxHelpPageTableNesting;
  if (page.TooLarge) return ready;
  HelpPagePictures& pictures = *ready.Pictures;
  HelpPageSources sources;
  sources.Page = Page.Url;
  sources.FontPx = Page.FontPx;
  sources.MaxFontPx = Page.MaxFontPx;
  sources.WidthPx = Page.WidthPx;
  sources.ObjectPath = Origin.ObjectPath;
  sources.PictureUrl = [](const std::string& Object) { return HelpPageUrl(Object); };
  // Asking for a size reads and decodes the picture, so sanitizing is what fills the store the
  // page is later drawn from.
  sources.PictureSize = [&pictures](const std::string& Object) { return pictures.Size(Object); };
  sources.PictureWork = [&pictures] { return pictures.Work(); };
  sources.StyleSheet = [&Origin, &Page](const std::string& Object, std::size_t MaxBytes) -> std::optional<QString> {
    const auto sheet = Origin.Read(Object, MaxBytes);
    if (!sheet) return std::nullopt;
    return DecodeHelpText(ByteArrayOf(*sheet), Page.Lcid);
  };
  HelpPageBudget budget;
  budget.Depth = kMaxHelpPageNesting;
  budget.Tables = kMaxHelpPageTableNesting;
  // Called once, on this thread, and not for a page that is unread or too large.
  if (WhileSanitizing) WhileSanitizing();
  page = SanitizeHelpPage(html, sources, budget);
  return ready;
}

}  // namespace

HelpPreparedPage PrepareHelpPage(const HelpPageToPrepare& Page, const HelpPageOrigin& Origin,
                                 const std::function<void()>& WhileSanitizing) {
  HelpPreparedPage ready = PrepareOnce(Page, Origin, WhileSanitizing);
  // Shown, the page draws only what was read and decoded here, beside the window's thread, and
  // what the record says is missing, the check laid out as missing too.
  ready.Pictures->ReadNoMore();
  return ready;
}

// Held jointly by the recorder and its origins, which may outlive it. Lock guards Recording and
// Record; From is set before any origin exists and is called outside the lock, so a slow read
// holds up no other.
struct HelpPageRecorder::State {
  HelpPageOrigin From;
  std::mutex Lock;
  bool Recording = true;
  HelpPageRecord Record;
};

HelpPageRecorder::HelpPageRecorder(HelpPageOrigin From) : Shared(std::make_shared<State>()) { Shared->From = std::move(From); }

HelpPageOrigin HelpPageRecorder::Origin() const {
  HelpPageOrigin origin;
  origin.Read = [state = Shared](const std::string& Path, std::size_t MaxBytes) {
    auto bytes = state->From.Read(Path, MaxBytes);
    const std::lock_guard lock(state->Lock);
    // The limit is part of the key, as the answer may depend on it. A picture's limit shrinks with
    // what was read before: 67108864 bytes at first, at most 67107864 after a picture of 1000. A
    // replay must therefore ask in the same order. Failed reads are recorded too.
    if (state->Recording && !state->Record.Objects.contains({Path, MaxBytes}))
      state->Record.Objects.emplace(std::pair{Path, std::uint64_t(MaxBytes)}, bytes ? std::optional(ByteArrayOf(*bytes)) : std::nullopt);
    return bytes;
  };
  origin.ObjectPath = [state = Shared](const QUrl& Url) {
    std::string path = state->From.ObjectPath(Url);
    const std::lock_guard lock(state->Lock);
    if (state->Recording) state->Record.Paths.emplace(Url.toString(QUrl::FullyEncoded), path);
    return path;
  };
  return origin;
}

HelpPageRecord HelpPageRecorder::Take() {
  const std::lock_guard lock(Shared->Lock);
  // Stopped under the lock, so an origin still in use goes on answering but adds nothing to the
  // record moved out.
  Shared->Recording = false;
  return std::move(Shared->Record);
}

HelpPageOrigin ReplayedOrigin(HelpPageRecord Record) {
  const auto record = std::make_shared<const HelpPageRecord>(std::move(Record));
  HelpPageOrigin origin;
  origin.Read = [record](const std::string& Path, std::size_t MaxBytes) -> std::optional<std::vector<std::uint8_t>> {
    const auto found = record->Objects.find({Path, MaxBytes});
    // An object not recorded and one recorded as failed give the same answer.
    if (found == record->Objects.end() || !found->second) return std::nullopt;
    return BytesOf(*found->second);
  };
  origin.ObjectPath = [record](const QUrl& Url) {
    const auto found = record->Paths.find(Url.toString(QUrl::FullyEncoded));
    return found == record->Paths.end() ? std::string() : found->second;
  };
  return origin;
}

QByteArray HelpWrittenKey(const QString& Html) {
  // Hashes the UTF-16 units as they lie in memory, two bytes each, so the key depends on the
  // machine's byte order.
  return QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(Html.utf16()), Html.size() * 2),
                                  QCryptographicHash::Sha256);
}

}  // namespace tavrix
