// The shared gear-train model of the example on show: its records, the fixed-size arrays with
// their counts, the per-example and program-wide settings, and the resets every build starts from.
//
// Conventions: model arrays are 1-based (slot 0 unused) with the capacities below; the catalogue,
// the collection records, TitleLines, the colour lists and the curve tables are 0-based. Lengths
// are model units (those of GearDat::Module), angles radians, colours $00BBGGRR. A member names
// another member by its index in Gears; 0 means none. A centre lies at its parent's centre plus
// Distance·(sin θ, cos θ), θ = PositionAngle + OrbitAngle, y growing downwards.
//
// The records' default member values are all zero, so the model starts zeroed; the values every
// build starts from are the *Reset constants.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Random.h"
#include "foundation/Types.h"

namespace tavrix {

class MainFormPort;

// [SECTION] Capacities
inline constexpr int MaxGears = 70;
inline constexpr int MaxCarriers = 52;
inline constexpr int MaxHolePitches = 3;
inline constexpr int MaxRollerRings = 5;
inline constexpr int MaxBelts = 15;
inline constexpr int MaxCurves = 8;
inline constexpr int MaxCurvePoints = 240;
inline constexpr int MaxMeshes = 140;
inline constexpr int MaxStyleRows = 2;
inline constexpr int MaxArms = 12;
inline constexpr int MaxWraps = 2;
inline constexpr int MaxPointRows = 2;
inline constexpr int MaxPointRowPoints = 50;
inline constexpr int MaxWolfSymbols = 2;
inline constexpr int MaxCatalogueEntries = 300;  // after entry 0
inline constexpr int LastModeIndex = 30;         // Modes[0..30]
inline constexpr int TitleLineCount = 4;         // TitleLines[0..3]
inline constexpr int FlankTableLast = 60;        // FlankAngles/FlankRadii[0..60]
inline constexpr int HousingTableLast = 90;      // HousingAngles/HousingRadii[0..90]
inline constexpr int GearRoleCount = 11;         // entries per role table of the builder

// The two 3D model slots of an example.
inline constexpr int SlotA = 1;
inline constexpr int SlotB = 2;

// A point of the model plane.
struct FloatPoint {
  double X = 0;  // model units
  double Y = 0;  // model units, downwards
};

// [SECTION] Gears and carriers

// One gear, wheel, disc or point member.
struct GearDat {
  int Partner = 0;                    // gear on the same shaft (shares the tooth phase); 0 = none
  int ModulationGear = 0;             // gear whose spin modulates centre distance or outline; < 0: special outlines
  int ShapeModulated = 0;             // > 0: the modulation shapes the outline instead of moving the centre
  int FollowGear2Spin = 0;            // only with ModulationGear 2: 0 = the phase ignores gear 2's spin
  int Parent = 0;                     // gear the centre is measured from; 0 = the origin
  int TracedCurve = 0;                // index into Curves that collects this centre; 0 = none
  int LabelPosition = 0;              // 0..9: radius step of the label
  std::array<int, 5> Decorations{};   // [1..3] show mode of the marks (0 never, 1 always, 2 with carriers, 3 without); [4] > 0: one more mark
  int RollerRing = 0;                 // index into RollerRings drawn inside the gear; 0 = none
  int HoleCircle = 0;                 // index into HolePitches drawn in the gear; 0 = none
  int StyleRow = 0;                   // index into StyleRows with the modulation's lobes and amplitudes
  double Module = 0;                  // tooth module, model units
  double ToothCount = 0;              // number of teeth (real-valued)
  double ProfileShift = 0;            // profile shift factor: pitch radius = ToothCount·Module/2 + Module·ProfileShift
  double Width = 0;                   // face width, model units (not drawn in 2D)
  double BodyRadius = 0;              // body radius, model units; pitch radius not above it = internal teeth
  double Distance = 0;                // distance of the centre from the parent's centre, model units
  double SpinOffset = 0;              // constant added to SpinAngle when drawn, rad
  double PositionAngle = 0;           // direction of the centre from the parent's centre, rad
  double Plane = 0;                   // axial plane; gears mesh only when planes differ by less than 0.001
  double AddendumFactor = 0;          // addendum as a multiple of the module
  double OrbitAngle = 0;              // animated angle of the centre about the parent, rad
  double SpinAngle = 0;               // animated spin angle, rad
  TColor OutlineColor = 0;            // pen of the tooth outline or pitch rim, $00BBGGRR
  TColor BodyLineColor = 0;           // pen of the line at the body radius, $00BBGGRR
  TColor FillColor = 0;               // brush of the gear; FillColor = SecondColor = 0: not drawn
  TColor SecondColor = 0;             // second colour; = FillColor ≠ 0: no mesh, no teeth
  TColor NumberColor = 0;             // colour of the tooth-number label, $00BBGGRR
  std::array<TColor, 4> ArrowColors{};  // [1..3] pens of the marks switched by Decorations, $00BBGGRR
  bool Hatched = false;               // drawn hatched in section view
  bool TeethShown = false;            // teeth are drawn
  bool IsCarrierGear = false;         // a carrier disc, drawn only while carriers are shown
  std::string Name;                   // label (UTF-8); a gear without a name shows no teeth
  double OrbitSpeed = 0;              // angular speed of the centre about the parent, relative units
  double RelativeSpeed = 0;           // angular speed relative to the parent; spin speed = OrbitSpeed + RelativeSpeed
  double OrbitCouplingGain = 0;       // gain of the sine coupling on OrbitAngle
  double SpinCouplingGain = 0;        // gain of the sine coupling on SpinAngle
  int CouplingDriver = 0;             // gear that drives the sine coupling; 0 = none
};

// A carrier arm between the centres of two gears.
struct CarrierDat {
  int GearA = 0;        // gear at one end; 0 = the carrier is not drawn
  int GearB = 0;        // gear at the other end
  int Layer = 0;        // drawn just before gear Layer; 0 or above GearCount = after all gears
  int LineWidth = 0;    // pen width of the arm in wide pictures, pixels
  int EndMask = 0;      // joint circles: 0 both ends, 1 only at GearA, 2 only at GearB, 3 none
  TColor Color = 0;     // fill colour of the arm; $FFFFFF = none
  std::string Label;    // text drawn at the arm (UTF-8)
};

// [SECTION] Drawing records

// A ring of round holes (pockets) in a gear's body.
struct HolePitchDat {
  int Positions = 0;              // equal sectors of the circle; a hole at each sector boundary
  int HoleCount = 0;              // sectors drawn from StartAngle on; below 1 nothing is drawn
  double PocketDistance = 0;      // distance of the hole centres from the gear centre, model units
  double PocketRadius = 0;        // hole radius, model units
  double PocketDistance2 = 0;     // distance at every second boundary when it and PocketRadius2 are > 0
  double PocketRadius2 = 0;       // radius at every second boundary (as above), model units
  double StartAngle = 0;          // angle of the first sector, added to the drawn rotation, rad
  std::string Pattern;            // one character per boundary; x/X leaves that hole out
};

// A hub joined by spokes to the gear's body radius.
struct RollerRingDat {
  int SpokeCount = 0;             // number of evenly spaced spokes
  double BoreRadius = 0;          // inner hub radius, model units; below 0.01 a solid disc
  double HubRadius = 0;           // outer hub radius, model units
  double SpokeWidthHub = 0;       // angular width of a spoke at the hub, rad
  double SpokeWidthRim = 0;       // angular width at the body radius, rad; below 0.001 the hub chord is kept
  double SpokeAngle = 0;          // direction of the first spoke, added to the drawn rotation, rad
  bool HubOutlined = false;       // the hub's outer edge is outlined
  bool RimLineShown = false;      // the gear keeps its body-radius line
  bool SpokesBehind = false;      // spokes drawn before the toothed rim (body radius above pitch radius)
  TColor SpokeColor = 0;          // brush of hub and spokes; 0 = the gear's FillColor
};

// A belt over the pitch circles of two wheels.
struct BeltDat {
  int GearA = 0;          // first wheel
  int GearB = 0;          // second wheel
  int Layer = 0;          // drawn right after gear Layer; 0 or above GearCount = on top
  int Part = 0;           // 0 whole belt; 1 first straight and first half arcs; 2 the other half
  int ExtraStepsA = 0;    // 5-degree steps added to the half arc on GearA
  int ExtraStepsB = 0;    // 5-degree steps added to the half arc on GearB
  bool Crossed = false;   // crossed belt
  TColor Color = 0;       // thin middle line of the wide belt; $FFFFFF = none
};

// A traced curve: a ring of vertices fed by the drawing pass.
struct CurveDat {
  int PointCount = 0;                                // highest vertex in use (0..240)
  int Current = 0;                                   // vertex that follows the pen
  int Counter = 0;                                   // frames since the current vertex was started
  TColor Color = 0;                                  // pen colour, $00BBGGRR
  std::array<FloatPoint, MaxCurvePoints + 1> Points{};  // [1..240] vertices, model coordinates
};

// Lobes and amplitudes of the radial modulation of shapes and centre paths.
struct StyleRowDat {
  int Lobes = 0;              // cosine periods per turn of the modulating gear
  int LobesGear2 = 0;         // lobes used instead when the modulating gear is gear 2
  double Amplitude = 0;       // on centre distance, tooth line and marker radius, model units
  double BodyAmplitude = 0;   // on body radius and label radius of shaped gears, model units
};

// A crank on a gear with a connecting rod.
struct ArmDat {
  int Gear = 0;                 // gear that carries the crank
  int Layer = 0;                // -1 before all gears; k > 0 after gear k; 0 after gear Gear
  int RodGear = 0;              // > 0: the rod points at this gear's centre; 0: its end slides on the guide
  int GuideGear = 0;            // > 0: the guide points turn about the origin with this gear
  int CentreLineDashes = 0;     // >= 1: dash-dot centre lines on the web with this many dashes
  double CrankRadius = 0;       // pin distance from the gear centre, model units
  double CrankAngle = 0;        // added to the gear's drawn rotation for the pin direction, rad
  double RodLength = 0;         // rod length, model units; 0.001 or less = no rod
  double HubEndRadius = 0;      // web radius at the gear centre, model units; below 0.1 derived
  double PinEndRadius = 0;      // web radius at the pin, model units; below 0.1 half the hub end
  double HubBoreRadius = 0;     // above 0.001: hole at the gear centre, model units
  double PinEyeRadius = 0;      // above 0.001: hole at the pin, model units
  double WebAngle = 0;          // flank angle of the web at the hub end, rad; |x| <= 0.001 derived
  double WebAngle2 = 0;         // the same at the pin end, rad
  std::array<FloatPoint, 5> GuidePoints{};  // [1], [2] ends of the slider guide; [3], [4] choose the rod position
  TColor WebColor = 0;          // fill of the web; 0 = taken from the gear on first drawing
};

// A slotted cross-head (yoke) moved by a pin along a straight guide.
struct WrapDat {
  int GuideGear = 0;            // the guide passes through this gear's centre
  int PinGear = 0;              // this gear's centre is the driving pin
  int Layer = 0;                // drawn after gear Layer; 0 or below = after every gear and at the end
  double GuideAngle = 0;        // direction of the guide (x = cos, y = sin), rad
  double SlotLength1 = 0;       // slot bar on one side of the guide, model units
  double SlotLength2 = 0;       // slot bar on the other side, model units
  double RodLength1 = 0;        // rod backwards along the guide, model units
  double RodLength2 = 0;        // rod forwards along the guide, model units
  double Bearing1Offset = 0;    // centre of guide bearing 1 along the guide, model units
  double Bearing2Offset = 0;    // centre of guide bearing 2, model units
  double Bearing1Length = 0;    // length of bearing 1, model units; 0.002 or less = none
  double Bearing2Length = 0;    // length of bearing 2, model units
  TColor Color = 0;             // yoke colour; $FFFFFF = the contrast colour
  TColor PinColor = 0;          // fill of the pin disc, $00BBGGRR
};

// A convex outline through up to 50 points.
struct PointRowDat {
  int Count = 0;                                           // points in use (1..50)
  std::array<int, MaxPointRowPoints + 1> PointGear{};      // [k] gear whose pitch circle holds a point with X = -999
  std::array<FloatPoint, MaxPointRowPoints + 1> Points{};  // [k] fixed point; X = -999: on a gear, Y = angle (rad)
  std::array<bool, MaxPointRowPoints + 1> OpenMarks{};     // [k] edges between two marked points are left out
};

// [SECTION] Meshes and curve tables

// One side (one gear) of a mesh.
struct MeshSideDat {
  int Gear = 0;                 // gear index
  double Distance = 0;          // the gear's Distance from its parent, model units
  double CentreAngle = 0;       // PositionAngle + OrbitAngle of the gear, rad
  double WorkingRadius = 0;     // working pitch radius of this mesh, model units
  double ContactAngle = 0;      // direction of the contact point from the gear's centre, rad
  double ContactX = 0;          // contact point, model units
  double ContactY = 0;          // contact point, model units
};

// A mesh: [1] the gear with the lower index, [2] the other.
using MeshDat = std::array<MeshSideDat, 3>;

// Tabulated rotor flank and housing contour of the rotary-piston mechanism.
struct CurveTablesDat {
  std::array<int, 3> CurveGearPair{};                 // [1], [2] the curve gears; 0 = none
  double Eccentricity = 0;                            // second gear's Distance, model units
  double GeneratingRadius = 0;                        // second gear's BodyRadius, model units
  double HousingOffset = 0;                           // 10 × second gear's Module, model units
  double RotorGap = 0;                                // 0.1 × second gear's Module, model units
  std::array<double, FlankTableLast + 1> FlankAngles{};      // [i] = i degrees in rad
  std::array<double, FlankTableLast + 1> FlankRadii{};       // [i] flank radius there, model units; 0 = not found
  std::array<double, HousingTableLast + 1> HousingAngles{};  // [i] = i degrees in rad
  std::array<double, HousingTableLast + 1> HousingRadii{};   // [i] housing radius there, model units; 0 = not found
};

// [SECTION] Wolf symbol, catalogue and collections

// The Wolf symbol of an example.
struct WolfSymbolDat {
  int Orientation = 0;                  // below 1 = drawn mirrored
  int ShortShaft = 0;                   // shaft (1..3) drawn short
  int DriveShaft = 0;                   // shaft (1..3) with the drive marks
  int FixedShaft = 0;                   // shaft (1..3) drawn fixed
  std::array<std::string, 4> ShaftNames;  // [1..3] names at the shafts (UTF-8)
};

// One cell of the catalogue of the chosen collection.
struct CatalogueEntry {
  int ExampleId = 0;      // id given to BuildGearbox; 0 = an empty cell of the summary grid
  int FirstVariant = 0;   // first variant number
  int LastVariant = 0;    // last variant number

