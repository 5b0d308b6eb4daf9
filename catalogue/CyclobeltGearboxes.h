// Cyclobelt gearboxes: miniature eccentric gearboxes with a high ratio in which toothed belts
// take the place of the planet meshes.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 85 "Cyclobelt", by variant: type A with belts toothed on one side (1), with crossed
// belts toothed on both sides (2; 3 adds idler pulleys, slider 0..5 moves the planet pulleys),
// type B inside a fixed ring gear (4, slider 0..4 sets the output pulley's teeth), the same
// turned round with the ring gear as the output (5) and type C, two belt stages inside two ring
// gears (6, slider 0..6 sets the upper planet pulleys' teeth). Any other variant writes the
// texts only and leaves the model empty.
void Cyclobelt(BuildContext& ctx);

}  // namespace tavrix
