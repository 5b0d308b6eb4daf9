// Prisms: a plane outline extruded along z, optionally chamfered at its two ends. The octagonal
// spokes are drawn with it, and the models use the core for chamfered plates about the origin.
#pragma once

#include <string_view>

#include "engine3d/jvOpenGL.h"
#include "foundation/Types.h"

namespace tavrix {

// Points[1..N] (x and y used, 1-based) extruded from z = −Height/2 to +Height/2 round their
// centroid, all in Color. N is clamped to the points given. Options: "Mantel" (side walls only),
// "Chamfer1" (ChamferSizes[1] at −z), "Chamfer2" (ChamferSizes[2] at +z).
void DrawPrism(int N, ConstPointArray Points, TColor Color, double Height, std::string_view Options);
// As DrawPrism; every normal points away from Centre (its z taken as 0), and Centre's x and y are
// the centre of the end-face fans.
void BuildPrism(int N, ConstPointArray Points, const Vec3D& Centre, double Height, TColor Color,
                std::string_view Options);

}  // namespace tavrix
