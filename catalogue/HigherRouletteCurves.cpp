// Higher roulette curves (example 525) and the generation of the rotary-engine housing contour
// (example 530). Example 525 builds a train of three arms: gear 2 turns round gear 1, gear 4 round
// gear 3 on gear 2's centre, gear 6 round gear 5 on gear 4's centre, and a pen at gear 6's centre
// draws the sum of the three rotating arms.
#include "catalogue/HigherRouletteCurves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "catalogue/BuilderRoutines.h"

namespace tavrix {

namespace {

// [SECTION] The train of three arms

// One arm: a planet carried round its centre gear. A negative tooth count marks internal teeth;
// the speeds follow from the signed counts, so one rule serves external and internal pairs.
struct Arm {
  double K;            // twice the arm length, model units: it sets the pair's module
  double CentreTeeth;  // gear 1, 3 or 5, the gear the arm turns about
  double PlanetTeeth;  // gear 2, 4 or 6, the gear at the arm's end
  double Speed;        // turning speed of the arm
  double Angle = 0;    // the arm's direction at the start, rad

  // The module that makes the pair's centre distance K/2.
  double Module() const { return std::fabs(K / (CentreTeeth + PlanetTeeth)); }
  double Length() const { return std::fabs(0.5 * Module() * (CentreTeeth + PlanetTeeth)); }
};

using ArmTrain = std::array<Arm, 3>;

// Gears 1 to 6 in the colours of the train: a red fixed gear, blue and dark blue arm pairs, the
// yellow last planet.
constexpr std::array<MemberColours, 6> kArmColours{
    kRingColours, kPlanetColours, kPlanetColours, kDarkPlanetColours, kDarkPlanetColours,
    kSunColours};

// How far the body line (Depth −4) or the tips (+1) of a gear with signed Teeth reach from its
// centre: an internal gear's body lies outside its teeth.
double Reach(double Module, double Teeth, double Depth) {
  return std::fabs(0.5 * Module * Teeth + Depth * Module);
}

// The gear Index of the train with signed Teeth: drawn as a carrier on request, its pitch circle
// marked. The body lies 4 modules inside the pitch circle, or outside it for internal teeth.
GearRow ArmGear(int Index, double Teeth, double Module, double Plane) {
  return {.Name = std::to_string(Index), .ToothCount = std::fabs(Teeth), .Module = Module,
          .Plane = Plane, .BodyRadius = Reach(Module, Teeth, -4), .Decorations = {0, 3, 0, 0, 0},
          .IsCarrierGear = true, .Colours = kArmColours[Index - 1]};
}

// Gears 1 to 6, arm k on plane k − 1. Gear 3 stands where gear 2 stands and gear 5 at gear 4's
// centre, so each arm starts at the end of the one before.
void AddArmGears(BuildContext& ctx, const ArmTrain& Arms) {
  for (int k = 0; k < 3; ++k) {
    const Arm& arm = Arms[k];
    const int centre = 2 * k + 1;
    const double m = arm.Module();
    GearRow centreRow = ArmGear(centre, arm.CentreTeeth, m, k);
    if (k == 1) {
      centreRow.Distance = Gears[2].Distance;
      centreRow.PositionAngle = Gears[2].PositionAngle;
    }
    if (k == 2) centreRow.Parent = 4;
    ctx.AddGear(centreRow);
    GearRow planetRow = ArmGear(centre + 1, arm.PlanetTeeth, m, k);
    planetRow.Parent = k == 0 ? 0 : centre;
    planetRow.Distance = arm.Length();
    planetRow.PositionAngle = arm.Angle;
    ctx.AddGear(planetRow);
  }
  const std::array<CarrierRow, 3> arms{{{1, 2, 1}, {3, 4, 3}, {5, 6, 5}}};
  ctx.AddCarriers(arms);
}

// Gear 1 stands still; each arm turns at its speed, each centre gear on the shaft of the planet
// before it, and each planet rolls on its centre gear.
void TurnArms(BuildContext& ctx, const ArmTrain& Arms) {
  for (int k = 0; k < 3; ++k) {
    const Arm& arm = Arms[k];
    const int centre = 2 * k + 1, planet = centre + 1;
    if (k == 0)
      SetSpeeds({{centre, centre, -arm.Speed, arm.Speed}});
    else
      ctx.CopySpeeds(centre, centre - 1);
    const double rolling =
        (arm.Speed - AbsoluteSpeed(centre)) * (arm.CentreTeeth / arm.PlanetTeeth);
    SetSpeeds({{planet, planet, rolling, arm.Speed}});
  }
}

// The pen at gear 6's centre: it only marks the point, so it stands still on its gear.
void AddArmPen(BuildContext& ctx, double Module) {
  AddPen(ctx, {.On = 6, .Curve = 1, .Color = 0xFFFFFF, .Module = Module, .Plane = 3,
               .FromSpin = false});
}

// The farthest any gear of the train reaches from the origin, body or tips, with the arms laid
// out in a line.
double TrainReach(const ArmTrain& Arms) {
  double reach = 0, start = 0;
  for (const Arm& arm : Arms) {
    const double m = arm.Module(), end = start + arm.Length();
    reach = std::max({reach, start + Reach(m, arm.CentreTeeth, -4),
                      start + Reach(m, arm.CentreTeeth, 1), end + Reach(m, arm.PlanetTeeth, -4),
                      end + Reach(m, arm.PlanetTeeth, 1)});
    start = end;
  }
  return reach;
}

void SetHigherRouletteTexts(const std::string& Key, std::string Line1) {
  HintText = Key;
  ExampleHelpContext = 2100;
  CarriersOnRequest = true;
  CurvesUnderGears = false;
  TitleLines[0] = SelectLanguageText("Höhere Radlinien", "Higher roulette curves");
  TitleLines[1] = std::move(Line1);
}

// [SECTION] Variant 1: a square from its first three harmonics

// One method of approximation: the three arm lengths (× 2) and its name.
struct SquareMethod {
  double K1, K2, K3;
  const char* Name;
  const char* GermanPhrase;  // follows the name in German only
};

// By slider position 0..2; every other position takes the last row.
constexpr std::array<SquareMethod, 4> kSquareMethods{{
    {150.0, 25.0, 3.0, "Taylor", " - Stärkste Anschmiegung"},
    {105.0, 21.0, 3.0, "Fourier", " - Harmonische Analyse"},
    {75.966, 15.707, 3.0, "Gauss", " - Kleinste mittlere Querabweichung"},
    {69.316, 14.678, 3.0, "Tschebyscheff", " - Kleinste Maximalabweichung"},
}};

// The picker rule with P + 1 for the variant; P is first kept where P + 1 cannot overflow.
VariantPick SliderPick(int P, int Rows) { return {.Variant = std::clamp(P, -1, Rows) + 1}; }

void ApproximatedSquare(BuildContext& ctx) {
  SetHigherRouletteTexts(
      "Hoehere_Radlinien_Quadrat",
      "   " +
          SelectLanguageText("Annäherung eines Quadrats  (nach",
                             "Approximation of a square  (according to") +
          " Rezedi Rodevovavo)");
  const int p = ctx.UseSlider(3);
  const SquareMethod& method =
      SliderPick(p, static_cast<int>(kSquareMethods.size())).PickRow(kSquareMethods);
  TitleLines[2] = "   " + SelectLanguageText("Methode", "Method") + ": " + method.Name +
                  SelectLanguageText(method.GermanPhrase, "");

  // Arms at 1, −3 and 5: the first three harmonics of a square. The second arm starts opposite
  // the first.
  const ArmTrain arms{{{method.K1, 84, 21, 1},
                       {method.K2, -42, 21, -3, Pi},
                       {method.K3, -24, 15, 5}}};
  AddArmGears(ctx, arms);
  AddArmPen(ctx, 0.1);
  TurnArms(ctx, arms);
  SpeedScale = 0.5;
  RunMeshAnalysis = true;
}

// [SECTION] Variant 2: six trains, one fish

// One train: arm lengths (× 2), signed tooth counts of gears 1 to 6 and the arms' speeds.
struct FishTrain {
  std::array<double, 3> K;
  std::array<double, 6> Teeth;
  std::array<double, 3> Speed;
};

// By slider position 0..4; every other position takes the last row. Each row orders the same
// three arms (lengths 30, 25, 20 at speeds 1, −1, 2) differently, so every row draws the same
// fish.
constexpr std::array<FishTrain, 6> kFishTrains{{
    {{50, 60, 40}, {-40, 20, 20, 40, -40, 20}, {-1, 1, 2}},
    {{40, 60, 50}, {20, -40, 40, 20, 20, -40}, {2, 1, -1}},
    {{50, 40, 60}, {-60, 20, 20, -60, 20, 20}, {-1, 2, 1}},
    {{40, 50, 60}, {-40, 20, 20, -30, 20, -40}, {2, -1, 1}},
    {{60, 40, 50}, {20, 20, -60, 20, 20, -60}, {1, 2, -1}},
    {{60, 50, 40}, {40, 20, -30, 20, 20, -30}, {1, -1, 2}},
}};

ArmTrain FishArms(const FishTrain& Train) {
  ArmTrain arms{};
  for (int k = 0; k < 3; ++k)
    arms[k] = {Train.K[k], Train.Teeth[2 * k], Train.Teeth[2 * k + 1], Train.Speed[k]};
  return arms;
}

void SameFish(BuildContext& ctx) {
  SetHigherRouletteTexts(
      "Hoehere_Radlinien_Fisch",
      "\"" +
          SelectLanguageText("6 Arten den gleichen Fisch zu fangen",
                             "6 ways to catch the same fish") +
          "\"");
  const int p = ctx.UseSlider(5);
  // The picks follow the slider; the build's own variant stays for the hint text.
  const FishTrain& train = SliderPick(p, static_cast<int>(kFishTrains.size())).PickRow(kFishTrains);
  const ArmTrain arms = FishArms(train);

  AddArmGears(ctx, arms);
  Gears[2].SpinOffset = Pi;
  Gears[3].SpinOffset = Pi;
  AddArmPen(ctx, train.K[0] / 600);
  // Never drawn: it marks the train's farthest reach, so every row keeps the picture's scale.
  ctx.AddGear({.ToothCount = 10, .Module = 0.1, .Distance = TrainReach(arms), .Plane = 4,
               .BodyRadius = BodyAbovePitch(0.1, 10, 4), .TeethShown = false,
               .Colours = kHidden});
  for (int k = 1; k <= 6; ++k) Gears[k].PositionAngle += Pi / 2;  // the fish swims upright
  TurnArms(ctx, arms);
  // Every row starts its fish from the same point, also on a rebuild in place.
  ZeroOrbitAndSpinAngles();
  SpeedScale = 0.5;
  RunMeshAnalysis = true;
}

}  // namespace

void HigherRouletteCurves(BuildContext& ctx) {
  if (ctx.Variant == 1)
    ApproximatedSquare(ctx);
  else if (ctx.Variant == 2)
    SameFish(ctx);
}

// [SECTION] Example 530: the housing contour of the rotary-piston engine

void WankelHousingContour(BuildContext& ctx) {
  HintText = "Zylinderherstellung Wankelmotor";
  TitleLines[0] = SelectLanguageText("Herstellung der Zylinderkontur für den Wankelmotor",
                                     "Generation of Wankel motor cylinder contour");
  TitleLines[1] = SelectLanguageText("Peritrochoide", "Peritrochoid");
  ExampleHelpContext = 2000;
  CarriersOnRequest = true;
  CurvesUnderGears = true;
  if (ctx.Variant != 1) return;

  ExampleHelpContext = 2020;
  constexpr double zPinion = 34, zRing = 1.5 * zPinion;
  constexpr std::array<int, 5> kMarked{0, 3, 2, 0, 0};  // pitch and orbit circles
  ctx.AddGear({.Name = "1", .ToothCount = zPinion, .BodyRadius = BodyBelowPitch(1, zPinion, 3),
               .Decorations = kMarked, .Colours = kRingColours});
  ctx.AddGear({.Name = "2", .ToothCount = zRing, .Distance = 0.5 * (zRing - zPinion),
               .BodyRadius = BodyAbovePitch(1, zRing, 3), .Decorations = kMarked,
               .Colours = kSunColours});
  // Three pens a third of a turn apart at twice the pinion's pitch radius: each draws the whole
  // contour, one after the other.
  for (int i = 1; i <= 3; ++i) {
    AddPen(ctx, {.On = 2, .Radius = zPinion, .Angle = (i - 0.5) * 2 * Pi / 3, .Curve = i,
                 .Color = 0x800000});
    ctx.AddCarrier({.GearA = 2, .GearB = 2 + i, .Layer = 1});
  }
  ctx.AddGear(FrameMember(2 * zRing, "1"));

  // The pinion stands still and the ring rolls round it.
  SetSpeeds({{1, 1, -1.0, 1.0}, {2, 2, -zPinion / zRing, 1.0}});
  TurnPensWithGears();
  SpeedScale = 2.0;
}

}  // namespace tavrix
