// Capture routines over a fixed-picture source, and the BMP and JPEG writers: file contents read
// back byte by byte or through libjpeg, the mode dispatch, and failures reported, not swallowed.
#include "foundation/BmpWriter.h"
#include "foundation/JpegWriter.h"
#include "foundation/jvHCopy.h"

#include <gtest/gtest.h>

#include <endian.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mman.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csetjmp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>

#include <jpeglib.h>

#include "tests/ChildProcess.h"
#include "tests/foundation/PictureSaveSupport.h"

namespace tavrix {
namespace HCopyTestFile {

using namespace test::PictureSave;

// Four flat 16×16 quadrants: every JPEG block, chroma included, is flat, so decoding is near exact.
constexpr std::array<QRgb, 4> kQuadrantColors = {qRgb(220, 30, 30), qRgb(30, 200, 40),
                                                 qRgb(40, 50, 210), qRgb(250, 250, 250)};
QImage Quadrants() {
  QImage picture(32, 32, QImage::Format_RGB32);
  // The index is the row of quadrants times two plus the column: pixel (20, 5) gives 0 * 2 + 1 =
  // 1, the green one at the top right.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) picture.setPixel(x, y, kQuadrantColors[(y / 16) * 2 + x / 16]);
  return picture;
}

// ---- BMP read back by hand -----------------------------------------------------------------------

std::uint32_t Le(const std::vector<std::uint8_t>& Bytes, std::size_t At, int Size) {
  // Works from the last byte down, so the first byte ends up lowest: 0x36 0 0 0 gives 54. Size may
  // be at most 4, the width of the result. A file that is too short makes at() throw, which fails
  // the test instead of reading past the end.
  std::uint32_t value = 0;
  for (int i = Size - 1; i >= 0; --i) value = value << 8 | Bytes.at(At + i);
  return value;
}

// Decodes on demand from fixed header positions, so nothing is checked on construction. The
// accessors fit only a 24-bit file with a positive height, which the header test establishes.
// Tests that need a clear failure assert the 54 header bytes before calling them.
struct BmpFile {
  std::vector<std::uint8_t> Bytes;  // the whole file
  std::uint32_t Offset() const { return Le(Bytes, 10, 4); }
  std::int32_t Width() const { return static_cast<std::int32_t>(Le(Bytes, 18, 4)); }
  std::int32_t Height() const { return static_cast<std::int32_t>(Le(Bytes, 22, 4)); }
  // Rounds the three bytes per pixel up to a multiple of 4, as BMP rows require: width 5 gives (15
  // + 3) / 4 * 4 = 16, while width 4 stays at 12.
  std::size_t Stride() const { return (static_cast<std::size_t>(Width()) * 3 + 3) / 4 * 4; }
  // The pixel at (X, Y) counted from the top, as the picture shows it.
  QRgb Pixel(int X, int Y) const {
    // The bottom row comes first in the file, so Y is flipped. In a picture of 5 by 3, pixel (1,
    // 0) lies at 54 + 2 * 16 + 3 = 89.
    const std::size_t at = Offset() + (Height() - 1 - Y) * Stride() + X * 3;
    // A BMP pixel is stored as blue, green, red, hence the descending offsets.
    return qRgb(Bytes.at(at + 2), Bytes.at(at + 1), Bytes.at(at));
  }
};

// ---- JPEG read back through libjpeg ---------------------------------------------------------------

struct DecodedJpeg {
  bool Ok = false;                       // the file decoded
  int Width = 0;                         // pixels
  int Height = 0;                        // pixels
  int Components = 0;                    // colour components in the file
  int Precision = 0;                     // bits per component
  // Stays all zero if the file defines no table in slot 0, so a comparison with a real table then
  // fails.
  std::array<std::uint16_t, 64> Luma{};  // the luminance quantisation table, natural order
  std::vector<std::uint8_t> Rgb;         // decoded pixels, 3 bytes each, top row first
  QRgb Pixel(int X, int Y) const {
    // Rows are packed without padding, unlike BMP. The cast comes first so that the product is
    // computed in size_t.
    const std::size_t at = (static_cast<std::size_t>(Y) * Width + X) * 3;
    return qRgb(Rgb.at(at), Rgb.at(at + 1), Rgb.at(at + 2));
  }
};

// Bundles what a libjpeg error handler needs to get back to the caller. The handler receives only
// the decoder, whose err pointer refers to Errors; as Errors is the first member, that address is
// also the address of the whole reader.
struct JpegReader {
  jpeg_error_mgr Errors;        // first, so the error record leads back to the reader
  std::jmp_buf Jump;            // where a decoding error returns to
  jpeg_decompress_struct Info;  // the decoder
};

// libjpeg requires that error_exit does not return. The jump lands at the setjmp in DecodeInto, so
// that function must still be running whenever an error can be raised.
[[noreturn]] void ReaderErrorExit(j_common_ptr Info) { std::longjmp(reinterpret_cast<JpegReader*>(Info->err)->Jump, 1); }

// Holds no object with a destructor, so the error jump skips nothing.
bool DecodeInto(JpegReader& Reader, std::FILE* File, DecodedJpeg& Out) {
  // setjmp gives 0 on the direct call and 1 when ReaderErrorExit jumps back. In the second case
  // Out may be partly filled, and only the false result tells the caller so.
  if (setjmp(Reader.Jump) != 0) return false;
  // The error manager must already be attached, because creating the decoder can itself report an
  // error. The call clears the rest of the structure but keeps err.
  jpeg_create_decompress(&Reader.Info);
  jpeg_stdio_src(&Reader.Info, File);
  jpeg_read_header(&Reader.Info, TRUE);
  Out.Components = Reader.Info.num_components;
  Out.Precision = Reader.Info.data_precision;
  // Available once the header has been read. Slot 0 is where libjpeg's default setup puts the
  // luminance table, and quantval is in natural order, not the zigzag order of the file, so it
  // compares directly with LumaTableFor.
  if (Reader.Info.quant_tbl_ptrs[0] != nullptr)
    for (int i = 0; i < 64; ++i) Out.Luma[i] = Reader.Info.quant_tbl_ptrs[0]->quantval[i];
  // Must stand between reading the header, which picks a default colour space, and starting the
  // decoder, which fixes the output format. It guarantees the three bytes per pixel that the
  // buffer size and Pixel rely on.
  Reader.Info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&Reader.Info);
  Out.Width = static_cast<int>(Reader.Info.output_width);
  Out.Height = static_cast<int>(Reader.Info.output_height);
  // The output size is known only after the decoder has started. The buffer gets its full size
  // before the loop, so the row pointers taken there stay inside it.
  Out.Rgb.resize(static_cast<std::size_t>(Out.Width) * Out.Height * 3);
  // jpeg_read_scanlines advances output_scanline itself, so the counter both ends the loop and
  // selects the target row. At row 2 of a picture 32 wide, writing begins at byte 2 * 32 * 3 =
  // 192.
  while (Reader.Info.output_scanline < Reader.Info.output_height) {
    JSAMPROW row = Out.Rgb.data() + static_cast<std::size_t>(Reader.Info.output_scanline) * Out.Width * 3;
    jpeg_read_scanlines(&Reader.Info, &row, 1);
  }
  jpeg_finish_decompress(&Reader.Info);
  return true;
}

// Returns a result with Ok false both for a file that cannot be opened and for one that libjpeg
// rejects, so tests assert Ok before they look at the other fields.
DecodedJpeg DecodeJpeg(const std::string& FileName) {
  DecodedJpeg out;
  std::FILE* file = std::fopen(FileName.c_str(), "rb");
  if (file == nullptr) return out;
  JpegReader reader{};
  reader.Info.err = jpeg_std_error(&reader.Errors);
  // Has to follow jpeg_std_error, which fills in every handler, including a default error_exit
  // that would end the whole test process.
  reader.Errors.error_exit = ReaderErrorExit;
  out.Ok = DecodeInto(reader, file, out);
  // Reached after success and after an error alike, since the error jump ends inside DecodeInto
  // and that returns normally. Both the decoder's memory and the file are therefore released on
  // either path.
  jpeg_destroy_decompress(&reader.Info);
  std::fclose(file);
  return out;
}

// The luminance table libjpeg itself derives for a quality.
std::array<std::uint16_t, 64> LumaTableFor(int Quality) {
  // No destination is set and no compression is started: the quantisation tables exist as soon as
  // the quality is set, so the compressor serves only to compute them.
  jpeg_compress_struct info{};
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  info.in_color_space = JCS_RGB;
  info.input_components = 3;
  // Reads in_color_space, so that must be set before. It also installs tables for a default
  // quality, which the next call replaces; in the opposite order the requested quality would be
  // lost.
  jpeg_set_defaults(&info);
  // TRUE limits the entries to 255, as baseline JPEG demands. A writer that passes FALSE could
  // differ from this table at low qualities.
  jpeg_set_quality(&info, Quality, TRUE);
  std::array<std::uint16_t, 64> table{};
  for (int i = 0; i < 64; ++i) table[i] = info.quant_tbl_ptrs[0]->quantval[i];
  jpeg_destroy_compress(&info);
  return table;
}

// Each channel has to meet the tolerance by itself; the differences are not added up. With a
// tolerance of 6, a pixel may be off by 6 in red, green and blue at once and still pass.
bool Near(QRgb A, QRgb B, int Tolerance) {
  return std::abs(qRed(A) - qRed(B)) <= Tolerance && std::abs(qGreen(A) - qGreen(B)) <= Tolerance &&
         std::abs(qBlue(A) - qBlue(B)) <= Tolerance;
}

// ---- a source with known pictures -----------------------------------------------------------------

constexpr const char* kUntouched = "clipboard before the call";

class HCopyTest : public PictureFolderTest {
 protected:
  // Checks the whole folder, not just the target name, so a leftover under another name is caught
  // too.
  bool DirIsEmpty() const { return fs::is_empty(Dir.path().toStdString()); }

