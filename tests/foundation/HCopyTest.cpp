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

namespace tavrix {
namespace HCopyTestFile {

namespace fs = std::filesystem;
using test::InChild;
using test::ReceiveAll;
using test::Send;

// Red grows with x, green with y and blue stays low: a flipped, mirrored or red/blue-swapped copy
// differs in every row or column.
QImage Gradient(int Width, int Height) {
  QImage picture(Width, Height, QImage::Format_RGB32);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) picture.setPixel(x, y, qRgb(10 + 40 * x % 240, 20 + 50 * y % 230, 5));
  return picture;
}

// Four flat 16×16 quadrants: every JPEG block, chroma included, is flat, so decoding is near exact.
constexpr std::array<QRgb, 4> kQuadrantColors = {qRgb(220, 30, 30), qRgb(30, 200, 40),
                                                 qRgb(40, 50, 210), qRgb(250, 250, 250)};
QImage Quadrants() {
  QImage picture(32, 32, QImage::Format_RGB32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) picture.setPixel(x, y, kQuadrantColors[(y / 16) * 2 + x / 16]);
  return picture;
}

// Deterministic noise: it compresses badly, so the quality shows in the file size.
QImage Noise(int Width, int Height) {
  QImage picture(Width, Height, QImage::Format_RGB32);
  std::uint32_t state = 12345;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      state = state * 1664525u + 1013904223u;
      picture.setPixel(x, y, state >> 8);
    }
  return picture;
}

std::vector<std::uint8_t> ReadBytes(const std::string& FileName) {
  std::ifstream in(FileName, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---- BMP read back by hand -----------------------------------------------------------------------

std::uint32_t Le(const std::vector<std::uint8_t>& Bytes, std::size_t At, int Size) {
  std::uint32_t value = 0;
  for (int i = Size - 1; i >= 0; --i) value = value << 8 | Bytes.at(At + i);
  return value;
}

struct BmpFile {
  std::vector<std::uint8_t> Bytes;  // the whole file
  std::uint32_t Offset() const { return Le(Bytes, 10, 4); }
  std::int32_t Width() const { return static_cast<std::int32_t>(Le(Bytes, 18, 4)); }
  std::int32_t Height() const { return static_cast<std::int32_t>(Le(Bytes, 22, 4)); }
  std::size_t Stride() const { return (static_cast<std::size_t>(Width()) * 3 + 3) / 4 * 4; }
  // The pixel at (X, Y) counted from the top, as the picture shows it.
  QRgb Pixel(int X, int Y) const {
    const std::size_t at = Offset() + (Height() - 1 - Y) * Stride() + X * 3;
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
  std::array<std::uint16_t, 64> Luma{};  // the luminance quantisation table, natural order
  std::vector<std::uint8_t> Rgb;         // decoded pixels, 3 bytes each, top row first
  QRgb Pixel(int X, int Y) const {
    const std::size_t at = (static_cast<std::size_t>(Y) * Width + X) * 3;
    return qRgb(Rgb.at(at), Rgb.at(at + 1), Rgb.at(at + 2));
  }
};

struct JpegReader {
  jpeg_error_mgr Errors;        // first, so the error record leads back to the reader
  std::jmp_buf Jump;            // where a decoding error returns to
  jpeg_decompress_struct Info;  // the decoder
};

[[noreturn]] void ReaderErrorExit(j_common_ptr Info) { std::longjmp(reinterpret_cast<JpegReader*>(Info->err)->Jump, 1); }

// Holds no object with a destructor, so the error jump skips nothing.
bool DecodeInto(JpegReader& Reader, std::FILE* File, DecodedJpeg& Out) {
  if (setjmp(Reader.Jump) != 0) return false;
  jpeg_create_decompress(&Reader.Info);
  jpeg_stdio_src(&Reader.Info, File);
  jpeg_read_header(&Reader.Info, TRUE);
  Out.Components = Reader.Info.num_components;
  Out.Precision = Reader.Info.data_precision;
  if (Reader.Info.quant_tbl_ptrs[0] != nullptr)
    for (int i = 0; i < 64; ++i) Out.Luma[i] = Reader.Info.quant_tbl_ptrs[0]->quantval[i];
  Reader.Info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&Reader.Info);
  Out.Width = static_cast<int>(Reader.Info.output_width);
  Out.Height = static_cast<int>(Reader.Info.output_height);
  Out.Rgb.resize(static_cast<std::size_t>(Out.Width) * Out.Height * 3);
  while (Reader.Info.output_scanline < Reader.Info.output_height) {
    JSAMPROW row = Out.Rgb.data() + static_cast<std::size_t>(Reader.Info.output_scanline) * Out.Width * 3;
    jpeg_read_scanlines(&Reader.Info, &row, 1);
  }
  jpeg_finish_decompress(&Reader.Info);
  return true;
}

DecodedJpeg DecodeJpeg(const std::string& FileName) {
  DecodedJpeg out;
  std::FILE* file = std::fopen(FileName.c_str(), "rb");
  if (file == nullptr) return out;
  JpegReader reader{};
  reader.Info.err = jpeg_std_error(&reader.Errors);
  reader.Errors.error_exit = ReaderErrorExit;
  out.Ok = DecodeInto(reader, file, out);
  jpeg_destroy_decompress(&reader.Info);
  std::fclose(file);
  return out;
}

// The luminance table libjpeg itself derives for a quality.
std::array<std::uint16_t, 64> LumaTableFor(int Quality) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  info.in_color_space = JCS_RGB;
  info.input_components = 3;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, Quality, TRUE);
  std::array<std::uint16_t, 64> table{};
  for (int i = 0; i < 64; ++i) table[i] = info.quant_tbl_ptrs[0]->quantval[i];
  jpeg_destroy_compress(&info);
  return table;
}

bool Near(QRgb A, QRgb B, int Tolerance) {
  return std::abs(qRed(A) - qRed(B)) <= Tolerance && std::abs(qGreen(A) - qGreen(B)) <= Tolerance &&
         std::abs(qBlue(A) - qBlue(B)) <= Tolerance;
}

// ---- a source with known pictures -----------------------------------------------------------------

class FixedPictures final : public CaptureSource {
 public:
  QImage WindowImage() const override { return Window; }
  QImage ClientImage() const override { return Client; }
  QImage Window = Gradient(20, 12);  // the "window", frame included
  QImage Client = Gradient(7, 5);    // the "picture control"
};

constexpr const char* kUntouched = "clipboard before the call";

class HCopyTest : public testing::Test {
 protected:
  HCopyTest() = default;
  // The test's folder made in Parent, not in the system's folder for temporary files.
  explicit HCopyTest(const std::string& Parent) : Dir(QString::fromStdString(Parent + "/tavrix-XXXXXX")) {}
  void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
  std::string PathOf(const char* Name) const { return (Dir.path() + '/' + Name).toStdString(); }
  bool DirIsEmpty() const { return fs::is_empty(Dir.path().toStdString()); }

  // Puts a known text on the clipboard; false where the platform's clipboard keeps nothing.
  static bool MarkClipboard() {
    QGuiApplication::clipboard()->setText(kUntouched);
    return QGuiApplication::clipboard()->text() == kUntouched;
  }
  static bool ClipboardUntouched() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->text() == kUntouched && !data->hasImage();
  }

  QTemporaryDir Dir;
  FixedPictures Source;
};

// ---- BMP -------------------------------------------------------------------------------------------

TEST_F(HCopyTest, BmpHeadersDescribeAnUncompressed24BitPicture) {
  const std::string name = PathOf("p.bmp");
  ASSERT_TRUE(WriteBmp24(Gradient(5, 3), name).Ok);
  const BmpFile bmp{ReadBytes(name)};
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
  for (int width : {1, 2, 3, 4, 5}) {
    const std::string name = PathOf("p.bmp");
    const QImage picture = Gradient(width, 4);
    ASSERT_TRUE(WriteBmp24(picture, name).Ok) << width;
    const BmpFile bmp{ReadBytes(name)};
    ASSERT_EQ(bmp.Bytes.size(), 54u + bmp.Stride() * 4) << width;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < width; ++x) EXPECT_EQ(bmp.Pixel(x, y), picture.pixel(x, y)) << width << ": " << x << "," << y;
    // Qt's own reader agrees on orientation and colours.
    EXPECT_EQ(QImage(QString::fromStdString(name)).convertToFormat(QImage::Format_RGB32), picture) << width;
  }
}

TEST_F(HCopyTest, BmpReplacesALongerExistingFile) {
  const std::string name = PathOf("p.bmp");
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
    const int x = (q % 2) * 16 + 8, y = (q / 2) * 16 + 8;
    EXPECT_TRUE(Near(jpeg.Pixel(x, y), kQuadrantColors[q], 6)) << "quadrant " << q << ": " << std::hex << jpeg.Pixel(x, y);
  }
}

TEST_F(HCopyTest, JpegKeepsSizesThatAreNoMultipleOfTheBlock) {
  const std::string name = PathOf("p.jpg");
  ASSERT_TRUE(WriteJpeg(Noise(37, 21), JpegQuality, name).Ok);
  const DecodedJpeg jpeg = DecodeJpeg(name);
  ASSERT_TRUE(jpeg.Ok);
  EXPECT_EQ(jpeg.Width, 37);
  EXPECT_EQ(jpeg.Height, 21);
}

TEST_F(HCopyTest, JpegIsWrittenAtTheQualityAsked) {
  const QImage picture = Noise(64, 64);
  std::uintmax_t previousSize = 0;
  for (int quality : {50, JpegQuality, 98}) {
    const std::string name = PathOf(("q" + std::to_string(quality) + ".jpg").c_str());
    ASSERT_TRUE(WriteJpeg(picture, quality, name).Ok) << quality;
    const DecodedJpeg jpeg = DecodeJpeg(name);
    ASSERT_TRUE(jpeg.Ok) << quality;
    EXPECT_EQ(jpeg.Luma, LumaTableFor(quality)) << quality;
    EXPECT_GT(fs::file_size(name), previousSize) << quality;  // finer quantisation, larger file
    previousSize = fs::file_size(name);
  }
}

TEST_F(HCopyTest, SaveImageJpegUsesQuality95) {
  const std::string name = PathOf("p.jpg");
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
  EXPECT_NE(result.Error.find("65500"), std::string::npos) << result.Error;
  EXPECT_EQ(result.Fault, PictureFault::TooLargeForJpeg);
  EXPECT_FALSE(fs::exists(name));
}

// ---- failures of both writers ------------------------------------------------------------------

struct Writer {
  const char* Name;                                                          // for messages
  HCopyResult (*Write)(const QImage& Picture, const std::string& FileName);  // the call under test
};

const Writer kWriters[] = {
    {"WriteBmp24", [](const QImage& p, const std::string& n) { return WriteBmp24(p, n); }},
    {"WriteJpeg", [](const QImage& p, const std::string& n) { return WriteJpeg(p, 98, n); }},
    {"SaveFormBitmap",
     [](const QImage& p, const std::string& n) {
       FixedPictures source;
       source.Window = p;
       return SaveFormBitmap(source, n);
     }},
    {"SaveImageJpeg",
     [](const QImage& p, const std::string& n) {
       FixedPictures source;
       source.Client = p;
       return SaveImageJpeg(source, n);
     }},
    {"SavePictureBitmap", [](const QImage& p, const std::string& n) { return SavePictureBitmap(p, n); }},
    {"SavePictureJpeg", [](const QImage& p, const std::string& n) { return SavePictureJpeg(p, n, 98); }},
};

TEST_F(HCopyTest, WriteIntoAMissingFolderFailsWithTheReasonAndLeavesNoFile) {
  for (const Writer& writer : kWriters) {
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
    const HCopyResult result = writer.Write(Noise(64, 64), "/dev/full");
    EXPECT_FALSE(result.Ok) << writer.Name;
    EXPECT_NE(result.Error.find("No space left on device"), std::string::npos) << writer.Name << ": " << result.Error;
    EXPECT_EQ(result.Errno, ENOSPC) << writer.Name;
    EXPECT_TRUE(fs::is_character_file("/dev/full")) << writer.Name;
  }
}

// Lowers the process's file size limit for one test; a write past it fails with EFBIG.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t Bytes) {
    getrlimit(RLIMIT_FSIZE, &Saved);
    rlimit lowered = Saved;
    lowered.rlim_cur = Bytes;
    Active = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    PreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &Saved);
    std::signal(SIGXFSZ, PreviousHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool Active = false;  // the limit could be set

 private:
  rlimit Saved{};                          // the limit to restore
  void (*PreviousHandler)(int) = nullptr;  // SIGXFSZ's handler before; its default ends the process
};

TEST_F(HCopyTest, WriteCutShortRemovesThePartialFile) {
  for (const Writer& writer : kWriters) {
    const std::string name = PathOf("cut.pic");
    HCopyResult result;
    {
      FileSizeLimit limit(1000);
      if (!limit.Active) GTEST_SKIP() << "the file size limit cannot be lowered here";
      result = writer.Write(Noise(200, 200), name);
    }
    EXPECT_FALSE(result.Ok) << writer.Name;
    EXPECT_NE(result.Error.find("File too large"), std::string::npos) << writer.Name << ": " << result.Error;
    EXPECT_EQ(result.Errno, EFBIG) << writer.Name;
    EXPECT_FALSE(fs::exists(name)) << writer.Name;
  }
}

// ---- replacing an existing picture -----------------------------------------------------------------

// Every picture write fails with Errno after half its bytes, as on a disk that fills up, and so
// does every reservation, after it has lengthened the file by half of what it asked for, as ext4
// leaves a reservation cut short.
class FailingWrites {
 public:
  explicit FailingWrites(int Errno) {
    PictureWriteHook = [Errno](int Descriptor, std::span<const std::uint8_t> Bytes) {
      const std::size_t half = Bytes.size() / 2;
      return ::write(Descriptor, Bytes.data(), half) == static_cast<ssize_t>(half) ? Errno : EIO;
    };
    PictureReserveHook = [Errno](int Descriptor, off_t Length) {
      struct stat info {};
      if (fstat(Descriptor, &info) != 0) return errno;
      const off_t half = info.st_size + (Length - info.st_size) / 2;
      return Length <= info.st_size || posix_fallocate(Descriptor, 0, half) == 0 ? Errno : EIO;
    };
  }
  ~FailingWrites() {
    PictureWriteHook = nullptr;
    PictureReserveHook = nullptr;
  }
  FailingWrites(const FailingWrites&) = delete;
  FailingWrites& operator=(const FailingWrites&) = delete;
};

// An old picture in a folder of its own, "pics/old.pic", and a link "link.pic" to it beside the folder.
class ReplaceTest : public HCopyTest {
 protected:
  using HCopyTest::HCopyTest;
  void SetUp() override {
    HCopyTest::SetUp();
    ASSERT_TRUE(fs::create_directory(Pics));
    for (std::size_t i = 0; i < OldBytes.size(); ++i) OldBytes[i] = static_cast<char>(i * 7 % 251);
    std::ofstream(Target, std::ios::binary).write(OldBytes.data(), static_cast<std::streamsize>(OldBytes.size()));
    fs::create_symlink("pics/old.pic", Link);
  }
  std::string OldContent() const { return std::string(OldBytes.begin(), OldBytes.end()); }
  std::string Content(const std::string& Name) const {
    const std::vector<std::uint8_t> bytes = ReadBytes(Name);
    return std::string(bytes.begin(), bytes.end());
  }
  static std::set<std::string> Entries(const std::string& Folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(Folder)) names.insert(entry.path().filename());
    return names;
  }
  // The old picture, the link and nothing else are there, all as they were.
  void ExpectUntouched(const std::string& Context) const {
    EXPECT_EQ(Content(Target), OldContent()) << Context;
    EXPECT_EQ(Entries(Pics), std::set<std::string>{"old.pic"}) << Context;
    EXPECT_TRUE(fs::is_symlink(Link)) << Context;
    EXPECT_EQ(Entries(Dir.path().toStdString()), (std::set<std::string>{"link.pic", "pics"})) << Context;
  }

  std::string Pics = PathOf("pics");
  std::string Target = PathOf("pics/old.pic");
  std::string Link = PathOf("link.pic");
  std::array<char, 700> OldBytes{};  // less than every new picture, and below the lowered size limit
};

TEST_F(ReplaceTest, AFailedWriteLeavesTheOldPictureByteForByte) {
  struct Case {
    const char* Name;  // for messages
    int Errno;         // the failure
    bool SizeLimit;    // a real file size limit; else the write step fails after half the bytes
  };
  constexpr Case kCases[] = {{"disk full", ENOSPC, false}, {"quota", EDQUOT, false}, {"size limit", EFBIG, true}};
  for (const Case& c : kCases)
    for (const Writer& writer : kWriters)
      for (const bool viaLink : {false, true}) {
        const std::string context = std::string(c.Name) + ", " + writer.Name + (viaLink ? ", through the link" : "");
        HCopyResult result;
        {
          std::optional<FailingWrites> failing;
          std::optional<FileSizeLimit> limit;
          if (c.SizeLimit) {
            limit.emplace(1000);
            if (!limit->Active) GTEST_SKIP() << "the file size limit cannot be lowered here";
          } else {
            failing.emplace(c.Errno);
          }
          result = writer.Write(Noise(200, 200), viaLink ? Link : Target);
        }
        EXPECT_FALSE(result.Ok) << context;
        EXPECT_EQ(result.Errno, c.Errno) << context << ": " << result.Error;
        EXPECT_NE(result.Error.find(viaLink ? Link : Target), std::string::npos) << context << ": " << result.Error;
        ExpectUntouched(context);
      }
}

TEST_F(ReplaceTest, ALinkStaysALinkAndItsTargetIsReplacedWhole) {
  const std::string chain = PathOf("chain.pic");  // an absolute link to the relative one
  fs::create_symlink(Link, chain);
  const std::string dangling = PathOf("dangling.pic");  // a link to a picture not yet written
  fs::create_symlink("pics/new.pic", dangling);
  const QImage picture = Gradient(6, 4);
  for (const Writer& writer : kWriters) {
    fs::remove(PathOf("pics/new.pic"));
    for (const std::string& name : {Link, chain}) {
      std::ofstream(Target, std::ios::binary | std::ios::trunc) << OldContent();
      ASSERT_TRUE(writer.Write(picture, name).Ok) << writer.Name << " " << name;
      EXPECT_EQ(fs::read_symlink(Link), fs::path("pics/old.pic")) << writer.Name;
      EXPECT_EQ(fs::read_symlink(chain), fs::path(Link)) << writer.Name;
      EXPECT_EQ(QImage(QString::fromStdString(Target)).size(), picture.size()) << writer.Name << " " << name;
      EXPECT_EQ(Entries(Pics), std::set<std::string>{"old.pic"}) << writer.Name;  // no file left beside it
    }
    ASSERT_TRUE(writer.Write(picture, dangling).Ok) << writer.Name;
    EXPECT_EQ(fs::read_symlink(dangling), fs::path("pics/new.pic")) << writer.Name;
    EXPECT_EQ(QImage(PathOf("pics/new.pic").c_str()).size(), picture.size()) << writer.Name;
  }
  // A circle of links names no file; it is reported, and both links stay.
  fs::create_symlink("b.pic", PathOf("a.pic"));
  fs::create_symlink("a.pic", PathOf("b.pic"));
  const HCopyResult circle = WriteBmp24(picture, PathOf("a.pic"));
  EXPECT_FALSE(circle.Ok);
  EXPECT_EQ(circle.Errno, ELOOP);
  EXPECT_TRUE(fs::is_symlink(PathOf("a.pic")) && fs::is_symlink(PathOf("b.pic")));
}

