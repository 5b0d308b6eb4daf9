// The wheel-hub drive: seven lists and two bearing records, module u = Scale/80 (pitch radius
// z·u/2); the input angle θ = 360·Time, carrier 1 and sun 2 at J = 19/151·θ.
#include "models3d/TravelDrive.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine3d/PartParams.h"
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

constexpr TModeName Title{"Radnabengetriebe", "Planetary gear for wheel hubs (with inner power split)"};
constexpr std::array<TModeName, TravelDriveModeCount> ModeNames{{{"", ""}, {"", ""}, {"Montage", "Assembly"}}};
static_assert(ModeNames.size() == TravelDriveModeCount);

constexpr int Sun1Teeth = 19, Planet1Teeth = 44, RingTeeth = 107, Sun2Teeth = 25, Planet2Teeth = 41;
// Both stages run in the same ring, so each must satisfy sun + 2·planet = ring: 19 + 88 = 107 and
// 25 + 82 = 107. Changed tooth counts that break this stop the compilation.
static_assert(Sun1Teeth + 2 * Planet1Teeth == RingTeeth && Sun2Teeth + 2 * Planet2Teeth == RingTeeth);
constexpr int Planets1 = 3, Planets2 = 4;
// Half the sum of the meshing teeth: (19 + 44)/2 = 31.5 and (25 + 41)/2 = 33. No assertion ties
// them to the counts, so they have to be changed by hand.
constexpr double Centre1 = 31.5, Centre2 = 33;  // in u

TListBlock Block;
// One record per bearing type, drawn many times: A once in each of the three first-stage planets,
// B twice in each of the four second-stage planets.
std::array<TBearingData, 2> Bearings;

// Straight teeth of module u in the colours of DrawGearWheel.
void Wheel(int Pass, double U, TColor Colour, TColor Marker, int Teeth, double Rim, double Width, double Phase) {
  const TColor c = FadedColor(Colour, Pass);
  const TColor m = FadedColor(Marker, Pass);
  BuildGearWheel(1, 1, c, Teeth, Teeth * U / 2, 0, Rim, U, Width, Phase, c, m, c, c, m, "", "");
}

// A sun's teeth face its planets' gaps: half a pitch more when the planets' count is odd.
double SunPhase(int SunTeeth, int PlanetTeeth) { return Pi + (PlanetTeeth % 2) * Pi / SunTeeth; }

void Sun1(int Pass, double U) {
  // Planet 1 has 44 teeth, an even number, so the phase stays π. Sun 2, whose planets have 41,
  // gets a further π/25, or 7.2°.
  Wheel(Pass, U, Yellow, Copper, Sun1Teeth, 0, 8 * U, SunPhase(Sun1Teeth, Planet1Teeth));
  AtZ(-22.5 * U, [&] {
    // ChamferSizes is shared by all the parts, and the "Chamfer1" option reads slot 1, so each
    // part sets its slots just before drawing.
    ChamferSizes[1] = 0.5 * U;
    DrawShaft2(38, FadedColor(Yellow, Pass), FadedColor(Copper, Pass), 5.5 * U, 45 * U, "Chamfer1");
  });
}

void Planet2(int Pass, double U) {
  AtZ(-18.5 * U, [&] {
    Wheel(Pass, U, Navy, Teal, Planet2Teeth, 15.5 * U, 15 * U, Pi);
    // The rib in the bore, 3u wide, covers −20u to −17u. The wheel's two bearings, 6u wide at −23u
    // and −14u, rest against it from both sides.
    DrawWheelBody(82, FadedColor(Navy, Pass), "", 15.5 * U, 13.5625 * U, 3 * U, Pi);
  });
}

