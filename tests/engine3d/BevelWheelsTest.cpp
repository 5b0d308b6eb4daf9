#include "engine3d/BevelWheels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine3d/CommandRecorder.h"
#include "foundation/Angles.h"
#include "tests/engine3d/TraceFixture.h"
#include "tests/engine3d/TraceStrips.h"

namespace tavrix {
namespace BevelWheelsTestFile {

constexpr TColor Blue = 0xFF0000;
constexpr TColor Green = 0x00FF00;

// The gear of the examples: z 20, Rp 10, δ π/4, m 1, b 4; H = 10, L = 10·√2.
struct Gear {
  double ToothCount = 20;
  double PitchRadius = 10;
  double ConeAngle = Pi / 4;
  double RimRadius = 3;
  double Module = 1;
  double FaceWidth = 4;
  double Phase = 0;
  double FirstDepth = -1;
  double BodyDepth = -1;
  TColor Color = Blue;
  TColor Color2 = Blue;
  const char* Label = "";
  const char* Options = "";
};

struct Heights {
  double Small = -99;
  double Large = -99;
};

Heights DrawBevel(const Gear& G) {
  Heights h;
  DrawBevelGear(h.Small, h.Large, G.Color, G.ToothCount, G.PitchRadius, G.ConeAngle, G.RimRadius, G.Module,
                G.FaceWidth, G.Phase, G.FirstDepth, G.BodyDepth, G.Color2, G.Label, G.Options);
  return h;
}

Heights DrawCone(const Gear& G) {
  Heights h;
  DrawConeWheel(h.Small, h.Large, G.Color, G.ToothCount, G.PitchRadius, G.ConeAngle, G.RimRadius, G.Module,
                G.FaceWidth, G.Phase, G.FirstDepth, G.BodyDepth, G.Color2, G.Label, G.Options);
  return h;
}

// Strips of a wheel with Z teeth and a bore, in drawing order.
struct Sections {
  int Z;
  int BodySmall() const { return 0; }    // 2 strips
  int BodyLarge() const { return 2; }    // 2 strips
  int Bore() const { return 4; }         // 2 strips
  int FacesSmall() const { return 6; }   // 2 per tooth
  int FacesLarge() const { return 6 + 2 * Z; }
  int Flanks() const { return 6 + 4 * Z; }  // 1 + 2Z strips
  int Total() const { return 7 + 6 * Z; }
};

double Scale(const Gear& G, double s) {
  const double L = G.PitchRadius / std::sin(G.ConeAngle);
  return (L + s) / L;
}

// Height and radius of the back-cone point at depth D, slid by s.
double ConeZ(const Gear& G, double D, double s) {
  return (G.PitchRadius / std::tan(G.ConeAngle) + D * std::sin(G.ConeAngle)) * Scale(G, s);
}
double ConeR(const Gear& G, double D, double s) {
  return (G.PitchRadius - D * std::cos(G.ConeAngle)) * Scale(G, s);
}

std::vector<TracedVertex> Flatten(const std::vector<TracedStrip>& Strips, int First, int Count) {
  std::vector<TracedVertex> all;
  for (int i = First; i < First + Count; ++i)
    all.insert(all.end(), Strips[i].Vertices.begin(), Strips[i].Vertices.end());
  return all;
}

using BevelGearTest = TraceFixture;

TEST_F(BevelGearTest, BodyFacesBoreAndTeethFollowThePitchCone) {
  const Gear g;
  const Heights h = DrawBevel(g);
  const std::vector<TracedStrip> strips = TracedStrips(gl);
  const Sections sec{20};
  ASSERT_EQ(static_cast<int>(strips.size()), sec.Total());
  for (const TracedStrip& s : strips) EXPECT_EQ(s.Mode, GL_QUAD_STRIP);

  // Body depth 2.5 along the back cone; the small ends scaled by 0.8586, the large ends by 1.1414.
  EXPECT_NEAR(Scale(g, -2), 0.8586, 1e-4);
  EXPECT_NEAR(h.Small, (10 + 2.5 * std::sqrt(0.5)) * Scale(g, -2), 1e-12);
  EXPECT_NEAR(h.Large, (10 + 2.5 * std::sqrt(0.5)) * Scale(g, 2), 1e-12);
  for (const TracedVertex& v : Flatten(strips, sec.BodySmall(), 2)) {
    EXPECT_NEAR(v.P.Z, h.Small, 1e-12);
    ExpectNear(v.N, {0, 0, -1}, 1e-15);
  }
  for (const TracedVertex& v : Flatten(strips, sec.BodyLarge(), 2)) {
    EXPECT_NEAR(v.P.Z, h.Large, 1e-12);
    ExpectNear(v.N, {0, 0, 1}, 1e-15);
  }
  // The bore joins the two faces at radius 3, its normals towards the axis.
  for (const TracedVertex& v : Flatten(strips, sec.Bore(), 2)) {
    EXPECT_NEAR(AxisDistance(v.P), 3, 1e-12);
    EXPECT_TRUE(std::fabs(v.P.Z - h.Small) < 1e-12 || std::fabs(v.P.Z - h.Large) < 1e-12) << v.P.Z;
    EXPECT_NEAR((v.N.X * v.P.X + v.N.Y * v.P.Y) / 3, -1, 1e-4);
  }

  // Every flank vertex lies on the tip cone or the root cone, and the teeth converge on the apex:
  // each point's small-end and large-end vertices lie on one ray, b/L apart in proportion.
  const std::vector<TracedVertex> flanks = Flatten(strips, sec.Flanks(), 1 + 2 * 20);
  const double tipSlope = ConeR(g, -1, 0) / ConeZ(g, -1, 0);
  const double rootSlope = ConeR(g, 1.25, 0) / ConeZ(g, 1.25, 0);
  double largest = 0;
  double smallest = 1e9;
  for (std::size_t i = 0; i + 1 < flanks.size(); i += 2) {
    const Vec3D& small = flanks[i].P;
    const Vec3D& large = flanks[i + 1].P;
    const double slope = AxisDistance(small) / small.Z;
    EXPECT_TRUE(std::fabs(slope - tipSlope) < 1e-12 || std::fabs(slope - rootSlope) < 1e-12) << slope;
    EXPECT_NEAR(VecDistance(large, ZeroVec) / VecDistance(small, ZeroVec), Scale(g, 2) / Scale(g, -2), 1e-12);
    EXPECT_NEAR(Azimuth(large), Azimuth(small), 1e-12);
    largest = std::max({largest, AxisDistance(small), AxisDistance(large)});
    smallest = std::min({smallest, AxisDistance(small), AxisDistance(large)});
  }
  EXPECT_NEAR(largest, ConeR(g, -1, 2), 1e-12);     // tip at the large end
  EXPECT_NEAR(smallest, ConeR(g, 1.25, -2), 1e-12);  // root at the small end
}

TEST_F(BevelGearTest, ToothCountFromTheTipVertices) {
  for (const double z : {20.0, 13.0, 7.0}) {
    gl.ClearLog();
    Gear g;
    g.ToothCount = z;
    g.Phase = 0.1;
    DrawBevel(g);
    const double tipSlope = ConeR(g, -1, 0) / ConeZ(g, -1, 0);
    const double pitch = 2 * Pi / z;
    std::set<int> teeth;
    for (const Vec3D& v : gl.EyeVertices()) {
      if (std::fabs(AxisDistance(v) / v.Z - tipSlope) > 1e-9) continue;
      const double inPitches = (Azimuth(v) - g.Phase) / pitch;
      const double nearest = std::round(inPitches);
      if (std::fabs(inPitches - nearest) > 1.0 / 8 + 1e-9) continue;  // the tip spine of the end faces
      teeth.insert(static_cast<int>(std::lround(nearest + z)) % static_cast<int>(z));
    }
    EXPECT_EQ(teeth.size(), static_cast<std::size_t>(z));
  }
}

// Per pitch the flank strip emits outline points 1, 2, 3 | 3, 4, 5 | 5, 6, 7 with the normal of the
// face towards the listed neighbour: root land, left flank, tip land, right flank.
enum Face { RootLand, LeftFlank, TipLand, RightFlank };
constexpr Face EmissionFaces[] = {RootLand, RootLand, LeftFlank, TipLand, TipLand, TipLand,
                                  RightFlank, RightFlank, RootLand};

TEST_F(BevelGearTest, FlankNormalsPointOutOfTheMaterial) {
  for (const bool internal : {false, true}) {
    gl.ClearLog();
    Gear g;
    g.RimRadius = internal ? 12 : 3;
    DrawBevel(g);
    const std::vector<TracedStrip> strips = TracedStrips(gl);
    const Sections sec{20};
    const std::vector<TracedVertex> flanks = Flatten(strips, sec.Flanks(), 1 + 2 * 20);
    ASSERT_EQ(flanks.size(), 20u * 9 * 2);
    const double S = internal ? -1 : 1;
    for (std::size_t i = 0; i < flanks.size(); ++i) {
      const TracedVertex& v = flanks[i];
      const Face face = EmissionFaces[(i / 2) % 9];
      const double a = Azimuth(v.P);
      // Out of the pitch cone, and along the circle towards increasing angle.
      const Vec3D out{std::cos(g.ConeAngle) * std::cos(a), std::cos(g.ConeAngle) * std::sin(a), -std::sin(g.ConeAngle)};
      const Vec3D along{-std::sin(a), std::cos(a), 0};
      EXPECT_NEAR(VecDistance(v.N, ZeroVec), 1, 1e-9);
      switch (face) {
        case RootLand:
        case TipLand:
          EXPECT_GT(S * VecDot(v.N, out), 0.9) << internal << " " << i;
          break;
        case LeftFlank:  // away from the tooth centre, which lies at the larger angle
          EXPECT_LT(VecDot(v.N, along), -0.5) << internal << " " << i;
          break;
        case RightFlank:
          EXPECT_GT(VecDot(v.N, along), 0.5) << internal << " " << i;
          break;
      }
    }
  }
}

TEST_F(BevelGearTest, TheFirstDepthDeepensTheLeftHalfOfEveryPitch) {
  Gear g;
  g.FirstDepth = 3;
  g.BodyDepth = 2;
  const Heights h = DrawBevel(g);
  EXPECT_NEAR(h.Small, ConeZ(g, 3, -2), 1e-12);
  EXPECT_NEAR(h.Large, ConeZ(g, 3, 2), 1e-12);
  const std::vector<TracedStrip> strips = TracedStrips(gl);
  // Body face: rim samples (each followed by its bore projection) alternate depth 3 and depth 2.
  const std::vector<TracedVertex> face = Flatten(strips, 0, 2);
  int index = 0;
  for (std::size_t i = 0; i < face.size(); i += 2) {
    if (i == 8) continue;  // the second sample of pitch 1, again after the colour break
    EXPECT_NEAR(face[i].P.Z, ConeZ(g, index % 2 == 0 ? 3 : 2, -2), 1e-12) << i;
    EXPECT_NEAR(AxisDistance(face[i].P), ConeR(g, index % 2 == 0 ? 3 : 2, -2), 1e-12) << i;
    ++index;
  }
  // A tooth's end face: the left strip reaches depth 3 on its spine, the right strip depth 2.
  const Sections sec{20};
  const TracedStrip& left = strips[sec.FacesSmall()];
  const TracedStrip& right = strips[sec.FacesSmall() + 1];
  ASSERT_EQ(left.Vertices.size(), 6u);
  EXPECT_NEAR(left.Vertices[1].P.Z, ConeZ(g, 3, -2), 1e-12);
  EXPECT_NEAR(right.Vertices[1].P.Z, ConeZ(g, 2, -2), 1e-12);
}

TEST_F(BevelGearTest, AFlatConeDrawsNothingAndKeepsTheHeights) {
  Gear g;
  g.ConeAngle = 0.0005;
  g.Label = "x";
  const Heights h = DrawBevel(g);
  EXPECT_TRUE(gl.Log().empty());
  EXPECT_EQ(h.Small, -99);
  EXPECT_EQ(h.Large, -99);
}

TEST_F(BevelGearTest, WithoutABoreTheBodyFacesAreDiscs) {
  Gear g;
  g.RimRadius = 0;
  DrawBevel(g);
  const std::vector<TracedStrip> strips = TracedStrips(gl);
  ASSERT_EQ(static_cast<int>(strips.size()), Sections{20}.Total() - 2);
  const std::vector<TracedVertex> face = Flatten(strips, 0, 4);
  for (std::size_t i = 1; i < face.size(); i += 2) EXPECT_NEAR(AxisDistance(face[i].P), 0, 1e-12);
}

TEST_F(BevelGearTest, LabelsBesideToothZeroAtTheChosenEnds) {
  const struct {
    const char* Options;
    std::vector<double> Ends;  // s of each label, in order
  } cases[] = {
      {"", {-2, 2}}, {"rem0ONLY", {-2}}, {"Rem1only", {2}}, {"Rem0only, Rem1only", {}},
  };
  for (const auto& c : cases) {
    gl.ClearLog();
    Gear g;
    g.Label = "Z1";
    g.Options = c.Options;
    g.Phase = 0.3;
    DrawBevel(g);
    const std::vector<GlCall> raster = Calls(GlOp::RasterPos);
    ASSERT_EQ(raster.size(), c.Ends.size()) << c.Options;
    for (std::size_t i = 0; i < raster.size(); ++i) {
      const double s = c.Ends[i];
      const double R = ConeR(g, 1.25, s);  // the root point of tooth 0
      ExpectNear(raster[i].Eye, {R * std::cos(0.3), R * std::sin(0.3), ConeZ(g, 1.25, s) + (s < 0 ? -2 : 2)}, 1e-12);
    }
  }
}

// Tooth 0 and the stretch next to it carry Color2; no surface in Color is drawn over them.
TEST_F(BevelGearTest, MarkerColoursOfToothZero) {
  Gear g;
  g.Color = Blue;
  g.Color2 = Green;
  DrawBevel(g);
  const std::vector<TracedStrip> strips = TracedStrips(gl);
  const Sections sec{20};
  const double p = 2 * Pi / 20;
  const double eps = 1e-9;
  const auto check = [&](int First, int Count, double From, double To, const char* What) {
    for (const TracedVertex& v : Flatten(strips, First, Count)) {
      const double a = Azimuth(v.P);
      if (v.Color == Green) {
        EXPECT_TRUE(a > From - eps && a < To + eps) << What << " " << a;
      } else {
        EXPECT_EQ(v.Color, Blue);
        EXPECT_FALSE(a > From + eps && a < To - eps) << What << " " << a;
      }
    }
  };
  check(sec.BodySmall(), 4, -p, p / 2, "body faces");  // the first 1.5 pitches
  check(sec.Bore(), 2, -p / 2, p / 2, "bore");
  check(sec.Flanks(), 1 + 2 * 20, -p / 2, p / 2, "flanks");
  for (const int first : {sec.FacesSmall(), sec.FacesLarge()})
    for (int t = 0; t < 20; ++t)
      for (const TracedVertex& v : Flatten(strips, first + 2 * t, 2)) EXPECT_EQ(v.Color, t == 0 ? Green : Blue);
}

using ConeWheelTest = TraceFixture;

TEST_F(ConeWheelTest, BodyDepthAtEachEnd) {
  const struct {
    double First;
    double Body;
    double SmallDepth;
    double LargeDepth;
  } cases[] = {
      {-1, -1, 3.5, 3.5},  // 1.75·m at least
      {4.5, 6, 4.5, 6},    // between −1.25·m and BodyDepth
      {-3, 6, 6, 6},       // below −1.25·m
      {1, 6, 3.5, 6},
      {7, 6, 6, 6},        // above BodyDepth
  };
  for (const auto& c : cases) {
    Gear g;
    g.ConeAngle = Pi / 3;
    g.Module = 2;
    g.FirstDepth = c.First;
    g.BodyDepth = c.Body;
    const Heights h = DrawCone(g);
    EXPECT_NEAR(h.Small, ConeZ(g, c.SmallDepth, -2), 1e-12) << c.First << " " << c.Body;
    EXPECT_NEAR(h.Large, ConeZ(g, c.LargeDepth, 2), 1e-12) << c.First << " " << c.Body;
  }
}

// δ = 2π/3 with depths 4 and 2 has the shape of δ = π/3 with depths 2 and 4 turned by half a turn;
// its body end faces and flanks face the other way, the bore and the teeth's end faces do not.
TEST_F(ConeWheelTest, AnObtuseConeTurnsTheWheelOver) {
  Gear turned;
  turned.ConeAngle = 2 * Pi / 3;
  turned.FirstDepth = 4;
  turned.BodyDepth = 2;
  const Heights ht = DrawCone(turned);
  const std::vector<TracedStrip> a = TracedStrips(gl);
  gl.ClearLog();
  Gear plain = turned;
  plain.ConeAngle = Pi / 3;
  plain.FirstDepth = 2;
  plain.BodyDepth = 4;
  plain.Phase = Pi;
  const Heights hp = DrawCone(plain);
  const std::vector<TracedStrip> b = TracedStrips(gl);
  EXPECT_NEAR(ht.Small, hp.Small, 1e-12);
  EXPECT_NEAR(ht.Large, hp.Large, 1e-12);
  EXPECT_LT(ht.Small, ht.Large);
  EXPECT_NEAR(ht.Small, ConeZ(plain, 2, -2), 1e-12);
  EXPECT_NEAR(ht.Large, ConeZ(plain, 4, 2), 1e-12);
  const Sections sec{20};
  ASSERT_EQ(static_cast<int>(a.size()), sec.Total());
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    const bool reversed = static_cast<int>(i) < sec.Bore() || static_cast<int>(i) >= sec.Flanks();
    ASSERT_EQ(a[i].Vertices.size(), b[i].Vertices.size());
    for (std::size_t k = 0; k < a[i].Vertices.size(); ++k) {
      ExpectNear(a[i].Vertices[k].P, b[i].Vertices[k].P, 1e-9);
      Vec3D n = b[i].Vertices[k].N;
      if (reversed) VecScale(n, n, -1);
      ExpectNear(a[i].Vertices[k].N, n, 1e-9);
    }
  }
}

TEST_F(ConeWheelTest, ToothEndFacesAreTwoStripsBesideTheTipCentre) {
  Gear g;
  g.ConeAngle = Pi / 3;
  g.FirstDepth = 3;
  g.BodyDepth = 3;
  DrawCone(g);
  const std::vector<TracedStrip> strips = TracedStrips(gl);
  const Sections sec{20};
  const double q = Pi / 80;
  const double body = ConeR(g, 3, -2);
  const double tip = ConeR(g, -1, -2);
  // Rows 1..3 and rows 5..7 of the outline, each with its spine point: the gap's root with the
  // body edge, the flank's root with the body below the tooth centre, the tip corner with the tip.
  const struct {
    double FirstAzimuth, FirstSpineRadius, LastAzimuth, LastSpineRadius;
  } halves[] = {{-4 * q, body, -q, tip}, {q, tip, 4 * q, body}};
  for (int half = 0; half < 2; ++half) {
    const TracedStrip& s = strips[sec.FacesSmall() + half];
    ASSERT_EQ(s.Vertices.size(), 6u);
    EXPECT_NEAR(Azimuth(s.Vertices[0].P), halves[half].FirstAzimuth, 1e-12);
    EXPECT_NEAR(AxisDistance(s.Vertices[1].P), halves[half].FirstSpineRadius, 1e-12);
    EXPECT_NEAR(Azimuth(s.Vertices[4].P), halves[half].LastAzimuth, 1e-12);
    EXPECT_NEAR(AxisDistance(s.Vertices[5].P), halves[half].LastSpineRadius, 1e-12);
    for (const TracedVertex& v : s.Vertices) {
      // Along the ray from the apex, away from the small end's face (towards the apex).
      Vec3D towardsApex;
      VecScale(v.P, towardsApex, -1 / VecDistance(v.P, ZeroVec));
      ExpectNear(v.N, towardsApex, 1e-9);
    }
  }
}

// Two bevel gears of a right-angled pair, their pitch cones touching at the common apex as a model
// places them, turned together through a pitch. Their teeth are cones from that apex with the same
// cone distance, so it suffices to compare directions: no outline direction of one gear may lie
// inside the other's material, measured as an arc at the outline point's distance from the apex.
class BevelPairTest : public TraceFixture {
 protected:
  static constexpr int Z1 = 20;
  static constexpr int Z2 = 30;

