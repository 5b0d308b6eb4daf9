// The strain-wave gear: its two waves on recorded vertices, the meshing they and the pose give at
// the wave generator's long axis, the tooth-number ratio, the balls, the exploded assembly, and a
// recording that outlives every frame undeformed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine3d/CommandRecorder.h"
#include "engine3d/drawOpenGL.h"
#include "foundation/Angles.h"
#include "models3d/HarmonicDrive.h"
#include "tests/engine3d/TraceFixture.h"

namespace tavrix {
namespace HarmonicDriveTestFile {

constexpr double Deg = Pi / 180;
constexpr double U = ModelEntryScale / 80;

// A buffer of vertices at (radius, angle in degrees, z), radii and z in u.
struct TPolar {
  double R, Angle, Z;
};
TRecBuffer Vertices(const std::vector<TPolar>& Points) {
  TRecBuffer b;
  b.Entries.resize(Points.size() + 1);
  for (const TPolar& p : Points) {
    GLRecEntry& e = b.Entries[static_cast<std::size_t>(++b.Count)];
    e = {p.R * U * std::cos(p.Angle * Deg), p.R * U * std::sin(p.Angle * Deg), p.Z * U, RecKindVertex};
  }
  return b;
}
double RadiusOf(const GLRecEntry& E) { return std::hypot(E.X, E.Y) / U; }
double AngleOf(const GLRecEntry& E) { return std::atan2(E.Y, E.X) / Deg; }

// The cam and inner race: the oval reaches 2u out on the long axis (0°) and 1.4u in on the short
// one; the bore up to 1.01·23u stays round.
TEST(HarmonicDriveWaveTest, StaticWaveOvalsEverythingOutsideTheCamBore) {
  const struct {
    TPolar At;
    double R;  // after the wave
  } cases[] = {
      {{34.5, 0, 0}, 36.5},          {{34.5, 180, 3}, 36.5},       {{34.5, 90, 0}, 33.1},
      {{34.5, -90, -5}, 33.1},       {{40.25, 45, 0}, 39.95},      {{23, 0, 0}, 23},
      {{1.01 * 23, 0, 0}, 1.01 * 23}, {{1.0101 * 23, 0, 0}, 1.0101 * 23 + 2},
  };
  std::vector<TPolar> points;
  for (const auto& c : cases) points.push_back(c.At);
  TRecBuffer b = Vertices(points);
  HarmonicDriveApplyStaticWave(b, 1, b.Count, U);
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const GLRecEntry& e = b.Entries[k + 1];
    EXPECT_NEAR(RadiusOf(e), cases[k].R, 1e-9) << k;
    EXPECT_NEAR(std::remainder(AngleOf(e) - cases[k].At.Angle, 360), 0, 1e-9) << k;  // radial only
    EXPECT_EQ(e.Z, cases[k].At.Z * U) << k;
  }
}

// The flexspline: full amplitude over the toothed ring and the outer race (|z| up to 7.5u), then
// 2u·(41.5u − z)/49u along the cup, none from 41.5u on; the long axis at −X.
TEST(HarmonicDriveWaveTest, RunningWaveFollowsItsShiftAndFadesAlongTheCup) {
  const double x = 30 * Deg;
  const struct {
    TPolar At;
    double R;
  } cases[] = {
      {{49, -30, 0}, 51},      {{49, 150, 7.5}, 51},        {{46.9, -30, -7.5}, 48.9},
      {{49, 60, 0}, 47.6},     {{46.9, -30, 20}, 46.9 + 2 * 21.5 / 49},
      {{46.9, -30, 41.5}, 46.9}, {{29.4, -30, 57.25}, 29.4}, {{46.9, -30, 52.75}, 46.9},
  };
  std::vector<TPolar> points;
  for (const auto& c : cases) points.push_back(c.At);
  TRecBuffer b = Vertices(points);
  // Entries of other kinds keep their values, even where a vertex there would move.
  b.Entries.push_back({49 * U, 0, 0, RecKindNormal});
  b.Entries.push_back({0x00FF0000, 1, 0, RecKindColor});
  b.Count += 2;
  const std::vector<GLRecEntry> others(b.Entries.end() - 2, b.Entries.end());
  HarmonicDriveDeformFlexspline(b, 1, b.Count, x, U);
  for (std::size_t k = 0; k < std::size(cases); ++k) EXPECT_NEAR(RadiusOf(b.Entries[k + 1]), cases[k].R, 1e-9) << k;
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(b.Entries[b.Entries.size() - 2 + k].X, others[k].X);
    EXPECT_EQ(b.Entries[b.Entries.size() - 2 + k].Y, others[k].Y);
  }
  // A range leaves the entries outside it alone.
  TRecBuffer c = Vertices({{49, 0, 0}, {49, 0, 0}, {49, 0, 0}});
  HarmonicDriveDeformFlexspline(c, 2, 2, 0, U);
  EXPECT_NEAR(RadiusOf(c.Entries[1]), 49, 1e-12);
  EXPECT_NEAR(RadiusOf(c.Entries[2]), 51, 1e-12);
  EXPECT_NEAR(RadiusOf(c.Entries[3]), 49, 1e-12);
}

