// Bevel gears and cone wheels: each routine lays its profile out on the back cone into one shape,
// which the shared passes draw: the body's end faces, the bore, the teeth's end faces with the
// labels, and the flanks.
#include "engine3d/BevelWheels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine3d/PartParams.h"
#include "foundation/Angles.h"
#include "foundation/Numeric.h"
#include "foundation/jvMath.h"
#include "foundation/jvSwap.h"

namespace tavrix {

namespace {

constexpr TColor LabelColor = 0xFFFFFF;
constexpr int PitchPoints = 7;  // outline points of one pitch: −4q, −3q, −q, 0, q, 3q, 4q
constexpr int TipCornerLeft = 3;
constexpr int TipCornerRight = 5;

using TFaceRow = std::array<TConePoint, 2>;   // an outline point and the spine point it is spanned to
using TFaceStrip = std::array<TFaceRow, 3>;

// One end of the gear: s = −b/2 (small end) or +b/2 (large end).
struct TBevelEnd {
  std::array<TConePoint, 3> RimSample{};  // [1..2]: where the body face meets the bore
  std::array<TFaceStrip, 2> FaceStrips{}; // the two strips of a tooth's end face
  TConePoint LabelPoint;
  std::string Label;
};

// Everything the passes need, laid out by DrawBevelGear or DrawConeWheel.
struct TBevelShape {
  TBevelCone Cone;
  int Teeth = 0;                 // Round(z)
  double Pitch = 0.0;            // 2π/z
  double Q = 0.0;                // pitch/8
  double FaceWidth = 0.0;
  double RimRadius = 0.0;
  double LabelOffset = 0.0;      // max(2m, 2Rp/z)
  double EndNormalSign = 1.0;    // −1 for a turned cone wheel
  double FlankSign = 1.0;        // S of a bevel gear, the turn-over sign of a cone wheel
  Vec3D BackApex;                // where the back cone meets the axis; inside of the flanks
  std::array<TConePoint, PitchPoints + 1> Outline{};  // [1..7]
  std::array<TBevelEnd, 2> Ends;
  TColor Color = 0;
  TColor Color2 = 0;
};

double EndS(const TBevelShape& Shape, int End) { return (End == 0 ? -0.5 : 0.5) * Shape.FaceWidth; }

Vec3D At(const TBevelShape& Shape, double s, const TConePoint& P, double Turn) {
  return BevelPoint(Shape.Cone, s, P.Z, P.R, P.A + Turn);
}

void ReadLabels(std::string_view Label, std::string_view Options, TBevelShape& Shape) {
  Shape.Ends[0].Label = Label;
  Shape.Ends[1].Label = Label;
  if (HasOption("Rem0only", Options)) Shape.Ends[1].Label.clear();
  if (HasOption("Rem1only", Options)) Shape.Ends[0].Label.clear();
}

void SetCommon(TBevelShape& Shape, const TBevelCone& Cone, TColor Color, double ToothCount, double RimRadius,
               double Module, double FaceWidth, TColor Color2) {
  Shape.Cone = Cone;
  Shape.Teeth = RoundInt(ToothCount);
  Shape.Pitch = 2.0 * Pi / ToothCount;
  Shape.Q = Shape.Pitch / 8.0;
  Shape.FaceWidth = FaceWidth;
  Shape.RimRadius = RimRadius;
  Shape.LabelOffset = std::max(2.0 * Module, 2.0 * Cone.PitchRadius / ToothCount);
  Shape.BackApex = {0.0, 0.0, Cone.PitchRadius * SafeTan(Cone.ConeAngle) + Cone.Height};
  Shape.Color = Color;
  Shape.Color2 = Color2;
}

TConePoint Mirrored(const TConePoint& P) { return {P.R, P.Z, -P.A}; }

// The bevel gear's tooth: halves of outline and spine, the left half with its own body depth.
void LayOutBevel(TBevelShape& Shape, double Module, double FirstDepth, double BodyDepth) {
  const TBevelCone& cone = Shape.Cone;
  const double S = Shape.RimRadius > cone.PitchRadius ? -1.0 : 1.0;
  const double m = Module;
  const double q = Shape.Q;
  const auto depth = [m](double D) { return D <= 0.0 ? 2.5 * m : D; };
  const double leftDepth = depth(FirstDepth > 0.001 && FirstDepth > BodyDepth ? FirstDepth : BodyDepth);
  const double rightDepth = depth(BodyDepth);
  const auto point = [&cone](double D, double A) { return BackConePoint(cone, D, A); };

  const std::array<TConePoint, 4> outline = {point(S * 1.25 * m, -4 * q), point(S * 1.25 * m, -3 * q),
                                             point(-S * m, -q), point(-S * m, 0.0)};
  const std::array<TConePoint, 3> leftSpine = {point(S * leftDepth, -4 * q), point(S * leftDepth, 0.0),
                                               point(-S * m, 0.0)};
  const std::array<TConePoint, 3> rightSpine = {point(S * rightDepth, 4 * q), point(S * rightDepth, 0.0),
                                                point(-S * m, 0.0)};
  for (int k = 1; k <= 4; ++k) Shape.Outline[k] = outline[k - 1];
  for (int k = 5; k <= 7; ++k) Shape.Outline[k] = Mirrored(outline[7 - k]);
  for (TBevelEnd& end : Shape.Ends) {
    for (int row = 0; row < 3; ++row) {
      end.FaceStrips[0][row] = {outline[row], leftSpine[row]};
      end.FaceStrips[1][row] = {Mirrored(outline[row]), rightSpine[row]};
    }
    end.RimSample[1] = leftSpine[0];
    end.RimSample[2] = rightSpine[1];
    end.LabelPoint = {outline[0].R, outline[0].Z, 0.0};
  }
  Shape.FlankSign = S;
}

// The cone wheel's tooth: one outline, and a spine column of its own depth at each end.
void LayOutCone(TBevelShape& Shape, double Module, double FirstDepth, double BodyDepth) {
  const TBevelCone& cone = Shape.Cone;
  const double m = Module;
  const double q = Shape.Q;
  const auto point = [&cone](double D, double A) { return BackConePoint(cone, D, A); };
  const double depths[2] = {
      std::max(FirstDepth > -1.25 * m && FirstDepth < BodyDepth ? FirstDepth : BodyDepth, 1.75 * m),
      std::max(BodyDepth, 1.75 * m)};

  const std::array<TConePoint, PitchPoints> outline = {
      point(1.25 * m, -4 * q), point(1.25 * m, -3 * q), point(-m, -q), point(-m, 0.0),
      point(-m, q),            point(1.25 * m, 3 * q),  point(1.25 * m, 4 * q)};
  for (int k = 1; k <= PitchPoints; ++k) Shape.Outline[k] = outline[k - 1];
  std::array<std::array<TConePoint, PitchPoints>, 2> columns{};
  for (int e = 0; e < 2; ++e) {
    const double D = depths[e];
    columns[e] = {point(D, -4 * q), point(D, 0.0),  point(-m, 0.0), point(-m, 0.0),
                  point(-m, 0.0),   point(D, 0.0), point(D, 4 * q)};
    TBevelEnd& end = Shape.Ends[e];
    for (int row = 0; row < 3; ++row) {
      end.FaceStrips[0][row] = {outline[row], columns[e][row]};
      end.FaceStrips[1][row] = {outline[row + 4], columns[e][row + 4]};
    }
    end.RimSample[1] = columns[e][0];
    end.RimSample[2] = columns[e][1];
  }
  // Beside tooth 0 at the root's height, half-way between the small end's body edge and the tip.
  const TConePoint label = {(columns[0][0].R + outline[2].R) / 2.0, outline[0].Z, 0.0};
  for (TBevelEnd& end : Shape.Ends) end.LabelPoint = label;
}

void EmitRimSample(const TBevelShape& Shape, double s, const TConePoint& Sample, double Base) {
  const Vec3D q = At(Shape, s, Sample, Base);
  RecVertexV(q);
  RecVertexV(BevelRadialProject(q, Shape.RimRadius));
}

// The annulus from the body's edge in to the bore. The first 1.5 pitches are in Color2; the ring
// closes at −p, where it began, so the marked stretch is not drawn over again in Color.
void DrawBodyEndFace(const TBevelShape& Shape, int End) {
  const TBevelEnd& end = Shape.Ends[End];
  const double s = EndS(Shape, End);
  RecNormalV({0.0, 0.0, (End == 0 ? -1.0 : 1.0) * Shape.EndNormalSign});
  RecBegin(GL_QUAD_STRIP);
  for (int t = 0; t <= Shape.Teeth; ++t) {
    const double base = (t - 0.5) * Shape.Pitch;
    if (t == 0) RecColor(Shape.Color2);
    EmitRimSample(Shape, s, end.RimSample[1], base);
    if (t == Shape.Teeth) break;
    EmitRimSample(Shape, s, end.RimSample[2], base);
    if (t == 1) {
      RecEnd();
      RecBegin(GL_QUAD_STRIP);
      RecColor(Shape.Color);
      EmitRimSample(Shape, s, end.RimSample[2], base);
    }
  }
  RecEnd();
}

// The bore cylinder in half pitches, its first pitch in Color2, normals towards the axis.
void DrawBore(const TBevelShape& Shape) {
  if (Shape.RimRadius <= 1e-8) return;
  const TConePoint& small = Shape.Ends[0].RimSample[1];
  const TConePoint& large = Shape.Ends[1].RimSample[1];
  const double half = EndS(Shape, 1);
  RecBegin(GL_QUAD_STRIP);
  for (int t = 0; t <= 2 * Shape.Teeth; ++t) {
    const double theta = -4 * Shape.Q + t * Shape.Pitch / 2.0;
    if (t == 0) RecColor(Shape.Color2);
    const Vec3D p1 = BevelRadialProject(BevelPoint(Shape.Cone, -half, small.Z, small.R, theta), Shape.RimRadius);
    const Vec3D p2 = BevelRadialProject(BevelPoint(Shape.Cone, half, large.Z, large.R, theta), Shape.RimRadius);
    const Vec3D p3 =
        BevelRadialProject(BevelPoint(Shape.Cone, half, large.Z, large.R, theta + Pi / 360.0), Shape.RimRadius);
    RecFaceNormalScaled(p1, p2, p3, ZeroVec, -1.0);
    RecVertexV(p1);
    RecVertexV(p2);
    if (t == 2) {
      RecColor(Shape.Color);
      RecEnd();
      RecBegin(GL_QUAD_STRIP);
      RecVertexV(p1);
      RecVertexV(p2);
    }
  }
  RecEnd();
}

// A vertex of a tooth's end face, its normal along the ray away from the face.
void EmitFacePoint(const TBevelShape& Shape, double s, const TConePoint& P, double Base) {
  const Vec3D q = At(Shape, s, P, Base);
  RecNormalFromTo(q, At(Shape, 1.1 * s, P, Base));
  RecVertexV(q);
}

void DrawLabel(const TBevelShape& Shape, int End) {
  const TBevelEnd& end = Shape.Ends[End];
  if (end.Label.empty()) return;
  RecColor(LabelColor);
  Vec3D p = At(Shape, EndS(Shape, End), end.LabelPoint, 0.0);
  p.Z += (End == 0 ? -1.0 : 1.0) * Shape.LabelOffset;
  GLTextAt(p, end.Label);
}

void DrawToothEndFaces(const TBevelShape& Shape, int End) {
  const TBevelEnd& end = Shape.Ends[End];
  const double s = EndS(Shape, End);
  for (int t = 0; t < Shape.Teeth; ++t) {
    const double base = t * Shape.Pitch;
    if (t <= 1) RecColor(Shape.Color);
    if (t == 0) RecColor(Shape.Color2);
    for (const TFaceStrip& strip : end.FaceStrips) {
      RecBegin(GL_QUAD_STRIP);
      for (const TFaceRow& row : strip) {
        EmitFacePoint(Shape, s, row[0], base);
        EmitFacePoint(Shape, s, row[1], base);
      }
      RecEnd();
    }
    if (t == 0) DrawLabel(Shape, End);
  }
}

// Outline point K of a pitch from the small end to the large end, each vertex with the normal of
// the face between K and its neighbour KN, pointing away from the back-cone apex.
void EmitFlank(const TBevelShape& Shape, int K, int KN, double Base) {
  const double half = EndS(Shape, 1);
  for (const double sA : {-half, half}) {
    const double sB = -sA;
    const Vec3D p = At(Shape, sA, Shape.Outline[K], Base);
    RecFaceNormalScaled(p, At(Shape, sA, Shape.Outline[KN], Base), At(Shape, sB, Shape.Outline[K], Base),
                        Shape.BackApex, Shape.FlankSign);
    RecVertexV(p);
  }
}

// One strip round the wheel, broken at every tip corner so the tip edges stay sharp. Drawn once
// and without repeating pitch 0 at the end: a second coat would be blended twice in a translucent
// pass and, in Color, would cover tooth 0's marker.
void DrawFlanks(const TBevelShape& Shape) {
  RecBegin(GL_QUAD_STRIP);
  for (int t = 0; t < Shape.Teeth; ++t) {
    const double base = t * Shape.Pitch;
    if (t == 0) RecColor(Shape.Color2);
    if (t == 1) RecColor(Shape.Color);
    for (int k = 1; k <= PitchPoints; ++k) {
      if (k == TipCornerLeft || k == TipCornerRight) {
        EmitFlank(Shape, k, k - 1, base);
        RecEnd();
        RecBegin(GL_QUAD_STRIP);
        EmitFlank(Shape, k, k + 1, base);
      } else {
        EmitFlank(Shape, k, k == 1 ? 2 : k - 1, base);
      }
    }
  }
  RecEnd();
}

void DrawShape(const TBevelShape& Shape, double& SmallEndZ, double& LargeEndZ) {
  DrawBodyEndFace(Shape, 0);
  DrawBodyEndFace(Shape, 1);
  SmallEndZ = At(Shape, EndS(Shape, 0), Shape.Ends[0].RimSample[1], 0.0).Z;
  LargeEndZ = At(Shape, EndS(Shape, 1), Shape.Ends[1].RimSample[1], 0.0).Z;
  DrawBore(Shape);
  DrawToothEndFaces(Shape, 0);
  DrawToothEndFaces(Shape, 1);
  DrawFlanks(Shape);
}

}  // namespace

TBevelCone MakeBevelCone(double PitchRadius, double ConeAngle, double Phase) {
  TBevelCone cone;
  cone.PitchRadius = PitchRadius;
  cone.ConeAngle = ConeAngle;
  cone.Height = PitchRadius / SafeTan(ConeAngle);
  cone.Distance = std::sqrt(PitchRadius * PitchRadius + cone.Height * cone.Height);
  cone.Phase = Phase;
  return cone;
}

TConePoint BackConePoint(const TBevelCone& Cone, double Depth, double A) {
  return {Cone.PitchRadius - Depth * std::cos(Cone.ConeAngle), Cone.Height + Depth * std::sin(Cone.ConeAngle), A};
}

Vec3D BevelPoint(const TBevelCone& Cone, double s, double Z, double R, double A) {
  if (std::fabs(s) > 1e-8) {
    const double scale = (Cone.Distance + s) / Cone.Distance;
    R *= scale;
    Z *= scale;
  }
  const double angle = A + Cone.Phase;
  return {R * std::cos(angle), R * std::sin(angle), Z};
}

Vec3D BevelRadialProject(const Vec3D& P, double X) {
  const double theta = VectorAngle(P.Y, P.X);
  return {X * std::cos(theta), X * std::sin(theta), P.Z};
}

void DrawBevelGear(double& SmallEndZ, double& LargeEndZ, TColor Color, double ToothCount, double PitchRadius,
                   double ConeAngle, double RimRadius, double Module, double FaceWidth, double Phase,
                   double FirstDepth, double BodyDepth, TColor Color2, std::string_view Label,
                   std::string_view Options) {
  TBevelShape shape;
  ReadLabels(Label, Options, shape);
  if (ConeAngle <= 0.001) return;
  SetCommon(shape, MakeBevelCone(PitchRadius, ConeAngle, Phase), Color, ToothCount, RimRadius, Module, FaceWidth,
            Color2);
  LayOutBevel(shape, Module, FirstDepth, BodyDepth);
  DrawShape(shape, SmallEndZ, LargeEndZ);
}

void DrawConeWheel(double& SmallEndZ, double& LargeEndZ, TColor Color, double ToothCount, double PitchRadius,
                   double ConeAngle, double RimRadius, double Module, double FaceWidth, double Phase,
                   double FirstDepth, double BodyDepth, TColor Color2, std::string_view Label,
                   std::string_view Options) {
  double turn = 1.0;
  if (ConeAngle > Pi / 2.0) {
    PitchRadius = -PitchRadius;
    ExchangeFloat(FirstDepth, BodyDepth);
    turn = -1.0;
  }
  TBevelShape shape;
  ReadLabels(Label, Options, shape);
  if (ConeAngle <= 0.001) return;
  SetCommon(shape, MakeBevelCone(PitchRadius, ConeAngle, Phase), Color, ToothCount, RimRadius, Module, FaceWidth,
            Color2);
  LayOutCone(shape, Module, FirstDepth, BodyDepth);
  shape.EndNormalSign = turn;
  shape.FlankSign = turn;
  DrawShape(shape, SmallEndZ, LargeEndZ);
}

}  // namespace tavrix
