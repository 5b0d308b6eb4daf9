// The catalogue-wide sweep: every entry and variant of the collection "Summary" builds within the
// model's capacities, with every reference in range and finite positions, and every mesh rolls
// without slipping while the animation runs. An example joins when the collection lists it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "model/Animation.h"
#include "catalogue/BuildGearbox.h"
#include "catalogue/CatalogueStartup.h"
#include "foundation/Angles.h"
#include "model/MainFormPort.h"
#include "model/plv_calc.h"
#include "model/plv_var.h"
#include "tests/ModelTestBase.h"
#include "tests/catalogue/CatalogueFixture.h"

namespace tavrix::test {
// The example definition shown in BuilderRoutines.h, compiled from the header's own text.
void ExampleSet(BuildContext& ctx);
}  // namespace tavrix::test

namespace tavrix::test::CatalogueSweepTestFile {
namespace {

// [SECTION] Pairs that slip on purpose

// A pair of gears whose example makes it slip (a friction drive that slips by design, say).
struct SlipAllowance {
  int Id;                   // example id
  int Variant;              // 0 = every variant
  int GearA, GearB;         // the pair's gear indices, lower first; 0, 0 = every pair
  std::string_view Reason;  // what the example shows
};

// Example 145: its speeds follow the cams' lobe counts, and the rollers roll on the standing outer
// cam. Where the inner cam turns backwards (variants 6 and 9) or has more lobes than the outer one
// (7), they cannot roll on it as well: the inner cam slides on each of the five rollers.
constexpr std::string_view kRollersSlideOnInnerCam =
    "cam reducer: the rollers roll on the outer cam and slide on the inner one";

// Example 477: the lobe counts set the inner cam's speed while the rollers roll on the outer cam,
// so the inner cam slides on every roller (rollers 3..7, 3..19 and 3..9 in variants 1 to 3).
constexpr std::string_view kInnerCamSlides =
    "cam differential: the rollers roll on the outer cam and slide on the inner one";

const std::vector<SlipAllowance> kSlipAllowList = {
    {145, 6, 1, 3, kRollersSlideOnInnerCam}, {145, 6, 1, 4, kRollersSlideOnInnerCam},
    {145, 6, 1, 5, kRollersSlideOnInnerCam}, {145, 6, 1, 6, kRollersSlideOnInnerCam},
    {145, 6, 1, 7, kRollersSlideOnInnerCam},
    {145, 7, 1, 3, kRollersSlideOnInnerCam}, {145, 7, 1, 4, kRollersSlideOnInnerCam},
    {145, 7, 1, 5, kRollersSlideOnInnerCam}, {145, 7, 1, 6, kRollersSlideOnInnerCam},
    {145, 7, 1, 7, kRollersSlideOnInnerCam},
    {145, 9, 1, 3, kRollersSlideOnInnerCam}, {145, 9, 1, 4, kRollersSlideOnInnerCam},
    {145, 9, 1, 5, kRollersSlideOnInnerCam}, {145, 9, 1, 6, kRollersSlideOnInnerCam},
    {145, 9, 1, 7, kRollersSlideOnInnerCam},
    {140, 10, 4, 8,
     "the ring is 2f teeth wider than the set on the eccentric: only the planet in line with the "
     "eccentric touches it, so the planet found in mesh at the start leaves the ring"},
    {477, 1, 1, 3, kInnerCamSlides}, {477, 1, 1, 4, kInnerCamSlides},
    {477, 1, 1, 5, kInnerCamSlides}, {477, 1, 1, 6, kInnerCamSlides},
    {477, 1, 1, 7, kInnerCamSlides},
    {477, 2, 1, 3, kInnerCamSlides}, {477, 2, 1, 4, kInnerCamSlides},
    {477, 2, 1, 5, kInnerCamSlides}, {477, 2, 1, 6, kInnerCamSlides},
    {477, 2, 1, 7, kInnerCamSlides}, {477, 2, 1, 8, kInnerCamSlides},
    {477, 2, 1, 9, kInnerCamSlides}, {477, 2, 1, 10, kInnerCamSlides},
    {477, 2, 1, 11, kInnerCamSlides}, {477, 2, 1, 12, kInnerCamSlides},
    {477, 2, 1, 13, kInnerCamSlides}, {477, 2, 1, 14, kInnerCamSlides},
    {477, 2, 1, 15, kInnerCamSlides}, {477, 2, 1, 16, kInnerCamSlides},
    {477, 2, 1, 17, kInnerCamSlides}, {477, 2, 1, 18, kInnerCamSlides},
    {477, 2, 1, 19, kInnerCamSlides},
    {477, 3, 1, 3, kInnerCamSlides}, {477, 3, 1, 4, kInnerCamSlides},
    {477, 3, 1, 5, kInnerCamSlides}, {477, 3, 1, 6, kInnerCamSlides},
    {477, 3, 1, 7, kInnerCamSlides}, {477, 3, 1, 8, kInnerCamSlides},
    {477, 3, 1, 9, kInnerCamSlides},
};

bool SlipAllowed(int Id, int Variant, int GearA, int GearB) {
  return std::any_of(kSlipAllowList.begin(), kSlipAllowList.end(), [&](const SlipAllowance& a) {
    return a.Id == Id && (a.Variant == 0 || a.Variant == Variant) &&
           ((a.GearA == 0 && a.GearB == 0) || (a.GearA == GearA && a.GearB == GearB));
  });
}

// [SECTION] Capacities, references and positions

using Problems = std::vector<std::string>;

template <typename... Parts>
std::string Text(const Parts&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}

void CheckRange(Problems& Found, const std::string& What, int Value, int Low, int High) {
  if (Value < Low || Value > High)
    Found.push_back(Text(What, " = ", Value, " outside ", Low, "..", High));
}

int InUse(int Count, int Capacity) { return std::clamp(Count, 0, Capacity); }

Problems CapacityProblems() {
  Problems found;
  CheckRange(found, "GearCount", GearCount, 0, MaxGears);
  CheckRange(found, "CarrierCount", CarrierCount, 0, MaxCarriers);
  CheckRange(found, "HolePitchCount", HolePitchCount, 0, MaxHolePitches);
  CheckRange(found, "RollerRingCount", RollerRingCount, 0, MaxRollerRings);
  CheckRange(found, "BeltCount", BeltCount, 0, MaxBelts);
  CheckRange(found, "MeshCount", MeshCount, 0, MaxMeshes);
  CheckRange(found, "ArmCount", ArmCount, 0, MaxArms);
  CheckRange(found, "WrapCount", WrapCount, 0, MaxWraps);
  CheckRange(found, "PointRowCount", PointRowCount, 0, MaxPointRows);
  CheckRange(found, "WolfSymbolCount", WolfSymbolCount, 0, MaxWolfSymbols);
  for (int c = 1; c <= MaxCurves; ++c) {
    CheckRange(found, Text("curve ", c, " PointCount"), Curves[c].PointCount, 0, MaxCurvePoints);
    CheckRange(found, Text("curve ", c, " Current"), Curves[c].Current, 0, MaxCurvePoints);
  }
  for (int r = 1; r <= InUse(PointRowCount, MaxPointRows); ++r)
    CheckRange(found, Text("point row ", r, " Count"), PointRows[r].Count, 0, MaxPointRowPoints);
  return found;
}

// A parent chain that does not reach the origin within GearCount steps has a loop.
bool ParentChainEnds(int Gear) {
  int g = Gear;
  for (int steps = 0; steps <= GearCount; ++steps) {
    if (g < 1 || g > GearCount) return true;
    g = Gears[g].Parent;
  }
  return false;
}

void CheckModulation(Problems& Found, int Gear, int Value) {
  const bool special = Value == -201 || Value == -202;
  const bool gear = Value != 0 && std::abs(Value) <= std::min(GearCount, 99);
  if (Value != 0 && !special && !gear)
    Found.push_back(Text("gear ", Gear, " ModulationGear = ", Value, " names no gear"));
}

void CheckGearReferences(Problems& Found, int Gears_) {
  for (int k = 1; k <= Gears_; ++k) {
    const GearDat& g = Gears[k];
    const std::string at = Text("gear ", k, " ");
    CheckRange(Found, at + "Partner", g.Partner, 0, Gears_);
    CheckModulation(Found, k, g.ModulationGear);
    CheckRange(Found, at + "Parent", g.Parent, 0, Gears_);
    if (g.Parent == k || !ParentChainEnds(k)) Found.push_back(at + "has a parent loop");
    CheckRange(Found, at + "TracedCurve", g.TracedCurve, 0, MaxCurves);
    CheckRange(Found, at + "RollerRing", g.RollerRing, 0, MaxRollerRings);
    CheckRange(Found, at + "HoleCircle", g.HoleCircle, 0, MaxHolePitches);
    CheckRange(Found, at + "StyleRow", g.StyleRow, 1, MaxStyleRows);
    CheckRange(Found, at + "CouplingDriver", g.CouplingDriver, 0, Gears_);
  }
}

void CheckRecordReferences(Problems& Found, int Gears_) {
  for (int c = 1; c <= InUse(CarrierCount, MaxCarriers); ++c) {
    CheckRange(Found, Text("carrier ", c, " GearA"), Carriers[c].GearA, 0, Gears_);
    CheckRange(Found, Text("carrier ", c, " GearB"), Carriers[c].GearB, 0, Gears_);
  }
  for (int b = 1; b <= InUse(BeltCount, MaxBelts); ++b) {
    CheckRange(Found, Text("belt ", b, " GearA"), Belts[b].GearA, 1, Gears_);
    CheckRange(Found, Text("belt ", b, " GearB"), Belts[b].GearB, 1, Gears_);
  }
  for (int a = 1; a <= InUse(ArmCount, MaxArms); ++a) {
    CheckRange(Found, Text("arm ", a, " Gear"), Arms[a].Gear, 1, Gears_);
    CheckRange(Found, Text("arm ", a, " RodGear"), Arms[a].RodGear, 0, Gears_);
    CheckRange(Found, Text("arm ", a, " GuideGear"), Arms[a].GuideGear, 0, Gears_);
  }
  for (int w = 1; w <= InUse(WrapCount, MaxWraps); ++w) {
    CheckRange(Found, Text("yoke ", w, " GuideGear"), Wraps[w].GuideGear, 0, Gears_);
    CheckRange(Found, Text("yoke ", w, " PinGear"), Wraps[w].PinGear, 0, Gears_);
  }
  for (int r = 1; r <= InUse(PointRowCount, MaxPointRows); ++r) {
    const PointRowDat& row = PointRows[r];
    for (int j = 1; j <= InUse(row.Count, MaxPointRowPoints); ++j)
      if (std::abs(row.Points[j].X - PointOnGearX) < 0.1)
        CheckRange(Found, Text("point row ", r, " PointGear[", j, "]"), row.PointGear[j], 1,
                   Gears_);
  }
  for (int s = 1; s <= InUse(WolfSymbolCount, MaxWolfSymbols); ++s) {
    const WolfSymbolDat& w = WolfSymbols[s];
    for (const int shaft : {w.ShortShaft, w.DriveShaft, w.FixedShaft})
      CheckRange(Found, Text("Wolf symbol ", s, " shaft"), shaft, 0, 3);
  }
  for (const int pairGear : {CurveTables.CurveGearPair[1], CurveTables.CurveGearPair[2]})
    CheckRange(Found, "CurveGearPair gear", pairGear, 0, Gears_);
  for (int m = 1; m <= InUse(MeshCount, MaxMeshes); ++m)
    for (const int side : {1, 2})
      CheckRange(Found, Text("mesh ", m, " gear"), Meshes[m][side].Gear, 1, Gears_);
}

Problems ReferenceProblems() {
  Problems found;
  const int gears = InUse(GearCount, MaxGears);
  CheckGearReferences(found, gears);
  CheckRecordReferences(found, gears);
  return found;
}

bool Drawn(const GearDat& Gear) { return Gear.FillColor != 0 || Gear.SecondColor != 0; }

Problems PositionProblems() {
  Problems found;
  for (int k = 1; k <= InUse(GearCount, MaxGears); ++k) {
    if (!Drawn(Gears[k])) continue;
    double x = 0, y = 0;
    GetGearCentre(k, x, y);
    if (!std::isfinite(x) || !std::isfinite(y))
      found.push_back(Text("gear ", k, " (", Gears[k].Name, ") has its centre at (", x, ", ", y,
                           ")"));
  }
  return found;
}

Problems ModelProblems() {
  Problems found = CapacityProblems();
  if (!found.empty()) return found;  // the other checks read only records within capacity
  for (auto more : {ReferenceProblems(), PositionProblems()})
    found.insert(found.end(), more.begin(), more.end());
  return found;
}

// [SECTION] Rolling without slipping

struct Vec {
  double X = 0, Y = 0;
  Vec operator+(Vec B) const { return {X + B.X, Y + B.Y}; }
  Vec operator-(Vec B) const { return {X - B.X, Y - B.Y}; }
  Vec operator*(double S) const { return {X * S, Y * S}; }
  double Length() const { return std::hypot(X, Y); }
};

Vec Centre(int Gear) {
  Vec c;
  GetGearCentre(Gear, c.X, c.Y);
  return c;
}

// Turns an offset by Angle in the model's sense: direction a, (sin a, cos a), becomes a + Angle.
Vec Turn(Vec V, double Angle) {
  const double c = std::cos(Angle), s = std::sin(Angle);
  return {V.X * c + V.Y * s, V.Y * c - V.X * s};
}

// Every gear's centre and spin angle at one moment.
struct Pose {
  std::vector<Vec> Centres;   // [gear]
  std::vector<double> Spins;  // [gear], rad
};

Pose CurrentPose() {
  Pose pose;
  const int gears = InUse(GearCount, MaxGears);
  for (int k = 0; k <= gears; ++k) {
    pose.Centres.push_back(k == 0 ? Vec{} : Centre(k));
    pose.Spins.push_back(Gears[k].SpinAngle);
  }
  return pose;
}

// The pose a small animation step H away (H < 0: back), the angles put back afterwards.
Pose PoseAfter(double H) {
  std::array<GearAnglePair, MaxGears + 1> saved;
  for (int k = 1; k <= MaxGears; ++k) saved[k] = {Gears[k].OrbitAngle, Gears[k].SpinAngle};
  AdvanceAnimation(H);
  Pose pose = CurrentPose();
  for (int k = 1; k <= MaxGears; ++k) {
    Gears[k].OrbitAngle = saved[k].Orbit;
    Gears[k].SpinAngle = saved[k].Spin;
  }
  return pose;
}

// A mesh the run watches: the pitch point lies on the line of centres, at the working radius from
// each centre, towards or away from the other gear as the mesh search found it.
struct MeshWatch {
  int Mesh = 0;
  int Gear[2] = {0, 0};       // the gears of side 1 and side 2
  double Radius[2] = {0, 0};  // their working pitch radii, model units
  double Toward[2] = {0, 0};  // +1: the pitch point lies along the line from side 2 to side 1
  std::string Failure;        // the first failure seen
};

std::string PairName(int A, int B) {
  return Text("gears ", A, " (", Gears[A].Name, ") and ", B, " (", Gears[B].Name, ")");
}

// The meshes between drawn gears with distinct centres: an undrawn member shows no teeth, and
// coinciding centres leave no pitch point on a line of centres.
std::vector<MeshWatch> WatchedMeshes(int Id, int Variant) {
  std::vector<MeshWatch> watches;
  for (int m = 1; m <= InUse(MeshCount, MaxMeshes); ++m) {
    MeshWatch w;
    w.Mesh = m;
    for (int side = 0; side < 2; ++side) {
      w.Gear[side] = Meshes[m][side + 1].Gear;
      w.Radius[side] = Meshes[m][side + 1].WorkingRadius;
    }
    if (!Drawn(Gears[w.Gear[0]]) || !Drawn(Gears[w.Gear[1]])) continue;
    if (SlipAllowed(Id, Variant, w.Gear[0], w.Gear[1])) continue;
    // The search splits the centre distance by tooth counts, which holds for one module only:
    // members of two modules (needle rollers on an eccentric) touch where their pitch circles do.
    if (std::abs(Gears[w.Gear[0]].Module - Gears[w.Gear[1]].Module) > 1e-9)
      for (int side = 0; side < 2; ++side) w.Radius[side] = PitchRadius(Gears[w.Gear[side]]);
    const Vec line = Centre(w.Gear[0]) - Centre(w.Gear[1]);
    if (line.Length() < 1e-9) continue;
    for (int side = 0; side < 2; ++side) {
      const double a = Meshes[m][side + 1].ContactAngle;
      w.Toward[side] = std::sin(a) * line.X + std::cos(a) * line.Y >= 0 ? 1.0 : -1.0;
    }
    watches.push_back(w);
  }
  return watches;
}

constexpr double kProbeStep = 1e-5;  // small against a tick, so fast small wheels probe cleanly
constexpr double kContactTolerance = 1.5e-3;  // the mesh search's 0.001 per axis, turned
constexpr double kSlipTolerance = 1e-4;       // relative to the pitch-line speed

// The velocity of gear k's material point at P, by central differences over ±kProbeStep.
Vec MaterialVelocity(int Gear, Vec P, const Pose& Now, const Pose& Ahead, const Pose& Behind) {
  const Vec offset = P - Now.Centres[Gear];
  const Vec ahead = Ahead.Centres[Gear] + Turn(offset, Ahead.Spins[Gear] - Now.Spins[Gear]);
  const Vec behind = Behind.Centres[Gear] + Turn(offset, Behind.Spins[Gear] - Now.Spins[Gear]);
  return (ahead - behind) * (1 / (2 * kProbeStep));
}

// Checks one mesh at the present moment; an empty text when it rolls.
std::string CheckRolling(const MeshWatch& W, const Pose& Now, const Pose& Ahead,
                         const Pose& Behind) {
  const Vec c0 = Now.Centres[W.Gear[0]], c1 = Now.Centres[W.Gear[1]];
  const Vec line = c0 - c1;
  const double length = line.Length();
  if (!(length > 1e-9)) return "the centres meet";
  const Vec unit = line * (1 / length);
  const Vec p0 = c0 + unit * (W.Toward[0] * W.Radius[0]);
  const Vec p1 = c1 + unit * (W.Toward[1] * W.Radius[1]);
  if (!((p0 - p1).Length() <= kContactTolerance))
    return Text("the pitch circles part by ", (p0 - p1).Length());
  const Vec p = (p0 + p1) * 0.5;
  const Vec v0 = MaterialVelocity(W.Gear[0], p, Now, Ahead, Behind);
  const Vec v1 = MaterialVelocity(W.Gear[1], p, Now, Ahead, Behind);
  const double slip = (v0 - v1).Length();
  const double allowed =
      kSlipTolerance * (v0.Length() + v1.Length()) + 1e-7 * (1 + W.Radius[0] + W.Radius[1]);
  if (!(slip <= allowed))
    return Text("slip ", slip, " at the pitch point (velocities (", v0.X, ", ", v0.Y, ") and (",
                v1.X, ", ", v1.Y, "))");
  return {};
}

// A belt the run watches: both wheels move its length at one speed, measured against the line of
// their centres (an open belt turns both wheels one way, a crossed belt the two ways), and the
// centre distance stays as built.
struct BeltWatch {
  int Belt = 0;
  int Gear[2] = {0, 0};       // GearA, GearB
  double Radius[2] = {0, 0};  // pitch radii the belt runs on, model units
  double Sense = 1;           // +1 open, −1 crossed
  double Span = 0;            // centre distance when built, model units
  std::string Failure;        // the first failure seen
};

// Direction of B seen from A, in the model's angle sense (sin, cos).
double LineAngle(const Pose& P, int A, int B) {
  const Vec d = P.Centres[B] - P.Centres[A];
  return std::atan2(d.X, d.Y);
}

std::vector<BeltWatch> WatchedBelts() {
  std::vector<BeltWatch> watches;
  for (int b = 1; b <= InUse(BeltCount, MaxBelts); ++b) {
    BeltWatch w;
    w.Belt = b;
    w.Gear[0] = Belts[b].GearA;
    w.Gear[1] = Belts[b].GearB;
    if (w.Gear[0] < 1 || w.Gear[1] < 1) continue;
    for (int side = 0; side < 2; ++side) w.Radius[side] = PlainPitchRadius(Gears[w.Gear[side]]);
    w.Sense = Belts[b].Crossed ? -1 : 1;
    w.Span = (Centre(w.Gear[1]) - Centre(w.Gear[0])).Length();
    if (w.Span < 1e-9) continue;
    watches.push_back(w);
  }
  return watches;
}

// Checks one belt at the present moment; an empty text when it runs true.
std::string CheckBelt(const BeltWatch& W, const Pose& Now, const Pose& Ahead, const Pose& Behind) {
  const int a = W.Gear[0], b = W.Gear[1];
  const double span = (Now.Centres[b] - Now.Centres[a]).Length();
  if (!(std::abs(span - W.Span) <= 1e-6 * (1 + W.Span)))
    return Text("the centre distance went from ", W.Span, " to ", span);
  const double line = std::remainder(LineAngle(Ahead, a, b) - LineAngle(Behind, a, b), 2 * Pi);
  const auto surface = [&](int side) {
    const int g = W.Gear[side];
    const double spin = (Ahead.Spins[g] - Behind.Spins[g] - line) / (2 * kProbeStep);
    return W.Radius[side] * spin;
  };
  const double va = surface(0), vb = W.Sense * surface(1);
  const double allowed = kSlipTolerance * (std::abs(va) + std::abs(vb)) + 1e-7 * (1 + W.Radius[0] + W.Radius[1]);
  if (!(std::abs(va - vb) <= allowed))
    return Text("the wheels move the belt at ", va, " and ", vb);
  return {};
}

constexpr int kTicks = 1000;     // one turn of a member at speed 1
constexpr int kCheckEvery = 50;  // ticks between checks

// Runs the animation from the built state and reports every watched mesh that slips or parts and
// every belt that slips or stretches.
Problems SlipProblems(int Id, int Variant) {
  std::vector<MeshWatch> watches = WatchedMeshes(Id, Variant);
  std::vector<BeltWatch> belts = WatchedBelts();
  const double step = AnimationStep();
  for (int tick = 0; tick <= kTicks; ++tick) {
    if (tick % kCheckEvery == 0) {
      const Pose now = CurrentPose();
      const Pose ahead = PoseAfter(kProbeStep), behind = PoseAfter(-kProbeStep);
      for (MeshWatch& w : watches)
        if (w.Failure.empty())
          if (std::string failure = CheckRolling(w, now, ahead, behind); !failure.empty())
            w.Failure = Text("tick ", tick, ": ", failure);
      for (BeltWatch& w : belts)
        if (w.Failure.empty())
          if (std::string failure = CheckBelt(w, now, ahead, behind); !failure.empty())
            w.Failure = Text("tick ", tick, ": ", failure);
    }
    CouplingActive = AnyCouplingDriver();
    AdvanceAnimation(step);
  }
  Problems found;
  for (const MeshWatch& w : watches)
    if (!w.Failure.empty())
      found.push_back(Text("mesh ", w.Mesh, " of ", PairName(w.Gear[0], w.Gear[1]), ", ",
                           w.Failure));
  for (const BeltWatch& w : belts)
    if (!w.Failure.empty())
      found.push_back(Text("belt ", w.Belt, " over ", PairName(w.Gear[0], w.Gear[1]), ", ",
                           w.Failure));
  return found;
}

// [SECTION] Fixture

// The sweep builds from the collection "Summary" with the slider as the main window leaves it
// before the first build.
class SweepFixture : public ModelTestBase {
 protected:
  void SetUp() override {
    ModelTestBase::SetUp();
    CurrentMode.Key = "Summary";
    Form.TrackBar = {0, 20, 0, 0};
  }

