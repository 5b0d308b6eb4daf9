// The window-less main form's slider keeps its position inside the range like the track bar.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "model/MainFormPort.h"

namespace tavrix::test::MainFormPortTestFile {
namespace {

// Start gives Min, Max and Position in that order, then Writes runs the setters under test. Min,
// Max and Position below are the values expected afterwards.
struct SliderCase {
  const char* Name;
  TrackBarState Start;
  std::function<void(PlainMainForm&)> Writes;
  int Min, Max, Position;
};

// The setters clamp at once, so the order of writes shows in the result. From {0, 3, 2}, Min 5
// lifts Max and Position to 5, and the later Max 10 leaves Position there. From {5, 10, 7}, Max 2
// drags Min and Position down to 2, and Min 0 then widens the range without moving Position back.
const std::vector<SliderCase> kSliderCases = {
    {"lower Max pulls Position down", {0, 100, 50, 0},
     [](PlainMainForm& f) { f.SetTrackBarMax(20); }, 0, 20, 20},
    {"higher Min pushes Position up", {0, 10, 5, 0},
     [](PlainMainForm& f) { f.SetTrackBarMin(7); }, 7, 10, 7},
    {"range write inside keeps Position", {0, 100, 5, 0},
     [](PlainMainForm& f) { f.SetTrackBarMin(0); f.SetTrackBarMax(20); }, 0, 20, 5},
    {"Min above Max raises Max, then Max holds", {0, 3, 2, 0},
     [](PlainMainForm& f) { f.SetTrackBarMin(5); f.SetTrackBarMax(10); }, 5, 10, 5},
    {"Max below Min lowers Min", {5, 10, 7, 0},
     [](PlainMainForm& f) { f.SetTrackBarMax(2); }, 2, 2, 2},
    {"Max below Min, then Min holds", {5, 10, 7, 0},
     [](PlainMainForm& f) { f.SetTrackBarMax(2); f.SetTrackBarMin(0); }, 0, 2, 2},
    {"Position below the range", {0, 20, 5, 0},
     [](PlainMainForm& f) { f.SetTrackBarPosition(-4); }, 0, 20, 0},
    {"Position above the range", {0, 20, 5, 0},
     [](PlainMainForm& f) { f.SetTrackBarPosition(99); }, 0, 20, 20},
};

TEST(PlainMainFormTest, SliderClampsPositionOnEveryWrite) {
  for (const auto& c : kSliderCases) {
    PlainMainForm form;
    // The state is stored directly, so no setter has touched it before the case's own writes. The
    // tag follows, and must come through those writes unchanged.
    form.TrackBar = c.Start;
    form.SetTrackBarTag(42);
    c.Writes(form);
    EXPECT_EQ(form.TrackBarMin(), c.Min) << c.Name;
    EXPECT_EQ(form.TrackBarMax(), c.Max) << c.Name;
    EXPECT_EQ(form.TrackBarPosition(), c.Position) << c.Name;
    EXPECT_EQ(form.TrackBarTag(), 42) << c.Name << ": Tag is the program's own";
  }
}

TEST(PlainMainFormTest, ItemTagsAreKeptApart) {
  PlainMainForm form;
  form.SetItemTag(MenuItem::TypeItem, 1);
  form.SetItemTag(MenuItem::VariantItem, 99);
  form.SetItemTag(MenuItem::GearNamesItem, 1);
  EXPECT_EQ(form.ItemTag(MenuItem::TypeItem), 1);
  EXPECT_EQ(form.ItemTag(MenuItem::VariantItem), 99);
  // This item was not written, so it still reads 0 although its neighbours hold values.
  EXPECT_EQ(form.ItemTag(MenuItem::SummaryItem), 0);
  EXPECT_EQ(form.ItemTag(MenuItem::GearNamesItem), 1);
}

}  // namespace
}  // namespace tavrix::test::MainFormPortTestFile