  // Puts a known text on the clipboard; false where the platform's clipboard keeps nothing.
  static bool MarkClipboard() {
    // Reading the text back is the actual test of the platform. Callers skip their clipboard
    // checks when it fails, since an unchanged clipboard would prove nothing there.
    QGuiApplication::clipboard()->setText(kUntouched);
    return QGuiApplication::clipboard()->text() == kUntouched;
  }
  // The marker text must still be there and no image may have been added beside it. A clipboard
  // without any data counts as touched.
  static bool ClipboardUntouched() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->text() == kUntouched && !data->hasImage();
  }

  // GoogleTest builds a new fixture for each test, so a test may replace a picture in here without
  // affecting the others.
  FixedPictures Source;
};

// ---- BMP -------------------------------------------------------------------------------------------

TEST_F(HCopyTest, BmpHeadersDescribeAnUncompressed24BitPicture) {
  const std::string name = PathOf("p.bmp");
  // Five pixels make 15 bytes per row, so this size needs padding and shows whether the size
  // fields include it.
  ASSERT_TRUE(WriteBmp24(Gradient(5, 3), name).Ok);
  const BmpFile bmp{ReadBytes(name)};
  // 54 is the 14-byte file header plus the 40-byte info header. The assertion ends the test before
  // the reads below could run off a short file.
  ASSERT_GE(bmp.Bytes.size(), 54u);
  EXPECT_EQ(bmp.Bytes[0], 'B');
  EXPECT_EQ(bmp.Bytes[1], 'M');
  EXPECT_EQ(Le(bmp.Bytes, 2, 4), bmp.Bytes.size());  // bfSize
  EXPECT_EQ(bmp.Offset(), 54u);
  EXPECT_EQ(Le(bmp.Bytes, 14, 4), 40u);  // biSize
  EXPECT_EQ(bmp.Width(), 5);
  EXPECT_EQ(bmp.Height(), 3);            // positive: bottom-up rows
  EXPECT_EQ(Le(bmp.Bytes, 26, 2), 1u);   // planes
  EXPECT_EQ(Le(bmp.Bytes, 28, 2), 24u);  // bits per pixel
  EXPECT_EQ(Le(bmp.Bytes, 30, 4), 0u);   // BI_RGB
  EXPECT_EQ(Le(bmp.Bytes, 34, 4), 3u * 16u);  // 15 bytes of pixels padded to 16, three rows
  EXPECT_EQ(bmp.Bytes.size(), 54u + 3u * 16u);
}

