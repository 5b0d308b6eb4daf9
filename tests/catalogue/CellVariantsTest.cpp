// Every variant a cell names is one its example has, and every variant its row counts is one of
// its own. A definition picks its values per variant and gives a variant past its last the values
// of the last, or builds nothing for it, so a cell that names one more shows a copy of another
// variant under a new number, or an empty picture, and nothing else notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/BuildGearbox.h"
#include "model/plv_var.h"
#include "tests/catalogue/CatalogueFixture.h"
#include "tools/ModelJson.h"

namespace tavrix::test::CellVariantsTestFile {
namespace {

// Every list of kCatalogues: the collections of the menu and the two shown only when chosen.
std::vector<std::string> ListKeys() {
  std::set<std::string> keys{"Conference_on_Gears_2010", "Uebung_Antriebselemente"};
  CurrentMode.Key = "Standard";
  BuildCollections();
  for (int k = 0; k < ModeCount; ++k)
    if (!CatalogueOf(Modes[k].Key).empty()) keys.insert(Modes[k].Key);
  return {keys.begin(), keys.end()};
}

std::string CellText(const CatalogueEntry& Cell) {
  const std::string id = std::to_string(Cell.ExampleId);
  return Cell.FirstVariant == Cell.LastVariant
             ? id + ":" + std::to_string(Cell.FirstVariant)
             : id + ":" + std::to_string(Cell.FirstVariant) + "-" + std::to_string(Cell.LastVariant);
}

// What a cell naming variants past its example's last calls for: the cell, its list, the count
// and the cell to write instead.
std::string MissingVariantNote(std::string_view Key, const CatalogueEntry& Cell, int Variants) {
  const std::string id = std::to_string(Cell.ExampleId);
  const std::string past = std::to_string(Variants + 1);
  const std::string note = "kCatalogues (model/plv_var.cpp), list \"" + std::string(Key) + "\": the cell " +
                           CellText(Cell) + " names variant " + std::to_string(Cell.LastVariant) + " of example " + id +
                           ", which has " + std::to_string(Variants) + (Variants == 1 ? " variant" : " variants") +
                           " (its row in kGearboxTable, catalogue/BuildGearbox.cpp): ";
  const std::string more = ", or give the definition of example " + id + " its variant " + past +
                           " and raise the count in its row";
  if (Cell.FirstVariant <= Variants)
    return note + "write the cell as " + CellText({Cell.ExampleId, Cell.FirstVariant, Variants}) + more;
  return note + "remove the cell and lower the list's count by one" + more;
}

// What a variant the row counts and the definition lacks calls for: it builds as an earlier one
// does (CopyOf), or builds nothing (CopyOf 0).
std::string UncountedVariantNote(const GearboxEntry& Row, int Variant, int CopyOf) {
  const std::string id = std::to_string(Row.Id);
  const std::string v = std::to_string(Variant);
  return "kGearboxTable (catalogue/BuildGearbox.cpp): the row of example " + id + " gives " +
         std::to_string(Row.Variants) + " variants, and its variant " + v +
         (CopyOf > 0 ? " builds as variant " + std::to_string(CopyOf) + " does, the number aside"
                     : " builds no gear and writes no key") +
         ": the definition has " + std::to_string(Variant - 1) + ". Change the count in its row to " +
         std::to_string(Variant - 1) + " (and the cells that name variant " + v + " or later), or give the "
         "definition its variant " + v + " in " + DefinitionFileOf(Row.Id);
}

// What a cell naming a variant its definition skips calls for.
std::string GapNote(std::string_view Key, const CatalogueEntry& Cell, int Variant) {
  return "kCatalogues (model/plv_var.cpp), list \"" + std::string(Key) + "\": the cell " + CellText(Cell) +
         " names variant " + std::to_string(Variant) + " of example " + std::to_string(Cell.ExampleId) +
         ", which builds no gear and writes no key: the definition skips it. Leave it out of the cell";
}

class CellVariantsTest : public CatalogueTest {
 protected:
  // The model Row's definition builds for Variant as text, the variant's number in the hint text
  // left out; empty when it builds no gear and writes no key, as a definition does for a variant it
  // lacks.
  std::string Built(const GearboxEntry& Row, int Variant) {
    Language = "de";
    Form.TrackBar = {0, 20, 0, 0};
    BuildGearboxWith(Row.Id, Variant, true, Row.Definition);
    if (GearCount == 0 && HintText.empty()) return "";
    HintText = HintText.substr(0, HintText.rfind('\r'));
    return ModelJson();
  }

