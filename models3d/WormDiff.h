// The worm-gear differential (model id 72): an input bevel pinion drives the ring gear on the case;
// the case carries two worms parallel to the main axis on opposite sides and one throated worm
// wheel between them on a pin across the case, so the wheel couples the worms; each worm's spur
// gear drives the spur gear of one output axle. The animation swings the axles' speed split while
// their mean follows the case. Three display modes: everything with a see-through case, the gear
// set, and the gear set pulled apart.
//
// Call flow: DrawGearboxWormDiff → WormDiffPose (no GL) → at build state 0 the six lists and the
// box → DrawPose, the case blended → at build state 2 the lists go.
#pragma once

#include <cstdint>
#include <string>

#include "models3d/ModelUnit.h"

namespace tavrix {

inline constexpr int WormDiffModeCount = 3;
inline constexpr int WormDiffListCount = 6;

enum WormDiffList : int {
  WormDiffWheel,
  WormDiffWorm,
  WormDiffAxleGear,
  WormDiffPinion,
  WormDiffRingGear,
  WormDiffCase,
};

// Angles about the main axis (+z), degrees: the case and the two axles.
struct TWormDiffAngles {
  double Case = 0;
  double Axle1 = 0;
  double Axle2 = 0;
};
TWormDiffAngles WormDiffAngles(int Mode, double Time);

// Every list call of a frame in drawing order. Pinion and ring gear stand where the ring gear's end
// heights from the last build put them.
TPose WormDiffPose(int Mode, double Time, double Swing, double Scale);

void DrawGearboxWormDiff(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                         double Swing);

// For the tests.
const TListBlock& WormDiffLists();

}  // namespace tavrix
