// The pencil sharpener (163) and James Watt's open planetary trains (170): the cutters drawn as
// rows of discs that run with their planets, and the planets that swing on rods whose ends slide
// on straight guides.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "model/Animation.h"
#include "model/plv_calc.h"
#include "model/plv_gph.h"

namespace tavrix::test::PencilSharpenerAndOpenTrainsTestFile {
namespace {

class PencilSharpenerAndOpenTrainsTest : public CatalogueTest {
 protected:
  static FloatPoint CentreOf(int Gear) {
    FloatPoint c;
    GetGearCentre(Gear, c.X, c.Y);
    return c;
  }

  // One animation tick as the main window runs it, the couplings on.
  static void Tick() {
    CouplingActive = AnyCouplingDriver();
    AdvanceAnimation(AnimationStep());
  }
};

// [SECTION] Example 163

constexpr int kDiscs = 15, kCutters = 2;
constexpr int kFirstDisc = 3, kRing = 33, kFirstPlanet = 34, kCrank = 36;

// Disc i (1..15) of cutter j (0, 1).
int Disc(int i, int j) { return kFirstDisc + (i - 1) * kCutters + j; }

TEST_F(PencilSharpenerAndOpenTrainsTest, PencilSharpenerMembersAndSpeeds) {
  BuildGearbox(163, 1, true);
  ASSERT_EQ(GearCount, 36);
  EXPECT_EQ(HintLines(), (std::vector<std::string>{"163", "Bleistiftspitzmaschine",
                                                   "Bleistiftspitzmaschine", "---", "1"}));
  EXPECT_EQ(ExampleHelpContext, 500);
  EXPECT_FALSE(TrackBarUsed);
  EXPECT_EQ(SpeedScale, 4.0);
  EXPECT_EQ(Gears[kRing].Name, "Hohlrad");
  EXPECT_EQ(Gears[kRing].BodyRadius, 28.5);
  EXPECT_EQ(Gears[kCrank].Name, "Handkurbel");
  EXPECT_EQ(Gears[kCrank].ToothCount, 26);
  EXPECT_TRUE(Gears[kCrank].IsCarrierGear);
  EXPECT_FALSE(Gears[kCrank].TeethShown);
  // Only the planets mesh, with the ring: pencil, lead and cutter discs roll on nothing.
  ASSERT_EQ(MeshCount, 2);
  for (int m = 1; m <= 2; ++m) {
    EXPECT_EQ(Meshes[m][1].Gear, kRing) << m;
    EXPECT_EQ(Meshes[m][2].Gear, kFirstPlanet + m - 1) << m;
  }
  ASSERT_EQ(CarrierCount, 2);
  for (int c = 1; c <= 2; ++c) {
    EXPECT_EQ(Carriers[c].GearA, kFirstPlanet + c - 1) << c;
    EXPECT_EQ(Carriers[c].GearB, kFirstPlanet + c - 1) << c;
  }
  // The crank turns at 4, the ring stands, the planets roll inside it; pencil and lead stand.
  EXPECT_DOUBLE_EQ(AbsoluteSpeed(kCrank), 4);
  EXPECT_DOUBLE_EQ(AbsoluteSpeed(kRing), 0);
  for (int k : {kFirstPlanet, kFirstPlanet + 1})
    EXPECT_DOUBLE_EQ(AbsoluteSpeed(k), 4 * (1 - 50.0 / 21)) << k;
  EXPECT_EQ(AbsoluteSpeed(1), 0);
  EXPECT_EQ(AbsoluteSpeed(2), 0);
  // The planets stand left and right of the pencil.
  EXPECT_DOUBLE_EQ(Gears[kFirstPlanet].PositionAngle, 1.5 * Pi);
  EXPECT_DOUBLE_EQ(Gears[kFirstPlanet + 1].PositionAngle, 2.5 * Pi);
}

TEST_F(PencilSharpenerAndOpenTrainsTest, OnlyTheLastDiscOfACutterCarriesItsName) {
  for (const char* lang : {"de", "en"}) {
    Language = lang;
    BuildGearbox(163, 1, true);
    const std::string cutter = Language == "en" ? "Cutter" : "Walzenfräser";
    for (int i = 1; i <= kDiscs; ++i)
      for (int j = 0; j < kCutters; ++j) {
        const GearDat& disc = Gears[Disc(i, j)];
        const std::string at = std::string(lang) + " disc " + std::to_string(i) + "/" +
                               std::to_string(j);
        EXPECT_EQ(disc.Name, i == kDiscs ? cutter : " ") << at;
        EXPECT_TRUE(disc.TeethShown) << at;  // a blank name and colours a shade apart
        EXPECT_EQ(disc.NumberColor, disc.SecondColor) << at;
        // Each disc turned a little further than the one before: the row reads as a helix.
        EXPECT_NEAR(disc.SpinOffset, i * 5 * Pi / 25 / 15 + Pi, 1e-12) << at;
      }
  }
  EXPECT_EQ(TitleLines[0], "Pencil sharpener");
  EXPECT_EQ(Gears[1].Name, "Pencil");
  EXPECT_TRUE(Gears[1].TeethShown);
  EXPECT_EQ(Gears[kRing].Name, "Ring gear");
  EXPECT_EQ(Gears[kCrank].Name, "Hand crank 2");
}

TEST_F(PencilSharpenerAndOpenTrainsTest, CutterDiscsStayOnTheirPlanetsAxesWhileRunning) {
  BuildGearbox(163, 1, true);
  std::vector<double> built;  // the spins as built: the planets start at their tooth phase
  for (int k = 0; k <= GearCount; ++k) built.push_back(Gears[k].SpinAngle);
  for (int t = 0; t < 90; ++t) Tick();
  for (int j = 0; j < kCutters; ++j) {
    const int planet = kFirstPlanet + j;
    const FloatPoint p = CentreOf(planet);
    const double r = std::hypot(p.X, p.Y);
    ASSERT_NEAR(r, 14.5, 1e-9);
    for (int i = 1; i <= kDiscs; ++i) {
      const int disc = Disc(i, j);
      const FloatPoint d = CentreOf(disc);
      const std::string at = "disc " + std::to_string(i) + "/" + std::to_string(j);
      // On the ray from the pencil through the planet, the earlier discs further out.
      EXPECT_NEAR(d.X * p.Y - d.Y * p.X, 0, 1e-9) << at;
      EXPECT_GT(d.X * p.X + d.Y * p.Y, 0) << at;
      EXPECT_NEAR(std::hypot(d.X, d.Y), r + 0.75 * (kDiscs - i), 1e-9) << at;
      // And turning with the planet, as one cutter.
      EXPECT_NEAR(Gears[disc].SpinAngle - built[disc], Gears[planet].SpinAngle - built[planet],
                  1e-12)
          << at;
    }
  }
}

TEST_F(PencilSharpenerAndOpenTrainsTest, PencilSharpenerHasOnlyItsFirstVariant) {
  for (int variant : {0, 2, 5}) {
    BuildGearbox(163, variant, true);
    EXPECT_EQ(GearCount, 0) << variant;
    EXPECT_EQ(CarrierCount, 0) << variant;
    EXPECT_EQ(HintText, "") << variant;
  }
}

// [SECTION] Example 170

constexpr int kUnitGears = 5;  // S, Pl, C1, C2, T

struct WattCase {
  int Variant;
  double SunTeeth[2], PlanetTeeth[2];
  bool Rings;     // s = −1
  double Offset;  // o: unit 2's distance right of unit 1
};

const std::vector<WattCase> kWattCases = {
    {1, {40, 20}, {40, 60}, false, 115.5},  // max(62.5 + 43, 72.5 + 43)
    {2, {80, 40}, {40, 80}, false, 165.5},  // max(102.5 + 63, 102.5 + 63)
    {3, {80, 80}, {40, 20}, true, 92},      // 44 + 44 + 4
    {4, {80, 100}, {40, 60}, true, 102},    // 44 + 54 + 4
};

TEST_F(PencilSharpenerAndOpenTrainsTest, OpenTrainsUnitsByVariant) {
  for (const WattCase& c : kWattCases) {
    BuildGearbox(170, c.Variant, true);
    const std::string at = "variant " + std::to_string(c.Variant);
    ASSERT_EQ(GearCount, 10) << at;
    ASSERT_EQ(ArmCount, 2) << at;
    EXPECT_EQ(CarrierCount, 2) << at;
    EXPECT_EQ(MeshCount, 2) << at;  // each planet with its own S
    EXPECT_EQ(HintLines(), (std::vector<std::string>{"170", "James_Watt",
                                                     "Offene Planetengetriebe",
                                                     "nach James Watt",
                                                     std::to_string(c.Variant)}))
        << at;
    EXPECT_EQ(ExampleHelpContext, 560) << at;
    EXPECT_FALSE(CentreOnOrigin) << at;
    EXPECT_EQ(SpeedScale, 3.0) << at;
    const double s = c.Rings ? -1 : 1;
    for (int u = 0; u < 2; ++u) {
      const int S = 1 + kUnitGears * u, Pl = S + 1, C1 = S + 2, C2 = S + 3, T = S + 4;
      const double zS = c.SunTeeth[u], zP = c.PlanetTeeth[u];
      const std::string unit = at + " unit " + std::to_string(u + 1);
      EXPECT_EQ(Gears[S].ToothCount, zS) << unit;
      EXPECT_EQ(Gears[Pl].ToothCount, zP) << unit;
      // A ring gear holds its planet inside; a sun has it outside.
      EXPECT_EQ(Gears[S].BodyRadius, c.Rings ? 0.5 * (zS + 8) : 1) << unit;
      EXPECT_EQ(Gears[Pl].Distance, 0.5 * (zS + s * zP)) << unit;
      EXPECT_EQ(Gears[C1].ToothCount, s * zP + zS - 2) << unit;
      EXPECT_EQ(Gears[C2].ToothCount, s * zP + zS + 2) << unit;
      EXPECT_EQ(Gears[Pl].Partner, C1) << unit;
      // Unit 2 turns the other way, its marker on the other side.
      const double w = u == 0 ? 1 : -1;
      EXPECT_DOUBLE_EQ(AbsoluteSpeed(C1), 3 * w) << unit;
      EXPECT_DOUBLE_EQ(AbsoluteSpeed(C2), 3 * w) << unit;
      EXPECT_DOUBLE_EQ(Gears[Pl].OrbitSpeed, 3 * w) << unit;
      EXPECT_DOUBLE_EQ(Gears[T].PositionAngle, u == 0 ? -Pi / 2 : Pi / 2) << unit;
      EXPECT_EQ(Arms[u + 1].Gear, Pl) << unit;
      EXPECT_EQ(Arms[u + 1].Layer, C2) << unit;
      EXPECT_EQ(Arms[u + 1].CrankRadius, c.Rings ? zS - 0.5 * zP + 8 : zS + zP + 5) << unit;
      EXPECT_EQ(Arms[u + 1].RodLength, 0.25 * zP) << unit;
    }
    // Unit 2 stands o to the right, its guide with it.
    EXPECT_NEAR(Gears[6].Distance, c.Offset, 1e-12) << at;
    EXPECT_NEAR(Gears[6].PositionAngle, Pi / 2, 1e-12) << at;
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(Arms[1].GuidePoints[k].X, 0) << at << " point " << k;
      EXPECT_EQ(Arms[2].GuidePoints[k].X, c.Offset) << at << " point " << k;
    }
  }
}

TEST_F(PencilSharpenerAndOpenTrainsTest, OpenTrainsTitlesInEnglish) {
  Language = "en";
  BuildGearbox(170, 3, true);
  EXPECT_EQ(TitleLines[0], "Open planetary gear trains");
  EXPECT_EQ(TitleLines[1], "according to James Watt");
}

// Over a full turn of each carrier disc, the rod end stays on its vertical guide, and the planet,
// fixed to the rod, only swings: back and forth by the rod's angle a = asin(h/R) either way, in
// step with the carrier, instead of turning round.
TEST_F(PencilSharpenerAndOpenTrainsTest, RodEndsStayOnTheirGuidesAndPlanetsSwing) {
  for (const WattCase& c : kWattCases) {
    BuildGearbox(170, c.Variant, true);
    const double turnTicks = 2 * Pi / (3 * AnimationStep());  // the carrier discs turn at 3
    struct Watch {
      double StartSpin = 0, Low = 0, High = 0, Amplitude = 0, WorstOffGuide = 0;
      int InvalidTicks = 0;
    };
    Watch watches[2];
    for (int u = 0; u < 2; ++u) {
      const ArmDat& arm = Arms[u + 1];
      const double h = std::fabs(Gears[arm.Gear].Distance);
      watches[u].Amplitude = std::asin(h / arm.CrankRadius);
      watches[u].StartSpin = Gears[arm.Gear].SpinAngle;
    }
    for (int t = 0; t <= std::ceil(turnTicks); ++t) {
      for (int u = 0; u < 2; ++u) {
        const ArmDat& arm = Arms[u + 1];
        const GearDat& planet = Gears[arm.Gear];
        const FloatPoint g = CentreOf(arm.Gear);
        const double phi = planet.SpinOffset + planet.SpinAngle + arm.CrankAngle;
        const FloatPoint pin{g.X + arm.CrankRadius * std::sin(phi),
                             g.Y + arm.CrankRadius * std::cos(phi)};
        const RodEndDat end = SolveRodEnd(arm.GuidePoints, pin, arm.RodLength);
        Watch& w = watches[u];
        if (!end.Valid || std::fabs(end.End.X - arm.GuidePoints[1].X) > 1e-9 ||
            std::fabs(std::hypot(end.End.X - pin.X, end.End.Y - pin.Y) - arm.RodLength) > 1e-9)
          ++w.InvalidTicks;
        w.WorstOffGuide = std::max(w.WorstOffGuide, std::fabs(pin.X - arm.GuidePoints[1].X));
        const double swing = planet.SpinAngle - w.StartSpin;
        w.Low = std::min(w.Low, swing);
        w.High = std::max(w.High, swing);
      }
      Tick();
    }
    for (int u = 0; u < 2; ++u) {
      const Watch& w = watches[u];
      const std::string at =
          "variant " + std::to_string(c.Variant) + " unit " + std::to_string(u + 1);
      EXPECT_EQ(w.InvalidTicks, 0) << at;
      // The rod stands nearly upright: its pin keeps within a tenth of the rod of the guide.
      EXPECT_LT(w.WorstOffGuide, 0.1 * Arms[u + 1].RodLength) << at;
      EXPECT_NEAR(w.Low, -w.Amplitude, 0.01) << at;
      EXPECT_NEAR(w.High, w.Amplitude, 0.01) << at;
    }
    // The watch covered a full turn of each planet round its S.
    for (int Pl : {2, 7}) EXPECT_GE(std::fabs(Gears[Pl].OrbitAngle), 2 * Pi) << Pl;
  }
}

TEST_F(PencilSharpenerAndOpenTrainsTest, RebuildsInPlaceKeepTheAngles) {
  ExpectRebuildInPlaceKeepsAngles(163, 1);
  for (int variant = 1; variant <= 4; ++variant) ExpectRebuildInPlaceKeepsAngles(170, variant);
}

}  // namespace
}  // namespace tavrix::test::PencilSharpenerAndOpenTrainsTestFile
