// The Acbar nutating gear (model ids 41 and 42): a cranked input shaft carries, through a roller
// bearing, a nutating double wheel of cone wheels 34 and 50 whose axis stands 14.4° off the main
// axis and turns with the input; 34 meshes with wheel 35, 50 with wheel 51, all four on one apex.
// Variant 0 holds wheel 51 and drives wheel 35 (i = 109.375), variant 1 holds wheel 35 and drives
// wheel 51 (i = −108.375). Three display modes: the wheels with their axis lines, the whole gear
// with its ratio, and the exploded assembly.
//
// Call flow: DrawGearboxBevelAcbar → at build state 0 the six lists (0, 2, 1, 3, 4, 5), the end
// faces they return, the bearing and the box → BevelAcbarFrame (no GL) → DrawPose and the axis
// lines → at build state 2 the lists go.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models3d/ModelUnit.h"

namespace tavrix {

inline constexpr int BevelAcbarModeCount = 3;
inline constexpr int BevelAcbarListCount = 6;

enum BevelAcbarList : int {
  BevelAcbarWheel1,       // 35 teeth, with its flange
  BevelAcbarDoubleWheel,  // 34 and 50 teeth on one body
  BevelAcbarWheel4,       // 51 teeth, with its flange
  BevelAcbarShaft,
  BevelAcbarWheelSnapRing,
  BevelAcbarShaftSnapRing,
};

inline constexpr int BevelAcbarTeeth1 = 35, BevelAcbarTeeth2 = 34, BevelAcbarTeeth3 = 50, BevelAcbarTeeth4 = 51;

// Sizes at Scale and Variant, model units and radians.
struct TBevelAcbarGeometry {
  double U = 0;          // Scale/32
  double Sigma = 0;      // shaft angle of both pairs
  double Delta1 = 0, Delta2 = 0, Delta3 = 0, Delta4 = 0;  // cone angles
  double ShaftR = 0;     // rs
  double E = 0;          // step of the exploded assembly
  double GearRatio = 0;  // input to output
};
TBevelAcbarGeometry SetBevelAcbarGeometry(double Scale, int Variant);

// The end faces the cone wheels returned at the build, along their own axes.
struct TBevelAcbarFaces {
  double ToeZ35 = 0, HeelZ35 = 0, ToeZ34 = 0, HeelZ34 = 0, ToeZ50 = 0, HeelZ50 = 0, ToeZ51 = 0, HeelZ51 = 0;
  double MinToe() const;   // the double wheel's extent along its axis
  double MaxHeel() const;
};

// A dash-dot axis line of a frame: Steps from the origin, then from A to B.
struct TBevelAcbarAxisLine {
  std::vector<TTransformStep> Steps;
  Vec3D A{0, 0, 0};
  Vec3D B{0, 0, 0};
};

struct TBevelAcbarFrame {
  TPose Pose;                              // lists and the bearing, in drawing order
  std::vector<TBevelAcbarAxisLine> Lines;  // mode 0 only
};
TBevelAcbarFrame BevelAcbarFrame(int Mode, int Variant, double Time, double Swing, double Scale,
                                 const TBevelAcbarFaces& Faces);

void DrawGearboxBevelAcbar(std::uint8_t& BuildState, int Mode, int Variant, double Scale, double Time, double Swing,
                           std::string& Caption);

// For the tests.
const TListBlock& BevelAcbarLists();
std::vector<const TBearingData*> BevelAcbarBearings();
const TBevelAcbarFaces& BevelAcbarFaces();

}  // namespace tavrix
