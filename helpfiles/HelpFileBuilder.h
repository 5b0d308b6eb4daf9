// Help files that tests write for themselves, for contents chmcmd cannot make (topics of any length,
// hostile pages): every object stored uncompressed in one directory chunk (or, for many objects,
// in chunks under an index), beside empty compression records of the kind the structure check
// asks for; and the text and pictures such pages are made of. Also a watch that tells whether
// anything opened a FIFO for reading, and lets such a reader go instead of leaving it blocked, and
// one that tells whether anything opened an entry at all.
#pragma once

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "helpfiles/ChmBytes.h"

namespace tavrix::test {

struct HelpFileContents {
  std::vector<std::pair<std::string, std::string>> Objects;     // path inside ("/html/a.htm") → bytes
  std::vector<std::pair<std::uint32_t, std::string>> Contexts;  // context number → topic
  std::string DefaultTopic;
  std::string Title = "Built Help";
  std::uint32_t Lcid = 0x0409;
};

namespace help_file_builder {

inline void PutU64(Bytes& Data, std::size_t At, std::uint64_t Value) {
  for (int k = 0; k < 8; ++k) Data[At + k] = std::uint8_t(Value >> (8 * k));
}

inline Bytes Le32(std::initializer_list<std::uint32_t> Values) {
  Bytes out(4 * Values.size());
  std::size_t at = 0;
  for (std::uint32_t value : Values) PutU32(out, (at += 4) - 4, value);
  return out;
}

// The directory's variable-length number: 7 bits a byte, most significant first.
inline void PutNumber(Bytes& Out, std::uint64_t Value) {
  Bytes groups{std::uint8_t(Value & 0x7f)};
  while ((Value >>= 7) != 0) groups.insert(groups.begin(), std::uint8_t(0x80 | (Value & 0x7f)));
  Out.insert(Out.end(), groups.begin(), groups.end());
}

inline void Append(Bytes& Out, std::string_view Text) { Out.insert(Out.end(), Text.begin(), Text.end()); }

// Sized at once: GCC 12 warns of the copy that inserting into a vector of four bytes inlines.
inline Bytes SystemRecord(std::uint16_t Code, std::string_view Data) {
  Bytes out(4 + Data.size());
  out[0] = std::uint8_t(Code);
  out[1] = std::uint8_t(Code >> 8);
  out[2] = std::uint8_t(Data.size());
  out[3] = std::uint8_t(Data.size() >> 8);
  std::copy(Data.begin(), Data.end(), out.begin() + 4);
  return out;
}

}  // namespace help_file_builder

inline Bytes BuildHelpFile(const HelpFileContents& Contents) {
  using namespace help_file_builder;
  std::vector<std::pair<std::string, Bytes>> objects;
  for (const auto& [path, bytes] : Contents.Objects) objects.push_back({path, Bytes(bytes.begin(), bytes.end())});

  Bytes strings{0}, ivb = Le32({std::uint32_t(8 * Contents.Contexts.size())});
  for (const auto& [context, topic] : Contents.Contexts) {
    const Bytes pair = Le32({context, std::uint32_t(strings.size())});
    ivb.insert(ivb.end(), pair.begin(), pair.end());
    Append(strings, topic);
    strings.push_back(0);
  }
  const Bytes locale = Le32({Contents.Lcid, 0, 0, 0, 0, 0, 0});
  Bytes system = Le32({3});
  for (const Bytes& record : {SystemRecord(2, Contents.DefaultTopic + '\0'), SystemRecord(3, Contents.Title + '\0'),
                              SystemRecord(4, std::string(locale.begin(), locale.end()))})
    system.insert(system.end(), record.begin(), record.end());
  objects.push_back({"/#IVB", ivb});
  objects.push_back({"/#STRINGS", strings});
  objects.push_back({"/#SYSTEM", system});
  // LZX records of a compressed section that holds nothing: window and reset interval 64 KiB.
  objects.push_back({std::string(kControlDataName), Le32({6, 0x43585A4C /* "LZXC" */, 2, 2, 2, 1, 0})});
  Bytes resetTable = Le32({2, 1, 8, 0x28, 0, 0, 0, 0, 0x8000, 0, 0, 0});
  objects.push_back({"::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/"
                     "InstanceData/ResetTable",
                     resetTable});
  objects.push_back({std::string(kContentName), Bytes()});

  std::vector<std::pair<std::string, Bytes>> entries;  // name, directory entry
  Bytes content;
  std::size_t entryBytes = 0;
  for (const auto& [path, bytes] : objects) {
    Bytes entry;
    PutNumber(entry, path.size());
    Append(entry, path);
    PutNumber(entry, 0);  // stored
    PutNumber(entry, content.size());
    PutNumber(entry, bytes.size());
    entryBytes += entry.size();
    entries.push_back({path, std::move(entry)});
    content.insert(content.end(), bytes.begin(), bytes.end());
  }
  // One list chunk while the entries fit the largest chunk; past that, full list chunks in name
  // order (chmlib's index search compares names without case) under one index chunk.
  constexpr std::size_t kListHeader = 0x14, kIndexHeader = 0x08, kLargestChunk = 0x10000;
  std::vector<Bytes> lists(1);
  std::vector<std::string> firstNames;
  std::size_t chunkSize = std::max<std::size_t>(0x1000, (kListHeader + entryBytes + 0xfff) & ~std::size_t(0xfff));
  if (chunkSize > kLargestChunk) {
    chunkSize = kLargestChunk;
    auto lower = [](std::string Name) {
      for (char& c : Name) c = char(std::tolower(static_cast<unsigned char>(c)));
      return Name;
    };
    std::sort(entries.begin(), entries.end(), [&](const auto& A, const auto& B) { return lower(A.first) < lower(B.first); });
    lists.clear();
    for (const auto& [name, entry] : entries) {
      if (lists.empty() || kListHeader + lists.back().size() + entry.size() > chunkSize) {
        lists.emplace_back();
        firstNames.push_back(name);
      }
      lists.back().insert(lists.back().end(), entry.begin(), entry.end());
    }
  } else {
    for (const auto& [name, entry] : entries) lists[0].insert(lists[0].end(), entry.begin(), entry.end());
  }
  const bool indexed = !firstNames.empty();
  const std::size_t chunkCount = lists.size() + (indexed ? 1 : 0);
  constexpr std::size_t kDirectoryAt = 0x78, kDirectoryHeader = 0x54;
  const std::size_t contentAt = kDirectoryAt + kDirectoryHeader + chunkCount * chunkSize;

  Bytes file(contentAt, 0);
  std::copy_n("ITSF", 4, file.begin());
  PutU32(file, 0x04, 3);
  PutU32(file, 0x08, 0x60);
  PutU32(file, 0x0c, 1);
  PutU32(file, 0x14, Contents.Lcid);
  PutU64(file, 0x38, 0x60);  // header section 0
  PutU64(file, 0x40, 0x18);
  PutU64(file, 0x48, kDirectoryAt);
  PutU64(file, 0x50, kDirectoryHeader + chunkCount * chunkSize);
  PutU64(file, 0x58, contentAt);
  PutU32(file, 0x60, 0x01fe);
  PutU64(file, 0x68, contentAt + content.size());

  std::copy_n("ITSP", 4, file.begin() + kDirectoryAt);
  const std::uint32_t none = 0xffffffffu;
  const std::uint32_t root = indexed ? std::uint32_t(lists.size()) : none;
  const Bytes directory = Le32({1, kDirectoryHeader, 0x0a, std::uint32_t(chunkSize), 2, indexed ? 2u : 1u, root, 0, 0,
                                none, std::uint32_t(chunkCount), Contents.Lcid, 0, 0, 0, 0, kDirectoryHeader, none, none, none});
  std::copy(directory.begin(), directory.end(), file.begin() + kDirectoryAt + 4);

  for (std::size_t k = 0; k < lists.size(); ++k) {
    const std::size_t chunkAt = kDirectoryAt + kDirectoryHeader + k * chunkSize;
    std::copy_n("PMGL", 4, file.begin() + chunkAt);
    PutU32(file, chunkAt + 4, std::uint32_t(chunkSize - kListHeader - lists[k].size()));
    PutU32(file, chunkAt + 12, k == 0 ? none : std::uint32_t(k - 1));
    PutU32(file, chunkAt + 16, k + 1 == lists.size() ? none : std::uint32_t(k + 1));
    std::copy(lists[k].begin(), lists[k].end(), file.begin() + chunkAt + kListHeader);
  }
  if (indexed) {
    Bytes index;
    for (std::size_t k = 0; k < firstNames.size(); ++k) {
      PutNumber(index, firstNames[k].size());
      Append(index, firstNames[k]);
      PutNumber(index, k);
    }
    const std::size_t chunkAt = kDirectoryAt + kDirectoryHeader + lists.size() * chunkSize;
    std::copy_n("PMGI", 4, file.begin() + chunkAt);
    PutU32(file, chunkAt + 4, std::uint32_t(chunkSize - kIndexHeader - index.size()));
    std::copy(index.begin(), index.end(), file.begin() + chunkAt + kIndexHeader);
  }
  file.insert(file.end(), content.begin(), content.end());
  return file;
}

inline void WriteHelpFile(const std::string& Path, const HelpFileContents& Contents) {
  WriteFileBytes(Path, BuildHelpFile(Contents));
}

// Text for pages: Text Count times over.
inline std::string Repeat(std::string_view Text, std::size_t Count) {
  std::string out;
  out.reserve(Text.size() * Count);
  for (std::size_t k = 0; k < Count; ++k) out += Text;
  return out;
}

// A parameter table of Rows rows under a row of headers, as help authors write them: name, value
// and unit joined by a no-break space, note; about 250 bytes a row.
inline std::string ParameterTable(std::size_t Rows) {
  std::string out = "<table border=\"1\" cellpadding=\"2\"><tr><th>Gr\xc3\xb6\xc3\x9f" "e</th><th>Wert</th><th>Einheit</th><th>Bemerkung</th></tr>\n";
  for (std::size_t k = 0; k < Rows; ++k)
    out += "<tr><td>Z\xc3\xa4hnezahl Planet " + std::to_string(k) + "</td><td>" + std::to_string(12 + k % 90) + ",5&nbsp;mm</td><td>N&nbsp;m</td><td>" +
           "gilt f\xc3\xbcr die Stufe " + std::to_string(k % 7 + 1) + ", wenn die Sonne festgehalten wird und der Steg treibt; siehe Tabelle&nbsp;" +
           std::to_string(k % 12 + 1) + " und Abb.&nbsp;4, bei Schmierung mit &Ouml;l nach Tabelle&nbsp;9 bis 80&nbsp;&deg;C</td></tr>\n";
  return out + "</table>";
}

// Image as a file of Format ("PNG", "BMP", ...) would hold it.
inline std::string EncodedPicture(const QImage& Image, const char* Format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  Image.save(&buffer, Format);
  return bytes.toStdString();
}

// A PNG picture of one colour with a circle on it.
inline std::string PngPicture(int Width, int Height, QColor Colour = QColor(40, 120, 200)) {
  QImage image(Width, Height, QImage::Format_RGB32);
  image.fill(Colour);
  QPainter painter(&image);
  painter.drawEllipse(image.rect().adjusted(1, 1, -2, -2));
  painter.end();
  return EncodedPicture(image, "PNG");
}

// Watches a FIFO from a thread of its own until destroyed: a writer end opens only while a reader
// has the FIFO open, so an open that succeeds means something opened it for reading. The watch
// then closes its end, which hands that reader an end of file instead of a wait for ever.
class FifoReaderWatch {
 public:
  explicit FifoReaderWatch(std::string Path) : Fifo(std::move(Path)), Watcher([this] { Watch(); }) {}
  ~FifoReaderWatch() {
    Done = true;
    Watcher.join();
  }
  FifoReaderWatch(const FifoReaderWatch&) = delete;
  FifoReaderWatch& operator=(const FifoReaderWatch&) = delete;

