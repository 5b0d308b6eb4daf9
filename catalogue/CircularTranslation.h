// Circular translation and eccentric gear sets: a gear on an eccentric whose pins, guided in the
// holes of a disc, keep it from turning or pass its slow turn to a concentric output.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 140: "Kreisschiebung_1" and "Drehantrieb" (1-4: an internal pair on an eccentric with
// pins in a hole disc; 1 and 4 hold the disc so the eccentric member translates, 3 and 4 put the
// ring on the eccentric, the slider of 2 and 4 lengthens the teeth), "Exzentergetriebe" (5, 6:
// needle rollers on the eccentric and output pins; 6 with a second disc on an opposite
// eccentric), "Exzentergetriebe_1" (7: ring and disc on opposite eccentrics with a second pin
// ring), "Exzentergetriebe" (8: a two-stage internal pair; 10: a planetary set on an eccentric
// whose carrier pins drive the output). Variant 9 and any other build nothing.
void CircularTranslationAndEccentricSets(BuildContext& ctx);

}  // namespace tavrix
