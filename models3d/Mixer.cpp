// The mixer gear: ten lists, module u = Scale/70 for every wheel, straight teeth; the first-stage
// carrier's angle K drives the crown at (82/20 + 1)·K and the second-stage carrier at 20/93·K.
#include "models3d/Mixer.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "engine3d/BevelWheels.h"
#include "engine3d/LatheBodies.h"
#include "engine3d/PartParams.h"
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

// Draws a two-stage mixer drive: a bevel pinion turns a crown wheel joined to the first sun, and
// the first carrier's motion feeds a bevel stage whose tilted planets circle about one apex, one
// of them swinging the beater in a bowl. Sizes and MixerCone settle the geometry, Build compiles
// the lists, and MixerPose places them from the single angle K. The order of compiling matters,
// because cone wheels leave their end faces in file-level variables that later parts read. The
// lists have to be built with the Scale that later frames pass.
constexpr TColor LightSteelBlue = 0x00CFB78F;
constexpr TColor DarkRed = 0x00302794;
constexpr TColor White = 0x00FFFFFF;

// The flat ring has to span the sun and two planets: 2·31 + 20 = 82. Three planets 120° apart mesh
// alike only if ring plus sun teeth divide by 3: (82 + 20) / 3 = 34, and (73 + 20) / 3 = 31 in the
// bevel stage. Check this when changing a count.
constexpr int Z1 = 14, Z2 = 77, Z3 = 20, Z4 = 31, Z5 = 2 * Z4 + Z3, Z6 = 20, Z7 = 31, Z8 = 2 * Z7 + Z6 - 15 + 6;
static_assert(Z5 == 82 && Z8 == 73);

TListBlock Block;

struct TMixerSizes {
  double U, R1, R2, B, Delta1, Delta2, R3, R4, R5, A, R6, R7, R8, W;
  TMixerCone Cone;
  double Apex;  // the second stage's common apex lies at z = −Apex
};

TMixerSizes Sizes(double Scale) {
  const double u = Scale / 70;
  TMixerSizes s{};
  s.U = u;
  s.R1 = Z1 * u / 2;
  s.R2 = Z2 * u / 2;
  s.B = 4 * u;
  s.Delta1 = std::atan(s.R1 / s.R2);
  s.Delta2 = Pi / 2 - s.Delta1;
  s.R3 = Z3 * u / 2;
  s.R4 = Z4 * u / 2;
  s.R5 = Z5 * u / 2;
  s.A = s.R3 + s.R4;
  s.R6 = Z6 * u / 2;
  s.R7 = Z7 * u / 2;
  s.R8 = Z8 * u / 2;
  s.W = 9 * u;
  s.Cone = MixerCone(u);
  s.Apex = 15 * u + s.Cone.D;
  return s;
}

// The ends of each cone wheel, as the generator gives them while the lists are compiled.
double Z1c = 0, Z2c = 0, Z1q = 0, Z2q = 0, Z1r = 0, Z2r = 0;

void Cone(int Pass, double& Toe, double& Heel, TColor Colour, TColor Marker, int Teeth, double Pitch, double Angle,
          double Bore, double U, double Face, double Depth1, double Depth2) {
  DrawConeWheel(Toe, Heel, FadedColor(Colour, Pass), Teeth, Pitch, Angle, Bore, U, Face, 0, Depth1, Depth2,
                FadedColor(Marker, Pass), "", "");
}

void Spur(int Pass, TColor Colour, TColor Marker, int Teeth, double U, double Rim, double Face) {
  // Rim works as the bore if it is smaller than the pitch radius; the first ring passes R5 + 3u
  // and so gets internal teeth.
  DrawGearWheel(1, 1, FadedColor(Colour, Pass), Teeth, Teeth * U / 2, 0, Rim, U, Face, 0, FadedColor(Marker, Pass),
                "", "");
}

