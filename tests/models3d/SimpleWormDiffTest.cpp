// The single worm-gear differential's pose: the tilted worms' coupling gears on the main axis in
// their sleeves, the outputs splitting the carrier's turn, worm and wheel at their tooth quotient,
// and the gear set's assembly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine3d/drawOpenGL.h"
#include "foundation/Angles.h"
#include "models3d/SimpleWormDiff.h"
#include "tests/models3d/PlacementFrame.h"
#include "tests/models3d/PoseLookup.h"

namespace tavrix {
namespace SimpleWormDiffTestFile {

const TSimpleWormDiffSizes S = SimpleWormDiffSizes(ModelEntryScale);
const double Sin15 = std::sin(Pi / 12);

TEST(SimpleWormDiffPoseTest, SizesFollowModuleAndHelices) {
  const double u = S.U;
  EXPECT_NEAR(S.Rw / u, 5.7588, 1e-4);
  EXPECT_NEAR(S.R24 / u, 12.1851, 1e-4);
  EXPECT_NEAR(S.D, S.Rw + S.R24, 1e-15);
  EXPECT_NEAR(S.Zc / u, 66.9675, 1e-4);
  EXPECT_NEAR(S.Ze - S.Zc, 2.75 * u, 1e-12);
  EXPECT_NEAR(S.RimR, S.R24 - 2.5 * u, 1e-15);
}

// Each worm's coupling gear lands on the main axis at ±d / sin 15°, inside its sleeve, whatever the
// carrier's angle; the worms lie at the centre distance on either side of the radial wheel axis.
TEST(SimpleWormDiffPoseTest, CouplingGearsRunInTheirSleevesOnTheMainAxis) {
  const double z = S.D / Sin15;
  for (const double time : {0.0, 0.3, 2.0, 11.0}) {
    const TPose pose = SimpleWormDiffPose(0, time, 0, ModelEntryScale);
    const std::vector<TPlacement> worms = PlacementsOf(pose, SimpleWormDiffWorm);
    const std::vector<TPlacement> sleeves = PlacementsOf(pose, SimpleWormDiffSleeve);
    ASSERT_EQ(worms.size(), 2u);
    ASSERT_EQ(sleeves.size(), 2u);
    const TPlacementFrame wheel = FrameOf(PlacementsOf(pose, SimpleWormDiffWheel).at(0));
    const Vec3D wheelAxis = wheel.Direction({0, 0, 1});
    EXPECT_NEAR(wheelAxis.Z, 0, 1e-12);  // radial
    EXPECT_EQ(wheel.T, (Vec3D{0, 0, 0}));
    for (int k = 0; k < 2; ++k) {
      const double side = k == 0 ? 1 : -1;  // output B above, A below
      const TPlacementFrame worm = FrameOf(worms[k]);
      const Vec3D coupling = worm.Point({0, 0, S.Zc});
      EXPECT_NEAR(coupling.X, 0, 1e-12) << time;
      EXPECT_NEAR(coupling.Y, 0, 1e-12) << time;
      EXPECT_NEAR(coupling.Z, side * z, 1e-12) << time;
      const TPlacementFrame sleeve = FrameOf(sleeves[k]);
      EXPECT_NEAR(sleeve.T.Z, side * z, 1e-12);
      EXPECT_NEAR(std::abs(sleeve.Direction({0, 0, 1}).Z), 1, 1e-12);
      // The worm's axis: tilted 15° from the main axis, at distance d from the wheel's axis.
      const Vec3D axis = worm.Direction({0, 0, 1});
      EXPECT_NEAR(std::abs(axis.Z), std::cos(Pi / 12), 1e-12);
      EXPECT_NEAR(VecDot(axis, wheelAxis), 0, 1e-12);
      EXPECT_NEAR(std::hypot(worm.T.X, worm.T.Y, worm.T.Z), S.D, 1e-12);
      EXPECT_NEAR(VecDot(worm.T, wheelAxis), 0, 1e-12);
    }
  }
}

// The outputs turn (world, about +z) so that their mean is the carrier's turn; each worm turns
// about its own axis against the carrier as its output does (the coupling is 1:1), and the wheel
// 2/24 as fast as each worm.
TEST(SimpleWormDiffPoseTest, OutputsMeanSpeedIsTheCarriersAndTheWormsDriveThem) {
  constexpr double dt = 1e-4;
  for (const double time : {0.0, 0.5, 4.0, 15.7, 31.4, 47.0}) {
    const TPose a = SimpleWormDiffPose(0, time, 0, ModelEntryScale);
    const TPose b = SimpleWormDiffPose(0, time + dt, 0, ModelEntryScale);
    const double carrier = SimpleWormDiffAngles(0, time + dt).Carrier - SimpleWormDiffAngles(0, time).Carrier;
    EXPECT_NEAR(carrier, 36 * dt, 1e-9);
    const std::vector<TPlacement> sa = PlacementsOf(a, SimpleWormDiffSleeve);
    const std::vector<TPlacement> sb = PlacementsOf(b, SimpleWormDiffSleeve);
    const std::vector<TPlacement> wa = PlacementsOf(a, SimpleWormDiffWorm), wb = PlacementsOf(b, SimpleWormDiffWorm);
    double outputs = 0;
    for (int k = 0; k < 2; ++k) {
      const double output = WrapDegrees(TurnAboutZ(FrameOf(sb[k])) - TurnAboutZ(FrameOf(sa[k])));
      outputs += output / 2;
      const double axisZ = FrameOf(wa[k]).Direction({0, 0, 1}).Z > 0 ? 1 : -1;
      const double worm = (wb[k].Angle - wa[k].Angle) * axisZ;
      EXPECT_NEAR(worm, output - carrier, 1e-9) << time << " " << k;
      const double wheel =
          PlacementsOf(b, SimpleWormDiffWheel)[0].Angle - PlacementsOf(a, SimpleWormDiffWheel)[0].Angle;
      EXPECT_NEAR(std::abs(wheel) * 24, std::abs(worm) * 2, 1e-9) << time;
    }
    EXPECT_NEAR(outputs, carrier, 1e-9) << time;
  }
  // At first output A runs against the carrier and B at three times its speed; at rest all is 0.
  const TSimpleWormDiffAngles early = SimpleWormDiffAngles(0, 0.01);
  EXPECT_NEAR(early.OutputA / early.Carrier, -1, 1e-4);
  EXPECT_NEAR(early.OutputB / early.Carrier, 3, 1e-4);
  const TPose still = SimpleWormDiffPose(0, 0, 0, ModelEntryScale);
  EXPECT_EQ(still[0].Angle, 0.0);
}

TEST(SimpleWormDiffPoseTest, OnlyTheFirstModeShowsTheSleeves) {
  for (int mode = 0; mode < 6; ++mode) {
    std::map<int, int> shown;
    for (const TPlacement& p : SimpleWormDiffPose(mode, 0.4, 0.5, ModelEntryScale)) ++shown[p.List];
    std::map<int, int> expected{{SimpleWormDiffWheel, 1}, {SimpleWormDiffWorm, 2}};
    if (mode % 3 == 0) expected[SimpleWormDiffSleeve] = 2;
    EXPECT_EQ(shown, expected) << mode;
  }
}

// The assembly stands still; the worms first back off along the centre line while turning a
// quarter, then swing out by 90°; the wheel turns back by half a tooth.
TEST(SimpleWormDiffPoseTest, GearSetAssemblyBacksTheWormsOffAndSwingsThemOut) {
  const TPose built = SimpleWormDiffPose(1, 0, 0, ModelEntryScale);
  const struct {
    double Swing, A1, A2;
  } cases[] = {{0.05, 0, 0}, {0.3, 0.5, 0}, {0.5, 1, 0}, {0.7, 1, 0.5}, {0.95, 1, 1}};
  for (const auto& c : cases) {
    const TPose rest = SimpleWormDiffPose(2, 0, c.Swing, ModelEntryScale);
    const TPose later = SimpleWormDiffPose(2, 8.8, c.Swing, ModelEntryScale);
    ASSERT_EQ(rest.size(), 3u);
    ASSERT_EQ(later.size(), 3u);
    for (std::size_t k = 0; k < rest.size(); ++k) {
      EXPECT_EQ(rest[k].Angle, later[k].Angle);
      EXPECT_EQ(rest[k].Steps.size(), later[k].Steps.size());
    }
    EXPECT_NEAR(rest[0].Angle - built[0].Angle, -7.5 * c.A2, 1e-12) << c.Swing;
    for (std::size_t k = 1; k < 3; ++k) {
      const TPlacementFrame from = FrameOf(built[k]);
      const TPlacementFrame to = FrameOf(rest[k]);
      EXPECT_NEAR(std::hypot(to.T.X, to.T.Y, to.T.Z), S.D + 0.3 * c.A1 * S.Ze, 1e-12) << c.Swing;
      const Vec3D out{from.T.X / S.D, from.T.Y / S.D, from.T.Z / S.D};
      EXPECT_NEAR(VecDot(to.T, out), S.D + 0.3 * c.A1 * S.Ze, 1e-12);  // straight off the wheel
      const double swing = std::acos(std::clamp(VecDot(from.Direction({0, 0, 1}), to.Direction({0, 0, 1})), -1.0, 1.0));
      EXPECT_NEAR(swing * 180 / Pi, 90 * c.A2, 1e-6) << c.Swing;
      // The quarter turn about the worm's own axis.
      const double spin = VecDot(from.Direction({1, 0, 0}), to.Direction({1, 0, 0}));
      if (c.A2 == 0) {
        EXPECT_NEAR(spin, std::cos(c.A1 * Pi / 2), 1e-12) << c.Swing;
      }
    }
  }
}

}  // namespace SimpleWormDiffTestFile
}  // namespace tavrix
