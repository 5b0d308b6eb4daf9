// Every model test starts from the builder's reset path with a window-less main form, so the
// order of the tests never matters.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "model/MainFormPort.h"
#include "model/plv_var.h"

namespace tavrix::test {

inline constexpr double Pi = std::numbers::pi;

class ModelTest : public ::testing::Test {
 protected:
  PlainMainForm Form;

  void SetUp() override {
    MainForm = &Form;
    ResetModel(true);
  }
  void TearDown() override { MainForm = nullptr; }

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
