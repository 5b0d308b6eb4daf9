// The gearbox models on the software trace: the shared protocol (swing stages, mode index,
// caption, list block, see-through group) and each model's pose, lists and lifecycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine3d/GearboxDispatch.h"
#include "engine3d/drawOpenGL.h"
#include "foundation/Angles.h"
#include "models3d/ModelDispatch.h"
#include "models3d/Acbar.h"
#include "models3d/BearingModel.h"
#include "models3d/EpicyclCarrier.h"
#include "models3d/Koaxdrive.h"
#include "models3d/ModelUnit.h"
#include "models3d/Stoeckicht.h"
#include "models3d/TravelDrive.h"
#include "tests/engine3d/TraceFixture.h"
#include "tests/models3d/ModelCases.h"
#include "tests/models3d/PoseLookup.h"
#include "tests/SourceFiles.h"

namespace tavrix {
namespace GearboxModelsTestFile {

TEST(SwingStagesTest, StagesRestAtTheEndsAndRiseInTurn) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double Swing, F, S1, S2, S3;
  } cases[] = {
      {-0.01, 0, 0, 0, 0},          {0.1, 0, 0, 0, 0},          {0.3, 0.25, 0.5, 0, 0},
      {0.5, 0.5, 1, 0, 0},          {0.7, 0.75, 1, 0.5, 0},     {0.82, 0.9, 1, 0.8, 0.5},
      {0.9, 1, 1, 1, 1},            {1.01, 1, 1, 1, 1},         {nan, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const TSwingStages s = SwingStages(c.Swing);
    EXPECT_NEAR(s.F, c.F, 1e-12) << c.Swing;
    EXPECT_NEAR(s.Stage1, c.S1, 1e-12) << c.Swing;
    EXPECT_NEAR(s.Stage2, c.S2, 1e-12) << c.Swing;
    EXPECT_NEAR(s.Stage3, c.S3, 1e-12) << c.Swing;
  }
  // The tick's accumulated 0.5 lands a hair above: stage 1 full, stage 2 barely started.
  double swing = 0;
  for (int tick = 0; tick < 50; ++tick) swing += 0.01;
  EXPECT_NEAR(SwingStages(swing).Stage1, 1.0, 1e-12);
  EXPECT_NEAR(SwingStages(swing).Stage2, 0.0, 1e-12);
}

TEST(GearboxModeIndexTest, ModesWrapIntoTheCount) {
  EXPECT_EQ(GearboxModeIndex(7, 7), 0);
  EXPECT_EQ(GearboxModeIndex(22, 7), 1);
  EXPECT_EQ(GearboxModeIndex(-1, 7), 6);
  EXPECT_EQ(GearboxModeIndex(std::numeric_limits<int>::min(), 7), 5);
  EXPECT_EQ(GearboxModeIndex(3, 0), 0);
}

// [SECTION] Stoeckicht pose

const TStoeckichtSizes St = StoeckichtSizes(ModelEntryScale);

TEST(StoeckichtPoseTest, SizesFollowTheToothNumbers) {
  const double u = St.U;
  EXPECT_NEAR(St.SunR / u, 12.7017, 1e-4);
  EXPECT_NEAR(St.PlanetR / u, 37.5278, 1e-4);
  EXPECT_NEAR(St.RingR / u, 87.7572, 1e-4);
  EXPECT_NEAR(St.Centre / u, 50.2295, 1e-4);
  EXPECT_NEAR(St.SunR + St.PlanetR, St.Centre, 1e-15);
  EXPECT_NEAR(St.Centre + St.PlanetR, St.RingR, 1e-15);
}

// Fractional part of a count of pitches, 0 ≤ x < 1.
double Frac(double Pitches) { return Pitches - std::floor(Pitches); }

// The teeth mesh at every time: at each contact point a tooth of one wheel stands in a gap of the
// other (half a pitch between their tooth centres, counted in pitches of each). The sun's teeth
// sit half a pitch off its zero, planet and ring teeth on theirs. This holds only if the wheels
// roll without slip at their pitch radii and the start angles fit.
TEST(StoeckichtPoseTest, WheelsMeshAtEveryTimeAndTheRingIsHeld) {
  constexpr double zs = 22, zp = 65, zr = 152;
  for (const int mode : {0, 3, 4}) {
    for (const double time : {0.0, 0.37, 1.0, 12.5}) {
      const TPose pose = StoeckichtPose(mode, time, 0.5, ModelEntryScale);
      const double theta = 40 * time;
      const double sun = PlacementsOf(pose, StoeckichtSun).at(0).Angle;
      const std::vector<TPlacement> planets = PlacementsOf(pose, StoeckichtPlanet);
      ASSERT_EQ(planets.size(), 3u);
      for (int i = 0; i < 3; ++i) {
        const TPlacement& p = planets[i];
        const double phi = std::atan2(p.At.Y, p.At.X) * 180 / Pi;
        EXPECT_NEAR(std::hypot(p.At.X, p.At.Y), St.Centre, 1e-12);
        EXPECT_NEAR(WrapDegrees(phi - (i * 120 + theta)), 0, 1e-9) << mode << " " << time;
        const double sunAtContact = (phi - sun - 180 / zs) * zs / 360;
        const double planetAtSun = (phi + 180 - p.Angle) * zp / 360;
        const double planetAtRing = (phi - p.Angle) * zp / 360;
        const double ringAtContact = phi * zr / 360;
        EXPECT_NEAR(Frac(sunAtContact + planetAtSun + 1e-9), 0.5, 1e-6) << mode << " " << time << " " << i;
        EXPECT_NEAR(Frac(planetAtRing - ringAtContact + 1e-9), 0.5, 1e-6) << mode << " " << time << " " << i;
      }
      for (const int ring : {StoeckichtLeftRing, StoeckichtRightRing})
        EXPECT_EQ(PlacementsOf(pose, ring).at(0).Angle, 0.0);
    }
  }
  // The sun at Time 1: (1 + 152/22)·40°.
  EXPECT_NEAR(StoeckichtPose(0, 1.0, 0, ModelEntryScale)[0].Angle, 316.3636, 1e-4);
}

TEST(StoeckichtPoseTest, AssemblyModesStandStillAndTheCarrierModesRun) {
  for (const int mode : {1, 2}) {
    for (const double swing : {0.0, 0.6, 1.0}) {
      const TPose a = StoeckichtPose(mode, 0, swing, ModelEntryScale);
      const TPose b = StoeckichtPose(mode, 7.3, swing, ModelEntryScale);
      ASSERT_EQ(a.size(), b.size());
      for (std::size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(a[k].At, b[k].At) << mode;
        EXPECT_EQ(a[k].Angle, b[k].Angle) << mode;
      }
    }
  }
  for (const int mode : {5, 6}) {
    const TPose pose = StoeckichtPose(mode, 0.5, 0.5, ModelEntryScale);
    EXPECT_NEAR(PlacementsOf(pose, StoeckichtSleeve).at(0).Angle, 20, 1e-12);
    EXPECT_NEAR(PlacementsOf(pose, StoeckichtFrontPlate).at(0).Angle, 320, 1e-12);
    EXPECT_NEAR(PlacementsOf(pose, StoeckichtWeb).at(1).Angle, 1.5 * 120 + 20, 1e-12);
  }
}

TEST(StoeckichtPoseTest, ModesShowTheirListsAndOnlyModeFourBlends) {
  const std::set<int> wheels{0, 1, 2, 3};
  const std::set<int> carrier{4, 5, 6, 7, 8};
  std::set<int> all = wheels;
  all.insert(carrier.begin(), carrier.end());
  const std::set<int> shown[] = {wheels, all, all, all, all, carrier, carrier};
  for (int mode = 0; mode < 7; ++mode) {
    std::set<int> lists;
    for (const TPlacement& p : StoeckichtPose(mode + 7, 0.3, 0.5, ModelEntryScale)) {
      lists.insert(p.List);
      const bool marked = p.List == 5 || p.List == 7 || p.List == 8;
      EXPECT_EQ(p.Blended, mode == 4 && marked) << mode << " " << p.List;
    }
    EXPECT_EQ(lists, shown[mode]) << mode;
  }
  EXPECT_EQ(StoeckichtPose(3, 0, 0, ModelEntryScale).size(), 1u + 3 * 5 + 2 + 2);
}

// Offsets along z from the assembled places, by list, at one swing.
std::map<int, std::vector<double>> Offsets(int Mode, double Swing) {
  const TPose rest = StoeckichtPose(Mode, 0, 0, ModelEntryScale);
  const TPose moved = StoeckichtPose(Mode, 0, Swing, ModelEntryScale);
  std::map<int, std::vector<double>> d;
  for (std::size_t k = 0; k < rest.size(); ++k) d[rest[k].List].push_back((moved[k].At.Z - rest[k].At.Z) / St.U);
  return d;
}

TEST(StoeckichtPoseTest, DividedCarrierComesApartWithTheWholeSwing) {
  const auto d = Offsets(1, 0.95);
  for (const double z : d.at(StoeckichtSleeve)) EXPECT_NEAR(z, -100, 1e-9);
  for (const double z : d.at(StoeckichtWeb)) EXPECT_NEAR(z, -100, 1e-9);
  const std::vector<double>& caps = d.at(StoeckichtCap);
  for (std::size_t k = 0; k < caps.size(); ++k) EXPECT_NEAR(caps[k], k % 2 == 0 ? 62.5 : -112.5, 1e-9);
  EXPECT_NEAR(d.at(StoeckichtFrontPlate)[0], 50, 1e-9);
  EXPECT_NEAR(d.at(StoeckichtRearPlate)[0], -100, 1e-9);
  for (const int wheel : {0, 1, 2, 3})
    for (const double z : d.at(wheel)) EXPECT_EQ(z, 0);
  // Half-way, half as far.
  EXPECT_NEAR(Offsets(1, 0.5).at(StoeckichtSleeve)[0], -50, 1e-9);
}

TEST(StoeckichtPoseTest, UndividedAssemblyMovesTheCarrierFirstAndTheWheelsSecond) {
  const auto half = Offsets(2, 0.5);
  EXPECT_NEAR(half.at(StoeckichtSleeve)[0], 100, 1e-9);
  EXPECT_NEAR(half.at(StoeckichtCap)[0], 112.5, 1e-9);
  EXPECT_NEAR(half.at(StoeckichtCap)[1], -12.5, 1e-9);
  EXPECT_EQ(half.at(StoeckichtSun)[0], 0);
  EXPECT_EQ(half.at(StoeckichtRightRing)[0], 0);
  const TPose rest = StoeckichtPose(2, 0, 0.5, ModelEntryScale);
  EXPECT_NEAR(std::hypot(PlacementsOf(rest, StoeckichtPlanet)[0].At.X, PlacementsOf(rest, StoeckichtPlanet)[0].At.Y),
              St.Centre, 1e-12);

  const auto full = Offsets(2, 1.0);
  EXPECT_NEAR(full.at(StoeckichtSleeve)[0], 100, 1e-9);
  EXPECT_NEAR(full.at(StoeckichtSun)[0], 75, 1e-9);
  EXPECT_NEAR(full.at(StoeckichtLeftRing)[0], -50, 1e-9);
  EXPECT_NEAR(full.at(StoeckichtRightRing)[0], 50, 1e-9);
  const TPose apart = StoeckichtPose(2, 0, 1.0, ModelEntryScale);
  for (const TPlacement& p : PlacementsOf(apart, StoeckichtPlanet))
    EXPECT_NEAR(std::hypot(p.At.X, p.At.Y), St.Centre + 3 * St.L, 1e-12);
  // Both halves screw by the same turn as they leave.
  const double screw = -(180 / Pi) * std::tan(Pi / 6) * 2 * St.L / St.Centre;
  EXPECT_NEAR(PlacementsOf(apart, StoeckichtLeftRing)[0].Angle, screw, 1e-9);
  EXPECT_NEAR(PlacementsOf(apart, StoeckichtRightRing)[0].Angle, screw, 1e-9);
}

TEST(StoeckichtPoseTest, CarrierModesSlideWhileTheCarrierTurns) {
  const auto five = Offsets(5, 1.0);
  EXPECT_NEAR(five.at(StoeckichtCap)[0], 50, 1e-9);
  EXPECT_NEAR(five.at(StoeckichtCap)[1], -25, 1e-9);
  EXPECT_NEAR(five.at(StoeckichtFrontPlate)[0], 25, 1e-9);
  EXPECT_EQ(five.at(StoeckichtSleeve)[0], 0);
  const auto six = Offsets(6, 1.0);
  EXPECT_NEAR(six.at(StoeckichtSleeve)[0], 100, 1e-9);
  EXPECT_NEAR(six.at(StoeckichtCap)[0], 112.5, 1e-9);
  EXPECT_NEAR(six.at(StoeckichtCap)[1], -12.5, 1e-9);
  // Modes 0, 3 and 4 do not explode.
  for (const int mode : {0, 3, 4})
    for (const auto& [list, zs] : Offsets(mode, 1.0))
      for (const double z : zs) EXPECT_EQ(z, 0) << mode << " " << list;
}

// [SECTION] Acbar pose

constexpr double AcbarU = ModelEntryScale / 50;

// The double gear rolls inside both internal gears on the eccentric: at the contact point (the
// direction of the eccentric) a tooth of the gear stands in a gap of the internal gear. The held
// 51 fits exactly; the output 50, with the 48 wheel's half-pitch phase taken as π/49, to within a
// hundredth of a pitch.
TEST(AcbarPoseTest, DoubleGearRollsInBothInternalGears) {
  for (const double time : {0.0, 0.013, 0.5, 1.0, 3.7}) {
    const TPose pose = AcbarPose(0, time, 0.5, ModelEntryScale);
    const double theta = 360 * time;
    const TPlacement& gear = pose.at(3);
    ASSERT_EQ(gear.List, AcbarDoubleGear);
    EXPECT_NEAR(gear.At.X, AcbarU * std::cos(theta * Pi / 180), 1e-15);
    EXPECT_NEAR(gear.At.Y, AcbarU * std::sin(theta * Pi / 180), 1e-15);
    const double held = pose.at(4).Angle;
    const double output = pose.at(5).Angle;
    EXPECT_EQ(held, 0.0);
    const double gear49 = (theta - gear.Angle) * 49 / 360;
    const double ring51 = (theta - held - 180.0 / 51) * 51 / 360;
    EXPECT_NEAR(Frac(gear49 - ring51 + 1e-9), 0.5, 1e-6) << time;
    const double gear48 = (theta - gear.Angle - 180.0 / 49) * 48 / 360;
    const double ring50 = (theta - output) * 50 / 360;
    EXPECT_NEAR(Frac(gear48 - ring50), 0.5, 0.011) << time;
  }
  const TPose turn = AcbarPose(0, 1.0, 0, ModelEntryScale);
  EXPECT_NEAR(turn.at(3).Angle, -14.6939, 1e-4);
  EXPECT_NEAR(turn.at(5).Angle, 360.0 / 1225, 1e-12);
}

TEST(AcbarPoseTest, BearingsRideTheEccentricWithTheirRingsOnShaftAndGear) {
  const TPose pose = AcbarPose(0, 0.3, 0, ModelEntryScale);
  const TPlacement& gear = pose.at(3);
  for (const int k : {1, 2}) {
    const TPlacement& b = pose.at(k);
    ASSERT_EQ(b.Bearing, 0);
    EXPECT_EQ(b.At.X, gear.At.X);
    EXPECT_EQ(b.At.Y, gear.At.Y);
    EXPECT_NEAR(b.At.Z, (k == 1 ? -5.8375 : 5.8375) * AcbarU, 1e-15);
    EXPECT_NEAR(b.InnerRing, pose.at(0).Angle * Pi / 180, 1e-12);
    EXPECT_NEAR(b.OuterRing, (gear.Angle - 90) * Pi / 180, 1e-12);
  }
}

TEST(AcbarPoseTest, AssemblyStandsStillAndComesApartInTwoStages) {
  const double W = 0.45 * 18.5 * AcbarU;
  const struct {
    double Swing;
    double Shaft, Gear, RearBearing, FrontBearing, Output;  // z offsets
  } cases[] = {
      {0.05, 0, 0, 0, 0, 0},
      {0.3, -21 * AcbarU, 10 * AcbarU, 10 * AcbarU, 10 * AcbarU, 20 * AcbarU},
      {0.5, -42 * AcbarU, 20 * AcbarU, 20 * AcbarU, 20 * AcbarU, 40 * AcbarU},
      {0.95, -42 * AcbarU, 20 * AcbarU, 20 * AcbarU - 1.5 * W, 20 * AcbarU + 1.5 * W, 40 * AcbarU},
  };
  for (const auto& c : cases) {
    for (const double time : {0.0, 2.3}) {
      const TPose pose = AcbarPose(1, time, c.Swing, ModelEntryScale);
      EXPECT_NEAR(pose[0].At.Z, c.Shaft, 1e-12) << c.Swing;
      EXPECT_NEAR(pose[1].At.Z - -5.8375 * AcbarU, c.RearBearing, 1e-12) << c.Swing;
      EXPECT_NEAR(pose[2].At.Z - 5.8375 * AcbarU, c.FrontBearing, 1e-12) << c.Swing;
      EXPECT_NEAR(pose[3].At.Z, c.Gear, 1e-12) << c.Swing;
      EXPECT_EQ(pose[4].At.Z, 0.0);
      EXPECT_NEAR(pose[5].At.Z, c.Output, 1e-12) << c.Swing;
      for (const TPlacement& p : pose) EXPECT_EQ(p.Angle, 0.0);
      EXPECT_NEAR(pose[3].At.X, AcbarU, 1e-15);  // the eccentric at rest
      EXPECT_NEAR(pose[1].OuterRing, -Pi / 2, 1e-15);
    }
  }
  // Running, nothing comes apart.
  for (const TPlacement& p : AcbarPose(0, 0.4, 1.0, ModelEntryScale))
    EXPECT_NEAR(p.At.Z, p.Bearing < 0 ? 0.0 : (p.At.Z < 0 ? -5.8375 : 5.8375) * AcbarU, 1e-15);
}

// [SECTION] Wheel-hub drive pose

constexpr double TravelU = ModelEntryScale / 80;

// Both stages mesh at every time: sun–planet and planet–ring, with every wheel's phase (suns π, or
// π + π/z when their planets have an odd count; planets and ring π).
TEST(TravelDrivePoseTest, BothStagesMeshAtEveryTime) {
  const auto external = [](double Phi, double Sun, double SunPhase, double Zs, double Planet, double Zp) {
    return Frac((Phi - Sun - SunPhase) * Zs / 360 + (Phi + 180 - Planet - 180) * Zp / 360 + 1e-9);
  };
  const auto internal = [](double Phi, double Planet, double Zp, double Ring, double Zr) {
    return Frac((Phi - Planet - 180) * Zp / 360 - (Phi - Ring - 180) * Zr / 360 + 1e-9);
  };
  for (const int mode : {0, 1}) {
    for (const double time : {0.0, 0.21, 1.0, 4.4}) {
      const TPose pose = TravelDrivePose(mode, time, 0.5, ModelEntryScale);
      const double sun1 = ListsOf(pose, TravelDriveSun1)[0].Angle;
      const double ring = ListsOf(pose, TravelDriveRing)[0].Angle;
      const double sun2 = ListsOf(pose, TravelDriveSun2)[0].Angle;
      EXPECT_NEAR(sun1, 360 * time, 1e-9);
      for (const TPlacement& p : ListsOf(pose, TravelDrivePlanet1)) {
        EXPECT_NEAR(std::hypot(p.At.X, p.At.Y), 31.5 * TravelU, 1e-12);
        const double phi = std::atan2(p.At.Y, p.At.X) * 180 / Pi;
        EXPECT_NEAR(external(phi, sun1, 180, 19, p.Angle, 44), 0.5, 1e-6) << time;
        EXPECT_NEAR(internal(phi, p.Angle, 44, ring, 107), 0.5, 1e-6) << time;
      }
      for (const TPlacement& p : ListsOf(pose, TravelDrivePlanet2)) {
        EXPECT_NEAR(std::hypot(p.At.X, p.At.Y), 33 * TravelU, 1e-12);
        const double phi = std::atan2(p.At.Y, p.At.X) * 180 / Pi;
        EXPECT_NEAR(external(phi, sun2, 180 + 180.0 / 25, 25, p.Angle, 41), 0.5, 1e-6) << time;
        EXPECT_NEAR(internal(phi, p.Angle, 41, ring, 107), 0.5, 1e-6) << time;
      }
      // Carrier 1 carries the stage-1 planets and turns sun 2 through the spline.
      const TPlacement carrier1 = ListsOf(pose, TravelDriveCarrier1)[0];
      EXPECT_NEAR(carrier1.Angle - 180, sun2, 1e-9);
      const TPlacement planet0 = ListsOf(pose, TravelDrivePlanet1)[0];
      EXPECT_NEAR(WrapDegrees(std::atan2(planet0.At.Y, planet0.At.X) * 180 / Pi - sun2), 0, 1e-9);
      // Carrier 2 is held.
      EXPECT_EQ(ListsOf(pose, TravelDriveCarrier2)[0].Angle, 180.0);
    }
  }
  const TPose turn = TravelDrivePose(0, 1.0, 0, ModelEntryScale);
  EXPECT_NEAR(ListsOf(turn, TravelDriveSun2)[0].Angle, 45.298, 1e-3);
  EXPECT_NEAR(ListsOf(turn, TravelDriveRing)[0].Angle, -360.0 * 475 / 16157, 1e-9);
}

TEST(TravelDrivePoseTest, BearingsSitInThePlanetsWithTheirRings) {
  const TPose pose = TravelDrivePose(0, 0.7, 0, ModelEntryScale);
  const std::vector<TPlacement> planets1 = ListsOf(pose, TravelDrivePlanet1);
  const std::vector<TPlacement> a = BearingsOf(pose, TravelDriveBearingA);
  ASSERT_EQ(a.size(), 3u);
  const double J = 360 * 0.7 * 19 / 151;
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].At, planets1[i].At);
    EXPECT_NEAR(a[i].InnerRing, J * Pi / 180, 1e-12);
    EXPECT_NEAR(a[i].OuterRing, planets1[i].Angle * Pi / 180 - 90, 1e-12);
  }
  const std::vector<TPlacement> planets2 = ListsOf(pose, TravelDrivePlanet2);
  const std::vector<TPlacement> b = BearingsOf(pose, TravelDriveBearingB);
  ASSERT_EQ(b.size(), 8u);
  for (std::size_t k = 0; k < b.size(); ++k) {
    EXPECT_EQ(b[k].At.X, planets2[k / 2].At.X);
    EXPECT_NEAR(b[k].At.Z, (k % 2 == 0 ? -23 : -14) * TravelU, 1e-15);
    EXPECT_EQ(b[k].InnerRing, 0.0);
    EXPECT_NEAR(b[k].OuterRing, (-90 - 25.0 / 41 * J) * Pi / 180, 1e-12);
  }
}

