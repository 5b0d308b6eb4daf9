// The builder frame: the dispatch table of all example ids, the resets, and the common tail.
#include "catalogue/BuildGearbox.h"

#include <algorithm>
#include <array>
#include <string>

#include "catalogue/AcbarAndHoistGear.h"
#include "catalogue/AutomaticTransmissions.h"
#include "catalogue/BasicPlanetarySets.h"
#include "catalogue/BicycleHubGears.h"
#include "catalogue/BeltVariatorTransmissions.h"
#include "catalogue/CardanCircleMechanisms.h"
#include "catalogue/CircularTranslation.h"
#include "catalogue/CompoundAndWindTurbineGearboxes.h"
#include "catalogue/BuchliDriveAndCamReducers.h"
#include "catalogue/CyclobeltGearboxes.h"
#include "catalogue/DwellAndCrankMechanisms.h"
#include "catalogue/HighRatioAndHypocycloidGears.h"
#include "catalogue/HoistWinchAndTransferGears.h"
#include "catalogue/GrabHoists.h"
#include "catalogue/HigherRouletteCurves.h"
#include "catalogue/HubGearsWithStepTables.h"
#include "catalogue/LunarCycleAndClockTrains.h"
#include "catalogue/CycloidAndDoubleCamReducers.h"
#include "catalogue/MotorcycleDrives.h"
#include "catalogue/PencilSharpenerAndOpenTrains.h"
#include "catalogue/PhaseShifterAndAntikythera.h"
#include "catalogue/PlanetaryStirrersAndMachines.h"
#include "catalogue/PlusAndMinusSets.h"
#include "catalogue/PlusGearSets.h"
#include "catalogue/PowerSplitGearboxes.h"
#include "catalogue/RollingBearings.h"
#include "catalogue/SelfTensioningBeltAndFrictionGear.h"
#include "catalogue/RotaryPistonAndParallelWheels.h"
#include "catalogue/RouletteCurves.h"
#include "catalogue/SetsWithoutRingOrSun.h"
#include "catalogue/SpurGearAndCamDifferentials.h"
#include "catalogue/SpurGearDifferentials.h"
#include "catalogue/StepPlanets.h"
#include "catalogue/StrandingAndContraRotating.h"
#include "catalogue/StrainWaveGearing.h"
#include "catalogue/ThreeShaftOperation.h"
#include "catalogue/TractionVariators.h"
#include "catalogue/WolfromSets.h"
#include "foundation/Numeric.h"
#include "foundation/ShownText.h"
#include "foundation/TableChecks.h"
#include "model/MainFormPort.h"
#include "model/plv_calc.h"