  // Flank vertices of the two gears in the recording frame, the second gear's axis along +x.
  void RecordPair(double Turn, double Offset) {
    const double d1 = std::atan2(Z1, Z2);
    ClearRecording();
    StartRecording();
    double small = 0;
    double large = 0;
    DrawBevelGear(small, large, Blue, Z1, Z1 / 2.0, d1, 3, 1, 4, Turn, -1, -1, Blue, "", "");
    const int split = RecBuffer.Count;
    Gl().PushMatrix();
    Gl().Rotatef(90, 0, 1, 0);
    DrawBevelGear(small, large, Blue, Z2, Z2 / 2.0, Pi / 2 - d1, 3, 1, 4,
                  Pi + Pi / Z2 - Turn * Z1 / Z2 + Offset, -1, -1, Blue, "", "");
    Gl().PopMatrix();
    StopRecording();
    first = FlankVertices(1, split, Z1);
    second.clear();
    for (const Vec3D& v : FlankVertices(split + 1, RecBuffer.Count, Z2)) second.push_back({-v.Z, v.Y, v.X});
  }

  // The vertices of the last 1 + 2Z strips between two entries, in order.
  static std::vector<Vec3D> FlankVertices(int First, int Last, int Z) {
    std::vector<std::vector<Vec3D>> strips;
    for (int i = First; i <= Last; ++i) {
      const GLRecEntry& e = RecBuffer.Entries[i];
      if (e.Kind <= 9) strips.emplace_back();
      if (e.Kind == RecKindVertex) strips.back().push_back({e.X, e.Y, e.Z});
    }
    std::vector<Vec3D> flanks;
    for (std::size_t s = strips.size() - (1 + 2 * Z); s < strips.size(); ++s)
      flanks.insert(flanks.end(), strips[s].begin(), strips[s].end());
    return flanks;
  }

