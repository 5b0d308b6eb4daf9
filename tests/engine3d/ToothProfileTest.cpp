#include "engine3d/ToothProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine3d/PartParams.h"
#include "foundation/Angles.h"
#include "tests/engine3d/RecordedMesh.h"
#include "tests/engine3d/TraceFixture.h"

namespace tavrix {
namespace ToothProfileTestFile {

TGearWheel Wheel20() {
  TGearWheel w;
  w.ToothCount = 20;
  w.PitchRadius = 10;
  w.Module = 1;
  w.FaceWidth = 4;
  w.RimRadius = 5;
  return w;
}

double Angle(const Vec3D& P) { return std::atan2(P.Y, P.X); }

class ToothProfileTest : public testing::Test {
 protected:
  ToothProfileTest() { ResetGearParams(); }
  ~ToothProfileTest() override { ResetGearParams(); }
};

TEST_F(ToothProfileTest, SpurOutlineIsTheTrapezoidOfRootLandFlankAndTipLand) {
  const TToothProfile p = BuildToothProfile(Wheel20());
  const double q = Pi / 80;
  EXPECT_DOUBLE_EQ(p.Q, q);
  EXPECT_EQ(p.S, 1.0);
  EXPECT_DOUBLE_EQ(p.RootRadius, 8.75);
  EXPECT_DOUBLE_EQ(p.TipRadius, 11.0);
  ASSERT_EQ(p.K, 3);
  ASSERT_EQ(p.N, 7);
  const TPolarPoint expected[] = {{8.75, -4 * q}, {8.75, -3 * q}, {11, -q}, {11, 0},
                                  {11, q},        {8.75, 3 * q},  {8.75, 4 * q}};
  for (int k = 1; k <= 7; ++k) {
    EXPECT_DOUBLE_EQ(p.Outline[k].R, expected[k - 1].R) << k;
    EXPECT_DOUBLE_EQ(p.Outline[k].A, expected[k - 1].A) << k;
    EXPECT_EQ(p.CornerCount[k], k == 3 || k == 5 ? 2 : 1) << k;
  }
  EXPECT_EQ(p.KT, 3);
  const TPolarPoint spine[] = {{5, -4 * q}, {5, 0}, {11, 0}};
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(p.HalfSpine[0][k], spine[k - 1]) << k;
    EXPECT_EQ(p.HalfSpine[1][k], (TPolarPoint{spine[k - 1].R, -spine[k - 1].A})) << k;
    EXPECT_EQ(p.HalfOutline[1][k], (TPolarPoint{p.HalfOutline[0][k].R, -p.HalfOutline[0][k].A})) << k;
  }
  EXPECT_EQ(p.RimSample[1], (TPolarPoint{5, -4 * q}));
  EXPECT_EQ(p.RimSample[2], (TPolarPoint{5, 0}));
  EXPECT_DOUBLE_EQ(p.NormalOffset, Pi / 360);
  EXPECT_DOUBLE_EQ(p.LabelOffset, 2.0);  // 2·m beats 2·Rp/z = 1
}

TEST_F(ToothProfileTest, ShapedEndFacesSplitTheOutlineAtTheRootCircle) {
  for (const bool globoid : {true, false}) {
    TGearWheel w = Wheel20();
    w.Globoid = globoid;
    w.ChamferLeftRight = !globoid;
    const TToothProfile p = BuildToothProfile(w);
    const double q = Pi / 80;
    ASSERT_EQ(p.K, 4);
    ASSERT_EQ(p.N, 9);
    EXPECT_EQ(p.KT, 4);
    const double angles[] = {-4 * q, -3.5 * q, -3 * q, -q, 0, q, 3 * q, 3.5 * q, 4 * q};
    const double radii[] = {8.75, 8.75, 8.75, 11, 11, 11, 8.75, 8.75, 8.75};
    for (int k = 1; k <= 9; ++k) {
      EXPECT_DOUBLE_EQ(p.Outline[k].A, angles[k - 1]) << k;
      EXPECT_DOUBLE_EQ(p.Outline[k].R, radii[k - 1]) << k;
      EXPECT_EQ(p.CornerCount[k], k == 4 || k == 6 ? 2 : 1) << k;
    }
    const TPolarPoint spine[] = {{5, -4 * q}, {5, 0}, {8.75, 0}, {11, 0}};
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(p.HalfSpine[0][k], spine[k - 1]) << k;
  }
}

TEST_F(ToothProfileTest, RimBeyondThePitchCircleTurnsTheTeethInwards) {
  TGearWheel w = Wheel20();
  w.RimRadius = 12;
  const TToothProfile p = BuildToothProfile(w);
  EXPECT_EQ(p.S, -1.0);
  EXPECT_DOUBLE_EQ(p.RootRadius, 11.25);
  EXPECT_DOUBLE_EQ(p.TipRadius, 9.0);
  EXPECT_DOUBLE_EQ(p.Outline[1].R, 11.25);
  EXPECT_DOUBLE_EQ(p.Outline[4].R, 9.0);
  EXPECT_DOUBLE_EQ(p.RimSample[1].R, 12.0);
}

TEST_F(ToothProfileTest, LabelOffsetIsTheLargerOfTwoModulesAndTwicePitchRadiusOverZ) {
  TGearWheel w = Wheel20();
  w.ToothCount = 5;
  EXPECT_DOUBLE_EQ(BuildToothProfile(w).LabelOffset, 4.0);
}

// The outline of tooth t, recomputed from the trapezoid's description: a root land of one eighth
// of the pitch each side of the gap, a tip land of a quarter pitch, straight flanks between.
TEST_F(ToothProfileTest, PitchesChainRoundTheWheelAndFollowTheTrapezoid) {
  TGearWheel w = Wheel20();
  w.Phase = 0.1;
  const TToothProfile p = BuildToothProfile(w);
  const double pitch = 2 * Pi / 20;
  for (int t = 0; t < 20; ++t) {
    const double base = t * pitch;
    for (int k = 1; k <= p.N; ++k) {
      const Vec3D v = GearPoint(w, 0.5, p.Outline[k].R, p.Outline[k].A + base);
      const double rel = std::remainder(Angle(v) - w.Phase - base, 2 * Pi) / pitch;  // in pitches
      const double expectedR = std::fabs(rel) > 0.25 ? 8.75 : 11.0;  // lands at 1/8 and 3/8 pitch
      EXPECT_NEAR(Radius(v), expectedR, 1e-12) << t << " " << k;
      EXPECT_NEAR(v.Z, 0.0, 1e-12);
    }
    const Vec3D last = GearPoint(w, 0.5, p.Outline[p.N].R, p.Outline[p.N].A + base);
    const Vec3D next = GearPoint(w, 0.5, p.Outline[1].R, p.Outline[1].A + base + pitch);
    ExpectNear(last, next, 1e-12);
  }
  // Twenty pitches close the circle.
  ExpectNear(GearPoint(w, 0.5, p.Outline[1].R, p.Outline[1].A + 20 * pitch),
             GearPoint(w, 0.5, p.Outline[1].R, p.Outline[1].A), 1e-12);
}

TEST_F(ToothProfileTest, ToothZoneIsTheOpenBandAroundThePitchCircle) {
  const TGearWheel w = Wheel20();
  const struct {
    double R;
    bool Inside;
  } cases[] = {{8.7, false}, {8.745, true}, {8.75, true}, {11.0, true}, {11.009, true}, {11.05, false}, {0, false}};
  for (const auto& c : cases) EXPECT_EQ(InToothZone(w, c.R), c.Inside) << c.R;
}

TEST_F(ToothProfileTest, PlainPointAndTheAxis) {
  TGearWheel w = Wheel20();
  w.Phase = 0.25;
  ExpectNear(GearPoint(w, 0, 0, 0), {0, 0, -2}, 1e-15);
  ExpectNear(GearPoint(w, 1, 0, 0), {0, 0, 2}, 1e-15);
  ExpectNear(GearPoint(w, 0.25, 10, 0.5), {10 * std::cos(0.75), 10 * std::sin(0.75), -1}, 1e-12);
}

// Turn of the pitch point against the untwisted wheel at the distance s from end 0 (b = 4).
double TwistAt(const TGearWheel& W, double s) {
  return Angle(GearPoint(W, s / W.FaceWidth, W.PitchRadius, 0.0));
}

TEST_F(ToothProfileTest, TwistOfHelicalAndHerringboneWheels) {
  const double end = std::tan(0.3) * 2 / 10;  // 0.06187
  struct Case {
    const char* Name;
    double Beta;
    bool Arrow;
    bool DblArrow;
    double S;
    double Turn;
  };
  const Case cases[] = {
      {"helical end 0", 0.3, false, false, 0, -end},
      {"helical mid", 0.3, false, false, 2, 0},
      {"helical end 1", 0.3, false, false, 4, end},
      {"below threshold", 0.001, false, false, 0, 0},
      {"negative hand", -0.3, false, false, 0, end},
      {"arrow end 0", 0.3, true, false, 0, -end},
      {"arrow mid", 0.3, true, false, 2, 0},
      {"arrow end 1", 0.3, true, false, 4, -end},
      {"arrow quarter", 0.3, true, false, 3, -end / 2},
      {"dbl end 0", 0.3, false, true, 0, 0},
      {"dbl quarter", 0.3, false, true, 1, -end / 2},
      {"dbl middle", 0.3, false, true, 2, 0},
      {"dbl three quarters", 0.3, false, true, 3, end / 2},
      {"dbl end 1", 0.3, false, true, 4, 0},
  };
  for (const Case& c : cases) {
    TGearWheel w = Wheel20();
    w.HelixAngle = c.Beta;
    w.Arrow = c.Arrow;
    w.DblArrow = c.DblArrow;
    EXPECT_NEAR(TwistAt(w, c.S), c.Turn, 1e-12) << c.Name;
  }
}

// A twisted tooth is a helix of angle β on the pitch cylinder: its arc per axial length is tan β.
TEST_F(ToothProfileTest, HelicalTwistIsAHelixOfTheHelixAngle) {
  for (const double beta : {10 * Pi / 180, 45 * Pi / 180, -70 * Pi / 180}) {
    TGearWheel w = Wheel20();
    w.HelixAngle = beta;
    const double ds = 0.01;
    const double arc = (TwistAt(w, 1 + ds) - TwistAt(w, 1)) * w.PitchRadius;
    EXPECT_NEAR(arc / ds, std::tan(beta), 1e-9) << beta;
  }
}

// A double herringbone runs without a jump over its whole width.
TEST_F(ToothProfileTest, DoubleHerringboneTwistIsContinuous) {
  TGearWheel w = Wheel20();
  w.HelixAngle = 0.5;
  w.DblArrow = true;
  const int steps = 4000;
  double before = TwistAt(w, 0);
  double largestStep = 0;
  for (int i = 1; i <= steps; ++i) {
    const double now = TwistAt(w, 4.0 * i / steps);
    largestStep = std::max(largestStep, std::fabs(now - before));
    before = now;
  }
  const double steepest = std::tan(0.5) / 10 * 4.0 / steps;
  EXPECT_LE(largestStep, steepest * 1.0001);
}

TEST_F(ToothProfileTest, CouplingCrownsTheToothZoneOntoASphere) {
  TGearWheel w = Wheel20();
  w.Coupling = true;
  w.Globoid = true;            // coupling wins over globoid and chamfer
  w.ChamferLeftRight = true;
  for (const double R : {8.75, 10.0, 11.0}) {
    const Vec3D v = GearPoint(w, 0, R, 0.2);
    EXPECT_NEAR(VecDistance(v, ZeroVec), R, 1e-12) << R;
    EXPECT_NEAR(v.Z, -2, 1e-12);
    EXPECT_NEAR(Radius(v), std::sqrt(R * R - 4), 1e-12);
    EXPECT_NEAR(Angle(v), 0.2, 1e-12);
  }
  // The rim is outside the zone and stays cylindrical.
  EXPECT_NEAR(Radius(GearPoint(w, 0, 5, 0)), 5.0, 1e-12);
}

TEST_F(ToothProfileTest, GloboidBendsTheToothZoneRoundTheWormAxis) {
  GloboidOffset = 3.75;
  TGearWheel w = Wheel20();
  w.FaceWidth = 10;
  w.Globoid = true;
  w.ChamferLeftRight = true;  // globoid wins over chamfer
  const struct {
    double R;
    double BentR;
    double Z;
  } cases[] = {{8.75, 10 - 0.5801, 2.5}, {10, 10 + 0.5024, 1.875}, {11, 10 + 1.3684, 1.375}};
  for (const auto& c : cases) {
    const Vec3D v = GearPoint(w, 0.75, c.R, 0.3);  // zc = 2.5, ψ = π/6
    EXPECT_NEAR(Radius(v), c.BentR, 5e-5) << c.R;
    EXPECT_NEAR(v.Z, c.Z, 1e-12) << c.R;
    EXPECT_NEAR(Angle(v), 0.3, 1e-12);
    // The bend is a turn about the worm axis: the distance from it is kept.
    const double L = 3.75 + 10 - c.R;
    EXPECT_NEAR(std::hypot(13.75 - Radius(v), v.Z), L, 1e-12);
  }
  // Beyond G + 1.25·m from the mid-plane nothing is bent.
  w.FaceWidth = 12;
  const Vec3D v = GearPoint(w, 1, 11, 0);
  EXPECT_NEAR(Radius(v), 11, 1e-12);
  EXPECT_NEAR(v.Z, 6, 1e-12);
  // The rim is outside the zone.
  EXPECT_NEAR(GearPoint(w, 0.75, 5, 0).Z, 3, 1e-12);
}

TEST_F(ToothProfileTest, ChamferMovesTheEndFacesInwardsByHeightAboveRoot) {
  TGearWheel w = Wheel20();
  w.ChamferLeftRight = true;
  const double tipShift = 2.25 * std::tan(20 * Pi / 180);  // 0.8189
  const struct {
    double F;
    double R;
    double Z;
  } cases[] = {
      {0, 11, -2 + tipShift}, {1, 11, 2 - tipShift}, {0, 8.75, -2}, {1, 8.75, 2},
      {0.5, 11, 0},           {0, 10, -2 + 1.25 * std::tan(20 * Pi / 180)},
      {0, 5, -2},  // rim: outside the zone
  };
  for (const auto& c : cases) {
    const Vec3D v = GearPoint(w, c.F, c.R, 0);
    EXPECT_NEAR(v.Z, c.Z, 1e-12) << c.F << " " << c.R;
    EXPECT_NEAR(Radius(v), c.R, 1e-12);
    EXPECT_NEAR(Angle(v), 0, 1e-12);
  }
  ToothChamferAngle = 45;
  EXPECT_NEAR(GearPoint(w, 0, 11, 0).Z, -2 + 2.25, 1e-12);
}

// On a helical wheel the chamfered point also turns, so that it stays on the helical tooth.
TEST_F(ToothProfileTest, ChamferFollowsTheHelix) {
  TGearWheel w = Wheel20();
  w.ChamferLeftRight = true;
  w.HelixAngle = 0.3;
  const double c = 2.25 * std::tan(20 * Pi / 180);
  const Vec3D v = GearPoint(w, 0, 11, 0);
  EXPECT_NEAR(Angle(v), -std::tan(0.3) * 2 / 10 + std::tan(0.3) * c / 10, 1e-12);
  // The same turn the twist gives at that depth of the face.
  TGearWheel plain = Wheel20();
  plain.HelixAngle = 0.3;
  EXPECT_NEAR(Angle(v), TwistAt(plain, c), 1e-12);
}

// The outline of one wheel in its plane, as the straight segments the strips draw between the
// points of every pitch.
std::vector<Vec3D> OutlinePolygon(const TGearWheel& W) {
  const TToothProfile p = BuildToothProfile(W);
  std::vector<Vec3D> ring;
  const int teeth = static_cast<int>(std::lround(W.ToothCount));
  for (int t = 0; t < teeth; ++t)
    for (int k = 1; k < p.N; ++k)
      ring.push_back(GearPoint(W, 0.5, p.Outline[k].R, p.Outline[k].A + t * 2 * Pi / W.ToothCount));
  return ring;
}

// Radius of the star-shaped outline on the ray at angle A from its centre.
double OutlineRadius(const std::vector<Vec3D>& Ring, double A) {
  const double dx = std::cos(A);
  const double dy = std::sin(A);
  for (std::size_t i = 0; i < Ring.size(); ++i) {
    const Vec3D& u = Ring[i];
    const Vec3D& v = Ring[(i + 1) % Ring.size()];
    const double ex = v.X - u.X;
    const double ey = v.Y - u.Y;
    const double det = ex * dy - ey * dx;
    if (std::fabs(det) < 1e-15) continue;
    const double along = (u.Y * dx - u.X * dy) / det;
    const double r = (u.Y * ex - u.X * ey) / det;
    if (along >= 0 && along <= 1 && r > 0) return r;
  }
  return 0;
}

// How deep the outline of A, its centre at Offset from B's centre, reaches into B's material:
// inside B's outline for external teeth, outside it for internal ones. Sampled along A's segments.
double Penetration(const TGearWheel& A, const TGearWheel& B, double Offset) {
  const std::vector<Vec3D> ringA = OutlinePolygon(A);
  const std::vector<Vec3D> ringB = OutlinePolygon(B);
  const bool internal = B.RimRadius > B.PitchRadius;
  double deepest = 0;
  for (std::size_t i = 0; i < ringA.size(); ++i)
    for (int j = 0; j < 10; ++j) {
      Vec3D p;
      VecLerp(ringA[i], ringA[(i + 1) % ringA.size()], p, j / 10.0);
      p.X += Offset;
      const double depth = OutlineRadius(ringB, Angle(p)) - Radius(p);
      deepest = std::max(deepest, internal ? -depth : depth);
    }
  return deepest;
}

// Two wheels at their pitch-circle distance, turned through a pitch as the 2D model turns them,
// starting with tooth 0 of the pinion in a gap of the other. Straight flanks are not conjugate, so
// small wheels graze: the tip corners reach a little into the partner's flanks as they roll through
// the mesh. A wrong radius or phase would reach in by a module or more.
TEST_F(ToothProfileTest, MeshingOutlinesAtMostGrazeEachOther) {
  const struct {
    int Pinion;
    int Other;
    bool Internal;
    double Graze;  // deepest reach allowed, modules
  } cases[] = {
      {40, 60, false, 0.0}, {30, 90, true, 0.0}, {20, 60, true, 0.01},
      {20, 30, false, 0.15}, {20, 20, false, 0.17},
  };
  for (const auto& c : cases) {
    TGearWheel a = Wheel20();
    a.ToothCount = c.Pinion;
    a.PitchRadius = c.Pinion / 2.0;
    a.RimRadius = 2;
    TGearWheel b = a;
    b.ToothCount = c.Other;
    b.PitchRadius = c.Other / 2.0;
    b.RimRadius = c.Internal ? b.PitchRadius + 3 : 2;
    const double pb = 2 * Pi / c.Other;
    double deepest = 0;
    for (int step = 0; step <= 12; ++step) {
      const double turn = step * (2 * Pi / c.Pinion) / 12;
      a.Phase = turn;
      const double ratio = static_cast<double>(c.Pinion) / c.Other;
      // A gap of the other wheel faces tooth 0 of the pinion.
      b.Phase = c.Internal ? -pb / 2 + turn * ratio : Pi + pb / 2 - turn * ratio;
      const double distance = c.Internal ? b.PitchRadius - a.PitchRadius : a.PitchRadius + b.PitchRadius;
      const double offset = c.Internal ? distance : -distance;
      deepest = std::max(deepest, Penetration(a, b, offset));
      if (!c.Internal) deepest = std::max(deepest, Penetration(b, a, distance));
    }
    EXPECT_LE(deepest, c.Graze + 1e-9) << c.Pinion << "/" << c.Other;
  }
}

}  // namespace ToothProfileTestFile
}  // namespace tavrix
