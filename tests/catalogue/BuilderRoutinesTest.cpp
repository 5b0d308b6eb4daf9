// The definitions' shared routines: pickers, number text, triangle and crank geometry, the polar
// movers, planet-stage speeds, saved angles and the record helpers of the build context.
#include <clocale>
#include <cmath>
#include <functional>
#include <locale>
#include <string>
#include <utility>
#include <vector>
#include <array>

#include "CatalogueFixture.h"
#include "model/plv_calc.h"
#include "tools/ModelJson.h"

namespace tavrix::test::BuilderRoutinesTestFile {
namespace {

// [SECTION] Pickers

struct PickerCase {
  const char* Name;
  int Count;                                          // n values, given as 1..n
  std::function<double(const BuildContext&)> Pick;    // returns the picked value
};

const std::vector<PickerCase> kPickers = {
    {"PickFloat2", 2, [](const BuildContext& c) { return c.PickFloat2(1, 2); }},
    {"PickFloat3", 3, [](const BuildContext& c) { return c.PickFloat3(1, 2, 3); }},
    {"PickFloat4", 4, [](const BuildContext& c) { return c.PickFloat4(1, 2, 3, 4); }},
    {"PickFloat6", 6, [](const BuildContext& c) { return c.PickFloat6(1, 2, 3, 4, 5, 6); }},
    {"PickFloat7", 7, [](const BuildContext& c) { return c.PickFloat7(1, 2, 3, 4, 5, 6, 7); }},
    {"PickFloat9", 9,
     [](const BuildContext& c) { return c.PickFloat9(1, 2, 3, 4, 5, 6, 7, 8, 9); }},
    {"PickInt2", 2, [](const BuildContext& c) { return c.PickInt2(1, 2); }},
    {"PickInt3", 3, [](const BuildContext& c) { return c.PickInt3(1, 2, 3); }},
    {"PickInt4", 4, [](const BuildContext& c) { return c.PickInt4(1, 2, 3, 4); }},
    {"PickInt6", 6, [](const BuildContext& c) { return c.PickInt6(1, 2, 3, 4, 5, 6); }},
    {"PickText2", 2, [](const BuildContext& c) { return std::stod(c.PickText2("1", "2")); }},
    {"PickText3", 3, [](const BuildContext& c) { return std::stod(c.PickText3("1", "2", "3")); }},
    {"PickText6", 6,
     [](const BuildContext& c) { return std::stod(c.PickText6("1", "2", "3", "4", "5", "6")); }},
};

TEST(PickerTest, ValueKForVariantKBelowTheLastAndTheLastOtherwise) {
  for (const auto& picker : kPickers) {
    const int n = picker.Count;
    // 1, n and beyond n, 0 and negatives; every k in between too.
    std::vector<int> variants = {1, n, n + 1, 99, 0, -1, -7};
    for (int k = 2; k < n; ++k) variants.push_back(k);
    for (const int variant : variants) {
      BuildContext ctx;
      ctx.Variant = variant;
      const int expected = (variant >= 1 && variant < n) ? variant : n;
      EXPECT_EQ(picker.Pick(ctx), expected) << picker.Name << " at variant " << variant;
    }
  }
}

TEST(PickerTest, OverwrittenVariantChangesLaterPicks) {
  BuildContext ctx;
  ctx.Variant = 1;
  EXPECT_EQ(ctx.PickInt3(7, 8, 9), 7);
  ctx.Variant = 2;
  EXPECT_EQ(ctx.PickInt3(7, 8, 9), 8);
  EXPECT_EQ(ctx.PickText2("a", "b"), "b");
  // Picks for another number than the build's, leaving the build's alone.
  const VariantPick other{.Variant = 3};
  EXPECT_EQ(other.PickInt3(7, 8, 9), 9);
  EXPECT_EQ(ctx.Variant, 2);
}

TEST(PickerTest, PickRowTakesTheRowOfTheVariantAndTheLastOtherwise) {
  constexpr std::array<int, 3> rows{10, 20, 30};
  for (const auto& [variant, expected] :
       {std::pair{1, 10}, {2, 20}, {3, 30}, {4, 30}, {0, 30}, {-2, 30}}) {
    BuildContext ctx;
    ctx.Variant = variant;
    EXPECT_EQ(ctx.PickRow(rows), expected) << variant;
  }
}

// [SECTION] Numbers

struct FormatCase {
  double Value;
  int Decimals;
  const char* Text;
};

const std::vector<FormatCase> kFormatCases = {
    {1.0, 3, "1"},          {0.125, 3, "0.125"},   {10.0, 0, "10"},
    {2.50, 2, "2.5"},       {3.0, 1, "3"},         {120.0, 0, "120"},
    {100.0, 2, "100"},      {1234.5678, 2, "1234.57"}, {-2.5, 2, "-2.5"},
    {-0.3333, 2, "-0.33"},  {-40.0, 3, "-40"},     {0.0, 4, "0"},
    {-0.001, 2, "0"},       {0.05, 1, "0.1"},      {7.0, -1, "7"},
};

void ExpectFormatCases() {
  for (const auto& c : kFormatCases)
    EXPECT_EQ(FormatNumber(c.Value, c.Decimals), c.Text) << c.Value << " with " << c.Decimals;
}

TEST(FormatNumberTest, TrimsTrailingZerosAndThePoint) { ExpectFormatCases(); }

// A decimal comma in the C or the C++ locale must not reach the text.
struct CommaPoint : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(FormatNumberTest, GermanLocaleDoesNotMatter) {
  const std::locale comma(std::locale::classic(), new CommaPoint);
  const std::locale savedGlobal = std::locale::global(comma);
  const std::string savedC = std::setlocale(LC_ALL, nullptr);
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
    if (std::setlocale(LC_ALL, name) != nullptr) break;
  ExpectFormatCases();
  EXPECT_EQ(JsonNumber(2.5), "2.5");
  std::setlocale(LC_ALL, savedC.c_str());
  std::locale::global(savedGlobal);
}

TEST(NumberTest, SetIfZeroOnlyFillsZero) {
  int zero = 0, set = 4, negative = -2;
  SetIfZero(zero, 9);
  SetIfZero(set, 9);
  SetIfZero(negative, 9);
  EXPECT_EQ(zero, 9);
  EXPECT_EQ(set, 4);
  EXPECT_EQ(negative, -2);
}

TEST(NumberTest, ClampToCapacityKeepsSliderValuesInsideAnArray) {
  EXPECT_EQ(ClampToCapacity(-3, MaxGears), 0);
  EXPECT_EQ(ClampToCapacity(12, MaxGears), 12);
  EXPECT_EQ(ClampToCapacity(300, MaxGears), MaxGears);
}

// [SECTION] Triangle and crank geometry

TEST(GeometryTest, CosineRuleAngle) {
  EXPECT_NEAR(CosineRuleAngle(5, 3, 4), Pi / 2, 1e-12);
  EXPECT_NEAR(CosineRuleAngle(3, 4, 5), std::asin(0.6), 1e-12);
  EXPECT_NEAR(CosineRuleAngle(7, 3, 4), Pi, 1e-12);  // flat triangle, opposite the long side
  EXPECT_NEAR(CosineRuleAngle(1, 3, 4), 0, 1e-7);    // flat triangle, opposite the short side
  EXPECT_TRUE(std::isnan(CosineRuleAngle(10, 3, 4)));
  EXPECT_TRUE(std::isnan(CosineRuleAngle(0.5, 3, 4)));
}

TEST(GeometryTest, CosineRuleSide) {
  EXPECT_NEAR(CosineRuleSide(3, 4, Pi / 2), 5, 1e-12);
  EXPECT_NEAR(CosineRuleSide(3, 4, Pi), 7, 1e-12);
  EXPECT_NEAR(CosineRuleSide(3, 4, CosineRuleAngle(6, 3, 4)), 6, 1e-12);
}

TEST(GeometryTest, SliderPositionOnBothBranches) {
  EXPECT_NEAR(SliderPosition(1, 3, 0, 1), 4, 1e-12);
  EXPECT_NEAR(SliderPosition(1, 3, Pi, 1), 2, 1e-12);
  EXPECT_NEAR(SliderPosition(1, 3, 0, -1), -2, 1e-12);
  EXPECT_NEAR(SliderPosition(1, 3, Pi / 2, 1), std::sqrt(8.0), 1e-12);
  EXPECT_TRUE(std::isnan(SliderPosition(3, 1, Pi / 2, 1)));  // rod too short
}

// Two shifted gears placed at their centre distance are found in mesh and turn on their widened
// pitch circles: 19 and 57 teeth, the larger shifted by one module, meet at 39.
class ShiftedMeshTest : public CatalogueTest {};

TEST_F(ShiftedMeshTest, ShiftedCentreDistancePlacesGearsInMesh) {
  EXPECT_EQ(ShiftedCentreDistance(1, 19, 0, 57, 1), 39);
  EXPECT_EQ(ShiftedCentreDistance(0.5, 20, 0, 40, 0), 15);
  EXPECT_EQ(ShiftedCentreDistance(2, 38, -3, 127, 3), 165);  // opposite shifts cancel
  BuildContext ctx;
  ctx.AddGear({.Name = "1", .ToothCount = 57, .Module = 2, .ProfileShift = 1});
  ctx.AddGear({.Name = "2", .ToothCount = 19, .Module = 2,
               .Distance = ShiftedCentreDistance(2, 19, 0, 57, 1), .PositionAngle = Pi / 3});
  AnalyseMeshes();
  ASSERT_EQ(MeshCount, 1);
  EXPECT_NEAR(Meshes[1][1].WorkingRadius + Meshes[1][2].WorkingRadius, 78, 1e-9);
}

// [SECTION] Polar movers

GearDat At(double Distance, double Angle) {
  GearDat g = GearReset;
  g.Distance = Distance;
  g.PositionAngle = Angle;
  return g;
}

TEST(MoverTest, MirrorGearPosition) {
  GearDat quarter = At(10, Pi / 2);
  MirrorGearPosition(quarter);
  EXPECT_NEAR(quarter.PositionAngle, 3 * Pi / 2, 1e-12);
  EXPECT_EQ(quarter.Distance, 10);

  GearDat top = At(10, 0);
  MirrorGearPosition(top);
  EXPECT_EQ(top.PositionAngle, 0);

  GearDat slanted = At(4, 1.0);
  MirrorGearPosition(slanted);
  EXPECT_NEAR(slanted.PositionAngle, 2 * Pi - 1.0, 1e-12);
}

TEST(MoverTest, RotateGearAboutTheSamePositionKeepsIt) {
  const GearDat centre = At(5, 1.0);
  GearDat gear = At(5, 1.0);
  RotateGearAbout(centre, gear, 0.7);
  EXPECT_NEAR(gear.Distance, 5, 1e-12);
  EXPECT_NEAR(gear.PositionAngle, 1.0, 1e-12);
}

TEST(MoverTest, RotateGearAboutAnOffsetCentre) {
  const GearDat origin = At(0, 0);
  GearDat gear = At(10, 0);
  RotateGearAbout(origin, gear, Pi / 2);
  EXPECT_NEAR(gear.Distance, 10, 1e-12);
  EXPECT_NEAR(gear.PositionAngle, Pi / 2, 1e-12);

  // Centre at (0, 10), gear at (0, 20): half a turn brings the gear to the origin.
  const GearDat centre = At(10, 0);
  GearDat far = At(20, 0);
  RotateGearAbout(centre, far, Pi);
  EXPECT_NEAR(far.Distance, 0, 1e-12);
}

TEST(MoverTest, MoveGearByTakesTheCosinePartFirst) {
  GearDat gear = At(0, 0);
  MoveGearBy(gear, 3, 4);  // y += 3, x += 4
  EXPECT_NEAR(gear.Distance, 5, 1e-12);
  EXPECT_NEAR(gear.PositionAngle, std::atan2(4.0, 3.0), 1e-12);
}

TEST(MoverTest, ShiftGearPositionAddsTheThirdAndSubtractsTheSecond) {
  GearDat gear = At(10, 0);        // (0, 10)
  const GearDat sub = At(10, 0);   // (0, 10)
  const GearDat add = At(5, Pi / 2);  // (5, 0)
  ShiftGearPosition(gear, sub, add);
  EXPECT_NEAR(gear.Distance, 5, 1e-12);
  EXPECT_NEAR(gear.PositionAngle, Pi / 2, 1e-12);
}

TEST(RecordTest, ExchangeColoursTakesOnlyTheTwoColours) {
  GearDat a;
  GearDat b;
  a.Name = "a";
  a.FillColor = 0x0000FF;
  a.SecondColor = 0x800080;
  a.NumberColor = 0x800080;
  b.FillColor = 0x00FFFF;
  b.SecondColor = 0x000080;
  b.Distance = 2;
  ExchangeColours(a, b);
  EXPECT_EQ(a.FillColor, 0x00FFFFu);
  EXPECT_EQ(a.SecondColor, 0x000080u);
  EXPECT_EQ(b.FillColor, 0x0000FFu);
  EXPECT_EQ(b.SecondColor, 0x800080u);
  EXPECT_EQ(a.NumberColor, 0x800080u);  // the label keeps its colour
  EXPECT_EQ(b.NumberColor, 0u);
  EXPECT_EQ(a.Name, "a");
  EXPECT_EQ(b.Distance, 2);
}

TEST(RecordTest, RingBodiesLieOutsideAndGearBodiesInsideThePitchCircle) {
  // A ring of 40 teeth of module 0.5 (pitch radius 10) with its body 3 modules out, and the
  // same number as a gear with its body 3 modules in.
  EXPECT_EQ(BodyAbovePitch(0.5, 40, 3), 11.5);
  EXPECT_EQ(BodyBelowPitch(0.5, 40, 3), 8.5);
  EXPECT_EQ(BodyAbovePitch(2, 15, 0), 15);
}

TEST(MoverTest, SwapGearsExchangesWholeRecords) {
  GearDat a = At(1, 0.5);
  GearDat b = At(2, 1.5);
  a.Name = "a";
  b.Name = "b";
  a.SpinAngle = 3;
  SwapGears(a, b);
  EXPECT_EQ(a.Name, "b");
  EXPECT_EQ(a.Distance, 2);
  EXPECT_EQ(b.Name, "a");
  EXPECT_EQ(b.SpinAngle, 3);
}

// [SECTION] Speeds

class SpeedTest : public CatalogueTest {};

TEST_F(SpeedTest, PlanetStageSpeedsWithAFixedRing) {
  Gears[1].ToothCount = 18;
  Gears[1].ProfileShift = 1;  // pitch diameter (18 + 2·1)·1 = 20
  Gears[1].OrbitSpeed = 0.25;
  Gears[1].RelativeSpeed = 0.75;  // ws = 1
  Gears[2].BodyRadius = 30;       // Dr = 60
  Gears[2].ToothCount = 99;       // not read: the ring's teeth do not count
  PlanetStageSpeeds(1, 2, 3);
  EXPECT_NEAR(Gears[3].OrbitSpeed, 0.25, 1e-12);
  EXPECT_NEAR(Gears[3].RelativeSpeed, -0.75, 1e-12);
}

TEST_F(SpeedTest, PlanetStageSpeedsWithATurningRing) {
  Gears[1].ToothCount = 20;
  Gears[2].BodyRadius = 30;
  Gears[2].RelativeSpeed = 1;  // ws = 0, wr = 1: wc = 1 / (1/3 + 1)
  PlanetStageSpeeds(1, 2, 3);
  EXPECT_NEAR(Gears[3].OrbitSpeed, 0.75, 1e-12);
  EXPECT_NEAR(Gears[3].RelativeSpeed, 0.75, 1e-12);
}

TEST_F(SpeedTest, IndexesOutsideTheArrayChangeNothing) {
  Gears[1].RelativeSpeed = 1;
  Gears[2].BodyRadius = 30;
  PlanetStageSpeeds(1, 2, MaxGears + 1);
  PlanetStageSpeeds(1, -1, 3);
  PlanetStageSpeeds(0, 2, 3);
  EXPECT_EQ(Gears[3].OrbitSpeed, 0);
  EXPECT_EQ(AbsoluteSpeed(MaxGears + 1), 0);
  EXPECT_EQ(AbsoluteSpeed(-3), 0);
}

TEST_F(SpeedTest, AbsoluteSpeedAddsOrbitAndRelative) {
  Gears[4].OrbitSpeed = 0.5;
  Gears[4].RelativeSpeed = -2;
  EXPECT_EQ(AbsoluteSpeed(4), -1.5);
}

// A set driven at 1 with gear 2 turning at 0.25 becomes, seen from gear 2, a set in which gear 2
// stands still and every other member keeps its speed against gear 2; gears beyond the count
// keep theirs.
TEST_F(SpeedTest, ReducingEveryOrbitHoldsTheMemberTurningAtThatSpeed) {
  GearCount = 3;
  for (int k = 1; k <= 4; ++k) Gears[k].OrbitSpeed = 1;
  Gears[1].RelativeSpeed = -1;
  Gears[2].RelativeSpeed = -0.75;
  Gears[3].RelativeSpeed = 2;
  const double before13 = AbsoluteSpeed(1) - AbsoluteSpeed(3);
  ReduceOrbitSpeedOfAll(AbsoluteSpeed(2));
  EXPECT_EQ(AbsoluteSpeed(2), 0);
  EXPECT_EQ(AbsoluteSpeed(1), -0.25);
  EXPECT_EQ(AbsoluteSpeed(3), 2.75);
  EXPECT_EQ(AbsoluteSpeed(1) - AbsoluteSpeed(3), before13);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(Gears[k].OrbitSpeed, 0.75) << k;
  EXPECT_EQ(Gears[3].RelativeSpeed, 2);
  EXPECT_EQ(Gears[4].OrbitSpeed, 1);
  GearCount = MaxGears + 3;  // a count beyond the array lowers the array only
  ReduceOrbitSpeedOfAll(1);
  EXPECT_EQ(Gears[MaxGears].OrbitSpeed, -1);
}

// A start angle lands on a fresh build; a rebuild in place writes it only for a member that
// stands still, so a turning member keeps the angle the animation gave it.
TEST_F(SpeedTest, StartSpinAngleOnlyWhereItCannotPutTeethOutOfStep) {
  struct Case {
    bool Reset;
    double Orbit, Relative;  // speeds of gear 2
    double Expected;         // its SpinAngle afterwards, from 0.3
  };
  const Case cases[] = {
      {true, 1, 0.5, 0.1},     // a fresh build
      {false, 1, 0.5, 0.3},    // turning: the running angle stays
      {false, 1, -1, 0.1},     // held: orbit and spin cancel
      {false, 0, 0, 0.1},
      {false, 0, 1e-9, 0.3},
  };
  for (const Case& c : cases) {
    BuildContext ctx;
    ctx.Reset = c.Reset;
    Gears[2].SpinAngle = 0.3;
    Gears[2].OrbitSpeed = c.Orbit;
    Gears[2].RelativeSpeed = c.Relative;
    SetStartSpinAngle(ctx, 2, 0.1);
    EXPECT_EQ(Gears[2].SpinAngle, c.Expected) << c.Reset << " " << c.Orbit << " " << c.Relative;
    EXPECT_EQ(Gears[2].OrbitAngle, 0);
  }
  BuildContext ctx;
  SetStartSpinAngle(ctx, MaxGears + 1, 0.1);  // beyond the array: nothing
  SetStartSpinAngle(ctx, 0, 0.1);
  EXPECT_EQ(Gears[0].SpinAngle, 0);
}

// A bearing of races with 18 and 31 teeth and elements of 6.5: whichever race turns, every
// element rolls on both races (its speed against the cage is −zi/z times the inner race's and
// zo/z times the outer race's), and members outside the range keep their speeds.
TEST_F(SpeedTest, RollingElementsRollOnBothRaces) {
  struct Case { double Inner, Outer; };
  const Case cases[] = {{1, 0}, {0, 1}, {0.4, -1.3}, {2, 2}};
  for (const auto& c : cases) {
    Gears[1].ToothCount = 18;
    Gears[1].OrbitSpeed = 0.25;
    Gears[1].RelativeSpeed = c.Inner - 0.25;
    Gears[2].ToothCount = 31;
    Gears[2].RelativeSpeed = c.Outer;
    for (int k = 3; k <= 6; ++k) {
      Gears[k].ToothCount = 6.5;
      Gears[k].OrbitSpeed = Gears[k].RelativeSpeed = 9;
    }
    RollingElementSpeeds(1, 2, 3, 5);
    const std::string at = std::to_string(c.Inner) + " / " + std::to_string(c.Outer);
    for (int k = 3; k <= 5; ++k) {
      const double cage = Gears[k].OrbitSpeed;
      EXPECT_NEAR(Gears[k].RelativeSpeed * 6.5, -(c.Inner - cage) * 18, 1e-12) << at;
      EXPECT_NEAR(Gears[k].RelativeSpeed * 6.5, (c.Outer - cage) * 31, 1e-12) << at;
    }
    EXPECT_EQ(Gears[6].OrbitSpeed, 9) << at;
  }
  EXPECT_NEAR(Gears[3].OrbitSpeed, 2, 1e-12);  // both races at 2: the whole bearing turns as one
  EXPECT_NEAR(Gears[3].RelativeSpeed, 0, 1e-12);
  RollingElementSpeeds(0, 2, 3, 5);  // no inner race: nothing changes
  RollingElementSpeeds(1, 2, MaxGears, MaxGears + 5);
  EXPECT_NEAR(Gears[3].OrbitSpeed, 2, 1e-12);
}

// A train of fixed axles 1 → 2 (mesh) → 3 (same shaft) → 4 (belt) → 5 (mesh): each member's pitch
// line moves as fast as its neighbour's, meshing members turn opposite ways, belted ones alike;
// the steps run in order, so a step sees the speed the step before set, whatever the slot order.
TEST_F(SpeedTest, FixedAxleSpeedsFollowThePowerFlow) {
  const double teeth[] = {0, 20, 50, 16, 40, 30};
  for (int k = 1; k <= 6; ++k) {
    Gears[k].ToothCount = k <= 5 ? teeth[k] : 10;
    Gears[k].RelativeSpeed = 7;  // a leftover value every step must replace
  }
  Gears[1].RelativeSpeed = 5;
  SetFixedAxleSpeeds({{2, 1, Drive::Mesh}, {3, 2, Drive::Shaft}, {4, 3, Drive::Belt},
                      {5, 4, Drive::Mesh}, {MaxGears + 1, 5, Drive::Shaft}, {6, 0, Drive::Mesh}});
  EXPECT_DOUBLE_EQ(Gears[2].RelativeSpeed, -2);
  EXPECT_DOUBLE_EQ(Gears[3].RelativeSpeed, -2);
  EXPECT_DOUBLE_EQ(Gears[4].RelativeSpeed, -0.8);
  EXPECT_DOUBLE_EQ(Gears[5].RelativeSpeed, 0.8 * 40 / 30);
  EXPECT_EQ(Gears[6].RelativeSpeed, 7);  // a step from a gear outside the array is skipped
  // Pitch-line speeds: 20·5 = 50·2 at the mesh, 16·2 = 40·0.8 on the belt.
  EXPECT_DOUBLE_EQ(teeth[1] * Gears[1].RelativeSpeed, -teeth[2] * Gears[2].RelativeSpeed);
  EXPECT_DOUBLE_EQ(teeth[3] * Gears[3].RelativeSpeed, teeth[4] * Gears[4].RelativeSpeed);
}

// A variator's pulleys keep the belt's length (their sum) at every setting, reach the middle ratio
// 1 at offset 0, and mirrored settings give reciprocal ratios; the ratio is the driven speed, so
// the belt moves alike on both pitch circles.
TEST(VariatorTest, PulleysShareTheBeltAndMirroredSettingsInvertTheRatio) {
  struct Case { double Mean, Offset, Driving, Driven, Ratio; };
  constexpr Case cases[] = {{30, 0, 30, 30, 1}, {30, -10, 20, 40, 0.5}, {30, 10, 40, 20, 2},
                            {50, 15, 65, 35, 65.0 / 35}};
  for (const Case& c : cases) {
    const VariatorPulleys p = VariatorAt(c.Mean, c.Offset);
    const VariatorPulleys mirrored = VariatorAt(c.Mean, -c.Offset);
    EXPECT_EQ(p.Driving, c.Driving) << c.Offset;
    EXPECT_EQ(p.Driven, c.Driven) << c.Offset;
    EXPECT_EQ(p.Driving + p.Driven, 2 * c.Mean) << c.Offset;
    EXPECT_DOUBLE_EQ(p.Ratio(), c.Ratio) << c.Offset;
    EXPECT_DOUBLE_EQ(p.Ratio() * mirrored.Ratio(), 1) << c.Offset;
    EXPECT_DOUBLE_EQ(0.5 * p.Driving * 1, 0.5 * p.Driven * p.Ratio()) << c.Offset;  // belt speed
  }
  static_assert(VariatorAt(30, 5).Ratio() == 35.0 / 25);
}

// A wheel turning at 3 carries a crank (orbit about it at 3), the crank a pin riding on it (orbit
// at the crank's 3 + 0.5), each in turn, so a later member sees the speed set before it; a member
// placed from the origin orbits at 0, and gears outside the array are skipped.
TEST_F(SpeedTest, OrbitWithParentsCarriesEachCentreRoundWithItsParentsSpin) {
  const auto member = [](int Parent, double Orbit, double Relative) {
    GearDat gear = GearReset;
    gear.Parent = Parent;
    gear.OrbitSpeed = Orbit;
    gear.RelativeSpeed = Relative;
    return gear;
  };
  Gears[1] = member(0, 1, 2);
  Gears[2] = member(1, 9, 0.5);
  Gears[3] = member(2, 9, 0);
  Gears[4] = member(0, 9, 0);
  Gears[5] = member(1, 9, 0);
  OrbitWithParents(2, 4);
  EXPECT_EQ(Gears[2].OrbitSpeed, 3);
  EXPECT_EQ(Gears[3].OrbitSpeed, 3.5);
  EXPECT_EQ(Gears[4].OrbitSpeed, 0);
  EXPECT_EQ(Gears[5].OrbitSpeed, 9);   // outside the range
  EXPECT_EQ(Gears[2].RelativeSpeed, 0.5);  // spins are left alone
  OrbitWithParents(MaxGears, MaxGears + 3);
  OrbitWithParents(-2, 0);
  EXPECT_EQ(Gears[1].OrbitSpeed, 1);
}

// [SECTION] Saved angles

class SavedAnglesTest : public CatalogueTest {
 protected:
  static void SetAngles(double Base) {
    for (int k = 1; k <= MaxGears; ++k) {
      Gears[k].OrbitAngle = Base + k;
      Gears[k].SpinAngle = Base - k;
    }
  }
};

TEST_F(SavedAnglesTest, RestoreGivesBackTheSavedRangeOnly) {
  BuildContext ctx;
  SetAngles(100);
  ctx.SaveGearAngles(2, 4);
  SetAngles(500);
  ctx.RestoreGearAngles(2, 4);
  for (int k = 2; k <= 4; ++k) {
    EXPECT_EQ(Gears[k].OrbitAngle, 100.0 + k);
    EXPECT_EQ(Gears[k].SpinAngle, 100.0 - k);
  }
  EXPECT_EQ(Gears[1].OrbitAngle, 501);
  EXPECT_EQ(Gears[5].SpinAngle, 495);
}

TEST_F(SavedAnglesTest, RangesBeyondTheArrayAreCut) {
  BuildContext ctx;
  SetAngles(100);
  ctx.SaveGearAngles(-5, 200);
  SetAngles(500);
  ctx.RestoreGearAngles(0, MaxGears + 1);
  EXPECT_EQ(Gears[1].OrbitAngle, 101);
  EXPECT_EQ(Gears[MaxGears].SpinAngle, 100 - MaxGears);
}

TEST_F(SavedAnglesTest, EmptyRangeDoesNothing) {
  BuildContext ctx;
  SetAngles(100);
  ctx.SaveGearAngles(5, 4);
  ctx.RestoreGearAngles(5, 4);
  EXPECT_EQ(Gears[5].OrbitAngle, 105);
  EXPECT_EQ(ctx.SavedGearAngles[5].Orbit, 0);
}

// [SECTION] Record helpers of the context

class ContextTest : public CatalogueTest {};

TEST_F(ContextTest, AddGearWithoutFieldsIsTheResetRecord) {
  Gears[1].OrbitAngle = 2.5;  // kept, as a rebuild in place keeps it
  BuildContext ctx;
  EXPECT_EQ(ctx.AddGear({}), 1);
  const std::string added = ModelJson();
  Gears[1] = GearReset;
  Gears[1].OrbitAngle = 2.5;
  EXPECT_EQ(added, ModelJson());
}

TEST_F(ContextTest, AddGearWritesTheGivenFieldsIntoTheNextRecord) {
  BuildContext ctx;
  ctx.AddGear({.Name = "1"});
  const int k = ctx.AddGear({.Name = "2", .ToothCount = 30, .Module = 0.5, .Parent = 1, .Distance = 12, .TeethShown = false, .Colours = {0x00FFFF, 0}, .RelativeSpeed = -0.5});
  EXPECT_EQ(k, 2);
  EXPECT_EQ(GearCount, 2);
  EXPECT_EQ(Gears[2].Parent, 1);
  EXPECT_EQ(Gears[2].Module, 0.5);
  EXPECT_EQ(Gears[2].ToothCount, 30);
  EXPECT_EQ(Gears[2].Width, 5.0);  // 10 × Module when not given
  EXPECT_EQ(Gears[2].FillColor, 0x00FFFFu);
  EXPECT_FALSE(Gears[2].TeethShown);
  EXPECT_EQ(Gears[2].RelativeSpeed, -0.5);
}

TEST_F(ContextTest, FullArraysTakeNoMoreRecords) {
  BuildContext ctx;
  for (int k = 1; k <= MaxGears; ++k) ctx.AddGear({.Name = "g"});
  EXPECT_EQ(ctx.AddGear({.Name = "extra"}), 0);
  EXPECT_EQ(ctx.AddGearCopy(1), 0);
  EXPECT_EQ(GearCount, MaxGears);
  EXPECT_EQ(Gears[MaxGears].Name, "g");

  for (int k = 1; k <= MaxCarriers + 3; ++k) ctx.AddCarrier({1, k}).Layer = 1;
  EXPECT_EQ(CarrierCount, MaxCarriers);
  EXPECT_EQ(Carriers[MaxCarriers].GearB, MaxCarriers);
  for (int k = 1; k <= MaxBelts + 1; ++k) ctx.AddBelt({1, 2});
  EXPECT_EQ(BeltCount, MaxBelts);
  for (int k = 1; k <= MaxWolfSymbols + 1; ++k) ctx.AddWolfSymbol();
  EXPECT_EQ(WolfSymbolCount, MaxWolfSymbols);
}

TEST_F(ContextTest, SetGearOutsideTheArrayIsIgnored) {
  BuildContext ctx;
  ctx.SetGear(0, {.Name = "zero"});
  ctx.SetGear(MaxGears + 1, {.Name = "beyond"});
  ctx.SetGear(5, {.Name = "five"});
  EXPECT_EQ(Gears[0].Name, "");
  EXPECT_EQ(Gears[5].Name, "five");
  EXPECT_EQ(GearCount, 0);
}

TEST_F(ContextTest, NewRecordsKeepTheirResetValues) {
  BuildContext ctx;
  CarrierDat& carrier = ctx.AddCarrier({2, 3});
  EXPECT_EQ(carrier.Layer, MaxGears + 1);
  EXPECT_EQ(carrier.LineWidth, 5);
  EXPECT_EQ(ctx.AddBelt({4, 5}).Color, NoColor);
  EXPECT_EQ(ctx.AddHolePitch().PocketRadius2, -1.0);
  EXPECT_EQ(ctx.AddRollerRing().SpokeCount, 4);
  EXPECT_EQ(ctx.AddArm({3}).Gear, 3);
  EXPECT_EQ(ctx.AddWrap().PinColor, 0x000080u);
  EXPECT_EQ(ctx.AddPointRow().Points[1].X, PointOnGearX);
  EXPECT_EQ(HolePitchCount + RollerRingCount + ArmCount + WrapCount + PointRowCount, 5);
}

// A row left at its defaults is the reset record: what the model held before the adder ran.
TEST_F(ContextTest, DefaultRowsAddTheResetRecords) {
  CarrierCount = BeltCount = HolePitchCount = RollerRingCount = ArmCount = WrapCount = 1;
  WolfSymbolCount = 1;
  const std::string reset = ModelJson();
  ResetModel(true);
  BuildContext ctx;
  ctx.AddCarrier({});
  ctx.AddBelt({});
  ctx.AddHolePitch();
  ctx.AddRollerRing();
  ctx.AddArm({});
  ctx.AddWrap();
  ctx.AddWolfSymbol();
  EXPECT_EQ(ModelJson(), reset);
}

TEST_F(ContextTest, RowsFillEveryFieldTheyName) {
  BuildContext ctx;
  ctx.AddRollerRing({.SpokeCount = 6, .BoreRadius = 0.5, .HubRadius = 3, .SpokeWidthHub = 0.3,
                     .SpokeWidthRim = 0, .SpokeAngle = 0.5, .SpokeColor = 0x123456});
  const RollerRingDat& hub = RollerRings[1];
  EXPECT_EQ(hub.SpokeCount, 6);
  EXPECT_EQ(hub.HubRadius, 3);
  EXPECT_EQ(hub.SpokeWidthRim, 0);
  EXPECT_TRUE(hub.HubOutlined);  // not named: the reset value
  EXPECT_EQ(hub.SpokeColor, 0x123456u);
  ctx.AddWolfSymbol({.Orientation = 1, .ShortShaft = 2, .DriveShaft = 2, .FixedShaft = 3,
                     .ShaftNames = {"", "A", "B", "C"}});
  EXPECT_EQ(WolfSymbols[1].FixedShaft, 3);
  EXPECT_EQ(WolfSymbols[1].ShaftNames[3], "C");
  ctx.AddArm({.Gear = 4, .CrankRadius = 2.5, .GuidePoints = {{{}, {1, 2}, {3, 4}}}});
  EXPECT_EQ(Arms[1].Gear, 4);
  EXPECT_EQ(Arms[1].CrankRadius, 2.5);
  EXPECT_EQ(Arms[1].GuidePoints[2].Y, 4);
}

TEST_F(ContextTest, PlanetsSpreadEvenlyFromTheRowsAngle) {
  struct Case {
    PlanetSpread Spread;
    double Start;                  // the row's PositionAngle
    std::vector<double> Angles;    // expected, rad
  };
  const double step = 2 * Pi / 100;
  const Case cases[] = {
      {{.Count = 4}, 0, {0, Pi / 2, Pi, 3 * Pi / 2}},
      {{.Count = 3, .Phase = 0.5}, 0, {Pi / 3, Pi, 5 * Pi / 3}},
      {{.Count = 2}, 0.25, {0.25, Pi + 0.25}},
      // 2π/3 is 33.3 steps: rounded to 33 steps, and 4π/3 to 67.
      {{.Count = 3, .MeshStep = step}, 0, {0, 33 * step, 67 * step}},
  };
  for (const Case& c : cases) {
    ResetModel(true);
    BuildContext ctx;
    const int first =
        ctx.AddPlanets({.Name = "p", .ToothCount = 10, .Distance = 5, .PositionAngle = c.Start},
                       c.Spread);
    EXPECT_EQ(first, 1);
    ASSERT_EQ(GearCount, static_cast<int>(c.Angles.size()));
    for (int k = 1; k <= GearCount; ++k) {
      EXPECT_NEAR(Gears[k].PositionAngle, c.Angles[k - 1], 1e-12) << k;
      EXPECT_EQ(Gears[k].Distance, 5);
      EXPECT_EQ(Gears[k].Name, "p");
    }
  }
}

TEST_F(ContextTest, SetPlanetsFillFixedSlotsWithoutCounting) {
  GearCount = 6;
  Gears[4].SpinAngle = 1.5;  // a running angle, kept as SetGear keeps it
  SetPlanets(4, {.Name = "p", .Distance = 5, .PositionAngle = 0.25}, {.Count = 3, .Phase = 0.5});
  EXPECT_EQ(GearCount, 6);
  EXPECT_EQ(Gears[3].Name, "");
  const double angles[] = {Pi / 3, Pi, 5 * Pi / 3};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(Gears[4 + i].PositionAngle, 0.25 + angles[i], 1e-12) << i;
    EXPECT_EQ(Gears[4 + i].Distance, 5) << i;
    EXPECT_EQ(Gears[4 + i].Name, "p") << i;
  }
  EXPECT_EQ(Gears[4].SpinAngle, 1.5);
  // Slots past the array are left out.
  SetPlanets(MaxGears - 1, {.Name = "q"}, {.Count = 3});
  EXPECT_EQ(Gears[MaxGears - 1].Name, "q");
  EXPECT_EQ(Gears[MaxGears].Name, "q");
}

TEST_F(ContextTest, SpinOffsetsAlongPositionsTurnEachPlanetByItsAngle) {
  BuildContext ctx;
  ctx.AddGear({.Name = "sun", .PositionAngle = 0.3, .SpinOffset = 0.7});
  const int first = ctx.AddPlanets({.Name = "p", .Distance = 5, .PositionAngle = 0.25},
                                   {.Count = 4});
  SpinOffsetsAlongPositions(first, first + 3);
  EXPECT_EQ(Gears[1].SpinOffset, 0.7);  // outside the range: kept
  for (int k = first; k <= first + 3; ++k)
    EXPECT_EQ(Gears[k].SpinOffset, Gears[k].PositionAngle) << k;
  EXPECT_NEAR(Gears[first + 2].SpinOffset, 0.25 + Pi, 1e-12);
  // A range reaching past the array is cut to it.
  Gears[MaxGears].PositionAngle = 2;
  SpinOffsetsAlongPositions(MaxGears, MaxGears + 5);
  SpinOffsetsAlongPositions(-3, 0);
  EXPECT_EQ(Gears[MaxGears].SpinOffset, 2);
}

TEST_F(ContextTest, WithoutTeethHidesTheTeethAndNumbersInTheSecondColour) {
  BuildContext ctx;
  const int k = ctx.AddGear(WithoutTeeth(
      {.Name = "d", .ToothCount = 40, .BodyRadius = 12, .Colours = {0x0000FF, 0x800080}}));
  EXPECT_FALSE(Gears[k].TeethShown);
  EXPECT_EQ(Gears[k].NumberColor, 0x800080u);
  EXPECT_EQ(Gears[k].FillColor, 0x0000FFu);  // everything else as the row gives it
  EXPECT_EQ(Gears[k].ToothCount, 40);
  EXPECT_EQ(Gears[k].BodyRadius, 12);
  EXPECT_EQ(Gears[k].Name, "d");
}

TEST_F(ContextTest, CarrierPatternsJoinTheGivenCentres) {
  BuildContext ctx;
  ctx.AddCarrierRing(2, 4, {.Layer = 1, .Color = 0x00FF00});
  ctx.AddCarrierStar(1, 5, 6);
  ctx.AddJoints(7, 7, {.EndMask = 2});
  ctx.AddCarrierRing(9, 9);  // one planet: a carrier to itself
  const std::vector<std::pair<int, int>> expected{{2, 3}, {3, 4}, {4, 2}, {1, 5},
                                                  {1, 6}, {7, 7}, {9, 9}};
  ASSERT_EQ(CarrierCount, static_cast<int>(expected.size()));
  for (int c = 1; c <= CarrierCount; ++c) {
    EXPECT_EQ(Carriers[c].GearA, expected[c - 1].first) << c;
    EXPECT_EQ(Carriers[c].GearB, expected[c - 1].second) << c;
  }
  EXPECT_EQ(Carriers[3].Layer, 1);
  EXPECT_EQ(Carriers[3].Color, 0x00FF00u);
  EXPECT_EQ(Carriers[4].Layer, MaxGears + 1);
  EXPECT_EQ(Carriers[6].EndMask, 2);
}

TEST_F(ContextTest, CarrierLinksJoinEachMemberToItsCounterpart) {
  BuildContext ctx;
  ctx.AddCarrierLinks(2, 4, 3, {.Layer = 2, .EndMask = 1});
  ctx.AddCarrierLinks(6, 5, 1);  // an empty range adds nothing
  const std::vector<std::pair<int, int>> expected{{2, 5}, {3, 6}, {4, 7}};
  ASSERT_EQ(CarrierCount, static_cast<int>(expected.size()));
  for (int c = 1; c <= CarrierCount; ++c) {
    EXPECT_EQ(Carriers[c].GearA, expected[c - 1].first) << c;
    EXPECT_EQ(Carriers[c].GearB, expected[c - 1].second) << c;
    EXPECT_EQ(Carriers[c].Layer, 2) << c;
    EXPECT_EQ(Carriers[c].EndMask, 1) << c;
  }
}

TEST_F(ContextTest, JointsOverEachAreDrawnRightAfterTheirOwnMember) {
  BuildContext ctx;
  ctx.AddJointsOverEach(7, 9, {.GearA = 1, .GearB = 2, .Layer = 1, .EndMask = 1});
  ctx.AddJointsOverEach(5, 4);  // an empty range adds nothing
  ASSERT_EQ(CarrierCount, 3);
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(Carriers[c].GearA, 6 + c) << c;
    EXPECT_EQ(Carriers[c].GearB, 6 + c) << c;
    EXPECT_EQ(Carriers[c].Layer, 7 + c) << c;  // the style's layer gives way
    EXPECT_EQ(Carriers[c].EndMask, 1) << c;
  }
}