TEST_F(ReplaceTest, AReplacedPictureKeepsItsOwnerAndRightsAndANewOneTakesTheUmask) {
  const mode_t savedMask = umask(027);
  const std::string fresh = PathOf("pics/fresh.pic");
  for (const fs::perms rights : {fs::perms(0640), fs::perms(0604), fs::perms(0755)}) {
    fs::permissions(Target, rights);
    ASSERT_TRUE(WriteBmp24(Gradient(3, 3), Link).Ok);
    EXPECT_EQ(fs::status(Target).permissions(), rights) << std::oct << static_cast<int>(rights);
  }
  // Only the superuser can hand a file to another owner, and so keep it with its owner.
  struct stat info {};
  if (geteuid() == 0 && chown(Target.c_str(), 65534, 65534) == 0) {
    ASSERT_TRUE(WriteJpeg(Gradient(3, 3), 95, Target).Ok);
    ASSERT_EQ(stat(Target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
  }
  for (const mode_t mask : {mode_t{027}, mode_t{022}}) {
    umask(mask);
    fs::remove(fresh);
    ASSERT_TRUE(WriteJpeg(Gradient(3, 3), 95, fresh).Ok);
    EXPECT_EQ(static_cast<mode_t>(fs::status(fresh).permissions()), 0666 & ~mask) << std::oct << mask;
  }
  umask(savedMask);
}

// ---- saving as another user, and in a mount namespace of its own --------------------------------
//
// CI runs as the superuser, whom rights do not bind. A case of another user runs in a child process
// that drops to an unprivileged user, and a case that mounts does so in a mount namespace of its
// own, so nothing of it reaches the machine. The child reports through a pipe; the parent checks.

// Who saves: the superuser, or the unprivileged user nobody, alone or also in the group users.
struct Saver {
  uid_t Uid;
  gid_t Gid;
  gid_t Group;       // the one supplementary group
  int Without = -1;  // a capability the superuser gives up, or -1
};
constexpr gid_t kUsers = 100;
constexpr Saver kRoot{0, 0, 0};
constexpr Saver kRootWithoutFsetid{0, 0, 0, CAP_FSETID};  // the system strips set-gid bits it gives outside its groups
constexpr Saver kNobody{65534, 65534, 65534};
constexpr Saver kNobodyInUsers{65534, 65534, kUsers};
constexpr uid_t kOtherUser = 1000;  // another user, who owns only the files made for them here
constexpr Saver kOther{kOtherUser, kOtherUser, kOtherUser};

// The files of one case: "pics/old.pic", a second name "pics/other.pic" beside it where the case
// makes one, and "link.pic" beside the folder, the link the picture is saved through.
struct Scene {
  std::string Pics;
  std::string Target;
  std::string Other;
  std::string Link;
  std::string Old;  // the old picture's bytes
};

// 0, or the errno of the first step of a set-up that failed.
int FirstError(std::initializer_list<int> Steps) {
  for (const int error : Steps)
    if (error != 0) return error;
  return 0;
}
int Owned(const std::string& Path, uid_t Uid, gid_t Gid, mode_t Mode) {
  return chown(Path.c_str(), Uid, Gid) == 0 && chmod(Path.c_str(), Mode) == 0 ? 0 : errno;
}
int Written(const std::string& Path, const std::string& Bytes) {
  std::ofstream out(Path, std::ios::binary | std::ios::trunc);
  out << Bytes;
  out.close();
  return out ? 0 : EIO;
}
// A tmpfs of two pages over the folder, the superuser's.
int SmallDisk(const Scene& S) {
  return mount("tmpfs", S.Pics.c_str(), "tmpfs", 0, "size=8k,mode=0755") == 0 ? 0 : errno;
}
// A small tmpfs over the folder, holding the old picture and room for one more page at most.
int FullDisk(const Scene& S) {
  if (const int error = SmallDisk(S); error != 0) return error;
  return Written(S.Target, S.Old);
}
// Writes Bytes to Path with a hole wherever a page of them is all zero; ENOTSUP where the file
// system keeps no holes.
int WrittenSparse(const std::string& Path, const std::string& Bytes) {
  constexpr std::size_t kPage = 4096;
  const int file = open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) return errno;
  int error = 0;
  for (std::size_t at = 0; at < Bytes.size() && error == 0; at += kPage) {
    const std::string_view page = std::string_view(Bytes).substr(at, kPage);
    if (page.find_first_not_of('\0') == std::string_view::npos) continue;
    if (pwrite(file, page.data(), page.size(), static_cast<off_t>(at)) != static_cast<ssize_t>(page.size())) error = EIO;
  }
  struct stat info {};
  if (error == 0 && ftruncate(file, static_cast<off_t>(Bytes.size())) != 0) error = errno;
  if (error == 0 && (fstat(file, &info) != 0 || info.st_blocks * 512 >= info.st_size)) error = ENOTSUP;
  close(file);
  return error;
}

// Entries, a folder's sorted names one a line, with Name added in its place.
std::string WithEntry(const std::string& Entries, const std::string& Name) {
  std::set<std::string> names{Name};
  std::istringstream lines(Entries);
  for (std::string line; std::getline(lines, line);) names.insert(line);
  std::string sorted;
  for (const std::string& name : names) sorted += name + "\n";
  return sorted;
}

// What the files look like, taken where they can be seen (in the child, inside its namespace).
struct Look {
  std::string Target;   // the picture's bytes, read through its name
  std::string Other;    // the bytes of the second name; empty where there is none
  std::string Entries;  // the folder's names, sorted, one a line
  std::string Link;     // what link.pic points to; empty when it is no link
  std::string Attributes;  // the picture's extended attributes, its ACL among them: name=value lines
  std::uint64_t Inode = 0;
  std::uint32_t Uid = 0, Gid = 0, Mode = 0;
};

// The extended attributes of Path, sorted by name, one "name=value" a line.
std::string AttributesOf(const std::string& Path) {
  std::string names(65536, '\0');
  const ssize_t length = listxattr(Path.c_str(), names.data(), names.size());
  if (length <= 0) return {};
  names.resize(static_cast<std::size_t>(length));
  std::set<std::string> sorted;
  for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) sorted.insert(names.c_str() + at);
  std::string lines;
  for (const std::string& name : sorted) {
    std::string value(65536, '\0');
    const ssize_t size = getxattr(Path.c_str(), name.c_str(), value.data(), value.size());
    value.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
    lines += name + "=" + value + "\n";
  }
  return lines;
}

Look LookAt(const Scene& S) {
  const auto read = [](const std::string& Path) {
    std::ifstream in(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  Look look;
  look.Target = read(S.Target);
  look.Other = read(S.Other);
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(S.Pics)) names.insert(entry.path().filename());
  for (const std::string& name : names) look.Entries += name + "\n";
  std::error_code error;
  if (fs::is_symlink(S.Link, error)) look.Link = fs::read_symlink(S.Link, error);
  look.Attributes = AttributesOf(S.Target);
  struct stat info {};
  if (stat(S.Target.c_str(), &info) == 0) {
    look.Inode = info.st_ino;
    look.Uid = info.st_uid;
    look.Gid = info.st_gid;
    look.Mode = info.st_mode & 07777;
  }
  return look;
}

// What a child sends back: its set-up's failure, or the save's result with the files before and after.
struct ChildReport {
  std::string SetUpFailure;  // what could not be done; empty when the save ran
  bool Ended = false;        // the saving process ended before it reported, killed by a signal
  bool Ok = false;
  int Errno = 0;
  std::string Kept;          // where the save left the old picture's copy
  std::string CopyPlace;     // the folder where no copy of the old picture could be made
  std::string Error;         // the save's reason, in English
  Look Before, After;
};

// Length-prefixed fields, written and read in one order.
struct Wire {
  std::string Bytes;
  std::size_t At = 0;
  template <class T> void Put(const T& Value) { Bytes.append(reinterpret_cast<const char*>(&Value), sizeof Value); }
  void Put(const std::string& Text) {
    Put(Text.size());
    Bytes += Text;
  }
  void Put(const Look& L) {
    for (const std::string* text : {&L.Target, &L.Other, &L.Entries, &L.Link, &L.Attributes}) Put(*text);
    Put(L.Inode), Put(L.Uid), Put(L.Gid), Put(L.Mode);
  }
  template <class T> bool Get(T& Value) {
    if (Bytes.size() - At < sizeof Value) return false;
    std::memcpy(&Value, Bytes.data() + At, sizeof Value);
    At += sizeof Value;
    return true;
  }
  bool Get(std::string& Text) {
    std::size_t size = 0;
    if (!Get(size) || Bytes.size() - At < size) return false;
    Text = Bytes.substr(At, size);
    At += size;
    return true;
  }
  bool Get(Look& L) {
    return Get(L.Target) && Get(L.Other) && Get(L.Entries) && Get(L.Link) && Get(L.Attributes) && Get(L.Inode) && Get(L.Uid) &&
           Get(L.Gid) && Get(L.Mode);
  }
};

// Takes Capability from the process's sets for good; false with errno set where it cannot.
bool GiveUp(int Capability) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3]{};
  if (syscall(SYS_capget, &header, sets) != 0) return false;
  __user_cap_data_struct& set = sets[CAP_TO_INDEX(Capability)];
  for (std::uint32_t* bits : {&set.effective, &set.permitted, &set.inheritable}) *bits &= ~CAP_TO_MASK(Capability);
  return syscall(SYS_capset, &header, sets) == 0;
}

// Drops the process to Who for good; false with errno set where it cannot.
bool Become(const Saver& Who) {
  if (Who.Without >= 0) return test::DropToUser(Who.Uid, Who.Gid, Who.Group) && GiveUp(Who.Without);
  return Who.Uid == 0 || test::DropToUser(Who.Uid, Who.Gid, Who.Group);
}

// What the saving program does with SIGXFSZ, which a write past its file size limit raises.
enum class SizeSignal : std::uint8_t {
  Ignored,  // ignores it
  Default,  // leaves it to end the program
  Caught,   // has a handler of its own
  Blocked,  // holds it back
};

void IgnoreSizeSignal(int) {}

// Blocks or unblocks SIGXFSZ for the calling thread; false with errno set where it cannot.
bool MaskSizeSignal(int How) {
  sigset_t size;
  sigemptyset(&size);
  sigaddset(&size, SIGXFSZ);
  return pthread_sigmask(How, &size, nullptr) == 0;
}

// Sets up SIGXFSZ as Signal asks; false with errno set where it cannot.
bool SetUpSizeSignal(SizeSignal Signal) {
  if (Signal == SizeSignal::Blocked) return MaskSizeSignal(SIG_BLOCK);
  struct sigaction action {};
  action.sa_handler = Signal == SizeSignal::Ignored ? SIG_IGN : Signal == SizeSignal::Caught ? IgnoreSizeSignal : SIG_DFL;
  return sigaction(SIGXFSZ, &action, nullptr) == 0;
}

// Saves Bytes through Name as Who, with the file size limit SizeLimit (0: none) and SIGXFSZ set up
// as Signal asks, in a child of its own: a user once dropped to stays there. The result, or a
// failure of the drop; a save that ends the child, or leaves it a SIGXFSZ that ends it once let
// through, is reported as such.
ChildReport SaveAs(const Saver& Who, rlim_t SizeLimit, const std::string& Name, const std::string& Bytes,
                   SizeSignal Signal = SizeSignal::Ignored) {
  Wire wire;
  wire.Bytes = InChild([&] {
    Wire out;
    if (!Become(Who)) {
      out.Put(std::string("dropping to user ") + std::to_string(Who.Uid) + ": " + std::strerror(errno));
      return out.Bytes;
    }
    if (SizeLimit != 0) {
      if (!SetUpSizeSignal(Signal)) {
        out.Put(std::string("setting up SIGXFSZ: ") + std::strerror(errno));
        return out.Bytes;
      }
      const rlimit limit{SizeLimit, RLIM_INFINITY};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        out.Put(std::string("lowering the file size limit: ") + std::strerror(errno));
        return out.Bytes;
      }
    }
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size());
    const HCopyResult result = WritePictureFile(Name, bytes);
    if (Signal == SizeSignal::Blocked) MaskSizeSignal(SIG_UNBLOCK);
    out.Put(std::string());
    out.Put(result.Ok);
    out.Put(result.Errno);
    out.Put(result.Kept);
    out.Put(result.CopyPlace);
    out.Put(result.Error);
    return out.Bytes;
  });
  ChildReport report;
  if (wire.Bytes.empty()) {
    report.Ended = true;
    return report;
  }
  if (!wire.Get(report.SetUpFailure)) report.SetUpFailure = "the saving child's report is cut short";
  if (report.SetUpFailure.empty() && !(wire.Get(report.Ok) && wire.Get(report.Errno) && wire.Get(report.Kept) &&
                                       wire.Get(report.CopyPlace) && wire.Get(report.Error)))
    report.SetUpFailure = "the saving child's report is cut short";
  return report;
}

// One case of saving over a picture: its files are made by the superuser in a child process, in a
// mount namespace of that child's own where it mounts; then Who saves the new picture through the
// link, and the child looks at the files before and after.
struct OverwriteCase {
  const char* Name;                // for messages
  int (*Arrange)(const Scene& S);  // the files before the save, made as the superuser; 0 or an errno
  bool Mounts;                     // Arrange mounts: the child takes a mount namespace of its own
  Saver Who;                       // who saves
  rlim_t SizeLimit;                // the saver's file size limit, bytes; 0 for none
  int Errno;                       // the save's failure; 0: it succeeds
  bool SameFile;                   // the picture is written into its own file, not replaced
};

ChildReport RunCase(const OverwriteCase& Case, const Scene& S, const std::string& NewBytes, SizeSignal Signal) {
  Wire wire;
  wire.Bytes = InChild([&] {
    Wire out;
    const auto fail = [&](const char* Step, int Error) {
      out.Put(std::string(Step) + ": " + std::strerror(Error));
      return out.Bytes;
    };
    if (Case.Mounts) {
      if (unshare(CLONE_NEWNS) != 0) return fail("a mount namespace of its own (unshare)", errno);
      // Nothing mounted here may reach the machine's own namespace.
      if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return fail("private mounts", errno);
    }
    if (const int error = Case.Arrange(S); error != 0) return fail("making the files", error);
    const Look before = LookAt(S);
    const ChildReport saved = SaveAs(Case.Who, Case.SizeLimit, S.Link, NewBytes, Signal);
    out.Put(saved.SetUpFailure);
    out.Put(saved.Ended);
    out.Put(saved.Ok);
    out.Put(saved.Errno);
    out.Put(saved.Kept);
    out.Put(saved.CopyPlace);
    out.Put(saved.Error);
    out.Put(before);
    out.Put(LookAt(S));
    return out.Bytes;
  });
  ChildReport report;
  if (!wire.Get(report.SetUpFailure)) report.SetUpFailure = "the child sent nothing";
  if (report.SetUpFailure.empty() &&
      !(wire.Get(report.Ended) && wire.Get(report.Ok) && wire.Get(report.Errno) && wire.Get(report.Kept) &&
        wire.Get(report.CopyPlace) && wire.Get(report.Error) && wire.Get(report.Before) && wire.Get(report.After)))
    report.SetUpFailure = "the child's report is cut short";
  return report;
}

// Saving over the old picture, each case on a fresh copy of it in a child process.
class OverwriteTest : public ReplaceTest {
 public:
  using ReplaceTest::ReplaceTest;
  // What Picture holds, for messages: its length, and how many of its bytes are those of the old
  // picture and how many those of the new one at their places.
  std::string Mixture(const std::string& Picture) const {
    std::size_t old = 0, fresh = 0;
    for (std::size_t i = 0; i < Picture.size(); ++i) {
      old += i < OldPicture.size() && Picture[i] == OldPicture[i] ? 1 : 0;
      fresh += i < NewBytes.size() && Picture[i] == NewBytes[i] ? 1 : 0;
    }
    return std::to_string(Picture.size()) + " bytes, " + std::to_string(old) + " as the old picture's, " +
           std::to_string(fresh) + " as the new one's";
  }

 protected:
  void SetUp() override {
    ReplaceTest::SetUp();
    // The unprivileged saver must reach the folder.
    fs::permissions(Dir.path().toStdString(), fs::perms(0755));
    OldPicture = OldContent();
    // Copies of old pictures are kept here, where each saver may make a folder of its own, and
    // never in the machine's cache folders.
    const char* cache = std::getenv("XDG_CACHE_HOME");
    SavedCache = cache != nullptr ? std::optional<std::string>(cache) : std::nullopt;
    ASSERT_TRUE(fs::create_directory(Cache));
    fs::permissions(Cache, fs::perms(01777));
    setenv("XDG_CACHE_HOME", Cache.c_str(), 1);
  }
  void TearDown() override {
    if (SavedCache) {
      setenv("XDG_CACHE_HOME", SavedCache->c_str(), 1);
    } else {
      unsetenv("XDG_CACHE_HOME");
    }
    ReplaceTest::TearDown();
  }

  // The copies of old pictures left in the cache folder, which is emptied.
  std::set<std::string> CopiesLeft() const {
    std::set<std::string> copies;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Cache))
      if (!entry.is_directory()) copies.insert(entry.path());
    for (const fs::directory_entry& entry : fs::directory_iterator(Cache)) fs::remove_all(entry.path());
    return copies;
  }

  // Runs every case and checks the save's outcome and the files after it: the new picture or the
  // old one byte for byte, owner, group, rights, ACL and extended attributes as they were, no file
  // left beside the picture, a second name showing what the picture's own name shows, the link
  // still a link. Signal: what the saver does with SIGXFSZ.
  void Check(std::span<const OverwriteCase> Cases, SizeSignal Signal = SizeSignal::Ignored) {
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
    std::string notRun;
    for (const OverwriteCase& c : Cases) {
      // Each case starts from the old picture alone, the superuser's, in a folder of its own.
      fs::remove_all(Pics);
      ASSERT_TRUE(fs::create_directory(Pics));
      ASSERT_EQ(Written(Target, OldPicture), 0);
      const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
      const ChildReport r = RunCase(c, scene, NewBytes, Signal);
      if (!r.SetUpFailure.empty()) {
        notRun += std::string("\n  ") + c.Name + ": " + r.SetUpFailure;
        continue;
      }
      EXPECT_FALSE(r.Ended) << c.Name << ": the save ended the program";
      EXPECT_EQ(r.Ok, c.Errno == 0) << c.Name << ": errno " << r.Errno;
      EXPECT_EQ(r.Errno, c.Errno) << c.Name << ": " << std::strerror(r.Errno);
      EXPECT_EQ(r.Before.Target, OldPicture) << c.Name;
      EXPECT_TRUE(r.After.Target == (c.Errno == 0 ? NewBytes : OldPicture)) << c.Name << ": " << Mixture(r.After.Target);
      EXPECT_EQ(r.After.Uid, r.Before.Uid) << c.Name;
      EXPECT_EQ(r.After.Gid, r.Before.Gid) << c.Name;
      EXPECT_EQ(r.After.Mode, r.Before.Mode) << c.Name << std::oct << ": " << r.After.Mode << " for " << r.Before.Mode;
      EXPECT_EQ(r.After.Entries, r.Before.Entries) << c.Name;
      EXPECT_EQ(r.After.Attributes, r.Before.Attributes) << c.Name;
      if (!r.Before.Other.empty()) {
        EXPECT_TRUE(r.After.Other == r.After.Target) << c.Name;
      }
      EXPECT_EQ(r.After.Link, "pics/old.pic") << c.Name;
      // A failed save leaves the old picture's file in its place.
      EXPECT_EQ(r.After.Inode == r.Before.Inode, c.SameFile || c.Errno != 0) << c.Name;
      EXPECT_TRUE(CopiesLeft().empty()) << c.Name << ": a copy of the old picture is left in the cache folder";
    }
    if (!notRun.empty()) GTEST_SKIP() << "cases that could not run here:" << notRun;
  }

  std::string OldPicture;                          // the picture each case starts from
  std::string NewBytes = std::string(20000, 'n');  // more than the old picture and the full disk's room
  std::string Cache = PathOf("cache");             // the savers' cache folder
  std::optional<std::string> SavedCache;           // XDG_CACHE_HOME before the test
};

