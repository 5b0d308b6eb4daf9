// Writing an encoded picture to disk with every step checked: an existing picture is replaced by a
// complete new one that carries everything the old one had, else written over with its old bytes
// kept until the new ones are on the disk.
#include "foundation/PictureFile.h"

#include "foundation/Sha256.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <random>
#include <system_error>
#include <tuple>
#include <vector>

namespace tavrix {

PictureWriteStep PictureWriteHook;
PictureReserveStep PictureReserveHook;
PictureFolderQuery PictureAppendOnlyHook;
PictureCallStep PictureCallHook;
std::chrono::milliseconds PictureLockWait = std::chrono::seconds(10);

namespace {

constexpr int kMaxLinkHops = 40;             // as the kernel allows, before ELOOP
constexpr std::size_t kMaxTempStem = 200;    // bytes of the target's name kept in the temporary name
constexpr int kTempAttempts = 100;           // names tried before giving up
constexpr std::string_view kTempMark = "tavrix-";  // after the stem: tells the saver's own temporary names
constexpr std::size_t kTempLetters = 6;      // random letters that end a temporary name
constexpr const char* kCapability = "security.capability";  // a file's capabilities, as setcap gives them
constexpr timespec kLockPoll{0, 10'000'000};  // between two tries of the lock of a picture another save holds
// How a picture is opened: without waiting for a pipe's reader or a lease's holder, and never
// through a link put at its name meanwhile.
constexpr int kPictureOpen = O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW;

// Outcomes of taking the lock of a picture that are no error of the system's.
constexpr int kPictureMoved = -1;  // another file took the picture's name meanwhile: the save starts again
constexpr int kPictureHeld = -2;   // another save held it for longer than PictureLockWait

std::string FileErrorText(const char* What, const std::string& FileName, int Errno) {
  return std::string(What) + " \"" + FileName + "\": " + std::generic_category().message(Errno);
}

HCopyResult CreateFailure(const std::string& FileName, int Errno) {
  return HCopyResult::Failure(FileErrorText("Cannot create the file", FileName, Errno), Errno);
}

HCopyResult WriteFailure(const std::string& FileName, int Errno) {
  return HCopyResult::Failure(FileErrorText("Cannot write the file", FileName, Errno), Errno);
}

// An errno a test puts in place of the system call Call, or 0 to make it.
int Injected(std::string_view Call) { return PictureCallHook ? PictureCallHook(Call) : 0; }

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
  Descriptor(Descriptor&& Other) noexcept : Fd(std::exchange(Other.Fd, -1)) {}
  int Get() const { return Fd; }
  // Hands the descriptor over to the caller, who closes it.
  int Release() { return std::exchange(Fd, -1); }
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

// A and B are one file.
bool SameFile(const struct stat& A, const struct stat& B) { return A.st_dev == B.st_dev && A.st_ino == B.st_ino; }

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

// Tries temporary names after Stem, "." Stem ".tavrix-" and six letters, until Attempt(name) gives
// an answer other than EEXIST; that answer, with Name the name it was given.
template <class Try>
int WithTempName(const std::string& Stem, std::string& Name, Try&& Attempt) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  const std::string stem = TempStem(Stem);
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    std::string suffix(kTempLetters, ' ');
    for (char& letter : suffix) letter = kLetters[pick(random)];
    Name = "." + stem + "." + std::string(kTempMark) + suffix;
    if (const int error = Attempt(Name); error != EEXIST) return error;
  }
  return EEXIST;
}

