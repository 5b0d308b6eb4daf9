// The routines the example definitions share: rows for every record a definition fills, the build
// context with its variant pickers, slider and adders, planets, speed tables, the number formatter,
// triangle and crank geometry, the polar movers, and planet-stage speeds.
//
// How a definition reads (a test compiles and builds the lines between the markers):
// >>> example definition
// void ExampleSet(BuildContext& ctx) {
//   HintText = "Beispiel";
//   TitleLines[0] = SelectLanguageText("Planetengetriebe", "Planetary gears");
//   ExampleHelpContext = ctx.PickInt2(10, 50);  // one value per variant
//   const int p = 3;
//   const double zs = 18, zp = 24, zr = zs + 2 * zp;
//   ctx.AddGear({.Name = "1", .ToothCount = zs, .BodyRadius = 0.5, .Colours = kSunColours});
//   ctx.AddPlanets({.Name = "2", .ToothCount = zp, .Distance = 0.5 * (zs + zp), .BodyRadius = 0.5,
//                   .Colours = kPlanetColours},
//                  {.Count = p});
//   ctx.AddGear({.Name = "3", .ToothCount = zr, .BodyRadius = 0.5 * zr + 8,
//                .Colours = kRingColours});
//   ctx.AddCarrierRing(2, p + 1);  // a polygon through the planet centres
//   SetOrbitSpeedOfAll(1);         // the carrier turns, the ring stands still
//   SetSpeeds({{1, 1, zr / zs}, {2, p + 1, -zr / zp}, {p + 2, p + 2, -1}});
// }
// <<< example definition
//
// Rows list a member's fields in the order the tables of the examples give them: name, teeth,
// place, other fields, colours, speeds. Designated fields must keep that order; fields left out
// keep their reset values. A table of values per variant is a constexpr array picked with PickRow.
//
// Polar positions: a gear's (Distance, PositionAngle) is the vector x = Distance·sin, y =
// Distance·cos (x the sine part, y the cosine part); the movers compute with these vectors and
// store back Distance = |v| and PositionAngle = VectorAngle(x, y) in [0, 2π). They use each gear's
// own pair and do not follow Parent chains.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>

#include "foundation/Angles.h"
#include "model/plv_var.h"

