// The worm-gear differential's pose: the axles share the case's motion, each worm rolls on its axle
// gear, the worm wheel couples the two worms, and the gear set comes apart in two stages.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine3d/drawOpenGL.h"
#include "foundation/Angles.h"
#include "models3d/WormDiff.h"
#include "tests/models3d/PlacementFrame.h"
#include "tests/models3d/PoseLookup.h"

namespace tavrix {
namespace WormDiffTestFile {

const double U = ModelEntryScale / 50;
const double Rw = 24 * U / (2 * std::cos(Pi / 18));
const double Rs = 2 * U / (2 * std::cos(4 * Pi / 9));
const double A2 = Rw + Rs;

struct TTurns {
  double Case, Axle1, Axle2, Worm1, Worm2, Wheel;
};

// Turns about +z of the case and the members parallel to it; the wheel's about its own axis.
TTurns Turns(double Time) {
  const TPose p = WormDiffPose(0, Time, 0, ModelEntryScale);
  return {TurnAboutZ(FrameOf(NthPlacement(p, WormDiffCase))),
          TurnAboutZ(FrameOf(NthPlacement(p, WormDiffAxleGear, 0))),
          TurnAboutZ(FrameOf(NthPlacement(p, WormDiffAxleGear, 1))),
          TurnAboutZ(FrameOf(NthPlacement(p, WormDiffWorm, 0))),
          TurnAboutZ(FrameOf(NthPlacement(p, WormDiffWorm, 1))),
          NthPlacement(p, WormDiffWheel).Angle};
}

TEST(WormDiffPoseTest, AxlesMeanFollowsTheCase) {
  const TTurns zero = Turns(0);
  for (const double time : {0.3, 1.0, 7.7, 10 * Pi, 20 * Pi, 41.3}) {
    const TTurns t = Turns(time);
    EXPECT_NEAR(WrapDegrees(t.Case - 36 * time), 0, 1e-9) << time;
    const TPose pose = WormDiffPose(0, time, 0, ModelEntryScale);
    EXPECT_NEAR(WrapDegrees(TurnAboutZ(FrameOf(NthPlacement(pose, WormDiffRingGear))) - t.Case), 0, 1e-9);
    EXPECT_NEAR(WrapDegrees((t.Axle1 - zero.Axle1) + (t.Axle2 - zero.Axle2) - 2 * t.Case), 0, 1e-9) << time;
  }
  // At 10π axle 1 stands and axle 2 runs at twice the case; at 20π axle 1 runs back by the case.
  const TWormDiffAngles half = WormDiffAngles(0, 10 * Pi);
  EXPECT_NEAR(half.Axle1, 0, 1e-9);
  EXPECT_NEAR(half.Axle2, 2 * half.Case, 1e-9);
  const TWormDiffAngles full = WormDiffAngles(3, 20 * Pi);  // mode 3 is mode 0
  EXPECT_NEAR(full.Axle1, -full.Case, 1e-9);
  EXPECT_NEAR(full.Axle2, 3 * full.Case, 1e-9);
  // At Time 0 the axle gears stand at 0 and half a tooth pitch, the worms at ±90°.
  EXPECT_NEAR(zero.Axle1, 0, 1e-12);
  EXPECT_NEAR(zero.Axle2, -180.0 / 31, 1e-12);
  EXPECT_NEAR(zero.Worm1, 90, 1e-12);
  EXPECT_NEAR(zero.Worm2, 90, 1e-12);
}

// Each worm's spur gear 18 meets its axle gear 31 at the worm's centre distance (which is also the
// spur stage's), and they roll: against the case, the worm turns −31/18 of its axle. The wheel sits
// on the main axis across it, between the worms, and turns 2/24 of each worm's turn against the case.
TEST(WormDiffPoseTest, WormsRollOnTheAxleGearsAndTheWheelCouplesThem) {
  const double m2 = 2 * A2 / 49;
  const double a = Rw + 5 * U + 5 * m2;
  const TTurns zero = Turns(0);
  for (const double time : {0.3, 2.0, 10 * Pi, 44.4}) {
    const TPose pose = WormDiffPose(1, time, 0, ModelEntryScale);
    const TTurns t = Turns(time);
    for (int k = 0; k < 2; ++k) {
      const TPlacementFrame worm = FrameOf(NthPlacement(pose, WormDiffWorm, k));
      const Vec3D spur = worm.Point({0, 0, a});
      const Vec3D axle = FrameOf(NthPlacement(pose, WormDiffAxleGear, k)).Point({0, 0, 0});
      EXPECT_NEAR(spur.Z, axle.Z, 1e-12) << k;
      EXPECT_NEAR(std::hypot(spur.X - axle.X, spur.Y - axle.Y), 9 * m2 + 15.5 * m2, 1e-12) << k;
      EXPECT_NEAR(std::hypot(spur.X, spur.Y), A2, 1e-12);
    }
    // Turns measured on the frames are known only modulo 360; the quotients act on the angles.
    const TWormDiffAngles an = WormDiffAngles(1, time);
    EXPECT_NEAR(WrapDegrees(t.Axle1 - zero.Axle1 - an.Axle1), 0, 1e-9);
    EXPECT_NEAR(WrapDegrees(t.Axle2 - zero.Axle2 - an.Axle2), 0, 1e-9);
    const double worm1 = -(an.Axle1 - an.Case) * 31 / 18;
    const double worm2 = -(an.Axle2 - an.Case) * 31 / 18;
    EXPECT_NEAR(WrapDegrees(t.Worm1 - zero.Worm1 - an.Case - worm1), 0, 1e-9) << time;
    EXPECT_NEAR(WrapDegrees(t.Worm2 - zero.Worm2 - an.Case - worm2), 0, 1e-9) << time;
    EXPECT_NEAR(worm1 + worm2, 0, 1e-9) << time;
    EXPECT_NEAR(WrapDegrees(t.Wheel - zero.Wheel - worm2 * 2 / 24), 0, 1e-9) << time;
    const TPlacementFrame wheel = FrameOf(NthPlacement(pose, WormDiffWheel));
    const Vec3D axis = wheel.Direction({0, 0, 1});
    const Vec3D toWorm = FrameOf(NthPlacement(pose, WormDiffWorm, 0)).Point({0, 0, 0});
    EXPECT_EQ(wheel.Point({0, 0, 0}), (Vec3D{0, 0, 0}));
    EXPECT_NEAR(axis.Z, 0, 1e-12);
    EXPECT_NEAR(VecDot(axis, toWorm), 0, 1e-12);
  }
}

TEST(WormDiffPoseTest, OnlyModeZeroShowsPinionRingAndTheCaseBlended) {
  for (int mode = 0; mode < 6; ++mode) {
    const TPose pose = WormDiffPose(mode, 0.7, 0.5, ModelEntryScale);
    EXPECT_EQ(pose.size(), mode % 3 == 0 ? 8u : 5u) << mode;
    for (const TPlacement& p : pose) {
      EXPECT_EQ(p.Blended, p.List == WormDiffCase) << mode;
      if (mode % 3 != 0) {
        EXPECT_LT(p.List, WormDiffPinion) << mode;
      }
    }
  }
  // The pinion turns 37/11 times as fast as the ring gear.
  EXPECT_NEAR(NthPlacement(WormDiffPose(0, 0.5, 0, ModelEntryScale), WormDiffPinion).Angle, 18.0 * 37 / 11, 1e-9);
}

TEST(WormDiffPoseTest, GearSetStandsStillAndComesApartInTwoStages) {
  for (const double swing : {0.0, 0.5, 1.0}) {
    const TPose a = WormDiffPose(2, 0, swing, ModelEntryScale);
    const TPose b = WormDiffPose(5, 13.1, swing, ModelEntryScale);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) EXPECT_EQ(FrameOf(a[k]).Point({1, 2, 3}), FrameOf(b[k]).Point({1, 2, 3}));
  }
  const TPose still = WormDiffPose(1, 0, 0, ModelEntryScale);
  const TPose rest = WormDiffPose(2, 0, 0.1, ModelEntryScale);
  for (std::size_t k = 0; k < still.size(); ++k)
    EXPECT_EQ(FrameOf(still[k]).Point({1, 2, 3}), FrameOf(rest[k]).Point({1, 2, 3})) << k;
  const double lz = Rw + 8 * U + 10 * (2 * A2 / 49);
  const double a = Rw + 5 * U + 5 * (2 * A2 / 49);
  for (const auto& [swing, s1, s2] : {std::tuple{0.5, 1.0, 0.0}, std::tuple{0.9, 1.0, 1.0}}) {
    const TPose pose = WormDiffPose(2, 0, swing, ModelEntryScale);
    for (int k = 0; k < 2; ++k) {
      const TPlacementFrame worm = FrameOf(NthPlacement(pose, WormDiffWorm, k));
      const TPlacementFrame axle = FrameOf(NthPlacement(pose, WormDiffAxleGear, k));
      EXPECT_NEAR(std::hypot(worm.T.X, worm.T.Y), A2 + 0.3 * s1 * lz, 1e-12) << k;
      EXPECT_NEAR(std::abs(axle.T.Z), a + 0.3 * s1 * lz, 1e-12) << k;
      // Fully apart, worms and axle gears lie across the main axis.
      EXPECT_NEAR(std::abs(worm.Direction({0, 0, 1}).Z), 1 - s2, 1e-12) << k;
      EXPECT_NEAR(std::abs(axle.Direction({0, 0, 1}).Z), 1 - s2, 1e-12) << k;
    }
  }
}

}  // namespace WormDiffTestFile
}  // namespace tavrix
