// The routines the example definitions share: the build context with its variant pickers, slider
// and record helpers, the number formatter, triangle and crank geometry, the polar movers, and
// planet-stage speeds.
//
// Polar positions: a gear's (Distance, PositionAngle) is the vector x = Distance·sin, y =
// Distance·cos (x the sine part, y the cosine part); the movers compute with these vectors and
// store back Distance = |v| and PositionAngle = VectorAngle(x, y) in [0, 2π). They use each gear's
// own pair and do not follow Parent chains.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "model/plv_var.h"

namespace tavrix {

// [SECTION] Gear rows

// Everything of a GearDat but the two animated angles, with the reset values as defaults, so a
// definition writes a member as one row of designated fields:
//   ctx.AddGear({.Name = "1", .ToothCount = 18, .BodyRadius = 0.5, .FillColor = 0x00FFFF});
// Designated fields must follow this declaration order (that of GearDat).
struct GearSpec {
  int Partner = 0;                     // gear on the same shaft; 0 = none
  int ModulationGear = 0;              // modulating gear; < 0: special outlines
  int ShapeModulated = 0;              // > 0: the modulation shapes the outline
  int FollowGear2Spin = 0;             // with ModulationGear 2: 0 = ignore gear 2's spin
  int Parent = 0;                      // gear the centre is measured from; 0 = the origin
  int TracedCurve = 0;                 // index into Curves fed by this centre; 0 = none
  int LabelPosition = 0;               // 0..9: radius step of the label
  std::array<int, 5> Decorations{};    // [1..3] marks' show modes; [4] > 0: extra mark
  int RollerRing = 0;                  // index into RollerRings; 0 = none
  int HoleCircle = 0;                  // index into HolePitches; 0 = none
  int StyleRow = 1;                    // index into StyleRows
  double Module = 1.0;                 // tooth module, model units
  double ToothCount = 20.0;            // number of teeth (real-valued)
  double ProfileShift = 0;             // profile shift factor
  double Width = 10.0;                 // face width, model units
  double BodyRadius = 0;               // body radius, model units
  double Distance = 0;                 // distance from the parent's centre, model units
  double SpinOffset = 0;               // constant added to the drawn spin, rad
  double PositionAngle = 0;            // direction from the parent's centre, rad
  double Plane = 0;                    // axial plane
  double AddendumFactor = 1.0;         // addendum as a multiple of the module
  TColor OutlineColor = 0;             // pen of the tooth outline, $00BBGGRR
  TColor BodyLineColor = 0;            // pen of the body line, $00BBGGRR
  TColor FillColor = 0;                // brush of the gear, $00BBGGRR
  TColor SecondColor = 0;              // second colour, $00BBGGRR
  TColor NumberColor = 0;              // tooth-number label, $00BBGGRR
  std::array<TColor, 4> ArrowColors{0, 0x808080, 0x808080, 0x808080};  // [1..3] pens of the marks
  bool Hatched = false;                // drawn hatched in section view
  bool TeethShown = true;              // teeth are drawn
  bool IsCarrierGear = false;          // a carrier disc
  std::string Name{};                  // label (UTF-8)
  double OrbitSpeed = 0;               // speed of the centre about the parent
  double RelativeSpeed = 0;            // spin speed relative to the parent
  double OrbitCouplingGain = 0;        // gain of the sine coupling on OrbitAngle
  double SpinCouplingGain = 0;         // gain of the sine coupling on SpinAngle
  int CouplingDriver = 0;              // gear driving the sine coupling; 0 = none
};

// Writes every field of Spec into Gear; OrbitAngle and SpinAngle keep their values.
void ApplyGearSpec(GearDat& Gear, const GearSpec& Spec);

// [SECTION] The build context

// The animated angles of one gear, as SaveGearAngles keeps them.
struct GearAnglePair {
  double Orbit = 0;  // OrbitAngle, rad
  double Spin = 0;   // SpinAngle, rad
};

// What a definition shares with the build that runs it. Record helpers never write past an
// array's capacity: a full array leaves its count alone and the helper writes into a scratch
// record of the context instead.
struct BuildContext {
  int ExampleId = 0;   // id being built; the hint text shows it
  int Variant = 1;     // the pickers read it; a definition may overwrite it for the rest of the build
  bool Reset = true;   // on = a new choice, off = a rebuild in place
  int P = 0;           // the slider value read by ReadSlider
  std::array<GearAnglePair, MaxGears + 1> SavedGearAngles{};  // [1..70] angles kept by SaveGearAngles

