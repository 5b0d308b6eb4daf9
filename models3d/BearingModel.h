// The bearing model of the 3D window: one full-complement cylindrical roller bearing with a disc
// cage, the inner ring turning (model id 11, variant 1) or the outer ring (model id 12, variant 2),
// cage and rollers rolling without sliding, in five display modes: whole, the inner ring
// translucent, the outer ring stippled, the rollers stippled, the cage alone.
//
// Call flow: the window's frame → DrawBearingModel → at build state 0 BuildBearingLists and the
// bounding box → every frame DrawBearing with the mode's mask → at build state 2 the lists go.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine3d/jvOpenGlBearing.h"

namespace tavrix {

inline constexpr int BearingModelModeCount = 5;

// The mask of display mode Mode mod 5; a negative Mode draws the whole bearing.
std::string_view BearingModelMask(int Mode);

// The model entry, in the window's variant form. Scale sets the size (outer radius 0.85·Scale),
// Time is the driven ring's angle in radians, Swing is not used: the model has no exploded view.
void DrawBearingModel(std::uint8_t& BuildState, int Mode, int Variant, double Scale, double Time, double Swing,
                      std::string& Caption);

// The model's bearing record, for the tests.
const TBearingData& BearingModelRecord();

}  // namespace tavrix
