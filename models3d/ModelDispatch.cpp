// The model entries the models provide so far.
#include "models3d/ModelDispatch.h"

#include "models3d/BearingModel.h"

namespace tavrix {

std::vector<GearboxEntryDat> GearboxModelEntries() { return {{"DrawBearingModel", nullptr, DrawBearingModel}}; }

}  // namespace tavrix