  static void Expect(const Problems& Found, std::string_view Stage) {
    for (const std::string& problem : Found) ADD_FAILURE() << Stage << ": " << problem;
  }
};

// [SECTION] The sweep

struct SweepCase {
  int Entry;    // entry of the Summary catalogue
  int Id;       // example id
  int Variant;  // variant
};

// In catalogue notation, so a test's listing reads "10:2".
void PrintTo(const SweepCase& Case, std::ostream* Out) { *Out << Case.Id << ":" << Case.Variant; }

std::vector<SweepCase> SummaryCases() {
  std::vector<SweepCase> cases;
  const auto entries = CatalogueOf("Summary");
  for (int k = 1; k <= static_cast<int>(entries.size()); ++k) {
    const CatalogueEntry& e = entries[k - 1];
    if (e.ExampleId == 0) continue;  // an empty cell of the grid
    for (int v = e.FirstVariant; v <= e.LastVariant; ++v) cases.push_back({k, e.ExampleId, v});
  }
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<SweepCase>& Info) {
  char name[40];
  std::snprintf(name, sizeof name, "E%03d_Id%d_V%d", Info.param.Entry, Info.param.Id,
                Info.param.Variant);
  return name;
}

class SummarySweep : public SweepFixture, public ::testing::WithParamInterface<SweepCase> {
 protected:
  // A fresh build with the slider at Position (as far as the fresh range lets it), the animation
  // run on it, and a rebuild in place with the slider at Position.
  void CheckAtSlider(const SweepCase& c, int Position) {
    const std::string at = Text("slider ", Position, ", ");
    Form.SetTrackBarPosition(Position);
    BuildGearbox(c.Id, c.Variant, true);
    Expect(ModelProblems(), at + "Reset on");
    if (!CapacityProblems().empty()) return;
    if (Form.TrackBar.Position != Position) {
      // A fresh build starts from the reset's range 0..20; a position the example's own range
      // holds beyond it is reached as the user reaches it: the slider moves and the example is
      // rebuilt in place. That keeps no meshes, so the rolling check finds them afresh.
      Form.SetTrackBarPosition(Position);
      BuildGearbox(c.Id, c.Variant, false);
      Expect(ModelProblems(), at + "moved there");
      if (!CapacityProblems().empty()) return;
      FindMeshes();
    }
    Expect(SlipProblems(c.Id, c.Variant), at + "animation");
    Expect(PositionProblems(), at + "after the animation");
    Form.SetTrackBarPosition(Position);
    BuildGearbox(c.Id, c.Variant, false);
    Expect(ModelProblems(), at + "Reset off");
  }
};

TEST_P(SummarySweep, BuildsSoundlyAndEveryMeshRolls) {
  const SweepCase c = GetParam();
  ASSERT_TRUE(HasATableRow(c.Id));
  CheckAtSlider(c, 0);
  if (!TrackBarUsed) return;
  for (const int position : std::set<int>{Form.TrackBar.Min, Form.TrackBar.Max})
    if (position != 0) CheckAtSlider(c, position);
}

INSTANTIATE_TEST_SUITE_P(Summary, SummarySweep, ::testing::ValuesIn(SummaryCases()), CaseName);

// The sweep leaves no example out: every id of the builder's table has its definition and is
// reached through the Summary collection.
TEST(SweepCoverage, EveryExampleIdIsDefinedAndSwept) {
  std::set<int> swept;
  for (const SweepCase& c : SummaryCases()) swept.insert(c.Id);
  for (const GearboxEntry& entry : GearboxTable()) {
    EXPECT_NE(entry.Definition, nullptr) << "example " << entry.Id << " has no definition";
    EXPECT_TRUE(swept.contains(entry.Id))
        << "example " << entry.Id << " is not in the sweep, which takes the cells of \"Summary\": "
        << MissingSummaryCellNote(entry.Id);
  }
}

// [SECTION] The checks themselves, on small hand-made models

class SweepCheckTest : public SweepFixture {};


TEST_F(SweepCheckTest, TheRoutinesHeaderExampleBuildsASetThatRolls) {
  BuildGearboxWith(10, 2, true, ExampleSet);
  EXPECT_EQ(GearCount, 5);
  EXPECT_EQ(CarrierCount, 3);
  EXPECT_EQ(MeshCount, 6);
  EXPECT_EQ(ExampleHelpContext, 50);
  EXPECT_EQ(ModelProblems(), Problems{});
  EXPECT_EQ(SlipProblems(10, 2), Problems{});
}

// A sun (z 20) at the origin, a planet (z 20) on a carrier turning at speed 1, a fixed ring (z 60):
// the sun turns at 4 and the planet at -2 (3 relative to the carrier, backwards).
void PlanetarySet(BuildContext& ctx, double PlanetRelativeSpeed) {
  ctx.AddGear({.Name = "S", .ToothCount = 20, .Colours = {0x00FFFF, 0x008080}, .RelativeSpeed = 4});
  ctx.AddGear({.Name = "P", .ToothCount = 20, .Distance = 20, .PositionAngle = 0.3, .Colours = {0xFF0000, 0x800000}, .OrbitSpeed = 1, .RelativeSpeed = PlanetRelativeSpeed});
  ctx.AddGear({.Name = "H", .ToothCount = 60, .BodyRadius = 35, .Colours = {0x00FF00, 0x008000}});
}

TEST_F(SweepCheckTest, APlanetarySetWithWillisSpeedsRolls) {
  BuildGearboxWith(10, 1, true, [](BuildContext& ctx) { PlanetarySet(ctx, -3); });
  ASSERT_EQ(MeshCount, 2);
  EXPECT_EQ(ModelProblems(), Problems{});
  EXPECT_EQ(SlipProblems(10, 1), Problems{});
}

TEST_F(SweepCheckTest, AWrongPlanetSpeedSlipsAtBothMeshes) {
  BuildGearboxWith(10, 1, true, [](BuildContext& ctx) { PlanetarySet(ctx, -2.9); });
  const Problems found = SlipProblems(10, 1);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_NE(found[0].find("gears 1 (S) and 2 (P)"), std::string::npos) << found[0];
  EXPECT_NE(found[1].find("gears 2 (P) and 3 (H)"), std::string::npos) << found[1];
}

// Two gears A (on the origin) and B (at 20 from a frame point), rolling on each other.
void GearPair(BuildContext& ctx) {
  ctx.AddGear({.Name = "A", .Colours = {0x00FFFF, 0x008080}, .RelativeSpeed = 1});
  ctx.AddGear({.Name = "B", .Parent = 3, .Distance = 20, .PositionAngle = 0.3, .Colours = {0xFF0000, 0x800000}, .RelativeSpeed = -1});
  ctx.AddGear({.Plane = 5});  // the frame point, hidden and in another plane
}

TEST_F(SweepCheckTest, AGearWhoseCentreSwingsSlips) {
  // A second frame point swings B's frame point to and fro along x (10·sin t).
  BuildGearboxWith(10, 1, true, [](BuildContext& ctx) {
    GearPair(ctx);
    ctx.AddGear({.Distance = 5, .Plane = 5, .OrbitSpeed = 1});
    Gears[3].Parent = 4;
    Gears[3].Distance = 5;
    Gears[3].PositionAngle = Pi;
    Gears[3].OrbitSpeed = -1;
  });
  ASSERT_EQ(MeshCount, 1);
  const Problems found = SlipProblems(10, 1);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].starts_with("mesh 1 of gears 1 (A) and 2 (B), tick 0: slip 10 "))
      << found[0];
}

