// Astronomical clocks and the tellurium (example 500, variants 7 to 11): members and records,
// the wheels that must mesh and the shafts they share, the periods the dials show, the ratio
// lines against the built speeds in both languages, the tellurium's seven tooth-count sets on its
// slider, and rebuilds in place.
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "model/plv_calc.h"

namespace tavrix::test::AstronomicalClocksAndTelluriumTestFile {
namespace {

constexpr int kId = 500;
constexpr int kTelluriumVariant = 9;

class AstronomicalClocksTest : public CatalogueTest {
 protected:
  // A new choice of the tellurium, then the slider moved to Position and the rebuild it causes.
  void TelluriumAt(int Position) {
    BuildGearbox(kId, kTelluriumVariant, true);
    Form.TrackBar.SetPosition(Position);
    BuildGearbox(kId, kTelluriumVariant, false);
  }

  // Builds a variant; the tellurium at slider position P.
  void Build(int Variant, int P = 0) {
    if (Variant == kTelluriumVariant)
      TelluriumAt(P);
    else
      BuildGearbox(kId, Variant, true);
  }

  static bool InMesh(int A, int B) {
    for (int m = 1; m <= MeshCount; ++m) {
      const int a = Meshes[m][1].Gear, b = Meshes[m][2].Gear;
      if ((a == A && b == B) || (a == B && b == A)) return true;
    }
    return false;
  }

