// What the help integration reads of the system it runs on: the program file and its command
// line, the temporary and library folders, the kernel's name and version, and the versions of the
// program and of a shared library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavrix {

// The program file's full path: the running executable, or ProgramFileOverride when a test set it.
std::string ProgramFilePath();
extern std::optional<std::string> ProgramFileOverride;

// The command line as the program was called, item 0 the program as typed. The program's start
// keeps it here before Qt sees it; empty until then.
void SetCommandLine(std::vector<std::string> Items);
const std::vector<std::string>& CommandLine();

// TMPDIR when it is set and not empty, else "/tmp"; trailing "/" removed (so "/" gives "").
std::string TemporaryFolderPath();

// The folders the dynamic linker searches by default, the multiarch one first, or
// LibraryFoldersOverride when a test set it.
std::vector<std::string> LibraryFolders();
extern std::optional<std::vector<std::string>> LibraryFoldersOverride;

// The kernel as uname reports it: "Linux", 6, 1, 55 for release "6.1.55-1-amd64".
struct SystemVersionInfo {
  std::string Name;         // sysname
  int Major = 0;            // the release's first three numbers; 0 where it has fewer
  int Minor = 0;
  int Build = 0;
  std::string Description;  // the kernel's version line; empty when uname gives none
};
SystemVersionInfo SystemVersion();

// Four 16-bit version numbers, as a version resource holds them.
struct FileVersionNumbers {
  std::uint16_t Major = 0;
  std::uint16_t Minor = 0;
  std::uint16_t Release = 0;
  std::uint16_t Build = 0;
};

// A shared library's version from the name its links resolve to: "libchm.so.1" → "libchm.so.1.0.0"
// → 1.0.0.0; missing numbers are 0. None for a file whose resolved name has no ".so" part, or
// whose numbers do not fit 16 bits.
std::optional<FileVersionNumbers> SharedLibraryVersion(const std::string& Path);

// The program's own version, set by the build.
FileVersionNumbers ProgramVersion();

}  // namespace tavrix
