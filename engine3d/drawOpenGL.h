// The 3D window's renderer without the window: the state it shares with the model units, the
// animation tick, viewport and projection, the frame with its one model entry call, the overlays
// and the build-state protocol. The Qt window (FormOpenGL.h), the picture tool and the benchmark
// run it on a real context; the tests on the software trace.
//
// [SECTION] Shared state        what the model entries read and write
// [SECTION] Animation and view  tick, reset, display mode
// [SECTION] Viewport            set-up before a frame, projection
// [SECTION] The frame           background, modelview, entry call, overlays
// [SECTION] Protocol            leaving a model, hidden-line rebuild, stepping through the sequence
//
// Call flow: a build (state 0) sets viewport and projection, clears the box and the part records;
// the frame's entry compiles its lists (state 1) → every tick advances time and swing and draws
// a frame from the lists → leaving the model runs one frame with state 2, which deletes them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine3d/Background.h"
#include "foundation/Types.h"

namespace tavrix {

// [SECTION] Shared state

// The build state a model entry is called with, and leaves behind.
inline constexpr std::uint8_t BuildStateCompile = 0;  // compile the lists on this call
inline constexpr std::uint8_t BuildStateBuilt = 1;    // the lists exist
inline constexpr std::uint8_t BuildStateDelete = 2;   // draw, then delete the lists

extern std::uint8_t GearboxBuildState;          // one of the three above
extern int GearboxModeCount;                    // written by every entry call; 0 before it
extern bool GearboxSupportsHiddenLine;          // written by every entry call; false before it
extern bool HiddenLineMode;                     // the hidden-line switch, read at build time
extern std::array<double, 3> InitialViewAngles; // degrees about x, y, z, applied once after a build
extern double AnimationTime;                    // +0.01 per tick
extern double AnimationSwing;                   // exploded position, swinging between about 0 and 1
extern double SwingDirection;                   // +1 or −1
extern bool AnimationTimerEnabled;              // the window's animation runs (one model reads it)

inline constexpr double ModelEntryScale = 0.1;  // the Scale every entry call passes
inline constexpr int DrawTimerInterval3D = 16;  // ms: the desktop pace of the nominal 10 ms tick
inline constexpr double ZNear = 0.001;
inline constexpr double ZFar = 327.68;

// What the window's components carry between frames.
struct TFrame3D {
  int Tag = 1;                     // the model id
  int ModeTag = 0;                 // display mode, 0-based
  bool ModeEnabled = false;        // the mode button (SBtnMode) is enabled
  std::string ModeCaption;         // and its text
  bool NextPrevEnabled = false;    // the next/previous button (SBtnNextPrev) is enabled
  bool HiddenLineVisible = false;  // the hidden-line menu item (MenuItemHiddenLine) is shown
  bool CoordSystem = false;        // menu checks: corner arrows,
  bool BoundingBox = false;        //   box lines,
  bool MarkCoord0 = false;         //   zero lines in the box,
  bool HiddenLine = false;         //   hidden-line drawing
  std::string Caption = "3D";      // the window's caption
  int Width = 745;                 // paint box in device pixels: the viewport
  int Height = 540;
  double FieldOfView = 30.0;       // degrees, vertical
  TBackgroundDat Background;
};

// [SECTION] Animation and view

// The tick: the swing turns when it is found above 1 or below 0, then moves; time moves on.
void DrawTimerTick();
// Build state 0, pan and distance, time and swing back to their start; the display mode the
// sequence remembers for the model.
void ResetView(TFrame3D& Frame);
// What showing the window resets: zoom, axes, view matrix and the initial view angles.
void ShowResetView();
// " 2/3" (a blank before a count below 10), "2/10".
std::string FormatModeCounter(int Mode, int Count);
// One step of the display mode by Delta, wrapping within the model's count.
void StepDisplayMode(TFrame3D& Frame, int Delta);
// Stores the display mode in the model's sequence entry.
void RememberModelMode(const TFrame3D& Frame);

// [SECTION] Viewport

// The GL state of a new context, and build state 0 and alpha 1.
void InitGLState();
// Runs when Force differs from a pending build: a resize without a build pending, or the set-up
// before a build frame, which also clears the part records and the bounding box and starts bounds
// tracking. True when it set up a build (the captions follow the language then).
bool SetupViewport(TFrame3D& Frame, bool Force, int X, int Y, int Width, int Height);
void SetProjection(bool Orthographic, double FieldOfView, double Aspect, double ZNearPlane, double ZFarPlane);
// The projection matrix for the frame's size; a height of 0 counts as 1.
void LoadProjection(const TFrame3D& Frame);

// [SECTION] The frame

// Viewport set-up and background, then the frame; true when it set up a build. AfterBuildSetUp
// runs between a build's set-up and the background (the window's captions follow the language).
bool PaintFrame(TFrame3D& Frame, const std::function<void()>& AfterBuildSetUp = {});
// Modelview, material, the model entry of Frame.Tag, overlays and the GL error check.
void RenderFrame(TFrame3D& Frame);
void DrawAxesOverlay(const TFrame3D& Frame);
void DrawBoundingBoxLines();
// The caption becomes GLU's text of a pending GL error.
void ShowGLError(TFrame3D& Frame);
// The corner arrows' shape: the arrow along z from 0 to Length.
void CornerArrow(TColor Color, double Length);

// [SECTION] Protocol

// State 2 and one frame: the model deletes its lists.
void DeleteModelLists(TFrame3D& Frame);
// Leaves the current model for sequence entry K: its lists go, the view resets, model and mode
// become the entry's. The caller resizes, then sets build state 0. DeleteLists, when given, stands
// for DeleteModelLists (the window makes its context current around it).
void EnterSequenceEntry(TFrame3D& Frame, int K, const std::function<void()>& DeleteLists = {});

}  // namespace tavrix