// Where a plain overwrite worked, saving over the picture works, and the picture stays the file
// its users know: its name, its other names, owner, group and rights.
TEST_F(OverwriteTest, SavingOverAPictureKeepsTheFileItsUsersKnow) {
  const OverwriteCase cases[] = {
      // Nowhere to keep the old bytes beside it while it is written into.
      {"the user's writable picture in a folder the user may not write",
       [](const Scene& S) { return FirstError({Owned(S.Pics, 0, 0, 0755), Owned(S.Target, 65534, 65534, 0644)}); },
       false, kNobody, 0, EACCES, true},
      {"another user's world-writable picture in a folder everyone may write",
       [](const Scene& S) { return FirstError({Owned(S.Pics, 0, 0, 0777), Owned(S.Target, kOtherUser, kOtherUser, 0666)}); },
       false, kNobody, 0, 0, true},
      {"a world-writable picture in its owner's sticky folder",
       [](const Scene& S) { return FirstError({Owned(S.Pics, kOtherUser, kOtherUser, 01777), Owned(S.Target, kOtherUser, kOtherUser, 0666)}); },
       false, kNobody, 0, 0, true},
      {"a picture with a second hard link",
       [](const Scene& S) { return link(S.Target.c_str(), S.Other.c_str()) == 0 ? 0 : errno; },
       false, kRoot, 0, 0, true},
      {"a group-shared picture saved by a member of the group",
       [](const Scene& S) { return FirstError({Owned(S.Pics, 0, kUsers, 0775), Owned(S.Target, 0, kUsers, 0664)}); },
       false, kNobodyInUsers, 0, 0, true},
      {"the saver's own picture of a group the saver is in",
       [](const Scene& S) { return FirstError({Owned(S.Pics, 0, kUsers, 0775), Owned(S.Target, 65534, kUsers, 0664)}); },
       false, kNobodyInUsers, 0, 0, false},
      {"a bind-mounted picture",
       [](const Scene& S) {
         if (const int error = FirstError({Written(S.Other, S.Old), Written(S.Target, "hidden")}); error != 0) return error;
         return mount(S.Other.c_str(), S.Target.c_str(), nullptr, MS_BIND, nullptr) == 0 ? 0 : errno;
       },
       true, kRoot, 0, 0, true},
  };
  Check(cases);
}

// A disk that is full, whether the picture is replaced by a new file or written into its own,
// leaves the old picture byte for byte.
TEST_F(OverwriteTest, AFullDiskLeavesTheOldPictureOnEitherPath) {
  const OverwriteCase cases[] = {
      {"full disk, new file beside the picture", FullDisk, true, kRoot, 0, ENOSPC, true},
      {"full disk, written into the picture's own file",
       [](const Scene& S) {
         return FirstError({FullDisk(S), Owned(S.Pics, 65534, 65534, 0755), Owned(S.Target, 65534, 65534, 0644)});
       },
       true, kNobody, 0, ENOSPC, true},
      {"file size limit, written into the picture's own file",
       [](const Scene& S) { return FirstError({Owned(S.Pics, 0, 0, 0755), Owned(S.Target, 65534, 65534, 0644)}); },
       false, kNobody, 1000, EFBIG, true},
  };
  Check(cases);
}

// The whole new length is reserved, the old picture's holes too, before a byte of it is written.
TEST_F(OverwriteTest, AFullDiskLeavesAnOldPictureWithHolesByteForByte) {
  OldPicture = std::string(30000, '\0');
  for (std::size_t i = 0; i < 700; ++i) OldPicture[i] = static_cast<char>('a' + i % 26);
  OldPicture.replace(29990, 10, "last bytes");  // two pages of the disk's two hold data
  NewBytes = std::string(8192, 'n');            // shorter than the old picture
  const OverwriteCase cases[] = {
      {"an old picture with holes, written into its own file",
       [](const Scene& S) {
         return FirstError({SmallDisk(S), WrittenSparse(S.Target, S.Old), Owned(S.Pics, 65534, 65534, 0755),
                            Owned(S.Target, 65534, 65534, 0644)});
       },
       true, kNobody, 0, ENOSPC, true},
  };
  Check(cases);
}

// Where there is no room for a second copy of the picture, the save is refused with the old picture
// whole, even one that would fit in the old picture's own room: on a copy-on-write file system
// (btrfs, XFS with shared blocks) rewriting a file's own blocks takes new room, too.
TEST_F(OverwriteTest, AFullDiskRefusesEvenAPictureNoLargerThanTheOldOne) {
  OldPicture = std::string(8192, 'o');  // fills the disk
  NewBytes = std::string(8192, 'n');
  const OverwriteCase cases[] = {
      {"the user's picture on a full disk of the user's",
       [](const Scene& S) {
         return FirstError({SmallDisk(S), Written(S.Target, S.Old), Owned(S.Pics, 65534, 65534, 0755),
                            Owned(S.Target, 65534, 65534, 0644)});
       },
       true, kNobody, 0, ENOSPC, true},
  };
  Check(cases);
}

// A file another user put at the picture's name in a sticky folder everyone may write is not
// written into, whatever the machine's own protected_regular says; a file of the folder's owner is.
TEST_F(OverwriteTest, AFileAnotherUserLaidInASharedStickyFolderIsNotWrittenInto) {
  const OverwriteCase cases[] = {
      {"another user's world-writable file",
       [](const Scene& S) { return FirstError({Owned(S.Pics, 0, 0, 01777), Owned(S.Target, kOtherUser, kOtherUser, 0666)}); },
       false, kNobody, 0, EACCES, true},
      {"a second name of another user's world-writable file",
       [](const Scene& S) {
         return FirstError({Owned(S.Pics, 0, 0, 01777), Owned(S.Target, kOtherUser, kOtherUser, 0666),
                            link(S.Target.c_str(), S.Other.c_str()) == 0 ? 0 : errno});
       },
       false, kNobody, 0, EACCES, true},
      {"the superuser's world-writable file in the superuser's folder",
       [](const Scene& S) { return FirstError({Owned(S.Pics, 0, 0, 01777), Owned(S.Target, 0, 0, 0666)}); },
       false, kNobody, 0, 0, true},
  };
  Check(cases);
}

TEST_F(OverwriteTest, APictureTheUserMayNotChangeStays) {
  const OverwriteCase cases[] = {
      {"the user's read-only picture",
       [](const Scene& S) { return FirstError({Owned(S.Pics, 65534, 65534, 0755), Owned(S.Target, 65534, 65534, 0444)}); },
       false, kNobody, 0, EACCES, true},
      {"the user's read-only picture in a folder the user may not write",
       [](const Scene& S) { return FirstError({Owned(S.Pics, 0, 0, 0755), Owned(S.Target, 65534, 65534, 0444)}); },
       false, kNobody, 0, EACCES, true},
      {"another user's picture in a sticky folder",
       [](const Scene& S) { return FirstError({Owned(S.Pics, 0, 0, 01777), Owned(S.Target, kOtherUser, kOtherUser, 0644)}); },
       false, kNobody, 0, EACCES, true},
  };
  Check(cases);
}

// ---- ACLs, extended attributes, size limits and folders that let no entry go ----------------------

// One entry of a POSIX ACL as the system keeps it in system.posix_acl_access.
struct AclEntry {
  std::uint16_t Tag;     // whose rights: the owner, a user, the group, the mask, the others
  std::uint16_t Rights;  // rwx as 4, 2, 1
  std::uint32_t Id;      // the user's id where Tag names one, else kAclNoId
};
constexpr std::uint16_t kAclOwner = 0x01, kAclUser = 0x02, kAclGroup = 0x04, kAclMask = 0x10, kAclOthers = 0x20;
constexpr std::uint32_t kAclNoId = 0xFFFFFFFF;

// The owner reads and writes, the group reads, the other user reads and writes, the others nothing;
// the version, then the entries sorted by tag and id, in the machine's byte order.
std::string SharedAcl() {
  constexpr AclEntry kEntries[] = {{kAclOwner, 6, kAclNoId}, {kAclUser, 6, kOtherUser}, {kAclGroup, 4, kAclNoId},
                                   {kAclMask, 6, kAclNoId},  {kAclOthers, 0, kAclNoId}};
  std::string bytes;
  const auto put = [&bytes](auto Value) { bytes.append(reinterpret_cast<const char*>(&Value), sizeof Value); };
  put(std::uint32_t{2});
  for (const AclEntry& entry : kEntries) put(entry.Tag), put(entry.Rights), put(entry.Id);
  return bytes;
}

int Attribute(const std::string& Path, const char* Name, const std::string& Value) {
  return setxattr(Path.c_str(), Name, Value.data(), Value.size(), 0) == 0 ? 0 : errno;
}

// Saved over by its owner, who could replace it by a new file, a picture keeps its ACL and
// extended attributes, and gets none its folder's default ACL would give a new file.
TEST_F(OverwriteTest, APictureKeepsItsAclAndExtendedAttributes) {
  const OverwriteCase cases[] = {
      {"a picture its group may read and another user may write",
       [](const Scene& S) {
         return FirstError({Owned(S.Pics, 65534, kUsers, 0775), Owned(S.Target, 65534, kUsers, 0640),
                            Attribute(S.Target, "system.posix_acl_access", SharedAcl())});
       },
       false, kNobodyInUsers, 0, 0, false},
      {"a picture with a comment",
       [](const Scene& S) {
         return FirstError({Owned(S.Pics, 65534, 65534, 0755), Owned(S.Target, 65534, 65534, 0644),
                            Attribute(S.Target, "user.comment", "sun gear held")});
       },
       false, kNobody, 0, 0, false},
      {"a picture without an ACL in a folder whose default ACL lets another user write",
       [](const Scene& S) {
         return FirstError({Owned(S.Pics, 65534, 65534, 0755), Owned(S.Target, 65534, 65534, 0644),
                            Attribute(S.Pics, "system.posix_acl_default", SharedAcl())});
       },
       false, kNobody, 0, 0, false},
  };
  Check(cases);
}

// A file size limit below the picture (ulimit -f 8) fails the save on every path, whatever the
// program does with SIGXFSZ: the program goes on, the old picture stays byte for byte, and no
// file is left beside it.
TEST_F(OverwriteTest, AFileSizeLimitBelowThePictureFailsTheSaveOnEveryPath) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  constexpr rlim_t kLimit = 8192;  // less than the new picture, more than the old one
  const OverwriteCase cases[] = {
      {"the user's picture, replaced by a new file",
       [](const Scene& S) { return FirstError({Owned(S.Pics, 65534, 65534, 0755), Owned(S.Target, 65534, 65534, 0644)}); },
       false, kNobody, kLimit, EFBIG, true},
      {"the user's picture in a folder the user may not write, written into its own file",
       [](const Scene& S) { return FirstError({Owned(S.Pics, 0, 0, 0755), Owned(S.Target, 65534, 65534, 0644)}); },
       false, kNobody, kLimit, EFBIG, true},
  };
  struct SignalCase {
    const char* Name;   // for messages
    SizeSignal Signal;  // what the saving program does with SIGXFSZ
  };
  constexpr SignalCase kSignals[] = {{"SIGXFSZ left to end the program", SizeSignal::Default},
                                     {"SIGXFSZ caught", SizeSignal::Caught},
                                     {"SIGXFSZ held back", SizeSignal::Blocked},
                                     {"SIGXFSZ ignored", SizeSignal::Ignored}};
  const std::string fresh = PathOf("pics/new.pic");
  for (const SignalCase& s : kSignals) {
    SCOPED_TRACE(s.Name);
    Check(cases, s.Signal);
    fs::remove_all(Pics);
    ASSERT_TRUE(fs::create_directory(Pics));
    ASSERT_EQ(Owned(Pics, kNobody.Uid, kNobody.Gid, 0755), 0);
    const ChildReport r = SaveAs(kNobody, kLimit, fresh, NewBytes, s.Signal);
    ASSERT_TRUE(r.SetUpFailure.empty()) << r.SetUpFailure;
    EXPECT_FALSE(r.Ended) << "a new picture: the save ended the program";
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Errno, EFBIG) << std::strerror(r.Errno);
    EXPECT_TRUE(fs::is_empty(Pics)) << "a new picture left a file behind";
  }
}

// Makes the folder Path take new entries but let none be renamed or removed (chattr +a); 0 or the
// errno.
int AppendOnlyFolder(const std::string& Path) {
  const int folder = open(Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return errno;
  int flags = 0;
  int error = ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0 ? 0 : errno;
  flags |= FS_APPEND_FL;
  if (error == 0 && ioctl(folder, FS_IOC_SETFLAGS, &flags) != 0) error = errno;
  close(folder);
  return error;
}

// An image of Megabytes made by the command Make (a mkfs and its options) and mounted over the
// folder; 0, or ENOENT where it cannot be made or mounted here.
int LoopDisk(const Scene& S, const char* Make, int Megabytes) {
  const std::string image = S.Pics + ".image";
  const int file = open(image.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (file < 0 || ftruncate(file, off_t{Megabytes} << 20) != 0) return errno;
  close(file);
  const std::string command = std::string(Make) + " '" + image + "' >/dev/null 2>&1 && mount -o loop '" + image +
                              "' '" + S.Pics + "' 2>/dev/null";
  return std::system(command.c_str()) == 0 ? 0 : ENOENT;
}

// A small ext4 image mounted over the folder, which holds the old picture, both the unprivileged
// user's, and lets no entry go; a set-up failure's text, empty when it is made.
std::string AppendOnlyDisk(const Scene& S) {
  if (LoopDisk(S, "mkfs.ext4 -q -F", 4) != 0) return "mkfs.ext4 and mount -o loop failed";
  const int error = FirstError({Written(S.Target, S.Old), Owned(S.Pics, 65534, 65534, 0755),
                                Owned(S.Target, 65534, 65534, 0644), AppendOnlyFolder(S.Pics)});
  return error == 0 ? std::string() : std::string("the files on the image: ") + std::strerror(error);
}

// In a folder that takes new entries but lets none go, a new picture is made, and an old one that
// could only be written into is refused, as the copy of its old bytes could never go again; no
// other file is left there.
TEST_F(OverwriteTest, AFolderThatLetsNoEntryGoKeepsNothingButThePictures) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can mount a disk image and drop to another user";
  const std::string fresh = PathOf("pics/new.pic");
  Wire wire;
  wire.Bytes = InChild([&] {
    Wire out;
    const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      out.Put(std::string("a mount namespace of its own: ") + std::strerror(errno));
      return out.Bytes;
    }
    if (const std::string failure = AppendOnlyDisk(scene); !failure.empty()) {
      out.Put(failure);
      return out.Bytes;
    }
    const Look before = LookAt(scene);
    for (const std::string& name : {fresh, Link}) {
      const ChildReport saved = SaveAs(kNobody, 0, name, NewBytes);
      out.Put(saved.SetUpFailure);
      out.Put(saved.Ended), out.Put(saved.Ok), out.Put(saved.Errno);
    }
    out.Put(before);
    out.Put(LookAt(scene));
    out.Put(Content(fresh));
    return out.Bytes;
  });
  std::string failure;
  ASSERT_TRUE(wire.Get(failure)) << "the child sent nothing";
  if (!failure.empty() && failure.find("dropping") == std::string::npos)
    GTEST_SKIP() << "no ext4 image with a folder that lets no entry go can be mounted here: " << failure;
  ASSERT_TRUE(failure.empty()) << failure;
  for (const char* name : {"a new picture", "an old picture"}) {
    const bool fresh = name == std::string("a new picture");
    if (!fresh) {
      ASSERT_TRUE(wire.Get(failure) && failure.empty()) << failure;
    }
    bool ended = true, ok = false;
    int error = 0;
    ASSERT_TRUE(wire.Get(ended) && wire.Get(ok) && wire.Get(error)) << name;
    EXPECT_FALSE(ended) << name;
    EXPECT_EQ(ok, fresh) << name;
    EXPECT_EQ(error, fresh ? 0 : EPERM) << name << ": " << std::strerror(error);
  }
  Look before, after;
  std::string made;
  ASSERT_TRUE(wire.Get(before) && wire.Get(after) && wire.Get(made));
  EXPECT_EQ(before.Entries, "lost+found\nold.pic\n");
  EXPECT_EQ(after.Entries, "lost+found\nnew.pic\nold.pic\n");
  EXPECT_TRUE(made == NewBytes);
  EXPECT_TRUE(after.Target == OldPicture);
  EXPECT_EQ(after.Inode, before.Inode);
  EXPECT_EQ(after.Mode, before.Mode);
  EXPECT_EQ(after.Link, "pics/old.pic");
}

// Takes a mount namespace of the process's own, whose mounts reach no other process; 0 or the errno.
int OwnMounts() {
  if (unshare(CLONE_NEWNS) != 0) return errno;
  return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 ? 0 : errno;
}
// A tmpfs over Path, mounted with Flags and Options; 0 or the errno.
int Tmpfs(const std::string& Path, unsigned long Flags, const char* Options) {
  return mount("tmpfs", Path.c_str(), "tmpfs", Flags, Options) == 0 ? 0 : errno;
}

// Runs Body in a child process, as the unprivileged user nobody where this process is the
// superuser; what Body returns, or nothing where the drop fails. The child has a /var/tmp of its
// own where it can, so that no copy of an old picture, nor a folder for one, reaches the machine's.
template <class Body>
std::string AsPlainUser(Body&& Run) {
  return InChild([&] {
    if (geteuid() != 0) return Run();
    if (OwnMounts() == 0) Tmpfs("/var/tmp", 0, "mode=1777");
    return Become(kNobody) ? Run() : std::string();
  });
}