TEST_F(ContextTest, SpeedTablesSetRangesAndKeepOrbitsUnlessGiven) {
  BuildContext ctx;
  for (int k = 1; k <= 6; ++k) ctx.AddGear({.Name = "g"});
  SetOrbitSpeedOfAll(2);
  SetSpeeds({{1, 1, -1}, {2, 4, 3, 0.5}, {6, 9, 7}});
  const double orbits[] = {2, 0.5, 0.5, 0.5, 2, 2};
  const double relatives[] = {-1, 3, 3, 3, 0, 7};
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(Gears[k].OrbitSpeed, orbits[k - 1]) << k;
    EXPECT_EQ(Gears[k].RelativeSpeed, relatives[k - 1]) << k;
  }
  EXPECT_EQ(Gears[7].RelativeSpeed, 7);  // a range past the count still writes its records
  SetSpeeds({{0, MaxGears + 5, 1}});      // but never outside the array
  EXPECT_EQ(Gears[MaxGears].RelativeSpeed, 1);
}

TEST_F(ContextTest, AddendumOfAllReachesTheCountedGearsOnly) {
  BuildContext ctx;
  ctx.AddGear({.Name = "a", .AddendumFactor = 0.8});
  ctx.AddGear({.Name = "b"});
  SetAddendumFactorOfAll(0.6);
  EXPECT_EQ(Gears[1].AddendumFactor, 0.6);
  EXPECT_EQ(Gears[2].AddendumFactor, 0.6);
  EXPECT_EQ(Gears[3].AddendumFactor, 1.0);
}

