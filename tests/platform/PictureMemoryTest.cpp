// Pictures in memory of their own: laid out as QImage lays out its own, for every format and odd
// widths, and given back to the system with the last copy.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/PictureMemory.h"

namespace tavrix::test::PictureMemoryTestFile {
namespace {

// Whether Address lies in one of this process's mappings.
bool Mapped(const void* Address) {
  std::ifstream maps("/proc/self/maps");
  const auto at = reinterpret_cast<std::uintptr_t>(Address);
  for (std::string line; std::getline(maps, line);) {
    std::istringstream fields(line);
    std::uintptr_t from = 0, to = 0;
    char dash = 0;
    fields >> std::hex >> from >> dash >> to;
    if (at >= from && at < to) return true;
  }
  return false;
}

TEST(PictureMemoryTest, LinesAreLaidOutAsQImageLaysOutItsOwn) {
  struct Case {
    QImage::Format Format;
    int Width;
    int Height;
  };
  // Heights make every picture large enough for memory of its own, the small ones included.
  constexpr Case kCases[]{{QImage::Format_RGB32, 700, 700},    {QImage::Format_RGB32, 1, 300000},
                          {QImage::Format_RGB888, 13, 30000},  {QImage::Format_Mono, 13, 300000},
                          {QImage::Format_Grayscale8, 3, 400000}, {QImage::Format_RGB16, 5, 200000},
                          {QImage::Format_ARGB32_Premultiplied, 1601, 700},
                          {QImage::Format_RGB32, 100, 100}};  // under 1 MB: QImage's own
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "format " << c.Format << ", " << c.Width << " × " << c.Height);
    QImage picture = NewLargePicture(c.Width, c.Height, c.Format);
    const QImage own(c.Width, c.Height, c.Format);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), own.size());
    EXPECT_EQ(picture.format(), own.format());
    EXPECT_EQ(picture.bytesPerLine(), own.bytesPerLine());
    picture.fill(Qt::red);  // writable to its last byte
    EXPECT_EQ(picture.pixel(c.Width - 1, c.Height - 1), picture.pixel(0, 0));
  }
}

TEST(PictureMemoryTest, TheMemoryGoesBackWithTheLastCopy) {
  const uchar* bits = nullptr;
  {
    QImage picture = NewLargePicture(700, 700, QImage::Format_RGB32);
    bits = picture.constBits();
    const QImage copy = picture;
    picture = QImage();
    EXPECT_TRUE(Mapped(bits));
    EXPECT_EQ(copy.constBits(), bits);
  }
  EXPECT_FALSE(Mapped(bits));
}

TEST(PictureMemoryTest, SizesQtRefusesGiveANullPictureAndKeepNothing) {
  for (const QSize size : {QSize(0, 10), QSize(10, 0), QSize(-1, 5)})
    EXPECT_TRUE(NewLargePicture(size.width(), size.height(), QImage::Format_RGB32).isNull());
  EXPECT_TRUE(NewLargePicture(700, 700, QImage::Format_Invalid).isNull());
  EXPECT_TRUE(NewLargePicture(2000000000, 2000000000, QImage::Format_RGB32).isNull());
}

}  // namespace
}  // namespace tavrix::test::PictureMemoryTestFile
