// The bytes of a compiled help file: reading and writing them, and finding and patching the
// directory entries and numbers of the format, for help files built or damaged on purpose.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadFileBytes(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& Path, const Bytes& Data) {
  std::ofstream out(Path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(Data.data()), std::streamsize(Data.size()));
}

inline std::size_t Find(const Bytes& Data, std::string_view Text) {
  const auto at = std::search(Data.begin(), Data.end(), Text.begin(), Text.end());
  return at == Data.end() ? std::string::npos : std::size_t(at - Data.begin());
}

inline void PutU32(Bytes& Data, std::size_t At, std::uint32_t Value) {
  for (int k = 0; k < 4; ++k) Data[At + k] = std::uint8_t(Value >> (8 * k));
}

inline std::uint64_t GetU64(const Bytes& Data, std::size_t At) {
  std::uint64_t value = 0;
  for (int k = 7; k >= 0; --k) value = value << 8 | Data[At + k];
  return value;
}

// A directory entry of the fixture: where its fields lie in the file and what they say.
struct FixtureEntry {
  std::size_t SpaceAt = 0;   // the byte after the name: 0 stored, 1 compressed
  std::size_t StartAt = 0;   // the first byte of its start number
  std::uint64_t Start = 0;
  std::uint64_t Length = 0;
  std::size_t DataAt = 0;    // where a stored entry's bytes begin in the file
};

inline std::uint64_t ReadNumber(const Bytes& Data, std::size_t& At) {
  std::uint64_t value = 0;
  while (Data[At] >= 0x80) value = (value << 7) | (Data[At++] & 0x7f);
  return (value << 7) | Data[At++];
}

inline FixtureEntry EntryOf(const Bytes& Data, std::string_view Name) {
  FixtureEntry entry;
  std::size_t at = Find(Data, Name) + Name.size();
  entry.SpaceAt = at;
  ReadNumber(Data, at);
  entry.StartAt = at;
  entry.Start = ReadNumber(Data, at);
  entry.Length = ReadNumber(Data, at);
  entry.DataAt = std::size_t(GetU64(Data, 0x58) + entry.Start);  // the content offset of a version 3 file
  return entry;
}

inline constexpr std::string_view kControlDataName = "::DataSpace/Storage/MSCompressed/ControlData";
inline constexpr std::string_view kResetTableName = "InstanceData/ResetTable";
inline constexpr std::string_view kContentName = "::DataSpace/Storage/MSCompressed/Content";

}  // namespace tavrix::test
