// The automatic transmission: each gear's ratio from the pose, the planets rolling on all four side
// gears without slip, the held members standing still, the exploded assembly, and the labels.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine3d/TraceGl.h"
#include "models3d/BMC.h"
#include "engine3d/drawOpenGL.h"
#include "tests/engine3d/TraceFixture.h"

namespace tavrix {
namespace BMCTestFile {

const double L = 35 * ModelEntryScale / 30;

// World angles about +z, degrees: B and D stand turned over, so their own angle counts backwards.
struct TWorld {
  double A, B, G, D, Carrier, Spin;
};

TWorld World(int Mode, double Time) {
  const TPose p = BMCPose(Mode, Time, 0.5, ModelEntryScale);
  TWorld w{};
  for (const TPlacement& q : p) {
    switch (q.List) {
      case BMCGearA: w.A = q.Angle; break;
      case BMCGearB: w.B = -q.Angle; break;
      case BMCGearG: w.G = q.Angle; break;
      case BMCGearD: w.D = -q.Angle; break;
      case BMCSmallPlanet:
        w.Carrier = q.Steps.at(0).Angle;
        w.Spin = q.Angle;
        break;
      default: break;
    }
  }
  return w;
}

// Turning rates in degrees per unit of time, from two close times.
TWorld Rates(int Mode, double Time) {
  const double dt = 1e-4;
  const TWorld a = World(Mode, Time);
  const TWorld b = World(Mode, Time + dt);
  const auto r = [&](double x, double y) { return std::remainder(y - x, 360.0) / dt; };
  return {r(a.A, b.A), r(a.B, b.B), r(a.G, b.G), r(a.D, b.D), r(a.Carrier, b.Carrier), r(a.Spin, b.Spin)};
}

TEST(BMCPoseTest, EachGearHasItsRatioAndHoldsItsMember) {
  const struct {
    int Mode;
    double Ratio;
    bool OutputD;
  } gears[] = {{0, 2.6923, false}, {1, 1.8462, false}, {2, 1.4583, false}, {3, 1.0, false}, {4, -2.6923, true},
               {6, 2.6923, false}};
  for (const auto& g : gears) {
    for (const double time : {0.0, 0.7, 3.1}) {
      const TWorld r = Rates(g.Mode, time);
      EXPECT_NEAR(r.A, 72, 1e-6) << g.Mode;
      EXPECT_NEAR(r.A / (g.OutputD ? r.D : r.G), g.Ratio, 1e-4) << g.Mode;
      EXPECT_NEAR(BMCRatio(g.Mode), g.Ratio, 1e-4);
    }
  }
  EXPECT_NEAR(Rates(0, 1).Carrier, 0, 1e-9);  // first gear and reverse: the carrier held
  EXPECT_NEAR(Rates(4, 1).Carrier, 0, 1e-9);
  EXPECT_NEAR(Rates(1, 1).D, 0, 1e-6);        // second: D held
  EXPECT_NEAR(Rates(2, 1).B, 0, 1e-6);        // third: B held
  const TWorld locked = Rates(3, 1);          // fourth: everything turns with A
  for (const double v : {locked.B, locked.G, locked.D, locked.Carrier}) EXPECT_NEAR(v, 72, 1e-6);
  EXPECT_NEAR(locked.Spin, 0, 1e-9);
}

// Against the carrier, each planet gear rolls on its two side gears, which pass it in opposite
// senses: 35 teeth on A and B, 13 teeth on G and D, with one spin for both.
TEST(BMCPoseTest, PlanetsRollOnAllFourSideGears) {
  for (const int mode : {0, 1, 2, 3, 4}) {
    const TWorld r = Rates(mode, 0.9);
    EXPECT_NEAR((r.A - r.Carrier) * 24, -r.Spin * 35, 1e-6) << mode;
    EXPECT_NEAR((r.B - r.Carrier) * 24, r.Spin * 35, 1e-6) << mode;
    EXPECT_NEAR((r.G - r.Carrier) * 24, -r.Spin * 13, 1e-6) << mode;
    EXPECT_NEAR((r.D - r.Carrier) * 24, r.Spin * 13, 1e-6) << mode;
  }
}

TEST(BMCPoseTest, AssemblyStandsStillAndOpensInTwoStages) {
  for (const double time : {0.0, 2.5}) {
    const TPose a = BMCPose(5, time, 0.8, ModelEntryScale);
    const TPose b = BMCPose(11, 0, 0.8, ModelEntryScale);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
      EXPECT_EQ(a[k].Angle, b[k].Angle);
      EXPECT_EQ(a[k].Steps.back().V, b[k].Steps.back().V);
    }
  }
  const auto shifts = [](double Swing) {
    std::array<double, 6> s{};
    for (const TPlacement& p : BMCPose(5, 1.0, Swing, ModelEntryScale)) s[p.List] = p.Steps.back().V.Z / L;
    return s;
  };
  EXPECT_EQ(shifts(0.1), (std::array<double, 6>{}));
  const std::array<double, 6> half = shifts(0.5);  // side gears A, B and the planets out; G and D still in
  EXPECT_NEAR(half[BMCGearA], 0.7, 1e-9);
  EXPECT_NEAR(half[BMCGearB], 0.9, 1e-9);
  EXPECT_NEAR(half[BMCLargePlanet], 0.3, 1e-9);
  EXPECT_NEAR(half[BMCSmallPlanet], 0.3, 1e-9);
  EXPECT_EQ(half[BMCGearG], 0);
  EXPECT_EQ(half[BMCGearD], 0);
  const std::array<double, 6> full = shifts(0.95);  // then G and D; the small planets move back in
  EXPECT_NEAR(full[BMCGearG], 0.5, 1e-9);
  EXPECT_NEAR(full[BMCGearD], 0.4, 1e-9);
  EXPECT_NEAR(full[BMCSmallPlanet], 0.1, 1e-9);
  EXPECT_NEAR(full[BMCGearA], 0.7, 1e-9);
  // The running gears never open.
  for (const TPlacement& p : BMCPose(2, 1.0, 0.95, ModelEntryScale)) EXPECT_EQ(p.Steps.back().V.Z, 0) << p.List;
}

class BMCLabelTest : public TraceFixture {
 protected:
  ~BMCLabelTest() override {
    if (BMCLists().Alive()) Run(BuildStateDelete, 0);
  }
  void Run(std::uint8_t State, int Mode) {
    state = State;
    DrawGearboxBMC(state, Mode, caption, ModelEntryScale, 0.4, 0.5);
  }
  std::uint8_t state = BuildStateCompile;
  std::string caption;
};

// Input at A's hub whenever something turns; Output at G's shaft in the forward gears and at D's
// hub in reverse, each in its member's colour and turning with it.
TEST_F(BMCLabelTest, LabelsStandAtInputAndOutput) {
  Run(BuildStateCompile, 0);
  const struct {
    int Mode;
    std::vector<double> Heights;  // world z of the labels, in L
    std::vector<double> Reds;
  } cases[] = {{0, {0.8, -1.0}, {0xCC, 0xFF}}, {3, {0.8, -1.0}, {0xCC, 0xFF}}, {4, {0.8, -0.9}, {0xCC, 0x00}},
               {5, {}, {}}};
  for (const auto& c : cases) {
    gl.ClearLog();
    Run(BuildStateBuilt, c.Mode);
    std::vector<double> heights, reds;
    double red = -1;
    for (const GlCall& call : gl.Log()) {
      if (call.Op == GlOp::Color) red = call.Args[0];
      if (call.Op == GlOp::RasterPos) {
        heights.push_back(call.Eye.Z / L);
        reds.push_back(red);
      }
    }
    ASSERT_EQ(heights.size(), c.Heights.size()) << c.Mode;
    for (std::size_t k = 0; k < heights.size(); ++k) {
      EXPECT_NEAR(heights[k], c.Heights[k], 1e-5) << c.Mode;
      EXPECT_EQ(reds[k], c.Reds[k]) << c.Mode;
    }
  }
}

}  // namespace BMCTestFile
}  // namespace tavrix
