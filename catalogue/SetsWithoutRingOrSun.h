// Planetary sets built without ring or sun gears, a planet split into three coaxial gears, and
// eccentric gearboxes: a plus set without suns, a double eccentric set and a circular translation.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 90 "Minusgetriebe_ohne_Hohlrad": a compound minus set whose idlers take the place of the
// ring (1-3: four, five and three planets; variant 3 turns its idlers aside), and from variant 4
// on a plus set made of a chain of idlers ending at an outer gear (4, 6) or in a ring (5).
void MinusSetWithoutRings(BuildContext& ctx);

// Example 100 "Dreigeteilter_Planet": three planets of three coaxial gears each, between central
// gears that are external wheels or rings by variant (1-4); 1 and 2 name 3D models 45 and 46.
void TriplePlanet(BuildContext& ctx);

// Example 130: "Plusgetriebe_ohne_Sonnen" (1-4, a plus set on an eccentric shaft; 4 with a belt
// for its second stage), "Doppelexzentergetriebe" (5, 6, ratio ±1000 in the title) and
// "Kreisschiebung" (7, 8, a circular translation whose pinion the slider 0..8 shrinks; 7 with
// the pinion on the eccentric, 8 with the ring). Any other variant leaves the model empty.
void EccentricGearboxes(BuildContext& ctx);

}  // namespace tavrix