void Pinion(int Pass, const TMixerSizes& S) {
  const double u = S.U;
  double toe = 0, heel = 0;
  Cone(Pass, toe, heel, Yellow, Copper, Z1, S.R1, S.Delta1, 0.5 * u, u, S.B, -1, -1);
  GlApi& gl = Gl();
  // The heel is known only after the Cone call, so the shaft has to follow it.
  gl.Translatef(0, 0, static_cast<float>(heel + 1.4 * S.B));
  // ChamferSizes is shared state: the entry has to be set before the call whose option names it.
  ChamferSizes[2] = 0.3 * u;
  DrawWheelBody2(28, FadedColor(Yellow, Pass), FadedColor(Copper, Pass), S.R1 / 2, 0.5 * u, 3 * S.B,
                 Pi, "Chamfer2");
}

void CrownAndSun(int Pass, const TMixerSizes& S) {
  const double u = S.U;
  const TColor blue = FadedColor(Blue, Pass);
  Spur(Pass, Blue, Cyan, Z3, u, S.R3 - 3.5 * u, 5 * u);
  AtZ(-3.75 * u, [&] { DrawWheelBody2(40, blue, FadedColor(Cyan, Pass), 8.25 * u, 6.5 * u, 3.5 * u, Pi, ""); });
  GlApi& gl = Gl();
  // R1 + 7.5u = 14.5u is also the depth of the pinion's axis in MixerPose, so the two cones share
  // an apex there. Change both together.
  gl.Translatef(0, 0, static_cast<float>(-(S.R1 + 7.5 * u)));
  Cone(Pass, Z1c, Z2c, Blue, Cyan, Z2, S.R2, S.Delta2, S.R2 - S.B / 2, u, S.B, 3 * u, 3.5 * u);
  // The web sits midway between the crown's end faces and is as thick as their distance. Its 36.5u
  // equals the crown's bore R2 − B/2 = 38.5u − 2u.
  gl.Translatef(0, 0, static_cast<float>((Z1c + Z2c) / 2));
  DrawSectorWheel(19, blue, 5, 36.5 * u, 1.01 * 6.5 * u, Z2c - Z1c, 0, 21.5 * u, 12 * u, 0, blue, "");
}

void Planet1(int Pass, const TMixerSizes& S) {
  const double u = S.U;
  // The bore R3 − 4u = 6u matches the radius of the shaft drawn below.
  Spur(Pass, Navy, Teal, Z4, u, S.R3 - 4 * u, 5 * u);
  GlApi& gl = Gl();
  gl.Rotatef(180, 0, 0, 1);
  gl.Translatef(0, 0, static_cast<float>(1.5 * u));
  DrawShaft2(31, FadedColor(LightSteelBlue, Pass), FadedColor(Navy, Pass), 6 * u, 7.5 * u, "");
}

void Carrier(int Pass, const TMixerSizes& S) {
  const double u = S.U;
  const TColor teal = FadedColor(Teal, Pass);
  GlApi& gl = Gl();
  gl.Translatef(0, 0, static_cast<float>(4 * u));
  ChamferSizes[1] = 0.5 * u;
  // The holes have to match the planets: three of them, on the centre distance A = 25.5u, with the
  // 6u radius of the planets' shafts.
  DrawSectorWheel(30, teal, 3, 0.95 * S.R5, 0.95 * 6.5 * u, 2.5 * u, 0, S.A, 6 * u, 0,
                  FadedColor(LightSteelBlue, Pass), "Chamfer1, LightWeight");
  // The shaft's chamfer takes the plate's size.
  gl.Translatef(0, 0, static_cast<float>(-11.25 * u));
  // The radius is 5 % under the 6.5u bore of both suns, so the shaft passes through them with a
  // gap. Translations add up, which puts it at 4u − 11.25u = −7.25u.
  DrawWheelBody2(30, teal, FadedColor(Navy, Pass), 0.95 * 6.5 * u, u, 26 * u, 0, "Chamfer1");
}

