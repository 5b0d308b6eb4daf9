// The bevel gear set with triple planets: nine lists, bevel gears of pitch module u = Scale/50
// (pair 13/23) and v = Scale/30 (pairs 51/16 and 49/15) with teeth of 0.75 module, all on one apex;
// the master angle φ = 36°·Time (7.2° in the assembly) turns the carrier by −φ.
#include "models3d/BevelPlanet3.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "engine3d/BevelWheels.h"
#include "engine3d/LatheBodies.h"
#include "engine3d/PartParams.h"
#include "engine3d/RingBodies.h"
#include "engine3d/SectorWheels.h"
#include "engine3d/WheelBodies.h"
#include "foundation/Numeric.h"
#include "foundation/jvColor.h"
#include "engine3d/drawOpenGL.h"
#include "models3d/ModelColours.h"

namespace tavrix {

namespace {

using namespace model_colours;

constexpr TColor White = 0x00FFFFFF;

// Doubles keep the tooth quotients from being cut to whole numbers: 51·23/(16·13) is 5.639, not 5.
constexpr double Z13 = 13, Z23 = 23, Z51 = 51, Z16 = 16, Z49 = 49, Z15 = 15;

constexpr TModeName Title{"Kegelradumlaufgetriebe mit dreigeteiltem Planet", "Epicyclic gear train with triple-planet"};

TListBlock Block;
// The T and H values are written while the gears compile, in each gear's own coordinates. Hub,
// webs, shaft, carrier and the circlip places in the pose depend on them.
TBevelPlanet3Faces Faces;

struct TGearDat {
  double Teeth;
  double Module;  // of the pitch circle; the teeth are 0.75 of it
  double Bore;
  double Depth;
  TColor Colour;
  TColor Marker;
};

void Gear(int Pass, const TGearDat& D, double Delta, double& Toe, double& Heel) {
  // The pitch radius is Teeth·Module/2, 25.5v for the gear of 51. The tooth size is given apart
  // from it, so the teeth can be smaller without moving the pitch cones.
  DrawBevelGear(Toe, Heel, FadedColor(D.Colour, Pass), D.Teeth, D.Teeth * D.Module / 2, Delta, D.Bore,
                0.75 * D.Module, 6 * D.Module, 0, -1, D.Depth, FadedColor(D.Marker, Pass), "", "");
}

// One pass of a list: its turn, its gear and what follows the gear in the same frame.
template <class RestFn>
void GearList(int Pass, bool Turn, const Vec3D& TurnAxis, const TGearDat& D, double Delta, double& Toe,
              double& Heel, RestFn&& Rest) {
  GlApi& gl = Gl();
  gl.PushMatrix();
  // The half turn covers the gear and its Rest together, but Toe and Heel stay in unturned
  // coordinates. After a turn about x, parts drawn outside this frame must negate them, as
  // PlanetShaft does with T15 and Carrier with T49.
  if (Turn) gl.Rotatef(180, static_cast<float>(TurnAxis.X), static_cast<float>(TurnAxis.Y),
                       static_cast<float>(TurnAxis.Z));
  Gear(Pass, D, Delta, Toe, Heel);
  // Runs after Gear because the hub, collar and webs start from the faces it has just written.
  Rest();
  gl.PopMatrix();
}

void Hub13(int Pass, double U) {
  const double h = Faces.H13;
  // The keyway is passed through a global, which must be set before the lathe call. Its position,
  // h + 19u, is the middle of the thin shaft end from h + 16u to h + 22u.
  NotchParams1.Width = 5 * U;
  NotchParams1.Position = h + 19 * U;
  DrawLathe({{h, 0.5 * U}, {h, 5.2 * U}, {h + 2 * U, 5.2 * U}, {h + 2 * U, 4.2 * U}, {h + 16 * U, 4.2 * U},
             {h + 16 * U, 3.2 * U}, {h + 22 * U, 3.2 * U}, {h + 22.25 * U, 2.95 * U}, {h + 22.25 * U, 0.5 * U},
             {h, 0.5 * U}},
            60, Pi, FadedColor(Yellow, Pass), FadedColor(Maroon, Pass), "WithKeyway");
}

void Collar23(int Pass, double U, double V) {
  const double h = Faces.H23;
  // The bore equals the planet shaft's 3.5u, and the collar ends 4v beyond the heel, where
  // PlanetShaft puts the edge of its outer circlip groove.
  DrawLathe({{h, 2 * V + 4.5 * U}, {h + U, 2 * V + 3.5 * U}, {h + 4 * V - 0.25 * U, 2 * V + 3.5 * U},
             {h + 4 * V, 2 * V + 3.25 * U}, {h + 4 * V, 3.5 * U}, {h, 3.5 * U}, {h, 2 * V + 4.5 * U}},
            46, Pi, FadedColor(Blue, Pass), FadedColor(Cyan, Pass), "");
}

void Web51(int Pass, double V) {
  const TColor c = FadedColor(Teal, Pass);
  AtZ((Faces.T51 + Faces.H51) / 2, [&] {
    // The rim radius equals the gear's bore and the thickness its toe-to-heel length, so web and
    // gear join flush. The 14.5v bore leaves room for the carrier's ring.
    DrawSectorWheel(26, c, 12, 20.5 * V, 14.5 * V, Faces.H51 - Faces.T51, 0, 18 * V, 1.5 * V, 0, c, "");
    // Its outer radius is 0.1v more than the web's bore, so the two bodies overlap instead of
    // leaving a seam.
    AtZ(3 * V, [&] { DrawWheelBody(102, c, "", 14.6 * V, 10.5 * V, 6 * V, 0); });
  });
}

void Web49(int Pass, double V) {
  const TColor c = FadedColor(Red, Pass);
  AtZ((Faces.T49 + Faces.H49) / 2, [&] {
    // The 13.5v bore is the one the carrier's second ring turns in, 0.1u smaller.
    DrawSectorWheel(24, c, 12, 19.5 * V, 13.5 * V, Faces.H49 - Faces.T49, 0, 17.5 * V, 1.5 * V, 0, c, "");
  });
}

// Radius 2.8u in the bores of 16 and 15, 3.5u between them, with a circlip groove each side of
// gear 23 and its collar, which face the other way in variant 1.
void PlanetShaft(int Pass, double U, double V, bool Variant0) {
  const TBevelPlanet3Faces& f = Faces;
  // Z runs along the planet axis and falls from gear 16 on the positive side to gear 15 on the
  // negative.
  std::vector<TLathePoint> p{{f.H16 + 0.25 * U, 0.25 * U}, {f.H16 + 0.25 * U, 2.55 * U}, {f.H16, 2.8 * U},
                             {f.T16, 2.8 * U}, {f.T16, 3.5 * U}};
  const double outer = f.H23 + 4 * V;
  if (Variant0) {
    p.insert(p.end(), {{outer + 0.5 * U, 3.5 * U}, {outer + 0.5 * U, 3.0 * U}, {outer, 3.0 * U}, {outer, 3.5 * U},
                       {f.T23, 3.5 * U}, {f.T23, 3.0 * U}, {f.T23 - 0.5 * U, 3.0 * U}, {f.T23 - 0.5 * U, 3.5 * U}});
  } else {
    // The grooves of the other branch with Z negated and in reverse order, so the contour still
    // runs from high to low Z. Both branches add eight points.
    p.insert(p.end(), {{-f.T23 + 0.5 * U, 3.5 * U}, {-f.T23 + 0.5 * U, 3.0 * U}, {-f.T23, 3.0 * U},
                       {-f.T23, 3.5 * U}, {-outer, 3.5 * U}, {-outer, 3.0 * U}, {-outer - 0.5 * U, 3.0 * U},
                       {-outer - 0.5 * U, 3.5 * U}});
  }
  // T15 and H15 are negated because gear 15 is drawn turned over. The braced list copies p.front()
  // before insert can move the storage, and this copy closes the contour.
  p.insert(p.end(), {{-f.T15, 3.5 * U}, {-f.T15, 2.8 * U}, {-f.H15, 2.8 * U}, {-f.H15 - 0.25 * U, 2.55 * U},
                     {-f.H15 - 0.25 * U, 0.25 * U}, p.front()});
  LatheProfile profile{};
  // The profile counts from slot 1, so the 19 points fill slots 1 to 19.
  std::copy(p.begin(), p.end(), profile.begin() + 1);
  DrawLatheBody(profile, static_cast<int>(p.size()), 45, Pi, FadedColor(MidColor(Blue, Cyan), Pass),
                FadedColor(Cyan, Pass), "ccw");
}

// A round bar from two points beside the planet axis, (along, across) it, to two in the carrier's
// plane (Z, R).
void Arm(TColor K, double V, double Sigma, TLathePoint P1, TLathePoint P2, TLathePoint P3, TLathePoint P4) {
  const auto fromPlanet = [&](TLathePoint P) {
    // Along the planet axis is (cos Σ, sin Σ) in (Z, R), and across it is (sin Σ, −cos Σ). At 82°
    // a positive step across leads almost straight towards +Z, a negative one towards −Z.
    return TLathePoint{P.Z * std::cos(Sigma) + P.R * std::sin(Sigma), P.Z * std::sin(Sigma) - P.R * std::cos(Sigma)};
  };
  LatheProfile path{};
  LatheRadii outer{};
  LatheRadii inner{};
  path[1] = fromPlanet(P1);
  path[2] = fromPlanet(P2);
  path[3] = P3;
  path[4] = P4;
  // Slots 1 to 4 hold the four path points. The inner radii stay zero, so the bar has no bore.
  std::fill(outer.begin() + 1, outer.begin() + 5, 1.5 * V);
  Gl().PushMatrix();
  DrawHollowLatheBody(path, outer, inner, 4, false, 0, 18, K, K, "");
  Gl().PopMatrix();
}

void Carrier(int Pass, const TBevelPlanet3Geometry& G) {
  const double u = G.U, v = G.V;
  const TBevelPlanet3Faces& f = Faces;
  const TColor k = FadedColor(MidColor(Silver, White), Pass);
  GlApi& gl = Gl();
  gl.PushMatrix();
  // Puts the two sleeves on the planet axis. The rings and arms below are drawn after the pop, as
  // Arm does its own conversion.
  gl.Rotatef(static_cast<float>(G.Sigma / Deg), 0, 1, 0);
  const double t16 = f.T16, t15 = f.T15;
  // A sleeve 6v long that starts 0.1u inside the toe of gear 16. Its bore of 3.6u clears the 3.5u
  // shaft by 0.1u.
  DrawLathe({{t16 - 0.1 * u, 3.6 * u}, {t16 - 0.1 * u, v + 3.25 * u}, {t16 - 0.25 * u, v + 3.5 * u},
             {t16 - 6 * v + 0.25 * u, v + 3.5 * u}, {t16 - 6 * v, v + 3.25 * u}, {t16 - 6 * v, 3.6 * u},
             {t16 - 0.1 * u, 3.6 * u}},
            30, Pi / 2, k, k, "ccw");
  // The mirror image on the side of gear 15. Its points run the other way along the axis, so it is
  // drawn without the ccw option of the first sleeve.
  DrawLathe({{-t15 + 0.1 * u, 3.6 * u}, {-t15 + 0.1 * u, v + 3.25 * u}, {-t15 + 0.25 * u, v + 3.5 * u},
             {-t15 + 6 * v - 0.25 * u, v + 3.5 * u}, {-t15 + 6 * v, v + 3.25 * u}, {-t15 + 6 * v, 3.6 * u},
             {-t15 + 0.1 * u, 3.6 * u}},
            30, Pi / 2, k, k, "");
  gl.PopMatrix();
  AtZ((f.T51 + f.H51) / 2 - 6 * v - 0.1 * u, [&] {
    // 0.1u less than the bore of gear 51's web, so the ring can turn inside it.
    const double ra = 14.5 * v - 0.1 * u;
    DrawLathe({{0, ra - u}, {0, 11.5 * v + u}, {u, 11.5 * v}, {6 * v - u, 11.5 * v}, {6 * v, 11.5 * v + u},
               {6 * v, ra - u}, {6 * v - u, ra}, {u, ra}, {0, ra - u}},
              60, Pi / 2, k, k, "ccw");
  });
  // bush is the sleeves' outer radius, where an arm begins; foot lies 2v further out, before the
  // arm bends towards its ring.
  const double bush = v + 3.5 * u, foot = 3 * v + 3.5 * u;
  // The middles of the two sleeves, half their 6v length from the end beside the gear.
  const double a16 = t16 - 3 * v, a15 = -t15 + 3 * v;
  const double z51 = f.T51 - 2 * v, z49 = -f.T49 + 2.5 * v;
  // A positive distance across the planet axis sends the first two arms to the ring in gear 51.
  // They end at 14v, within that ring's radii.
  Arm(k, v, G.Sigma, {a16, bush}, {a16, foot}, {z51, 17.5 * v}, {z51, 14 * v});
  Arm(k, v, G.Sigma, {a15, bush}, {a15, foot}, {z51, -17.5 * v}, {z51, -14 * v});
  AtZ(-f.T49 - 0.1 * u, [&] {
    // Runs in the 13.5v bore of gear 49's web with 0.1u to spare. The part that is v wider lies
    // outside the web.
    const double rb = 13.5 * v - 0.1 * u;
    DrawLathe({{0, rb}, {-2.5 * v + u, rb}, {-2.5 * v, rb - u}, {-2.5 * v, rb - 2 * v + u}, {-2.5 * v + u, rb - 2 * v},
               {5 * v - u, rb - 2 * v}, {5 * v, rb - 2 * v + u}, {5 * v, rb + v - u}, {5 * v - u, rb + v}, {0, rb + v},
               {0, rb}},
              60, Pi / 2, k, k, "ccw");
  });
  // The same arms with the distances negated, which leads them to the ring of gear 49. Their ends
  // at 13v lie between its radii, about 11.5v and 14.5v.
  Arm(k, v, G.Sigma, {a16, -bush}, {a16, -foot}, {z49, 16.5 * v}, {z49, 13 * v});
  Arm(k, v, G.Sigma, {a15, -bush}, {a15, -foot}, {z49, -16.5 * v}, {z49, -13 * v});
}

void Circlip(int Pass, double U) {
  // The gap half-angle: half the ring's width over the shaft radius.
  constexpr double k = (0.5 * 0.5) / 3.5;
  Gl().PushMatrix();
  // The inner radius and the thickness match the shaft's grooves, 3.0u and 0.5u, and the ring
  // stands 0.75u out of the 3.5u shaft to hold gear and collar.
  DrawRingBody(60, FadedColor(Silver, Pass), "", 4.25 * U, 3.0 * U, 1.9 * Pi + k, 1.9 * Pi - k, 0.5 * U, 0);
  Gl().PopMatrix();
}

void Build(const TBevelPlanet3Geometry& G, std::uint8_t FirstPass) {
  const double u = G.U, v = G.V;
  // S is +1 or −1, so its sign tells the variant. It changes compiled shapes, not just the motion,
  // so another variant needs a new build.
  const bool v0 = G.S > 0;
  Block.Generate(BevelPlanet3ListCount);
  StartModelBuild();
  TBevelPlanet3Faces& f = Faces;
  // Parts draws one pass and may run more than once per list. The gears therefore write the same
  // faces again, which does no harm.
  const auto list = [&](int List, auto Parts) { CompileList(Block, List, FirstPass, Parts); };
  const auto none = [] {};
  list(BevelPlanet3Gear13, [&](int pass) {
    GearList(pass, !v0, {0, 0, 1}, {Z13, u, 0.5 * u, 2 * u, Yellow, Maroon}, G.Delta13, f.T13, f.H13,
             [&] { Hub13(pass, u); });
  });
  list(BevelPlanet3Gear23, [&](int pass) {
    // In variant 1 the half turn about x makes gear 23 face the other way, and its collar with it.
    // PlanetShaft mirrors its grooves to suit.
    GearList(pass, !v0, {1, 0, 0}, {Z23, u, 3.5 * u, 2 * u, Blue, Cyan}, G.Delta23, f.T23, f.H23,
             [&] { Collar23(pass, u, v); });
  });
  list(BevelPlanet3Gear51, [&](int pass) {
    GearList(pass, false, {}, {Z51, v, 20.5 * v, 3 * v, Teal, Navy}, G.Delta51, f.T51, f.H51,
             [&] { Web51(pass, v); });
  });
  list(BevelPlanet3Gear16, [&](int pass) {
    GearList(pass, false, {}, {Z16, v, 2.8 * u, 2 * v, Blue, Cyan}, G.Delta16, f.T16, f.H16, none);
  });
  list(BevelPlanet3Gear49, [&](int pass) {
    GearList(pass, true, {1, 0, 0}, {Z49, v, 19.5 * v, 3 * v, Red, Purple}, G.Delta49, f.T49, f.H49,
             [&] { Web49(pass, v); });
  });
  list(BevelPlanet3Gear15, [&](int pass) {
    GearList(pass, true, {1, 0, 0}, {Z15, v, 2.8 * u, 2 * v, Blue, Cyan}, G.Delta15, f.T15, f.H15, none);
  });
  // Reads the faces of 16, 23 and 15, and the carrier those of 16, 15, 51 and 49, so both must
  // come after the gears.
  list(BevelPlanet3Shaft, [&](int pass) {
    Gl().PushMatrix();
    PlanetShaft(pass, u, v, v0);
    Gl().PopMatrix();
  });
  {
    // The inner braces end this object's life before the circlip is compiled, so its setting is
    // confined to the carrier's list.
    const TSeeThrough seeThrough(BevelPlanet3Alpha);
    list(BevelPlanet3Carrier, [&](int pass) { Carrier(pass, G); });
  }
  list(BevelPlanet3Circlip, [&](int pass) { Circlip(pass, u); });
  // The pitch cone length of gear 51 plus a margin: 25.5v / sin 65.4° is 28.0v, and with 3u added
  // x is about 0.995 of Scale.
  const double x = Z51 * v / 2 / std::sin(G.Delta51) + 3 * u;
  SetModelBox({x, x, 0.8 * x}, {-x, -x, -0.65 * x});
  InitialViewAngles = {90, 0, 180};
}

std::string BevelPlanet3Caption(int M, const TBevelPlanet3Geometry& G) {
  if (M == 0) return GearboxCaption(Title, {"Radsatz", "Gear set"});
  if (M == 2) return GearboxCaption(Title, {"Montage", "Assembly"});
  return " " + LangText(Title.German, Title.English) + " - " + LangText("Übersetzung", "Gear ratio") + "  i = " +
         Str(G.Ratio, 0, 1);
}

double ConeAngle(double ShaftAngle, double Own, double Partner) {
  // With Own and Partner swapped the two results add up to ShaftAngle: 51 and 16 at 82° give 65.4°
  // and 16.6°. This needs a positive denominator, since atan turns negative below zero; the tooth
  // counts used here keep it positive, also at 98°.
  return std::atan(std::sin(ShaftAngle) / (std::cos(ShaftAngle) + Partner / Own));
}

}  // namespace

TBevelPlanet3Geometry BevelPlanet3Geometry(double Scale, int Variant) {
  TBevelPlanet3Geometry g;
  g.U = Scale / 50;
  g.V = Scale / 30;
  g.H = Scale / 2;
  g.Sigma = 82 * Deg;
  g.S = Variant == 0 ? 1.0 : -1.0;
  // In variant 1 gear 23 is turned over, so its pair meets at the supplement, 98° instead of 82°.
  const double input = Variant == 0 ? g.Sigma : Pi - g.Sigma;
  g.Delta13 = ConeAngle(input, Z13, Z23);
  g.Delta23 = ConeAngle(input, Z23, Z13);
  g.Delta51 = ConeAngle(g.Sigma, Z51, Z16);
  g.Delta16 = ConeAngle(g.Sigma, Z16, Z51);
  g.Delta49 = ConeAngle(g.Sigma, Z49, Z15);
  g.Delta15 = ConeAngle(g.Sigma, Z15, Z49);
  // The denominator is 1 − 765/784 = 19/784, so a small change in teeth shifts the ratio a lot.
  // The numerator is −4.639 in variant 0 and 6.639 in variant 1, giving about −191.4 and 274.0.
  g.Ratio = (1 - g.S * (Z51 * Z23) / (Z16 * Z13)) / (1 - (Z51 * Z15) / (Z16 * Z49));
  return g;
}

TPose BevelPlanet3Pose(int Mode, int Variant, double Time, double Swing, double Scale, const TBevelPlanet3Faces& F) {
  const int m = GearboxModeIndex(Mode, BevelPlanet3ModeCount);
  const TBevelPlanet3Geometry g = BevelPlanet3Geometry(Scale, Variant);
  const double s = g.S, u = g.U, v = g.V, H = g.H;
  const TSwingStages w = m == 2 ? SwingStages(Swing) : TSwingStages{};
  const double a1 = w.Stage1, a2 = w.Stage2;
  // Degrees; the carrier turns by −φ, the planet by −(51/16)·φ against it.
  const double phi = (m == 2 ? 7.2 : 36.0) * s * Time;
  // The 1 cancels the turn by φ contained in tilt, whose axis goes round with the carrier. At φ =
  // 36° ψ is −150.75°, of which −114.75° is the roll against the carrier.
  const double psi = -(Z51 / Z16 + 1) * phi;
  const TTransformStep tilt{TStepKind::Turn, {std::sin(phi * Deg), std::cos(phi * Deg), 0}, g.Sigma / Deg};
  const auto move = [](double X, double Z) { return TTransformStep{TStepKind::Move, {X, 0, Z}, 0}; };
  const auto planet = [&](int List, double Phase, double Out) {
    TPlacement p{List, {0, 0, 0}, Phase + psi};
    // The tilt comes first, so Out is measured along the planet axis and not along the main axis.
    p.Steps = {tilt, move(0, Out)};
    return p;
  };
  const auto circlip = [&](double Along, double SideZ) {
    TPlacement p{BevelPlanet3Circlip, {0, 0, 0}, 0};
    // The turn by ψ precedes the moves, so the clip keeps its place on the turning shaft and
    // slides off sideways in a direction that turns with it. The sideways move vanishes while a1
    // is 0.
    p.Steps = {tilt, {TStepKind::Turn, {0, 0, 1}, psi}, move(0, Along), move(0.35 * a1 * H, SideZ * s * a1 * H)};
    return p;
  };
  TPose pose;
  // At φ = 36° in variant 0 this is +167.0°. Gear 49 below then turns by −0.87°, and the quotient
  // is the ratio of −191.4.
  pose.push_back({BevelPlanet3Gear13, {0, 0, 1.5 * a1 * H}, -(1 - s * (Z51 * Z23) / (Z16 * Z13)) * phi});
  pose.push_back(planet(BevelPlanet3Gear23, 0, 0));
  TPlacement held{BevelPlanet3Gear51, {0, 0, 0.4 * a1 * H}, -phi};
  // This turn and the placement's −φ cancel, so gear 51 stands still.
  held.Steps = {{TStepKind::Turn, {0, 0, 1}, phi}};
  pose.push_back(held);
  // 180/16 = 11.25° is half a tooth pitch and sets the teeth of 16 into the gaps of 51. In the
  // assembly the gear leaves on the positive side, while 15 and the shaft leave on the other.
  pose.push_back(planet(BevelPlanet3Gear16, 180 / Z16, 0.5 * a2 * H));
  pose.push_back({BevelPlanet3Gear49, {0, 0, -0.4 * a1 * H}, -(1 - (Z51 * Z15) / (Z16 * Z49)) * phi});
  pose.push_back(planet(BevelPlanet3Gear15, 0, -4.5 * a2 * H));
  pose.push_back(planet(BevelPlanet3Shaft, 0, -4 * a2 * H));
  // The middle of the groove beside the toe, which is 0.5u wide; s mirrors it in variant 1, as in
  // PlanetShaft. The next clip sits likewise in the groove past the collar.
  pose.push_back(circlip(s * (F.T23 - 0.25 * u), -0.2));
  pose.push_back(circlip(s * (F.H23 + 4 * v + 0.25 * u), 0.05));
  // Left out of the gear set view. It is pushed last because a blended part has to be drawn over
  // the opaque ones already in place.
  if (m != 0) {
    TPlacement carrier{BevelPlanet3Carrier, {0, 0, 0}, -phi};
    carrier.Blended = true;
    pose.push_back(carrier);
  }
  return pose;
}

void DrawGearboxBevelPlanet3(std::uint8_t& BuildState, int Mode, int Variant, double Scale, double Time,
                             double Swing, std::string& Caption) {
  GearboxModeCount = BevelPlanet3ModeCount;
  const TBevelPlanet3Geometry g = BevelPlanet3Geometry(Scale, Variant);
  const int m = GearboxModeIndex(Mode, BevelPlanet3ModeCount);
  Caption = BevelPlanet3Caption(m, g);
  const std::uint8_t firstPass = ModelFirstPass();
  if (BuildState == BuildStateCompile) {
    // Changed in the caller's variable, so the lists are compiled once and not in each frame.
    BuildState = BuildStateBuilt;
    Build(g, firstPass);
  }
  // Uses the faces stored by the build, so Scale and Variant must still be those the lists were
  // compiled with, or the clips miss their grooves.
  DrawPose(Block, BevelPlanet3Pose(m, Variant, Time, Swing, Scale, Faces));
  // The lists go after they have been drawn for the last time.
  if (BuildState == BuildStateDelete) Block.Delete();
}

const TListBlock& BevelPlanet3Lists() { return Block; }
// A reference to the live values, which a later build overwrites; BevelPlanet3Pose takes them as
// its last argument.
const TBevelPlanet3Faces& BevelPlanet3Faces() { return Faces; }

}  // namespace tavrix
