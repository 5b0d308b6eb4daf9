// The arrow of the 3D view's corner axes: a 12-sided shaft and cone along z through the drawing
// layer, with the proportions of the part generators' axis arrow (shaft 0.04 wide and 0.6 long,
// head 0.1 wide and 0.4 long, in units of the length). It stands in until that generator exists;
// CornerArrow (drawOpenGL.h) is the one place to swap.
#pragma once

#include "foundation/Types.h"

namespace tavrix {

// From z = 0 to z = Length; a negative Length points along −z.
void DrawOverlayArrow(TColor Color, double Length);

}  // namespace tavrix
