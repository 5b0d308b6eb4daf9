// Rolling bearings: sizes and element counts, the rolling kinematics and the per-frame drawing of
// the four lists with the mask's passes.
#include "engine3d/jvOpenGlBearing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace tavrix {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr int PartCount = 4;  // inner ring, outer ring, element, cage

float Degrees(double Radians) { return static_cast<float>(Radians * 180.0 / Pi); }

// A one-pixel checkerboard: $AA in even rows, $55 in odd rows, four bytes a row.
constexpr std::array<std::uint8_t, 128> CheckerStipple = [] {
  std::array<std::uint8_t, 128> rows{};
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = (i / 4) % 2 == 0 ? 0xAA : 0x55;
  return rows;
}();

// Trunc kept in double: a huge limit must clamp to the cap, not become the indefinite integer.
double TruncCount(double X) { return std::trunc(X); }

void DrawPart(const TBearingData& Data, const TBearingMotion& Motion, int Part) {
  GlApi& gl = Gl();
  const GLuint base = static_cast<GLuint>(Data.ListBase);
  switch (Part) {
    case 0:
      gl.Rotatef(Degrees(Data.InnerAngle), 0.0f, 0.0f, 1.0f);
      gl.CallList(base + 0);
      break;
    case 1:
      gl.Rotatef(Degrees(Data.OuterAngle), 0.0f, 0.0f, 1.0f);
      gl.CallList(base + 1);
      break;
    case 2:
      for (int k = 0; k < Data.ElementCount; ++k) {
        const double phi = 2.0 * Pi * k / Data.ElementCount + Motion.CageAngle;
        gl.PushMatrix();
        gl.Translatef(static_cast<float>(Data.PitchRadius * std::cos(phi)),
                      static_cast<float>(Data.PitchRadius * std::sin(phi)), 0.0f);
        gl.Rotatef(Degrees(Motion.CageAngle + Motion.ElementSpin), 0.0f, 0.0f, 1.0f);
        gl.CallList(base + 2);
        gl.PopMatrix();
      }
      break;
    default:
      gl.Rotatef(Degrees(Motion.CageAngle), 0.0f, 0.0f, 1.0f);
      gl.CallList(base + 3);
      break;
  }
}

}  // namespace

int BearingElementCount(int Elements, double CountLimit, std::uint8_t Kind) {
  if (!std::isfinite(CountLimit)) return 0;
  double n = Elements;
  if (n > 1.01 * CountLimit) n = TruncCount(1.01 * CountLimit);
  if (Kind == BearingFullRollers) {
    n = TruncCount(CountLimit);
  } else if (n < 3) {
    n = TruncCount(CountLimit) - (Kind == BearingRadialBall ? 4 : 2);
  }
  return static_cast<int>(std::clamp(n, 0.0, static_cast<double>(MaxBearingElements)));
}

TBearingSizes BearingSizes(int Elements, double OuterRadius, double InnerRadius, double Width, std::uint8_t Kind) {
  TBearingSizes z;
  z.PitchRadius = (OuterRadius + InnerRadius) / 2.0;
  z.ElementRadius = (OuterRadius - InnerRadius) / (Kind == BearingRadialBall ? 3.0 : 4.0);
  const double h = z.ElementRadius / z.PitchRadius;
  z.CountLimit = 2.0 * Pi / std::acos(1.0 - 2.0 * h * h);
  z.ElementCount = BearingElementCount(Elements, z.CountLimit, Kind);
  z.OuterRadius = OuterRadius;
  z.InnerRadius = InnerRadius;
  z.Width = Width;
  if (Kind == BearingAxialBall) {
    z.Width = OuterRadius - InnerRadius;
    z.OuterRadius = z.PitchRadius + Width / 2.0;
    z.InnerRadius = z.PitchRadius - Width / 2.0;
  }
  z.Step = (z.OuterRadius - z.InnerRadius) / 12.0;
  z.Chamfer = 0.02 * z.Width;
  z.RibWidth = 0.125 * z.Width;
  z.RingDepth = z.PitchRadius - z.ElementRadius - z.InnerRadius;
  return z;
}

TBearingMotion BearingMotion(const TBearingData& Data) {
  const double Rm = Data.PitchRadius;
  const double r = Data.ElementRadius;
  const double inner = Data.InnerAngle;
  const double outer = Data.OuterAngle;
  TBearingMotion m;
  // A bearing without a pitch circle or elements has nothing to roll; its cage keeps to the mean.
  if (Data.Kind == BearingAxialBall || !(std::fabs(Rm) > 0.0)) {
    m.CageAngle = (inner + outer) / 2.0;
  } else {
    m.CageAngle = ((Rm + r) * outer + (Rm - r) * inner) / (2.0 * Rm);
  }
  if (std::fabs(r) > 0.0) m.ElementSpin = ((Rm + r) / r) * (outer - m.CageAngle);
  return m;
}

void DrawBearing(const TBearingData& Data, std::string_view Mask) {
  if (Data.ListBase <= 0 || Data.ListCount < PartCount) return;
  std::string mask(Mask);
  if (mask.size() < PartCount) mask.resize(PartCount, ' ');
  GlApi& gl = Gl();
  gl.PolygonStipple(CheckerStipple.data());
  const TBearingMotion motion = BearingMotion(Data);
  const int lastPass = mask.find('T') != std::string::npos ? 1 : 0;
  for (int pass = 0; pass <= lastPass; ++pass) {
    if (pass == 1) {
      gl.Enable(GL_BLEND);
      gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    for (int part = 0; part < PartCount; ++part) {
      const char letter = mask[part];
      if (letter == 'I' || (letter == 'T' && pass != 1)) continue;
      if (letter == 'S') gl.Enable(GL_POLYGON_STIPPLE);
      gl.PushMatrix();
      DrawPart(Data, motion, part);
      gl.PopMatrix();
      if (letter == 'S') gl.Disable(GL_POLYGON_STIPPLE);
    }
    if (pass == 1) gl.Disable(GL_BLEND);
  }
}

}  // namespace tavrix
