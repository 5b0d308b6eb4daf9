// Belts, pocketed hole circles and spoked hubs on the recording canvas: belt tangents and arcs,
// halves and extra steps, pocket positions and patterns, spoke counts and shapes, their places in
// the drawing pass, and records that would draw past their arrays or with wild values.
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "MemberFixture.h"
#include "foundation/Numeric.h"

namespace tavrix::test::RenderMembersTestFile {
namespace {

constexpr double kDeg = Pi / 180;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// [SECTION] Belts

// Two wheels: A with TeethA at the origin, B with TeethB at Distance in model direction Angle.
struct BeltCase {
  double TeethA;
  double TeethB;
  double Distance;
  // The direction is in radians: 0 points along model Y and Pi / 2 along model X, so {.., 50, Pi /
  // 2} puts wheel B at (50, 0).
  double Angle;
  bool Crossed;
};

class BeltTest : public MemberTest {
 protected:
  // The belt is tied to gears 1 and 2 by number, so the model must hold no gears before the call.
  // Tests that loop over cases therefore call ResetModel first.
  void TwoWheels(const BeltCase& Case) {
    AddGear(Case.TeethA);
    AddGear(Case.TeethB, Case.Distance, Case.Angle);
    BeltCount = 1;
    Belts[1].GearA = 1;
    Belts[1].GearB = 2;
    Belts[1].Crossed = Case.Crossed;
    PlainView();
  }
  // A belt is drawn as a wide line with a one pixel core along it. Picking only width 5 counts
  // each piece once and leaves the core out.
  std::vector<RecordedOp> WideBelt() const { return LinesOfWidth(5); }
};

// Each distance exceeds the sum of the two pitch radii, so the crossed tangents exist too: 16 and
// 60 teeth give 8 + 30 = 38, well below 70. The angles reach into different quadrants, one of them
// negative.
constexpr BeltCase kBeltCases[] = {
    {20, 40, 50, 0, false},   {20, 40, 50, Pi / 2, false}, {40, 20, 60, 2.0, false},
    {30, 30, 45, 1.0, false}, {20, 40, 50, 0, true},       {30, 30, 45, 1.0, true},
    {16, 60, 70, -0.7, true}, {16, 60, 70, 4.0, false},
};

TEST_F(BeltTest, StraightsAreTangentToBothPitchCircles) {
  for (const BeltCase& c : kBeltCases) {
    SCOPED_TRACE(testing::Message() << c.TeethA << "/" << c.TeethB << " at " << c.Angle
                                    << (c.Crossed ? " crossed" : " open"));
    ResetModel(true);
    TwoWheels(c);
    DrawBelt(Canvas, 1);
    const auto belt = WideBelt();
    // More than two pieces are needed: the two straights come first in the record and the arc
    // pieces follow.
    ASSERT_GT(belt.size(), 2u);
    const PointF a = Px(0, 0), b = PxAlong(0, 0, c.Distance, c.Angle);
    // With one pixel to a model unit, the pitch radius is half the tooth count: 20 teeth give 10
    // pixels.
    const double ra = c.TeethA / 2, rb = c.TeethB / 2;
    for (int s = 0; s < 2; ++s) {
      // Both straights are recorded running from wheel A to wheel B, so point 0 is tested against
      // A and point 1 against B.
      const PointF p = ToF(belt[s].Points[0]), q = ToF(belt[s].Points[1]);
      EXPECT_NEAR(Dist(p, a), ra, 1.0) << "straight " << s + 1 << " starts on wheel A";
      EXPECT_NEAR(Dist(q, b), rb, 1.0) << "and ends on wheel B";
      // Ending on the circle is not enough, as a secant does that as well. The distance from the
      // centre to the whole line must also equal the radius.
      EXPECT_NEAR(LineDistance(a, p, q), ra, 1.0) << "tangent to A";
      EXPECT_NEAR(LineDistance(b, p, q), rb, 1.0) << "tangent to B";
      // An open belt keeps both wheels on one side of each straight; a crossed one runs between.
      EXPECT_EQ(SideOf(a, p, q) == SideOf(b, p, q), !c.Crossed);
    }
  }
}

TEST_F(BeltTest, WholeBeltIsOneClosedLoopOnThePitchCircles) {
  for (const BeltCase& c : kBeltCases) {
    SCOPED_TRACE(testing::Message() << c.TeethA << "/" << c.TeethB << " at " << c.Angle
                                    << (c.Crossed ? " crossed" : " open"));
    ResetModel(true);
    TwoWheels(c);
    DrawBelt(Canvas, 1);
    const auto belt = WideBelt();
    const PointF a = Px(0, 0), b = PxAlong(0, 0, c.Distance, c.Angle);
    // Every end of every piece meets the end of another piece: no gap and no loose end.
    for (std::size_t i = 0; i < belt.size(); ++i)
      for (const TPoint& end : belt[i].Points) {
        // Counts the ends of other pieces within one pixel of this end. The piece's own second end
        // is skipped, since a short arc piece would otherwise seem to meet itself.
        int met = 0;
        for (std::size_t j = 0; j < belt.size(); ++j)
          if (j != i)
            for (const TPoint& other : belt[j].Points) met += Dist(end, ToF(other)) <= 1.0;
        // The count may exceed one: on a 16 tooth wheel a 5 degree step is only about 0.7 pixels
        // long, so the next vertex can fall within the limit as well.
        EXPECT_GE(met, 1) << "piece " << i;
      }
    // The arc vertices lie on the pitch circles.
    for (std::size_t i = 2; i < belt.size(); ++i)
      for (const TPoint& p : belt[i].Points)
        EXPECT_LE(
            std::min(std::abs(Dist(p, a) - c.TeethA / 2), std::abs(Dist(p, b) - c.TeethB / 2)),
            1.0);
  }
}

TEST_F(BeltTest, EqualWheelsGiveStraightsParallelToTheLineOfCentres) {
  TwoWheels({30, 30, 50, 1.0, false});
  DrawBelt(Canvas, 1);
  const auto belt = WideBelt();
  ASSERT_GE(belt.size(), 2u);
  const PointF a = Px(0, 0), b = PxAlong(0, 0, 50, 1.0);
  for (int s = 0; s < 2; ++s) {
    const PointF p = ToF(belt[s].Points[0]), q = ToF(belt[s].Points[1]);
    EXPECT_NEAR(LineDistance(a, p, q), 15, 1.0);
    EXPECT_NEAR(LineDistance(b, p, q), 15, 1.0);
    // The straight's length is sqrt(50² − (15 − 15)²) = 50, the same as the distance between the
    // centres.
    EXPECT_NEAR(Dist(p, q), 50, 1.0);
  }
}

TEST_F(BeltTest, CrossedStraightsCrossBetweenTheWheels) {
  TwoWheels({20, 40, 50, 0, true});
  DrawBelt(Canvas, 1);
  const auto belt = WideBelt();
  const PointF p1 = ToF(belt[0].Points[0]), q1 = ToF(belt[0].Points[1]);
  const PointF p2 = ToF(belt[1].Points[0]), q2 = ToF(belt[1].Points[1]);
  // Two segments cross when the ends of each lie on opposite sides of the other, so both
  // directions are tested.
  EXPECT_NE(SideOf(p2, p1, q1), SideOf(q2, p1, q1));
  EXPECT_NE(SideOf(p1, p2, q2), SideOf(q1, p2, q2));
}

// With both centres at one point there is no line of centres to take a direction from, yet the
// belt must still come out with finite coordinates.
TEST_F(BeltTest, CoincidingCentresDrawFiniteHalfCircles) {
  TwoWheels({20, 40, 0, 0, false});
  DrawBelt(Canvas, 1);
  const auto belt = WideBelt();
  // Two straights, then half a turn on each wheel: 180 / 5 = 36 pieces per arc.
  EXPECT_EQ(belt.size(), 2u + 36 + 36);
  ExpectNothingWild();
}

TEST_F(BeltTest, HalvesDrawOneStraightAndHalfArcsWithExtraSteps) {
  // Equal wheels: α = 0, each arc has 36 steps of 5 degrees, a half 18.
  struct Case {
    // Part 0 is the whole belt, 1 and 2 are its halves. The extra steps are added to the half arc
    // on wheel A or B, and a negative number shortens it.
    int Part, ExtraA, ExtraB;
    std::size_t Lines;
  };
  // Part 1 with extras 2 and 3 gives 1 + (18 + 2) + (18 + 3) lines. An extra of -20 would leave 18
  // − 20 = −2 steps, which counts as none, and the whole belt ignores the extras.
  for (const Case& c :
       {Case{0, 0, 0, 2 + 36 + 36}, Case{1, 0, 0, 1 + 18 + 18}, Case{2, 0, 0, 1 + 18 + 18},
        Case{1, 2, 3, 1 + 20 + 21}, Case{2, 2, 3, 1 + 20 + 21}, Case{1, -20, 0, 1 + 0 + 18},
        Case{0, 5, 5, 2 + 36 + 36}}) {
    SCOPED_TRACE(testing::Message()
                 << "part " << c.Part << " extra " << c.ExtraA << "/" << c.ExtraB);
    ResetModel(true);
    TwoWheels({30, 30, 50, Pi / 2, false});
    Belts[1].Part = c.Part;
    Belts[1].ExtraStepsA = c.ExtraA;
    Belts[1].ExtraStepsB = c.ExtraB;
    DrawBelt(Canvas, 1);
    const auto belt = WideBelt();
    EXPECT_EQ(belt.size(), c.Lines);
    // A whole belt has a straight on both sides, so the side is only checked for the halves.
    if (c.Part == 0) continue;
    // Part 1 keeps straight 1, on the side u + α = π/2 (15 pixels below the centres); Part 2 the
    // other.
    const double y = belt[0].Points[0].Y - kOrigin;
    EXPECT_NEAR(y, c.Part == 1 ? 15 : -15, 1.0);
  }
}

TEST_F(BeltTest, InteriorArcVerticesSitOnTheFiveDegreeGridAndEndsOnTheTangents) {
  PlainView();
  Canvas.Pen.Width = 3;
  // The arc starts at 0.3 + 0.1 and sweeps π − 2 · 0.1. The large radius of 2000 makes half a
  // pixel of rounding about 0.00025 radians, small enough for the tolerances below.
  DrawBeltArc(Canvas, 0, 0, 1, 0.1, 0.3, 2000, 0, 0);
  const auto arc = LinesOfWidth(3);
  // n = Trunc((π − 0.2)·0.999 / 5°) + 1 = 34 steps from 0.4 through π − 0.2.
  ASSERT_EQ(arc.size(), 34u);
  // Screen Y grows downwards, so these angles increase clockwise in the picture.
  auto angle = [](TPoint P) { return std::atan2(P.Y - kOrigin, P.X - kOrigin); };
  EXPECT_NEAR(angle(arc.front().Points[0]), 0.4, 1e-3);
  // The arc ends at about 3.34, past π, where atan2 returns about −2.94. Adding a full turn brings
  // it back to the value compared with.
  EXPECT_NEAR(angle(arc.back().Points[1]) + 2 * Pi, 0.4 + Pi - 0.2, 1e-3);
  // Starting from piece 1 and reading only point 0 leaves out both tangent ends, which need not
  // lie on the grid. The wrap of atan2 does no harm here, as a full turn is 72 whole steps.
  for (std::size_t i = 1; i < arc.size(); ++i) {
    const double steps = angle(arc[i].Points[0]) / (5 * kDeg);
    EXPECT_NEAR(steps, std::nearbyint(steps), 0.01) << "vertex " << i;
  }
}

TEST_F(BeltTest, ThinCoreLineInTheBeltColourAndThePenComesBack) {
  TwoWheels({20, 40, 50, 0.4, false});
  Belts[1].Color = kGreen;
  Canvas.Pen = {kBlue, 3, TPenStyle::psSolid};
  DrawBelt(Canvas, 1);
  const auto wide = WideBelt();
  const auto core = LinesIn(kGreen);
  // The core follows the same path as the wide line, so the two have equal numbers of pieces.
  EXPECT_EQ(core.size(), wide.size());
  for (const auto& op : core) EXPECT_EQ(op.Pen.Width, 1);
  for (const auto& op : wide) EXPECT_EQ(op.Pen.Color, kWhite) << "the contrast colour";
  // The pen's colour is put back, but its width is left at 1, not at the 3 set before the call.
  EXPECT_EQ(Canvas.Pen.Color, kBlue);
  EXPECT_EQ(Canvas.Pen.Width, 1);
}

TEST_F(BeltTest, NarrowPicturesDrawTheBeltTwoPixelsWide) {
  TwoWheels({20, 40, 50, 0.4, false});
  DrawBelt(Canvas, 1);
  const std::size_t pieces = LinesOfWidth(5).size();
  Thick = false;
  // Without this the width 5 lines of the first drawing would still be in the record and fail the
  // check that there are none.
  Canvas.Clear();
  DrawBelt(Canvas, 1);
  EXPECT_TRUE(LinesOfWidth(5).empty());
  EXPECT_EQ(LinesOfWidth(2).size(), pieces);
}

TEST_F(BeltTest, BeltsOutsideTheArrayOrOnMissingWheelsDrawNothing) {
  TwoWheels({20, 40, 50, 0.4, false});
  // Belt numbers start at 1, so these lie just below, just above and far beyond the valid range.
  for (const int index : {0, -1, MaxBelts + 1, 1000}) DrawBelt(Canvas, index);
  // Here the belt's own number is valid, but one of its wheels is not: zero, negative, or one past
  // the last gear.
  for (const auto& [a, b] : {std::pair{0, 2}, std::pair{1, -3}, std::pair{MaxGears + 1, 1}}) {
    Belts[1].GearA = a;
    Belts[1].GearB = b;
    DrawBelt(Canvas, 1);
  }
  // One check at the end covers all the calls above, because nothing clears the record between
  // them.
  EXPECT_TRUE(Canvas.Ops.empty());
}

// [SECTION] Belts in the drawing pass

TEST_F(RenderTest, BeltOfALayerFollowsItsGearAndTopBeltsFollowEveryGear) {
  AddGear(20);
  const int b = AddGear(40, 60, Pi / 2);
  Gears[b].FillColor = kBlue;
  const int c = AddGear(10, 40, Pi);
  // A colour of its own keeps gear 3 out of the searches for red and blue polygons below.
  Gears[c].FillColor = 0x00FFFF;
  BeltCount = 2;
  Belts[1] = {1, 2, 1, 0, 0, 0, false, kGreen};  // after gear 1
  Belts[2] = {1, 3, 0, 0, 0, 0, false, kNavy};   // on top: after every gear
  Draw();
  const auto green = LinesIn(kGreen);
  ASSERT_FALSE(green.empty());
  // The belt is found by its core line, which has the belt's colour. The wide line has the
  // contrast colour and would not identify it.
  const long firstGreen = FirstOp([](const RecordedOp& op) { return op.Pen.Color == kGreen; });
  const long lastRed = LastOp([](const RecordedOp& op) {
    // The ten point polygons are teeth, so this finds the last tooth of gear 1 and not some other
    // red shape.
    return op.Kind == CanvasOp::Polygon && op.Brush.Color == kRed && op.Points.size() == 10;
  });
  const long firstBlue = FirstOp(
      [](const RecordedOp& op) { return op.Kind == CanvasOp::Polygon && op.Brush.Color == kBlue; });
  EXPECT_LT(lastRed, firstGreen);
  EXPECT_LT(firstGreen, firstBlue);
  // The top belt is drawn once per gear: three times its pieces.
  const std::size_t pieces = LinesIn(kNavy).size();
  EXPECT_EQ(pieces % 3, 0u);
  // Needed beside the check above, because a belt that was never drawn gives 0 pieces, and 0 % 3
  // is 0 as well.
  EXPECT_GT(pieces, 0u);

  Gears[1].FillColor = Gears[1].SecondColor = 0;  // gear 1 not drawn: no belts of its layer
  Draw();
  // This relies on Draw starting with an empty record, as the first pass left green lines behind.
  EXPECT_TRUE(LinesIn(kGreen).empty());
}

// [SECTION] Hole circles

class HoleCircleTest : public MemberTest {
 protected:
  void SetUp() override {
    MemberTest::SetUp();
    HolePitchCount = 1;
    // Holes of radius 3 at distance 15 reach from 12 to 18, inside the band from 5 to 20 that
    // DrawBand asks for.
    HolePitches[1].PocketDistance = 15;
    HolePitches[1].PocketRadius = 3;
    PlainView();
    // Sectors are filled with the brush that the caller has set, and Sectors() finds them by this
    // red.
    Canvas.Brush = {kRed, TBrushStyle::bsSolid};
  }
  void DrawBand(double Angle = 0) {
    Canvas.Clear();
    DrawHoleCircle(Canvas, 1, 0, 0, 20, 5, Angle);
  }
  std::vector<RecordedOp> Sectors() const { return FilledWith(kRed); }
};

// Arc steps of a sector of W radians: half its degrees, at least 3.
int ArcSteps(double W) { return std::max<int>(3, static_cast<int>(Round(W / kDeg / 2))); }

// The 46 points of a notch: all at Radius from the hole centre at Distance in direction A.
void ExpectNotch(const RecordedOp& Sector, std::size_t First, double Distance, double Radius,
                 double A) {
  // X takes the sine and Y the cosine, the document's direction rule, around the picture's origin
  // at pixel (1000, 1000).
  const PointF hole = {1000 + Distance * std::sin(A), 1000 + Distance * std::cos(A)};
  for (std::size_t i = First; i < First + 46; ++i)
    EXPECT_NEAR(Dist(Sector.Points[i], hole), Radius, 0.75) << "point " << i;
}

TEST_F(HoleCircleTest, HolesSitAtTheSectorBoundariesThatEndADrawnSector) {
  struct Case {
    int Positions, Holes;
    double Start;
    std::vector<double> Boundaries;  // directions of the holes, in sector order
  };
  const double s7 = 2 * Pi / 7;
  // With 6 positions and 4 holes, three sectors of 60 degrees end at holes 1 to 3. The fourth is 3
  // · 60 = 180 degrees wide and ends after the full turn, so the boundaries at 240 and 300 degrees
  // get no hole.
  for (const Case& c : {Case{6, 4, 0, {Pi / 3, 2 * Pi / 3, Pi, 2 * Pi}},
                        Case{4, 4, Pi / 4, {3 * Pi / 4, 5 * Pi / 4, 7 * Pi / 4, 9 * Pi / 4}},
                        Case{4, 1, -Pi / 2, {3 * Pi / 2}},
                        Case{7, 6, 0, {s7, 2 * s7, 3 * s7, 4 * s7, 5 * s7, 7 * s7}}}) {
    SCOPED_TRACE(testing::Message() << c.Positions << " positions, " << c.Holes << " holes");
    HolePitches[1].Positions = c.Positions;
    HolePitches[1].HoleCount = c.Holes;
    HolePitches[1].StartAngle = c.Start;
    DrawBand();
    const auto sectors = Sectors();
    ASSERT_EQ(sectors.size(), c.Boundaries.size());
    const double p = 2 * Pi / c.Positions;
    for (std::size_t t = 0; t < sectors.size(); ++t) {
      const bool last = t + 1 == sectors.size();
      // The last sector takes up the positions that have no hole. With 4 positions and 1 hole it
      // is 4 · 90 degrees, a single sector all the way round.
      const double w = last ? (c.Positions - c.Holes + 1) * p : p;
      const double a0 = c.Start + t * p;
      const std::size_t v = static_cast<std::size_t>(ArcSteps(w));
      // The outline is v + 1 points on the body arc, 46 on the end notch, v + 1 on the reach arc,
      // 46 on the start notch and 1 to close it: 2v + 95. The index offsets below follow from this
      // order.
      ASSERT_EQ(sectors[t].Points.size(), 2 * v + 95);
      EXPECT_NEAR(a0 + w, c.Boundaries[t], 1e-12);
      ExpectNotch(sectors[t], v + 1, 15, 3, a0 + w);   // the hole that ends the sector
      // The first sector starts at the hole that ends the last one, a full turn later, so
      // neighbouring sectors each cut half of a shared hole.
      ExpectNotch(sectors[t], 2 * v + 48, 15, 3, a0);  // and the one it starts from
      // The band runs between the body radius 5 and the reach 20.
      EXPECT_NEAR(Dist(sectors[t].Points[0], Px(0, 0)), 5, 0.75);
      EXPECT_NEAR(Dist(sectors[t].Points[v + 47], Px(0, 0)), 20, 0.75);
    }
  }
}

TEST_F(HoleCircleTest, BlackLinesTraceTheBodyArcAndBothHalfHoles) {
  HolePitches[1].Positions = 6;
  HolePitches[1].HoleCount = 6;
  // An external gear's body lies inside the band, a ring gear's outside.
  for (const auto& [reach, body] : {std::pair{20.0, 5.0}, std::pair{5.0, 20.0}}) {
    SCOPED_TRACE(body);
    Canvas.Clear();
    DrawHoleCircle(Canvas, 1, 0, 0, reach, body, 0);
    const auto black = LinesIn(kBlack);
    // Each 60 degree sector has 30 steps of body arc, and each half hole has 46 points and so 45
    // lines.
    ASSERT_EQ(black.size(), 6u * (30 + 45 + 45));
    for (std::size_t i = 0; i < 30; ++i) {
      EXPECT_NEAR(Dist(black[i].Points[0], Px(0, 0)), body, 0.75) << "the body arc";
      EXPECT_NEAR(Dist(black[i].Points[1], Px(0, 0)), body, 0.75);
    }
  }
}

TEST_F(HoleCircleTest, PatternLeavesOutTheHolesMarkedX) {
  HolePitches[1].Positions = 4;
  HolePitches[1].HoleCount = 4;
  for (const std::string pattern : {"xoXo", "xox", "", "oooo"}) {
    SCOPED_TRACE(pattern);
    HolePitches[1].Pattern = pattern;
    DrawBand();
    const auto sectors = Sectors();
    ASSERT_EQ(sectors.size(), 4u);
    // A pattern must have a character for each hole. With 4 holes, "xox" is too short and is
    // ignored as a whole, not applied to the first three.
    const bool applies = pattern.size() >= 4;
    const std::size_t v = static_cast<std::size_t>(ArcSteps(Pi / 2));
    for (std::size_t t = 0; t < 4; ++t) {
      const bool endLeftOut = applies && (pattern[t] == 'x' || pattern[t] == 'X');
      // Boundary numbers wrap round: sector 0 starts from the hole of the last sector, (0 + 3) % 4
      // = 3.
      const std::size_t before = (t + 3) % 4;  // the boundary the sector starts from
      const bool startLeftOut = applies && (pattern[before] == 'x' || pattern[before] == 'X');
      const double a0 = t * Pi / 2;
      // A hole left out becomes a notch of radius 0. Its 46 points fall together on the hole's
      // centre, so the point count and the offsets stay the same.
      ExpectNotch(sectors[t], v + 1, 15, endLeftOut ? 0 : 3, a0 + Pi / 2);
      ExpectNotch(sectors[t], 2 * v + 48, 15, startLeftOut ? 0 : 3, a0);
    }
  }
}

TEST_F(HoleCircleTest, PocketShownReadsOnlyWithinThePattern) {
  HolePitches[1].HoleCount = 4;
  HolePitches[1].Positions = 6;
  HolePitches[1].Pattern = "xoxX";
  struct Case {
    int Index, K;
    bool Shown;
  };
  // K counts from 1, so 1, 3 and 4 hit an x of "xoxX". A K of 6, 0 or −5 lies outside the text and
  // reads as shown, as does a circle this test gave no pattern.
  for (const Case& c :
       {Case{1, 1, false}, Case{1, 2, true}, Case{1, 3, false}, Case{1, 4, false}, Case{1, 6, true},
        Case{1, 0, true}, Case{1, -5, true}, Case{0, 1, true}, Case{4, 1, true}}) {
    EXPECT_EQ(PocketShown(c.Index, c.K), c.Shown) << c.Index << ":" << c.K;
  }
  HolePitches[1].HoleCount = 5;  // the pattern is now shorter than the sectors: ignored
  EXPECT_TRUE(PocketShown(1, 1));
}

TEST_F(HoleCircleTest, SecondPocketPairServesEverySecondBoundary) {
  HolePitches[1].Positions = 4;
  HolePitches[1].HoleCount = 4;
  HolePitches[1].PocketDistance2 = 12;
  HolePitches[1].PocketRadius2 = 2;
  DrawBand();
  const auto sectors = Sectors();
  ASSERT_EQ(sectors.size(), 4u);
  const std::size_t v = static_cast<std::size_t>(ArcSteps(Pi / 2));
  for (std::size_t t = 0; t < 4; ++t) {
    // Sector t ends at boundary t + 1, so sector 1 ends at boundary 2 and takes the second pair,
    // 12 and 2. Its start is an odd boundary with the first pair; sector 0 starts at boundary 4,
    // an even one.
    const bool even = (t + 1) % 2 == 0;
    const double a0 = t * Pi / 2;
    ExpectNotch(sectors[t], v + 1, even ? 12 : 15, even ? 2 : 3, a0 + Pi / 2);
    ExpectNotch(sectors[t], 2 * v + 48, even ? 15 : 12, even ? 3 : 2, a0);
  }
}

TEST_F(HoleCircleTest, SectorsTurnWithTheGear) {
  HolePitches[1].Positions = 3;
  HolePitches[1].HoleCount = 3;
  DrawBand(0.5);
  const auto sectors = Sectors();
  ASSERT_EQ(sectors.size(), 3u);
  // The gear's angle is simply added to the hole's direction. The 120 degree sector has 60 arc
  // steps, which places its end notch at point 61.
  ExpectNotch(sectors[0], ArcSteps(2 * Pi / 3) + 1, 15, 3, 0.5 + 2 * Pi / 3);
}

TEST_F(HoleCircleTest, CirclesWithoutPlaceableHolesDrawThePlainBand) {
  // No positions (or absurdly many): the band stays whole, without holes and without NaN.
  for (const int positions : {0, -3, 100000}) {
    SCOPED_TRACE(positions);
    HolePitches[1].Positions = positions;
    DrawBand();
    const auto band = Sectors();
    ASSERT_EQ(band.size(), 1u);
    // The plain band is one polygon with 60 steps on each circle, 61 points each.
    EXPECT_EQ(band[0].Points.size(), 2u * 60 + 2);
    for (const TPoint& p : band[0].Points) {
      const double r = Dist(p, Px(0, 0));
      EXPECT_TRUE(std::abs(r - 5) <= 0.75 || std::abs(r - 20) <= 0.75) << r;
    }
    EXPECT_EQ(LinesIn(kBlack).size(), 60u) << "the body line";
  }
}

// The sectors stop at 6, each keeping its 60 degrees. The width rule for the last sector must not
// be used unlimited here: 6 − 9 + 1 = −2 positions would turn it backwards.
TEST_F(HoleCircleTest, MoreHolesThanPositionsStopAtAFullTurn) {
  HolePitches[1].Positions = 6;
  HolePitches[1].HoleCount = 9;
  DrawBand();
  const auto sectors = Sectors();
  ASSERT_EQ(sectors.size(), 6u);
  for (const auto& sector : sectors) EXPECT_EQ(sector.Points.size(), 2u * 30 + 95);
}

TEST_F(HoleCircleTest, NoHolesOrNoRecordDrawNothing) {
  HolePitches[1].HoleCount = 0;
  DrawBand();
  HolePitches[1].HoleCount = -2;
  DrawBand();
  HolePitches[1].HoleCount = 4;
  for (const int index : {0, -1, MaxHolePitches + 1}) DrawHoleCircle(Canvas, index, 0, 0, 20, 5, 0);
  EXPECT_TRUE(Canvas.Ops.empty());
}

TEST_F(HoleCircleTest, WildRadiiOrAnglesDrawNothingWild) {
  // Besides NaN and infinity there is 1e300, which is finite but far beyond what a whole pixel
  // coordinate can hold.
  for (const auto& [reach, body, angle] :
       {std::tuple{kNaN, 5.0, 0.0}, std::tuple{20.0, kInf, 0.0}, std::tuple{20.0, 5.0, kNaN},
        std::tuple{1e300, 5.0, 0.0}}) {
    Canvas.Clear();
    DrawHoleCircle(Canvas, 1, 0, 0, reach, body, angle);
    EXPECT_EQ(Canvas.Count(CanvasOp::Polygon), 0u);
    ExpectNothingWild();
  }
  HolePitches[1].PocketDistance = kNaN;
  DrawBand();
  EXPECT_EQ(Canvas.Count(CanvasOp::Polygon), 0u) << "a sector with a wild vertex is dropped";
  ExpectNothingWild();
}

// [SECTION] Spoked hubs

class HubTest : public MemberTest {
 protected:
  void SetUp() override {
    MemberTest::SetUp();
    RollerRingCount = 1;
    RollerRings[1].HubRadius = 10;
    // The spoke widths are angles in radians seen from the gear's centre, not lengths: 0.3 at hub
    // radius 10 is a chord of about 3 pixels, 0.1 at radius 50 one of about 5.
    RollerRings[1].SpokeWidthHub = 0.3;
    RollerRings[1].SpokeWidthRim = 0.1;
    PlainView();
    Canvas.Brush = {kRed, TBrushStyle::bsSolid};
    Canvas.Pen = {kBlue, 1, TPenStyle::psSolid};
  }
  // Pitch radius 60, body radius 50.
  void DrawHub(double Angle = 0, double Body = 50) {
    Canvas.Clear();
    DrawRollerRing(Canvas, 1, 0, 0, 60, Body, Angle);
  }
  // Spokes are told from other polygons by their 24 points; the ring of a bored hub has 122.
  std::vector<RecordedOp> Spokes() const { return PolygonsOfSize(24); }
};

TEST_F(HubTest, OneFilledSpokeAndTwoSideLinesPerSpokeEvenlySpaced) {
  for (const int n : {1, 3, 4, 7, 12}) {
    SCOPED_TRACE(n);
    RollerRings[1].SpokeCount = n;
    RollerRings[1].SpokeAngle = 0.2;
    DrawHub(0.5);
    const auto spokes = Spokes();
    ASSERT_EQ(spokes.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(LinesIn(kBlue).size(), 2u * n);
    for (int k = 0; k < n; ++k) {
      // A spoke's direction is the gear's angle, plus the ring's own spoke angle, plus its share
      // of a full turn.
      const double c = 0.5 + 0.2 + k * 2 * Pi / n;
      // The fill's middle point at radius L = min(1.05·50, (60 + 50)/2) in the spoke's direction.
      EXPECT_NEAR(Dist(spokes[k].Points[10], PxAlong(0, 0, 52.5, c)), 0, 0.75);
      // The outline is closed by repeating its first point, which leaves 23 for the shape itself.
      EXPECT_EQ(spokes[k].Points[23], spokes[k].Points[0]);
    }
  }
}

TEST_F(HubTest, SideLinesRunFromTheBodyRadiusToTheHub) {
  RollerRings[1].SpokeCount = 3;
  DrawHub();
  const auto sides = LinesIn(kBlue);
  ASSERT_EQ(sides.size(), 6u);
  for (std::size_t i = 0; i < sides.size(); ++i) {
    const int k = static_cast<int>(i / 2);
    const double side = i % 2 == 0 ? -0.5 : 0.5;
    const double c = k * 2 * Pi / 3;
    EXPECT_NEAR(Dist(sides[i].Points[0], PxAlong(0, 0, 50, c + side * 0.1)), 0, 0.75);
    EXPECT_NEAR(Dist(sides[i].Points[1], PxAlong(0, 0, 10, c + side * 0.3)), 0, 0.75);
  }
}

// A rim width of 0 does not make a pointed spoke: the sides then keep the distance they have at
// the hub, here 2 · 20 · sin(0.3), about 11.8 pixels.
TEST_F(HubTest, ZeroRimWidthKeepsTheHubChord) {
  RollerRings[1].SpokeCount = 1;
  RollerRings[1].SpokeWidthRim = 0;
  RollerRings[1].HubRadius = 20;
  RollerRings[1].SpokeWidthHub = 0.6;
  DrawHub();
  const auto sides = LinesIn(kBlue);
  ASSERT_EQ(sides.size(), 2u);
  const double atRim = Dist(ToF(sides[0].Points[0]), ToF(sides[1].Points[0]));
  const double atHub = Dist(ToF(sides[0].Points[1]), ToF(sides[1].Points[1]));
  EXPECT_NEAR(atRim, atHub, 1.5);
  EXPECT_NEAR(atHub, 2 * 20 * std::sin(0.3), 1.5);
}

TEST_F(HubTest, HubIsADiscOrARing) {
  RollerRings[1].SpokeCount = 2;
  DrawHub();
  auto discs = Canvas.Only(CanvasOp::Ellipse);
  ASSERT_EQ(discs.size(), 1u);
  // The ellipse is recorded by the corner of its box: the centre at 1000 less the hub radius 10.
  EXPECT_EQ(discs[0].Points[0], (TPoint{990, 990}));
  EXPECT_EQ(discs[0].Pen.Style, TPenStyle::psSolid);

  RollerRings[1].HubOutlined = false;
  DrawHub();
  discs = Canvas.Only(CanvasOp::Ellipse);
  ASSERT_EQ(discs.size(), 1u);
  EXPECT_EQ(discs[0].Pen.Style, TPenStyle::psClear);
  // The outline is hidden by clearing the pen's style, which has to be solid again afterwards for
  // whatever is drawn next.
  EXPECT_EQ(Canvas.Pen.Style, TPenStyle::psSolid);

  RollerRings[1].BoreRadius = 4;
  DrawHub();
  EXPECT_EQ(Canvas.Count(CanvasOp::Ellipse), 0u);
  // With a bore the hub is no longer an ellipse but a band polygon of 61 points on each circle, so
  // the bore stays open.
  EXPECT_EQ(PolygonsOfSize(2 * 60 + 2).size(), 1u) << "the hub ring";
}

TEST_F(HubTest, SpokeColourFillsHubAndSpokesAndTheBrushComesBack) {
  RollerRings[1].SpokeCount = 4;
  RollerRings[1].SpokeColor = kGreen;
  DrawHub();
  EXPECT_EQ(FilledWith(kGreen).size(), 4u);
  EXPECT_EQ(Canvas.Only(CanvasOp::Ellipse)[0].Brush.Color, kGreen);
  // The spoke colour is only borrowed; the caller's brush must return, as the gear's fill is still
  // in it.
  EXPECT_EQ(Canvas.Brush.Color, kRed);
}

TEST_F(HubTest, HubAsWideAsTheBodyOrWildCountsDrawNoSpokes) {
  struct Case {
    int Spokes;
    double Body;
  };
  // Spokes need room between hub and body. A body of 10.0005 around a hub of 10 counts as none,
  // and spoke counts of 0, −3 and 100000 are refused too, while the hub is still drawn.
  for (const Case& c :
       {Case{4, 10}, Case{4, 10.0005}, Case{0, 50}, Case{-3, 50}, Case{100000, 50}}) {
    SCOPED_TRACE(testing::Message() << c.Spokes << " spokes, body " << c.Body);
    RollerRings[1].SpokeCount = c.Spokes;
    DrawHub(0, c.Body);
    EXPECT_EQ(Canvas.Count(CanvasOp::Ellipse), 1u) << "the hub";
    EXPECT_EQ(Canvas.Count(CanvasOp::Polygon), 0u);
    EXPECT_EQ(Canvas.Count(CanvasOp::Line), 0u);
  }
}

TEST_F(HubTest, RingsOutsideTheArrayAndWildValuesDrawNothingWild) {
  RollerRings[1].SpokeCount = 4;
  for (const int index : {0, -2, MaxRollerRings + 1})
    DrawRollerRing(Canvas, index, 0, 0, 60, 50, 0);
  // Checked before the loop, since DrawHub clears the record and then draws with a valid ring
  // number.
  EXPECT_TRUE(Canvas.Ops.empty());
  for (const auto& [hub, body, angle] :
       {std::tuple{kNaN, 50.0, 0.0}, std::tuple{10.0, kInf, 0.0}, std::tuple{10.0, 50.0, kNaN},
        std::tuple{kInf, 50.0, 0.0}}) {
    RollerRings[1].HubRadius = hub;
    DrawHub(angle, body);
    ExpectNothingWild();
  }
}

// [SECTION] Hole circles and hubs in the drawing pass

TEST_F(RenderTest, PocketBandAndSpokesAreDrawnInTheGearsFill) {
  const int g = AddGear(60);
  // 60 teeth give a pitch radius of 30, and a body radius of 40 beyond it makes this a ring gear.
  // The holes at distance 36 with radius 1 lie between the two.
  Gears[g].BodyRadius = 40;  // a ring gear: the spokes go behind its teeth
  Gears[g].HoleCircle = 1;
  Gears[g].RollerRing = 1;
  HolePitchCount = 1;
  HolePitches[1] = {6, 6, 36, 1, -1, -1, 0, ""};
  RollerRingCount = 1;
  RollerRings[1].SpokeCount = 5;
  RollerRings[1].HubRadius = 5;
  RollerRings[1].SpokesBehind = true;
  Draw();
  const auto fill = FilledWith(kRed);
  std::size_t sectors = 0, spokes = 0;
  long firstSpoke = -1, firstTooth = -1;
  for (std::size_t i = 0; i < Canvas.Ops.size(); ++i) {
    const auto& op = Canvas.Ops[i];
    if (op.Kind != CanvasOp::Polygon || op.Brush.Color != kRed) continue;
    // Shapes in the same red are told apart by their points: 155 for a 60 degree sector, 24 for a
    // spoke and 10 for a tooth.
    if (op.Points.size() == 2 * 30 + 95) ++sectors;
    if (op.Points.size() == 24) {
      ++spokes;
      if (firstSpoke < 0) firstSpoke = static_cast<long>(i);
    }
    if (op.Points.size() == 10 && firstTooth < 0) firstTooth = static_cast<long>(i);
  }
  EXPECT_EQ(sectors, 6u);
  EXPECT_EQ(spokes, 5u);
  EXPECT_LT(firstSpoke, firstTooth) << "spokes behind the teeth";
  // Drawing must leave the model as it was, including the body radius used for the band and the
  // spokes.
  EXPECT_EQ(Gears[g].BodyRadius, 40);
}

}  // namespace
}  // namespace tavrix::test::RenderMembersTestFile