TEST_F(ContextTest, ZeroingOrbitAndSpinKeepsOffsetsAndUncountedGears) {
  BuildContext ctx;
  ctx.AddGear({.Name = "a", .SpinOffset = 0.7});
  ctx.AddGear({.Name = "b"});
  for (const int k : {1, 2, 3}) Gears[k].OrbitAngle = Gears[k].SpinAngle = 0.25 * k;
  ZeroOrbitAndSpinAngles();
  for (const int k : {1, 2}) {
    EXPECT_EQ(Gears[k].OrbitAngle, 0) << k;
    EXPECT_EQ(Gears[k].SpinAngle, 0) << k;
  }
  EXPECT_EQ(Gears[1].SpinOffset, 0.7);  // the drawn phase stays
  EXPECT_EQ(Gears[3].SpinAngle, 0.75);  // beyond the count
}

TEST_F(ContextTest, ExchangeKeepsEachSlotsAngles) {
  BuildContext ctx;
  ctx.AddGear({.Name = "a"});
  ctx.AddGear({.Name = "b"});
  Gears[1].SpinAngle = 1;
  Gears[2].SpinAngle = 2;
  ExchangeGearsKeepingAngles(1, 2);
  EXPECT_EQ(Gears[1].Name, "b");
  EXPECT_EQ(Gears[1].SpinAngle, 1);
  EXPECT_EQ(Gears[2].Name, "a");
  EXPECT_EQ(Gears[2].SpinAngle, 2);
  ExchangeGearsKeepingAngles(0, 2);  // out of range: nothing
  EXPECT_EQ(Gears[2].Name, "a");
}

