// Linkages between the gears: cranks with connecting rods (aimed at a gear or sliding on a guide),
// slotted cross-heads on straight guides, and convex outlines through rows of points.
//
// [SECTION] Cranks and rods
// [SECTION] Crank webs
// [SECTION] Yokes
// [SECTION] Point rows
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "foundation/Angles.h"
#include "foundation/Numeric.h"
#include "foundation/jvCanv.h"
#include "foundation/jvGeo.h"
#include "foundation/jvMath.h"
#include "model/plv_gph.h"
#include "model/plv_gph_geom.h"

namespace tavrix {

using gph::Along;
using gph::Device;
using gph::Toward;

namespace {

constexpr TColor kBlack = 0x000000;
constexpr TColor kRed = 0x0000FF;
constexpr TColor kJointColor = 0x000080;
constexpr TColor kNoColor = 0xFFFFFF;

// Width of arms and yokes: 5 in pictures of 294 pixels and more, else 1. Their pens are at least
// 2 wide; joint circles and slot widths keep the unraised width.
int LinkWidth(bool Thick) { return Thick ? 5 : 1; }

// The gear's drawn rotation θs.
double DrawnSpin(const GearDat& Gear) { return Gear.SpinOffset + Gear.SpinAngle; }

// The navy joint disc, outlined in black.
void DrawJoint(Canvas& C, TPoint At, std::int32_t Radius) {
  C.Pen = {kBlack, 1, TPenStyle::psSolid};
  C.Brush = {kJointColor, TBrushStyle::bsSolid};
  gph::Circle(C, At, Radius);
}

// [SECTION] Crank webs
// The web lives in a frame whose u runs from the pin (u = 0) to the gear centre (u = CrankRadius)
// and whose v runs across; its outline and holes are arcs of 37 points in that frame.

constexpr int kWebArcPoints = 37;
constexpr int kWebArcMiddle = kWebArcPoints / 2;        // the arc's point on the web's axis
constexpr int kHoleLoopPoints = 2 * kWebArcPoints - 1;  // two half arcs sharing an end
constexpr int kOutlinePoints = 2 * kWebArcPoints;       // hub arc, then pin arc
constexpr int kWebListPoints = 2 * kOutlinePoints + 2 * kHoleLoopPoints + 8;
// 1-based point lists, slot 0 unused (one spare slot at the end).
using WebOutlinePoints = std::array<TPoint, kOutlinePoints + 2>;
using WebHolePoints = std::array<TPoint, kHoleLoopPoints + 2>;
using WebList = std::array<TPoint, kWebListPoints + 1>;

struct WebFrame {
  FloatPoint Pin;  // local (0, 0), model units
  double Cos = 1;  // of the direction from the gear centre to the pin
  double Sin = 0;

