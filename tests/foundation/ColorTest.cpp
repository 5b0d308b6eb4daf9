// Colour arithmetic and the named colour table.
#include "foundation/jvColor.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tavrix {
namespace ColorTestFile {

TEST(NamedColors, HoldsTheListedValuesAtTheirIndices) {
  struct Case { int index; TColor value; };
  const Case cases[] = {
      {0, 0x545454},  {1, 0x545454},  {7, 0xCCCCCC},  {23, 0x327FCC},  {38, 0xFF7F00},
      {39, 0xFF7F00}, {45, 0x0080FF}, {54, 0xCC9932}, {55, 0xFF7F00},  {89, 0x9C0000},
      {101, 0xFCCFF0},
  };
  for (const auto& c : cases) EXPECT_EQ(NamedColors[c.index], c.value) << "entry " << c.index;
  for (TColor value : NamedColors) EXPECT_EQ(value >> 24, 0u);
}

TEST(NamedColors, EntriesAreWhatRGBFracMakesOfTheirFractions) {
  EXPECT_EQ(RGBFrac(0.196, 0.6, 0.8), NamedColors[54]);  // red 50, green 153, blue 204
  EXPECT_EQ(RGBFrac(1, 0.5, 0), NamedColors[45]);
}

TColor Grey(std::uint32_t g) { return g * 0x010101u; }

TEST(ColorToGray, TruncatesTheExtendedPrecisionSum) {
  struct Case { TColor color; TColor gray; };
  const Case cases[] = {
      {0x000000, 0x000000}, {0xFFFFFF, 0xFFFFFF}, {0x070707, 0x060606},
      {0x0E0E0E, 0x0D0D0D}, {0x0000FF, 0x4C4C4C},  // pure red: Trunc(76.5)
      {0x00FF00, 0x969696}, {0xFF0000, 0x1C1C1C},  // green 150.45, blue 28.05
      {0xFF070707, 0x060606},                      // the top byte is not read
  };
  for (const auto& c : cases) EXPECT_EQ(ColorToGray(c.color), c.gray) << std::hex << c.color;
}

TEST(ColorToGray, TurnsExactly48GreysOneStepDarker) {
  int darker = 0;
  for (std::uint32_t g = 0; g < 256; ++g) {
    const TColor gray = ColorToGray(Grey(g));
    ASSERT_TRUE(gray == Grey(g) || gray == Grey(g - 1)) << g;
    if (gray != Grey(g)) ++darker;
  }
  EXPECT_EQ(darker, 48);
}

// Where long double is the 64-bit-mantissa format, the hardware checks the integer rounding. Only
// sums that are whole numbers when exact can fall below; every grey and every such colour is tried.
TEST(ColorToGray, MatchesHardwareExtendedPrecision) {
  if constexpr (LDBL_MANT_DIG != 64) GTEST_SKIP() << "long double is not the extended format here";
  auto extended = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    volatile long double sum = 0.3L * r;
    sum = sum + 0.59L * g;
    sum = sum + 0.11L * b;
    return Grey(static_cast<std::uint32_t>(sum));
  };
  for (std::uint32_t g = 0; g < 256; ++g) ASSERT_EQ(ColorToGray(Grey(g)), extended(g, g, g)) << g;
  int tried = 0;
  for (std::uint32_t b = 0; b < 256; ++b)
    for (std::uint32_t g = 0; g < 256; ++g)
      for (std::uint32_t r = 0; r < 256; ++r) {
        if ((30 * r + 59 * g + 11 * b) % 100 != 0) continue;
        ++tried;
        ASSERT_EQ(ColorToGray(r | g << 8 | b << 16), extended(r, g, b))
            << r << ' ' << g << ' ' << b;
      }
  EXPECT_GT(tried, 100000);
}

TEST(BlendColor, MovesEachChannelAndTruncatesTowardsZero) {
  struct Case { int num, den; TColor c1, c2, expected; };
  const Case cases[] = {
      {0, 7, 0xAB123456, 0xCD654321, 0x123456},  // C1 without its top byte
      {7, 7, 0xAB123456, 0xCD654321, 0x654321},  // C2 without its top byte
      {1, 3, 0x000000, 0x0A141E, 0x03060A},      // 10/3, 20/3, 30/3 down
      {1, 3, 0x0A141E, 0x000000, 0x070E14},      // −10/3 → −3: towards zero, not down
      {50, 100, 0x000000, 0xFFFFFF, 0x7F7F7F},
      {30, 60, 0x102030, 0x302010, 0x202020},
      {2, 1, 0x000000, 0x0000FF, 0x0000FE},   // 510 keeps its low 8 bits
      {-1, 1, 0x000000, 0x000001, 0x0000FF},  // −1 keeps its low 8 bits
  };
  for (const auto& c : cases)
    EXPECT_EQ(BlendColor(c.num, c.den, c.c1, c.c2), c.expected) << c.num << '/' << c.den;
}

TEST(BlendColor, ZeroDenominatorLeavesTheFirstColour) {
  EXPECT_EQ(BlendColor(1, 0, 0xFF102030, 0xFFFFFF), 0x102030u);
}

TEST(MidColor, DependsOnTheOrderOfItsColours) {
  EXPECT_EQ(MidColor(0x000000, 0xFFFFFF), 0x7F7F7Fu);
  EXPECT_EQ(MidColor(0xFFFFFF, 0x000000), 0x808080u);
  EXPECT_EQ(MidColor(0xFF000000, 0xFF000000), 0x000000u);
}

TEST(RGBFrac, RoundsHalvesToEvenAndKeepsTheLowByte) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case { double r, g, b; TColor expected; };
  const Case cases[] = {
      {0.5, 0.5, 0.5, 0x808080},  // 127.5 → 128
      {1, 0, 0, 0x0000FF},
      {0, 0, 1, 0xFF0000},
      {1.5, 2, -0.5, 0x80FE7E},   // 382.5 → 382, 510, −127.5 → −128: low bytes
      // f·255 lies just below 1.5; a product rounded to double would be 1.5 and give 2.
      {0.0058823529411764705, 0, 0, 0x000001},
      {nan, 1e300, 0, 0x000000},  // no integer: the indefinite value's low byte
  };
  for (const auto& c : cases)
    EXPECT_EQ(RGBFrac(c.r, c.g, c.b), c.expected) << c.r << ' ' << c.g << ' ' << c.b;
}

}  // namespace ColorTestFile
}  // namespace tavrix
