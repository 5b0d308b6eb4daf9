// Cranks with connecting rods, slotted cross-heads and point rows on the recording canvas: crank
// and rod geometry over a turn, rod ends on guides (valid, unreachable, beyond the guide), crank
// webs with and without holes, the cross-head on its guide, point rows with open marks, their
// turns in the drawing pass, and records with wild counts or values.
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "MemberFixture.h"

namespace tavrix::test::RenderLinkageTestFile {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::array<FloatPoint, 5> Guide(FloatPoint G1, FloatPoint G2, FloatPoint G3, FloatPoint G4) {
  return {FloatPoint{}, G1, G2, G3, G4};
}

// [SECTION] Rod ends

TEST(SolveRodEndTest, SliderOnAGuideThroughTheCrankCentreOverATurn) {
  // A crank of 15 at the origin, a rod of 40, the guide along x from 0 to 80, the end predicted
  // near 60: the classic slider-crank.
  const auto guide = Guide({0, 0}, {80, 0}, {60, 0}, {60, 0});
  for (int k = 0; k < 16; ++k) {
    const double phi = k * 2 * Pi / 16;
    SCOPED_TRACE(phi);
    const FloatPoint pin{15 * std::sin(phi), 15 * std::cos(phi)};
    const RodEndDat end = SolveRodEnd(guide, pin, 40);
    EXPECT_TRUE(end.Valid);
    EXPECT_NEAR(end.End.X, pin.X + std::sqrt(1600 - pin.Y * pin.Y), 1e-9);
    EXPECT_EQ(end.End.Y, 0);
    EXPECT_NEAR(std::hypot(end.End.X - pin.X, end.End.Y - pin.Y), 40, 1e-9);
  }
}

TEST(SolveRodEndTest, PredictionChoosesBetweenTheTwoSolutions) {
  const FloatPoint pin{15 * std::sin(1.0), 15 * std::cos(1.0)};
  const double reach = std::sqrt(400 - pin.Y * pin.Y);
  struct Case {
    FloatPoint G3, G4;
    double X;  // expected end
  };
  for (const Case& c : {Case{{0, 0}, {0, 0}, pin.X - reach},       // the middle of the guide
                        Case{{0, 0}, {20, 0}, pin.X + reach},      // predicted at 40
                        Case{{0, 0}, {-20, 0}, pin.X - reach},     // predicted at −40
                        Case{{0, 0}, {100, 0}, pin.X + reach}}) {  // beyond: the nearer end, 60
    const RodEndDat end = SolveRodEnd(Guide({-60, 0}, {60, 0}, c.G3, c.G4), pin, 20);
    EXPECT_TRUE(end.Valid);
    EXPECT_NEAR(end.End.X, c.X, 1e-9) << c.G4.X;
  }
}

TEST(SolveRodEndTest, EqualDistancesTakeTheSecondSolution) {
  // The pin straight above the middle: both ends lie 13.2 from the middle; the second is the one
  // farther from guide point 2.
  const RodEndDat end = SolveRodEnd(Guide({-60, 0}, {60, 0}, {0, 0}, {0, 0}), {0, 15}, 20);
  EXPECT_NEAR(end.End.X, -std::sqrt(175.0), 1e-9);
}

TEST(SolveRodEndTest, UnreachableOrBeyondTheGuideIsInvalid) {
  // Too short to reach the guide: the end is the foot of the perpendicular.
  RodEndDat end = SolveRodEnd(Guide({-50, 100}, {50, 100}, {0, 100}, {0, 100}), {7, 0}, 10);
  EXPECT_FALSE(end.Valid);
  EXPECT_NEAR(end.End.X, 7, 1e-9);
  EXPECT_NEAR(end.End.Y, 100, 1e-9);
  // Reaching the line beyond the guide's end.
  end = SolveRodEnd(Guide({30, 0}, {35, 0}, {32, 0}, {32, 0}), {0, 15}, 40);
  EXPECT_FALSE(end.Valid);
  EXPECT_NEAR(end.End.X, std::sqrt(1600.0 - 225), 1e-9);
  // A guide of no length.
  end = SolveRodEnd(Guide({5, 5}, {5, 5}, {5, 5}, {5, 5}), {0, 15}, 40);
  EXPECT_FALSE(end.Valid);
}

// [SECTION] Cranks on the canvas

class CrankTest : public MemberTest {
 protected:
  int Gear = 0;

