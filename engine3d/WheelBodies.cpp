// Wheel bodies: rim, bore, two annular faces and the chamfer bands, each a quad strip between two
// of six edge rings; ribs and spokes come from their own generators.
#include "engine3d/WheelBodies.h"

#include <algorithm>
#include <cmath>

#include "engine3d/PartGeometry.h"
#include "engine3d/PartParams.h"
#include "engine3d/SectorWheels.h"
#include "engine3d/Shafts.h"
#include "engine3d/Spokes.h"

namespace tavrix {

namespace {

using part::BandNormal;
using part::NormalStep;
using part::Ring;
using part::RingBand;

// Turns the measurements of a wheel into edge rings and joins pairs of them into coloured
// surfaces, while a body with no bore at either end goes to BuildShaft instead. The Draw functions
// are shorthands that fill in equal radii, shared colours or zero offsets and pass the rest on
// until BuildWheelBody does the work. Chamfer and rib sizes are not parameters but come from the
// shared ChamferSizes and RibsData, which must be set before the call. Each band follows the
// RecColor call that belongs to it, so the two have to stay together.
constexpr double BoreNormalStep = 0.01;

// Distance from the axis at which a rib of the larger width w touches the circle of radius R.
double RibRadius(double R) {
  const double w = std::max(RibsData.InnerWidth, RibsData.OuterWidth);
  // With R = 5 and w = 6 the half width is 3 and the result 4, so a rib corner at (4, 3) lies on
  // the circle. From w = 10 on, the root would be zero or undefined, and R itself is returned.
  return w / 2 < R ? std::sqrt(R * R - (w / 2) * (w / 2)) : R;
}

// The two options are independent, so both ends can have ribs. The top position is measured back
// from the face by the rib height: width 10 and height 2 give 3, against -5 at the bottom.
void WheelRibs(double BottomOuterRadius, double TopOuterRadius, double Width, std::string_view Options) {
  if (HasOption("Ribbing0", Options)) DrawRibs(RibRadius(BottomOuterRadius), -Width / 2);
  if (HasOption("Ribbing1", Options)) DrawRibs(RibRadius(TopOuterRadius), Width / 2 - RibsData.Height);
}

}  // namespace

// Places the body around z = 0, with the bottom at -Width/2 and the top at +Width/2 before shifts.
// The four base rings take their eccentric and tilt angles doubled, so a caller's 15 is passed on
// as 30.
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
                    double BottomBoreTiltAngle, double TopBoreTiltAngle, std::string_view Options) {
  // Both radii must vanish to skip the body; a cone with one radius of 0 is still built.
  if (BottomOuterRadius <= 1e-6 && TopOuterRadius <= 1e-6) return;
  if (Facets <= 0) return;  // no facet angle to step by
  // A bore that closes at only one end still takes the ring route below. The early return here
  // also skips the spokes, but not the ribs, which are drawn before it.
  if (BottomBoreRadius <= 1e-6 && TopBoreRadius <= 1e-6) {
    BuildShaft(Facets, BottomColor, TopColor, BottomOuterRadius, TopOuterRadius, Width, RimColor, StripeColor,
               BottomRimShiftX, BottomRimShiftY, BottomRimShiftZ, TopRimShiftX, TopRimShiftY, TopRimShiftZ,
               BottomRimEccentricity, TopRimEccentricity, BottomRimEccentricAngle, TopRimEccentricAngle,
               BottomRimTilt, TopRimTilt, BottomRimTiltAngle, TopRimTiltAngle, Options);
    WheelRibs(BottomOuterRadius, TopOuterRadius, Width, Options);
    return;
  }
  const double c1 = HasOption("Chamfer1", Options) ? ChamferSizes[1] : 0.0;
  const double c2 = HasOption("Chamfer2", Options) ? ChamferSizes[2] : 0.0;
  if (HasOption("Spokes", Options) || HasOption("Speiche", Options)) DrawSpokes();
  const double w2 = Width / 2;
  // Outer edge of the flat face, drawn in by the chamfer: radius 10 with c1 = 1 gives 9. Without
  // the option c1 is 0 and the face reaches the full radius.
  const Ring faceB{{BottomRimShiftX, BottomRimShiftY, BottomRimShiftZ - w2}, BottomOuterRadius - c1,
                   BottomRimEccentricity, 2 * BottomRimEccentricAngle, BottomRimTilt, 2 * BottomRimTiltAngle, 0.0};
  const Ring faceT{{TopRimShiftX, TopRimShiftY, TopRimShiftZ + w2}, TopOuterRadius - c2, TopRimEccentricity,
                   2 * TopRimEccentricAngle, TopRimTilt, 2 * TopRimTiltAngle, 0.0};
  // Copying the face ring keeps shift, eccentricity and tilt the same on both edges of the
  // chamfer. Only the radius and Dz then differ: in the example above, 10 and 1.
  Ring rimB = faceB;
  rimB.Radius = BottomOuterRadius;
  rimB.Dz = std::abs(c1);
  Ring rimT = faceT;
  rimT.Radius = TopOuterRadius;
  // Negative where the bottom is positive, so both rim edges move towards the middle of the width.
  // The absolute value keeps that direction even for a negative chamfer size, which makes the face
  // ring wider than the rim.
  rimT.Dz = -std::abs(c2);
  const Ring boreB{{BottomBoreShiftX, BottomBoreShiftY, BottomBoreShiftZ - w2}, BottomBoreRadius,
                   BottomBoreEccentricity, 2 * BottomBoreEccentricAngle, BottomBoreTilt, 2 * BottomBoreTiltAngle, 0.0};
  const Ring boreT{{TopBoreShiftX, TopBoreShiftY, TopBoreShiftZ + w2}, TopBoreRadius, TopBoreEccentricity,
                   2 * TopBoreEccentricAngle, TopBoreTilt, 2 * TopBoreTiltAngle, 0.0};
  // One reference point shared by all bands. It is the origin when the bores are not shifted; a
  // top bore shift of 2 in x alone moves it to x = 1.
  const Vec3D mid = part::Lerp(boreB.Centre, boreT.Centre, 0.5);
  const part::Facets f{Facets, Angle};
  auto stripe = [&](TColor part) { return part::MakeStripe(Facets, StripeColor, part); };

  RecColor(RimColor);
  // Runs between the rim rings rather than the face rings, which leaves room for the chamfer
  // bands.
  RingBand(f, 0, Facets, stripe(RimColor), rimB, rimT, BandNormal::OtherRing, NormalStep, mid);
  RecColor(BoreColor);
  // The bore wall faces the axis instead of away from it; this is the one band given its own
  // normal step and a final -1.0.
  RingBand(f, 0, Facets, stripe(BoreColor), boreB, boreT, BandNormal::OtherRing, BoreNormalStep, mid, -1.0);
  if (BottomColor != 0) {
    RecColor(BottomColor);
    RingBand(f, 0, Facets, stripe(BottomColor), faceB, boreB, BandNormal::OtherRing, NormalStep, mid);
  }
  if (TopColor != NoPartColor) {
    RecColor(TopColor);
    RingBand(f, 0, Facets, stripe(TopColor), faceT, boreT, BandNormal::OtherRing, NormalStep, mid);
  }
  // Without a chamfer both rings coincide and the band would have no area. The absolute value lets
  // negative sizes through, and the empty stripe argument keeps the chamfer in plain rim colour.
  if (std::abs(c1) > 1e-6) {
    RecColor(RimColor);
    RingBand(f, 0, Facets, {}, rimB, faceB, BandNormal::OtherRing, NormalStep, mid);
  }
  if (std::abs(c2) > 1e-6) {
    RecColor(RimColor);
    RingBand(f, 0, Facets, {}, rimT, faceT, BandNormal::OtherRing, NormalStep, mid);
  }
  // Ribs use the full outer radii and the nominal width, so neither chamfers nor ring shifts move
  // them.
  WheelRibs(BottomOuterRadius, TopOuterRadius, Width, Options);
}

