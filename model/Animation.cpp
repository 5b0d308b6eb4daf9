// The animation tick.
#include "model/Animation.h"

#include <algorithm>
#include <cmath>

#include "foundation/Angles.h"
#include "model/plv_var.h"

namespace tavrix {

namespace {

// Clamping keeps loops from 1 to this count inside Gears: a negative GearCount gives 0 passes, one
// above MaxGears stops at the last slot.
int GearsInUse() { return std::clamp(GearCount, 0, MaxGears); }

// Driver must already be advanced by AngleStep: subtracting its step recovers the earlier angle.
// With gain 0.2 and a driver orbit going from 0 to Pi/2, the gear's orbit gains 0.2 * (1 - 0) =
// 0.2 rad.
void ApplyCoupling(GearDat& Gear, const GearDat& Driver, double AngleStep) {
  const double orbitStep = Driver.OrbitSpeed * AngleStep;
  const double spinStep = (Driver.OrbitSpeed + Driver.RelativeSpeed) * AngleStep;
  Gear.OrbitAngle += Gear.OrbitCouplingGain *
                     (std::sin(Driver.OrbitAngle) - std::sin(Driver.OrbitAngle - orbitStep));
  Gear.SpinAngle += Gear.SpinCouplingGain *
                    (std::sin(Driver.SpinAngle) - std::sin(Driver.SpinAngle - spinStep));
}

}  // namespace

// With SpeedFactor 1, a gear of speed 1 needs 1000 ticks for a full turn.
double AnimationStep() { return SpeedFactor * 2 * Pi / 1000; }

void AdvanceAnimation(double AngleStep) {
  const int count = GearsInUse();
  for (int k = 1; k <= count; ++k) {
    GearDat& gear = Gears[k];
    gear.OrbitAngle += gear.OrbitSpeed * AngleStep;
    gear.SpinAngle += (gear.OrbitSpeed + gear.RelativeSpeed) * AngleStep;
  }
  if (!CouplingActive) return;
  // A separate pass, because a driver may have a higher index than the gear it drives and must
  // have moved first.
  for (int k = 1; k <= count; ++k) {
    const int driver = Gears[k].CouplingDriver;
    // A driver beyond the array couples to nothing.
    if (driver > 0 && driver <= MaxGears) ApplyCoupling(Gears[k], Gears[driver], AngleStep);
  }
}

bool AnyCouplingDriver() {
  const int count = GearsInUse();
  for (int k = 1; k <= count; ++k)
    if (Gears[k].CouplingDriver > 0) return true;
  return false;
}

}  // namespace tavrix