  // The number after the last blank of a title line.
  static double TrailingNumber(const std::string& Line) {
    return std::strtod(Line.substr(Line.find_last_of(' ') + 1).c_str(), nullptr);
  }
};

std::string At(int Variant, int P = 0) {
  const std::string slider = Variant == kTelluriumVariant ? " P " + std::to_string(P) : "";
  return "500:" + std::to_string(Variant) + slider;
}

// [SECTION] Members and records

struct LayoutCase {
  int Variant;
  int Gears, Carriers, Hubs, HoleCircles;
  const char* Key;
  int Help;
  double Scale;  // SpeedScale
  int Held;      // the member that stands still
};

TEST_F(AstronomicalClocksTest, MembersRecordsAndTexts) {
  const std::vector<LayoutCase> cases = {
      {7, 29, 4, 0, 0, "Ulmer_Rathausuhr", 1860, 40, 9},  // and a hidden frame
      {8, 11, 4, 2, 0, "Sternzeit_James_Ferguson", 1840, 1, 2},  // and a hidden frame
      {9, 14, 7, 3, 0, "AAD_Tellurium", 1890, 1, 0},
      {10, 10, 2, 4, 0, "Astronomische_Uhr_ArnaultDeZwolle", 1865, 1, 1},
      {11, 18, 6, 4, 2, "Astronomische_Uhr_Kathedrale_Chartres", 1865, 1, 3},
  };
  for (const auto& c : cases) {
    BuildGearbox(kId, c.Variant, true);
    const std::string at = At(c.Variant);
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(CarrierCount, c.Carriers) << at;
    EXPECT_EQ(RollerRingCount, c.Hubs) << at;
    EXPECT_EQ(HolePitchCount, c.HoleCircles) << at;
    EXPECT_EQ(ExampleHelpContext, c.Help) << at;
    EXPECT_EQ(SpeedScale, c.Scale) << at;
    EXPECT_EQ(ModelId[SlotA], 0) << at;  // none of these names a 3D model
    EXPECT_EQ(TrackBarUsed, c.Variant == kTelluriumVariant) << at;
    const auto hint = HintLines();
    ASSERT_EQ(hint.size(), 5u) << at;
    EXPECT_EQ(hint[1], c.Key) << at;
    EXPECT_EQ(hint[4], std::to_string(c.Variant)) << at;
    if (c.Held > 0) {
      EXPECT_NEAR(AbsoluteSpeed(c.Held), 0, 1e-12) << at;
    }
    for (int k = 1; k <= GearCount; ++k)  // every slot filled, every member placed
      EXPECT_TRUE(std::isfinite(Gears[k].Distance) && Gears[k].ToothCount > 0) << at << " " << k;
  }
}

TEST_F(AstronomicalClocksTest, MemberNamesFollowTheLanguage) {
  struct NameCase {
    int Variant, Gear;
    const char* German;
    const char* English;
  };
  const std::vector<NameCase> cases = {
      {8, 1, "Sonnenzeit", "Solar time"},
      {8, 8, "9 - Mondphase", "9 - Moon phase"},
      {8, 10, "6 - Sternzeit", "6 - Sideral time"},
      {11, 8, "A  (Tag)", "A  (Day)"},
      {11, 7, "a  (Stunde)", "a  (Hour)"},
  };
  for (const char* lang : {"de", "en"}) {
    Language = lang;
    for (const auto& c : cases) {
      BuildGearbox(kId, c.Variant, true);
      EXPECT_EQ(Gears[c.Gear].Name, Language == "de" ? c.German : c.English)
          << At(c.Variant) << " " << lang;
    }
  }
}

// The tail hides the teeth of a member without a name or with two equal colours: the dials and
// discs that the layouts draw plain.
TEST_F(AstronomicalClocksTest, PlainDialsAndDiscs) {
  const std::vector<std::pair<int, int>> plain = {{7, 18}, {7, 28}, {8, 1}, {11, 15}};
  for (const auto& [variant, gear] : plain) {
    BuildGearbox(kId, variant, true);
    EXPECT_FALSE(Gears[gear].TeethShown) << At(variant) << " " << gear;
  }
  BuildGearbox(kId, 11, true);
  EXPECT_EQ(Gears[15].ToothCount, 67);  // 2·x16 + z16 − 3 with x16 = −1
  EXPECT_TRUE(SectionView2);
  EXPECT_TRUE(Gears[17].Hatched);
  // The window in "C" lies over the path of the grey disc under the moon, one pocket further out.
  EXPECT_DOUBLE_EQ(HolePitches[2].PocketDistance,
                   Gears[15].Distance + HolePitches[1].PocketDistance);
}

// [SECTION] Wheels in mesh and shared shafts

struct MeshCase {
  int Variant;
  std::vector<std::pair<int, int>> Pairs;  // wheels that must mesh
};

// Each layout places its wheels by cosine rules, crank positions and parent chains; every pair
// the speeds treat as meshing must be found by the mesh search, at every slider set.
TEST_F(AstronomicalClocksTest, EveryTrainIsInMesh) {
  const std::vector<MeshCase> cases = {
      {7, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {13, 14}, {15, 16}, {17, 19},
           {20, 21}, {22, 23}, {24, 25}, {26, 27}}},
      {8, {{2, 3}, {2, 4}, {5, 6}, {7, 8}, {9, 10}}},
      {9, {{1, 2}, {2, 3}, {4, 5}, {5, 6}, {7, 8}, {8, 9}, {10, 11}, {11, 12}, {13, 14}}},
      {10, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}},
      {11, {{7, 8}, {3, 4}, {9, 10}, {10, 11}, {1, 2}, {5, 6}, {12, 13}, {17, 18}, {14, 16}}},
  };
  for (const auto& c : cases) {
    const int last = c.Variant == kTelluriumVariant ? 6 : 0;
    for (int p = 0; p <= last; ++p) {
      Build(c.Variant, p);
      for (const auto& [a, b] : c.Pairs)
        EXPECT_TRUE(InMesh(a, b)) << At(c.Variant, p) << " gears " << a << " and " << b
                                  << " lie " << CentreDistance(a, b) << " apart";
    }
  }
}