namespace tavrix {

// [SECTION] Member colours

// The two colours that show a member and its turning: FillColor and SecondColor.
struct MemberColours {
  TColor Fill = 0;    // FillColor, $00BBGGRR
  TColor Second = 0;  // SecondColor, $00BBGGRR
};

// The colours most examples give their members.
inline constexpr MemberColours kSunColours{0x00FFFF, 0x000080};         // yellow sun
inline constexpr MemberColours kPlanetColours{0xFF0000, 0xFFFF00};      // blue planets
inline constexpr MemberColours kRingColours{0x0000FF, 0x800080};        // red ring
inline constexpr MemberColours kDarkPlanetColours{0x800000, 0x808000};  // a second set of planets
inline constexpr MemberColours kOliveColours{0x808000, 0x800000};       // a third member
inline constexpr MemberColours kGreyColours{0x808080, 0xFFFFFF};        // pins, idle members
inline constexpr MemberColours kHidden{0, 0};                          // not drawn: a frame

// [SECTION] Gear rows

// Everything of a GearDat but the two animated angles, with the reset values as defaults.
// Width left out is 10 × Module.
struct GearRow {
  std::string Name{};                  // label (UTF-8)
  double ToothCount = 20.0;            // number of teeth (real-valued)
  double Module = 1.0;                 // tooth module, model units
  // Place
  int Parent = 0;                      // gear the centre is measured from; 0 = the origin
  double Distance = 0;                 // distance from the parent's centre, model units
  double PositionAngle = 0;            // direction from the parent's centre, rad
  double Plane = 0;                    // axial plane
  // Other fields
  double ProfileShift = 0;             // profile shift factor
  double BodyRadius = 0;               // body radius, model units
  double SpinOffset = 0;               // constant added to the drawn spin, rad
  std::optional<double> Width{};       // face width, model units; none = 10 × Module
  double AddendumFactor = 1.0;         // addendum as a multiple of the module
  int Partner = 0;                     // gear on the same shaft; 0 = none
  int LabelPosition = 0;               // 0..9: radius step of the label
  std::array<int, 5> Decorations{};    // [1..3] marks' show modes; [4] > 0: extra mark
  int RollerRing = 0;                  // index into RollerRings; 0 = none
  int HoleCircle = 0;                  // index into HolePitches; 0 = none
  int StyleRow = 1;                    // index into StyleRows
  int TracedCurve = 0;                 // index into Curves fed by this centre; 0 = none
  int ModulationGear = 0;              // modulating gear; < 0: special outlines
  int ShapeModulated = 0;              // > 0: the modulation shapes the outline
  int FollowGear2Spin = 0;             // with ModulationGear 2: 0 = ignore gear 2's spin
  bool TeethShown = true;              // teeth are drawn
  bool Hatched = false;                // drawn hatched in section view
  bool IsCarrierGear = false;          // a carrier disc
  // Colours
  MemberColours Colours{};             // FillColor and SecondColor
  TColor OutlineColor = 0;             // pen of the tooth outline, $00BBGGRR
  TColor BodyLineColor = 0;            // pen of the body line, $00BBGGRR
  TColor NumberColor = 0;              // tooth-number label, $00BBGGRR
  std::array<TColor, 4> ArrowColors{0, 0x808080, 0x808080, 0x808080};  // [1..3] pens of the marks
  // Speeds
  double OrbitSpeed = 0;               // speed of the centre about the parent
  double RelativeSpeed = 0;            // spin speed relative to the parent
  double OrbitCouplingGain = 0;        // gain of the sine coupling on OrbitAngle
  double SpinCouplingGain = 0;         // gain of the sine coupling on SpinAngle
  int CouplingDriver = 0;              // gear driving the sine coupling; 0 = none
};

// Writes every field of Row into Gear; OrbitAngle and SpinAngle keep their values.
void ApplyGearRow(GearDat& Gear, const GearRow& Row);

// How AddPlanets spreads p copies of a planet row: planet i (1-based) sits at the row's
// PositionAngle + 2π(i − 1 + Phase)/Count, that spread angle first moved to the nearest whole
// MeshStep when MeshStep > 0.
struct PlanetSpread {
  int Count = 1;        // p
  double Phase = 0;     // in planet pitches: 0.5 puts planet 1 half a pitch on
  double MeshStep = 0;  // rad; 0 = no rounding
};

// 2π(i − 1)/Count: planet i (1-based) of Count spread evenly from angle 0.
double PlanetAngle(int i, int Count);

// BodyRadius of a gear whose body lies Depth modules below its pitch circle.
constexpr double BodyBelowPitch(double Module, double Teeth, double Depth) {
  return 0.5 * Module * Teeth - Depth * Module;
}

// Partner of gear b := b + Offset for b = First..Last: two gears on one shaft, as the steps of a
// step planet, share their tooth phase.
void LinkPartners(int First, int Last, int Offset);

// The animated angles and the spin offset of gears 1..GearCount := 0: a set that starts from
// angle 0 on every build, so a slider move restarts its animation.
void ZeroAnimatedAngles();

// BodyRadius of a ring gear whose body reaches Height modules beyond its pitch circle: the pitch
// radius lies inside the body, so the teeth are internal.
constexpr double BodyAbovePitch(double Module, double Teeth, double Height) {
  return 0.5 * Module * Teeth + Height * Module;
}

// AddendumFactor := Factor for every gear 1..GearCount: a set drawn with short teeth.
void SetAddendumFactorOfAll(double Factor);

// OrbitAngle and SpinAngle := 0 for every gear 1..GearCount, spin offsets kept: a set that
// restarts from angle 0 on every build while its members keep their drawn phases.
void ZeroOrbitAndSpinAngles();

// Spread.Count copies of Planet in the slots First, First + 1, ..., spread as AddPlanets spreads
// them, GearCount untouched: the planets of a definition that fixes its slots first. Slots
// outside 1..70 are left out.
void SetPlanets(int First, GearRow Planet, const PlanetSpread& Spread);

// SpinOffset := PositionAngle for gears First..Last (cut to 1..70): planets spread round a centre
// are each turned by their own angle, so every planet shows the same tooth towards the centre.
void SpinOffsetsAlongPositions(int First, int Last);
// Row drawn without teeth, its tooth number in its second colour: a shaft, a disc or a hub.
GearRow WithoutTeeth(GearRow Row);

// [SECTION] Rows of the other records, with their reset values as defaults

struct CarrierRow {
  int GearA = 0;                 // gear at one end
  int GearB = 0;                 // gear at the other end
  int Layer = MaxGears + 1;      // drawn just before gear Layer; above GearCount = after all gears
  int LineWidth = 5;             // pen width in wide pictures, pixels
  int EndMask = 0;               // joint circles: 0 both ends, 1 GearA, 2 GearB, 3 none
  TColor Color = NoColor;        // fill colour of the arm; $FFFFFF = none
  std::string Label{};           // text at the arm (UTF-8)
};

struct BeltRow {
  int GearA = 0;           // first wheel
  int GearB = 0;           // second wheel
  int Layer = 0;           // drawn right after gear Layer; 0 = on top
  int Part = 0;            // 0 whole belt; 1 first half; 2 the other half
  int ExtraStepsA = 0;     // 5-degree steps added to the half arc on GearA
  int ExtraStepsB = 0;     // 5-degree steps added to the half arc on GearB
  bool Crossed = false;    // crossed belt
  TColor Color = NoColor;  // thin middle line; $FFFFFF = none
};

struct HolePitchRow {
  int Positions = 4;              // equal sectors of the circle
  int HoleCount = 4;              // sectors drawn from StartAngle on
  double PocketDistance = 0;      // hole centres from the gear centre, model units
  double PocketRadius = 0;        // hole radius, model units
  double PocketDistance2 = -1.0;  // distance at every second boundary when > 0
  double PocketRadius2 = -1.0;    // radius at every second boundary when > 0
  double StartAngle = 0;          // angle of the first sector, rad
  std::string Pattern{};          // one character per boundary; x/X leaves that hole out
};

struct RollerRingRow {
  int SpokeCount = 4;          // evenly spaced spokes
  double BoreRadius = 0;       // inner hub radius, model units; below 0.01 a solid disc
  double HubRadius = 1.0;      // outer hub radius, model units
  double SpokeWidthHub = 1.0;  // angular width of a spoke at the hub, rad
  double SpokeWidthRim = 1.0;  // angular width at the body radius, rad
  double SpokeAngle = 0;       // direction of the first spoke, rad
  bool HubOutlined = true;     // the hub's outer edge is outlined
  bool RimLineShown = true;    // the gear keeps its body-radius line
  bool SpokesBehind = false;   // spokes drawn before the toothed rim
  TColor SpokeColor = 0;       // brush of hub and spokes; 0 = the gear's FillColor
};

struct ArmRow {
  int Gear = 0;                  // gear that carries the crank
  int Layer = 0;                 // -1 before all gears; k > 0 after gear k; 0 after gear Gear
  int RodGear = 0;               // > 0: the rod points at this gear's centre
  int GuideGear = 0;             // > 0: the guide points turn with this gear
  int CentreLineDashes = 0;      // >= 1: dash-dot centre lines on the web
  double CrankRadius = 0;        // pin distance from the gear centre, model units
  double CrankAngle = 0;         // added to the gear's drawn rotation, rad
  double RodLength = 0;          // model units; 0.001 or less = no rod
  double HubEndRadius = 0;       // web radius at the gear centre, model units
  double PinEndRadius = 0;       // web radius at the pin, model units
  double HubBoreRadius = 0;      // hole at the gear centre, model units
  double PinEyeRadius = 0;       // hole at the pin, model units
  double WebAngle = 0;           // flank angle at the hub end, rad
  double WebAngle2 = 0;          // flank angle at the pin end, rad
  std::array<FloatPoint, 5> GuidePoints{};  // [1], [2] ends of the guide; [3], [4] rod position
  TColor WebColor = 0;           // fill of the web; 0 = from the gear
};

// GuidePoints of an arm whose guide runs from R1 to R2 along the direction Angle (rad); points 3
// and 4 repeat point 2.
std::array<FloatPoint, 5> GuideAlong(double R1, double R2, double Angle);
// GuidePoints of an arm whose guide runs from End1 to End2, with points 3 and 4 at its middle:
// of the two places where the rod reaches the guide, the end takes the one nearer the middle.
std::array<FloatPoint, 5> GuideBetween(FloatPoint End1, FloatPoint End2);

struct WrapRow {
  int GuideGear = 0;            // the guide passes through this gear's centre
  int PinGear = 0;              // this gear's centre is the driving pin
  int Layer = 0;                // drawn after gear Layer; 0 = at the end
  double GuideAngle = 0;        // direction of the guide, rad
  double SlotLength1 = 0;       // slot bar on one side, model units
  double SlotLength2 = 0;       // slot bar on the other side, model units
  double RodLength1 = 0;        // rod backwards along the guide, model units
  double RodLength2 = 0;        // rod forwards along the guide, model units
  double Bearing1Offset = 0;    // centre of guide bearing 1, model units
  double Bearing2Offset = 0;    // centre of guide bearing 2, model units
  double Bearing1Length = 0;    // length of bearing 1, model units
  double Bearing2Length = 0;    // length of bearing 2, model units
  TColor Color = NoColor;       // yoke colour; $FFFFFF = the contrast colour
  TColor PinColor = 0x000080;   // fill of the pin disc
};

struct WolfSymbolRow {
  int Orientation = 0;                    // below 1 = drawn mirrored
  int ShortShaft = 0;                     // shaft (1..3) drawn short
  int DriveShaft = 0;                     // shaft (1..3) with the drive marks
  int FixedShaft = 0;                     // shaft (1..3) drawn fixed
  std::array<std::string, 4> ShaftNames;  // [1..3] names at the shafts (UTF-8)
};

// Style's carrier between gears A and B.
CarrierRow Between(CarrierRow Style, int A, int B);

// Points with [1..4] turned about the origin by Angle (rad): (x, y) → (x·cos + y·sin,
// y·cos − x·sin), so a point in direction a comes to a + Angle, the turn the drawing gives the
// guide of an arm with a GuideGear. A ring of cylinders takes the first cylinder's guide turned.
std::array<FloatPoint, 5> TurnGuidePoints(const std::array<FloatPoint, 5>& Points, double Angle);

// SpokeWidthHub (rad) of a hub of radius HubRadius whose spokes are as wide as spokes of angular
// width Width (rad) at radius Radius: the spokes of hubs of several sizes then look alike.
constexpr double SpokeWidthLike(double Radius, double Width, double HubRadius) {
  return Radius * Width / HubRadius;
}

// [SECTION] The build context

// The animated angles of one gear, as SaveGearAngles keeps them.
struct GearAnglePair {
  double Orbit = 0;  // OrbitAngle, rad
  double Spin = 0;   // SpinAngle, rad
};

// The pickers: the k-th value for Variant = k (1 ≤ k < n), the last one for every other Variant.
// A definition whose pickers must see another number than the variant it builds makes one of its
// own ({.Variant = v}) instead of overwriting the build's.
struct VariantPick {
  int Variant = 1;  // the variant the picks are for