// Down the planet's axis, then one loop 6w long and 4w wide back to point 7.
void Beater(int Pass, const TMixerSizes& S) {
  const double u = S.U;
  const double w = S.W;
  LatheProfile path{};
  LatheRadii outer{};
  LatheRadii inner{};
  // Profile and radii are indexed from 1. Z1q and Z2q come from the planet wheel's list, which
  // therefore has to be compiled before this one.
  path[1] = {Z2q + 0.15 * w, 0};
  path[2] = {Z2q, 0};
  path[3] = {Z1q, 0};
  for (int k = 4; k <= 6; ++k) path[k] = {path[k - 1].Z - 0.05 * w, 0};
  path[7] = {path[6].Z - 1.5 * w, 0};
  for (int i = 1; i <= 40; ++i) {
    const double t = i * 2 * Pi / 40;
    // t runs a full circle: Z goes 6w away and back while the radius swings between +2w and −2w,
    // and i = 40 ends on point 7, which closes the loop.
    path[7 + i] = {path[7].Z - (1 - std::cos(t)) * 3 * w, 2 * w * std::sin(t)};
  }
  for (int k = 1; k <= 47; ++k) outer[k] = 2 * u;
  outer[1] = u;
  // A collar just beyond the planet's toe; the rest of the rod is 2u thick, the planet's bore, and
  // its first point tapers to u.
  outer[4] = outer[5] = 3 * u;
  const TColor silver = FadedColor(Silver, Pass);
  for (int loop = 0; loop < 3; ++loop) {
    DrawHollowLatheBody(path, outer, inner, 47, false, 0, 6, silver, silver, "");
    // Each loop lies on both sides of the axis, so steps of 60° spread three of them evenly.
    Gl().Rotatef(60, 0, 0, 1);
  }
}

void Bowl(int Pass, const TMixerSizes& S) {
  const double w = S.W;
  LatheProfile p{};
  int n = 0;
  for (const TLathePoint& q : std::initializer_list<TLathePoint>{
           {0, 5 * w}, {6 * w, 3 * w}, {6 * w, 0}, {5.9 * w, 0}, {5.9 * w, 2.9 * w}, {0, 4.9 * w}, {0, 5 * w}})
    p[++n] = q;
  const TColor white = FadedColor(White, Pass);
  // The pose sets this list's origin at the second stage's apex and turns it over, so −Z2r brings
  // the open rim level with the second ring's heel. The wall is 0.1w thick.
  AtZ(-Z2r, [&] { DrawLatheBody(p, n, 8, 0, white, white, ""); });
}

// Each list's parts between one push and pop.
void InFrame(const auto& Parts) {
  GlApi& gl = Gl();
  gl.PushMatrix();
  Parts();
  gl.PopMatrix();
}

void Build(const TMixerSizes& S, std::uint8_t FirstPass) {
  const double u = S.U;
  const double w = S.W;
  const TMixerCone& c = S.Cone;
  Block.Generate(MixerListCount);
  StartModelBuild();
  CompileList(Block, MixerPinion, FirstPass, [&](int pass) { InFrame([&] { Pinion(pass, S); }); });
  CompileList(Block, MixerCrownSun, FirstPass, [&](int pass) { InFrame([&] { CrownAndSun(pass, S); }); });
  CompileList(Block, MixerPlanet1, FirstPass, [&](int pass) { InFrame([&] { Planet1(pass, S); }); });
  CompileList(Block, MixerRing1, FirstPass, [&](int pass) {
    InFrame([&] { Spur(pass, DarkRed, Purple, Z5, u, S.R5 + 3 * u, 5 * u); });
  });
  CompileList(Block, MixerCarrier, FirstPass, [&](int pass) { InFrame([&] { Carrier(pass, S); }); });
  CompileList(Block, MixerSun2, FirstPass, [&](int pass) {
    AtZ(-S.Apex, [&] {
      double toe = 0, heel = 0;
      Cone(pass, toe, heel, Navy, Teal, Z6, S.R6, c.Alpha1, 6.5 * u, u, w, -1, -1);
    });
  });
  CompileList(Block, MixerPlanet2, FirstPass, [&](int pass) {
    InFrame([&] { Cone(pass, Z1q, Z2q, Blue, Cyan, Z7, S.R7, c.Alpha2, 2 * u, u, w, -1, -1); });
  });
  CompileList(Block, MixerRing2, FirstPass, [&](int pass) {
    AtZ(-S.Apex, [&] {
      // The ring's cone angle is α1 + 2·α2 ≈ 50.3°, and D·sin 50.3° ≈ 47.4u·0.77 gives back its
      // radius of 36.5u. Being internal, it is passed as a full turn less that angle.
      Cone(pass, Z1r, Z2r, Red, Purple, Z8, S.R8, 2 * Pi - 2 * c.Alpha2 - c.Alpha1, S.R8 - 1.5 * w, u, w, 9 * u,
           2 * u);
    });
  });
  CompileList(Block, MixerBeater, FirstPass, [&](int pass) { InFrame([&] { Beater(pass, S); }); });
  {
    // The inner block limits the half transparency to the bowl's list. MixerPose also places the
    // bowl last, so what is seen through it has been drawn by then.
    const TSeeThrough seeThrough(0.5);
    CompileList(Block, MixerBowl, FirstPass, [&](int pass) { InFrame([&] { Bowl(pass, S); }); });
  }
  // 44u is the outer radius of the first ring, R5 + 3u = 41u + 3u.
  SetModelBox({44 * u, 44 * u, 5 * u}, {-44 * u, -44 * u, -(5 * u + c.D + 4 * w)});
  InitialViewAngles[0] = 90;
}

}  // namespace

