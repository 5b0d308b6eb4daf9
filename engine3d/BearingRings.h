// The rings of a rolling bearing: each ring's section as a closed outline in the meridian plane,
// per bearing kind, and the revolving of a section about the bearing axis with one marked facet.
//
// A section starts with a reference point inside it; the outline follows. A band (the segment from
// an outline point to the next) whose outer side looks towards the reference point, such as the
// side wall of a rib, carries the sign −1 so that its normals still point out of the material.
#pragma once

#include <array>
#include <cstdint>

#include "engine3d/jvOpenGlBearing.h"
#include "foundation/Types.h"

namespace tavrix {

struct TMeridianPoint {
  double R = 0.0;  // from the bearing axis
  double Z = 0.0;  // along it
};

inline constexpr int MaxRingProfilePoints = 50;  // reference point included

struct TRingProfile {
  int Last = 0;  // outline points 1..Last; point 0 is the reference point
  std::array<TMeridianPoint, MaxRingProfilePoints> P{};
  std::array<double, MaxRingProfilePoints> BandSign{};  // band i runs from P[i] to P[i + 1]
};

enum class TBearingRing { Inner, Outer, LooseRib };

// The section of one ring (the loose rib ring exists only for kind 5; other kinds give an empty
// profile for it). The axial bearing's rings are washers: their depth becomes height above the
// bottom plane or below the top plane, the axial position a radius.
TRingProfile BearingRingProfile(TBearingRing Ring, std::uint8_t Kind, const TBearingSizes& Sizes);

// The section turned about z in Facets steps, normals away from the reference point (times the
// band's sign). One facet, from H·2π/Facets to (H + 1)·2π/Facets with H = Round(Facets/2), is in
// the half-way mix of MarkColor and BodyColor; MarkColor $010203 marks nothing. Colours are faded
// for Pass 0. Fewer than one facet draws nothing.
void RevolveProfile(const TRingProfile& Profile, int Facets, TColor BodyColor, TColor MarkColor, int Pass);

}  // namespace tavrix
