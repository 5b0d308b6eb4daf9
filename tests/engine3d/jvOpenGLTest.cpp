/*
 * Checks the drawing layer from its plain helpers up to what it sends to GL. Vector, plane,
 * matrix, colour and text conversion functions are tested on their return values or outputs.
 * Drawing routines run against the fixture's software GL, and the tests read the logged calls or
 * the eye-space line segments. Alpha, language, bounds, font base and glyph widths are globals
 * that the routines read when called, so a test sets them first and relies on the fixture to reset
 * them.
 */
#include "engine3d/jvOpenGL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/engine3d/TraceFixture.h"

namespace tavrix {
namespace jvOpenGLTestFile {

using DrawingLayerTest = TraceFixture;

TEST_F(DrawingLayerTest, LangTextIsGermanOnlyForExactlyDe) {
  GLLanguage = "de";
  EXPECT_EQ(LangText("Montage", "Assembly"), "Montage");
  GLLanguage = "en";
  EXPECT_EQ(LangText("Montage", "Assembly"), "Assembly");
  GLLanguage = "DE";
  EXPECT_EQ(LangText("Montage", "Assembly"), "Assembly");
}

TEST(FadedColorTest, LightColoursAndCyanFadeToGreyTheRestToWhite) {
  struct Case {
    TColor Color;
    int Keep;
    TColor Expected;
  };
  // Colours hold red in the low byte. Fading averages each channel with the target, so 0xBB
  // becomes (187 + 255) / 2 = 221 = 0xDD. One grey step higher, 0xBC gets darker instead of
  // lighter. Any nonzero Keep returns the colour as it is.
  const Case cases[] = {
      {0x0000FF, 0, 0x7F7FFF},  // grey 76: towards white
      {0xFFFFFF, 0, 0xC0C0C0},
      {0xFFFF00, 0, 0xC0C040},  // dark grey value, still towards grey
      {0xBCBCBC, 0, 0x9E9E9E},  // grey 188: towards grey
      {0xBBBBBB, 0, 0xDDDDDD},  // grey 187: towards white
      {0x123456, 1, 0x123456},
      {0x123456, -1, 0x123456},
  };
  for (const Case& c : cases) EXPECT_EQ(FadedColor(c.Color, c.Keep), c.Expected) << std::hex << c.Color;
}

TEST_F(DrawingLayerTest, RecColorSendsRedFirstWithTheRoundedGlobalAlpha) {
  struct Case {
    TColor Color;
    double Alpha;
    std::array<std::uint8_t, 4> Expected;
  };
  // Red is the low byte, so 0x336699 sends 0x99 first. In the last row alpha becomes 257, whose
  // low byte is 1.
  const Case cases[] = {
      {0x336699, 0.5, {0x99, 0x66, 0x33, 128}},   // 127.5 rounds to even
      {0x336699, 1.0, {0x99, 0x66, 0x33, 255}},
      {0xFF336699, 1.0, {0, 0, 0, 255}},           // negative as an Integer: black
      {0x7F336699, 1.0, {0x99, 0x66, 0x33, 255}},  // the top byte is ignored
      {0x000000, 257.0 / 255.0, {0, 0, 0, 1}},     // outside 0..1 the low byte wraps
  };
  for (const Case& c : cases) {
    GLAlpha = c.Alpha;
    RecColor(c.Color);
    EXPECT_EQ(gl.CurrentColor(), c.Expected) << std::hex << c.Color << " alpha " << c.Alpha;
  }
}

TEST_F(DrawingLayerTest, FillModeSwitchesPolygonModeAndOffsetTogether) {
  RecFillMode(0);
  EXPECT_EQ(gl.FrontPolygonMode(), GL_LINE);
  EXPECT_FALSE(gl.IsEnabled(GL_POLYGON_OFFSET_FILL));
  RecFillMode(2);
  EXPECT_EQ(gl.FrontPolygonMode(), GL_FILL);
  EXPECT_TRUE(gl.IsEnabled(GL_POLYGON_OFFSET_FILL));
  const std::vector<GlCall> offsets = Calls(GlOp::PolygonOffset);
  // The offset is sent for the filled mode alone; the line mode before it must add no call.
  ASSERT_EQ(offsets.size(), 1u);
  EXPECT_EQ(offsets[0].Args[0], 1.0);
  EXPECT_EQ(offsets[0].Args[1], 1.0);
}

TEST(VectorTest, ResultsMayBeAnInput) {
  Vec3D a{0, 0, 0};
  // Passing a as input and output catches a helper that reads a component after overwriting it.
  // VecNormalize, for one, must have the length before it writes X.
  VecLerp(a, {2, 4, 6}, a, 0.5);
  EXPECT_EQ(a, (Vec3D{1, 2, 3}));
  VecAddScaled(a, a, a, 2.0);
  EXPECT_EQ(a, (Vec3D{3, 6, 9}));
  VecScale(a, a, -1.0 / 3.0);
  EXPECT_EQ(a, (Vec3D{-1, -2, -3}));
  VecNormalize(a, a);
  EXPECT_NEAR(VecDot(a, a), 1.0, 1e-15);
  Vec3D b{5, 5, 5};
  ExchangeVec(a, b);
  EXPECT_EQ(a, (Vec3D{5, 5, 5}));
}

TEST(VectorTest, NormalizeLeavesVectorsOfAtMostOneTrillionthAlone) {
  Vec3D r;
  // The limit itself still counts as too short, and 2e-12 is the first value here to be scaled.
  // The zero vector must come back unchanged rather than as NaN from a division by zero.
  VecNormalize({1e-12, 0, 0}, r);
  EXPECT_EQ(r, (Vec3D{1e-12, 0, 0}));
  VecNormalize({2e-12, 0, 0}, r);
  EXPECT_EQ(r, (Vec3D{1, 0, 0}));
  VecNormalize(ZeroVec, r);
  EXPECT_EQ(r, ZeroVec);
}

TEST(VectorTest, DistanceMidpointAndCornerBisector) {
  EXPECT_DOUBLE_EQ(VecDistance({1, 2, 3}, {4, 6, 3}), 5.0);
  Vec3D m;
  VecMidpoint({1, 2, 3}, {3, 2, 1}, m);
  EXPECT_EQ(m, (Vec3D{2, 2, 2}));
  Vec3D n;
  // The first point is the corner. Its arms are 2 and 5 long, and equal components show that they
  // are normalised before they are added; otherwise the longer arm would pull the result towards
  // y.
  CornerBisector({1, 1, 0}, {3, 1, 0}, {1, 6, 0}, n);
  ExpectNear(n, {std::sqrt(0.5), std::sqrt(0.5), 0}, 1e-15);
}

TEST(FacePlaneTest, NormalPointsFromInsideTowardsTheFace) {
  struct Case {
    Vec3D P1, P2, P3, Inside;
    Vec3D Normal;
    double D;
  };
  // D is the signed distance of Inside from the face along the normal, not the constant of the
  // plane equation. In the second row Inside lies 2 from the plane z = 1 on the side away from the
  // normal, so D is -2, where the plane constant would be 1. It is therefore negative or zero in
  // these cases.
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {0, 0, 0}, {0, 0, 1}, -1.0},
      {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {0, 0, 3}, {0, 0, -1}, -2.0},
      {{0, 1, 1}, {1, 0, 1}, {0, 0, 1}, {0, 0, 0}, {0, 0, 1}, -1.0},  // order does not matter
      // Inside in the face's plane: the winding decides.
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.2, 0.2, 0}, {0, 0, 1}, 0.0},
      {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0.2, 0.2, 0}, {0, 0, -1}, 0.0},
      // Degenerate: a repeated point, collinear points.
      {{1, 1, 1}, {1, 1, 1}, {0, 1, 1}, {0, 0, 0}, {0, 0, 0}, 0.0},
      {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {0, 0, 0}, {0, 0, 0}, 0.0},
  };
  for (const Case& c : cases) {
    // The starting 9s show that all four outputs are written, even for degenerate faces.
    double nx = 9, ny = 9, nz = 9, d = 9;
    FacePlane(c.P1, c.P2, c.P3, c.Inside, nx, ny, nz, d);
    ExpectNear({nx, ny, nz}, c.Normal, 1e-12);
    EXPECT_NEAR(d, c.D, 1e-12);
  }
}

