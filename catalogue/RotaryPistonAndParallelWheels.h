// The rotary-piston engine, drawn from the tabulated rotor flank and housing contour, and wheels
// whose outer members keep their orientation while the carrier turns.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 225 "Wankelmotor": the rotor on its eccentric rolls round the fixed pinion inside the
// two-lobed housing (1: the small engine, every other variant the large one).
void RotaryPistonEngine(BuildContext& ctx);

// Example 231 "Falkirk_Wheel": the Falkirk Wheel boat lift (1), Ramelli's book wheel (2), a clock
// movement (3) and Ferguson's paradox with its idlers on the diagonals (4) or in line (5); any
// other variant builds nothing.
void ParallelGuidedWheels(BuildContext& ctx);

}  // namespace tavrix
