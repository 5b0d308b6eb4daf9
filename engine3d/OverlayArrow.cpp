// The corner axes' arrow.
#include "engine3d/OverlayArrow.h"

#include <cmath>
#include <numbers>

#include "engine3d/jvOpenGL.h"

namespace tavrix {

namespace {

constexpr int Facets = 12;

double FacetAngle(int J) { return J * 2.0 * std::numbers::pi / Facets; }

}  // namespace

void DrawOverlayArrow(TColor Color, double Length) {
  // Widths use the magnitude while positions along z keep the sign: Length = −10 gives shaft
  // radius 0.4, head radius 1, the neck at −6 and the tip at −10.
  const double size = std::abs(Length);
  const double shaft = 0.04 * size, head = 0.1 * size, neck = 0.6 * Length;
  const double sign = Length < 0 ? -1.0 : 1.0;
  RecColor(Color);
  RecBegin(GL_QUAD_STRIP);
  // The last step repeats the first angle to close the shaft.
  for (int j = 0; j <= Facets; ++j) {
    const double c = std::cos(FacetAngle(j)), s = std::sin(FacetAngle(j));
    RecNormal(c, s, 0.0);
    RecVertex(shaft * c, shaft * s, 0.0);
    RecVertex(shaft * c, shaft * s, neck);
  }
  RecEnd();
  // The cone's side leans towards the tip by the slope of head radius over head length.
  const double lean = sign * head / (0.4 * size);
  RecBegin(GL_TRIANGLE_FAN);
  RecNormal(0.0, 0.0, sign);
  RecVertex(0.0, 0.0, Length);
  for (int j = 0; j <= Facets; ++j) {
    const double c = std::cos(FacetAngle(j)), s = std::sin(FacetAngle(j));
    RecNormal(c, s, lean);
    RecVertex(head * c, head * s, neck);
  }
  RecEnd();
  RecBegin(GL_TRIANGLE_FAN);
  RecNormal(0.0, 0.0, -sign);
  RecVertex(0.0, 0.0, neck);
  // Walked backwards, against the cone's fan, so that the disc closing the cone's base winds the
  // opposite way, in keeping with its opposite normal.
  for (int j = Facets; j >= 0; --j) RecVertex(head * std::cos(FacetAngle(j)), head * std::sin(FacetAngle(j)), neck);
  RecEnd();
}

}  // namespace tavrix
