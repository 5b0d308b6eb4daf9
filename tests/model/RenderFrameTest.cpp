// The renderer frame on the recording canvas: view fitting and centring, device coordinates,
// background and frame by the 3D model slot, title lines, catalogue position, the detail width,
// the Wolf symbol and the picture refresh.
#include <cmath>
#include <limits>
#include <string>

#include "RenderFixture.h"

namespace tavrix::test::RenderFrameTestFile {
namespace {

// [SECTION] View fitting

void ExpectExtents(double XMin, double XMax, double YMin, double YMax) {
  // ViewExtents is shared state left behind by ComputeView, so a test has to call that first.
  EXPECT_NEAR(ViewExtents.XMin, XMin, 1e-9);
  EXPECT_NEAR(ViewExtents.XMax, XMax, 1e-9);
  EXPECT_NEAR(ViewExtents.YMin, YMin, 1e-9);
  EXPECT_NEAR(ViewExtents.YMax, YMax, 1e-9);
}

TEST_F(RenderTest, CentredViewOfAnOffCentreGearIsSymmetricAndSquare) {
  AddDisc(10, 5, Pi / 2);  // pitch radius 10 at (5, 0)
  ComputeView(700, 700, false);
  // The gear reaches from x = -5 to 15. A centred view takes the largest reach from the origin,
  // 15, and uses it in all four directions.
  ExpectExtents(-15, 15, -15, 15);
  // The scale is in tenths of a pixel per model unit: 98 % of 700 px is 6860 tenths, spread over
  // 30 units.
  EXPECT_NEAR(ViewScale, 700 * 9.8 / 30, 1e-9);
  EXPECT_NEAR(ViewOffset.X, 70, 1e-9);  // 2 % of the width split on both sides
  EXPECT_NEAR(ViewOffset.Y, 70, 1e-9);
}

TEST_F(RenderTest, RacksOfTwoThousandTeethStayOutOfTheView) {
  AddDisc(10, 5, Pi / 2);
  // A count of exactly 2000 already makes a rack. Taken as a gear, this one would widen the view
  // by a radius of 1000.
  AddGear(2000, 50);
  AddGear(2500, -80);
  ComputeView(700, 700, false);
  ExpectExtents(-15, 15, -15, 15);
}

TEST_F(RenderTest, UncentredViewFitsTheTighterDirectionAndCentresTheOther) {
  CentreOnOrigin = false;
  AddDisc(10, 5, Pi / 2);  // x −5..15, y −10..10
  ComputeView(600, 300, false);
  ExpectExtents(-5, 15, -10, 10);
  // Both spans are 20 units, so the height of 300 px decides the scale. The picture takes 20 · 147
  // = 2940 tenths each way; of the 6000 across, 3060 stay free, 1530 on each side.
  EXPECT_NEAR(ViewScale, 147, 1e-9);  // min(600, 300)·9.8/20
  EXPECT_NEAR(ViewOffset.X, (6000 - 20 * 147) / 2.0, 1e-9);
  EXPECT_NEAR(ViewOffset.Y, 30, 1e-9);
  Picture = {3, 4, 600, 300};
  // The left edge of the extents lands on the view offset plus the picture's own corner, 3 px or
  // 30 tenths across and 4 px or 40 tenths down.
  EXPECT_EQ(WorldToDeviceX(-5), 1530 + 30);
  EXPECT_EQ(WorldToDeviceY(-10), 30 + 40);
}

TEST_F(RenderTest, ViewFollowsTheParentsOrbitButNotTheGearsOwn) {
  CentreOnOrigin = false;
  const int arm = AddDisc(1, 10, 0);  // placed at (0, 10), turned on its orbit to (10, 0)
  // The arm counts for the view at its unturned place, x -1..1 and y 9..11. Its child sits at the
  // turned centre (10, 0), x 9..11 and y -1..1. Together they span -1..11 on both axes.
  Gears[arm].OrbitAngle = Pi / 2;
  AddDisc(1, 0, 0, arm);  // sits on the turned centre
  ComputeView(700, 700, false);
  ExpectExtents(-1, 11, -1, 11);
}

TEST_F(RenderTest, AddendumAndBodyRadiusWidenTheView) {
  CentreOnOrigin = false;
  AddGear(20);  // pitch radius 10, teeth shown: 11
  ComputeView(700, 700, false);
  ExpectExtents(-11, 11, -11, 11);
  const int ring = AddDisc(10);
  // A body radius beyond the tooth tips takes over: 14 against the 11 that the first gear needs.
  Gears[ring].BodyRadius = 14;
  ComputeView(700, 700, false);
  ExpectExtents(-14, 14, -14, 14);
}

TEST_F(RenderTest, ArmGuidesWidenTheCentredViewAfterwards) {
  AddDisc(10);
  ArmCount = 2;
  Arms[1].Gear = 1;
  // Guide points widen the view by themselves plus 1 unit, after the centring to ±10. So 20 moves
  // the right edge to 21 while the left stays at -10, and the point at y = -4 is inside already.
  Arms[1].GuidePoints[1] = {20, 0};
  Arms[1].GuidePoints[2] = {0, -4};
  Arms[2].GuidePoints[1] = {100, 100};  // no gear: ignored
  ComputeView(700, 700, false);
  ExpectExtents(-10, 21, -10, 10);
}

TEST_F(RenderTest, WolfViewIsFixed) {
  AddDisc(100);
  // The Wolf flag sets the extents without looking at the gears, so the disc of radius 100 has no
  // effect. The scale is 500 · 9.8 / 5 = 980.
  ComputeView(500, 500, true);
  ExpectExtents(-2.5, 2.5, -2.5, 2.5);
  EXPECT_NEAR(ViewScale, 980, 1e-9);
}

TEST_F(RenderTest, DeviceCoordinatesOfWildValuesAreIndefinite) {
  AddDisc(10);
  ComputeView(700, 700, false);
  Picture = {0, 0, 700, 700};
  // A result that does not fit a 32-bit integer gives this marker value, since converting such a
  // double to an integer is undefined in C++.
  EXPECT_EQ(WorldToDeviceX(std::nan("")), IndefiniteTenths);
  EXPECT_EQ(WorldToDeviceY(std::numeric_limits<double>::infinity()), IndefiniteTenths);
  EXPECT_EQ(WorldToDeviceX(1e12), IndefiniteTenths);
  Picture.Left = std::numeric_limits<int>::max();  // 10·Left is past 32 bits
  EXPECT_EQ(WorldToDeviceX(0), IndefiniteTenths);
  // The marker survives later shifts, so a wild coordinate cannot turn into a plausible one. A
  // shift that would overflow gives the marker too.
  EXPECT_EQ(ShiftCoordinate(IndefiniteTenths, 5), IndefiniteTenths);
  EXPECT_EQ(ShiftCoordinate(std::numeric_limits<std::int32_t>::max(), 1), IndefiniteTenths);
  EXPECT_EQ(ShiftCoordinate(-7, 10), 3);
}

// [SECTION] Background and frame

struct BackgroundCase {
  const char* Name;
  int Model;          // ModelId of slot A
  TColor Background;  // BackgroundColor
  bool Wolf;
  // Without a gradient the whole picture is one fill, and Top and Bottom name the same colour.
  bool Gradient;
  TColor Top;     // first band (or the fill)
  TColor Bottom;  // last band
};

// A model in slot A reverses the shading, dark at the top instead of the bottom, and without a
// gradient leaves the dark tone. The Wolf picture runs from white to the background colour
// whatever the slot holds. On a white background both ends stay white.
constexpr BackgroundCase kBackgrounds[] = {
    {"plain", 0, kSilver, false, true, kSilver, 0x999999},
    {"3D model", 1010, kSilver, false, true, 0x999999, kSilver},
    {"Wolf", 0, kSilver, true, true, kWhite, kSilver},
    {"Wolf with 3D model", 1010, kSilver, true, true, kWhite, kSilver},
    {"white", 0, kWhite, false, true, kWhite, kWhite},
    {"white with 3D model", 1010, kWhite, false, true, kWhite, kWhite},
    {"no gradient", 0, kSilver, false, false, kSilver, kSilver},
    {"no gradient, 3D model", 1010, kSilver, false, false, 0x999999, 0x999999},
};

TEST_F(RenderTest, BackgroundShadesByModelSlotWolfAndBackgroundColour) {
  for (const auto& c : kBackgrounds) {
    SCOPED_TRACE(c.Name);
    ModelId[SlotA] = c.Model;
    BackgroundColor = c.Background;
    GradientBackground = c.Gradient;
    Canvas.Clear();
    DrawPictureBackground(Canvas, {0, 0, 99, 199}, c.Wolf);
    const auto fills = Canvas.Only(CanvasOp::Polygon);
    ASSERT_FALSE(fills.empty());
    // Nothing but polygons may be recorded, so the first and last ops really are the outer bands.
    ASSERT_EQ(fills.size(), Canvas.Ops.size());
    EXPECT_EQ(fills.front().Brush.Color, c.Top);
    EXPECT_EQ(fills.back().Brush.Color, c.Bottom);
    // The rectangle runs from row 0 to 199 with the last row left out, which makes 199 bands.
    EXPECT_EQ(fills.size(), c.Gradient ? 199u : 1u);  // one band per pixel row
  }
}

TEST_F(RenderTest, FrameIsBlackAndGetsAGreyInnerFrameWithA3DModel) {
  DrawFrame(Canvas, {0, 0, 99, 49});
  auto lines = Canvas.Only(CanvasOp::Line);
  ASSERT_EQ(lines.size(), 4u);
  for (const auto& l : lines) EXPECT_EQ(l.Pen, (TPen{kBlack, 1, TPenStyle::psSolid}));
  EXPECT_EQ(lines[0].Points[0], (TPoint{0, 0}));
  // The second line ends in the bottom right corner, so the frame's far corner is the given (99,
  // 49) itself.
  EXPECT_EQ(lines[1].Points[1], (TPoint{99, 49}));

  Canvas.Clear();
  ModelId[SlotA] = 1010;
  DrawFrame(Canvas, {0, 0, 99, 49});
  lines = Canvas.Only(CanvasOp::Line);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[4].Pen.Color, kGrey);
  // The inner frame lies one pixel inside the outer one on each side: (1, 1) to (98, 48) within
  // (0, 0) to (99, 49).
  EXPECT_EQ(lines[4].Points[0], (TPoint{1, 1}));
  EXPECT_EQ(lines[5].Points[1], (TPoint{98, 48}));
  // Whatever is drawn next without setting a pen colour comes out grey. The Wolf symbol relies on
  // this state, as SymbolTakesTheGreyPenOfTheInnerFrame shows.
  EXPECT_EQ(Canvas.Pen.Color, kGrey) << "the pen keeps the inner frame's colour";
}

TEST_F(RenderTest, SlotBAloneNeitherShadesNorFrames) {
  ModelId[SlotB] = 1010;
  AddDisc(10);
  Draw();
  // The first op is the top band of the background. Silver there means the plain shading, which a
  // model in slot A would have reversed.
  EXPECT_EQ(Canvas.Ops.front().Brush.Color, kSilver);
  EXPECT_TRUE(LinesIn(kGrey).empty());
}

TEST_F(RenderTest, ContrastColourIsGreyOnWhiteOnly) {
  EXPECT_EQ(ContrastColor(), kWhite);
  BackgroundColor = kWhite;
  // White would not show on a white background, so silver takes its place.
  EXPECT_EQ(ContrastColor(), kSilver);
}

// [SECTION] Captions

class TitleTest : public RenderTest {
 protected:
  // DrawTitleLines is called directly here and places its text by Picture. The base set-up resets
  // the model first, so the picture is set after it.
  void SetUp() override {
    RenderTest::SetUp();
    Picture = {0, 0, 700, 700};
  }
  // (text, bold, x, y) of every text drawn.
  struct Title {
    std::string Text;
    bool Bold;
    TPoint At;
  };
  // Clearing the canvas first lets a test call this again after changing TitleLines and see the
  // new texts alone.
  std::vector<Title> Titles() {
    Canvas.Clear();
    DrawTitleLines(Canvas);
    std::vector<Title> titles;
    for (const auto& op : Canvas.Only(CanvasOp::Text))
      titles.push_back({op.Text, op.Font.Bold, op.Points[0]});
    return titles;
  }
};

TEST_F(TitleTest, FirstLineBoldTheOthersRegularOneLineHeightApart) {
  TitleLines = {"Planetary set", "i = -2.000", "", "Ring fixed"};
  const auto titles = Titles();
  ASSERT_EQ(titles.size(), 3u);
  // h = Round(12 / 2) = 6: x = h, lines 2h apart; the empty line takes no room.
  EXPECT_EQ(titles[0].Text, "Planetary set");
  EXPECT_TRUE(titles[0].Bold);
  EXPECT_EQ(titles[0].At, (TPoint{6, 6}));
  EXPECT_FALSE(titles[1].Bold);
  EXPECT_EQ(titles[1].At, (TPoint{6, 18}));
  EXPECT_EQ(titles[2].Text, "Ring fixed");
  EXPECT_FALSE(titles[2].Bold);
  EXPECT_EQ(titles[2].At, (TPoint{6, 30}));
  // A clear brush keeps the text from painting a box over the shaded background.
  EXPECT_EQ(Canvas.Ops[0].Brush.Style, TBrushStyle::bsClear);
  EXPECT_EQ(Canvas.Ops[0].Font.Color, kBlack);
}

TEST_F(TitleTest, AFirstLineTooWideForBoldIsRegular) {
  // From x = 6, 99 bold characters of 7 px end at 699 and fit the 700 px; 100 end at 706.
  TitleLines = {std::string(100, 'x'), "second", "", ""};
  auto titles = Titles();
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_FALSE(titles[0].Bold);
  TitleLines[0] = std::string(99, 'x');
  titles = Titles();
  EXPECT_TRUE(titles[0].Bold);
}

TEST_F(TitleTest, NoTitlesWithoutLinesZeroAndOne) {
  TitleLines = {"", "", "third", "fourth"};
  EXPECT_TRUE(Titles().empty());
  TitleLines = {"", "second", "third", ""};
  const auto titles = Titles();
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_FALSE(titles[0].Bold) << "line 1 is regular even when it comes first";
  EXPECT_EQ(titles[0].At, (TPoint{6, 6}));
}

class PositionTest : public TitleTest {
 protected:
  RecordedOp Position(int Entry, int Variant) {
    Canvas.Clear();
    DrawCataloguePosition(Canvas, Entry, Variant, 49);
    const auto texts = Canvas.Only(CanvasOp::Text);
    EXPECT_EQ(texts.size(), 1u);
    // The check above does not stop the function, so an empty list has to be caught before its
    // first element is read.
    return texts.empty() ? RecordedOp{} : texts[0];
  }
};

TEST_F(PositionTest, EntryLetterAndCountBottomRight) {
  // The third number is how many variants the entry has. With one, no letter is shown; otherwise
  // variant 1 is a, so variant 3 of entry 3 reads 3c.
  Catalogue[7] = {100, 1, 1};
  Catalogue[3] = {10, 1, 4};
  Catalogue[12] = {20, 1, 2};
  const RecordedOp single = Position(7, 1);
  EXPECT_EQ(single.Text, "7/49");
  EXPECT_TRUE(single.Font.Bold);
  // 4 bold characters of 7 px, h = 6: x = 700 − 28 − 6, y = 700 − 18.
  EXPECT_EQ(single.Points[0], (TPoint{666, 682}));
  EXPECT_EQ(Position(3, 3).Text, "3c/49");
  EXPECT_EQ(Position(12, 2).Text, "12b/49");
}

TEST_F(PositionTest, EntriesAndVariantsOutsideTheCatalogueStillGiveText) {
  Catalogue[1] = {10, 1, 4};
  // There is no catalogue record to ask for variants here, so the bare number is written without a
  // letter.
  EXPECT_EQ(Position(400, 1).Text, "400/49");
  EXPECT_EQ(Position(-1, 1).Text, "-1/49");
  // The start-up's variant 99: the single-byte character 'a' + 98, written as UTF-8.
  EXPECT_EQ(Position(1, 99).Text, "1\xC3\x83/49");
}

// [SECTION] The detail width

struct DetailCase {
  int Width;
  int Carriers;         // CarrierCount
  bool Captions;        // titles, position and labels drawn
  int CarrierPenWidth;  // of carrier 1
};

// 294 px is the first width with captions. From there on the carrier keeps its own pen width,
// whatever the number of carriers.
constexpr DetailCase kDetails[] = {
    {293, 1, false, 2},   // thin carriers are raised to 2 ...
    {293, 51, false, 1},  // ... unless there are more than 50
    {294, 1, true, 5},
    {294, 51, true, 5},
};

TEST_F(RenderTest, WidthDecidesCaptionsLabelsAndCarrierWidth) {
  for (const auto& c : kDetails) {
    SCOPED_TRACE(testing::Message() << c.Width << " px, " << c.Carriers << " carriers");
    // Gears, counts and titles of the previous case would otherwise add up, so the model is reset
    // before anything is set.
    ResetModel(true);
    Form.Tags[static_cast<int>(MenuItem::CarrierItem)] = 1;
    Form.Tags[static_cast<int>(MenuItem::NumberItem)] = 1;
    Form.Tags[static_cast<int>(MenuItem::TypeItem)] = 2;
    Form.Tags[static_cast<int>(MenuItem::VariantItem)] = 1;
    CatalogueCount = 5;
    TitleLines[0] = "Title";
    AddGear(40);
    AddGear(20, 30, Pi / 2);
    CarrierCount = c.Carriers;
    // Carrier 1 alone is filled in. A count of 51 switches the width rule, yet a single white line
    // is still expected.
    Carriers[1] = {1, 2, 71, 5, 0, kWhite, ""};
    Draw(c.Width);
    const auto texts = Texts();
    if (c.Captions) {
      // Texts come in drawing order: the tooth counts of the gears first, then the title, then the
      // position built from the TypeItem tag and CatalogueCount.
      EXPECT_EQ(texts, (std::vector<std::string>{"40", "20", "Title", "2/5"}));
    } else {
      EXPECT_TRUE(texts.empty());
    }
    const auto carrier = LinesIn(kWhite);
    ASSERT_EQ(carrier.size(), 1u);
    EXPECT_EQ(carrier[0].Pen.Width, c.CarrierPenWidth);
  }
}

TEST_F(RenderTest, NoCaptionsWithoutGearsOrWhenNotAsked) {
  TitleLines[0] = "Title";
  Draw(700);
  EXPECT_TRUE(Texts().empty()) << "no gears: not detailed";
  AddGear(20);
  Draw(700, false);
  EXPECT_TRUE(Texts().empty());
  Draw(700, true);
  EXPECT_EQ(Texts().size(), 2u);
}

TEST_F(RenderTest, EveryPictureRefreshesTheMainImage) {
  AddGear(20);
  Draw(700);
  Draw(100);
  // A Wolf picture refreshes the image as well, and so does the 100 px one without captions.
  DrawGearTrain(Canvas, 0, 0, 300, 300, true, true);
  EXPECT_EQ(Form.RefreshCount, 3);
  MainForm = nullptr;
  Draw(700);  // no window: nothing to refresh, nothing breaks
}

// [SECTION] Wolf symbol

class WolfTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    AddGear(20);
    WolfSymbolCount = 1;
    // Shafts are numbered from 1, so entry 0 stays blank. By the numbers below, S is the drive
    // shaft, H the short one and C the fixed one.
    WolfSymbols[1].ShaftNames = {"", "S", "H", "C"};
    WolfSymbols[1].DriveShaft = 1;
    WolfSymbols[1].FixedShaft = 3;
    WolfSymbols[1].ShortShaft = 2;
    Curves[1] = CurveReset;
    // If the gear train were drawn, gear 1 would trace this curve. Its point count therefore shows
    // whether the Wolf picture left the train out.
    Gears[1].TracedCurve = 1;
  }
  void DrawWolf() {
    Canvas.Clear();
    DrawGearTrain(Canvas, 0, 0, 500, 500, true, true);
  }
  // Centre of the text op showing Name, in pixels.
  TPoint NameCentre(const std::string& Name) {
    for (const auto& op : Canvas.Only(CanvasOp::Text))
      if (op.Text == Name) {
        // The recorded point is the top left of the text, so half the text's width and height lead
        // to its centre.
        const int w = static_cast<int>(Name.size()) * RecordingCanvas::CharWidth(op.Font);
        return {op.Points[0].X + w / 2,
                op.Points[0].Y + RecordingCanvas::TextHeightOf(op.Font) / 2};
      }
    ADD_FAILURE() << "no text " << Name;
    return {};
  }
};

