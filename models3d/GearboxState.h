// The build state's three values, as the 3D window (drawOpenGL.h, which owns GearboxBuildState and
// the variables an entry writes) passes them to a model entry.
#pragma once

#include <cstdint>

#include "engine3d/drawOpenGL.h"

namespace tavrix {

inline constexpr std::uint8_t BuildStateCompile = 0;  // compile the lists on this call
inline constexpr std::uint8_t BuildStateBuilt = 1;    // the lists exist
inline constexpr std::uint8_t BuildStateDelete = 2;   // draw, then delete the lists

}  // namespace tavrix
