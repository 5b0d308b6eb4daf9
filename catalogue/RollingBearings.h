// Rolling bearings drawn as planetary sets: a cylindrical roller bearing whose cage is the
// carrier, and a planetary set whose three planets run on rolling bearings.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 30 "LSL_Zylinderrollenlager": variant 1 holds the outer ring, every other the inner ring.
void CylindricalRollerBearing(BuildContext& ctx);

// Example 35 "Waelzlager_im_PLG": variant 1 holds the carrier, every other the ring.
void BearingsInPlanetarySet(BuildContext& ctx);

}  // namespace tavrix
