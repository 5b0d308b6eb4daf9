// Rolling bearings: sizes and element counts, the four lists compiled per pass, the rolling
// kinematics and the per-frame drawing of the lists with the mask's passes.
#include "engine3d/jvOpenGlBearing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine3d/BearingCages.h"
#include "engine3d/BearingRings.h"
#include "engine3d/PartParams.h"
#include "engine3d/Shafts.h"
#include "engine3d/jvOpenGL.h"
#include "foundation/Angles.h"

namespace tavrix {

namespace {

// Derives a bearing's sizes, compiles its four parts into consecutive display lists and replays
// them at angles worked out from the two ring angles. BuildBearingLists runs BuildPart for each
// part and pass and leaves in TBearingData what DrawBearing and BearingMotion need later. The part
// number 0 to 3 ties both halves together: it picks the case in BuildPart and in DrawPart, the
// offset from ListBase and the letter in the mask, so all four must keep the same order.
constexpr int PartCount = 4;  // inner ring, outer ring, element, cage

// A one-pixel checkerboard: $AA in even rows, $55 in odd rows, four bytes a row.
constexpr std::array<std::uint8_t, 128> CheckerStipple = [] {
  std::array<std::uint8_t, 128> rows{};
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = (i / 4) % 2 == 0 ? 0xAA : 0x55;
  return rows;
}();

// Trunc kept in double: a huge limit must clamp to the cap, not become the indefinite integer.
double TruncCount(double X) { return std::trunc(X); }

// Leaves the modelview turned for the rings and the cage, so the caller must wrap each call in
// PushMatrix and PopMatrix.
void DrawPart(const TBearingData& Data, const TBearingMotion& Motion, int Part) {
  GlApi& gl = Gl();
  const GLuint base = static_cast<GLuint>(Data.ListBase);
  switch (Part) {
    case 0:
      gl.Rotatef(static_cast<float>(RadToDeg(Data.InnerAngle)), 0.0f, 0.0f, 1.0f);
      gl.CallList(base + 0);
      break;
    case 1:
      gl.Rotatef(static_cast<float>(RadToDeg(Data.OuterAngle)), 0.0f, 0.0f, 1.0f);
      gl.CallList(base + 1);
      break;
    case 2:
      for (int k = 0; k < Data.ElementCount; ++k) {
        // Elements are spaced evenly and orbit with the cage: with 8 elements, k = 2 sits a
        // quarter turn ahead of the cage angle.
        const double phi = 2.0 * Pi * k / Data.ElementCount + Motion.CageAngle;
        gl.PushMatrix();
        gl.Translatef(static_cast<float>(Data.PitchRadius * std::cos(phi)),
                      static_cast<float>(Data.PitchRadius * std::sin(phi)), 0.0f);
        // ElementSpin is relative to the cage, so the cage angle is added to get the full turn.
        // Being issued after the translation, the rotation acts about the element's own axis.
        gl.Rotatef(static_cast<float>(RadToDeg(Motion.CageAngle + Motion.ElementSpin)), 0.0f, 0.0f, 1.0f);
        gl.CallList(base + 2);
        gl.PopMatrix();
      }
      break;
    default:
      gl.Rotatef(static_cast<float>(RadToDeg(Motion.CageAngle)), 0.0f, 0.0f, 1.0f);
      gl.CallList(base + 3);
      break;
  }
}

struct TBearingColors {
  TColor OuterRing, InnerRing, Element, Cage, Mark;
};

// The loose rib is compiled into the same list as the inner ring and so turns with it, but it
// takes the cage's colour.
void BuildInnerRing(const TBearingSizes& Sizes, std::uint8_t Kind, int Facets, const TBearingColors& C, int Pass) {
  RevolveProfile(BearingRingProfile(TBearingRing::Inner, Kind, Sizes), Facets, C.InnerRing, C.Mark, Pass);
  if (Kind == BearingRollerLooseRib)
    RevolveProfile(BearingRingProfile(TBearingRing::LooseRib, Kind, Sizes), Facets, C.Cage, C.Mark, Pass);
}

// One element about the origin, its axis along z: a ball, or a roller as long as the raceway
// between the ribs.
void BuildElement(const TBearingSizes& Sizes, std::uint8_t Kind, const TBearingColors& C, int Pass) {
  const TColor element = FadedColor(C.Element, Pass);
  if (Kind == BearingRadialBall || Kind == BearingAxialBall) {
    RecColor(element);
    Gl().Sphere(Sizes.ElementRadius, 18, 18);
    return;
  }
  // The chamfers go through the shared ChamferSizes array, so they must be set before DrawShaft4
  // is called with the options naming them. A width of 20 gives chamfers of 0.4 and a roller 15
  // long.
  ChamferSizes[1] = 0.02 * Sizes.Width;
  ChamferSizes[2] = 0.02 * Sizes.Width;
  // "No mark" is tested before fading: a faded sentinel would draw a stripe in the outline pass.
  const TColor stripe = C.Mark == NoPartColor ? NoPartColor : FadedColor(C.Mark, Pass);
  DrawShaft4(36, element, element, Sizes.ElementRadius, Sizes.Width - 2.0 * Sizes.RibWidth, element, stripe,
             "Chamfer1, Chamfer2");
}

void BuildPart(int Part, const TBearingSizes& Sizes, std::uint8_t Kind, int Facets, const TBearingColors& C, int Pass) {
  switch (Part) {
    case 0:
      BuildInnerRing(Sizes, Kind, Facets, C, Pass);
      break;
    case 1:
      RevolveProfile(BearingRingProfile(TBearingRing::Outer, Kind, Sizes), Facets, C.OuterRing, C.Mark, Pass);
      break;
    case 2:
      BuildElement(Sizes, Kind, C, Pass);
      break;
    default:
      BuildBearingCage(Sizes, Kind, Facets, C.Cage, Pass);
      break;
  }
}

}  // namespace

void BuildBearingLists(TBearingData& Data, int Elements, int Facets, double OuterRadius, double InnerRadius,
                       double Width, TColor OuterRingColor, TColor InnerRingColor, TColor ElementColor,
                       TColor CageColor, TColor MarkColor, std::uint8_t Kind, std::uint8_t FirstPass,
                       std::string_view Options) {
  const TBearingSizes sizes = BearingSizes(Elements, OuterRadius, InnerRadius, Width, Kind);
  const TBearingColors colors{OuterRingColor, InnerRingColor, ElementColor, CageColor, MarkColor};
  const int facets = std::clamp(Facets, 0, MaxCageFacets);
  // Old lists go first: if GenLists then returns 0, the record is already empty and DrawBearing
  // returns at once.
  DeleteBearingLists(Data);
  GlApi& gl = Gl();
  // GL_COMPILE_AND_EXECUTE also runs the commands now, so the caller's modelview is kept aside
  // until all lists are done.
  gl.PushMatrix();
  const GLuint base = gl.GenLists(PartCount);
  if (base != 0) {
    Data.ListBase = static_cast<GLint>(base);
    Data.ListCount = PartCount;
    for (int part = 0; part < PartCount; ++part) {
      gl.NewList(base + part, GL_COMPILE_AND_EXECUTE);
      // Both passes land in the same list. With FirstPass above 1 the loop body never runs, yet
      // four empty lists still exist and count as built.
      for (int pass = FirstPass; pass <= 1; ++pass) {
        RecFillMode(pass);
        BuildPart(part, sizes, Kind, facets, colors, pass);
      }
      gl.EndList();
    }
  }
  gl.PopMatrix();
  Data.ElementCount = sizes.ElementCount;
  Data.OuterRadius = OuterRadius;
  Data.InnerRadius = InnerRadius;
  Data.Width = Width;
  Data.PitchRadius = sizes.PitchRadius;
  Data.ElementRadius = sizes.ElementRadius;
  // A rebuild returns both rings to zero, so the owner has to write its angles again afterwards.
  Data.InnerAngle = 0.0;
  Data.OuterAngle = 0.0;
  Data.Options = Options;
  Data.Kind = Kind;
}

void DeleteBearingLists(TBearingData& Data) {
  if (Data.ListBase > 0 && Data.ListCount > 0) Gl().DeleteLists(static_cast<GLuint>(Data.ListBase), Data.ListCount);
  Data.ListBase = 0;
  Data.ListCount = 0;
}

// The upper limit is applied before the minimum, so a cut count can still fall into the default.
// With L = 12.4, asking for 20 gives 12; asking for 0 gives 8 radial balls or 10 rollers. With L =
// 2, asking for 20 gives 2, then 0.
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
  // The arccosine is the angle at the axis between two touching neighbours. Radii 50 and 20 for a
  // radial ball give Rm = 35, r = 10 and L ≈ 10.84. Equal radii make L infinite and a zero pitch
  // radius makes it NaN; both end as a count of 0.
  z.CountLimit = 2.0 * Pi / std::acos(1.0 - 2.0 * h * h);
  z.ElementCount = BearingElementCount(Elements, z.CountLimit, Kind);
  z.OuterRadius = OuterRadius;
  z.InnerRadius = InnerRadius;
  z.Width = Width;
  if (Kind == BearingAxialBall) {
    // The exchange has to precede the lines below, which derive ribs and chamfers from the swapped
    // sizes. Radii 50 and 30 with width 12 become width 20 and radii 46 and 34.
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
    // With Rm = 35, r = 10, the inner ring at 1 and the outer at 0, the cage stands at 25/70 ≈
    // 0.357 and the spin is 4.5 · (0 − 0.357) ≈ −1.607. Rings turned equally carry the cage along
    // with no spin.
    m.CageAngle = ((Rm + r) * outer + (Rm - r) * inner) / (2.0 * Rm);
  }
  if (std::fabs(r) > 0.0) m.ElementSpin = ((Rm + r) / r) * (outer - m.CageAngle);
  return m;
}

void DrawBearing(const TBearingData& Data, std::string_view Mask) {
  if (Data.ListBase <= 0 || Data.ListCount < PartCount) return;
  std::string mask(Mask);
  // Padding makes mask[part] valid for every part; a blank matches no letter and draws plainly.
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
      // With "T" for the inner ring alone, pass 0 draws the other three parts and pass 1 draws all
      // four with blending on.
      if (letter == 'I' || (letter == 'T' && pass != 1)) continue;
      if (letter == 'S') gl.Enable(GL_POLYGON_STIPPLE);
      gl.PushMatrix();
      DrawPart(Data, motion, part);
      gl.PopMatrix();
      // Stippling is switched off per part, or it would spread to the parts that follow.
      if (letter == 'S') gl.Disable(GL_POLYGON_STIPPLE);
    }
    if (pass == 1) gl.Disable(GL_BLEND);
  }
}

}  // namespace tavrix
