// The single worm-gear differential: a block of four lists (three used), module u = Scale/50; the
// worms (2 starts, helix 80°) lie at the centre distance from the throated wheel (24 teeth, helix
// 10°), and their coupling gears of 24 crowned teeth meet the main axis at d / sin 15°.
#include "models3d/SimpleWormDiff.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

#include "engine3d/LatheBodies.h"
#include "engine3d/PartParams.h"
#include "engine3d/SectorWheels.h"
#include "engine3d/ToothedWheels.h"
#include "foundation/jvColor.h"
#include "engine3d/drawOpenGL.h"
#include "models3d/ModelColours.h"

namespace tavrix {

namespace {

using namespace model_colours;

// Draws one worm wheel between two worms whose far ends carry coupling gears that drive two output
// sleeves. The drawing entry works out the sizes and compiles the wheel, worm and sleeve lists
// when the build state asks for it, then places them anew on each call from mode, time and swing.
// Build and pose both take their lengths from SimpleWormDiffSizes, which is what makes the parts
// meet; the lists hold the Scale they were built with, so a new Scale needs a new build. The list
// block is shared by the whole file.
constexpr double WormHelix = Pi / 2 - Pi / 18;
// The two helix angles add up to 90°, as a worm and wheel with axes at right angles need, so
// change them together.
constexpr double WheelHelix = Pi / 18;
constexpr double Tilt = 15;  // degrees between a worm's axis and the main axis
const double SinTilt = std::sin(DegToRad(Tilt));

constexpr int WormStarts = 2, WheelTeeth = 24, CouplingTeeth = 24;

constexpr TModeName Title{"Differenzial mit einem Schneckenradsatz", "Differential with worm gears"};
// Indexed by the reduced mode. Mode 0 shows everything, mode 1 leaves out the sleeves, and mode 2
// holds the carrier still while the swing takes the set apart.
constexpr std::array<TModeName, SimpleWormDiffModeCount> ModeNames{{
    {"", ""},
    {"Radsatz", "Gear set"},
    {"Montage des Radsatzes", "Gear set assembly"},
}};
static_assert(ModeNames.size() == SimpleWormDiffModeCount);

constexpr double CarrierDegreesPerTime = 36;
// Half of the 15° tooth pitch, 7.5°.
constexpr double SleevePhase = 180.0 / CouplingTeeth;  // degrees: the sleeve's teeth in the gaps

TListBlock Block;

// With 24 facets of 15°, the start angle of -Pi / 24 shifts the outline by half a facet.
void Turned(std::initializer_list<TLathePoint> Points, TColor Colour, TColor Stripe, std::string_view Options) {
  DrawLathe(Points, 24, -Pi / 24, Colour, Stripe, Options);
}

void Wheel(int Pass, const TSimpleWormDiffSizes& S) {
  const double u = S.U;
  const double r = S.RimR;
  const TColor copper = FadedColor(Copper, Pass);
  // Set before the wheel is drawn, and again on each pass, since Wheel runs once per pass.
  GloboidOffset = S.Rw;
  DrawGearWheel(15, 15, copper, WheelTeeth, S.R24, WheelHelix, r, u, 10 * u, 0, FadedColor(Yellow, Pass), "",
                "Globoid");
  AtZ(1.25 * u, [&] {
    DrawSectorWheel(12, copper, 8, 1.05 * r, r - 3 * u, 2.5 * u, -Pi / 24, r - 1.5 * u, 0.5 * u, Pi / 24 + Pi / 8,
                    copper, "");
  });
  InPushedMatrix([&] {
    // Points are position along the axis, then radius. The first point is repeated at the end
    // because DrawLathe does not close the outline; the 0.1 * r stretch is the bore.
    Turned({{0, r - 0.5 * u},
            {-2 * u, r - 0.5 * u},
            {-2.5 * u, r - 0.7 * u},
            {-2.5 * u, 0.5 * r},
            {-10 * u, 0.5 * r},
            {-10 * u, 0.4 * r},
            {-12.5 * u, 0.4 * r},
            {-13 * u, 0.4 * r - 0.5 * u},
            {-13 * u, 0.1 * r},
            {13 * u, 0.1 * r},
            {13 * u, 0.4 * r - 0.5 * u},
            {12.5 * u, 0.4 * r},
            {10 * u, 0.4 * r},
            {10 * u, 0.5 * r},
            {0, 0.5 * r},
            {0, r - 0.5 * u}},
           FadedColor(Lavender, Pass), copper, "ccw");
  });
}

void Worm(int Pass, const TSimpleWormDiffSizes& S) {
  const double u = S.U;
  const double rw = S.Rw;
  const double r24 = S.R24;
  const TColor blue = FadedColor(Lavender, Pass);
  const TColor steel = FadedColor(SteelBlue, Pass);
  // The broken keyword keeps the worm cylindrical.
  DrawGearWheel(100, 100, blue, WormStarts, rw, WormHelix, 0.1 * u, u, 20 * u, 0, blue, "", "Glo_boid");
  InPushedMatrix([&] {
    // The shaft begins at 10u, where the 20u long worm ends. The step to rw - 2u between Zc -
    // 2.25u and Zc + 2.25u is the seat of the 4.5u wide coupling gear drawn below, so these
    // numbers change together.
    Turned({{10 * u, 0},
            {10 * u, rw - u},
            {28 * u, rw - u},
            {28 * u, rw + u},
            {30 * u, rw + u},
            {30 * u, rw - u},
            {S.Zc - 2.25 * u, rw - u},
            {S.Zc - 2.25 * u, rw - 2 * u},
            {S.Zc + 2.25 * u, rw - 2 * u},
            {S.Ze, rw - 2.5 * u},
            {S.Ze, 0},
            {10 * u, 0}},
           blue, steel, "");
  });
  InPushedMatrix([&] {
    // The short end carries no gear; its length follows the wheel radius r24.
    Turned({{-10 * u, 0},
            {-10 * u, rw - u},
            {-10 * u - r24, rw - u},
            {-10 * u - r24, rw - 2 * u},
            {-14.5 * u - r24, rw - 2 * u},
            {-15 * u - r24, rw - 2.5 * u},
            {-15 * u - r24, 0},
            {-10 * u, 0}},
           blue, steel, "ccw");
  });
  AtZ(S.Zc, [&] {
    DrawGearWheel(10, 1, FadedColor(Blue, Pass), CouplingTeeth, 18 * u, 0, rw - 2 * u, 0.75 * u, 4.5 * u, 0,
                  FadedColor(Cyan, Pass), "", "Kupplung");
  });
}

// Internal teeth (rim outside the pitch circle), wide enough for the tilted coupling gear.
void Sleeve(int Pass, const TSimpleWormDiffSizes& S) {
  const double u = S.U;
  // Tilted by 15°, a disc of radius 18u reaches 18u * sin 15° to either side along the main axis.
  // Twice that plus the gear's own 4.5u gives a width of about 13.8u.
  DrawGearWheel(10, 1, FadedColor(Red, Pass), CouplingTeeth, 18 * u, 0, 22.5 * u, 0.375 * u,
                2 * 18 * u * SinTilt + 4.5 * u, 0, FadedColor(Purple, Pass), "", "Kupplung");
}

void Build(const TSimpleWormDiffSizes& S, std::uint8_t FirstPass) {
  // The names must exist before a list can be compiled under them.
  Block.Generate(SimpleWormDiffListCount);
  StartModelBuild();
  const auto list = [&](int List, auto Parts) {
    CompilePushedList(Block, List, FirstPass, [&](int pass) { Parts(pass, S); });
  };
  list(SimpleWormDiffWheel, Wheel);
  list(SimpleWormDiffWorm, Worm);
  list(SimpleWormDiffSleeve, Sleeve);
  // Wheel radius, one worm diameter and 6u to spare, about 29.7u. It serves for y as well because
  // the set circles the main axis, z.
  const double x = S.R24 + 2 * S.Rw + 6 * S.U;
  const double z = S.Ze + 6 * S.U;
  SetModelBox({x, x, z}, {-x, -x, -z});
}

}  // namespace

TSimpleWormDiffSizes SimpleWormDiffSizes(double Scale) {
  TSimpleWormDiffSizes s;
  const double u = s.U = Scale / 50.0;
  // In units of u, Rw is 1 / cos 80° = 5.76 and R24 is 12 / cos 10° = 12.19, which makes D 17.94.
  s.Rw = 0.5 * u * WormStarts / std::cos(WormHelix);
  s.R24 = 0.5 * u * WheelTeeth / std::cos(WheelHelix);
  s.D = s.R24 + s.Rw;
  // D, Zc and the stretch of main axis up to the coupling form a right triangle with the angle
  // Tilt at the coupling. So Zc = 17.94u / tan 15° = 66.97u along the worm is where its axis meets
  // the main axis.
  s.Zc = s.D / std::tan(DegToRad(Tilt));
  s.Ze = s.Zc + 0.5 * 4.5 * u + 0.5 * u;
  s.RimR = s.R24 - 2.5 * u;
  return s;
}

TSimpleWormDiffAngles SimpleWormDiffAngles(int Mode, double Time) {
  const int m = GearboxModeIndex(Mode, SimpleWormDiffModeCount);
  TSimpleWormDiffAngles a;
  a.Carrier = m == 2 ? 0.0 : CarrierDegreesPerTime * Time;
  // The split between the outputs drifts slowly; their mean stays the carrier's.
  a.OutputA = -0.5 * (1 + std::cos(0.1 * Time)) * a.Carrier;
  // A differential keeps the mean of its outputs equal to the carrier. At Time 1 the carrier is at
  // 36°, OutputA at -35.9° and OutputB at 107.9°, whose mean is 36° again.
  a.OutputB = 2 * a.Carrier - a.OutputA;
  return a;
}

TPose SimpleWormDiffPose(int Mode, double Time, double Swing, double Scale) {
  const int m = GearboxModeIndex(Mode, SimpleWormDiffModeCount);
  const TSimpleWormDiffSizes s = SimpleWormDiffSizes(Scale);
  const TSimpleWormDiffAngles a = SimpleWormDiffAngles(m, Time);
  const bool apart = m == 2;
  // Outside mode 2 the stages stay 0, so the swing has no effect there.
  const TSwingStages w = apart ? SwingStages(Swing) : TSwingStages{};
  const double O = a.Carrier;
  const double P = a.OutputA;
  const double Q = a.OutputB;
  // In the carrier's frame the wheel makes 2 / 24 = 1/12 of a worm's turn; the cast prevents an
  // integer division that would give 0.
  constexpr double ratio = static_cast<double>(WormStarts) / WheelTeeth;
  TPose pose;
  // The wheel's axis is radial and turns with the carrier; in the assembly it turns back up to
  // half a tooth.
  pose.push_back(Placed(SimpleWormDiffWheel, {Turn(90, 1, 0, 0), Turn(O, 0, 1, 0), Turn(Tilt, 0, 0, 1)},
                        (O - Q) * ratio - w.Stage2 * 180 / WheelTeeth));
  // The worms move off the wheel turning a quarter about their axes, then swing out.
  std::vector<TTransformStep> b{Turn(O, 0, 0, 1), Turn(-Tilt, 0, 1, 0), Move(s.D, 0, 0)};
  // Appended after the move by D, these steps act in the worm's own frame. The first takes it up
  // to 0.3 * Ze, about 20.9u, further out.
  if (apart)
    b.insert(b.end(), {Move(0.3 * w.Stage1 * s.Ze, 0, 0), Turn(-90 * w.Stage1, 0, 0, 0.1), Turn(90 * w.Stage2, 0, 1, 0)});
  // Spin relative to the carrier. Together with the carrier's O it makes 2O - P + 90 = Q + 90, so
  // this worm keeps step with the sleeve turned by Q; the 90° is six whole coupling teeth and does
  // not disturb the mesh.
  pose.push_back(Placed(SimpleWormDiffWorm, std::move(b), O - P + 90));
  // The half turn about x points the coupling end towards -z, and -D puts the worm on the wheel's
  // other side.
  std::vector<TTransformStep> c{Turn(O, 0, 0, 1), Turn(-Tilt, 0, 1, 0), Turn(180, 1, 0, 0), Move(-s.D, 0, 0)};
  if (apart)
    c.insert(c.end(), {Move(-0.3 * w.Stage1 * s.Ze, 0, 0), Turn(90 * w.Stage1, 0, 0, 1), Turn(90 * w.Stage2, 0, 1, 0)});
  // The half turn reverses the sense of rotation, hence the signs: seen along the main axis this
  // worm turns by 2O - Q + 90 = P + 90.
  pose.push_back(Placed(SimpleWormDiffWorm, std::move(c), -90 - (O - Q)));
  if (m != 0) return pose;
  // The hypotenuse of the triangle behind Zc: the couplings sit about 69.3u from the centre on the
  // main axis.
  const double z = s.D / SinTilt;
  // The half turn about x comes first, so a move by -z lands at +z, beside the first worm's
  // coupling. It also reverses the turning sense, which is why Q is subtracted.
  pose.push_back(Placed(SimpleWormDiffSleeve, {Turn(180, 1, 0, 0), Move(0, 0, -z)}, SleevePhase - Q));
  pose.push_back(Placed(SimpleWormDiffSleeve, {Turn(180, 1, 0, 0), Move(0, 0, z)}, SleevePhase - P));
  return pose;
}

void DrawGearboxSimpleWormDiff(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                               double Swing) {
  GearboxModeCount = SimpleWormDiffModeCount;
  const int m = GearboxModeIndex(Mode, SimpleWormDiffModeCount);
  Caption = GearboxCaption(Title, ModeNames[m]);
  // Called on each draw, not just for a build, because it also announces the hidden-line support.
  const std::uint8_t firstPass = ModelFirstPass();
  if (BuildState == BuildStateCompile) {
    BuildState = BuildStateBuilt;
    Build(SimpleWormDiffSizes(Scale), firstPass);
  }
  DrawPose(Block, SimpleWormDiffPose(m, Time, Swing, Scale));
  // Deleting comes after DrawPose, so the call that ends the lists still shows the model.
  if (BuildState == BuildStateDelete) Block.Delete();
}

const TListBlock& SimpleWormDiffLists() { return Block; }

}  // namespace tavrix