  friend bool operator==(const CatalogueEntry&, const CatalogueEntry&) = default;
};

// One collection record of the collection menu.
struct GearboxModeDat {
  std::string Key;            // collection key ("Standard", "Radlinien"); '' = unused record
  std::string GermanTitle;    // title shown in German (UTF-8)
  std::string EnglishTitle;   // title shown in English
};

// [SECTION] Reset values

inline constexpr TColor NoColor = 0xFFFFFF;  // "none" in carriers, belts and yokes

inline constexpr GearDat GearReset{
    .Partner = 0, .ModulationGear = 0, .ShapeModulated = 0, .FollowGear2Spin = 0, .Parent = 0,
    .TracedCurve = 0, .LabelPosition = 0, .Decorations = {}, .RollerRing = 0, .HoleCircle = 0,
    .StyleRow = 1, .Module = 1.0, .ToothCount = 20.0, .ProfileShift = 0, .Width = 10.0,
    .BodyRadius = 0, .Distance = 0, .SpinOffset = 0, .PositionAngle = 0, .Plane = 0,
    .AddendumFactor = 1.0, .OrbitAngle = 0, .SpinAngle = 0, .OutlineColor = 0, .BodyLineColor = 0,
    .FillColor = 0, .SecondColor = 0, .NumberColor = 0,
    .ArrowColors = {0, 0x808080, 0x808080, 0x808080}, .Hatched = false, .TeethShown = true,
    .IsCarrierGear = false, .Name = "", .OrbitSpeed = 0, .RelativeSpeed = 0,
    .OrbitCouplingGain = 0, .SpinCouplingGain = 0, .CouplingDriver = 0};

inline constexpr CarrierDat CarrierReset{
    .GearA = 0, .GearB = 0, .Layer = MaxGears + 1, .LineWidth = 5, .EndMask = 0, .Color = NoColor,
    .Label = ""};

inline constexpr HolePitchDat HolePitchReset{
    .Positions = 4, .HoleCount = 4, .PocketDistance = 0, .PocketRadius = 0,
    .PocketDistance2 = -1.0, .PocketRadius2 = -1.0, .StartAngle = 0, .Pattern = ""};

inline constexpr RollerRingDat RollerRingReset{
    .SpokeCount = 4, .BoreRadius = 0, .HubRadius = 1.0, .SpokeWidthHub = 1.0,
    .SpokeWidthRim = 1.0, .SpokeAngle = 0, .HubOutlined = true, .RimLineShown = true,
    .SpokesBehind = false, .SpokeColor = 0};

inline constexpr BeltDat BeltReset{
    .GearA = 0, .GearB = 0, .Layer = 0, .Part = 0, .ExtraStepsA = 0, .ExtraStepsB = 0,
    .Crossed = false, .Color = NoColor};

inline constexpr CurveDat CurveReset{.PointCount = 0, .Current = 0, .Counter = 12, .Color = 0,
                                     .Points = {}};

inline constexpr StyleRowDat StyleRowReset{
    .Lobes = 2, .LobesGear2 = 2, .Amplitude = 0, .BodyAmplitude = 0};

inline constexpr ArmDat ArmReset{};

inline constexpr WrapDat WrapReset{
    .GuideGear = 0, .PinGear = 0, .Layer = 0, .GuideAngle = 0, .SlotLength1 = 0,
    .SlotLength2 = 0, .RodLength1 = 0, .RodLength2 = 0, .Bearing1Offset = 0,
    .Bearing2Offset = 0, .Bearing1Length = 0, .Bearing2Length = 0, .Color = NoColor,
    .PinColor = 0x000080};

inline constexpr double PointOnGearX = -999.0;  // PointRowDat X that marks a point on a gear

inline constexpr PointRowDat PointRowReset = [] {
  PointRowDat row{};
  for (auto& point : row.Points) point = {PointOnGearX, 0};
  return row;
}();

// Not constexpr: g++ 12 cannot keep an array of strings in a constant.
inline const WolfSymbolDat WolfSymbolReset{};

// [SECTION] Model arrays and counts

extern std::array<GearDat, MaxGears + 1> Gears;
extern int GearCount;
extern std::array<CarrierDat, MaxCarriers + 1> Carriers;
extern int CarrierCount;
extern std::array<HolePitchDat, MaxHolePitches + 1> HolePitches;
extern int HolePitchCount;
extern std::array<RollerRingDat, MaxRollerRings + 1> RollerRings;
extern int RollerRingCount;
extern std::array<BeltDat, MaxBelts + 1> Belts;
extern int BeltCount;
extern std::array<CurveDat, MaxCurves + 1> Curves;  // no count: PointCount 0 = not drawn
extern CurveTablesDat CurveTables;
extern std::array<MeshDat, MaxMeshes + 1> Meshes;
extern int MeshCount;
extern std::array<StyleRowDat, MaxStyleRows + 1> StyleRows;  // no count
extern std::array<ArmDat, MaxArms + 1> Arms;
extern int ArmCount;
extern std::array<WrapDat, MaxWraps + 1> Wraps;
extern int WrapCount;
extern std::array<PointRowDat, MaxPointRows + 1> PointRows;
extern int PointRowCount;
extern std::array<WolfSymbolDat, MaxWolfSymbols + 1> WolfSymbols;
extern int WolfSymbolCount;

// [SECTION] Per-example settings (reset by ResetGears; CurveGearPair lives in CurveTables)

extern std::string HintText;                              // example key, then the five-line hint
extern std::array<std::string, TitleLineCount> TitleLines;  // [0..3] title lines of the picture
extern int ExampleHelpContext;                            // help topic of the example
extern bool TrackBarUsed;                                 // the example reads the slider
extern bool CentreOnOrigin;                               // view symmetric about the origin
extern bool SectionView2;                                 // Hatched gears hatched even without section view
extern bool CarriersOnRequest;                            // carriers only while the user's switch is on
extern bool CurvesUnderGears;                             // traced curves drawn before the gears
extern bool RebuildOnDirection;                           // reversing the direction rebuilds the example
extern bool ToothedPulleys;                               // belt pulleys get teeth
extern double SpeedScale;                                 // factor on every OrbitSpeed and RelativeSpeed
extern std::array<int, 3> ModelId;                        // [SlotA], [SlotB] 3D model ids; 0 = none
extern std::array<int, 3> ModelGroupId;                   // [SlotA], [SlotB] head model of the group; 0 = own
extern std::array<int, 3> ModelStartMode;                 // [SlotA], [SlotB] start display mode + 1
extern int ModelHelpContext;                              // help topic of the 3D view

// [SECTION] The builder's working state, reset with the model

extern bool RunMeshAnalysis;  // the build's tail runs AnalyseMeshes
// The turn the last tooth alignment gave each gear's spin. A rebuild in place keeps the spins and
// skips the alignment, so its fresh crank angles need the same turn taken off again.
extern std::array<double, MaxGears + 1> ToothPhaseOffsets;
// The two role tables: the Gears index of each role of the mechanism. Indices 0..11 are all
// usable, so a definition may count its roles from 0 or from 1.
extern std::array<std::array<int, GearRoleCount + 1>, 2> GearRoles;

// [SECTION] Program-wide settings: zero at program start; the catalogue start-up gives them their
// start-up values after its registry pass; builds never touch them.

extern std::string VersionText;                    // version shown in the About box
extern std::string Language;                       // "de" or "en"
extern bool AutoHelp;                              // help topics follow the examples
extern int ShownHelpContext;                       // help topic last shown automatically
extern int WindowSize;                             // square client size, pixels
extern double SpeedFactor;                         // animation speed; its sign is the direction
extern bool SectionView;                           // the user's section view (Shift+Ctrl+T)
extern bool GradientBackground;                    // picture background drawn as a gradient
extern TColor BackgroundColor;                     // picture background, $00BBGGRR
extern std::array<TColor, 2> ModelBackgroundColors;  // [0] background with a 3D model; [1] a member colour
extern std::array<TColor, 8> MemberPalette;        // [0..7] member colours of the definitions
extern bool CouplingActive;                        // the last drawing pass met a coupled gear
extern GearboxModeDat CurrentMode;                 // chosen collection; only Key is used
extern std::array<GearboxModeDat, LastModeIndex + 1> Modes;  // [0..30] collection menu records
extern std::array<CatalogueEntry, MaxCatalogueEntries + 1> Catalogue;  // [0] = {1, 0, 0}, then the entries
extern int CatalogueCount;                         // entries after entry 0
extern int ModeCount;                              // records added to Modes since the list began, 0..31

// The program-wide start-up values: version, language "de", no automatic help, window size, speed
// factor, section view, background and the member colours.
void SetStartupDefaults();

// [SECTION] Language, catalogue and collections

// English when Language is exactly "en", otherwise German.
std::string SelectLanguageText(std::string_view German, std::string_view English);

// The entries of collection Key (compared exactly) in catalogue order, without entry 0; none for
// a key that has no list.
std::vector<CatalogueEntry> CatalogueOf(std::string_view Key);
// Stores {Id, First, Last} as entry CatalogueCount + 1 while the catalogue holds fewer than 300
// entries after entry 0; otherwise does nothing.
void AddCatalogueEntry(int Id, int First, int Last);
// Entry 0 = {1, 0, 0}, then the entries of CurrentMode.Key.
void BuildCatalogue();

// Appends a record to Modes while fewer than 31 have been added since the list was started.
void AddCollection(std::string_view Key, std::string_view GermanTitle,
                   std::string_view EnglishTitle);
// Empties all 31 records of Modes, then adds the collection menu for CurrentMode.Key.
void BuildCollections();

// The collection keywords of one command-line argument: lower-cased, and only when it begins with
// "-", every keyword test that matches sets CurrentMode.Key, in table order.
void ApplyCollectionKeywords(std::string_view Argument);

// The main window as the builder, the start-up and the renderer see it; null while there is none.
extern MainFormPort* MainForm;

// [SECTION] Random numbers: the program's one sequence. Program-wide: builds never reset it, and
// a build that wants fresh numbers reseeds it (example 437, variant 4).
extern RandomGenerator RandomNumbers;                // the sequence; its State is the seed
extern std::optional<std::uint32_t> FixedRandomSeed;  // set: reseeding takes it, not the clock

// RandomNumbers.State := FixedRandomSeed when one is set, otherwise a seed from the clock.
void ReseedRandomNumbers();

// [SECTION] Resets, called by the builder in this order (ResetModel runs them all)

// GearCount 0, the per-example settings and all 70 gears to their reset values. With Reset on
// the two animated angles of every gear become 0 and the slider range is set to 0..20 (its
// position then copied to its Tag); with Reset off every gear keeps both angles. RunMeshAnalysis
// := Reset; Reset on also clears ToothPhaseOffsets.
void ResetGears(bool Reset);
void ResetCarriers();
void ResetRollerRings();
void ResetHolePitches();
void ResetBelts();
void ResetCurves();
void ResetCurveTables();
void ResetMeshes();
void ResetStyleRows();
void ResetArms();
void ResetWraps();
void ResetPointRows();
void ResetGearRoles();
void ResetWolfSymbols();
// All of the above in the builder's order.
void ResetModel(bool Reset);

}  // namespace tavrix
