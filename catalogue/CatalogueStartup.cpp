// The catalogue's start-up: the 3D model registry and the collection, defaults and help file.
#include "catalogue/CatalogueStartup.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "catalogue/BuildGearbox.h"
#include "engine3d/ModelSequence.h"
#include "model/MainFormPort.h"
#include "model/plv_var.h"

namespace tavrix {

namespace {

constexpr std::string_view kRegistryCollection = "Summary";
constexpr std::string_view kDefaultCollection = "Standard";
constexpr std::string_view kEnglishCollection = "Conference_on_Gears_2010";

// The start-up selection: entry 1 past its last variant, so the first forward step shows the
// first variant of entry 2.
constexpr int kStartEntry = 1;
constexpr int kStartVariant = 99;

void RegisterModelSlots(int ExampleId) {
  for (const int slot : {SlotA, SlotB})
    AddModelToSequence(ExampleId, ModelId[slot], ModelGroupId[slot], ModelStartMode[slot] - 1,
                       ModelHelpContext);
}

void FindHelpFile(const std::string& ProgramFolder) {
  const std::string path = HelpFilePath(ProgramFolder);
  std::error_code error;
  const bool found = std::filesystem::is_regular_file(path, error);
  if (MainForm != nullptr) MainForm->SetApplicationHelpFile(found ? path : std::string());
  AltHelpContext = found ? AltHelpContextWithHelpFile : -1;
}

}  // namespace

void BuildModelRegistry() { BuildModelRegistryWith(BuildGearbox); }

void BuildModelRegistryWith(const ExampleBuilder& Build) {
  if (MainForm != nullptr) MainForm->SetDrawTimerEnabled(false);
  ClearModelSequence();
  BuildCatalogue();
  for (int k = 1; k <= CatalogueCount; ++k) {
    const CatalogueEntry entry = Catalogue[k];
    for (int v = entry.FirstVariant; v <= entry.LastVariant; ++v) {
      Build(entry.ExampleId, v, false);
      RegisterModelSlots(entry.ExampleId);
    }
  }
  CatalogueCount = 0;
}

std::string HelpFilePath(const std::string& ProgramFolder) {
  return (std::filesystem::path(ProgramFolder) / HelpFileName).string();
}

void InitCatalogue(const std::vector<std::string>& Arguments, const std::string& ProgramFolder) {
  CurrentMode.Key = kRegistryCollection;
  BuildModelRegistry();
  CurrentMode.Key = kDefaultCollection;
  for (const std::string& argument : Arguments) ApplyCollectionKeywords(argument);
  BuildCollections();
  SetStartupDefaults();
  if (CurrentMode.Key == kEnglishCollection) Language = "en";
  if (MainForm != nullptr) {
    MainForm->SetItemTag(MenuItem::TypeItem, kStartEntry);
    MainForm->SetItemTag(MenuItem::VariantItem, kStartVariant);
  }
  BuildCatalogue();
  FindHelpFile(ProgramFolder);
}

}  // namespace tavrix
