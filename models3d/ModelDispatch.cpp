// The models' dispatch table, looked up by model id.
#include "models3d/ModelDispatch.h"

namespace tavrix {

bool CallModelEntry(int ModelId, std::uint8_t& BuildState, int Mode, double Scale, double Time, double Swing,
                    std::string& Caption) {
  for (const TModelDispatchDat& d : ModelDispatch) {
    if (d.ModelId != ModelId) continue;
    if (d.Variant) {
      d.Variant(BuildState, Mode, d.VariantNumber, Scale, Time, Swing, Caption);
    } else {
      d.Standard(BuildState, Mode, Caption, Scale, Time, Swing);
    }
    return true;
  }
  return false;
}

}  // namespace tavrix
