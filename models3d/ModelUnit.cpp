// The shared protocol of the gearbox models.
#include "models3d/ModelUnit.h"

#include <cmath>
#include <utility>

#include "foundation/jvMath.h"

#include "engine3d/drawOpenGL.h"

namespace tavrix {

// Turns the models' placements into OpenGL calls and holds the small calculations the models
// share. A model generates a TListBlock, compiles its parts into it and hands DrawPose a pose;
// Place turns a placement into a pushed matrix, its moves and a list or bearing call. DrawPose
// draws nothing unless the block is alive, so Generate comes before it and Delete ends it.
// GLAlpha, BoundsTracking and GearboxSupportsHiddenLine are globals, so the order in which they
// are set and reset matters.
TSwingStages SwingStages(double Swing) {
  TSwingStages s;
  // Between the two rests F rises linearly: Swing 0.3 gives F = 0.2 / 0.8 = 0.25 and so Stage1 =
  // 0.5.
  s.F = Swing <= 0.1 ? 0.0 : Swing >= 0.9 ? 1.0 : (Swing - 0.1) / 0.8;
  // A swing that is not a number rests assembled rather than poisoning every offset.
  if (std::isnan(s.F)) s.F = 0.0;
  // Stage1 reaches 1 at F = 0.5, where Stage2 starts from 0, so neither jumps. Stage3 overlaps the
  // end of Stage2: at F = 0.9 (Swing 0.82) the stages are 1, 0.8 and 0.5.
  s.Stage1 = std::abs(s.F) < 0.5 ? 2.0 * s.F : 1.0;
  s.Stage2 = std::abs(s.F) > 0.5 ? 2.0 * (s.F - 0.5) : 0.0;
  s.Stage3 = std::abs(s.F) > 0.8 ? 5.0 * (s.F - 0.8) : 0.0;
  return s;
}

// The % operator keeps the sign of Mode, so a negative remainder is lifted by Count: -1 with Count
// 3 gives 2. A Count of 0 or less yields 0 and avoids dividing by zero.
int GearboxModeIndex(int Mode, int Count) {
  if (Count <= 0) return 0;
  const int m = Mode % Count;
  return m < 0 ? m + Count : m;
}

std::string GearboxCaption(const TModeName& Title, const TModeName& Mode) {
  std::string caption = " " + LangText(Title.German, Title.English);
  const std::string name = LangText(Mode.German, Mode.English);
  if (!name.empty()) caption += " - " + name;
  return caption;
}

// With lighting on, colour material is what lets the parts' plain colour calls reach the shading.
void StartModelBuild() {
  GlApi& gl = Gl();
  gl.PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_LIGHT0);
  gl.Enable(GL_COLOR_MATERIAL);
}

std::uint8_t ModelFirstPass() {
  GearboxSupportsHiddenLine = true;
  return HiddenLineMode ? 0 : 1;
}

// GenLists returns 0 when it fails; size then stays 0 and Alive reports false. Names already held
// are overwritten, not freed, so a living block must be deleted first.
void TListBlock::Generate(int Count) {
  base = Gl().GenLists(Count);
  size = base == 0 ? 0 : Count;
}

// Zeroing both fields makes a second Delete harmless and makes DrawPose skip the block until the
// next Generate.
void TListBlock::Delete() {
  if (size > 0) Gl().DeleteLists(base, size);
  base = 0;
  size = 0;
}

TSeeThrough::TSeeThrough(double Alpha) { GLAlpha = Alpha; }
// Goes back to 1.0, not to the value before, so these scopes must not be nested.
TSeeThrough::~TSeeThrough() { GLAlpha = 1.0; }

void SetModelBox(const Vec3D& A, const Vec3D& B) {
  // Clearing comes before the finite check, so a bad corner does not leave the previous model's
  // box standing.
  ClearBounds();
  for (const double v : {A.X, A.Y, A.Z, B.X, B.Y, B.Z})
    if (!std::isfinite(v)) return;
  BoundsTracking = true;
  ExtendBounds(A);
  ExtendBounds(B);
  BoundsTracking = false;
}

namespace {

// OpenGL applies the last transform to the vertices first: the part turns about its own axis, then
// takes Steps from last to first, then moves to At.
void Place(const TListBlock& Block, std::span<TBearingData> Bearings, const TPlacement& P) {
  GlApi& gl = Gl();
  gl.PushMatrix();
  gl.Translatef(static_cast<float>(P.At.X), static_cast<float>(P.At.Y), static_cast<float>(P.At.Z));
  for (const TTransformStep& step : P.Steps) {
    const auto x = static_cast<float>(step.V.X);
    const auto y = static_cast<float>(step.V.Y);
    const auto z = static_cast<float>(step.V.Z);
    switch (step.Kind) {
      case TStepKind::Move: gl.Translatef(x, y, z); break;
      case TStepKind::Turn: gl.Rotatef(static_cast<float>(step.Angle), x, y, z); break;
      case TStepKind::Scale: gl.Scalef(x, y, z); break;
    }
  }
  // A bearing ignores Angle and Axis; its two ring angles are written into the caller's record
  // before drawing. The index must lie within Bearings.
  if (P.Bearing >= 0) {
    TBearingData& b = Bearings[static_cast<std::size_t>(P.Bearing)];
    b.InnerAngle = P.InnerRing;
    b.OuterAngle = P.OuterRing;
    DrawBearing(b, "");
    gl.PopMatrix();
    return;
  }
  gl.Rotatef(static_cast<float>(P.Angle), static_cast<float>(P.Axis.X), static_cast<float>(P.Axis.Y),
             static_cast<float>(P.Axis.Z));
  gl.CallList(Block.Name(P.List));
  gl.PopMatrix();
}

}  // namespace

