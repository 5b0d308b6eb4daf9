// The pencil sharpener, whose helical cutters run as planets round the pencil, and James Watt's
// open planetary trains, whose planets swing on connecting rods instead of turning round.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 163 "Bleistiftspitzmaschine": two helical cutters as planets in a ring gear round the
// pencil (variant 1 only).
void PencilSharpener(BuildContext& ctx);

// Example 170 "James_Watt": two sun-and-planet units side by side, each planet fixed to a rod
// whose end slides on a straight guide; suns in variants 1 and 2, ring gears in 3 and 4.
void OpenPlanetaryTrains(BuildContext& ctx);

}  // namespace tavrix
