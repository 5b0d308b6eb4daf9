// Loft blocks (straight blocks of rectangular section tapering along z, with a round bore) and
// spheres, half spheres and spherical wedges round the z axis.
#pragma once

#include <array>
#include <string_view>

#include "foundation/Types.h"

namespace tavrix {

// Along z from −Length/2 to +Length/2: SizeX0 × SizeY0 at the start, SizeX1 × SizeY1 at the end, a
// bore of BoreRadius parallel to z through (BoreX, BoreY) in BoreColor, QuarterSteps steps per
// quarter of the bore (below 1: no end faces and no bore). Options are not read.
void DrawLoftBody(TColor Color, int QuarterSteps, TColor BoreColor, double SizeX0, double SizeY0, double SizeX1,
                  double SizeY1, double Length, double BoreX, double BoreY, double BoreRadius, std::string_view Options);
// Colours: start face, end face, the sides (1, 2), (2, 4), (3, 1), (4, 3), then the bore; the
// sides in Segments steps along the block.
struct TLoftColors {
  TColor Start = 0;
  TColor End = 0;
  std::array<TColor, 4> Sides{};
  TColor Bore = 0;
};
void BuildLoftBody(const TLoftColors& Colors, int QuarterSteps, int Segments, double SizeX0, double SizeY0,
                   double SizeX1, double SizeY1, double Length, double BoreX, double BoreY, double BoreRadius,
                   std::string_view Options);

// A sphere of Segments wedges from the azimuth StartAngle and Steps steps from pole to pole.
void DrawSphere(int Segments, int Steps, TColor Color, double Radius, double StartAngle, std::string_view Options);
// Half a turn of azimuth from StartAngle, closed by two half-discs unless "WithoutCutSurface".
void DrawHalfSphere(int Segments, int Steps, TColor Color, double Radius, double StartAngle, std::string_view Options);
// The wedge between the meridian planes at StartAngle and StartAngle + Sweep (a Sweep outside
// [0.001, 2π] is a full turn); counts below 2 are raised to 2.
void BuildSphereWedge(int Segments, int Steps, TColor Color, double Radius, double Sweep, double StartAngle,
                      std::string_view Options);

}  // namespace tavrix