// The flexspline's tooth spaces lie at k·3.6° of its own frame (its teeth are half a pitch off),
// the circular spline's teeth at j·360°/102. Whenever a tooth of the circular spline stands on the
// wave generator's long axis, a tooth space of the deformed, turned flexspline meets it there on
// the common pitch circle of 51u: the flexspline rolls without slip inside the circular spline.
// Across the short axis it stands 1.4u in, its tips clear of the circular spline's.
TEST(HarmonicDriveMeshTest, ToothSpacesMeetTheCircularSplinesTeethOnTheLongAxis) {
  for (const int j : {0, 1, 17, 51, 101, 102 + 5, 3 * 102 + 40}) {
    const double w = j * 360.0 / HarmonicDriveCircularSplineTeeth;
    const THarmonicDrivePose pose = HarmonicDrivePose(0, w / 90, 0, ModelEntryScale);
    ASSERT_NEAR(pose.Wave, w, 1e-9);
    std::vector<TPolar> spaces;
    for (int k = 0; k < HarmonicDriveFlexsplineTeeth; ++k)
      spaces.push_back({49, k * 360.0 / HarmonicDriveFlexsplineTeeth, 0});
    TRecBuffer b = Vertices(spaces);
    HarmonicDriveDeformFlexspline(b, 1, b.Count, pose.WaveShift, U);
    int met = 0;
    for (int k = 1; k <= b.Count; ++k) {
      const GLRecEntry& e = b.Entries[static_cast<std::size_t>(k)];
      const double world = AngleOf(e) + pose.Flexspline;
      const double off = std::remainder(world - w, 180);
      if (std::abs(off) < 1e-6) {
        ++met;
        EXPECT_NEAR(RadiusOf(e), 51, 1e-9) << j;
      }
      if (std::abs(std::abs(off) - 90) < 1.8) {
        EXPECT_LT(RadiusOf(e) + 0.75, 51 - 0.75) << j << " " << k;
      }
    }
    EXPECT_EQ(met, 2) << j;  // one on each end of the long axis
  }
}

TEST(HarmonicDriveMeshTest, FlexsplineTurnsBackOneFiftiethOfTheWave) {
  const struct {
    double Time, Wave, Flexspline, FirstBall;
  } cases[] = {{0, 0, 0, 0}, {1, 90, -1.8, 45}, {4, 360, -7.2, 180}, {10, 900, -18, 450}};
  for (const auto& c : cases) {
    const THarmonicDrivePose p = HarmonicDrivePose(2, c.Time, 0.7, ModelEntryScale);
    EXPECT_NEAR(p.Wave, c.Wave, 1e-9) << c.Time;
    EXPECT_NEAR(p.Flexspline, c.Flexspline, 1e-9) << c.Time;
    EXPECT_NEAR(p.FlexsplinePlace.Angle, c.Flexspline, 1e-9) << c.Time;
    EXPECT_NEAR(p.OuterRacePlace.Angle, c.Flexspline, 1e-9) << c.Time;
    EXPECT_EQ(p.Front.at(0).Angle, 0.0);  // the circular spline is held
    EXPECT_NEAR(p.Front.at(1).Angle, c.Wave, 1e-9);
    EXPECT_NEAR(p.Bearing.at(0).Angle, c.Wave, 1e-9);
    const TPlacement& ball = p.Bearing.at(1);
    EXPECT_NEAR(std::remainder(std::atan2(ball.At.Y, ball.At.X) / Deg - c.FirstBall, 360), 0, 1e-9) << c.Time;
    for (const TPlacement& q : p.Bearing) EXPECT_EQ(q.At.Z, 0.0);
  }
}