TEST_F(DrawingLayerTest, ScaledFaceNormalTurnsTowardsInsideWithMinusOne) {
  RecFaceNormalScaled({0, 0, 1}, {1, 0, 1}, {0, 1, 1}, ZeroVec, -1.0);
  // A repeated point gives no plane, yet a zero normal is still sent, so the log holds three
  // normals.
  RecFaceNormal({1, 1, 1}, {1, 1, 1}, {0, 1, 1}, ZeroVec);
  RecNormalDir({1, 2, 3}, {1, 2, 3}, 1.0);  // a zero direction is sent as it is
  const std::vector<GlCall> normals = Calls(GlOp::Normal);
  ASSERT_EQ(normals.size(), 3u);
  ExpectNear(normals[0].Eye, {0, 0, -1}, 1e-12);
  ExpectNear(normals[1].Eye, ZeroVec, 0.0);
  ExpectNear(normals[2].Eye, ZeroVec, 0.0);
}

// Returns a copy, so later calls on Gl do not change a matrix already read.
GLMatrix ModelviewOf(TraceGl& Gl) {
  GLMatrix m{};
  Gl.GetFloatv(GL_MODELVIEW_MATRIX, m.data());
  return m;
}

TEST_F(DrawingLayerTest, InvertedRigidMatrixTimesItsSourceIsTheIdentity) {
  gl.Translatef(1, 2, 3);
  gl.Rotatef(30, 1, 2, 3);
  gl.Translatef(-4, 0.5f, 2);
  gl.Rotatef(-75, 0, 1, 0);
  const GLMatrix m = ModelviewOf(gl);
  GLMatrix inverse = m;
  InvertRigidMatrix(inverse);
  // In column-major order elements 3, 7, 11 and 15 form the bottom row. They are compared exactly,
  // since a rigid transform has 0, 0, 0, 1 there.
  EXPECT_EQ(inverse[3], 0.0f);
  EXPECT_EQ(inverse[7], 0.0f);
  EXPECT_EQ(inverse[11], 0.0f);
  EXPECT_EQ(inverse[15], 1.0f);
  gl.LoadIdentity();
  // GL multiplies on the right, so the modelview ends up as m times its inverse.
  gl.MultMatrixf(m.data());
  gl.MultMatrixf(inverse.data());
  EXPECT_TRUE(IsIdentityMatrix(ModelviewOf(gl)));
  EXPECT_FALSE(IsIdentityMatrix(m));
}