  double PickFloat2(double V1, double V2) const;
  double PickFloat3(double V1, double V2, double V3) const;
  double PickFloat4(double V1, double V2, double V3, double V4) const;
  double PickFloat6(double V1, double V2, double V3, double V4, double V5, double V6) const;
  double PickFloat7(double V1, double V2, double V3, double V4, double V5, double V6,
                    double V7) const;
  double PickFloat9(double V1, double V2, double V3, double V4, double V5, double V6, double V7,
                    double V8, double V9) const;
  int PickInt2(int V1, int V2) const;
  int PickInt3(int V1, int V2, int V3) const;
  int PickInt4(int V1, int V2, int V3, int V4) const;
  int PickInt6(int V1, int V2, int V3, int V4, int V5, int V6) const;
  std::string PickText2(std::string V1, std::string V2) const;
  std::string PickText3(std::string V1, std::string V2, std::string V3) const;
  std::string PickText6(std::string V1, std::string V2, std::string V3, std::string V4,
                        std::string V5, std::string V6) const;
  // The row of a table of values per variant, by the same rule.
  template <typename Row, std::size_t N>
  const Row& PickRow(const std::array<Row, N>& Rows) const {
    static_assert(N > 0);
    const std::size_t k = Variant >= 1 && static_cast<std::size_t>(Variant) < N ? Variant : N;
    return Rows[k - 1];
  }
};

// What a definition shares with the build that runs it: the variant and its pickers, the slider,
// the adders. Adders never write past an array's capacity: a full array leaves its count alone
// and the adder writes into a scratch record of the context instead.
struct BuildContext : VariantPick {
  int ExampleId = 0;   // id being built; the hint text shows it
  bool Reset = true;   // on = a new choice, off = a rebuild in place
  int P = 0;           // the slider value read by ReadSlider
  std::array<GearAnglePair, MaxGears + 1> SavedGearAngles{};  // [1..70] kept by SaveGearAngles

