// Writing an encoded picture to disk with every step checked: an existing picture is replaced by a
// complete new one where that keeps it the file its users know, else written over with its room
// reserved first.
#include "foundation/PictureFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <random>
#include <system_error>
#include <vector>

namespace tavrix {

PictureWriteStep PictureWriteHook;
PictureReserveStep PictureReserveHook;
PictureFolderQuery PictureAppendOnlyHook;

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

// A descriptor that is closed with its holder.
class Descriptor {
 public:
  explicit Descriptor(int Fd = -1) : Fd(Fd) {}
  ~Descriptor() { Reset(-1); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return Fd; }
  void Reset(int Other) {
    if (Fd >= 0) close(Fd);
    Fd = Other;
  }

 private:
  int Fd;
};

// Where the picture goes: a name in a folder held open, so no link swapped in on the way to the
// folder can send a later step elsewhere.
struct Place {
  Descriptor Folder;  // the folder, opened as a path only
  std::string Name;   // the entry in it
};

// Opens the folder of Path, counted from the folder From, into At; 0 or the errno. Links on the way
// to the folder are followed as the system follows them; the last name is left to the caller.
int OpenPlace(int From, const std::string& Path, Place& At) {
  const int folder = openat(From, FolderOf(Path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return errno;
  At.Folder.Reset(folder);
  At.Name = NameOf(Path);
  return At.Name.empty() ? EISDIR : 0;
}

// A folder everyone may write to that keeps each entry to its owner (/tmp): there the system
// protects the users from each other's links and files, where the machine asks it to. The rule is
// applied here whatever the machine's setting.
bool SharedSticky(const struct stat& Folder) {
  return (Folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
}

// The entry Entry in Folder is the user's own or the folder owner's, or the folder is not shared.
bool Trusted(const struct stat& Folder, const struct stat& Entry) {
  return Entry.st_uid == geteuid() || Entry.st_uid == Folder.st_uid || !SharedSticky(Folder);
}

// Moves At to what the link at At names, if the system would follow that link for this user;
// 0 or the errno. An entry that is no link any more leaves At as it is, to be looked at again.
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

// The first kMaxTempStem bytes of Name, cut before a character rather than within it: a UTF-8
// character is at most four bytes long, its lead byte followed by up to three of the form 10xxxxxx.
std::string TempStem(const std::string& Name) {
  std::size_t length = std::min(Name.size(), kMaxTempStem);
  for (int back = 0; back < 3 && length > 0 && length < Name.size() &&
                     (static_cast<unsigned char>(Name[length]) & 0xC0) == 0x80;
       ++back)
    --length;
  return Name.substr(0, length);
}

// Opens a new file of its own in Folder, named after Stem, with the rights Mode less the umask;
// the descriptor or -1 with errno set.
int CreateTempFile(int Folder, const std::string& Stem, mode_t Mode, std::string& TempName) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  const std::string stem = TempStem(Stem);
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    std::string suffix(6, ' ');
    for (char& letter : suffix) letter = kLetters[pick(random)];
    TempName = "." + stem + "." + suffix;
    const int descriptor = openat(Folder, TempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Mode);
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
void SyncFolder(int Folder) {
  const int descriptor = openat(Folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

// Gives the new file Descriptor the owner, group and rights of Old; false when it cannot have
// them all, and the new file is then not used. Only the superuser may hand a file to another
// owner; the user may give the group only to a group the user is in.
bool TakeOwnerAndRights(int Descriptor, const struct stat& Old) {
  [[maybe_unused]] const bool ownerSet = fchown(Descriptor, Old.st_uid, Old.st_gid) == 0;
  // After the owner, whose change clears the set-id bits.
  [[maybe_unused]] const bool rightsSet = fchmod(Descriptor, Old.st_mode & 07777) == 0;
  struct stat now {};
  return fstat(Descriptor, &now) == 0 && now.st_uid == Old.st_uid && now.st_gid == Old.st_gid &&
         (now.st_mode & 07777) == (Old.st_mode & 07777);
}

// The file Descriptor has extended attributes, an ACL among them, or may have: a new file would
// not have them, or would have those of its folder's default ACL instead.
bool HasAttributes(int Descriptor) {
  const ssize_t length = flistxattr(Descriptor, nullptr, 0);
  return length > 0 || (length < 0 && errno != ENOTSUP);
}

// Folder (held open as a path only) takes new entries but lets none be renamed or removed
// (chattr +a): a new file made there to take the picture's place could never leave it.
bool AppendOnly(int Folder) {
  if (PictureAppendOnlyHook) return PictureAppendOnlyHook(Folder);
  // statx, unlike FS_IOC_GETFLAGS, reads the flag through a path-only descriptor and needs no
  // right to read the folder.
  struct statx info {};
  return statx(Folder, "", AT_EMPTY_PATH, 0, &info) == 0 && (info.stx_attributes & STATX_ATTR_APPEND) != 0;
}

// A lack of room for a second copy of the picture, where the old picture's own room may suffice.
bool NoRoom(int Errno) { return Errno == ENOSPC || Errno == EDQUOT; }

// What came of putting a new file in the picture's place.
struct Replacement {
  int Error = 0;         // the errno of a failed step; 0 when the picture was replaced
  bool InPlace = false;  // the picture is to be written into its own file instead
};

// Writes Bytes to a new file beside At's entry and renames it over the entry. Old: the file it
// replaces, or null when there is none. A new file that would not be the one its users know, that
// may not take the entry's place or finds no room gives way to a write in place, if there is an
// old file. No new file is left behind but the one that took the entry's place.
Replacement ReplaceByNewFile(const Place& At, const struct stat* Old, std::span<const std::uint8_t> Bytes) {
  const bool fallback = Old != nullptr;
  // Its other names would keep the old picture.
  if (fallback && Old->st_nlink != 1) return {0, true};
  const int folder = At.Folder.Get();
  std::string temp;
  // A replacement is the saver's alone until it has the old picture's owner and rights.
  const int descriptor = CreateTempFile(folder, At.Name, fallback ? 0600 : 0666, temp);
  if (descriptor < 0) return {errno, fallback};
  // An ACL the folder's default gave it would open the picture to users the old one kept out.
  if (fallback && (!TakeOwnerAndRights(descriptor, *Old) || HasAttributes(descriptor))) {
    close(descriptor);
    unlinkat(folder, temp.c_str(), 0);
    return {0, true};
  }
  if (const int error = WriteSyncAndClose(descriptor, Bytes); error != 0) {
    unlinkat(folder, temp.c_str(), 0);
    return {error, fallback && NoRoom(error)};
  }
  // A mount point (EBUSY) or a sticky folder (EPERM) keeps its name.
  if (renameat(folder, temp.c_str(), folder, At.Name.c_str()) != 0) {
    const int error = errno;
    unlinkat(folder, temp.c_str(), 0);
    return {error, fallback};
  }
  SyncFolder(folder);
  return {};
}

// Reserves the room of a picture Length bytes long in its own file Descriptor, now OldLength
// bytes long; 0 or the errno.
int Reserve(int Descriptor, off_t OldLength, off_t Length) {
  if (PictureReserveHook) return PictureReserveHook(Descriptor, Length);
  // The whole length: an old picture with holes needs room where they are, too.
  int error = 0;
  do {
    error = fallocate(Descriptor, 0, 0, Length) == 0 ? 0 : errno;
  } while (error == EINTR);
  // Where the file system reserves nothing, only the growth can be reserved, by writing it.
  if (error == EOPNOTSUPP && Length > OldLength) return posix_fallocate(Descriptor, OldLength, Length - OldLength);
  return error == EOPNOTSUPP ? 0 : error;
}

// Writes Bytes over the regular file Descriptor, which keeps its name, links, owner and rights.
// The room the picture needs is reserved first, so a full disk stops the write before the old
// picture is touched; 0 or the errno of the failure.
int WriteInPlace(int Descriptor, std::span<const std::uint8_t> Bytes) {
  struct stat old {};
  if (fstat(Descriptor, &old) != 0) return errno;
  const auto size = static_cast<off_t>(Bytes.size());
  if (size > 0) {
    if (const int error = Reserve(Descriptor, old.st_size, size); error != 0) {
      // A reservation cut short may have left the file longer (ext4, or the C library's by writing).
      [[maybe_unused]] const bool cut = ftruncate(Descriptor, old.st_size) == 0;
      return error;
    }
  }
  int error = WriteAll(Descriptor, Bytes);
  if (error == 0 && ftruncate(Descriptor, size) != 0) error = errno;
  if (error == 0) error = Sync(Descriptor);
  return error;
}

// Makes the picture under its own name in a folder where no other name could be renamed or
// removed again; FileName and the result as for WritePictureFile. Retry: the name was taken since
// it was looked at.
HCopyResult CreateInPlace(const Place& At, const std::string& FileName, std::span<const std::uint8_t> Bytes,
                          bool& Retry) {
  const int folder = At.Folder.Get();
  const int descriptor =
      openat(folder, At.Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    Retry = errno == EEXIST;
    return CreateFailure(FileName, errno);
  }
  int error = WriteInPlace(descriptor, Bytes);
  // The folder may refuse to let a failed picture go; then at least no part of one poses as it.
  if (error != 0 && unlinkat(folder, At.Name.c_str(), 0) != 0) {
    [[maybe_unused]] const bool emptied = ftruncate(descriptor, 0) == 0;
  }
  if (close(descriptor) != 0 && error == 0 && errno != EINTR) error = errno;
  return error == 0 ? HCopyResult::Success() : WriteFailure(FileName, error);
}

// Writes Bytes into the picture's place At, whose entry Entry is no link, or makes it where
// Entry is null; FileName and the result as for WritePictureFile. Retry: the entry changed since
// it was looked at.
HCopyResult WriteAt(const Place& At, const struct stat* Entry, const std::string& FileName,
                    std::span<const std::uint8_t> Bytes, bool& Retry) {
  if (Entry == nullptr) {
    if (AppendOnly(At.Folder.Get())) return CreateInPlace(At, FileName, Bytes, Retry);
    const Replacement fresh = ReplaceByNewFile(At, nullptr, Bytes);
    return fresh.Error == 0 ? HCopyResult::Success() : CreateFailure(FileName, fresh.Error);
  }
  // Looked at before it is opened: what is no regular file or device is not opened at all.
  if (S_ISDIR(Entry->st_mode)) return CreateFailure(FileName, EISDIR);
  if (!TakesAPicture(Entry->st_mode)) return NotAFileFailure(FileName);
  const int folder = At.Folder.Get();
  // Opening the old picture for writing is also the test that the user may change it; without
  // waiting for a pipe's reader, and never through a link put there meanwhile.
  const int descriptor = openat(folder, At.Name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor < 0) {
    Retry = errno == ELOOP || errno == ENOENT;
    return CreateFailure(FileName, errno);
  }
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  // It may have changed since it was looked at.
  struct stat old {}, where {};
  if (fstat(descriptor, &old) != 0 || !TakesAPicture(old.st_mode)) {
    close(descriptor);
    return NotAFileFailure(FileName);
  }
  // Another user's file in a shared sticky folder may be a trap laid for the saver.
  if (S_ISREG(old.st_mode) && (fstat(folder, &where) != 0 || !Trusted(where, old))) {
    close(descriptor);
    return CreateFailure(FileName, EACCES);
  }
  int error = 0;
  if (S_ISCHR(old.st_mode)) {
    error = WriteAll(descriptor, Bytes);
  } else {
    // Its ACL and extended attributes stay with its own file, as its other names do.
    const Replacement replaced =
        HasAttributes(descriptor) || AppendOnly(folder) ? Replacement{0, true} : ReplaceByNewFile(At, &old, Bytes);
    error = replaced.InPlace ? WriteInPlace(descriptor, Bytes) : replaced.Error;
  }
  if (close(descriptor) != 0 && error == 0 && errno != EINTR) error = errno;
  return error == 0 ? HCopyResult::Success() : WriteFailure(FileName, error);
}

// Holds SIGXFSZ back from the calling thread while it lives. A write past the file size limit
// raises it, and its default ends the program, whatever is saved: held back, the limit shows as
// the write's EFBIG, which is reported as any other failure. The signal the save raised is taken
// back; one the caller had pending before stays.
class SizeSignalHeld {
 public:
  SizeSignalHeld() {
    sigemptyset(&Size);
    sigaddset(&Size, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &Size, &Saved);
    WasPending = Pending();
  }
  ~SizeSignalHeld() {
    const timespec now{};
    if (!WasPending && Pending()) sigtimedwait(&Size, nullptr, &now);
    pthread_sigmask(SIG_SETMASK, &Saved, nullptr);
  }
  SizeSignalHeld(const SizeSignalHeld&) = delete;
  SizeSignalHeld& operator=(const SizeSignalHeld&) = delete;

 private:
  static bool Pending() {
    sigset_t pending;
    return sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1;
  }

  sigset_t Size{};          // SIGXFSZ alone
  sigset_t Saved{};         // the thread's mask before
  bool WasPending = false;  // the caller's own SIGXFSZ was waiting already
};

}  // namespace

HCopyResult WritePictureFile(const std::string& FileName, std::span<const std::uint8_t> Bytes) {
  if (FileName.empty()) return CreateFailure(FileName, ENOENT);
  const SizeSignalHeld held;
  Place at;
  if (const int error = OpenPlace(AT_FDCWD, FileName, at); error != 0) return CreateFailure(FileName, error);
  // Each link followed, and each change met between looking and opening, counts as a hop.
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat entry {};
    const bool exists = fstatat(at.Folder.Get(), at.Name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) return CreateFailure(FileName, errno);
    if (exists && S_ISLNK(entry.st_mode)) {
      if (const int error = FollowLink(at); error != 0) return CreateFailure(FileName, error);
      continue;
    }
    bool retry = false;
    HCopyResult result = WriteAt(at, exists ? &entry : nullptr, FileName, Bytes, retry);
    if (!retry) return result;
  }
  return CreateFailure(FileName, ELOOP);
}

}  // namespace tavrix
