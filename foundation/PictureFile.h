// The outcome of putting a picture somewhere (the clipboard, a BMP or a JPEG file), and the one
// place where a picture's encoded bytes are written to disk.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>

namespace tavrix {

struct HCopyResult {
  bool Ok = true;     // the picture went where it was sent, or nothing was asked of it
  std::string Error;  // why not, in English, for the caller's message; empty when Ok
  int Errno = 0;      // the system's error number behind Error; 0 when the system reported none

  static HCopyResult Success() { return {}; }
  static HCopyResult Failure(std::string Reason, int Errno = 0) { return {false, std::move(Reason), Errno}; }
};

// Creates or replaces FileName with Bytes. The bytes go to a new file in the target's folder,
// which replaces the target only once it is completely written and flushed, so a failed write
// leaves an existing picture as it was. A link is followed to the file it names: the file is
// replaced and the link stays. A replaced file keeps its permission bits. Something that exists
// and is no plain file (a device such as /dev/full) is written directly. On a failure the reason
// names FileName and the system's error, and nothing half written is left behind.
HCopyResult WritePictureFile(const std::string& FileName, std::span<const std::uint8_t> Bytes);

// Writes Bytes to the new file Descriptor that is to replace the picture; returns 0 or the errno
// of the failure. Empty: the system's write. Tests put a failing step here.
using PictureWriteStep = std::function<int(int Descriptor, std::span<const std::uint8_t> Bytes)>;
extern PictureWriteStep PictureWriteHook;

}  // namespace tavrix