TEST(TravelDrivePoseTest, OnlyModeOneBlendsTheCarriers) {
  for (const int mode : {0, 1, 2}) {
    const TPose pose = TravelDrivePose(mode, 0.3, 0.2, ModelEntryScale);
    for (const TPlacement& p : pose) {
      const bool carrier = p.Bearing < 0 && (p.List == TravelDriveCarrier1 || p.List == TravelDriveCarrier2);
      EXPECT_EQ(p.Blended, mode == 1 && carrier);
    }
  }
  const TPose a = TravelDrivePose(0, 0.3, 0.2, ModelEntryScale);
  const TPose b = TravelDrivePose(1, 0.3, 0.2, ModelEntryScale);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t k = 0; k < a.size(); ++k) {
    EXPECT_EQ(a[k].At, b[k].At);
    EXPECT_EQ(a[k].Angle, b[k].Angle);
  }
}

// Stage 1 comes out while Swing goes 0.1 → 0.5, stage 2 while it goes 0.5 → 0.9; carrier 2 backwards.
TEST(TravelDrivePoseTest, AssemblyStandsStillAndComesApartStageByStage) {
  const double L = 45 * TravelU;
  const struct {
    double Swing, S1, S2;
  } cases[] = {{0.0, 0, 0}, {0.3, 0.5, 0}, {0.5, 1, 0}, {0.7, 1, 0.5}, {0.95, 1, 1}};
  for (const auto& c : cases) {
    for (const double time : {0.0, 3.3}) {
      const TPose pose = TravelDrivePose(2, time, c.Swing, ModelEntryScale);
      const TPose rest = TravelDrivePose(2, 0, 0, ModelEntryScale);
      EXPECT_NEAR(ListsOf(pose, TravelDriveSun1)[0].At.Z, 2.25 * L * c.S1, 1e-12) << c.Swing;
      EXPECT_NEAR(ListsOf(pose, TravelDrivePlanet1)[0].At.Z, 1.75 * L * c.S1, 1e-12);
      EXPECT_NEAR(BearingsOf(pose, TravelDriveBearingA)[0].At.Z, 2 * L * c.S1, 1e-12);
      EXPECT_NEAR(ListsOf(pose, TravelDriveCarrier1)[0].At.Z, 1.5 * L * c.S1, 1e-12);
      EXPECT_EQ(ListsOf(pose, TravelDriveRing)[0].At.Z, 0.0);
      EXPECT_NEAR(ListsOf(pose, TravelDriveSun2)[0].At.Z, 1.35 * L * c.S2, 1e-12);
      EXPECT_NEAR(ListsOf(pose, TravelDrivePlanet2)[0].At.Z, L * c.S2, 1e-12);
      EXPECT_NEAR(BearingsOf(pose, TravelDriveBearingB)[0].At.Z, -23 * TravelU + 0.8 * L * c.S2, 1e-12);
      EXPECT_NEAR(BearingsOf(pose, TravelDriveBearingB)[1].At.Z, -14 * TravelU + 1.2 * L * c.S2, 1e-12);
      EXPECT_NEAR(ListsOf(pose, TravelDriveCarrier2)[0].At.Z, -0.5 * L * c.S2, 1e-12);
      for (std::size_t k = 0; k < pose.size(); ++k) {
        EXPECT_EQ(pose[k].Angle, rest[k].Angle);  // at rest, whatever the time
        EXPECT_EQ(pose[k].OuterRing, rest[k].OuterRing);
      }
    }
  }
}

