// The one home of the model's state, the resets every build starts from, and the catalogue data:
// the catalogue of every collection, the collection menu and the command-line keywords.
#include "model/plv_var.h"

#include <algorithm>
#include <utility>

#include "foundation/ShownText.h"
#include "model/MainFormPort.h"
#include "model/plv_calc.h"

namespace tavrix {

namespace {

// These constants take effect only when SetStartupDefaults copies them; until then the variables
// of the same meaning hold their zero-initialised values. The colours are written $00BBGGRR, so
// 0x88FFFF has blue 88, green FF and red FF, a light yellow.
constexpr std::string_view kVersionText = "1.6.5a";
constexpr int kWindowSize = 700;
constexpr TColor kBackgroundColor = 0xC0C0C0;
constexpr std::array<TColor, 2> kModelBackgroundColors{0x999999, 0x88FFFF};
// The size must stay equal to that of MemberPalette, since SetStartupDefaults assigns the array as
// a whole. As the byte order is blue, green, red, 0xFFDD00 is a light blue and not a yellow.
constexpr std::array<TColor, 8> kMemberPalette{
    0x5E5E00, 0x5E0000, 0x8888FF, 0xFF8888, 0xFFDD00, 0x0000CC, 0xA200A2, 0x4444C4};

}  // namespace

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
std::array<double, MaxGears + 1> ToothPhaseOffsets;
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
int ModeCount;

MainFormPort* MainForm = nullptr;

RandomGenerator RandomNumbers;
std::optional<std::uint32_t> FixedRandomSeed;

// The argument of value_or is evaluated in either case, so ClockSeed runs even when a fixed seed
// is set; its result is then dropped.
void ReseedRandomNumbers() { RandomNumbers.State = FixedRandomSeed.value_or(ClockSeed()); }

// [SECTION] Resets

namespace {

// Reached only through ResetGears, whatever its Reset argument, so a rebuild in place also loses
// the title, the hint and the 3D model settings, and the example's definition has to set them
// again. The program-wide settings, such as Language or SpeedFactor, are left alone.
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
  // Slot 0 is unused. SlotA and SlotB get 1 because the field stores the display mode plus one, so
  // both start in mode 0.
  ModelStartMode = {0, 1, 1};
  ModelHelpContext = 0;
}

// Copies record 1 into the rest, as the resets of the small drawing arrays do.
template <typename Array>
void CopyFirstToRest(Array& records) {
  // Record 1 must already hold the reset value when this runs, otherwise the old contents of
  // record 1 are spread over the array. Slot 0 is not written. For Wraps, with three slots, the
  // loop makes a single copy, from 1 to 2.
  for (std::size_t k = 2; k < records.size(); ++k) records[k] = records[1];
}

// Writes the reset value straight into slots 1 and up, so unlike CopyFirstToRest it needs no
// prepared record. Slot 0 keeps what it holds.
template <typename Array, typename Record>
void FillFromOne(Array& records, const Record& reset) {
  for (std::size_t k = 1; k < records.size(); ++k) records[k] = reset;
}

}  // namespace

// With Reset on, this prepares a fresh build: angles and phase offsets go to zero and the mesh
// analysis is requested. With Reset off, it prepares a rebuild in place, where the gears get new
// data but keep their orbit and spin, so the picture does not jump.
void ResetGears(bool Reset) {
  RunMeshAnalysis = Reset;
  // Left standing on a rebuild in place, because the spins kept in the loop below still contain
  // these turns and the tooth alignment that would compute them again is skipped.
  if (Reset) ToothPhaseOffsets.fill(0);
  GearCount = 0;
  ResetExampleSettings();
  for (int k = 1; k <= MaxGears; ++k) {
    // The animation runs on across a rebuild in place, records above the count included.
    const double orbit = Reset ? 0.0 : Gears[k].OrbitAngle;
    // Both angles have to be read before GearReset overwrites the record; after that assignment
    // they would be zero. The loop runs to MaxGears and not to GearCount, which is already 0 here.
    const double spin = Reset ? 0.0 : Gears[k].SpinAngle;
    Gears[k] = GearReset;
    Gears[k].OrbitAngle = orbit;
    Gears[k].SpinAngle = spin;
  }
  // The slider belongs to the main window, so this step is skipped while there is none; the model
  // itself is fully reset either way. A rebuild in place leaves the slider as the user set it.
  if (Reset && MainForm != nullptr) {
    MainForm->SetTrackBarMin(0);
    MainForm->SetTrackBarMax(20);
    // The position is read after both limits are set, so if the new range moves the slider, the
    // Tag receives the moved position.
    MainForm->SetTrackBarTag(MainForm->TrackBarPosition());
  }
}

