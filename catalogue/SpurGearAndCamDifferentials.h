// Spur-gear and cam differentials: more sets that split one input between two outputs, with step
// planets between two rings, meshing planet pairs, an eccentric with a pin-and-hole coupling, an
// eccentric shaft as an output, and cams with rollers. In each the input turns at 1 and the slider
// sets the split between the outputs.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 455 "Stirnraddifferenzial_Stufenplaneten_1": step planets whose two gears mesh with each
// other; the carrier drives two ring gears.
void StepPlanetRingDifferential(BuildContext& ctx);

// Example 460 "Stirnraddifferenzial_2": meshing planet pairs with step planets; the carrier drives
// two ring gears. Variants 1 and 2 differ in the second ring's module and the step planets.
void RingGearDifferential(BuildContext& ctx);

// Example 465 "Stirnraddifferenzial_3": a simple set and a set with meshing planet pairs on one
// carrier, coupled through their ring gears; the carrier drives the two suns.
void SunGearDifferential(BuildContext& ctx);

// Example 470 "Stirnraddifferenzial_4": an eccentric set whose disk with holes drives a ring gear
// and a sun gear.
void EccentricDiskDifferential(BuildContext& ctx);

// Example 475 "Stirnraddifferenzial_5": the carrier drives a sun gear and, through cranks on the
// planets and a coupling plate, an eccentric shaft.
void EccentricShaftDifferential(BuildContext& ctx);

// Example 477 "Kurvenscheibendifferenzial": an inner and an outer cam with rollers in a cage;
// variants 1 to 3 differ in the lobe counts.
void CamDifferential(BuildContext& ctx);

}  // namespace tavrix
