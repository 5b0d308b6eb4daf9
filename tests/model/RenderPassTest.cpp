// The drawing pass on the recording canvas: teeth, rims, discs and markers, gears that are not
// drawn, labels, carriers and their display rules, drawing order, section view, pocket bands,
// decorations, traced curves, CouplingActive, and wild values and references that draw nothing.
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "RenderFixture.h"
#include "foundation/Numeric.h"

namespace tavrix::test::RenderPassTestFile {
namespace {

// Distance of a pixel point from (350, 350), the centre of a 700-pixel picture centred on the
// origin.
double FromCentre(TPoint P) { return std::hypot(P.X - 350.0, P.Y - 350.0); }
// Its direction in the model's convention: a → (sin a, cos a).
double DirectionOf(TPoint P) { return std::atan2(P.X - 350.0, P.Y - 350.0); }

int Tag(MenuItem Item) { return static_cast<int>(Item); }

// [SECTION] Gear bodies

TEST_F(RenderTest, ToothedGearHasOnePolygonPerToothWithToothOneOnItsRotation) {
  AddGear(20);  // pitch radius 10, tip 11, root 8.75
  Draw();
  const auto teeth = TeethIn(kRed);
  ASSERT_EQ(teeth.size(), 20u);
  const double scale = ViewScale / 10;  // pixels per model unit
  const double foot = 8.75 * scale - 3;  // a disc's teeth stand on its body, 3 px inside the root
  for (const auto& tooth : teeth) {
    ASSERT_EQ(tooth.Points.size(), 7u);
    EXPECT_NEAR(FromCentre(tooth.Points[2]), 11 * scale, 1.0);    // a tip
    EXPECT_NEAR(FromCentre(tooth.Points[0]), 8.75 * scale, 1.0);  // a root
    EXPECT_NEAR(FromCentre(tooth.Points[5]), foot, 1.0);
    EXPECT_NEAR(FromCentre(tooth.Points[6]), foot, 1.0);
  }
  // The body, drawn first, joins the feet of all teeth: the first one's again at the end.
  const auto pieces = FilledWith(kRed);
  ASSERT_EQ(pieces.size(), 21u);
  ASSERT_EQ(pieces[0].Points.size(), 21u);
  for (std::size_t k = 0; k < 20; ++k) {
    EXPECT_EQ(pieces[0].Points[k], teeth[k].Points[6]) << k;
    EXPECT_EQ(pieces[0].Points[k + 1], teeth[k].Points[5]) << k;
  }
  // Spin 0 points down the screen; the tip flat of tooth 1 lies across it.
  EXPECT_EQ(teeth[0].Points[2].X + teeth[0].Points[3].X, 700);
  EXPECT_GT(teeth[0].Points[2].Y, 350);
  // Outline: four outer segments a tooth in OutlineColor; no body line on a disc. Plus the frame.
  EXPECT_EQ(LinesIn(kBlack).size(), 20u * 4 + 4);
}

TEST_F(RenderTest, ToothOneFollowsSpinAngleAndOffset) {
  const int g = AddGear(20);
  Gears[g].SpinAngle = 0.5;
  Gears[g].SpinOffset = 0.25;
  Draw();
  const auto teeth = TeethIn(kRed);
  ASSERT_EQ(teeth.size(), 20u);
  const double tipMiddle = (DirectionOf(teeth[0].Points[2]) + DirectionOf(teeth[0].Points[3])) / 2;
  EXPECT_NEAR(tipMiddle, 0.75, 0.01);
}

TEST_F(RenderTest, RingGearTeethPointInwardsWithABodyLine) {
  const int ring = AddRing(60);  // pitch radius 30, body 35
  Gears[ring].BodyLineColor = kBlue;
  Draw();
  const auto teeth = FilledWith(kRed);
  ASSERT_EQ(teeth.size(), 60u);
  const double scale = ViewScale / 10;
  EXPECT_NEAR(FromCentre(teeth[7].Points[2]), 29 * scale, 1.0);
  EXPECT_NEAR(FromCentre(teeth[7].Points[0]), 31.25 * scale, 1.0);
  EXPECT_NEAR(FromCentre(teeth[7].Points[5]), 35 * scale, 1.0);
  EXPECT_EQ(LinesIn(kBlue).size(), 60u * 4);
  EXPECT_EQ(Canvas.Pen.Color == kBlue, false) << "the pen goes back to the outline colour";
}

TEST_F(RenderTest, PulleyTeethGetWideFlatsOnlyAtAddendumPointOneFive) {
  const double q = 2 * Pi / 40 / 4;
  for (const auto& [addendum, pulleys, flat] :
       {std::tuple{0.15, true, 1.5 * q}, std::tuple{0.155, true, 1.5 * q},
        std::tuple{0.17, true, q}, std::tuple{0.15, false, q}}) {
    SCOPED_TRACE(testing::Message() << addendum << (pulleys ? " pulleys" : ""));
    ResetModel(true);
    const int g = AddGear(40);
    Gears[g].AddendumFactor = addendum;
    ToothedPulleys = pulleys;
    Draw();
    const auto teeth = TeethIn(kRed);
    ASSERT_EQ(teeth.size(), 40u);
    const double tipFlat = DirectionOf(teeth[10].Points[3]) - DirectionOf(teeth[10].Points[2]);
    EXPECT_NEAR(std::abs(tipFlat), flat, 0.006);
  }
}

TEST_F(RenderTest, HiddenTeethGiveAPlainRimOrAPlainDisc) {
  const int g = AddDisc(10);
  Draw();
  auto discs = Canvas.Only(CanvasOp::Ellipse);
  ASSERT_EQ(discs.size(), 1u);
  EXPECT_EQ(discs[0].Brush.Color, kRed);
  EXPECT_NEAR(discs[0].Points[1].X - 350, 10 * ViewScale / 10, 1.0);

  Gears[g].BodyRadius = 14;  // a plain ring between the pitch radius and the body
  Draw();
  EXPECT_TRUE(Canvas.Only(CanvasOp::Ellipse).empty());
  const auto rings = FilledWith(kRed);
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_EQ(rings[0].Points.size(), 2u * 61);
}

// The outline query must give the line the teeth are drawn on: a shaped gear's tips lie one
// addendum outside the waved pitch line, about the drawn (waved) centre.
TEST_F(RenderTest, DrawnOutlineQueryMatchesTheDrawnTipsOfWavedAndPlainGears) {
  struct Case {
    const char* What;
    double Distance;
    int Shaped;
    bool Waved;
  };
  constexpr Case kCases[] = {
      {"centred, modulated by itself", 0, 0, true},
      {"off centre, shape-modulated", 4, 1, true},
      {"off centre, centre distance waved", 4, 0, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.What);
    ResetModel(true);
    const int g = AddGear(30, c.Distance, 0.7);
    Gears[g].ModulationGear = g;
    Gears[g].ShapeModulated = c.Shaped;
    Gears[g].SpinAngle = 0.3;
    StyleRows[1] = {.Lobes = 3, .LobesGear2 = 3, .Amplitude = 1.5, .BodyAmplitude = 0};
    Draw();
    const auto teeth = TeethIn(kRed);
    ASSERT_EQ(teeth.size(), 30u);
    const Point2D centre = DrawnCentreOf(g);
    const double scale = ViewScale / 10;  // pixels per model unit
    const TPoint device = WorldToDevice(centre.X, centre.Y);  // tenths of a pixel
    const double ox = device.X / 10.0, oy = device.Y / 10.0;
    double spread = 0;
    for (const auto& tooth : teeth) {
      const TPoint tip = tooth.Points[2];
      const double phi = std::atan2(tip.X - ox, tip.Y - oy);  // y runs down
      const double r = std::hypot(tip.X - ox, tip.Y - oy) / scale;
      EXPECT_NEAR(r, DrawnPitchRadius(g, phi) + 1, 0.15);
      spread = std::max(spread, std::abs(DrawnPitchRadius(g, phi) - 15));
    }
    EXPECT_EQ(spread > 1, c.Waved);
  }
}

TEST_F(RenderTest, MarkerIsAOneToothSectorInTheSecondColour) {
  const int g = AddGear(20);
  Draw();
  const auto marker = FilledWith(kNavy);
  ASSERT_EQ(marker.size(), 1u);
  ASSERT_EQ(marker[0].Points.size(), 4u);
  // A disc's sector runs from its root circle to the centre, half a pitch either side of spin 0.
  EXPECT_NEAR(FromCentre(marker[0].Points[1]), 0, 1.0);
  EXPECT_NEAR(FromCentre(marker[0].Points[0]), 8.75 * ViewScale / 10, 1.0);
  EXPECT_NEAR(DirectionOf(marker[0].Points[0]), -Pi / 20, 0.01);
  EXPECT_NEAR(DirectionOf(marker[0].Points[3]), Pi / 20, 0.01);

  Gears[g].SecondColor = Gears[g].FillColor;  // takes part in no mesh: no marker
  Draw();
  EXPECT_EQ(TeethIn(kRed).size(), 20u);
  Gears[g].SecondColor = kNavy;
  Gears[g].ModulationGear = -150;  // special outlines below −100 have no marker
  Draw();
  EXPECT_TRUE(FilledWith(kNavy).empty());
}

TEST_F(RenderTest, GearWithoutColoursIsNotDrawnFeedsNoCurveButKeepsItsDecorations) {
  const int shown = AddGear(40);
  const int hidden = AddGear(20, 30, Pi / 2);
  Gears[hidden].FillColor = Gears[hidden].SecondColor = 0;
  Gears[hidden].TracedCurve = 1;
  Gears[hidden].Decorations[1] = 1;
  Gears[hidden].ArrowColors[1] = kGreen;
  Form.Tags[Tag(MenuItem::NumberItem)] = 1;
  Draw();
  EXPECT_EQ(TeethIn(kRed).size(), 40u) << "only the shown gear's teeth";
  EXPECT_EQ(Texts(), (std::vector<std::string>{"40", "0/0"}));
  EXPECT_EQ(Curves[1].PointCount, 0);
  EXPECT_FALSE(LinesIn(kGreen).empty()) << "the pitch circle as a centre line";
  (void)shown;
}

TEST_F(RenderTest, PocketBandMovesTheRimForTheDrawingOnly) {
  const int g = AddGear(60);  // pitch radius 30, no body
  Gears[g].HoleCircle = 1;
  HolePitchCount = 1;
  HolePitches[1].PocketDistance = 15;
  HolePitches[1].PocketRadius = 2;
  HolePitches[1].HoleCount = 0;  // the band itself is the members' drawing; here only the rim
  Draw();
  auto teeth = FilledWith(kRed);
  ASSERT_EQ(teeth.size(), 60u);
  // Body for the drawing: 15 + (1/2 + 2), a line there in the fill colour is left out.
  EXPECT_NEAR(FromCentre(teeth[0].Points[5]), 17.5 * ViewScale / 10, 1.0);
  EXPECT_EQ(LinesIn(kBlack).size(), 60u * 4 + 4);
  EXPECT_EQ(Gears[g].BodyRadius, 0);

  HolePitches[1].PocketDistance2 = 20;  // the second pocket pair lies farther out: it wins
  HolePitches[1].PocketRadius2 = 3;
  Draw();
  teeth = FilledWith(kRed);
  EXPECT_NEAR(FromCentre(teeth[0].Points[5]), 23.5 * ViewScale / 10, 1.0);
  EXPECT_EQ(Gears[g].BodyRadius, 0);
}

// [SECTION] Labels

struct LabelCase {
  const char* Name;
  bool Names;        // GearNamesItem on, else NumberItem on
  TColor Second;     // SecondColor
  TColor Number;     // NumberColor
  const char* Text;  // nullptr: no label
  TColor Font;       // font colour
};

constexpr LabelCase kLabels[] = {
    {"number on navy", false, kNavy, 0, "20", kGrey},
    {"number hidden by its colour", false, kNavy, kNavy, nullptr, 0},
    {"name despite the number colour", true, kNavy, kNavy, "Sun", kBlack},
    {"number on white", false, kWhite, 0, "20", kBlack},
    {"number on yellow", false, 0x00FFFF, 0, "20", kGrey},
    {"number on green", false, kGreen, 0, "20", kWhite},
};

TEST_F(RenderTest, LabelTextAndColourFollowTheSwitchesAndTheSecondColour) {
  for (const auto& c : kLabels) {
    SCOPED_TRACE(c.Name);
    ResetModel(true);
    const int g = AddGear(20);
    Gears[g].Name = "Sun";
    Gears[g].SecondColor = c.Second;
    Gears[g].NumberColor = c.Number;
    Form.Tags[Tag(MenuItem::NumberItem)] = c.Names ? 0 : 1;
    Form.Tags[Tag(MenuItem::GearNamesItem)] = c.Names ? 1 : 0;
    Draw(700, false);
    const auto texts = Canvas.Only(CanvasOp::Text);
    if (c.Text == nullptr) {
      EXPECT_TRUE(texts.empty());
      continue;
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, c.Text);
    EXPECT_EQ(texts[0].Font.Color, c.Font);
    EXPECT_TRUE(texts[0].Font.Bold);
    EXPECT_EQ(texts[0].Brush.Style, TBrushStyle::bsClear);
  }
}

TEST_F(RenderTest, LabelSitsOneTextHeightInsideThePitchCircle) {
  AddGear(20);
  Form.Tags[Tag(MenuItem::NumberItem)] = 1;
  Draw(700, false);
  const auto texts = Canvas.Only(CanvasOp::Text);
  ASSERT_EQ(texts.size(), 1u);
  // Text "20": 14 × 12 px, centred on the label point at r0 = 10 − 2·h5/scale below the centre.
  const double r0 = 10 - 2 * 60 / ViewScale;
  EXPECT_NEAR(texts[0].Points[0].X + 7, 350, 1);
  EXPECT_NEAR(texts[0].Points[0].Y + 6, 350 + r0 * ViewScale / 10, 1);
}

TEST_F(RenderTest, LabelPositionsOutsideTheTableUseTheDefaultRadius) {
  const int g = AddGear(20);
  Gears[g].BodyRadius = 4;
  Form.Tags[Tag(MenuItem::NumberItem)] = 1;
  auto labelAt = [&](int Position) {
    Gears[g].LabelPosition = Position;
    Draw(700, false);
    return Canvas.Only(CanvasOp::Text).at(0).Points[0];
  };
  const TPoint standard = labelAt(0);
  EXPECT_EQ(labelAt(12), standard);
  EXPECT_EQ(labelAt(-1), standard);
  EXPECT_NEAR(labelAt(1).Y + 6, 350 + 4 * ViewScale / 10, 1) << "position 1: the body radius";
}

TEST_F(RenderTest, NoLabelsWhenBothSwitchesAreOffOrTheColoursAgree) {
  const int g = AddGear(20);
  Draw(700, false);
  EXPECT_TRUE(Texts().empty());
  Form.Tags[Tag(MenuItem::NumberItem)] = 1;
  Gears[g].SecondColor = Gears[g].FillColor;
  Draw(700, false);
  EXPECT_TRUE(Texts().empty());
}

// [SECTION] Carriers

struct CarrierCase {
  const char* Name;
  int Width;       // picture width
  bool OnRequest;  // CarriersOnRequest
  int Switch;      // CarrierItem.Tag
  bool Traced;     // the planet feeds a traced curve
  bool Drawn;      // the arm is drawn
  TColor Colour;   // and in this colour
};

constexpr CarrierCase kCarriers[] = {
    {"large, switch off", 700, false, 0, false, false, 0},
    {"large, switch on", 700, false, 1, false, true, kWhite},
    {"small", 200, false, 0, false, true, kWhite},
    {"small, on request", 200, true, 0, false, false, 0},
    {"on request, switch on", 700, true, 1, false, true, kGrey},
    {"on request, traced end", 700, true, 0, true, true, kGrey},
    {"traced end without on request", 700, false, 0, true, false, 0},
};

TEST_F(RenderTest, CarriersFollowTheSwitchThePictureSizeAndOnRequest) {
  for (const auto& c : kCarriers) {
    SCOPED_TRACE(c.Name);
    ResetModel(true);
    ResetCurves();
    AddGear(20);
    const int planet = AddGear(20, 20, Pi / 2);
    if (c.Traced) Gears[planet].TracedCurve = 1;
    CarrierCount = 1;
    Carriers[1] = {1, planet, 71, 5, 0, kWhite, ""};
    CarriersOnRequest = c.OnRequest;
    Form.Tags[Tag(MenuItem::CarrierItem)] = c.Switch;
    Draw(c.Width);
    std::vector<RecordedOp> arms;
    for (const auto& op : Canvas.Only(CanvasOp::Line))
      if (op.Pen.Width >= 2) arms.push_back(op);
    ASSERT_EQ(arms.size(), c.Drawn ? 1u : 0u);
    if (!c.Drawn) continue;
    EXPECT_EQ(arms[0].Pen.Color, c.Colour);
    const auto joints = Canvas.Only(CanvasOp::Ellipse);
    int red = 0;
    for (const auto& j : joints) red += j.Brush.Color == kNavy && j.Pen.Color == kBlack;
    EXPECT_EQ(red, c.Traced ? 1 : 2) << "a traced end has no joint disc";
  }
}

TEST_F(RenderTest, CarrierJointsFollowTheEndMaskAndCarrierLabelsTheNamesSwitch) {
  AddGear(20);
  AddGear(20, 20, Pi / 2);
  CarrierCount = 1;
  Carriers[1] = {1, 2, 71, 5, 2, 0x00AA00, "Arm"};
  Form.Tags[Tag(MenuItem::CarrierItem)] = 1;
  Draw();
  // Only the GearB end: one ring in the arm's pen, one joint disc; radius 10·5 tenths.
  const auto joints = Canvas.Only(CanvasOp::Ellipse);
  ASSERT_EQ(joints.size(), 2u);
  EXPECT_EQ(joints[1].Points[1].X - joints[1].Points[0].X, 10);
  EXPECT_EQ(LinesIn(0x00AA00).size(), 1u) << "the thin coloured core";
  EXPECT_TRUE(Texts().size() == 1u) << "just the position: labels need the names switch";
  Form.Tags[Tag(MenuItem::GearNamesItem)] = 1;
  Draw();
  const auto texts = Canvas.Only(CanvasOp::Text);
  ASSERT_EQ(texts.size(), 4u);  // two gear names, the arm, the position
  EXPECT_EQ(texts[2].Text, "Arm");
  EXPECT_EQ(texts[2].Font.Color, kBlack);
  EXPECT_FALSE(CarrierJointShown(0, 1));
  EXPECT_FALSE(CarrierJointShown(MaxCarriers + 1, 1));
}

TEST_F(RenderTest, CarrierGearsShowOnlyWithCarriers) {
  const int disc = AddGear(40);
  Gears[disc].IsCarrierGear = true;
  Gears[disc].FillColor = kGreen;
  AddGear(20);
  for (const auto& [width, onSwitch, onRequest, shown] :
       {std::tuple{700, 0, false, false}, std::tuple{700, 1, false, true},
        std::tuple{200, 0, false, true}, std::tuple{200, 0, true, false}}) {
    SCOPED_TRACE(testing::Message() << width << " px, switch " << onSwitch);
    Form.Tags[Tag(MenuItem::CarrierItem)] = onSwitch;
    CarriersOnRequest = onRequest;
    Draw(width);
    EXPECT_EQ(TeethIn(kGreen).size(), shown ? 40u : 0u);
    EXPECT_EQ(TeethIn(kRed).size(), 20u);
  }
}

TEST_F(RenderTest, CarriersAreDrawnJustBeforeTheirLayerOrAtTheEnd) {
  AddGear(40);
  const int second = AddGear(20, 30, Pi / 2);
  Gears[second].FillColor = kGreen;
  const int third = AddGear(10, 30, -Pi / 2);
  Gears[third].FillColor = kBlue;
  CarrierCount = 3;
  Carriers[1] = {1, 2, 2, 5, 0, kWhite, ""};
  Carriers[2] = {1, 3, 71, 6, 0, kWhite, ""};
  Carriers[3] = {1, 3, 0, 7, 0, kWhite, ""};
  Form.Tags[Tag(MenuItem::CarrierItem)] = 1;
  Draw();
  auto lineOfWidth = [&](int W) {
    return FirstOp(
        [W](const RecordedOp& op) { return op.Kind == CanvasOp::Line && op.Pen.Width == W; });
  };
  auto fill = [](TColor Colour) {
    return [Colour](const RecordedOp& op) {
      return op.Kind == CanvasOp::Polygon && op.Brush.Color == Colour;
    };
  };
  EXPECT_GT(lineOfWidth(5), LastOp(fill(kRed)));
  EXPECT_LT(lineOfWidth(5), FirstOp(fill(kGreen)));
  EXPECT_GT(lineOfWidth(6), LastOp(fill(kBlue)));
  EXPECT_GT(lineOfWidth(7), lineOfWidth(6)) << "layer 0 goes with the final pass, in order";
}

// [SECTION] Section view

TEST_F(RenderTest, HatchedGearIsDrawnTwiceWithTheHatchShiftedInSectionView) {
  const int g = AddGear(20);
  Gears[g].Hatched = true;
  Gears[g].TracedCurve = 1;
  for (const auto& [user, example] : {std::pair{true, false}, std::pair{false, true}}) {
    ResetCurves();
    SectionView = user;
    SectionView2 = example;
    Draw();
    const auto teeth = TeethIn(kRed);
    ASSERT_EQ(teeth.size(), 40u);
    EXPECT_EQ(teeth[0].Brush.Style, TBrushStyle::bsDiagCross);
    EXPECT_EQ(teeth[0].BrushOrigin, (TPoint{4, 0}));
    EXPECT_EQ(teeth[20].BrushOrigin, (TPoint{8, 0}));
    EXPECT_EQ(FilledWith(kNavy).size(), 2u);
    EXPECT_EQ(Curves[1].Counter, 1) << "the curve is fed twice";
  }
  SectionView = SectionView2 = false;
  Draw();
  EXPECT_EQ(TeethIn(kRed).size(), 20u);
  EXPECT_EQ(TeethIn(kRed)[0].Brush.Style, TBrushStyle::bsSolid);
}

// [SECTION] Decorations

TEST_F(RenderTest, DecorationCodesFollowTheCarrierDisplay) {
  AddGear(20);
  for (const int carrierSwitch : {0, 1}) {
    Form.Tags[Tag(MenuItem::CarrierItem)] = carrierSwitch;
    Detailed = true;
    const bool shown = carrierSwitch > 0;
    EXPECT_FALSE(DecorationShown(0));
    EXPECT_TRUE(DecorationShown(1));
    EXPECT_EQ(DecorationShown(2), shown);
    EXPECT_EQ(DecorationShown(3), !shown);
    EXPECT_FALSE(DecorationShown(4));
    EXPECT_FALSE(DecorationShown(-1));
  }
}

TEST_F(RenderTest, DecorationsDrawPitchOrbitArmAndCrossLines) {
  constexpr TColor kPitch = 0x112233, kOrbit = 0x223344, kArm = 0x334455;
  AddGear(40);
  const int planet = AddGear(20, 30, Pi / 2);
  Gears[planet].Decorations = {0, 1, 1, 1, 1};
  Gears[planet].ArrowColors = {0, kPitch, kOrbit, kArm};
  Draw();
  EXPECT_GE(LinesIn(kPitch).size(), 12u);  // at least six dash-dot periods
  EXPECT_GE(LinesIn(kOrbit).size(), 12u);
  const auto arm = LinesIn(kArm);
  ASSERT_FALSE(arm.empty());
  // The arm line and the cross line both start at the parent's centre side.
  EXPECT_EQ(arm[0].Points[0], (TPoint{350, 350}));

  Gears[planet].Distance = 0;  // on the parent's axis: no orbit, no arm line
  Gears[planet].Decorations[4] = 0;
  Draw();
  EXPECT_FALSE(LinesIn(kPitch).empty());
  EXPECT_TRUE(LinesIn(kOrbit).empty());
  EXPECT_TRUE(LinesIn(kArm).empty());
}

// [SECTION] Traced curves

struct CurveStep {
  int Calls;  // AddCurvePoint calls since the reset
  int Current;
  int PointCount;
};

constexpr CurveStep kCurveSteps[] = {
    {1, 1, 1},
    {13, 1, 1},
    {14, 2, 2},
    {26, 2, 2},
    {27, 3, 3},
    {1 + 239 * 13, 240, 240},  // the ring is full
    {1 + 240 * 13, 2, 240},    // and wraps: vertex 1 takes vertex 240
};

TEST_F(RenderTest, CurveStartsAVertexEveryThirteenCallsAndWrapsAfter240) {
  int calls = 0;
  for (const auto& step : kCurveSteps) {
    SCOPED_TRACE(step.Calls);
    while (calls < step.Calls) {
      ++calls;
      AddCurvePoint(3, calls, -calls);
    }
    EXPECT_EQ(Curves[3].Current, step.Current);
    EXPECT_EQ(Curves[3].PointCount, step.PointCount);
    EXPECT_EQ(Curves[3].Points[step.Current].X, calls) << "the newest vertex follows the pen";
  }
  // Vertex 240 followed the pen through call 240·13, then became vertex 1.
  EXPECT_EQ(Curves[3].Points[1].X, 240 * 13);
  EXPECT_EQ(Curves[1].PointCount, 0) << "other curves untouched";
}

TEST_F(RenderTest, EveryPictureAddsOnePointOfTheDrawnCentre) {
  AddGear(40);
  const int planet = AddGear(20, 30, Pi / 2);
  Gears[planet].TracedCurve = 2;
  Gears[planet].OrbitAngle = -Pi / 2;  // drawn at (0, 30)
  Draw();
  EXPECT_EQ(Curves[2].PointCount, 1);
  EXPECT_NEAR(Curves[2].Points[1].X, 0, 1e-9);
  EXPECT_NEAR(Curves[2].Points[1].Y, 30, 1e-9);
  for (int frame = 2; frame <= 14; ++frame) Draw(100);  // small pictures feed the curve too
  EXPECT_EQ(Curves[2].Current, 2);
}

TEST_F(RenderTest, CurveIsDrawnWithoutTheJointFromNewestToOldest) {
  AddGear(20);
  CurveDat& curve = Curves[4];
  curve.PointCount = 5;
  curve.Current = 3;
  curve.Color = kGreen;
  for (int i = 1; i <= 5; ++i) curve.Points[i] = {i - 3.0, 0.5 * i};
  Draw();
  const auto lines = LinesIn(kGreen);
  ASSERT_EQ(lines.size(), 3u);  // 1–2, 2–3, then 4–5
  for (const auto& l : lines) EXPECT_EQ(l.Pen.Width, 2);
  auto pixel = [](const FloatPoint& P) {
    return TPoint{RoundInt(WorldToDeviceX(P.X) / 10.0), RoundInt(WorldToDeviceY(P.Y) / 10.0)};
  };
  EXPECT_EQ(lines[1].Points[1], pixel(curve.Points[3]));
  EXPECT_EQ(lines[2].Points[0], pixel(curve.Points[4]));
  EXPECT_EQ(lines[2].Points[1], pixel(curve.Points[5]));
}

TEST_F(RenderTest, CurvesGoUnderOrOverTheGears) {
  AddGear(20);
  Curves[1].PointCount = Curves[1].Current = 2;
  Curves[1].Color = kGreen;
  Curves[1].Points[2] = {5, 5};
  const auto curve = [](const RecordedOp& op) {
    return op.Kind == CanvasOp::Line && op.Pen.Color == kGreen;
  };
  const auto tooth = [](const RecordedOp& op) {
    return op.Kind == CanvasOp::Polygon && op.Brush.Color == kRed;
  };
  Draw();
  EXPECT_LT(FirstOp(curve), FirstOp(tooth));
  CurvesUnderGears = false;
  Draw();
  EXPECT_GT(FirstOp(curve), LastOp(tooth));
}

// [SECTION] CouplingActive

TEST_F(RenderTest, CouplingActiveTellsWhetherAGearHasACouplingDriver) {
  AddGear(20);
  const int follower = AddGear(20, 20, Pi / 2);
  CouplingActive = true;
  Draw();
  EXPECT_FALSE(CouplingActive) << "cleared by every pass";
  Gears[follower].CouplingDriver = 1;
  Draw();
  EXPECT_TRUE(CouplingActive);
  Gears[follower].FillColor = Gears[follower].SecondColor = 0;  // not drawn, still coupled
  Draw();
  EXPECT_TRUE(CouplingActive);
  Gears[follower].CouplingDriver = 0;
  Draw();
  EXPECT_FALSE(CouplingActive);
}

// [SECTION] Wild values and references

std::vector<std::vector<TPoint>> Shapes(const RecordingCanvas& C) {
  std::vector<std::vector<TPoint>> shapes;
  for (const auto& op : C.Ops) shapes.push_back(op.Points);
  return shapes;
}

TEST_F(RenderTest, NonFiniteGearsDrawNothing) {
  AddGear(40);
  Form.Tags[Tag(MenuItem::NumberItem)] = 1;
  Draw();
  const auto clean = Shapes(Canvas);
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  const int lost = AddGear(20, nan);
  Gears[lost].TracedCurve = 1;
  Gears[lost].Decorations = {0, 1, 1, 1, 0};
  AddGear(inf);
  AddGear(nan);
  const int spun = AddGear(20);
  Gears[spun].SpinAngle = inf;
  Gears[spun].FillColor = Gears[spun].SecondColor = 0;  // only its decorations would show
  Gears[spun].Decorations = {0, 0, 0, 0, 1};
  Draw();
  EXPECT_EQ(Shapes(Canvas), clean);
  EXPECT_EQ(Canvas.Count(CanvasOp::Polygon), 1 + 40u + 1 + 699);  // body, teeth, marker, background
  for (const auto& op : Canvas.Ops)
    for (const auto& p : op.Points) {
      EXPECT_LT(std::abs(p.X), 100000);
      EXPECT_LT(std::abs(p.Y), 100000);
    }
  Draw();  // the NaN vertex of curve 1 draws no line
  EXPECT_EQ(Curves[1].PointCount, 1);
  EXPECT_EQ(Shapes(Canvas), clean);
}

TEST_F(RenderTest, OverflowingSizesDrawNothingAndBreakNothing) {
  const int g = AddGear(1999);
  Gears[g].Module = 1e308;  // pitch radius overflows to infinity
  const int far = AddGear(20, 1e300);
  Gears[far].Decorations = {0, 1, 1, 1, 1};
  CarrierCount = 1;
  Carriers[1] = {g, far, 71, 5, 0, kGreen, "x"};
  Form.Tags[Tag(MenuItem::CarrierItem)] = 1;
  Form.Tags[Tag(MenuItem::GearNamesItem)] = 1;
  Draw();
  EXPECT_EQ(Canvas.Count(CanvasOp::Polygon), 699u) << "the background bands only";
}

TEST_F(RenderTest, ReferencesOutsideTheirArraysAreIgnored) {
  const int g = AddGear(20);
  Gears[g].StyleRow = 7;
  Gears[g].HoleCircle = 9;
  Gears[g].RollerRing = -2;
  Gears[g].TracedCurve = 20;
  Gears[g].ModulationGear = 99;
  Gears[g].Parent = 500;
  const int rotor = AddGear(30, 5);
  Gears[rotor].FillColor = kGreen;
  Gears[rotor].ModulationGear = -201;
  Gears[rotor].BodyRadius = 20;
  CurveTables.CurveGearPair = {0, 1, 99};
  CarrierCount = 2;
  Carriers[1] = {90, 95, 71, 5, 0, kWhite, ""};
  Carriers[2] = {1, -4, 71, 5, 0, kWhite, ""};
  Form.Tags[Tag(MenuItem::CarrierItem)] = 1;
  Form.Tags[Tag(MenuItem::TypeItem)] = 1000;
  const auto before = Curves;
  Draw();
  EXPECT_EQ(FilledWith(kRed).size(), 20u);
  for (int k = 1; k <= MaxCurves; ++k) EXPECT_EQ(Curves[k].PointCount, before[k].PointCount);
  EXPECT_EQ(Texts().back(), "1000/0");
  AddCurvePoint(0, 1, 1);
  AddCurvePoint(MaxCurves + 1, 1, 1);
  DrawCurve(Canvas, -3);
  Curves[5].Counter = 0;  // a definition's stray counter: the vertex it names is 0
  AddCurvePoint(5, 1, 1);
  EXPECT_EQ(Curves[5].Points[0].X, 0);
}

}  // namespace
}  // namespace tavrix::test::RenderPassTestFile
