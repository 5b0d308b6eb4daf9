#include "engine3d/jvOpenGlBearing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/Angles.h"
#include "tests/engine3d/TraceFixture.h"
#include "tests/engine3d/TraceStrips.h"

namespace tavrix {
namespace jvOpenGlBearingTestFile {

// The limit of elements of radius r that fit touching round the pitch circle Rm.
double FitLimit(double Rm, double r) { return 2 * Pi / std::acos(1 - 2 * (r / Rm) * (r / Rm)); }

TEST(BearingSizesTest, ElementCountsFollowTheLimitRule) {
  const double model = FitLimit((0.085 + 0.505 * 0.085) / 2, (0.085 - 0.505 * 0.085) / 4);
  ASSERT_EQ(static_cast<int>(model), 19);
  const double rollers = FitLimit(8.2775, 5.445 / 4);  // Ro 11, Ri 5.555
  const double balls = FitLimit(8.2775, 5.445 / 3);
  ASSERT_EQ(static_cast<int>(rollers), 19);
  ASSERT_EQ(static_cast<int>(balls), 14);
  const struct {
    int Elements;
    double Ro, Ri;
    std::uint8_t Kind;
    int Expected;
  } cases[] = {
      {0, 0.085, 0.505 * 0.085, 6, 19},  // the bearing model: as many as fit
      {50, 0.085, 0.505 * 0.085, 6, 19},
      {5, 0.085, 0.505 * 0.085, 6, 19},
      {0, 11, 5.555, 5, 17},   // Trunc(L) − 2
      {2, 11, 5.555, 5, 17},
      {0, 11, 5.555, 0, 10},   // Trunc(L) − 4
      {3, 11, 5.555, 5, 3},
      {19, 11, 5.555, 5, 19},  // up to 1.01·L = 19.2 accepted
      {20, 11, 5.555, 5, 19},  // cut to Trunc(1.01·L)
      {0, 1, -0.2, 0, 0},      // L = 2: never below 0
      {0, 1, 1, 5, 0},         // no section: L infinite, no elements
      {0, 1, -1, 5, 0},        // no pitch circle
      {0, 1000.001, 1000, 5, MaxBearingElements},  // a hair-thin section: capped
  };
  for (const auto& c : cases)
    EXPECT_EQ(BearingSizes(c.Elements, c.Ro, c.Ri, 3, c.Kind).ElementCount, c.Expected)
        << c.Elements << " " << c.Ro << " " << c.Ri << " kind " << int(c.Kind);
}

TEST(BearingSizesTest, RadialSizesAndTheAxialWashers) {
  const TBearingSizes radial = BearingSizes(0, 10, 6, 3, BearingRadialBall);
  EXPECT_DOUBLE_EQ(radial.PitchRadius, 8);
  EXPECT_DOUBLE_EQ(radial.ElementRadius, 4.0 / 3);
  EXPECT_DOUBLE_EQ(radial.Width, 3);
  EXPECT_DOUBLE_EQ(radial.Step, 4.0 / 12);
  EXPECT_DOUBLE_EQ(radial.Chamfer, 0.06);
  EXPECT_DOUBLE_EQ(radial.RibWidth, 0.375);
  EXPECT_DOUBLE_EQ(radial.RingDepth, 8 - 4.0 / 3 - 6);
  EXPECT_DOUBLE_EQ(radial.CountLimit, FitLimit(8, 4.0 / 3));

  // The washers: the radial section becomes the width, the radii the pitch circle ± old width / 2;
  // pitch radius and element radius stay those of the radii passed.
  const TBearingSizes axial = BearingSizes(0, 10, 6, 3, BearingAxialBall);
  EXPECT_DOUBLE_EQ(axial.PitchRadius, 8);
  EXPECT_DOUBLE_EQ(axial.ElementRadius, 1);
  EXPECT_DOUBLE_EQ(axial.Width, 4);
  EXPECT_DOUBLE_EQ(axial.OuterRadius, 9.5);
  EXPECT_DOUBLE_EQ(axial.InnerRadius, 6.5);
  EXPECT_DOUBLE_EQ(axial.Step, 0.25);
  EXPECT_DOUBLE_EQ(axial.Chamfer, 0.08);
  EXPECT_DOUBLE_EQ(axial.RibWidth, 0.5);
  EXPECT_DOUBLE_EQ(axial.RingDepth, 0.5);
}

TBearingData Record(std::uint8_t Kind, double Ro, double Ri, double Inner, double Outer) {
  const TBearingSizes z = BearingSizes(0, Ro, Ri, 3, Kind);
  TBearingData d;
  d.Kind = Kind;
  d.PitchRadius = z.PitchRadius;
  d.ElementRadius = z.ElementRadius;
  d.ElementCount = z.ElementCount;
  d.InnerAngle = Inner;
  d.OuterAngle = Outer;
  return d;
}

TEST(BearingMotionTest, CageAndSpinFromTheRingAngles) {
  for (const std::uint8_t kind : {0, 1, 5, 6}) {
    const TBearingMotion together = BearingMotion(Record(kind, 11, 5.555, 0.7, 0.7));
    EXPECT_NEAR(together.CageAngle, 0.7, 1e-15) << int(kind);
    EXPECT_NEAR(together.ElementSpin, 0, 1e-15) << int(kind);
  }
  // Outer ring held: the cage follows the inner ring at (Rm − r)/(2·Rm), each element turns by
  // −(Rm/r)·γ in all. Inner ring held: the elements turn with the ring, by (Rm/r)·γ.
  const TBearingData innerDriven = Record(6, 0.085, 0.505 * 0.085, 1.3, 0);
  const double Rm = innerDriven.PitchRadius;
  const double r = innerDriven.ElementRadius;
  TBearingMotion m = BearingMotion(innerDriven);
  EXPECT_NEAR(m.CageAngle, (Rm - r) / (2 * Rm) * 1.3, 1e-15);
  EXPECT_NEAR(m.CageAngle + m.ElementSpin, -(Rm / r) * m.CageAngle, 1e-12);
  m = BearingMotion(Record(6, 0.085, 0.505 * 0.085, 0, 1.3));
  EXPECT_NEAR(m.CageAngle, (Rm + r) / (2 * Rm) * 1.3, 1e-15);
  EXPECT_NEAR(m.CageAngle + m.ElementSpin, (Rm / r) * m.CageAngle, 1e-12);
  // The axial bearing's races share the pitch radius: the cage takes the plain mean.
  EXPECT_NEAR(BearingMotion(Record(1, 11, 5.555, 0.4, 1.0)).CageAngle, 0.7, 1e-15);
  // Nothing to roll on: no non-finite angle reaches GL.
  TBearingData empty;
  empty.InnerAngle = 1;
  m = BearingMotion(empty);
  EXPECT_EQ(m.CageAngle, 0.5);
  EXPECT_EQ(m.ElementSpin, 0);
}

// Four stand-in lists: a marker point on each ring and on the cage, and the element's centre with a
// point of its surface, so the drawn positions show how every part moved.
class DrawBearingTest : public TraceFixture {
 protected:
  void Build(TBearingData& Data) {
    Data.ListBase = static_cast<GLint>(gl.GenLists(4));
    Data.ListCount = 4;
    const double r = Data.ElementRadius;
    const std::vector<std::vector<Vec3D>> points = {
        {{Data.PitchRadius - r, 0, 0}}, {{Data.PitchRadius + r, 0, 0}}, {{0, 0, 0}, {r, 0, 0}}, {{Data.PitchRadius, 0, 0}}};
    for (int i = 0; i < 4; ++i) {
      gl.NewList(Data.ListBase + i, GL_COMPILE);
      gl.Begin(GL_POINTS);
      for (const Vec3D& p : points[i]) gl.Vertex3d(p.X, p.Y, p.Z);
      gl.End();
      gl.EndList();
    }
    gl.ClearLog();
  }

