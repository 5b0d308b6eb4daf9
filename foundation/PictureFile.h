// The outcome of putting a picture somewhere (the clipboard, a BMP or a JPEG file), and the one
// place where a picture's encoded bytes are written to disk.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrix {

// Why a picture went nowhere where the system gave no error number.
enum class PictureFault : std::uint8_t {
  None,             // the system's error number, if any, tells why
  NotAFile,         // the target is neither a regular file nor a device (a pipe, a socket, a disk)
  EmptyPicture,     // the picture has no pixels
  TooLargeForBmp,   // more than the 4 GiB a BMP file can hold
  TooLargeForJpeg,  // wider or higher than a JPEG file can be
  JpegEncoding,     // libjpeg gave up for a reason of its own
  NoClipboard,      // no window system, so no clipboard
  Locked,           // another save was writing into the picture for longer than PictureLockWait
  CopyMissing,      // the copy of an old picture to be put back or let go is no longer there
  CopyDamaged,      // that copy is not the whole old picture its record names
  PictureReplaced,  // another file is in the place of the picture a copy is to go back into
  RecordDamaged,    // the record beside that copy cannot be read
};
inline constexpr int PictureFaultCount = 12;

struct HCopyResult {
  bool Ok = true;     // the picture went where it was sent, or nothing was asked of it
  std::string Error;  // why not, in English, for logs and tests; the user is told by Errno or Fault
  int Errno = 0;      // the system's error number behind Error; 0 when the system reported none
  PictureFault Fault = PictureFault::None;  // the reason when the system reported none
  std::string Kept;   // where a copy of the old picture is, when it could not be put back; else empty
  // The folder where no copy of the old picture could be made, when that failed the save, Errno
  // being that folder's; else empty, and Errno is the picture's.
  std::string CopyPlace;

  static HCopyResult Success() { return {}; }
  static HCopyResult Failure(std::string Reason, int Errno = 0) { return {false, std::move(Reason), Errno, {}, {}, {}}; }
  static HCopyResult Failure(PictureFault Fault, std::string Reason) {
    return {false, std::move(Reason), 0, Fault, {}, {}};
  }
};

// Creates or replaces FileName with Bytes; a link is followed to the file it names and stays.
// In a folder everyone may write to whose entries only their owners may remove (/tmp), a link is
// followed, and an existing file written into, only where it is the user's or the folder owner's,
// as the system does there with protected_symlinks and protected_regular on, whatever they are on
// this machine; else the save is refused (EACCES).
// An existing picture is replaced by a complete new file put in its place, which carries its
// owner, group, rights (set-id bits included) and every extended attribute the user may read (its
// ACL and file capabilities among them), and no other; the owner is given before the bytes, the
// rest after the last one, which would take set-id bits and capabilities. The new file has no
// name until it is complete where the file system allows that, so a killed save leaves nothing,
// and a program reading the old picture reads it to its end. Only where no new file can be all
// that (the picture has other names, the folder takes no new file from the user or lets no entry
// go, the owner, group or an attribute cannot be given, the rename is refused) are the bytes
// written into the old file: its old bytes are read first, kept in a copy until the new ones are
// on the disk, with a record of the picture beside it (see FindInterruptedSaves), and put back on a
// failure; a failed put-back leaves that copy and names it in Kept.
// The copy goes to the user's cache folder (XDG_CACHE_HOME, HOME's, then that of the home the
// system knows for the user), else to a folder of the user's in /var/tmp, and only to a folder of
// the user's alone, each folder above it the user's or the superuser's and no one else's to change;
// nothing is made in another user's folder. Where no such place takes the copy, the save fails
// with that place's error, and CopyPlace names it. The set-id bits and capabilities the writing
// takes are given back after it; a user who could not give them back is refused (EPERM) before a
// byte is written. A save writing into the picture holds it locked until its last byte is written
// or the old ones are put back: another save, of this program or another, waits for it up to
// PictureLockWait before it puts a new file in its place or writes into it, and is refused after
// that (PictureFault::Locked); one that finds another file in the picture's place then starts again
// from that. A new file's temporary name (where the file system makes no file without a name)
// that a killed save left is removed by the next save of the picture, where it is the saver's or
// the picture owner's; another save's in progress is never taken.
// A lack of room, a quota or a file size limit below the new picture (checked before the first
// byte, reported as EFBIG, never ending the program by SIGXFSZ) fails the save with the old
// picture as it was; an old picture beyond the soft limit is copied and put back under the hard
// one, the soft limit raised for that while. A device such as /dev/null gets the bytes as they
// are; anything else that is no regular file (a pipe, a socket) is refused without
// waiting, and so is a picture another program holds by a lease (EAGAIN). In a folder that
// takes new entries but lets none go (chattr +a), a new picture is made under its own name only
// where no file without a name can be made. On a failure the reason names FileName, the old
// picture is as it was, and no new file is left behind (but an empty one where a folder lets
// none go and knows no file without a name).
HCopyResult WritePictureFile(const std::string& FileName, std::span<const std::uint8_t> Bytes);

