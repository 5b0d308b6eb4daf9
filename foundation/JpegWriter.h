// JPEG files through libjpeg: 24-bit RGB (three components) at a given quality, with an error
// manager that reports a failure to the caller instead of ending the process.
#pragma once

#include <string>

#include <QImage>

#include "foundation/PictureFile.h"

namespace tavrix {

// Writes Picture as a baseline JPEG file of the given quality (1..100; libjpeg clamps others),
// replacing an existing file. A failure carries libjpeg's message or the system's; a regular file
// left half written is removed.
HCopyResult WriteJpeg(const QImage& Picture, int Quality, const std::string& FileName);

}  // namespace tavrix
