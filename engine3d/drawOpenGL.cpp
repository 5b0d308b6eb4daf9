// The 3D window's renderer and build-state protocol.
#include "engine3d/drawOpenGL.h"

#include <cmath>

#include "engine3d/GearboxDispatch.h"
#include "engine3d/ModelSequence.h"
#include "engine3d/Shafts.h"
#include "engine3d/PartParams.h"
#include "engine3d/ViewControl.h"
#include "engine3d/jvOpenGL.h"
#include "foundation/Angles.h"

namespace tavrix {

// Paints a frame of a 3D model and takes the model through building, drawing and deleting its
// lists. PaintFrame lets SetupViewport prepare a pending build; RenderFrame then sets the
// modelview, calls the model entry of Frame.Tag with the build state, and copies what the entry
// leaves in the shared globals into TFrame3D. ResetView and InitGLState request a build,
// DeleteModelLists the deletion. A model must be left while Frame.Tag still names it.
std::uint8_t GearboxBuildState = BuildStateCompile;
int GearboxModeCount = 0;
bool GearboxSupportsHiddenLine = false;
bool HiddenLineMode = false;
std::array<double, 3> InitialViewAngles{0.0, -30.0, 0.0};
double AnimationTime = 0.0;
double AnimationSwing = 0.0;
double SwingDirection = 1.0;
bool AnimationTimerEnabled = false;

namespace {

constexpr float MaterialSpecular[4] = {0.163f, 0.165f, 0.137f, 1.0f};
constexpr float MaterialShininess[4] = {18.0f, 0.0f, 0.0f, 0.0f};
constexpr float MaterialAmbient[4] = {0.25f, 0.20f, 0.07f, 1.0f};
constexpr float MaterialDiffuse[4] = {0.65f, 0.61f, 0.23f, 1.0f};

void TranslateBy(const Vec3D& P, double Sign) {
  Gl().Translatef(static_cast<float>(Sign * P.X), static_cast<float>(Sign * P.Y), static_cast<float>(Sign * P.Z));
}

void SetMaterial() {
  GlApi& gl = Gl();
  gl.Materialfv(GL_FRONT_AND_BACK, GL_SPECULAR, MaterialSpecular);
  gl.Materialfv(GL_FRONT_AND_BACK, GL_SHININESS, MaterialShininess);
  gl.Materialfv(GL_FRONT_AND_BACK, GL_AMBIENT, MaterialAmbient);
  gl.Materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, MaterialDiffuse);
}

void ApplyInitialView() {
  // Angles of 1 degree or less are skipped, so the default {0, -30, 0} turns about y alone. The
  // order x, y, z matters because rotations do not commute.
  for (int axis = 0; axis < 3; ++axis)
    if (std::abs(InitialViewAngles[axis]) > 1.0) RotateView(axis, static_cast<float>(InitialViewAngles[axis]));
}

}  // namespace

// [SECTION] Animation and view

void DrawTimerTick() {
  // The test precedes the step, so the swing may pass a limit before it turns: 0.995 goes to
  // 1.005, and the next tick reverses it to 0.995.
  if (AnimationSwing > 1.0 || AnimationSwing < 0.0) SwingDirection = -SwingDirection;
  AnimationSwing += 0.01 * SwingDirection;
  AnimationTime += 0.01;
}

void ResetView(TFrame3D& Frame) {
  GearboxBuildState = BuildStateCompile;
  PanX = 0.0;
  PanY = 0.0;
  ViewDistance = StartViewDistance;
  AnimationSwing = 0.0;
  SwingDirection = 1.0;
  AnimationTime = 0.0;
  const int k = FindModelInSequence(Frame.Tag);
  Frame.ModeTag = k > 0 ? ModelSequence.StartMode[k] : 0;
}

void ShowResetView() {
  ResetViewMatrix();
  InitialViewAngles = {0.0, -30.0, 0.0};
}

std::string FormatModeCounter(int Mode, int Count) {
  return (Count < 10 ? " " : "") + std::to_string(Mode) + "/" + std::to_string(Count);
}

// Overshoot lands on the first or last mode, whatever its size: with 3 modes, 2 + 1 gives 0 and 0
// - 1 gives 2.
void StepDisplayMode(TFrame3D& Frame, int Delta) {
  Frame.ModeTag += Delta;
  if (Frame.ModeTag < 0) Frame.ModeTag = GearboxModeCount - 1;
  if (Frame.ModeTag > GearboxModeCount - 1) Frame.ModeTag = 0;
}

void RememberModelMode(const TFrame3D& Frame) {
  const int k = FindModelInSequence(Frame.Tag);
  if (k > 0) ModelSequence.StartMode[k] = Frame.ModeTag;
}

// [SECTION] Viewport

