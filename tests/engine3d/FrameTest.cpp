// The 3D window's renderer on the software GL: tick, viewport, projection, the frame's protocol
// with a model entry, the dispatch table and the export rules.
#include "engine3d/drawOpenGL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "TraceFixture.h"
#include "engine3d/GearboxDispatch.h"
#include "engine3d/ModelSequence.h"
#include "engine3d/PartParams.h"
#include "engine3d/PictureExport3D.h"
#include "engine3d/ViewControl.h"
#include "foundation/Angles.h"

namespace tavrix {
namespace FrameTestFile {

// [SECTION] Tick, counter, export rules

TEST(FrameTickTest, SwingClimbsTurnsAndFallsOverTwoHundredTicks) {
  // Swing, direction and time are globals that DrawTimerTick advances, so they are set here first.
  // Entry k of swing holds the value after tick k + 1.
  AnimationSwing = 0.0;
  SwingDirection = 1.0;
  AnimationTime = 0.0;
  std::vector<double> swing;
  for (int tick = 1; tick <= 202; ++tick) {
    DrawTimerTick();
    swing.push_back(AnimationSwing);
  }
  EXPECT_NEAR(swing[0], 0.01, 1e-12);
  // Index 99 is tick 100. A hundred additions of 0.01 end a hair above 1, so tick 101 is the one
  // that turns and gives 0.99.
  EXPECT_NEAR(swing[99], 1.0, 1e-9);
  EXPECT_GT(swing[99], 1.0);  // a rounding error above 1: the next tick turns
  EXPECT_NEAR(swing[100], 0.99, 1e-9);
  EXPECT_NEAR(swing[199], 0.0, 1e-9);
  EXPECT_LT(swing[199], 0.0);
  EXPECT_NEAR(swing[200], 0.01, 1e-9);  // tick 201 turns upwards: a period of 200 ticks
  // Each half is strictly monotone: a tick that left the swing standing at a turning point would
  // fail here.
  for (int k = 1; k < 100; ++k) EXPECT_GT(swing[k], swing[k - 1]);
  for (int k = 101; k < 200; ++k) EXPECT_LT(swing[k], swing[k - 1]);
  // The time doesn't turn with the swing. It gains 0.01 on each of the 202 ticks, which gives
  // 2.02.
  EXPECT_NEAR(AnimationTime, 2.02, 1e-9);
}

TEST(FrameTickTest, ModeCounterHasABlankBeforeCountsBelowTen) {
  // The blank follows the second number, not the first: 2 of 3 is padded, 2 of 10 is not.
  EXPECT_EQ(FormatModeCounter(2, 3), " 2/3");
  EXPECT_EQ(FormatModeCounter(2, 10), "2/10");
  EXPECT_EQ(FormatModeCounter(1, 0), " 1/0");
  EXPECT_EQ(FormatModeCounter(12, 12), "12/12");
}

TEST(PictureExportRuleTest, LimitAndOfferedName) {
  // The limit itself is still allowed. One pixel more is refused, and so is 3601 x 3200 =
  // 11,523,200.
  EXPECT_FALSE(PictureTooLarge(3600, 3200));  // exactly 11,520,000
  EXPECT_TRUE(PictureTooLarge(11'520'001, 1));
  EXPECT_TRUE(PictureTooLarge(3601, 3200));
  // Each row holds the given name, the extension of the chosen format and the expected name. Only
  // the last extension is cut, and only when it differs from the format's: x.tar.gz becomes x.tar.
  // A dot in a directory name doesn't count, and no extension is added.
  const std::array<std::array<const char*, 3>, 7> rows{{
      {"/tmp/x.bmp", "jpg", "/tmp/x"},
      {"/tmp/x.JPG", "jpg", "/tmp/x"},  // the test is exact, case included
      {"/tmp/x.jpg", "jpg", "/tmp/x.jpg"},
      {"/tmp/x", "bmp", "/tmp/x"},
      {"/tmp/a.b/x", "bmp", "/tmp/a.b/x"},
      {"", "bmp", ""},
      {"x.tar.gz", "bmp", "x.tar"},
  }};
  for (const auto& row : rows) EXPECT_EQ(OfferedFileName(row[0], row[1]), row[2]) << row[0];
}

// [SECTION] Viewport and projection

class FrameTest : public TraceFixture {
 protected:
  // The view, the sequence and the model table are globals that outlive a test, so each test
  // starts by setting them. The sequence is cleared before ResetView because ResetView takes the
  // start mode of the frame's model from it.
  void SetUp() override {
    ClearModelSequence();
    SetGearboxModels({});
    OrthographicProjection = false;
    ResetViewMatrix();
    ResetView(Frame);
    ShowResetView();
    Frame.Width = 300;
    Frame.Height = 200;
    HiddenLineMode = false;
  }
  // Clears the globals again, so that no later test finds this test's entries or its projection.
  void TearDown() override {
    SetGearboxModels({});
    ClearModelSequence();
    OrthographicProjection = false;
    ResetViewMatrix();
  }
  TFrame3D Frame;
};

// The viewport is set up when exactly one of the two holds: a forced resize or a waiting build. A
// resize that meets a waiting build does nothing and reports false, while a forced one in the
// delete state runs without counting as a build.
TEST_F(FrameTest, ViewportIsSetUpByABuildOrByAResizeWithoutOne) {
  struct Row {
    bool Force;
    int State;
    bool Runs;
  };
  constexpr Row rows[] = {{false, BuildStateCompile, true},
                          {true, BuildStateBuilt, true},
                          {false, BuildStateBuilt, false},
                          {true, BuildStateCompile, false},
                          {true, BuildStateDelete, true}};
  for (const Row& row : rows) {
    gl.ClearLog();
    GearboxBuildState = static_cast<std::uint8_t>(row.State);
    // Leftovers are planted on purpose: a chamfer size, a box that isn't empty and tracking
    // switched off. Only a build may clear them, so the checks below can tell a build from a plain
    // resize.
    ChamferSizes[1] = 7;
    BoundsMin = {0, 0, 0};
    BoundsMax = {1, 1, 1};
    BoundsTracking = false;
    const bool build = SetupViewport(Frame, row.Force, 0, 0, 320, 240);
    EXPECT_EQ(Calls(GlOp::Viewport).size(), row.Runs ? 1u : 0u) << row.Force << row.State;
    EXPECT_EQ(Calls(GlOp::Perspective).size(), row.Runs ? 1u : 0u);
    // The result says whether this was a build, not whether the viewport was set: the forced row
    // in the built state runs and still returns false.
    EXPECT_EQ(build, row.Runs && row.State == BuildStateCompile);
    // A build starts from fresh part records and an empty box, tracking.
    EXPECT_EQ(ChamferSizes[1] == 0, build);
    EXPECT_EQ(BoundsValid(), !build);
    EXPECT_EQ(BoundsTracking, build);
  }
  GearboxBuildState = BuildStateBuilt;
  // The log is cleared only at the start of a round, so it still holds the call of the last row, a
  // forced resize to 320 x 240.
  const auto perspective = Calls(GlOp::Perspective);
  ASSERT_FALSE(perspective.empty());
  EXPECT_DOUBLE_EQ(perspective.back().Args[0], 30.0);
  EXPECT_DOUBLE_EQ(perspective.back().Args[1], 320.0 / 240.0);
  EXPECT_DOUBLE_EQ(perspective.back().Args[2], 0.001);
  EXPECT_DOUBLE_EQ(perspective.back().Args[3], 327.68);
}

TEST_F(FrameTest, ProjectionFromTheBoxOrTheDistanceAndNeverFromAZeroHeight) {
  OrthographicProjection = true;
  // The box has a diagonal of 2, so half the height is 1 and half the width is 1 x 1.5 = 1.5.
  // Ortho's arguments are left, right, bottom, top, near and far.
  BoundsMin = {0, 0, 0};
  BoundsMax = {2, 0, 0};
  SetProjection(true, 30.0, 1.5, ZNear, ZFar);
  auto ortho = Calls(GlOp::Ortho);
  ASSERT_EQ(ortho.size(), 1u);
  EXPECT_EQ(ortho[0].Args, (std::array<double, 6>{-1.5, 1.5, -1, 1, 0, 4}));
  // With a box of no size the extent comes from the view distance. Half of 30 degrees is Pi / 12,
  // so a = tan(15 degrees) x -0.35, about -0.094. The distance is negative, so a has the sign of
  // the left edge, 2a at aspect 2, and the top edge is -a.
  BoundsMax = ZeroVec;
  ViewDistance = -0.35;
  SetProjection(true, 30.0, 2.0, ZNear, ZFar);
  // The log wasn't cleared in between, so the second projection is at index 1.
  ortho = Calls(GlOp::Ortho);
  const double a = std::tan(Pi / 12) * -0.35;
  EXPECT_NEAR(ortho[1].Args[0], 2 * a, 1e-12);
  EXPECT_NEAR(ortho[1].Args[3], -a, 1e-12);
  EXPECT_DOUBLE_EQ(ortho[1].Args[5], 0.32768);
  // Width over height would divide by zero here. The matrix must hold finite numbers all the same.
  Frame.Height = 0;
  OrthographicProjection = false;
  LoadProjection(Frame);
  for (float v : gl.Projection()) EXPECT_TRUE(std::isfinite(v));
}

// [SECTION] The frame's protocol with a model entry

struct FakeModel {
  // What one call of the entry found on arrival, noted before the entry changes any of it.
  struct Call {
    int State;
    int Mode;
    bool Tracking;
    bool BoxEmpty;
  };
  std::vector<Call> Calls;
  // The first of the two list names made by the latest build; a new build overwrites it.
  GLuint Lists = 0;
  int Modes = 3;
  // The corner opposite the origin. Triangle and box both come from it, so a test changes the
  // model's size by changing this.
  Vec3D Corner{1, 1, 1};
  std::set<GLuint> Live;  // lists made and not deleted
};
// The entry is a free function with no object to keep its record in, so the record is global and
// SetUp empties it.
FakeModel Fake;

void FakeEntry(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double, double) {
  // Must come first: the build branch below changes the state, the box and the tracking flag.
  Fake.Calls.push_back({BuildState, Mode, BoundsTracking, !BoundsValid()});
  GearboxModeCount = Fake.Modes;
  GearboxSupportsHiddenLine = true;
  // The mode is wrapped for the caption only, so Calls still shows the number that was really
  // passed, such as 5 with three modes.
  Caption = "Fake " + std::to_string(Mode % Fake.Modes);
  if (BuildState == BuildStateCompile) {
    // The state is a reference, so this is how the frame learns that the build is done and that
    // the next paint need not compile.
    BuildState = BuildStateBuilt;
    Fake.Lists = Gl().GenLists(2);
    Fake.Live.insert(Fake.Lists);
    Gl().NewList(Fake.Lists, GL_COMPILE);
    RecFillMode(HiddenLineMode ? 0 : 1);
    RecBegin(GL_TRIANGLES);
    RecVertexV(ZeroVec);
    RecVertexV(Fake.Corner);
    RecVertexV({0, Fake.Corner.Y, 0});
    RecEnd();
    Gl().EndList();
    // The model reports its own box, here from the origin to Corner, and then ends the tracking
    // that the build had begun.
    ExtendBounds(ZeroVec);
    ExtendBounds(Fake.Corner);
    BoundsTracking = false;
  }
  // Runs in every state, the delete call included, so it has to stand before the lists are
  // deleted.
  Gl().CallList(Fake.Lists);
  if (BuildState == BuildStateDelete) {
    // Both names from GenLists(2) go back, though Live follows only the first of the pair.
    Gl().DeleteLists(Fake.Lists, 2);
    Fake.Live.erase(Fake.Lists);
  }
}

class ProtocolTest : public FrameTest {
 protected:
  static constexpr int FakeId = 5000;
  static constexpr int OtherId = 5001;
  static constexpr int WrongFormId = 5002;  // its row names a variant, its entry has the standard form
  void SetUp() override {
    // The base class empties the model table, so the rows below must be set after it.
    FrameTest::SetUp();
    Fake = {};
    SetGearboxModels(std::array{StandardModel(FakeId, FakeEntry), StandardModel(OtherId, FakeEntry),
                                GearboxModelDat{WrongFormId, FakeEntry, nullptr, 1}});
    Frame.Tag = FakeId;
    // A caption no entry writes, so a changed one shows that the entry ran.
    Frame.Caption = "3D";
  }
  // One repaint: what the Qt window does in paintGL.
  void Paint() { PaintFrame(Frame); }
  // Counts the names in Live that GL still knows. A rebuild without a delete call before it would
  // leave the old list in both places and give 2.
  int LiveLists() const {
    int n = 0;
    for (GLuint list : Fake.Live) n += gl.ListCalls(list) != nullptr ? 1 : 0;
    return n;
  }
};

TEST_F(ProtocolTest, ABuildFrameCompilesAndTheNextShowsTheInitialView) {
  Paint();
  ASSERT_EQ(Fake.Calls.size(), 1u);
  EXPECT_EQ(Fake.Calls[0].State, BuildStateCompile);
  EXPECT_TRUE(Fake.Calls[0].Tracking);
  EXPECT_TRUE(Fake.Calls[0].BoxEmpty);
  EXPECT_EQ(GearboxBuildState, BuildStateBuilt);
  EXPECT_EQ(Frame.Caption, "Fake 0");
  EXPECT_EQ(Frame.ModeCaption, " 1/3");
  EXPECT_TRUE(Frame.ModeEnabled);
  EXPECT_TRUE(Frame.HiddenLineVisible);
  // The build frame was drawn unturned; the view turns −30 degrees about y afterwards.
  const auto built = Calls(GlOp::MultMatrix);
  ASSERT_FALSE(built.empty());
  TMatrix4 turn;
  // Axis y and -30 degrees in radians: the turn expected once the build frame is over.
  AxisAngleMatrix({0, 1, 0, 0}, turn, static_cast<float>(-30 * Pi / 180));
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(ViewMatrix[k], turn[k], 1e-6);
  gl.ClearLog();
  Paint();
  EXPECT_EQ(Fake.Calls.back().State, BuildStateBuilt);
  EXPECT_EQ(Calls(GlOp::Perspective).size(), 0u);  // no build: the projection stays
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(ViewMatrix[k], turn[k], 1e-6);  // applied once
  EXPECT_EQ(gl.GetError(), GL_NO_ERROR);
}

TEST_F(ProtocolTest, SmallInitialAnglesAreLeftOutAndATurnedViewKeepsItsTurn) {
  // Degrees about x, y and z. The turns of 1 and -1 degree are skipped, so only the 25 degrees
  // about z may show in the matrix.
  InitialViewAngles = {1.0, -1.0, 25.0};
  Paint();
  TMatrix4 turn;
  AxisAngleMatrix({0, 0, 1, 0}, turn, static_cast<float>(25 * Pi / 180));
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(ViewMatrix[k], turn[k], 1e-6);
  GearboxBuildState = BuildStateCompile;
  // The view no longer stands at its start, so the second build must not lay the initial angles
  // over it.
  RotateView(0, 10);
  const TMatrix4 before = ViewMatrix;
  Paint();
  EXPECT_EQ(ViewMatrix, before);
}

TEST_F(ProtocolTest, AStartModeBeyondTheCountIsPassedOnceThenZero) {
  // The count of 3 comes from the entry itself, so the first paint passes 5 unchecked. The frame
  // then sees that 5 is out of range and goes back to 0.
  Frame.ModeTag = 5;
  Paint();
  EXPECT_EQ(Fake.Calls[0].Mode, 5);
  EXPECT_EQ(Frame.ModeTag, 0);
  Paint();
  EXPECT_EQ(Fake.Calls[1].Mode, 0);
  // Stepping wraps at both ends: from 0 back to 2, and from 2 on to 0.
  StepDisplayMode(Frame, -1);
  EXPECT_EQ(Frame.ModeTag, 2);
  StepDisplayMode(Frame, 1);
  EXPECT_EQ(Frame.ModeTag, 0);
}

TEST_F(ProtocolTest, HiddenLineRebuildsAndLeavesNoListBehind) {
  Paint();
  for (int k = 0; k < 5; ++k) {
    HiddenLineMode = !HiddenLineMode;
    // The delete call must come before the state is set to compile. A build overwrites the stored
    // list name, and the old list could then no longer be deleted.
    DeleteModelLists(Frame);
    GearboxBuildState = BuildStateCompile;
    Paint();
    Paint();
    EXPECT_EQ(LiveLists(), 1);
  }
  std::vector<int> states;
  for (const auto& call : Fake.Calls) states.push_back(call.State);
  // The first paint compiles. Each round then adds a delete, a compile and a plain draw, so the
  // fifth call is the delete of round two.
  EXPECT_EQ(std::vector<int>(states.begin(), states.begin() + 5),
            (std::vector<int>{BuildStateCompile, BuildStateDelete, BuildStateCompile, BuildStateBuilt,
                              BuildStateDelete}));
  DeleteModelLists(Frame);
  EXPECT_EQ(LiveLists(), 0);
  EXPECT_EQ(GearboxBuildState, BuildStateDelete);
  EXPECT_EQ(gl.GetError(), GL_NO_ERROR);
}

TEST_F(ProtocolTest, AnIdWithoutEntryDrawsNoModelAndCountsNoMode) {
  Paint();
  for (const int id : {WrongFormId, 4242}) {  // a row without an entry of its form, and no row
    // Two ways to have no entry: a row whose entry has the wrong form, and no row at all. Both
    // must look the same to the window.
    Frame.Tag = id;
    Frame.ModeTag = 2;
    Paint();
    EXPECT_EQ(Fake.Calls.size(), 1u);
    EXPECT_EQ(Frame.Caption, "Fake 0");  // the last caption stays
    EXPECT_EQ(Frame.ModeCaption, " 1/0");
    EXPECT_FALSE(Frame.ModeEnabled);
    EXPECT_FALSE(Frame.HiddenLineVisible);
    EXPECT_EQ(Frame.ModeTag, 0);
  }
}

TEST_F(ProtocolTest, SteppingRemembersModesAndTheOrthographicViewFitsTheNewModel) {
  // The fourth argument is the start mode: slot 2 asks for mode 2, which ModeTag shows after the
  // step.
  AddModelToSequence(1, FakeId, 0, 0, 0);
  AddModelToSequence(2, OtherId, 0, 2, 0);
  OrthographicProjection = true;
  Paint();
  Paint();
  Frame.ModeTag = 1;
  PanX = 0.25;
  // Writes the mode in use into the sequence slot of the current model, before the step leaves it.
  RememberModelMode(Frame);
  const int k = StepModelSequence(1, Frame.Tag);
  ASSERT_EQ(k, 2);
  Fake.Corner = {10, 10, 10};  // the next model is ten times as large
  EnterSequenceEntry(Frame, k);
  // Entering a slot has the old model delete its lists; the new one is not built until the next
  // paint.
  EXPECT_EQ(Fake.Calls.back().State, BuildStateDelete);
  EXPECT_EQ(Frame.Tag, OtherId);
  EXPECT_EQ(Frame.ModeTag, 2);
  EXPECT_EQ(ViewMatrix, IdentityMatrix4);
  EXPECT_DOUBLE_EQ(PanX, 0.25);  // pan carries over
  GearboxBuildState = BuildStateCompile;
  Paint();
  // The projection already holds the new box: half its diagonal fills half the height.
  const double h = std::sqrt(300.0) / 2;
  // The diagonal of a box of side 10 is the root of 300, so h is about 8.66. Element 5 of an
  // orthographic matrix is 1 over half the height, about 0.115. The old box of side 1 would give
  // about 1.155.
  EXPECT_NEAR(gl.Projection()[5], 1.0 / h, 1e-6);
  EXPECT_EQ(ModelSequence.StartMode[1], 1);
  ResetView(Frame);
  // Back at the first model, a reset brings mode 1 from the sequence and clears the pan, which
  // entering a slot had kept.
  Frame.Tag = FakeId;
  ResetView(Frame);
  EXPECT_EQ(Frame.ModeTag, 1);
  EXPECT_EQ(PanX, 0.0);
}

TEST_F(ProtocolTest, OverlaysLeaveTheModelviewAsTheyFoundIt) {
  Frame.CoordSystem = true;
  Frame.BoundingBox = true;
  Frame.MarkCoord0 = true;
  Paint();
  gl.ClearLog();
  PanX = 0.05;
  Paint();
  EXPECT_GT(Calls(GlOp::Vertex).size(), 100u);  // arrows, box, zero lines
  // Kept before the calls below overwrite the modelview with the same product built by hand.
  GLMatrix expected = gl.Modelview();
  // The model's own call list ran under the frame's modelview.
  gl.MatrixMode(GL_MODELVIEW);
  gl.LoadIdentity();
  gl.Translatef(0.05f, 0.0f, static_cast<float>(ViewDistance));
  gl.MultMatrixf(ViewMatrix.data());
  // The centre of the box from the origin to (1, 1, 1). Given last, it acts first on a vertex:
  // centre to the origin, then the turn, then pan and distance.
  gl.Translatef(-0.5f, -0.5f, -0.5f);
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(gl.Modelview()[k], expected[k], 1e-6);
  // Depth 1 means that each matrix pushed for an overlay was popped again.
  EXPECT_EQ(gl.StackDepth(GL_MODELVIEW), 1);
  EXPECT_EQ(gl.GetError(), GL_NO_ERROR);
}

TEST_F(ProtocolTest, AGlErrorAfterAFrameBecomesTheCaption) {
  Paint();
  gl.PopMatrix();  // stack underflow, pending when the next frame ends
  Paint();
  // The entry writes its caption during the frame, and the error found at the end replaces it.
  // Reading the error also clears it, so the third paint is clean.
  EXPECT_EQ(Frame.Caption, gl.ErrorString(GL_STACK_UNDERFLOW));
  Paint();
  EXPECT_EQ(Frame.Caption, "Fake 0");  // the next frame's entry writes it again
}

// [SECTION] The dispatch table

struct SeenEntry {
  // The number of the entry that ran, the variant it was given and the caption it found on
  // arrival.
  int Entry;
  int Variant;
  std::string Caption;
};
// The test empties this before each case, so its size is the number of entries that case called.
std::vector<SeenEntry> Seen;

template <int N>
void NumberedStandard(std::uint8_t& BuildState, int, std::string& Caption, double Scale, double, double) {
  // This form gets no variant, so it notes StandardForm itself and both forms can be checked in
  // one column. The caption is noted before it is overwritten.
  Seen.push_back({N, StandardForm, Caption});
  EXPECT_DOUBLE_EQ(Scale, ModelEntryScale);
  BuildState = BuildStateBuilt;
  Caption = "standard " + std::to_string(N);
}
template <int N>
void NumberedVariant(std::uint8_t& BuildState, int, int Variant, double Scale, double, double, std::string& Caption) {
  // Here the variant is the one the dispatcher passed, so a wrong value from the table would show.
  Seen.push_back({N, Variant, Caption});
  EXPECT_DOUBLE_EQ(Scale, ModelEntryScale);
  BuildState = BuildStateBuilt;
  Caption = "variant " + std::to_string(N);
}

// A table of the models' kind: each id reaches its row's entry, in its row's form, with its row's
// variant, and hands back build state and caption; an id's first row counts; a row whose entry
// lacks the form it names, and an id without a row, call nothing.
TEST(DispatchTest, EachIdReachesTheEntryOfItsFirstRowInItsForm) {
  // Ids 11 and 12 share one entry and differ only in the variant. Id 2 names the standard form but
  // has only a variant entry, and id 3 is the reverse. The good second row of id 3 must not be
  // tried once its first row has failed.
  SetGearboxModels(std::array{
      StandardModel(1, NumberedStandard<1>),
      VariantModel(11, NumberedVariant<2>, 1),
      VariantModel(12, NumberedVariant<2>, 2),
      VariantModel(41, NumberedVariant<3>, 0),
      StandardModel(1, NumberedStandard<4>),           // a second row of id 1
      GearboxModelDat{2, nullptr, NumberedVariant<5>, StandardForm},
      GearboxModelDat{3, NumberedStandard<6>, nullptr, 1},
      GearboxModelDat{4, nullptr, nullptr, StandardForm},
      StandardModel(3, NumberedStandard<8>),           // behind a row of id 3 that calls nothing
  });
  // For a case without a call, Entry and Variant are placeholders that the loop never compares. Id
  // 41 shows that variant 0 is a variant like the others and not the standard form.
  const struct {
    int Id;
    bool Called;
    int Entry;
    int Variant;
    const char* Caption;
  } cases[] = {
      {1, true, 1, StandardForm, "standard 1"}, {11, true, 2, 1, "variant 2"}, {12, true, 2, 2, "variant 2"},
      {41, true, 3, 0, "variant 3"},            {2, false, 0, 0, "3D"},        {3, false, 0, 0, "3D"},
      {4, false, 0, 0, "3D"},                   {4242, false, 0, 0, "3D"},
  };
  for (const auto& c : cases) {
    Seen.clear();
    std::uint8_t state = BuildStateCompile;
    std::string caption = "3D";
    EXPECT_EQ(CallGearboxEntry(c.Id, state, 0, ModelEntryScale, 0, 0, caption), c.Called) << c.Id;
    EXPECT_EQ(caption, c.Caption) << c.Id;
    // Without a call the state stays at compile: the dispatcher itself must not report a build as
    // done.
    EXPECT_EQ(state, c.Called ? BuildStateBuilt : BuildStateCompile) << c.Id;
    ASSERT_EQ(Seen.size(), c.Called ? 1u : 0u) << c.Id;
    if (!c.Called) continue;
    EXPECT_EQ(Seen[0].Entry, c.Entry) << c.Id;
    EXPECT_EQ(Seen[0].Variant, c.Variant) << c.Id;
    EXPECT_EQ(Seen[0].Caption, "3D") << c.Id;  // the window's caption reaches the entry
  }
  // A new table replaces the old one whole.
  SetGearboxModels(std::array{VariantModel(12, NumberedVariant<7>, 5)});
  std::uint8_t state = BuildStateCompile;
  std::string caption;
  Seen.clear();
  EXPECT_FALSE(CallGearboxEntry(1, state, 0, ModelEntryScale, 0, 0, caption));
  EXPECT_TRUE(CallGearboxEntry(12, state, 0, ModelEntryScale, 0, 0, caption));
  // One record for the two calls above: id 1 went with the old table, and id 12 now leads to entry
  // 7 with variant 5.
  ASSERT_EQ(Seen.size(), 1u);
  EXPECT_EQ(Seen[0].Entry, 7);
  EXPECT_EQ(Seen[0].Variant, 5);
  SetGearboxModels({});
  EXPECT_FALSE(CallGearboxEntry(12, state, 0, ModelEntryScale, 0, 0, caption));
}

}  // namespace FrameTestFile
}  // namespace tavrix