void DrawPose(const TListBlock& Block, std::span<const TPlacement> Pose, std::span<TBearingData> Bearings) {
  if (!Block.Alive()) return;
  GlApi& gl = Gl();
  gl.PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  bool blended = false;
  for (const TPlacement& p : Pose) {
    if (p.Blended) {
      blended = true;
    } else {
      Place(Block, Bearings, p);
    }
  }
  // Blended parts mix with the colours already drawn, hence the second run after the opaque ones.
  // They keep their order in the pose; nothing sorts them by depth.
  if (!blended) return;
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (const TPlacement& p : Pose)
    if (p.Blended) Place(Block, Bearings, p);
  gl.Disable(GL_BLEND);
}

void BuildModelBearing(TBearingData& Data, int Elements, int Facets, double OuterRadius, double InnerRadius,
                       double Width, TColor OuterRingColor, TColor InnerRingColor, TColor ElementColor,
                       TColor CageColor, TColor MarkColor, std::uint8_t Kind, std::uint8_t FirstPass) {
  GlApi& gl = Gl();
  gl.PushMatrix();
  BuildBearingLists(Data, Elements, Facets, OuterRadius, InnerRadius, Width, OuterRingColor, InnerRingColor,
                    ElementColor, CageColor, MarkColor, Kind, FirstPass, "");
  gl.PopMatrix();
}

void DeleteUnitLists(TListBlock& Block, std::span<TBearingData> Bearings) {
  Block.Delete();
  for (TBearingData& b : Bearings) DeleteBearingLists(b);
}

// ConeAngle is in radians. With radius 30, tan(ConeAngle) = 0.75, face width 10 and depth 5,
// height is 40 and distance 50; edge is 40 + 5 * 0.6 = 43, so Toe is 43 * 45 / 50 = 38.7 and Heel
// 47.3.
TBevelEnds BevelGearEnds(double PitchRadius, double ConeAngle, double Module, double FaceWidth, double BodyDepth) {
  const double depth = BodyDepth <= 0 ? 2.5 * Module : BodyDepth;
  const double height = PitchRadius / SafeTan(ConeAngle);
  const double distance = std::sqrt(PitchRadius * PitchRadius + height * height);
  // The body's edge on the back cone, slid along its ray to the two ends of the face.
  const double edge = height + depth * std::sin(ConeAngle);
  return {edge * (distance - FaceWidth / 2) / distance, edge * (distance + FaceWidth / 2) / distance};
}

TPlacement ListAt(int List, const Vec3D& At, double Angle) {
  TPlacement p;
  p.List = List;
  p.At = At;
  p.Angle = Angle;
  return p;
}

TPlacement BearingAt(int Bearing, const Vec3D& At, double Inner, double Outer) {
  TPlacement p;
  p.Bearing = Bearing;
  p.At = At;
  p.InnerRing = Inner;
  p.OuterRing = Outer;
  return p;
}

TPlacement Placed(int List, std::vector<TTransformStep> Steps, double Angle) {
  TPlacement p;
  p.List = List;
  p.Steps = std::move(Steps);
  p.Angle = Angle;
  return p;
}

TTransformStep Move(double X, double Y, double Z) { return {TStepKind::Move, {X, Y, Z}, 0}; }
// glRotate normalises its axis, so the length of X, Y, Z has no effect, only the direction.
TTransformStep Turn(double Angle, double X, double Y, double Z) { return {TStepKind::Turn, {X, Y, Z}, Angle}; }

void DrawLathe(std::initializer_list<TLathePoint> Points, int Facets, double Angle, TColor Colour, TColor Stripe,
               std::string_view Options) {
  // Slot 0 stays unused, so the profile must have more slots than there are points.
  LatheProfile profile{};
  int n = 0;
  for (const TLathePoint& p : Points) profile[static_cast<std::size_t>(++n)] = p;
  DrawLatheBody(profile, n, Facets, Angle, Colour, Stripe, Options);
}

void DrawClosedLathe(std::initializer_list<TLathePoint> Points, int Facets, double Angle, TColor Colour,
                     TColor Stripe, std::string_view Options) {
  LatheProfile profile{};
  int n = 0;
  for (const TLathePoint& p : Points) profile[static_cast<std::size_t>(++n)] = p;
  // The closing point takes one slot more than DrawLathe needs for the same outline.
  profile[static_cast<std::size_t>(n + 1)] = profile[1];
  DrawLatheBody(profile, n + 1, Facets, Angle, Colour, Stripe, Options);
}

}  // namespace tavrix
