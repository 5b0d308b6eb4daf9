// The outcome of putting a picture somewhere (the clipboard, a BMP or a JPEG file), and the one
// place where a picture's encoded bytes are written to disk.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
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
};
inline constexpr int PictureFaultCount = 7;

struct HCopyResult {
  bool Ok = true;     // the picture went where it was sent, or nothing was asked of it
  std::string Error;  // why not, in English, for logs and tests; the user is told by Errno or Fault
  int Errno = 0;      // the system's error number behind Error; 0 when the system reported none
  PictureFault Fault = PictureFault::None;  // the reason when the system reported none

  static HCopyResult Success() { return {}; }
  static HCopyResult Failure(std::string Reason, int Errno = 0) { return {false, std::move(Reason), Errno}; }
  static HCopyResult Failure(PictureFault Fault, std::string Reason) {
    return {false, std::move(Reason), 0, Fault};
  }
};

// Creates or replaces FileName with Bytes; a link is followed to the file it names and stays.
// In a folder everyone may write to whose entries only their owners may remove (/tmp), a link is
// followed, and an existing file written into, only where it is the user's or the folder owner's,
// as the system does there with protected_symlinks and protected_regular on, whatever they are on
// this machine; else the save is refused (EACCES).
// An existing picture is replaced by a new file written beside it and renamed over it once it is
// complete, where the new file is then the file its users know: the folder lets it be made, the
// picture has no other name, and owner, group and rights carry over. Otherwise, or when the rename
// is refused (a mount point) or finds no room, the bytes go into the existing file, after the room
// they need has been reserved. A device such as /dev/null gets the bytes as they are; anything else
// that is no regular file (a pipe, a socket) is refused without waiting. A picture with an ACL or
// other extended attributes is written into its own file, which keeps them. In a folder that takes
// new entries but lets none go (chattr +a), a new picture is made under its own name and an old
// one written into. A file size limit below the picture fails the save with EFBIG instead of
// ending the program by SIGXFSZ. On a failure the reason names FileName, the old picture is as it
// was (a write that fails after the reservation aside), and no new file is left behind (but an
// empty one where a folder lets none go).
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

// Tells whether the folder Folder, held open as a path only, takes new entries but lets none be
// renamed or removed. Empty: the system's answer. Tests claim it of a plain folder here.
using PictureFolderQuery = std::function<bool(int Folder)>;
extern PictureFolderQuery PictureAppendOnlyHook;

}  // namespace tavrix
