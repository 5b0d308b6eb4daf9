// Example 165: machines built on planetary gear sets. One function per machine:
// [SECTION] Variants 1-3: stirring units      [SECTION] Variants 4-5: ply yarn twister
// [SECTION] Variants 6-7: raising machines    [SECTION] Variant 8: carousel
// [SECTION] Variant 9: potato harvester       [SECTION] Variants 10-11: three-disc grinders
#include "catalogue/PlanetaryStirrersAndMachines.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "catalogue/BuilderRoutines.h"
#include "foundation/jvColor.h"

namespace tavrix {

namespace {

// Grey tools whose second colour is one below the fill: they look plain grey yet keep their teeth
// and take part in the mesh search.
constexpr MemberColours kToolColours{0x808080, 0x808080 - 1};

// Every member's centre and spin follow its planet: a tool on a planet, a disc on a reel.
void FollowSpinOf(int First, int Last, int Planet) {
  for (int k = First; k <= Last; ++k) Gears[k].OrbitSpeed = AbsoluteSpeed(Planet);
}

// The rim of frame member Frame: a copy without a body whose line is drawn in the fill colour.
void AddRimOf(BuildContext& ctx, int Frame) {
  GearDat& rim = Gears[ctx.AddGearCopy(Frame)];
  rim.BodyRadius = 0;
  rim.BodyLineColor = rim.FillColor;
}

// [SECTION] Variants 1-3: stirring units

// One variant's values of the stirring unit; in variant 2 the even planets are larger and carry
// larger mixing heads.
struct StirrerColumn {
  int Planets;             // p
  double SunTeeth;         // z2, module 1
  double PlanetTeeth;      // odd planets
  double EvenPlanetTeeth;  // even planets
  double HeadModule;       // odd mixing heads, × the sun's module
  double HeadTeeth;
  double EvenHeadModule;   // even mixing heads, × the sun's module
  double EvenHeadTeeth;
  bool EvenHeadTurned;     // even heads get the spin offset π/p
  double InputExtraTeeth;  // the input carrier: z2 + z3 + 8 + extra
  double BowlBaseTeeth;    // the bowl: (base + input teeth)/8 teeth of module 8
};

constexpr std::array<StirrerColumn, 2> kStirrerColumns{{
    // p sun planet even head m  z  even m  z  turned extra bowl
    {3,  41,  40,   40,  14,    3,  14,     3, false,  0,   71},
    {4,  75,  26,   41,   6,    6,  6 * 2.6, 4, true,  15,   95},
}};

constexpr double kBowlModule = 8;

void StirringUnit(BuildContext& ctx) {
  HintText = "Planetenruehrwerk";
  TitleLines[0] = SelectLanguageText("Planetenrührwerk", "Planetary stirring unit");
  ExampleHelpContext = 510;
  if (ctx.Variant == 1) {
    ModelId[SlotA] = 1030;
    ModelStartMode[SlotA] = 1;
  }
  const StirrerColumn& col = ctx.PickRow(kStirrerColumns);
  const int p = col.Planets;
  constexpr double m2 = 1;
  const double z2 = col.SunTeeth;

  GearCount = 1;  // the input carrier takes slot 1 once the planets exist
  ctx.AddGear({.Name = SelectLanguageText("Sonnenrad", "Sun gear"), .ToothCount = z2, .Module = m2,
               .Plane = 0, .BodyRadius = BodyBelowPitch(m2, z2, 12), .Hatched = true,
               .Colours = kRingColours});
  for (int k = 1; k <= p; ++k) {
    const double z = k % 2 == 0 ? col.EvenPlanetTeeth : col.PlanetTeeth;
    ctx.AddGear({.Name = "Planet", .ToothCount = z, .Module = m2, .Distance = 0.5 * m2 * (z2 + z),
                 .PositionAngle = (k + 0.5) * 2 * Pi / p, .Plane = 0, .BodyRadius = 2 * m2,
                 .SpinOffset = Pi / p, .Colours = kPlanetColours});
  }
  for (int k = 1; k <= p; ++k) {
    const bool even = k % 2 == 0;
    const double m = (even ? col.EvenHeadModule : col.HeadModule) * m2;
    ctx.AddGear({.Name = SelectLanguageText("Rührer", "Mixing head"),
                 .ToothCount = even ? col.EvenHeadTeeth : col.HeadTeeth, .Module = m,
                 .Parent = 2 + k, .Plane = 1, .BodyRadius = 0.2 * m,
                 .SpinOffset = even && col.EvenHeadTurned ? Pi / p : 0.0, .LabelPosition = 2,
                 .Colours = kToolColours, .NumberColor = kToolColours.Second});
  }
  const double zInput = z2 + Gears[3].ToothCount + 8 + col.InputExtraTeeth;
  ctx.SetGear(1, {.Name = SelectLanguageText("Antrieb", "Input"), .ToothCount = zInput,
                  .Module = m2, .Plane = 0, .BodyRadius = BodyBelowPitch(m2, zInput, 8),
                  .TeethShown = false, .Hatched = true, .IsCarrierGear = true,
                  .Colours = kSunColours, .NumberColor = 0x000080});

  GearDat& bowl = Gears[ctx.AddGearCopy(1)];
  const TColor grey = MidColor(0xC0C0C0, 0xFFFFFF);
  bowl.Name.clear();
  bowl.Module = kBowlModule;
  bowl.ToothCount = (col.BowlBaseTeeth + zInput) / kBowlModule;
  bowl.Width = 10 * kBowlModule;
  bowl.BodyRadius = 0.5 * bowl.Module * bowl.ToothCount - 2;
  bowl.TeethShown = bowl.IsCarrierGear = bowl.Hatched = false;
  bowl.FillColor = bowl.SecondColor = bowl.NumberColor = grey;
  AddRimOf(ctx, GearCount);

  ctx.AddJoints(3, p + 2);
  // The input carrier turns, the sun stands still; the heads turn with their planets.
  SetSpeeds({{1, p + 2, 0, 1}, {2, 2, -1}});
  for (int k = 3; k <= p + 2; ++k) Gears[k].RelativeSpeed = z2 / Gears[k].ToothCount;
  for (int k = 1; k <= p; ++k) FollowSpinOf(2 + p + k, 2 + p + k, 2 + k);
  ReverseGearOrder();  // the bowl is drawn first, the input carrier last
  SpeedScale = 2.0;
}

// Variant 3: two pairs of planets between the ring and the tools.
void Ruehrfix(BuildContext& ctx) {
  HintText = "Ruehrfix";
  TitleLines[0] = SelectLanguageText("Rührfix", "Planetary stirring unit");
  ExampleHelpContext = 520;
  constexpr double m1 = 1, z1 = 40, x1 = 6;
  constexpr double z = 8, x = 1;  // the four planets

  ctx.AddGear({.Name = "3", .ToothCount = z1, .Module = m1, .Plane = 0, .ProfileShift = x1,
               .BodyRadius = 0.5 * m1 * z1 + x1 + 4 * m1, .AddendumFactor = 1.0,
               .Colours = kRingColours});
  // Planets 2 and 3 mesh with the ring; 4 and 5 stand at the same angles nearer the centre.
  const double outer = 0.5 * m1 * ((2 * x1 + z1) - z - 2 * x);
  for (int k = 1; k <= 4; ++k)
    ctx.AddGear({.Name = "2", .ToothCount = z, .Module = m1,
                 .Distance = k <= 2 ? outer : outer - (m1 * z + 2 * x),
                 .PositionAngle = (k + 0.5) * Pi, .Plane = 0, .ProfileShift = x,
                 .BodyRadius = 0.5 * m1, .SpinOffset = Pi / 2,
                 .AddendumFactor = Gears[1].AddendumFactor, .Colours = kPlanetColours});
  const double zInput = z1 - z + 12;
  ctx.AddGear({.Name = "1 (" + SelectLanguageText("an", "in") + ")", .ToothCount = zInput,
               .Module = m1, .Plane = 0, .BodyRadius = BodyBelowPitch(m1, zInput, 12),
               .TeethShown = false, .Hatched = true, .IsCarrierGear = true,
               .Colours = kSunColours, .NumberColor = 0x000080});
  constexpr double zTool = 3;
  for (int k = 1; k <= 4; ++k)
    ctx.AddGear({.Name = "4", .ToothCount = zTool, .Module = 3 * m1, .Parent = 1 + k, .Plane = 1,
                 .BodyRadius = 0, .SpinOffset = Pi / 2 - (k <= 2 ? 2 * Pi / zTool : 0.0),
                 .Colours = kToolColours, .NumberColor = kToolColours.Second});
  constexpr TColor frame = 0x9E9E9E;
  ctx.AddGear({.ToothCount = 8, .Module = 8, .Plane = 0, .BodyRadius = 0.5 * 8 * 8 - 1,
               .TeethShown = false, .Colours = {frame, frame}, .NumberColor = frame});
  AddRimOf(ctx, GearCount);

  ctx.AddJoints(2, 5);
  // The input carrier turns, the ring stands still.
  SetSpeeds({{1, 10, 0, 1}, {1, 1, -1}, {2, 3, -z1 / z}, {4, 5, z1 / z}});
  for (int k = 1; k <= 4; ++k) FollowSpinOf(6 + k, 6 + k, 1 + k);
  ReverseGearOrder();
  SpeedScale = 2.0;
}

// [SECTION] Variants 4-5: ply yarn twister

// One variant's values: variant 4 carries two reels of eight discs on each planet, variant 5
// three reels of seven.
struct TwisterColumn {
  double RingTeeth;      // z2
  double RingShift;      // x2
  double PlanetTeeth;    // z3
  int Reels;             // q per planet
  int Discs;             // r per reel
  double DiscTeeth;      // module 0.5
  double DiscShiftStep;  // profile shift added from one disc to the next
  double ReelInset;      // the reels sit (z3 − inset)·m3/2 from the planet's centre
};

constexpr std::array<TwisterColumn, 2> kTwisterColumns{{
    // ring shift planet q  r  disc step inset
    {57,   0,    19,    2, 8, 21,  0.4,  5},
    {58,   4,    29,    3, 7, 31,  0.6, 10.5},
}};

constexpr MemberColours kYarnColours{0xFFFFFF, 0xFFFFFF};
constexpr MemberColours kReelEndColours{0x800080, 0x800080 - 1};

// The discs of the reels on planet Planet: each reel a stack of discs growing outwards, the
// first and last with a small body.
void AddReels(BuildContext& ctx, const TwisterColumn& col, int Planet) {
  constexpr double m = 0.5;
  const double z3 = Gears[3].ToothCount, m3 = Gears[3].Module;
  for (int i = 1; i <= col.Reels; ++i)
    for (int j = 1; j <= col.Discs; ++j) {
      const bool last = j == col.Discs;
      const double x = col.DiscShiftStep * (j - 1);
      const MemberColours colours = last ? kReelEndColours : kYarnColours;
      ctx.AddGear({.Name = SelectLanguageText("Spule", "Reel"), .ToothCount = col.DiscTeeth,
                   .Module = m, .Parent = Planet, .Distance = (z3 - col.ReelInset) * 0.5 * m3,
                   .PositionAngle = (i - 0.5) * 2 * Pi / col.Reels, .Plane = 1, .ProfileShift = x,
                   .BodyRadius = j == 1 || last ? 0.5 * m : 0.5 * m * col.DiscTeeth + x - 0.4 * m,
                   .TeethShown = false, .Colours = colours, .NumberColor = colours.Second});
    }
}

void YarnTwister(BuildContext& ctx) {
  HintText = "Verzwirnmaschine";
  TitleLines[0] = SelectLanguageText("Verzwirnmaschine", "Ply yarn twister");
  ExampleHelpContext = 540;
  // Variants 4 and 5 pick as the first and second; the hint text keeps the variant built.
  const TwisterColumn& col = VariantPick{.Variant = ctx.Variant - 3}.PickRow(kTwisterColumns);
  constexpr int p = 3;
  constexpr double m2 = 1;
  const double z2 = col.RingTeeth, x2 = col.RingShift, z = col.PlanetTeeth;

  GearCount = 1;  // the input carrier takes slot 1 once the planets exist
  ctx.AddGear({.Name = SelectLanguageText("Hohlrad", "Ring gear"), .ToothCount = z2, .Module = m2,
               .Plane = 0, .ProfileShift = x2, .BodyRadius = 0.5 * m2 * z2 + 3.5 * m2 + x2 * m2,
               .AddendumFactor = 0.8 - 0.05 * x2, .Colours = kRingColours});
  for (int k = 1; k <= p; ++k)
    ctx.AddGear({.Name = "Planet", .ToothCount = z, .Module = m2,
                 .Distance = 0.5 * m2 * (z2 - z + 2 * x2), .PositionAngle = (k + 0.5) * 2 * Pi / p,
                 .Plane = 0, .BodyRadius = m2, .AddendumFactor = Gears[2].AddendumFactor,
                 .Colours = kPlanetColours});
  const double zInput = 2 * x2 * m2 + z2 - z + 3;
  ctx.SetGear(1, {.Name = SelectLanguageText("Antrieb", "Input"), .ToothCount = zInput,
                  .Module = m2, .Plane = 0, .BodyRadius = 0.5 * m2, .TeethShown = false,
                  .IsCarrierGear = true, .Colours = kSunColours, .NumberColor = 0x000080});
  const int firstDisc = GearCount + 1;
  for (int k = 1; k <= p; ++k) AddReels(ctx, col, 2 + k);

  ctx.AddJoints(1, 1);
  ctx.AddJoints(3, p + 2);
  // The input carrier turns, the ring stands still; the reels ride on the planets.
  SetSpeeds({{1, p + 2, 0, 1}, {2, 2, -1}, {3, p + 2, -z2 / z}});
  FollowSpinOf(firstDisc, GearCount, 3);
  SpeedScale = 4.0;
}

// [SECTION] Variants 6-7: raising machines

constexpr MemberColours kRollerColours{0x800080, 0x0000FF};

// n raising rollers round the drum, under it, and the drum with its spokes (roller ring 1).
void AddRollersAndDrum(BuildContext& ctx, int Rollers) {
  for (int k = 1; k <= Rollers; ++k) {
    const double a = (k - 1) * 2 * Pi / Rollers;
    ctx.AddGear({.Name = SelectLanguageText("Bürste", "Roller"), .ToothCount = 20, .Module = 0.8,
                 .Distance = 50, .PositionAngle = a, .Plane = -2, .BodyRadius = 0.4,
                 .SpinOffset = a, .TeethShown = false, .Colours = kRollerColours,
                 .NumberColor = kRollerColours.Second});
  }
  ctx.AddGear({.Name = SelectLanguageText("Tambour", "Drum"), .ToothCount = 105, .Module = 1,
               .Distance = 0, .PositionAngle = 0, .Plane = -1,
               .BodyRadius = BodyBelowPitch(1, 105, 5), .SpinOffset = Pi / Rollers,
               .RollerRing = 1, .TeethShown = false, .Colours = kOliveColours,
               .NumberColor = kOliveColours.Second});
}

// Spokes whose chord at the hub is the same whatever the hub's size: 220/HubRadius degrees.
constexpr double SpokeWidthForHub(double HubRadius) { return DegToRad(220 / HubRadius); }

constexpr double kGuideAngle = 0.8482300164692441;  // 0.27π: where the drive pulley stands

void BeltRaisingMachine(BuildContext& ctx) {
  HintText = "Raumaschine";
  TitleLines[0] = SelectLanguageText("Raumaschine", "Raising machine");
  ExampleHelpContext = 550;
  constexpr int kMax = 10;
  const int P = ctx.UseSliderWithin(kMax);
  CentreOnOrigin = false;
  constexpr int n = 12;

  AddRollersAndDrum(ctx, n);
  for (int k = 1; k <= n; ++k) {
    const double a = (k - 1) * 2 * Pi / n;
    ctx.AddGear({.Name = "3", .ToothCount = 22, .Module = 0.5, .Distance = 50, .PositionAngle = a,
                 .Plane = 0, .BodyRadius = 0.25, .SpinOffset = a, .TeethShown = false,
                 .Colours = kDarkPlanetColours});
  }
  const double guideDistance = 0.9 * Gears[1].Module * Gears[1].ToothCount + Gears[1].Distance;
  for (int k = 1; k <= 2; ++k)
    ctx.AddGear({.Name = "2", .ToothCount = 17, .Module = 0.5, .Distance = guideDistance,
                 .PositionAngle = (2 * k - 3) * 0.03 * Pi + kGuideAngle, .Plane = 0,
                 .BodyRadius = 0.25, .SpinOffset = 0, .TeethShown = false,
                 .Colours = kDarkPlanetColours});
  constexpr double m28 = 0.75, z28 = 44;
  ctx.AddGear({.Name = "1", .ToothCount = z28, .Module = m28,
               .Distance = 0.75 * m28 * z28 + Gears[27].Distance, .PositionAngle = kGuideAngle,
               .Plane = 0, .BodyRadius = BodyBelowPitch(m28, z28, 5), .SpinOffset = 0,
               .RollerRing = 2, .TeethShown = false, .Colours = kSunColours});
  ctx.AddGear({.ToothCount = 40, .Module = 0.55, .Distance = 0, .PositionAngle = 0, .Plane = 0,
               .BodyRadius = 0.5, .SpinOffset = Gears[13].SpinOffset, .TeethShown = false,
               .Colours = kDarkPlanetColours, .NumberColor = kDarkPlanetColours.Second});

  const double spokes = SpokeWidthForHub(10 + 5);
  ctx.AddRollerRing({.SpokeCount = 12, .BoreRadius = 10, .HubRadius = 10 + 5,
                     .SpokeWidthHub = spokes, .SpokeWidthRim = 0, .SpokeAngle = 0});
  // The drive pulley's spokes take the drum's width at the hub.
  ctx.AddRollerRing({.SpokeCount = 6, .BoreRadius = 0.5, .HubRadius = 0.5 + 4,
                     .SpokeWidthHub = spokes, .SpokeWidthRim = 0, .SpokeAngle = Pi / 6});
  ctx.AddJoints(1, n);
  ctx.AddJoints(28, 28);
  // Both halves of the crossed belt from the drive pulley to the guide pulleys.
  ctx.AddBelt({.GearA = 26, .GearB = 28, .Layer = GearCount, .Part = 1, .ExtraStepsA = -8,
               .Crossed = true});
  ctx.AddBelt({.GearA = 27, .GearB = 28, .Layer = GearCount, .Part = 2, .ExtraStepsA = -8,
               .Crossed = true});

  // The belt round the pulleys "3": three points on each, and one fixed point at each guide
  // pulley where the belt leaves for the drive; the edge between those two is left open.
  PointRowDat& belt = ctx.AddPointRow();
  belt.Count = 0;
  for (int g = 14; g <= 25; ++g)
    for (int j = -1; j <= 1; ++j) {
      ++belt.Count;
      belt.PointGear[belt.Count] = g;
      belt.Points[belt.Count].Y = j * Pi / (2.05 * 12);
    }
  for (const auto& [g, L] : {std::pair{26, Pi / 9}, std::pair{27, -Pi / 9}}) {
    const GearDat& guide = Gears[g];
    const double D = guide.Distance, A = guide.PositionAngle;
    const double r = 0.5 * guide.Module * guide.ToothCount;
    ++belt.Count;
    belt.PointGear[belt.Count] = g;
    belt.Points[belt.Count] = {D * std::sin(A) - r * std::sin(A - L),
                               D * std::cos(A) - r * std::cos(A - L)};
    belt.OpenMarks[belt.Count] = true;
  }

  // The drum turns at 1; the slider drives the belt from 0 to 5 in steps of 0.5.
  const double s = (P - 0.0) * 5 / (kMax - 0.0);
  const double drive = m28 * z28;
  const auto pitch = [](int k) { return Gears[k].Module * Gears[k].ToothCount; };
  SetSpeeds({{1, 25, 0, 1}, {28, 28, s}, {26, 27, -drive / pitch(26) * s}});
  for (int k = 14; k <= 25; ++k)
    Gears[k].RelativeSpeed =
        drive / pitch(k) * s - (Gears[k].Distance / (0.5 * pitch(k)) - 1);
  for (int k = 1; k <= n; ++k) ctx.CopySpeeds(k, 13 + k);
  ctx.CopySpeeds(29, 13);
  SpeedScale = 1.0;
}

void TwoSunRaisingMachine(BuildContext& ctx) {
  HintText = "Raumaschine";
  TitleLines[0] = SelectLanguageText("Raumaschine", "Raising machine");
  ExampleHelpContext = 550;
  constexpr int kMax = 10;
  const int P = ctx.UseSliderWithin(kMax);
  constexpr int n = 8;  // planets of each train; twice as many rollers

  AddRollersAndDrum(ctx, 2 * n);
  for (int k = 1; k <= n; ++k) {
    const double a = (k - 1) * 2 * Pi / n;
    ctx.AddGear({.Name = "4a", .ToothCount = 17, .Module = 0.5, .Distance = 50,
                 .PositionAngle = a, .Plane = 0, .BodyRadius = 0.25, .SpinOffset = a,
                 .Colours = kDarkPlanetColours});
  }
  ctx.AddGear({.Name = "3a", .ToothCount = 183, .Module = 0.5, .Distance = 0, .PositionAngle = 0,
               .Plane = 0, .BodyRadius = BodyBelowPitch(0.5, 183, 10), .SpinOffset = 0,
               .LabelPosition = 8, .RollerRing = 2, .Colours = kDarkPlanetColours});
  for (int k = 1; k <= n; ++k) {
    const double a = (k - 0.5) * 2 * Pi / n;
    ctx.AddGear({.Name = "4b", .ToothCount = 26, .Module = 0.5, .Distance = 50,
                 .PositionAngle = a, .Plane = 1, .BodyRadius = 0.25, .SpinOffset = a,
                 .Colours = kPlanetColours});
  }
  ctx.AddGear({.Name = "3b", .ToothCount = 174, .Module = 0.5, .Distance = 0, .PositionAngle = 0,
               .Plane = 1, .BodyRadius = BodyBelowPitch(0.5, 174, 10), .SpinOffset = 0,
               .RollerRing = 3, .Colours = kPlanetColours});
  constexpr double m = 0.75, z36 = 47, z37 = 18, z38 = 31, z39 = 18;
  const std::array<GearRow, 4> drives{{
      {.Name = "2b", .ToothCount = z36, .Module = m, .Distance = 0, .PositionAngle = 0,
       .Plane = 2, .BodyRadius = BodyBelowPitch(m, z36, 5), .Colours = kPlanetColours},
      {.Name = "1b", .ToothCount = z37, .Module = m, .Distance = 0.5 * m * (z37 + z36),
       .Plane = 2, .BodyRadius = 0.5 * m, .Colours = kSunColours},
      {.Name = "2a", .ToothCount = z38, .Module = m, .Distance = 0, .PositionAngle = 0,
       .Plane = 3, .BodyRadius = BodyBelowPitch(m, z38, 5), .Colours = kDarkPlanetColours},
      {.Name = "1a", .ToothCount = z39, .Module = m, .Distance = 0.5 * m * (z39 + z38),
       .PositionAngle = 0, .Plane = 3, .BodyRadius = 0.5 * m, .Colours = kSunColours},
  }};
  ctx.AddGears(drives);
  // The two pinions' centres at one height.
  Gears[37].PositionAngle = std::acos((z38 + z39) / (z36 + z37));

  const std::array<double, 3> bores{0.5, 8, 14};
  const std::array<double, 3> hubs{0.5 + 5 + 1.5, 8 + 5, 14 + 5};
  for (int i = 0; i < 3; ++i)
    ctx.AddRollerRing({.SpokeCount = 8, .BoreRadius = bores[i], .HubRadius = hubs[i],
                       .SpokeWidthHub = SpokeWidthForHub(hubs[i]), .SpokeWidthRim = 0,
                       .SpokeAngle = 0});
  ctx.AddJoints(1, 2 * n);
  const std::array<CarrierRow, 3> frame{{{37, 39}, {37, 17}, {39, 17}}};
  ctx.AddCarriers(frame);

  // The left half of the slider takes "3a" from 0 towards 1 while "3b" turns at 0.5; the right
  // half takes "3b" from 0 to 1 while "3a" turns at 0.5.
  const double h = (0.0 + kMax) / 2;
  double a = 0.5, b = 0.5;
  if (P < h)
    a = P / h;
  else
    b = P / h - 1;
  const auto z = [](int k) { return Gears[k].ToothCount; };
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{18, 25, -(z(26) / z(18)) * (a - 1)}, {26, 26, a - 1}});
  ctx.CopySpeeds(38, 26);
  SetSpeeds({{39, 39, -(z(38) / z(39)) * AbsoluteSpeed(38), 0.0}});
  for (int k = 1; k <= n; ++k) ctx.CopySpeeds(2 * k - 1, 17 + k);
  SetSpeeds({{27, 34, -(z(35) / z(27)) * (b - 1)}, {35, 35, b - 1}});
  ctx.CopySpeeds(36, 35);
  SetSpeeds({{37, 37, -(z(36) / z(37)) * AbsoluteSpeed(36), 0.0}});
  for (int k = 1; k <= n; ++k) ctx.CopySpeeds(2 * k, 26 + k);
  SpeedScale = 2.0;
}