// A save that was writing into a picture and ended before its picture was whole again: the
// program was ended, or the old picture could not be put back.
struct InterruptedSave {
  std::string Picture;   // the picture's whole name, as it was saved
  std::string Copy;      // the copy of its old content, beside which the save's record lies
  bool Present = false;  // the picture is still the file that was written into: the copy can go back
};

// Looks for what unfinished saves of this user left in the places for the copies of old pictures,
// without making a folder there. Each copy is kept beside a record of its picture (path, device,
// inode, rights, capabilities, and the size and SHA-256 of the old and the new content), written
// before the picture's first byte changes. A copy whose picture is whole (its old content or its
// new one, complete; rights and capabilities the record names are given back) goes quietly, as
// does a copy the save made before it wrote into the picture; a save in progress, of this program
// or another, keeps its own. The others are returned, by picture. Saving a picture again does the
// same for that picture's copies; a save into a picture left broken keeps that one copy of its
// old content instead of making another, so copies never pile up.
std::vector<InterruptedSave> FindInterruptedSaves();

// Writes the old content kept for Save back into its picture, which must still be the file written
// into (its device, inode and, where the file system tells it, its birth), with the rights and
// capabilities it had, and then removes the copy and its record; on a failure both stay and the
// result names the picture.
HCopyResult PutBackInterruptedSave(const InterruptedSave& Save);

// Removes the copy kept for Save and its record, as the user asks; the picture stays as it is. A
// copy or record that cannot be removed fails it.
HCopyResult DiscardInterruptedSave(const InterruptedSave& Save);

// Writes Bytes to the new file Descriptor that is to replace the picture; returns 0 or the errno
// of the failure. Empty: the system's write. Tests put a failing step here.
using PictureWriteStep = std::function<int(int Descriptor, std::span<const std::uint8_t> Bytes)>;
extern PictureWriteStep PictureWriteHook;

// Reserves room for Length bytes in the old picture's own file Descriptor before it is written
// into; returns 0 or the errno of the failure. Empty: the system's reservation. Tests put a
// failing step here.
using PictureReserveStep = std::function<int(int Descriptor, off_t Length)>;
extern PictureReserveStep PictureReserveHook;

// Stands in for a system call of the save, Call ("write", "fsync", "flistxattr", "O_TMPFILE",
// ...): returns 0 to make the call, or the errno it is to fail with. Empty: every call is made.
// Tests put failures here, and stop or end the saving process at chosen steps.
using PictureCallStep = std::function<int(std::string_view Call)>;
extern PictureCallStep PictureCallHook;

// How long a save waits for another save that writes into the same picture before it is refused
// (PictureFault::Locked). Tests shorten it.
extern std::chrono::milliseconds PictureLockWait;

// Tells whether the folder Folder, held open as a path only, takes new entries but lets none be
// renamed or removed. Empty: the system's answer. Tests claim it of a plain folder here.
using PictureFolderQuery = std::function<bool(int Folder)>;
extern PictureFolderQuery PictureAppendOnlyHook;

}  // namespace tavrix
