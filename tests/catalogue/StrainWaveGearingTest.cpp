// Strain-wave gearing: the harmonic drive (150), the elliptical-gear wave generator and four wave
// gear trains (155) and the micro harmonic drive (160): counts, held members, the speeds that keep
// the flexspline's teeth in the circular spline's spaces on the major axis, rebuilds in place, and
// the drawn profiles staying in contact without overlapping over a turn of the input.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "ProfileContact.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "foundation/Angles.h"
#include "model/Animation.h"
#include "model/plv_calc.h"

namespace tavrix::test::StrainWaveGearingTestFile {
namespace {

class StrainWaveGearingTest : public CatalogueTest {};

// [SECTION] Members, texts and held members

struct VariantCase {
  int Id, Variant;
  int Gears, Carriers, RollerRings, HolePitches;
  const char* Key;
  double Scale;  // SpeedScale
  int Held;      // the member that stands still
  int Driver;    // the member whose spin drives the wave
  int Flex;      // the flexible toothed member
  int Rigid;     // the rigid toothed member it meshes with
};

const VariantCase kVariants[] = {
    {150, 1, 31, 0, 0, 0, "Harmonic_Drive", 5, 31, 1, 30, 31},
    {150, 2, 31, 0, 0, 0, "Harmonic_Drive", 5, 30, 1, 30, 31},
    {150, 3, 37, 3, 2, 0, "Harmonic_Drive", 2, 31, 1, 30, 31},
    {150, 4, 40, 3, 2, 0, "Harmonic_Drive", 1, 30, 1, 30, 31},
    {150, 5, 37, 3, 2, 0, "Harmonic_Drive", 3, 31, 1, 30, 31},
    {150, 6, 40, 3, 2, 0, "Harmonic_Drive", 1, 31, 1, 30, 31},
    {155, 1, 29, 0, 0, 0, "Harmonic_Drive_Ovalraeder", 2, 8, 3, 8, 9},
    {155, 2, 37, 0, 0, 0, "Harmonic_Drive_Ovalraeder", 2, 8, 3, 8, 9},
    {155, 3, 6, 2, 0, 1, "Wellgetriebe", 1, 4, 6, 4, 5},
    {155, 4, 8, 2, 1, 1, "Exzenter-Wellgetriebe", 2, 7, 8, 6, 7},
    {155, 5, 29, 0, 2, 0, "Wellgetriebe", 3, 3, 1, 3, 4},
    {155, 6, 15, 0, 1, 1, "Wellgetriebe", 2, 3, 1, 3, 4},
    {160, 1, 9, 0, 0, 0, "Micromotion", 1, 9, 1, 8, 9},
    {160, 2, 9, 0, 0, 0, "Micromotion", 2, 7, 1, 8, 9},
};

std::string At(const VariantCase& c) {
  return std::to_string(c.Id) + ":" + std::to_string(c.Variant);
}

TEST_F(StrainWaveGearingTest, MembersRecordsAndTheHeldMember) {
  for (const VariantCase& c : kVariants) {
    BuildGearbox(c.Id, c.Variant, true);
    const std::string at = At(c);
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(CarrierCount, c.Carriers) << at;
    EXPECT_EQ(RollerRingCount, c.RollerRings) << at;
    EXPECT_EQ(HolePitchCount, c.HolePitches) << at;
    EXPECT_EQ(HintLines()[1], c.Key) << at;
    EXPECT_EQ(SpeedScale, c.Scale) << at;
    EXPECT_NEAR(AbsoluteSpeed(c.Held), 0, 1e-12) << at;
    EXPECT_GT(std::fabs(AbsoluteSpeed(c.Driver)), 0.5) << at;
    EXPECT_EQ(Gears[c.Flex].ModulationGear, c.Driver) << at;
    EXPECT_EQ(Gears[c.Rigid].ModulationGear, 0) << at;
    // Two teeth more on the outer member, two lobes on the wave.
    EXPECT_EQ(std::fabs(Gears[c.Rigid].ToothCount - Gears[c.Flex].ToothCount), 2) << at;
    EXPECT_EQ(StyleRows[1].Lobes, 2) << at;
    EXPECT_GT(StyleRows[1].Amplitude, 0) << at;
    EXPECT_FALSE(TrackBarUsed) << at;
  }
}

// The wave turns zF/2 times as fast as the flexspline against the circular spline: with the
// driver at ωM, (ωM − ωF)·zF = (ωM − ωC)·zC keeps a flexspline tooth space on the major axis.
TEST_F(StrainWaveGearingTest, TheWaveAndBothSplinesTurnInStep) {
  for (const VariantCase& c : kVariants) {
    BuildGearbox(c.Id, c.Variant, true);
    const double wm = AbsoluteSpeed(c.Driver), wf = AbsoluteSpeed(c.Flex);
    const double wc = AbsoluteSpeed(c.Rigid);
    EXPECT_NEAR((wm - wf) * Gears[c.Flex].ToothCount, (wm - wc) * Gears[c.Rigid].ToothCount,
                1e-9 * std::fabs(wm))
        << At(c);
  }
}

// Example 150's first stages: the stepped planets are partnered (24·19 + 57·100 = 6156 is a
// multiple of 3), gear 32 is the carrier disc filled after them, and the input shaft "W" turns with
// the first stage's sun.
TEST_F(StrainWaveGearingTest, HarmonicDriveFirstStages) {
  struct Case {
    int Variant;
    int Sun;                 // "S1"
    double RingModule;       // h·m1
    TColor DiscFill;
    double DiscTeeth;
    bool Partners;
  };
  const Case cases[] = {
      {3, 37, 0.57, 0x808080, 93, false}, {4, 40, 0.8, 0x808080, 87, true},
      {5, 37, 1.15, 0x000080, 93, false}, {6, 40, 1.25, 0x000080, 87, true},
  };
  for (const Case& c : cases) {
    BuildGearbox(150, c.Variant, true);
    const std::string at = "variant " + std::to_string(c.Variant);
    EXPECT_EQ(Gears[c.Sun].Name, "S1") << at;
    EXPECT_EQ(Gears[33].Module, c.RingModule) << at;
    EXPECT_EQ(Gears[32].Name, "") << at;
    EXPECT_EQ(Gears[32].FillColor, c.DiscFill) << at;
    EXPECT_EQ(Gears[32].NumberColor, Gears[32].SecondColor) << at;
    EXPECT_EQ(Gears[32].ToothCount, c.DiscTeeth) << at;
    EXPECT_EQ(Gears[32].Plane, -1) << at;
    EXPECT_EQ(Gears[34].Partner, c.Partners ? 37 : 0) << at;
    EXPECT_EQ(Gears[2].FillColor, 0u) << at;  // the shaft is hidden behind the first stage
    EXPECT_NEAR(AbsoluteSpeed(2), AbsoluteSpeed(c.Sun), 1e-12) << at;
    EXPECT_GT(std::fabs(AbsoluteSpeed(2)), std::fabs(AbsoluteSpeed(1))) << at;  // it steps up
    // The first stage keeps the normal teeth; the strain-wave stage has short ones.
    EXPECT_EQ(Gears[33].AddendumFactor, 1) << at;
    EXPECT_EQ(Gears[31].AddendumFactor, 0.75) << at;
  }
  BuildGearbox(150, 6, true);
  EXPECT_TRUE(SectionView2);
  EXPECT_TRUE(Gears[33].Hatched);
  BuildGearbox(150, 1, true);
  EXPECT_EQ(ModelId[SlotA], 55);
  EXPECT_EQ(ModelStartMode[SlotA], 1);
  EXPECT_EQ(ModelHelpContext, 420);
  BuildGearbox(150, 2, true);
  EXPECT_EQ(ModelId[SlotA], 0);
}

// Example 150's speeds, every member of every variant, worked out here from the tooth counts by
// each variant's own law: the strain-wave stage turns with the circular spline held; variants 2
// and 4 hold the flexspline instead; the first stage is driven at its ring with the carrier held
// (3, 4) or at its carrier with the ring held (5, 6), and the input shaft turns with its sun.
TEST_F(StrainWaveGearingTest, HarmonicDriveSpeedsFollowEachVariantsLaw) {
  struct Speeds {
    double Orbit = 0, Relative = 0;
  };
  for (int variant = 1; variant <= 6; ++variant) {
    BuildGearbox(150, variant, true);
    const std::string at = "variant " + std::to_string(variant);
    auto z = [](int k) { return Gears[k].ToothCount; };
    std::vector<Speeds> want(GearCount + 1);
    auto absolute = [&](int k) { return want[k].Orbit + want[k].Relative; };

    const double w1 = 1 - (z(31) / z(30)) / (z(1) / z(29) + 1), w2 = 1 - z(31) / z(30);
    for (int k = 1; k <= GearCount; ++k) want[k].Orbit = w1;
    want[1].Relative = (z(29) / z(1)) * (w1 - w2);
    for (int k = 3; k <= 28; ++k) want[k].Relative = -(z(29) / z(k)) * (w1 - w2);
    want[29].Relative = -(w1 - w2);
    want[31].Relative = -w1;
    want[2] = want[1];
    want[30] = want[29];
    if (variant == 2 || variant == 4) {
      const double a = absolute(30);
      for (int k = 1; k <= GearCount; ++k) want[k].Orbit -= a;
    }
    const double a = absolute(1);
    switch (variant) {
      case 3:
        for (int k = 32; k <= 37; ++k) want[k].Orbit = 0;
        want[33].Relative = a;
        for (int k = 34; k <= 36; ++k) want[k].Relative = (z(33) / z(34)) * a;
        want[37].Relative = -(z(33) / z(37)) * a;
        want[2] = want[37];
        break;
      case 5:
        for (int k = 32; k <= 37; ++k) want[k].Orbit = a;
        want[37].Relative = (z(33) / z(37)) * a;
        for (int k = 34; k <= 36; ++k) want[k].Relative = -(z(33) / z(34)) * a;
        want[33].Relative = -a;
        want[2] = want[37];
        break;
      case 4:
        for (int k = 32; k <= 40; ++k) want[k].Orbit = 0;
        want[33].Relative = a;
        for (int k = 34; k <= 36; ++k) want[k].Relative = (z(33) / z(34)) * a;
        for (int k = 37; k <= 39; ++k) want[k] = want[34];
        want[40].Relative = -(z(37) / z(40)) * want[37].Relative;
        want[2] = want[40];
        break;
      case 6:
        for (int k = 32; k <= 40; ++k) want[k].Orbit = a;
        want[33].Relative = -a;
        for (int k = 34; k <= 36; ++k) want[k].Relative = -(z(33) / z(34)) * a;
        for (int k = 37; k <= 39; ++k) want[k] = want[34];
        want[40].Relative = (z(33) / z(34)) * (z(37) / z(40)) * a;
        want[2] = want[40];
        break;
    }
    // The build scales every speed by SpeedScale at its end.
    for (int k = 1; k <= GearCount; ++k) {
      EXPECT_NEAR(Gears[k].OrbitSpeed, SpeedScale * want[k].Orbit, 1e-12) << at << " gear " << k;
      EXPECT_NEAR(Gears[k].RelativeSpeed, SpeedScale * want[k].Relative, 1e-12) << at << " gear " << k;
    }
  }
  // Variant 3 by the numbers (z1 120, zK 14, z29 148, z30 160, z31 162; ring 157, planets 70, sun
  // 17): the carrier stands, the ring turns with the wave generator and the sun, geared up, with
  // the input shaft, the other way round.
  BuildGearbox(150, 3, true);
  const double w1 = 1 - (162.0 / 160) / (120.0 / 148 + 1), w2 = 1 - 162.0 / 160;
  const double a = w1 + (148.0 / 120) * (w1 - w2);
  EXPECT_NEAR(a, 1.0, 1e-12);
  EXPECT_EQ(Gears[34].OrbitSpeed, 0);
  EXPECT_NEAR(AbsoluteSpeed(33), SpeedScale * 1.0, 1e-12);
  EXPECT_NEAR(AbsoluteSpeed(37), SpeedScale * -157.0 / 17, 1e-12);
  EXPECT_NEAR(AbsoluteSpeed(2), SpeedScale * -157.0 / 17, 1e-12);
}

TEST_F(StrainWaveGearingTest, TitlesInBothLanguages) {
  struct Case {
    int Id, Variant;
    const char *German0, *German1, *English0, *English1;
    int Help;
  };
  const Case cases[] = {
      {150, 3, "Harmonic Drive", "", "Harmonic Drive", "", 420},
      {155, 2, "Harmonic Drive", "mit elliptischen Rädern als Wave Generator", "Harmonic Drive",
       "with elliptical gears instead of wave generator", 420},
      {155, 3, "Wellgetriebe", "", "Wave gear train", "", 420},
      {155, 4, "Wellgetriebe mit Exzenterwelle", "", "Wave gear train with eccentric shaft", "",
       420},
      {155, 6, "Wellgetriebe", "", "Wave gear train", "", 420},
      {160, 1, "Micro Harmonic Drive", "für Präzisions-Mikroantriebe", "Micro Harmonic Drive", "",
       440},
  };
  for (const Case& c : cases) {
    const std::string at = std::to_string(c.Id) + ":" + std::to_string(c.Variant);
    Language = "de";
    BuildGearbox(c.Id, c.Variant, true);
    EXPECT_EQ(TitleLines[0], c.German0) << at;
    EXPECT_EQ(TitleLines[1], c.German1) << at;
    EXPECT_EQ(ExampleHelpContext, c.Help) << at;
    Language = "en";
    BuildGearbox(c.Id, c.Variant, true);
    EXPECT_EQ(TitleLines[0], c.English0) << at;
    EXPECT_EQ(TitleLines[1], c.English1) << at;
  }
  // An empty line shows as dashes in the hint text.
  EXPECT_EQ(HintLines()[3], "---");
  BuildGearbox(155, 5, true);
  EXPECT_EQ(Gears[4].Name, "4  (Output)");
  EXPECT_EQ(Gears[27].Name, "1(Input)");
  BuildGearbox(155, 6, true);
  EXPECT_EQ(Gears[15].Name, "Input");
}

TEST_F(StrainWaveGearingTest, WaveGearTrainsWithoutSuchAVariantBuildNothing) {
  for (const int variant : {0, 7, -1}) {
    BuildGearbox(155, variant, true);
    EXPECT_EQ(GearCount, 0) << variant;
    EXPECT_EQ(HintText, "") << variant;
  }
}

// The bolt holes of the circular spline take the background colour of the moment and turn with
// it; the carrier holes of the elliptical wave generator sit on the gears "2".
TEST_F(StrainWaveGearingTest, EllipticalWaveGeneratorHoles) {
  struct Case {
    int Variant, Holes;
  };
  for (const Case c : {Case{1, 12}, Case{2, 20}}) {
    BackgroundColor = 0x123456;
    BuildGearbox(155, c.Variant, true);
    const std::string at = "variant " + std::to_string(c.Variant);
    ASSERT_EQ(GearCount, 9 + c.Holes + 8) << at;
    for (int k = 10; k < 10 + c.Holes; ++k) {
      EXPECT_EQ(Gears[k].FillColor, 0x123456u) << at << " hole " << k;
      EXPECT_EQ(Gears[k].Parent, 9) << at;
      EXPECT_NEAR(Gears[k].OrbitSpeed, AbsoluteSpeed(9), 1e-15) << at;
    }
    for (int j = 0; j < 4; ++j) {
      const GearDat& hole = Gears[10 + c.Holes + j];
      EXPECT_EQ(hole.Distance, Gears[3 + j].Distance) << at;
      EXPECT_EQ(hole.PositionAngle, Gears[3 + j].PositionAngle) << at;
      EXPECT_TRUE(Gears[10 + c.Holes + 4 + j].IsCarrierGear) << at;
    }
  }
}

// [SECTION] Rebuilds in place

TEST_F(StrainWaveGearingTest, RebuildsInPlaceKeepTheAnimatedAngles) {
  for (const VariantCase& c : kVariants) {
    SCOPED_TRACE(At(c));
    ExpectRebuildInPlaceKeepsAngles(c.Id, c.Variant);
  }
}

// A fresh build puts the flexspline's teeth in phase, whatever the animation had done before.
TEST_F(StrainWaveGearingTest, AFreshBuildStartsTheFlexsplineInPhase) {
  BuildGearbox(150, 1, true);
  for (int t = 0; t < 77; ++t) AdvanceAnimation(AnimationStep());
  BuildGearbox(150, 1, true);
  EXPECT_EQ(Gears[30].SpinAngle, Pi / 100);
  EXPECT_EQ(Gears[29].SpinOffset, Pi / 100);
  BuildGearbox(155, 1, true);
  EXPECT_EQ(Gears[9].SpinAngle, TwoPi / 102);
  EXPECT_NEAR(Gears[10].PositionAngle, 0.5 * TwoPi / 12 + TwoPi / 102, 1e-12);
}

// [SECTION] Drawn profiles over a turn of the input

// A pair of toothed members: Outer has internal teeth, Inner external ones.
struct ToothPair {
  int Outer, Inner;
};

double Addendum(int Gear) { return Gears[Gear].AddendumFactor * Gears[Gear].Module; }

// Tooth phase of Gear in direction Phi: 0 on a tooth's middle, 0.5 in a space's.
double PhaseAt(int Gear, double Phi) {
  const GearDat& g = Gears[Gear];
  const double teeth = (Phi - g.SpinAngle - g.SpinOffset) * g.ToothCount / TwoPi;
  return teeth - std::floor(teeth);
}

// The direction of the wave's crest.
double CrestDirection(int Driver) {
  return Gears[Driver].SpinAngle + Gears[Driver].SpinOffset;
}

struct ContactCase {
  int Id, Variant;
  int Driver;
  ToothPair Teeth;
  bool FlexInside;   // the flexible member is the inner one: it engages on the crest
  double Shortfall;  // how far the crest of its pitch line stays from the mate's, model units
  std::vector<ToothPair> More;  // the flexspline's inner teeth on a gear of the wave generator
};

// Example 160's wave amplitude, 1 + 2·0.5 = 2, brings the inner toothing onto the wave
// generator's gears; the outer toothing (variant 1: module 1.12, pitch radius 56) then reaches
// 58, short of the circular spline's pitch radius 1.12·(51 + 1) = 58.24 (variant 2: 108 against
// 1.06·(101 + 1) = 108.12).
const ContactCase kContactCases[] = {
    {150, 1, 1, {31, 30}, true, 0, {}},  {150, 2, 1, {31, 30}, true, 0, {}},
    {150, 3, 1, {31, 30}, true, 0, {}},  {150, 4, 1, {31, 30}, true, 0, {}},
    {155, 1, 3, {9, 8}, true, 0, {}},    {155, 2, 3, {9, 8}, true, 0, {}},
    {155, 3, 6, {5, 4}, true, 0, {}},    {155, 4, 8, {7, 6}, true, 0, {}},
    {155, 5, 1, {3, 4}, false, 0, {}},   {155, 6, 1, {3, 4}, false, 0, {}},
    {160, 1, 1, {9, 8}, true, 0.24, {{7, 5}}},
    {160, 2, 1, {9, 8}, true, 0.12, {{7, 5}}},
};

// Signed clearances of the waved member's tip line on the drawn lines of its mate.
struct ToothClearance {
  double TipToRoot;  // against the mate's root line: never below 0
  double TipToTip;   // against the mate's tip line: negative, how deep the tips reach past
};

// A concentric pair is sampled as 120-gons at the same directions: the vertices lie on the lines
// and the chords between cut both alike; the crest may fall between two vertices, which lowers
// it by 2·(π/120)² = 0.0014 of the amplitude. A pair that is not concentric (160's flexspline on
// a gear of the wave generator) takes 240-gons, whose chords lie up to 50·(π/240)²/2 = 0.004
// inside the flexspline's line and 0.002 inside the gear's.
ToothClearance MeasureTeeth(const ToothPair& P, bool FlexInside, int kSamples) {
  const int flex = FlexInside ? P.Inner : P.Outer, mate = FlexInside ? P.Outer : P.Inner;
  const Solid flexSide = FlexInside ? Solid::Inside : Solid::Outside;
  const Solid mateSide = FlexInside ? Solid::Outside : Solid::Inside;
  const double out = FlexInside ? 1 : -1;  // outward for the flexible member's tips
  const Profile flexTip = DrawnProfile(flex, flexSide, out * Addendum(flex), kSamples);
  const Profile mateTip = DrawnProfile(mate, mateSide, -out * Addendum(mate), kSamples);
  const Profile mateRoot = DrawnProfile(mate, mateSide, out * 1.25 * Addendum(mate), kSamples);
  return {Clearance(flexTip, mateRoot), Clearance(flexTip, mateTip)};
}

// Over one turn of the driver, in 200 steps: on the engaged axis the flexible member's tip line
// comes as near the mate's root line as the tip clearance of the profile, 0.25 of the mate's
// addendum (plus the shortfall), and reaches past the mate's tip line by both addenda (less the
// shortfall), never crossing the root line; on the axis between the tips stand clear; and the
// engaged axis meets a tooth of one member in a space of the other.
TEST_F(StrainWaveGearingTest, FlexsplineTeethEngageOnOneAxisAndStandClearOnTheOther) {
  constexpr int kSteps = 200;
  constexpr double kOverlap = 0.01;  // model units, the sampling error above
  for (const ContactCase& c : kContactCases) {
    const std::string at = std::to_string(c.Id) + ":" + std::to_string(c.Variant);
    BuildGearbox(c.Id, c.Variant, true);
    const double step = TwoPi / std::fabs(AbsoluteSpeed(c.Driver)) / kSteps;
    std::vector<ToothPair> pairs{c.Teeth};
    pairs.insert(pairs.end(), c.More.begin(), c.More.end());
    for (int s = 0; s <= kSteps; ++s) {
      const std::string when = at + " step " + std::to_string(s);
      const double crest = CrestDirection(c.Driver);
      const double engaged = c.FlexInside ? crest : crest + Pi / 2;
      for (const ToothPair& p : pairs) {
        const bool first = &p == &pairs.front();
        const bool flexInside = first ? c.FlexInside : false;
        const double shortfall = first ? c.Shortfall : 0;
        const int mate = flexInside ? p.Outer : p.Inner;
        const ToothClearance tc = MeasureTeeth(p, flexInside, first ? 120 : 240);
        const std::string pair = when + " " + std::to_string(p.Outer) + "/" +
                                 std::to_string(p.Inner);
        ASSERT_GT(tc.TipToRoot, -kOverlap) << pair;
        ASSERT_NEAR(tc.TipToRoot, 0.25 * Addendum(mate) + shortfall, kOverlap) << pair;
        ASSERT_NEAR(tc.TipToTip, shortfall - Addendum(p.Outer) - Addendum(p.Inner), kOverlap)
            << pair;
      }
      // Across the wave the tips stand clear.
      const ToothPair& t = c.Teeth;
      const double across = engaged + Pi / 2;
      const double outerTip = DrawnPitchRadius(t.Outer, across) - Addendum(t.Outer);
      const double innerTip = DrawnPitchRadius(t.Inner, across) + Addendum(t.Inner);
      ASSERT_GT(outerTip - innerTip, 0.1) << when;
      // A tooth in a space on the engaged axis, both sides of the centre.
      for (const double side : {0.0, Pi}) {
        const double d = PhaseAt(t.Outer, engaged + side) - PhaseAt(t.Inner, engaged + side);
        ASSERT_NEAR(std::fabs(d - std::floor(d) - 0.5), 0, 0.02) << when;
      }
      AdvanceAnimation(step);
    }
  }
}

// A line a rolling member runs on: a circle of Radius about the member's drawn centre, or the
// member's drawn pitch line moved by Offset.
struct Track {
  int Gear;
  Solid Material;
  double Offset = 0;
  bool Circle = false;
  double Radius = 0;
};

Profile Drawn(const Track& T) {
  return T.Circle ? DrawnCircle(T.Gear, T.Radius, 90)
                  : DrawnProfile(T.Gear, T.Material, T.Offset, 180);
}

struct RollingCase {
  int Id, Variant;
  int Driver;
  std::vector<std::pair<Track, Track>> Pairs;  // fixed pairs; none: the balls of example 150
};

// The balls of example 150 lie between plug (gear 1) and race (gear 29), variants 4 to 6 as 3 with
// the plug two teeth smaller; the rollers and
// eccentric discs of 155 press the flexible ring out, and the rings of 155 variant 6 press the
// flexible internal gear's body line in.
const RollingCase kRollingCases[] = {
    {150, 1, 1, {}},
    {150, 2, 1, {}},
    {150, 3, 1, {}},
    {155, 3, 6,
     {{{1, Solid::Inside, 0, true, 10}, {3, Solid::Outside}},
      {{2, Solid::Inside, 0, true, 10}, {3, Solid::Outside}}}},
    {155, 4, 8,
     {{{1, Solid::Inside, 0, true, 34}, {5, Solid::Outside}},
      {{3, Solid::Inside, 0, true, 34}, {5, Solid::Outside}}}},
    {155, 6, 1,
     {{{8, Solid::Outside}, {3, Solid::Inside, 2}}, {{12, Solid::Outside}, {3, Solid::Inside, 2}}}},
};

// The ball nearest the direction Phi.
int BallNearest(double Phi) {
  int best = 3;
  double nearest = 10;
  for (int k = 3; k <= 28; ++k) {
    const double off = std::fabs(std::remainder(
        Gears[k].PositionAngle + Gears[k].OrbitAngle - Phi, TwoPi));
    if (off < nearest) {
      nearest = off;
      best = k;
    }
  }
  return best;
}

// The pairs of one step: fixed ones, or for example 150 the balls on the crest, half-way and
// across the wave against plug and race.
std::vector<std::pair<Track, Track>> PairsNow(const RollingCase& c) {
  if (!c.Pairs.empty()) return c.Pairs;
  std::vector<std::pair<Track, Track>> pairs;
  const double crest = CrestDirection(c.Driver);
  for (const double off : {0.0, Pi / 4, Pi / 2}) {
    const int ball = BallNearest(crest + off);
    const Track circle{ball, Solid::Inside, 0, true, PitchRadius(Gears[ball])};
    pairs.push_back({circle, {1, Solid::Inside}});
    pairs.push_back({circle, {29, Solid::Outside}});
  }
  return pairs;
}

// Over one turn of the driver in 200 steps every rolling member touches the lines it runs
// between: the least clearance stays within kTouch of 0. The lines are cosine waves, not true
// ellipses: a ball of radius r on a wave of amplitude A about radius R sits on a surface tilted
// by up to 2A/R, so its circle reaches r·(2A/R)²/2 into it, below 0.01 here (4.5·(2/35)²/2 =
// 0.007 for example 150, variant 1). Sampled lines lie inside the true ones by R·(π/n)²/2:
// 0.003 for a ball's 90-gon, 0.007 for the 180-gon of a ring of radius 45.
TEST_F(StrainWaveGearingTest, BallsAndRollersTouchBothLinesTheyRunBetween) {
  constexpr int kSteps = 200;
  constexpr double kTouch = 0.02;  // model units
  for (const RollingCase& c : kRollingCases) {
    const std::string at = std::to_string(c.Id) + ":" + std::to_string(c.Variant);
    BuildGearbox(c.Id, c.Variant, true);
    const double step = TwoPi / std::fabs(AbsoluteSpeed(c.Driver)) / kSteps;
    for (int s = 0; s <= kSteps; ++s) {
      for (const auto& [a, b] : PairsNow(c)) {
        const double clearance = Clearance(Drawn(a), Drawn(b));
        ASSERT_NEAR(clearance, 0, kTouch)
            << at << " step " << s << ": " << a.Gear << " against " << b.Gear;
      }
      AdvanceAnimation(step);
    }
  }
}

}  // namespace
}  // namespace tavrix::test::StrainWaveGearingTestFile
