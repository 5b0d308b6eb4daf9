// Toothed wheels: the options, then the rim ring, the end faces with the labels and the flanks,
// each pass walking the pitches of the profile and carrying its points through GearPoint.
#include "engine3d/ToothedWheels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine3d/PartParams.h"
#include "engine3d/Spokes.h"
#include "engine3d/WheelBodies.h"
#include "foundation/Angles.h"
#include "foundation/Numeric.h"
#include "foundation/jvMath.h"

namespace tavrix {

namespace {

constexpr TColor LabelColor = 0xFFFFFF;

// One wheel's values for the three passes.
struct TWheelDraw {
  TGearWheel Wheel;
  TToothProfile Profile;
  int Teeth = 0;       // Round(z), at most MaxGearTeeth
  double Pitch = 0.0;  // 2π/z
  int Slices = 0;
  int Sections = 0;
};

Vec3D P(const TWheelDraw& W, double F, double R, double A) { return GearPoint(W.Wheel, F, R, A); }
Vec3D Axis(const TWheelDraw& W, double F) { return GearPoint(W.Wheel, F, 0.0, 0.0); }

int TeethOf(double ToothCount) {
  const double n = Round(ToothCount);  // a NaN becomes the indefinite integer, below 0
  return static_cast<int>(std::clamp(n, 0.0, static_cast<double>(MaxGearTeeth)));
}

// Two vertices of one rim sample across the band from F to F + 1/Sections.
void EmitRimSample(const TWheelDraw& W, double F, double A, const Vec3D& Inside) {
  const double Rr = W.Wheel.RimRadius;
  const double d = W.Profile.NormalOffset;
  const double step = 1.0 / W.Sections;
  for (const double f : {F, F + step}) {
    RecFaceNormalScaled(P(W, f, Rr, A - d), P(W, f, Rr, A + d), P(W, f + 0.1 * step, Rr, A), Inside, -W.Profile.S);
    RecVertexV(P(W, f, Rr, A));
  }
}

// The first 1.5 pitches in FirstPitchColor, the rest in RimColor. The ring closes at −p, where it
// began: repeating the marked stretch in RimColor would cover the marker.
void DrawRimRing(const TWheelDraw& W, TColor RimColor, TColor FirstPitchColor) {
  if (!(W.Wheel.RimRadius > 1e-6)) return;
  const TToothProfile& pr = W.Profile;
  for (int i = 0; i < W.Sections; ++i) {
    const double F = static_cast<double>(i) / W.Sections;
    const Vec3D inside = Axis(W, F);
    RecBegin(GL_QUAD_STRIP);
    for (int t = 0; t <= W.Teeth; ++t) {
      const double base = (t - 0.5) * W.Pitch;
      if (t == 0) RecColor(FirstPitchColor);
      EmitRimSample(W, F, base + pr.RimSample[1].A, inside);
      if (t == W.Teeth) break;
      EmitRimSample(W, F, base + pr.RimSample[2].A, inside);
      if (t == 1) {
        RecEnd();
        RecBegin(GL_QUAD_STRIP);
        RecColor(RimColor);
        EmitRimSample(W, F, base + pr.RimSample[2].A, inside);
      }
    }
    RecEnd();
  }
}

// A vertex of a shaped end face with the normal of the face round its reference point.
void EmitShapedFacePoint(const TWheelDraw& W, double F, const TPolarPoint& Point, const TPolarPoint& Reference,
                         double Base) {
  const double d = W.Profile.NormalOffset;
  const double R = Reference.R;
  const double A = Reference.A + Base;
  RecFaceNormalScaled(P(W, F, R, A - d), P(W, F, R, A + d), P(W, F, R - 0.1 * W.Wheel.Module, A), ZeroVec, 1.0);
  RecVertexV(P(W, F, Point.R, Point.A + Base));
}

// Half a tooth's end face: rows of an outline point and the spine point it is spanned to.
void DrawEndHalf(const TWheelDraw& W, double F, int Side, double Base) {
  const TToothProfile& pr = W.Profile;
  const auto& outline = pr.HalfOutline[Side];
  const auto& spine = pr.HalfSpine[Side];
  const bool shaped = W.Wheel.Globoid || W.Wheel.ChamferLeftRight;
  RecBegin(GL_QUAD_STRIP);
  if (!shaped) {
    for (int k = 1; k <= pr.K; ++k) {
      RecVertexV(P(W, F, outline[k].R, outline[k].A + Base));
      RecVertexV(P(W, F, spine[k].R, spine[k].A + Base));
    }
    RecEnd();
    return;
  }
  // The body below the root circle and the tooth above it each get the normals of their own part.
  const auto row = [&](int k, int reference) {
    EmitShapedFacePoint(W, F, outline[k], outline[reference], Base);
    EmitShapedFacePoint(W, F, spine[k], spine[reference], Base);
  };
  for (int k = 1; k <= pr.K - 1; ++k) row(k, 1);
  RecEnd();
  RecBegin(GL_QUAD_STRIP);
  row(pr.K - 1, pr.K);
  row(pr.K, pr.K);
  RecEnd();
}

void DrawLabel(const TWheelDraw& W, int End, const std::string& Label) {
  if (Label.empty()) return;
  RecColor(LabelColor);
  Vec3D p = P(W, End, W.Profile.RootRadius, 0.0);
  p.Z += (End == 0 ? -1.0 : 1.0) * W.Profile.LabelOffset;
  GLTextAt(p, Label);
}

void DrawEndFaces(const TWheelDraw& W, int End, TColor EndColor, TColor FirstEndColor, const std::string& Label) {
  const double F = End;
  const double nz = End == 0 ? -1.0 : 1.0;
  for (int t = 0; t < W.Teeth; ++t) {
    const double base = t * W.Pitch;
    if (t <= 1) {
      RecColor(EndColor);
      RecNormal(0.0, 0.0, nz);
    }
    if (t == 0) RecColor(FirstEndColor);
    DrawEndHalf(W, F, 0, base);
    DrawEndHalf(W, F, 1, base);
    if (t == 0) DrawLabel(W, End, Label);
  }
}

bool OnTipLand(const TToothProfile& Pr, int K) { return K >= Pr.KT && K <= Pr.N + 1 - Pr.KT; }

// Outline point K of a pitch across the band from F to F + 1/Slices, with the radial normal on
// the gap bottoms and tip lands and the flank normal (towards neighbour KN) elsewhere.
void EmitFlankPoint(const TWheelDraw& W, double F, int K, int KN, double Base) {
  const TToothProfile& pr = W.Profile;
  const double S = pr.S;
  const double step = 1.0 / W.Slices;
  const TPolarPoint& pk = pr.Outline[K];
  const TPolarPoint& pn = pr.Outline[KN];
  const bool radial = K == 1 || K == pr.N || (OnTipLand(pr, K) && OnTipLand(pr, KN));
  for (const double f : {F, F + step}) {
    const Vec3D q = P(W, f, pk.R, pk.A + Base);
    const Vec3D inside = Axis(W, f);
    if (radial && W.Wheel.Globoid) {
      TGearWheel plain = W.Wheel;
      plain.Globoid = false;
      Vec3D g = GearPoint(plain, f, W.Wheel.PitchRadius + GloboidOffset, pk.A + Base);
      g.Z = 0.0;
      RecNormalDir(q, g, S);
    } else if (radial && W.Wheel.Coupling) {
      RecNormalDir(q, ZeroVec, -S);
    } else if (radial) {
      RecNormalDir(q, inside, -S);
    } else {
      RecFaceNormalScaled(q, P(W, f, pn.R, pn.A + Base), P(W, f + 0.1 * step, pk.R, pk.A + Base), inside, S);
    }
    RecVertexV(q);
  }
}

// One strip per band round the wheel, broken at every tip corner so the tip edges stay sharp. The
// last pitch ends where pitch 0 began, so pitch 0 is not drawn again over tooth 0's marker.
void DrawFlanks(const TWheelDraw& W, TColor FlankColor, TColor FirstPitchColor) {
  const TToothProfile& pr = W.Profile;
  for (int i = 0; i < W.Slices; ++i) {
    const double F = static_cast<double>(i) / W.Slices;
    RecBegin(GL_QUAD_STRIP);
    for (int t = 0; t < W.Teeth; ++t) {
      const double base = t * W.Pitch;
      if (t == 0) RecColor(FirstPitchColor);
      if (t == 1) RecColor(FlankColor);
      for (int k = 1; k <= pr.N; ++k) {
        if (pr.CornerCount[k] == 2) {
          EmitFlankPoint(W, F, k, k - 1, base);
          RecEnd();
          RecBegin(GL_QUAD_STRIP);
          EmitFlankPoint(W, F, k, k + 1, base);
        } else {
          EmitFlankPoint(W, F, k, k == 1 ? 2 : k - 1, base);
        }
      }
    }
    RecEnd();
  }
}

std::string WithOption(std::string_view Options, std::string_view Extra) {
  std::string s(Options);
  s += Extra;
  return s;
}

}  // namespace

TGearOptions ReadGearOptions(int Slices, int Sections, std::string_view Label, std::string_view Options) {
  TGearOptions o;
  o.Arrow = HasOption("Arrow", Options) || HasOption("Pfeil", Options);
  o.DblArrow = HasOption("DblArrow", Options) || HasOption("DoppelW", Options);
  o.Coupling = HasOption("Coupling", Options) || HasOption("Kupplung", Options);
  o.Globoid = HasOption("Globoid", Options);
  o.Spoke = HasOption("Spoke", Options) || HasOption("Speiche", Options);
  o.ChamferLeftRight = HasOption("ChamferLeftRight", Options);
  // Capped first, so the multiples of two and four below cannot overflow.
  o.Slices = std::min(Slices, MaxGearBands);
  o.Sections = std::min(Sections, MaxGearBands);
  if (o.DblArrow) {
    o.Arrow = false;  // "DblArrow" holds "Arrow"
    o.Slices = std::max(4 * RoundInt(0.251 * o.Slices), 4);
    o.Sections = o.Slices;
  }
  if (o.Arrow) {
    o.Slices = 2 * RoundInt(0.501 * o.Slices);
    o.Sections = o.Slices;
  }
  o.Label0 = Label;
  o.Label1 = Label;
  if (HasOption("Rem0only", Options)) o.Label1.clear();
  if (HasOption("Rem1only", Options)) o.Label0.clear();
  return o;
}

void BuildGearWheel(int Slices, int Sections, TColor EndColor0, double ToothCount, double PitchRadius,
                    double HelixAngle, double RimRadius, double Module, double FaceWidth, double Phase,
                    TColor EndColor1, TColor FirstEndColor, TColor FlankColor, TColor RimColor,
                    TColor FirstPitchColor, std::string_view Label, std::string_view Options) {
  const TGearOptions o = ReadGearOptions(Slices, Sections, Label, Options);
  if (o.Spoke) DrawSpokes();
  TWheelDraw w;
  w.Wheel = {ToothCount, PitchRadius, HelixAngle, RimRadius, Module, FaceWidth, Phase,
             o.Arrow,    o.DblArrow,  o.Coupling, o.Globoid, o.ChamferLeftRight};
  w.Profile = BuildToothProfile(w.Wheel);
  w.Teeth = TeethOf(ToothCount);
  // No tooth gives no pitch to draw: a tooth count of 0 would only give infinite angles.
  if (w.Teeth == 0) return;
  w.Pitch = 2.0 * Pi / ToothCount;
  w.Slices = o.Slices;
  w.Sections = o.Sections;
  DrawRimRing(w, RimColor, FirstPitchColor);
  DrawEndFaces(w, 0, EndColor0, FirstEndColor, o.Label0);
  DrawEndFaces(w, 1, EndColor1, FirstEndColor, o.Label1);
  DrawFlanks(w, FlankColor, FirstPitchColor);
}

void DrawGearWheel(int Slices, int Sections, TColor Color, double ToothCount, double PitchRadius, double HelixAngle,
                   double RimRadius, double Module, double FaceWidth, double Phase, TColor Color2,
                   std::string_view Label, std::string_view Options) {
  BuildGearWheel(Slices, Sections, Color, ToothCount, PitchRadius, HelixAngle, RimRadius, Module, FaceWidth, Phase,
                 Color, Color2, Color, Color, Color2, Label, Options);
}

void DrawGearWheelHalves(int Slices, int Sections, TColor EndColor0, double ToothCount, double PitchRadius,
                         double HelixAngle, double RimRadius, double Module, double FaceWidth, double Phase,
                         TColor EndColor1, TColor FirstEndColor, TColor FlankColor, TColor RimColor,
                         TColor FirstPitchColor, std::string_view Label, std::string_view Options, double GapWidth,
                         double GapDiscRadius, int Spare, TColor GapColor) {
  GlApi& gl = Gl();
  const float shift = static_cast<float>((FaceWidth + GapWidth) / 2.0);
  if (!HasOption("RightOnly", Options)) {
    gl.PushMatrix();
    gl.Translatef(0.0f, 0.0f, -shift);
    BuildGearWheel(Slices, Sections, EndColor0, ToothCount, PitchRadius, HelixAngle, RimRadius, Module, FaceWidth,
                   Phase, EndColor1, FirstEndColor, FlankColor, RimColor, FirstPitchColor, Label,
                   WithOption(Options, ", Rem0only"));
    gl.PopMatrix();
  }
  if (PitchRadius > RimRadius) {
    // 2z facets turned to meet both halves' rim samples at their inner ends.
    const int facets = static_cast<int>(std::clamp(static_cast<double>(Round(2.0 * ToothCount)), 0.0,
                                                   2.0 * MaxGearTeeth));
    DrawWheelBody5(facets, RimColor, RimColor, GapDiscRadius, RimRadius + 0.15 * (GapDiscRadius - RimRadius),
                   GapWidth, SafeTan(HelixAngle) * (FaceWidth / 2.0) / PitchRadius + Phase, GapColor, RimColor,
                   NoPartColor, "");
  }
  if (!HasOption("LeftOnly", Options)) {
    gl.PushMatrix();
    gl.Translatef(0.0f, 0.0f, shift);
    BuildGearWheel(Slices, Sections, EndColor1, ToothCount, PitchRadius, -HelixAngle, RimRadius, Module, FaceWidth,
                   Phase, EndColor0, FirstEndColor, FlankColor, RimColor, FirstPitchColor, Label,
                   WithOption(Options, ", Rem1only"));
    gl.PopMatrix();
  }
}

}  // namespace tavrix