// [SECTION] Coaxial drive

TEST(KoaxdriveTest, StepsByModeAndTheCarrierFollowsWormAndRing) {
  const struct {
    int Mode;
    double Worm, Ring;
  } cases[] = {{0, 5, 0}, {1, 0, 10.0 / 69}, {2, 5, 10.0 / 69}, {3, 5, -10.0 / 69}, {4, 0, 0}, {6, 0, 10.0 / 69}};
  for (const auto& c : cases) {
    TKoaxdriveAngles a{1, 2};
    KoaxdriveStep(c.Mode, a);
    EXPECT_NEAR(a.Worm - 1, c.Worm, 1e-12) << c.Mode;
    EXPECT_NEAR(a.Ring - 2, c.Ring, 1e-12) << c.Mode;
  }
  TKoaxdriveAngles a;
  for (int frame = 0; frame < 57; ++frame) KoaxdriveStep(0, a);
  EXPECT_NEAR(a.Worm, 285, 1e-9);
  EXPECT_NEAR(KoaxdriveCarrier(a), -10, 1e-9);
  // Worm held: the carrier runs at 59/57 of the ring.
  KoaxdriveStep(1, a);
  EXPECT_NEAR(a.Worm, 285, 1e-9);
  EXPECT_NEAR(KoaxdriveCarrier(a) + 10, 59.0 / 57 * 10.0 / 69, 1e-12);
}

