// The catalogue's start-up: the pass that hands every example's 3D models to the model sequence,
// and the routine that chooses the collection, sets the program-wide defaults and finds the help
// file.
//
// Call flow: InitCatalogue → BuildModelRegistry (every Summary entry and variant through
// BuildGearbox, Reset off) → collection keywords → BuildCollections → defaults →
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
// collection (Summary at start-up) and builds every entry in every variant with Reset off,
// entering slot A's and then slot B's model after each build; finally empties the catalogue.
void BuildModelRegistry();
// The same with Build in place of BuildGearbox.
void BuildModelRegistryWith(const ExampleBuilder& Build);

// The help file's path in ProgramFolder.
std::string HelpFilePath(const std::string& ProgramFolder);

// The start-up routine of the catalogue. Arguments are the command-line arguments after the
// program name; ProgramFolder is the folder that holds the program (and its help file).
void InitCatalogue(const std::vector<std::string>& Arguments, const std::string& ProgramFolder);

}  // namespace tavrix
