// The system facts of the help integration, answered from Linux.
#include "platform/SystemFacts.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tavrix {

// A set override wins even when it holds an empty string; only an unset one lets the system be
// asked.
std::optional<std::string> ProgramFileOverride;
std::optional<std::vector<std::string>> LibraryFoldersOverride;

namespace {

std::vector<std::string> KeptCommandLine;

std::string WithoutTrailingSlashes(std::string Path) {
  while (!Path.empty() && Path.back() == '/') Path.pop_back();
  return Path;
}

// Reads the decimal number at the start of Text; its end in Text, or none without a digit.
std::optional<std::size_t> ReadNumber(std::string_view Text, unsigned long& Value) {
  // from_chars ignores the locale and takes neither leading blanks nor a sign. A number too large
  // for unsigned long gives none as well, and Value keeps what it had.
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  if (error != std::errc() || end == Text.data()) return std::nullopt;
  return static_cast<std::size_t>(end - Text.data());
}

// Up to three dot-separated numbers at the start of Text, into Numbers; stops at anything else.
template <std::size_t N>
void ReadDottedNumbers(std::string_view Text, std::array<unsigned long, N>& Numbers) {
  // N sets the limit, and entries not reached keep the caller's zeros. "6.1.55-1-amd64" gives 6, 1
  // and 55, then stops at the "-"; after "1." the next pass finds no digit and ends.
  for (std::size_t k = 0; k < N; ++k) {
    const auto length = ReadNumber(Text, Numbers[k]);
    if (!length) return;
    Text.remove_prefix(*length);
    if (Text.empty() || Text.front() != '.') return;
    Text.remove_prefix(1);
  }
}

}  // namespace

std::string ProgramFilePath() {
  if (ProgramFileOverride) return *ProgramFileOverride;
  std::error_code error;
  // The kernel keeps this link pointing at the running executable. With the error code a failed
  // read gives an empty path instead of an exception.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : exe.string();
}

void SetCommandLine(std::vector<std::string> Items) { KeptCommandLine = std::move(Items); }
// A reference to the kept list, so a later SetCommandLine changes what its holders see.
const std::vector<std::string>& CommandLine() { return KeptCommandLine; }

std::string TemporaryFolderPath() {
  const char* tmpdir = std::getenv("TMPDIR");
  if (tmpdir == nullptr || *tmpdir == '\0') return "/tmp";
  return WithoutTrailingSlashes(tmpdir);
}

std::vector<std::string> LibraryFolders() {
  if (LibraryFoldersOverride) return *LibraryFoldersOverride;
  std::vector<std::string> folders;
#ifdef TAVRIX_LIBRARY_ARCHITECTURE
  // The macro must be a string literal, as the compiler joins it to the path before it.
  folders.push_back("/usr/lib/" TAVRIX_LIBRARY_ARCHITECTURE);
  folders.push_back("/lib/" TAVRIX_LIBRARY_ARCHITECTURE);
#endif
  folders.push_back("/usr/lib");
  folders.push_back("/lib");
  return folders;
}

SystemVersionInfo SystemVersion() {
  SystemVersionInfo info;
  utsname names{};
  if (uname(&names) != 0) return info;
  info.Name = names.sysname;
  info.Description = names.version;
  std::array<unsigned long, 3> numbers{};
  ReadDottedNumbers(names.release, numbers);
  // Capped before the cast, since an unsigned long can exceed what an int holds.
  info.Major = static_cast<int>(std::min<unsigned long>(numbers[0], INT_MAX));
  info.Minor = static_cast<int>(std::min<unsigned long>(numbers[1], INT_MAX));
  info.Build = static_cast<int>(std::min<unsigned long>(numbers[2], INT_MAX));
  return info;
}

std::optional<FileVersionNumbers> SharedLibraryVersion(const std::string& Path) {
  std::error_code error;
  // Follows every link to the real file, whose name carries the full version; a path that does not
  // exist ends here.
  const std::filesystem::path resolved = std::filesystem::canonical(Path, error);
  if (error) return std::nullopt;
  const std::string name = resolved.filename().string();
  // The ".so" that ends the name or is followed by the version: "libchm.so.1.0.0".
  std::size_t at = name.find(".so");
  while (at != std::string::npos && at + 3 < name.size() && name[at + 3] != '.') at = name.find(".so", at + 1);
  if (at == std::string::npos) return std::nullopt;
  std::array<unsigned long, 4> numbers{};
  // Skips ".so" and the dot after it: in "libfoo.sound.so.2" the search passes over ".sound",
  // stops at ".so." and leaves "2". A name ending in ".so" keeps four zeros.
  if (at + 3 < name.size()) ReadDottedNumbers(std::string_view(name).substr(at + 4), numbers);
  // Checked before the casts below, which would silently turn 65536 into 0.
  for (const unsigned long n : numbers)
    if (n > 0xFFFF) return std::nullopt;
  return FileVersionNumbers{static_cast<std::uint16_t>(numbers[0]), static_cast<std::uint16_t>(numbers[1]),
                            static_cast<std::uint16_t>(numbers[2]), static_cast<std::uint16_t>(numbers[3])};
}

FileVersionNumbers ProgramVersion() {
  return {TAVRIX_VERSION_MAJOR, TAVRIX_VERSION_MINOR, TAVRIX_VERSION_PATCH, 0};
}

}  // namespace tavrix
