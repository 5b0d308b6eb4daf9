// Roulette curves of example 520 drawn by several rolling gears: variants 14 to 22. One or three
// gears roll on a standing one at once (14 to 17), two planets of de la Hire draw one hypocycloid
// (18, 19), and three pairs of mechanisms draw one trochoid in two ways (20 to 22; variant 20 also
// stands for every variant outside 1..27).
#include <array>

#include "catalogue/BuilderRoutines.h"
#include "catalogue/RouletteCurves.h"

namespace tavrix {

namespace {

constexpr std::array<TColor, 3> kPenColours{kWhitePen, kCyanPen, kNavyPen};

// [SECTION] Variants 14 to 17: one or three rolling gears

// One variant's rolling gears: n = 1, 2, 3 builds one gear from column n, n = 4 three gears from
// the three columns in turn.
struct RollingGearsRow {
  Rolling How;
  int Help;                      // ExampleHelpContext
  std::array<double, 3> Teeth;   // of the rolling gears
  std::array<double, 3> Reach;   // pen radius r + Reach·r, r the pitch radius of its gear
  double SecondReachOfThree;     // the second pen's reach when three gears roll
  bool PitchMarkInPenColour;     // three gears: the pitch-circle mark also takes the pen colour
};

constexpr std::array<RollingGearsRow, 4> kRollingGears{{
    {Rolling::Outside, 2010, {15, 20, 30}, {-0.8, -0.75, -0.6666666666666666}, -0.75, false},
    {Rolling::Inside, 2020, {15, 20, 30}, {-0.5, -0.5, -0.5}, -0.5, false},
    {Rolling::Around, 2030, {40, 45, 60}, {0.8, 0.6666666666666666, 0.2}, 0.75, true},
    {Rolling::Inside, 2020, {15, 20, 30}, {0.25, 0.25, 0.25}, 0.25, true},  // through an idler
}};

// Gear i (1-based) of the k rolling gears: its column of the row and its pen's reach.
struct RollingGear {
  double Teeth;
  double Reach;
  TColor Color;       // its pen's colour
  TColor OrbitMark;   // ArrowColors[2]: grey for a single gear, else the pen colour
};

RollingGear RollingGearOf(const RollingGearsRow& row, int n, int i) {
  if (n <= 3)
    return {row.Teeth[n - 1], row.Reach[n - 1], kPenColours[n - 1], 0x808080};
  const double reach = i == 2 ? row.SecondReachOfThree : row.Reach[i - 1];
  return {row.Teeth[i - 1], reach, kPenColours[i - 1], kPenColours[i - 1]};
}

GearRow WithOrbitMark(GearRow Row, const RollingGearsRow& row, const RollingGear& gear, int k) {
  Row.ArrowColors[2] = gear.OrbitMark;
  if (k == 3 && row.PitchMarkInPenColour) Row.ArrowColors[1] = gear.OrbitMark;
  return Row;
}

// The pens on gears First..First + k − 1, one each, then the frame member, the arms and (three
// gears) the joints, drawn after gear 1.
void AddPensAndArms(BuildContext& ctx, const RollingGearsRow& row, int n, int k, int First,
                    double FrameTeeth) {
  const int firstPen = First + k;
  for (int i = 1; i <= k; ++i) {
    const RollingGear gear = RollingGearOf(row, n, i);
    const double r = 0.5 * gear.Teeth;
    AddPen(ctx, {.On = First + i - 1, .Radius = r + gear.Reach * r, .Curve = i,
                 .Color = gear.Color});
  }
  ctx.AddGear(FrameMember(FrameTeeth, "1"));
  ctx.AddCarrierLinks(First, firstPen - 1, k, {.Layer = 1});
  if (k == 3) ctx.AddJoints(firstPen, firstPen + k - 1, {.Layer = 1});
}

// Variants 14 to 16: gear 1 stands, one or three gears (rings in 16) roll on it at 120°.
void RollingGearsAtOnce(BuildContext& ctx, int Variant, int n) {
  const RollingGearsRow& row = kRollingGears[Variant - 14];
  ExampleHelpContext = row.Help;
  const int k = n == 4 ? 3 : 1;
  const double z1 = row.How == Rolling::Around ? 30 : 60;
  ctx.AddGear({.Name = "1", .ToothCount = z1,
               .BodyRadius = row.How == Rolling::Inside ? BodyAbovePitch(1, z1, 3)
                                                        : BodyBelowPitch(1, z1, 3),
               .Decorations = kPitchAndOrbitMarks, .Colours = kRingColours});
  for (int i = 1; i <= k; ++i) {
    const RollingGear gear = RollingGearOf(row, n, i);
    const double z = gear.Teeth;
    const double distance = row.How == Rolling::Outside ? 0.5 * (z1 + z)
                            : row.How == Rolling::Inside ? 0.5 * (z1 - z)
                                                         : 0.5 * (z - z1);
    const double body =
        row.How == Rolling::Around ? BodyAbovePitch(1, z, 3) : BodyBelowPitch(1, z, 3);
    const int index = ctx.AddGear(WithOrbitMark(
        {.Name = "2", .ToothCount = z, .Distance = distance, .PositionAngle = PlanetAngle(i, 3),
         .BodyRadius = body, .Decorations = kPitchAndOrbitMarks, .Colours = kSunColours},
        row, gear, k));
    // The carrier starts from the top on every build; inside the ring the gear's turn too.
    StartFromRest(index, row.How == Rolling::Inside);
  }
  const double frame = row.How == Rolling::Outside  ? z1 + 60
                       : row.How == Rolling::Inside ? z1
                                                    : RollingGearOf(row, n, 1).Teeth + 80;
  AddPensAndArms(ctx, row, n, k, 2, frame);
  TitleLines[1] =
      row.How == Rolling::Outside  ? SelectLanguageText("Epitrochoide", "Epitrochoid")
      : row.How == Rolling::Inside ? SelectLanguageText("Hypotrochoide", "Hypotrochoid")
                                   : SelectLanguageText("Peritrochoide", "Peritrochoid");

  SetSpeeds({{1, k + 1, 0, 1.0}, {1, 1, -1.0}});
  for (int i = 1; i <= k; ++i) {
    const double z = Gears[1 + i].ToothCount;
    SetSpeeds({{1 + i, 1 + i, row.How == Rolling::Outside ? z1 / z : -z1 / z}});
  }
  TurnPensWithGears();
  if (row.How == Rolling::Around) SpeedScale = 2.0;
  RunMeshAnalysis = true;
}

// Variant 17: one or three gears roll round the standing gear 1 through one idler, all on the
// idler's line, so each turns as if it rolled inside a ring.
void RollingThroughIdler(BuildContext& ctx, int n) {
  const RollingGearsRow& row = kRollingGears[3];
  ExampleHelpContext = row.Help;
  const int k = n == 4 ? 3 : 1;
  constexpr double z1 = 60, z2 = 10;
  ctx.AddGear({.Name = "1", .ToothCount = z1, .BodyRadius = BodyBelowPitch(1, z1, 3),
               .Decorations = kPitchMark, .Colours = kRingColours});
  StartFromRest(ctx.AddGear({.Name = "2", .ToothCount = z2, .Distance = 0.5 * (z1 + z2),
                             .BodyRadius = BodyBelowPitch(1, z2, 3), .Decorations = kPitchMark,
                             .Colours = {0x808000, 0xFF0000}}));
  for (int i = 1; i <= k; ++i) {
    const RollingGear gear = RollingGearOf(row, n, i);
    const double z = gear.Teeth;
    StartFromRest(ctx.AddGear(WithOrbitMark({.Name = "3", .ToothCount = z,
                                             .Distance = 0.5 * (2 * z2 + z1 + z),
                                             .BodyRadius = BodyBelowPitch(1, z, 3),
                                             .Decorations = kPitchAndOrbitMarks,
                                             .Colours = kSunColours},
                                            row, gear, k)));
  }
  AddPensAndArms(ctx, row, n, k, 3, 2 * z2 + z1 + 75);
  TitleLines[1] = SelectLanguageText("Hypotrochoide", "Hypotrochoid");

  SetSpeeds({{1, k + 2, 0, 1.0}, {1, 1, -1.0}, {2, 2, z1 / z2}});
  for (int i = 1; i <= k; ++i) SetSpeeds({{2 + i, 2 + i, -z1 / Gears[2 + i].ToothCount}});
  TurnPensWithGears();
  RunMeshAnalysis = true;
}

// [SECTION] Variants 18 and 19: hypocycloids after de la Hire

// Two planets of z2 and 120 − z2 teeth fill the ring; a pen on the pitch circle of each draws
// the same hypocycloid. In variant 18 both planets start on one side and their pens run on one
// point; in variant 19 they orbit together on opposite sides.
void HypocycloidsAfterDeLaHire(BuildContext& ctx, int Variant, int n) {
  ExampleHelpContext = 2050;
  TitleLines[1] = SelectLanguageText("Hypozykloiden", "Hypocycloid");
  TitleLines[2] = SelectLanguageText("nach", "according to") + " Philippe de la Hire (1640-1718)";

  constexpr double z1 = 120, shift = -1.5;
  constexpr std::array<double, 4> planetTeeth{40, 30, 24, 20};
  const double z2 = planetTeeth[n - 1], z4 = z1 - z2;
  const auto planet = [&](const char* Name, double z) -> GearRow {
    return {.Name = Name, .ToothCount = z, .Distance = 0.5 * (z1 - z), .ProfileShift = shift,
            .BodyRadius = 0.5 * z + shift - 3, .Decorations = kPitchAndOrbitMarks,
            .Colours = kSunColours};
  };
  ctx.AddGear({.Name = "1", .ToothCount = z1, .ProfileShift = shift,
               .BodyRadius = 0.5 * z1 + shift + 3, .Decorations = kPitchMark,
               .Colours = kRingColours});
  StartFromRest(ctx.AddGear(planet("2", z2)));
  AddPen(ctx, {.On = 2, .Radius = 0.5 * z2, .Curve = 1, .Color = kWhitePen, .Module = 0.15});
  StartFromRest(ctx.AddGear(planet("3", z4)));
  AddPen(ctx, {.On = 4, .Radius = 0.5 * z4, .Curve = 2, .Color = kWhitePen, .Module = 0.15});
  ctx.AddGear(FrameMember(z1));

  const bool together = Variant == 19;
  if (together) {  // the second planet opposite, the first turned so that both pens meet
    Gears[2].SpinOffset = Pi;
    Gears[3].PositionAngle = Pi;
    Gears[4].PositionAngle = Pi;
    ctx.AddCarrier({.GearA = 1, .GearB = 2, .Layer = 1});  // arms from the centre to the planets
    ctx.AddCarrier({.GearA = 1, .GearB = 4, .Layer = 1});
  } else {
    ctx.AddCarrier({.GearA = 2, .GearB = 3, .Layer = 1});
    ctx.AddCarrier({.GearA = 4, .GearB = 5, .Layer = 1});
  }

  // In variant 18 the second planet's carrier turns so that its pen stays on the first one's.
  const double q = together ? 1.0 : -z4 / z2;
  SetSpeeds({{1, 1, -1.0, 1.0}, {2, 2, -z1 / z2, 1.0}, {4, 4, -(z1 / z4) * q, q}});
  TurnPensWithGears();
  RunMeshAnalysis = true;
}

// [SECTION] Variants 20 to 22: one trochoid from two mechanisms

// The first mechanism of variants 20 and 21: a planet of z2 teeth rolls in the standing ring of
// 120 with a pen inside its pitch circle (gears 1 to 3). Returns z2.
double PlanetInRingWithPen(BuildContext& ctx, int n) {
  constexpr double z1 = 120;
  constexpr std::array<double, 4> planetTeeth{40, 30, 24, 20};
  const double z2 = planetTeeth[n - 1];
  const double r2 = 0.5 * z2;
  ctx.AddGear({.Name = "1", .ToothCount = z1, .BodyRadius = BodyAbovePitch(1, z1, 3),
               .Decorations = kPitchMark, .Colours = kRingColours});
  StartFromRest(ctx.AddGear({.Name = "2", .ToothCount = z2, .Distance = 0.5 * (z1 - z2),
                             .BodyRadius = BodyBelowPitch(1, z2, 3),
                             .Decorations = kPitchAndOrbitMarks, .Colours = kSunColours}));
  AddPen(ctx, {.On = 2, .Radius = r2 - n * r2 / (n + 1), .Curve = 1, .Color = kWhitePen,
               .Module = 0.15});
  SetSpeeds({{1, 1, -1.0, 1.0}, {2, 2, -z1 / z2, 1.0}});
  return z2;
}

// Variant 20: the second mechanism turns n + 1 times as fast, with a planet of 60 − z2/2 teeth in
// a ring of 60 whose module makes its pen arm the first planet's distance, and the other way round.
void OneHypotrochoidFromTwoMechanisms(BuildContext& ctx, int n) {
  ExampleHelpContext = 2040;
  TitleLines[1] = SelectLanguageText("Hypotrochoide", "Hypotrochoid");
  const double z2 = PlanetInRingWithPen(ctx, n);

  constexpr std::array<double, 4> moduleHalves{0.5, 1.0 / 3, 0.25, 0.2};
  const double m4 = 2 * moduleHalves[n - 1];
  constexpr double z4 = 60;
  const double z5 = 60 - 0.5 * z2;
  const double r5 = 0.5 * m4 * z5;
  ctx.AddGear({.Name = "3", .ToothCount = z4, .Module = m4, .Plane = 1,
               .BodyRadius = BodyAbovePitch(m4, z4, 3), .Decorations = kPitchMark,
               .Colours = kRingColours});
  StartFromRest(ctx.AddGear({.Name = "4", .ToothCount = z5, .Module = m4,
                             .Distance = 0.5 * m4 * (z4 - z5), .Plane = 1,
                             .BodyRadius = BodyBelowPitch(m4, z5, 3),
                             .Decorations = kPitchAndOrbitMarks, .Colours = kSunColours}));
  AddPen(ctx, {.On = 5, .Radius = r5 + n * r5, .Curve = 2, .Color = kWhitePen, .Module = 0.15,
               .Plane = 1});
  ctx.AddGear(FrameMember(120));
  ctx.AddCarrier({.GearA = 2, .GearB = 3, .Layer = 1});
  ctx.AddCarrier({.GearA = 5, .GearB = 6, .Layer = 3});

  const double w = n + 1;
  SetSpeeds({{4, 4, -w, w}, {5, 5, -(z4 / z5) * w, w}});
  TurnPensWithGears();
  RunMeshAnalysis = true;
}

// Variant 21: the second mechanism is an external train, ring, idler and planet on one carrier;
// the module of its gears puts the planet on the first planet's circle, opposite it.
void HypotrochoidFromInternalAndExternalTrains(BuildContext& ctx, int n) {
  ExampleHelpContext = 2040;
  TitleLines[1] = SelectLanguageText("Hypotrochoide", "Hypotrochoid");
  constexpr double z1 = 120;
  const double z2 = PlanetInRingWithPen(ctx, n);

  const double m4 = 1.0 * (z1 - z2) / (162 + z2);
  constexpr double z4 = 120, z5 = 21;
  const double z6 = z2;
  ctx.AddGear({.Name = "3", .ToothCount = z4, .Module = m4, .PositionAngle = Pi, .Plane = 1,
               .BodyRadius = BodyBelowPitch(m4, z4, 5), .Decorations = kPitchMark,
               .Colours = kRingColours});
  StartFromRest(ctx.AddGear({.Name = "4", .ToothCount = z5, .Module = m4,
                             .Distance = 0.5 * m4 * (z4 + z5), .PositionAngle = Pi, .Plane = 1,
                             .BodyRadius = BodyBelowPitch(m4, z5, 3), .Decorations = kPitchMark,
                             .Colours = kOliveColours}));
  StartFromRest(ctx.AddGear({.Name = "5", .ToothCount = z6, .Module = m4,
                             .Distance = 0.5 * m4 * (2 * z5 + z4 + z6), .PositionAngle = Pi,
                             .Plane = 1, .BodyRadius = BodyBelowPitch(m4, z6, 4),
                             .Decorations = kPitchAndOrbitMarks, .Colours = kSunColours}));
  // Half a turn of the planet apart, its pen starts where the first pen will be: on its own
  // circle, for an even n, turned by half a turn.
  AddPen(ctx, {.On = 6, .Radius = Gears[3].Distance, .Curve = 2, .Color = kWhitePen,
               .Module = 0.15, .Plane = 1, .OrbitAngle = n % 2 == 0 ? Pi : 0.0});
  ctx.AddGear(FrameMember(z1));
  ctx.AddCarrier({.GearA = 2, .GearB = 3, .Layer = 1});
  ctx.AddCarrier({.GearA = 6, .GearB = 7, .Layer = 3});

  SetSpeeds({{4, 4, -1.0, 1.0}, {5, 5, z4 / z5, 1.0}, {6, 6, -z4 / z6, 1.0}});
  TurnPensWithGears();
  RunMeshAnalysis = true;
}

// Variant 22: a ring rolling round a standing gear (a peritrochoid) and a gear rolling round a
// standing gear (an epitrochoid) draw one curve: each mechanism's carrier arm is the other's pen
// arm and its carrier speed the other's pen speed.
void EpitrochoidThatIsAPeritrochoid(BuildContext& ctx, int n) {
  ExampleHelpContext = 2040;
  TitleLines[1] = SelectLanguageText("Epitrochoide - Peritrochoide", "Epitrochoid - Peritrochoid");
  constexpr double z1 = 20;
  constexpr std::array<double, 4> ringTeeth{40, 60, 80, 100};
  const double z2 = ringTeeth[n - 1];
  const double penTeeth = 6 * (n - 1) + 10;
  ctx.AddGear({.Name = "1", .ToothCount = z1, .BodyRadius = BodyBelowPitch(1, z1, 3),
               .Decorations = kPitchMark, .Colours = kRingColours});
  StartFromRest(ctx.AddGear({.Name = "2", .ToothCount = z2, .Distance = 0.5 * (z2 - z1),
                             .BodyRadius = BodyAbovePitch(1, z2, 3),
                             .Decorations = kPitchAndOrbitMarks, .Colours = kSunColours}));
  AddPen(ctx, {.On = 2, .Radius = 2 * (0.5 * z2), .Curve = 1, .Color = kWhitePen,
               .Module = 0.15, .ToothCount = penTeeth});

  constexpr double m4 = 2.0, z4 = 20;
  const double z5 = z2 - z1;
  const double r5 = 0.5 * m4 * z5;
  ctx.AddGear({.Name = "3", .ToothCount = z4, .Module = m4, .PositionAngle = Pi, .Plane = 1,
               .BodyRadius = BodyBelowPitch(m4, z4, 2.5), .Decorations = kPitchMark,
               .Colours = kRingColours});
  StartFromRest(ctx.AddGear({.Name = "4", .ToothCount = z5, .Module = m4,
                             .Distance = 0.5 * m4 * (z4 + z5), .PositionAngle = Pi, .Plane = 1,
                             .BodyRadius = BodyBelowPitch(m4, z5, 2.5),
                             .Decorations = kPitchAndOrbitMarks, .Colours = kSunColours}));
  // The second carrier starts opposite the first, half a turn of its own ahead. Its pen must be
  // where the first pen is at that moment: level with it for an odd n, but for an even n the
  // first pen has then turned by π(n + 1)/n on its circle, and a pen started level would draw
  // the curve turned by half a turn.
  const double lead = n % 2 == 0 ? Pi * (n + 1) / n : 0.0;
  AddPen(ctx, {.On = 5, .Radius = r5 - 0.5 * r5, .Curve = 2, .Color = kWhitePen, .Module = 0.15,
               .ToothCount = penTeeth, .Plane = 1, .OrbitAngle = lead});
  ctx.AddGear(FrameMember(z1 + z2));
  ctx.AddCarrier({.GearA = 2, .GearB = 3, .Layer = 1});
  ctx.AddCarrier({.GearA = 5, .GearB = 6, .Layer = 3});

  const double v = 2.0 * n / (n + 1);
  SetSpeeds({{1, 1, -2.0, 2.0}, {2, 2, -(z1 / z2) * 2.0, 2.0}, {4, 4, -v, v},
             {5, 5, (z4 / z5) * v, v}});
  TurnPensWithGears();
  RunMeshAnalysis = true;
}

}  // namespace

void RouletteCurvesWithSeveralGears(BuildContext& ctx, int Variant) {
  const int n = ctx.UseSliderWithin(3) + 1;
  switch (Variant) {
    case 14:
    case 15:
    case 16:
      return RollingGearsAtOnce(ctx, Variant, n);
    case 17:
      return RollingThroughIdler(ctx, n);
    case 18:
    case 19:
      return HypocycloidsAfterDeLaHire(ctx, Variant, n);
    case 21:
      return HypotrochoidFromInternalAndExternalTrains(ctx, n);
    case 22:
      return EpitrochoidThatIsAPeritrochoid(ctx, n);
    default:  // 20, and every variant outside 1..27
      return OneHypotrochoidFromTwoMechanisms(ctx, n);
  }
}

}  // namespace tavrix
