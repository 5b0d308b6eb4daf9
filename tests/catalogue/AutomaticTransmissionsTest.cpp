// Automatic transmissions 315, 320, 325, 330, 340 and 345: every engaged step in both views is
// checked against the kinematics of its sets, solved here from the tooth counts by the Willis
// equation with the shafts the step couples, holds or drives; then titles, marks, counts, the
// slider and rebuilds in place.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "ShaftSolver.h"
#include "catalogue/AutomaticTransmissionScheme.h"
#include "catalogue/BuildGearbox.h"
#include "foundation/Numeric.h"
#include "model/plv_calc.h"

namespace tavrix::test::AutomaticTransmissionsTestFile {
namespace {

// [SECTION] Kinematics, solved independently of the definitions

// A shaft of the transmission as the model shows it: a member's absolute spin, or a carrier as
// the orbit of one of its planets. Members are found by the first word of their name.
struct Shaft {
  const char* Name;
  bool Carrier = false;  // the orbit of the named planet
};

// One planetary set: (ws − wc)·zs = Sign·(wr − wc)·zr. Sign −1 for a simple set (with the carrier
// held, sun and ring turn opposite ways), +1 where two meshing planets lie between sun and ring.
struct SetLaw {
  int Sun, Carrier, Ring;  // shaft indices
  double SunTeeth, RingTeeth;
  double Sign = -1;
};

// The law of a set, for the solver.
Law LawOf(const SetLaw& s) {
  return WillisLaw(s.Sun, s.Carrier, s.Ring, s.SunTeeth, s.RingTeeth, s.Sign);
}

std::vector<Law> LawsOf(const std::vector<SetLaw>& Sets) {
  std::vector<Law> laws;
  for (const SetLaw& s : Sets) laws.push_back(LawOf(s));
  return laws;
}

// A transmission: its shafts, its sets, the links of each step and the output shaft; and the
// ratios input/output its description gives for the steps.
struct Transmission {
  int Id;
  std::vector<Shaft> Shafts;
  std::vector<SetLaw> Sets;
  std::vector<std::vector<Link>> Steps;  // [G − 1]
  int Output;
  std::vector<double> Ratios;
  const char* Separator;  // before the ratio in title line 2
};

// Ravigneaux sets: S1 with the short planets P1, S2 with the long planets, the ring H2.
const Transmission kHP14{
    315,
    {{"S1"}, {"P1", true}, {"H2"}, {"S2"}},
    {{0, 1, 2, 34, 82, +1}, {3, 1, 2, 29, 82}},
    {{{0, kInput}, {1, kHeld}},   // S1 driven, carrier held
     {{0, kInput}, {3, kHeld}},   // S1 driven, S2 held
     {{0, kInput}, {1, 0}},       // S1 with the carrier: a block
     {{1, kInput}, {3, kHeld}},   // carrier driven, S2 held
     {{3, kInput}, {1, kHeld}}},  // reverse: S2 driven, carrier held
    2,
    {2.412, 1.369, 1.000, 0.739, -2.828},
    " :  "};

// Three simple sets I (1-2-3), II (4-5-6), III (7-8-9); the I ring is driven, the II carrier is
// the output.
const Transmission kW5A{
    320,
    {{"1"}, {"2", true}, {"3"}, {"4"}, {"5", true}, {"6"}, {"7"}, {"8", true}, {"9"}},
    {{0, 1, 2, 54, 90}, {3, 4, 5, 36, 90}, {6, 7, 8, 44, 88}},
    {{{2, kInput}, {0, kHeld}, {6, kHeld}, {3, kHeld}, {8, 1}, {5, 7}},
     {{2, kInput}, {0, 2}, {6, kHeld}, {3, kHeld}, {8, 1}, {5, 7}},
     {{2, kInput}, {3, kHeld}, {6, kHeld}, {7, 2}, {5, 7}, {0, 8}},
     {{2, kInput}, {0, 2}, {3, 2}, {4, 2}, {6, 2}, {7, 2}},
     {{2, kInput}, {0, kHeld}, {8, 1}, {7, 2}, {3, 6}, {5, 7}},
     {{2, kInput}, {0, kHeld}, {8, kHeld}, {7, 2}, {3, 6}, {5, 7}},
     {{2, kInput}, {0, kHeld}, {7, kHeld}, {8, 1}, {3, 6}, {5, 7}},
     {{2, kInput}, {0, 2}, {7, kHeld}, {8, 1}, {3, 6}, {5, 7}}},
    4,
    {3.360, 2.100, 1.400, 1.000, 0.824, 0.636, -2.800, -1.750},
    " :  i = "};

// Simpson set: one sun shaft; the first ring turns with the second carrier, the output.
const Transmission kSimpson{
    325,
    {{"S1"}, {"P1", true}, {"H1"}, {"P2", true}, {"H2"}, {"S2"}},
    {{0, 1, 2, 35, 73}, {5, 3, 4, 35, 73}},
    {{{5, 0}, {2, 3}, {4, kInput}, {1, kHeld}},
     {{5, 0}, {2, 3}, {4, kInput}, {0, kHeld}},
     {{5, 0}, {2, 3}, {4, kInput}, {0, 4}},
     {{5, 0}, {2, 3}, {0, kInput}, {1, kHeld}}},
    3,
    {2.479, 1.479, 1.000, -2.086},
    " :  i = "};

// Three simple sets; the third carrier is the output.
const Transmission kHP500{
    330,
    {{"S1"}, {"P1", true}, {"H1"}, {"S2"}, {"P2", true}, {"H2"}, {"S3"}, {"P3", true}, {"H3"}},
    {{0, 1, 2, 42, 102}, {3, 4, 5, 42, 102}, {6, 7, 8, 42, 102}},
    {{{6, kInput}, {8, kHeld}, {3, 6}, {4, kHeld}, {1, 5}, {2, kHeld}},
     {{3, kInput}, {6, 3}, {5, kHeld}, {8, 4}, {1, kHeld}, {2, 4}},
     {{3, kInput}, {6, 3}, {0, kHeld}, {1, 5}, {2, 4}, {8, 4}},
     {{6, kInput}, {8, 6}, {0, 6}, {1, 6}, {3, 6}, {4, 6}},
     {{2, kInput}, {0, kHeld}, {4, 2}, {5, 1}, {6, 3}, {8, 4}},
     {{8, kInput}, {5, kHeld}, {4, 8}, {6, 3}, {1, kHeld}, {2, 8}},
     {{0, kInput}, {2, kHeld}, {4, kHeld}, {5, 1}, {6, 3}, {8, kHeld}}},
    7,
    {3.429, 2.007, 1.416, 1.000, 0.829, 0.585, -4.840},
    " :  i = "};

// A simple set (S1, front carrier, H1 driven) before a Ravigneaux set (S3 with the short planets,
// S2 with the long ones, the ring H2 the output).
const Transmission kLepelletier{
    340,
    {{"S1"}, {"P1", true}, {"H1"}, {"S3"}, {"P3", true}, {"H2"}, {"S2"}},
    {{0, 1, 2, 37, 71}, {3, 4, 5, 31, 85, +1}, {6, 4, 5, 38, 85}},
    {{{2, kInput}, {0, kHeld}, {3, 1}, {4, kHeld}},
     {{2, kInput}, {0, kHeld}, {3, 1}, {6, kHeld}},
     {{2, kInput}, {0, kHeld}, {3, 1}, {6, 1}},
     {{2, kInput}, {0, kHeld}, {3, 1}, {4, 2}},
     {{2, kInput}, {0, 2}, {3, 1}, {4, 2}},
     {{2, kInput}, {0, kHeld}, {6, 1}, {4, 2}},
     {{2, kInput}, {0, kHeld}, {6, kHeld}, {4, 2}},
     {{2, kInput}, {0, kHeld}, {6, 1}, {4, kHeld}}},
    5,
    {4.171, 2.340, 1.521, 1.143, 1.000, 0.867, 0.691, -3.403},
    " :  "};

// Four simple sets: S1 and S2 one shaft, H2 with S3, the first carrier with H4; the second
// carrier is driven, the fourth the output. Shift elements: A holds S1/S2, B holds H1, C joins
// S4 to the input, D joins the third carrier to the output, E locks set 3. From step 2 on H3
// turns with S4.
constexpr Link kA{3, kHeld}, kB{2, kHeld}, kC{9, 4}, kD{7, 10}, kE{7, 8}, kH3WithS4{8, 9};
const Transmission kZF8{
    345,
    {{"S1"}, {"P1", true}, {"H1"}, {"S2"}, {"P2", true}, {"H2"}, {"S3"}, {"P3", true}, {"H3"},
     {"S4"}, {"P4", true}, {"H4"}},
    {{0, 1, 2, 43, 86}, {3, 4, 5, 43, 86}, {6, 7, 8, 56, 91}, {9, 10, 11, 23, 85}},
    {{kA, kB, kC, kE},
     {kA, kB, kE, kH3WithS4},
     {kB, kC, kE, kH3WithS4},
     {kB, kD, kE, kH3WithS4},
     {kB, kC, kD, kH3WithS4},
     {kC, kD, kE, kH3WithS4},
     {kA, kC, kD, kH3WithS4},
     {kA, kD, kE, kH3WithS4},
     {kA, kB, kD, kH3WithS4}},
    10,
    {4.696, 3.130, 2.104, 1.667, 1.283, 1.000, 0.840, 0.667, -3.337},
    " :  i = "};

// The permanent couplings of the 8 HP, joined to each step's links.
std::vector<Link> WithZF8Shafts(std::vector<Link> Links) {
  Links.insert(Links.end(), {{0, 3}, {5, 6}, {1, 11}, {4, kInput}});
  return Links;
}

const Transmission* const kTransmissions[] = {&kHP14, &kW5A, &kSimpson, &kHP500, &kLepelletier,
                                              &kZF8};

class AutomaticTransmissionsTest : public CatalogueTest {
 protected:
  // The first gear whose name's first word is Word.
  static int FindGear(const std::string& Word) {
    for (int k = 1; k <= GearCount; ++k) {
      const std::string& name = Gears[k].Name;
      if (name.substr(0, name.find(' ')) == Word) return k;
    }
    ADD_FAILURE() << "no gear named " << Word;
    return 0;
  }