  // Gear 1 at the origin (20 teeth, pitch radius 10, fill red) with a crank of 15, outside its
  // teeth, and a rod of 40 on the guide along x from 0 to 80.
  void SetUp() override {
    MemberTest::SetUp();
    Gear = AddGear(20);
    ArmCount = 1;
    ArmDat& arm = Arms[1];
    arm.Gear = Gear;
    arm.CrankRadius = 15;
    arm.RodLength = 40;
    arm.GuidePoints = {FloatPoint{}, {0, 0}, {80, 0}, {60, 0}, {60, 0}};
    PlainView();
  }
  void DrawArmOnce(int Layer = 1) {
    Canvas.Clear();
    DrawArm(Canvas, 1, Layer, true);
  }
  // The rod: the one wide line in the contrast colour.
  std::vector<RecordedOp> Rods() const {
    std::vector<RecordedOp> rods;
    for (const auto& op : LinesOfWidth(5))
      if (op.Pen.Color == kWhite || op.Pen.Color == kRed) rods.push_back(op);
    return rods;
  }
};

TEST_F(CrankTest, PinAndRodFollowTheGearOverATurn) {
  for (int k = 0; k < 12; ++k) {
    const double spin = k * 2 * Pi / 12;
    SCOPED_TRACE(spin);
    Gears[Gear].SpinAngle = spin;
    Arms[1].CrankAngle = 0.25;
    DrawArmOnce();
    const double phi = spin + 0.25;
    const FloatPoint pin{15 * std::sin(phi), 15 * std::cos(phi)};
    const PointF end = Px(pin.X + std::sqrt(1600 - pin.Y * pin.Y), 0);
    const auto rods = Rods();
    ASSERT_EQ(rods.size(), 1u);
    EXPECT_NEAR(Dist(rods[0].Points[0], Px(pin.X, pin.Y)), 0, 0.75);
    EXPECT_NEAR(Dist(rods[0].Points[1], end), 0, 0.75);
    EXPECT_EQ(rods[0].Pen.Color, kWhite);
    // Joints: the navy discs at pin and end, 5 pixels in radius.
    const auto joints = Canvas.Only(CanvasOp::Ellipse);
    ASSERT_EQ(joints.size(), 6u);
    EXPECT_EQ(joints[4].Brush.Color, kNavy);
    EXPECT_NEAR(joints[4].Points[0].X + 5, Px(pin.X, pin.Y).X, 1.0);
    EXPECT_NEAR(joints[5].Points[0].X + 5, end.X, 1.0);
    // The web from the gear centre to the pin.
    const auto web = FilledWith(kRed);
    ASSERT_EQ(web.size(), 1u);
    EXPECT_EQ(web[0].Points.size(), 74u);
  }
}

TEST_F(CrankTest, GuideIsACentreLineOfTenDashes) {
  DrawArmOnce();
  std::size_t dashes = 0;
  for (const auto& op : LinesOfWidth(1))
    if (op.Pen.Color == kWhite && op.Points[0].Y == 1000 && op.Points[1].Y == 1000) ++dashes;
  EXPECT_EQ(dashes, 10u + 9u) << "ten dashes and nine dots";
}

TEST_F(CrankTest, RodThatCannotReachOrOverrunsTheGuideTurnsRed) {
  Arms[1].GuidePoints = {FloatPoint{}, {-50, 100}, {50, 100}, {0, 100}, {0, 100}};
  DrawArmOnce();
  auto rods = Rods();
  ASSERT_EQ(rods.size(), 1u);
  EXPECT_EQ(rods[0].Pen.Color, kRed);
  EXPECT_NEAR(Dist(rods[0].Points[1], Px(0, 100)), 0, 0.75) << "the foot of the perpendicular";

  Arms[1].GuidePoints = {FloatPoint{}, {30, 0}, {35, 0}, {32, 0}, {32, 0}};
  DrawArmOnce();
  rods = Rods();
  ASSERT_EQ(rods.size(), 1u);
  EXPECT_EQ(rods[0].Pen.Color, kRed);
}

TEST_F(CrankTest, GuideTurnsWithItsGuideGear) {
  const int turner = AddGear(10, 0, 0.5);
  Gears[turner].SpinAngle = 0.3;
  Gears[turner].OrbitAngle = 0.2;
  Arms[1].GuideGear = turner;
  DrawArmOnce();
  const double phi = 0.5 + 0.2 + 0.3;
  // Guide point 2 (80, 0) turned: (80·cos φ, −80·sin φ); the first dash starts at point 1, the
  // origin, and runs towards it.
  const PointF towards = Px(80 * std::cos(phi), -80 * std::sin(phi));
  std::vector<RecordedOp> dashes;
  for (const auto& op : LinesOfWidth(1))
    if (op.Pen.Color == kWhite) dashes.push_back(op);
  ASSERT_FALSE(dashes.empty());
  EXPECT_EQ(dashes[0].Points[0], (TPoint{1000, 1000}));
  const PointF d = ToF(dashes.back().Points[1]);
  EXPECT_NEAR(std::atan2(d.Y - 1000, d.X - 1000), std::atan2(towards.Y - 1000, towards.X - 1000),
              0.02);
}

TEST_F(CrankTest, RodAimedAtAGear) {
  const int target = AddGear(10, 60, Pi / 2);  // centre (60, 0)
  Arms[1].RodGear = target;
  Arms[1].RodLength = 30;
  Gears[Gear].SpinAngle = Pi;  // pin at (0, −15)
  DrawArmOnce();
  const auto rods = Rods();
  ASSERT_EQ(rods.size(), 1u);
  const double d = std::hypot(60.0, 15.0);
  EXPECT_NEAR(Dist(rods[0].Points[0], Px(0, -15)), 0, 0.75);
  EXPECT_NEAR(Dist(rods[0].Points[1], Px(30 * 60 / d, -15 + 30 * 15 / d)), 0, 0.75);
  EXPECT_EQ(Canvas.Count(CanvasOp::Ellipse), 3u) << "the pin ring twice, then the joint";

  Arms[1].RodLength = 0;  // no rod: the web alone
  DrawArmOnce();
  EXPECT_TRUE(Rods().empty());
  EXPECT_EQ(Canvas.Count(CanvasOp::Ellipse), 0u);
  EXPECT_EQ(FilledWith(kRed).size(), 1u);
}

TEST_F(CrankTest, WebReachesAroundHubAndPinAndKeepsTheGearsColour) {
  EXPECT_EQ(Arms[1].WebColor, 0u);
  DrawArmOnce();
  EXPECT_EQ(Arms[1].WebColor, kRed) << "taken from the gear on the first drawing";
  const auto web = FilledWith(kRed);
  ASSERT_EQ(web.size(), 1u);
  // Pin at (0, 15); hub end radius min(0.2·20, 15/2) = 4, pin end 2. Beyond the hub on the axis
  // and beyond the pin: the middles of the two arcs.
  EXPECT_NEAR(Dist(web[0].Points[18], Px(0, -4)), 0, 0.75);
  EXPECT_NEAR(Dist(web[0].Points[37 + 18], Px(0, 17)), 0, 0.75);
  for (const TPoint& p : web[0].Points) {
    const PointF q = ToF(p);
    EXPECT_LE(std::abs(q.X - 1000), 4.75);
    EXPECT_GE(q.Y - 1000, -4.75);
    EXPECT_LE(q.Y - 1000, 17.75);
  }
  EXPECT_EQ(LinesIn(kBlack).size(), 74u) << "the outline, closed";

  Arms[1].WebColor = kGreen;  // a colour of its own stays
  DrawArmOnce();
  EXPECT_EQ(FilledWith(kGreen).size(), 1u);
  EXPECT_EQ(Arms[1].WebColor, kGreen);
}

TEST_F(CrankTest, WebWithHolesIsOneEvenOddFillWithOpenHoles) {
  Arms[1].HubBoreRadius = 2;
  Arms[1].PinEyeRadius = 1;
  DrawArmOnce();
  const auto web = FilledWith(kRed);
  ASSERT_EQ(web.size(), 1u);
  std::size_t onBore = 0, onEye = 0;
  for (const TPoint& p : web[0].Points) {
    onBore += std::abs(Dist(p, Px(0, 0)) - 2) < 0.75;
    onEye += std::abs(Dist(p, Px(0, 15)) - 1) < 0.75;
  }
  EXPECT_GE(onBore, 73u);
  EXPECT_GE(onEye, 73u);
  // Outline, bore and eye as black polylines.
  EXPECT_EQ(LinesIn(kBlack).size(), 74u + 73u + 73u);
}

TEST_F(CrankTest, CentreLinesAcrossAndAlongTheWeb) {
  Arms[1].CentreLineDashes = 3;
  Arms[1].RodLength = 0;
  Arms[1].RodGear = 2;  // no rod
  DrawArmOnce();
  std::size_t along = 0, across = 0;
  for (const auto& op : LinesOfWidth(1)) {
    if (op.Pen.Color != kWhite) continue;
    if (op.Points[0].X == 1000 && op.Points[1].X == 1000) ++along;
    if (op.Points[0].Y == op.Points[1].Y) ++across;
  }
  EXPECT_GT(along, 0u);
  EXPECT_GT(across, 0u);
}

TEST_F(CrankTest, PinInsideTheTeethHasNoWeb) {
  Arms[1].CrankRadius = 8;  // inside the root of the teeth (tip 11, 10 − 1 = 9)
  DrawArmOnce();
  EXPECT_TRUE(FilledWith(kRed).empty());
  EXPECT_EQ(Rods().size(), 1u);
}

TEST_F(CrankTest, LayerRulesAndArmsOutsideTheArray) {
  struct Case {
    int ArmLayer, Called;
    bool Drawn;
  };
  for (const Case& c : {Case{0, 1, true}, Case{0, 2, false}, Case{-1, -1, true}, Case{-1, 1, false},
                        Case{3, 3, true}, Case{3, 1, false}}) {
    Arms[1].Layer = c.ArmLayer;
    DrawArmOnce(c.Called);
    EXPECT_EQ(!Canvas.Ops.empty(), c.Drawn) << c.ArmLayer << " called with " << c.Called;
  }
  Arms[1].Layer = 0;
  for (const int index : {0, -1, MaxArms + 1}) DrawArm(Canvas, index, 1, true);
  Canvas.Clear();
  for (const int gear : {0, -2, MaxGears + 1}) {
    Arms[1].Gear = gear;
    DrawArm(Canvas, 1, gear, true);
  }
  EXPECT_TRUE(Canvas.Ops.empty());
}

TEST_F(CrankTest, WildValuesDrawNothingWild) {
  for (const auto& [crank, rod, spin] :
       {std::tuple{kNaN, 40.0, 0.0}, std::tuple{15.0, kNaN, 0.0}, std::tuple{15.0, 40.0, kNaN},
        std::tuple{1e300, 40.0, 0.0}}) {
    Arms[1].CrankRadius = crank;
    Arms[1].RodLength = rod;
    Gears[Gear].SpinAngle = spin;
    DrawArmOnce();
    ExpectNothingWild();
  }
}

// [SECTION] Cranks in the drawing pass

TEST_F(RenderTest, ArmsAreDrawnBeforeAllGearsOrAfterTheirLayer) {
  AddGear(20);
  const int second = AddGear(20, 40, Pi / 2);
  Gears[second].FillColor = kBlue;
  const int third = AddGear(20, 40, -Pi / 2);
  Gears[third].FillColor = 0x00FFFF;
  ArmCount = 2;
  Arms[1] = {};
  Arms[1].Gear = 1;
  Arms[1].Layer = -1;
  Arms[1].CrankRadius = 15;
  Arms[1].WebColor = kGreen;
  Arms[2] = Arms[1];
  Arms[2].Gear = 2;
  Arms[2].Layer = 0;
  Arms[2].WebColor = kGrey;
  Draw();
  auto firstFill = [&](TColor Color) {
    return FirstOp([Color](const RecordedOp& op) {
      return op.Kind == CanvasOp::Polygon && op.Brush.Color == Color;
    });
  };
  EXPECT_LT(firstFill(kGreen), firstFill(kRed)) << "layer −1 before the first gear";
  EXPECT_LT(firstFill(kBlue), firstFill(kGrey)) << "layer 0 after its own gear";
  EXPECT_LT(firstFill(kGrey), firstFill(0x00FFFF)) << "and before the next";
  EXPECT_EQ(FilledWith(kGreen).size(), 1u);
  EXPECT_EQ(FilledWith(kGrey).size(), 1u);
}

// [SECTION] Yokes

TEST(ProjectOnLineTest, FootOfThePerpendicular) {
  struct Case {
    FloatPoint B, A;
    double Angle;
  };
  for (const Case& c : {Case{{3, 4}, {0, 0}, 0}, Case{{3, 4}, {0, 0}, Pi / 2},
                        Case{{3, 4}, {1, 1}, Pi / 4}, Case{{-7, 2}, {5, -3}, 2.0},
                        Case{{10, 10}, {-2, 3}, -Pi / 2}, Case{{0, 0}, {4, 4}, 3 * Pi / 4}}) {
    const double dx = std::cos(c.Angle), dy = std::sin(c.Angle);
    const double t = (c.B.X - c.A.X) * dx + (c.B.Y - c.A.Y) * dy;
    const FloatPoint p = ProjectOnLine(c.B, c.A, c.Angle);
    // Near the poles the tangent is the substitute 1000001: close, not exact.
    EXPECT_NEAR(p.X, c.A.X + t * dx, 1e-4) << c.Angle;
    EXPECT_NEAR(p.Y, c.A.Y + t * dy, 1e-4) << c.Angle;
  }
}

class YokeTest : public MemberTest {
 protected:
  int Pin = 0;

