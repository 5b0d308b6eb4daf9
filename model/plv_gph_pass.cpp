// The drawing pass: gears with their teeth, rims, rotation markers and labels, the carriers, the
// centre-line decorations and the traced curves, walked in gear order.
//
// [SECTION] Record references and radial modulation
// [SECTION] Traced curves
// [SECTION] Carriers
// [SECTION] Toothed outline and label
// [SECTION] One gear
// [SECTION] Drawn outline geometry
// [SECTION] Decorations
// [SECTION] Top belts
// [SECTION] The pass
//
// Call flow: DrawGears → arms of layer −1 → per gear: DrawCarriers(g) → DrawGear (rim, marker,
// pockets, spokes, label) → belts of g → AddCurvePoint → (again when hatched) → decorations →
// top belts (drawn after the first gear, put back after the others) → arms, yokes, point rows →
// final DrawCarriers(0) and yokes.
//
// What the pass leaves in the model: CouplingActive, the vertices of the traced curves, and (in
// DrawArm) an arm's WebColor. A gear's pocket-band body radius is kept in a local, so the model's
// BodyRadius is never changed, not even for the time of the drawing.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "foundation/Angles.h"
#include "foundation/Numeric.h"
#include "foundation/jvCanv.h"
#include "model/plv_calc.h"
#include "model/plv_gph.h"

namespace tavrix {

namespace {

constexpr TColor kBlack = 0x000000;
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kGrey = 0x808080;
constexpr TColor kJointColor = 0x000080;
constexpr int kCurveVertexFrames = 12;  // a curve starts a new vertex on every 13th call

// [SECTION] Record references and radial modulation
// The builder keeps every reference within its array; a reference that is not is treated as none
// rather than read past the array.

int UsedCount(int Count, int Capacity) { return std::clamp(Count, 0, Capacity); }
int UsedGearCount() { return UsedCount(GearCount, MaxGears); }

bool IsGearSlot(int Index) { return Index >= 1 && Index <= MaxGears; }

const StyleRowDat& StyleRowOf(const GearDat& Gear) {
  return Gear.StyleRow >= 1 && Gear.StyleRow <= MaxStyleRows ? StyleRows[Gear.StyleRow]
                                                             : StyleRowReset;
}

const HolePitchDat* HoleCircleOf(const GearDat& Gear) {
  return Gear.HoleCircle >= 1 && Gear.HoleCircle <= MaxHolePitches ? &HolePitches[Gear.HoleCircle]
                                                                   : nullptr;
}

const RollerRingDat* RollerRingOf(const GearDat& Gear) {
  return Gear.RollerRing >= 1 && Gear.RollerRing <= MaxRollerRings ? &RollerRings[Gear.RollerRing]
                                                                   : nullptr;
}

int TracedCurveOf(int Index) {
  if (!IsGearSlot(Index)) return 0;
  const int curve = Gears[Index].TracedCurve;
  return curve >= 1 && curve <= MaxCurves ? curve : 0;
}

bool AtOrigin(double X, double Y) { return std::abs(X) < 0.001 && std::abs(Y) < 0.001; }

// wave(φ, A) = A·cos(N·(f·(spin of M) − φ)) with M = gear |Value|. Value 2 selects LobesGear2 and,
// with Follow 0, ignores gear 2's spin; a negative Value never counts as gear 2. Without a gear
// |Value| there is no wave (ShapeModulated with no modulating gear draws the plain outline).
double Wave(int Value, int Follow, double Phi, double Amplitude, const StyleRowDat& S) {
  const int m = Value < 0 ? -Value : Value;
  if (!IsGearSlot(m)) return 0;
  const int lobes = Value == 2 ? S.LobesGear2 : S.Lobes;
  const double f = Value == 2 && Follow == 0 ? 0.0 : 1.0;
  const double spin = Gears[m].SpinAngle + Gears[m].SpinOffset;
  return Amplitude * std::cos(lobes * (f * spin - Phi));
}

int FollowOf(int Value) {
  const int m = Value < 0 ? -Value : Value;
  return IsGearSlot(m) ? Gears[m].FollowGear2Spin : 0;
}

struct Point2 {
  double X = 0;
  double Y = 0;
};

Point2 Along(Point2 From, double R, double A) {
  return {From.X + R * std::sin(A), From.Y + R * std::cos(A)};
}

TPoint Device(Point2 P) { return WorldToDevice(P.X, P.Y); }

Point2 CentreOf(int Index) {
  Point2 p;
  GetGearCentre(Index, p.X, p.Y);
  return p;
}

void Line(Canvas& C, TPoint A, TPoint B) { CanvLine(C, A.X, A.Y, B.X, B.Y); }

// A count of dash periods that may come from an indefinite value, kept to int.
int PeriodCount(std::int64_t Value) {
  constexpr std::int64_t low = std::numeric_limits<int>::min(),
                         high = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(Value, low, high));
}

}  // namespace

