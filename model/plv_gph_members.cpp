// Belts over two wheels, pocketed hole circles and spoked hubs: the details the drawing pass adds
// to the gears it draws.
//
// [SECTION] Belts
// [SECTION] Hole circles
// [SECTION] Spoked hubs
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "foundation/Angles.h"
#include "foundation/Numeric.h"
#include "foundation/jvCanv.h"
#include "foundation/jvMath.h"
#include "model/plv_gph.h"
#include "model/plv_gph_geom.h"

namespace tavrix {

using gph::Along;
using gph::Device;
using gph::Toward;

namespace {

constexpr double kDegree = Pi / 180;
constexpr TColor kBlack = 0x000000;
constexpr TColor kNoColor = 0xFFFFFF;

// Counts that have no array behind them are honoured up to here; a record asking for more is a
// slip of its definition, and its holes or spokes are left out rather than loop for ages.
constexpr int kMaxDrawnCount = 360;

// [SECTION] Belts

constexpr double kBeltStep = 5 * kDegree;  // arc vertices lie on this grid
constexpr int kWideBelt = 5;               // pen width in pictures of 294 pixels and more
constexpr int kNarrowBelt = 2;             // pen width in the small pictures
// ExtraSteps may push a half arc past its tangent point, but never by more than a turn.
constexpr int kMaxArcOverrun = 72;

// An interior arc vertex on the 5-degree grid, so the polyline stays steady while wheels turn.
double OnBeltGrid(double T) {
  const double steps = T / kBeltStep;
  if (!(std::abs(steps) < 1e15)) return T;  // NaN or far beyond any turn: nothing to snap
  return static_cast<double>(Round(steps)) * kBeltStep;
}

struct BeltGeometry {
  FloatPoint A;      // centre of GearA, model units
  FloatPoint B;      // centre of GearB, model units
  double RA = 0;     // pitch radius of GearA without profile shift
  double RB = 0;     // the same of GearB
  double U = 0;      // perpendicular to the line of centres, mathematical angle, rad
  double Alpha = 0;  // tilt of the straights, rad
  bool Crossed = false;
};

BeltGeometry BeltGeometryOf(const BeltDat& Belt) {
  BeltGeometry g;
  g.A = gph::GearCentre(Belt.GearA);
  g.B = gph::GearCentre(Belt.GearB);
  g.RA = PlainPitchRadius(Gears[Belt.GearA]);
  g.RB = PlainPitchRadius(Gears[Belt.GearB]);
  g.U = VectorAngle(g.B.Y - g.A.Y, g.B.X - g.A.X) + Pi / 2;
  g.Crossed = Belt.Crossed;
  const double d = gph::Distance(g.A, g.B);
  const double s = g.Crossed ? g.RA + g.RB : g.RB - g.RA;
  g.Alpha = d > 0.001 ? SafeArcSin(s / d) : 0.0;
  return g;
}

// The selected straights and both arcs in the current pen.
void DrawBeltPath(Canvas& C, const BeltDat& Belt, const BeltGeometry& G) {
  const double side = G.Crossed ? -1.0 : 1.0;
  const double up = G.U + G.Alpha, down = G.U - G.Alpha;
  if (Belt.Part != 2)
    gph::Line(C, Device(Toward(G.A, side * G.RA, up)), Device(Toward(G.B, G.RB, up)));
  if (Belt.Part != 1)
    gph::Line(C, Device(Toward(G.A, -side * G.RA, down)), Device(Toward(G.B, -G.RB, down)));
  const double alphaA = G.Crossed ? G.Alpha + Pi : G.Alpha;
  DrawBeltArc(C, Belt.Part, Belt.ExtraStepsA, 1, alphaA, G.U, G.RA, G.A.Y, G.A.X);
  DrawBeltArc(C, Belt.Part, Belt.ExtraStepsB, -1, G.Alpha, G.U, G.RB, G.B.Y, G.B.X);
}

// [SECTION] Hole circles

constexpr int kNotchPoints = 46;    // a half circle in steps of 4 degrees
constexpr int kMaxBandSteps = 180;  // arc steps of a sector spanning the whole turn
constexpr int kMaxSectorPoints = 2 * (kMaxBandSteps + 1) + 2 * kNotchPoints + 1;
using SectorPoints = std::array<TPoint, kMaxSectorPoints + 1>;  // 1-based, slot 0 unused

struct Pocket {
  double Distance = 0;  // centre of the hole from the gear centre, model units
  double Radius = 0;    // model units; 0 = the hole is left out
};

// The second pocket pair, where it is set, serves every second boundary.
Pocket PocketOf(const HolePitchDat& H, bool Second) {
  if (Second && H.PocketDistance2 > 0 && H.PocketRadius2 > 0)
    return {H.PocketDistance2, H.PocketRadius2};
  return {H.PocketDistance, H.PocketRadius};
}

struct SectorBuilder {
  FloatPoint Centre;  // gear centre, model units
  SectorPoints Points{};
  int Count = 0;

