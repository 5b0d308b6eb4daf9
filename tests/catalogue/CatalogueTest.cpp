// The catalogues of all collections, the collection menu, the command-line keywords, the
// language chooser, the 3D model registry and the catalogue start-up with and without a help file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/BuildGearbox.h"
#include "catalogue/CatalogueStartup.h"
#include "engine3d/GearboxDispatch.h"
#include "engine3d/ModelSequence.h"
#include "model/MainFormPort.h"
#include "models3d/ModelDispatch.h"
#include "model/plv_var.h"
#include "tests/ModelTestBase.h"
#include "tests/catalogue/CatalogueFixture.h"

namespace tavrix {
// Lets a failed comparison show the entry; static, as only this file needs it.
static void PrintTo(const CatalogueEntry& E, std::ostream* Out) {
  *Out << "{" << E.ExampleId << ", " << E.FirstVariant << ", " << E.LastVariant << "}";
}
}  // namespace tavrix

namespace tavrix::test::CatalogueTestFile {
namespace {

// The model sequence and the 3D help topic that the start-up fills, put back after each test.
class ModelSequenceGuard {
 public:
  ModelSequenceGuard() : sequence_(ModelSequence), altHelp_(AltHelpContext) {}
  ~ModelSequenceGuard() {
    ModelSequence = sequence_;
    AltHelpContext = altHelp_;
  }

 private:
  ModelSequenceDat sequence_;
  int altHelp_;
};

class CollectionTest : public ModelTestBase {
 protected:
  ModelSequenceGuard Guard;

  void BuildCatalogueOf(std::string_view Key) {
    CurrentMode.Key = Key;
    BuildCatalogue();
  }

  void BuildCollectionsFor(std::string_view Key) {
    CurrentMode.Key = Key;
    BuildCollections();
  }

  // The cells of a collection's list, as a built catalogue counts them.
  static int CellCount(std::string_view Key) { return static_cast<int>(CatalogueOf(Key).size()); }