TEST_F(HCopyTest, BmpPixelsReadBackUnchangedForEveryRowPadding) {
  // These widths leave 1, 2, 3, 0 and 1 padding bytes per row: width 2 has 6 bytes and is padded
  // to 8, width 4 has 12 and needs none.
  for (int width : {1, 2, 3, 4, 5}) {
    const std::string name = PathOf("p.bmp");
    const QImage picture = Gradient(width, 4);
    ASSERT_TRUE(WriteBmp24(picture, name).Ok) << width;
    const BmpFile bmp{ReadBytes(name)};
    // Asserted before the pixel loop, because Pixel computes its positions from this same stride.
    ASSERT_EQ(bmp.Bytes.size(), 54u + bmp.Stride() * 4) << width;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < width; ++x) EXPECT_EQ(bmp.Pixel(x, y), picture.pixel(x, y)) << width << ": " << x << "," << y;
    // Qt's own reader agrees on orientation and colours.
    EXPECT_EQ(QImage(QString::fromStdString(name)).convertToFormat(QImage::Format_RGB32), picture) << width;
  }
}

TEST_F(HCopyTest, BmpReplacesALongerExistingFile) {
  const std::string name = PathOf("p.bmp");
  // If the writer did not truncate, the size would stay at 10000. The new picture takes 54 bytes
  // of headers and two rows of 6 bytes padded to 8, which is 70.
  std::ofstream(name) << std::string(10000, 'x');
  ASSERT_TRUE(WriteBmp24(Gradient(2, 2), name).Ok);
  EXPECT_EQ(fs::file_size(name), 54u + 2u * 8u);
}

