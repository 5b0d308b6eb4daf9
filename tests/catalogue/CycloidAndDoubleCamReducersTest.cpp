// Cycloid and double-cam reducers: the cycloid drives (135), the Acbar cycloid drive (136) and the
// Compur double-cam reducer (138): counts, titles, the reduction laws of the built speeds, pins in
// their holes, rollers rolling on their drawn circles, the drawn profiles in contact over a turn,
// the slider of 138 and rebuilds in place.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "CatalogueFixture.h"
#include "ProfileContact.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "model/Animation.h"
#include "model/plv_calc.h"

namespace tavrix::test::CycloidAndDoubleCamReducersTestFile {
namespace {

class CycloidReducersTest : public CatalogueTest {
 protected:
  static Point2D CentreOf(int Gear) {
    Point2D p;
    GetGearCentre(Gear, p.X, p.Y);
    return p;
  }
  static double Apart(Point2D A, Point2D B) { return std::hypot(A.X - B.X, A.Y - B.Y); }
  static double PitchRadiusOf(int Gear) {
    return 0.5 * Gears[Gear].Module * Gears[Gear].ToothCount +
           Gears[Gear].Module * Gears[Gear].ProfileShift;
  }
  // Advances the animation by Ticks steps of Step.
  static void Run(int Ticks, double Step) {
    for (int t = 0; t < Ticks; ++t) {
      CouplingActive = AnyCouplingDriver();
      AdvanceAnimation(Step);
    }
  }
};

// Slots of the members the tests name, per built variant.
struct Slots {
  int Id, Variant;
  int Eccentric;     // E
  int Input;         // "1" (or "1c")
  int Disc;          // "3"
  int Ring;          // "4", the pin ring that stands in the one-stage drive
  int FirstPin;      // its first pin
  int Pins;          // n
  int FirstOutputPin, OutputPins;
  int Output;        // "5"
  int SecondDisc;    // "3'"; 0 = none
};

// 135 v1..v7 and 136 v1, v2.
const std::vector<Slots> kSlots = {
    {135, 1, 14, 15, 16, 1, 2, 12, 36, 10, 46, 0},
    {135, 2, 35, 36, 37, 22, 23, 12, 57, 10, 67, 21},
    {135, 3, 18, 1, 19, 5, 6, 12, 26, 3, 29, 0},
    {135, 4, 18, 1, 27, 5, 6, 12, 34, 3, 37, 20},
    {135, 5, 21, 1, 22, 8, 9, 12, 29, 3, 32, 0},
    {135, 6, 21, 1, 30, 8, 9, 12, 37, 3, 40, 23},
    {135, 7, 23, 1, 34, 10, 11, 12, 43, 4, 47, 25},
    {136, 1, 34, 54, 55, 20, 21, 13, 56, 10, 66, 18},
    {136, 2, 34, 54, 55, 20, 21, 13, 56, 10, 66, 18},
};

// [SECTION] Counts, titles and help topics

struct TitleCase {
  int Id, Variant;
  int Gears;
  const char* Key;
  const char* German;
  const char* English;
  int Help;
  double Scale;
  int HoleCircles;
};

TEST_F(CycloidReducersTest, MembersTitlesAndHelpTopicsOfEveryVariant) {
  const std::vector<TitleCase> cases = {
      {135, 1, 46, "Cyclogetriebe", "Cyclo Getriebe", "Cyclo gearbox", 350, 5, 1},
      {135, 2, 67, "Cyclogetriebe", "Cyclo Getriebe", "Cyclo gearbox", 350, 5, 1},
      {135, 3, 29, "Zweistufiges_Zykloidgetriebe", "Zweistufiges Zykloidgetriebe",
       "Cyclo gearbox with spur gear stage", 370, 3, 2},
      {135, 4, 37, "Zweistufiges_Zykloidgetriebe", "Zweistufiges Zykloidgetriebe",
       "Cyclo gearbox with spur gear stage", 370, 3, 2},
      {135, 5, 32, "Zweistufiges_Zykloidgetriebe", "Zweistufiges Zykloidgetriebe",
       "Cyclo gearbox with spur gear stage", 370, 3, 2},
      {135, 6, 40, "Zweistufiges_Zykloidgetriebe", "Zweistufiges Zykloidgetriebe",
       "Cyclo gearbox with spur gear stage", 370, 3, 2},
      {135, 7, 47, "Zweistufiges_Zykloidgetriebe", "Zweistufiges Zykloidgetriebe",
       "Cyclo gearbox with spur gear stage", 370, 3, 2},
      {136, 1, 67, "Acbar_Cyclo_Getriebe", "Acbar-Cyclo-Getriebe", "Acbar cyclo gearbox", 380,
       10, 1},
      {136, 2, 67, "Acbar_Cyclo_Getriebe", "Acbar-Cyclo-Getriebe", "Acbar cyclo gearbox", 380,
       10, 1},
      {138, 1, 15, "Compur_Doppelkurvengetriebe", "Compur-Doppelkurvengetriebe",
       "Compur-Double cam speed reducer", 360, 1, 0},
  };
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Id) + ":" + std::to_string(c.Variant));
    for (const char* lang : {"de", "en"}) {
      Language = lang;
      BuildGearbox(c.Id, c.Variant, true);
      const std::vector<std::string> lines = HintLines();
      ASSERT_EQ(lines.size(), 5u);
      EXPECT_EQ(lines[1], c.Key);
      EXPECT_EQ(lines[2], Language == "de" ? c.German : c.English);
      EXPECT_EQ(lines[3], "---");
      EXPECT_EQ(lines[4], std::to_string(c.Variant));
    }
    EXPECT_EQ(GearCount, c.Gears);
    EXPECT_EQ(Form.Help, c.Help);
    EXPECT_EQ(SpeedScale, c.Scale);
    EXPECT_EQ(HolePitchCount, c.HoleCircles);
    EXPECT_EQ(TrackBarUsed, c.Id == 138);
    EXPECT_EQ(ModelId[SlotA], 0);  // no 3D model
  }
}

