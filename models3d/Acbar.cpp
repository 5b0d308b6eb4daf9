// The Acbar gear set: four lists and one bearing record drawn twice, u = Scale/50, pitch radius
// z·u/2 with teeth of module u/2; the input angle θ = 360·Time drives everything.
#include "models3d/Acbar.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine3d/LoftBlocks.h"
#include "engine3d/PartParams.h"
#include "engine3d/Shafts.h"
#include "engine3d/ToothedWheels.h"
#include "engine3d/WheelBodies.h"
#include "foundation/jvColor.h"
#include "engine3d/drawOpenGL.h"
#include "models3d/ModelColours.h"

namespace tavrix {

namespace {

using namespace model_colours;

// Models an eccentric gear drive: the double gear rolls in the held ring and drives the output
// with its second set of teeth. Build compiles the parts at one size; on each frame AcbarPose
// works out their places from Time or Swing, and DrawPose draws the result. Block and Bearings are
// shared by building, drawing and deleting. Builders and pose must agree on the eccentric offset
// of one u.
constexpr TModeName Title{"Acbar-Getriebe", "Acbar gear set"};
constexpr std::array<TModeName, AcbarModeCount> ModeNames{{{"", ""}, {"Montage", "Assembly"}}};
static_assert(ModeNames.size() == AcbarModeCount);

// The eccentric offset of 1u follows from these counts: (51 − 49)·u/2 and (50 − 48)·u/2 both give
// u, so the two meshes fit one eccentric. Changing a count without its partner breaks that.
constexpr int Teeth49 = 49, Teeth48 = 48, HeldTeeth = 51, OutputTeeth = 50;
constexpr double BearingZ = 5.8375;  // in u: each bearing flush with an end of the eccentric

TListBlock Block;
std::array<TBearingData, 1> Bearings;

// Gives 8.325u. Half of it plus BearingZ is 4.1625 + 5.8375 = 10, half the length of the
// eccentric.
double BearingWidth(double U) { return 0.45 * 18.5 * U; }

// Straight teeth of module u/2, 10u wide, in the colours of DrawGearWheel.
void Wheel(int Pass, double U, TColor Colour, TColor Marker, int Teeth, double Rim, double Phase) {
  const TColor c = FadedColor(Colour, Pass);
  const TColor m = FadedColor(Marker, Pass);
  // Rim inside the pitch radius gives external teeth (18.5u against 24.5u for the 49 wheel),
  // outside it an internal gear (29.5u against 25.5u for the held one).
  BuildGearWheel(1, 1, c, Teeth, Teeth * U / 2, 0, Rim, U / 2, 10 * U, Phase, c, m, c, c, m, "", "");
}

// Four cylinders end to end from −22u to 20u. The collar and eccentric sit at x = e within the
// list, so turning the list by θ carries their centre to (e·cos θ, e·sin θ), where AcbarPose puts
// the double gear.
void Shaft(int Pass, double U) {
  const double e = U;
  const TColor y = FadedColor(Yellow, Pass);
  const TColor m = FadedColor(Copper, Pass);
  AtZ(-17 * U, [&] {
    // ChamferSizes is shared state, so the slot must be set before the draw call that names it.
    ChamferSizes[1] = 0.5 * U;
    DrawShaft2(60, y, m, 9.3425 * U, 10 * U, "Chamfer1");
  });
  AtPoint({e, 0, -11 * U}, [&] { DrawShaft2(90, y, y, 10.8425 * U, 2 * U, ""); });
  AtPoint({e, 0, 0}, [&] { DrawShaft2(60, y, y, 9.3425 * U, 20 * U, ""); });
  AtZ(15 * U, [&] {
    ChamferSizes[2] = 0.5 * U;
    DrawShaft2(60, y, m, 8.3425 * U, 10 * U, "Chamfer2");
  });
}

void DoubleGear(int Pass, double U) {
  AtZ(-6.25 * U, [&] { Wheel(Pass, U, Blue, Cyan, Teeth49, 18.5 * U, 0); });
  AtZ(6.25 * U, [&] { Wheel(Pass, U, Blue, Cyan, Teeth48, 18.5 * U, Pi / Teeth49); });
  // The spacer fills the gap between the two bearings: 20u − 2·8.325u = 3.35u.
  DrawWheelBody(90, FadedColor(Blue, Pass), "", 19.425 * U, 17 * U, 20 * U - 2 * Bearings[0].Width, 0);
}

void HeldGear(int Pass, double U) {
  AtZ(-6.25 * U, [&] {
    Wheel(Pass, U, Purple, Red, HeldTeeth, 29.5 * U, Pi / HeldTeeth);
    const double side = 63.75 * U;
    DrawLoftBody(FadedColor(Purple, Pass), 15, FadedColor(Red, Pass), side, side, side, side, 1.5 * U, 0, 0,
                 29.5 * U, "");
  });
}

void Build(double U, std::uint8_t FirstPass) {
  Block.Generate(AcbarListCount);
  StartModelBuild();
  // Before the lists: the spacer's width comes from the bearing's.
  BuildModelBearing(Bearings[0], 0, 60, 18.5 * U, 9.3425 * U, BearingWidth(U), Navy, Navy, Azure,
                    BlendColor(3, 4, Cyan, Navy), SkyBlue, BearingRollerLooseRib, FirstPass);
  CompileList(Block, AcbarShaft, FirstPass, [&](int pass) { Shaft(pass, U); });
  CompileList(Block, AcbarDoubleGear, FirstPass, [&](int pass) { DoubleGear(pass, U); });
  CompileList(Block, AcbarHeldGear, FirstPass, [&](int pass) { HeldGear(pass, U); });
  CompileList(Block, AcbarOutputGear, FirstPass, [&](int pass) {
    AtZ(6.25 * U, [&] { Wheel(pass, U, Red, Purple, OutputTeeth, 28 * U, 0); });
  });
  // 31.875u is half the 63.75u side of the held block; the z limits are the two ends of the shaft.
  const double r = 1.25 * 25.5 * U;
  SetModelBox({r, r, -22 * U}, {-r, -r, 20 * U});
}

}  // namespace

TPose AcbarPose(int Mode, double Time, double Swing, double Scale) {
  const int m = GearboxModeIndex(Mode, AcbarModeCount);
  const double u = Scale / 50.0;
  const double e = u;
  const TSwingStages w = m == 1 ? SwingStages(Swing) : TSwingStages{};
  const double theta = m == 0 ? 360.0 * Time : 0.0;
  // Rolling in the held ring turns the 49 wheel by −51/49·θ relative to the eccentric. Adding θ
  // leaves −2/49·θ, so one input turn sets the double gear back by about 14.7°.
  const double delta = -static_cast<double>(HeldTeeth) / Teeth49 * theta;
  const double cx = e * std::cos(theta * Deg);
  const double cy = e * std::sin(theta * Deg);
  const double gearZ = 20 * u * w.Stage1;
  // Added outwards on both sides, so the bearings leave the double gear at opposite ends after
  // sharing its gearZ shift.
  const double split = 1.5 * BearingWidth(u) * w.Stage2;
  TPose pose;
  pose.push_back({AcbarShaft, {0, 0, -42 * u * w.Stage1}, theta});
  for (const double side : {-1.0, 1.0}) {
    TPlacement b{.List = 0, .At = {cx, cy, side * BearingZ * u + gearZ + side * split}};
    b.Bearing = 0;
    // Ring angles are in radians, unlike the list angles in degrees. The inner ring follows the
    // shaft, the outer one the double gear.
    b.InnerRing = theta * Deg;
    b.OuterRing = (theta + delta - 90) * Deg;
    pose.push_back(b);
  }
  pose.push_back({AcbarDoubleGear, {cx, cy, gearZ}, theta + delta});
  pose.push_back({AcbarHeldGear, {0, 0, 0}, 0});
  // The angle reduces to θ·(1 − 48·51/(50·49)) = θ/1225, so the output creeps in the input's
  // direction, about 0.29° per input turn.
  pose.push_back({AcbarOutputGear, {0, 0, 40 * u * w.Stage1},
                  theta + static_cast<double>(Teeth48) / OutputTeeth * delta});
  return pose;
}

void DrawGearboxAcbar(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                      double Swing) {
  GearboxModeCount = AcbarModeCount;
  const int m = GearboxModeIndex(Mode, AcbarModeCount);
  Caption = GearboxCaption(Title, ModeNames[m]);
  const std::uint8_t firstPass = ModelFirstPass();
  if (BuildState == BuildStateCompile) {
    BuildState = BuildStateBuilt;
    // The lists keep the size of this Scale while the pose uses the current one, so a changed
    // Scale needs another compile.
    Build(Scale / 50.0, firstPass);
  }
  DrawPose(Block, AcbarPose(m, Time, Swing, Scale), Bearings);
  // Comes after DrawPose, which still needs the lists in this frame.
  if (BuildState == BuildStateDelete) DeleteUnitLists(Block, Bearings);
}

const TListBlock& AcbarLists() { return Block; }
std::vector<const TBearingData*> AcbarBearings() { return {&Bearings[0]}; }

}  // namespace tavrix