  // Slider. SetSliderRange writes Min and Max (the track bar moves Position into them);
  // ReadSlider sets TrackBarUsed and reads P; UseSlider is the usual pair: the range 0..Max only
  // with Reset on, then the read. Without a main window P reads 0.
  void SetSliderRange(int Min, int Max);
  int ReadSlider();
  int UseSlider(int Max);
  // UseSlider with P kept within 0..Max (and the member P set so): a rebuild in place reads the
  // slider wherever another example's range may have left it.
  int UseSliderWithin(int Max);
  // Position := Value (the track bar keeps it within its range), for definitions that start their
  // slider at a place of their own on a new choice.
  void SetSliderPosition(int Value);
  // A slider that starts at a place of its own: with Reset on the range 0..Max and the position
  // Start; then the read, kept within 0..Max as UseSliderWithin keeps it.
  int UseSliderFrom(int Max, int Start);
  // The range Min..Max written on every build, Reset or not, then ReadSlider with P kept within
  // it: for sets whose range follows the variant even on a rebuild in place.
  int UseSliderRangeAlways(int Min, int Max);
  // ReadSlider, then where P stands in the range the slider has at build time: (P − Min)/(Max −
  // Min), kept within 0..1, and 0 for a range of zero span. The range is not written.
  double SliderFraction();
  // A slider that turns members by its moves rather than setting a state: with Reset on,
  // Position := 0 and Tag := Position; then ReadSlider, and the move since the previous build,
  // (P − Tag)/Max, as a share of the slider's Max (0 when Max is 0); Tag := P for the next build.
  // Without a main window nothing moves.
  double SliderMoveSinceLastBuild();

