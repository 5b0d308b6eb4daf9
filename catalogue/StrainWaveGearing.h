// Strain-wave gearing: a flexspline with two teeth fewer than its circular spline, pressed into
// mesh on two sides by a wave generator. The elliptical deformation is not computed: flexspline,
// bearing balls and wave generator are members whose centre distance, outline or body line the
// renderer waves with two lobes (StyleRows[1]) following the spin of their ModulationGear.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 150 "Harmonic_Drive": the wave generator with its ball bearing, flexspline and circular
// spline alone (1, 2), behind a planetary first stage (3, 5) or a stepped-planet one (4, 6).
void HarmonicDrive(BuildContext& ctx);

// Example 155: elliptical gears as the wave generator (1, 2, "Harmonic_Drive_Ovalraeder"), and
// four further wave gear trains: rollers on a carrier (3), an eccentric shaft (4), eccentric
// rollers outside a flexible internal gear (5) and two circularly translating rings (6). Any
// other variant builds nothing.
void WaveGearTrains(BuildContext& ctx);

// Example 160 "Micromotion": the micro strain-wave drive with a two-gear wave generator, the
// circular spline held (1) or the flexspline held (2).
void MicroHarmonicDrive(BuildContext& ctx);

}  // namespace tavrix
