/*
 * Keeps an ordered table of models in parallel 1-based arrays of one global record, and answers
 * questions of position, neighbour and label from it. An added entry goes to the end and is then
 * moved by neighbour swaps to stand behind its group. The lookup by model id gives 0 for an absent
 * model, and stepping and labelling build on that value. Labels are counted from the table's
 * current order, so a later addition can change them.
 */
#include "engine3d/ModelSequence.h"

#include "foundation/jvSwap.h"

namespace tavrix {

ModelSequenceDat ModelSequence;
int AltHelpContext;

void ClearModelSequence() { ModelSequence = ModelSequenceDat{}; }

void AddModelToSequence(int ExampleId, int ModelId, int GroupId, int StartMode, int HelpContext) {
  auto& s = ModelSequence;
  if (ModelId <= 0 || s.Count >= MaxSequenceEntries) return;
  if (FindModelInSequence(ModelId) == 0) {
    ++s.Count;
    if (GroupId == 0) ++s.MainCount;
    s.ExampleId[s.Count] = ExampleId;
    s.ModelId[s.Count] = ModelId;
    s.GroupId[s.Count] = GroupId;
    s.StartMode[s.Count] = StartMode;
    s.HelpContext[s.Count] = HelpContext;
  }
  // Also for a model already present: the last entry is regrouped once more.
  GroupSequenceEntry();
}

int FindModelInSequence(int ModelId) {
  int found = 0;
  for (int k = 1; k <= ModelSequence.Count; ++k)
    if (ModelSequence.ModelId[k] == ModelId) found = k;
  return found;
}

void GroupSequenceEntry() {
  const auto& s = ModelSequence;
  if (s.Count <= 1 || s.GroupId[s.Count] <= 0) return;
  const int g = s.GroupId[s.Count];
  // Searching backwards finds the group's last entry so far, head or member: with models 7, 8 in
  // place, 9 of group 7 matches at position 1 and moves to 2, giving 7, 9, 8.
  for (int i = s.Count - 1; i >= 1; --i) {
    if (s.ModelId[i] == g || s.GroupId[i] == g) {
      MoveLastSequenceEntry(i + 1);
      return;
    }
  }
}

void MoveLastSequenceEntry(int P) {
  if (P < 1) return;
  for (int j = ModelSequence.Count; j >= P + 1; --j) ExchangeSequenceEntries(j, j - 1);
}

// The five arrays must be swapped together, or the fields of an entry would end up at different
// positions.
void ExchangeSequenceEntries(int P, int Q) {
  auto& s = ModelSequence;
  ExchangeInt(s.ExampleId[P], s.ExampleId[Q]);
  ExchangeInt(s.ModelId[P], s.ModelId[Q]);
  ExchangeInt(s.GroupId[P], s.GroupId[Q]);
  ExchangeInt(s.StartMode[P], s.StartMode[Q]);
  ExchangeInt(s.HelpContext[P], s.HelpContext[Q]);
}

int StepModelSequence(int Delta, int ModelId) {
  const int count = ModelSequence.Count;
  if (count == 0) return 0;
  // An absent model counts as position 0, so a Delta of 1 leads to the first entry and −1 to the
  // last.
  const int k = FindModelInSequence(ModelId) + Delta;
  if (k > count) return 1;
  if (k <= 0) return count;
  return k;
}

int SequenceVariantIndex(int K) {
  const auto& s = ModelSequence;
  if (K <= 0 || K > s.Count) return 0;
  for (int j = 1; j <= s.Count; ++j)
    if (s.GroupId[j] == s.ModelId[K]) return 1;
  if (s.GroupId[K] <= 0) return 0;
  int members = 0;
  for (int j = 1; j <= K; ++j)
    if (s.GroupId[j] == s.GroupId[K]) ++members;
  // A group head has already returned 1, so the first member gets 2 and with it the label letter
  // b.
  return 1 + members;
}

std::string SequenceLabel(int ModelId) {
  const auto& s = ModelSequence;
  if (s.MainCount <= 0) return {};
  const int k = FindModelInSequence(ModelId);
  int mains = 0;
  for (int j = 1; j <= k; ++j)
    if (s.GroupId[j] == 0) ++mains;
  std::string label = std::to_string(mains);
  const int variant = SequenceVariantIndex(k);
  if (variant >= 1 && variant <= 4) label += "abcd"[variant - 1];
  return label + "/" + std::to_string(s.MainCount);
}

int FindModelForExample(int ExampleId) {
  const auto& s = ModelSequence;
  int model = s.ModelId[1];
  for (int k = 1; k <= s.Count; ++k)
    if (ExampleId >= s.ExampleId[k]) model = s.ModelId[k];
  return model;
}

}  // namespace tavrix
