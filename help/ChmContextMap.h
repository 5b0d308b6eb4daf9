// The context map of a compiled help file, read from the bytes of its "/#IVB" and "/#STRINGS"
// objects, and the file's caption, default topic and locale from "/#SYSTEM". Pure functions over
// bytes: a damaged or hostile file gives an empty or partial result, never a read past the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix {

using ChmBytes = std::span<const std::uint8_t>;

// Context number → topic path as the file stores it, e.g. "html/start.htm" (the Microsoft
// compiler) or "/home/me/help/html/start.htm" (chmcmd writes the project folder in front).
using ChmContextMap = std::map<std::uint32_t, std::string>;

// The longest topic, in bytes, a map keeps whole; a longer one is kept cut to one byte more,
// which is enough to tell it from any topic a help window looks up.
inline constexpr std::size_t kMaxChmTopicLength = 4096;
// What the topics of a map may take together, counting kChmMapEntryBytes for each besides its
// text; pairs past it are left out.
inline constexpr std::size_t kMaxChmMapBytes = 16u << 20;
inline constexpr std::size_t kChmMapEntryBytes = 64;

// "/#IVB": a 32-bit byte length L of the entries, then L/8 pairs (context number, offset into
// "/#STRINGS"). "/#STRINGS": zero-terminated paths. The first pair of a number wins; pairs whose
// offset or text lies outside Strings, or whose text is empty, are left out, and so are pairs
// past kMaxChmMapBytes. Topics are cut to kMaxChmTopicLength + 1 bytes as they are read.
ChmContextMap ParseChmContextMap(ChmBytes Ivb, ChmBytes Strings);

struct ChmSystemInfo {
  std::string DefaultTopic;  // code 2, as stored (the file's code page)
  std::string Title;         // code 3, the window caption, as stored (the file's code page)
  std::uint32_t Lcid = 0;    // code 4, the locale the file was compiled for; 0 when absent
};

// The longest path, in bytes, that a help file's directory holds (chmlib's limit).
inline constexpr std::size_t kMaxObjectPathLength = 512;

// The paths inside the file that a mapped topic may stand for, the likeliest first: the topic with
// "/" in front, then with its leading folders dropped one by one, since chmcmd writes the project
// folder in front of every topic. "\" counts as "/"; empty and "." folders are left out, and so
// are paths longer than kMaxObjectPathLength, which no file holds.
std::vector<std::string> TopicObjectCandidates(std::string_view Topic);

// "/#SYSTEM": a 32-bit version, then records of a 16-bit code, a 16-bit length and the data.
// Reading stops at the first record that does not fit.
ChmSystemInfo ParseChmSystem(ChmBytes System);

}  // namespace tavrix
