// The example builder: resets the model, runs the definition of an example id for a variant and
// slider position, and finishes with the common tail (hint text, teeth, speeds, meshes, help).
//
// Call flow: BuildGearbox → ResetModel → definition (one free function per example, in the
// module of its theme) → FinishGearbox.
#pragma once

#include <span>
#include <string_view>

#include "catalogue/BuilderRoutines.h"

namespace tavrix {

// One example definition: fills the model for ctx.ExampleId, ctx.Variant and the slider.
using GearboxDefinition = void (*)(BuildContext& ctx);

// A row of the dispatch table. The row takes its definition as a function, never as a pointer, so
// no row can be without one.
struct GearboxEntry {
  constexpr GearboxEntry(int Id, std::string_view Key, void (&Definition)(BuildContext& ctx), int Variants)
      : Id(Id), Key(Key), Definition(Definition), Variants(Variants) {}
  // A row written without its count stops the build, saying what it lacks; the count of 0 it
  // then has names its id in the check below the table.
  template <typename Definition>
  constexpr GearboxEntry(int Id, std::string_view Key, Definition& Def) : GearboxEntry(Id, Key, Def, 0) {
    static_assert(sizeof(Definition*) == 0,
                  "kGearboxTable (catalogue/BuildGearbox.cpp): a row holds three values, and needs a fourth: "
                  "{Id, \"Key\", Definition, Variants}, Variants the number of variants its definition has; "
                  "the message that it gives 0 variants names the row's id");
  }

  int Id;                         // example id
  std::string_view Key;           // key the definition writes into HintText
  GearboxDefinition Definition;   // never nullptr
  int Variants;                   // the definition's variants, 1 to Variants; the cells name no other
};

// All example ids with their definitions, in table order.
std::span<const GearboxEntry> GearboxTable();
// The row of ExampleId, or nullptr for an id outside the table.
const GearboxEntry* FindGearboxEntry(int ExampleId);

// Fills the model with example ExampleId in Variant. Reset on: a new choice (animated angles 0,
// slider range 0..20 before the definition); off: a rebuild in place that keeps the angles and
// the slider. An id outside the table leaves an empty model.
void BuildGearbox(int ExampleId, int Variant, bool Reset);
// The same with the definition given (nullptr: none), for tests and tools.
void BuildGearboxWith(int ExampleId, int Variant, bool Reset, GearboxDefinition Definition);
// The common tail alone, on whatever the model holds.
void FinishGearbox(const BuildContext& ctx);
// The definition, and of the common tail only the 3D help topic's default: what the model registry
// reads (the 3D slots' model ids, groups and start modes, and the 3D help topic), which the rest of
// the tail never changes.
void BuildGearboxModelSlots(int ExampleId, int Variant, bool Reset);

// Help topic of the summary grid for a collection key; 1 for a key without a topic of its own.
int SummaryHelpContext(std::string_view CollectionKey);

}  // namespace tavrix
