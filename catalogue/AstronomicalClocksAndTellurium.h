// Astronomical clocks and the tellurium: the layouts of example 500's variants 7 to 11 (the
// texts of each variant come from the example's dispatch).
#pragma once

namespace tavrix {

struct BuildContext;

void UlmTownHallClock(BuildContext& ctx);             // 7
void FergusonSiderealTime(BuildContext& ctx);         // 8
void Tellurium(BuildContext& ctx);                    // 9
void ArnautDeZwolleClock(BuildContext& ctx);          // 10
void ChartresCathedralClock(BuildContext& ctx);       // 11

}  // namespace tavrix