// [SECTION] Variant 8: carousel

void Carousel(BuildContext& ctx) {
  HintText = "Krinoline";
  TitleLines[0] = SelectLanguageText("Karussell Krinoline", "Carousel \"Krinoline\"");
  ExampleHelpContext = 530;
  constexpr double z1 = 63, z2 = 17, z3 = 41, z4 = 31;
  const double d4 = 0.5 * (z4 + z3);
  const std::array<GearRow, 2> drive{{
      {.Name = "2", .ToothCount = z1, .Module = 1, .Distance = 0, .PositionAngle = 0, .Plane = 0,
       .BodyRadius = BodyAbovePitch(1, z1, 7), .Colours = kRingColours},
      {.Name = "1", .ToothCount = z2, .Module = 1, .Distance = 0.5 * (z1 - z2), .PositionAngle = 0,
       .Plane = 0, .BodyRadius = 0.5, .Colours = kSunColours},
  }};
  ctx.AddGears(drive);
  ctx.AddGear({.Name = "4", .ToothCount = z3, .Module = 1, .Distance = 0, .PositionAngle = 0,
               .Plane = 1, .BodyRadius = BodyBelowPitch(1, z3, 4), .Colours = kDarkPlanetColours});
  for (int k = 1; k <= 3; ++k)
    ctx.AddGear({.Name = "3", .ToothCount = z4, .Module = 1, .Distance = d4,
                 .PositionAngle = (k - 0.5) * 2 * Pi / 3, .Plane = 1, .BodyRadius = 0.5,
                 .SpinOffset = 0, .Hatched = true, .Colours = kPlanetColours});
  const double crank = 0.6 * Gears[6].Distance;
  ctx.AddGear({.Name = "5", .ToothCount = 77, .Module = 1, .Distance = crank, .PositionAngle = Pi,
               .Plane = 2, .BodyRadius = BodyBelowPitch(1, 77, 1), .TeethShown = false,
               .Colours = kGreyColours, .NumberColor = kGreyColours.Second});

  ctx.AddJoints(4, 6);
  for (int k = 1; k <= 3; ++k)
    ctx.AddArm({.Gear = 3 + k, .CrankRadius = crank, .CrankAngle = Pi, .RodLength = 0});

  // The pinion drives the ring, which carries the planets round the fixed sun "4"; the platform
  // circles at the planets' spin and keeps the ring's absolute spin 1.
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{2, 2, z1 / z2, 0.0}, {3, 3, -1}, {4, 6, z3 / z4}});
  const double platform = AbsoluteSpeed(6);
  SetSpeeds({{7, 7, 1 - platform, platform}});
  SpeedScale = 1.0;
}

