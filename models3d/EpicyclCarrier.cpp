// The carrier constructions: a block of twenty lists (nineteen used) and two bearing records of one
// size, module u = Scale/60; pitch radii sun 10u, planet 17u, ring 44u, planets on 27u.
#include "models3d/EpicyclCarrier.h"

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

// The ring count follows from the other two, 2·34 + 20 = 88, so one planet spans the space between
// sun and ring. Sun and ring together have 108 teeth, which divides by 3 and by 4, so either
// number of planets can stand evenly spaced; new tooth counts have to keep this.
constexpr int SunTeeth = 20, PlanetTeeth = 34, RingTeeth = 2 * PlanetTeeth + SunTeeth;
// Equals sun plus planet pitch radius, 10 + 17, and ring less planet, 44 − 17. It is a literal and
// doesn't follow a change of the tooth counts.
constexpr double Centre = 27;  // in u

// The order carries meaning: three groups of three modes, each with 3 planets, 4 planets and the
// assembly, then the overview. Assembly, PlanetsOf and the group tests in EpicyclCarrierPose
// compute from these positions.
constexpr std::array<TModeName, EpicyclCarrierModeCount> ModeNames{{
    {"Einwangiger Steg mit 3 Planeten", "One-sided carrier with 3 planets"},
    {"Einwangiger Steg mit 4 Planeten", "One-sided carrier with 4 planets"},
    {"Montage: Einwangiger Steg", "Assembly: One-sided carrier"},
    {"Ungeteilter doppelwangiger Steg mit 3 Ringplaneten", "Undivided both-sided carrier with 3 ring planets"},
    {"Ungeteilter doppelwangiger Steg mit 4 Ringplaneten", "Undivided both-sided carrier with 4 ring planets"},
    {"Montage: Ungeteilter doppelwangiger Steg mit Ringplaneten",
     "Assembly: Undivided both-sided carrier with ring planets"},
    {"Geteilter doppelwangiger Steg mit 3 Zapfenplaneten", "Divided both-sided carrier with 3 pin planets"},
    {"Geteilter doppelwangiger Steg mit 4 Zapfenplaneten", "Divided both-sided carrier with 4 pin planets"},
    {"Montage: Geteilter doppelwangiger Steg mit Zapfenplaneten",
     "Assembly: Divided both-sided carrier with pin planets"},
    {"Stegkonstruktionen", "Carrier constructions"},
}};
static_assert(ModeNames.size() == EpicyclCarrierModeCount);

// Block and Bearings outlive the frame: Build fills them, the part builders read the bearing
// sizes, and later frames draw from them until the delete state.
TListBlock Block;
std::array<TBearingData, 2> Bearings;

// A wheel of module u with straight teeth; the fifth colour is the faded colour plus Addend, as an
// integer, faded again.
void Wheel(int Pass, double U, TColor Colour, TColor Marker, TColor Addend, int Teeth, double Rim, double Width,
           double Phase) {
  const TColor c = FadedColor(Colour, Pass);
  const TColor m = FadedColor(Marker, Pass);
  BuildGearWheel(1, 1, c, Teeth, Teeth * U / 2, 0, Rim, U, Width, Phase, c, m, c, c, FadedColor(c + Addend, Pass), "",
                 "");
}

void Sun(int Pass, double U, double Width) {
  Wheel(Pass, U, Yellow, Maroon, 0x5555, SunTeeth, 0, Width, 0);
  GlApi& gl = Gl();
  gl.PushMatrix();
  // Bodies are drawn centred on their origin, so half the wheel's width plus half the shaft's 20u
  // starts the shaft at the wheel's face: for the narrow sun it runs from 5u to 25u.
  gl.Translatef(0, 0, static_cast<float>(Width / 2 + 10 * U));
  gl.Rotatef(180, 0, 0, 1);
  ChamferSizes[1] = -0.5 * U;
  ChamferSizes[2] = 0.5 * U;
  const TColor y = FadedColor(Yellow, Pass);
  DrawShaft4(2 * SunTeeth, y, y, 7 * U, 20 * U, y, FadedColor(Maroon, Pass), "Chamfer1, Chamfer2, With_Keyway");
  gl.PopMatrix();
}

