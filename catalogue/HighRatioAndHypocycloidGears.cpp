// High-ratio gears, a deburring machine and a hypocycloid gear: the two-stage gear after Schlegel
// (510) and a step-planet gear (512), both computing their ratio for the title, the deburring
// machine (515) and the hypocycloid gear with its traced curves (517).
#include "catalogue/HighRatioAndHypocycloidGears.h"

#include <array>
#include <cmath>
#include <string>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"

namespace tavrix {

namespace {

// Colours of members the shared palette lacks.
constexpr MemberColours kBlueTealColours{0xFF0000, 0x808000};
constexpr MemberColours kNavyCyanColours{0x800000, 0xFFFF00};
constexpr MemberColours kPurpleColours{0x800080, 0x0000FF};

// The first title line of both high-ratio gears.
std::string HighRatioTitle() {
  return SelectLanguageText("Getriebe für höchste Übersetzungen  ",
                            "Gear train for highest transmission ratio ");
}

// A ratio as the titles write it: whole numbers once it passes a thousand either way.
std::string RatioText(double Ratio) {
  return std::fabs(Ratio) > 1000 ? Str(Ratio, 0, 0) : Str(Ratio, 3, 3);
}

// [SECTION] Example 510: the gear after Schlegel

// The slot of each member; P2 and P4 name the first of three. The back view fills the same
// members with their groups in the other order, so the picture is drawn from the other side.
struct SchlegelSlots {
  int H1, P1, S2, P2, S3, P3, H4, P4, Output;
};
constexpr SchlegelSlots kFrontSlots{11, 12, 7, 8, 5, 6, 1, 2, 13};
constexpr SchlegelSlots kBackSlots{1, 2, 3, 4, 7, 8, 9, 10, 13};
constexpr int kSchlegelMembers = 13;

// One tooth-count set. The slider adds its value to P1 and takes 0.0023 per step off f.
struct SchlegelTeeth {
  double H1, P1, S2, P2, S3, P3, H4, P4;  // P1 at slider 0
  double Factor;                           // module factor f at slider 0 (the module of S3)
  const char* Reach;                       // the ratios the set reaches, in both languages
};
constexpr std::array<SchlegelTeeth, 2> kSchlegelSets{{
    // H1 P1  S2  P2  S3  P3  H4  P4  f
    {93, 27, 48, 17, 78, 19, 86, 23, 0.25, "(bis i > 1.000.000 !!!)"},
    {92, 26, 43, 20, 87, 21, 73, 26, 0.15, "(bis i < -1.000.000 !!!)"},
}};
constexpr double kFactorStep = 0.0023;

struct SchlegelVariant {
  int Set;        // index into kSchlegelSets
  bool BackView;  // slots of the back view, picture turning the other way
};
constexpr std::array<SchlegelVariant, 4> kSchlegelVariants{{
    {0, false}, {0, true}, {1, false}, {1, true},
}};

// Both planet groups stand half a pitch off the first planets P1 and P3.
constexpr PlanetSpread kSchlegelSpread{.Count = 3, .Phase = 0.5};

void SetSchlegelMembers(BuildContext& ctx, const SchlegelTeeth& t, double zP1, double f,
                        const SchlegelSlots& s) {
  // The modules give H1–P1 the centre distance of S3–P3 and S2–P2 that of H4–P4, so P1 shares a
  // shaft with P3 and each P2 with its P4.
  const double m1 = ((t.S3 + t.P3) / (t.H1 - zP1)) * f;
  const double m2 = (t.H4 - t.P4) / (t.S2 + t.P2);
  const double m3 = f;
  constexpr double m4 = 1.0;
  const double zOut = t.H4 - t.P4 + 5;
  const std::string input = SelectLanguageText("(an)", "(in)");

  ctx.SetGear(s.H1, {.ToothCount = t.H1, .Module = m1, .Plane = -1,
                     .BodyRadius = BodyAbovePitch(m1, t.H1, 7.5), .Colours = kSunColours,
                     .BodyLineColor = kSunColours.Fill});
  ctx.SetGear(s.P1, {.ToothCount = zP1, .Module = m1, .Distance = 0.5 * m1 * (t.H1 - zP1),
                     .PositionAngle = 0, .Plane = -1, .BodyRadius = BodyBelowPitch(m1, zP1, 4),
                     .Colours = kPlanetColours});
  ctx.SetGear(s.S2, {.Name = "S2  " + input, .ToothCount = t.S2, .Module = m2, .Plane = -1,
                     .BodyRadius = BodyBelowPitch(m2, t.S2, 4), .Colours = kSunColours,
                     .BodyLineColor = kSunColours.Fill});
  SetPlanets(s.P2, {.Name = "P2", .ToothCount = t.P2, .Module = m2,
                    .Distance = 0.5 * m2 * (t.S2 + t.P2), .Plane = -1,
                    .BodyRadius = BodyBelowPitch(m2, t.P2, 5), .Colours = kPlanetColours},
             kSchlegelSpread);
  ctx.SetGear(s.S3, {.ToothCount = t.S3, .Module = m3, .Plane = 1,
                     .BodyRadius = BodyBelowPitch(m3, t.S3, 8), .Colours = kOliveColours});
  ctx.SetGear(s.P3, {.ToothCount = t.P3, .Module = m3, .Distance = 0.5 * m3 * (t.S3 + t.P3),
                     .PositionAngle = 0, .Plane = 1, .BodyRadius = BodyBelowPitch(m3, t.P3, 4),
                     .Colours = kDarkPlanetColours});
  ctx.SetGear(s.H4, {.ToothCount = t.H4, .Module = m4, .Plane = 1,
                     .BodyRadius = BodyAbovePitch(m4, t.H4, 4), .Colours = kOliveColours});
  SetPlanets(s.P4, {.Name = "P4", .ToothCount = t.P4, .Module = m4,
                    .Distance = 0.5 * m4 * (t.H4 - t.P4), .Plane = 1,
                    .BodyRadius = BodyBelowPitch(m4, t.P4, 4), .Colours = kDarkPlanetColours},
             kSchlegelSpread);
  ctx.SetGear(s.Output, WithoutTeeth({.Name = SelectLanguageText("ab", "out"), .ToothCount = zOut,
                                      .Module = 1.0, .Plane = 2,
                                      .BodyRadius = BodyBelowPitch(1.0, zOut, 5), .SpinOffset = 0,
                                      .Width = 1.0, .IsCarrierGear = true,
                                      .Colours = kRingColours}));
}

// H1 drives at 1; returns the speed of the output carrier. P1 turns on a fixed axle inside H1;
// S3 and H4 share a shaft that P3 drives, and the planets P2/P4 roll between S2 and H4.
double SetSchlegelSpeeds(BuildContext& ctx, const SchlegelTeeth& t, double zP1,
                         const SchlegelSlots& s) {
  Gears[s.H1].RelativeSpeed = 1.0;
  Gears[s.P1].RelativeSpeed = (t.H1 / zP1) * Gears[s.H1].RelativeSpeed;
  ctx.CopySpeeds(s.S2, s.H1);
  ctx.CopySpeeds(s.P3, s.P1);
  const double a = t.P4 * t.S2 * t.S3 * zP1;
  const double b = t.H4 * t.P2 * t.P3 * t.H1;
  const double c = (a - b) / (a + t.H4 * t.P2 * t.S3 * zP1);
  const double shaft = -Gears[s.P3].RelativeSpeed * t.P3 / t.S3;  // S3 and H4
  SetSpeeds({{s.P4, s.P4, (shaft - c) * t.H4 / t.P4, c}, {s.H4, s.H4, shaft - c, c}});
  Gears[s.Output].OrbitSpeed = c;
  ctx.CopySpeeds(s.P2, s.P4);
  ctx.CopySpeeds(s.S3, s.H4);
  for (int k = 1; k < kSchlegelSpread.Count; ++k) {
    ctx.CopySpeeds(s.P2 + k, s.P2);
    ctx.CopySpeeds(s.P4 + k, s.P4);
  }
  return c;
}

// [SECTION] Example 512: the step-planet gear

// One tooth-count set. Slots 2 and 8 are the pinions on the input shaft; the slider step s
// (−1, 0, 1) gives three teeth more to one and three fewer to the other, so the shaft keeps its
// place.
struct JelaskaColumn {
  double Z1, Z2, Z3, Z4, Z9, Z8, Z6, Z7;  // by slot; Z2 and Z8 at s = 0
  double ModuleA;                         // slots 1, 2, 8 and 9; the others have module 1
  double Shift1;                          // ProfileShift of slot 1; slot 2 takes its negative
  double Shift9;                          // of the ring in slot 9 and its pinion in slot 8
  double Shift6;                          // of the sun in slot 6; slot 7 takes its negative
  bool SpokedPlanet;                      // planet "4" with a body and hub 4
};
constexpr std::array<JelaskaColumn, 2> kJelaskaColumns{{
    // z1 z2  z3  z4  z9   z8  z6  z7  mA   x1 x9  x6 spoked
    {50, 13, 82, 17, 101, 38, 50, 15, 2.1, 0, -1, 1, false},
    {46, 16, 87, 37, 87, 25, 37, 13, 2.4, 1, 1, 0, true},
}};

// Tooth counts by slot ([1..9]) at slider step s; the output member's teeth follow from the
// planet distance, as a carrier disc reaching just past the planets.
using SlotTeeth = std::array<double, 10>;

SlotTeeth JelaskaTeeth(const JelaskaColumn& col, int s) {
  SlotTeeth z{};
  z[1] = col.Z1;
  z[2] = 3.0 * s + col.Z2;
  z[3] = col.Z3;
  z[4] = col.Z4;
  z[9] = col.Z9;
  z[8] = col.Z8 - 3.0 * s;
  z[6] = col.Z6;
  z[7] = col.Z7;
  const double d7 = 0.5 * 1.0 * (z[6] + z[7]);
  z[5] = static_cast<double>(Round(2 * (d7 - 1.5) / 1.0));
  return z;
}

// Hubs 1 and 2 on the rings, 3 on the output disc, 4 on the pinion "6" (and the planet "4").
constexpr std::array<RollerRingRow, 4> kJelaskaHubs{{
    {.SpokeCount = 4, .BoreRadius = 2.5, .HubRadius = 5.0, .SpokeWidthHub = DegToRad(60),
     .SpokeWidthRim = 0, .SpokeAngle = Pi / 4, .SpokesBehind = true},
    {.SpokeCount = 4, .BoreRadius = 2.5, .HubRadius = 5.0, .SpokeWidthHub = DegToRad(60),
     .SpokeWidthRim = 0, .SpokeAngle = Pi / 4, .SpokesBehind = false},
    {.SpokeCount = 4, .BoreRadius = 0.5, .HubRadius = 5.0, .SpokeWidthHub = DegToRad(60),
     .SpokeWidthRim = 0, .SpokeAngle = Pi / 4, .SpokesBehind = true},
    {.SpokeCount = 4, .BoreRadius = 0.5, .HubRadius = 2.5, .SpokeWidthHub = DegToRad(90),
     .SpokeWidthRim = 0, .SpokeAngle = Pi / 4, .SpokesBehind = true},
}};

// The members, filled in this order: the first ring stage (slots 1-4), the second (9, 8, 6, 7),
// then the output disc (5).
void SetJelaskaMembers(BuildContext& ctx, const JelaskaColumn& col, const SlotTeeth& z) {
  const double mA = col.ModuleA;
  constexpr double m = 1.0;
  const double x1 = col.Shift1, x9 = col.Shift9, x6 = col.Shift6;
  constexpr double x3 = 1.0;
  const std::string input = SelectLanguageText("an", "in");
  ctx.SetGear(1, {.Name = "2", .ToothCount = z[1], .Module = mA, .PositionAngle = Pi, .Plane = -1,
                  .ProfileShift = x1, .BodyRadius = BodyBelowPitch(mA, z[1], 4) + x1,
                  .Partner = 3, .Colours = kRingColours});
  ctx.SetGear(2, {.Name = "1  (" + input + ")", .ToothCount = z[2], .Module = mA,
                  .Distance = 0.5 * mA * (z[1] + z[2]), .PositionAngle = Pi, .Plane = -1,
                  .ProfileShift = -x1, .BodyRadius = 0.5, .Colours = kSunColours});
  ctx.SetGear(3, {.Name = "3", .ToothCount = z[3], .Module = m, .Plane = -1, .ProfileShift = x3,
                  .BodyRadius = BodyAbovePitch(m, z[3], 4) + x3, .RollerRing = 1,
                  .Colours = kRingColours});
  ctx.SetGear(4, {.Name = "4", .ToothCount = z[4], .Module = m, .Distance = 0.5 * m * (z[3] - z[4]),
                  .PositionAngle = 0, .Plane = -1, .ProfileShift = x3,
                  .BodyRadius = col.SpokedPlanet ? BodyBelowPitch(m, z[4], 3) + x3 : 0.5,
                  .LabelPosition = 4, .RollerRing = col.SpokedPlanet ? 4 : 0,
                  .Colours = kBlueTealColours});
  ctx.SetGear(9, {.Name = "5", .ToothCount = z[9], .Module = mA, .Plane = 1, .ProfileShift = x9,
                  .BodyRadius = BodyAbovePitch(mA, z[9], 4) + x9 * mA, .RollerRing = 2,
                  .Colours = kNavyCyanColours});
  ctx.SetGear(8, {.Name = "6", .ToothCount = z[8], .Module = mA,
                  .Distance = 0.5 * mA * (z[9] - z[8]), .PositionAngle = Gears[2].PositionAngle,
                  .Plane = 1, .ProfileShift = x9, .BodyRadius = BodyBelowPitch(mA, z[8], 3) + x9,
                  .RollerRing = 4, .Colours = kSunColours});
  ctx.SetGear(6, {.Name = "7", .ToothCount = z[6], .Module = m, .Plane = 1, .ProfileShift = x6,
                  .BodyRadius = BodyBelowPitch(m, z[6], 3) + x6, .Colours = kNavyCyanColours});
  ctx.SetGear(7, {.Name = "8", .ToothCount = z[7], .Module = m, .Distance = 0.5 * m * (z[6] + z[7]),
                  .PositionAngle = Gears[4].PositionAngle, .Plane = 1, .ProfileShift = -x6,
                  .BodyRadius = 0.5, .Colours = kBlueTealColours});
  ctx.SetGear(5, WithoutTeeth({.Name = SelectLanguageText("ab", "out"), .ToothCount = z[5],
                               .Module = m, .Plane = 0, .BodyRadius = BodyAbovePitch(m, z[5], 3),
                               .SpinOffset = Pi, .RollerRing = 3, .IsCarrierGear = true,
                               .Colours = kPlanetColours}));
}

// The input shaft (pinions 2 and 8) turns at 1; returns the speed of the output disc, which
// carries the step planet "4"/"8" between the two ring shafts (rings 3 and 5).
double SetJelaskaSpeeds(BuildContext& ctx, const SlotTeeth& z) {
  Gears[2].RelativeSpeed = 1.0;
  Gears[8].RelativeSpeed = 1.0;
  Gears[1].RelativeSpeed = (-z[2] / z[1]) * 1.0;
  Gears[9].RelativeSpeed = (z[8] / z[9]) * 1.0;
  ctx.CopySpeeds(3, 1);
  ctx.CopySpeeds(6, 9);
  const double c = (z[4] * z[6] * z[8] / z[9] - z[3] * z[7] * z[2] / z[1]) /
                   (z[3] * z[7] + z[4] * z[6]);
  SetSpeeds({{4, 4, (z[3] / z[4]) * (Gears[3].RelativeSpeed - c), c},
             {7, 7, (-z[6] / z[7]) * (Gears[6].RelativeSpeed - c), c},
             {5, 5, c}});
  return c;
}

}  // namespace

// [SECTION] Definitions

void SchlegelHighRatioGear(BuildContext& ctx) {
  HintText = "Schlegel_1941";
  const int P = ctx.UseSliderWithin(7);
  const SchlegelVariant& v = ctx.PickRow(kSchlegelVariants);
  const SchlegelTeeth& t = kSchlegelSets[v.Set];
  TitleLines[0] = HighRatioTitle() + t.Reach;
  TitleLines[1] = "   " + (v.BackView ? SelectLanguageText("Rückseite", "Back side")
                                      : SelectLanguageText("Vorderseite", "Front side"));
  ExampleHelpContext = 1900;
  ModelId[SlotA] = 1050;
  ModelStartMode[SlotA] = 1;
  ModelHelpContext = 6090;

  const SchlegelSlots& s = v.BackView ? kBackSlots : kFrontSlots;
  const double zP1 = t.P1 + P;
  const double f = t.Factor - kFactorStep * P;
  SetSchlegelMembers(ctx, t, zP1, f, s);
  GearCount = kSchlegelMembers;
  ctx.AddJoints(s.P2, s.P2 + kSchlegelSpread.Count - 1);

  const double c = SetSchlegelSpeeds(ctx, t, zP1, s);
  TitleLines[2] = "   i = " + RatioText(Gears[s.H1].RelativeSpeed / c);
  // The slider changes teeth and modules: the set restarts from angle 0 with its teeth lined up.
  ZeroOrbitAndSpinAngles();
  RunMeshAnalysis = true;
  SpeedScale = v.BackView ? -2.0 : 2.0;
}

void JelaskaHighRatioGear(BuildContext& ctx) {
  HintText = "Hochuebersetzendes_Getriebe_Jelaska";
  const int s = ctx.UseSliderWithin(2) - 1;
  TitleLines[0] = HighRatioTitle();
  ExampleHelpContext = 1900;
  ModelId[SlotA] = 80;
  ModelStartMode[SlotA] = 2;
  ModelHelpContext = 6090;
  ModelGroupId[SlotA] = 81;

  GearCount = 9;
  const JelaskaColumn& col = ctx.PickRow(kJelaskaColumns);
  const SlotTeeth z = JelaskaTeeth(col, s);
  SetJelaskaMembers(ctx, col, z);
  SetAddendumFactorOfAll(0.75);
  for (const RollerRingRow& hub : kJelaskaHubs) ctx.AddRollerRing(hub);
  ctx.AddJointsOverEach(7, 8);
  ctx.AddJoints(5, 5);

  const double c = SetJelaskaSpeeds(ctx, z);
  TitleLines[1] = "   i = 1 : " + RatioText(1 / c);
  // The slider changes teeth: the set restarts from angle 0 with its teeth lined up.
  ZeroOrbitAndSpinAngles();
  RunMeshAnalysis = true;
  SpeedScale = 2.0;
}

void DeburringMachine(BuildContext& ctx) {
  HintText = "Entgratmaschine";
  TitleLines[0] = SelectLanguageText("Entgratmaschine", "Deburring machine");
  ExampleHelpContext = 1910;

  // First stage: S1 drives the carrier through P1/P2 and P3 against the standing ring H3.
  // Second: S4 drives P4 and P5, which stands on the axle of P6; P6 rolls on S6 and turns the
  // tool head (slot 12).
  constexpr double z2 = 19, z3 = 43, z4 = 17, z5 = 31, z6 = z2 + z3 + z4 + 2 * z5;
  constexpr double z7 = 37, z8 = 41, z9 = 35, z10 = 31, z11 = 51;
  constexpr double d3 = 0.5 * (z2 + z3), d8 = 0.5 * (z7 + z8), d11 = 0.5 * (z10 + z11);
  constexpr double mDisc = 4.0;
  const std::array<GearRow, 12> members{{
      WithoutTeeth({.ToothCount = 31, .Module = mDisc, .Plane = -2, .BodyRadius = 6 * mDisc,
                    .SpinOffset = Pi / 2, .Width = 5 * mDisc, .IsCarrierGear = true,
                    .Colours = kGreyColours}),
      {.Name = "S1", .ToothCount = z2, .Plane = -1, .BodyRadius = 0.5, .Colours = kSunColours},
      {.Name = "P1", .ToothCount = z3, .Distance = d3, .Plane = -1, .BodyRadius = 1.0,
       .Colours = kPlanetColours},
      {.Name = "P2", .ToothCount = z4, .Distance = d3, .Plane = 0, .BodyRadius = 0.5,
       .Colours = kPlanetColours},
      {.Name = "P3", .ToothCount = z5, .Distance = 0.5 * (z4 + z5) + d3, .Plane = 0,
       .BodyRadius = 0.5, .Colours = kPlanetColours},
      {.Name = "H3", .ToothCount = z6, .Plane = 0, .BodyRadius = BodyAbovePitch(1, z6, 4),
       .Colours = kRingColours},
      {.Name = "S4", .ToothCount = z7, .PositionAngle = Pi, .Plane = 0,
       .BodyRadius = BodyBelowPitch(1, z7, 5), .LabelPosition = 4, .Colours = kSunColours},
      {.Name = "P4", .ToothCount = z8, .Distance = d8, .PositionAngle = Pi, .Plane = 0,
       .BodyRadius = 0.5, .Colours = kDarkPlanetColours},
      {.Name = "P5", .ToothCount = z9, .Distance = 0.5 * (z8 + z9) + d8, .PositionAngle = Pi,
       .Plane = 0, .BodyRadius = 0.5, .Colours = kDarkPlanetColours},
      {.Name = "S6", .ToothCount = z10, .PositionAngle = Pi, .Plane = 1,
       .BodyRadius = BodyBelowPitch(1, z10, 4), .Colours = kSunColours},
      {.Name = "P6", .ToothCount = z11, .Distance = d11, .PositionAngle = Pi, .Plane = 1,
       .BodyRadius = BodyBelowPitch(1, z11, 5), .Colours = kPurpleColours},
      WithoutTeeth({.ToothCount = 23, .Distance = d11, .PositionAngle = Pi, .Plane = 2,
                    .BodyRadius = 5, .SpinOffset = 0, .Colours = kPurpleColours}),
  }};
  ctx.AddGears(members);

  // P4 swings about S4 until P5, still meshing with it, stands on the shaft of P6. The turn
  // reads P5's first distance, so it comes before P5 moves.
  GearDat& p4 = Gears[8];
  GearDat& p5 = Gears[9];
  p4.PositionAngle += CosineRuleAngle(p5.Distance - p4.Distance, p4.Distance, Gears[11].Distance);
  p5.Distance = Gears[11].Distance;

  const std::array<CarrierRow, 4> joints{{{4, 4}, {5, 5}, {8, 8}, {11, 11}}};  // the axles
  ctx.AddCarriers(joints);

  // S1 and S4 turn at 1, H3 stands still, the carrier turns at c.
  const double c = 1 / (1 - (z3 / z2) * (z6 / z4));
  const double input = 1.0 - c;  // S4 and S6 against the carrier
  SetOrbitSpeedOfAll(c);
  SetSpeeds({{2, 2, (-z3 / z2) * (z6 / z4) * c}, {3, 4, (z6 / z4) * c}, {5, 5, (-z6 / z5) * c},
             {6, 6, -c}, {7, 7, input}, {8, 8, (-z7 / z8) * input}, {9, 9, (z7 / z9) * input},
             {10, 10, input}, {11, 11, (-z10 / z11) * input}});
  ctx.CopySpeeds(12, 11);
  SpeedScale = 4.0;
}

void HypocycloidGearbox(BuildContext& ctx) {
  HintText = "Hypozykloidgetriebe";
  TitleLines[0] = SelectLanguageText("Hypozykloidgetriebe", "Hypocycloid gearbox");
  ExampleHelpContext = 1920;
  CarriersOnRequest = true;
  CurvesUnderGears = false;

  // Slot 2 the ring H1; then n planets P1, on each P1's axle a pinion P2 fixed to the carrier,
  // and round each P2 an eccentric ring P3 whose centre traces a curve; slot 1 the carrier disc.
  const int n = ctx.PickInt2(4, 3);
  GearCount = 3 * n + 2;
  constexpr double m = 1.0, zRing = 60, zPinion = 18;
  const double zPlanet = zRing / n;
  const double zEccentric = ctx.PickFloat2(24, 27);
  const double mPinion = 0.82 * m;
  const double distance = 0.5 * m * (zRing - zPlanet);

  ctx.SetGear(2, {.Name = "H1", .ToothCount = zRing, .Module = m, .Plane = -1,
                  .BodyRadius = BodyAbovePitch(m, zRing, 8), .Colours = kRingColours});
  for (int i = 1; i <= n; ++i) {
    const double angle = PlanetAngle(i, n);
    const int pinion = n + 2 + i;
    ctx.SetGear(2 + i, {.Name = "P1", .ToothCount = zPlanet, .Module = m, .Distance = distance,
                        .PositionAngle = angle, .Plane = -1, .BodyRadius = 1.5 * m,
                        .SpinOffset = Pi + angle, .LabelPosition = 6, .Colours = kPlanetColours});
    ctx.SetGear(pinion, {.Name = "P2", .ToothCount = zPinion, .Module = mPinion,
                         .Distance = distance, .PositionAngle = angle, .Plane = 0,
                         .BodyRadius = BodyBelowPitch(mPinion, zPinion, 3),
                         .SpinOffset = Pi + angle, .Width = 10 * m, .RollerRing = 1,
                         .Colours = kSunColours});
    ctx.SetGear(2 * n + 2 + i,
                {.Name = "P3", .ToothCount = zEccentric, .Module = mPinion, .Parent = pinion,
                 .Distance = 0.5 * mPinion * (zEccentric - zPinion), .PositionAngle = angle,
                 .Plane = 0, .BodyRadius = BodyAbovePitch(mPinion, zEccentric, 3),
                 .Width = 10 * m, .RollerRing = 1, .TracedCurve = i, .Colours = kOliveColours});
    Curves[i].Color = 0xFFFFFF;
  }
  const double zDisc = zRing - zPlanet + 4;
  ctx.SetGear(1, WithoutTeeth({.ToothCount = zDisc, .Module = m, .Plane = -2,
                               .BodyRadius = 0.5 * m * zDisc - 4, .SpinOffset = Pi / n,
                               .Width = 5 * m, .IsCarrierGear = true, .Colours = kSunColours}));

  ctx.AddRollerRing({.SpokeCount = 4, .BoreRadius = 0.5 * mPinion, .HubRadius = 3.0 * mPinion,
                     .SpokeWidthHub = DegToRad(40), .SpokeWidthRim = 0, .SpokeAngle = Pi / 4});
  ctx.AddJointsOverEach(n + 3, 2 * n + 2);
  ctx.AddJointsOverEach(2 * n + 3, 3 * n + 2);

  // The carrier turns at 1 in the standing ring. Each eccentric's centre turns with its P1 and
  // the ring rolls round its pinion P2, which turns with the carrier.
  SetOrbitSpeedOfAll(1.0);
  Gears[2].RelativeSpeed = -1.0;
  for (int i = 1; i <= n; ++i) {
    GearDat& planet = Gears[2 + i];
    GearDat& eccentric = Gears[2 * n + 2 + i];
    planet.RelativeSpeed = (-zRing / zPlanet) * 1.0;
    eccentric.OrbitSpeed = planet.RelativeSpeed + 1.0;
    eccentric.RelativeSpeed = (zPinion / zEccentric) * (0 - planet.RelativeSpeed);
  }
}

}  // namespace tavrix