// ---- JPEG ------------------------------------------------------------------------------------------

TEST_F(HCopyTest, JpegReadsBackAsThreeEightBitComponentsOfTheSameSizeAndColours) {
  const std::string name = PathOf("p.jpg");
  ASSERT_TRUE(WriteJpeg(Quadrants(), JpegQuality, name).Ok);
  const DecodedJpeg jpeg = DecodeJpeg(name);
  ASSERT_TRUE(jpeg.Ok);
  EXPECT_EQ(jpeg.Components, 3);
  EXPECT_EQ(jpeg.Precision, 8);
  ASSERT_EQ(jpeg.Width, 32);
  ASSERT_EQ(jpeg.Height, 32);
  for (int q = 0; q < 4; ++q) {
    // Samples the middle of each quadrant, away from the borders with other colours: q = 3 gives
    // (24, 24).
    const int x = (q % 2) * 16 + 8, y = (q / 2) * 16 + 8;
    EXPECT_TRUE(Near(jpeg.Pixel(x, y), kQuadrantColors[q], 6)) << "quadrant " << q << ": " << std::hex << jpeg.Pixel(x, y);
  }
}

TEST_F(HCopyTest, JpegKeepsSizesThatAreNoMultipleOfTheBlock) {
  const std::string name = PathOf("p.jpg");
  // Neither 37 nor 21 is a multiple of 8 or 16. The encoder works in whole blocks, yet the file
  // must carry the true size and not the padded one.
  ASSERT_TRUE(WriteJpeg(Noise(37, 21), JpegQuality, name).Ok);
  const DecodedJpeg jpeg = DecodeJpeg(name);
  ASSERT_TRUE(jpeg.Ok);
  EXPECT_EQ(jpeg.Width, 37);
  EXPECT_EQ(jpeg.Height, 21);
}

TEST_F(HCopyTest, JpegIsWrittenAtTheQualityAsked) {
  const QImage picture = Noise(64, 64);
  std::uintmax_t previousSize = 0;
  // The qualities must stay in ascending order, as each file is expected to be larger than the one
  // before.
  for (int quality : {50, JpegQuality, 98}) {
    const std::string name = PathOf(("q" + std::to_string(quality) + ".jpg").c_str());
    ASSERT_TRUE(WriteJpeg(picture, quality, name).Ok) << quality;
    const DecodedJpeg jpeg = DecodeJpeg(name);
    ASSERT_TRUE(jpeg.Ok) << quality;
    // The file does not store the quality as such, but the table is derived from it, so equal
    // tables show that the requested value reached libjpeg.
    EXPECT_EQ(jpeg.Luma, LumaTableFor(quality)) << quality;
    EXPECT_GT(fs::file_size(name), previousSize) << quality;  // finer quantisation, larger file
    previousSize = fs::file_size(name);
  }
}

