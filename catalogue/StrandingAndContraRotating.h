// A stranding machine whose reels a belt variator turns back against the rotor, and gear trains
// that drive two propellers (or a generator's two rotors) in opposite directions.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 435 "Verseilmaschine_Spulenrueckdrehung": the rotor carries eight reels that a
// planetary set turns back against it; the slider sets the belt variator between motor and sun.
void StrandingMachine(BuildContext& ctx);

// Example 437 "Getriebe_Gegenlaufpropeller": nine trains whose two outputs turn in opposite
// directions: fixed axles (1), fixed axles with an epicyclic stage (2, 5, 6, 8), two epicyclic
// stages (3, 7), step planets (4, with two 3D models) and the contra-rotating generator (9).
// Variant 8's slider sizes the second stage.
void ContraRotatingPropellers(BuildContext& ctx);

}  // namespace tavrix
