// Gear centres, the mesh search, tooth phases and the rotary-piston curve tables.
//
// [SECTION] Helpers
// [SECTION] Centres and counts
// [SECTION] Meshes
// [SECTION] Tooth phases
// [SECTION] Curve functions and tables
#include "model/plv_calc.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <utility>

#include "foundation/Angles.h"
#include "foundation/Numeric.h"
#include "foundation/jvGeo.h"
#include "foundation/jvMath.h"
#include "foundation/jvSwap.h"

namespace tavrix {

namespace {

constexpr double kMeshTolerance = 0.001;  // model units, and the plane tolerance

// [SECTION] Helpers

// A reference that may index Gears; 0 and anything outside the array mean none.
bool IsGearSlot(int Index) { return Index >= 1 && Index <= MaxGears; }

// Counts come from the definitions; loops never run past the arrays.
int UsedCount(int Count, int Capacity) { return std::clamp(Count, 0, Capacity); }
int UsedGearCount() { return UsedCount(GearCount, MaxGears); }

double CentreAngle(const GearDat& Gear) { return Gear.PositionAngle + Gear.OrbitAngle; }

}  // namespace

double PitchRadius(const GearDat& Gear) {
  return Gear.Module * Gear.ToothCount / 2 + Gear.Module * Gear.ProfileShift;
}

double PlainPitchRadius(const GearDat& Gear) { return Gear.Module * Gear.ToothCount / 2; }

// [SECTION] Centres and counts

void GetGearCentre(int Index, double& X, double& Y) {
  X = 0;
  Y = 0;
  // Walk up to the root first, then add the offsets root first, as the recursion would; a
  // parent met twice ends the walk, so a looping chain cannot hang.
  std::array<int, MaxGears> chain{};
  int length = 0;
  std::bitset<MaxGears + 1> met;
  for (int k = Index; IsGearSlot(k) && !met[k]; k = Gears[k].Parent) {
    met[k] = true;
    chain[length++] = k;
  }
  for (int i = length - 1; i >= 0; --i) {
    const GearDat& gear = Gears[chain[i]];
    X += gear.Distance * std::sin(CentreAngle(gear));
    Y += gear.Distance * std::cos(CentreAngle(gear));
  }
}

int CountCarrierGears() {
  int count = 0;
  for (int k = 1; k <= UsedGearCount(); ++k) count += Gears[k].IsCarrierGear ? 1 : 0;
  return count;
}

int CountNumberedGears() {
  int count = 0;
  for (int k = 1; k <= UsedGearCount(); ++k) count += Gears[k].SecondColor != Gears[k].NumberColor ? 1 : 0;
  return count;
}

// [SECTION] Meshes

void ClearMeshes() {
  MeshCount = 0;
  Meshes.fill(MeshDat{});
}

void AddMesh(int GearA, int GearB, const MeshDat& Geometry) {
  if (MeshCount < 0) MeshCount = 0;
  if (MeshCount >= MaxMeshes) return;
  ++MeshCount;
  MeshDat& mesh = Meshes[MeshCount];
  mesh = Geometry;
  mesh[0] = MeshSideDat{};
  mesh[1].Gear = GearA;
  mesh[2].Gear = GearB;
}

namespace {

// A gear marked with two equal non-zero colours takes part in no mesh; an undrawn gear (both 0)
// still does.
bool TakesNoMesh(const GearDat& Gear) {
  return Gear.FillColor == Gear.SecondColor && Gear.FillColor != 0;
}

// One gear as the mesh search sees it.
struct MeshCandidate {
  double X = 0, Y = 0;   // centre, model units
  double Theta = 0;      // PositionAngle + OrbitAngle, rad
  double Sign = 1;       // +1 external, -1 internal
  double Radius = 0;     // pitch radius, model units
  double Teeth = 0;      // signed tooth number
};

MeshCandidate Candidate(int Index) {
  const GearDat& gear = Gears[Index];
  MeshCandidate c;
  GetGearCentre(gear.Parent, c.X, c.Y);
  c.Theta = CentreAngle(gear);
  c.X += gear.Distance * std::sin(c.Theta);
  c.Y += gear.Distance * std::cos(c.Theta);
  c.Radius = PitchRadius(gear);
  c.Sign = c.Radius > gear.BodyRadius ? 1.0 : -1.0;
  c.Teeth = c.Sign * gear.ToothCount;
  return c;
}

MeshSideDat Side(int Index, const MeshCandidate& C, double WorkingRadius, double ContactAngle) {
  return {.Gear = Index,
          .Distance = Gears[Index].Distance,
          .CentreAngle = C.Theta,
          .WorkingRadius = WorkingRadius,
          .ContactAngle = ContactAngle,
          .ContactX = C.X + WorkingRadius * std::sin(ContactAngle),
          .ContactY = C.Y + WorkingRadius * std::cos(ContactAngle)};
}

// Turns added to the direction φ from gear j towards gear i, per side, in the order they are
// tried: internal with j outside, external, coinciding centres, internal with i outside.
constexpr std::array<std::pair<double, double>, 4> kDirectionPairs{{
    {0, 0}, {Pi, 0}, {0, Pi}, {Pi, Pi}}};

void TryMesh(int I, int J) {
  const GearDat& gi = Gears[I];
  const GearDat& gj = Gears[J];
  if (TakesNoMesh(gi) || TakesNoMesh(gj)) return;
  if (std::fabs(gi.Plane - gj.Plane) >= kMeshTolerance) return;

  const MeshCandidate ci = Candidate(I);
  const MeshCandidate cj = Candidate(J);
  // Split the signed sum of the radii in the ratio of the signed tooth numbers, so shifted
  // gears meet on their working pitch circles.
  const double sum = ci.Sign * ci.Radius + cj.Sign * cj.Radius;
  double wi = 0;
  double wj = std::fabs(sum);
  if (std::fabs(ci.Teeth + cj.Teeth) > kMeshTolerance) {
    const double share = sum * ci.Teeth / (ci.Teeth + cj.Teeth);
    wi = std::fabs(share);
    wj = std::fabs(sum - share);
  }
  const double phi = VectorAngleSigned(ci.X - cj.X, ci.Y - cj.Y);
  for (const auto& [turnI, turnJ] : kDirectionPairs) {
    MeshDat mesh{};
    mesh[1] = Side(I, ci, wi, phi + turnI);
    mesh[2] = Side(J, cj, wj, phi + turnJ);
    if (std::fabs(mesh[1].ContactX - mesh[2].ContactX) < kMeshTolerance &&
        std::fabs(mesh[1].ContactY - mesh[2].ContactY) < kMeshTolerance) {
      AddMesh(I, J, mesh);
      return;
    }
  }
}

}  // namespace

void FindMeshes() {
  ClearMeshes();
  const int count = UsedGearCount();
  for (int i = 1; i < count; ++i)
    for (int j = i + 1; j <= count; ++j) TryMesh(i, j);
}

void LinkPartnerGears() {
  for (int k = 1; k <= UsedGearCount(); ++k) {
    const int partner = Gears[k].Partner;
    if (IsGearSlot(partner)) Gears[partner].Partner = k;
  }
}

// [SECTION] Tooth phases

namespace {

struct PhaseState {
  std::array<double, MaxGears + 1> Offset{};  // per gear: its tooth phase offset, rad
  std::array<bool, MaxGears + 1> Fixed{};     // per gear: the offset is settled