TEST_F(CycloidReducersTest, VariantsOutsideTheCatalogueBuildNothing) {
  for (const auto& [id, variant] : {std::pair{135, 0}, {135, 8}, {136, 0}, {136, 3}}) {
    SCOPED_TRACE(std::to_string(id) + ":" + std::to_string(variant));
    BuildGearbox(id, variant, true);
    EXPECT_EQ(GearCount, 0);
    EXPECT_EQ(HolePitchCount, 0);
    EXPECT_EQ(HintText, "");
    EXPECT_EQ(Form.Help, 1);
  }
}

// [SECTION] Speeds

// A cycloid stage with L lobes in L + 1 pins: disc − ring = −(input − ring)/L, whichever member
// is held; the output turns with the disc.
TEST_F(CycloidReducersTest, EveryDiscTurnsOneLobeBackPerInputTurnAgainstItsPins) {
  for (const Slots& s : kSlots) {
    SCOPED_TRACE(std::to_string(s.Id) + ":" + std::to_string(s.Variant));
    BuildGearbox(s.Id, s.Variant, true);
    const double input = AbsoluteSpeed(s.Eccentric), ring = AbsoluteSpeed(s.Ring);
    const double disc = AbsoluteSpeed(s.Disc);
    EXPECT_NEAR(disc - ring, -(input - ring) / (s.Pins - 1), 1e-12);
    EXPECT_NEAR(AbsoluteSpeed(s.Output), disc, 1e-12);
    EXPECT_NEAR(AbsoluteSpeed(s.FirstPin + s.Pins - 1), ring, 1e-12);
    if (s.SecondDisc > 0 && s.Id == 135) {
      EXPECT_EQ(AbsoluteSpeed(s.SecondDisc), disc);
    }
    if (s.Id == 136) {  // the second profile's 13 lobes in the second ring's 14 pins
      EXPECT_NEAR(AbsoluteSpeed(s.SecondDisc) - AbsoluteSpeed(2), -(input - AbsoluteSpeed(2)) / 13,
                  1e-12);
      EXPECT_NEAR(AbsoluteSpeed(2), 0, 1e-12);  // the second ring is held
      EXPECT_NEAR(ring, 10.0 / 168, 1e-12);    // 1/(12·14) of the eccentric's 10 (Scale)
    }
  }
}

TEST_F(CycloidReducersTest, OneStageDriveHoldsTheRingOrWithTwoDiscsTheOutput) {
  BuildGearbox(135, 1, true);
  EXPECT_EQ(AbsoluteSpeed(1), 0);                    // ring "4"
  EXPECT_NEAR(AbsoluteSpeed(46), -5.0 / 11, 1e-12);  // "5": −1/11 of the input's 5
  EXPECT_NEAR(AbsoluteSpeed(15), 5, 1e-12);          // input "1"
  BuildGearbox(135, 2, true);
  EXPECT_NEAR(AbsoluteSpeed(67), 0, 1e-12);          // "5" stands
  EXPECT_NEAR(AbsoluteSpeed(22), 5.0 / 11, 1e-12);   // the ring turns at +1/11
}

