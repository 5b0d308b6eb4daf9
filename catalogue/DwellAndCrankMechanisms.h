// Planetary gears that drive linkages: dwell mechanisms with a slider crank or a scotch yoke, a
// crank with an eccentric at the connecting-rod bearing, gears on two swaying arms and a parallel
// guide whose ring of planets keeps its orientation.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 172 "Geradschubkurbel": two dwell mechanisms side by side, a planet's pin driving a
// slider crank (1, 2; with an external centre gear and with a ring) or a scotch yoke (3, 4; the
// pin inside and beyond the planet, 4 with bare cranks).
void DwellMechanisms(BuildContext& ctx);

// Example 177 "Exzenter_am_Pleuellager": a crank whose connecting rod bears on an eccentric that
// a planetary stage keeps from turning.
void EccentricAtConnectingRod(BuildContext& ctx);

// Example 185 "Raederknie": a gear train on swaying arms (2: mirrored twice, closing on itself);
// the slider sets the knee angle.
void GearKnee(BuildContext& ctx);

// Example 230 "Raederparallelfuehrung": a ring of six (1) or eight (2) planets that keep their
// orientation while the carrier turns.
void ParallelGuide(BuildContext& ctx);

}  // namespace tavrix