// [SECTION] Traced curves

void AddCurvePoint(int K, double X, double Y) {
  if (K < 1 || K > MaxCurves) return;
  CurveDat& curve = Curves[K];
  if (curve.Counter < kCurveVertexFrames) {
    ++curve.Counter;
  } else {
    curve.Counter = 0;
    ++curve.Current;
    if (curve.Current > MaxCurvePoints) {
      curve.Points[1] = curve.Points[MaxCurvePoints];
      curve.Current = 2;
    }
    curve.PointCount = std::max(curve.PointCount, curve.Current);
  }
  // A Current that a definition left outside the ring has no vertex to move.
  if (curve.Current >= 1 && curve.Current <= MaxCurvePoints) curve.Points[curve.Current] = {X, Y};
}

void DrawCurve(Canvas& C, int K) {
  if (K < 1 || K > MaxCurves) return;
  const CurveDat& curve = Curves[K];
  const int count = UsedCount(curve.PointCount, MaxCurvePoints);
  const int current = UsedCount(curve.Current, count);
  C.Pen = {curve.Color, 2, TPenStyle::psSolid};
  auto vertex = [&](int i) { return WorldToDevice(curve.Points[i].X, curve.Points[i].Y); };
  // The joint from the newest vertex back to the oldest is left out.
  for (int i = 1; i < current; ++i) Line(C, vertex(i), vertex(i + 1));
  for (int i = current + 1; i < count; ++i) Line(C, vertex(i), vertex(i + 1));
  C.Pen.Width = 1;
}

void DrawCurves(Canvas& C) {
  for (int k = 1; k <= MaxCurves; ++k)
    if (Curves[k].PointCount > 0) DrawCurve(C, k);
}

// [SECTION] Carriers

bool CarrierJointShown(int Carrier, int End) {
  if (Carrier < 1 || Carrier > MaxCarriers) return false;
  const int mask = Carriers[Carrier].EndMask;
  return mask == 0 || mask == End;
}

void DrawCarrierLabel(Canvas& C, const std::string& Label, std::int32_t X, std::int32_t Y) {
  if (MenuTag(MenuItem::GearNamesItem) <= 0 || !Detailed) return;
  C.Brush.Style = TBrushStyle::bsClear;
  C.Font.Bold = true;
  C.Font.Color = kBlack;
  CanvTextOut10(C, ShiftCoordinate(X, -5LL * C.TextWidth(Label)),
                ShiftCoordinate(Y, -5LL * C.TextHeight(Label)), Label);
  C.Brush.Style = TBrushStyle::bsSolid;
}

namespace {

bool CarrierInLayer(const CarrierDat& Carrier, int Layer) {
  return Carrier.Layer == Layer || (Layer <= 0 && Carrier.Layer > GearCount);
}

void DrawCarrier(Canvas& C, int Index, bool Thick) {
  const CarrierDat& carrier = Carriers[Index];
  const Point2 a = CentreOf(carrier.GearA), b = CentreOf(carrier.GearB);
  const TPoint da = Device(a), db = Device(b);
  const int w = Thick ? carrier.LineWidth : 1;
  const bool grey = CarriersOnRequest || carrier.Color == kGrey;
  C.Pen = {grey ? kGrey : ContrastColor(), w, TPenStyle::psSolid};
  if (CarrierCount <= 50) C.Pen.Width = std::max(w, 2);
  Line(C, da, db);
  if (Thick && carrier.Color != kWhite) {
    C.Pen.Color = carrier.Color;
    C.Pen.Width = 1;
    Line(C, da, db);
  }
  // The joint circles keep the arm's unraised width: 10·w tenths.
  const std::int32_t radius = ShiftCoordinate(0, 10LL * w);
  const std::array<TPoint, 3> ends{TPoint{}, da, db};
  const std::array<int, 3> gears{0, carrier.GearA, carrier.GearB};
  for (int end = 1; end <= 2; ++end)
    if (CarrierJointShown(Index, end)) CanvCircle(C, ends[end].X, ends[end].Y, radius);
  C.Pen = {kBlack, 1, TPenStyle::psSolid};
  C.Brush = {kJointColor, TBrushStyle::bsSolid};
  for (int end = 1; end <= 2; ++end)
    if (TracedCurveOf(gears[end]) == 0 && CarrierJointShown(Index, end))
      CanvCircle(C, ends[end].X, ends[end].Y, radius);
  if (!carrier.Label.empty())
    DrawCarrierLabel(C, carrier.Label, WorldToDeviceX((a.X + b.X) / 2),
                     WorldToDeviceY((a.Y + b.Y) / 2));
}

}  // namespace

