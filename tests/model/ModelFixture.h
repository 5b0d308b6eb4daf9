// Model tests start where every model test starts (see ModelTestBase.h), with helpers that add
// plain members.
#pragma once

#include <cmath>
#include <string>

#include "tests/ModelTestBase.h"

namespace tavrix::test {

class ModelTest : public ModelTestBase {
 protected:
  // The next gear, as a definition makes it: reset values plus teeth, place and a name.
  static int AddGear(double Teeth, double Distance = 0, double PositionAngle = 0, int Parent = 0) {
    const int k = ++GearCount;
    GearDat& gear = Gears[k];
    gear.ToothCount = Teeth;
    gear.Distance = Distance;
    gear.PositionAngle = PositionAngle;
    gear.Parent = Parent;
    gear.Name = std::to_string(k);
    gear.FillColor = 0x0000FF;
    gear.SecondColor = 0x000080;
    return k;
  }

  // A ring gear: internal teeth, its body outside the pitch circle.
  static int AddRing(double Teeth, double Distance = 0, double PositionAngle = 0, int Parent = 0) {
    const int k = AddGear(Teeth, Distance, PositionAngle, Parent);
    Gears[k].BodyRadius = Gears[k].Module * Teeth / 2 + 5;
    return k;
  }
};

// x reduced to [0, 1).
inline double Mod1(double x) { return x - std::floor(x); }

}  // namespace tavrix::test