  struct Direction {
    double Azimuth;
    double Colatitude;  // from the gear's axis
    double Distance;    // from the apex
  };

  static Direction DirectionOf(const Vec3D& P) {
    return {std::atan2(P.Y, P.X), std::atan2(std::hypot(P.X, P.Y), P.Z), VecDistance(P, ZeroVec)};
  }

  // The large-end outline, each segment sampled, as directions.
  static std::vector<Direction> Outline(const std::vector<Vec3D>& Flanks) {
    std::vector<Direction> ring;
    for (std::size_t i = 1; i + 2 < Flanks.size(); i += 2)
      for (int j = 0; j < 8; ++j) {
        Vec3D p;
        VecLerp(Flanks[i], Flanks[i + 2], p, j / 8.0);
        ring.push_back(DirectionOf(p));
      }
    return ring;
  }

  // Colatitude of the outline at an azimuth; the outline runs round the axis once.
  static double OutlineColatitude(const std::vector<Direction>& Ring, double Azimuth) {
    for (std::size_t i = 0; i < Ring.size(); ++i) {
      const Direction& u = Ring[i];
      const Direction& v = Ring[(i + 1) % Ring.size()];
      const double span = std::remainder(v.Azimuth - u.Azimuth, 2 * Pi);
      const double along = std::remainder(Azimuth - u.Azimuth, 2 * Pi);
      if (span > 0 ? along >= 0 && along <= span : span < 0 && along <= 0 && along >= span) {
        const double t = span == 0 ? 0 : along / span;
        return u.Colatitude + t * (v.Colatitude - u.Colatitude);
      }
    }
    return 0;
  }

