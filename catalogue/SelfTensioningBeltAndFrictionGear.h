// Open planetary trains that set themselves by their load: a belt drive tensioned by the reaction
// torque of a planetary stage on a swinging arm, and a friction-wheel gearbox.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 180 "Selbstspannender_Riementrieb": the self-tensioning belt drive with the planet and
// its belt pulley on the arm (1: external mesh, 3: internal) or with the belt pulley and its
// pinion on the arm (2: external, 4: internal); the slider sets the load and with it the swing.
// Variant 5 ("Reibradwechselgetriebe"): a friction gearbox whose slider enlarges the small wheel.
void SelfTensioningBeltDrive(BuildContext& ctx);

}  // namespace tavrix
