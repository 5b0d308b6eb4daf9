// Walking a picture's path safely: each folder is held open once reached, so a link swapped in on
// the way cannot send a later step elsewhere, and a link at the picture's name in a shared sticky
// folder is followed only where the system would follow it there.
#include "foundation/PictureSteps.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <vector>

namespace tavrix::picture {

void Descriptor::Reset(int Other) {
  if (Fd >= 0) close(Fd);
  Fd = Other;
}

std::string FolderOf(const std::string& Path) {
  const auto slash = Path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : Path.substr(0, slash);
}

namespace {

std::string NameOf(const std::string& Path) {
  const auto slash = Path.find_last_of('/');
  return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

// A folder everyone may write to that keeps each entry to its owner (/tmp): there the system
// protects the users from each other's links and files, where the machine asks it to. The rule is
// applied here whatever the machine's setting.
bool SharedSticky(const struct stat& Folder) {
  return (Folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
}

}  // namespace

int OpenPlace(int From, const std::string& Path, Place& At) {
  const int folder = openat(From, FolderOf(Path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return errno;
  At.Folder.Reset(folder);
  At.Name = NameOf(Path);
  return At.Name.empty() ? EISDIR : 0;
}

bool Trusted(const struct stat& Folder, const struct stat& Entry) {
  return Entry.st_uid == geteuid() || Entry.st_uid == Folder.st_uid || !SharedSticky(Folder);
}

bool SameFile(const struct stat& A, const struct stat& B) { return A.st_dev == B.st_dev && A.st_ino == B.st_ino; }

int FollowLink(Place& At) {
  // The link itself, held open: its owner and its text are read from the same link.
  const Descriptor link(openat(At.Folder.Get(), At.Name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (link.Get() < 0) return errno == ENOENT ? 0 : errno;
  struct stat folder {}, info {};
  if (fstat(At.Folder.Get(), &folder) != 0 || fstat(link.Get(), &info) != 0) return errno;
  if (!S_ISLNK(info.st_mode)) return 0;
  if (!Trusted(folder, info)) return EACCES;
  std::vector<char> text(PATH_MAX + 1);
  const ssize_t length = readlinkat(link.Get(), "", text.data(), text.size() - 1);
  if (length < 0) return errno;
  // A relative link counts from the folder that holds it.
  return OpenPlace(At.Folder.Get(), std::string(text.data(), static_cast<std::size_t>(length)), At);
}

std::string FolderName(const Place& At, const std::string& Fallback) {
  std::vector<char> text(PATH_MAX + 1);
  const std::string self = "/proc/self/fd/" + std::to_string(At.Folder.Get());
  const ssize_t length = readlink(self.c_str(), text.data(), text.size() - 1);
  if (length <= 0 || text[0] != '/') return Fallback;
  return std::string(text.data(), static_cast<std::size_t>(length));
}

bool AppendOnly(int Folder) {
  if (PictureAppendOnlyHook) return PictureAppendOnlyHook(Folder);
  // statx, unlike FS_IOC_GETFLAGS, reads the flag through a path-only descriptor and needs no
  // right to read the folder.
  struct statx info {};
  return statx(Folder, "", AT_EMPTY_PATH, 0, &info) == 0 && (info.stx_attributes & STATX_ATTR_APPEND) != 0;
}

nlink_t LinkCount(int File, nlink_t Cached) {
  struct statx info {};
  if (statx(File, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_NLINK, &info) != 0 || (info.stx_mask & STATX_NLINK) == 0)
    return Cached;
  return info.stx_nlink;
}

}  // namespace tavrix::picture
