// Decoding the pictures of a help page: the format by the first bytes, the header, then a decode
// scaled to what the budget leaves, the device pixel ratio keeping the size the page is laid out at.
#include "help/HelpPagePictures.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace tavrix {
namespace {

struct PictureFormat {
  std::string_view Magic;  // the bytes a file of the format starts with
  const char* Format;      // Qt's name for its reader
};

// The raster formats help files hold. Qt would pick a reader by any plugin the machine has, SVG
// or PDF among them, whose cost no budget of pixels bounds.
constexpr PictureFormat kPictureFormats[] = {
    {"\x89PNG\r\n\x1a\n", "png"}, {"\xff\xd8\xff", "jpeg"}, {"GIF87a", "gif"},
    {"GIF89a", "gif"},            {"BM", "bmp"},             {std::string_view("\0\0\1\0", 4), "ico"},
};

const char* FormatOf(const QByteArray& Data) {
  for (const PictureFormat& format : kPictureFormats)
    if (Data.startsWith(QByteArrayView(format.Magic.data(), qsizetype(format.Magic.size())))) return format.Format;
  return nullptr;
}

}  // namespace

QPixmap MissingHelpPicture() {
  QPixmap picture(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
  if (picture.isNull()) {
    picture = QPixmap(1, 1);
    picture.fill(Qt::transparent);
  }
  return picture;
}

HelpPagePictures::HelpPagePictures(Reader Read, HelpPictureBudget Budget) : Read(std::move(Read)), Budget(Budget) {}

void HelpPagePictures::Clear() {
  Loaded.clear();
  BytesRead = 0;
  SourceRead = 0;
  Kept = 0;
  Spent = 0;
  Reading = true;
}

QPixmap HelpPagePictures::Picture(const std::string& Path) { return Load(Path).Picture; }

QSize HelpPagePictures::Size(const std::string& Path) { return Load(Path).Size; }

// The help file's names do not heed case, so neither does a picture's place in the cache.
std::string HelpPictureKey(const std::string& Path) {
  std::string key = Path;
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return key;
}

const HelpPagePictures::Entry& HelpPagePictures::Load(const std::string& Path) {
  if (const auto found = Loaded.find(HelpPictureKey(Path)); found != Loaded.end()) return found->second;
  Entry entry;
  // Reading unpacks the file's sections on the way: a picture too long for the work left is not read.
  const double bytesLeft = std::min(double(Budget.Bytes - BytesRead), (Budget.Work - Spent) / kHelpWork.PictureByte);
  if (Reading && !Path.empty() && bytesLeft >= 1)
    if (const auto bytes = Read(Path, std::size_t(bytesLeft))) {
      BytesRead += bytes->size();
      Spent += kHelpWork.PictureByte * double(bytes->size());
      entry = Decode(*bytes);
    }
  if (entry.Picture.isNull()) {
    entry.Picture = MissingHelpPicture();
    entry.Size = entry.Picture.size();
  }
  return Loaded.emplace(HelpPictureKey(Path), std::move(entry)).first->second;
}

HelpPagePictures::Entry HelpPagePictures::Decode(const std::vector<std::uint8_t>& Bytes) {
  QByteArray data(reinterpret_cast<const char*>(Bytes.data()), qsizetype(Bytes.size()));
  const char* format = FormatOf(data);
  if (!format) return {};
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);
  const QSize stored = reader.size();
  const double pixels = double(stored.width()) * double(stored.height());
  if (!stored.isValid() || stored.isEmpty() || SourceRead + pixels > Budget.SourcePixels) return {};
  // Laid out no larger than kMaxHelpPictureSide either way.
  const double layoutScale = std::min(1.0, double(kMaxHelpPictureSide) / std::max(stored.width(), stored.height()));
  const QSize laidOut(std::max(1, int(std::lround(stored.width() * layoutScale))),
                      std::max(1, int(std::lround(stored.height() * layoutScale))));
  const double room = std::min(Budget.PicturePixels, Budget.PagePixels - Kept);
  if (room < 1) return {};
  const double decodeScale = std::min(1.0, std::sqrt(room / pixels));
  const QSize decoded(std::max(1, int(stored.width() * decodeScale)), std::max(1, int(stored.height() * decodeScale)));
  // Smaller than stored, most readers decode it whole and then scale it smoothly.
  const double work = (kHelpWork.StoredPixel + (decoded != stored ? kHelpWork.ScaledPixel : 0)) * pixels;
  if (Spent + work > Budget.Work) return {};
  if (decoded != stored) reader.setScaledSize(decoded);
  SourceRead += pixels;
  Spent += work;
  const QImage image = reader.read();
  if (image.isNull()) return {};
  Kept += double(image.width()) * image.height();
  Entry entry{QPixmap::fromImage(image), laidOut};
  entry.Picture.setDevicePixelRatio(double(image.width()) / laidOut.width());
  return entry;
}

}  // namespace tavrix