// Which member stands in the two-stage drive, and how the input reaches the planets.
struct TwoStageSpeedCase {
  int Variant;
  bool OutputHeld;
  double InputPerPlanet;  // input's speed relative to the planets' carrier ÷ a planet's
};

TEST_F(CycloidReducersTest, TwoStageDriveDrivesThePlanetsThroughItsSpurStage) {
  const std::vector<TwoStageSpeedCase> cases = {
      {3, false, -29.0 / 14}, {4, true, -29.0 / 14}, {5, true, 61.0 / 14},
      {6, false, 61.0 / 14},  {7, true, -53.0 / 51},
  };
  for (const TwoStageSpeedCase& c : cases) {
    SCOPED_TRACE("variant " + std::to_string(c.Variant));
    BuildGearbox(135, c.Variant, true);
    const Slots& s = kSlots[c.Variant - 1];
    const int held = c.OutputHeld ? s.Output : s.Ring;
    EXPECT_NEAR(AbsoluteSpeed(held), 0, 1e-12);
    // The planets ride with the disc and their shafts turn with the eccentric.
    EXPECT_NEAR(Gears[2].OrbitSpeed, AbsoluteSpeed(s.Disc), 1e-12);
    EXPECT_NEAR(AbsoluteSpeed(2), AbsoluteSpeed(s.Eccentric), 1e-12);
    EXPECT_NEAR(Gears[s.Input].RelativeSpeed / Gears[2].RelativeSpeed, c.InputPerPlanet, 1e-12);
  }
}

TEST_F(CycloidReducersTest, InputChainOfTheLastVariantMeshesAndHidesWhatItReplaces) {
  BuildGearbox(135, 7, true);
  const int c = 1, b = 6, a = 7;  // "1c", "1b", "1a"
  EXPECT_EQ(Gears[c].Name, "1c");
  EXPECT_EQ(Gears[b].Name, "1b");
  EXPECT_EQ(Gears[a].Name, "1a");
  EXPECT_NEAR(Apart(CentreOf(c), CentreOf(b)), PitchRadiusOf(c) + PitchRadiusOf(b), 1e-12);
  EXPECT_NEAR(Apart(CentreOf(b), CentreOf(a)), PitchRadiusOf(b) + PitchRadiusOf(a), 1e-12);
  EXPECT_NEAR(Gears[b].RelativeSpeed * 19, -Gears[c].RelativeSpeed * 51, 1e-12);
  EXPECT_NEAR(Gears[a].RelativeSpeed * 15, -Gears[b].RelativeSpeed * 19, 1e-12);
  for (const int k : {a, b, c}) EXPECT_NEAR(Gears[k].OrbitSpeed, 0, 1e-12) << k;  // fixed axes
  // Hidden: the last planet, the two idlers not replaced, and crank-block position 6.
  for (const int k : {5, 8, 9, 35 + 6}) {
    EXPECT_EQ(Gears[k].FillColor, 0u) << k;
    EXPECT_EQ(Gears[k].SecondColor, 0u) << k;
  }
  EXPECT_EQ(Gears[35 + 6].ToothCount, 20);
  EXPECT_FALSE(Gears[35 + 6].IsCarrierGear);
  EXPECT_EQ(Gears[35 + 4].ToothCount, 16);  // a crank
  EXPECT_EQ(Gears[35 + 4].Partner, 4);      // on the shaft of the third planet
}

// The needle rollers roll on their drawn circles: the eccentric's (radius 10) and the disc's
// bore (14). The mesh search pairs them at another radius, so the sweep leaves them out.
TEST_F(CycloidReducersTest, NeedleRollersRollOnTheEccentricAndInTheDiscBore) {
  for (const auto& [id, variant, eccentric, disc, roller] :
       {std::tuple{135, 1, 14, 16, 17}, {135, 2, 35, 37, 38}, {135, 2, 1, 21, 2},
        {136, 1, 34, 55, 35}}) {
    SCOPED_TRACE(std::to_string(id) + ":" + std::to_string(variant));
    BuildGearbox(id, variant, true);
    const double cage = Gears[roller].OrbitSpeed;  // the rollers' centres about E's centre
    const double we = AbsoluteSpeed(eccentric) - cage, wr = AbsoluteSpeed(roller) - cage;
    const double wd = AbsoluteSpeed(disc) - cage;
    const double re = PitchRadiusOf(eccentric), rr = PitchRadiusOf(roller);
    EXPECT_EQ(Gears[roller].Distance, re + rr);
    EXPECT_EQ(Gears[disc].BodyRadius, re + 2 * rr);
    EXPECT_NEAR(we * re, -wr * rr, 1e-12);
    EXPECT_NEAR(wd * (re + 2 * rr), wr * rr, 1e-12);
  }
}

