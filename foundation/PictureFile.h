// The outcome of putting a picture somewhere (the clipboard, a BMP or a JPEG file), and the one
// place where a picture's encoded bytes are written to disk.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>

namespace tavrix {

struct HCopyResult {
  bool Ok = true;     // the picture went where it was sent, or nothing was asked of it
  std::string Error;  // why not, in English, for the caller's message; empty when Ok

  static HCopyResult Success() { return {}; }
  static HCopyResult Failure(std::string Reason) { return {false, std::move(Reason)}; }
};

// Creates or replaces FileName with Bytes. Open, write, flush and close are all checked; on a
// failure the reason names the file and the system's error, and a regular file left half written
// is removed (a device such as /dev/full is left alone).
HCopyResult WritePictureFile(const std::string& FileName, std::span<const std::uint8_t> Bytes);

}  // namespace tavrix