void ResetCarriers() {
  CarrierCount = 0;
  // CarrierReset has Layer = MaxGears + 1 = 71, which is above any valid GearCount, so a carrier
  // whose definition sets no layer is drawn after all gears. GearA = 0 keeps an unused record from
  // being drawn.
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
  // Curves has no count variable. The PointCount of 0 in the reset value is what marks a curve as
  // not drawn, so every record has to be reset and not just a counter.
  Curves[1] = CurveReset;
  CopyFirstToRest(Curves);
}

// Assigning a default record also zeroes CurveGearPair, so the next example starts with no curve
// gears as well as with empty flank and housing tables.
void ResetCurveTables() { CurveTables = CurveTablesDat{}; }

// Unlike the neighbouring resets, this one writes neither Meshes nor MeshCount itself but leaves
// that to ClearMeshes.
void ResetMeshes() { ClearMeshes(); }

// GearReset points every gear at style row 1, so that row must hold harmless values before a
// definition runs: two lobes with both amplitudes 0 leave centre distance and outline unmodulated.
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
  // Index 0 is cleared too, because a definition may number its roles from 0. A role left at 0
  // names no gear.
  for (auto& table : GearRoles) table.fill(0);
}

void ResetWolfSymbols() {
  WolfSymbolCount = 0;
  FillFromOne(WolfSymbols, WolfSymbolReset);
}

// Reset is passed on to ResetGears alone. Everything else is reset in full even on a rebuild in
// place, so only the animated angles, the phase offsets and the slider depend on the flag. The
// catalogue, the collection menu and the random sequence are not touched.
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

// [SECTION] Catalogues

