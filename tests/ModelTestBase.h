// The one start every test of the shared model takes: the builder's reset path, a window-less
// main form and the program-wide start-up values; afterwards the program-wide settings go back to
// what the test found, so the order of the tests never matters.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "foundation/Angles.h"
#include "model/MainFormPort.h"
#include "model/plv_var.h"

namespace tavrix::test {

// Every program-wide setting of the model: what the start-up writes and builds never touch.
struct ProgramSettings {
  std::string Version = VersionText;
  std::string Lang = Language;
  bool Auto = AutoHelp;
  int Shown = ShownHelpContext;
  int Size = WindowSize;
  double Speed = SpeedFactor;
  bool Section = SectionView;
  bool Gradient = GradientBackground;
  TColor Background = BackgroundColor;
  std::array<TColor, 2> ModelBackgrounds = ModelBackgroundColors;
  std::array<TColor, 8> Palette = MemberPalette;
  bool Coupling = CouplingActive;
  GearboxModeDat Mode = CurrentMode;
  std::array<GearboxModeDat, LastModeIndex + 1> ModeRecords = Modes;
  int Collections = ModeCount;
  std::array<CatalogueEntry, MaxCatalogueEntries + 1> Entries = Catalogue;
  int Count = CatalogueCount;

  void Restore() const {
    VersionText = Version;
    Language = Lang;
    AutoHelp = Auto;
    ShownHelpContext = Shown;
    WindowSize = Size;
    SpeedFactor = Speed;
    SectionView = Section;
    GradientBackground = Gradient;
    BackgroundColor = Background;
    ModelBackgroundColors = ModelBackgrounds;
    MemberPalette = Palette;
    CouplingActive = Coupling;
    CurrentMode = Mode;
    Modes = ModeRecords;
    ModeCount = Collections;
    Catalogue = Entries;
    CatalogueCount = Count;
  }
};

class ModelTestBase : public ::testing::Test {
 protected:
  PlainMainForm Form;

  void SetUp() override {
    saved_ = ProgramSettings{};
    MainForm = &Form;
    SetStartupDefaults();
    CurrentMode.Key = "Standard";
    CouplingActive = false;
    Catalogue = {};
    CatalogueCount = 0;
    ResetModel(true);
  }

  void TearDown() override {
    MainForm = nullptr;
    saved_.Restore();
  }

 private:
  ProgramSettings saved_;
};

}  // namespace tavrix::test
