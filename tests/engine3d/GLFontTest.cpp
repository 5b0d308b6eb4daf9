#include "engine3d/GLFont.h"

#include <gtest/gtest.h>

#include "tests/engine3d/TraceFixture.h"

namespace tavrix {
namespace GLFontTestFile {

bool Bit(const GlyphBitmap& Glyph, int Row, int Column) {
  const int rowBytes = (Glyph.Width + 7) / 8;
  return (Glyph.Bits[static_cast<std::size_t>(Row * rowBytes + Column / 8)] & (0x80 >> (Column % 8))) != 0;
}

TEST(GLFontTest, GlyphRowsRunBottomUpWithTheLeftmostPixelInTheTopBit) {
  const GlyphBitmap l = RasteriseGlyph(GLFontFace(1.0), 'L');
  ASSERT_GT(l.Width, 3);
  ASSERT_GT(l.Height, 6);
  ASSERT_EQ(l.Bits.size(), static_cast<std::size_t>((l.Width + 7) / 8 * l.Height));
  // Row 0 is the foot of the L, the last row the top of its stem.
  for (int x = 0; x < l.Width; ++x) EXPECT_TRUE(Bit(l, 0, x)) << x;
  EXPECT_TRUE(Bit(l, l.Height - 1, 0));
  EXPECT_FALSE(Bit(l, l.Height - 1, l.Width - 1));
  // The foot stands on the base line.
  EXPECT_EQ(l.YOrig, 0.0f);
  EXPECT_EQ(l.ABC.A + static_cast<int>(l.ABC.B) + l.ABC.C, static_cast<int>(l.XMove));
  const GlyphBitmap p = RasteriseGlyph(GLFontFace(1.0), 'p');
  EXPECT_GT(p.YOrig, 0.0f);  // a descender reaches below it
}

TEST(GLFontTest, BlanksAdvanceAndControlCodesDrawNothing) {
  const QFont font = GLFontFace(1.0);
  const GlyphBitmap space = RasteriseGlyph(font, ' ');
  ASSERT_EQ(space.Bits.size(), 1u);  // one clear pixel: Mesa moves on only over a bitmap
  EXPECT_EQ(space.Bits[0], 0);
  EXPECT_GT(space.XMove, 0.0f);
  EXPECT_EQ(space.ABC.B, static_cast<unsigned>(space.XMove));
  for (const unsigned char code : {0x00, 0x0A, 0x7F, 0x85}) {
    const GlyphBitmap control = RasteriseGlyph(font, code);
    EXPECT_EQ(control.Width, 0);
    EXPECT_EQ(control.XMove, 0.0f);
  }
}

TEST(GLFontTest, AnUmlautIsOneTallerGlyphOfTheSameWidth) {
  const QFont font = GLFontFace(1.0);
  const GlyphBitmap a = RasteriseGlyph(font, 'A');
  const GlyphBitmap umlaut = RasteriseGlyph(font, 0xC4);
  EXPECT_GT(umlaut.Height, a.Height);
  EXPECT_NEAR(umlaut.XMove, a.XMove, 1.0f);
  EXPECT_GT(RasteriseGlyph(GLFontFace(2.0), 'A').Height, a.Height);
}

using CreateGLFontTest = TraceFixture;

TEST_F(CreateGLFontTest, BuildsAListPerCodeButTheLastAndAllTheWidths) {
  CreateGLFont(1.0);
  ASSERT_NE(FontListBase, 0u);
  EXPECT_EQ(gl.Count(GlOp::NewList), 255);
  EXPECT_EQ(gl.ListCalls(FontListBase + 'W')->size(), 1u);
  EXPECT_EQ(gl.ListCalls(FontListBase + 'W')->at(0).Op, GlOp::Bitmap);
  ASSERT_NE(gl.ListCalls(FontListBase + 255), nullptr);
  EXPECT_TRUE(gl.ListCalls(FontListBase + 255)->empty());
  EXPECT_GT(CharABC['W'].B, CharABC['i'].B);
  EXPECT_GT(CharABC[0xFF].B, 0u);  // widths of all 256 codes
  EXPECT_EQ(gl.UnpackAlignment(), 4);
}

TEST_F(CreateGLFontTest, WithoutListsTheFontIsLeftAlone) {
  SetGl(nullptr);  // the back end that draws nothing gives no lists
  CreateGLFont(1.0);
  EXPECT_EQ(FontListBase, 0u);
  EXPECT_EQ(CharABC['W'].B, 0u);
}

}  // namespace GLFontTestFile
}  // namespace tavrix
