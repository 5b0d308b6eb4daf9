// The catalogue's start-up: the 3D model registry and the collection, defaults and help file.
#include "catalogue/CatalogueStartup.h"

#include <algorithm>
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
  const std::string path = FindFileAnyCase(ProgramFolder, HelpFileName);
  const bool found = !path.empty();
  if (MainForm != nullptr) MainForm->SetApplicationHelpFile(path);
  AltHelpContext = found ? AltHelpContextWithHelpFile : -1;
}

char LowerAscii(char Ch) { return Ch >= 'A' && Ch <= 'Z' ? static_cast<char>(Ch - 'A' + 'a') : Ch; }

bool SameNameAnyCase(std::string_view A, std::string_view B) {
  return A.size() == B.size() &&
         std::equal(A.begin(), A.end(), B.begin(), [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
}

}  // namespace

// The slots are all it reads: the build's tail (curve tables, meshes, hints) would be most of its cost.
void BuildModelRegistry() { BuildModelRegistryWith(BuildGearboxModelSlots); }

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

std::string FindFileAnyCase(const std::string& Folder, std::string_view Name) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path exact = fs::path(Folder) / Name;
  if (fs::is_regular_file(exact, error)) return exact.string();
  std::string best;  // the first matching name in byte order, whatever order the folder lists
  for (fs::directory_iterator entry(Folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    std::error_code kind;
    if (!SameNameAnyCase(name, Name) || !entry->is_regular_file(kind)) continue;
    if (best.empty() || name < best) best = name;
  }
  return best.empty() ? std::string() : (fs::path(Folder) / best).string();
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