// Where the folder is said to let no entry go, no file but the picture is ever given a name there:
// an old picture, which could only be written into with its old bytes kept beside it, is refused,
// and a new one is made without a name and put there once it is complete, or under its own name
// where the file system makes no file without a name.
TEST_F(OverwriteTest, WhereTheFolderLetsNoEntryGoNoOtherFileIsMade) {
  if (geteuid() == 0) {
    ASSERT_EQ(FirstError({Owned(Pics, 65534, 65534, 0755), Owned(Target, 65534, 65534, 0644)}), 0);
  }
  const std::string fresh = PathOf("pics/new.pic");
  struct Case {
    const char* Name;      // for messages
    std::string Picture;   // saved to
    bool Unnamed;          // the file system makes files without a name
    std::string Expected;  // the outcome, then the folder's entries whenever a file is written or room reserved
  };
  const Case cases[] = {
      {"an old picture", Target, true, "refused: EPERM\n"},
      {"an old picture through its link", Link, true, "refused: EPERM\n"},
      {"a new picture", fresh, true, "saved\nwritten: old.pic \n"},
      {"a new picture where no file can be made without a name", fresh, false, "saved\nreserved: new.pic old.pic \n"},
  };
  for (const Case& c : cases) {
    fs::remove(fresh);
    const std::string seen = AsPlainUser([&] {
      std::string entries;
      const auto look = [&entries, this](const char* What) {
        entries += What;
        for (const std::string& name : Entries(Pics)) entries += name + " ";
        entries += "\n";
      };
      PictureAppendOnlyHook = [](int) { return true; };
      PictureCallHook = [&c](std::string_view Call) { return !c.Unnamed && Call == "O_TMPFILE" ? EOPNOTSUPP : 0; };
      PictureWriteHook = [&look](int Descriptor, std::span<const std::uint8_t> Bytes) {
        look("written: ");
        return ::write(Descriptor, Bytes.data(), Bytes.size()) == static_cast<ssize_t>(Bytes.size()) ? 0 : EIO;
      };
      PictureReserveHook = [&look](int Descriptor, off_t Length) {
        look("reserved: ");
        return posix_fallocate(Descriptor, 0, Length);
      };
      const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
      const HCopyResult result = WritePictureFile(c.Picture, bytes);
      return (result.Ok ? "saved\n" : std::string("refused: ") + strerrorname_np(result.Errno) + "\n") + entries;
    });
    EXPECT_EQ(seen, c.Expected) << c.Name;
    EXPECT_TRUE(Content(c.Picture) == (c.Picture == fresh ? NewBytes : OldPicture)) << c.Name;
    const std::set<std::string> entries =
        c.Picture == fresh ? std::set<std::string>{"new.pic", "old.pic"} : std::set<std::string>{"old.pic"};
    EXPECT_EQ(Entries(Pics), entries) << c.Name;
  }
}

// A temporary file's name keeps as much of the picture's name as it has room for, cut between two
// characters, never within one.
TEST_F(OverwriteTest, ATemporaryNameCutsThePicturesNameBetweenCharacters) {
  if (geteuid() == 0) {
    ASSERT_EQ(Owned(Pics, 65534, 65534, 0755), 0);
  }
  struct Case {
    const char* Name;         // for messages
    std::string_view Lead;    // the name's first bytes
    std::string_view Letter;  // then this character, Count times, then ".bmp"
    int Count;
    int Kept;                 // of those characters the temporary name keeps, after Lead
  };
  constexpr Case kCases[] = {
      // Name                                            Lead  Letter              Count Kept
      {"three-byte characters, cut after the second byte", "",   "\xE2\x82\xAC",     67,   66},
      {"three-byte characters, cut after the first byte",  "a",  "\xE2\x82\xAC",     67,   66},
      {"three-byte characters, cut between two",           "ab", "\xE2\x82\xAC",     67,   66},
      {"four-byte characters, cut after the third byte",   "a",  "\xF0\x9F\x98\x80", 50,   49},
      {"one-byte characters",                              "",   "g",                220,  200},
  };
  for (const Case& c : kCases) {
    std::string name(c.Lead), stem(c.Lead);
    for (int i = 0; i < c.Count; ++i) name += c.Letter;
    for (int i = 0; i < c.Kept; ++i) stem += c.Letter;
    name += ".bmp";
    const std::string picture = Pics + "/" + name;
    const std::string seen = AsPlainUser([&] {
      std::string names;
      // The new file has a name only from the moment it is linked in until it is renamed.
      PictureCallHook = [&names, this](std::string_view Call) {
        if (Call == "renameat")
          for (const std::string& entry : Entries(Pics)) names += entry + "\n";
        return 0;
      };
      const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
      // Only a picture that is there is replaced; a new one is linked in under its own name.
      if (Written(picture, "old picture") != 0) return std::string("failed");
      return WritePictureFile(picture, bytes).Ok ? names : std::string("failed");
    });
    const std::string temp = seen.substr(0, seen.find('\n'));  // sorted first: it starts with a dot
    EXPECT_EQ(temp.substr(0, stem.size() + 9), "." + stem + ".tavrix-") << c.Name;
    EXPECT_EQ(temp.size(), stem.size() + 15) << c.Name << ": " << temp;
    EXPECT_TRUE(Content(picture) == NewBytes) << c.Name;
    EXPECT_EQ(Entries(Pics), (std::set<std::string>{name, "old.pic"})) << c.Name;
    fs::remove(picture);
  }
}

// ---- links and files other users lay in a shared sticky folder -----------------------------------

// The saver's folder "home" with the saver's "secret.txt", and the folder "shared" where the picture
// is saved as "pic.bmp", which another user may have made a link.
class SharedFolderTest : public OverwriteTest {
 protected:
  void SetUp() override {
    OverwriteTest::SetUp();
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  }
  // Makes both folders afresh, the shared one of Owner with the rights Mode.
  void MakeFolders(uid_t Owner, mode_t Mode) {
    fs::remove_all(Home);
    fs::remove_all(Shared);
    ASSERT_TRUE(fs::create_directory(Home) && fs::create_directory(Shared));
    ASSERT_EQ(FirstError({Written(Secret, "secret"), Owned(Home, kNobody.Uid, kNobody.Gid, 0755),
                          Owned(Secret, kNobody.Uid, kNobody.Gid, 0600), Owned(Shared, Owner, Owner, Mode)}),
              0);
  }

  std::string Home = PathOf("home");
  std::string Secret = PathOf("home/secret.txt");
  std::string Shared = PathOf("shared");
  std::string Name = PathOf("shared/pic.bmp");
};

// A link at the picture's name is followed where the system follows it in a sticky folder everyone
// may write, whatever the machine's own protected_symlinks says: when it is the saver's or the
// folder owner's. Else the save is refused and makes or changes nothing.
TEST_F(SharedFolderTest, ALinkIsFollowedOnlyWhereTheSystemWouldFollowIt) {
  constexpr uid_t kSaver = kNobody.Uid;
  struct Case {
    const char* Name;         // for messages
    uid_t LinkOwner;          // who made the link
    uid_t FolderOwner;        // whose the shared folder is
    mode_t FolderMode;        // its rights
    std::string_view Points;  // the name in the saver's folder the link names
    bool Followed;            // the picture goes where the link points
  };
  const Case cases[] = {
      // Name                                                LinkOwner   FolderOwner FolderMode Points        Followed
      {"another user's link to the saver's file",            kOtherUser, 0,          01777,     "secret.txt", false},
      {"another user's dangling link into the saver's folder", kOtherUser, 0,        01777,     "new.pic",    false},
      {"another user's link in the saver's shared folder",   kOtherUser, kSaver,     01777,     "secret.txt", false},
      {"the saver's own link",                               kSaver,     0,          01777,     "secret.txt", true},
      {"the saver's own dangling link",                      kSaver,     0,          01777,     "new.pic",    true},
      {"the folder owner's link",                            kOtherUser, kOtherUser, 01777,     "secret.txt", true},
      {"another user's link in a folder that is not sticky", kOtherUser, 0,          0777,      "secret.txt", true},
  };
  for (const Case& c : cases) {
    MakeFolders(c.FolderOwner, c.FolderMode);
    const std::string pointed = Home + "/" + std::string(c.Points);
    ASSERT_EQ(symlink(pointed.c_str(), Name.c_str()), 0);
    ASSERT_EQ(lchown(Name.c_str(), c.LinkOwner, c.LinkOwner), 0);
    const ChildReport r = SaveAs(kNobody, 0, Name, NewBytes);
    ASSERT_TRUE(r.SetUpFailure.empty()) << c.Name << ": " << r.SetUpFailure;
    EXPECT_EQ(r.Ok, c.Followed) << c.Name << ": " << std::strerror(r.Errno);
    EXPECT_EQ(r.Errno, c.Followed ? 0 : EACCES) << c.Name;
    std::set<std::string> home = {"secret.txt"};
    if (c.Followed) home.insert(std::string(c.Points));
    EXPECT_EQ(Entries(Home), home) << c.Name;
    if (c.Followed) {
      EXPECT_TRUE(Content(pointed) == NewBytes) << c.Name;
    }
    if (!c.Followed || c.Points != "secret.txt") {
      EXPECT_TRUE(Content(Secret) == "secret") << c.Name;
    }
    EXPECT_EQ(fs::read_symlink(Name), fs::path(pointed)) << c.Name;
    EXPECT_EQ(Entries(Shared), std::set<std::string>{"pic.bmp"}) << c.Name;
  }
}

// Another user swaps a file of their own and a link to the saver's file at the picture's name as
// fast as the system lets them, while the saver saves again and again: no save goes through the
// link, nor into the other user's file.
TEST_F(SharedFolderTest, ALinkSwappedInWhileSavingIsNeverFollowed) {
  constexpr int kSaves = 300;
  MakeFolders(0, 01777);
  const std::string spare = PathOf("shared/spare");
  // Swaps counted across the fork.
  void* shared = mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  auto* swaps = new (shared) std::atomic<long>(0);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t swapper = fork();
  if (swapper == 0) {
    close(ready[0]);
    const bool made = Become(kOther) && Written(Name, "the other user's file") == 0 && chmod(Name.c_str(), 0666) == 0 &&
                      symlink(Secret.c_str(), spare.c_str()) == 0 &&
                      renameat2(AT_FDCWD, Name.c_str(), AT_FDCWD, spare.c_str(), RENAME_EXCHANGE) == 0;
    const char answer = made ? 'y' : 'n';
    Send(ready[1], std::string(1, answer));
    close(ready[1]);
    if (!made) _exit(1);
    for (;;)
      if (renameat2(AT_FDCWD, Name.c_str(), AT_FDCWD, spare.c_str(), RENAME_EXCHANGE) == 0) swaps->fetch_add(1);
  }
  close(ready[1]);
  const std::string answer = swapper > 0 ? ReceiveAll(ready[0]) : std::string();
  close(ready[0]);
  Wire wire;
  if (answer == "y") {
    wire.Bytes = InChild([&] {
      Wire out;
      if (!Become(kNobody)) return out.Bytes;
      // The saves start once the swapping has.
      while (swaps->load() == 0) sched_yield();
      const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
      int saved = 0;
      for (int i = 0; i < kSaves; ++i) saved += WritePictureFile(Name, bytes).Ok ? 1 : 0;
      out.Put(saved);
      return out.Bytes;
    });
  }
  if (swapper > 0) {
    kill(swapper, SIGKILL);
    waitpid(swapper, nullptr, 0);
  }
  const long swapped = swaps->load();
  munmap(shared, sizeof(std::atomic<long>));
  ASSERT_EQ(answer, "y") << "the other user could not lay the file and the link, or swap them";
  int saved = -1;
  ASSERT_TRUE(wire.Get(saved)) << "the saver could not drop to user nobody";
  EXPECT_GT(swapped, 0) << "nothing was swapped while saving";
  EXPECT_EQ(saved, 0);
  EXPECT_TRUE(Content(Secret) == "secret");
  EXPECT_EQ(Entries(Home), std::set<std::string>{"secret.txt"});
  EXPECT_EQ(Entries(Shared), (std::set<std::string>{"pic.bmp", "spare"}));
}