TMixerCone MixerCone(double U) {
  const double r6 = Z6 * U / 2, r7 = Z7 * U / 2, r8 = Z8 * U / 2;
  // Cone distances from 25.5u + 0.25·36.5u ≈ 34.6u to 25.5u + 0.75·36.5u ≈ 52.9u in 1000 steps of
  // about 0.018u.
  const auto candidate = [&](int k) { return r6 + r7 + (0.25 + 0.5 * k / 1000.0) * r8; };
  TMixerCone c;
  double best = 1e6;
  for (int k = 0; k <= 1000; ++k) {
    const double d = candidate(k);
    // The planet's pitch circle, tilted by Σ, has to reach from the sun's radius to the ring's:
    // 2·r7·cos Σ = r8 − r6. The target is 26.5 / 31 ≈ 0.855, so Σ ≈ 31.3°, met near D = 47.4u. The
    // module cancels out, so the choice does not depend on scale.
    const double e = std::abs(std::cos(SafeArcSin(r6 / d) + SafeArcSin(r7 / d)) - (r8 - r6) / (2 * r7));
    // The strict comparison keeps the lower candidate on a tie.
    if (e < best) {
      best = e;
      c.Candidate = k;
    }
  }
  c.D = candidate(c.Candidate);
  c.Alpha1 = SafeArcSin(r6 / c.D);
  c.Alpha2 = SafeArcSin(r7 / c.D);
  c.Sigma = c.Alpha1 + c.Alpha2;
  return c;
}

// The first mode runs ten times as fast: K makes a full turn in 10 units of Time instead of 100.
double MixerDrive(int Mode, double Time) { return GearboxModeIndex(Mode, MixerModeCount) == 0 ? 36 * Time : 3.6 * Time; }

