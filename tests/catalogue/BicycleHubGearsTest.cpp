// Bicycle hub gears 347, 350 and 360: every step in every view is checked against the kinematics
// of the stepped planets, solved here from the tooth counts by the Willis equation with the suns
// the step holds and the member the sprocket drives; then titles, labels, marks, members, the
// slider and rebuilds in place.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "ShaftSolver.h"
#include "catalogue/BuildGearbox.h"
#include "foundation/Numeric.h"
#include "model/plv_calc.h"

namespace tavrix::test::BicycleHubGearsTestFile {
namespace {

// [SECTION] Kinematics, solved independently of the definitions

// A shaft as the model shows it: a member's absolute spin, or a carrier as the orbit of one of its
// planets. Members are found by the first word of their name (the Nth gear of that name); the
// hub shell of 347 has no name.
struct Shaft {
  const char* Name;
  bool Carrier = false;
  int Nth = 1;
};

// A member meshing a planet gear on a carrier: zm·(wm − wc) = Sign·zq·(wq − wc), wq the planet's
// own spin. Sign −1 for an external mesh, +1 for a ring.
struct MeshLaw {
  int Member, Carrier, Planet;  // shaft indices
  double MemberTeeth, PlanetTeeth;
  double Sign = -1;
};

std::vector<Law> LawsOf(const std::vector<MeshLaw>& Meshes) {
  std::vector<Law> laws;
  for (const MeshLaw& m : Meshes)
    laws.push_back(WillisLaw(m.Member, m.Carrier, m.Planet, m.MemberTeeth, m.PlanetTeeth, m.Sign));
  return laws;
}

// One step: the shafts it holds or couples, the driven (sprocket) shaft and the output (hub).
struct HubStep {
  std::vector<Link> Links;
  int Input, Output;
  double Ratio;  // output / input, as the hub's step table gives it
};

struct Hub {
  int Id;
  std::vector<int> Variants;
  std::vector<Shaft> Shafts;
  std::vector<MeshLaw> Laws;
  std::vector<Link> Always;  // couplings of every step
  std::vector<HubStep> Steps;
  double Tolerance;  // half a unit of the table's last decimal
};

// 347: S1 drives the stepped planet P1-P2-P3; P3 reaches the first S23 through the idler P4,
// P2 meshes the second S23; the hub shell turns with the carrier.
const Hub kPedersen{
    347,
    {1},
    {{"S1"}, {"P1", true}, {"P1"}, {"P2"}, {"P3"}, {"P4"}, {"S23", false, 1}, {"S23", false, 2},
     {""}},
    {{0, 1, 2, 45, 17}, {7, 1, 3, 33, 29}, {5, 1, 4, 19, 37}, {6, 1, 5, 33, 19}},
    {{0, kInput}, {3, 2}, {4, 2}, {8, 1}},
    {{{{6, kHeld}}, 0, 8, 0.75}, {{{1, 0}}, 0, 8, 1.00}, {{{7, kHeld}}, 0, 8, 1.75}},
    0.005,
};

// 350: stepped planets P1-P2-P3 on S1, S2, S3, P2 also in the ring H2. Up to direct drive the
// ring is driven and the carrier turns the hub; above it the other way round.
constexpr int k7Carrier = 4, k7Ring = 3;
const Hub kSuper7{
    350,
    {1, 2},
    {{"S1"}, {"S2"}, {"S3"}, {"H2"}, {"P1", true}, {"P1"}, {"P2"}, {"P3"}},
    {{0, 4, 5, 39, 15}, {1, 4, 6, 35, 19}, {2, 4, 7, 25, 29}, {3, 4, 6, 73, 19, +1}},
    {{6, 5}, {7, 5}},
    {{{{0, kHeld}, {k7Ring, kInput}}, k7Ring, k7Carrier, 0.596},
     {{{1, kHeld}, {k7Ring, kInput}}, k7Ring, k7Carrier, 0.676},
     {{{2, kHeld}, {k7Ring, kInput}}, k7Ring, k7Carrier, 0.817},
     {{{k7Carrier, k7Ring}, {k7Ring, kInput}}, k7Ring, k7Carrier, 1.000},
     {{{2, kHeld}, {k7Carrier, kInput}}, k7Carrier, k7Ring, 1.224},
     {{{1, kHeld}, {k7Carrier, kInput}}, k7Carrier, k7Ring, 1.479},
     {{{0, kHeld}, {k7Carrier, kInput}}, k7Carrier, k7Ring, 1.677}},
    0.0005,
};

// 360: the sprocket drives the first carrier (P1-P2-P3 on S1, S2, S3 and in H3); H5 turns with
// H3 and drives the second stage (P4 on S4, P5 in H5), whose carrier turns the hub. The first
// stage holds one sun or turns as a block; the second holds S4 or turns as a block.
constexpr int k8Ring3 = 3, k8Carrier1 = 4, k8Sun4 = 8, k8Ring5 = 9, k8Carrier2 = 10;
const std::vector<Link> k8Down{{k8Sun4, kHeld}}, k8Block{{k8Carrier2, k8Ring5}};
std::vector<Link> Join(std::vector<Link> A, const std::vector<Link>& B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}
const Hub kInter8{
    360,
    {1, 2},
    {{"S1"}, {"S2"}, {"S3"}, {"H3"}, {"P1", true}, {"P1"}, {"P2"}, {"P3"}, {"S4"}, {"H5"},
     {"P5", true}, {"P4"}, {"P5"}},
    {{0, 4, 5, 34, 29}, {1, 4, 6, 43, 20}, {2, 4, 7, 48, 15}, {3, 4, 7, 78, 15, +1},
     {8, 10, 11, 43, 17}, {9, 10, 12, 91, 31, +1}},
    {{6, 5}, {7, 5}, {12, 11}, {k8Ring5, k8Ring3}, {k8Carrier1, kInput}},
    {{Join({{k8Ring3, k8Carrier1}}, k8Down), k8Carrier1, k8Carrier2, 0.537},
     {Join({{0, kHeld}}, k8Down), k8Carrier1, k8Carrier2, 0.658},
     {Join({{1, kHeld}}, k8Down), k8Carrier1, k8Carrier2, 0.759},
     {Join({{2, kHeld}}, k8Down), k8Carrier1, k8Carrier2, 0.868},
     {Join({{k8Ring3, k8Carrier1}}, k8Block), k8Carrier1, k8Carrier2, 1.000},
     {Join({{0, kHeld}}, k8Block), k8Carrier1, k8Carrier2, 1.225},
     {Join({{1, kHeld}}, k8Block), k8Carrier1, k8Carrier2, 1.413},
     {Join({{2, kHeld}}, k8Block), k8Carrier1, k8Carrier2, 1.615}},
    0.0005,
};

const Hub* const kHubs[] = {&kPedersen, &kSuper7, &kInter8};

class BicycleHubGearsTest : public CatalogueTest {
 protected:
  // The Nth gear whose name's first word is Word.
  static int FindGear(const std::string& Word, int Nth = 1) {
    for (int k = 1; k <= GearCount; ++k) {
      const std::string& name = Gears[k].Name;
      if (name.substr(0, name.find(' ')) == Word && --Nth == 0) return k;
    }
    ADD_FAILURE() << "no gear named " << Word;
    return 0;
  }