void DrawCarriers(Canvas& C, int Layer, bool Thick) {
  const bool shown = CarriersShown();
  for (int c = 1; c <= UsedCount(CarrierCount, MaxCarriers); ++c) {
    const CarrierDat& carrier = Carriers[c];
    if (carrier.GearA <= 0) continue;
    if (!shown && TracedCurveOf(carrier.GearA) == 0 && TracedCurveOf(carrier.GearB) == 0) continue;
    if (!CarrierInLayer(carrier, Layer)) continue;
    DrawCarrier(C, c, Thick);
  }
}

// [SECTION] Toothed outline and label

namespace {

using ToothSteps = std::array<double, 4>;  // the angular steps of one tooth, rad

// How far inside the root circle a disc's body piece ends, tenths of a pixel: beyond the reach of
// the hairlines along the teeth.
constexpr double kDiscMarginTenths = 30;

ToothSteps StepsOfTooth(double ToothCount, double Addendum) {
  const double q = TwoPi / ToothCount / 4;
  // Toothed belt pulleys: wide flats, steep flanks.
  if (ToothedPulleys && std::abs(Addendum - 0.15) < 0.01)
    return {1.5 * q, 0.5 * q, 1.5 * q, 0.5 * q};
  return {q, q, q, q};
}

// The inner end of a tooth's radial in direction S (sine Sin, cosine Cos): on the body radius,
// waved, or on a tabulated curve.
Point2 InnerPoint(Point2 Centre, double S, double Sin, double Cos, int M, double BodyRadius,
                  const StyleRowDat& Style) {
  double x = 0, y = 0;
  if (M == -201) {
    const int second = CurveTables.CurveGearPair[2];
    const double reference =
        IsGearSlot(second) ? Gears[second].SpinOffset + Gears[second].SpinAngle : 0.0;
    CurveTableRadius(false, x, y, S, reference);
    return {Centre.X + x, Centre.Y + y};
  }
  if (M == -202) {
    CurveTableRadius(true, x, y, S, 0);
    return {Centre.X + x, Centre.Y + y};
  }
  double r = BodyRadius;
  const int am = M < 0 ? -M : M;
  if (am > 0 && am < 100 && std::abs(BodyRadius) > 0.001)
    r += Wave(M, FollowOf(M), S, Style.BodyAmplitude, Style);
  return {Centre.X + r * Sin, Centre.Y + r * Cos};
}

// Both ends of one radial of the tooth outline, in tenths.
struct ToothVertex {
  TPoint Outer;  // on the tooth line
  TPoint Inner;  // on the body line
};

struct ToothLine {
  Point2 Centre;       // model units
  int M = 0;           // modulating gear, or a special outline below 0
  bool Waved = false;  // the tooth line follows gear M's wave
  double BodyRadius = 0;
  StyleRowDat Style;

  ToothVertex At(double S, double Radius) const {
    const double sn = std::sin(S), cs = std::cos(S);
    const double r = Waved ? Radius + Wave(M, FollowOf(M), S, Style.Amplitude, Style) : Radius;
    return {WorldToDevice(Centre.X + r * sn, Centre.Y + r * cs),
            Device(InnerPoint(Centre, S, sn, cs, M, BodyRadius, Style))};
  }
};

void DrawToothLines(Canvas& C, const TPoints50& P, int First, TColor Color, TColor Outline) {
  const bool switched = Color != Outline;
  if (switched) C.Pen.Color = Color;
  for (int i = First; i < First + 4; ++i) Line(C, P[i], P[i + 1]);
  if (switched) C.Pen.Color = Outline;
}

}  // namespace

