// The crossed-helical differential's pose: sizes, where each member stands, the side gears
// splitting the carrier's turn, the screw gears rolling at their tooth quotients, and the exploded
// assembly.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine3d/drawOpenGL.h"
#include "foundation/Angles.h"
#include "models3d/WormGearDiff.h"
#include "tests/models3d/PlacementFrame.h"
#include "tests/models3d/PoseLookup.h"

namespace tavrix {
namespace WormGearDiffTestFile {

const TWormGearDiffSizes S = WormGearDiffSizes(ModelEntryScale);

double Radius(const Vec3D& P) { return std::hypot(P.X, P.Y); }

TEST(WormGearDiffPoseTest, SizesFollowTheToothNumbersAndHelices) {
  const double u = S.U;
  EXPECT_NEAR(S.R24 / u, 12.77, 0.005);
  EXPECT_NEAR(S.R3 / u, 4.386, 0.0005);
  EXPECT_NEAR(S.R9 / u, 4.789, 0.0005);
  EXPECT_NEAR(S.R4 / u, 5.848, 0.0005);
  EXPECT_NEAR(S.R53 / u, 28.20, 0.005);
  const double deg = 180 / Pi;
  EXPECT_NEAR(S.SectorOuter * deg, 83.0, 0.05);
  EXPECT_NEAR(S.SectorInner * deg, 33.7, 0.05);
  EXPECT_NEAR(S.CoverOuter * deg, 83.3, 0.05);
  EXPECT_NEAR(S.CoverInner * deg, 63.2, 0.05);
}

// Upper planets stand above the middle plane on side gear B, lower ones below on A, each pair with
// its coupling gear between them on a radial pin; all shafts tangential at radius c.
TEST(WormGearDiffPoseTest, PlanetsAndCouplingGearsStandOnTheCarrier) {
  for (const double time : {0.0, 0.7, 9.0}) {
    const TPose pose = WormGearDiffPose(1, time, 0, ModelEntryScale);
    const double carrier = WormGearDiffAngles(1, time).Carrier;
    const std::vector<TPlacement> planets = PlacementsOf(pose, WormGearDiffPlanet);
    const std::vector<TPlacement> couplings = PlacementsOf(pose, WormGearDiffCoupling);
    ASSERT_EQ(planets.size(), 6u);
    ASSERT_EQ(couplings.size(), 3u);
    for (std::size_t k = 0; k < planets.size(); ++k) {
      const TPlacementFrame f = FrameOf(planets[k]);
      EXPECT_NEAR(Radius(f.T), S.C, 1e-12);
      EXPECT_NEAR(f.T.Z, k % 2 == 0 ? S.E : -S.E, 1e-12);
      const Vec3D axis = f.Direction({0, 0, 1});
      EXPECT_NEAR(axis.Z, 0, 1e-12);
      EXPECT_NEAR(axis.X * f.T.X + axis.Y * f.T.Y, 0, 1e-12);  // tangential
    }
    for (std::size_t k = 0; k < couplings.size(); ++k) {
      const TPlacementFrame f = FrameOf(couplings[k]);
      EXPECT_NEAR(Radius(f.T), S.C, 1e-12);
      EXPECT_NEAR(f.T.Z, 0, 1e-12);
      const Vec3D axis = f.Direction({0, 0, 1});
      EXPECT_NEAR(axis.X * f.T.X + axis.Y * f.T.Y, S.C, 1e-12);  // radial, outwards
      // Each coupling gear sits between a lower planet at its own place and an upper one.
      const TPlacementFrame lower = FrameOf(planets[2 * k + 1]);
      EXPECT_NEAR(lower.T.X, f.T.X, 1e-12);
      EXPECT_NEAR(lower.T.Y, f.T.Y, 1e-12);
      int above = 0;
      for (std::size_t j = 0; j < planets.size(); j += 2) {
        const TPlacementFrame upper = FrameOf(planets[j]);
        if (std::abs(upper.T.X - f.T.X) < 1e-12 && std::abs(upper.T.Y - f.T.Y) < 1e-12) ++above;
      }
      EXPECT_EQ(above, 1);
    }
    // The first pair stands where the carrier has turned.
    EXPECT_NEAR(WrapDegrees(std::atan2(FrameOf(planets[0]).T.Y, FrameOf(planets[0]).T.X) * 180 / Pi - carrier), 0,
                1e-9);
  }
}

// The side gears turn (world, about +z) so that their mean is the carrier's turn at every time.
TEST(WormGearDiffPoseTest, SideGearsMeanSpeedIsTheCarriers) {
  constexpr double dt = 1e-4;
  for (const int mode : {0, 1}) {
    for (const double time : {0.0, 0.4, 3.0, 17.0, 31.4, 55.0}) {
      const auto turns = [&](double T) {
        const TPose pose = WormGearDiffPose(mode, T, 0, ModelEntryScale);
        const std::vector<TPlacement> sides = PlacementsOf(pose, WormGearDiffSideGear);
        return std::array<double, 2>{TurnAboutZ(FrameOf(sides.at(0))), TurnAboutZ(FrameOf(sides.at(1)))};
      };
      const auto a = turns(time);
      const auto b = turns(time + dt);
      const double carrier = (WormGearDiffAngles(mode, time + dt).Carrier - WormGearDiffAngles(mode, time).Carrier);
      EXPECT_NEAR(carrier, 14.4 * dt, 1e-9);
      EXPECT_NEAR((WrapDegrees(b[0] - a[0]) + WrapDegrees(b[1] - a[1])) / 2, carrier, 1e-9) << mode << " " << time;
      // Start angles apart, side gear B half a tooth on; their mean is the carrier's angle.
      const double o = WormGearDiffAngles(mode, time).Carrier;
      EXPECT_NEAR(WrapDegrees(a[0] + a[1] - 180.0 / 24 - 2 * o), 0, 1e-9) << mode << " " << time;
    }
  }
  // At first side gear A runs against the carrier and B at three times its speed.
  const TWormGearDiffAngles early = WormGearDiffAngles(0, 0.01);
  EXPECT_NEAR(early.SideA / early.Carrier, -1, 1e-4);
  EXPECT_NEAR(early.SideB / early.Carrier, 3, 1e-4);
  const TWormGearDiffAngles still = WormGearDiffAngles(0, 0);
  EXPECT_EQ(still.Carrier, 0.0);
  EXPECT_EQ(still.SideA, 0.0);
  EXPECT_EQ(still.SideB, 0.0);
}

// Against the carrier, each planet turns 24/3 times as fast as the side gear it meshes with, each
// coupling gear 3/9 as fast as either planet of its pair, and the worm 53/4 times as fast as the
// worm wheel, which turns with the carrier.
TEST(WormGearDiffPoseTest, ScrewGearsRollAtTheirToothQuotients) {
  constexpr double dt = 1e-4;
  for (const double time : {0.2, 4.0, 21.0, 40.0}) {
    const TPose a = WormGearDiffPose(1, time, 0, ModelEntryScale);
    const TPose b = WormGearDiffPose(1, time + dt, 0, ModelEntryScale);
    ASSERT_EQ(a.size(), b.size());
    const TWormGearDiffAngles p = WormGearDiffAngles(1, time);
    const TWormGearDiffAngles q = WormGearDiffAngles(1, time + dt);
    const double carrier = q.Carrier - p.Carrier;
    const double sideA = q.SideA - p.SideA - carrier;
    const double sideB = q.SideB - p.SideB - carrier;
    std::map<int, std::vector<double>> spins;  // about each member's own axis, on the carrier
    for (std::size_t k = 0; k < a.size(); ++k) spins[a[k].List].push_back(b[k].Angle - a[k].Angle);
    const std::vector<double>& planets = spins[WormGearDiffPlanet];
    ASSERT_EQ(planets.size(), 6u);
    for (std::size_t k = 0; k < planets.size(); ++k) {
      const double side = k % 2 == 0 ? sideB : sideA;
      EXPECT_NEAR(std::abs(planets[k]) * 3, std::abs(side) * 24, 1e-9) << time << " " << k;
      EXPECT_NEAR(std::abs(spins[WormGearDiffCoupling][k / 2]) * 9, std::abs(planets[k]) * 3, 1e-9) << time;
    }
    EXPECT_NEAR(spins[WormGearDiffWheel][0], carrier, 1e-12);
    EXPECT_NEAR(spins[WormGearDiffCarrier][0], carrier, 1e-12);
    EXPECT_NEAR(spins[WormGearDiffWorm][0] * 4, carrier * 53, 1e-9);
    for (std::size_t k = 0; k < a.size(); ++k) {
      if (a[k].List != WormGearDiffCover) continue;
      const double turn = WrapDegrees(TurnAboutZ(FrameOf(b[k])) - TurnAboutZ(FrameOf(a[k])));
      EXPECT_NEAR(turn, carrier, 1e-9);  // the lower ones too, though turned over
    }
  }
}

TEST(WormGearDiffPoseTest, WormLiesTangentialBesideTheWheel) {
  const TPose pose = WormGearDiffPose(1, 2.5, 0, ModelEntryScale);
  const TPlacementFrame worm = FrameOf(PlacementsOf(pose, WormGearDiffWorm).at(0));
  EXPECT_NEAR(Radius(worm.T), S.R4 + S.R53, 1e-12);
  EXPECT_NEAR(worm.T.Z, 0, 1e-12);
  EXPECT_NEAR(VecDot(worm.Direction({0, 0, 1}), worm.T), 0, 1e-12);
  EXPECT_NEAR(worm.Direction({0, 0, 1}).Z, 0, 1e-12);
}

TEST(WormGearDiffPoseTest, GearSetModeShowsOnlyTheGears) {
  const std::map<int, std::size_t> gears{{WormGearDiffSideGear, 2}, {WormGearDiffPlanet, 6}, {WormGearDiffCoupling, 3}};
  std::map<int, std::size_t> all = gears;
  all.insert({{WormGearDiffCarrier, 1}, {WormGearDiffCover, 6}, {WormGearDiffWheel, 1}, {WormGearDiffWorm, 1}});
  for (int mode = 0; mode < 6; ++mode) {
    std::map<int, std::size_t> shown;
    for (const TPlacement& p : WormGearDiffPose(mode, 0.3, 0.5, ModelEntryScale)) {
      ++shown[p.List];
      EXPECT_FALSE(p.Blended);
    }
    EXPECT_EQ(shown, mode % 3 == 0 ? gears : all) << mode;
  }
}

// The assembly stands still; its members come apart in two stages, the carrier stays.
TEST(WormGearDiffPoseTest, AssemblyStandsStillAndComesApartInTwoStages) {
  const double r24 = S.R24;
  const TPose built = WormGearDiffPose(1, 0, 0, ModelEntryScale);
  const struct {
    double Swing, A1, A2;
  } cases[] = {{0.05, 0, 0}, {0.3, 0.5, 0}, {0.5, 1, 0}, {0.7, 1, 0.5}, {0.95, 1, 1}};
  for (const auto& c : cases) {
    const TPose rest = WormGearDiffPose(2, 0, c.Swing, ModelEntryScale);
    const TPose later = WormGearDiffPose(2, 6.3, c.Swing, ModelEntryScale);
    ASSERT_EQ(rest.size(), built.size());
    ASSERT_EQ(later.size(), built.size());
    for (std::size_t k = 0; k < rest.size(); ++k) {
      ASSERT_EQ(rest[k].List, built[k].List);
      EXPECT_EQ(rest[k].Angle, later[k].Angle);
      EXPECT_EQ(rest[k].Angle, built[k].Angle);
      const TPlacementFrame from = FrameOf(built[k]);
      const TPlacementFrame to = FrameOf(rest[k]);
      const Vec3D at = to.T;
      switch (rest[k].List) {
        case WormGearDiffSideGear:
          EXPECT_NEAR(std::abs(at.Z) - S.E, (0.5 * c.A1 + c.A2) * r24, 1e-12) << c.Swing;
          EXPECT_NEAR(Radius(at), 0, 1e-12);
          break;
        case WormGearDiffPlanet:
          EXPECT_NEAR(std::abs(at.Z) - S.E, 0.5 * c.A1 * r24, 1e-12) << c.Swing;
          EXPECT_NEAR(Radius(at) - S.C, 0.35 * c.A2 * r24, 1e-12) << c.Swing;
          break;
        case WormGearDiffCoupling:
          EXPECT_NEAR(at.Z, 0, 1e-12);
          EXPECT_NEAR(Radius(at) - S.C, 0.75 * c.A2 * r24, 1e-12) << c.Swing;
          break;
        case WormGearDiffWheel: EXPECT_NEAR(at.Z, -3.2 * c.A1 * r24, 1e-12); break;
        case WormGearDiffWorm: EXPECT_NEAR(Radius(at) - S.Aw, 0.5 * c.A1 * r24, 1e-12); break;
        case WormGearDiffCarrier: EXPECT_EQ(at, from.T); break;
        case WormGearDiffCover:
          EXPECT_NEAR(std::abs(at.Z) - 0.99 * S.E, 0.5 * c.A1 * r24, 1e-12) << c.Swing;
          EXPECT_NEAR(Radius(at), 0.65 * c.A2 * r24, 1e-12) << c.Swing;
          break;
        default: ADD_FAILURE() << rest[k].List;
      }
      // Every member leaves along the way it sits: its direction off the axis stays.
      if (Radius(at) > 1e-9 && Radius(from.T) > 1e-9) {
        EXPECT_NEAR((at.X * from.T.Y - at.Y * from.T.X) / Radius(at), 0, 1e-12);
      }
    }
  }
}

}  // namespace WormGearDiffTestFile
}  // namespace tavrix
