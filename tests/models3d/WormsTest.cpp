// The highest-ratio worm gear train's pose: the ratio and the bevel differential's cones, the worms
// on their wheels and the spur pair between them, the carrier as the side gears' tooth-weighted
// mean, the pinions rolling on both side gears, the labels of mode 1 and the exploded assembly.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine3d/drawOpenGL.h"
#include "engine3d/jvOpenGL.h"
#include "foundation/Angles.h"
#include "models3d/Worms.h"
#include "tests/models3d/PlacementFrame.h"
#include "tests/models3d/PoseLookup.h"

namespace tavrix {
namespace WormsTestFile {

const double U = ModelEntryScale / 40;
const double Rw = U / std::cos(4 * Pi / 9);
const double A46 = 23 * U / std::cos(Pi / 18) + Rw;
const double A43 = 21.5 * U / std::cos(Pi / 18) + Rw;
// The bevel gears' end heights as the generator gives them for these cones.
const TWormsLayout Layout =
    WormsLayout(ModelEntryScale, 4.30733 * U, 6.59061 * U, 7.83148 * U, 11.98288 * U, 11.20958 * U, 17.15168 * U);

TPose Pose(int Mode, double Time, double Swing = 0) {
  return WormsPose(Mode, Time, Swing, ModelEntryScale, Layout);
}

TEST(WormsPoseTest, RatioAndConesFollowTheToothNumbers) {
  EXPECT_NEAR(WormsRatio(), -9.0 / 89999, 1e-15);
  const TWormsCones c = WormsCones();
  EXPECT_NEAR(c.Side28 * 180 / Pi, 77.887143, 1e-6);
  EXPECT_NEAR(c.Pinion * 180 / Pi, 22.588539, 1e-6);
  EXPECT_NEAR(c.Side24 * 180 / Pi, 56.935780, 1e-6);
  EXPECT_NEAR(c.Sigma * 180 / Pi, 100.475682, 1e-6);
  EXPECT_NEAR(c.Phi, Pi, 1e-9);
  // The pinion's cone reaches both side gears' apexes: its pitch circle meets both pitch circles.
  EXPECT_NEAR(14 / std::sin(c.Side28), 5.5 / std::sin(c.Pinion), 1e-9);
  EXPECT_NEAR(12 / std::sin(c.Side24), 5.5 / std::sin(c.Pinion), 1e-9);
}

// Each worm lies across its wheel's axis in the wheel's middle plane at the centre distance; the
// wheels sit S/2 either side of the centre, and the worms' spur gears lie L apart, the sum of
// their pitch radii.
TEST(WormsPoseTest, WormsMeetTheirWheelsAndTheSpurPairMeshes) {
  const TPose pose = Pose(0, 0.3);
  const TPlacementFrame input = FrameOf(NthPlacement(pose, WormsInputWorm));
  const TPlacementFrame second = FrameOf(NthPlacement(pose, WormsSecondWorm));
  const TPlacementFrame w46 = FrameOf(NthPlacement(pose, WormsWheel46));
  const TPlacementFrame w43 = FrameOf(NthPlacement(pose, WormsWheel43));
  EXPECT_NEAR(w46.T.Z, Layout.S / 2, 1e-12);
  EXPECT_NEAR(w43.T.Z, -Layout.S / 2, 1e-12);
  for (const auto& [worm, wheel, a] : {std::tuple{input, w46, A46}, std::tuple{second, w43, A43}}) {
    EXPECT_NEAR(worm.T.Z, wheel.T.Z, 1e-12);
    EXPECT_NEAR(std::hypot(worm.T.X, worm.T.Y), a, 1e-12);
    EXPECT_NEAR(worm.Direction({0, 0, 1}).Z, 0, 1e-12);
    EXPECT_NEAR(VecDot(worm.Direction({0, 0, 1}), {worm.T.X, worm.T.Y, 0}), 0, 1e-12);
  }
  const double spurZ = 20 * U + Layout.Width / 2;
  const Vec3D g23 = input.Point({0, 0, spurZ});
  const Vec3D g21 = second.Point({0, 0, spurZ});
  const Vec3D d{g23.X - g21.X, g23.Y - g21.Y, g23.Z - g21.Z};
  EXPECT_NEAR(std::sqrt(VecDot(d, d)), Layout.L, 1e-12);
  EXPECT_NEAR(Layout.R23 + Layout.R21, Layout.L, 1e-12);
}

// The carrier turns as the side gears' tooth-weighted mean, ρ of the input worm; the worm wheels
// turn 2/46 and 2/43 of their worms, the second worm 23/21 of the first; each side gear with its wheel.
TEST(WormsPoseTest, CarrierIsTheSideGearsWeightedMean) {
  for (const double time : {0.0, 0.25, 1.0, 3.7}) {
    const TPose pose = Pose(3, time);  // mode 3 is mode 0
    const double a = 342 * time;
    EXPECT_NEAR(NthPlacement(pose, WormsInputWorm).Angle, a, 1e-9);
    EXPECT_NEAR(NthPlacement(pose, WormsSecondWorm).Angle, -a * 23 / 21, 1e-9);
    const double s28 = TurnAboutZ(FrameOf(NthPlacement(pose, WormsSideGear28)));
    const double s24 = TurnAboutZ(FrameOf(NthPlacement(pose, WormsSideGear24))) - 180 + 180.0 / 24;
    EXPECT_NEAR(WrapDegrees(s28 + a * 2 / 46), 0, 1e-9) << time;
    EXPECT_NEAR(WrapDegrees(s24 - a * 2 / 43 * 23 / 21), 0, 1e-9) << time;
    EXPECT_NEAR(WrapDegrees(TurnAboutZ(FrameOf(NthPlacement(pose, WormsWheel46))) - s28), 0, 1e-9);
    EXPECT_NEAR(WrapDegrees(TurnAboutZ(FrameOf(NthPlacement(pose, WormsWheel43))) - s24), 0, 1e-9);
    const double carrier = TurnAboutZ(FrameOf(NthPlacement(pose, WormsCarrier)));
    const double mean = (28 * (-a * 2 / 46) + 24 * (a * 2 / 43 * 23 / 21)) / 52;
    EXPECT_NEAR(WrapDegrees(carrier - mean), 0, 1e-9) << time;
    EXPECT_NEAR(WrapDegrees(carrier + a * WormsRatio()), 0, 1e-12) << time;
  }
  EXPECT_NEAR(TurnAboutZ(FrameOf(NthPlacement(Pose(0, 1), WormsCarrier))), 342.0 * 9 / 89999, 1e-12);
}

// Each pinion sits on the apex with its axis Σ off the main axis, carried round by the carrier, and
// rolls on both side gears: against the carrier it turns 28/11 of side gear 28's turn and 24/11 of
// side gear 24's, the one way and the other.
TEST(WormsPoseTest, PinionsRollOnBothSideGears) {
  const TWormsCones cones = WormsCones();
  for (int k = 0; k < 4; ++k) {
    const TPlacementFrame start = FrameOf(NthPlacement(Pose(0, 0), WormsPinion, k));
    const TPlacementFrame carrier0 = FrameOf(NthPlacement(Pose(0, 0), WormsCarrier));
    for (const double time : {0.02, 0.1}) {
      const TPose pose = Pose(0, time);
      const TPlacementFrame f = FrameOf(NthPlacement(pose, WormsPinion, k));
      const TPlacementFrame c = FrameOf(NthPlacement(pose, WormsCarrier));
      EXPECT_NEAR(f.T.Z, (Layout.Heel24 - Layout.Heel28) / 2, 1e-12);
      const Vec3D axis = f.Direction({0, 0, 1});
      EXPECT_NEAR(std::acos(axis.Z), cones.Sigma, 1e-9);
      // The axis stands still on the carrier.
      const auto inCarrier = [](const TPlacementFrame& C, const Vec3D& V) {
        return Vec3D{VecDot(V, C.Direction({1, 0, 0})), VecDot(V, C.Direction({0, 1, 0})), VecDot(V, C.Direction({0, 0, 1}))};
      };
      const Vec3D ax = inCarrier(c, axis);
      const Vec3D ax0 = inCarrier(carrier0, start.Direction({0, 0, 1}));
      EXPECT_NEAR(ax.X, ax0.X, 1e-9);
      EXPECT_NEAR(ax.Y, ax0.Y, 1e-9);
      // Its spin against the carrier, from where its x axis points on the carrier.
      const Vec3D x = inCarrier(c, f.Direction({1, 0, 0}));
      const Vec3D x0 = inCarrier(carrier0, start.Direction({1, 0, 0}));
      const Vec3D cr{x0.Y * x.Z - x0.Z * x.Y, x0.Z * x.X - x0.X * x.Z, x0.X * x.Y - x0.Y * x.X};
      const double spin = std::atan2(VecDot(cr, ax), VecDot(x0, x)) * 180 / Pi;
      const double a = 342 * time;
      const double carrier = -a * WormsRatio();
      const double rel28 = -a * 2 / 46 - carrier;
      const double rel24 = a * 2 / 43 * 23 / 21 - carrier;
      EXPECT_NEAR(std::abs(spin), std::abs(rel28) * 28 / 11, 1e-6) << k << " " << time;
      EXPECT_NEAR(std::abs(spin), std::abs(rel24) * 24 / 11, 1e-6) << k << " " << time;
      EXPECT_LT(spin * rel28, 0) << k;
    }
  }
}

TEST(WormsPoseTest, OnlyModeOneLabelsAndBlendsTheWheels) {
  GLLanguage = "en";
  for (int mode = 0; mode < 6; ++mode) {
    const std::vector<TWormsLabel> labels = WormsLabels(mode, 0.4, 0.5, ModelEntryScale, Layout);
    for (const TPlacement& p : Pose(mode, 0.4, 0.5))
      EXPECT_EQ(p.Blended, mode % 3 == 1 && (p.List == WormsWheel46 || p.List == WormsWheel43)) << mode;
    if (mode % 3 != 1) {
      EXPECT_TRUE(labels.empty()) << mode;
      continue;
    }
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].Text, "Input");
    EXPECT_EQ(labels[0].Member.List, WormsInputWorm);
    EXPECT_EQ(labels[0].Color, 0x00000040);
    EXPECT_EQ(labels[1].Text, "Output");
    EXPECT_EQ(labels[1].Member.List, WormsCarrier);
    EXPECT_EQ(labels[1].Color, 0x00400040);
  }
  GLLanguage = "de";
  EXPECT_EQ(WormsLabels(1, 0, 0, ModelEntryScale, Layout).at(1).Text, "Abtrieb");
}

