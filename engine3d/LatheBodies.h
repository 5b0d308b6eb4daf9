// Lathe bodies: a profile of (Z, R) points turned about the z axis, and a circle of varying radius
// swept along a path of (Z, X) points in the plane y = 0 (a bent tube or wire, hollow or solid).
// Both can mark the facets half-way round from Angle with a stripe in Color2 (NoPartColor: none).
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "foundation/Types.h"

namespace tavrix {

struct TLathePoint {
  double Z = 0.0;  // along the axis
  double R = 0.0;  // radius; for a swept path, the x of the path point
};

inline constexpr int MaxLathePoints = 150;
// Profiles, paths and radii are 1-based with MaxLathePoints places; slot 0 is unused.
using LatheProfile = std::array<TLathePoint, MaxLathePoints + 1>;
using LatheRadii = std::array<double, MaxLathePoints + 1>;

// Profile[1..N] turned in Facets steps, the seam at Angle. N is clamped to the points given; fewer
// than two draw nothing. Options: "ccw" (the material lies left of the profile: normals turn over),
// "cutz" (points at CutZParams.CutZ rise and fall twice a turn), "meridiandef" (segments flagged
// "R" in MeridianFlags take their orientation from their neighbours), "facet" (one flat normal per
// quad), "LineOnly" (circles and the profile as lines), "WithKeyway" (DrawNotch per segment).
void DrawLatheBody(std::span<const TLathePoint> Profile, int N, int Facets, double Angle, TColor Color, TColor Color2,
                   std::string_view Options);

// A circle of OuterRadii[k] (and, when hollow, InnerRadii[k]) about Path[k] (z = Z, x = R) swept
// through Path[1..N] with mitred joints; Closed joins the last point to the first (N > 2), else the
// two ends get annular caps. Options are not read.
void DrawHollowLatheBody(std::span<const TLathePoint> Path, std::span<const double> OuterRadii,
                         std::span<const double> InnerRadii, int N, bool Closed, double Angle, int Facets,
                         TColor Color, TColor Color2, std::string_view Options);

}  // namespace tavrix
