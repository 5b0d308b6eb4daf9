// The test scene of the 3D window.
#include "engine3d/TestScene.h"

#include <cmath>

#include "engine3d/drawOpenGL.h"
#include "engine3d/jvOpenGL.h"
#include "foundation/Angles.h"

namespace tavrix {

namespace {

// Compiles a small model into three display lists once and replays them on each call, moving the
// drum and the lid through the modelview matrix alone. BuildState steers this: the compile state
// runs Build and becomes the built state, the delete state frees the lists after a last drawing.
// The handle here is shared by Build, DrawTestScene and TestSceneListCount, and the lists are
// addressed as consecutive names from it.
GLuint SceneLists = 0;  // base, drum, lid; 0 while none exist
constexpr int SceneListCount = 3;

void Box(const Vec3D& A, const Vec3D& B, TColor Color) {
  RecColor(Color);
  struct FaceDat {
    Vec3D Normal;
    std::array<std::array<int, 3>, 4> Corners;  // 0 picks A's coordinate, 1 B's
  };
  static constexpr std::array<FaceDat, 6> faces{{
      {{0, 0, -1}, {{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}}},
      {{0, 0, 1}, {{{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}}},
      {{-1, 0, 0}, {{{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}}},
      {{1, 0, 0}, {{{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}}},
      {{0, -1, 0}, {{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}}},
      {{0, 1, 0}, {{{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}}},
  }};
  RecBegin(GL_QUADS);
  // A must hold the smaller and B the larger coordinates: the corners then run counter-clockwise
  // seen from outside and agree with the normals. The triple 0, 1, 1 picks A.X, B.Y and B.Z.
  for (const FaceDat& face : faces) {
    RecNormalV(face.Normal);
    for (const auto& c : face.Corners) RecVertex(c[0] ? B.X : A.X, c[1] ? B.Y : A.Y, c[2] ? B.Z : A.Z);
  }
  RecEnd();
  ExtendBounds(A);
  ExtendBounds(B);
}

void Drum(double Radius, double Height, double Scale) {
  const double ringHeight = Height / TestSceneDrumRings;
  for (int ring = 0; ring < TestSceneDrumRings; ++ring) {
    RecBegin(GL_QUAD_STRIP);
    // The last step repeats the angle of the first and closes the ring. 30 rings of 96 quads, 96
    // fan triangles and the 36 faces of six boxes make 3012 facets.
    for (int j = 0; j <= TestSceneDrumFacets; ++j) {
      // A stripe two facets wide shows the turning.
      RecColor(j == TestSceneDrumFacets / 2 || j == TestSceneDrumFacets / 2 + 1 ? 0x0000C0 : ring % 2 ? 0xE0A030 : 0xD09028);
      const double a = j * 2.0 * Pi / TestSceneDrumFacets;
      RecNormal(std::cos(a), 0.0, std::sin(a));
      RecVertex(Radius * std::cos(a), ring * ringHeight, Radius * std::sin(a));
      RecVertex(Radius * std::cos(a), (ring + 1) * ringHeight, Radius * std::sin(a));
    }
    RecEnd();
  }
  RecColor(0x906020);
  RecBegin(GL_TRIANGLE_FAN);
  RecNormal(0.0, 1.0, 0.0);
  RecVertex(0.0, Height, 0.0);
  for (int j = 0; j <= TestSceneDrumFacets; ++j) {
    const double a = j * 2.0 * Pi / TestSceneDrumFacets;
    RecVertex(Radius * std::cos(a), Height, Radius * std::sin(a));
  }
  RecEnd();
  // The square of side 2·Radius holds the drum in every position of its turn.
  ExtendBounds({-Radius, 0.0, -Radius});
  ExtendBounds({Radius, Height + 0.35 * Scale, Radius});
}

// One list per part; in hidden-line drawing each part goes in twice, its net lines first and then
// its faces, pushed back by the fill mode's offset so the lines stay in front.
template <typename Part>
void CompileList(GLuint List, Part Draw) {
  Gl().NewList(List, GL_COMPILE);
  // Read while compiling, so a change of HiddenLineMode shows only after the lists are built
  // again.
  if (HiddenLineMode) {
    RecFillMode(0);
    Draw();
  }
  RecFillMode(1);
  Draw();
  Gl().EndList();
}

void Build(double Scale) {
  GlApi& gl = Gl();
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_LIGHT0);
  gl.Enable(GL_COLOR_MATERIAL);
  SceneLists = gl.GenLists(SceneListCount);
  // GenLists returns 0 on failure. BuildState already reads built by then, so later calls draw
  // nothing until the compile state is set again.
  if (SceneLists == 0) return;
  const double s = Scale;
  BoundsTracking = true;
  CompileList(SceneLists, [s] {
    Box({-0.6 * s, -0.1 * s, -0.4 * s}, {0.6 * s, 0.0, 0.4 * s}, 0x707070);
    for (const double x : {-0.5, 0.4})
      for (const double z : {-0.3, 0.2}) Box({x * s, 0.0, z * s}, {(x + 0.1) * s, 0.5 * s, (z + 0.1) * s}, 0x2020B0);
  });
  CompileList(SceneLists + 1, [s] { Drum(0.25 * s, 0.45 * s, s); });
  CompileList(SceneLists + 2, [s] { Box({-0.55 * s, 0.5 * s, -0.35 * s}, {0.55 * s, 0.55 * s, 0.35 * s}, 0x20A020); });
  BoundsTracking = false;
}

}  // namespace

void DrawTestScene(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                   double Swing) {
  GearboxModeCount = TestSceneModeCount;
  GearboxSupportsHiddenLine = true;
  Caption = LangText("Testszene: Grundplatte, Trommel und Deckel", "Test scene: base plate, drum and lid");
  if (BuildState == BuildStateCompile) {
    BuildState = BuildStateBuilt;
    Build(Scale);
  }
  if (SceneLists == 0) return;
  GlApi& gl = Gl();
  gl.CallList(SceneLists);
  gl.PushMatrix();
  // 60 degrees per unit of Time, a full turn in 6.
  gl.Rotatef(static_cast<float>(Time * 60.0), 0.0f, 1.0f, 0.0f);
  gl.CallList(SceneLists + 1);
  gl.PopMatrix();
  if (Mode % TestSceneModeCount == 0) {
    gl.PushMatrix();
    // The lid rests on the posts at 0.5·Scale; a Swing of 1 lifts its underside to 0.8·Scale.
    gl.Translatef(0.0f, static_cast<float>(0.3 * Scale * Swing), 0.0f);
    gl.CallList(SceneLists + 2);
    gl.PopMatrix();
  }
  RecColor(0xFFFFFF);
  GLTextAt({-0.55 * Scale, -0.1 * Scale, 0.45 * Scale}, LangText("Grundplatte", "Base plate"));
  if (BuildState == BuildStateDelete) {
    gl.DeleteLists(SceneLists, SceneListCount);
    // Makes later calls return early and TestSceneListCount report 0.
    SceneLists = 0;
  }
}

GearboxModelDat TestSceneModel() { return StandardModel(TestSceneModelId, DrawTestScene); }

int TestSceneListCount() { return SceneLists == 0 ? 0 : SceneListCount; }

}  // namespace tavrix
