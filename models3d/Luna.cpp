// The lunar-cycle gear train: eight lists, module 0.75u for every wheel whatever its pitch radius
// (so pitch radii are z·u/2), u = Scale/70; the input angle α = 3.6·Time drives both trains.
#include "models3d/Luna.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "engine3d/BevelWheels.h"
#include "engine3d/LatheBodies.h"
#include "engine3d/PartParams.h"
#include "engine3d/ToothedWheels.h"
#include "foundation/Numeric.h"
#include "foundation/jvColor.h"
#include "foundation/jvMath.h"
#include "engine3d/drawOpenGL.h"
#include "models3d/ModelColours.h"

namespace tavrix {

namespace {

using namespace model_colours;

// Draws two gear trains of different ratio that start on one shaft and meet in a bevel
// differential, whose carrier turns at the mean of both, and puts the resulting ratio in the
// caption. LunaSizes and LunaPhases give the geometry; Build fixes the tooth phases inside the
// lists, while LunaPose adds the running angles from Time, so a change to one side has to suit the
// other. Between frames the unit keeps its lists and RatioText but no angles. The lists have to be
// built with the Scale that later frames pass.
constexpr TModeName Title{"Getriebe zur Darstellung der mittleren Mondumlaufzeit",
                          "Planetary gear to display the lunar cycle"};

// Train 1 (80/6 · 50/6) and train 2 (71/25 · 79/32) from the main shaft to the bevel gears.
constexpr double R1 = (80.0 / 6) * (50.0 / 6);
// R1 ≈ 111.11 and R2 = 7.01125, with a mean of 59.0612. Each train has two external meshes, so its
// last wheel turns the same way as the main shaft and both ratios are positive.
constexpr double R2 = (71.0 / 25) * (79.0 / 32);

TListBlock Block;
std::string RatioText;

// The angle opposite S0 in the triangle of sides S0, S1, S2, radians.
double TriangleAngle(double S0, double S1, double S2) {
  // Law of cosines. The sides have to form a triangle, or acos gets an argument outside −1 … 1 and
  // returns NaN. Theta1 has the sides 55.5u, 48u and 71u: 4264.75 / 6816 ≈ 0.626, about 51.3°.
  return std::acos((S1 * S1 + S2 * S2 - S0 * S0) / (2 * S1 * S2));
}

// Gear counts from 1 to 10, as z1 … z10 do; other numbers would index outside the table. Gear 1
// gives 0.5·80·u = 40u.
double Pitch(int Gear, double U) { return 0.5 * LunaTeeth[Gear - 1] * U; }
double Bore(int Gear, double U) {
  // A 1 marks a bore of 2u. Gears 1 and 5 sit on the main shaft, 8, 9 and 10 on the carrier, and
  // the lathe profiles below are 2u in radius at those places, so both have to change together.
  constexpr std::array<int, 10> wide{1, 0, 0, 0, 1, 0, 0, 1, 1, 1};
  return wide[Gear - 1] ? 2 * U : U;
}

// The end faces of a bevel gear with the default body depth (2.5 modules).
void BevelEnds(double Pitch, double Cone, double Module, double Face, double& Toe, double& Heel) {
  const double z = Pitch / SafeTan(Cone) + 2.5 * Module * std::sin(Cone);
  // The cone distance is Pitch / sin(Cone), so k is half the face width as a share of it. Toe and
  // heel lie that share before and behind the middle plane z, measured from the cone's apex at 0.
  const double k = Face * std::sin(Cone) / (2 * Pitch);
  Toe = z * (1 - k);
  Heel = z * (1 + k);
}

// Hub and four spokes from the hub to the rim; the fields common to all wheels once, the rim,
// bore and colour per wheel.
void Spokes(int Pass, double U, double Rim, double BoreRadius, TColor Colour) {
  // SpokesData is shared state for the DrawGearWheel call with the option "Spokes", so it has to
  // be filled before each such call.
  SpokesData.Count = 4;
  SpokesData.Facets = 60;
  SpokesData.HubRadius = 5 * U;
  SpokesData.InnerWidthFactor = Pi / 6;
  SpokesData.OuterWidthFactor = -Pi / 10;
  SpokesData.StartAngle = Pi / SpokesData.Count;
  SpokesData.Thickness = 3 * U;
  SpokesData.HubWidth = 3 * U;
  SpokesData.OuterRadius = Rim;
  SpokesData.BoreRadius = BoreRadius;
  SpokesData.Color = FadedColor(Colour, Pass);
}

// A spur wheel of module 0.75u; the wide wheels with spokes, the pinions solid.
void Spur(int Pass, double U, int Gear, TColor Colour, TColor Marker) {
  const double r = Pitch(Gear, U);
  // Odd numbers are the driving wheels, even ones the pinions. This holds for gears 1 to 8; the
  // bevel gears 9 and 10 are drawn by other calls.
  const bool wheel = Gear % 2 == 1;
  // A spoked wheel keeps a ring 4u deep below its pitch circle, 36u for gear 1, and the spokes
  // bridge from there to the hub; a pinion is solid down to its bore.
  const double rim = wheel ? r - 4 * U : Bore(Gear, U);
  if (wheel) Spokes(Pass, U, rim, Bore(Gear, U), Colour);
  DrawGearWheel(1, 1, FadedColor(Colour, Pass), LunaTeeth[Gear - 1], r, 0, rim, 0.75 * U, (wheel ? 3 : 7) * U, 0,
                FadedColor(Marker, Pass), "", wheel ? "Spokes" : "");
}

void Bevel9(int Pass, TLunaSizes& S) {
  const double u = S.U;
  // Toe and heel go in as modifiable fields of the one S that Build later hands to Carrier, so
  // whatever the generator leaves in them also shapes the carrier's journals.
  DrawBevelGear(S.ToeZ9, S.HeelZ9, FadedColor(Blue, Pass), 33, Pitch(9, u), S.Delta9, Bore(9, u), 0.75 * u, 7 * u, 0,
                -1, -1, FadedColor(Cyan, Pass), "", "");
}

void Turned(double Degrees, const auto& Part) {
  GlApi& gl = Gl();
  gl.PushMatrix();
  gl.Rotatef(static_cast<float>(Degrees), 0, 0, 1);
  Part();
  gl.PopMatrix();
}

void MainShaft(int Pass, const TLunaSizes& S) {
  const double u = S.U;
  const double l1 = S.L1;
  const double l2 = S.L2;
  // Drawn in wheel 1's plane, so z = 0 is that wheel and 2·l1 is wheel 5. The 3u thick part stops
  // 1.5u short of both planes, where the faces of the 3u wide wheels begin, and so forms their
  // shoulders.
  DrawLathe({{l1 - l2, 0}, {l1 - l2, 1.5 * u}, {l1 - l2 + 0.5 * u, 2 * u}, {1.5 * u, 2 * u}, {1.5 * u, 3 * u},
             {2 * l1 - 1.5 * u, 3 * u}, {2 * l1 - 1.5 * u, 2 * u}, {l1 + l2 - 0.5 * u, 2 * u}, {l1 + l2, 1.5 * u},
             {l1 + l2, 0}, {l1 - l2, 0}},
            30, 0, FadedColor(Copper, Pass), FadedColor(Yellow, Pass), "");
}

void Carrier(int Pass, const TLunaSizes& S) {
  const double u = S.U;
  const TColor purple = FadedColor(Purple, Pass);
  const TColor red = FadedColor(Red, Pass);
  GlApi& gl = Gl();
  gl.PushMatrix();
  gl.Rotatef(90, 0, 0, 1);
  // The 2u journals from toe to heel carry the two bevel gears, with the 3u shoulder between their
  // toes. The +z end runs on to L2 because pinion 8 sits there too.
  DrawLathe({{-S.HeelZ9, 0}, {-S.HeelZ9, 1.5 * u}, {-S.HeelZ9 + 0.5 * u, 2 * u}, {-S.ToeZ9, 2 * u}, {-S.ToeZ9, 3 * u},
             {S.ToeZ9, 3 * u}, {S.ToeZ9, 2 * u}, {S.L2 - 0.5 * u, 2 * u}, {S.L2, 1.5 * u}, {S.L2, 0}, {-S.HeelZ9, 0}},
            30, 0, purple, red, "");
  gl.PopMatrix();
  gl.PushMatrix();
  // Turning about y lays the pin along x, as the pose does with the bevel pinion. Its collar ends
  // at the pinion's toe and its tip stands u beyond the heel.
  gl.Rotatef(90, 0, 1, 0);
  gl.Rotatef(90, 0, 0, 1);
  DrawLathe({{0, 0}, {0, 2.5 * u}, {S.ToeZ10, 2.5 * u}, {S.ToeZ10, 2 * u}, {S.HeelZ10, 2 * u}, {S.HeelZ10 + u, 1.5 * u},
             {S.HeelZ10 + u, 0}, {0, 0}},
            30, 0, purple, red, "");
  gl.PopMatrix();
}

void Build(TLunaSizes& S, std::uint8_t FirstPass) {
  const double u = S.U;
  const TLunaPhases ph = LunaPhases(S);
  const TColor copper = Copper;
  Block.Generate(LunaListCount);
  StartModelBuild();
  CompileList(Block, LunaWheel1, FirstPass, [&](int pass) {
    AtZ(-S.L1, [&] {
      Spur(pass, u, 1, Yellow, copper);
      MainShaft(pass, S);
    });
  });
  CompileList(Block, LunaPinion2Wheel3, FirstPass, [&](int pass) {
    AtZ(-S.L1, [&] {
      Spur(pass, u, 2, Navy, Teal);
      // 5u is half of the pinion's 7u face plus half of the wheel's 3u, so the two wheels touch
      // face to face.
      AtZ(-5 * u, [&] { Spur(pass, u, 3, Navy, Teal); });
    });
  });
  CompileList(Block, LunaPinion4Bevel, FirstPass, [&](int pass) {
    AtZ(-S.L1 - 5 * u, [&] { Turned(ph.Pinion4, [&] { Spur(pass, u, 4, Teal, Navy); }); });
    GlApi& gl = Gl();
    gl.PushMatrix();
    // The half turn about x moves the gear from +z to −z with its apex still at the origin, so
    // both 33-tooth gears face the pinion between them.
    gl.Rotatef(180, 1, 0, 0);
    Bevel9(pass, S);
    gl.PopMatrix();
  });
  CompileList(Block, LunaWheel5, FirstPass, [&](int pass) {
    AtZ(S.L1, [&] { Turned(ph.Wheel5, [&] { Spur(pass, u, 5, Yellow, copper); }); });
  });
  CompileList(Block, LunaPinion6Wheel7, FirstPass, [&](int pass) {
    AtZ(S.L1, [&] {
      Spur(pass, u, 6, Navy, Teal);
      AtZ(5 * u, [&] { Turned(ph.Wheel7, [&] { Spur(pass, u, 7, Navy, Teal); }); });
    });
  });
  CompileList(Block, LunaPinion8Bevel, FirstPass, [&](int pass) {
    AtZ(S.L1 + 5 * u, [&] { Turned(ph.Pinion8, [&] { Spur(pass, u, 8, Teal, Navy); }); });
    AtZ(0, [&] { Bevel9(pass, S); });
  });
  CompileList(Block, LunaBevelPinion, FirstPass, [&](int pass) {
    AtZ(0, [&] {
      DrawBevelGear(S.ToeZ10, S.HeelZ10, FadedColor(Red, pass), 18, Pitch(10, u), S.Delta10, Bore(10, u), 0.75 * u,
                    7 * u, 0, -1, -1, FadedColor(Purple, pass), "", "");
    });
  });
  CompileList(Block, LunaCarrier, FirstPass, [&](int pass) { Carrier(pass, S); });
  // Two opposite corners. The lowest point is under wheel 7, whose axis lies 48u·sin 51.3° ≈ 37.4u
  // below the main axis: −37.4u − 39.5u ≈ −76.9u.
  SetModelBox({-Pitch(1, u), Pitch(1, u), -S.L2},
              {S.A12 + S.A34 + S.HeelZ10, -S.A56 * std::sin(S.Theta1) - Pitch(7, u), S.L2});
}

}  // namespace

TLunaSizes LunaSizes(double Scale) {
  TLunaSizes s;
  const double u = Scale / 70.0;
  s.U = u;
  s.A12 = Pitch(1, u) + Pitch(2, u);
  s.A34 = Pitch(3, u) + Pitch(4, u);
  s.A56 = Pitch(5, u) + Pitch(6, u);
  s.A78 = Pitch(7, u) + Pitch(8, u);
  s.Theta1 = TriangleAngle(s.A78, s.A56, s.A12 + s.A34);
  s.Theta2 = TriangleAngle(s.A56, s.A78, s.A12 + s.A34);
  s.Delta9 = VectorAngle(Pitch(9, u), Pitch(10, u));
  s.Delta10 = VectorAngle(Pitch(10, u), Pitch(9, u));
  BevelEnds(Pitch(9, u), s.Delta9, 0.75 * u, 7 * u, s.ToeZ9, s.HeelZ9);
  BevelEnds(Pitch(10, u), s.Delta10, 0.75 * u, 7 * u, s.ToeZ10, s.HeelZ10);
  // Pinion 8 is centred 5u beyond this plane and 7u wide, so its inner face lies at L1 + 1.5u,
  // right against the heel of the bevel gear.
  s.L1 = s.HeelZ9 - 1.5 * u;
  s.L2 = s.HeelZ9 + 16 * u;
  return s;
}

TLunaPhases LunaPhases(const TLunaSizes& S) {
  TLunaPhases p;
  // Half a pitch of 60° turns a gap towards wheel 3. Six teeth would otherwise put a tooth at
  // 180°, where that wheel's tooth stands.
  p.Pinion4 = 180.0 / 6;
  // Points a tooth at pinion 6, whose axis lies at −Theta1. The pinion needs no turn: with 25
  // teeth, 180° is 12.5 pitches, which is a gap.
  p.Wheel5 = -S.Theta1 * DegPerRad;
  // The list is itself turned by −Theta1 in the pose, and the line to axis 3 runs at +Theta2, so
  // inside the list that line lies at the sum, about 93.7°.
  p.Wheel7 = (S.Theta1 + S.Theta2) * DegPerRad;
  // Axis 4 is seen from here at 180° + Theta2. 180° is 16 whole pitches, so half a pitch of 5.625°
  // on top of Theta2 brings a gap there.
  p.Pinion8 = 180.0 / 32 + S.Theta2 * DegPerRad;
  return p;
}

TPose LunaPose(double Time, double Scale) {
  const TLunaSizes s = LunaSizes(Scale);
  // 100 units of Time are one turn of the main shaft.
  const double alpha = 3.6 * Time;
  const double beta = alpha * R2;
  const double gamma = 0.5 * (R1 + R2) * alpha;
  const double x3 = s.A12 + s.A34;
  const double theta1 = s.Theta1 * DegPerRad;
  const Vec3D z{0, 0, 1};
  TPose pose;
  pose.push_back({LunaWheel1, {}, 180.0 / 80 + alpha});
  pose.push_back({LunaPinion2Wheel3, {s.A12, 0, 0}, -alpha * 80 / 6});
  pose.push_back({LunaPinion4Bevel, {x3, 0, 0}, alpha * R1});
  pose.push_back({LunaWheel5, {}, alpha});
  TPlacement p6{LunaPinion6Wheel7, {}, -alpha * 71 / 25};
  p6.Steps = {{TStepKind::Turn, z, -theta1}, {TStepKind::Move, {s.A56, 0, 0}}};
  pose.push_back(p6);
  pose.push_back({LunaPinion8Bevel, {x3, 0, 0}, beta});
  // The pinion's axis stands radial to axis 3 and turns with the carrier; it spins with the
  // difference of the carrier and train 2's bevel gear.
  TPlacement p10{LunaBevelPinion, {x3, 0, 0}, 180.0 / 18 + (33.0 / 18) * (gamma - beta)};
  // After the quarter turn about y the local x axis points along −z, so −gamma about it carries
  // the pinion round with the carrier by +gamma.
  p10.Steps = {{TStepKind::Turn, {0, 1, 0}, 90}, {TStepKind::Turn, {1, 0, 0}, -gamma}};
  pose.push_back(p10);
  pose.push_back({LunaCarrier, {x3, 0, 0}, gamma});
  // Whole turns do not change the picture; dropping them keeps the fast wheels' angles within
  // ±180°.
  for (TPlacement& p : pose) p.Angle = std::remainder(p.Angle, 360.0);
  return pose;
}

std::string LunaRatioText(double Time) {
  const double alpha = 3.6 * Time;
  // Written as a negation so that NaN gives the empty text too, as zero and negative angles do; it
  // also guards the division below.
  if (!(alpha > 0.0001)) return "";
  // The caption prints "2 x", so half the carrier's ratio is shown: 59.0612 / 2 = 29.5306.
  return Str(0.5 * (0.5 * (R1 + R2) * alpha) / alpha, 0, 4);
}

void DrawGearboxLuna(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                     double Swing) {
  (void)Mode;
  (void)Swing;
  GearboxModeCount = 1;
  // The ratio shows from the call after the first frame in which the input has turned.
  std::string ratio = RatioText.empty() ? "" : " - " + std::string(" i = 2 x ") + RatioText;
  Caption = " " + LangText(Title.German, Title.English) + ratio;
  const std::uint8_t firstPass = ModelFirstPass();
  if (BuildState == BuildStateCompile) {
    BuildState = BuildStateBuilt;
    TLunaSizes s = LunaSizes(Scale);
    Build(s, firstPass);
  }
  DrawPose(Block, LunaPose(Time, Scale));
  RatioText = LunaRatioText(Time);
  // Deleting the lists leaves RatioText alone, so the last ratio stays until another frame or
  // ResetLunaRatioText changes it.
  if (BuildState == BuildStateDelete) Block.Delete();
}

const TListBlock& LunaLists() { return Block; }
void ResetLunaRatioText() { RatioText.clear(); }

}  // namespace tavrix
