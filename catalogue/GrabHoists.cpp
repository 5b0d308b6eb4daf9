// Example 405: grab hoists and double-drum winches. A grab hangs on two ropes: the holding rope
// lifts and lowers it, the closing rope closes it when it runs faster than the holding rope and
// opens it when it runs slower. The hoists drive the two drums from two motors through planetary
// sets (variants 1, 2, 4), from one motor with one of two planetary stages held (3), or from a
// Wolfrom set (5).
#include "catalogue/GrabHoists.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"

namespace tavrix {

namespace {

// [SECTION] Shared

// What the variants differ in before their members.
struct GrabHoistHeader {
  const char* Key;       // HintText
  const char* TitleDe;   // TitleLines[0]
  const char* TitleEn;
  int Help;              // ExampleHelpContext
  int SliderMax;         // TrackBar.Max on a new choice; -1 = no slider
  bool CentreOnOrigin;   // view symmetric about the origin; variant 5 keeps the reset value
};

constexpr std::array<GrabHoistHeader, 5> kGrabHoistHeaders{{
    // key                        German                    English        help max centre
    {"Greiferhubwerk",           "Greiferhubwerk",         "Grab hoist",          1440, 4, false},
    {"Greiferhubwerk",           "Greiferhubwerk",         "Grab hoist",          1440, 1, false},
    {"Greiferwinde",             "Greiferwinde",           "Grab winch",          1440, 2, false},
    {"Zweitrommelwinde",         "Zweitrommelwinde",       "Double-drum hoist",   1450, 2, true},
    {"Hubwerk_mit_Wolfromsatz",  "Hubwerk auf der Grundlage eines Wolfromsatzes",
                                 "Hoist with Wolfrom gear set basis",             300, -1, true},
}};

// The ring colours the other way round: the rope drums, and the Wolfrom set's output ring.
constexpr MemberColours kReversedRingColours{kRingColours.Second, kRingColours.Fill};

// The speeds of the two motors in one slider step.
struct MotorSpeeds {
  double A = 0;  // motor A
  double B = 0;  // motor B
};

// The motors of engaged step s (1-based); both stand outside the table.
template <std::size_t N>
MotorSpeeds DriveAt(const std::array<MotorSpeeds, N>& Table, int s) {
  return s >= 1 && s <= static_cast<int>(N) ? Table[s - 1] : MotorSpeeds{};
}

// [SECTION] Variant 1: two motors and a planetary differential

// Motor A (gear 14) turns the holding drum and the ring; motor B (the sun) adds its speed to the
// closing drum only. Steps: A alone, A with B forwards and backwards, B alone both ways.
constexpr std::array<MotorSpeeds, 5> kDifferentialDrives{{
    {1, 0}, {1, 0.5}, {1, -0.5}, {0, 0.5}, {0, -0.5}}};

// The title line from the drums' speeds: the holding drum lifts or lowers, the closing drum
// running faster or slower than it closes or opens the grab.
std::string GrabStateLine(double ClosingDrum, double HoldingDrum) {
  constexpr double kStill = 0.001;
  const double u = std::fabs(ClosingDrum), v = std::fabs(HoldingDrum);
  std::string line;
  if (u <= kStill && v <= kStill) return line;
  if (v > kStill) line = SelectLanguageText("Heben bzw. Senken", "");
  const auto append = [&line](const char* Phrase) {
    if (!line.empty()) line += ", ";
    line += Phrase;
  };
  if (u - v > kStill) append("Greifer schließen");
  if (v - u > kStill) append("Greifer öffnen");
  return line;
}

void DifferentialGrabHoist(BuildContext& ctx, int s) {
  constexpr double m1 = 2.0, m5 = 1.5, m7 = 1.0, m12 = 1.0;
  constexpr double z1 = 52, z2 = 17, z3 = 52, z4 = 17, z5 = 40, z6 = 16, z7 = 18, z8 = 27;
  constexpr double z11 = 2 * z8 + z7, z12 = 86, z13 = 21, z14 = 17, z15 = 43, zDrum = 20;
  constexpr int p = 3;
  // The shaft of gears "9" and "10", and one mesh further out that of gears "11" and "12".
  constexpr double D1 = m12 * (2 * z13 + z12 + 2 * z14 + z15) / 2;
  constexpr double dOuter = D1 + m5 * (z5 + z6) / 2;
  constexpr double d1 = m1 * (z2 + z1) / 2, d3 = m1 * (z4 + z3) / 2;
  constexpr double down = -Pi / 2;

  const std::array<GearRow, 7> outer{{
      {.Name = "5", .ToothCount = z1, .Module = m1, .Distance = d1, .Plane = -2,
       .BodyRadius = 0.5 * m1, .Colours = kOliveColours},
      {.Name = "4", .ToothCount = z2, .Module = m1, .Plane = -2,
       .BodyRadius = BodyBelowPitch(m1, z2, 3), .Colours = kOliveColours},
      {.Name = "13", .ToothCount = z3, .Module = m1, .Parent = 4, .Distance = d3, .Plane = -2,
       .BodyRadius = 0.5 * m1, .Colours = kOliveColours},
      {.Name = "12", .ToothCount = z4, .Module = m1, .Distance = dOuter, .PositionAngle = down,
       .Plane = -2, .BodyRadius = 0.5 * m1, .Colours = kOliveColours},
      {.Name = "11", .ToothCount = z5, .Module = m5, .Distance = dOuter, .PositionAngle = down,
       .Plane = -1, .BodyRadius = BodyBelowPitch(m5, z5, 5), .Colours = kPlanetColours},
      {.Name = "10", .ToothCount = z6, .Module = m5, .Distance = D1, .PositionAngle = down,
       .Plane = -1, .BodyRadius = 0.5 * m5, .Colours = kPlanetColours},
      {.Name = "1", .ToothCount = z7, .Module = m7, .BodyRadius = 0.5 * m7,
       .Colours = kSunColours},
  }};
  ctx.AddGears(outer);
  const int planets = ctx.AddPlanets({.Name = "2", .ToothCount = z8, .Module = m7,
                                      .Distance = m7 * (z7 + z8) / 2, .BodyRadius = 0.5 * m7,
                                      .Colours = kPlanetColours},
                                     {.Count = p, .Phase = 0.5});
  for (int k = 0; k < p; ++k) Gears[planets + k].SpinOffset = (k + 0.5) * 2 * Pi / p;
  const std::array<GearRow, 7> inner{{
      {.Name = "3", .ToothCount = z11, .Module = m7, .BodyRadius = BodyAbovePitch(m7, z11, 4),
       .LabelPosition = 5, .Colours = kRingColours},
      {.Name = "6", .ToothCount = z12, .Module = m12, .PositionAngle = down,
       .BodyRadius = BodyBelowPitch(m12, z12, 4), .Colours = kDarkPlanetColours},
      {.Name = "7", .ToothCount = z13, .Module = m12, .Distance = m12 * (z12 + z13) / 2,
       .PositionAngle = down, .BodyRadius = 0.5 * m12, .Colours = kDarkPlanetColours},
      {.Name = "8", .ToothCount = z14, .Module = m12, .Distance = m12 * (2 * z13 + z12 + z14) / 2,
       .PositionAngle = down, .BodyRadius = 0.5 * m12, .Colours = kSunColours},
      {.Name = "9", .ToothCount = z15, .Module = m12, .Distance = D1, .PositionAngle = down,
       .BodyRadius = BodyBelowPitch(m12, z15, 5), .Colours = kDarkPlanetColours},
      WithoutTeeth({.Name = "ST", .ToothCount = zDrum, .Module = m1, .Distance = d1, .Plane = 1,
                    .Colours = kDarkPlanetColours}),
      WithoutTeeth({.Name = "HT", .ToothCount = zDrum, .Module = m1, .Parent = 4,
                    .Distance = d3, .Plane = 1, .Colours = kDarkPlanetColours}),
  }};
  ctx.AddGears(inner);
  ctx.AddCarrierRing(8, 10);

  // Motor A drives the holding drum through gears 15, 6/5 and 4/3, and the ring through 13 and
  // 12; the planet set adds motor B on the sun, and the carrier shaft turns the closing drum.
  const auto [a, b] = DriveAt(kDifferentialDrives, s);
  const double w15 = -(z14 / z15) * a;
  const double w5 = -(z6 / z5) * w15;
  const double w3 = -(z4 / z3) * w5;
  const double w13 = -(z14 / z13) * a;
  const double ring = -(z13 / z12) * w13;
  const double c = ((z11 / z7) * ring + b) / (z11 / z7 + 1);
  SetSpeeds({{14, 14, a}, {15, 15, w15}});
  ctx.CopySpeeds(6, 15);
  SetSpeeds({{5, 5, w5}});
  ctx.CopySpeeds(4, 5);
  SetSpeeds({{3, 3, w3}, {13, 13, w13}, {12, 12, ring}});
  ctx.CopySpeeds(11, 12);
  SetSpeeds({{7, 7, b}, {8, 10, -(z11 / z8) * (c - ring), c}, {2, 2, c}, {1, 1, -(z2 / z1) * c}});
  ctx.CopySpeeds(16, 1);
  ctx.CopySpeeds(17, 3);
  SpeedScale = 3.0;

  TitleLines[1] = GrabStateLine(Gears[16].RelativeSpeed, Gears[17].RelativeSpeed);
}

// [SECTION] Variant 2: the hoisting drum on the carrier

// Motor A (gear 1) drives the sun, motor B (gear 8) the ring and the holding drum.
constexpr std::array<MotorSpeeds, 2> kCarrierDrumDrives{{{0, -1}, {1, 0}}};

void CarrierDrumGrabHoist(BuildContext& ctx, int s) {
  constexpr double m = 1.0;
  constexpr double z1 = 37, z2 = 19, z3 = 31, z4 = 21, z5 = 25, z8 = 72, z9 = 90, z10 = 19;
  constexpr double z11 = 45, z12 = 24, z13 = 62, zDrum = 56;
  constexpr double shift1 = 0.5, shift4 = 0.5, shift9 = -1.0, shift11 = 1.0, shift12 = -1.0;
  constexpr int p = 3;
  constexpr double a1 = -Pi / 2;
  constexpr double d13 = m * (z12 + z13) / 2;

  const std::array<GearRow, 4> input{{
      {.Name = "1", .ToothCount = z1, .Module = m, .PositionAngle = a1, .Plane = -2,
       .ProfileShift = shift1, .BodyRadius = BodyBelowPitch(m, z1, 4), .Colours = kSunColours},
      {.Name = "2", .ToothCount = z2, .Module = m, .Distance = m * (2 * shift1 + z1 + z2) / 2,
       .PositionAngle = a1, .Plane = -2, .BodyRadius = 0.5 * m, .Colours = kOliveColours},
      {.Name = "3", .ToothCount = z3, .Module = m,
       .Distance = m * (2 * shift1 + z1 + 2 * z2 + z3) / 2, .PositionAngle = a1, .Plane = -2,
       .BodyRadius = BodyBelowPitch(m, z3, 3), .Colours = kOliveColours},
      {.Name = "4", .ToothCount = z4, .Module = m, .Parent = 3, .Plane = -1,
       .ProfileShift = shift4, .BodyRadius = 0.5 * m, .Colours = kOliveColours},
  }};
  ctx.AddGears(input);
  ctx.AddPlanets({.Name = "5", .ToothCount = z5, .Module = m, .Parent = 3,
                  .Distance = m * (2 * shift4 + z4 + z5) / 2, .Plane = -1, .BodyRadius = 0.5 * m,
                  .Colours = kPlanetColours},
                 {.Count = p, .Phase = 0.5});
  const std::array<GearRow, 8> output{{
      {.Name = "6", .ToothCount = z8, .Module = m, .Parent = 3, .Plane = -1,
       .BodyRadius = BodyAbovePitch(m, z8, 5), .Colours = kRingColours},
      {.Name = "7", .ToothCount = z9, .Module = m, .Parent = 3, .Plane = -1,
       .ProfileShift = shift9, .BodyRadius = BodyBelowPitch(m, z9, 5),
       .Colours = kDarkPlanetColours},
      {.Name = "8", .ToothCount = z10, .Module = m, .Plane = -1, .BodyRadius = 0.5 * m,
       .Colours = kSunColours},
      {.Name = "9", .ToothCount = z11, .Module = m, .Distance = m * (z10 + z11 + 2 * shift11) / 2,
       .PositionAngle = Pi / 4, .Plane = -1, .ProfileShift = shift11,
       .BodyRadius = BodyBelowPitch(m, z11, 4), .Colours = kOliveColours},
      {.Name = "10", .ToothCount = z12, .Module = m, .Parent = 11, .Plane = 0,
       .ProfileShift = shift12, .BodyRadius = 0.5 * m, .Colours = kOliveColours},
      {.Name = "11", .ToothCount = z13, .Module = m, .Parent = 11, .Distance = d13, .Plane = 0,
       .ProfileShift = -shift12, .BodyRadius = BodyBelowPitch(m, z13, 8),
       .Colours = kOliveColours},
      WithoutTeeth({.Name = SelectLanguageText("Hubtrommel", "Drum"), .ToothCount = zDrum,
                    .Module = m, .Parent = 3, .Plane = 1,
                    .BodyRadius = BodyBelowPitch(m, zDrum, 8), .Colours = kDarkPlanetColours}),
      WithoutTeeth({.Name = SelectLanguageText("Haltetrommel", "Drum"), .ToothCount = zDrum,
                    .Module = m, .Parent = 11, .Distance = d13, .Plane = 1,
                    .BodyRadius = BodyBelowPitch(m, zDrum, 8), .Colours = kDarkPlanetColours}),
  }};
  ctx.AddGears(output);
  ctx.AddJoints(5, 7);

  // Motor A turns the sun through the idler 2 and gear 3; motor B turns the ring through gear 7
  // and the holding drum through gears 9 and 10/11. The hoisting drum turns with the carrier.
  const auto [a, b] = DriveAt(kCarrierDrumDrives, s);
  SetSpeeds({{1, 1, a}, {2, 2, -(z1 / z2) * a}, {3, 3, (z1 / z3) * a}});
  ctx.CopySpeeds(4, 3);
  SetSpeeds({{10, 10, b}, {9, 9, -(z10 / z9) * b}});
  ctx.CopySpeeds(8, 9);
  const double sun = Gears[4].RelativeSpeed, ring = Gears[8].RelativeSpeed;
  const double c = ((z8 / z4) * ring + sun) / (z8 / z4 + 1);
  SetSpeeds({{5, 7, -(z8 / z5) * (c - ring), c}, {11, 11, -(z10 / z11) * b}});
  ctx.CopySpeeds(12, 11);
  SetSpeeds({{13, 13, -(z12 / z13) * Gears[12].RelativeSpeed}});
  ctx.CopySpeeds(15, 13);
  SetSpeeds({{14, 14, 0, c}});
  SpeedScale = 4.0;
}

// [SECTION] Variant 3: two planetary stages and two drums

// The stage-1 ring 5 and the stage-2 sun 6 form one member; each stage's carrier drives one drum
// through a pair of gears. Holding a carrier stops its drum.
struct StageCarriers {
  double First = 0;   // c1, carrier of stage 1 (gears 2..4)
  double Second = 0;  // c2, carrier of stage 2 (gears 7..11)
};

constexpr double kStageZ1 = 17, kStageZ2 = 26, kStageShift1 = 0.5;
constexpr double kStageZ5 = 2 * kStageShift1 + kStageZ1 + 2 * kStageZ2;  // 70
constexpr double kStageZ6 = 83, kStageZ7 = 25, kStageShift6 = -0.5;
constexpr double kStageZ12 = 2 * kStageShift6 + kStageZ6 + 2 * kStageZ7;  // 132
constexpr double kStageZ15 = 19, kStageZ16 = 39, kStageZ18 = 19, kStageZ19 = 47;

// The carriers in step s with the sun turning at 1: carrier 1 held (only drum 17 turns), both
// free with the drums turning alike in opposite senses, carrier 2 held (only drum 20 turns).
StageCarriers CarriersInStep(int s) {
  constexpr double k2 = kStageZ12 / kStageZ6 + 1, q = kStageZ5 / kStageZ1;
  switch (s) {
    case 1: return {0, (-kStageZ1 / kStageZ5) / k2};
    case 2: {
      const double L =
          1 / ((q + 1) * kStageZ19 / kStageZ18 + q * (kStageZ16 / kStageZ15) * k2);
      return {(kStageZ19 / kStageZ18) * L, -(kStageZ16 / kStageZ15) * L};
    }
    case 3: return {1 / (q + 1), 0};
    default: return {};
  }
}

void TwoStageGrabWinch(BuildContext& ctx, int s) {
  constexpr double m1 = 1.0, m6 = 1.0, m15 = 1.7, m18 = 1.42;
  constexpr double z1 = kStageZ1, z2 = kStageZ2, z5 = kStageZ5, z6 = kStageZ6, z7 = kStageZ7;
  constexpr double z12 = kStageZ12, z15 = kStageZ15, z16 = kStageZ16, z18 = kStageZ18;
  constexpr double z19 = kStageZ19;
  constexpr int p1 = 3, p2 = 5;
  // Drum 20 keeps the body offset of drum 17 (6.8) at its own module.
  constexpr double kDrum20Depth = 4.788732394366197;

  ctx.AddGear({.Name = "1", .ToothCount = z1, .Module = m1, .Plane = -1,
               .ProfileShift = kStageShift1, .BodyRadius = 0.5 * m1, .Colours = kSunColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = z2, .Module = m1,
                  .Distance = m1 * (2 * kStageShift1 + z1 + z2) / 2, .Plane = -1,
                  .BodyRadius = 0.5 * m1, .Colours = kPlanetColours},
                 {.Count = p1});
  ctx.AddGear({.Name = "3", .ToothCount = z5, .Module = m1, .Plane = -1,
               .BodyRadius = BodyAbovePitch(m1, z5, 4), .SpinOffset = Pi, .LabelPosition = 5,
               .Colours = kPlanetColours, .BodyLineColor = kPlanetColours.Fill});
  ctx.AddGear({.Name = "4", .ToothCount = z6, .Module = m6, .Plane = -1,
               .ProfileShift = kStageShift6, .BodyRadius = BodyBelowPitch(m6, z6, 3),
               .SpinOffset = Pi, .Partner = 5, .LabelPosition = 4, .Colours = kPlanetColours,
               .BodyLineColor = kPlanetColours.Fill});
  ctx.AddPlanets({.Name = "5", .ToothCount = z7, .Module = m6,
                  .Distance = m6 * (2 * kStageShift6 + z6 + z7) / 2, .Plane = -1,
                  .BodyRadius = 0.5 * m6, .Colours = kPlanetColours},
                 {.Count = p2});
  const std::array<GearRow, 9> rest{{
      {.Name = "6", .ToothCount = z12, .Module = m6, .Plane = -1,
       .BodyRadius = BodyAbovePitch(m6, z12, 8), .Colours = kRingColours},
      // The carrier discs of the two stages.
      WithoutTeeth({.ToothCount = z1 + z2 + 9, .Module = m1,
                    .BodyRadius = BodyBelowPitch(m1, z1 + z2 + 9, 7), .SpinOffset = Pi,
                    .Colours = kOliveColours}),
      WithoutTeeth({.ToothCount = z6 + z7 + 7, .Module = m6,
                    .BodyRadius = BodyBelowPitch(m6, z6 + z7 + 7, 7), .SpinOffset = Pi,
                    .Colours = kDarkPlanetColours}),
      {.Name = "7", .ToothCount = z15, .Module = m15, .PositionAngle = Pi / 2, .Plane = 1,
       .BodyRadius = BodyBelowPitch(m15, z15, 2), .SpinOffset = Pi, .Partner = 14,
       .LabelPosition = 4, .Colours = kDarkPlanetColours},
      {.Name = "8", .ToothCount = z16, .Module = m15, .Distance = m15 * (z15 + z16) / 2,
       .PositionAngle = Pi / 2, .Plane = 1, .BodyRadius = BodyBelowPitch(m15, z16, 4),
       .Colours = kDarkPlanetColours},
      WithoutTeeth({.Name = "Trommel", .ToothCount = z16 - 6, .Module = m15,
                    .Distance = m15 * (z15 + z16) / 2, .PositionAngle = Pi / 2, .Plane = 2,
                    .BodyRadius = BodyBelowPitch(m15, z16 - 6, 4), .Colours = kReversedRingColours}),
      {.Name = "9", .ToothCount = z18, .Module = m18, .PositionAngle = -Pi / 2, .Plane = 3,
       .BodyRadius = BodyBelowPitch(m18, z18, 2), .SpinOffset = Pi, .Partner = 13,
       .Colours = kOliveColours},
      // z15 = z18: the pair's centre distance is written with z15.
      {.Name = "10", .ToothCount = z19, .Module = m18, .Distance = m18 * (z15 + z19) / 2,
       .PositionAngle = -Pi / 2, .Plane = 3, .BodyRadius = BodyBelowPitch(m18, z19, 4),
       .Colours = kOliveColours},
      WithoutTeeth({.Name = "Trommel", .ToothCount = z19 - 6, .Module = m18,
                    .Distance = m18 * (z15 + z19) / 2, .PositionAngle = -Pi / 2, .Plane = 4,
                    .BodyRadius = BodyBelowPitch(m18, z19 - 6, kDrum20Depth),
                    .Colours = kReversedRingColours}),
  }};
  ctx.AddGears(rest);
  ctx.AddJoints(2, 4, {.Layer = 15});
  ctx.AddJoints(7, 11, {.Layer = 15});

  // e is the speed of the member 5/6, the sun of stage 2 whose ring 12 stands still.
  const auto [c1, c2] = CarriersInStep(s);
  const double k2 = z12 / z6 + 1, q = z5 / z1;
  const double e = k2 * c2;
  SetSpeeds({{1, 1, q * (c1 - e), c1},
             {2, 4, -(z5 / z2) * (c1 - e), c1},
             {5, 5, -(c1 - e), c1},
             {6, 6, (z12 / z6) * c2, c2},
             {7, 11, -(z12 / z7) * c2, c2},
             {12, 12, -c2, c2},
             {13, 13, 0, c1},
             {14, 14, 0, c2}});
  ctx.CopySpeeds(15, 14);
  SetSpeeds({{16, 16, -AbsoluteSpeed(15) * z15 / z16}});
  ctx.CopySpeeds(17, 16);
  ctx.CopySpeeds(18, 13);
  SetSpeeds({{19, 19, -AbsoluteSpeed(18) * z18 / z19}});
  ctx.CopySpeeds(20, 19);
  SpeedScale = 6.0;
}

// [SECTION] Variant 4: a double-drum hoist of two mirrored halves

// Motor A is the common pinion "3", motor B the gear "8" on the two meshing gears "7": it turns
// the two halves' suns "5" in opposite senses.
constexpr std::array<MotorSpeeds, 3> kDoubleDrumDrives{{{1, 1}, {1, 0}, {1, -1}}};

constexpr int kHalfGears = 12;
constexpr int kHalfInputPinion = 6;  // "3", shared by both halves at the origin

// One half: drum on the sun "1", step planets "2"/"6" on the carrier gear "4", sun "5" on the
// gear "7", which stands beside the origin.
void AddDoubleDrumHalf(BuildContext& ctx) {
  constexpr double m = 1.0;
  constexpr double zDrum = 70, zSun = 17, zPlanet = 27, zPinion = 24, zCarrier = 59;
  constexpr double zSun2 = 25, zPlanet2 = 19, zOuter = 83;
  constexpr int p = 3;
  ctx.AddGear(WithoutTeeth({.Name = SelectLanguageText("Trommel", "Drum"), .ToothCount = zDrum,
                            .Module = m, .Plane = -2, .SpinOffset = Pi, .LabelPosition = 4,
                            .Colours = kReversedRingColours}));
  ctx.AddGear({.Name = "1", .ToothCount = zSun, .Module = m, .Plane = -1, .BodyRadius = 0.5 * m,
               .SpinOffset = Pi, .Colours = kRingColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = zPlanet, .Module = m,
                  .Distance = m * (zSun + zPlanet) / 2, .Plane = -1, .BodyRadius = 0.5 * m,
                  .LabelPosition = 4, .Colours = kDarkPlanetColours},
                 {.Count = p});
  ctx.AddGear({.Name = "3", .ToothCount = zPinion, .Module = m, .BodyRadius = 0.5 * m,
               .SpinOffset = Pi, .Colours = kSunColours});
  ctx.AddGear({.Name = "4", .ToothCount = zCarrier, .Module = m,
               .BodyRadius = BodyBelowPitch(m, zCarrier, 12), .SpinOffset = Pi,
               .Colours = kPlanetColours});
  ctx.AddGear({.Name = "5", .ToothCount = zSun2, .Module = m, .Plane = 1,
               .BodyRadius = BodyBelowPitch(m, zSun2, 2), .Colours = kOliveColours});
  ctx.AddPlanets({.Name = "6", .ToothCount = zPlanet2, .Module = m,
                  .Distance = m * (zSun2 + zPlanet2) / 2, .Plane = 1, .BodyRadius = 0.5 * m,
                  .Colours = kDarkPlanetColours},
                 {.Count = p});
  ctx.AddGear({.Name = "7", .ToothCount = zOuter, .Module = m, .Distance = m * zOuter / 2,
               .PositionAngle = Pi / 2, .Plane = 2, .BodyRadius = BodyBelowPitch(m, zOuter, 4),
               .Colours = kOliveColours});
}

// Half gear j goes to gears 2j (one prime, on the gear "7" at 2n) and 2j − 1 (two primes, on
// the gear "7" at 2n − 1), copied from the last down so that no source is overwritten first. The
// copies take over whole records; the slots' own animated angles are put back afterwards, so a
// rebuild in place lets every member run on instead of jumping to the phase of its source.
void DoubleTheHalf(BuildContext& ctx) {
  constexpr int n = kHalfGears;
  ctx.SaveGearAngles(1, 2 * n);
  for (int j = n; j >= 1; --j) {
    Gears[2 * j] = Gears[j];
    Gears[2 * j - 1] = Gears[j];
    if (j == kHalfInputPinion) continue;  // both copies stay at the origin
    const std::string name = Gears[j].Name;
    Gears[2 * j].Name = name + "'";
    Gears[2 * j - 1].Name = name + "''";
    if (j == n) {
      Gears[2 * j].PositionAngle = -Gears[j].PositionAngle;  // the mirrored "7" meshes the other
    } else {
      Gears[2 * j].Parent = 2 * n;
      Gears[2 * j - 1].Parent = 2 * n - 1;
    }
  }
  ctx.RestoreGearAngles(1, 2 * n);
  GearCount = 2 * n;
}

void DoubleDrumHoist(BuildContext& ctx, int s) {
  AddDoubleDrumHalf(ctx);
  DoubleTheHalf(ctx);
  // Each drum on the shaft of its sun "1".
  Gears[1].Partner = 3;
  Gears[2].Partner = 4;
  // One copy of the pinion "3" stays the input; the other is a grey marker behind everything.
  GearDat& marker = Gears[11];
  marker.ToothCount = 10;
  marker.Plane = -3;
  marker.FillColor = marker.SecondColor = marker.NumberColor = 0x808080;
  marker.TeethShown = false;
  const auto z = [](int k) { return Gears[k].ToothCount; };
  ctx.AddGear({.Name = "8", .ToothCount = 16, .Module = 1.0, .Parent = 24,
               .Distance = 1.0 * (z(24) + 16) / 2, .Plane = 2, .BodyRadius = 0.5,
               .Colours = kSunColours});
  ctx.AddJoints(17, 22);

  // Motor A turns both carriers "4" through the pinion; motor B turns the gears "7" and with
  // them the suns "5". The step planets carry the difference to the suns "1" and the drums.
  const auto [a, b] = DriveAt(kDoubleDrumDrives, s);
  const double c = -(z(12) / z(14)) * a;
  const double e1 = (z(25) / z(23)) * b, e2 = -(z(25) / z(24)) * b;
  const double planet1 = (z(15) / z(17)) * (c - e1), planet2 = (z(16) / z(18)) * (c - e2);
  SetSpeeds({{1, 10, 0, c}, {13, 22, 0, c}});
  SetSpeeds({{11, 12, a}, {25, 25, b}, {23, 23, e1}, {24, 24, e2}, {15, 15, e1 - c},
             {16, 16, e2 - c}});
  for (const int j : {3, 4, 5, 9, 10, 11})
    SetSpeeds({{2 * j - 1, 2 * j - 1, planet1}, {2 * j, 2 * j, planet2}});
  SetSpeeds({{3, 3, -(z(5) / z(3)) * planet1}, {4, 4, -(z(6) / z(4)) * planet2}});
  ctx.CopySpeeds(1, 3);
  ctx.CopySpeeds(2, 4);
  SpeedScale = 2.0;
}

// [SECTION] Variant 5: a hoist on a Wolfrom set

void WolfromHoist(BuildContext& ctx) {
  constexpr double m = 1.0;
  constexpr double z1 = 106, z2 = 43, z5 = 46, z8 = 109, z9 = 17;
  constexpr double shift1 = -2.5, shift5 = 1.5;
  constexpr int p = 3;
  constexpr double d2 = m * (z1 - z2) / 2;
  ctx.AddGear({.Name = "5", .ToothCount = z1, .Module = m, .Plane = -1, .ProfileShift = shift1,
               .BodyRadius = BodyAbovePitch(m, z1, 6), .Colours = kRingColours});
  ctx.AddPlanets({.Name = "4", .ToothCount = z2, .Module = m, .Distance = d2, .Plane = -1,
                  .ProfileShift = shift1, .BodyRadius = 0.5 * m, .Colours = kPlanetColours},
                 {.Count = p});
  LinkPartners(2, 1 + p, p);
  ctx.AddPlanets({.Name = "2", .ToothCount = z5, .Module = m, .Distance = d2, .Plane = 1,
                  .ProfileShift = shift5, .BodyRadius = BodyBelowPitch(m, z5, 3 - shift5),
                  .Colours = kDarkPlanetColours},
                 {.Count = p});
  ctx.AddGear({.Name = "3", .ToothCount = z8, .Module = m, .Plane = 1, .ProfileShift = shift5,
               .BodyRadius = BodyAbovePitch(m, z8, 3 + shift5), .Colours = kReversedRingColours});
  ctx.AddGear({.Name = "1", .ToothCount = z9, .Module = m, .Plane = 1, .ProfileShift = -shift5,
               .Colours = kSunColours});
  ctx.AddCarrierRing(5, 7);

  // The carrier turns at 1; the two rings then turn alike in opposite senses, w1 = −f, w8 = f.
  const double q = (z1 / z2) * (z5 / z8);
  const double f = (1 - q) / (1 + q);
  const double g = 1 - f;
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, 1, -(z8 / z5) * (z2 / z1) * g},
             {2, 7, -(z8 / z5) * g},
             {8, 8, -g},
             {9, 9, (z8 / z9) * g}});
  SpeedScale = 2.0;
  const double w1 = AbsoluteSpeed(1), w8 = AbsoluteSpeed(8), w9 = AbsoluteSpeed(9);
  TitleLines[1] = "n_3 / n_5 = " + Str(w1 / w8, 2, 2);
  TitleLines[2] = "i = ±" + Str(w9 / w1, 2, 2);
}

}  // namespace

void GrabHoist(BuildContext& ctx) {
  if (ctx.Variant < 1 || ctx.Variant > static_cast<int>(kGrabHoistHeaders.size())) return;
  const GrabHoistHeader& header = ctx.PickRow(kGrabHoistHeaders);
  HintText = header.Key;
  TitleLines[0] = SelectLanguageText(header.TitleDe, header.TitleEn);
  ExampleHelpContext = header.Help;
  CentreOnOrigin = header.CentreOnOrigin;
  // The engaged step s = P + 1, P kept within the slider's range.
  const int s = header.SliderMax >= 0 ? ctx.UseSliderWithin(header.SliderMax) + 1 : 0;
  switch (ctx.Variant) {
    case 1: DifferentialGrabHoist(ctx, s); break;
    case 2: CarrierDrumGrabHoist(ctx, s); break;
    case 3: TwoStageGrabWinch(ctx, s); break;
    case 4: DoubleDrumHoist(ctx, s); break;
    case 5: WolfromHoist(ctx); break;
  }
}

}  // namespace tavrix
