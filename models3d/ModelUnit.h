// What every gearbox model shares: the swing's stages, the mode index and caption, the display-list
// block compiled once per pass (outlines, then fills), the see-through group, the box, and the
// pose a model computes without GL and then draws as a list of placed list calls.
//
// Call flow: an entry computes its pose from (Mode, Time, Swing) → at build state 0 it compiles
// its block (CompileList per list) and sets the box → DrawPose calls the lists where the pose puts
// them → at build state 2 the block goes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine3d/GlApi.h"
#include "engine3d/LatheBodies.h"
#include "engine3d/jvOpenGL.h"
#include "engine3d/jvOpenGlBearing.h"
#include "foundation/Angles.h"

namespace tavrix {

inline constexpr double Deg = Pi / 180.0;        // radians per degree
inline constexpr double DegPerRad = 180.0 / Pi;  // degrees per radian

// The assembly swing with a rest at each end, and the stages members move apart in.
struct TSwingStages {
  double F = 0;       // 0 below Swing 0.1, 1 above 0.9
  double Stage1 = 0;  // 0 → 1 while Swing goes 0.1 → 0.5
  double Stage2 = 0;  // 0 → 1 while Swing goes 0.5 → 0.9
  double Stage3 = 0;  // 0 → 1 while Swing goes 0.74 → 0.9
};
TSwingStages SwingStages(double Swing);

// Mode mod Count, never negative.
int GearboxModeIndex(int Mode, int Count);

// A mode's name in both languages; an empty German name means the mode has none.
struct TModeName {
  std::string_view German;
  std::string_view English;
};
// " " + title, and " - " + the mode's name when it has one, in the window's language.
std::string GearboxCaption(const TModeName& Title, const TModeName& Mode);

// GL_FILL, lighting, light 0 and colour material, as every build starts.
void StartModelBuild();
// 0 when the hidden-line switch is on (outlines first), else 1; announces hidden-line support.
std::uint8_t ModelFirstPass();

// K consecutive lists from one GenLists call.
class TListBlock {
 public:
  void Generate(int Count);
  GLuint Name(int List) const { return base + static_cast<GLuint>(List); }
  GLuint First() const { return base; }
  int Count() const { return size; }
  bool Alive() const { return size > 0; }
  // DeleteLists over the block; a block never generated deletes nothing.
  void Delete();