  static std::vector<std::string> ModeKeys() {
    std::vector<std::string> keys;
    for (const auto& mode : Modes) keys.push_back(mode.Key);
    return keys;
  }
};

// [SECTION] Catalogues

struct CollectionCase {
  std::string_view Key;
  int Count;                     // entries after entry 0
  std::vector<int> EmptyCells;   // entry numbers of the empty cells
  CatalogueEntry First;          // entry 1
  CatalogueEntry Last;           // entry Count
};

const std::vector<CollectionCase> kCollectionCases = {
    {"Standard", 49, {17, 26, 47}, {10, 1, 1}, {525, 1, 1}},
    {"Summary", 256, {141, 175, 196, 220}, {10, 1, 1}, {525, 2, 2}},
    {"ZF_Servoplan", 4, {}, {60, 1, 1}, {60, 4, 4}},
    {"Cyclo_Belt", 6, {}, {85, 1, 1}, {85, 6, 6}},
    {"Exzenter_Getriebe", 9, {8}, {140, 1, 2}, {140, 10, 10}},
    {"Acbar_Getriebe", 12, {10}, {120, 5, 5}, {136, 2, 2}},
    {"Cyclo_Getriebe", 9, {}, {135, 1, 1}, {135, 7, 7}},
    {"Harmonic_Drive", 12, {}, {150, 1, 1}, {160, 1, 2}},
    {"Kurvengetriebe", 9, {}, {145, 1, 1}, {145, 9, 9}},
    {"Offenes_PLG", 20, {17}, {163, 1, 1}, {185, 1, 2}},
    {"Cardanische_Kreise", 9, {}, {520, 8, 8}, {175, 8, 8}},
    {"Kreisschiebung", 9, {}, {130, 7, 7}, {135, 5, 5}},
    {"Rastgetriebe", 4, {}, {172, 1, 1}, {172, 4, 4}},
    {"Verbrennungsmotor", 9, {}, {225, 1, 2}, {177, 1, 1}},
    {"Parallelfuehrung", 6, {}, {230, 1, 2}, {231, 5, 5}},
    {"Windkraftgetriebe", 4, {}, {40, 1, 1}, {310, 2, 2}},
    {"PLG_nach_Zevoruvu", 4, {}, {282, 1, 2}, {281, 1, 2}},
    {"Zweistufiges_EinstegPLG", 4, {}, {282, 1, 2}, {300, 2, 2}},
    {"Nabenschaltung", 6, {2}, {347, 1, 1}, {380, 1, 2}},
    {"Automatikgetriebe", 6, {}, {325, 1, 2}, {345, 1, 2}},
    {"Leistungsverzweigung", 9, {}, {390, 1, 3}, {405, 4, 4}},
    {"PLG_mit_CVT", 4, {}, {410, 1, 2}, {435, 1, 1}},
    {"Gegenlaufpropeller", 9, {}, {437, 1, 1}, {437, 9, 9}},
    {"Differenzial", 12, {}, {440, 1, 1}, {477, 1, 3}},
    {"Uhrwerk", 20, {3, 5, 17}, {40, 4, 4}, {520, 24, 24}},
    {"Radlinien", 25, {3, 8, 15}, {520, 2, 5}, {525, 2, 2}},
    {"Conference_on_Gears_2010", 5, {}, {20, 2, 2}, {10, 2, 2}},
    {"Uebung_Antriebselemente", 25, {}, {163, 1, 1}, {380, 1, 1}},
};

// What a failure of a collection's numbers calls for: its row above, changed with its cells.
std::string CollectionRowNote(std::string_view Key) {
  return std::string(Key) +
         ": its row in kCollectionCases (tests/catalogue/CatalogueTest.cpp) follows its list in kCatalogues "
         "(model/plv_var.cpp): the cell count, the empty cells after a new cell (each moves on by the cells "
         "inserted before it), and the first or last cell";
}

// What a failure of the Summary's builds calls for: the number in the test and the collection's row.
std::string SummaryBuildsNote() {
  return "the Summary's builds, one per variant of its cells: raise the number in "
         "SummaryNamesEveryExampleIdOnceOrMore (tests/catalogue/CatalogueTest.cpp) by the variants of the new "
         "Summary cells, and change the \"Summary\" row of kCollectionCases with them";
}

TEST_F(CollectionTest, EveryCollectionHasItsEntriesAndEmptyCells) {
  ASSERT_EQ(kCollectionCases.size(), 28u);
  for (const auto& c : kCollectionCases) {
    SCOPED_TRACE(CollectionRowNote(c.Key));
    BuildCatalogueOf(c.Key);
    ASSERT_EQ(CatalogueCount, c.Count);
    EXPECT_EQ(Catalogue[0], (CatalogueEntry{1, 0, 0}));
    EXPECT_EQ(Catalogue[1], c.First);
    EXPECT_EQ(Catalogue[c.Count], c.Last);
    std::vector<int> empty;
    for (int k = 1; k <= CatalogueCount; ++k) {
      const CatalogueEntry& e = Catalogue[k];
      if (e.ExampleId == 0) {
        empty.push_back(k);
        EXPECT_EQ(e, (CatalogueEntry{0, 1, 1})) << "entry " << k;
      } else {
        EXPECT_LE(e.FirstVariant, e.LastVariant) << "entry " << k;
        EXPECT_GE(e.FirstVariant, 1) << "entry " << k;
      }
    }
    EXPECT_EQ(empty, c.EmptyCells);
  }
}

TEST_F(CollectionTest, KeysWithoutAListGiveOnlyEntryZero) {
  // The comparison is exact: case, blanks and menu-only keys find no list.
  for (const std::string_view key : {"", "standard", "Summary ", "Line1", "Exit", "Cyclo"}) {
    SCOPED_TRACE(key);
    BuildCatalogueOf("Summary");
    BuildCatalogueOf(key);
    EXPECT_EQ(CatalogueCount, 0);
    EXPECT_EQ(Catalogue[0], (CatalogueEntry{1, 0, 0}));
  }
}

TEST_F(CollectionTest, SummaryNamesEveryExampleIdOnceOrMore) {
  std::set<int> summaryIds;
  int builds = 0;
  for (const CatalogueEntry& e : CatalogueOf("Summary")) {
    if (e.ExampleId == 0) continue;
    summaryIds.insert(e.ExampleId);
    builds += e.LastVariant - e.FirstVariant + 1;
  }
  for (const GearboxEntry& row : GearboxTable())
    EXPECT_TRUE(summaryIds.contains(row.Id)) << MissingSummaryCellNote(row.Id);
  for (const int id : summaryIds) EXPECT_TRUE(HasATableRow(id)) << "Summary";
  EXPECT_EQ(builds, 332) << SummaryBuildsNote();
}

TEST_F(CollectionTest, EveryCatalogueIdHasADispatchRow) {
  for (const auto& c : kCollectionCases) {
    for (const CatalogueEntry& e : CatalogueOf(c.Key)) {
      if (e.ExampleId == 0) continue;
      EXPECT_TRUE(HasATableRow(e.ExampleId)) << c.Key;
    }
  }
}

TEST_F(CollectionTest, CatalogueTakesNoEntryBeyond300) {
  CatalogueCount = -1;
  AddCatalogueEntry(1, 0, 0);
  for (int id = 1; id <= MaxCatalogueEntries + 2; ++id) AddCatalogueEntry(id, 1, 1);
  EXPECT_EQ(CatalogueCount, MaxCatalogueEntries);
  EXPECT_EQ(Catalogue[MaxCatalogueEntries], (CatalogueEntry{300, 1, 1}));
  // A rebuild starts over.
  BuildCatalogueOf("Standard");
  EXPECT_EQ(CatalogueCount, CellCount("Standard"));
}

// [SECTION] Collection menu

TEST_F(CollectionTest, OrdinaryCollectionsShowAll31RecordsEndingWithExit) {
  for (const std::string_view key : {"Standard", "Summary", "Radlinien", "NoSuchKey"}) {
    SCOPED_TRACE(key);
    BuildCollectionsFor(key);
    EXPECT_EQ(ModeCount, 31);
    EXPECT_EQ(Modes[0].Key, "Standard");
    EXPECT_EQ(Modes[1].Key, "Line1");
    EXPECT_EQ(Modes[21].GermanTitle, "Parallelführung");
    EXPECT_EQ(Modes[28].Key, "Summary");
    EXPECT_EQ(Modes[28].GermanTitle, "Zusammenfassung");
    EXPECT_EQ(Modes[29].Key, "Line4");
    EXPECT_EQ(Modes[30].Key, "Exit");
  }
}

TEST_F(CollectionTest, SeparatorsAreTheLineRecordsTitledWithADash) {
  BuildCollectionsFor("Conference_on_Gears_2010");
  std::vector<std::string> separators;
  for (const auto& mode : Modes) {
    EXPECT_FALSE(mode.Key.empty());
    const bool dashed = mode.GermanTitle == "-" && mode.EnglishTitle == "-";
    EXPECT_EQ(dashed, mode.Key.starts_with("Line")) << mode.Key;
    if (dashed) separators.push_back(mode.Key);
  }
  EXPECT_EQ(separators, (std::vector<std::string>{"Line0", "Line1", "Line2", "Line3"}));
}

TEST_F(CollectionTest, SpecialCollectionsComeFirstAndPushOutTheLastTwo) {
  struct Case {
    std::string_view Key, German, English;
  };
  for (const Case c : {Case{"Conference_on_Gears_2010", "Getriebetagung 2010",
                            "Conference on Gears 2010"},
                       Case{"Uebung_Antriebselemente", "Antriebselemente",
                            "Drive train elements"}}) {
    SCOPED_TRACE(c.Key);
    BuildCollectionsFor(c.Key);
    EXPECT_EQ(ModeCount, 31);
    EXPECT_EQ(Modes[0].Key, c.Key);
    EXPECT_EQ(Modes[0].GermanTitle, c.German);
    EXPECT_EQ(Modes[0].EnglishTitle, c.English);
    EXPECT_EQ(Modes[1].Key, "Line0");
    EXPECT_EQ(Modes[2].Key, "Standard");
    EXPECT_EQ(Modes[30].Key, "Summary");
    EXPECT_EQ(Modes[30].EnglishTitle, "Summary");
    const auto keys = ModeKeys();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "Exit"), 0);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "Line4"), 0);
  }
}

