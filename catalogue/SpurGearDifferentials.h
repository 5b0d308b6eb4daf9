// Spur-gear differentials: sets of spur gears that split one input between two outputs. In each
// the slider fixes one output's speed and the other follows, so one end of its travel holds one
// output, the middle turns both alike and the other end holds the other output.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 440 "Stirnraddifferenzial_Stufenplaneten": step planets; the carrier drives the sun and
// the ring.
void StepPlanetDifferential(BuildContext& ctx);

// Example 445 "Stirnraddifferenzial_1": pairs of meshing planets; the ring drives the sun and the
// carrier. Variants 1 and 2 differ in the inner planets' teeth.
void PlanetPairDifferential(BuildContext& ctx);

// Example 450 "Stirnraddifferenzial_Torsen_T2": the Torsen T-2 principle (1, 2) and its use in a
// motorcycle with side car (3), the lightweight differential (4) and the chain differential (5).
void TorsenDifferentials(BuildContext& ctx);

}  // namespace tavrix
