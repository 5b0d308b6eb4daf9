// Every 3D model id the window shows, with the entry and the variant that draw it.
#include "models3d/ModelDispatch.h"

#include <array>

#include "foundation/TableChecks.h"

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

namespace {

// Ties each 3D model id to the function that draws it, in a table built at compile time and handed
// out as a read-only span. A row carries either a plain entry or an entry with a variant number,
// so one function can serve several ids: 41 and 42 both reach DrawGearboxBevelAcbar, with 0 and 1.
// The numbering of variants is the entry's own affair; DrawGearboxEpicyclCarrier gets 21 and 22,
// the ids themselves. A search over the finished table stops the build when two rows share an id.
constexpr auto Models = std::to_array<GearboxModelDat>({
    StandardModel(1, DrawGearboxStoeckicht),
    VariantModel(11, DrawBearingModel, 1),
    VariantModel(12, DrawBearingModel, 2),
    VariantModel(21, DrawGearboxEpicyclCarrier, 21),
    VariantModel(22, DrawGearboxEpicyclCarrier, 22),
    StandardModel(25, DrawGearboxBevelPlus),
    StandardModel(31, DrawGearboxAcbar),
    VariantModel(41, DrawGearboxBevelAcbar, 0),
    VariantModel(42, DrawGearboxBevelAcbar, 1),
    VariantModel(45, DrawGearboxBevelPlanet3, 0),
    VariantModel(46, DrawGearboxBevelPlanet3, 1),
    VariantModel(51, DrawGearboxTaumel, 0),
    VariantModel(52, DrawGearboxTaumel, 1),
    StandardModel(55, DrawGearboxHD),
    StandardModel(61, DrawGearboxKoaxdrive),
    StandardModel(65, DrawGearboxBMC),
    StandardModel(71, DrawGearboxTorsen),
    StandardModel(72, DrawGearboxWormDiff),
    StandardModel(73, DrawGearboxSimpleWormDiff),
    VariantModel(80, DrawGearboxFourStepBevel, 0),
    VariantModel(81, DrawGearboxFourStepBevel, 1),
    StandardModel(91, DrawGearboxLuna),
    StandardModel(111, DrawGearboxTravelDrive),
    StandardModel(1010, DrawGearboxFarman),
    StandardModel(1020, DrawGearboxHumpage),
    StandardModel(1030, DrawGearboxMixer),
    VariantModel(1040, DrawGearboxContraRotating, 0),
    VariantModel(1041, DrawGearboxContraRotating, 1),
    StandardModel(1050, DrawGearboxWorms),
    StandardModel(1060, DrawGearboxWormGearDiff),
    VariantModel(1070, DrawGearboxSouthPointingChariot, 0),
});

// Each id once: the window finds a model by its id. A failure shows the id and the two rows, by
// their place (counted from 1) and entry, in the line above its message.
constexpr GearboxModelDat RowAt(std::size_t Row) { return Row == 0 ? GearboxModelDat{0} : Models[Row - 1]; }

// The repeated rows travel as template arguments because a static_assert message is fixed text;
// the compiler prints the arguments of the failing instantiation instead.
template <int Id, std::size_t FirstRow, StandardGearboxEntry FirstEntry, VariantGearboxEntry FirstVariantEntry,
          std::size_t SecondRow, StandardGearboxEntry SecondEntry, VariantGearboxEntry SecondVariantEntry>
constexpr bool ModelIdTakenOnce() {
  // The condition depends on a template parameter, so it is judged when the template is
  // instantiated below, not where it is defined.
  static_assert(FirstRow == 0,
                "the model table (models3d/ModelDispatch.cpp): the id Id is taken by row FirstRow and again by row "
                "SecondRow, their entries above (rows counted from 1): give the new model an id no row holds, in "
                "its row, its case in tests/models3d/ModelCases.h, the first comment of its header and the "
                "example's ModelId slot");
  return true;
}

// Rows count from 1, and 0 stands for no repeat. A new row 32 that took id 1030 again would give
// First 26 and Second 32, and the assertion below would fail.
constexpr RowPair kRepeated = FirstRepeatedId(Models, [](const GearboxModelDat& Row) { return Row.ModelId; });
// Without a repeat RowAt(0) supplies a row with id 0, so the arguments can be formed without
// reading before the table's first row.
static_assert(ModelIdTakenOnce<RowAt(kRepeated.First).ModelId, kRepeated.First, RowAt(kRepeated.First).Standard,
                               RowAt(kRepeated.First).VariantEntry, kRepeated.Second,
                               RowAt(kRepeated.Second).Standard, RowAt(kRepeated.Second).VariantEntry>());

}  // namespace

// The span points into the constexpr table, which lives as long as the program, so a caller may
// keep it.
std::span<const GearboxModelDat> GearboxModels() { return Models; }

}  // namespace tavrix
