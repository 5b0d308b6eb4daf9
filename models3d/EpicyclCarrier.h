// The carrier constructions (model ids 21 and 22): one planetary stage (sun 20, planets 34, ring
// 88) with its carrier built three ways — one-sided with roller-bearing pins, undivided both-sided
// with ring planets, divided both-sided with pin planets — each with 3 or 4 planets and as an
// exploded assembly, and the six carriers side by side. Variant 21 drives the ring with the
// carrier held, 22 the carrier with the ring held.
//
// Call flow: DrawGearboxEpicyclCarrier → EpicyclCarrierPose (no GL) → at build state 0 the two
// bearings, the nineteen lists and the box → DrawPose, everything blended → at build state 2 the
// lists go.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models3d/ModelUnit.h"

namespace tavrix {

inline constexpr int EpicyclCarrierModeCount = 10;
inline constexpr int EpicyclCarrierListCount = 20;  // the block; the last name stays unused

enum EpicyclCarrierList : int {
  EpicyclCarrierSunNarrow,
  EpicyclCarrierSunWide,
  EpicyclCarrierPlanetNarrow,
  EpicyclCarrierRingPlanet,
  EpicyclCarrierPinPlanet,
  EpicyclCarrierRingNarrow,
  EpicyclCarrierRingWide,
  EpicyclCarrierGroovedPin,
  EpicyclCarrierPin,
  EpicyclCarrierSnapRing,
  EpicyclCarrierSleeve,
  EpicyclCarrierOneSided3,
  EpicyclCarrierOneSided4,
  EpicyclCarrierUndivided3,
  EpicyclCarrierUndivided4,
  EpicyclCarrierDividedFirst3,
  EpicyclCarrierDividedFirst4,
  EpicyclCarrierDividedSecond3,
  EpicyclCarrierDividedSecond4,
};
enum EpicyclCarrierBearing : int { EpicyclCarrierBearingA, EpicyclCarrierBearingB };

// Carrier and ring angles, degrees.
struct TEpicyclCarrierAngles {
  double Carrier = 0;
  double Ring = 0;
};
TEpicyclCarrierAngles EpicyclCarrierAngles(int Mode, int Variant, double Time);

// Every list and bearing call of a frame in drawing order.
TPose EpicyclCarrierPose(int Mode, int Variant, double Time, double Swing, double Scale);

void DrawGearboxEpicyclCarrier(std::uint8_t& BuildState, int Mode, int Variant, double Scale, double Time,
                               double Swing, std::string& Caption);

// For the tests.
const TListBlock& EpicyclCarrierLists();
std::vector<const TBearingData*> EpicyclCarrierBearings();

}  // namespace tavrix
