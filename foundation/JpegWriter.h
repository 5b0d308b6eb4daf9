// JPEG files through libjpeg: 24-bit RGB (three components) at a given quality, with an error
// manager that reports a failure to the caller instead of ending the process.
#pragma once

#include <string>

#include <QImage>

#include "foundation/PictureFile.h"

namespace tavrix {

// Writes Picture as a baseline JPEG file of the given quality (1..100; libjpeg clamps others),
// over an existing one through WritePictureFile. A failure carries libjpeg's reason or the
// system's.
HCopyResult WriteJpeg(const QImage& Picture, int Quality, const std::string& FileName);

}  // namespace tavrix
