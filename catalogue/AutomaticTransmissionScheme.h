// The scheme the stepped transmissions share (automatic transmissions, hub gears): the slider
// chooses the engaged step, the members are filled by role into gear numbers that differ between
// the front view (variant 1) and the back view (every other variant), the title names the view
// and the step with its ratio, the driven members carry a mark, and the back view turns the
// other way.
//
// How a stepped definition reads:
//   const int G = UseEngagedStep(ctx, 5);           // G = slider + 1, within 1..5
//   const Roles& r = ctx.PickRow(kRoles);           // the gear number of each role, per view
//   GearCount = kMembers;  ctx.SetGear(r.Sun, ...); SetPlanets(r.Planet, ...);
//   SetSetSpeeds(...);  MarkDriven(r.Sun);
//   HoldOnSteppedPlanet(kStage, HeldSun(G), 1);     // a hub stage: one sun held, or a block;
//   HoldOnSteppedPlanet(kStage, HeldSun(G), {r.Ring, 1});  // ... driven by its ring
//   SetViewAndStepLines(ctx, StepName(G));  AppendRatio(" :  i = ", i);
//   TurnBackView(ctx);
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "catalogue/BuilderRoutines.h"

namespace tavrix {

// [SECTION] Views

// The texts of title line 1 for the two views.
struct ViewTexts {
  std::string_view FrontGerman, FrontEnglish;
  std::string_view BackGerman, BackEnglish;
};
inline constexpr ViewTexts kFrontAndBackSide{"Vorderseite", "Front side", "Rückseite",
                                             "Back side"};

// Variant 1 shows the front; every other variant the back, as the pickers choose.
bool IsBackView(const VariantPick& ctx);

// SpeedScale × −1 in the back view, so the picture turns the other way. Call it last.
void TurnBackView(const VariantPick& ctx);

// [SECTION] The engaged step

// The engaged step G = slider + 1 of a transmission with Steps steps: with Reset on the slider
// runs 0..Steps − 1, and G stays within 1..Steps wherever another example left the slider.
int UseEngagedStep(BuildContext& ctx, int Steps);

// [SECTION] Title lines

// Str(Step) + ". " + "Gang" / EnglishWord: "2. Gang", "2. gear".
std::string StepName(int Step, std::string_view EnglishWord = "gear");
// "Rückwärtsgang" / "Reverse gear".
std::string ReverseStepName();
// Line 1 := "   " + the view's text, line 2 := "   " + Step.
void SetViewAndStepLines(const VariantPick& ctx, const std::string& Step,
                         const ViewTexts& Texts = kFrontAndBackSide);
// TitleLines[Line] += Separator + Str(Ratio : Width : Decimals).
void AppendRatio(std::string_view Separator, double Ratio, int Width = 3, int Decimals = 3,
                 int Line = 2);

// [SECTION] Members

// The driven member's name gets "  (an)" / "  (in)".
void MarkDriven(int Gear);

// Count planets at (n − 1 + Shift)·2π/Count, n being each planet's gear number, for planets
// First, First + 1, ...: a ring of planets placed by its numbers, so a view that numbers the
// planets otherwise puts each of them elsewhere on the same circle.
PlanetSpread SpreadByGearNumber(int First, int Count, double Shift = 0);

// A simple planetary set by gear numbers: its sun, the first of its planets (they follow at
// consecutive numbers) and its ring.
struct PlanetSet {
  int Sun = 0;
  int Planet = 0;   // first planet
  int Ring = 0;
  int Planets = 3;  // planets at Planet, Planet + 1, ...
};

// Every member of Set orbits at Orbit (its carrier's speed); sun, each planet and ring turn at
// the given speeds relative to the carrier.
void SetSetSpeeds(const PlanetSet& Set, double Orbit, double Sun, double Planet, double Ring);
// The set turns as one block at Speed: its sun orbits at Speed, planets and ring take the sun's
// five speed fields.
void TurnAsBlock(BuildContext& ctx, const PlanetSet& Set, double Speed);

// [SECTION] Stepped planets

// A sun, ring or idler that meshes one step of a stepped planet. Each planet is one shaft with a
// gear per step; each step is a ring of planets at consecutive numbers from Planet.
struct StepMesh {
  int Member = 0;     // the sun, ring or idler
  int Planet = 0;     // the first planet of the step it meshes
  // Member turns the same way as the planet: a ring round it, or a sun reached through an idler
  // planet (the idler itself meshes the step as a sun would).
  bool Ring = false;
};

// What turns a stepped-planet stage: the carrier at a speed, or one member. Implicit from a plain
// number, so the common case, a driven carrier, reads as its speed alone.
struct StepDrive {
  constexpr StepDrive(double CarrierSpeed) : Speed(CarrierSpeed) {}
  constexpr StepDrive(int DrivenMember, double MemberSpeed)
      : Member(DrivenMember), Speed(MemberSpeed) {}
  int Member = 0;  // 0: the carrier
  double Speed = 0;
};

// The stepped-planet set of Meshes with Held standing still and Drive turning its member (or the
// carrier) at its speed; Held 0 turns the set as one block at that speed. Every member and
// planet orbits with the carrier; relative to it the planets spin at p, each sun (idler) at
// −(zStep/zSun)·p and each ring at +(zStep/zRing)·p. Tooth counts are read from the model, so
// fill the members first. Planets is the number of planets in each step. A mesh outside the
// model, or a held or driven gear that is no member of Meshes, leaves every speed as it was; a
// driven member that cannot turn against the held one leaves the set at rest.
void HoldOnSteppedPlanet(std::span<const StepMesh> Meshes, int Held, StepDrive Drive,
                         int Planets = 3);

}  // namespace tavrix
