// Every catalogue test starts from the reset model, a window-less main form and the program-wide
// start-up values, so the order of the tests never matters.
#pragma once

#include <gtest/gtest.h>

#include <numbers>

#include "catalogue/BuilderRoutines.h"
#include "model/MainFormPort.h"
#include "model/plv_var.h"

namespace tavrix::test {

inline constexpr double Pi = std::numbers::pi;

class CatalogueTest : public ::testing::Test {
 protected:
  PlainMainForm Form;

  void SetUp() override {
    MainForm = &Form;
    Language = "de";
    AutoHelp = false;
    ShownHelpContext = 0;
    SpeedFactor = 1.0;
    CouplingActive = false;
    CurrentMode.Key = "Standard";
    ResetModel(true);
  }
  void TearDown() override { MainForm = nullptr; }
};

}  // namespace tavrix::test
