/*
 * Exercises the view state, which lives in globals: the matrix with its axes, the pan, the
 * distance, the zoom and the projection flag. Presets, drags, centring and the projection switch
 * all change that state, and the tests read it back directly. Drags depend on order, because
 * StartDrag sets the reference point and each DragTo measures from the position before it.
 */
#include "engine3d/ViewControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine3d/jvOpenGL.h"
#include "foundation/Angles.h"

namespace tavrix {
namespace ViewControlTestFile {

constexpr float Deg = static_cast<float>(Pi / 180.0);

class ViewControlTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetViewMatrix();
    PanX = PanY = 0.0;
    ViewDistance = StartViewDistance;
    OrthographicProjection = false;
    BoundsMin = BoundsMax = ZeroVec;
  }
  // The state is global, so it is put back after the test too, for tests outside this fixture.
  void TearDown() override { SetUp(); }

  // Axis is 0, 1 or 2 for x, y or z, and the angle goes to AxisAngleMatrix in radians.
  static TMatrix4 Turn(int Axis, float Degrees) {
    TVector4 axis{0, 0, 0, 0};
    axis[Axis] = 1.0f;
    TMatrix4 m;
    AxisAngleMatrix(axis, m, Degrees * Deg);
    return m;
  }
  static void ExpectMatrix(const TMatrix4& Actual, const TMatrix4& Expected, float Tolerance = 1e-5f) {
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(Actual[k], Expected[k], Tolerance) << "element " << k;
  }
};

TEST_F(ViewControlTest, PresetsTurnZThenYThenX) {
  SetView(0, 0, 0);
  ExpectMatrix(ViewMatrix, IdentityMatrix4);
  SetView(0, 0, 90);
  ExpectMatrix(ViewMatrix, Turn(2, 90));
  SetView(90, 270, 0);
  TMatrix4 expected;
  // The z turn is 0 here and drops out, which leaves the order of the y and x factors to be
  // tested.
  MultiplyMatrix4(Turn(1, 270), Turn(0, 90), expected);
  ExpectMatrix(ViewMatrix, expected);
}

TEST_F(ViewControlTest, TheTwentyFourPresetsAreTheCubesRotations) {
  std::set<std::vector<int>> seen;
  for (const PresetViewDat& view : PresetViews) {
    SetView(view.AngleX, view.AngleY, view.AngleZ);
    std::vector<int> entries;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        const float v = ViewMatrix[4 * r + c];
        EXPECT_NEAR(v, std::round(v), 1e-5) << view.Button;
        // Rounding to integers keeps float noise from making two equal rotations look different in
        // the set.
        entries.push_back(static_cast<int>(std::lround(v)));
      }
    const auto& m = entries;
    const int det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                    m[2] * (m[3] * m[7] - m[4] * m[6]);
    // A determinant of 1 rules out mirror images. A cube has 24 rotations, so 24 distinct matrices
    // cover them all.
    EXPECT_EQ(det, 1) << view.Button;
    seen.insert(entries);
  }
  EXPECT_EQ(seen.size(), 24u);
  ASSERT_NE(FindPresetView("SBtnBackLeftBottomXYZ"), nullptr);
  EXPECT_EQ(FindPresetView("SBtnBackLeftBottomXYZ")->AngleZ, 0);
  EXPECT_EQ(FindPresetView("nope"), nullptr);
}

TEST_F(ViewControlTest, APresetKeepsPanDistanceAndAConsistentOrthographicZoom) {
  OrthographicProjection = true;
  PanX = 0.1;
  ViewDistance = -2.0;
  ScaleView(0.5);
  // SetView rebuilds the rotation but must put the zoom of 0.5 back into the matrix, or ZoomFactor
  // and ViewMatrix would disagree.
  SetView(0, 0, 90);
  EXPECT_DOUBLE_EQ(PanX, 0.1);
  EXPECT_DOUBLE_EQ(ViewDistance, -2.0);
  EXPECT_DOUBLE_EQ(ZoomFactor, 0.5);
  TMatrix4 zoomed;
  TMatrix4 half;
  ScaleMatrix4(half, 0.5f);
  MultiplyMatrix4(Turn(2, 90), half, zoomed);
  ExpectMatrix(ViewMatrix, zoomed);
  // Centring undoes exactly the zoom the matrix holds.
  CenterView();
  EXPECT_DOUBLE_EQ(ZoomFactor, 1.0);
  ExpectMatrix(ViewMatrix, Turn(2, 90));
}

