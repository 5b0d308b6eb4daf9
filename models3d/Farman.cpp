// The Farman gear: seven lists and three bearings, module u = Scale/30, every gear 7u wide. The
// driving angle φ = 36° per unit of time turns the carrier by φ·29/63.
#include "models3d/Farman.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine3d/BevelWheels.h"
#include "engine3d/LatheBodies.h"
#include "engine3d/PartParams.h"
#include "engine3d/RingBodies.h"
#include "engine3d/SectorWheels.h"
#include "engine3d/Shafts.h"
#include "engine3d/ToothedWheels.h"
#include "engine3d/WheelBodies.h"
#include "foundation/jvColor.h"
#include "foundation/jvMath.h"
#include "engine3d/drawOpenGL.h"
#include "models3d/ModelColours.h"

namespace tavrix {

namespace {

using namespace model_colours;

constexpr TModeName Title{"Farman-Getriebe", "Farman gear"};
constexpr std::array<TModeName, FarmanModeCount> ModeNames{{
    {"Radsatz", "Gear set"},
    {"", ""},
    {"Montage", "Assembly"},
}};
static_assert(ModeNames.size() == FarmanModeCount);

constexpr int PlanetCount = 3;
// 0.975·2π: a snap ring is split by a gap.
constexpr double SnapRingSpan = 6.126105674500097;

// Filled by Build and kept between frames. The part builders take shoulders and seats from the
// bearing sizes.
TListBlock Block;
std::array<TBearingData, 3> Bearings;
// Written by DrawBevelGear while the gear lists are compiled, then read by the carrier, the model
// box and the frames. FarmanBuiltEnds hands them out in this order.
std::array<TBevelEnds, 3> BuiltEnds;  // input sun, planet, held sun

TBevelEnds& InputEnds() { return BuiltEnds[0]; }
TBevelEnds& PlanetEnds() { return BuiltEnds[1]; }
TBevelEnds& HeldEnds() { return BuiltEnds[2]; }

// The gear's origin is its cone apex, and Toe and Heel are the distances of its near and far end
// faces along its own axis. Both are results of the drawing call, so a builder may read them only
// after it.
void BevelGear(int Pass, const TFarmanSizes& S, TBevelEnds& Ends, TColor Colour, TColor Marker, int Teeth,
               double Pitch, double Cone, double Bore) {
  DrawBevelGear(Ends.Toe, Ends.Heel, FadedColor(Colour, Pass), Teeth, Pitch, Cone, Bore, S.U, 7 * S.U, 0, -1, -1,
                FadedColor(Marker, Pass), "", "");
}

void InputSun(int Pass, const TFarmanSizes& S) {
  const double u = S.U;
  const double b = S.B29;
  const double e = Bearings[FarmanInputBearing].ElementRadius;
  BevelGear(Pass, S, InputEnds(), Yellow, Copper, FarmanInputTeeth, S.R29, S.Delta29, b);
  const double heel = InputEnds().Heel;
  const TColor y = FadedColor(Yellow, Pass);
  const TColor c = FadedColor(Copper, Pass);
  // A shoulder in the bore over the last u before the heel. The input bearing ends against it,
  // hence the heel − u in Carrier and FarmanPose.
  AtZ(heel - 0.5 * u, [&] { DrawWheelBody(36, y, "", b, b - e / 2, u, 0); });
  // The collar runs from heel to heel + 3u, the upper end of the model box. The coupling teeth
  // inside it cover its last 2.5u and end level with it.
  AtZ(heel + 1.5 * u, [&] {
    ChamferSizes[1] = -0.5 * u;
    ChamferSizes[2] = 0.5 * u;
    DrawWheelBody2(36, y, c, b + 2 * u, b - e, 3 * u, 0, "Chamfer1, Chamfer2");
  });
  // The rim above the pitch radius makes the coupling teeth internal.
  AtZ(heel + 1.75 * u, [&] {
    ToothChamferAngle = 20.0;
    const TColor coupling = BlendColor(1, 4, y, c);
    DrawGearWheel(1, 1, coupling, 31, b - 1.5 * u, 0, b - 1.1 * u, 0.2 * u, 2.5 * u, 0, coupling, "",
                  "ChamferLeftRight");
  });
}

void Planet(int Pass, const TFarmanSizes& S) {
  const TBearingData& pb = Bearings[FarmanPlanetBearing];
  BevelGear(Pass, S, PlanetEnds(), Blue, Cyan, FarmanPlanetTeeth, S.R19, S.Delta19, S.B19);
  const TBevelEnds& ends = PlanetEnds();
  // The spacer fills what the two bearings leave of the bore between toe and heel, so each bearing
  // ends level with one face of the gear. The bearings together have to be narrower than the gear.
  AtZ((ends.Toe + ends.Heel) / 2, [&] {
    DrawWheelBody(4 * FarmanPlanetTeeth, FadedColor(Blue, Pass), "", S.B19, S.B19 - pb.ElementRadius / 2,
                  ends.Heel - ends.Toe - 2 * pb.Width, 0);
  });
}

void HeldSun(int Pass, const TFarmanSizes& S) {
  const double u = S.U;
  const double b = S.B34;
  const TColor r = FadedColor(Red, Pass);
  BevelGear(Pass, S, HeldEnds(), Red, Purple, FarmanHeldTeeth, S.R34, S.Delta34, b);
  const TBevelEnds& ends = HeldEnds();
  // Here the shoulder is at the toe, the side of the apex, and the output bearing follows it
  // outwards from toe + u. In the input sun it is the other way round.
  AtZ(ends.Toe + 0.5 * u, [&] {
    DrawWheelBody(4 * FarmanHeldTeeth, r, "", b, b - Bearings[FarmanOutputBearing].ElementRadius / 2, u, 0);
  });
  // A flange of ten holed sectors, ribbed on its face against the gear.
  RibsData = {.Count = 4,
              .Height = 2.5 * u,
              .StartAngle = Pi / 4,
              .LowerLength = 4 * u,
              .UpperLength = u,
              .InnerWidth = 3 * u,
              .OuterWidth = 3 * u,
              .Color = r};
  // Ribs and chamfers come from shared parameters and take effect only where the option string
  // names them, so they are set before this call.
  AtZ(ends.Heel + 1.5 * u, [&] {
    ChamferSizes[1] = -0.5 * u;
    ChamferSizes[2] = 0.5 * u;
    DrawSectorWheel(18, r, 10, b + 3 * u, 0.99 * b, 3 * u, 0, b + 1.5 * u, 0.5 * u, 0, FadedColor(Purple, Pass),
                    "Ribbing0, Chamfer1, Chamfer2");
  });
}

// The shaft end: a keyway, a chamfer, and a centre hole with a 60° countersink in its outer face.
void ShaftEnd(int Pass, const TFarmanSizes& S) {
  const double u = S.U;
  const double d = 0.9 * S.B34 / 2;
  // The tangent of 30°, half the countersink's angle. The countersink widens from 0.14d to 0.26d
  // in radius over a depth of 0.12d/t, about 0.21d, and the same t shapes the cone at the bottom
  // of the hole.
  const double t = SafeTan(0.5235987755982989);
  LatheProfile p{};
  // Points are position along the axis, then radius. The outline starts at the bottom of the
  // centre hole, runs round the outside and ends on its first point, which closes it.
  const std::array<TLathePoint, 9> points{{{-6 * u + 0.65 * d, 0},
                                           {-6 * u + 0.65 * d - t * 0.14 * d, 0.14 * d},
                                           {-6 * u + 0.12 * d / t, 0.14 * d},
                                           {-6 * u, 0.26 * d},
                                           {-6 * u, d - 0.5 * u},
                                           {-5.5 * u, d},
                                           {6 * u, d},
                                           {6 * u, 0},
                                           {-6 * u + 0.65 * d, 0}}};
  // The profile is filled from index 1, so point k goes to place k + 1.
  for (std::size_t k = 0; k < points.size(); ++k) p[k + 1] = points[k];
  NotchParams1.Width = 0.8 * 12 * u;
  NotchParams1.Position = 0;
  DrawLatheBody(p, static_cast<int>(points.size()), 36, 0, FadedColor(Lavender, Pass), FadedColor(SteelBlue, Pass),
                "WithKeyway");
}

// The carrier in the input sun's frame, its origin the common apex.
void Carrier(int Pass, const TFarmanSizes& S) {
  const double u = S.U;
  const TBearingData& pb = Bearings[FarmanPlanetBearing];
  const TBearingData& ib = Bearings[FarmanInputBearing];
  const TBearingData& ob = Bearings[FarmanOutputBearing];
  const TColor grey = FadedColor(Lavender, Pass);
  const TColor stripe = FadedColor(SteelBlue, Pass);
  GlApi& gl = Gl();
  gl.PushMatrix();
  RecColor(grey);
  // The hub round the apex, 2u larger in radius than the output shaft, in which the arms and both
  // shafts meet.
  gl.Sphere(2 * u + S.B34 / 2, 36, 36);
  gl.PopMatrix();
  const double toe = PlanetEnds().Toe;
  const double heel = PlanetEnds().Heel;
  for (int k = 0; k < PlanetCount; ++k) {
    const double theta = k * 2 * Pi / PlanetCount;
    gl.PushMatrix();
    // Tilting about (sin θ, cos θ, 0) points the arm's z axis at the angle −θ round the main axis.
    // FarmanPose tilts the planets by the same rule, so arms and planets meet; a change of sign
    // has to be made in both.
    gl.Rotatef(static_cast<float>(RadToDeg(S.Beta)), static_cast<float>(std::sin(theta)),
               static_cast<float>(std::cos(theta)), 0);
    // The thicker part runs from the apex to the planet's toe, and its end is the shoulder for the
    // inner bearing.
    AtZ(toe / 2, [&] { DrawShaft(36, grey, "", S.B19 / 2 + pb.ElementRadius / 2, toe); });
    const double L = heel - toe + u;
    AtZ(toe + L / 2, [&] {
      ChamferSizes[2] = 0.15 * u;
      // The groove begins at the planet's heel, where the outer bearing ends, and has the 0.4u
      // width of the planet snap ring.
      GrooveParams = {.Position1 = heel - toe, .Width1 = 0.4 * u, .Depth1 = 0.4 * u, .Position2 = -1};
      // Takes the arm's own turn back by θ, which matches the angle FarmanPose gives the bearings
      // and snap rings fixed to the carrier.
      gl.Rotatef(static_cast<float>(-RadToDeg(theta)), 0, 0, 1);
      DrawShaft2(36, grey, stripe, S.B19 / 2, L, "Chamfer2, Groove");
    });
    gl.PopMatrix();
  }
  // The input sun's journal, along +z; its shoulder takes the planet bearing's element radius.
  const double L1 = InputEnds().Heel - u - ib.Width;
  AtZ(L1 / 2, [&] { DrawShaft(36, grey, "", S.B29 / 2 + pb.ElementRadius / 2, L1); });
  const double L2 = u + ib.Width;
  AtZ(L1 + L2 / 2, [&] {
    ChamferSizes[2] = 0.2 * u;
    GrooveParams = {.Position1 = ib.Width, .Width1 = 0.3 * u, .Depth1 = 0.3 * u, .Position2 = -1};
    DrawShaft2(36, grey, stripe, S.B29 / 2, L2, "Chamfer2, Groove");
  });
  // The output shaft, along −z.
  const double t34 = HeldEnds().Toe;
  AtZ(-(t34 + 2 * u) / 2, [&] { DrawShaft(36, grey, "", S.B34 / 2 + ob.ElementRadius / 2, t34 + u); });
  const double L4 = 2 * u + ob.Width;
  AtZ(-t34 - u - L4 / 2, [&] {
    // The groove is measured from the shaft's lower end, which lies 2u beyond the bearing. At 1.4u
    // with a width of 0.6u it ends exactly at the bearing's side.
    GrooveParams = {.Position1 = L4 - ob.Width - 0.6 * u, .Width1 = 0.6 * u, .Depth1 = 0.6 * u, .Position2 = -1};
    DrawShaft(36, grey, "Groove", S.B34 / 2, L4);
  });
  AtZ(-t34 - u - L4 - 6 * u, [&] { ShaftEnd(Pass, S); });
}

void SnapRing(int Pass, double R, double Width) {
  // An angle worth 0.2 of the width at the seat radius. It lengthens the outer arc and shortens
  // the inner one, so the 9° gap widens towards the axis.
  const double c = 0.2 * Width / R;
  DrawRingBody(36, FadedColor(Silver, Pass), "", R + Width, R - Width, SnapRingSpan + c, SnapRingSpan - c, Width, 0);
}

void Build(const TFarmanSizes& S, std::uint8_t FirstPass) {
  const double u = S.U;
  Block.Generate(FarmanListCount);
  StartModelBuild();
  // Before the lists: hubs, seats and journals take the bearings' sizes.
  const TColor cage = BlendColor(3, 4, Cyan, Navy);
  BuildModelBearing(Bearings[FarmanPlanetBearing], 0, 60, S.B19, S.B19 / 2, S.PlanetBearingWidth, Navy, Navy, Azure,
                    cage, SkyBlue, BearingRadialBall, FirstPass);
  BuildModelBearing(Bearings[FarmanInputBearing], 0, 60, S.B29, S.B29 / 2, S.InputBearingWidth, Blue, Blue, Azure,
                    cage, SkyBlue, BearingRadialBall, FirstPass);
  BuildModelBearing(Bearings[FarmanOutputBearing], 0, 60, S.B34, S.B34 / 2, S.OutputBearingWidth, Blue, Blue, Azure,
                    cage, SkyBlue, BearingRollerLooseRib, FirstPass);
  // The carrier and the snap rings stand against the gears' end faces: the gears come first.
  const auto list = [&](int List, auto Parts) { CompileList(Block, List, FirstPass, Parts); };
  // These three calls also fill BuiltEnds, which the carrier's list and the box below depend on.
  list(FarmanInputSun, [&](int pass) { InputSun(pass, S); });
  list(FarmanPlanet, [&](int pass) { Planet(pass, S); });
  list(FarmanHeldSun, [&](int pass) { HeldSun(pass, S); });
  list(FarmanCarrier, [&](int pass) { Carrier(pass, S); });
  list(FarmanInputSnapRing, [&](int pass) { SnapRing(pass, Bearings[FarmanInputBearing].InnerRadius, 0.3 * u); });
  list(FarmanPlanetSnapRing, [&](int pass) { SnapRing(pass, Bearings[FarmanPlanetBearing].InnerRadius, 0.4 * u); });
  list(FarmanOutputSnapRing, [&](int pass) { SnapRing(pass, Bearings[FarmanOutputBearing].InnerRadius, 0.6 * u); });
  const double a = PlanetEnds().Heel + S.R19 * std::cos(S.Beta);
  const double h = PlanetEnds().Heel;
  SetModelBox({a, a, InputEnds().Heel + 3 * u}, {-h, -h, -HeldEnds().Heel - 16 * u});
  InitialViewAngles = {0, 60, 0};
}

TTransformStep Along(double Z) { return {TStepKind::Move, {0, 0, Z}, 0}; }

}  // namespace

TFarmanSizes FarmanSizes(double Scale) {
  TFarmanSizes s;
  const double u = Scale / 30;
  s.U = u;
  s.R29 = 0.5 * FarmanInputTeeth * u;
  s.R19 = 0.5 * FarmanPlanetTeeth * u;
  s.R34 = 0.5 * FarmanHeldTeeth * u;
  s.B29 = 0.4 * s.R29;
  s.B19 = 0.62 * s.R19;
  s.B34 = 0.7 * s.R34;
  // The tilt of the planet's pitch diameter against the main axis; equal suns give 0. With 29, 19
  // and 34 teeth the radii differ by 2.5u over a length of 19u, so it is 7.56°.
  s.Alpha = std::abs(s.R34 - s.R29) < 1e-6 ? 0.0 : SafeArcSin((s.R34 - s.R29) / (2 * s.R19));
  const double rm = (s.R29 + s.R34) / 2;
  // The distance along the axis between the pitch circles of the two suns, 18.83u in that example.
  // The exploded view measures its shifts in it.
  s.D = 2 * s.R19 * std::cos(s.Alpha);
  // The height of the input sun's pitch circle above the common apex. The planet's axis is square
  // to its pitch diameter, so the middle of that diameter lies tan α·rm above the apex, and half
  // of D is added: 2.09u + 9.42u = 11.51u.
  const double h = SafeTan(s.Alpha) * rm + s.D / 2;
  s.Delta29 = VectorAngle(s.R29, h);
  s.Delta19 = VectorAngle(s.R19, rm / std::cos(s.Alpha));
  s.Delta34 = VectorAngle(s.R34, s.D - h);
  // The tilt from main axis to planet axis, 51.56° + 30.88° = 82.44° in the example, which is 90°
  // less α.
  s.Beta = s.Delta29 + s.Delta19;
  // From the input sun's axis across the planet to the held sun's. The example adds up to 180°:
  // the suns share one axis and face each other.
  s.Sigma = s.Delta29 + 2 * s.Delta19 + s.Delta34;
  // Computed end faces, enough for a pose without GL. DrawGearboxFarman replaces them with those
  // of the built gears.
  s.Input = BevelGearEnds(s.R29, s.Delta29, u, 7 * u, -1);
  s.Planet = BevelGearEnds(s.R19, s.Delta19, u, 7 * u, -1);
  s.Held = BevelGearEnds(s.R34, s.Delta34, u, 7 * u, -1);
  s.PlanetBearingWidth = 0.9 * s.B19 / 2;
  s.InputBearingWidth = 0.9 * s.B29 / 2;
  s.OutputBearingWidth = 0.9 * s.B34 / 2;
  return s;
}

// Mode 0 ends after the three kinds of gear, modes 1 and 2 add carrier, bearings and snap rings,
// and mode 2 stands still and moves its parts with the swing.
TPose FarmanPose(const TFarmanSizes& S, int Mode, double Time, double Swing) {
  const int m = GearboxModeIndex(Mode, FarmanModeCount);
  const bool whole = m > 0;
  const bool apart = m == 2;
  const TSwingStages w = SwingStages(Swing);
  const double a1 = apart ? w.Stage1 : 0.0;
  const double a2 = apart ? w.Stage2 : 0.0;
  const double u = S.U;
  const double D = S.D;
  constexpr double z29 = FarmanInputTeeth, z19 = FarmanPlanetTeeth, z34 = FarmanHeldTeeth;
  const double phi = apart ? 0.0 : 0.1 * Time * 2 * Pi;
  // The held sun makes this a planetary gear with ratio 1 + z34/z29: at φ = 36° the carrier has
  // turned by 16.57°.
  const double psi = phi / (z34 / z29 + 1);
  // The tilt step doesn't twist the parts it carries, so one fixed to the carrier has to turn by ψ
  // about its own axis. The planet turns by that less its rolling on the held sun, ψ·z34/z19.
  const double sigma = psi * (1 - z34 / z19);
  TPose pose;
  pose.push_back(ListAt(FarmanInputSun, {0, 0, 0.6 * a1 * D}, RadToDeg(phi)));
  for (int k = 0; k < PlanetCount; ++k) {
    // Subtracting ψ moves the arm forward with the carrier, because the tilt points to −θ.
    const double theta = k * 2 * Pi / PlanetCount - psi;
    const TTransformStep tilt{TStepKind::Turn, {std::sin(theta), std::cos(theta), 0}, RadToDeg(S.Beta)};
    TPlacement planet = ListAt(FarmanPlanet, {}, RadToDeg(sigma));
    planet.Steps = {tilt, Along(0.8 * a2 * D)};
    pose.push_back(planet);
    if (!whole) continue;
    const double carried = psi - k * 2 * Pi / PlanetCount;
    const double w19 = S.PlanetBearingWidth;
    // The bearings are level with toe and heel. On the arm's axis the shifts order the parts as
    // they are pulled off: inner bearing 0.5, gear 0.8, outer bearing 1.0 and snap ring 1.1 times
    // D.
    for (const auto& [z, shift] : {std::pair{S.Planet.Toe + w19 / 2, 0.5}, std::pair{S.Planet.Heel - w19 / 2, 1.0}}) {
      TPlacement bearing = BearingAt(FarmanPlanetBearing, {}, carried, sigma);
      bearing.Steps = {tilt, Along(z + shift * a2 * D)};
      pose.push_back(bearing);
    }
    TPlacement snap = ListAt(FarmanPlanetSnapRing, {}, RadToDeg(carried));
    snap.Steps = {tilt, Along(S.Planet.Heel + 0.2 * u + 1.1 * a2 * D)};
    pose.push_back(snap);
  }
  // Half a pitch turns the held sun's teeth into the planets' gaps.
  TPlacement held = ListAt(FarmanHeldSun, {}, 0);
  // Sigma turns the gear over, so its own +z points down and the positive shift moves it away from
  // the apex. No angle here depends on time: this sun stands still.
  held.Steps = {{TStepKind::Turn, {0, 0, 1}, 180.0 / z34}, {TStepKind::Turn, {0, 1, 0}, RadToDeg(S.Sigma)},
                Along(0.8 * a1 * D)};
  pose.push_back(held);
  if (!whole) return pose;
  const double heel29 = S.Input.Heel;
  const double toe34 = S.Held.Toe;
  const double wi = S.InputBearingWidth;
  const double wo = S.OutputBearingWidth;
  pose.push_back(ListAt(FarmanCarrier, {}, RadToDeg(psi)));
  // The bearing's inner ring goes with the carrier at ψ, the outer one with the input sun at φ.
  // For the output bearing the outer ring gets 0, since it is seated in the held sun.
  pose.push_back(BearingAt(FarmanInputBearing, {0, 0, heel29 - u - wi / 2 + 0.25 * a1 * D}, psi, phi));
  pose.push_back(ListAt(FarmanInputSnapRing, {0, 0, heel29 - 0.85 * u + 0.3 * a1 * D}, RadToDeg(psi)));
  pose.push_back(BearingAt(FarmanOutputBearing, {0, 0, -toe34 - u - wo / 2 - 1.2 * a1 * D}, psi, 0));
  // Half the ring's 0.6u width puts its side against the bearing. In the assembly it moves
  // slightly further than the bearing, 1.25 against 1.2 times D, and so comes off first.
  pose.push_back(ListAt(FarmanOutputSnapRing, {0, 0, -toe34 - u - wo - 0.3 * u - 1.25 * a1 * D}, RadToDeg(psi)));
  return pose;
}

void DrawGearboxFarman(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                       double Swing) {
  GearboxModeCount = FarmanModeCount;
  const int m = GearboxModeIndex(Mode, FarmanModeCount);
  Caption = GearboxCaption(Title, ModeNames[m]);
  TFarmanSizes s = FarmanSizes(Scale);
  const std::uint8_t firstPass = ModelFirstPass();
  if (BuildState == BuildStateCompile) {
    BuildState = BuildStateBuilt;
    // Must have run before the built ends are read below, so the first call for a model needs the
    // compile state.
    Build(s, firstPass);
  }
  // Frames stand the parts against the end faces the built gears have.
  s.Input = InputEnds();
  s.Planet = PlanetEnds();
  s.Held = HeldEnds();
  DrawPose(Block, FarmanPose(s, m, Time, Swing), Bearings);
  if (BuildState == BuildStateDelete) DeleteUnitLists(Block, Bearings);
}

const TListBlock& FarmanLists() { return Block; }
std::vector<const TBearingData*> FarmanBearings() {
  return {&Bearings[FarmanPlanetBearing], &Bearings[FarmanInputBearing], &Bearings[FarmanOutputBearing]};
}
std::vector<TBevelEnds> FarmanBuiltEnds() { return {BuiltEnds.begin(), BuiltEnds.end()}; }

}  // namespace tavrix
