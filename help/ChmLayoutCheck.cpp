// Structure check of a compiled help file. Offsets follow the ITSF format: a file header, a
// directory header, directory chunks (PMGL lists, PMGI index), then the content; the compressed
// section is LZX with a control record and a reset table of block offsets.
//
// [SECTION] Bytes and numbers
// [SECTION] Directory
// [SECTION] Compression records
// [SECTION] The check
#include "help/ChmLayoutCheck.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace tavrix {
namespace {

// [SECTION] Bytes and numbers

constexpr std::size_t kFileHeaderSize = 0x60;    // read whole by chmlib, whatever the version
constexpr std::size_t kDirHeaderSize = 0x54;
constexpr std::size_t kListHeaderSize = 0x14;    // PMGL
constexpr std::size_t kIndexHeaderSize = 0x08;   // PMGI
constexpr std::uint32_t kMaxChunkSize = 0x10000;
constexpr std::uint64_t kMaxControlSize = 256;   // chmlib's buffer for the control record
constexpr std::uint64_t kResetTableHeaderSize = 0x28;
constexpr std::uint64_t kBlockSlack = 6144;      // chmlib's room for a compressed block over its size

constexpr std::string_view kResetTableName =
    "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/"
    "InstanceData/ResetTable";
constexpr std::string_view kControlDataName = "::DataSpace/Storage/MSCompressed/ControlData";
constexpr std::string_view kContentName = "::DataSpace/Storage/MSCompressed/Content";

std::uint32_t U32(ChmBytes Data, std::size_t At) {
  return std::uint32_t(Data[At]) | std::uint32_t(Data[At + 1]) << 8 |
         std::uint32_t(Data[At + 2]) << 16 | std::uint32_t(Data[At + 3]) << 24;
}

std::uint64_t U64(ChmBytes Data, std::size_t At) {
  return std::uint64_t(U32(Data, At)) | std::uint64_t(U32(Data, At + 4)) << 32;
}

bool HasSignature(ChmBytes Data, std::size_t At, const char (&Signature)[5]) {
  return At + 4 <= Data.size() && std::memcmp(Data.data() + At, Signature, 4) == 0;
}

// Offset .. Offset + Length lies inside Size, without overflow.
bool Inside(std::uint64_t Offset, std::uint64_t Length, std::uint64_t Size) {
  return Offset <= Size && Length <= Size - Offset;
}

// chmlib compares names without regard to ASCII case.
bool SameName(std::string_view A, std::string_view B) {
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// A cursor over one chunk's entries that never passes End.
struct EntryReader {
  ChmBytes Chunk;
  std::size_t At;
  std::size_t End;

  // chmlib's variable-length number: 7 bits a byte, high bit set on all but the last.
  std::optional<std::uint64_t> Number() {
    std::uint64_t value = 0;
    while (At < End) {
      const std::uint8_t byte = Chunk[At++];
      value = (value << 7) + (byte & 0x7f);
      if (byte < 0x80) return value;
    }
    return std::nullopt;
  }

  std::optional<std::string_view> Name() {
    const auto length = Number();
    if (!length || *length > kMaxObjectPathLength || *length > End - At) return std::nullopt;
    std::string_view name(reinterpret_cast<const char*>(Chunk.data()) + At, std::size_t(*length));
    At += std::size_t(*length);
    return name;
  }
};

// [SECTION] Directory

struct ChmEntry {
  std::string_view Name;
  std::uint64_t Space = 0;   // 0 stored, 1 compressed
  std::uint64_t Start = 0;   // within its section
  std::uint64_t Length = 0;
};

struct ChmDirectory {
  std::vector<ChmEntry> Entries;                  // of every list chunk
  std::vector<std::vector<std::uint32_t>> Links;  // index chunk → the chunks it points to
  std::vector<bool> IsIndex;
};

// The free space at the end of a chunk leaves its entries between HeaderSize and the returned end.
std::optional<std::size_t> EntriesEnd(ChmBytes Chunk, std::size_t HeaderSize) {
  const std::uint32_t free = U32(Chunk, 4);
  if (free > Chunk.size() - HeaderSize) return std::nullopt;
  return Chunk.size() - free;
}

bool ReadListChunk(ChmBytes Chunk, ChmDirectory& Directory) {
  const auto end = EntriesEnd(Chunk, kListHeaderSize);
  if (!end) return false;
  EntryReader reader{Chunk, kListHeaderSize, *end};
  while (reader.At < reader.End) {
    const auto name = reader.Name();
    const auto space = reader.Number();
    const auto start = reader.Number();
    const auto length = reader.Number();
    if (!name || !space || !start || !length || *space > 1) return false;
    Directory.Entries.push_back({*name, *space, *start, *length});
  }
  return true;
}

bool ReadIndexChunk(ChmBytes Chunk, std::uint32_t ChunkCount, std::vector<std::uint32_t>& Links) {
  const auto end = EntriesEnd(Chunk, kIndexHeaderSize);
  if (!end) return false;
  EntryReader reader{Chunk, kIndexHeaderSize, *end};
  while (reader.At < reader.End) {
    const auto name = reader.Name();
    const auto chunk = reader.Number();
    if (!name || !chunk || *chunk >= ChunkCount) return false;
    Links.push_back(std::uint32_t(*chunk));
  }
  return true;
}

// chmlib follows index links from the root until it reaches a list chunk; a cycle among index
// chunks would keep it there for ever.
bool IndexHasCycleFrom(const ChmDirectory& Directory, std::uint32_t Root) {
  enum class Mark : std::uint8_t { New, Open, Done };
  std::vector<Mark> marks(Directory.IsIndex.size(), Mark::New);
  std::vector<std::pair<std::uint32_t, std::size_t>> stack{{Root, 0}};
  marks[Root] = Mark::Open;
  while (!stack.empty()) {
    auto& [chunk, next] = stack.back();
    const auto& links = Directory.Links[chunk];
    if (next == links.size()) {
      marks[chunk] = Mark::Done;
      stack.pop_back();
      continue;
    }
    const std::uint32_t child = links[next++];
    if (!Directory.IsIndex[child] || marks[child] == Mark::Done) continue;
    if (marks[child] == Mark::Open) return true;
    marks[child] = Mark::Open;
    stack.push_back({child, 0});
  }
  return false;
}

std::optional<ChmDirectory> ReadDirectory(ChmBytes File, std::uint64_t At) {
  if (!Inside(At, kDirHeaderSize, File.size()) || !HasSignature(File, At, "ITSP") ||
      U32(File, At + 4) != 1 || U32(File, At + 8) != kDirHeaderSize)
    return std::nullopt;
  const std::uint32_t chunkSize = U32(File, At + 0x10);
  std::int32_t root = std::int32_t(U32(File, At + 0x1c));
  const std::int32_t head = std::int32_t(U32(File, At + 0x20));
  const std::uint32_t chunkCount = U32(File, At + 0x2c);  // chmlib reads none of it
  const std::uint64_t first = At + kDirHeaderSize;
  if (chunkSize <= kListHeaderSize || chunkSize > kMaxChunkSize || chunkCount == 0 ||
      chunkCount > (File.size() - first) / chunkSize)
    return std::nullopt;
  if (root <= -1) root = head;  // no index: the one list chunk is the root
  if (root < 0 || std::uint32_t(root) >= chunkCount) return std::nullopt;

  ChmDirectory directory;
  directory.Links.resize(chunkCount);
  directory.IsIndex.resize(chunkCount);
  for (std::uint32_t k = 0; k < chunkCount; ++k) {
    const ChmBytes chunk = File.subspan(std::size_t(first + std::uint64_t(k) * chunkSize), chunkSize);
    if (HasSignature(chunk, 0, "PMGL")) {
      if (!ReadListChunk(chunk, directory)) return std::nullopt;
    } else if (HasSignature(chunk, 0, "PMGI")) {
      directory.IsIndex[k] = true;
      if (!ReadIndexChunk(chunk, chunkCount, directory.Links[k])) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (IndexHasCycleFrom(directory, std::uint32_t(root))) return std::nullopt;
  return directory;
}

// [SECTION] Compression records

struct Decompression {
  std::uint32_t WindowSize = 0;
  std::uint64_t BlockSize = 0;        // decompressed bytes per block
  std::uint64_t ContentSize = 0;      // decompressed bytes of the section
};

// The LZX control record as chmlib reads it (32-bit arithmetic included), and what its decoder
// needs on top: a window of 2^15 .. 2^21 bytes and a reset every whole number of blocks.
std::optional<std::uint32_t> WindowSizeOf(ChmBytes Control) {
  if (Control.size() < 0x18 || !HasSignature(Control, 4, "LZXC")) return std::nullopt;
  const std::uint32_t version = U32(Control, 8);
  std::uint32_t resetInterval = U32(Control, 12);
  std::uint32_t windowSize = U32(Control, 16);
  const std::uint32_t windowsPerReset = U32(Control, 20);
  if (version == 2) {
    resetInterval *= 0x8000;
    windowSize *= 0x8000;
  }
  if (windowSize < (1u << 15) || windowSize > (1u << 21) || (windowSize & (windowSize - 1)) != 0)
    return std::nullopt;
  if (resetInterval == 0 || resetInterval % (windowSize / 2) != 0) return std::nullopt;
  if (std::uint32_t(resetInterval / (windowSize / 2) * windowsPerReset) == 0) return std::nullopt;
  return windowSize;
}

// The reset table: every block chmlib may decompress has a start and an end within the
// compressed data, and fits the buffer chmlib reads it into.
std::optional<Decompression> ReadResetTable(ChmBytes Table, std::uint32_t WindowSize,
                                            std::uint64_t CompressedRoom) {
  if (Table.size() < kResetTableHeaderSize || U32(Table, 0) != 2) return std::nullopt;
  const std::uint32_t blockCount = U32(Table, 4);
  const std::uint32_t tableOffset = U32(Table, 12);
  const std::uint64_t contentSize = U64(Table, 16);
  const std::uint64_t compressedSize = U64(Table, 24);
  const std::uint64_t blockSize = U64(Table, 32);
  if (blockSize == 0 || blockSize > WindowSize || compressedSize > CompressedRoom || blockCount == 0 ||
      !Inside(tableOffset, std::uint64_t(blockCount) * 8, Table.size()))
    return std::nullopt;
  const std::uint64_t needed = contentSize / blockSize + (contentSize % blockSize != 0);
  if (needed > blockCount) return std::nullopt;
  for (std::uint64_t block = 0; block < needed; ++block) {
    const std::uint64_t start = U64(Table, std::size_t(tableOffset + block * 8));
    const std::uint64_t end =
        block + 1 < blockCount ? U64(Table, std::size_t(tableOffset + block * 8 + 8)) : compressedSize;
    if (start > end || end > compressedSize || end - start > blockSize + kBlockSlack)
      return std::nullopt;
  }
  return Decompression{WindowSize, blockSize, contentSize};
}

// The one entry of that name; a second one could be the one chmlib's index leads to.
const ChmEntry* OnlyEntryNamed(const ChmDirectory& Directory, std::string_view Name) {
  const ChmEntry* found = nullptr;
  for (const ChmEntry& entry : Directory.Entries) {
    if (!SameName(entry.Name, Name)) continue;
    if (found) return nullptr;
    found = &entry;
  }
  return found;
}

// The bytes of a stored entry, or nothing when it is compressed or leaves the file.
std::optional<ChmBytes> StoredBytes(ChmBytes File, std::uint64_t DataOffset, const ChmEntry* Entry) {
  if (!Entry || Entry->Space != 0 || !Inside(DataOffset, Entry->Start, File.size()) ||
      !Inside(DataOffset + Entry->Start, Entry->Length, File.size()))
    return std::nullopt;
  return File.subspan(std::size_t(DataOffset + Entry->Start), std::size_t(Entry->Length));
}

std::optional<Decompression> ReadDecompression(ChmBytes File, std::uint64_t DataOffset,
                                               const ChmDirectory& Directory) {
  const auto control = StoredBytes(File, DataOffset, OnlyEntryNamed(Directory, kControlDataName));
  const auto table = StoredBytes(File, DataOffset, OnlyEntryNamed(Directory, kResetTableName));
  const auto content = StoredBytes(File, DataOffset, OnlyEntryNamed(Directory, kContentName));
  if (!control || !table || !content || control->size() > kMaxControlSize) return std::nullopt;
  const auto window = WindowSizeOf(*control);
  if (!window) return std::nullopt;
  return ReadResetTable(*table, *window, content->size());
}

}  // namespace

// [SECTION] The check

bool ChmLayoutIsSound(ChmBytes File) {
  if (File.size() < kFileHeaderSize || !HasSignature(File, 0, "ITSF")) return false;
  const std::uint32_t version = U32(File, 4);
  const std::uint32_t headerSize = U32(File, 8);
  if ((version != 2 || headerSize < 0x58) && (version != 3 || headerSize < 0x60)) return false;
  const std::uint64_t directoryAt = U64(File, 0x48);
  const std::uint64_t directorySize = U64(File, 0x50);
  const std::uint64_t dataOffset = version == 3 ? U64(File, 0x58) : directoryAt + directorySize;
  if (!Inside(directoryAt, directorySize, File.size()) || dataOffset > File.size()) return false;

  const auto directory = ReadDirectory(File, directoryAt);
  if (!directory) return false;
  const auto decompression = ReadDecompression(File, dataOffset, *directory);
  if (!decompression) return false;
  return std::all_of(directory->Entries.begin(), directory->Entries.end(), [&](const ChmEntry& e) {
    return e.Space == 0 || Inside(e.Start, e.Length, decompression->ContentSize);
  });
}

}  // namespace tavrix
