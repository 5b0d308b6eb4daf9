// Astronomical gear trains of example 500: the dispatch over the variants with their texts, and
// the layouts of the lunar-cycle trains, the tower clock, the solar and sidereal time train and
// the planetary clock.
#include "catalogue/LunarCycleAndClockTrains.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "catalogue/AstronomicalClocksAndTellurium.h"
#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"
#include "foundation/jvSwap.h"

namespace tavrix {

namespace {

// [SECTION] Dispatch

using Layout = void (*)(BuildContext&);

struct TrainTexts {
  const char* Hint;
  const char* German;   // TitleLines[0]
  const char* English;
  int HelpContext;
  Layout Build;
};

constexpr const char* kSolarSiderealGerman = "Getriebe zur Anzeige von Sonnen- und Sternzeit";
constexpr const char* kSolarSiderealEnglish = "Planetary gear to display the solar and sideral time";

constexpr std::array<TrainTexts, 11> kTrains{{
    {"Mondumlauf", "Getriebe zur Darstellung des Mondumlaufes",
     "Planetary gear to display the lunar cycle", 1830, LunarCycleTrain},
    {"Mondumlauf", "Getriebe zur Darstellung des Mondumlaufes",
     "Planetary gear to display the lunar cycle", 1830, LunarCycleSecondTrain},
    {"Liechti_Turmuhr_Winterthur", "Liechti Turmuhr Winterthur", "Tower clock at Winterthur", 1850,
     WinterthurTowerClock},
    {"Sternzeit", kSolarSiderealGerman, kSolarSiderealEnglish, 1840, SolarAndSiderealTime},
    {"Sternzeit", kSolarSiderealGerman, kSolarSiderealEnglish, 1840, SolarAndSiderealTime},
    {"Planetenlaufuhr", "Planetenlaufuhr", "Planetary rotation clock", 1870, PlanetaryClock},
    {"Ulmer_Rathausuhr", "Ulmer Rathausuhr", "Astronomical clock at the town hall of Ulm", 1860,
     UlmTownHallClock},
    {"Sternzeit_James_Ferguson", kSolarSiderealGerman, kSolarSiderealEnglish, 1840,
     FergusonSiderealTime},
    {"AAD_Tellurium", "AAD Tellurium", "AAD Tellurium", 1890, Tellurium},
    {"Astronomische_Uhr_ArnaultDeZwolle", "Astronomische Uhr nach Henri Arnaut de Zwolle",
     "Astronomical clock according to Henri Arnaut de Zwolle", 1865, ArnautDeZwolleClock},
    {"Astronomische_Uhr_Kathedrale_Chartres", "Astronomische Uhr der Kathedrale Chartres",
     "Astronomical clock of the Cathedral Chartres", 1865, ChartresCathedralClock},
}};

// What the text block of a variant sets beyond its row.
void VariantExtras(int Variant) {
  if (Variant <= 5) CentreOnOrigin = false;
  if (Variant == 1) {
    ModelId[SlotA] = 91;
    ModelStartMode[SlotA] = 1;
  } else if (Variant == 2) {
    ModelId[SlotA] = 81;
    ModelStartMode[SlotA] = 2;
  } else if (Variant == 8) {
    TitleLines[1] = SelectLanguageText("nach James Ferguson", "after James Ferguson") + " (1710-1776)";
  } else if (Variant == 9) {
    TitleLines[1] = "   " + SelectLanguageText("Präzessionsgetriebe",
                                               "Epicyclic gear to display the precession cycle");
  }
}

}  // namespace

void AstronomicalTrains(BuildContext& ctx) {
  // The layout is chosen once from the variant the build was asked for: a layout may pick with
  // another number, and the hint text still names the variant shown.
  const int variant = ctx.Variant;
  if (variant < 1 || variant > static_cast<int>(kTrains.size())) return;  // no such train
  const TrainTexts& train = kTrains[variant - 1];
  HintText = train.Hint;
  TitleLines[0] = SelectLanguageText(train.German, train.English);
  ExampleHelpContext = train.HelpContext;
  VariantExtras(variant);
  train.Build(ctx);
}

// [SECTION] Variants 1 and 2: lunar cycle

namespace {

constexpr MemberColours kPurpleColours{0x800080, 0x0000FF};

// The carrier turns with the hour hand, twice a day, and gear 1 once a lunar month: the carrier's
// speed over gear 1's, halved, is the month in days.
std::string LunarMonthLine(int Planet) {
  return SelectLanguageText("n_Steg / n_1", "n_Carrier / n_1") + "  =  2 x " +
         Str(0.5 * Gears[Planet].OrbitSpeed / Gears[1].RelativeSpeed, 4, 4);
}

}  // namespace

void LunarCycleTrain(BuildContext& ctx) {
  constexpr double m7 = 0.85;
  constexpr double z1 = 89, z2 = 16, z3 = 77, z4 = 9, z5 = 97, z6 = 10, z7 = 62, z8 = 8, z9 = 36;
  constexpr double z10 = 9, z13 = 2 * z10 + z9;
  // Gears 1 and 3 share a shaft left of the axis; the shafts of 2 and 7 and of 4 and 5 lie where
  // they reach both it and the gears 6 and 8 on the axis.
  constexpr double d1 = 60, a1 = -Pi / 2;
  const double d2 = 0.5 * m7 * (z7 + z8);
  const double a2 = a1 - CosineRuleAngle(0.5 * (z1 + z2), d2, d1);
  const double d4 = 0.5 * (z5 + z6);
  const double a4 = a1 + CosineRuleAngle(0.5 * (z3 + z4), d4, d1);
  const std::array<GearRow, 9> train{{
      {.Name = "1", .ToothCount = z1, .Distance = d1, .PositionAngle = a1, .Plane = -3,
       .BodyRadius = BodyBelowPitch(1, z1, 4), .Colours = kSunColours},
      {.Name = "2", .ToothCount = z2, .Distance = d2, .PositionAngle = a2, .Plane = -3,
       .Colours = kPurpleColours},
      {.Name = "3", .ToothCount = z3, .Distance = d1, .PositionAngle = a1, .Plane = -2,
       .BodyRadius = BodyBelowPitch(1, z3, 20), .Colours = kSunColours},
      {.Name = "4", .ToothCount = z4, .Distance = d4, .PositionAngle = a4, .Plane = -2,
       .Colours = kDarkPlanetColours},
      {.Name = "5", .ToothCount = z5, .Distance = d4, .PositionAngle = a4, .Plane = -1,
       .BodyRadius = BodyBelowPitch(1, z5, 20), .Colours = kDarkPlanetColours},
      {.Name = "6", .ToothCount = z6, .Plane = -1, .BodyRadius = BodyBelowPitch(1, z6, 3),
       .Colours = kOliveColours},
      {.Name = "7", .ToothCount = z7, .Module = m7, .Distance = d2, .PositionAngle = a2,
       .Plane = 0, .BodyRadius = BodyBelowPitch(m7, z7, 12), .Colours = kPurpleColours},
      {.Name = "8", .ToothCount = z8, .Module = m7, .Plane = 0, .Colours = kRingColours},
      {.Name = "9", .ToothCount = z9, .Plane = 1, .BodyRadius = BodyBelowPitch(1, z9, 8),
       .Colours = kOliveColours},
  }};
  ctx.AddGears(train);
  ctx.AddPlanets({.Name = "10", .ToothCount = z10, .Distance = 0.5 * (z9 + z10), .Plane = 1,
                  .Colours = kPlanetColours},
                 {.Count = 3});
  ctx.AddGear({.Name = "11", .ToothCount = z13, .Plane = 1,
               .BodyRadius = BodyAbovePitch(1, z13, 5), .Colours = kRingColours});
  ctx.AddCarrierRing(10, 12);

  // Every shaft but the planets' stands, so a member's relative speed is its whole speed. The
  // two branches from gear 1 drive the sun (9 on 6's shaft) and the ring (11 on 8's shaft).
  Gears[1].RelativeSpeed = 1;
  SetFixedAxleSpeeds({{2, 1, Drive::Mesh}, {3, 1, Drive::Shaft}, {4, 3, Drive::Mesh},
                      {5, 4, Drive::Shaft}, {6, 5, Drive::Mesh}, {7, 2, Drive::Shaft},
                      {8, 7, Drive::Mesh}, {9, 6, Drive::Shaft}, {13, 8, Drive::Shaft}});
  RollingElementSpeeds(9, 13, 10, 12);
  SpeedScale = -0.05;
  TitleLines[1] = LunarMonthLine(10);
}

void LunarCycleSecondTrain(BuildContext& ctx) {
  constexpr double m1 = 77.0 / 71, m3 = 0.8;
  constexpr double z1 = 63, z2 = 8, z3 = 44, z4 = 30, z5 = 69, z6 = 8, z7 = 8, z8 = 22;
  constexpr double z11 = 2 * z8 + z7;
  // The internal gear 3 shares gear 1's shaft off the axis, so that gear 4 on the axis meshes
  // inside it; the shaft of 2 and 5 reaches gear 1 and gear 6 on the axis.
  constexpr double d1 = 0.5 * m3 * (z3 - z4), a1 = Pi / 4;
  constexpr double d2 = 0.5 * (z5 + z6);
  const double a2 = a1 + CosineRuleAngle(0.5 * m1 * (z1 + z2), d1, d2);
  const std::array<GearRow, 7> train{{
      {.Name = "1", .ToothCount = z1, .Module = m1, .Distance = d1, .PositionAngle = a1,
       .Plane = -3, .BodyRadius = BodyBelowPitch(m1, z1, 8), .Partner = 3,
       .Colours = kSunColours},
      {.Name = "2", .ToothCount = z2, .Module = m1, .Distance = d2, .PositionAngle = a2,
       .Plane = -3, .Colours = kPurpleColours},
      {.Name = "3", .ToothCount = z3, .Module = m3, .Distance = d1, .PositionAngle = a1,
       .Plane = -2, .BodyRadius = BodyAbovePitch(m3, z3, 11), .Colours = kSunColours},
      {.Name = "4", .ToothCount = z4, .Module = m3, .Plane = -2,
       .BodyRadius = BodyBelowPitch(m3, z4, 3), .Colours = kOliveColours},
      {.Name = "5", .ToothCount = z5, .Distance = d2, .PositionAngle = a2, .Plane = -1,
       .BodyRadius = BodyBelowPitch(1, z5, 4), .Colours = kPurpleColours},
      {.Name = "6", .ToothCount = z6, .Plane = -1, .Colours = kRingColours},
      {.Name = "7", .ToothCount = z7, .Plane = 0, .BodyRadius = BodyBelowPitch(1, z7, 2),
       .Colours = kOliveColours},
  }};
  ctx.AddGears(train);
  ctx.AddPlanets({.Name = "8", .ToothCount = z8, .Distance = 0.5 * (z7 + z8), .Plane = 0,
                  .BodyRadius = BodyBelowPitch(1, z8, 3), .Colours = kPlanetColours},
                 {.Count = 3});
  ctx.AddGear({.Name = "9", .ToothCount = z11, .Plane = 0,
               .BodyRadius = BodyAbovePitch(1, z11, 3), .Colours = kRingColours});
  ctx.AddCarrierRing(8, 10);

  // Fixed shafts as in the first train; gear 4 turns inside gear 3, the same way round.
  Gears[1].RelativeSpeed = 1;
  SetFixedAxleSpeeds({{2, 1, Drive::Mesh}, {3, 1, Drive::Shaft}, {4, 3, Drive::Belt},
                      {5, 2, Drive::Shaft}, {6, 5, Drive::Mesh}, {7, 4, Drive::Shaft},
                      {11, 6, Drive::Shaft}});
  RollingElementSpeeds(7, 11, 8, 10);
  SpeedScale = -0.05;
  TitleLines[1] = LunarMonthLine(8);
}

// [SECTION] Variant 3: the Winterthur tower clock

void WinterthurTowerClock(BuildContext& ctx) {
  constexpr double m1 = 1, m3 = 0.5, m8 = 0.4, m10 = 0.3;
  constexpr double z1 = 19, z2 = 59, z3 = 20, z4 = 40, z5 = z1, z6 = 57, z7 = 35;
  constexpr double z8 = 15, z9 = 36, z10 = 27, z11 = 66, z12 = 26, z13 = 67;
  constexpr double d4 = 0.5 * m3 * (z3 + z4);
  // The shaft of 8, 9 and 11 sits where 9 meets 10 on the axis and 8 meets 7 on 4's shaft.
  constexpr double d9 = 0.5 * m10 * (z10 + z11);
  const double a9 = CosineRuleAngle(0.5 * m8 * (z8 + z9), d9, d4);

  // Gear 5 is a copy of gear 1 on its shaft, so gear 1 is placed before it is copied.
  ctx.AddGear({.Name = "1", .ToothCount = z1, .Module = m1, .Distance = 0.5 * m1 * (z1 + z2),
               .PositionAngle = 0.75 * Pi, .Plane = -3, .BodyRadius = BodyBelowPitch(m1, z1, 5),
               .Partner = 5, .LabelPosition = 1, .Colours = kSunColours});
  ctx.AddGear({.Name = "2", .ToothCount = z2, .Module = m1, .Plane = -3,
               .BodyRadius = BodyBelowPitch(m1, z2, 6), .SpinOffset = Pi, .LabelPosition = 1,
               .Colours = kOliveColours});
  ctx.AddGear({.Name = "3", .ToothCount = z3, .Module = m3, .Plane = -2,
               .BodyRadius = BodyBelowPitch(m3, z3, 4), .SpinOffset = Pi,
               .Colours = kOliveColours});
  ctx.AddGear({.Name = "4", .ToothCount = z4, .Module = m3, .Distance = d4, .Plane = -2,
               .BodyRadius = BodyBelowPitch(m3, z4, 4), .Colours = kDarkPlanetColours});
  GearDat& fifth = Gears[ctx.AddGearCopy(1)];
  fifth.Name = "5";
  fifth.BodyRadius = BodyBelowPitch(m1, z1, 3);
  fifth.Plane = -1;
  fifth.LabelPosition = 0;
  fifth.Partner = 1;
  // Gear 6 is shifted by one module so that it meets gear 5 at gear 1's centre distance.
  constexpr double x6 = 1;
  ctx.AddGear({.Name = "6", .ToothCount = z6, .Module = m1, .Plane = -1, .ProfileShift = x6,
               .BodyRadius = BodyBelowPitch(m1, z6, 3) + x6 * m1, .SpinOffset = Pi,
               .Partner = 7, .LabelPosition = 1, .Colours = kPlanetColours});
  ctx.AddGear({.ToothCount = z7, .Module = m1, .Plane = -1,
               .BodyRadius = BodyBelowPitch(m1, z7, 6), .SpinOffset = Pi,
               .TeethShown = false, .IsCarrierGear = true, .Colours = kPlanetColours});
  // Gear "7" on gear 4's shaft keeps the rest of gear 4's record, its width included.
  GearDat& seventh = Gears[ctx.AddGearCopy(4)];
  seventh.Name = "7";
  seventh.Module = m8;
  seventh.ToothCount = z8;
  seventh.BodyRadius = 1.0 * m8;
  seventh.Plane = 0;
  seventh.Partner = 4;
  const std::array<GearRow, 5> dials{{
      {.Name = "8", .ToothCount = z9, .Module = m8, .Distance = d9, .PositionAngle = a9,
       .Plane = 0, .BodyRadius = 1.0 * m8, .Colours = kDarkPlanetColours},
      {.Name = "9", .ToothCount = z10, .Module = m10, .Distance = d9, .PositionAngle = a9,
       .Plane = 1, .BodyRadius = BodyBelowPitch(m10, z10, 8), .LabelPosition = 1,
       .Colours = kPurpleColours},
      {.Name = "10", .ToothCount = z11, .Module = m10, .Plane = 1,
       .BodyRadius = BodyBelowPitch(m10, z11, 8), .SpinOffset = Pi, .LabelPosition = 1,
       .Colours = kPurpleColours},
      {.Name = "11", .ToothCount = z12, .Module = m10, .Distance = d9, .PositionAngle = a9,
       .Plane = 2, .BodyRadius = BodyBelowPitch(m10, z12, 4), .Colours = kRingColours},
      {.Name = "12", .ToothCount = z13, .Module = m10, .Plane = 2,
       .BodyRadius = BodyBelowPitch(m10, z13, 4), .SpinOffset = Pi, .Colours = kRingColours},
  }};
  ctx.AddGears(dials);
  ctx.AddJoints(8, 8);
  ctx.AddJoints(12, 12);

  // Gears 1 and 5 drive 2 (with 3) and the carrier 6 (with its disc 7) at nearly equal speeds;
  // the planet 4 on the carrier picks up their small difference and hands it on through 7 and 8
  // to the dials 10 and 12, which turn with the carrier.
  constexpr double w = 5;
  SetSpeeds({{1, 1, w}, {2, 2, -z1 / z2 * w}, {6, 6, -z5 / z6 * w}});
  ctx.CopySpeeds(3, 2);
  ctx.CopySpeeds(5, 1);
  ctx.CopySpeeds(7, 6);
  const double carrier = Gears[6].RelativeSpeed;
  const double e = z3 / z4 * (carrier - Gears[3].RelativeSpeed);
  const double s = carrier + e;
  SetSpeeds({{4, 4, e, carrier}, {8, 13, 0, carrier}});
  ctx.CopySpeeds(8, 4);
  Gears[9].RelativeSpeed = z8 / z9 * (carrier - s);
  ctx.CopySpeeds(10, 9);
  ctx.CopySpeeds(12, 9);
  Gears[11].RelativeSpeed = (-z8 / z9) * (z10 / z11) * (carrier - s);
  Gears[13].RelativeSpeed = (-z8 / z9) * (z12 / z13) * (carrier - s);

  TitleLines[1] = "    n_6 / n_2   = " + Str(AbsoluteSpeed(6) / AbsoluteSpeed(2), 8, 8);
  TitleLines[2] = "    n_6 / n_10 = " + Str(AbsoluteSpeed(6) / AbsoluteSpeed(11), 8, 8);
  TitleLines[3] = "    n_6 / n_12 = " + Str(AbsoluteSpeed(6) / AbsoluteSpeed(13), 8, 8);
}

// [SECTION] Variants 4 and 5: solar and sidereal time

namespace {

// One wheel of the train: teeth, profile shift and the depth of its body below the pitch circle
// in modules (the shift lifts the body).
struct ShiftedWheel {
  double Teeth;
  double Shift;
  double Depth;
};

// The wheels of one variant. Some shifts follow from others (variant 4: C and A take −x(D),
// B takes −x(A) − 0.5, 2 takes −x(1); variant 5: 2 takes x(1)), so that the pairs D–C and A–B,
// and 4–3 and 1–2, meet at one centre distance each.
struct SiderealColumn {
  ShiftedWheel D, C, A, B, Four, Three, One, Two;
  double OneModule;       // module of 1 and 2
  double SolarTeeth;      // the solar-time dial, module 0.5
  double SolarDepth;
  double SiderealTeeth;   // the sidereal-time dial, module 0.5
  double Addendum;        // AddendumFactor of every member
  int CLabel;             // LabelPosition of C
  bool DialsExchanged;    // variant 5: the dial names and the yellow and red members exchanged
};

constexpr std::array<SiderealColumn, 2> kSiderealColumns{{
    // D           C             A               B
    {{127, 3, 4},  {38, -3, 4},  {128, -3, 14.5}, {38, 2.5, 4},
     // 4          3             1                2
     {86, -1, 4},  {14, 1, 0},   {106, -1, 3},    {6, 1, 0},
     100.0 / 112, 140, 30, 72, 0.75, 0, false},
    {{86, 0, 2.5}, {32, 1.75, 4}, {91, 0, 2.5},   {34, -1.75, 4},
     {41, 0, 3},   {29, 0, 0},   {51, -1.25, 3},  {24, -1.25, 0},
     1.0, 159, 20, 65, 1.0, 2, true},
}};

// A wheel's row: its body lies Depth modules below the pitch circle, raised by the shift.
GearRow WheelRow(std::string Name, const ShiftedWheel& Wheel, double Module, double Plane,
                 MemberColours Colours) {
  return {.Name = std::move(Name), .ToothCount = Wheel.Teeth, .Module = Module, .Plane = Plane,
          .ProfileShift = Wheel.Shift,
          .BodyRadius = BodyBelowPitch(Module, Wheel.Teeth, Wheel.Depth) + Wheel.Shift,
          .Colours = Colours};
}

// Row of a wheel that meets Other, placed from the origin at Angle.
GearRow MeetingWheelRow(std::string Name, const ShiftedWheel& Wheel, const ShiftedWheel& Other,
                        double Module, double Plane, double Angle, MemberColours Colours) {
  GearRow row = WheelRow(std::move(Name), Wheel, Module, Plane, Colours);
  row.Distance = ShiftedCentreDistance(Module, Wheel.Teeth, Wheel.Shift, Other.Teeth, Other.Shift);
  row.PositionAngle = Angle;
  return row;
}

// A dial of module 0.5 without teeth, in the colours and turned like the member it shows.
GearRow DialRow(std::string Name, double Teeth, double BodyRadius, const GearDat& Shown) {
  return WithoutTeeth({.Name = std::move(Name), .ToothCount = Teeth, .Module = 0.5, .Plane = 1,
                       .BodyRadius = BodyRadius, .SpinOffset = Shown.SpinOffset,
                       .Colours = {Shown.FillColor, Shown.SecondColor}});
}

TColor Exchanged(TColor Colour, TColor A, TColor B) {
  return Colour == A ? B : Colour == B ? A : Colour;
}

// Yellow members become red and red ones yellow, each with its dark second colour; a tooth number
// drawn in the second colour follows it.
void ExchangeYellowAndRed() {
  for (int k = 1; k <= std::min(GearCount, MaxGears); ++k) {
    GearDat& gear = Gears[k];
    gear.FillColor = Exchanged(gear.FillColor, kSunColours.Fill, kRingColours.Fill);
    gear.SecondColor = Exchanged(gear.SecondColor, kSunColours.Second, kRingColours.Second);
    if (gear.NumberColor != 0) gear.NumberColor = gear.SecondColor;
  }
}

void AddSiderealMembers(BuildContext& ctx, const SiderealColumn& c) {
  const double m7 = c.OneModule;
  constexpr double pairAngle = 0.75 * Pi;  // the shaft of C and B
  GearRow d = WheelRow("D", c.D, 1, -3, kPlanetColours);
  d.SpinOffset = Pi;
  ctx.AddGear(d);
  GearRow cWheel = MeetingWheelRow("C", c.C, c.D, 1, -3, pairAngle, kDarkPlanetColours);
  cWheel.LabelPosition = c.CLabel;
  ctx.AddGear(cWheel);
  GearRow a = WheelRow("A", c.A, 1, -1, kSunColours);
  a.SpinOffset = Pi;
  ctx.AddGear(a);
  ctx.AddGear(MeetingWheelRow("B", c.B, c.A, 1, -1, pairAngle, kDarkPlanetColours));
  // Wheel 4's body ignores its shift.
  GearRow four = WheelRow("4", c.Four, 1, -2, kPlanetColours);
  four.BodyRadius = BodyBelowPitch(1, c.Four.Teeth, c.Four.Depth);
  ctx.AddGear(four);
  GearRow three = MeetingWheelRow("3", c.Three, c.Four, 1, -2, 0, kOliveColours);
  three.BodyRadius = 1.0;
  three.LabelPosition = 2;
  ctx.AddGear(three);
  GearRow one = WheelRow("1", c.One, m7, 0, kRingColours);
  one.SpinOffset = Pi;
  ctx.AddGear(one);
  GearRow two = MeetingWheelRow("2", c.Two, c.One, m7, 0, 0, kOliveColours);
  two.BodyRadius = 1.0 * m7;
  two.SpinOffset = Pi;
  ctx.AddGear(two);
  ctx.AddGear(DialRow(SelectLanguageText("Sonnenzeit", "Solar time"), c.SolarTeeth,
                      BodyBelowPitch(0.5, c.SolarTeeth, c.SolarDepth), Gears[3]));
  ctx.AddGear(DialRow(SelectLanguageText("Sternzeit", "Sideral time"), c.SiderealTeeth, 4 * 0.5,
                      Gears[7]));
}

}  // namespace

void SolarAndSiderealTime(BuildContext& ctx) {
  // Variants 4 and 5 are one train with two sets of wheels; the hint text keeps the variant shown.
  const VariantPick pick{.Variant = ctx.Variant - 3};
  const SiderealColumn& c = pick.PickRow(kSiderealColumns);
  AddSiderealMembers(ctx, c);
  SetAddendumFactorOfAll(c.Addendum);
  if (c.DialsExchanged) {
    ExchangeStr(Gears[9].Name, Gears[10].Name);
    ExchangeYellowAndRed();
  }
  ctx.AddJoints(6, 6);

  // Shaft A (3) carries the planets 3 and 2; wheel 4, driven from A through B, C and D, turns a
  // little slower, and the planets hand the difference on to 1: the two dials part by one turn a
  // year, one showing solar and the other sidereal time.
  const double z5 = c.Four.Teeth, z6 = c.Three.Teeth, z7 = c.One.Teeth, z8 = c.Two.Teeth;
  Gears[3].RelativeSpeed = 1;
  SetFixedAxleSpeeds({{4, 3, Drive::Mesh}, {2, 4, Drive::Shaft}, {1, 2, Drive::Mesh},
                      {5, 1, Drive::Shaft}});
  const double lag = 1.0 - AbsoluteSpeed(5);
  SetSpeeds({{6, 6, z5 / z6 * lag, 1.0}, {7, 7, (-z5 / z6) * (z8 / z7) * lag, 1.0}});
  ctx.CopySpeeds(8, 6);
  ctx.CopySpeeds(9, 3);
  ctx.CopySpeeds(10, 7);
  SpeedScale = -2.0;

  constexpr double year = 365.2422;  // solar days in a tropical year
  const double a = AbsoluteSpeed(3), one = AbsoluteSpeed(7);
  TitleLines[1] = c.DialsExchanged ? "365.2422  *  n_A / n_1  =  " + Str(year * a / one, 4, 4)
                                   : "365.2422  *  n_1 / n_A  =  " + Str(year * one / a, 4, 4);
}

// [SECTION] Variant 6: the planetary clock

namespace {

// The planet the slider shows, with the tooth counts of gears 2 and 3; by k = Max − P.
struct PlanetWheels {
  const char* German;
  const char* English;
  double Teeth2;
  double Teeth3;
};

constexpr std::array<PlanetWheels, 5> kPlanetWheels{{
    {"Saturn", "Saturn", 398, 28},
    {"Jupiter", "Jupiter", 304, 56},
    {"Mars", "Mars", 96, 218},
    {"Merkur", "Mercury", 145, 92},
    {"Venus", "Venus", 127, 96},
}};
constexpr int kPlanetSliderMax = static_cast<int>(kPlanetWheels.size()) - 1;
constexpr int kVenus = 4;                    // the one planet with a second stage
constexpr double kPlanetCentreDistance = 162;  // gears 2 and 3, whatever their teeth
constexpr MemberColours kDarkRedColours{0x0000FF, 0x000080};

// Venus needs a second stage on gear 3's shaft: 4 turns the internal gear 5. The hidden frame 6
// reaches round the whole orbit of 5, so the picture keeps its scale while 5 goes round.
void AddVenusStage(BuildContext& ctx, double m, double d3) {
  constexpr double z4 = 48, z5 = 203;
  ctx.AddGear({.Name = "4", .ToothCount = z4, .Module = m, .Distance = d3, .Plane = 0,
               .BodyRadius = 2 * m, .Partner = 3, .Colours = kPlanetColours});
  ctx.AddGear({.Name = "5", .ToothCount = z5, .Module = m, .Distance = d3,
               .PositionAngle = CosineRuleAngle(0.5 * m * (z5 - z4), d3, d3), .Plane = 0,
               .BodyRadius = BodyAbovePitch(m, z5, 8), .RollerRing = 1,
               .Colours = kDarkRedColours});
  ctx.AddGear({.ToothCount = 66, .Module = 10, .Plane = 0,
               .BodyRadius = BodyBelowPitch(10, 66, 0.1), .TeethShown = false,
               .Colours = kHidden});
}

}  // namespace

void PlanetaryClock(BuildContext& ctx) {
  // The range is written on every build, so a rebuild in place also keeps the slider on a planet.
  const int p = ctx.UseSliderRangeAlways(0, kPlanetSliderMax);
  const int k = std::clamp(kPlanetSliderMax - p, 0, kPlanetSliderMax);
  const PlanetWheels& planet = kPlanetWheels[k];
  TitleLines[0] += " - " + SelectLanguageText(planet.German, planet.English);
  TitleLines[1] = "n_1 / n_2 = -1";

  const double z2 = planet.Teeth2, z3 = planet.Teeth3;
  const double m = 2 * kPlanetCentreDistance / (z2 + z3);
  const double d3 = 0.5 * m * (z2 + z3);
  const bool spokedPlanetWheel = z3 > 60;
  ctx.AddGear({.Name = "1", .ToothCount = 360, .Plane = -2, .BodyRadius = d3 - 8 * m,
               .SpinOffset = Pi, .LabelPosition = 4, .TeethShown = false,
               .Colours = kDarkPlanetColours});
  ctx.AddGear({.Name = "2", .ToothCount = z2, .Module = m, .Plane = -1,
               .BodyRadius = BodyBelowPitch(m, z2, 10), .SpinOffset = Pi, .RollerRing = 1,
               .Colours = kPlanetColours});
  ctx.AddGear({.Name = "3", .ToothCount = z3, .Module = m, .Distance = d3, .Plane = -1,
               .BodyRadius = spokedPlanetWheel ? BodyBelowPitch(m, z3, 10) : 2 * m,
               .RollerRing = spokedPlanetWheel ? 1 : 0, .Colours = kPlanetColours});
  if (k == kVenus) AddVenusStage(ctx, m, d3);

  ctx.AddJoints(3, 3, {.Layer = 5});
  if (k == kVenus) ctx.AddJoints(5, 5);
  ctx.AddRollerRing({.SpokeCount = 4, .BoreRadius = 2, .HubRadius = 15,
                     .SpokeWidthHub = DegToRad(40), .SpokeWidthRim = 0, .SpokeAngle = 0});

  // Everything turns with the year (gear 1); gear 2 turns the other way, and the planet's gear
  // relative to both.
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, 1, 0}, {2, 2, -2.0}, {3, 3, 2 * z2 / z3}});
  if (k == kVenus) {
    ctx.CopySpeeds(4, 3);
    Gears[5].RelativeSpeed = (2 * z2 / z3) * (Gears[4].ToothCount / Gears[5].ToothCount);
    ctx.CopySpeeds(6, 5);
  }

  // A new planet starts from angle 0, and its meshes are found afresh.
  ZeroOrbitAndSpinAngles();
  RunMeshAnalysis = true;
}

}  // namespace tavrix
