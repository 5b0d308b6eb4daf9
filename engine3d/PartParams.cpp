// The keyword test of option strings and the shared part-parameter records.
#include "engine3d/PartParams.h"

#include <algorithm>

namespace tavrix {

std::array<double, 5> ChamferSizes{};
TGrooveParams GrooveParams;
TRibsDat RibsData;
TSpokesDat SpokesData;
TCutZParams CutZParams;
std::string MeridianFlags;
TSideHoleDat SideHolesLeft;
TSideHoleDat SideHolesRight;
TNotchDat NotchParams1;
TNotchDat NotchParams2;
double GloboidOffset = 0.0;
double ToothChamferAngle = 20.0;

namespace {

// Folds ASCII letters only, whatever the locale; other bytes, those of UTF-8 sequences included,
// are compared as they are.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameLetter(char a, char b) { return AsciiLower(a) == AsciiLower(b); }

}  // namespace

bool HasOption(std::string_view Keyword, std::string_view Options) {
  if (Keyword.empty()) return false;
  // A plain substring search without word boundaries: "Spoke" is also found in "Spokes", whereas
  // the underscore in "With_Keyway" keeps "WithKeyway" from matching.
  return std::search(Options.begin(), Options.end(), Keyword.begin(), Keyword.end(), SameLetter) !=
         Options.end();
}

void ResetPartParams() {
  ChamferSizes.fill(0.0);
  GrooveParams = {};
  RibsData = {};
  SpokesData = {};
  CutZParams = {};
  SideHolesLeft = {};
  SideHolesRight = {};
  NotchParams1 = {};
  NotchParams2 = {};
}

void ResetGearParams() {
  // These repeat the initial values in the definitions above; change both together.
  GloboidOffset = 0.0;
  ToothChamferAngle = 20.0;
}

}  // namespace tavrix
