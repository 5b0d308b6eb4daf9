// The cage of a rolling bearing, the fourth of its lists, built in the bearing's frame with rolling
// element k at the angle 2πk/N on the pitch circle.
//
// Kinds 0 to 5 get a shell cage: two thin cylindrical sheets 0.35·r either side of the pitch
// circle with a pocket per element (rectangular windows for rollers, a ring round each ball for the
// radial ball bearing, round holes in a sheet turned flat for the axial one). Kind 6 gets a disc
// cage: a flat ring in the middle plane that grips the rollers from outside.
#pragma once

#include <cstdint>

#include "engine3d/jvOpenGL.h"
#include "engine3d/jvOpenGlBearing.h"
#include "foundation/Types.h"

namespace tavrix {

// Facets a shell cage is built with at most; finer steps would only grow its point lists.
inline constexpr int MaxCageFacets = 3600;

// Sizes after the axial bearing's exchange; Pass 0 draws in faded colours, 1 filled (with the disc
// cage's grey markers). No elements, or elements that fill the inner sheet's circumference, give
// a shell cage no geometry.
void BuildBearingCage(const TBearingSizes& Sizes, std::uint8_t Kind, int Facets, TColor CageColor, int Pass);
void BuildShellCage(const TBearingSizes& Sizes, std::uint8_t Kind, int Facets, TColor CageColor, int Pass);
void BuildDiscCage(const TBearingSizes& Sizes, TColor CageColor, int Pass);

// The axial bearing's turn of the shell: the radial offset from the pitch circle becomes height and
// the axial position a radial offset.
Vec3D CageToAxial(const Vec3D& V, double PitchRadius);

}  // namespace tavrix
