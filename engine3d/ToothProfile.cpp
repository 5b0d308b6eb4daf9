// The tooth profile of one pitch and the point mapping of the cylindrical toothed wheels.
#include "engine3d/ToothProfile.h"

#include <algorithm>
#include <cmath>

#include "engine3d/PartParams.h"
#include "foundation/Angles.h"
#include "foundation/jvMath.h"

namespace tavrix {

namespace {

// Lays out one tooth pitch as polar points and maps such points into space. BuildToothProfile
// gives radii and angles measured from the middle of the tooth. GearPoint adds the twist for the
// position along the face, then hands points in the tooth zone to the coupling, globoid or chamfer
// form and the rest to PlainPoint, which is also the fallback of the last two forms. Each form
// adds Wheel.Phase itself.
Vec3D PlainPoint(const TGearWheel& Wheel, double R, double A, double s) {
  const double angle = A + Wheel.Phase;
  return {R * std::cos(angle), R * std::sin(angle), s - Wheel.FaceWidth / 2.0};
}

// The turn of a helical, herringbone or double-herringbone wheel at the distance s from end 0.
double Twist(const TGearWheel& Wheel, double s) {
  // With b 40, Rp 50 and tan β 0.25, a helical wheel turns from −0.1 to 0.1 rad, a herringbone one
  // from −0.1 to 0 and back, and a double herringbone one through 0, −0.05, 0.05 and 0 at s 0, 10,
  // 30 and 40.
  const double b = Wheel.FaceWidth;
  const double Rp = Wheel.PitchRadius;
  const double tanBeta = SafeTan(Wheel.HelixAngle);
  if (Wheel.DblArrow && (s < 0.25 * b || s > 0.75 * b)) {
    if (s < 0.251 * b) return -tanBeta * s / Rp;
    // Runs back from the middle half's +tan β·b/(4·Rp) to no twist at end 1, so the tooth does not
    // tear where the last quarter meets the middle half.
    if (s > 0.749 * b) return tanBeta * (b - s) / Rp;
    return 0.0;
  }
  const double fold = Wheel.Arrow && s >= b / 2.0 ? -1.0 : 1.0;
  if (std::fabs(Wheel.HelixAngle) > 0.001) return tanBeta * (s - b / 2.0) * fold / Rp;
  return 0.0;
}

// Crowned coupling tooth: the point moved onto the sphere round the wheel's centre.
Vec3D CouplingPoint(const TGearWheel& Wheel, double R, double A, double s) {
  const double zc = s - Wheel.FaceWidth / 2.0;
  // Keeps the distance from the centre at R: R 50 and zc 14 give 48. Needs |zc| no larger than R.
  const double crowned = std::sqrt(R * R - zc * zc);
  const double angle = A + Wheel.Phase;
  return {crowned * std::cos(angle), crowned * std::sin(angle), zc};
}

void SetHalfPoints(TToothProfile& P, const std::array<TPolarPoint, MaxToothHalf + 2>& Outline,
                   const std::array<TPolarPoint, MaxToothHalf + 1>& Spine) {
  for (int side = 0; side < 2; ++side) {
    const double sign = side == 0 ? 1.0 : -1.0;
    for (int k = 1; k <= P.K + 1; ++k) P.HalfOutline[side][k] = {Outline[k].R, sign * Outline[k].A};
    for (int k = 1; k <= P.K; ++k) P.HalfSpine[side][k] = {Spine[k].R, sign * Spine[k].A};
  }
}

}  // namespace

TToothProfile BuildToothProfile(const TGearWheel& Wheel) {
  TToothProfile P;
  const double Rp = Wheel.PitchRadius;
  const double m = Wheel.Module;
  const double Rr = Wheel.RimRadius;
  // A rim outside the pitch circle means teeth pointing inwards: with Rp 50 and m 2 the root is
  // 52.5 and the tip 48, instead of 47.5 and 52.
  P.S = Rr > Rp ? -1.0 : 1.0;
  P.RootRadius = Rp - P.S * 1.25 * m;
  P.TipRadius = Rp + P.S * m;
  P.Q = 2.0 * Pi / Wheel.ToothCount / 8.0;
  P.K = Wheel.Globoid || Wheel.ChamferLeftRight ? 4 : 3;
  const double q = P.Q;
  const double root = P.RootRadius;
  const double tip = P.TipRadius;

  std::array<TPolarPoint, MaxToothHalf + 2> outline{};
  std::array<TPolarPoint, MaxToothHalf + 1> spine{};
  if (P.K == 3) {
    outline = {{{}, {root, -4 * q}, {root, -3 * q}, {tip, -q}, {tip, 0.0}, {}}};
    spine = {{{}, {Rr, -4 * q}, {Rr, 0.0}, {tip, 0.0}, {}}};
  } else {
    outline = {{{}, {root, -4 * q}, {root, -3.5 * q}, {root, -3 * q}, {tip, -q}, {tip, 0.0}}};
    spine = {{{}, {Rr, -4 * q}, {Rr, 0.0}, {root, 0.0}, {tip, 0.0}}};
  }
  SetHalfPoints(P, outline, spine);

  P.N = 2 * P.K + 1;
  for (int k = 1; k <= P.K + 1; ++k) P.Outline[k] = P.HalfOutline[0][k];
  // Starts at K because point K + 1, the middle of the tip, is its own mirror image and must not
  // appear twice.
  for (int k = P.K; k >= 1; --k) P.Outline[P.N + 1 - k] = P.HalfOutline[1][k];
  P.KT = P.K;
  for (int k = 1; k <= P.N; ++k) P.CornerCount[k] = k == P.KT || k == P.N + 1 - P.KT ? 2 : 1;
  P.RimSample[1] = {Rr, -4 * q};
  P.RimSample[2] = {Rr, 0.0};
  P.NormalOffset = Pi / 360.0;
  P.LabelOffset = std::max(2.0 * m, 2.0 * Rp / Wheel.ToothCount);
  return P;
}

bool InToothZone(const TGearWheel& Wheel, double R) {
  const double Rp = Wheel.PitchRadius;
  const double m = Wheel.Module;
  // The margin of 0.01·m lets points exactly on the circles at −1.25·m and +1·m pass the strict
  // comparisons.
  return R > Rp - 1.26 * m && R < Rp + 1.01 * m;
}

Vec3D GearPoint(const TGearWheel& Wheel, double F, double R, double A) {
  const double s = F * Wheel.FaceWidth;
  A += Twist(Wheel, s);
  const bool zone = InToothZone(Wheel, R);
  if (zone && Wheel.Coupling) return CouplingPoint(Wheel, R, A, s);
  if (zone && Wheel.Globoid) return GloboidPoint(Wheel, R, A, s);
  if (zone && Wheel.ChamferLeftRight) return ChamferPoint(Wheel, R, A, s);
  return PlainPoint(Wheel, R, A, s);
}

Vec3D GloboidPoint(const TGearWheel& Wheel, double R, double A, double s) {
  const double G = GloboidOffset;
  const double zc = s - Wheel.FaceWidth / 2.0;
  const double ratio = zc / (G + 1.25 * Wheel.Module);
  // Beyond the throat's reach the arc sine gives 0, which would fold the point into the mid-plane;
  // such a point stays unbent instead.
  if (!(std::fabs(ratio) <= 1.0)) return PlainPoint(Wheel, R, A, s);
  const double psi = SafeArcSin(ratio);
  // All radii bend round one arc centre at G + Rp from the axis. With G 30, Rp 50, m 2 and zc
  // 19.5, sin ψ is 0.6: the root at 47.5 moves to 54 and keeps z 19.5, the tip at 52 moves to 57.6
  // at z 16.8.
  const double L = G + Wheel.PitchRadius - R;
  const double bent = R + (1.0 - std::cos(psi)) * L;
  const double angle = A + Wheel.Phase;
  return {bent * std::cos(angle), bent * std::sin(angle), L * std::sin(psi)};
}

Vec3D ChamferPoint(const TGearWheel& Wheel, double R, double A, double s) {
  const double b = Wheel.FaceWidth;
  double sigma = 0.0;
  if (std::fabs(s) < 1e-8) sigma = 1.0;
  else if (std::fabs(s - b) < 1e-8) sigma = -1.0;
  else return PlainPoint(Wheel, R, A, s);
  const double Rp = Wheel.PitchRadius;
  // Nothing at the root, most at the tip, and inwards from both ends: at 45 degrees and m 2 the
  // tip moves 4.5. dA then turns the point along the helix by the same shift.
  const double c = SafeTan(DegToRad(ToothChamferAngle)) * (R - Rp + 1.25 * Wheel.Module) * sigma;
  const double dA = SafeTan(Wheel.HelixAngle) * c / Rp;
  const double angle = A + Wheel.Phase + dA;
  return {R * std::cos(angle), R * std::sin(angle), s + c - b / 2.0};
}

}  // namespace tavrix