TEST_F(DrawingLayerTest, InvertRigidMatrixNegatesATranslationAndLosesAScale) {
  gl.Translatef(1, 2, 3);
  GLMatrix m = ModelviewOf(gl);
  InvertRigidMatrix(m);
  EXPECT_EQ(m[12], -1.0f);
  EXPECT_EQ(m[13], -2.0f);
  EXPECT_EQ(m[14], -3.0f);
  // A transposed rotation is its inverse, but a transposed scale is not: 2 times 2 leaves 4 on the
  // diagonal instead of 1. Callers must keep scales out of matrices they pass in.
  gl.Scalef(2, 2, 2);
  const GLMatrix scaled = ModelviewOf(gl);
  GLMatrix inverse = scaled;
  InvertRigidMatrix(inverse);
  gl.LoadIdentity();
  gl.MultMatrixf(scaled.data());
  gl.MultMatrixf(inverse.data());
  EXPECT_FALSE(IsIdentityMatrix(ModelviewOf(gl)));
}

TEST(MatrixTest, IdentityWithinOneThousandthPerElement) {
  struct Case {
    int Index;
    float Value;
    bool Identity;
  };
  // The tolerance holds on and off the diagonal. The NAN row matters because every ordered
  // comparison with NaN is false, so a check that merely looks for too large a deviation would
  // accept it.
  const Case cases[] = {
      {0, 1.0f, true},     {5, 1.0009f, true}, {10, 0.9991f, true}, {5, 1.0011f, false},
      {1, 0.0009f, true},  {12, -0.0011f, false}, {15, 0.0f, false},  {3, NAN, false},
  };
  for (const Case& c : cases) {
    GLMatrix m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    m[c.Index] = c.Value;
    EXPECT_EQ(IsIdentityMatrix(m), c.Identity) << c.Index << " " << c.Value;
  }
}

