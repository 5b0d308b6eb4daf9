// The phase shifter, whose slider turns two rolls against each other while the train runs, and
// the Antikythera gear train in a front and a back view.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 480 "Phasenschieber": a planetary set (1) or a two-stage set on one carrier (2) whose
// carrier, moved by the slider, shifts roll W2 against roll W1.
void PhaseShifter(BuildContext& ctx);

// Example 490 "Antikythera": the reconstructed train seen from the front (1) and from the back (2).
void AntikytheraMechanism(BuildContext& ctx);

}  // namespace tavrix
