// The model entries the models provide so far.
#include "models3d/ModelDispatch.h"

#include "models3d/Acbar.h"
#include "models3d/BMC.h"
#include "models3d/BearingModel.h"
#include "models3d/EpicyclCarrier.h"
#include "models3d/Koaxdrive.h"
#include "models3d/Luna.h"
#include "models3d/Mixer.h"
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
          {"DrawGearboxLuna", DrawGearboxLuna, nullptr},
          {"DrawGearboxBMC", DrawGearboxBMC, nullptr},
          {"DrawGearboxMixer", DrawGearboxMixer, nullptr}};
}

}  // namespace tavrix
