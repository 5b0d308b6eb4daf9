// Writing an encoded picture to disk with every step checked: an existing picture is replaced by a
// complete new one where that keeps it the file its users know, else written over with its room
// reserved first.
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

HCopyResult NotAFileFailure(const std::string& FileName) {
  return HCopyResult::Failure(PictureFault::NotAFile,
                              "Cannot write the file \"" + FileName + "\": it is neither a regular file nor a device.");
}

// A regular file takes a picture, and a character device (/dev/null) takes the bytes as they come;
// a pipe would hold the program up, and a disk would lose what it holds.
bool TakesAPicture(mode_t Mode) { return S_ISREG(Mode) || S_ISCHR(Mode); }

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

// Flushes Descriptor to the disk; 0 or the errno of the failure. A file system that cannot flush
// on request is not the picture's fault.
int Sync(int Descriptor) {
  if (fsync(Descriptor) == 0 || errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) return 0;
  return errno;
}

// Writes, flushes to the disk and closes the new file Descriptor; 0 or the first errno met.
// Closed in any case.
int WriteSyncAndClose(int Descriptor, std::span<const std::uint8_t> Bytes) {
  int error = PictureWriteHook ? PictureWriteHook(Descriptor, Bytes) : WriteAll(Descriptor, Bytes);
  if (error == 0) error = Sync(Descriptor);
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

// Gives the new file Descriptor the owner, group and rights of Old; false when it cannot have
// them all. Only the superuser may hand a file to another owner, and then the group fails with it;
// a member of the group may still set the group alone.
bool TakeOwnerAndRights(int Descriptor, const struct stat& Old) {
  if (fchown(Descriptor, Old.st_uid, Old.st_gid) != 0) {
    [[maybe_unused]] const bool groupSet = fchown(Descriptor, static_cast<uid_t>(-1), Old.st_gid) == 0;
  }
  // After the owner, whose change clears the set-id bits.
  [[maybe_unused]] const bool rightsSet = fchmod(Descriptor, Old.st_mode & 07777) == 0;
  struct stat now {};
  return fstat(Descriptor, &now) == 0 && now.st_uid == Old.st_uid && now.st_gid == Old.st_gid &&
         (now.st_mode & 07777) == (Old.st_mode & 07777);
}

// What came of putting a new file in the picture's place.
struct Replacement {
  int Error = 0;         // the errno of a failed step; 0 when the picture was replaced
  bool InPlace = false;  // nothing was written: the picture is to be written into its own file
};

// Writes Bytes to a new file beside Target and renames it over Target. Old: the file it replaces,
// or null when there is none. A new file that would not be the one its users know, or that may
// not take Target's place, gives way to a write in place, if there is an old file. No new file
// is left behind but the one that took Target's place.
Replacement ReplaceByNewFile(const std::string& Target, const struct stat* Old, std::span<const std::uint8_t> Bytes) {
  const bool fallback = Old != nullptr;
  // Its other names would keep the old picture.
  if (fallback && Old->st_nlink != 1) return {0, true};
  const std::string folder = FolderOf(Target);
  std::string temp;
  const int descriptor = CreateTempFile(folder, NameOf(Target), temp);
  if (descriptor < 0) return {errno, fallback};
  if (fallback && !TakeOwnerAndRights(descriptor, *Old)) {
    close(descriptor);
    unlink(temp.c_str());
    return {0, true};
  }
  if (const int error = WriteSyncAndClose(descriptor, Bytes); error != 0) {
    unlink(temp.c_str());
    return {error, false};
  }
  // A mount point (EBUSY) or a sticky folder (EPERM) keeps its name.
  if (std::rename(temp.c_str(), Target.c_str()) != 0) {
    const int error = errno;
    unlink(temp.c_str());
    return {error, fallback};
  }
  SyncFolder(folder);
  return {};
}

// Writes Bytes over the regular file Descriptor, which keeps its name, links, owner and rights.
// The room beyond the old picture is reserved first, so a full disk stops the write before the old
// picture is touched; 0 or the errno of the failure.
int WriteInPlace(int Descriptor, std::span<const std::uint8_t> Bytes) {
  struct stat old {};
  if (fstat(Descriptor, &old) != 0) return errno;
  const auto size = static_cast<off_t>(Bytes.size());
  if (size > old.st_size) {
    if (const int error = posix_fallocate(Descriptor, old.st_size, size - old.st_size); error != 0) {
      // A reservation cut short may have left the file longer.
      [[maybe_unused]] const bool cut = ftruncate(Descriptor, old.st_size) == 0;
      return error;
    }
  }
  int error = WriteAll(Descriptor, Bytes);
  if (error == 0 && ftruncate(Descriptor, size) != 0) error = errno;
  if (error == 0) error = Sync(Descriptor);
  return error;
}

// Opens the existing Target for writing without waiting for a pipe's reader; -1 with errno set.
int OpenExisting(const std::string& Target) {
  const int descriptor = open(Target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor >= 0) fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  return descriptor;
}

}  // namespace

HCopyResult WritePictureFile(const std::string& FileName, std::span<const std::uint8_t> Bytes) {
  if (FileName.empty()) return CreateFailure(FileName, ENOENT);
  std::string target;
  if (const int error = FollowLinks(FileName, target); error != 0) return CreateFailure(FileName, error);

  // Looked at before it is opened: what is no regular file or device is not opened at all.
  struct stat old {};
  if (stat(target.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) return CreateFailure(FileName, EISDIR);
    if (!TakesAPicture(old.st_mode)) return NotAFileFailure(FileName);
  } else if (errno != ENOENT) {
    return CreateFailure(FileName, errno);
  }
  // Opening the old picture for writing is also the test that the user may change it.
  const int descriptor = OpenExisting(target);
  if (descriptor < 0) {
    if (errno != ENOENT) return CreateFailure(FileName, errno);
    const Replacement fresh = ReplaceByNewFile(target, nullptr, Bytes);
    return fresh.Error == 0 ? HCopyResult::Success() : CreateFailure(FileName, fresh.Error);
  }
  // It may have changed since it was looked at.
  if (fstat(descriptor, &old) != 0 || !TakesAPicture(old.st_mode)) {
    close(descriptor);
    return NotAFileFailure(FileName);
  }
  int error = 0;
  if (S_ISCHR(old.st_mode)) {
    error = WriteAll(descriptor, Bytes);
  } else {
    const Replacement replaced = ReplaceByNewFile(target, &old, Bytes);
    error = replaced.InPlace ? WriteInPlace(descriptor, Bytes) : replaced.Error;
  }
  if (close(descriptor) != 0 && error == 0 && errno != EINTR) error = errno;
  return error == 0 ? HCopyResult::Success() : WriteFailure(FileName, error);
}

}  // namespace tavrix