// The phase is half a tooth pitch, 180°/34 = 5.29°. The sun and ring are built with phase 0, so
// the offset between mating teeth lies in the planet alone.
void Planet(int Pass, double U, double Rim, double Width) {
  Wheel(Pass, U, Blue, Cyan, 0x5555, PlanetTeeth, Rim, Width, Pi / PlanetTeeth);
}

// The wheel is bored to the radius of the disc drawn next, which fills it and stands 1u proud on
// either side (22u against 20u). The journals begin at those faces, 11u from the middle, and
// BothSidedFrame seats the bearings there.
void PinPlanet(int Pass, double U) {
  const TBearingData& b = Bearings[EpicyclCarrierBearingB];
  Planet(Pass, U, b.InnerRadius + 2 * U, 20 * U);
  const TColor c = FadedColor(Blue, Pass);
  ChamferSizes[1] = 0.5 * U;
  ChamferSizes[2] = 0.5 * U;
  DrawShaft(36, c, "Chamfer1, Chamfer2", b.InnerRadius + 2 * U, 22 * U);
  // Half a u longer than the bearing, so the journal's end shows beyond it.
  const double journal = b.Width + 0.5 * U;
  const double z = 10 * U + U + journal / 2;
  AtZ(-z, [&] { DrawShaft(36, c, "Chamfer1", b.InnerRadius, journal); });
  AtZ(z, [&] { DrawShaft(36, c, "Chamfer2", b.InnerRadius, journal); });
}

// The rim of 50u lies outside the pitch radius of 44u, which makes the teeth internal.
void Ring(int Pass, double U, double Width) { Wheel(Pass, U, Red, Purple, 0x555500, RingTeeth, 50 * U, Width, 0); }

void GroovedPin(int Pass, double U) {
  const TBearingData& a = Bearings[EpicyclCarrierBearingA];
  // Centred at −5.5u, the 21u pin runs from −16u to 5u: through the carrier plate and level with
  // the front face of the narrow planet.
  AtZ(-21 * U / 2 + 10 * U / 2, [&] {
    ChamferSizes[1] = 0.5 * U;
    ChamferSizes[2] = 0.5 * U;
    GrooveParams = {.Position1 = 21 * U - 10 * U / 2 + a.Width / 2 + 0.5 * U,
                    .Width1 = U,
                    .Depth1 = U,
                    .Position2 = -1,
                    .Width2 = 0,
                    .Depth2 = 0};
    DrawShaft(36, FadedColor(Maroon, Pass), "chamfer1, chamfer2, groove", a.InnerRadius, 21 * U);
  });
}

void Pin(int Pass, double U) {
  // The pin runs from −19.5u to 16.5u and so passes both webs, which lie between −19u and 15.865u,
  // with a little standing out at each end.
  AtZ(-1.5 * U, [&] {
    ChamferSizes[1] = 0.5 * U;
    ChamferSizes[2] = 0.5 * U;
    DrawShaft(36, FadedColor(Maroon, Pass), "Chamfer1, Chamfer2", Bearings[EpicyclCarrierBearingB].InnerRadius, 36 * U);
  });
}

void SnapRing(int Pass, double U) {
  const double r = Bearings[EpicyclCarrierBearingA].InnerRadius;
  // Turns half a u of arc at the seat radius into an angle. Added to the outer span and taken from
  // the inner one, it makes the ring's gap, 0.1π in the middle, narrower outside than inside.
  const double k = 0.5 * U / r;
  DrawRingBody(36, FadedColor(Silver, Pass), "", r + U, r - U, 1.9 * Pi + k, 1.9 * Pi - k, U, 0);
}