  // Gears. AddGear fills the next record from Row and returns its index (0 when all 70 are in
  // use); AddGears adds a table of rows and returns the first index. SetGear fills record Index
  // (1..70) without touching GearCount, for definitions that fix their slots first. AddPlanets
  // adds Spread.Count copies of Planet spread round the parent and returns the first index.
  // AddGearCopy appends a whole copy of gear From; the new slot keeps its animated angles.
  int AddGear(const GearRow& Row);
  int AddGears(std::span<const GearRow> Rows);
  void SetGear(int Index, const GearRow& Row);
  int AddPlanets(GearRow Planet, const PlanetSpread& Spread);
  int AddGearCopy(int From);
  // "Gear To copies the speed of gear From": the five fields OrbitSpeed..CouplingDriver.
  void CopySpeeds(int To, int From);
  // A second copy of the mechanism in gears First..Last, appended after GearCount, so gear k's
  // copy is k + (first copy − First): a copy's Parent and Partner above 0 move on by that offset,
  // a copy placed from the origin (Parent 0) is moved by MoveGearBy(DY, DX) instead; every other
  // field, the coupling driver included, stays as copied. Returns the first copy (0 when none
  // fits); a full array ends the copying.
  int AddGroupCopy(int First, int Last, double DY, double DX);

  // The next record from Row, its count incremented; the record is returned for what follows.
  CarrierDat& AddCarrier(const CarrierRow& Row);
  BeltDat& AddBelt(const BeltRow& Row);
  HolePitchDat& AddHolePitch(const HolePitchRow& Row = {});
  RollerRingDat& AddRollerRing(const RollerRingRow& Row = {});
  ArmDat& AddArm(const ArmRow& Row);
  WrapDat& AddWrap(const WrapRow& Row = {});
  PointRowDat& AddPointRow();
  WolfSymbolDat& AddWolfSymbol(const WolfSymbolRow& Row = {});
  // Tables of rows, added in order.
  void AddCarriers(std::span<const CarrierRow> Rows);
  void AddBelts(std::span<const BeltRow> Rows);