TEST_F(CollectionTest, RebuildingForAnotherCollectionDropsTheSpecialRecord) {
  BuildCollectionsFor("Uebung_Antriebselemente");
  BuildCollectionsFor("Standard");
  const auto keys = ModeKeys();
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "Uebung_Antriebselemente"), 0);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "Line0"), 0);
  EXPECT_EQ(Modes[30].Key, "Exit");
}

TEST_F(CollectionTest, MenuNeverGrowsPast31Records) {
  BuildCollectionsFor("Standard");
  AddCollection("Extra", "Extra", "Extra");
  EXPECT_EQ(ModeCount, 31);
  EXPECT_EQ(Modes[30].Key, "Exit");
  EXPECT_EQ(Modes[0].Key, "Standard");
}

// [SECTION] Language

TEST_F(CollectionTest, EnglishOnlyForExactlyEn) {
  struct Case {
    std::string_view Language, Expected;
  };
  for (const Case c : {Case{"en", "Yes"}, Case{"de", "Ja"}, Case{"", "Ja"}, Case{"EN", "Ja"},
                       Case{"en ", "Ja"}, Case{"eng", "Ja"}}) {
    Language = c.Language;
    EXPECT_EQ(SelectLanguageText("Ja", "Yes"), c.Expected) << "'" << c.Language << "'";
  }
}

// [SECTION] Start-up

class StartupTest : public CollectionTest {
 protected:
  std::filesystem::path Folder;

  void SetUp() override {
    CollectionTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    Folder = std::filesystem::temp_directory_path() /
             ("tavrix-startup-" + std::to_string(::getpid()) + "-" + info->name());
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
  }
  void TearDown() override {
    std::filesystem::remove_all(Folder);
    CollectionTest::TearDown();
  }

