// The single worm-gear differential (model id 73, which no example names): the carrier holds one
// throated worm wheel of 24 teeth on a radial axle between two 2-start worms tilted 15° from the
// main axis; each worm ends in a crowned coupling gear that runs in an internal sleeve on the main
// axis, the end of its output shaft. Three display modes: the whole differential with the
// sleeves, the gear set, and the gear set's exploded assembly.
//
// Call flow: DrawGearboxSimpleWormDiff → SimpleWormDiffPose (no GL) → at build state 0 the three
// lists and the box → DrawPose → at build state 2 the lists go.
#pragma once

#include <cstdint>
#include <string>

#include "models3d/ModelUnit.h"

namespace tavrix {

inline constexpr int SimpleWormDiffModeCount = 3;
inline constexpr int SimpleWormDiffListCount = 4;  // the block; the last name holds no geometry

enum SimpleWormDiffList : int {
  SimpleWormDiffWheel,   // with its web and hub
  SimpleWormDiffWorm,    // with its shafts and coupling gear; drawn twice
  SimpleWormDiffSleeve,  // drawn twice
};

// Sizes at Scale, in model units.
struct TSimpleWormDiffSizes {
  double U = 0;       // module of worm and wheel, Scale/50
  double Rw = 0;      // the worm's pitch radius
  double R24 = 0;     // the wheel's pitch radius
  double D = 0;       // centre distance
  double Zc = 0;      // the coupling gear's place on the worm's axis
  double Ze = 0;      // the worm shaft's end
  double RimR = 0;    // the wheel's rim radius R′
};
TSimpleWormDiffSizes SimpleWormDiffSizes(double Scale);

// The carrier's angle and the two outputs' angles about +z, degrees.
struct TSimpleWormDiffAngles {
  double Carrier = 0;  // O
  double OutputA = 0;  // P
  double OutputB = 0;  // P′ = 2·O − P
};
TSimpleWormDiffAngles SimpleWormDiffAngles(int Mode, double Time);

// Every list call of a frame in drawing order.
TPose SimpleWormDiffPose(int Mode, double Time, double Swing, double Scale);

void DrawGearboxSimpleWormDiff(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                               double Swing);

// The unit's list block, for the tests.
const TListBlock& SimpleWormDiffLists();

}  // namespace tavrix
