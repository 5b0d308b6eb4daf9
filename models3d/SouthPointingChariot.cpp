// The south-pointing chariot: eleven lists, u = Scale/60. Every gear is a pin wheel of 14 pins on
// the pin circle R; the pin lists and the disc hold both passes themselves, so the lists that call
// them (the two pin wheels, the road wheel's disc, the plank's sleeves) call them once.
#include "models3d/SouthPointingChariot.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

#include "engine3d/LatheBodies.h"
#include "engine3d/LoftBlocks.h"
#include "engine3d/PartParams.h"
#include "engine3d/Prisms.h"
#include "engine3d/SectorWheels.h"
#include "engine3d/WheelBodies.h"
#include "foundation/jvColor.h"
#include "engine3d/drawOpenGL.h"
#include "models3d/ModelColours.h"

namespace tavrix {

namespace {

using namespace model_colours;

// Places pin wheels so that a pointer holds its bearing while the chariot turns under it. Two
// cosine angles give the spins in the pose, and the pose puts each list in its place; the lists
// hold fixed shapes about their own axes. ChamferSizes and SpokesData are state shared with the
// drawing library, so they are filled before the call that reads them. The lists keep the Scale
// they were compiled at, while the pose is worked out afresh for each frame, so a new Scale needs
// another pass through the compile state.
constexpr double HalfPin = 180.0 / SouthPointingChariotPins;  // half a pin pitch, degrees

constexpr TModeName Title{"Südzeigerwagen", "South pointing chariot"};

TListBlock Block;

// A prism of the outline's points, 1-based as the generator reads them.
void Prism(std::initializer_list<Vec3D> Outline, double Height, TColor Colour) {
  // Slot 0 is a filler that puts the first real corner at index 1. The count leaves it out: six
  // corners give a vector of seven and a count of 6. The caller has to set both chamfer sizes
  // first.
  std::vector<Vec3D> points{Vec3D{}};
  points.insert(points.end(), Outline);
  BuildPrism(static_cast<int>(Outline.size()), points, ZeroVec, Height, Colour, "Chamfer1, Chamfer2");
}

void InFrame(const auto& Parts) {
  GlApi& gl = Gl();
  gl.PushMatrix();
  Parts();
  gl.PopMatrix();
}

// The rim lies 2u outside the pin circle, so openings of radius u on that circle leave u of
// material beyond them. Shafts are sized against the bore of 3u: 3u where shaft and wheel turn
// together, 2.85u where they turn apart.
void PinDisc(int Pass, const TSouthPointingChariotSizes& S) {
  const double u = S.U;
  ChamferSizes[1] = 0.5 * u;
  ChamferSizes[2] = 0.2 * u;
  DrawSectorWheel(6, FadedColor(DarkBrown, Pass), SouthPointingChariotPins, S.R + 2 * u, 3 * u, 2 * u, 0, S.R, u, 0,
                  FadedColor(LightBrown, Pass), "Chamfer1, Chamfer2");
}

// Low and High are the pin's ends along z. This outline climbs from Low to High and passes no
// option, while the outlines here that run from high z to low pass "ccw"; keep the two in step
// when an outline is reversed.
void Pin(int Pass, double U, double Low, double High) {
  const TColor c = FadedColor(LightBrown, Pass);
  DrawLathe({{Low, 0}, {Low, 0.8 * U}, {Low + 0.2 * U, U}, {High - 0.2 * U, U}, {High, 0.8 * U}, {High, 0},
             {Low, 0}}, 20,
            0, c, c, "");
}

// The disc at H and the pins round it. The whole wheel stays in its own push and pop: the shafts
// and wheels called after it in the same frame are placed from the wheel's axis, not its disc.
void PinWheel(int List, int PinList, double PinZ, const TSouthPointingChariotSizes& S) {
  GlApi& gl = Gl();
  // The calls inside are stored by name and looked up when the list is drawn, so the disc and pin
  // lists must live as long as this one. This mode also executes them at once, which needs both
  // compiled beforehand.
  gl.NewList(Block.Name(List), GL_COMPILE_AND_EXECUTE);
  AtZ(S.H, [&] {
    gl.CallList(Block.Name(SouthPointingChariotPinDisc));
    for (int i = 1; i <= SouthPointingChariotPins; ++i) {
      // The pins stand at multiples of 25.71°, the last at a full turn. As 14 is even, a pin at 0°
      // has another at 180°, so equal wheels in mesh would set pin against pin if one of them were
      // not turned by HalfPin.
      const double theta = i * 2 * Pi / SouthPointingChariotPins;
      AtPoint({S.R * std::cos(theta), S.R * std::sin(theta), PinZ}, [&] { gl.CallList(Block.Name(PinList)); });
    }
  });
  gl.EndList();
}

void RoadWheel(int Pass, const TSouthPointingChariotSizes& S) {
  const double u = S.U;
  const double r = S.R;
  const TColor brown = FadedColor(DarkBrown, Pass);
  SpokesData.Count = 8;
  SpokesData.Facets = 60;
  SpokesData.HubRadius = r + 4 * u;
  // The spokes end u beyond the rim's inner radius of 3.5r - 3u, so that their ends are buried in
  // the rim.
  SpokesData.OuterRadius = 3.5 * r - 2 * u;
  SpokesData.BoreRadius = r + 2 * u;
  SpokesData.InnerWidthFactor = Pi / 10;
  SpokesData.OuterWidthFactor = -999.9;  // the spokes keep the hub's width
  SpokesData.StartAngle = Pi / SpokesData.Count;
  SpokesData.Thickness = 2.6 * u;
  SpokesData.HubWidth = 3 * u;
  SpokesData.EdgeChamfer = 0.4 * u;
  SpokesData.Color = FadedColor(LightBrown, Pass);
  SpokesData.Options = "Chamfer1, Chamfer2";
  ChamferSizes[1] = 0.2 * u;
  ChamferSizes[2] = 0.2 * u;
  GlApi& gl = Gl();
  // Shifts by half the body's width of 3u and is taken back before the stub is drawn. The disc's
  // 0.7u is counted from here, which puts it at -0.8u from the list's origin.
  gl.Translatef(0, 0, static_cast<float>(-1.5 * u));
  DrawWheelBody5(120, brown, brown, 3.5 * r, 3.5 * r - 3 * u, 3 * u, 0, FadedColor(Copper, Pass), brown,
                 FadedColor(Copper, Pass), "Spokes, Chamfer1, Chamfer2");
  // The disc draws its own passes.
  if (Pass == 1) AtZ(0.7 * u, [&] { gl.CallList(Block.Name(SouthPointingChariotPinDisc)); });
  gl.Translatef(0, 0, static_cast<float>(1.5 * u));
  // The stub reaches down through the bore of the long-pin wheel, whose plane the pose sets 3.17u
  // below this origin.
  DrawLathe({{0.75 * u, 0}, {0.75 * u, 4.3 * u}, {0.55 * u, 4.5 * u}, {0, 4.5 * u}, {0, 3 * u}, {-8.4 * u, 3 * u},
             {-8.6 * u, 2.8 * u}, {-8.6 * u, 0}, {0.75 * u, 0}},
            28, 0, brown, brown, "ccw");
}

// Spans both of its wheels, 3u in radius where it carries one and 0.9u between them. The lower
// wheel's plane falls at -r - 2.5g, about -22.2u, inside the thick part from -18.0u to -26.9u.
void TransferShaft1(int Pass, const TSouthPointingChariotSizes& S) {
  const double u = S.U, r = S.R, h = S.H;
  const TColor brown = FadedColor(DarkBrown, Pass);
  DrawLathe({{h + 1.75 * u, 0}, {h + 1.75 * u, 4.3 * u}, {h + 1.55 * u, 4.5 * u}, {h + 0.8 * u, 4.5 * u},
             {h + 0.8 * u, 3 * u}, {r - 0.2 * u, 3 * u}, {r / 2 - 0.2 * u, 0.9 * u}, {-1.5 * r - 0.2 * u, 0.9 * u},
             {-2 * r - 0.2 * u, 3 * u}, {-3 * r, 3 * u}, {-3 * r - 0.2 * u, 2.8 * u}, {-3 * r - 0.2 * u, 0},
             {h + 1.75 * u, 0}},
            30, 0, brown, brown, "ccw");
}

// Needs only one wheel, at h, which meshes with the side wheel on one face and the road wheel's
// pins on the other. In the pose this list's z points down, so the outline climbs from the collar
// to the plank.
void TransferShaft2(int Pass, const TSouthPointingChariotSizes& S) {
  const double u = S.U, r = S.R, h = S.H;
  const TColor brown = FadedColor(DarkBrown, Pass);
  DrawLathe({{h - 1.75 * u, 0}, {h - 1.75 * u, 4.3 * u}, {h - 1.55 * u, 4.5 * u}, {h - 0.8 * u, 4.5 * u},
             {h - 0.8 * u, 3 * u}, {2 * r + 5 * u / 3, 3 * u}, {2 * r + 28 * u / 15, 2.8 * u}, {2 * r + 28 * u / 15, 0},
             {h - 1.75 * u, 0}},
            30, 0, brown, brown, "");
}

// Hollow shaft, rod and ball up the assembly's axis, the arrow beside the rod, and the planet's
// arm across.
void Pointer(int Pass, const TSouthPointingChariotSizes& S) {
  const double u = S.U, r = S.R, h = S.H;
  const TColor brown = FadedColor(DarkBrown, Pass);
  const TColor beige = FadedColor(LightBeige, Pass);
  const TColor red = FadedColor(Red, Pass);
  // The radius of 2.85u leaves 0.15u in the 3u bores of the side wheels and the sleeve, which turn
  // at other rates than this shaft.
  DrawLathe({{h + 1.75 * u, 0.9 * u}, {h + 1.75 * u, 4.3 * u}, {h + 1.55 * u, 4.5 * u}, {h + 0.8 * u, 4.5 * u},
             {h + 0.8 * u, 2.85 * u}, {h + u - 4 * r, 2.85 * u}, {h + 0.8 * u - 4 * r, 2.65 * u},
             {h + 0.8 * u - 4 * r, 0.9 * u}, {h + 1.75 * u, 0.9 * u}},
            30, Pi, brown, beige, "ccw");
  GlApi& gl = Gl();
  InFrame([&] {
    DrawLathe({{h + 15 * u, 0}, {h + 15 * u, 0.7 * u}, {h + 14.8 * u, 0.9 * u}, {h, 0.9 * u}, {h - 0.2 * u, 0.7 * u},
               {h + 15 * u, 0}},
              30, Pi, brown, beige, "ccw");
    // The centre is 2.1u above the rod's end and the radius 2.4u, so the ball overlaps the tip by
    // 0.3u.
    gl.Translatef(0, 0, static_cast<float>(h + 17.1 * u));
    DrawSphere(18, 18, red, 2.4 * u, 0, "");
  });
  InFrame([&] {
    gl.Rotatef(-90, 0, 1, 0);
    gl.Rotatef(-90, 1, 0, 0);
    // After the two turns x points up the shaft and y along the pointer's +x. The move therefore
    // lifts the arrow, and its tip at y = 11.4u points away from the planet's arm, which the 270°
    // turn below lays along -x.
    gl.Translatef(static_cast<float>(h + 11.1 * u), 0, 0);
    ChamferSizes[1] = 0.3 * u;
    ChamferSizes[2] = 0.3 * u;
    Prism({{0, -7.8 * u, 0}, {-3 * u, -10.2 * u, 0}, {-3 * u, 9 * u, 0}, {0, 11.4 * u, 0}, {3 * u, 9 * u, 0},
           {3 * u, -10.2 * u, 0}},
          0.9 * u, red);
  });
  InFrame([&] {
    gl.Rotatef(270, 0, 1, 0);
    DrawLathe({{0, 0}, {0, 2.85 * u}, {h + u, 2.85 * u}, {h + 1.2 * u, 2.65 * u}, {h + 1.2 * u, 0},
               {0, 0}}, 30, 0, brown,
              beige, "");
  });
}

// The plank, and in the filled pass its three upright sleeves and two axle bearings.
void Body(int Pass, const TSouthPointingChariotSizes& S) {
  const double u = S.U, r = S.R;
  ChamferSizes[1] = 0.4 * u;
  ChamferSizes[2] = 0.4 * u;
  Prism({{-r, 4 * r, 0}, {-2 * r - 4.5 * u, 1.5 * r, 0}, {-2 * r - 4.5 * u, -1.5 * r + 4.5 * u, 0},
         {-2 * r, -1.5 * r, 0}, {2 * r, -1.5 * r, 0}, {2 * r + 4.5 * u, -1.5 * r + 4.5 * u, 0},
         {2 * r + 4.5 * u, 1.5 * r, 0}, {r, 4 * r, 0}},
        9 * u, FadedColor(DarkBrown, Pass));
  // The sleeve list already holds its own passes; calling it in a later pass too would draw the
  // sleeves again.
  if (Pass != 1) return;
  GlApi& gl = Gl();
  const GLuint sleeve = Block.Name(SouthPointingChariotSleeve);
  InFrame([&] {
    // The moves in the loop add up, so the sleeves come at -2r, 0 and 2r, in line with the two
    // transfer shafts and the pointer. Half the plank's 9u puts them on its upper face.
    gl.Translatef(static_cast<float>(-4 * r), 0, static_cast<float>(-4.5 * u));
    for (int k = 0; k < 3; ++k) {
      gl.Translatef(static_cast<float>(2 * r), 0, 0);
      gl.CallList(sleeve);
    }
  });
  for (const float turn : {90.0f, -90.0f}) {
    InFrame([&] {
      gl.Rotatef(turn, 0, 1, 0);
      // The plank's side faces lie at 2r + 4.5u, and the sleeve extends towards -z, so each turn
      // makes it stand outwards.
      gl.Translatef(0, 0, static_cast<float>(-2 * r - 4.5 * u));
      gl.CallList(sleeve);
    });
  }
}

void Build(const TSouthPointingChariotSizes& S, std::uint8_t FirstPass) {
  const double u = S.U;
  Block.Generate(SouthPointingChariotListCount);
  StartModelBuild();
  CompileList(Block, SouthPointingChariotPinDisc, FirstPass, [&](int pass) { PinDisc(pass, S); });
  CompileList(Block, SouthPointingChariotShortPin, FirstPass, [&](int pass) { Pin(pass, u, -0.2 * u, 4.7 * u); });
  CompileList(Block, SouthPointingChariotLongPin, FirstPass, [&](int pass) { Pin(pass, u, -3.7 * u, 3.7 * u); });
  // From -3.5u the short pin reaches -3.7u to 1.2u about the disc's plane and so meshes on one
  // face. The long pin reaches 3.7u to both sides, as the side wheels and transfer shaft 2 need.
  PinWheel(SouthPointingChariotShortPinWheel, SouthPointingChariotShortPin, -3.5 * u, S);
  PinWheel(SouthPointingChariotLongPinWheel, SouthPointingChariotLongPin, 0, S);
  CompileList(Block, SouthPointingChariotSleeve, FirstPass, [&](int pass) {
    const TColor brown = FadedColor(DarkBrown, pass);
    DrawLathe({{0, 4.5 * u}, {-0.4 * u, 4.1 * u}, {-5.75 * u, 4.1 * u}, {-5.75 * u, 3 * u}, {0, 3 * u},
               {0, 4.5 * u}}, 20,
              0, brown, brown, "ccw");
  });
  CompileList(Block, SouthPointingChariotRoadWheel, FirstPass, [&](int pass) { InFrame([&] { RoadWheel(pass, S); }); });
  CompileList(Block, SouthPointingChariotTransferShaft1, FirstPass, [&](int pass) { TransferShaft1(pass, S); });
  CompileList(Block, SouthPointingChariotPointer, FirstPass, [&](int pass) { Pointer(pass, S); });
  CompileList(Block, SouthPointingChariotTransferShaft2, FirstPass, [&](int pass) { TransferShaft2(pass, S); });
  CompileList(Block, SouthPointingChariotBody, FirstPass, [&](int pass) { Body(pass, S); });
  // Upwards the ball ends at h + 19.5u, about 31.1u, just inside 3.5R = 31.2u. Downwards the road
  // wheel ends at 2R + 2G + 3.5R, about 59.7u, just inside 6.7R. Y and Z share one bound because
  // the model turns about X.
  SetModelBox({6.7 * S.R, 5 * S.R, 5 * S.R}, {-3.5 * S.R, -5 * S.R, -5 * S.R});
  InitialViewAngles = {90, 0, 90};
}

}  // namespace

// Fourteen pitches of 4u make a circle of 56u, so R is about 8.91u. H is R + 8u/3 and G is 16u/3,
// hence H = R + G/2. The pose relies on this: transfer wheel 2 lies at G + H and the road axle at
// 2R + 2G, which leaves exactly H between them.
TSouthPointingChariotSizes SouthPointingChariotSizes(double Scale) {
  TSouthPointingChariotSizes s;
  s.U = Scale / 60;
  s.R = (2 * s.U * 2 * SouthPointingChariotPins / 2) / Pi;
  s.H = (2.0 / 3) * 2.5 * s.U + s.R + s.U;
  s.G = (4.0 / 3) * 2.5 * s.U + 2 * s.U;
  return s;
}

// Any A other than 1 gives wheel 2. Both start at 360°; at X = 5π wheel 1 stands at 0° and wheel 2
// at -360°, a mean of -180°.
double SouthPointingChariotAngle(int A, double X) { return A == 1 ? 360 * std::cos(0.1 * X) : 360 * std::cos(0.2 * X); }

TPose SouthPointingChariotPose(double Time, double Scale) {
  const TSouthPointingChariotSizes s = SouthPointingChariotSizes(Scale);
  const double a1 = SouthPointingChariotAngle(1, Time);
  const double a2 = SouthPointingChariotAngle(2, Time);
  const double mean = (a1 + a2) / 2;
  const double r = s.R, g = s.G;
  const Vec3D x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  const auto turn = [](double Degrees, Vec3D Axis) { return TTransformStep{TStepKind::Turn, Axis, Degrees}; };
  const auto move = [](Vec3D By) { return TTransformStep{TStepKind::Move, By}; };
  // Every member turns with the chariot about its upright axis.
  const auto member = [&](int List, double Spin, std::vector<TTransformStep> Steps) {
    // The chariot's turn has to come first, so that the member's own steps are taken in the turned
    // frame. Steps is a copy, which leaves shared vectors such as road1 unchanged.
    Steps.insert(Steps.begin(), turn(45 + mean, x));
    return TPlacement{List, {}, Spin, z, false, -1, 0, 0, std::move(Steps)};
  };
  // The turn lays the list's z along +X, downwards, and its x along -Z. The move of -2r thus puts
  // the shaft at Z = 2r, two pin-circle radii from the centre line, where equal wheels mesh.
  const std::vector<TTransformStep> transfer2{turn(90, y), move({-2 * r, 0, g})};
  const std::vector<TTransformStep> road2{move({2 * r + 2 * g, 0, 2 * r})};
  const std::vector<TTransformStep> transfer1{turn(270, y), move({-2 * r, 0, g})};
  const std::vector<TTransformStep> road1{turn(180, y), move({-2 * r - 2 * g, 0, 2 * r})};
  const auto then = [&](std::vector<TTransformStep> Steps, double Spin, Vec3D By) {
    // Both in one insert: two push_backs in a row make g++ 12 -O3 warn of a write past the end.
    Steps.insert(Steps.end(), {turn(Spin, z), move(By)});
    return Steps;
  };
  // Sets the road wheel's own disc 2.37u beyond the long-pin wheel, whose pins reach 3.7u and so
  // pass through it. Both must take the same spin to keep pins and openings in line.
  const double wheelAt = r + g + 0.5 * s.U;
  TPose pose;
  // The mean cancels between the two turns about X, 45 + mean + 180 - mean = 225, so the planet's
  // arm stays put. Its spin is half the difference of the wheels: angles of 40° and 20° give -10°
  // besides HalfPin.
  pose.push_back(member(SouthPointingChariotShortPinWheel, HalfPin + a2 - mean, {turn(180 - mean, x)}));
  pose.push_back(member(SouthPointingChariotLongPinWheel, -a2, {turn(90, y)}));
  // HalfPin goes to the planet and the transfer wheels but not to the side and road wheels, so
  // that in each mesh just one partner has it. Equal pin counts make partners turn by equal and
  // opposite angles.
  pose.push_back(member(SouthPointingChariotLongPinWheel, HalfPin + a2, transfer2));
  pose.push_back(member(SouthPointingChariotTransferShaft2, HalfPin + a2, transfer2));
  pose.push_back(member(SouthPointingChariotLongPinWheel, a2, road2));
  pose.push_back(member(SouthPointingChariotRoadWheel, 0, then(road2, a2, {0, 0, wheelAt})));
  // The shaft points along -X, so a spin by the mean undoes the chariot's turn: at a mean of 30°
  // the chariot stands at 75° and the pointer still at 45°.
  pose.push_back(member(SouthPointingChariotPointer, mean, {turn(270, y)}));
  pose.push_back(member(SouthPointingChariotLongPinWheel, a1, {turn(270, y)}));
  pose.push_back(member(SouthPointingChariotShortPinWheel, HalfPin - a1, transfer1));
  pose.push_back(member(SouthPointingChariotTransferShaft1, HalfPin - a1, transfer1));
  // The transfer shaft's lower wheel. The move brings its frame down to the road axle's level, 2r
  // + 2g, and as its z points up the disc lies H above that axle.
  pose.push_back(member(SouthPointingChariotShortPinWheel, 0, then(transfer1, HalfPin - a1, {0, 0, -2 * r - 3 * g})));
  pose.push_back(member(SouthPointingChariotLongPinWheel, a1, road1));
  pose.push_back(member(SouthPointingChariotRoadWheel, 0, then(road1, a1, {0, 0, wheelAt})));
  pose.push_back(member(SouthPointingChariotBody, 0, {turn(90, y), move({0, 0, 2 * r + 2 * g})}));
  for (TPlacement& p : pose) {
    // Brings the angle between -180° and 180° without changing the position; 270° becomes -90°.
    p.Angle = std::remainder(p.Angle, 360.0);
    for (TTransformStep& t : p.Steps)
      if (t.Kind == TStepKind::Turn) t.Angle = std::remainder(t.Angle, 360.0);
  }
  return pose;
}

void DrawGearboxSouthPointingChariot(std::uint8_t& BuildState, int Mode, int Variant, double Scale, double Time,
                                     double Swing, std::string& Caption) {
  (void)Mode;
  (void)Variant;
  (void)Swing;
  GearboxModeCount = 1;
  const std::uint8_t firstPass = ModelFirstPass();
  if (BuildState == BuildStateCompile) {
    BuildState = BuildStateBuilt;
    Build(SouthPointingChariotSizes(Scale), firstPass);
  }
  DrawPose(Block, SouthPointingChariotPose(Time, Scale));
  Caption = GearboxCaption(Title, {});
  // Comes after the drawing, so the frame that asks for deletion still has its lists.
  if (BuildState == BuildStateDelete) Block.Delete();
}

const TListBlock& SouthPointingChariotLists() { return Block; }

}  // namespace tavrix
