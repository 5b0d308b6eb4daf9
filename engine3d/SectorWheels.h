// Sector wheels (flat carriers and plates of N equal sectors with a bore and one pin hole each),
// spoke bars (straight tapered bars of rectangular section) and the rib boxes of "Ribbing0" and
// "Ribbing1".
#pragma once

#include <array>
#include <string_view>

#include "foundation/Types.h"

namespace tavrix {

// N sectors between z = −Width/2 and +Width/2, turned by Angle + AngleOffset; Color for faces, rim,
// chamfers and bore, Color2 for the holes. N < 2 draws nothing. Options: "Chamfer1", "Chamfer2",
// "LightWeight" (lobes round the holes joined by tangents), "Spokes"/"Speiche", "WithoutSurfaceRa"
// (no rim or chamfers), "WithoutSurfaceRi" (no bore), "Ribbing0", "Ribbing1".
void DrawSectorWheel(int Facets, TColor Color, int N, double OuterRadius, double BoreRadius, double Width,
                     double Angle, double PinCircleRadius, double HoleRadius, double AngleOffset, TColor Color2,
                     std::string_view Options);
void BuildSectorWheel(int Facets, TColor BottomColor, TColor TopColor, int N, double OuterRadius, double BoreRadius,
                      double Width, double Angle, double PinCircleRadius, double HoleRadius, double AngleOffset,
                      TColor RimColor, TColor BoreColor, TColor HoleColor, std::string_view Options);

// Along z from −Length/2 to +Length/2, SizeX0 × SizeY0 at the start and SizeX1 × SizeY1 at the end.
// "Mantel" leaves out the two end faces.
void DrawSpokeBar(TColor Color, std::string_view Options, double SizeX0, double SizeY0, double SizeX1, double SizeY1,
                  double Length);
// Colours: start face, end face, then the sides (1, 2), (2, 4), (3, 1), (4, 3); each side in
// Segments steps along the bar.
struct TBarColors {
  TColor Start = 0;
  TColor End = 0;
  std::array<TColor, 4> Sides{};
};
void BuildSpokeBar(int Segments, const TBarColors& Colors, std::string_view Options, double SizeX0, double SizeY0,
                   double SizeX1, double SizeY1, double Length);

// The ribs of RibsData round the z axis, inner ends at Radius, lower ends at height Z; not turned
// by any angle of the part they stand on.
void DrawRibs(double Radius, double Z);
// One rib from the axis side (x = 0) outwards, z from 0 to Height.
void DrawRibBox(TColor Color, double Height, double LowerLength, double UpperLength, double InnerWidth,
                double OuterWidth);

}  // namespace tavrix
