// The model dispatch of the 3D window: which model entry, in which argument form and with which
// variant, draws each model id. The model units own their entries and hand them over by name at
// start-up (SetGearboxEntries); nothing in the engine includes a model unit.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix {

// The two argument forms of a model entry.
using StandardGearboxEntry = void (*)(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale,
                                      double Time, double Swing);
using VariantGearboxEntry = void (*)(std::uint8_t& BuildState, int Mode, int Variant, double Scale, double Time,
                                     double Swing, std::string& Caption);

inline constexpr int StandardForm = -1;  // GearboxModelDat::Variant of an entry of the standard form

struct GearboxModelDat {
  int ModelId;            // FormOpenGL.Tag
  std::string_view Entry; // the model entry's name
  int Variant;            // the variant passed, or StandardForm
};

inline constexpr int GearboxModelCount = 31;
inline constexpr std::array<GearboxModelDat, GearboxModelCount> GearboxModels{{
    {1,    "DrawGearboxStoeckicht",           StandardForm},
    {11,   "DrawBearingModel",                1},
    {12,   "DrawBearingModel",                2},
    {21,   "DrawGearboxEpicyclCarrier",       21},
    {22,   "DrawGearboxEpicyclCarrier",       22},
    {25,   "DrawGearboxBevelPlus",            StandardForm},
    {31,   "DrawGearboxAcbar",                StandardForm},
    {41,   "DrawGearboxBevelAcbar",           0},
    {42,   "DrawGearboxBevelAcbar",           1},
    {45,   "DrawGearboxBevelPlanet3",         0},
    {46,   "DrawGearboxBevelPlanet3",         1},
    {51,   "DrawGearboxTaumel",               0},
    {52,   "DrawGearboxTaumel",               1},
    {55,   "DrawGearboxHD",                   StandardForm},
    {61,   "DrawGearboxKoaxdrive",            StandardForm},
    {65,   "DrawGearboxBMC",                  StandardForm},
    {71,   "DrawGearboxTorsen",               StandardForm},
    {72,   "DrawGearboxWormDiff",             StandardForm},
    {73,   "DrawGearboxSimpleWormDiff",       StandardForm},
    {80,   "DrawGearboxFourStepBevel",        0},
    {81,   "DrawGearboxFourStepBevel",        1},
    {91,   "DrawGearboxLuna",                 StandardForm},
    {111,  "DrawGearboxTravelDrive",          StandardForm},
    {1010, "DrawGearboxFarman",               StandardForm},
    {1020, "DrawGearboxHumpage",              StandardForm},
    {1030, "DrawGearboxMixer",                StandardForm},
    {1040, "DrawGearboxContraRotating",       0},
    {1041, "DrawGearboxContraRotating",       1},
    {1050, "DrawGearboxWorms",                StandardForm},
    {1060, "DrawGearboxWormGearDiff",         StandardForm},
    {1070, "DrawGearboxSouthPointingChariot", 0},
}};

// One model entry as its unit hands it over: the form it has is set, the other is null.
struct GearboxEntryDat {
  std::string_view Name;
  StandardGearboxEntry Standard = nullptr;
  VariantGearboxEntry Variant = nullptr;
};

// A model outside the table (the test scene): its id, entry and variant.
struct ExtraGearboxModelDat {
  int ModelId = 0;
  GearboxEntryDat Entry;
  int Variant = StandardForm;
};

// Replaces the entries the dispatch knows; an entry of the table not among them draws nothing.
void SetGearboxEntries(std::vector<GearboxEntryDat> Entries, std::vector<ExtraGearboxModelDat> Extra = {});
// Calls the entry of ModelId with the window's arguments; false when the id has none.
bool CallGearboxEntry(int ModelId, std::uint8_t& BuildState, int Mode, double Scale, double Time, double Swing,
                      std::string& Caption);

}  // namespace tavrix
