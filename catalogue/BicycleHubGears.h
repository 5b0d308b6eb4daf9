// Bicycle hub gears with stepped planets: the slider engages one step at a time, a sun of the
// step is held, and the title shows the step with its ratio output/input (below 1 the hub turns
// slower than the sprocket). Variant 2, where there is one, shows the hub from the other side.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 347 "Pedersen_Nabenschaltung": three steps; one stepped planet meshes the driving sun,
// a held sun and, through an idler, a second held sun.
void PedersenHubGear(BuildContext& ctx);

// Example 350 "7_Gang_Nabenschaltung_SRAM_Super_7": seven steps on three suns, a ring and
// stepped planets; the ring drives below direct drive and is driven above it.
void SevenSpeedHubGear(BuildContext& ctx);

// Example 360 "8_Gang_Nabenschaltung_Shimano_Inter8": eight steps on two stages of stepped
// planets, the first with three suns, the second stepping down or turning as a block.
void EightSpeedHubGear(BuildContext& ctx);

}  // namespace tavrix
