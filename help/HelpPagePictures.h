// The pictures of the page a help window shows: each read and decoded once by its path inside the
// help file, whatever name or query the page gives it, only in the raster formats help files hold
// (PNG, JPEG, GIF, BMP, ICO, told by their first bytes), and at most to a budget of pixels and of
// work. A picture decoded smaller keeps the size it is laid out at; one past a budget is missing.
#pragma once

#include <QPixmap>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "help/HelpPageSanitizer.h"

namespace tavrix {

struct HelpPictureBudget {
  std::size_t Bytes = 64u << 20;           // read from the help file, all pictures of a page
  double SourcePixels = 32e6;              // of the pictures as stored, all of a page together
  double PicturePixels = 4e6;              // kept of one picture
  double PagePixels = 16e6;                // kept of all pictures of a page
  double Work = HelpPageBudget{}.Work;     // reading and decoding, all pictures of a page: see kHelpWork
};

class HelpPagePictures {
 public:
  using Reader = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& Path, std::size_t MaxBytes)>;

  explicit HelpPagePictures(Reader Read, HelpPictureBudget Budget = {});

  // A new page: every picture is read again when asked for.
  void Clear();
  // From here on a picture not read yet is missing: nothing more is read or decoded.
  void ReadNoMore() { Reading = false; }
  // The picture at Path ("" or a path the file lacks: the missing picture), never a null one.
  QPixmap Picture(const std::string& Path);
  // The size it is laid out at, in pixels of a 96 dpi screen.
  QSize Size(const std::string& Path);
  // The work spent reading and decoding the page's pictures so far, in units of kHelpWork.
  double Work() const { return Spent; }

 private:
  struct Entry {
    QPixmap Picture;
    QSize Size;
  };
  const Entry& Load(const std::string& Path);
  Entry Decode(const std::vector<std::uint8_t>& Bytes);

  Reader Read;
  HelpPictureBudget Budget;
  std::map<std::string, Entry> Loaded;
  std::size_t BytesRead = 0;
  double SourceRead = 0;
  double Kept = 0;
  double Spent = 0;
  bool Reading = true;
};

// Where the picture at Path is kept: the same for every spelling the help file takes for it.
std::string HelpPictureKey(const std::string& Path);

// What Qt shows for a picture it cannot load. Never null: on a null picture Qt would look for the
// name on disk.
QPixmap MissingHelpPicture();

}  // namespace tavrix