// Five members: a sun, a planet on it, a tool on the planet, a belt pulley and a frame point. After
// the reversal each reference still names the same member, 0 still names none, and each slot
// keeps the running angles it had.
TEST_F(ContextTest, ReversedMembersKeepTheirReferences) {
  BuildContext ctx;
  ctx.AddGear({.Name = "sun", .Partner = 4});
  ctx.AddGear({.Name = "planet", .Parent = 1, .Distance = 20});
  ctx.AddGear({.Name = "tool", .Parent = 2, .CouplingDriver = 2});
  ctx.AddGear({.Name = "pulley", .ModulationGear = -201});
  ctx.AddGear({.Name = "frame", .ModulationGear = 2});
  for (int k = 1; k <= 5; ++k) Gears[k].SpinAngle = 0.1 * k;
  ctx.AddCarrier({1, 2});
  ctx.AddCarrier({0, 3});
  ctx.AddBelt({.GearA = 4, .GearB = 1});
  ctx.AddArm({.Gear = 2, .RodGear = 5});
  ctx.AddWrap({.GuideGear = 1, .PinGear = 3});
  PointRowDat& row = ctx.AddPointRow();
  row.Count = 2;
  row.PointGear[1] = 2;
  row.PointGear[2] = 0;
  Gears[6].Name = "beyond the count";

  ReverseGearOrder();

  const auto at = [](const std::string& Name) {
    for (int k = 1; k <= GearCount; ++k)
      if (Gears[k].Name == Name) return k;
    return -1;
  };
  EXPECT_EQ(at("frame"), 1);
  EXPECT_EQ(at("tool"), 3);  // the middle member stays
  EXPECT_EQ(at("sun"), 5);
  EXPECT_EQ(Gears[6].Name, "beyond the count");
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(Gears[k].SpinAngle, 0.1 * k) << k;
  EXPECT_EQ(Gears[at("sun")].Partner, at("pulley"));
  EXPECT_EQ(Gears[at("sun")].Parent, 0);
  EXPECT_EQ(Gears[at("planet")].Parent, at("sun"));
  EXPECT_EQ(Gears[at("tool")].Parent, at("planet"));
  EXPECT_EQ(Gears[at("tool")].CouplingDriver, at("planet"));
  EXPECT_EQ(Gears[at("pulley")].ModulationGear, -201);
  EXPECT_EQ(Gears[at("frame")].ModulationGear, at("planet"));
  EXPECT_EQ(Carriers[1].GearA, at("sun"));
  EXPECT_EQ(Carriers[1].GearB, at("planet"));
  EXPECT_EQ(Carriers[2].GearA, 0);
  EXPECT_EQ(Carriers[2].GearB, at("tool"));
  EXPECT_EQ(Belts[1].GearA, at("pulley"));
  EXPECT_EQ(Belts[1].GearB, at("sun"));
  EXPECT_EQ(Arms[1].Gear, at("planet"));
  EXPECT_EQ(Arms[1].RodGear, at("frame"));
  EXPECT_EQ(Arms[1].GuideGear, 0);
  EXPECT_EQ(Wraps[1].GuideGear, at("sun"));
  EXPECT_EQ(Wraps[1].PinGear, at("tool"));
  EXPECT_EQ(PointRows[1].PointGear[1], at("planet"));
  EXPECT_EQ(PointRows[1].PointGear[2], 0);
}

