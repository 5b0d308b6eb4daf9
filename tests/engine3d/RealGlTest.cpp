// The seam on a real GL context (Mesa under Xvfb): the software trace's matrices against GL's,
// display lists, colours with the global alpha, and bitmap text, probed by read-back pixels.
#include "engine3d/RealGl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine3d/CommandRecorder.h"
#include "engine3d/GLFont.h"
#include "engine3d/OffscreenGl.h"
#include "engine3d/TraceGl.h"
#include "engine3d/jvOpenGL.h"

namespace tavrix {
namespace RealGlTestFile {

constexpr int Size = 128;

// Columns and rows (GL window coordinates) of the pixels brighter than black.
struct Ink {
  // The bounds start inside out, so the first pixel sets all four of them, and Right < Left means
  // that none was found.
  int Left = Size, Right = -1, Bottom = Size, Top = -1;
  bool Empty() const { return Right < Left; }
};

// One offscreen context serves the whole suite, as it is built before the first test and dropped
// after the last. GL state therefore survives from test to test, and SetUp has to restore what the
// tests rely on.
class RealGlTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { context = std::make_unique<OffscreenGl>(Size, Size); }
  static void TearDownTestSuite() { context.reset(); }

  void SetUp() override {
    // A failure here ends SetUp before a scope exists, but TearDown still runs, which is why it
    // checks the scope first.
    ASSERT_TRUE(context->Ready()) << context->Error();
    context->MakeCurrent();
    // The context has to be current before this, since the calls that follow go through Gl()
    // straight to the driver.
    scope = std::make_unique<ScopedGl>(RealGlApi());
    // Recording and the global alpha are global too. If recording were left on, drawing would land
    // in the buffer instead of on the screen.
    StopRecording();
    ClearRecording();
    GLAlpha = 1.0;
    GlApi& gl = Gl();
    gl.Viewport(0, 0, Size, Size);
    gl.MatrixMode(GL_PROJECTION);
    // Ortho multiplies the current matrix, so without the identity the projections of successive
    // tests would pile up.
    gl.LoadIdentity();
    gl.Ortho(0, Size, 0, Size, -1, 1);  // one unit per pixel, origin bottom left
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadIdentity();
    gl.Disable(GL_BLEND);
    gl.ClearColor(0, 0, 0, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  void TearDown() override {
    if (scope) {
      // The error has to be read while the scope still routes Gl() to the real context.
      EXPECT_EQ(Gl().GetError(), GL_NO_ERROR);
    }
    scope.reset();
  }

  // Finds the bounds of all pixels that are not black. Image rows count from the top and GL rows
  // from the bottom, hence Size - 1 - y. The mask drops the alpha byte, which would make even
  // black pixels non-zero.
  static Ink InkOf(const QImage& Image) {
    Ink ink;
    for (int y = 0; y < Size; ++y) {
      for (int x = 0; x < Size; ++x) {
        if ((Image.pixel(x, Size - 1 - y) & 0xFFFFFF) == 0) continue;
        ink.Left = std::min(ink.Left, x);
        ink.Right = std::max(ink.Right, x);
        ink.Bottom = std::min(ink.Bottom, y);
        ink.Top = std::max(ink.Top, y);
      }
    }
    return ink;
  }

  static std::uint32_t Pixel(const QImage& Image, int X, int Y) {
    return Image.pixel(X, Size - 1 - Y) & 0xFFFFFF;
  }

  // Draws through the recorder's calls, so the square goes to GL, into a display list or into the
  // recording, whichever is active. From whole coordinates it covers the pixels X0 to X0 + Side -
  // 1.
  static void Square(double X0, double Y0, double Side) {
    RecBegin(GL_QUADS);
    RecVertex(X0, Y0, 0);
    RecVertex(X0 + Side, Y0, 0);
    RecVertex(X0 + Side, Y0 + Side, 0);
    RecVertex(X0, Y0 + Side, 0);
    RecEnd();
  }

  static std::unique_ptr<OffscreenGl> context;
  std::unique_ptr<ScopedGl> scope;
};

std::unique_ptr<OffscreenGl> RealGlTest::context;

GLMatrix Read(GlApi& Gl, GLenum Name) {
  GLMatrix m{};
  Gl.GetFloatv(Name, m.data());
  return m;
}

void ExpectSameMatrix(const GLMatrix& Trace, const GLMatrix& Real, const char* Step) {
  // The tolerance is 1e-5 for small elements and grows with those above 1, as float precision
  // does.
  for (int k = 0; k < 16; ++k)
    EXPECT_NEAR(Trace[k], Real[k], 1e-5 * std::max(1.0f, std::fabs(Real[k]))) << Step << " element " << k;
}

TEST_F(RealGlTest, TraceKeepsTheMatrixStacksAsGlDoes) {
  // Stored column by column: a quarter turn about Z, with the shift (2.5, −1, 0.25) in elements 12
  // to 14.
  const GLMatrix rigid{0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 2.5f, -1, 0.25f, 1};
  struct Step {
    const char* Name;
    std::function<void(GlApi&)> Apply;
  };
  // The steps build on each other, so their order matters: "pop" undoes everything since the push,
  // and "ortho" multiplies onto the perspective matrix. Both projection steps switch back to the
  // modelview stack, on which the others work.
  const std::vector<Step> steps{
      {"translate", [](GlApi& g) { g.Translatef(1, -2, 3.5f); }},
      {"rotate about an unnormalised axis", [](GlApi& g) { g.Rotatef(33, 1, 2, 3); }},
      {"scale", [](GlApi& g) { g.Scalef(1.5f, 0.5f, 2); }},
      {"push and rotate", [](GlApi& g) { g.PushMatrix(); g.Rotatef(-120, 0, 0, -1); }},
      {"multiply", [&rigid](GlApi& g) { g.MultMatrixf(rigid.data()); }},
      {"rotate about x", [](GlApi& g) { g.Rotatef(90, 4, 0, 0); }},
      {"pop", [](GlApi& g) { g.PopMatrix(); }},
      {"perspective",
       [](GlApi& g) {
         g.MatrixMode(GL_PROJECTION);
         g.LoadIdentity();
         g.Perspective(30, 1.3, 0.1, 100);
         g.MatrixMode(GL_MODELVIEW);
       }},
      {"ortho",
       [](GlApi& g) {
         g.MatrixMode(GL_PROJECTION);
         g.Ortho(-2, 3, -1, 4, 0.5, 20);
         g.MatrixMode(GL_MODELVIEW);
       }},
  };
  TraceGl trace;
  GlApi& real = Gl();
  // SetUp has loaded a pixel projection into the real context, which the new trace does not have;
  // both have to start from the identity.
  real.MatrixMode(GL_PROJECTION);
  real.LoadIdentity();
  real.MatrixMode(GL_MODELVIEW);
  for (const Step& step : steps) {
    step.Apply(trace);
    step.Apply(real);
    // Comparing after each step makes the first failure name the call that went wrong.
    ExpectSameMatrix(Read(trace, GL_MODELVIEW_MATRIX), Read(real, GL_MODELVIEW_MATRIX), step.Name);
    ExpectSameMatrix(Read(trace, GL_PROJECTION_MATRIX), Read(real, GL_PROJECTION_MATRIX), step.Name);
  }
}

TEST_F(RealGlTest, ADisplayListDrawsWhenCalledNotWhenCompiled) {
  GlApi& gl = Gl();
  const GLuint list = gl.GenLists(1);
  ASSERT_NE(list, 0u);
  gl.NewList(list, GL_COMPILE);
  RecColor(0x00FF00);
  Square(32, 32, 64);
  gl.EndList();
  EXPECT_TRUE(InkOf(context->Grab()).Empty());
  // The list runs under the matrix in force when it is called, so the square at 32 to 95 lands at
  // 48 to 111. Column 40 is then empty and column 100 filled.
  gl.Translatef(16, 0, 0);
  gl.CallList(list);
  gl.Finish();
  const QImage image = context->Grab();
  EXPECT_EQ(Pixel(image, 64, 64), 0x00FF00u);
  EXPECT_EQ(Pixel(image, 40, 64), 0u);  // left of the moved square
  EXPECT_EQ(Pixel(image, 100, 64), 0x00FF00u);
  gl.DeleteLists(list, 1);
}

TEST_F(RealGlTest, AReplayedRecordingCoversTheSamePixels) {
  GlApi& gl = Gl();
  // Set before recording begins, so it takes effect at once and still holds at replay. The
  // recorded shift of 30 adds to it, which puts the left edge at 40.
  gl.Translatef(10, 20, 0);
  StartRecording();
  gl.PushMatrix();
  gl.Translatef(30, 0, 0);
  RecColor(0xFF0000);  // $00BBGGRR: blue
  Square(0, 0, 40);
  gl.PopMatrix();
  StopRecording();
  EXPECT_TRUE(InkOf(context->Grab()).Empty());
  // Replays the whole buffer, whose entries count from 1.
  ReplayRecording(RecBuffer, 1, RecBuffer.Count);
  gl.Finish();
  const Ink ink = InkOf(context->Grab());
  EXPECT_EQ(ink.Left, 40);
  EXPECT_EQ(ink.Right, 79);
  EXPECT_EQ(ink.Bottom, 20);
  EXPECT_EQ(ink.Top, 59);
  EXPECT_EQ(Pixel(context->Grab(), 60, 40), 0x0000FFu);  // read back as RRGGBB
}

TEST_F(RealGlTest, GlobalAlphaBlendsOverTheBackground) {
  GlApi& gl = Gl();
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  GLAlpha = 0.5;
  RecColor(0x0000FF);  // red at alpha 128
  Square(0, 0, 64);
  gl.Finish();
  // Half of 255 over black is about 128. Red sits in the top byte of the RRGGBB value, hence the
  // shift by 16.
  const std::uint32_t red = (Pixel(context->Grab(), 32, 32) >> 16) & 0xFF;
  EXPECT_NEAR(static_cast<int>(red), 128, 1);
}

// A clear writes only the channels the mask lets through (the 3D window sets the frame's alpha so).
TEST_F(RealGlTest, AColourMaskKeepsTheMaskedChannelsThroughAClear) {
  GlApi& gl = Gl();
  gl.ClearColor(1, 0, 0, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  gl.ColorMask(false, true, false, true);
  gl.ClearColor(0, 1, 1, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  gl.Finish();
  EXPECT_EQ(Pixel(context->Grab(), 10, 10), 0xFFFF00u);  // red kept, green written, blue kept
  // SetUp does not restore the mask. If it stayed, later clears would leave old red and blue on
  // the screen.
  gl.ColorMask(true, true, true, true);
  gl.ClearColor(0, 0, 1, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  gl.Finish();
  EXPECT_EQ(Pixel(context->Grab(), 10, 10), 0x0000FFu);
}

class RealGlTextTest : public RealGlTest {
 protected:
  void SetUp() override {
    RealGlTest::SetUp();
    // The font is built by the first text test only; the later ones can use it because they share
    // the context.
    if (FontListBase == 0) CreateGLFont(1.0);
    RecColor(0xFFFFFF);
  }

  static Ink TextInk(const char* Text, bool Centred) {
    // A test may call this twice, so the earlier text has to go or both would be measured
    // together.
    Gl().Clear(GL_COLOR_BUFFER_BIT);
    if (Centred) {
      GLTextCentredAt({64, 60, 0}, Text);
    } else {
      GLTextAt({20, 60, 0}, Text);
    }
    Gl().Finish();
    return InkOf(context->Grab());
  }
};

TEST_F(RealGlTextTest, TextRunsRightOfItsPointOnItsBaseLine) {
  const Ink ink = TextInk("Hallo", false);
  ASSERT_FALSE(ink.Empty());
  EXPECT_GE(ink.Left, 20);
  // The first glyph may begin up to two pixels right of the text's point.
  EXPECT_LE(ink.Left, 22);
  EXPECT_GT(ink.Right, 50);
  EXPECT_EQ(ink.Bottom, 60);  // no descender in "Hallo"
  EXPECT_GE(ink.Top, 68);
  EXPECT_LE(ink.Top, 74);
  EXPECT_LT(TextInk("Hallo, Welt", false).Right - ink.Right, Size);
  EXPECT_LT(TextInk("py", false).Bottom, 60);
}

TEST_F(RealGlTextTest, CentredTextStraddlesItsPoint) {
  const Ink ink = TextInk("Hallo", true);
  ASSERT_FALSE(ink.Empty());
  EXPECT_LT(ink.Left, 64);
  EXPECT_GT(ink.Right, 64);
  // The empty space at the sides of the glyphs does not count as ink, so the middle of the ink can
  // lie a few pixels off the point.
  EXPECT_NEAR((ink.Left + ink.Right) / 2.0, 64.0, 4.0);
  EXPECT_EQ(ink.Bottom, 60);
}

TEST_F(RealGlTextTest, ABlankMovesTheTextOnByItsWidth) {
  const Ink joined = TextInk("II", false);
  const Ink apart = TextInk("I I", false);
  ASSERT_FALSE(apart.Empty());
  EXPECT_EQ(apart.Left, joined.Left);
  // Both texts end in the same letter, so their right edges differ by exactly the blank's advance.
  EXPECT_EQ(apart.Right - joined.Right, static_cast<int>(CharABC[' '].B));
}

TEST_F(RealGlTextTest, AnUmlautIsOneGlyphAndCode255HasNone) {
  const Ink a = TextInk("A", false);
  const Ink umlaut = TextInk("Ä", false);
  ASSERT_FALSE(umlaut.Empty());
  EXPECT_GT(umlaut.Top, a.Top);
  // Two glyphs for the two bytes of the letter would make the ink clearly wider than a plain A.
  EXPECT_NEAR(umlaut.Right - umlaut.Left, a.Right - a.Left, 1);
  EXPECT_TRUE(TextInk("ÿ", false).Empty());
}

}  // namespace RealGlTestFile
}  // namespace tavrix