// [SECTION] Variant 9: potato harvester

void PotatoHarvester(BuildContext& ctx) {
  HintText = "Kartoffelroder";
  TitleLines[0] = SelectLanguageText("Kartoffelroder", "Potato harvester");
  ExampleHelpContext = 525;
  CentreOnOrigin = false;
  RebuildOnDirection = true;  // the tines bend to the side the machine runs
  constexpr int p = 5;
  constexpr double m1 = 1, z1 = 23;

  ctx.AddGear({.Name = "1", .ToothCount = z1, .Module = m1, .Distance = 0, .PositionAngle = 0,
               .Plane = 0, .BodyRadius = 0.5 * m1, .Colours = kRingColours});
  // Each arm: sun "1", idler "2" and planet "3" of equal teeth, so the planet keeps its direction.
  for (int k = 1; k <= p; ++k)
    ctx.AddGear({.Name = "2", .ToothCount = z1, .Module = m1, .Distance = 0.5 * m1 * (z1 + z1),
                 .PositionAngle = (k - 1) * 2 * Pi / p + Pi, .Plane = 0, .BodyRadius = 0.5 * m1,
                 .Colours = kPlanetColours});
  for (int k = 1; k <= p; ++k) {
    const GearDat& idler = Gears[1 + k];
    ctx.AddGear({.Name = "3", .ToothCount = z1, .Module = m1,
                 .Distance = 0.5 * m1 * (idler.ToothCount + z1) + idler.Distance,
                 .PositionAngle = idler.PositionAngle, .Plane = 0, .BodyRadius = 0.5 * m1,
                 .SpinOffset = Pi, .Colours = kDarkPlanetColours});
  }
  // The two bends of each tine, hidden points carried by the planet.
  constexpr double mPoint = 0.01 * m1;
  for (int k = 1; k <= p; ++k)
    ctx.AddGear({.ToothCount = 10, .Module = mPoint, .Parent = 6 + k, .Distance = 0.5 * m1 * 95,
                 .PositionAngle = 0, .Plane = 2, .BodyRadius = 0.5 * mPoint});
  for (int k = 1; k <= p; ++k)
    ctx.AddGear({.ToothCount = 10, .Module = mPoint, .Parent = 6 + k, .Distance = 0.5 * m1 * 99,
                 .PositionAngle = 0.02 * Pi * SpeedFactor, .Plane = 2,
                 .BodyRadius = 0.5 * mPoint});
  const double z2 = Gears[2].ToothCount, z7 = Gears[7].ToothCount;
  const double z22 = 2 * z2 + z1 + z7 + 8;
  ctx.AddGear({.ToothCount = z22, .Module = m1, .Distance = 0, .PositionAngle = 0, .Plane = 1,
               .BodyRadius = 0.5 * m1 * (z1 + 8), .SpinOffset = 0, .HoleCircle = 1,
               .IsCarrierGear = true, .Colours = kSunColours,
               .NumberColor = kSunColours.Second});
  ctx.AddGear({.ToothCount = 2 * z2 + z1 + 2 * z7 + 2, .Module = m1, .Distance = 0,
               .PositionAngle = 0, .Plane = -1, .BodyRadius = 0.5 * m1});
  // A fixed copy of the first tine's end, so the view reaches it.
  GearDat& reach = Gears[ctx.AddGearCopy(17)];
  reach.Distance += Gears[reach.Parent].Distance + m1;
  reach.Parent = 0;

  const GearDat& carrier = Gears[22];
  const double pocket = 8 * m1 / 1.2;
  ctx.AddHolePitch({.Positions = 2 * p, .HoleCount = 2 * p,
                    .PocketDistance = 0.5 * m1 * ((z1 + z2) + 0.5 * (z2 + z7)),
                    .PocketRadius = pocket,
                    .PocketDistance2 =
                        0.5 * (0.5 * carrier.Module * carrier.ToothCount + carrier.BodyRadius),
                    .PocketRadius2 = 1.68 * pocket, .StartAngle = 0});
  ctx.AddJoints(2, 6);
  for (int k = 1; k <= p; ++k) {
    ctx.AddCarrier({.GearA = 6 + k, .GearB = 11 + k, .LineWidth = 10, .EndMask = 1,
                    .Color = 0x000080});
    ctx.AddCarrier({.GearA = 11 + k, .GearB = 16 + k, .LineWidth = 10, .EndMask = 3,
                    .Color = 0x000080});
  }

  // The spider turns and the sun stands still; the idlers turn at 1 against it and the planets
  // at −1, so the planets translate. The tine points ride on them, the frame stands.
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{1, 1, -1}, {2, 6, z1 / z2}, {7, 11, -z1 / z7}});
  SetSpeeds({{12, 21, 0, 0.0}, {23, 24, 0, 0.0}});
  SpeedScale = 1.0;
}

