// The worm-gear differential: six lists, u = Scale/50; a throated worm wheel of 24 teeth (helix
// 10°) between two cylindrical two-start worms (helix 80°), spur stages 18/31 on the same centre
// distance; the case angle 36·Time drives everything.
#include "models3d/WormDiff.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "engine3d/BevelWheels.h"
#include "engine3d/LatheBodies.h"
#include "engine3d/LoftBlocks.h"
#include "engine3d/PartParams.h"
#include "engine3d/SectorWheels.h"
#include "engine3d/ToothedWheels.h"
#include "foundation/jvColor.h"
#include "engine3d/drawOpenGL.h"
#include "models3d/ModelColours.h"

namespace tavrix {

namespace {

using namespace model_colours;

// Draws a differential whose parts are compiled once into display lists and then placed anew for
// each frame. Sizes turns the scale into lengths that the part functions and WormDiffPose share,
// so drawn parts and their positions agree. Build compiles the parts into Block, and meanwhile
// Pinion and RingGear fill the toe and heel variables. WormDiffPose reads the ring gear's pair in
// mode 0, so a build must come before the pose. WormDiffAngles supplies the motion, which the
// assembly mode replaces with two swing stages.
constexpr double WheelHelix = 10 * Deg;
constexpr double WormHelix = 80 * Deg;

constexpr int WheelTeeth = 24, WormStarts = 2, WormSpurTeeth = 18, AxleTeeth = 31;
constexpr int PinionTeeth = 11, RingTeeth = 37;

constexpr TModeName Title{"Differenzial mit einem Schneckenradsatz", "Differential with worm gears"};
constexpr std::array<TModeName, WormDiffModeCount> ModeNames{{
    {"", ""},
    {"Radsatz", "Gear set"},
    {"Montage des Radsatzes", "Gear set assembly"},
}};
static_assert(ModeNames.size() == WormDiffModeCount);

struct TWormDiffSizes {
  double U, Rw, Rr, Rs, A2, M2, R18, R31, Rr31, Rb, A, Lz, S, PinionCone, RingCone;
};

TWormDiffSizes Sizes(double Scale) {
  TWormDiffSizes s{};
  s.U = Scale / 50.0;
  s.Rw = WheelTeeth * s.U / (2 * std::cos(WheelHelix));
  s.Rr = s.Rw - 2.5 * s.U;
  s.Rs = WormStarts * s.U / (2 * std::cos(WormHelix));
  s.A2 = s.Rw + s.Rs;
  // The spur module follows from the centre distance: 2·17.94/49 = 0.732, so R18 + R31 = 6.59 +
  // 11.35 is again 17.94. The factors 9 and 15.5 below are half the tooth numbers and must change
  // with them.
  s.M2 = 2 * s.A2 / (AxleTeeth + WormSpurTeeth);
  s.R18 = 9 * s.M2;
  s.R31 = 15.5 * s.M2;
  s.Rr31 = s.R31 - 7 * s.M2;
  s.Rb = s.Rs - s.U - 2 * s.M2;
  // A is the middle plane of the spur gears. Their 10·M2 width ends at A + 5·M2, and Lz lies 3U
  // further out, just the thickness of the end plates that carry the shafts.
  s.A = s.Rw + 5 * s.U + 5 * s.M2;
  s.Lz = s.Rw + 8 * s.U + 10 * s.M2;
  s.S = 3 * s.M2 + s.R31;
  // Without the cast 11/37 would be an integer division and give 0. The cone angles are 16.56° and
  // 73.44°, together the 90° between the two axes.
  s.PinionCone = std::atan(static_cast<double>(PinionTeeth) / RingTeeth);
  s.RingCone = std::atan(static_cast<double>(RingTeeth) / PinionTeeth);
  return s;
}

TListBlock Block;
// Filled by the two DrawBevelGear calls during a build and kept until the next one; all four are 0
// before the first.
double PinionToe = 0, PinionHeel = 0, RingToe = 0, RingHeel = 0;

void Wheel(int Pass, const TWormDiffSizes& S) {
  const double u = S.U;
  const double rw = S.Rw;
  const double Rr = S.Rr;
  const TColor k = FadedColor(Copper, Pass);
  InPushedMatrix([&] {
    // The throat follows the worm's pitch radius. The offset is shared state for the Globoid
    // option, so it must be set before the call.
    GloboidOffset = S.Rs;
    DrawGearWheel(15, 15, k, WheelTeeth, rw, WheelHelix, Rr, u, 10 * u, 0, FadedColor(Yellow, Pass), "", "Globoid");
    Gl().Translatef(0, 0, static_cast<float>(1.25 * u));
    DrawSectorWheel(12, k, 8, 1.05 * Rr, rw - 5.5 * u, 2.5 * u, -Pi / 24, rw - 4 * u, 0.5 * u, Pi / 24 + Pi / 8, k, "");
  });
  const double e = 0.5 * u;
  const double s = S.S;
  InPushedMatrix([&] {
    // Profile points are (position along the axis, radius). The hub steps down to 0.4·Rr at ±s,
    // where the pin ends enter the equal bores of the walls drawn by Case; the last 3u match the
    // wall thickness.
    DrawLathe({{0, Rr - 0.2 * u},
               {-2 * u, Rr - 0.2 * u},
               {-2.5 * u, Rr - 0.2 * u - e},
               {-2.5 * u, 0.5 * Rr},
               {-s, 0.5 * Rr},
               {-s, 0.4 * Rr},
               {-s - 3 * u + e, 0.4 * Rr},
               {-s - 3 * u, 0.4 * Rr - e},
               {-s - 3 * u, 0.1 * Rr},
               {s + 3 * u, 0.1 * Rr},
               {s + 3 * u, 0.4 * Rr - e},
               {s + 3 * u - e, 0.4 * Rr},
               {s, 0.4 * Rr},
               {s, 0.5 * Rr},
               {0, 0.5 * Rr},
               {0, Rr - 0.2 * u}},
              24, -Pi / 18, FadedColor(Lavender, Pass), k, "ccw");
  });
}

void Worm(int Pass, const TWormDiffSizes& S) {
  const double u = S.U;
  const double rs = S.Rs;
  const double e = 0.5 * u;
  const double m2 = S.M2;
  const TColor l = FadedColor(Lavender, Pass);
  const TColor b = FadedColor(SteelBlue, Pass);
  InPushedMatrix([&] {
    // "Glo_boid" names no option: the worm stays cylindrical.
    DrawGearWheel(100, 100, l, WormStarts, rs, WormHelix, 0.1 * u, u, 20 * u, 0, l, "", "Glo_boid");
    // The shaft starts at 10u, where the 20u long thread ends. It drops to Rb where the spur gear
    // begins, and that radius runs on through the gear into the end plate's bore.
    DrawLathe({{10 * u, 0},
               {10 * u, rs - u},
               {S.A - 5 * m2, rs - u},
               {S.A - 5 * m2, S.Rb},
               {S.Lz - e, S.Rb},
               {S.Lz, S.Rb - e},
               {S.Lz, 0},
               {10 * u, 0}},
              18, -Pi / 18, l, b, "");
    // The move comes after the lathe body because that profile is already measured from the worm's
    // middle; only the spur gear is shifted.
    Gl().Translatef(0, 0, static_cast<float>(S.A));
    DrawGearWheel(1, 1, FadedColor(Red, Pass), WormSpurTeeth, S.R18, 0, S.Rb, 0.8 * m2, 10 * m2, 0,
                  FadedColor(Purple, Pass), "", "");
  });
  // The −z shaft keeps the full radius where the +z side carries its gear.
  InPushedMatrix([&] {
    DrawLathe({{-10 * u, 0},
               {-10 * u, rs - u},
               {-(S.A + 5 * m2), rs - u},
               {-(S.A + 5 * m2), S.Rb},
               {-S.Lz + e, S.Rb},
               {-S.Lz, S.Rb - e},
               {-S.Lz, 0},
               {-10 * u, 0}},
              18, -Pi / 18, l, b, "ccw");
  });
}

void AxleGear(int Pass, const TWormDiffSizes& S) {
  const double u = S.U;
  const double m2 = S.M2;
  const double r = S.Rr31;
  const double e = 0.5 * u;
  const TColor y = FadedColor(Yellow, Pass);
  InPushedMatrix([&] {
    DrawGearWheel(1, 1, y, AxleTeeth, S.R31, 0, r, 0.8 * m2, 10 * m2, 0, FadedColor(Copper, Pass),
                  "", "");
  });
  // The first two values repeat the profile corner at (15·m2, r + u), so cut and profile have to
  // change together, and the cut has to be set before DrawLathe.
  CutZParams = {15 * m2, r + u, 0.5 * u, 0};
  InPushedMatrix([&] {
    DrawLathe({{-5 * m2 - e, r - 3 * u},
               {-5 * m2 - e, r - e},
               {-5 * m2, r},
               {5 * m2, r},
               {5 * m2, r + u},
               {15 * m2, r + u},
               {15 * m2, r},
               {15 * m2, r - u},
               {15 * m2, r - 2 * u},
               {15 * m2, r - 3 * u},
               {-5 * m2 - e, r - 3 * u}},
              AxleTeeth, -Pi / AxleTeeth, FadedColor(Gold, Pass), y, "cutZ");
  });
}

void Pinion(int Pass, const TWormDiffSizes& S) {
  const double u = S.U;
  const TColor b = FadedColor(SteelBlue, Pass);
  const TColor l = FadedColor(Lavender, Pass);
  InPushedMatrix([&] {
    DrawBevelGear(PinionToe, PinionHeel, b, PinionTeeth, 11 * u, S.PinionCone, 0, u, 10 * u, 0, -1, -1, l, "", "");
  });
  // DrawBevelGear has just written PinionHeel, so the stub shaft must be drawn after the gear to
  // start at its end.
  const double h = PinionHeel;
  CutZParams = {h + 5 * u, 8 * u, 0.5 * u, 0};
  InPushedMatrix([&] {
    DrawLathe({{h, 0},
               {h, 10 * u},
               {h + 2 * u, 10 * u},
               {h + 2 * u, 8 * u},
               {h + 5 * u, 8 * u},
               {h + 5 * u, 6 * u},
               {h + 5 * u, 4 * u},
               {h + 5 * u, 2 * u},
               {h + 5 * u, 0},
               {h, 0}},
              4 * PinionTeeth, -(Pi / 2) / PinionTeeth, b, l, "cutZ");
  });
}

void RingGear(int Pass, const TWormDiffSizes& S) {
  const double u = S.U;
  InPushedMatrix([&] {
    // The size is the tooth number times u, as with the pinion's 11u, so the pair shares one
    // pitch. The end heights written here later place both gears in WormDiffPose.
    DrawBevelGear(RingToe, RingHeel, FadedColor(SteelBlue, Pass), RingTeeth, 37 * u, S.RingCone,
                  29 * u, u, 10 * u, 0, -1, -1, FadedColor(Lavender, Pass), "", "");
  });
}

// One block of the case, 3u long with the bore on its axis.
void Block3(TColor C, double X0, double Y0, double X1, double Y1, double Bore, const TWormDiffSizes& S) {
  DrawLoftBody(C, 9, C, X0, Y0, X1, Y1, 3 * S.U, 0, 0, Bore, "");
}

void Case(int Pass, const TWormDiffSizes& S) {
  const double u = S.U;
  const double a = S.A2;
  // A corner block is as wide as the worm's spur gear plus 2u on each side. wx is what remains
  // between two blocks: 35.89u - 17.18u = 18.70u.
  const double h18 = 2 * S.R18 + 4 * u;
  const double wx = 2 * a - h18;
  // Taking 0.499 instead of a half puts the plate's outer face 0.003u beyond the shaft end at Lz,
  // so the two faces don't share a plane.
  const double zc = S.Lz - 0.499 * 3 * u;
  const TColor c = FadedColor(SteelBlue, Pass);
  const auto at = [](double X, double Y, double Z) {
    Gl().Translatef(static_cast<float>(X), static_cast<float>(Y), static_cast<float>(Z));
  };
  for (const auto& [x, z] : {std::pair{a, zc}, {-a, zc}, {a, -zc}, {-a, -zc}})
    InPushedMatrix([&] {
      at(x, 0, z);
      Block3(c, 1.01 * h18, 1.01 * h18, 1.01 * h18, 1.01 * h18, S.Rb, S);
    });
  for (const double z : {zc, -zc})
    InPushedMatrix([&] {
      at(0, 0, z);
      Block3(c, 1.01 * wx, 1.01 * 2 * S.S, 1.01 * wx, 1.01 * 2 * S.S, S.Rr31 + u, S);
    });
  for (const float side : {-1.0F, 1.0F})
    InPushedMatrix([&] {
      Gl().Rotatef(side * 90, 0, 1, 0);
      at(0, 0, h18 / 2 + a + 0.501 * 3 * u);
      Block3(c, 2 * S.Lz, h18, 2 * S.Lz - 6 * u, h18, u, S);
    });
  for (const float side : {-1.0F, 1.0F})
    InPushedMatrix([&] {
      Gl().Rotatef(side * 90, 1, 0, 0);
      at(0, 0, S.S + 0.501 * 3 * u);
      // Each end loses 3u over the wall's 3u thickness, which gives 45° edges.
      Block3(c, wx, 2 * S.Lz, wx, 2 * S.Lz - 6 * u, 0.4 * S.Rr, S);
    });
}

void Build(const TWormDiffSizes& S, std::uint8_t FirstPass) {
  Block.Generate(WormDiffListCount);
  StartModelBuild();
  CompileList(Block, WormDiffWheel, FirstPass, [&](int pass) { Wheel(pass, S); });
  CompileList(Block, WormDiffWorm, FirstPass, [&](int pass) { Worm(pass, S); });
  CompileList(Block, WormDiffAxleGear, FirstPass, [&](int pass) { AxleGear(pass, S); });
  CompileList(Block, WormDiffPinion, FirstPass, [&](int pass) { Pinion(pass, S); });
  CompileList(Block, WormDiffRingGear, FirstPass, [&](int pass) { RingGear(pass, S); });
  {
    // The object lives only in this block, so the other five lists are compiled without it.
    const TSeeThrough seeThrough(0.3);
    CompileList(Block, WormDiffCase, FirstPass, [&](int pass) { Case(pass, S); });
  }
  const double x = S.A2 + S.Rs + 6 * S.U;
  const double z = S.Lz + 6 * S.U;
  SetModelBox({x, x, z}, {-x, -x, -z});
}

}  // namespace

// The two axle angles always average to the case angle. At Time = 10 the case stands at 360°,
// Axle1 at -277.3° and Axle2 at 997.3°. In mode 2 all three are 0.
TWormDiffAngles WormDiffAngles(int Mode, double Time) {
  const int m = GearboxModeIndex(Mode, WormDiffModeCount);
  const double phi = m == 2 ? 0.0 : 36.0 * Time;
  TWormDiffAngles a;
  a.Case = phi;
  a.Axle1 = -0.5 * (1 + std::cos(0.1 * Time)) * phi;
  a.Axle2 = 2 * phi - a.Axle1;
  return a;
}

TPose WormDiffPose(int Mode, double Time, double Swing, double Scale) {
  const int m = GearboxModeIndex(Mode, WormDiffModeCount);
  const TWormDiffSizes s = Sizes(Scale);
  const TWormDiffAngles an = WormDiffAngles(m, Time);
  const double phi = an.Case;
  const double t1 = an.Axle1;
  const double t2 = an.Axle2;
  // Outside mode 2 both stages stay 0, so the same placement formulas serve the running and the
  // pulled-apart gear set.
  const TSwingStages w = m == 2 ? SwingStages(Swing) : TSwingStages{};
  const double s1 = w.Stage1;
  const double s2 = w.Stage2;
  const double out = 0.3 * s1 * s.Lz;
  constexpr double spur = static_cast<double>(AxleTeeth) / WormSpurTeeth;
  TPose pose;
  // An axle turning 18° against the case turns its worm 31°, and the two-start worm turns the
  // 24-tooth wheel 31·2/24 = 2.58°. The s2 term adds up to half a tooth pitch, 7.5°, in the
  // assembly.
  TPlacement wheel{WormDiffWheel, {0, 0, 0},
                   (phi - t2) * spur * WormStarts / WheelTeeth - s2 * 180.0 / WheelTeeth};
  // Each step acts in the frame left by the one before. After the quarter turn about x the local y
  // axis lies along the main axis, so phi carries the wheel round with the case.
  wheel.Steps = {Turn(90, 1, 0, 0), Turn(phi, 0, 1, 0)};
  pose.push_back(wheel);
  TPlacement worm1{WormDiffWorm, {0, 0, 0}, (phi - t1) * spur + 90};
  worm1.Steps = {Turn(phi, 0, 0, 1), Move(s.A2 + out, 0, 0), Turn(-90 * s1, 0, 0, 0.1), Turn(90 * s2, 0, 1, 0)};
  pose.push_back(worm1);
  TPlacement worm2{WormDiffWorm, {0, 0, 0}, -90 - (phi - t2) * spur};
  // Turning the worm over brings its spur gear to the -z end, where the second axle gear stands.
  // Its axis is reversed by this, hence the opposite sign of the spin above.
  worm2.Steps = {Turn(phi, 0, 0, 1), Turn(180, 1, 0, 0), Move(-s.A2 - out, 0, 0), Turn(90 * s1, 0, 0, 1),
                 Turn(90 * s2, 0, 1, 0)};
  pose.push_back(worm2);
  TPlacement axle1{WormDiffAxleGear, {0, 0, s.A + out}, t1};
  axle1.Steps = {Turn(-90 * s2, 1, 0, 0)};
  pose.push_back(axle1);
  // Half a tooth, 180/31 = 5.81°, puts teeth into gaps; the s2 term takes it back as the gears
  // separate. The angle t2 is negated because the gear is turned over.
  TPlacement axle2{WormDiffAxleGear, {0, 0, 0}, 180.0 / AxleTeeth - t2 - s2 * 180.0 / AxleTeeth};
  axle2.Steps = {Turn(180, 1, 0, 0), Move(0, 0, s.A + out), Turn(90 * s2, 1, 0, 0)};
  pose.push_back(axle2);
  if (m == 0) {
    // Both bevel gears use the same shift, taken from the last build, so they stay in mesh only if
    // they move together.
    const double down = -(RingToe + RingHeel) / 2;
    TPlacement pinion{WormDiffPinion, {0, 0, 0}, phi * RingTeeth / PinionTeeth};
    pinion.Steps = {Turn(180, 1, 0, 0), Move(0, 0, down), Turn((s.PinionCone + s.RingCone) / Deg, 0, 1, 0)};
    pose.push_back(pinion);
    TPlacement ring{WormDiffRingGear, {0, 0, 0}, -phi};
    ring.Steps = {Turn(180, 1, 0, 0), Move(0, 0, down)};
    pose.push_back(ring);
    // The case is blended and therefore comes last; drawn earlier it could hide the parts inside
    // it.
    pose.push_back({WormDiffCase, {0, 0, 0}, phi, {0, 0, 1}, true});
  }
  return pose;
}

void DrawGearboxWormDiff(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                         double Swing) {
  GearboxModeCount = WormDiffModeCount;
  const int m = GearboxModeIndex(Mode, WormDiffModeCount);
  Caption = GearboxCaption(Title, ModeNames[m]);
  const std::uint8_t firstPass = ModelFirstPass();
  // Lists keep the scale of the frame that built them, while the pose uses the current one, so a
  // changed Scale also needs a new compile request. The build has to precede the pose, which reads
  // the ring gear's heights.
  if (BuildState == BuildStateCompile) {
    BuildState = BuildStateBuilt;
    Build(Sizes(Scale), firstPass);
  }
  DrawPose(Block, WormDiffPose(m, Time, Swing, Scale));
  // Deleting after DrawPose lets the last frame still show the model.
  if (BuildState == BuildStateDelete) Block.Delete();
}

const TListBlock& WormDiffLists() { return Block; }

}  // namespace tavrix
