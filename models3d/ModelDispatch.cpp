// The model entries the models provide so far.
#include "models3d/ModelDispatch.h"

#include "models3d/Acbar.h"
#include "models3d/BMC.h"
#include "models3d/BearingModel.h"
#include "models3d/BevelPlus.h"
#include "models3d/ContraRotating.h"
#include "models3d/EpicyclCarrier.h"
#include "models3d/FourStepBevel.h"
#include "models3d/Taumel.h"
#include "models3d/Koaxdrive.h"
#include "models3d/Luna.h"
#include "models3d/Mixer.h"
#include "models3d/Stoeckicht.h"
#include "models3d/TravelDrive.h"
#include "models3d/HarmonicDrive.h"
#include "models3d/BevelAcbar.h"
#include "models3d/BevelPlanet3.h"
#include "models3d/Torsen.h"
#include "models3d/WormDiff.h"
#include "models3d/Worms.h"
#include "models3d/WormGearDiff.h"
#include "models3d/SimpleWormDiff.h"
#include "models3d/Farman.h"
#include "models3d/Humpage.h"
#include "models3d/SouthPointingChariot.h"

namespace tavrix {

std::vector<GearboxEntryDat> GearboxModelEntries() {
  return {{"DrawBearingModel", nullptr, DrawBearingModel},
          {"DrawGearboxStoeckicht", DrawGearboxStoeckicht, nullptr},
          {"DrawGearboxAcbar", DrawGearboxAcbar, nullptr},
          {"DrawGearboxTravelDrive", DrawGearboxTravelDrive, nullptr},
          {"DrawGearboxKoaxdrive", DrawGearboxKoaxdrive, nullptr},
          {"DrawGearboxEpicyclCarrier", nullptr, DrawGearboxEpicyclCarrier},
          {"DrawGearboxHD", DrawGearboxHD, nullptr},
          {"DrawGearboxBevelAcbar", nullptr, DrawGearboxBevelAcbar},
          {"DrawGearboxBevelPlanet3", nullptr, DrawGearboxBevelPlanet3},
          {"DrawGearboxContraRotating", nullptr, DrawGearboxContraRotating},
          {"DrawGearboxBevelPlus", DrawGearboxBevelPlus, nullptr},
          {"DrawGearboxTorsen", DrawGearboxTorsen, nullptr},
          {"DrawGearboxWormDiff", DrawGearboxWormDiff, nullptr},
          {"DrawGearboxWorms", DrawGearboxWorms, nullptr},
          {"DrawGearboxWormGearDiff", DrawGearboxWormGearDiff, nullptr},
          {"DrawGearboxSimpleWormDiff", DrawGearboxSimpleWormDiff, nullptr},
          {"DrawGearboxLuna", DrawGearboxLuna, nullptr},
          {"DrawGearboxBMC", DrawGearboxBMC, nullptr},
          {"DrawGearboxMixer", DrawGearboxMixer, nullptr},
          {"DrawGearboxFarman", DrawGearboxFarman, nullptr},
          {"DrawGearboxHumpage", DrawGearboxHumpage, nullptr},
          {"DrawGearboxFourStepBevel", nullptr, DrawGearboxFourStepBevel},
          {"DrawGearboxTaumel", nullptr, DrawGearboxTaumel},
          {"DrawGearboxSouthPointingChariot", nullptr, DrawGearboxSouthPointingChariot}};
}

}  // namespace tavrix