TEST_F(WolfTest, ShaftsPointLeftUpRightDownRightAndMirrorWithOrientationZero) {
  WolfSymbols[1].Orientation = 1;
  DrawWolf();
  TPoint s = NameCentre("S"), h = NameCentre("H"), c = NameCentre("C");
  EXPECT_LT(s.X, 200);
  // Pixel rows count downwards, so a small y means up: H lies upper right and C lower right of the
  // centre at (250, 250).
  EXPECT_NEAR(s.Y, 250, 2);
  EXPECT_GT(h.X, 250);
  EXPECT_LT(h.Y, 200);
  EXPECT_GT(c.X, 250);
  EXPECT_GT(c.Y, 300);

  WolfSymbols[1].Orientation = 0;
  DrawWolf();
  const TPoint ms = NameCentre("S"), mh = NameCentre("H"), mc = NameCentre("C");
  // Mirroring turns x into 500 - x and leaves y alone. Two pixels of slack absorb rounding.
  EXPECT_NEAR(ms.X, 500 - s.X, 2);
  EXPECT_NEAR(ms.Y, s.Y, 2);
  EXPECT_NEAR(mh.X, 500 - h.X, 2);
  EXPECT_NEAR(mh.Y, h.Y, 2);
  EXPECT_NEAR(mc.X, 500 - c.X, 2);
  EXPECT_NEAR(mc.Y, c.Y, 2);
}

