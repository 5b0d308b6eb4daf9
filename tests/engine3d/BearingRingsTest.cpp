#include "engine3d/BearingRings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine3d/PartParams.h"
#include "foundation/Angles.h"
#include "foundation/jvColor.h"
#include "tests/engine3d/TraceFixture.h"
#include "tests/engine3d/TraceStrips.h"

namespace tavrix {
namespace BearingRingsTestFile {

constexpr TColor Navy = 0x800000;
constexpr TColor Sky = 0xCC9932;

TBearingSizes Sizes(std::uint8_t Kind) { return BearingSizes(0, 11, 5.555, 4.95, Kind); }

bool Inside(const TRingProfile& Profile, double R, double Z) {
  bool inside = false;
  for (int i = 1, j = Profile.Last; i <= Profile.Last; j = i++) {
    const TMeridianPoint& a = Profile.P[i];
    const TMeridianPoint& b = Profile.P[j];
    if ((a.Z > Z) != (b.Z > Z) && R < a.R + (Z - a.Z) * (b.R - a.R) / (b.Z - a.Z)) inside = !inside;
  }
  return inside;
}

constexpr TBearingRing Rings[] = {TBearingRing::Inner, TBearingRing::Outer, TBearingRing::LooseRib};

TEST(BearingRingProfileTest, EveryKindHasItsSectionsAroundTheirReferencePoints) {
  const int points[7][3] = {{17, 17, 0}, {17, 17, 0}, {9, 10, 0}, {10, 8, 0}, {8, 10, 0}, {8, 10, 7}, {9, 17, 0}};
  for (std::uint8_t kind = 0; kind <= 6; ++kind) {
    const TBearingSizes z = Sizes(kind);
    const double height = kind == BearingAxialBall ? 4.95 : z.Width;  // the axial bearing spans the width passed
    for (int ring = 0; ring < 3; ++ring) {
      const TRingProfile p = BearingRingProfile(Rings[ring], kind, z);
      ASSERT_EQ(p.Last, points[kind][ring]) << int(kind) << " ring " << ring;
      if (p.Last == 0) continue;
      EXPECT_TRUE(Inside(p, p.P[0].R, p.P[0].Z)) << int(kind) << " ring " << ring;
      for (int i = 1; i <= p.Last; ++i) {
        EXPECT_GE(p.P[i].R, 5.555 - 1e-12);
        EXPECT_LE(p.P[i].R, 11 + 1e-12);
        EXPECT_LE(std::fabs(p.P[i].Z), height / 2 + 1e-12);
      }
    }
  }
}

// The balls run in grooves of their own radius about their centres on the pitch circle, in the
// middle plane: in both rings of the radial bearing and in both washers of the axial one, whose
// width here is not its radial section.
TEST(BearingRingProfileTest, BallGroovesFitTheBalls) {
  for (const std::uint8_t kind : {0, 1}) {
    const TBearingSizes z = BearingSizes(0, 11, 5.555, kind == 1 ? 3.0 : 4.95, kind);
    for (const TBearingRing ring : {TBearingRing::Inner, TBearingRing::Outer}) {
      const TRingProfile p = BearingRingProfile(ring, kind, z);
      for (int i = 5; i <= 15; ++i)  // the eleven groove points
        EXPECT_NEAR(std::hypot(p.P[i].R - z.PitchRadius, p.P[i].Z), z.ElementRadius, 1e-12)
            << int(kind) << " " << i;
    }
  }
}

// The rollers touch a raceway of each ring along their whole length between the ribs.
TEST(BearingRingProfileTest, RollerRacewaysTouchTheRollers) {
  for (std::uint8_t kind = 2; kind <= 6; ++kind) {
    const TBearingSizes z = Sizes(kind);
    const double halfLength = z.Width / 2 - z.RibWidth;
    for (const TBearingRing ring : {TBearingRing::Inner, TBearingRing::Outer}) {
      const TRingProfile p = BearingRingProfile(ring, kind, z);
      const double raceway = z.PitchRadius + (ring == TBearingRing::Inner ? -1 : 1) * z.ElementRadius;
      double covered = 0;
      for (int i = 1; i <= p.Last; ++i) {
        const TMeridianPoint& a = p.P[i];
        const TMeridianPoint& b = p.P[i == p.Last ? 1 : i + 1];
        if (std::fabs(a.R - raceway) < 1e-12 && std::fabs(b.R - raceway) < 1e-12)
          covered += std::max(0.0, std::min(std::max(a.Z, b.Z), halfLength) - std::max(std::min(a.Z, b.Z), -halfLength));
      }
      // The full-complement bearing's outer ring leaves a groove of the rib width for the disc cage.
      const bool groove = kind == BearingFullRollers && ring == TBearingRing::Outer;
      EXPECT_NEAR(covered, 2 * halfLength - (groove ? z.RibWidth : 0), 1e-12) << int(kind);
    }
  }
}

using RevolveProfileTest = TraceFixture;

// Every band's normals point out of the ring's material: the rib walls and groove walls facing the
// reference point are turned round by their sign.
TEST_F(RevolveProfileTest, NormalsPointOutOfEveryRing) {
  for (std::uint8_t kind = 0; kind <= 6; ++kind)
    for (const TBearingRing ring : Rings) {
      const TRingProfile p = BearingRingProfile(ring, kind, Sizes(kind));
      if (p.Last == 0) continue;
      gl.ClearLog();
      RevolveProfile(p, 12, Navy, Sky, 1);
      const std::vector<TracedStrip> strips = TracedStrips(gl);
      ASSERT_EQ(static_cast<int>(strips.size()), p.Last) << int(kind);  // closed by a copy of point 1
      for (int i = 1; i <= p.Last; ++i) {
        const TMeridianPoint& a = p.P[i];
        const TMeridianPoint& b = p.P[i == p.Last ? 1 : i + 1];
        const double length = std::hypot(b.R - a.R, b.Z - a.Z);
        // The band's outward normal in the meridian plane, tried against the section.
        double nR = (b.Z - a.Z) / length;
        double nZ = -(b.R - a.R) / length;
        if (Inside(p, (a.R + b.R) / 2 + 1e-6 * nR, (a.Z + b.Z) / 2 + 1e-6 * nZ)) {
          nR = -nR;
          nZ = -nZ;
        }
        for (const TracedVertex& v : strips[i - 1].Vertices) {
          const double phi = Azimuth(v.P);
          const double radial = v.N.X * std::cos(phi) + v.N.Y * std::sin(phi);
          EXPECT_GT(radial * nR + v.N.Z * nZ, 0.99) << "kind " << int(kind) << " band " << i;
        }
      }
    }
}

TEST_F(RevolveProfileTest, OneFacetInTheMixOfMarkAndBody) {
  const TRingProfile p = BearingRingProfile(TBearingRing::Inner, 5, Sizes(5));
  const struct {
    int Facets;
    int Pass;
    TColor Mark;
    int H;
  } cases[] = {{120, 1, Sky, 60}, {60, 0, Sky, 30}, {7, 1, Sky, 4}, {9, 1, Sky, 4}, {120, 1, NoPartColor, 60}};
  for (const auto& c : cases) {
    gl.ClearLog();
    RevolveProfile(p, c.Facets, Navy, c.Mark, c.Pass);
    const TColor body = FadedColor(Navy, c.Pass);
    const TColor mix = BlendColor(2, 4, FadedColor(c.Mark == NoPartColor ? Navy : c.Mark, c.Pass), body);
    const double step = 2 * Pi / c.Facets;
    for (const TracedStrip& s : TracedStrips(gl)) {
      ASSERT_EQ(s.Vertices.size(), 2u * (c.Facets + 1) + 4);
      for (std::size_t k = 0; k < s.Vertices.size(); ++k) {
        const TracedVertex& v = s.Vertices[k];
        const double j = std::fmod(Azimuth(v.P) / step + c.Facets, c.Facets);
        const bool mixed = v.Color == mix && mix != body;
        if (mixed) {
          EXPECT_TRUE(std::fabs(j - c.H) < 1e-9 || std::fabs(j - c.H - 1) < 1e-9) << c.Facets << " " << j;
        } else {
          EXPECT_EQ(v.Color, body);
        }
      }
      // The facet from H to H + 1 is drawn in the mix at both its edges.
      const std::size_t first = 2 * c.H + 2;  // the second sending at H
      EXPECT_EQ(s.Vertices[first].Color, mix);
      EXPECT_EQ(s.Vertices[first + 2].Color, mix);
      EXPECT_EQ(s.Vertices[first + 4].Color, body);
    }
  }
  gl.ClearLog();
  RevolveProfile(p, 0, Navy, Sky, 1);
  EXPECT_TRUE(gl.Log().empty());
}

}  // namespace BearingRingsTestFile
}  // namespace tavrix
