// chmlib behind a small owner. chmlib reads the file itself, so the structure check reads it first
// and only a file that passes reaches chm_open.
#include "help/ChmFile.h"

#include <chm_lib.h>

#include <fstream>

#include "help/ChmLayoutCheck.h"

namespace tavrix {
namespace {

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0 || std::uint64_t(size) > ChmFile::kMaxFileSize) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}

}  // namespace

std::unique_ptr<ChmFile> ChmFile::Open(const std::string& Path) {
  const auto bytes = ReadWholeFile(Path);
  if (!bytes || !ChmLayoutIsSound(*bytes)) return nullptr;
  struct chmFile* handle = chm_open(Path.c_str());
  if (!handle) return nullptr;
  return std::unique_ptr<ChmFile>(new ChmFile(handle, Path));
}

ChmFile::~ChmFile() { chm_close(Handle); }

bool ChmFile::Contains(const std::string& ObjectPath) const {
  chmUnitInfo unit{};
  return chm_resolve_object(Handle, ObjectPath.c_str(), &unit) == CHM_RESOLVE_SUCCESS;
}

std::optional<std::vector<std::uint8_t>> ChmFile::Read(const std::string& ObjectPath,
                                                       std::size_t Cap) const {
  chmUnitInfo unit{};
  if (chm_resolve_object(Handle, ObjectPath.c_str(), &unit) != CHM_RESOLVE_SUCCESS) return std::nullopt;
  if (unit.length > Cap) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(unit.length));
  if (bytes.empty()) return bytes;
  const LONGINT64 got = chm_retrieve_object(Handle, &unit, bytes.data(), 0, LONGINT64(unit.length));
  if (got != LONGINT64(unit.length)) return std::nullopt;
  return bytes;
}

}  // namespace tavrix