  void Add(FloatPoint P) {
    if (Count < kMaxSectorPoints) Points[++Count] = Device(P);
  }
  // Steps + 1 points at radius R, model convention, from angle From through Span.
  void Arc(double R, double From, double Span, int Steps) {
    for (int i = 0; i <= Steps; ++i) Add(Along(Centre, R, From + Span * i / Steps));
  }
  // A half circle of 46 points about the hole centre at angles Base − c·π/45, in (cos, sin).
  void Notch(const Pocket& P, double Direction, double Base) {
    const FloatPoint hole = Along(Centre, P.Distance, Direction);
    for (int c = 0; c < kNotchPoints; ++c) Add(Toward(hole, P.Radius, Base - c * Pi / 45));
  }
};

void DrawNotchLines(Canvas& C, const SectorPoints& P, int First) {
  for (int i = First; i < First + kNotchPoints - 1; ++i) gph::Line(C, P[i], P[i + 1]);
}

// One sector of the band: filled with the brush, its body arc and both half holes in black.
void DrawHoleSector(Canvas& C, int Index, const HolePitchDat& H, int T, FloatPoint Centre,
                    double R1, double R2, double Body, double Angle) {
  const double p = TwoPi / H.Positions;
  const double a0 = Angle + H.StartAngle + (T - 1) * p;
  const double w = T < H.HoleCount ? p : (H.Positions - H.HoleCount + 1) * p;
  const int v =
      static_cast<int>(std::clamp<std::int64_t>(Round(w / kDegree / 2), 3, kMaxBandSteps));
  Pocket end = PocketOf(H, T % 2 == 0);
  Pocket start = PocketOf(H, T % 2 == 1);
  if (!PocketShown(Index, T)) end.Radius = 0;
  if (!PocketShown(Index, T == 1 ? H.Positions : T - 1)) start.Radius = 0;

  SectorBuilder s{Centre};
  s.Arc(R1, a0, w, v);
  const int endNotch = s.Count + 1;
  s.Notch(end, a0 + w, -(a0 + w) - Pi / 2);
  const int outerArc = s.Count + 1;
  s.Arc(R2, a0 + w, -w, v);
  const int startNotch = s.Count + 1;
  s.Notch(start, a0, -a0 + Pi / 2);
  s.Add(Along(Centre, R1, a0));
  CanvPolygon(C, s.Points, s.Count);

  C.Pen.Color = kBlack;
  // The body radius is one of the band's two radii: its arc is already among the points.
  const int bodyArc = Body <= R1 ? 1 : outerArc;
  CanvPolyline(C, std::span<const TPoint>(s.Points).subspan(bodyArc - 1), v + 1);
  DrawNotchLines(C, s.Points, endNotch);
  DrawNotchLines(C, s.Points, startNotch);
}

// A band whose holes cannot be placed keeps the gear whole: filled, with its body line in black.
void DrawPlainBand(Canvas& C, FloatPoint Centre, double Reach, double Body) {
  const TPoint c = Device(Centre);
  const TColor reachColor = C.Brush.Color;
  if (Reach <= Body)
    CanvRing(C, c.X, c.Y, DeviceLength(Reach), DeviceLength(Body), 60, reachColor, kBlack);
  else
    CanvRing(C, c.X, c.Y, DeviceLength(Body), DeviceLength(Reach), 60, kBlack, reachColor);
}

// [SECTION] Spoked hubs

constexpr int kSpokeFillSteps = 20;  // the spoke's fill follows the rim in 20 steps

// Hub disc or ring in the brush, outlined as the record says.
void DrawHub(Canvas& C, const RollerRingDat& Q, TPoint Centre) {
  if (Q.BoreRadius < 0.01) {
    if (!Q.HubOutlined) C.Pen.Style = TPenStyle::psClear;
    gph::Circle(C, Centre, DeviceLength(Q.HubRadius));
    C.Pen.Style = TPenStyle::psSolid;
    return;
  }
  const TColor outer = Q.HubOutlined ? kBlack : C.Brush.Color;
  CanvRing(C, Centre.X, Centre.Y, DeviceLength(Q.BoreRadius), DeviceLength(Q.HubRadius), 60, kBlack,
           outer);
}

struct SpokeShape {
  double RimWidth = 0;   // angular width at the body radius, rad
  double HubWidth = 0;   // angular width at the hub, rad
  double FillOuter = 0;  // radius where the fill ends outside, a little past the rim line
  double FillInner = 0;  // radius where the fill ends inside the hub
  double OuterSpan = 0;  // angular width of the fill at FillOuter, rad
  double InnerSpan = 0;  // angular width of the fill at FillInner, rad
};

SpokeShape SpokeShapeOf(const RollerRingDat& Q, double R, double Body) {
  SpokeShape s;
  s.HubWidth = Q.SpokeWidthHub;
  s.RimWidth = Q.SpokeWidthRim;
  if (s.RimWidth < 0.001 && s.HubWidth > 0.001)
    s.RimWidth = 2 * SafeArcSin(std::sin(s.HubWidth / 2) * Q.HubRadius / Body);
  const double rimHalf = std::sin(s.RimWidth / 2) * Body;
  const double hubHalf = std::sin(s.HubWidth / 2) * Q.HubRadius;
  const double flank = std::sin(SafeArcSin((rimHalf - hubHalf) / (Body - Q.HubRadius)));
  s.FillOuter = std::min(1.05 * Body, (R + Body) / 2);
  s.FillInner = std::max(0.9 * Q.HubRadius, (Q.HubRadius + Q.BoreRadius) / 2);
  s.OuterSpan = 2 * SafeArcSin((rimHalf + flank * (s.FillOuter - Body)) / s.FillOuter);
  s.InnerSpan = 2 * SafeArcSin((hubHalf - flank * (Q.HubRadius - s.FillInner)) / s.FillInner);
  return s;
}

void DrawSpoke(Canvas& C, const RollerRingDat& Q, const SpokeShape& S, FloatPoint Centre,
               double Body, double Direction) {
  TPoints50 fill{};
  for (int i = 0; i <= kSpokeFillSteps; ++i) {
    const double a = Direction - (0.5 - static_cast<double>(i) / kSpokeFillSteps) * S.OuterSpan;
    fill[i + 1] = Device(Along(Centre, S.FillOuter, a));
  }
  fill[22] = Device(Along(Centre, S.FillInner, Direction + S.InnerSpan / 2));
  fill[23] = Device(Along(Centre, S.FillInner, Direction - S.InnerSpan / 2));
  fill[24] = fill[1];
  CanvPolygonFill(C, fill, 24);
  for (const double side : {-0.5, 0.5})
    gph::Line(C, Device(Along(Centre, Body, Direction + side * S.RimWidth)),
              Device(Along(Centre, Q.HubRadius, Direction + side * S.HubWidth)));
}

}  // namespace

// [SECTION] Belts

void DrawBeltArc(Canvas& C, int Part, int ExtraSteps, double Side, double Alpha, double Start,
                 double Radius, double Y, double X) {
  const double span = Side * Pi - 2 * Alpha;
  if (!std::isfinite(span)) return;
  const std::int64_t n = Trunc(std::abs(span) * 0.999 / kBeltStep) + 1;
  const double step = span / static_cast<double>(n);
  const double t0 = Start + Alpha;
  const std::int64_t half = Round(static_cast<double>(n) / 2);
  std::int64_t first = 0, last = n;
  if (Part == 1) last = half + ExtraSteps;
  if (Part == 2) first = half - ExtraSteps;
  first = std::max<std::int64_t>(first, -kMaxArcOverrun);
  last = std::min<std::int64_t>(last, n + kMaxArcOverrun);
  const FloatPoint centre{X, Y};
  TPoint previous{};
  for (std::int64_t i = first; i <= last; ++i) {
    double t = t0 + static_cast<double>(i) * step;
    if (i > first && i < last) t = OnBeltGrid(t);
    const TPoint p = Device(Toward(centre, Radius, t));
    if (i > first) gph::Line(C, previous, p);
    previous = p;
  }
}

bool BeltHasWheels(int Belt) {
  if (Belt < 1 || Belt > MaxBelts) return false;
  return gph::IsGearSlot(Belts[Belt].GearA) && gph::IsGearSlot(Belts[Belt].GearB);
}

void DrawBelt(Canvas& C, int Belt) {
  if (!BeltHasWheels(Belt)) return;
  const BeltDat& belt = Belts[Belt];
  const BeltGeometry g = BeltGeometryOf(belt);
  const TColor penColor = C.Pen.Color;
  C.Pen = {ContrastColor(), Thick ? kWideBelt : kNarrowBelt, TPenStyle::psSolid};
  DrawBeltPath(C, belt, g);
  if (belt.Color != kNoColor) {
    C.Pen.Color = belt.Color;
    C.Pen.Width = 1;
    DrawBeltPath(C, belt, g);
  }
  C.Pen.Color = penColor;
  C.Pen.Width = 1;
}

// [SECTION] Hole circles

bool PocketShown(int Index, int K) {
  if (Index < 1 || Index > MaxHolePitches) return true;
  const HolePitchDat& h = HolePitches[Index];
  const auto length = static_cast<std::int64_t>(h.Pattern.size());
  // A boundary past the pattern's end (the last one, when Positions exceeds it) has no letter.
  if (length < h.HoleCount || K < 1 || K > length) return true;
  const char c = h.Pattern[static_cast<std::size_t>(K - 1)];
  return c != 'x' && c != 'X';
}

void DrawHoleCircle(Canvas& C, int Index, double X, double Y, double Reach, double Body,
                    double Angle) {
  if (Index < 1 || Index > MaxHolePitches) return;
  HolePitchDat h = HolePitches[Index];
  if (h.HoleCount < 1) return;
  const FloatPoint centre{X, Y};
  if (h.Positions < 1 || h.Positions > kMaxDrawnCount) {
    DrawPlainBand(C, centre, Reach, Body);
    return;
  }
  // More sectors than positions would wind past a full turn.
  h.HoleCount = std::min(h.HoleCount, h.Positions);
  const double r1 = std::min(Reach, Body), r2 = std::max(Reach, Body);
  for (int t = 1; t <= h.HoleCount; ++t)
    DrawHoleSector(C, Index, h, t, centre, r1, r2, Body, Angle);
}

// [SECTION] Spoked hubs

void DrawRollerRing(Canvas& C, int Index, double X, double Y, double R, double BodyRadius,
                    double Angle) {
  if (Index < 1 || Index > MaxRollerRings) return;
  const RollerRingDat& q = RollerRings[Index];
  const double body = std::max(BodyRadius, 0.001);
  const FloatPoint centre{X, Y};
  const TColor brushColor = C.Brush.Color;
  if (q.SpokeColor != 0) C.Brush.Color = q.SpokeColor;
  DrawHub(C, q, Device(centre));
  // A hub that reaches the body line leaves no room for spokes (and no flank to work out).
  const bool spokes =
      std::abs(body - q.HubRadius) > 0.001 && q.SpokeCount >= 1 && q.SpokeCount <= kMaxDrawnCount;
  if (spokes) {
    const SpokeShape shape = SpokeShapeOf(q, R, body);
    for (int k = 1; k <= q.SpokeCount; ++k)
      DrawSpoke(C, q, shape, centre, body, Angle + q.SpokeAngle + (k - 1) * TwoPi / q.SpokeCount);
  }
  C.Brush.Color = brushColor;
}

}  // namespace tavrix
