// Encoding a QImage as an uncompressed 24-bit BMP file.
#include "foundation/BmpWriter.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace tavrix {

namespace {

// Builds a complete BMP file in memory and passes it to WritePictureFile in one call, so an empty,
// unconvertible or oversized picture is refused before any writing starts. WriteBmp24 converts the
// pixels and checks the size, PutHeaders appends both headers, and the rows follow from the bottom
// one up.
constexpr std::uint32_t kFileHeaderSize = 14;  // BITMAPFILEHEADER
constexpr std::uint32_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER
constexpr std::uint32_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize;
constexpr std::uint16_t kBitsPerPixel = 24;
constexpr std::uint32_t kNoCompression = 0;    // BI_RGB

// Shifting bytes out low end first gives the file's little-endian order on any host.
void Put16(std::vector<std::uint8_t>& Out, std::uint16_t Value) {
  Out.push_back(static_cast<std::uint8_t>(Value));
  Out.push_back(static_cast<std::uint8_t>(Value >> 8));
}

void Put32(std::vector<std::uint8_t>& Out, std::uint32_t Value) {
  for (int shift = 0; shift < 32; shift += 8) Out.push_back(static_cast<std::uint8_t>(Value >> shift));
}

// Out must be empty on entry, since the pixel offset counts from its start. The fields are
// appended in file order, so none may be moved or dropped.
void PutHeaders(std::vector<std::uint8_t>& Out, std::uint32_t Width, std::uint32_t Height,
                std::uint32_t ImageSize) {
  Out.push_back('B');
  Out.push_back('M');
  Put32(Out, kPixelOffset + ImageSize);  // bfSize
  Put32(Out, 0);                         // bfReserved1, bfReserved2
  Put32(Out, kPixelOffset);              // bfOffBits
  Put32(Out, kInfoHeaderSize);           // biSize
  Put32(Out, Width);                     // biWidth
  Put32(Out, Height);                    // biHeight, positive: the rows run bottom-up
  Put16(Out, 1);                         // biPlanes
  Put16(Out, kBitsPerPixel);             // biBitCount
  Put32(Out, kNoCompression);            // biCompression
  Put32(Out, ImageSize);                 // biSizeImage
  Put32(Out, 0);                         // biXPelsPerMeter: no preference
  Put32(Out, 0);                         // biYPelsPerMeter
  Put32(Out, 0);                         // biClrUsed
  Put32(Out, 0);                         // biClrImportant
}

}  // namespace

HCopyResult WriteBmp24(const QImage& Picture, const std::string& FileName) {
  if (Picture.isNull() || Picture.width() <= 0 || Picture.height() <= 0)
    return HCopyResult::Failure(PictureFault::EmptyPicture, "The picture for \"" + FileName + "\" is empty.");
  // BMP keeps its pixels as blue, green, red, so rows of Format_BGR888 copy over unchanged.
  const QImage bgr = Picture.convertToFormat(QImage::Format_BGR888);
  if (bgr.isNull()) return HCopyResult::Failure("Not enough memory for the picture \"" + FileName + "\".", ENOMEM);

  const std::uint64_t width = static_cast<std::uint64_t>(bgr.width());
  const std::uint64_t height = static_cast<std::uint64_t>(bgr.height());
  // Rounds each row up to a multiple of four bytes: 3 pixels take 9 bytes and become 12, while 4
  // pixels need exactly 12.
  const std::uint64_t rowBytes = (width * 3 + 3) / 4 * 4;
  const std::uint64_t imageSize = rowBytes * height;
  // The header stores the file size in 32 bits. The sum is formed in 64 bits so that it cannot
  // wrap before the test, and the narrowing casts below then lose nothing.
  if (kPixelOffset + imageSize > std::numeric_limits<std::uint32_t>::max())
    return HCopyResult::Failure(PictureFault::TooLargeForBmp,
                                "The picture for \"" + FileName + "\" is too large for a BMP file.");

  std::vector<std::uint8_t> bytes;
  bytes.reserve(kPixelOffset + imageSize);
  PutHeaders(bytes, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
             static_cast<std::uint32_t>(imageSize));
  // Starting at the last row matches the positive height in the header; the other direction would
  // show the picture upside down.
  for (int y = bgr.height() - 1; y >= 0; --y) {
    const std::size_t rowStart = bytes.size();
    bytes.resize(rowStart + rowBytes, 0);  // the padding stays zero
    // Only the pixel bytes are copied, because QImage pads its scan lines by its own rule.
    std::memcpy(bytes.data() + rowStart, bgr.constScanLine(y), width * 3);
  }
  return WritePictureFile(FileName, bytes);
}

}  // namespace tavrix