// The balls ride the oval the races were given: each centre lies where the static wave, turned
// to W, puts a point of the ball-centre circle; 2u out on the long axis, 1.4u in across it.
TEST(HarmonicDriveMeshTest, BallsRideTheOvalOfTheRaces) {
  for (const double time : {0.0, 0.37, 2.5}) {
    const THarmonicDrivePose p = HarmonicDrivePose(0, time, 0, ModelEntryScale);
    ASSERT_EQ(p.Bearing.size(), 1u + HarmonicDriveBallCount);
    for (int k = 0; k < HarmonicDriveBallCount; ++k) {
      const TPlacement& ball = p.Bearing[static_cast<std::size_t>(k + 1)];
      EXPECT_EQ(ball.List, HarmonicDriveBall);
      const double phi = std::atan2(ball.At.Y, ball.At.X) / Deg;
      EXPECT_NEAR(std::remainder(phi - (p.Wave / 2 + k * 15), 360), 0, 1e-9);
      TRecBuffer b = Vertices({{40.25, phi - p.Wave, 0}});
      HarmonicDriveApplyStaticWave(b, 1, 1, U);
      EXPECT_NEAR(std::hypot(ball.At.X, ball.At.Y) / U, RadiusOf(b.Entries[1]), 1e-9) << time << " " << k;
    }
  }
  const THarmonicDrivePose rest = HarmonicDrivePose(0, 0, 0, ModelEntryScale);
  EXPECT_NEAR(rest.Bearing[1].At.X / U, 42.25, 1e-12);
  EXPECT_NEAR(rest.Bearing[7].At.Y / U, 38.85, 1e-12);
}

// Mode 1 stands still with the long axis at 0 and comes apart in the first half of the swing.
TEST(HarmonicDrivePoseTest, AssemblyStandsStillAndComesApartInOneStage) {
  const struct {
    double Swing, Stage;
  } cases[] = {{-0.01, 0}, {0.1, 0}, {0.3, 0.5}, {0.5, 1}, {0.95, 1}, {1.01, 1}};
  for (const auto& c : cases) {
    for (const double time : {0.0, 2.3}) {
      const THarmonicDrivePose p = HarmonicDrivePose(1, time, c.Swing, ModelEntryScale);
      EXPECT_EQ(p.Wave, 0.0);
      EXPECT_EQ(p.WaveShift, 0.0);
      EXPECT_EQ(p.Flexspline, 0.0);
      EXPECT_EQ(p.Front[0].At.Z, 0.0);
      EXPECT_NEAR(p.Front[1].At.Z / U, -30 * c.Stage, 1e-9) << c.Swing;
      EXPECT_NEAR(p.FlexsplinePlace.At.Z / U, 37.5 * c.Stage, 1e-9) << c.Swing;
      EXPECT_NEAR(p.OuterRacePlace.At.Z / U, -52.5 * c.Stage, 1e-9) << c.Swing;
      for (const TPlacement& q : p.Bearing) EXPECT_NEAR(q.At.Z / U, -52.5 * c.Stage, 1e-9) << c.Swing;
      EXPECT_NEAR(p.Bearing[1].At.X / U, 42.25, 1e-12);
    }
  }
  // Running, nothing comes apart whatever the swing.
  const THarmonicDrivePose run = HarmonicDrivePose(2, 1.3, 0.95, ModelEntryScale);
  EXPECT_EQ(run.Front[1].At.Z, 0.0);
  EXPECT_EQ(run.FlexsplinePlace.At.Z, 0.0);
  EXPECT_EQ(run.OuterRacePlace.At.Z, 0.0);
}

class HarmonicDriveFrameTest : public TraceFixture {
 protected:
  ~HarmonicDriveFrameTest() override {
    if (HarmonicDriveLists().Alive()) Run(BuildStateDelete, 0);
    HiddenLineMode = false;
  }
  void Run(std::uint8_t State, int Mode, double Time = 0.3) {
    state = State;
    DrawGearboxHD(state, Mode, caption, ModelEntryScale, Time, 0.4);
  }
  int Count(int First, int Last, std::uint8_t Kind) const {
    int n = 0;
    for (int k = First; k <= Last; ++k) n += RecBuffer.Entries[static_cast<std::size_t>(k)].Kind == Kind;
    return n;
  }
  std::uint8_t state = BuildStateCompile;
  std::string caption;
};