// A needle roller (module 0.5, 10 teeth) round an eccentric disc (module 1, 20 teeth) spinning at
// 1, its centre carried round at 0.4: rolling on the disc it turns at -2 in the fixed frame. The
// tooth counts alone would put the contact at 2/3 of the centre distance instead of at 10/12.5.
void RollerOnDisc(BuildContext& ctx, double RollerRelativeSpeed) {
  ctx.AddGear({.Name = "E", .ToothCount = 20, .TeethShown = false,
               .Colours = {0x00FFFF, 0x000080}, .RelativeSpeed = 1});
  ctx.AddGear({.Name = "N", .ToothCount = 10, .Module = 0.5, .Parent = 1, .Distance = 12.5,
               .PositionAngle = 0.3, .TeethShown = false, .Colours = {0xFFFF00, 0xFFDD00},
               .OrbitSpeed = 0.4, .RelativeSpeed = RollerRelativeSpeed});
}

TEST_F(SweepCheckTest, MembersOfTwoModulesRollWhereTheirPitchCirclesTouch) {
  BuildGearboxWith(10, 1, true, [](BuildContext& ctx) { RollerOnDisc(ctx, -2.4); });
  ASSERT_EQ(MeshCount, 1);
  EXPECT_EQ(SlipProblems(10, 1), Problems{});
  BuildGearboxWith(10, 1, true, [](BuildContext& ctx) { RollerOnDisc(ctx, -2.3); });
  const Problems found = SlipProblems(10, 1);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].starts_with("mesh 1 of gears 1 (E) and 2 (N), tick 0: slip ")) << found[0];
}