  void Start(const std::vector<std::string>& Arguments) {
    InitCatalogue(Arguments, Folder.string());
  }
};

TEST_F(StartupTest, CommandLineKeywordsChooseTheCollection) {
  struct Case {
    std::vector<std::string> Arguments;
    std::string_view Key;
    std::string_view Language;
  };
  const std::vector<Case> cases = {
      {{}, "Standard", "de"},
      {{"-Cyclobelt"}, "Cyclo_Belt", "de"},
      {{"-cyclo"}, "Cyclo_Getriebe", "de"},
      {{"-cyclobelt-cyclo"}, "Cyclo_Belt", "de"},
      {{"-hd"}, "Harmonic_Drive", "de"},
      {{"-HD"}, "Harmonic_Drive", "de"},
      {{"hd"}, "Standard", "de"},
      {{"-hdx"}, "Standard", "de"},
      {{"-summary", "-offene"}, "Offenes_PLG", "de"},
      {{"-offenesumm"}, "Summary", "de"},
      {{"-Zusammenfassung"}, "Summary", "de"},
      {{"-radlinien", "-harmonic"}, "Harmonic_Drive", "de"},
      {{"-cvt", "standard"}, "PLG_mit_CVT", "de"},
      {{"-ae"}, "Uebung_Antriebselemente", "de"},
      {{"-AE"}, "Uebung_Antriebselemente", "de"},
      {{"-aex"}, "Standard", "de"},
      {{""}, "Standard", "de"},
      {{"", "-Rastgetriebe"}, "Rastgetriebe", "de"},
      {{"-"}, "Standard", "de"},
      {{"-uhrwerk", "-e"}, "Uhrwerk", "de"},
      {{"-Conference_on_Gears_2010"}, "Conference_on_Gears_2010", "en"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Arguments));
    Start(c.Arguments);
    EXPECT_EQ(CurrentMode.Key, c.Key);
    EXPECT_EQ(CatalogueCount, CellCount(c.Key));  // the chosen collection's catalogue is built
    EXPECT_EQ(Language, c.Language);
  }
}

TEST_F(StartupTest, SetsTheProgramWideStartValues) {
  VersionText = "";
  Language = "en";
  ShownHelpContext = 5;
  WindowSize = 1;
  SpeedFactor = -1.0;
  SectionView = true;
  GradientBackground = false;
  BackgroundColor = 0;
  ModelBackgroundColors = {};
  MemberPalette = {};
  Form.TimerEnabled = true;
  Form.SetItemTag(MenuItem::TypeItem, 99999);
  Start({});
  EXPECT_EQ(VersionText, "1.6.5a");
  EXPECT_EQ(Language, "de");
  EXPECT_FALSE(AutoHelp);
  EXPECT_EQ(ShownHelpContext, 0);
  EXPECT_EQ(WindowSize, 700);
  EXPECT_EQ(SpeedFactor, 1.0);
  EXPECT_FALSE(SectionView);
  EXPECT_TRUE(GradientBackground);
  EXPECT_EQ(BackgroundColor, 0xC0C0C0u);
  EXPECT_EQ(ModelBackgroundColors, (std::array<TColor, 2>{0x999999, 0x88FFFF}));
  EXPECT_EQ(MemberPalette, (std::array<TColor, 8>{0x5E5E00, 0x5E0000, 0x8888FF, 0xFF8888,
                                                  0xFFDD00, 0x0000CC, 0xA200A2, 0x4444C4}));
  EXPECT_FALSE(Form.TimerEnabled);
  EXPECT_EQ(Form.ItemTag(MenuItem::TypeItem), 1);
  EXPECT_EQ(Form.ItemTag(MenuItem::VariantItem), 99);
  EXPECT_EQ(CurrentMode.Key, "Standard");
  EXPECT_EQ(CatalogueCount, CellCount("Standard"));
  EXPECT_EQ(ModeCount, 31);
  EXPECT_EQ(Modes[30].Key, "Exit");
}

TEST_F(StartupTest, FindsTheHelpFileInTheProgramFolder) {
  std::ofstream(Folder / "Tavrix.chm") << "help";
  Start({});
  EXPECT_EQ(Form.HelpFile, (Folder / "Tavrix.chm").string());
  EXPECT_EQ(AltHelpContext, 5105);
}

TEST_F(StartupTest, WithoutHelpFileTheHelpIsEmpty) {
  Form.HelpFile = "stale.chm";
  AltHelpContext = 7;
  std::ofstream(Folder / "Tavrix.chm.bak") << "another name";
  std::filesystem::create_directory(Folder / "sub");
  std::ofstream(Folder / "sub" / "Tavrix.chm") << "elsewhere";
  Start({});
  EXPECT_EQ(Form.HelpFile, "");
  EXPECT_EQ(AltHelpContext, -1);
}