  TPoint At(double U, double V) const {
    return WorldToDevice(Pin.X - U * Cos - V * Sin, Pin.Y + V * Cos - U * Sin);
  }
};

// 37 points about (Cu, 0) with radius R over ψ = From … To: (Cu + R·sin ψ, R·cos ψ).
template <std::size_t N>
void AddWebArc(std::array<TPoint, N>& List, int& Count, const WebFrame& F, double Cu, double R,
               double From, double To) {
  for (int i = 0; i < kWebArcPoints; ++i) {
    const double psi = From + (To - From) * i / (kWebArcPoints - 1);
    if (Count + 1 < static_cast<int>(N))
      List[++Count] = F.At(Cu + R * std::sin(psi), R * std::cos(psi));
  }
}

struct WebShape {
  double Crank = 0;     // CrankRadius, model units
  double HubEnd = 0;    // rh, model units
  double PinEnd = 0;    // rp, model units
  double HubFlank = 0;  // δh, rad
  double PinFlank = 0;  // δp, rad
};

WebShape WebShapeOf(const ArmDat& Arm, const GearDat& Gear) {
  WebShape s;
  s.Crank = Arm.CrankRadius;
  s.HubEnd = Arm.HubEndRadius >= 0.1
                 ? Arm.HubEndRadius
                 : std::min(0.2 * Gear.Module * Gear.ToothCount, Arm.CrankRadius / 2);
  s.PinEnd = Arm.PinEndRadius >= 0.1 ? Arm.PinEndRadius : s.HubEnd / 2;
  // The common tangent of the two end circles.
  const double flank = s.Crank > 0.1 ? std::atan((s.HubEnd - s.PinEnd) / s.Crank) : 0.0;
  s.HubFlank = std::abs(Arm.WebAngle) > 0.001 ? Arm.WebAngle : flank;
  s.PinFlank = std::abs(Arm.WebAngle2) > 0.001 ? Arm.WebAngle2 : flank;
  return s;
}

// The outline: the hub-end arc around the far side of the hub, then the pin-end arc around the
// far side of the pin; the flanks are the joins.
int WebOutline(WebOutlinePoints& List, const WebFrame& F, const WebShape& S) {
  int count = 0;
  AddWebArc(List, count, F, S.Crank, S.HubEnd, -S.HubFlank, Pi + S.HubFlank);
  AddWebArc(List, count, F, 0, S.PinEnd, Pi + S.PinFlank, 2 * Pi - S.PinFlank);
  return count;
}

// A hole as a closed loop of two half arcs, From … Split and Split … From + 2π (split at the
// flank angles), starting and ending on the web's axis at the middle of the first.
int WebHole(WebHolePoints& List, const WebFrame& F, double Cu, double R, double From,
            double Split) {
  std::array<TPoint, 2 * kWebArcPoints + 1> loop{};
  int count = 0;
  AddWebArc(loop, count, F, Cu, R, From, Split);
  AddWebArc(loop, count, F, Cu, R, Split, From + 2 * Pi);
  // The second half's first point repeats the first half's last.
  int n = 0;
  for (int i = kWebArcMiddle + 1; i <= kWebArcPoints; ++i) List[++n] = loop[i];
  for (int i = kWebArcPoints + 2; i <= 2 * kWebArcPoints; ++i) List[++n] = loop[i];
  for (int i = 1; i <= kWebArcMiddle + 1; ++i) List[++n] = loop[i];
  return n;
}

template <std::size_t N>
void ClosedPolyline(Canvas& C, const std::array<TPoint, N>& List, int Count) {
  CanvPolyline(C, List, Count);
  if (Count > 1) gph::Line(C, List[static_cast<std::size_t>(Count)], List[1]);
}

// The web with its holes as one even-odd polygon: each hole is joined to the outline along the
// web's axis and back, so the two joins cancel and the holes stay open.
void FillWebWithHoles(Canvas& C, const WebOutlinePoints& Outline, const WebHolePoints* Bore,
                      int BoreCount, const WebHolePoints* Eye, int EyeCount) {
  WebList list{};
  int n = 0;
  auto add = [&](TPoint P) {
    if (n < kWebListPoints) list[++n] = P;
  };
  auto addHole = [&](const WebHolePoints* Hole, int Count, TPoint Back) {
    if (Hole == nullptr) return;
    for (int i = 1; i <= Count; ++i) add((*Hole)[i]);
    add(Back);
  };
  const int hubAxis = kWebArcMiddle + 1;
  const int pinAxis = kWebArcPoints + kWebArcMiddle + 1;
  add(Outline[hubAxis]);
  addHole(Bore, BoreCount, Outline[hubAxis]);
  for (int i = hubAxis + 1; i <= pinAxis; ++i) add(Outline[i]);
  addHole(Eye, EyeCount, Outline[pinAxis]);
  for (int i = pinAxis + 1; i <= kOutlinePoints; ++i) add(Outline[i]);
  for (int i = 1; i <= hubAxis; ++i) add(Outline[i]);
  CanvPolygon(C, list, n);
}

// Three dash-dot centre lines: along the web and across both ends.
void DrawWebCentreLines(Canvas& C, const ArmDat& Arm, const WebFrame& F, const WebShape& S) {
  C.Pen = {ContrastColor(), 1, TPenStyle::psSolid};
  const double over = 0.02 * S.Crank;
  const std::int32_t length = DeviceLength(S.Crank + S.HubEnd + S.PinEnd);
  const std::int32_t period = RoundInt(static_cast<double>(length) / Arm.CentreLineDashes);
  auto dashes = [&](TPoint A, TPoint B) { CanvDashDotLine(C, A.X, A.Y, B.X, B.Y, period); };
  dashes(F.At(S.Crank + S.HubEnd + over, 0), F.At(-S.PinEnd - over, 0));
  dashes(F.At(S.Crank, -(S.HubEnd + over)), F.At(S.Crank, S.HubEnd + over));
  dashes(F.At(0, -(S.PinEnd + over)), F.At(0, S.PinEnd + over));
}

// The flat link from the gear centre G to the pin; the web takes the gear's colour once.
void DrawCrankWeb(Canvas& C, ArmDat& Arm, FloatPoint G, FloatPoint Pin) {
  const GearDat& gear = Gears[Arm.Gear];
  if (Arm.WebColor == 0) Arm.WebColor = gear.FillColor;
  C.Pen = {kBlack, 1, TPenStyle::psSolid};
  C.Brush = {Arm.WebColor, TBrushStyle::bsSolid};
  const WebShape s = WebShapeOf(Arm, gear);
  const double gamma = VectorAngle(Pin.Y - G.Y, Pin.X - G.X);
  const WebFrame f{Pin, std::cos(gamma), std::sin(gamma)};
  WebOutlinePoints outline{};
  const int outlineCount = WebOutline(outline, f, s);
  const bool bore = Arm.HubBoreRadius > 0.001, eye = Arm.PinEyeRadius > 0.001;
  if (!bore && !eye) {
    CanvPolygon(C, outline, outlineCount);
    ClosedPolyline(C, outline, outlineCount);
  } else {
    WebHolePoints boreLoop{}, eyeLoop{};
    int boreCount = 0, eyeCount = 0;
    if (bore)
      boreCount = WebHole(boreLoop, f, s.Crank, Arm.HubBoreRadius, -s.HubFlank, Pi + s.HubFlank);
    if (eye)
      eyeCount = WebHole(eyeLoop, f, 0, Arm.PinEyeRadius, Pi + s.PinFlank, 2 * Pi - s.PinFlank);
    FillWebWithHoles(C, outline, bore ? &boreLoop : nullptr, boreCount, eye ? &eyeLoop : nullptr,
                     eyeCount);
    ClosedPolyline(C, outline, outlineCount);
    if (bore) CanvPolyline(C, boreLoop, boreCount);
    if (eye) CanvPolyline(C, eyeLoop, eyeCount);
  }
  if (Arm.CentreLineDashes >= 1) DrawWebCentreLines(C, Arm, f, s);
}

// [SECTION] Cranks and rods

// The arm's guide points, turned about the origin with its guide gear.
std::array<FloatPoint, 5> TurnedGuide(const ArmDat& Arm) {
  std::array<FloatPoint, 5> guide = Arm.GuidePoints;
  if (!gph::IsGearSlot(Arm.GuideGear)) return guide;
  const GearDat& g = Gears[Arm.GuideGear];
  const double phi = g.PositionAngle + g.OrbitAngle + DrawnSpin(g);
  const double c = std::cos(phi), s = std::sin(phi);
  for (int k = 1; k <= 4; ++k) {
    const FloatPoint p = guide[k];
    guide[k] = {p.X * c + p.Y * s, p.Y * c - p.X * s};
  }
  return guide;
}

// The point at distance T from G2 towards G1 on the guide.
FloatPoint GuidePointAt(FloatPoint G1, FloatPoint G2, double T) {
  const double l = gph::Distance(G1, G2);
  if (!(l > 0)) return {0, 0};
  return {G2.X + T / l * (G1.X - G2.X), G2.Y + T / l * (G1.Y - G2.Y)};
}

// Outside the box of the guide's ends (the comparisons are exact: an axis-parallel guide's box
// is a line).
bool OutsideGuideBox(FloatPoint P, FloatPoint G1, FloatPoint G2) {
  return (P.X < G1.X && P.X < G2.X) || (P.X > G1.X && P.X > G2.X) || (P.Y < G1.Y && P.Y < G2.Y) ||
         (P.Y > G1.Y && P.Y > G2.Y);
}

// The rod from the pin to the centre of the rod gear, RodLength long.
void DrawRodToGear(Canvas& C, const ArmDat& Arm, FloatPoint Pin, int W) {
  if (Arm.RodGear < 1 || Arm.RodLength <= 0.001 || !gph::IsGearSlot(Arm.RodGear)) return;
  C.Pen = {ContrastColor(), std::max(W, 2), TPenStyle::psSolid};
  const FloatPoint target = gph::GearCentre(Arm.RodGear);
  const double d = gph::Distance(Pin, target);
  const TPoint pin = Device(Pin);
  if (d > 0.001) {
    const double f = Arm.RodLength / d;
    gph::Line(C, pin, Device({Pin.X + f * (target.X - Pin.X), Pin.Y + f * (target.Y - Pin.Y)}));
  }
  const std::int32_t radius = 10 * W;
  gph::Circle(C, pin, radius);
  gph::Circle(C, pin, radius);
  DrawJoint(C, pin, radius);
}

// The rod from the pin to its end on the guide, red when the end cannot be placed.
void DrawRodOnGuide(Canvas& C, const ArmDat& Arm, const std::array<FloatPoint, 5>& Guide,
                    FloatPoint Pin, int W) {
  const bool rod = Arm.RodLength > 0.001;
  const RodEndDat end = rod ? SolveRodEnd(Guide, Pin, Arm.RodLength) : RodEndDat{Pin, true};
  C.Pen = {end.Valid ? ContrastColor() : kRed, 1, TPenStyle::psSolid};
  if (rod) {
    const TPoint g1 = Device(Guide[1]), g2 = Device(Guide[2]);
    const double l = std::hypot(static_cast<double>(g2.X) - g1.X, static_cast<double>(g2.Y) - g1.Y);
    CanvDashDotLine(C, g1.X, g1.Y, g2.X, g2.Y, RoundInt(l / 10));
  }
  C.Pen.Width = std::max(W, 2);
  const TPoint pin = Device(Pin), e = Device(end.End);
  gph::Line(C, pin, e);
  const std::int32_t radius = 10 * W;
  for (int twice = 0; twice < 2; ++twice) {
    gph::Circle(C, pin, radius);
    gph::Circle(C, e, radius);
  }
  DrawJoint(C, pin, radius);
  gph::Circle(C, e, radius);
}

// [SECTION] Yokes

struct YokeFrame {
  FloatPoint Origin;  // foot of the pin on the guide, model units
  double Cos = 1;     // of the guide direction
  double Sin = 0;

