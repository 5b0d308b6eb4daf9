// Astronomical clocks and the tellurium: the layouts of example 500's variants 7 to 11.
#include "catalogue/AstronomicalClocksAndTellurium.h"

#include "catalogue/BuilderRoutines.h"

namespace tavrix {

void UlmTownHallClock(BuildContext& ctx) { ctx.AddGear({.Name = "1", .Colours = kSunColours}); }
void FergusonSiderealTime(BuildContext& ctx) { ctx.AddGear({.Name = "1", .Colours = kSunColours}); }
void Tellurium(BuildContext& ctx) { ctx.AddGear({.Name = "1", .Colours = kSunColours}); }
void ArnautDeZwolleClock(BuildContext& ctx) { ctx.AddGear({.Name = "1", .Colours = kSunColours}); }
void ChartresCathedralClock(BuildContext& ctx) { ctx.AddGear({.Name = "1", .Colours = kSunColours}); }

}  // namespace tavrix
