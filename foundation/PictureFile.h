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
  CopyBeyondSizeLimit,  // the file size limit allows no copy of the old picture, which is written into
};
inline constexpr int PictureFaultCount = 9;

struct HCopyResult {
  bool Ok = true;     // the picture went where it was sent, or nothing was asked of it
  std::string Error;  // why not, in English, for logs and tests; the user is told by Errno or Fault
  int Errno = 0;      // the system's error number behind Error; 0 when the system reported none
  PictureFault Fault = PictureFault::None;  // the reason when the system reported none
  std::string Kept;   // the copy of the old picture beside it, when it could not be put back; else empty
  // The picture's folder, where no copy of the old picture could be made beside it, which refused
  // the save, Errno being that folder's; else empty, and Errno is the picture's.
  std::string CopyPlace;
  // The copy of the old picture beside it that could not be removed once the picture was saved, or
  // put back, Ok or not; else empty.
  std::string Left;

  static HCopyResult Success() { return {}; }
  static HCopyResult Failure(std::string Reason, int Errno = 0) { return {false, std::move(Reason), Errno, {}, {}, {}, {}}; }
  static HCopyResult Failure(PictureFault Fault, std::string Reason) {
    return {false, std::move(Reason), 0, Fault, {}, {}, {}};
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
// that (the picture has other names, asked of the file system itself and not of attributes it
// cached; the folder takes no new file from the user or lets no entry go; the owner, group or an
// attribute cannot be given; the rename is refused) are the bytes written into the old file: its
// old bytes are first copied whole into a new file beside it, streamed (a clone where the disk
// shares blocks), named only once whole and flushed, NAME~, or NAME.~N~ with the first N up to
// 1,000 whose name no file has, NAME cut before a character where the whole would be longer than
// the disk takes; it has no more rights than its owner has on the picture and none for anyone else,
// and is the picture's owner's where the saver may give it. The copy goes once the new bytes are on
// the disk, or once a failure has put the old ones back (by a clone of the copy where the disk can,
// which needs no room); one that cannot go is named in Left, the save being what it was. On a disk
// that shares blocks, the new bytes take their room in a file of their own before the picture
// changes. A failed put-back leaves the copy, names it in Kept, and nothing removes it. A disk
// without room for the copy, all 1,001 names taken or another failure of the copy refuse the save
// before a byte is written, with that folder's error, and CopyPlace names it; a file size limit
// below the copy refuses it too (PictureFault::CopyBeyondSizeLimit). A folder that allows no copy
// at all (one the user may not write, an immutable one, one that would never let it go again) has
// the picture written into as a plain overwrite writes it, after its room is reserved. The set-id
// bits and capabilities the writing takes are given back after it; a user who could not give them
// back is refused (EPERM) before a byte is written. A save writing into the picture holds it locked
// until its last byte is written or the old ones are put back: another save, of this program or
// another, waits for it up to PictureLockWait before it puts a new file in its place or writes into
// it, and is refused after that (PictureFault::Locked); one that finds another file in the
// picture's place then starts again from that. A temporary name of a new file or of a copy (where
// the file system makes no file without a name) that a killed save left is removed by the next save
// of the picture, where it is the saver's or the picture owner's and the file's only name; another
// save's in progress is never taken. An allocation that fails is a failed save (ENOMEM).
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
