/*
 * Checks the ordered list of models that the user steps through, a global with 1-based arrays.
 * Adding a model appends it or puts it behind its group, and the lookups for labels, steps and
 * examples then read that order. Positions start at 1, so 0 can stand for "not found". As the list
 * is global, each test starts by clearing it.
 */
#include "engine3d/ModelSequence.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrix {
namespace ModelSequenceTestFile {

class ModelSequenceTest : public testing::Test {
 protected:
  void SetUp() override { ClearModelSequence(); }
  // Copies the used part of the list, positions 1 to Count; slot 0 is left out.
  static std::vector<int> Models() {
    return {ModelSequence.ModelId.begin() + 1, ModelSequence.ModelId.begin() + 1 + ModelSequence.Count};
  }
};

TEST_F(ModelSequenceTest, IgnoresNonPositiveIdsAndDuplicatesFirstWins) {
  // The arguments are example, model, group, start mode and help context. Group 0 makes a main
  // entry; otherwise it is the model id of the group's head.
  AddModelToSequence(10, 0, 0, 0, 1);
  AddModelToSequence(10, -3, 0, 0, 1);
  AddModelToSequence(10, 5, 0, 1, 100);
  AddModelToSequence(20, 5, 0, 2, 200);
  EXPECT_EQ(ModelSequence.Count, 1);
  EXPECT_EQ(ModelSequence.MainCount, 1);
  EXPECT_EQ(ModelSequence.ExampleId[1], 10);
  EXPECT_EQ(ModelSequence.StartMode[1], 1);
  EXPECT_EQ(ModelSequence.HelpContext[1], 100);
}

TEST_F(ModelSequenceTest, HoldsFiftyEntriesNotFiftyOne) {
  for (int id = 1; id <= 51; ++id) AddModelToSequence(id, id, 0, 0, 0);
  EXPECT_EQ(ModelSequence.Count, 50);
  // The entry after the fiftieth is dropped without disturbing the others.
  EXPECT_EQ(FindModelInSequence(51), 0);
}

TEST_F(ModelSequenceTest, GroupMembersFollowTheLastEntryOfTheirGroup) {
  // Registration order: A, B, D, A2 (group A), D2, E, D3, then A3 registered after everything.
  AddModelToSequence(1, 1, 0, 0, 0);   // A
  AddModelToSequence(2, 2, 0, 0, 0);   // B
  AddModelToSequence(3, 4, 0, 0, 0);   // D
  AddModelToSequence(4, 11, 1, 0, 0);  // A2
  AddModelToSequence(5, 41, 4, 0, 0);  // D2
  AddModelToSequence(6, 5, 0, 0, 0);   // E
  AddModelToSequence(7, 42, 4, 0, 0);  // D3 goes behind D2, before E
  // 11 moves behind its head 1, and 42 goes behind 41, the last of group 4, so 5 shifts back by
  // one. Only 1, 2, 4 and 5 are main entries.
  EXPECT_EQ(Models(), (std::vector<int>{1, 11, 2, 4, 41, 42, 5}));
  EXPECT_EQ(ModelSequence.MainCount, 4);

  // The number counts main entries up to the model, and the total is MainCount. Letters appear
  // only where a group has members, so 2 gets none; an absent model has number 0.
  const std::pair<int, const char*> labels[] = {{1, "1a/4"},  {11, "1b/4"}, {2, "2/4"},
                                                {4, "3a/4"},  {41, "3b/4"}, {42, "3c/4"},
                                                {5, "4/4"},   {99, "0/4"}};
  for (auto [model, label] : labels) EXPECT_EQ(SequenceLabel(model), label) << model;
}

TEST_F(ModelSequenceTest, MemberWithoutEarlierGroupEntryStaysAtTheEnd) {
  AddModelToSequence(1, 1, 0, 0, 0);
  AddModelToSequence(2, 71, 7, 0, 0);  // its head 7 is not registered
  EXPECT_EQ(Models(), (std::vector<int>{1, 71}));
  // Without its head, the entry is labelled as if it belonged to the main entry before it.
  EXPECT_EQ(SequenceLabel(71), "1b/1");
}

TEST_F(ModelSequenceTest, RegisteringAgainRegroupsTheLastEntry) {
  AddModelToSequence(1, 1, 0, 0, 0);
  AddModelToSequence(2, 2, 0, 0, 0);
  AddModelToSequence(3, 12, 1, 0, 0);  // behind 1
  AddModelToSequence(4, 3, 0, 0, 0);
  AddModelToSequence(5, 2, 0, 0, 0);   // present: nothing added, last entry (3, main) stays
  EXPECT_EQ(Models(), (std::vector<int>{1, 12, 2, 3}));
  EXPECT_EQ(ModelSequence.MainCount, 3);
}

TEST_F(ModelSequenceTest, StepsWrapBothWays) {
  // An empty list has no position to step to. Otherwise the result is a position, not a model id.
  EXPECT_EQ(StepModelSequence(1, 7), 0);
  for (int id : {7, 8, 9}) AddModelToSequence(id, id, 0, 0, 0);
  EXPECT_EQ(StepModelSequence(1, 9), 1);
  EXPECT_EQ(StepModelSequence(-1, 7), 3);
  EXPECT_EQ(StepModelSequence(1, 7), 2);
  EXPECT_EQ(StepModelSequence(1, 42), 1);   // absent: forward to the first
  EXPECT_EQ(StepModelSequence(-1, 42), 3);  // absent: backward to the last
}

TEST_F(ModelSequenceTest, ModelForExampleIsTheLastNotAfterIt) {
  AddModelToSequence(20, 2, 0, 0, 0);
  AddModelToSequence(50, 5, 0, 0, 0);
  AddModelToSequence(90, 9, 0, 0, 0);
  EXPECT_EQ(FindModelForExample(10), 2);  // before every entry: the first
  EXPECT_EQ(FindModelForExample(50), 5);
  // Example 89 lies between 50 and 90, so the entry for 50 applies. The result is the model id,
  // here 5.
  EXPECT_EQ(FindModelForExample(89), 5);
  EXPECT_EQ(FindModelForExample(500), 9);
}

}  // namespace ModelSequenceTestFile
}  // namespace tavrix
