// The bevel plus and minus gear sets: each set's geometry, its teeth meshing on the shared apex as
// the carrier turns, the ratio of 12 each way, and the centre lines each set keeps for itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine3d/jvOpenGL.h"
#include "models3d/BevelPlus.h"
#include "engine3d/drawOpenGL.h"
#include "foundation/Angles.h"
#include "tests/engine3d/TraceFixture.h"

namespace tavrix {
namespace BevelPlusTestFile {

constexpr double Rad = Pi / 180;

TEST(BevelPlusGeometryTest, EachPairsConesMeetOnOnePitchLine) {
  const struct {
    double Module34, B34;  // in c
    bool Plus;
  } rules[] = {{1, 7, true},     {0.75, 3, true},  {1, 3, true},     {0.75, 3, true},
               {0.75, 4, false}, {0.75, 4, false}, {0.75, 4, false}, {0.75, 4, false}};
  for (int k = 1; k <= 8; ++k) {
    const TBevelPlusGeometry g = BevelPlusGeometry(k, ModelEntryScale);
    EXPECT_NEAR(g.Module34, rules[k - 1].Module34 * g.C, 1e-15) << k;
    EXPECT_NEAR(g.B34, rules[k - 1].B34 * g.C, 1e-15) << k;
    EXPECT_EQ(g.Plus, rules[k - 1].Plus) << k;
    EXPECT_NEAR(g.Delta1 + g.Delta2, g.Sigma, 1e-12) << k;
    EXPECT_NEAR(g.Delta3 + g.Delta4, g.SigmaP, 1e-12) << k;
    EXPECT_NEAR(g.R1 / std::sin(g.Delta1), g.R2 / std::sin(g.Delta2), 1e-12) << k;
    EXPECT_NEAR(g.R3 / std::sin(g.Delta3), g.R4 / std::sin(g.Delta4), 1e-12) << k;
    EXPECT_NEAR(g.Plus ? g.SigmaP : Pi - g.SigmaP, g.Sigma, 1e-12) << k;
    // Gear 1 turns 12 times as fast as the carrier, or the carrier 12 times as fast as gear 1.
    const double q = static_cast<double>(g.Z2) * g.Z4 / (static_cast<double>(g.Z1) * g.Z3);
    EXPECT_NEAR(g.Plus ? 1 / (1 - q) : 1 + q, 12, 1e-12) << k;
  }
  EXPECT_NEAR(BevelPlusGeometry(1, ModelEntryScale).M, ModelEntryScale / 30, 1e-15);
  EXPECT_NEAR(BevelPlusGeometry(2, ModelEntryScale).M, ModelEntryScale / 40, 1e-15);
  EXPECT_NEAR(BevelPlusGeometry(6, ModelEntryScale).Module34, 0.75 * 0.65 * ModelEntryScale / 30, 1e-15);
}

// A member's frame as DrawPose sets it: the local axes in the world.
using TAxes = std::array<Vec3D, 3>;


Vec3D Rotated(const Vec3D& V, double Degrees, Vec3D K) {
  const double n = std::sqrt(VecDot(K, K));
  K = {K.X / n, K.Y / n, K.Z / n};
  const double c = std::cos(Degrees * Rad);
  const double s = std::sin(Degrees * Rad);
  const Vec3D x{K.Y * V.Z - K.Z * V.Y, K.Z * V.X - K.X * V.Z, K.X * V.Y - K.Y * V.X};
  const double d = VecDot(K, V) * (1 - c);
  return {V.X * c + x.X * s + K.X * d, V.Y * c + x.Y * s + K.Y * d, V.Z * c + x.Z * s + K.Z * d};
}

// Turns A about its own axis Local by Degrees.
void Turn(TAxes& A, double Degrees, const Vec3D& Local) {
  const Vec3D k{A[0].X * Local.X + A[1].X * Local.Y + A[2].X * Local.Z,
                A[0].Y * Local.X + A[1].Y * Local.Y + A[2].Y * Local.Z,
                A[0].Z * Local.X + A[1].Z * Local.Y + A[2].Z * Local.Z};
  for (Vec3D& a : A) a = Rotated(a, Degrees, k);
}

TAxes AxesOf(const TPlacement& P) {
  TAxes a{Vec3D{1, 0, 0}, Vec3D{0, 1, 0}, Vec3D{0, 0, 1}};
  for (const TTransformStep& s : P.Steps)
    if (s.Kind == TStepKind::Turn) Turn(a, s.Angle, s.V);
  Turn(a, P.Angle, P.Axis);
  return a;
}

struct TGear {
  TAxes F;
  double Teeth;
  double Cone;
};

double Cycle(double Pitches) { return Pitches - std::floor(Pitches); }

// Two cones on one apex touch along the line between their axes; there a tooth of one stands in
// a gap of the other. Every tooth phase is 0.
void ExpectMesh(const TGear& A, const TGear& B, const std::string& What) {
  const Vec3D a = A.F[2];
  const Vec3D b = B.F[2];
  const double sigma = std::acos(std::clamp(VecDot(a, b), -1.0, 1.0));
  EXPECT_NEAR(sigma, A.Cone + B.Cone, 1e-9) << What;
  const double sa = std::sin(B.Cone) / std::sin(sigma);
  const double sb = std::sin(A.Cone) / std::sin(sigma);
  const Vec3D c{sa * a.X + sb * b.X, sa * a.Y + sb * b.Y, sa * a.Z + sb * b.Z};
  const auto pitches = [&](const TGear& G) {
    return std::atan2(VecDot(c, G.F[1]), VecDot(c, G.F[0])) * G.Teeth / (2 * Pi);
  };
  EXPECT_NEAR(Cycle(pitches(A) + pitches(B) + 1e-9), 0.5, 1e-6) << What;
}

TEST(BevelPlusPoseTest, PlanetMeshesWithBothGearsAtEveryTime) {
  for (int mode = 0; mode < 8; ++mode) {
    const TBevelPlusGeometry g = BevelPlusGeometry(mode + 1, ModelEntryScale);
    for (const double time : {0.0, 0.13, 1.0, 2.9, 11.3}) {
      const TPose pose = BevelPlusPose(mode, time, ModelEntryScale);
      ASSERT_EQ(pose.size(), 3u);
      const TAxes planet = AxesOf(pose[1]);
      TAxes third = planet;
      if (g.Flipped) {
        Turn(third, 180, {0, 1, 0});
        Turn(third, 180, {0, 0, 1});
      }
      const std::string at = std::to_string(mode) + " " + std::to_string(time);
      ExpectMesh({AxesOf(pose[0]), static_cast<double>(g.Z1), g.Delta1}, {planet, static_cast<double>(g.Z2), g.Delta2},
                 "1-2 " + at);
      ExpectMesh({third, static_cast<double>(g.Z3), g.Delta3}, {AxesOf(pose[2]), static_cast<double>(g.Z4), g.Delta4},
                 "3-4 " + at);
    }
  }
}

// The planet's axis leans towards −φ; gear 1 follows in the same sense, a twelfth as fast in a
// plus set and twelve times as fast in a minus set; gear 4 stands.
TEST(BevelPlusPoseTest, GearOneFollowsTheCarrierAtTheRatio) {
  for (int mode = 0; mode < 8; ++mode) {
    const TBevelPlusGeometry g = BevelPlusGeometry(mode + 1, ModelEntryScale);
    const TPose start = BevelPlusPose(mode + 16, 0, ModelEntryScale);
    EXPECT_NEAR(start[0].Angle, 180.0 / g.Z1, 1e-12) << mode;
    EXPECT_EQ(start[1].Angle, 0.0) << mode;
    for (const double time : {0.05, 0.4}) {
      const TPose pose = BevelPlusPose(mode, time, ModelEntryScale);
      const double carrier = (mode < 4 ? 36 : 18) * time;
      const Vec3D axis = AxesOf(pose[1])[2];
      EXPECT_NEAR(std::atan2(axis.Y, axis.X) / Rad, -carrier, 1e-9) << mode;
      EXPECT_NEAR(std::acos(axis.Z), g.Sigma, 1e-9) << mode;
      const double gear1 = pose[0].Angle - start[0].Angle;
      EXPECT_NEAR(gear1, g.Plus ? -carrier / 12 : -carrier * 12, 1e-9) << mode;
      EXPECT_EQ(pose[2].Angle, start[2].Angle) << mode;
      EXPECT_EQ(pose[2].Steps.at(0).Angle, g.Gear4Turn) << mode;
    }
  }
  // Mode 13 is set 6.
  EXPECT_EQ(BevelPlusPose(13, 0, ModelEntryScale)[0].List, BevelPlusList(6, BevelPlusGear1));
}

class BevelPlusFrameTest : public TraceFixture {
 protected:
  ~BevelPlusFrameTest() override {
    if (BevelPlusLists().Alive()) Run(BuildStateDelete, 0);
  }
  void Run(std::uint8_t State, int Mode, double Time = 0, double Swing = 0.5) {
    state = State;
    DrawGearboxBevelPlus(state, Mode, caption, ModelEntryScale, Time, Swing);
  }
  std::uint8_t state = BuildStateCompile;
  std::string caption;
};

// A bevel gear's heel face from its pitch circle and a body 2.5 modules deep.
double Heel(double Pitch, double Cone, double Module, double Width) {
  return (Pitch / std::tan(Cone) + 2.5 * Module * std::sin(Cone)) * (1 + Width * std::sin(Cone) / (2 * Pitch));
}

// Each set draws its own main axis line, from beyond gear 1's heel to beyond gear 4's, and sets 3
// to 6 also the planet's; the swing moves nothing.
TEST_F(BevelPlusFrameTest, EachSetDrawsItsOwnCentreLines) {
  Run(BuildStateCompile, 0);
  for (int mode = 0; mode < 8; ++mode) {
    const int k = mode + 1;
    const TBevelPlusGeometry g = BevelPlusGeometry(k, ModelEntryScale);
    gl.ClearLog();
    Run(BuildStateBuilt, mode, 0.7, 0.0);
    // The lists' own vertices show in the log too: only GL_LINES are the centre lines.
    std::vector<std::pair<Vec3D, Vec3D>> lines;
    bool inLines = false;
    std::vector<Vec3D> ends;
    for (const GlCall& call : gl.Log()) {
      if (call.Op == GlOp::Begin) inLines = static_cast<GLenum>(call.Args[0]) == GL_LINES;
      if (call.Op == GlOp::Vertex && inLines) ends.push_back(call.Eye);
      if (ends.size() == 2) {
        lines.emplace_back(ends[0], ends[1]);
        ends.clear();
      }
    }
    EXPECT_EQ(lines.size(), k >= 3 && k <= 6 ? 62u : 31u) << k;  // 16 dashes, 15 dots a line
    double top = -1e9, bottom = 1e9;
    for (const auto& [a, b] : lines) {
      if (std::hypot(a.X, a.Y) > 1e-9 || std::hypot(b.X, b.Y) > 1e-9) continue;
      top = std::max({top, a.Z, b.Z});
      bottom = std::min({bottom, a.Z, b.Z});
    }
    const double h1 = Heel(g.R1, g.Delta1, g.M, g.B12) + 2 * g.M;
    const double h4 = Heel(g.R4, g.Delta4, g.Module34, g.B34) + 2 * g.M;
    const bool sameSide = g.Gear4Turn == 0;
    EXPECT_NEAR(top, sameSide ? std::max(h1, h4) : h1, 1e-6) << k;
    EXPECT_NEAR(bottom, sameSide ? -2 * g.M : -h4, 1e-6) << k;
    // The swing changes nothing.
    const std::vector<GlCall> still = gl.Log();
    gl.ClearLog();
    Run(BuildStateBuilt, mode, 0.7, 1.0);
    ASSERT_EQ(gl.Log().size(), still.size());
    for (std::size_t c = 0; c < still.size(); ++c) EXPECT_EQ(gl.Log()[c].Eye, still[c].Eye);
  }
}

}  // namespace BevelPlusTestFile
}  // namespace tavrix