TEST_F(HCopyTest, SaveImageJpegUsesQuality95) {
  const std::string name = PathOf("p.jpg");
  // Replaces the control's picture, which is the one SaveImageJpeg takes; the window's picture
  // plays no part here.
  Source.Client = Noise(24, 16);
  ASSERT_TRUE(SaveImageJpeg(Source, name).Ok);
  const DecodedJpeg jpeg = DecodeJpeg(name);
  ASSERT_TRUE(jpeg.Ok);
  EXPECT_EQ(jpeg.Luma, LumaTableFor(95));
  EXPECT_NE(LumaTableFor(95), LumaTableFor(98));  // the check above can tell the two apart
}

TEST_F(HCopyTest, JpegErrorOfLibjpegIsReportedWithItsMessage) {
  // Wider than the JPEG format allows: libjpeg's default error handler would end the process.
  const std::string name = PathOf("wide.jpg");
  QImage wide(70000, 1, QImage::Format_RGB32);
  wide.fill(Qt::white);
  const HCopyResult result = WriteJpeg(wide, JpegQuality, name);
  EXPECT_FALSE(result.Ok);
  // 65500 is libjpeg's own limit on a dimension, so finding it in the text shows that the
  // library's message was passed on and not replaced by a general one.
  EXPECT_NE(result.Error.find("65500"), std::string::npos) << result.Error;
  EXPECT_EQ(result.Fault, PictureFault::TooLargeForJpeg);
  EXPECT_FALSE(fs::exists(name));
}

// ---- failures of both writers ------------------------------------------------------------------

TEST_F(HCopyTest, WriteIntoAMissingFolderFailsWithTheReasonAndLeavesNoFile) {
  for (const Writer& writer : kWriters) {
    // The subfolder is never created, so opening the file has to fail. The empty folder checked
    // below also shows that the writer did not create it.
    const std::string name = PathOf("missing/p.pic");
    const HCopyResult result = writer.Write(Gradient(8, 8), name);
    EXPECT_FALSE(result.Ok) << writer.Name;
    EXPECT_NE(result.Error.find(name), std::string::npos) << writer.Name << ": " << result.Error;
    EXPECT_NE(result.Error.find("No such file or directory"), std::string::npos) << writer.Name << ": " << result.Error;
    EXPECT_EQ(result.Errno, ENOENT) << writer.Name;
    EXPECT_TRUE(DirIsEmpty()) << writer.Name;
  }
}

TEST_F(HCopyTest, EmptyPictureFailsAndWritesNothing) {
  for (const Writer& writer : kWriters) {
    // A default QImage is null and has no pixels. The path itself is writable, so the failure can
    // come only from the picture.
    const HCopyResult result = writer.Write(QImage(), PathOf("p.pic"));
    EXPECT_FALSE(result.Ok) << writer.Name;
    EXPECT_FALSE(result.Error.empty()) << writer.Name;
    EXPECT_EQ(result.Fault, PictureFault::EmptyPicture) << writer.Name;
    EXPECT_TRUE(DirIsEmpty()) << writer.Name;
  }
}

TEST_F(HCopyTest, FullDeviceFailsAndIsNotRemoved) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  for (const Writer& writer : kWriters) {
    // Opening /dev/full succeeds and writing to it fails with ENOSPC. With buffered output that
    // error may appear only at a flush or close, so a writer that ignores those results would
    // wrongly report success.
    const HCopyResult result = writer.Write(Noise(64, 64), "/dev/full");
    EXPECT_FALSE(result.Ok) << writer.Name;
    EXPECT_NE(result.Error.find("No space left on device"), std::string::npos) << writer.Name << ": " << result.Error;
    EXPECT_EQ(result.Errno, ENOSPC) << writer.Name;
    // A failed write normally removes its partial file, as the next test demands. That cleanup
    // must not extend to a device node, which the writer did not create.
    EXPECT_TRUE(fs::is_character_file("/dev/full")) << writer.Name;
  }
}

