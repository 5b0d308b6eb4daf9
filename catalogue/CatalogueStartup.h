// The catalogue's start-up: the pass that hands every example's 3D models to the model sequence,
// and the routine that chooses the collection, sets the program-wide defaults and finds the help
// file.
//
// Call flow: InitCatalogue → BuildModelRegistry (every Summary entry and variant through
// BuildGearboxModelSlots, Reset off) → collection keywords → BuildCollections → defaults →
// BuildCatalogue → help file.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix {

inline constexpr std::string_view HelpFileName = "Tavrix.chm";
inline constexpr int AltHelpContextWithHelpFile = 5105;

// Builds one example: BuildGearbox, or a stand-in in tests.
using ExampleBuilder = std::function<void(int ExampleId, int Variant, bool Reset)>;

// Stops the main window's timer, empties the model sequence, builds the catalogue of the current
// collection (Summary at start-up) and builds every entry in every variant with Reset off
// (BuildGearboxModelSlots), entering slot A's and then slot B's model after each build; finally
// empties the catalogue.
void BuildModelRegistry();
// The same with Build in place of BuildGearboxModelSlots.
void BuildModelRegistryWith(const ExampleBuilder& Build);

// The file Name in Folder, its name in any case: Name itself when it is a file there, else the
// first in byte order of the folder's files whose names differ from Name only in the case of
// letters A to Z. Empty when there is none. The program's own files (help file, manual) are
// named in one case and written in another, which the desktop they were made for does not mind.
std::string FindFileAnyCase(const std::string& Folder, std::string_view Name);

// The start-up routine of the catalogue. Arguments are the command-line arguments after the
// program name; ProgramFolder is the folder that holds the program (and its help file).
void InitCatalogue(const std::vector<std::string>& Arguments, const std::string& ProgramFolder);

}  // namespace tavrix