void Sleeve(int Pass, double U) {
  const TBearingData& b = Bearings[EpicyclCarrierBearingB];
  // Bearing and sleeve together take up 8.5u, the way from the 5u shoulder's side at 2.5u to the
  // web's face at 11u. A wider bearing shortens the sleeve by the same amount.
  DrawWheelBody(36, FadedColor(Silver, Pass), "Chamfer_0, Chamfer_1", b.InnerRadius + 2 * U, b.InnerRadius,
                8.5 * U - b.Width, 0);
}

// At each planet's place on the carrier, for the parts a carrier list repeats per planet.
template <class PartFn>
void AtPlanets(int N, double U, PartFn&& Part) {
  // Planet 0 stands on the x axis and the rest follow counter-clockwise, the same angles k·360/N
  // that the frame functions use. Parts built here therefore meet the planets once the carrier
  // angle is applied to the whole list.
  for (int k = 0; k < N; ++k) {
    const double a = k * 2 * Pi / N;
    AtPoint({Centre * U * std::cos(a), Centre * U * std::sin(a), 0}, Part);
  }
}

void OneSided(int Pass, double U, int N) {
  const TBearingData& a = Bearings[EpicyclCarrierBearingA];
  const TColor p = FadedColor(Purple, Pass);
  // The plate fills −13.5u to −6u, which leaves 1u to the wheels, whose faces are at −5u.
  AtZ(-9.75 * U, [&] {
    ChamferSizes[1] = 2 * U;
    DrawSectorWheel(32, p, N, 41.8 * U, 0, 7.5 * U, 0, Centre * U, a.InnerRadius, 0, FadedColor(Maroon, Pass),
                    "Chamfer1, LightWeight");
  });
  // Reaches from the plate's face at −6u to the side of the bearing at −a.Width/2, so the collar
  // holds the bearing in the planet's mid-plane. It shrinks as the bearing widens and has to stay
  // positive.
  const double collar = 10 * U / 2 + U - a.Width / 2;
  AtPlanets(N, U, [&] {
    AtZ(-10 * U / 2 - U + collar / 2, [&] {
      ChamferSizes[1] = -U;
      ChamferSizes[2] = 0.1 * U;
      DrawWheelBody(36, p, "Chamfer1, Chamfer2", a.PitchRadius - a.ElementRadius, a.InnerRadius, collar, 0);
    });
    // The boss behind the plate, from −15.5u to −13.5u, surrounds the pin's rear end.
    AtZ(-14.5 * U, [&] {
      ChamferSizes[1] = 0.25 * U;
      ChamferSizes[2] = -U;
      DrawWheelBody(36, p, "Chamfer1, Chamfer2", 9.8 * U, a.InnerRadius, 2 * U, 0);
    });
  });
  AtZ(-16.3125 * U, [&] {
    ChamferSizes[1] = 0.5 * U;
    ChamferSizes[2] = -2 * U;
    DrawShaft(36, p, "Chamfer1, Chamfer2", 13.5 * U, 5.625 * U);
  });
  // The shaft starts inside the hub, at the hub's middle of −16.3125u, so no gap can show between
  // the two.
  AtZ(-28.8125 * U, [&] { DrawShaft(36, p, "Chamfer1, With_Keyway", 10.8 * U, 25 * U); });
}