TEST_F(HCopyTest, WriteCutShortRemovesThePartialFile) {
  for (const Writer& writer : kWriters) {
    const std::string name = PathOf("cut.pic");
    HCopyResult result;
    {
      // The limit object lives only in this inner block, so the checks and their output come after
      // its end. The result is declared outside for that reason.
      FileSizeLimit limit(1000);
      if (!limit.Active) GTEST_SKIP() << "the file size limit cannot be lowered here";
      // As a BMP this picture takes 54 + 200 * 600 = 120054 bytes, far beyond the limit of 1000,
      // so the write breaks off after the file has been created.
      result = writer.Write(Noise(200, 200), name);
    }
    EXPECT_FALSE(result.Ok) << writer.Name;
    EXPECT_NE(result.Error.find("File too large"), std::string::npos) << writer.Name << ": " << result.Error;
    EXPECT_EQ(result.Errno, EFBIG) << writer.Name;
    EXPECT_FALSE(fs::exists(name)) << writer.Name;
  }
}

// ---- capture modes ---------------------------------------------------------------------------------

enum class FileKind { None, Bmp, Jpeg };

// One row of the table that drives both mode tests: the call, its input, and all the effects
// expected of it. A new mode needs only a new row to be checked for files and clipboard alike.
struct ModeCase {
  const char* Call;     // for messages
  HCopyResult (*Run)(const CaptureSource& Source, const std::string& FileName);  // the call under test
  bool Named;           // false: the call gets an empty file name
  FileKind File;        // what must be written
  bool Clipboard;       // the picture must go to the clipboard
  bool WindowPicture;   // the window's picture, else the control's
};

// A plain function pointer cannot carry the mode along, so it becomes a template argument. Each
// instance then has the signature that ModeCase::Run expects.
template <std::uint8_t Mode>
HCopyResult Form(const CaptureSource& Source, const std::string& FileName) { return CaptureForm(Mode, Source, FileName); }
template <std::uint8_t Mode>
HCopyResult Image(const CaptureSource& Source, const std::string& FileName) { return CaptureImage(Mode, Source, FileName); }
// Takes a file name it ignores, just to match that signature.
HCopyResult FormClip(const CaptureSource& Source, const std::string&) { return CopyFormToClipboard(Source); }
HCopyResult ImageClip(const CaptureSource& Source, const std::string&) { return CopyImageToClipboard(Source); }

// The two families differ at mode 1: CaptureForm writes a BMP, CaptureImage writes nothing.
// Unknown modes, up to 255 as the largest value of the type, and JPEG calls without a name are
// expected to succeed and do nothing.
constexpr ModeCase kModeCases[] = {
    // Call                      Run             Named  File             Clipboard  WindowPicture
    {"CaptureForm 0",            Form<0>,        true,  FileKind::None,  true,      true},
    {"CaptureForm 1",            Form<1>,        true,  FileKind::Bmp,   false,     true},
    {"CaptureForm 2",            Form<2>,        true,  FileKind::Jpeg,  false,     true},
    {"CaptureForm 2 unnamed",    Form<2>,        false, FileKind::None,  false,     true},
    {"CaptureForm 3",            Form<3>,        true,  FileKind::None,  false,     true},
    {"CaptureForm 255",          Form<255>,      true,  FileKind::None,  false,     true},
    {"CopyFormToClipboard",      FormClip,       false, FileKind::None,  true,      true},
    {"SaveFormBitmap",           SaveFormBitmap, true,  FileKind::Bmp,   false,     true},
    {"CaptureImage 0",           Image<0>,       true,  FileKind::None,  true,      false},
    {"CaptureImage 1",           Image<1>,       true,  FileKind::None,  false,     false},
    {"CaptureImage 2",           Image<2>,       true,  FileKind::Jpeg,  false,     false},
    {"CaptureImage 2 unnamed",   Image<2>,       false, FileKind::None,  false,     false},
    {"CaptureImage 3",           Image<3>,       true,  FileKind::None,  false,     false},
    {"CopyImageToClipboard",     ImageClip,      false, FileKind::None,  true,      false},
    {"SaveImageJpeg",            SaveImageJpeg,  true,  FileKind::Jpeg,  false,     false},
    {"SaveImageJpeg unnamed",    SaveImageJpeg,  false, FileKind::None,  false,     false},
};

