// The 3D window's background fan and its 32 blend layouts.
#include "engine3d/Background.h"

#include <cmath>
#include <numbers>

#include "foundation/Angles.h"
#include "foundation/Numeric.h"
#include "foundation/jvColor.h"

namespace tavrix {

namespace {

// Distance from the grid point (QX, QY), divided by the largest distance within the grid from it.
double PointShare(double X, double Y, double QX, double QY, double Reach) {
  return std::hypot(X - QX, Y - QY) / Reach;
}

// Layouts 17..32 pair up around the eight border points, clockwise from the upper left corner:
// the odd layout grows away from the point, the even one towards it.
constexpr std::array<std::array<double, 2>, 8> PolePoints{{
    {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}}};

}  // namespace

// Falls linearly from S at Coord −1 to 0 at Coord 1: with S = 60, Coord 0 gives 30. Callers negate
// Coord to run the blend the other way.
double EdgeWeight(double Coord, double S) { return S * (1.0 - Coord) / 2.0; }

double LayoutWeight(int Layout, double Steps, double X, double Y, bool Centre) {
  const double S = Steps;
  // 0 along the diagonal from upper left to lower right, 1 at the other two corners.
  const double diagonal = std::abs(X + Y) / 2.0;
  const double radial = std::hypot(X, Y) / std::numbers::sqrt2;
  switch (Layout) {
    case 1: return EdgeWeight(Y, S);
    case 2: return EdgeWeight(-Y, S);
    case 3: return S * std::abs(Y);
    case 4: return S * (1.0 - std::abs(Y));
    case 5: return EdgeWeight(X, S);
    case 6: return EdgeWeight(-X, S);
    case 7: return S * std::abs(X);
    case 8: return S * (1.0 - std::abs(X));
    case 9: return S * diagonal;
    case 10: return S * (1.0 - diagonal);
    // The centre lies on the zero diagonal, so the plain formula would give it S here and 0 in
    // layout 12. Centre swaps that, giving it the weight of the upper right and lower left corners
    // instead.
    case 11: return Centre ? 0.0 : S * (1.0 - diagonal);
    case 12: return Centre ? S : S * diagonal;
    // Grid coordinates are only −1, 0 and 1, so 0.9 singles out the corners without comparing
    // doubles for equality.
    case 13: return std::abs(X) > 0.9 && std::abs(Y) > 0.9 ? S : 0.0;
    case 14: return std::abs(X) < 0.9 || std::abs(Y) < 0.9 ? S : 0.0;
    case 15: return S * radial;
    case 16: return S * (1.0 - radial);
    default: break;
  }
  // Must come before the table lookup: layout 0 would give index −8.
  if (Layout < 17 || Layout > 32) return 0.0;
  // Integer division puts both layouts of a pair on one pole: 17 and 18 give 0, 31 and 32 give 7.
  const auto& pole = PolePoints[static_cast<std::size_t>((Layout - 17) / 2)];
  const bool corner = pole[0] != 0 && pole[1] != 0;
  // The farthest grid point is the opposite corner: 2 by 2 away from a corner, 1 by 2 from an
  // edge's middle. The share therefore stays within 0..1.
  const double share = PointShare(X, Y, pole[0], pole[1], corner ? std::sqrt(8.0) : std::sqrt(5.0));
  return Layout % 2 == 1 ? S * share : S * (1.0 - share);
}

std::array<double, BackgroundVertexCount> BackgroundWeights(int Layout, double Steps) {
  std::array<double, BackgroundVertexCount> weights{};
  for (int k = 0; k < BackgroundVertexCount; ++k)
    weights[k] = LayoutWeight(Layout, Steps, BackgroundGrid[k][0], BackgroundGrid[k][1], k == 0);
  return weights;
}

TColor BackgroundVertexColor(const TBackgroundDat& Background, double W) {
  if (Background.Monochrome) return Background.BackColor1;
  return BlendColor(RoundInt(W), 60, Background.BackColor1, Background.BackColor2);
}

bool BackgroundColor2Enabled(const TBackgroundDat& Background) { return !Background.Monochrome; }
bool BackgroundModeEnabled(const TBackgroundDat& Background) {
  // Without a blend the layout still matters when shading, because the weights tilt the normals.
  return !Background.Monochrome || Background.Shaded;
}

void DrawBackground(const TBackgroundDat& Background) {
  const TColor c = Background.BackColor1;
  // Red sits in the lowest byte, so 0x990000 is a blue.
  Gl().ClearColor(float(c & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f, float((c >> 16) & 0xFF) / 255.0f,
                  0.0f);
  Gl().Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawBackgroundGradient(Background);
}

void DrawBackgroundGradient(const TBackgroundDat& Background) {
  const auto weights = BackgroundWeights(Background.GradientLayout, Background.GradientSteps);
  GlApi& gl = Gl();
  gl.MatrixMode(GL_MODELVIEW);
  gl.PushMatrix();
  gl.LoadIdentity();
  gl.MatrixMode(GL_PROJECTION);
  gl.PushMatrix();
  gl.LoadIdentity();
  RecBegin(GL_TRIANGLE_FAN);
  for (int k = 0; k < BackgroundVertexCount; ++k) {
    const double w = weights[k];
    RecColor(BackgroundVertexColor(Background, w));
    // A weight of 60 tilts the normal to about (0, 0.87, 0.5), still of unit length.
    const double tilt = DegToRad(w);
    if (Background.Shaded)
      RecNormal(0.0, std::sin(tilt), std::cos(tilt));
    else
      RecNormal(0.0, 0.0, 1.0);
    RecVertexV({BackgroundGrid[k][0], BackgroundGrid[k][1], 1.0});
  }
  RecEnd();
  // The projection stack is still current here, so it is popped first, then the modelview.
  gl.PopMatrix();
  gl.MatrixMode(GL_MODELVIEW);
  gl.PopMatrix();
}

}  // namespace tavrix