  // Deepest reach of the intruder's outline into the owner's material (external teeth: nearer
  // the owner's axis than its outline), both in the owner's frame.
  static double Reach(const std::vector<Vec3D>& Owner, const std::vector<Vec3D>& Intruder) {
    const std::vector<Direction> ring = Outline(Owner);
    double deepest = 0;
    for (const Direction& d : Outline(Intruder))
      deepest = std::max(deepest, (OutlineColatitude(ring, d.Azimuth) - d.Colatitude) * d.Distance);
    return deepest;
  }

  double DeepestReach() const {
    std::vector<Vec3D> secondInFirst;
    for (const Vec3D& v : second) secondInFirst.push_back({v.Z, v.Y, -v.X});
    std::vector<Vec3D> firstInSecond;
    for (const Vec3D& v : first) firstInSecond.push_back({-v.Z, v.Y, v.X});
    return std::max(Reach(first, secondInFirst), Reach(second, firstInSecond));
  }

  std::vector<Vec3D> first;   // gear 1 in its own frame (the recording frame)
  std::vector<Vec3D> second;  // gear 2 in its own frame
};

TEST_F(BevelPairTest, MeshingBevelGearsAtMostGraze) {
  double deepest = 0;
  for (int step = 0; step <= 8; ++step) {
    RecordPair(step * (2 * Pi / Z1) / 8, 0);
    deepest = std::max(deepest, DeepestReach());
  }
  EXPECT_LE(deepest, 0.1);  // straight flanks are not conjugate: the tip corners graze, as on spur wheels
  // The test sees a collision: half a pitch off, tooth meets tooth.
  RecordPair(0, Pi / Z2);
  EXPECT_GT(DeepestReach(), 1.0);
}

}  // namespace BevelWheelsTestFile
}  // namespace tavrix
