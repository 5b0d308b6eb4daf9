// The models' side of the 3D window's dispatch: every model entry by the name the window's table
// gives it (GearboxDispatch.h), handed over at start-up with SetGearboxEntries.
#pragma once

#include <vector>

#include "engine3d/GearboxDispatch.h"

namespace tavrix {

std::vector<GearboxEntryDat> GearboxModelEntries();

}  // namespace tavrix