void InitGLState() {
  GlApi& gl = Gl();
  gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  gl.ClearDepth(1.0);
  gl.Enable(GL_DEPTH_TEST);
  gl.Enable(GL_POLYGON_OFFSET_FILL);
  // Renormalises normals after the modelview, so scaling a model does not change its lighting.
  gl.Enable(GL_NORMALIZE);
  gl.DepthFunc(GL_LEQUAL);
  gl.Hint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  // Display lists belong to a context, so a new one needs them compiled again.
  GearboxBuildState = BuildStateCompile;
  GLAlpha = 1.0;
}

bool SetupViewport(TFrame3D& Frame, bool Force, int X, int Y, int Width, int Height) {
  const bool pending = GearboxBuildState == BuildStateCompile;
  // Equal flags mean nothing to do: an ordinary frame with no build pending, or a resize while one
  // is pending, whose paint does the set-up itself. That return also leaves Frame.Width and
  // Frame.Height as they were.
  if (Force == pending) return false;
  Frame.Width = Width;
  Frame.Height = Height;
  Frame.FieldOfView = ViewFieldOfView;
  LoadProjection(Frame);
  Gl().Viewport(X, Y, Width, Height);
  if (pending) {
    ResetPartParams();
    ResetGearParams();
    ClearBounds();
    BoundsTracking = true;
  }
  return pending;
}

void SetProjection(bool Orthographic, double FieldOfView, double Aspect, double ZNearPlane, double ZFarPlane) {
  GlApi& gl = Gl();
  if (!Orthographic) {
    gl.Perspective(FieldOfView, Aspect, ZNearPlane, ZFarPlane);
  } else if (BoundsValid()) {
    // RenderFrame puts the box centre one diagonal away, which is 2h. With a diagonal of 10, h is
    // 5, the box lies between depths 5 and 15, and the far plane at 20 still clears it in any
    // rotation.
    const double h = BoundsDiagonal() / 2.0;
    gl.Ortho(-h * Aspect, h * Aspect, -h, h, 0.0, 4.0 * h);
  } else {
    // Half the height the perspective view would show at the model's distance. ViewDistance is
    // negative for a model in front of the eye, so a is too, and the reversed signs still put left
    // below right.
    const double a = std::tan(DegToRad(FieldOfView / 2.0)) * ViewDistance;
    gl.Ortho(Aspect * a, -Aspect * a, a, -a, -1.0, ZFarPlane / 1000.0);
  }
}

void LoadProjection(const TFrame3D& Frame) {
  GlApi& gl = Gl();
  gl.MatrixMode(GL_PROJECTION);
  // Perspective and Ortho multiply the current matrix, so without this repeated calls would pile
  // up.
  gl.LoadIdentity();
  // A paint box squeezed to no height would give an infinite aspect and a broken projection.
  const double aspect = double(Frame.Width) / double(Frame.Height > 0 ? Frame.Height : 1);
  SetProjection(OrthographicProjection, Frame.FieldOfView, aspect, ZNear, ZFar);
  gl.MatrixMode(GL_MODELVIEW);
}

// [SECTION] The frame

bool PaintFrame(TFrame3D& Frame, const std::function<void()>& AfterBuildSetUp) {
  const bool build = SetupViewport(Frame, false, 0, 0, Frame.Width, Frame.Height);
  if (build && AfterBuildSetUp) AfterBuildSetUp();
  DrawBackground(Frame.Background);
  RenderFrame(Frame);
  return build;
}

void RenderFrame(TFrame3D& Frame) {
  GlApi& gl = Gl();
  gl.MatrixMode(GL_MODELVIEW);
  gl.LoadIdentity();
  SetMaterial();
  const double depth = OrthographicProjection ? -BoundsDiagonal() : ViewDistance;
  // GL applies the last matrix first: a vertex is moved by minus the box centre, turned by
  // ViewMatrix, then panned and pushed back. The model therefore turns about its box centre.
  gl.Translatef(static_cast<float>(PanX), static_cast<float>(PanY), static_cast<float>(depth));
  gl.MultMatrixf(ViewMatrix.data());
  Vec3D centre;
  if (BoundsValid()) {
    BoundsCentre(centre);
    TranslateBy(centre, -1.0);
  }
  if (Frame.CoordSystem) DrawAxesOverlay(Frame);

  // Read before the entry call, because the entry changes GearboxBuildState.
  const bool building = GearboxBuildState == BuildStateCompile;
  // A rebuild under a view that has already been turned keeps that view.
  const bool applyInitialView = building && IsIdentityMatrix(ViewMatrix);
  GearboxModeCount = 0;
  GearboxSupportsHiddenLine = false;
  std::string caption = Frame.Caption;
  if (CallGearboxEntry(Frame.Tag, GearboxBuildState, Frame.ModeTag, ModelEntryScale, AnimationTime, AnimationSwing,
                       caption))
    Frame.Caption = caption;
  Frame.HiddenLineVisible = GearboxSupportsHiddenLine;
  // Catches a mode left over from a model with more modes: tag 3 with 3 modes becomes 0. The entry
  // has already drawn with the old tag, so the new one counts from the next frame.
  if (Frame.ModeTag + 1 > GearboxModeCount) Frame.ModeTag = 0;
  if (applyInitialView) ApplyInitialView();
  Frame.ModeEnabled = GearboxModeCount > 1;
  Frame.ModeCaption = FormatModeCounter(Frame.ModeTag + 1, GearboxModeCount);
  Frame.NextPrevEnabled = ModelSequence.Count > 1;
  if (Frame.BoundingBox) {
    DrawBoundingBoxLines();
    if (Frame.MarkCoord0) DrawAxes();
  }
  // The build set the projection before the new model filled its box; in orthographic
  // projection the box sizes the view, so take the new one at once rather than the last model's.
  if (building && OrthographicProjection && BoundsValid()) LoadProjection(Frame);
  ShowGLError(Frame);
}