TEST_F(SweepCheckTest, PartingGearsAreReported) {
  BuildGearboxWith(10, 1, true, [](BuildContext& ctx) { GearPair(ctx); });
  ASSERT_EQ(MeshCount, 1);
  EXPECT_EQ(SlipProblems(10, 1), Problems{});
  Gears[2].Distance = 21;
  const Problems found = SlipProblems(10, 1);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], "mesh 1 of gears 1 (A) and 2 (B), tick 0: the pitch circles part by 1");
}

// Pulley A (radius 10) at the origin and pulley B (radius 20) 50 away, both orbiting at Carrier
// with the arm between them; A turns at SpinA in the fixed frame, B at SpinB.
struct BeltCase {
  bool Crossed;
  double Carrier;  // OrbitSpeed of both: the line of centres turns at it
  double SpinA, SpinB;
  bool Runs;       // the belt neither slips nor stretches
};

const BeltCase kBeltCases[] = {
    {false, 0, 2, 1, true},    // open: both one way, the small pulley twice as fast
    {false, 0, 2, -1, false},  // the planted fault: one wheel turned round
    {true, 0, 2, -1, true},    // crossed: the two ways
    {true, 0, 2, 1, false},
    {false, 1, 0, 0.5, true},  // A held, the arm turning: B lags the arm by half
    {false, 1, 0, 1.5, false},
    {true, 1, 0, 1.5, true},
};