TEST_F(StartupTest, AFolderNamedLikeTheHelpFileIsNoHelpFile) {
  std::filesystem::create_directory(Folder / "Tavrix.chm");
  Start({});
  EXPECT_EQ(Form.HelpFile, "");
  EXPECT_EQ(AltHelpContext, -1);
}

// The help file is named "Tavrix.chm" in one place and "tavrix.chm" in another; on Linux the case
// of a name counts, so it is found in any case, its exact name first.
TEST_F(StartupTest, FindsTheHelpFileByItsNameInAnyCase) {
  struct Row {
    std::vector<std::string> Files;    // made in the program folder
    std::vector<std::string> Folders;  // made there too
    std::string Found;                 // "" for none
  };
  const std::vector<Row> rows = {
      {{"tavrix.chm"}, {}, "tavrix.chm"},
      {{"TAVRIX.CHM"}, {}, "TAVRIX.CHM"},
      {{"tavrix.chm", "Tavrix.chm", "TAVRIX.CHM"}, {}, "Tavrix.chm"},  // the exact name wins
      {{"tavrix.chm", "TAVRIX.CHM", "tAVRIX.chm"}, {}, "TAVRIX.CHM"},  // the first in byte order
      {{"tavrix.chm"}, {"Tavrix.chm"}, "tavrix.chm"},                  // a folder is no help file
      {{}, {"tavrix.chm", "TAVRIX.CHM"}, ""},
      {{"tavrix.chm.bak", "xtavrix.chm", "tavrix.ch"}, {}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.Files) + " " + ::testing::PrintToString(row.Folders));
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
    for (const std::string& name : row.Files) std::ofstream(Folder / name) << name;
    for (const std::string& name : row.Folders) std::filesystem::create_directory(Folder / name);
    Start({});
    EXPECT_EQ(Form.HelpFile, row.Found.empty() ? "" : (Folder / row.Found).string());
    EXPECT_EQ(AltHelpContext, row.Found.empty() ? -1 : 5105);
    EXPECT_EQ(FindFileAnyCase(Folder.string(), "Tavrix.chm"), Form.HelpFile);
  }
}

// [SECTION] 3D model registry

// The 3D model slots a stand-in build names, by example id and variant.
struct SlotRow {
  int Id, Variant;
  std::array<int, 3> Model, Group, StartMode;  // [SlotA], [SlotB]
  int HelpContext;
};

class RegistryTest : public StartupTest {
 protected:
  struct Call {
    int Id, Variant;
    bool Reset;
    bool TimerEnabled;
    int CatalogueCountThen;
    friend bool operator==(const Call&, const Call&) = default;
  };
  std::vector<Call> Calls;
  std::vector<SlotRow> Rows;

  // Builds the empty model as the builder would, then names the slots of the matching row.
  void StandInBuild(int Id, int Variant, bool Reset) {
    Calls.push_back({Id, Variant, Reset, Form.TimerEnabled, CatalogueCount});
    BuildGearboxWith(Id, Variant, Reset, nullptr);
    for (const SlotRow& row : Rows) {
      if (row.Id != Id || row.Variant != Variant) continue;
      ModelId = row.Model;
      ModelGroupId = row.Group;
      ModelStartMode = row.StartMode;
      ModelHelpContext = row.HelpContext;
    }
  }

  void RunRegistry() {
    CurrentMode.Key = "Summary";
    BuildModelRegistryWith([this](int Id, int Variant, bool Reset) {
      StandInBuild(Id, Variant, Reset);
    });
  }

  struct SequenceRow {
    int ExampleId, ModelId, GroupId, StartMode, HelpContext;
    friend bool operator==(const SequenceRow&, const SequenceRow&) = default;
    friend std::ostream& operator<<(std::ostream& Out, const SequenceRow& R) {
      return Out << "{" << R.ExampleId << ", " << R.ModelId << ", " << R.GroupId << ", "
                 << R.StartMode << ", " << R.HelpContext << "}";
    }
  };

  static std::vector<SequenceRow> Sequence() {
    std::vector<SequenceRow> rows;
    const auto& s = ModelSequence;
    for (int k = 1; k <= s.Count; ++k)
      rows.push_back({s.ExampleId[k], s.ModelId[k], s.GroupId[k], s.StartMode[k],
                      s.HelpContext[k]});
    return rows;
  }
};