// The first web with hub, output shaft and the bridges between the planets.
void FirstWeb(int Pass, double U, int N, double HoleRadius, TColor HoleColor, double Hub, double Shaft, int Facets) {
  const TColor p = FadedColor(Purple, Pass);
  // The web lies between −19u and −11u; the hub follows down to −25u and the shaft down to −55u,
  // which is the lower end of the model box.
  AtZ(-15 * U, [&] {
    ChamferSizes[1] = 2 * U;
    DrawSectorWheel(32, p, N, 41.8 * U, 0, 8 * U, 0, Centre * U, HoleRadius, 0, FadedColor(HoleColor, Pass),
                    "Chamfer1");
  });
  AtZ(-22 * U, [&] {
    ChamferSizes[1] = 0.5 * U;
    ChamferSizes[2] = -2 * U;
    DrawShaft(Facets, p, "Chamfer1, Chamfer2", Hub, 6 * U);
  });
  AtZ(-40 * U, [&] { DrawShaft(Facets, p, "Chamfer1, With_Keyway", Shaft, 30 * U); });
  // The bridges must clear the planets, and four planets leave less room than three. With N = 3
  // they start at 25u and span 54° outside; with N = 4 they start at 30u and span 27°. Their 22u
  // width reaches from the first web's face at −11u to the second web, and the added half step
  // centres each between two planets.
  const double inner = (15 + 10 + 5 * (N - 3)) * U;
  const double span = N == 3 ? 0.3 * Pi : 0.15 * Pi;
  for (int k = 0; k < N; ++k)
    DrawRingBody(15, p, "", 41.8 * U, inner, span, Pi / 20, 22 * U, (k + 0.5) * 2 * Pi / N);
}

void Undivided(int Pass, double U, int N) {
  const TBearingData& b = Bearings[EpicyclCarrierBearingB];
  FirstWeb(Pass, U, N, b.InnerRadius, Maroon, 0.6 * Centre * U, 13.5 * U, 36);
  // Declared after FirstWeb, so only the front plate is built see-through while web, hub, shaft
  // and bridges stay as they are.
  const TSeeThrough seeThrough(0.5);
  AtZ(13.365 * U, [&] {
    ChamferSizes[2] = 2 * U;
    // The opening of 15u lets the sun, of 10u pitch radius, pass forward through the plate in the
    // exploded view.
    DrawSectorWheel(32, FadedColor(Purple, Pass), N, 41.8 * U, 15 * U, 5 * U, 0, Centre * U, b.InnerRadius, 0,
                    FadedColor(Maroon, Pass), "Chamfer2, PhiTransp");
  });
}

void DividedFirst(int Pass, double U, int N) {
  const TBearingData& b = Bearings[EpicyclCarrierBearingB];
  // The holes take the bearings' outer radius of 11u here, not the pin's radius as in the
  // undivided carrier, because the planets carry their own journals.
  FirstWeb(Pass, U, N, 11 * U, Navy, 14 * U, 11.3 * U, 32);
  AtPlanets(N, U, [&] {
    // Closes the outer end of the bearing's hole down to 9.5u. Its length is what the bearing
    // leaves of the 8u web, plus 0.5u that stands out behind.
    AtZ(-17.475 * U, [&] {
      ChamferSizes[1] = 0.5 * U;
      DrawWheelBody(36, FadedColor(Purple, Pass), "Chamfer1", 11 * U, 9.5 * U, 8 * U - b.Width + 0.5 * U, 0);
    });
  });
}

void DividedSecond(int Pass, double U, int N) {
  const TBearingData& b = Bearings[EpicyclCarrierBearingB];
  const TColor c = FadedColor(BlendColor(3, 4, Red, Purple), Pass);
  AtZ(14.85 * U, [&] {
    ChamferSizes[2] = 2 * U;
    DrawSectorWheel(32, c, N, 41.8 * U, 13 * U, 8 * U, 0, Centre * U, 11 * U, 0, FadedColor(Navy, Pass), "Chamfer2");
  });
  AtPlanets(N, U, [&] {
    // The factors 0.99 and 1.01 push the ring slightly into the plate, so their surfaces overlap
    // and don't coincide.
    AtZ(0.99 * 17.475 * U, [&] {
      ChamferSizes[2] = 0.5 * U;
      DrawWheelBody(36, c, "Chamfer2", 1.01 * 11 * U, 9.5 * U, 8 * U - b.Width + 0.5 * U, 0);
    });
  });
}

