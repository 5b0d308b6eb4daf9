// Machines built on planetary gear sets: stirring units, a ply yarn twister, raising machines, a
// carousel, a potato harvester and three-disc grinding machines.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 165, by variant: "Planetenruehrwerk" (1 three, 2 four mixing heads), "Ruehrfix" (3,
// paired planets), "Verzwirnmaschine" (4 two, 5 three reels per planet), "Raumaschine" (6 a
// belt-driven roller set, 7 two sun gears; slider 0..10), "Krinoline" (8, a carousel carried on
// cranks), "Kartoffelroder" (9, tines kept in one direction) and "Dreischeiben_Schleifmaschine"
// (10 ring-gear drive, 11 belt drive; slider 0..5). Variant 0 and every variant above 11 leave the
// model empty.
void PlanetaryStirrersAndMachines(BuildContext& ctx);

}  // namespace tavrix
