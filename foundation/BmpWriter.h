// Our own writer of uncompressed 24-bit BMP files (BITMAPFILEHEADER + BITMAPINFOHEADER,
// bottom-up rows padded to four bytes), the format the clipboard pictures are saved in.
#pragma once

#include <string>

#include <QImage>

#include "foundation/PictureFile.h"

namespace tavrix {

// Writes Picture as a 24-bit BMP file over an existing one through WritePictureFile. A failure (the
// file cannot be created or written, an empty or oversized picture) is returned with its reason.
HCopyResult WriteBmp24(const QImage& Picture, const std::string& FileName);

}  // namespace tavrix
