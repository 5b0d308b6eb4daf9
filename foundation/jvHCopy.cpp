// Window and picture capture: the mode dispatch over a CaptureSource.
#include "foundation/jvHCopy.h"

#include <QClipboard>
#include <QGuiApplication>

#include "foundation/BmpWriter.h"
#include "foundation/JpegWriter.h"

namespace tavrix {

namespace {

// Both capture dispatchers send their JPEG mode through here, so an empty name counts as success
// with no file written; a direct call of SavePictureJpeg skips this test.
HCopyResult SaveJpegUnlessUnnamed(const QImage& Picture, const std::string& FileName) {
  if (FileName.empty()) return HCopyResult::Success();
  return SavePictureJpeg(Picture, FileName, JpegQuality);
}

}  // namespace

HCopyResult CopyPictureToClipboard(const QImage& Picture) {
  // Must come before the clipboard() call below, which needs a live QGuiApplication.
  if (qGuiApp == nullptr) return HCopyResult::Failure(PictureFault::NoClipboard, "There is no clipboard without a window system.");
  // RGB888 has no alpha channel, so transparency does not reach the clipboard.
  QGuiApplication::clipboard()->setImage(Picture.convertToFormat(QImage::Format_RGB888));
  return HCopyResult::Success();
}

HCopyResult SavePictureBitmap(const QImage& Picture, const std::string& FileName) {
  return WriteBmp24(Picture, FileName);
}

HCopyResult SavePictureJpeg(const QImage& Picture, const std::string& FileName, int Quality) {
  return WriteJpeg(Picture, Quality, FileName);
}

// Success does not prove that anything was stored: Mode 7, for example, grabs the window, drops
// the picture and still returns Success.
HCopyResult CaptureForm(std::uint8_t Mode, const CaptureSource& Form, const std::string& FileName) {
  const QImage picture = Form.WindowImage();
  switch (Mode) {
    case CaptureToClipboard: return CopyPictureToClipboard(picture);
    // Unlike the JPEG case, an empty name is not skipped here but passed on to WriteBmp24, whose
    // result the caller gets.
    case CaptureToBmp: return SavePictureBitmap(picture, FileName);
    case CaptureToJpeg: return SaveJpegUnlessUnnamed(picture, FileName);
    default: return HCopyResult::Success();
  }
}

// The empty name is harmless, since the clipboard case does not read FileName.
HCopyResult CopyFormToClipboard(const CaptureSource& Form) { return CaptureForm(CaptureToClipboard, Form, ""); }

HCopyResult SaveFormBitmap(const CaptureSource& Form, const std::string& FileName) {
  return CaptureForm(CaptureToBmp, Form, FileName);
}

// CaptureToBmp falls into the default case, so the caller gets Success but no file.
HCopyResult CaptureImage(std::uint8_t Mode, const CaptureSource& Image, const std::string& FileName) {
  const QImage picture = Image.ClientImage();
  switch (Mode) {
    case CaptureToClipboard: return CopyPictureToClipboard(picture);
    case CaptureToJpeg: return SaveJpegUnlessUnnamed(picture, FileName);
    default: return HCopyResult::Success();  // a control is never saved as BMP
  }
}

HCopyResult CopyImageToClipboard(const CaptureSource& Image) { return CaptureImage(CaptureToClipboard, Image, ""); }

HCopyResult SaveImageJpeg(const CaptureSource& Image, const std::string& FileName) {
  return CaptureImage(CaptureToJpeg, Image, FileName);
}

}  // namespace tavrix
