// Writing into the picture's own file, where no new file can take its place (it has other names,
// or its owner cannot be given to a new file): the old bytes are first kept whole in a new file
// beside the picture, "NAME~" or the first free "NAME.~N~", as editors keep a backup, streamed from
// the picture (a clone where the file system shares blocks) and named only once whole and flushed;
// the copy goes once the new picture, its rights and attributes are on the disk, or once a failed
// save has put the old bytes back, by a clone of the copy's blocks where the disk can (it needs no
// room). A kill at any moment leaves the picture whole, old or new, or the old bytes whole beside
// it; a copy that could not be put back or removed is named to the user, and nothing removes it.
// A folder that takes no copy (one the user may not write, an immutable or append-only one) has
// the picture written as a plain overwrite does.
#include "foundation/PictureSteps.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

namespace tavrix::picture {

namespace {

constexpr int kBackupNumbers = 1000;          // numbered names tried after "NAME~" before giving up
constexpr off_t kCopyStep = off_t{1} << 30;   // bytes asked of one copy_file_range
constexpr std::size_t kBufferBytes = 65536;   // a step where the kernel copies nothing for the program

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

// Copies up to Length bytes of From at At to the same place in To through a buffer; the bytes
// copied, 0 at From's end, or -1 with errno set.
ssize_t CopyThroughBuffer(int From, int To, off_t At, std::size_t Length) {
  char buffer[kBufferBytes];
  const ssize_t got = pread(From, buffer, std::min(Length, sizeof buffer), At);
  for (ssize_t put = 0; put < got;) {
    const ssize_t done = pwrite(To, buffer + put, static_cast<std::size_t>(got - put), At + put);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      if (done == 0) errno = EIO;
      return -1;
    }
    put += done;
  }
  return got;
}

// Copies From to the same places in To, from the start to Length bytes or From's end; 0 or the
// errno, Copied the bytes copied. The kernel copies (or shares the blocks, where the file system
// can) without the bytes passing through the program; where it cannot between these two files
// (FUSE, an older NFS), a buffer at a time. Call: the step's name for PictureCallHook.
int CopyBytes(int From, int To, off_t Length, off_t& Copied, std::string_view Call) {
  Copied = 0;
  bool byKernel = true;
  while (Copied < Length) {
    if (const int error = Injected(Call); error != 0) return error;
    const off_t step = std::min(Length - Copied, kCopyStep);
    off_t in = Copied, out = Copied;
    const ssize_t done = byKernel ? copy_file_range(From, &in, To, &out, static_cast<std::size_t>(step), 0)
                                  : CopyThroughBuffer(From, To, Copied, static_cast<std::size_t>(step));
    if (done < 0 && byKernel && (errno == EXDEV || errno == EINVAL || errno == EOPNOTSUPP || errno == ENOSYS)) {
      byKernel = false;
      continue;
    }
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return errno;
    if (done == 0) return 0;
    Copied += done;
  }
  return 0;
}

// Gives To the blocks of From, its whole length, from the start, as a file system that shares
// blocks between files does: it needs no room for the bytes. 0 or the errno (EOPNOTSUPP, EXDEV,
// EINVAL where the file system shares none). To is first cut to From's length, Length, as a clone
// may end within a block only at the end of both files.
int Clone(int From, int To, off_t Length) {
  if (ftruncate(To, Length) != 0) return errno;
  file_clone_range whole{};  // from the start to From's end
  whole.src_fd = From;
  return ioctl(To, FICLONERANGE, &whole) == 0 ? 0 : errno;
}

// Puts the old bytes back by sharing the copy's blocks: where the new bytes took the disk's last
// room, this needs none.
int CloneBack(int Descriptor, int Copy, off_t Length) {
  if (const int error = Injected("clone back"); error != 0) return error;
  return Clone(Copy, Descriptor, Length);
}

// Puts the first Dirty bytes of Copy, the old picture's Length bytes, back into Descriptor and
// gives it Copy's length, flushed; 0 or the errno. By a clone where the disk can; else written,
// once more where the disk had no room: a copy-on-write disk finds room for the old bytes once it
// has let go of the blocks the new ones took.
int PutBack(int Descriptor, int Copy, off_t Length, off_t Dirty) {
  if (CloneBack(Descriptor, Copy, Length) == 0) return Sync(Descriptor, "fsync back");
  int error = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    off_t copied = 0;
    error = CopyBytes(Copy, Descriptor, std::min(Length, Dirty), copied, "write back");
    if (error == 0 && ftruncate(Descriptor, Length) != 0) error = errno;
    if (error == 0) error = Sync(Descriptor, "fsync back");
    if (error != ENOSPC && error != EDQUOT) return error;
    syncfs(Descriptor);
  }
  return error;
}

