// Encoding a QImage as a JPEG file with libjpeg.
//
// libjpeg reports a fatal error through error_exit, whose default ends the process. Ours jumps back
// to the single setjmp in Compress(). That function holds no object with a destructor, and
// everything it shares with the jump target lives in the caller's JpegSession, so the jump skips
// no cleanup and reads no indeterminate local.
#include "foundation/JpegWriter.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <span>

#include <jpeglib.h>
#include <jerror.h>

namespace tavrix {

namespace {

struct JpegSession {
  jpeg_error_mgr ErrorManager;       // libjpeg's error record; error_exit replaced below
  std::jmp_buf Jump;                 // where error_exit returns to
  char Message[JMSG_LENGTH_MAX];     // libjpeg's text of the fatal error
  jpeg_compress_struct Compressor;   // the encoder
  unsigned char* Output = nullptr;   // the encoded file, malloc'ed by libjpeg's memory destination
  unsigned long OutputSize = 0;      // bytes in Output
};

[[noreturn]] void ErrorExit(j_common_ptr Info) {
  auto* session = reinterpret_cast<JpegSession*>(Info->err);
  (*Info->err->format_message)(Info, session->Message);
  std::longjmp(session->Jump, 1);
}

// Warnings are not worth a line on stderr; a fatal error is reported through the result.
void OutputMessage(j_common_ptr) {}

// Runs the whole compression; false after a fatal libjpeg error, with the text in Message.
bool Compress(JpegSession& Session, const QImage& Rgb, int Quality) {
  if (setjmp(Session.Jump) != 0) return false;
  jpeg_compress_struct* cinfo = &Session.Compressor;
  jpeg_create_compress(cinfo);  // may already fail for want of memory
  jpeg_mem_dest(cinfo, &Session.Output, &Session.OutputSize);
  cinfo->image_width = static_cast<JDIMENSION>(Rgb.width());
  cinfo->image_height = static_cast<JDIMENSION>(Rgb.height());
  cinfo->input_components = 3;
  cinfo->in_color_space = JCS_RGB;
  jpeg_set_defaults(cinfo);
  jpeg_set_quality(cinfo, Quality, TRUE);
  jpeg_start_compress(cinfo, TRUE);
  while (cinfo->next_scanline < cinfo->image_height) {
    // libjpeg only reads the rows it is given, despite the non-const row type.
    JSAMPROW row = const_cast<JSAMPROW>(Rgb.constScanLine(static_cast<int>(cinfo->next_scanline)));
    jpeg_write_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_compress(cinfo);
  return true;
}

// libjpeg's fatal errors that the user is told in words of their own; any other is an encoding
// failure.
struct JpegFault {
  int Code;            // libjpeg's message code
  int Errno;           // the system's error number that says the same, or 0
  PictureFault Fault;  // else the program's reason
};
constexpr JpegFault kJpegFaults[] = {
    {JERR_IMAGE_TOO_BIG,  0,      PictureFault::TooLargeForJpeg},
    {JERR_WIDTH_OVERFLOW, 0,      PictureFault::TooLargeForJpeg},
    {JERR_OUT_OF_MEMORY,  ENOMEM, PictureFault::None},
};

HCopyResult EncodingFailure(const JpegSession& Session, const std::string& FileName) {
  HCopyResult result =
      HCopyResult::Failure(PictureFault::JpegEncoding, "Cannot encode \"" + FileName + "\" as JPEG: " + Session.Message);
  for (const JpegFault& row : kJpegFaults)
    if (Session.ErrorManager.msg_code == row.Code) {
      result.Errno = row.Errno;
      result.Fault = row.Fault;
    }
  return result;
}

}  // namespace

HCopyResult WriteJpeg(const QImage& Picture, int Quality, const std::string& FileName) {
  if (Picture.isNull() || Picture.width() <= 0 || Picture.height() <= 0)
    return HCopyResult::Failure(PictureFault::EmptyPicture, "The picture for \"" + FileName + "\" is empty.");
  const QImage rgb = Picture.convertToFormat(QImage::Format_RGB888);
  if (rgb.isNull()) return HCopyResult::Failure("Not enough memory for the picture \"" + FileName + "\".", ENOMEM);

  JpegSession session{};
  session.Compressor.err = jpeg_std_error(&session.ErrorManager);
  session.ErrorManager.error_exit = ErrorExit;
  session.ErrorManager.output_message = OutputMessage;
  const bool encoded = Compress(session, rgb, Quality);
  jpeg_destroy_compress(&session.Compressor);  // safe after a failed create, too

  HCopyResult result = encoded
      ? WritePictureFile(FileName, std::span<const std::uint8_t>(session.Output, session.OutputSize))
      : EncodingFailure(session, FileName);
  std::free(session.Output);
  return result;
}

}  // namespace tavrix
