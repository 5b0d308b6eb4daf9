// The 3D window's view state and its matrix arithmetic.
#include "engine3d/ViewControl.h"

#include <cmath>

#include "engine3d/jvOpenGL.h"
#include "foundation/Angles.h"
#include "foundation/Numeric.h"

namespace tavrix {

// Keeps the 3D view as shared global state and changes it by multiplying small rotation and scale
// matrices onto ViewMatrix. Mouse drags reach the matrix through RotateView and ScaleView, or
// alter pan and distance directly. ZoomFactor has to match the scale held in ViewMatrix, because
// centring and projection switches undo a zoom by its reciprocal. DragTo works on differences from
// the last mouse position, so StartDrag must come first.
TMatrix4 ViewMatrix = IdentityMatrix4;
TVector4 ViewAxisX{1, 0, 0, 0};
TVector4 ViewAxisY{0, 1, 0, 0};
TVector4 ViewAxisZ{0, 0, 1, 0};
double ZoomFactor = 1.0;
double PanX = 0.0;
double PanY = 0.0;
double ViewDistance = StartViewDistance;
bool OrthographicProjection = false;
int LastMouseX = 0;
int LastMouseY = 0;

// [SECTION] Matrix routines

void MultiplyMatrix4(const TMatrix4& P, const TMatrix4& Q, TMatrix4& R) {
  // Built in a local so that R may be the same matrix as P or Q; RotateView and ScaleView pass
  // ViewMatrix as both.
  TMatrix4 result{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += double(P[4 * i + k]) * double(Q[4 * k + j]);
      result[4 * i + j] = static_cast<float>(sum);
    }
  R = result;
}

void NormalizeVector4(TVector4& V) {
  const double length = std::sqrt(double(V[0]) * V[0] + double(V[1]) * V[1] + double(V[2]) * V[2]);
  if (length > 1e-12)
    for (int k = 0; k < 3; ++k) V[k] = static_cast<float>(V[k] / length);
  V[3] = 0.0f;
}

// Fills the axis-angle formula in row order, so GL, reading columns, sees the opposite turn: 90
// degrees about z stores -1 at index 1 and 1 at index 4, which GL takes as -90. A zero axis gives
// cos(Angle) on the diagonal, not a rotation.
void AxisAngleMatrix(const TVector4& Axis, TMatrix4& M, float Angle) {
  TVector4 a = Axis;
  NormalizeVector4(a);
  const double x = a[0], y = a[1], z = a[2];
  const double c = std::cos(Angle), s = std::sin(Angle), t = 1.0 - c;
  const double rows[16] = {
      c + t * x * x,     t * x * y - s * z, t * z * x + s * y, 0,
      t * x * y + s * z, c + t * y * y,     t * y * z - s * x, 0,
      t * z * x - s * y, t * y * z + s * x, c + t * z * z,     0,
      0,                 0,                 0,                 1};
  for (int k = 0; k < 16; ++k) M[k] = static_cast<float>(rows[k]);
}

void CrossProduct4(const TVector4& P, const TVector4& Q, TVector4& R) {
  const TVector4 result{P[1] * Q[2] - P[2] * Q[1], P[2] * Q[0] - P[0] * Q[2], P[0] * Q[1] - P[1] * Q[0], 0.0f};
  R = result;
}

void ScaleMatrix4(TMatrix4& M, float S) {
  M = IdentityMatrix4;
  M[0] = M[5] = M[10] = S;
}

// [SECTION] The view

void ResetViewMatrix() {
  ZoomFactor = 1.0;
  ViewAxisX = {1, 0, 0, 0};
  ViewAxisY = {0, 1, 0, 0};
  ViewAxisZ = {0, 0, 1, 0};
  ViewMatrix = IdentityMatrix4;
}

void RotateView(int Axis, float Degrees) {
  const auto angle = static_cast<float>(DegToRad(Degrees));
  const TVector4* axis = Axis == 0 ? &ViewAxisX : Axis == 1 ? &ViewAxisY : Axis == 2 ? &ViewAxisZ : nullptr;
  if (axis != nullptr) {
    TMatrix4 turn;
    AxisAngleMatrix(*axis, turn, angle);
    MultiplyMatrix4(ViewMatrix, turn, ViewMatrix);
  }
  // The turn changes ViewMatrix, not the axes. X keeps its direction, and Y and then Z are rebuilt
  // from it, so the order of these lines matters.
  NormalizeVector4(ViewAxisX);
  CrossProduct4(ViewAxisZ, ViewAxisX, ViewAxisY);
  NormalizeVector4(ViewAxisY);
  CrossProduct4(ViewAxisX, ViewAxisY, ViewAxisZ);
  NormalizeVector4(ViewAxisZ);
}

void ScaleView(double S) {
  TMatrix4 scale;
  ScaleMatrix4(scale, static_cast<float>(S));
  MultiplyMatrix4(ViewMatrix, scale, ViewMatrix);
  ZoomFactor *= S;
}

void SetView(double AngleX, double AngleY, double AngleZ) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) ViewMatrix[4 * r + c] = r == c ? 1.0f : 0.0f;
  RotateView(2, static_cast<float>(AngleZ));
  RotateView(1, static_cast<float>(AngleY));
  RotateView(0, static_cast<float>(AngleX));
  // Resetting the block drops an orthographic zoom that ZoomFactor still counts; without it the
  // next centring or projection switch would undo a zoom the matrix no longer holds.
  if (ZoomFactor != 1.0) {
    // Calling ScaleView here would also multiply ZoomFactor, so a zoom of 2 would be recorded as
    // 4.
    TMatrix4 scale;
    ScaleMatrix4(scale, static_cast<float>(ZoomFactor));
    MultiplyMatrix4(ViewMatrix, scale, ViewMatrix);
  }
}