  static double SpeedOf(const Shaft& S) {
    const int k = FindGear(S.Name);
    return S.Carrier ? Gears[k].OrbitSpeed : AbsoluteSpeed(k);
  }

  // Every drawn mesh rolls at the built speeds: the two gears' material points at the pitch
  // point move alike. A point P of a gear turning about the origin at Orbit, its centre c, moves
  // at Orbit × c + (Orbit + Relative) × (P − c).
  static void ExpectMeshesRoll(const std::string& At) {
    for (int m = 1; m <= MeshCount; ++m) {
      const int a = Meshes[m][1].Gear, b = Meshes[m][2].Gear;
      double ax = 0, ay = 0, bx = 0, by = 0;
      GetGearCentre(a, ax, ay);
      GetGearCentre(b, bx, by);
      const double dx = ax - bx, dy = ay - by, length = std::hypot(dx, dy);
      if (length < 1e-9) continue;
      const double ca = Meshes[m][1].ContactAngle;
      const double toward = std::sin(ca) * dx + std::cos(ca) * dy >= 0 ? 1 : -1;
      const double px = ax + toward * Meshes[m][1].WorkingRadius * dx / length;
      const double py = ay + toward * Meshes[m][1].WorkingRadius * dy / length;
      const auto velocity = [&](int g, double cx, double cy) {
        const double orbit = Gears[g].OrbitSpeed, spin = orbit + Gears[g].RelativeSpeed;
        return std::pair{orbit * cy + spin * (py - cy), -orbit * cx - spin * (px - cx)};
      };
      const auto [vax, vay] = velocity(a, ax, ay);
      const auto [vbx, vby] = velocity(b, bx, by);
      EXPECT_NEAR(std::hypot(vax - vbx, vay - vby), 0,
                  1e-9 * (1 + std::hypot(vax, vay) + std::hypot(vbx, vby)))
          << At << ": mesh of " << Gears[a].Name << " (" << a << ") and " << Gears[b].Name
          << " (" << b << ")";
    }
  }
};

// [SECTION] Every step in both views

TEST_F(AutomaticTransmissionsTest, EveryStepTurnsItsShaftsAsTheSetsAndLinksDemand) {
  for (const Transmission* t : kTransmissions) {
    const int steps = static_cast<int>(t->Steps.size());
    ASSERT_EQ(t->Ratios.size(), t->Steps.size());
    for (int G = 1; G <= steps; ++G) {
      const std::vector<Link> links =
          t->Id == 345 ? WithZF8Shafts(t->Steps[G - 1]) : t->Steps[G - 1];
      const auto speeds = SolveShafts(static_cast<int>(t->Shafts.size()), LawsOf(t->Sets), links);
      ASSERT_TRUE(speeds[t->Output].has_value()) << t->Id << " step " << G;
      const double ratio = 1 / *speeds[t->Output];
      EXPECT_NEAR(ratio, t->Ratios[G - 1], 0.0005) << t->Id << " step " << G;
      const auto input = std::find_if(links.begin(), links.end(),
                                      [](const Link& l) { return l.B == kInput; });
      for (const int variant : {1, 2}) {
        const std::string at = std::to_string(t->Id) + ":" + std::to_string(variant) +
                               " step " + std::to_string(G);
        Build(t->Id, variant, G - 1);
        const double in = SpeedOf(t->Shafts[input->A]);
        ASSERT_NE(in, 0) << at;
        // Every shaft the step fixes, the held ones and the output among them.
        for (std::size_t s = 0; s < t->Shafts.size(); ++s)
          if (speeds[s]) {
            EXPECT_NEAR(SpeedOf(t->Shafts[s]) / in, *speeds[s], 1e-9)
                << at << ", shaft " << t->Shafts[s].Name << (t->Shafts[s].Carrier ? " carrier" : "");
          }
        const std::string ratioText = t->Separator + Str(ratio, 3, 3);
        EXPECT_TRUE(TitleLines[2].ends_with(ratioText)) << at << ": " << TitleLines[2];
        ExpectMeshesRoll(at);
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

TEST_F(AutomaticTransmissionsTest, TitlesNameTheViewAndTheStepWithItsRatio) {
  const std::vector<TitleCase> cases = {
      {315, 1, 4, "de", "4-Gang-Automatikgetriebe:  ZF HP 14  (Ravigneaux-Satz)", "   Vorderseite",
       "   Rückwärtsgang :  -2.828"},
      {315, 2, 0, "en", "4-speed automatic transmission:  ZF HP 14  (Ravigneaux gear set)",
       "   Back side", "   1. gear :  2.412"},
      {320, 1, 0, "en", "6-speed automatic transmission  (variant of W5A330/580)", "   Front side",
       "   1.  gear :  i = 3.360"},
      {320, 2, 6, "de", "6-Gang-Automatikgetriebe  (Variante des W5A330/580)", "   Rückseite",
       "   Gang R1 :  i = -2.800"},
      {320, 1, 7, "en", "6-speed automatic transmission  (variant of W5A330/580)", "   Front side",
       "   Gear R2 :  i = -1.750"},
      {325, 1, 3, "de", "3-Gang-Automatikgetriebe  (Simpson-Satz)", "   Vorderseite",
       "   Rückwärtsgang :  i = -2.086"},
      {325, 2, 1, "en", "3-speed automatic transmission  (Simpson gear set)", "   Back side",
       "   2. gear :  i = 1.479"},
      {330, 1, 6, "en", "6-speed automatic transmission  (basis: ZF HP 500)", "   Front side",
       "   Reverse gear :  i = -4.840"},
      {330, 2, 3, "de", "6-Gang-Automatikgetriebe  (Basis: ZF HP 500)", "   Rückseite",
       "   4. Gang :  i = 1.000"},
      {340, 1, 4, "de", "7-Gang-Automatikgetriebe  (Basis: Lepelletier-Getriebe)",
       "   Vorderseite", "   5. Gang :  1.000"},
      {340, 2, 7, "en", "7-speed automatic transmission  (basis: Lepelletier-gear train)",
       "   Back side", "   Reverse gear :  -3.403"},
      {345, 1, 8, "en", "8-speed automatic transmission  (ZF 8 HP)", "   Front side",
       "   Reverse gear :  i = -3.337"},
      {345, 2, 0, "de", "8-Gang-Automatikgetriebe  (ZF 8 HP)", "   Rückseite",
       "   1. Gang :  i = 4.696"},
  };
  for (const TitleCase& c : cases) {
    Language = c.Lang;
    Build(c.Id, c.Variant, c.Position);
    const std::string at = std::to_string(c.Id) + ":" + std::to_string(c.Variant) + " at " +
                           std::to_string(c.Position) + " in " + c.Lang;
    EXPECT_EQ(TitleLines[0], c.Line0) << at;
    EXPECT_EQ(TitleLines[1], c.Line1) << at;
    EXPECT_EQ(TitleLines[2], c.Line2) << at;
    EXPECT_EQ(HintLines()[4], std::to_string(c.Variant)) << at;
  }
}

struct DrivenCase {
  int Id, Position;
  std::set<std::string> Marked;  // names that carry the driven mark
};

TEST_F(AutomaticTransmissionsTest, TheDrivenMembersCarryTheMark) {
  const std::vector<DrivenCase> cases = {
      {315, 0, {"S1  (an)"}},       {315, 1, {"S1  (an)"}},       {315, 2, {"  (an)"}},
      {315, 3, {"  (an)"}},         {315, 4, {"S2  (an)"}},       {320, 5, {"3  (an)"}},
      {325, 0, {"H2  (an)"}},       {325, 2, {"H2  (an)"}},       {325, 3, {"S1  (an)"}},
      {330, 0, {"S3  (an)"}},       {330, 1, {"S2  (an)", "S3  (an)"}},
      {330, 2, {"S2  (an)", "S3  (an)"}},                         {330, 3, {"S3  (an)", "H3  (an)"}},
      {330, 4, {"H1  (an)"}},       {330, 5, {"H3  (an)"}},       {330, 6, {"S1  (an)"}},
      {340, 0, {"H1  (an)"}},       {340, 4, {"H1  (an)"}},       {340, 7, {"H1  (an)"}},
  };
  for (const DrivenCase& c : cases)
    for (const int variant : {1, 2}) {
      Build(c.Id, variant, c.Position);
      std::set<std::string> marked;
      for (int k = 1; k <= GearCount; ++k)
        if (Gears[k].Name.ends_with("(an)")) marked.insert(Gears[k].Name);
      EXPECT_EQ(marked, c.Marked) << c.Id << ":" << variant << " at " << c.Position;
    }
  Language = "en";
  Build(315, 1, 4);
  EXPECT_EQ(Gears[13].Name, "S2  (in)");
  EXPECT_EQ(Gears[9].Name, "H2  (out)");
}

struct ShapeCase {
  int Id;
  int Gears, Carriers, Meshes;
  int Help;
  int LastPosition;  // the slider's Max
  double Scale;      // SpeedScale of the front view
};

TEST_F(AutomaticTransmissionsTest, MembersSliderHelpAndTurningOfBothViews) {
  const std::vector<ShapeCase> cases = {
      {315, 13, 12, 12, 1210, 4, 1}, {320, 16, 12, 18, 1220, 7, 2},
      {325, 11, 9, 12, 1200, 3, 2},  {330, 16, 12, 18, 1230, 6, 2},
      {340, 18, 15, 18, 1240, 7, 1}, {345, 22, 18, 24, 1250, 8, 2},
  };
  for (const ShapeCase& c : cases) {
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
      EXPECT_EQ(SpeedScale, variant == 1 ? c.Scale : -c.Scale) << at;
      for (int c2 = 1; c2 <= CarrierCount; ++c2) {
        EXPECT_GE(Carriers[c2].GearA, 1) << at;
        EXPECT_LE(Carriers[c2].GearB, GearCount) << at;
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

TEST_F(AutomaticTransmissionsTest, OnlyTheHP14NamesA3DModel) {
  for (const int id : {315, 320, 325, 330, 340, 345})
    for (const int variant : {1, 2}) {
      Build(id, variant, 0);
      EXPECT_EQ(ModelId[SlotA], id == 315 ? 65 : 0) << id;
      EXPECT_EQ(ModelHelpContext, id == 315 ? 6070 : 0) << id;
      EXPECT_EQ(ModelGroupId[SlotA], 0) << id;
      EXPECT_EQ(ModelId[SlotB], 0) << id;
      if (id == 315) {
        EXPECT_EQ(ModelStartMode[SlotA], 2);
      }
    }
}

// [SECTION] Geometry

// In each Ravigneaux set a short planet meshes a long planet; the long planets' two gears share
// a shaft, the later one drawn taking its tooth phase from the earlier.
TEST_F(AutomaticTransmissionsTest, ShortPlanetsMeetLongPlanetsOnSharedShafts) {
  struct Case {
    int Id;
    const char* Short;
    double ShortTeeth, LongTeeth;
  };
  for (const Case& c : {Case{315, "P1", 18, 26}, Case{340, "P3", 24, 23}})
    for (const int variant : {1, 2}) {
      Build(c.Id, variant, 0);
      const std::string at = std::to_string(c.Id) + ":" + std::to_string(variant);
      const int shortPlanet = FindGear(c.Short), longFirst = FindGear("P2_"),
                longSecond = FindGear("P2");
      for (int k = 0; k < 3; ++k) {
        double sx = 0, sy = 0, lx = 0, ly = 0;
        GetGearCentre(shortPlanet + k, sx, sy);
        GetGearCentre(longFirst + k, lx, ly);
        EXPECT_NEAR(std::hypot(sx - lx, sy - ly), (c.ShortTeeth + c.LongTeeth) / 2, 1e-9) << at;
        const int earlier = std::min(longFirst, longSecond) + k;
        const int later = std::max(longFirst, longSecond) + k;
        EXPECT_EQ(Gears[later].Partner, earlier) << at << " planet " << k;
        EXPECT_EQ(Gears[later].PositionAngle, Gears[earlier].PositionAngle) << at;
      }
    }
}

// Sun shafts: in the Simpson set and in the 8 HP the second sun takes its phase from the first
// and both turn alike in every step.
TEST_F(AutomaticTransmissionsTest, SharedSunsTurnAlikeInEveryStep) {
  for (const auto& [id, steps] : {std::pair{325, 4}, std::pair{345, 9}})
    for (const int variant : {1, 2})
      for (int position = 0; position < steps; ++position) {
        Build(id, variant, position);
        const int s1 = FindGear("S1"), s2 = FindGear("S2");
        EXPECT_EQ(Gears[s2].Partner, s1) << id << ":" << variant;
        EXPECT_NEAR(AbsoluteSpeed(s1), AbsoluteSpeed(s2), 1e-12) << id << " at " << position;
      }
}

// [SECTION] Slider

// A rebuild in place reads the slider wherever another example's range left it: the step stays
// the last one, and no speed or title runs out of the tables.
TEST_F(AutomaticTransmissionsTest, SliderPositionsBeyondTheStepsEngageTheLastStep) {
  struct Case {
    int Id;
    const char* Last;  // title line 2 of the last step
  };
  for (const Case& c : {Case{315, "   Rückwärtsgang :  -2.828"},
                        Case{320, "   Gang R2 :  i = -1.750"},
                        Case{325, "   Rückwärtsgang :  i = -2.086"},
                        Case{330, "   Rückwärtsgang :  i = -4.840"},
                        Case{340, "   Rückwärtsgang :  -3.403"},
                        Case{345, "   Rückwärtsgang :  i = -3.337"}}) {
    for (const int position : {20, -3}) {
      Form.TrackBar = {-5, 20, position, 0};
      BuildGearbox(c.Id, 1, false);
      if (position > 0)
        EXPECT_EQ(TitleLines[2], c.Last) << c.Id;
      else
        EXPECT_TRUE(TitleLines[2].starts_with("   1. Gang :  ")) << c.Id << ": " << TitleLines[2];
      for (int k = 1; k <= GearCount; ++k)
        EXPECT_TRUE(std::isfinite(Gears[k].OrbitSpeed + Gears[k].RelativeSpeed)) << c.Id;
    }
  }
}

TEST_F(AutomaticTransmissionsTest, EngagedStepFollowsTheSliderWithinItsSteps) {
  BuildContext ctx;
  ctx.Reset = true;
  EXPECT_EQ(UseEngagedStep(ctx, 5), 1);
  EXPECT_EQ(Form.TrackBar.Max, 4);
  Form.TrackBar.SetPosition(3);
  EXPECT_EQ(UseEngagedStep(ctx, 5), 4);
  ctx.Reset = false;
  Form.TrackBar = {0, 20, 17, 0};
  EXPECT_EQ(UseEngagedStep(ctx, 5), 5);
  EXPECT_EQ(Form.TrackBar.Max, 20);  // a rebuild in place leaves the range alone
}

// [SECTION] Rebuilds in place

TEST_F(AutomaticTransmissionsTest, RebuildInPlaceKeepsEveryMemberTurning) {
  for (const int id : {315, 320, 325, 330, 340, 345})
    for (const int variant : {1, 2}) {
      Form.TrackBar.SetPosition(1);
      ExpectRebuildInPlaceKeepsAngles(id, variant);
    }
}

}  // namespace
}  // namespace tavrix::test::AutomaticTransmissionsTestFile
