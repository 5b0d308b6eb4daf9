// Cylindrical toothed wheels: spur, helical, herringbone and double-herringbone wheels, the crowned
// teeth of a gear coupling and throated globoid worm wheels, each with external or internal teeth,
// two end faces, an optional rim ring (the bore, or the outer shell of an internal wheel), optional
// spokes and a label; and a double-helical wheel drawn as two opposite halves with a disc between.
//
// Frame: the wheel's axis is z, end 0 at z = −FaceWidth/2, end 1 at +FaceWidth/2; tooth t is
// centred at t·2π/ToothCount + Phase. The tooth form and its shaping along the axis come from
// ToothProfile.h. Everything draws at once through the drawing layer.
//
// Options (HasOption): "Arrow"/"Pfeil" herringbone, "DblArrow"/"DoppelW" double herringbone,
// "Coupling"/"Kupplung" crowned teeth, "Globoid", "Spoke"/"Speiche" (DrawSpokes with SpokesData
// first), "ChamferLeftRight", "Rem0only"/"Rem1only" (the label at that end only); the halves also
// read "LeftOnly" and "RightOnly".
#pragma once

#include <string>
#include <string_view>

#include "engine3d/ToothProfile.h"
#include "foundation/Types.h"

namespace tavrix {

// Teeth and axial bands a wheel draws at most; more would only grow the lists without showing.
inline constexpr int MaxGearTeeth = 5000;
inline constexpr int MaxGearBands = 1000;

// What the option string makes of a wheel: its shaping flags, the band counts (herringbone wheels
// need an even count, double herringbone a multiple of four, and both give the rim ring the flank
// count) and the labels at the two ends.
struct TGearOptions {
  bool Arrow = false;
  bool DblArrow = false;
  bool Coupling = false;
  bool Globoid = false;
  bool Spoke = false;
  bool ChamferLeftRight = false;
  int Slices = 0;        // flank bands
  int Sections = 0;      // rim-ring bands
  std::string Label0;    // at end 0; empty for none
  std::string Label1;    // at end 1
};

TGearOptions ReadGearOptions(int Slices, int Sections, std::string_view Label, std::string_view Options);

// The core, with six colours: the end faces of teeth 1 onwards (EndColor0 at end 0, EndColor1 at
// end 1), both end faces of tooth 0 (FirstEndColor), the flanks and lands (FlankColor), the rim
// ring (RimColor) and the flanks of tooth 0 with the rim ring's first pitches (FirstPitchColor).
// RimRadius ≤ 1e-6: no rim ring, the end faces reach the axis; above PitchRadius: internal teeth.
void BuildGearWheel(int Slices, int Sections, TColor EndColor0, double ToothCount, double PitchRadius,
                    double HelixAngle, double RimRadius, double Module, double FaceWidth, double Phase,
                    TColor EndColor1, TColor FirstEndColor, TColor FlankColor, TColor RimColor,
                    TColor FirstPitchColor, std::string_view Label, std::string_view Options);
// Color everywhere but tooth 0's end faces and the marked pitches, which take Color2.
void DrawGearWheel(int Slices, int Sections, TColor Color, double ToothCount, double PitchRadius, double HelixAngle,
                   double RimRadius, double Module, double FaceWidth, double Phase, TColor Color2,
                   std::string_view Label, std::string_view Options);
// Two halves of width FaceWidth and opposite hand, GapWidth apart, with a disc of GapDiscRadius in
// the gap when the teeth are external; the label only at the two outer ends. Spare is not read.
void DrawGearWheelHalves(int Slices, int Sections, TColor EndColor0, double ToothCount, double PitchRadius,
                         double HelixAngle, double RimRadius, double Module, double FaceWidth, double Phase,
                         TColor EndColor1, TColor FirstEndColor, TColor FlankColor, TColor RimColor,
                         TColor FirstPitchColor, std::string_view Label, std::string_view Options, double GapWidth,
                         double GapDiscRadius, int Spare, TColor GapColor);

}  // namespace tavrix
