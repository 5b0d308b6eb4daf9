// The strain-wave gear: a block of seven lists (four used), u = Scale/80, the wave angle
// W = 90·Time driving the flexspline through the tooth numbers 102 and 100. Sizes below are in u.
#include "models3d/HarmonicDrive.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "engine3d/LatheBodies.h"
#include "engine3d/PartParams.h"
#include "engine3d/RingBodies.h"
#include "engine3d/SectorWheels.h"
#include "engine3d/ToothedWheels.h"
#include "engine3d/WheelBodies.h"
#include "foundation/jvColor.h"
#include "engine3d/drawOpenGL.h"
#include "models3d/ModelColours.h"

namespace tavrix {

namespace {

using namespace model_colours;

constexpr TModeName Title{"Harmonic Drive", "Harmonic Drive"};
constexpr TModeName Unnamed{"", ""};

constexpr double FaceWidth = 15;               // both splines
constexpr double Module = 0.75;
constexpr double SplineR = 51, SplineRim = 54;  // circular spline: pitch and rim radius
constexpr double FlexR = 49, FlexRim = 46;      // flexspline
constexpr double WaveWidth = 0.7 * FaceWidth;   // 10.5
constexpr double CamR = 34.5, CamBore = 23, HubBore = 13.8;
constexpr double BallR = 4.75, BallCentreR = 40.25;
constexpr double WaveAmplitude = 2;
constexpr double CupLength = 49;
constexpr double FlangeR = 0.6 * CupLength;     // 29.4
constexpr double WaveZ = -(FaceWidth - WaveWidth) / 2;  // the wave generator's frame: −2.25
constexpr double SeamAngle = -Pi / 60;

TListBlock Block;
int FlexsplineCount = 0;
TRecBuffer FrameBuffer;

// [SECTION] Profiles

struct TProfilePoint {
  double Z, R;  // in u
  char Flag;    // ' ' or 'R' (the normal from the neighbours)
};

constexpr std::array<TProfilePoint, 12> HubProfile{{
    {-9.45, 13.8, ' '}, {13.65, 13.8, ' '}, {13.65, 34.5, ' '}, {9.45, 34.5, ' '},
    {9.45, 23, ' '},    {-6.3, 23, ' '},    {-6.3, 21.95, ' '}, {-7.35, 21.95, ' '},
    {-7.35, 23, ' '},   {-8.7, 23, ' '},    {-9.45, 22.25, ' '}, {-9.45, 13.8, ' '},
}};

// Inner race (Side −1) or outer race (+1): chamfered edges, a shoulder, and a groove of the ball's
// radius about the ball centre that meets the shoulder 1u below the ball's depth.
std::array<TProfilePoint, 18> RaceProfile(int Side) {
  const bool outer = Side > 0;
  const double edge = outer ? 46 : CamR;
  const double chamfer = outer ? 45.5 : 35;
  const double shoulder = outer ? 44 : 36.5;
  const double alpha = std::acos(1 - 1 / BallR);
  std::array<TProfilePoint, 18> p{{
      {-5.25, chamfer, ' '}, {-4.75, edge, ' '}, {4.75, edge, ' '}, {5.25, chamfer, ' '}, {5.25, shoulder, ' '}}};
  for (int i = 5; i >= -5; --i) {
    const double a = alpha * i / 5;
    p[5 + 5 - i] = {BallR * std::sin(a), BallCentreR + Side * BallR * std::cos(a), 'R'};
  }
  p[16] = {-5.25, shoulder, ' '};
  p[17] = p[0];
  return p;
}

// The cup from the teeth (z = 7.5) to its bottom at 56.5, 0.75 thick, with fillets of 3.75 and an
// opening of the flange's radius.
std::array<TProfilePoint, 17> CupProfile() {
  constexpr double outer = FlexRim + 1.2 * Module, inner = FlexRim + 0.2 * Module;
  constexpr double bottom = 7.5 + CupLength, fillet = 5 * Module;
  std::array<TProfilePoint, 17> p{};
  p[0] = {7.5, outer, ' '};
  for (int i = 0; i <= 5; ++i) {
    const double a = i * Pi / 10;
    p[1 + i] = {bottom - fillet * (1 - std::sin(a)), outer - fillet * (1 - std::cos(a)), 'R'};
  }
  p[7] = {bottom, FlangeR, ' '};
  p[8] = {bottom - Module, FlangeR, ' '};
  for (int i = 0; i <= 5; ++i) {
    const double a = Pi / 2 - i * Pi / 10;
    p[9 + i] = {bottom - Module - fillet * (1 - std::sin(a)), inner - fillet * (1 - std::cos(a)), 'R'};
  }
  p[15] = {7.5, inner, ' '};
  p[16] = p[0];
  return p;
}

void AppendMeridianFlag(char Flag) { MeridianFlags += Flag; }

// Turns Points (in u) about the axis; with "MeridianDef" in Options the flags go first.
void Lathe(std::span<const TProfilePoint> Points, double U, int Facets, double Angle, TColor Colour, TColor Stripe,
           std::string_view Options) {
  LatheProfile profile{};
  const bool flagged = HasOption("MeridianDef", Options);
  if (flagged) MeridianFlags.clear();
  int n = 0;
  for (const TProfilePoint& point : Points) {
    profile[++n] = {point.Z * U, point.R * U};
    if (flagged) AppendMeridianFlag(point.Flag);
  }
  DrawLatheBody(profile, n, Facets, Angle, Colour, Stripe, Options);
}

// [SECTION] Parts

void CircularSpline(int Pass, double U) {
  const TColor red = FadedColor(Red, Pass);
  DrawGearWheel(1, 1, red, HarmonicDriveCircularSplineTeeth, SplineR * U, 0, SplineRim * U, Module * U, FaceWidth * U,
                0, FadedColor(Purple, Pass), "", "");
  AtZ(-0.1 * FaceWidth * U, [&] {
    DrawSectorWheel(18, red, 18, (SplineRim + 8) * U, (SplineRim - 0.25) * U, 0.8 * FaceWidth * U, 0,
                    (SplineRim + 3.5) * U, 1.5 * U, 0, red, "withoutSurfaceRi");
  });
}

void Cam(int Pass, double U) {
  DrawWheelBody2(60, FadedColor(Copper, Pass), FadedColor(Yellow, Pass), CamR * U, CamBore * U, WaveWidth * U,
                 SeamAngle, "");
}

// In the wave generator's frame, with the cam's recording (both its passes) in the middle.
void WaveGenerator(int Pass, double U) {
  Lathe(HubProfile, U, 60, SeamAngle, FadedColor(Yellow, Pass), FadedColor(Copper, Pass), "ccw");
  const TColor lavender = FadedColor(Lavender, Pass);
  const TColor steel = FadedColor(SteelBlue, Pass);
  AtZ(0.7 * WaveWidth * U, [&] {
    DrawWheelBody2(60, lavender, steel, (FlexRim - 3) * U, 1.01 * CamBore * U, 0.4 * WaveWidth * U, SeamAngle, "");
  });
  ReplayRecording(RecBuffer, 1, RecBuffer.Count);
  RecFillMode(Pass);
  AtZ(-0.55 * WaveWidth * U, [&] {
    DrawWheelBody2(60, steel, lavender, (CamBore + 4) * U, 1.01 * CamBore * U, 0.1 * WaveWidth * U, SeamAngle, "");
  });
  AtZ(-0.65 * WaveWidth * U, [&] {
    const double k = 0.5 * 1.05 / CamBore;
    DrawRingBody(60, FadedColor(Silver, Pass), "", 24.05 * U, 21.95 * U, 1.9 * Pi + k, 1.9 * Pi - k, 1.05 * U,
                 SeamAngle);
  });
}

void InnerRace(int Pass, double U) {
  Lathe(RaceProfile(-1), U, 60, SeamAngle, FadedColor(Teal, Pass), FadedColor(Navy, Pass), "MeridianDef ccw");
}

void OuterRace(int Pass, double U) {
  AtZ(WaveZ * U, [&] {
    Lathe(RaceProfile(1), U, 60, SeamAngle, FadedColor(Teal, Pass), FadedColor(Navy, Pass), "MeridianDef");
  });
}

void Flexspline(int Pass, double U) {
  const TColor blue = FadedColor(Blue, Pass);
  const TColor cyan = FadedColor(Cyan, Pass);
  DrawGearWheel(1, 1, blue, HarmonicDriveFlexsplineTeeth, FlexR * U, 0, FlexRim * U, Module * U, FaceWidth * U,
                Pi / HarmonicDriveFlexsplineTeeth, cyan, "", "");
  Lathe(CupProfile(), U, 50, -Pi / HarmonicDriveFlexsplineTeeth, blue, cyan, "MeridianDef");
  AtZ((7.5 + CupLength + Module) * U, [&] {
    DrawSectorWheel(25, blue, 8, FlangeR * U, 0.5 * FlangeR * U, 4 * Module * U, 0, 0.75 * FlangeR * U,
                    0.15 * FlangeR * U, 0, blue, "");
  });
}

void Ball(int Pass, double U) {
  AtZ(WaveZ * U, [&] {
    RecColor(FadedColor(Teal, Pass));
    Gl().Sphere(BallR * U, 18, 18);
  });
}

// [SECTION] Build

// Parts once per pass, each pass after its fill mode.
template <class PartsFn>
void Passes(std::uint8_t FirstPass, PartsFn&& Parts) {
  for (int pass = FirstPass; pass <= 1; ++pass) {
    RecFillMode(pass);
    Parts(pass);
  }
}

// A fresh recording, taken under the identity: the recorder's frame inverse is rigid, so a zoom in
// the view's matrix would otherwise scale what it records.
template <class PartsFn>
void Record(PartsFn&& Parts) {
  GlApi& gl = Gl();
  gl.PushMatrix();
  gl.LoadIdentity();
  ClearRecording();
  StartRecording();
  Parts();
  StopRecording();
  gl.PopMatrix();
}

void Build(double U, std::uint8_t FirstPass) {
  GlApi& gl = Gl();
  Block.Generate(HarmonicDriveListCount);
  StartModelBuild();
  CompileList(Block, HarmonicDriveCircularSpline, FirstPass, [&](int pass) { CircularSpline(pass, U); });

  Record([&] { Passes(FirstPass, [&](int pass) { Cam(pass, U); }); });
  HarmonicDriveApplyStaticWave(RecBuffer, 1, RecBuffer.Count, U);
  CompileList(Block, HarmonicDriveWaveGenerator, FirstPass,
              [&](int pass) { AtZ(WaveZ * U, [&] { WaveGenerator(pass, U); }); });

  Record([&] { Passes(FirstPass, [&](int pass) { InnerRace(pass, U); }); });
  HarmonicDriveApplyStaticWave(RecBuffer, 1, RecBuffer.Count, U);
  gl.NewList(Block.Name(HarmonicDriveInnerRace), GL_COMPILE_AND_EXECUTE);
  AtZ(WaveZ * U, [&] { ReplayRecording(RecBuffer, 1, RecBuffer.Count); });
  gl.EndList();

  // Kept undeformed in the recorder until the next build; every frame deforms a copy.
  Record([&] {
    Passes(FirstPass, [&](int pass) { Flexspline(pass, U); });
    FlexsplineCount = RecBuffer.Count;
    Passes(FirstPass, [&](int pass) { OuterRace(pass, U); });
  });

  CompileList(Block, HarmonicDriveBall, FirstPass, [&](int pass) { Ball(pass, U); });
  const double r = (SplineRim + 8) * U;
  SetModelBox({r, r, (7.5 + CupLength + 3 * Module) * U}, {-r, -r, -1.4 * WaveWidth * U});
  InitialViewAngles = {180, -30, 0};
}

// [SECTION] Waves

// Moves the vertex entries First..Last of Buf radially by A·(0.85·cos 2(φ + X0) + 0.15·cos 4(φ + X0)),
// A = Amplitude(r, z). The double angles come from x and y directly: no arc tangent per vertex.
template <class AmplitudeFn>
void Wave(TRecBuffer& Buf, int First, int Last, double X0, AmplitudeFn&& Amplitude) {
  First = std::max(First, 1);
  Last = std::min({Last, Buf.Count, static_cast<int>(Buf.Entries.size()) - 1});
  const double c0 = std::cos(2 * X0);
  const double s0 = std::sin(2 * X0);
  for (int n = First; n <= Last; ++n) {
    GLRecEntry& e = Buf.Entries[static_cast<std::size_t>(n)];
    if (e.Kind != RecKindVertex) continue;
    const double r2 = e.X * e.X + e.Y * e.Y;
    const double r = std::sqrt(r2);
    const double a = Amplitude(r, e.Z);
    if (a == 0) continue;
    // At the axis φ counts as 0, as the arc tangent of (0, 0) gives.
    const double cos2 = r2 > 0 ? (e.X * e.X - e.Y * e.Y) / r2 : 1.0;
    const double sin2 = r2 > 0 ? 2 * e.X * e.Y / r2 : 0.0;
    const double c = cos2 * c0 - sin2 * s0;
    const double moved = r + a * (0.85 * c + 0.15 * (2 * c * c - 1));
    if (r2 > 0) {
      e.X *= moved / r;
      e.Y *= moved / r;
    } else {
      e.X = moved;
    }
  }
}

// [SECTION] Frame

// The copy's range First..Last, deformed by the running wave and replayed where P puts it.
void DrawDeformed(const TPlacement& P, int First, int Last, double X, double U) {
  GlApi& gl = Gl();
  gl.PushMatrix();
  gl.Rotatef(static_cast<float>(P.Angle), 0, 0, 1);
  HarmonicDriveDeformFlexspline(FrameBuffer, First, Last, X, U);
  gl.Translatef(static_cast<float>(P.At.X), static_cast<float>(P.At.Y), static_cast<float>(P.At.Z));
  ReplayRecording(FrameBuffer, First, Last);
  gl.PopMatrix();
}

// Count and entries 1..Count only: the recorder's block may be far larger than what is in use.
void CopyRecording() {
  FrameBuffer.Count = RecBuffer.Count;
  FrameBuffer.Overflowed = RecBuffer.Overflowed;
  const std::size_t used = std::min(static_cast<std::size_t>(RecBuffer.Count) + 1, RecBuffer.Entries.size());
  if (FrameBuffer.Entries.size() < used) FrameBuffer.Entries.resize(used);
  std::copy_n(RecBuffer.Entries.begin(), used, FrameBuffer.Entries.begin());
}

void DrawFrame(const THarmonicDrivePose& P, double U) {
  if (!Block.Alive()) return;
  DrawPose(Block, P.Front);
  CopyRecording();
  DrawDeformed(P.FlexsplinePlace, 1, FlexsplineCount, P.WaveShift, U);
  DrawPose(Block, P.Bearing);
  DrawDeformed(P.OuterRacePlace, FlexsplineCount + 1, FrameBuffer.Count, P.WaveShift, U);
}

}  // namespace

void HarmonicDriveApplyStaticWave(TRecBuffer& Buf, int First, int Last, double U) {
  const double bore = 1.01 * CamBore * U;
  Wave(Buf, First, Last, 0.0, [&](double R, double) { return R > bore ? WaveAmplitude * U : 0.0; });
}

void HarmonicDriveDeformFlexspline(TRecBuffer& Buf, int First, int Last, double X, double U) {
  const double ring = 0.501 * FaceWidth * U;
  const double h = WaveAmplitude * U;
  Wave(Buf, First, Last, X, [&](double, double Z) {
    if (std::abs(Z) < ring) return h;
    return std::max(0.0, h * (CupLength * U - 7.5 * U - Z) / (CupLength * U));
  });
}

THarmonicDrivePose HarmonicDrivePose(int Mode, double Time, double Swing, double Scale) {
  const double u = Scale / 80.0;
  const bool apart = GearboxModeIndex(Mode, HarmonicDriveModeCount) == 1;
  const double w = apart ? 0.0 : 90.0 * Time;
  const double step = apart ? SwingStages(Swing).Stage1 * FaceWidth * u : 0.0;
  constexpr double q = static_cast<double>(HarmonicDriveCircularSplineTeeth) / HarmonicDriveFlexsplineTeeth;
  THarmonicDrivePose p;
  p.Wave = w;
  p.Flexspline = (1 - q) * w;
  // Puts the deformed flexspline's long axis at the world angle W, where the cam's lies.
  p.WaveShift = -q * w * Deg;
  p.Front = {ListAt(HarmonicDriveCircularSpline, {0, 0, 0}, 0),
             ListAt(HarmonicDriveWaveGenerator, {0, 0, -2 * step}, w)};
  p.FlexsplinePlace = ListAt(-1, {0, 0, 2.5 * step}, p.Flexspline);
  const double bearing = -3.5 * step;
  p.Bearing.push_back(ListAt(HarmonicDriveInnerRace, {0, 0, bearing}, w));
  // The balls roll between the races: their cage runs at half the wave, their centres on the oval.
  const double spin = -(w / 2) * (FlexRim - 1) / BallR;
  for (int k = 0; k < HarmonicDriveBallCount; ++k) {
    const double phi = w / 2 + k * 360.0 / HarmonicDriveBallCount;
    const double d = (w - phi) * Deg;
    const double r = (BallCentreR + 1.7 * std::cos(2 * d) + 0.3 * std::cos(4 * d)) * u;
    p.Bearing.push_back(
        ListAt(HarmonicDriveBall, {r * std::cos(phi * Deg), r * std::sin(phi * Deg), bearing}, phi + spin));
  }
  p.OuterRacePlace = ListAt(-1, {0, 0, bearing}, p.Flexspline);
  return p;
}

void DrawGearboxHD(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                   double Swing) {
  GearboxModeCount = HarmonicDriveModeCount;
  Caption = GearboxCaption(Title, Unnamed);
  const double u = Scale / 80.0;
  const std::uint8_t firstPass = ModelFirstPass();
  if (BuildState == BuildStateCompile) {
    BuildState = BuildStateBuilt;
    Build(u, firstPass);
  }
  DrawFrame(HarmonicDrivePose(Mode, Time, Swing, Scale), u);
  if (BuildState == BuildStateDelete) Block.Delete();
}

const TListBlock& HarmonicDriveLists() { return Block; }
int HarmonicDriveFlexsplineEntries() { return FlexsplineCount; }
const TRecBuffer& HarmonicDriveFrameBuffer() { return FrameBuffer; }

}  // namespace tavrix