  bool ReaderSeen() const { return Seen; }

 private:
  void Watch() {
    while (!Done) {
      const int fd = open(Fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        Seen = true;
        close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  std::string Fifo;
  std::atomic<bool> Done = false;
  std::atomic<bool> Seen = false;
  std::thread Watcher;
};

// Tells whether anything opened the entry at Path (a link's target) since the watch began, for
// however short a time: the kernel notes every open, so none slips between two looks.
class OpenWatch {
 public:
  explicit OpenWatch(const std::string& Path)
      : Fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), Watched(Fd < 0 ? -1 : inotify_add_watch(Fd, Path.c_str(), IN_OPEN)) {}
  ~OpenWatch() {
    if (Fd >= 0) close(Fd);
  }
  OpenWatch(const OpenWatch&) = delete;
  OpenWatch& operator=(const OpenWatch&) = delete;

  bool Watching() const { return Watched >= 0; }
  // A folder's watch also hears of the files inside; only the entry itself counts.
  bool Opened() {
    alignas(inotify_event) char buffer[4096];
    ssize_t n = 0;
    while ((n = read(Fd, buffer, sizeof buffer)) > 0)
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->wd == Watched && event->len == 0 && (event->mask & IN_OPEN) != 0) Seen = true;
        at += ssize_t(sizeof(inotify_event) + event->len);
      }
    return Seen;
  }

 private:
  int Fd;
  int Watched;
  bool Seen = false;
};

}  // namespace tavrix::test