TEST_F(ContextTest, CopiesTakeSpeedsOrWholeRecords) {
  BuildContext ctx;
  const int a = ctx.AddGear({.Name = "a", .OrbitSpeed = 1, .RelativeSpeed = 2, .OrbitCouplingGain = 3, .SpinCouplingGain = 4, .CouplingDriver = 5});
  Gears[a].SpinAngle = 0.5;
  const int b = ctx.AddGear({.Name = "b", .ToothCount = 40});
  ctx.CopySpeeds(b, a);
  EXPECT_EQ(Gears[b].OrbitSpeed, 1);
  EXPECT_EQ(Gears[b].RelativeSpeed, 2);
  EXPECT_EQ(Gears[b].OrbitCouplingGain, 3);
  EXPECT_EQ(Gears[b].SpinCouplingGain, 4);
  EXPECT_EQ(Gears[b].CouplingDriver, 5);
  EXPECT_EQ(Gears[b].Name, "b");
  EXPECT_EQ(Gears[b].ToothCount, 40);

  Gears[3].SpinAngle = 0.25;  // the running angle of whatever member had slot 3
  const int c = ctx.AddGearCopy(a);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(Gears[c].Name, "a");
  EXPECT_EQ(Gears[c].SpinAngle, 0.25);
}

TEST_F(ContextTest, UseSliderSetsTheRangeOnlyWithReset) {
  Form.TrackBar = {0, 100, 50, 0};
  BuildContext fresh;
  fresh.Reset = true;
  EXPECT_EQ(fresh.UseSlider(10), 10);
  EXPECT_EQ(Form.TrackBar.Max, 10);
  EXPECT_TRUE(TrackBarUsed);

  Form.TrackBar = {0, 100, 50, 0};
  TrackBarUsed = false;
  BuildContext inPlace;
  inPlace.Reset = false;
  EXPECT_EQ(inPlace.UseSlider(10), 50);
  EXPECT_EQ(inPlace.P, 50);
  EXPECT_EQ(Form.TrackBar.Max, 100);
  EXPECT_TRUE(TrackBarUsed);
}

