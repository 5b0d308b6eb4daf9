// The mixer gear (model id 1030): a pinion on a horizontal shaft drives a bevel crown carrying the
// sun of a spur planetary stage (ring fixed, three planets); its carrier turns the sun of a second
// stage of cone wheels (ring fixed), whose three planets stand on tilted axes; the first carries a
// beater of three wire loops inside a see-through bowl. Mode 0 runs the drive; mode 1 runs it ten
// times slower while the assembly opens and closes with the swing.
//
// Call flow: DrawGearboxMixer → the second stage's cone distance (a search) → MixerPose (no GL) →
// at build state 0 the ten lists and the box → DrawPose, the bowl blended last → at build state 2
// the lists go.
#pragma once

#include <cstdint>
#include <string>

#include "models3d/ModelUnit.h"

namespace tavrix {

inline constexpr int MixerModeCount = 2;
inline constexpr int MixerListCount = 10;

enum MixerList : int {
  MixerPinion,       // with its shaft
  MixerCrownSun,     // first-stage sun, its hub, the crown and its spider
  MixerPlanet1,      // first-stage planet with its pin
  MixerRing1,
  MixerCarrier,      // first-stage carrier with its output shaft
  MixerSun2,
  MixerPlanet2,
  MixerRing2,
  MixerBeater,
  MixerBowl,
};

// The second stage's cone distance D, found among 1001 candidates, and its angles (radians).
struct TMixerCone {
  int Candidate = 0;
  double D = 0;
  double Alpha1 = 0;  // sun's cone angle
  double Alpha2 = 0;  // planet's cone angle
  double Sigma = 0;   // tilt of the planet axes, Alpha1 + Alpha2
};
TMixerCone MixerCone(double U);

// The first-stage carrier's angle K of a mode at Time, degrees.
double MixerDrive(int Mode, double Time);

// Every list call of a frame in drawing order; the bowl blended.
TPose MixerPose(int Mode, double Time, double Swing, double Scale);

void DrawGearboxMixer(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                      double Swing);

// For the tests.
const TListBlock& MixerLists();

}  // namespace tavrix