void Build(double U, std::uint8_t FirstPass) {
  Block.Generate(EpicyclCarrierListCount);
  StartModelBuild();
  GLAlpha = 1.0;
  // Before the lists: pins, journals, collars and sleeves take the bearings' sizes.
  const TColor cage = BlendColor(3, 4, Cyan, Navy);
  // Both bearings get the same dimensions and differ only in kind: rollers for the one-sided
  // carrier, balls for the two both-sided ones. The frame functions repeat the width 0.45·11u, so
  // the two places have to change together.
  for (const auto& [bearing, kind] : {std::pair{EpicyclCarrierBearingA, BearingRollerLooseRib},
                                      std::pair{EpicyclCarrierBearingB, BearingRadialBall}})
    BuildModelBearing(Bearings[bearing], 0, 60, 11 * U, 0.505 * 11 * U, 0.45 * 11 * U, Navy, Navy,
                      Azure, cage, SkyBlue, kind, FirstPass);
  const auto list = [&](int List, auto Parts) { CompileList(Block, List, FirstPass, Parts); };
  list(EpicyclCarrierSunNarrow, [&](int pass) { Sun(pass, U, 10 * U); });
  list(EpicyclCarrierSunWide, [&](int pass) { Sun(pass, U, 20 * U); });
  list(EpicyclCarrierPlanetNarrow, [&](int pass) { Planet(pass, U, 11 * U, 10 * U); });
  list(EpicyclCarrierRingPlanet, [&](int pass) {
    Planet(pass, U, 11 * U, 20 * U);
    // The shoulder in the middle of the bore, 5u wide. The two bearings stand against its sides,
    // hence the 5u/2 in BothSidedFrame; its outer radius is 5% over the bore so that it joins the
    // wheel.
    DrawWheelBody(36, FadedColor(Blue, pass), "", 1.05 * 11 * U, 10 * U, 5 * U, 0);
  });
  list(EpicyclCarrierPinPlanet, [&](int pass) { PinPlanet(pass, U); });
  list(EpicyclCarrierRingNarrow, [&](int pass) { Ring(pass, U, 10 * U); });
  list(EpicyclCarrierRingWide, [&](int pass) { Ring(pass, U, 20 * U); });
  list(EpicyclCarrierGroovedPin, [&](int pass) { GroovedPin(pass, U); });
  list(EpicyclCarrierPin, [&](int pass) { Pin(pass, U); });
  list(EpicyclCarrierSnapRing, [&](int pass) { SnapRing(pass, U); });
  list(EpicyclCarrierSleeve, [&](int pass) { Sleeve(pass, U); });
  // n − 3 steps from the name for 3 planets to the next one for 4, so these pairs must stay
  // adjacent in the enum.
  for (const int n : {3, 4}) {
    list(EpicyclCarrierOneSided3 + n - 3, [&](int pass) { OneSided(pass, U, n); });
    list(EpicyclCarrierUndivided3 + n - 3, [&](int pass) { Undivided(pass, U, n); });
    list(EpicyclCarrierDividedFirst3 + n - 3, [&](int pass) { DividedFirst(pass, U, n); });
  }
  {
    // The braces limit the see-through setting to the two front halves, which are compiled inside
    // them.
    const TSeeThrough seeThrough(0.5);
    for (const int n : {3, 4}) list(EpicyclCarrierDividedSecond3 + n - 3, [&](int pass) { DividedSecond(pass, U, n); });
  }
  // Sideways the ring's rim of 50u decides. Along the axis it is the wide sun's shaft end at 10u +
  // 20u and the both-sided carriers' shaft end at −55u.
  SetModelBox({50 * U, 50 * U, 30 * U}, {-50 * U, -50 * U, -55 * U});
}

constexpr bool Assembly(int M) { return M == 2 || M == 5 || M == 8; }
// Assemblies show four planets. The overview, mode 9, gets 3 but never reads the number.
constexpr int PlanetsOf(int M) { return M % 3 == 0 ? 3 : 4; }

