// The Torsen T1 differential (model id 71): an input bevel pinion drives the ring gear on the
// case; the case carries three pairs of crossed-helical element gears whose end spur gears mesh
// with each other, and each element meshes with one of the two helical side gears on the output
// axles. The animation swings the axles' speed split while their mean follows the case. Three
// display modes: everything with a see-through case, the gear set with its friction rings, and the
// parts pulled apart.
//
// Call flow: DrawGearboxTorsen → TorsenPose (no GL) → at build state 0 the eight lists and the box
// → DrawPose, the case blended → at build state 2 the lists go.
#pragma once

#include <cstdint>
#include <string>

#include "models3d/ModelUnit.h"

namespace tavrix {

inline constexpr int TorsenModeCount = 3;
inline constexpr int TorsenListCount = 8;

enum TorsenList : int {
  TorsenSideGear,
  TorsenElement,
  TorsenBolt,
  TorsenThinRing,
  TorsenThickRing,
  TorsenCase,
  TorsenPinion,
  TorsenRingGear,
};

inline constexpr int TorsenSideTeeth = 15;
inline constexpr int TorsenElementTeeth = 9;
inline constexpr int TorsenPinionTeeth = 11;
inline constexpr int TorsenRingTeeth = 37;

// Angles about the main axis (+z), degrees: the case (with ring gear and element pairs) and the two
// side gears.
struct TTorsenAngles {
  double Case = 0;
  double Side1 = 0;
  double Side2 = 0;
};
TTorsenAngles TorsenAngles(int Mode, double Time);

// Every list call of a frame in drawing order. The pinion and the ring gear stand against the ring
// gear's small end as the last build left it.
TPose TorsenPose(int Mode, double Time, double Swing, double Scale);

void DrawGearboxTorsen(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                       double Swing);

// For the tests.
const TListBlock& TorsenLists();

}  // namespace tavrix