// Pins with their collars on the carrier's hole circle; the collar reaches to the bearing's cage.
void Pins(int Pass, double U, TColor Colour, int Count, double HoleCircle, double PinRadius, const TBearingData& B,
          double CollarWidth, double CollarZ, double PinLength, double PinZ) {
  const TColor c = FadedColor(Colour, Pass);
  for (int k = 0; k < Count; ++k) {
    // The first pin stands at 180°, and so does the carrier's sector pattern; the poses make up
    // for it by turning the carriers half a turn.
    const double a = Pi + k * 2 * Pi / Count;
    const double x = HoleCircle * U * std::cos(a);
    const double y = HoleCircle * U * std::sin(a);
    AtPoint({x, y, CollarZ * U}, [&] {
      ChamferSizes[1] = -U;
      ChamferSizes[2] = 0.1 * U;
      // The bearing's radii are already in model units and are not multiplied by U, unlike the
      // other sizes given to this function.
      DrawWheelBody(32, c, "Chamfer1, Chamfer2", B.PitchRadius - B.ElementRadius, PinRadius * U, CollarWidth * U, Pi);
    });
    AtPoint({x, y, PinZ * U}, [&] {
      // Both slots are set again for the pin, since the collar has just left −U in slot 1; the
      // next collar likewise replaces these values.
      ChamferSizes[1] = 0.1 * U;
      ChamferSizes[2] = 0.1 * U;
      DrawShaft(32, c, "Chamfer1, Chamfer2", PinRadius * U, PinLength * U);
    });
  }
}

void Carrier1(int Pass, double U) {
  const TColor steel = FadedColor(SteelBlue, Pass);
  AtZ(-6.8 * U, [&] {
    ChamferSizes[1] = 0.5 * U;
    DrawSectorWheel(16, steel, Planets1, 48.15 * U, 17.5 * U, 4.2 * U, Pi, Centre1 * U, 8 * U, 0,
                    FadedColor(Maroon, Pass), "Chamfer1, LightWeight");
  });
  // In u: the plate spans −8.9 to −4.7, and the collar fills −4.7 to −4.0, up to the planet and
  // bearing that start at −4. The pin runs from −9.0 to 4.4 and so passes right through the
  // planet.
  Pins(Pass, U, SteelBlue, Planets1, Centre1, 8, Bearings[TravelDriveBearingA], 0.7, -4.35, 13.4, -2.3);
  AtZ(-7.78 * U, [&] {
    // The rim at 17.5u lies outside the pitch radius of 12.5u, so these are inward teeth that hold
    // sun 2. The pose sets carrier and sun half a turn apart, which is 12.5 pitches of 14.4°, so
    // the same phase for both puts teeth into gaps.
    BuildGearWheel(1, 1, steel, Sun2Teeth, Sun2Teeth * U / 2, 0, 17.5 * U, U, 7.56 * U,
                   SunPhase(Sun2Teeth, Planet2Teeth), steel, steel, steel, steel, steel, "", "");
  });
}

void Carrier2(int Pass, double U) {
  const TColor lavender = FadedColor(Lavender, Pass);
  AtZ(-31.25 * U, [&] {
    ChamferSizes[1] = 0.5 * U;
    DrawSectorWheel(16, lavender, Planets2, 45.475 * U, 15.5 * U, 7.5 * U, Pi, Centre2 * U, 7.75 * U, 0,
                    FadedColor(Maroon, Pass), "Chamfer1");
  });
  // The same stacking as on carrier 1: the plate ends at −27.5u, and the collar of 1.5u reaches
  // −26u, where the lower bearing begins. The pin goes on to −10.6u to carry both bearings.
  Pins(Pass, U, Lavender, Planets2, Centre2, 7.75, Bearings[TravelDriveBearingB], 1.5, -26.75, 24.5,
       -22.85);
  AtZ(-46.25 * U, [&] {
    RibsData = {.Count = 4,
                .Height = 15.75 * U,
                .StartAngle = Pi / 4,
                .LowerLength = 2 * U,
                .UpperLength = 10 * U,
                .InnerWidth = 5 * U,
                .OuterWidth = 5 * U,
                .Color = lavender};
    ChamferSizes[1] = 0.5 * U;
    ChamferSizes[2] = -1.25 * U;
    DrawWheelBody(60, lavender, "Chamfer1, Chamfer2, Ribbing1", 22.5 * U, 15.5 * U, 22.5 * U, Pi);
  });
}

