// The renderer frame: the view of the model, background and frame, title lines, the catalogue
// position and the Wolf symbol, and DrawGearTrain that runs them around the drawing pass.
//
// [SECTION] Per-call view state and device coordinates
// [SECTION] View fitting
// [SECTION] Background, frame and display rules
// [SECTION] Captions
// [SECTION] Wolf symbol
// [SECTION] DrawGearTrain
#include "model/plv_gph.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "foundation/Angles.h"
#include "foundation/Numeric.h"
#include "foundation/jvCanv.h"
#include "model/plv_calc.h"

namespace tavrix {

// [SECTION] Per-call view state and device coordinates

ViewExtentsDat ViewExtents;
double ViewScale;
ViewOffsetDat ViewOffset;
PictureDat Picture;
bool Detailed;
bool Thick;

namespace {

constexpr TColor kBlack = 0x000000;
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kGrey = 0x808080;
// ComputeView starts with the minima at +1,000,000 and the maxima at -1,000,000, an inverted box,
// so the first point given to Widen replaces all four limits.
constexpr double kFarAway = 1'000'000.0;  // model units: the empty extents

// A sum of two 32-bit values kept in 64 bits and handed on only when it fits.
std::int32_t ToInt32(std::int64_t Value) {
  // IndefiniteTenths is the smallest 32-bit value itself, so a sum that lands exactly on it counts
  // as out of range too and can't pass for a coordinate.
  if (Value <= IndefiniteTenths || Value > std::numeric_limits<std::int32_t>::max())
    return IndefiniteTenths;
  return static_cast<std::int32_t>(Value);
}

int UsedCount(int Count, int Capacity) { return std::clamp(Count, 0, Capacity); }

}  // namespace

std::int32_t ShiftCoordinate(std::int32_t Value, std::int64_t Offset) {
  // Tested before the addition: the smallest 32-bit value plus a positive offset fits 32 bits
  // again and would be drawn as an ordinary, far-off point.
  if (Value == IndefiniteTenths) return IndefiniteTenths;
  return ToInt32(static_cast<std::int64_t>(Value) + Offset);
}

std::int32_t DeviceLength(double L) { return RoundInt(L * ViewScale); }

std::int32_t WorldToDeviceX(double X) {
  // Rounding comes before the picture's offset is added, so moving the picture by whole pixels
  // shifts each point by exact tens and never changes the shape of the drawing.
  return ShiftCoordinate(RoundInt((X - ViewExtents.XMin) * ViewScale + ViewOffset.X),
                         10LL * Picture.Left);
}

std::int32_t WorldToDeviceY(double Y) {
  return ShiftCoordinate(RoundInt((Y - ViewExtents.YMin) * ViewScale + ViewOffset.Y),
                         10LL * Picture.Top);
}

TPoint WorldToDevice(double X, double Y) { return {WorldToDeviceX(X), WorldToDeviceY(Y)}; }

int MenuTag(MenuItem Item) { return MainForm != nullptr ? MainForm->ItemTag(Item) : 0; }

// [SECTION] View fitting

namespace {

// NaN fails both comparisons, so a NaN position leaves the extents alone.
void Widen(double X, double Y) {
  // Four independent tests, not else-ifs: on the inverted starting box one point has to set both
  // the minimum and the maximum.
  if (X < ViewExtents.XMin) ViewExtents.XMin = X;
  if (X > ViewExtents.XMax) ViewExtents.XMax = X;
  if (Y < ViewExtents.YMin) ViewExtents.YMin = Y;
  if (Y > ViewExtents.YMax) ViewExtents.YMax = Y;
}

void WidenAround(double X, double Y, double R) {
  Widen(X - R, Y - R);
  Widen(X + R, Y + R);
}

// Racks (2000 teeth and more) stay out; a gear's own orbit does not move the view.
void WidenByGears() {
  for (int k = 1; k <= UsedCount(GearCount, MaxGears); ++k) {
    const GearDat& gear = Gears[k];
    if (!(gear.ToothCount < 2000)) continue;
    // Teeth reach beyond the pitch circle only when they are drawn. With module 0.1, 20 teeth, no
    // profile shift and addendum factor 1, r is 1.0 without teeth and 1.1 with them.
    double r = PitchRadius(gear);
    if (gear.TeethShown) r += gear.AddendumFactor * gear.Module;
    double x = 0, y = 0;
    // Asking for the parent's centre and adding the gear's own offset here leaves OrbitAngle out
    // of the last step; GetGearCentre on the gear itself would include it. The parents' orbits
    // still count.
    GetGearCentre(gear.Parent, x, y);
    x += gear.Distance * std::sin(gear.PositionAngle);
    y += gear.Distance * std::cos(gear.PositionAngle);
    WidenAround(x, y, r);
    if (gear.BodyRadius > 0.001) WidenAround(x, y, gear.BodyRadius);
  }
}

// Mirrors the larger reach on each axis, then gives both axes the larger of the two. X -3..5 and Y
// -2..1 become -5..5 and -2..2, and finally -5..5 for both.
void MakeSymmetricSquare() {
  ViewExtentsDat& e = ViewExtents;
  if (-e.XMin >= e.XMax)
    e.XMax = -e.XMin;
  else
    e.XMin = -e.XMax;
  if (-e.YMin >= e.YMax)
    e.YMax = -e.YMin;
  else
    e.YMin = -e.YMax;
  const double high = e.XMax > e.YMax ? e.XMax : e.YMax;
  const double low = e.XMin < e.YMin ? e.XMin : e.YMin;
  e.XMax = e.YMax = high;
  e.XMin = e.YMin = low;
}

// The factor 1.05 scales the guide points away from the origin, as room beyond the guide's ends:
// (2, -1) counts as (2.1, -1.05).
void WidenByArmGuides() {
  for (int a = 1; a <= UsedCount(ArmCount, MaxArms); ++a) {
    if (Arms[a].Gear <= 0) continue;
    for (int k = 1; k <= 2; ++k)
      Widen(1.05 * Arms[a].GuidePoints[k].X, 1.05 * Arms[a].GuidePoints[k].Y);
  }
}

}  // namespace

void ComputeView(int Width, int Height, bool Wolf) {
  ViewExtents = {kFarAway, -kFarAway, kFarAway, -kFarAway};
  if (Wolf) {
    ViewExtents = {-2.5, 2.5, -2.5, 2.5};
  } else {
    WidenByGears();
    if (CentreOnOrigin) MakeSymmetricSquare();
    // Runs after the squaring, so a guide that reaches outside the square can make a centred view
    // lopsided again.
    WidenByArmGuides();
  }
  const ViewExtentsDat& e = ViewExtents;
  // 9.8 is ten device units per pixel less a 2 % margin, and the smaller scale fits both axes. A
  // 500 × 400 Wolf picture has sx = 980 and sy = 784, so ViewScale is 784 and the offsets are 540
  // and 40.
  const double sx = Width * 9.8 / (e.XMax - e.XMin);
  const double sy = Height * 9.8 / (e.YMax - e.YMin);
  ViewScale = sx < sy ? sx : sy;
  ViewOffset.X = (10.0 * Width - (e.XMax - e.XMin) * ViewScale) / 2;
  ViewOffset.Y = (10.0 * Height - (e.YMax - e.YMin) * ViewScale) / 2;
}

// [SECTION] Background, frame and display rules

void DrawPictureBackground(Canvas& C, const TRect& Rect, bool Wolf) {
  // Later assignments override earlier ones, so white wins for the Wolf symbol whatever the model
  // slot holds.
  C.Brush.Style = TBrushStyle::bsSolid;
  C.Brush.Color = BackgroundColor;
  if (ModelId[SlotA] > 0 && BackgroundColor != kWhite) C.Brush.Color = ModelBackgroundColors[0];
  if (Wolf) C.Brush.Color = kWhite;
  if (!GradientBackground) {
    CanvFillRect(C, Rect);
    return;
  }
  // A white background gives two equal colours. Otherwise the gradient runs from the background
  // colour to the model colour, or, when the brush already holds another colour, from that one to
  // the background colour.
  const TColor c1 = C.Brush.Color;
  TColor c2 = BackgroundColor;
  if (BackgroundColor == kWhite)
    c2 = c1;
  else if (c1 == BackgroundColor)
    c2 = ModelBackgroundColors[0];
  const std::int64_t bands = static_cast<std::int64_t>(Rect.Bottom) - Rect.Top;
  CanvGradientRect(C, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, c1, c2, kBlack, true, false,
                   ToInt32(std::max<std::int64_t>(bands, 0)));
}

void DrawFrame(Canvas& C, const TRect& Rect) {
  C.Pen = {kBlack, 1, TPenStyle::psSolid};
  CanvRectangle(C, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
  if (ModelId[SlotA] <= 0) return;
  C.Pen.Color = kGrey;
  CanvRectangle(C, ShiftCoordinate(Rect.Left, 1), ShiftCoordinate(Rect.Top, 1),
                ShiftCoordinate(Rect.Right, -1), ShiftCoordinate(Rect.Bottom, -1));
}

TColor ContrastColor() { return BackgroundColor == kWhite ? 0xC0C0C0 : kWhite; }

bool CarriersShown() {
  // A positive menu tag shows the carriers at any size. Without it they appear only in pictures
  // that are not Detailed, so the answer depends on the flag DrawGearTrain set for the current
  // call.
  if (MenuTag(MenuItem::CarrierItem) > 0) return true;
  return !Detailed && !CarriersOnRequest;
}

// [SECTION] Captions

namespace {

void UseCaptionFont(Canvas& C) {
  C.Brush.Style = TBrushStyle::bsClear;
  C.Font.Bold = true;
  C.Font.Color = kBlack;
}

// The letter of a variant, as the single-byte character code it makes, written as UTF-8 so that
// even a variant far outside the entry gives valid text.
std::string VariantLetter(const CatalogueEntry& Entry, int Variant) {
  if (Entry.FirstVariant >= Entry.LastVariant) return {};
  // The first variant gets 'a': with FirstVariant 1, variant 2 gives 'b'. The mask keeps the code
  // in 0..255 even when Variant lies below FirstVariant.
  const std::int64_t code = ('a' + static_cast<std::int64_t>(Variant) - Entry.FirstVariant) & 0xFF;
  if (code < 0x80) return std::string(1, static_cast<char>(code));
  // Codes from 0x80 up need two bytes: 0xE4 becomes 0xC3 0xA4.
  return {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
}

}  // namespace

void DrawTitleLines(Canvas& C) {
  if (TitleLines[0].empty() && TitleLines[1].empty()) return;
  UseCaptionFont(C);
  // Half a text height serves as the margin, and twice it as the line advance. An empty line is
  // skipped without advancing, so the next one moves up.
  const int h = RoundInt(C.TextHeight("#") / 2.0);
  const std::int64_t x = static_cast<std::int64_t>(Picture.Left) + h;
  std::int64_t y = static_cast<std::int64_t>(Picture.Top) + h;
  for (int line = 0; line < TitleLineCount; ++line) {
    const std::string& text = TitleLines[line];
    if (text.empty()) continue;
    // Nothing in the loop sets Bold again, so once a line has switched it off the following lines
    // are plain too.
    if (line == 1 || C.TextWidth(text) + x > Picture.Width) C.Font.Bold = false;
    CanvTextOut(C, ToInt32(x), ToInt32(y), text);
    y += 2 * h;
  }
}

void DrawCataloguePosition(Canvas& C, int Entry, int Variant, int Count) {
  std::string letter;
  // The entry comes from the window's menu tag; outside the catalogue it has no variants.
  if (Entry >= 0 && Entry <= MaxCatalogueEntries) letter = VariantLetter(Catalogue[Entry], Variant);
  const std::string text = Str(std::int64_t{Entry}) + letter + "/" + Str(std::int64_t{Count});
  // Needed again here because DrawTitleLines may have left the font plain, and it must precede the
  // measuring since bold text is wider.
  UseCaptionFont(C);
  const int h = RoundInt(C.TextHeight(text) / 2.0);
  const std::int64_t x =
      static_cast<std::int64_t>(Picture.Left) + Picture.Width - C.TextWidth(text) - h;
  // The text is about 2h high, so starting 3h above the bottom edge leaves a margin of h, the same
  // as on the right.
  const std::int64_t y = static_cast<std::int64_t>(Picture.Top) + Picture.Height - 3LL * h;
  CanvTextOut(C, ToInt32(x), ToInt32(y), text);
}

// [SECTION] Wolf symbol

namespace {

constexpr double kDegree = Pi / 180;
constexpr double kShaftOuter = 1.45;   // model units
constexpr double kBarHalf = 0.2;       // half length of the end bar
constexpr double kHatchLength = 0.18;  // 0.9 of the half bar
constexpr double kNameGap = 0.09;      // between the bar and the name

struct WolfPoint {
  double X;
  double Y;
};

// Angles here are mathematical (cos, sin), unlike the gears' (sin, cos). As y grows downwards, a
// growing angle turns clockwise on the screen.
WolfPoint Polar(double R, double C) { return {R * std::cos(C), R * std::sin(C)}; }

void WolfLine(Canvas& C, WolfPoint A, WolfPoint B) {
  CanvLine(C, WorldToDeviceX(A.X), WorldToDeviceY(A.Y), WorldToDeviceX(B.X), WorldToDeviceY(B.Y));
}

void DrawWolfCircle(Canvas& C) {
  for (int k = 0; k < 180; ++k)
    WolfLine(C, Polar(1, 2 * k * kDegree), Polar(1, 2 * (k + 1) * kDegree));
}

// The doubled input shaft: the single shaft moved by the chord of ±3 degrees at the inner end.
void DrawShaft(Canvas& C, double Angle, double Inner, bool Driven) {
  const WolfPoint outer = Polar(kShaftOuter, Angle), inner = Polar(Inner, Angle);
  if (!Driven) {
    WolfLine(C, outer, inner);
    return;
  }
  for (const double delta : {3 * kDegree, -3 * kDegree}) {
    // Both ends get the same shift, which keeps the two lines parallel to the shaft. For Angle 0
    // and Inner 1 they lie about 0.052 to either side.
    const double dx = (std::cos(Angle) - std::cos(Angle + delta)) * Inner;
    const double dy = (std::sin(Angle) - std::sin(Angle + delta)) * Inner;
    WolfLine(C, {outer.X + dx, outer.Y + dy}, {inner.X + dx, inner.Y + dy});
  }
}

void DrawEndBar(Canvas& C, double Angle) {
  const WolfPoint end = Polar(kShaftOuter, Angle);
  const double bx = -kBarHalf * std::sin(Angle), by = kBarHalf * std::cos(Angle);
  WolfLine(C, {end.X + bx, end.Y + by}, {end.X - bx, end.Y - by});
}

void DrawFixedHatch(Canvas& C, double Angle) {
  const WolfPoint end = Polar(kShaftOuter, Angle);
  // This vector points along Angle + 45 degrees, so the strokes slant outwards from the bar.
  const double hx = kHatchLength * std::sin(Angle + 135 * kDegree);
  const double hy = -kHatchLength * std::cos(Angle + 135 * kDegree);
  C.Pen.Width = 1;
  for (int k = 1; k <= 4; ++k) {
    // The strokes start at 0.175, 0.075, -0.025 and -0.125 along the bar, evenly spaced by 0.1.
    const double t = kBarHalf - (k - 0.75) * 2 * kBarHalf / 4;
    const WolfPoint from{end.X + t * std::sin(Angle), end.Y - t * std::cos(Angle)};
    WolfLine(C, from, {from.X + hx, from.Y + hy});
  }
  // Puts back the width DrawWolfSymbol chose; the bars and shafts drawn afterwards rely on it.
  C.Pen.Width = 3;
}

void DrawShaftName(Canvas& C, const std::string& Name, double Angle, bool Fixed) {
  const double w = C.TextWidth(Name);
  const double th = C.TextHeight("#");
  // Half the text's extent along the shaft: its width counts for a horizontal shaft, its height
  // for a vertical one. The factor 10 / ViewScale turns pixels into model units.
  double e =
      (std::abs(w / 2 * std::cos(Angle)) + std::abs(th / 2 * std::sin(Angle))) * 10 / ViewScale +
      kNameGap;
  if (Fixed) e += kNameGap;
  const int size = C.Font.Size;
  C.Font.Size = 2 * size;
  C.Font.Bold = true;
  C.Brush.Style = TBrushStyle::bsClear;
  const WolfPoint at = Polar(kShaftOuter + e, Angle);
  CanvTextAligned10(C, 1, 1, WorldToDeviceX(at.X), WorldToDeviceY(at.Y), Name);
  // Without this the size would double again with every shaft name.
  C.Font.Size = size;
  C.Brush.Style = TBrushStyle::bsSolid;
}

void DrawWolfShaft(Canvas& C, const WolfSymbolDat& Symbol, int J) {
  const double turn = (J - 1) * 2 * Pi / 3;
  // Shafts 1, 2 and 3 point to 180, 300 and 60 degrees for a positive Orientation, else to 360,
  // 240 and 120. Shaft 1 thus lies on the left or on the right.
  const double angle = Symbol.Orientation > 0 ? turn + Pi : 2 * Pi - turn;
  // The circle has radius 1, so an ordinary shaft stops on it while the short shaft's line runs on
  // inside to 0.8.
  DrawShaft(C, angle, J == Symbol.ShortShaft ? 0.8 : 1.0, J == Symbol.DriveShaft);
  DrawEndBar(C, angle);
  if (J == Symbol.FixedShaft) DrawFixedHatch(C, angle);
  DrawShaftName(C, Symbol.ShaftNames[J], angle, J == Symbol.FixedShaft);
}

}  // namespace

void DrawWolfSymbol(Canvas& C) {
  C.Pen.Width = 3;
  DrawWolfCircle(C);
  for (int s = 1; s <= UsedCount(WolfSymbolCount, MaxWolfSymbols); ++s)
    for (int j = 1; j <= 3; ++j) DrawWolfShaft(C, WolfSymbols[s], j);
}

// [SECTION] DrawGearTrain

void DrawGearTrain(Canvas& C, int Left, int Top, int Width, int Height, bool WithCaptions,
                   bool Wolf) {
  // The view state is global and must be complete before the first drawing call: the coordinate
  // conversions read Picture, ViewExtents, ViewScale and ViewOffset.
  Picture = {Left, Top, Width, Height};
  Detailed = Width >= DetailedMinWidth && GearCount > 0;
  Thick = Width >= DetailedMinWidth;
  ComputeView(Width, Height, Wolf);
  // Corners are inclusive, hence the -1: Left 10 with Width 300 ends at pixel 309.
  const TRect rect{Left, Top, ToInt32(static_cast<std::int64_t>(Left) + Width - 1),
                   ToInt32(static_cast<std::int64_t>(Top) + Height - 1)};
  DrawPictureBackground(C, rect, Wolf);
  DrawFrame(C, rect);
  if (Wolf) {
    DrawWolfSymbol(C);
  } else {
    // Exactly one of the two DrawCurves calls runs, so the flag decides whether the gears cover
    // the traced curves or the reverse.
    if (CurvesUnderGears) DrawCurves(C);
    DrawGears(C);
    if (!CurvesUnderGears) DrawCurves(C);
    if (Detailed && WithCaptions) {
      DrawTitleLines(C);
      DrawCataloguePosition(C, MenuTag(MenuItem::TypeItem), MenuTag(MenuItem::VariantItem),
                            CatalogueCount);
    }
  }
  if (MainForm != nullptr) MainForm->RefreshMainImage();
}

}  // namespace tavrix
