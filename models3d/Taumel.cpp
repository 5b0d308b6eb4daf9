// The nutating gear: six lists and one ball bearing, u = Scale/30; crown wheels of pitch radius
// 20u with 0.5u-module teeth, the nutating one tilted by Σ = δ1 + δ2 (nearly half a turn) about a
// horizontal axis that turns with the input. The input angle θ = π·Time drives everything.
#include "models3d/Taumel.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "engine3d/BevelWheels.h"
#include "engine3d/LatheBodies.h"
#include "engine3d/PartParams.h"
#include "engine3d/SectorWheels.h"
#include "engine3d/ToothedWheels.h"
#include "engine3d/WheelBodies.h"
#include "foundation/jvColor.h"
#include "foundation/jvMath.h"
#include "foundation/jvSwap.h"
#include "engine3d/drawOpenGL.h"
#include "models3d/ModelColours.h"

namespace tavrix {

namespace {

using namespace model_colours;

constexpr TModeName Title{"Taumelradgetriebe", "Nutating gear"};
constexpr std::array<TModeName, TaumelModeCount> ModeNames{{
    {"Radsatz", "Gear set"},
    {"", ""},
    {"", ""},
    {"Montage", "Assembly"},
}};
static_assert(ModeNames.size() == TaumelModeCount);

TListBlock Block;
// One record serves the whole unit. Build fills it, Sleeve reads its bore and width, and DrawPose
// gets it every frame; a placement names it by its index, 0.
std::array<TBearingData, 1> Bearings;
// The end faces DrawBevelGear gave the two crown wheels at the build.
double ToeZ40 = 0, HeelZ40 = 0, ToeZ39 = 0, HeelZ39 = 0;

// The held member red, the output blue.
struct TPair {
  TColor A;
  TColor B;
};
// Build swaps these two between the 40-tooth wheel and the hub, so the held member is red in both
// variants.
constexpr TPair HeldPair{Red, Purple};
constexpr TPair OutputPair{Blue, Cyan};

// Draws the crown wheel first, because DrawBevelGear fills ToeZ40 and HeelZ40, and the flange
// takes both its position and its thickness from them.
void Wheel40(int Pass, const TTaumelSizes& S, TPair Colours) {
  const double u = S.U;
  const TColor a = FadedColor(Colours.A, Pass);
  DrawBevelGear(ToeZ40, HeelZ40, a, TaumelTeeth40, S.R1, S.Delta1, 15.5 * u, S.M, S.B, 0, -1, 2 * u,
                FadedColor(Colours.B, Pass), "", "");
  AtZ((ToeZ40 + HeelZ40) / 2, [&] {
    DrawSectorWheel(8, a, 10, 15.5 * u, 12.5 * u, HeelZ40 - ToeZ40, 0, 14.5 * u, 0.75 * u, Pi / 10, a, "");
  });
}

// The radius passed is R2 + 0.5u = 19.5u + 0.5u = 20u, the same as the facing wheel's. The bore of
// 0.7·R2 = 13.65u is the radius Sleeve's profile steps down to above ToeZ39, so the two must
// change together.
void Wheel39(int Pass, const TTaumelSizes& S) {
  const double u = S.U;
  DrawBevelGear(ToeZ39, HeelZ39, FadedColor(Teal, Pass), TaumelTeeth39, S.R2 + 0.5 * u, S.Delta2, 0.7 * S.R2, S.M,
                S.B, 0, -1, 2 * u, FadedColor(Blue, Pass), "", "");
}

void InputShaft(int Pass, const TTaumelSizes& S) {
  const double u = S.U;
  // The upper end face becomes a saddle.
  CutZParams = {.CutZ = 14.4 * u, .CutRadius = 4.29 * u, .CutAmplitude = 0.5 * u, .CutPhase = 0};
  // CutZParams has to be set before this call, which picks it up through "CutZ". Its height of
  // 14.4u and radius of 4.29u repeat the profile's upper outer corner; a longer or thicker shaft
  // needs both places changed.
  DrawLathe({{-12.5 * u, 1.95 * u},
             {-12.5 * u, 3.4 * u},
             {-12 * u, 3.9 * u},
             {-4 * u, 3.9 * u},
             {-4 * u, 4.29 * u},
             {14.4 * u, 4.29 * u},
             {14.4 * u, 1.95 * u},
             {-12.5 * u, 1.95 * u}},
            60, Pi, FadedColor(Yellow, Pass), FadedColor(Maroon, Pass), "CutZ");
}

// Runs inside the matrix that Build's list helper has pushed. It pops and pushes once in the
// middle to get back to that frame, so the pushes and pops still balance when the helper pops at
// the end.
void Rotor(int Pass, const TTaumelSizes& S) {
  const double u = S.U;
  const TColor copper = FadedColor(Copper, Pass);
  const TColor yellow = FadedColor(Yellow, Pass);
  const TColor k = BlendColor(9, 10, yellow, copper);
  GlApi& gl = Gl();
  // Two ribbed halves whose ribs are highest where they meet at −10u.
  RibsData = {.Count = 4,
              .Height = 4 * u,
              .StartAngle = Pi / 4,
              .LowerLength = 4 * u,
              .UpperLength = u,
              .InnerWidth = 3 * u,
              .OuterWidth = 3 * u,
              .Color = copper};
  gl.Translatef(0, 0, static_cast<float>(-8 * u));
  DrawWheelBody(60, k, "Ribbing1", 4.875 * u, 3.9 * u, 4 * u, 0);
  // Swapping 4u/u into u/4u mirrors the ribs for the second half; the rest of the record is used
  // again as it is. RibsData is shared state, so it is left swapped afterwards.
  ExchangeFloat(RibsData.LowerLength, RibsData.UpperLength);
  // Translations add up: −8u and then −4u put this half at −12u. With widths of 4u the halves
  // touch at −10u.
  gl.Translatef(0, 0, static_cast<float>(-4 * u));
  DrawWheelBody(60, k, "Ribbing0", 4.875 * u, 3.9 * u, 4 * u, 0);
  gl.PopMatrix();
  gl.PushMatrix();
  // The tilt is about the rotor's own y axis. The pose turns the rotor by −θ, which carries that
  // axis to (sin θ, cos θ, 0), the axis Tilt uses, so the disc stays in line with the nutating
  // wheel.
  gl.Rotatef(static_cast<float>(S.Sigma * DegPerRad), 0, 1, 0);
  // This moves along the tilted axis, since it follows the turn. As Σ is nearly half a turn, +10u
  // here ends up close to −10u on the main axis, where the ribbed halves meet.
  gl.Translatef(0, 0, static_cast<float>(10 * u));
  // The swash disc, its bore set off so that it sits on the shaft at the tilt.
  const double off = 6 * u * std::sin(S.Sigma);
  BuildWheelBody(60, copper, k, 9.62 * u, 9.62 * u, 4.485 * u, 4.485 * u, 1.5 * u, 0, k, k, yellow,  //
                 off, 0, 0, off, 0, 0,                                                               // bore shifts
                 0, 0, 0, 0, 0, 0,                                                                   // rim shifts
                 0, 0, 0, 0, 0, 0, 0, 0,                                                             // eccentricities
                 0, 0, 0, 0, 0, 0, 0, 0, "");                                                        // tilts
  // Made only after the hub and the disc are drawn, so that of the rotor's parts just the bell
  // falls under it.
  const TSeeThrough seeThrough(0.5);
  // The bell; its skirt between 16.5u and 18.5u holds the bearing's outer ring.
  DrawLathe({{0.75 * u, 9.435 * u},
             {0.75 * u, 17.75 * u},
             {0, 18.5 * u},
             {0, 18.5 * u},
             {-4.5 * u, 18.5 * u},
             {-5.25 * u, 17.75 * u},
             {-5.25 * u, 16.5 * u},
             {-1.25 * u, 16.5 * u},
             {-1.25 * u, 15.5 * u},
             {-1.5 * u, 15.5 * u},
             {-0.75 * u, 14.75 * u},
             {-0.75 * u, 9.435 * u},
             {0.75 * u, 9.435 * u}},
            60, 0, copper, yellow, "ccw");
}

// Depends on two earlier results: the bearing record, and ToeZ39 from Wheel39. Compiled before
// either, the seat or the shoulder would take the values of an earlier build, or zeros.
void Sleeve(int Pass, const TTaumelSizes& S) {
  const double u = S.U;
  const TColor steel = FadedColor(SteelBlue, Pass);
  const TColor lavender = FadedColor(Lavender, Pass);
  // A seat for the bearing's inner ring.
  const double ri = Bearings[0].InnerRadius;
  const double wb = Bearings[0].Width;
  // The body has one facet per coupling tooth, turned back by half a facet: 360°/36 = 10°, so 5°.
  // The last point repeats the first to close the profile.
  DrawLathe({{-u, 12.5 * u},
             {ToeZ39 - u, 14.65 * u},
             {ToeZ39, 14.65 * u},
             {ToeZ39, 13.65 * u},
             {5 * u, 13.65 * u},
             {5 * u, ri},
             {5 * u + wb, ri},
             {5 * u + wb, 10.5 * u},
             {2 * u, 10.5 * u},
             {2 * u, 11.5 * u},
             {-u, 11.5 * u},
             {-u, 12.5 * u}},
            TaumelCouplingTeeth, -Pi / TaumelCouplingTeeth, steel, lavender, "");
  // The pitch radius is 0.5·36·0.5u = 9u, while the rim lies outside it at 11.5u, so the teeth
  // point inwards and take the hub's.
  DrawGearWheel(10, 1, lavender, TaumelCouplingTeeth, 0.5 * TaumelCouplingTeeth * S.M, 0, 11.5 * u, S.M, 2 * u, 0,
                steel, "", "Kupplung");
}

void Hub(int Pass, const TTaumelSizes& S, TPair Colours) {
  const double u = S.U;
  const TColor a = FadedColor(Colours.A, Pass);
  const TColor b = FadedColor(Colours.B, Pass);
  // Same tooth count and module as the sleeve, but with the rim inside the pitch circle at 5.7u,
  // so these teeth point outwards. The phase of π/36 is half a pitch (5°) against the sleeve's 0,
  // which sets tooth against gap.
  DrawGearWheel(20, 1, a, TaumelCouplingTeeth, 0.5 * TaumelCouplingTeeth * S.M, 0, 5.7 * u, S.M, 5 * u,
                Pi / TaumelCouplingTeeth, b, "", "Kupplung");
  DrawLathe({{2.5 * u, 7 * u},
             {7.5 * u, 7 * u},
             {7.8 * u, 6.7 * u},
             {7.8 * u, 5.3 * u},
             {7.5 * u, 5 * u},
             {-2.5 * u, 5 * u},
             {-2.5 * u, 6 * u},
             {2.5 * u, 6 * u},
             {2.5 * u, 7 * u}},
            2 * TaumelCouplingTeeth, Pi + Pi / TaumelCouplingTeeth, BlendColor(3, 4, b, a), b, "");
}

// Variant only chooses colours here; the motion comes from TaumelAngles in each frame. A change of
// variant without a new build would therefore move correctly in the old colours.
void Build(int Variant, const TTaumelSizes& S, std::uint8_t FirstPass) {
  const double u = S.U;
  Block.Generate(TaumelListCount);
  StartModelBuild();
  // Before the lists: the sleeve's seat takes the bearing's bore and width.
  BuildModelBearing(Bearings[0], 20, 60, 16.5 * u, 12.5 * u, 4 * u, Navy, Navy, Azure,
                    BlendColor(3, 4, Cyan, Navy), SkyBlue, BearingRadialBall, FirstPass);
  const TPair wheel = Variant == 0 ? HeldPair : OutputPair;
  const TPair hub = Variant == 0 ? OutputPair : HeldPair;
  // Each pass gets its own pushed matrix, so the moves Rotor makes do not carry over into the next
  // pass or list.
  const auto list = [&](int List, auto Parts) {
    CompileList(Block, List, FirstPass, [&](int pass) {
      GlApi& gl = Gl();
      gl.PushMatrix();
      Parts(pass);
      gl.PopMatrix();
    });
  };
  list(TaumelWheel40, [&](int pass) { Wheel40(pass, S, wheel); });
  // Has to stay ahead of the sleeve's list, which reads the ToeZ39 written here.
  list(TaumelWheel39, [&](int pass) { Wheel39(pass, S); });
  list(TaumelShaft, [&](int pass) { InputShaft(pass, S); });
  list(TaumelRotor, [&](int pass) { Rotor(pass, S); });
  list(TaumelSleeve, [&](int pass) { Sleeve(pass, S); });
  list(TaumelHub, [&](int pass) { Hub(pass, S, hub); });
  SetModelBox({23.5 * u, 23.5 * u, -14.5 * u}, {-23.5 * u, -23.5 * u, 12.4 * u});
  InitialViewAngles = {0, -80, 0};
}

// The nutating wheel's tilt, which turns with the input.
TTransformStep Tilt(const TTaumelSizes& S, double Theta) {
  // The axis is +y turned by −θ: at θ = 0 it is +y, at 90° it is +x. The step equals a turn of −θ
  // about z, the tilt about y, then a turn of +θ about the tilted axis; the wheel's and bearing's
  // own angles have to allow for that last turn.
  return {TStepKind::Turn, {std::sin(Theta), std::cos(Theta), 0}, S.Sigma * DegPerRad};
}

// Takes the angle in radians and stores degrees. The ring angles of a bearing placement are not
// converted and stay in radians.
TPlacement Placed(int List, double Z, double Angle) {
  TPlacement p;
  p.List = List;
  p.At = {0, 0, Z};
  p.Angle = Angle * DegPerRad;
  return p;
}

}  // namespace

TTaumelSizes TaumelSizes(double Scale) {
  TTaumelSizes s;
  s.U = Scale / 30;
  s.R1 = 0.5 * TaumelTeeth40 * s.U;
  s.R2 = 0.5 * TaumelTeeth39 * s.U;
  s.Delta1 = VectorAngle(s.R1, s.U);
  // Keeps R/cos δ equal for both wheels. As R2/R1 = 19.5/20 = 0.975, cos δ2 comes out slightly
  // smaller than cos δ1, and the argument of acos cannot leave its range.
  s.Delta2 = std::acos(std::cos(s.Delta1) * s.R2 / s.R1);
  s.Sigma = s.Delta1 + s.Delta2;
  s.M = 0.5 * s.U;
  s.B = 7 * s.U;
  return s;
}

// Works out the turns from θ alone; the member held by the variant keeps its default angle of 0.
// The exploded view, mode 3, stops θ at 0 so that the parts only move apart.
TTaumelAngles TaumelAngles(int Mode, int Variant, double Time) {
  const int m = GearboxModeIndex(Mode, TaumelModeCount);
  constexpr double z1 = TaumelTeeth40;
  constexpr double z2 = TaumelTeeth39;
  TTaumelAngles a;
  a.Theta = m == 3 ? 0.0 : Pi * Time;
  if (Variant == 0) {
    // With 40/39 this is −(2 + 1/39)·θ. The −2θ cancels the turning that the tilt step brings
    // along, and the rest, seen from the main axis, is the hub's slow turn of θ/39, because the
    // tilted axis points almost the other way.
    a.Wheel39 = -(1 + z1 / z2) * a.Theta;
    a.Hub = (z1 / z2 - 1) * a.Theta;
  } else {
    // 39/40 − 1 = −1/40, so the wheel turns by −θ/40, the same way as the input's −θ.
    a.Wheel40 = (z2 / z1 - 1) * a.Theta;
    // Exactly −2θ leaves the wheel wobbling without net turning, as the held hub demands.
    a.Wheel39 = -2 * a.Theta;
  }
  return a;
}

TPose TaumelPose(int Mode, int Variant, double Time, double Swing, double Scale) {
  const int m = GearboxModeIndex(Mode, TaumelModeCount);
  const TTaumelSizes s = TaumelSizes(Scale);
  const double u = s.U;
  const double r1 = s.R1;
  // Outside mode 3 the stages keep their defaults, so one set of placement formulas serves both
  // the assembled and the exploded gear.
  const TSwingStages w = m == 3 ? SwingStages(Swing) : TSwingStages{};
  const TTaumelAngles a = TaumelAngles(m, Variant, Time);
  const double theta = a.Theta;
  // The tilt comes first, so Shift runs along the tilted axis. With Σ near half a turn, a positive
  // Shift moves the part down the main axis.
  const auto tilted = [&](int List, double Shift) {
    TPlacement p = Placed(List, 0, a.Wheel39);
    p.Steps = {Tilt(s, theta), {TStepKind::Move, {0, 0, Shift}, 0}};
    return p;
  };
  TPose pose;
  pose.push_back(Placed(TaumelWheel40, 0, a.Wheel40));
  pose.push_back(tilted(TaumelWheel39, 0.7 * w.Stage1 * r1));
  if (m == 0) return pose;
  pose.push_back(Placed(TaumelShaft, -2 * u + 1.5 * w.Stage1 * r1, -theta));
  TPlacement bearing;
  bearing.Bearing = 0;
  bearing.At = {0, 0, -w.Stage1 * r1};
  // The bell's skirt spans −5.25u to −1.25u, so its middle is at −3.25u; from the disc's 10u that
  // gives 6.75u along the tilted axis. The At above equals the rotor's, so the bearing leaves with
  // the bell before the second stage parts them.
  bearing.Steps = {Tilt(s, theta), {TStepKind::Move, {0, 0, 10 * u - 3.25 * u - 0.3 * w.Stage2 * r1}, 0}};
  // −θ cancels the +θ contained in Tilt, so this ring turns exactly with the bell around it.
  bearing.OuterRing = -theta;
  bearing.InnerRing = a.Wheel39 + Pi;
  pose.push_back(bearing);
  pose.push_back(Placed(TaumelHub, 0.4 * w.Stage1 * r1, a.Hub));
  pose.push_back(tilted(TaumelSleeve, 0.2 * w.Stage1 * r1));
  TPlacement rotor = Placed(TaumelRotor, -w.Stage1 * r1, -theta);
  rotor.Blended = m == 2;
  // Added last so that, when it is blended in mode 2, the parts behind the bell are already drawn.
  pose.push_back(rotor);
  return pose;
}

void DrawGearboxTaumel(std::uint8_t& BuildState, int Mode, int Variant, double Scale, double Time, double Swing,
                       std::string& Caption) {
  GearboxModeCount = TaumelModeCount;
  const int m = GearboxModeIndex(Mode, TaumelModeCount);
  Caption = GearboxCaption(Title, ModeNames[m]);
  const std::uint8_t firstPass = ModelFirstPass();
  if (BuildState == BuildStateCompile) {
    BuildState = BuildStateBuilt;
    // Scale and Variant reach the lists only here, whereas the pose uses the current values in
    // every frame. A change of scale needs build state 0 again, or the positions no longer fit the
    // parts.
    Build(Variant, TaumelSizes(Scale), firstPass);
  }
  DrawPose(Block, TaumelPose(m, Variant, Time, Swing, Scale), Bearings);
  // Deleting comes after DrawPose, so the lists are still there for this last frame.
  if (BuildState == BuildStateDelete) DeleteUnitLists(Block, Bearings);
}

const TListBlock& TaumelLists() { return Block; }
std::vector<const TBearingData*> TaumelBearings() { return {&Bearings[0]}; }

}  // namespace tavrix