// Against the carrier, worm (2 starts) and planet (15) turn in the inverse ratio of their teeth,
// planet and ring (59) too; the drive worm turns 69/2 times per ring turn.
TEST(KoaxdriveTest, WheelsRollAtTheirToothQuotients) {
  for (const TKoaxdriveAngles a :
       {TKoaxdriveAngles{0, 0}, TKoaxdriveAngles{285, 0}, TKoaxdriveAngles{40, 7.3}, TKoaxdriveAngles{-3, 1.1}}) {
    const TPose pose = KoaxdrivePose(2, a, 0.5, ModelEntryScale);
    const double q = KoaxdriveCarrier(a);
    ASSERT_EQ(pose.size(), 6u);
    EXPECT_EQ(pose[0].Angle, a.Worm);
    EXPECT_EQ(pose[4].Angle, a.Ring);
    EXPECT_NEAR(pose[5].Angle * 2, (a.Ring - 90) * 69, 1e-9);
    for (int i = 0; i < 3; ++i) {
      const TPlacement& p = pose[1 + i];
      ASSERT_EQ(p.Steps.size(), 3u);
      EXPECT_NEAR(p.Steps[0].Angle, i * 120 + q, 1e-12);  // on the carrier
      const double spin = p.Angle - 2 * (i * 120.0) / 15;
      EXPECT_NEAR(2 * (a.Worm - q), -15 * spin, 1e-9);
      EXPECT_NEAR(15 * spin, 59 * (q - a.Ring), 1e-9);
    }
    EXPECT_EQ(pose[5].List, KoaxdriveWorm);
  }
}

TEST(KoaxdriveTest, AssemblyPutsPlanetsAndDriveWormBackParallel) {
  const double u = ModelEntryScale / 50;
  const double rw = 2 * u / (2 * std::cos(80 * Pi / 180));
  const double rp = 15 * u / (2 * std::cos(50 * Pi / 180));
  const double rg = 69 * u / (2 * std::cos(10 * Pi / 180));
  const TKoaxdriveAngles a{30, 2};
  const TPose rest = KoaxdrivePose(4, a, 0.05, ModelEntryScale);
  EXPECT_NEAR(rest[1].Steps[1].V.X, rw + rp, 1e-15);
  EXPECT_NEAR(rest[1].Steps[2].Angle, -130, 1e-12);
  EXPECT_NEAR(rest[5].Steps[0].Angle, 90, 1e-12);
  EXPECT_NEAR(rest[5].At.Y, rg, 1e-15);
  const TPose apart = KoaxdrivePose(4, a, 0.95, ModelEntryScale);
  EXPECT_NEAR(apart[0].At.Z, 25 * u, 1e-15);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(apart[i].At.Z, 25 * u, 1e-15);
    EXPECT_NEAR(apart[i].Steps[1].V.X, rw + rp + 4 * u, 1e-15);
    EXPECT_NEAR(apart[i].Steps[2].Angle, -180, 1e-12);
    EXPECT_EQ(apart[i].Angle, rest[i].Angle);  // frozen
  }
  EXPECT_EQ(apart[4].At.Z, 0.0);  // the ring stays
  EXPECT_NEAR(apart[5].At.Y, rg + 5 * u, 1e-15);
  EXPECT_NEAR(apart[5].Steps[0].Angle, 0, 1e-12);
  // The whole model sits rw below the axis, between the two worms.
  EXPECT_NEAR(apart[3].At.Y, -rw, 1e-15);
}

class KoaxdriveFrameTest : public TraceFixture {
 protected:
  ~KoaxdriveFrameTest() override {
    AnimationTimerEnabled = false;
    if (KoaxdriveLists().Alive()) Run(BuildStateDelete, 0);
  }
  void Run(std::uint8_t State, int Mode) {
    state = State;
    DrawGearboxKoaxdrive(state, Mode, caption, ModelEntryScale, 123.0, 0.5);
  }
  std::uint8_t state = BuildStateCompile;
  std::string caption;
};

// The angles step once per frame while the animation runs, never with it stopped, whatever the
// time; a build starts them from 0; a mode change keeps them.
TEST_F(KoaxdriveFrameTest, AnglesStepPerFrameOnlyWhileTheAnimationRuns) {
  AnimationTimerEnabled = true;
  Run(BuildStateCompile, 0);
  gl.ReplayLists(false);
  for (int frame = 1; frame < 57; ++frame) Run(BuildStateBuilt, 0);
  EXPECT_NEAR(KoaxdriveAngles().Worm, 285, 1e-9);
  AnimationTimerEnabled = false;
  for (int mode = 0; mode < 5; ++mode) Run(BuildStateBuilt, mode);
  EXPECT_NEAR(KoaxdriveAngles().Worm, 285, 1e-9);
  EXPECT_EQ(KoaxdriveAngles().Ring, 0.0);
  AnimationTimerEnabled = true;
  Run(BuildStateBuilt, 1);
  EXPECT_NEAR(KoaxdriveAngles().Worm, 285, 1e-9);
  EXPECT_NEAR(KoaxdriveAngles().Ring, 10.0 / 69, 1e-12);
  Run(BuildStateDelete, 1);
  Run(BuildStateCompile, 0);
  EXPECT_EQ(KoaxdriveAngles().Worm, 5.0);
  EXPECT_EQ(KoaxdriveAngles().Ring, 0.0);
}

// [SECTION] Carrier constructions

constexpr double CarrierU = ModelEntryScale / 60;

TEST(EpicyclCarrierPoseTest, VariantsDriveRingOrCarrier) {
  const struct {
    int Mode, Variant;
    double Carrier, Ring, Sun;
  } cases[] = {{0, 21, 0, 40, -176}, {0, 22, 40, 0, 216}, {9, 21, 40, 0, 0}, {19, 21, 40, 0, 0},
               {4, 21, 0, 40, -176}, {10, 22, 40, 0, 216}, {2, 21, 0, 0, 0},  {5, 22, 0, 0, 0}, {8, 21, 0, 0, 0}};
  for (const auto& c : cases) {
    const TEpicyclCarrierAngles a = EpicyclCarrierAngles(c.Mode, c.Variant, 1.0);
    EXPECT_EQ(a.Carrier, c.Carrier) << c.Mode << " " << c.Variant;
    EXPECT_EQ(a.Ring, c.Ring) << c.Mode << " " << c.Variant;
    if (c.Mode % 10 == 9) continue;
    const TPose pose = EpicyclCarrierPose(c.Mode, c.Variant, 1.0, 0, ModelEntryScale);
    EXPECT_NEAR(pose[0].Angle, c.Sun, 1e-9) << c.Mode << " " << c.Variant;
  }
}