// What every frame of a mode group needs: sizes, angles, the swing, the planets.
struct TFrameDat {
  int M;
  double U;
  TEpicyclCarrierAngles A;
  TSwingStages W;
  int N;
  double Sun;
  // Rolling round a resting sun to place Phi turns a planet by (20/34 + 1)·Phi, 190.6° at 120°,
  // which keeps its teeth in mesh there. The other terms add the motion: 40° of carrier give
  // −63.5°, 40° of ring give 103.5°. All in degrees.
  double Planet(double Phi) const {
    constexpr double zs = SunTeeth, zp = PlanetTeeth, zr = RingTeeth;
    return (zs / zp + 1) * Phi + (1 - zr / zp) * A.Carrier + zr / zp * A.Ring;
  }
  // Phi is the planet's place on the carrier in degrees; Out moves it away from the main axis
  // beyond 27u.
  Vec3D PlanetAt(double Phi, double Out, double Z) const {
    const double a = (Phi + A.Carrier) * Deg;
    const double r = Centre * U + Out;
    return {r * std::cos(a), r * std::sin(a), Z};
  }
};

// In the assembly the sun, planets, bearings and snap rings move forward by different multiples of
// f, the pins and carrier go back together, and the ring stays. In modes 0 and 1 f is 0 and the
// same calls give the assembled gear.
void OneSidedFrame(const TFrameDat& F, TPose& Pose) {
  const double u = F.U;
  const double f = F.M == 2 ? F.W.F : 0.0;
  const double w = 0.45 * 11 * u;
  Pose.push_back(ListAt(EpicyclCarrierSunNarrow, {0, 0, 1.5 * f * 10 * u}, F.Sun));
  for (int k = 0; k < F.N; ++k) {
    const double phi = k * 360.0 / F.N;
    const double spin = F.Planet(phi);
    Pose.push_back(ListAt(EpicyclCarrierPlanetNarrow, F.PlanetAt(phi, 0, 3 * f * 10 * u), spin));
    // Bearing and snap ring in a frame flipped about x; their exploded shift stays along world +z.
    const double at = -(phi + F.A.Carrier) * Deg;
    // The half turn about x reverses y, so the place is given at the negative angle: a planet at
    // 90° is written as (0, −27u) and lands at (0, +27u). The same turn reverses the sense of
    // rotation, which is why the bearing's angles are negated.
    const Vec3D flipped{Centre * u * std::cos(at), Centre * u * std::sin(at), 0};
    TPlacement bearing = BearingAt(EpicyclCarrierBearingA, {0, 0, 3 * f * 10 * u}, (-phi - 180 - F.A.Carrier) * Deg,
                                   -(spin + 180) * Deg);
    bearing.Steps = {{TStepKind::Turn, {1, 0, 0}, 180}, {TStepKind::Move, flipped, 0}};
    Pose.push_back(bearing);
    TPlacement snap = ListAt(EpicyclCarrierSnapRing, {0, 0, 3.5 * f * 10 * u}, 0);
    // In the turned frame −z points to the front, so the ring ends up before the bearing's front
    // side. It turns with the carrier, not with the planet.
    snap.Steps = {{TStepKind::Turn, {1, 0, 0}, 180},
                  {TStepKind::Move, flipped, 0},
                  {TStepKind::Turn, {0, 0, 1}, 180 - phi - F.A.Carrier},
                  {TStepKind::Move, {0, 0, -(w / 2 + u / 2)}, 0}};
    Pose.push_back(snap);
    Pose.push_back(ListAt(EpicyclCarrierGroovedPin, F.PlanetAt(phi, 0, -2 * f * 10 * u), 0));
  }
  Pose.push_back(
      ListAt(F.N == 3 ? EpicyclCarrierOneSided3 : EpicyclCarrierOneSided4, {0, 0, -2 * f * 10 * u}, F.A.Carrier));
  Pose.push_back(ListAt(EpicyclCarrierRingNarrow, {0, 0, 0}, F.A.Ring));
}

