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
#include "model/MainFormPort.h"
#include "model/plv_calc.h"

namespace tavrix {

namespace {

// [SECTION] Dispatch table. ids 280, 281 and 282 share one definition that tells them apart by
// ExampleId.
constexpr auto kGearboxTable = std::to_array<GearboxEntry>({
    {10, "Grundtyp_PLG", BasicPlanetarySet},
    {11, "Megola", Megola},
    {15, "Grundtyp_Kombination", FixedAxleAndPlanetaryStage},
    {20, "Ungleich_verteilte_Planeten", UnequallySpacedPlanets},
    {30, "LSL_Zylinderrollenlager", CylindricalRollerBearing},
    {35, "Waelzlager_im_PLG", BearingsInPlanetarySet},
    {40, "Stufenplanet", StepPlanet},
    {45, "Rovaruzu_da_Dediv", DizezaviMechanism},
    {50, "Serienplanet", PlanetsInSeries},
    {60, "ZF_Servoplan", Servoplan},
    {70, "Ravigneaux_Satz", RavigneauxSet},
    {80, "Plusgetriebe", PlusGearSet},
    {81, "Motorfahrrad", MotorBicycle},
    {85, "Cyclobelt", Cyclobelt},
    {90, "Minusgetriebe_ohne_Hohlrad", MinusSetWithoutRings},
    {100, "Dreigeteilter_Planet", TriplePlanet},
    {120, "Wolfromsatz", WolfromSet},
    {125, "Acbarvariante", AcbarVariant},
    {128, "Acbarvariante", TwoStageAcbarVariant},
    {130, "Plusgetriebe_ohne_Sonnen", EccentricGearboxes},
    {132, "Flaschenzug_Chrisholm_Moore", HoistGear},
    {135, "Cyclogetriebe", CycloidGearbox},
    {136, "Acbar_Cyclo_Getriebe", AcbarCycloidGearbox},
    {138, "Compur_Doppelkurvengetriebe", CompurDoubleCamReducer},
    {140, "Kreisschiebung_1", CircularTranslationAndEccentricSets},
    {142, "Buchli_Antrieb", BuchliDrive},
    {145, "Kurvengetriebe", CamReducer},
    {146, "Hydromotor", HydraulicMotor},
    {150, "Harmonic_Drive", HarmonicDrive},
    {155, "Harmonic_Drive_Ovalraeder", WaveGearTrains},
    {160, "Micromotion", MicroHarmonicDrive},
    {163, "Bleistiftspitzmaschine", PencilSharpener},
    {165, "Planetenruehrwerk", PlanetaryStirrersAndMachines},
    {170, "James_Watt", OpenPlanetaryTrains},
    {172, "Geradschubkurbel", DwellMechanisms},
    {175, "Planeta", CardanCircles},
    {177, "Exzenter_am_Pleuellager", EccentricAtConnectingRod},
    {180, "Selbstspannender_Riementrieb", SelfTensioningBeltDrive},
    {185, "Raederknie", GearKnee},
    {200, "Plusgetriebe_2_Hohlraeder", PlusSetWithTwoRingGears},
    {210, "Minusgetriebe_mit_Ausgleichsmasse", MinusSetWithBalanceMass},
    {220, "Plusgetriebe_mit_Ausgleichsmasse", PlusSetWithBalanceMass},
    {225, "Wankelmotor", RotaryPistonEngine},
    {230, "Raederparallelfuehrung", ParallelGuide},
    {231, "Falkirk_Wheel", ParallelGuidedWheels},
    {240, "Dreiwellenbetrieb", ThreeShaftOperation},
    {245, "Kombination_Ueberlagerungsgetriebe", FixedAxleAndEpicyclicStages},
    {250, "Radnabe", WheelHubGearbox},
    {260, "MAAG_Windkraftgetriebe", WindTurbinePowerSplit},
    {270, "Seiltrommel", RopeDrumPowerSplit},
    {280, "Grundtyp_zweistufig", TwoStagePlanetarySets},
    {281, "Getriebe_nach_Kreines/Rosowski", TwoStagePlanetarySets},
    {282, "Einstegplanetengetriebe", TwoStagePlanetarySets},
    {285, "Koppelplanetengetriebe_Planschieber", FacingSlideCoupledSet},
    {300, "Einstegplanetengetriebe", SingleCarrierTwoStageSet},
    {310, "Winergy_Windkraftgetriebe", WindTurbineGearbox},
    {315, "4_Gang_Automatikgetriebe_ZF_HP_14", FourSpeedRavigneauxTransmission},
    {320, "6_Gang_Automatikgetriebe_W5A330/580", SixSpeedThreeSetTransmission},
    {325, "3_Gang_Automatikgetriebe_Simpsonsatz", ThreeSpeedSimpsonTransmission},
    {330, "6_Gang_Automatikgetriebe_Basis_ZF_HP_500", SixSpeedHP500Transmission},
    {340, "7_Gang_Automatikgetriebe_Lepelletier", SevenSpeedLepelletierTransmission},
    {345, "8_Gang_Automatikgetriebe_ZF_8_HP", EightSpeedFourSetTransmission},
    {347, "Pedersen_Nabenschaltung", PedersenHubGear},
    {350, "7_Gang_Nabenschaltung_SRAM_Super_7", SevenSpeedHubGear},
    {360, "8_Gang_Nabenschaltung_Shimano_Inter8", EightSpeedHubGear},
    {370, "ELAN_Nabenschaltung", TwelveSpeedElanHub},
    {380, "Rohloff_Nabenschaltung", FourteenSpeedRohloffHub},
    {390, "MAN_TAKRAF_Tagebaugetriebe", BucketWheelPowerSplitGearbox},
    {395, "Lastaufteilung_auf_2_Antriebsstraenge", LoadSplitOverTwoTrains},
    {397, "Seilwinde_Patent_1818", MultiRatioHoist},
    {400, "Planetengetriebe_mit_Vorgelegen", TransferGearTransmissions},
    {405, "Greiferhubwerk", GrabHoist},
    {410, "Stellkoppelgetriebe", VariatorCoupledSet},
    {420, "Zweibereichsantrieb_CVT", TwoRangeVariatorDrive},
    {425, "NuDediv_CVT", TractionVariator},
    {430, "i2_Getriebe", TwoRangeVariatorTransmission},
    {435, "Verseilmaschine_Spulenrueckdrehung", StrandingMachine},
    {437, "Getriebe_Gegenlaufpropeller", ContraRotatingPropellers},
    {440, "Stirnraddifferenzial_Stufenplaneten", StepPlanetDifferential},
    {445, "Stirnraddifferenzial_1", PlanetPairDifferential},
    {450, "Stirnraddifferenzial_Torsen_T2", TorsenDifferentials},
    {455, "Stirnraddifferenzial_Stufenplaneten_1", StepPlanetRingDifferential},
    {460, "Stirnraddifferenzial_2", RingGearDifferential},
    {465, "Stirnraddifferenzial_3", SunGearDifferential},
    {470, "Stirnraddifferenzial_4", EccentricDiskDifferential},
    {475, "Stirnraddifferenzial_5", EccentricShaftDifferential},
    {477, "Kurvenscheibendifferenzial", CamDifferential},
    {480, "Phasenschieber", PhaseShifter},
    {490, "Antikythera", AntikytheraMechanism},
    {500, "Mondumlauf", AstronomicalTrains},
    {510, "Schlegel_1941", SchlegelHighRatioGear},
    {512, "Hochuebersetzendes_Getriebe_Jelaska", JelaskaHighRatioGear},
    {515, "Entgratmaschine", DeburringMachine},
    {517, "Hypozykloidgetriebe", HypocycloidGearbox},
    {520, "Radlinien", RouletteCurves},
    {525, "Hoehere_Radlinien_Quadrat", HigherRouletteCurves},
    {530, "Zylinderherstellung Wankelmotor", WankelHousingContour},
});

constexpr bool IdsAscending() {
  for (std::size_t k = 1; k < kGearboxTable.size(); ++k)
    if (kGearboxTable[k - 1].Id >= kGearboxTable[k].Id) return false;
  return true;
}
static_assert(IdsAscending(), "ids ascend without repeats, so a lookup finds one row");

// The row of Id; an id without a row stops the build where it is asked for.
constexpr const GearboxEntry& RowOf(int Id) { return *std::ranges::find(kGearboxTable, Id, &GearboxEntry::Id); }
static_assert(RowOf(280).Definition == RowOf(281).Definition && RowOf(281).Definition == RowOf(282).Definition,
              "280, 281 and 282 share one definition");

// [SECTION] Help topics of the summary grid by collection key.
struct CollectionTopic {
  std::string_view Key;  // collection key
  int Topic;             // help context
};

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
static_assert(std::ranges::none_of(kSummaryTopics,
                                   [](const CollectionTopic& t) { return t.Key.empty(); }),
              "every row written");

// [SECTION] The common tail, step by step.

void DefaultModelHelpContext() {
  if (ModelId[SlotA] > 0 && ModelHelpContext == 0) ModelHelpContext = ExampleHelpContext;
}

std::string LineOrDashes(const std::string& Line) { return Line.empty() ? "---" : Line; }

// The key becomes five lines: id, key, title lines 0 and 1, variant.
void ComposeHintText(int ExampleId, int Variant) {
  if (HintText.empty()) return;
  HintText = Str(static_cast<std::int64_t>(ExampleId)) + "\r" + HintText + "\r" +
             LineOrDashes(TitleLines[0]) + "\r" + LineOrDashes(TitleLines[1]) + "\r" +
             Str(static_cast<std::int64_t>(Variant));
}

void ApplyPulleyRule(int Wheel) {
  // A wheel index beyond the array names nothing to change.
  if (Wheel <= 0 || Wheel > MaxGears) return;
  GearDat& gear = Gears[Wheel];
  if (ToothedPulleys) {
    gear.AddendumFactor = 0.15;
    gear.TeethShown = true;
  }
  if (gear.AddendumFactor > 0.21) gear.TeethShown = false;
}

// Runs inside the gear loop, as the frame always has: with no gear the pulleys stay untouched.
void ApplyBeltPulleys() {
  for (int b = 1; b <= std::min(BeltCount, MaxBelts); ++b) {
    ApplyPulleyRule(Belts[b].GearA);
    ApplyPulleyRule(Belts[b].GearB);
  }
}

void NormaliseGears() {
  for (int k = 1; k <= std::min(GearCount, MaxGears); ++k) {
    GearDat& gear = Gears[k];
    const bool sameColours = gear.FillColor == gear.SecondColor && gear.FillColor != 0;
    gear.TeethShown = gear.TeethShown && !sameColours && !gear.Name.empty();
    ApplyBeltPulleys();
    gear.OrbitSpeed *= SpeedScale;
    gear.RelativeSpeed *= SpeedScale;
  }
}

void SetHelpTopic() {
  if (MainForm == nullptr) return;
  if (MainForm->ItemTag(MenuItem::SummaryItem) == 1) {
    MainForm->SetHelpContext(1);
    MainForm->SetHelpContext(SummaryHelpContext(CurrentMode.Key));
  } else {
    MainForm->SetHelpContext(ExampleHelpContext);
  }
}

void ShowHelpAutomatically() {
  if (MainForm == nullptr || !MainForm->HasMainHelpSystem() || !AutoHelp) return;
  const int topic = MainForm->HelpContext();
  if (topic == ShownHelpContext) return;
  ShownHelpContext = topic;
  MainForm->ApplicationHelpContext(topic);
}

}  // namespace

std::span<const GearboxEntry> GearboxTable() { return kGearboxTable; }

const GearboxEntry* FindGearboxEntry(int ExampleId) {
  const auto row = std::find_if(kGearboxTable.begin(), kGearboxTable.end(),
                                [ExampleId](const GearboxEntry& e) { return e.Id == ExampleId; });
  return row != kGearboxTable.end() ? &*row : nullptr;
}

int SummaryHelpContext(std::string_view CollectionKey) {
  for (const auto& row : kSummaryTopics)
    if (row.Key == CollectionKey) return row.Topic;
  return 1;
}

void BuildGearbox(int ExampleId, int Variant, bool Reset) {
  const GearboxEntry* row = FindGearboxEntry(ExampleId);
  BuildGearboxWith(ExampleId, Variant, Reset, row != nullptr ? row->Definition : nullptr);
}

void BuildGearboxWith(int ExampleId, int Variant, bool Reset, GearboxDefinition Definition) {
  BuildContext ctx;
  ctx.ExampleId = ExampleId;
  ctx.Variant = Variant;
  ctx.Reset = Reset;
  ResetModel(Reset);
  if (Definition != nullptr) Definition(ctx);
  FinishGearbox(ctx);
}

void BuildGearboxModelSlots(int ExampleId, int Variant, bool Reset) {
  BuildContext ctx;
  ctx.ExampleId = ExampleId;
  ctx.Variant = Variant;
  ctx.Reset = Reset;
  ResetModel(Reset);
  if (const GearboxEntry* row = FindGearboxEntry(ExampleId)) row->Definition(ctx);
  DefaultModelHelpContext();
}

void FinishGearbox(const BuildContext& ctx) {
  DefaultModelHelpContext();
  ComposeHintText(ctx.ExampleId, ctx.Variant);
  NormaliseGears();
  if (RunMeshAnalysis)
    AnalyseMeshes();
  else
    KeepCranksInPlace();
  if (CurveTables.CurveGearPair[1] > 0) BuildCurveTables();
  SetHelpTopic();
  ShowHelpAutomatically();
}

}  // namespace tavrix