TEST(WormsPoseTest, AssemblyStandsStillAndComesApartInTwoStages) {
  for (const double swing : {0.0, 0.5, 1.0}) {
    const TPose a = Pose(2, 0, swing);
    const TPose b = Pose(5, 13.1, swing);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) EXPECT_EQ(FrameOf(a[k]).Point({1, 2, 3}), FrameOf(b[k]).Point({1, 2, 3}));
  }
  const TPose still = Pose(0, 0);
  const TPose rest = Pose(2, 0, 0.1);
  for (std::size_t k = 0; k < still.size(); ++k)
    EXPECT_EQ(FrameOf(still[k]).Point({1, 2, 3}), FrameOf(rest[k]).Point({1, 2, 3})) << k;
  for (const auto& [swing, a1, a2] : {std::tuple{0.5, 1.0, 0.0}, std::tuple{0.9, 1.0, 1.0}}) {
    const TPose pose = Pose(2, 0, swing);
    const Vec3D input = FrameOf(NthPlacement(pose, WormsInputWorm)).T;
    const Vec3D home = FrameOf(NthPlacement(still, WormsInputWorm)).T;
    EXPECT_NEAR(input.Y - home.Y, -a1 * Rw, 1e-12);  // drops away from its wheel
    EXPECT_NEAR(input.Z - home.Z, a2 * Rw, 1e-12);   // then slides outwards along the main axis
    EXPECT_NEAR(FrameOf(NthPlacement(pose, WormsSideGear28)).T.Z - FrameOf(NthPlacement(still, WormsSideGear28)).T.Z,
                25 * U * a1 - 10 * U * a2, 1e-12);
    EXPECT_NEAR(FrameOf(NthPlacement(pose, WormsSideGear24)).Point({0, 0, 1}).Z -
                    FrameOf(NthPlacement(still, WormsSideGear24)).Point({0, 0, 1}).Z,
                -(25 * U * a1 - 10 * U * a2), 1e-12);
    EXPECT_NEAR(FrameOf(NthPlacement(pose, WormsWheel43)).T.Z, -Layout.S / 2 - 25 * U * a1, 1e-12);
    const TPlacementFrame p = FrameOf(NthPlacement(pose, WormsPinion, 1));
    const TPlacementFrame p0 = FrameOf(NthPlacement(still, WormsPinion, 1));
    const Vec3D d{p.T.X - p0.T.X, p.T.Y - p0.T.Y, p.T.Z - p0.T.Z};
    EXPECT_NEAR(VecDot(d, p.Direction({0, 0, 1})), 9 * U * a1, 1e-12);
  }
}

}  // namespace WormsTestFile
}  // namespace tavrix