TEST_F(ContextTest, UseSliderWithinKeepsALeftoverPositionInsideTheOwnRange) {
  struct Case { int Min, Max, Position, Expected; };
  const Case cases[] = {{0, 100, 50, 10}, {-20, 20, -5, 0}, {0, 100, 7, 7}};
  for (const auto& c : cases) {
    Form.TrackBar = {c.Min, c.Max, c.Position, 0};
    BuildContext inPlace;
    inPlace.Reset = false;
    EXPECT_EQ(inPlace.UseSliderWithin(10), c.Expected) << c.Position;
    EXPECT_EQ(inPlace.P, c.Expected) << c.Position;
    EXPECT_EQ(Form.TrackBar.Position, c.Position);  // the slider itself is left alone
  }
}

TEST_F(ContextTest, SetSliderPositionMovesTheSliderWithinItsRange) {
  struct Case { int Min, Max, Value, Expected; };
  const Case cases[] = {{0, 20, 0, 0}, {0, 20, 7, 7}, {0, 20, 25, 20}, {5, 20, 0, 5}};
  for (const auto& c : cases) {
    Form.TrackBar = {c.Min, c.Max, 12, 0};
    BuildContext ctx;
    ctx.SetSliderPosition(c.Value);
    EXPECT_EQ(Form.TrackBar.Position, c.Expected) << c.Value;
    EXPECT_EQ(ctx.ReadSlider(), c.Expected) << c.Value;
  }
  MainForm = nullptr;  // without a window there is nothing to move
  BuildContext ctx;
  ctx.SetSliderPosition(7);
  EXPECT_EQ(ctx.ReadSlider(), 0);
}

// A new choice puts the slider at the definition's own start whatever the last example left; a
// rebuild in place leaves the slider alone and reads it within the definition's range.
TEST_F(ContextTest, UseSliderFromStartsOnANewChoiceAndKeepsARebuildWithinRange) {
  struct Case { bool Reset; int Min, Max, Position; int Read, Slider, SliderMax; };
  const Case cases[] = {
      {true, 0, 20, 13, 2, 2, 10},    // new choice: range 0..10, position 2
      {true, 5, 50, 40, 2, 2, 10},    // a range that excludes the start is replaced first
      {false, 0, 10, 7, 7, 7, 10},    // in place: read as it stands
      {false, 0, 100, 60, 10, 60, 100},  // a leftover position beyond the range reads as Max
      {false, -20, 20, -5, 0, -5, 20},   // and one below it as 0
  };
  for (const auto& c : cases) {
    Form.TrackBar = {c.Min, c.Max, c.Position, 0};
    TrackBarUsed = false;
    BuildContext ctx;
    ctx.Reset = c.Reset;
    EXPECT_EQ(ctx.UseSliderFrom(10, 2), c.Read) << c.Reset << " " << c.Position;
    EXPECT_EQ(ctx.P, c.Read) << c.Position;
    EXPECT_EQ(Form.TrackBar.Position, c.Slider) << c.Position;
    EXPECT_EQ(Form.TrackBar.Max, c.SliderMax) << c.Position;
    EXPECT_TRUE(TrackBarUsed) << c.Position;
  }
}

// The range is written with Reset off too, which brings a leftover position into it.
TEST_F(ContextTest, UseSliderRangeAlwaysSetsTheRangeOnEveryBuild) {
  struct Case { bool Reset; int Position, Expected; };
  const Case cases[] = {{true, 3, 3}, {false, 3, 3}, {false, 20, 6}, {true, 20, 6}};
  for (const auto& c : cases) {
    Form.TrackBar = {0, 20, c.Position, 0};
    BuildContext ctx;
    ctx.Reset = c.Reset;
    EXPECT_EQ(ctx.UseSliderRangeAlways(0, 6), c.Expected) << c.Position;
    EXPECT_EQ(ctx.P, c.Expected) << c.Position;
    EXPECT_EQ(Form.TrackBar.Min, 0) << c.Position;
    EXPECT_EQ(Form.TrackBar.Max, 6) << c.Position;
    EXPECT_TRUE(TrackBarUsed);
  }
}

// The fraction follows whatever range the slider has, leaves the range alone, and never
// divides by a span of zero.
TEST_F(ContextTest, SliderFractionReadsWhereThePositionStandsInTheRange) {
  struct Case { int Min, Max, Position; double Expected; };
  const Case cases[] = {{0, 20, 0, 0}, {0, 20, 5, 0.25}, {0, 20, 20, 1}, {10, 14, 13, 0.75},
                        {-4, 4, 0, 0.5}, {5, 5, 5, 0}, {0, 10, 15, 1}};
  for (const auto& c : cases) {
    Form.TrackBar = {c.Min, c.Max, c.Position, 0};
    TrackBarUsed = false;
    BuildContext ctx;
    ctx.Reset = true;
    EXPECT_EQ(ctx.SliderFraction(), c.Expected) << c.Min << ".." << c.Max << " at " << c.Position;
    EXPECT_EQ(ctx.P, c.Position);
    EXPECT_EQ(Form.TrackBar.Min, c.Min);
    EXPECT_EQ(Form.TrackBar.Max, c.Max);
    EXPECT_TRUE(TrackBarUsed);
  }
  MainForm = nullptr;
  BuildContext ctx;
  EXPECT_EQ(ctx.SliderFraction(), 0);
}