// A member tied to a partner shares its shaft: the same centre and the same turning.
TEST_F(AstronomicalClocksTest, PartnersShareTheirShaft) {
  for (int variant = 7; variant <= 11; ++variant) {
    const int last = variant == kTelluriumVariant ? 6 : 0;
    for (int p = 0; p <= last; ++p) {
      Build(variant, p);
      for (int k = 1; k <= GearCount; ++k) {
        const int partner = Gears[k].Partner;
        if (partner == 0) continue;
        EXPECT_LT(CentreDistance(k, partner), 0.05) << At(variant, p) << " gear " << k;
        EXPECT_NEAR(AbsoluteSpeed(k), AbsoluteSpeed(partner), 1e-9) << At(variant, p) << " " << k;
      }
    }
  }
  // The wheel "M" rides on the shaft of "L", the wheel "7" on the shaft of "5".
  BuildGearbox(kId, 7, true);
  EXPECT_EQ(Gears[27].Partner, 21);
  BuildGearbox(kId, 10, true);
  EXPECT_EQ(Gears[8].Partner, 5);
  EXPECT_NE(Gears[7].Partner, 5);
}

TEST_F(AstronomicalClocksTest, UlmWheelsMovedIntoPlace) {
  BuildGearbox(kId, 7, true);
  double x = 1, y = 1;
  GetGearCentre(14, x, y);  // "W", carried on "S", comes to stand on the centre
  EXPECT_NEAR(x, 0, 1e-9);
  EXPECT_NEAR(y, 0, 1e-9);
  EXPECT_NEAR(CentreDistance(1, 2), 45, 1e-9);  // "A" moved beside "B"
  EXPECT_NEAR(CentreDistance(10, 12), 0.03, 1e-9);  // the two planets' shafts differ slightly
  // The members copied the first angle of "A" before "A" moved.
  EXPECT_EQ(Gears[3].PositionAngle, Pi);
  EXPECT_NE(Gears[1].PositionAngle, Pi);
  // "W" stays on the centre while "S" turns the wheels it carries.
  const double step = AnimationStep();
  for (int t = 0; t < 200; ++t) AdvanceAnimation(step);
  GetGearCentre(14, x, y);
  EXPECT_NEAR(std::hypot(x, y), 0, 1e-9);
  EXPECT_NEAR(CentreDistance(26, 27), 0.5 * Gears[26].Module * (73 + 7), 1e-9);
}

// [SECTION] Dials and ratio lines

// How a dial is read against its reference: the ratio of their turns, or the number of turns of
// the reference in which the dial gains or loses one turn on it (days in a month or a year, years
// in a precession cycle).
enum class Reading { Ratio, Cycle };

struct DialCase {
  int Variant, P;
  int Dial, Reference;
  Reading How;
  double FromTeeth;  // the value the tooth counts give
  double Period;     // the period the dial shows
  double Tolerance;  // how near the tooth counts come to it
  const char* What;
};

double Read(int Dial, int Reference, Reading How) {
  const double ratio = AbsoluteSpeed(Dial) / AbsoluteSpeed(Reference);
  return How == Reading::Ratio ? ratio : 1 / std::abs(ratio - 1);
}

