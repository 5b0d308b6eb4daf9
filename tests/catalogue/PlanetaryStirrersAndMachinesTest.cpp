// Machines on planetary sets (165): the shape and texts of every variant, the reversed stirring
// units, the yarn twister's reels, the raising machines under the slider, the carousel's
// platform in step with its cranks, the harvester's translating planets and the grinders' traced
// points.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "model/Animation.h"
#include "model/plv_calc.h"

namespace tavrix::test::PlanetaryStirrersAndMachinesTestFile {
namespace {

constexpr int kId = 165;

// The direction of B seen from A in the model's sense: (sin a, cos a).
double DirectionTo(Point A, Point B) { return std::atan2(B.X - A.X, B.Y - A.Y); }

// Angle difference folded into (−π, π].
double Folded(double Angle) { return std::remainder(Angle, 2 * Pi); }

class MachinesTest : public CatalogueTest {
 protected:
  // Runs Ticks animation ticks, calling Check after each.
  template <typename CheckFn>
  static void Run(int Ticks, CheckFn Check) {
    const double step = AnimationStep();
    for (int t = 1; t <= Ticks; ++t) {
      AdvanceAnimation(step);
      Check(t);
    }
  }

  static int IndexOf(const std::string& Name) {
    for (int k = 1; k <= GearCount; ++k)
      if (Gears[k].Name == Name) return k;
    return 0;
  }
};

// [SECTION] Every variant

struct VariantCase {
  int Variant;
  const char* Key;
  const char* German;
  const char* English;
  int Help;
  int Gears, Carriers, Belts, RollerRings, HoleCircles;
  int SliderMax;  // 0: no slider
};

const std::vector<VariantCase> kVariants = {
    {1, "Planetenruehrwerk", "Planetenrührwerk", "Planetary stirring unit",
     510, 10, 3, 0, 0, 0, 0},
    {2, "Planetenruehrwerk", "Planetenrührwerk", "Planetary stirring unit",
     510, 12, 4, 0, 0, 0, 0},
    {3, "Ruehrfix", "Rührfix", "Planetary stirring unit", 520, 12, 4, 0, 0, 0, 0},
    {4, "Verzwirnmaschine", "Verzwirnmaschine", "Ply yarn twister", 540, 53, 4, 0, 0, 0, 0},
    {5, "Verzwirnmaschine", "Verzwirnmaschine", "Ply yarn twister", 540, 68, 4, 0, 0, 0, 0},
    {6, "Raumaschine", "Raumaschine", "Raising machine", 550, 29, 13, 2, 2, 0, 10},
    {7, "Raumaschine", "Raumaschine", "Raising machine", 550, 39, 19, 0, 3, 0, 10},
    {8, "Krinoline", "Karussell Krinoline", "Carousel \"Krinoline\"", 530, 7, 3, 0, 0, 0, 0},
    {9, "Kartoffelroder", "Kartoffelroder", "Potato harvester", 525, 24, 15, 0, 0, 1, 0},
    {10, "Dreischeiben_Schleifmaschine", "Dreischeiben-Schleifmaschine",
     "Three disc grinding machine", 545, 12, 6, 4, 0, 1, 5},
    {11, "Dreischeiben_Schleifmaschine", "Dreischeiben-Schleifmaschine",
     "Three disc grinding machine", 545, 16, 8, 8, 1, 2, 5},
};

TEST_F(MachinesTest, EveryVariantBuildsItsOwnMachine) {
  for (const auto& c : kVariants) {
    Build(kId, c.Variant);
    const std::string at = "variant " + std::to_string(c.Variant);
    const auto lines = HintLines();
    ASSERT_EQ(lines.size(), 5u) << at;
    EXPECT_EQ(lines[0], "165") << at;
    EXPECT_EQ(lines[1], c.Key) << at;
    EXPECT_EQ(lines[2], c.German) << at;
    EXPECT_EQ(lines[3], "---") << at;
    EXPECT_EQ(lines[4], std::to_string(c.Variant)) << at;  // variants 4, 5 pick as 1, 2
    EXPECT_EQ(ExampleHelpContext, c.Help) << at;
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(CarrierCount, c.Carriers) << at;
    EXPECT_EQ(BeltCount, c.Belts) << at;
    EXPECT_EQ(RollerRingCount, c.RollerRings) << at;
    EXPECT_EQ(HolePitchCount, c.HoleCircles) << at;
    EXPECT_EQ(TrackBarUsed, c.SliderMax > 0) << at;
    if (c.SliderMax > 0) {
      EXPECT_EQ(Form.TrackBar.Max, c.SliderMax) << at;
    }
    // Only the first stirring unit names a 3D model.
    EXPECT_EQ(ModelId[SlotA], c.Variant == 1 ? 1030 : 0) << at;
    EXPECT_EQ(ModelStartMode[SlotA], 1) << at;
    EXPECT_EQ(ModelGroupId[SlotA], 0) << at;
    EXPECT_EQ(ModelHelpContext, c.Variant == 1 ? 510 : 0) << at;
  }
  Language = "en";
  for (const auto& c : kVariants) {
    Build(kId, c.Variant);
    EXPECT_EQ(TitleLines[0], c.English) << c.Variant;
    EXPECT_EQ(TitleLines[1], "") << c.Variant;
  }
}

TEST_F(MachinesTest, VariantsOutsideOneToElevenLeaveTheModelEmpty) {
  for (const int variant : {0, 12, -1}) {
    Build(kId, variant);
    EXPECT_EQ(GearCount, 0) << variant;
    EXPECT_EQ(HintText, "") << variant;
  }
}

TEST_F(MachinesTest, RebuildsInPlaceKeepTheAnimatedAngles) {
  // The grinders place their markers afresh on every build: they have their own test below.
  for (int v = 1; v <= 9; ++v) ExpectRebuildInPlaceKeepsAngles(kId, v);
}

// [SECTION] Variants 1-3: stirring units

struct StirrerCase {
  int Variant;
  int Planets;
  const char* Carrier;  // the input carrier's name
  double CarrierTeeth;
  double EvenPlanetTeeth, EvenHeadModule, EvenHeadTeeth;  // planet 2's and its head's
};

TEST_F(MachinesTest, StirringUnitsAreDrawnInReverseWithEveryLinkKept) {
  const std::vector<StirrerCase> cases = {
      {1, 3, "Antrieb", 89, 40, 14, 3},
      {2, 4, "Antrieb", 124, 41, 15.6, 4},
      {3, 4, "1 (an)", 44, 8, 3, 3},
  };
  for (const auto& c : cases) {
    Build(kId, c.Variant);
    const std::string at = "variant " + std::to_string(c.Variant);
    // The frame created last now comes first, without a body; the last created member is last
    // but one (input carrier, or the ring "3" that Ruehrfix creates first).
    EXPECT_EQ(Gears[1].Name, "") << at;
    EXPECT_EQ(Gears[1].BodyRadius, 0) << at;
    EXPECT_EQ(Gears[1].BodyLineColor, Gears[1].FillColor) << at;
    const int carrier = IndexOf(c.Carrier);
    ASSERT_GT(carrier, 0) << at;
    EXPECT_EQ(Gears[carrier].ToothCount, c.CarrierTeeth) << at;
    EXPECT_TRUE(Gears[carrier].IsCarrierGear) << at;
    EXPECT_EQ(carrier, c.Variant == 3 ? GearCount - 5 : GearCount) << at;
    // Each carrier joins a planet to itself, and each tool hangs on a planet and turns with it.
    ASSERT_EQ(CarrierCount, c.Planets) << at;
    int tools = 0;
    for (int b = 1; b <= CarrierCount; ++b) {
      EXPECT_EQ(Carriers[b].GearA, Carriers[b].GearB) << at;
      EXPECT_GT(Gears[Carriers[b].GearA].Distance, 0) << at << " carrier " << b;
    }
    for (int k = 1; k <= GearCount; ++k) {
      const int planet = Gears[k].Parent;
      if (planet == 0) continue;
      ++tools;
      const bool isPlanet = std::any_of(
          Carriers.begin() + 1, Carriers.begin() + CarrierCount + 1,
          [planet](const CarrierDat& arm) { return arm.GearA == planet; });
      EXPECT_TRUE(isPlanet) << at << " tool " << k << " hangs on " << planet;
      EXPECT_DOUBLE_EQ(Gears[k].OrbitSpeed, AbsoluteSpeed(planet)) << at << " tool " << k;
      EXPECT_EQ(Gears[k].RelativeSpeed, 0) << at << " tool " << k;
      EXPECT_EQ(Gears[k].Plane, 1) << at;
    }
    EXPECT_EQ(tools, c.Planets) << at;
    // The second planet (its carrier is the second) and its tool: larger in variant 2.
    const int planet2 = Carriers[2].GearA;
    EXPECT_EQ(Gears[planet2].ToothCount, c.EvenPlanetTeeth) << at;
    for (int k = 1; k <= GearCount; ++k)
      if (Gears[k].Parent == planet2) {
        EXPECT_DOUBLE_EQ(Gears[k].Module, c.EvenHeadModule) << at;
        EXPECT_EQ(Gears[k].ToothCount, c.EvenHeadTeeth) << at;
      }
  }
}

TEST_F(MachinesTest, StirringUnitsHoldTheirSunOrRingWhileTheCarrierTurns) {
  for (const int v : {1, 2, 3}) {
    Build(kId, v);
    const int held = IndexOf(v == 3 ? "3" : "Sonnenrad");
    const int carrier = IndexOf(v == 3 ? "1 (an)" : "Antrieb");
    EXPECT_NEAR(AbsoluteSpeed(held), 0, 1e-12) << v;
    EXPECT_DOUBLE_EQ(AbsoluteSpeed(carrier), 2.0) << v;  // speed 1, scaled by 2
    EXPECT_EQ(MeshCount, v == 1 ? 3 : 4) << v;
  }
}

// [SECTION] Variants 4-5: ply yarn twister

struct TwisterCase {
  int Variant;
  double Ring, Shift, Planet, Input;
  int Reels, Discs;
};

TEST_F(MachinesTest, YarnTwistersCarryReelsOfStackedDiscs) {
  const std::vector<TwisterCase> cases = {
      {4, 57, 0, 19, 41, 2, 8},
      {5, 58, 4, 29, 40, 3, 7},
  };
  for (const auto& c : cases) {
    Build(kId, c.Variant);
    const std::string at = "variant " + std::to_string(c.Variant);
    EXPECT_EQ(Gears[1].ToothCount, c.Input) << at;
    EXPECT_EQ(Gears[2].ToothCount, c.Ring) << at;
    EXPECT_EQ(Gears[2].ProfileShift, c.Shift) << at;
    EXPECT_EQ(Gears[3].ToothCount, c.Planet) << at;
    EXPECT_EQ(GearCount, 5 + 3 * c.Reels * c.Discs) << at;
    EXPECT_NEAR(AbsoluteSpeed(2), 0, 1e-12) << at;  // the ring stands still
    // Disc j of each reel: profile shift growing by a step, the last one coloured.
    for (int planet = 3; planet <= 5; ++planet)
      for (int i = 0; i < c.Reels; ++i) {
        const int first = 6 + ((planet - 3) * c.Reels + i) * c.Discs;
        const int last = first + c.Discs - 1;
        EXPECT_EQ(Gears[first].Parent, planet) << at;
        EXPECT_EQ(Gears[last].Parent, planet) << at;
        EXPECT_EQ(Gears[first].ProfileShift, 0) << at;
        EXPECT_DOUBLE_EQ(Gears[last].BodyRadius, 0.25) << at;
        EXPECT_EQ(Gears[last].FillColor, 0x800080u) << at;
        EXPECT_EQ(Gears[last - 1].FillColor, 0xFFFFFFu) << at;
        EXPECT_DOUBLE_EQ(Gears[last].OrbitSpeed, AbsoluteSpeed(planet)) << at;
        EXPECT_EQ(Gears[first].Distance, Gears[last].Distance) << at;
      }
    // The ring meshes with each planet at its working radii.
    EXPECT_EQ(MeshCount, 3) << at;
  }
}

// [SECTION] Variants 6-7: raising machines

TEST_F(MachinesTest, BeltRaisingMachineDrivesItsPulleysFromTheSlider) {
  for (const int position : {0, 3, 10}) {
    Build(kId, 6, position);
    const std::string at = "slider " + std::to_string(position);
    const double s = position * 0.5;
    EXPECT_DOUBLE_EQ(AbsoluteSpeed(28), s) << at;  // the drive pulley "1"
    EXPECT_DOUBLE_EQ(AbsoluteSpeed(26), -(33 / 8.5) * s) << at;
    EXPECT_DOUBLE_EQ(Gears[14].RelativeSpeed, 3 * s - (50 / 5.5 - 1)) << at;
    for (int k = 1; k <= 12; ++k) {
      EXPECT_EQ(Gears[k].RelativeSpeed, Gears[13 + k].RelativeSpeed) << at;
      EXPECT_EQ(Gears[k].OrbitSpeed, 1) << at;
      EXPECT_EQ(Gears[k].PositionAngle, Gears[13 + k].PositionAngle) << at;
    }
    EXPECT_EQ(AbsoluteSpeed(29), AbsoluteSpeed(13)) << at;
  }
  // The belt round the pulleys: three points on each, two open fixed points at the guides.
  ASSERT_EQ(PointRowCount, 1);
  const PointRowDat& belt = PointRows[1];
  ASSERT_EQ(belt.Count, 38);
  EXPECT_EQ(belt.PointGear[1], 14);
  EXPECT_EQ(belt.Points[1].X, PointOnGearX);
  EXPECT_DOUBLE_EQ(belt.Points[1].Y, -Pi / (2.05 * 12));
  EXPECT_EQ(belt.PointGear[36], 25);
  for (const int j : {37, 38}) {
    EXPECT_TRUE(belt.OpenMarks[j]) << j;
    // The fixed point lies on the guide pulley's pitch circle.
    const int guide = belt.PointGear[j];
    const Point p{belt.Points[j].X, belt.Points[j].Y};
    EXPECT_NEAR(Gap(p, CentreOf(guide)), 4.25, 1e-12) << j;
  }
  EXPECT_EQ(Belts[1].Layer, 29);
  EXPECT_FALSE(CentreOnOrigin);
}

struct TwoSunCase {
  int Position;
  double SunA, SunB;  // absolute speeds of "3a" and "3b" before the scale
};

TEST_F(MachinesTest, TwoSunRaisingMachineSplitsTheSliderBetweenItsSuns) {
  const std::vector<TwoSunCase> cases = {
      {0, 0, 0.5}, {2, 0.4, 0.5}, {5, 0.5, 0}, {8, 0.5, 0.6}, {10, 0.5, 1},
  };
  for (const auto& c : cases) {
    Build(kId, 7, c.Position);
    const std::string at = "slider " + std::to_string(c.Position);
    ASSERT_EQ(SpeedScale, 2) << at;
    EXPECT_NEAR(AbsoluteSpeed(26) / 2, c.SunA, 1e-12) << at;
    EXPECT_NEAR(AbsoluteSpeed(35) / 2, c.SunB, 1e-12) << at;
    EXPECT_EQ(AbsoluteSpeed(38), AbsoluteSpeed(26)) << at;  // "2a" on the shaft of "3a"
    EXPECT_EQ(AbsoluteSpeed(36), AbsoluteSpeed(35)) << at;
    // Odd rollers turn with the planets "4a", even ones with "4b".
    EXPECT_EQ(Gears[1].RelativeSpeed, Gears[18].RelativeSpeed) << at;
    EXPECT_EQ(Gears[2].RelativeSpeed, Gears[27].RelativeSpeed) << at;
  }
  // The two pinions stand at one height, each meshing with its wheel.
  EXPECT_NEAR(CentreOf(37).Y, CentreOf(39).Y, 1e-12);
  EXPECT_EQ(MeshCount, 8 + 8 + 2);
  // A rebuild in place after another example left the slider beyond the range reads the end.
  Build(kId, 7, 20, false);
  EXPECT_NEAR(AbsoluteSpeed(35) / 2, 1, 1e-12);
}

// [SECTION] Variant 8: carousel

TEST_F(MachinesTest, CarouselPlatformCirclesInStepWithTheCrankPins) {
  Build(kId, 8);
  ASSERT_EQ(ArmCount, 3);
  EXPECT_NEAR(AbsoluteSpeed(3), 0, 1e-12);   // the sun "4" stands still
  EXPECT_DOUBLE_EQ(AbsoluteSpeed(7), 1);     // the platform keeps the ring's spin
  EXPECT_DOUBLE_EQ(AbsoluteSpeed(1), 1);
  EXPECT_EQ(MeshCount, 4);
  // Each pin keeps its place on the platform: as far from the platform's centre as its planet
  // from the axis, in the planet's direction.
  const auto pin = [](int Arm) {
    const ArmDat& arm = Arms[Arm];
    const GearDat& g = Gears[arm.Gear];
    const double a = g.SpinOffset + g.SpinAngle + arm.CrankAngle;
    const Point c = CentreOf(arm.Gear);
    return Point{c.X + arm.CrankRadius * std::sin(a), c.Y + arm.CrankRadius * std::cos(a)};
  };
  const auto check = [&](int Tick) {
    const Point platform = CentreOf(7);
    for (int a = 1; a <= 3; ++a) {
      const Point p = pin(a), planet = CentreOf(Arms[a].Gear);
      EXPECT_NEAR(p.X - platform.X, planet.X, 1e-9) << "tick " << Tick << " arm " << a;
      EXPECT_NEAR(p.Y - platform.Y, planet.Y, 1e-9) << "tick " << Tick << " arm " << a;
    }
  };
  check(0);
  Run(1000, check);
}

// [SECTION] Variant 9: potato harvester

TEST_F(MachinesTest, HarvesterPlanetsAndTinesTranslateWithoutTurning) {
  Build(kId, 9);
  std::vector<double> spins;
  std::vector<Point> tineOffsets;
  for (int k = 7; k <= 11; ++k) spins.push_back(Gears[k].SpinOffset + Gears[k].SpinAngle);
  for (int k = 12; k <= 21; ++k) {
    const Point tip = CentreOf(k), planet = CentreOf(Gears[k].Parent);
    tineOffsets.push_back({tip.X - planet.X, tip.Y - planet.Y});
  }
  double turned = 0;
  const double start = DirectionTo({}, CentreOf(7));
  Run(1000, [&](int Tick) {
    for (int k = 7; k <= 11; ++k)
      EXPECT_EQ(Gears[k].SpinOffset + Gears[k].SpinAngle, spins[k - 7]) << "tick " << Tick;
    for (int k = 12; k <= 21; ++k) {
      const Point tip = CentreOf(k), planet = CentreOf(Gears[k].Parent);
      EXPECT_NEAR(tip.X - planet.X, tineOffsets[k - 12].X, 1e-9) << "tick " << Tick;
      EXPECT_NEAR(tip.Y - planet.Y, tineOffsets[k - 12].Y, 1e-9) << "tick " << Tick;
    }
    turned = Folded(DirectionTo({}, CentreOf(7)) - start);
  });
  EXPECT_NEAR(turned, 0, 1e-9);  // the spider has gone round once
  EXPECT_NEAR(AbsoluteSpeed(1), 0, 1e-12);
  EXPECT_TRUE(RebuildOnDirection);
  EXPECT_FALSE(CentreOnOrigin);
}

TEST_F(MachinesTest, HarvesterTinesBendToTheSideTheMachineRuns) {
  for (const double direction : {1.0, -1.0}) {
    SpeedFactor = direction;
    Build(kId, 9);
    for (int k = 17; k <= 21; ++k)
      EXPECT_DOUBLE_EQ(Gears[k].PositionAngle, 0.02 * Pi * direction) << direction;
    EXPECT_DOUBLE_EQ(Gears[24].PositionAngle, 0.02 * Pi * direction) << direction;
    EXPECT_DOUBLE_EQ(Gears[24].Distance, 49.5 + 46 + 1) << direction;
    EXPECT_EQ(Gears[24].Parent, 0) << direction;
  }
}

// [SECTION] Variants 10-11: three-disc grinders

struct GrinderCase {
  int Variant;
  int Position;
  int Teeth[2];   // the slider's gears: pinion and first idler (10), fixed pulley (11)
  int Disc;       // the disc the markers sit on
  double Start;   // first marker from the disc's turn as it stood when they were placed
};

const std::vector<GrinderCase> kGrinders = {
    {10, 0, {10, 24}, 6, Pi / 2},
    {10, 5, {20, 19}, 6, Pi / 2},
    {11, 0, {84, 0}, 1, Pi / 4},
    {11, 5, {44, 0}, 1, Pi / 4},
};

TEST_F(MachinesTest, GrinderSliderTradesTeethBetweenItsGears) {
  for (const auto& c : kGrinders) {
    Build(kId, c.Variant, c.Position);
    const std::string at = "variant " + std::to_string(c.Variant) + " slider " +
                           std::to_string(c.Position);
    if (c.Variant == 10) {
      EXPECT_EQ(Gears[1].ToothCount, c.Teeth[0]) << at;
      EXPECT_EQ(Gears[2].ToothCount, c.Teeth[1]) << at;
      EXPECT_TRUE(RunMeshAnalysis) << at;
      // The ring carries the discs at 9·z1/100; the idlers keep their places.
      EXPECT_DOUBLE_EQ(Gears[6].OrbitSpeed, 9 * c.Teeth[0] / 100.0) << at;
      EXPECT_NEAR(Gears[3].Distance, 0.36 * (58 + 21), 1e-12) << at;
      EXPECT_EQ(MeshCount, 3) << at;
    } else {
      EXPECT_EQ(Gears[9].ToothCount, c.Teeth[0]) << at;
      EXPECT_NEAR(AbsoluteSpeed(9), 0, 1e-12) << at;
      EXPECT_DOUBLE_EQ(Gears[1].RelativeSpeed, c.Teeth[0] / 12.0) << at;
    }
    for (int k = 1; k <= 4; ++k) EXPECT_NE(Curves[k].Color, 0u) << at;
  }
  // A slider left beyond the range by another example is read as the range's end.
  Build(kId, 11, 20, false);
  EXPECT_EQ(Gears[9].ToothCount, 44);
}

// The four markers follow the curves a point of the disc draws: the disc's centre circles the
// axis at the disc's orbit speed, the point circles the disc's centre at the disc's spin, and
// the four points stay a quarter turn apart on the disc's drawn rotation.
TEST_F(MachinesTest, GrinderMarkersTraceThePathsOfFourPointsOfTheDisc) {
  for (const auto& c : kGrinders) {
    Build(kId, c.Variant, c.Position);
    const std::string at = "variant " + std::to_string(c.Variant) + " slider " +
                           std::to_string(c.Position);
    const int first = c.Variant == 10 ? 9 : 4;
    const GearDat& disc = Gears[c.Disc];
    const double reach = 0.85 * 0.5 * disc.Module * disc.ToothCount;
    const double d = disc.Distance, a0 = disc.PositionAngle + disc.OrbitAngle;
    const double orbit = disc.OrbitSpeed, spin = AbsoluteSpeed(c.Disc);
    const double step = AnimationStep();
    const double turn0 = disc.SpinAngle + disc.SpinOffset;
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(Gears[first + k].Parent, c.Disc) << at;
      EXPECT_EQ(Gears[first + k].TracedCurve, k + 1) << at;
      EXPECT_EQ(Curves[k + 1].Color, Gears[first + k].FillColor) << at;
    }
    const auto check = [&](int Tick) {
      const double t = Tick * step;
      const Point centre{d * std::sin(a0 + orbit * t), d * std::cos(a0 + orbit * t)};
      const double turn = disc.SpinAngle + disc.SpinOffset;
      EXPECT_NEAR(Folded(turn - (turn0 + spin * t)), 0, 1e-9) << at << " tick " << Tick;
      for (int k = 0; k < 4; ++k) {
        // Variant 10 gives every member the spin offset π after placing the markers.
        const double angle = turn - (c.Variant == 10 ? Pi : 0.0) + c.Start + k * Pi / 2;
        const Point marker = CentreOf(first + k);
        EXPECT_NEAR(marker.X, centre.X + reach * std::sin(angle), 1e-9)
            << at << " tick " << Tick << " marker " << k + 1;
        EXPECT_NEAR(marker.Y, centre.Y + reach * std::cos(angle), 1e-9)
            << at << " tick " << Tick << " marker " << k + 1;
      }
    };
    check(0);
    Run(static_cast<int>(std::ceil(1000 / std::fabs(orbit))), check);
  }
}

// A rebuild in place places the markers afresh from the disc's running turn: they stay on the
// same points of it, and every other member keeps its angles.
TEST_F(MachinesTest, GrinderRebuildsKeepTheMarkersOnTheirPoints) {
  for (const int v : {10, 11}) {
    Build(kId, v, 2);
    Run(137, [](int) {});
    std::vector<Point> before;
    std::vector<GearDat> gears(Gears.begin(), Gears.begin() + GearCount + 1);
    for (int k = 1; k <= GearCount; ++k) before.push_back(CentreOf(k));
    Build(kId, v, 2, false);
    ASSERT_EQ(GearCount + 1, static_cast<int>(gears.size()));
    for (int k = 1; k <= GearCount; ++k) {
      const Point now = CentreOf(k);
      EXPECT_NEAR(now.X, before[k - 1].X, 1e-9) << v << " gear " << k;
      EXPECT_NEAR(now.Y, before[k - 1].Y, 1e-9) << v << " gear " << k;
      if (Gears[k].TracedCurve > 0) continue;
      // The forced mesh analysis of variant 10 may only move a tooth by rounding.
      EXPECT_NEAR(Gears[k].SpinAngle, gears[k].SpinAngle, 1e-9) << v << " gear " << k;
      EXPECT_EQ(Gears[k].OrbitAngle, gears[k].OrbitAngle) << v << " gear " << k;
    }
  }
}

}  // namespace
}  // namespace tavrix::test::PlanetaryStirrersAndMachinesTestFile