// The new file that is to replace a picture other users may not read is never open to them, not
// even before it has the picture's owner and rights, nor where it cannot have them: at every system
// call of the save, no file in the folder gives its group or the others a right the picture does
// not give them (a group other than the picture's counts as others).
TEST_F(OverwriteTest, ANewFileIsNeverOpenToMoreUsersThanThePicture) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  struct Case {
    const char* Name;  // for messages
    gid_t Group;       // the group of the picture, user nobody's
    mode_t Mode;       // its rights
    bool Unnamed;      // the file system makes files without a name
  };
  constexpr Case kCases[] = {
      {"the user's own picture", 65534, 0600, true},
      {"the user's own picture, where a new file is named at once", 65534, 0600, false},
      {"the user's picture of a group the user is not in, where a new file is named at once", kUsers, 0640, false},
  };
  for (const Case& c : kCases) {
    ASSERT_EQ(FirstError({Written(Target, OldPicture), Owned(Pics, kNobody.Uid, kNobody.Gid, 0755),
                          Owned(Target, kNobody.Uid, c.Group, c.Mode)}),
              0);
    Wire wire;
    wire.Bytes = InChild([&] {
      Wire out;
      const pid_t saver = fork();
      if (saver == 0) {
        // Stopped until the tracer is ready; a user's usual umask, which would open a new file to all.
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        raise(SIGSTOP);
        umask(022);
        if (!Become(kNobody)) _exit(2);
        if (!c.Unnamed) PictureCallHook = [](std::string_view Call) { return Call == "O_TMPFILE" ? EOPNOTSUPP : 0; };
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
        _exit(WritePictureFile(Link, bytes).Ok ? 0 : 1);
      }
      int status = 0;
      if (saver < 0 || waitpid(saver, &status, 0) != saver || !WIFSTOPPED(status) ||
          ptrace(PTRACE_SETOPTIONS, saver, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
        out.Put(std::string("tracing the saver: ") + std::strerror(errno));
        return out.Bytes;
      }
      int stops = 0;
      std::uint32_t wider = 0;  // rights a file in the folder gave beyond the picture's
      int signal = 0;
      while (ptrace(PTRACE_SYSCALL, saver, nullptr, signal) == 0 && waitpid(saver, &status, 0) == saver &&
             WIFSTOPPED(status)) {
        signal = WSTOPSIG(status) == (SIGTRAP | 0x80) ? 0 : WSTOPSIG(status);
        if (signal != 0) continue;
        ++stops;
        const mode_t others = c.Mode & 07;
        for (const fs::directory_entry& entry : fs::directory_iterator(Pics)) {
          struct stat info {};
          if (lstat(entry.path().c_str(), &info) != 0) continue;
          const mode_t group = info.st_gid == c.Group ? (c.Mode & 070) >> 3 : others;
          wider |= (info.st_mode & 07 & ~others) | (info.st_mode & 070 & ~(group << 3));
        }
      }
      out.Put(std::string());
      out.Put(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
      out.Put(stops);
      out.Put(wider);
      return out.Bytes;
    });
    std::string failure;
    int exit = -1, stops = 0;
    std::uint32_t wider = 0;
    ASSERT_TRUE(wire.Get(failure) && failure.empty()) << c.Name << ": " << failure;
    ASSERT_TRUE(wire.Get(exit) && wire.Get(stops) && wire.Get(wider)) << c.Name;
    EXPECT_EQ(exit, 0) << c.Name << ": the save failed";
    EXPECT_GT(stops, 0) << c.Name;
    EXPECT_EQ(wider, 0u) << c.Name << std::oct << ": rights beyond the picture's: " << wider;
    EXPECT_TRUE(Content(Target) == NewBytes) << c.Name;
    EXPECT_EQ(fs::status(Target).permissions(), fs::perms(c.Mode)) << c.Name;
  }
}

// ---- the old picture kept: no room on copy-on-write disks, limits, faults, readers, kills --------

int NobodysPicture(const Scene& S) {
  return FirstError({Owned(S.Pics, 65534, 65534, 0755), Owned(S.Target, 65534, 65534, 0644)});
}
int WithComment(const Scene& S) {
  return FirstError({NobodysPicture(S), Attribute(S.Target, "user.comment", "sun gear held")});
}
int WithAcl(const Scene& S) {
  return FirstError({NobodysPicture(S), Attribute(S.Target, "system.posix_acl_access", SharedAcl())});
}
int SecondName(const Scene& S) { return link(S.Target.c_str(), S.Other.c_str()) == 0 ? 0 : errno; }
int WithSecondName(const Scene& S) { return FirstError({NobodysPicture(S), SecondName(S)}); }
int SetUid(const Scene& S) { return FirstError({NobodysPicture(S), Owned(S.Target, 65534, 65534, 04755)}); }
int SetUidWithComment(const Scene& S) {
  return FirstError({SetUid(S), Attribute(S.Target, "user.comment", "sun gear held")});
}
int SetUidWithSecondName(const Scene& S) { return FirstError({SetUid(S), SecondName(S)}); }
int SetUidWithCommentAndSecondName(const Scene& S) { return FirstError({SetUidWithComment(S), SecondName(S)}); }

// A btrfs image of 16 MiB mounted over the folder; ENOENT where no btrfs can be made or mounted
// here.
int BtrfsDisk(const Scene& S) { return LoopDisk(S, "mkfs.btrfs -q -f --mixed", 16); }

// Fills Folder's disk but for about Room bytes: a file of that size is written, the disk filled to
// the brim, and the file removed again; 0 or the errno.
int FilledBut(const std::string& Folder, std::size_t Room) {
  const std::string spare = Folder + "/spare";
  if (const int error = Written(spare, std::string(Room, 's')); error != 0) return error;
  const int disk = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int file = open((Folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  const std::string block(1 << 20, 'f');
  // What is written is counted once the disk has written it.
  while (file >= 0 && disk >= 0 && syncfs(disk) == 0 && ::write(file, block.data(), block.size()) > 0) {
  }
  const int error = file >= 0 && disk >= 0 && errno == ENOSPC && unlink(spare.c_str()) == 0 && syncfs(disk) == 0 ? 0 : errno;
  if (file >= 0) close(file);
  if (disk >= 0) close(disk);
  return error;
}

// The old picture, the unprivileged user's, on a btrfs disk of its own.
int BtrfsPicture(const Scene& S) {
  if (const int error = BtrfsDisk(S); error != 0) return error;
  return FirstError({Written(S.Target, S.Old), Owned(S.Pics, 65534, 65534, 0755), Owned(S.Target, 65534, 65534, 0644)});
}
// Room left for half the new picture.
int NearlyFull(const Scene& S) { return FilledBut(S.Pics, S.Old.size() / 2); }

// A quota (qgroup) of 1.5 MiB on the disk, which then takes the old picture: room for part of a
// second.
int BtrfsOverQuota(const Scene& S) {
  if (const int error = BtrfsDisk(S); error != 0) return error;
  const std::string command = "btrfs quota enable '" + S.Pics + "' >/dev/null 2>&1 && btrfs qgroup limit 1536K '" +
                              S.Pics + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return ENOENT;
  return FirstError({Written(S.Target, S.Old), Owned(S.Pics, 65534, 65534, 0755), Owned(S.Target, 65534, 65534, 0644)});
}

// No room for the new picture on a copy-on-write disk, which rewrites even a file's own blocks
// elsewhere, refuses the save with the old picture whole, whether the picture has an extended
// attribute or not; no write into the old file is tried, whose reservation would prove nothing. A
// picture with a second name finds no room for the copy of its old bytes, and is refused too.
TEST_F(OverwriteTest, NoRoomOnACopyOnWriteDiskLeavesTheOldPictureWhole) {
  OldPicture = std::string(1000000, '\0');
  for (std::size_t i = 0; i < OldPicture.size(); ++i) OldPicture[i] = static_cast<char>(i * 7 % 251);
  NewBytes = std::string(1000000, 'n');
  const OverwriteCase cases[] = {
      {"nearly full btrfs", [](const Scene& S) { return FirstError({BtrfsPicture(S), NearlyFull(S)}); }, true, kNobody,
       0, ENOSPC, true},
      {"nearly full btrfs, a picture with a comment",
       [](const Scene& S) {
         return FirstError({BtrfsPicture(S), Attribute(S.Target, "user.comment", "sun gear held"), NearlyFull(S)});
       },
       true, kNobody, 0, ENOSPC, true},
      {"btrfs over its quota", BtrfsOverQuota, true, kNobody, 0, EDQUOT, true},
      {"btrfs over its quota, a picture with a comment",
       [](const Scene& S) { return FirstError({BtrfsOverQuota(S), Attribute(S.Target, "user.comment", "sun gear held")}); },
       true, kNobody, 0, EDQUOT, true},
      // Written into its own file: no room for the copy of the old picture beside it.
      {"nearly full btrfs, a picture with a second name",
       [](const Scene& S) { return FirstError({BtrfsPicture(S), SecondName(S), NearlyFull(S)}); }, true, kNobody, 0,
       ENOSPC, true},
      {"btrfs over its quota, a picture with a second name",
       [](const Scene& S) { return FirstError({BtrfsOverQuota(S), SecondName(S)}); }, true, kNobody, 0, EDQUOT, true},
  };
  Check(cases);
}

// A file size limit below the new picture fails the save before a byte is written, also where the
// old picture is at least as large, so that no room needs to be reserved.
TEST_F(OverwriteTest, AFileSizeLimitBelowTheNewPictureLeavesALargerOldOneWhole) {
  OldPicture = std::string(30000, '\0');
  for (std::size_t i = 0; i < OldPicture.size(); ++i) OldPicture[i] = static_cast<char>(i * 7 % 251);
  NewBytes = std::string(20000, 'n');
  constexpr rlim_t kLimit = 10000;
  const OverwriteCase cases[] = {
      {"a picture with a comment", WithComment, false, kNobody, kLimit, EFBIG, true},
      {"a picture with an ACL", WithAcl, false, kNobody, kLimit, EFBIG, true},
      {"a picture with a second name", WithSecondName, false, kNobody, kLimit, EFBIG, true},
  };
  Check(cases, SizeSignal::Default);
}

// Every picture whose owner saves it keeps its ACL and extended attributes in a new file put in its
// place, read back before it takes the place; the superuser carries trusted.* and security.*
// attributes too. Where the user may not give the new file an attribute, the picture is written
// into its own file, which keeps it.
TEST_F(OverwriteTest, APictureWithAttributesIsReplacedByANewFileThatHasThemAll) {
  struct Case {
    const char* Name;                // for messages
    int (*Arrange)(const Scene& S);  // as the superuser
    Saver Who;
    bool SameFile;                   // written into its own file
  };
  const Case cases[] = {
      {"a picture with an ACL", WithAcl, kNobody, false},
      {"a picture with a comment", WithComment, kNobody, false},
      {"a picture with a trusted.* attribute, saved by the superuser",
       [](const Scene& S) { return FirstError({NobodysPicture(S), Attribute(S.Target, "trusted.origin", "lab")}); },
       kRoot, false},
      {"a picture with a security.* attribute, saved by the superuser",
       [](const Scene& S) { return FirstError({NobodysPicture(S), Attribute(S.Target, "security.origin", "lab")}); },
       kRoot, false},
      {"a picture with a security.* attribute the user may not set",
       [](const Scene& S) { return FirstError({NobodysPicture(S), Attribute(S.Target, "security.origin", "lab")}); },
       kNobody, true},
  };
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  for (const Case& c : cases) {
    fs::remove_all(Pics);
    ASSERT_TRUE(fs::create_directory(Pics));
    ASSERT_EQ(Written(Target, OldPicture), 0);
    const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
    const OverwriteCase run{c.Name, c.Arrange, false, c.Who, 0, 0, c.SameFile};
    const ChildReport r = RunCase(run, scene, NewBytes, SizeSignal::Ignored);
    ASSERT_TRUE(r.SetUpFailure.empty()) << c.Name << ": " << r.SetUpFailure;
    EXPECT_TRUE(r.Ok) << c.Name << ": " << std::strerror(r.Errno);
    EXPECT_TRUE(r.After.Target == NewBytes) << c.Name;
    EXPECT_FALSE(r.Before.Attributes.empty()) << c.Name;
    EXPECT_EQ(r.After.Attributes, r.Before.Attributes) << c.Name;
    EXPECT_EQ(r.After.Uid, r.Before.Uid) << c.Name;
    EXPECT_EQ(r.After.Gid, r.Before.Gid) << c.Name;
    EXPECT_EQ(r.After.Mode, r.Before.Mode) << c.Name;
    EXPECT_EQ(r.After.Entries, r.Before.Entries) << c.Name;
    EXPECT_EQ(r.After.Inode == r.Before.Inode, c.SameFile) << c.Name;
  }
}

// One step of the save that fails as the system would: the Nth call of Call, or every one where
// Nth is 0.
struct Fault {
  std::string_view Call;
  int Nth;
  int Errno;
};

// Fails the steps Faults name.
PictureCallStep Failing(std::vector<Fault> Faults) {
  auto counts = std::make_shared<std::map<std::string, int, std::less<>>>();
  return [Faults = std::move(Faults), counts](std::string_view Call) {
    const int n = ++(*counts)[std::string(Call)];
    for (const Fault& f : Faults)
      if (f.Call == Call && (f.Nth == 0 || f.Nth == n)) return f.Errno;
    return 0;
  };
}

// Whatever step of a save fails, the old picture stays byte for byte with its name, other names,
// owner, rights and attributes, and nothing is left beside it; where no copy of the old picture can
// be made beside it, the save names the folder. Where the old picture is written into its own file
// and cannot be put back, its copy stays beside it, whole, and is named.
TEST_F(OverwriteTest, AFailureAtAnyStepLeavesTheOldPictureByteForByte) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  // What the failure leaves beside the picture.
  enum class Leaves : std::uint8_t {
    Nothing,  // nothing, and the failure is the picture's
    NoCopy,   // nothing, and the failure is the folder's, where no copy could be made
    Copy,     // the old picture's copy, old.pic~
  };
  struct Case {
    const char* Name;                // for messages
    int (*Arrange)(const Scene& S);  // as the superuser
    std::vector<Fault> Faults;
    int Errno;                       // the save's failure; 0: it succeeds
    bool SameFile;                   // the picture is written into its own file
    Leaves Beside;
  };
  constexpr int kNotSupported = EOPNOTSUPP;
  const Case cases[] = {
      // Written into its own file.
      {"second name: EIO at the first write", WithSecondName, {{"write", 1, EIO}}, EIO, true, Leaves::Nothing},
      {"second name: EIO at fsync", WithSecondName, {{"fsync", 1, EIO}}, EIO, true, Leaves::Nothing},
      {"second name: EIO cutting it to length", WithSecondName, {{"ftruncate", 1, EIO}}, EIO, true, Leaves::Nothing},
      {"second name: no room to reserve", WithSecondName, {{"fallocate", 1, ENOSPC}}, ENOSPC, true, Leaves::Nothing},
      {"second name: no room for a file beside it", WithSecondName, {{"O_TMPFILE copy", 1, ENOSPC}}, ENOSPC, true,
       Leaves::NoCopy},
      {"second name: no room for the old picture's copy", WithSecondName, {{"write copy", 1, ENOSPC}}, ENOSPC, true,
       Leaves::NoCopy},
      {"second name: EIO flushing the copy", WithSecondName, {{"fsync copy", 1, EIO}}, EIO, true, Leaves::NoCopy},
      {"second name: no room to name the copy", WithSecondName, {{"linkat", 1, ENOSPC}}, ENOSPC, true, Leaves::NoCopy},
      {"second name: EIO flushing the folder with the copy", WithSecondName, {{"fsync folder", 1, EIO}}, EIO, true,
       Leaves::NoCopy},
      {"second name, no file without a name: EIO writing the copy", WithSecondName,
       {{"O_TMPFILE copy", 0, kNotSupported}, {"write copy", 1, EIO}}, EIO, true, Leaves::NoCopy},
      {"second name, no file without a name", WithSecondName, {{"O_TMPFILE copy", 0, kNotSupported}}, 0, true,
       Leaves::Nothing},
      {"second name: EIO cutting it to length and putting back", WithSecondName,
       {{"ftruncate", 1, EIO}, {"write back", 1, EIO}}, EIO, true, Leaves::Copy},
      {"second name: EIO at fsync and at flushing the put-back", WithSecondName,
       {{"fsync", 1, EIO}, {"fsync back", 1, EIO}}, EIO, true, Leaves::Copy},
      {"second name: EIO cutting it to length, no room for the first put-back", WithSecondName,
       {{"ftruncate", 1, EIO}, {"write back", 1, ENOSPC}}, EIO, true, Leaves::Nothing},
      {"set-uid, second name: EIO at fsync", SetUidWithSecondName, {{"fsync", 1, EIO}}, EIO, true, Leaves::Nothing},
      {"set-uid, second name: its rights cannot be given back", SetUidWithSecondName, {{"fchmod", 1, EPERM}}, EPERM,
       true, Leaves::Nothing},
      // Replaced by a new file.
      {"comment: no room for a new file", WithComment, {{"O_TMPFILE", 1, ENOSPC}}, ENOSPC, false, Leaves::Nothing},
      {"comment: quota at the write", WithComment, {{"write", 1, EDQUOT}}, EDQUOT, false, Leaves::Nothing},
      {"comment: EIO at fsync", WithComment, {{"fsync", 1, EIO}}, EIO, false, Leaves::Nothing},
      {"comment: no room to name it", WithComment, {{"linkat", 1, ENOSPC}}, ENOSPC, false, Leaves::Nothing},
      {"comment: EIO at the rename", WithComment, {{"renameat", 1, EIO}}, EIO, false, Leaves::Nothing},
      {"comment: a mount point refuses the rename", WithComment, {{"renameat", 1, EBUSY}}, 0, true, Leaves::Nothing},
      {"comment: its attributes cannot be listed", WithComment, {{"flistxattr", 1, EIO}}, 0, true, Leaves::Nothing},
      {"comment: the new file cannot have the attribute", WithComment, {{"fsetxattr", 1, EPERM}}, 0, true,
       Leaves::Nothing},
      {"ACL: the new file cannot have it", WithAcl, {{"fsetxattr", 1, EPERM}}, 0, true, Leaves::Nothing},
      {"set-uid, comment: the new file cannot have its rights", SetUidWithComment, {{"fchmod", 1, EPERM}}, 0, true,
       Leaves::Nothing},
      {"comment, no file without a name: EIO at the write", WithComment,
       {{"O_TMPFILE", 0, kNotSupported}, {"write", 1, EIO}}, EIO, false, Leaves::Nothing},
      {"comment, no file without a name: EIO at the rename", WithComment,
       {{"O_TMPFILE", 0, kNotSupported}, {"renameat", 1, EIO}}, EIO, false, Leaves::Nothing},
      {"comment, no file without a name", WithComment, {{"O_TMPFILE", 0, kNotSupported}}, 0, false, Leaves::Nothing},
  };
  for (const Case& c : cases) {
    fs::remove_all(Pics);
    ASSERT_TRUE(fs::create_directory(Pics));
    const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
    ASSERT_EQ(FirstError({Written(Target, OldPicture), c.Arrange(scene)}), 0) << c.Name;
    const Look before = LookAt(scene);
    Wire wire;
    wire.Bytes = AsPlainUser([&] {
      Wire out;
      PictureCallHook = Failing(c.Faults);
      const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
      const HCopyResult result = WritePictureFile(Link, bytes);
      out.Put(result.Ok), out.Put(result.Errno), out.Put(result.Kept), out.Put(result.CopyPlace);
      return out.Bytes;
    });
    bool ok = false;
    int error = 0;
    std::string kept, place;
    ASSERT_TRUE(wire.Get(ok) && wire.Get(error) && wire.Get(kept) && wire.Get(place))
        << c.Name << ": the saver could not drop to nobody";
    const Look after = LookAt(scene);
    EXPECT_EQ(ok, c.Errno == 0) << c.Name;
    EXPECT_EQ(error, c.Errno) << c.Name << ": " << std::strerror(error);
    if (c.Beside != Leaves::Copy) {
      EXPECT_TRUE(after.Target == (c.Errno == 0 ? NewBytes : OldPicture)) << c.Name << ": " << Mixture(after.Target);
      EXPECT_TRUE(after.Other == (c.Errno == 0 && !before.Other.empty() ? NewBytes : before.Other)) << c.Name;
    }
    EXPECT_EQ(after.Entries, c.Beside == Leaves::Copy ? WithEntry(before.Entries, "old.pic~") : before.Entries) << c.Name;
    EXPECT_EQ(after.Attributes, before.Attributes) << c.Name;
    EXPECT_EQ(after.Mode, before.Mode) << c.Name;
    EXPECT_EQ(after.Inode == before.Inode, c.SameFile || c.Errno != 0) << c.Name;
    EXPECT_EQ(place, c.Beside == Leaves::NoCopy ? fs::canonical(Pics).string() : "") << c.Name;
    EXPECT_EQ(kept, c.Beside == Leaves::Copy ? fs::canonical(Pics).string() + "/old.pic~" : "") << c.Name;
    if (c.Beside == Leaves::Copy) {
      EXPECT_TRUE(Content(Target + "~") == OldPicture) << c.Name;
    }
  }
}

// A program that has the old picture open, or mapped, reads the old picture to its end while it
// is saved over by a smaller one, whether the picture has attributes or not.
TEST_F(OverwriteTest, AProgramReadingTheOldPictureKeepsReadingIt) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  OldPicture = std::string(600000, '\0');
  for (std::size_t i = 0; i < OldPicture.size(); ++i) OldPicture[i] = static_cast<char>(i * 7 % 251);
  NewBytes = std::string(100000, 'n');
  struct Case {
    const char* Name;                // for messages
    int (*Arrange)(const Scene& S);  // as the superuser
  };
  constexpr Case kCases[] = {{"a plain picture", NobodysPicture}, {"a picture with a comment", WithComment},
                             {"a picture with an ACL", WithAcl}};
  for (const Case& c : kCases) {
    fs::remove_all(Pics);
    ASSERT_TRUE(fs::create_directory(Pics));
    const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
    ASSERT_EQ(FirstError({Written(Target, OldPicture), c.Arrange(scene)}), 0) << c.Name;
    Wire wire;
    wire.Bytes = AsPlainUser([&] {
      Wire out;
      const int reader = open(Target.c_str(), O_RDONLY | O_CLOEXEC);
      std::string read(OldPicture.size(), '\0');
      const std::size_t half = OldPicture.size() / 2;
      void* mapped = mmap(nullptr, OldPicture.size(), PROT_READ, MAP_SHARED, reader, 0);
      if (reader < 0 || mapped == MAP_FAILED || pread(reader, read.data(), half, 0) != static_cast<ssize_t>(half))
        return out.Bytes;
      const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
      const bool saved = WritePictureFile(Target, bytes).Ok;
      const ssize_t rest = pread(reader, read.data() + half, read.size() - half, static_cast<off_t>(half));
      read.resize(half + static_cast<std::size_t>(std::max<ssize_t>(rest, 0)));
      // A mapping of a file cut shorter dies of SIGBUS here.
      const std::string seen(static_cast<const char*>(mapped), OldPicture.size());
      munmap(mapped, OldPicture.size());
      close(reader);
      out.Put(saved), out.Put(read), out.Put(seen);
      return out.Bytes;
    });
    bool saved = false;
    std::string read, seen;
    ASSERT_TRUE(wire.Get(saved) && wire.Get(read) && wire.Get(seen)) << c.Name << ": the reader died or could not start";
    EXPECT_TRUE(saved) << c.Name;
    EXPECT_TRUE(read == OldPicture) << c.Name << ": read " << Mixture(read);
    EXPECT_TRUE(seen == OldPicture) << c.Name << ": the mapping changed";
    EXPECT_TRUE(Content(Target) == NewBytes) << c.Name;
  }
}

// A folder that lets no entry go and a file system that makes no file without a name: a new
// picture that fails is made empty where its name cannot go again, so that no part of one poses as
// the picture.
TEST_F(OverwriteTest, ANewPictureThatFailsWhereItsNameCannotGoIsLeftEmpty) {
  if (geteuid() == 0) {
    ASSERT_EQ(Owned(Pics, 65534, 65534, 0755), 0);
  }
  const std::string fresh = PathOf("pics/new.pic");
  const std::string seen = AsPlainUser([&] {
    PictureAppendOnlyHook = [](int) { return true; };
    PictureCallHook = Failing({{"O_TMPFILE", 0, EOPNOTSUPP}, {"fsync", 1, EIO}, {"unlinkat", 1, EPERM}});
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
    const HCopyResult result = WritePictureFile(fresh, bytes);
    return result.Ok ? std::string("saved") : std::string(std::strerror(result.Errno));
  });
  EXPECT_EQ(seen, std::strerror(EIO));
  EXPECT_TRUE(fs::exists(fresh));
  EXPECT_EQ(fs::file_size(fresh), 0u);
  EXPECT_EQ(Entries(Pics), (std::set<std::string>{"new.pic", "old.pic"}));
}

// ---- set-id bits and file capabilities, which a write takes ------------------------------------

// File capabilities as setcap cap_net_raw+ep gives them: version 2, effective, CAP_NET_RAW permitted.
std::string NetRawCapability() {
  vfs_cap_data capabilities{};
  capabilities.magic_etc = htole32(VFS_CAP_REVISION_2 | VFS_CAP_FLAGS_EFFECTIVE);
  capabilities.data[0].permitted = htole32(CAP_TO_MASK(CAP_NET_RAW));
  return std::string(reinterpret_cast<const char*>(&capabilities), XATTR_CAPS_SZ_2);
}

int WithCapability(const Scene& S) { return Attribute(S.Target, "security.capability", NetRawCapability()); }
int NobodysSetGid(const Scene& S) { return FirstError({NobodysPicture(S), Owned(S.Target, 65534, 65534, 02755)}); }
// Its owner is not in its group.
int NobodysSetGidOfUsers(const Scene& S) {
  return FirstError({NobodysPicture(S), Owned(S.Target, 65534, kUsers, 02755)});
}

// Where the superuser can give a file capabilities (a tmpfs may not take security.* attributes)
// and user nobody can reach it: the system's folder for temporary files, else this test program's
// folder; Path is empty where neither is, and Tried then says why.
struct CapabilityFolder {
  std::string Path;
  std::string Tried;
};

CapabilityFolder FindCapabilityFolder() {
  CapabilityFolder found;
  if (geteuid() != 0) return found;
  const std::string program = fs::read_symlink("/proc/self/exe").parent_path();
  for (const std::string& folder : {QDir::tempPath().toStdString(), program}) {
    const QTemporaryDir probe(QString::fromStdString(folder + "/tavrix-XXXXXX"));
    const std::string file = probe.path().toStdString() + "/probe";
    int error = ENOENT;
    if (probe.isValid()) error = FirstError({Written(file, "probe"), Owned(probe.path().toStdString(), 0, 0, 0755)});
    if (error == 0) error = Attribute(file, "security.capability", NetRawCapability());
    if (error == 0 && InChild([&] { return Become(kNobody) && access(file.c_str(), R_OK) == 0 ? "y" : "n"; }) != "y")
      error = EACCES;
    if (error == 0) {
      found.Path = folder;
      return found;
    }
    found.Tried += "\n  " + folder + ": " + std::strerror(error);
  }
  return found;
}

const CapabilityFolder& FolderTakingCapabilities() {
  static const CapabilityFolder found = FindCapabilityFolder();
  return found;
}

// Saving over pictures with set-id bits and file capabilities, in a folder that takes them.
class RightsTest : public OverwriteTest {
 protected:
  RightsTest()
      : OverwriteTest(FolderTakingCapabilities().Path.empty() ? QDir::tempPath().toStdString()
                                                             : FolderTakingCapabilities().Path) {}
  void SetUp() override {
    OverwriteTest::SetUp();
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can give file capabilities and drop to another user";
    if (FolderTakingCapabilities().Path.empty())
      GTEST_SKIP() << "no folder here takes file capabilities where user nobody can reach them:"
                   << FolderTakingCapabilities().Tried;
  }
};

// A saved picture keeps its set-id bits and file capabilities on either path: they are given after
// the last byte, which would take them, and read back. A saver who could not give back what
// writing into the picture takes is refused, and the picture stays as it was.
TEST_F(RightsTest, APictureKeepsItsSetIdBitsAndFileCapabilities) {
  const OverwriteCase cases[] = {
      {"the owner's set-uid picture", SetUid, false, kNobody, 0, 0, false},
      {"the owner's set-gid picture", NobodysSetGid, false, kNobody, 0, 0, false},
      {"the owner's set-gid picture with an ACL",
       [](const Scene& S) { return FirstError({WithAcl(S), chmod(S.Target.c_str(), 02770) == 0 ? 0 : errno}); },
       false, kNobody, 0, 0, false},
      {"the owner's set-uid picture with a second name", SetUidWithSecondName, false, kNobody, 0, 0, true},
      {"the owner's set-gid picture with a second name",
       [](const Scene& S) { return FirstError({NobodysSetGid(S), SecondName(S)}); }, false, kNobody, 0, 0, true},
      {"a set-uid picture with file capabilities, saved by the superuser",
       [](const Scene& S) { return FirstError({SetUid(S), WithCapability(S)}); }, false, kRoot, 0, 0, false},
      {"a set-uid picture with file capabilities and a second name, saved by the superuser",
       [](const Scene& S) { return FirstError({SetUid(S), WithCapability(S), SecondName(S)}); }, false, kRoot, 0, 0,
       true},
      // Refused: only CAP_SETFCAP gives file capabilities.
      {"the owner's picture with file capabilities",
       [](const Scene& S) { return FirstError({NobodysPicture(S), WithCapability(S)}); }, false, kNobody, 0, EPERM,
       true},
      {"the owner's picture with file capabilities and a second name",
       [](const Scene& S) { return FirstError({NobodysPicture(S), WithCapability(S), SecondName(S)}); }, false,
       kNobody, 0, EPERM, true},
      // Refused: only the owner may give rights.
      {"a group's set-gid picture saved by a member of the group",
       [](const Scene& S) { return FirstError({NobodysPicture(S), Owned(S.Target, 0, kUsers, 02775)}); }, false,
       kNobodyInUsers, 0, EPERM, true},
      // Refused: the system strips a set-gid bit given outside its group, without an error.
      {"the owner's set-gid picture of a group the owner is not in", NobodysSetGidOfUsers, false, kNobody, 0, EPERM,
       true},
      {"the owner's set-gid picture of a group the owner is not in, with a second name",
       [](const Scene& S) { return FirstError({NobodysSetGidOfUsers(S), SecondName(S)}); }, false, kNobody, 0, EPERM,
       true},
      {"a set-gid picture of a group the superuser is not in, saved by it without CAP_FSETID",
       [](const Scene& S) { return FirstError({NobodysPicture(S), Owned(S.Target, 0, kUsers, 02755)}); }, false,
       kRootWithoutFsetid, 0, EPERM, true},
  };
  Check(cases);
}

// ---- reservations, size limits and temporary names on the way ------------------------------------

// A reservation cut short that left the picture longer, as ext4 leaves one, is cut back: the
// picture written into its own file keeps its old bytes and length.
TEST_F(OverwriteTest, AReservationCutShortLeavesThePictureItsLength) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
  ASSERT_EQ(WithSecondName(scene), 0);
  const std::string seen = AsPlainUser([&] {
    const FailingWrites failing(ENOSPC);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
    const HCopyResult result = WritePictureFile(Link, bytes);
    return std::string(result.Ok ? "saved" : strerrorname_np(result.Errno));
  });
  EXPECT_EQ(seen, "ENOSPC");
  EXPECT_TRUE(Content(Target) == OldPicture) << Mixture(Content(Target));
  EXPECT_TRUE(CopiesLeft().empty());
}

