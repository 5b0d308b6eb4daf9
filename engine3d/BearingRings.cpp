// Bearing ring sections per kind, and their revolving about the axis.
#include "engine3d/BearingRings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine3d/PartParams.h"
#include "foundation/Angles.h"
#include "foundation/Numeric.h"
#include "foundation/jvColor.h"

namespace tavrix {

namespace {

// A section point in ring coordinates: U along the axis from 0 to W, V the depth into the ring from
// its seat. Reversed marks a band whose outer side looks towards the reference point.
struct TRingPoint {
  double U = 0.0;
  double V = 0.0;
  bool Reversed = false;
};
using TOutline = std::vector<TRingPoint>;

// The longest outline (the outer ring of the full-complement bearing), its reference point and the
// copy of its first point that closes it must fit the profile.
constexpr int LongestOutline = 17;
static_assert(LongestOutline + 2 <= MaxRingProfilePoints);

struct TRingValues {
  double W, a, s, c, e, r;
};

// The ball groove: an arc of radius r about the ball's centre from one shoulder to the other.
void AppendGroove(TOutline& Points, const TRingValues& x) {
  const double alpha = std::acos(std::clamp((x.r - x.s) / x.r, -1.0, 1.0));
  for (int k = 5; k >= -5; --k) {
    const double theta = k * alpha / 5.0;
    Points.push_back({x.W / 2 + x.r * std::sin(theta), x.a + x.r * (1.0 - std::cos(theta))});
  }
}

TOutline GroovedRing(const TRingValues& x) {
  TOutline p = {{x.c, 0}, {x.W - x.c, 0}, {x.W, x.c}, {x.W, x.a + x.s}};
  AppendGroove(p, x);
  p.insert(p.end(), {{0, x.a + x.s}, {0, x.c}});
  return p;
}

// Ribs at both ends: the raceway between them, the rib side walls facing the reference point.
TOutline TwoRibs(const TRingValues& x) {
  const auto [W, a, s, c, e, r] = x;
  return {{c, 0}, {W - c, 0}, {W, c}, {W, a + s}, {W - e, a + s, true}, {W - e, a}, {e, a, true}, {e, a + s},
          {0, a + s}, {0, c}};
}

// No ribs: the raceway between two low steps.
TOutline NoRibs(const TRingValues& x) {
  const auto [W, a, s, c, e, r] = x;
  return {{c, 0}, {W - c, 0}, {W, c}, {W, a - s}, {W - e / 2, a}, {e / 2, a}, {0, a - s}, {0, c}};
}

TOutline InnerOutline(std::uint8_t Kind, const TRingValues& x) {
  const auto [W, a, s, c, e, r] = x;
  switch (Kind) {
    case BearingRadialBall:
    case BearingAxialBall:
      return GroovedRing(x);
    case BearingRollerNU:
    case BearingFullRollers:
      return {{c, 0}, {W - c, 0}, {W, c}, {W, a + s}, {W - e, a + s, true}, {W - e, a}, {e / 2, a}, {0, a - s}, {0, c}};
    case BearingRollerInnerRibs:
      return TwoRibs(x);
    case BearingRollerOuterRibs:
      return NoRibs(x);
    case BearingRollerLooseRib:
      return {{e + c, 0}, {W - c, 0}, {W, c}, {W, a + s}, {W - e, a + s, true}, {W - e, a}, {e, a}, {e, c}};
    default:
      return {};
  }
}

TOutline OuterOutline(std::uint8_t Kind, const TRingValues& x) {
  const auto [W, a, s, c, e, r] = x;
  switch (Kind) {
    case BearingRadialBall:
    case BearingAxialBall:
      return GroovedRing(x);
    case BearingRollerNU:
    case BearingRollerOuterRibs:
    case BearingRollerLooseRib:
      return TwoRibs(x);
    case BearingRollerInnerRibs:
      return NoRibs(x);
    case BearingFullRollers:  // with a middle groove for the disc cage and a V notch outside
      return {{c, 0},         {W / 2 - c, 0},  {W / 2, c},      {W / 2 + c, 0},
              {W - c, 0},     {W, c},          {W, a + s},      {W - e, a + s, true},
              {W - e, a},     {W / 2 + e / 2, a, true},         {W / 2 + e / 2, a - s},
              {W / 2 - e / 2, a - s, true},    {W / 2 - e / 2, a}, {e, a, true},
              {e, a + s},     {0, a + s},      {0, c}};
    default:
      return {};
  }
}

}  // namespace

TRingProfile BearingRingProfile(TBearingRing Ring, std::uint8_t Kind, const TBearingSizes& Sizes) {
  const double W = Sizes.Width;
  const TRingValues x{W, Sizes.RingDepth, Sizes.Step, Sizes.Chamfer, Sizes.RibWidth, Sizes.ElementRadius};
  // Half-way down to the raceway. A ball groove's outermost bands, extended, pass that point of the
  // radial ball bearing (at a − 0.253·r = 0.493·a for every size), so their normals would turn into
  // the ring; a grooved ring takes its point a quarter of the way down.
  const bool grooved = Kind == BearingRadialBall || Kind == BearingAxialBall;
  TRingPoint reference{W / 2, grooved ? x.a / 4 : x.a / 2};
  TOutline outline;
  if (Ring == TBearingRing::Inner) outline = InnerOutline(Kind, x);
  if (Ring == TBearingRing::Outer) outline = OuterOutline(Kind, x);
  if (Ring == TBearingRing::LooseRib && Kind == BearingRollerLooseRib) {
    reference = {x.e / 2, x.a / 2};
    outline = {{x.c, 0}, {x.e - x.c, 0}, {x.e, x.c}, {x.e, x.a + x.s}, {x.c, x.a + x.s}, {0, x.a + x.s - x.c}, {0, x.c}};
  }
  const bool outer = Ring == TBearingRing::Outer;
  // The washers of the axial bearing stand a bearing width apart, so both grooves meet the balls,
  // which are drawn in the middle plane; that width is the radial section before the exchange.
  const double height = Sizes.OuterRadius - Sizes.InnerRadius;
  const auto place = [&](const TRingPoint& p) -> TMeridianPoint {
    if (Kind == BearingAxialBall) {
      const double radius = Sizes.PitchRadius + p.U - W / 2;
      return {radius, outer ? height / 2 - p.V : p.V - height / 2};
    }
    return {outer ? Sizes.OuterRadius - p.V : Sizes.InnerRadius + p.V, p.U - W / 2};
  };
  TRingProfile profile;
  profile.P[0] = place(reference);
  const int count = std::min<int>(static_cast<int>(outline.size()), MaxRingProfilePoints - 2);
  for (int i = 1; i <= count; ++i) {
    profile.P[i] = place(outline[i - 1]);
    profile.BandSign[i] = outline[i - 1].Reversed ? -1.0 : 1.0;
  }
  profile.Last = count;
  return profile;
}

void RevolveProfile(const TRingProfile& Profile, int Facets, TColor BodyColor, TColor MarkColor, int Pass) {
  if (Facets < 1 || Profile.Last < 2) return;
  if (MarkColor == NoPartColor) MarkColor = BodyColor;
  const TColor body = FadedColor(BodyColor, Pass);
  const TColor mark = FadedColor(MarkColor, Pass);
  RecColor(body);
  std::array<TMeridianPoint, MaxRingProfilePoints> p = Profile.P;
  std::array<double, MaxRingProfilePoints> sign = Profile.BandSign;
  int last = std::min(Profile.Last, MaxRingProfilePoints - 2);
  if (std::hypot(p[1].R - p[last].R, p[1].Z - p[last].Z) > 1e-6) p[++last] = p[1];
  const auto at = [&p](int i, double phi) { return Vec3D{p[i].R * std::cos(phi), p[i].R * std::sin(phi), p[i].Z}; };
  const double step = 2.0 * Pi / Facets;
  const int marked = RoundInt(Facets / 2.0);
  for (int i = 1; i < last; ++i) {
    RecBegin(GL_QUAD_STRIP);
    for (int j = 0; j <= Facets; ++j) {
      const double phi = j * step;
      const int sendings = j == marked || j == marked + 1 ? 2 : 1;
      for (int n = 0; n < sendings; ++n) {
        if (n == 1) RecColor(j == marked ? BlendColor(2, 4, mark, body) : body);
        RecFaceNormalScaled(at(i, phi - 0.01), at(i, phi + 0.01), at(i + 1, phi), at(0, phi), sign[i]);
        RecVertexV(at(i, phi));
        RecVertexV(at(i + 1, phi));
      }
    }
    RecEnd();
  }
}

}  // namespace tavrix