TEST_F(DrawingLayerTest, BoundsNeedTrackingAndTwoDifferentPoints) {
  EXPECT_FALSE(BoundsValid());  // the start state (0,0,0)..(0,0,0)
  ClearBounds();
  EXPECT_FALSE(BoundsValid());
  ExtendBounds({1, 2, 3});
  // ClearBounds leaves the minimum at 1e8, far above the coordinates here, so the first tracked
  // point replaces both corners.
  EXPECT_EQ(BoundsMin, (Vec3D{1e8, 1e8, 1e8}));  // tracking off: unchanged
  BoundsTracking = true;
  ExtendBounds({1, 2, 3});
  EXPECT_EQ(BoundsMin, (Vec3D{1, 2, 3}));
  EXPECT_EQ(BoundsMax, (Vec3D{1, 2, 3}));
  // A single point makes both corners equal, and such a box has no extent.
  EXPECT_FALSE(BoundsValid());
  ExtendBounds({1, 2, 3.5});  // flat boxes count
  EXPECT_TRUE(BoundsValid());
  ExtendBounds({-3, 5, 3.2});
  EXPECT_EQ(BoundsMin, (Vec3D{-3, 2, 3}));
  EXPECT_EQ(BoundsMax, (Vec3D{1, 5, 3.5}));
  Vec3D centre;
  BoundsCentre(centre);
  EXPECT_EQ(centre, (Vec3D{-1, 3.5, 3.25}));
  // The box measures 4 by 3 by 0.5, which gives the three squares.
  EXPECT_DOUBLE_EQ(BoundsDiagonal(), std::sqrt(16 + 9 + 0.25));
}

TEST_F(DrawingLayerTest, BoxEdgesAreTwelveAxisParallelLinesWithNormalsToTheCentre) {
  DrawBoxEdges({4, 5, 6}, {-1, -2, 3});  // corners in any order
  EXPECT_EQ(gl.Count(GlOp::Begin), 1);
  const std::vector<GlCall>& log = gl.Log();
  const Vec3D centre{1.5, 1.5, 4.5};
  std::vector<std::pair<Vec3D, Vec3D>> lines = Segments();
  ASSERT_EQ(lines.size(), 12u);
  for (const auto& [a, b] : lines) {
    // An edge parallel to an axis changes exactly one coordinate between its ends.
    const int differing = (a.X != b.X) + (a.Y != b.Y) + (a.Z != b.Z);
    EXPECT_EQ(differing, 1);
    for (const Vec3D& p : {a, b}) {
      EXPECT_TRUE(p.X == -1 || p.X == 4);
      EXPECT_TRUE(p.Y == -2 || p.Y == 5);
      EXPECT_TRUE(p.Z == 3 || p.Z == 6);
    }
  }
  // Walks the log in neighbouring pairs: the call just before a vertex must be its own normal, as
  // GL applies the normal in force when the vertex arrives.
  for (std::size_t k = 0; k + 1 < log.size(); ++k) {
    if (log[k + 1].Op != GlOp::Vertex) continue;
    ASSERT_EQ(log[k].Op, GlOp::Normal);
    Vec3D toCentre{centre.X - log[k + 1].Eye.X, centre.Y - log[k + 1].Eye.Y, centre.Z - log[k + 1].Eye.Z};
    VecNormalize(toCentre, toCentre);
    ExpectNear(log[k].Eye, toCentre, 1e-12);
  }
}