TEST_F(AstronomicalClocksTest, DialsShowTheirPeriods) {
  const std::vector<DialCase> cases = {
      {8, 0, 8, 1, Reading::Cycle, (54.0 * 35) / (8 * 8), 29.5306, 0.001, "synodic month"},
      {8, 0, 10, 1, Reading::Cycle, (83.0 * 69 * 50) / (7 * 14 * 8), 365.2422, 0.001,
       "days in a year"},
      {8, 0, 10, 1, Reading::Ratio, 1 + (7.0 * 14 * 8) / (83 * 69 * 50), 366.2422 / 365.2422, 1e-8,
       "sidereal turns per solar turn"},
      {9, 0, 9, 3, Reading::Cycle, 25863.4, 25800, 100, "precession cycle"},
      {9, 6, 9, 3, Reading::Cycle, 25701.5, 25800, 100, "precession cycle"},
      {10, 0, 7, 3, Reading::Cycle, (72.0 * 105) / (16 * 16), 29.5306, 0.001, "synodic month"},
      {10, 0, 9, 3, Reading::Cycle, (168.0 * 102 * 105) / (14 * 22 * 16), 365.2422, 0.2,
       "days in a year"},
      {11, 0, 13, 8, Reading::Cycle, (30.0 * 57 * 48 * 37 * 168) / (8 * 20 * 26 * 24 * 14),
       365.2422, 0.25, "days in a year"},
      {11, 0, 17, 8, Reading::Cycle, (175.0 * 9 * 30) / (10 * 20 * 8), 29.5306, 0.001,
       "synodic month"},
  };
  for (const auto& c : cases) {
    Build(c.Variant, c.P);
    const std::string at = At(c.Variant, c.P) + " " + c.What;
    const double read = Read(c.Dial, c.Reference, c.How);
    // The precession cycle is known from its title to one decimal only.
    const double digits = c.Variant == kTelluriumVariant ? 0.05 : 1e-9 * c.FromTeeth;
    EXPECT_NEAR(read, c.FromTeeth, digits) << at;
    EXPECT_NEAR(read, c.Period, c.Tolerance) << at;
  }
}

struct RatioLineCase {
  int Variant, P;
  int Line;
  const char* Text;
  int Dial, Reference;
  Reading How;
};

// Each ratio line states the ratio of two members' turns (for the tellurium: the turns of "1" in
// which "7" falls one turn behind); the number agrees with the built speeds to its last digit,
// and neither the text nor the number depends on the language.
TEST_F(AstronomicalClocksTest, RatioLinesAgreeWithTheSpeeds) {
  const std::vector<RatioLineCase> cases = {
      {9, 0, 2, "   n1/n7 = 1 - 1 / 25863.4", 9, 3, Reading::Cycle},
      {10, 0, 1, "    n8   / n2 = 1.03386", 7, 3, Reading::Ratio},
      {10, 0, 2, "    n10 / n2 = 0.99726", 9, 3, Reading::Ratio},
      {11, 0, 1, "    nB / nA = 1.00274", 13, 8, Reading::Ratio},
      {11, 0, 2, "    nC / nA = 0.96614", 17, 8, Reading::Ratio},
  };
  for (const char* lang : {"de", "en"}) {
    Language = lang;
    for (const auto& c : cases) {
      Build(c.Variant, c.P);
      const std::string at = At(c.Variant, c.P) + " " + lang;
      EXPECT_EQ(TitleLines[c.Line], c.Text) << at;
      const double stated = TrailingNumber(TitleLines[c.Line]);
      const double decimals = c.How == Reading::Ratio ? 5 : 1;
      const double read = Read(c.Dial, c.Reference, c.How);
      EXPECT_NEAR(read, stated, 0.5 * std::pow(10, -decimals)) << at;
    }
  }
}

TEST_F(AstronomicalClocksTest, TitlesOfTheDispatch) {
  struct TitleCase {
    int Variant;
    const char* German0;
    const char* English0;
    const char* German1;
    const char* English1;
  };
  const std::vector<TitleCase> cases = {
      {7, "Ulmer Rathausuhr", "Astronomical clock at the town hall of Ulm", "", ""},
      {8, "Getriebe zur Anzeige von Sonnen- und Sternzeit",
       "Planetary gear to display the solar and sideral time", "nach James Ferguson (1710-1776)",
       "after James Ferguson (1710-1776)"},
      {9, "AAD Tellurium", "AAD Tellurium", "   Präzessionsgetriebe",
       "   Epicyclic gear to display the precession cycle"},
      {11, "Astronomische Uhr der Kathedrale Chartres",
       "Astronomical clock of the Cathedral Chartres", "    nB / nA = 1.00274",
       "    nB / nA = 1.00274"},
  };
  for (const char* lang : {"de", "en"}) {
    Language = lang;
    const bool german = Language == "de";
    for (const auto& c : cases) {
      BuildGearbox(kId, c.Variant, true);
      EXPECT_EQ(TitleLines[0], german ? c.German0 : c.English0) << At(c.Variant) << " " << lang;
      EXPECT_EQ(TitleLines[1], german ? c.German1 : c.English1) << At(c.Variant) << " " << lang;
    }
  }
}