  // The first of variants 1 to Row.Variants that builds as an earlier one does, with that earlier
  // one in CopyOf, or, the last, builds nothing (CopyOf 0); 0 when each is one of its own. A variant
  // before the last may build nothing: a gap no cell names (the next test sees to that).
  int FirstUncountedVariant(const GearboxEntry& Row, int& CopyOf) {
    std::vector<std::string> built;
    for (int v = 1; v <= Row.Variants; ++v) {
      built.push_back(Built(Row, v));
      CopyOf = 0;
      if (built.back().empty()) {
        if (v == Row.Variants) return v;
        continue;
      }
      for (int u = 1; u < v; ++u)
        if (built[u - 1] == built.back()) {
          CopyOf = u;
          return v;
        }
    }
    return 0;
  }
};

TEST_F(CellVariantsTest, EveryCellNamesVariantsItsExampleHas) {
  for (const std::string& key : ListKeys())
    for (const CatalogueEntry& cell : CatalogueOf(key)) {
      const GearboxEntry* row = FindGearboxEntry(cell.ExampleId);
      if (row == nullptr) continue;  // CatalogueTest names a cell without a row
      EXPECT_LE(cell.LastVariant, row->Variants) << MissingVariantNote(key, cell, row->Variants);
      for (int v = cell.FirstVariant; v <= std::min(cell.LastVariant, row->Variants); ++v)
        EXPECT_NE(Built(*row, v), "") << GapNote(key, cell, v);
    }
}

TEST_F(CellVariantsTest, EveryVariantARowCountsIsOneOfItsOwn) {
  for (const GearboxEntry& row : GearboxTable()) {
    int copyOf = 0;
    const int uncounted = FirstUncountedVariant(row, copyOf);
    EXPECT_EQ(uncounted, 0) << UncountedVariantNote(row, uncounted, copyOf);
  }
}

// Example 50 has two variants. A row that counts a third, and a cell that names it, alone or in a
// range, fail naming the row or the cell, its list, the count and what to write.
TEST_F(CellVariantsTest, AVariantPastTheLastIsNamed) {
  const GearboxEntry* row = FindGearboxEntry(50);
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->Variants, 2);
  int copyOf = 0;
  EXPECT_EQ(FirstUncountedVariant(*row, copyOf), 0);
  const GearboxEntry three(55, row->Key, *row->Definition, 3);
  EXPECT_EQ(FirstUncountedVariant(three, copyOf), 3);
  EXPECT_EQ(copyOf, 2);
  // Example 128's definition builds nothing past its one variant; 140's skips its variant 9.
  EXPECT_EQ(Built(*FindGearboxEntry(140), 9), "");
  const GearboxEntry* single = FindGearboxEntry(128);
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(FirstUncountedVariant(GearboxEntry(128, single->Key, *single->Definition, 2), copyOf), 2);
  EXPECT_EQ(copyOf, 0);
  const struct {
    std::string Note;
    std::vector<std::string> Names;
  } cases[] = {
      {MissingVariantNote("Summary", {55, 1, 3}, 2),
       {"kCatalogues (model/plv_var.cpp)", "list \"Summary\"", "cell 55:1-3", "variant 3 of example 55",
        "has 2 variants", "kGearboxTable", "write the cell as 55:1-2"}},
      {MissingVariantNote("Offenes_PLG", {55, 3, 3}, 2),
       {"list \"Offenes_PLG\"", "cell 55:3", "has 2 variants", "remove the cell and lower the list's count"}},
      {UncountedVariantNote(three, 3, 2),
       {"kGearboxTable (catalogue/BuildGearbox.cpp)", "example 55 gives 3 variants", "variant 3 builds as variant 2",
        "Change the count in its row to 2"}},
      {UncountedVariantNote(three, 3, 0), {"variant 3 builds no gear", "to 2"}},
      {UncountedVariantNote(*FindGearboxEntry(500), 12, 11),
       {"example 500 gives", "its variant 12 in catalogue/LunarCycleAndClockTrains.cpp"}},
      {GapNote("Exzenter_Getriebe", {140, 8, 9}, 9),
       {"list \"Exzenter_Getriebe\"", "cell 140:8-9", "variant 9 of example 140", "builds no gear"}},
  };
  for (const auto& c : cases)
    for (const std::string& name : c.Names) EXPECT_NE(c.Note.find(name), std::string::npos) << name << " in " << c.Note;
}

}  // namespace
}  // namespace tavrix::test::CellVariantsTestFile
