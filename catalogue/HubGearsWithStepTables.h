// Hub gears with step tables: bicycle hubs of several stepped-planet stages, each stage holding
// one of its suns or turning as a block by a table of the engaged step. Variant 1 shows each hub
// from the front, variant 2 from the back.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 370 "ELAN_Nabenschaltung": twelve steps on three stages, the last with six planets.
void TwelveSpeedElanHub(BuildContext& ctx);

// Example 380 "Rohloff_Nabenschaltung": fourteen steps on three stages.
void FourteenSpeedRohloffHub(BuildContext& ctx);

}  // namespace tavrix
