// The model dispatch of the 3D window: which model entry, in which argument form and with which
// variant, draws each model id. The engine knows no model: the models own the table and hand it
// over at start-up (SetGearboxModels); nothing in the engine includes a model unit.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tavrix {

// The two argument forms of a model entry.
using StandardGearboxEntry = void (*)(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale,
                                      double Time, double Swing);
using VariantGearboxEntry = void (*)(std::uint8_t& BuildState, int Mode, int Variant, double Scale, double Time,
                                     double Swing, std::string& Caption);

inline constexpr int StandardForm = -1;  // GearboxModelDat::Variant of an entry of the standard form

// One model id and its entry: the form the entry has is set, the other is null.
struct GearboxModelDat {
  int ModelId;                                // the model id the 3D window shows (TFrame3D::Tag)
  StandardGearboxEntry Standard = nullptr;
  VariantGearboxEntry VariantEntry = nullptr;
  int Variant = StandardForm;                 // the variant passed, or StandardForm
};

constexpr GearboxModelDat StandardModel(int ModelId, StandardGearboxEntry Entry) {
  return {ModelId, Entry, nullptr, StandardForm};
}
constexpr GearboxModelDat VariantModel(int ModelId, VariantGearboxEntry Entry, int Variant) {
  return {ModelId, nullptr, Entry, Variant};
}

// Replaces the models the dispatch knows with a copy of Models; an id's first row counts.
void SetGearboxModels(std::span<const GearboxModelDat> Models);
// Calls the entry of ModelId with the window's arguments; false when the id has none in the form
// its row names.
bool CallGearboxEntry(int ModelId, std::uint8_t& BuildState, int Mode, double Scale, double Time, double Swing,
                      std::string& Caption);

}  // namespace tavrix
