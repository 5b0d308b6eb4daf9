// Shafts, cones and arrows: solids of revolution along the local z axis, centred on z = 0. All the
// wrappers end in BuildShaft. Options: "Chamfer1"/"Chamfer2" bevel the bottom/top end edge by
// ChamferSizes[1]/[2], "Groove" cuts up to two ring grooves from GrooveParams, "WithKeyway" cuts a
// keyway at angle 0 through DrawNotch (only when no groove is cut). A StripeColor other than
// NoPartColor draws a marker stripe two facets wide half-way round.
#pragma once

#include <string_view>

#include "foundation/Types.h"

namespace tavrix {

void DrawShaft(int Facets, TColor Color, std::string_view Options, double Radius, double Length);
void DrawConeShaft(int Facets, TColor Color, std::string_view Options, double BottomRadius, double TopRadius,
                   double Length);
void DrawShaft2(int Facets, TColor Color, TColor StripeColor, double Radius, double Length, std::string_view Options);
void DrawShaft4(int Facets, TColor BottomColor, TColor TopColor, double Radius, double Length, TColor MantleColor,
                TColor StripeColor, std::string_view Options);
void DrawConeShaft4(int Facets, TColor BottomColor, TColor TopColor, double BottomRadius, double TopRadius,
                    double Length, TColor MantleColor, TColor StripeColor, std::string_view Options);

// The core. The shifts move the two end centres (the bottom one by their negatives), the
// eccentricities add a second circular term to each end ring and the tilts tip it; every angle
// among them counts double.
void BuildShaft(int Facets, TColor BottomColor, TColor TopColor, double BottomRadius, double TopRadius,
                double Length, TColor MantleColor, TColor StripeColor, double BottomShiftX, double BottomShiftY,
                double BottomShiftZ, double TopShiftX, double TopShiftY, double TopShiftZ,
                double BottomEccentricity, double TopEccentricity, double BottomEccentricAngle,
                double TopEccentricAngle, double BottomTilt, double TopTilt, double BottomTiltAngle,
                double TopTiltAngle, std::string_view Options);

// An arrow from z = 0 to z = Length (a negative Length points along −z): a shaft of radius
// ShaftRadiusRatio·HeadRadius and a cone head HeadLengthRatio·HeadRadius long. The options go to
// the shaft only. Leaves the modelview as it found it.
void DrawArrow3D(int Facets, TColor ShaftColor, TColor HeadColor, double Length, double HeadRadius,
                 double HeadLengthRatio, double ShaftRadiusRatio, std::string_view Options);
// 12 facets, a head 0.1·|Length| wide and 0.4·|Length| long, a shaft 0.04·|Length| wide.
void DrawAxisArrow2(TColor ShaftColor, TColor HeadColor, std::string_view Options, double Length);
void DrawAxisArrow(TColor Color, std::string_view Options, double Length);

}  // namespace tavrix
