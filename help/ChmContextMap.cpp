// Context map and system record parsing; every length and offset is checked against the data.
#include "help/ChmContextMap.h"

#include <algorithm>

namespace tavrix {
namespace {

std::uint32_t ReadU32(ChmBytes Data, std::size_t At) {
  return std::uint32_t(Data[At]) | std::uint32_t(Data[At + 1]) << 8 |
         std::uint32_t(Data[At + 2]) << 16 | std::uint32_t(Data[At + 3]) << 24;
}

std::uint16_t ReadU16(ChmBytes Data, std::size_t At) {
  return std::uint16_t(Data[At] | Data[At + 1] << 8);
}

// The zero-terminated text at At, at most Cap bytes of it; nothing when At is outside Data or
// the terminator is missing, since a cut-off path would name the wrong topic. LastZero is where
// Data's last zero byte is, so that no text is searched further than Cap for its end.
std::string TextAt(ChmBytes Data, std::size_t At, std::size_t LastZero, std::size_t Cap, bool& Terminated) {
  Terminated = At < Data.size() && LastZero != std::string::npos && At <= LastZero;
  if (!Terminated) return {};
  const auto begin = Data.begin() + std::ptrdiff_t(At);
  const auto end = std::find(begin, begin + std::ptrdiff_t(std::min(Cap, Data.size() - At)), std::uint8_t(0));
  return std::string(begin, end);
}

std::size_t LastZeroOf(ChmBytes Data) {
  for (std::size_t k = Data.size(); k-- > 0;)
    if (Data[k] == 0) return k;
  return std::string::npos;
}

// The text of a record: up to its first zero byte, or all of it when it has none.
std::string RecordText(ChmBytes Record) {
  auto end = std::find(Record.begin(), Record.end(), std::uint8_t(0));
  return std::string(Record.begin(), end);
}

}  // namespace

ChmContextMap ParseChmContextMap(ChmBytes Ivb, ChmBytes Strings) {
  ChmContextMap map;
  if (Ivb.size() < 4) return map;
  // A length beyond the data keeps the pairs that are there.
  const std::size_t bytes = std::min<std::size_t>(ReadU32(Ivb, 0), Ivb.size() - 4);
  const std::size_t lastZero = LastZeroOf(Strings);
  std::size_t kept = 0;
  for (std::size_t at = 4; at + 8 <= 4 + bytes; at += 8) {
    const std::uint32_t context = ReadU32(Ivb, at);
    if (map.contains(context)) continue;
    bool terminated = false;
    std::string topic = TextAt(Strings, ReadU32(Ivb, at + 4), lastZero, kMaxChmTopicLength + 1, terminated);
    if (!terminated || topic.empty()) continue;
    kept += topic.size() + kChmMapEntryBytes;
    if (kept > kMaxChmMapBytes) break;
    map.emplace(context, std::move(topic));
  }
  return map;
}

std::vector<std::string> TopicObjectCandidates(std::string_view Topic) {
  std::vector<std::string_view> parts;
  std::size_t begin = 0;
  while (begin <= Topic.size()) {
    std::size_t end = Topic.find_first_of("/\\", begin);
    if (end == std::string_view::npos) end = Topic.size();
    const std::string_view part = Topic.substr(begin, end - begin);
    if (!part.empty() && part != ".") parts.push_back(part);
    begin = end + 1;
  }
  // Only the trailing folders that still fit a name in the file: every suffix of a topic of
  // thousands of folders would cost the square of its length.
  std::size_t fitting = parts.size();
  for (std::size_t length = 0; fitting > 0 && length + 1 + parts[fitting - 1].size() <= kMaxObjectPathLength;)
    length += 1 + parts[--fitting].size();
  std::vector<std::string> candidates;
  for (std::size_t first = fitting; first < parts.size(); ++first) {
    std::string path;
    for (std::size_t k = first; k < parts.size(); ++k) path.append("/").append(parts[k]);
    candidates.push_back(std::move(path));
  }
  return candidates;
}

ChmSystemInfo ParseChmSystem(ChmBytes System) {
  ChmSystemInfo info;
  std::size_t at = 4;  // after the version
  while (at + 4 <= System.size()) {
    const std::uint16_t code = ReadU16(System, at);
    const std::size_t length = ReadU16(System, at + 2);
    at += 4;
    if (length > System.size() - at) break;
    const ChmBytes record = System.subspan(at, length);
    if (code == 2) info.DefaultTopic = RecordText(record);
    if (code == 3) info.Title = RecordText(record);
    if (code == 4 && length >= 4) info.Lcid = ReadU32(record, 0);
    at += length;
  }
  return info;
}

}  // namespace tavrix
