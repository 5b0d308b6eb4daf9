// The built gearbox models and what each promises the 3D window, for the table tests on the trace
// and on Mesa.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine3d/jvOpenGlBearing.h"
#include "engine3d/drawOpenGL.h"
#include "models3d/ModelDispatch.h"
#include "models3d/ModelUnit.h"
#include "models3d/Acbar.h"
#include "models3d/BevelAcbar.h"
#include "models3d/BevelPlanet3.h"
#include "models3d/BevelPlus.h"
#include "models3d/ContraRotating.h"
#include "models3d/BMC.h"
#include "models3d/EpicyclCarrier.h"
#include "models3d/Farman.h"
#include "models3d/Humpage.h"
#include "models3d/FourStepBevel.h"
#include "models3d/Koaxdrive.h"
#include "models3d/Luna.h"
#include "models3d/Mixer.h"
#include "models3d/Stoeckicht.h"
#include "models3d/Taumel.h"
#include "models3d/TravelDrive.h"
#include "models3d/HarmonicDrive.h"
#include "models3d/Torsen.h"
#include "models3d/WormDiff.h"
#include "models3d/Worms.h"
#include "models3d/WormGearDiff.h"
#include "models3d/SimpleWormDiff.h"
#include "models3d/SouthPointingChariot.h"