// [SECTION] Holes

// After a while of running, each crank eccentric still fills its hole and each output pin still
// touches the rim of its hole, on every disc.
TEST_F(CycloidReducersTest, PinsAndCranksStayInTheirHolesWhileRunning) {
  struct HoleCase {
    int Id, Variant, Disc, FirstPin, Pins, FirstCrank, Cranks;
  };
  const std::vector<HoleCase> cases = {
      {135, 1, 16, 36, 10, 0, 0},   {135, 2, 21, 57, 10, 0, 0},  {135, 3, 19, 26, 3, 20, 3},
      {135, 4, 20, 34, 3, 21, 3},   {135, 7, 25, 43, 4, 26, 3},  {136, 2, 55, 56, 10, 0, 0},
  };
  for (const HoleCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Id) + ":" + std::to_string(c.Variant));
    BuildGearbox(c.Id, c.Variant, true);
    Run(137, AnimationStep());
    const GearDat& disc = Gears[c.Disc];
    const HolePitchDat& h = HolePitches[disc.HoleCircle];
    const Point2D centre = CentreOf(c.Disc);
    const double spin = disc.SpinAngle + disc.SpinOffset;
    const double pitch = 2 * Pi / h.Positions;
    // Boundary t of the circle carries a hole of the second pair when t is even.
    const auto hole = [&](int t) {
      const bool second = t % 2 == 0 && h.PocketDistance2 > 0 && h.PocketRadius2 > 0;
      const double d = second ? h.PocketDistance2 : h.PocketDistance;
      const double a = spin + h.StartAngle + t * pitch;
      return std::pair{Point2D{centre.X + d * std::sin(a), centre.Y + d * std::cos(a)},
                       second ? h.PocketRadius2 : h.PocketRadius};
    };
    // The hole nearest to a member's centre.
    const auto nearest = [&](int Gear) {
      const Point2D at = CentreOf(Gear);
      auto best = hole(1);
      for (int t = 2; t <= h.Positions; ++t)
        if (Apart(hole(t).first, at) < Apart(best.first, at)) best = hole(t);
      return std::pair{Apart(best.first, at), best.second};
    };
    for (int k = c.FirstPin; k < c.FirstPin + c.Pins; ++k) {
      const auto [offset, radius] = nearest(k);
      EXPECT_NEAR(offset, 1.5, 1e-9) << "output pin " << k;  // e
      EXPECT_NEAR(radius, PitchRadiusOf(k) + 1.5, 1e-9) << "output pin " << k;
    }
    for (int j = 0; j < c.Cranks; ++j) {
      const int crank = c.FirstCrank + 2 * j;
      const auto [offset, radius] = nearest(crank);
      EXPECT_NEAR(offset, 0, 1e-9) << "crank " << crank;
      EXPECT_NEAR(radius, PitchRadiusOf(crank), 1e-9) << "crank " << crank;
    }
  }
}

TEST_F(CycloidReducersTest, AcbarPinsRideWithTheDiscInSmallerHoles) {
  BuildGearbox(136, 1, true);
  EXPECT_EQ(Gears[56].Parent, 34);
  EXPECT_NEAR(HolePitches[1].PocketRadius, 0.9 * PitchRadiusOf(56), 1e-12);
  BuildGearbox(136, 2, true);
  EXPECT_EQ(Gears[56].Parent, 54);
  EXPECT_EQ(Gears[18].Parent, 1);  // the second profile on the opposite eccentric A
  EXPECT_EQ(Gears[18].ModulationGear, 1);
  // Slot 67 is no member: every field keeps its reset value.
  const GearDat& spare = Gears[67];
  EXPECT_EQ(spare.Name, GearReset.Name);
  EXPECT_EQ(spare.ToothCount, GearReset.ToothCount);
  EXPECT_EQ(spare.Module, GearReset.Module);
  EXPECT_EQ(spare.FillColor, GearReset.FillColor);
  EXPECT_EQ(spare.OrbitSpeed, GearReset.OrbitSpeed);
  EXPECT_EQ(spare.RelativeSpeed, GearReset.RelativeSpeed);
  EXPECT_EQ(spare.NumberColor, GearReset.NumberColor);
}

