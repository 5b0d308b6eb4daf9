// What a model entry shares with the 3D window: the build state's protocol values the window
// passes by reference, and the window's variables an entry writes or reads. The window defines
// these variables; an executable that links the models links the window, or defines them itself
// (the models' tests do).
#pragma once

#include <cstdint>

namespace tavrix {

extern int GearboxModeCount;           // written by every entry call; 0 before it
extern bool GearboxSupportsHiddenLine; // written by every entry call; false before it
extern bool HiddenLineMode;            // the hidden-line switch, read at build time

// GearboxBuildState: 0 compile the lists on this call, 1 the lists exist, 2 delete them after
// drawing on this call.
inline constexpr std::uint8_t BuildStateCompile = 0;
inline constexpr std::uint8_t BuildStateBuilt = 1;
inline constexpr std::uint8_t BuildStateDelete = 2;

}  // namespace tavrix
