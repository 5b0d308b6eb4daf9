// The Humpage gear: ten lists and four bearings, module u = Scale/40, every gear 7u wide. The
// driving angle φ = 108° per unit of time turns the carrier by φ·6/29 and the output by φ·15/406.
#include "models3d/Humpage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "engine3d/BevelWheels.h"
#include "engine3d/LatheBodies.h"
#include "engine3d/PartParams.h"
#include "engine3d/RingBodies.h"
#include "engine3d/SectorWheels.h"
#include "engine3d/ToothedWheels.h"
#include "engine3d/WheelBodies.h"
#include "foundation/jvColor.h"
#include "foundation/jvMath.h"
#include "engine3d/drawOpenGL.h"
#include "models3d/ModelColours.h"

namespace tavrix {

namespace {

using namespace model_colours;

// Draws and animates an epicyclic bevel gearbox in which two double planets roll on a driven and a
// held gear and turn a third. HumpageSizes derives radii, cone angles and widths from the scale;
// Build records the bearings and then the lists, and the drawing helpers note each gear's real end
// faces in BuiltEnds. HumpagePose turns mode, time and swing into placements without drawing.
// DrawGearboxHumpage joins them: it builds when asked, puts the built end faces into the sizes,
// draws the pose and deletes the lists at the end. Block, Bearings and BuiltEnds are shared by
// build and frames, so a build has to come before the first frame.
constexpr TModeName Title{"Humpage-Getriebe", "Humpage gear"};
// The mode index selects the entry. Index 1 shows the complete gear and has an empty name, so the
// entry must stay to keep the assembly at index 2, which HumpagePose tests for.
constexpr std::array<TModeName, HumpageModeCount> ModeNames{{
    {"Radsatz", "Gear set"},
    {"", ""},
    {"Montage", "Assembly"},
}};
static_assert(ModeNames.size() == HumpageModeCount);

// The planets are set k·π apart in both Carrier and HumpagePose, so another count would also need
// another spacing in both places.
constexpr int PlanetCount = 2;
// 0.95·2π: a snap ring is split by a gap.
constexpr double SnapRingSpan = 5.969026041820607;

TListBlock Block;
std::array<TBearingData, 4> Bearings;
// Indices into BuiltEnds. DrawGearboxHumpage copies the entries one by one into the matching
// fields of the sizes.
enum { EndsG12, EndsG40, EndsG46, EndsG20, EndsG28 };
// Toe and heel of each gear along its own axis, written by BevelGear while the lists are recorded.
// Later lists and every frame read them, so they hold for the scale of the last build only.
std::array<TBevelEnds, 5> BuiltEnds;

const TBearingData& B(int Bearing) { return Bearings[static_cast<std::size_t>(Bearing)]; }

// A closed lathe outline: the points, then the first again.
struct TOutline {
  // Points are counted from 1, so slot 0 stays unused and N is also the index of the last point.
  LatheProfile P{};
  int N = 0;
};
// Points are pairs of position along the axis and radius. N counts the repeated first point too:
// the 8 points of the planet body give N = 9.
TOutline Outline(std::initializer_list<TLathePoint> Points) {
  TOutline o;
  for (const TLathePoint& p : Points) o.P[static_cast<std::size_t>(++o.N)] = p;
  o.P[static_cast<std::size_t>(++o.N)] = o.P[1];
  return o;
}

// Draws one gear and leaves its end faces in BuiltEnds[Ends], so a caller can place further parts
// against them straight afterwards. BodyDepth must match the value HumpageSizes gives
// BevelGearEnds for the same gear (1.5u for G12 and G20, −1 for the others), or the sizes computed
// in advance describe another body.
void BevelGear(int Pass, double U, int Ends, TColor Colour, TColor Marker, int Teeth, double Pitch, double Cone,
               double Bore, double BodyDepth) {
  TBevelEnds& e = BuiltEnds[static_cast<std::size_t>(Ends)];
  DrawBevelGear(e.Toe, e.Heel, FadedColor(Colour, Pass), Teeth, Pitch, Cone, Bore, U, 7 * U, 0, BodyDepth, BodyDepth,
                FadedColor(Marker, Pass), "", "");
}

// Records G12 with its hub and coupling. Everything behind the gear is placed from the heel just
// written by BevelGear, so that call has to stay first.
void Input(int Pass, const THumpageSizes& S) {
  const double u = S.U;
  const double b = S.B12;
  const TBearingData& hb2 = B(HumpageInputBearing);
  BevelGear(Pass, u, EndsG12, Yellow, Copper, HumpageInputTeeth, S.R12, S.Delta12, b, 1.5 * u);
  const TBevelEnds& e = BuiltEnds[EndsG12];
  const TColor y = FadedColor(Yellow, Pass);
  const TColor c = FadedColor(Copper, Pass);
  const int facets = 4 * HumpageInputTeeth;
  // The seat between the two bearings on the journal.
  AtZ((e.Toe + e.Heel + 3 * u) / 2, [&] {
    // Centre and length make this ring run from Toe + Width to Heel + 3u − Width. That leaves one
    // bearing width free at either end, just where HumpagePose puts the two input bearings.
    DrawWheelBody(facets, y, "", b, b - hb2.ElementRadius / 2, e.Heel - e.Toe + 3 * u - 2 * hb2.Width, 0);
  });
  // The collar is 4.5u long and centred 2.25u behind the heel, so it spans Heel to Heel + 4.5u,
  // the upper z limit Build gives the model box.
  AtZ(e.Heel + 2.25 * u, [&] {
    // The chamfer sizes are shared engine state that the option string of the next draw refers to.
    // They are set inside the part so that each pass finds its own values and not those of another
    // part.
    ChamferSizes[1] = -0.25 * u;
    ChamferSizes[2] = 0.25 * u;
    DrawWheelBody2(facets, y, c, u + b, b, 4.5 * u, 0, "Chamfer1, Chamfer2");
  });
  AtZ(e.Heel + 2.825 * u, [&] {
    const TColor coupling = BlendColor(1, 4, y, c);
    // The rim radius u + b lies below the tooth radius 1.5u + b, so these coupling teeth point
    // outwards, the reverse of the coupling in Output.
    DrawGearWheel(1, 1, coupling, 23, 1.5 * u + b, 0, u + b, 0.2 * u, 2.85 * u, 0, coupling, "", "");
  });
}

// Records both planet gears and the body joining them as one rigid part. The two gears share the
// apex as origin, with G20 nearer to it, so both end faces can be used in one outline.
void Planet(int Pass, const THumpageSizes& S) {
  const double u = S.U;
  const double w1 = B(HumpagePlanetBearing).Width;
  BevelGear(Pass, u, EndsG40, Blue, Cyan, HumpageLargePlanetTeeth, S.R40, S.Delta40, S.B40, -1);
  BevelGear(Pass, u, EndsG20, Blue, Cyan, HumpageSmallPlanetTeeth, S.R20, S.Delta20, S.B20, 1.5 * u);
  const TBevelEnds& g40 = BuiltEnds[EndsG40];
  const TBevelEnds& g20 = BuiltEnds[EndsG20];
  // B20 serves for both gears because HumpageSizes makes B20 and B40 equal; with different bores
  // the body would not meet the bore of G40.
  const double b = S.B20;
  // The body between the two gears, its bore relieved between the bearing seats.
  const TOutline body = Outline({{g20.Toe + w1, b},
                                 {g20.Toe + w1, b - 0.4 * u},
                                 {g40.Heel - w1, b - 0.4 * u},
                                 {g40.Heel - w1, b},
                                 {g40.Toe, b},
                                 {g40.Toe, S.R20},
                                 {g20.Heel, S.R20},
                                 {g20.Heel, b}});
  // This outline runs towards +z along the bore and back along the outside, hence "ccw". The shaft
  // in Output runs the other way round and passes no such option; reversing the points means
  // changing the option too.
  DrawLatheBody(body.P, body.N, 30, -Pi / 40, FadedColor(Blue, Pass), FadedColor(Cyan, Pass), "ccw");
}

// Records G46 with its bearing spacer and flange. It lies along +z here, and HumpagePose turns it
// over to the −z side.
void Held(int Pass, const THumpageSizes& S) {
  const double u = S.U;
  const double b = S.B46;
  const TBearingData& hb3 = B(HumpageShaftBearing);
  const TColor r = FadedColor(Red, Pass);
  BevelGear(Pass, u, EndsG46, Red, Purple, HumpageHeldTeeth, S.R46, S.Delta46, b, -1);
  const TBevelEnds& e = BuiltEnds[EndsG46];
  AtZ((e.Toe + e.Heel + 6 * u) / 2, [&] {
    // The spacer fills Toe + Width to Heel + 6u − Width, leaving a seat of one bearing width at
    // each end of the bore for the two shaft bearings.
    DrawWheelBody(4 * HumpageHeldTeeth, r, "", b, b - hb3.ElementRadius, e.Heel + 6 * u - e.Toe - 2 * hb3.Width, 0);
  });
  // A flange of ten holed sectors, ribbed on its face against the gear.
  RibsData = {.Count = 4,
              .Height = 4.5 * u,
              .StartAngle = Pi / 4,
              .LowerLength = 4 * u,
              .UpperLength = u,
              .InnerWidth = 3 * u,
              .OuterWidth = 3 * u,
              .Color = r};
  // The flange is 6u wide about Heel + 3u, so it ends at Heel + 6u, level with the outer face of
  // the second shaft bearing.
  AtZ(e.Heel + 3 * u, [&] {
    ChamferSizes[1] = -0.5 * u;
    ChamferSizes[2] = 0.5 * u;
    DrawSectorWheel(18, r, 10, b + 3 * u, 0.99 * b, 6 * u, 0, b + 1.5 * u, 0.5 * u, 0, FadedColor(Purple, Pass),
                    "Ribbing0, Chamfer1, Chamfer2");
  });
}

// Records G28 and its hollow shaft. The outline takes the end faces of G46 from BuiltEnds, so Held
// must have been recorded before this in the same build.
void Output(int Pass, const THumpageSizes& S) {
  const double u = S.U;
  const double b = S.B28;
  // The element radii set the shoulder heights: s + e3 stops the first shaft bearing at the toe of
  // G46, and or4 − e4/2 stops the journal bearing inside.
  const double e3 = B(HumpageShaftBearing).ElementRadius;
  const double w3 = B(HumpageShaftBearing).Width;
  const double w4 = B(HumpageJournalBearing).Width;
  const double e4 = B(HumpageJournalBearing).ElementRadius;
  const double or4 = B(HumpageJournalBearing).OuterRadius;
  const TColor t = FadedColor(Teal, Pass);
  const TColor n = FadedColor(Navy, Pass);
  BevelGear(Pass, u, EndsG28, Teal, Navy, HumpageOutputTeeth, S.R28, S.Delta28, b, -1);
  const double t28 = BuiltEnds[EndsG28].Toe;
  const double h28 = BuiltEnds[EndsG28].Heel;
  const double t46 = BuiltEnds[EndsG46].Toe;
  const double h46 = BuiltEnds[EndsG46].Heel;
  // Outer radius of the shaft, equal to the inner radius r3 that Build gives the shaft bearing: 3u
  // + 8.4u = 11.4u. Change both together, or the bearing no longer fits its seat.
  const double s = 3 * u + b;
  // Out of G28 through the bore of G46: two bearing seats with a relief between them, a groove for
  // the snap ring, a chamfered end; inside, at the toe, the seat of the journal bearing.
  const TOutline shaft = Outline({{t28, b},
                                  {h28, b},
                                  {h28, s + e3 + u},
                                  {h28 + u, s + e3},
                                  {t46, s + e3},
                                  {t46, s},
                                  {t46 + w3, s},
                                  {t46 + w3 + 0.2 * u, s - 0.2 * u},
                                  {h46 + 6 * u - w3 - 0.2 * u, s - 0.2 * u},
                                  {h46 + 6 * u - w3, s},
                                  {h46 + 6 * u, s},
                                  {h46 + 6 * u, s - 0.6 * u},
                                  {h46 + 6.6 * u, s - 0.6 * u},
                                  {h46 + 6.6 * u, s},
                                  {h46 + 8 * u, s},
                                  {h46 + 9 * u, s - u},
                                  {h46 + 9 * u, b},
                                  {t28 + 2 * w4, b},
                                  {t28 + 2.5 * w4, or4 - e4 / 2},
                                  {t28 + 1.5 * w4, or4 - e4 / 2},
                                  {t28 + 1.5 * w4, or4},
                                  {t28 + 0.5 * w4, or4},
                                  {t28 + 0.5 * w4, or4 + 0.5 * u},
                                  {t28 + 0.5 * w4 - 0.5 * u, or4 + 0.5 * u},
                                  {t28 + 0.5 * w4 - 0.5 * u, or4},
                                  {t28 + 0.5 * u, or4},
                                  {t28 + 0.5 * u, or4 + 0.2 * u}});
  // With 28 teeth there are 56 facets of π/28 each, so −π/56 turns the body by half a facet.
  DrawLatheBody(shaft.P, shaft.N, 2 * HumpageOutputTeeth, -Pi / 56, t, n, "");
  // The rim above the pitch radius makes the coupling teeth internal.
  AtZ(h46 + 7.5 * u, [&] {
    const TColor coupling = BlendColor(1, 4, t, n);
    DrawGearWheel(1, 1, coupling, 30, b - 1.5 * u, 0, 1.01 * b, 0.2 * u, 3 * u, 0, coupling, "", "");
  });
}

// The carrier in G12's frame, its origin the common apex.
void Carrier(int Pass, const THumpageSizes& S) {
  const double u = S.U;
  const TBearingData& hb1 = B(HumpagePlanetBearing);
  const TBearingData& hb2 = B(HumpageInputBearing);
  const TBearingData& hb4 = B(HumpageJournalBearing);
  const TColor grey = FadedColor(Lavender, Pass);
  const TColor stripe = FadedColor(SteelBlue, Pass);
  GlApi& gl = Gl();
  gl.PushMatrix();
  RecColor(grey);
  // The ball is u larger in radius than the output journal: (8.4u − u)/2 = 3.7u for the journal
  // and 4.7u for the ball, which covers the inner ends of the axles.
  gl.Sphere(u + (S.B28 - u) / 2, 30, 30);
  gl.PopMatrix();
  const double t20 = BuiltEnds[EndsG20].Toe;
  const double h40 = BuiltEnds[EndsG40].Heel;
  const double ir1 = hb1.InnerRadius;
  // Half an element radius above the seat, so the shoulder at the toe of G20 stops the first
  // planet bearing.
  const double shoulder1 = S.B40 / 2 + hb1.ElementRadius / 2;
  const TOutline axle = Outline({{0, shoulder1},
                                 {t20, shoulder1},
                                 {t20, ir1},
                                 {h40, ir1},
                                 {h40, ir1 - 0.4 * u},
                                 {h40 + 0.4 * u, ir1 - 0.4 * u},
                                 {h40 + 0.4 * u, ir1},
                                 {h40 + 1.2 * u, ir1},
                                 {h40 + 1.5 * u, ir1 - 0.3 * u},
                                 {h40 + 1.5 * u, 0}});
  for (int k = 0; k < PlanetCount; ++k) {
    const double theta = k * Pi;
    gl.PushMatrix();
    // Turning +z about (sin θ, cos θ, 0) leans the axle by β, towards +x for k = 0 and −x for k =
    // 1. HumpagePose uses the same axis form with θ = k·π − ψ, so axles and planets stay in line
    // as the carrier turns.
    gl.Rotatef(static_cast<float>(RadToDeg(S.Beta)), static_cast<float>(std::sin(theta)),
               static_cast<float>(std::cos(theta)), 0);
    DrawLatheBody(axle.P, axle.N, 30, theta, grey, stripe, "");
    gl.PopMatrix();
  }
  const double t12 = BuiltEnds[EndsG12].Toe;
  const double h12 = BuiltEnds[EndsG12].Heel;
  const double r2 = S.B12 / 2;
  const double shoulder2 = r2 + hb2.ElementRadius / 2;
  const TOutline inputJournal = Outline({{0, shoulder2},
                                         {t12, shoulder2},
                                         {t12, r2},
                                         {h12 + 3 * u, r2},
                                         {h12 + 3 * u, r2 - 0.3 * u},
                                         {h12 + 3.3 * u, r2 - 0.3 * u},
                                         {h12 + 3.3 * u, r2},
                                         {h12 + 4.3 * u, r2},
                                         {h12 + 4.5 * u, r2 - 0.2 * u},
                                         {h12 + 4.5 * u, 0}});
  DrawLatheBody(inputJournal.P, inputJournal.N, 30, 0, grey, stripe, "");
  const double t28 = BuiltEnds[EndsG28].Toe;
  const double w4 = hb4.Width;
  const double ir4 = hb4.InnerRadius;
  // The journal bearing covers t28 + w4/2 to t28 + 1.5·w4 on the −z side, so z4 is its outer face
  // and the snap ring groove begins there.
  const double z4 = -t28 - 1.5 * w4;
  const TOutline outputJournal = Outline({{0, ir4 + hb4.ElementRadius / 2},
                                          {-t28 - w4 / 2, ir4 + hb4.ElementRadius / 2},
                                          {-t28 - w4 / 2, ir4},
                                          {z4, ir4},
                                          {z4, ir4 - 0.5 * u},
                                          {z4 - 0.5 * u, ir4 - 0.5 * u},
                                          {z4 - 0.5 * u, ir4},
                                          {z4 - 2.5 * u, ir4},
                                          {z4 - 3 * u, ir4 - u},
                                          {z4 - 3 * u, 0}});
  // The points run towards −z, which reverses the sense of the outline against the input journal
  // and calls for "ccw".
  DrawLatheBody(outputJournal.P, outputJournal.N, 30, 0, grey, stripe, "ccw");
}

// Width is the thickness along the axis and also the reach to either side of R. It therefore has
// to equal both width and depth of the groove: the shaft ring of 0.6u at R = 11.4u reaches down to
// 10.8u, the floor of its groove.
void SnapRing(int Pass, int Facets, double R, double Width) {
  // The two spans differ by 2c = Width/R, so the end faces at the gap are slanted. For 0.6u on
  // 11.4u, c is about 0.026 rad.
  const double c = 0.5 * Width / R;
  DrawRingBody(Facets, FadedColor(Silver, Pass), "", R + Width, R - Width, SnapRingSpan + c, SnapRingSpan - c, Width,
               0);
}

// Records everything for one scale. Bearings come first, then Input, Planet, Held, Output and
// Carrier; the snap rings need only the bearings, and the box needs the built end faces.
void Build(const THumpageSizes& S, std::uint8_t FirstPass) {
  const double u = S.U;
  Block.Generate(HumpageListCount);
  StartModelBuild();
  // Before the lists: seats, shafts and journals take the bearings' sizes.
  const TColor cage = BlendColor(3, 4, Cyan, Navy);
  // The radii set here must agree with the seats: r3 is the shaft radius s in Output, and r4 =
  // 7.4u is the bore seat or4, with half of it for the journal.
  const double r3 = 3 * u + S.B28;
  const double r4 = S.B28 - u;
  const struct {
    int Bearing, Elements;
    double Outer, Inner, Width;
    TColor Colour;
  } bearings[] = {
      {HumpagePlanetBearing, 0, S.B40, S.B40 / 2, S.PlanetBearingWidth, Navy},
      {HumpageInputBearing, 0, S.B12, S.B12 / 2, S.InputBearingWidth, Blue},
      {HumpageShaftBearing, 20, S.B46, r3, S.ShaftBearingWidth, Blue},
      {HumpageJournalBearing, 0, r4, r4 / 2, S.JournalBearingWidth, Blue},
  };
  for (const auto& b : bearings)
    BuildModelBearing(Bearings[static_cast<std::size_t>(b.Bearing)], b.Elements, 60, b.Outer, b.Inner, b.Width,
                      b.Colour, b.Colour, Azure, cage, SkyBlue, BearingRadialBall, FirstPass);
  // G28's shaft runs through G46 and the carrier reaches every gear: the gears come first.
  const auto list = [&](int List, auto Parts) { CompileList(Block, List, FirstPass, Parts); };
  list(HumpageInput, [&](int pass) { Input(pass, S); });
  list(HumpagePlanet, [&](int pass) { Planet(pass, S); });
  list(HumpageHeld, [&](int pass) { Held(pass, S); });
  list(HumpageOutput, [&](int pass) { Output(pass, S); });
  list(HumpageCarrier, [&](int pass) { Carrier(pass, S); });
  const struct {
    int List, Facets;
    double R, Width;
  } rings[] = {
      {HumpageInputSnapRing, 36, B(HumpageInputBearing).InnerRadius, 0.3 * u},
      {HumpagePlanetSnapRing, 36, B(HumpagePlanetBearing).InnerRadius, 0.4 * u},
      {HumpageShaftSnapRing, 90, B(HumpageShaftBearing).InnerRadius, 0.6 * u},
      {HumpageJournalSnapRing, 36, B(HumpageJournalBearing).InnerRadius, 0.5 * u},
      {HumpageBoreSnapRing, 36, B(HumpageJournalBearing).OuterRadius, 0.5 * u},
  };
  for (const auto& r : rings) list(r.List, [&](int pass) { SnapRing(pass, r.Facets, r.R, r.Width); });
  // Sideways reach of a tilted planet: heel plus R40·cos β, where 20u · 0.425 = 8.5u. The heel is
  // not reduced by sin β, which leaves some room. The box describes the assembled gear; the travel
  // of the assembly mode is not in it.
  const double q = BuiltEnds[EndsG40].Heel + S.R40 * std::cos(S.Beta);
  SetModelBox({q, q, BuiltEnds[EndsG12].Heel + 4.5 * u}, {-q, -q, -BuiltEnds[EndsG46].Heel - 9 * u});
  InitialViewAngles = {180, 120, 0};
}

TTransformStep Along(double Z) { return {TStepKind::Move, {0, 0, Z}, 0}; }
TTransformStep TurnZ(double Degrees) { return {TStepKind::Turn, {0, 0, 1}, Degrees}; }

}  // namespace

// Computes the geometry from the scale alone, with no drawing and no shared state. The outer gears
// G12, G40 and G46 fix the cone angles, and the inner pair G20 and G28 is then fitted to the same
// shaft angle.
THumpageSizes HumpageSizes(double Scale) {
  THumpageSizes s;
  const double u = Scale / 40;
  s.U = u;
  s.R12 = 0.5 * HumpageInputTeeth * u;
  s.R40 = 0.5 * HumpageLargePlanetTeeth * u;
  s.R46 = 0.5 * HumpageHeldTeeth * u;
  s.R20 = 0.5 * HumpageSmallPlanetTeeth * u;
  s.R28 = 0.5 * HumpageOutputTeeth * u;
  s.B12 = 0.6 * s.R12;
  s.B40 = 0.3 * s.R40;
  s.B46 = 0.65 * s.R46;
  s.B20 = 0.6 * s.R20;
  s.B28 = 0.6 * s.R28;
  // One bearing size fits both ends of the planet, so both bores take the smaller value. Here they
  // agree already: 0.3 · 20u = 0.6 · 10u = 6u.
  s.B40 = s.B20 = std::min(s.B40, s.B20);
  // Tilt of the large planet's pitch diameter against the main axis, from the difference in radius
  // it has to bridge: (23u − 6u)/40u = 0.425, about 25.15°. Nearly equal radii give zero directly.
  s.Alpha = std::abs(s.R46 - s.R12) < 1e-6 ? 0.0 : SafeArcSin((s.R46 - s.R12) / (2 * s.R40));
  const double rm = (s.R12 + s.R46) / 2;
  // Distance along the main axis between the pitch circles of G12 and G46, 40u · cos α ≈ 36.2u.
  // HumpagePose also measures the assembly travel in this unit.
  s.Dp = 2 * s.R40 * std::cos(s.Alpha);
  // Distance from the common apex to the pitch circle of G12, about 24.9u; the remaining Dp − h ≈
  // 11.3u belongs to G46. The three cones then have the same length of about 25.6u, which is what
  // lets them roll on one another.
  const double h = SafeTan(s.Alpha) * rm + s.Dp / 2;
  s.Delta12 = VectorAngle(s.R12, h);
  s.Delta40 = VectorAngle(s.R40, rm / std::cos(s.Alpha));
  s.Delta46 = VectorAngle(s.R46, s.Dp - h);
  s.Beta = s.Delta12 + s.Delta40;
  // Angle from the axis of G12 across the planet to that of G46: 13.5° + 2 · 51.3° + 63.8° = 180°,
  // so held gear and output lie along −z on the main axis.
  s.Sigma = s.Delta12 + 2 * s.Delta40 + s.Delta46;
  s.PairAngle = s.Delta40 + s.Delta46;
  // Splits the shaft angle so that both pitch cones meet in the apex: sin 115.15° / (cos 115.15° +
  // 1.4) gives about 42.9° for G20 and leaves about 72.3° for G28.
  s.Delta20 = VectorAngle(std::sin(s.PairAngle), std::cos(s.PairAngle) + s.R28 / s.R20);
  s.Delta28 = s.PairAngle - s.Delta20;
  // End faces computed in advance, so that a pose can be worked out without a build.
  // DrawGearboxHumpage replaces them with the built ones.
  s.G12 = BevelGearEnds(s.R12, s.Delta12, u, 7 * u, 1.5 * u);
  s.G40 = BevelGearEnds(s.R40, s.Delta40, u, 7 * u, -1);
  s.G46 = BevelGearEnds(s.R46, s.Delta46, u, 7 * u, -1);
  s.G20 = BevelGearEnds(s.R20, s.Delta20, u, 7 * u, 1.5 * u);
  s.G28 = BevelGearEnds(s.R28, s.Delta28, u, 7 * u, -1);
  s.PlanetBearingWidth = s.B40 / 2;
  s.InputBearingWidth = s.B12 / 2;
  s.ShaftBearingWidth = s.B46 - (3 * u + s.B28);
  s.JournalBearingWidth = (s.B28 - u) / 2;
  return s;
}

// Lists placements in drawing order: 5 for the gear set, 21 for the complete gear. ListAt gets its
// angles in degrees, BearingAt in radians for inner and outer race, so the conversions must not be
// made uniform.
TPose HumpagePose(const THumpageSizes& S, int Mode, double Time, double Swing) {
  const int m = GearboxModeIndex(Mode, HumpageModeCount);
  const bool whole = m > 0;
  const bool apart = m == 2;
  const TSwingStages w = SwingStages(Swing);
  const double a1 = apart ? w.Stage1 : 0.0;
  const double a2 = apart ? w.Stage2 : 0.0;
  const double u = S.U;
  const double dp = S.Dp;
  constexpr double z12 = HumpageInputTeeth, z40 = HumpageLargePlanetTeeth, z46 = HumpageHeldTeeth;
  constexpr double z20 = HumpageSmallPlanetTeeth, z28 = HumpageOutputTeeth;
  // The assembly mode stops the drive. All angles below derive from φ and become zero with it,
  // leaving only the fixed half-pitch offsets.
  const double phi = apart ? 0.0 : 0.3 * Time * 2 * Pi;
  // Seen from the carrier, G12 turns by φ − ψ and the held G46 by −ψ, in the ratio −46/12. Hence φ
  // = ψ·(1 + 46/12), and 108° of drive gives a carrier turn of about 22.3°.
  const double psi = phi / (z46 / z12 + 1);
  // The planet passes the held gear's motion on with 46/40 · 20/28 = 23/28, so the output gains
  // 5/28 of ψ, about 4.0° for 108° of drive.
  const double eps = psi * (1 - (z46 / z40) * (z20 / z28));
  // The tilt below swings the planet's axis round without giving the planet the carrier's turn, so
  // ψ is added here to its own rolling of −46/40·ψ. The sum is −0.15·ψ.
  const double sigma = psi - (z46 / z40) * psi;
  TPose pose;
  // 180/12 = 15° is half a tooth pitch and puts the teeth of G12 into the gaps of the planets.
  pose.push_back(ListAt(HumpageInput, {0, 0, 0.45 * a1 * dp}, 180 / z12 + RadToDeg(phi)));
  for (int k = 0; k < PlanetCount; ++k) {
    const double theta = k * Pi - psi;
    const TTransformStep tilt{TStepKind::Turn, {std::sin(theta), std::cos(theta), 0}, RadToDeg(S.Beta)};
    TPlacement planet = ListAt(HumpagePlanet, {}, RadToDeg(sigma));
    // The shift follows the tilt, so it runs along the planet's own axis and draws the planet
    // straight off its axle.
    planet.Steps = {tilt, Along(0.55 * a2 * dp)};
    pose.push_back(planet);
    if (!whole) continue;
    // Turn of the parts fixed on axle k, namely inner races and snap ring. It equals the direction
    // in which the tilt leans the axle.
    const double carried = psi - k * Pi;
    const double w1 = S.PlanetBearingWidth;
    // The positions are the seats in the planet's bore. The shifts 0.4 and 0.7 lie on either side
    // of the planet's 0.55, with the snap ring at 0.75, so the parts spread out in the order they
    // sit on the axle.
    for (const auto& [z, shift] : {std::pair{S.G20.Toe + w1 / 2, 0.4}, std::pair{S.G40.Heel - w1 / 2, 0.7}}) {
      TPlacement bearing = BearingAt(HumpagePlanetBearing, {}, carried, sigma);
      bearing.Steps = {tilt, Along(z + shift * a2 * dp)};
      pose.push_back(bearing);
    }
    TPlacement snap = ListAt(HumpagePlanetSnapRing, {}, RadToDeg(carried));
    snap.Steps = {tilt, Along(S.G40.Heel + 0.2 * u + 0.75 * a2 * dp)};
    pose.push_back(snap);
  }
  // Half a pitch each turns the teeth of G46 and G28 into the planets' gaps.
  const TTransformStep lay{TStepKind::Turn, {0, 1, 0}, RadToDeg(S.Sigma)};
  TPlacement held = ListAt(HumpageHeld, {}, 0);
  // After the lay by 180°, a positive shift along z leads towards −z. Stage 1 moves G46 and G28
  // together; stage 2 moves G46 alone and so draws it off the output shaft.
  held.Steps = {TurnZ(180 / z46), lay, Along((0.65 * a1 + 0.65 * a2) * dp)};
  pose.push_back(held);
  // Laid along −z, G28 turns by +ε about the main axis when it turns by −ε about its own.
  TPlacement output = ListAt(HumpageOutput, {}, -RadToDeg(eps));
  output.Steps = {TurnZ(180 / z28), lay, Along(0.65 * a1 * dp)};
  pose.push_back(output);
  if (!whole) return pose;
  const double t12 = S.G12.Toe, h12 = S.G12.Heel;
  const double t46 = S.G46.Toe, h46 = S.G46.Heel;
  const double t28 = S.G28.Toe;
  const double w2 = S.InputBearingWidth, w3 = S.ShaftBearingWidth, w4 = S.JournalBearingWidth;
  const auto onAxis = [](double Z) { return Vec3D{0, 0, Z}; };
  pose.push_back(ListAt(HumpageCarrier, {}, RadToDeg(psi)));
  pose.push_back(BearingAt(HumpageInputBearing, onAxis(t12 + w2 / 2 + 0.35 * a1 * dp), psi, phi));
  pose.push_back(BearingAt(HumpageInputBearing, onAxis(h12 + 3 * u - w2 / 2 + 0.6 * a1 * dp), psi, phi));
  pose.push_back(ListAt(HumpageInputSnapRing, onAxis(h12 + 3.15 * u + 0.65 * a1 * dp), RadToDeg(psi)));
  // The races follow their seats: the inner one turns with the output shaft, the outer one rests
  // in G46. The stage 2 shifts 0.4 and 0.8 enclose the 0.65 of G46, and the snap ring leads with
  // 0.85.
  pose.push_back(BearingAt(HumpageShaftBearing, onAxis(-t46 - w3 / 2 - (0.65 * a1 + 0.4 * a2) * dp), eps, 0));
  pose.push_back(BearingAt(HumpageShaftBearing, onAxis(-h46 - 6 * u + w3 / 2 - (0.65 * a1 + 0.8 * a2) * dp), eps, 0));
  pose.push_back(ListAt(HumpageShaftSnapRing, onAxis(-h46 - 6.3 * u - (0.65 * a1 + 0.85 * a2) * dp), RadToDeg(eps)));
  // Centred on its seats in G28's bore and on the journal, between the two snap rings.
  pose.push_back(BearingAt(HumpageJournalBearing, onAxis(-t28 - w4 - 0.3 * a1 * dp), psi, eps));
  pose.push_back(ListAt(HumpageBoreSnapRing, onAxis(-t28 - w4 / 2 + 0.25 * u - 0.25 * a1 * dp), RadToDeg(eps)));
  pose.push_back(ListAt(HumpageJournalSnapRing, onAxis(-t28 - 1.5 * w4 - 0.25 * u - 0.35 * a1 * dp), RadToDeg(psi)));
  return pose;
}

// Runs once per frame. Sizes are computed anew from Scale, while lists, bearings and end faces
// keep the scale of the last build, so a changed Scale needs BuildStateCompile again.
void DrawGearboxHumpage(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                        double Swing) {
  GearboxModeCount = HumpageModeCount;
  const int m = GearboxModeIndex(Mode, HumpageModeCount);
  Caption = GearboxCaption(Title, ModeNames[m]);
  THumpageSizes s = HumpageSizes(Scale);
  const std::uint8_t firstPass = ModelFirstPass();
  if (BuildState == BuildStateCompile) {
    BuildState = BuildStateBuilt;
    Build(s, firstPass);
  }
  // Frames stand the parts against the end faces the built gears have.
  s.G12 = BuiltEnds[EndsG12];
  s.G40 = BuiltEnds[EndsG40];
  s.G46 = BuiltEnds[EndsG46];
  s.G20 = BuiltEnds[EndsG20];
  s.G28 = BuiltEnds[EndsG28];
  DrawPose(Block, HumpagePose(s, m, Time, Swing), Bearings);
  // Deletion comes after the drawing, so the frame that asks for it is still shown.
  if (BuildState == BuildStateDelete) DeleteUnitLists(Block, Bearings);
}

const TListBlock& HumpageLists() { return Block; }
// The pointers lead into the static array and stay valid, but the next build changes what they
// point to. HumpageBuiltEnds below returns copies instead.
std::vector<const TBearingData*> HumpageBearings() {
  std::vector<const TBearingData*> all;
  for (const TBearingData& b : Bearings) all.push_back(&b);
  return all;
}
std::vector<TBevelEnds> HumpageBuiltEnds() { return {BuiltEnds.begin(), BuiltEnds.end()}; }

}  // namespace tavrix