// [SECTION] Drawn profiles in contact

// One line that carries the load against a set of round members (pins or rollers), with what its
// described geometry gives: the deepest overlap allowed and the least clearance every step must
// reach (touching).
struct ContactPair {
  int Line;          // the disc or cam
  Solid Material;    // which side of its line is material
  int FirstMember;   // the pins or rollers, each a circle of its pitch radius
  int Members;
  double Overlap;    // no step reaches deeper than −Overlap
  double Touch;      // every step's least clearance is at most Touch
};

// Least clearance between the line and its members: the three members whose centres lie
// nearest to the line are measured in full, which keeps the run cheap.
double LeastClearance(const ContactPair& C) {
  const Profile line = DrawnProfile(C.Line, C.Material, 0, 540);
  std::vector<std::pair<double, int>> near;
  for (int k = C.FirstMember; k < C.FirstMember + C.Members; ++k)
    near.push_back({DistanceToLine(line, DrawnCentreOf(k)) - DrawnPitchRadius(k, 0), k});
  const auto three = near.begin() + std::min<std::ptrdiff_t>(3, std::ssize(near));
  std::partial_sort(near.begin(), three, near.end());
  double least = std::numeric_limits<double>::infinity();
  for (auto it = near.begin(); it != three; ++it) {
    const int k = it->second;
    least = std::min(least, Clearance(line, DrawnCircle(k, DrawnPitchRadius(k, 0), 90)));
  }
  return least;
}

// Runs one turn of gear Input in Steps steps and checks every pair at every step.
void ExpectContactOverOneTurn(int Input, const std::vector<ContactPair>& Pairs, int Steps = 150) {
  std::vector<double> deepest(Pairs.size(), std::numeric_limits<double>::infinity());
  std::vector<double> widest(Pairs.size(), -std::numeric_limits<double>::infinity());
  const double step = 2 * Pi / std::abs(AbsoluteSpeed(Input)) / Steps;
  for (int i = 0; i < Steps; ++i) {
    for (std::size_t p = 0; p < Pairs.size(); ++p) {
      const double least = LeastClearance(Pairs[p]);
      deepest[p] = std::min(deepest[p], least);
      widest[p] = std::max(widest[p], least);
    }
    CouplingActive = AnyCouplingDriver();
    AdvanceAnimation(step);
  }
  for (std::size_t p = 0; p < Pairs.size(); ++p) {
    SCOPED_TRACE("line " + std::to_string(Pairs[p].Line));
    EXPECT_GE(deepest[p], -Pairs[p].Overlap);
    EXPECT_LE(widest[p], Pairs[p].Touch);
  }
}

// The discs' outlines are cosine waves, not true cycloids: they reach into the pins by up to
// 0.015 (135: 11 lobes, 12 pins), 0.049 (136: 12 lobes, 13 pins) and 0.004 (136: 13 lobes, 14
// pins) over a turn, and touch at every step (the 12-lobe profile of 136 overlaps by 0.04 at
// every step).
TEST_F(CycloidReducersTest, CycloidDiscsTouchTheirPinsWithoutOverlapOverAnInputTurn) {
  BuildGearbox(135, 1, true);
  ExpectContactOverOneTurn(14, {{16, Solid::Inside, 2, 12, 0.02, 0.005}});
  BuildGearbox(135, 2, true);  // the second disc turned by π
  ExpectContactOverOneTurn(35, {{37, Solid::Inside, 23, 12, 0.02, 0.005},
                                {21, Solid::Inside, 23, 12, 0.02, 0.005}});
  BuildGearbox(136, 1, true);  // one disc, two profiles on two pin rings
  ExpectContactOverOneTurn(34, {{55, Solid::Inside, 21, 13, 0.06, 0.005},
                                {18, Solid::Inside, 3, 14, 0.01, 0.01}});
}

