// The stepped-transmission scheme: views, the engaged step, title lines, marks and set speeds.
#include "catalogue/AutomaticTransmissionScheme.h"

#include <algorithm>
#include <cstdint>

#include "foundation/Numeric.h"

namespace tavrix {

// [SECTION] Views

bool IsBackView(const VariantPick& ctx) { return ctx.PickInt2(0, 1) == 1; }

void TurnBackView(const VariantPick& ctx) {
  if (IsBackView(ctx)) SpeedScale = -1 * SpeedScale;
}

// [SECTION] The engaged step

int UseEngagedStep(BuildContext& ctx, int Steps) { return ctx.UseSliderWithin(Steps - 1) + 1; }

// [SECTION] Title lines

std::string StepName(int Step, std::string_view EnglishWord) {
  return Str(static_cast<std::int64_t>(Step)) + ". " + SelectLanguageText("Gang", EnglishWord);
}

std::string ReverseStepName() { return SelectLanguageText("Rückwärtsgang", "Reverse gear"); }

void SetViewAndStepLines(const VariantPick& ctx, const std::string& Step,
                         const ViewTexts& Texts) {
  const std::string view = IsBackView(ctx) ? SelectLanguageText(Texts.BackGerman, Texts.BackEnglish)
                                           : SelectLanguageText(Texts.FrontGerman, Texts.FrontEnglish);
  TitleLines[1] = "   " + view;
  TitleLines[2] = "   " + Step;
}

void AppendRatio(std::string_view Separator, double Ratio, int Width, int Decimals, int Line) {
  if (Line < 0 || Line >= TitleLineCount) return;
  TitleLines[Line] += std::string(Separator) + Str(Ratio, Width, Decimals);
}

// [SECTION] Members

void MarkDriven(int Gear) {
  if (Gear >= 1 && Gear <= MaxGears) Gears[Gear].Name += "  " + SelectLanguageText("(an)", "(in)");
}

PlanetSpread SpreadByGearNumber(int First, int Count, double Shift) {
  return {.Count = Count, .Phase = First - 1 + Shift};
}

void SetSetSpeeds(const PlanetSet& Set, double Orbit, double Sun, double Planet, double Ring) {
  const int lastPlanet = Set.Planet + Set.Planets - 1;
  SetSpeeds({{Set.Sun, Set.Sun, Sun, Orbit},
             {Set.Planet, lastPlanet, Planet, Orbit},
             {Set.Ring, Set.Ring, Ring, Orbit}});
}

void TurnAsBlock(BuildContext& ctx, const PlanetSet& Set, double Speed) {
  if (Set.Sun >= 1 && Set.Sun <= MaxGears) Gears[Set.Sun].OrbitSpeed = Speed;
  for (int k = Set.Planet; k < Set.Planet + Set.Planets; ++k) ctx.CopySpeeds(k, Set.Sun);
  ctx.CopySpeeds(Set.Ring, Set.Sun);
}

// [SECTION] Stepped planets

void HoldOnSteppedPlanet(std::span<const StepMesh> Meshes, int Held, StepDrive Drive,
                         int Planets) {
  const auto inModel = [Planets](const StepMesh& m) {
    return m.Member >= 1 && m.Member <= MaxGears && m.Planet >= 1 &&
           m.Planet + Planets - 1 <= MaxGears && Gears[m.Member].ToothCount != 0;
  };
  if (Planets < 1 || !std::all_of(Meshes.begin(), Meshes.end(), inModel)) return;
  const auto find = [Meshes](int Member) {
    return std::find_if(Meshes.begin(), Meshes.end(),
                        [Member](const StepMesh& m) { return m.Member == Member; });
  };
  const auto held = find(Held), driven = find(Drive.Member);
  if ((Held != 0 && held == Meshes.end()) || (Drive.Member != 0 && driven == Meshes.end()))
    return;
  // The member's spin per planet spin, both relative to the carrier: a sun turns against its
  // planets, a ring with them.
  const auto follows = [](const StepMesh& m) {
    const double r = Gears[m.Planet].ToothCount / Gears[m.Member].ToothCount;
    return m.Ring ? r : -r;
  };
  // Each member turns at carrier + follows·p: the held one fixes carrier = −follows·p, and a
  // driven one then turns at the difference of the two.
  double carrier = Drive.Speed, p = 0;
  if (held != Meshes.end()) {
    const double f = follows(*held);
    if (driven == Meshes.end()) {
      p = f == 0 ? 0 : -carrier / f;
    } else {
      const double apart = follows(*driven) - f;
      p = apart == 0 ? 0 : Drive.Speed / apart;
      carrier = apart == 0 ? 0 : -f * p;
    }
  }
  for (const StepMesh& m : Meshes)
    SetSpeeds({{m.Member, m.Member, follows(m) * p, carrier},
               {m.Planet, m.Planet + Planets - 1, p, carrier}});
  if (held != Meshes.end()) Gears[Held].RelativeSpeed = -carrier;  // exactly at rest
}

}  // namespace tavrix
