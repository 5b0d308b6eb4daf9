// Astronomical gear trains (example 500): one text block and one layout per variant. Variants 1 to
// 6 are the lunar-cycle trains, the Winterthur tower clock, the solar and sidereal time train and
// the planetary clock; 7 to 11 the astronomical clocks and the tellurium.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 500 "Mondumlauf": the texts of the variant, then its layout.
void AstronomicalTrains(BuildContext& ctx);

// The layouts of variants 1 to 6.
void LunarCycleTrain(BuildContext& ctx);              // 1
void LunarCycleSecondTrain(BuildContext& ctx);        // 2
void WinterthurTowerClock(BuildContext& ctx);         // 3
void SolarAndSiderealTime(BuildContext& ctx);         // 4, 5
void PlanetaryClock(BuildContext& ctx);               // 6

}  // namespace tavrix
