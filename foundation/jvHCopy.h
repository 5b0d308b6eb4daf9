// Capture of a window or of a picture control to the clipboard, a BMP file or a JPEG file, and the
// picture-level helpers the 3D window shares (clipboard, BMP and JPEG of a QImage).
//
// The core never sees a widget: a window or control comes in as a CaptureSource, which the
// platform layer implements for QWidget (platform/WidgetCapture.h) and tests implement with a
// fixed picture. Failures come back as an HCopyResult for the caller to show.
#pragma once

#include <cstdint>
#include <string>

#include <QImage>

#include "foundation/PictureFile.h"

namespace tavrix {

inline constexpr int JpegQuality = 95;  // quality of every JPEG written by the capture routines

// The Mode argument of CaptureForm and CaptureImage; any other value captures and discards.
inline constexpr std::uint8_t CaptureToClipboard = 0;
inline constexpr std::uint8_t CaptureToBmp = 1;  // CaptureForm only
inline constexpr std::uint8_t CaptureToJpeg = 2;

// What a capture reads: a window, or a picture control inside one.
class CaptureSource {
 public:
  virtual ~CaptureSource() = default;
  // The window's whole rectangle, frame and caption included where the platform allows.
  virtual QImage WindowImage() const = 0;
  // The picture control's client area.
  virtual QImage ClientImage() const = 0;
};

// Mode 0: clipboard; 1: BMP file FileName; 2: JPEG file FileName (nothing with an empty name).
HCopyResult CaptureForm(std::uint8_t Mode, const CaptureSource& Form, const std::string& FileName);
HCopyResult CopyFormToClipboard(const CaptureSource& Form);
HCopyResult SaveFormBitmap(const CaptureSource& Form, const std::string& FileName);

// Mode 0: clipboard; 2: JPEG file FileName (nothing with an empty name); 1 and others: nothing.
HCopyResult CaptureImage(std::uint8_t Mode, const CaptureSource& Image, const std::string& FileName);
HCopyResult CopyImageToClipboard(const CaptureSource& Image);
HCopyResult SaveImageJpeg(const CaptureSource& Image, const std::string& FileName);

// Replaces the clipboard's contents with Picture as a 24-bit image. Fails without a
// QGuiApplication, since there is no clipboard then.
HCopyResult CopyPictureToClipboard(const QImage& Picture);
// Picture as a 24-bit BMP file.
HCopyResult SavePictureBitmap(const QImage& Picture, const std::string& FileName);
// Picture as a 24-bit JPEG file; the 3D window passes its own quality.
HCopyResult SavePictureJpeg(const QImage& Picture, const std::string& FileName, int Quality = JpegQuality);

}  // namespace tavrix
