// Example definitions of the basic planetary set and simple planet arrangements: the set in its
// three operating modes, a fixed-axle stage driving a planetary stage, unequal and paired planet
// spacing, and planets in series.
#pragma once

#include "catalogue/BuilderRoutines.h"

namespace tavrix {

// Example 10: sun, planets and ring with the carrier, the ring or the sun fixed (variants 1-3);
// the slider trades sun teeth for planet teeth and fits the most planets the set can hold.
void BasicPlanetarySet(BuildContext& ctx);

// Example 15: a fixed-axle stage whose ring drives the sun of a planetary stage, with the overall
// ratio and an efficiency estimate in the title; the slider changes the first stage's planets.
void FixedAxleAndPlanetaryStage(BuildContext& ctx);

// Example 20: planets spaced unequally on whole mesh steps (variant 1) or in pairs (variant 2).
void UnequallySpacedPlanets(BuildContext& ctx);

// Example 50: two planets in series between sun and ring, in line (variant 1) or turned out of
// line (variant 2).
void PlanetsInSeries(BuildContext& ctx);

}  // namespace tavrix
