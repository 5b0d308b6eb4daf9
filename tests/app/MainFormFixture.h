// Every main-window test makes its own window on a fixed screen, in an empty program folder, with
// Shift up; the window's creation runs the whole catalogue start-up, so test order never matters.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "app/plv_main.h"
#include "model/plv_var.h"

namespace tavrix::test {

// A gear that the renderer draws, with a name and a number colour of its own.
inline int AddGear(double Teeth, double Distance = 0, int Parent = 0) {
  const int k = ++GearCount;
  GearDat& gear = Gears[k];
  gear.ToothCount = Teeth;
  gear.Distance = Distance;
  gear.Parent = Parent;
  gear.Name = "G" + std::to_string(k);
  gear.FillColor = 0x0000FF;
  gear.SecondColor = 0x000080;
  gear.NumberColor = 0xFFFFFF;
  return k;
}

inline const QSize TestScreen{1280, 1024};  // pixels
inline const QSize TestFrame{16, 60};       // window less picture: borders, title and menu bar

class MainFormTest : public ::testing::Test {
 protected:
  QTemporaryDir Folder;              // the program folder: no help file, no manual
  bool Shift = false;                // Shift held at a click
  std::vector<int> HelpShown;        // topics the window's help hook was asked to show, in order
  std::unique_ptr<TMainForm> Form;

  std::unique_ptr<TMainForm> Make(std::vector<std::string> Arguments) {
    auto form = std::make_unique<TMainForm>(
        TMainFormSetup{std::move(Arguments), Folder.path().toStdString(), TestScreen, TestFrame});
    form->ShiftHeld = [this] { return Shift; };
    // The hook takes each request as the program's would, and notes the topic instead of showing it.
    form->MainHelpSystem->ContextCallback = [this](int ContextId) { HelpShown.push_back(ContextId); };
    return form;
  }

  void SetUp() override { Form = Make({}); }
  void TearDown() override { Form.reset(); }

  void Select(int Entry, int Variant) {
    Form->TypeItem.Tag = Entry;
    Form->VariantItem.Tag = Variant;
  }
};

}  // namespace tavrix::test
