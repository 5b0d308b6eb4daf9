// Ring bodies: annular sectors round the local z axis between z = −Length/2 (bottom) and
// +Length/2 (top), symmetric about the direction Angle, with the two radial cut faces always drawn.
// Options: "Chamfer1".."Chamfer4" (outer bottom, outer top, inner bottom, inner top edge, sizes
// ChamferSizes[1..4]), "WithoutSurfaceA"/"WithoutSurfaceI" (no outer/inner mantle),
// "LeftSideHole"/"RightSideHole" (the hole of SideHolesLeft/Right in the cut face at −/+ span/2).
#pragma once

#include <string_view>

#include "foundation/Types.h"

namespace tavrix {

void DrawRingBody(int Facets, TColor Color, std::string_view Options, double OuterRadius, double InnerRadius,
                  double OuterSpan, double InnerSpan, double Length, double Angle);
void DrawRingBody6(int Facets, TColor BottomColor, TColor TopColor, double OuterRadius, double InnerRadius,
                   double OuterSpan, double InnerSpan, double Length, double Angle, TColor OuterColor,
                   TColor InnerColor, TColor LeftColor, TColor RightColor, std::string_view Options);
// The core: each end has its own radii and spans. BottomColor and TopColor colour the end faces with
// their chamfers, Left and Right the cut faces at −span/2 and +span/2.
void BuildRingBody(int Facets, TColor BottomColor, TColor TopColor, double BottomOuterRadius, double TopOuterRadius,
                   double BottomInnerRadius, double TopInnerRadius, double BottomOuterSpan, double BottomInnerSpan,
                   double TopOuterSpan, double TopInnerSpan, double Length, double Angle, TColor OuterColor,
                   TColor InnerColor, TColor LeftColor, TColor RightColor, std::string_view Options);

}  // namespace tavrix