TEST_F(DrawingLayerTest, BoundsAreDrawnOnlyWhenValid) {
  // The fixture's box has both corners at zero and is not valid, so neither routine may send
  // anything.
  DrawBounds();
  DrawAxes();
  EXPECT_TRUE(gl.Log().empty());
  BoundsTracking = true;
  ClearBounds();
  ExtendBounds({0, 0, 0});
  ExtendBounds({0.01, 0, 0});  // valid, but its dashes would be 0.0002 long
  DrawAxes();
  EXPECT_TRUE(gl.Log().empty());
  DrawBounds();
  // The tiny box still gets its 12 edges of two vertices each; the dash length matters to DrawAxes
  // alone.
  EXPECT_EQ(gl.EyeVertices().size(), 24u);
}

// The fractions of the way from A to B at which the dashes start and end.
std::vector<double> Fractions(const std::vector<std::pair<Vec3D, Vec3D>>& Lines, double Length) {
  // The lines run from the origin along x, so X divided by the length is the fraction.
  std::vector<double> f;
  for (const auto& [a, b] : Lines) {
    f.push_back(a.X / Length);
    f.push_back(b.X / Length);
  }
  return f;
}

TEST_F(DrawingLayerTest, DashedLinesStartAtAAndEndAtB) {
  struct Case {
    int N;
    bool DashDot;
    std::vector<double> Fractions;
  };
  // A gap is a quarter of a dash: 3 dashes and 2 gaps make 3.5 units, so the first dash ends at 1
  // / 3.5 = 0.2857. In the dash-dot pattern a dash is 7 units and a gap or dot 1, so one dot
  // between two dashes makes 17 units and the first dash ends at 7 / 17. There N counts the dots,
  // so 0 still draws one dash, while a plain dashed line with 0 draws nothing.
  const Case cases[] = {
      {3, false, {0, 0.2857, 0.3571, 0.6429, 0.7143, 1}},
      {1, false, {0, 1}},
      {0, false, {}},
      {-2, false, {}},
      {1, true, {0, 0.4118, 0.4706, 0.5294, 0.5882, 1}},
      {0, true, {0, 1}},
      {-1, true, {}},
  };
  for (const Case& c : cases) {
    // The log is shared by all cases, so the counts below need it empty.
    gl.ClearLog();
    if (c.DashDot) {
      DrawDashDotLine3D({0, 0, 0}, {10, 0, 0}, c.N);
    } else {
      DrawDashedLine3D({0, 0, 0}, {10, 0, 0}, c.N);
    }
    const std::vector<double> f = Fractions(Segments(), 10.0);
    ASSERT_EQ(f.size(), c.Fractions.size()) << c.N << " " << c.DashDot;
    for (std::size_t k = 0; k < f.size(); ++k) EXPECT_NEAR(f[k], c.Fractions[k], 1e-4);
    // Every dash is its own lit line, its normal along the line.
    EXPECT_EQ(gl.Count(GlOp::Begin), static_cast<int>(f.size() / 2));
    for (const GlCall& n : Calls(GlOp::Normal)) ExpectNear(n.Eye, {1, 0, 0}, 1e-15);
  }
}