// The move is measured from the position the previous build left in Tag, which then holds the
// new position; a new choice starts at 0 without a move, and a Max of 0 never divides.
TEST_F(ContextTest, SliderMoveSinceLastBuildMeasuresFromTheTag) {
  struct Case { bool Reset; int Min, Max, Position, Tag; double Move; int Slider, NewTag; };
  const Case cases[] = {
      {true, 0, 20, 13, 13, 0, 0, 0},       // new choice: back to 0, nothing moves
      {true, 5, 20, 13, 7, 0, 5, 5},        // 0 lies outside the range: the slider stops at Min
      {false, 0, 20, 15, 5, 0.5, 15, 15},   // moved on by half the range
      {false, 0, 20, 0, 20, -1, 0, 0},      // back over the whole range
      {false, 0, 20, 8, 8, 0, 8, 8},        // rebuilt without a move (a language switch)
      {false, 0, 40, 10, 0, 0.25, 10, 10},  // a share of Max, whatever the range
      {false, -3, 0, -3, 0, 0, -3, -3},     // Max 0: no share to take
  };
  for (const auto& c : cases) {
    Form.TrackBar = {c.Min, c.Max, c.Position, c.Tag};
    TrackBarUsed = false;
    BuildContext ctx;
    ctx.Reset = c.Reset;
    const double move = ctx.SliderMoveSinceLastBuild();
    const std::string at = std::to_string(c.Position) + " after " + std::to_string(c.Tag);
    EXPECT_EQ(move, c.Move) << at;
    EXPECT_EQ(ctx.P, c.Slider) << at;
    EXPECT_EQ(Form.TrackBar.Position, c.Slider) << at;
    EXPECT_EQ(Form.TrackBar.Tag, c.NewTag) << at;
    EXPECT_TRUE(TrackBarUsed) << at;
  }
  MainForm = nullptr;
  BuildContext ctx;
  EXPECT_EQ(ctx.SliderMoveSinceLastBuild(), 0);
}

TEST_F(ContextTest, GuideBetweenPutsTheReferencePointsAtTheMiddle) {
  const auto guide = GuideBetween({113.5, 0}, {61.5, -4});
  EXPECT_EQ(guide[1].X, 113.5);
  EXPECT_EQ(guide[1].Y, 0);
  EXPECT_EQ(guide[2].X, 61.5);
  EXPECT_EQ(guide[2].Y, -4);
  for (const int k : {3, 4}) {
    EXPECT_EQ(guide[k].X, 87.5) << k;
    EXPECT_EQ(guide[k].Y, -2) << k;
  }
}

TEST_F(ContextTest, SliderWithoutAMainWindowReadsZero) {
  MainForm = nullptr;
  BuildContext ctx;
  EXPECT_EQ(ctx.UseSlider(10), 0);
}

// A body above the pitch circle makes internal teeth. With both gears shifted by one module the
// planet inside meets the ring only where the mesh search counts the ring internal; as an
// external gear the ring's working circle would lie elsewhere.
TEST_F(ContextTest, BodyAbovePitchGivesARingWithInternalTeeth) {
  EXPECT_EQ(BodyAbovePitch(0.5, 68, 3), 18.5);
  EXPECT_EQ(BodyAbovePitch(2, 30, -1), BodyBelowPitch(2, 30, 1));
  for (const bool above : {false, true}) {  // the ring's mesh last, for the check below
    ResetModel(true);
    BuildContext ctx;
    const double body = above ? BodyAbovePitch(0.5, 60, 2) : BodyBelowPitch(0.5, 60, 2);
    ctx.AddGear({.Name = "H", .ToothCount = 60, .Module = 0.5, .ProfileShift = 1, .BodyRadius = body});
    ctx.AddGear({.Name = "P", .ToothCount = 20, .Module = 0.5, .Distance = 10, .PositionAngle = 1, .ProfileShift = 1});
    FindMeshes();
    EXPECT_EQ(MeshCount, above ? 1 : 0) << (above ? "above" : "below");
  }
  EXPECT_NEAR(Meshes[1][1].WorkingRadius, 15, 1e-12);  // split by the tooth numbers
  EXPECT_NEAR(Meshes[1][2].WorkingRadius, 5, 1e-12);
}

// [SECTION] Guide points

// A guide along direction 0 turned by a is the guide along direction a: the turn goes the way of
// the model's polar angles, the way the drawing turns a guide with its guide gear.
TEST(GuideTest, TurnGuidePointsTurnsTheWayOfThePolarAngle) {
  for (const double a : {0.0, 0.3, Pi / 2, Pi, 4.0, -1.0}) {
    const std::array<FloatPoint, 5> turned = TurnGuidePoints(GuideAlong(10, 30, 0), a);
    const std::array<FloatPoint, 5> expected = GuideAlong(10, 30, a);
    for (int k = 1; k <= 4; ++k) {
      EXPECT_NEAR(turned[k].X, expected[k].X, 1e-12) << a << " point " << k;
      EXPECT_NEAR(turned[k].Y, expected[k].Y, 1e-12) << a << " point " << k;
    }
  }
}

TEST(GuideTest, TurnGuidePointsKeepsDistancesAndLeavesSlotZero) {
  const std::array<FloatPoint, 5> points{{{7, 7}, {3, 4}, {-5, 12}, {0, -2}, {1, 0}}};
  const double a = 1.1;
  const std::array<FloatPoint, 5> turned = TurnGuidePoints(points, a);
  EXPECT_EQ(turned[0].X, 7);  // slot 0 is no guide point
  EXPECT_EQ(turned[0].Y, 7);
  for (int k = 1; k <= 4; ++k) {
    const FloatPoint p = points[k], q = turned[k];
    EXPECT_NEAR(std::hypot(q.X, q.Y), std::hypot(p.X, p.Y), 1e-12) << k;
    EXPECT_NEAR(std::remainder(std::atan2(q.X, q.Y) - std::atan2(p.X, p.Y) - a, 2 * Pi), 0,
                1e-12)
        << k;
  }
}

// Spokes as wide at a hub of another radius: the arc a spoke covers at its hub stays the same.
TEST(SpokeWidthTest, SpokesOfEveryHubAreEquallyWide) {
  constexpr double degree = Pi / 180;
  struct Case {
    double Radius, Width, Hub;
  };
  for (const Case& c : {Case{4, 50 * degree, 8}, Case{8, 30 * degree, 24}, Case{3, 40 * degree, 3},
                        Case{3, 40 * degree, 14.5}}) {
    const double width = SpokeWidthLike(c.Radius, c.Width, c.Hub);
    EXPECT_DOUBLE_EQ(width * c.Hub, c.Width * c.Radius) << c.Hub;
  }
  static_assert(SpokeWidthLike(4, 0.5, 8) == 0.25);  // twice the hub, half the angle
}

TEST_F(ContextTest, GroupCopyRenumbersReferencesAndMovesTheRootsOnly) {
  BuildContext ctx;
  ctx.AddGear({.Name = "frame"});  // outside the group: the copy starts at gear 5
  const int root = ctx.AddGear({.Name = "root", .Distance = 3, .PositionAngle = Pi / 2});
  ctx.AddGear({.Name = "arm", .Parent = 2, .Distance = 4, .PositionAngle = 1, .Partner = 2,
               .SpinCouplingGain = 0.5, .CouplingDriver = 2});
  ctx.AddGear({.Name = "pin", .Parent = 3, .Distance = 2});
  Gears[6].SpinAngle = 0.25;  // the running angle of whatever member had slot 6

  EXPECT_EQ(ctx.AddGroupCopy(root, 4, -1, 10), 5);
  ASSERT_EQ(GearCount, 7);
  EXPECT_EQ(Gears[5].Name, "root");
  EXPECT_EQ(Gears[5].Parent, 0);
  EXPECT_NEAR(Gears[5].Distance * std::sin(Gears[5].PositionAngle), 13, 1e-12);  // 3 + 10
  EXPECT_NEAR(Gears[5].Distance * std::cos(Gears[5].PositionAngle), -1, 1e-12);
  EXPECT_EQ(Gears[6].Parent, 5);
  EXPECT_EQ(Gears[6].Partner, 5);
  EXPECT_EQ(Gears[6].Distance, 4);  // placed from its parent: not moved
  EXPECT_EQ(Gears[6].PositionAngle, 1);
  EXPECT_EQ(Gears[6].CouplingDriver, 2);  // coupled to the first copy's driver still
  EXPECT_EQ(Gears[6].SpinCouplingGain, 0.5);
  EXPECT_EQ(Gears[6].SpinAngle, 0.25);
  EXPECT_EQ(Gears[7].Parent, 6);
  EXPECT_EQ(Gears[7].Partner, 0);

  GearCount = MaxGears - 1;  // room for one copy only
  EXPECT_EQ(ctx.AddGroupCopy(2, 4, 0, 0), MaxGears);
  EXPECT_EQ(GearCount, MaxGears);
  EXPECT_EQ(ctx.AddGroupCopy(2, 4, 0, 0), 0);
  EXPECT_EQ(ctx.AddGroupCopy(4, 2, 0, 0), 0);  // an empty group
  EXPECT_EQ(GearCount, MaxGears);
}

// [SECTION] Pens

