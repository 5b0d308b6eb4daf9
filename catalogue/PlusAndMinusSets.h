// Plus and minus sets built from one or two simple planetary stages: two ring gears without a sun,
// balance masses on the carrier, a fixed-axis stage driving an epicyclic one, and two stages in
// series, with an inner power split or on one carrier.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 200 "Plusgetriebe_2_Hohlraeder": a plus set with two ring gears and no sun; variant 1
// with separate planets on each axis, variant 2 with one stepped planet in section view.
void PlusSetWithTwoRingGears(BuildContext& ctx);

// Example 210 "Minusgetriebe_mit_Ausgleichsmasse": a minus set whose compound planet (pinion and
// internal ring on one axis) is balanced by a mass opposite; two sets of tooth counts.
void MinusSetWithBalanceMass(BuildContext& ctx);

// Example 220 "Plusgetriebe_mit_Ausgleichsmasse": two ring gears on one eccentric body, each
// meshing with a gear at the centre, balanced by a mass opposite; two sets of tooth counts.
void PlusSetWithBalanceMass(BuildContext& ctx);

// Example 245 "Kombination_Ueberlagerungsgetriebe": a fixed-axis train of two meshes drives the
// carrier of an epicyclic stage whose sun sits on the train's last shaft; variant 2 states the
// ratio of sun to ring.
void FixedAxleAndEpicyclicStages(BuildContext& ctx);

// Examples 280 "Grundtyp_zweistufig" (two stages in series), 281 "Getriebe_nach_Kreines/Rosowski"
// (inner power split) and 282 "Einstegplanetengetriebe" (two stages on one carrier: variants 1
// and 2 join the second ring to the first sun, variant 3 joins the suns). One definition for the
// three ids; it reads ExampleId.
void TwoStagePlanetarySets(BuildContext& ctx);

}  // namespace tavrix