namespace tavrix {

// Holds the expected values that the model tests compare against: a model's modes, display lists,
// captions in both languages, bounding box and bearings. Small builders assemble the longer
// captions and cases, and ModelCases() gathers them into one vector, built afresh on each call.
// From a case, CompiledLists derives the list indices to look at, while the two assertion helpers
// turn a half-adapted copy or an unregistered id into a message saying what to change. CaseName
// labels the parameterized tests. NoBearings is the default for a case without bearings, so
// Bearings can be called without a null check.
inline std::vector<const TBearingData*> NoBearings() { return {}; }

// What a model promises the window, by model id.
struct TModelCase {
  int Id;
  // Must equal the length of German and of English, since a caption's index is its mode.
  int Modes;
  // Names listed in Uncompiled are not counted here; those in CallOnly are.
  int Lists;                        // compiled; the block may hold more names
  // A function rather than a stored reference, so the block is looked up when a test asks, not
  // when the table is built.
  const TListBlock& (*Block)();
  std::vector<std::string> German;  // caption per mode
  std::vector<std::string> English;
  // Indices into the block, like CallOnly and Uncompiled below.
  std::set<int> SeeThrough;         // lists with parts compiled see-through
  // Upper corner. Without BoxMin the lower one is (-X, -Y, BoxMinZ).
  Vec3D BoxMax;                     // the box is symmetric in x and y
  // Models 80 and 81 put 0 here and their lower z in BoxMin alone, so BoxMin has to take
  // precedence wherever it is set.
  double BoxMinZ;
  // From here on the fields have defaults, so a row may stop early. Rows are filled by position,
  // though: to set a later field, a row must restate the ones before it, and a new field belongs
  // at the end.
  std::vector<const TBearingData*> (*Bearings)() = NoBearings;
  // One value for the whole case. An alpha of 0.75 gives 191.25 and so 191; 0.5 gives 127.5 and so
  // 128. It has no effect where SeeThrough is empty.
  int SeeThroughAlpha = 128;        // Round(alpha·255) of the see-through lists
  std::optional<Vec3D> BoxMin{};    // where the box is not symmetric in x and y
  // CompiledLists still returns these, so a test that looks for colours or passes has to skip them
  // itself.
  std::set<int> CallOnly{};         // lists that only call other lists of the block: no colours, no passes
  std::set<int> Uncompiled{};       // names of the block left empty among the compiled ones
};

// The names a model compiles: the first Lists of its block but for those it leaves empty.
inline std::vector<int> CompiledLists(const TModelCase& Case) {
  // The loop ends on the number of names collected, not on k, so a skipped name pushes the range
  // one further. Model 1060 has Lists 7 and Uncompiled {5}, which gives 0, 1, 2, 3, 4, 6, 7. With
  // nothing uncompiled the result is 0 to Lists - 1.
  std::vector<int> lists;
  for (int k = 0; static_cast<int>(lists.size()) < Case.Lists; ++k)
    if (!Case.Uncompiled.contains(k)) lists.push_back(k);
  return lists;
}

// The carrier constructions: the German caption is title and mode, the English one the mode alone.
inline std::vector<std::string> CarrierCaptions(bool German) {
  // The order is the mode order: for each of three constructions the carrier with 3 planets, with
  // 4 planets and its assembly (modes 0 to 8), then the overview of constructions as mode 9.
  // Pairing the languages keeps both captions of a mode in step when an entry moves.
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
  // The leading space is part of the caption, as in the other captions of this file; dropping it
  // would break an exact comparison.
  for (const auto& [de, en] : names) captions.push_back(German ? " Planetenträger - " + de : " " + en);
  return captions;
}

// Ratio comes as finished text, sign and decimals included, so the caption needs no number
// formatting. Models 41 and 42 differ here in nothing but "109.4" and "-108.4".
inline std::vector<std::string> BevelAcbarCaptions(bool German, const std::string& Ratio) {
  const std::string title = German ? " Acbar-Taumelradgetriebe - " : " Acbar nutating gear - ";
  // The parentheses around the conditionals are needed: + binds tighter than ?:, so without them
  // title + German would become the condition.
  return {title + (German ? "Radsatz" : "Gear set"),
          title + (German ? "Übersetzung" : "Gear ratio") + "  i = " + Ratio,
          title + (German ? "Montage" : "Assembly")};
}

// Same three modes as BevelAcbarCaptions under another title. As Ratio is text, model 46 keeps the
// trailing zero of "274.0".
inline std::vector<std::string> BevelPlanet3Captions(bool German, const std::string& Ratio) {
  const std::string title = German ? " Kegelradumlaufgetriebe mit dreigeteiltem Planet - "
                                   : " Epicyclic gear train with triple-planet - ";
  return {title + (German ? "Radsatz" : "Gear set"),
          title + (German ? "Übersetzung" : "Gear ratio") + "  i = " + Ratio,
          title + (German ? "Montage" : "Assembly")};
}

// The contra-rotating train: the gear set's shaft angle, the ratio, the assembly.
inline std::vector<std::string> ContraCaptions(bool German, const std::string& Ratio, const std::string& Angle) {
  // Angle is a word already in the caption's language, "gleich" or "ungleich" for German and
  // "equal" or "unequal" for English. Nothing here translates it, so the caller has to match it to
  // the German flag.
  const std::string title =
      German ? " Getriebe für Gegenlaufpropeller - " : " Gear train for contra-rotating propeller - ";
  // The ± is added here, so Ratio must come without a sign: "3.00" becomes "i = ±3.00".
  return {title + (German ? "Radsatz mit Achswinkel " : "Gear set with shaft angle ") + Angle + " 90°",
          title + (German ? "Übersetzung" : "Gear ratio") + "  i = ±" + Ratio, title + (German ? "Montage" : "Assembly")};
}

// The bevel plus and minus sets: plus sets first, the shaft angle unequal and equal 90° in turn.
inline std::vector<std::string> BevelPlusCaptions(bool German) {
  std::vector<std::string> captions;
  // Modes 0 to 3 are the plus sets and 4 to 7 the minus sets; within both, an even mode has the
  // unequal angle. Mode 5 thus reads " Minusgetriebe mit  i = 12  - Achswinkel gleich 90°" in
  // German.
  for (int mode = 0; mode < 8; ++mode) {
    const std::string title = mode <= 3 ? (German ? "Plusgetriebe mit" : "Plus gear set with gear ratio")
                                        : (German ? "Minusgetriebe mit" : "Minus gear set with gear ratio");
    const std::string angle = German ? (mode % 2 == 0 ? "Achswinkel ungleich 90°" : "Achswinkel gleich 90°")
                                     : (mode % 2 == 0 ? "Shaft angle unequal 90°" : "Shaft angle equal 90°");
    // The ratio is the same for the plus and minus sets, and the double spaces around it belong to
    // the expected text.
    captions.push_back(" " + title + "  i = 12  - " + angle);
  }
  return captions;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TModelCase. Without it a failing parameter would be printed as raw bytes.
inline void PrintTo(const TModelCase& Case, std::ostream* Out) { *Out << "model " << Case.Id; }

// A case copied from another that still names the original's list block passes the build but finds
// that block empty; the failure names the case and what to rename in it.
inline testing::AssertionResult BlockHoldsTheCompiledLists(const TModelCase& Case) {
  // At least, not exactly: a block may hold names beyond the compiled ones, as model 1060's does
  // with the one it leaves empty.
  if (Case.Block().Count() >= Case.Lists) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "model " << Case.Id << ": the list block its case names holds " << Case.Block().Count()
         << " lists, not the " << Case.Lists << " its entry compiles. Does the case of model " << Case.Id
         << " in tests/models3d/ModelCases.h still name the unit it was copied from? A copy of LunaCase() "
            "names its own unit inside: <Name>Lists and <Name>Sizes (TLunaSizes, LunaSizes and LunaLists "
            "become T<Name>Sizes, <Name>Sizes and <Name>Lists)";
}

// Whether the model table (models3d/ModelDispatch.cpp) has a row for the case's id; without one the
// 3D window cannot call its entry, and the failure says where the row goes.
inline testing::AssertionResult CaseHasARow(const TModelCase& Case) {
  // Stops at the first row with the id, so this proves that a row exists, not that it is the only
  // one.
  for (const GearboxModelDat& row : GearboxModels())
    if (row.ModelId == Case.Id) return testing::AssertionSuccess();
  const std::string id = std::to_string(Case.Id);
  return testing::AssertionFailure()
         << "model " << id << " has a case in tests/models3d/ModelCases.h and no row in models3d/ModelDispatch.cpp: "
            "include models3d/<Name>.h there and add StandardModel(" << id << ", DrawGearbox<Name>) (or VariantModel("
         << id << ", Entry, Variant)) to its table";
}

// The box is lopsided in x and y, hence the BoxMin: x runs from -40 u to A12 + A34 + HeelZ10, and
// the lower y depends on A56 and Theta1 while the upper is 40 u. In z it is symmetric at ±L2, so
// BoxMinZ and BoxMin's z have to stay the same value.
inline TModelCase LunaCase() {
  // Taking the unit from the same sizes as the lengths keeps the fixed multiples of u and the
  // computed distances on one scale.
  const TLunaSizes s = LunaSizes(ModelEntryScale);
  const double u = s.U;
  const std::string de = " Getriebe zur Darstellung der mittleren Mondumlaufzeit";
  const std::string en = " Planetary gear to display the lunar cycle";
  // The case's frames run at Time 0.25, so every caption after the first carries the ratio.
  return {91, 1, 8, LunaLists, {de + " -  i = 2 x 29.5306"}, {en + " -  i = 2 x 29.5306"}, {},
          {s.A12 + s.A34 + s.HeelZ10, 40 * u, s.L2}, -s.L2, NoBearings, 128,
          Vec3D{-40 * u, -s.A56 * std::sin(s.Theta1) - 39.5 * u, -s.L2}};
}

// The heel face's height of a bevel gear (apex at 0) of body depth D.
inline double BevelHeelZ(double Pitch, double Cone, double D, double Face) {
  // Cone is in radians and strictly between 0 and 90°, and Pitch must not be 0, as both are
  // divided by. The first factor is the height at the middle of the face: the pitch circle's
  // distance from the apex plus the body depth's share along the axis. The second scales it out by
  // half the face width: with R = Pitch / sin(Cone), it equals (R + Face / 2) / R.
  return (Pitch / std::tan(Cone) + D * std::sin(Cone)) * (1 + Face * std::sin(Cone) / (2 * Pitch));
}

inline TModelCase BMCCase() {
  // The tooth and body dimensions below are multiples of this unit, so the box grows with
  // ModelEntryScale.
  const double u = ModelEntryScale / 30;
  // Pitch / tan(Cone) is 17.5 u and sin(Cone) about 0.5655, so the height is (17.5 + 1.414) ·
  // 1.1414 u, about 21.59 u.
  const double z2a = BevelHeelZ(12 * u, std::atan(12 / 17.5), 2.5 * u, 6 * u);
  // The cone angle is the complement of the one above, so the distance to the apex is now 12 u:
  // (12 + 3.299) · 1.1414 u, about 17.46 u. This becomes the box's half-width in x and y, the
  // other its half-height.
  const double z2b = BevelHeelZ(17.5 * u, std::atan(17.5 / 12), 4 * u, 6 * u);
  // In mode order, and as many entries as the 6 modes given below.
  const std::vector<std::pair<std::string, std::string>> modes{
      {"1. Gang  i = 2.692", "First gear  i = 2.692"},   {"2. Gang  i = 1.846", "Second gear  i = 1.846"},
      {"3. Gang  i = 1.458", "Third gear  i = 1.458"},   {"4. Gang  i = 1.000", "Fourth gear  i = 1.000"},
      {"Rückwärtsgang  i = -2.692", "Reverse gear  i = -2.692"}, {"Montage", "Assembly"}};
  // The two caption vectors start empty and are filled by the loop; the fields after BoxMinZ keep
  // their defaults.
  TModelCase c{65, 6, 6, BMCLists, {}, {}, {BMCLargePlanet}, {z2b, z2b, z2a}, -z2a};
  for (const auto& [de, en] : modes) {
    c.German.push_back(" BMC-Automatikgetriebe - " + de);
    c.English.push_back(" BMC automatic transmission - " + en);
  }
  return c;
}

// The box is symmetric in y and z but reaches from -3.5 r to 6.7 r in x, so BoxMin is needed. The
// two pin wheels are named as call-only yet count among the 11 lists.
inline TModelCase SouthPointingChariotCase() {
  const double r = SouthPointingChariotSizes(ModelEntryScale).R;
  return {1070,
          1,
          11,
          SouthPointingChariotLists,
          {" Südzeigerwagen"},
          {" South pointing chariot"},
          {},
          {6.7 * r, 5 * r, 5 * r},
          -5 * r,
          NoBearings,
          128,
          Vec3D{-3.5 * r, -5 * r, -5 * r},
          {SouthPointingChariotShortPinWheel, SouthPointingChariotLongPinWheel}};
}

// Both modes and both languages share one caption. The box's lower z adds up 5 u, the depth D from
// MixerCone and 36 u, so it follows the cone when that changes.
inline TModelCase MixerCase() {
  const double u = ModelEntryScale / 70;
  return {1030, 2, 10, MixerLists, {" Mixer", " Mixer"}, {" Mixer", " Mixer"}, {MixerBowl}, {44 * u, 44 * u, 5 * u},
          -(5 * u + MixerCone(u).D + 36 * u)};
}

// The order matters only for CaseName, which uses a case's position when an id is repeated.
inline std::vector<TModelCase> ModelCases() {
  // The units here scale the literal box sizes in the rows. Some serve several models: a is used
  // by 31, 61, 71, 72 and 73, so changing it moves five boxes. Others, such as v, f and g, are
  // equal in value but belong to different models. Model 25 uses no unit; its box is in final
  // lengths and has to be entered anew if ModelEntryScale changes.
  const double u = ModelEntryScale / 120;
  const double a = ModelEntryScale / 50;
  const double t = ModelEntryScale / 80;
  const double e = ModelEntryScale / 60;
  const double n = ModelEntryScale / 32;
  const double v = ModelEntryScale / 30;
  // Carries an extra factor of 1.1, so 31 c comes to 31 · 1.1 / 45, about 0.758 of
  // ModelEntryScale.
  const double c = 1.1 * ModelEntryScale / 45;
  const double w = ModelEntryScale / 40;
  // Used by model 73; the row of model 72 spells out the same title, so a change of wording has to
  // be made in both places.
  const std::string sw = " Differenzial mit einem Schneckenradsatz";
  const std::string ew = " Differential with worm gears";
  const double f = ModelEntryScale / 30;
  const double h = ModelEntryScale / 40;
  // Models 80 and 81 share FourStepBevelLists but not the unit: b0 belongs to 80 and b1 to 81.
  const double b0 = ModelEntryScale / 40;
  const double b1 = ModelEntryScale / 50;
  const double g = ModelEntryScale / 30;
  // Shared by models 51 and 52, where modes 1 and 2 show the bare title.
  const std::string nt = " Taumelradgetriebe";
  const std::string ne = " Nutating gear";
  const std::string st = " Stoeckicht-Planetengetriebe";
  const std::string se = " Stoeckicht planetary gear";
  // Rows follow the field order of TModelCase. Model 45 writes NoBearings just to reach its alpha
  // of 191, and model 1060 passes an empty {} for CallOnly so that {5} lands in Uncompiled.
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
      {55, 2, 4, HarmonicDriveLists,
       {" Harmonic Drive", " Harmonic Drive"},
       {" Harmonic Drive", " Harmonic Drive"},
       {},
       {62 * t, 62 * t, 58.75 * t},
       -14.7 * t},
      {41, 3, 6, BevelAcbarLists, BevelAcbarCaptions(true, "109.4"), BevelAcbarCaptions(false, "109.4"), {},
       {27 * n, 27 * n, 9.5625 * n}, -29.6376506 * n, BevelAcbarBearings},
      {42, 3, 6, BevelAcbarLists, BevelAcbarCaptions(true, "-108.4"), BevelAcbarCaptions(false, "-108.4"), {},
       {27 * n, 27 * n, 9.5625 * n}, -29.6376506 * n, BevelAcbarBearings},
      {45, 3, 9, BevelPlanet3Lists, BevelPlanet3Captions(true, "-191.4"), BevelPlanet3Captions(false, "-191.4"),
       {BevelPlanet3Carrier}, {29.8403611 * v, 29.8403611 * v, 23.8722889 * v}, -19.3962347 * v, NoBearings, 191},
      {46, 3, 9, BevelPlanet3Lists, BevelPlanet3Captions(true, "274.0"), BevelPlanet3Captions(false, "274.0"),
       {BevelPlanet3Carrier}, {29.8403611 * v, 29.8403611 * v, 23.8722889 * v}, -19.3962347 * v, NoBearings, 191},
      {1040, 3, 5, ContraRotatingLists, ContraCaptions(true, "3.00", "gleich"),
       ContraCaptions(false, "3.00", "equal"), {}, {30.283738 * c, 30.283738 * c, 21.48 * c}, -31 * c},
      {1041, 3, 5, ContraRotatingLists, ContraCaptions(true, "4.29", "ungleich"),
       ContraCaptions(false, "4.29", "unequal"), {}, {31.184328 * c, 31.184328 * c, 24.116261 * c}, -27.388695 * c},
      {25, 8, 24, BevelPlusLists, BevelPlusCaptions(true), BevelPlusCaptions(false), {},
       {0.074480451, 0.074480451, 0.088871379}, -0.057713677},
      {71, 3, 8, TorsenLists,
       {" Differenzial Torsen T1", " Differenzial Torsen T1 - Radsatz mit Reibscheiben",
        " Differenzial Torsen T1 - Einzelteile: Antriebstellerrad, Sonnenräder, Planeten, Planetenbolzen, "
        "Reibscheiben"},
       {" Torsen T1 differential", " Torsen T1 differential - Gear set with friction rings",
        " Torsen T1 differential - Parts: Input bevel gear, sun gears, planets, planet bolts, friction rings"},
       {5},
       {29.698485 * a, 29.698485 * a, 23 * a},
       -23.970508 * a},
      {72, 3, 6, WormDiffLists,
       {" Differenzial mit einem Schneckenradsatz", " Differenzial mit einem Schneckenradsatz - Radsatz",
        " Differenzial mit einem Schneckenradsatz - Montage des Radsatzes"},
       {" Differential with worm gears", " Differential with worm gears - Gear set",
        " Differential with worm gears - Gear set assembly"},
       {5},
       {29.702660 * a, 29.702660 * a, 33.509156 * a},
       -33.509156 * a,
       NoBearings,
       76},
      {1050, 3, 8, WormsLists,
       {" Getriebe für höchste Übersetzungen - Radsatz  i = 9999.9",
        " Getriebe für höchste Übersetzungen - Radsatz  i = 9999.9",
        " Getriebe für höchste Übersetzungen - Montage des Radsatzes"},
       {" Gear train for highest transmission ratio - Gear set  i = 9999.9",
        " Gear train for highest transmission ratio - Gear set  i = 9999.9",
        " Gear train for highest transmission ratio - Gear set assembly"},
       {2, 3},
       {25.082500 * w, 24.354812 * w, 19.906458 * w},
       -19.059374 * w,
       NoBearings,
       204,
       Vec3D{-28 * w, -39.702124 * w, -19.059374 * w}},
      {1060, 3, 7, WormGearDiffLists,
       {" Schraubrad-Differenzial - Radsatz", " Schraubrad-Differenzial", " Schraubrad-Differenzial - Montage"},
       {" Differential with crossed helical gears - Gear set", " Differential with crossed helical gears",
        " Differential with crossed helical gears - Assembly"},
       {},
       {40.895929 * w, 30.200711 * w, 13.761760 * w},
       -13.761760 * w,
       NoBearings,
       128,
       Vec3D{-30.200711 * w, -30.200711 * w, -13.761760 * w},
       {},
       {5}},
      {73, 3, 3, SimpleWormDiffLists,
       {sw, sw + " - Radsatz", sw + " - Montage des Radsatzes"},
       {ew, ew + " - Gear set", ew + " - Gear set assembly"},
       {},
       {29.702660 * a, 29.702660 * a, 75.717509 * a},
       -75.717509 * a},
      LunaCase(),
      BMCCase(),
      MixerCase(),
      {1010, 3, 7, FarmanLists,
       {" Farman-Getriebe - Radsatz", " Farman-Getriebe", " Farman-Getriebe - Montage"},
       {" Farman gear - Gear set", " Farman gear", " Farman gear - Assembly"},
       {},
       {21.667645 * f, 21.667645 * f, 19.012214 * f},
       -27.442067 * f,
       FarmanBearings,
       128,
       Vec3D{-20.417645 * f, -20.417645 * f, -27.442067 * f}},
      {1020, 3, 10, HumpageLists,
       {" Humpage-Getriebe - Radsatz", " Humpage-Getriebe", " Humpage-Getriebe - Montage"},
       {" Humpage gear - Gear set", " Humpage gear", " Humpage gear - Assembly"},
       {},
       {28.924473 * h, 28.924473 * h, 33.213709 * h},
       -24.389317 * h,
       HumpageBearings},
      {80, 3, 6, FourStepBevelLists,
       {" Kegelradgetriebe - Radsatz", " Kegelradgetriebe :  i = 1000.000", " Kegelradgetriebe - Montage"},
       {" Bevel gear set - Gear set", " Bevel gear set :  i = 1000.000", " Bevel gear set - Assembly"},
       {},
       {26.413534 * b0, 25.5 * b0, 42.413534 * b0},
       0,
       NoBearings,
       128,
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
       128,
       Vec3D{-46.413682 * b1, -24.5 * b1, -25.409059 * b1}},
      {51, 4, 6, TaumelLists,
       {nt + " - Radsatz", nt, nt, nt + " - Montage"},
       {ne + " - Gear set", ne, ne, ne + " - Assembly"},
       {3},
       {23.5 * g, 23.5 * g, 12.4 * g},
       -14.5 * g,
       TaumelBearings},
      {52, 4, 6, TaumelLists,
       {nt + " - Radsatz", nt, nt, nt + " - Montage"},
       {ne + " - Gear set", ne, ne, ne + " - Assembly"},
       {3},
       {23.5 * g, 23.5 * g, 12.4 * g},
       -14.5 * g,
       TaumelBearings},
      SouthPointingChariotCase(),
  };
}

// A parameterized test's name for a case: "Id91", with the case's place in ModelCases() behind it
// when another case holds the same id, so that the suites still start and ModelDispatchTest can say
// which cases repeat the id.
inline std::string CaseName(const testing::TestParamInfo<TModelCase>& Info) {
  // The whole table is built again for each name, which is cheap enough for the few dozen cases
  // here.
  const std::vector<TModelCase> cases = ModelCases();
  // The count includes the case itself, so 1 means the id is unique.
  const auto same = std::ranges::count_if(cases, [&](const TModelCase& c) { return c.Id == Info.param.Id; });
  const std::string name = "Id" + std::to_string(Info.param.Id);
  // GoogleTest requires unique names made of letters, digits and underscores, so ids must not be
  // negative. Info.index starts at 0, hence the + 1: if the id of LunaCase(), the 20th case, were
  // repeated, it would be named "Id91_Case20". The number matches the place in the table as long
  // as a suite is instantiated with the full, unfiltered ModelCases().
  return same > 1 ? name + "_Case" + std::to_string(Info.index + 1) : name;
}

}  // namespace tavrix
