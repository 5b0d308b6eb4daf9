// The one home of the model's state, and the resets every build starts from.
#include "model/plv_var.h"

#include "model/MainFormPort.h"
#include "model/plv_calc.h"

namespace tavrix {

// Static storage: everything below starts zeroed.
std::array<GearDat, MaxGears + 1> Gears;
int GearCount;
std::array<CarrierDat, MaxCarriers + 1> Carriers;
int CarrierCount;
std::array<HolePitchDat, MaxHolePitches + 1> HolePitches;
int HolePitchCount;
std::array<RollerRingDat, MaxRollerRings + 1> RollerRings;
int RollerRingCount;
std::array<BeltDat, MaxBelts + 1> Belts;
int BeltCount;
std::array<CurveDat, MaxCurves + 1> Curves;
CurveTablesDat CurveTables;
std::array<MeshDat, MaxMeshes + 1> Meshes;
int MeshCount;
std::array<StyleRowDat, MaxStyleRows + 1> StyleRows;
std::array<ArmDat, MaxArms + 1> Arms;
int ArmCount;
std::array<WrapDat, MaxWraps + 1> Wraps;
int WrapCount;
std::array<PointRowDat, MaxPointRows + 1> PointRows;
int PointRowCount;
std::array<WolfSymbolDat, MaxWolfSymbols + 1> WolfSymbols;
int WolfSymbolCount;

std::string HintText;
std::array<std::string, TitleLineCount> TitleLines;
int ExampleHelpContext;
bool TrackBarUsed;
bool CentreOnOrigin;
bool SectionView2;
bool CarriersOnRequest;
bool CurvesUnderGears;
bool RebuildOnDirection;
bool ToothedPulleys;
double SpeedScale;
std::array<int, 3> ModelId;
std::array<int, 3> ModelGroupId;
std::array<int, 3> ModelStartMode;
int ModelHelpContext;

bool RunMeshAnalysis;
std::array<std::array<int, GearRoleCount + 1>, 2> GearRoles;

std::string VersionText;
std::string Language;
bool AutoHelp;
int ShownHelpContext;
int WindowSize;
double SpeedFactor;
bool SectionView;
bool GradientBackground;
TColor BackgroundColor;
std::array<TColor, 2> ModelBackgroundColors;
std::array<TColor, 8> MemberPalette;
bool CouplingActive;
GearboxModeDat CurrentMode;
std::array<GearboxModeDat, LastModeIndex + 1> Modes;
std::array<CatalogueEntry, MaxCatalogueEntries + 1> Catalogue;
int CatalogueCount;

MainFormPort* MainForm = nullptr;

namespace {

void ResetExampleSettings() {
  HintText.clear();
  for (auto& line : TitleLines) line.clear();
  ExampleHelpContext = 1;
  TrackBarUsed = false;
  CentreOnOrigin = true;
  SectionView2 = false;
  CarriersOnRequest = false;
  CurvesUnderGears = true;
  RebuildOnDirection = false;
  ToothedPulleys = false;
  SpeedScale = 1.0;
  ModelId = {0, 0, 0};
  ModelGroupId = {0, 0, 0};
  ModelStartMode = {0, 1, 1};
  ModelHelpContext = 0;
}

// Copies record 1 into the rest, as the resets of the small drawing arrays do.
template <typename Array>
void CopyFirstToRest(Array& records) {
  for (std::size_t k = 2; k < records.size(); ++k) records[k] = records[1];
}

template <typename Array, typename Record>
void FillFromOne(Array& records, const Record& reset) {
  for (std::size_t k = 1; k < records.size(); ++k) records[k] = reset;
}

}  // namespace

void ResetGears(bool Reset) {
  RunMeshAnalysis = Reset;
  GearCount = 0;
  ResetExampleSettings();
  for (int k = 1; k <= MaxGears; ++k) {
    // The animation runs on across a rebuild in place, records above the count included.
    const double orbit = Reset ? 0.0 : Gears[k].OrbitAngle;
    const double spin = Reset ? 0.0 : Gears[k].SpinAngle;
    Gears[k] = GearReset;
    Gears[k].OrbitAngle = orbit;
    Gears[k].SpinAngle = spin;
  }
  if (Reset && MainForm != nullptr) {
    MainForm->SetTrackBarMin(0);
    MainForm->SetTrackBarMax(20);
    MainForm->SetTrackBarTag(MainForm->TrackBarPosition());
  }
}

void ResetCarriers() {
  CarrierCount = 0;
  FillFromOne(Carriers, CarrierReset);
}

void ResetRollerRings() {
  RollerRingCount = 0;
  RollerRings[1] = RollerRingReset;
  CopyFirstToRest(RollerRings);
}

void ResetHolePitches() {
  HolePitchCount = 0;
  HolePitches[1] = HolePitchReset;
  CopyFirstToRest(HolePitches);
}

void ResetBelts() {
  BeltCount = 0;
  FillFromOne(Belts, BeltReset);
}

void ResetCurves() {
  Curves[1] = CurveReset;
  CopyFirstToRest(Curves);
}

void ResetCurveTables() { CurveTables = CurveTablesDat{}; }

void ResetMeshes() { ClearMeshes(); }

void ResetStyleRows() { FillFromOne(StyleRows, StyleRowReset); }

void ResetArms() {
  ArmCount = 0;
  FillFromOne(Arms, ArmReset);
}

void ResetWraps() {
  WrapCount = 0;
  Wraps[1] = WrapReset;
  CopyFirstToRest(Wraps);
}

void ResetPointRows() {
  PointRowCount = 0;
  PointRows[1] = PointRowReset;
  CopyFirstToRest(PointRows);
}

void ResetGearRoles() {
  for (auto& table : GearRoles) table.fill(0);
}

void ResetWolfSymbols() {
  WolfSymbolCount = 0;
  FillFromOne(WolfSymbols, WolfSymbolReset);
}

void ResetModel(bool Reset) {
  ResetGears(Reset);
  ResetCarriers();
  ResetRollerRings();
  ResetHolePitches();
  ResetBelts();
  ResetCurves();
  ResetCurveTables();
  ResetMeshes();
  ResetStyleRows();
  ResetArms();
  ResetWraps();
  ResetPointRows();
  ResetGearRoles();
  ResetWolfSymbols();
}

}  // namespace tavrix