// Sun (phase 0), planets (half a pitch) and ring (phase 0) mesh at every time in every set.
TEST(EpicyclCarrierPoseTest, PlanetsMeshWithSunAndRing) {
  for (const int variant : {21, 22}) {
    for (const int mode : {0, 1, 3, 4, 6, 7}) {
      for (const double time : {0.0, 0.3, 1.0, 2.7}) {
        const TPose pose = EpicyclCarrierPose(mode, variant, time, 0, ModelEntryScale);
        const TEpicyclCarrierAngles a = EpicyclCarrierAngles(mode, variant, time);
        const double sun = pose[0].Angle;
        int planets = 0;
        for (const TPlacement& p : pose) {
          if (p.Bearing >= 0 || (p.List != EpicyclCarrierPlanetNarrow && p.List != EpicyclCarrierRingPlanet &&
                                 p.List != EpicyclCarrierPinPlanet))
            continue;
          ++planets;
          EXPECT_NEAR(std::hypot(p.At.X, p.At.Y), 27 * CarrierU, 1e-12);
          const double phi = std::atan2(p.At.Y, p.At.X) * 180 / Pi;
          const double s = (phi - sun) * 20 / 360;
          const double pl = (phi + 180 - p.Angle - 180.0 / 34) * 34 / 360;
          const double q = (phi - p.Angle - 180.0 / 34) * 34 / 360;
          const double r = (phi - a.Ring) * 88 / 360;
          EXPECT_NEAR(Frac(s + pl + 1e-9), 0.5, 1e-6) << mode << " " << variant << " " << time;
          EXPECT_NEAR(Frac(q - r + 1e-9), 0.5, 1e-6) << mode << " " << variant << " " << time;
        }
        EXPECT_EQ(planets, mode % 3 == 0 ? 3 : 4);
      }
    }
  }
}

// z (or the planets' radial) offsets from the assembled places, by list or bearing.
std::vector<TPlacement> CarrierApart(int Mode, double Swing) {
  const TPose rest = EpicyclCarrierPose(Mode, 21, 0, 0, ModelEntryScale);
  TPose moved = EpicyclCarrierPose(Mode, 21, 3.3, Swing, ModelEntryScale);
  for (std::size_t k = 0; k < moved.size(); ++k) {
    EXPECT_EQ(moved[k].Angle, rest[k].Angle) << Mode;  // at rest, whatever the time
    moved[k].At = {std::hypot(moved[k].At.X, moved[k].At.Y) - std::hypot(rest[k].At.X, rest[k].At.Y), 0,
                   moved[k].At.Z - rest[k].At.Z};
  }
  return moved;
}

double OffsetOf(const std::vector<TPlacement>& Apart, int List, bool Bearing = false, int Nth = 0) {
  for (const TPlacement& p : Apart)
    if ((Bearing ? p.Bearing == List : p.Bearing < 0 && p.List == List) && Nth-- == 0) return p.At.Z / CarrierU;
  ADD_FAILURE() << List;
  return 0;
}

TEST(EpicyclCarrierPoseTest, OneSidedAssemblySpreadsWithTheWholeSwing) {
  for (const auto& [swing, f] : {std::pair{0.05, 0.0}, std::pair{0.5, 0.5}, std::pair{0.95, 1.0}}) {
    const std::vector<TPlacement> d = CarrierApart(2, swing);
    EXPECT_NEAR(OffsetOf(d, EpicyclCarrierSunNarrow), 15 * f, 1e-9);
    EXPECT_NEAR(OffsetOf(d, EpicyclCarrierPlanetNarrow), 30 * f, 1e-9);
    EXPECT_NEAR(OffsetOf(d, EpicyclCarrierBearingA, true), 30 * f, 1e-9);  // towards the planet's new place
    EXPECT_NEAR(OffsetOf(d, EpicyclCarrierSnapRing), 35 * f, 1e-9);
    EXPECT_NEAR(OffsetOf(d, EpicyclCarrierGroovedPin), -20 * f, 1e-9);
    EXPECT_NEAR(OffsetOf(d, EpicyclCarrierOneSided4), -20 * f, 1e-9);
    EXPECT_EQ(OffsetOf(d, EpicyclCarrierRingNarrow), 0.0);
  }
}

TEST(EpicyclCarrierPoseTest, BothSidedAssembliesMoveInThreeStages) {
  const struct {
    double Swing, S1, S2, S3;
  } cases[] = {{0.05, 0, 0, 0}, {0.5, 1, 0, 0}, {0.7, 1, 0.5, 0}, {0.95, 1, 1, 1}};
  for (const int mode : {5, 8}) {
    for (const auto& c : cases) {
      const std::vector<TPlacement> d = CarrierApart(mode, c.Swing);
      EXPECT_NEAR(OffsetOf(d, EpicyclCarrierSunWide), 30 * c.S1, 1e-9);
      EXPECT_NEAR(OffsetOf(d, EpicyclCarrierRingWide), -40 * c.S1, 1e-9);
      const int planet = mode == 5 ? EpicyclCarrierRingPlanet : EpicyclCarrierPinPlanet;
      for (const TPlacement& p : d) {
        if (p.Bearing >= 0 || p.List == planet || p.List == EpicyclCarrierSleeve) {
          EXPECT_NEAR(p.At.X / CarrierU, 1.5 * 27 * c.S2, 1e-9);
        }
      }
      EXPECT_NEAR(OffsetOf(d, EpicyclCarrierBearingB, true, 0), 15 * c.S3, 1e-9);
      EXPECT_NEAR(OffsetOf(d, EpicyclCarrierBearingB, true, 1), -15 * c.S3, 1e-9);
      if (mode == 5) {
        EXPECT_NEAR(OffsetOf(d, EpicyclCarrierPin), -43.2 * c.S1, 1e-9);
        EXPECT_NEAR(OffsetOf(d, EpicyclCarrierSleeve, false, 0), 17 * c.S3, 1e-9);
        EXPECT_EQ(OffsetOf(d, EpicyclCarrierUndivided4), 0.0);
      } else {
        EXPECT_NEAR(OffsetOf(d, EpicyclCarrierDividedFirst4), -30 * c.S1, 1e-9);
        EXPECT_NEAR(OffsetOf(d, EpicyclCarrierDividedSecond4), 10 * c.S1, 1e-9);
      }
    }
  }
}

class EpicyclCarrierFrameTest : public TraceFixture {
 protected:
  ~EpicyclCarrierFrameTest() override {
    if (EpicyclCarrierLists().Alive()) Run(BuildStateDelete, 0);
  }
  void Run(std::uint8_t State, int Mode) {
    state = State;
    DrawGearboxEpicyclCarrier(state, Mode, 22, ModelEntryScale, 0.4, 0.6, caption);
  }
  std::uint8_t state = BuildStateCompile;
  std::string caption;
};

// The overview scales its carriers; it keeps normals renormalised and leaves that on for the
// frames after it, as the window set it.
TEST_F(EpicyclCarrierFrameTest, OverviewLeavesNormalisationOn) {
  gl.Enable(GL_NORMALIZE);
  Run(BuildStateCompile, 9);
  gl.ClearLog();
  Run(BuildStateBuilt, 9);
  EXPECT_TRUE(gl.IsEnabled(GL_NORMALIZE));
  for (const GlCall& c : Calls(GlOp::Disable)) EXPECT_NE(static_cast<GLenum>(c.Args[0]), GL_NORMALIZE);
  EXPECT_EQ(gl.Count(GlOp::CallList), 8);  // six carriers, the divided ones in two halves
  EXPECT_EQ(gl.Count(GlOp::Scale), 8);
  // Every frame is blended throughout.
  ASSERT_FALSE(Calls(GlOp::Enable).empty());
  EXPECT_FALSE(gl.IsEnabled(GL_BLEND));
  EXPECT_EQ(Calls(GlOp::BlendFunc).size(), 1u);
}

// [SECTION] Every built model on the trace

class GearboxModelTraceTest : public TraceFixture, public testing::WithParamInterface<TModelCase> {
 protected:
  GearboxModelTraceTest() {
    HiddenLineMode = false;
    SetGearboxModels(GearboxModels());
  }
  ~GearboxModelTraceTest() override {
    if (GetParam().Block().Alive()) Frame(BuildStateDelete);
    SetGearboxModels({});
    HiddenLineMode = false;
    GLLanguage = "de";
  }
  void Frame(std::uint8_t State, int Mode = 0, double Time = 0.25, double Swing = 0.37) {
    BuildState = State;
    GearboxModeCount = 0;
    GearboxSupportsHiddenLine = false;
    ASSERT_TRUE(CaseHasARow(GetParam()));
    ASSERT_TRUE(CallGearboxEntry(GetParam().Id, BuildState, Mode, ModelEntryScale, Time, Swing, Caption));
  }
  std::uint8_t BuildState = BuildStateCompile;
  std::string Caption;
};

// A call-only list holds no parts of its own: it must call other lists of its block, and only those.
void ExpectCallsOthersOfTheBlock(const TModelCase& Case, int List, const std::vector<GlCall>& Calls) {
  int called = 0;
  for (const GlCall& call : Calls) {
    if (call.Op != GlOp::CallList) continue;
    ++called;
    const auto name = static_cast<GLuint>(call.Args[0]);
    EXPECT_NE(name, Case.Block().Name(List)) << List;
    EXPECT_GE(name, Case.Block().First()) << List;
    EXPECT_LT(name, Case.Block().Name(Case.Lists)) << List;
  }
  EXPECT_GT(called, 0) << List;
}