namespace {

// A disc's teeth are wedges that all meet in its centre, and a stack of discs makes many tall thin
// wedges, each filled row by row. The same pixels come from one body polygon inside the root circle
// and short teeth outside it: the pieces share their corners, so they tile the disc as the wedges
// do, and the body sits more than a pixel inside every tooth line, so no line drawn after it
// changes. Used where a disc's wedges would be drawn: no body radius, no wave, no tabulated curve.
bool DiscTeethApply(const ToothLine& Line, int M, double BodyRadius, double Root,
                    std::int64_t Teeth) {
  return !Line.Waved && M > -201 && BodyRadius == 0 && Teeth <= CanvListCapacity - 1 &&
         Root * ViewScale > 4 * kDiscMarginTenths;
}

void DrawDiscTeeth(Canvas& C, const ToothLine& Line, const ToothSteps& Steps, double Start,
                   double Root, double Tip, std::int64_t Teeth, TColor Outline) {
  const double cut = Root - kDiscMarginTenths / ViewScale;
  // The body: the cut circle at every tooth's first radial and at the last tooth's end.
  std::vector<TPoint> body(static_cast<std::size_t>(Teeth) + 2);
  std::vector<double> starts(static_cast<std::size_t>(Teeth) + 2);
  double s = Start;
  for (std::int64_t tooth = 1; tooth <= Teeth + 1; ++tooth) {
    starts[tooth] = s;
    body[tooth] = Line.At(s, cut).Outer;
    if (tooth <= Teeth)
      for (const double step : Steps) s += step;
  }
  CanvPolygon(C, body, static_cast<int>(Teeth) + 1);
  for (std::int64_t tooth = 1; tooth <= Teeth; ++tooth) {
    TPoints50 p{};  // [1..5] the tooth line, [6..7] its foot on the cut circle
    s = starts[tooth];
    p[1] = Line.At(s, Root).Outer;
    for (int i = 2; i <= 5; ++i) {
      s += Steps[i - 2];
      p[i] = Line.At(s, i == 3 || i == 4 ? Tip : Root).Outer;
    }
    p[6] = body[tooth + 1];
    p[7] = body[tooth];
    CanvPolygonFill(C, p, 7);
    if (C.Brush.Color != Outline) DrawToothLines(C, p, 1, Outline, Outline);
  }
}

}  // namespace

void DrawToothedOutline(Canvas& C, int M, int ShapeModulated, TColor BodyLine, TColor Outline,
                        double Angle, double Module, double Addendum, double ToothCount,
                        double BodyRadius, double R, double Y, double X, const StyleRowDat& S) {
  C.Pen.Color = Outline;
  C.Pen.Width = 1;
  const int m = (M > 0 && AtOrigin(X, Y)) || M < 0 || ShapeModulated > 0 ? M : 0;
  // ShapeModulated without a modulating gear (m <= 0) has no gear to follow: the teeth stay plain.
  const ToothLine line{{X, Y}, m, m > 0, BodyRadius, S};
  const ToothSteps steps = StepsOfTooth(ToothCount, Addendum);
  const double sign = BodyRadius > R ? -1.0 : 1.0;
  const double root = R - sign * 1.25 * Addendum * Module;
  const double tip = R + sign * Addendum * Module;
  const std::int64_t teeth = Round(ToothCount);
  if (teeth < 1) return;
  double s = Angle - 2.5 * steps[0];
  if (DiscTeethApply(line, m, BodyRadius, root, teeth)) {
    DrawDiscTeeth(C, line, steps, s, root, tip, teeth, Outline);
    return;
  }
  // A tooth starts where the last one ended: its first radial is the last one's fifth.
  ToothVertex start = line.At(s, root);
  for (std::int64_t tooth = 1; tooth <= teeth; ++tooth) {
    TPoints50 p{};  // [1..5] the tooth line, [6..10] the body line back
    p[1] = start.Outer;
    p[10] = start.Inner;
    for (int i = 2; i <= 5; ++i) {
      s += steps[i - 2];
      const ToothVertex v = line.At(s, i == 3 || i == 4 ? tip : root);
      p[i] = v.Outer;
      p[11 - i] = v.Inner;
      start = v;
    }
    CanvPolygonFill(C, p, 10);
    if (C.Brush.Color != Outline) DrawToothLines(C, p, 1, Outline, Outline);
    if (BodyRadius > 0.001 && C.Brush.Color != BodyLine) DrawToothLines(C, p, 6, BodyLine, Outline);
  }
}

void DrawGearLabel(Canvas& C, std::int64_t ToothNumber, const std::string& Name, TColor SecondColor,
                   TColor NumberColor, std::int32_t X, std::int32_t Y) {
  const bool names = MenuTag(MenuItem::GearNamesItem) > 0;
  std::string text;
  if (names)
    text = Name;
  else if (NumberColor != SecondColor)
    text = Str(ToothNumber);
  C.Brush.Style = TBrushStyle::bsClear;
  C.Font.Bold = true;
  if (names || SecondColor == kWhite)
    C.Font.Color = kBlack;
  else if (SecondColor == 0x000080 || SecondColor == 0x00FFFF)
    C.Font.Color = kGrey;
  else
    C.Font.Color = ContrastColor();
  if (!text.empty())
    CanvTextOut10(C, ShiftCoordinate(X, -5LL * C.TextWidth(text)),
                  ShiftCoordinate(Y, -5LL * C.TextHeight(text)), text);
  C.Brush.Style = TBrushStyle::bsSolid;
}

