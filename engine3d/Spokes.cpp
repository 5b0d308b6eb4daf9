// Spokes, side holes and keyway notches.
//
// [SECTION] Spokes
// [SECTION] Side holes
// [SECTION] Notches
#include "engine3d/Spokes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine3d/GlApi.h"
#include "engine3d/PartGeometry.h"
#include "engine3d/Prisms.h"
#include "engine3d/SectorWheels.h"
#include "engine3d/WheelBodies.h"
#include "foundation/Angles.h"
#include "foundation/Numeric.h"
#include "foundation/jvMath.h"

namespace tavrix {

using part::Add;
using part::Length;
using part::Lerp;
using part::Mul;
using part::Sub;
using part::Unit;

// [SECTION] Spokes

namespace {

// The hub takes SpokesData.Options; should they ask for spokes again, the nested call draws none
// instead of recursing without end.
bool DrawingSpokes = false;

void DrawSpoke(const TSpokesDat& D, bool Prism, double Wi, double Wo, double Ls) {
  if (!Prism) {
    DrawSpokeBar(D.Color, "Mantel", Wi, D.Thickness, Wo, D.Thickness, Ls);
    return;
  }
  const double w = Wi / 2;
  const double t = D.Thickness / 2;
  const double e = D.EdgeChamfer;
  const std::array<Vec3D, 10> outline{Vec3D{},        {-w, -t + e, 0}, {-w, t - e, 0}, {-w + e, t, 0}, {w - e, t, 0},
                                      {w, t - e, 0},  {w, -t + e, 0},  {w - e, -t, 0}, {-w + e, -t, 0}, {}};
  DrawPrism(8, outline, D.Color, Ls, "Mantel");
}

}  // namespace

void DrawSpokes() {
  if (DrawingSpokes) return;
  DrawingSpokes = true;
  const TSpokesDat d = SpokesData;
  DrawWheelBody(d.Facets, d.Color, d.Options, d.HubRadius, d.BoreRadius, d.HubWidth, d.StartAngle);
  double wi = d.HubRadius * d.InnerWidthFactor;
  double wo = d.OuterRadius * d.OuterWidthFactor;
  const double ls = d.OuterRadius - d.HubRadius * std::cos(d.InnerWidthFactor);
  if (wi < 0 && wo > 0) wi = wo;
  if (wo < 0 && wi > 0) wo = wi;
  const bool prism = std::abs(wi - wo) < 1e-6 && d.EdgeChamfer > 1e-6;
  for (int i = 1; i <= d.Count; ++i) {
    Gl().PushMatrix();
    Gl().Rotatef(90, 1, 0, 0);
    Gl().Rotatef(static_cast<float>((i - 1) * 360.0 / d.Count + d.StartAngle / (Pi / 180)), 0, 1, 0);
    Gl().Translatef(0, 0, static_cast<float>(d.OuterRadius - ls / 2));
    DrawSpoke(d, prism, wi, wo, ls);
    Gl().PopMatrix();
  }
  DrawingSpokes = false;
}

// [SECTION] Side holes

bool SideHolesValid(const TSideHoleDat& H) {
  return H.Radius > 0 && std::abs(H.Depth) > 1e-8 && std::abs(H.TipAngle) < Pi / 2;
}

namespace {

struct HoleFrame {
  Vec3D Normal;  // face normal, pointing away from the origin
  Vec3D Centre;  // centre of the mouth on the face
  Vec3D Bottom;  // end of the cylindrical part on the axis
  Vec3D Tip;     // tip of the conical bottom
  Vec3D Apex;    // where the cone's normals meet the axis
};

HoleFrame MakeHoleFrame(const Vec3D& P1, const Vec3D& P2, const Vec3D& P3, const Vec3D& Inside,
                        const TSideHoleDat& H) {
  const double a = std::clamp(H.TipAngle, 1e-8, 0.49 * Pi);
  double nx = 0, ny = 0, nz = 0, d = 0;
  FacePlane(P1, P2, P3, ZeroVec, nx, ny, nz, d);
  HoleFrame f;
  f.Normal = {nx, ny, nz};
  // The true projection of the centre onto the face; the models' faces pass through the origin,
  // where it is the centre itself.
  f.Centre = Sub(H.Centre, Mul(f.Normal, VecDot(f.Normal, H.Centre) + d));
  // A face through the origin takes its normal's sense from the outline's winding alone, so one of
  // the two cut faces of a ring would grow a peg instead of a hole: the hole runs towards Inside.
  if (VecDot(f.Normal, Sub(Inside, f.Centre)) < 0) f.Normal = Mul(f.Normal, -1.0);
  const double tanA = SafeTan(a);
  f.Bottom = Add(f.Centre, Mul(f.Normal, H.Depth));
  f.Tip = Add(f.Centre, Mul(f.Normal, H.Depth + H.Radius * tanA));
  f.Apex = Add(f.Centre, Mul(f.Normal, H.Depth - H.Radius / tanA));
  return f;
}

void HolePassStep(int Pass, const Vec3D& Q, const HoleFrame& F, const TSideHoleDat& H) {
  const Vec3D r1 = Add(F.Centre, Mul(Sub(Q, F.Centre), H.Radius / Length(Sub(Q, F.Centre))));
  const Vec3D r2 = Add(r1, Mul(F.Normal, H.Depth));
  if (Pass == 1) {
    RecVertexV(Q);
    RecVertexV(r1);
  } else if (Pass == 2) {
    RecNormalV(Unit(Sub(F.Centre, r1)));
    RecVertexV(r1);
    RecNormalV(Unit(Sub(F.Bottom, r2)));
    RecVertexV(r2);
  } else {
    RecNormalV(Unit(Sub(F.Apex, r2)));
    RecVertexV(r2);
    RecVertexV(F.Tip);
  }
}

}  // namespace

void DrawSideHoles(int N, ConstPointArray Points, const Vec3D& Inside, const TSideHoleDat& H) {
  // The outline is copied, so it is sized by the caller's points and closed in the copy.
  N = std::min(N, static_cast<int>(Points.size()) - 1);
  if (N < 3) return;
  std::vector<Vec3D> outline(Points.begin(), Points.begin() + N + 1);
  outline.push_back(outline[1]);
  const HoleFrame frame = MakeHoleFrame(outline[1], outline[2], outline[3], Inside, H);
  double perimeter = 0;
  for (int k = 1; k <= N; ++k) perimeter += VecDistance(outline[k], outline[k + 1]);
  if (!(perimeter > 0)) return;  // a face of one point: no step length to divide by
  const double step = perimeter / std::max(H.Segments, N);
  for (int pass = 1; pass <= 3; ++pass) {
    if (pass == 2 && H.Color != 0) RecColor(H.Color);
    for (int k = 1; k <= N; ++k) {
      const Vec3D& e0 = outline[k];
      const Vec3D& e1 = outline[k + 1];
      const int nk = std::max(1, RoundInt(VecDistance(e0, e1) / step));
      RecBegin(GL_QUAD_STRIP);
      RecFaceNormal(e0, e1, frame.Centre, Inside);
      for (int i = 0; i <= nk; ++i) HolePassStep(pass, Lerp(e0, e1, static_cast<double>(i) / nk), frame, H);
      RecEnd();
    }
  }
}

// [SECTION] Notches

namespace {

const TNotchDat* FittingNotch(double Lo, double Hi) {
  for (const TNotchDat* n : {&NotchParams1, &NotchParams2})
    if (n->Width > 1e-8 && n->Position - n->Width / 2 > Lo && n->Position + n->Width / 2 < Hi) return n;
  return nullptr;
}

// One point of the slot's flat outline: x across, z along the axis from the slot's centre, and the
// height of the centre of the end arc it belongs to.
struct SlotPoint {
  double X = 0.0;
  double Z = 0.0;
  double ArcZ = 0.0;
};

std::vector<SlotPoint> SlotOutline(int M, double W, double w) {
  std::vector<SlotPoint> pts;
  for (int i = 0; i <= M; ++i) {
    const double t = i * Pi / M;
    pts.push_back({-(w / 2) * std::cos(t), -W / 2 + (w / 2) * (1 - std::sin(t)), -W / 2 + w / 2});
  }
  for (int i = 0; i <= M; ++i) {
    const double t = Pi - i * Pi / M;
    pts.push_back({-(w / 2) * std::cos(t), W / 2 - (w / 2) * (1 - std::sin(t)), W / 2 - w / 2});
  }
  pts.push_back(pts.front());
  return pts;
}

// The window the slot opens in the mantle, along the facet edges of the two end rings.
std::vector<Vec3D> WindowOutline(int N, int b, int m, double R, double Lo, double Hi, double Phase) {
  const double delta = TwoPi / N;
  std::vector<Vec3D> pts;
  auto at = [&](double a, double z) { pts.push_back({R * std::cos(a), R * std::sin(a), z}); };
  for (int s = -b; s <= b; ++s)
    for (int t = 0; t < (s == b ? 1 : m); ++t) at((s + static_cast<double>(t) / m) * delta + Phase, Lo);
  for (int s = b; s >= -b; --s)
    for (int t = 0; t < (s == -b ? 1 : m); ++t) at((s - static_cast<double>(t) / m) * delta + Phase, Hi);
  pts.push_back(pts.front());
  return pts;
}

Vec3D Radial(const Vec3D& P) { return Unit({P.X, P.Y, 0.0}); }

}  // namespace

int NotchFacets(int N) { return TruncInt(N * 0.5 * 0.3 / Pi) + 1; }

int DrawNotch(const Vec3D& A0, const Vec3D& B0, int N, double Phase) {
  Vec3D a = A0;
  Vec3D b0 = B0;
  if (a.Z > b0.Z) ExchangeVec(a, b0);
  if (!(std::abs(b0.X - a.X) < 1e-8 && a.X > 1e-6)) return 0;
  if (N <= 0) return 0;  // no facets to leave out and no facet angle
  const TNotchDat* notch = FittingNotch(a.Z, b0.Z);
  if (notch == nullptr) return 0;
  const double R = a.X;
  const double w = 0.3 * 2 * R;
  const double rf = (1 - 0.8 * 0.3) * R;
  const int b = NotchFacets(N);
  const int m = std::max(2, (10 + 2 * b - 1) / (2 * b));
  const int M = 2 * m * b;
  const std::vector<SlotPoint> slot = SlotOutline(M, notch->Width, w);
  const std::vector<Vec3D> window = WindowOutline(N, b, m, R, a.Z, b0.Z, Phase);
  std::vector<Vec3D> mouth, floor, centres;
  for (const SlotPoint& s : slot) {
    const double zm = notch->Position + s.Z;
    const double pm = SafeArcSin(s.X / R) + Phase;
    mouth.push_back({R * std::cos(pm), R * std::sin(pm), zm});
    const double pf = std::atan(s.X / rf) + Phase;
    const double rho = std::hypot(s.X, rf);
    floor.push_back({rho * std::cos(pf), rho * std::sin(pf), zm});
    centres.push_back({rf * std::cos(Phase), rf * std::sin(Phase), notch->Position + s.ArcZ});
  }
  RecBegin(GL_QUAD_STRIP);
  for (std::size_t k = 0; k < mouth.size(); ++k) {
    RecNormalV(Radial(mouth[k]));
    RecVertexV(mouth[k]);
    RecNormalV(Radial(window[k]));
    RecVertexV(window[k]);
  }
  RecEnd();
  if (notch->Color != 0) RecColor(notch->Color);
  RecBegin(GL_QUAD_STRIP);
  for (std::size_t k = 0; k < mouth.size(); ++k) {
    RecNormalDir(floor[k], centres[k], 1.0);
    RecVertexV(mouth[k]);
    RecVertexV(floor[k]);
  }
  RecEnd();
  RecBegin(GL_QUAD_STRIP);
  RecFaceNormal(centres[0], floor[0], floor[1], {0, 0, centres[0].Z});
  for (std::size_t k = 0; k < mouth.size(); ++k) {
    RecVertexV(centres[k]);
    RecVertexV(floor[k]);
  }
  RecEnd();
  return b;
}

}  // namespace tavrix
