// Loft blocks and spheres.
#include "engine3d/LoftBlocks.h"

#include <algorithm>
#include <cmath>

#include "engine3d/PartGeometry.h"
#include "engine3d/PartParams.h"
#include "foundation/Angles.h"

namespace tavrix {

namespace {

// One end face: the rectangle with the bore cut out, four quarters each pairing a bore arc with an
// edge of the rectangle, walked once round clockwise.
void LoftEndFace(const part::Bar& B, double X, int Steps, double BoreX, double BoreY, double BoreRadius) {
  // Edge q joins the two corners that arc q faces, and each arc ends where the next begins:
  // quarter 0 takes the bore from 135° down to 45° while the rectangle goes from corner 1 to
  // corner 2. The last pair of one quarter equals the first of the next, so a single strip can run
  // through all four.
  constexpr int edges[4][2] = {{1, 2}, {2, 4}, {4, 3}, {3, 1}};
  constexpr double starts[4] = {3 * Pi / 4, Pi / 4, -Pi / 4, -3 * Pi / 4};
  const double z = X - B.Length / 2;
  RecBegin(GL_QUAD_STRIP);
  for (int q = 0; q < 4; ++q)
    for (int j = 0; j <= Steps; ++j) {
      const double a = starts[q] - j * (Pi / 2) / Steps;
      RecVertex(BoreX + BoreRadius * std::cos(a), BoreY + BoreRadius * std::sin(a), z);
      // Bore and edge advance by the same fraction: with Steps = 2, quarter 0 pairs 135° with
      // corner 1, 90° with the middle of the top edge and 45° with corner 2.
      RecVertexV(part::Lerp(B.Corner(edges[q][0], X), B.Corner(edges[q][1], X), static_cast<double>(j) / Steps));
    }
  RecEnd();
}

}  // namespace

void BuildLoftBody(const TLoftColors& Colors, int QuarterSteps, int Segments, double SizeX0, double SizeY0,
                   double SizeX1, double SizeY1, double Length, double BoreX, double BoreY, double BoreRadius,
                   std::string_view Options) {
  (void)Options;
  // A block of no length has no direction to interpolate its section along.
  if (!(std::abs(Length) > 1e-12)) return;
  const part::Bar bar{SizeX0, SizeY0, SizeX1, SizeY1, Length};
  // A quarter of no steps has no angle per step: the faces and bore are left out, as below 0.
  const bool bored = QuarterSteps >= 1;
  if (bored) {
    RecColor(Colors.Start);
    RecNormal(0, 0, -1);
    LoftEndFace(bar, 0, QuarterSteps, BoreX, BoreY, BoreRadius);
    RecColor(Colors.End);
    RecNormal(0, 0, 1);
    LoftEndFace(bar, Length, QuarterSteps, BoreX, BoreY, BoreRadius);
  }
  // The sides do not depend on the bore, so they are drawn before the early return. BarSides
  // divides by its step count, hence at least 1.
  part::BarSides(bar, std::max(1, Segments), Colors.Sides);
  if (!bored) return;
  RecColor(Colors.Bore);
  RecBegin(GL_QUAD_STRIP);
  for (int n = 0; n <= 4 * QuarterSteps; ++n) {
    const double a = n * TwoPi / (4 * QuarterSteps);
    for (double z : {-Length / 2, Length / 2}) {
      const Vec3D p{BoreX + BoreRadius * std::cos(a), BoreY + BoreRadius * std::sin(a), z};
      // The wall point comes first and the axis point second, the reverse of the sphere's order,
      // so the normal points into the bore, the side from which the wall is seen.
      RecNormalFromTo(p, {BoreX, BoreY, z});
      RecVertexV(p);
    }
  }
  RecEnd();
}

void DrawLoftBody(TColor Color, int QuarterSteps, TColor BoreColor, double SizeX0, double SizeY0, double SizeX1,
                  double SizeY1, double Length, double BoreX, double BoreY, double BoreRadius, std::string_view Options) {
  BuildLoftBody({Color, Color, {Color, Color, Color, Color}, BoreColor}, QuarterSteps, 1, SizeX0, SizeY0, SizeX1,
                SizeY1, Length, BoreX, BoreY, BoreRadius, Options);
}

void BuildSphereWedge(int Segments, int Steps, TColor Color, double Radius, double Sweep, double StartAngle,
                      std::string_view Options) {
  // Written as a negated range test so that NaN, too, becomes a full turn, as do 0 and negative
  // sweeps.
  if (!(Sweep >= 0.001 && Sweep <= TwoPi)) Sweep = TwoPi;
  const bool fullTurn = std::abs(Sweep - TwoPi) < 0.001;
  Segments = std::max(Segments, 2);
  // Two steps are the least the cut faces can work with: with one, polarStep would be π and both
  // meridian points of their normal would lie on the z axis, spanning no plane with the centre.
  Steps = std::max(Steps, 2);
  const double azimuthStep = Sweep / Segments;
  const double polarStep = Pi / Steps;
  auto at = [&](double phi, double theta) {
    return Vec3D{Radius * std::sin(theta) * std::cos(phi), Radius * std::sin(theta) * std::sin(phi),
                 Radius * std::cos(theta)};
  };
  RecColor(Color);
  for (int h = 0; h < Segments; ++h) {
    const double phi = StartAngle + h * azimuthStep;
    RecBegin(GL_QUAD_STRIP);
    for (int m = 0; m <= Steps; ++m)
      for (double p : {phi, phi + azimuthStep}) {
        const Vec3D v = at(p, m * polarStep);
        RecNormalFromTo(ZeroVec, v);
        RecVertexV(v);
      }
    RecEnd();
  }
  if (fullTurn || HasOption("WithoutCutSurface", Options)) return;
  for (double side : {0.0, 1.0}) {
    const double phiC = StartAngle + side * Sweep;
    const double inward = side == 0 ? azimuthStep : -azimuthStep;
    // The last point lies one segment inside the wedge, on the side the normal must turn away
    // from: for a half sphere of 8 segments starting at 0 it is at azimuth 22.5° for the first
    // face and 157.5° for the second.
    RecFaceNormal(ZeroVec, at(phiC, polarStep), at(phiC, 2 * polarStep), at(phiC + inward, polarStep));
    RecBegin(GL_TRIANGLE_FAN);
    RecVertexV(ZeroVec);
    for (int m = 0; m <= Steps; ++m) RecVertexV(at(phiC, m * polarStep));
    RecEnd();
  }
}

void DrawSphere(int Segments, int Steps, TColor Color, double Radius, double StartAngle, std::string_view Options) {
  BuildSphereWedge(Segments, Steps, Color, Radius, TwoPi, StartAngle, Options);
}

void DrawHalfSphere(int Segments, int Steps, TColor Color, double Radius, double StartAngle, std::string_view Options) {
  BuildSphereWedge(Segments, Steps, Color, Radius, Pi, StartAngle, Options);
}

}  // namespace tavrix
