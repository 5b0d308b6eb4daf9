// Roulette curves of example 520 in clocks, a dual-phase module and oval-turning lathes:
// variants 23 to 27.
#include <array>
#include <cmath>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>

#include "catalogue/BuilderRoutines.h"
#include "catalogue/RouletteCurves.h"
#include "foundation/Numeric.h"
#include "foundation/jvMath.h"
#include "foundation/jvSwap.h"

namespace tavrix {

namespace {

// Decorations: [1] = 3 marks the pitch circle, [2] = 2 the orbit circle.
constexpr std::array<int, 5> kPitchMark{0, 3, 0, 0, 0};
constexpr std::array<int, 5> kPitchAndOrbitMarks{0, 3, 2, 0, 0};

constexpr MemberColours kPurpleColours{0x800080, 0x0000FF};
constexpr MemberColours kIdlerColours{0x808000, 0xFF0000};
constexpr TColor kPenColour = 0x800000;

// Arms of a workpiece outline draw no joint circles at either end.
constexpr int kNoJoints = 999;

// OrbitAngle and SpinAngle of gears First..Last := 0: members that restart on every build.
void StartAtZero(int First, int Last) {
  for (int k = First; k <= Last; ++k) Gears[k].OrbitAngle = Gears[k].SpinAngle = 0;
}

void AddJointsAt(BuildContext& ctx, std::initializer_list<int> Members) {
  for (const int g : Members) ctx.AddJoints(g, g);
}

void AddRollerRings(BuildContext& ctx, std::span<const RollerRingRow> Rows) {
  for (const RollerRingRow& row : Rows) ctx.AddRollerRing(row);
}

// [SECTION] Variant 23: a hypotrochoid in a clock

constexpr std::array<RollerRingRow, 2> kClockHubs{{
    // spokes bore  hub  width at hub  at rim  first spoke
    {4, 0.5, 5, DegToRad(40), 0, Pi / 4},
    {4, 0.5, 5, DegToRad(40), 0, 0},
}};

// The hour train turns ring 5, which carries gear 7 round the standing ring 6; the pen on gear 7
// draws the curve.
void HypotrochoidInClock(BuildContext& ctx) {
  ExampleHelpContext = 2025;
  TrackBarUsed = false;
  CurvesUnderGears = false;
  TitleLines[1] = SelectLanguageText("Hypotrochoiden in Uhren", "Hypotrochoids in clocks");

  constexpr double m = 1, z1 = 17, z2 = 34, z3 = 17, z4 = 34, z5 = 3 * z4, z6 = 136, z7 = 34;
  constexpr double x6 = 0;  // profile shift of ring 6
  constexpr double d2 = 0.5 * m * (z1 + z2), d4 = 0.5 * m * (3 * z4 - z4);
  const std::array<GearRow, 7> members{{
      {.Name = "1", .ToothCount = z1, .BodyRadius = 0.5 * m, .SpinOffset = Pi,
       .Colours = kSunColours},
      {.Name = "2", .ToothCount = z2, .Distance = d2, .BodyRadius = BodyBelowPitch(m, z2, 5),
       .RollerRing = 1, .Colours = kPlanetColours},
      {.Name = "3", .ToothCount = z3, .Distance = d2, .Plane = 1, .BodyRadius = 0.5 * m,
       .Colours = kPlanetColours},
      {.Name = "4", .ToothCount = z4, .Distance = d4, .Plane = 1,
       .BodyRadius = BodyBelowPitch(m, z4, 5), .RollerRing = 1, .Colours = kDarkPlanetColours},
      {.Name = "5", .ToothCount = z5, .Plane = 1, .BodyRadius = BodyAbovePitch(m, z5, 5),
       .Colours = kOliveColours},
      {.Name = "6", .ToothCount = z6, .Plane = 2, .ProfileShift = x6,
       .BodyRadius = BodyAbovePitch(m, z6, 5) + x6 * m, .SpinOffset = Pi - Pi / z6,
       .Colours = kRingColours},
      {.Name = "7", .ToothCount = z7, .Distance = 0.5 * m * (2 * x6 + z6 - z7),
       .PositionAngle = Pi, .Plane = 2, .BodyRadius = BodyBelowPitch(m, z7, 5),
       .RollerRing = 2, .Colours = kPurpleColours},
  }};
  ctx.AddGears(members);
  AddPen(ctx, {.On = 7, .Radius = 0.18 * m * z7, .Curve = 1, .Color = 0x00FFFF,
               .Module = 0.2 * m, .Plane = 5, .FromSpin = false});
  StartAtZero(2, 8);  // only gear 1 keeps its running angles

  // Gear 2 turns out of line until gear 3 on its shaft meshes with gear 4.
  Gears[2].PositionAngle += CosineRuleAngle(d2, d2, d4);
  Gears[3].PositionAngle = Gears[2].PositionAngle;

  AddJointsAt(ctx, {1, 3, 4, 7});
  AddRollerRings(ctx, kClockHubs);

  constexpr double w = -1.0;
  SetSpeeds({{1, 1, w}});
  SetFixedAxleSpeeds({{2, 1, Drive::Mesh}, {3, 2, Drive::Shaft}, {4, 3, Drive::Mesh},
                      {5, 4, Drive::Belt}});  // ring 5 meshes internally: the same sense
  const double s = Gears[5].RelativeSpeed;   // ring 5 carries gear 7
  SetSpeeds({{6, 6, -s, s}, {7, 7, -(z6 / z7) * s, s}});
  TurnPensWithGears();
  SpeedScale = 6.0;
  RunMeshAnalysis = true;
}

// [SECTION] Variant 24: the dual-phase module

constexpr std::array<RollerRingRow, 3> kModuleHubs{{
    // spokes bore  hub  width at hub  at rim  first spoke
    {4, 0.5, 6, DegToRad(40), 0, Pi / 4},
    {4, 0.5, 8, DegToRad(50), 0, 0},
    {5, 0.5, 4, DegToRad(40), 0, Pi / 5},
}};

// The four pens on gear 6, at fixed places: the two phases of the module.
struct ModulePen {
  double Reach;  // pen radius as a part of m6·z6
  double Angle;  // PositionAngle, rad
  TColor Color;
};
constexpr std::array<ModulePen, 4> kModulePens{{
    {0.4, 0.57 * Pi, 0x800000},
    {0.2, 0.62 * Pi, 0xFFFF00},
    {0.2, 1.36 * Pi, 0x0000FF},
    {0.4, 1.42 * Pi, 0x000080},
}};

// Gear 2 rolls round the standing gear 1; gear 3 on its shaft stays with the arm and drives the
// pair 4/5 and gear 6 on gear 2's face.
void DualPhaseModule(BuildContext& ctx) {
  ExampleHelpContext = 2060;
  TrackBarUsed = false;
  CurvesUnderGears = false;
  TitleLines[1] = SelectLanguageText("Cyclos-DualPhasen-Modul", "Cyclos-DualPhases-Module");

  constexpr double m = 1, z1 = 40, z2 = 2 * z1, z3 = z1, z5 = 32, z6 = z5;
  const double z4 = static_cast<double>(Round(0.5 * z1));
  constexpr double d2 = 0.5 * m * (z1 + z2);
  const double d4 = 0.5 * m * (z3 + z4), d6 = 0.6 * d4;
  const std::array<GearRow, 6> members{{
      {.Name = "1", .ToothCount = z1, .BodyRadius = BodyBelowPitch(m, z1, 3), .RollerRing = 3,
       .Colours = kRingColours},
      {.Name = "2", .ToothCount = z2, .Distance = d2, .BodyRadius = BodyBelowPitch(m, z2, 5),
       .SpinOffset = Pi, .RollerRing = 2, .Colours = kPlanetColours},
      {.Name = "3", .ToothCount = z3, .Distance = d2, .Plane = 1,
       .BodyRadius = BodyBelowPitch(m, z3, 3), .RollerRing = 1, .Colours = kSunColours},
      {.Name = "4", .ToothCount = z4, .Parent = 2, .Distance = d4, .Plane = 1,
       .BodyRadius = 0.5 * m, .Colours = kOliveColours},
      {.Name = "5", .ToothCount = z5, .Parent = 2, .Distance = d4, .Plane = 2,
       .BodyRadius = BodyBelowPitch(m, z5, 4), .RollerRing = 3, .Colours = kOliveColours},
      {.Name = "6", .ToothCount = z6, .Parent = 2, .Distance = d6,
       .PositionAngle = CosineRuleAngle(0.5 * m * (z5 + z6), d4, d6), .Plane = 2,
       .BodyRadius = BodyBelowPitch(m, z6, 4), .RollerRing = 3, .Colours = kOliveColours},
  }};
  ctx.AddGears(members);
  StartAtZero(2, 6);
  for (int k = 1; k <= 4; ++k) {
    const ModulePen& pen = kModulePens[k - 1];
    AddPen(ctx, {.On = 6, .Radius = pen.Reach * m * z6, .Angle = pen.Angle, .Curve = k,
                 .Color = pen.Color, .Module = 0.2, .Plane = 5, .FromSpin = false});
  }
  GearRow frame = FrameMember(z1 + z2 + z3 + z4 + z5);
  frame.Plane = 3;
  ctx.AddGear(frame);

  ctx.AddCarrier({.GearA = 1, .GearB = 3, .Layer = 4});
  for (const auto& [a, b] : {std::pair{3, 4}, std::pair{5, 6}, std::pair{3, 6}})
    ctx.AddCarrier({.GearA = a, .GearB = b, .Layer = 5});
  ctx.AddJoints(5, 6);
  AddRollerRings(ctx, kModuleHubs);

  SetSpeeds({{1, 1, -1.0, 1.0}, {2, 2, z1 / z2, 1.0}});
  const double c = Gears[2].OrbitSpeed;  // the arm
  const double s2 = AbsoluteSpeed(2);    // gears 4 to 6 ride on gear 2
  Gears[3].OrbitSpeed = c;
  SetSpeeds({{4, 4, -(z3 / z4) * (c - s2), s2}});
  ctx.CopySpeeds(5, 4);
  SetSpeeds({{6, 6, (z3 / z4) * (z5 / z6) * (c - s2), s2}});
  TurnPensWithGears();  // 0.5 for these tooth counts
  RunMeshAnalysis = true;
}

// [SECTION] Variants 25 and 26: oval-turning lathes

// Both lathes spoke their driving wheel alike.
constexpr RollerRingRow kLatheHub{4, 0.5, 5, DegToRad(60), 0, Pi / 4};

// The workpiece: N points on an ellipse about the centre member, turned by Turn, joined by arms.
// The first four are the quadrant points with spokes from the centre; points 5..N run round the
// ellipse, point 5 where point 1 stands.
struct WorkpieceOutline {
  int Points = 0;          // N
  int Centre = 0;          // c: the workpiece turns with it
  double Radius = 0;       // R: the semi-axis in the sine direction, model units
  double Eccentricity = 0; // e: the cosine semi-axis is R − 2e
  double Turn = 0;         // φ, rad
  double Module = 0;       // module of the points
  MemberColours Colours{};
};

double OutlinePointAngle(int i, int N) {
  return i <= 4 ? (i - 1) * 2 * Pi / 4 : (i - 5) * 2 * Pi / (N - 4);
}

// Adds the N points; returns the first.
int AddWorkpiecePoints(BuildContext& ctx, const WorkpieceOutline& W) {
  const int first = GearCount + 1;
  for (int i = 1; i <= W.Points; ++i) {
    const double a = OutlinePointAngle(i, W.Points);
    const double x = W.Radius * std::sin(a), y = (W.Radius - 2 * W.Eccentricity) * std::cos(a);
    ctx.AddGear({.ToothCount = 10, .Module = W.Module, .Parent = W.Centre,
                 .Distance = std::hypot(x, y), .PositionAngle = VectorAngle(x, y) + W.Turn,
                 .Plane = 3, .TeethShown = false, .Colours = W.Colours});
  }
  return first;
}

// The N arms: the spokes to the quadrant points, then the ring closing back to point 1. Arm
// LabelledArm carries Label.
void AddWorkpieceArms(BuildContext& ctx, const WorkpieceOutline& W, int First, TColor Color,
                      int LabelledArm, const std::string& Label) {
  const int last = First + W.Points - 1;
  for (int i = 1; i <= W.Points; ++i) {
    const int point = First + i - 1;
    const int a = i <= 4 ? W.Centre : point;
    const int b = i <= 4 ? point : (point < last ? point + 1 : First);
    ctx.AddCarrier({.GearA = a, .GearB = b, .EndMask = kNoJoints, .Color = Color,
                    .Label = i == LabelledArm ? Label : std::string{}});
  }
}

// The points turn with the centre member; call it after the centre's speeds.
void TurnWorkpiece(const WorkpieceOutline& W, int First) {
  SetSpeeds({{First, First + W.Points - 1, 0, AbsoluteSpeed(W.Centre)}});
}

void LatheTexts(const char* Inventor) {
  TitleLines[1] = "Ellipse";
  TitleLines[2] = SelectLanguageText("Ovaldrehmaschine nach",
                                     "Lathe mechanism for oval turnings according to") +
                  " " + Inventor;
}

// A hidden guide point of the Reuleaux lathe: a tiny member that only carries arms.
GearRow GuidePoint(int Parent, double Distance, double Angle) {
  constexpr double m = 0.01;
  return {.ToothCount = 20, .Module = m, .Parent = Parent, .Distance = Distance,
          .PositionAngle = Angle, .BodyRadius = 0.5 * m, .SpinOffset = Pi, .Colours = kHidden};
}

// Gear 3 turns twice as fast as the workpiece on gear 1; its crank moves the tool on a parallel
// link in a circle, so the tool cuts an ellipse whose axes differ by twice the crank radius.
void OvalLatheAfterReuleaux(BuildContext& ctx) {
  ExampleHelpContext = 2022;
  const double f = 0.2 + 0.3 * ctx.SliderFraction();
  CarriersOnRequest = false;
  CentreOnOrigin = false;
  LatheTexts("Reuleaux");

  constexpr double m1 = 1, z1 = 50, z2 = 17;
  const double z3 = static_cast<double>(Round(0.5 * z1));
  const double d2 = 0.5 * m1 * (z2 + z1), d3 = 0.5 * m1 * (2 * z2 + z3 + z1);
  const double a2 = Pi / 4, a3 = a2;
  const double d5 = f * m1 * z3, a5 = Pi / 4;           // the crank on gear 3
  const double a7 = -Pi / 10, d7 = std::cos(a3) * d3 / std::cos(a7);  // level with gear 3
  const double a9 = a7 - 0.058 * Pi, d9 = std::cos(a3) * 0.6 * d3 / std::cos(a9);
  constexpr double mTool = 0.15 * m1;
  const std::array<GearRow, 10> members{{
      {.Name = "1", .ToothCount = z1, .Plane = -1, .BodyRadius = BodyBelowPitch(m1, z1, 4),
       .SpinOffset = Pi, .RollerRing = 1, .Colours = kSunColours},
      {.Name = "2", .ToothCount = z2, .Distance = d2, .PositionAngle = a2, .Plane = -1,
       .BodyRadius = 0.5 * m1, .SpinOffset = Pi, .Colours = kPlanetColours},
      {.Name = "3", .ToothCount = z3, .Distance = d3, .PositionAngle = a3, .Plane = -1,
       .BodyRadius = 0.5 * m1, .SpinOffset = Pi, .Colours = kDarkPlanetColours},
      {.ToothCount = z3 + 1, .Distance = d3, .PositionAngle = -Pi / 4, .Plane = -1,
       .BodyRadius = 0.5 * m1, .SpinOffset = Pi, .Colours = kHidden},
      GuidePoint(3, d5, a5),
      GuidePoint(4, d5, a5),
      GuidePoint(0, d7, a7),
      GuidePoint(7, d5, a5),
      GuidePoint(0, d9, a9),
      {.ToothCount = 20, .Module = mTool, .Parent = 9, .Distance = d5, .PositionAngle = a5,
       .BodyRadius = BodyBelowPitch(mTool, 20, 3), .SpinOffset = Pi, .TeethShown = false,
       .Colours = {0x0000FF, 0x0000FF}},
  }};
  ctx.AddGears(members);
  const WorkpieceOutline workpiece{.Points = 44, .Centre = 1, .Radius = 0.525 * m1 * z1 + d5,
                                   .Eccentricity = d5, .Turn = 0.545 * Pi,
                                   .Module = 0.01 * m1, .Colours = kHidden};
  const int first = AddWorkpiecePoints(ctx, workpiece);
  GearRow frame = FrameMember(80);
  frame.BodyRadius = 0.5 * 80 - 0.5;
  frame.Plane = 2;
  ctx.AddGear(frame);

  for (const auto& [a, b] : {std::pair{1, 2}, std::pair{2, 3}, std::pair{3, 4}, std::pair{1, 4}})
    ctx.AddCarrier({.GearA = a, .GearB = b, .Color = 0x800000});
  for (const auto& [a, b] : {std::pair{3, 5}, std::pair{4, 6}, std::pair{5, 6}})
    ctx.AddCarrier({.GearA = a, .GearB = b, .Color = 0x0000FF});
  ctx.AddCarrier({.GearA = 8, .GearB = 10, .EndMask = 1, .Color = 0x0000FF,
                  .Label = SelectLanguageText("Drehmeißel", "Lathe tool")});
  AddWorkpieceArms(ctx, workpiece, first, 0x00FFFF, 4,
                   SelectLanguageText("Werkstück", "Workpiece"));
  for (int c = 1; c <= CarrierCount; ++c) Carriers[c].Layer = 9;
  ctx.AddRollerRing(kLatheHub);

  constexpr double w = 1.0;
  SetSpeeds({{1, 1, w}, {2, 2, -(z1 / z2) * w}, {3, 3, (z1 / z3) * w}});
  const double g3 = Gears[3].RelativeSpeed;  // every crank turns with gear 3
  SetSpeeds({{5, 6, 0, g3}, {8, 8, 0, g3}, {10, 10, -g3, g3}});
  TurnWorkpiece(workpiece, first);
}

// The whole lathe turns with the chuck; belts inside it turn gear 5, which carries the workpiece
// on an eccentric circle while it spins at half the chuck's speed: the fixed tool cuts an ellipse.
void OvalLatheAfterVolmer(BuildContext& ctx) {
  ExampleHelpContext = 2022;
  const double u = ctx.SliderFraction();
  const double f = 0.1 + 0.6 * u, g = 0.12 * u;
  CarriersOnRequest = false;
  CentreOnOrigin = false;
  LatheTexts("Volmer");

  constexpr double m = 1, z1 = 25, z2 = z1, z3 = 70, z4 = 18, z5 = 12, z6 = 2 * z4;
  constexpr double d2 = 0.5 * m * 60, a2 = -Pi / 4, d4 = d2, a4 = a2;
  const double d6 = f * d4, a6 = a4 + Pi / 2;
  const double r3 = BodyBelowPitch(m, z3, 7);  // BodyRadius of the input wheel
  const double a7 = Pi + a6;                   // the counterweight opposite gear 5
  const double a8 = Pi / 4;
  const std::array<GearRow, 8> members{{
      {.Name = "1", .ToothCount = z1, .Plane = -1, .BodyRadius = BodyBelowPitch(m, z1, 5),
       .SpinOffset = Pi, .Colours = kOliveColours},
      {.Name = "2", .ToothCount = z2, .Distance = d2, .PositionAngle = a2, .Plane = -1,
       .BodyRadius = BodyBelowPitch(m, z2, 4), .SpinOffset = Pi, .Colours = kPlanetColours},
      {.Name = SelectLanguageText("Antrieb", "Input"), .ToothCount = z3, .BodyRadius = r3,
       .SpinOffset = Pi, .RollerRing = 1, .Colours = kSunColours,
       .NumberColor = kSunColours.Second},
      {.Name = "3", .ToothCount = z4, .Distance = d4, .PositionAngle = a4, .Plane = 1,
       .BodyRadius = 0.5 * m, .SpinOffset = Pi, .Colours = kPlanetColours},
      {.Name = "4", .ToothCount = z5, .Distance = 1.1 * d4, .PositionAngle = a4 + Pi / 5,
       .Plane = 1, .BodyRadius = 0.5 * m, .SpinOffset = Pi, .Colours = kDarkPlanetColours},
      {.Name = "5", .ToothCount = z6, .Distance = d6, .PositionAngle = a6, .Plane = 1,
       .BodyRadius = BodyBelowPitch(m, z6, 5), .SpinOffset = Pi, .RollerRing = 1,
       .Colours = kRingColours},
      {.Name = SelectLanguageText("Ausgleichsmasse", "Counterweight"), .ToothCount = 20,
       .Distance = (0.42 + g) * (0.5 * m * z3 + r3), .PositionAngle = a7, .Plane = 2,
       .BodyRadius = 0.5 * m, .SpinOffset = a7, .Colours = kGreyColours,
       .NumberColor = kGreyColours.Second},
      {.Name = SelectLanguageText("Zentrallinie für Drehmeißel", "Centerline for lathe tool"),
       .ToothCount = 5, .Distance = 1.1 * m * z3 - 1.0 * d6, .PositionAngle = a8, .Plane = 2,
       .BodyRadius = BodyBelowPitch(m, 5, 1), .SpinOffset = a8, .Decorations = {0, 0, 0, 1, 0},
       .Colours = {0x000080, 0x00FFFF}},
  }};
  ctx.AddGears(members);
  const WorkpieceOutline workpiece{.Points = 48, .Centre = 6, .Radius = 1.1 * m * z3,
                                   .Eccentricity = d6, .Turn = Pi / 4, .Module = 0.01 * m,
                                   .Colours = {0xFFFFFF, 0xFFFFFF}};
  const int first = AddWorkpiecePoints(ctx, workpiece);
  ctx.AddGear({.ToothCount = 180, .Distance = 0.5 * d6, .PositionAngle = a7, .Plane = 2,
               .BodyRadius = 0.5 * 180 - 0.5, .Colours = kHidden});
  for (int k = 1; k <= GearCount; ++k) Gears[k].TeethShown = false;

  const std::array<BeltRow, 4> belts{{
      {.GearA = 1, .GearB = 2, .Layer = 2, .Color = 0xFF0000},
      {.GearA = 4, .GearB = 5, .Part = 1, .ExtraStepsB = -5, .Color = 0x0000FF},
      {.GearA = 5, .GearB = 6, .Part = 1, .ExtraStepsA = -5, .Color = 0x0000FF},
      {.GearA = 4, .GearB = 6, .Part = 2, .Color = 0x0000FF},
  }};
  ctx.AddBelts(belts);
  ctx.AddJoints(4, 7);
  AddWorkpieceArms(ctx, workpiece, first, NoColor, 5,
                   SelectLanguageText("Werkstück", "Workpiece"));
  ctx.AddRollerRing(kLatheHub);

  constexpr double w = 1.0;
  for (int k = 1; k < GearCount; ++k) Gears[k].OrbitSpeed = w;  // the chuck turns all
  SetSpeeds({{1, 1, -w}, {2, 2, -w}, {3, 3, 0}, {4, 4, -w}, {5, 5, -(z4 / z5) * w},
             {6, 6, -(z4 / z6) * w}, {7, 7, 0}, {8, 8, 0, 0.0}});
  TurnWorkpiece(workpiece, first);
  SpeedScale = 5.0;
}

// [SECTION] Variant 27: three clock mechanisms

// Slots: the first mechanism in 1..5, the second in 6..11 about its centre 20, the third in
// 12..18 about its centre 12, the frame in 19.
constexpr int kSlots = 20;
constexpr int kThirdCentre = 12;
constexpr int kFrameSlot = 19;
constexpr int kSecondCentre = 20;

constexpr RollerRingRow kClockWheelHub{3, 0.5, 3, DegToRad(40), 0, Pi / 6};

// The gear pair and idler of the first mechanism: gear 3 rolls through idler 2 round gear 1.
void FirstClockMechanism(BuildContext& ctx) {
  constexpr double m = 1, z1 = 40, z2 = 21;
  const double z3 = static_cast<double>(Round(0.5 * z1));
  const double d2 = 0.5 * m * (z1 + z2), d3 = 0.5 * m * (0.25 * z2 + z1 + z3);
  ctx.SetGear(1, {.Name = "1", .ToothCount = z1, .BodyRadius = BodyBelowPitch(m, z1, 3),
                  .Decorations = kPitchAndOrbitMarks, .Colours = kRingColours});
  ctx.SetGear(2, {.Name = "2", .ToothCount = z2, .Distance = d2,
                  .BodyRadius = BodyBelowPitch(m, z2, 3), .Decorations = kPitchMark,
                  .RollerRing = 1, .Colours = kIdlerColours});
  ctx.SetGear(3, {.Name = "3", .ToothCount = z3, .Distance = d3,
                  .PositionAngle = CosineRuleAngle(0.5 * m * (z2 + z3), d3, d2),
                  .BodyRadius = BodyBelowPitch(m, z3, 3), .SpinOffset = Pi / 2,
                  .Decorations = kPitchAndOrbitMarks, .RollerRing = 1, .Colours = kSunColours});
  const double r3 = 0.5 * m * z3;
  for (int i = 1; i <= 2; ++i)
    SetPen(ctx, 3 + i, {.On = 3, .Radius = r3 + 1.85 * r3, .Angle = (i - 1) * Pi, .Curve = i,
                        .Color = kPenColour, .OrbitAngle = -Pi / 2});
  // The idler stands off the line, gear 3 on it.
  ExchangeFloat(Gears[2].PositionAngle, Gears[3].PositionAngle);
  for (int i = 1; i <= 2; ++i) ctx.AddCarrier({.GearA = 3, .GearB = 3 + i, .Layer = 4});
  ctx.AddJoints(1, 3);
}

// The hidden centres of the second and third mechanisms.
void MechanismCentres(BuildContext& ctx) {
  constexpr double m = 1, z = 87;
  const GearRow centre{.ToothCount = z, .Distance = 1.1 * m * z, .PositionAngle = -0.81 * Pi,
                       .BodyRadius = BodyAbovePitch(m, z, 2), .TeethShown = false,
                       .Colours = kHidden};
  ctx.SetGear(kThirdCentre, centre);
  GearRow second = centre;
  second.BodyRadius = BodyAbovePitch(m, z, 18);
  second.PositionAngle = 0.81 * Pi;
  ctx.SetGear(kSecondCentre, second);
}

// Gear 9 rolls through the double idler 7/8 inside the circle of gear 6.
void SecondClockMechanism(BuildContext& ctx) {
  constexpr double m = 1, z6 = 80, z7 = 21;
  const double z9 = static_cast<double>(Round(0.5 * z6));
  constexpr int c = kSecondCentre;
  const double d7 = 0.5 * m * (z6 + z7);
  ctx.SetGear(6, {.Name = "1", .ToothCount = z6, .Parent = c,
                  .BodyRadius = BodyBelowPitch(m, z6, 3), .Decorations = kPitchAndOrbitMarks,
                  .Colours = kRingColours});
  ctx.SetGear(7, {.Name = "2", .ToothCount = z7, .Parent = c, .Distance = d7,
                  .BodyRadius = BodyBelowPitch(m, z7, 3), .Decorations = kPitchMark,
                  .RollerRing = 1, .Colours = kIdlerColours});
  CopyGearKeepingAngles(8, 7);
  Gears[8].Plane = 1;
  Gears[8].Partner = 7;
  ctx.SetGear(9, {.Name = "3", .ToothCount = z9, .Parent = c, .Distance = 0.5 * m * (z6 - z9),
                  .PositionAngle = Gears[7].PositionAngle, .Plane = 1,
                  .BodyRadius = BodyBelowPitch(m, z9, 3), .SpinOffset = Pi / 2,
                  .Decorations = kPitchAndOrbitMarks, .RollerRing = 1, .Colours = kSunColours});
  const double r9 = 0.5 * m * z9;
  for (int i = 1; i <= 2; ++i)
    SetPen(ctx, 9 + i, {.On = 9, .Radius = r9 + 0.15 * r9, .Angle = (i - 1) * Pi,
                        .Curve = i + 2, .Color = kPenColour, .Plane = 1,
                        .OrbitAngle = -Pi / 2});
  for (int i = 1; i <= 2; ++i) ctx.AddCarrier({.GearA = 9, .GearB = 9 + i, .Layer = 10});
  AddJointsAt(ctx, {6, 7, 9});
}

// Gear 14, half the size of ring 13, rolls inside it: every pen on it draws an ellipse.
void ThirdClockMechanism(BuildContext& ctx) {
  constexpr double m = 1, z13 = 80;
  const double z14 = static_cast<double>(Round(0.5 * z13));
  constexpr int c = kThirdCentre;
  ctx.SetGear(13, {.Name = "1", .ToothCount = z13, .Parent = c,
                   .BodyRadius = BodyAbovePitch(m, z13, 3), .SpinOffset = Pi / z13,
                   .Decorations = kPitchAndOrbitMarks, .Colours = kRingColours});
  ctx.SetGear(14, {.Name = "2", .ToothCount = z14, .Parent = c,
                   .Distance = 0.5 * m * (z13 - z14), .BodyRadius = BodyBelowPitch(m, z14, 3),
                   .SpinOffset = Pi / 2, .Decorations = kPitchAndOrbitMarks, .RollerRing = 1,
                   .Colours = kSunColours});
  const double r14 = 0.5 * m * z14;
  for (int j = 0; j <= 1; ++j)
    for (int i = 1; i <= 2; ++i)
      SetPen(ctx, 14 + 2 * j + i,
             {.On = 14, .Radius = j == 0 ? r14 + 0.18 * r14 : r14 - 0.18 * r14,
              .Angle = (i - 1) * Pi, .Curve = 4 + 2 * j + i, .Color = kPenColour,
              .OrbitAngle = -Pi / 2});
  for (int i = 1; i <= 4; ++i) ctx.AddCarrier({.GearA = 14, .GearB = 14 + i, .Layer = 15});
  ctx.AddJoints(14, 14);
}

// w = −1 in each mechanism: the carriers turn, the first gear of each stands still.
void ClockMechanismSpeeds(BuildContext& ctx) {
  constexpr double w = -1.0;
  const auto z = [](int k) { return Gears[k].ToothCount; };
  SetSpeeds({{1, 1, -w, w}, {2, 2, (z(1) / z(2)) * w, w}, {3, 3, -(z(1) / z(3)) * w, w},
             {6, 6, -w, w}, {7, 7, (z(6) / z(7)) * w, w}});
  ctx.CopySpeeds(8, 7);
  SetSpeeds({{9, 9, -(z(6) / z(9)) * w, w}, {13, 13, -w, w}, {14, 14, -(z(13) / z(14)) * w, w}});
  TurnPensWithGears();
}

void ThreeClockMechanisms(BuildContext& ctx) {
  ExampleHelpContext = 2025;
  TitleLines[1] = SelectLanguageText("Hypotrochoiden in Uhren", "Hypotrochoids in clocks");
  TitleLines[2] = "Maurice Lacroix - Masterpiece Seconde Mysterieuse";
  CentreOnOrigin = false;
  CurvesUnderGears = false;
  GearCount = kSlots;  // the slots are filled mechanism by mechanism
  FirstClockMechanism(ctx);
  MechanismCentres(ctx);
  SecondClockMechanism(ctx);
  ThirdClockMechanism(ctx);
  GearRow frame = FrameMember(120);
  frame.BodyRadius = BodyAbovePitch(1, 120, 2);
  ctx.SetGear(kFrameSlot, frame);
  ctx.AddRollerRing(kClockWheelHub);
  ClockMechanismSpeeds(ctx);
}

}  // namespace

void RouletteCurvesInClocksAndLathes(BuildContext& ctx, int Variant) {
  switch (Variant) {
    case 23: HypotrochoidInClock(ctx); break;
    case 24: DualPhaseModule(ctx); break;
    case 25: OvalLatheAfterReuleaux(ctx); break;
    case 26: OvalLatheAfterVolmer(ctx); break;
    default: ThreeClockMechanisms(ctx); break;
  }
}

}  // namespace tavrix
