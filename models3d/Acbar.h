// The Acbar gear set (model id 31): an input shaft with an eccentric carries, on a bearing at each
// end of the eccentric, a double gear of 49 and 48 teeth; the 49 wheel rolls in a held internal
// gear of 51, the 48 wheel drives an internal gear of 50, the output, 1225 input turns to one. Two
// display modes: running, and the assembly coming apart.
//
// Call flow: DrawGearboxAcbar → AcbarPose (no GL) → at build state 0 the bearing, the four lists
// and the box → DrawPose → at build state 2 the lists go.
#pragma once

#include <cstdint>
#include <string>

#include "models3d/ModelUnit.h"

namespace tavrix {

inline constexpr int AcbarModeCount = 2;
inline constexpr int AcbarListCount = 4;

enum AcbarList : int { AcbarShaft, AcbarDoubleGear, AcbarHeldGear, AcbarOutputGear };

// Every list and bearing call of a frame in drawing order; the bearings' places are their centres.
TPose AcbarPose(int Mode, double Time, double Swing, double Scale);

void DrawGearboxAcbar(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                      double Swing);

// For the tests.
const TListBlock& AcbarLists();
std::vector<const TBearingData*> AcbarBearings();

}  // namespace tavrix
