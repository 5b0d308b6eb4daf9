// The 3D view's export rules.
#include "engine3d/PictureExport3D.h"

namespace tavrix {

// Checks a picture's pixel count, the limit itself still allowed, and strips a foreign extension
// from a name.
bool PictureTooLarge(long long Width, long long Height) { return Width * Height > MaxGLPicturePixels; }

std::string OfferedFileName(const std::string& Name, std::string_view DefaultExt) {
  const std::size_t slash = Name.find_last_of('/');
  const std::size_t dot = Name.find_last_of('.');
  // A dot in a directory name starts no extension: "a.b/view" stays whole.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return Name;
  if (Name.compare(dot + 1, std::string::npos, DefaultExt) == 0) return Name;
  return Name.substr(0, dot);
}

}  // namespace tavrix