TEST_P(GearboxModelTraceTest, BuildCompilesEveryListWithItsAlphaAndSetsTheBox) {
  const TModelCase& c = GetParam();
  Frame(BuildStateCompile);
  EXPECT_EQ(BuildState, BuildStateBuilt);
  EXPECT_EQ(GearboxModeCount, c.Modes);
  EXPECT_TRUE(GearboxSupportsHiddenLine);
  ASSERT_TRUE(BlockHoldsTheCompiledLists(c));
  EXPECT_EQ(gl.Count(GlOp::NewList), c.Lists + 4 * static_cast<int>(c.Bearings().size()));
  for (const TBearingData* b : c.Bearings()) EXPECT_EQ(b->ListCount, 4);
  for (const int k : CompiledLists(c)) {
    const std::vector<GlCall>* calls = gl.ListCalls(c.Block().Name(k));
    ASSERT_NE(calls, nullptr) << k;
    if (c.CallOnly.contains(k)) {
      ExpectCallsOthersOfTheBlock(c, k, *calls);
      continue;
    }
    std::set<double> alphas;
    for (const GlCall& call : *calls)
      if (call.Op == GlOp::Color) alphas.insert(call.Args[3]);
    EXPECT_FALSE(alphas.empty()) << k;
    if (c.SeeThrough.contains(k)) {
      const std::set<double> allowed{static_cast<double>(c.SeeThroughAlpha), 255};
      EXPECT_TRUE(alphas.contains(c.SeeThroughAlpha)) << k;
      EXPECT_TRUE(std::includes(allowed.begin(), allowed.end(), alphas.begin(), alphas.end())) << k;
    } else {
      EXPECT_EQ(alphas, std::set<double>{255}) << k;
    }
  }
  for (const int k : c.Uncompiled) {
    const std::vector<GlCall>* calls = gl.ListCalls(c.Block().Name(k));
    EXPECT_TRUE(calls == nullptr || calls->empty()) << k;
  }
  EXPECT_EQ(GLAlpha, 1.0);
  EXPECT_FALSE(BoundsTracking);
  ExpectNear(BoundsMax, c.BoxMax, 1e-6);
  ExpectNear(BoundsMin, c.BoxMin.value_or(Vec3D{-c.BoxMax.X, -c.BoxMax.Y, c.BoxMinZ}), 1e-6);
  EXPECT_EQ(gl.StackDepth(GL_MODELVIEW), 1);
  EXPECT_EQ(gl.GetError(), GL_NO_ERROR);
  gl.ClearLog();
  gl.ReplayLists(false);
  Frame(BuildStateBuilt, 3);
  EXPECT_EQ(gl.Count(GlOp::NewList), 0);
  EXPECT_GT(gl.Count(GlOp::CallList), 0);
}

// The title a caption shows before its mode or ratio (" Title - Mode"), without its blanks.
std::string CaptionTitle(const std::string& Caption) {
  std::string title = Caption.substr(0, Caption.find(" - "));
  const auto first = title.find_first_not_of(' ');
  return first == std::string::npos ? "" : title.substr(first, title.find_last_not_of(' ') + 1 - first);
}

// The unit that draws model Id, as its row in models3d/ModelDispatch.cpp names its entry;
// "models3d/<Name>.cpp" where the source tells none.
std::string UnitFileOf(int Id) {
  const std::string entry = test::SourceMatch("models3d/ModelDispatch.cpp",
                                        std::regex("Model\\(\\s*" + std::to_string(Id) + "\\s*,\\s*(\\w+)"));
  return test::FileDefining("models3d", entry, "models3d/<Name>.cpp");
}

// What a caption other than its case's calls for: the caption is one in both places. A unit copied
// from another model's shows that model's title until it is changed.
std::string CaptionNote(const TModelCase& Case, const std::string& Shown, const std::string& Expected) {
  const std::string id = std::to_string(Case.Id), unit = UnitFileOf(Case.Id);
  std::string note = "model " + id + " shows the caption \"" + Shown + "\" where its case in "
                     "tests/models3d/ModelCases.h expects \"" + Expected + "\"";
  std::set<int> owners;  // the other units' models that show the title
  for (const TModelCase& other : ModelCases()) {
    const auto same = [&](const std::string& C) { return CaptionTitle(C) == CaptionTitle(Shown); };
    if (other.Block != Case.Block && (std::ranges::any_of(other.German, same) || std::ranges::any_of(other.English, same)))
      owners.insert(other.Id);
  }
  std::string ids;
  for (const int id : owners) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
  if (!owners.empty())
    return note + ": that is the title of model" + (owners.size() > 1 ? "s " : " ") + ids + ", which a unit copied from another still shows. Write "
           "the model's own title, in German and English, as Title near the top of " + unit + " (the ratio or mode "
           "its entry adds follows it)";
  return note + ". The caption is one in both places: correct the one that is wrong, Title near the top of " + unit +
         " (and what its entry adds) or the case";
}

TEST_P(GearboxModelTraceTest, CaptionsNameEveryModeInBothLanguages) {
  const TModelCase& c = GetParam();
  Frame(BuildStateCompile);
  gl.ReplayLists(false);
  for (const char* language : {"de", "en"}) {
    GLLanguage = language;
    for (int mode = 0; mode < 2 * c.Modes; ++mode) {
      Frame(BuildStateBuilt, mode);
      const int m = mode % c.Modes;
      const std::string& expected = GLLanguage == "de" ? c.German[m] : c.English[m];
      EXPECT_EQ(Caption, expected) << "mode " << mode << ", " << language << ": "
                                   << (Caption == expected ? "" : CaptionNote(c, Caption, expected));
      EXPECT_EQ(GearboxModeCount, c.Modes);
    }
  }
}

// Hidden-line drawing draws every list twice, pale outlines first: the two passes must draw the
// same parts, which they do only if each shared record is filled inside the pass. A list that
// replays a recording made in both passes switches the fill mode more often, but its geometry
// (vertices and spheres) still comes twice over.
TEST_P(GearboxModelTraceTest, HiddenLinePassesDrawTheSameParts) {
  const TModelCase& c = GetParam();
  HiddenLineMode = true;
  Frame(BuildStateCompile);
  ASSERT_TRUE(BlockHoldsTheCompiledLists(c));
  for (const int k : CompiledLists(c)) {
    ASSERT_NE(gl.ListCalls(c.Block().Name(k)), nullptr) << k;
    const std::vector<GlCall>& calls = *gl.ListCalls(c.Block().Name(k));
    if (c.CallOnly.contains(k)) {
      ExpectCallsOthersOfTheBlock(c, k, calls);
      continue;
    }
    std::vector<Vec3D> geometry;
    std::vector<std::set<double>> reds;
    for (const GlCall& call : calls) {
      if (call.Op == GlOp::PolygonMode) {
        reds.emplace_back();
      } else if (!reds.empty() && (call.Op == GlOp::Vertex || call.Op == GlOp::Sphere)) {
        geometry.push_back({call.Args[0], call.Args[1], call.Args[2]});
      } else if (!reds.empty() && call.Op == GlOp::Color) {
        reds.back().insert(call.Args[0] + call.Args[1] + call.Args[2]);
      }
    }
    ASSERT_GE(reds.size(), 2u) << k;
    ASSERT_FALSE(geometry.empty()) << k;
    ASSERT_EQ(geometry.size() % 2, 0u) << k;
    const auto half = geometry.begin() + static_cast<std::ptrdiff_t>(geometry.size() / 2);
    EXPECT_TRUE(std::equal(geometry.begin(), half, half, geometry.end())) << k;
    EXPECT_NE(reds.front(), reds.back()) << k;  // the outline pass is faded
  }
}

TEST_P(GearboxModelTraceTest, TheDeleteFrameDrawsThenLeavesNoListBehind) {
  const TModelCase& c = GetParam();
  gl.ReplayLists(false);
  for (const bool hidden : {false, true}) {
    HiddenLineMode = hidden;
    Frame(BuildStateCompile, 3);
    std::vector<GLuint> built;
    for (const int k : CompiledLists(c)) built.push_back(c.Block().Name(k));
    gl.ClearLog();
    Frame(BuildStateDelete, 3);
    EXPECT_EQ(BuildState, BuildStateDelete);
    EXPECT_GT(gl.Count(GlOp::CallList), 0);
    EXPECT_EQ(gl.Log().back().Op, GlOp::DeleteLists);
    for (const GLuint list : built) EXPECT_EQ(gl.ListCalls(list), nullptr) << list;
  }
  gl.ClearLog();
  Frame(BuildStateDelete);  // closed twice: nothing to draw or delete
  EXPECT_EQ(gl.Count(GlOp::DeleteLists), 0);
  EXPECT_EQ(gl.Count(GlOp::CallList), 0);
}