  // s along the guide, n across it.
  TPoint At(double S, double N) const {
    return WorldToDevice(Origin.X + S * Cos - N * Sin, Origin.Y + S * Sin + N * Cos);
  }
};

// The slot bar around the pin (points 1..5) and the yoke's two rods (6 → 7, 8 → 9).
TPoints50 BuildYokeShape(const WrapDat& Yoke, const YokeFrame& F, double E) {
  TPoints50 p{};
  p[1] = F.At(-E, Yoke.SlotLength1);
  p[2] = F.At(E, Yoke.SlotLength1);
  p[3] = F.At(E, -Yoke.SlotLength2);
  p[4] = F.At(-E, -Yoke.SlotLength2);
  p[5] = p[1];
  p[6] = F.At(-E, 0);
  p[7] = F.At(-Yoke.RodLength1, 0);
  p[8] = F.At(E, 0);
  p[9] = F.At(Yoke.RodLength2, 0);
  return p;
}

// Each bearing as two lines E either side of the guide, centred Offset along it from the guide
// gear's centre.
void DrawYokeBearings(Canvas& C, const WrapDat& Yoke, FloatPoint A, double H, double E) {
  const YokeFrame guide{A, std::cos(H), std::sin(H)};
  const std::array<std::array<double, 2>, 2> bearings{
      {{Yoke.Bearing1Offset, Yoke.Bearing1Length}, {Yoke.Bearing2Offset, Yoke.Bearing2Length}}};
  for (const auto& [offset, length] : bearings) {
    const double c = length / 2;
    if (!(c > 0.001)) continue;
    for (const double n : {E, -E}) gph::Line(C, guide.At(offset + c, n), guide.At(offset - c, n));
  }
}

// [SECTION] Point rows

constexpr int kWideRow = 5;    // pen width in pictures of 294 pixels and more
constexpr int kNarrowRow = 2;  // pen width in the small pictures

bool OnGear(const FloatPoint& P) { return std::abs(P.X - PointOnGearX) < 0.1; }

struct RowPoints {
  HullInput Points{};                           // 1-based device points
  std::array<bool, MaxHullInput + 1> Marked{};  // [k] Points[k] is an open mark
  int Count = 0;
};

// The block's points in device units; a point on a missing gear or at a NaN is left out.
RowPoints RowPointsOf(const PointRowDat& Row) {
  RowPoints r;
  const int count = std::clamp(Row.Count, 0, std::min(MaxPointRowPoints, MaxHullInput));
  for (int j = 1; j <= count; ++j) {
    FloatPoint p = Row.Points[j];
    if (OnGear(p)) {
      const int g = Row.PointGear[j];
      if (!gph::IsGearSlot(g)) continue;
      const GearDat& gear = Gears[g];
      p = Along(gph::GearCentre(g), PitchRadius(gear), gear.PositionAngle + gear.OrbitAngle + p.Y);
    }
    const TPoint d = Device(p);
    if (d.X == IndefiniteTenths || d.Y == IndefiniteTenths) continue;
    ++r.Count;
    r.Points[r.Count] = d;
    r.Marked[r.Count] = Row.OpenMarks[j];
  }
  return r;
}

bool IsOpenMark(const RowPoints& Row, TPoint P) {
  for (int k = 1; k <= Row.Count; ++k)
    if (Row.Marked[k] && Row.Points[k] == P) return true;
  return false;
}

// An edge whose two ends are both open marks is left out.
bool HullEdgeOpen(const RowPoints& Row, TPoint A, TPoint B) {
  return IsOpenMark(Row, A) && IsOpenMark(Row, B);
}

}  // namespace

// [SECTION] Cranks and rods

RodEndDat SolveRodEnd(const std::array<FloatPoint, 5>& Guide, FloatPoint Pin, double RodLength) {
  const FloatPoint g1 = Guide[1], g2 = Guide[2], g3 = Guide[3], g4 = Guide[4];
  FloatPoint predicted{2 * g4.X - g3.X, 2 * g4.Y - g3.Y};
  if (OutsideGuideBox(predicted, g1, g2))
    predicted = gph::Distance(predicted, g1) <= gph::Distance(predicted, g2) ? g1 : g2;
  const double d1 = gph::Distance(Pin, g1), d2 = gph::Distance(Pin, g2);
  const double l = gph::Distance(g1, g2);
  const double c = l * d2 > 0.001 ? (l * l + d2 * d2 - d1 * d1) / (2 * l * d2) : 0.0;
  const double along = d2 * c;  // the pin's foot, measured from g2 towards g1
  double h2 = RodLength * RodLength + along * along - d2 * d2;
  bool valid = true;
  if (h2 < 0) {
    h2 = 0;
    valid = false;
  }
  const double h = std::sqrt(h2);
  const FloatPoint first = GuidePointAt(g1, g2, along - h);
  const FloatPoint second = GuidePointAt(g1, g2, along + h);
  const FloatPoint end =
      gph::Distance(first, predicted) < gph::Distance(second, predicted) ? first : second;
  if (OutsideGuideBox(end, g1, g2)) valid = false;
  return {end, valid};
}

void DrawArm(Canvas& C, int Arm, int Layer, bool Thick) {
  if (Arm < 1 || Arm > MaxArms) return;
  ArmDat& arm = Arms[Arm];
  if (!gph::IsGearSlot(arm.Gear)) return;
  if (Layer != arm.Layer && !(arm.Layer == 0 && Layer == arm.Gear)) return;
  const std::array<FloatPoint, 5> guide =
      arm.RodLength > 0.001 ? TurnedGuide(arm) : arm.GuidePoints;
  const GearDat& gear = Gears[arm.Gear];
  const FloatPoint g = gph::GearCentre(arm.Gear);
  const FloatPoint pin = Along(g, arm.CrankRadius, DrawnSpin(gear) + arm.CrankAngle);
  const double r = PitchRadius(gear);
  // Only a pin outside the teeth needs a web to reach it.
  if (r > gear.BodyRadius && r - gear.AddendumFactor * gear.Module < arm.CrankRadius)
    DrawCrankWeb(C, arm, g, pin);
  const int w = LinkWidth(Thick);
  if (arm.RodGear != 0)
    DrawRodToGear(C, arm, pin, w);
  else
    DrawRodOnGuide(C, arm, guide, pin, w);
}

// [SECTION] Yokes

FloatPoint ProjectOnLine(FloatPoint B, FloatPoint A, double Angle) {
  const double f = SafeTan(Angle);
  const double x = (f * f * A.X + f * (B.Y - A.Y) + B.X) / (f * f + 1);
  return {x, A.Y + f * (x - A.X)};
}

void DrawWrap(Canvas& C, int Yoke, int Layer, bool Thick) {
  if (Yoke < 1 || Yoke > MaxWraps) return;
  const WrapDat& yoke = Wraps[Yoke];
  if (Layer != yoke.Layer && yoke.Layer > 0) return;
  const FloatPoint a = gph::GearCentre(yoke.GuideGear);
  const FloatPoint b = gph::GearCentre(yoke.PinGear);
  const double h = yoke.GuideAngle;
  const YokeFrame frame{ProjectOnLine(b, a, h), std::cos(h), std::sin(h)};
  const int w = LinkWidth(Thick);
  const double e = 15.0 * w / ViewScale;
  const TPoints50 shape = BuildYokeShape(yoke, frame, e);
  C.Pen = {yoke.Color == kNoColor ? ContrastColor() : yoke.Color, std::max(w, 2),
           TPenStyle::psSolid};
  CanvPolylineJoined(C, shape, 5);
  gph::Line(C, shape[6], shape[7]);
  gph::Line(C, shape[8], shape[9]);
  const TPoint pin = Device(b);
  gph::Circle(C, pin, 10 * w);
  DrawYokeBearings(C, yoke, a, h, e);
  C.Pen = {kBlack, 1, TPenStyle::psSolid};
  C.Brush = {yoke.PinColor, TBrushStyle::bsSolid};
  gph::Circle(C, pin, 10 * w);
}

// [SECTION] Point rows

void DrawPointRows(Canvas& C, int Block, int Layer) {
  if (Block < 1 || Block > MaxPointRows) return;
  if (Layer != std::clamp(GearCount, 0, MaxGears)) return;
  const RowPoints row = RowPointsOf(PointRows[Block]);
  HullOutput hull{};
  int hullCount = 0;
  ConvexHull(row.Points, row.Count, hull, hullCount);
  const TColor penColor = C.Pen.Color;
  C.Pen = {ContrastColor(), Thick ? kWideRow : kNarrowRow, TPenStyle::psSolid};
  for (int i = 1; i <= hullCount; ++i) {
    const TPoint a = hull[i], b = hull[i < hullCount ? i + 1 : 1];
    if (!HullEdgeOpen(row, a, b)) gph::Line(C, a, b);
  }
  C.Pen.Color = penColor;
  C.Pen.Width = 1;
}

}  // namespace tavrix
