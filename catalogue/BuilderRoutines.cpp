// The definitions' shared routines: pickers, record helpers, number text, geometry and speeds.
#include "catalogue/BuilderRoutines.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "foundation/Numeric.h"
#include "foundation/jvMath.h"
#include "model/MainFormPort.h"
#include "model/plv_calc.h"

namespace tavrix {

namespace {

// Value k for Variant k below the last, the last value for every other Variant.
template <typename T>
T Pick(int Variant, std::initializer_list<T> Values) {
  // The values are numbered from 1 like the variants, so with three values Variant 2 gives the
  // second, while 3, 7, 0 and -1 all give the third. The list must hold at least one value.
  const int n = static_cast<int>(Values.size());
  const int k = (Variant >= 1 && Variant < n) ? Variant : n;
  return *(Values.begin() + (k - 1));
}

// Slot 0 of Gears is not a valid target, so an index of 0 can stand for "no gear" all through
// these routines.
bool IsGearIndex(int Index) { return Index >= 1 && Index <= MaxGears; }

// The next record of an array with a count, or the spare when the array is full.
template <typename Array, typename Record>
Record& NextRecord(Array& Records, int& Count, int Capacity, Record& Spare) {
  // A full array hands out the spare, cleared first so that nothing written by an earlier overflow
  // shows through. Count then stays at Capacity, and the caller can fill the reference it gets
  // without a check of its own.
  if (Count >= Capacity) {
    Spare = Record{};
    return Spare;
  }
  // The count goes up before it is used, so records start at index 1 and the array needs Capacity
  // + 1 elements. The slot is handed out as it stands, without being cleared here.
  return Records[++Count];
}

// Angles are measured from the Y axis towards X: angle 0 points along +Y and π/2 along +X. That is
// why X takes the sine and Y the cosine.
struct PlaneVector {
  double X = 0;  // sine part
  double Y = 0;  // cosine part
};

// Only Distance and PositionAngle enter. OrbitAngle and Parent are left out, so the vector is the
// gear's own offset and not its place in the drawing.
PlaneVector VectorOf(const GearDat& Gear) {
  return {Gear.Distance * std::sin(Gear.PositionAngle),
          Gear.Distance * std::cos(Gear.PositionAngle)};
}

// The inverse of VectorOf. Distance comes out as a length, zero or positive, whatever sign it had
// before.
void StoreVector(GearDat& Gear, PlaneVector V) {
  Gear.Distance = std::sqrt(V.X * V.X + V.Y * V.Y);
  Gear.PositionAngle = VectorAngle(V.X, V.Y);
}

// The spread angle of planet i (1-based), before the row's own angle is added.
double SpreadAngle(int i, const PlanetSpread& Spread) {
  // With Count 4 and Phase 0 the planets come at 0, π/2, π and 3π/2; a Phase of 0.5 turns them all
  // by half a pitch. The callers loop up to Count, so a Count of 0 never reaches this division.
  const double angle = 2 * Pi * (i - 1 + Spread.Phase) / Spread.Count;
  if (Spread.MeshStep <= 0) return angle;
  // Snaps the even spread to the nearest whole multiple of MeshStep, the angles at which a planet
  // fits. With Count 3 and a step of 0.1, the second planet's 2.094 becomes 21 steps, or 2.1.
  return static_cast<double>(Round(angle / Spread.MeshStep)) * Spread.MeshStep;
}

// Strips spaces only, not tabs or line ends; a text of nothing but spaces becomes empty.
std::string Trim(const std::string& Text) {
  const auto first = Text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = Text.find_last_not_of(' ');
  return Text.substr(first, last - first + 1);
}

}  // namespace

// [SECTION] Rows

// A field added to a record must be added to its row too.
static_assert(sizeof(GearDat) + sizeof(std::optional<double>) ==
              sizeof(GearRow) + 3 * sizeof(double));
// These checks compare sizes only. Two fields in a different order, or a new field that fits into
// padding, pass unnoticed, so the adders below must still be compared by eye.
static_assert(sizeof(CarrierDat) == sizeof(CarrierRow));
static_assert(sizeof(BeltDat) == sizeof(BeltRow));
static_assert(sizeof(HolePitchDat) == sizeof(HolePitchRow));
static_assert(sizeof(RollerRingDat) == sizeof(RollerRingRow));
static_assert(sizeof(ArmDat) == sizeof(ArmRow));
static_assert(sizeof(WrapDat) == sizeof(WrapRow));
static_assert(sizeof(WolfSymbolDat) == sizeof(WolfSymbolRow));

// Replaces the whole record except OrbitAngle and SpinAngle, which are read from the old record
// before the assignment takes place. A gear rebuilt in the same slot therefore goes on from where
// its animation stood. A row without a Width gets ten modules, so Module 2 gives 20.
void ApplyGearRow(GearDat& Gear, const GearRow& Row) {
  Gear = GearDat{.Partner = Row.Partner,
                 .ModulationGear = Row.ModulationGear,
                 .ShapeModulated = Row.ShapeModulated,
                 .FollowGear2Spin = Row.FollowGear2Spin,
                 .Parent = Row.Parent,
                 .TracedCurve = Row.TracedCurve,
                 .LabelPosition = Row.LabelPosition,
                 .Decorations = Row.Decorations,
                 .RollerRing = Row.RollerRing,
                 .HoleCircle = Row.HoleCircle,
                 .StyleRow = Row.StyleRow,
                 .Module = Row.Module,
                 .ToothCount = Row.ToothCount,
                 .ProfileShift = Row.ProfileShift,
                 .Width = Row.Width.value_or(10 * Row.Module),
                 .BodyRadius = Row.BodyRadius,
                 .Distance = Row.Distance,
                 .SpinOffset = Row.SpinOffset,
                 .PositionAngle = Row.PositionAngle,
                 .Plane = Row.Plane,
                 .AddendumFactor = Row.AddendumFactor,
                 .OrbitAngle = Gear.OrbitAngle,
                 .SpinAngle = Gear.SpinAngle,
                 .OutlineColor = Row.OutlineColor,
                 .BodyLineColor = Row.BodyLineColor,
                 .FillColor = Row.Colours.Fill,
                 .SecondColor = Row.Colours.Second,
                 .NumberColor = Row.NumberColor,
                 .ArrowColors = Row.ArrowColors,
                 .Hatched = Row.Hatched,
                 .TeethShown = Row.TeethShown,
                 .IsCarrierGear = Row.IsCarrierGear,
                 .Name = Row.Name,
                 .OrbitSpeed = Row.OrbitSpeed,
                 .RelativeSpeed = Row.RelativeSpeed,
                 .OrbitCouplingGain = Row.OrbitCouplingGain,
                 .SpinCouplingGain = Row.SpinCouplingGain,
                 .CouplingDriver = Row.CouplingDriver};
}

// Even spacing that starts at angle 0 for i = 1: with Count 4, planet 3 sits at π. Count must not
// be 0.
double PlanetAngle(int i, int Count) { return 2 * Pi * (i - 1) / Count; }

// Pairs two runs of gears in one direction only: LinkPartners(2, 4, 3) gives gears 2, 3 and 4 the
// partners 5, 6 and 7, and leaves the Partner of those three alone.
void LinkPartners(int First, int Last, int Offset) {
  for (int b = std::max(First, 1); b <= std::min(Last, MaxGears); ++b)
    Gears[b].Partner = b + Offset;
}

// Clears SpinOffset as well, unlike ZeroOrbitAndSpinAngles, so offsets a definition wants to keep
// must be set after this call.
void ZeroAnimatedAngles() {
  for (int k = 1; k <= std::min(GearCount, MaxGears); ++k) {
    GearDat& gear = Gears[k];
    gear.OrbitAngle = gear.SpinAngle = gear.SpinOffset = 0;
  }
}

void SetAddendumFactorOfAll(double Factor) {
  for (int k = 1; k <= std::min(GearCount, MaxGears); ++k) Gears[k].AddendumFactor = Factor;
}

// Element 0 is a filler, since guide points count from 1. Point 1 lies at R1, and points 2 to 4
// all coincide at R2, which leaves one straight segment.
std::array<FloatPoint, 5> GuideAlong(double R1, double R2, double Angle) {
  const FloatPoint direction{std::sin(Angle), std::cos(Angle)};
  const FloatPoint end{R2 * direction.X, R2 * direction.Y};
  return {FloatPoint{}, {R1 * direction.X, R1 * direction.Y}, end, end, end};
}

// Points 1 and 2 are the ends, and 3 and 4 both lie midway between them; element 0 is unused.
std::array<FloatPoint, 5> GuideBetween(FloatPoint End1, FloatPoint End2) {
  const FloatPoint middle{0.5 * (End1.X + End2.X), 0.5 * (End1.Y + End2.Y)};
  return {FloatPoint{}, End1, End2, middle, middle};
}

// Style is taken by value, so a caller can use one style row for many carriers without it being
// changed.
CarrierRow Between(CarrierRow Style, int A, int B) {
  Style.GearA = A;
  Style.GearB = B;
  return Style;
}

// Turns the points about the origin in the sense in which position angles grow: with Angle π/2,
// the point (0, 1) moves to (1, 0). Element 0 is no guide point and is copied unturned.
std::array<FloatPoint, 5> TurnGuidePoints(const std::array<FloatPoint, 5>& Points, double Angle) {
  const double c = std::cos(Angle), s = std::sin(Angle);
  std::array<FloatPoint, 5> turned = Points;
  for (int k = 1; k <= 4; ++k)
    turned[k] = {Points[k].X * c + Points[k].Y * s, Points[k].Y * c - Points[k].X * s};
  return turned;
}

// Leaves SpinOffset as the definition set it; only the two angles that animation changes go back
// to 0.
void ZeroOrbitAndSpinAngles() {
  for (int k = 1; k <= std::min(GearCount, MaxGears); ++k)
    Gears[k].OrbitAngle = Gears[k].SpinAngle = 0;
}

// Writes into slots the caller has chosen and leaves GearCount alone; AddPlanets is the variant
// that appends. Planets that fall outside the array are skipped one by one.
void SetPlanets(int First, GearRow Planet, const PlanetSpread& Spread) {
  // The row's own angle is kept aside because the loop overwrites Planet.PositionAngle; without
  // this each planet would add to the angle of the one before.
  const double base = Planet.PositionAngle;
  for (int i = 1; i <= Spread.Count; ++i) {
    Planet.PositionAngle = SpreadAngle(i, Spread) + base;
    if (IsGearIndex(First + i - 1)) ApplyGearRow(Gears[First + i - 1], Planet);
  }
}

// Turns each gear by its own position angle, so planets placed around a centre all show the same
// side to it. The positions must be set before this call.
void SpinOffsetsAlongPositions(int First, int Last) {
  for (int k = std::max(First, 1); k <= std::min(Last, MaxGears); ++k)
    Gears[k].SpinOffset = Gears[k].PositionAngle;
}

// Takes the number colour from the row's second colour, so Colours must be filled in before the
// row is passed here.
GearRow WithoutTeeth(GearRow Row) {
  Row.TeethShown = false;
  Row.NumberColor = Row.Colours.Second;
  return Row;
}

// [SECTION] Pickers

double VariantPick::PickFloat2(double V1, double V2) const { return Pick(Variant, {V1, V2}); }
// The pickers differ only in type and number of values. A Variant past the last value repeats that
// value, so a definition may list fewer values than it has variants.
double VariantPick::PickFloat3(double V1, double V2, double V3) const {
  return Pick(Variant, {V1, V2, V3});
}
double VariantPick::PickFloat4(double V1, double V2, double V3, double V4) const {
  return Pick(Variant, {V1, V2, V3, V4});
}
double VariantPick::PickFloat6(double V1, double V2, double V3, double V4, double V5,
                                double V6) const {
  return Pick(Variant, {V1, V2, V3, V4, V5, V6});
}
double VariantPick::PickFloat7(double V1, double V2, double V3, double V4, double V5, double V6,
                                double V7) const {
  return Pick(Variant, {V1, V2, V3, V4, V5, V6, V7});
}
double VariantPick::PickFloat9(double V1, double V2, double V3, double V4, double V5, double V6,
                                double V7, double V8, double V9) const {
  return Pick(Variant, {V1, V2, V3, V4, V5, V6, V7, V8, V9});
}
int VariantPick::PickInt2(int V1, int V2) const { return Pick(Variant, {V1, V2}); }
int VariantPick::PickInt3(int V1, int V2, int V3) const { return Pick(Variant, {V1, V2, V3}); }
int VariantPick::PickInt4(int V1, int V2, int V3, int V4) const {
  return Pick(Variant, {V1, V2, V3, V4});
}
int VariantPick::PickInt6(int V1, int V2, int V3, int V4, int V5, int V6) const {
  return Pick(Variant, {V1, V2, V3, V4, V5, V6});
}
// The moves only fill the list. Its elements are const, so Pick returns a copy of the chosen text.
std::string VariantPick::PickText2(std::string V1, std::string V2) const {
  return Pick(Variant, {std::move(V1), std::move(V2)});
}
std::string VariantPick::PickText3(std::string V1, std::string V2, std::string V3) const {
  return Pick(Variant, {std::move(V1), std::move(V2), std::move(V3)});
}
std::string VariantPick::PickText6(std::string V1, std::string V2, std::string V3,
                                    std::string V4, std::string V5, std::string V6) const {
  return Pick(Variant, {std::move(V1), std::move(V2), std::move(V3), std::move(V4),
                        std::move(V5), std::move(V6)});
}

// [SECTION] Slider

void BuildContext::SetSliderRange(int Min, int Max) {
  // Without a main form there is no slider and the range is dropped; ReadSlider then yields 0.
  if (MainForm == nullptr) return;
  MainForm->SetTrackBarMin(Min);
  MainForm->SetTrackBarMax(Max);
}

// Every reading goes through here, so TrackBarUsed is set for each definition that depends on the
// slider, and P holds the last position read.
int BuildContext::ReadSlider() {
  TrackBarUsed = true;
  P = MainForm != nullptr ? MainForm->TrackBarPosition() : 0;
  return P;
}

// The range is set for a new choice only; a rebuild leaves the slider as the user has it. The
// position is returned unclamped, so use UseSliderWithin where a value beyond Max would do harm,
// as with an array index.
int BuildContext::UseSlider(int Max) {
  if (Reset) SetSliderRange(0, Max);
  return ReadSlider();
}

// The clamp also holds P to the range on a rebuild, when the range is not set again. Max must not
// be negative, since std::clamp needs ordered bounds.
int BuildContext::UseSliderWithin(int Max) {
  P = std::clamp(UseSlider(Max), 0, Max);
  return P;
}

// Moves the slider but leaves P as it was; ReadSlider must follow before P is used.
void BuildContext::SetSliderPosition(int Value) {
  if (MainForm != nullptr) MainForm->SetTrackBarPosition(Value);
}

int BuildContext::UseSliderFrom(int Max, int Start) {
  // Start applies to a new choice only. Setting it on each rebuild would throw the slider back
  // whenever the user moved it.
  if (Reset) {
    SetSliderRange(0, Max);
    SetSliderPosition(Start);
  }
  P = std::clamp(ReadSlider(), 0, Max);
  return P;
}

// For ranges that depend on the model and can change between rebuilds, so they are set each time
// and not only on Reset. If Max is below Min, the upper bound is raised to Min and the result is
// Min.
int BuildContext::UseSliderRangeAlways(int Min, int Max) {
  SetSliderRange(Min, Max);
  P = std::clamp(ReadSlider(), Min, std::max(Min, Max));
  return P;
}

// Uses the slider's actual range, not one passed in: position 5 in a range of 0 to 20 gives 0.25.
// P still holds the raw position afterwards.
double BuildContext::SliderFraction() {
  ReadSlider();
  if (MainForm == nullptr) return 0;
  const double min = MainForm->TrackBarMin(), max = MainForm->TrackBarMax();
  if (!(max > min)) return 0;  // no span to divide by
  return std::clamp((P - min) / (max - min), 0.0, 1.0);
}

// The slider's Tag carries the position of the last build over to this one. With 4 in the Tag, the
// slider at 9 and a maximum of 20, the move is 0.25; to the left it is negative.
double BuildContext::SliderMoveSinceLastBuild() {
  // On a new choice the Tag is set to the position just given, so the first build reports no move.
  if (Reset) {
    SetSliderPosition(0);
    if (MainForm != nullptr) MainForm->SetTrackBarTag(MainForm->TrackBarPosition());
  }
  ReadSlider();
  if (MainForm == nullptr) return 0;
  const double last = MainForm->TrackBarTag();
  // Stored before the early return below, so the next build measures from here in any case. A
  // second call within the same build finds the Tag equal to P and returns 0.
  MainForm->SetTrackBarTag(P);
  const double max = MainForm->TrackBarMax();
  if (max == 0) return 0;  // no span to divide by
  return (P - last) / max;
}

// [SECTION] Adders

int BuildContext::AddGear(const GearRow& Row) {
  // An index of 0 tells the caller that the gear did not fit; routines that check IsGearIndex then
  // ignore it.
  if (GearCount >= MaxGears) return 0;
  ++GearCount;
  ApplyGearRow(Gears[GearCount], Row);
  return GearCount;
}

// Returns the index the first row gets, taken before anything is added: with 3 gears present, two
// rows become gears 4 and 5 and the result is 4. Rows beyond the capacity are dropped.
int BuildContext::AddGears(std::span<const GearRow> Rows) {
  const int first = GearCount + 1;
  for (const GearRow& row : Rows) AddGear(row);
  return first;
}

// Overwrites a slot without touching GearCount, so the slot must already be counted, or be counted
// later, to take part in loops over the gears.
void BuildContext::SetGear(int Index, const GearRow& Row) {
  if (IsGearIndex(Index)) ApplyGearRow(Gears[Index], Row);
}

// Appends the planets in order, so planet i becomes gear first + i - 1 as long as there is room.
int BuildContext::AddPlanets(GearRow Planet, const PlanetSpread& Spread) {
  const int first = GearCount + 1;
  const double base = Planet.PositionAngle;
  for (int i = 1; i <= Spread.Count; ++i) {
    Planet.PositionAngle = SpreadAngle(i, Spread) + base;
    AddGear(Planet);
  }
  return first;
}

// The copy takes everything from the source but the two animated angles, which stay those of the
// new slot.
int BuildContext::AddGearCopy(int From) {
  if (GearCount >= MaxGears) return 0;
  CopyGearKeepingAngles(++GearCount, From);
  return GearCount;
}

// Copies the coupling gains and driver along with the speeds, as they too shape the motion;
// copying the speeds alone would leave a coupled gear out of step with its source.
void BuildContext::CopySpeeds(int To, int From) {
  if (!IsGearIndex(To) || !IsGearIndex(From)) return;
  const GearDat& source = Gears[From];
  GearDat& target = Gears[To];
  target.OrbitSpeed = source.OrbitSpeed;
  target.RelativeSpeed = source.RelativeSpeed;
  target.OrbitCouplingGain = source.OrbitCouplingGain;
  target.SpinCouplingGain = source.SpinCouplingGain;
  target.CouplingDriver = source.CouplingDriver;
}

// Copies a run of gears and renumbers the links inside it. With 6 gears present, copying 2 to 4
// makes gears 7 to 9 and the offset is 5, so a copy whose source had Parent 2 gets Parent 7.
// Parent and Partner must lie within the run, since the offset is added to any positive index.
int BuildContext::AddGroupCopy(int First, int Last, double DY, double DX) {
  const int first = GearCount + 1;
  const int offset = first - First;
  for (int k = First; k <= Last; ++k) {
    const int index = AddGearCopy(k);
    // When the array fills up midway, the copies made so far stay and first is returned; 0 means
    // that not even one fitted.
    if (index == 0) return k == First ? 0 : first;
    GearDat& copy = Gears[index];
    // A gear with a parent is placed relative to it and moves along with the parent's copy. Only
    // gears without a parent are shifted, otherwise the shift would count twice.
    if (copy.Parent > 0)
      copy.Parent += offset;
    else
      MoveGearBy(copy, DY, DX);
    if (copy.Partner > 0) copy.Partner += offset;
  }
  return First <= Last ? first : 0;
}

// The reference may be to the spare record, in which case changes made through it are lost without
// notice. The same holds for the other adders that return a reference.
CarrierDat& BuildContext::AddCarrier(const CarrierRow& Row) {
  CarrierDat& carrier = NextRecord(Carriers, CarrierCount, MaxCarriers, spareCarrier_);
  // The values are matched by position, so they must follow the order in which the record declares
  // its fields; two fields of the same type swapped would still compile.
  carrier = {Row.GearA, Row.GearB, Row.Layer, Row.LineWidth, Row.EndMask, Row.Color, Row.Label};
  return carrier;
}

BeltDat& BuildContext::AddBelt(const BeltRow& Row) {
  BeltDat& belt = NextRecord(Belts, BeltCount, MaxBelts, spareBelt_);
  belt = {Row.GearA,       Row.GearB,       Row.Layer,   Row.Part,
          Row.ExtraStepsA, Row.ExtraStepsB, Row.Crossed, Row.Color};
  return belt;
}

HolePitchDat& BuildContext::AddHolePitch(const HolePitchRow& Row) {
  HolePitchDat& holes = NextRecord(HolePitches, HolePitchCount, MaxHolePitches, spareHolePitch_);
  holes = {Row.Positions,       Row.HoleCount,     Row.PocketDistance, Row.PocketRadius,
           Row.PocketDistance2, Row.PocketRadius2, Row.StartAngle,     Row.Pattern};
  return holes;
}

RollerRingDat& BuildContext::AddRollerRing(const RollerRingRow& Row) {
  RollerRingDat& hub = NextRecord(RollerRings, RollerRingCount, MaxRollerRings, spareRollerRing_);
  hub = {Row.SpokeCount,  Row.BoreRadius,  Row.HubRadius,    Row.SpokeWidthHub,
         Row.SpokeWidthRim, Row.SpokeAngle, Row.HubOutlined, Row.RimLineShown,
         Row.SpokesBehind, Row.SpokeColor};
  return hub;
}

ArmDat& BuildContext::AddArm(const ArmRow& Row) {
  ArmDat& arm = NextRecord(Arms, ArmCount, MaxArms, spareArm_);
  arm = {Row.Gear,         Row.Layer,        Row.RodGear,       Row.GuideGear,
         Row.CentreLineDashes, Row.CrankRadius, Row.CrankAngle, Row.RodLength,
         Row.HubEndRadius, Row.PinEndRadius, Row.HubBoreRadius, Row.PinEyeRadius,
         Row.WebAngle,     Row.WebAngle2,    Row.GuidePoints,   Row.WebColor};
  return arm;
}

WrapDat& BuildContext::AddWrap(const WrapRow& Row) {
  WrapDat& wrap = NextRecord(Wraps, WrapCount, MaxWraps, spareWrap_);
  wrap = {Row.GuideGear,      Row.PinGear,        Row.Layer,          Row.GuideAngle,
          Row.SlotLength1,    Row.SlotLength2,    Row.RodLength1,     Row.RodLength2,
          Row.Bearing1Offset, Row.Bearing2Offset, Row.Bearing1Length, Row.Bearing2Length,
          Row.Color,          Row.PinColor};
  return wrap;
}

// Takes no row: the caller fills in the points and their Count through the reference.
PointRowDat& BuildContext::AddPointRow() {
  return NextRecord(PointRows, PointRowCount, MaxPointRows, sparePointRow_);
}

WolfSymbolDat& BuildContext::AddWolfSymbol(const WolfSymbolRow& Row) {
  WolfSymbolDat& symbol =
      NextRecord(WolfSymbols, WolfSymbolCount, MaxWolfSymbols, spareWolfSymbol_);
  symbol = {Row.Orientation, Row.ShortShaft, Row.DriveShaft, Row.FixedShaft, Row.ShaftNames};
  return symbol;
}

void BuildContext::AddCarriers(std::span<const CarrierRow> Rows) {
  for (const CarrierRow& row : Rows) AddCarrier(row);
}

void BuildContext::AddBelts(std::span<const BeltRow> Rows) {
  for (const BeltRow& row : Rows) AddBelt(row);
}

// Closes the ring by joining the last gear to the first: gears 2 to 4 give the links 2-3, 3-4 and
// 4-2.
void BuildContext::AddCarrierRing(int First, int Last, const CarrierRow& Style) {
  for (int b = First; b <= Last; ++b) AddCarrier(Between(Style, b, b < Last ? b + 1 : First));
}

void BuildContext::AddCarrierStar(int Hub, int First, int Last, const CarrierRow& Style) {
  for (int b = First; b <= Last; ++b) AddCarrier(Between(Style, Hub, b));
}

// A joint is a carrier whose two ends are the same gear.
void BuildContext::AddJoints(int First, int Last, const CarrierRow& Style) {
  for (int b = First; b <= Last; ++b) AddCarrier(Between(Style, b, b));
}

// Joins each gear to the one Offset places on: First 2, Last 4 and Offset 3 give 2-5, 3-6 and 4-7.
void BuildContext::AddCarrierLinks(int First, int Last, int Offset, const CarrierRow& Style) {
  for (int b = First; b <= Last; ++b) AddCarrier(Between(Style, b, b + Offset));
}

void BuildContext::AddJointsOverEach(int First, int Last, const CarrierRow& Style) {
  for (int b = First; b <= Last; ++b) {
    CarrierRow joint = Between(Style, b, b);
    // The layer follows the gear's index and replaces the one in Style, so the joint of gear 3
    // goes on layer 4 and each joint gets a layer of its own.
    joint.Layer = b + 1;
    AddCarrier(joint);
  }
}

// Adds a small pin for each roller as a copy, so it keeps the roller's place, parent and speeds.
// Returns the first pin's index, or 0 if there is none.
int AddRollerPins(BuildContext& ctx, int FirstRoller, int Rollers) {
  const int first = GearCount + 1;
  for (int k = 0; k < Rollers; ++k) {
    const int index = ctx.AddGearCopy(FirstRoller + k);
    if (index == 0) return k == 0 ? 0 : first;
    GearDat& pin = Gears[index];
    pin.Name.clear();
    // Module and ProfileShift shrink together while the tooth count stays, which scales the pin to
    // a fifth of its roller. Width must come after this, as it takes the reduced module: a roller
    // of module 5 gives a pin with module 1 and width 1.
    pin.Module *= 0.2;
    pin.ProfileShift *= 0.2;
    pin.Width = pin.Module;
    pin.Plane = 1;
    pin.NumberColor = pin.SecondColor;
  }
  return Rollers > 0 ? first : 0;
}

// [SECTION] Saved angles

void BuildContext::SaveGearAngles(int First, int Last) {
  // Saves under the gear's index, not its identity. If the gears are reordered between saving and
  // restoring, the angles go to whichever gear then holds the slot.
  for (int k = std::max(First, 1); k <= std::min(Last, MaxGears); ++k)
    SavedGearAngles[k] = {Gears[k].OrbitAngle, Gears[k].SpinAngle};
}

void BuildContext::RestoreGearAngles(int First, int Last) {
  // Restore only a range that was saved before, since this overwrites the current angles with
  // whatever the saved slots hold.
  for (int k = std::max(First, 1); k <= std::min(Last, MaxGears); ++k) {
    Gears[k].OrbitAngle = SavedGearAngles[k].Orbit;
    Gears[k].SpinAngle = SavedGearAngles[k].Spin;
  }
}

// [SECTION] Numbers and geometry

int ClampToCapacity(int Value, int Capacity) { return std::clamp(Value, 0, Capacity); }

// Lets a default fill in only where nothing was chosen; a 0 set on purpose cannot be told apart
// from an unset value.
void SetIfZero(int& Value, int NewValue) {
  if (Value == 0) Value = NewValue;
}

// Drops trailing zeros and then a bare decimal point: 2.50 becomes 2.5 and 3.00 becomes 3. Zeros
// are cut only while the text has a point, so 100 without decimals keeps both of its own.
std::string FormatNumber(double Value, int Decimals) {
  std::string s = Str(Value, Decimals, Decimals);
  while (s.find('.') != std::string::npos && s.back() == '0') s = Trim(s.substr(0, s.size() - 1));
  if (!s.empty() && s.back() == '.') s.pop_back();
  return Trim(s);
}

// Gives the angle opposite side a: for a = 5, b = 3, c = 4, x is 0 and the angle π/2. Neither b
// nor c may be 0.
double CosineRuleAngle(double a, double b, double c) {
  const double x = (b * b + c * c - a * a) / (2 * b * c);
  // arccos as atan2(√(1 − x²), x): beyond ±1 the root is NaN, and so is the angle.
  return std::atan2(std::sqrt(1 - x * x), x);
}

// The side opposite Angle: b = 3, c = 4 and a right angle give 5.
double CosineRuleSide(double b, double c, double Angle) {
  return std::sqrt(b * b + c * c - 2 * b * c * std::cos(Angle));
}

// Distance of a slider from the crank centre along the line Phi is measured from, for crank radius
// R and rod length L. R = 3 and L = 5 with Sign 1 give 8 at Phi 0 and 4 at π/2; Sign -1 takes the
// other solution. If the rod is too short to reach the line, the result is NaN.
double SliderPosition(double R, double L, double Phi, double Sign) {
  const double s = std::sin(Phi);
  return R * std::cos(Phi) + Sign * std::sqrt(L * L - R * R * s * s);
}

// [SECTION] Polar movers

void ShiftGearPosition(GearDat& Gear, const GearDat& Sub, const GearDat& Add) {
  // All three vectors are read before Gear is written, so Gear may be the same record as Sub or
  // Add.
  const PlaneVector g = VectorOf(Gear);
  const PlaneVector s = VectorOf(Sub);
  const PlaneVector a = VectorOf(Add);
  StoreVector(Gear, {g.X + a.X - s.X, g.Y + a.Y - s.Y});
}

// The vertical shift comes first in the parameter list, the reverse of the usual X, Y order, and
// both are plain doubles, so a swapped call compiles.
void MoveGearBy(GearDat& Gear, double DY, double DX) {
  const PlaneVector g = VectorOf(Gear);
  StoreVector(Gear, {g.X + DX, g.Y + DY});
}

// Turns the gear's position, not its spin. With the centre at the origin, a gear at (0, 2) turned
// by π/2 ends at (2, 0). Both positions must be given relative to the same parent.
void RotateGearAbout(const GearDat& Centre, GearDat& Gear, double Angle) {
  const PlaneVector c = VectorOf(Centre);
  const PlaneVector g = VectorOf(Gear);
  const double dx = g.X - c.X;
  const double dy = g.Y - c.Y;
  const double r = std::sqrt(dx * dx + dy * dy);
  const double theta = VectorAngle(dx, dy) + Angle;
  StoreVector(Gear, {c.X + r * std::sin(theta), c.Y + r * std::cos(theta)});
}

// Mirrors left to right about the Y axis. That leaves the length as it is, so only the angle is
// written.
void MirrorGearPosition(GearDat& Gear) {
  const PlaneVector g = VectorOf(Gear);
  Gear.PositionAngle = VectorAngle(-g.X, g.Y);
}

// [SECTION] Speeds

void SetOrbitSpeedOfAll(double Speed) {
  for (int k = 1; k <= std::min(GearCount, MaxGears); ++k) Gears[k].OrbitSpeed = Speed;
}

// Rows are applied in order, so a later row overrides an earlier one where their ranges overlap. A
// row without an Orbit leaves the gears' orbit speed untouched.
void SetSpeeds(std::initializer_list<SpeedRow> Rows) {
  for (const SpeedRow& row : Rows)
    for (int k = std::max(row.First, 1); k <= std::min(row.Last, MaxGears); ++k) {
      Gears[k].RelativeSpeed = row.Relative;
      if (row.Orbit) Gears[k].OrbitSpeed = *row.Orbit;
    }
}

void SetSineCoupling(int First, int Last, int Driver, double OrbitGain, double SpinGain) {
  for (int k = std::max(First, 1); k <= std::min(Last, MaxGears); ++k) {
    Gears[k].OrbitCouplingGain = OrbitGain;
    Gears[k].SpinCouplingGain = SpinGain;
    Gears[k].CouplingDriver = Driver;
  }
}

// Finds the carrier and planet speeds from the sun and ring, whose own speeds must be set first.
// The planet's orbit speed is the carrier's speed.
void PlanetStageSpeeds(int Sun, int Ring, int Planet) {
  if (!IsGearIndex(Sun) || !IsGearIndex(Ring) || !IsGearIndex(Planet)) return;
  const GearDat& sun = Gears[Sun];
  const GearDat& ring = Gears[Ring];
  const double ds = (sun.ToothCount + 2 * sun.ProfileShift) * sun.Module;
  const double ws = sun.OrbitSpeed + sun.RelativeSpeed;
  const double dr = 2 * ring.BodyRadius;
  const double wr = ring.OrbitSpeed + ring.RelativeSpeed;
  // The mean of the sun's and ring's speeds weighted by diameter, as rolling without slip demands.
  // With diameters 20 and 60, the sun at 4 and the ring at rest, the carrier turns at (4/3) /
  // (4/3) = 1.
  const double wc = (ds / dr * ws + wr) / (ds / dr + 1);
  Gears[Planet].OrbitSpeed = wc;
  // The planet spans half the gap between ring and sun, (dr - ds) / 2, hence the factor 2. In the
  // same example this is 40 / 40 * (1 - 4) = -3. The two diameters must differ.
  Gears[Planet].RelativeSpeed = 2 * ds / (dr - ds) * (wc - ws);
}

// Orbit speed plus spin relative to it. An index without a gear counts as standing still, which
// OrbitWithParents relies on for gears without a parent.
double AbsoluteSpeed(int Gear) {
  if (!IsGearIndex(Gear)) return 0;
  return Gears[Gear].OrbitSpeed + Gears[Gear].RelativeSpeed;
}

// Shows the same mechanism from a frame turning at Amount: relative speeds stay, so the absolute
// speed of each gear drops by the same value.
void ReduceOrbitSpeedOfAll(double Amount) {
  for (int k = 1; k <= std::min(GearCount, MaxGears); ++k) Gears[k].OrbitSpeed -= Amount;
}

void SetStartSpinAngle(const BuildContext& ctx, int Gear, double Angle) {
  if (!IsGearIndex(Gear)) return;
  // A turning gear keeps its animated angle on a rebuild, while a standing one takes the new angle
  // each time, for instance one that follows the slider. The speeds must therefore be set before
  // this call.
  if (ctx.Reset || AbsoluteSpeed(Gear) == 0) Gears[Gear].SpinAngle = Angle;
}

// Does for bearings what PlanetStageSpeeds does for gears, but with tooth counts as the measure of
// size. Inner 20 at speed 3 and outer 40 at rest give a cage speed of 1, and a roller of 10 then
// spins at 20 / 10 * (1 - 3) = -4.
void RollingElementSpeeds(int Inner, int Outer, int First, int Last) {
  if (!IsGearIndex(Inner) || !IsGearIndex(Outer)) return;
  const double zi = Gears[Inner].ToothCount;
  const double races = Gears[Outer].ToothCount / zi;
  const double wi = AbsoluteSpeed(Inner);
  const double cage = (races * AbsoluteSpeed(Outer) + wi) / (races + 1);
  for (int k = std::max(First, 1); k <= std::min(Last, MaxGears); ++k) {
    Gears[k].OrbitSpeed = cage;
    Gears[k].RelativeSpeed = zi / Gears[k].ToothCount * (cage - wi);
  }
}

// Steps run in the order given and each reads the speed its From gear has at that moment, so list
// them from the driving gear outwards.
void SetFixedAxleSpeeds(std::initializer_list<DriveStep> Steps) {
  for (const DriveStep& step : Steps) {
    if (!IsGearIndex(step.Gear) || !IsGearIndex(step.From)) continue;
    GearDat& gear = Gears[step.Gear];
    const double from = Gears[step.From].RelativeSpeed;
    const double ratio = Gears[step.From].ToothCount / gear.ToothCount;
    // From a gear of 20 teeth at speed 6 to one of 40: a shaft passes on 6, a mesh gives -3 as
    // outer teeth reverse the sense, and a belt gives 3.
    switch (step.How) {
      case Drive::Shaft: gear.RelativeSpeed = from; break;
      case Drive::Mesh: gear.RelativeSpeed = -ratio * from; break;
      case Drive::Belt: gear.RelativeSpeed = ratio * from; break;
    }
  }
}

// Works upwards through the indexes, so in a chain a parent must come before its children or have
// its speed already. A gear without a parent gets orbit speed 0.
void OrbitWithParents(int First, int Last) {
  for (int k = std::max(First, 1); k <= std::min(Last, MaxGears); ++k)
    Gears[k].OrbitSpeed = AbsoluteSpeed(Gears[k].Parent);
}

// [SECTION] Whole records

void SwapGears(GearDat& A, GearDat& B) { std::swap(A, B); }

// The animated angles belong to the slot, not to the gear put into it, so those of To are saved
// and put back around the copy.
void CopyGearKeepingAngles(int To, int From) {
  if (To < 1 || To > MaxGears || From < 1 || From > MaxGears) return;
  const double orbit = Gears[To].OrbitAngle;
  const double spin = Gears[To].SpinAngle;
  Gears[To] = Gears[From];
  Gears[To].OrbitAngle = orbit;
  Gears[To].SpinAngle = spin;
}

void ExchangeGearsKeepingAngles(int A, int B) {
  if (!IsGearIndex(A) || !IsGearIndex(B)) return;
  // Swaps the whole records first; the two swaps after it bring the animated angles back to the
  // slots they came from.
  SwapGears(Gears[A], Gears[B]);
  std::swap(Gears[A].OrbitAngle, Gears[B].OrbitAngle);
  std::swap(Gears[A].SpinAngle, Gears[B].SpinAngle);
}

void SetColours(GearDat& Gear, MemberColours Colours) {
  Gear.FillColor = Colours.Fill;
  Gear.SecondColor = Colours.Second;
}

// Exchanges only the fill and second colours; outline, number and arrow colours stay with their
// gear.
void ExchangeColours(GearDat& A, GearDat& B) {
  std::swap(A.FillColor, B.FillColor);
  std::swap(A.SecondColor, B.SecondColor);
}

// Turns the gear order round without changing the mechanism: with 5 gears, 1 trades places with 5
// and 2 with 4. Every stored gear index must be renumbered to match, so a new record type that
// refers to gears needs a loop here too.
void ReverseGearOrder() {
  const int n = std::clamp(GearCount, 0, MaxGears);
  const auto follow = [n](int& Index) {
    // Indexes of 0, negative values and those beyond the count pass through unchanged, because
    // they do not name a gear that was moved.
    if (Index >= 1 && Index <= n) Index = n + 1 - Index;
  };
  // Stops at the half: going on would swap each pair back again. An odd count leaves the middle
  // gear in place.
  for (int k = 1; k <= n / 2; ++k) ExchangeGearsKeepingAngles(k, n + 1 - k);
  // Runs after the swaps and over all gears, the middle one included, since its parent or partner
  // may have moved even though it did not.
  for (int k = 1; k <= n; ++k) {
    GearDat& gear = Gears[k];
    follow(gear.Parent);
    follow(gear.Partner);
    follow(gear.CouplingDriver);
    follow(gear.ModulationGear);  // a negative value names a special outline, not a gear
  }
  for (int c = 1; c <= std::clamp(CarrierCount, 0, MaxCarriers); ++c) {
    follow(Carriers[c].GearA);
    follow(Carriers[c].GearB);
  }
  for (int b = 1; b <= std::clamp(BeltCount, 0, MaxBelts); ++b) {
    follow(Belts[b].GearA);
    follow(Belts[b].GearB);
  }
  for (int a = 1; a <= std::clamp(ArmCount, 0, MaxArms); ++a) {
    follow(Arms[a].Gear);
    follow(Arms[a].RodGear);
    follow(Arms[a].GuideGear);
  }
  for (int w = 1; w <= std::clamp(WrapCount, 0, MaxWraps); ++w) {
    follow(Wraps[w].GuideGear);
    follow(Wraps[w].PinGear);
  }
  // The number of points is clamped as well, so a row whose Count exceeds its array cannot lead
  // the loop beyond it.
  for (int r = 1; r <= std::clamp(PointRowCount, 0, MaxPointRows); ++r)
    for (int j = 1; j <= std::clamp(PointRows[r].Count, 0, MaxPointRowPoints); ++j)
      follow(PointRows[r].PointGear[j]);
}

// [SECTION] Pens and frames of traced curves

int AddPen(BuildContext& ctx, const PenRow& Pen) {
  const bool onGear = Pen.On >= 1 && Pen.On <= MaxGears;
  // With FromSpin the pen's angle counts from the gear's body as it is turned now, not from the
  // fixed direction. The pen thus lands on the same point of the gear after a rebuild in
  // mid-motion, so On must have its angles before the pen is added.
  const double turn = onGear && Pen.FromSpin ? Gears[Pen.On].SpinOffset + Gears[Pen.On].SpinAngle : 0;
  const int index = ctx.AddGear({.ToothCount = Pen.ToothCount, .Module = Pen.Module,
                                 .Parent = Pen.On, .Distance = Pen.Radius,
                                 .PositionAngle = turn + Pen.Angle, .Plane = Pen.Plane,
                                 .TracedCurve = Pen.Curve, .TeethShown = false,
                                 .Colours = {Pen.Color, Pen.Color}});
  if (index == 0) return 0;
  // Set after adding, because ApplyGearRow keeps the angle the slot had before and the pen would
  // otherwise start from that one.
  Gears[index].OrbitAngle = Pen.OrbitAngle;
  // The curve takes the pen's colour so that the two match. A Curve outside 1 to MaxCurves colours
  // none.
  if (Pen.Curve >= 1 && Pen.Curve <= MaxCurves) Curves[Pen.Curve].Color = Pen.Color;
  return index;
}

// Makes each pen circle with the gear that carries it, at that gear's absolute speed. Call it once
// the speeds are final, since later changes do not reach the pens. Parents that are themselves
// pens must come earlier in the order.
void TurnPensWithGears() {
  for (int k = 1; k <= std::clamp(GearCount, 0, MaxGears); ++k) {
    GearDat& pen = Gears[k];
    if (pen.TracedCurve > 0 && pen.Parent >= 1 && pen.Parent <= MaxGears)
      pen.OrbitSpeed = AbsoluteSpeed(pen.Parent);
  }
}

// Gives a hidden member large enough to hold every orbiting gear through its whole path, so the
// view need not change during the motion. It reads positions and speeds, which must be set before.
GearRow FrameAroundCircuits() {
  double reach = 0;
  for (int k = 1; k <= std::clamp(GearCount, 0, MaxGears); ++k) {
    // A centre is the sum of its chain's links: the links that do not orbit keep their direction,
    // the others turn, so it stays within |sum of the standing links| + the turning links' lengths.
    double x = 0, y = 0, turning = 0;
    // Walks from the gear up through its parents. The limit on links ends the walk even if the
    // parents form a loop.
    for (int j = k, links = 0; j >= 1 && j <= MaxGears && links < MaxGears;
         j = Gears[j].Parent, ++links) {
      const GearDat& link = Gears[j];
      // A gear counts as orbiting by its speed alone, so one with orbit speed 0 is taken at its
      // present angle.
      if (link.OrbitSpeed != 0) {
        turning += std::abs(link.Distance);
      } else {
        x += link.Distance * std::sin(link.PositionAngle + link.OrbitAngle);
        y += link.Distance * std::cos(link.PositionAngle + link.OrbitAngle);
      }
    }
    if (turning == 0) continue;  // a member that stands is in the view already
    const GearDat& gear = Gears[k];
    const double tip = PitchRadius(gear) + (gear.TeethShown ? gear.AddendumFactor * gear.Module : 0);
    // For standing links adding up to 10, turning links of 4 and a tip radius of 3, the reach is
    // 17.
    const double outer = std::hypot(x, y) + turning + std::max(tip, gear.BodyRadius);
    // A NaN or infinite position, as from a linkage that cannot close, is left out so that it does
    // not spoil the frame for the other gears.
    if (std::isfinite(outer)) reach = std::max(reach, outer);
  }
  // Undoes the sum in FrameMember: a reach of 17 gives 32 teeth and a body radius of 0.5 * 32 + 1
  // = 17. If nothing orbits, the reach is 0 and so is the body radius.
  return FrameMember(2 * (reach - 1));  // its body reaches half the teeth and one module more
}

// Takes part in the layout by its size only: its teeth are off and its colours are the hidden
// ones.
GearRow FrameMember(double Teeth, std::string Name) {
  return {.Name = std::move(Name), .ToothCount = Teeth, .BodyRadius = 0.5 * Teeth + 1,
          .TeethShown = false, .Colours = kHidden};
}

// Undoes the carrying over of angles for one gear, so it starts at its defined position on each
// build. SpinAngle is cleared only on request.
void StartFromRest(int Gear, bool Spin) {
  if (Gear < 1 || Gear > MaxGears) return;
  Gears[Gear].OrbitAngle = 0;
  if (Spin) Gears[Gear].SpinAngle = 0;
}

// The counterpart of AddPen for a slot already counted; both must treat a pen alike, so a change
// to one belongs in the other.
void SetPen(BuildContext& ctx, int Index, const PenRow& Pen) {
  if (!IsGearIndex(Index)) return;
  const double turn =
      IsGearIndex(Pen.On) && Pen.FromSpin ? Gears[Pen.On].SpinOffset + Gears[Pen.On].SpinAngle : 0;
  ctx.SetGear(Index, {.ToothCount = Pen.ToothCount, .Module = Pen.Module, .Parent = Pen.On,
                      .Distance = Pen.Radius, .PositionAngle = turn + Pen.Angle,
                      .Plane = Pen.Plane, .TracedCurve = Pen.Curve, .TeethShown = false,
                      .Colours = {Pen.Color, Pen.Color}});
  Gears[Index].OrbitAngle = Pen.OrbitAngle;
  if (Pen.Curve >= 1 && Pen.Curve <= MaxCurves) Curves[Pen.Curve].Color = Pen.Color;
}

}  // namespace tavrix
