#include "engine3d/ToothedWheels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "engine3d/PartParams.h"
#include "foundation/Angles.h"
#include "tests/engine3d/TraceFixture.h"
#include "tests/engine3d/TraceStrips.h"

namespace tavrix {
namespace ToothedWheelsTestFile {

constexpr TColor Blue = 0xFF0000;
constexpr TColor Red = 0x0000FF;

// The wheel of the examples: z 20, Rp 10, m 1, b 4, bore 5.
struct Wheel {
  int Slices = 1;
  int Sections = 1;
  double ToothCount = 20;
  double PitchRadius = 10;
  double HelixAngle = 0;
  double RimRadius = 5;
  double Module = 1;
  double FaceWidth = 4;
  double Phase = 0;
  TColor Color = Blue;
  TColor Color2 = Blue;
  const char* Label = "";
  const char* Options = "";

  void Draw() const {
    DrawGearWheel(Slices, Sections, Color, ToothCount, PitchRadius, HelixAngle, RimRadius, Module, FaceWidth, Phase,
                  Color2, Label, Options);
  }
  bool Internal() const { return RimRadius > PitchRadius; }
  double Root() const { return PitchRadius - (Internal() ? -1.25 : 1.25) * Module; }
  double Tip() const { return PitchRadius + (Internal() ? -1.0 : 1.0) * Module; }
};

// Strips in drawing order: the rim ring (two strips a band), two per tooth and end, then the
// flanks (one strip a band plus two breaks a tooth).
struct Layout {
  int Teeth, Sections, Slices;
  bool Rim;
  int RimStrips() const { return Rim ? 2 * Sections : 0; }
  int FacesStart(int End) const { return RimStrips() + End * 2 * Teeth; }
  int FlanksStart() const { return RimStrips() + 4 * Teeth; }
  int Total() const { return FlanksStart() + Slices * (1 + 2 * Teeth); }
};

std::vector<TracedVertex> Flatten(const std::vector<TracedStrip>& Strips, int First, int Count) {
  std::vector<TracedVertex> all;
  for (int i = First; i < First + Count; ++i)
    all.insert(all.end(), Strips[i].Vertices.begin(), Strips[i].Vertices.end());
  return all;
}

std::vector<TracedVertex> All(const std::vector<TracedStrip>& Strips) {
  return Flatten(Strips, 0, static_cast<int>(Strips.size()));
}

// The outline radius of the straight-flank tooth at angle A from a tooth's centre: the tip land
// over ±p/8, straight flanks to the root land at ±3p/8.
double OutlineRadius(const Wheel& W, double A) {
  const double p = 2 * Pi / W.ToothCount;
  const double q = p / 8;
  A = std::fabs(A - p * std::nearbyint(A / p));
  if (A <= q) return W.Tip();
  if (A >= 3 * q) return W.Root();
  return W.Tip() + (W.Root() - W.Tip()) * (A - q) / (2 * q);
}

// Whether P lies in the wheel's material (boundary included), with the helical twist at the height
// TwistZ taken off first.
bool InMaterial(const Wheel& W, const Vec3D& P, double TwistZ) {
  constexpr double tol = 1e-9;
  const double b = W.FaceWidth;
  if (std::fabs(P.Z) > b / 2 + 1e-5) return false;  // a spur flank's normal leans a hair off the end plane
  const double twist = std::tan(W.HelixAngle) * TwistZ / W.PitchRadius;
  const double r = AxisDistance(P);
  const double outline = OutlineRadius(W, Azimuth(P) - W.Phase - twist);
  if (W.Internal()) return r <= W.RimRadius + tol && r >= outline - 1e-6;
  return r >= W.RimRadius - tol && r <= outline + 1e-6;
}

using ToothedWheelTest = TraceFixture;

TEST(GearOptionsTest, HerringboneBandCountsAndLabels) {
  const struct {
    int Slices, Sections;
    const char* Options;
    int ExpectSlices, ExpectSections;
    bool Arrow, DblArrow;
  } cases[] = {
      {1, 1, "", 1, 1, false, false},
      {3, 1, "Arrow", 4, 4, true, false},       // an odd count goes up by one
      {2, 7, "Pfeil", 2, 2, true, false},       // an even count stays
      {1, 1, "DblArrow", 4, 4, false, true},    // at least four; "DblArrow" holds "Arrow"
      {6, 1, "doppelw", 8, 8, false, true},     // the nearest multiple of four, halves upwards
      {10, 1, "DblArrow", 12, 12, false, true},
      {0, 0, "Arrow", 0, 0, true, false},       // no bands stays none
      {INT_MAX, INT_MAX, "", MaxGearBands, MaxGearBands, false, false},
      {INT_MAX, 1, "DblArrow", 1004, 1004, false, true},  // capped before the rounding up
  };
  for (const auto& c : cases) {
    const TGearOptions o = ReadGearOptions(c.Slices, c.Sections, "", c.Options);
    EXPECT_EQ(o.Slices, c.ExpectSlices) << c.Options << " " << c.Slices;
    EXPECT_EQ(o.Sections, c.ExpectSections) << c.Options << " " << c.Slices;
    EXPECT_EQ(o.Arrow, c.Arrow) << c.Options;
    EXPECT_EQ(o.DblArrow, c.DblArrow) << c.Options;
  }
  EXPECT_TRUE(ReadGearOptions(1, 1, "", "Kupplung").Coupling);
  EXPECT_FALSE(ReadGearOptions(1, 1, "", "Glo_boid").Globoid);
  EXPECT_TRUE(ReadGearOptions(1, 1, "", "Spokes").Spoke);

  const struct {
    const char* Options;
    const char* Label0;
    const char* Label1;
  } labels[] = {{"", "Z1", "Z1"}, {"Rem0only", "Z1", ""}, {"Rem1only", "", "Z1"}, {"Rem0only, Rem1only", "", ""}};
  for (const auto& c : labels) {
    const TGearOptions o = ReadGearOptions(1, 1, "Z1", c.Options);
    EXPECT_EQ(o.Label0, c.Label0) << c.Options;
    EXPECT_EQ(o.Label1, c.Label1) << c.Options;
  }
}

// Spur, internal and helical wheels: strips as laid out, the face width, tip and root radii, the
// tooth count from the tip lands, and every normal pointing out of the material.
TEST_F(ToothedWheelTest, SpurInternalAndHelicalWheelsHaveTheirTeethRadiiAndOutwardNormals) {
  Wheel internal;
  internal.RimRadius = 12;
  Wheel helical;
  helical.HelixAngle = 20 * Pi / 180;
  helical.Slices = 8;
  helical.Sections = 8;
  helical.ToothCount = 23;
  helical.PitchRadius = 11.5;
  Wheel bare;
  bare.RimRadius = 0;
  Wheel phased;
  phased.Phase = 0.3;
  phased.ToothCount = 13;
  phased.PitchRadius = 6.5;
  phased.RimRadius = 2;
  for (const Wheel& w : {Wheel{}, internal, helical, bare, phased}) {
    gl.ClearLog();
    w.Draw();
    const std::vector<TracedStrip> strips = TracedStrips(gl);
    const int teeth = static_cast<int>(w.ToothCount);
    const Layout lay{teeth, w.Sections, w.Slices, w.RimRadius > 1e-6};
    ASSERT_EQ(static_cast<int>(strips.size()), lay.Total()) << w.ToothCount;

    double zLo = 1e9, zHi = -1e9;
    double rMin = 1e9, rMax = 0;
    for (const TracedStrip& s : strips) {
      EXPECT_EQ(s.Mode, GL_QUAD_STRIP);
      for (const TracedVertex& v : s.Vertices) {
        zLo = std::min(zLo, v.P.Z);
        zHi = std::max(zHi, v.P.Z);
        rMin = std::min(rMin, AxisDistance(v.P));
        rMax = std::max(rMax, AxisDistance(v.P));
        // Out of the material along the normal, into it against the normal.
        const double eps = 1e-3;
        const Vec3D out{v.P.X + eps * v.N.X, v.P.Y + eps * v.N.Y, v.P.Z + eps * v.N.Z};
        // A helical flank's normal leans along the axis: from an edge vertex, against the normal may
        // leave through the end face, so that way is only checked across the face.
        const Vec3D in{v.P.X - eps * v.N.X, v.P.Y - eps * v.N.Y,
                       std::clamp(v.P.Z - eps * v.N.Z, -w.FaceWidth / 2, w.FaceWidth / 2)};
        EXPECT_NEAR(std::hypot(v.N.X, v.N.Y, v.N.Z), 1, 1e-9);
        EXPECT_FALSE(InMaterial(w, out, v.P.Z)) << w.ToothCount << " at " << v.P.X << " " << v.P.Y << " " << v.P.Z;
        EXPECT_TRUE(InMaterial(w, in, v.P.Z)) << w.ToothCount << " n " << v.N.X << " " << v.N.Y << " " << v.N.Z << " at " << v.P.X << " " << v.P.Y << " " << v.P.Z;
      }
    }
    EXPECT_NEAR(zHi - zLo, w.FaceWidth, 1e-12);
    EXPECT_NEAR(zLo, -w.FaceWidth / 2, 1e-12);
    EXPECT_NEAR(rMax, w.Internal() ? w.RimRadius : w.Tip(), 1e-9);
    EXPECT_NEAR(rMin, w.Internal() ? w.Tip() : w.RimRadius, 1e-9);

    // Flank vertices lie on the tip or the root circle; the tip lands count the teeth.
    const std::vector<TracedVertex> flanks = Flatten(strips, lay.FlanksStart(), lay.Total() - lay.FlanksStart());
    for (const TracedVertex& v : flanks) {
      const double r = AxisDistance(v.P);
      EXPECT_TRUE(std::fabs(r - w.Tip()) < 1e-9 || std::fabs(r - w.Root()) < 1e-9) << r;
    }
    int tipLands = 0;
    for (int i = lay.FlanksStart(); i < lay.FlanksStart() + 1 + 2 * teeth; ++i) {
      const auto& vs = strips[i].Vertices;
      tipLands += std::all_of(vs.begin(), vs.end(),
                              [&](const TracedVertex& v) { return std::fabs(AxisDistance(v.P) - w.Tip()) < 1e-9; });
    }
    EXPECT_EQ(tipLands, teeth);
  }
}

TEST_F(ToothedWheelTest, HelicalTeethTurnByTheHelixAcrossTheFace) {
  Wheel w;
  w.HelixAngle = 0.3;
  w.Slices = 4;
  w.Draw();
  const std::vector<TracedStrip> strips = TracedStrips(gl);
  const Layout lay{20, 1, 4, true};
  // Outline point 1 of tooth 0 at end 0 (band 0) and at end 1 (band 3): turned by tan β·b/Rp
  // between the two end faces.
  const TracedStrip& first = strips[lay.FlanksStart()];
  const TracedStrip& last = strips[lay.FlanksStart() + 3 * (1 + 2 * 20)];
  const double end0 = Azimuth(first.Vertices.front().P);
  const double end1 = Azimuth(last.Vertices[1].P);
  EXPECT_NEAR(first.Vertices.front().P.Z, -2, 1e-12);
  EXPECT_NEAR(last.Vertices[1].P.Z, 2, 1e-12);
  EXPECT_NEAR(end1 - end0, std::tan(0.3) * 4 / 10, 1e-9);
  EXPECT_NEAR(end0, -Pi / 20 - std::tan(0.3) * 2 / 10, 1e-9);
}

TEST_F(ToothedWheelTest, ToothZeroAndTheFirstPitchesCarryTheSecondColour) {
  Wheel w;
  w.Color2 = Red;
  w.Draw();
  const std::vector<TracedStrip> strips = TracedStrips(gl);
  const Layout lay{20, 1, 1, true};
  const double p = 2 * Pi / 20;
  // Rim: −p .. +p/2 in Color2, then round to −p in Color, without covering the marked stretch.
  ASSERT_EQ(strips[0].Vertices.size(), 8u);
  for (const TracedVertex& v : strips[0].Vertices) EXPECT_EQ(v.Color, Red);
  EXPECT_NEAR(Azimuth(strips[0].Vertices.front().P), -p, 1e-12);
  EXPECT_NEAR(Azimuth(strips[0].Vertices.back().P), p / 2, 1e-12);
  for (const TracedVertex& v : strips[1].Vertices) EXPECT_EQ(v.Color, Blue);
  EXPECT_NEAR(Azimuth(strips[1].Vertices.front().P), p / 2, 1e-12);
  EXPECT_NEAR(Azimuth(strips[1].Vertices.back().P), -p, 1e-9);
  EXPECT_EQ(strips[1].Vertices.size(), 4u * 19);
  // End faces: tooth 0 in Color2 at both ends, the others in Color.
  for (const int end : {0, 1})
    for (int t = 0; t < 20; ++t)
      for (const int half : {0, 1})
        for (const TracedVertex& v : strips[lay.FacesStart(end) + 2 * t + half].Vertices) {
          EXPECT_EQ(v.Color, t == 0 ? Red : Blue) << end << " " << t;
          ExpectNear(v.N, {0, 0, end == 0 ? -1.0 : 1.0}, 1e-15);
        }
  // Flanks: pitch 0 (the strip up to its second tip corner) in Color2, and drawn once.
  for (int i = lay.FlanksStart(); i < lay.FlanksStart() + 2; ++i)
    for (const TracedVertex& v : strips[i].Vertices) EXPECT_EQ(v.Color, Red);
  int flankVertices = 0;
  for (int i = lay.FlanksStart(); i < lay.Total(); ++i) flankVertices += static_cast<int>(strips[i].Vertices.size());
  EXPECT_EQ(flankVertices, 20 * (7 + 2) * 2);
  EXPECT_EQ(strips.back().Vertices.back().Color, Blue);
}

TEST_F(ToothedWheelTest, LabelsStandBeyondTheirEndFaces) {
  const struct {
    const char* Options;
    std::vector<double> Z;
  } cases[] = {{"", {-4, 4}}, {"Rem0only", {-4}}, {"Rem1only", {4}}, {"Rem0only Rem1only", {}}};
  for (const auto& c : cases) {
    gl.ClearLog();
    Wheel w;
    w.Label = "Z1";
    w.Options = c.Options;
    w.Draw();
    const std::vector<GlCall> raster = Calls(GlOp::RasterPos);
    ASSERT_EQ(raster.size(), c.Z.size()) << c.Options;
    for (std::size_t i = 0; i < raster.size(); ++i) {
      ExpectNear(raster[i].Eye, {8.75, 0, c.Z[i]}, 1e-12);  // 2 = max(2m, 2Rp/z) beyond the face
    }
  }
}

TEST_F(ToothedWheelTest, NoTeethOrNoBandsDrawNothingOfThem) {
  for (const double z : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
    gl.ClearLog();
    Wheel w;
    w.ToothCount = z;
    w.Draw();
    EXPECT_EQ(gl.Count(GlOp::Vertex), 0) << z;
  }
  gl.ClearLog();
  Wheel w;
  w.Slices = 0;
  w.Sections = 0;
  w.Draw();
  EXPECT_EQ(static_cast<int>(TracedStrips(gl).size()), 4 * 20);  // end faces only
}

TEST_F(ToothedWheelTest, GloboidTipsDipTowardsTheThroat) {
  GloboidOffset = 3.75;
  Wheel w;
  w.Slices = 10;
  w.Options = "Globoid";
  w.Draw();
  ResetGearParams();
  double tipEnd = 0, tipMiddle = 1e9;
  for (const TracedVertex& v : All(TracedStrips(gl))) {
    const double r = AxisDistance(v.P);
    if (r < 10.5) continue;
    tipEnd = std::max(tipEnd, r);  // bent outwards towards the ends
    if (std::fabs(v.P.Z) < 0.1) tipMiddle = std::min(tipMiddle, r);
  }
  EXPECT_NEAR(tipMiddle, 11, 1e-9);
  EXPECT_GT(tipEnd, tipMiddle + 0.1);
}

TEST_F(ToothedWheelTest, HalvesStandApartWithTheDiscBetween) {
  const auto draw = [](double Rim, const char* Options) {
    DrawGearWheelHalves(5, 5, Blue, 20, 10, 0.3, Rim, 1, 4, 0, Blue, Red, Blue, Blue, Red, "H", Options, 2, 9, 3,
                        Red);
  };
  const struct {
    double Rim;
    const char* Options;
    bool Left, Right, Disc;
  } cases[] = {{5, "", true, true, true}, {5, "LeftOnly", true, false, true}, {5, "RightOnly", false, true, true},
               {12, "", true, true, false}};
  for (const auto& c : cases) {
    gl.ClearLog();
    draw(c.Rim, c.Options);
    bool left = false, right = false, disc = false;
    for (const TracedVertex& v : All(TracedStrips(gl))) {
      if (v.P.Z < -1 - 1e-9) left = true;
      if (v.P.Z > 1 + 1e-9) right = true;
      if (std::fabs(AxisDistance(v.P) - 5.6) < 1e-9) disc = true;  // the disc's bore
      EXPECT_LE(std::fabs(v.P.Z), 5 + 1e-9);
    }
    EXPECT_EQ(left, c.Left) << c.Options << c.Rim;
    EXPECT_EQ(right, c.Right) << c.Options << c.Rim;
    EXPECT_EQ(disc, c.Disc) << c.Options << c.Rim;
    EXPECT_EQ(gl.StackDepth(GL_MODELVIEW), 1);
    // The label only at the outer ends.
    for (const GlCall& call : Calls(GlOp::RasterPos)) EXPECT_NEAR(std::fabs(call.Eye.Z), 5 + 2, 1e-6);
  }
}

// --- Meshing: two wheels placed as a model places them do not cut into each other. ---

using Outline = std::vector<std::pair<double, double>>;

// The flank outline at end 0 of a wheel drawn at Phase, shifted by (X, 0).
Outline DrawnOutline(TraceGl& Gl, const Wheel& W, double X) {
  Gl.ClearLog();
  W.Draw();
  const std::vector<TracedStrip> strips = TracedStrips(Gl);
  const Layout lay{static_cast<int>(W.ToothCount), W.Sections, W.Slices, W.RimRadius > 1e-6};
  Outline o;
  for (int i = lay.FlanksStart(); i < lay.Total(); ++i)
    for (std::size_t k = 0; k < strips[i].Vertices.size(); k += 2) {
      const Vec3D& p = strips[i].Vertices[k].P;
      if (o.empty() || std::hypot(o.back().first - p.X - X, o.back().second - p.Y) > 1e-12)
        o.emplace_back(p.X + X, p.Y);
    }
  return o;
}

bool InsidePolygon(const Outline& Poly, double X, double Y) {
  bool inside = false;
  for (std::size_t i = 0, j = Poly.size() - 1; i < Poly.size(); j = i++) {
    const auto [xi, yi] = Poly[i];
    const auto [xj, yj] = Poly[j];
    if ((yi > Y) != (yj > Y) && X < (xj - xi) * (Y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

double DistanceToPolygon(const Outline& Poly, double X, double Y) {
  double best = 1e300;
  for (std::size_t i = 0, j = Poly.size() - 1; i < Poly.size(); j = i++) {
    const auto [ax, ay] = Poly[j];
    const auto [bx, by] = Poly[i];
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((X - ax) * dx + (Y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    best = std::min(best, std::hypot(X - ax - t * dx, Y - ay - t * dy));
  }
  return best;
}

// The deepest point of A's outline (edges sampled finely) inside B's material.
double Penetration(const Outline& A, const Outline& B, bool BInternal) {
  double deepest = 0;
  for (std::size_t i = 0; i < A.size(); ++i) {
    const auto [ax, ay] = A[i];
    const auto [bx, by] = A[(i + 1) % A.size()];
    for (int s = 0; s < 8; ++s) {
      const double x = ax + (bx - ax) * s / 8, y = ay + (by - ay) * s / 8;
      if (InsidePolygon(B, x, y) != BInternal) deepest = std::max(deepest, DistanceToPolygon(B, x, y));
    }
  }
  return deepest;
}

TEST_F(ToothedWheelTest, MeshingWheelsDoNotCutIntoEachOther) {
  // The straight-flank tooth grazes its mate a little where few teeth mesh: by up to 0.057 module
  // (the distance of the deepest outline point from the mate's outline) for 20/20, 0.047 for 20/30
  // and 0.0015 inside a ring of 60; not at all for 40/60.
  const struct {
    int Z1, Z2;
    bool Internal;
    double Allowed;  // modules
  } cases[] = {{20, 20, false, 0.07}, {20, 30, false, 0.06}, {40, 60, false, 1e-9}, {20, 60, true, 0.002}};
  for (const auto& c : cases) {
    Wheel pinion;
    pinion.ToothCount = c.Z1;
    pinion.PitchRadius = c.Z1 / 2.0;
    pinion.RimRadius = 2;
    Wheel mate;
    mate.ToothCount = c.Z2;
    mate.PitchRadius = c.Z2 / 2.0;
    mate.RimRadius = c.Internal ? mate.PitchRadius + 3 : 2;
    const double p2 = 2 * Pi / c.Z2;
    // The pinion's tooth 0 faces the mate's gap on the line of centres.
    const double distance = c.Internal ? mate.PitchRadius - pinion.PitchRadius : mate.PitchRadius + pinion.PitchRadius;
    const double mateX = c.Internal ? -distance : distance;
    const double matePhase = c.Internal ? -p2 / 2 : Pi - p2 / 2;
    double deepest = 0;
    for (int step = 0; step < 24; ++step) {
      const double theta = step * (2 * Pi / c.Z1) / 24;
      pinion.Phase = theta;
      mate.Phase = matePhase + (c.Internal ? 1 : -1) * theta * c.Z1 / c.Z2;
      const Outline a = DrawnOutline(gl, pinion, 0);
      const Outline b = DrawnOutline(gl, mate, mateX);
      deepest = std::max({deepest, Penetration(a, b, c.Internal), Penetration(b, a, false)});
    }
    EXPECT_LE(deepest, c.Allowed) << c.Z1 << "/" << c.Z2;
  }
}

}  // namespace ToothedWheelsTestFile
}  // namespace tavrix