// [SECTION] One gear

namespace {

// What the pass works out once per gear and shares between its steps.
struct GearTurn {
  int Index = 0;              // gear index
  int Pass = 0;               // 1, or 2 for the second drawing of a hatched gear
  StyleRowDat Style;          // the gear's style row, copied at the start of its turn
  double Theta = 0;           // direction of the centre from the parent, rad
  double Spin = 0;            // drawn rotation θs, rad
  Point2 Parent;              // parent centre P, model units
  double R = 0;               // pitch radius, model units
  double R0 = 0;              // plain pitch radius, model units
  double Sign = 1;            // +1 external, −1 internal
  bool SectionHatch = false;  // drawn hatched in this picture
};

GearTurn StartTurn(int Index) {
  const GearDat& gear = Gears[Index];
  GearTurn t;
  t.Index = Index;
  t.Style = StyleRowOf(gear);
  t.Theta = gear.PositionAngle + gear.OrbitAngle;
  t.Spin = gear.SpinOffset + gear.SpinAngle;
  t.Parent = CentreOf(gear.Parent);
  t.R = PitchRadius(gear);
  t.R0 = PlainPitchRadius(gear);
  t.Sign = t.R > gear.BodyRadius ? 1.0 : -1.0;
  t.SectionHatch = (SectionView || SectionView2) && gear.Hatched;
  return t;
}

void UseFillBrush(Canvas& C, const GearDat& Gear, const GearTurn& T) {
  C.Brush = {Gear.FillColor, TBrushStyle::bsSolid};
  if (!T.SectionHatch) return;
  C.SetBrushOrigin(4 * T.Pass, 0);
  C.Brush.Style = TBrushStyle::bsDiagCross;
}

Point2 DrawnCentre(const GearDat& Gear, const GearTurn& T) {
  double d = Gear.Distance;
  if (Gear.ModulationGear > 0 && std::abs(Gear.Distance) > 0.001 && Gear.ShapeModulated == 0)
    d += Wave(Gear.ModulationGear, Gear.FollowGear2Spin, T.Theta, T.Style.Amplitude, T.Style);
  return Along(T.Parent, d, T.Theta);
}

// The body radius while the pocket band is drawn: just past the pockets, on the gear's side.
double PocketBandRadius(const GearDat& Gear, const HolePitchDat& H, double Sign) {
  const double b0 = Gear.BodyRadius;
  double body = H.PocketDistance + Sign * (Gear.Module / 2 + H.PocketRadius);
  if (H.PocketDistance2 > 0 && H.PocketRadius2 > 0) {
    const double second = H.PocketDistance2 + Sign * (Gear.Module / 2 + H.PocketRadius2);
    if (std::abs(second - b0) > std::abs(body - b0)) body = second;
  }
  return body;
}

void DrawRim(Canvas& C, const GearDat& Gear, const GearTurn& T, Point2 Ctr, double Body,
             TColor BodyLine) {
  const int mg = Gear.ModulationGear;
  const bool rim = Body > 0.001;
  const bool toothed = rim ? Gear.TeethShown || mg > 0 || mg == -202 : Gear.TeethShown || mg > 0;
  if (toothed) {
    const double addendum = mg > 0 && !Gear.TeethShown ? 0.0 : Gear.AddendumFactor;
    DrawToothedOutline(C, mg, Gear.ShapeModulated, BodyLine, Gear.OutlineColor, T.Spin, Gear.Module,
                       addendum, Gear.ToothCount, Body, T.R, Ctr.Y, Ctr.X, T.Style);
    return;
  }
  const TPoint c = Device(Ctr);
  if (rim) {
    CanvRing(C, c.X, c.Y, DeviceLength(T.R), DeviceLength(Body), 60, Gear.OutlineColor, BodyLine);
  } else {
    C.Pen.Color = Gear.OutlineColor;
    CanvCircle(C, c.X, c.Y, DeviceLength(T.R));
  }
}

// A one-tooth-pitch sector in the second colour that shows the gear turning.
void DrawRotationMarker(Canvas& C, const GearDat& Gear, const GearTurn& T, Point2 Ctr,
                        double Body) {
  const int mg = Gear.ModulationGear;
  if (Gear.SecondColor == Gear.FillColor || mg <= -100) return;
  const bool rim = Body > 0.001;
  const double sign = rim ? T.Sign : 1.0;
  const double ri0 = Gear.TeethShown ? T.R - sign * 1.25 * Gear.AddendumFactor * Gear.Module : T.R;
  const bool centred = mg > 0 && AtOrigin(Ctr.X, Ctr.Y);
  const bool modulated = rim ? centred || (mg > -200 && mg < 0) || Gear.ShapeModulated > 0
                             : centred || Gear.ShapeModulated > 0;
  TPoints50 p{};
  for (int j = 1; j <= 2; ++j) {
    const double a = T.Spin + (j - 1.5) * TwoPi / Gear.ToothCount;
    double ri = ri0;
    double ro = Body;
    if (rim && modulated) {
      if (mg > 0) ri += Wave(mg, Gear.FollowGear2Spin, a, T.Style.Amplitude, T.Style);
      ro += Wave(mg, Gear.FollowGear2Spin, a, T.Style.BodyAmplitude, T.Style);
    } else if (!rim && modulated && mg > 0) {
      ri += Wave(mg, Gear.FollowGear2Spin, a, T.Style.Amplitude, T.Style);
    }
    const TPoint inner = Device(Along(Ctr, ri, a));
    const TPoint outer = rim ? Device(Along(Ctr, ro, a)) : Device(Ctr);
    // Order inner 1, outer 1, outer 2, inner 2.
    p[j == 1 ? 1 : 4] = inner;
    p[j == 1 ? 2 : 3] = outer;
  }
  C.Brush = {Gear.SecondColor, TBrushStyle::bsSolid};
  CanvPolygonFill(C, p, 4);
}

double LabelRadius(const GearDat& Gear, const GearTurn& T, Point2 Ctr, std::int32_t H5) {
  const double body = Gear.BodyRadius;
  const double shift = 2.0 * H5 / ViewScale;
  const double middle = (body + T.R) / 2;
  const double r0 = body < T.R ? std::max(T.R - shift, middle) : std::min(T.R + shift, middle);
  const bool shaped =
      (Gear.ModulationGear > 0 && AtOrigin(Ctr.X, Ctr.Y)) || Gear.ShapeModulated > 0;
  double r1 = r0;
  if (std::abs(r0) > 0.001 && shaped)
    r1 += Wave(Gear.ModulationGear, Gear.FollowGear2Spin, T.Spin, T.Style.BodyAmplitude, T.Style);
  const double em = (Gear.AddendumFactor < 0.15 ? 1.0 : Gear.AddendumFactor) * Gear.Module;
  switch (Gear.LabelPosition) {
    case 1: return body;
    case 2: return r0 + em;
    case 3: return (body + r0) / 2;
    case 4: return r0 + 2 * em;
    case 5: return r0 - 2 * em;
    case 6: return r0 + 3 * em;
    case 7: return r0 - 3 * em;
    case 8: return r0 + 5 * em;
    case 9: return r0 - 5 * em;
    default: return r1;
  }
}

void DrawLabel(Canvas& C, const GearDat& Gear, const GearTurn& T, Point2 Ctr, std::int32_t H5) {
  const bool wanted = MenuTag(MenuItem::NumberItem) > 0 || MenuTag(MenuItem::GearNamesItem) > 0;
  if (!wanted || Gear.FillColor == Gear.SecondColor || !Detailed) return;
  const Point2 at = Along(Ctr, LabelRadius(Gear, T, Ctr, H5), T.Spin);
  const TPoint d = Device(at);
  DrawGearLabel(C, Round(Gear.ToothCount), Gear.Name, Gear.SecondColor, Gear.NumberColor, d.X, d.Y);
}

// Body, marker, pockets, spokes and label of one gear.
void DrawGear(Canvas& C, const GearTurn& T, std::int32_t H5) {
  const GearDat& gear = Gears[T.Index];
  UseFillBrush(C, gear, T);
  const Point2 ctr = DrawnCentre(gear, T);
  const HolePitchDat* holes = HoleCircleOf(gear);
  const RollerRingDat* ring = RollerRingOf(gear);
  const double b0 = gear.BodyRadius;
  const double body = holes != nullptr ? PocketBandRadius(gear, *holes, T.Sign) : b0;
  const bool spokesFirst = ring != nullptr && body > T.R && ring->SpokesBehind;
  if (spokesFirst) DrawRollerRing(C, gear.RollerRing, ctr.X, ctr.Y, T.R, body, T.Spin);
  // A body line in the fill colour is not drawn.
  TColor bodyLine = gear.BodyLineColor;
  if (holes != nullptr || (ring != nullptr && !ring->RimLineShown)) bodyLine = gear.FillColor;
  DrawRim(C, gear, T, ctr, body, bodyLine);
  DrawRotationMarker(C, gear, T, ctr, body);
  if (holes != nullptr) {
    UseFillBrush(C, gear, T);
    const double reach = body + T.Sign * (0.25 * gear.Module + 10 / ViewScale);
    DrawHoleCircle(C, gear.HoleCircle, ctr.X, ctr.Y, reach, b0, T.Spin);
    C.Brush.Style = TBrushStyle::bsSolid;
  }
  if (ring != nullptr && !spokesFirst) {
    UseFillBrush(C, gear, T);
    DrawRollerRing(C, gear.RollerRing, ctr.X, ctr.Y, T.R, b0, T.Spin);
    C.Brush.Style = TBrushStyle::bsSolid;
  }
  DrawLabel(C, gear, T, ctr, H5);
}

}  // namespace