TEST_F(HCopyTest, EachModeWritesOnlyItsOwnFileFromTheRightPicture) {
  for (const ModeCase& c : kModeCases) {
    // A new folder for each case, so a file left by an earlier one can neither satisfy nor spoil
    // the check for an empty folder.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The unnamed cases pass an empty string; the others get a name even where no file is
    // expected, which shows that the mode and not the missing name prevents the write.
    const std::string name = c.Named ? (dir.path() + "/out").toStdString() : std::string();
    const QImage& expected = c.WindowPicture ? Source.Window : Source.Client;
    ASSERT_TRUE(c.Run(Source, name).Ok) << c.Call;
    if (c.File == FileKind::None) {
      EXPECT_TRUE(fs::is_empty(dir.path().toStdString())) << c.Call;
    } else if (c.File == FileKind::Bmp) {
      const BmpFile bmp{ReadBytes(name)};
      ASSERT_GE(bmp.Bytes.size(), 54u) << c.Call;
      EXPECT_EQ(QSize(bmp.Width(), bmp.Height()), expected.size()) << c.Call;
      EXPECT_EQ(bmp.Pixel(1, 2), expected.pixel(1, 2)) << c.Call;
    } else {
      const DecodedJpeg jpeg = DecodeJpeg(name);
      ASSERT_TRUE(jpeg.Ok) << c.Call;
      // Only the size is compared here, because JPEG is lossy and single pixels need not match.
      EXPECT_EQ(QSize(jpeg.Width, jpeg.Height), expected.size()) << c.Call;
    }
  }
}

TEST_F(HCopyTest, OnlyTheClipboardModesTouchTheClipboard) {
  if (!MarkClipboard()) GTEST_SKIP() << "this platform's clipboard keeps nothing";
  for (const ModeCase& c : kModeCases) {
    QTemporaryDir dir;
    // Marks the clipboard again for every case, since a clipboard mode run earlier has replaced
    // the text with a picture.
    ASSERT_TRUE(MarkClipboard());
    const std::string name = c.Named ? (dir.path() + "/out").toStdString() : std::string();
    ASSERT_TRUE(c.Run(Source, name).Ok) << c.Call;
    if (!c.Clipboard) {
      EXPECT_TRUE(ClipboardUntouched()) << c.Call;
      continue;
    }
    const QImage& expected = c.WindowPicture ? Source.Window : Source.Client;
    // QImage equality also compares the pixel format, which may change on the way through the
    // clipboard, so the image is converted back first.
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), expected) << c.Call;
  }
}

TEST_F(HCopyTest, PictureHelpersWriteWhatTheyAreGiven) {
  const QImage picture = Gradient(9, 6);
  ASSERT_TRUE(SavePictureBitmap(picture, PathOf("p.bmp")).Ok);
  // The bottom right pixel of a 9 by 6 picture, stored in the first row of the file, so a wrong
  // orientation or stride would show.
  EXPECT_EQ(BmpFile{ReadBytes(PathOf("p.bmp"))}.Pixel(8, 5), picture.pixel(8, 5));
  ASSERT_TRUE(SavePictureJpeg(Noise(16, 16), PathOf("p.jpg"), 98).Ok);
  EXPECT_EQ(DecodeJpeg(PathOf("p.jpg")).Luma, LumaTableFor(98));
  // Comes last because GTEST_SKIP leaves the test at once; the file checks above have run by then.
  if (!MarkClipboard()) GTEST_SKIP() << "this platform's clipboard keeps nothing";
  ASSERT_TRUE(CopyPictureToClipboard(picture).Ok);
  EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), picture);
}

}  // namespace HCopyTestFile
}  // namespace tavrix
