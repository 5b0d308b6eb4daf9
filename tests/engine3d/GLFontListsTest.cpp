// The bitmap font's display lists on Mesa under Xvfb: compiling them leaves GL without an error,
// and a control code's list, which holds no glyph, draws nothing and leaves the raster position.
#include "engine3d/GLFont.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine3d/OffscreenGl.h"
#include "engine3d/RealGl.h"

namespace tavrix {
namespace GLFontListsTestFile {

constexpr int Width = 64;
constexpr int Height = 32;

class GLFontListsTest : public testing::Test {
 protected:
  void SetUp() override {
    context = std::make_unique<OffscreenGl>(Width, Height);
    ASSERT_TRUE(context->Ready()) << context->Error();
    context->MakeCurrent();
    scope = std::make_unique<ScopedGl>(RealGlApi());
    // The font of another context would name lists this one lacks.
    savedBase = FontListBase;
    savedABC = CharABC;
    FontListBase = 0;
    while (glGetError() != GL_NO_ERROR) {
    }
  }
  void TearDown() override {
    scope.reset();
    context.reset();
    FontListBase = savedBase;
    CharABC = savedABC;
  }

  std::unique_ptr<OffscreenGl> context;
  std::unique_ptr<ScopedGl> scope;
  GLuint savedBase = 0;
  decltype(CharABC) savedABC{};
};

TEST_F(GLFontListsTest, CompilingTheFontLeavesNoGlError) {
  CreateGLFont(1.0);
  ASSERT_NE(FontListBase, 0u);
  const GLenum error = glGetError();
  EXPECT_EQ(error, static_cast<GLenum>(GL_NO_ERROR)) << gluErrorString(error);
}

TEST_F(GLFontListsTest, AControlCodesListDrawsNothingAndStaysPut) {
  CreateGLFont(1.0);
  glViewport(0, 0, Width, Height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, Width, 0, Height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor3f(1, 1, 1);
  // Where the raster position stands after Code's list, and whether the list left any ink.
  const auto drawn = [&](unsigned char Code, bool& Ink) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glRasterPos2i(10, 10);
    glCallList(FontListBase + Code);
    std::array<GLfloat, 4> at{};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, at.data());
    glFinish();
    const QImage image = context->Grab();
    Ink = false;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) Ink = Ink || (image.pixel(x, y) & 0xFFFFFF) != 0;
    return at[0];
  };
  for (const unsigned char code : {0x00, 0x0A, 0x1F, 0x7F, 0x85, 0x9F}) {
    EXPECT_TRUE(glIsList(FontListBase + code)) << int(code);
    bool ink = true;
    EXPECT_EQ(drawn(code, ink), 10.0f) << int(code);
    EXPECT_FALSE(ink) << int(code);
  }
  bool ink = false;
  EXPECT_GT(drawn('A', ink), 10.0f);
  EXPECT_TRUE(ink);
  const GLenum error = glGetError();
  EXPECT_EQ(error, static_cast<GLenum>(GL_NO_ERROR)) << gluErrorString(error);
}

}  // namespace GLFontListsTestFile
}  // namespace tavrix