// [SECTION] Drawn outline geometry

Point2D DrawnCentreOf(int Index) {
  if (!IsGearSlot(Index)) return {};
  const Point2 c = DrawnCentre(Gears[Index], StartTurn(Index));
  return {c.X, c.Y};
}

double DrawnPitchRadius(int Index, double Phi) {
  if (!IsGearSlot(Index)) return 0;
  const GearDat& gear = Gears[Index];
  const GearTurn t = StartTurn(Index);
  const int mg = gear.ModulationGear;
  // Only a toothed rim follows the wave; a plain ring or circle keeps its pitch radius.
  if (mg <= 0) return t.R;
  const Point2 c = DrawnCentre(gear, t);
  if (!AtOrigin(c.X, c.Y) && gear.ShapeModulated <= 0) return t.R;
  return t.R + Wave(mg, gear.FollowGear2Spin, Phi, t.Style.Amplitude, t.Style);
}

// [SECTION] Decorations

bool DecorationShown(int Code) {
  switch (Code) {
    case 1: return true;
    case 2: return CarriersShown();
    case 3: return !CarriersShown();
    default: return false;
  }
}

namespace {

// Centre lines: the pitch circle, the orbit circle, the arm line and a line across the gear.
void DrawDecorations(Canvas& C, const GearDat& Gear, const GearTurn& T) {
  C.Brush.Style = TBrushStyle::bsClear;
  const double th = C.TextHeight("#");
  const TPoint parent = Device(T.Parent);
  const double scaled = Gear.Distance * ViewScale;
  const bool orbiting = std::abs(Gear.Distance) > 0.001;
  if (DecorationShown(Gear.Decorations[1])) {
    C.Pen.Color = Gear.ArrowColors[1];
    const TPoint c = Device(Along(T.Parent, Gear.Distance, T.Theta));
    CanvDashDotCircle(C, c.X, c.Y, DeviceLength(T.R0), -T.Spin,
                      PeriodCount(Trunc(0.1 * Pi * T.R0 * ViewScale / th) + 1));
  }
  if (DecorationShown(Gear.Decorations[2]) && orbiting) {
    C.Pen.Color = Gear.ArrowColors[2];
    CanvDashDotCircle(C, parent.X, parent.Y, DeviceLength(Gear.Distance), 0,
                      PeriodCount(Trunc(0.1 * Pi * scaled / th) + 1));
  }
  if (DecorationShown(Gear.Decorations[3]) && orbiting) {
    C.Pen.Color = Gear.ArrowColors[3];
    const double reach = Gear.Distance + T.R + Gear.AddendumFactor * Gear.Module;
    const TPoint end = Device(Along(T.Parent, reach, T.Theta));
    CanvDashDotLine(C, parent.X, parent.Y, end.X, end.Y, RoundInt(2.5 * scaled / th));
  }
  if (Gear.Decorations[4] > 0) {
    C.Pen.Color = Gear.ArrowColors[3];
    const double r = std::max(T.R, Gear.BodyRadius) + 0.5 * Gear.AddendumFactor * Gear.Module;
    const TPoint from = Device(Along(T.Parent, -r, T.Spin));
    const TPoint to = Device(Along(T.Parent, r, T.Spin));
    CanvDashDotLine(C, from.X, from.Y, to.X, to.Y, RoundInt(2.5 * r * ViewScale / th));
  }
}

void DrawBeltsOfLayer(Canvas& C, int Layer) {
  for (int b = 1; b <= UsedCount(BeltCount, MaxBelts); ++b)
    if (Belts[b].Layer == Layer) DrawBelt(C, b);
}

void DrawLinkagesAfter(Canvas& C, int Layer) {
  for (int a = 1; a <= UsedCount(ArmCount, MaxArms); ++a) DrawArm(C, a, Layer, Thick);
  for (int y = 1; y <= UsedCount(WrapCount, MaxWraps); ++y) DrawWrap(C, y, Layer, Thick);
  for (int p = 1; p <= UsedCount(PointRowCount, MaxPointRows); ++p) DrawPointRows(C, p, Layer);
}

// [SECTION] Top belts
//
// A belt whose layer is 0 or above GearCount is drawn again after every gear's turn, so that it
// ends on top of whatever the later gears paint. Each of these rounds paints the same pixels, so
// where the canvas can keep painting (Canvas::KeepPainting) the first round is drawn and kept, and
// every later round puts the kept pixels back where the turn in between has painted: the picture
// the rounds would give, with each belt drawn once. A round leaves the canvas as drawing the belts
// would: the pen solid and 1 wide (when a belt has wheels), in the colour it had, and the pen at
// the end of the last belt line. On any other canvas every round draws every top belt.
class TopBelts {
 public:
  TopBelts() {
    for (int b = 1; b <= UsedCount(BeltCount, MaxBelts); ++b) {
      if (Belts[b].Layer > 0 && Belts[b].Layer <= GearCount) continue;
      OnTop.push_back(b);
      AnyWheels = AnyWheels || BeltHasWheels(b);
    }
  }