// The case the definition below builds (a definition takes no arguments of its own).
BeltCase gBelt;

void PulleyPair(BuildContext& ctx) {
  const BeltCase& c = gBelt;
  ctx.AddGear({.Name = "A", .ToothCount = 20, .TeethShown = false,
               .Colours = {0x00FFFF, 0x008080}, .OrbitSpeed = c.Carrier,
               .RelativeSpeed = c.SpinA - c.Carrier});
  ctx.AddGear({.Name = "B", .ToothCount = 40, .Distance = 50, .PositionAngle = 0.3, .Plane = 5,
               .TeethShown = false, .Colours = {0xFF0000, 0x800000}, .OrbitSpeed = c.Carrier,
               .RelativeSpeed = c.SpinB - c.Carrier});
  ctx.AddBelt({.GearA = 1, .GearB = 2, .Crossed = c.Crossed});
}

TEST_F(SweepCheckTest, BeltsMoveTheirLengthAlikeOnBothPulleys) {
  for (const BeltCase& c : kBeltCases) {
    SCOPED_TRACE(testing::Message() << (c.Crossed ? "crossed" : "open") << ", arm " << c.Carrier
                                    << ", " << c.SpinA << " / " << c.SpinB);
    gBelt = c;
    BuildGearboxWith(10, 1, true, PulleyPair);
    ASSERT_EQ(MeshCount, 0);
    const Problems found = SlipProblems(10, 1);
    if (c.Runs) {
      EXPECT_EQ(found, Problems{});
    } else {
      ASSERT_EQ(found.size(), 1u);
      EXPECT_TRUE(found[0].starts_with("belt 1 over gears 1 (A) and 2 (B), tick 0: the wheels "))
          << found[0];
    }
  }
}

