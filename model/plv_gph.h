// The 2D renderer: DrawGearTrain fits the model into a picture rectangle, paints background and
// frame, runs the drawing pass over gears, carriers, labels and traced curves, and writes captions.
//
// [SECTION] Per-call view state
// [SECTION] Frame (plv_gph.cpp)
// [SECTION] Drawing pass (plv_gph_pass.cpp)
// [SECTION] Drawn outline geometry (plv_gph_pass.cpp)
// [SECTION] Belts, hole circles, hubs (plv_gph_members.cpp); cranks, yokes, point rows
//           (plv_gph_linkages.cpp)
//
// Call flow: build (BuildGearbox fills the model) → draw (DrawGearTrain → ComputeView →
// background, frame → DrawCurves / DrawGears / DrawCurves → captions → MainImage refresh) → tick
// (the shell advances the angles; the pass left CouplingActive and the curve points behind).
//
// Everything is drawn through the jvCanv routines in device units of a tenth of a pixel. A model
// point that is NaN or infinite becomes the indefinite coordinate, which the canvas layer drops.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "foundation/Canvas.h"
#include "foundation/Types.h"
#include "model/MainFormPort.h"
#include "model/plv_var.h"

namespace tavrix {

// [SECTION] Per-call view state: recomputed at the start of every DrawGearTrain call.

struct ViewExtentsDat {
  double XMin = 0;  // model units
  double XMax = 0;  // model units
  double YMin = 0;  // model units, downwards
  double YMax = 0;  // model units, downwards
};

struct ViewOffsetDat {
  double X = 0;  // device units (tenths of a pixel) from the picture's left edge
  double Y = 0;  // device units from the picture's top edge
};

struct PictureDat {
  int Left = 0;    // picture rectangle on the canvas, pixels
  int Top = 0;     // pixels
  int Width = 0;   // pixels
  int Height = 0;  // pixels
};

extern ViewExtentsDat ViewExtents;  // the box of the model that the view shows
extern double ViewScale;            // device units per model unit
extern ViewOffsetDat ViewOffset;    // where the box's corner (xmin, ymin) lands
extern PictureDat Picture;          // rectangle of the current call
extern bool Detailed;               // width >= 294 and gears present: captions and labels
extern bool Thick;                  // width >= 294: wide carriers, arms, yokes and belts

inline constexpr int DetailedMinWidth = 294;  // pixels

// The indefinite coordinate: what RoundInt makes of a NaN; the canvas layer draws nothing with it.
inline constexpr std::int32_t IndefiniteTenths = std::numeric_limits<std::int32_t>::min();

// Value + Offset (tenths or pixels), or the indefinite value when Value is indefinite or the sum
// leaves 32 bits.
std::int32_t ShiftCoordinate(std::int32_t Value, std::int64_t Offset);
// Round(L·ViewScale): a model length in device units.
std::int32_t DeviceLength(double L);
// Round((X − xmin)·ViewScale + ViewOffset.x) + 10·Left, and likewise for Y.
std::int32_t WorldToDeviceX(double X);
std::int32_t WorldToDeviceY(double Y);
TPoint WorldToDevice(double X, double Y);

// MainForm's <Item>.Tag, or 0 while there is no main window.
int MenuTag(MenuItem Item);

// [SECTION] Frame

// The whole picture of the current model into the rectangle (Left, Top, Width, Height) in pixels;
// with Wolf the example's Wolf symbol instead of the gear train. Always refreshes MainImage.
void DrawGearTrain(Canvas& C, int Left, int Top, int Width, int Height, bool WithCaptions,
                   bool Wolf);
// Fills ViewExtents, ViewScale and ViewOffset for a picture of Width × Height pixels.
void ComputeView(int Width, int Height, bool Wolf);
// Gradient (or plain) background of Rect (pixels, corners inclusive) by the 3D model slot.
void DrawPictureBackground(Canvas& C, const TRect& Rect, bool Wolf);
// Black frame; a grey inner frame for examples with a 3D model. The pen keeps the last colour.
void DrawFrame(Canvas& C, const TRect& Rect);
// $C0C0C0 on a white background, else white.
TColor ContrastColor();
// Whether the carriers are shown in the current picture.
bool CarriersShown();
// The title lines top left in the current picture: the first bold unless it does not fit.
void DrawTitleLines(Canvas& C);
// "12b/49" bottom right in the current picture.
void DrawCataloguePosition(Canvas& C, int Entry, int Variant, int Count);
// The Wolf symbols on the ±2.5 view, with the pen colour DrawFrame left.
void DrawWolfSymbol(Canvas& C);

// [SECTION] Drawing pass

// One pass over arms, gears, carriers, belts, decorations, yokes and point rows in gear order.
void DrawGears(Canvas& C);
// The toothed rim (or disc) of one gear about (X, Y); S is the drawn gear's style row.
void DrawToothedOutline(Canvas& C, int M, int ShapeModulated, TColor BodyLine, TColor Outline,
                        double Angle, double Module, double Addendum, double ToothCount,
                        double BodyRadius, double R, double Y, double X, const StyleRowDat& S);
// Tooth number or name centred on the device point (X, Y).
void DrawGearLabel(Canvas& C, std::int64_t ToothNumber, const std::string& Name, TColor SecondColor,
                   TColor NumberColor, std::int32_t X, std::int32_t Y);
// The carriers of one layer (0: the final pass, which also takes layers above GearCount).
void DrawCarriers(Canvas& C, int Layer, bool Thick);
bool CarrierJointShown(int Carrier, int End);
void DrawCarrierLabel(Canvas& C, const std::string& Label, std::int32_t X, std::int32_t Y);
// Show code of a decoration: 1 always, 2 with carriers, 3 without, else never.
bool DecorationShown(int Code);
// Feeds curve K: the newest vertex follows (X, Y), every 13th call fixes it and starts the next.
void AddCurvePoint(int K, double X, double Y);
void DrawCurve(Canvas& C, int K);
void DrawCurves(Canvas& C);

// [SECTION] Drawn outline geometry: where the picture puts a gear now, in model units, so that
// tests can check modulated profiles against their neighbours without rasterising them.

struct Point2D {
  double X = 0;
  double Y = 0;
};
// The centre gear Index is drawn about (a waved centre distance included).
Point2D DrawnCentreOf(int Index);
// The radius of gear Index's drawn pitch line in the world direction Phi (measured like
// PositionAngle, from +y towards +x) about its drawn centre: waved where its outline is shaped.
double DrawnPitchRadius(int Index, double Phi);

// [SECTION] Belts, hole circles, hubs, cranks, yokes, point rows
// They draw only when their record's layer rule matches; indices outside the arrays draw nothing.

// Belt record Belt: two straights and an arc on each wheel, wide in ContrastColor, with a thin line
// in the belt's Color along its middle. It leaves the pen solid, 1 wide, in the colour it found,
// and the pen position at the end of its last line.
void DrawBelt(Canvas& C, int Belt);
// Whether DrawBelt draws record Belt at all: it lies in the array and names two gear slots.
bool BeltHasWheels(int Belt);
// One belt arc about (X, Y), mathematical angles: from Start + Alpha through Side·π − 2·Alpha;
// Part 1 or 2 draws one half, ExtraSteps 5-degree steps longer.
void DrawBeltArc(Canvas& C, int Part, int ExtraSteps, double Side, double Alpha, double Start,
                 double Radius, double Y, double X);
// The pocketed band of HolePitches[Index] about (X, Y) between Reach and Body, turned by Angle.
void DrawHoleCircle(Canvas& C, int Index, double X, double Y, double Reach, double Body,
                    double Angle);
// Whether boundary K of hole circle Index has its hole (the pattern leaves out an 'x').
bool PocketShown(int Index, int K);
// Hub and spokes of RollerRings[Index] about (X, Y), out to BodyRadius, turned by Angle.
void DrawRollerRing(Canvas& C, int Index, double X, double Y, double R, double BodyRadius,
                    double Angle);

// Crank web and connecting rod of arm record Arm, when Layer is its turn.
void DrawArm(Canvas& C, int Arm, int Layer, bool Thick);
// Where a rod of RodLength from Pin meets the guide Guide[1]–Guide[2] (model units); of the two
// solutions the one nearer to 2·Guide[4] − Guide[3]. Valid is false when the rod cannot reach the
// guide or its end lies beyond the guide's box.
struct RodEndDat {
  FloatPoint End;      // model units
  bool Valid = false;  // the rod reaches the guide within its ends
};
RodEndDat SolveRodEnd(const std::array<FloatPoint, 5>& Guide, FloatPoint Pin, double RodLength);
// The slotted cross-head of yoke record Yoke, when Layer is its turn.
void DrawWrap(Canvas& C, int Yoke, int Layer, bool Thick);
// The foot of the perpendicular from B on the line through A in direction Angle (cos, sin).
FloatPoint ProjectOnLine(FloatPoint B, FloatPoint A, double Angle);
// The convex outline of point row Block, after the last gear.
void DrawPointRows(Canvas& C, int Block, int Layer);

}  // namespace tavrix
