#include "engine3d/BearingCages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/Angles.h"
#include "tests/engine3d/TraceFixture.h"
#include "tests/engine3d/TraceStrips.h"

namespace tavrix {
namespace BearingCagesTestFile {

constexpr TColor Yellow = 0x00FFFF;

// The gearbox models' bearings: Ro 11, Ri 5.555, W 4.95.
TBearingSizes ModelSizes(std::uint8_t Kind, int Elements = 0) { return BearingSizes(Elements, 11, 5.555, 4.95, Kind); }

bool Finite(const Vec3D& P) { return std::isfinite(P.X) && std::isfinite(P.Y) && std::isfinite(P.Z); }

// A cage vertex unrolled about the nearest element: arc offset from its centre along the vertex's
// own circle, and its height.
struct Unrolled {
  int Element;
  double Dx;
  double Z;
};

Unrolled Unroll(const Vec3D& P, int N) {
  const double a = Azimuth(P);
  const double pitch = 2 * Pi / N;
  const int k = static_cast<int>(std::lround(a / pitch + N)) % N;
  return {k, std::remainder(a - k * pitch, 2 * Pi) * AxisDistance(P), P.Z};
}

using ShellCageTest = TraceFixture;

TEST_F(ShellCageTest, OnePocketCentredOnEveryElement) {
  const struct {
    std::uint8_t Kind;
    int Elements;
    int Facets;
  } cases[] = {{0, 0, 60}, {0, 12, 120}, {1, 0, 60}, {2, 0, 60}, {3, 16, 120}, {4, 0, 120}, {5, 0, 60}, {5, 15, 120}};
  for (const auto& c : cases) {
    gl.ClearLog();
    const TBearingSizes z = ModelSizes(c.Kind, c.Elements);
    ASSERT_GT(z.ElementCount, 2);
    BuildShellCage(z, c.Kind, c.Facets, Yellow, 1);
    const std::vector<TracedStrip> strips = TracedStrips(gl);
    const int N = z.ElementCount;
    ASSERT_EQ(static_cast<int>(strips.size()), 6 + N) << int(c.Kind);  // 4 sheets, 2 sides, N pocket rims
    for (const TracedStrip& s : strips)
      for (const TracedVertex& v : s.Vertices) ASSERT_TRUE(Finite(v.P) && Finite(v.N)) << int(c.Kind);
    for (int k = 0; k < N; ++k) {
      double lo = 1e9;
      double hi = -1e9;
      for (const TracedVertex& v : strips[6 + k].Vertices) {
        const double off = std::remainder(Azimuth(v.P) - 2 * Pi * k / N, 2 * Pi);
        lo = std::min(lo, off);
        hi = std::max(hi, off);
      }
      EXPECT_NEAR(lo + hi, 0, 1e-9) << int(c.Kind) << " " << k;  // the pocket's edges either side of it
      EXPECT_LT(hi, Pi / N);
      // Rim normals point at the element's centre.
      const Vec3D centre{z.PitchRadius * std::cos(2 * Pi * k / N), z.PitchRadius * std::sin(2 * Pi * k / N), 0};
      if (c.Kind != 1)
        for (const TracedVertex& v : strips[6 + k].Vertices) {
          Vec3D towards;
          VecAddScaled(centre, v.P, towards, -1);
          EXPECT_GT(VecDot(v.N, towards), 0) << int(c.Kind);
        }
    }
  }
}

TEST_F(ShellCageTest, ElementsThatFillTheCircleLeaveNoCage) {
  for (const std::uint8_t kind : {0, 2, 5}) {
    TBearingSizes z = ModelSizes(kind);
    const double r = z.ElementRadius;
    const int fill = static_cast<int>(std::ceil((2 * Pi * (z.PitchRadius - 0.35 * r) - 0.01 * r) / (2 * r)));
    z.ElementCount = fill;
    gl.ClearLog();
    BuildShellCage(z, kind, 60, Yellow, 1);
    EXPECT_TRUE(gl.EyeVertices().empty()) << int(kind);
    z.ElementCount = fill - 1;
    BuildShellCage(z, kind, 60, Yellow, 1);
    EXPECT_FALSE(gl.EyeVertices().empty()) << int(kind);
  }
}

// The ribbon of the radial ball bearing: a band 0.2·r wide across the middle plane, and round each
// ball a ring from r to 1.1·r.
TEST_F(ShellCageTest, RadialBallCageIsABandWithARingRoundEachBall) {
  const TBearingSizes z = ModelSizes(0);
  BuildShellCage(z, 0, 60, Yellow, 1);
  const double r = z.ElementRadius;
  double widest = 0;
  const std::vector<TracedStrip> strips = TracedStrips(gl);
  for (const TracedVertex& v : strips[0].Vertices) {  // the inner sheet's lower half
    const Unrolled u = Unroll(v.P, z.ElementCount);
    const double fromBall = std::hypot(u.Dx, u.Z);
    const bool band = std::fabs(u.Z) <= 0.1 * r + 1e-12;
    const bool ring = fromBall > r - 1e-9 && fromBall < 1.1 * r + 1e-9;
    EXPECT_TRUE(band || ring) << u.Dx << " " << u.Z;
    if (band && std::fabs(u.Dx) < r) widest = std::max(widest, std::fabs(u.Z));
    EXPECT_LE(u.Z, 1e-12);  // the lower half
  }
  EXPECT_NEAR(widest, 0.1 * r, 1e-12);
}

// The axial ball bearing's cage: two flat rings at ∓0.35·r round the pitch circle.
TEST_F(ShellCageTest, AxialBallCageIsTwoFlatRings) {
  const TBearingSizes z = ModelSizes(1);
  BuildShellCage(z, 1, 60, Yellow, 1);
  const std::vector<TracedStrip> strips = TracedStrips(gl);
  const double r = z.ElementRadius;
  for (int sheet = 0; sheet < 4; ++sheet) {
    const double height = sheet < 2 ? -0.35 * r : 0.35 * r;
    for (const TracedVertex& v : strips[sheet].Vertices) {
      EXPECT_NEAR(v.P.Z, height, 1e-12);
      EXPECT_NEAR(std::fabs(v.N.Z), 1, 1e-9);
      EXPECT_LE(std::fabs(AxisDistance(v.P) - z.PitchRadius), z.Width / 2);
    }
  }
}

// A roller pocket is a window 2r wide and 0.75·W long, centred on its roller.
TEST_F(ShellCageTest, RollerPocketsAreWindowsOfTheRollersSize) {
  for (const std::uint8_t kind : {2, 5}) {
    gl.ClearLog();
    const TBearingSizes z = ModelSizes(kind);
    BuildShellCage(z, kind, 60, Yellow, 1);
    const std::vector<TracedStrip> strips = TracedStrips(gl);
    const double r = z.ElementRadius;
    const double halfLength = z.Width / 2 - z.RibWidth;
    for (int k = 0; k < z.ElementCount; ++k) {
      double widest = 0;
      double longest = 0;
      for (const TracedVertex& v : strips[6 + k].Vertices) {
        const Unrolled u = Unroll(v.P, z.ElementCount);
        EXPECT_EQ(u.Element, k);
        const double dx = std::fabs(u.Dx);
        widest = std::max(widest, dx);
        longest = std::max(longest, std::fabs(u.Z));
        // Off the window's ends, the rim is its side wall.
        if (std::fabs(u.Z) < halfLength - 1e-9) {
          EXPECT_NEAR(dx, r, 1e-9);
        }
      }
      EXPECT_NEAR(widest, r, 1e-9);
      EXPECT_NEAR(longest, halfLength, 1e-12);
      EXPECT_NEAR(2 * halfLength, 0.75 * z.Width, 1e-12);
    }
  }
}

// Few facets round a thin roller: the pocket's half width would round to no step of its own (M = K)
// and its spacing r/(M − K) divide by zero. Many facets round few rollers: the shape lists grow
// past any fixed size. Both build a finite cage with a pocket per roller.
TEST_F(ShellCageTest, ExtremeFacetCountsStillBuildFinitePockets) {
  TBearingSizes thin = BearingSizes(10, 1.002, 0.998, 1, 5);
  thin.ElementCount = 10;
  const double rho = thin.PitchRadius - 0.35 * thin.ElementRadius;
  const double f = 2 * Pi * thin.PitchRadius / 24;
  const double h = Pi * rho / 10;
  ASSERT_EQ(std::nearbyint(2 * h / f), std::nearbyint(2 * (h - thin.ElementRadius) / f));
  const TBearingSizes few = ModelSizes(5, 3);
  const struct {
    TBearingSizes Sizes;
    int Facets;
  } cases[] = {{thin, 24}, {few, 100000}, {few, 0}, {few, -5}};
  for (const auto& c : cases) {
    gl.ClearLog();
    BuildShellCage(c.Sizes, 5, c.Facets, Yellow, 1);
    const std::vector<TracedStrip> strips = TracedStrips(gl);
    ASSERT_EQ(static_cast<int>(strips.size()), 6 + c.Sizes.ElementCount) << c.Facets;
    for (const TracedStrip& s : strips)
      for (const TracedVertex& v : s.Vertices) ASSERT_TRUE(Finite(v.P) && Finite(v.N)) << c.Facets;
  }
}

TEST_F(ShellCageTest, NoElementsNoGeometry) {
  TBearingSizes z = ModelSizes(0);
  z.ElementCount = 0;
  BuildShellCage(z, 0, 60, Yellow, 0);
  EXPECT_EQ(gl.Count(GlOp::Begin), 0);
  EXPECT_EQ(gl.CurrentColor()[0], FadedColor(Yellow, 0) & 0xFF);
}

TEST(CageToAxialTest, RadialOffsetBecomesHeightAndHeightARadialOffset) {
  const Vec3D v = CageToAxial({std::cos(0.4) * 10.35, std::sin(0.4) * 10.35, -0.5}, 10);
  ExpectNear(v, {10.5 * std::cos(0.4), 10.5 * std::sin(0.4), 0.35}, 1e-12);
}

// The bearing model's cage: 19 bars between 19 rollers.
class DiscCageTest : public TraceFixture {
 protected:
  const TBearingSizes Sizes = BearingSizes(0, 0.085, 0.505 * 0.085, 0.45 * 0.085, 6);
};

TEST_F(DiscCageTest, OneBarBetweenEveryTwoRollersGrippingThemFromOutside) {
  ASSERT_EQ(Sizes.ElementCount, 19);
  BuildBearingCage(Sizes, 6, 120, Yellow, 1);
  const std::vector<TracedStrip> strips = TracedStrips(gl);
  const int N = 19;
  // Flat faces 2 × N bars × 2 halves, the outer and the inner edge, N hole walls, the markers.
  ASSERT_EQ(static_cast<int>(strips.size()), 4 * N + 2 + N + 1);
  const TracedStrip& markers = strips.back();
  EXPECT_EQ(markers.Mode, GL_POINTS);
  EXPECT_EQ(markers.Vertices.size(), 2u * N);
  const double r = Sizes.ElementRadius;
  const double outer = Sizes.PitchRadius + r + Sizes.Step;
  const double half = Sizes.RibWidth / 2;
  double nearest = 1e9;
  for (std::size_t s = 0; s + 1 < strips.size(); ++s)
    for (const TracedVertex& v : strips[s].Vertices) {
      EXPECT_NEAR(std::fabs(v.P.Z), half, 1e-15);
      EXPECT_LE(AxisDistance(v.P), outer + 1e-15);
      for (int k = 0; k < N; ++k) {
        const double a = 2 * Pi * k / N;
        nearest = std::min(nearest, std::hypot(v.P.X - Sizes.PitchRadius * std::cos(a), v.P.Y - Sizes.PitchRadius * std::sin(a)));
      }
    }
  EXPECT_NEAR(nearest, r, 1e-12);  // touching the rollers, never inside them
  // Each bar's markers lie on its centre line, between two rollers.
  for (int k = 0; k < N; ++k)
    for (int m = 0; m < 2; ++m)
      EXPECT_NEAR(std::remainder(Azimuth(markers.Vertices[2 * k + m].P) - (2 * k + 1) * Pi / N, 2 * Pi), 0, 1e-12);
  // The markers draw over the filled disc, and the offset is gone afterwards.
  const std::vector<GlCall> offsets = Calls(GlOp::PolygonOffset);
  ASSERT_EQ(offsets.size(), 2u);
  EXPECT_EQ(offsets[0].Args[0], 1.0);
  EXPECT_EQ(offsets[1].Args[0], 0.0);
  ASSERT_EQ(Calls(GlOp::PointSize).size(), 1u);
  EXPECT_EQ(Calls(GlOp::PointSize)[0].Args[0], 3.0);
}

TEST_F(DiscCageTest, EdgeAndHoleNormals) {
  BuildDiscCage(Sizes, Yellow, 0);
  const std::vector<TracedStrip> strips = TracedStrips(gl);
  const int N = 19;
  ASSERT_EQ(static_cast<int>(strips.size()), 4 * N + 2 + N);  // no markers in the outline pass
  EXPECT_TRUE(Calls(GlOp::PolygonOffset).empty());
  for (const TracedVertex& v : strips[4 * N].Vertices)  // outer edge: away from the axis
    EXPECT_NEAR(VecDot(v.N, {v.P.X / AxisDistance(v.P), v.P.Y / AxisDistance(v.P), 0}), 1, 1e-12);
  const double holeRadius = 0.15 * Sizes.ElementRadius;
  for (int k = 0; k < N; ++k) {
    const double a = (2 * k + 1) * Pi / N;
    const double Rh = Sizes.PitchRadius + 0.667 * Sizes.ElementRadius;
    const Vec3D axis{Rh * std::cos(a), Rh * std::sin(a), 0};
    for (const TracedVertex& v : strips[4 * N + 2 + k].Vertices) {
      const Vec3D flat{v.P.X, v.P.Y, 0};
      EXPECT_NEAR(VecDistance(flat, axis), holeRadius, 1e-12);
      Vec3D inward;
      VecAddScaled(axis, flat, inward, -1);
      VecScale(inward, inward, 1 / holeRadius);
      ExpectNear(v.N, inward, 1e-9);
    }
  }
  EXPECT_EQ(gl.CurrentColor()[0], FadedColor(Yellow, 0) & 0xFF);
}

TEST_F(DiscCageTest, NoRollersNoDisc) {
  TBearingSizes z = Sizes;
  z.ElementCount = 0;
  BuildDiscCage(z, Yellow, 1);
  EXPECT_TRUE(gl.Log().empty());
}

}  // namespace BearingCagesTestFile
}  // namespace tavrix