TEST_F(RegistryTest, BuildsEverySummaryVariantInOrderWithoutReset) {
  Form.TimerEnabled = true;
  AddModelToSequence(1, 99, 0, 0, 0);
  RunRegistry();
  std::vector<Call> expected;
  for (const CatalogueEntry& e : CatalogueOf("Summary"))
    for (int v = e.FirstVariant; v <= e.LastVariant; ++v)
      expected.push_back({e.ExampleId, v, false, false, CellCount("Summary")});
  ASSERT_EQ(Calls.size(), expected.size());  // every variant and every empty cell
  EXPECT_EQ(Calls, expected);
  // The builds run from the Summary's first cell to its last, as its row of kCollectionCases says.
  const auto summary = std::ranges::find(kCollectionCases, std::string_view("Summary"), &CollectionCase::Key);
  ASSERT_NE(summary, kCollectionCases.end());
  SCOPED_TRACE(CollectionRowNote("Summary"));
  EXPECT_EQ(Calls.front().Id, summary->First.ExampleId);
  EXPECT_EQ(Calls.front().Variant, summary->First.FirstVariant);
  EXPECT_EQ(Calls.back().Id, summary->Last.ExampleId);
  EXPECT_EQ(Calls.back().Variant, summary->Last.LastVariant);
  EXPECT_EQ(CatalogueCount, 0);
  EXPECT_EQ(ModelSequence.Count, 0);  // the earlier entry is gone and nothing named a model
}

TEST_F(RegistryTest, EntersBothSlotsAndTheFirstExampleWins) {
  Rows = {
      {10, 2, {0, 5, 0}, {0, 0, 0}, {0, 3, 1}, 1010},
      {40, 1, {0, 5, 0}, {0, 0, 0}, {0, 1, 1}, 4000},        // model 5 again: ignored
      {231, 1, {0, 12, 13}, {0, 0, 12}, {0, 1, 2}, 2310},    // slot B grouped under slot A
      {500, 9, {0, 0, 20}, {0, 0, 0}, {0, 1, 1}, 0},         // slot B alone
  };
  RunRegistry();
  EXPECT_EQ(Sequence(), (std::vector<SequenceRow>{
                            {10, 5, 0, 2, 1010},
                            {231, 12, 0, 0, 2310},
                            {231, 13, 12, 1, 2310},
                            {500, 20, 0, 0, 0},
                        }));
  EXPECT_EQ(ModelSequence.MainCount, 3);
  EXPECT_EQ(CatalogueCount, 0);
}

TEST_F(RegistryTest, InitCatalogueRegistersTheSummaryModelsWhateverTheCollection) {
  Form.TimerEnabled = true;
  Start({"-radlinien"});
  EXPECT_FALSE(Form.TimerEnabled);
  EXPECT_EQ(CurrentMode.Key, "Radlinien");
  EXPECT_EQ(CatalogueCount, CellCount("Radlinien"));
  const auto registered = Sequence();
  CurrentMode.Key = "Summary";
  BuildModelRegistry();
  EXPECT_EQ(registered, Sequence());
}

// With the real builder: every entry of the sequence is the first Summary build that named its
// model, every model a build names has its entry, and the 3D window dispatches every one of them.
TEST_F(RegistryTest, SequenceMatchesTheModelsTheSummaryBuildsName) {
  CurrentMode.Key = "Summary";
  BuildModelRegistry();
  EXPECT_FALSE(Form.TimerEnabled);
  EXPECT_EQ(CatalogueCount, 0);
  const auto sequence = Sequence();

  std::map<int, SequenceRow> firstNamed;  // by model id
  for (const CatalogueEntry& e : CatalogueOf("Summary")) {
    for (int v = e.FirstVariant; v <= e.LastVariant; ++v) {
      BuildGearbox(e.ExampleId, v, false);
      for (const int slot : {SlotA, SlotB})
        if (ModelId[slot] > 0)
          firstNamed.try_emplace(ModelId[slot],
                                 SequenceRow{e.ExampleId, ModelId[slot], ModelGroupId[slot],
                                             ModelStartMode[slot] - 1, ModelHelpContext});
    }
  }
  for (const auto& [model, row] : firstNamed)
    EXPECT_TRUE(std::ranges::any_of(GearboxModels(), [&](const GearboxModelDat& d) { return d.ModelId == model; }))
        << "model " << model << " of example " << row.ExampleId << " has no 3D model: its row goes into the table "
           "in models3d/ModelDispatch.cpp, StandardModel(" << model << ", DrawGearbox<Name>) or VariantModel("
        << model << ", Entry, Variant), with models3d/<Name>.h included there";
  std::set<int> seen;
  for (const SequenceRow& row : sequence) {
    EXPECT_TRUE(seen.insert(row.ModelId).second) << "model " << row.ModelId << " twice";
    const auto named = firstNamed.find(row.ModelId);
    ASSERT_NE(named, firstNamed.end()) << "model " << row.ModelId << " named by no build";
    EXPECT_EQ(row, named->second);
  }
  if (firstNamed.size() <= static_cast<std::size_t>(MaxSequenceEntries))
    EXPECT_EQ(sequence.size(), firstNamed.size());
  else
    EXPECT_EQ(sequence.size(), static_cast<std::size_t>(MaxSequenceEntries));
}