// [SECTION] The tellurium's slider

struct TelluriumCase {
  int P;
  double Drive, Precession, Sleeve;  // the teeth of "1", "9" and "7"
  const char* Cycle;                 // the number behind "1 - 1 / "
};

TEST_F(AstronomicalClocksTest, TelluriumSliderChoosesTheToothCounts) {
  const std::vector<TelluriumCase> cases = {
      {0, 71, 80, 80, "25863.4"}, {1, 68, 79, 77, "25801.5"}, {2, 74, 80, 80, "25800.0"},
      {3, 69, 78, 80, "25750.0"}, {4, 74, 77, 80, "25749.1"}, {5, 68, 80, 77, "25703.6"},
      {6, 71, 78, 80, "25701.5"},
  };
  for (const auto& c : cases) {
    TelluriumAt(c.P);
    const std::string at = At(kTelluriumVariant, c.P);
    EXPECT_EQ(GearCount, 14) << at;
    EXPECT_EQ(Gears[3].Name, "1") << at;
    EXPECT_EQ(Gears[3].ToothCount, c.Drive) << at;
    EXPECT_EQ(Gears[7].ToothCount, c.Precession) << at;
    EXPECT_EQ(Gears[9].ToothCount, c.Sleeve) << at;
    EXPECT_EQ(TitleLines[2], std::string("   n1/n7 = 1 - 1 / ") + c.Cycle) << at;
    // The hint text names the catalogue's variant, not the slider's tooth-count set.
    EXPECT_EQ(HintLines()[4], "9") << at;
    EXPECT_TRUE(RunMeshAnalysis) << at;
  }
}

TEST_F(AstronomicalClocksTest, TelluriumSliderRangeAndLeftoverPosition) {
  Form.TrackBar = {0, 20, 15, 0};  // another example's range and position
  BuildGearbox(kId, kTelluriumVariant, true);
  EXPECT_EQ(Form.TrackBar.Min, 0);
  EXPECT_EQ(Form.TrackBar.Max, 6);
  EXPECT_EQ(Form.TrackBar.Position, 6);
  EXPECT_EQ(Gears[3].ToothCount, 71);  // the last set
  // Without Reset the range stays, and a position beyond it reads as its end.
  Form.TrackBar = {0, 20, 15, 0};
  BuildGearbox(kId, kTelluriumVariant, false);
  EXPECT_EQ(Form.TrackBar.Max, 20);
  EXPECT_EQ(Gears[3].ToothCount, 71);
  EXPECT_EQ(TitleLines[2], "   n1/n7 = 1 - 1 / 25701.5");
}

TEST_F(AstronomicalClocksTest, TelluriumStartsEverySetFromRest) {
  TelluriumAt(2);
  const double step = AnimationStep();
  for (int t = 0; t < 100; ++t) AdvanceAnimation(step);
  Form.TrackBar.SetPosition(3);
  BuildGearbox(kId, kTelluriumVariant, false);
  // Every member starts afresh; the tooth phases of the new set are all that turns them.
  for (int k = 1; k <= GearCount; ++k) {
    EXPECT_EQ(Gears[k].OrbitAngle, 0) << k;
    EXPECT_EQ(Gears[k].SpinAngle, ToothPhaseOffsets[k]) << k;
  }
}

// [SECTION] Rebuilds in place

TEST_F(AstronomicalClocksTest, RebuildsInPlaceKeepTheAngles) {
  for (const int variant : {7, 8, 10, 11}) ExpectRebuildInPlaceKeepsAngles(kId, variant);
}

}  // namespace
}  // namespace tavrix::test::AstronomicalClocksAndTelluriumTestFile
