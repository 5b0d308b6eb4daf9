// The Stoeckicht planetary gear (model id 1): a double-helical sun, three planets and a ring divided
// into two halves held by an outer toothed coupling; the ring is held, the sun drives, the carrier
// (divided into two side plates, or undivided with three webs) is the output. Seven display
// modes: the wheel set alone, the two assemblies, everything (once with the plates see-through),
// and the carrier in its two forms.
//
// Call flow: DrawGearboxStoeckicht → StoeckichtPose (no GL) → at build state 0 the nine lists and
// the box → DrawPose → at build state 2 the lists go.
#pragma once

#include <cstdint>
#include <string>

#include "models3d/ModelUnit.h"

namespace tavrix {

inline constexpr int StoeckichtModeCount = 7;
inline constexpr int StoeckichtListCount = 9;

// The lists, by what they hold.
enum StoeckichtList : int {
  StoeckichtSun,
  StoeckichtPlanet,
  StoeckichtLeftRing,
  StoeckichtRightRing,
  StoeckichtSleeve,
  StoeckichtCap,
  StoeckichtWeb,
  StoeckichtFrontPlate,
  StoeckichtRearPlate,
};

inline constexpr int StoeckichtSunTeeth = 22;
inline constexpr int StoeckichtPlanetTeeth = 65;
inline constexpr int StoeckichtRingTeeth = 2 * StoeckichtPlanetTeeth + StoeckichtSunTeeth;

// Sizes at Scale, in model units.
struct TStoeckichtSizes {
  double U = 0;       // normal module, Scale/120
  double SunR = 0;    // pitch radii
  double PlanetR = 0;
  double RingR = 0;
  double Centre = 0;  // sun to planet
  double L = 0;       // face width of one half; the step of the exploded views
};
TStoeckichtSizes StoeckichtSizes(double Scale);

// Every list call of a frame in drawing order.
TPose StoeckichtPose(int Mode, double Time, double Swing, double Scale);

void DrawGearboxStoeckicht(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                           double Swing);

// The unit's list block, for the tests.
const TListBlock& StoeckichtLists();

}  // namespace tavrix
