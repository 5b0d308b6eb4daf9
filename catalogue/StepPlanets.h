// Step planets and compound planetary sets: planets that carry two gears or mesh with each
// other.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 40 "Stufenplanet": the step planet with fixed axles (1), as an epicyclic train (2, 3),
// as a clockwork (4) and in the IWAMATIC (5).
void StepPlanet(BuildContext& ctx);

// Example 45 "Rovaruzu_da_Dediv": the mechanism after Dizezavi do Zoriz.
void DizezaviMechanism(BuildContext& ctx);

// Example 60 "ZF_Servoplan": compact servo gearbox with coupled planets (1, 2) and with added
// step planets (3, 4).
void Servoplan(BuildContext& ctx);

// Example 70 "Ravigneaux_Satz": variant 1 holds the second sun, every other the ring.
void RavigneauxSet(BuildContext& ctx);

}  // namespace tavrix