INSTANTIATE_TEST_SUITE_P(Models, GearboxModelTraceTest, testing::ValuesIn(ModelCases()), CaseName);

// What a row without a case calls for: the case's file, its function and the list that holds it.
std::string NoCaseNote(int ModelId) {
  const std::string id = std::to_string(ModelId);
  return "model " + id + " has a row in models3d/ModelDispatch.cpp and no case: in tests/models3d/ModelCases.h copy "
         "LunaCase() as <Name>Case() with " + id + " as its first value, and add <Name>Case() to the list "
         "ModelCases() returns";
}

// A case copied from another unit's that still names that unit's list block leaves one entry more
// than the units its cases name; the cases that share a block while their rows name different
// entries are the ones to rename inside.
std::string SharedBlockNote(std::span<const GearboxModelDat> Rows, const std::vector<TModelCase>& Cases) {
  std::map<const TListBlock& (*)(), std::vector<int>> idsOf;
  for (const TModelCase& c : Cases) idsOf[c.Block].push_back(c.Id);
  std::string note;
  for (const auto& [block, ids] : idsOf) {
    std::set<StandardGearboxEntry> standard;
    std::set<VariantGearboxEntry> variant;
    for (const GearboxModelDat& row : Rows) {
      if (std::ranges::find(ids, row.ModelId) == ids.end()) continue;
      if (row.Standard != nullptr) standard.insert(row.Standard);
      if (row.VariantEntry != nullptr) variant.insert(row.VariantEntry);
    }
    if (standard.size() + variant.size() < 2) continue;
    note += "the cases of models";
    for (const int id : ids) note += (id == ids.front() ? " " : ", ") + std::to_string(id);
    note += " name one list block while their rows name " + std::to_string(standard.size() + variant.size()) +
            " entries: the copied case in tests/models3d/ModelCases.h still names the unit it was copied from; "
            "rename inside it (LunaLists and LunaSizes become <Name>Lists and <Name>Sizes). ";
  }
  return note;
}

// The n-th case of ModelCases(), counted from 1, with its first German caption.
std::string CaseAt(const std::vector<TModelCase>& Cases, std::size_t K) {
  return "the case at place " + std::to_string(K + 1) + " (\"" + (Cases[K].German.empty() ? "" : Cases[K].German[0]) +
         "\")";
}

// What two cases of one id call for; empty when every case has an id of its own.
std::string RepeatedCaseIdNote(const std::vector<TModelCase>& Cases) {
  for (std::size_t k = 1; k < Cases.size(); ++k)
    for (std::size_t j = 0; j < k; ++j)
      if (Cases[j].Id == Cases[k].Id)
        return "model " + std::to_string(Cases[k].Id) + " has two cases in ModelCases() (tests/models3d/ModelCases.h), " +
               CaseAt(Cases, j) + " and " + CaseAt(Cases, k) + ": the copied case's first value is the new "
               "model's id, the one its row in models3d/ModelDispatch.cpp holds";
  return "";
}

// What a title two units' models show calls for: a unit copied from another that still shows the
// other's title leaves the reader two windows of one name. Models of one unit may share a title;
// empty when no two units do.
std::string SharedCaptionNote(const std::vector<TModelCase>& Cases) {
  // Model 73, which no example opens, is a plainer build of model 72's worm differential; models
  // 81 and 91 are two trains for the lunar cycle, told apart by their modes and ratios.
  const std::set<std::pair<int, int>> sharedOnPurpose{{72, 73}, {81, 91}};
  for (std::size_t k = 1; k < Cases.size(); ++k)
    for (std::size_t j = 0; j < k; ++j) {
      if (Cases[j].Block == Cases[k].Block) continue;
      if (sharedOnPurpose.contains(std::minmax(Cases[j].Id, Cases[k].Id))) continue;
      for (const auto language : {&TModelCase::German, &TModelCase::English})
        for (const std::string& mine : Cases[k].*language)
          for (const std::string& theirs : Cases[j].*language)
            if (CaptionTitle(mine) == CaptionTitle(theirs))
              return "models " + std::to_string(Cases[j].Id) + " and " + std::to_string(Cases[k].Id) +
                     " show one caption, \"" + CaptionTitle(mine) + "\": write the new model's own caption, in "
                     "German and English, into its unit (Title near the top of models3d/<Name>.cpp, and the ratio "
                     "its entry adds) and into its case in tests/models3d/ModelCases.h";
    }
  return "";
}

// Every model id the window dispatches has one row and an entry in the form its row names, and
// each one but the bearing model's is a case of the table tests above, so each one draws; every
// case is a row of the table.
TEST(ModelDispatchTest, EveryDispatchedIdHasItsEntryAndIsACase) {
  std::set<int> cases;
  std::set<const TListBlock& (*)()> units;  // each unit's cases name its list block
  for (const TModelCase& c : ModelCases()) {
    cases.insert(c.Id);
    units.insert(c.Block);
  }
  const std::string repeated = RepeatedCaseIdNote(ModelCases());
  EXPECT_TRUE(repeated.empty()) << repeated;
  const std::string shared = SharedCaptionNote(ModelCases());
  EXPECT_TRUE(shared.empty()) << shared;
  std::set<int> ids;
  std::set<int> bearingIds;
  std::set<StandardGearboxEntry> standardEntries;
  std::set<VariantGearboxEntry> variantEntries;
  for (const GearboxModelDat& row : GearboxModels()) {
    EXPECT_TRUE(ids.insert(row.ModelId).second) << row.ModelId;
    EXPECT_EQ(row.Standard != nullptr, row.Variant == StandardForm) << row.ModelId;
    EXPECT_EQ(row.VariantEntry != nullptr, row.Variant != StandardForm) << row.ModelId;
    if (row.Standard != nullptr) standardEntries.insert(row.Standard);
    if (row.VariantEntry != nullptr) variantEntries.insert(row.VariantEntry);
    if (row.VariantEntry == DrawBearingModel)
      bearingIds.insert(row.ModelId);
    else
      EXPECT_TRUE(cases.contains(row.ModelId)) << NoCaseNote(row.ModelId);
  }
  EXPECT_EQ(bearingIds, (std::set<int>{11, 12}));
  for (const TModelCase& c : ModelCases()) EXPECT_TRUE(CaseHasARow(c));
  EXPECT_EQ(cases.size() + bearingIds.size(), ids.size())
      << "every row but the bearing model's has a case in tests/models3d/ModelCases.h";
  // One entry per model unit: the units of the cases and the bearing model.
  EXPECT_EQ(standardEntries.size() + variantEntries.size(), units.size() + 1)
      << "one entry per unit whose cases name its list block, and the bearing model's: a row without a case, "
         "or a case that names another unit's block, leaves an entry without its unit. "
      << SharedBlockNote(GearboxModels(), ModelCases());
  // The rows whose variant picks the model: the catalogue's model ids lead to these.
  const auto row = [](int Id) {
    for (const GearboxModelDat& m : GearboxModels())
      if (m.ModelId == Id) return m;
    return GearboxModelDat{0};
  };
  EXPECT_EQ(row(11).VariantEntry, DrawBearingModel);
  EXPECT_EQ(row(11).Variant, 1);
  EXPECT_EQ(row(12).Variant, 2);
  EXPECT_EQ(row(21).VariantEntry, DrawGearboxEpicyclCarrier);
  EXPECT_EQ(row(22).Variant, 22);
  EXPECT_EQ(row(1041).VariantEntry, DrawGearboxContraRotating);
  EXPECT_EQ(row(1041).Variant, 1);
  EXPECT_EQ(row(1).Standard, DrawGearboxStoeckicht);
  EXPECT_EQ(row(73).Variant, StandardForm);
}

// The number README.md's first paragraph gives in "... N gearbox model ids ...", a line break
// anywhere in it taken as a blank; -1 when it gives none.
int ReadmeGearboxModelCount(std::string_view Readme) {
  std::string text;
  for (const char c : Readme) {
    const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (!blank) text += c;
    else if (!text.empty() && text.back() != ' ') text += ' ';
  }
  std::size_t end = text.find(" gearbox model ids");
  if (end == std::string::npos) return -1;
  std::size_t start = end;
  while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1])) != 0) --start;
  if (start == end) return -1;
  return std::stoi(text.substr(start, end - start));
}

