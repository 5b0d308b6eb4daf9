// The south-pointing chariot: the pointer keeps its bearing while the chariot turns, the planet
// rides on the pointer's arm, every pair of pin wheels meshes without its pins running into each
// other, and hidden-line drawing draws every nested part once per place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine3d/jvOpenGL.h"
#include "engine3d/drawOpenGL.h"
#include "foundation/Angles.h"
#include "models3d/SouthPointingChariot.h"
#include "tests/engine3d/TraceFixture.h"
#include "tests/models3d/PlacementFrame.h"
#include "tests/models3d/PoseLookup.h"

namespace tavrix {
namespace SouthPointingChariotTestFile {

const TSouthPointingChariotSizes S = SouthPointingChariotSizes(ModelEntryScale);

// Times across a whole cycle of both road wheels (20π), off the turning points.
std::vector<double> Times() {
  std::vector<double> t;
  for (int k = 0; k < 40; ++k) t.push_back(0.37 + k * 20 * Pi / 40);
  return t;
}

// The pose's placements of one list, in order.
Vec3D Minus(const Vec3D& A, const Vec3D& B) { return {A.X - B.X, A.Y - B.Y, A.Z - B.Z}; }
double Length(const Vec3D& V) { return std::sqrt(VecDot(V, V)); }

// The angle of V about the upright X axis, degrees.
double AboutX(const Vec3D& V) { return std::atan2(V.Z, V.Y) * 180 / Pi; }

TEST(SouthPointingChariotPoseTest, RoadWheelsSwingTwiceAndOnceInACycle) {
  EXPECT_EQ(SouthPointingChariotAngle(1, 0), 360);
  EXPECT_EQ(SouthPointingChariotAngle(2, 0), 360);
  for (const double t : {0.3, 4.0, 17.1}) {
    EXPECT_NEAR(SouthPointingChariotAngle(1, t + 20 * Pi), SouthPointingChariotAngle(1, t), 1e-9);
    EXPECT_NEAR(SouthPointingChariotAngle(2, t + 10 * Pi), SouthPointingChariotAngle(2, t), 1e-9);
    EXPECT_EQ(SouthPointingChariotAngle(7, t), SouthPointingChariotAngle(2, t));  // any other wheel number is wheel 2
  }
  // Half a cycle of wheel 1 takes it to the other end of its swing.
  EXPECT_NEAR(SouthPointingChariotAngle(1, 10 * Pi), -360, 1e-9);
}

// The chariot turns about its upright axis by 45 + S while the pointer's arrow, ball and shaft stay
// where they stood at Time 0, at 45 degrees about X.
TEST(SouthPointingChariotPoseTest, PointerKeepsItsBearingWhileTheChariotTurns) {
  const TPlacementFrame pointer0 =
      FrameOf(PlacementsOf(SouthPointingChariotPose(0, ModelEntryScale), SouthPointingChariotPointer).at(0));
  const TPlacementFrame body0 =
      FrameOf(PlacementsOf(SouthPointingChariotPose(0, ModelEntryScale), SouthPointingChariotBody).at(0));
  // The plank's long side in the view, and where the arrow's tip points (the assembly's +x).
  const Vec3D plank{0, 1, 0};
  const Vec3D arrow{1, 0, 0};
  const Vec3D ball{0, 0, S.H + 17.1 * S.U};
  // Unturned, the arrow would point along the view's +z (90 degrees about X).
  EXPECT_NEAR(AboutX(pointer0.Direction(arrow)), 90 + 45, 1e-9);
  EXPECT_NEAR(pointer0.Direction({0, 0, 1}).X, -1, 1e-9);  // the assembly's axis points up
  double least = 360, most = -360;
  for (const double t : Times()) {
    const TPose pose = SouthPointingChariotPose(t, ModelEntryScale);
    const TPlacementFrame pointer = FrameOf(PlacementsOf(pose, SouthPointingChariotPointer).at(0));
    for (const Vec3D& v : {Vec3D{1, 0, 0}, Vec3D{0, 1, 0}, Vec3D{0, 0, 1}})
      EXPECT_LT(Length(Minus(pointer.Direction(v), pointer0.Direction(v))), 1e-6) << t;
    EXPECT_LT(Length(Minus(pointer.Point(ball), pointer0.Point(ball))), 1e-9) << t;
    // The chariot has turned about X from its start by the change in the road wheels' mean.
    const double s = (SouthPointingChariotAngle(1, t) + SouthPointingChariotAngle(2, t)) / 2;
    const TPlacementFrame body = FrameOf(PlacementsOf(pose, SouthPointingChariotBody).at(0));
    const double turned = std::remainder(AboutX(body.Direction(plank)) - AboutX(body0.Direction(plank)), 360.0);
    EXPECT_NEAR(turned, std::remainder(s - 360, 360.0), 1e-6) << t;
    EXPECT_NEAR(body.Direction({0, 0, 1}).X, 1, 1e-9);  // the plank stays level
    least = std::min(least, s);
    most = std::max(most, s);
  }
  EXPECT_GT(most - least, 500);  // the chariot swings through more than a turn
}

// The planet's axis lies along the pointer's arm, and both stand at the differential's centre.
TEST(SouthPointingChariotPoseTest, PlanetRidesOnThePointersArm) {
  for (const double t : Times()) {
    const TPose pose = SouthPointingChariotPose(t, ModelEntryScale);
    const TPlacementFrame pointer = FrameOf(PlacementsOf(pose, SouthPointingChariotPointer).at(0));
    const TPlacementFrame planet = FrameOf(PlacementsOf(pose, SouthPointingChariotShortPinWheel).at(0));
    EXPECT_LT(Length(Minus(pointer.Direction({-1, 0, 0}), planet.Direction({0, 0, 1}))), 1e-6) << t;
    EXPECT_LT(Length(planet.T), 1e-12);
    EXPECT_LT(Length(pointer.T), 1e-12);
  }
}

struct TPinSegment {
  Vec3D A, B;
};

// The 14 pins of a pin wheel placed by P, as segments along their axes in the view.
std::vector<TPinSegment> Pins(const TPlacement& P) {
  const bool shortPins = P.List == SouthPointingChariotShortPinWheel;
  const double u = S.U;
  const double low = S.H - 3.7 * u;
  const double high = S.H + (shortPins ? 1.2 : 3.7) * u;
  const TPlacementFrame f = FrameOf(P);
  std::vector<TPinSegment> pins;
  for (int i = 1; i <= SouthPointingChariotPins; ++i) {
    const double theta = i * 2 * Pi / SouthPointingChariotPins;
    const double x = S.R * std::cos(theta), y = S.R * std::sin(theta);
    pins.push_back({f.Point({x, y, low}), f.Point({x, y, high})});
  }
  return pins;
}

// The least distance between two segments.
double SegmentDistance(const TPinSegment& P, const TPinSegment& Q) {
  const Vec3D d1 = Minus(P.B, P.A), d2 = Minus(Q.B, Q.A), r = Minus(P.A, Q.A);
  const double a = VecDot(d1, d1), e = VecDot(d2, d2), f = VecDot(d2, r), c = VecDot(d1, r), b = VecDot(d1, d2);
  const double denom = a * e - b * b;
  double s = denom > 1e-12 ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
  double t = (b * s + f) / e;
  if (t < 0) {
    t = 0;
    s = std::clamp(-c / a, 0.0, 1.0);
  } else if (t > 1) {
    t = 1;
    s = std::clamp((b - c) / a, 0.0, 1.0);
  }
  const Vec3D p{P.A.X + s * d1.X, P.A.Y + s * d1.Y, P.A.Z + s * d1.Z};
  const Vec3D q{Q.A.X + t * d2.X, Q.A.Y + t * d2.Y, Q.A.Z + t * d2.Z};
  return Length(Minus(p, q));
}

double Closest(const std::vector<TPinSegment>& A, const std::vector<TPinSegment>& B) {
  double least = 1e9;
  for (const TPinSegment& p : A)
    for (const TPinSegment& q : B) least = std::min(least, SegmentDistance(p, q));
  return least;
}

// Pins of radius u: two meshing wheels keep their pins about 2u apart, axis to axis, at every time,
// so they roll on each other without slip and at the right phase; a wheel turning the wrong way, or
// 3 degrees off, brings pins within 1.6u, half a pin off runs them into each other. Parallel wheels
// stay 1.996u–1.999u apart; on crossed axes the pins come within 1.83u at worst, as the pin circles
// and distances H are given.
TEST(SouthPointingChariotPoseTest, PinWheelsMeshWithoutTheirPinsRunningIntoEachOther) {
  // Placements in the pose's order: planet, side wheel 2, transfer 2, road pin wheel 2, side wheel
  // 1, transfer 1 upper, transfer 1 lower, road pin wheel 1.
  const std::vector<std::pair<int, int>> meshes{{0, 1}, {0, 4}, {1, 2}, {2, 3}, {4, 5}, {6, 7}};
  for (const double t : Times()) {
    const TPose pose = SouthPointingChariotPose(t, ModelEntryScale);
    std::vector<TPlacement> wheels;
    for (const TPlacement& p : pose)
      if (p.List == SouthPointingChariotShortPinWheel || p.List == SouthPointingChariotLongPinWheel)
        wheels.push_back(p);
    ASSERT_EQ(wheels.size(), 8u);
    for (const auto& [a, b] : meshes) {
      const double gap = Closest(Pins(wheels[a]), Pins(wheels[b])) / S.U;
      EXPECT_GT(gap, 1.8) << t << " " << a << "-" << b;
      EXPECT_LT(gap, 2.05) << t << " " << a << "-" << b;  // engaged, not apart
    }
  }
}

class SouthPointingChariotTraceTest : public TraceFixture {
 protected:
  ~SouthPointingChariotTraceTest() override {
    if (SouthPointingChariotLists().Alive()) Frame(BuildStateDelete, 0, 0.5, 0);
    HiddenLineMode = false;
  }
  void Frame(std::uint8_t State, int Mode, double Time, double Swing) {
    state = State;
    DrawGearboxSouthPointingChariot(state, Mode, 0, ModelEntryScale, Time, Swing, caption);
  }
  int CallsOf(int List) const {
    return static_cast<int>(std::count_if(gl.Log().begin(), gl.Log().end(), [&](const GlCall& c) {
      return c.Op == GlOp::CallList && static_cast<GLuint>(c.Args[0]) == SouthPointingChariotLists().Name(List);
    }));
  }
  std::uint8_t state = BuildStateCompile;
  std::string caption;
};

// The disc, the pins and the sleeves hold both passes themselves: whoever calls them calls them
// once per place, so each is drawn once in outline and once filled.
TEST_F(SouthPointingChariotTraceTest, NestedPartsAreCalledOncePerPlaceInHiddenLineDrawing) {
  HiddenLineMode = true;
  Frame(BuildStateCompile, 0, 0.5, 0);
  gl.ClearLog();
  Frame(BuildStateBuilt, 0, 0.5, 0);
  EXPECT_EQ(CallsOf(SouthPointingChariotShortPinWheel), 3);
  EXPECT_EQ(CallsOf(SouthPointingChariotLongPinWheel), 5);
  EXPECT_EQ(CallsOf(SouthPointingChariotPinDisc), 8 + 2);  // eight pin wheels, two road wheels
  EXPECT_EQ(CallsOf(SouthPointingChariotShortPin), 3 * SouthPointingChariotPins);
  EXPECT_EQ(CallsOf(SouthPointingChariotLongPin), 5 * SouthPointingChariotPins);
  EXPECT_EQ(CallsOf(SouthPointingChariotSleeve), 5);
  // Every called part list draws its outline pass, then its filled pass.
  for (const int list : {SouthPointingChariotPinDisc, SouthPointingChariotShortPin, SouthPointingChariotLongPin,
                         SouthPointingChariotSleeve}) {
    std::vector<double> modes;
    for (const GlCall& c : *gl.ListCalls(SouthPointingChariotLists().Name(list)))
      if (c.Op == GlOp::PolygonMode) modes.push_back(c.Args[1]);
    EXPECT_EQ(modes, (std::vector<double>{GL_LINE, GL_FILL})) << list;
  }
}

// A pin wheel puts its disc off the axis inside the list only: a shaft or wheel called after it in
// the same frame is placed from the axis.
TEST_F(SouthPointingChariotTraceTest, PinWheelsLeaveTheFrameAsTheyFoundIt) {
  Frame(BuildStateCompile, 0, 0.5, 0);
  for (const int list : {SouthPointingChariotShortPinWheel, SouthPointingChariotLongPinWheel}) {
    gl.LoadIdentity();
    gl.CallList(SouthPointingChariotLists().Name(list));
    EXPECT_TRUE(IsIdentityMatrix(gl.Modelview())) << list;
  }
  EXPECT_EQ(gl.GetError(), GL_NO_ERROR);
}

TEST_F(SouthPointingChariotTraceTest, ModeSwingAndVariantChangeNothing) {
  Frame(BuildStateCompile, 0, 0.5, 0);
  gl.ReplayLists(false);
  gl.ClearLog();
  Frame(BuildStateBuilt, 0, 2.5, 0);
  const std::vector<GlCall> plain = gl.Log();
  const std::string first = caption;
  gl.ClearLog();
  state = BuildStateBuilt;
  DrawGearboxSouthPointingChariot(state, 5, 3, ModelEntryScale, 2.5, 0.8, caption);
  ASSERT_EQ(gl.Log().size(), plain.size());
  for (std::size_t k = 0; k < plain.size(); ++k) {
    EXPECT_EQ(gl.Log()[k].Op, plain[k].Op) << k;
    EXPECT_EQ(gl.Log()[k].Args, plain[k].Args) << k;
  }
  EXPECT_EQ(caption, first);
  EXPECT_EQ(GearboxModeCount, 1);
}

}  // namespace SouthPointingChariotTestFile
}  // namespace tavrix
