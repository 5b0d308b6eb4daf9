// The built gearbox models and what each promises the 3D window, for the table tests on the trace
// and on Mesa.
#pragma once

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine3d/jvOpenGlBearing.h"
#include "models3d/GearboxState.h"
#include "models3d/ModelUnit.h"
#include "models3d/Acbar.h"
#include "models3d/EpicyclCarrier.h"
#include "models3d/FourStepBevel.h"
#include "models3d/Koaxdrive.h"
#include "models3d/Stoeckicht.h"
#include "models3d/Taumel.h"
#include "models3d/TravelDrive.h"

namespace tavrix {

inline std::vector<const TBearingData*> NoBearings() { return {}; }

// What a model promises the window, by model id.
struct TModelCase {
  int Id;
  int Modes;
  int Lists;                        // compiled; the block may hold more names
  const TListBlock& (*Block)();
  std::vector<std::string> German;  // caption per mode
  std::vector<std::string> English;
  std::set<int> SeeThrough;         // lists with parts compiled at half alpha
  Vec3D BoxMax;                     // the box is symmetric in x and y
  double BoxMinZ;
  std::vector<const TBearingData*> (*Bearings)() = NoBearings;
  std::optional<Vec3D> BoxMin{};    // when the box is not symmetric in x and y
};

// The carrier constructions: the German caption is title and mode, the English one the mode alone.
inline std::vector<std::string> CarrierCaptions(bool German) {
  const std::vector<std::pair<std::string, std::string>> names{
      {"Einwangiger Steg mit 3 Planeten", "One-sided carrier with 3 planets"},
      {"Einwangiger Steg mit 4 Planeten", "One-sided carrier with 4 planets"},
      {"Montage: Einwangiger Steg", "Assembly: One-sided carrier"},
      {"Ungeteilter doppelwangiger Steg mit 3 Ringplaneten", "Undivided both-sided carrier with 3 ring planets"},
      {"Ungeteilter doppelwangiger Steg mit 4 Ringplaneten", "Undivided both-sided carrier with 4 ring planets"},
      {"Montage: Ungeteilter doppelwangiger Steg mit Ringplaneten",
       "Assembly: Undivided both-sided carrier with ring planets"},
      {"Geteilter doppelwangiger Steg mit 3 Zapfenplaneten", "Divided both-sided carrier with 3 pin planets"},
      {"Geteilter doppelwangiger Steg mit 4 Zapfenplaneten", "Divided both-sided carrier with 4 pin planets"},
      {"Montage: Geteilter doppelwangiger Steg mit Zapfenplaneten",
       "Assembly: Divided both-sided carrier with pin planets"},
      {"Stegkonstruktionen", "Carrier constructions"}};
  std::vector<std::string> captions;
  for (const auto& [de, en] : names) captions.push_back(German ? " Planetenträger - " + de : " " + en);
  return captions;
}

inline void PrintTo(const TModelCase& Case, std::ostream* Out) { *Out << "model " << Case.Id; }

inline std::vector<TModelCase> ModelCases() {
  const double u = ModelEntryScale / 120;
  const double a = ModelEntryScale / 50;
  const double t = ModelEntryScale / 80;
  const double e = ModelEntryScale / 60;
  const double b0 = ModelEntryScale / 40;
  const double b1 = ModelEntryScale / 50;
  const double n = ModelEntryScale / 30;
  const std::string nt = " Taumelradgetriebe";
  const std::string ne = " Nutating gear";
  const std::string st = " Stoeckicht-Planetengetriebe";
  const std::string se = " Stoeckicht planetary gear";
  return {
      {1, 7, 9, StoeckichtLists,
       {st + " - Radsatz ohne Steg", st + " - Montage bei geteiltem Steg", st + " - Montage bei ungeteiltem Steg", st,
        st, st + " - Geteilter Steg", st + " - Ungeteilter Steg"},
       {se + " - Gear set without carrier", se + " - Assembly with divided carrier",
        se + " - Assembly with undivided carrier", se, se, se + " - Divided carrier", se + " - Undivided carrier"},
       {5, 7, 8},
       {95.2572 * u, 95.2572 * u, 58.5 * u},
       -100.5 * u},
      {31, 2, 4, AcbarLists,
       {" Acbar-Getriebe", " Acbar-Getriebe - Montage"},
       {" Acbar gear set", " Acbar gear set - Assembly"},
       {},
       {31.875 * a, 31.875 * a, 20 * a},
       -22 * a,
       AcbarBearings},
      {111, 3, 7, TravelDriveLists,
       {" Radnabengetriebe", " Radnabengetriebe", " Radnabengetriebe - Montage"},
       {" Planetary gear for wheel hubs (with inner power split)",
        " Planetary gear for wheel hubs (with inner power split)",
        " Planetary gear for wheel hubs (with inner power split) - Assembly"},
       {5, 6},
       {59.5 * t, 59.5 * t, 4 * t},
       -58 * t,
       TravelDriveBearings},
      {61, 5, 3, KoaxdriveLists,
       {" Koaxdrive - Zweiwellenbetrieb", " Koaxdrive - Zweiwellenbetrieb", " Koaxdrive - Dreiwellenbetrieb",
        " Koaxdrive - Dreiwellenbetrieb", " Koaxdrive - Montage"},
       {" Koaxdrive - Planetary gear with two rotating shafts", " Koaxdrive - Planetary gear with two rotating shafts",
        " Koaxdrive - Planetary gear with three rotating shafts",
        " Koaxdrive - Planetary gear with three rotating shafts", " Koaxdrive - Assembly"},
       {},
       {36.0322 * a, 41.7910 * a, 25 * a},
       -25 * a},
      {21, 10, 19, EpicyclCarrierLists, CarrierCaptions(true), CarrierCaptions(false), {13, 14, 17, 18},
       {50 * e, 50 * e, 30 * e}, -55 * e, EpicyclCarrierBearings},
      {22, 10, 19, EpicyclCarrierLists, CarrierCaptions(true), CarrierCaptions(false), {13, 14, 17, 18},
       {50 * e, 50 * e, 30 * e}, -55 * e, EpicyclCarrierBearings},
      {80, 3, 6, FourStepBevelLists,
       {" Kegelradgetriebe - Radsatz", " Kegelradgetriebe :  i = 1000.000", " Kegelradgetriebe - Montage"},
       {" Bevel gear set - Gear set", " Bevel gear set :  i = 1000.000", " Bevel gear set - Assembly"},
       {},
       {26.413534 * b0, 25.5 * b0, 42.413534 * b0},
       0,
       NoBearings,
       Vec3D{-25.5 * b0, -25.5 * b0, -26.413534 * b0}},
      {81, 3, 6, FourStepBevelLists,
       {" Getriebe zur Darstellung der mittleren Mondumlaufzeit - Radsatz",
        " Getriebe zur Darstellung der mittleren Mondumlaufzeit :  i = 2 x 29.53059",
        " Getriebe zur Darstellung der mittleren Mondumlaufzeit - Montage"},
       {" Planetary gear to display the lunar cycle - Gear set",
        " Planetary gear to display the lunar cycle :  i = 2 x 29.53059",
        " Planetary gear to display the lunar cycle - Assembly"},
       {},
       {25.409059 * b1, 24.5 * b1, 44.897217 * b1},
       0,
       NoBearings,
       Vec3D{-46.413682 * b1, -24.5 * b1, -25.409059 * b1}},
      {51, 4, 6, TaumelLists,
       {nt + " - Radsatz", nt, nt, nt + " - Montage"},
       {ne + " - Gear set", ne, ne, ne + " - Assembly"},
       {3},
       {23.5 * n, 23.5 * n, 12.4 * n},
       -14.5 * n,
       TaumelBearings},
      {52, 4, 6, TaumelLists,
       {nt + " - Radsatz", nt, nt, nt + " - Montage"},
       {ne + " - Gear set", ne, ne, ne + " - Assembly"},
       {3},
       {23.5 * n, 23.5 * n, 12.4 * n},
       -14.5 * n,
       TaumelBearings},
  };
}

}  // namespace tavrix
