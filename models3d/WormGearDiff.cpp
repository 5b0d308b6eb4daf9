// The crossed-helical differential: a block of eight lists (seven used), normal module
// u = Scale/40; the side gears, coupling gears and worm wheel (helix 20°) cross the planets and the
// worm (helix 70°) at 90° and wrap round them as throated wheels.
#include "models3d/WormGearDiff.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "engine3d/LatheBodies.h"
#include "engine3d/PartParams.h"
#include "engine3d/RingBodies.h"
#include "engine3d/ToothedWheels.h"
#include "foundation/jvColor.h"
#include "engine3d/drawOpenGL.h"
#include "models3d/ModelColours.h"

namespace tavrix {

namespace {

using namespace model_colours;

// Draws a differential of crossed helical gears from display lists that are compiled on request
// and placed for each frame. WormGearDiffSizes derives the pitch radii and centre distances, and
// both the part functions and WormGearDiffPose work from them, so touching gears stay in contact
// at each scale. WormGearDiffAngles gives the carrier and side gear angles, from which the pose
// derives the spin of the other gears. Several part functions pass settings to the engine through
// shared variables, which must be written before the matching draw call.
constexpr double Helix70 = 1.2217304763960306;
constexpr double Helix20 = Pi / 2 - Helix70;

constexpr int SideTeeth = 24, PlanetTeeth = 3, CouplingTeeth = 9, WormStarts = 4, WheelTeeth = 53;
constexpr int HubTeeth = 22;  // Round(0.9·24)

constexpr TModeName Title{"Schraubrad-Differenzial", "Differential with crossed helical gears"};
constexpr std::array<TModeName, WormGearDiffModeCount> ModeNames{{
    {"Radsatz", "Gear set"},
    {"", ""},
    {"Montage", "Assembly"},
}};
static_assert(ModeNames.size() == WormGearDiffModeCount);

constexpr double CarrierDegreesPerTime = 14.4;
// With 24 teeth the pitch is 15°, so the phase is half of it, 7.5°.
constexpr double SideGearPhase = 180.0 / SideTeeth;  // degrees; these phases put teeth in gaps
// A quarter turn of a planet, carried over the 3:9 tooth ratio, is 30° at the coupling gear.
constexpr double CouplingPhase = 90.0 * PlanetTeeth / CouplingTeeth;
constexpr double WheelPhase = 180.0 / WheelTeeth;

TListBlock Block;

// U is the module across the tooth, so the helix enlarges the radius: 24 teeth at 20° give
// 12.77·U, but 3 teeth at 70° still give 4.39·U.
double Pitch(int Teeth, double Helix, double U) { return 0.5 * U * Teeth / std::cos(Helix); }

void SideGear(int Pass, const TWormGearDiffSizes& S) {
  const double u = S.U;
  // Set before the call, since the Globoid option shapes the throat to the radius of the mating
  // planet.
  GloboidOffset = S.R3;
  DrawGearWheel(32, 32, FadedColor(Orange, Pass), SideTeeth, S.R24, Helix20, S.R24 - 5 * u, u,
                8 * u, 0, FadedColor(Red, Pass), "", "Globoid");
  const TColor copper = FadedColor(RedCopper, Pass);
  // Rim outside the pitch circle: internal teeth.
  AtZ(1.6 * u, [&] {
    DrawGearWheel(1, 1, copper, HubTeeth, S.R24 - 6 * u, 0, S.R24 - 5 * u, 0.5 * u, 4 * u, 0, copper, "", "");
  });
}

void Planet(int Pass, const TWormGearDiffSizes& S) {
  const double u = S.U;
  const TColor blue = FadedColor(Lavender, Pass);
  const TColor mid = FadedColor(MidColor(Lavender, SteelBlue), Pass);
  DrawGearWheel(80, 80, blue, PlanetTeeth, S.R3, Helix70, 0, u, 15 * u, 0, mid, "", "");
  // The shaft reaches 3u beyond each face of the 15u long gear. These ends sit in the blind holes
  // of the covers.
  DrawLathe({{-10.5 * u, 0},
             {-10.5 * u, 2.3 * u},
             {-10.3 * u, 2.5 * u},
             {10.3 * u, 2.5 * u},
             {10.5 * u, 2.3 * u},
             {10.5 * u, 0},
             {-10.5 * u, 0}},
            30, Pi, blue, mid, "");
}

void Coupling(int Pass, const TWormGearDiffSizes& S) {
  const double u = S.U;
  GloboidOffset = S.R3;
  // The bore of 3u and the width of 7.5u match the middle section of the carrier's pin, which
  // spans c ± 3.75u.
  DrawGearWheel(32, 32, FadedColor(SteelBlue, Pass), CouplingTeeth, S.R9, Helix20, 3 * u, u,
                7.5 * u, 0, FadedColor(Lavender, Pass), "", "Globoid");
}

void Wheel(int Pass, const TWormGearDiffSizes& S) {
  const double u = S.U;
  GloboidOffset = S.R4;
  // The inner radius equals the outer radius of the carrier's sectors, 24.83u, so the wheel sits
  // directly on the carrier.
  DrawGearWheel(32, 70, FadedColor(Gold, Pass), WheelTeeth, S.R53, Helix20,
                1.75 * S.R3 + S.C, u, 10 * u, 0, FadedColor(Copper, Pass), "", "Globoid");
}

void Worm(int Pass, const TWormGearDiffSizes& S) {
  const double u = S.U;
  const TColor yellow = FadedColor(Sunflower, Pass);
  DrawGearWheel(70, 70, yellow, WormStarts, S.R4, Helix70, 0, u, 20 * u, 0, yellow, "", "");
  // The keyway settings must be in place before DrawLathe. Position 26u lies on the longer shaft
  // end, which runs from 17.8u to 30u.
  NotchParams1.Width = 6 * u;
  NotchParams1.Position = 26 * u;
  DrawLathe({{-24 * u, 0},
             {-24 * u, 2.8 * u},
             {-23.8 * u, 3 * u},
             {-17.8 * u, 3 * u},
             {-17.8 * u, 4 * u},
             {17.8 * u, 4 * u},
             {17.8 * u, 3 * u},
             {29.8 * u, 3 * u},
             {30 * u, 2.8 * u},
             {30 * u, 0},
             {-24 * u, 0}},
            30, Pi, yellow, FadedColor(Copper, Pass), "WithKeyway");
}

void Carrier(int Pass, const TWormGearDiffSizes& S) {
  const double u = S.U;
  const double c = S.C;
  const double h = S.E / 2;
  // The bore is a fifth smaller than the inner radius of the side gear's body.
  const double bore = 0.8 * (S.R24 - 5 * u);
  const TColor slate = FadedColor(SlateBlue, Pass);
  DrawLathe({{-h, bore},
             {-h, c - 5.45 * u},
             {-h + 0.2 * u, c - 5.25 * u},
             {h - 0.2 * u, c - 5.25 * u},
             {h, c - 5.45 * u},
             {h, bore},
             {-h, bore}},
            60, 0, slate, FadedColor(SteelBlue, Pass), "");
  GlApi& gl = Gl();
  for (int k = 0; k < 3; ++k) {
    InPushedMatrix([&] {
      // The pin lies radially in the middle plane.
      gl.Rotatef(90, 0, 1, 0);
      // After the quarter turn about y the local x axis lies along the main axis, so this turn
      // spreads the pins round the carrier at 120° steps.
      gl.Rotatef(static_cast<float>(k * 120), 1, 0, 0);
      // The pin starts at c - 6u, inside the ring's outer radius of c - 5.25u, so no gap shows
      // between them.
      DrawLathe({{c - 6 * u, 0},
                 {c - 6 * u, 3.5 * u},
                 {c - 3.75 * u, 3.5 * u},
                 {c - 3.75 * u, 3 * u},
                 {c + 3.75 * u, 3 * u},
                 {c + 3.95 * u, 2.8 * u},
                 {c + 3.95 * u, 0},
                 {c - 6 * u, 0}},
                60, 0, slate, slate, "");
    });
  }
  for (int k = 0; k < 3; ++k) {
    InPushedMatrix([&] {
      // The half step puts the sectors at 60°, 180° and 300°, between the pins and so clear of the
      // planets. They too start inside the ring.
      gl.Rotatef(static_cast<float>((k + 0.5) * 120), 0, 0, 1);
      DrawRingBody(10, slate, "", 1.75 * S.R3 + c, c - 6 * u, S.SectorOuter, S.SectorInner, S.E, 0);
    });
  }
}

// A cover segment whose two side faces each take a planet shaft's end in a blind hole.
void Cover(int Pass, const TWormGearDiffSizes& S) {
  const double u = S.U;
  const double c = S.C;
  SideHolesLeft.Segments = 30;
  // A cover is centred midway between two planets, so their shaft lines lie 60° to either side of
  // its middle, at radius c.
  SideHolesLeft.Centre = {c * std::cos(-Pi / 3), c * std::sin(-Pi / 3), 0};
  // Slightly more than the shaft's 2.5u, which keeps the two surfaces apart. The depth of 3.75u
  // leaves 0.75u in front of the 3u long shaft end.
  SideHolesLeft.Radius = 2.501 * u;
  SideHolesLeft.Depth = 0.25 * 15 * u;
  SideHolesLeft.TipAngle = 0.5235987755982989;
  // The copy must follow the settings above; only the centre differs on the other side.
  SideHolesRight = SideHolesLeft;
  SideHolesRight.Centre = {c * std::cos(Pi / 3), c * std::sin(Pi / 3), 0};
  ChamferSizes[2] = 2 * u;
  DrawRingBody(20, FadedColor(MidColor(SlateBlue, SteelBlue), Pass),
               "LeftSideHole, RightSideHole, Chamfer2", 1.75 * S.R3 + c - u, S.R24 + 3 * u, S.CoverOuter,
               S.CoverInner, S.E, 0);
}

void Build(const TWormGearDiffSizes& S, std::uint8_t FirstPass) {
  Block.Generate(WormGearDiffListCount);
  StartModelBuild();
  // Binds the block, the first pass and the sizes, so each part function below needs only its list
  // number.
  const auto list = [&](int List, auto Parts) {
    CompilePushedList(Block, List, FirstPass, [&](int pass) { Parts(pass, S); });
  };
  list(WormGearDiffSideGear, SideGear);
  list(WormGearDiffPlanet, Planet);
  list(WormGearDiffCoupling, Coupling);
  list(WormGearDiffWheel, Wheel);
  list(WormGearDiffWorm, Worm);
  list(WormGearDiffCarrier, Carrier);
  list(WormGearDiffCover, Cover);
  const double r = S.R53 + 2 * S.U;
  SetModelBox({r, r, 1.5 * S.E}, {-r, -r, -1.5 * S.E});
  // The worm stands out beside the wheel.
  BoundsTracking = true;
  // The worm's axis is R4 + R53 from the wheel's, so its far pitch line is at 2·R4 + R53, or
  // 39.9u, and one u is added for the teeth. This widens the box set above and therefore comes
  // after it.
  ExtendBounds({2 * S.R4 + S.R53 + S.U, S.R53 + S.U, 0});
  // Tracking is switched off again so that later drawing doesn't change the box.
  BoundsTracking = false;
}

}  // namespace

TWormGearDiffSizes WormGearDiffSizes(double Scale) {
  TWormGearDiffSizes s;
  const double u = s.U = Scale / 40.0;
  s.R24 = Pitch(SideTeeth, Helix20, u);
  s.R3 = Pitch(PlanetTeeth, Helix70, u);
  s.R9 = Pitch(CouplingTeeth, Helix20, u);
  s.R4 = Pitch(WormStarts, Helix70, u);
  s.R53 = Pitch(WheelTeeth, Helix20, u);
  // Planet and side gear touch at radial distance C, planet and coupling gear at height E.
  // Changing a pitch radius moves the neighbouring parts with it.
  s.C = s.R24 + s.R3;
  s.E = s.R3 + s.R9;
  s.Aw = s.R4 + s.R53;
  // Each gap is a slot 15u wide centred on a planet shaft's line; the sectors' gaps a little wider.
  s.SectorOuter = 2 * Pi / 3 - 2 * std::asin(7.5 * u / (1.75 * s.R3 + s.C)) - Pi / 100;
  // Half the slot width over the radius gives the half angle taken off each side. At the inner
  // radius of 11.16u this is asin(0.672) = 42.2°, which leaves 120 - 84.5 - 1.8 = 33.7°. The scale
  // cancels out.
  s.SectorInner = 2 * Pi / 3 - 2 * std::asin(7.5 * u / (s.C - 6 * u)) - Pi / 100;
  // The factor 0.5001 makes the gap 15.003u wide, just over the 15u long planet, so their end
  // faces don't coincide.
  s.CoverOuter = 2 * Pi / 3 - 2 * std::asin(0.5001 * 15 * u / (1.75 * s.R3 + s.C - u));
  s.CoverInner = 2 * Pi / 3 - 2 * std::asin(0.5001 * 15 * u / (s.R24 + 3 * u));
  return s;
}

TWormGearDiffAngles WormGearDiffAngles(int Mode, double Time) {
  const int m = GearboxModeIndex(Mode, WormGearDiffModeCount);
  TWormGearDiffAngles a;
  a.Carrier = m == 2 ? 0.0 : CarrierDegreesPerTime * Time;
  // The split between the side gears drifts slowly; their mean stays the carrier's.
  a.SideA = -0.5 * (1 + std::cos(0.1 * Time)) * a.Carrier;
  // WormGearDiffPose relies on this mean. At Time = 10 the carrier is at 144°, SideA at -110.9°
  // and SideB at 398.9°.
  a.SideB = 2 * a.Carrier - a.SideA;
  return a;
}

TPose WormGearDiffPose(int Mode, double Time, double Swing, double Scale) {
  const int m = GearboxModeIndex(Mode, WormGearDiffModeCount);
  const TWormGearDiffSizes s = WormGearDiffSizes(Scale);
  const TWormGearDiffAngles a = WormGearDiffAngles(m, Time);
  const TSwingStages w = m == 2 ? SwingStages(Swing) : TSwingStages{};
  const double a1 = w.Stage1;
  const double a2 = w.Stage2;
  const double r24 = s.R24;
  const double O = a.Carrier;
  const double P = a.SideA;
  const double Q = a.SideB;
  // Without swing the side gears lie at height E, level with the planets they mesh with. The first
  // stage lifts them by half of r24, the second by a full r24.
  const double side = s.E + 0.5 * a1 * r24 + a2 * r24;
  constexpr double q = static_cast<double>(SideTeeth) / PlanetTeeth;
  TPose pose;
  // Side gear A turned over below the middle plane, B above it.
  pose.push_back(Placed(WormGearDiffSideGear, {Turn(180, 0, 1, 0), Turn(180, 0, 0, 1), Move(0, 0, side)}, -P));
  pose.push_back(Placed(WormGearDiffSideGear, {Move(0, 0, side)}, SideGearPhase + Q));
  const double out = 0.5 * a1 * r24;
  const double radial = 0.35 * a2 * r24;
  for (int k = 0; k < 3; ++k) {
    const double V = k * 120.0;
    // The planet rolls on side gear B with ratio q = 8. A step of V = 120° adds 960°, a multiple
    // of the planet's 120° tooth pitch, so all three mesh alike.
    pose.push_back(Placed(WormGearDiffPlanet, {Turn(90, 1, 0, 0), Turn(V + O, 0, 1, 0), Move(radial + s.C, out + s.E, 0)},
                          -(V + O - Q + SideGearPhase) * q));
    // The lower planets are tilted the other way, so the carrier angle enters with a minus sign,
    // and they roll on side gear A.
    pose.push_back(Placed(WormGearDiffPlanet, {Turn(-90, 1, 0, 0), Turn(V - O, 0, 1, 0), Move(radial + s.C, out + s.E, 0)},
                          -(V - O + P) * q));
    // One spin angle suits both the upper and the lower planet, because O - Q equals P - O as long
    // as the side gears average to the carrier. If that mean were changed, the coupling gears
    // would slip against one row.
    pose.push_back(Placed(WormGearDiffCoupling, {Turn(90, 0, 1, 0), Turn(V - O, 1, 0, 0), Move(0, 0, s.C + 0.75 * a2 * r24)},
                          (V + O - Q) * SideTeeth / CouplingTeeth + CouplingPhase));
  }
  // Mode 0 ends here with eleven placements: two side gears, six planets and three coupling gears.
  if (m == 0) return pose;
  TPlacement wheel = Placed(WormGearDiffWheel, {}, WheelPhase + O);
  wheel.At = {0, 0, -3.2 * a1 * r24};
  pose.push_back(wheel);
  // The worm's place doesn't follow the carrier; only its spin does. One time unit turns the
  // carrier 14.4° and the four-start worm 14.4·53/4 = 190.8°.
  pose.push_back(Placed(WormGearDiffWorm, {Turn(90, 1, 0, 0), Move(0.5 * a1 * r24 + s.Aw, 0, 0)},
                        O * WheelTeeth / WormStarts));
  pose.push_back(Placed(WormGearDiffCarrier, {}, O));
  // A little less than the full height E, so that no slit shows between cover and carrier.
  const double lift = 0.99 * s.E + 0.5 * a1 * r24;
  const double away = 0.65 * a2 * r24;
  for (int k = 0; k < 3; ++k) {
    pose.push_back(Placed(WormGearDiffCover, {Turn((k + 0.5) * 120 + O, 0, 0, 1), Move(away, 0, lift)}, 0));
    // The lower covers are turned over, which reverses the sense of the carrier angle, hence -O.
    pose.push_back(
        Placed(WormGearDiffCover, {Turn(180, 1, 0, 0), Turn((k - 0.5) * 120 - O, 0, 0, 1), Move(away, 0, lift)}, 0));
  }
  return pose;
}

void DrawGearboxWormGearDiff(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                             double Swing) {
  GearboxModeCount = WormGearDiffModeCount;
  const int m = GearboxModeIndex(Mode, WormGearDiffModeCount);
  Caption = GearboxCaption(Title, ModeNames[m]);
  const std::uint8_t firstPass = ModelFirstPass();
  // Compiles only on request and moves the caller's state on, so later frames reuse the lists. The
  // pose reads nothing from the build except through the lists, but Scale must match the one they
  // were compiled with.
  if (BuildState == BuildStateCompile) {
    BuildState = BuildStateBuilt;
    Build(WormGearDiffSizes(Scale), firstPass);
  }
  DrawPose(Block, WormGearDiffPose(m, Time, Swing, Scale));
  // The lists are released only after this frame has drawn them.
  if (BuildState == BuildStateDelete) Block.Delete();
}

const TListBlock& WormGearDiffLists() { return Block; }

}  // namespace tavrix
