// The view of the 3D window: the accumulated rotation and orthographic zoom, pan and distance, the
// single-precision matrix routines behind them, the 24 preset views and what a mouse drag does.
// No GL here: the frame hands ViewMatrix to GL as stored.
//
// ViewMatrix is kept row after row (element of row r, column c at 4r + c) and multiplied on the
// right, but GL reads it column by column: so each new rotation acts after the old view, about the
// screen's axes through the model's centre, whatever the model's orientation.
#pragma once

#include <array>
#include <string_view>

namespace tavrix {

using TMatrix4 = std::array<float, 16>;  // four rows of four singles
using TVector4 = std::array<float, 4>;   // x, y, z, w

inline constexpr TMatrix4 IdentityMatrix4{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

extern TMatrix4 ViewMatrix;          // rotation and orthographic zoom; identity after FormShow
extern TVector4 ViewAxisX;           // axes of RotateView 0, 1, 2; kept orthonormal
extern TVector4 ViewAxisY;
extern TVector4 ViewAxisZ;
extern double ZoomFactor;            // product of the ScaleView factors since FormShow
extern double PanX;                  // shift of the model in eye space, model units
extern double PanY;
extern double ViewDistance;          // perspective depth of the model, negative; −0.35 after ResetView
extern bool OrthographicProjection;  // mirrored by the projection menu item
extern int LastMouseX;               // pixels, at the last press or drag step
extern int LastMouseY;

inline constexpr double StartViewDistance = -0.35;
inline constexpr double ViewFieldOfView = 30.0;  // degrees, vertical

// [SECTION] Matrix routines (rows of singles, sums in double)

void MultiplyMatrix4(const TMatrix4& P, const TMatrix4& Q, TMatrix4& R);
// w := 0; x, y, z divided by their length when it exceeds 1e-12.
void NormalizeVector4(TVector4& V);
// A rotation by Angle (radians) about the normalised Axis.
void AxisAngleMatrix(const TVector4& Axis, TMatrix4& M, float Angle);
void CrossProduct4(const TVector4& P, const TVector4& Q, TVector4& R);
void ScaleMatrix4(TMatrix4& M, float S);

// [SECTION] The view

// Zoom 1, unit axes, identity matrix.
void ResetViewMatrix();
// Axis 0, 1, 2 (x, y, z); any other turns nothing.
void RotateView(int Axis, float Degrees);
void ScaleView(double S);
// Rotation := z by AngleZ, then y, then x (degrees); keeps pan, distance and ZoomFactor, and keeps
// the orthographic zoom in the matrix so that it and ZoomFactor agree.
void SetView(double AngleX, double AngleY, double AngleZ);
// Undoes an orthographic zoom; with a valid bounding box puts the model in the middle at the
// distance where half its diagonal fills half the view height.
void CenterView();
// Undoes an orthographic zoom and switches between orthographic and perspective projection.
void ToggleProjection();

// [SECTION] Preset views

struct PresetViewDat {
  std::string_view Button;  // the speed button on the coordinate panel
  double AngleX;            // degrees
  double AngleY;
  double AngleZ;
};

inline constexpr int PresetViewCount = 24;
// In the order of the buttons on the panel, top to bottom.
inline constexpr std::array<PresetViewDat, PresetViewCount> PresetViews{{
    {"SBtnFrontLeftTopXYZ",      180,   0,   0},
    {"SBtnFrontLeftTopYZX",      270,   0,  90},
    {"SBtnFrontLeftTopZXY",       90, 270,   0},
    {"SBtnFrontLeftBottomXZY",    90,   0,   0},
    {"SBtnFrontLeftBottomYXZ",   180,   0,  90},
    {"SBtnFrontLeftBottomZYX",     0, 270,   0},
    {"SBtnFrontRightTopXZY",      90, 180,   0},
    {"SBtnFrontRightTopYXZ",       0, 180,  90},
    {"SBtnFrontRightTopZYX",     180,  90,   0},
    {"SBtnFrontRightBottomXYZ",    0, 180,   0},
    {"SBtnFrontRightBottomYZX",   90,   0, 270},
    {"SBtnFrontRightBottomZXY",   90,  90,   0},
    {"SBtnBackLeftTopXZY",        90, 180, 180},
    {"SBtnBackLeftTopYXZ",         0,   0,  90},
    {"SBtnBackLeftTopZYX",       180, 270,   0},
    {"SBtnBackLeftBottomXYZ",      0,   0,   0},
    {"SBtnBackLeftBottomYZX",     90,   0,  90},
    {"SBtnBackLeftBottomZXY",    270, 270,   0},
    {"SBtnBackRightTopXYZ",        0,   0, 180},
    {"SBtnBackRightTopYZX",       90, 180,  90},
    {"SBtnBackRightTopZXY",       90,  90, 180},
    {"SBtnBackRightBottomXZY",    90,   0, 180},
    {"SBtnBackRightBottomYXZ",     0,   0, 270},
    {"SBtnBackRightBottomZYX",     0,  90,   0},
}};

// The preset of that button, or nullptr.
const PresetViewDat* FindPresetView(std::string_view Button);

// [SECTION] Mouse drags

enum class TDragMode { Rotate, Move, Resize };

// The press of a button: remembers the position.
void StartDrag(int X, int Y);
// One move event with the left button held: a quarter degree per pixel in whole degrees (Round,
// halves to even) about the screen's x and y axes; a thousandth of a model unit per pixel of pan;
// in zoom mode a scale by 1 + dy/1000 (orthographic) or a change of distance by dy/1000.
void DragTo(TDragMode Mode, int X, int Y);

}  // namespace tavrix
