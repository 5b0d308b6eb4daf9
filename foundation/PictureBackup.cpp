// Writing into the picture's own file, where no new file can take its place (it has other names,
// or its owner cannot be given to a new file): the old bytes are first kept whole in a new file
// beside the picture, "NAME~" or the first free "NAME.~N~", as editors keep a backup, flushed with
// the folder before the picture's first byte changes; the copy goes once the new picture, its rights
// and attributes are on the disk, or once a failed save has put the old bytes back. A kill at any
// moment leaves the picture whole, old or new, or the old bytes whole beside it; a copy that could
// not be put back is named to the user, and nothing removes it.
#include "foundation/PictureSteps.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace tavrix::picture {

namespace {

constexpr int kBackupNumbers = 1000;  // numbered names tried after "NAME~" before giving up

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

// Writes the first Dirty bytes of Old, the old picture, back into Descriptor and gives it Old's
// length, flushed; 0 or the errno. Once more where the disk had no room: a copy-on-write disk
// (btrfs) finds room for the old bytes once it has let go of the blocks the new ones took.
int PutBack(int Descriptor, std::span<const std::uint8_t> Old, off_t Dirty) {
  const auto back = Old.first(std::min(Old.size(), static_cast<std::size_t>(Dirty)));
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

// The Number-th name a copy of the picture Name's old bytes may take: "NAME~", then "NAME.~N~".
std::string BackupName(const std::string& Name, int Number) {
  return Number == 0 ? Name + "~" : Name + ".~" + std::to_string(Number) + "~";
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
  int Folder = -1;   // the picture's folder, the caller's
  std::string Name;  // its name there; empty while it has none
};

// Gives the complete copy File a name beside the picture Name in Folder that no file has, by a link
// that fails where the name is taken; 0 or the errno.
int NameBackup(int File, int Folder, const std::string& Name, Backup& Copy) {
  for (int number = 0; number <= kBackupNumbers; ++number) {
    const std::string name = BackupName(Name, number);
    const int error = LinkUnnamed(File, Folder, name);
    if (error == EEXIST) continue;
    if (error == 0) Copy.Name = name;
    return error;
  }
  return EEXIST;
}

// Makes the copy under a name of its own from the start, where the file system makes no file
// without one; a kill while it is written leaves it beside the old picture, which is whole then.
int CreateNamedBackup(int Folder, const std::string& Name, mode_t Mode, Descriptor& File, Backup& Copy) {
  for (int number = 0; number <= kBackupNumbers; ++number) {
    const std::string name = BackupName(Name, number);
    File.Reset(openat(Folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, Mode));
    if (File.Get() < 0 && errno == EEXIST) continue;
    if (File.Get() < 0) return errno;
    Copy.Name = name;
    return 0;
  }
  return EEXIST;
}

// Keeps OldBytes, the picture Name's old bytes, whole in a new file beside it in Folder, with at
// most the rights the picture's owner has on it and none for anyone else, flushed with the folder;
// 0 or the errno, with nothing left of the copy. Without a name until it is whole where the file
// system allows.
int KeepBackup(int Folder, const std::string& Name, mode_t PictureMode, std::span<const std::uint8_t> OldBytes,
               Backup& Copy) {
  Copy.Folder = Folder;
  // Its group and others may differ from the picture's: they get nothing.
  const mode_t mode = PictureMode & (S_IRUSR | S_IWUSR);
  Descriptor file;
  int error = Injected("O_TMPFILE copy");
  if (error == 0) {
    file.Reset(openat(Folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    error = file.Get() >= 0 ? 0 : errno;
  }
  const bool unnamed = error == 0;
  // A kernel or file system that knows no O_TMPFILE.
  if (error == EOPNOTSUPP || error == EISDIR || error == EINVAL) error = CreateNamedBackup(Folder, Name, mode, file, Copy);
  if (error == 0) error = WriteAll(file.Get(), OldBytes, "write copy");
  if (error == 0) error = Sync(file.Get(), "fsync copy");
  if (error == 0 && unnamed) error = NameBackup(file.Get(), Folder, Name, Copy);
  if (error == 0) error = SyncEntries(Folder, file.Get());
  if (error != 0 && !Copy.Name.empty()) {
    unlinkat(Folder, Copy.Name.c_str(), 0);
    Copy.Name.clear();
  }
  return error;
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

// What the writing takes (set-id bits, file capabilities) is given back after the last byte; a
// user who could not give it back is refused first. A folder that takes no new file from the user,
// or would never let the copy go again (chattr +a), refuses the save before a byte is written.
int WriteInPlace(const Place& At, int Descriptor, const struct stat& Old, std::span<const std::uint8_t> Bytes,
                 const std::string& FileName, InPlaceOutcome& Outcome) {
  Privileges had;
  if (const int error = MayGiveBack(Descriptor, Old, had); error != 0) return error;
  std::string oldText;
  if (const int error = ReadWhole(Descriptor, oldText); error != 0) return error;
  const std::span<const std::uint8_t> oldBytes(reinterpret_cast<const std::uint8_t*>(oldText.data()), oldText.size());
  // The picture is written no further than the new bytes, which are within the limit; its copy,
  // and its put-back where the new bytes are shorter, go as far as the old ones.
  const SizeLimitRaised limit(oldBytes.size());
  if (!limit.Reached) return EFBIG;
  const int folder = At.Folder.Get();
  Backup copy;
  const int kept = AppendOnly(folder) ? EPERM : KeepBackup(folder, At.Name, Old.st_mode, oldBytes, copy);
  if (kept != 0) {
    Outcome.NoBackup = FolderName(At, FolderOf(FileName));
    return kept;
  }
  off_t dirty = -1;
  int error = Overwrite(Descriptor, static_cast<off_t>(oldBytes.size()), Bytes, dirty);
  if (error == 0) error = GiveBack(Descriptor, had);
  // Only what was touched is put back: rewriting an old picture's holes would need room. A failed
  // reservation or its cut back may have taken the rights too.
  if (error != 0 && ((dirty >= 0 && PutBack(Descriptor, oldBytes, dirty) != 0) || GiveBack(Descriptor, had) != 0)) {
    const std::string where = FolderName(At, FolderOf(FileName));
    Outcome.Kept = (where == "/" ? "" : where) + "/" + copy.Name;
    return error;
  }
  if (Injected("unlinkat copy") == 0 && unlinkat(folder, copy.Name.c_str(), 0) == 0) SyncFolder(folder);
  return error;
}

}  // namespace tavrix::picture