TEST_F(ViewControlTest, RotateDragsTurnInWholeDegreesPerEvent) {
  StartDrag(100, 100);
  DragTo(TDragMode::Rotate, 100, 108);  // 8 pixels down
  // A pixel is worth a quarter of a degree, so 8 pixels give 2 degrees.
  ExpectMatrix(ViewMatrix, Turn(0, -2));
  ResetViewMatrix();
  // Each event rounds 0.5 to 0 and the remainder is not carried over; otherwise these 8 pixels
  // would add up to 2 degrees.
  for (int y = 110; y <= 116; y += 2) DragTo(TDragMode::Rotate, 100, y);  // 2 pixels each: half a degree
  ExpectMatrix(ViewMatrix, IdentityMatrix4);
  DragTo(TDragMode::Rotate, 110, 116);  // 10 pixels right: 2.5 rounds to 2
  ExpectMatrix(ViewMatrix, Turn(1, -2));
}

TEST_F(ViewControlTest, MoveAndZoomDrags) {
  StartDrag(0, 0);
  DragTo(TDragMode::Move, 10, 20);
  EXPECT_DOUBLE_EQ(PanX, 0.01);
  // A pixel pans by 0.001, and y changes sign because screen y grows downwards.
  EXPECT_DOUBLE_EQ(PanY, -0.02);
  DragTo(TDragMode::Resize, 10, -80);  // 100 up, perspective
  EXPECT_NEAR(ViewDistance, -0.45, 1e-12);
  EXPECT_EQ(ViewMatrix, IdentityMatrix4);
  OrthographicProjection = true;
  DragTo(TDragMode::Resize, 10, -180);  // 100 up, orthographic
  // In orthographic projection the drag scales the matrix instead of moving ViewDistance. Element
  // 15 must stay 1, since scaling it as well would cancel the zoom.
  EXPECT_NEAR(ZoomFactor, 0.9, 1e-12);
  EXPECT_NEAR(ViewMatrix[0], 0.9f, 1e-7);
  EXPECT_NEAR(ViewMatrix[10], 0.9f, 1e-7);
  EXPECT_EQ(ViewMatrix[15], 1.0f);
}

TEST_F(ViewControlTest, CentringFitsHalfTheDiagonalIntoHalfTheViewHeight) {
  PanX = PanY = 0.3;
  CenterView();  // no box: nothing but the zoom
  EXPECT_DOUBLE_EQ(PanX, 0.3);
  BoundsMin = {0, 0, 0};
  BoundsMax = {2, 0, 0};
  CenterView();
  EXPECT_EQ(PanX, 0.0);
  EXPECT_EQ(PanY, 0.0);
  // The diagonal is 2, so half of it is 1, and it fills a half angle of 15 degrees at a distance
  // of about 3.73.
  EXPECT_NEAR(ViewDistance, -1.0 / std::tan(15.0 * Pi / 180.0), 1e-12);
}

TEST_F(ViewControlTest, ProjectionSwitchUndoesTheOrthographicZoom) {
  ToggleProjection();
  EXPECT_TRUE(OrthographicProjection);
  ScaleView(2.0);
  ToggleProjection();
  EXPECT_FALSE(OrthographicProjection);
  EXPECT_DOUBLE_EQ(ZoomFactor, 1.0);
  ExpectMatrix(ViewMatrix, IdentityMatrix4);
}

TEST_F(ViewControlTest, AxesStayOrthonormalAndOtherAxesTurnNothing) {
  // Float rounding piles up over 500 turns. The dot products then check unit length where i equals
  // j and right angles elsewhere.
  for (int k = 0; k < 500; ++k) RotateView(k % 3, 7.3f);
  const TVector4* axes[] = {&ViewAxisX, &ViewAxisY, &ViewAxisZ};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double dot = 0;
      for (int c = 0; c < 3; ++c) dot += (*axes[i])[c] * (*axes[j])[c];
      EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-6);
    }
  const TMatrix4 before = ViewMatrix;
  RotateView(3, 45);
  RotateView(-1, 45);
  EXPECT_EQ(ViewMatrix, before);
}

}  // namespace ViewControlTestFile
}  // namespace tavrix