// The simple worm differential's row answers its id for whoever asks by number, and no example
// names it.
const std::set<int> kModelsNoExampleNames = {73};

// An example and variant.
struct ExampleBuild {
  int Id, Variant;
  friend auto operator<=>(const ExampleBuild&, const ExampleBuild&) = default;
  friend void PrintTo(const ExampleBuild& B, std::ostream* Out) { *Out << B.Id << ":" << B.Variant; }
};

// Every example and variant a collection lists.
std::set<ExampleBuild> ListedBuilds() {
  std::set<ExampleBuild> listed;
  for (const CollectionCase& c : kCollectionCases)
    for (const CatalogueEntry& e : CatalogueOf(c.Key))
      for (int v = e.FirstVariant; e.ExampleId != 0 && v <= e.LastVariant; ++v) listed.insert({e.ExampleId, v});
  return listed;
}

// The variants tried of an example in no list: those the catalogue dump builds of every example.
constexpr int kVariantsOfAnUnlistedExample = 12;

// The builds no list holds that name Model in a 3D slot, the first of each example: the program
// never makes them, so a model only they name is never opened. Tried are the variants the example's
// row counts, and past those the ones a list names or, of an example in no list, the catalogue
// dump builds.
std::vector<ExampleBuild> UnlistedBuildsNaming(int Model, const std::set<ExampleBuild>& Listed) {
  std::vector<ExampleBuild> found;
  for (const GearboxEntry& row : GearboxTable()) {
    int last = kVariantsOfAnUnlistedExample;
    const auto next = Listed.lower_bound({row.Id + 1, 0});
    if (next != Listed.begin() && std::prev(next)->Id == row.Id) last = std::prev(next)->Variant;
    last = std::max(last, row.Variants);
    for (int v = 1; v <= last; ++v) {
      if (Listed.contains({row.Id, v})) continue;
      BuildGearboxModelSlots(row.Id, v, true);
      if (ModelId[SlotA] != Model && ModelId[SlotB] != Model) continue;
      found.push_back({row.Id, v});
      break;
    }
  }
  return found;
}

// What a model that only unlisted builds name calls for: the cells of those builds. An example
// that names it from no list at all lacks its cells first of all.
std::string UnlistedNamerNote(const std::vector<ExampleBuild>& Builds, const std::set<ExampleBuild>& Listed) {
  std::string note;
  for (const ExampleBuild& b : Builds) {
    const std::string id = std::to_string(b.Id), variant = std::to_string(b.Variant);
    const auto next = Listed.lower_bound({b.Id, 0});
    const bool inAList = next != Listed.end() && next->Id == b.Id;
    note += "; example " + id + " names it in a 3D slot in variant " + variant;
    note += inAList ? ", which no list of kCatalogues (model/plv_var.cpp) holds: add the cell \"" + id + ":" +
                          variant + "\" to \"Summary\" there and raise that list's count"
                    : " and is in no collection: " + MissingSummaryCellNote(b.Id);
  }
  return note;
}

// Ids that collections list without a row in the builder's table build nothing, so they name no
// model either: a model only they name fails for want of their rows.
std::string RowlessNote(const std::set<int>& Rowless) {
  if (Rowless.empty()) return "";
  std::string note = "; these ids have cells and no row in kGearboxTable (catalogue/BuildGearbox.cpp), so they "
                     "build nothing:";
  for (const int id : Rowless) note += " " + std::to_string(id);
  return note;
}

// The program opens a build's slot A model, or else its example's model in the sequence, and the
// 3D window steps through the sequence: a row of the model table that none of these reach passes
// every model test and is never shown.
TEST_F(RegistryTest, EveryRowOfTheModelTableCanBeOpened) {
  CurrentMode.Key = "Summary";
  BuildModelRegistry();
  std::set<int> reachable;
  std::set<int> rowless;
  for (const SequenceRow& row : Sequence()) reachable.insert(row.ModelId);
  const std::set<ExampleBuild> listed = ListedBuilds();
  for (const ExampleBuild& b : listed) {
    if (FindGearboxEntry(b.Id) == nullptr) rowless.insert(b.Id);
    BuildGearbox(b.Id, b.Variant, true);
    reachable.insert(ModelId[SlotA]);
  }
  for (const GearboxModelDat& row : GearboxModels()) {
    const bool named = reachable.contains(row.ModelId);
    const bool excused = kModelsNoExampleNames.contains(row.ModelId);
    EXPECT_FALSE(named && excused) << "model " << row.ModelId
                                   << ": an example names it now; take it out of kModelsNoExampleNames";
    if (named || excused) continue;
    const std::vector<ExampleBuild> unlisted = UnlistedBuildsNaming(row.ModelId, listed);
    ADD_FAILURE() << "model " << row.ModelId
                  << (unlisted.empty() ? ": no example names it in a 3D slot (ModelId[SlotA] = id;) in a variant "
                                         "that a collection lists" + RowlessNote(rowless)
                                       : ": no build that a collection lists names it" +
                                             UnlistedNamerNote(unlisted, listed));
  }
  for (const int model : kModelsNoExampleNames)
    EXPECT_TRUE(std::ranges::any_of(GearboxModels(), [&](const GearboxModelDat& d) { return d.ModelId == model; }))
        << "model " << model << " has no row";
}

