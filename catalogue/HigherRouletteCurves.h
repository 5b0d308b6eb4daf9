// Higher roulette curves: three arms, each carried on the end of the one before and turning at a
// speed of its own, whose pen draws curves a single rolling gear cannot; and the generation of the
// two-lobed housing contour of the rotary-piston engine by a ring rolling round a fixed pinion.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 525: a square approximated by three harmonics after four methods (variant 1,
// "Hoehere_Radlinien_Quadrat") and six gear trains that all draw the same fish (variant 2,
// "Hoehere_Radlinien_Fisch"); the slider chooses the method or the train. Any other variant
// builds nothing.
void HigherRouletteCurves(BuildContext& ctx);

// Example 530 "Zylinderherstellung Wankelmotor": a ring rolls round a fixed pinion of two thirds
// its teeth and three pens on it draw the same peritrochoid. Variants other than 1 set the texts
// only.
void WankelHousingContour(BuildContext& ctx);

}  // namespace tavrix
