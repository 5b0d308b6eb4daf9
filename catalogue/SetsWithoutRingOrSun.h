// Planetary sets built without ring or sun gears, and a planet split into three coaxial gears.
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

}  // namespace tavrix
