// The contra-rotating train: five lists, bevel gears of module u = 1.1·Scale/45 (gears 1 to 3) and
// v = 1.1·Scale/40 (gears 4 and 5), all sharing the apex at the origin; gears 3 and 5 are compiled
// on +z and turned over to face gear 1.
#include "models3d/ContraRotating.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "engine3d/BevelWheels.h"
#include "engine3d/LatheBodies.h"
#include "engine3d/PartParams.h"
#include "engine3d/SectorWheels.h"
#include "foundation/Numeric.h"
#include "foundation/jvColor.h"
#include "foundation/jvMath.h"
#include "engine3d/drawOpenGL.h"
#include "models3d/ModelColours.h"

namespace tavrix {

namespace {

using namespace model_colours;

constexpr TColor Crimson = 0x00302794;
constexpr TColor DustyRose = 0x006963B6;

constexpr TModeName Title{"Getriebe für Gegenlaufpropeller", "Gear train for contra-rotating propeller"};
constexpr TModeName RightAngle{"Radsatz mit Achswinkel gleich 90°", "Gear set with shaft angle equal 90°"};
constexpr TModeName OtherAngle{"Radsatz mit Achswinkel ungleich 90°", "Gear set with shaft angle unequal 90°"};
constexpr TModeName RatioName{"Übersetzung", "Gear ratio"};
constexpr TModeName AssemblyName{"Montage", "Assembly"};

// Held as double so that quotients such as Z5 / Z4 and Z2 / g.Z1 keep their fraction in the ratio
// and the pose.
constexpr double Z2 = ContraRotatingIdlerTeeth, Z3 = ContraRotatingOutputTeeth, Z4 = ContraRotatingRollTeeth,
                 Z5 = ContraRotatingFixedTeeth;

TListBlock Block;

// The end faces DrawBevelGear gave each gear at the build: only the build and the box read them.
struct TFaces {
  double Toe = 0;
  double Heel = 0;
};
// Indexed by gear number, so slot 0 stays empty. Bevel fills a slot while its gear is being
// compiled, so a body that stands against a gear can only be drawn after it.
std::array<TFaces, 6> Faces{};  // [1..5]

void Bevel(TFaces& F, int Pass, TColor Colour, TColor Marker, double Teeth, double Pitch, double Cone, double Bore,
           double Module, double Width, double Phase, double Depth1, double Depth2) {
  DrawBevelGear(F.Toe, F.Heel, FadedColor(Colour, Pass), Teeth, Pitch, Cone, Bore, Module, Width, Phase, Depth1,
                Depth2, FadedColor(Marker, Pass), "", "");
}

// Gear 1 and the hub beyond its heel.
void Input(int Pass, const TContraRotatingGeometry& G) {
  const double u = G.U;
  const double b = G.B13;
  // Gear 1 has to come first, because the hub starts at the heel this call writes to Faces[1]. The
  // hub's bore, 0.5·b, is narrower than the gear's own b, so the spider's shaft of radius b must
  // end before the heel.
  Bevel(Faces[1], Pass, Yellow, Copper, G.Z1, G.R1, G.Delta1, b, u, 7 * u, Pi, -1, 3 * u);
  const double h = Faces[1].Heel;
  DrawClosedLathe({{h, b + 3.4 * u}, {h + 0.4 * u, b + 3 * u}, {h + 5.8 * u, b + 3 * u}, {h + 6 * u, b + 2.8 * u},
                   {h + 6 * u, 0.5 * b}, {h, 0.5 * b}},
                  static_cast<int>(Round(2.0 * G.Z1)), 0, FadedColor(Yellow, Pass), FadedColor(Copper, Pass), "");
}

// Gears 2 and 4 on their sleeve.
void Idler(int Pass, const TContraRotatingGeometry& G) {
  const double u = G.U;
  const double v = G.V;
  const double b = G.B24;
  Bevel(Faces[2], Pass, Blue, Cyan, Z2, G.R2, G.Delta2, b, u, 7 * u, 0, -1, -1);
  Bevel(Faces[4], Pass, Blue, Cyan, Z4, G.R4, G.Delta4, b, v, 5 * v, 0, 1.5 * v, 1.5 * v);
  const double h2 = Faces[2].Heel;
  const double t4 = Faces[4].Toe;
  // The sleeve fills the gap from gear 2's heel to gear 4's toe. Its bore is 0.01·u wider than the
  // pin of radius b, as two surfaces at the same radius would flicker in the depth test.
  DrawClosedLathe({{h2, b + 0.01 * u}, {t4, b + 0.01 * u}, {t4, b + 2 * v}, {h2, b + 2 * v}}, 60, Pi,
                  FadedColor(MidColor(Cyan, Blue), Pass), FadedColor(Cyan, Pass), "ccw");
}

// Gear 3 and its hub.
void Output(int Pass, const TContraRotatingGeometry& G) {
  const double u = G.U;
  const double b = G.B13;
  Bevel(Faces[3], Pass, Red, Purple, Z3, G.R3, G.Delta3, b, u, 7 * u, 0, -1, -1);
  const double h = Faces[3].Heel;
  DrawClosedLathe({{h, b + 2.4 * u}, {h + 0.4 * u, b + 2 * u}, {h + 9.8 * u, b + 2 * u}, {h + 10 * u, b + 1.8 * u},
                   {h + 10 * u, b}, {h, b}},
                  56, Pi, FadedColor(Red, Pass), FadedColor(Purple, Pass), "");
}

// Gear 5 with its ten-sector flange, ribbed on the side towards the gear.
void Fixed(int Pass, const TContraRotatingGeometry& G) {
  const double u = G.U;
  const double v = G.V;
  Bevel(Faces[5], Pass, Teal, Navy, Z5, G.R5, G.Delta5, G.B5, v, 5 * v, 0, -1, -1);
  // Ribs and chamfers reach DrawSectorWheel through shared settings, not arguments, so they are
  // set before the call whose option string names them. The rib colour is faded by pass, so they
  // are set again in each pass.
  RibsData = {.Count = 4,
              .Height = 3 * v,
              .StartAngle = Pi / 4,
              .LowerLength = 4 * v,
              .UpperLength = v,
              .InnerWidth = 3 * v,
              .OuterWidth = 3 * v,
              .Color = FadedColor(Teal, Pass)};
  AtZ(Faces[5].Heel + 2 * v, [&] {
    ChamferSizes[1] = -0.1 * u;
    ChamferSizes[2] = 0.1 * u;
    DrawSectorWheel(16, FadedColor(Teal, Pass), 10, 20.5 * v, G.B5 - 0.01 * u, 4 * v, 0, 19 * v, 0.5 * v, 0,
                    FadedColor(Navy, Pass), "Ribbing0, Chamfer1, Chamfer2");
  });
}

// The idler pins and the central shaft; gear 3's faces count negative, as it is turned over.
void Spider(int Pass, const TContraRotatingGeometry& G) {
  const double u = G.U;
  const double v = G.V;
  const double b = G.B24;
  const double p = G.P;
  const TColor c = FadedColor(Crimson, Pass);
  GlApi& gl = Gl();
  for (int k = 0; k < G.Idlers; ++k) {
    // The turn about (sin at, cos at, 0) leans the pin towards −at: with four idlers, k = 1 points
    // to −90°. ContraRotatingPose places the idlers by the same rule, and the two must agree or
    // the gears leave their pins.
    const double at = 2 * Pi * k / G.Idlers;
    gl.PushMatrix();
    gl.Rotatef(static_cast<float>(G.Sigma12 * DegPerRad), static_cast<float>(std::sin(at)),
               static_cast<float>(std::cos(at)), 0);
    const double h4 = Faces[4].Heel;
    const double t2 = Faces[2].Toe;
    // From the outside in: a chamfered end 0.4·u beyond gear 4's heel, the bearing length at bore
    // radius b, then at gear 2's toe a collar of radius b + u. The pin stops p + 0.5·v from the
    // apex, since the shaft it stands on is hollow with radius p.
    DrawClosedLathe({{h4 + 0.4 * u, 0}, {h4 + 0.4 * u, b - 0.4 * u}, {h4, b}, {t2, b}, {t2, b + 0.8 * u},
                     {t2 - 0.2 * u, b + u}, {p + 0.5 * v, b + u}, {p + 0.5 * v, 0}},
                    30, at, c, c, "ccw");
    gl.PopMatrix();
  }
  const double b13 = G.B13;
  const double h1 = Faces[1].Heel;
  const double t1 = Faces[1].Toe;
  const double t3 = Faces[3].Toe;
  const double h3 = Faces[3].Heel;
  // The shaft starts 0.4·u short of gear 1's heel, clear of the narrower hub bore. Its collar of
  // radius b13 + u fills the space between the toes of gears 1 and 3, and the far end reaches 6·u
  // past gear 3's hub, which is 10·u long.
  DrawClosedLathe({{h1 - 0.4 * u, p}, {h1 - 0.4 * u, b13 - 0.2 * u}, {h1 - 0.6 * u, b13}, {t1, b13},
                   {t1, b13 + 0.8 * u},
                   {t1 - 0.2 * u, b13 + u}, {-t3 + 0.2 * u, b13 + u}, {-t3, b13 + 0.8 * u}, {-t3, b13},
                   {-h3 - 15.8 * u, b13}, {-h3 - 16 * u, b13 - 0.2 * u}, {-h3 - 16 * u, p}},
                  30, 0, c, FadedColor(DustyRose, Pass), "ccw");
}

// Lists in order: the spider's pins and shaft stand against the faces of gears 1 to 4.
void Build(const TContraRotatingGeometry& G, std::uint8_t FirstPass) {
  Block.Generate(ContraRotatingListCount);
  StartModelBuild();
  CompilePushedList(Block, ContraRotatingInput, FirstPass, [&](int pass) { Input(pass, G); });
  CompilePushedList(Block, ContraRotatingIdler, FirstPass, [&](int pass) { Idler(pass, G); });
  CompilePushedList(Block, ContraRotatingOutput, FirstPass, [&](int pass) { Output(pass, G); });
  CompilePushedList(Block, ContraRotatingFixed, FirstPass, [&](int pass) { Fixed(pass, G); });
  CompilePushedList(Block, ContraRotatingSpider, FirstPass, [&](int pass) { Spider(pass, G); });
  // Read after the lists are compiled, when the faces are known. Along z the box runs from the end
  // of gear 1's hub, heel + 6·u, to the end of the spider's shaft, 16·u beyond gear 3's heel.
  const double x = G.R4 * std::cos(G.Sigma12) + Faces[4].Heel;
  SetModelBox({x, x, Faces[1].Heel + 6 * G.U}, {-x, -x, -Faces[3].Heel - 16 * G.U});
  InitialViewAngles = {180, 120, 0};
}

std::string ModeCaption(int M, const TContraRotatingGeometry& G) {
  // The wording follows the computed shaft angle, within 0.001 rad of 90°, and not the variant
  // number.
  if (M == 0) return GearboxCaption(Title, std::abs(G.Sigma12 - Pi / 2) < 0.001 ? RightAngle : OtherAngle);
  if (M == 2) return GearboxCaption(Title, AssemblyName);
  return GearboxCaption(Title, RatioName) + "  i = ±" + Str(G.Ratio, 0, 2);
}

TTransformStep Turn(double Degrees, const Vec3D& Axis) { return {TStepKind::Turn, Axis, Degrees}; }
// Moves along the z axis left by the steps before it, so after a tilt the part slides along its
// own axis.
TTransformStep Shift(double Z) { return {TStepKind::Move, {0, 0, Z}, 0}; }

}  // namespace

TContraRotatingGeometry ContraRotatingGeometry(int Variant, double Scale) {
  const bool tilted = Variant == 1;
  TContraRotatingGeometry g;
  const double u = 1.1 * Scale / 45;
  const double v = 1.1 * Scale / 40;
  g.U = u;
  g.V = v;
  g.Z1 = tilted ? 17 : 28;
  g.Idlers = tilted ? 3 : 4;
  g.R1 = g.Z1 * u / 2;
  g.R2 = Z2 * u / 2;
  g.R3 = Z3 * u / 2;
  g.R4 = Z4 * v / 2;
  g.R5 = Z5 * v / 2;
  // Gears 1 and 3 share one bore because the same shaft carries both, so the smaller limit counts.
  // Gear 1 allows 14·u − 7.5·u = 6.5·u with 28 teeth and 8.5·u − 4.5·u = 4·u with 17.
  g.B13 = std::min(g.R1 - 3.5 * u - (tilted ? u : 4 * u), g.R3 - 3.5 * u - 4 * u);
  g.B24 = std::min(0.4 * g.R2, 0.4 * g.R4);
  g.B5 = g.R5 - 2.5 * v - 4 * v;
  g.P = (tilted ? 0.4 : 0.6) * g.B13;
  // Gear 2's pitch diameter spans from gear 1's pitch circle to gear 3's, and beta is its slope
  // against the main axis. Equal radii give 0, and then W is 2·R2 and both shaft angles are 90°.
  g.Beta = std::abs(g.R3 - g.R1) < 1e-6 ? 0.0 : SafeArcSin((g.R3 - g.R1) / (2 * g.R2));
  const double h = (g.R1 + g.R3) / 2;
  g.W = 2 * g.R2 * std::cos(g.Beta);
  // Distance from the apex to gear 1's pitch circle along the main axis. The idler's axis stands
  // square on the middle of its pitch diameter, at radius h, and meets the main axis at the apex;
  // this puts gears 1, 2 and 3 on one apex.
  const double along = SafeTan(g.Beta) * h + g.W / 2;
  g.Delta1 = VectorAngle(g.R1, along);
  g.Delta2 = VectorAngle(g.R2, h / std::cos(g.Beta));
  g.Delta3 = VectorAngle(g.R3, g.W - along);
  g.Sigma12 = g.Delta1 + g.Delta2;
  g.Sigma23 = g.Delta2 + g.Delta3;
  // Gear 4 shares the idler's axis and gear 5 lies on gear 3's side, so this pair splits Sigma23,
  // not Sigma12. Delta4 and Delta5 add up to it, which keeps the second mesh on the same apex.
  g.Delta4 = VectorAngle(std::sin(g.Sigma23), std::cos(g.Sigma23) + g.R5 / g.R4);
  g.Delta5 = g.Sigma23 - g.Delta4;
  // Input turns per spider turn. Seen from the spider, gear 5 turns by −ψ and drives the idler by
  // −(z5/z4)·ψ, which drives gear 1 by (z2/z1)·(z5/z4)·ψ; the spider's own turn adds the 1.
  g.Ratio = 1 + (Z2 / g.Z1) * (Z5 / Z4);
  return g;
}

TPose ContraRotatingPose(int Mode, int Variant, double Time, double Swing, double Scale) {
  const int m = GearboxModeIndex(Mode, ContraRotatingModeCount);
  const TContraRotatingGeometry g = ContraRotatingGeometry(Variant, Scale);
  const bool assembly = m == 2;
  const TSwingStages s = SwingStages(assembly ? Swing : 0.0);
  const double W = g.W;
  // The assembly view holds the train still and moves by Swing alone; the other modes run by Time
  // and pass 0 as the swing.
  const double phi = assembly ? 0.0 : 108.0 * Time;  // degrees
  const double psi = phi / g.Ratio;
  const double q = Z5 / Z4;
  // The two shaft angles add up to 180°, so this turns gears 3 and 5 right over. Shifts that
  // follow it therefore lead towards −z, away from gear 1.
  const double over = (g.Sigma12 + g.Sigma23) * DegPerRad;
  TPose pose;
  // An odd tooth count needs half a tooth pitch to mesh: 180/17 ≈ 10.6° for 17 teeth, 0 for 28.
  const double phase1 = static_cast<double>(Round(g.Z1) % 2) * 180.0 / g.Z1;
  pose.push_back(Placed(ContraRotatingInput, {Shift(0.45 * s.Stage1 * W)}, phase1 + phi));
  for (int k = 0; k < g.Idlers; ++k) {
    const double at = 360.0 * k / g.Idlers;
    // The idler leans towards −θ = ψ − at, so it travels round with the spider, which is turned by
    // ψ.
    const double theta = (at - psi) / DegPerRad;
    // The tilt turns with the spider, so the spin carries +ψ to stay −(z5/z4)·ψ on it.
    pose.push_back(Placed(ContraRotatingIdler,
                          {Turn(g.Sigma12 * DegPerRad, {std::sin(theta), std::cos(theta), 0}), Shift(s.Stage2 * W)},
                          (1 - q) * psi - (1 + q) * at));
  }
  // The outer turn is half a tooth pitch. The spin is negated because the gear is turned over:
  // about the main axis it turns by (1 − z2·z5/(z3·z4))·ψ, so a quotient of 2 gives −ψ, equal and
  // opposite to the spider.
  pose.push_back(Placed(ContraRotatingOutput, {Turn(180 / Z3, {0, 0, 1}), Turn(over, {0, 1, 0}),
                                       Shift(0.65 * (s.Stage1 + s.Stage2) * W)},
                        -(1 - Z2 * Z5 / (Z3 * Z4)) * psi));
  pose.push_back(
      Placed(ContraRotatingFixed, {Turn(180 / Z5, {0, 0, 1}), Turn(over, {0, 1, 0}), Shift(0.65 * s.Stage1 * W)}, 0));
  // Mode 0 shows the gears alone, without pins or shaft.
  if (m != 0) pose.push_back(Placed(ContraRotatingSpider, {}, psi));
  return pose;
}

void DrawGearboxContraRotating(std::uint8_t& BuildState, int Mode, int Variant, double Scale, double Time,
                               double Swing, std::string& Caption) {
  GearboxModeCount = ContraRotatingModeCount;
  const int m = GearboxModeIndex(Mode, ContraRotatingModeCount);
  // Worked out afresh in each frame, while the lists keep the geometry of their build. A new
  // Variant or Scale needs build state 0 again, or the pose no longer fits the compiled parts.
  const TContraRotatingGeometry g = ContraRotatingGeometry(Variant, Scale);
  Caption = ModeCaption(m, g);
  const std::uint8_t firstPass = ModelFirstPass();
  if (BuildState == BuildStateCompile) {
    BuildState = BuildStateBuilt;
    Build(g, firstPass);
  }
  DrawPose(Block, ContraRotatingPose(m, Variant, Time, Swing, Scale));
  // Deleted only after the pose is drawn, so the last frame still has its lists.
  if (BuildState == BuildStateDelete) Block.Delete();
}

const TListBlock& ContraRotatingLists() { return Block; }

}  // namespace tavrix