// The file size limit is held against the new picture, on every path before any step of the save.
// Written into its own file, an old picture beyond the soft limit but within the hard one is saved
// over by a new one within it: the picture is written no further than the new bytes, while its
// copy and its put-back go as far as the old ones under the hard limit, and the soft limit is as
// it was after the save.
TEST_F(OverwriteTest, AFileSizeLimitIsHeldAgainstTheNewPictureBeforeAnyStep) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  OldPicture = std::string(30000, '\0');
  for (std::size_t i = 0; i < OldPicture.size(); ++i) OldPicture[i] = static_cast<char>(i * 7 % 251);
  NewBytes = std::string(20000, 'n');
  constexpr rlim_t kBelowNew = 10000, kBetween = 25000, kNone = RLIM_INFINITY;
  struct Case {
    const char* Name;                // for messages
    int (*Arrange)(const Scene& S);  // as the superuser
    bool Fresh;                      // saved as a new picture beside the old one
    rlim_t Soft, Hard;               // the saver's file size limits
    std::vector<Fault> Faults;
    const char* Expected;  // the outcome, whether a step of the save was made, the soft limit after it
  };
  const Case cases[] = {
      {"a new picture beyond the limit", NobodysPicture, true, kBelowNew, kNone, {}, "EFBIG, no step, limit 10000"},
      {"a picture replaced by a new one beyond the limit", NobodysPicture, false, kBelowNew, kNone, {},
       "EFBIG, no step, limit 10000"},
      {"a picture with a second name, the new one beyond the limit", WithSecondName, false, kBelowNew, kNone, {},
       "EFBIG, no step, limit 10000"},
      {"a picture with a second name beyond the soft limit, the new one within it", WithSecondName, false, kBetween,
       kNone, {}, "saved, limit 25000"},
      {"the same, put back after EIO at fsync", WithSecondName, false, kBetween, kNone, {{"fsync", 1, EIO}},
       "EIO, limit 25000"},
      {"a picture with a second name beyond the hard limit, the new one within it", WithSecondName, false, kBetween,
       kBetween, {}, "EFBIG, no step, limit 25000"},
  };
  const std::string fresh = PathOf("pics/new.pic");
  for (const Case& c : cases) {
    fs::remove_all(Pics);
    ASSERT_TRUE(fs::create_directory(Pics));
    const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
    ASSERT_EQ(FirstError({Written(Target, OldPicture), c.Arrange(scene)}), 0) << c.Name;
    const std::string seen = AsPlainUser([&] {
      std::string steps;
      const PictureCallStep failing = Failing(c.Faults);
      PictureCallHook = [&steps, &failing](std::string_view Call) {
        // Locking the picture against other saves, which the copy must wait for, changes nothing.
        if (Call != "F_OFD_SETLK") steps += std::string(Call) + " ";
        return failing(Call);
      };
      // A write past the limit would end the saver, unless the save holds the signal back.
      signal(SIGXFSZ, SIG_DFL);
      const rlimit limit{c.Soft, c.Hard};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("the limit cannot be lowered");
      const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
      const HCopyResult result = WritePictureFile(c.Fresh ? fresh : Link, bytes);
      rlimit after{};
      getrlimit(RLIMIT_FSIZE, &after);
      return std::string(result.Ok ? "saved" : strerrorname_np(result.Errno)) + (steps.empty() ? ", no step" : "") +
             ", limit " + std::to_string(after.rlim_cur);
    });
    const bool saved = seen.starts_with("saved");
    EXPECT_EQ(seen, c.Expected) << c.Name;
    const std::string picture = Content(Target);
    EXPECT_TRUE(picture == (saved && !c.Fresh ? NewBytes : OldPicture)) << c.Name << ": " << Mixture(picture);
    EXPECT_EQ(fs::exists(fresh), saved && c.Fresh) << c.Name;
    EXPECT_TRUE(CopiesLeft().empty()) << c.Name;
  }
}

// Where no file can be made without a name, a save's new file has a temporary name while it is
// written, and is named a moment before it is held (flock); a second save of the picture at either
// moment, whose clean-up removes what killed saves left, never takes the file from the first: both
// succeed, the first one's picture last, and no other name is left, whether the picture is new or
// replaces an old one.
TEST_F(OverwriteTest, ASaveLeavesTheTemporaryFileOfAnotherSaveInProgress) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
  ASSERT_EQ(NobodysPicture(scene), 0);
  const std::string fresh = PathOf("pics/new.pic");
  struct Case {
    const char* Name;     // for messages
    std::string Picture;  // saved to
    const char* Step;     // where the second save runs: the first's file held and being written, or just named
  };
  const Case cases[] = {{"a new picture, being written", fresh, "write"},
                        {"an old picture replaced by a new file, being written", Target, "write"},
                        {"a new picture, just named", fresh, "flock"},
                        {"an old picture replaced by a new file, just named", Target, "flock"}};
  const std::string second(30000, 's');
  for (const Case& c : cases) {
    const std::string seen = AsPlainUser([&] {
      std::string outcome;
      bool secondRan = false;
      PictureCallHook = [&](std::string_view Call) {
        if (Call == "O_TMPFILE") return EOPNOTSUPP;
        if (Call == c.Step && !secondRan) {
          secondRan = true;
          const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(second.data()), second.size());
          outcome += WritePictureFile(c.Picture, bytes).Ok ? "second saved, " : "second failed, ";
        }
        return 0;
      };
      const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
      const HCopyResult first = WritePictureFile(c.Picture, bytes);
      return outcome + (first.Ok ? "first saved" : "first failed: " + first.Error);
    });
    EXPECT_EQ(seen, "second saved, first saved") << c.Name;
    EXPECT_TRUE(Content(c.Picture) == NewBytes) << c.Name << ": " << Mixture(Content(c.Picture));
    EXPECT_EQ(Entries(Pics), (std::set<std::string>{"new.pic", "old.pic"})) << c.Name;
  }
}

// A save killed between naming its new file and renaming it leaves that name; the next save of the
// picture removes it where it is the saver's own or the picture owner's, whoever saves, and leaves
// any other user's.
TEST_F(OverwriteTest, ATemporaryFileAKilledSaveLeftIsRemovedByTheNextSaveOfItsUserOrThePicturesOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  struct Case {
    const char* Name;  // for messages
    Saver Killed;      // whose save was killed
    Saver Next;        // who saves the picture next
    bool Removed;      // the name the killed save left is gone after the next save
  };
  const Case cases[] = {
      {"the superuser's, killed saving the user's picture, saved again by the superuser", kRoot, kRoot, true},
      {"the owner's, saved again by the superuser", kNobody, kRoot, true},
      {"the owner's, saved again by the owner", kNobody, kNobody, true},
      {"the superuser's, saved again by the owner", kRoot, kNobody, false},
  };
  const std::string prefix = ".old.pic.tavrix-";
  for (const Case& c : cases) {
    fs::remove_all(Pics);
    ASSERT_TRUE(fs::create_directory(Pics));
    const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
    ASSERT_EQ(FirstError({Written(Target, OldPicture), NobodysPicture(scene)}), 0) << c.Name;
    const std::string killed = InChild([&] {
      if (!Become(c.Killed)) return std::string("the saver could not drop to its user");
      PictureCallHook = [](std::string_view Call) {
        if (Call == "O_TMPFILE") return EOPNOTSUPP;
        // Killed once its new file has a name.
        if (Call == "flock") _exit(0);
        return 0;
      };
      const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
      return WritePictureFile(Target, bytes).Ok ? std::string("saved") : std::string("failed");
    });
    ASSERT_EQ(killed, "") << c.Name << ": the save was not killed";
    const std::set<std::string> left = Entries(Pics);
    ASSERT_EQ(left.size(), 2u) << c.Name;
    const std::string leftover = *left.begin();
    ASSERT_TRUE(leftover.starts_with(prefix)) << c.Name << ": " << leftover;
    struct stat info {};
    ASSERT_EQ(lstat((Pics + "/" + leftover).c_str(), &info), 0) << c.Name;
    EXPECT_EQ(info.st_uid, c.Killed.Uid) << c.Name;
    const ChildReport next = SaveAs(c.Next, 0, Target, NewBytes);
    ASSERT_TRUE(next.SetUpFailure.empty()) << c.Name << ": " << next.SetUpFailure;
    EXPECT_TRUE(next.Ok) << c.Name << ": " << std::strerror(next.Errno);
    EXPECT_TRUE(Content(Target) == NewBytes) << c.Name;
    const std::set<std::string> expected =
        c.Removed ? std::set<std::string>{"old.pic"} : std::set<std::string>{leftover, "old.pic"};
    EXPECT_EQ(Entries(Pics), expected) << c.Name;
  }
}

// ---- two saves of one picture at once ---------------------------------------------------------------

// Runs Body beside the caller until Join: in a thread of this program, or in a program of its own
// forked here, where Body may drop to another user.
class Beside {
 public:
  Beside(bool OtherProgram, std::function<std::string()> Body) {
    if (!OtherProgram) {
      Thread = std::thread([this, Run = std::move(Body)] { Result = Run(); });
      return;
    }
    int ends[2];
    if (pipe(ends) != 0) return;
    Child = fork();
    if (Child == 0) {
      close(ends[0]);
      Send(ends[1], Body());
      _exit(0);
    }
    close(ends[1]);
    Out = ends[0];
  }
  ~Beside() { Join(); }
  Beside(const Beside&) = delete;
  Beside& operator=(const Beside&) = delete;

  // What Body returned, once it has.
  std::string Join() {
    if (Thread.joinable()) Thread.join();
    if (Out >= 0) {
      Result = ReceiveAll(Out);
      close(Out);
      Out = -1;
    }
    if (Child > 0) waitpid(Child, nullptr, 0);
    Child = -1;
    return Result;
  }

 private:
  std::string Result;
  pid_t Child = -1;
  int Out = -1;      // the program's answer
  std::thread Thread;
};

// Set in the thread, or the program, that makes the first of two saves at once.
thread_local bool InFirstSave = false;

int WithSecurityAttribute(const Scene& S) {
  return FirstError({NobodysPicture(S), Attribute(S.Target, "security.origin", "lab")});
}

// Two saves of one picture at once never mix. A second save that meets a first one writing into the
// picture, held here on entering ftruncate, waits until the first has ended, whether the two run in
// one program or in two, and whether the second writes into the picture too or puts a new file in
// its place; one that meets a first about to put a new file in the picture's place writes into that
// new file. The picture is then the second's, whole. A second that would wait less long than the
// first takes is refused, and the picture is the first's.
TEST_F(OverwriteTest, TwoSavesOfAPictureAtOnceNeverMix) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  using namespace std::chrono_literals;
  struct Case {
    const char* Name;                // for messages
    int (*Arrange)(const Scene& S);  // as the superuser
    Saver First, Second;             // the same where both run in one program
    bool OtherProgram;               // the first save runs in a program of its own, else in a thread
    std::string_view HeldAt;         // the call the first save is held on entering
    std::chrono::milliseconds Wait;  // how long the second waits for the first
    const char* Expected;            // the saves' outcomes in the order they ended
    bool NewFile;                    // the picture is another file after both
  };
  const Case cases[] = {
      {"a picture with a second name, in one program", WithSecondName, kNobody, kNobody, false, "ftruncate", 10s,
       "first saved, second saved", false},
      {"a picture with a second name, in two programs", WithSecondName, kNobody, kNobody, true, "ftruncate", 10s,
       "first saved, second saved", false},
      {"the second puts a new file in the place of the one the first writes into", WithSecurityAttribute, kNobody,
       kRoot, true, "ftruncate", 10s, "first saved, second saved", true},
      {"the second writes into the picture the first puts a new file in the place of", WithSecurityAttribute, kRoot,
       kNobody, true, "renameat", 10s, "first saved, second saved", true},
      {"the second would wait less long than the first takes", WithSecondName, kNobody, kNobody, false, "ftruncate",
       100ms, "second refused, first saved", false},
  };
  const std::string second(5000, 's');
  for (const Case& c : cases) {
    fs::remove_all(Pics);
    ASSERT_TRUE(fs::create_directory(Pics));
    const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
    ASSERT_EQ(FirstError({Written(Target, OldPicture), c.Arrange(scene)}), 0) << c.Name;
    const std::set<std::string> entries = Entries(Pics);
    const Look before = LookAt(scene);
    std::string seen = InChild([&] {
      int held[2], go[2], ended[2];  // the first is held; it may go on; each save's outcome, as it ends
      if (pipe(held) != 0 || pipe(go) != 0 || pipe(ended) != 0) return std::string("no pipe");
      PictureLockWait = c.Wait;
      int attempts = 0;
      PictureCallHook = [&](std::string_view Call) {
        if (InFirstSave) {
          if (Call == c.HeldAt) {
            Send(held[1], "h");
            char byte = 0;
            while (read(go[0], &byte, 1) < 0 && errno == EINTR) {
            }
          }
          return 0;
        }
        // The second found the picture held: the first may end, unless the second is to give up.
        if (Call == "F_OFD_SETLK" && ++attempts == 2 && c.Wait >= 1s) Send(go[1], "g");
        return 0;
      };
      const auto save = [this](const std::string& Bytes) {
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size());
        return WritePictureFile(Link, bytes);
      };
      if (!c.OtherProgram && !Become(c.Second)) return std::string("the savers could not drop to their user");
      Beside first(c.OtherProgram, [&] {
        if (c.OtherProgram && !Become(c.First)) return std::string();
        InFirstSave = true;
        const HCopyResult result = save(NewBytes);
        Send(ended[1], result.Ok ? "first saved, " : "first failed, ");
        Send(held[1], "e");
        return std::string();
      });
      char byte = 0;
      if (read(held[0], &byte, 1) != 1 || byte != 'h') return std::string("the first save was not held");
      if (c.OtherProgram && !Become(c.Second)) return std::string("the second saver could not drop to its user");
      const HCopyResult result = save(second);
      const std::string failed = std::string("second failed: ") + strerrorname_np(result.Errno) + ", ";
      Send(ended[1], result.Ok ? "second saved, " : result.Fault == PictureFault::Locked ? "second refused, " : failed);
      Send(go[1], "g");
      first.Join();
      close(ended[1]);
      return ReceiveAll(ended[0]);
    });
    if (seen.ends_with(", ")) seen.resize(seen.size() - 2);
    EXPECT_EQ(seen, c.Expected) << c.Name;
    const std::string picture = Content(Target);
    const bool secondLast = std::string_view(c.Expected).ends_with("second saved");
    EXPECT_TRUE(picture == (secondLast ? second : NewBytes)) << c.Name << ": " << picture.size() << " bytes, "
                                                             << std::count(picture.begin(), picture.end(), 's')
                                                             << " of the second's";
    if (entries.contains("other.pic")) {
      EXPECT_TRUE(Content(scene.Other) == picture) << c.Name;
    }
    EXPECT_EQ(Entries(Pics), entries) << c.Name;
    EXPECT_EQ(LookAt(scene).Inode != before.Inode, c.NewFile) << c.Name;
    EXPECT_TRUE(CopiesLeft().empty()) << c.Name;
  }
}

