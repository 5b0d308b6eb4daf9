// The crossed-helical differential (model id 1060): two throated side gears of 24 teeth on the main
// axis, three pairs of 3-tooth planets on tangential shafts of the carrier, each pair coupled by a
// throated 9-tooth gear on a radial pin, all screw gears crossing at 90°; the carrier is driven by
// a throated worm wheel of 53 teeth and a 4-start worm. Three display modes: the gear set alone,
// the whole differential, and its exploded assembly.
//
// Call flow: DrawGearboxWormGearDiff → WormGearDiffPose (no GL) → at build state 0 the seven lists
// and the box → DrawPose → at build state 2 the lists go.
#pragma once

#include <cstdint>
#include <string>

#include "models3d/ModelUnit.h"

namespace tavrix {

inline constexpr int WormGearDiffModeCount = 3;
inline constexpr int WormGearDiffListCount = 8;  // the block; name 5 stays uncompiled

enum WormGearDiffList : int {
  WormGearDiffSideGear,  // with its internal hub ring; drawn twice
  WormGearDiffPlanet,    // with its shaft; drawn six times
  WormGearDiffCoupling,  // drawn three times
  WormGearDiffCarrier,   // hub ring, three axle pins, three ring sectors
  WormGearDiffCover,     // drawn six times
  WormGearDiffWorm = 6,  // the input worm with its keyed shaft
  WormGearDiffWheel,     // the 53-tooth worm wheel
};

// Sizes at Scale, in model units.
struct TWormGearDiffSizes {
  double U = 0;          // normal module of every gear, Scale/40
  double R24 = 0;        // pitch radii: side gear, planet, coupling gear, worm, worm wheel
  double R3 = 0;
  double R9 = 0;
  double R4 = 0;
  double R53 = 0;
  double C = 0;          // radius of the planet shafts and coupling-gear centres
  double E = 0;          // planets off the middle plane; the carrier's width
  double Aw = 0;         // the worm's centre distance
  double SectorOuter = 0;  // spans of the carrier sectors and covers, radians
  double SectorInner = 0;
  double CoverOuter = 0;
  double CoverInner = 0;
};
TWormGearDiffSizes WormGearDiffSizes(double Scale);

// The carrier's angle and the two side gears' angles about +z, degrees.
struct TWormGearDiffAngles {
  double Carrier = 0;  // O
  double SideA = 0;    // P
  double SideB = 0;    // P′ = 2·O − P
};
TWormGearDiffAngles WormGearDiffAngles(int Mode, double Time);

// Every list call of a frame in drawing order.
TPose WormGearDiffPose(int Mode, double Time, double Swing, double Scale);

void DrawGearboxWormGearDiff(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                             double Swing);

// The unit's list block, for the tests.
const TListBlock& WormGearDiffLists();

}  // namespace tavrix
