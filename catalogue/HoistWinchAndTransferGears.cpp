// Hoist winch and planetary transmissions with transfer gears: the multi-ratio rope hoist (397)
// and three transmissions whose planetary set gets its second drive through transfer gears (400).
// Gears are numbered as they are created; z(n) and m(n) are the teeth and module of gear n.
#include "catalogue/HoistWinchAndTransferGears.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>

#include "catalogue/BuilderRoutines.h"
#include "foundation/Numeric.h"
#include "foundation/jvMath.h"

namespace tavrix {

namespace {

// Outer wheels of rings and the hoist's drum: purple with a red turning mark.
constexpr MemberColours kPurpleColours{0x800080, 0x0000FF};

// [SECTION] Example 397: the multi-ratio hoist

constexpr int kChangeGears = 3;                  // change gears of 25, 21 and 17 teeth
constexpr int kHoistPositions = 2 * kChangeGears;  // each change gear with either input
constexpr double kHoistModule = 1;               // of every gear

// Teeth of the hoist's members by number; only the change gear z12 follows the slider.
struct HoistTeeth {
  double z1 = 17;                              // sun of the first stage
  double z2 = 34;                              // its planets
  double z5 = 2 * z2 + z1;                     // its ring (85)
  double z6 = 24;                              // second step of the planets
  double z9 = z1 + z2 + z6;                    // second ring (75)
  double z10 = z5 + 11;                        // wheel on the first ring (96)
  double z11 = 29;                             // transfer wheel
  double z12 = 25;                             // change gear on the transfer shaft
  double z13 = 26;                             // idler between change gear and drum
  double z14 = z10 + z11 - 2 * z13 - 5;        // drum wheel (68)
};

// What slider position P (0..5) engages: the change gear n (0..2) and the input.
struct HoistSetting {
  int ChangeGear;     // n: the change gear has 25 − 4n teeth
  bool CarrierInput;  // the carrier drives (0-2); otherwise the sun (3-5)
};

constexpr HoistSetting HoistSettingAt(int P) { return {P % kChangeGears, P < kChangeGears}; }

HoistTeeth HoistTeethFor(const HoistSetting& Setting) {
  HoistTeeth t;
  t.z12 = 25 - 4 * Setting.ChangeGear;
  return t;
}

void AddHoistMembers(BuildContext& ctx, const HoistTeeth& t, const HoistSetting& Setting) {
  constexpr double m = kHoistModule;
  const double d2 = 0.5 * m * (t.z1 + t.z2);
  const double d11 = 0.5 * m * (t.z10 + t.z11);
  constexpr double a11 = -Pi / 4;
  // The idler meshes with the drum and with the change gear of any size: it stands on the drum's
  // pitch circle, turned back from the transfer shaft by the triangle's angle at the origin.
  const double d13 = 0.5 * m * (t.z13 + t.z14);
  const double a13 = a11 - CosineRuleAngle(0.5 * m * (t.z13 + t.z12), d11, d13);
  const std::string sunName =
      Setting.CarrierInput ? "1" : "1  (" + SelectLanguageText("Antrieb", "Input") + ")";
  const std::string drumName =
      "7  (" + SelectLanguageText("Seiltrommel", "Hoisting drum") + ")";

  ctx.AddGear({.Name = sunName, .ToothCount = t.z1, .Module = m, .Plane = -2,
               .BodyRadius = 0.5 * m,
               .Colours = Setting.CarrierInput ? kGreyColours : kSunColours});
  ctx.AddPlanets({.Name = "2", .ToothCount = t.z2, .Module = m, .Distance = d2, .Plane = -2,
                  .BodyRadius = 1 * m, .Colours = kPlanetColours},
                 {.Count = 3});
  ctx.AddGear({.Name = "3", .ToothCount = t.z5, .Module = m, .Plane = -2,
               .BodyRadius = BodyAbovePitch(m, t.z5, 3), .Colours = kRingColours});
  ctx.AddPlanets({.Name = "2a", .ToothCount = t.z6, .Module = m, .Distance = d2, .Plane = -1,
                  .BodyRadius = 0.5 * m, .Colours = kPlanetColours},
                 {.Count = 3});
  LinkPartners(6, 8, -4);  // the second steps 6..8 on the shafts of planets 2..4
  ctx.AddGear({.Name = "4", .ToothCount = t.z9, .Module = m, .Plane = -1,
               .BodyRadius = BodyAbovePitch(m, t.z9, 3), .Colours = kPurpleColours});
  ctx.AddGear({.Name = "3a", .ToothCount = t.z10, .Module = m, .Plane = -2,
               .BodyRadius = BodyBelowPitch(m, t.z10, 3), .Partner = 5,
               .Colours = kRingColours});
  ctx.AddGear({.Name = "5", .ToothCount = t.z11, .Module = m, .Distance = d11,
               .PositionAngle = a11, .Plane = -2, .BodyRadius = 1 * m, .LabelPosition = 4,
               .Colours = kOliveColours});
  ctx.AddGear({.Name = "5a", .ToothCount = t.z12, .Module = m, .Distance = d11,
               .PositionAngle = a11, .Plane = 0, .BodyRadius = 0.5 * m, .Partner = 11,
               .Colours = kOliveColours});
  ctx.AddGear({.Name = "6", .ToothCount = t.z13, .Module = m, .Distance = d13,
               .PositionAngle = a13, .Plane = 0, .BodyRadius = 0.5 * m,
               .Colours = kDarkPlanetColours});
  ctx.AddGear({.Name = drumName, .ToothCount = t.z14, .Module = m, .Plane = 0,
               .BodyRadius = BodyBelowPitch(m, t.z14, 6), .Colours = kPurpleColours});
}

void AddHoistCarriers(BuildContext& ctx, const HoistSetting& Setting) {
  const int first = CarrierCount + 1;
  ctx.AddCarrierRing(6, 8, {.Layer = 9});  // under the second ring
  if (Setting.CarrierInput && first <= MaxCarriers)
    Carriers[first].Label = SelectLanguageText("Antrieb", "Input");
  // Bearing joints on the shafts of the idler and the change gear.
  ctx.AddCarrier({.GearA = 13, .GearB = 13});
  ctx.AddCarrier({.GearA = 12, .GearB = 12});
}

void SetHoistSpeeds(BuildContext& ctx, const HoistTeeth& t, const HoistSetting& Setting) {
  const double r1 = (t.z10 / t.z11) * (t.z12 / t.z14);
  const double r2 = (t.z1 / t.z2) * (t.z6 / t.z9);
  const double r3 = t.z1 / t.z5;
  // The carrier speed per unit sun speed at which the second ring turns with the drum: both
  // belong to the drum, so the two paths from the first stage must agree.
  const double k = (r1 * r3 + r2) / ((r3 + 1) * r1 + r2 + 1);
  const double ws = Setting.CarrierInput ? 1 / k : 1;
  const double c = Setting.CarrierInput ? 1 : k;
  SetSpeeds({{1, 1, ws - c, c},
             {2, 4, (t.z1 / t.z2) * (c - ws), c},
             {5, 5, r3 * (c - ws), c},
             {9, 9, r2 * (c - ws), c}});
  for (int b = 6; b <= 8; ++b) ctx.CopySpeeds(b, b - 4);
  // The transfer train from the first ring to the drum, each wheel from the one before.
  ctx.CopySpeeds(10, 5);
  SetSpeeds({{11, 11, -AbsoluteSpeed(10) * t.z10 / t.z11}});
  ctx.CopySpeeds(12, 11);
  SetSpeeds({{13, 13, -AbsoluteSpeed(12) * t.z12 / t.z13}});
  SetSpeeds({{14, 14, -AbsoluteSpeed(13) * t.z13 / t.z14}});
}

// [SECTION] Example 400: shared shape of the three transmissions

// Teeth and module of one member.
struct MemberSize {
  double Teeth = 0;
  double Module = 0;
};

// The members' sizes by member number, slot 0 unused: every size is known before the first
// member is placed, so a member may be placed from a later one's teeth.
class MemberSizes {
 public:
  constexpr explicit MemberSizes(std::span<const MemberSize> Sizes) : sizes_(Sizes) {}
  constexpr double z(int n) const { return sizes_[n].Teeth; }
  constexpr double m(int n) const { return sizes_[n].Module; }

