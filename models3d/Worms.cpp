// The highest-ratio worm gear train: eight lists, module u = Scale/40; two-start worms (helix 80°)
// and throated worm wheels (helix 10°), straight bevel gears 28, 24 and 11 on tilted pinion axles;
// the input worm's angle 342·Time drives everything.
#include "models3d/Worms.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "engine3d/BevelWheels.h"
#include "engine3d/LatheBodies.h"
#include "engine3d/PartParams.h"
#include "engine3d/SectorWheels.h"
#include "engine3d/ToothedWheels.h"
#include "foundation/Numeric.h"
#include "foundation/jvColor.h"
#include "foundation/jvMath.h"
#include "engine3d/drawOpenGL.h"
#include "models3d/ModelColours.h"

namespace tavrix {

namespace {

using namespace model_colours;

// The two helix angles add up to 90°, the angle at which worm and wheel axes cross here, so a
// change to one needs the opposite change to the other.
constexpr double WormHelix = Pi / 2 - Pi / 18;
constexpr double WheelHelix = Pi / 18;

constexpr int Starts = 2, Teeth46 = 46, Teeth43 = 43, Teeth23 = 23, Teeth21 = 21;
constexpr int Teeth28 = 28, Teeth24 = 24, Teeth11 = 11;
constexpr int PinionCount = 4;
constexpr double DriveRate = 342;  // degrees of the input worm per unit of time

constexpr TModeName Title{"Getriebe für höchste Übersetzungen", "Gear train for highest transmission ratio"};

struct TWormsSizes {
  double U, Rw, R46, R43, A46, A43;
};

// The module is the normal one, so each pitch radius is divided by the cosine of its helix angle.
// With u = 1 the worm gets 1/cos 80° ≈ 5.76 and the wheel of 46 teeth 23/cos 10° ≈ 23.36, so their
// centre distance is about 29.11. For 43 teeth it is about 27.59, and this difference slants the
// spur pair.
TWormsSizes Sizes(double Scale) {
  TWormsSizes s{};
  s.U = Scale / 40.0;
  s.Rw = 0.5 * s.U * Starts / std::cos(WormHelix);
  s.R46 = 0.5 * s.U * Teeth46 / std::cos(WheelHelix);
  s.R43 = 0.5 * s.U * Teeth43 / std::cos(WheelHelix);
  s.A46 = s.R46 + s.Rw;
  s.A43 = s.R43 + s.Rw;
  return s;
}

TListBlock Block;
// Build fills this and later frames read it, so the lists and the layout belong to the Scale of
// the build. A new Scale needs a new build, or the pose would mix two sizes.
TWormsLayout Built;

// Toe and Heel are references because the end heights come back through them into the layout, from
// which the spur pair, the carrier and the pose are then placed.
void Bevel(int Pass, double& Toe, double& Heel, int Teeth, double Pitch, double Cone, double Bore, double U) {
  InPushedMatrix([&] {
    DrawBevelGear(Toe, Heel, FadedColor(SteelBlue, Pass), Teeth, Pitch, Cone, Bore, U, 6 * U, 0, -1,
                  -1, FadedColor(Lavender, Pass), "", "");
  });
}

// A worm with its spur gear, which sits 20u + b′/2 along the worm's axis.
void WormBody(int Pass, const TWormsSizes& S, const TWormsLayout& L, TColor Colour, int Facets, TColor Stripe,
              int SpurTeeth, double SpurRadius) {
  const double u = S.U;
  const double rw = S.Rw;
  const double b = L.Width;
  const TColor c = FadedColor(Colour, Pass);
  const TColor st = FadedColor(Stripe, Pass);
  // "Glo_boid" names no option: the worms stay cylindrical.
  InPushedMatrix([&] { DrawGearWheel(100, 100, c, Starts, rw, WormHelix, 0.1 * u, u, 20 * u, 0, c, "", "Glo_boid"); });
  // The points are (z, radius) and the last repeats the first to close the outline. The step down
  // to rw - 2u at 20u is the seat of the spur gear, whose bore has the same radius. Facets must be
  // a multiple of 4, since Facets / 4 is an integer division: 92 gives a start angle of -Pi/23 and
  // 84 gives -Pi/21.
  InPushedMatrix([&] {
    DrawLathe({{10 * u, 0},
               {10 * u, rw - u},
               {20 * u, rw - u},
               {20 * u, rw - 2 * u},
               {20 * u + b, rw - 2 * u},
               {20 * u + b + 0.5 * u, rw - 2.5 * u},
               {20 * u + b + 0.5 * u, 0},
               {10 * u, 0}},
              Facets, -Pi / (Facets / 4), c, st, "");
  });
  InPushedMatrix([&] {
    // The gear is b wide about its middle, so this shift makes it fill the seat from 20u to 20u +
    // b. Both spur gears are turned by -Beta to bring their teeth to the slanted line between the
    // worm axes.
    Gl().Translatef(0, 0, static_cast<float>(20 * u + b / 2));
    DrawGearWheel(1, 1, FadedColor(Blue, Pass), SpurTeeth, SpurRadius, 0, rw - 2 * u, L.Module, b, -L.Beta,
                  FadedColor(Cyan, Pass), "", "ChamferLeftRight");
  });
}

void InputWorm(int Pass, const TWormsSizes& S, const TWormsLayout& L) {
  const double u = S.U;
  const double rw = S.Rw;
  WormBody(Pass, S, L, Yellow, 92, Maroon, Teeth23, L.R23);
  const TColor y = FadedColor(Yellow, Pass);
  InPushedMatrix([&] {
    // These are globals which the lathe takes up for the WithKeyway option, so they have to be set
    // before the call. The position -24u lies on the thinner shaft end between -20u and -27.5u.
    NotchParams1.Width = 6 * u;
    NotchParams1.Position = -24 * u;
    // This outline runs towards falling z, unlike the one in WormBody, and therefore carries the
    // ccw option. The second worm's end and the carrier do the same; reversing the points means
    // changing the option too.
    DrawLathe({{-10 * u, 0},
               {-10 * u, rw - u},
               {-20 * u, rw - u},
               {-20 * u, rw - 2 * u},
               {-27.5 * u, rw - 2 * u},
               {-28 * u, rw - 2.5 * u},
               {-28 * u, 0},
               {-10 * u, 0}},
              92, -Pi / 23, y, FadedColor(Maroon, Pass), "ccw, WithKeyway");
  });
}

void SecondWorm(int Pass, const TWormsSizes& S, const TWormsLayout& L) {
  const double u = S.U;
  const double rw = S.Rw;
  WormBody(Pass, S, L, Teal, 84, Navy, Teeth21, L.R21);
  InPushedMatrix([&] {
    DrawLathe({{-10 * u, 0}, {-10 * u, rw - u}, {-19.5 * u, rw - u}, {-20 * u, rw - 1.5 * u}, {-20 * u, 0},
               {-10 * u, 0}},
              92, -Pi / 23, FadedColor(Teal, Pass), FadedColor(Navy, Pass), "ccw");
  });
}

// The hollow shaft follows the bevel gears' heights: radius 6u carries the side gears, whose bores
// are 6u, and the collar of 6.5u between the two toes keeps them apart. The bore of 3u runs
// through the whole length.
void Carrier(int Pass, const TWormsSizes& S, const TWormsLayout& L, double Sigma) {
  const double u = S.U;
  const double h28 = L.Heel28, t28 = L.Toe28, h24 = L.Heel24, t24 = L.Toe24;
  const TColor r = FadedColor(Red, Pass);
  InPushedMatrix([&] {
    DrawLathe({{h28 + 10 * u, 3 * u},
               {h28 + 10 * u, 5 * u},
               {h28 + 9.5 * u, 5.5 * u},
               {h28 + 4 * u, 5.5 * u},
               {h28 + 4 * u, 6 * u},
               {t28, 6 * u},
               {t28, 6.5 * u},
               {-t24, 6.5 * u},
               {-t24, 6 * u},
               {-h24 - 4 * u, 6 * u},
               {-h24 - 4 * u, 5.5 * u},
               {-h24 - 9.5 * u, 5.5 * u},
               {-h24 - 10 * u, 5 * u},
               {-h24 - 10 * u, 3 * u},
               {h28 + 10 * u, 3 * u}},
              44, -Pi / 4, r, FadedColor(Purple, Pass), "ccw");
  });
  for (int k = 0; k < PinionCount; ++k) {
    InPushedMatrix([&] {
      // The turn by Sigma about an axis in the xy plane lays each pin along its pinion's axis.
      // WormsPose tilts the pinions about the same axes, advanced by Q, so the two formulas must
      // change together.
      Gl().Rotatef(static_cast<float>(Sigma / Deg), static_cast<float>(std::sin(k * Pi / 2)),
                   static_cast<float>(std::cos(k * Pi / 2)), 0);
      // The pin starts at 6u, inside the collar of 6.5u, so no gap shows. It narrows to 3u between
      // toe and heel, the bore of the pinion.
      DrawLathe({{6 * u, 0},
                 {6 * u, 3.5 * u},
                 {L.Toe11, 3.5 * u},
                 {L.Toe11, 3 * u},
                 {L.Heel11, 3 * u},
                 {L.Heel11 + 0.5 * u, 2.5 * u},
                 {L.Heel11 + 0.5 * u, 0},
                 {6 * u, 0}},
                60, 0, r, r, "");
    });
  }
}

// A throated worm wheel and its web, the web see-through and set off towards its side gear.
void WormWheel(int Pass, const TWormsSizes& S, int Teeth, double Pitch, double WebZ) {
  const double u = S.U;
  const TColor k = FadedColor(Copper, Pass);
  InPushedMatrix([&] {
    // The throat is cut for a worm of this radius; the global must be set before the wheel is
    // drawn with the Globoid option.
    GloboidOffset = S.Rw;
    DrawGearWheel(15, 15, k, Teeth, Pitch, WheelHelix, Pitch - 2.5 * u, u, 10 * u, -Pi / 2, FadedColor(Yellow, Pass),
                  "", "Globoid");
  });
  InPushedMatrix([&] {
    Gl().Translatef(0, 0, static_cast<float>(WebZ));
    // The guard lives until the end of this lambda, so it covers the web and not the toothed ring
    // drawn before it.
    const TSeeThrough seeThrough(0.8);
    DrawSectorWheel(12, k, 8, Pitch - 2.5 * u, 6 * u, 4 * u, -Pi / Teeth, 7.5 * u, 0.5 * u, Pi / Teeth, k, "");
  });
}

// The order matters. The three bevel gears are compiled first, as their heights feed WormsLayout,
// and the worms and the carrier need the finished layout.
void Build(double Scale, std::uint8_t FirstPass) {
  const TWormsSizes S = Sizes(Scale);
  const TWormsCones cones = WormsCones();
  const double u = S.U;
  Block.Generate(WormsListCount);
  StartModelBuild();
  TWormsLayout& L = Built;
  CompileList(Block, WormsSideGear28, FirstPass,
              [&](int pass) { Bevel(pass, L.Toe28, L.Heel28, Teeth28, 14 * u, cones.Side28, 6 * u, u); });
  CompileList(Block, WormsSideGear24, FirstPass,
              [&](int pass) { Bevel(pass, L.Toe24, L.Heel24, Teeth24, 12 * u, cones.Side24, 6 * u, u); });
  CompileList(Block, WormsPinion, FirstPass,
              [&](int pass) { Bevel(pass, L.Toe11, L.Heel11, Teeth11, 5.5 * u, cones.Pinion, 3 * u, u); });
  // The six heights are passed by value, so the layout can be overwritten with a result computed
  // from itself.
  L = WormsLayout(Scale, L.Toe28, L.Heel28, L.Toe24, L.Heel24, L.Toe11, L.Heel11);
  CompileList(Block, WormsInputWorm, FirstPass, [&](int pass) { InputWorm(pass, S, L); });
  CompileList(Block, WormsSecondWorm, FirstPass, [&](int pass) { SecondWorm(pass, S, L); });
  CompileList(Block, WormsCarrier, FirstPass, [&](int pass) { Carrier(pass, S, L, cones.Sigma); });
  CompileList(Block, WormsWheel46, FirstPass, [&](int pass) { WormWheel(pass, S, Teeth46, S.R46, 2.01 * u); });
  CompileList(Block, WormsWheel43, FirstPass, [&](int pass) { WormWheel(pass, S, Teeth43, S.R43, -2.01 * u); });
  const double x = 20 * u + L.Width;
  const double z = -L.L / 2 - L.R21 - L.Module;
  const double top = L.L / 2 + L.R23 + L.Module;
  // The box is set by hand from six corner points of the assembled train, after anything recorded
  // earlier is cleared. The travel of the exploded mode is not part of it.
  ClearBounds();
  BoundsTracking = true;
  for (const Vec3D& p : {Vec3D{x, -S.A46 - S.Rw - u, z}, Vec3D{x, -S.A46 - L.R23 - L.Module, z},
                         Vec3D{x, -S.A43 - S.Rw - u, z}, Vec3D{x, -S.A43 - L.R21 - L.Module, z},
                         Vec3D{-28 * u, S.R46 + u, top}, Vec3D{-28 * u, S.R43 + u, top}})
    ExtendBounds(p);
  BoundsTracking = false;
}

struct TDrive {
  double A = 0;  // input worm, degrees
  double Q = 0;  // carrier, radians
  TSwingStages W;
};

// Mode 2 holds the drive at angle 0 and takes its stages from Swing; the other modes run on Time
// alone. At Time = 1 the input worm stands at 342° and the carrier at only about -0.034°.
TDrive Drive(int M, double Time, double Swing) {
  TDrive d;
  d.A = M == 2 ? 0.0 : DriveRate * Time;
  d.Q = d.A * Deg * WormsRatio();
  if (M == 2) d.W = SwingStages(Swing);
  return d;
}

}  // namespace

// The carrier turns at the mean of the side gears' speeds weighted by their teeth, here with q =
// 24/28. The terms 2/46 ≈ 0.043478 and q · 2/43 · 23/21 ≈ 0.043664 nearly cancel, and dividing
// their difference by 1 + q leaves about -0.0001.
double WormsRatio() {
  const double q = static_cast<double>(Teeth24) / Teeth28;
  return (2.0 / Teeth46 - q * (2.0 / Teeth43) * (static_cast<double>(Teeth23) / Teeth21)) / (1 + q);
}

TWormsCones WormsCones() {
  const double r1 = Teeth28 / 2.0, r2 = Teeth24 / 2.0, rp = Teeth11 / 2.0;
  const double d = std::abs(r2 - r1) < 1e-6 ? 0.0 : SafeArcSin((r2 - r1) / (2 * rp));
  const double m = (r1 + r2) / 2;
  const double k = 2 * rp * std::cos(d);
  const double h = SafeTan(d) * m + k / 2;
  TWormsCones c;
  c.Side28 = VectorAngle(r1, h);
  c.Pinion = VectorAngle(rp, m / std::cos(d));
  c.Side24 = VectorAngle(r2, k - h);
  c.Sigma = c.Side28 + c.Pinion;
  c.Phi = c.Side28 + 2 * c.Pinion + c.Side24;
  return c;
}

TWormsLayout WormsLayout(double Scale, double Toe28, double Heel28, double Toe24, double Heel24, double Toe11,
                         double Heel11) {
  const TWormsSizes s = Sizes(Scale);
  // The braces fill the first six fields by position, so their order in TWormsLayout must stay as
  // it is.
  TWormsLayout l{Toe28, Heel28, Toe24, Heel24, Toe11, Heel11};
  l.S = Heel28 + Heel24;
  l.Beta = VectorAngle(s.A43 - s.A46, l.S);
  l.L = l.S / std::cos(l.Beta);
  // The pitch radii must add up to the centre distance: with 23 and 21 teeth the module is L / 22,
  // so R23 + R21 = L. The module thus follows from the bevel gears and is not u.
  l.Module = l.L / ((Teeth23 + Teeth21) * 0.5);
  l.R23 = 0.5 * l.Module * Teeth23;
  l.R21 = 0.5 * l.Module * Teeth21;
  l.Width = 6 * l.Module;
  return l;
}

TPose WormsPose(int Mode, double Time, double Swing, double Scale, const TWormsLayout& Layout) {
  const int m = GearboxModeIndex(Mode, WormsModeCount);
  const TWormsSizes s = Sizes(Scale);
  const TWormsCones cones = WormsCones();
  const double u = s.U;
  const double rw = s.Rw;
  const double half = Layout.S / 2;
  const TDrive d = Drive(m, Time, Swing);
  const double A = d.A;
  const double Q = d.Q;
  const double a1 = d.W.Stage1;
  const double a2 = d.W.Stage2;
  // The common apex of the bevel gears. From here the heel of gear 28 ends at +S/2 and that of
  // gear 24 at -S/2, the middle planes of the worm wheels.
  const double zc = (Layout.Heel24 - Layout.Heel28) / 2;
  const double side28 = -2.0 / Teeth46 * A;
  // The leading 2.0 keeps the whole product in floating point. One input turn moves this side by
  // about 18.34° and the other by about 15.65° the opposite way.
  const double side24 = 2.0 / Teeth43 * Teeth23 / Teeth21 * A;
  const bool blended = m == 1;
  TPose pose;
  // The drive angle is 0 whenever the parts move apart, so their moves may precede the turns.
  TPlacement input{WormsInputWorm, {0, 0, 0}, A};
  // After the quarter turn about y the local x axis points along -z, so a move by -half puts this
  // worm at z = +half, level with wheel 46. The second worm uses +half for wheel 43.
  input.Steps = {Turn(90, 0, 1, 0), Move(-half, -s.A46, 0), Move(-a2 * rw, -a1 * rw, 0)};
  pose.push_back(input);
  TPlacement second{WormsSecondWorm, {0, 0, 0}, -static_cast<double>(Teeth23) / Teeth21 * A};
  second.Steps = {Turn(90, 0, 1, 0), Move(half, -s.A43, 0), Move(a2 * rw, -a1 * rw, 0)};
  pose.push_back(second);
  // The first stage moves the side gears out by 25u together with their wheels; the second brings
  // the gears back by 10u.
  const double slide = 25 * u * a1 - 10 * u * a2;
  pose.push_back({WormsSideGear28, {0, 0, zc + slide}, side28});
  for (int k = 0; k < PinionCount; ++k) {
    const double phik = k * 2 * Pi / PinionCount + Q;
    // This is the roll on side gear 28 as seen from the carrier, in radians. The extra -phik
    // undoes the twist that tilting about a moving axis adds. The casts matter, as 28 / 11 in
    // integers would be 2. For k = 1 at rest it gives -39/11 · 90° ≈ -319.1°.
    const double psi = -(1 + static_cast<double>(Teeth28) / Teeth11) * k * 2 * Pi / PinionCount -
                       static_cast<double>(Teeth28) / Teeth11 * Q - Q +
                       static_cast<double>(Teeth28) / Teeth11 * (2.0 / Teeth46) * A * Deg;
    TPlacement pinion{WormsPinion, {0, 0, zc}, psi / Deg};
    pinion.Steps = {Turn(cones.Sigma / Deg, std::sin(phik), std::cos(phik), 0), Move(0, 0, 9 * u * a1)};
    pose.push_back(pinion);
  }
  // The turn by Phi flips the gear, so its angle takes the opposite sign and a positive slide
  // moves it towards -z. The added 180/24 = 7.5° is half a tooth pitch.
  TPlacement side{WormsSideGear24, {0, 0, zc}, 180.0 / Teeth24 - side24};
  side.Steps = {Turn(cones.Phi / Deg, 0, 1, 0), Move(0, 0, slide)};
  pose.push_back(side);
  pose.push_back({WormsCarrier, {0, 0, zc}, -Q / Deg});
  // The wheels go last, so that their webs, when blended in mode 1, are drawn over the parts
  // behind them.
  pose.push_back({WormsWheel46, {0, 0, half + 25 * u * a1}, side28, {0, 0, 1}, blended});
  pose.push_back({WormsWheel43, {0, 0, -half - 25 * u * a1}, side24, {0, 0, 1}, blended});
  return pose;
}

std::vector<TWormsLabel> WormsLabels(int Mode, double Time, double Swing, double Scale, const TWormsLayout& Layout) {
  if (GearboxModeIndex(Mode, WormsModeCount) != 1) return {};
  const double u = Sizes(Scale).U;
  const TPose pose = WormsPose(Mode, Time, Swing, Scale, Layout);
  std::vector<TWormsLabel> labels;
  for (const TPlacement& p : pose) {
    // Both labels sit just past a shaft end: the input worm ends at -28u and its label is at -30u,
    // the carrier at Heel28 + 10u with its label at 11u.
    if (p.List == WormsInputWorm)
      labels.push_back({p, 180, MidColor(Maroon, 0), {Sizes(Scale).Rw - u, 0, -30 * u}, LangText("Antrieb", "Input")});
    if (p.List == WormsCarrier)
      labels.push_back({p, 180 - 180.0 / PinionCount, MidColor(Purple, 0), {7 * u, 0, Layout.Heel28 + 11 * u},
                        LangText("Abtrieb", "Output")});
  }
  return labels;
}

namespace {

// Repeats the member's placement in the order At, Steps, own angle, so the text rides along with
// the turning part. A step that is neither Move nor Turn is passed over.
void DrawLabel(const TWormsLabel& Label) {
  GlApi& gl = Gl();
  const TPlacement& p = Label.Member;
  gl.PushMatrix();
  gl.Translatef(static_cast<float>(p.At.X), static_cast<float>(p.At.Y), static_cast<float>(p.At.Z));
  for (const TTransformStep& step : p.Steps) {
    if (step.Kind == TStepKind::Move)
      gl.Translatef(static_cast<float>(step.V.X), static_cast<float>(step.V.Y), static_cast<float>(step.V.Z));
    else if (step.Kind == TStepKind::Turn)
      gl.Rotatef(static_cast<float>(step.Angle), static_cast<float>(step.V.X), static_cast<float>(step.V.Y),
                 static_cast<float>(step.V.Z));
  }
  gl.Rotatef(static_cast<float>(p.Angle + Label.Turn), static_cast<float>(p.Axis.X), static_cast<float>(p.Axis.Y),
             static_cast<float>(p.Axis.Z));
  RecColor(Label.Color);
  GLTextCentredAt(Label.At, Label.Text);
  gl.PopMatrix();
}

}  // namespace

void DrawGearboxWorms(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                      double Swing) {
  GearboxModeCount = WormsModeCount;
  const int m = GearboxModeIndex(Mode, WormsModeCount);
  const std::string ratio = "  i = " + Str(std::abs(1 / WormsRatio()), 0, 1);
  const TModeName name = m == 2 ? TModeName{"Montage des Radsatzes", "Gear set assembly"} : TModeName{"Radsatz", "Gear set"};
  Caption = GearboxCaption(Title, name) + (m == 2 ? "" : ratio);
  const std::uint8_t firstPass = ModelFirstPass();
  if (BuildState == BuildStateCompile) {
    // The state changes before the lists are built, so the next frame does not build again.
    BuildState = BuildStateBuilt;
    Build(Scale, firstPass);
  }
  DrawPose(Block, WormsPose(m, Time, Swing, Scale, Built));
  if (Block.Alive())
    for (const TWormsLabel& label : WormsLabels(m, Time, Swing, Scale, Built)) DrawLabel(label);
  // The lists go only after the pose is drawn, so the frame that asks for the deletion still shows
  // the model.
  if (BuildState == BuildStateDelete) Block.Delete();
}

const TListBlock& WormsLists() { return Block; }

}  // namespace tavrix
