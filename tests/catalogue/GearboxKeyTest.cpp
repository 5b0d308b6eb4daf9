// The builder's table against its definitions: the key of every row is the key its definition
// writes into the hint text, in variant 1 and in every other variant a collection lists, except
// the variants listed here, whose definitions write keys of their own.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CatalogueFixture.h"
#include "catalogue/BuildGearbox.h"

namespace tavrix::test::GearboxKeyTestFile {
namespace {

// Variants of example Id whose definition writes Key instead of the row's key.
struct FurtherKey {
  int Id;
  std::string_view Key;
  std::vector<int> Variants;
};

const std::vector<FurtherKey> kFurtherKeys = {
    {11, "Megola_Plan", {2}},
    {80, "Riemen_Plusgetriebe", {5}},
    {80, "Kombination_Plusgetriebe", {6}},
    {80, "Plusgetriebe_1", {7}},
    {80, "Riemen_Ketten_Plusgetriebe", {8}},
    {80, "Minusgetriebe", {9}},
    {120, "Wolfromsatz_mit_PLG_im_Stufenplanet", {3, 4}},
    {125, "Acbarvariante_1", {5}},
    {130, "Doppelexzentergetriebe", {5, 6}},
    {130, "Kreisschiebung", {7, 8}},
    {135, "Zweistufiges_Zykloidgetriebe", {3, 4, 5, 6, 7}},
    {140, "Drehantrieb", {2, 3}},
    {140, "Exzentergetriebe", {5, 6, 8, 10}},
    {140, "Exzentergetriebe_1", {7}},
    {155, "Wellgetriebe", {3, 5, 6}},
    {155, "Exzenter-Wellgetriebe", {4}},
    {165, "Ruehrfix", {3}},
    {165, "Verzwirnmaschine", {4, 5}},
    {165, "Raumaschine", {6, 7}},
    {165, "Krinoline", {8}},
    {165, "Kartoffelroder", {9}},
    {165, "Dreischeiben_Schleifmaschine", {10, 11}},
    {175, "Kardankreispaar", {2, 3, 4, 6}},
    {175, "Kardankreispaar_mit_Riementrieb", {5}},
    {175, "Burlat_Umlaufmotor", {7}},
    {175, "Bucherer_Umlaufmotor", {8}},
    {175, "Salmson_Motor", {9}},
    {175, "Nordberg_Motor", {10}},
    {175, "Exzenter_Planetenantrieb", {11}},
    {180, "Reibradwechselgetriebe", {5}},
    {231, "Buecherrad_nach_Ramelli", {2}},
    {231, "Uhrwerk_UR110_Torpedo", {3}},
    {231, "Fergusons_Paradoxon", {4, 5}},
    {310, "BoschRexroth_Windkraftgetriebe_GVP_D", {2}},
    {310, "BoschRexroth_Radnabenantrieb_GFT", {3}},
    {400, "Hubwerksgetriebe_MAN_Nuernberg", {2}},
    {400, "Hubwerksgetriebe", {3}},
    {405, "Greiferwinde", {3}},
    {405, "Zweitrommelwinde", {4}},
    {405, "Hubwerk_mit_Wolfromsatz", {5}},
    {420, "DualDrive_CVT", {2}},
    {425, "Warko_CVT", {3}},
    {450, "Leichtbaudifferenzial", {4}},
    {450, "Kettendifferenzial", {5}},
    {500, "Liechti_Turmuhr_Winterthur", {3}},
    {500, "Sternzeit", {4, 5}},
    {500, "Planetenlaufuhr", {6}},
    {500, "Ulmer_Rathausuhr", {7}},
    {500, "Sternzeit_James_Ferguson", {8}},
    {500, "AAD_Tellurium", {9}},
    {500, "Astronomische_Uhr_ArnaultDeZwolle", {10}},
    {500, "Astronomische_Uhr_Kathedrale_Chartres", {11}},
    {525, "Hoehere_Radlinien_Fisch", {2}},
};

// Every variant of every example as the collection "Summary" lists it; it holds every variant
// the other collections list.
std::map<int, std::set<int>> ListedVariants() {
  std::map<int, std::set<int>> variants;
  for (const CatalogueEntry& e : CatalogueOf("Summary"))
    if (e.ExampleId != 0)
      for (int v = e.FirstVariant; v <= e.LastVariant; ++v) variants[e.ExampleId].insert(v);
  return variants;
}

std::string_view ExpectedKey(const GearboxEntry& Row, int Variant) {
  for (const FurtherKey& f : kFurtherKeys)
    for (const int v : f.Variants)
      if (f.Id == Row.Id && v == Variant) return f.Key;
  return Row.Key;
}

// What a key other than the expected one calls for. A definition copied from another example
// writes that example's key until it is changed; otherwise either place may hold the misspelling,
// so the note names both and what each holds.
std::string WrongKeyNote(const GearboxEntry& Row, int Variant, std::string_view Written) {
  const std::string id = std::to_string(Row.Id);
  const std::string further = "; only a variant other than 1 that shows an example of its own writes a key of its own, "
                              "listed in kFurtherKeys (tests/catalogue/GearboxKeyTest.cpp)";
  for (const GearboxEntry& other : GearboxTable())
    if (other.Id != Row.Id && other.Key == Written)
      return "example " + id + " variant " + std::to_string(Variant) + " writes the key \"" + std::string(Written) +
             "\" into its hint text, the key of example " + std::to_string(other.Id) + "'s row: a definition copied "
             "from example " + std::to_string(other.Id) + "'s still writes its key. Write HintText = \"" +
             std::string(Row.Key) + "\" (the key of its row in kGearboxTable, catalogue/BuildGearbox.cpp) in the "
             "definition of example " + id + " in " + DefinitionFileOf(Row.Id) + further;
  return "example " + id + ": the keys differ. Its row in kGearboxTable (catalogue/BuildGearbox.cpp) holds \"" +
         std::string(Row.Key) + "\", and its definition in " + DefinitionFileOf(Row.Id) + " writes HintText = \"" +
         std::string(Written) + "\" in variant " + std::to_string(Variant) + ". The key is one name in both "
         "places: correct the one that is misspelt" + further;
}

class GearboxKeyTest : public CatalogueTest {};

// The key is a name, not a text for the reader: both languages write the same one.
TEST_F(GearboxKeyTest, EveryListedVariantWritesTheKeyOfItsRowInBothLanguages) {
  const auto listed = ListedVariants();
  for (const GearboxEntry& row : GearboxTable()) {
    ASSERT_TRUE(listed.contains(row.Id)) << MissingSummaryCellNote(row.Id);
    ASSERT_TRUE(listed.at(row.Id).contains(1))
        << "example " << row.Id << " lists no variant 1: its cells in \"Summary\" (kCatalogues, model/plv_var.cpp) "
        << "hold every variant it has, variant 1 first; add the cell \"" << row.Id << ":1\" there and raise that "
        << "list's count";
    for (const int variant : listed.at(row.Id))
      for (const char* language : {"de", "en"}) {
        const std::string at =
            std::to_string(row.Id) + ":" + std::to_string(variant) + " " + language;
        Language = language;
        Form.TrackBar = {0, 20, 0, 0};
        BuildGearbox(row.Id, variant, true);
        const std::vector<std::string> lines = HintLines();
        ASSERT_EQ(lines.size(), 5u) << at << ", hint text \"" << HintText << "\"";
        EXPECT_EQ(lines[0], std::to_string(row.Id)) << at;
        EXPECT_EQ(lines[1], ExpectedKey(row, variant)) << at << ": " << WrongKeyNote(row, variant, lines[1]);
      }
  }
}

// A copy of example 10's definition under a new row, its key left unchanged: the failure names
// the example it was copied from, the key to write, the files and the list of exceptions.
TEST(GearboxKeyTableTest, WrongKeyNameTheCopiedExampleAndTheStepToTake) {
  const GearboxEntry* original = FindGearboxEntry(10);
  ASSERT_NE(original, nullptr);
  const GearboxEntry copy(51, "Neues_Beispiel", *original->Definition, 1);
  const std::string note = WrongKeyNote(copy, 1, original->Key);
  for (const std::string& name : {std::string("example 51 variant 1"), "\"" + std::string(original->Key) + "\"",
                                   std::string("copied from example 10"), std::string("HintText = \"Neues_Beispiel\""),
                                   std::string("catalogue/BuildGearbox.cpp"), std::string("catalogue/<Theme>.cpp"),
                                   std::string("kFurtherKeys")})
    EXPECT_NE(note.find(name), std::string::npos) << name << " in " << note;
  // A key misspelt in the row, or in the definition: the note cannot tell which, so it names both
  // places and what each holds, and asks to copy neither into the other.
  const std::string misspelt = WrongKeyNote(copy, 1, "Neues_Beispeil");
  for (const std::string& name : {std::string("example 51"), std::string("keys differ"),
                                   std::string("kGearboxTable (catalogue/BuildGearbox.cpp) holds \"Neues_Beispiel\""),
                                   std::string("catalogue/<Theme>.cpp writes HintText = \"Neues_Beispeil\""),
                                   std::string("misspelt")})
    EXPECT_NE(misspelt.find(name), std::string::npos) << name << " in " << misspelt;
  EXPECT_EQ(misspelt.find("copied"), std::string::npos) << misspelt;
  EXPECT_EQ(misspelt.find("Write HintText"), std::string::npos) << misspelt;
  // A row of the table: the file its definition stands in, as the row names the definition.
  for (const std::string& note : {WrongKeyNote(*original, 1, "Grundtyp_PGL"), WrongKeyNote(*original, 1, "Megola")})
    EXPECT_NE(note.find("catalogue/BasicPlanetarySets.cpp"), std::string::npos) << note;
}

TEST(GearboxKeyTableTest, TheDefinitionsFileIsTheOneItsRowNames) {
  const struct {
    int Id;
    const char* File;
  } rows[] = {{10, "catalogue/BasicPlanetarySets.cpp"}, {125, "catalogue/AcbarAndHoistGear.cpp"},
              {500, "catalogue/LunarCycleAndClockTrains.cpp"},
              {GearboxTable().back().Id + 1, "catalogue/<Theme>.cpp"}};  // no row
  for (const auto& row : rows) EXPECT_EQ(DefinitionFileOf(row.Id), row.File) << row.Id;
}

// Each listed exception names a variant the catalogue lists, other than variant 1, and a key
// other than its row's: variant 1 always shows the row's key, so no exception can hide a row
// whose key is wrong.
TEST(GearboxKeyTableTest, FurtherKeysNameOtherListedVariantsAndOtherKeys) {
  const auto listed = ListedVariants();
  std::set<std::pair<int, int>> seen;
  for (const FurtherKey& f : kFurtherKeys) {
    const GearboxEntry* row = FindGearboxEntry(f.Id);
    ASSERT_NE(row, nullptr) << f.Id;
    EXPECT_NE(f.Key, row->Key) << f.Id;
    for (const int v : f.Variants) {
      const std::string at = std::to_string(f.Id) + ":" + std::to_string(v);
      EXPECT_NE(v, 1) << at;
      EXPECT_TRUE(listed.at(f.Id).contains(v)) << at << " is listed nowhere";
      EXPECT_TRUE(seen.insert({f.Id, v}).second) << at << " twice";
    }
  }
}

}  // namespace
}  // namespace tavrix::test::GearboxKeyTestFile