  // The round after one gear's turn.
  void DrawRound(Canvas& C) {
    if (OnTop.empty()) return;
    if (Rounds++ == 0) {
      DrawFirstRound(C);
    } else if (Kept == nullptr) {
      DrawBelts(C);
    } else {
      Kept->Restore();
      if (AnyWheels) {
        C.Pen.Style = TPenStyle::psSolid;
        C.Pen.Width = 1;
      }
      if (PenMoved) C.MoveTo(PenPosAfter.X, PenPosAfter.Y);
    }
  }

 private:
  void DrawBelts(Canvas& C) const {
    for (const int b : OnTop) DrawBelt(C, b);
  }

  void DrawFirstRound(Canvas& C) {
    // Whether the belts move the pen at all: one with no line to draw leaves it where it was.
    const TPoint before = C.PenPosition();
    C.MoveTo(kNowhere.X, kNowhere.Y);
    Kept = C.KeepPainting([&] { DrawBelts(C); });
    PenPosAfter = C.PenPosition();
    PenMoved = !(PenPosAfter == kNowhere);
    if (!PenMoved) C.MoveTo(before.X, before.Y);
  }

  // A pen position no line of a picture ends at.
  static constexpr TPoint kNowhere{std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::min()};

  std::vector<int> OnTop;              // the top belts in drawing order
  bool AnyWheels = false;              // a top belt has two wheels, so drawing them sets the pen
  int Rounds = 0;                      // rounds drawn so far
  std::unique_ptr<KeptPainting> Kept;  // the first round, kept; null: every round draws the belts
  TPoint PenPosAfter;                  // where the first round left the pen, pixels
  bool PenMoved = false;               // the first round moved the pen
};

// [SECTION] The pass

// One gear's turn: carriers of its layer, the gear (twice when hatched), decorations and what is
// drawn after it.
void GearTurnOf(Canvas& C, int Index, bool Shown, std::int32_t H5, TopBelts& Top) {
  const GearDat& gear = Gears[Index];
  GearTurn turn = StartTurn(Index);
  const bool drawn =
      (gear.FillColor != 0 || gear.SecondColor != 0) && (Shown || !gear.IsCarrierGear);
  do {
    ++turn.Pass;
    if (Shown || CarriersOnRequest) DrawCarriers(C, Index, Thick);
    if (drawn) {
      DrawGear(C, turn, H5);
      DrawBeltsOfLayer(C, Index);
      if (gear.TracedCurve > 0) {
        const Point2 ctr = DrawnCentre(gear, turn);
        AddCurvePoint(gear.TracedCurve, ctr.X, ctr.Y);
      }
    }
  } while (turn.SectionHatch && turn.Pass <= 1);
  DrawDecorations(C, gear, turn);
  Top.DrawRound(C);
  DrawLinkagesAfter(C, Index);
  if (gear.CouplingDriver > 0) CouplingActive = true;
}

}  // namespace

void DrawGears(Canvas& C) {
  const std::int32_t h5 =
      static_cast<std::int32_t>(std::clamp(5LL * C.TextHeight("#"), 0LL, 1LL << 30));
  CouplingActive = false;
  const bool shown = CarriersShown();
  TopBelts top;
  for (int a = 1; a <= UsedCount(ArmCount, MaxArms); ++a) DrawArm(C, a, -1, Thick);
  for (int g = 1; g <= UsedGearCount(); ++g) GearTurnOf(C, g, shown, h5, top);
  if (shown || CarriersOnRequest) DrawCarriers(C, 0, Thick);
  for (int y = 1; y <= UsedCount(WrapCount, MaxWraps); ++y) DrawWrap(C, y, 0, Thick);
}

}  // namespace tavrix
