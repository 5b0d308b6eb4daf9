// The bevel gear set with triple planets: each pair rolls at its tooth quotient about a carrier
// that turns freely, gear 51 never turns, the ratio of the caption is the one the gears give, and
// the assembly first pulls the central gears and the circlips apart, then slides the planet gears
// and the shaft out along the planet axis.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine3d/jvOpenGL.h"
#include "models3d/BevelPlanet3.h"
#include "engine3d/drawOpenGL.h"
#include "foundation/Angles.h"
#include "tests/engine3d/TraceFixture.h"
#include "tests/models3d/PlacementMath.h"

namespace tavrix {
namespace BevelPlanet3TestFile {

constexpr double Deg = Pi / 180.0;

// Only the faces of gear 23 are given, since the circlip seats checked below are worked out from
// its toe and heel; the other faces keep their defaults.
const TBevelPlanet3Faces Faces{.T23 = 0.02, .H23 = 0.025};

// Returns the Nth placement with this list, counted from 0. Nth drops only on a match, because &&
// skips it otherwise, so Nth = 1 gives the second circlip. A missing list fails the test but still
// returns the first placement, so the pose must not be empty. The result points into Pose and
// lives no longer than it does.
const TPlacement& Find(const TPose& Pose, int List, int Nth = 0) {
  for (const TPlacement& p : Pose)
    if (p.List == List && Nth-- == 0) return p;
  ADD_FAILURE() << "list " << List << " not drawn";
  return Pose.front();
}

TEST(BevelPlanet3Test, ConeAnglesMakeUpEachShaftAngleAndTheRatioTurnsWithTheVariant) {
  const TBevelPlanet3Geometry g0 = BevelPlanet3Geometry(ModelEntryScale, 0);
  const TBevelPlanet3Geometry g1 = BevelPlanet3Geometry(ModelEntryScale, 1);
  // Each pair adds up to its shaft angle: 27.42 + 54.58 = 82 in variant 0, 31.28 + 66.72 = 98 =
  // 180 − 82 in variant 1. The tolerance is half of the last digit given.
  const struct {
    double Got, Want;
  } angles[] = {{g0.Delta13, 27.42}, {g0.Delta23, 54.58}, {g1.Delta13, 31.28}, {g1.Delta23, 66.72},
                {g0.Delta51, 65.42}, {g0.Delta16, 16.58}, {g0.Delta49, 65.79}, {g0.Delta15, 16.21}};
  for (const auto& a : angles) EXPECT_NEAR(a.Got / Deg, a.Want, 0.005);
  EXPECT_NEAR((g0.Delta13 + g0.Delta23) / Deg, 82, 1e-9);
  EXPECT_NEAR((g1.Delta13 + g1.Delta23) / Deg, 98, 1e-9);
  EXPECT_NEAR(g0.Ratio, -191.437, 1e-3);
  EXPECT_NEAR(g1.Ratio, 273.964, 1e-3);
  // Variants other than 0 count as variant 1, negative ones too.
  EXPECT_EQ(BevelPlanet3Geometry(ModelEntryScale, 2).Ratio, g1.Ratio);
  EXPECT_EQ(BevelPlanet3Geometry(ModelEntryScale, -1).S, -1.0);
}

// Against the carrier, each central gear and its planet gear roll at their pitch circles; gear 23
// sits on the other side of the apex in variant 1, which turns its sense round.
TEST(BevelPlanet3Test, PairsRollAboutTheFreeCarrierAndGear51Stands) {
  for (const int variant : {0, 1, 5}) {
    const double s = variant == 0 ? 1 : -1;
    const double ratio = BevelPlanet3Geometry(ModelEntryScale, variant).Ratio;
    for (const double time : {0.0, 0.31, 2.5, 17.75, 123.4}) {
      const TPose pose = BevelPlanet3Pose(1, variant, time, 0.3, ModelEntryScale, Faces);
      const double carrier = Find(pose, BevelPlanet3Carrier).Angle;
      EXPECT_NEAR(carrier, -36 * s * time, 1e-9);
      const TPlacement& g51 = Find(pose, BevelPlanet3Gear51);
      // The turn in the first step and the gear's own angle must cancel at every time.
      EXPECT_NEAR(g51.Steps[0].Angle + g51.Angle, 0, 1e-12);
      for (const int list :
           {BevelPlanet3Gear23, BevelPlanet3Gear16, BevelPlanet3Gear15, BevelPlanet3Shaft, BevelPlanet3Circlip}) {
        const TPlacement& p = Find(pose, list);
        const Vec3D tilt = p.Steps[0].V;
        // The tilt axis is the y axis turned by the carrier, (−sin c, cos c), so atan2(X, Y) gives
        // −c. The remainder drops whole turns, as the carrier angle grows without limit while
        // atan2 stays within ±180.
        EXPECT_NEAR(std::remainder(std::atan2(tilt.X, tilt.Y) / Deg + carrier, 360), 0, 1e-9) << list;
        EXPECT_EQ(p.Steps[0].Angle, 82.0);
      }
      // The tilt axis turns with the carrier but the tilt step does not turn the part along with
      // it, so the part's own angle holds carrier plus spin.
      const double spin = Find(pose, BevelPlanet3Gear23).Angle - carrier;
      // Gear 16 carries a fixed lead of half a tooth pitch, 180 / 16 = 11.25 degrees, which is no
      // part of the spin.
      EXPECT_NEAR(Find(pose, BevelPlanet3Gear16).Angle - 180.0 / 16 - carrier, spin, 1e-9);
      EXPECT_NEAR(Find(pose, BevelPlanet3Gear15).Angle - carrier, spin, 1e-9);
      EXPECT_NEAR(Find(pose, BevelPlanet3Shaft).Angle - carrier, spin, 1e-9);
      const double g13 = Find(pose, BevelPlanet3Gear13).Angle;
      const double g49 = Find(pose, BevelPlanet3Gear49).Angle;
      // Seen from the carrier, gear 51 turns by 0 − carrier. At time 2.5 in variant 0 the carrier
      // is at −90, so the spin is −90 · 51 / 16 = −286.875, gear 13 stands at 417.55 and gear 49
      // at −2.181, which gives the ratio −191.44.
      EXPECT_NEAR((0 - carrier) * 51 + spin * 16, 0, 1e-8) << time;
      EXPECT_NEAR((g13 - carrier) * 13 + s * spin * 23, 0, 1e-8) << time;
      EXPECT_NEAR((g49 - carrier) * 49 + spin * 15, 0, 1e-8) << time;
      // At time 0 both angles are 0 and the quotient has no value.
      if (time > 0) {
        EXPECT_NEAR(g13 / g49, ratio, 1e-9);
      }
    }
  }
}

TEST(BevelPlanet3Test, TheCarrierIsDrawnLastAndBlendedOutsideTheGearSetMode) {
  for (const int mode : {0, 1, 2, 3, 4}) {
    const TPose pose = BevelPlanet3Pose(mode, 0, 1.0, 0.5, ModelEntryScale, Faces);
    const bool carrier = mode % 3 != 0;
    ASSERT_EQ(pose.size(), carrier ? 10u : 9u) << mode;
    EXPECT_EQ(pose.back().List == BevelPlanet3Carrier, carrier);
    // The blended carrier has to come after the opaque parts, or they would not show through it.
    for (std::size_t k = 0; k < pose.size(); ++k) EXPECT_EQ(pose[k].Blended, carrier && k + 1 == pose.size());
  }
  // The assembly turns at a fifth of the speed.
  EXPECT_NEAR(Find(BevelPlanet3Pose(2, 0, 2.0, 0, ModelEntryScale, Faces), BevelPlanet3Carrier).Angle,
              Find(BevelPlanet3Pose(1, 0, 0.4, 0, ModelEntryScale, Faces), BevelPlanet3Carrier).Angle, 1e-12);
}

TEST(BevelPlanet3Test, AssemblyPullsTheCentralGearsFirstAndThePlanetPartsSecond) {
  const double H = ModelEntryScale / 2;
  // Distance of a part's origin from the apex along the part's own axis, with the sign of that
  // axis.
  const auto along = [](const TPose& Pose, int List, int Nth = 0) {
    const TPlacement& p = Find(Pose, List, Nth);
    return VecDot(PlacePoint(p, {0, 0, 0}), PlacePoint(p, {0, 0, 1}, true));
  };
  const auto z = [](const TPose& Pose, int List) { return PlacePoint(Find(Pose, List), {0, 0, 0}).Z; };
  for (const int variant : {0, 1}) {
    const double s = variant == 0 ? 1 : -1;
    // Swing 0.05 lies before the first stage, 0.5 after the first but before the second, 0.95
    // after both. The time is the same, so only the swing moves parts.
    const TPose rest = BevelPlanet3Pose(2, variant, 3.0, 0.05, ModelEntryScale, Faces);
    const TPose half = BevelPlanet3Pose(2, variant, 3.0, 0.5, ModelEntryScale, Faces);
    const TPose apart = BevelPlanet3Pose(2, variant, 3.0, 0.95, ModelEntryScale, Faces);
    for (const int list : {BevelPlanet3Gear13, BevelPlanet3Gear51, BevelPlanet3Gear49, BevelPlanet3Carrier})
      EXPECT_EQ(z(rest, list), 0.0) << list;
    for (const int list : {BevelPlanet3Gear23, BevelPlanet3Gear16, BevelPlanet3Gear15, BevelPlanet3Shaft})
      EXPECT_NEAR(along(rest, list), 0, 1e-12) << list;
    EXPECT_NEAR(z(half, BevelPlanet3Gear13), 1.5 * H, 1e-12);
    EXPECT_NEAR(z(half, BevelPlanet3Gear51), 0.4 * H, 1e-12);
    EXPECT_NEAR(z(half, BevelPlanet3Gear49), -0.4 * H, 1e-12);
    for (const int list : {BevelPlanet3Gear16, BevelPlanet3Gear15, BevelPlanet3Shaft})
      EXPECT_NEAR(along(half, list), 0, 1e-12) << list;
    // The circlips leave the shaft sideways, 0.35 H from its axis.
    for (const int nth : {0, 1}) {
      const TPlacement& c = Find(half, BevelPlanet3Circlip, nth);
      const Vec3D at = PlacePoint(c, {0, 0, 0});
      const Vec3D axis = PlacePoint(Find(half, BevelPlanet3Shaft), {0, 0, 1}, true);
      const double a = VecDot(at, axis);
      // Taking away the share along the shaft axis leaves the sideways offset.
      EXPECT_NEAR(std::hypot(at.X - a * axis.X, at.Y - a * axis.Y, at.Z - a * axis.Z), 0.35 * H, 1e-12);
      // Circlip 0 sits just before the toe of gear 23 and moves towards the apex, circlip 1 sits
      // beyond the heel and moves away from it. With M = ModelEntryScale they end at s · (0.02 −
      // 0.105 M) and s · (0.025 + 0.1633 M); s mirrors both with gear 23.
      const double seat = nth == 0 ? s * (Faces.T23 - 0.25 * ModelEntryScale / 50) - 0.2 * s * H
                                   : s * (Faces.H23 + 4 * ModelEntryScale / 30 + 0.25 * ModelEntryScale / 50) +
                                         0.05 * s * H;
      EXPECT_NEAR(a, seat, 1e-12);
    }
    // These moves carry no s and are the same in both variants. Gear 15 goes 0.5 H further than
    // the shaft and so comes off its end, while gear 23 stays in place.
    EXPECT_NEAR(along(apart, BevelPlanet3Gear16), 0.5 * H, 1e-12);
    EXPECT_NEAR(along(apart, BevelPlanet3Gear15), -4.5 * H, 1e-12);
    EXPECT_NEAR(along(apart, BevelPlanet3Shaft), -4 * H, 1e-12);
    EXPECT_NEAR(along(apart, BevelPlanet3Gear23), 0, 1e-12);
    EXPECT_EQ(z(apart, BevelPlanet3Carrier), 0.0);
  }
}

// A real build: the see-through carrier leaves the alpha as it was, the view turns to its own.
class BevelPlanet3BuildTest : public TraceFixture {
 protected:
  // Runs before the base class is torn down, so the lists are deleted while the fixture still
  // stands.
  ~BevelPlanet3BuildTest() override {
    state = BuildStateDelete;
    DrawGearboxBevelPlanet3(state, 0, 0, ModelEntryScale, 0, 0, caption);
  }
  std::uint8_t state = BuildStateCompile;
  std::string caption;
};

TEST_F(BevelPlanet3BuildTest, FacesLieOnTheirConesAndTheViewIsTheModelsOwn) {
  // Starts from a view unlike the model's, so the check below shows that the draw call set it.
  InitialViewAngles = {0, -30, 0};
  DrawGearboxBevelPlanet3(state, 1, 0, ModelEntryScale, 0.5, 0, caption);
  EXPECT_EQ(InitialViewAngles, (std::array<double, 3>{90, 0, 180}));
  EXPECT_EQ(GLAlpha, 1.0);
  // Read after the draw call, which builds the gears.
  const TBevelPlanet3Faces& f = BevelPlanet3Faces();
  const TBevelPlanet3Geometry g = BevelPlanet3Geometry(ModelEntryScale, 0);
  const struct {
    double Toe, Heel, PitchRadius, Delta;
  } gears[] = {{f.T13, f.H13, 6.5 * g.U, g.Delta13}, {f.T23, f.H23, 11.5 * g.U, g.Delta23},
               {f.T51, f.H51, 25.5 * g.V, g.Delta51}, {f.T16, f.H16, 8 * g.V, g.Delta16},
               {f.T49, f.H49, 24.5 * g.V, g.Delta49}, {f.T15, f.H15, 7.5 * g.V, g.Delta15}};
  for (const auto& gear : gears) {
    EXPECT_LT(gear.Toe, gear.Heel);
    // Distance along the axis from the apex to the pitch circle, about 6.5 U / tan 27.42° = 12.53
    // U for gear 13. The heel face must lie beyond it.
    const double pitchZ = gear.PitchRadius / std::tan(gear.Delta);
    EXPECT_GT(gear.Heel, pitchZ);
  }
}

}  // namespace BevelPlanet3TestFile
}  // namespace tavrix
