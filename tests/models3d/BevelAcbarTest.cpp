// The Acbar nutating gear's pose: the cone wheels roll at their tooth quotients about a tilt that
// turns with the input, the held wheel stands, and the assembly comes apart in three stages until
// the double wheel stands on the main axis.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "models3d/BevelAcbar.h"
#include "engine3d/drawOpenGL.h"
#include "foundation/Angles.h"
#include "tests/engine3d/TraceFixture.h"
#include "tests/models3d/PlacementMath.h"

namespace tavrix {
namespace BevelAcbarTestFile {

constexpr double Deg = Pi / 180.0;
constexpr double Z1 = BevelAcbarTeeth1, Z2 = BevelAcbarTeeth2, Z3 = BevelAcbarTeeth3, Z4 = BevelAcbarTeeth4;

const TBevelAcbarGeometry G0 = SetBevelAcbarGeometry(ModelEntryScale, 0);

// Faces of the sizes the cone wheels return (checked against a real build below).
TBevelAcbarFaces SampleFaces() {
  const double u = G0.U;
  TBevelAcbarFaces f;
  f.ToeZ34 = 4.69 * u;
  f.HeelZ34 = 6.63 * u;
  f.ToeZ50 = 5.8 * u;
  f.HeelZ50 = 7.546 * u;
  return f;
}

const TPlacement& Find(const TPose& Pose, int List) {
  for (const TPlacement& p : Pose)
    if (p.Bearing < 0 && p.List == List) return p;
  ADD_FAILURE() << "list " << List << " not drawn";
  return Pose.front();
}

const TPlacement* FindBearing(const TPose& Pose) {
  for (const TPlacement& p : Pose)
    if (p.Bearing == 0) return &p;
  return nullptr;
}

TEST(BevelAcbarTest, GeometryAndCaptionRatios) {
  EXPECT_NEAR(G0.Delta1 / Deg, 89.34, 0.01);
  EXPECT_NEAR(G0.Delta4 / Deg, 87.28, 0.01);
  EXPECT_NEAR((G0.Delta1 + G0.Delta2) / Deg, 165.6, 1e-9);
  EXPECT_NEAR((G0.Delta3 + G0.Delta4) / Deg, 165.6, 1e-9);
  EXPECT_NEAR(G0.GearRatio, 109.375, 1e-9);
  EXPECT_NEAR(SetBevelAcbarGeometry(ModelEntryScale, 1).GearRatio, -108.375, 1e-9);
}

// In the frame of the input shaft (turned by −θ), the double wheel spins by θ + φ about its own
// axis, which points almost down the main axis, so its wheels and the central ones turn alike.
TEST(BevelAcbarTest, WheelsRollAtTheirToothQuotientsAndTheHeldWheelStands) {
  const TBevelAcbarFaces f = SampleFaces();
  for (const int variant : {0, 1}) {
    for (const double time : {0.0, 0.37, 1.9, 12.25, 88.8}) {
      const TPose pose = BevelAcbarFrame(1, variant, time, 0.3, ModelEntryScale, f).Pose;
      const double carrier = Find(pose, BevelAcbarShaft).Angle;
      const TPlacement& dw = Find(pose, BevelAcbarDoubleWheel);
      ASSERT_EQ(dw.Steps.size(), 2u);
      const Vec3D tilt = dw.Steps[0].V;
      EXPECT_NEAR(std::remainder(std::atan2(tilt.X, tilt.Y) / Deg + carrier, 360), 0, 1e-9) << time;
      EXPECT_NEAR(dw.Steps[0].Angle, 165.6, 1e-9);
      const double spin = -carrier + dw.Steps[1].Angle;
      const double w1 = Find(pose, BevelAcbarWheel1).Angle - 180 / Z1;
      const double w4 = Find(pose, BevelAcbarWheel4).Angle - 180 / Z4;
      EXPECT_NEAR((w1 - carrier) * Z1 + spin * Z2, 0, 1e-7) << variant << " " << time;
      EXPECT_NEAR((w4 - carrier) * Z4 + spin * Z3, 0, 1e-7) << variant << " " << time;
      EXPECT_EQ(variant == 0 ? w4 : w1, 0.0);
      const TPlacement* b = FindBearing(pose);
      ASSERT_NE(b, nullptr);
      EXPECT_NEAR(b->InnerRing / Deg, carrier, 1e-9);
      EXPECT_NEAR(std::remainder(b->OuterRing / Deg - dw.Steps[1].Angle - 180, 360), 0, 1e-9);
    }
  }
  // One output turn: wheel 1 with the input after 109.375 input turns, wheel 4 against it after 108.375.
  const TPose v0 = BevelAcbarFrame(0, 0, 437.5, 0, ModelEntryScale, f).Pose;
  EXPECT_NEAR(Find(v0, BevelAcbarWheel1).Angle, 180 / Z1 - 360, 1e-9);
  EXPECT_NEAR(Find(v0, BevelAcbarWheel4).Angle, 180 / Z4, 1e-12);
  const TPose v1 = BevelAcbarFrame(0, 1, 433.5, 0, ModelEntryScale, f).Pose;
  EXPECT_NEAR(Find(v1, BevelAcbarWheel4).Angle, 180 / Z4 + 360, 1e-9);
  EXPECT_NEAR(Find(v1, BevelAcbarWheel1).Angle, 180 / Z1, 1e-12);
}

TEST(BevelAcbarTest, OnlyTheGearSetModeDrawsAxisLinesAndOnlyTheOthersTheShaft) {
  const TBevelAcbarFaces f = SampleFaces();
  for (const int mode : {0, 1, 2, 3, 5}) {
    const TBevelAcbarFrame frame = BevelAcbarFrame(mode, 0, 0.4, 0.6, ModelEntryScale, f);
    const bool wheelsOnly = mode % 3 == 0;
    EXPECT_EQ(frame.Lines.size(), wheelsOnly ? 2u : 0u) << mode;
    EXPECT_EQ(frame.Pose.size(), wheelsOnly ? 3u : 7u) << mode;
    EXPECT_EQ(FindBearing(frame.Pose) != nullptr, !wheelsOnly) << mode;
  }
  // The double wheel's axis line runs along its own axis, the main one along z.
  const TBevelAcbarFrame frame = BevelAcbarFrame(0, 0, 0.4, 0, ModelEntryScale, f);
  const TPlacement& dw = Find(frame.Pose, BevelAcbarDoubleWheel);
  ASSERT_EQ(frame.Lines[0].Steps.size(), dw.Steps.size());
  for (std::size_t k = 0; k < dw.Steps.size(); ++k) EXPECT_EQ(frame.Lines[0].Steps[k].Angle, dw.Steps[k].Angle);
  EXPECT_TRUE(frame.Lines[1].Steps.empty());
}

TEST(BevelAcbarTest, AssemblyStandsStillAndComesApartInThreeStages) {
  const TBevelAcbarFaces f = SampleFaces();
  const double u = G0.U, E = G0.E;
  const double W = 1.6 * f.MaxHeel() - 2.5 * u - f.MinToe();
  const auto at = [&](double Swing, double Time = 3.3) {
    return BevelAcbarFrame(2, 0, Time, Swing, ModelEntryScale, f).Pose;
  };
  const auto axisOf = [](const TPlacement& P) { return PlacePoint(P, {0, 0, 1}, true); };
  // Still over time, and together at the rest.
  const TPose rest = at(0.05);
  const TPose restLater = at(0.05, 9.1);
  ASSERT_EQ(rest.size(), restLater.size());
  for (std::size_t k = 0; k < rest.size(); ++k)
    ExpectNear(PlacePoint(rest[k], {1, 2, 3}), PlacePoint(restLater[k], {1, 2, 3}), 1e-12);
  ExpectNear(PlacePoint(Find(rest, BevelAcbarShaft), {0, 0, 0}), {0, 0, 0}, 1e-12);
  // Stage 1: wheel 1 up by E/2, everything on the shaft down by E, the tilt kept.
  const TPose half = at(0.5);
  EXPECT_NEAR(PlacePoint(Find(half, BevelAcbarWheel1), {0, 0, 0}).Z, 0.5 * E, 1e-12);
  ExpectNear(PlacePoint(Find(half, BevelAcbarWheel4), {0, 0, 0}), {0, 0, 0}, 1e-12);
  for (const int list : {BevelAcbarDoubleWheel, BevelAcbarShaft})
    ExpectNear(PlacePoint(Find(half, list), {0, 0, 0}), {0, 0, -E}, 1e-12);
  ExpectNear(axisOf(Find(half, BevelAcbarDoubleWheel)), axisOf(Find(rest, BevelAcbarDoubleWheel)), 1e-12);
  // Stage 2: bearing and rings slide 1.5 W towards the apex along the tilted axis.
  const Vec3D apex{0, 0, -E};
  const auto along = [&](const TPose& Pose, const TPlacement& P) {
    const Vec3D c = PlacePoint(P, {0, 0, 0});
    const Vec3D a = axisOf(Find(Pose, BevelAcbarDoubleWheel));
    return (c.X - apex.X) * a.X + (c.Y - apex.Y) * a.Y + (c.Z - apex.Z) * a.Z;
  };
  const TPose late = at(0.74 - 1e-9);
  const double slide = 1.5 * SwingStages(0.74 - 1e-9).Stage2 * W;
  EXPECT_NEAR(along(half, *FindBearing(half)) - along(late, *FindBearing(late)), slide, 1e-9);
  EXPECT_NEAR(along(half, Find(half, BevelAcbarShaftSnapRing)) - along(late, Find(late, BevelAcbarShaftSnapRing)),
              slide, 1e-9);
  EXPECT_NEAR(along(late, Find(late, BevelAcbarShaftSnapRing)), along(late, Find(late, BevelAcbarWheelSnapRing)),
              1e-12);
  // Stage 3: the double wheel turns about its apex onto the main axis, upside down; bearing and
  // rings turn alike about their own centres.
  const TPose apart = at(0.95);
  for (const TPlacement* p : {&Find(apart, BevelAcbarDoubleWheel), FindBearing(apart),
                              &Find(apart, BevelAcbarShaftSnapRing), &Find(apart, BevelAcbarWheelSnapRing)})
    ExpectNear(axisOf(*p), {0, 0, -1}, 1e-9);
  ExpectNear(PlacePoint(Find(apart, BevelAcbarDoubleWheel), {0, 0, 0}), apex, 1e-12);
  EXPECT_NEAR(PlacePoint(Find(apart, BevelAcbarShaft), {0, 0, 0}).Z, -E - 2 * W, 1e-12);
}

// A real build: the wheels' faces size the shaft and the bearing, the rings sit in their grooves.
class BevelAcbarBuildTest : public TraceFixture {
 protected:
  ~BevelAcbarBuildTest() override {
    state = BuildStateDelete;
    DrawGearboxBevelAcbar(state, 0, 0, ModelEntryScale, 0, 0, caption);
  }
  std::uint8_t state = BuildStateCompile;
  std::string caption;
};

TEST_F(BevelAcbarBuildTest, FacesPlaceBearingAndRingsOnTheJournal) {
  InitialViewAngles = {0, -30, 0};
  DrawGearboxBevelAcbar(state, 1, 0, ModelEntryScale, 0, 0, caption);
  const double u = G0.U;
  const TBevelAcbarFaces& f = BevelAcbarFaces();
  EXPECT_NEAR(f.ToeZ34 / u, 4.69, 0.01);
  EXPECT_NEAR(f.HeelZ50 / u, 7.546, 0.001);
  EXPECT_EQ(f.MinToe(), f.ToeZ34);
  EXPECT_EQ(f.MaxHeel(), f.HeelZ50);
  EXPECT_LT(f.ToeZ35, f.HeelZ35);
  EXPECT_LT(f.ToeZ51, f.HeelZ51);
  const TBearingData& b = *BevelAcbarBearings()[0];
  EXPECT_NEAR(b.Width, 1.6 * f.MaxHeel() - 2.5 * u - f.MinToe(), 1e-12);
  EXPECT_GT(b.Width, 0);
  EXPECT_EQ(InitialViewAngles, (std::array<double, 3>{0, 100, 0}));
  // Along the double wheel's axis: both rings in the middle of the groove, the bearing after it.
  const TPose pose = BevelAcbarFrame(1, 0, 0, 0, ModelEntryScale, f).Pose;
  const Vec3D axis = PlacePoint(Find(pose, BevelAcbarDoubleWheel), {0, 0, 1}, true);
  const auto along = [&](const TPlacement& P) {
    const Vec3D c = PlacePoint(P, {0, 0, 0});
    return c.X * axis.X + c.Y * axis.Y + c.Z * axis.Z;
  };
  EXPECT_NEAR(along(Find(pose, BevelAcbarShaftSnapRing)), f.MinToe() + 1.25 * u, 1e-12);
  EXPECT_NEAR(along(Find(pose, BevelAcbarWheelSnapRing)), f.MinToe() + 1.25 * u, 1e-12);
  EXPECT_NEAR(along(*FindBearing(pose)) - b.Width / 2, f.MinToe() + 1.5 * u, 1e-12);
  EXPECT_NEAR(along(*FindBearing(pose)) + b.Width / 2, 1.6 * f.MaxHeel() - u, 1e-12);
}

}  // namespace BevelAcbarTestFile
}  // namespace tavrix
