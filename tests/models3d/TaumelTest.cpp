// The nutating gear's pose: the crown wheels and the coupling halves mesh at every time, either
// member held, the bearing's rings follow bell and sleeve, the assembly stands still and comes
// apart in two stages; and the build's colours for the held and the output member.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "engine3d/drawOpenGL.h"
#include "engine3d/jvOpenGL.h"
#include "foundation/Angles.h"
#include "models3d/Taumel.h"
#include "tests/engine3d/TraceFixture.h"
#include "tests/models3d/ConeMeshMath.h"

namespace tavrix {
namespace TaumelTestFile {

const TTaumelSizes S = TaumelSizes(ModelEntryScale);

TPlacement ListOf(const TPose& Pose, int List) {
  for (const TPlacement& p : Pose)
    if (p.Bearing < 0 && p.List == List) return p;
  ADD_FAILURE() << List;
  return {};
}

TPlacement BearingOf(const TPose& Pose) {
  for (const TPlacement& p : Pose)
    if (p.Bearing == 0) return p;
  ADD_FAILURE();
  return {};
}

TEST(TaumelTest, TheNutatingWheelLeansAFewDegreesOffTheAxis) {
  EXPECT_NEAR(S.Delta1 * 180 / Pi, 87.138, 1e-3);
  EXPECT_NEAR(S.Delta2 * 180 / Pi, 87.209, 1e-3);
  EXPECT_NEAR(180 - S.Sigma * 180 / Pi, 5.653, 1e-3);
  // Both pitch cones reach the contact line at the same distance from the apex.
  EXPECT_NEAR(S.R1 / std::sin(S.Delta1), (S.R2 + 0.5 * S.U) / std::sin(S.Delta2), 0.01 * S.U);
}

// Where the crown wheels touch (on the line between their pitch cones) a tooth of one stands in a
// gap of the other; where the tilt axis crosses the coupling, a hub tooth stands in a sleeve gap.
// Both hold at every time only if the held member stands, the other turns by the tooth numbers and
// the nutation reverses the nutating wheel's sense.
TEST(TaumelTest, CrownWheelsAndCouplingMeshAtEveryTime) {
  for (const int variant : {0, 1}) {
    for (const double time : {0.0, 0.13, 0.5, 1.0, 7.3, 61.7}) {
      const TPose pose = TaumelPose(1, variant, time, 0.7, ModelEntryScale);
      const TTurn wheel40 = PlacementTurn(ListOf(pose, TaumelWheel40));
      const TTurn wheel39 = PlacementTurn(ListOf(pose, TaumelWheel39));
      const Vec3D a1 = wheel40 * Vec3D{0, 0, 1};
      const Vec3D a2 = wheel39 * Vec3D{0, 0, 1};
      EXPECT_NEAR(std::acos(VecDot(a1, a2)), S.Sigma, 1e-9);
      const Vec3D side = Add(a2, Scaled(a1, -VecDot(a1, a2)));
      const double sideLength = std::sqrt(VecDot(side, side));
      const Vec3D contact = Add(Scaled(a1, std::cos(S.Delta1)), Scaled(side, std::sin(S.Delta1) / sideLength));
      const Vec3D along = Cross(a1, a2);
      const double crowns = TeethOffset(wheel40, contact, along, 40, 0) - TeethOffset(wheel39, contact, along, 39, 0);
      EXPECT_NEAR(FracPitch(crowns), 0.5, 1e-6) << variant << " " << time;

      const TTurn hub = PlacementTurn(ListOf(pose, TaumelHub));
      const TTurn sleeve = PlacementTurn(ListOf(pose, TaumelSleeve));
      for (const double sign : {1.0, -1.0}) {
        const Vec3D tilt = Scaled(along, sign);
        const Vec3D tangent = Cross(Vec3D{0, 0, 1}, tilt);
        const double coupling =
            TeethOffset(hub, tilt, tangent, 36, Pi / 36) - TeethOffset(sleeve, tilt, tangent, 36, 0);
        EXPECT_NEAR(FracPitch(coupling), 0.5, 1e-6) << variant << " " << time;
      }
    }
  }
}

TEST(TaumelTest, OneMemberHeldTheOtherTurnsByTheToothDifference) {
  // Variant 0: 39 input turns turn hub and nutating wheel once forwards; the 40 wheel stands.
  const TTaumelAngles a = TaumelAngles(0, 0, 78);
  EXPECT_NEAR(a.Theta, 78 * Pi, 1e-9);
  EXPECT_NEAR(a.Hub, 2 * Pi, 1e-9);
  EXPECT_NEAR(-2 * a.Theta - a.Wheel39, 2 * Pi, 1e-9);
  EXPECT_EQ(a.Wheel40, 0.0);
  // Variant 1: 40 input turns turn the 40 wheel once backwards; hub and nutating wheel stand.
  const TTaumelAngles b = TaumelAngles(5, 1, 80);
  EXPECT_NEAR(b.Wheel40, -2 * Pi, 1e-9);
  EXPECT_EQ(b.Hub, 0.0);
  EXPECT_NEAR(-2 * b.Theta - b.Wheel39, 0, 1e-9);
  // The input turns backwards; the bearing's outer ring with the bell, the inner with the sleeve.
  for (const int variant : {0, 1}) {
    const TPose pose = TaumelPose(2, variant, 0.4, 0, ModelEntryScale);
    const TTaumelAngles c = TaumelAngles(2, variant, 0.4);
    EXPECT_NEAR(ListOf(pose, TaumelShaft).Angle, -0.4 * 180, 1e-9);
    EXPECT_NEAR(ListOf(pose, TaumelRotor).Angle, -0.4 * 180, 1e-9);
    EXPECT_NEAR(BearingOf(pose).OuterRing, -c.Theta, 1e-12);
    EXPECT_NEAR(BearingOf(pose).InnerRing, c.Wheel39 + Pi, 1e-12);
  }
}

TEST(TaumelTest, ModesShowThePairOrEverythingAndOnlyModeTwoBlendsTheBell) {
  for (int mode = 0; mode < 8; ++mode) {
    const TPose pose = TaumelPose(mode, 0, 0.3, 0.5, ModelEntryScale);
    std::vector<int> lists;
    for (const TPlacement& p : pose) {
      lists.push_back(p.Bearing < 0 ? p.List : -1);
      EXPECT_EQ(p.Blended, mode % 4 == 2 && p.List == TaumelRotor && p.Bearing < 0) << mode;
    }
    if (mode % 4 == 0) {
      EXPECT_EQ(lists, (std::vector<int>{0, 1})) << mode;
    } else {
      EXPECT_EQ(lists, (std::vector<int>{0, 1, 2, -1, 5, 4, 3})) << mode;
    }
  }
}

TEST(TaumelTest, AssemblyStandsStillAndComesApartInTwoStages) {
  const double u = S.U;
  const double r = S.R1;
  const struct {
    double Swing, A1, A2;
  } cases[] = {{0.05, 0, 0}, {0.3, 0.5, 0}, {0.5, 1, 0}, {0.7, 1, 0.5}, {0.95, 1, 1}};
  for (const auto& c : cases) {
    for (const double time : {0.0, 3.3}) {
      const TPose pose = TaumelPose(3, 1, time, c.Swing, ModelEntryScale);
      for (const TPlacement& p : pose) EXPECT_EQ(p.Angle, 0.0);
      const TPlacement wheel39 = ListOf(pose, TaumelWheel39);
      // The tilt axis stands at +y.
      EXPECT_EQ(wheel39.Steps[0].V, (Vec3D{0, 1, 0}));
      EXPECT_NEAR(wheel39.Steps[1].V.Z, 0.7 * c.A1 * r, 1e-15);
      EXPECT_NEAR(ListOf(pose, TaumelSleeve).Steps[1].V.Z, 0.2 * c.A1 * r, 1e-15);
      EXPECT_EQ(ListOf(pose, TaumelWheel40).At, (Vec3D{0, 0, 0}));
      EXPECT_NEAR(ListOf(pose, TaumelShaft).At.Z, -2 * u + 1.5 * c.A1 * r, 1e-15);
      EXPECT_NEAR(ListOf(pose, TaumelRotor).At.Z, -c.A1 * r, 1e-15);
      EXPECT_NEAR(ListOf(pose, TaumelHub).At.Z, 0.4 * c.A1 * r, 1e-15);
      const TPlacement bearing = BearingOf(pose);
      EXPECT_NEAR(bearing.At.Z, -c.A1 * r, 1e-15);
      EXPECT_NEAR(bearing.Steps[1].V.Z, 6.75 * u - 0.3 * c.A2 * r, 1e-15);
      EXPECT_EQ(bearing.OuterRing, 0.0);
      EXPECT_NEAR(bearing.InnerRing, Pi, 1e-15);
    }
  }
  // Running, nothing comes apart.
  const TPose running = TaumelPose(1, 0, 0.3, 1.0, ModelEntryScale);
  EXPECT_EQ(ListOf(running, TaumelRotor).At.Z, 0.0);
  EXPECT_NEAR(BearingOf(running).Steps[1].V.Z, 6.75 * S.U, 1e-15);
}

class TaumelFrameTest : public TraceFixture {
 protected:
  ~TaumelFrameTest() override {
    if (TaumelLists().Alive()) Run(BuildStateDelete, 0);
  }
  void Run(std::uint8_t State, int Variant) {
    state = State;
    DrawGearboxTaumel(state, 1, Variant, ModelEntryScale, 0.3, 0.5, caption);
  }
  std::set<std::array<int, 3>> Colours(int List) const {
    std::set<std::array<int, 3>> found;
    for (const GlCall& call : *gl.ListCalls(TaumelLists().Name(List)))
      if (call.Op == GlOp::Color)
        found.insert({static_cast<int>(call.Args[0]), static_cast<int>(call.Args[1]), static_cast<int>(call.Args[2])});
    return found;
  }
  std::uint8_t state = BuildStateCompile;
  std::string caption;
};

// The held member is red, the output blue; the hub's body blends its two colours, the rotor's
// hub halves yellow into copper.
TEST_F(TaumelFrameTest, HeldMemberRedOutputBlue) {
  const std::array<int, 3> red{255, 0, 0}, blue{0, 0, 255};
  for (const int variant : {0, 1}) {
    HiddenLineMode = false;
    Run(BuildStateCompile, variant);
    EXPECT_TRUE(Colours(TaumelWheel40).contains(variant == 0 ? red : blue)) << variant;
    EXPECT_TRUE(Colours(TaumelHub).contains(variant == 0 ? blue : red)) << variant;
    EXPECT_TRUE(Colours(TaumelHub).contains(variant == 0 ? std::array<int, 3>{0, 0x40, 0xFF}
                                                         : std::array<int, 3>{0xDF, 0, 0x20}))
        << variant;
    EXPECT_TRUE(Colours(TaumelRotor).contains({0xD2, 0x8C, 0x2D})) << variant;
    Run(BuildStateDelete, variant);
  }
}

}  // namespace TaumelTestFile
}  // namespace tavrix