// ---- SIGXFSZ and the calling thread ---------------------------------------------------------------

std::atomic<int> SizeSignalsTaken{0};
void CountSizeSignal(int) { SizeSignalsTaken.fetch_add(1); }

// The calling thread's mask comes back as it was, a SIGXFSZ the caller had pending stays pending,
// and one sent to the process from outside during a save that met no limit is not taken back, so
// its handler runs once the mask is restored.
TEST_F(OverwriteTest, ASaveLeavesTheThreadsSignalsAsTheCallerHadThem) {
  struct Case {
    const char* Name;      // for messages
    bool BlockedBefore;    // the caller holds SIGXFSZ back
    bool PendingBefore;    // and one is waiting
    bool SentDuring;       // another process sends one during the save
    rlim_t Limit;          // the file size limit; 0: none
    const char* Expected;  // the save's errno, mask kept, SIGXFSZ pending after it, handler runs once let through
  };
  constexpr Case kCases[] = {
      {"sent from outside during a save", false, false, true, 0, "errno 0, mask kept, pending 0, taken 1"},
      {"sent from outside while the caller holds it back", true, false, true, 0, "errno 0, mask kept, pending 1, taken 1"},
      {"the caller's own, pending, and a limit met", true, true, false, 1000, "errno 27, mask kept, pending 1, taken 1"},
      {"held back by the caller, a limit met", true, false, false, 1000, "errno 27, mask kept, pending 0, taken 0"},
      {"a limit met", false, false, false, 1000, "errno 27, mask kept, pending 0, taken 0"},
  };
  const std::string fresh = PathOf("pics/new.pic");
  if (geteuid() == 0) {
    ASSERT_EQ(Owned(Pics, 65534, 65534, 0755), 0);
  }
  for (const Case& c : kCases) {
    fs::remove(fresh);
    const std::string seen = AsPlainUser([&] {
      struct sigaction action {};
      action.sa_handler = CountSizeSignal;
      sigaction(SIGXFSZ, &action, nullptr);
      sigset_t held, before, after, pending;
      sigemptyset(&held);
      sigaddset(&held, SIGUSR1);
      if (c.BlockedBefore) sigaddset(&held, SIGXFSZ);
      pthread_sigmask(SIG_SETMASK, &held, &before);
      pthread_sigmask(SIG_SETMASK, nullptr, &before);
      if (c.PendingBefore) raise(SIGXFSZ);
      if (c.Limit != 0) {
        const rlimit limit{c.Limit, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      if (c.SentDuring)
        PictureWriteHook = [](int Descriptor, std::span<const std::uint8_t> Bytes) {
          kill(getpid(), SIGXFSZ);
          return ::write(Descriptor, Bytes.data(), Bytes.size()) == static_cast<ssize_t>(Bytes.size()) ? 0 : EIO;
        };
      const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
      const HCopyResult result = WritePictureFile(fresh, bytes);
      pthread_sigmask(SIG_SETMASK, nullptr, &after);
      bool same = true;
      for (int signal = 1; signal < SIGRTMIN; ++signal) same = same && sigismember(&before, signal) == sigismember(&after, signal);
      sigpending(&pending);
      const int waiting = sigismember(&pending, SIGXFSZ);
      sigdelset(&held, SIGXFSZ);
      pthread_sigmask(SIG_SETMASK, &held, nullptr);
      return "errno " + std::to_string(result.Errno) + (same ? ", mask kept" : ", mask changed") + ", pending " +
             std::to_string(waiting) + ", taken " + std::to_string(SizeSignalsTaken.load());
    });
    EXPECT_EQ(seen, c.Expected) << c.Name;
  }
}

// A picture another program holds by a lease (a file server's) is refused at once, as one in use,
// and stays as it was.
TEST_F(OverwriteTest, APictureAnotherProgramHoldsByALeaseIsRefusedAtOnce) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
  ASSERT_EQ(NobodysPicture(scene), 0);
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    // Told of a program that wants the file by SIGIO, whose default would end it.
    signal(SIGIO, SIG_IGN);
    close(ready[0]);
    close(done[1]);
    const int file = open(Target.c_str(), O_RDONLY | O_CLOEXEC);
    const bool held = file >= 0 && fcntl(file, F_SETLEASE, F_RDLCK) == 0;
    Send(ready[1], held ? "y" : "n");
    close(ready[1]);
    ReceiveAll(done[0]);
    _exit(0);
  }
  close(ready[1]);
  close(done[0]);
  const std::string answer = holder > 0 ? ReceiveAll(ready[0]) : std::string();
  close(ready[0]);
  std::string seen;
  if (answer == "y") {
    seen = AsPlainUser([&] {
      const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
      const HCopyResult result = WritePictureFile(Link, bytes);
      return result.Ok ? std::string("saved") : std::string(strerrorname_np(result.Errno));
    });
  }
  close(done[1]);
  if (holder > 0) waitpid(holder, nullptr, 0);
  if (answer != "y") GTEST_SKIP() << "no lease can be taken on a file here";
  EXPECT_EQ(seen, "EAGAIN");
  EXPECT_TRUE(Content(Target) == OldPicture);
  EXPECT_EQ(Entries(Pics), std::set<std::string>{"old.pic"});
}

// ---- a save killed -----------------------------------------------------------------------------

// Marks the traced saver makes around its save: close() of these, which are no descriptors.
constexpr long kSaveStarts = -2, kSaveEnds = -3;

// How a traced save ended.
struct TracedSave {
  bool Traced = false;    // the saver could be traced and dropped to nobody
  bool Killed = false;    // it was killed
  bool Saved = false;     // else it saved the picture
  int Calls = 0;          // the system calls of the save it entered
  std::uint64_t Call = 0; // the number of the system call it was killed on entering
};

// Saves Bytes over Name as nobody, with the cache folder Cache, in a child traced at its system
// calls, which is ended by SIGKILL on entering the Kill-th of the save (never where Kill is 0).
TracedSave SaveKilledAt(const std::string& Name, const std::string& Bytes, const std::string& Cache, int Kill) {
  TracedSave outcome;
  const pid_t saver = fork();
  if (saver == 0) {
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    raise(SIGSTOP);
    if (!Become(kNobody)) _exit(2);
    setenv("XDG_CACHE_HOME", Cache.c_str(), 1);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size());
    syscall(SYS_close, kSaveStarts);
    const bool saved = WritePictureFile(Name, bytes).Ok;
    syscall(SYS_close, kSaveEnds);
    _exit(saved ? 0 : 1);
  }
  int status = 0;
  if (saver < 0) return outcome;
  if (waitpid(saver, &status, 0) != saver || !WIFSTOPPED(status) ||
      ptrace(PTRACE_SETOPTIONS, saver, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
    kill(saver, SIGKILL);
    waitpid(saver, nullptr, 0);
    return outcome;
  }
  int signal = 0;
  bool saving = false;
  while (ptrace(PTRACE_SYSCALL, saver, nullptr, signal) == 0 && waitpid(saver, &status, 0) == saver &&
         WIFSTOPPED(status)) {
    signal = WSTOPSIG(status) == (SIGTRAP | 0x80) ? 0 : WSTOPSIG(status);
    __ptrace_syscall_info info {};
    if (signal != 0 || ptrace(PTRACE_GET_SYSCALL_INFO, saver, sizeof info, &info) <= 0 ||
        info.op != PTRACE_SYSCALL_INFO_ENTRY)
      continue;
    if (info.entry.nr == SYS_close && (info.entry.args[0] == static_cast<std::uint64_t>(kSaveStarts) ||
                                       info.entry.args[0] == static_cast<std::uint64_t>(kSaveEnds))) {
      saving = info.entry.args[0] == static_cast<std::uint64_t>(kSaveStarts);
      continue;
    }
    // The memory allocator's calls come and go from one run to the next.
    constexpr std::array<std::uint64_t, 6> kMemoryCalls = {SYS_mmap, SYS_munmap, SYS_mremap, SYS_mprotect, SYS_madvise, SYS_brk};
    if (std::find(kMemoryCalls.begin(), kMemoryCalls.end(), info.entry.nr) != kMemoryCalls.end()) continue;
    if (saving && ++outcome.Calls == Kill) {
      outcome.Call = info.entry.nr;
      outcome.Killed = outcome.Traced = true;
      kill(saver, SIGKILL);
      waitpid(saver, &status, 0);
      return outcome;
    }
  }
  outcome.Traced = WIFEXITED(status) && WEXITSTATUS(status) != 2;
  outcome.Saved = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return outcome;
}

// Saves Bytes over the picture of S as nobody, with the cache folder Cache, once whole and then
// killed on entering each of its system calls in turn, until a save is no more killed; each save
// starts from the old picture alone in an empty folder, Arrange(S) done, and an empty cache folder
// of nobody's. Check(context, killed) looks at what each kill left.
template <class Checker>
void KillAtEachSystemCall(const std::string& Case, const Scene& S, const std::string& Bytes, const std::string& Cache,
                          int (*Arrange)(const Scene& S), Checker&& Check) {
  const auto arrange = [&] {
    fs::remove_all(S.Pics);
    fs::remove_all(Cache);
    ASSERT_TRUE(fs::create_directory(S.Pics) && fs::create_directory(Cache));
    ASSERT_EQ(FirstError({Written(S.Target, S.Old), Arrange(S), Owned(Cache, 65534, 65534, 0700)}), 0);
  };
  arrange();
  const TracedSave whole = SaveKilledAt(S.Target, Bytes, Cache, 0);
  ASSERT_TRUE(whole.Traced && whole.Saved) << Case << ": the save could not be traced, or failed";
  for (int at = 1;; ++at) {
    const std::string context =
        Case + ", killed at system call " + std::to_string(at) + " of " + std::to_string(whole.Calls);
    arrange();
    const TracedSave killed = SaveKilledAt(S.Target, Bytes, Cache, at);
    ASSERT_TRUE(killed.Traced) << context;
    if (!killed.Killed) {
      EXPECT_TRUE(killed.Saved) << context;
      EXPECT_EQ(at, whole.Calls + 1) << context;
      return;
    }
    Check(context, killed);
  }
}

// A save killed at any moment, on entering any of its system calls, leaves at the picture's name the
// old picture or the new one, whole, with its owner, rights and attributes, and nothing beside it;
// but a kill between naming the new file and renaming it over the picture leaves it under its
// temporary name, which the next save of the picture removes.
TEST_F(OverwriteTest, ASaveKilledAtAnyMomentLeavesTheOldPictureOrTheNewOneWhole) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  NewBytes = std::string(200000, 'n');
  const std::string cache = PathOf("cache");
  struct Case {
    const char* Name;                // for messages
    int (*Arrange)(const Scene& S);  // as the superuser
  };
  constexpr Case kCases[] = {{"a picture with an ACL", WithAcl}, {"a picture with a comment", WithComment}};
  for (const Case& c : kCases) {
    const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
    fs::remove_all(Pics);
    ASSERT_TRUE(fs::create_directory(Pics));
    ASSERT_EQ(FirstError({Written(Target, OldPicture), c.Arrange(scene)}), 0);
    const Look before = LookAt(scene);
    int olds = 0, news = 0, renames = 0;
    KillAtEachSystemCall(c.Name, scene, NewBytes, cache, c.Arrange, [&](const std::string& context, const TracedSave& killed) {
      const std::uint64_t call = killed.Call;
      const Look after = LookAt(scene);
      olds += after.Target == OldPicture ? 1 : 0;
      news += after.Target == NewBytes ? 1 : 0;
      EXPECT_TRUE(after.Target == OldPicture || after.Target == NewBytes) << context << ": " << Mixture(after.Target);
      EXPECT_EQ(after.Attributes, before.Attributes) << context;
      EXPECT_EQ(after.Uid, before.Uid) << context;
      EXPECT_EQ(after.Gid, before.Gid) << context;
      EXPECT_EQ(after.Mode, before.Mode) << context;
      EXPECT_TRUE(fs::is_empty(cache)) << context;
      const bool renaming = call == SYS_rename || call == SYS_renameat || call == SYS_renameat2;
      renames += renaming ? 1 : 0;
      if (!renaming) {
        EXPECT_EQ(after.Entries, before.Entries) << context;
        return;
      }
      // Killed on renaming: the new file under its temporary name, gone at the next save.
      EXPECT_EQ(std::count(after.Entries.begin(), after.Entries.end(), '\n'), 2) << context << ": " << after.Entries;
      ASSERT_TRUE(SaveKilledAt(Target, NewBytes, cache, 0).Saved) << context << ", saved again";
      EXPECT_EQ(LookAt(scene).Entries, before.Entries) << context << ", saved again";
    });
    ASSERT_TRUE(LookAt(scene).Target == NewBytes) << c.Name;
    EXPECT_GT(olds, 0) << c.Name << ": no kill came before the new picture took the name";
    EXPECT_GT(news, 0) << c.Name << ": no kill came after the new picture took the name";
    EXPECT_EQ(renames, 1) << c.Name;
  }
}

// ---- a save into a picture killed: the old bytes kept beside it ----------------------------------

// The files in Folder and the folders in it, sorted, one a line.
std::string FilesIn(const std::string& Folder) {
  std::set<std::string> sorted;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Folder))
    if (!entry.is_directory()) sorted.insert(entry.path().string());
  std::string files;
  for (const std::string& file : sorted) files += file + "\n";
  return files;
}

// The names in Folder, sorted, one a line.
std::string NamesIn(const std::string& Folder) {
  std::set<std::string> sorted;
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder)) sorted.insert(entry.path().filename());
  std::string names;
  for (const std::string& name : sorted) names += name + "\n";
  return names;
}