TPose MixerPose(int Mode, double Time, double Swing, double Scale) {
  const int m = GearboxModeIndex(Mode, MixerModeCount);
  const TMixerSizes s = Sizes(Scale);
  const double K = MixerDrive(m, Time);
  const double s1 = m == 1 ? SwingStages(Swing).Stage1 : 0.0;
  const double r2 = s.R2;
  // With the ring held, the carrier turns at K / (73 / 20 + 1) = K / 4.65 ≈ 0.215·K.
  const double W = K / (static_cast<double>(Z8) / Z6 + 1);
  // Sigma is in radians and the turn in degrees. The exploded view opens the planets by up to a
  // tenth more if Stage1 reaches 1, from about 31.3° to 34.4°.
  const double tilt = s.Cone.Sigma / Deg * (1 + 0.1 * s1);
  const Vec3D z{0, 0, 1};
  const auto shift = [&](double By) { return TTransformStep{TStepKind::Move, {0, 0, By * s1 * r2}}; };
  const auto turn = [&](double Angle, Vec3D Axis = {0, 0, 1}) { return TTransformStep{TStepKind::Turn, Axis, Angle}; };
  const double crown = (static_cast<double>(Z5) / Z3 + 1) * K;
  TPose pose;
  // The crown turns 5.1·K and the pinion 77 / 14 = 5.5 times that the other way; 180 / 14 adds
  // half a pitch so that a gap meets the crown's tooth.
  pose.push_back({MixerPinion, {0, 0, -14.5 * s.U}, -crown * Z2 / Z1 + 180.0 / Z1, z, false, -1, 0, 0,
                  {turn(90, {0, 1, 0}), shift(0.25)}});
  pose.push_back({MixerCrownSun, {}, crown});
  for (int j = 0; j < 3; ++j) {
    const double at = K + j * 120;
    // The place is given directly, so the frame does not turn with the carrier; the 1 in the spin
    // adds that turn to the −82 / 31 of rolling in the ring. Using the planet's own angle at, not
    // just K, also seats the second and third planet.
    pose.push_back({MixerPlanet1, {s.A * std::cos(at * Deg), s.A * std::sin(at * Deg), 0},
                    (1 - static_cast<double>(Z5) / Z4) * at, z, false, -1, 0, 0, {shift(0.5)}});
  }
  pose.push_back({MixerRing1, {}, 180.0 / Z5, z, false, -1, 0, 0, {shift(0.25)}});
  pose.push_back({MixerCarrier, {}, K, z, false, -1, 0, 0, {shift(0.75)}});
  // The planets touch the sun a quarter turn off their tilt axes: 7¾ pitches from a planet's tooth 0,
  // a whole 5 from the sun's; a quarter pitch more seats the sun's teeth in the planets' gaps.
  pose.push_back({MixerSun2, {}, 90.0 / Z6 + K, z, false, -1, 0, 0, {shift(-0.5)}});
  for (int j = 0; j < 3; ++j) {
    const double phi = j * 2 * Pi / 3;
    // Turn with the carrier first, then tilt about a horizontal axis at phi. Here the frame is
    // carried along by W, so the spin below is the rolling alone, without an added 1.
    const std::vector<TTransformStep> axis{turn(W), turn(tilt, {std::cos(phi), std::sin(phi), 0})};
    const double spin = -W * Z8 / Z7;
    pose.push_back({MixerPlanet2, {0, 0, -s.Apex}, spin, z, false, -1, 0, 0, axis});
    // Only the first planet carries a beater.
    if (j != 0) continue;
    std::vector<TTransformStep> beater = axis;
    beater.push_back(turn(spin));
    beater.push_back(turn((j + 1) * 120.0));
    // The shift follows the tilt, so the beater slides along the planet's own axis and not along
    // the main one.
    beater.push_back(shift(-0.35));
    pose.push_back({MixerBeater, {0, 0, -s.Apex}, 0, z, false, -1, 0, 0, beater});
  }
  pose.push_back({MixerRing2, {}, 180.0 / Z8, z, false, -1, 0, 0, {shift(-0.5)}});
  // The bowl hangs from the second stage's apex, its opening towards the gears.
  pose.push_back({MixerBowl, {}, 0, z, true, -1, 0, 0,
                  {turn(180, {1, 0, 0}), {TStepKind::Move, {0, 0, s.Apex}}, shift(1)}});
  for (TPlacement& p : pose) {
    p.Angle = std::remainder(p.Angle, 360.0);
    // K multiplies up quickly, so the turns inside the steps are reduced as well as the
    // placement's own angle; moves are left alone.
    for (TTransformStep& t : p.Steps)
      if (t.Kind == TStepKind::Turn) t.Angle = std::remainder(t.Angle, 360.0);
  }
  return pose;
}

void DrawGearboxMixer(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                      double Swing) {
  GearboxModeCount = MixerModeCount;
  const int m = GearboxModeIndex(Mode, MixerModeCount);
  Caption = " Mixer";
  const TMixerSizes s = Sizes(Scale);
  const std::uint8_t firstPass = ModelFirstPass();
  if (BuildState == BuildStateCompile) {
    BuildState = BuildStateBuilt;
    Build(s, firstPass);
  }
  DrawPose(Block, MixerPose(m, Time, Swing, Scale));
  // Deleting comes after drawing, so the call that removes the lists still shows its frame.
  if (BuildState == BuildStateDelete) Block.Delete();
}

const TListBlock& MixerLists() { return Block; }

}  // namespace tavrix
