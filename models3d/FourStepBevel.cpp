// The four-stage bevel gear: six lists, module u = Scale/40 (variant 0) or Scale/50 (variant 1),
// pitch radius z·u/2; each cone angle comes from the gear's pitch radius and its mate's, so every
// pair meets at 90°. The input angle 108°·Time drives everything through the tooth numbers.
#include "models3d/FourStepBevel.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "engine3d/BevelWheels.h"
#include "engine3d/LatheBodies.h"
#include "engine3d/LoftBlocks.h"
#include "engine3d/WheelBodies.h"
#include "foundation/Numeric.h"
#include "foundation/jvColor.h"
#include "foundation/jvMath.h"
#include "engine3d/drawOpenGL.h"
#include "models3d/ModelColours.h"

namespace tavrix {

namespace {

using namespace model_colours;

constexpr TModeName GearSetTitle{"Kegelradgetriebe", "Bevel gear set"};
constexpr TModeName LunarTitle{"Getriebe zur Darstellung der mittleren Mondumlaufzeit",
                               "Planetary gear to display the lunar cycle"};
constexpr TModeName GearSetMode{"Radsatz", "Gear set"};
constexpr TModeName AssemblyMode{"Montage", "Assembly"};

// Per gear: teeth and whether tooth 0 stands half a pitch off, in each variant, and its mate.
struct TGearRow {
  int Shaft, Gear;
  double Teeth0, Teeth1;
  bool Half0, Half1;
  int MateShaft, MateGear;
};
// Each pair appears twice, once from either side, and the two rows must name each other: {1, 2}
// points to {3, 2} and {3, 2} back to {1, 2}. Otherwise the two cone angles no longer add up to
// 90°. The order of the rows is free, since each carries its own indices.
constexpr std::array<TGearRow, 8> GearRows{{
    {1, 1, 47, 45, false, true, 2, 1},
    {1, 2, 34, 37, false, false, 3, 2},
    {2, 1, 47, 52, false, false, 1, 1},
    {2, 2, 16, 15, true, false, 4, 2},
    {3, 1, 24, 26, true, false, 4, 1},
    {3, 2, 40, 47, true, false, 1, 2},
    {4, 1, 23, 23, false, true, 3, 1},
    {4, 2, 18, 14, false, true, 2, 2},
}};
static_assert(GearRows.size() == 2 * FourStepBevelShaftCount);

// Per shaft: the turn about y that lays its axis, colour, tooth-0 colour, exploded shift (u).
struct TShaftRow {
  double Direction;  // radians
  TColor Colour;
  TColor Marker;
  double Shift;
};
// Slot 0 is a filler so that shaft numbers index directly. A turn of π/2 about y carries +z to +x,
// 3π/2 carries it to −x and π to −z, so each shaft is modelled along its own +z.
const std::array<TShaftRow, FourStepBevelShaftCount + 1> Shafts{{
    {},
    {0, Yellow, Copper, 2},
    {Pi / 2, Blue, Cyan, 22},
    {3 * Pi / 2, Teal, Navy, 15},
    {Pi, Red, Purple, 15},
}};

// One block serves both variants and holds the one built last. A change of variant or scale needs
// a new build, because the pose is worked out from the values passed on each frame.
TListBlock Block;
// The end faces DrawBevelGear gave each gear at the build: [shaft][gear], slot 0 unused.
std::array<std::array<double, 3>, FourStepBevelShaftCount + 1> Toe{};
std::array<std::array<double, 3>, FourStepBevelShaftCount + 1> Heel{};

double UnitOf(int Variant, double Scale) { return Scale / (Variant == 0 ? 40.0 : 50.0); }

struct TSizes {
  double U;
  double Rim;
  TFourStepBevelGears Gears;
  double Radius(int I, int J) const { return 0.5 * U * Gears[I][J].Teeth; }
  // Swapping the two radii gives the complementary angle, so mates always sum to 90°: teeth 34 and
  // 40 give about 40.4° and 49.6°. It also puts a gear's pitch circle as far from the apex as its
  // mate's pitch radius.
  double Cone(int I, int J) const {
    const TFourStepBevelGear& g = Gears[I][J];
    return VectorAngle(Radius(I, J), Radius(g.MateShaft, g.MateGear));
  }
};

TSizes SizesOf(int Variant, double Scale) {
  const double u = UnitOf(Variant, Scale);
  return {u, 4 * u, FourStepBevelGears(Variant)};
}

// Reads the end faces of shaft 1, so it must run after both its gears are drawn. It takes gear 2
// as the inner and gear 1 as the outer one, which holds while gear 1's mate is the larger: 47
// against 40 teeth, or 52 against 47.
void InputShaft(int Pass, const TSizes& S) {
  const double u = S.U;
  const double rim = S.Rim;
  const double t12 = Toe[1][2];
  const double h11 = Heel[1][1];
  const TColor y = FadedColor(Yellow, Pass);
  DrawLathe({{t12 - 0.5 * u, 0},
             {t12 - 0.5 * u, rim - 0.5 * u},
             {t12, rim},
             {h11, rim},
             {h11, 2 * rim},
             {h11 + 2 * u, 2 * rim},
             {h11 + 2 * u, 1.8 * rim},
             {h11 + 9.5 * u, 1.8 * rim},
             {h11 + 10 * u, 1.8 * rim - 0.5 * u},
             {h11 + 10 * u, 0},
             {t12 - 0.5 * u, 0}},
            60, Pi, y, FadedColor(Copper, Pass), "");
  // The crank knob.
  DrawLathe({{h11 + 10 * u, 0}, {h11 + 10 * u, 1.4 * rim}, {h11 + 16 * u, 1.4 * rim}, {h11 + 16 * u, 0},
             {h11 + 10 * u, 0}},
            8, Pi, y, y, "Facetten");
}

void Shaft(int Pass, const TSizes& S, int I) {
  const double u = S.U;
  const TColor c = FadedColor(Shafts[I].Colour, Pass);
  const TColor m = FadedColor(Shafts[I].Marker, Pass);
  for (int j = 1; j <= 2; ++j)
    DrawBevelGear(Toe[I][j], Heel[I][j], c, S.Gears[I][j].Teeth, S.Radius(I, j), S.Cone(I, j), S.Rim, u, 4 * u,
                  S.Gears[I][j].Phase, 2 * u, 2 * u, m, "", "");
  // From the inner gear's heel to the outer gear's toe.
  const bool firstOuter = Heel[I][1] > Heel[I][2];
  // Which gear lies farther out differs by shaft: on shaft 3 it is gear 2, on the others gear 1.
  // The sleeve is made 1% longer than the gap so that it runs slightly into both gears and leaves
  // no visible slit.
  const double za = firstOuter ? Heel[I][2] : Heel[I][1];
  const double zb = firstOuter ? Toe[I][1] : Toe[I][2];
  AtZ((za + zb) / 2, [&] {
    DrawWheelBody(60, c, "", std::min(S.Radius(I, 1), S.Radius(I, 2)) - u, S.Rim, 1.01 * (zb - za), 0);
  });
  if (I == 1) InputShaft(Pass, S);
}

// Turns the frame so that +z runs along −x, towards shaft 3.
void CrossAxleFrame() {
  GlApi& gl = Gl();
  gl.Rotatef(-90, 0, 1, 0);
  // This second turn is about the axle itself, so it leaves the axis alone and only sets where the
  // seam and the facets lie.
  gl.Rotatef(-90, 0, 0, 1);
}

void Carrier(int Pass, const TSizes& S) {
  const double u = S.U;
  const double rim = S.Rim;
  const TColor lavender = FadedColor(Lavender, Pass);
  const TColor slate = FadedColor(SlateBlue, Pass);
  GlApi& gl = Gl();
  gl.PushMatrix();
  CrossAxleFrame();
  // In this frame shaft 2 lies on negative z and shaft 3 on positive z, hence the minus signs on
  // shaft 2's faces. The axle has radius rim under the gears and is 0.5u thicker between the two
  // inner toes.
  const double h21 = Heel[2][1], t22 = Toe[2][2], t31 = Toe[3][1], h32 = Heel[3][2];
  DrawLathe({{-h21 - 0.5 * u, 0},
             {-h21 - 0.5 * u, rim - 0.5 * u},
             {-h21, rim},
             {-t22, rim},
             {-t22, rim + 0.5 * u},
             {t31, rim + 0.5 * u},
             {t31, rim},
             {h32, rim},
             {h32 + 0.5 * u, rim - 0.5 * u},
             {h32 + 0.5 * u, 0},
             {-h21 - 0.5 * u, 0}},
            60, Pi, lavender, slate, "");
  // The knob at shaft 3's end.
  DrawLathe({{h32 + 0.5 * u, 0},
             {h32 + 0.5 * u, 0.9 * rim - 0.5 * u},
             {h32 + 5 * u, 0.9 * rim - 0.5 * u},
             {h32 + 5 * u, 0},
             {h32 + 0.5 * u, 0}},
            8, Pi, lavender, lavender, "Facetten");
  gl.PopMatrix();
  gl.PushMatrix();
  gl.Rotatef(-90, 0, 0, 1);
  // Shaft 4 points along −z, so its faces are negated too. The arm ends at z = 0, inside the cross
  // axle.
  const double h41 = Heel[4][1], t42 = Toe[4][2];
  DrawLathe({{-h41 - 0.5 * u, 0},
             {-h41 - 0.5 * u, rim - 0.5 * u},
             {-h41, rim},
             {-t42, rim},
             {-t42, rim + 0.5 * u},
             {0, rim + 0.5 * u},
             {0, 0},
             {-h41 - 0.5 * u, 0}},
            60, Pi, lavender, slate, "");
  gl.PopMatrix();
}

void Moon(int Pass, const TSizes& S) {
  const double u = S.U;
  const double rim = S.Rim;
  GlApi& gl = Gl();
  gl.PushMatrix();
  CrossAxleFrame();
  // The origin moves to the end face of the carrier's knob. The ring's inner radius equals the
  // knob's radius, 3.1u, and it reaches 4u back over the knob.
  gl.Translatef(0, 0, static_cast<float>(Heel[3][2] + 5 * u));
  const TColor steel = FadedColor(SteelBlue, Pass);
  DrawLathe({{u, 1.2 * rim}, {u, 0.9 * rim - 0.5 * u}, {-4 * u, 0.9 * rim - 0.5 * u}, {-4 * u, 1.2 * rim},
             {u, 1.2 * rim}},
            8, Pi, steel, steel, "Facetten");
  // With the centre 10u on and a radius of 10u, the ball just touches the knob's end and reaches
  // 25u beyond shaft 3's heel, the figure the box in Build uses.
  gl.Translatef(0, 0, static_cast<float>(10 * u));
  DrawHalfSphere(30, 15, FadedColor(Copper, Pass), 10 * u, 0, "WithoutCutSurface");
  DrawHalfSphere(30, 15, FadedColor(Navy, Pass), 10 * u, Pi, "WithoutCutSurface");
  gl.PopMatrix();
}

void Build(int Variant, const TSizes& S, std::uint8_t FirstPass) {
  const double u = S.U;
  Block.Generate(FourStepBevelListCount);
  StartModelBuild();
  // Shafts first: the carrier and the moon ball sit against their gears' end faces.
  for (int i = 1; i <= FourStepBevelShaftCount; ++i)
    CompileList(Block, FourStepBevelShaft1 + i - 1, FirstPass, [&](int pass) { Shaft(pass, S, i); });
  CompileList(Block, FourStepBevelCarrier, FirstPass, [&](int pass) { Carrier(pass, S); });
  CompileList(Block, FourStepBevelMoon, FirstPass, [&](int pass) { Moon(pass, S); });
  const double r11 = S.Radius(1, 1);
  const double x2 = Variant == 0 ? -r11 - 2 * u : -Heel[3][2] - 25 * u;
  // Uses the end faces, so it has to follow the shaft lists. The 16u is the far end of the crank
  // knob.
  SetModelBox({Heel[2][1], r11 + 2 * u, -Heel[2][1]}, {x2, -r11 - 2 * u, Heel[1][1] + 16 * u});
  InitialViewAngles = {90, 0, 90};
}

std::string RatioText(int Variant) {
  const double i = FourStepBevelRatio(Variant);
  return Variant == 0 ? " :  i = " + Str(i, 3, 3) : " :  i = 2 x " + Str(i / 2, 5, 5);
}

}  // namespace

TFourStepBevelGears FourStepBevelGears(int Variant) {
  TFourStepBevelGears gears{};
  for (const TGearRow& row : GearRows) {
    const double z = Variant == 0 ? row.Teeth0 : row.Teeth1;
    const bool half = Variant == 0 ? row.Half0 : row.Half1;
    // Half a pitch in radians: 40 teeth give π/40, or 4.5°.
    gears[row.Shaft][row.Gear] = {z, row.MateShaft, row.MateGear, half ? Pi / z : 0.0};
  }
  return gears;
}

double FourStepBevelRatio(int Variant) {
  const TFourStepBevelGears g = FourStepBevelGears(Variant);
  const double t = (g[2][2].Teeth / g[4][2].Teeth) * (g[4][1].Teeth / g[3][1].Teeth);
  // The denominator is a small difference of two nearly equal ratios. In variant 0, t = 23/27 and
  // 23/27 − 17/20 = 1/540, so the result is 50/27 · 540 = 1000. One tooth more or less changes it
  // drastically, and equal ratios would divide by zero.
  return (1 + t) / ((g[1][1].Teeth / g[2][1].Teeth) * t - g[1][2].Teeth / g[3][2].Teeth);
}

TFourStepBevelAngles FourStepBevelAngles(int Mode, int Variant, double Time) {
  const int m = GearboxModeIndex(Mode, FourStepBevelModeCount);
  const TFourStepBevelGears g = FourStepBevelGears(Variant);
  double phi = m == 2 ? 0.0 : 0.3 * Time * 360;
  if (Variant != 0) phi = -phi;
  TFourStepBevelAngles a;
  a.Spin[1] = phi;
  a.Spin[2] = -(g[1][1].Teeth / g[2][1].Teeth) * phi;
  a.Spin[3] = -(g[1][2].Teeth / g[3][2].Teeth) * phi;
  const double t = (g[2][2].Teeth / g[4][2].Teeth) * (g[4][1].Teeth / g[3][1].Teeth);
  // The carrier takes the weighted mean of the side gears' turns, signed for their opposite axes.
  // In variant 0 an input of 1000° gives −1000° and −850° on shafts 2 and 3, the carrier 1° and
  // shaft 4 a spin of 888°.
  a.Carrier = (-a.Spin[2] * t + a.Spin[3]) / (1 + t);
  a.Spin[4] = (g[2][2].Teeth / g[4][2].Teeth) * (-a.Carrier - a.Spin[2]);
  return a;
}

TPose FourStepBevelPose(int Mode, int Variant, double Time, double Swing, double Scale) {
  const int m = GearboxModeIndex(Mode, FourStepBevelModeCount);
  const double u = UnitOf(Variant, Scale);
  const double a1 = m == 2 ? SwingStages(Swing).Stage1 : 0.0;
  const TFourStepBevelAngles a = FourStepBevelAngles(m, Variant, Time);
  TPose pose;
  for (int i = 1; i <= FourStepBevelShaftCount; ++i) {
    TPlacement p;
    p.List = FourStepBevelShaft1 + i - 1;
    p.Angle = a.Spin[i];
    // The order matters. After the half turn about y, shaft 4's x axis points the other way, so
    // +Carrier here matches the −Carrier of the carrier's own placement. The move comes last and
    // so runs along the shaft's own axis.
    p.Steps = {{TStepKind::Turn, {0, 1, 0}, RadToDeg(Shafts[i].Direction)},
               {TStepKind::Turn, {1, 0, 0}, i == 4 ? a.Carrier : 0.0},
               {TStepKind::Move, {0, 0, a1 * Shafts[i].Shift * u}, 0}};
    pose.push_back(p);
  }
  if (m == 0) return pose;
  pose.push_back({FourStepBevelCarrier, {0, 0, 0}, -a.Carrier, {1, 0, 0}});
  // The moon list is compiled for both variants but placed only in the lunar one. Its shift of 18u
  // at a1 = 1 exceeds shaft 3's 15u, so the ball draws clear of that shaft.
  if (Variant != 0) pose.push_back({FourStepBevelMoon, {-1.2 * a1 * 15 * u, 0, 0}, -a.Carrier, {1, 0, 0}});
  return pose;
}

void DrawGearboxFourStepBevel(std::uint8_t& BuildState, int Mode, int Variant, double Scale, double Time,
                              double Swing, std::string& Caption) {
  GearboxModeCount = FourStepBevelModeCount;
  const int m = GearboxModeIndex(Mode, FourStepBevelModeCount);
  const TModeName& title = Variant == 0 ? GearSetTitle : LunarTitle;
  Caption = m == 1 ? GearboxCaption(title, {}) + RatioText(Variant)
                   : GearboxCaption(title, m == 0 ? GearSetMode : AssemblyMode);
  const std::uint8_t firstPass = ModelFirstPass();
  if (BuildState == BuildStateCompile) {
    BuildState = BuildStateBuilt;
    Build(Variant, SizesOf(Variant, Scale), firstPass);
  }
  DrawPose(Block, FourStepBevelPose(m, Variant, Time, Swing, Scale));
  if (BuildState == BuildStateDelete) Block.Delete();
}

const TListBlock& FourStepBevelLists() { return Block; }

}  // namespace tavrix
