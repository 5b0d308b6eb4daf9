// Power-split gearboxes: two simple planetary stages, one with its carrier held, coupled through
// two joined members so that the power splits inside the gearbox.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 250 "Radnabe": the wheel-hub reduction in five tooth-number variants; variant 1 drives
// the second sun and joins the first sun to the second carrier, variants 2-5 join and drive both
// suns. The rings are joined in every variant. Variant 1 names the 3D model 111.
void WheelHubGearbox(BuildContext& ctx);

// Example 260 "MAAG_Windkraftgetriebe": the rotor drives the first ring and the second carrier,
// the first sun turns the second ring, the second sun is the output (two tooth-number variants).
void WindTurbinePowerSplit(BuildContext& ctx);

// Example 270 "Seiltrommel": a rope-drum drive whose second stage has step planets; variant 1
// joins the rings as the drum, variant 2 joins the first ring to the second carrier.
void RopeDrumPowerSplit(BuildContext& ctx);

}  // namespace tavrix
