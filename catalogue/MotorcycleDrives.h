// Motorcycle drives: a gear set inside the wheel of a rotary engine or the flywheel of a
// single-cylinder engine, with cranks, rods and pistons.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 11: "Megola" (variant 1, the built fixed-axle gearbox in the front wheel) and
// "Megola_Plan" (every other variant, four step-planet pairs chosen by the slider 0..3).
void Megola(BuildContext& ctx);

// Example 81 "Motorfahrrad": a plus gear set in the flywheel of a single-cylinder engine.
void MotorBicycle(BuildContext& ctx);

}  // namespace tavrix
