// The model id → entry dispatch of the 3D window.
#include "engine3d/GearboxDispatch.h"

#include <vector>

namespace tavrix {

namespace {

// Finds the first row of a model id in a table handed over beforehand and calls its entry in the
// argument form that row names. Until SetGearboxModels has run the table is empty and each lookup
// returns false.
std::vector<GearboxModelDat> KnownModels;

bool Call(const GearboxModelDat& Model, std::uint8_t& BuildState, int Mode, double Scale, double Time, double Swing,
          std::string& Caption) {
  if (Model.Variant == StandardForm && Model.Standard != nullptr) {
    Model.Standard(BuildState, Mode, Caption, Scale, Time, Swing);
    return true;
  }
  if (Model.Variant != StandardForm && Model.VariantEntry != nullptr) {
    Model.VariantEntry(BuildState, Mode, Model.Variant, Scale, Time, Swing, Caption);
    return true;
  }
  return false;
}

}  // namespace

void SetGearboxModels(std::span<const GearboxModelDat> Models) { KnownModels.assign(Models.begin(), Models.end()); }

bool CallGearboxEntry(int ModelId, std::uint8_t& BuildState, int Mode, double Scale, double Time, double Swing,
                      std::string& Caption) {
  // The first row with the id decides: if its entry is null, the result is false and later rows
  // are not tried.
  for (const GearboxModelDat& model : KnownModels)
    if (model.ModelId == ModelId) return Call(model, BuildState, Mode, Scale, Time, Swing, Caption);
  return false;
}

}  // namespace tavrix
