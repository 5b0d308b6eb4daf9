// What the tests of the roulette curves (520) share: builds at a slider position, the pens of a
// gear, pens checked against closed-form curves while the animation runs, the distance of a point
// from a curve, and the rebuild in place with the members a variant starts afresh.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "CatalogueFixture.h"
#include "catalogue/BuildGearbox.h"
#include "foundation/Angles.h"
#include "model/Animation.h"
#include "model/plv_calc.h"

namespace tavrix::test {

// Radius · the direction a in the model's sense: (sin a, cos a).
inline Point Dir(double A, double Radius) {
  return {Radius * std::sin(A), Radius * std::cos(A)};
}

// Distance of P from the curve Curve(φ), φ over [0, Period): a dense sample, then the nearest
// stretch narrowed down.
inline double DistanceToCurve(Point P, const std::function<Point(double)>& Curve,
                              double Period) {
  constexpr int kSamples = 20000;
  const double h = Period / kSamples;
  int best = 0;
  double bestDistance = (Curve(0) - P).Length();
  for (int i = 1; i < kSamples; ++i) {
    const double d = (Curve(i * h) - P).Length();
    if (d < bestDistance) bestDistance = d, best = i;
  }
  double lo = (best - 1) * h, hi = (best + 1) * h;
  for (int step = 0; step < 100; ++step) {
    const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
    if ((Curve(a) - P).Length() < (Curve(b) - P).Length())
      hi = b;
    else
      lo = a;
  }
  return std::min(bestDistance, (Curve(0.5 * (lo + hi)) - P).Length());
}

// A member the variant starts afresh on every build: its orbit angle, and its spin angle too when
// SpinToo.
struct Restart {
  int Gear;
  bool SpinToo;
};

class RouletteCurvesFixture : public CatalogueTest {
 protected:
  // Example 520 built fresh with the slider at P.
  void BuildAt(int Variant, int P) {
    Form.TrackBar = {0, 20, P, 0};
    BuildGearbox(520, Variant, true);
  }

  // The pens on gear On, in member order.
  static std::vector<int> PensOf(int On) {
    std::vector<int> pens;
    for (int k = 1; k <= GearCount; ++k)
      if (Gears[k].TracedCurve > 0 && Gears[k].Parent == On) pens.push_back(k);
    return pens;
  }

  // Runs the animation from the fresh build and checks every few ticks that pen i stands at
  // Expected(φ, i), φ being the carrier angle: Carrier × the ticks' angle step.
  static void ExpectPensFollow(const std::vector<int>& Pens,
                               const std::function<Point(double, std::size_t)>& Expected,
                               double Carrier, int Ticks = 1200) {
    const double step = AnimationStep();
    for (int t = 0; t <= Ticks; ++t) {
      if (t % 40 == 0)
        for (std::size_t i = 0; i < Pens.size(); ++i) {
          const Point want = Expected(Carrier * step * t, i);
          EXPECT_LT((CentreOf(Pens[i]) - want).Length(), 1e-6 * (1 + want.Length()))
              << "pen " << Pens[i] << " at tick " << t;
        }
      AdvanceAnimation(step);
    }
  }

  // Runs the animation on and checks every few ticks that Pen lies on Curve(φ), φ in [0, Period).
  static void ExpectPenOnCurve(int Pen, const std::function<Point(double)>& Curve, double Period,
                               int Ticks = 2000) {
    const double step = AnimationStep();
    for (int t = 0; t <= Ticks; ++t) {
      if (t % 40 == 0) {
        const Point at = CentreOf(Pen);
        EXPECT_LT(DistanceToCurve(at, Curve, Period), 1e-6 * (1 + at.Length()))
            << "pen " << Pen << " at tick " << t << " (" << at.X << ", " << at.Y << ")";
      }
      AdvanceAnimation(step);
    }
  }

  // Direction of a pen from its gear's centre.
  static double PenDirection(int Pen) {
    return Gears[Pen].PositionAngle + Gears[Pen].OrbitAngle;
  }
  // The gear's drawn turn without the tooth phase the last build gave it: where a build finds it.
  static double TurnAtBuild(int Gear) {
    return Gears[Gear].SpinOffset + Gears[Gear].SpinAngle - ToothPhaseOffsets[Gear];
  }
  static double Wrapped(double A) { return std::remainder(A, 2 * Pi); }

  // Builds Variant fresh at slider P, runs the animation, rebuilds in place and checks: the
  // members keep both angles (a spin less the tooth phase the rebuild adds) but the Restarts,
  // which start from 0; the mesh analysis ran; every pen keeps its place on its gear, starting
  // where the animation had turned the gear (or where the restart puts it).
  void ExpectRebuildKeepsTheMechanism(int Variant, int P, const std::vector<Restart>& Restarts,
                                      int Ticks = 137) {
    SCOPED_TRACE(testing::Message() << "rebuild of variant " << Variant << ", P " << P);
    BuildAt(Variant, P);
    std::vector<double> offset(GearCount + 1, 0);
    for (int k = 1; k <= GearCount; ++k)
      if (Gears[k].TracedCurve > 0) offset[k] = PenDirection(k) - TurnAtBuild(Gears[k].Parent);
    const double step = AnimationStep();
    for (int t = 0; t < Ticks; ++t) AdvanceAnimation(step);
    const std::vector<GearDat> before(Gears.begin(), Gears.begin() + GearCount + 1);

    BuildGearbox(520, Variant, false);
    ASSERT_EQ(GearCount + 1, static_cast<int>(before.size()));
    EXPECT_GT(MeshCount, 0);
    std::vector<int> restarted(GearCount + 1, 0);  // 1 orbit, 2 orbit and spin
    for (const Restart& r : Restarts) restarted[r.Gear] = r.SpinToo ? 2 : 1;
    for (int k = 1; k <= GearCount; ++k) {
      const std::string at = "gear " + std::to_string(k) + " (" + Gears[k].Name + ")";
      EXPECT_EQ(Gears[k].Name, before[k].Name) << at;
      if (Gears[k].TracedCurve > 0) {
        const int g = Gears[k].Parent;
        const double turn = restarted[g] == 2 ? Gears[g].SpinOffset
                                              : before[g].SpinOffset + before[g].SpinAngle;
        EXPECT_NEAR(Wrapped(PenDirection(k) - turn - offset[k]), 0, 1e-9) << at;
        continue;
      }
      EXPECT_EQ(Gears[k].OrbitAngle, restarted[k] > 0 ? 0 : before[k].OrbitAngle) << at;
      const double spin = restarted[k] == 2 ? 0 : before[k].SpinAngle;
      EXPECT_NEAR(Gears[k].SpinAngle - ToothPhaseOffsets[k], spin, 1e-9) << at;
    }
  }
};

}  // namespace tavrix::test
