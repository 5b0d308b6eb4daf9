// The mixer gear: the second stage's cone distance, the first stage meshing at every time, both
// suns seated in their planets' gaps, the speeds of crown, pinion and second-stage carrier, the fixed rings, and the exploded mode.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine3d/drawOpenGL.h"
#include "foundation/Angles.h"
#include "models3d/Mixer.h"
#include "tests/models3d/ConeMeshMath.h"
#include "tests/models3d/PoseLookup.h"

namespace tavrix {
namespace MixerTestFile {

constexpr double ToDeg = 180 / Pi;
const double U = ModelEntryScale / 70;

double Frac(double Pitches) { return Pitches - std::floor(Pitches); }

TEST(MixerPoseTest, ConeDistanceSearchLandsOnCandidate701) {
  const TMixerCone c = MixerCone(U);
  EXPECT_EQ(c.Candidate, 701);
  EXPECT_NEAR(c.D, (10 + 15.5 + (0.25 + 0.5 * 0.701) * 36.5) * U, 1e-12);
  EXPECT_NEAR(c.Alpha1 * ToDeg, 12.17, 0.01);
  EXPECT_NEAR(c.Alpha2 * ToDeg, 19.08, 0.01);
  EXPECT_NEAR(c.Sigma * ToDeg, 31.25, 0.01);
}

// At each planet's contacts a tooth stands in a gap of the sun and of the ring: the planets roll
// without slip between the crown's sun and the fixed ring.
TEST(MixerPoseTest, FirstStageMeshesAtEveryTime) {
  for (const int mode : {0, 1}) {
    for (const double time : {0.0, 0.21, 1.0, 9.4}) {
      const TPose pose = MixerPose(mode, time, 0.05, ModelEntryScale);
      const double sun = PlacementsOf(pose, MixerCrownSun).at(0).Angle;
      const double ring = PlacementsOf(pose, MixerRing1).at(0).Angle;
      const std::vector<TPlacement> planets = PlacementsOf(pose, MixerPlanet1);
      ASSERT_EQ(planets.size(), 3u);
      for (const TPlacement& p : planets) {
        EXPECT_NEAR(std::hypot(p.At.X, p.At.Y), 25.5 * U, 1e-12);
        const double phi = std::atan2(p.At.Y, p.At.X) * ToDeg;
        const double sunAtContact = (phi - sun) * 20 / 360;
        const double planetAtSun = (phi + 180 - p.Angle) * 31 / 360;
        const double planetAtRing = (phi - p.Angle) * 31 / 360;
        const double ringAtContact = (phi - ring) * 82 / 360;
        EXPECT_NEAR(Frac(sunAtContact + planetAtSun + 1e-9), 0.5, 1e-6) << mode << " " << time;
        EXPECT_NEAR(Frac(planetAtRing - ringAtContact + 1e-9), 0.5, 1e-6) << mode << " " << time;
      }
    }
  }
}

// Where each sun's pitch circle touches a planet's, a tooth of the one stands in a gap of the
// other, at all three planets of both stages and at every time. The contact is found from the
// drawn poses: the point of the sun's pitch circle towards the planet's, which must lie on the
// planet's pitch circle too. A cone wheel's apex is its list's origin; the second-stage sun's list
// moves it down to the common apex.
TEST(MixerPoseTest, SunsSeatTheirTeethInThePlanetsGapsAtBothStages) {
  const TMixerCone cone = MixerCone(U);
  const double apex = 15 * U + cone.D;
  const struct {
    int Sun, Planet;
    double SunZ, SunR, PlanetZ, PlanetR;  // pitch circles: height in the list, radius
  } stages[] = {
      {MixerCrownSun, MixerPlanet1, 0, 10 * U, 0, 15.5 * U},
      {MixerSun2, MixerPlanet2, -apex + 10 * U / std::tan(cone.Alpha1), 10 * U, 15.5 * U / std::tan(cone.Alpha2),
       15.5 * U},
  };
  const auto minus = [](const Vec3D& A, const Vec3D& B) { return Vec3D{A.X - B.X, A.Y - B.Y, A.Z - B.Z}; };
  for (const int mode : {0, 1}) {
    for (const double time : {0.0, 0.21, 1.0, 9.4, 37.5}) {
      const TPose pose = MixerPose(mode, time, 0.05, ModelEntryScale);
      for (std::size_t stage = 0; stage < 2; ++stage) {
        const auto& s = stages[stage];
        const TPlacement sun = PlacementsOf(pose, s.Sun).at(0);
        const TTurn sunTurn = PlacementTurn(sun);
        const Vec3D sunAxis = sunTurn * Vec3D{0, 0, 1};
        const Vec3D sunCentre = Add(sun.At, sunTurn * Vec3D{0, 0, s.SunZ});
        const std::vector<TPlacement> planets = PlacementsOf(pose, s.Planet);
        ASSERT_EQ(planets.size(), 3u);
        for (std::size_t j = 0; j < planets.size(); ++j) {
          const TTurn planetTurn = PlacementTurn(planets[j]);
          const Vec3D planetCentre = Add(planets[j].At, planetTurn * Vec3D{0, 0, s.PlanetZ});
          Vec3D out = minus(planetCentre, sunCentre);
          out = Add(out, Scaled(sunAxis, -VecDot(out, sunAxis)));
          const Vec3D contact = Add(sunCentre, Scaled(out, s.SunR / std::sqrt(VecDot(out, out))));
          const Vec3D spoke = minus(contact, planetCentre);
          EXPECT_NEAR(std::sqrt(VecDot(spoke, spoke)), s.PlanetR, 1e-9);
          EXPECT_NEAR(VecDot(spoke, planetTurn * Vec3D{0, 0, 1}), 0, 1e-9);
          const Vec3D along = Cross(sunAxis, minus(contact, sunCentre));
          const double offset = TeethOffset(sunTurn, minus(contact, sun.At), along, 20, 0) -
                                TeethOffset(planetTurn, minus(contact, planets[j].At), along, 31, 0);
          EXPECT_NEAR(std::remainder(offset - 0.5, 1.0), 0, 1e-6)
              << "stage " << stage + 1 << " planet " << j + 1 << " mode " << mode << " time " << time;
        }
      }
    }
  }
}

TEST(MixerPoseTest, SpeedsFollowTheToothNumbersAndTheRingsStandStill) {
  const double dt = 1e-4;
  for (const int mode : {0, 1, 2, 3}) {
    const TPose a = MixerPose(mode, 1.3, 0.6, ModelEntryScale);
    const TPose b = MixerPose(mode, 1.3 + dt, 0.6, ModelEntryScale);
    ASSERT_EQ(a.size(), b.size());
    const auto rate = [&](int List) {
      return std::remainder(PlacementsOf(b, List).at(0).Angle - PlacementsOf(a, List).at(0).Angle, 360.0) / dt;
    };
    const double k = rate(MixerCarrier);
    EXPECT_NEAR(k, mode % 2 == 0 ? 36 : 3.6, 1e-6) << mode;
    EXPECT_NEAR(rate(MixerCrownSun), 5.1 * k, 1e-6);
    EXPECT_NEAR(rate(MixerPinion), -5.1 * 77 / 14 * k, 1e-5);
    EXPECT_NEAR(rate(MixerSun2), k, 1e-6);
    EXPECT_EQ(rate(MixerRing1), 0);
    EXPECT_EQ(rate(MixerRing2), 0);
    // The second-stage planets circle at 20/93 of K.
    const double w = std::remainder(PlacementsOf(b, MixerPlanet2)[0].Steps[0].Angle -
                                        PlacementsOf(a, MixerPlanet2)[0].Steps[0].Angle,
                                    360.0) / dt;
    EXPECT_NEAR(w, 20.0 / 93 * k, 1e-6);
    EXPECT_EQ(PlacementsOf(a, MixerPlanet2).size(), 3u);
    EXPECT_EQ(PlacementsOf(a, MixerBeater).size(), 1u);  // on the first planet only
    EXPECT_TRUE(PlacementsOf(a, MixerBowl).at(0).Blended);
  }
}

// Mode 0 ignores the swing; mode 1 is in place at 0.1 and opens with stage 1 only.
TEST(MixerPoseTest, OnlyModeOneOpensWithTheSwing) {
  const double sigma = MixerCone(U).Sigma * ToDeg;
  const auto moves = [](const TPose& Pose) {
    std::vector<double> z;
    for (const TPlacement& p : Pose)
      for (const TTransformStep& s : p.Steps)
        if (s.Kind == TStepKind::Move) z.push_back(s.V.Z);
    return z;
  };
  EXPECT_EQ(moves(MixerPose(0, 2, 0.1, ModelEntryScale)), moves(MixerPose(0, 2, 1.0, ModelEntryScale)));
  const TPose closed = MixerPose(1, 2, 0.1, ModelEntryScale);
  EXPECT_EQ(moves(closed), moves(MixerPose(0, 2, 0.1, ModelEntryScale)));
  EXPECT_NEAR(PlacementsOf(closed, MixerPlanet2)[0].Steps[1].Angle, sigma, 1e-9);
  const double r2 = 38.5 * U;
  const TPose open = MixerPose(1, 2, 0.5, ModelEntryScale);
  EXPECT_EQ(moves(open), moves(MixerPose(1, 2, 0.95, ModelEntryScale)));
  EXPECT_NEAR(PlacementsOf(open, MixerPlanet2)[0].Steps[1].Angle, 1.1 * sigma, 1e-9);
  EXPECT_NEAR(PlacementsOf(open, MixerCarrier)[0].Steps.back().V.Z, 0.75 * r2, 1e-12);
  EXPECT_NEAR(PlacementsOf(open, MixerRing2)[0].Steps.back().V.Z, -0.5 * r2, 1e-12);
  EXPECT_NEAR(PlacementsOf(open, MixerBowl)[0].Steps.back().V.Z, r2, 1e-12);
  EXPECT_TRUE(PlacementsOf(open, MixerCrownSun)[0].Steps.empty());
}

}  // namespace MixerTestFile
}  // namespace tavrix