// [SECTION] Variants 10-11: three-disc grinders

// Four hidden markers on disc Disc at 0.85 of its pitch radius, the first at Start from the disc's
// drawn rotation and then a quarter turn apart; each feeds traced curve k in its own shade. They
// orbit with the disc's spin, so on every build, Reset or not, they stay on the same points of it.
void AddDiscMarkers(BuildContext& ctx, int Disc, double Start) {
  const GearDat& disc = Gears[Disc];
  const double reach = 0.85 * 0.5 * disc.Module * disc.ToothCount;
  const double turn = disc.SpinOffset + disc.SpinAngle;
  for (int k = 1; k <= 4; ++k) {
    const TColor shade = BlendColor(k - 1, 5, 0x800000, 0xFFFF00);
    GearDat& marker = Gears[ctx.AddGear(
        {.ToothCount = 10, .Module = 0.1, .Parent = Disc, .Distance = reach,
         .PositionAngle = turn + Start + (k - 1) * Pi / 2, .Plane = 0, .BodyRadius = 0,
         .TracedCurve = k, .TeethShown = false, .Colours = {shade, shade}})];
    marker.OrbitAngle = 0;
    Curves[k].Color = shade;
  }
}

void GrinderTexts(BuildContext& ctx) {
  HintText = "Dreischeiben_Schleifmaschine";
  TitleLines[0] =
      SelectLanguageText("Dreischeiben-Schleifmaschine", "Three disc grinding machine");
  ExampleHelpContext = 545;
  ctx.UseSliderWithin(5);
}

