// Three features several generators share, each sized by its part record: a hub with spokes
// (SpokesData), the flat cut face of an open ring body with a blind hole in it (SideHolesLeft or
// SideHolesRight), and a keyway notch in a cylinder's mantle (NotchParams1 or NotchParams2).
#pragma once

#include "engine3d/PartParams.h"
#include "engine3d/jvOpenGL.h"

namespace tavrix {

// The hub (a wheel body with SpokesData.Options) and SpokesData.Count spokes round the z axis; the
// first spoke points along −y. The caller draws its rim around them afterwards.
void DrawSpokes();

// Radius > 0, |Depth| > 1e-8 and |TipAngle| < π/2.
bool SideHolesValid(const TSideHoleDat& H);
// The flat face Points[1..N] (1-based, N clamped to the points given) with the hole H in it, in
// three passes: the face round the mouth, the wall, the conical bottom. The hole runs from the face
// towards Inside, a point inside the body, and the face's normals point away from it. A Color of H
// other than 0 stays set afterwards.
void DrawSideHoles(int N, ConstPointArray Points, const Vec3D& Inside, const TSideHoleDat& H);

// A keyway with rounded ends and a flat floor, facing the direction Phase, cut into the cylinder
// whose mantle runs from A to B (x the radius, z the end heights). Returns b, the mantle facets the
// caller leaves out on each side of Phase, or 0 when it drew nothing (a cone, no fitting record, no
// facets). A record Color other than 0 stays set afterwards.
int DrawNotch(const Vec3D& A, const Vec3D& B, int N, double Phase);
// The b a notch takes on a mantle of N facets: Trunc(N·0.15/π) + 1.
int NotchFacets(int N);

}  // namespace tavrix
