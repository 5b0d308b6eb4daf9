// The Torsen differential's pose: the side gears share the case's motion, the element gears roll on
// them and on each other, and the parts come apart in two stages.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine3d/drawOpenGL.h"
#include "foundation/Angles.h"
#include "models3d/Torsen.h"
#include "tests/models3d/PlacementFrame.h"
#include "tests/models3d/PoseLookup.h"

namespace tavrix {
namespace TorsenTestFile {

const double U = ModelEntryScale / 50;
const double Rs = 15 * U / (2 * std::cos(Pi / 4));
const double Rp = 9 * U / (2 * std::cos(Pi / 4));

// The axles' mean follows the case; their split swings with cos(0.1·Time).
TEST(TorsenPoseTest, SideGearsMeanFollowsTheCase) {
  for (const double time : {0.0, 0.3, 1.0, 7.7, 10 * Pi, 20 * Pi, 41.3}) {
    const TPose pose = TorsenPose(0, time, 0, ModelEntryScale);
    const std::vector<TPlacement> sides = PlacementsOf(pose, TorsenSideGear);
    ASSERT_EQ(sides.size(), 2u);
    const double side1 = TurnAboutZ(FrameOf(sides[0]));
    const double side2 = TurnAboutZ(FrameOf(sides[1]));
    const double caseTurn = TurnAboutZ(FrameOf(PlacementsOf(pose, TorsenCase).at(0))) - 30;
    const double ring = TurnAboutZ(FrameOf(PlacementsOf(pose, TorsenRingGear).at(0))) - 30;
    EXPECT_NEAR(WrapDegrees(caseTurn - (-36 * time)), 0, 1e-9) << time;
    EXPECT_NEAR(WrapDegrees(ring - caseTurn), 0, 1e-9) << time;
    EXPECT_NEAR(WrapDegrees(side1 + side2 - 2 * caseTurn), 0, 1e-9) << time;
    const TTorsenAngles a = TorsenAngles(0, time);
    EXPECT_NEAR(WrapDegrees(side1 - a.Side1), 0, 1e-9) << time;
    EXPECT_NEAR(WrapDegrees(side2 - a.Side2), 0, 1e-9) << time;
  }
  // At 10π side gear 1 stands and side gear 2 runs at twice the case; at 20π both run with it.
  const TTorsenAngles half = TorsenAngles(0, 10 * Pi);
  EXPECT_NEAR(half.Side1, 0, 1e-9);
  EXPECT_NEAR(half.Side2, 2 * half.Case, 1e-9);
  const TTorsenAngles full = TorsenAngles(3, 20 * Pi);  // mode 3 is mode 0
  EXPECT_NEAR(full.Side1, full.Case, 1e-9);
  EXPECT_NEAR(full.Side2, full.Case, 1e-9);
  EXPECT_NEAR(full.Case, -720 * Pi, 1e-9);
}

// Each element sits on the case at the side gear's centre distance, its axis across the main axis,
// the two of a pair 17.5u apart along it (twice the spur pitch radius); it turns 15/9 of its side
// gear's turn against the case, and the two of a pair turn opposite ways.
TEST(TorsenPoseTest, ElementsRollOnTheirSideGearsAndOnEachOther) {
  const TPose start = TorsenPose(1, 0, 0, ModelEntryScale);
  for (const double time : {0.4, 3.0, 10 * Pi, 55.0}) {
    const TPose pose = TorsenPose(1, time, 0, ModelEntryScale);
    const TTorsenAngles a = TorsenAngles(1, time);
    const std::vector<TPlacement> elements = PlacementsOf(pose, TorsenElement);
    const std::vector<TPlacement> first = PlacementsOf(start, TorsenElement);
    ASSERT_EQ(elements.size(), 6u);
    for (int i = 0; i < 6; ++i) {
      const TPlacementFrame f = FrameOf(elements[i]);
      const Vec3D c = f.Point({0, 0, 0});
      const bool isA = i % 2 == 0;
      EXPECT_NEAR(std::hypot(c.X, c.Y), Rs + Rp, 1e-12) << i;
      EXPECT_NEAR(c.Z, isA ? -8.75 * U : 8.75 * U, 1e-12) << i;
      const Vec3D axis = f.Direction({0, 0, 1});
      EXPECT_NEAR(axis.Z, 0, 1e-12) << i;
      EXPECT_NEAR(axis.X * c.X + axis.Y * c.Y, 0, 1e-12) << i;
      const double radial = std::atan2(c.Y, c.X) * 180 / Pi;
      EXPECT_NEAR(WrapDegrees(radial - (90 + (i / 2) * -120.0 + a.Case)), 0, 1e-9) << i;
      const double side = isA ? a.Side1 : a.Side2;
      EXPECT_NEAR(WrapDegrees(elements[i].Angle - first[i].Angle - (side - a.Case) * 15 / 9), 0, 1e-9)
          << time << " " << i;
    }
    for (int i = 0; i < 6; i += 2)
      EXPECT_NEAR(WrapDegrees(elements[i].Angle - first[i].Angle + elements[i + 1].Angle - first[i + 1].Angle), 0,
                  1e-9);
  }
}

TEST(TorsenPoseTest, OnlyModeZeroShowsTheCaseBlended) {
  for (int mode = 0; mode < 6; ++mode) {
    const TPose pose = TorsenPose(mode, 0.7, 0.5, ModelEntryScale);
    const std::vector<TPlacement> cases = PlacementsOf(pose, TorsenCase);
    EXPECT_EQ(cases.size(), mode % 3 == 0 ? 1u : 0u) << mode;
    for (const TPlacement& p : pose) EXPECT_EQ(p.Blended, p.List == TorsenCase) << mode;
  }
  // At Time 0 the case and the ring gear stand at 30°, the pinion at −30° about its own axis.
  const TPose zero = TorsenPose(0, 0, 0, ModelEntryScale);
  EXPECT_NEAR(TurnAboutZ(FrameOf(PlacementsOf(zero, TorsenCase).at(0))), 30, 1e-9);
  EXPECT_NEAR(TurnAboutZ(FrameOf(PlacementsOf(zero, TorsenRingGear).at(0))), 30, 1e-9);
}

// The pinion turns 37/11 times as fast as the ring gear, the other way round about their meeting.
TEST(TorsenPoseTest, PinionDrivesTheRingGearByTheToothQuotient) {
  const auto spin = [](double Time) {
    const TPlacement p = PlacementsOf(TorsenPose(0, Time, 0, ModelEntryScale), TorsenPinion).at(0);
    return p.Steps.at(3).Angle;
  };
  EXPECT_NEAR(spin(0), -30, 1e-12);
  EXPECT_NEAR(spin(0.5) - spin(0), -18.0 * 37 / 11, 1e-9);
  // The pinion's axis lies across the main axis.
  const TPlacementFrame f = FrameOf(PlacementsOf(TorsenPose(0, 0.5, 0, ModelEntryScale), TorsenPinion).at(0));
  EXPECT_NEAR(f.Direction({0, 0, 1}).Z, std::cos(Pi - Pi / 2), 1e-6);
}

// Mode 2 stands still; the first half of the swing moves pairs, pinion and ring gear out, the second
// the side gears, rings, bolts and elements along their axes.
TEST(TorsenPoseTest, PartsStandStillAndComeApartInTwoStages) {
  const auto centre = [](const TPose& Pose, int List, int K) {
    return FrameOf(PlacementsOf(Pose, List).at(K)).Point({0, 0, 0});
  };
  for (const double swing : {0.0, 0.5, 1.0}) {
    const TPose a = TorsenPose(2, 0, swing, ModelEntryScale);
    const TPose b = TorsenPose(5, 13.1, swing, ModelEntryScale);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) EXPECT_EQ(FrameOf(a[k]).Point({1, 2, 3}), FrameOf(b[k]).Point({1, 2, 3}));
  }
  const TPose still = TorsenPose(1, 0, 0, ModelEntryScale);
  const TPose rest = TorsenPose(2, 0, 0.1, ModelEntryScale);
  ASSERT_EQ(still.size(), rest.size());
  for (std::size_t k = 0; k < still.size(); ++k)
    EXPECT_EQ(FrameOf(still[k]).Point({1, 2, 3}), FrameOf(rest[k]).Point({1, 2, 3})) << k;
  const TPose mid = TorsenPose(2, 0, 0.5, ModelEntryScale);
  const TPose apart = TorsenPose(2, 0, 0.9, ModelEntryScale);
  for (const auto& [pose, s1, s2] : {std::tuple{mid, 1.0, 0.0}, std::tuple{apart, 1.0, 1.0}}) {
    EXPECT_NEAR(centre(pose, TorsenSideGear, 0).Z, -(8.75 * U + s2 * Rs), 1e-12);
    EXPECT_NEAR(centre(pose, TorsenSideGear, 1).Z, 8.75 * U + s2 * Rs, 1e-12);
    EXPECT_NEAR(centre(pose, TorsenThinRing, 1).Z, 17.4 * U + 1.5 * s2 * Rs, 1e-12);
    const Vec3D a = centre(pose, TorsenBolt, 0);
    const Vec3D b = centre(pose, TorsenBolt, 1);
    // The bolts' own parting runs across the radius, so they leave the axis by s1 only in the middle.
    if (s2 == 0) {
      EXPECT_NEAR(std::hypot(a.X, a.Y), Rs + Rp + s1 * Rs, 1e-12);
      EXPECT_NEAR(std::hypot(b.X, b.Y), Rs + Rp + 0.5 * s1 * Rs, 1e-12);
    }
    const Vec3D e = centre(pose, TorsenElement, 0);
    const Vec3D d{e.X - a.X, e.Y - a.Y, e.Z - a.Z};
    EXPECT_NEAR(std::sqrt(VecDot(d, d)), 3 * s2 * Rs, 1e-12);
    EXPECT_NEAR(centre(pose, TorsenRingGear, 0).Z - centre(still, TorsenRingGear, 0).Z, -s1 * Rs, 1e-12);
  }
}

}  // namespace TorsenTestFile
}  // namespace tavrix