// Variant 10: a pinion drives the ring through two idlers; the ring carries the three discs, and
// a belt from the pulley on the input shaft turns them.
void RingDriveGrinder(BuildContext& ctx) {
  GrinderTexts(ctx);
  const int P = ctx.P;
  RunMeshAnalysis = true;  // the slider changes the teeth of the pinion and the first idler

  constexpr double m1 = 0.72;
  const double z1 = 2 * P + 10, z2 = 24 - P, z3 = 21, z4 = 100;
  const std::array<GearRow, 4> drive{{
      {.Name = "1", .ToothCount = z1, .Module = m1, .Distance = 0, .PositionAngle = 0,
       .Plane = -1, .BodyRadius = 0.5 * m1, .Colours = kSunColours},
      {.Name = "3", .ToothCount = z2, .Module = m1, .Distance = 0.5 * m1 * (z1 + z2),
       .PositionAngle = Pi, .Plane = -1, .BodyRadius = 0.5 * m1, .Colours = kOliveColours},
      {.Name = "4", .ToothCount = z3, .Module = m1, .Distance = 0.5 * m1 * ((2 * z2 + z1) + z3),
       .PositionAngle = Pi, .Plane = -1, .BodyRadius = 0.5 * m1, .Colours = kOliveColours},
      {.Name = "1", .ToothCount = z4, .Module = m1, .Distance = 0, .PositionAngle = Pi,
       .Plane = -1, .BodyRadius = BodyAbovePitch(m1, z4, 9), .Colours = kRingColours},
  }};
  ctx.AddGears(drive);
  constexpr double z5 = 18, z6 = 40;
  ctx.AddGear({.Name = "2", .ToothCount = z5, .Module = 1, .Distance = 0, .Plane = 1,
               .BodyRadius = BodyBelowPitch(1, z5, 2), .Partner = 1, .TeethShown = false,
               .Colours = kSunColours});
  for (int k = 1; k <= 3; ++k)
    ctx.AddGear({.Name = "3", .ToothCount = z6, .Module = 1, .Distance = z6,
                 .PositionAngle = (k - 1) * 2 * Pi / 3, .Plane = 1, .BodyRadius = 0.5,
                 .HoleCircle = 1, .TeethShown = false, .Colours = kPlanetColours});
  AddDiscMarkers(ctx, 6, Pi / 2);
  for (int k = 1; k <= GearCount; ++k) Gears[k].SpinOffset = Pi;

  ctx.AddHolePitch({.Positions = 4, .HoleCount = 4, .PocketDistance = 0.28 * z6,
                    .PocketRadius = 0.17 * z6, .StartAngle = Pi / 4});
  for (const int k : {1, 2, 3, 6, 7, 8}) ctx.AddCarrier({.GearA = k, .GearB = k, .Layer = k + 1});
  const std::array<BeltRow, 4> belts{{
      {.GearA = 5, .GearB = 6, .Part = 1, .Crossed = true, .Color = 0xFF0000},
      {.GearA = 6, .GearB = 7, .Part = 1, .Color = 0xFF0000},
      {.GearA = 7, .GearB = 8, .Part = 1, .Color = 0xFF0000},
      {.GearA = 5, .GearB = 8, .Part = 2, .Crossed = true, .Color = 0xFF0000},
  }};
  ctx.AddBelts(belts);

  // The pinion turns at w; the ring carries the discs round at q, and the belt pulley on the
  // pinion's shaft turns them against the ring.
  constexpr double w = 9;
  const double r1 = w, r2 = -(z1 / z2) * r1, r3 = -(z2 / z3) * r2, q = (z3 / z4) * r3;
  SetSpeeds({{1, 1, r1}, {2, 2, r2}, {3, 3, r3}, {4, 4, 0, q}, {5, 5, w - q, q},
             {6, 8, -(z5 / z6) * (w - q), q}});
  FollowSpinOf(9, 12, 6);
}