 private:
  GLuint base = 0;
  int size = 0;
};

// Compiles list List of Block (compiled and executed), running Parts once per pass from FirstPass to
// 1 after RecFillMode(pass); Parts passes its colours through FadedColor(c, pass) and fills any
// shared parameter record itself, so both passes draw the same parts.
template <class PartsFn>
void CompileList(const TListBlock& Block, int List, std::uint8_t FirstPass, PartsFn&& Parts);

// GLAlpha for the parts compiled while it lives, 1 again after.
class TSeeThrough {
 public:
  explicit TSeeThrough(double Alpha);
  ~TSeeThrough();
  TSeeThrough(const TSeeThrough&) = delete;
  TSeeThrough& operator=(const TSeeThrough&) = delete;
};

// The box between two opposite corners; a corner without a finite size leaves it empty.
void SetModelBox(const Vec3D& A, const Vec3D& B);

// A further move, turn or scale between a placement's move and its own turn.
enum class TStepKind : std::uint8_t { Move, Turn, Scale };
struct TTransformStep {
  TStepKind Kind = TStepKind::Move;  // Move by V, Turn by Angle degrees about V, Scale by V
  Vec3D V{0, 0, 0};
  double Angle = 0;
};

// One list call of a frame: the list's origin moved to At, then Steps, then turned by Angle
// degrees about Axis; or, with Bearing set, one of the unit's bearings moved to At and by Steps,
// with its rings turned.
struct TPlacement {
  int List = 0;
  Vec3D At{0, 0, 0};
  double Angle = 0;            // degrees
  Vec3D Axis{0, 0, 1};
  bool Blended = false;        // drawn after the others, blended
  int Bearing = -1;            // index into the unit's bearing records; -1: a list
  double InnerRing = 0;        // the bearing's ring angles, radians
  double OuterRing = 0;
  std::vector<TTransformStep> Steps{};
};
using TPose = std::vector<TPlacement>;

// A list at At turned by Angle degrees; a bearing at At with its rings at Inner and Outer radians.
TPlacement ListAt(int List, const Vec3D& At, double Angle);
TPlacement BearingAt(int Bearing, const Vec3D& At, double Inner, double Outer);
// A list moved by Steps alone, then turned by Angle degrees.
TPlacement Placed(int List, std::vector<TTransformStep> Steps, double Angle);
TTransformStep Move(double X, double Y, double Z);
TTransformStep Turn(double Angle, double X, double Y, double Z);

// The pose's opaque placements in order, then its blended ones between blend on and off.
void DrawPose(const TListBlock& Block, std::span<const TPlacement> Pose, std::span<TBearingData> Bearings = {});

// Compiles a bearing into its own lists, leaving the modelview as it was.
void BuildModelBearing(TBearingData& Data, int Elements, int Facets, double OuterRadius, double InnerRadius,
                       double Width, TColor OuterRingColor, TColor InnerRingColor, TColor ElementColor,
                       TColor CageColor, TColor MarkColor, std::uint8_t Kind, std::uint8_t FirstPass);

// The unit's lists and its bearings' lists go.
void DeleteUnitLists(TListBlock& Block, std::span<TBearingData> Bearings);

// The heights of the two end faces (toe towards the apex, heel away from it) that DrawBevelGear
// returns for external teeth, so a pose can place parts against them without drawing the gear.
// A BodyDepth ≤ 0 is the generator's 2.5·Module.
struct TBevelEnds {
  double Toe = 0;
  double Heel = 0;
};
TBevelEnds BevelGearEnds(double PitchRadius, double ConeAngle, double Module, double FaceWidth, double BodyDepth);

// DrawLatheBody over Points put in a profile's slots 1..N.
void DrawLathe(std::initializer_list<TLathePoint> Points, int Facets, double Angle, TColor Colour, TColor Stripe,
               std::string_view Options);
// The same with the first point repeated after the last, for outlines given open.
void DrawClosedLathe(std::initializer_list<TLathePoint> Points, int Facets, double Angle, TColor Colour,
                     TColor Stripe, std::string_view Options);

// Within a list: push, the part, pop.
template <class PartFn>
void InPushedMatrix(PartFn&& Part) {
  GlApi& gl = Gl();
  gl.PushMatrix();
  Part();
  gl.PopMatrix();
}
// Within a list: push, move to P, the part, pop.
template <class PartFn>
void AtPoint(const Vec3D& P, PartFn&& Part) {
  GlApi& gl = Gl();
  gl.PushMatrix();
  gl.Translatef(static_cast<float>(P.X), static_cast<float>(P.Y), static_cast<float>(P.Z));
  Part();
  gl.PopMatrix();
}
template <class PartFn>
void AtZ(double Z, PartFn&& Part) {
  AtPoint({0, 0, Z}, Part);
}

template <class PartsFn>
void CompileList(const TListBlock& Block, int List, std::uint8_t FirstPass, PartsFn&& Parts) {
  GlApi& gl = Gl();
  gl.NewList(Block.Name(List), GL_COMPILE_AND_EXECUTE);
  for (int pass = FirstPass; pass <= 1; ++pass) {
    RecFillMode(pass);
    Parts(pass);
  }
  gl.EndList();
}

// CompileList with each pass between its own push and pop, so no pass inherits another's moves.
template <class PartsFn>
void CompilePushedList(const TListBlock& Block, int List, std::uint8_t FirstPass, PartsFn&& Parts) {
  CompileList(Block, List, FirstPass, [&](int pass) { InPushedMatrix([&] { Parts(pass); }); });
}

}  // namespace tavrix
