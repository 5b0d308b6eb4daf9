// The gear train for the highest transmission ratio (model id 1050): a two-start input worm turns a
// worm wheel of 46 teeth and, through spur gears 23/21, a second two-start worm that turns a worm
// wheel of 43 teeth; each wheel carries one side gear (28 and 24 teeth) of a bevel differential
// with four pinions of 11, and the carrier is the output, 89999/9 input turns to one. Three display
// modes: running, running with labels and see-through webs, and the assembly pulled apart.
//
// Call flow: DrawGearboxWorms → WormsPose and WormsLabels (no GL) → at build state 0 the eight
// lists (bevel gears first: their heights place the spur pair and the carrier) and the box →
// DrawPose, the labels in mode 1 → at build state 2 the lists go.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models3d/ModelUnit.h"

namespace tavrix {

inline constexpr int WormsModeCount = 3;
inline constexpr int WormsListCount = 8;

enum WormsList : int {
  WormsInputWorm,
  WormsSecondWorm,
  WormsWheel46,
  WormsWheel43,
  WormsSideGear28,
  WormsSideGear24,
  WormsPinion,
  WormsCarrier,
};

// The carrier's turn per turn of the input worm: −9/89999.
double WormsRatio();

// The bevel differential's cone angles and turns, radians.
struct TWormsCones {
  double Side28 = 0, Pinion = 0, Side24 = 0;
  double Sigma = 0;  // main axis to each pinion axis
  double Phi = 0;    // the turn that makes the side gear 24 face the side gear 28
};
TWormsCones WormsCones();

// What the build leaves for the frames: the bevel gears' end heights and the spur pair between the
// worms, which follows from them.
struct TWormsLayout {
  double Toe28 = 0, Heel28 = 0, Toe24 = 0, Heel24 = 0, Toe11 = 0, Heel11 = 0;
  double S = 0;      // between the worm wheels' middle planes
  double Beta = 0;   // the spur pair's slant, radians
  double L = 0;      // its centre distance
  double Module = 0;
  double R23 = 0, R21 = 0, Width = 0;
};
// The layout from the bevel gears' heights.
TWormsLayout WormsLayout(double Scale, double Toe28, double Heel28, double Toe24, double Heel24, double Toe11,
                         double Heel11);

TPose WormsPose(int Mode, double Time, double Swing, double Scale, const TWormsLayout& Layout);

// A label drawn after its member's list, in the member's frame turned by Turn degrees about z.
struct TWormsLabel {
  TPlacement Member;
  double Turn = 0;
  TColor Color = 0;
  Vec3D At{0, 0, 0};
  std::string Text;
};
std::vector<TWormsLabel> WormsLabels(int Mode, double Time, double Swing, double Scale, const TWormsLayout& Layout);

void DrawGearboxWorms(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                      double Swing);

// For the tests.
const TListBlock& WormsLists();

}  // namespace tavrix
