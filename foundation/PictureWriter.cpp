// The writer of a picture's bytes: an existing picture is replaced by a complete new file that
// carries everything the old one had, put in its place once whole; only where no new file can be
// that is the picture written into (PictureBackup.cpp). A new picture is made without a name until
// it is whole where the file system allows. Each step's failure is reported, never swallowed.
#include "foundation/PictureSteps.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <new>
#include <random>
#include <system_error>
#include <vector>

namespace tavrix {

PictureWriteStep PictureWriteHook;
PictureReserveStep PictureReserveHook;
PictureFolderQuery PictureAppendOnlyHook;
PictureCallStep PictureCallHook;
std::chrono::milliseconds PictureLockWait = std::chrono::seconds(10);

namespace picture {

std::string FileErrorText(const char* What, const std::string& FileName, int Errno) {
  return std::string(What) + " \"" + FileName + "\": " + std::generic_category().message(Errno);
}

HCopyResult CreateFailure(const std::string& FileName, int Errno) {
  return HCopyResult::Failure(FileErrorText("Cannot create the file", FileName, Errno), Errno);
}

HCopyResult WriteFailure(const std::string& FileName, int Errno) {
  return HCopyResult::Failure(FileErrorText("Cannot write the file", FileName, Errno), Errno);
}

int WriteAll(int Descriptor, std::span<const std::uint8_t> Bytes, std::string_view Call) {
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

// A file system that cannot flush on request is not the picture's fault.
int Sync(int Descriptor, std::string_view Call) {
  if (const int error = Injected(Call); error != 0) return error;
  if (fsync(Descriptor) == 0 || errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) return 0;
  return errno;
}

// A rename is only as lasting as the folder's entry; a folder that cannot be flushed is no reason
// to call the picture lost.
void SyncFolder(int Folder) {
  const int descriptor = openat(Folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

SizeLimitRaised::SizeLimitRaised(std::size_t Size) {
  Reached = getrlimit(RLIMIT_FSIZE, &Saved) != 0 || Saved.rlim_cur == RLIM_INFINITY || Size <= Saved.rlim_cur;
  if (Reached || (Saved.rlim_max != RLIM_INFINITY && Size > Saved.rlim_max)) return;
  const rlimit raised{static_cast<rlim_t>(Size), Saved.rlim_max};
  Raised = Reached = setrlimit(RLIMIT_FSIZE, &raised) == 0;
}

SizeLimitRaised::~SizeLimitRaised() {
  if (Raised) setrlimit(RLIMIT_FSIZE, &Saved);
}

namespace {

constexpr int kMaxLinkHops = 40;             // as the kernel allows, before ELOOP
constexpr std::size_t kMaxTempStem = 200;    // bytes of the target's name kept in the temporary name
constexpr int kTempAttempts = 100;           // names tried before giving up
constexpr std::string_view kTempMark = "tavrix-";  // after the stem: tells the saver's own temporary names
constexpr std::size_t kTempLetters = 6;      // random letters that end a temporary name
constexpr timespec kLockPoll{0, 10'000'000};  // between two tries of the lock of a picture another save holds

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

// Holds the regular file Name in Folder (flock), as a save holds its temporary file while it
// lives, where no save does; Info its status. False where one does, or it is none.
bool HoldUnused(int Folder, const std::string& Name, Descriptor& File, struct stat& Info) {
  // A file the user may only write is held as well.
  File.Reset(openat(Folder, Name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (File.Get() < 0) File.Reset(openat(Folder, Name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat named {};
  return File.Get() >= 0 && fstat(File.Get(), &Info) == 0 && S_ISREG(Info.st_mode) &&
         flock(File.Get(), LOCK_EX | LOCK_NB) == 0 &&
         fstatat(Folder, Name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(Info, named);
}

}  // namespace

// Through /proc, as a plain user may; else AT_EMPTY_PATH.
int LinkUnnamed(int Descriptor, int Folder, const std::string& Name) {
  if (const int error = Injected("linkat"); error != 0) return error;
  const std::string self = "/proc/self/fd/" + std::to_string(Descriptor);
  if (linkat(AT_FDCWD, self.c_str(), Folder, Name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  const int error = errno;
  if (error == EEXIST) return error;
  return linkat(Descriptor, "", Folder, Name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : error;
}

// A UTF-8 character is at most four bytes long, its lead byte followed by up to three of the form
// 10xxxxxx.
std::string CutName(const std::string& Name, std::size_t Length) {
  std::size_t length = std::min(Name.size(), Length);
  for (int back = 0; back < 3 && length > 0 && length < Name.size() &&
                     (static_cast<unsigned char>(Name[length]) & 0xC0) == 0x80;
       ++back)
    --length;
  return Name.substr(0, length);
}

// "." Stem ".tavrix-" and six letters, the stem cut to kMaxTempStem bytes.
int WithTempName(const std::string& Stem, std::string& Name, const std::function<int(const std::string&)>& Attempt) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  const std::string stem = CutName(Stem, kMaxTempStem);
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    std::string suffix(kTempLetters, ' ');
    for (char& letter : suffix) letter = kLetters[pick(random)];
    Name = "." + stem + "." + std::string(kTempMark) + suffix;
    if (const int error = Attempt(Name); error != EEXIST) return error;
  }
  return EEXIST;
}

// EEXIST also where a clean-up took the name in the moment between making it and holding it.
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

// Left where a save was killed between naming its file and renaming or removing that name.
void RemoveLeftovers(int Folder, const std::string& Name, uid_t Owner) {
  const std::string prefix = "." + CutName(Name, kMaxTempStem) + "." + std::string(kTempMark);
  for (const std::string& name : NamesIn(Folder)) {
    if (name.size() != prefix.size() + kTempLetters || !name.starts_with(prefix)) continue;
    Descriptor file;
    struct stat info {};
    if (HoldUnused(Folder, name, file, info) && (info.st_uid == Owner || info.st_uid == geteuid()) &&
        info.st_nlink == 1)
      unlinkat(Folder, name.c_str(), 0);
  }
}

namespace {

HCopyResult NotAFileFailure(const std::string& FileName) {
  return HCopyResult::Failure(PictureFault::NotAFile,
                              "Cannot write the file \"" + FileName + "\": it is neither a regular file nor a device.");
}

// A regular file takes a picture, and a character device (/dev/null) takes the bytes as they come;
// a pipe would hold the program up, and a disk would lose what it holds.
bool TakesAPicture(mode_t Mode) { return S_ISREG(Mode) || S_ISCHR(Mode); }

// EFBIG where Size bytes go past the process's file size limit: the save is refused before a byte
// is written, instead of stopping at the limit with the picture half written.
int BeyondSizeLimit(std::size_t Size) {
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
  return Size > limit.rlim_cur ? EFBIG : 0;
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
  if (LinkCount(OldFile, Old.st_nlink) != 1 || AppendOnly(At.Folder.Get())) return {0, true};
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
  InPlaceOutcome inPlace;
  if (S_ISCHR(old.st_mode)) {
    error = WriteAll(descriptor, Bytes);
  } else {
    const Replacement replaced = ReplaceByNewFile(At, old, descriptor, Bytes);
    // Old bytes that cannot be read cannot be kept while the picture is written into.
    if (!replaced.InPlace) {
      error = replaced.Error;
    } else if (!readable) {
      error = EACCES;
    } else if ((error = HoldPicture(At, descriptor, old)) == 0) {
      error = WriteInPlace(At, descriptor, old, Bytes, FileName, inPlace);
    }
  }
  if (close(descriptor) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error == 0) {
    HCopyResult saved = HCopyResult::Success();
    saved.Left = inPlace.Left;
    return saved;
  }
  if (error == kPictureHeld)
    return HCopyResult::Failure(PictureFault::Locked,
                                "Cannot write the file \"" + FileName + "\": another save is writing into it.");
  if (error == kCopyBeyondLimit)
    return HCopyResult::Failure(PictureFault::CopyBeyondSizeLimit,
                                "Cannot write the file \"" + FileName +
                                    "\": the file size limit is below the old picture, whose copy must be kept.");
  Retry = error == kPictureMoved;
  HCopyResult failure = WriteFailure(FileName, Retry ? ESTALE : error);
  if (!inPlace.NoBackup.empty()) {
    failure.Error = "Cannot write the file \"" + FileName + "\": no copy of the old picture can be kept in \"" +
                    inPlace.NoBackup + "\": " + std::generic_category().message(error);
    failure.CopyPlace = inPlace.NoBackup;
  }
  if (!inPlace.Kept.empty()) {
    failure.Error += "; the old picture could not be put back, its copy is \"" + inPlace.Kept + "\"";
    failure.Kept = inPlace.Kept;
  }
  if (!inPlace.Left.empty()) {
    failure.Error += "; the old picture's copy \"" + inPlace.Left + "\" could not be removed";
    failure.Left = inPlace.Left;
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
}  // namespace
}  // namespace picture

// An allocation that fails is a failed save like any other: whatever the save made is undone by
// the destructors on the way out.
HCopyResult WritePictureFile(const std::string& FileName, std::span<const std::uint8_t> Bytes) {
  if (FileName.empty()) return picture::CreateFailure(FileName, ENOENT);
  picture::SizeSignalHeld held;
  HCopyResult result;
  try {
    result = picture::Save(FileName, Bytes);
  } catch (const std::bad_alloc&) {
    return HCopyResult::Failure("Cannot write the file: not enough memory", ENOMEM);
  }
  if (result.Errno == EFBIG) held.MetTheLimit();
  return result;
}

}  // namespace tavrix