namespace {

// A collection's catalogue, written as blank-separated cells: "id:v" is {id, v, v}, "id:a-b" is
// {id, a, b} and a lone "0" is an empty cell {0, 1, 1} of the summary grid.
struct CatalogueList {
  std::string_view Key;      // collection key, compared exactly
  int Count;                 // number of cells in Entries
  std::string_view Entries;  // the cells in catalogue order
};

// The keys must match those of kCollections and kCollectionKeywords exactly, since CatalogueOf
// compares them as they stand. Adjacent string literals are joined without a separator, so each
// line but the last of a list needs its closing blank. In "Standard", "160:1" followed directly by
// "0" would become "160:10", a well-formed cell, and only the check of the count would reveal it.
constexpr std::array<CatalogueList, 28> kCatalogues{{
    {"Standard", 49,
     "10:1 10:2 10:3 30:1 35:2 40:2 50:2 80:2 120:1 120:6 132:3 140:6 135:2 145:3 150:1 160:1 "
     "0 163:1 165:1 170:2-3 175:1 185:2 225:1 231:2 231:1 0 240:2 250:1 260:1 280:1 310:1 "
     "310:2 325:1 315:1 340:1 350:1 380:1 390:2 410:1 437:4 440:1 445:1 450:1 490:1 500:8 "
     "510:1 0 520:23 525:1"},
    {"Summary", 256,
     "10:1 10:2 10:3 20:1 20:2 15:1 30:1-2 35:1-2 40:1 40:2 40:3 40:4 40:5 50:1 50:2 60:1-2 "
     "60:3-4 70:1-2 45:1 80:1 80:2 81:1 80:3 80:4 80:5 80:6 80:7 80:8 85:1 85:2 85:3 85:4 85:5 "
     "85:6 80:9 90:1 90:2 90:3 90:4 90:5 200:1-2 100:1 100:2 100:3 100:4 120:1-2 120:3-4 120:8 "
     "120:5 120:6 120:7 125:1 125:2-4 125:5 128:1 130:1-2 130:3 130:4 130:5-6 130:7 130:8 "
     "132:1-2 132:3-4 140:1 140:2 140:3 140:4 140:5 140:6 140:7 140:8 140:10 135:1 135:2 135:3 "
     "135:4 135:5 135:6 135:7 136:1 136:2 138:1 145:1-7 145:8-9 146:1 146:2 150:1-2 150:3 "
     "150:4 150:5 150:6 155:1-2 155:3 155:4 155:5 155:6 160:1-2 163:1 165:1-2 165:3 165:4-5 "
     "165:10 165:11 165:9 165:6 165:7 165:8 170:1-2 170:3-4 172:1 172:2 172:3 172:4 142:1 "
     "142:2 175:1 175:2 175:3-4 175:5 175:6 175:7 175:8 11:1 11:2 175:9 175:10 175:11 177:1 "
     "180:1-4 180:5 185:1 185:2 225:1-2 210:1-2 220:1-2 230:1-2 231:2 231:3 231:1 231:4-5 0 "
     "240:1 240:2 240:3 240:4 240:5 240:6 245:1-2 250:1-3 250:4-5 260:1-2 270:1 270:2 280:1-2 "
     "281:1-2 285:1 282:1-2 282:3 300:1 300:2 310:1 310:2 310:3 325:1-2 315:1-2 320:1-2 "
     "330:1-2 340:1-2 345:1-2 347:1 350:1-2 360:1-2 370:1-2 380:1-2 0 390:1 390:2 390:3 395:1 "
     "397:1 400:1 400:2 400:3 405:1 405:2 405:3 405:4 405:5 410:1-2 420:1 420:2 425:1-2 425:3 "
     "430:1-2 435:1 0 437:1 437:2 437:3 437:4 437:5 437:6 437:7 437:8 437:9 440:1 445:1-2 "
     "450:1-2 450:3 450:4 450:5 455:1 460:1-2 465:1-2 470:1 475:1 477:1-3 480:1 480:2 0 "
     "490:1-2 500:1 500:2 500:4 500:5 500:8 500:3 500:7 500:10 500:11 500:6 500:9 510:1-4 "
     "512:1-2 520:1 520:2-5 520:6-9 520:10-13 520:14 520:15 520:16 520:17 520:18-19 520:20 "
     "520:21 520:22 520:23 520:27 520:24 520:25 520:26 530:1 515:1 517:1-2 525:1 525:2"},
    {"ZF_Servoplan", 4,
     "60:1 60:2 60:3 60:4"},
    {"Cyclo_Belt", 6,
     "85:1 85:2 85:3 85:4 85:5 85:6"},
    {"Exzenter_Getriebe", 9,
     "140:1-2 140:3 140:4 140:5 140:6 140:7 140:8 0 140:10"},
    {"Acbar_Getriebe", 12,
     "120:5 120:6 120:7 125:1 125:2-4 125:5 128:1 130:1 130:2 0 136:1 136:2"},
    {"Cyclo_Getriebe", 9,
     "135:1 135:2 136:1 136:2 135:3 135:4 135:5 135:6 135:7"},
    {"Harmonic_Drive", 12,
     "150:1 150:2 150:3 150:4 150:5 150:6 155:3 155:4 155:5 155:6 155:1-2 160:1-2"},
    {"Kurvengetriebe", 9,
     "145:1 145:2 145:3 145:4 145:5 145:6 145:7 145:8 145:9"},
    {"Offenes_PLG", 20,
     "163:1 165:1-2 165:3 165:4-5 165:10 165:11 165:9 165:6 165:7 165:8 225:1-2 170:1-2 "
     "170:3-4 172:1-2 172:3-4 175:1-6 0 180:1-4 180:5 185:1-2"},
    {"Cardanische_Kreise", 9,
     "520:8 175:1 175:2 175:3 175:4 175:5 175:6 175:7 175:8"},
    {"Kreisschiebung", 9,
     "130:7 130:8 132:1-4 175:6 140:1 140:4 135:2 135:4 135:5"},
    {"Rastgetriebe", 4,
     "172:1 172:2 172:3 172:4"},
    {"Verbrennungsmotor", 9,
     "225:1-2 11:1-2 81:1 175:7 175:8 175:9 175:10 175:11 177:1"},
    {"Parallelfuehrung", 6,
     "230:1-2 231:2 231:3 231:1 231:4 231:5"},
    {"Windkraftgetriebe", 4,
     "40:1 260:2 310:1 310:2"},
    {"PLG_nach_Zevoruvu", 4,
     "282:1-2 250:1 260:1-2 281:1-2"},
    {"Zweistufiges_EinstegPLG", 4,
     "282:1-2 282:3 300:1 300:2"},
    {"Nabenschaltung", 6,
     "347:1 0 350:1-2 360:1-2 370:1-2 380:1-2"},
    {"Automatikgetriebe", 6,
     "325:1-2 315:1-2 320:1-2 330:1-2 340:1-2 345:1-2"},
    {"Leistungsverzweigung", 9,
     "390:1-3 395:1 397:1 400:1-2 400:3 405:1 405:2 405:3 405:4"},
    {"PLG_mit_CVT", 4,
     "410:1-2 420:1 430:1-2 435:1"},
    {"Gegenlaufpropeller", 9,
     "437:1 437:2 437:3 437:4 437:5 437:6 437:7 437:8 437:9"},
    {"Differenzial", 12,
     "440:1 445:1-2 450:1-2 450:3 450:4 450:5 455:1 460:1-2 465:1-2 470:1 475:1 477:1-3"},
    {"Uhrwerk", 20,
     "40:4 80:3 0 231:3 0 500:1 500:2 500:4-5 500:8 490:1-2 500:3 500:7 500:10 500:11 500:6 "
     "500:9 0 520:23 520:27 520:24"},
    {"Radlinien", 25,
     "520:2-5 520:14 0 520:6-9 520:15 520:10-13 520:16 0 520:17 520:1 520:18-19 520:20 520:21 "
     "520:22 0 520:23 520:27 520:24 520:25 520:26 530:1 515:1 517:1-2 525:1 525:2"},
    {"Conference_on_Gears_2010", 5,
     "20:2 40:3 155:1 132:1 10:2"},
    {"Uebung_Antriebselemente", 25,
     "163:1 165:3 231:1 231:2 490:1 225:1 175:1 35:1-2 50:2 315:1 11:1-2 450:2 40:2 120:1 "
     "120:6 80:1 510:1 140:2 135:1-2 150:1 160:2 250:1 410:1 320:1 380:1"},
}};

// Usable in constant expressions, which std::isdigit is not; the compile-time check of the
// catalogue depends on that.
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a decimal number at Pos; false when there is no digit there.
constexpr bool ReadNumber(std::string_view Text, std::size_t& Pos, int& Value) {
  // On failure neither Pos nor Value has changed. On success Pos stands just after the last digit,
  // where the caller goes on reading. During the compile-time check a number too large for int
  // stops the build, because signed overflow is not allowed in a constant expression.
  if (Pos >= Text.size() || !IsDigit(Text[Pos])) return false;
  Value = 0;
  while (Pos < Text.size() && IsDigit(Text[Pos])) Value = Value * 10 + (Text[Pos++] - '0');
  return true;
}

// One cell of the notation; false when it is malformed.
constexpr bool ParseCell(std::string_view Cell, CatalogueEntry& Entry) {
  // Tested first, because the general path would read 0 as an id and then fail for want of a
  // colon. The variants 1 to 1 give the empty cell a valid range of one.
  if (Cell == "0") {
    Entry = {0, 1, 1};
    return true;
  }
  std::size_t pos = 0;
  int id = 0, first = 0, last = 0;
  // The length test must come before Cell[pos++], which reads the colon and steps over it. "10"
  // fails here; "10:" passes and fails at the next number.
  if (!ReadNumber(Cell, pos, id) || pos >= Cell.size() || Cell[pos++] != ':') return false;
  if (!ReadNumber(Cell, pos, first)) return false;
  last = first;
  // A cell that ends after the first number keeps last = first, so "10:3" becomes {10, 3, 3}. If
  // text is left, it must be a hyphen and a number: in "165:4-5" pos goes from 5 over the hyphen
  // to 6 and ends at 7, the length of the cell, giving {165, 4, 5}.
  if (pos < Cell.size() && (Cell[pos++] != '-' || !ReadNumber(Cell, pos, last))) return false;
  Entry = {id, first, last};
  // Entry is already filled when these checks run, so a caller must ignore it if the result is
  // false. The test on pos rejects trailing text as in "10:1-2x"; the others reject id 0 outside
  // the lone "0", variant 0 and a reversed range such as "10:3-1".
  return pos == Cell.size() && id > 0 && first >= 1 && first <= last;
}

// Calls Visit with the text of every cell in order.
template <typename Visitor>
constexpr void ForEachCellText(std::string_view Entries, Visitor Visit) {
  std::size_t pos = 0;
  while (pos < Entries.size()) {
    if (Entries[pos] == ' ') {
      ++pos;
      continue;
    }
    // find returns npos, the largest value, when no blank follows, and min turns that into the end
    // of the text, so the last cell needs no blank after it. Setting pos to end leaves it on the
    // blank, which the test above skips, along with any repeated blanks.
    const std::size_t end = std::min(Entries.find(' ', pos), Entries.size());
    Visit(Entries.substr(pos, end - pos));
    pos = end;
  }
}

// Calls Visit for every cell in order; false, after the cells before it, at a malformed cell.
template <typename Visitor>
constexpr bool ForEachCell(std::string_view Entries, Visitor Visit) {
  // Once false, this stays false: the && skips the parsing of all later cells and Visit is not
  // called for them, although the walk over the text goes on to its end.
  bool sound = true;
  ForEachCellText(Entries, [&](std::string_view Text) {
    CatalogueEntry entry;
    sound = sound && ParseCell(Text, entry);
    if (sound) Visit(entry);
  });
  return sound;
}

// Counts the pieces between blanks without parsing them. A range counts as one cell and so does a
// lone "0": the "Nabenschaltung" list, "347:1 0 350:1-2 360:1-2 370:1-2 380:1-2", gives 6.
constexpr int CellCount(std::string_view Entries) {
  int cells = 0;
  ForEachCellText(Entries, [&cells](std::string_view) { ++cells; });
  return cells;
}

// Empty when every cell is sound.
constexpr std::string_view FirstMalformedCell(std::string_view Entries) {
  // The cell texts passed to the visitor are never empty, so an empty view can stand for "none
  // found" and also keeps the first bad cell from being replaced by a later one. The result is a
  // view into Entries and lives as long as that text.
  std::string_view malformed;
  ForEachCellText(Entries, [&malformed](std::string_view Text) {
    CatalogueEntry entry;
    if (malformed.empty() && !ParseCell(Text, entry)) malformed = Text;
  });
  return malformed;
}

// One list of kCatalogues: a failure shows its key, the count it gives, the cells it holds and
// its first malformed cell above the message.
template <ShownText Key, int CountWritten, int CellsListed, ShownText MalformedCell>
constexpr bool CatalogueListIsSound() {
  static_assert(MalformedCell.Text[0] == '\0',
                "kCatalogues (model/plv_var.cpp): the list Key (above) holds MalformedCell, which is no "
                "cell: write \"id:v\", \"id:a-b\" or \"0\", the cells apart by blanks");
  static_assert(CountWritten == CellsListed,
                "kCatalogues (model/plv_var.cpp): the list Key (above) holds CellsListed cells: change "
                "its count from CountWritten to CellsListed");
  return true;
}

// The key, the counts and the bad cell are template arguments and must be constants, which a loop
// variable is not. The index sequence supplies each list number as a constant K, and the fold
// instantiates the check once for each list.
template <std::size_t... K>
constexpr bool EveryCatalogueListIsSound(std::index_sequence<K...>) {
  return (CatalogueListIsSound<ShownText(kCatalogues[K].Key), kCatalogues[K].Count,
                               CellCount(kCatalogues[K].Entries),
                               ShownText(FirstMalformedCell(kCatalogues[K].Entries))>() &&
          ...);
}
static_assert(EveryCatalogueListIsSound(std::make_index_sequence<kCatalogues.size()>()));

// [SECTION] Collection menu

struct CollectionRecord {
  std::string_view Key;           // collection key; "Line0".."Line4" are separators
  std::string_view GermanTitle;   // menu title in German; "-" = a separator line
  std::string_view EnglishTitle;  // menu title in English
};

// Offered before the others, with a separator, only while they are the current collection.
constexpr std::array<CollectionRecord, 2> kSpecialCollections{{
    {"Conference_on_Gears_2010", "Getriebetagung 2010", "Conference on Gears 2010"},
    {"Uebung_Antriebselemente",  "Antriebselemente",    "Drive train elements"},
}};
constexpr CollectionRecord kSpecialSeparator{"Line0", "-", "-"};

// The records are in menu order and fill all LastModeIndex + 1 = 31 slots of Modes. The order at
// the end matters: with a special collection and its separator in front, 33 records are offered
// and the last two, "Line4" and "Exit", are not stored.
constexpr std::array<CollectionRecord, LastModeIndex + 1> kCollections{{
    {"Standard",                "Standard",                     "Standard"},
    {"Line1",                   "-",                            "-"},
    {"Acbar_Getriebe",          "Acbar-Getriebe",               "Acbar gearbox"},
    {"Cyclo_Getriebe",          "Cyclo-Getriebe",               "Cyclo gearbox"},
    {"Harmonic_Drive",          "Harmonic Drive",               "Harmonic Drive"},
    {"Kurvengetriebe",          "Kurvengetriebe",               "SYNKdrive"},
    {"Offenes_PLG",             "Offenes Planetengetriebe",     "Open planetary gear train"},
    {"Windkraftgetriebe",       "Windkraftgetriebe",            "Wind energy gearbox"},
    {"Nabenschaltung",          "Nabenschaltung",               "Hub gear"},
    {"Automatikgetriebe",       "Automatikgetriebe",            "Automatic transmission"},
    {"Differenzial",            "Differenzial",                 "Differential gear"},
    {"Uhrwerk",                 "Uhrwerk",                      "Clockwork"},
    {"Radlinien",               "Radlinien",                    "Roulette (curve)"},
    {"Line2",                   "-",                            "-"},
    {"ZF_Servoplan",            "ZF-Servoplan",                 "ZF-Servoplan"},
    {"Cyclo_Belt",              "Cyclobelt",                    "Cyclobelt"},
    {"Exzenter_Getriebe",       "Exzentergetriebe",             "Eccentric shaft gearbox"},
    {"Cardanische_Kreise",      "Cardanische Kreise",           "Cardano circles"},
    {"Kreisschiebung",          "Kreisschiebung",               "Circular translation"},
    {"Rastgetriebe",            "Rastgetriebe",                 "Dwell mechanism"},
    {"Verbrennungsmotor",       "Verbrennungsmotor",            "Internal combustion engine"},
    {"Parallelfuehrung",        "Parallelführung",              "Parallel guide"},
    {"PLG_nach_Zevoruvu",       "Pl.getr. nach Zevoruvu",       "Zevoruvu planetary gear"},
    {"Zweistufiges_EinstegPLG", "Zweistufige Einstegpl.getr.",  "Two stages in one carrier"},
    {"Leistungsverzweigung",    "Leistungsverzweigung",         "Power split transmission"},
    {"PLG_mit_CVT",             "Getriebe mit CVT",             "Planetary gear with CVT"},
    {"Gegenlaufpropeller",      "Gegenlaufpropeller",           "Counterrotate propeller"},
    {"Line3",                   "-",                            "-"},
    {"Summary",                 "Zusammenfassung",              "Summary"},
    {"Line4",                   "-",                            "-"},
    {"Exit",                    "Exit",                         "Exit"},
}};

void AddCollectionRecord(const CollectionRecord& Record) {
  AddCollection(Record.Key, Record.GermanTitle, Record.EnglishTitle);
}

// [SECTION] Command-line keywords

// A test on one lower-cased argument: it matches when the argument contains Contains or
// OrContains, or equals OrEquals, unless it contains Unless.
struct CollectionKeyword {
  std::string_view Contains;    // substring that chooses the collection
  std::string_view OrContains;  // a second such substring; '' = none
  std::string_view OrEquals;    // the whole argument that also chooses it; '' = none
  std::string_view Unless;      // substring that vetoes the test; '' = none
  std::string_view Key;         // collection chosen
};

// Tested in this order, each match overwriting the last.
constexpr std::array<CollectionKeyword, 28> kCollectionKeywords{{
    {"standard",                 "",       "",    "",          "Standard"},
    {"servoplan",                "",       "",    "",          "ZF_Servoplan"},
    {"cyclobelt",                "",       "",    "",          "Cyclo_Belt"},
    {"exzenter",                 "",       "",    "",          "Exzenter_Getriebe"},
    {"acbar",                    "",       "",    "",          "Acbar_Getriebe"},
    {"cyclo",                    "",       "",    "cyclobelt", "Cyclo_Getriebe"},
    {"harmonic",                 "",       "-hd", "",          "Harmonic_Drive"},
    {"kurvengetriebe",           "",       "",    "",          "Kurvengetriebe"},
    {"offene",                   "",       "",    "",          "Offenes_PLG"},
    {"cardanische",              "",       "",    "",          "Cardanische_Kreise"},
    {"kreisschieb",              "",       "",    "",          "Kreisschiebung"},
    {"rast",                     "",       "",    "",          "Rastgetriebe"},
    {"verbrennungsm",            "",       "",    "",          "Verbrennungsmotor"},
    {"parallelf",                "",       "",    "",          "Parallelfuehrung"},
    {"windkraft",                "",       "",    "",          "Windkraftgetriebe"},
    {"zevoruvu",                 "",       "",    "",          "PLG_nach_Zevoruvu"},
    {"einstegpl",                "",       "",    "",          "Zweistufiges_EinstegPLG"},
    {"nabenschaltung",           "",       "",    "",          "Nabenschaltung"},
    {"automatikgetr",            "",       "",    "",          "Automatikgetriebe"},
    {"leistungsverzw",           "",       "",    "",          "Leistungsverzweigung"},
    {"cvt",                      "",       "",    "",          "PLG_mit_CVT"},
    {"gegenlaufprop",            "",       "",    "",          "Gegenlaufpropeller"},
    {"differen",                 "",       "",    "",          "Differenzial"},
    {"uhrwerk",                  "",       "",    "",          "Uhrwerk"},
    {"radlinie",                 "",       "",    "",          "Radlinien"},
    {"summ",                     "zusamm", "",    "",          "Summary"},
    {"conference_on_gears_2010", "",       "",    "",          "Conference_on_Gears_2010"},
    {"antriebselemente",         "",       "-ae", "",          "Uebung_Antriebselemente"},
}};

// The test for an empty Part is essential: find reports an empty string at position 0, so without
// it every blank OrContains would match any argument and every blank Unless would veto it.
bool Contains(std::string_view Text, std::string_view Part) {
  return !Part.empty() && Text.find(Part) != std::string_view::npos;
}

bool KeywordMatches(const CollectionKeyword& Test, std::string_view Argument) {
  // OrEquals compares the whole argument, leading hyphen included, so "-hd" chooses Harmonic_Drive
  // while "-hdx" does not. It needs its own test for an empty field, as it does not go through
  // Contains.
  const bool named = Contains(Argument, Test.Contains) || Contains(Argument, Test.OrContains) ||
                     (!Test.OrEquals.empty() && Argument == Test.OrEquals);
  // The veto keeps "-cyclobelt" with Cyclo_Belt: the later "cyclo" row also finds its text in that
  // argument and, being later, would otherwise overwrite the key with Cyclo_Getriebe.
  return named && !Contains(Argument, Test.Unless);
}

// ASCII only: every keyword is ASCII, and the bytes of other characters stay as they are.
std::string LowerCaseAscii(std::string_view Text) {
  std::string lower(Text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

}  // namespace

std::string SelectLanguageText(std::string_view German, std::string_view English) {
  return std::string(Language == "en" ? English : German);
}

// A key without a list, such as "Exit", gives an empty vector. The result of ForEachCell can be
// ignored because the static_assert above has already parsed every list at compile time. The
// search does not stop at a match, so two lists with the same key would be joined.
std::vector<CatalogueEntry> CatalogueOf(std::string_view Key) {
  std::vector<CatalogueEntry> entries;
  for (const auto& list : kCatalogues)
    if (list.Key == Key)
      ForEachCell(list.Entries, [&entries](const CatalogueEntry& e) { entries.push_back(e); });
  return entries;
}

void AddCatalogueEntry(int Id, int First, int Last) {
  // A count outside -1..299 has no next slot in the array.
  if (CatalogueCount < -1 || CatalogueCount >= MaxCatalogueEntries) return;
  // The count is raised before the store, so it is always the index of the last entry written.
  // Starting from -1, the first call fills slot 0 and leaves the count at 0.
  ++CatalogueCount;
  Catalogue[CatalogueCount] = {Id, First, Last};
}

void BuildCatalogue() {
  // Starting at -1 puts the fixed entry {1, 0, 0} in slot 0 and makes CatalogueCount the number of
  // entries after it: "ZF_Servoplan", with 4 cells, ends at 4. Slots above the count are not
  // cleared and may hold entries of the previous collection, so readers have to stop at
  // CatalogueCount. The longest list, "Summary" with 256 cells, fits within 300.
  CatalogueCount = -1;
  AddCatalogueEntry(1, 0, 0);
  for (const CatalogueEntry& e : CatalogueOf(CurrentMode.Key))
    AddCatalogueEntry(e.ExampleId, e.FirstVariant, e.LastVariant);
}

void AddCollection(std::string_view Key, std::string_view GermanTitle,
                   std::string_view EnglishTitle) {
  // ModeCount is the index of the next free slot, so the last record goes in at 30 and leaves the
  // count at 31, after which further calls do nothing. BuildCollections relies on this when it
  // offers more records than fit.
  if (ModeCount < 0 || ModeCount > LastModeIndex) return;
  Modes[ModeCount] = {std::string(Key), std::string(GermanTitle), std::string(EnglishTitle)};
  ++ModeCount;
}

void BuildCollections() {
  ModeCount = 0;
  // Blanks every slot first, so that no title from an earlier menu is left behind in a slot that
  // the new one does not fill.
  for (int k = 0; k <= LastModeIndex; ++k) AddCollection("", "", "");
  // The blanking pass went through AddCollection and left ModeCount at 31, a full list; without
  // this second reset none of the records below would be stored.
  ModeCount = 0;
  bool special = false;
  for (const auto& record : kSpecialCollections) {
    // The special records have different keys, so at most one can match. The menu therefore
    // depends on CurrentMode.Key and has to be built again when that key changes to or from a
    // special collection.
    if (CurrentMode.Key != record.Key) continue;
    AddCollectionRecord(record);
    special = true;
  }
  if (special) AddCollectionRecord(kSpecialSeparator);
  // With a special collection first, the last two records find the list full.
  for (const auto& record : kCollections) AddCollectionRecord(record);
}

void ApplyCollectionKeywords(std::string_view Argument) {
  const std::string lower = LowerCaseAscii(Argument);
  // An empty argument has no first character to test.
  if (lower.empty() || lower.front() != '-') return;
  // The loop does not stop at the first match, so the order of the table decides: "-standard-cvt"
  // first sets Standard and then ends with PLG_mit_CVT. Without a match the key stays as it was.
  // Only the key changes here; the catalogue and the menu follow when BuildCatalogue and
  // BuildCollections are next run.
  for (const auto& test : kCollectionKeywords)
    if (KeywordMatches(test, lower)) CurrentMode.Key = test.Key;
}

// Overwrites these settings unconditionally, so a language, window size or colour chosen by the
// user must be applied after this call or it is lost. CurrentMode, the catalogue, the menu and
// FixedRandomSeed are not among them and keep their values. The positive SpeedFactor also fixes
// the initial direction, which is carried by its sign.
void SetStartupDefaults() {
  VersionText = kVersionText;
  Language = "de";
  AutoHelp = false;
  ShownHelpContext = 0;
  WindowSize = kWindowSize;
  SpeedFactor = 1.0;
  SectionView = false;
  GradientBackground = true;
  BackgroundColor = kBackgroundColor;
  ModelBackgroundColors = kModelBackgroundColors;
  MemberPalette = kMemberPalette;
}

}  // namespace tavrix
