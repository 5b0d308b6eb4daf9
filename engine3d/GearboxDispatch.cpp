// The model id → entry dispatch of the 3D window.
#include "engine3d/GearboxDispatch.h"

#include <utility>

namespace tavrix {

namespace {

std::vector<GearboxEntryDat> KnownEntries;
std::vector<ExtraGearboxModelDat> ExtraModels;

const GearboxEntryDat* FindEntry(std::string_view Name) {
  for (const GearboxEntryDat& entry : KnownEntries)
    if (entry.Name == Name) return &entry;
  return nullptr;
}

bool Call(const GearboxEntryDat& Entry, int Variant, std::uint8_t& BuildState, int Mode, double Scale,
          double Time, double Swing, std::string& Caption) {
  if (Variant == StandardForm && Entry.Standard != nullptr) {
    Entry.Standard(BuildState, Mode, Caption, Scale, Time, Swing);
    return true;
  }
  if (Variant != StandardForm && Entry.Variant != nullptr) {
    Entry.Variant(BuildState, Mode, Variant, Scale, Time, Swing, Caption);
    return true;
  }
  return false;
}

}  // namespace

void SetGearboxEntries(std::vector<GearboxEntryDat> Entries, std::vector<ExtraGearboxModelDat> Extra) {
  KnownEntries = std::move(Entries);
  ExtraModels = std::move(Extra);
}

bool CallGearboxEntry(int ModelId, std::uint8_t& BuildState, int Mode, double Scale, double Time, double Swing,
                      std::string& Caption) {
  for (const GearboxModelDat& model : GearboxModels) {
    if (model.ModelId != ModelId) continue;
    const GearboxEntryDat* entry = FindEntry(model.Entry);
    return entry != nullptr && Call(*entry, model.Variant, BuildState, Mode, Scale, Time, Swing, Caption);
  }
  for (const ExtraGearboxModelDat& model : ExtraModels)
    if (model.ModelId == ModelId) return Call(model.Entry, model.Variant, BuildState, Mode, Scale, Time, Swing, Caption);
  return false;
}

}  // namespace tavrix