TEST_F(SweepCheckTest, ABeltWhosePulleysMoveApartIsReported) {
  BuildGearboxWith(10, 1, true, [](BuildContext& ctx) {
    ctx.AddGear({.Name = "A", .ToothCount = 20, .TeethShown = false,
                 .Colours = {0x00FFFF, 0x008080}});
    // B sits on a crank of its own, so its distance from A swings; neither pulley turns, and
    // being alike they keep the belt moving alike.
    ctx.AddGear({.Name = "B", .ToothCount = 20, .Parent = 3, .Distance = 5, .Plane = 5,
                 .TeethShown = false, .Colours = {0xFF0000, 0x800000}, .OrbitSpeed = 1,
                 .RelativeSpeed = -1});
    ctx.AddGear({.Distance = 40, .Plane = 6});
    ctx.AddBelt({.GearA = 1, .GearB = 2});
  });
  const Problems found = SlipProblems(10, 1);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].starts_with("belt 1 over gears 1 (A) and 2 (B), tick 50: the centre distance "))
      << found[0];
}

TEST_F(SweepCheckTest, ReferencesOutsideTheirArraysAreReported) {
  BuildGearboxWith(10, 1, true, [](BuildContext& ctx) {
    ctx.AddGear({.Name = "A", .StyleRow = 0});
    ctx.AddGear({.Name = "B", .Parent = 5, .TracedCurve = 9, .CouplingDriver = 3});
    ctx.AddBelt({1, 0});
    ctx.AddCarrier({1, 3});
    ctx.AddArm({0});
  });
  const Problems found = ReferenceProblems();
  for (const std::string_view expected :
       {"gear 1 StyleRow = 0", "gear 2 Parent = 5", "gear 2 TracedCurve = 9",
        "gear 2 CouplingDriver = 3", "belt 1 GearB = 0", "carrier 1 GearB = 3", "arm 1 Gear = 0"}) {
    EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                            [&](const std::string& p) { return p.starts_with(expected); }))
        << expected;
  }
  EXPECT_EQ(found.size(), 7u);
}

TEST_F(SweepCheckTest, ParentLoopsAndUnplacedDrawnGearsAreReported) {
  GearCount = 3;
  Gears[1].Parent = 2;
  Gears[2].Parent = 1;
  Gears[3].FillColor = 0x0000FF;
  Gears[3].Distance = std::nan("");
  const Problems refs = ReferenceProblems();
  EXPECT_EQ(std::count_if(refs.begin(), refs.end(),
                          [](const std::string& p) { return p.ends_with("parent loop"); }),
            2);
  EXPECT_EQ(PositionProblems().size(), 1u);
}

TEST_F(SweepCheckTest, CountsBeyondCapacityAreReportedAlone) {
  GearCount = MaxGears + 1;
  PointRowCount = 1;
  PointRows[1].Count = MaxPointRowPoints + 1;
  const Problems found = ModelProblems();
  EXPECT_EQ(found.size(), 2u);
}

}  // namespace
}  // namespace tavrix::test::CatalogueSweepTestFile