  // Pickers: the k-th value for Variant = k (1 ≤ k < n), the last one for every other Variant.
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

  // Slider. SetSliderRange writes Min and Max (the track bar moves Position into them);
  // ReadSlider sets TrackBarUsed and reads P; UseSlider is the usual pair: the range 0..Max only
  // with Reset on, then the read. Without a main window P reads 0.
  void SetSliderRange(int Min, int Max);
  int ReadSlider();
  int UseSlider(int Max);
  // UseSlider with P kept within 0..Max (and the member P set so): a rebuild in place reads the
  // slider wherever another example's range may have left it.
  int UseSliderWithin(int Max);

  // Gears. AddGear fills the next record from Spec and returns its index (0 when all 70 are in
  // use). SetGear fills record Index (1..70) without touching GearCount, for definitions that fix
  // their slots first. AddGearCopy appends a copy of a whole record, angles included.
  int AddGear(const GearSpec& Spec);
  void SetGear(int Index, const GearSpec& Spec);
  int AddGearCopy(int From);
  // "Gear To copies the speed of gear From": the five fields OrbitSpeed..CouplingDriver.
  void CopySpeeds(int To, int From);

  // The next carrier, belt, hole circle, roller ring, arm, yoke, point row or Wolf symbol, its
  // count incremented; the fields not given keep their reset values.
  CarrierDat& AddCarrier(int GearA, int GearB);
  BeltDat& AddBelt(int GearA, int GearB);
  HolePitchDat& AddHolePitch();
  RollerRingDat& AddRollerRing();
  ArmDat& AddArm(int Gear);
  WrapDat& AddWrap();
  PointRowDat& AddPointRow();
  WolfSymbolDat& AddWolfSymbol();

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

// [SECTION] Member colours

// The two colours that show a member and its turning: FillColor and SecondColor.
struct MemberColours {
  TColor Fill;    // FillColor, $00BBGGRR
  TColor Second;  // SecondColor, $00BBGGRR
};

// The colours most examples give their members.
inline constexpr MemberColours kSunColours{0x00FFFF, 0x000080};         // yellow sun
inline constexpr MemberColours kPlanetColours{0xFF0000, 0xFFFF00};      // blue planets
inline constexpr MemberColours kRingColours{0x0000FF, 0x800080};        // red ring
inline constexpr MemberColours kDarkPlanetColours{0x800000, 0x808000};  // a second set of planets
inline constexpr MemberColours kGreyColours{0x808080, 0xFFFFFF};        // pins, idle members

// A whole copy of gear From in slot To, but the slot keeps its animated angles: on a rebuild in
// place they are the running angles of the member that ends up there. Indexes outside 1..70 do
// nothing.
void CopyGearKeepingAngles(int To, int From);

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

// [SECTION] Gear records and polar movers

// Exchanges the two whole records.
void SwapGears(GearDat& A, GearDat& B);
// Gear's vector := Gear + Add − Sub.
void ShiftGearPosition(GearDat& Gear, const GearDat& Sub, const GearDat& Add);
// Adds DY to the cosine part and DX to the sine part of Gear's vector.
void MoveGearBy(GearDat& Gear, double DY, double DX);
// Turns Gear's position about Centre's position by Angle (rad).
void RotateGearAbout(const GearDat& Centre, GearDat& Gear, double Angle);
// Mirrors Gear's position about the vertical axis; Distance is kept.
void MirrorGearPosition(GearDat& Gear);

// [SECTION] Speeds

// The planet of one simple stage from its sun's and ring's speeds by the Willis equation; the
// ring's diameter is 2·BodyRadius. Does nothing unless all three indices lie in 1..70.
void PlanetStageSpeeds(int Sun, int Ring, int Planet);
// OrbitSpeed + RelativeSpeed of Gears[Gear]: its spin in the fixed frame; 0 outside 1..70.
double AbsoluteSpeed(int Gear);

}  // namespace tavrix