// Example 500 names model 91 in variant 1 and model 81 in variant 2: with its cells taken out, the
// one of variant 1, or all but that one, those builds are the unlisted ones that name the models.
TEST_F(RegistryTest, UnlistedBuildsThatNameAModelAreFound) {
  const std::set<ExampleBuild> listed = ListedBuilds();
  ASSERT_TRUE(listed.contains({500, 1}));
  EXPECT_EQ(UnlistedBuildsNaming(91, listed), std::vector<ExampleBuild>{});
  std::set<ExampleBuild> without500;
  std::ranges::copy_if(listed, std::inserter(without500, without500.end()),
                       [](const ExampleBuild& b) { return b.Id != 500; });
  EXPECT_EQ(UnlistedBuildsNaming(91, without500), (std::vector<ExampleBuild>{{500, 1}}));
  EXPECT_EQ(UnlistedBuildsNaming(81, without500), (std::vector<ExampleBuild>{{500, 2}}));
  std::set<ExampleBuild> withoutVariant1 = listed;
  withoutVariant1.erase({500, 1});
  EXPECT_EQ(UnlistedBuildsNaming(91, withoutVariant1), (std::vector<ExampleBuild>{{500, 1}}));
  // A variant past the last one listed, as a new variant's model is until its cell is added.
  std::set<ExampleBuild> onlyVariant1;
  std::ranges::copy_if(listed, std::inserter(onlyVariant1, onlyVariant1.end()),
                       [](const ExampleBuild& b) { return b.Id != 500 || b.Variant == 1; });
  EXPECT_EQ(UnlistedBuildsNaming(81, onlyVariant1), (std::vector<ExampleBuild>{{500, 2}}));
}

// [SECTION] What the failures say

// An example added by the guide's steps with one of them left out: what the checks above then say.
struct NoteRow {
  std::string Note;
  std::vector<std::string> Names;  // what the note must name
};

TEST(CatalogueNoteTest, FailuresNameTheStepToTake) {
  const int rowless = GearboxTable().back().Id + 1;
  const std::string id = std::to_string(rowless);
  const std::vector<NoteRow> notes{
      {HasATableRow(rowless).message(),
       {"example " + id, "kGearboxTable", "catalogue/BuildGearbox.cpp", "{" + id + ", \"Key\", Definition, Variants}",
        "number of variants"}},
      {RowlessNote({rowless}), {"kGearboxTable", "catalogue/BuildGearbox.cpp", id}},
      {CollectionRowNote("Summary"),
       {"Summary", "kCollectionCases", "tests/catalogue/CatalogueTest.cpp", "kCatalogues"}},
      {SummaryBuildsNote(), {"SummaryNamesEveryExampleIdOnceOrMore", "kCollectionCases"}},
      {MissingSummaryCellNote(rowless),
       {"example " + id, "kGearboxTable", "\"Summary\"", "kCatalogues", "model/plv_var.cpp", "\"" + id + ":1\"",
        "count"}},
      {UnlistedNamerNote({{rowless, 1}}, {}),
       {"example " + id, "variant 1", "no collection", "\"Summary\"", "kCatalogues", "model/plv_var.cpp"}},
      {UnlistedNamerNote({{rowless, 2}}, {{rowless, 1}}),
       {"example " + id, "variant 2", "\"" + id + ":2\"", "\"Summary\"", "kCatalogues", "model/plv_var.cpp"}},
  };
  for (const NoteRow& row : notes)
    for (const std::string& name : row.Names)
      EXPECT_NE(row.Note.find(name), std::string::npos) << name << " in " << row.Note;
  EXPECT_FALSE(HasATableRow(rowless));
  EXPECT_TRUE(HasATableRow(10));
  EXPECT_EQ(RowlessNote({}), "");
}

}  // namespace
}  // namespace tavrix::test::CatalogueTestFile