void CenterView() {
  if (OrthographicProjection) ScaleView(1.0 / ZoomFactor);
  if (!BoundsValid()) return;
  PanX = 0.0;
  PanY = 0.0;
  // A diagonal of 0.2 gives -0.1 / tan(15°), about -0.373.
  ViewDistance = -(BoundsDiagonal() / 2.0) / std::tan(DegToRad(ViewFieldOfView / 2.0));
}

void ToggleProjection() {
  // Must run before the flag flips, since the zoom belongs to the projection being left.
  if (OrthographicProjection) ScaleView(1.0 / ZoomFactor);
  OrthographicProjection = !OrthographicProjection;
}

// [SECTION] Preset views

const PresetViewDat* FindPresetView(std::string_view Button) {
  for (const PresetViewDat& view : PresetViews)
    if (view.Button == Button) return &view;
  return nullptr;
}

// [SECTION] Mouse drags

void StartDrag(int X, int Y) {
  LastMouseX = X;
  LastMouseY = Y;
}

void DragTo(TDragMode Mode, int X, int Y) {
  switch (Mode) {
    case TDragMode::Rotate: {
      const auto a = static_cast<float>(RoundInt((Y - LastMouseY) * 0.25));
      // Negated because GL reads the matrix transposed. The position advances even when the angle
      // rounds to 0, as for a 2 pixel step, so no remainder carries over.
      RotateView(0, -a);
      LastMouseY = Y;
      const auto b = static_cast<float>(RoundInt((X - LastMouseX) * 0.25));
      RotateView(1, -b);
      LastMouseX = X;
      break;
    }
    case TDragMode::Move:
      PanX += (X - LastMouseX) / 1000.0;
      LastMouseX = X;
      // Subtracted because mouse Y grows downwards and eye-space y upwards.
      PanY -= (Y - LastMouseY) / 1000.0;
      LastMouseY = Y;
      break;
    case TDragMode::Resize:
      // Dragging down enlarges the model either way: 100 pixels scale by 1.1, or bring a distance
      // of -0.35 to -0.25.
      if (OrthographicProjection)
        ScaleView((Y - LastMouseY) / 1000.0 + 1.0);
      else
        ViewDistance += (Y - LastMouseY) / 1000.0;
      LastMouseY = Y;
      break;
  }
}

}  // namespace tavrix
