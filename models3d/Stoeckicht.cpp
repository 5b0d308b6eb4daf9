// The Stoeckicht gear: nine lists, double-helical wheels of normal module u = Scale/120 and helix
// 30°, the carrier angle θ = 40·Time driving everything through the tooth numbers.
#include "models3d/Stoeckicht.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine3d/PartParams.h"
#include "engine3d/RingBodies.h"
#include "engine3d/SectorWheels.h"
#include "engine3d/Shafts.h"
#include "engine3d/ToothedWheels.h"
#include "engine3d/WheelBodies.h"
#include "foundation/jvColor.h"
#include "engine3d/drawOpenGL.h"
#include "models3d/ModelColours.h"

namespace tavrix {

namespace {

using namespace model_colours;

// Compiles the gear's wheels and carrier parts once, each about its own axis, and places them for
// each frame by mode, time and swing. The mode picks the caption, a row of flags for what is shown
// and whether it runs, and the offsets that pull the parts apart. Widths and z positions are
// chosen together so that neighbouring parts meet, which means that a change to one measure has to
// be followed in the pose and in the box. Chamfer sizes are shared state, set before the call that
// names them.
constexpr double Helix = 30.0 * Deg;
// Not constexpr, since std::cos is not portably so. The value may be set only during start-up, so
// another file's static initialiser must not ask for sizes: it could still find 0 here and divide
// by it.
const double CosHelix = std::cos(Helix);
const double TanHelix = std::tan(Helix);

constexpr TColor CouplingBrown = 0x00302794;

constexpr TModeName Title{"Stoeckicht-Planetengetriebe", "Stoeckicht planetary gear"};
constexpr std::array<TModeName, StoeckichtModeCount> ModeNames{{
    {"Radsatz ohne Steg", "Gear set without carrier"},
    {"Montage bei geteiltem Steg", "Assembly with divided carrier"},
    {"Montage bei ungeteiltem Steg", "Assembly with undivided carrier"},
    {"", ""},
    {"", ""},
    {"Geteilter Steg", "Divided carrier"},
    {"Ungeteilter Steg", "Undivided carrier"},
}};
static_assert(ModeNames.size() == StoeckichtModeCount);

constexpr int PlanetCount = 3;

TListBlock Block;

// Dividing the normal module by the helix's cosine gives the module in the plane of rotation,
// about 1.155u; the ring's 152 teeth come to 87.8u.
double PitchRadius(int Teeth, double U) { return Teeth * U / (2.0 * CosHelix); }

// The two opposite halves of a wheel, 7u apart, with the disc in the gap of external teeth.
void Halves(int Pass, const TStoeckichtSizes& S, TColor Colour, TColor Marker, int Teeth, double Pitch,
            double HelixAngle, double Rim, double Phase, std::string_view Options) {
  const TColor c = FadedColor(Colour, Pass);
  const TColor m = FadedColor(Marker, Pass);
  DrawGearWheelHalves(5, 5, c, Teeth, Pitch, HelixAngle, Rim, S.U, S.L, Phase, c, m, c, c, m, "", Options, 7 * S.U,
                      Pitch - 2 * S.U, 0, c);
}

// The sun takes the opposite helix to the planets, as an external mesh needs, while planets and
// ring share one hand for their internal mesh. The phase π/z is half a tooth pitch.
void Sun(int Pass, const TStoeckichtSizes& S) {
  const double u = S.U;
  const double rs = S.SunR;
  Halves(Pass, S, Yellow, Maroon, StoeckichtSunTeeth, rs, -Helix, 0.3 * rs, Pi / StoeckichtSunTeeth, "rem0Only");
  // The shaft and its spline carry on the twist of the sun's outer half.
  const double twist = TanHelix * 12.5 * u / rs;
  const TColor y = FadedColor(Yellow, Pass);
  const TColor m = FadedColor(Maroon, Pass);
  // The toothed half ends at 3.5u + 25u = 28.5u. The shaft runs from there to 48.5u and the spline
  // on to 58.5u, the upper bound of the box.
  AtZ(38.5 * u, [&] { DrawWheelBody(44, y, "", (StoeckichtSunTeeth - 3) * u / (2 * CosHelix), 0.3 * rs, 20 * u, twist); });
  AtZ(53.5 * u, [&] {
    BuildGearWheel(1, 1, y, 44, 0.92 * rs, 0, 0.3 * rs, 0.4 * u, 10 * u, twist, y, m, y, y, m, "", "rem1Only");
  });
}

void RingHalf(int Pass, const TStoeckichtSizes& S, std::string_view Side, double Z) {
  const double u = S.U;
  const double rr = S.RingR;
  Halves(Pass, S, Red, Purple, StoeckichtRingTeeth, rr, Helix, rr + 5 * u, 0, Side);
  const TColor b = FadedColor(CouplingBrown, Pass);
  // With a module of u/2 the tips reach rr + 7.5u, the radius used for the box, and the inner edge
  // sinks u/2 into the ring's rim at rr + 5u. Z is the middle of a half, 3.5u + 12.5u.
  AtZ(Z, [&] { BuildGearWheel(1, 1, b, 304, rr + 7 * u, 0, rr + 4.5 * u, u / 2, 3.75 * u, 0, b, b, b, b, b, "", ""); });
}

// 0.465·152·u/cos 30°: the carrier's outer radius.
double CarrierRadius(const TStoeckichtSizes& S) { return 0.465 * StoeckichtRingTeeth * S.U / CosHelix; }

// The openings of 0.66 planet radii match the sleeve's outer radius and the planet's bore, so one
// sleeve fits through both plates and the planet. The caller sets the chamfer size that Chamfer
// names.
void SidePlate(int Pass, const TStoeckichtSizes& S, double Bore, double Width, std::string_view Chamfer) {
  DrawSectorWheel(24, FadedColor(Purple, Pass), PlanetCount, CarrierRadius(S), Bore, Width, 0, S.Centre,
                  0.66 * S.PlanetR, 60 * Deg, FadedColor(Maroon, Pass), Chamfer);
}

void RearPlate(int Pass, const TStoeckichtSizes& S) {
  const double u = S.U;
  // This is the ring's pitch diameter, about 175.5u.
  const double k = StoeckichtRingTeeth * u / CosHelix;
  const TColor p = FadedColor(Purple, Pass);
  // The three bodies are 10u, 20u and 40u wide and meet at -40.5u and -60.5u; the last ends at
  // -100.5u, the lower bound of the box.
  AtZ(-35.5 * u, [&] {
    ChamferSizes[1] = 4 * u;
    SidePlate(Pass, S, 8 * u, 10 * u, "Chamfer1");
  });
  AtZ(-50.5 * u, [&] {
    ChamferSizes[2] = -2 * u;
    DrawWheelBody(48, p, "Chamfer2", 0.13 * k, 8 * u, 20 * u, 0);
  });
  AtZ(-80.5 * u, [&] {
    ChamferSizes[1] = u;
    DrawWheelBody(48, p, "Chamfer1", 0.11 * k, 8 * u, 40 * u, 0);
  });
}

void Build(const TStoeckichtSizes& S, std::uint8_t FirstPass) {
  const double u = S.U;
  const double rp = S.PlanetR;
  Block.Generate(StoeckichtListCount);
  StartModelBuild();
  CompileList(Block, StoeckichtSun, FirstPass, [&](int pass) { Sun(pass, S); });
  CompileList(Block, StoeckichtPlanet, FirstPass, [&](int pass) {
    Halves(pass, S, Blue, Cyan, StoeckichtPlanetTeeth, rp, Helix, 0.66 * rp, 0, "");
  });
  CompileList(Block, StoeckichtLeftRing, FirstPass, [&](int pass) { RingHalf(pass, S, "leftonly", -16 * u); });
  CompileList(Block, StoeckichtRightRing, FirstPass, [&](int pass) { RingHalf(pass, S, "rightonly", 16 * u); });
  CompileList(Block, StoeckichtSleeve, FirstPass, [&](int pass) {
    // Spans -40.4u to 36.4u, off centre because the rear plate is 10u thick and the front one 6u.
    AtZ(-2 * u, [&] { DrawWheelBody(48, FadedColor(Maroon, pass), "", 0.66 * rp, 0.4 * rp, 76.8 * u, 0); });
  });
  {
    // The setting lasts until the closing brace, so the web is compiled outside it. The lists
    // compiled under it are the ones the pose marks as able to go see-through.
    const TSeeThrough seeThrough(0.5);
    CompileList(Block, StoeckichtCap, FirstPass, [&](int pass) {
      ChamferSizes[1] = 0.5 * u;
      ChamferSizes[2] = 0.5 * u;
      // Slightly wider than the sleeve's bore of 0.4 rp, so no gap shows round the cap.
      DrawShaft(48, FadedColor(BlendColor(1, 2, Maroon, Purple), pass), "Chamfer1, Chamfer2", 0.405 * rp, 3.2 * u);
    });
  }
  CompileList(Block, StoeckichtWeb, FirstPass, [&](int pass) {
    const double k = StoeckichtRingTeeth * u / CosHelix;
    // Reaches 30.55u to each side, which is 0.05u into the plates, whose inner faces lie at 30.5u
    // and -30.5u.
    DrawRingBody(12, FadedColor(Purple, pass), "", 0.465 * k, 0.3 * k, 50 * Deg, 10 * Deg, 61.1 * u, 0);
  });
  {
    const TSeeThrough seeThrough(0.5);
    CompileList(Block, StoeckichtFrontPlate, FirstPass, [&](int pass) {
      ChamferSizes[2] = 2 * u;
      // The bore is 1.5 times the sun's pitch radius, so the sun can be drawn out through this
      // plate in mode 2.
      SidePlate(pass, S, 0.75 * StoeckichtSunTeeth * u / CosHelix, 6 * u, "Chamfer2");
    });
    CompileList(Block, StoeckichtRearPlate, FirstPass, [&](int pass) { RearPlate(pass, S); });
  }
  const double r = S.RingR + 7.5 * u;
  SetModelBox({r, r, 58.5 * u}, {-r, -r, -100.5 * u});
}

// Which lists a mode shows, how the carrier runs, and which lists go see-through.
struct TModeDat {
  bool Wheels;
  bool Carrier;
  bool Runs;
  bool SeeThrough;
};
constexpr std::array<TModeDat, StoeckichtModeCount> Modes{{
    {true, false, true, false},
    {true, true, false, false},
    {true, true, false, false},
    {true, true, true, false},
    {true, true, true, true},
    {false, true, true, false},
    {false, true, true, false},
}};
static_assert(Modes.size() == StoeckichtModeCount);

// The axial offsets of the exploded views, in L, by mode (0 where a mode moves nothing).
struct TExplode {
  double Sun = 0, PlanetOut = 0, Sleeve = 0, FrontCap = 0, RearCap = 0, Web = 0, FrontPlate = 0, RearPlate = 0,
         Ring = 0;
};

// In mode 1 the rear plate, web and sleeves go back together, 4L or 100u at f = 1, while the front
// plate goes forward; the caps travel L/2 further than the plates. In mode 2 the plates and web
// stay: sleeves and caps follow the first stage, while sun, planets and ring follow the second.
TExplode Exploded(int M, const TSwingStages& W) {
  const double f = W.F;
  const double a1 = W.Stage1;
  const double a2 = W.Stage2;
  switch (M) {
    case 1: return {0, 0, -4 * f, 2.5 * f, -4.5 * f, -4 * f, 2 * f, -4 * f, 0};
    case 2: return {3 * a2, 3 * a2, 4 * a1, 4.5 * a1, -0.5 * a1, 0, 0, 0, 2 * a2};
    case 5: return {0, 0, 0, 2 * f, -f, 0, f, 0, 0};
    case 6: return {0, 0, 4 * f, 4.5 * f, -0.5 * f, 0, 0, 0, 0};
    default: return {};
  }
}

}  // namespace

TStoeckichtSizes StoeckichtSizes(double Scale) {
  TStoeckichtSizes s;
  s.U = Scale / 120.0;
  s.SunR = PitchRadius(StoeckichtSunTeeth, s.U);
  s.PlanetR = PitchRadius(StoeckichtPlanetTeeth, s.U);
  s.RingR = PitchRadius(StoeckichtRingTeeth, s.U);
  s.Centre = PitchRadius(StoeckichtSunTeeth + StoeckichtPlanetTeeth, s.U);
  s.L = 25 * s.U;
  return s;
}

TPose StoeckichtPose(int Mode, double Time, double Swing, double Scale) {
  const int m = GearboxModeIndex(Mode, StoeckichtModeCount);
  const TModeDat& mode = Modes[m];
  const TStoeckichtSizes s = StoeckichtSizes(Scale);
  const double u = s.U;
  const double L = s.L;
  const TExplode e = Exploded(m, SwingStages(Swing));
  // In degrees. Modes that do not run hold the carrier at 0, so only the swing moves them.
  const double theta = mode.Runs ? 40.0 * Time : 0.0;
  constexpr double zs = StoeckichtSunTeeth;
  constexpr double zp = StoeckichtPlanetTeeth;
  constexpr double zr = StoeckichtRingTeeth;
  TPose pose;
  const auto add = [&](int List, Vec3D At, double Angle, bool SeeThrough = false) {
    pose.push_back({List, At, Angle, {0, 0, 1}, SeeThrough && mode.SeeThrough});
  };
  // The ring stands still. Seen from the carrier it turns by -θ, which drives the sun by θ·zr/zs,
  // and the carrier's own θ is added to that.
  if (mode.Wheels) add(StoeckichtSun, {0, 0, e.Sun * L}, (1 + zr / zs) * theta);
  for (int i = 0; i < PlanetCount; ++i) {
    const double at = (i * 120 + theta) * Deg;
    const double cx = std::cos(at);
    const double cy = std::sin(at);
    if (mode.Wheels) {
      const double r = s.Centre + e.PlanetOut * L;
      // The first term is the turn a planet makes in rolling round a resting sun from 0° to
      // i·120°, which keeps all three in mesh with it. To fit the ring as well, zs + zr has to be
      // a multiple of three. The sliding radius r moves the planet only, not its sleeve.
      add(StoeckichtPlanet, {r * cx, r * cy, 0}, (1 + zs / zp) * i * 120 + 180 / zp + (1 - zr / zp) * theta);
    }
    if (!mode.Carrier) continue;
    const double x = s.Centre * cx;
    const double y = s.Centre * cy;
    add(StoeckichtSleeve, {x, y, e.Sleeve * L}, theta);
    add(StoeckichtCap, {x, y, 35.5 * u + e.FrontCap * L}, theta, true);
    add(StoeckichtCap, {x, y, -39.5 * u + e.RearCap * L}, theta, true);
    add(StoeckichtWeb, {0, 0, e.Web * L}, (i + 0.5) * 120 + theta);
  }
  if (mode.Carrier) {
    // The 300° here and the 60° in SidePlate add up to a full turn, so the plates' openings fall
    // on the planets' axes.
    add(StoeckichtFrontPlate, {0, 0, 33.5 * u + e.FrontPlate * L}, theta + 300, true);
    add(StoeckichtRearPlate, {0, 0, e.RearPlate * L}, theta + 300, true);
  }
  if (mode.Wheels) {
    // Mode 2 screws the halves off the way their helix runs.
    const double screw = -(180 / Pi) * TanHelix * e.Ring * L / s.Centre;
    // Both halves take the same angle although they move apart, because their helices are
    // mirrored. Outside mode 2 the offset and the angle are 0.
    add(StoeckichtLeftRing, {0, 0, -e.Ring * L}, screw);
    add(StoeckichtRightRing, {0, 0, e.Ring * L}, screw);
  }
  return pose;
}

void DrawGearboxStoeckicht(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                           double Swing) {
  GearboxModeCount = StoeckichtModeCount;
  const int m = GearboxModeIndex(Mode, StoeckichtModeCount);
  Caption = GearboxCaption(Title, ModeNames[m]);
  const std::uint8_t firstPass = ModelFirstPass();
  if (BuildState == BuildStateCompile) {
    BuildState = BuildStateBuilt;
    Build(StoeckichtSizes(Scale), firstPass);
  }
  // Scale must be the one the lists were compiled at, since the pose works out its distances from
  // it anew.
  DrawPose(Block, StoeckichtPose(m, Time, Swing, Scale));
  if (BuildState == BuildStateDelete) Block.Delete();
}

const TListBlock& StoeckichtLists() { return Block; }

}  // namespace tavrix
