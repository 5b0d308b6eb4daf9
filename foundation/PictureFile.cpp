// Writing an encoded picture to disk with every step checked.
#include "foundation/PictureFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace tavrix {

namespace {

std::string FileErrorText(const char* What, const std::string& FileName, int Errno) {
  return std::string(What) + " \"" + FileName + "\": " + std::generic_category().message(Errno);
}

bool IsRegularFile(std::FILE* File) {
  struct stat info {};
  return fstat(fileno(File), &info) == 0 && S_ISREG(info.st_mode);
}

// Writes, flushes and closes File; returns 0 or the first errno met. The file is closed in any case.
int WriteAndClose(std::FILE* File, std::span<const std::uint8_t> Bytes) {
  int error = 0;
  errno = 0;
  if (std::fwrite(Bytes.data(), 1, Bytes.size(), File) != Bytes.size()) error = errno ? errno : EIO;
  if (error == 0 && std::fflush(File) != 0) error = errno ? errno : EIO;
  if (std::fclose(File) != 0 && error == 0) error = errno ? errno : EIO;
  return error;
}

}  // namespace

HCopyResult WritePictureFile(const std::string& FileName, std::span<const std::uint8_t> Bytes) {
  std::FILE* file = std::fopen(FileName.c_str(), "wb");
  if (file == nullptr) return HCopyResult::Failure(FileErrorText("Cannot create the file", FileName, errno));
  const bool regular = IsRegularFile(file);
  const int error = WriteAndClose(file, Bytes);
  if (error == 0) return HCopyResult::Success();
  // A truncated picture is worse than none: the user would find a file that no viewer opens.
  if (regular) std::remove(FileName.c_str());
  return HCopyResult::Failure(FileErrorText("Cannot write the file", FileName, error));
}

}  // namespace tavrix