  struct Element {
    Vec3D Centre;
    double Turn;  // of the element about its own axis
  };

  // The elements as drawn with the record's ring angles.
  std::vector<Element> Draw(const TBearingData& Data) {
    gl.ClearLog();
    DrawBearing(Data, "");
    const std::vector<Vec3D> v = gl.EyeVertices();
    std::vector<Element> elements;
    for (int k = 0; k < Data.ElementCount; ++k) {
      const Vec3D& c = v[2 + 2 * k];
      const Vec3D& m = v[3 + 2 * k];
      elements.push_back({c, std::atan2(m.Y - c.Y, m.X - c.X)});
    }
    return elements;
  }
};

Vec3D Turned(const Vec3D& P, double A) {
  return {P.X * std::cos(A) - P.Y * std::sin(A), P.X * std::sin(A) + P.Y * std::cos(A), P.Z};
}

// The material point of an element that touches a race at the middle step moves, over the steps
// before and after, exactly as the race's own point there: no slip on either race. Without
// rolling the difference would be of the order of r times the turn.
TEST_F(DrawBearingTest, ElementsRollWithoutSlipOnBothRaces) {
  const struct {
    std::uint8_t Kind;
    double InnerRate, OuterRate;
  } cases[] = {{0, 1, 0}, {0, 0, 1}, {5, 1, 0}, {5, -0.4, 1.5}, {6, 0, -2}, {6, 3, 1}};
  const double step = 0.005;
  for (const auto& c : cases) {
    TBearingData d = Record(c.Kind, 11, 5.555, 0, 0);
    Build(d);
    const double Rm = d.PitchRadius;
    const double r = d.ElementRadius;
    std::vector<Element> at[3];
    for (int j = -1; j <= 1; ++j) {
      d.InnerAngle = 0.3 + j * step * c.InnerRate;
      d.OuterAngle = -0.2 + j * step * c.OuterRate;
      at[j + 1] = Draw(d);
    }
    ASSERT_EQ(at[1].size(), static_cast<std::size_t>(d.ElementCount));
    for (int k = 0; k < d.ElementCount; ++k) {
      const Element& e = at[1][k];
      EXPECT_NEAR(AxisDistance(e.Centre), Rm, 1e-5);
      Vec3D out;
      VecScale(e.Centre, out, 1 / AxisDistance(e.Centre));
      for (const double side : {1.0, -1.0}) {  // outer race, inner race
        const double rate = side > 0 ? c.OuterRate : c.InnerRate;
        Vec3D contact;
        VecAddScaled(e.Centre, out, contact, side * r);
        const Vec3D local = Turned({contact.X - e.Centre.X, contact.Y - e.Centre.Y, 0}, -e.Turn);
        Vec3D moved[2];
        Vec3D race[2];
        for (int j : {0, 2}) {
          const Element& f = at[j][k];
          VecAddScaled(f.Centre, Turned(local, f.Turn), moved[j / 2], 1);
          race[j / 2] = Turned(contact, (j - 1) * step * rate);
        }
        const Vec3D elementMove{moved[1].X - moved[0].X, moved[1].Y - moved[0].Y, 0};
        const Vec3D raceMove{race[1].X - race[0].X, race[1].Y - race[0].Y, 0};
        // Single-precision matrices leave about 1e-5; a cage at the plain mean would miss by r·|rate|·step.
        EXPECT_NEAR(VecDistance(elementMove, raceMove), 0, 1e-4)
            << "kind " << int(c.Kind) << " element " << k << (side > 0 ? " outer" : " inner");
      }
    }
  }
}

// The axial bearing's balls roll between two washers at the pitch radius: their centres orbit at the
// mean of the two washers' speeds.
TEST_F(DrawBearingTest, AxialBallsOrbitAtTheMeanOfTheWashers) {
  TBearingData d = Record(1, 11, 5.555, 0, 0);
  Build(d);
  d.InnerAngle = 0.2;
  d.OuterAngle = 0.2;
  const std::vector<Element> before = Draw(d);
  d.InnerAngle += 0.01;
  d.OuterAngle += 0.03;
  const std::vector<Element> after = Draw(d);
  ASSERT_FALSE(before.empty());
  for (std::size_t k = 0; k < before.size(); ++k)
    EXPECT_NEAR(Azimuth(after[k].Centre) - Azimuth(before[k].Centre), 0.02, 1e-6);
}

TEST_F(DrawBearingTest, ElementsSitEvenlyRoundThePitchCircleWithTheCage) {
  TBearingData d = Record(5, 11, 5.555, 0.9, -0.4);
  Build(d);
  const std::vector<Element> elements = Draw(d);
  const std::vector<Vec3D> v = gl.EyeVertices();
  const double cage = Azimuth(v.back());  // the cage's marker on the pitch circle
  const TBearingMotion m = BearingMotion(d);
  EXPECT_NEAR(cage, m.CageAngle, 1e-6);
  for (int k = 0; k < d.ElementCount; ++k) {
    EXPECT_NEAR(std::remainder(Azimuth(elements[k].Centre) - cage - 2 * Pi * k / d.ElementCount, 2 * Pi), 0, 1e-6);
    EXPECT_NEAR(std::remainder(elements[k].Turn - m.CageAngle - m.ElementSpin, 2 * Pi), 0, 1e-6);
  }
  // The rings' markers turn with their rings.
  EXPECT_NEAR(Azimuth(v[0]), 0.9, 1e-6);
  EXPECT_NEAR(Azimuth(v[1]), -0.4, 1e-6);
  EXPECT_EQ(gl.StackDepth(GL_MODELVIEW), 1);
}

// The calls of one DrawBearing as a string: list parts 0..3, "B"/"b" blending on/off, "S"/"s"
// stipple on/off.
std::string Events(const TraceGl& Gl, GLuint Base) {
  std::string events;
  for (const GlCall& call : Gl.Log()) {
    const auto cap = static_cast<GLenum>(call.Args[0]);
    if (call.Op == GlOp::CallList) events += static_cast<char>('0' + (static_cast<GLuint>(call.Args[0]) - Base));
    if (call.Op == GlOp::Enable && cap == GL_BLEND) events += 'B';
    if (call.Op == GlOp::Disable && cap == GL_BLEND) events += 'b';
    if (call.Op == GlOp::Enable && cap == GL_POLYGON_STIPPLE) events += 'S';
    if (call.Op == GlOp::Disable && cap == GL_POLYGON_STIPPLE) events += 's';
  }
  return events;
}

TEST_F(DrawBearingTest, MaskHidesStipplesAndBlendsParts) {
  TBearingData d = Record(0, 1.1, 0.9, 0, 0);
  d.ElementCount = 2;
  Build(d);
  const struct {
    const char* Mask;
    const char* Events;
  } cases[] = {
      {"", "01223"},
      {"    ", "01223"},
      {"III ", "3"},
      {"T   ", "1223B01223b"},
      {"    T", "01223B01223b"},  // a "T" beyond the four parts still asks for the second pass
      {" S  ", "0S1s223"},
      {"  S ", "01S22s3"},
      {"s t ", "01223"},          // lower case draws plainly
      {"i  T", "0122B01223b"},
      {"ISTI", "S1sB S1s22b"},
  };
  for (const auto& c : cases) {
    gl.ClearLog();
    DrawBearing(d, c.Mask);
    std::string expected = c.Events;
    std::erase(expected, ' ');
    EXPECT_EQ(Events(gl, d.ListBase), expected) << "'" << c.Mask << "'";
    EXPECT_EQ(gl.StackDepth(GL_MODELVIEW), 1);
    EXPECT_FALSE(gl.IsEnabled(GL_BLEND));
    EXPECT_FALSE(gl.IsEnabled(GL_POLYGON_STIPPLE));
  }
  // The stipple is a one-pixel checkerboard.
  const std::vector<GlCall> stipple = Calls(GlOp::PolygonStipple);
  ASSERT_FALSE(stipple.empty());
  ASSERT_EQ(stipple.back().Bytes.size(), 128u);
  for (std::size_t i = 0; i < 128; ++i) EXPECT_EQ(stipple.back().Bytes[i], (i / 4) % 2 == 0 ? 0xAA : 0x55) << i;
}

TEST_F(DrawBearingTest, ARecordWithoutListsDrawsNothing) {
  TBearingData never;  // zeroed, as an owner's record before its first build
  never.ElementCount = 5;
  DrawBearing(never, "");
  EXPECT_TRUE(gl.Log().empty());
}

}  // namespace jvOpenGlBearingTestFile
}  // namespace tavrix
