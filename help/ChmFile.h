// A compiled help file opened with chmlib: whole objects by their path inside the file, such as
// "/html/start.htm" or "/#IVB". The file's structure is checked before chmlib sees it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct chmFile;

namespace tavrix {

class ChmFile {
 public:
  static constexpr std::uint64_t kMaxFileSize = 64u << 20;    // read whole for the structure check
  static constexpr std::size_t kMaxObjectSize = 16u << 20;    // a page, picture or map

  // The file at Path (UTF-8), or null when it is missing, not a plain file (never opened then),
  // unreadable, larger than kMaxFileSize or not a sound compiled help file.
  static std::unique_ptr<ChmFile> Open(const std::string& Path);
  ~ChmFile();
  ChmFile(const ChmFile&) = delete;
  ChmFile& operator=(const ChmFile&) = delete;

  const std::string& Path() const { return FilePath; }
  // Object paths start with "/"; case does not matter, as in the help compiler's directory.
  bool Contains(const std::string& ObjectPath) const;
  // The whole object, or nothing when it is missing, larger than Cap or cannot be read in full.
  std::optional<std::vector<std::uint8_t>> Read(const std::string& ObjectPath,
                                                std::size_t Cap = kMaxObjectSize) const;

 private:
  ChmFile(struct chmFile* Opened, std::string OpenedPath) : Handle(Opened), FilePath(std::move(OpenedPath)) {}

  struct chmFile* Handle;  // owned; closed by the destructor
  std::string FilePath;    // as given to Open
  // chmlib keeps the handle's place and caches in it: one read at a time, from any thread.
  mutable std::mutex Lock;
};

}  // namespace tavrix
