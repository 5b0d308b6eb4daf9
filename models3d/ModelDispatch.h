// The models' side of the 3D window's dispatch: the table of every model id with its entry and
// variant, handed over at start-up with SetGearboxModels.
#pragma once

#include <span>

#include "engine3d/GearboxDispatch.h"

namespace tavrix {

std::span<const GearboxModelDat> GearboxModels();

}  // namespace tavrix
