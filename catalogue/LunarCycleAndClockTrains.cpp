// Astronomical gear trains of example 500: the dispatch over the variants with their texts, and
// the layouts of the lunar-cycle trains, the tower clock, the solar and sidereal time train and
// the planetary clock.
#include "catalogue/LunarCycleAndClockTrains.h"

#include <array>
#include <string>

#include "catalogue/AstronomicalClocksAndTellurium.h"
#include "catalogue/BuilderRoutines.h"

namespace tavrix {

namespace {

// [SECTION] Dispatch

using Layout = void (*)(BuildContext&);

struct TrainTexts {
  const char* Hint;
  const char* German;   // TitleLines[0]
  const char* English;
  int HelpContext;
  Layout Build;
};

constexpr const char* kSolarSiderealGerman = "Getriebe zur Anzeige von Sonnen- und Sternzeit";
constexpr const char* kSolarSiderealEnglish = "Planetary gear to display the solar and sideral time";

constexpr std::array<TrainTexts, 11> kTrains{{
    {"Mondumlauf", "Getriebe zur Darstellung des Mondumlaufes",
     "Planetary gear to display the lunar cycle", 1830, LunarCycleTrain},
    {"Mondumlauf", "Getriebe zur Darstellung des Mondumlaufes",
     "Planetary gear to display the lunar cycle", 1830, LunarCycleSecondTrain},
    {"Liechti_Turmuhr_Winterthur", "Liechti Turmuhr Winterthur", "Tower clock at Winterthur", 1850,
     WinterthurTowerClock},
    {"Sternzeit", kSolarSiderealGerman, kSolarSiderealEnglish, 1840, SolarAndSiderealTime},
    {"Sternzeit", kSolarSiderealGerman, kSolarSiderealEnglish, 1840, SolarAndSiderealTime},
    {"Planetenlaufuhr", "Planetenlaufuhr", "Planetary rotation clock", 1870, PlanetaryClock},
    {"Ulmer_Rathausuhr", "Ulmer Rathausuhr", "Astronomical clock at the town hall of Ulm", 1860,
     UlmTownHallClock},
    {"Sternzeit_James_Ferguson", kSolarSiderealGerman, kSolarSiderealEnglish, 1840,
     FergusonSiderealTime},
    {"AAD_Tellurium", "AAD Tellurium", "AAD Tellurium", 1890, Tellurium},
    {"Astronomische_Uhr_ArnaultDeZwolle", "Astronomische Uhr nach Henri Arnaut de Zwolle",
     "Astronomical clock according to Henri Arnaut de Zwolle", 1865, ArnautDeZwolleClock},
    {"Astronomische_Uhr_Kathedrale_Chartres", "Astronomische Uhr der Kathedrale Chartres",
     "Astronomical clock of the Cathedral Chartres", 1865, ChartresCathedralClock},
}};

// What the text block of a variant sets beyond its row.
void VariantExtras(int Variant) {
  if (Variant <= 5) CentreOnOrigin = false;
  if (Variant == 1) {
    ModelId[SlotA] = 91;
    ModelStartMode[SlotA] = 1;
  } else if (Variant == 2) {
    ModelId[SlotA] = 81;
    ModelStartMode[SlotA] = 2;
  } else if (Variant == 8) {
    TitleLines[1] = SelectLanguageText("nach James Ferguson", "after James Ferguson") + " (1710-1776)";
  } else if (Variant == 9) {
    TitleLines[1] = "   " + SelectLanguageText("Präzessionsgetriebe",
                                               "Epicyclic gear to display the precession cycle");
  }
}

}  // namespace

void AstronomicalTrains(BuildContext& ctx) {
  // The layout is chosen once from the variant the build was asked for: a layout may pick with
  // another number, and the hint text still names the variant shown.
  const int variant = ctx.Variant;
  if (variant < 1 || variant > static_cast<int>(kTrains.size())) return;  // no such train
  const TrainTexts& train = kTrains[variant - 1];
  HintText = train.Hint;
  TitleLines[0] = SelectLanguageText(train.German, train.English);
  ExampleHelpContext = train.HelpContext;
  VariantExtras(variant);
  train.Build(ctx);
}

void LunarCycleTrain(BuildContext& ctx) { ctx.AddGear({.Name = "1", .Colours = kSunColours}); }
void LunarCycleSecondTrain(BuildContext& ctx) { ctx.AddGear({.Name = "1", .Colours = kSunColours}); }
void WinterthurTowerClock(BuildContext& ctx) { ctx.AddGear({.Name = "1", .Colours = kSunColours}); }
void SolarAndSiderealTime(BuildContext& ctx) { ctx.AddGear({.Name = "1", .Colours = kSunColours}); }
void PlanetaryClock(BuildContext& ctx) { ctx.AddGear({.Name = "1", .Colours = kSunColours}); }

}  // namespace tavrix