TEST_F(DrawingLayerTest, AxesCrossOnlyThePlanesTheBoxSpans) {
  // x and y span 0, z does not: rectangles in x = 0 and y = 0 and the z axis. The dash length is
  // 0.02·√83; the edges of 3, 5 and 7 get 16, 27 and 38 dashes.
  BoundsMin = {-1, -2, 3};
  BoundsMax = {4, 5, 6};
  DrawAxes();
  int inX = 0;
  int inY = 0;
  int onZAxis = 0;
  for (const auto& [a, b] : Segments()) {
    EXPECT_NE(a.Z, 0.0);
    const bool x0 = a.X == 0 && b.X == 0;
    const bool y0 = a.Y == 0 && b.Y == 0;
    EXPECT_TRUE(x0 || y0);
    // The rectangles' own edges lie at the box limits, away from the z axis, so a segment with x
    // and y both 0 belongs to the axis itself.
    if (x0 && y0) {
      ++onZAxis;
    } else {
      inX += x0;
      inY += y0;
    }
  }
  // The rectangle in x = 0 has two edges of 3 along z and two of 7 along y; the one in y = 0 has 5
  // along x instead of 7.
  EXPECT_EQ(inX, 2 * 16 + 2 * 38);
  EXPECT_EQ(inY, 2 * 16 + 2 * 27);
  EXPECT_EQ(onZAxis, 17 + 16);  // dashes and dots
}

TEST_F(DrawingLayerTest, AxesOfABoxRoundTheOriginDrawAllThreePlanesAndAxes) {
  BoundsMin = {-1, -1, -1};
  BoundsMax = {1, 1, 1};
  DrawAxes();
  int axisLines = 0;
  for (const auto& [a, b] : Segments()) {
    // A rectangle's edge lies in one coordinate plane and has one zero coordinate, while a segment
    // on an axis has two.
    const int zeros = (a.X == 0 && b.X == 0) + (a.Y == 0 && b.Y == 0) + (a.Z == 0 && b.Z == 0);
    EXPECT_GE(zeros, 1);
    axisLines += zeros == 2;
  }
  // Each axis is 2 long: Round(2 / (0.02·√12)) = 29 dots, 30 dashes.
  EXPECT_EQ(axisLines, 3 * (30 + 29));
}

TEST_F(DrawingLayerTest, PolygonFanClosesTheRingInElementNPlusOne) {
  // The ring is one-based: element 0 is unused, 1 to 4 are the corners, and element 5 is
  // overwritten with the first corner. The 9s and 7s show which of the spare elements changes.
  std::vector<Vec3D> points{{9, 9, 9}, {0, 0, 1}, {2, 0, 1}, {2, 2, 1}, {0, 2, 1}, {7, 7, 7}};
  DrawFlatPolygon(4, points, ZeroVec);
  EXPECT_EQ(points[5], points[1]);
  EXPECT_EQ(points[0], (Vec3D{9, 9, 9}));
  const std::vector<Vec3D> sent = gl.EyeVertices();
  ASSERT_EQ(sent.size(), 6u);  // the centre, then points 1..5
  EXPECT_EQ(sent[0], (Vec3D{1, 1, 1}));
  EXPECT_EQ(sent[1], points[1]);
  EXPECT_EQ(sent[5], points[1]);
  ASSERT_EQ(Calls(GlOp::Begin).size(), 1u);
  EXPECT_EQ(Calls(GlOp::Begin)[0].Args[0], GL_TRIANGLE_FAN);
  ExpectNear(Calls(GlOp::Normal).at(0).Eye, {0, 0, 1}, 1e-12);
}

