// Hub gears with step tables, 370 (ELAN) and 380 (Rohloff): every engaged step in both views is
// checked against the hub's kinematics, solved here from the tooth counts by the Willis equation
// of each stepped-planet stage with the members the step holds or locks; then titles, marks,
// counts, the slider and rebuilds in place.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "ShaftSolver.h"
#include "catalogue/AutomaticTransmissionScheme.h"
#include "catalogue/BuildGearbox.h"
#include "foundation/Numeric.h"

namespace tavrix::test::HubGearsWithStepTablesTestFile {
namespace {

// [SECTION] Kinematics, solved independently of the definitions

// A shaft as the model shows it: a member's absolute spin, or a carrier as the orbit of one of
// its planets. Members are found by the first word of their name and, where two share a name,
// by their tooth count.
struct Shaft {
  const char* Name;
  double Teeth = 0;      // 0: the first gear of that name
  bool Carrier = false;  // the orbit of the named planet
};

// A sun or ring meshing a stepped planet whose shaft spins at wP on a carrier at wC:
// zM·(wM − wC) = −zStep·(wP − wC) for a sun, +zStep·(wP − wC) for a ring.
struct MeshLaw {
  int Member, Carrier, Planet;  // shaft indices
  double MemberTeeth, StepTeeth;
  bool Ring = false;
};

// A sun meshes its step externally, a ring internally.
std::vector<Law> LawsOf(const std::vector<MeshLaw>& Meshes) {
  std::vector<Law> laws;
  for (const MeshLaw& m : Meshes)
    laws.push_back(WillisLaw(m.Member, m.Carrier, m.Planet, m.MemberTeeth, m.StepTeeth,
                             m.Ring ? 1.0 : -1.0));
  return laws;
}

// A hub: its shafts and meshes, the links that hold in every step, the links of each step, the
// shafts whose speeds make the ratio, and the ratios its description gives.
struct Hub {
  int Id;
  std::vector<Shaft> Shafts;
  std::vector<MeshLaw> Meshes;
  std::vector<Link> Always;
  std::vector<std::vector<Link>> Steps;  // [G − 1]
  int Input, Output;
  bool InputOverOutput;  // the ratio is input/output; else output/input
  std::vector<double> Ratios;
};

// ELAN: both carriers driven; the first stage's ring H2 carries the third stage, the second
// stage's ring (also "H2") turns the sun S6; the hub shell H6 is the output.
namespace elan {
enum : int { S1, S2, S3, H2, C1, PA, S4, S5, R2, C2, PB, S6, C3, PC, H6, kShafts };
constexpr Link kFirstBlock{S1, C1}, kS1{S1, kHeld}, kS2{S2, kHeld}, kS3{S3, kHeld};
constexpr Link kSecondBlock{S4, C2}, kS4{S4, kHeld}, kS5{S5, kHeld};
}  // namespace elan

const Hub kElan{
    370,
    {{"S1"}, {"S2"}, {"S3"}, {"H2", 86}, {"P1", 0, true}, {"P1"}, {"S4"}, {"S5"}, {"H2", 97},
     {"P4", 0, true}, {"P4"}, {"S6"}, {"P6", 0, true}, {"P6"}, {"H6"}},
    {{elan::S1, elan::C1, elan::PA, 51, 15},
     {elan::S2, elan::C1, elan::PA, 46, 20},
     {elan::H2, elan::C1, elan::PA, 86, 20, true},
     {elan::S3, elan::C1, elan::PA, 36, 30},
     {elan::S4, elan::C2, elan::PB, 29, 40},
     {elan::S5, elan::C2, elan::PB, 41, 28},
     {elan::R2, elan::C2, elan::PB, 97, 28, true},
     {elan::S6, elan::C3, elan::PC, 118, 23},
     {elan::H6, elan::C3, elan::PC, 164, 23, true}},
    {{elan::C1, kInput}, {elan::C2, elan::C1}, {elan::C3, elan::H2}, {elan::S6, elan::R2}},
    {{elan::kFirstBlock, elan::kS5}, {elan::kFirstBlock, elan::kS4},
     {elan::kFirstBlock, elan::kSecondBlock}, {elan::kS3, elan::kS5},
     {elan::kS3, elan::kS4}, {elan::kS3, elan::kSecondBlock},
     {elan::kS2, elan::kS5}, {elan::kS2, elan::kS4},
     {elan::kS2, elan::kSecondBlock}, {elan::kS1, elan::kS5},
     {elan::kS1, elan::kS4}, {elan::kS1, elan::kSecondBlock}},
    elan::C1,
    elan::H6,
    false,
    {0.696, 0.849, 1.000, 1.176, 1.329, 1.480, 1.616, 1.769, 1.920, 2.055, 2.209, 2.360}};

// Rohloff: the ring H1 is driven, the carriers of the first two stages turn together, the second
// stage's ring H4 turns the sun S5, and the third stage's carrier is the output.
namespace rohloff {
enum : int { S1, H1, S2, C1, PA, S3, S4, H4, C2, PB, S5, C3, PC, H6, kShafts };
constexpr Link kFirstBlock{S1, C1}, kS1{S1, kHeld}, kS2{S2, kHeld};
constexpr Link kSecondBlock{S4, C2}, kS3{S3, kHeld}, kS4{S4, kHeld};
constexpr Link kThirdBlock{S5, C3}, kH6{H6, kHeld};
}  // namespace rohloff

const Hub kRohloff{
    380,
    {{"S1"}, {"H1"}, {"S2"}, {"P1", 0, true}, {"P1"}, {"S3"}, {"S4"}, {"H4"}, {"P4", 0, true},
     {"P4"}, {"S5"}, {"P6", 0, true}, {"P6"}, {"H6"}},
    {{rohloff::S1, rohloff::C1, rohloff::PA, 42, 24},
     {rohloff::H1, rohloff::C1, rohloff::PA, 90, 24, true},
     {rohloff::S2, rohloff::C1, rohloff::PA, 35, 32},
     {rohloff::S3, rohloff::C2, rohloff::PB, 35, 32},
     {rohloff::S4, rohloff::C2, rohloff::PB, 42, 24},
     {rohloff::H4, rohloff::C2, rohloff::PB, 90, 24, true},
     {rohloff::S5, rohloff::C3, rohloff::PC, 51, 20},
     {rohloff::H6, rohloff::C3, rohloff::PC, 96, 26, true}},
    {{rohloff::H1, kInput}, {rohloff::C2, rohloff::C1}, {rohloff::S5, rohloff::H4}},
    {{rohloff::kS1, rohloff::kSecondBlock, rohloff::kH6},
     {rohloff::kS2, rohloff::kSecondBlock, rohloff::kH6},
     {rohloff::kS1, rohloff::kS3, rohloff::kH6},
     {rohloff::kFirstBlock, rohloff::kSecondBlock, rohloff::kH6},
     {rohloff::kS2, rohloff::kS4, rohloff::kH6},
     {rohloff::kFirstBlock, rohloff::kS3, rohloff::kH6},
     {rohloff::kFirstBlock, rohloff::kS4, rohloff::kH6},
     {rohloff::kS1, rohloff::kSecondBlock, rohloff::kThirdBlock},
     {rohloff::kS2, rohloff::kSecondBlock, rohloff::kThirdBlock},
     {rohloff::kS1, rohloff::kS3, rohloff::kThirdBlock},
     {rohloff::kFirstBlock, rohloff::kSecondBlock, rohloff::kThirdBlock},
     {rohloff::kS2, rohloff::kS4, rohloff::kThirdBlock},
     {rohloff::kFirstBlock, rohloff::kS3, rohloff::kThirdBlock},
     {rohloff::kFirstBlock, rohloff::kS4, rohloff::kThirdBlock}},
    rohloff::H1,
    rohloff::C3,
    true,
    {3.590, 3.162, 2.780, 2.448, 2.156, 1.895, 1.669, 1.467, 1.292, 1.135, 1.000, 0.881, 0.774,
     0.682}};

const Hub* const kHubs[] = {&kElan, &kRohloff};

class HubGearsWithStepTablesTest : public CatalogueTest {
 protected:
  // The first gear whose name's first word is Word (and that has Teeth teeth, when given).
  static int FindGear(const std::string& Word, double Teeth = 0) {
    for (int k = 1; k <= GearCount; ++k) {
      const std::string& name = Gears[k].Name;
      if (name.substr(0, name.find(' ')) == Word && (Teeth == 0 || Gears[k].ToothCount == Teeth))
        return k;
    }
    ADD_FAILURE() << "no gear named " << Word;
    return 0;
  }

