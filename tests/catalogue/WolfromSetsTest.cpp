// Wolfrom sets (120): the texts, help and 3D slots of every variant with the variant the caller
// chose, the member held and the ratio each mechanism makes, the cover drive as the Wolfrom set
// held at its other ring, the eccentrics in the planet's bore, the roller bearing between its
// races, and the planetary trains inside the step planets.
#include <cmath>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "model/Animation.h"
#include "model/plv_calc.h"

namespace tavrix::test::WolfromSetsTestFile {
namespace {

class WolfromSetsTest : public CatalogueTest {
 protected:

  static double Pitch(int Gear) { return 0.5 * Gears[Gear].Module * Gears[Gear].ToothCount; }

  static bool Meshed(int A, int B) {
    for (int m = 1; m <= MeshCount; ++m)
      if (Meshes[m][1].Gear == std::min(A, B) && Meshes[m][2].Gear == std::max(A, B)) return true;
    return false;
  }
};

// [SECTION] Every variant

struct VariantCase {
  int Variant;
  const char* Key;
  const char* TitleDe;
  const char* LineDe;
  const char* TitleEn;
  const char* LineEn;
  int Help;
  int Model, StartMode, ModelHelp;  // slot A; Model 0: the reset slot
  int Gears, Carriers, RollerRings;
  double Scale;
};

const std::vector<VariantCase> kVariants = {
    {1, "Wolfromsatz", "Wolfromsatz", "", "Wolfrom gear set", "", 300, 1020, 2, 6030, 9, 3, 1, 1},
    {2, "Wolfromsatz", "Minuteman Cover Drive", "", "Minuteman Cover Drive", "", 300, 0, 0, 0, 9, 3, 1, 1},
    {3, "Wolfromsatz_mit_PLG_im_Stufenplanet", "Wolfromsatz mit PLG im Stufenplanet", "", "Wolfrom gear set with planetary gear train inside", "", 300, 0, 0, 0, 27, 15, 0, 0.2},
    {4, "Wolfromsatz_mit_PLG_im_Stufenplanet", "Wolfromsatz mit PLG im Stufenplanet", "", "Wolfrom gear set with planetary gear train inside", "", 300, 0, 0, 0, 27, 15, 0, 1},
    {5, "Wolfromsatz", "Acbar-Getriebe", "", "Eccentric gear mechanism", "", 310, 0, 0, 0, 6, 0, 1, 5},
    {6, "Wolfromsatz", "Acbar-Getriebe", "", "Eccentric gear mechanism", "", 310, 31, 1, 310, 28, 0, 1, 10},
    {7, "Wolfromsatz", "Acbar-Getriebe", "", "Eccentric gear mechanism", "", 315, 0, 0, 0, 6, 0, 1, 10},
    {8, "Wolfromsatz", "ISOMA-Spritzgießautomat", "Formschließvorrichtung", "ISOMA injection molding machine", "", 305, 0, 0, 0, 5, 1, 1, 2},
};

// The pickers of variants 5-8 see 3-6, yet the hint text names the variant chosen.
TEST_F(WolfromSetsTest, EveryVariantShowsItsTextsHelpAndModelInBothLanguages) {
  ResetModel(true);
  const int resetStartMode = ModelStartMode[SlotA];
  for (const auto& c : kVariants) {
    for (const char* lang : {"de", "en"}) {
      Language = lang;
      const bool en = Language == "en";
      BuildGearbox(120, c.Variant, true);
      const std::string at = "variant " + std::to_string(c.Variant) + " " + lang;
      const std::string title = en ? c.TitleEn : c.TitleDe, line = en ? c.LineEn : c.LineDe;
      EXPECT_EQ(TitleLines[0], title) << at;
      EXPECT_EQ(TitleLines[1], line) << at;
      const std::vector<std::string> expected = {"120", c.Key, title, line.empty() ? "---" : line,
                                                 std::to_string(c.Variant)};
      EXPECT_EQ(HintLines(), expected) << at;
    }
    const std::string at = "variant " + std::to_string(c.Variant);
    EXPECT_EQ(ExampleHelpContext, c.Help) << at;
    EXPECT_EQ(Form.HelpContext(), c.Help) << at;
    EXPECT_EQ(ModelId[SlotA], c.Model) << at;
    EXPECT_EQ(ModelGroupId[SlotA], 0) << at;
    EXPECT_EQ(ModelStartMode[SlotA], c.Model > 0 ? c.StartMode : resetStartMode) << at;
    EXPECT_EQ(ModelHelpContext, c.ModelHelp) << at;
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(CarrierCount, c.Carriers) << at;
    EXPECT_EQ(RollerRingCount, c.RollerRings) << at;
    EXPECT_EQ(SpeedScale, c.Scale) << at;
    EXPECT_FALSE(TrackBarUsed) << at;
  }
}

// [SECTION] Main branch

struct RatioCase {
  int Variant;
  int Input, Output, Held;
  double Ratio;  // input speed / output speed
};

// The sun or the eccentric drives; one ring stands still and the other turns slowly.
TEST_F(WolfromSetsTest, EachMechanismHoldsOneRingAndReducesToTheOther) {
  const std::vector<RatioCase> cases = {
      {1, 9, 1, 8, -15},           // the sun to the first ring, the second held
      {2, 9, 8, 1, 16},            // the cover drive holds the first ring
      {5, 5, 1, 4, 36},            // eccentric to the first ring
      {6, 9, 1, 8, 1225},
      {7, 5, 1, 4, 18},
      {8, 5, 1, 4, -1364.0 / 39},  // the carrier disc to the first ring
  };
  for (const auto& c : cases) {
    BuildGearbox(120, c.Variant, true);
    const std::string at = "variant " + std::to_string(c.Variant);
    EXPECT_NEAR(AbsoluteSpeed(c.Held), 0, 1e-12) << at;
    EXPECT_NEAR(AbsoluteSpeed(c.Input) / AbsoluteSpeed(c.Output), c.Ratio, 1e-9 * std::fabs(c.Ratio))
        << at;
  }
}

TEST_F(WolfromSetsTest, CoverDriveIsTheWolfromSetWithTheRingsColoursExchanged) {
  BuildGearbox(120, 1, true);
  const std::vector<GearDat> wolfrom(Gears.begin(), Gears.begin() + GearCount + 1);
  BuildGearbox(120, 2, true);
  ASSERT_EQ(GearCount + 1, static_cast<int>(wolfrom.size()));
  for (int k = 1; k <= GearCount; ++k) {
    const GearDat &a = wolfrom[k], &b = Gears[k];
    EXPECT_EQ(b.Name, a.Name) << k;
    EXPECT_EQ(b.ToothCount, a.ToothCount) << k;
    EXPECT_EQ(b.Distance, a.Distance) << k;
    EXPECT_EQ(b.PositionAngle, a.PositionAngle) << k;
    EXPECT_EQ(b.BodyRadius, a.BodyRadius) << k;
    EXPECT_EQ(b.Plane, a.Plane) << k;
    const GearDat& colours = k == 1 ? wolfrom[8] : k == 8 ? wolfrom[1] : a;
    EXPECT_EQ(b.FillColor, colours.FillColor) << k;
    EXPECT_EQ(b.SecondColor, colours.SecondColor) << k;
  }
  EXPECT_EQ(Gears[1].FillColor, 0x800080u);
}

struct BodyCase {
  int Variant;
  int Planets;                               // p
  double FirstDepth, PlanetDepth, RingDepth;  // body beyond (rings) or within (planets) the pitch
};

// Each planet meets the first ring, each second step the second ring; a profile shift moves a
// member's body with its pitch circle, so the bodies keep their depth in modules.
TEST_F(WolfromSetsTest, PlanetsMeetBothRingsAndShiftedBodiesKeepTheirDepth) {
  const std::vector<BodyCase> cases = {
      {1, 3, 4, 7, 3}, {2, 3, 4, 7, 3}, {5, 1, 3, 7, 3}, {6, 3, 3, 7, 3}, {7, 1, 3, 3, 2}, {8, 1, 3, 7, 2},
  };
  const auto shiftedPitch = [](int k) { return 0.5 * Gears[k].Module * Gears[k].ToothCount + Gears[k].ProfileShift * Gears[k].Module; };
  for (const auto& c : cases) {
    BuildGearbox(120, c.Variant, true);
    const std::string at = "variant " + std::to_string(c.Variant);
    const int ring = 2 * c.Planets + 2;
    EXPECT_NEAR(Gears[1].BodyRadius - shiftedPitch(1), c.FirstDepth, 1e-12) << at;
    EXPECT_NEAR(Gears[ring].BodyRadius - shiftedPitch(ring), c.RingDepth, 1e-12) << at;
    for (int b = 2; b <= c.Planets + 1; ++b) {
      EXPECT_NEAR(shiftedPitch(b) - Gears[b].BodyRadius, c.PlanetDepth, 1e-12) << at;
      EXPECT_TRUE(Meshed(1, b)) << at << " planet " << b;
      EXPECT_TRUE(Meshed(b + c.Planets, ring)) << at << " second step " << b + c.Planets;
    }
  }
}

// Smaller teeth where the rings differ by few teeth; the factor follows the variant chosen.
TEST_F(WolfromSetsTest, AddendumShrinksWithTheVariant) {
  const std::vector<std::pair<int, double>> cases = {{1, 1}, {2, 1}, {5, 1}, {6, 0.5}, {7, 0.6},
                                                     {8, 0.8}};
  for (const auto& [variant, addendum] : cases) {
    BuildGearbox(120, variant, true);
    for (int k = 1; k <= GearCount; ++k)
      EXPECT_EQ(Gears[k].AddendumFactor, addendum) << "variant " << variant << " gear " << k;
  }
}

struct EccentricCase {
  int Variant;
  double Bore;      // the smaller body of the planet and its second step
  double Eccentricity;
  int Hub;          // RollerRing of the second step
};

// The disc fills the planet's bore; its shaft at the centre reaches across to the disc's edge.
TEST_F(WolfromSetsTest, EccentricDiscFillsThePlanetBore) {
  for (const auto& c : {EccentricCase{5, 10.5, 2.5, 1}, EccentricCase{7, 5, 1, 0}}) {
    BuildGearbox(120, c.Variant, true);
    const std::string at = "variant " + std::to_string(c.Variant);
    EXPECT_EQ(std::min(Gears[2].BodyRadius, Gears[3].BodyRadius), c.Bore) << at;
    EXPECT_NEAR(Pitch(5), 0.98 * c.Bore, 1e-12) << at;
    EXPECT_NEAR(Pitch(6), 0.98 * (c.Bore - c.Eccentricity), 1e-12) << at;
    EXPECT_EQ(Gears[5].Distance, c.Eccentricity) << at;
    EXPECT_LT(Pitch(5), c.Bore) << at;
    EXPECT_EQ(Gears[5].FillColor, ModelBackgroundColors[1]) << at;
    EXPECT_EQ(Gears[5].SecondColor, MemberPalette[7]) << at;
    for (const int k : {5, 6}) {
      EXPECT_FALSE(Gears[k].TeethShown) << at << " gear " << k;
      EXPECT_EQ(Gears[k].NumberColor, Gears[k].SecondColor) << at << " gear " << k;
    }
    EXPECT_EQ(Gears[2].Partner, 3) << at;  // the single planet and its second step on one shaft
    EXPECT_EQ(Gears[3].RollerRing, c.Hub) << at;
    EXPECT_EQ(RollerRings[1].BoreRadius, Gears[2].BodyRadius) << at;
    EXPECT_EQ(RollerRings[1].HubRadius, Gears[2].BodyRadius + 2) << at;
    EXPECT_EQ(RollerRings[1].SpokeCount, 8) << at;
  }
  EXPECT_EQ(Gears[1].LabelPosition, 5);  // variant 7
}

// Variant 6: 14 rollers run between the inner race on the eccentric and the outer race on the
// second steps; the cage turns at the mean of the races' surface speeds.
TEST_F(WolfromSetsTest, RollerBearingRunsBetweenItsRaces) {
  BuildGearbox(120, 6, true);
  constexpr int disc = 9, inner = 11, outer = 12;
  EXPECT_NEAR(Pitch(inner), 11, 1e-12);
  EXPECT_NEAR(Pitch(outer), 17, 1e-12);
  for (int k = 13; k <= 26; ++k) {
    EXPECT_EQ(Gears[k].Parent, 2) << k;
    EXPECT_EQ(Gears[k].Distance, 14) << k;
    EXPECT_EQ(Gears[k].Width, 10) << k;
    EXPECT_TRUE(Meshed(k, inner)) << k;
    EXPECT_TRUE(Meshed(k, outer)) << k;
  }
  for (const int k : {inner, outer, 27, 28}) EXPECT_EQ(Gears[k].Parent, disc) << k;
  EXPECT_DOUBLE_EQ(AbsoluteSpeed(disc), Gears[2].OrbitSpeed);  // the eccentric turns with the carrier
  EXPECT_DOUBLE_EQ(AbsoluteSpeed(inner), AbsoluteSpeed(disc));
  EXPECT_DOUBLE_EQ(AbsoluteSpeed(outer), AbsoluteSpeed(5));
  const double cage = (11 * AbsoluteSpeed(inner) + 17 * AbsoluteSpeed(outer)) / 28;
  EXPECT_NEAR(Gears[13].OrbitSpeed, cage, 1e-12);
  // The rollers circle the first planet's centre, which the eccentric's centre never leaves.
  const double step = AnimationStep();
  for (int t = 0; t < 137; ++t) AdvanceAnimation(step);
  double px = 0, py = 0, ex = 0, ey = 0;
  GetGearCentre(2, px, py);
  GetGearCentre(disc, ex, ey);
  EXPECT_NEAR(std::hypot(px - ex, py - ey), 0, 1e-9);
}

// [SECTION] Second branch: a planetary train inside each step planet

struct InnerTrainCase {
  int Variant;
  bool Linked;        // the inner planets joined by links
  TColor SunFill;
  bool StepTurnsSun;  // otherwise the step carries the inner planets
};

TEST_F(WolfromSetsTest, EachStepPlanetCarriesAPlanetaryTrain) {
  for (const auto& c : {InnerTrainCase{3, false, 0xFF0000, false}, InnerTrainCase{4, true, 0x800000, true}}) {
    BuildGearbox(120, c.Variant, true);
    const std::string at = "variant " + std::to_string(c.Variant);
    ASSERT_EQ(GearCount, 27) << at;
    for (int k = 1; k <= 3; ++k) {
      const int planet = k + 1, first = 5 + 6 * (k - 1), sun = first + 5;
      const std::string group = at + " group " + std::to_string(k);
      EXPECT_EQ(Gears[first].Name, "H") << group;
      EXPECT_NEAR(Gears[first].SpinOffset, Pi + 2 * Pi * (k - 1) / 3, 1e-12) << group;
      EXPECT_EQ(Gears[sun].Name, "S") << group;
      EXPECT_EQ(Gears[sun].FillColor, c.SunFill) << group;
      for (int g = first; g <= sun; ++g) EXPECT_EQ(Gears[g].Parent, planet) << group << " gear " << g;
      for (int j = 1; j <= 4; ++j) {
        const int p = first + j;
        EXPECT_EQ(Gears[p].Name, "P") << group;
        EXPECT_TRUE(Meshed(p, first)) << group << " planet " << j;
        EXPECT_TRUE(Meshed(p, sun)) << group << " planet " << j;
        const CarrierDat& arm = Carriers[4 * (k - 1) + j];
        EXPECT_EQ(arm.GearA, p) << group;
        EXPECT_EQ(arm.GearB, c.Linked ? (j < 4 ? p + 1 : first + 1) : p) << group;
        if (c.Linked) {
          EXPECT_EQ(arm.Layer, 5) << group;
        }
      }
      // The inner ring turns with the carrier; the step "2" and gear "4" each take one of the
      // inner sun and the inner planets' carrier.
      const double innerCarrier = Gears[first + 1].OrbitSpeed;
      EXPECT_NEAR(AbsoluteSpeed(first), Gears[23].OrbitSpeed, 1e-12) << group;
      EXPECT_NEAR(AbsoluteSpeed(22 + k), c.StepTurnsSun ? AbsoluteSpeed(sun) : innerCarrier, 1e-12) << group;
      EXPECT_NEAR(AbsoluteSpeed(planet), c.StepTurnsSun ? innerCarrier : AbsoluteSpeed(sun), 1e-12) << group;
    }
    EXPECT_NEAR(AbsoluteSpeed(26), 0, 1e-12) << at;  // ring "3" held
    EXPECT_EQ(Gears[26].Name, "3") << at;
    EXPECT_EQ(Carriers[13].GearA, 23) << at;
    EXPECT_EQ(Carriers[15].GearB, 23) << at;
  }
}

// [SECTION] Rebuilds in place

TEST_F(WolfromSetsTest, RebuildInPlaceKeepsEveryMemberTurning) {
  for (int variant = 1; variant <= 8; ++variant) ExpectRebuildInPlaceKeepsAngles(120, variant);
}

}  // namespace
}  // namespace tavrix::test::WolfromSetsTestFile