TEST_F(DrawingLayerTest, PolygonFanStaysInsideItsArray) {
  // Too few points: nothing drawn, nothing written.
  std::vector<Vec3D> two{{}, {0, 0, 0}, {1, 0, 0}, {5, 5, 5}};
  DrawFlatPolygon(2, two, ZeroVec);
  EXPECT_TRUE(gl.Log().empty());
  EXPECT_EQ(two[3], (Vec3D{5, 5, 5}));
  // No room for element N + 1, or N beyond the array: the ring is closed without writing past it.
  std::vector<Vec3D> tight{{}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  DrawFlatPolygon(3, tight, {0, 0, -1});
  DrawFlatPolygon(40, tight, {0, 0, -1});
  const std::vector<Vec3D> sent = gl.EyeVertices();
  // Both calls draw the three corners that exist: centre, three points and the closing point make
  // 5 vertices each. The count of 40 is cut down to the array.
  ASSERT_EQ(sent.size(), 10u);
  EXPECT_EQ(sent[4], tight[1]);
  EXPECT_EQ(sent[9], tight[1]);
  Vec3D centre{5, 5, 5};
  PolygonCentroid(0, tight, centre);
  // With no points there is nothing to divide by, so the centre is set to zero and the old 5s do
  // not survive.
  EXPECT_EQ(centre, ZeroVec);
}

TEST(Latin1Test, EachCharacterBecomesOneByte) {
  struct Case {
    std::string Utf8;
    std::string Latin1;
  };
  // Text is drawn with one glyph list per byte, so a character must shrink to one. A valid
  // character outside Latin-1 gives one question mark, but malformed input gives one per rejected
  // byte. The literal after \xDC is split because the b that follows would otherwise be read as
  // part of the hex escape.
  const Case cases[] = {
      {"Zahnrad 12", "Zahnrad 12"},
      {"Zähne", "Z\xE4hne"},
      {"Übersetzung ß", "\xDC" "bersetzung \xDF"},
      {"ÿ", "\xFF"},
      {"€ 5", "? 5"},              // beyond Latin-1
      {"😀", "?"},                  // four bytes, one character
      {"a\xE4z", "a?z"},            // a Latin-1 byte is no UTF-8
      {"\xC3", "?"},                // cut short
      {"\xC0\xAE", "??"},           // overlong
      {"\xE2\x82", "??"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToLatin1(c.Utf8), c.Latin1) << c.Utf8;
}

TEST_F(DrawingLayerTest, TextCallsOneGlyphListPerCharacterAtItsRasterPosition) {
  FontListBase = 1000;
  gl.Translatef(1, 0, 0);
  GLTextAt({1, 2, 3}, "Zä");
  const std::vector<GlCall> positions = Calls(GlOp::RasterPos);
  ASSERT_EQ(positions.size(), 1u);
  // The raster position goes through the modelview like a vertex, so x is 1 + 1.
  EXPECT_EQ(positions[0].Eye, (Vec3D{2, 2, 3}));
  EXPECT_EQ(Calls(GlOp::ListBase).at(0).Args[0], 1000.0);
  const std::vector<GlCall> glyphs = Calls(GlOp::CallList);
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[0].Args[0], 1000 + 'Z');
  // The two UTF-8 bytes of the umlaut must end up as one list, with the font base added to its
  // Latin-1 code.
  EXPECT_EQ(glyphs[1].Args[0], 1000 + 0xE4);
  EXPECT_TRUE(Calls(GlOp::Bitmap).empty());
}

TEST_F(DrawingLayerTest, CentredTextMovesLeftByHalfTheBlackBoxWidths) {
  // Only the middle number, the black box width, enters the shift; the outer two differ from zero
  // to show that they are left out.
  CharABC['A'] = {1, 8, 2};
  CharABC['b'] = {0, 7, 1};
  CharABC[0xC4] = {1, 9, 1};  // Ä
  GLTextCentredAt(ZeroVec, "Ab");
  GLTextCentredAt(ZeroVec, "Ä");
  const std::vector<GlCall> moves = Calls(GlOp::Bitmap);
  ASSERT_EQ(moves.size(), 2u);
  // An empty bitmap draws nothing but still moves the raster position by its arguments 4 and 5,
  // which shifts the text in pixels whatever the modelview is.
  EXPECT_EQ(moves[0].Args[0], 0.0);   // no pixels
  EXPECT_EQ(moves[0].Args[4], -7.5);  // −(8 + 7)/2
  EXPECT_EQ(moves[0].Args[5], 0.0);
  EXPECT_EQ(moves[1].Args[4], -4.5);  // one glyph, not two UTF-8 bytes
  EXPECT_EQ(Calls(GlOp::CallList).size(), 3u);
}

}  // namespace jvOpenGLTestFile
}  // namespace tavrix
