// The bevel planetary gears with tilted planets on one cone apex (Farman, model id 1010; Humpage,
// 1020): the cone geometry, teeth meshing at the pitch cones' contact lines at every time, the
// assembly coming apart in its two stages, and the end faces the built gears give.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "models3d/Farman.h"
#include "engine3d/drawOpenGL.h"
#include "foundation/Angles.h"
#include "models3d/Humpage.h"
#include "tests/models3d/PoseLookup.h"
#include "tests/engine3d/TraceFixture.h"

namespace tavrix {
namespace BevelPlanetaryTestFile {

constexpr double Deg = Pi / 180;

// [SECTION] Rotations of a placement, without GL

using TMatrix = std::array<std::array<double, 3>, 3>;

TMatrix Rotation(double Degrees, Vec3D Axis) {
  const double n = std::sqrt(Axis.X * Axis.X + Axis.Y * Axis.Y + Axis.Z * Axis.Z);
  const double x = Axis.X / n, y = Axis.Y / n, z = Axis.Z / n;
  const double c = std::cos(Degrees * Deg), s = std::sin(Degrees * Deg), t = 1 - c;
  return {{{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
           {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
           {t * x * z - s * y, t * y * z + s * x, t * z * z + c}}};
}

TMatrix Times(const TMatrix& A, const TMatrix& B) {
  TMatrix m{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) m[i][j] += A[i][k] * B[k][j];
  return m;
}

Vec3D Apply(const TMatrix& M, const Vec3D& V) {
  return {M[0][0] * V.X + M[0][1] * V.Y + M[0][2] * V.Z, M[1][0] * V.X + M[1][1] * V.Y + M[1][2] * V.Z,
          M[2][0] * V.X + M[2][1] * V.Y + M[2][2] * V.Z};
}

Vec3D ApplyTransposed(const TMatrix& M, const Vec3D& V) {
  return {M[0][0] * V.X + M[1][0] * V.Y + M[2][0] * V.Z, M[0][1] * V.X + M[1][1] * V.Y + M[2][1] * V.Z,
          M[0][2] * V.X + M[1][2] * V.Y + M[2][2] * V.Z};
}

// The member's orientation in the world: its turns in order, then its own turn.
TMatrix Orientation(const TPlacement& P) {
  TMatrix m = Rotation(0, {0, 0, 1});
  for (const TTransformStep& step : P.Steps)
    if (step.Kind == TStepKind::Turn) m = Times(m, Rotation(step.Angle, step.V));
  if (P.Bearing < 0) m = Times(m, Rotation(P.Angle, P.Axis));
  return m;
}

// Where the member's origin lands in the world (moves taken in the frame turned so far).
Vec3D Origin(const TPlacement& P) {
  Vec3D at = P.At;
  TMatrix m = Rotation(0, {0, 0, 1});
  for (const TTransformStep& step : P.Steps) {
    if (step.Kind == TStepKind::Turn) m = Times(m, Rotation(step.Angle, step.V));
    if (step.Kind == TStepKind::Move) {
      const Vec3D d = Apply(m, step.V);
      at = {at.X + d.X, at.Y + d.Y, at.Z + d.Z};
    }
  }
  return at;
}

// 0 when either is the zero vector.
double AngleBetween(const Vec3D& A, const Vec3D& B) {
  const double dot = A.X * B.X + A.Y * B.Y + A.Z * B.Z;
  const Vec3D c{A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
  return std::atan2(std::hypot(c.X, c.Y, c.Z), dot);
}

// Pitches of a gear from its tooth 0 to the world point P, counted about its own axis; its tooth
// k is centred on k whole pitches.
double PitchesTo(const TPlacement& Gear, int Teeth, const Vec3D& P) {
  const Vec3D x = ApplyTransposed(Orientation(Gear), P);
  return std::atan2(x.Y, x.X) * Teeth / (2 * Pi);
}

double Frac(double Pitches) { return Pitches - std::floor(Pitches); }

// The direction in the plane of the main axis and Axis that lies Cone away from +z.
Vec3D ContactLine(const Vec3D& Axis, double Cone) {
  const double az = std::atan2(Axis.Y, Axis.X);
  return {std::sin(Cone) * std::cos(az), std::sin(Cone) * std::sin(az), std::cos(Cone)};
}

// [SECTION] Farman

const TFarmanSizes Fa = FarmanSizes(ModelEntryScale);

TEST(FarmanPoseTest, ThreeGearsShareOneApexAndOneConeDistance) {
  EXPECT_NEAR(std::sin(Fa.Alpha), 2.5 / 19, 1e-15);
  EXPECT_NEAR(Fa.Delta29 / Deg, 51.56, 5e-3);
  EXPECT_NEAR(Fa.Delta19 / Deg, 30.88, 5e-3);
  EXPECT_NEAR(Fa.Delta34 / Deg, 66.68, 5e-3);
  EXPECT_NEAR(Fa.Beta / Deg, 82.44, 5e-3);
  EXPECT_NEAR(Fa.Beta, Fa.Delta29 + Fa.Delta19, 1e-15);
  EXPECT_NEAR(Fa.Sigma, Pi, 1e-9);
  const double cone = Fa.R29 / std::sin(Fa.Delta29);
  EXPECT_NEAR(cone / Fa.U, 18.51, 5e-3);
  EXPECT_NEAR(Fa.R19 / std::sin(Fa.Delta19), cone, 1e-12);
  EXPECT_NEAR(Fa.R34 / std::sin(Fa.Delta34), cone, 1e-12);
}

// At each planet's two contact lines a tooth of one gear stands in a gap of the other, at every
// time: the gears roll on their pitch cones without slip and their start angles fit. The planet
// axes lean by β towards the contact lines, and the held sun, axis along −z, stands still.
TEST(FarmanPoseTest, PlanetsMeshWithBothSunsAtEveryTime) {
  const TPose rest = FarmanPose(Fa, 1, 0, 0);
  const TMatrix held0 = Orientation(ListsOf(rest, FarmanHeldSun).at(0));
  for (const int mode : {0, 1, 3}) {
    for (const double time : {0.0, 0.37, 1.0, 12.5}) {
      const TPose pose = FarmanPose(Fa, mode, time, 0.6);
      const TPlacement input = ListsOf(pose, FarmanInputSun).at(0);
      const TPlacement held = ListsOf(pose, FarmanHeldSun).at(0);
      EXPECT_EQ(Orientation(held), held0);
      ExpectNear(Apply(Orientation(held), {0, 0, 1}), {0, 0, -1}, 1e-12);
      const std::vector<TPlacement> planets = ListsOf(pose, FarmanPlanet);
      ASSERT_EQ(planets.size(), 3u);
      for (const TPlacement& planet : planets) {
        ExpectNear(Origin(planet), {0, 0, 0}, 1e-15);
        const Vec3D axis = Apply(Orientation(planet), {0, 0, 1});
        EXPECT_NEAR(AngleBetween(axis, {0, 0, 1}), Fa.Beta, 1e-9);
        const Vec3D inner = ContactLine(axis, Fa.Delta29);
        const Vec3D outer = ContactLine(axis, Pi - Fa.Delta34);
        EXPECT_NEAR(AngleBetween(axis, inner), Fa.Delta19, 1e-9);
        EXPECT_NEAR(AngleBetween(axis, outer), Fa.Delta19, 1e-9);
        const double withInput = PitchesTo(input, 29, inner) + PitchesTo(planet, 19, inner);
        const double withHeld = PitchesTo(held, 34, outer) + PitchesTo(planet, 19, outer);
        EXPECT_NEAR(Frac(withInput + 1e-9), 0.5, 1e-6) << mode << " " << time;
        EXPECT_NEAR(Frac(withHeld + 1e-9), 0.5, 1e-6) << mode << " " << time;
      }
    }
  }
}

TEST(FarmanPoseTest, OutputTurnsTwentyNineSixtyThirdsOfTheInput) {
  const TPose pose = FarmanPose(Fa, 1, 10, 0);
  EXPECT_NEAR(ListsOf(pose, FarmanInputSun)[0].Angle, 360, 1e-9);
  const TPlacement carrier = ListsOf(pose, FarmanCarrier).at(0);
  EXPECT_NEAR(carrier.Angle, 165.7143, 1e-4);
  // Planet axles, bearings and snap rings ride the carrier: each lies on its planet's axis.
  const std::vector<TPlacement> planets = ListsOf(pose, FarmanPlanet);
  const std::vector<TPlacement> bearings = BearingsOf(pose, FarmanPlanetBearing);
  const std::vector<TPlacement> rings = ListsOf(pose, FarmanPlanetSnapRing);
  ASSERT_EQ(bearings.size(), 6u);
  ASSERT_EQ(rings.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    const Vec3D axis = Apply(Orientation(planets[k]), {0, 0, 1});
    // The axle k stands at −k·120° on the carrier, turned by the carrier's angle.
    EXPECT_NEAR(std::remainder(std::atan2(axis.Y, axis.X) / Deg - (carrier.Angle - k * 120), 360), 0, 1e-9);
    for (const TPlacement& p : {bearings[2 * k], bearings[2 * k + 1], rings[k]})
      EXPECT_NEAR(AngleBetween(Origin(p), axis), 0, 1e-9);
    EXPECT_NEAR(bearings[2 * k].InnerRing, (carrier.Angle - k * 120) * Deg, 1e-9);
  }
  EXPECT_NEAR(BearingsOf(pose, FarmanInputBearing).at(0).OuterRing, 2 * Pi, 1e-9);
  EXPECT_NEAR(BearingsOf(pose, FarmanOutputBearing).at(0).OuterRing, 0, 1e-15);
}

TEST(FarmanPoseTest, TheGearSetAloneShowsNoCarrierParts) {
  EXPECT_EQ(FarmanPose(Fa, 0, 0.3, 0).size(), 5u);
  EXPECT_EQ(FarmanPose(Fa, 3, 0.3, 0).size(), 5u);
  const TPose whole = FarmanPose(Fa, 4, 0.3, 0);
  EXPECT_EQ(whole.size(), 5u + 3 * 3 + 5);
  EXPECT_EQ(ListsOf(whole, FarmanCarrier).size(), 1u);
}

// How far each part has moved along its own axis from the closed assembly, in D.
double Moved(const TPlacement& Apart, const TPlacement& Closed) {
  const Vec3D a = Origin(Apart);
  const Vec3D c = Origin(Closed);
  const Vec3D axis = Apply(Orientation(Closed), {0, 0, 1});
  const Vec3D d{a.X - c.X, a.Y - c.Y, a.Z - c.Z};
  const double along = d.X * axis.X + d.Y * axis.Y + d.Z * axis.Z;
  EXPECT_NEAR(std::hypot(d.X - along * axis.X, d.Y - along * axis.Y, d.Z - along * axis.Z), 0, 1e-12);
  return along / Fa.D;
}

// Suns and shaft parts come apart while the swing goes 0.1 → 0.5, the planets slide out along
// their axes while it goes 0.5 → 0.9; the carrier stays; nothing turns, whatever the time.
TEST(FarmanPoseTest, AssemblyComesApartInTwoStages) {
  const TPose closed = FarmanPose(Fa, 2, 0, 0);
  const struct {
    double Swing, A1, A2;
  } cases[] = {{0.05, 0, 0}, {0.3, 0.5, 0}, {0.5, 1, 0}, {0.7, 1, 0.5}, {0.95, 1, 1}};
  for (const auto& c : cases) {
    const TPose pose = FarmanPose(Fa, 2, 4.2, c.Swing);
    ASSERT_EQ(pose.size(), closed.size());
    for (std::size_t k = 0; k < pose.size(); ++k) {
      EXPECT_EQ(Orientation(pose[k]), Orientation(closed[k]));
      EXPECT_EQ(pose[k].InnerRing, closed[k].InnerRing);
      EXPECT_EQ(pose[k].OuterRing, closed[k].OuterRing);
    }
    const auto moved = [&](int List, bool Bearing, int Nth) {
      int n = Nth;
      for (std::size_t k = 0; k < pose.size(); ++k)
        if ((Bearing ? pose[k].Bearing == List : pose[k].Bearing < 0 && pose[k].List == List) && n-- == 0)
          return Moved(pose[k], closed[k]);
      ADD_FAILURE() << List;
      return 0.0;
    };
    EXPECT_NEAR(moved(FarmanInputSun, false, 0), 0.6 * c.A1, 1e-12) << c.Swing;
    EXPECT_NEAR(moved(FarmanHeldSun, false, 0), 0.8 * c.A1, 1e-12) << c.Swing;
    EXPECT_NEAR(moved(FarmanCarrier, false, 0), 0, 1e-15);
    EXPECT_NEAR(moved(FarmanInputBearing, true, 0), 0.25 * c.A1, 1e-12);
    EXPECT_NEAR(moved(FarmanInputSnapRing, false, 0), 0.3 * c.A1, 1e-12);
    EXPECT_NEAR(moved(FarmanOutputBearing, true, 0), -1.2 * c.A1, 1e-12);
    EXPECT_NEAR(moved(FarmanOutputSnapRing, false, 0), -1.25 * c.A1, 1e-12);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(moved(FarmanPlanet, false, k), 0.8 * c.A2, 1e-12) << c.Swing;
      EXPECT_NEAR(moved(FarmanPlanetBearing, true, 2 * k), 0.5 * c.A2, 1e-12);
      EXPECT_NEAR(moved(FarmanPlanetBearing, true, 2 * k + 1), 1.0 * c.A2, 1e-12);
      EXPECT_NEAR(moved(FarmanPlanetSnapRing, false, k), 1.1 * c.A2, 1e-12);
    }
  }
  // Running modes never come apart.
  const TPose still = FarmanPose(Fa, 1, 0, 0);
  const TPose swung = FarmanPose(Fa, 1, 0, 1.0);
  ASSERT_EQ(still.size(), swung.size());
  for (std::size_t k = 0; k < still.size(); ++k) ExpectNear(Origin(swung[k]), Origin(still[k]), 0);
}

class FarmanFrameTest : public TraceFixture {
 protected:
  ~FarmanFrameTest() override {
    if (FarmanLists().Alive()) Run(BuildStateDelete);
  }
  void Run(std::uint8_t State) {
    state = State;
    DrawGearboxFarman(state, 1, caption, ModelEntryScale, 0.3, 0);
  }
  std::uint8_t state = BuildStateCompile;
  std::string caption;
};

// The frames place hubs, bearings and snap rings by end faces the pose computes; the gears the
// build drew must have them, and the bearings the sizes the lists were shaped for.
TEST_F(FarmanFrameTest, BuiltGearsHaveTheEndFacesThePoseUses) {
  Run(BuildStateCompile);
  const std::vector<TBevelEnds> built = FarmanBuiltEnds();
  ASSERT_EQ(built.size(), 3u);
  const TBevelEnds expected[] = {Fa.Input, Fa.Planet, Fa.Held};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(built[k].Toe, expected[k].Toe, 1e-12) << k;
    EXPECT_NEAR(built[k].Heel, expected[k].Heel, 1e-12) << k;
    EXPECT_LT(expected[k].Toe, expected[k].Heel);
  }
  const std::vector<const TBearingData*> bearings = FarmanBearings();
  EXPECT_NEAR(bearings[FarmanPlanetBearing]->Width, Fa.PlanetBearingWidth, 1e-15);
  EXPECT_NEAR(bearings[FarmanInputBearing]->Width, Fa.InputBearingWidth, 1e-15);
  EXPECT_NEAR(bearings[FarmanOutputBearing]->Width, Fa.OutputBearingWidth, 1e-15);
  EXPECT_EQ(InitialViewAngles, (std::array<double, 3>{0, 60, 0}));
}

// [SECTION] Humpage

const THumpageSizes Hu = HumpageSizes(ModelEntryScale);

TEST(HumpagePoseTest, TwoConeDistancesOnOneApex) {
  EXPECT_NEAR(Hu.B40, 6 * Hu.U, 1e-15);
  EXPECT_NEAR(Hu.B20, 6 * Hu.U, 1e-15);
  EXPECT_NEAR(Hu.Delta12 / Deg, 13.54, 5e-3);
  EXPECT_NEAR(Hu.Delta40 / Deg, 51.31, 5e-3);
  EXPECT_NEAR(Hu.Delta46 / Deg, 63.84, 5e-3);
  EXPECT_NEAR(Hu.Delta20 / Deg, 42.87, 5e-3);
  EXPECT_NEAR(Hu.Delta28 / Deg, 72.28, 5e-3);
  EXPECT_NEAR(Hu.Sigma, Pi, 1e-9);
  // G20 and G28 meet at the angle between the planet axis and −z.
  EXPECT_NEAR(Hu.Delta20 + Hu.Delta28, Pi - Hu.Beta, 1e-12);
  const double large = Hu.R40 / std::sin(Hu.Delta40);
  EXPECT_NEAR(large / Hu.U, 25.62, 5e-3);
  EXPECT_NEAR(Hu.R12 / std::sin(Hu.Delta12), large, 1e-12);
  EXPECT_NEAR(Hu.R46 / std::sin(Hu.Delta46), large, 1e-12);
  const double small = Hu.R20 / std::sin(Hu.Delta20);
  EXPECT_NEAR(small / Hu.U, 14.70, 5e-3);
  EXPECT_NEAR(Hu.R28 / std::sin(Hu.Delta28), small, 1e-12);
}

// At each planet's three contact lines (G40 with G12 and G46, G20 with G28) a tooth of one gear
// stands in a gap of the other at every time; G46 stands still, G28 and G46 lie along −z.
TEST(HumpagePoseTest, CompoundPlanetsMeshWithAllThreeGearsAtEveryTime) {
  const TMatrix held0 = Orientation(ListsOf(HumpagePose(Hu, 1, 0, 0), HumpageHeld).at(0));
  for (const int mode : {0, 1, 3}) {
    for (const double time : {0.0, 0.37, 1.0, 12.5}) {
      const TPose pose = HumpagePose(Hu, mode, time, 0.6);
      const TPlacement input = ListsOf(pose, HumpageInput).at(0);
      const TPlacement held = ListsOf(pose, HumpageHeld).at(0);
      const TPlacement output = ListsOf(pose, HumpageOutput).at(0);
      EXPECT_EQ(Orientation(held), held0);
      ExpectNear(Apply(Orientation(held), {0, 0, 1}), {0, 0, -1}, 1e-12);
      ExpectNear(Apply(Orientation(output), {0, 0, 1}), {0, 0, -1}, 1e-12);
      const std::vector<TPlacement> planets = ListsOf(pose, HumpagePlanet);
      ASSERT_EQ(planets.size(), 2u);
      for (const TPlacement& planet : planets) {
        const Vec3D axis = Apply(Orientation(planet), {0, 0, 1});
        EXPECT_NEAR(AngleBetween(axis, {0, 0, 1}), Hu.Beta, 1e-9);
        const Vec3D toInput = ContactLine(axis, Hu.Delta12);
        const Vec3D toHeld = ContactLine(axis, Pi - Hu.Delta46);
        const Vec3D toOutput = ContactLine(axis, Pi - Hu.Delta28);
        EXPECT_NEAR(AngleBetween(axis, toInput), Hu.Delta40, 1e-9);
        EXPECT_NEAR(AngleBetween(axis, toHeld), Hu.Delta40, 1e-9);
        EXPECT_NEAR(AngleBetween(axis, toOutput), Hu.Delta20, 1e-9);
        const double g12 = PitchesTo(input, 12, toInput) + PitchesTo(planet, 40, toInput);
        const double g46 = PitchesTo(held, 46, toHeld) + PitchesTo(planet, 40, toHeld);
        const double g28 = PitchesTo(output, 28, toOutput) + PitchesTo(planet, 20, toOutput);
        EXPECT_NEAR(Frac(g12 + 1e-9), 0.5, 1e-6) << mode << " " << time;
        EXPECT_NEAR(Frac(g46 + 1e-9), 0.5, 1e-6) << mode << " " << time;
        EXPECT_NEAR(Frac(g28 + 1e-9), 0.5, 1e-6) << mode << " " << time;
      }
    }
  }
}

// The direction, about the main axis, in which a member turned its own x axis; a member laid along
// the main axis turns by the change of it.
double TurnAboutZ(const TPlacement& P) {
  const Vec3D x = Apply(Orientation(P), {1, 0, 0});
  return std::atan2(x.Y, x.X) / Deg;
}

TEST(HumpagePoseTest, OutputTurnsFifteenFourHundredSixthsOfTheInput) {
  const TPose start = HumpagePose(Hu, 1, 0, 0);
  const TPose pose = HumpagePose(Hu, 1, 10, 0);
  EXPECT_NEAR(ListsOf(pose, HumpageInput)[0].Angle - ListsOf(start, HumpageInput)[0].Angle, 1080, 1e-9);
  EXPECT_NEAR(ListsOf(pose, HumpageCarrier).at(0).Angle, 1080.0 * 6 / 29, 1e-9);
  EXPECT_NEAR(ListsOf(pose, HumpageCarrier)[0].Angle, 223.45, 5e-3);
  // G28 turns the same way as G12 about the main axis, 15/406 as far.
  const double turned = std::remainder(TurnAboutZ(ListsOf(pose, HumpageOutput)[0]) -
                                           TurnAboutZ(ListsOf(start, HumpageOutput)[0]), 360);
  EXPECT_NEAR(turned, 1080.0 * 15 / 406, 1e-9);
  EXPECT_NEAR(turned, 39.90, 5e-3);
  // The bearings of G28 turn their rings with it.
  for (const TPlacement& b : BearingsOf(pose, HumpageShaftBearing)) EXPECT_NEAR(b.InnerRing, turned * Deg, 1e-12);
  EXPECT_NEAR(BearingsOf(pose, HumpageJournalBearing).at(0).OuterRing, turned * Deg, 1e-12);
}

TEST(HumpagePoseTest, ModesShowTheirParts) {
  EXPECT_EQ(HumpagePose(Hu, 3, 0.3, 0).size(), 5u);
  const TPose whole = HumpagePose(Hu, 1, 0.3, 0);
  int bearings = 0;
  for (const TPlacement& p : whole) bearings += p.Bearing >= 0;
  EXPECT_EQ(bearings, 9);
  EXPECT_EQ(whole.size(), 5u + 9 + 6 + 1);
}

// The journal bearing of G28 sits on its seats, between the snap ring in G28's bore and the one on
// the journal, not over the ring.
TEST(HumpagePoseTest, JournalBearingSitsBetweenItsSnapRings) {
  const TPose pose = HumpagePose(Hu, 1, 0, 0);
  const double w = Hu.JournalBearingWidth;
  const double z = BearingsOf(pose, HumpageJournalBearing).at(0).At.Z;
  const double bore = ListsOf(pose, HumpageBoreSnapRing).at(0).At.Z;
  const double journal = ListsOf(pose, HumpageJournalSnapRing).at(0).At.Z;
  EXPECT_NEAR(bore - 0.25 * Hu.U, z + w / 2, 1e-12);
  EXPECT_NEAR(journal + 0.25 * Hu.U, z - w / 2, 1e-12);
}

TEST(HumpagePoseTest, AssemblyComesApartInTwoStages) {
  const TPose closed = HumpagePose(Hu, 2, 0, 0);
  const struct {
    double Swing, A1, A2;
  } cases[] = {{0.05, 0, 0}, {0.3, 0.5, 0}, {0.5, 1, 0}, {0.7, 1, 0.5}, {0.95, 1, 1}};
  for (const auto& c : cases) {
    const TPose pose = HumpagePose(Hu, 2, 4.2, c.Swing);
    ASSERT_EQ(pose.size(), closed.size());
    for (std::size_t k = 0; k < pose.size(); ++k) {
      EXPECT_EQ(Orientation(pose[k]), Orientation(closed[k]));
      EXPECT_EQ(pose[k].InnerRing, closed[k].InnerRing);
      EXPECT_EQ(pose[k].OuterRing, closed[k].OuterRing);
    }
    // Along the member's own axis, in Dp; world-frame parts move along +z.
    const auto moved = [&](int List, bool Bearing, int Nth) {
      int n = Nth;
      for (std::size_t k = 0; k < pose.size(); ++k) {
        if (!(Bearing ? pose[k].Bearing == List : pose[k].Bearing < 0 && pose[k].List == List) || n-- != 0) continue;
        const Vec3D a = Origin(pose[k]), b = Origin(closed[k]);
        const Vec3D axis = Apply(Orientation(closed[k]), {0, 0, 1});
        const Vec3D d{a.X - b.X, a.Y - b.Y, a.Z - b.Z};
        const double along = d.X * axis.X + d.Y * axis.Y + d.Z * axis.Z;
        EXPECT_NEAR(std::hypot(d.X - along * axis.X, d.Y - along * axis.Y, d.Z - along * axis.Z), 0, 1e-12);
        return along / Hu.Dp;
      }
      ADD_FAILURE() << List;
      return 0.0;
    };
    const double a1 = c.A1, a2 = c.A2;
    EXPECT_NEAR(moved(HumpageInput, false, 0), 0.45 * a1, 1e-12) << c.Swing;
    EXPECT_NEAR(moved(HumpageHeld, false, 0), 0.65 * a1 + 0.65 * a2, 1e-12) << c.Swing;
    EXPECT_NEAR(moved(HumpageOutput, false, 0), 0.65 * a1, 1e-12) << c.Swing;
    EXPECT_NEAR(moved(HumpageCarrier, false, 0), 0, 1e-15);
    EXPECT_NEAR(moved(HumpageInputBearing, true, 0), 0.35 * a1, 1e-12);
    EXPECT_NEAR(moved(HumpageInputBearing, true, 1), 0.6 * a1, 1e-12);
    EXPECT_NEAR(moved(HumpageInputSnapRing, false, 0), 0.65 * a1, 1e-12);
    EXPECT_NEAR(moved(HumpageShaftBearing, true, 0), -0.65 * a1 - 0.4 * a2, 1e-12);
    EXPECT_NEAR(moved(HumpageShaftBearing, true, 1), -0.65 * a1 - 0.8 * a2, 1e-12);
    EXPECT_NEAR(moved(HumpageShaftSnapRing, false, 0), -0.65 * a1 - 0.85 * a2, 1e-12);
    EXPECT_NEAR(moved(HumpageJournalBearing, true, 0), -0.3 * a1, 1e-12);
    EXPECT_NEAR(moved(HumpageBoreSnapRing, false, 0), -0.25 * a1, 1e-12);
    EXPECT_NEAR(moved(HumpageJournalSnapRing, false, 0), -0.35 * a1, 1e-12);
    for (int k = 0; k < 2; ++k) {
      EXPECT_NEAR(moved(HumpagePlanet, false, k), 0.55 * a2, 1e-12) << c.Swing;
      EXPECT_NEAR(moved(HumpagePlanetBearing, true, 2 * k), 0.4 * a2, 1e-12);
      EXPECT_NEAR(moved(HumpagePlanetBearing, true, 2 * k + 1), 0.7 * a2, 1e-12);
      EXPECT_NEAR(moved(HumpagePlanetSnapRing, false, k), 0.75 * a2, 1e-12);
    }
  }
}

class HumpageFrameTest : public TraceFixture {
 protected:
  ~HumpageFrameTest() override {
    if (HumpageLists().Alive()) Run(BuildStateDelete);
  }
  void Run(std::uint8_t State) {
    state = State;
    DrawGearboxHumpage(state, 1, caption, ModelEntryScale, 0.3, 0);
  }
  std::uint8_t state = BuildStateCompile;
  std::string caption;
};

TEST_F(HumpageFrameTest, BuiltGearsHaveTheEndFacesThePoseUses) {
  Run(BuildStateCompile);
  const std::vector<TBevelEnds> built = HumpageBuiltEnds();
  ASSERT_EQ(built.size(), 5u);
  const TBevelEnds expected[] = {Hu.G12, Hu.G40, Hu.G46, Hu.G20, Hu.G28};
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR(built[k].Toe, expected[k].Toe, 1e-12) << k;
    EXPECT_NEAR(built[k].Heel, expected[k].Heel, 1e-12) << k;
  }
  // G20 lies nearer the apex than G40, the planet body spanning between them.
  EXPECT_LT(Hu.G20.Heel, Hu.G40.Toe);
  const std::vector<const TBearingData*> bearings = HumpageBearings();
  EXPECT_EQ(bearings[HumpageShaftBearing]->ElementCount, 20);
  EXPECT_NEAR(bearings[HumpageShaftBearing]->Width, Hu.ShaftBearingWidth, 1e-15);
  EXPECT_NEAR(bearings[HumpageJournalBearing]->Width, Hu.JournalBearingWidth, 1e-15);
  EXPECT_EQ(InitialViewAngles, (std::array<double, 3>{180, 120, 0}));
}

}  // namespace BevelPlanetaryTestFile
}  // namespace tavrix
