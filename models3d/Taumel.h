// The nutating bevel gear (model ids 51 and 52): the input shaft carries an oblique swash disc
// whose bearing makes a crown wheel of 39 teeth wobble about the main axis without turning with
// the shaft; it meshes on one side with a facing crown wheel of 40 teeth, and a crowned gear
// coupling (36 teeth each side) passes its slow turn to an output hub. Variant 0 holds the 40-tooth
// wheel (the hub turns once per 39 input turns, backwards), variant 1 the hub (the 40-tooth wheel
// turns once per 40 input turns, forwards). Four display modes: the wheel pair, the whole gear,
// the whole gear with a see-through bell, and the exploded assembly.
//
// Call flow: DrawGearboxTaumel → TaumelPose (no GL) → at build state 0 the bearing, the six lists
// and the box → DrawPose → at build state 2 the lists go.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models3d/ModelUnit.h"

namespace tavrix {

inline constexpr int TaumelModeCount = 4;
inline constexpr int TaumelListCount = 6;

enum TaumelList : int {
  TaumelWheel40,     // the facing crown wheel with its flange
  TaumelWheel39,     // the nutating crown wheel
  TaumelShaft,       // the input shaft
  TaumelRotor,       // ribbed hub, swash disc and bell
  TaumelSleeve,      // the nutating wheel's coupling sleeve
  TaumelHub,         // the output hub
};

inline constexpr int TaumelTeeth40 = 40;
inline constexpr int TaumelTeeth39 = 39;
inline constexpr int TaumelCouplingTeeth = 36;

// Sizes at Scale, in model units; angles in radians.
struct TTaumelSizes {
  double U = 0;       // Scale/30
  double R1 = 0;      // pitch radius of the 40-tooth wheel; the step of the exploded view
  double R2 = 0;      // 19.5u
  double Delta1 = 0;  // cone angle of the 40-tooth wheel
  double Delta2 = 0;  // cone angle of the nutating wheel
  double Sigma = 0;   // tilt of the nutating wheel's axis against the main axis, δ1 + δ2
  double M = 0;       // tooth module of both crown wheels and the coupling
  double B = 0;       // face width of the crown wheels
};
TTaumelSizes TaumelSizes(double Scale);

// Radians: the input angle θ (the input turns by −θ), the 40-tooth wheel about z, the nutating
// wheel about its own tilted axis, the output hub about z.
struct TTaumelAngles {
  double Theta = 0;
  double Wheel40 = 0;
  double Wheel39 = 0;
  double Hub = 0;
};
TTaumelAngles TaumelAngles(int Mode, int Variant, double Time);

// Every list and bearing call of a frame in drawing order.
TPose TaumelPose(int Mode, int Variant, double Time, double Swing, double Scale);

void DrawGearboxTaumel(std::uint8_t& BuildState, int Mode, int Variant, double Scale, double Time, double Swing,
                       std::string& Caption);

// For the tests.
const TListBlock& TaumelLists();
std::vector<const TBearingData*> TaumelBearings();

}  // namespace tavrix