// The longest name Folder's file system takes.
std::size_t NameLimit(int Folder) {
  struct statfs disk {};
  return fstatfs(Folder, &disk) == 0 && disk.f_namelen > 0 ? static_cast<std::size_t>(disk.f_namelen) : NAME_MAX;
}

// The Number-th name a copy of the picture Name's old bytes may take: "NAME~", then "NAME.~N~",
// NAME cut where the whole would pass Limit bytes: a picture whose name takes all the room the
// folder gives still has a copy, and a copy still never takes a name a file has.
std::string BackupName(const std::string& Name, int Number, std::size_t Limit) {
  const std::string mark = Number == 0 ? "~" : ".~" + std::to_string(Number) + "~";
  return CutName(Name, Limit - mark.size()) + mark;
}

// Flushes Folder's entries; 0 or the errno. A folder the user may not read is flushed with the
// whole file system File is on.
int SyncEntries(int Folder, int File) {
  const Descriptor listing(openat(Folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (listing.Get() < 0) return syncfs(File) == 0 ? 0 : errno;
  return Sync(listing.Get(), "fsync folder");
}

// The copy of the old bytes beside the picture.
struct Backup {
  std::string Name;     // its name in the picture's folder; empty while it has none
  Descriptor File;      // open to be read back
  off_t Length = 0;     // the old picture's bytes it holds
  bool Shared = false;  // it shares the picture's blocks, which a write into the picture then moves elsewhere
};

// Gives the complete copy a name beside the picture Name in Folder that no file has, by Link(name),
// which fails with EEXIST where the name is taken; 0 or the errno.
int NameBackup(int Folder, const std::string& Name, Backup& Copy, const std::function<int(const std::string&)>& Link) {
  const std::size_t limit = NameLimit(Folder);
  for (int number = 0; number <= kBackupNumbers; ++number) {
    const std::string name = BackupName(Name, number, limit);
    const int error = Link(name);
    if (error == EEXIST) continue;
    if (error == 0) Copy.Name = name;
    return error;
  }
  return EEXIST;
}

// Keeps the old bytes of the picture Picture (Old), Name in Folder, whole in a new file beside it,
// with at most the rights the picture's owner has on it and none for anyone else, flushed with
// the folder; 0 or the errno, with nothing left of the copy. It has no name until it is whole: a
// file without one where the file system makes it, else a hidden temporary name that a link gives
// the copy's name to, without taking it where it is taken, and that goes then.
int KeepBackup(int Folder, const std::string& Name, int Picture, const struct stat& Old, Backup& Copy) {
  // Its group and others may differ from the picture's: they get nothing.
  const mode_t mode = Old.st_mode & (S_IRUSR | S_IWUSR);
  int error = Injected("O_TMPFILE copy");
  if (error == 0) {
    Copy.File.Reset(openat(Folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
    error = Copy.File.Get() >= 0 ? 0 : errno;
  }
  const bool unnamed = error == 0;
  std::string temp;
  // A kernel or file system that knows no O_TMPFILE.
  if (error == EOPNOTSUPP || error == EISDIR || error == EINVAL) {
    error = WithTempName(Name, temp, [&](const std::string& Temp) {
      return CreateHeld(Folder, Temp, O_RDWR, mode, Copy.File, "flock copy");
    });
    if (error != 0) temp.clear();
  }
  // The picture's owner reads what a kill leaves of the old picture, where the saver may give it
  // (the superuser); else the copy stays the saver's, who could read the picture.
  if (error == 0) {
    [[maybe_unused]] const bool given = fchown(Copy.File.Get(), Old.st_uid, Old.st_gid) == 0;
  }
  // Shared blocks take no room; elsewhere the bytes are copied.
  Copy.Shared = error == 0 && Injected("clone copy") == 0 && Clone(Picture, Copy.File.Get(), Old.st_size) == 0;
  if (Copy.Shared) Copy.Length = Old.st_size;
  if (error == 0 && !Copy.Shared) error = CopyBytes(Picture, Copy.File.Get(), Old.st_size, Copy.Length, "write copy");
  if (error == 0) error = Sync(Copy.File.Get(), "fsync copy");
  const auto linkTemp = [&](const std::string& Target) {
    if (const int failure = Injected("linkat"); failure != 0) return failure;
    return linkat(Folder, temp.c_str(), Folder, Target.c_str(), 0) == 0 ? 0 : errno;
  };
  const auto linkUnnamed = [&](const std::string& Target) { return LinkUnnamed(Copy.File.Get(), Folder, Target); };
  if (error == 0) error = unnamed ? NameBackup(Folder, Name, Copy, linkUnnamed) : NameBackup(Folder, Name, Copy, linkTemp);
  if (!temp.empty()) unlinkat(Folder, temp.c_str(), 0);
  if (error == 0) error = SyncEntries(Folder, Copy.File.Get());
  if (error != 0 && !Copy.Name.empty()) {
    unlinkat(Folder, Copy.Name.c_str(), 0);
    Copy.Name.clear();
  }
  return error;
}

// Where the copy Name in At's folder is, for the user.
std::string CopyPath(const Place& At, const std::string& FileName, const std::string& Name) {
  const std::string where = FolderName(At, FolderOf(FileName));
  return (where == "/" ? "" : where) + "/" + Name;
}

}  // namespace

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

// Writes Bytes into the picture Descriptor, OldLength bytes long, in Folder, as Overwrite does, on
// a disk where its blocks are shared with its copy: rewriting them takes new room that no
// reservation in the picture takes (btrfs reserves nothing for blocks it has, XFS nothing under a
// quota). The new bytes go to a file without a name first, which takes that room before the
// picture's first byte changes; their blocks are then shared into the picture, which needs none.
// Where no such file can be made, as Overwrite.
int OverwriteShared(int Folder, int Descriptor, off_t OldLength, std::span<const std::uint8_t> Bytes, off_t& Dirty) {
  const picture::Descriptor fresh(openat(Folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (fresh.Get() < 0) return Overwrite(Descriptor, OldLength, Bytes, Dirty);
  Dirty = -1;
  if (const int error = PictureWriteHook ? PictureWriteHook(fresh.Get(), Bytes) : WriteAll(fresh.Get(), Bytes);
      error != 0)
    return error;
  Dirty = std::max(static_cast<off_t>(Bytes.size()), OldLength);
  if (const int error = Injected("clone"); error != 0) return error;
  if (const int error = Clone(fresh.Get(), Descriptor, static_cast<off_t>(Bytes.size())); error != 0) return error;
  return Sync(Descriptor);
}

// What the writing takes (set-id bits, file capabilities) is given back after the last byte; a
// user who could not give it back is refused first. A folder that takes no new file from the user,
// or would never let the copy go again (chattr +a), has the picture written as a plain overwrite
// does, after the same checks and its reservation: the user confirmed replacing it, and the
// program can make the new picture again at any time.
int WriteInPlace(const Place& At, int Descriptor, const struct stat& Old, std::span<const std::uint8_t> Bytes,
                 const std::string& FileName, InPlaceOutcome& Outcome) {
  Privileges had;
  if (const int error = MayGiveBack(Descriptor, Old, had); error != 0) return error;
  // The picture is written no further than the new bytes, which are within the limit; its copy,
  // and its put-back where the new bytes are shorter, go as far as the old ones.
  const SizeLimitRaised limit(static_cast<std::size_t>(Old.st_size));
  if (!limit.Reached) return kCopyBeyondLimit;
  const int folder = At.Folder.Get();
  Backup copy;
  const bool appendOnly = AppendOnly(folder);
  if (!appendOnly) RemoveLeftovers(folder, At.Name, Old.st_uid);
  const int kept = appendOnly ? EPERM : KeepBackup(folder, At.Name, Descriptor, Old, copy);
  const bool plain = kept == EACCES || kept == EPERM;
  if (kept != 0 && !plain) {
    // A name too long is no fault of the folder's.
    if (kept != ENAMETOOLONG) Outcome.NoBackup = FolderName(At, FolderOf(FileName));
    return kept;
  }
  off_t dirty = -1;
  int error = copy.Shared ? OverwriteShared(folder, Descriptor, Old.st_size, Bytes, dirty)
                          : Overwrite(Descriptor, Old.st_size, Bytes, dirty);
  if (error == 0) error = GiveBack(Descriptor, had);
  if (plain) {
    if (error != 0) GiveBack(Descriptor, had);
    return error;
  }
  // Only what was touched is put back: rewriting an old picture's holes would need room. A failed
  // reservation or its cut back may have taken the rights too.
  if (error != 0 &&
      ((dirty >= 0 && PutBack(Descriptor, copy.File.Get(), copy.Length, dirty) != 0) || GiveBack(Descriptor, had) != 0)) {
    Outcome.Kept = CopyPath(At, FileName, copy.Name);
    return error;
  }
  // A copy left beside the picture says a save failed or was killed: one that stays is named.
  if (Injected("unlinkat copy") != 0 || unlinkat(folder, copy.Name.c_str(), 0) != 0) {
    Outcome.Left = CopyPath(At, FileName, copy.Name);
  } else {
    SyncFolder(folder);
  }
  return error;
}

}  // namespace tavrix::picture