  // The guide through gear 1 at (10, 5); the pin is gear 2 on a circle of 20 about gear 1.
  void SetUp() override {
    MemberTest::SetUp();
    const int guide = AddGear(20, std::hypot(10.0, 5.0), std::atan2(10.0, 5.0));
    Pin = AddGear(10, 20, 0, guide);
    WrapCount = 1;
    WrapDat& yoke = Wraps[1];
    yoke.GuideGear = guide;
    yoke.PinGear = Pin;
    yoke.SlotLength1 = 30;
    yoke.SlotLength2 = 25;
    yoke.RodLength1 = 40;
    yoke.RodLength2 = 50;
    yoke.Color = kGreen;
    PlainView();
  }
  void DrawYoke(int Layer = 0) {
    Canvas.Clear();
    DrawWrap(Canvas, 1, Layer, true);
  }
};

TEST_F(YokeTest, SlotBarSitsOnTheGuideAcrossThePin) {
  for (const double h : {0.0, 0.5, Pi / 2, 2.0, -1.0}) {
    for (int k = 0; k < 8; ++k) {
      const double orbit = k * 2 * Pi / 8;
      SCOPED_TRACE(testing::Message() << "guide " << h << ", pin at " << orbit);
      Wraps[1].GuideAngle = h;
      Gears[Pin].OrbitAngle = orbit;
      DrawYoke();
      const auto lines = LinesIn(kGreen);
      ASSERT_EQ(lines.size(), 4u + 2u);
      const FloatPoint b{10 + 20 * std::sin(orbit), 5 + 20 * std::cos(orbit)};
      const double dx = std::cos(h), dy = std::sin(h);
      const double t = (b.X - 10) * dx + (b.Y - 5) * dy;
      const PointF foot = Px(10 + t * dx, 5 + t * dy);
      // Points 1 and 3 of the bar are opposite corners; e = 1.5·5 pixels.
      const PointF p1 = ToF(lines[0].Points[0]), p3 = ToF(lines[2].Points[0]);
      const PointF middle{(p1.X + p3.X) / 2, (p1.Y + p3.Y) / 2};
      const double n = (30 - 25) / 2.0;  // the bar's middle lies off the guide by (L1 − L2)/2
      EXPECT_NEAR(middle.X, foot.X - n * dy, 1.0);
      EXPECT_NEAR(middle.Y, foot.Y + n * dx, 1.0);
      // The bar's long side runs across the guide, 55 long; its short side 15 along it.
      const PointF p2 = ToF(lines[1].Points[0]);
      EXPECT_NEAR(Dist(p1, p2), 15, 1.5);
      EXPECT_NEAR(Dist(p2, p3), 55, 1.5);
      EXPECT_NEAR(std::abs((p3.X - p2.X) * dx + (p3.Y - p2.Y) * dy), 0, 1.5);
      // The rods run along the guide from the bar's sides.
      EXPECT_NEAR(Dist(lines[4].Points[1], {foot.X - 40 * dx, foot.Y - 40 * dy}), 0, 1.0);
      EXPECT_NEAR(Dist(lines[5].Points[1], {foot.X + 50 * dx, foot.Y + 50 * dy}), 0, 1.0);
      // The pin disc on the pin.
      const auto discs = Canvas.Only(CanvasOp::Ellipse);
      ASSERT_EQ(discs.size(), 2u);
      EXPECT_EQ(discs[1].Brush.Color, kNavy);
      EXPECT_NEAR(discs[1].Points[0].X + 5, Px(b.X, b.Y).X, 1.0);
      EXPECT_NEAR(discs[1].Points[0].Y + 5, Px(b.X, b.Y).Y, 1.0);
    }
  }
}

TEST_F(YokeTest, BearingsOnTheGuideAndTheContrastColour) {
  Wraps[1].Bearing1Offset = -30;
  Wraps[1].Bearing1Length = 10;
  Wraps[1].Bearing2Offset = 30;
  Wraps[1].Bearing2Length = 0.002;  // too short: none
  Wraps[1].Color = kWhite;
  DrawYoke();
  const auto lines = LinesIn(kWhite);
  ASSERT_EQ(lines.size(), 4u + 2u + 2u);
  // Bearing 1: two lines 7.5 either side of the guide (angle 0), from x −25 to −35 about (10, 5).
  EXPECT_EQ(lines[6].Points[0], (TPoint{985, 1012}));  // y 1012.5, to the even pixel
  EXPECT_EQ(lines[6].Points[1], (TPoint{975, 1012}));
  EXPECT_EQ(lines[7].Points[0].Y, 998);
}

TEST_F(YokeTest, LayerRulesAndYokesOutsideTheArray) {
  Wraps[1].Layer = 2;
  DrawYoke(1);
  EXPECT_TRUE(Canvas.Ops.empty());
  DrawYoke(2);
  EXPECT_FALSE(Canvas.Ops.empty());
  Wraps[1].Layer = 0;
  DrawYoke(1);
  EXPECT_FALSE(Canvas.Ops.empty());
  Canvas.Clear();
  for (const int index : {0, -1, MaxWraps + 1}) DrawWrap(Canvas, index, 0, true);
  EXPECT_TRUE(Canvas.Ops.empty());
}

TEST_F(YokeTest, WildValuesDrawNothingWild) {
  Wraps[1].GuideAngle = kNaN;
  DrawYoke();
  ExpectNothingWild();
  Wraps[1].GuideAngle = 0;
  Wraps[1].SlotLength1 = std::numeric_limits<double>::infinity();
  Gears[Pin].Distance = kNaN;
  DrawYoke();
  ExpectNothingWild();
}

TEST_F(RenderTest, YokeOfLayerZeroIsDrawnAfterEveryGearAndOnceMore) {
  AddGear(20);
  AddGear(10, 20);
  AddGear(10, 30, 1);
  WrapCount = 1;
  Wraps[1].GuideGear = 1;
  Wraps[1].PinGear = 2;
  Wraps[1].PinColor = kGreen;
  // The pin discs: black outline, green fill.
  auto pins = [&] {
    std::size_t count = 0;
    for (const auto& op : Canvas.Only(CanvasOp::Ellipse))
      count += op.Pen.Color == kBlack && op.Brush.Color == kGreen;
    return count;
  };
  Draw();
  EXPECT_EQ(pins(), 4u);
  Wraps[1].Layer = 2;
  Draw();
  EXPECT_EQ(pins(), 1u);
}

// [SECTION] Point rows

class PointRowTest : public MemberTest {
 protected:
  void SetUp() override {
    MemberTest::SetUp();
    AddGear(20);  // pitch radius 10 at the origin
    PointRowCount = 1;
    PointRows[1].Count = 3;
    PointRows[1].Points[1] = {0, 0};
    PointRows[1].Points[2] = {40, 0};
    PointRows[1].Points[3] = {0, 30};
    PlainView();
  }
  void DrawRow() {
    Canvas.Clear();
    DrawPointRows(Canvas, 1, GearCount);
  }
  // The drawn edges with length, as unordered pixel pairs.
  std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> Edges() const {
    std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> edges;
    for (const auto& op : Canvas.Only(CanvasOp::Line)) {
      std::pair a{op.Points[0].X, op.Points[0].Y}, b{op.Points[1].X, op.Points[1].Y};
      if (a == b) continue;
      edges.insert(a < b ? std::pair{a, b} : std::pair{b, a});
    }
    return edges;
  }
};

using Edge = std::pair<std::pair<int, int>, std::pair<int, int>>;

TEST_F(PointRowTest, TriangleOfThreePointsAndOpenMarksLeaveAnEdgeOut) {
  const Edge bottom{{1000, 1000}, {1040, 1000}}, side{{1000, 1000}, {1000, 1030}},
      slant{{1000, 1030}, {1040, 1000}};
  struct Case {
    std::array<bool, 3> Marks;
    std::set<Edge> Expected;
  };
  for (const Case& c :
       {Case{{false, false, false}, {bottom, side, slant}},
        Case{{true, true, false}, {side, slant}}, Case{{true, false, true}, {bottom, slant}},
        Case{{true, false, false}, {bottom, side, slant}}, Case{{true, true, true}, {}}}) {
    for (int j = 0; j < 3; ++j) PointRows[1].OpenMarks[j + 1] = c.Marks[j];
    DrawRow();
    EXPECT_EQ(Edges(), c.Expected) << c.Marks[0] << c.Marks[1] << c.Marks[2];
  }
  for (const auto& op : Canvas.Only(CanvasOp::Line)) {
    EXPECT_EQ(op.Pen.Color, kWhite);
    EXPECT_EQ(op.Pen.Width, 5);
  }
}

TEST_F(PointRowTest, PointsOnAGearFollowItsOrbitNotItsSpin) {
  PointRows[1].Points[3] = {-998.95, Pi / 2};
  PointRows[1].PointGear[3] = 1;
  Gears[1].SpinAngle = 1.0;  // ignored
  DrawRow();
  // Direction π/2 from the gear's centre direction 0: pitch radius 10 along +x.
  // Collinear with the other two: the hull drops it.
  EXPECT_EQ(Edges(), (std::set<Edge>{{{1000, 1000}, {1040, 1000}}}));

  Gears[1].OrbitAngle = -Pi / 2;  // the point turns to direction 0: (0, 10)
  DrawRow();
  EXPECT_EQ(Edges().count(Edge{{1000, 1010}, {1040, 1000}}), 1u);
}

TEST_F(PointRowTest, DrawnOnlyAfterTheLastGearAndThePenComesBack) {
  AddGear(10, 50);
  Canvas.Clear();
  DrawPointRows(Canvas, 1, 1);
  EXPECT_TRUE(Canvas.Ops.empty());
  Canvas.Pen = {kBlue, 3, TPenStyle::psSolid};
  DrawPointRows(Canvas, 1, 2);
  EXPECT_FALSE(Canvas.Ops.empty());
  EXPECT_EQ(Canvas.Pen.Color, kBlue);
  EXPECT_EQ(Canvas.Pen.Width, 1);
  Thick = false;
  DrawRow();
  for (const auto& op : Canvas.Only(CanvasOp::Line)) EXPECT_EQ(op.Pen.Width, 2);
}

TEST_F(PointRowTest, CountsAndGearsOutsideTheArraysAndWildPointsAreLeftOut) {
  for (int j = 4; j <= MaxPointRowPoints; ++j) PointRows[1].Points[j] = {0, 0};
  PointRows[1].Count = 80;  // more than the block holds: its 50 points
  DrawRow();
  EXPECT_EQ(Edges().size(), 3u);
  PointRows[1].Count = 4;
  PointRows[1].Points[4] = {PointOnGearX, 0};
  for (const int gear : {0, -1, MaxGears + 1}) {
    PointRows[1].PointGear[4] = gear;
    DrawRow();
    EXPECT_EQ(Edges().size(), 3u) << gear;
  }
  PointRows[1].Points[4] = {kNaN, 5};
  DrawRow();
  EXPECT_EQ(Edges().size(), 3u);
  PointRows[1].Points[4] = {1e300, 5};
  DrawRow();
  EXPECT_EQ(Edges().size(), 3u);
  ExpectNothingWild();
  PointRows[1].Count = -5;
  DrawRow();
  EXPECT_TRUE(Canvas.Ops.empty());
  for (const int block : {0, -1, MaxPointRows + 1}) DrawPointRows(Canvas, block, GearCount);
  EXPECT_TRUE(Canvas.Ops.empty());
}

TEST_F(RenderTest, PointRowIsDrawnOnceAfterTheLastGear) {
  AddGear(20);
  const int last = AddGear(20, 50, Pi / 2);
  Gears[last].FillColor = kBlue;
  PointRowCount = 1;
  PointRows[1].Count = 3;
  PointRows[1].Points[1] = {0, 0};
  PointRows[1].Points[2] = {40, 0};
  PointRows[1].Points[3] = {0, 30};
  Draw();
  std::size_t edges = 0;
  for (const auto& op : LinesIn(kWhite)) edges += op.Pen.Width == 5;
  EXPECT_EQ(edges, 5u) << "three edges and the hull's two repeated points";
  const long firstEdge = FirstOp([](const RecordedOp& op) {
    return op.Kind == CanvasOp::Line && op.Pen.Width == 5 && op.Pen.Color == kWhite;
  });
  const long lastBlue = LastOp(
      [](const RecordedOp& op) { return op.Kind == CanvasOp::Polygon && op.Brush.Color == kBlue; });
  EXPECT_GT(firstEdge, lastBlue);
}

}  // namespace
}  // namespace tavrix::test::RenderLinkageTestFile
