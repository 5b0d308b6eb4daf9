// The bevel plus and minus gear sets: a block of 24 lists, three per set, all compiled in one
// build so that stepping the mode never rebuilds; each set keeps the end faces of its gears and
// the ends of its main axis line, which its frames draw.
#include "models3d/BevelPlus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "engine3d/BevelWheels.h"
#include "engine3d/LatheBodies.h"
#include "foundation/jvColor.h"
#include "foundation/jvMath.h"
#include "engine3d/drawOpenGL.h"
#include "models3d/ModelColours.h"

namespace tavrix {

namespace {

using namespace model_colours;

// One set as the table gives it; C, module 3/4 and b34 scale c, the other lengths m.
struct TBevelPlusDat {
  bool Plus;
  double Divisor;     // m = Scale / Divisor
  int Z1, Z2, Z3, Z4;
  double Sigma;       // degrees
  double SigmaP;      // degrees
  double C;           // in m
  double Module34;    // in c
  double B12;         // in m
  double B34;         // in c
  double F;           // the planet's rim radius, as a share of r3
  double Gear4Turn;   // degrees
  bool Flipped;
};
constexpr std::array<TBevelPlusDat, BevelPlusModeCount> Sets{{
    {true,  30, 24, 22, 18, 18,  82.8,  82.8, 1.00, 1.00, 7, 7, 0.15, 180, true},
    {true,  40, 24, 22, 18, 18,  90.0,  90.0, 2.00, 0.75, 7, 3, 0.15, 180, true},
    {true,  30, 24, 22, 18, 18,  72.0,  72.0, 1.00, 1.00, 3, 3, 0.15,   0, false},
    {true,  40, 24, 22, 18, 18,  90.0,  90.0, 2.00, 0.75, 7, 3, 0.15,   0, false},
    {false, 30, 14, 42,  6, 22,  75.6, 104.4, 1.00, 0.75, 5, 4, 0.50, 180, false},
    {false, 30, 14, 42,  6, 22,  90.0,  90.0, 0.65, 0.75, 3, 4, 0.50, 180, false},
    {false, 30, 14, 42,  6, 22, 108.0,  72.0, 1.00, 0.75, 5, 4, 0.25,   0, true},
    {false, 30, 14, 42,  6, 22,  90.0,  90.0, 0.65, 0.75, 3, 4, 0.15,   0, true},
}};
static_assert(Sets.size() == BevelPlusModeCount);

constexpr TModeName PlusTitle{"Plusgetriebe mit", "Plus gear set with gear ratio"};
constexpr TModeName MinusTitle{"Minusgetriebe mit", "Minus gear set with gear ratio"};
constexpr TModeName Unequal{"Achswinkel ungleich 90°", "Shaft angle unequal 90°"};
constexpr TModeName Equal{"Achswinkel gleich 90°", "Shaft angle equal 90°"};

TListBlock Block;

struct TFaces {
  double Toe = 0;
  double Heel = 0;
};
// Per set (1..8), per gear (1..4): the end faces DrawBevelGear gave at the build.
std::array<std::array<TFaces, 5>, BevelPlusModeCount + 1> Faces{};
// Per set: the ends of the main axis line.
std::array<std::array<Vec3D, 2>, BevelPlusModeCount + 1> MainAxis{};

// Sets 3 to 6 draw the planet's axis line.
constexpr bool PlanetAxisShown(int K) { return K >= 3 && K <= 6; }

void Bevel(TFaces& F, int Pass, TColor Colour, TColor Marker, int Teeth, double Pitch, double Cone, double Rim,
           double Module, double Width, double Depth) {
  DrawBevelGear(F.Toe, F.Heel, FadedColor(Colour, Pass), Teeth, Pitch, Cone, Rim, Module, Width, 0, Depth, Depth,
                FadedColor(Marker, Pass), "", "");
}

// Gear 3 and the shaft through both bores, with a collar between the gears and a chamfered end
// beyond each.
void PlanetShaft(int Pass, int K, const TBevelPlusGeometry& G) {
  const std::array<TFaces, 5>& f = Faces[K];
  const double w = G.W;
  const double h = 0.25 * G.M;
  const TColor c = FadedColor(Blue, Pass);
  const TColor s = FadedColor(Cyan, Pass);
  if (G.Flipped) {
    // In the turned frame gear 2's faces lie at negative z.
    DrawClosedLathe({{f[3].Heel + h, 0}, {f[3].Heel + h, w - h}, {f[3].Heel, w}, {f[3].Toe, w}, {f[3].Toe, w + G.C},
                     {-f[2].Toe, w + G.C}, {-f[2].Toe, w}, {-f[2].Heel, w}, {-f[2].Heel - h, w - h},
                     {-f[2].Heel - h, 0}},
                    G.Z2, Pi, c, s, "ccw");
    return;
  }
  // From the heel of the larger gear, the farther from the apex, to the toe of the smaller.
  const TFaces& outer = G.R2 > G.R3 ? f[2] : f[3];
  const TFaces& inner = G.R2 > G.R3 ? f[3] : f[2];
  DrawClosedLathe({{outer.Heel + h, 0}, {outer.Heel + h, w - h}, {outer.Heel, w}, {outer.Toe, w}, {outer.Toe, w + G.M},
                   {inner.Heel, w + G.M}, {inner.Heel, w}, {inner.Toe, w}, {inner.Toe - h, w - h}, {inner.Toe - h, 0}},
                  G.Z2, Pi, c, s, "ccw");
}

void Planet(int Pass, int K, const TBevelPlusGeometry& G) {
  Bevel(Faces[K][2], Pass, Blue, Cyan, G.Z2, G.R2, G.Delta2, G.W, G.M, G.B12, G.Depth2);
  if (G.Flipped) {
    GlApi& gl = Gl();
    gl.Rotatef(180, 0, 1, 0);
    gl.Rotatef(180, 0, 0, 1);
  }
  Bevel(Faces[K][3], Pass, Blue, Cyan, G.Z3, G.R3, G.Delta3, G.W, G.Module34, G.B34, -1);
  PlanetShaft(Pass, K, G);
}

// The set's main axis line and its corners of the box, which is kept over all eight sets.
void AxisAndBox(int K, const TBevelPlusGeometry& G) {
  const std::array<TFaces, 5>& f = Faces[K];
  const double m = G.M;
  if (G.Gear4Turn == 0) {
    // Gear 4 lies on gear 1's side of the apex.
    MainAxis[K] = {Vec3D{0, 0, std::max(f[1].Heel + 2 * m, std::abs(f[4].Heel + 2 * m))}, Vec3D{0, 0, -2 * m}};
  } else {
    MainAxis[K] = {Vec3D{0, 0, f[1].Heel + 2 * m}, Vec3D{0, 0, -f[4].Heel - 2 * m}};
  }
  const double x1 = std::cos(G.Sigma) * G.R2 + f[2].Heel;
  const double x3 = std::cos(G.SigmaP) * G.R3 + f[3].Heel;
  for (const double s : {1.0, -1.0}) {
    ExtendBounds({s * x1, s * x1, f[1].Heel});
    ExtendBounds({s * x3, s * x3, -f[4].Heel});
  }
}

void Build(double Scale, std::uint8_t FirstPass) {
  Block.Generate(BevelPlusListCount);
  StartModelBuild();
  ClearBounds();
  BoundsTracking = true;
  for (int k = 1; k <= BevelPlusModeCount; ++k) {
    const TBevelPlusGeometry g = BevelPlusGeometry(k, Scale);
    std::array<TFaces, 5>& f = Faces[k];
    CompilePushedList(Block, BevelPlusList(k, BevelPlusGear1), FirstPass, [&](int pass) {
      Bevel(f[1], pass, Yellow, Copper, g.Z1, g.R1, g.Delta1, g.Rim14, g.M, g.B12, -1);
    });
    CompilePushedList(Block, BevelPlusList(k, BevelPlusPlanet), FirstPass, [&](int pass) { Planet(pass, k, g); });
    CompilePushedList(Block, BevelPlusList(k, BevelPlusGear4), FirstPass, [&](int pass) {
      Bevel(f[4], pass, Red, Purple, g.Z4, g.R4, g.Delta4, g.Rim14, g.Module34, g.B34, -1);
    });
    AxisAndBox(k, g);
  }
  BoundsTracking = false;
  InitialViewAngles = {0, 100, 0};
}

std::string ModeCaption(int M) {
  const TModeName& title = M <= 3 ? PlusTitle : MinusTitle;
  const TModeName& angle = M % 2 == 0 ? Unequal : Equal;
  return " " + LangText(title.German, title.English) + "  i = 12 " + " - " + LangText(angle.German, angle.English);
}

// The centre lines, drawn outside the lists in every frame.
void CentreLines(int K, const TBevelPlusGeometry& G, const TBevelPlusAngles& A) {
  GlApi& gl = Gl();
  if (PlanetAxisShown(K)) {
    const std::array<TFaces, 5>& f = Faces[K];
    const double m = G.M;
    gl.PushMatrix();
    gl.Rotatef(static_cast<float>(G.Sigma / (Pi / 180)), static_cast<float>(std::sin(A.Carrier * (Pi / 180))),
               static_cast<float>(std::cos(A.Carrier * (Pi / 180))), 0);
    gl.Rotatef(static_cast<float>(A.Spin), 0, 0, 1);
    RecColor(0);
    DrawDashDotLine3D({0, 0, std::max(f[2].Heel, f[3].Heel) + 2 * m}, {0, 0, -2 * m}, 15);
    gl.PopMatrix();
  }
  gl.PushMatrix();
  RecColor(0);
  DrawDashDotLine3D(MainAxis[K][0], MainAxis[K][1], 15);
  gl.PopMatrix();
}

}  // namespace

TBevelPlusGeometry BevelPlusGeometry(int Configuration, double Scale) {
  const TBevelPlusDat& d = Sets[static_cast<std::size_t>(std::clamp(Configuration, 1, BevelPlusModeCount) - 1)];
  TBevelPlusGeometry g;
  g.Plus = d.Plus;
  g.M = Scale / d.Divisor;
  g.C = d.C * g.M;
  g.Module34 = d.Module34 * g.C;
  g.Z1 = d.Z1;
  g.Z2 = d.Z2;
  g.Z3 = d.Z3;
  g.Z4 = d.Z4;
  g.R1 = d.Z1 * g.M / 2;
  g.R2 = d.Z2 * g.M / 2;
  g.R3 = d.Z3 * g.C / 2;
  g.R4 = d.Z4 * g.C / 2;
  g.B12 = d.B12 * g.M;
  g.B34 = d.B34 * g.C;
  g.Sigma = d.Sigma * (Pi / 180);
  g.SigmaP = d.SigmaP * (Pi / 180);
  g.Delta1 = VectorAngle(std::sin(g.Sigma), std::cos(g.Sigma) + g.R2 / g.R1);
  g.Delta2 = g.Sigma - g.Delta1;
  g.Delta4 = VectorAngle(std::sin(g.SigmaP), std::cos(g.SigmaP) + g.R3 / g.R4);
  g.Delta3 = g.SigmaP - g.Delta4;
  g.Rim14 = std::min(g.R1, g.R4) / 2;
  g.W = std::min(0.15 * g.R2, d.F * g.R3);
  g.Gear4Turn = d.Gear4Turn;
  g.Flipped = d.Flipped;
  g.Depth2 = Configuration == 7 ? 11 * g.M : -1;
  return g;
}

TBevelPlusAngles BevelPlusAngles(int Mode, double Time) {
  const TBevelPlusDat& d = Sets[static_cast<std::size_t>(GearboxModeIndex(Mode, BevelPlusModeCount))];
  const double q = static_cast<double>(d.Z2) * d.Z4 / (static_cast<double>(d.Z1) * d.Z3);
  const double z43 = static_cast<double>(d.Z4) / d.Z3;
  TBevelPlusAngles a;
  a.Carrier = (d.Plus ? 36.0 : 18.0) * Time;
  a.Gear1 = a.Carrier * (d.Plus ? 1 - q : 1 + q);
  a.Spin = d.Plus ? -(1 + z43) * a.Carrier : (z43 - 1) * a.Carrier;
  return a;
}

TPose BevelPlusPose(int Mode, double Time, double Scale) {
  const int k = GearboxModeIndex(Mode, BevelPlusModeCount) + 1;
  const TBevelPlusGeometry g = BevelPlusGeometry(k, Scale);
  const TBevelPlusAngles a = BevelPlusAngles(Mode, Time);
  TPose pose(3);
  pose[0].List = BevelPlusList(k, BevelPlusGear1);
  pose[0].Angle = 180.0 / g.Z1 - a.Gear1;
  pose[1].List = BevelPlusList(k, BevelPlusPlanet);
  // The tilt about (sin φ, cos φ, 0) leans the planet's axis towards −φ.
  pose[1].Steps = {
      {TStepKind::Turn, {std::sin(a.Carrier * (Pi / 180)), std::cos(a.Carrier * (Pi / 180)), 0}, g.Sigma / (Pi / 180)}};
  pose[1].Angle = a.Spin;
  pose[2].List = BevelPlusList(k, BevelPlusGear4);
  pose[2].Steps = {{TStepKind::Turn, {0, 1, 0}, g.Gear4Turn}};
  pose[2].Angle = 180.0 / g.Z4;
  return pose;
}

void DrawGearboxBevelPlus(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                          double /*Swing*/) {
  GearboxModeCount = BevelPlusModeCount;
  const int m = GearboxModeIndex(Mode, BevelPlusModeCount);
  Caption = ModeCaption(m);
  const std::uint8_t firstPass = ModelFirstPass();
  if (BuildState == BuildStateCompile) {
    BuildState = BuildStateBuilt;
    Build(Scale, firstPass);
  }
  if (Block.Alive()) {
    DrawPose(Block, BevelPlusPose(m, Time, Scale));
    CentreLines(m + 1, BevelPlusGeometry(m + 1, Scale), BevelPlusAngles(m, Time));
  }
  if (BuildState == BuildStateDelete) Block.Delete();
}

const TListBlock& BevelPlusLists() { return Block; }

}  // namespace tavrix
