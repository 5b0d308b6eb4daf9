// The Torsen differential: eight lists, u = Scale/50; side gears of 15 and element gears of 9
// teeth at a 45° helix cross at right angles, spur gears of 27 teeth couple each pair; the case
// angle 36·Time drives everything.
#include "models3d/Torsen.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "engine3d/BevelWheels.h"
#include "engine3d/LatheBodies.h"
#include "engine3d/PartParams.h"
#include "engine3d/RingBodies.h"
#include "engine3d/ToothedWheels.h"
#include "foundation/jvColor.h"
#include "engine3d/drawOpenGL.h"
#include "models3d/ModelColours.h"

namespace tavrix {

namespace {

using namespace model_colours;

constexpr double Helix = Pi / 4;

constexpr int SplineTeeth = 22;  // 1.5·15 rounded half to even
constexpr int SpurTeeth = 27;
constexpr int PairCount = 3;

constexpr TModeName Title{"Differenzial Torsen T1", "Torsen T1 differential"};
constexpr std::array<TModeName, TorsenModeCount> ModeNames{{
    {"", ""},
    {"Radsatz mit Reibscheiben", "Gear set with friction rings"},
    {"Einzelteile: Antriebstellerrad, Sonnenräder, Planeten, Planetenbolzen, Reibscheiben",
     "Parts: Input bevel gear, sun gears, planets, planet bolts, friction rings"},
}};
static_assert(ModeNames.size() == TorsenModeCount);

// C is the distance from the main axis to an element's axis, R the outer radius of the case, and W
// the face width of the spur gears. Q, SpurR over the tooth count, sizes the spur teeth and also
// the bolt's chamfer.
struct TTorsenSizes {
  double U, Rs, Rp, C, R, SpurR, Q, W, PinionCone, RingCone;
};

// Used by both the build and every pose, so lists and positions agree as long as Scale is
// unchanged. In units of u: Rs ≈ 10.61, Rp ≈ 6.36, C ≈ 16.97 and R ≈ 29.70.
TTorsenSizes Sizes(double Scale) {
  TTorsenSizes s{};
  s.U = Scale / 50.0;
  s.Rs = TorsenSideTeeth * s.U / (2 * std::cos(Helix));
  s.Rp = TorsenElementTeeth * s.U / (2 * std::cos(Helix));
  s.C = s.Rs + s.Rp;
  s.R = 3 * s.Rp + s.Rs;
  // The two elements of a pair sit 8.75u to either side of the middle, 17.5u apart. That is twice
  // this radius, so their equal spur gears just meet; this value and the 8.75u in TorsenPose
  // belong together.
  s.SpurR = 8.75 * s.U;
  s.Q = s.SpurR / SpurTeeth;
  s.W = 8 * s.Q;
  // The cast prevents an integer division, which would give 0. The two cone angles are atan(11/37)
  // ≈ 16.6° and atan(37/11) ≈ 73.4°; they add up to the right angle between the shafts.
  s.PinionCone = std::atan(static_cast<double>(TorsenPinionTeeth) / TorsenRingTeeth);
  s.RingCone = std::atan(static_cast<double>(TorsenRingTeeth) / TorsenPinionTeeth);
  return s;
}

TListBlock Block;
// The end heights of the pinion and the ring gear, as the last build drew them.
double PinionToe = 0, PinionHeel = 0, RingToe = 0, RingHeel = 0;

void SideGear(int Pass, const TTorsenSizes& S) {
  const double u = S.U;
  const TColor y = FadedColor(Yellow, Pass);
  const TColor k = FadedColor(Copper, Pass);
  InPushedMatrix([&] {
    DrawGearWheel(15, 15, y, TorsenSideTeeth, S.Rs, Helix, S.Rs - 3.5 * u, u, 15.5 * u, 0, k, "", "");
    // The spline carries on the helix's twist over half the face.
    Gl().Translatef(0, 0, static_cast<float>(0.24 * 15.5 * u));
    // A 45° helix advances tan(45°)·7.75u along the pitch circle of 10.61u, which is 0.73 rad or
    // about 42°.
    Gl().Rotatef(static_cast<float>(std::tan(Helix) * 7.75 * u / S.Rs / Deg), 0, 0, 1);
    // The rim equals the side gear's bore and lies outside the spline's pitch radius, so the teeth
    // point inwards. Its middle at 3.72u and half width of 3.875u end it at 7.595u, just short of
    // the gear's face at 7.75u.
    DrawGearWheel(1, 1, k, SplineTeeth, S.Rs - 5.5 * u, 0, S.Rs - 3.5 * u, 0.25 * u, 7.75 * u, 0, y, "", "");
  });
}

void Element(int Pass, const TTorsenSizes& S) {
  const double u = S.U;
  const TColor k = FadedColor(Copper, Pass);
  const TColor r = FadedColor(Red, Pass);
  const TColor p = FadedColor(Purple, Pass);
  InPushedMatrix([&] {
    DrawGearWheel(15, 15, k, TorsenElementTeeth, S.Rp, Helix, 3 * u, u, 18 * u, 0, FadedColor(Yellow, Pass), "", "");
    // Half the element's face plus 0.49 instead of 0.5 of the spur's width sinks the spur gear by
    // 0.01·W into the element, so the two faces do not lie in one plane.
    Gl().Translatef(0, 0, static_cast<float>(9 * u + 0.49 * S.W));
    DrawGearWheel(1, 1, r, SpurTeeth, S.SpurR, 0, 2.97 * u, S.Q, S.W, 0, p, "", "");
    // Twice the first step, taken backwards: the moves add up, and this one leads to the mirrored
    // place at the other end.
    Gl().Translatef(0, 0, static_cast<float>(-(18 * u + 0.98 * S.W)));
    DrawGearWheel(1, 1, r, SpurTeeth, S.SpurR, 0, 2.97 * u, S.Q, S.W, 0, p, "", "");
  });
}

// L is half the length. With W ≈ 2.59u it is about 18.1u, while the spur gears end at about 11.6u,
// so the bolt stands out at both ends.
void Bolt(int Pass, const TTorsenSizes& S) {
  const double u = S.U;
  const double L = 9 * u + 3.5 * S.W;
  const double e = S.Q;
  InPushedMatrix([&] {
    DrawLathe({{-L, 0}, {-L, 3 * u - e}, {-L + e, 3 * u}, {L - e, 3 * u}, {L, 3 * u - e}, {L, 0}, {-L, 0}}, 30, 0,
              FadedColor(Lavender, Pass), FadedColor(SteelBlue, Pass), "");
  });
}

// T is half the thickness: u/5 makes a ring 0.4u thick, 2u/5 one of 0.8u. Colour must come already
// faded for the pass, because the function is not told which pass it is in.
void FrictionRing(const TTorsenSizes& S, double T, TColor Colour) {
  const double e = T / 4;
  const double ri = 0.99 * (S.Rs - 3.5 * S.U);
  const double ro = S.Rs + S.U;
  InPushedMatrix([&] {
    DrawLathe({{-T, ri}, {-T, ro - e}, {-T + e, ro}, {T - e, ro}, {T, ro - e}, {T, ri},
               {-T, ri}}, 60, 0, Colour, Colour,
              "");
  });
}

void Case(int Pass, const TTorsenSizes& S) {
  const double u = S.U;
  const double rs = S.Rs;
  const double R = S.R;
  const TColor c = FadedColor(Lavender, Pass);
  // Three equal sectors, each of an inner and an outer body that meet at rs + 3.5u. They are 36u
  // long, so they reach from −18u to 18u, where the end plates below begin.
  for (const float turn : {0.0F, 120.0F, 240.0F}) {
    InPushedMatrix([&] {
      Gl().Rotatef(turn, 0, 0, 1);
      DrawRingBody(10, c, "withoutSurfaceA", rs + 3.5 * u, rs + 1.2 * u, 8 * Deg, 10 * Deg, 36 * u, 0);
      DrawRingBody(10, c, "withoutSurfaceI", R, rs + 3.5 * u, 73 * Deg, 8 * Deg, 36 * u, 0);
    });
  }
  InPushedMatrix([&] {
    Gl().Translatef(0, 0, static_cast<float>(18 * u));
    DrawLathe({{0, rs - 3.5 * u},
               {5 * u, rs - 3.5 * u},
               {5 * u, rs + 3.5 * u},
               {2.5 * u, rs + 4.75 * u},
               {2.5 * u, R - 1.25 * u},
               {1.25 * u, R},
               {0, R},
               {0, rs - 3.5 * u}},
              60, 0, c, c, "ccw");
  });
  InPushedMatrix([&] {
    Gl().Translatef(0, 0, static_cast<float>(-18 * u));
    // The plate ends at −20.5u. TorsenPose sets the ring gear's small end at −20.4u, slightly
    // inside it, so a change of this thickness has to be carried over there and into the box.
    DrawLathe({{0, rs - 3.5 * u}, {-2.5 * u, rs - 3.5 * u}, {-2.5 * u, R}, {0, R}, {0, rs - 3.5 * u}}, 60, 0, c, c, "");
  });
}

void Pinion(int Pass, const TTorsenSizes& S) {
  const double u = S.U;
  const TColor b = FadedColor(SteelBlue, Pass);
  const TColor l = FadedColor(Lavender, Pass);
  InPushedMatrix([&] {
    DrawBevelGear(PinionToe, PinionHeel, b, TorsenPinionTeeth, 11 * u, S.PinionCone, 0, u, 10 * u, 0, -1, -1, l, "",
                  "");
  });
  // Read only now, because DrawBevelGear has just written it; the shaft starts at the gear's heel.
  const double h = PinionHeel;
  // Height and radius repeat the outer corner of the shaft's end face and have to follow the
  // profile below.
  CutZParams = {h + 5 * u, 8 * u, 0.5 * u, 0};
  InPushedMatrix([&] {
    // The points at 6u, 4u and 2u divide the flat end face into rings, which gives the cut
    // vertices to bend between the rim and the axis. The 44 facets are turned by half a facet,
    // π/44.
    DrawLathe({{h, 0},
               {h, 10 * u},
               {h + 2 * u, 10 * u},
               {h + 2 * u, 8 * u},
               {h + 5 * u, 8 * u},
               {h + 5 * u, 6 * u},
               {h + 5 * u, 4 * u},
               {h + 5 * u, 2 * u},
               {h + 5 * u, 0},
               {h, 0}},
              4 * TorsenPinionTeeth, -(Pi / 4) / TorsenPinionTeeth, b, l, "cutZ");
  });
}

// Writes RingToe and RingHeel, which the model box and every later pose rely on.
void RingGear(int Pass, const TTorsenSizes& S) {
  const double u = S.U;
  InPushedMatrix([&] {
    DrawBevelGear(RingToe, RingHeel, FadedColor(SteelBlue, Pass), TorsenRingTeeth, 37 * u,
                  S.RingCone, S.R - 10 * u, u, 10 * u, 0, -1, -1, FadedColor(Lavender, Pass), "",
                  "");
  });
}

void Build(const TTorsenSizes& S, std::uint8_t FirstPass) {
  const double u = S.U;
  Block.Generate(TorsenListCount);
  StartModelBuild();
  CompileList(Block, TorsenSideGear, FirstPass, [&](int pass) { SideGear(pass, S); });
  CompileList(Block, TorsenElement, FirstPass, [&](int pass) { Element(pass, S); });
  CompileList(Block, TorsenBolt, FirstPass, [&](int pass) { Bolt(pass, S); });
  CompileList(Block, TorsenThinRing, FirstPass, [&](int pass) {
    FrictionRing(S, u / 5, FadedColor(Lavender, pass));
  });
  CompileList(Block, TorsenThickRing, FirstPass, [&](int pass) {
    FrictionRing(S, 2 * u / 5,
                 BlendColor(1, 2, FadedColor(Maroon, pass), FadedColor(Copper, pass)));
  });
  {
    // The braces end the see-through setting with the case's list, so the pinion and the ring gear
    // that follow are compiled without it.
    const TSeeThrough seeThrough(0.5);
    CompileList(Block, TorsenCase, FirstPass, [&](int pass) { Case(pass, S); });
  }
  CompileList(Block, TorsenPinion, FirstPass, [&](int pass) { Pinion(pass, S); });
  CompileList(Block, TorsenRingGear, FirstPass, [&](int pass) { RingGear(pass, S); });
  // Has to follow the ring gear's list, since the lower limit adds that gear's depth, RingHeel −
  // RingToe, to the case's 20.5u.
  SetModelBox({-S.R, -S.R, 23 * u}, {S.R, S.R, -(20.5 * u + RingHeel - RingToe)});
}

}  // namespace

TTorsenAngles TorsenAngles(int Mode, double Time) {
  const int m = GearboxModeIndex(Mode, TorsenModeCount);
  const double phi = m == 2 ? 0.0 : 36.0 * Time;
  TTorsenAngles a;
  a.Case = -phi;
  // The factor moves between 0 and 1 as the cosine swings; 0.1·Time is in radians although the
  // results are degrees. At Time = 10 the case has turned by −360° and side gear 1 by about
  // −277.3°.
  a.Side1 = -0.5 * (1 + std::cos(0.1 * Time)) * phi;
  // Forces Side1 + Side2 = 2·Case, the rule of the differential. For Time = 10 that gives −720° +
  // 277.3° = −442.7°.
  a.Side2 = -(2 * phi + a.Side1);
  return a;
}

TPose TorsenPose(int Mode, double Time, double Swing, double Scale) {
  const int m = GearboxModeIndex(Mode, TorsenModeCount);
  const TTorsenSizes s = Sizes(Scale);
  const double u = s.U;
  const double rs = s.Rs;
  const TTorsenAngles a = TorsenAngles(m, Time);
  // Back to the positive case angle; in modes 0 and 1 the case itself turns by −phi.
  const double phi = -a.Case;
  const TSwingStages w = m == 2 ? SwingStages(Swing) : TSwingStages{};
  const double s1 = w.Stage1;
  const double s2 = w.Stage2;
  TPose pose;
  // Side gear 1 faces the other way; its turn about its own axis is −θ1.
  TPlacement side1{TorsenSideGear, {0, 0, 0}, -a.Side1};
  // After the half turn about x the local z axis points down, so the positive move takes this gear
  // to −8.75u, opposite side gear 2.
  side1.Steps = {Turn(180, 1, 0, 0), Move(0, 0, 8.75 * u + s2 * rs)};
  pose.push_back(side1);
  pose.push_back({TorsenSideGear, {0, 0, 8.75 * u + s2 * rs}, a.Side2});
  pose.push_back({TorsenThinRing, {0, 0, 0}, 0});
  for (const double side : {1.0, -1.0}) {
    // The stack along the axis, in u: the middle thin ring ends at 0.2, this ring covers 0.2 to
    // 1.0, the side gear 1.0 to 16.5, and the outer thick ring begins at 16.5. The last thin ring
    // ends at 17.6, inside the case's plate at 18.
    pose.push_back({TorsenThickRing, {0, 0, side * (0.6 * u + 0.25 * s2 * rs)}, 0});
    pose.push_back({TorsenThickRing, {0, 0, side * (16.9 * u + 1.25 * s2 * rs)}, 0});
    pose.push_back({TorsenThinRing, {0, 0, side * (17.4 * u + 1.5 * s2 * rs)}, 0});
  }
  for (int i = 0; i < PairCount; ++i) {
    const double beta = i * 120.0;
    // Element A meets side gear 1, element B side gear 2; each bolt and gear part along its axis.
    for (const double side : {1.0, -1.0}) {
      const double sideAngle = side > 0 ? a.Side1 : a.Side2;
      // The order matters, as each step works in the frame left by the one before. The first lays
      // the part's z axis across the main axis and its x axis along −z, so beta + phi about x
      // turns the pair with the case, by −phi. Only then do y and x mean outwards and along the
      // main axis; side = 1 ends at −8.75u beside side gear 1.
      const std::vector<TTransformStep> steps{Turn(90, 0, 1, 0),
                                              Turn(beta + phi, 1, 0, 0),
                                              Move(0, s.C, 0),
                                              Move(side * 0.2 * s1 * rs, (side > 0 ? 1.0 : 0.5) * s1 * rs, 0),
                                              Move(side * 8.75 * u, 0, 0),
                                              Move(0, 0, -side * 1.5 * s2 * rs)};
      TPlacement bolt{TorsenBolt, {0, 0, 0}, 0};
      bolt.Steps = steps;
      pose.push_back(bolt);
      // Half a tooth pitch (20°) plus the side gear's turn relative to the case, times 15/9. At
      // Time = 10 the relative turns are 82.7° and −82.7°, so the elements of a pair turn by about
      // 138° in opposite directions, as their meshing spur gears must. The beta part adds 200° or
      // 400°, whole pitches of 40°, and leaves the mesh alone.
      TPlacement element{TorsenElement, {0, 0, 0},
                         side * 180.0 / TorsenElementTeeth +
                             (beta + phi + sideAngle) * TorsenSideTeeth / TorsenElementTeeth};
      element.Steps = steps;
      // The shared steps have moved the bolt by −1.5 along this axis; +3 on top takes the element
      // to +1.5, so the two separate evenly.
      element.Steps.push_back(Move(0, 0, side * 3 * s2 * rs));
      pose.push_back(element);
    }
  }
  // Brings the ring gear's small end to −20.4u once the part is turned over. It rests on RingToe,
  // so the lists have to be built before the pose is worked out.
  const double lift = 20.4 * u - RingToe;
  TPlacement pinion{TorsenPinion, {0, 0, 0}, 0};
  // Pinion and ring gear share the flip and the lift and so keep a common apex; the two cone
  // angles then swing the pinion's axis through 90°. It turns 37/11 times as fast: 36° of the case
  // gives about 121°.
  pinion.Steps = {Turn(180, 1, 0, 0), Move(0, 0, lift), Turn((s.PinionCone + s.RingCone) / Deg, 0, 1, 0),
                  Turn(-phi * TorsenRingTeeth / TorsenPinionTeeth - 30, 0, 0, 1), Move(-s1 * rs, 0, s1 * rs)};
  pose.push_back(pinion);
  // Turned over, phi − 30 about its own axis is 30 − phi about the main axis, the angle the case
  // gets below, so the two move as one.
  TPlacement ring{TorsenRingGear, {0, 0, 0}, phi - 30};
  ring.Steps = {Turn(180, 1, 0, 0), Move(0, 0, lift + s1 * rs)};
  pose.push_back(ring);
  // Added last, so the gears seen through the blended case are already drawn.
  if (m == 0) pose.push_back({TorsenCase, {0, 0, 0}, 30 - phi, {0, 0, 1}, true});
  return pose;
}

void DrawGearboxTorsen(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                       double Swing) {
  GearboxModeCount = TorsenModeCount;
  const int m = GearboxModeIndex(Mode, TorsenModeCount);
  Caption = GearboxCaption(Title, ModeNames[m]);
  const std::uint8_t firstPass = ModelFirstPass();
  if (BuildState == BuildStateCompile) {
    BuildState = BuildStateBuilt;
    // RingToe and the other end heights are refreshed here, which is why the pose is worked out
    // only afterwards. Without a rebuild, a new Scale would move the parts but not resize them.
    Build(Sizes(Scale), firstPass);
  }
  DrawPose(Block, TorsenPose(m, Time, Swing, Scale));
  if (BuildState == BuildStateDelete) Block.Delete();
}

const TListBlock& TorsenLists() { return Block; }

}  // namespace tavrix