 private:
  std::span<const MemberSize> sizes_;
};

// The speeds of the two inputs in one slider step: a for the first, b for the second.
struct DriveCase {
  double a = 0;
  double b = 0;
};

// The drive case of the slider's step, the range 0..(steps − 1) set on a new choice. P is kept
// within the table, so a rebuild with the slider elsewhere still drives a listed case.
template <std::size_t N>
DriveCase DriveAt(BuildContext& ctx, const std::array<DriveCase, N>& Cases) {
  return Cases[ctx.UseSliderWithin(static_cast<int>(N) - 1)];
}

// "   i = " and |w_a / w_out|: w_a is the first input's speed unless that input stands still,
// then the second's.
void WriteRatioLine(int FirstInput, int SecondInput, int Output) {
  const double first = AbsoluteSpeed(FirstInput);
  const double input = std::fabs(first) > 0.001 ? first : AbsoluteSpeed(SecondInput);
  TitleLines[1] = "   i = " + Str(std::fabs(input / AbsoluteSpeed(Output)), 5, 2);
}

// A rope drum on the shaft of wheel From: a copy of the wheel, smaller and without teeth.
void AddDrum(BuildContext& ctx, int From, const MemberSize& Size) {
  GearDat& drum = Gears[ctx.AddGearCopy(From)];
  drum.Name = SelectLanguageText("Seiltrommel", "Hoisting drum");
  drum.ToothCount = Size.Teeth;
  drum.Module = Size.Module;
  SetColours(drum, kDarkPlanetColours);
  drum.NumberColor = 0x808000;
  drum.TeethShown = false;
}

// [SECTION] Example 400, variant 1: planetary set with transfer gears

// Input gear 3 turns the wheel 6 and with it the ring 12 through the transfer gears 4 and 5; the
// sun 7 is the second input; the carrier drives the output wheel 1 through its pinion 2.
constexpr std::array<MemberSize, 14> kTransferSizes{{
    {},                                              // slot 0
    {52, 2}, {17, 2},                                // 1, 2: output wheel, carrier pinion
    {18, 1}, {55, 1}, {17, 1}, {86, 1},              // 3..6: input and transfer gears
    {18, 1},                                         // 7: sun
    {26, 1}, {26, 1}, {26, 1}, {26, 1},              // 8..11: planets
    {2 * 26 + 18, 1},                                // 12: ring (70)
    {10, 2},                                         // 13: the output wheel's hub
}};
constexpr std::array<DriveCase, 4> kTransferDrives{{{1, 1}, {0, 1}, {-1, 1}, {1, 0}}};

void AddTransferMembers(BuildContext& ctx, const MemberSizes& s) {
  const double d1 = 0.5 * s.m(1) * (s.z(1) + s.z(2));
  const double d5 = 0.5 * s.m(5) * (s.z(5) + s.z(6));
  const double d3 = d5 + 0.5 * s.m(3) * (s.z(3) + s.z(4));
  constexpr double a1 = Pi / 2;
  constexpr double a3 = Pi / 2 + a1;
  ctx.AddGear({.Name = "9", .ToothCount = s.z(1), .Module = s.m(1), .Distance = d1,
               .PositionAngle = a1, .Plane = -1, .Colours = kOliveColours});
  ctx.AddGear({.Name = "8", .ToothCount = s.z(2), .Module = s.m(2), .PositionAngle = a1,
               .Plane = -1, .BodyRadius = BodyBelowPitch(s.m(2), s.z(2), 3),
               .SpinOffset = Pi / 4, .Colours = kOliveColours});
  ctx.AddGear({.Name = "1", .ToothCount = s.z(3), .Module = s.m(3), .Distance = d3,
               .PositionAngle = a3, .Plane = -1, .Colours = kSunColours});
  ctx.AddGear({.Name = "2", .ToothCount = s.z(4), .Module = s.m(4), .Distance = d5,
               .PositionAngle = a3, .Plane = -1, .Colours = kOliveColours});
  ctx.AddGear({.Name = "3", .ToothCount = s.z(5), .Module = s.m(5), .Distance = d5,
               .PositionAngle = a3, .Plane = 1, .Colours = kDarkPlanetColours});
  ctx.AddGear({.Name = "4", .ToothCount = s.z(6), .Module = s.m(6), .PositionAngle = a3,
               .Plane = 1, .BodyRadius = BodyBelowPitch(s.m(6), s.z(6), 4),
               .Colours = kDarkPlanetColours});
  ctx.AddGear({.Name = "5", .ToothCount = s.z(7), .Module = s.m(7), .Plane = 1,
               .Colours = kSunColours});
  const int planets = ctx.AddPlanets({.Name = "6", .ToothCount = s.z(8), .Module = s.m(8),
                                      .Distance = 0.5 * s.m(8) * (s.z(7) + s.z(8)), .Plane = 1,
                                      .Colours = kPlanetColours},
                                     {.Count = 4});
  SpinOffsetsAlongPositions(planets, planets + 3);
  ctx.AddGear({.Name = "7", .ToothCount = s.z(12), .Module = s.m(12), .Plane = 1,
               .BodyRadius = BodyAbovePitch(s.m(12), s.z(12), 4), .Colours = kRingColours});
  // The hub: a copy of the output wheel in one colour, so it takes part in no mesh.
  GearDat& hub = Gears[ctx.AddGearCopy(1)];
  hub.ToothCount = s.z(13);
  SetColours(hub, {0x800000, 0x800000});
}

void SetTransferSpeeds(const MemberSizes& s, const DriveCase& drive) {
  const double a = drive.a, b = drive.b;
  const double ringToSun = s.z(12) / s.z(7);
  const double c = (a * ringToSun * (s.z(3) / s.z(4)) * (s.z(5) / s.z(6)) + b) / (ringToSun + 1);
  const double rel4 = -(s.z(3) / s.z(4)) * a;
  const double rel6 = -(s.z(5) / s.z(6)) * rel4;
  // Gear 13 keeps speed 0; the ring turns with wheel 6.
  SetSpeeds({{1, 1, -(s.z(2) / s.z(1)) * c},
             {2, 2, c},
             {3, 3, a},
             {4, 5, rel4},
             {6, 6, rel6},
             {7, 7, ringToSun * (c - rel6), c},
             {8, 11, -(s.z(12) / s.z(8)) * (c - rel6), c},
             {12, 12, rel6 - c, c}});
}

void PlanetaryTransferGears(BuildContext& ctx) {
  HintText = "Planetengetriebe_mit_Vorgelegen";
  TitleLines[0] = SelectLanguageText("Planetengetriebe mit Vorgelegen",
                                     "Transmission with planetary and transfer gears");
  ExampleHelpContext = 1420;
  CentreOnOrigin = false;
  const DriveCase drive = DriveAt(ctx, kTransferDrives);
  const MemberSizes s(kTransferSizes);
  AddTransferMembers(ctx, s);
  ctx.AddCarrierRing(8, 11);
  SetTransferSpeeds(s, drive);
  SpeedScale = 12.0;
  WriteRatioLine(3, 7, 1);
}

// [SECTION] Example 400, variant 2: the MAN hoist gearbox

// The carrier drives the drum 11 through wheels 1, 2, 9 and 10; the sun 3 is the first input,
// the pinion 7 the second, turning the ring 6 through the outer wheel 8.
constexpr std::array<MemberSize, 12> kManSizes{{
    {},                                  // slot 0
    {31, 1.8}, {61, 1.8},                // 1, 2: carrier wheel, transfer wheel
    {19, 1}, {25, 1}, {22, 1}, {72, 1},  // 3..6: sun, planet, carrier gear, ring
    {27, 0.8}, {102, 0.8},               // 7, 8: second input pinion, the ring's outer wheel
    {18, 1.8}, {64, 1.8}, {20, 1.8},     // 9..11: transfer pinion, drum wheel, drum
}};
constexpr std::array<DriveCase, 3> kManDrives{{{1, 0}, {1, -1}, {0, -1}}};

void AddManMembers(BuildContext& ctx, const MemberSizes& s) {
  constexpr double shift4 = 0;     // the planet's profile shift
  constexpr double shift6 = -1.5;  // the ring's: it meets the planet at the sun's centre distance
  constexpr double a4 = Pi / 2;
  constexpr double a7 = -Pi / 2;
  const double d2 = 0.5 * s.m(2) * (s.z(1) + s.z(2));
  const double d4 = 0.5 * s.m(4) * (s.z(3) + s.z(4) + 2 * shift4);
  const double x10 = 0.5 * s.m(10) * (s.z(9) + s.z(10));
  const double y10 = d2;  // the transfer pinion 9 stands on the shaft of wheel 2
  const double d10 = std::hypot(x10, y10);
  const double a10 = VectorAngle(x10, y10);
  ctx.AddGear({.Name = "6", .ToothCount = s.z(1), .Module = s.m(1), .Plane = -1,
               .BodyRadius = BodyBelowPitch(s.m(1), s.z(1), 4.5),
               .Colours = kDarkPlanetColours});
  ctx.AddGear({.Name = "7", .ToothCount = s.z(2), .Module = s.m(2), .Distance = d2, .Plane = -1,
               .Colours = kDarkPlanetColours});
  ctx.AddGear({.Name = "1", .ToothCount = s.z(3), .Module = s.m(3), .Plane = 0,
               .Colours = kSunColours});
  ctx.AddGear({.Name = "2", .ToothCount = s.z(4), .Module = s.m(4), .Distance = d4,
               .PositionAngle = a4, .Plane = 0, .ProfileShift = shift4, .BodyRadius = 6 * s.m(4),
               .Colours = kPlanetColours});
  ctx.AddGear({.Name = "G", .ToothCount = s.z(5), .Module = s.m(5), .Distance = d4,
               .PositionAngle = Pi + a4, .Plane = 0, .BodyRadius = 5 * s.m(5),
               .TeethShown = false, .IsCarrierGear = true, .Colours = {0x808080, 0x808080}});
  ctx.AddGear({.Name = "3", .ToothCount = s.z(6), .Module = s.m(6), .Plane = 0,
               .ProfileShift = shift6, .BodyRadius = BodyAbovePitch(s.m(6), s.z(6), 3),
               .Colours = kRingColours, .BodyLineColor = kRingColours.Fill});
  ctx.AddGear({.Name = "4", .ToothCount = s.z(7), .Module = s.m(7),
               .Distance = 0.5 * s.m(7) * (s.z(8) + s.z(7)), .PositionAngle = a7, .Plane = 0,
               .Colours = kSunColours});
  ctx.AddGear({.Name = "5", .ToothCount = s.z(8), .Module = s.m(8), .PositionAngle = a7,
               .Plane = 0, .BodyRadius = BodyBelowPitch(s.m(8), s.z(8), 3), .Partner = 6,
               .Colours = kPurpleColours, .BodyLineColor = kPurpleColours.Fill});
  ctx.AddGear({.Name = "8", .ToothCount = s.z(9), .Module = s.m(9), .Distance = d2, .Plane = 1,
               .Colours = kOliveColours});
  ctx.AddGear({.Name = "9", .ToothCount = s.z(10), .Module = s.m(10), .Distance = d10,
               .PositionAngle = a10, .Plane = 1, .Colours = kOliveColours});
  ctx.AddGear({.ToothCount = s.z(11), .Module = s.m(11), .Distance = d10, .PositionAngle = a10,
               .Plane = 1, .TeethShown = false, .Colours = {0x800000, 0x800000}});
}

void SetManSpeeds(BuildContext& ctx, const MemberSizes& s, const DriveCase& drive) {
  const double a = drive.a, b = drive.b;
  const double r = -b * s.z(7) / s.z(8);  // the ring, turned by pinion 7
  const double ringToSun = s.z(6) / s.z(3);
  const double c = (r * ringToSun + a) / (ringToSun + 1);
  const double rel2 = -c * s.z(1) / s.z(2);
  const double rel4 = -(s.z(6) / s.z(4)) * (c - r);
  SetSpeeds({{1, 1, c},
             {2, 2, rel2},
             {3, 3, a},
             {4, 5, rel4, c},
             {6, 6, r},
             {7, 7, b},
             {8, 8, r},
             {9, 9, rel2},
             {10, 10, -rel2 * s.z(9) / s.z(10)}});
  ctx.CopySpeeds(11, 10);
}

void ManHoistGearbox(BuildContext& ctx) {
  HintText = "Hubwerksgetriebe_MAN_Nuernberg";
  TitleLines[0] =
      SelectLanguageText("Hubwerksgetriebe (MAN, Nürnberg)", "Hoist gearbox (MAN, Nuremberg)");
  ExampleHelpContext = 1420;
  CentreOnOrigin = false;
  const DriveCase drive = DriveAt(ctx, kManDrives);
  const MemberSizes s(kManSizes);
  AddManMembers(ctx, s);
  ctx.AddCarrier({.GearA = 3, .GearB = 4});
  ctx.AddCarrier({.GearA = 3, .GearB = 5});
  SetManSpeeds(ctx, s, drive);
  SpeedScale = 5.0;
  WriteRatioLine(3, 7, 11);
}

// [SECTION] Example 400, variant 3: the twin-drum hoist gearbox

// The carrier drives the straight chain 7-8-9-10 (gears 2..5) to the drum wheel 11 (gear 6) and,
// through wheel 7, the drum wheel 12 (gear 1). The sun is the first input; the pinion 14 turns
// the ring through wheels 13 and 12.
constexpr std::array<MemberSize, 17> kTwinDrumSizes{{
    {},                                                              // slot 0
    {97, 10},                                                        // 1: drum wheel "12"
    {34, 10}, {51, 10}, {36, 10}, {102, 10},                         // 2..5: the chain
    {97, 10},                                                        // 6: drum wheel "11"
    {27, 6.5}, {36, 6.5}, {36, 6.5}, {36, 6.5}, {2 * 36 + 27, 6.5},  // 7..11: sun, planets, ring
    {89, 8.25}, {120, 8.25}, {47, 8.25},  // 12..14: ring's outer wheel, transfer, pinion
    {30, 10}, {30, 10},                   // 15, 16: the drums
}};
constexpr std::array<DriveCase, 3> kTwinDrumDrives{{{1, 1}, {0, 1}, {1, 0}}};

void AddTwinDrumMembers(BuildContext& ctx, const MemberSizes& s) {
  // The chain leaves the origin at angle alpha, tilted by h/D, so that drum wheel 11 (gear 6),
  // meshing with the chain's last wheel, stands level with drum wheel 12 (gear 1): the two drums
  // lie side by side.
  const double D = s.m(1) * (s.z(2) / 2 + s.z(3) + s.z(4) + s.z(5) / 2);
  const double h = s.m(1) * (s.z(5) + s.z(6) - s.z(1) - s.z(2)) / 2;
  const double alpha = SafeArcSin(h / D) + Pi / 2;
  const double L = 0.5 * s.m(1) * (s.z(1) + s.z(2));
  const double d6 = std::sqrt(L * L + std::pow(D * std::sin(alpha), 2));
  const auto chain = [&](int n, double Distance, GearRow Row) {
    Row.ToothCount = s.z(n);
    Row.Module = s.m(n);
    Row.Distance = Distance;
    Row.PositionAngle = alpha;
    Row.Plane = -1;
    return Row;
  };
  const double m1 = s.m(1), z2 = s.z(2), z3 = s.z(3), z4 = s.z(4), z5 = s.z(5);
  ctx.AddGear({.Name = "12", .ToothCount = s.z(1), .Module = m1, .Distance = L, .Plane = -1,
               .Colours = kOliveColours});
  ctx.AddGear(chain(2, 0, {.Name = "7", .BodyRadius = BodyBelowPitch(m1, z2, 4),
                           .SpinOffset = Pi, .Colours = kOliveColours}));
  ctx.AddGear(chain(3, 0.5 * m1 * (z2 + z3), {.Name = "8", .Colours = kOliveColours}));
  ctx.AddGear(chain(4, 0.5 * m1 * (2 * z3 + z2 + z4), {.Name = "9", .Colours = kOliveColours}));
  ctx.AddGear(chain(5, 0.5 * m1 * (2 * z3 + z2 + 2 * z4 + z5),
                    {.Name = "10", .BodyRadius = BodyBelowPitch(m1, z5, 20),
                     .Colours = kOliveColours}));
  ctx.AddGear({.Name = "11", .ToothCount = s.z(6), .Module = s.m(6), .Distance = d6,
               .PositionAngle = Pi / 2 - SafeArcSin(L / d6), .Plane = -1,
               .Colours = kOliveColours});

  ctx.AddGear({.Name = " 1", .ToothCount = s.z(7), .Module = s.m(7), .PositionAngle = alpha,
               .Plane = 1, .Colours = kSunColours});
  const int planets = ctx.AddPlanets({.Name = "2", .ToothCount = s.z(8), .Module = s.m(8),
                                      .Distance = 0.5 * s.m(8) * (s.z(7) + s.z(8)), .Plane = 1,
                                      .Colours = kPlanetColours},
                                     {.Count = 3});
  SpinOffsetsAlongPositions(planets, planets + 2);
  ctx.AddGear({.Name = "3", .ToothCount = s.z(11), .Module = s.m(11), .PositionAngle = alpha,
               .Plane = 1, .BodyRadius = BodyAbovePitch(s.m(11), s.z(11), 4),
               .Colours = kRingColours});

  const double m12 = s.m(12), z12 = s.z(12), z13 = s.z(13), z14 = s.z(14);
  ctx.AddGear(chain(12, 0, {.Name = "6", .BodyRadius = BodyBelowPitch(m12, z12, 3),
                            .SpinOffset = Pi, .Colours = kDarkPlanetColours}));
  ctx.AddGear(chain(13, 0.5 * m12 * (z12 + z13),
                    {.Name = "5", .BodyRadius = BodyBelowPitch(m12, z13, 20),
                     .Colours = kDarkPlanetColours}));
  ctx.AddGear(chain(14, 0.5 * m12 * (2 * z13 + z12 + z14), {.Name = "4", .Colours = kSunColours}));

  AddDrum(ctx, 1, {s.z(15), s.m(15)});
  AddDrum(ctx, 6, {s.z(16), s.m(16)});
}

void SetTwinDrumSpeeds(BuildContext& ctx, const MemberSizes& s, const DriveCase& drive) {
  const double a = drive.a, b = drive.b;
  const double r = b * s.z(14) / s.z(12);  // the ring, turned by pinion 14 through 13 and 12
  const double ringToSun = s.z(11) / s.z(7);
  const double c = (r * ringToSun + a) / (ringToSun + 1);
  const double z2 = s.z(2);
  SetSpeeds({{1, 1, -(z2 / s.z(1)) * c},
             {2, 2, c},
             {3, 3, -(z2 / s.z(3)) * c},
             {4, 4, (z2 / s.z(4)) * c},
             {5, 5, -(z2 / s.z(5)) * c},
             {6, 6, (z2 / s.z(6)) * c},
             {7, 7, a},
             {8, 10, -(s.z(11) / s.z(8)) * (c - r), c},
             {11, 11, r},
             {12, 12, r},
             {13, 13, -b * s.z(14) / s.z(13)},
             {14, 14, b}});
  ctx.CopySpeeds(15, 1);
  ctx.CopySpeeds(16, 6);
}

void TwinDrumHoistGearbox(BuildContext& ctx) {
  HintText = "Hubwerksgetriebe";
  TitleLines[0] = SelectLanguageText("Hubwerksgetriebe", "Hoist gearbox");
  ExampleHelpContext = 1430;
  CentreOnOrigin = false;
  const DriveCase drive = DriveAt(ctx, kTwinDrumDrives);
  const MemberSizes s(kTwinDrumSizes);
  AddTwinDrumMembers(ctx, s);
  ctx.AddCarrierRing(8, 10);
  SetTwinDrumSpeeds(ctx, s, drive);
  SpeedScale = 10.0;
  WriteRatioLine(7, 14, 6);
}

}  // namespace

void MultiRatioHoist(BuildContext& ctx) {
  HintText = "Seilwinde_Patent_1818";
  TitleLines[0] = SelectLanguageText("Mehrgängiges Getriebe einer Seilwinde", "Multi-ratio hoist");
  TitleLines[1] =
      SelectLanguageText("(nach einem Patent von 1818)", "(shown in a patent of 1818)");
  ExampleHelpContext = 1415;
  CentreOnOrigin = false;
  const HoistSetting setting = HoistSettingAt(ctx.UseSliderRangeAlways(0, kHoistPositions - 1));
  // A slider move changes the change gear's size: its meshes are found again on every build.
  RunMeshAnalysis = true;
  const HoistTeeth t = HoistTeethFor(setting);
  AddHoistMembers(ctx, t, setting);
  AddHoistCarriers(ctx, setting);
  SetHoistSpeeds(ctx, t, setting);
  SpeedScale = 1.5;
}

void TransferGearTransmissions(BuildContext& ctx) {
  switch (ctx.Variant) {
    case 1:
      PlanetaryTransferGears(ctx);
      break;
    case 2:
      ManHoistGearbox(ctx);
      break;
    case 3:
      TwinDrumHoistGearbox(ctx);
      break;
    default:  // no such variant: the model stays empty
      break;
  }
}

}  // namespace tavrix