// Frames deform a copy: the recording stays as built, and each frame's copy holds exactly the
// recording moved by the running wave of its time.
TEST_F(HarmonicDriveFrameTest, FramesDeformACopyAndLeaveTheRecordingAsBuilt) {
  Run(BuildStateCompile, 0);
  const int flex = HarmonicDriveFlexsplineEntries();
  ASSERT_GT(flex, 0);
  ASSERT_GT(RecBuffer.Count, flex);
  EXPECT_FALSE(RecBuffer.Overflowed);
  const std::vector<GLRecEntry> built(RecBuffer.Entries.begin(), RecBuffer.Entries.begin() + RecBuffer.Count + 1);
  for (const double time : {0.0, 0.7, 3.1, 12.0}) {
    Run(BuildStateBuilt, 0, time);
    ASSERT_EQ(RecBuffer.Count + 1, static_cast<int>(built.size()));
    for (int k = 1; k <= RecBuffer.Count; ++k) {
      const GLRecEntry& e = RecBuffer.Entries[static_cast<std::size_t>(k)];
      ASSERT_TRUE(e.X == built[k].X && e.Y == built[k].Y && e.Z == built[k].Z) << k;
    }
    TRecBuffer expected;
    expected.Entries = built;
    expected.Count = RecBuffer.Count;
    HarmonicDriveDeformFlexspline(expected, 1, expected.Count, HarmonicDrivePose(0, time, 0, ModelEntryScale).WaveShift,
                                  U);
    const TRecBuffer& copy = HarmonicDriveFrameBuffer();
    ASSERT_EQ(copy.Count, expected.Count);
    for (int k = 1; k <= copy.Count; ++k) {
      const auto n = static_cast<std::size_t>(k);
      ASSERT_TRUE(copy.Entries[n].X == expected.Entries[n].X && copy.Entries[n].Y == expected.Entries[n].Y) << k;
    }
  }
  // Every recorded vertex of the flexspline and the race is replayed once per frame.
  gl.ClearLog();
  Run(BuildStateBuilt, 0);
  int replayed = 0;
  for (const GlCall& c : gl.Log()) replayed += c.Op == GlOp::Vertex;
  EXPECT_GE(replayed, Count(1, RecBuffer.Count, RecKindVertex));
}

// Each recording holds one fill mode per pass; recorded under a zoomed view it is the same as
// recorded plainly, since the recorder's inverse cannot undo a scale.
TEST_F(HarmonicDriveFrameTest, RecordingsHoldEveryPassAndIgnoreTheViewsZoom) {
  Run(BuildStateCompile, 0);
  int flex = HarmonicDriveFlexsplineEntries();
  EXPECT_EQ(Count(1, flex, RecKindFillMode), 1);
  EXPECT_EQ(Count(flex + 1, RecBuffer.Count, RecKindFillMode), 1);
  const std::vector<GLRecEntry> plain(RecBuffer.Entries.begin(), RecBuffer.Entries.begin() + RecBuffer.Count + 1);
  Run(BuildStateDelete, 0);
  gl.PushMatrix();
  gl.Rotatef(30, 1, 0, 0);
  gl.Scalef(3, 3, 3);
  Run(BuildStateCompile, 0);
  gl.PopMatrix();
  EXPECT_EQ(gl.StackDepth(GL_MODELVIEW), 1);
  ASSERT_EQ(RecBuffer.Count + 1, static_cast<int>(plain.size()));
  for (int k = 1; k <= RecBuffer.Count; ++k) {
    const GLRecEntry& e = RecBuffer.Entries[static_cast<std::size_t>(k)];
    ASSERT_TRUE(e.X == plain[k].X && e.Y == plain[k].Y && e.Z == plain[k].Z) << k;
  }
  Run(BuildStateDelete, 0);
  HiddenLineMode = true;
  Run(BuildStateCompile, 0);
  flex = HarmonicDriveFlexsplineEntries();
  EXPECT_EQ(Count(1, flex, RecKindFillMode), 2);
  EXPECT_EQ(Count(flex + 1, RecBuffer.Count, RecKindFillMode), 2);
  EXPECT_EQ(RecBuffer.Count + 1, 2 * static_cast<int>(plain.size()) - 1);
}

}  // namespace HarmonicDriveTestFile
}  // namespace tavrix