// Writes all of Bytes to Descriptor; 0 or the errno. Call: the step's name for PictureCallHook.
int WriteAll(int Descriptor, std::span<const std::uint8_t> Bytes, std::string_view Call = "write") {
  while (!Bytes.empty()) {
    if (const int error = Injected(Call); error != 0) return error;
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
// on request is not the picture's fault. Call: the step's name for PictureCallHook.
int Sync(int Descriptor, std::string_view Call = "fsync") {
  if (const int error = Injected(Call); error != 0) return error;
  if (fsync(Descriptor) == 0 || errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) return 0;
  return errno;
}

// The rename is only as lasting as the folder's entry; a folder that cannot be flushed is no
// reason to call the picture lost.
void SyncFolder(int Folder) {
  const int descriptor = openat(Folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

// EFBIG where Size bytes go past the process's file size limit: the save is refused before a byte
// is written, instead of stopping at the limit with the picture half written.
int BeyondSizeLimit(std::size_t Size) {
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
  return Size > limit.rlim_cur ? EFBIG : 0;
}

// Lets the calling process write files of Size bytes while it lives, where its soft file size
// limit is lower and its hard one allows it, and puts the soft limit back then. Reached: the limit
// allows Size bytes, else writing them fails with EFBIG.
class SizeLimitRaised {
 public:
  explicit SizeLimitRaised(std::size_t Size) {
    Reached = getrlimit(RLIMIT_FSIZE, &Saved) != 0 || Saved.rlim_cur == RLIM_INFINITY || Size <= Saved.rlim_cur;
    if (Reached || (Saved.rlim_max != RLIM_INFINITY && Size > Saved.rlim_max)) return;
    const rlimit raised{static_cast<rlim_t>(Size), Saved.rlim_max};
    Raised = Reached = setrlimit(RLIMIT_FSIZE, &raised) == 0;
  }
  ~SizeLimitRaised() {
    if (Raised) setrlimit(RLIMIT_FSIZE, &Saved);
  }
  SizeLimitRaised(const SizeLimitRaised&) = delete;
  SizeLimitRaised& operator=(const SizeLimitRaised&) = delete;

  bool Reached = false;

 private:
  rlimit Saved{};       // the limit before
  bool Raised = false;  // the soft limit was raised and is to be put back
};

// Gives the file Descriptor, which has no name, the name Name in Folder; 0 or the errno (EEXIST
// where the name is taken). Through /proc, as a plain user may; else AT_EMPTY_PATH.
int LinkUnnamed(int Descriptor, int Folder, const std::string& Name) {
  if (const int error = Injected("linkat"); error != 0) return error;
  const std::string self = "/proc/self/fd/" + std::to_string(Descriptor);
  if (linkat(AT_FDCWD, self.c_str(), Folder, Name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  const int error = errno;
  if (error == EEXIST) return error;
  return linkat(Descriptor, "", Folder, Name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : error;
}

// Makes the file Name in Folder, of the rights Mode less the umask, opened with Flags, and holds it
// (flock) while Fd is open, so that a clean-up tells it from what a killed save left; 0, or the
// errno (EEXIST also where a clean-up took the name in the moment between making it and holding
// it: another name is to be tried). Call: the hold's name for PictureCallHook.
int CreateHeld(int Folder, const std::string& Name, int Flags, mode_t Mode, Descriptor& Fd, std::string_view Call) {
  Fd.Reset(openat(Folder, Name.c_str(), Flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, Mode));
  if (Fd.Get() < 0) return errno;
  if (Injected(Call) == 0) flock(Fd.Get(), LOCK_EX);
  struct stat file {}, named {};
  if (fstat(Fd.Get(), &file) == 0 && fstatat(Folder, Name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      SameFile(file, named))
    return 0;
  Fd.Reset(-1);
  return EEXIST;
}

// The names in Folder, opened as a path only.
std::vector<std::string> NamesIn(int Folder) {
  std::vector<std::string> names;
  const int listing = openat(Folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return names;
  DIR* folder = fdopendir(listing);
  if (folder == nullptr) {
    close(listing);
    return names;
  }
  while (const dirent* entry = readdir(folder)) names.emplace_back(entry->d_name);
  closedir(folder);
  return names;
}

// Holds the regular file Name in Folder (flock), as a save holds its temporary file or its copy
// while it lives, where no save does; Info its status. False where one does, or it is none.
bool HoldUnused(int Folder, const std::string& Name, Descriptor& File, struct stat& Info) {
  // A file the user may only write is held as well.
  File.Reset(openat(Folder, Name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (File.Get() < 0) File.Reset(openat(Folder, Name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat named {};
  return File.Get() >= 0 && fstat(File.Get(), &Info) == 0 && S_ISREG(Info.st_mode) &&
         flock(File.Get(), LOCK_EX | LOCK_NB) == 0 &&
         fstatat(Folder, Name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(Info, named);
}

// Removes the temporary names of the picture Name in Folder that a save killed between naming its
// new file and renaming it left there: files of Owner's, the picture's owner, or the saver's, with
// one name each, that no save holds.
void RemoveLeftovers(int Folder, const std::string& Name, uid_t Owner) {
  const std::string prefix = "." + TempStem(Name) + "." + std::string(kTempMark);
  for (const std::string& name : NamesIn(Folder)) {
    if (name.size() != prefix.size() + kTempLetters || !name.starts_with(prefix)) continue;
    Descriptor file;
    struct stat info {};
    if (HoldUnused(Folder, name, file, info) && (info.st_uid == Owner || info.st_uid == geteuid()) &&
        info.st_nlink == 1)
      unlinkat(Folder, name.c_str(), 0);
  }
}

// A new file in the picture's folder: without a name until it is complete where the file system
// allows it (O_TMPFILE), so that a kill leaves nothing of it, else under a temporary name. It is
// removed again unless it takes the picture's place.
class NewFile {
 public:
  NewFile(int Folder, std::string Stem) : Folder(Folder), Stem(std::move(Stem)) {}
  ~NewFile() {
    if (Fd >= 0) close(Fd);
    if (!Name.empty()) unlinkat(Folder, Name.c_str(), 0);
  }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  // Opens it with the rights Mode less the umask; 0 or the errno. MayName: where the file system
  // makes no file without a name, one is made under a temporary name; else that fails with
  // EOPNOTSUPP.
  int Open(mode_t Mode, bool MayName) {
    int error = Injected("O_TMPFILE");
    if (error == 0) {
      Fd = openat(Folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, Mode);
      error = Fd >= 0 ? 0 : errno;
    }
    // A kernel or file system that knows no O_TMPFILE.
    if (error == EOPNOTSUPP || error == EISDIR || error == EINVAL) {
      if (!MayName) return EOPNOTSUPP;
      if ((error = Injected("openat")) != 0) return error;
      return WithTempName(Stem, Name, [this, Mode](const std::string& Temp) {
        Descriptor file;
        const int error = CreateHeld(Folder, Temp, O_WRONLY, Mode, file, "flock");
        Fd = file.Release();
        return error;
      });
    }
    if (error == 0) Hold();
    return error;
  }
  int Get() const { return Fd; }

  // Writes Bytes and flushes them to the disk; 0 or the errno of the failure.
  int Write(std::span<const std::uint8_t> Bytes) const {
    const int error = PictureWriteHook ? PictureWriteHook(Fd, Bytes) : WriteAll(Fd, Bytes);
    return error != 0 ? error : Sync(Fd);
  }

  // Puts it at the entry Target, replacing what is there where Replace, else failing with EEXIST
  // where the entry is taken by now; 0 or the errno.
  int TakePlace(const std::string& Target, bool Replace) {
    if (Name.empty() && !Replace) return LinkUnnamed(Fd, Folder, Target);
    // No link replaces an entry: a file without a name gets one for a moment, to be renamed.
    if (Name.empty()) {
      std::string temp;
      if (const int error =
              WithTempName(Stem, temp, [this](const std::string& Temp) { return LinkUnnamed(Fd, Folder, Temp); });
          error != 0)
        return error;
      Name = temp;
    }
    if (const int error = Injected("renameat"); error != 0) return error;
    if (const int error = Rename(Target, Replace); error != 0) return error;
    Name.clear();
    return 0;
  }

 private:
  // Renames it from its temporary name to Target, over what is there where Replace, else only
  // where Target is free (EEXIST); 0 or the errno.
  int Rename(const std::string& Target, bool Replace) const {
    if (Replace) return renameat(Folder, Name.c_str(), Folder, Target.c_str()) == 0 ? 0 : errno;
    if (renameat2(Folder, Name.c_str(), Folder, Target.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without such a rename: a second name, which never takes a name that is taken,
    // and then the first goes.
    if (linkat(Folder, Name.c_str(), Folder, Target.c_str(), 0) != 0) return errno;
    unlinkat(Folder, Name.c_str(), 0);
    return 0;
  }

  // Held while the save lives: a later save tells a name this one leaves by its kill from one that
  // is in use.
  void Hold() const {
    if (Injected("flock") == 0) flock(Fd, LOCK_EX);
  }

  int Fd = -1;
  int Folder;        // the picture's folder, opened as a path only
  std::string Stem;  // the picture's name, which a temporary name starts with
  std::string Name;  // its temporary name while it has one
};

// Every extended attribute of a file the user may read, an ACL among them, by name.
using Attributes = std::map<std::string, std::string>;

// Reads the extended attributes of Descriptor into Out; 0 or the errno. A file system without
// them has none.
int ReadAttributes(int Descriptor, Attributes& Out) {
  // A list or value that grows between asking its size and reading it fails with ERANGE.
  for (int attempt = 0; attempt < 8; ++attempt) {
    Out.clear();
    if (const int error = Injected("flistxattr"); error != 0) return error;
    ssize_t length = flistxattr(Descriptor, nullptr, 0);
    if (length < 0) return errno == ENOTSUP ? 0 : errno;
    std::string names(static_cast<std::size_t>(length), '\0');
    if (length > 0 && (length = flistxattr(Descriptor, names.data(), names.size())) < 0) {
      if (errno == ERANGE) continue;
      return errno;
    }
    names.resize(static_cast<std::size_t>(length));
    bool grown = false;
    for (std::size_t at = 0; at < names.size() && !grown; at = names.find('\0', at) + 1) {
      const char* name = names.c_str() + at;
      ssize_t size = fgetxattr(Descriptor, name, nullptr, 0);
      std::string value(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
      if (size > 0) size = fgetxattr(Descriptor, name, value.data(), value.size());
      if (size < 0 && errno == ENODATA) continue;  // removed meanwhile
      if (size < 0 && errno == ERANGE) grown = true;
      if (size < 0 && !grown) return errno;
      value.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
      Out.emplace(name, std::move(value));
    }
    if (!grown) return 0;
  }
  return ERANGE;
}

// Before its bytes: gives the new file Descriptor the owner and group of Old, the old picture,
// and takes from it every extended attribute the old picture has not (Wanted are the old one's),
// so that it is never open to other users than the old picture; false where it cannot be had, and
// the new file is then not used. Only the superuser may hand a file to another owner; the user may
// give the group only to a group the user is in.
bool TakeOwner(int Descriptor, const struct stat& Old, const Attributes& Wanted) {
  if (fchown(Descriptor, Old.st_uid, Old.st_gid) != 0) return false;
  Attributes has;
  if (ReadAttributes(Descriptor, has) != 0) return false;
  // What the folder's default ACL or the security module gave it.
  for (const auto& [name, value] : has)
    if (!Wanted.contains(name) && fremovexattr(Descriptor, name.c_str()) != 0) return false;
  return true;
}

// After its last byte, which would have taken them: gives the new file Descriptor the extended
// attributes Wanted of the old picture Old, then its rights, set-id bits included, then its file
// capabilities, and reads everything back: that alone tells whether each took, as the system
// strips some without an error; false where it cannot have it all exactly, and the new file is
// then not used. The user may set security.* attributes only as the system's security module
// allows, file capabilities only with CAP_SETFCAP.
bool TakeRights(int Descriptor, const struct stat& Old, const Attributes& Wanted) {
  Attributes has;
  if (ReadAttributes(Descriptor, has) != 0) return false;
  const auto give = [Descriptor](const std::string& Name, const std::string& Value) {
    if (Injected("fsetxattr") == 0) fsetxattr(Descriptor, Name.c_str(), Value.data(), Value.size(), 0);
  };
  for (const auto& [name, value] : Wanted) {
    const auto there = has.find(name);
    if (name != kCapability && (there == has.end() || there->second != value)) give(name, value);
  }
  // After the ACL, which sets the group's bits.
  if (Injected("fchmod") == 0) fchmod(Descriptor, Old.st_mode & 07777);
  if (const auto capability = Wanted.find(kCapability); capability != Wanted.end()) give(kCapability, capability->second);
  struct stat now {};
  Attributes back;
  return fstat(Descriptor, &now) == 0 && now.st_uid == Old.st_uid && now.st_gid == Old.st_gid &&
         (now.st_mode & 07777) == (Old.st_mode & 07777) && ReadAttributes(Descriptor, back) == 0 && back == Wanted;
}

// What writing into a file, cutting it or reserving room in it takes from it, the kernel's rule:
// the set-uid bit, the set-gid bit where the group may run it, and (not in the mode) its file
// capabilities.
mode_t TakenByWrite(mode_t Mode) { return (Mode & S_ISUID) | ((Mode & S_IXGRP) != 0 ? Mode & S_ISGID : 0); }

// The calling thread holds Capability in its effective set.
bool Capable(int Capability) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
  return syscall(SYS_capget, &header, data) == 0 &&
         (data[CAP_TO_INDEX(Capability)].effective & CAP_TO_MASK(Capability)) != 0;
}

// The user is in the group Group, the one files are made with or a supplementary one.
bool InGroup(gid_t Group) {
  if (getegid() == Group) return true;
  const int count = getgroups(0, nullptr);
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
  return count > 0 && getgroups(count, groups.data()) == count &&
         std::find(groups.begin(), groups.end(), Group) != groups.end();
}

// What the old picture has that a write into it takes: its rights and its file capabilities.
struct Privileges {
  mode_t Mode = 0;                        // its rights, set-id bits included
  std::optional<std::string> Capability;  // its file capabilities, where it has any
};

// Reads the file capabilities of Descriptor into Capability, none where it has none; 0 or the errno.
int ReadCapability(int Descriptor, std::optional<std::string>& Capability) {
  char value[64];  // more than the longest capability set the system knows (24 bytes)
  const ssize_t size = fgetxattr(Descriptor, kCapability, value, sizeof value);
  Capability.reset();
  if (size >= 0) Capability.emplace(value, static_cast<std::size_t>(size));
  return size >= 0 || errno == ENODATA || errno == ENOTSUP ? 0 : errno;
}

// Descriptor has the rights and capabilities Had.
bool Holds(int Descriptor, const Privileges& Had) {
  struct stat now {};
  std::optional<std::string> capability;
  return fstat(Descriptor, &now) == 0 && (now.st_mode & 07777) == Had.Mode &&
         ReadCapability(Descriptor, capability) == 0 && capability == Had.Capability;
}

// Before the old picture Descriptor (Old) is written into: reads into Had what a write takes from
// it, and makes sure the user may give that back, by giving it again as it is; 0, or the errno of
// the refusal, with the picture as it was. Rights are the owner's (or CAP_FOWNER's) to give, and a
// set-gid bit given by one outside the group and without CAP_FSETID is stripped without an error,
// so it is not tried; file capabilities take CAP_SETFCAP.
int MayGiveBack(int Descriptor, const struct stat& Old, Privileges& Had) {
  Had.Mode = Old.st_mode & 07777;
  if (const int error = ReadCapability(Descriptor, Had.Capability); error != 0) return error;
  if (TakenByWrite(Old.st_mode) != 0) {
    if ((Old.st_mode & S_ISGID) != 0 && !InGroup(Old.st_gid) && !Capable(CAP_FSETID)) return EPERM;
    if (fchmod(Descriptor, Had.Mode) != 0) return errno;
  }
  const std::optional<std::string>& capability = Had.Capability;
  if (capability && fsetxattr(Descriptor, kCapability, capability->data(), capability->size(), XATTR_REPLACE) != 0)
    return errno;
  return 0;
}

// After the last byte written into the picture Descriptor: gives back the rights and capabilities
// Had that writing took, read back to be sure, flushed; 0 or the errno of the failure.
int GiveBack(int Descriptor, const Privileges& Had) {
  if (Holds(Descriptor, Had)) return 0;
  // The read-back tells whether they took.
  if (Injected("fchmod") == 0) fchmod(Descriptor, Had.Mode);
  const std::optional<std::string>& capability = Had.Capability;
  if (capability) fsetxattr(Descriptor, kCapability, capability->data(), capability->size(), 0);
  return Holds(Descriptor, Had) ? Sync(Descriptor) : EPERM;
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

// Locks the picture File, At's entry, against the other saves of it, waiting up to PictureLockWait
// for one that holds it, and makes sure the entry is File still; 0 with Old, File as it is then,
// kPictureMoved, kPictureHeld, or the errno. The lock lasts while File is open, and is one of the
// open file, so two saves of one program exclude each other as two programs do. A file system that
// knows no such lock gives none.
int HoldPicture(const Place& At, int File, struct stat& Old) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  const auto until = std::chrono::steady_clock::now() + PictureLockWait;
  for (;;) {
    int error = Injected("F_OFD_SETLK");
    if (error == 0 && fcntl(File, F_OFD_SETLK, &whole) != 0) error = errno;
    if (error != EAGAIN && error != EACCES) break;
    if (std::chrono::steady_clock::now() >= until) return kPictureHeld;
    nanosleep(&kLockPoll, nullptr);
  }
  struct stat entry {};
  if (fstat(File, &Old) != 0) return errno;
  if (fstatat(At.Folder.Get(), At.Name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(entry, Old))
    return kPictureMoved;
  return 0;
}

// What came of putting a new file in the picture's place.
struct Replacement {
  int Error = 0;         // the errno of a failed step; 0 when the picture was replaced
  bool InPlace = false;  // no new file can keep the picture: it is to be written into its own file
};

// Writes Bytes to a new file in At's folder and puts it in the place of At's entry, the file Old
// (its descriptor OldFile). A new file that cannot be the one its users know (the picture has
// other names, the folder takes no new file from the user or lets no entry go, owner, group,
// rights or attributes cannot be carried) gives way to a write in place; a lack of room or any
// other failure fails the save with the old picture as it was, and so does a save writing into it
// for longer than PictureLockWait (kPictureHeld); where another file took the entry meanwhile, that
// is kPictureMoved. No new file is left behind but the one that took the entry's place.
Replacement ReplaceByNewFile(const Place& At, const struct stat& Old, int OldFile, std::span<const std::uint8_t> Bytes) {
  // Its other names would keep the old picture; a folder that lets no entry go would keep it too.
  if (Old.st_nlink != 1 || AppendOnly(At.Folder.Get())) return {0, true};
  // What cannot be read cannot be carried.
  Attributes attributes;
  if (ReadAttributes(OldFile, attributes) != 0) return {0, true};
  RemoveLeftovers(At.Folder.Get(), At.Name, Old.st_uid);
  NewFile fresh(At.Folder.Get(), At.Name);
  // A replacement is the saver's alone until it has the old picture's owner and rights.
  if (const int error = fresh.Open(0600, true); error != 0) return {error, error == EACCES || error == EPERM};
  if (!TakeOwner(fresh.Get(), Old, attributes)) return {0, true};
  if (const int error = fresh.Write(Bytes); error != 0) return {error, false};
  if (!TakeRights(fresh.Get(), Old, attributes)) return {0, true};
  // A save writing into the old picture ends first; where another file has taken its name by then,
  // the save starts again from that one.
  struct stat now {};
  if (const int error = HoldPicture(At, OldFile, now); error != 0) return {error, false};
  // A mount point (EBUSY) or a sticky folder (EPERM) keeps its name.
  if (const int error = fresh.TakePlace(At.Name, true); error != 0)
    return {error, error == EBUSY || error == EPERM || error == EACCES};
  SyncFolder(At.Folder.Get());
  return {};
}

// Reserves the room of a picture Length bytes long in its own file Descriptor, now OldLength
// bytes long; 0 or the errno.
int Reserve(int Descriptor, off_t OldLength, off_t Length) {
  if (PictureReserveHook) return PictureReserveHook(Descriptor, Length);
  if (const int error = Injected("fallocate"); error != 0) return error;
  // The whole length: an old picture with holes needs room where they are, too.
  int error = 0;
  do {
    error = fallocate(Descriptor, 0, 0, Length) == 0 ? 0 : errno;
  } while (error == EINTR);
  // Where the file system reserves nothing, only the growth can be reserved, by writing it.
  if (error == EOPNOTSUPP && Length > OldLength) return posix_fallocate(Descriptor, OldLength, Length - OldLength);
  return error == EOPNOTSUPP ? 0 : error;
}

// Writes Bytes over the start of Descriptor; 0 or the errno. Call as for WriteAll.
int WriteFromStart(int Descriptor, std::span<const std::uint8_t> Bytes, std::string_view Call = "write") {
  return lseek(Descriptor, 0, SEEK_SET) != 0 ? errno : WriteAll(Descriptor, Bytes, Call);
}

// Writes Bytes into the regular file Descriptor and cuts it to their length, flushed; 0 or the
// errno. Room for them is reserved first; a reservation that fails leaves the file as long as it
// was, OldLength bytes, and its bytes untouched. Dirty: how many bytes from its start may have
// changed, where its length may have; -1 where the file is as it was.
int Overwrite(int Descriptor, off_t OldLength, std::span<const std::uint8_t> Bytes, off_t& Dirty) {
  const auto size = static_cast<off_t>(Bytes.size());
  const off_t whole = std::max(size, OldLength);
  Dirty = -1;
  if (size > 0) {
    if (const int error = Reserve(Descriptor, OldLength, size); error != 0) {
      // A reservation cut short may have left the file longer (ext4, or the C library's by writing).
      Dirty = ftruncate(Descriptor, OldLength) == 0 ? -1 : 0;
      return error;
    }
  }
  if (const int error = WriteFromStart(Descriptor, Bytes); error != 0) {
    // The bytes written before the failure.
    const off_t written = lseek(Descriptor, 0, SEEK_CUR);
    Dirty = written < 0 ? whole : written;
    return error;
  }
  Dirty = whole;
  if (const int error = Injected("ftruncate"); error != 0) return error;
  if (ftruncate(Descriptor, size) != 0) return errno;
  return Sync(Descriptor);
}

// Writes the first Dirty bytes of Old, the old picture, back into Descriptor and gives it Old's
// length, flushed; 0 or the errno. Once more where the disk had no room: a copy-on-write disk
// (btrfs) finds room for the old bytes once it has let go of the blocks the new ones took.
int PutBack(int Descriptor, const std::string& Old, off_t Dirty) {
  const std::span<const std::uint8_t> back(reinterpret_cast<const std::uint8_t*>(Old.data()),
                                           std::min(Old.size(), static_cast<std::size_t>(Dirty)));
  int error = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    error = WriteFromStart(Descriptor, back, "write back");
    if (error == 0 && ftruncate(Descriptor, static_cast<off_t>(Old.size())) != 0) error = errno;
    if (error == 0) error = Sync(Descriptor, "fsync back");
    if (error != ENOSPC && error != EDQUOT) return error;
    syncfs(Descriptor);
  }
  return error;
}

// Reads the whole file Descriptor into Bytes; 0 or the errno.
int ReadWhole(int Descriptor, std::string& Bytes) {
  Bytes.clear();
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t got = pread(Descriptor, buffer, sizeof buffer, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    Bytes.append(buffer, static_cast<std::size_t>(got));
    at += got;
  }
}

// A place for copies of old pictures: the folder Base, which exists, and the folders Rest in it,
// made where they are missing.
struct CopyPlace {
  std::string Base;
  std::string Rest;
};

// Where copies of old pictures outlive the program and a restart of the machine, in the order they
// are tried: the user's cache folder, as XDG_CACHE_HOME or HOME name it, the one in the home the
// system knows for the user, which HOME need not be (sudo leaves the caller's), then a folder of
// the user's in the system's folder for such files.
std::vector<CopyPlace> CopyPlaces() {
  std::vector<CopyPlace> places;
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  if (cache != nullptr && cache[0] == '/') places.push_back({cache, "tavrix"});
  if (home != nullptr && home[0] == '/') places.push_back({home, ".cache/tavrix"});
  passwd entry{};
  passwd* user = nullptr;
  std::vector<char> text(16384);
  if (getpwuid_r(geteuid(), &entry, text.data(), text.size(), &user) == 0 && user != nullptr &&
      user->pw_dir[0] == '/' && (home == nullptr || std::string_view(home) != user->pw_dir))
    places.push_back({user->pw_dir, ".cache/tavrix"});
  places.push_back({"/var/tmp", "tavrix-" + std::to_string(geteuid())});
  return places;
}

// Folder may hold the copies of old pictures (Own), or a folder on the way to them: it is the
// user's, or the superuser's on the way, and no one else may change it; a folder on the way may be
// one everyone writes to where each keeps to their own entries (/var/tmp).
bool UsersAlone(const struct stat& Folder, bool Own) {
  const bool writable = (Folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  if (Own) return Folder.st_uid == geteuid() && !writable;
  return (Folder.st_uid == geteuid() || Folder.st_uid == 0) && (!writable || (Folder.st_mode & S_ISVTX) != 0);
}

// Adds the names Path is made of, from the first, to Names.
void AppendNames(const std::string& Path, std::vector<std::string>& Names) {
  for (std::size_t from = 0; from < Path.size();) {
    const std::size_t to = std::min(Path.find('/', from), Path.size());
    if (to > from) Names.push_back(Path.substr(from, to - from));
    from = to + 1;
  }
}

// Opens At's folder, as a path only, into Folder, with Path its name, as ssh checks its own: it must
// be the user's alone, and each folder above it the user's or the superuser's, which no one else
// may change; where Make, the folders of At.Rest are made, for the user alone, where they are
// missing, and no link is followed there. Nothing is made in a folder that is not so. 0 or the
// errno (EACCES for a folder that is not so).
int OpenCopyFolder(const CopyPlace& At, Descriptor& Folder, std::string& Path, bool Make) {
  Path = At.Base + "/" + At.Rest;
  char* real = realpath(At.Base.c_str(), nullptr);
  if (real == nullptr) return errno;
  const std::string base = real;
  std::free(real);
  Path = (base == "/" ? "" : base) + "/" + At.Rest;
  std::vector<std::string> names;
  AppendNames(base, names);
  const std::size_t made = names.size();  // Base's folders come first, and are not made
  AppendNames(At.Rest, names);
  // Each folder is held open while the next is looked at: none can be swapped for another.
  Folder.Reset(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (Folder.Get() < 0) return errno;
  for (std::size_t at = 0;; ++at) {
    struct stat info {};
    if (fstat(Folder.Get(), &info) != 0) return errno;
    if (!UsersAlone(info, at == names.size())) return EACCES;
    if (at == names.size()) return 0;
    const char* name = names[at].c_str();
    if (Make && at >= made && mkdirat(Folder.Get(), name, 0700) != 0 && errno != EEXIST) return errno;
    const int next = openat(Folder.Get(), name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) return errno;
    Folder.Reset(next);
  }
}

// A folder for copies of old pictures that passed OpenCopyFolder's check.
struct CopyFolder {
  Descriptor Folder;  // opened as a path only
  std::string Path;   // its name
};

// Those of CopyPlaces() that exist and pass the check, each folder once.
std::vector<CopyFolder> ExistingCopyFolders() {
  std::vector<CopyFolder> folders;
  std::vector<std::pair<dev_t, ino_t>> seen;
  for (const CopyPlace& at : CopyPlaces()) {
    CopyFolder folder;
    struct stat info {};
    if (OpenCopyFolder(at, folder.Folder, folder.Path, false) != 0 || fstat(folder.Folder.Get(), &info) != 0) continue;
    if (std::find(seen.begin(), seen.end(), std::pair(info.st_dev, info.st_ino)) != seen.end()) continue;
    seen.emplace_back(info.st_dev, info.st_ino);
    folders.push_back(std::move(folder));
  }
  return folders;
}

// ---- the record beside a copy ----

constexpr std::string_view kRecordSuffix = ".record";    // after the copy's name: its record
constexpr std::string_view kDraftSuffix = ".record-new";  // a record being written, renamed over it when whole
constexpr std::string_view kRecordHead = "tavrix picture save 1";

// The file a picture is: its device and inode, and its birth and its inode's generation where the
// file system tells them (tmpfs the one, ext2 the other), which tell it from a file that got the
// same inode number once it was removed.
struct PictureId {
  dev_t Device = 0;
  ino_t Inode = 0;
  std::optional<std::pair<std::int64_t, std::uint32_t>> Born;  // seconds and nanoseconds
  std::optional<std::uint32_t> Generation;

  bool Is(const PictureId& Other) const {
    const auto agree = [](const auto& A, const auto& B) { return !A || !B || *A == *B; };
    return Device == Other.Device && Inode == Other.Inode && agree(Born, Other.Born) &&
           agree(Generation, Other.Generation);
  }
};

// The file Descriptor is, Info its status.
PictureId IdOf(int Descriptor, const struct stat& Info) {
  PictureId id{Info.st_dev, Info.st_ino, std::nullopt, std::nullopt};
  struct statx born {};
  if (statx(Descriptor, "", AT_EMPTY_PATH, STATX_BTIME, &born) == 0 && (born.stx_mask & STATX_BTIME) != 0)
    id.Born.emplace(born.stx_btime.tv_sec, born.stx_btime.tv_nsec);
  // The kernel writes an int, whatever the request's declared size.
  int generation = 0;
  if (ioctl(Descriptor, FS_IOC_GETVERSION, &generation) == 0) id.Generation = static_cast<std::uint32_t>(generation);
  return id;
}

// What a save writing into a picture records beside the copy of its old content before the
// picture's first byte changes: enough to find the picture again and to tell whether it is whole.
struct SaveRecord {
  std::string Picture;  // its whole name
  PictureId Id;         // the file written into
  Privileges Had;       // its rights and capabilities before
  std::uint64_t OldSize = 0, NewSize = 0;
  std::string OldHash, NewHash;  // SHA-256 of its old and its new content

  // Content is the picture's old content or its new one, complete.
  bool Whole(std::string_view Content) const {
    const std::string hash = Sha256Hex(Content);
    return (Content.size() == OldSize && hash == OldHash) || (Content.size() == NewSize && hash == NewHash);
  }
};

std::string HexOf(std::string_view Bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const char byte : Bytes) {
    hex += kDigits[static_cast<unsigned char>(byte) >> 4];
    hex += kDigits[static_cast<unsigned char>(byte) & 0xF];
  }
  return hex;
}

std::optional<std::string> FromHex(std::string_view Hex) {
  if (Hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (std::size_t at = 0; at < Hex.size(); at += 2) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(Hex.data() + at, Hex.data() + at + 2, value, 16);
    if (error != std::errc() || end != Hex.data() + at + 2) return std::nullopt;
    bytes += static_cast<char>(value);
  }
  return bytes;
}

// The record as lines of a key and its value; the name in hexadecimal, as it may hold any byte but
// the null. Its last line tells a whole record.
std::string RecordText(const SaveRecord& Record) {
  const std::optional<std::string>& capability = Record.Had.Capability;
  const auto& born = Record.Id.Born;
  return std::string(kRecordHead) + "\npicture " + HexOf(Record.Picture) +
         "\ndevice " + std::to_string(Record.Id.Device) + "\ninode " + std::to_string(Record.Id.Inode) +
         "\nborn " + (born ? std::to_string(born->first) + "." + std::to_string(born->second) : "-") +
         "\ngeneration " + (Record.Id.Generation ? std::to_string(*Record.Id.Generation) : "-") +
         "\nmode " + std::to_string(Record.Had.Mode) + "\ncapability " + (capability ? "=" + HexOf(*capability) : "-") +
         "\nold " + std::to_string(Record.OldSize) + " " + Record.OldHash +
         "\nnew " + std::to_string(Record.NewSize) + " " + Record.NewHash + "\nend\n";
}

// A number of the record's; false where Text is none.
template <class Number>
bool ReadNumber(std::string_view Text, Number& Value) {
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  return error == std::errc() && end == Text.data() + Text.size();
}

// A birth of the record's, "SECONDS.NANOSECONDS", or "-" for none; a record of an earlier version
// names none.
bool ReadBirth(std::string_view Text, std::optional<std::pair<std::int64_t, std::uint32_t>>& Born) {
  Born.reset();
  if (Text.empty() || Text == "-") return true;
  const std::size_t dot = Text.find('.');
  std::pair<std::int64_t, std::uint32_t> value;
  if (dot == std::string_view::npos || !ReadNumber(Text.substr(0, dot), value.first) ||
      !ReadNumber(Text.substr(dot + 1), value.second))
    return false;
  Born = value;
  return true;
}

// An inode generation of the record's, or "-" for none; a record of an earlier version names none.
bool ReadGeneration(std::string_view Text, std::optional<std::uint32_t>& Generation) {
  Generation.reset();
  std::uint32_t value = 0;
  if (Text.empty() || Text == "-") return true;
  if (!ReadNumber(Text, value)) return false;
  Generation = value;
  return true;
}

// A size and a hash of the record's, "SIZE HASH".
bool ReadContent(std::string_view Text, std::uint64_t& Size, std::string& Hash) {
  const std::size_t space = Text.find(' ');
  if (space == std::string_view::npos || Text.size() - space - 1 != 64) return false;
  Hash = Text.substr(space + 1);
  return ReadNumber(Text.substr(0, space), Size);
}

std::optional<SaveRecord> ParseRecord(std::string_view Text) {
  std::map<std::string, std::string, std::less<>> values;
  if (!Text.starts_with(kRecordHead) || !Text.ends_with("\nend\n")) return std::nullopt;
  for (std::size_t at = Text.find('\n') + 1; at < Text.size();) {
    const std::size_t end = Text.find('\n', at);
    const std::string_view line = Text.substr(at, end - at);
    const std::size_t space = line.find(' ');
    if (space != std::string_view::npos) values.emplace(line.substr(0, space), line.substr(space + 1));
    at = end + 1;
  }
  SaveRecord record;
  const auto value = [&values](std::string_view Key) -> std::string_view {
    const auto found = values.find(Key);
    return found == values.end() ? std::string_view() : std::string_view(found->second);
  };
  const std::optional<std::string> picture = FromHex(value("picture"));
  const std::string_view capability = value("capability");
  if (!picture || picture->empty() || !ReadNumber(value("device"), record.Id.Device) ||
      !ReadNumber(value("inode"), record.Id.Inode) || !ReadBirth(value("born"), record.Id.Born) ||
      !ReadGeneration(value("generation"), record.Id.Generation) ||
      !ReadNumber(value("mode"), record.Had.Mode) ||
      !ReadContent(value("old"), record.OldSize, record.OldHash) ||
      !ReadContent(value("new"), record.NewSize, record.NewHash) || capability.empty())
    return std::nullopt;
  record.Picture = *picture;
  if (capability != "-") {
    record.Had.Capability = FromHex(capability.substr(1));
    if (capability[0] != '=' || !record.Had.Capability) return std::nullopt;
  }
  return record;
}

// The copy of an old picture while the picture is written into, held (flock) while File is open:
// a save in progress keeps it so against the look for copies unfinished saves left.
struct CopyFile {
  Descriptor Folder;   // its folder, opened as a path only
  Descriptor File;     // the copy itself
  std::string Name;    // its name there
  std::string Where;   // its folder's name, for the user
  std::string Path;    // its whole name, for the user
};

// Writes Record beside the copy Copy: whole under a draft's name, flushed, then renamed over the
// record there may be, so that a record is always whole; 0 or the errno.
int WriteRecord(const CopyFile& Copy, const SaveRecord& Record) {
  const int folder = Copy.Folder.Get();
  const std::string draft = Copy.Name + std::string(kDraftSuffix);
  // A draft a killed save left beside its copy, which this save holds, is this save's to replace.
  const Descriptor file(openat(folder, draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (file.Get() < 0) return errno;
  const std::string text = RecordText(Record);
  int error = WriteAll(file.Get(), {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, "write record");
  if (error == 0) error = Sync(file.Get(), "fsync record");
  if (error == 0) error = Injected("rename record");
  if (error == 0 && renameat(folder, draft.c_str(), folder, (Copy.Name + std::string(kRecordSuffix)).c_str()) != 0)
    error = errno;
  if (error != 0) {
    unlinkat(folder, draft.c_str(), 0);
    return error;
  }
  SyncFolder(folder);
  return 0;
}

// Reads the record beside the copy Name in Folder; none where there is none or it cannot be read.
std::optional<SaveRecord> ReadRecord(int Folder, const std::string& Name) {
  const Descriptor file(openat(Folder, (Name + std::string(kRecordSuffix)).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  std::string text;
  if (file.Get() < 0 || ReadWhole(file.Get(), text) != 0) return std::nullopt;
  return ParseRecord(text);
}

// Removes the copy Name in Folder with its record: the record first, so that a copy is never left
// with a record that names no copy; 0 or the errno of the first that stays.
int RemoveCopy(int Folder, const std::string& Name) {
  int error = 0;
  for (const std::string& name : {Name + std::string(kRecordSuffix), Name + std::string(kDraftSuffix), Name})
    if (unlinkat(Folder, name.c_str(), 0) != 0 && errno != ENOENT && error == 0) error = errno;
  SyncFolder(Folder);
  return error;
}

// Name is a copy's: a picture's name cut as for a temporary name, the mark and six letters.
bool IsCopyName(std::string_view Name) {
  return Name.size() > kTempMark.size() + kTempLetters && Name[0] != '.' &&
         Name.substr(Name.size() - kTempLetters - kTempMark.size() - 1, kTempMark.size() + 1) ==
             "." + std::string(kTempMark);
}

// A copy that no save holds, with its record.
struct FoundCopy {
  int Folder = -1;     // its folder's descriptor, the caller's
  std::string Name;
  std::string Path;    // its whole name
  Descriptor File;     // held
  SaveRecord Record;
};

// Calls Visit(copy) for each copy in Folders that no save holds and has a record, and removes,
// held, the copies no save got to write a record beside, which never wrote into their picture; the
// records and drafts that name no copy go too. Visit may take the copy's File.
template <class Visitor>
void VisitCopies(const std::vector<CopyFolder>& Folders, Visitor&& Visit) {
  for (const CopyFolder& place : Folders) {
    const int folder = place.Folder.Get();
    const std::vector<std::string> names = NamesIn(folder);
    for (const std::string& name : names) {
      for (const std::string_view suffix : {kRecordSuffix, kDraftSuffix}) {
        struct stat copy {};
        if (name.ends_with(suffix) && IsCopyName(name.substr(0, name.size() - suffix.size())) &&
            fstatat(folder, name.substr(0, name.size() - suffix.size()).c_str(), &copy, AT_SYMLINK_NOFOLLOW) != 0 &&
            errno == ENOENT)
          unlinkat(folder, name.c_str(), 0);
      }
      FoundCopy found{folder, name, place.Path + "/" + name, Descriptor(), {}};
      struct stat held {};
      if (!IsCopyName(name) || !HoldUnused(folder, name, found.File, held)) continue;
      std::optional<SaveRecord> record = ReadRecord(folder, name);
      struct stat there {};
      if (!record) {
        // A record that cannot be read is left alone, with its copy.
        if (fstatat(folder, (name + std::string(kRecordSuffix)).c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 &&
            errno == ENOENT)
          RemoveCopy(folder, name);
        continue;
      }
      found.Record = std::move(*record);
      Visit(found);
    }
  }
}

// Keeps Bytes, the old picture Name's, in Copy, a file of the user's alone in the first of
// CopyPlaces() that takes it, flushed to the disk and held; 0, or the errno of the last place
// tried, which Copy.Where names. The only place where a copy's folder and name are chosen.
int KeepCopy(const std::string& Name, const std::string& Bytes, CopyFile& Copy) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size());
  int error = 0;
  for (const CopyPlace& at : CopyPlaces()) {
    if ((error = OpenCopyFolder(at, Copy.Folder, Copy.Where, true)) != 0) continue;
    // Named as a temporary name but without its leading dot: the user may have to find it.
    std::string dotted;
    error = WithTempName(Name, dotted, [&](const std::string& Temp) {
      Copy.Name = Temp.substr(1);
      return CreateHeld(Copy.Folder.Get(), Copy.Name, O_WRONLY, 0600, Copy.File, "flock copy");
    });
    if (error != 0) continue;
    error = WriteAll(Copy.File.Get(), bytes, "write copy");
    if (error == 0) error = Sync(Copy.File.Get(), "fsync copy");
    if (error != 0) {
      unlinkat(Copy.Folder.Get(), Copy.Name.c_str(), 0);
      continue;
    }
    SyncFolder(Copy.Folder.Get());
    Copy.Path = Copy.Where + "/" + Copy.Name;
    return 0;
  }
  return error;
}

// Takes into Copy, with its record Record, the copy in Folders an unfinished save of the picture
// Picture left, where Content, the picture's, is neither its old content nor its new one: the copy
// keeps the picture's last whole content, which a new save into it is not to lose, and no second
// copy is made. The copies of the picture's saves whose picture is whole go. True where one was
// taken.
bool TakeEarlierCopy(const std::vector<CopyFolder>& Folders, const PictureId& Picture, std::string_view Content,
                     CopyFile& Copy, SaveRecord& Record) {
  bool taken = false;
  VisitCopies(Folders, [&](FoundCopy& Found) {
    if (!Found.Record.Id.Is(Picture)) return;
    if (Found.Record.Whole(Content)) {
      RemoveCopy(Found.Folder, Found.Name);
      return;
    }
    if (taken) return;
    // The folder's descriptor lives only while the look lasts.
    Copy.Folder.Reset(fcntl(Found.Folder, F_DUPFD_CLOEXEC, 0));
    if (Copy.Folder.Get() < 0) return;
    Copy.File.Reset(Found.File.Release());
    Copy.Name = Found.Name;
    Copy.Path = Found.Path;
    Copy.Where = FolderOf(Found.Path);
    Record = std::move(Found.Record);
    taken = true;
  });
  return taken;
}

// After a save made the picture Picture whole: the copies in Folders its unfinished saves left go.
void ForgetCopiesOf(const std::vector<CopyFolder>& Folders, const PictureId& Picture) {
  VisitCopies(Folders, [&](FoundCopy& Found) {
    if (Found.Record.Id.Is(Picture)) RemoveCopy(Found.Folder, Found.Name);
  });
}

// The picture's whole name, for its record: its folder as the system names it now, and its entry.
std::string WholeName(const Place& At) {
  std::vector<char> text(PATH_MAX + 1);
  const std::string self = "/proc/self/fd/" + std::to_string(At.Folder.Get());
  const ssize_t length = readlink(self.c_str(), text.data(), text.size() - 1);
  if (length <= 0 || text[0] != '/') return At.Name;
  const std::string folder(text.data(), static_cast<std::size_t>(length));
  return (folder == "/" ? "" : folder) + "/" + At.Name;
}

// Writes Bytes into the regular file Descriptor, the picture At (Old), which keeps its name,
// links, owner, rights and attributes; 0 or the errno of the failure. Its old bytes are read first
// and kept in a copy that outlives the program, with a record of the picture beside it, until the
// new ones are on the disk, and put back on a failure; where that fails too, the copy stays and
// Kept names it. A picture an unfinished save left broken keeps the copy of its last whole
// content instead. Where no copy can be made, the errno is that of the place for it, which
// CopyPlace names. What the writing takes (set-id bits, file capabilities) is given back after the
// last byte; a user who could not give it back is refused first.
int WriteInPlace(const Place& At, int Descriptor, const struct stat& Old, std::span<const std::uint8_t> Bytes,
                 std::string& Kept, std::string& CopyPlace) {
  Privileges had;
  if (const int error = MayGiveBack(Descriptor, Old, had); error != 0) return error;
  std::string oldBytes;
  if (const int error = ReadWhole(Descriptor, oldBytes); error != 0) return error;
  // The picture is written no further than the new bytes, which are within the limit; its copy,
  // and its put-back where the new bytes are shorter, go as far as the old ones.
  const SizeLimitRaised limit(oldBytes.size());
  if (!limit.Reached) return EFBIG;
  CopyFile copy;
  SaveRecord record;
  const std::vector<CopyFolder> folders = ExistingCopyFolders();
  const PictureId id = IdOf(Descriptor, Old);
  const bool earlier = TakeEarlierCopy(folders, id, oldBytes, copy, record);
  if (!earlier) {
    if (const int error = KeepCopy(At.Name, oldBytes, copy); error != 0) {
      CopyPlace = copy.Where;
      return error;
    }
    record = {WholeName(At), id, had, oldBytes.size(), 0, Sha256Hex(oldBytes), {}};
  }
  record.NewSize = Bytes.size();
  record.NewHash = Sha256Hex({reinterpret_cast<const char*>(Bytes.data()), Bytes.size()});
  if (const int error = WriteRecord(copy, record); error != 0) {
    if (!earlier) RemoveCopy(copy.Folder.Get(), copy.Name);
    CopyPlace = copy.Where;
    return error;
  }
  off_t dirty = -1;
  int error = Overwrite(Descriptor, static_cast<off_t>(oldBytes.size()), Bytes, dirty);
  if (error == 0) error = GiveBack(Descriptor, had);
  // Only what was touched is put back: rewriting an old picture's holes would need room. A failed
  // reservation or its cut back may have taken the rights too.
  if (error != 0 && ((dirty >= 0 && PutBack(Descriptor, oldBytes, dirty) != 0) || GiveBack(Descriptor, had) != 0)) {
    Kept = copy.Path;
    return error;
  }
  // Put back as an unfinished save left it, the picture is still broken, and its copy stays.
  if (error == 0 || !earlier) RemoveCopy(copy.Folder.Get(), copy.Name);
  if (error == 0) ForgetCopiesOf(folders, id);
  return error;
}

// Makes the picture under its own name in a folder where no other name could be removed again
// and no file without a name can be made; FileName and the result as for WritePictureFile.
// Retry: the name was taken since it was looked at.
HCopyResult CreateInPlace(const Place& At, const std::string& FileName, std::span<const std::uint8_t> Bytes,
                          bool& Retry) {
  const int folder = At.Folder.Get();
  const int descriptor =
      openat(folder, At.Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    Retry = errno == EEXIST;
    return CreateFailure(FileName, errno);
  }
  off_t dirty = -1;
  int error = Overwrite(descriptor, 0, Bytes, dirty);
  // The folder may refuse to let a failed picture go; then at least no part of one poses as it.
  if (error != 0 && (Injected("unlinkat") != 0 || unlinkat(folder, At.Name.c_str(), 0) != 0)) {
    [[maybe_unused]] const bool emptied = ftruncate(descriptor, 0) == 0;
  }
  if (close(descriptor) != 0 && error == 0 && errno != EINTR) error = errno;
  return error == 0 ? HCopyResult::Success() : WriteFailure(FileName, error);
}

// A new picture at At's free entry; FileName and the result as for WritePictureFile. Retry: the
// name was taken since it was looked at.
HCopyResult CreateAt(const Place& At, const std::string& FileName, std::span<const std::uint8_t> Bytes, bool& Retry) {
  if (const int error = BeyondSizeLimit(Bytes.size()); error != 0) return CreateFailure(FileName, error);
  // A folder that lets no entry go keeps any name given there.
  const bool appendOnly = AppendOnly(At.Folder.Get());
  if (!appendOnly) RemoveLeftovers(At.Folder.Get(), At.Name, geteuid());
  NewFile fresh(At.Folder.Get(), At.Name);
  int error = fresh.Open(0666, !appendOnly);
  if (error == EOPNOTSUPP && appendOnly) return CreateInPlace(At, FileName, Bytes, Retry);
  if (error == 0) error = fresh.Write(Bytes);
  if (error == 0) error = fresh.TakePlace(At.Name, false);
  if (error == 0) SyncFolder(At.Folder.Get());
  Retry = error == EEXIST;
  return error == 0 ? HCopyResult::Success() : CreateFailure(FileName, error);
}

// Writes Bytes into the picture's place At, whose entry Entry is no link, or makes it where
// Entry is null; FileName and the result as for WritePictureFile. Retry: the entry changed since
// it was looked at.
HCopyResult WriteAt(const Place& At, const struct stat* Entry, const std::string& FileName,
                    std::span<const std::uint8_t> Bytes, bool& Retry) {
  if (Entry == nullptr) return CreateAt(At, FileName, Bytes, Retry);
  // Looked at before it is opened: what is no regular file or device is not opened at all.
  if (S_ISDIR(Entry->st_mode)) return CreateFailure(FileName, EISDIR);
  if (!TakesAPicture(Entry->st_mode)) return NotAFileFailure(FileName);
  if (S_ISREG(Entry->st_mode)) {
    if (const int error = BeyondSizeLimit(Bytes.size()); error != 0) return WriteFailure(FileName, error);
  }
  const int folder = At.Folder.Get();
  // Opening the old picture for writing is also the test that the user may change it. Read too,
  // where the user may, so that its bytes can be kept while it is written into.
  int descriptor = openat(folder, At.Name.c_str(), O_RDWR | kPictureOpen);
  const bool readable = descriptor >= 0;
  if (!readable && errno == EACCES) descriptor = openat(folder, At.Name.c_str(), O_WRONLY | kPictureOpen);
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
  std::string kept, copyPlace;
  if (S_ISCHR(old.st_mode)) {
    error = WriteAll(descriptor, Bytes);
  } else {
    const Replacement replaced = ReplaceByNewFile(At, old, descriptor, Bytes);
    // Old bytes that cannot be read cannot be kept while the picture is written into.
    if (!replaced.InPlace) {
      error = replaced.Error;
      if (error == 0) ForgetCopiesOf(ExistingCopyFolders(), IdOf(descriptor, old));
    } else if (!readable) {
      error = EACCES;
    } else if ((error = HoldPicture(At, descriptor, old)) == 0) {
      error = WriteInPlace(At, descriptor, old, Bytes, kept, copyPlace);
    }
  }
  if (close(descriptor) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error == 0) return HCopyResult::Success();
  if (error == kPictureHeld)
    return HCopyResult::Failure(PictureFault::Locked,
                                "Cannot write the file \"" + FileName + "\": another save is writing into it.");
  Retry = error == kPictureMoved;
  HCopyResult failure = WriteFailure(FileName, Retry ? ESTALE : error);
  if (!copyPlace.empty()) {
    failure.Error = "Cannot write the file \"" + FileName + "\": no copy of the old picture can be kept in \"" +
                    copyPlace + "\": " + std::generic_category().message(error);
    failure.CopyPlace = copyPlace;
  }
  if (!kept.empty()) {
    failure.Error += "; the old picture could not be put back, its copy is \"" + kept + "\"";
    failure.Kept = kept;
  }
  return failure;
}

// Holds SIGXFSZ back from the calling thread while it lives. A write past the file size limit
// raises it, and its default ends the program, whatever is saved: held back, the limit shows as
// the write's EFBIG, which is reported as any other failure. A signal is taken back only where
// the save met EFBIG and so may have raised it; one the caller had pending before stays, and so
// does one sent from outside during a save that met no limit.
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
    if (Raised && !WasPending && Pending()) sigtimedwait(&Size, nullptr, &now);
    pthread_sigmask(SIG_SETMASK, &Saved, nullptr);
  }
  SizeSignalHeld(const SizeSignalHeld&) = delete;
  SizeSignalHeld& operator=(const SizeSignalHeld&) = delete;

  // A step of the save failed with EFBIG.
  void MetTheLimit() { Raised = true; }

 private:
  static bool Pending() {
    sigset_t pending;
    return sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1;
  }

  sigset_t Size{};          // SIGXFSZ alone
  sigset_t Saved{};         // the thread's mask before
  bool WasPending = false;  // the caller's own SIGXFSZ was waiting already
  bool Raised = false;      // the save met the file size limit
};

// WritePictureFile with SIGXFSZ held back.
HCopyResult Save(const std::string& FileName, std::span<const std::uint8_t> Bytes) {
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

// ---- saves that did not finish ----

// The picture a record names, as it is now.
struct PictureNow {
  bool Present = false;  // the file that was written into is still at its name
  bool Busy = false;     // a save is writing into it
  bool Whole = false;    // its content is its old or its new one, complete
};

// Opens the picture Record names with Access into At and File; 0 or the errno.
int OpenRecorded(const SaveRecord& Record, int Access, Place& At, Descriptor& File) {
  if (const int error = OpenPlace(AT_FDCWD, Record.Picture, At); error != 0) return error;
  File.Reset(openat(At.Folder.Get(), At.Name.c_str(), Access | kPictureOpen));
  return File.Get() < 0 ? errno : 0;
}

// Looks at the picture of Record; one whole again gets the rights and capabilities Record names,
// which an unfinished write may have taken.
PictureNow LookAtPicture(const SaveRecord& Record) {
  PictureNow now;
  Place at;
  Descriptor file;
  struct stat info {};
  if (OpenRecorded(Record, O_RDONLY, at, file) != 0 || fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      !Record.Id.Is(IdOf(file.Get(), info)))
    return now;
  now.Present = true;
  struct flock whole {};
  whole.l_type = F_RDLCK;
  whole.l_whence = SEEK_SET;
  if (fcntl(file.Get(), F_OFD_SETLK, &whole) != 0 && (errno == EAGAIN || errno == EACCES)) {
    now.Busy = true;
    return now;
  }
  std::string content;
  now.Whole = ReadWhole(file.Get(), content) == 0 && Record.Whole(content);
  if (now.Whole) GiveBack(file.Get(), Record.Had);
  return now;
}

// Finds again, held, the copy FindInterruptedSaves gave for Save, with its record where Recorded,
// and gives what Act(copy) gives; a failure naming the copy where it is gone, another save holds it
// or its record is wanted and cannot be read.
template <class Action>
HCopyResult WithCopyOf(const InterruptedSave& Save, bool Recorded, Action&& Act) {
  const std::string name = NameOf(Save.Copy);
  for (const CopyFolder& place : ExistingCopyFolders()) {
    if (place.Path != FolderOf(Save.Copy) || !IsCopyName(name)) continue;
    FoundCopy found{place.Folder.Get(), name, Save.Copy, Descriptor(), {}};
    struct stat there {};
    if (fstatat(found.Folder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0) break;
    if (!HoldUnused(found.Folder, name, found.File, there))
      return HCopyResult::Failure(PictureFault::Locked, "Cannot take the copy \"" + Save.Copy + "\": a save holds it.");
    std::optional<SaveRecord> record = ReadRecord(found.Folder, name);
    if (record) {
      found.Record = std::move(*record);
    } else if (Recorded) {
      return HCopyResult::Failure(PictureFault::RecordDamaged, "The record of the copy \"" + Save.Copy + "\" cannot be read.");
    }
    return Act(found);
  }
  return HCopyResult::Failure(PictureFault::CopyMissing, "The copy \"" + Save.Copy + "\" is no longer there.");
}

// Writes the old content in Copy back into its picture with the rights it had, and removes the
// copy; the failure names the picture, and the copy stays.
HCopyResult PutBackCopy(FoundCopy& Copy) {
  const SaveRecord& record = Copy.Record;
  const auto failure = [&](int Errno) {
    HCopyResult result = WriteFailure(record.Picture, Errno);
    result.Kept = Copy.Path;
    return result;
  };
  std::string old;
  if (const int error = ReadWhole(Copy.File.Get(), old); error != 0)
    return HCopyResult::Failure(FileErrorText("Cannot read the copy", Copy.Path, error), error);
  if (old.size() != record.OldSize || Sha256Hex(old) != record.OldHash)
    return HCopyResult::Failure(PictureFault::CopyDamaged, "The copy \"" + Copy.Path + "\" is not the whole old picture.");
  Place at;
  Descriptor file;
  if (const int error = OpenRecorded(record, O_RDWR, at, file); error != 0) return failure(error);
  fcntl(file.Get(), F_SETFL, fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);
  struct stat now {};
  const int held = HoldPicture(at, file.Get(), now);
  if (held == kPictureHeld)
    return HCopyResult::Failure(PictureFault::Locked,
                                "Cannot write the file \"" + record.Picture + "\": another save is writing into it.");
  if (held > 0) return failure(held);
  if (held != 0 || !record.Id.Is(IdOf(file.Get(), now))) {
    HCopyResult replaced = HCopyResult::Failure(
        PictureFault::PictureReplaced, "Cannot write the file \"" + record.Picture + "\": another file is in its place.");
    replaced.Kept = Copy.Path;
    return replaced;
  }
  const SizeLimitRaised limit(std::max(old.size(), static_cast<std::size_t>(now.st_size)));
  if (!limit.Reached) return failure(EFBIG);
  off_t dirty = -1;
  int error = Overwrite(file.Get(), now.st_size, {reinterpret_cast<const std::uint8_t*>(old.data()), old.size()}, dirty);
  if (error == 0) error = GiveBack(file.Get(), record.Had);
  if (error != 0) return failure(error);
  RemoveCopy(Copy.Folder, Copy.Name);
  return HCopyResult::Success();
}

}  // namespace

HCopyResult WritePictureFile(const std::string& FileName, std::span<const std::uint8_t> Bytes) {
  if (FileName.empty()) return CreateFailure(FileName, ENOENT);
  SizeSignalHeld held;
  HCopyResult result = Save(FileName, Bytes);
  if (result.Errno == EFBIG) held.MetTheLimit();
  return result;
}

std::vector<InterruptedSave> FindInterruptedSaves() {
  std::vector<InterruptedSave> found;
  VisitCopies(ExistingCopyFolders(), [&found](FoundCopy& Copy) {
    const PictureNow now = LookAtPicture(Copy.Record);
    if (now.Busy) return;
    if (now.Whole) {
      RemoveCopy(Copy.Folder, Copy.Name);
      return;
    }
    found.push_back({Copy.Record.Picture, Copy.Path, now.Present});
  });
  std::sort(found.begin(), found.end(), [](const InterruptedSave& A, const InterruptedSave& B) {
    return std::tie(A.Picture, A.Copy) < std::tie(B.Picture, B.Copy);
  });
  return found;
}

HCopyResult PutBackInterruptedSave(const InterruptedSave& Save) {
  SizeSignalHeld held;
  HCopyResult result = WithCopyOf(Save, true, PutBackCopy);
  if (result.Errno == EFBIG) held.MetTheLimit();
  return result;
}

HCopyResult DiscardInterruptedSave(const InterruptedSave& Save) {
  // The user lets the copy go: its record is not needed for that.
  return WithCopyOf(Save, false, [](FoundCopy& Copy) {
    const int error = RemoveCopy(Copy.Folder, Copy.Name);
    return error == 0 ? HCopyResult::Success()
                      : HCopyResult::Failure(FileErrorText("Cannot remove the copy", Copy.Path, error), error);
  });
}

}  // namespace tavrix