  static double SpeedOf(const Shaft& S) {
    const int k = FindGear(S.Name, S.Nth);
    return S.Carrier ? Gears[k].OrbitSpeed : AbsoluteSpeed(k);
  }

};

// [SECTION] Every step in every view

TEST_F(BicycleHubGearsTest, EveryStepTurnsTheHubAtItsRatioWithTheHeldSunsStanding) {
  for (const Hub* hub : kHubs)
    for (int G = 1; G <= static_cast<int>(hub->Steps.size()); ++G) {
      const HubStep& step = hub->Steps[G - 1];
      const auto speeds = SolveShafts(static_cast<int>(hub->Shafts.size()), LawsOf(hub->Laws),
                                      Join(hub->Always, step.Links));
      ASSERT_TRUE(speeds[step.Output].has_value()) << hub->Id << " step " << G;
      ASSERT_NEAR(*speeds[step.Input], 1, 1e-12) << hub->Id << " step " << G;
      const double ratio = *speeds[step.Output];
      EXPECT_NEAR(ratio, step.Ratio, hub->Tolerance) << hub->Id << " step " << G;
      for (const int variant : hub->Variants)
        for (const char* lang : {"de", "en"}) {
          Language = lang;
          Build(hub->Id, variant, G - 1);
          const std::string at = std::to_string(hub->Id) + ":" + std::to_string(variant) +
                                 " step " + std::to_string(G) + " " + lang;
          const double in = SpeedOf(hub->Shafts[step.Input]);
          ASSERT_NE(in, 0) << at;
          EXPECT_NEAR(SpeedOf(hub->Shafts[step.Output]) / in, ratio, 1e-9) << at;
          // Every shaft the step fixes: the held suns, the planets' shared shafts, the rest.
          for (std::size_t s = 0; s < hub->Shafts.size(); ++s)
            if (speeds[s]) {
              EXPECT_NEAR(SpeedOf(hub->Shafts[s]) / in, *speeds[s], 1e-9)
                  << at << ", shaft " << hub->Shafts[s].Name
                  << (hub->Shafts[s].Carrier ? " carrier" : "");
            }
          for (const Link& l : step.Links)
            if (l.B == kHeld) {
              EXPECT_NEAR(SpeedOf(hub->Shafts[l.A]), 0, 1e-12)
                  << at << ": held " << hub->Shafts[l.A].Name;
            }
          const std::string ratioText = hub->Id == 347 ? ":  i = " + Str(ratio, 2, 2)
                                                       : " :  i = " + Str(ratio, 5, 3);
          EXPECT_TRUE(TitleLines[hub->Id == 347 ? 1 : 2].ends_with(ratioText))
              << at << ": " << TitleLines[1] << " / " << TitleLines[2];
        }
    }
  Language = "de";
}

// A held sun stands exactly still, not just within rounding: its speed relative to the carrier
// is the carrier's own, negated, however the tooth ratio rounds (S1 of 350 held with the carrier
// driven rounded to a creep of 1e-16).
TEST_F(BicycleHubGearsTest, HeldSunsStandExactlyStill) {
  for (const Hub* hub : kHubs)
    for (int G = 1; G <= static_cast<int>(hub->Steps.size()); ++G)
      for (const int variant : hub->Variants) {
        Build(hub->Id, variant, G - 1);
        for (const Link& l : hub->Steps[G - 1].Links)
          if (l.B == kHeld) {
            EXPECT_EQ(SpeedOf(hub->Shafts[l.A]), 0)
                << hub->Id << ":" << variant << " step " << G << ": held "
                << hub->Shafts[l.A].Name;
          }
      }
}

// [SECTION] Titles and labels

struct TitleCase {
  int Id, Variant, Position;
  const char* Lang;
  const char* Line0;
  const char* Line1;
  const char* Line2;
};

TEST_F(BicycleHubGearsTest, TitlesNameTheHubTheViewAndTheStepWithItsRatio) {
  const std::vector<TitleCase> cases = {
      {347, 1, 0, "de", "Pedersen Nabenschaltung", "1. Gang:  i = 0.75", ""},
      {347, 1, 1, "en", "Pedersen hub gear", "2. gear:  i = 1.00", ""},
      {347, 1, 2, "de", "Pedersen Nabenschaltung", "3. Gang:  i = 1.75", ""},
      {350, 1, 0, "de", "7-Gang-Nabenschaltung  (vergl. SRAM Super 7)",
       "   Ansicht Zahnkranz vorn", "   1. Gang :  i = 0.596"},
      {350, 1, 3, "en", "7-speed hub gear  (SRAM Super 7)", "   Front side",
       "   4. gear :  i = 1.000"},
      {350, 2, 6, "de", "7-Gang-Nabenschaltung  (vergl. SRAM Super 7)",
       "   Ansicht Zahnkranz hinten", "   7. Gang :  i = 1.677"},
      {350, 2, 4, "en", "7-speed hub gear  (SRAM Super 7)", "   Back side",
       "   5. gear :  i = 1.224"},
      // The German view names are the other way round here: view 1 looks from the far side.
      {360, 1, 0, "de", "8-Gang-Nabenschaltung  (vergl. Shimano Inter8)",
       "   Ansicht Zahnkranz hinten", "   1. Gang :  i = 0.537"},
      {360, 1, 4, "en", "8-speed hub gear  (Shimano Inter8)", "   Front side",
       "   5. gear :  i = 1.000"},
      {360, 2, 7, "de", "8-Gang-Nabenschaltung  (vergl. Shimano Inter8)",
       "   Ansicht Zahnkranz vorn", "   8. Gang :  i = 1.615"},
      {360, 2, 5, "en", "8-speed hub gear  (Shimano Inter8)", "   Back side",
       "   6. gear :  i = 1.225"},
  };
  for (const TitleCase& c : cases) {
    Language = c.Lang;
    Build(c.Id, c.Variant, c.Position);
    const std::string at = std::to_string(c.Id) + ":" + std::to_string(c.Variant) + " at " +
                           std::to_string(c.Position) + " in " + c.Lang;
    EXPECT_EQ(TitleLines[0], c.Line0) << at;
    EXPECT_EQ(TitleLines[1], c.Line1) << at;
    EXPECT_EQ(TitleLines[2], c.Line2) << at;
    const auto hint = HintLines();
    ASSERT_EQ(hint.size(), 5u) << at;
    EXPECT_EQ(hint[0], std::to_string(c.Id)) << at;
    EXPECT_EQ(hint[4], std::to_string(c.Variant)) << at;
  }
  Language = "de";
}

// Which of ring and carrier is driven shows in the ring's name and the first carrier's label.
struct LabelCase {
  int Id, Position;
  const char* Lang;
  const char* RingName;                // 350: H2's name; 360: none
  std::vector<std::string> Labels;     // the carriers' labels in record order, empty ones left out
  std::vector<const char*> LabelledAt; // the first planet each labelled carrier starts from
};

TEST_F(BicycleHubGearsTest, DrivenAndDrivingMembersAreLabelled) {
  const std::vector<LabelCase> cases = {
      {350, 0, "de", "H2  (an)", {"(ab)"}, {"P1"}},
      {350, 3, "en", "H2  (in)", {"(out)"}, {"P1"}},
      {350, 4, "de", "H2  (ab)", {"(an)"}, {"P1"}},
      {350, 6, "en", "H2  (out)", {"(in)"}, {"P1"}},
      {360, 0, "de", nullptr, {"(an)", "(ab)"}, {"P1", "P5"}},
      {360, 7, "en", nullptr, {"(in)", "(out)"}, {"P1", "P5"}},
  };
  for (const LabelCase& c : cases)
    for (const int variant : {1, 2}) {
      Language = c.Lang;
      Build(c.Id, variant, c.Position);
      const std::string at = std::to_string(c.Id) + ":" + std::to_string(variant) + " at " +
                             std::to_string(c.Position) + " in " + c.Lang;
      if (c.RingName) {
        EXPECT_EQ(Gears[FindGear("H2")].Name, c.RingName) << at;
      }
      std::vector<std::string> labels;
      std::vector<int> from;
      for (int k = 1; k <= CarrierCount; ++k)
        if (!Carriers[k].Label.empty()) {
          labels.push_back(Carriers[k].Label);
          from.push_back(Carriers[k].GearA);
        }
      EXPECT_EQ(labels, c.Labels) << at;
      ASSERT_EQ(from.size(), c.LabelledAt.size()) << at;
      for (std::size_t i = 0; i < from.size(); ++i)
        EXPECT_EQ(from[i], FindGear(c.LabelledAt[i])) << at;
    }
  Language = "de";
}

// [SECTION] Members, views and the slider

struct ShapeCase {
  int Id;
  std::vector<int> Variants;
  int Gears, Carriers, Meshes, RollerRings, HolePitches;
  int Help;
  int LastPosition;  // the slider's Max
  double Scale;      // SpeedScale of view 1
};

TEST_F(BicycleHubGearsTest, MembersSliderHelpAndTurningOfEveryView) {
  const std::vector<ShapeCase> cases = {
      {347, {1}, 8, 3, 4, 1, 1, 1280, 2, 1},
      {350, {1, 2}, 14, 3, 12, 0, 0, 1300, 6, 1},
      {360, {1, 2}, 22, 6, 18, 0, 0, 1310, 7, 2},
  };
  for (const ShapeCase& c : cases) {
    std::vector<std::string> front;
    for (const int variant : c.Variants) {
      const std::string at = std::to_string(c.Id) + ":" + std::to_string(variant);
      Build(c.Id, variant, 0);
      EXPECT_EQ(GearCount, c.Gears) << at;
      EXPECT_EQ(CarrierCount, c.Carriers) << at;
      EXPECT_EQ(MeshCount, c.Meshes) << at;
      EXPECT_EQ(RollerRingCount, c.RollerRings) << at;
      EXPECT_EQ(HolePitchCount, c.HolePitches) << at;
      EXPECT_EQ(ExampleHelpContext, c.Help) << at;
      EXPECT_EQ(Form.HelpContext(), c.Help) << at;
      EXPECT_TRUE(TrackBarUsed) << at;
      EXPECT_EQ(Form.TrackBar.Min, 0) << at;
      EXPECT_EQ(Form.TrackBar.Max, c.LastPosition) << at;
      EXPECT_EQ(SpeedScale, variant == 1 ? c.Scale : -c.Scale) << at;
      // No 3D model is named for the hubs.
      EXPECT_EQ(ModelId[SlotA], 0) << at;
      EXPECT_EQ(ModelGroupId[SlotA], 0) << at;
      EXPECT_EQ(ModelHelpContext, 0) << at;
      std::vector<std::string> names;
      for (int k = 1; k <= GearCount; ++k) names.push_back(Gears[k].Name);
      if (variant == 1) {
        front = names;
        continue;
      }
      // The back view numbers the same members otherwise, so it draws them in another order.
      EXPECT_NE(names, front) << at;
      std::sort(names.begin(), names.end());
      std::sort(front.begin(), front.end());
      EXPECT_EQ(names, front) << at;
    }
  }
}

// The gears of a stepped planet share one shaft: the k-th planet of each ring sits where the
// k-th P1 (P4) sits, in both views.
TEST_F(BicycleHubGearsTest, SteppedPlanetGearsShareTheirCentres) {
  struct Case {
    int Id;
    std::vector<const char*> Rings;  // the first is the reference
  };
  for (const Case& c : {Case{350, {"P1", "P2", "P3"}}, Case{360, {"P1", "P2", "P3"}},
                        Case{360, {"P4", "P5"}}})
    for (const int variant : {1, 2}) {
      Build(c.Id, variant, 0);
      const int reference = FindGear(c.Rings[0]);
      for (const char* ring : c.Rings)
        for (int k = 0; k < 3; ++k) {
          double rx = 0, ry = 0, x = 0, y = 0;
          GetGearCentre(reference + k, rx, ry);
          GetGearCentre(FindGear(ring) + k, x, y);
          EXPECT_NEAR(std::hypot(x - rx, y - ry), 0, 1e-9)
              << c.Id << ":" << variant << " " << ring << " planet " << k + 1;
        }
    }
}

// 347: the idler P4 stands between P3 and the first S23, meshing both; the sun that is not held
// is not drawn, and the planet gear on it is grey.
TEST_F(BicycleHubGearsTest, PedersenIdlerMeshesAndTheFreeSunIsHidden) {
  struct Case {
    int Position;
    int Hidden, Grey;  // gear numbers
  };
  for (const Case& c : {Case{0, 5, 6}, Case{1, 4, 3}, Case{2, 4, 3}}) {
    Build(347, 1, c.Position);
    const std::string at = "347 at " + std::to_string(c.Position);
    EXPECT_EQ(Gears[c.Hidden].FillColor, 0u) << at;
    EXPECT_EQ(Gears[c.Hidden].SecondColor, 0u) << at;
    EXPECT_EQ(Gears[c.Grey].FillColor, 0x808080u) << at;
    EXPECT_EQ(Gears[c.Grey].SecondColor, 0xFFFFFFu) << at;
    for (const int k : {1, 2, 3, 4, 5, 6, 7, 8})
      if (k != c.Hidden && k != c.Grey) {
        EXPECT_NE(Gears[k].FillColor, 0x808080u) << at << " gear " << k;
        EXPECT_TRUE(Gears[k].FillColor != 0 || Gears[k].SecondColor != 0) << at << " gear " << k;
      }
    double px = 0, py = 0, ix = 0, iy = 0, sx = 0, sy = 0;
    GetGearCentre(2, px, py);
    GetGearCentre(3, ix, iy);
    GetGearCentre(4, sx, sy);
    EXPECT_NEAR(std::hypot(px - ix, py - iy), (37 + 19) / 2.0, 1e-9) << at;
    EXPECT_NEAR(std::hypot(sx - ix, sy - iy), (33 + 19) / 2.0, 1e-9) << at;
  }
}

// A rebuild in place reads the slider wherever another example's range left it: the step stays
// within the table, and every speed stays finite.
TEST_F(BicycleHubGearsTest, SliderPositionsBeyondTheStepsEngageTheEndSteps) {
  struct Case {
    int Id, Line;
    const char* First;
    const char* Last;
  };
  for (const Case& c : {Case{347, 1, "1. Gang:  i = 0.75", "3. Gang:  i = 1.75"},
                        Case{350, 2, "   1. Gang :  i = 0.596", "   7. Gang :  i = 1.677"},
                        Case{360, 2, "   1. Gang :  i = 0.537", "   8. Gang :  i = 1.615"}})
    for (const int position : {20, -3}) {
      Form.TrackBar = {-5, 20, position, 0};
      BuildGearbox(c.Id, 1, false);
      EXPECT_EQ(TitleLines[c.Line], position > 0 ? c.Last : c.First) << c.Id << " at " << position;
      for (int k = 1; k <= GearCount; ++k)
        EXPECT_TRUE(std::isfinite(Gears[k].OrbitSpeed + Gears[k].RelativeSpeed)) << c.Id;
    }
}

// [SECTION] Rebuilds in place

TEST_F(BicycleHubGearsTest, RebuildInPlaceKeepsEveryMemberTurning) {
  for (const auto& [id, variant] : {std::pair{347, 1}, std::pair{350, 1}, std::pair{350, 2},
                                    std::pair{360, 1}, std::pair{360, 2}})
    for (const int position : {0, 2}) {
      Form.TrackBar.SetPosition(position);
      ExpectRebuildInPlaceKeepsAngles(id, variant);
    }
}

}  // namespace
}  // namespace tavrix::test::BicycleHubGearsTestFile
