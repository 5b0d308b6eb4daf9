// Checks that a rebuild in place (Reset off, as the language switch does) leaves every member's
// animated angles and every crank where the animation had taken them, so the picture does not jump.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/Animation.h"
#include "catalogue/BuildGearbox.h"
#include "model/plv_var.h"

namespace tavrix::test {

// Builds Id/Variant fresh, runs Ticks animation ticks, rebuilds in place and reports every gear
// whose angles moved.
inline void ExpectRebuildInPlaceKeepsAngles(int Id, int Variant, int Ticks = 150) {
  BuildGearbox(Id, Variant, true);
  const double step = AnimationStep();
  for (int t = 0; t < Ticks; ++t) {
    CouplingActive = AnyCouplingDriver();
    AdvanceAnimation(step);
  }
  std::vector<GearDat> before(Gears.begin(), Gears.begin() + GearCount + 1);
  std::vector<ArmDat> arms(Arms.begin(), Arms.begin() + std::clamp(ArmCount, 0, MaxArms) + 1);
  BuildGearbox(Id, Variant, false);
  ASSERT_EQ(GearCount + 1, static_cast<int>(before.size())) << Id << ":" << Variant;
  for (int k = 1; k <= GearCount; ++k) {
    const std::string at = std::to_string(Id) + ":" + std::to_string(Variant) + " gear " +
                           std::to_string(k) + " (" + Gears[k].Name + ")";
    EXPECT_EQ(Gears[k].OrbitAngle, before[k].OrbitAngle) << at;
    EXPECT_EQ(Gears[k].SpinAngle, before[k].SpinAngle) << at;
    EXPECT_EQ(Gears[k].Name, before[k].Name) << at;  // the same member in the same slot
  }
  // A crank pin stands where its gear's spin and its crank angle put it.
  ASSERT_EQ(ArmCount + 1, static_cast<int>(arms.size())) << Id << ":" << Variant;
  for (int a = 1; a <= ArmCount; ++a)
    EXPECT_NEAR(Arms[a].CrankAngle, arms[a].CrankAngle, 1e-12)
        << Id << ":" << Variant << " arm " << a << " on gear " << Arms[a].Gear;
}

}  // namespace tavrix::test
