// Cycloid and double-cam reducers: a disc whose waved outline rolls inside a ring of pins or
// between two cams. The profiles are gears the renderer waves through StyleRows and
// ModulationGear; pins, rollers and holes are toothless members and hole circles.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 135: the cycloid drive with one disc (1) or two (2, the output held), and the two-stage
// cycloid drive with a spur-gear first stage and crankshafts (3 to 7). Other variants build
// nothing.
void CycloidGearbox(BuildContext& ctx);

// Example 136 "Acbar_Cyclo_Getriebe": a disc with two profiles on two pin rings, the pins riding
// with the disc (1) or in the usual output-pin holes (2). Other variants build nothing.
void AcbarCycloidGearbox(BuildContext& ctx);

// Example 138 "Compur_Doppelkurvengetriebe": rollers in a cage between an inner and an outer cam;
// the slider sets the lobes (4 + P inside, 6 + P outside) and the rollers (5 + P).
void CompurDoubleCamReducer(BuildContext& ctx);

}  // namespace tavrix
