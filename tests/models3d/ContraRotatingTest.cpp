// The contra-rotating train: its geometry in both variants, teeth meshing on the shared apex as
// the pose turns every member, the two outputs running against each other, the exploded view.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine3d/jvOpenGL.h"
#include "models3d/ContraRotating.h"
#include "engine3d/drawOpenGL.h"
#include "foundation/Angles.h"
#include "tests/engine3d/TraceFixture.h"

namespace tavrix {
namespace ContraRotatingTestFile {

TEST(ContraRotatingGeometryTest, ConeAnglesAndRatioOfBothVariants) {
  const struct {
    int Variant;
    double Beta, D1, D2, S12, D3, S23, D4, D5, W, Ratio;
  } cases[] = {
      {0, 0, 53.13, 36.87, 90, 53.13, 90, 20.56, 69.44, 21, 3},
      {1, 15.18, 32.81, 42.01, 74.82, 63.17, 105.18, 21.87, 83.32, 20.27, 73.0 / 17},
  };
  for (const auto& c : cases) {
    const TContraRotatingGeometry g = ContraRotatingGeometry(c.Variant, ModelEntryScale);
    EXPECT_NEAR(RadToDeg(g.Beta), c.Beta, 0.005) << c.Variant;
    EXPECT_NEAR(RadToDeg(g.Delta1), c.D1, 0.005) << c.Variant;
    EXPECT_NEAR(RadToDeg(g.Delta2), c.D2, 0.005) << c.Variant;
    EXPECT_NEAR(RadToDeg(g.Sigma12), c.S12, 0.005) << c.Variant;
    EXPECT_NEAR(RadToDeg(g.Delta3), c.D3, 0.005) << c.Variant;
    EXPECT_NEAR(RadToDeg(g.Sigma23), c.S23, 0.005) << c.Variant;
    EXPECT_NEAR(RadToDeg(g.Delta4), c.D4, 0.005) << c.Variant;
    EXPECT_NEAR(RadToDeg(g.Delta5), c.D5, 0.005) << c.Variant;
    EXPECT_NEAR(g.W / g.U, c.W, 0.005) << c.Variant;
    EXPECT_NEAR(g.Ratio, c.Ratio, 1e-12) << c.Variant;
    EXPECT_NEAR(g.Sigma12 + g.Sigma23, Pi, 1e-12) << c.Variant;
    // Gear 4's cone and gear 5's meet on the line where their pitch circles touch.
    EXPECT_NEAR(g.R4 / std::sin(g.Delta4), g.R5 / std::sin(g.Delta5), 1e-12) << c.Variant;
  }
  const TContraRotatingGeometry v0 = ContraRotatingGeometry(0, ModelEntryScale);
  EXPECT_NEAR(v0.B13 / v0.U, 6.5, 1e-12);
  EXPECT_NEAR(v0.B24 / v0.V, 3.6, 1e-12);
  EXPECT_NEAR(v0.B5 / v0.V, 17.5, 1e-12);
  EXPECT_NEAR(ContraRotatingGeometry(1, ModelEntryScale).B13 / v0.U, 4, 1e-12);
  // Only Variant 1 tilts the train.
  for (const int variant : {-1, 2, 41}) {
    const TContraRotatingGeometry g = ContraRotatingGeometry(variant, ModelEntryScale);
    EXPECT_EQ(g.Z1, 28);
    EXPECT_EQ(g.Idlers, 4);
    EXPECT_EQ(g.Sigma12, v0.Sigma12);
  }
}

// A member's frame as DrawPose sets it: rotation (columns = local axes in the world) and origin.
struct TFrameM {
  std::array<Vec3D, 3> Axes{Vec3D{1, 0, 0}, Vec3D{0, 1, 0}, Vec3D{0, 0, 1}};
  Vec3D Origin{0, 0, 0};
  Vec3D Apply(const Vec3D& V) const {
    return {Axes[0].X * V.X + Axes[1].X * V.Y + Axes[2].X * V.Z, Axes[0].Y * V.X + Axes[1].Y * V.Y + Axes[2].Y * V.Z,
            Axes[0].Z * V.X + Axes[1].Z * V.Y + Axes[2].Z * V.Z};
  }
};


Vec3D Rotated(const Vec3D& V, double Degrees, Vec3D K) {
  const double n = std::sqrt(VecDot(K, K));
  K = {K.X / n, K.Y / n, K.Z / n};
  const double c = std::cos(DegToRad(Degrees));
  const double s = std::sin(DegToRad(Degrees));
  const Vec3D x{K.Y * V.Z - K.Z * V.Y, K.Z * V.X - K.X * V.Z, K.X * V.Y - K.Y * V.X};
  const double d = VecDot(K, V) * (1 - c);
  return {V.X * c + x.X * s + K.X * d, V.Y * c + x.Y * s + K.Y * d, V.Z * c + x.Z * s + K.Z * d};
}

TFrameM FrameOf(const TPlacement& P) {
  TFrameM f;
  f.Origin = P.At;
  const auto turn = [&](double Degrees, const Vec3D& Axis) {
    const Vec3D k = f.Apply(Axis);
    for (Vec3D& a : f.Axes) a = Rotated(a, Degrees, k);
  };
  for (const TTransformStep& s : P.Steps) {
    if (s.Kind == TStepKind::Turn) turn(s.Angle, s.V);
    if (s.Kind == TStepKind::Move) {
      const Vec3D d = f.Apply(s.V);
      f.Origin = {f.Origin.X + d.X, f.Origin.Y + d.Y, f.Origin.Z + d.Z};
    }
  }
  turn(P.Angle, P.Axis);
  return f;
}

// A compiled bevel gear: teeth, tooth 0's phase in its own frame, cone angle.
struct TGear {
  TFrameM F;
  double Teeth;
  double Phase;
  double Cone;
};

// Pitches from tooth 0 round to the world direction C, in the gear's own sense.
double PitchesTo(const TGear& G, const Vec3D& C) {
  const Vec3D x = G.F.Axes[0];
  const Vec3D y = G.F.Axes[1];
  return (std::atan2(VecDot(C, y), VecDot(C, x)) - G.Phase) * G.Teeth / (2 * Pi);
}

double Cycle(double Pitches) { return Pitches - std::floor(Pitches); }

// Two cones on one apex touch along the line between their axes; there a tooth of one stands in
// a gap of the other.
void ExpectMesh(const TGear& A, const TGear& B, const std::string& What) {
  const Vec3D a = A.F.Axes[2];
  const Vec3D b = B.F.Axes[2];
  const double sigma = std::acos(std::clamp(VecDot(a, b), -1.0, 1.0));
  EXPECT_NEAR(sigma, A.Cone + B.Cone, 1e-9) << What;
  const double sa = std::sin(B.Cone) / std::sin(sigma);
  const double sb = std::sin(A.Cone) / std::sin(sigma);
  const Vec3D c{sa * a.X + sb * b.X, sa * a.Y + sb * b.Y, sa * a.Z + sb * b.Z};
  EXPECT_NEAR(Cycle(PitchesTo(A, c) + PitchesTo(B, c) + 1e-9), 0.5, 1e-6) << What;
}

TEST(ContraRotatingPoseTest, EveryPairMeshesAtEveryTime) {
  for (const int variant : {0, 1}) {
    const TContraRotatingGeometry g = ContraRotatingGeometry(variant, ModelEntryScale);
    for (const int mode : {0, 1, 2}) {
      for (const double time : {0.0, 0.17, 1.0, 3.3, 12.9}) {
        const TPose pose = ContraRotatingPose(mode, variant, time, 0.05, ModelEntryScale);
        ASSERT_EQ(pose.size(), static_cast<std::size_t>(g.Idlers + 3 + (mode == 0 ? 0 : 1)));
        const TGear input{FrameOf(pose[0]), static_cast<double>(g.Z1), Pi, g.Delta1};
        const TGear output{FrameOf(pose[g.Idlers + 1]), ContraRotatingOutputTeeth, 0, g.Delta3};
        const TGear fixed{FrameOf(pose[g.Idlers + 2]), ContraRotatingFixedTeeth, 0, g.Delta5};
        for (int k = 0; k < g.Idlers; ++k) {
          const TFrameM idler = FrameOf(pose[1 + k]);
          const TGear two{idler, ContraRotatingIdlerTeeth, 0, g.Delta2};
          const TGear four{idler, ContraRotatingRollTeeth, 0, g.Delta4};
          const std::string at = std::to_string(variant) + " " + std::to_string(mode) + " " + std::to_string(time) +
                                 " idler " + std::to_string(k);
          ExpectMesh(input, two, "1-2 " + at);
          ExpectMesh(two, output, "2-3 " + at);
          ExpectMesh(four, fixed, "4-5 " + at);
        }
      }
    }
  }
}

// World angle of a member's x axis about the main axis, degrees.
double Heading(const TPlacement& P) {
  const Vec3D x = FrameOf(P).Axes[0];
  return RadToDeg(std::atan2(x.Y, x.X));
}

// Spider and gear 3 turn against each other at 1/i of the input; gear 5 stands. With gear 1 and
// gear 3 on the spider's idlers the train is a differential: z1·Δ1 + z3·Δ3 = (z1 + z3)·Δspider,
// the plain mean when z1 = z3.
TEST(ContraRotatingPoseTest, OutputsRunAgainstEachOtherAtTheRatio) {
  for (const int variant : {0, 1}) {
    const TContraRotatingGeometry g = ContraRotatingGeometry(variant, ModelEntryScale);
    const TPose start = ContraRotatingPose(1, variant, 0, 0, ModelEntryScale);
    for (const double time : {0.3, 1.1, 2.4}) {
      const TPose pose = ContraRotatingPose(1, variant, time, 0, ModelEntryScale);
      const double phi = 108 * time;
      const double spider = pose.back().Angle;
      ASSERT_EQ(pose.back().List, ContraRotatingSpider);
      EXPECT_NEAR(spider, phi / g.Ratio, 1e-9);
      const double input = pose[0].Angle - start[0].Angle;
      EXPECT_NEAR(input, phi, 1e-9);
      const double output = std::remainder(Heading(pose[g.Idlers + 1]) - Heading(start[g.Idlers + 1]), 360.0);
      EXPECT_NEAR(output, -phi / g.Ratio, 1e-6) << variant << " " << time;
      EXPECT_NEAR(g.Z1 * input + ContraRotatingOutputTeeth * output, (g.Z1 + ContraRotatingOutputTeeth) * spider, 1e-5);
      if (variant == 0) {
        EXPECT_NEAR((input + output) / 2, spider, 1e-6);
      }
      EXPECT_NEAR(std::remainder(Heading(pose[g.Idlers + 2]) - Heading(start[g.Idlers + 2]), 360.0), 0, 1e-9);
    }
  }
  // 36° per unit of Time in variant 0, 25.15° in variant 1.
  EXPECT_NEAR(ContraRotatingPose(1, 0, 1, 0, ModelEntryScale).back().Angle, 36, 1e-12);
  EXPECT_NEAR(ContraRotatingPose(1, 1, 1, 0, ModelEntryScale).back().Angle, 25.15, 0.005);
}

// Shift of each member along its own axis: the last Move of its steps.
double ShiftOf(const TPlacement& P) {
  double z = 0;
  for (const TTransformStep& s : P.Steps)
    if (s.Kind == TStepKind::Move) z = s.V.Z;
  return z;
}

TEST(ContraRotatingPoseTest, AssemblyStandsStillAndComesApartInTwoStages) {
  const struct {
    double Swing, Input, Idler, Output, Fixed;  // in W
  } cases[] = {{0.05, 0, 0, 0, 0}, {0.3, 0.225, 0, 0.325, 0.325}, {0.5, 0.45, 0, 0.65, 0.65},
               {0.7, 0.45, 0.5, 0.975, 0.65}, {0.95, 0.45, 1, 1.3, 0.65}};
  for (const int variant : {0, 1}) {
    const TContraRotatingGeometry g = ContraRotatingGeometry(variant, ModelEntryScale);
    const TPose rest = ContraRotatingPose(2, variant, 0, 0, ModelEntryScale);
    for (const auto& c : cases) {
      const TPose pose = ContraRotatingPose(2, variant, 4.7, c.Swing, ModelEntryScale);
      ASSERT_EQ(pose.size(), rest.size());
      for (std::size_t k = 0; k < pose.size(); ++k) EXPECT_EQ(pose[k].Angle, rest[k].Angle);  // nothing turns
      EXPECT_NEAR(ShiftOf(pose[0]), c.Input * g.W, 1e-12) << c.Swing;
      for (int k = 0; k < g.Idlers; ++k) EXPECT_NEAR(ShiftOf(pose[1 + k]), c.Idler * g.W, 1e-12) << c.Swing;
      EXPECT_NEAR(ShiftOf(pose[g.Idlers + 1]), c.Output * g.W, 1e-12) << c.Swing;
      EXPECT_NEAR(ShiftOf(pose[g.Idlers + 2]), c.Fixed * g.W, 1e-12) << c.Swing;
      EXPECT_EQ(ShiftOf(pose.back()), 0.0);
      EXPECT_EQ(pose.back().List, ContraRotatingSpider);
    }
  }
  // Running, nothing comes apart; mode 0 leaves the spider out.
  for (const int mode : {0, 1}) {
    const TPose pose = ContraRotatingPose(mode, 0, 0.4, 0.95, ModelEntryScale);
    for (const TPlacement& p : pose) EXPECT_EQ(ShiftOf(p), 0.0);
    EXPECT_EQ(pose.back().List == ContraRotatingSpider, mode == 1);
  }
}

class ContraRotatingFrameTest : public TraceFixture {
 protected:
  ~ContraRotatingFrameTest() override {
    if (ContraRotatingLists().Alive()) Run(BuildStateDelete, 0, 0);
  }
  void Run(std::uint8_t State, int Mode, int Variant) {
    state = State;
    DrawGearboxContraRotating(state, Mode, Variant, ModelEntryScale, 0.4, 0.6, caption);
  }
  std::uint8_t state = BuildStateCompile;
  std::string caption;
};

// Any variant but 1 draws the right-angled train, with its own view.
TEST_F(ContraRotatingFrameTest, OtherVariantsDrawTheRightAngledTrain) {
  GLLanguage = "en";
  InitialViewAngles = {0, -30, 0};
  Run(BuildStateCompile, 1, 7);
  EXPECT_EQ(caption, " Gear train for contra-rotating propeller - Gear ratio  i = ±3.00");
  EXPECT_EQ(InitialViewAngles, (std::array<double, 3>{180, 120, 0}));
  Run(BuildStateBuilt, 3, -2);
  EXPECT_EQ(caption, " Gear train for contra-rotating propeller - Gear set with shaft angle equal 90°");
  gl.ClearLog();
  Run(BuildStateBuilt, 0, 0);
  EXPECT_EQ(gl.Count(GlOp::CallList), 1 + 4 + 2);  // no spider in mode 0
}

}  // namespace ContraRotatingTestFile
}  // namespace tavrix
