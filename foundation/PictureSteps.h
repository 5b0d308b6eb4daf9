// The steps of a picture save that its parts share: the place a picture goes to, reached without
// following a link swapped in on the way (PicturePath.cpp); the rights and attributes a picture
// keeps (PictureRights.cpp); writing, flushing and size limits (PictureWriter.cpp); writing into the
// picture's own file with its old bytes kept beside it (PictureBackup.cpp).
// Call flow: WritePictureFile → Save (walk the path) → WriteAt → a new file in the picture's place,
// else WriteInPlace; a new picture → CreateAt.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/PictureFile.h"

namespace tavrix::picture {

// How a picture is opened: without waiting for a pipe's reader or a lease's holder, and never
// through a link put at its name meanwhile.
inline constexpr int kPictureOpen = O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW;

// Outcomes of taking the lock of a picture that are no error of the system's.
inline constexpr int kPictureMoved = -1;  // another file took the picture's name meanwhile: the save starts again
inline constexpr int kPictureHeld = -2;   // another save held it for longer than PictureLockWait
inline constexpr int kCopyBeyondLimit = -3;  // the file size limit allows no copy of the old picture

// An errno a test puts in place of the system call Call, or 0 to make it.
inline int Injected(std::string_view Call) { return PictureCallHook ? PictureCallHook(Call) : 0; }

std::string FileErrorText(const char* What, const std::string& FileName, int Errno);
HCopyResult CreateFailure(const std::string& FileName, int Errno);
HCopyResult WriteFailure(const std::string& FileName, int Errno);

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
  void Reset(int Other);

 private:
  int Fd;
};

// ---- PicturePath.cpp: walking a path safely ----

// Where the picture goes: a name in a folder held open, so no link swapped in on the way to the
// folder can send a later step elsewhere.
struct Place {
  Descriptor Folder;  // the folder, opened as a path only
  std::string Name;   // the entry in it
};

std::string FolderOf(const std::string& Path);
// Opens the folder of Path, counted from the folder From, into At; 0 or the errno. Links on the way
// to the folder are followed as the system follows them; the last name is left to the caller.
int OpenPlace(int From, const std::string& Path, Place& At);
// Moves At to what the link at At names, if the system would follow that link for this user in a
// shared sticky folder; 0 or the errno. An entry that is no link any more leaves At as it is.
int FollowLink(Place& At);
// The entry Entry in Folder is the user's own or the folder owner's, or the folder is not shared.
bool Trusted(const struct stat& Folder, const struct stat& Entry);
// A and B are one file.
bool SameFile(const struct stat& A, const struct stat& B);
// The name the system gives At's folder now, for the user; Fallback where it tells none.
std::string FolderName(const Place& At, const std::string& Fallback);
// Folder (held open as a path only) takes new entries but lets none be renamed or removed
// (chattr +a), as PictureAppendOnlyHook may claim.
bool AppendOnly(int Folder);
// The names File has, asked of the file system itself rather than of attributes it cached (FUSE):
// a second name made a moment ago counts. Cached where the system tells no better.
nlink_t LinkCount(int File, nlink_t Cached);

// ---- PictureRights.cpp: rights and attributes ----

// Every extended attribute of a file the user may read, an ACL among them, by name.
using Attributes = std::map<std::string, std::string>;

// Reads the extended attributes of Descriptor into Out; 0 or the errno. A file system without
// them has none.
int ReadAttributes(int Descriptor, Attributes& Out);
// Before its bytes: gives a new file the owner and group of Old and none of the attributes Wanted
// (the old picture's) lacks; false where it cannot.
bool TakeOwner(int Descriptor, const struct stat& Old, const Attributes& Wanted);
// After its last byte: gives a new file the attributes Wanted, the rights of Old and its file
// capabilities, read back; false where it cannot have them all exactly.
bool TakeRights(int Descriptor, const struct stat& Old, const Attributes& Wanted);