// What a wrong count calls for. While the table and the cases disagree, a model was added with a
// step left out, and README.md may already be right: the note then sends the reader to the missing
// row or case, never to the README.
std::string ReadmeCountNote(int Written, int GearboxRows, int GearboxCases) {
  const std::string rows = std::to_string(GearboxRows);
  const std::string place = "README.md counts the gearbox model ids in its first paragraph (\"which shows N gearbox "
                            "model ids and the rolling-bearing model (two ids)\") and gives " + std::to_string(Written);
  if (GearboxRows == GearboxCases)
    return place + ": the table in models3d/ModelDispatch.cpp has " + rows + " rows besides the bearing model's, so "
           "write " + rows + " there";
  return place + "; the table in models3d/ModelDispatch.cpp has " + rows + " rows besides the bearing model's and "
         "tests/models3d/ModelCases.h " + std::to_string(GearboxCases) + " cases: give every case its row and every "
         "row its case first (ModelDispatchTest.EveryDispatchedIdHasItsEntryAndIsACase names the model), then the "
         "count is the number of rows" +
         (Written == GearboxCases && GearboxCases > GearboxRows ? ", which the missing row makes " +
                                                                     std::to_string(Written) + ": leave README.md so"
                                                               : "");
}

// The README tells a reader how many models the 3D window shows; a row added to the table raises it.
TEST(ModelDispatchTest, TheReadmeCountsTheGearboxModelIds) {
  std::ifstream file(TAVRIX_README);
  ASSERT_TRUE(file) << TAVRIX_README;
  std::stringstream readme;
  readme << file.rdbuf();
  const int gearboxRows = static_cast<int>(std::ranges::count_if(
      GearboxModels(), [](const GearboxModelDat& Row) { return Row.VariantEntry != DrawBearingModel; }));
  const int written = ReadmeGearboxModelCount(readme.str());
  EXPECT_EQ(written, gearboxRows) << ReadmeCountNote(written, gearboxRows, static_cast<int>(ModelCases().size()));
}

// A model added by the guide's steps with one of them done wrong: what the checks above then say.
const TListBlock& NeverGeneratedBlock() {
  static const TListBlock block;
  return block;
}
void CopiedEntry(std::uint8_t&, int, std::string&, double, double, double) {}

TModelCase CopiedLunaCase() {
  TModelCase c = LunaCase();
  c.Id = 92;
  return c;
}

struct NoteRow {
  std::string Note;
  std::vector<std::string> Names;  // what the note must name
};

TEST(ModelDispatchTest, FailuresNameTheStepToTake) {
  TModelCase emptyBlock = CopiedLunaCase();
  emptyBlock.Block = NeverGeneratedBlock;
  // Model 92 copied from Luna with its own list block, still id 91 or still Luna's caption.
  TModelCase owned = CopiedLunaCase();
  owned.Block = NeverGeneratedBlock;
  TModelCase rowless = owned;
  rowless.Id = std::ranges::max(GearboxModels(), {}, &GearboxModelDat::ModelId).ModelId + 1;
  TModelCase ownedWithLunasId = owned;
  ownedWithLunasId.Id = 91;
  const std::vector<GearboxModelDat> rows{StandardModel(91, DrawGearboxLuna), StandardModel(92, CopiedEntry)};
  const std::vector<NoteRow> notes{
      {NoCaseNote(92), {"model 92", "tests/models3d/ModelCases.h", "LunaCase()", "<Name>Case()", "ModelCases()"}},
      {SharedBlockNote(rows, {LunaCase(), CopiedLunaCase()}),
       {"models 91, 92", "tests/models3d/ModelCases.h", "rename inside", "<Name>Lists", "<Name>Sizes"}},
      {BlockHoldsTheCompiledLists(emptyBlock).message(),
       {"model 92", "holds 0 lists, not the 8", "tests/models3d/ModelCases.h", "<Name>Lists", "<Name>Sizes"}},
      {ReadmeCountNote(29, 30, 30), {"README.md", "gives 29", "models3d/ModelDispatch.cpp", "write 30"}},
      {ReadmeCountNote(30, 29, 30),
       {"README.md", "gives 30", "29 rows", "30 cases", "EveryDispatchedIdHasItsEntryAndIsACase", "leave README.md"}},
      {RepeatedCaseIdNote({LunaCase(), BMCCase(), ownedWithLunasId}),
       {"model 91", "two cases", "ModelCases()", "place 1", "place 3", "Mondumlaufzeit", "new model's id",
        "models3d/ModelDispatch.cpp"}},
      {SharedCaptionNote({BMCCase(), LunaCase(), owned}),
       {"models 91 and 92", "\"Getriebe zur Darstellung der mittleren Mondumlaufzeit\"", "models3d/<Name>.cpp",
        "tests/models3d/ModelCases.h"}},
      // A new caption written into the case only: the unit still shows Luna's. The copy's id has
      // no row, whichever ids the table holds.
      {CaptionNote(rowless, LunaCase().German[0], " Neues Getriebe -  i = 2 x 29.5306"),
       {"model " + std::to_string(rowless.Id), "tests/models3d/ModelCases.h", "\" Neues Getriebe",
        "title of models 81, 91", "copied", "Title near the top of models3d/<Name>.cpp"}},
      {CaptionNote(LunaCase(), " Mondgetriebe", LunaCase().German[0]),
       {"model 91", "\" Mondgetriebe\"", "tests/models3d/ModelCases.h", "one in both places", "models3d/Luna.cpp"}},
  };
  for (const NoteRow& row : notes)
    for (const std::string& name : row.Names)
      EXPECT_NE(row.Note.find(name), std::string::npos) << name << " in " << row.Note;
  EXPECT_EQ(SharedBlockNote(rows, {LunaCase(), emptyBlock}), "");
  // A copy that writes the rows of a model of its own, the id and the caption, is sound; a
  // copy's ratio alone does not tell it from the original.
  EXPECT_EQ(ReadmeCountNote(30, 29, 30).find("write 29"), std::string::npos);
  TModelCase renamed = owned;
  renamed.German = {" Neues Getriebe -  i = 2 x 29.5306"};
  renamed.English = {" New gear -  i = 2 x 29.5306"};
  EXPECT_EQ(SharedCaptionNote({LunaCase(), renamed}), "");
  EXPECT_EQ(RepeatedCaseIdNote({LunaCase(), renamed}), "");
  owned.German = {" Getriebe zur Darstellung der mittleren Mondumlaufzeit -  i = 3"};
  EXPECT_NE(SharedCaptionNote({LunaCase(), owned}), "");
  EXPECT_FALSE(BlockHoldsTheCompiledLists(emptyBlock));
  emptyBlock.Lists = 0;
  EXPECT_TRUE(BlockHoldsTheCompiledLists(emptyBlock));
  // The count is read however the paragraph is wrapped, and only from that sentence.
  EXPECT_EQ(ReadmeGearboxModelCount("window, which shows 30\n gearbox model ids and"), 30);
  EXPECT_EQ(ReadmeGearboxModelCount("which shows 30 gearbox\nmodel ids"), 30);
  EXPECT_EQ(ReadmeGearboxModelCount("which shows thirty gearbox model ids; 30 ids"), -1);
}

// Mode 4 draws the marked lists last and blended; mode 3 draws the same lists opaque.
class StoeckichtFrameTest : public TraceFixture {
 protected:
  ~StoeckichtFrameTest() override {
    if (StoeckichtLists().Alive()) Run(BuildStateDelete, 0);
  }
  void Run(std::uint8_t State, int Mode) {
    state = State;
    DrawGearboxStoeckicht(state, Mode, caption, ModelEntryScale, 0.3, 0.5);
  }
  std::uint8_t state = BuildStateCompile;
  std::string caption;
};

TEST_F(StoeckichtFrameTest, ModeFourBlendsTheMarkedListsLast) {
  Run(BuildStateCompile, 0);
  const GLuint first = StoeckichtLists().First();
  for (const int mode : {3, 4}) {
    gl.ClearLog();
    Run(BuildStateBuilt, mode);
    std::vector<GLuint> order;
    int blendAt = -1, unblendAt = -1;
    for (const GlCall& call : gl.Log()) {
      if (call.Op == GlOp::CallList) order.push_back(static_cast<GLuint>(call.Args[0]) - first);
      if (call.Op == GlOp::Enable && call.Args[0] == GL_BLEND) blendAt = static_cast<int>(order.size());
      if (call.Op == GlOp::Disable && call.Args[0] == GL_BLEND) unblendAt = static_cast<int>(order.size());
    }
    ASSERT_EQ(order.size(), 20u);
    if (mode == 3) {
      EXPECT_EQ(blendAt, -1);
      EXPECT_EQ(order.back(), 3u);
    } else {
      ASSERT_EQ(blendAt, 20 - 8);
      EXPECT_EQ(unblendAt, 20);
      const std::vector<GLuint> last(order.begin() + blendAt, order.end());
      EXPECT_EQ(last, (std::vector<GLuint>{5, 5, 5, 5, 5, 5, 7, 8}));
    }
  }
}

}  // namespace GearboxModelsTestFile
}  // namespace tavrix
