// The lunar-cycle gear train: its sizes, the spur pairs meshing at every time, the carrier at the
// mean of the two bevel gears, and the caption that shows the ratio one call late.
#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/BevelWheels.h"
#include "engine3d/drawOpenGL.h"
#include "foundation/Angles.h"
#include "models3d/Luna.h"
#include "tests/engine3d/TraceFixture.h"

namespace tavrix {
namespace LunaTestFile {

constexpr double ToDeg = 180 / Pi;
const TLunaSizes S = LunaSizes(ModelEntryScale);

double Frac(double Pitches) { return Pitches - std::floor(Pitches); }

TEST(LunaPoseTest, SizesPlaceTheFourAxes) {
  EXPECT_NEAR(S.Theta1 * ToDeg, 51.27, 0.01);
  EXPECT_NEAR(S.Theta2 * ToDeg, 42.43, 0.01);
  EXPECT_NEAR(S.Delta9 * ToDeg, 61.39, 0.01);
  EXPECT_NEAR(S.Delta10 * ToDeg, 28.61, 0.01);
  // Axis 4 lies a56 from axis 1 and a78 from axis 3.
  const double x4 = S.A56 * std::cos(S.Theta1), y4 = -S.A56 * std::sin(S.Theta1);
  EXPECT_NEAR(std::hypot(x4 - (S.A12 + S.A34), y4), S.A78, 1e-12);
  EXPECT_NEAR(std::atan2(y4, x4 - (S.A12 + S.A34)) * ToDeg + 360, 180 + S.Theta2 * ToDeg, 1e-9);
  EXPECT_NEAR(S.Delta9 + S.Delta10, Pi / 2, 1e-12);
}

class LunaTraceTest : public TraceFixture {};

// The shaft lengths come from the bevel gear's end faces before any gear is drawn: they must be
// the ones the generator then gives.
TEST_F(LunaTraceTest, EndFacesAreTheGeneratorsOwn) {
  const double u = S.U;
  double toe = 0, heel = 0;
  DrawBevelGear(toe, heel, 0xFF, 33, 16.5 * u, S.Delta9, 2 * u, 0.75 * u, 7 * u, 0, -1, -1, 0xFF, "", "");
  EXPECT_NEAR(toe, S.ToeZ9, 1e-9);
  EXPECT_NEAR(heel, S.HeelZ9, 1e-9);
  DrawBevelGear(toe, heel, 0xFF, 18, 9 * u, S.Delta10, 2 * u, 0.75 * u, 7 * u, 0, -1, -1, 0xFF, "", "");
  EXPECT_NEAR(toe, S.ToeZ10, 1e-9);
  EXPECT_NEAR(heel, S.HeelZ10, 1e-9);
}

struct TGearAt {
  int Teeth;
  double X, Y;    // centre
  double Tooth0;  // world angle of tooth 0, degrees
};

// Where each spur gear stands and where its tooth 0 points, from the pose and the in-list phases.
std::array<TGearAt, 8> SpurGears(const TPose& P) {
  const TLunaPhases ph = LunaPhases(S);
  const double x3 = S.A12 + S.A34;
  const double t1 = -S.Theta1 * ToDeg;
  const double x4 = S.A56 * std::cos(-S.Theta1), y4 = S.A56 * std::sin(-S.Theta1);
  return {{{80, 0, 0, P[0].Angle},
           {6, S.A12, 0, P[1].Angle},
           {50, S.A12, 0, P[1].Angle},
           {6, x3, 0, P[2].Angle + ph.Pinion4},
           {71, 0, 0, P[3].Angle + ph.Wheel5},
           {25, x4, y4, t1 + P[4].Angle},
           {79, x4, y4, t1 + P[4].Angle + ph.Wheel7},
           {32, x3, 0, P[5].Angle + ph.Pinion8}}};
}

// At the contact point a tooth of one wheel stands in a gap of the other; this holds only if the
// pair rolls without slip at the pitch radii and the start phases fit.
TEST(LunaPoseTest, SpurPairsMeshAtEveryTime) {
  for (const double time : {0.0, 0.13, 1.0, 7.7, 40.0}) {
    const TPose pose = LunaPose(time, ModelEntryScale);
    ASSERT_EQ(pose.size(), 8u);
    const std::array<TGearAt, 8> g = SpurGears(pose);
    for (const auto& [a, b] : {std::pair{0, 1}, {2, 3}, {4, 5}, {6, 7}}) {
      const double phi = std::atan2(g[b].Y - g[a].Y, g[b].X - g[a].X) * ToDeg;
      EXPECT_NEAR(std::hypot(g[b].X - g[a].X, g[b].Y - g[a].Y), 0.5 * (g[a].Teeth + g[b].Teeth) * S.U,
                  1e-12);
      const double atA = (phi - g[a].Tooth0) * g[a].Teeth / 360;
      const double atB = (phi + 180 - g[b].Tooth0) * g[b].Teeth / 360;
      EXPECT_NEAR(Frac(atA + atB + 0.5 + 1e-9), 1e-9, 1e-6) << time << " pair " << a;
    }
  }
}

// The carrier turns at the mean of the two bevel gears, 2 × 29.5306 times the main shaft, and the
// pinion rolls on both (they face each other, so they pass it in opposite senses).
TEST(LunaPoseTest, CarrierTakesTheMeanAndThePinionRollsOnBothBevelGears) {
  const double dt = 1e-4;
  const TPose a = LunaPose(2.0, ModelEntryScale);
  const TPose b = LunaPose(2.0 + dt, ModelEntryScale);
  const auto rate = [&](int k) { return std::remainder(b[k].Angle - a[k].Angle, 360.0) / dt; };
  const double shaft = rate(LunaWheel1);
  const double gear9a = rate(LunaPinion4Bevel);
  const double gear9b = rate(LunaPinion8Bevel);
  const double carrier = rate(LunaCarrier);
  EXPECT_NEAR(carrier / shaft, 2 * 29.5306, 1e-3);
  EXPECT_NEAR(carrier, 0.5 * (gear9a + gear9b), 1e-6 * std::abs(carrier));
  const double pinion = rate(LunaBevelPinion);
  EXPECT_NEAR(pinion * 18, (carrier - gear9b) * 33, 1e-6 * std::abs(pinion * 18));
  EXPECT_NEAR(pinion * 18, -(carrier - gear9a) * 33, 1e-6 * std::abs(pinion * 18));
  // The pinion's axis turns with the carrier.
  const TPlacement& p = a[LunaBevelPinion];
  ASSERT_EQ(p.Steps.size(), 2u);
  EXPECT_EQ(p.Steps[1].V, (Vec3D{1, 0, 0}));
  EXPECT_NEAR(std::remainder(-p.Steps[1].Angle - a[LunaCarrier].Angle, 360.0), 0, 1e-9);
}

TEST(LunaPoseTest, RatioTextNeedsATurnedInput) {
  EXPECT_EQ(LunaRatioText(0), "");
  EXPECT_EQ(LunaRatioText(0.0001 / 3.6 * 0.99), "");
  EXPECT_EQ(LunaRatioText(0.01), "29.5306");
  EXPECT_EQ(LunaRatioText(1000), "29.5306");
}

class LunaCaptionTest : public TraceFixture {
 protected:
  LunaCaptionTest() { ResetLunaRatioText(); }
  ~LunaCaptionTest() override {
    if (LunaLists().Alive()) Call(BuildStateDelete, 0, 0);
    ResetLunaRatioText();
  }
  std::string Call(std::uint8_t State, double Time, int Mode) {
    state = State;
    std::string caption;
    DrawGearboxLuna(state, Mode, caption, ModelEntryScale, Time, 0.7);
    return caption;
  }
  std::uint8_t state = BuildStateCompile;
};

// The caption is built from the text the previous call left, which outlives a rebuild.
TEST_F(LunaCaptionTest, TheRatioShowsFromTheCallAfterTheInputTurned) {
  GLLanguage = "en";
  const std::string title = " Planetary gear to display the lunar cycle";
  const std::string withRatio = title + " -  i = 2 x 29.5306";
  EXPECT_EQ(Call(BuildStateCompile, 0, 0), title);
  EXPECT_EQ(Call(BuildStateBuilt, 1, 5), title);
  EXPECT_EQ(Call(BuildStateBuilt, 1, 2), withRatio);
  EXPECT_EQ(GearboxModeCount, 1);
  EXPECT_EQ(Call(BuildStateDelete, 2, 0), withRatio);
  EXPECT_EQ(Call(BuildStateCompile, 0, 0), withRatio);
  EXPECT_EQ(Call(BuildStateBuilt, 0, 0), title);
  GLLanguage = "de";
  EXPECT_EQ(Call(BuildStateBuilt, 0.5, 0), " Getriebe zur Darstellung der mittleren Mondumlaufzeit");
  EXPECT_EQ(Call(BuildStateBuilt, 0.5, 0), " Getriebe zur Darstellung der mittleren Mondumlaufzeit -  i = 2 x 29.5306");
}

}  // namespace LunaTestFile
}  // namespace tavrix