void Build(double U, std::uint8_t FirstPass) {
  Block.Generate(TravelDriveListCount);
  StartModelBuild();
  // Before the lists: the pin collars reach to the bearings' cages.
  const TColor cage = BlendColor(3, 4, Cyan, Navy);
  BuildModelBearing(Bearings[TravelDriveBearingA], 0, 60, 16 * U, 8 * U, 8 * U, Navy, Navy, Azure, cage,
                    SkyBlue, BearingRollerLooseRib, FirstPass);
  BuildModelBearing(Bearings[TravelDriveBearingB], 0, 60, 15.5 * U, 7.75 * U, 6 * U, Blue, Blue, Azure,
                    cage, SkyBlue, BearingRadialBall, FirstPass);
  CompileList(Block, TravelDriveSun1, FirstPass, [&](int pass) { Sun1(pass, U); });
  CompileList(Block, TravelDrivePlanet1, FirstPass,
              [&](int pass) { Wheel(pass, U, Blue, Cyan, Planet1Teeth, 16 * U, 8 * U, Pi); });
  CompileList(Block, TravelDriveRing, FirstPass, [&](int pass) {
    // At −11u with a width of 30u the ring covers −26u to 4u, which takes in the planets of both
    // stages.
    AtZ(-11 * U, [&] { Wheel(pass, U, Red, Purple, RingTeeth, 59.5 * U, 30 * U, Pi); });
  });
  CompileList(Block, TravelDriveSun2, FirstPass, [&](int pass) {
    AtZ(-15.7 * U, [&] {
      // The bore of 6.5u leaves room for sun 1's shaft of 5.5u, which runs through this wheel at
      // another speed.
      Wheel(pass, U, Teal, Navy, Sun2Teeth, 6.5 * U, 20.6 * U, SunPhase(Sun2Teeth, Planet2Teeth));
    });
  });
  CompileList(Block, TravelDrivePlanet2, FirstPass, [&](int pass) { Planet2(pass, U); });
  {
    // Covers both carriers' lists and ends with the braces; the pose decides separately, through
    // blend, when the carriers are drawn blended.
    const TSeeThrough seeThrough(0.5);
    CompileList(Block, TravelDriveCarrier1, FirstPass, [&](int pass) { Carrier1(pass, U); });
    CompileList(Block, TravelDriveCarrier2, FirstPass, [&](int pass) { Carrier2(pass, U); });
  }
  SetModelBox({59.5 * U, 59.5 * U, 4 * U}, {-59.5 * U, -59.5 * U, -58 * U});
}

}  // namespace

