// The model entries the models provide so far.
#include "models3d/ModelDispatch.h"

#include "models3d/Acbar.h"
#include "models3d/BearingModel.h"
#include "models3d/EpicyclCarrier.h"
#include "models3d/FourStepBevel.h"
#include "models3d/Taumel.h"
#include "models3d/Koaxdrive.h"
#include "models3d/Stoeckicht.h"
#include "models3d/TravelDrive.h"

namespace tavrix {

std::vector<GearboxEntryDat> GearboxModelEntries() {
  return {{"DrawBearingModel", nullptr, DrawBearingModel},
          {"DrawGearboxStoeckicht", DrawGearboxStoeckicht, nullptr},
          {"DrawGearboxAcbar", DrawGearboxAcbar, nullptr},
          {"DrawGearboxTravelDrive", DrawGearboxTravelDrive, nullptr},
          {"DrawGearboxKoaxdrive", DrawGearboxKoaxdrive, nullptr},
          {"DrawGearboxEpicyclCarrier", nullptr, DrawGearboxEpicyclCarrier},
          {"DrawGearboxFourStepBevel", nullptr, DrawGearboxFourStepBevel},
          {"DrawGearboxTaumel", nullptr, DrawGearboxTaumel}};
}

}  // namespace tavrix
