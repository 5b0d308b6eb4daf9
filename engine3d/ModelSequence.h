// The ordered list of 3D models the catalogue names, filled once at start-up: main models in the
// order first named, each group member right behind the last earlier entry of its group.
#pragma once

#include <array>
#include <string>

namespace tavrix {

inline constexpr int MaxSequenceEntries = 50;

struct ModelSequenceDat {
  int Count = 0;                                        // entries in use, 0..50
  int MainCount = 0;                                    // entries appended with group id 0
  std::array<int, MaxSequenceEntries + 1> ExampleId{};  // [1..50] example that registered the entry
  std::array<int, MaxSequenceEntries + 1> ModelId{};    // [1..50] 3D model id, unique
  std::array<int, MaxSequenceEntries + 1> GroupId{};    // [1..50] model id of the group head; 0 = main model
  std::array<int, MaxSequenceEntries + 1> StartMode{};  // [1..50] 0-based display mode shown on opening
  std::array<int, MaxSequenceEntries + 1> HelpContext{};// [1..50] help topic of the entry
};

extern ModelSequenceDat ModelSequence;
// The 3D window's alternative help topic: 5105 with a help file, -1 without; set at start-up.
extern int AltHelpContext;

void ClearModelSequence();
void AddModelToSequence(int ExampleId, int ModelId, int GroupId, int StartMode, int HelpContext);
// Position of the model, the last one holding that id; 0 when absent.
int FindModelInSequence(int ModelId);
void GroupSequenceEntry();
void MoveLastSequenceEntry(int P);
void ExchangeSequenceEntries(int P, int Q);
// The position one step (Delta) away from the model, wrapping; 0 when the sequence is empty.
int StepModelSequence(int Delta, int ModelId);
// 1 for a group head, 2.. for its members in order, 0 for a model without a group.
int SequenceVariantIndex(int K);
// The position label of the model, such as "3b/12"; empty while there is no main entry.
std::string SequenceLabel(int ModelId);
// The model of the last entry whose example id does not exceed ExampleId, else entry 1's.
int FindModelForExample(int ExampleId);

}  // namespace tavrix