TEST_F(ContextTest, PenStartsFromItsGearsTurnAndTurnsWithIt) {
  BuildContext ctx;
  ctx.AddGear({.Name = "1", .ToothCount = 60, .OrbitSpeed = 1, .RelativeSpeed = -1});
  const int g = ctx.AddGear({.Name = "2", .ToothCount = 30, .Distance = 45, .SpinOffset = 0.5,
                             .OrbitSpeed = 1, .RelativeSpeed = 2});
  Gears[g].SpinAngle = 0.25;  // where the animation has turned the gear
  const int pen = ctx.AddGear({});
  Gears[pen].OrbitAngle = 1.5;  // a stale running angle of the slot's last user
  GearCount = pen - 1;
  EXPECT_EQ(AddPen(ctx, {.On = g, .Radius = 10, .Angle = 1, .Curve = 3, .Color = 0xFFFF00}), pen);
  const int fixed = AddPen(ctx, {.On = g, .Radius = 5, .Angle = 1, .Curve = 4, .Color = 0x800000,
                                 .OrbitAngle = -Pi / 2, .FromSpin = false});

  EXPECT_EQ(Gears[pen].Parent, g);
  EXPECT_DOUBLE_EQ(Gears[pen].PositionAngle, 0.5 + 0.25 + 1);
  EXPECT_EQ(Gears[pen].OrbitAngle, 0);  // the start is all in PositionAngle
  EXPECT_EQ(Gears[pen].TracedCurve, 3);
  EXPECT_FALSE(Gears[pen].TeethShown);
  EXPECT_TRUE(Gears[pen].Name.empty());
  EXPECT_EQ(Curves[3].Color, 0xFFFF00u);
  EXPECT_EQ(Gears[fixed].PositionAngle, 1);
  EXPECT_EQ(Gears[fixed].OrbitAngle, -Pi / 2);
  EXPECT_EQ(Curves[4].Color, 0x800000u);

  TurnPensWithGears();
  EXPECT_EQ(Gears[pen].OrbitSpeed, 3);  // the gear's own spin: 1 + 2
  EXPECT_EQ(Gears[fixed].OrbitSpeed, 3);
  EXPECT_EQ(Gears[g].OrbitSpeed, 1);  // gears without a curve keep theirs
}

// A carrier turning at the origin takes a member 30 out (tips 10 + 1) and, on that one, a member
// 10 further with a body of 4: their circuits reach 41 and 44. A standing member farther out is in
// the view already and does not count.
TEST_F(ContextTest, FrameAroundCircuitsReachesTheFarthestMovingMember) {
  BuildContext ctx;
  ctx.AddGear({.Name = "1", .ToothCount = 40});
  ctx.AddGear({.Name = "2", .ToothCount = 20, .Distance = 30, .PositionAngle = 1, .OrbitSpeed = 1});
  ctx.AddGear({.Name = "3", .ToothCount = 4, .Parent = 2, .Distance = 10, .PositionAngle = 1,
               .BodyRadius = 4, .TeethShown = false});
  ctx.AddGear({.Name = "4", .ToothCount = 20, .Distance = 100});
  EXPECT_DOUBLE_EQ(FrameAroundCircuits().BodyRadius, 44);
  // Hung on a standing arm 40 out, the circuits lie about the arm's end: 40 + 44.
  ctx.AddGear({.Name = "arm", .Distance = 40, .PositionAngle = 1, .TeethShown = false});
  Gears[2].Parent = 5;
  const GearRow frame = FrameAroundCircuits();
  EXPECT_DOUBLE_EQ(frame.BodyRadius, 84);
  EXPECT_DOUBLE_EQ(0.5 * frame.ToothCount + 1, 84);
  EXPECT_EQ(frame.Colours.Fill, 0u);
  EXPECT_FALSE(frame.TeethShown);
}

TEST_F(ContextTest, PenOnAFullArrayIsDropped) {
  BuildContext ctx;
  for (int k = 1; k <= MaxGears; ++k) ctx.AddGear({.Name = "g"});
  Curves[2].Color = 0x123456;
  EXPECT_EQ(AddPen(ctx, {.On = 1, .Radius = 1, .Curve = 2, .Color = 0xFFFFFF}), 0);
  EXPECT_EQ(Curves[2].Color, 0x123456u);
}

TEST_F(ContextTest, PenInAFixedSlotLeavesTheCountAndLaterSlotsAlone) {
  BuildContext ctx;
  GearCount = 6;  // slots fixed first, filled out of order
  ctx.SetGear(6, {.Name = "6", .ToothCount = 40, .Distance = 30, .SpinOffset = 0.5,
                  .OrbitSpeed = -1, .RelativeSpeed = 2});
  Gears[6].SpinAngle = 0.25;
  Gears[2].OrbitAngle = 1.5;  // a stale running angle
  Gears[2].Name = "stale";
  SetPen(ctx, 2, {.On = 6, .Radius = 12, .Angle = Pi, .Curve = 5, .Color = 0x800000,
                  .Plane = 1, .OrbitAngle = -Pi / 2});
  EXPECT_EQ(GearCount, 6);
  EXPECT_EQ(Gears[2].Parent, 6);
  EXPECT_EQ(Gears[2].Distance, 12);
  EXPECT_DOUBLE_EQ(Gears[2].PositionAngle, 0.5 + 0.25 + Pi);
  EXPECT_EQ(Gears[2].OrbitAngle, -Pi / 2);
  EXPECT_EQ(Gears[2].Plane, 1);
  EXPECT_EQ(Gears[2].TracedCurve, 5);
  EXPECT_TRUE(Gears[2].Name.empty());
  EXPECT_FALSE(Gears[2].TeethShown);
  EXPECT_EQ(Curves[5].Color, 0x800000u);
  TurnPensWithGears();
  EXPECT_EQ(Gears[2].OrbitSpeed, 1);  // gear 6's spin: −1 + 2

  Curves[1].Color = 0x123456;
  SetPen(ctx, MaxGears + 1, {.On = 6, .Radius = 1, .Curve = 1, .Color = 0xFFFFFF});
  SetPen(ctx, 0, {.On = 6, .Radius = 1, .Curve = 1, .Color = 0xFFFFFF});
  EXPECT_EQ(Curves[1].Color, 0x123456u);  // a slot outside the array writes nothing
  EXPECT_EQ(GearCount, 6);
}

TEST(FrameMember, IsHiddenAndSpansItsTeeth) {
  const GearRow frame = FrameMember(100, "1");
  EXPECT_EQ(frame.Name, "1");
  EXPECT_EQ(frame.BodyRadius, 51);  // half the teeth and one module beyond the pitch circle
  EXPECT_EQ(frame.Colours.Fill, 0u);
  EXPECT_EQ(frame.Colours.Second, 0u);
  EXPECT_FALSE(frame.TeethShown);
  EXPECT_EQ(frame.Distance, 0);
}

// Each roller gets a pin on its axle: a nameless fifth-size copy in plane 1 with its tooth number
// in its second colour; a full array takes the pins that fit.
TEST_F(ContextTest, RollerPinsAreSmallNamelessCopiesOnTheRollersAxles) {
  BuildContext ctx;
  ctx.AddGear({.Name = "cam"});
  const int rollers = ctx.AddPlanets({.Name = "Ro", .ToothCount = 5, .Module = 2,
                                      .Distance = 30, .ProfileShift = 3, .ModulationGear = 1,
                                      .TeethShown = false, .Colours = {0xFF0000, 0xFFFF00},
                                      .RelativeSpeed = -4},
                                     {.Count = 3});
  Gears[5].SpinAngle = 0.25;  // the running angle of whatever member had slot 5
  EXPECT_EQ(AddRollerPins(ctx, rollers, 3), 5);
  ASSERT_EQ(GearCount, 7);
  for (int k = 0; k < 3; ++k) {
    const GearDat& pin = Gears[5 + k];
    const GearDat& roller = Gears[rollers + k];
    EXPECT_EQ(pin.Name, "") << k;
    EXPECT_DOUBLE_EQ(pin.Module, 0.4) << k;
    EXPECT_DOUBLE_EQ(pin.ProfileShift, 0.6) << k;
    EXPECT_DOUBLE_EQ(pin.Width, 0.4) << k;
    EXPECT_EQ(pin.Plane, 1) << k;
    EXPECT_EQ(pin.NumberColor, 0xFFFF00u) << k;
    EXPECT_EQ(pin.Distance, roller.Distance) << k;
    EXPECT_EQ(pin.PositionAngle, roller.PositionAngle) << k;
    EXPECT_EQ(pin.ModulationGear, 1) << k;  // its centre follows the cam as the roller's does
    EXPECT_EQ(pin.RelativeSpeed, -4) << k;
  }
  EXPECT_EQ(Gears[5].SpinAngle, 0.25);
  GearCount = MaxGears - 1;
  EXPECT_EQ(AddRollerPins(ctx, rollers, 3), MaxGears);
  EXPECT_EQ(AddRollerPins(ctx, rollers, 3), 0);
  EXPECT_EQ(AddRollerPins(ctx, rollers, 0), 0);
}

TEST_F(ContextTest, MemberStartingFromRestCarriesItsPensFromThere) {
  BuildContext ctx;
  const int g = ctx.AddGear({.Name = "2", .Distance = 30, .SpinOffset = 0.5});
  const int other = ctx.AddGear({.Name = "3"});
  for (const int k : {g, other}) Gears[k].OrbitAngle = Gears[k].SpinAngle = 1.25;  // turned on
  StartFromRest(g, false);
  EXPECT_EQ(Gears[g].OrbitAngle, 0);
  EXPECT_EQ(Gears[g].SpinAngle, 1.25);  // only the orbit restarts
  StartFromRest(g);
  EXPECT_EQ(Gears[g].SpinAngle, 0);
  EXPECT_EQ(Gears[other].OrbitAngle, 1.25);  // no other member moves
  EXPECT_EQ(Gears[other].SpinAngle, 1.25);
  const int pen = AddPen(ctx, {.On = g, .Radius = 5, .Curve = 1, .Color = 0xFFFFFF});
  EXPECT_EQ(Gears[pen].PositionAngle, 0.5);  // the offset alone: the turn at rest
  StartFromRest(0);
  StartFromRest(MaxGears + 1);  // outside the array: nothing to do
}

}  // namespace
}  // namespace tavrix::test::BuilderRoutinesTestFile