// The rollers are drawn at module 1.05 on a circle laid out at module 1: each reaches 0.05·9 =
// 0.45 into both cams by design. Their centres follow the cams' waves to first order in the
// amplitude A = 3.3 on the rollers' circle of radius D; the second order, A²/(2D), is the
// most a step may stand off that designed overlap.
TEST_F(CycloidReducersTest, CamRollersReachBothCamsByTheDesignedOverlapOverAnInputTurn) {
  constexpr double designed = 0.05 * 9, amplitude = 3.3;
  for (const int P : {0, 6}) {
    SCOPED_TRACE("slider " + std::to_string(P));
    Form.TrackBar.Position = P;
    BuildGearbox(138, 1, false);
    const int r = P + 5, inner = 3, outer = 4 + 2 * r;
    const double circle = Gears[4].Distance;
    const double standOff = amplitude * amplitude / (2 * circle);
    ExpectContactOverOneTurn(inner, {{inner, Solid::Inside, 4, r, designed + 0.01,
                                      -designed + standOff},
                                     {outer, Solid::Outside, 4, r, designed + 0.01,
                                      -designed + standOff}});
  }
}

// [SECTION] The slider of 138 and rebuilds

// The slider gives the inner cam 4 + P lobes, the outer 6 + P and the cage 5 + P rollers; a
// position another example left beyond 0..6 counts as 6, so the members fit the slots.
TEST_F(CycloidReducersTest, CamSliderSetsLobesAndRollers) {
  struct SliderCase {
    int Position, Inner, Outer, Rollers;
  };
  for (const SliderCase& c : {SliderCase{0, 4, 6, 5}, {3, 7, 9, 8}, {6, 10, 12, 11},
                              {20, 10, 12, 11}}) {
    SCOPED_TRACE("slider " + std::to_string(c.Position));
    Form.TrackBar = {0, 20, c.Position, 0};
    BuildGearbox(138, 1, false);  // in place: the range is not set
    EXPECT_EQ(StyleRows[1].Lobes, c.Inner);
    EXPECT_EQ(StyleRows[1].LobesGear2, c.Outer);
    ASSERT_EQ(GearCount, 5 + 2 * c.Rollers);
    const int outer = 4 + 2 * c.Rollers;
    EXPECT_EQ(std::count_if(Gears.begin() + 1, Gears.begin() + GearCount + 1,
                            [](const GearDat& g) { return g.Name == "Ro"; }),
              2 * c.Rollers);  // the rollers and their cage pins
    EXPECT_EQ(Gears[3].ToothCount, 18 * c.Inner);
    EXPECT_EQ(Gears[outer].Name, "OC");
    EXPECT_EQ(Gears[outer].ToothCount, 18 * c.Inner + 36);
    EXPECT_EQ(Gears[2].SpinOffset, Pi / c.Rollers);
    // The cage and the outer cam's frame: the inner cam turns (L1 + L2)/L1 to the cage's 1.
    EXPECT_NEAR(AbsoluteSpeed(2), 1, 1e-12);
    EXPECT_NEAR(AbsoluteSpeed(3), 1.0 + static_cast<double>(c.Outer) / c.Inner, 1e-12);
    EXPECT_NEAR(AbsoluteSpeed(outer), 0, 1e-12);
  }
  Form.TrackBar = {0, 20, 20, 0};
  BuildGearbox(138, 1, true);
  EXPECT_EQ(Form.TrackBar.Max, 6);
  EXPECT_EQ(Form.TrackBar.Position, 6);
}

// Moving the slider rebuilds in place and restarts the motion from angle 0.
TEST_F(CycloidReducersTest, CamRebuildRestartsFromAngleZero) {
  BuildGearbox(138, 1, true);
  Run(150, AnimationStep());
  ASSERT_NE(Gears[3].SpinAngle, 0);
  Form.TrackBar.Position = 2;
  BuildGearbox(138, 1, false);
  ASSERT_EQ(GearCount, 19);
  for (int k = 1; k <= GearCount; ++k) {
    EXPECT_EQ(Gears[k].OrbitAngle, 0) << k;
    EXPECT_EQ(Gears[k].SpinAngle, 0) << k;
  }
  EXPECT_EQ(Gears[2].SpinOffset, Pi / 7);  // the cage keeps its drawn phase
}

TEST_F(CycloidReducersTest, RebuildsInPlaceKeepTheAnimatedAngles) {
  for (const Slots& s : kSlots) ExpectRebuildInPlaceKeepsAngles(s.Id, s.Variant);
}

}  // namespace
}  // namespace tavrix::test::CycloidAndDoubleCamReducersTestFile