TEST_F(WolfTest, CircleDoubledDriveShaftHatchedFixedShaftAndBigBoldNames) {
  DrawWolf();
  int wide = 0, thin = 0;
  for (const auto& op : Canvas.Only(CanvasOp::Line)) {
    EXPECT_EQ(op.Pen.Color, kBlack);
    (op.Pen.Width == 3 ? wide : thin) += 1;
  }
  // 180 chords; shafts 2 + 1 + 1 and three end bars; four hatch strokes and the frame.
  EXPECT_EQ(wide, 180 + 4 + 3);
  EXPECT_EQ(thin, 4 + 4);
  for (const auto& op : Canvas.Only(CanvasOp::Text)) {
    EXPECT_EQ(op.Font.Size, 16);
    EXPECT_TRUE(op.Font.Bold);
    EXPECT_EQ(op.Brush.Style, TBrushStyle::bsClear);
  }
  EXPECT_EQ(Canvas.Font.Size, 8) << "the font size is restored";
  EXPECT_EQ(Canvas.Brush.Style, TBrushStyle::bsSolid);
  EXPECT_EQ(Texts().size(), 3u) << "no title lines or position in a Wolf picture";
  EXPECT_EQ(Curves[1].PointCount, 0) << "the gear train is not drawn";
}

TEST_F(WolfTest, SymbolTakesTheGreyPenOfTheInnerFrame) {
  ModelId[SlotA] = 1010;
  DrawWolf();
  const auto grey = LinesIn(kGrey);
  // The inner frame adds four grey lines to the symbol's 191, while the outer frame stays black
  // and is not counted: 195 in all.
  EXPECT_EQ(grey.size(), 4u + 180 + 4 + 3 + 4);
}

}  // namespace
}  // namespace tavrix::test::RenderFrameTestFile