TPose TravelDrivePose(int Mode, double Time, double Swing, double Scale) {
  const int m = GearboxModeIndex(Mode, TravelDriveModeCount);
  const double u = Scale / 80.0;
  const double L = 45 * u;
  const TSwingStages w = m == 2 ? SwingStages(Swing) : TSwingStages{};
  const double theta = m == 2 ? 0.0 : 360.0 * Time;
  // Follows from the ring turning alike in both stages: J + 19/107·(J − θ) = −25/107·J, with
  // carrier 2 at rest. For θ = 151° this gives J = 19°.
  const double J = theta * Sun1Teeth / (RingTeeth + Sun1Teeth + Sun2Teeth);
  const bool blend = m == 1;
  TPose pose;
  pose.push_back({TravelDriveSun1, {0, 0, 2.25 * L * w.Stage1}, theta});
  for (int i = 0; i < Planets1; ++i) {
    // Positions need radians and so use Deg, while J, theta and the spins stay in degrees for the
    // placements.
    const double a = (J + i * 120) * Deg;
    const double x = Centre1 * u * std::cos(a);
    const double y = Centre1 * u * std::sin(a);
    // The planet turns with the carrier and rolls on sun 1. With θ = 151° and J = 19° it is 19 −
    // 19/44·132 = −38°.
    const double spin = J + static_cast<double>(Sun1Teeth) / Planet1Teeth * (J - theta);
    pose.push_back({TravelDrivePlanet1, {x, y, 1.75 * L * w.Stage1}, spin});
    // The outer ring's constant is −90 in radians: it only shifts the marked facet.
    pose.push_back(BearingAt(TravelDriveBearingA, {x, y, 2 * L * w.Stage1}, J * Deg, spin * Deg - 90));
  }
  // For the same θ this is 19 − 19/107·132 ≈ −4.4°, equal to −25/107·19°: the ring, the output,
  // turns slowly against the input.
  pose.push_back({TravelDriveRing, {0, 0, 0}, J + static_cast<double>(Sun1Teeth) / RingTeeth * (J - theta)});
  pose.push_back({TravelDriveSun2, {0, 0, 1.35 * L * w.Stage2}, J});
  // Carrier 2 stands still, so the planets simply turn against sun 2 in the ratio of the teeth,
  // 25/41.
  const double spin2 = -static_cast<double>(Sun2Teeth) / Planet2Teeth * J;
  for (int i = 0; i < Planets2; ++i) {
    const double a = i * 90 * Deg;
    const double x = Centre2 * u * std::cos(a);
    const double y = Centre2 * u * std::sin(a);
    // A planet is moved to its place without being turned to face the sun, so the mesh differs
    // from place to place. Planets 0 and 2 need half a pitch, 180/41 ≈ 4.4°; without it they would
    // meet the sun tooth on tooth.
    const double half = i % 2 == 0 ? 180.0 / Planet2Teeth : 0.0;
    pose.push_back({TravelDrivePlanet2, {x, y, L * w.Stage2}, spin2 + half});
    for (int j = 0; j < 2; ++j) {
      // Pulled apart, the two bearings travel 0.8·L and 1.2·L while their wheel travels L, so one
      // comes out on each side of it.
      const double z = (j == 0 ? -23 : -14) * u + (0.8 + 0.4 * j) * L * w.Stage2;
      // The inner ring stays at 0 with the fixed carrier; the outer one turns with the planet.
      // These angles are in radians, unlike those of the list placements.
      pose.push_back(BearingAt(TravelDriveBearingB, {x, y, z}, 0, (-90 + spin2) * Deg));
    }
  }
  // The extra 180° puts the first pin, built at 180°, under planet 0 at angle J. The carriers come
  // last so that in mode 1 they blend over wheels already drawn.
  pose.push_back({TravelDriveCarrier1, {0, 0, 1.5 * L * w.Stage1}, J + 180, {0, 0, 1}, blend});
  pose.push_back({TravelDriveCarrier2, {0, 0, -0.5 * L * w.Stage2}, 180, {0, 0, 1}, blend});
  return pose;
}

void DrawGearboxTravelDrive(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                            double Swing) {
  GearboxModeCount = TravelDriveModeCount;
  const int m = GearboxModeIndex(Mode, TravelDriveModeCount);
  Caption = GearboxCaption(Title, ModeNames[m]);
  const std::uint8_t firstPass = ModelFirstPass();
  if (BuildState == BuildStateCompile) {
    BuildState = BuildStateBuilt;
    // The divisor 80 appears here and in TravelDrivePose; the two have to agree, or the parts
    // would not fit their positions.
    Build(Scale / 80.0, firstPass);
  }
  DrawPose(Block, TravelDrivePose(m, Time, Swing, Scale), Bearings);
  // Goes through DeleteUnitLists because the bearings have to be released along with the block,
  // and only after the frame has been drawn.
  if (BuildState == BuildStateDelete) DeleteUnitLists(Block, Bearings);
}

const TListBlock& TravelDriveLists() { return Block; }
std::vector<const TBearingData*> TravelDriveBearings() {
  return {&Bearings[TravelDriveBearingA], &Bearings[TravelDriveBearingB]};
}

}  // namespace tavrix