// What the old picture has that a write into it takes: its rights and its file capabilities.
struct Privileges {
  mode_t Mode = 0;                        // its rights, set-id bits included
  std::optional<std::string> Capability;  // its file capabilities, where it has any
};
// Before the picture Descriptor (Old) is written into: reads into Had what a write takes, and makes
// sure the user may give it back; 0 or the errno of the refusal.
int MayGiveBack(int Descriptor, const struct stat& Old, Privileges& Had);
// After the last byte written into the picture: gives back Had, read back to be sure, flushed; 0 or
// the errno.
int GiveBack(int Descriptor, const Privileges& Had);

// ---- PictureWriter.cpp: writing and flushing ----

// Writes all of Bytes to Descriptor; 0 or the errno. Call: the step's name for PictureCallHook.
int WriteAll(int Descriptor, std::span<const std::uint8_t> Bytes, std::string_view Call = "write");
// Flushes Descriptor to the disk; 0 or the errno. Call: the step's name for PictureCallHook.
int Sync(int Descriptor, std::string_view Call = "fsync");
// Flushes the entries of Folder (opened as a path only), best effort.
void SyncFolder(int Folder);
// The first Length bytes of Name at most, cut before a UTF-8 character rather than within it.
std::string CutName(const std::string& Name, std::size_t Length);
// Tries hidden temporary names made from Stem until Attempt(name) gives an answer other than
// EEXIST; that answer, with Name the name it was given.
int WithTempName(const std::string& Stem, std::string& Name, const std::function<int(const std::string&)>& Attempt);
// Makes the file Name in Folder, of the rights Mode less the umask, opened with Flags, and holds it
// (flock) while Fd is open, so that a clean-up tells it from what a killed save left; 0 or the
// errno (EEXIST: another name is to be tried). Call: the hold's name for PictureCallHook.
int CreateHeld(int Folder, const std::string& Name, int Flags, mode_t Mode, Descriptor& Fd, std::string_view Call);
// Removes the temporary names of the picture Name in Folder that a killed save left there: files
// of Owner's, the picture's owner, or the saver's, with one name each, that no save holds.
void RemoveLeftovers(int Folder, const std::string& Name, uid_t Owner);
// Gives the file Descriptor, which has no name, the name Name in Folder; 0 or the errno (EEXIST
// where the name is taken).
int LinkUnnamed(int Descriptor, int Folder, const std::string& Name);

// Lets the calling process write files of Size bytes while it lives, where its soft file size
// limit is lower and its hard one allows it, and puts the soft limit back then. Reached: the limit
// allows Size bytes, else writing them fails with EFBIG.
class SizeLimitRaised {
 public:
  explicit SizeLimitRaised(std::size_t Size);
  ~SizeLimitRaised();
  SizeLimitRaised(const SizeLimitRaised&) = delete;
  SizeLimitRaised& operator=(const SizeLimitRaised&) = delete;

  bool Reached = false;

 private:
  rlimit Saved{};       // the limit before
  bool Raised = false;  // the soft limit was raised and is to be put back
};

// ---- PictureBackup.cpp: writing into the picture's own file ----

// Writes Bytes into the regular file Descriptor and cuts it to their length, flushed; 0 or the
// errno. Room is reserved first; a reservation that fails leaves the file as it was. Dirty: how
// many bytes from its start may have changed; -1 where the file is as it was.
int Overwrite(int Descriptor, off_t OldLength, std::span<const std::uint8_t> Bytes, off_t& Dirty);

// What came of writing into the picture's own file, beyond its errno.
struct InPlaceOutcome {
  std::string Kept;      // the old bytes' copy beside the picture, where they could not be put back
  std::string NoBackup;  // the folder where no such copy could be made, which refused the save
  std::string Left;      // the copy, where it could not be removed after the save or the put-back
};

// Writes Bytes into the regular file Descriptor, the picture At (Old), which keeps its name,
// links, owner, rights and attributes; 0 or the errno. FileName: the picture as the user named it.
int WriteInPlace(const Place& At, int Descriptor, const struct stat& Old, std::span<const std::uint8_t> Bytes,
                 const std::string& FileName, InPlaceOutcome& Outcome);

}  // namespace tavrix::picture