void CornerArrow(TColor Color, double Length) { DrawAxisArrow(Color, "", Length); }

// Expects RenderFrame's modelview and peels off the centre shift and the rotation, leaving pan and
// depth. After drawing it multiplies both back on, so the model entry finds the matrix it needs.
void DrawAxesOverlay(const TFrame3D& Frame) {
  GlApi& gl = Gl();
  Vec3D centre;
  const bool valid = BoundsValid();
  if (valid) {
    BoundsCentre(centre);
    TranslateBy(centre, 1.0);
  }
  const double dist = OrthographicProjection ? -2.0 * BoundsDiagonal() : ViewDistance;
  const double length = 0.03 * dist;
  GLMatrix inverse = ViewMatrix;
  InvertRigidMatrix(inverse);
  gl.MultMatrixf(inverse.data());
  gl.PushMatrix();
  const double aspect = double(Frame.Width) / double(Frame.Height > 0 ? Frame.Height : 1);
  const double cos30 = std::cos(Pi / 6.0), sin30 = 0.5;
  // dist is negative for a scene in front of the eye, so the offsets lead to the lower right
  // corner; subtracting the pan keeps the arrows there while the model moves. In orthographic
  // projection x comes to about 88% of the half width.
  const double x = OrthographicProjection ? -PanX - cos30 * 0.255 * aspect * dist : -PanX - cos30 * 0.28 * aspect * dist;
  const double y = OrthographicProjection ? sin30 * 0.415 * dist - PanY : sin30 * 0.465 * dist - PanY;
  gl.Translatef(static_cast<float>(x), static_cast<float>(y), 0.0f);
  GLMatrix turn = ViewMatrix;
  // Keeps the rotation part alone, so the arrows turn with the model but stay in their corner.
  turn[3] = turn[7] = turn[11] = 0.0f;
  turn[12] = turn[13] = turn[14] = 0.0f;
  gl.MultMatrixf(turn.data());
  struct ArrowDat {
    TColor Color;
    float Angle, X, Y, Z;
    double Length;
  };
  // The arrows are drawn along z and turned into place. A turn of 90 about y takes +z to +x; the
  // two turns about x lead to -y and -z, and the negative length flips these to +y and +z.
  const std::array<ArrowDat, 3> arrows{{{0x0000FF, 90, 0, 1, 0, std::abs(length)},
                                        {0xFF0000, 90, 1, 0, 0, length},
                                        {0x00FF00, 180, 1, 0, 0, length}}};
  for (const ArrowDat& arrow : arrows) {
    gl.PushMatrix();
    gl.Rotatef(arrow.Angle, arrow.X, arrow.Y, arrow.Z);
    CornerArrow(arrow.Color, arrow.Length);
    gl.PopMatrix();
  }
  gl.PopMatrix();
  gl.MultMatrixf(ViewMatrix.data());
  if (valid) TranslateBy(centre, -1.0);
}

void DrawBoundingBoxLines() {
  if (!BoundsValid()) return;
  RecColor(0x808080);
  DrawBounds();
}

void ShowGLError(TFrame3D& Frame) {
  const GLenum error = Gl().GetError();
  if (error == GL_NO_ERROR) return;
  const char* text = Gl().ErrorString(error);
  Frame.Caption = text != nullptr ? text : "GL error " + std::to_string(error);
}

// [SECTION] Protocol

void DeleteModelLists(TFrame3D& Frame) {
  GearboxBuildState = BuildStateDelete;
  RenderFrame(Frame);
}

void EnterSequenceEntry(TFrame3D& Frame, int K, const std::function<void()>& DeleteLists) {
  if (DeleteLists)
    DeleteLists();
  else
    DeleteModelLists(Frame);
  // Must follow the deletion, as must the new Tag: the delete frame calls the entry of the model
  // being left.
  ShowResetView();
  Frame.Tag = ModelSequence.ModelId[K];
  Frame.ModeTag = ModelSequence.StartMode[K];
}

}  // namespace tavrix