// Stage 1 parts sun, pins, ring and carrier halves along the axis, stage 2 moves the planets
// outwards, and stage 3 draws bearings and sleeves out of the planets.
void BothSidedFrame(const TFrameDat& F, TPose& Pose) {
  const double u = F.U;
  const bool undivided = F.M < 6;
  const bool apart = Assembly(F.M);
  const double s1 = apart ? F.W.Stage1 : 0.0;
  const double s2 = apart ? F.W.Stage2 : 0.0;
  const double s3 = apart ? F.W.Stage3 : 0.0;
  // Must match the width Build gives the bearings. A pose makes no GL calls and doesn't consult
  // the built bearings.
  const double w = 0.45 * 11 * u;
  const double out = 1.5 * s2 * Centre * u;
  Pose.push_back(ListAt(EpicyclCarrierSunWide, {0, 0, 1.5 * s1 * 20 * u}, F.Sun));
  for (int k = 0; k < F.N; ++k) {
    const double phi = k * 360.0 / F.N;
    const double spin = F.Planet(phi);
    const double pin = (360 + phi + F.A.Carrier) * Deg;
    const double planet = (spin - 180) * Deg;
    Pose.push_back(
        ListAt(undivided ? EpicyclCarrierRingPlanet : EpicyclCarrierPinPlanet, F.PlanetAt(phi, out, 0), spin));
    for (const double side : {1.0, -1.0}) {
      // With w = 4.95u a ring planet's bearings are centred at ±4.975u, a pin planet's at
      // ±13.475u. The shift has the sign of the side, so each pair parts symmetrically.
      const double z = side * ((undivided ? 5 * u / 2 : 20 * u / 2 + u) + w / 2) + side * 0.75 * s3 * 20 * u;
      // Ring planets turn on their bearings' outer rings; pin planets in their inner rings.
      Pose.push_back(BearingAt(EpicyclCarrierBearingB, F.PlanetAt(phi, out, z), undivided ? pin : planet,
                               undivided ? planet : pin));
      if (!undivided) continue;
      // Half a bearing plus half a sleeve, 4.25u, puts the sleeve against the bearing; the factor
      // 1.01 leaves a hair's gap. The stage 3 shift comes on top of the bearing's own, which z
      // already contains.
      const double sleeve = side * 1.01 * (w / 2 + (8.5 * u - w) / 2) + side * 0.1 * s3 * 20 * u;
      Pose.push_back(ListAt(EpicyclCarrierSleeve, F.PlanetAt(phi, out, z + sleeve), phi + F.A.Carrier));
    }
    // Pins keep to the 27u circle and leave backwards, while their planets move outwards.
    if (undivided) Pose.push_back(ListAt(EpicyclCarrierPin, F.PlanetAt(phi, 0, -1.2 * s1 * 36 * u), 0));
  }
  const int n = F.N - 3;
  if (!undivided)
    Pose.push_back(ListAt(EpicyclCarrierDividedFirst3 + n, {0, 0, -1.5 * s1 * 20 * u}, F.A.Carrier));
  Pose.push_back(ListAt(EpicyclCarrierRingWide, {0, 0, -2 * s1 * 20 * u}, F.A.Ring));
  // Lists with see-through parts come last, so the parts behind them are already in the frame to
  // blend with.
  Pose.push_back(undivided ? ListAt(EpicyclCarrierUndivided3 + n, {0, 0, 0}, F.A.Carrier)
                           : ListAt(EpicyclCarrierDividedSecond3 + n, {0, 0, 0.5 * s1 * 20 * u}, F.A.Carrier));
}