  void CopyToPartner(int Gear) {
    const int partner = Gears[Gear].Partner;
    if (IsGearSlot(partner) && !Fixed[partner]) {
      Offset[partner] = Offset[Gear];
      Fixed[partner] = true;
    }
  }
};

bool InternalForPhase(const GearDat& Gear) { return PlainPitchRadius(Gear) < Gear.BodyRadius; }

// Position of the contact point in teeth of the gear, counted from its current tooth phase.
double ContactInTeeth(int Gear, double ContactAngle, const PhaseState& State) {
  const GearDat& gear = Gears[Gear];
  const double teeth =
      (ContactAngle - gear.SpinAngle - gear.SpinOffset - State.Offset[Gear]) * gear.ToothCount / TwoPi;
  return InternalForPhase(gear) ? -teeth : teeth;
}

void AlignMesh(const MeshDat& Mesh, PhaseState& State) {
  int a = Mesh[1].Gear;
  int b = Mesh[2].Gear;
  if (!IsGearSlot(a) || !IsGearSlot(b)) return;
  if (InternalForPhase(Gears[a])) ExchangeInt(a, b);
  if (!Gears[a].TeethShown || !Gears[b].TeethShown) return;
  // A toothless gear has no phase; dividing by its zero count would turn the spin into NaN.
  if (Gears[a].ToothCount == 0 || Gears[b].ToothCount == 0) return;

  const bool aInternal = InternalForPhase(Gears[a]);
  const bool bInternal = InternalForPhase(Gears[b]);
  // The contact angles stay those of sides 1 and 2 after the exchange; an internal mesh has the
  // same angle on both sides.
  const double pa = ContactInTeeth(a, Mesh[1].ContactAngle, State);
  const double pb = ContactInTeeth(b, Mesh[2].ContactAngle, State);
  double e = Frac(pa + pb + 0.5);
  if (e < -0.5) e += 1;
  if (e > 0.5) e -= 1;
  if (aInternal) e = -e;

  if (!State.Fixed[a]) {
    State.Offset[a] = e * TwoPi / Gears[a].ToothCount;
    State.Fixed[a] = State.Fixed[b] = true;
    State.CopyToPartner(a);
    State.CopyToPartner(b);
  } else if (!State.Fixed[b]) {
    if (bInternal) e = -e;
    State.Offset[b] = e * TwoPi / Gears[b].ToothCount;
    State.Fixed[a] = State.Fixed[b] = true;
    State.CopyToPartner(b);
  }
}

}  // namespace

void AlignToothPhases() {
  PhaseState state;
  for (int m = 1; m <= UsedCount(MeshCount, MaxMeshes); ++m) AlignMesh(Meshes[m], state);

  ToothPhaseOffsets.fill(0);
  for (int k = 1; k <= UsedGearCount(); ++k) {
    Gears[k].SpinAngle += state.Offset[k];
    ToothPhaseOffsets[k] = state.Offset[k];
  }
  KeepCranksInPlace();
}

void KeepCranksInPlace() {
  // Cranks ride on the gear's drawn rotation; they keep their place on the screen.
  for (int a = 1; a <= UsedCount(ArmCount, MaxArms); ++a) {
    const int gear = Arms[a].Gear;
    if (gear >= 1 && gear <= MaxGears) Arms[a].CrankAngle -= ToothPhaseOffsets[gear];
  }
}

void AnalyseMeshes() {
  FindMeshes();
  LinkPartnerGears();
  AlignToothPhases();
}

// [SECTION] Curve functions and tables

void CurveFunctionA(double T, double& Radius, double& Angle) {
  const double e = CurveTables.Eccentricity;
  const double r = CurveTables.GeneratingRadius;
  const double hg = CurveTables.HousingOffset - CurveTables.RotorGap;
  const double q = 3 * e * std::sin(3 * T) / r;
  const double s = std::sqrt(1 - q * q);
  const double x = r * std::cos(2 * T) + (1.5 * e * e / r) * (std::cos(8 * T) - std::cos(4 * T)) -
                   e * s * (std::cos(T) + std::cos(5 * T)) -
                   (1.5 * e * hg / r) * (std::cos(5 * T) - std::cos(T)) + hg * s * std::cos(2 * T);
  const double y = r * std::sin(2 * T) + (1.5 * e * e / r) * (std::sin(8 * T) + std::sin(4 * T)) -
                   e * s * (std::sin(5 * T) - std::sin(T)) -
                   (1.5 * e * hg / r) * (std::sin(T) + std::sin(5 * T)) + hg * s * std::sin(2 * T);
  Radius = std::sqrt(x * x + y * y);
  Angle = VectorAngleSigned(y, x);  // x is the cosine side here
}

void CurveFunctionB(double T, double& Radius, double& Angle) {
  const double e = CurveTables.Eccentricity;
  const double r = CurveTables.GeneratingRadius;
  const double h = CurveTables.HousingOffset;
  const double u = 3 * T;
  const double psi = std::atan(3 * e * std::sin(2 * u / 3) / (3 * e * std::cos(2 * u / 3) + r));
  const double x = e * std::sin(u) + r * std::sin(u / 3) + h * std::sin(u / 3 + psi);
  const double y = e * std::cos(u) + r * std::cos(u / 3) + h * std::cos(u / 3 + psi);
  Radius = std::sqrt(x * x + y * y);
  Angle = VectorAngleSigned(x, y);  // x is the sine side, as in the model
}

namespace {

using CurveFunction = void (*)(double, double&, double&);

constexpr int kMaxBisectionSteps = 150;

// The curve's radius where its polar angle reaches Target, by bisection over the parameter in
// [Lo, Hi] (the angle rises with the parameter there); 0 when it does not settle.
double BisectRadius(CurveFunction Curve, double Lo, double Hi, double Target) {
  for (int step = 1;; ++step) {
    double radiusLo, angleLo, radiusHi, angleHi, radiusMid, angleMid;
    Curve(Lo, radiusLo, angleLo);
    Curve(Hi, radiusHi, angleHi);
    const double mid = (Lo + Hi) / 2;
    Curve(mid, radiusMid, angleMid);
    if (angleMid > Target)
      Hi = mid;
    else
      Lo = mid;
    if (std::fabs(radiusLo - radiusHi) < 0.001 && std::fabs(angleLo - angleHi) < 0.01)
      return (radiusLo + radiusHi) / 2;
    if (step > kMaxBisectionSteps) return 0;
  }
}

template <std::size_t N>
void FillTable(CurveFunction Curve, double Hi, std::array<double, N>& Angles,
               std::array<double, N>& Radii) {
  for (std::size_t i = 0; i < N; ++i) {
    Angles[i] = DegToRad(static_cast<double>(i));
    Radii[i] = BisectRadius(Curve, 0, Hi, Angles[i]);
  }
}

// Radius of a table with period Period and mirror symmetry in each period, at D rad.
template <std::size_t N>
double TableRadius(const std::array<double, N>& Angles, const std::array<double, N>& Radii,
                   double Period, double D) {
  constexpr int last = static_cast<int>(N) - 1;  // 60 or 90 degrees: half a period
  const double k = std::trunc(D / Period);
  double f = std::fabs(D - k * Period);
  // A NaN angle reads entry 0 and stays NaN through the interpolation.
  int n = std::clamp(TruncInt(RadToDeg(f)), 0, 2 * last);
  int index = n;
  if (n > last) {
    index = 2 * last - n;
    f = Period - f;
  }
  const int next = index == last ? 0 : index + 1;
  return LineYAt(Angles[index], Radii[index], Angles[next], Radii[next], f);
}

}  // namespace

void BuildCurveTables() {
  int& a = CurveTables.CurveGearPair[1];
  int& b = CurveTables.CurveGearPair[2];
  const int count = UsedGearCount();
  if (a <= 0 || b <= 0 || a == b || a > count || b > count) {
    a = 0;
    b = 0;
    return;
  }
  const GearDat& second = Gears[b];
  CurveTables.Eccentricity = second.Distance;
  CurveTables.GeneratingRadius = second.BodyRadius;
  CurveTables.HousingOffset = 10 * second.Module;
  CurveTables.RotorGap = 0.1 * second.Module;
  FillTable(CurveFunctionA, 0.3 * Pi, CurveTables.FlankAngles, CurveTables.FlankRadii);
  // The housing angle rises with the parameter just as the flank's does, so its bisection moves
  // the same way; moving the other way runs off to the end of the interval.
  FillTable(CurveFunctionB, Pi / 2, CurveTables.HousingAngles, CurveTables.HousingRadii);
}

void CurveTableRadius(bool Housing, double& X, double& Y, double Angle, double Reference) {
  const double d = Angle - Reference;
  const double radius =
      Housing ? TableRadius(CurveTables.HousingAngles, CurveTables.HousingRadii, Pi, d)
              : TableRadius(CurveTables.FlankAngles, CurveTables.FlankRadii, TwoPi / 3, d);
  X = std::sin(Angle) * radius;
  Y = std::cos(Angle) * radius;
}

}  // namespace tavrix
