// The four-stage bevel gear's pose: the four meshes roll without slip with their teeth in each
// other's gaps, the carrier follows the ratio, the assembly stands still and comes apart.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine3d/drawOpenGL.h"
#include "foundation/Angles.h"
#include "foundation/jvMath.h"
#include "engine3d/jvOpenGL.h"
#include "models3d/FourStepBevel.h"
#include "tests/models3d/ConeMeshMath.h"

namespace tavrix {
namespace FourStepBevelTestFile {

TEST(FourStepBevelTest, RatiosAreThousandAndTwiceTheLunarMonth) {
  EXPECT_NEAR(FourStepBevelRatio(0), 1000, 1e-9);
  EXPECT_NEAR(FourStepBevelRatio(1), 1732796.0 / 29339, 1e-9);
  EXPECT_NEAR(FourStepBevelRatio(1) / 2, 29.53059, 1e-5);
}

// At the contact of two pitch cones (apex shared, axes at right angles) a tooth of one gear
// stands in a gap of the other at every time: this holds only if the spins follow the tooth
// numbers, the carrier takes shaft 4 round, and the phases fit.
TEST(FourStepBevelTest, EveryMeshRollsToothInGap) {
  for (const int variant : {0, 1}) {
    const TFourStepBevelGears g = FourStepBevelGears(variant);
    const double u = ModelEntryScale / (variant == 0 ? 40 : 50);
    for (const int mode : {0, 1}) {
      for (const double time : {0.0, 0.37, 1.0, 10.0, 123.4}) {
        const TPose pose = FourStepBevelPose(mode, variant, time, 0.7, ModelEntryScale);
        for (int i = 1; i <= 4; ++i) {
          for (int j = 1; j <= 2; ++j) {
            const TFourStepBevelGear& a = g[i][j];
            const TFourStepBevelGear& b = g[a.MateShaft][a.MateGear];
            EXPECT_EQ(g[a.MateShaft][a.MateGear].MateShaft, i);
            const TTurn ma = PlacementTurn(pose.at(i - 1));
            const TTurn mb = PlacementTurn(pose.at(a.MateShaft - 1));
            const Vec3D axisA = ma * Vec3D{0, 0, 1};
            const Vec3D axisB = mb * Vec3D{0, 0, 1};
            EXPECT_NEAR(VecDot(axisA, axisB), 0, 1e-12);
            const double ra = 0.5 * u * a.Teeth;
            const double rb = 0.5 * u * b.Teeth;
            const Vec3D contact = Add(Scaled(axisA, rb), Scaled(axisB, ra));
            const Vec3D along = Cross(axisA, axisB);
            const double offset = TeethOffset(ma, contact, along, a.Teeth, a.Phase) -
                                  TeethOffset(mb, contact, along, b.Teeth, b.Phase);
            EXPECT_NEAR(FracPitch(offset), 0.5, 1e-6)
                << "variant " << variant << " mode " << mode << " time " << time << " gear " << i << j;
          }
        }
      }
    }
  }
}

TEST(FourStepBevelTest, AnglesAtTimeTen) {
  const TFourStepBevelAngles a = FourStepBevelAngles(0, 0, 10);
  EXPECT_NEAR(a.Spin[1], 1080, 1e-9);
  EXPECT_NEAR(a.Spin[2], -1080, 1e-9);
  EXPECT_NEAR(a.Spin[3], -918, 1e-9);
  EXPECT_NEAR(a.Carrier, 1.08, 1e-9);
  const TFourStepBevelAngles b = FourStepBevelAngles(4, 1, 10);  // mode 4 is mode 1
  EXPECT_NEAR(b.Spin[1], -1080, 1e-9);
  EXPECT_NEAR(b.Carrier, -1080.0 * 29339 / 1732796, 1e-9);
  // The moon ball turns with the carrier, drawn by −c about x.
  const TPose pose = FourStepBevelPose(1, 1, 10, 0, ModelEntryScale);
  ASSERT_EQ(pose.size(), 6u);
  EXPECT_EQ(pose[5].List, FourStepBevelMoon);
  EXPECT_NEAR(pose[5].Angle, 18.286, 1e-3);
  EXPECT_EQ(pose[5].Axis, (Vec3D{1, 0, 0}));
  EXPECT_EQ(pose[4].Angle, pose[5].Angle);
}

TEST(FourStepBevelTest, ModesShowShaftsThenCarrierThenMoonBall) {
  const struct {
    int Mode, Variant;
    std::vector<int> Lists;
  } cases[] = {
      {0, 0, {1, 2, 3, 4}}, {1, 0, {1, 2, 3, 4, 0}}, {2, 0, {1, 2, 3, 4, 0}},
      {3, 1, {1, 2, 3, 4}}, {1, 1, {1, 2, 3, 4, 0, 5}}, {2, 1, {1, 2, 3, 4, 0, 5}},
  };
  for (const auto& c : cases) {
    const TPose pose = FourStepBevelPose(c.Mode, c.Variant, 2.5, 0.3, ModelEntryScale);
    std::vector<int> lists;
    for (const TPlacement& p : pose) lists.push_back(p.List);
    EXPECT_EQ(lists, c.Lists) << c.Mode << " " << c.Variant;
    // Shaft 4 rides on the carrier in every mode, the carrier alone turning it about x.
    const double carrier = FourStepBevelAngles(c.Mode, c.Variant, 2.5).Carrier;
    EXPECT_EQ(pose[3].Steps[1].Angle, carrier);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pose[i].Steps[1].Angle, 0.0);
  }
  EXPECT_NE(FourStepBevelAngles(0, 0, 2.5).Carrier, 0.0);
}

TEST(FourStepBevelTest, AssemblyStandsStillAndComesApartInTheFirstHalfOfTheSwing) {
  for (const int variant : {0, 1}) {
    const double u = ModelEntryScale / (variant == 0 ? 40 : 50);
    for (const auto& [swing, a1] : {std::pair{0.05, 0.0}, std::pair{0.3, 0.5}, std::pair{0.5, 1.0},
                                    std::pair{0.95, 1.0}}) {
      for (const double time : {0.0, 7.7}) {
        const TPose pose = FourStepBevelPose(2, variant, time, swing, ModelEntryScale);
        const std::array<double, 4> shift{2, 22, 15, 15};
        for (int i = 0; i < 4; ++i) {
          EXPECT_EQ(pose[i].Angle, 0.0);
          EXPECT_EQ(pose[i].Steps[1].Angle, 0.0);
          // Outwards along the shaft's own axis.
          EXPECT_NEAR(pose[i].Steps[2].V.Z, shift[i] * a1 * u, 1e-15) << i << " " << swing;
        }
        EXPECT_EQ(pose[4].At, (Vec3D{0, 0, 0}));
        EXPECT_EQ(pose[4].Angle, 0.0);
        if (variant == 1) {
          EXPECT_NEAR(pose[5].At.X, -18 * a1 * u, 1e-15);
        }
      }
    }
  }
  // Running modes never come apart.
  for (const TPlacement& p : FourStepBevelPose(1, 1, 3, 1.0, ModelEntryScale)) {
    EXPECT_EQ(p.At, (Vec3D{0, 0, 0}));
    if (!p.Steps.empty()) {
      EXPECT_EQ(p.Steps[2].V.Z, 0.0);
    }
  }
}

}  // namespace FourStepBevelTestFile
}  // namespace tavrix
