// chmlib behind a small owner. chmlib reads the file itself, so the structure check reads it first
// and only a file that passes reaches chm_open.
#include "help/ChmFile.h"

#include <chm_lib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "help/ChmLayoutCheck.h"

namespace tavrix {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int Fd) : Fd(Fd) {}
  ~Descriptor() {
    if (Fd >= 0) close(Fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Fd;
};

// All Size bytes from Fd, or nothing when they cannot be read.
std::optional<std::vector<std::uint8_t>> ReadAll(int Fd, std::size_t Size) {
  std::vector<std::uint8_t> bytes(Size);
  for (std::size_t got = 0; got < Size;) {
    const ssize_t n = read(Fd, bytes.data() + got, Size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    got += std::size_t(n);
  }
  return bytes;
}

}  // namespace

std::unique_ptr<ChmFile> ChmFile::Open(const std::string& Path) {
  // Only a plain file: opening a FIFO waits for a writer, reading a device may never end. The
  // name is looked at before it is opened, and what was opened is looked at again, since another
  // file may have taken the name in between.
  struct stat named {};
  if (stat(Path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return nullptr;
  const Descriptor file(open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat opened {};
  if (file.Fd < 0 || fstat(file.Fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
      opened.st_dev != named.st_dev || opened.st_ino != named.st_ino || opened.st_size < 0 ||
      std::uint64_t(opened.st_size) > kMaxFileSize)
    return nullptr;
  const auto bytes = ReadAll(file.Fd, std::size_t(opened.st_size));
  if (!bytes || !ChmLayoutIsSound(*bytes)) return nullptr;
  // chmlib opens by name; through our descriptor it gets the very file that was checked.
  const std::string checked = "/proc/self/fd/" + std::to_string(file.Fd);
  struct chmFile* handle = chm_open(access(checked.c_str(), R_OK) == 0 ? checked.c_str() : Path.c_str());
  if (!handle) return nullptr;
  return std::unique_ptr<ChmFile>(new ChmFile(handle, Path));
}

ChmFile::~ChmFile() { chm_close(Handle); }

bool ChmFile::Contains(const std::string& ObjectPath) const {
  chmUnitInfo unit{};
  const std::lock_guard<std::mutex> one(Lock);
  return chm_resolve_object(Handle, ObjectPath.c_str(), &unit) == CHM_RESOLVE_SUCCESS;
}

std::optional<std::vector<std::uint8_t>> ChmFile::Read(const std::string& ObjectPath,
                                                       std::size_t Cap) const {
  chmUnitInfo unit{};
  const std::lock_guard<std::mutex> one(Lock);
  if (chm_resolve_object(Handle, ObjectPath.c_str(), &unit) != CHM_RESOLVE_SUCCESS) return std::nullopt;
  if (unit.length > Cap) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(unit.length));
  if (bytes.empty()) return bytes;
  const LONGINT64 got = chm_retrieve_object(Handle, &unit, bytes.data(), 0, LONGINT64(unit.length));
  if (got != LONGINT64(unit.length)) return std::nullopt;
  return bytes;
}

}  // namespace tavrix