  // Carrier patterns with the look of Style (its gears ignored): a ring (First, First + 1), ...,
  // (Last, First) through the centres First..Last; a star (Hub, b) for b = First..Last; joints
  // (b, b) for b = First..Last.
  void AddCarrierRing(int First, int Last, const CarrierRow& Style = {});
  void AddCarrierStar(int Hub, int First, int Last, const CarrierRow& Style = {});
  void AddJoints(int First, int Last, const CarrierRow& Style = {});
  // Links (b, b + Offset) for b = First..Last: each member of one ring joined to its counterpart
  // in the next ring, with the look of Style.
  void AddCarrierLinks(int First, int Last, int Offset, const CarrierRow& Style = {});
  // Joints (b, b) for b = First..Last, each drawn just before gear b + 1 (Layer b + 1): right over
  // its own member, under the members that follow. Style gives the look; its gears and its
  // Layer are ignored.
  void AddJointsOverEach(int First, int Last, const CarrierRow& Style = {});

  // SavedGearAngles[k] := the two angles of Gears[k] for k = First..Last, and back. The range is
  // cut to 1..70; nothing happens when First > Last.
  void SaveGearAngles(int First, int Last);
  void RestoreGearAngles(int First, int Last);

 private:
  // Sinks for writes beyond a full array.
  CarrierDat spareCarrier_;
  BeltDat spareBelt_;
  HolePitchDat spareHolePitch_;
  RollerRingDat spareRollerRing_;
  ArmDat spareArm_;
  WrapDat spareWrap_;
  PointRowDat sparePointRow_;
  WolfSymbolDat spareWolfSymbol_;
};

// A pin on the axle of each of the Rollers members from FirstRoller on: a copy of the roller
// without its name, a fifth of its module and profile shift, as wide as its new module, in plane
// 1 and with its tooth number in its second colour. Returns the first pin (0 when none fits).
int AddRollerPins(BuildContext& ctx, int FirstRoller, int Rollers);

// [SECTION] Speeds

// OrbitSpeed := Speed for every gear 1..GearCount.
void SetOrbitSpeedOfAll(double Speed);

// Gears First..Last get RelativeSpeed, and OrbitSpeed when one is given.
struct SpeedRow {
  int First = 0;
  int Last = 0;
  double Relative = 0;                // RelativeSpeed
  std::optional<double> Orbit{};      // OrbitSpeed; none = left as it is
};

// The rows in order. Their values are worked out before the first row is applied, so a row that
// needs another row's speed comes in a later call.
void SetSpeeds(std::initializer_list<SpeedRow> Rows);

// A simple set with one member held: the carrier's speed (every member's OrbitSpeed) and the
// members' speeds relative to the carrier, from the tooth counts of sun, planet and ring.
struct SimpleSetSpeeds {
  double Carrier;  // OrbitSpeed of every member
  double Sun;      // RelativeSpeed of the sun
  double Planet;   // RelativeSpeed of each planet
  double Ring;     // RelativeSpeed of the ring
};
constexpr SimpleSetSpeeds CarrierHeld(double zs, double zp, double zr) {
  return {0, -zr / zs, zr / zp, 1};
}
constexpr SimpleSetSpeeds RingHeld(double zs, double zp, double zr) {
  return {1, zr / zs, -zr / zp, -1};
}
constexpr SimpleSetSpeeds SunHeld(double zs, double zp, double zr) {
  return {1, -1, zs / zp, zs / zr};
}

// Gears First..Last follow the sine coupling driven by gear Driver, with the two gains.
void SetSineCoupling(int First, int Last, int Driver, double OrbitGain, double SpinGain);

// The planet of one simple stage from its sun's and ring's speeds by the Willis equation; the
// ring's diameter is 2·BodyRadius. Does nothing unless all three indices lie in 1..70.
void PlanetStageSpeeds(int Sun, int Ring, int Planet);
// OrbitSpeed + RelativeSpeed of Gears[Gear]: its spin in the fixed frame; 0 outside 1..70.
double AbsoluteSpeed(int Gear);
// OrbitSpeed −= Amount for every gear 1..GearCount: the same motion seen from a frame that turns
// at Amount. With every centre placed from the origin (Parent 0), a gear whose absolute speed was
// Amount stands still afterwards.
void ReduceOrbitSpeedOfAll(double Amount);
// SpinAngle := Angle for a member whose teeth must start in a set phase (a flexspline against its
// circular spline, say): on a build with Reset on, or when the member stands still. A rebuild in
// place leaves a turning member's running angle alone, so its teeth stay in step with their
// neighbours. Call it after the speeds are set; nothing happens outside 1..70.
void SetStartSpinAngle(const BuildContext& ctx, int Gear, double Angle);
// Rolling elements First..Last between the races Inner and Outer (toothless gears whose pitch
// circles the elements touch): they orbit at the cage speed the Willis equation gives,
// ((zo/zi)·wo + wi)/((zo/zi) + 1) with wi, wo the races' absolute speeds, and spin relative to the
// cage as they roll on the inner race, (zi/z)·(cage − wi) with z the element's own tooth count.
// Speeds the races first; indices outside 1..70 are skipped.
void RollingElementSpeeds(int Inner, int Outer, int First, int Last);
// How a member on a fixed axle takes its speed from the member before it in the power flow.
enum class Drive {
  Shaft,  // on the same shaft: the same speed
  Mesh,   // external mesh: −zFrom/z times its speed
  Belt,   // open belt (or internal mesh): +zFrom/z times its speed
};
struct DriveStep {
  int Gear = 0;              // the member that takes the speed
  int From = 0;              // the member it takes it from
  Drive How = Drive::Shaft;  // the connection between them
};
// RelativeSpeed of each step's Gear from that of its From, steps in order, so a step reads what
// an earlier one set: the speeds of a train of fixed axles followed along its power flow. Steps
// naming a gear outside 1..70 are skipped.
void SetFixedAxleSpeeds(std::initializer_list<DriveStep> Steps);
// The two pulleys of a belt variator set Offset away from its middle, where both have Mean teeth
// (a pulley's ToothCount is its effective diameter in modules): the driving pulley grows by what
// the driven one loses, so the belt keeps its length. Ratio() is the driven pulley's speed over
// the driving one's, the inverse ratio of their sizes.
struct VariatorPulleys {
  double Driving = 0;  // ToothCount of the driving pulley: Mean + Offset
  double Driven = 0;   // ToothCount of the driven pulley: Mean − Offset
  constexpr double Ratio() const { return Driving / Driven; }
};
constexpr VariatorPulleys VariatorAt(double Mean, double Offset) {
  return {Mean + Offset, Mean - Offset};
}
// OrbitSpeed := AbsoluteSpeed(Parent) for gears First..Last in index order: members fixed on
// their parents (a crank pin on a wheel) carry their centres round with the parents' spin, and a
// member may ride on one set earlier in the range. Indices outside 1..70 are skipped.
void OrbitWithParents(int First, int Last);

// [SECTION] Whole records

// A whole copy of gear From in slot To, but the slot keeps its animated angles: on a rebuild in
// place they are the running angles of the member that ends up there. Indexes outside 1..70 do
// nothing.
void CopyGearKeepingAngles(int To, int From);
// Exchanges gears A and B; each slot keeps its animated angles, as above.
void ExchangeGearsKeepingAngles(int A, int B);
// Exchanges the two whole records.
void SwapGears(GearDat& A, GearDat& B);
// FillColor and SecondColor of Gear.
void SetColours(GearDat& Gear, MemberColours Colours);
// Exchanges FillColor and SecondColor of A with those of B; every other field stays.
void ExchangeColours(GearDat& A, GearDat& B);
// Reverses the member order: gear k and gear GearCount + 1 − k change places (each slot keeping
// its animated angles, as above), and every reference to a gear by its index follows the gear:
// Parent, Partner, CouplingDriver, a positive ModulationGear, and the gears of carriers, belts,
// arms, yokes and point rows. The last member is drawn first; 0 stays "none".
void ReverseGearOrder();

// [SECTION] Numbers and geometry

// Value clamped to 0..Capacity: counts and indices derived from the slider.
int ClampToCapacity(int Value, int Capacity);

// If Value is 0 it becomes NewValue.
void SetIfZero(int& Value, int NewValue);

// Fixed-point text with Decimals digits and "." whatever the locale, then trailing zeros and a
// trailing point removed: (2.50, 2) → "2.5", (3.0, 1) → "3", (120.0, 0) → "120".
std::string FormatNumber(double Value, int Decimals);

// The angle opposite side a of the triangle with sides a, b, c (rad); NaN when there is none.
double CosineRuleAngle(double a, double b, double c);
// The side opposite Angle (rad) between sides b and c.
double CosineRuleSide(double b, double c, double Angle);
// Slider distance from the crank centre for crank radius R, rod length L, crank angle Phi (rad),
// on the branch Sign (+1 or −1).
double SliderPosition(double R, double L, double Phi, double Sign);
// Centre distance of two external gears of one module with profile shifts XA and XB, where their
// pitch circles, each widened by its shift, touch: 0.5·Module·(ZA + 2·XA + ZB + 2·XB).
constexpr double ShiftedCentreDistance(double Module, double ZA, double XA, double ZB, double XB) {
  return 0.5 * Module * (ZA + 2 * XA + ZB + 2 * XB);
}

// [SECTION] Polar movers

// Gear's vector := Gear + Add − Sub.
void ShiftGearPosition(GearDat& Gear, const GearDat& Sub, const GearDat& Add);
// Adds DY to the cosine part and DX to the sine part of Gear's vector.
void MoveGearBy(GearDat& Gear, double DY, double DX);
// Turns Gear's position about Centre's position by Angle (rad).
void RotateGearAbout(const GearDat& Centre, GearDat& Gear, double Angle);
// Mirrors Gear's position about the vertical axis; Distance is kept.
void MirrorGearPosition(GearDat& Gear);

// [SECTION] Pens and frames of traced curves

// A pen: a small member fixed to a rolling gear that traces its centre into a curve. It sits
// Radius from the gear's centre at Angle, which is measured from the gear's drawn turn at build
// time (SpinOffset + SpinAngle) when FromSpin is set: a rebuild in place then starts the pen where
// the animation has turned the gear.
struct PenRow {
  int On = 0;                // the rolling gear: the pen's Parent
  double Radius = 0;         // Distance from the gear's centre, model units
  double Angle = 0;          // PositionAngle, rad; from the gear's turn when FromSpin
  int Curve = 0;             // TracedCurve, 1..8
  TColor Color = 0;          // FillColor, SecondColor and the curve's colour
  double Module = 0.1;       // the pen's size follows its module
  double ToothCount = 10;
  double Plane = 0;
  double OrbitAngle = 0;     // the pen's start on its circle about the gear
  bool FromSpin = true;
};
// Adds the pen (toothless, no name, no body) and gives its curve the pen's colour; returns its
// index (0 when the gears are full). Speeds come later: TurnPensWithGears.
int AddPen(BuildContext& ctx, const PenRow& Pen);
// OrbitSpeed := AbsoluteSpeed of its gear for every pen (a member with a traced curve placed from
// a parent), so each pen turns with the gear it sits on. Call it after the gears' speeds.
void TurnPensWithGears();
// A member that is never drawn and only widens the view to a circle of Teeth teeth of module 1
// round the origin, so the picture keeps its size while pens move.
GearRow FrameMember(double Teeth, std::string Name = {});
// A FrameMember round the origin as wide as the circuits of the members that move (a turning
// link in their chain of parents): the view fits the members where they stand, and this keeps the
// moving ones in it on their way round. Call it after the speeds.
GearRow FrameAroundCircuits();
// OrbitAngle := 0, and SpinAngle := 0 when Spin, of gear Gear (nothing outside 1..70): a member
// that starts from rest on every build, a rebuild in place too. Pens added on it afterwards start
// from its turn at rest.
void StartFromRest(int Gear, bool Spin = true);
// AddPen into slot Index (1..70), GearCount untouched: a pen of a definition that fixes its
// slots first.
void SetPen(BuildContext& ctx, int Index, const PenRow& Pen);

}  // namespace tavrix