// Supplies 28 zeros by position: twelve shifts, eight eccentricity values and eight tilt values. A
// parameter added to BuildWheelBody must be matched here at the same place.
void DrawTaperedWheelBody5(int Facets, TColor BottomColor, TColor TopColor, double BottomOuterRadius,
                           double TopOuterRadius, double BottomBoreRadius, double TopBoreRadius, double Width,
                           double Angle, TColor RimColor, TColor BoreColor, TColor StripeColor,
                           std::string_view Options) {
  BuildWheelBody(Facets, BottomColor, TopColor, BottomOuterRadius, TopOuterRadius, BottomBoreRadius, TopBoreRadius,
                 Width, Angle, RimColor, BoreColor, StripeColor, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, Options);
}

// Straight form: each radius is passed twice, for bottom and top, while the surfaces keep separate
// colours.
void DrawWheelBody5(int Facets, TColor BottomColor, TColor TopColor, double OuterRadius, double BoreRadius,
                    double Width, double Angle, TColor RimColor, TColor BoreColor, TColor StripeColor,
                    std::string_view Options) {
  DrawTaperedWheelBody5(Facets, BottomColor, TopColor, OuterRadius, OuterRadius, BoreRadius, BoreRadius, Width, Angle,
                        RimColor, BoreColor, StripeColor, Options);
}

// One colour serves both faces, rim and bore; only the stripe has its own.
void DrawWheelBody2(int Facets, TColor Color, TColor StripeColor, double OuterRadius, double BoreRadius, double Width,
                    double Angle, std::string_view Options) {
  DrawTaperedWheelBody5(Facets, Color, Color, OuterRadius, OuterRadius, BoreRadius, BoreRadius, Width, Angle, Color,
                        Color, StripeColor, Options);
}

// Passes NoPartColor as the stripe colour. The radii go outer bottom, outer top, bore bottom, bore
// top; all are doubles, so a swapped pair would still compile.
void DrawTaperedWheelBody(int Facets, TColor Color, std::string_view Options, double BottomOuterRadius,
                          double TopOuterRadius, double BottomBoreRadius, double TopBoreRadius, double Width,
                          double Angle) {
  DrawTaperedWheelBody5(Facets, Color, Color, BottomOuterRadius, TopOuterRadius, BottomBoreRadius, TopBoreRadius,
                        Width, Angle, Color, Color, NoPartColor, Options);
}

void DrawWheelBody(int Facets, TColor Color, std::string_view Options, double OuterRadius, double BoreRadius,
                   double Width, double Angle) {
  DrawTaperedWheelBody(Facets, Color, Options, OuterRadius, OuterRadius, BoreRadius, BoreRadius, Width, Angle);
}

}  // namespace tavrix