// Variant 11: the plate carries the discs round a fixed belt pulley; the belts turn each disc
// through its pulley "3" and two guide pulleys.
void BeltDriveGrinder(BuildContext& ctx) {
  GrinderTexts(ctx);
  const int P = ctx.P;
  constexpr double zDisc = 60, zPulley = 12;
  for (int k = 1; k <= 3; ++k) {
    const double a = (k + 0.5) * 2 * Pi / 3;
    ctx.AddGear({.Name = k == 1 ? "Schleifscheibe" : "", .ToothCount = zDisc, .Module = 1,
                 .Distance = 50, .PositionAngle = a, .Plane = -2, .BodyRadius = 0,
                 .SpinOffset = a, .HoleCircle = 2, .TeethShown = false, .Colours = kGreyColours,
                 .NumberColor = kGreyColours.Second});
  }
  AddDiscMarkers(ctx, 1, Pi / 4);
  ctx.AddGear({.Name = "2", .ToothCount = 106, .Module = 1, .Distance = 0, .Plane = -1,
               .BodyRadius = BodyBelowPitch(1, 106, 6), .RollerRing = 1, .HoleCircle = 1,
               .TeethShown = false, .Colours = kSunColours, .NumberColor = kSunColours.Second});
  const double z9 = 84 - 8 * P;
  ctx.AddGear({.Name = "1", .ToothCount = z9, .Module = 1, .Distance = 0, .Plane = 0,
               .BodyRadius = BodyBelowPitch(1, z9, 6), .TeethShown = false,
               .Colours = kRingColours});
  for (int k = 1; k <= 3; ++k)
    ctx.AddGear({.Name = "3", .ToothCount = zPulley, .Module = 1, .Distance = Gears[k].Distance,
                 .PositionAngle = Gears[k].PositionAngle, .Plane = 0, .BodyRadius = 0.5,
                 .SpinOffset = Gears[k].SpinOffset, .TeethShown = false,
                 .Colours = kPlanetColours});
  // Two guide pulleys on either side of the first pulley "3".
  constexpr double kGuideTurn = 0.2827433388230814;  // 0.09π
  for (const double turn : {kGuideTurn, Pi / 4, -kGuideTurn, -Pi / 4})
    ctx.AddGear({.ToothCount = zPulley, .Module = 1, .Distance = Gears[10].Distance,
                 .PositionAngle = Gears[10].PositionAngle + turn, .Plane = 0, .BodyRadius = 0.5,
                 .TeethShown = false, .Colours = kOliveColours,
                 .NumberColor = kOliveColours.Second});

  ctx.AddRollerRing({.SpokeCount = 6, .BoreRadius = 0.5 * Gears[1].Module,
                     .HubRadius = 7 * Gears[1].Module, .SpokeWidthHub = 0.5235987755982989,
                     .SpokeWidthRim = 0, .SpokeAngle = Pi / 6});
  ctx.AddHolePitch({.Positions = 3, .HoleCount = 3, .PocketDistance = Gears[10].Distance,
                    .PocketRadius = 0.5 * Gears[10].Module, .StartAngle = Pi});
  ctx.AddHolePitch({.Positions = 4, .HoleCount = 4, .PocketDistance = 0.28 * zDisc,
                    .PocketRadius = 0.17 * zDisc, .StartAngle = Pi / 4 + Pi / 4});
  for (int k = 9; k <= 16; ++k) ctx.AddCarrier({.GearA = k, .GearB = k, .Layer = k + 1});
  constexpr TColor red = 0xFF0000;
  const std::array<BeltRow, 8> belts{{
      // A   B   part steps A, B  crossed
      {10, 13, 0, 2, -16, -16, true,  red},
      {13, 14, 0, 1, -16, -16, true,  red},
      {11, 14, 0, 2,   0,   0, false, red},
      { 9, 11, 0, 2,  -8,  -8, true,  red},
      {10, 15, 0, 1, -16, -16, true,  red},
      {15, 16, 0, 2, -16, -16, true,  red},
      {12, 16, 0, 1,   0,   0, false, red},
      { 9, 12, 0, 1,  -8,  -8, true,  red},
  }};
  ctx.AddBelts(belts);

  // The plate turns at 1 round the fixed pulley "1"; each disc turns with its pulley "3".
  constexpr double w = 1;
  SetOrbitSpeedOfAll(1);
  SetSpeeds({{9, 9, -1}, {10, 12, (z9 / zPulley) * w}, {13, 13, -(z9 / zPulley) * w},
             {14, 14, (z9 / zPulley) * w}, {15, 15, -(z9 / zPulley) * w},
             {16, 16, (z9 / zPulley) * w}});
  for (int k = 1; k <= 3; ++k) ctx.CopySpeeds(k, 9 + k);
  FollowSpinOf(4, 7, 1);
}

}  // namespace

void PlanetaryStirrersAndMachines(BuildContext& ctx) {
  switch (ctx.Variant) {
    case 1:
    case 2: StirringUnit(ctx); break;
    case 3: Ruehrfix(ctx); break;
    case 4:
    case 5: YarnTwister(ctx); break;
    case 6: BeltRaisingMachine(ctx); break;
    case 7: TwoSunRaisingMachine(ctx); break;
    case 8: Carousel(ctx); break;
    case 9: PotatoHarvester(ctx); break;
    case 10: RingDriveGrinder(ctx); break;
    case 11: BeltDriveGrinder(ctx); break;
    default: break;  // variant 0 and above 11 leave the reset model
  }
}

}  // namespace tavrix