namespace tavrix {

namespace {

// [SECTION] Dispatch table: {Id, "Key", Definition, Variants}. ids 280, 281 and 282 share one
// definition that tells them apart by ExampleId.
constexpr auto kGearboxTable = std::to_array<GearboxEntry>({
    {10, "Grundtyp_PLG", BasicPlanetarySet, 3},
    {11, "Megola", Megola, 2},
    {15, "Grundtyp_Kombination", FixedAxleAndPlanetaryStage, 1},
    {20, "Ungleich_verteilte_Planeten", UnequallySpacedPlanets, 2},
    {30, "LSL_Zylinderrollenlager", CylindricalRollerBearing, 2},
    {35, "Waelzlager_im_PLG", BearingsInPlanetarySet, 2},
    {40, "Stufenplanet", StepPlanet, 5},
    {45, "Rovaruzu_da_Dediv", DizezaviMechanism, 1},
    {50, "Serienplanet", PlanetsInSeries, 2},
    {60, "ZF_Servoplan", Servoplan, 4},
    {70, "Ravigneaux_Satz", RavigneauxSet, 2},
    {80, "Plusgetriebe", PlusGearSet, 9},
    {81, "Motorfahrrad", MotorBicycle, 1},
    {85, "Cyclobelt", Cyclobelt, 6},
    {90, "Minusgetriebe_ohne_Hohlrad", MinusSetWithoutRings, 5},
    {100, "Dreigeteilter_Planet", TriplePlanet, 4},
    {120, "Wolfromsatz", WolfromSet, 8},
    {125, "Acbarvariante", AcbarVariant, 5},
    {128, "Acbarvariante", TwoStageAcbarVariant, 1},
    {130, "Plusgetriebe_ohne_Sonnen", EccentricGearboxes, 8},
    {132, "Flaschenzug_Chrisholm_Moore", HoistGear, 4},
    {135, "Cyclogetriebe", CycloidGearbox, 7},
    {136, "Acbar_Cyclo_Getriebe", AcbarCycloidGearbox, 2},
    {138, "Compur_Doppelkurvengetriebe", CompurDoubleCamReducer, 1},
    {140, "Kreisschiebung_1", CircularTranslationAndEccentricSets, 10},
    {142, "Buchli_Antrieb", BuchliDrive, 2},
    {145, "Kurvengetriebe", CamReducer, 9},
    {146, "Hydromotor", HydraulicMotor, 2},
    {150, "Harmonic_Drive", HarmonicDrive, 6},
    {155, "Harmonic_Drive_Ovalraeder", WaveGearTrains, 6},
    {160, "Micromotion", MicroHarmonicDrive, 2},
    {163, "Bleistiftspitzmaschine", PencilSharpener, 1},
    {165, "Planetenruehrwerk", PlanetaryStirrersAndMachines, 11},
    {170, "James_Watt", OpenPlanetaryTrains, 4},
    {172, "Geradschubkurbel", DwellMechanisms, 4},
    {175, "Planeta", CardanCircles, 11},
    {177, "Exzenter_am_Pleuellager", EccentricAtConnectingRod, 1},
    {180, "Selbstspannender_Riementrieb", SelfTensioningBeltDrive, 5},
    {185, "Raederknie", GearKnee, 2},
    {200, "Plusgetriebe_2_Hohlraeder", PlusSetWithTwoRingGears, 2},
    {210, "Minusgetriebe_mit_Ausgleichsmasse", MinusSetWithBalanceMass, 2},
    {220, "Plusgetriebe_mit_Ausgleichsmasse", PlusSetWithBalanceMass, 2},
    {225, "Wankelmotor", RotaryPistonEngine, 2},
    {230, "Raederparallelfuehrung", ParallelGuide, 2},
    {231, "Falkirk_Wheel", ParallelGuidedWheels, 5},
    {240, "Dreiwellenbetrieb", ThreeShaftOperation, 6},
    {245, "Kombination_Ueberlagerungsgetriebe", FixedAxleAndEpicyclicStages, 2},
    {250, "Radnabe", WheelHubGearbox, 5},
    {260, "MAAG_Windkraftgetriebe", WindTurbinePowerSplit, 2},
    {270, "Seiltrommel", RopeDrumPowerSplit, 2},
    {280, "Grundtyp_zweistufig", TwoStagePlanetarySets, 2},
    {281, "Getriebe_nach_Kreines/Rosowski", TwoStagePlanetarySets, 2},
    {282, "Einstegplanetengetriebe", TwoStagePlanetarySets, 3},
    {285, "Koppelplanetengetriebe_Planschieber", FacingSlideCoupledSet, 1},
    {300, "Einstegplanetengetriebe", SingleCarrierTwoStageSet, 2},
    {310, "Winergy_Windkraftgetriebe", WindTurbineGearbox, 3},
    {315, "4_Gang_Automatikgetriebe_ZF_HP_14", FourSpeedRavigneauxTransmission, 2},
    {320, "6_Gang_Automatikgetriebe_W5A330/580", SixSpeedThreeSetTransmission, 2},
    {325, "3_Gang_Automatikgetriebe_Simpsonsatz", ThreeSpeedSimpsonTransmission, 2},
    {330, "6_Gang_Automatikgetriebe_Basis_ZF_HP_500", SixSpeedHP500Transmission, 2},
    {340, "7_Gang_Automatikgetriebe_Lepelletier", SevenSpeedLepelletierTransmission, 2},
    {345, "8_Gang_Automatikgetriebe_ZF_8_HP", EightSpeedFourSetTransmission, 2},
    {347, "Pedersen_Nabenschaltung", PedersenHubGear, 1},
    {350, "7_Gang_Nabenschaltung_SRAM_Super_7", SevenSpeedHubGear, 2},
    {360, "8_Gang_Nabenschaltung_Shimano_Inter8", EightSpeedHubGear, 2},
    {370, "ELAN_Nabenschaltung", TwelveSpeedElanHub, 2},
    {380, "Rohloff_Nabenschaltung", FourteenSpeedRohloffHub, 2},
    {390, "MAN_TAKRAF_Tagebaugetriebe", BucketWheelPowerSplitGearbox, 3},
    {395, "Lastaufteilung_auf_2_Antriebsstraenge", LoadSplitOverTwoTrains, 1},
    {397, "Seilwinde_Patent_1818", MultiRatioHoist, 1},
    {400, "Planetengetriebe_mit_Vorgelegen", TransferGearTransmissions, 3},
    {405, "Greiferhubwerk", GrabHoist, 5},
    {410, "Stellkoppelgetriebe", VariatorCoupledSet, 2},
    {420, "Zweibereichsantrieb_CVT", TwoRangeVariatorDrive, 2},
    {425, "NuDediv_CVT", TractionVariator, 3},
    {430, "i2_Getriebe", TwoRangeVariatorTransmission, 2},
    {435, "Verseilmaschine_Spulenrueckdrehung", StrandingMachine, 1},
    {437, "Getriebe_Gegenlaufpropeller", ContraRotatingPropellers, 9},
    {440, "Stirnraddifferenzial_Stufenplaneten", StepPlanetDifferential, 1},
    {445, "Stirnraddifferenzial_1", PlanetPairDifferential, 2},
    {450, "Stirnraddifferenzial_Torsen_T2", TorsenDifferentials, 5},
    {455, "Stirnraddifferenzial_Stufenplaneten_1", StepPlanetRingDifferential, 1},
    {460, "Stirnraddifferenzial_2", RingGearDifferential, 2},
    {465, "Stirnraddifferenzial_3", SunGearDifferential, 2},
    {470, "Stirnraddifferenzial_4", EccentricDiskDifferential, 1},
    {475, "Stirnraddifferenzial_5", EccentricShaftDifferential, 1},
    {477, "Kurvenscheibendifferenzial", CamDifferential, 3},
    {480, "Phasenschieber", PhaseShifter, 2},
    {490, "Antikythera", AntikytheraMechanism, 2},
    {500, "Mondumlauf", AstronomicalTrains, 11},
    {510, "Schlegel_1941", SchlegelHighRatioGear, 4},
    {512, "Hochuebersetzendes_Getriebe_Jelaska", JelaskaHighRatioGear, 2},
    {515, "Entgratmaschine", DeburringMachine, 1},
    {517, "Hypozykloidgetriebe", HypocycloidGearbox, 2},
    {520, "Radlinien", RouletteCurves, 27},
    {525, "Hoehere_Radlinien_Quadrat", HigherRouletteCurves, 2},
    {530, "Zylinderherstellung Wankelmotor", WankelHousingContour, 1},
});

// The ids ascend, each once, so that a lookup finds one row. A failure shows the rows at fault, by
// their place (counted from 1) and key, in the line above its message.
constexpr int IdAt(std::size_t Row) { return Row == 0 ? 0 : kGearboxTable[Row - 1].Id; }
// Rows count from 1, so that 0 can mean that no row is at fault. Row 0 gives an empty key here and
// the id 0 in IdAt, and neither reads the table; row 1 reads kGearboxTable[0], which is id 10 with
// the key "Grundtyp_PLG".
constexpr ShownText KeyAt(std::size_t Row) { return Row == 0 ? "" : kGearboxTable[Row - 1].Key; }

// The row places and keys are template arguments, not function parameters, because a static_assert
// inside can only test constants and because the compiler then prints their values along with the
// failed instantiation. FirstRow 0 stands for a table without repeats and passes. ShownText has to
// stay usable as a template argument for this to work.
template <int Id, std::size_t FirstRow, ShownText FirstKey, std::size_t SecondRow, ShownText SecondKey>
constexpr bool IdTakenOnce() {
  static_assert(FirstRow == 0,
                "kGearboxTable (catalogue/BuildGearbox.cpp): the id Id is taken by row FirstRow, FirstKey, and "
                "again by row SecondRow, SecondKey (above, rows counted from 1): give the new example an id no row "
                "holds, in its row, its cells in kCatalogues (model/plv_var.cpp) and its test");
  // The value itself says nothing; it lets the call stand inside an outer static_assert, which is
  // what instantiates the template and so runs the check.
  return true;
}

// Id 0 is the passing case: when no row is misplaced the search gives row 0, which IdAt turns into
// 0. The neighbours' ids go through IdAt as well, so a missing neighbour also shows as 0, and the
// message explains how to read that.
template <int Id, ShownText Key, int IdAfter, int IdBefore>
constexpr bool RowInOrder() {
  static_assert(Id == 0,
                "kGearboxTable (catalogue/BuildGearbox.cpp): the row {Id, Key} (above) stands out of order: the ids "
                "ascend, so move that row to its place after the row of IdAfter and before the row of IdBefore "
                "(an id 0: it goes first, or last)");
  return true;
}

// Evaluated while compiling, so a repeated id stops the build instead of hiding the later row,
// which FindGearboxEntry would never reach because it returns the first match.
constexpr RowPair kRepeated = FirstRepeatedId(kGearboxTable, [](const GearboxEntry& Row) { return Row.Id; });
static_assert(IdTakenOnce<IdAt(kRepeated.First), kRepeated.First, KeyAt(kRepeated.First), kRepeated.Second,
                          KeyAt(kRepeated.Second)>());
// The lookups here are linear and would work in any order; the ascending order keeps the table
// readable and gives every new id one place.
constexpr MisplacedRow kMisplaced = FirstMisplacedRow(kGearboxTable, [](const GearboxEntry& Row) { return Row.Id; });
static_assert(RowInOrder<IdAt(kMisplaced.Row), KeyAt(kMisplaced.Row), IdAt(kMisplaced.After), IdAt(kMisplaced.Before)>());

// Gives the place, counted from 1, of the first row with fewer than one variant, or 0 when all
// rows have at least one. This is the counting IdAt expects, so the result can be passed to it
// unchanged.
constexpr std::size_t FirstRowWithoutVariants() {
  for (std::size_t k = 0; k < kGearboxTable.size(); ++k)
    if (kGearboxTable[k].Variants < 1) return k + 1;
  return 0;
}

// Works like the two checks above: the faulty id and its count become template arguments, so that
// the compiler shows them when the assertion fails.
template <int Id, int Variants>
constexpr bool HasVariantOne() {
  static_assert(Variants >= 1, "kGearboxTable (catalogue/BuildGearbox.cpp): the row of example Id (above) gives "
                               "Variants variants: write the number of its definition's variants, 1 or more");
  return true;
}
constexpr std::size_t kNoVariants = FirstRowWithoutVariants();
// With no faulty row kNoVariants is 0, and kNoVariants - 1 would wrap round to an index far
// outside the table. The conditional avoids that read and supplies 1, the smallest count that
// passes.
static_assert(HasVariantOne<IdAt(kNoVariants), kNoVariants == 0 ? 1 : kGearboxTable[kNoVariants - 1].Variants>());

// The row of Id; an id without a row stops the build where it is asked for.
constexpr const GearboxEntry& RowOf(int Id) { return *std::ranges::find(kGearboxTable, Id, &GearboxEntry::Id); }
// Compares the function pointers of the three rows, so that giving one of these ids its own
// definition, or dropping its row, breaks the build here. The variant counts may differ: 2, 2 and
// 3.
static_assert(RowOf(280).Definition == RowOf(281).Definition && RowOf(281).Definition == RowOf(282).Definition,
              "280, 281 and 282 share one definition");

// [SECTION] Help topics of the summary grid by collection key.
struct CollectionTopic {
  std::string_view Key;  // collection key
  int Topic;             // help context
};

// The size is written out, so a surplus row does not compile, while a missing one leaves a last
// entry with an empty key for the assertion below to find. Change the 26 together with the rows.
constexpr std::array<CollectionTopic, 26> kSummaryTopics{{
    {"Standard", 1},
    {"ZF_Servoplan", 200},
    {"Cyclo_Belt", 255},
    {"Exzenter_Getriebe", 340},
    {"Acbar_Getriebe", 310},
    {"Cyclo_Getriebe", 350},
    {"Harmonic_Drive", 420},
    {"Kurvengetriebe", 390},
    {"Offenes_PLG", 500},
    {"Cardanische_Kreise", 600},
    {"Kreisschiebung", 330},
    {"Rastgetriebe", 570},
    {"Verbrennungsmotor", 680},
    {"Parallelfuehrung", 810},
    {"Windkraftgetriebe", 5220},
    {"PLG_nach_Zevoruvu", 5230},
    {"Zweistufiges_EinstegPLG", 1030},
    {"Nabenschaltung", 1300},
    {"Automatikgetriebe", 1200},
    {"Leistungsverzweigung", 1400},
    {"PLG_mit_CVT", 5020},
    {"Gegenlaufpropeller", 1600},
    {"Differenzial", 1700},
    {"Uhrwerk", 5210},
    {"Radlinien", 2000},
    {"Summary", 1},
}};
// An array with fewer initialisers than its size fills the rest with empty keys and topic 0.
// Without this check SummaryHelpContext would answer an empty collection key with topic 0 instead
// of its fallback 1.
static_assert(std::ranges::none_of(kSummaryTopics,
                                   [](const CollectionTopic& t) { return t.Key.empty(); }),
              "every row written");

// [SECTION] The common tail, step by step.

void DefaultModelHelpContext() {
  // Only fills a gap: a model help context that is already set stays, and without a model in slot
  // A nothing changes. It has to run after the definition, which is what sets ExampleHelpContext,
  // for instance 580 in BuchliDrive.
  if (ModelId[SlotA] > 0 && ModelHelpContext == 0) ModelHelpContext = ExampleHelpContext;
}

// Keeps the hint at five lines when a title line is empty, so that each line keeps its position.
std::string LineOrDashes(const std::string& Line) { return Line.empty() ? "---" : Line; }

// The key becomes five lines: id, key, title lines 0 and 1, variant.
void ComposeHintText(int ExampleId, int Variant) {
  // Without a key there is nothing to compose, and the hint stays empty rather than becoming an id
  // with dashes.
  if (HintText.empty()) return;
  // Example 142 in variant 1, with English texts and an empty second title line, gives "142",
  // "Buchli_Antrieb", "Buchli drive", "---" and "1", separated by carriage returns. HintText is
  // both source and target, so a second call would wrap the finished text again; compose once per
  // build.
  HintText = Str(static_cast<std::int64_t>(ExampleId)) + "\r" + HintText + "\r" +
             LineOrDashes(TitleLines[0]) + "\r" + LineOrDashes(TitleLines[1]) + "\r" +
             Str(static_cast<std::int64_t>(Variant));
}

// Decides whether a belt pulley shows teeth. Calling it again for the same wheel changes nothing
// further, which matters because ApplyBeltPulleys runs once per gear and two belts may share a
// wheel.
void ApplyPulleyRule(int Wheel) {
  // A wheel index beyond the array names nothing to change.
  if (Wheel <= 0 || Wheel > MaxGears) return;
  GearDat& gear = Gears[Wheel];
  // Toothed pulleys get the low addendum 0.15, which lies under the 0.21 limit below, so the teeth
  // switched on here stay on.
  if (ToothedPulleys) {
    gear.AddendumFactor = 0.15;
    gear.TeethShown = true;
  }
  // Only reached with effect when ToothedPulleys is off: a pulley with a larger addendum factor
  // loses its teeth and is drawn smooth, while one at 0.21 or less keeps whatever it had.
  if (gear.AddendumFactor > 0.21) gear.TeethShown = false;
}

// Runs inside the gear loop, as the frame always has: with no gear the pulleys stay untouched.
void ApplyBeltPulleys() {
  // BeltCount may exceed the array, so the loop stops at MaxBelts; belts count from 1.
  for (int b = 1; b <= std::min(BeltCount, MaxBelts); ++b) {
    ApplyPulleyRule(Belts[b].GearA);
    ApplyPulleyRule(Belts[b].GearB);
  }
}

// Settles each gear's teeth and scales its speeds. The speeds are multiplied in place, so a second
// run on the same model would apply SpeedScale twice.
void NormaliseGears() {
  for (int k = 1; k <= std::min(GearCount, MaxGears); ++k) {
    GearDat& gear = Gears[k];
    // Equal fill and second colours mean a gear without visible teeth, except when both are 0,
    // which does not count as a match.
    const bool sameColours = gear.FillColor == gear.SecondColor && gear.FillColor != 0;
    // Can only switch teeth off, never on: a gear without a name or in a single colour loses them.
    gear.TeethShown = gear.TeethShown && !sameColours && !gear.Name.empty();
    // Must follow the line above. A toothed pulley without a name loses its teeth there and gets
    // them back here, so for pulleys the belt rule has the last word. Run only before the loop, it
    // would be overruled for such wheels.
    ApplyBeltPulleys();
    // Both speeds take the same factor, so ratios between gears survive: at a SpeedScale of 0.5
    // the Buchli gear wheel goes from 2 to 1 and its pinion from about -8.74 to -4.37, still 83 to
    // 19.
    gear.OrbitSpeed *= SpeedScale;
    gear.RelativeSpeed *= SpeedScale;
  }
}

// The summary grid takes its topic from the current collection, a single example from its own
// ExampleHelpContext. Without a main form there is nowhere to store it.
void SetHelpTopic() {
  if (MainForm == nullptr) return;
  if (MainForm->ItemTag(MenuItem::SummaryItem) == 1) {
    MainForm->SetHelpContext(1);
    MainForm->SetHelpContext(SummaryHelpContext(CurrentMode.Key));
  } else {
    MainForm->SetHelpContext(ExampleHelpContext);
  }
}

// Opens help only when the topic differs from the one last shown, so rebuilding the same example,
// say for another variant, does not call it up again. It reads the topic back from the form, so
// SetHelpTopic has to run first.
void ShowHelpAutomatically() {
  if (MainForm == nullptr || !MainForm->HasMainHelpSystem() || !AutoHelp) return;
  const int topic = MainForm->HelpContext();
  if (topic == ShownHelpContext) return;
  ShownHelpContext = topic;
  MainForm->ApplicationHelpContext(topic);
}

}  // namespace

// The span views a constant with static storage, so callers may keep it for as long as the program
// runs.
std::span<const GearboxEntry> GearboxTable() { return kGearboxTable; }

// Returns a pointer into the constant table, which the caller must not free, or null for an
// unknown id. Both callers here test for null before they use the row.
const GearboxEntry* FindGearboxEntry(int ExampleId) {
  const auto row = std::find_if(kGearboxTable.begin(), kGearboxTable.end(),
                                [ExampleId](const GearboxEntry& e) { return e.Id == ExampleId; });
  return row != kGearboxTable.end() ? &*row : nullptr;
}

// A key without a row falls back to topic 1, the same topic as "Standard" and "Summary". The match
// is exact, including upper and lower case.
int SummaryHelpContext(std::string_view CollectionKey) {
  for (const auto& row : kSummaryTopics)
    if (row.Key == CollectionKey) return row.Topic;
  return 1;
}

// An unknown id is no error: it passes a null definition, so the model is still reset and the tail
// still runs on whatever the reset left.
void BuildGearbox(int ExampleId, int Variant, bool Reset) {
  const GearboxEntry* row = FindGearboxEntry(ExampleId);
  BuildGearboxWith(ExampleId, Variant, Reset, row != nullptr ? row->Definition : nullptr);
}

// The order is fixed: reset, definition, tail. The definition adds to the global model and would
// otherwise build on the previous example, and the tail works on what the definition has set. The
// definition comes from the caller, so ExampleId need not be in the table.
void BuildGearboxWith(int ExampleId, int Variant, bool Reset, GearboxDefinition Definition) {
  BuildContext ctx;
  ctx.ExampleId = ExampleId;
  ctx.Variant = Variant;
  ctx.Reset = Reset;
  ResetModel(Reset);
  if (Definition != nullptr) Definition(ctx);
  FinishGearbox(ctx);
}

// Builds without the common tail: speeds stay unscaled, the hint stays the bare key, and neither
// the mesh analysis nor the help topic is touched. Only the model's help context gets its default.
// Use BuildGearbox when the result is to be displayed.
void BuildGearboxModelSlots(int ExampleId, int Variant, bool Reset) {
  BuildContext ctx;
  ctx.ExampleId = ExampleId;
  ctx.Variant = Variant;
  ctx.Reset = Reset;
  ResetModel(Reset);
  if (const GearboxEntry* row = FindGearboxEntry(ExampleId)) row->Definition(ctx);
  DefaultModelHelpContext();
}

// The steps build on each other: teeth and speeds are settled before the meshes are analysed and
// the curve tables built, and the help topic is stored before it is shown. Call it once per build,
// since the hint and the speeds are changed in place.
void FinishGearbox(const BuildContext& ctx) {
  DefaultModelHelpContext();
  ComposeHintText(ctx.ExampleId, ctx.Variant);
  NormaliseGears();
  // Exactly one of the two runs; both come after NormaliseGears and so see the scaled speeds.
  if (RunMeshAnalysis)
    AnalyseMeshes();
  else
    KeepCranksInPlace();
  // The first curve's gear pair decides for all: when it is 0 no tables are built, so curves have
  // to be entered from index 1 upwards.
  if (CurveTables.CurveGearPair[1] > 0) BuildCurveTables();
  SetHelpTopic();
  ShowHelpAutomatically();
}

}  // namespace tavrix
