// The 2D animation tick on the shared model: one fixed step of every gear's two angles, as the
// main window's timer, the tools and the tests advance it.
#pragma once

namespace tavrix {

// SpeedFactor·2π/1000: the angle step of one tick, rad per unit of speed.
double AnimationStep();

// Advances gears 1..GearCount by AngleStep: OrbitAngle by OrbitSpeed·step and SpinAngle by
// (OrbitSpeed + RelativeSpeed)·step; then, while CouplingActive is set, every gear with a
// CouplingDriver in index order adds its gains times the change of the sine of the driver's
// (already advanced) angles over the driver's own step.
void AdvanceAnimation(double AngleStep);

// Whether a gear 1..GearCount names a coupling driver: what a drawing pass leaves in
// CouplingActive, for callers that tick without drawing.
bool AnyCouplingDriver();

}  // namespace tavrix
