// Wheel bodies: thick discs with a central bore round the local z axis, between z = −Width/2 (the
// bottom face) and +Width/2. All wrappers end in BuildWheelBody. Options: "Chamfer1"/"Chamfer2"
// bevel the outer edge of the bottom/top face by ChamferSizes[1]/[2]; "Spokes" or "Speiche" draw
// DrawSpokes first; "Ribbing0"/"Ribbing1" add the ribs of RibsData at the bottom/top face. A body
// without a bore is a shaft (BuildShaft), which then takes the shaft's options too.
#pragma once

#include <string_view>

#include "foundation/Types.h"

namespace tavrix {

void DrawWheelBody(int Facets, TColor Color, std::string_view Options, double OuterRadius, double BoreRadius,
                   double Width, double Angle);
void DrawTaperedWheelBody(int Facets, TColor Color, std::string_view Options, double BottomOuterRadius,
                          double TopOuterRadius, double BottomBoreRadius, double TopBoreRadius, double Width,
                          double Angle);
void DrawWheelBody2(int Facets, TColor Color, TColor StripeColor, double OuterRadius, double BoreRadius, double Width,
                    double Angle, std::string_view Options);
// A BottomColor of 0 leaves the bottom face open, a TopColor of NoPartColor the top face.
void DrawWheelBody5(int Facets, TColor BottomColor, TColor TopColor, double OuterRadius, double BoreRadius,
                    double Width, double Angle, TColor RimColor, TColor BoreColor, TColor StripeColor,
                    std::string_view Options);
void DrawTaperedWheelBody5(int Facets, TColor BottomColor, TColor TopColor, double BottomOuterRadius,
                           double TopOuterRadius, double BottomBoreRadius, double TopBoreRadius, double Width,
                           double Angle, TColor RimColor, TColor BoreColor, TColor StripeColor,
                           std::string_view Options);

// The core: each of the four edge rings (bottom and top of bore and rim) has its own centre
// shift, second circular term and tilt; every …Angle among them counts double.
void BuildWheelBody(int Facets, TColor BottomColor, TColor TopColor, double BottomOuterRadius, double TopOuterRadius,
                    double BottomBoreRadius, double TopBoreRadius, double Width, double Angle, TColor RimColor,
                    TColor BoreColor, TColor StripeColor, double BottomBoreShiftX, double BottomBoreShiftY,
                    double BottomBoreShiftZ, double TopBoreShiftX, double TopBoreShiftY, double TopBoreShiftZ,
                    double BottomRimShiftX, double BottomRimShiftY, double BottomRimShiftZ, double TopRimShiftX,
                    double TopRimShiftY, double TopRimShiftZ, double BottomRimEccentricity,
                    double TopRimEccentricity, double BottomRimEccentricAngle, double TopRimEccentricAngle,
                    double BottomBoreEccentricity, double TopBoreEccentricity, double BottomBoreEccentricAngle,
                    double TopBoreEccentricAngle, double BottomRimTilt, double TopRimTilt,
                    double BottomRimTiltAngle, double TopRimTiltAngle, double BottomBoreTilt, double TopBoreTilt,
                    double BottomBoreTiltAngle, double TopBoreTiltAngle, std::string_view Options);

}  // namespace tavrix
