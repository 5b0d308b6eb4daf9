// The automatic transmission: six lists, module u = Scale/30, every bevel gear 6u wide; the
// differentials' factor k = (24/35)·(13/24) = 13/35 ties the side gears to the carrier.
#include "models3d/BMC.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "engine3d/BevelWheels.h"
#include "engine3d/LatheBodies.h"
#include "foundation/Numeric.h"
#include "foundation/jvColor.h"
#include "foundation/jvMath.h"
#include "engine3d/drawOpenGL.h"
#include "models3d/ModelColours.h"

namespace tavrix {

namespace {

using namespace model_colours;

// Animates a bevel-gear transmission in five drive modes and an exploded view. BMCDrive turns Time
// into the input angle E and the carrier angle F, and BMCPose derives the gear angles from those
// two; the lists themselves are compiled once by Build. The builders pass measured gear faces to
// one another through Ends, so the order of compiling matters. Labels are drawn after the lists,
// from the same pose.
constexpr double K = 13.0 / 35;  // (zA/zP)·(zQ/zG)

constexpr TModeName Title{"BMC-Automatikgetriebe", "BMC automatic transmission"};
constexpr std::array<TModeName, BMCModeCount> ModeNames{{
    {"1. Gang", "First gear"},
    {"2. Gang", "Second gear"},
    {"3. Gang", "Third gear"},
    {"4. Gang", "Fourth gear"},
    {"Rückwärtsgang", "Reverse gear"},
    {"Montage", "Assembly"},
}};
static_assert(ModeNames.size() == BMCModeCount);

// The carrier's angle as a share of E, by mode: held, D held, B held, locked, held, assembly.
constexpr std::array<double, BMCModeCount> CarrierShare{0, K / (K + 1), 0.5, 1, 0, 0};
static_assert(CarrierShare.size() == BMCModeCount);

TListBlock Block;

// End faces of the four gear shapes, as the generator gives them.
struct TEnds {
  double Z1a = 0, Z2a = 0, Z1b = 0, Z2b = 0, Z1g = 0, Z2g = 0, Z1d = 0, Z2d = 0;
};
// Filled by Bevel while the lists compile, so a value may be read only after its gear is built.
// Gears A and B write the a pair, G and D the g pair; b is the large planet's and d the small
// one's.
TEnds Ends;

struct TBMCSizes {
  double U, L;
  double DeltaA, DeltaP, DeltaG, DeltaQ;  // cone angles, radians
};

// Pitch radii come from teeth·u/2: 24, 35 and 13 teeth give 12u, 17.5u and 6.5u. Swapping the
// arguments within a meshing pair makes its two cone angles add up to 90°, as axes at right angles
// require.
TBMCSizes Sizes(double Scale) {
  const double u = Scale / 30;
  return {u, 35 * u, VectorAngle(12 * u, 17.5 * u), VectorAngle(17.5 * u, 12 * u), VectorAngle(12 * u, 6.5 * u),
          VectorAngle(6.5 * u, 12 * u)};
}

// Toe and Heel are outputs: the generator reports the gear's end faces there, and the callers pass
// members of Ends.
void Bevel(int Pass, const TBMCSizes& S, double& Toe, double& Heel, TColor Colour, TColor Marker, int Teeth,
           double Cone, double Rim, double Depth) {
  DrawBevelGear(Toe, Heel, FadedColor(Colour, Pass), Teeth, Teeth * S.U / 2, Cone, Rim, S.U, 6 * S.U, 0, Depth, Depth,
                FadedColor(Marker, Pass), "", "");
}

// A collared hub from the gear's heel to Z, bore B, outer radius O.
void Hub(int Pass, const TBMCSizes& S, double Z, double B, double O, int Facets, double Angle, TColor Colour,
         TColor Stripe) {
  const double h = 0.5 * S.U;
  const double z = Ends.Z2a;
  // The outline is closed by repeating its first point. For gear A (O = 6u) it flares to 6.5u at
  // the heel and is bevelled to 5.5u at the far end.
  DrawLathe({{z, B}, {z, O + 0.5 * S.U}, {z + h, O}, {Z - h, O}, {Z, O - 0.5 * S.U}, {Z, B}, {z, B}}, Facets, Angle,
            FadedColor(Colour, Pass), FadedColor(Stripe, Pass), "");
}

void Build(const TBMCSizes& S, std::uint8_t FirstPass) {
  const double u = S.U;
  const double L = S.L;
  const TColor copper = Copper;
  const TColor steel = SteelBlue;
  const TColor lavender = Lavender;
  Block.Generate(BMCListCount);
  StartModelBuild();
  // The sleeve of the large planet reaches to the small planet's heel: the small one comes first.
  CompileList(Block, BMCGearA, FirstPass, [&](int pass) {
    AtZ(0, [&] {
      Bevel(pass, S, Ends.Z1a, Ends.Z2a, Yellow, copper, 24, S.DeltaA, 2 * u, -1);
      Hub(pass, S, 0.8 * L, 2 * u, 6 * u, 48, -Pi / 48, Yellow, copper);
    });
  });
  CompileList(Block, BMCGearB, FirstPass, [&](int pass) {
    AtZ(0, [&] {
      Bevel(pass, S, Ends.Z1a, Ends.Z2a, Blue, Cyan, 24, S.DeltaA, 7 * u, -1);
      Hub(pass, S, 0.8 * L, 7 * u, 9 * u, 60, -Pi / 24, Blue, Cyan);
    });
  });
  CompileList(Block, BMCSmallPlanet, FirstPass, [&](int pass) {
    AtZ(0, [&] { Bevel(pass, S, Ends.Z1d, Ends.Z2d, steel, lavender, 13, S.DeltaQ, 2 * u, -1); });
  });
  CompileList(Block, BMCLargePlanet, FirstPass, [&](int pass) {
    AtZ(0, [&] {
      Bevel(pass, S, Ends.Z1b, Ends.Z2b, lavender, steel, 35, S.DeltaP, 11.5 * u, 4 * u);
      // Declared after the gear is drawn, so that only the sleeve below becomes see-through.
      const TSeeThrough seeThrough(0.5);
      // The one percent keeps the sleeve off the small planet's heel and the 11.5u rim, where
      // coinciding surfaces would flicker.
      const double z = 1.01 * Ends.Z2d;
      const double r = 1.01 * 11.5 * u;
      DrawLathe({{z, r}, {Ends.Z2b, r}, {Ends.Z2b, 2 * u}, {z, 2 * u}, {z, r}}, 35, -Pi / 35, FadedColor(steel, pass),
                FadedColor(lavender, pass), "");
    });
  });
  CompileList(Block, BMCGearG, FirstPass, [&](int pass) {
    AtZ(0, [&] {
      Bevel(pass, S, Ends.Z1g, Ends.Z2g, Red, Purple, 24, S.DeltaG, 3 * u, -1);
      // Gear A's toe, known because A was compiled first. The shaft's 2u journal reaches 2u beyond
      // it, into A's bore of the same radius.
      const double a = Ends.Z1a;
      const double g = Ends.Z1g;
      const double h = 0.5 * u;
      // This outline runs from high z to low, the reverse of the one in Hub, hence the "ccw"
      // option.
      DrawLathe({{a + 2 * u, 0}, {a + 2 * u, 1.5 * u}, {a + 1.5 * u, 2 * u}, {a, 2 * u}, {a, 2.75 * u},
                 {a - 0.25 * u, 3 * u}, {g, 3 * u}, {g, 4 * u}, {g - 0.5 * u, 4 * u}, {g - u, 3.5 * u}, {g - u, 3 * u},
                 {-L + h, 3 * u}, {-L, 2.5 * u}, {-L, 0}, {a + 2 * u, 0}},
                30, -Pi / 24, FadedColor(Red, pass), FadedColor(Purple, pass), "ccw");
    });
  });
  CompileList(Block, BMCGearD, FirstPass, [&](int pass) {
    AtZ(0, [&] {
      Bevel(pass, S, Ends.Z1g, Ends.Z2g, Navy, Teal, 24, S.DeltaG, 4 * u, -1);
      const double z = Ends.Z2g;
      const double h = 0.5 * u;
      // G, D and B nest on one side: G's 3u shaft passes through D's 4u bore, and D's 6u hub
      // through B's 7u bore. They end at L, 0.9·L and 0.8·L, so each inner one sticks out 3.5u
      // further; keep radii and lengths in step.
      DrawLathe({{z, 4 * u}, {z, 6.5 * u}, {z + h, 6 * u}, {0.9 * L - h, 6 * u}, {0.9 * L, 5.5 * u}, {0.9 * L, 4 * u},
                 {z, 4 * u}},
                60, -Pi / 24, FadedColor(Navy, pass), FadedColor(Teal, pass), "");
    });
  });
  // The planets point outwards, so the large planet's heel bounds x and y. Gear A's heel bounds z,
  // mirrored for the flipped B; the hubs beyond it are not counted.
  SetModelBox({Ends.Z2b, Ends.Z2b, Ends.Z2a}, {-Ends.Z2b, -Ends.Z2b, -Ends.Z2a});
  InitialViewAngles = {0, 60, 0};
}

// The member's frame as DrawPose sets it, for a label drawn after the lists.
void Enter(const TPlacement& P) {
  GlApi& gl = Gl();
  gl.Translatef(static_cast<float>(P.At.X), static_cast<float>(P.At.Y), static_cast<float>(P.At.Z));
  // The steps must be issued in order and before the member's own turn, since each GL call acts in
  // the frame left by the previous ones. The caller saves and restores the matrix.
  for (const TTransformStep& s : P.Steps) {
    if (s.Kind == TStepKind::Move)
      gl.Translatef(static_cast<float>(s.V.X), static_cast<float>(s.V.Y), static_cast<float>(s.V.Z));
    else
      gl.Rotatef(static_cast<float>(s.Angle), static_cast<float>(s.V.X), static_cast<float>(s.V.Y),
                 static_cast<float>(s.V.Z));
  }
  gl.Rotatef(static_cast<float>(P.Angle), static_cast<float>(P.Axis.X), static_cast<float>(P.Axis.Y),
             static_cast<float>(P.Axis.Z));
}

// Uses the first placement of the list and then returns; without a match nothing is drawn. At is
// in the member's own frame, so the text travels round with it.
void Label(const TPose& Pose, int List, const Vec3D& At, TColor Colour, std::string_view German,
           std::string_view English) {
  for (const TPlacement& p : Pose) {
    if (p.List != List) continue;
    GlApi& gl = Gl();
    gl.PushMatrix();
    Enter(p);
    RecColor(Colour);
    GLTextCentredAt(At, LangText(German, English));
    gl.PopMatrix();
    return;
  }
}

// Expects a mode already brought into range. The output label moves from G to D in reverse, and
// assembly gets none.
void Labels(int Mode, const TPose& Pose, double Scale) {
  const double u = Scale / 30;
  const double L = 35 * u;
  if (Mode != BMCAssemblyMode) Label(Pose, BMCGearA, {8 * u, 0, 0.8 * L}, Copper, "Antrieb", "Input");
  if (Mode <= 3) Label(Pose, BMCGearG, {5 * u, 0, -L}, Red, "Abtrieb", "Output");
  if (Mode == 4) Label(Pose, BMCGearD, {8 * u, 0, 0.9 * L}, Navy, "Abtrieb", "Output");
}

}  // namespace

TBMCDrive BMCDrive(int Mode, double Time) {
  const int m = GearboxModeIndex(Mode, BMCModeCount);
  const double e = m == BMCAssemblyMode ? 0.0 : 72.0 * Time;
  return {e, CarrierShare[m] * e};
}

// Input turns per output turn, equal to E/H from BMCPose in the forward gears. Third gear: H = (K
// + 1)/2·E = 24/35·E, hence 35/24. Reverse takes D, whose I = K·E is measured in a flipped frame,
// hence the minus sign. Assembly returns 0, having no ratio.
double BMCRatio(int Mode) {
  switch (GearboxModeIndex(Mode, BMCModeCount)) {
    case 0: return 1 / K;
    case 1: return (K + 1) / (2 * K);
    case 2: return 35.0 / 24;
    case 3: return 1;
    case 4: return -1 / K;
    default: return 0;
  }
}

TPose BMCPose(int Mode, double Time, double Swing, double Scale) {
  const int m = GearboxModeIndex(Mode, BMCModeCount);
  const auto [E, F] = BMCDrive(m, Time);
  const TSwingStages w = SwingStages(Swing);
  const bool exploded = m == BMCAssemblyMode;
  const double L = 35 * Scale / 30;
  const double s1 = exploded ? w.Stage1 : 0.0;
  const double s2 = exploded ? w.Stage2 : 0.0;
  const double H = K * (E - F) + F;
  const double I = K * (E - F) - F;
  // Used for both planet sizes, so a large and a small planet on the same arm turn together.
  const double spin = -(24.0 / 35) * (E - F);
  const Vec3D z{0, 0, 1};
  const auto shift = [&](double By) { return TTransformStep{TStepKind::Move, {0, 0, By}}; };
  // Comes before the shift in B's and D's steps, so a positive shift moves them towards negative
  // z, away from A.
  const TTransformStep flip{TStepKind::Turn, {0, 1, 0}, 180};
  TPose pose;
  pose.push_back({BMCGearA, {}, E, z, false, -1, 0, 0, {shift(0.7 * s1 * L)}});
  // 180/24 = 7.5° is half a tooth pitch of the 24 teeth.
  pose.push_back({BMCGearB, {}, 180.0 / 24 + 180 + (E - 2 * F), z, false, -1, 0, 0, {flip, shift(0.9 * s1 * L)}});
  pose.push_back({BMCGearG, {}, H, z, false, -1, 0, 0, {shift(0.5 * s2 * L)}});
  pose.push_back({BMCGearD, {}, 180.0 / 24 + 180 + I, z, false, -1, 0, 0, {flip, shift(0.4 * s2 * L)}});
  // The planets' own axes point radially outwards from the carrier.
  for (const bool large : {false, true}) {
    for (int j = 0; j < 3; ++j) {
      // The first stage moves both planets out by the same amount; the second draws the small one
      // back by 0.2·L, out of the large one's sleeve.
      const double out = large ? 0.3 * s1 * L : 0.3 * s1 * L - 0.2 * s2 * L;
      pose.push_back({large ? BMCLargePlanet : BMCSmallPlanet, {}, spin, z, large, -1, 0, 0,
                      {{TStepKind::Turn, z, F + j * 120.0}, {TStepKind::Turn, {0, 1, 0}, 90}, shift(out)}});
    }
  }
  // Brings the angles into −180° to 180°, for example 270° to −90°, so they stay small as Time
  // grows before they become floats.
  for (TPlacement& p : pose) p.Angle = std::remainder(p.Angle, 360.0);
  return pose;
}

void DrawGearboxBMC(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                    double Swing) {
  GearboxModeCount = BMCModeCount;
  const int m = GearboxModeIndex(Mode, BMCModeCount);
  Caption = GearboxCaption(Title, ModeNames[m]);
  // Assembly is left out because its ratio of 0 means nothing; first gear shows 35/13, about
  // 2.692.
  if (m != BMCAssemblyMode) Caption += "  i = " + Str(BMCRatio(m), 3, 3);
  const std::uint8_t firstPass = ModelFirstPass();
  if (BuildState == BuildStateCompile) {
    BuildState = BuildStateBuilt;
    Build(Sizes(Scale), firstPass);
  }
  // One pose serves both the lists and the labels, which keeps the text on its gear.
  const TPose pose = BMCPose(m, Time, Swing, Scale);
  DrawPose(Block, pose);
  // Without live lists the labels would hang in empty space.
  if (Block.Alive()) Labels(m, pose, Scale);
  if (BuildState == BuildStateDelete) Block.Delete();
}

const TListBlock& BMCLists() { return Block; }

}  // namespace tavrix
