// The coaxial drive: three lists, module u = Scale/50; the worm (helix 80°) and the planets
// (helix 50°) cross at 130°, the ring's teeth are straight.
#include "models3d/Koaxdrive.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine3d/LatheBodies.h"
#include "engine3d/PartParams.h"
#include "engine3d/ToothedWheels.h"
#include "foundation/jvColor.h"
#include "engine3d/drawOpenGL.h"
#include "models3d/ModelColours.h"

namespace tavrix {

namespace {

using namespace model_colours;

// Draws a gear set in which a worm, three tilted planets and an internal ring share one main axis,
// while a second copy of the worm drives the ring from outside. Sizes derives the radii from one
// module, Build turns the parts into display lists, and KoaxdrivePose only places those lists.
// Angles is the motion kept between frames: KoaxdriveStep advances it, and the carrier, the
// planets' spin and the drive worm follow from it. The lists have to be built with the Scale that
// later frames pass, because the pose works out its offsets afresh from Scale.
constexpr TModeName Title{"Koaxdrive", "Koaxdrive"};
constexpr TModeName TwoShafts{"Zweiwellenbetrieb", "Planetary gear with two rotating shafts"};
constexpr TModeName ThreeShafts{"Dreiwellenbetrieb", "Planetary gear with three rotating shafts"};
constexpr std::array<TModeName, KoaxdriveModeCount> ModeNames{
    {TwoShafts, TwoShafts, ThreeShafts, ThreeShafts, {"Montage", "Assembly"}}};
static_assert(ModeNames.size() == KoaxdriveModeCount);

constexpr int WormStarts = 2, PlanetTeeth = 15, RingTeeth = 59, GloboidTeeth = 69;
// The helix angles of a crossed pair add up to its shaft angle: 80 + 10 = 90 sets the drive worm
// square to the globoid wheel. The pose holds that 90 as a literal, so GloboidHelix has to stay 90
// − WormHelix.
constexpr double WormHelix = 80, PlanetHelix = 50, GloboidHelix = 10;  // degrees
constexpr int PlanetCount = 3;
constexpr double WormStep = 5;                                                  // degrees per frame
constexpr double RingStep = WormStep * WormStarts / GloboidTeeth;                // the drive worm's step

// The worm's and the ring's steps per frame, by mode.
constexpr std::array<std::array<double, 2>, KoaxdriveModeCount> Steps{{
    {WormStep, 0}, {0, RingStep}, {WormStep, RingStep}, {WormStep, -RingStep}, {0, 0}}};
static_assert(Steps.size() == KoaxdriveModeCount);

struct TKoaxSizes {
  double U, Rw, Rp, C, Rr, Rg;
};

TKoaxSizes Sizes(double Scale) {
  TKoaxSizes s{};
  s.U = Scale / 50.0;
  // A helical wheel's pitch radius is z·u / (2·cos β); at 80° two starts already give 2u /
  // (2·0.1736) ≈ 5.76u.
  s.Rw = WormStarts * s.U / (2 * std::cos(WormHelix * Deg));
  s.Rp = PlanetTeeth * s.U / (2 * std::cos(PlanetHelix * Deg));
  s.C = s.Rw + s.Rp;
  // The ring's radius comes from the fit around worm and planets, not from its tooth count: 5.76u
  // + 2·11.67u ≈ 29.09u.
  s.Rr = s.Rw + 2 * s.Rp;
  s.Rg = GloboidTeeth * s.U / (2 * std::cos(GloboidHelix * Deg));
  return s;
}

TListBlock Block;
TKoaxdriveAngles Angles;

void Worm(int Pass, const TKoaxSizes& S) {
  const double u = S.U;
  const TColor gold = FadedColor(Gold, Pass);
  const TColor olive = FadedColor(OliveGold, Pass);
  DrawGearWheel(100, 1, gold, WormStarts, S.Rw, WormHelix * Deg, 0.1 * u, u, 25 * u, 0, gold, "", "");
  const double r = S.Rw;
  LatheProfile end{};
  const std::array<TLathePoint, 6> points{{{12.5 * u, 0}, {12.5 * u, r - u}, {24.5 * u, r - u},
                                           {25 * u, r - 1.5 * u}, {25 * u, 0}, {12.5 * u, 0}}};
  static_assert(points.size() == 6);
  // Profiles are filled from index 1, and the last point repeats the first to close the outline.
  for (std::size_t k = 0; k < points.size(); ++k) end[k + 1] = points[k];
  const double start = -12.5 * u * std::tan(WormHelix * Deg);
  DrawLatheBody(end, 6, 30, start, gold, olive, "");
  // Negating Z puts the same journal on the other end but also reverses the sense in which the
  // outline runs, hence "ccw" in the second call.
  for (std::size_t k = 1; k <= points.size(); ++k) end[k].Z = -end[k].Z;
  DrawLatheBody(end, 6, 30, start, gold, olive, "ccw");
}

void Planet(int Pass, const TKoaxSizes& S) {
  const double u = S.U;
  const double rp = S.Rp;
  ToothChamferAngle = 20.0;
  DrawGearWheel(8, 8, FadedColor(BlendColor(3, 4, 0x00FFFFFF, 0x00C0C0C0), Pass), PlanetTeeth, rp,
                PlanetHelix * Deg, rp - 7 * u, u, 10 * u, 0, FadedColor(Grey, Pass), "", "ChamferLeftRight");
  // The axle's radius equals the wheel's bore, about 4.67u, so it fills the hole; its collar from
  // −6u to −5u ends at the face of the 10u wide wheel.
  const double a = rp - 7 * u;
  const std::array<TLathePoint, 11> points{{{-12 * u, 0},
                                            {-12 * u, rp - 7.5 * u},
                                            {-11.5 * u, a},
                                            {-6 * u, a},
                                            {-6 * u, rp - 6 * u},
                                            {-5 * u, rp - 6 * u},
                                            {-5 * u, a},
                                            {11.5 * u, a},
                                            {12 * u, rp - 7.5 * u},
                                            {12 * u, 0},
                                            {-12 * u, 0}}};
  static_assert(points.size() == 11);
  LatheProfile axle{};
  for (std::size_t k = 0; k < points.size(); ++k) axle[k + 1] = points[k];
  DrawLatheBody(axle, 11, 30, 0, FadedColor(Lavender, Pass),
                FadedColor(SteelBlue, Pass), "");
}

void Ring(int Pass, const TKoaxSizes& S) {
  const double u = S.U;
  // A rim radius beyond the pitch radius makes the teeth internal; Pi / 59 turns them by half a
  // pitch, about 3.05°.
  DrawGearWheel(1, 1, FadedColor(Red, Pass), RingTeeth, S.Rr, 0, S.Rr + 3 * u, u, 10 * u, Pi / RingTeeth,
                FadedColor(Purple, Pass), "", "");
  // Shared state for the "Globoid" call below, so it has to be set first. That wheel's bore is the
  // ring's outer radius, Rr + 3u, which joins both into one body.
  GloboidOffset = S.Rw;
  const TColor copper = FadedColor(Copper, Pass);
  DrawGearWheel(20, 1, copper, GloboidTeeth, S.Rg, GloboidHelix * Deg, S.Rr + 3 * u, u, 8 * u, 0, copper, "",
                "Globoid");
}

void Build(const TKoaxSizes& S, std::uint8_t FirstPass) {
  Block.Generate(KoaxdriveListCount);
  StartModelBuild();
  CompileList(Block, KoaxdriveWorm, FirstPass, [&](int pass) { Worm(pass, S); });
  CompileList(Block, KoaxdrivePlanet, FirstPass, [&](int pass) { Planet(pass, S); });
  CompileList(Block, KoaxdriveRing, FirstPass, [&](int pass) { Ring(pass, S); });
  const double x = S.Rg + S.U;
  // The pose lowers the main axis by Rw, so the wheel reaches Rg + u + Rw ≈ 41.8u below the
  // origin; the drive worm, centred at +Rg, needs the same height above it.
  const double y = S.Rg + S.U + S.Rw;
  SetModelBox({x, y, 25 * S.U}, {-x, -y, -25 * S.U});
}

}  // namespace

void KoaxdriveStep(int Mode, TKoaxdriveAngles& A) {
  const auto& step = Steps[static_cast<std::size_t>(GearboxModeIndex(Mode, KoaxdriveModeCount))];
  // The sums are not reduced to one turn: dropping 360° from Worm alone would make the carrier
  // jump by 2·360 / 57 ≈ 12.6°.
  A.Worm += step[0];
  A.Ring += step[1];
}

double KoaxdriveCarrier(const TKoaxdriveAngles& A) {
  // Seen from the carrier, worm and ring pass equal numbers of teeth: 2·(A − q) = 59·(R − q),
  // solved for q. With the ring held, a 5° worm step gives −10 / 57 ≈ −0.175°.
  return (RingTeeth * A.Ring - WormStarts * A.Worm) / (RingTeeth - WormStarts);
}

TPose KoaxdrivePose(int Mode, const TKoaxdriveAngles& A, double Swing, double Scale) {
  const int m = GearboxModeIndex(Mode, KoaxdriveModeCount);
  const TKoaxSizes s = Sizes(Scale);
  const double u = s.U;
  // Outside the assembly mode the stages keep their defaults, so Swing has no effect there.
  const TSwingStages w = m == 4 ? SwingStages(Swing) : TSwingStages{};
  const double q = KoaxdriveCarrier(A);
  TPose pose;
  pose.push_back({KoaxdriveWorm, {0, -s.Rw, 25 * u * w.Stage1}, A.Worm});
  for (int i = 0; i < PlanetCount; ++i) {
    const double p = i * 120.0;
    // The first term seats the planets at 120° and 240°: 120° is 2/3 of a worm start and 19 2/3
    // ring teeth, so the same 2/3 of a planet pitch, 2·120 / 15 = 16°, suits both. This holds
    // because 59 − 2 divides by 3.
    TPlacement planet{KoaxdrivePlanet, {0, -s.Rw, 25 * u * w.Stage1},
                      2 * p / PlanetTeeth + static_cast<double>(RingTeeth) * (q - A.Ring) / PlanetTeeth};
    // The order matters: turn to the planet's place, move out along the turned x axis, then tilt
    // about that radius. At full Stage2 the tilt is −130 − 50 = −180°, which lays the planet
    // parallel to the main axis.
    planet.Steps = {{TStepKind::Turn, {0, 0, 1}, p + q},
                    {TStepKind::Move, {s.C + 4 * u * w.Stage2, 0, 0}, 0},
                    {TStepKind::Turn, {1, 0, 0}, -50 * w.Stage2 - (WormHelix + PlanetHelix)}};
    pose.push_back(planet);
  }
  pose.push_back({KoaxdriveRing, {0, -s.Rw, 0}, A.Ring});
  // The worm touches the wheel at 90°, so the ring's angle counts from there; 69 / 2 turns a ring
  // step of 10 / 69° back into 5° of worm.
  TPlacement drive{KoaxdriveWorm, {0, -s.Rw + s.Rg + s.Rw + 5 * u * w.Stage1, 0},
                   (A.Ring - 90) * GloboidTeeth / WormStarts};
  drive.Steps = {{TStepKind::Turn, {0, 1, 0}, -90 * w.Stage2 + 90}};
  pose.push_back(drive);
  return pose;
}

void DrawGearboxKoaxdrive(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                          double Swing) {
  static_cast<void>(Time);  // the model steps its own angles
  GearboxModeCount = KoaxdriveModeCount;
  const int m = GearboxModeIndex(Mode, KoaxdriveModeCount);
  Caption = GearboxCaption(Title, ModeNames[m]);
  const std::uint8_t firstPass = ModelFirstPass();
  if (BuildState == BuildStateCompile) {
    BuildState = BuildStateBuilt;
    Angles = {};
    Build(Sizes(Scale), firstPass);
  }
  // Stepping comes before the pose, so the first frame after a build already shows one step if the
  // timer runs.
  if (AnimationTimerEnabled) KoaxdriveStep(m, Angles);
  DrawPose(Block, KoaxdrivePose(m, Angles, Swing, Scale));
  if (BuildState == BuildStateDelete) Block.Delete();
}

const TListBlock& KoaxdriveLists() { return Block; }
const TKoaxdriveAngles& KoaxdriveAngles() { return Angles; }

}  // namespace tavrix