// An old picture whose bytes differ from place to place, so that a mixture shows.
std::string Varied(std::size_t Size) {
  std::string bytes(Size, '\0');
  for (std::size_t i = 0; i < Size; ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  return bytes;
}

// A file system of its own over the folder.
struct Disk {
  const char* Name;
  int (*Mount)(const Scene& S);  // 0, or the errno (ENOENT where it cannot be made here)
};
int OnTmpfs(const Scene& S) { return Tmpfs(S.Pics, 0, "mode=0755"); }
int OnExt4(const Scene& S) { return LoopDisk(S, "mkfs.ext4 -q -F", 16); }
int OnXfs(const Scene& S) { return LoopDisk(S, "mkfs.xfs -q -f", 300); }  // the smallest XFS mkfs.xfs makes
constexpr Disk kDisks[] = {{"ext4", OnExt4}, {"XFS", OnXfs}, {"btrfs", BtrfsDisk}, {"tmpfs", OnTmpfs}};

// What a kill left of a save into a picture.
enum class Left : std::uint8_t { Old, OldAndCopy, BrokenAndCopy, NewAndCopy, New, Wrong };
constexpr const char* kLeftNames[] = {"old", "old + copy", "broken + copy", "new + copy", "new", "none of these"};
constexpr int kLeftCount = 6;
static_assert(std::size(kLeftNames) == kLeftCount);

// What the kills of a save into a picture on one disk left.
struct KillReport {
  std::string SetUpFailure;  // what could not be done; empty when the saves ran
  std::string Failures;      // what a kill left that it may not, one a line
  int Calls = 0;             // the system calls of a whole save
  std::array<int, kLeftCount> Count{};  // the kills that left each outcome
};

// Saves New over the old picture of S, which has a set-uid bit, a comment and a second name, as
// nobody, on the disk D mounted over the folder in a mount namespace of its own: once whole, then
// killed on entering each of its system calls in turn. After each kill, at the picture's names is
// the old picture or the new one, whole, or beside it the copy "old.pic~" holds the old one byte for
// byte, with no right the picture's owner has not on it and none for anyone else; nothing else is
// in the folder, nor anywhere in the test's folder or the saver's cache folder Cache.
KillReport KillSavesInto(const Disk& D, const Scene& S, const std::string& New, const std::string& Cache,
                         const std::string& Root) {
  Wire wire;
  wire.Bytes = InChild([&] {
    Wire out;
    if (const int error = FirstError({OwnMounts(), D.Mount(S)}); error != 0) {
      out.Put(std::string("mounting the disk: ") + std::strerror(error));
      return out.Bytes;
    }
    const auto arrange = [&] {
      for (const fs::directory_entry& entry : fs::directory_iterator(S.Pics)) fs::remove_all(entry.path());
      fs::remove_all(Cache);
      fs::create_directory(Cache);
      return FirstError({Written(S.Target, S.Old), SetUidWithCommentAndSecondName(S), Owned(Cache, 65534, 65534, 0700)});
    };
    if (const int error = arrange(); error != 0) {
      out.Put(std::string("making the files: ") + std::strerror(error));
      return out.Bytes;
    }
    const Look before = LookAt(S);
    const std::string outside = NamesIn(Root);
    std::string failures;
    std::array<int, kLeftCount> count{};
    const TracedSave whole = SaveKilledAt(S.Target, New, Cache, 0);
    if (!whole.Traced || !whole.Saved || LookAt(S).Other != New) failures += "the whole save failed, or wrote no picture\n";
    for (int at = 1; failures.empty(); ++at) {
      const std::string context = std::string(D.Name) + ", killed at system call " + std::to_string(at) + " of " +
                                  std::to_string(whole.Calls);
      arrange();
      struct stat picture {};
      stat(S.Target.c_str(), &picture);
      const TracedSave killed = SaveKilledAt(S.Target, New, Cache, at);
      if (!killed.Traced || !killed.Killed) {
        if (!killed.Saved || at != whole.Calls + 1) failures += context + ": the save was not killed, nor saved\n";
        break;
      }
      const Look after = LookAt(S);
      const std::string copyName = S.Target + "~";
      struct stat copy {};
      const bool copied = lstat(copyName.c_str(), &copy) == 0;
      std::ifstream in(copyName, std::ios::binary);
      const std::string copyBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const bool old = after.Target == S.Old, fresh = after.Target == New;
      Left left = !copied ? (old ? Left::Old : fresh ? Left::New : Left::Wrong)
                          : old ? Left::OldAndCopy : fresh ? Left::NewAndCopy : Left::BrokenAndCopy;
      const auto fail = [&](const std::string& What) {
        failures += context + " (call " + std::to_string(killed.Call) + "): " + What + "\n";
        left = Left::Wrong;
      };
      if (copied && (!S_ISREG(copy.st_mode) || copyBytes != S.Old)) fail("the copy is not the old picture whole");
      if (copied && ((copy.st_mode & 077) != 0 || (copy.st_mode & 0700 & ~before.Mode) != 0))
        fail("the copy's rights are wider than the picture's: " + std::to_string(copy.st_mode & 0777));
      if (after.Other != after.Target) fail("the picture's two names differ");
      if (after.Entries != (copied ? WithEntry(before.Entries, "old.pic~") : before.Entries))
        fail("the folder holds " + after.Entries);
      if (!FilesIn(Cache).empty() || NamesIn(Root) != outside) fail("a file was written elsewhere");
      if (after.Attributes != before.Attributes || after.Uid != before.Uid || after.Inode != picture.st_ino)
        fail("the picture lost its attributes, owner or file");
      // Without its copy the save was over before it or done after it; a write takes the set-uid bit.
      if (!copied && after.Mode != before.Mode) fail("the picture's rights are " + std::to_string(after.Mode));
      ++count[static_cast<std::size_t>(left)];
    }
    out.Put(std::string()), out.Put(failures), out.Put(whole.Calls);
    for (const int n : count) out.Put(n);
    return out.Bytes;
  });
  KillReport report;
  if (!wire.Get(report.SetUpFailure)) report.SetUpFailure = "the child sent nothing";
  bool read = report.SetUpFailure.empty() && wire.Get(report.Failures) && wire.Get(report.Calls);
  for (int& n : report.Count) read = read && wire.Get(n);
  if (report.SetUpFailure.empty() && !read) report.SetUpFailure = "the child's report is cut short";
  return report;
}

// A save into a picture with a second name, killed at any moment on ext4, XFS, btrfs and tmpfs,
// leaves the picture old or new and whole, or its old bytes whole beside it; each outcome is met.
TEST_F(OverwriteTest, ASaveIntoAPictureKilledAtAnyMomentLeavesItWholeOrItsOldBytesBesideIt) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can mount disks and drop to another user";
  OldPicture = Varied(30000);
  struct Case {
    const char* Name;  // for messages
    std::size_t NewSize;
  };
  constexpr Case kCases[] = {{"a smaller new picture", 20000}, {"a larger new picture", 40000}};
  std::string notRun;
  for (const Disk& disk : kDisks) {
    for (const Case& c : kCases) {
      NewBytes = std::string(c.NewSize, 'n');
      fs::remove_all(Pics);
      ASSERT_TRUE(fs::create_directory(Pics));
      const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
      const KillReport r = KillSavesInto(disk, scene, NewBytes, Cache, Dir.path().toStdString());
      fs::remove(Pics + ".image");
      const std::string name = std::string(disk.Name) + ", " + c.Name;
      if (!r.SetUpFailure.empty()) {
        notRun += "\n  " + name + ": " + r.SetUpFailure;
        continue;
      }
      EXPECT_EQ(r.Failures, "") << name;
      std::string counts;
      for (int k = 0; k < kLeftCount; ++k) counts += std::string(k == 0 ? "" : ", ") + kLeftNames[k] + " " + std::to_string(r.Count[k]);
      std::printf("[ kills    ] %s: %d system calls; %s\n", name.c_str(), r.Calls, counts.c_str());
      for (const Left left : {Left::Old, Left::BrokenAndCopy, Left::NewAndCopy, Left::New})
        EXPECT_GT(r.Count[static_cast<std::size_t>(left)], 0) << name << ": no kill left " << kLeftNames[static_cast<int>(left)];
    }
  }
  if (!notRun.empty()) GTEST_SKIP() << "disks that could not be made here:" << notRun;
}

// The copy of the old picture never takes a name a file has: the user's own "old.pic~", numbered
// copies and a link there stay as they are, and the copy takes the first free name; a save that
// finishes takes only its own copy with it, and one whose put-back fails names that copy, whole.
TEST_F(OverwriteTest, TheOldPicturesCopyNeverTakesTheNameOfAFile) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  struct Case {
    const char* Name;  // for messages
    std::vector<std::string> Taken;  // the user's files beside the picture
    bool Link;                       // "old.pic~" is a link to a file of the saver's elsewhere
    const char* Copy;                // the name the copy takes
  };
  const Case cases[] = {
      {"nothing beside", {}, false, "old.pic~"},
      {"the user's own old.pic~", {"old.pic~"}, false, "old.pic.~1~"},
      {"old.pic~ and old.pic.~1~", {"old.pic~", "old.pic.~1~"}, false, "old.pic.~2~"},
      {"a gap in the numbers", {"old.pic~", "old.pic.~2~"}, false, "old.pic.~1~"},
      {"a link at old.pic~", {}, true, "old.pic.~1~"},
  };
  const std::string secret = PathOf("secret");
  for (const Case& c : cases) {
    for (const bool putBackFails : {false, true}) {
      const std::string name = std::string(c.Name) + (putBackFails ? ", the put-back failing" : "");
      fs::remove_all(Pics);
      ASSERT_TRUE(fs::create_directory(Pics));
      const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
      ASSERT_EQ(FirstError({Written(Target, OldPicture), WithSecondName(scene), Written(secret, "secret"),
                            Owned(secret, 65534, 65534, 0644)}), 0);
      for (const std::string& taken : c.Taken) {
        const std::string file = Pics + "/" + taken;
        ASSERT_EQ(FirstError({Written(file, "mine: " + taken), Owned(file, 65534, 65534, 0644)}), 0);
      }
      if (c.Link) {
        ASSERT_EQ(symlink(secret.c_str(), (Target + "~").c_str()), 0);
      }
      const Look before = LookAt(scene);
      Wire wire;
      wire.Bytes = AsPlainUser([&] {
        Wire out;
        if (putBackFails) PictureCallHook = Failing({{"ftruncate", 1, EIO}, {"write back", 0, EIO}});
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size());
        const HCopyResult result = WritePictureFile(Link, bytes);
        out.Put(result.Ok), out.Put(result.Kept), out.Put(result.Error);
        return out.Bytes;
      });
      bool ok = false;
      std::string kept, error;
      ASSERT_TRUE(wire.Get(ok) && wire.Get(kept) && wire.Get(error)) << name << ": the saver could not drop to nobody";
      for (const std::string& taken : c.Taken) EXPECT_EQ(Content(Pics + "/" + taken), "mine: " + taken) << name;
      EXPECT_EQ(Content(secret), "secret") << name;
      if (c.Link) {
        EXPECT_TRUE(fs::is_symlink(Target + "~")) << name;
      }
      const Look after = LookAt(scene);
      EXPECT_EQ(ok, !putBackFails) << name << ": " << error;
      if (!putBackFails) {
        EXPECT_TRUE(after.Target == NewBytes && after.Other == NewBytes) << name << ": " << Mixture(after.Target);
        EXPECT_EQ(after.Entries, before.Entries) << name;
        EXPECT_EQ(kept, "") << name;
        continue;
      }
      const std::string copy = fs::canonical(Pics).string() + "/" + c.Copy;
      EXPECT_EQ(kept, copy) << name;
      EXPECT_NE(error.find(copy), std::string::npos) << name << ": " << error;
      EXPECT_TRUE(Content(copy) == OldPicture) << name << ": " << Mixture(Content(copy));
      EXPECT_EQ(after.Entries, WithEntry(before.Entries, c.Copy)) << name;
    }
  }
}

// Where no file can be made beside a picture that must be written into its own file, the save is
// refused before a byte is written, and names the folder: one the saver may not write, a full disk,
// and one that would never let the copy go again.
TEST_F(OverwriteTest, AFolderWhereNoCopyCanBeMadeRefusesTheSaveAndIsNamed) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's files and drop to that user";
  struct Case {
    const char* Name;                // for messages
    int (*Arrange)(const Scene& S);  // as the superuser
    bool Mounts;
    bool AppendOnly;  // the folder is said to let no entry go
    int Errno;
  };
  const Case cases[] = {
      {"a folder the saver may not write",
       [](const Scene& S) { return FirstError({SecondName(S), Owned(S.Pics, 0, 0, 0755), Owned(S.Target, 65534, 65534, 0644)}); },
       false, false, EACCES},
      {"a full disk",
       [](const Scene& S) {
         return FirstError({FullDisk(S), SecondName(S), Owned(S.Pics, 65534, 65534, 0755), Owned(S.Target, 65534, 65534, 0644)});
       },
       true, false, ENOSPC},
      {"a folder that lets no entry go", WithSecondName, false, true, EPERM},
  };
  OldPicture = std::string(6000, 'o');
  for (const Case& c : cases) {
    fs::remove_all(Pics);
    ASSERT_TRUE(fs::create_directory(Pics));
    ASSERT_EQ(Written(Target, OldPicture), 0);
    const Scene scene{Pics, Target, PathOf("pics/other.pic"), Link, OldPicture};
    if (c.AppendOnly) PictureAppendOnlyHook = [](int) { return true; };
    const ChildReport r = RunCase({c.Name, c.Arrange, c.Mounts, kNobody, 0, c.Errno, true}, scene, NewBytes,
                                  SizeSignal::Ignored);
    PictureAppendOnlyHook = nullptr;
    ASSERT_EQ(r.SetUpFailure, "") << c.Name;
    EXPECT_FALSE(r.Ok) << c.Name;
    EXPECT_EQ(r.Errno, c.Errno) << c.Name << ": " << std::strerror(r.Errno);
    EXPECT_EQ(r.CopyPlace, fs::canonical(Pics).string()) << c.Name;
    EXPECT_NE(r.Error.find(r.CopyPlace), std::string::npos) << c.Name << ": " << r.Error;
    EXPECT_TRUE(r.After.Target == OldPicture && r.After.Other == OldPicture) << c.Name << ": " << Mixture(r.After.Target);
    EXPECT_EQ(r.After.Entries, r.Before.Entries) << c.Name;
    EXPECT_EQ(r.After.Inode, r.Before.Inode) << c.Name;
  }
}

// Where the file system makes no file without a name, a new picture made under a temporary name
// never takes its name from a file another program put there meanwhile: that file, with a second
// name here, is written into instead, so that both its names show the new picture.
TEST_F(OverwriteTest, ANewPictureNeverTakesTheNameOfAFileMadeMeanwhile) {
  const std::string other = PathOf("pics/other.pic");
  ASSERT_TRUE(fs::remove(Target));
  PictureCallHook = [&](std::string_view Call) {
    if (Call == "O_TMPFILE") return EOPNOTSUPP;
    if (Call == "renameat" && !fs::exists(Target)) {
      EXPECT_EQ(Written(Target, "made meanwhile"), 0);
      EXPECT_EQ(link(Target.c_str(), other.c_str()), 0);
    }
    return 0;
  };
  const HCopyResult result =
      WritePictureFile(Target, {reinterpret_cast<const std::uint8_t*>(NewBytes.data()), NewBytes.size()});
  PictureCallHook = nullptr;
  EXPECT_TRUE(result.Ok) << result.Error;
  EXPECT_TRUE(Content(Target) == NewBytes);
  EXPECT_TRUE(Content(other) == NewBytes) << "the file made meanwhile lost its name to the new picture";
}

// ---- targets that are no regular file -------------------------------------------------------------

// Gives a pipe a reader when a save has waited for one a long while, so that a save that waits
// for a reader ends and the test can tell; no reader is opened while the save is quicker.
class ReaderWhenStuck {
 public:
  explicit ReaderWhenStuck(std::string Path) : Watch([this, Path = std::move(Path)] { Run(Path); }) {}
  ~ReaderWhenStuck() { Release(); }
  ReaderWhenStuck(const ReaderWhenStuck&) = delete;
  ReaderWhenStuck& operator=(const ReaderWhenStuck&) = delete;

  // Called once the save has returned: true when it had to be given a reader.
  bool Release() {
    {
      std::lock_guard<std::mutex> lock(Mutex);
      Returned = true;
    }
    Wake.notify_all();
    if (Watch.joinable()) Watch.join();
    return Opened;
  }

 private:
  void Run(const std::string& Path) {
    std::unique_lock<std::mutex> lock(Mutex);
    if (Wake.wait_for(lock, std::chrono::seconds(20), [this] { return Returned; })) return;
    const int reader = open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    Opened = true;
    Wake.wait(lock, [this] { return Returned; });  // held open until the save is done with it
    if (reader >= 0) close(reader);
  }

  std::mutex Mutex;
  std::condition_variable Wake;
  bool Returned = false;  // the save has returned
  bool Opened = false;    // the save waited so long that it was given a reader
  std::thread Watch;      // last, so that it starts once the rest is made
};

int MakePipe(const std::string& Path) { return mkfifo(Path.c_str(), 0644) == 0 ? 0 : errno; }
int MakeFolder(const std::string& Path) { return mkdir(Path.c_str(), 0755) == 0 ? 0 : errno; }
int MakeSocket(const std::string& Path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (Path.size() >= sizeof address.sun_path) return ENAMETOOLONG;
  std::memcpy(address.sun_path, Path.c_str(), Path.size() + 1);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (socket < 0) return errno;
  const int error = bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ? 0 : errno;
  close(socket);  // the socket's file stays
  return error;
}

// A pipe, read or not, and a socket in the picture's place are refused at once and stay as they
// were, saved to by name or through a link; a folder is named as such. A device takes the bytes.
TEST_F(ReplaceTest, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
  struct Case {
    const char* Name;                     // for messages
    int (*Make)(const std::string& Path); // puts it in the picture's place; 0 or an errno
    bool Reader;                          // someone holds the pipe open for reading
    int Errno;                            // the failure's system error number
    PictureFault Fault;                   // or the program's reason
    fs::file_type Stays;                  // what is found there afterwards
  };
  const Case cases[] = {
      {"pipe without a reader", MakePipe, false, 0, PictureFault::NotAFile, fs::file_type::fifo},
      {"pipe with a reader", MakePipe, true, 0, PictureFault::NotAFile, fs::file_type::fifo},
      {"socket", MakeSocket, false, 0, PictureFault::NotAFile, fs::file_type::socket},
      {"folder", MakeFolder, false, EISDIR, PictureFault::None, fs::file_type::directory},
  };
  for (const Case& c : cases)
    for (const bool viaLink : {false, true}) {
      const std::string context = std::string(c.Name) + (viaLink ? ", through the link" : "");
      fs::remove(Target);
      ASSERT_EQ(c.Make(Target), 0) << context;
      const int reader = c.Reader ? open(Target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
      HCopyResult result;
      bool stuck = false;
      {
        ReaderWhenStuck watch(Target);
        result = WriteBmp24(Gradient(4, 4), viaLink ? Link : Target);
        stuck = watch.Release();
      }
      EXPECT_FALSE(stuck) << context << ": the save waited for a reader";
      EXPECT_FALSE(result.Ok) << context;
      EXPECT_EQ(result.Errno, c.Errno) << context << ": " << result.Error;
      EXPECT_EQ(result.Fault, c.Fault) << context << ": " << result.Error;
      EXPECT_NE(result.Error.find(viaLink ? Link : Target), std::string::npos) << context << ": " << result.Error;
      EXPECT_EQ(fs::symlink_status(Target).type(), c.Stays) << context;
      EXPECT_EQ(Entries(Pics), std::set<std::string>{"old.pic"}) << context;
      EXPECT_TRUE(fs::is_symlink(Link)) << context;
      if (reader >= 0) {
        char byte = 0;
        EXPECT_LE(::read(reader, &byte, 1), 0) << context << ": the pipe was written to";
        close(reader);
      }
      fs::remove(Target);
    }
  ASSERT_TRUE(fs::exists("/dev/null"));
  EXPECT_TRUE(WriteBmp24(Gradient(4, 4), "/dev/null").Ok);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// ---- capture modes ---------------------------------------------------------------------------------

enum class FileKind { None, Bmp, Jpeg };

struct ModeCase {
  const char* Call;     // for messages
  HCopyResult (*Run)(const CaptureSource& Source, const std::string& FileName);  // the call under test
  bool Named;           // false: the call gets an empty file name
  FileKind File;        // what must be written
  bool Clipboard;       // the picture must go to the clipboard
  bool WindowPicture;   // the window's picture, else the control's
};

template <std::uint8_t Mode>
HCopyResult Form(const CaptureSource& Source, const std::string& FileName) { return CaptureForm(Mode, Source, FileName); }
template <std::uint8_t Mode>
HCopyResult Image(const CaptureSource& Source, const std::string& FileName) { return CaptureImage(Mode, Source, FileName); }
HCopyResult FormClip(const CaptureSource& Source, const std::string&) { return CopyFormToClipboard(Source); }
HCopyResult ImageClip(const CaptureSource& Source, const std::string&) { return CopyImageToClipboard(Source); }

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
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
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
      EXPECT_EQ(QSize(jpeg.Width, jpeg.Height), expected.size()) << c.Call;
    }
  }
}

TEST_F(HCopyTest, OnlyTheClipboardModesTouchTheClipboard) {
  if (!MarkClipboard()) GTEST_SKIP() << "this platform's clipboard keeps nothing";
  for (const ModeCase& c : kModeCases) {
    QTemporaryDir dir;
    ASSERT_TRUE(MarkClipboard());
    const std::string name = c.Named ? (dir.path() + "/out").toStdString() : std::string();
    ASSERT_TRUE(c.Run(Source, name).Ok) << c.Call;
    if (!c.Clipboard) {
      EXPECT_TRUE(ClipboardUntouched()) << c.Call;
      continue;
    }
    const QImage& expected = c.WindowPicture ? Source.Window : Source.Client;
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), expected) << c.Call;
  }
}

TEST_F(HCopyTest, PictureHelpersWriteWhatTheyAreGiven) {
  const QImage picture = Gradient(9, 6);
  ASSERT_TRUE(SavePictureBitmap(picture, PathOf("p.bmp")).Ok);
  EXPECT_EQ(BmpFile{ReadBytes(PathOf("p.bmp"))}.Pixel(8, 5), picture.pixel(8, 5));
  ASSERT_TRUE(SavePictureJpeg(Noise(16, 16), PathOf("p.jpg"), 98).Ok);
  EXPECT_EQ(DecodeJpeg(PathOf("p.jpg")).Luma, LumaTableFor(98));
  if (!MarkClipboard()) GTEST_SKIP() << "this platform's clipboard keeps nothing";
  ASSERT_TRUE(CopyPictureToClipboard(picture).Ok);
  EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), picture);
}

}  // namespace HCopyTestFile
}  // namespace tavrix