// The six carriers at half size in two rows, turning and tumbling once per swing.
void OverviewFrame(const TFrameDat& F, TPose& Pose) {
  const auto add = [&](int List, int I, int J) {
    const double s = I == 0 ? 0.0 : 0.008;
    // Places are absolute and don't follow Scale: columns at x = −0.08, 0.002 and 0.092, rows at y
    // = ±0.04, three planets above four.
    TPlacement p = ListAt(List, {0.09 * I - 0.08 - s, 0.04 - 0.08 * J, 0}, 360 * F.W.F);
    p.Axis = {0, 1, 0};
    p.Steps = {{TStepKind::Scale, {0.5, 0.5, 0.5}, 0}, {TStepKind::Turn, {0, 0, 1}, F.A.Carrier}};
    Pose.push_back(p);
  };
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 2; ++j) {
      if (i == 0) add(EpicyclCarrierOneSided3 + j, i, j);
      if (i == 1) add(EpicyclCarrierUndivided3 + j, i, j);
      // The divided carrier is two lists at one place, and both need the same transform to look
      // like one body.
      if (i == 2) {
        add(EpicyclCarrierDividedFirst3 + j, i, j);
        add(EpicyclCarrierDividedSecond3 + j, i, j);
      }
    }
  }
}

}  // namespace

TEpicyclCarrierAngles EpicyclCarrierAngles(int Mode, int Variant, double Time) {
  const int m = GearboxModeIndex(Mode, EpicyclCarrierModeCount);
  // Exploded assemblies don't turn; only the swing moves them.
  if (Assembly(m)) return {};
  // The overview has no ring to drive, so its carriers turn under either variant.
  if (Variant == 21 && m != 9) return {0, 40 * Time};
  return {40 * Time, 0};
}

TPose EpicyclCarrierPose(int Mode, int Variant, double Time, double Swing, double Scale) {
  TFrameDat f{};
  f.M = GearboxModeIndex(Mode, EpicyclCarrierModeCount);
  f.U = Scale / 60.0;
  f.A = EpicyclCarrierAngles(f.M, Variant, Time);
  f.W = SwingStages(Swing);
  f.N = PlanetsOf(f.M);
  constexpr double q = static_cast<double>(RingTeeth) / SunTeeth;
  // The sun follows from the other two with q = 88/20 = 4.4: 40° of carrier with the ring held
  // turn it by 216°, 40° of ring with the carrier held by −176°.
  f.Sun = (q + 1) * f.A.Carrier - q * f.A.Ring;
  TPose pose;
  if (f.M < 3) {
    OneSidedFrame(f, pose);
  } else if (f.M < 9) {
    BothSidedFrame(f, pose);
  } else {
    OverviewFrame(f, pose);
  }
  // The whole frame is blended: the see-through webs and halves are drawn where they stand.
  for (TPlacement& p : pose) p.Blended = true;
  return pose;
}

void DrawGearboxEpicyclCarrier(std::uint8_t& BuildState, int Mode, int Variant, double Scale, double Time,
                               double Swing, std::string& Caption) {
  GearboxModeCount = EpicyclCarrierModeCount;
  const int m = GearboxModeIndex(Mode, EpicyclCarrierModeCount);
  const TModeName& name = ModeNames[m];
  // The English caption has neither title nor separator.
  Caption = " " + LangText("Planetenträger", "") + LangText(" - ", "") + LangText(name.German, name.English);
  const std::uint8_t firstPass = ModelFirstPass();
  if (BuildState == BuildStateCompile) {
    // Set before building, so the next frame draws the lists and doesn't compile them again.
    BuildState = BuildStateBuilt;
    Build(Scale / 60.0, firstPass);
  }
  // The window keeps normals renormalised throughout, so the overview's scale needs nothing more,
  // and switching it off afterwards would leave every later frame without it.
  if (m == 9) Gl().Enable(GL_NORMALIZE);
  DrawPose(Block, EpicyclCarrierPose(m, Variant, Time, Swing, Scale), Bearings);
  // Comes after DrawPose, so the frame that asks for deletion is still drawn from the lists.
  if (BuildState == BuildStateDelete) DeleteUnitLists(Block, Bearings);
}

const TListBlock& EpicyclCarrierLists() { return Block; }
std::vector<const TBearingData*> EpicyclCarrierBearings() {
  return {&Bearings[EpicyclCarrierBearingA], &Bearings[EpicyclCarrierBearingB]};
}

}  // namespace tavrix
