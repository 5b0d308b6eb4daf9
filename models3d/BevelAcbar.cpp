// The Acbar nutating gear: six lists and one bearing compiled after them, u = Scale/32, cone wheels
// of module u/2 on one apex, the input angle θ = 90°·Time.
#include "models3d/BevelAcbar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine3d/BevelWheels.h"
#include "engine3d/LatheBodies.h"
#include "engine3d/RingBodies.h"
#include "engine3d/SectorWheels.h"
#include "foundation/Numeric.h"
#include "foundation/jvColor.h"
#include "foundation/jvMath.h"
#include "engine3d/drawOpenGL.h"
#include "models3d/ModelColours.h"

namespace tavrix {

namespace {

using namespace model_colours;

// The counts are doubles so that the tooth quotients divide in floating point: Z4·Z2/(Z3·Z1) is
// 1734/1750 = 0.9909, which integer division would cut to 0, and the ratio with it to 1.
constexpr double Z1 = BevelAcbarTeeth1, Z2 = BevelAcbarTeeth2, Z3 = BevelAcbarTeeth3, Z4 = BevelAcbarTeeth4;

constexpr TModeName Title{"Acbar-Taumelradgetriebe", "Acbar nutating gear"};

TListBlock Block;
std::array<TBearingData, 1> Bearings;
// Written by reference while the four cone wheels compile and zero until then. The shaft, the
// bearing and each later frame read them, so they have to outlast the build.
TBevelAcbarFaces Faces;
// Build sets both ends from the wheels' heels; BevelAcbarFrame reads them for the main axis line
// of mode 0.
Vec3D AxisStart{0, 0, 0};
Vec3D AxisEnd{0, 0, 0};

// Any value other than 0 counts as variant 1, and colours, ratio and motion all ask here, so they
// can't disagree.
bool HoldsWheel4(int Variant) { return Variant == 0; }

// Held red with a purple marker, driven yellow with a copper one.
struct TWheelColours {
  TColor Main;
  TColor Marker;
};
TWheelColours WheelColours(bool Held) {
  return Held ? TWheelColours{Red, Purple} : TWheelColours{Yellow, Copper};
}

double BearingOuterR(double U) { return 8.60625 * U; }
// This gives 5.7375u, because SetBevelAcbarGeometry divides 0.45·12.75u by the same 1.2. The two
// factors have to change together if the journal is to keep its size.
double JournalR(const TBevelAcbarGeometry& G) { return 1.2 * G.ShaftR; }
double BearingWidth(const TBevelAcbarGeometry& G, const TBevelAcbarFaces& F) {
  // The free length of the bore, from the far edge of the snap ring groove at toe + 1.5u to the
  // shoulder at 1.6·heel − u. Those places are written out again in DoubleWheel and CrankedShaft
  // and must match.
  return 1.6 * F.MaxHeel() - 2.5 * G.U - F.MinToe();
}

// A cone wheel of module u/2 and face width 3u, body u deep at the toe and 2u at the heel.
void ConeWheel(int Pass, double U, double& Toe, double& Heel, TWheelColours C, double Teeth, double Delta,
               double Rim) {
  // Toe and Heel are outputs. Teeth·U/2 is 17.5u for 35 teeth, the same measure Build takes as a
  // radius for its box, while the 0.5u is passed on its own.
  DrawConeWheel(Toe, Heel, FadedColor(C.Main, Pass), Teeth, Teeth * U / 2, Delta, Rim, 0.5 * U, 3 * U, 0, U, 2 * U,
                FadedColor(C.Marker, Pass), "", "");
}

// A central wheel and its flange, centred between the wheel's end faces.
void CentralWheel(int Pass, const TBevelAcbarGeometry& G, double& Toe, double& Heel, TWheelColours C, double Teeth,
                  double Delta, double Rim, int Facets, int Holes, double Bore, double HoleCircle, double HoleR) {
  const double u = G.U;
  Gl().PushMatrix();
  // The wheel has to come before the flange, which takes its middle and its thickness from the Toe
  // and Heel set here.
  ConeWheel(Pass, u, Toe, Heel, C, Teeth, Delta, Rim);
  AtZ((Toe + Heel) / 2, [&] {
    const TColor c = FadedColor(C.Main, Pass);
    // Pi / Holes is half the angle between two holes: 22.5° for the eight holes of wheel 35, 7.5°
    // for the 24 of wheel 51.
    DrawSectorWheel(Facets, c, Holes, Rim, Bore, Heel - Toe, 0, HoleCircle, HoleR, Pi / Holes, c, "");
  });
  Gl().PopMatrix();
}

void DoubleWheel(int Pass, const TBevelAcbarGeometry& G) {
  const double u = G.U;
  const TWheelColours blue{Blue, Cyan};
  Gl().PushMatrix();
  // Both wheels are drawn without a shift between them, so their faces are distances along one
  // axis from the common apex. They come first because the body's contour is built from these
  // faces.
  ConeWheel(Pass, u, Faces.ToeZ34, Faces.HeelZ34, blue, Z2, G.Delta2, 12.75 * u);
  ConeWheel(Pass, u, Faces.ToeZ50, Faces.HeelZ50, blue, Z3, G.Delta3, 12.75 * u);
  const double t34 = Faces.ToeZ34, h34 = Faces.HeelZ34, t50 = Faces.ToeZ50, end = 1.6 * Faces.HeelZ50;
  const double bore = BearingOuterR(u), groove = 9.35625 * u, lip = 7.85625 * u;
  constexpr int N = 17;
  // Points are (Z, R), and the last repeats the first to close the contour. The groove from t34 +
  // u to t34 + 1.5u takes the snap ring, and the lip at end − u stops the bearing, which therefore
  // goes in and out on the side of wheel 34.
  const std::array<TLathePoint, N> body{{{end + 0.25 * u, 12.5 * u}, {end, 12.75 * u}, {t50, 12.75 * u},
                                         {t50, 13.75 * u}, {h34, 13.75 * u}, {h34, 12.75 * u},
                                         {t34, 12.75 * u}, {t34 - 0.25 * u, 12.5 * u}, {t34 - 0.25 * u, bore},
                                         {t34 + u, bore}, {t34 + u, groove}, {t34 + 1.5 * u, groove},
                                         {t34 + 1.5 * u, bore}, {end - u, bore}, {end - u, lip},
                                         {end + 0.25 * u, lip}, {end + 0.25 * u, 12.5 * u}}};
  LatheProfile profile{};
  // Slot 0 of a profile is left unused: points start at index 1 and N counts them from there.
  std::copy(body.begin(), body.end(), profile.begin() + 1);
  DrawLatheBody(profile, N, 2 * BevelAcbarTeeth3, Pi, FadedColor(Blue, Pass), FadedColor(Cyan, Pass), "ccw");
  Gl().PopMatrix();
}

// Down the main axis, along the double wheel's axis over journal, groove and collar, back to the
// main axis below.
void CrankedShaft(int Pass, const TBevelAcbarGeometry& G) {
  const double u = G.U, rs = G.ShaftR, rj = JournalR(G);
  const double sinS = std::sin(G.Sigma), cosS = std::cos(G.Sigma);
  const double minToe = Faces.MinToe(), maxHeel = Faces.MaxHeel();
  const double dEnd = 1.9 * maxHeel + rj;
  // D is the distance from the apex along the double wheel's axis. Sigma is beyond 90°, so cosS is
  // negative and a growing D leads downwards and outwards.
  const auto along = [&](double D) { return TLathePoint{D * cosS, D * sinS}; };
  constexpr int N = 17;
  // Groove and collar lie at the same distances as the groove and lip of DoubleWheel. The factors
  // 1.005 and 1.605 part the two points of a radius step, so that no piece of the path has zero
  // length. The last three points are filled in below.
  std::array<TLathePoint, N> path{{{2 * rs + 0.25 * u, 0}, {2 * rs, 0}, {0, 0}, along(minToe), along(minToe + u),
                                   along(1.005 * minToe + u), along(minToe + 1.5 * u),
                                   along(1.005 * minToe + 1.5 * u), along(1.6 * maxHeel - u),
                                   along(1.605 * maxHeel - u), along(1.6 * maxHeel), along(1.605 * maxHeel),
                                   along(1.7 * maxHeel), along(dEnd)}};
  // From the crank's end the path drops to the main axis, falling sinS, about 0.25, for each unit
  // of radius, then runs on along that axis for 2·rs and ends in a chamfer.
  path[14] = {path[13].Z - sinS * path[13].R, 0};
  path[15] = {path[14].Z - 2 * rs, 0};
  path[16] = {path[15].Z - 0.25 * u, 0};
  // One outer radius per path point, in the same order; inserting a point means inserting its
  // radius too.
  const std::array<double, N> outer{rs - 0.25 * u, rs, rs, rj, rj, rj - 0.75 * u, rj - 0.75 * u, rj, rj,
                                    rj + 0.75 * u, rj + 0.75 * u, rj, rj, rs, rs, rs, rs - 0.25 * u};
  LatheProfile points{};
  LatheRadii outerRadii{};
  LatheRadii innerRadii{};
  std::copy(path.begin(), path.end(), points.begin() + 1);
  std::copy(outer.begin(), outer.end(), outerRadii.begin() + 1);
  std::fill(innerRadii.begin() + 1, innerRadii.begin() + 1 + N, rs / 2);
  Gl().PushMatrix();
  DrawHollowLatheBody(points, outerRadii, innerRadii, N, false, Pi, 36, FadedColor(Silver, Pass),
                      FadedColor(Teal, Pass), "");
  Gl().PopMatrix();
}

// A split ring open by about 18°.
void SnapRing(int Pass, double U, int Facets, double Outer, double Inner) {
  // 0.375/8.60625 is 0.0436 rad, about 2.5°, and shifts the two end angles either side of 342°.
  // The smaller shaft ring uses the same value.
  const double k = 0.375 * U / BearingOuterR(U);
  Gl().PushMatrix();
  DrawRingBody(Facets, FadedColor(Grey, Pass), "", Outer, Inner, 1.9 * Pi + k, 1.9 * Pi - k, 0.5 * U, 0);
  Gl().PopMatrix();
}

void Build(const TBevelAcbarGeometry& G, int Variant, std::uint8_t FirstPass) {
  const double u = G.U;
  const bool held4 = HoldsWheel4(Variant);
  // The lists must exist before the first CompileList, which fills them by index.
  Block.Generate(BevelAcbarListCount);
  StartModelBuild();
  // Compiled 0, 2, 1, 3, 4, 5: the shaft and the bearing take their places from the wheels' faces.
  CompileList(Block, BevelAcbarWheel1, FirstPass, [&](int pass) {
    // In variant 0 this wheel is the output and wheel 51 is held, hence the negation here and not
    // below. The colours are compiled in, so another variant needs a new build, as does another
    // scale.
    CentralWheel(pass, G, Faces.ToeZ35, Faces.HeelZ35, WheelColours(!held4), Z1, G.Delta1, 14.75 * u, 36, 8,
                 8.75 * u, 12.25 * u, 1.6 * u);
  });
  CompileList(Block, BevelAcbarWheel4, FirstPass, [&](int pass) {
    CentralWheel(pass, G, Faces.ToeZ51, Faces.HeelZ51, WheelColours(held4), Z4, G.Delta4, 23.4 * u, 18, 24,
                 19.9 * u, 22.1 * u, 0.8 * u);
  });
  // Sets the 34 and 50 faces behind MinToe and MaxHeel, so it has to precede the shaft and the
  // bearing.
  CompileList(Block, BevelAcbarDoubleWheel, FirstPass, [&](int pass) { DoubleWheel(pass, G); });
  CompileList(Block, BevelAcbarShaft, FirstPass, [&](int pass) { CrankedShaft(pass, G); });
  CompileList(Block, BevelAcbarWheelSnapRing, FirstPass,
              [&](int pass) { SnapRing(pass, u, 90, 9.35625 * u, 7.85625 * u); });
  const double rj = JournalR(G);
  // The ring's inner radius is the floor of the shaft's groove, rj − 0.75u, and it stands out of
  // the journal by as much again.
  CompileList(Block, BevelAcbarShaftSnapRing, FirstPass,
              [&](int pass) { SnapRing(pass, u, 60, rj + 0.75 * u, rj - 0.75 * u); });
  // Bore and outside equal the journal and the double wheel's bore, and the width equals the gap
  // between groove and shoulder, so the bearing fills its seat without play.
  BuildModelBearing(Bearings[0], 0, 120, BearingOuterR(u), rj, BearingWidth(G, Faces), Navy, Navy,
                    Azure, BlendColor(3, 4, Cyan, Navy), SkyBlue,
                    BearingRollerLooseRib, FirstPass);
  // The line reaches 2u past the farther of the two heels; the absolute value lets a heel on the
  // negative side count by its distance.
  AxisStart = {0, 0, std::max(Faces.HeelZ35 + 2 * u, std::abs(Faces.HeelZ51 + 2 * u))};
  AxisEnd = {0, 0, -2 * u};
  const double zLow = -(1.9 * Faces.MaxHeel() + rj) - 2 * G.ShaftR;
  // 25.5u + 1.5u = 27u, or 0.84 of Scale.
  const double r4 = Z4 * u / 2 + 1.5 * u;
  // The box over both wheels' rims at the shaft's ends.
  SetModelBox({r4, r4, 2 * G.ShaftR}, {-r4, -r4, zLow});
  InitialViewAngles = {0, 100, 0};
}

// M must already be reduced to 0..2; any value but 0 and 2 gets the ratio.
std::string BevelAcbarCaption(int M, const TBevelAcbarGeometry& G) {
  if (M == 0) return GearboxCaption(Title, {"Radsatz", "Gear set"});
  if (M == 2) return GearboxCaption(Title, {"Montage", "Assembly"});
  return " " + LangText(Title.German, Title.English) + " - " + LangText("Übersetzung", "Gear ratio") + "  i = " +
         Str(G.GearRatio, 0, 1);
}

void DrawLines(const std::vector<TBevelAcbarAxisLine>& Lines) {
  GlApi& gl = Gl();
  for (const TBevelAcbarAxisLine& line : Lines) {
    gl.PushMatrix();
    // Each step acts in the frame left by the ones before it, so their order matters. Turns are in
    // degrees, as glRotatef expects.
    for (const TTransformStep& step : line.Steps) {
      const auto x = static_cast<float>(step.V.X), y = static_cast<float>(step.V.Y), z = static_cast<float>(step.V.Z);
      if (step.Kind == TStepKind::Turn) gl.Rotatef(static_cast<float>(step.Angle), x, y, z);
      if (step.Kind == TStepKind::Move) gl.Translatef(x, y, z);
    }
    RecColor(0);
    DrawDashDotLine3D(line.A, line.B, 15);
    gl.PopMatrix();
  }
}

}  // namespace

double TBevelAcbarFaces::MinToe() const { return std::min(ToeZ34, ToeZ50); }
double TBevelAcbarFaces::MaxHeel() const { return std::max(HeelZ34, HeelZ50); }

TBevelAcbarGeometry SetBevelAcbarGeometry(double Scale, int Variant) {
  TBevelAcbarGeometry g;
  g.U = Scale / 32.0;
  g.Sigma = 165.6 * Deg;
  const double s = std::sin(g.Sigma), c = std::cos(g.Sigma);
  // The pitch cone of wheel 35 follows from Sigma and the tooth ratio; its partner takes the rest
  // of Sigma, so the pair shares one apex. It comes to about 89.3° and 76.3°, nearly flat wheels.
  g.Delta1 = VectorAngle(s, c + Z2 / Z1);
  g.Delta2 = g.Sigma - g.Delta1;
  g.Delta4 = VectorAngle(s, c + Z3 / Z4);
  g.Delta3 = g.Sigma - g.Delta4;
  g.ShaftR = 0.45 * 12.75 * g.U / 1.2;
  g.E = Z3 * g.U / 4;
  // In variant 0 this is 1/(1 − 1734/1750) = 1750/16 = 109.375, in variant 1 1/(1 − 1750/1734) =
  // −108.375. The small tooth differences make the ratio large.
  g.GearRatio = HoldsWheel4(Variant) ? 1 / (1 - (Z4 * Z2) / (Z3 * Z1)) : 1 / (1 - (Z1 * Z3) / (Z2 * Z4));
  return g;
}

TBevelAcbarFrame BevelAcbarFrame(int Mode, int Variant, double Time, double Swing, double Scale,
                                 const TBevelAcbarFaces& F) {
  const int m = GearboxModeIndex(Mode, BevelAcbarModeCount);
  const TBevelAcbarGeometry g = SetBevelAcbarGeometry(Scale, Variant);
  const bool apart = m == 2;
  // Swing counts only in the assembly. There the input stands still as well, whatever Time is.
  const TSwingStages w = apart ? SwingStages(Swing) : TSwingStages{};
  const double a1 = w.Stage1, a2 = w.Stage2, a3 = w.Stage3;
  const double u = g.U, E = g.E, W = BearingWidth(g, F);
  // Degrees throughout: the input turns by −θ, the output by −ψ.
  const double theta = apart ? 0.0 : 90.0 * Time;
  const bool held4 = HoldsWheel4(Variant);
  // The output angle is the input divided by the ratio: at Time = 1 θ is 90° and ψ is 0.823° in
  // variant 0, −0.830° in variant 1.
  const double psi = held4 ? (1 - (Z4 * Z2) / (Z3 * Z1)) * theta : (1 - (Z1 * Z3) / (Z2 * Z4)) * theta;
  // The 1 takes back the turn by θ hidden in nutate, which equals turning by −θ, tilting and
  // turning by +θ. What is left is the roll against the crank, −51/50·θ in variant 0.
  const double phi = held4 ? -(1 + Z4 / Z3) * theta : -(1 + Z1 / Z2) * theta;
  const double sigma = g.Sigma / Deg;
  // The missing 14.4° to a half turn, so at full swing the parts stand parallel to the main axis.
  // With θ = 0 nutate also turns about y, which is why a turn about y can complete it.
  const double unTilt = (180 - sigma) * a3;
  // The tilt axis lies in the plane z = 0 and goes round with the crank, while Sigma stays fixed.
  const TTransformStep nutate{TStepKind::Turn, {std::sin(theta * Deg), std::cos(theta * Deg), 0}, sigma};
  const auto move = [](double Z) { return TTransformStep{TStepKind::Move, {0, 0, Z}, 0}; };
  const auto turnZ = [](double A) { return TTransformStep{TStepKind::Turn, {0, 0, 1}, A}; };
  const auto turnY = [](double A) { return TTransformStep{TStepKind::Turn, {0, 1, 0}, A}; };

  TBevelAcbarFrame frame;
  TPose& pose = frame.Pose;
  // 180/Z1 is half a tooth pitch, 5.14°, which sets teeth against gaps. ψ is taken off the wheel
  // that is the output, here and for wheel 51 below.
  pose.push_back({BevelAcbarWheel1, {0, 0, 0.5 * a1 * E}, 180 / Z1 - (held4 ? psi : 0.0)});
  TPlacement dw{BevelAcbarDoubleWheel, {0, 0, -a1 * E}, unTilt, {0, 1, 0}};
  dw.Steps = {nutate, turnZ(phi)};
  pose.push_back(dw);
  pose.push_back({BevelAcbarWheel4, {0, 0, 0}, 180 / Z4 - (held4 ? 0.0 : psi)});
  if (m == 0) {
    frame.Lines.push_back({{nutate, turnZ(phi)}, {0, 0, 1.6 * F.MaxHeel() + 2 * u}, {0, 0, -2 * u}});
    frame.Lines.push_back({{}, AxisStart, AxisEnd});
    return frame;
  }
  pose.push_back({BevelAcbarShaft, {0, 0, -a1 * E - 2 * a3 * W}, -theta});
  // The shoulder that stops the bearing; the bearing's middle lies half its width before it.
  const double seat = 1.6 * F.MaxHeel() - u;
  TPlacement bearing;
  bearing.Bearing = 0;
  bearing.At = {0, 0, -a1 * E};
  // The ring angles are in radians, unlike the rest of the pose. The inner ring follows the shaft
  // and the outer ring the double wheel.
  bearing.InnerRing = -theta * Deg;
  bearing.OuterRing = Pi + phi * Deg;
  bearing.Steps = {nutate, move(seat - W / 2), move(-1.5 * a2 * W), turnY(unTilt), move(-1.2 * a3 * W)};
  pose.push_back(bearing);
  // This works out as MinToe + 1.25u, the middle of the groove that runs from MinToe + u to MinToe
  // + 1.5u.
  const double ring = seat - 0.25 * u - W;
  TPlacement shaftRing{BevelAcbarShaftSnapRing, {0, 0, -a1 * E}, 0};
  // Bearing and rings first slide out together along the tilted axis, then straighten, then part
  // by 1.2, 1.5 and 1.7 widths. The turn comes before the last move so that this one runs along
  // the main axis.
  shaftRing.Steps = {nutate, move(ring), turnZ(-theta), move(-1.5 * a2 * W), turnY(unTilt), move(-1.7 * a3 * W)};
  pose.push_back(shaftRing);
  TPlacement wheelRing{BevelAcbarWheelSnapRing, {0, 0, -a1 * E}, 0};
  // The extra half turn about z reverses the y axis, so unTilt needs the opposite sign to
  // straighten the ring the same way.
  wheelRing.Steps = {nutate, move(ring), turnZ(phi + 180), move(-1.5 * a2 * W), turnY(-unTilt),
                     move(-1.5 * a3 * W)};
  pose.push_back(wheelRing);
  return frame;
}

void DrawGearboxBevelAcbar(std::uint8_t& BuildState, int Mode, int Variant, double Scale, double Time, double Swing,
                           std::string& Caption) {
  GearboxModeCount = BevelAcbarModeCount;
  const TBevelAcbarGeometry g = SetBevelAcbarGeometry(Scale, Variant);
  const int m = GearboxModeIndex(Mode, BevelAcbarModeCount);
  Caption = BevelAcbarCaption(m, g);
  const std::uint8_t firstPass = ModelFirstPass();
  if (BuildState == BuildStateCompile) {
    // Set in the caller's variable before building, so the next frame doesn't compile again.
    BuildState = BuildStateBuilt;
    Build(g, Variant, firstPass);
  }
  // Without lists there is nothing to call and the faces may not be set, so the frame is skipped;
  // the caption is already written.
  if (Block.Alive()) {
    const TBevelAcbarFrame frame = BevelAcbarFrame(m, Variant, Time, Swing, Scale, Faces);
    DrawPose(Block, frame.Pose, Bearings);
    DrawLines(frame.Lines);
  }
  // Comes after the drawing, so the last frame still shows the gear.
  if (BuildState == BuildStateDelete) DeleteUnitLists(Block, Bearings);
}

const TListBlock& BevelAcbarLists() { return Block; }
// The pointer refers to static storage and stays valid, but a rebuild changes what it points to.
std::vector<const TBearingData*> BevelAcbarBearings() { return {&Bearings[0]}; }
const TBevelAcbarFaces& BevelAcbarFaces() { return Faces; }

}  // namespace tavrix
