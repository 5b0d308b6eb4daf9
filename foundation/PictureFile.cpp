// Writing an encoded picture to disk with every step checked, replacing an existing file only
// by a complete new one.
#include "foundation/PictureFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>
#include <system_error>
#include <vector>

namespace tavrix {

PictureWriteStep PictureWriteHook;

namespace {

constexpr int kMaxLinkHops = 40;             // as the kernel allows, before ELOOP
constexpr std::size_t kMaxTempStem = 200;    // bytes of the target's name kept in the temporary name
constexpr int kTempAttempts = 100;           // names tried before giving up

std::string FileErrorText(const char* What, const std::string& FileName, int Errno) {
  return std::string(What) + " \"" + FileName + "\": " + std::generic_category().message(Errno);
}

HCopyResult CreateFailure(const std::string& FileName, int Errno) {
  return HCopyResult::Failure(FileErrorText("Cannot create the file", FileName, Errno), Errno);
}

HCopyResult WriteFailure(const std::string& FileName, int Errno) {
  return HCopyResult::Failure(FileErrorText("Cannot write the file", FileName, Errno), Errno);
}

bool IsRegularFile(std::FILE* File) {
  struct stat info {};
  return fstat(fileno(File), &info) == 0 && S_ISREG(info.st_mode);
}

// Writes, flushes and closes File; returns 0 or the first errno met. The file is closed in any case.
int WriteAndClose(std::FILE* File, std::span<const std::uint8_t> Bytes) {
  int error = 0;
  errno = 0;
  if (std::fwrite(Bytes.data(), 1, Bytes.size(), File) != Bytes.size()) error = errno ? errno : EIO;
  if (error == 0 && std::fflush(File) != 0) error = errno ? errno : EIO;
  if (std::fclose(File) != 0 && error == 0) error = errno ? errno : EIO;
  return error;
}

// Something that is not a plain file (a device, a pipe) cannot be replaced; it gets the bytes
// as it is.
HCopyResult WriteDirectly(const std::string& FileName, std::span<const std::uint8_t> Bytes) {
  std::FILE* file = std::fopen(FileName.c_str(), "wb");
  if (file == nullptr) return CreateFailure(FileName, errno);
  const bool regular = IsRegularFile(file);
  const int error = WriteAndClose(file, Bytes);
  if (error == 0) return HCopyResult::Success();
  // A truncated picture is worse than none: the user would find a file that no viewer opens.
  if (regular) std::remove(FileName.c_str());
  return WriteFailure(FileName, error);
}

std::string FolderOf(const std::string& Path) {
  const auto slash = Path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : Path.substr(0, slash);
}

std::string NameOf(const std::string& Path) {
  const auto slash = Path.find_last_of('/');
  return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

// The path of the file that Path names once every link on it is followed (the file need not
// exist); 0, or ELOOP for a chain of links without end.
int FollowLinks(const std::string& Path, std::string& Target) {
  Target = Path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (lstat(Target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
    std::vector<char> link(PATH_MAX + 1);
    const ssize_t length = readlink(Target.c_str(), link.data(), link.size() - 1);
    if (length < 0) return 0;  // gone meanwhile: the path is taken as it is
    const std::string next(link.data(), static_cast<std::size_t>(length));
    // A relative link counts from the folder that holds it.
    Target = !next.empty() && next.front() == '/' ? next : FolderOf(Target) + "/" + next;
  }
  return ELOOP;
}

// Opens a new file of its own in Folder, named after Stem; the descriptor or -1 with errno set.
// The file gets the mode that a new file of the user gets (0666 less the umask).
int CreateTempFile(const std::string& Folder, const std::string& Stem, std::string& TempName) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    std::string suffix(6, ' ');
    for (char& letter : suffix) letter = kLetters[pick(random)];
    TempName = Folder + "/." + Stem.substr(0, kMaxTempStem) + "." + suffix;
    const int descriptor = open(TempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  errno = EEXIST;
  return -1;
}

int WriteAll(int Descriptor, std::span<const std::uint8_t> Bytes) {
  if (PictureWriteHook) return PictureWriteHook(Descriptor, Bytes);
  while (!Bytes.empty()) {
    const ssize_t written = write(Descriptor, Bytes.data(), Bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return EIO;
    Bytes = Bytes.subspan(static_cast<std::size_t>(written));
  }
  return 0;
}

// Writes, flushes to the disk and closes Descriptor; 0 or the first errno met. Closed in any case.
int WriteSyncAndClose(int Descriptor, std::span<const std::uint8_t> Bytes) {
  int error = WriteAll(Descriptor, Bytes);
  // A file system that cannot flush on request is not the picture's fault.
  if (error == 0 && fsync(Descriptor) != 0 && errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
    error = errno;
  if (close(Descriptor) != 0 && error == 0 && errno != EINTR) error = errno;
  return error;
}

// The rename is only as lasting as the folder's entry; a folder that cannot be flushed is no
// reason to call the picture lost.
void SyncFolder(const std::string& Folder) {
  const int descriptor = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

}  // namespace

HCopyResult WritePictureFile(const std::string& FileName, std::span<const std::uint8_t> Bytes) {
  if (FileName.empty()) return CreateFailure(FileName, ENOENT);
  std::string target;
  if (const int error = FollowLinks(FileName, target); error != 0) return CreateFailure(FileName, error);

  struct stat old {};
  const bool exists = stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return WriteDirectly(FileName, Bytes);
  // A file the user may not write stays, although its folder would let it be replaced.
  if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return CreateFailure(FileName, errno);

  const std::string folder = FolderOf(target);
  std::string temp;
  const int descriptor = CreateTempFile(folder, NameOf(target), temp);
  if (descriptor < 0) return CreateFailure(FileName, errno);
  // The picture takes the place of the old one, owner and access rights included. Only the
  // superuser may hand a file to another owner; for anyone else the replaced picture is theirs.
  if (exists) {
    [[maybe_unused]] const bool ownerKept = fchown(descriptor, old.st_uid, old.st_gid) == 0;
    fchmod(descriptor, old.st_mode & 0777);
  }
  int error = WriteSyncAndClose(descriptor, Bytes);
  if (error == 0 && std::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temp.c_str());
    return WriteFailure(FileName, error);
  }
  SyncFolder(folder);
  return HCopyResult::Success();
}

}  // namespace tavrix
