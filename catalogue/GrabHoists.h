// Grab hoists and double-drum winches: two motors, or one motor and a held stage, drive the two
// rope drums of a grab through planetary sets.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 405, by variant: "Greiferhubwerk" (1, two motors and a planetary differential, slider
// 0..4 picks the running motors; 2, the hoisting drum on the carrier, slider 0..1),
// "Greiferwinde" (3, two planetary stages, slider 0..2 picks the held stage),
// "Zweitrommelwinde" (4, a double-drum hoist of two mirrored halves, slider 0..2) and
// "Hubwerk_mit_Wolfromsatz" (5, a hoist on a Wolfrom set, no slider). Every other variant leaves
// the model empty.
void GrabHoist(BuildContext& ctx);

}  // namespace tavrix