  static double SpeedOf(const Shaft& S) {
    const int k = FindGear(S.Name, S.Teeth);
    return S.Carrier ? Gears[k].OrbitSpeed : AbsoluteSpeed(k);
  }

};

// [SECTION] Every step in both views

TEST_F(HubGearsWithStepTablesTest, EveryStepTurnsEveryShaftAsItsStagesDemand) {
  for (const Hub* hub : kHubs) {
    ASSERT_EQ(hub->Ratios.size(), hub->Steps.size());
    const int shafts = static_cast<int>(hub->Shafts.size());
    for (int G = 1; G <= static_cast<int>(hub->Steps.size()); ++G) {
      std::vector<Link> links = hub->Always;
      links.insert(links.end(), hub->Steps[G - 1].begin(), hub->Steps[G - 1].end());
      const auto speeds = SolveShafts(shafts, LawsOf(hub->Meshes), links);
      for (int s = 0; s < shafts; ++s)
        ASSERT_TRUE(speeds[s].has_value()) << hub->Id << " step " << G << ": shaft " << s;
      const double in = *speeds[hub->Input], out = *speeds[hub->Output];
      const double ratio = hub->InputOverOutput ? in / out : out / in;
      EXPECT_NEAR(ratio, hub->Ratios[G - 1], 0.0005) << hub->Id << " step " << G;
      for (const int variant : {1, 2}) {
        const std::string at = std::to_string(hub->Id) + ":" + std::to_string(variant) +
                               " step " + std::to_string(G);
        Build(hub->Id, variant, G - 1);
        const double builtIn = SpeedOf(hub->Shafts[hub->Input]);
        const double builtOut = SpeedOf(hub->Shafts[hub->Output]);
        ASSERT_NE(builtIn, 0) << at;
        for (int s = 0; s < shafts; ++s) {
          const Shaft& shaft = hub->Shafts[s];
          EXPECT_NEAR(SpeedOf(shaft) / builtIn, *speeds[s] / in, 1e-9)
              << at << ", shaft " << shaft.Name << (shaft.Carrier ? " carrier" : "");
        }
        // Held members stand exactly still, so the picture shows them at rest.
        for (const Link& l : hub->Steps[G - 1])
          if (l.B == kHeld) {
            const Shaft& held = hub->Shafts[l.A];
            EXPECT_EQ(AbsoluteSpeed(FindGear(held.Name, held.Teeth)), 0.0) << at << " " << held.Name;
          }
        // The title states the ratio of the built speeds.
        const double built = hub->InputOverOutput ? builtIn / builtOut : builtOut / builtIn;
        EXPECT_NEAR(built, ratio, 1e-9) << at;
        EXPECT_TRUE(TitleLines[2].ends_with(" :  i = " + Str(built, 5, 3)))
            << at << ": " << TitleLines[2];
        // The planets of one ring turn alike.
        for (int k = 2; k <= GearCount; ++k)
          if (Gears[k].Name == Gears[k - 1].Name && Gears[k].Name.starts_with("P")) {
            EXPECT_EQ(Gears[k].OrbitSpeed, Gears[k - 1].OrbitSpeed) << at << " gear " << k;
            EXPECT_EQ(Gears[k].RelativeSpeed, Gears[k - 1].RelativeSpeed) << at << " gear " << k;
          }
      }
    }
  }
}

// [SECTION] Titles, marks and views

struct TitleCase {
  int Id, Variant, Position;
  const char* Lang;
  const char* Line0;
  const char* Line1;
  const char* Line2;
};

TEST_F(HubGearsWithStepTablesTest, TitlesNameTheViewAndTheStepWithItsRatio) {
  const std::vector<TitleCase> cases = {
      {370, 1, 0, "de", "12-Gang-Nabenschaltung  (ELAN, Fa. Fichtel & Sachs)",
       "   Ansicht: Zahnkranz vorn", "   1. Gang :  i = 0.696"},
      {370, 2, 2, "de", "12-Gang-Nabenschaltung  (ELAN, Fa. Fichtel & Sachs)",
       "   Ansicht: Zahnkranz hinten", "   3. Gang :  i = 1.000"},
      {370, 1, 11, "en", "12-speed hub gear  (ELAN, Fichtel & Sachs)", "   Front side",
       "   12. gear :  i = 2.360"},
      {370, 2, 6, "en", "12-speed hub gear  (ELAN, Fichtel & Sachs)", "   Back side",
       "   7. gear :  i = 1.616"},
      {380, 1, 0, "de", "Rohloff-14-Gang-Nabenschaltung", "   Ansicht: Zahnkranz hinten",
       "   1. Gang :  i = 3.590"},
      {380, 2, 10, "de", "Rohloff-14-Gang-Nabenschaltung", "   Ansicht: Zahnkranz vorn",
       "   11. Gang :  i = 1.000"},
      {380, 1, 13, "en", "Rohloff 14-speed hub gear", "   Front side", "   14. gear :  i = 0.682"},
      {380, 2, 6, "en", "Rohloff 14-speed hub gear", "   Back side", "   7. gear :  i = 1.669"},
  };
  for (const TitleCase& c : cases) {
    Language = c.Lang;
    Build(c.Id, c.Variant, c.Position);
    const std::string at = std::to_string(c.Id) + ":" + std::to_string(c.Variant) + " at " +
                           std::to_string(c.Position) + " in " + c.Lang;
    EXPECT_EQ(TitleLines[0], c.Line0) << at;
    EXPECT_EQ(TitleLines[1], c.Line1) << at;
    EXPECT_EQ(TitleLines[2], c.Line2) << at;
    EXPECT_EQ(HintLines()[1], c.Id == 370 ? "ELAN_Nabenschaltung" : "Rohloff_Nabenschaltung");
    EXPECT_EQ(HintLines()[4], std::to_string(c.Variant)) << at;
  }
}

// The driven and the driving members carry their marks in both languages and views: in 370 both
// carriers are driven, marked on the arm from the second P1 and the arm from the third P4.
TEST_F(HubGearsWithStepTablesTest, InputAndOutputCarryTheirMarks) {
  for (const auto& [lang, in, out] :
       {std::tuple{"de", "(an)", "ab"}, std::tuple{"en", "(in)", "out"}})
    for (const int variant : {1, 2}) {
      Language = lang;
      const std::string at = std::string(lang) + " view " + std::to_string(variant);
      Build(370, variant, 2);
      std::vector<std::pair<int, std::string>> labelled;
      for (int c = 1; c <= CarrierCount; ++c)
        if (!Carriers[c].Label.empty()) labelled.emplace_back(c, Carriers[c].Label);
      const int p1 = FindGear("P1"), p4 = FindGear("P4");
      ASSERT_EQ(labelled.size(), 2u) << at;
      EXPECT_EQ(labelled[0].second, in) << at;
      EXPECT_EQ(labelled[1].second, in) << at;
      EXPECT_EQ(Carriers[labelled[0].first].GearA, p1 + 1) << at;
      EXPECT_EQ(Carriers[labelled[0].first].GearB, p1 + 2) << at;
      EXPECT_EQ(Carriers[labelled[1].first].GearA, p4 + 2) << at;
      EXPECT_EQ(Carriers[labelled[1].first].GearB, p4) << at;
      EXPECT_EQ(Gears[FindGear("H6")].Name, "H6  (" + std::string(out) + ")") << at;

      Build(380, variant, 0);
      EXPECT_EQ(Gears[FindGear("H1")].Name, "H1  " + std::string(in)) << at;
      EXPECT_EQ(Gears[FindGear(out)].Name, out) << at;
      for (int c = 1; c <= CarrierCount; ++c) EXPECT_EQ(Carriers[c].Label, "") << at;
    }
}

struct ShapeCase {
  int Id;
  int Gears, Carriers, Meshes;
  int Help;
  int LastPosition;  // the slider's Max
};

TEST_F(HubGearsWithStepTablesTest, MembersSliderHelpAndBothViews) {
  for (const ShapeCase& c : {ShapeCase{370, 31, 12, 33, 1320, 11},
                             ShapeCase{380, 28, 9, 24, 1330, 13}}) {
    std::vector<std::string> front;
    for (const int variant : {1, 2}) {
      const std::string at = std::to_string(c.Id) + ":" + std::to_string(variant);
      Build(c.Id, variant, 0);
      EXPECT_EQ(GearCount, c.Gears) << at;
      EXPECT_EQ(CarrierCount, c.Carriers) << at;
      EXPECT_EQ(MeshCount, c.Meshes) << at;
      EXPECT_EQ(ExampleHelpContext, c.Help) << at;
      EXPECT_EQ(Form.HelpContext(), c.Help) << at;
      EXPECT_TRUE(TrackBarUsed) << at;
      EXPECT_EQ(Form.TrackBar.Min, 0) << at;
      EXPECT_EQ(Form.TrackBar.Max, c.LastPosition) << at;
      EXPECT_EQ(ModelId[SlotA], 0) << at;  // no 3D model
      EXPECT_EQ(ModelId[SlotB], 0) << at;
      EXPECT_EQ(ModelHelpContext, 0) << at;
      if (c.Id == 370) {
        EXPECT_EQ(SpeedScale, variant == 1 ? 1 : -1) << at;
      }
      for (int k = 1; k <= CarrierCount; ++k) {
        EXPECT_GE(std::min(Carriers[k].GearA, Carriers[k].GearB), 1) << at;
        EXPECT_LE(std::max(Carriers[k].GearA, Carriers[k].GearB), GearCount) << at;
      }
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

// 370 spreads six P6 planets at 60°; every other ring has three planets at 120°, the second
// stage's turned by 60° against the first's, and each planet meets its sun.
TEST_F(HubGearsWithStepTablesTest, PlanetRingsSpreadEvenly) {
  struct Ring {
    int Id;
    const char* Planet;
    int Count;
    double Offset;  // angle of the first planet, rad
  };
  const std::vector<Ring> rings = {
      {370, "P1", 3, 0}, {370, "P2", 3, 0}, {370, "P3", 3, 0},   {370, "P4", 3, Pi / 3},
      {370, "P5", 3, Pi / 3}, {370, "P6", 6, 0}, {380, "P1", 3, 0}, {380, "P2", 3, 0},
      {380, "P3", 3, 0}, {380, "P4", 3, 0}, {380, "P5", 3, Pi / 3}, {380, "P6", 3, Pi / 3},
  };
  for (const Ring& ring : rings)
    for (const int variant : {1, 2}) {
      Build(ring.Id, variant, 0);
      const std::string at = std::to_string(ring.Id) + ":" + std::to_string(variant) + " " +
                             ring.Planet;
      const int first = FindGear(ring.Planet);
      int count = 0;
      for (int k = 1; k <= GearCount; ++k) count += Gears[k].Name == ring.Planet;
      EXPECT_EQ(count, ring.Count) << at;
      for (int k = 0; k < ring.Count; ++k) {
        EXPECT_EQ(Gears[first + k].Name, ring.Planet) << at;
        EXPECT_NEAR(Gears[first + k].PositionAngle, ring.Offset + 2 * Pi * k / ring.Count, 1e-12)
            << at << " planet " << k + 1;
      }
    }
}

// 380 divides SpeedScale by the input ring's speed, so the input turns alike in every step, the
// other way in the back view.
TEST_F(HubGearsWithStepTablesTest, RohloffInputTurnsAlikeInEveryStep) {
  for (const int variant : {1, 2})
    for (int position = 0; position <= 13; ++position) {
      Build(380, variant, position);
      EXPECT_NEAR(AbsoluteSpeed(FindGear("H1")), variant == 1 ? 3 : -3, 1e-12)
          << variant << " at " << position;
    }
}

// [SECTION] Slider

// A rebuild in place reads the slider wherever another example's range left it: the step stays
// within the table, and no speed or title runs out of it.
TEST_F(HubGearsWithStepTablesTest, SliderPositionsBeyondTheStepsEngageTheEndSteps) {
  struct Case {
    int Id;
    const char* First;
    const char* Last;
  };
  for (const Case& c : {Case{370, "   1. Gang :  i = 0.696", "   12. Gang :  i = 2.360"},
                        Case{380, "   1. Gang :  i = 3.590", "   14. Gang :  i = 0.682"}})
    for (const int position : {20, -3}) {
      Form.TrackBar = {-5, 20, position, 0};
      BuildGearbox(c.Id, 1, false);
      EXPECT_EQ(TitleLines[2], position > 0 ? c.Last : c.First) << c.Id << " at " << position;
      for (int k = 1; k <= GearCount; ++k)
        EXPECT_TRUE(std::isfinite(Gears[k].OrbitSpeed + Gears[k].RelativeSpeed)) << c.Id;
    }
}

// [SECTION] The stepped-planet routine of the shared scheme

// One stepped planet (two steps, two planets each) with two suns and a ring: a held ring turns
// the planets backwards, and Held 0 turns everything as one block.
TEST_F(HubGearsWithStepTablesTest, HoldOnSteppedPlanetSolvesOneStage) {
  GearCount = 7;
  Gears[1].ToothCount = 40;  // sun A on step 1
  Gears[2].ToothCount = Gears[3].ToothCount = 10;
  Gears[4].ToothCount = 30;  // sun B on step 2
  Gears[5].ToothCount = Gears[6].ToothCount = 20;
  Gears[7].ToothCount = 60;  // ring on step 1
  const std::array<StepMesh, 3> meshes{{{1, 2}, {4, 5}, {7, 2, true}}};

  HoldOnSteppedPlanet(meshes, 7, 2, 2);
  // Relative to the carrier (at 2) the ring turns at −2, the planets at −2·60/10, sun A at
  // +12·10/40 and sun B at +12·20/30.
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(Gears[k].OrbitSpeed, 2) << k;
  EXPECT_EQ(AbsoluteSpeed(7), 0);
  for (const int k : {2, 3, 5, 6}) EXPECT_NEAR(Gears[k].RelativeSpeed, -12, 1e-12) << k;
  EXPECT_NEAR(Gears[1].RelativeSpeed, 3, 1e-12);
  EXPECT_NEAR(Gears[4].RelativeSpeed, 8, 1e-12);

  HoldOnSteppedPlanet(meshes, 4, 1, 2);  // sun B held
  EXPECT_EQ(AbsoluteSpeed(4), 0);
  for (const int k : {2, 3, 5, 6}) EXPECT_NEAR(Gears[k].RelativeSpeed, 1.5, 1e-12) << k;
  EXPECT_NEAR(Gears[7].RelativeSpeed, 1.5 * 10 / 60, 1e-12);

  HoldOnSteppedPlanet(meshes, 0, 0.5, 2);
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(Gears[k].OrbitSpeed, 0.5) << k;
    EXPECT_EQ(Gears[k].RelativeSpeed, 0) << k;
  }
}

// One stepped planet (two steps, two planets each): sun A and a ring on step 1, sun B and a sun
// C behind an idler on step 2. Each case holds one member (or none) and drives one member (or the
// carrier); every member must then turn at carrier + follows·p, the held one exactly still and
// the driven one at its speed. Sun A's 39:15 is a ratio whose quotient rounds, so a held sun
// computed as carrier + follows·p would creep by 1e-16.
TEST_F(HubGearsWithStepTablesTest, HoldOnSteppedPlanetHoldsAndDrivesAnyMember) {
  constexpr int kSunA = 1, kSunB = 4, kRing = 7, kSunC = 8;
  const std::array<StepMesh, 4> meshes{
      {{kSunA, 2}, {kSunB, 5}, {kRing, 2, true}, {kSunC, 5, true}}};
  // Each member's spin relative to the carrier per planet spin.
  const auto follows = [](int Member) {
    switch (Member) {
      case kSunA: return -15.0 / 39;
      case kSunB: return -20.0 / 30;
      case kRing: return 15.0 / 69;
      default: return 20.0 / 20;
    }
  };
  struct Case {
    int Held;
    int Driven;  // 0: the carrier
    double Speed;
  };
  for (const Case& c : {Case{kSunA, 0, 1}, Case{kRing, kSunA, 2}, Case{kSunB, kSunC, 1},
                        Case{kSunC, kRing, -0.5}, Case{0, kSunC, 3}, Case{0, 0, 0.5}}) {
    GearCount = 8;
    Gears[kSunA].ToothCount = 39;
    Gears[2].ToothCount = Gears[3].ToothCount = 15;
    Gears[kSunB].ToothCount = 30;
    Gears[5].ToothCount = Gears[6].ToothCount = 20;
    Gears[kRing].ToothCount = 69;
    Gears[kSunC].ToothCount = 20;
    HoldOnSteppedPlanet(meshes, c.Held,
                        c.Driven == 0 ? StepDrive{c.Speed} : StepDrive{c.Driven, c.Speed}, 2);

    // The same stage solved here: the held member fixes carrier = −follows·p.
    double carrier = c.Speed, p = 0;
    if (c.Held != 0 && c.Driven == 0) p = -c.Speed / follows(c.Held);
    if (c.Held != 0 && c.Driven != 0) {
      p = c.Speed / (follows(c.Driven) - follows(c.Held));
      carrier = -follows(c.Held) * p;
    }
    const std::string at =
        "held " + std::to_string(c.Held) + ", driven " + std::to_string(c.Driven);
    for (int k = 1; k <= 8; ++k)
      EXPECT_NEAR(Gears[k].OrbitSpeed, carrier, 1e-12) << at << ", gear " << k;
    for (const int k : {2, 3, 5, 6})
      EXPECT_NEAR(Gears[k].RelativeSpeed, p, 1e-12) << at << ", planet " << k;
    for (const StepMesh& m : meshes) {
      EXPECT_NEAR(Gears[m.Member].RelativeSpeed, follows(m.Member) * p, 1e-12)
          << at << ", member " << m.Member;
    }
    if (c.Held != 0) {
      EXPECT_EQ(AbsoluteSpeed(c.Held), 0) << at;
    }
    if (c.Driven != 0) {
      EXPECT_NEAR(AbsoluteSpeed(c.Driven), c.Speed, 1e-12) << at;
    }
  }
}

// What the stage cannot solve leaves every speed as it was (a mesh outside the model, a held or
// driven gear that is no member, no planets), and a member driven against itself leaves the set
// at rest rather than dividing by zero.
TEST_F(HubGearsWithStepTablesTest, HoldOnSteppedPlanetRefusesWhatItCannotSolve) {
  struct Case {
    const char* What;
    std::array<StepMesh, 2> Meshes;
    int Held;
    StepDrive Drive;
    int Planets;
    bool AtRest;  // else untouched
  };
  const Case cases[] = {
      {"held gear no member", {{{1, 2}, {4, 2, true}}}, 5, 1, 1, false},
      {"driven gear no member", {{{1, 2}, {4, 2, true}}}, 1, {5, 1}, 1, false},
      {"member without teeth", {{{1, 2}, {6, 2, true}}}, 1, 1, 1, false},
      {"member beyond the gears", {{{1, 2}, {MaxGears + 1, 2, true}}}, 1, 1, 1, false},
      {"planets beyond the gears", {{{1, MaxGears}, {4, 2, true}}}, 1, 1, 2, false},
      {"no planets", {{{1, 2}, {4, 2, true}}}, 1, 1, 0, false},
      {"driven against itself", {{{1, 2}, {4, 2, true}}}, 1, {1, 1}, 1, true},
  };
  for (const Case& c : cases) {
    GearCount = 6;
    for (int k = 1; k <= 6; ++k) {
      Gears[k].ToothCount = k == 6 ? 0 : 10 * k;
      Gears[k].OrbitSpeed = 7;
      Gears[k].RelativeSpeed = -3;
    }
    HoldOnSteppedPlanet(c.Meshes, c.Held, c.Drive, c.Planets);
    for (int k = 1; k <= 6; ++k) {
      const bool set = c.AtRest && (k == 1 || k == 2 || k == 4);  // the meshes' gears
      EXPECT_EQ(Gears[k].OrbitSpeed, set ? 0 : 7) << c.What << ", " << k;
      EXPECT_EQ(Gears[k].RelativeSpeed, set ? 0 : -3) << c.What << ", " << k;
    }
  }
}

// [SECTION] Rebuilds in place

// Also where the Rohloff's second stage repeats the first stage's rows: each member keeps its own
// running angles.
TEST_F(HubGearsWithStepTablesTest, RebuildInPlaceKeepsEveryMemberTurning) {
  for (const int id : {370, 380})
    for (const int variant : {1, 2})
      for (const int position : {0, 4}) {
        Form.TrackBar = {0, 20, position, 0};
        ExpectRebuildInPlaceKeepsAngles(id, variant);
      }
}

}  // namespace
}  // namespace tavrix::test::HubGearsWithStepTablesTestFile
