// The resets a build starts from: reset values, kept animation angles, records above a count,
// the slider, and the program-wide settings they leave alone.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "model/plv_calc.h"

namespace tavrix::test::ResetTestFile {
namespace {

// Writes non-reset values into every field of every record of every array, the way a previous
// example (or stray data) could have left them.
void DirtyWholeModel() {
  // The loop starts at slot 0, although the checks further down start at 1. The range loops below
  // likewise cover whole arrays, index 0 included.
  for (int k = 0; k <= MaxGears; ++k) {
    GearDat& g = Gears[k];
    g.Partner = g.ModulationGear = g.ShapeModulated = g.FollowGear2Spin = g.Parent = 7;
    g.TracedCurve = g.LabelPosition = g.RollerRing = g.HoleCircle = g.StyleRow = 7;
    g.Decorations.fill(3);
    g.Module = g.ToothCount = g.ProfileShift = g.Width = g.BodyRadius = g.Distance = 7.5;
    g.SpinOffset = g.PositionAngle = g.Plane = g.AddendumFactor = 7.5;
    // The two angles differ from gear to gear and from each other, so a kept angle can be traced
    // to its place: gear 4 holds 104 and 204. A reset that mixed up gears, or swapped orbit and
    // spin, would show in the test with Reset off.
    g.OrbitAngle = 100.0 + k;
    g.SpinAngle = 200.0 + k;
    // 0x123456 is none of the colours a reset writes (0, 0x808080, 0xFFFFFF, 0x000080), so a
    // colour field that was skipped cannot pass as reset.
    g.OutlineColor = g.BodyLineColor = g.FillColor = g.SecondColor = g.NumberColor = 0x123456;
    g.ArrowColors.fill(0x123456);
    g.Hatched = g.IsCarrierGear = true;
    // Resets to true, so the stray value has to be false. The other two flags reset to false and
    // are therefore set to true just above.
    g.TeethShown = false;
    g.Name = "old";
    g.OrbitSpeed = g.RelativeSpeed = g.OrbitCouplingGain = g.SpinCouplingGain = 7.5;
    g.CouplingDriver = 7;
  }
  for (auto& c : Carriers) c = {9, 9, 9, 9, 9, 0x123456, "old"};
  for (auto& h : HolePitches) h = {9, 9, 9, 9, 9, 9, 9, "xx"};
  // The three flags are false, false, true because the reset leaves true, true, false. A flag
  // written with its own reset value would prove nothing.
  for (auto& r : RollerRings) r = {9, 9, 9, 9, 9, 9, false, false, true, 0x123456};
  for (auto& b : Belts) b = {9, 9, 9, 9, 9, 9, true, 0x123456};
  for (auto& c : Curves) {
    // The counter must not be left at 12 here, since that is its reset value.
    c.PointCount = c.Current = c.Counter = 9;
    c.Color = 0x123456;
    c.Points.fill({9, 9});
  }
  CurveTables.CurveGearPair = {0, 3, 4};
  CurveTables.Eccentricity = CurveTables.RotorGap = 9;
  CurveTables.FlankRadii.fill(9);
  CurveTables.HousingRadii.fill(9);
  // One value for each field of a mesh side: the gear, four distances, radii and angles, and the
  // contact point's X and Y. The fill gives both sides of a mesh the same stray data.
  for (auto& m : Meshes) m.fill({9, 9, 9, 9, 9, 9, 9});
  for (auto& s : StyleRows) s = {9, 9, 9, 9};
  for (auto& a : Arms) {
    a.Gear = a.Layer = a.RodGear = a.GuideGear = a.CentreLineDashes = 9;
    a.CrankRadius = a.CrankAngle = a.RodLength = a.HubEndRadius = a.PinEndRadius = 9;
    a.HubBoreRadius = a.PinEyeRadius = a.WebAngle = a.WebAngle2 = 9;
    a.GuidePoints.fill({9, 9});
    a.WebColor = 0x123456;
  }
  for (auto& w : Wraps) w = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0x123456, 0x123456};
  for (auto& p : PointRows) {
    p.Count = 9;
    p.PointGear.fill(9);
    p.Points.fill({9, 9});
    p.OpenMarks.fill(true);
  }
  for (auto& w : WolfSymbols) w = {9, 9, 9, 9, {"a", "b", "c", "d"}};
  for (auto& table : GearRoles) table.fill(9);
  // The counts are set lower than the number of records filled above. With GearCount at 3, gears 4
  // to 70 hold stray data beyond the count, so a reset that stopped at the count would leave them
  // dirty and fail the checks.
  GearCount = CarrierCount = HolePitchCount = RollerRingCount = BeltCount = 3;
  MeshCount = ArmCount = WrapCount = PointRowCount = WolfSymbolCount = 2;
}

// One row of the reset table. Get turns a field into a double, so whole numbers, flags, colours
// and lengths share one comparison. That loses nothing: a 24-bit colour such as 0x808080 (8421504)
// fits a double exactly, and a flag becomes 0 or 1. A new gear field needs a row of its own, or
// its reset value goes unchecked.
struct GearField {
  const char* Name;
  std::function<double(const GearDat&)> Get;
  double Reset;
};

// The reset column of the gear record, field by field in declared order (angles apart).
const std::vector<GearField> kGearResetTable = {
    {"Partner", [](const GearDat& g) { return g.Partner; }, 0},
    {"ModulationGear", [](const GearDat& g) { return g.ModulationGear; }, 0},
    {"ShapeModulated", [](const GearDat& g) { return g.ShapeModulated; }, 0},
    {"FollowGear2Spin", [](const GearDat& g) { return g.FollowGear2Spin; }, 0},
    {"Parent", [](const GearDat& g) { return g.Parent; }, 0},
    {"TracedCurve", [](const GearDat& g) { return g.TracedCurve; }, 0},
    {"LabelPosition", [](const GearDat& g) { return g.LabelPosition; }, 0},
    {"Decorations[1]", [](const GearDat& g) { return g.Decorations[1]; }, 0},
    {"Decorations[2]", [](const GearDat& g) { return g.Decorations[2]; }, 0},
    {"Decorations[3]", [](const GearDat& g) { return g.Decorations[3]; }, 0},
    {"Decorations[4]", [](const GearDat& g) { return g.Decorations[4]; }, 0},
    {"RollerRing", [](const GearDat& g) { return g.RollerRing; }, 0},
    {"HoleCircle", [](const GearDat& g) { return g.HoleCircle; }, 0},
    {"StyleRow", [](const GearDat& g) { return g.StyleRow; }, 1},
    {"Module", [](const GearDat& g) { return g.Module; }, 1.0},
    {"ToothCount", [](const GearDat& g) { return g.ToothCount; }, 20.0},
    {"ProfileShift", [](const GearDat& g) { return g.ProfileShift; }, 0},
    {"Width", [](const GearDat& g) { return g.Width; }, 10.0},
    {"BodyRadius", [](const GearDat& g) { return g.BodyRadius; }, 0},
    {"Distance", [](const GearDat& g) { return g.Distance; }, 0},
    {"SpinOffset", [](const GearDat& g) { return g.SpinOffset; }, 0},
    {"PositionAngle", [](const GearDat& g) { return g.PositionAngle; }, 0},
    {"Plane", [](const GearDat& g) { return g.Plane; }, 0},
    {"AddendumFactor", [](const GearDat& g) { return g.AddendumFactor; }, 1.0},
    {"OutlineColor", [](const GearDat& g) { return g.OutlineColor; }, 0},
    {"BodyLineColor", [](const GearDat& g) { return g.BodyLineColor; }, 0},
    {"FillColor", [](const GearDat& g) { return g.FillColor; }, 0},
    {"SecondColor", [](const GearDat& g) { return g.SecondColor; }, 0},
    {"NumberColor", [](const GearDat& g) { return g.NumberColor; }, 0},
    {"ArrowColors[1]", [](const GearDat& g) { return g.ArrowColors[1]; }, 0x808080},
    {"ArrowColors[2]", [](const GearDat& g) { return g.ArrowColors[2]; }, 0x808080},
    {"ArrowColors[3]", [](const GearDat& g) { return g.ArrowColors[3]; }, 0x808080},
    {"Hatched", [](const GearDat& g) { return g.Hatched; }, 0},
    {"TeethShown", [](const GearDat& g) { return g.TeethShown; }, 1},
    {"IsCarrierGear", [](const GearDat& g) { return g.IsCarrierGear; }, 0},
    {"Name.size", [](const GearDat& g) { return static_cast<double>(g.Name.size()); }, 0},
    {"OrbitSpeed", [](const GearDat& g) { return g.OrbitSpeed; }, 0},
    {"RelativeSpeed", [](const GearDat& g) { return g.RelativeSpeed; }, 0},
    {"OrbitCouplingGain", [](const GearDat& g) { return g.OrbitCouplingGain; }, 0},
    {"SpinCouplingGain", [](const GearDat& g) { return g.SpinCouplingGain; }, 0},
    {"CouplingDriver", [](const GearDat& g) { return g.CouplingDriver; }, 0},
};

// Leaves out OrbitAngle and SpinAngle, because their expected values depend on the Reset argument;
// the callers check them. EXPECT rather than ASSERT lets one run report all the fields that
// differ, each with its gear number and name.
void ExpectGearReset(int k) {
  for (const auto& field : kGearResetTable)
    EXPECT_EQ(field.Get(Gears[k]), field.Reset) << "Gears[" << k << "]." << field.Name;
}

// Holds for both values of Reset, as these records carry no animation state. The loops run to the
// array limits and not to the counts: the counts are zero after a reset, so a loop bounded by them
// would check nothing.
void ExpectDrawingRecordsReset() {
  for (int k = 1; k <= MaxCarriers; ++k) {
    const CarrierDat& c = Carriers[k];
    EXPECT_EQ(c.GearA, 0);
    EXPECT_EQ(c.GearB, 0);
    // One above the highest gear number, 70. A carrier is drawn just before the gear its layer
    // names, so 71 puts it in the final pass, after the last gear.
    EXPECT_EQ(c.Layer, 71) << k;
    EXPECT_EQ(c.LineWidth, 5) << k;
    EXPECT_EQ(c.EndMask, 0);
    EXPECT_EQ(c.Color, 0xFFFFFFu) << k;
    EXPECT_EQ(c.Label, "");
  }
  for (int k = 1; k <= MaxHolePitches; ++k) {
    const HolePitchDat& h = HolePitches[k];
    EXPECT_EQ(h.Positions, 4) << k;
    EXPECT_EQ(h.HoleCount, 4) << k;
    EXPECT_EQ(h.PocketDistance, 0);
    EXPECT_EQ(h.PocketRadius, 0);
    // The second pocket pair resets to -1, unlike the first, which resets to 0. The pairs
    // therefore need separate expectations.
    EXPECT_EQ(h.PocketDistance2, -1.0) << k;
    EXPECT_EQ(h.PocketRadius2, -1.0) << k;
    EXPECT_EQ(h.StartAngle, 0);
    EXPECT_EQ(h.Pattern, "");
  }
  for (int k = 1; k <= MaxRollerRings; ++k) {
    const RollerRingDat& r = RollerRings[k];
    EXPECT_EQ(r.SpokeCount, 4) << k;
    EXPECT_EQ(r.BoreRadius, 0);
    EXPECT_EQ(r.HubRadius, 1.0) << k;
    EXPECT_EQ(r.SpokeWidthHub, 1.0) << k;
    EXPECT_EQ(r.SpokeWidthRim, 1.0) << k;
    EXPECT_EQ(r.SpokeAngle, 0);
    EXPECT_TRUE(r.HubOutlined) << k;
    EXPECT_TRUE(r.RimLineShown) << k;
    EXPECT_FALSE(r.SpokesBehind);
    EXPECT_EQ(r.SpokeColor, 0u);
  }
  for (int k = 1; k <= MaxBelts; ++k) {
    const BeltDat& b = Belts[k];
    // A sum can stand for six checks because DirtyWholeModel writes positive numbers: one field
    // left at 9 gives 9, and nothing can cancel out. Stray values of mixed sign would break this
    // shortcut, here and in the sums below.
    EXPECT_EQ(b.GearA + b.GearB + b.Layer + b.Part + b.ExtraStepsA + b.ExtraStepsB, 0) << k;
    EXPECT_FALSE(b.Crossed);
    EXPECT_EQ(b.Color, 0xFFFFFFu) << k;
  }
  for (int k = 1; k <= MaxCurves; ++k) {
    const CurveDat& c = Curves[k];
    EXPECT_EQ(c.PointCount, 0);
    EXPECT_EQ(c.Current, 0);
    // 12 makes the first AddCurvePoint call after a reset start vertex 1 at once; the next vertex
    // then comes 13 calls later, at call 14. Starting from 0, that first call would open no vertex
    // and Current would still be 0.
    EXPECT_EQ(c.Counter, 12) << k;
    EXPECT_EQ(c.Color, 0u);
    for (int p = 1; p <= MaxCurvePoints; ++p) {
      EXPECT_EQ(c.Points[p].X, 0);
      EXPECT_EQ(c.Points[p].Y, 0);
    }
  }
  for (int k = 1; k <= MaxStyleRows; ++k) {
    EXPECT_EQ(StyleRows[k].Lobes, 2) << k;
    EXPECT_EQ(StyleRows[k].LobesGear2, 2) << k;
    EXPECT_EQ(StyleRows[k].Amplitude, 0);
    EXPECT_EQ(StyleRows[k].BodyAmplitude, 0);
  }
  for (int k = 1; k <= MaxArms; ++k) {
    const ArmDat& a = Arms[k];
    EXPECT_EQ(a.Gear + a.Layer + a.RodGear + a.GuideGear + a.CentreLineDashes, 0) << k;
    EXPECT_EQ(a.CrankRadius + a.CrankAngle + a.RodLength + a.HubEndRadius + a.PinEndRadius, 0);
    EXPECT_EQ(a.HubBoreRadius + a.PinEyeRadius + a.WebAngle + a.WebAngle2, 0);
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(a.GuidePoints[p].X + a.GuidePoints[p].Y, 0);
    EXPECT_EQ(a.WebColor, 0u);
  }
  for (int k = 1; k <= MaxWraps; ++k) {
    const WrapDat& w = Wraps[k];
    EXPECT_EQ(w.GuideGear + w.PinGear + w.Layer, 0) << k;
    EXPECT_EQ(w.GuideAngle + w.SlotLength1 + w.SlotLength2 + w.RodLength1 + w.RodLength2, 0);
    EXPECT_EQ(w.Bearing1Offset + w.Bearing2Offset + w.Bearing1Length + w.Bearing2Length, 0);
    EXPECT_EQ(w.Color, 0xFFFFFFu) << k;
    // TColor keeps blue in the high byte and red in the low one, so this is a dark red, while the
    // wrap itself resets to white.
    EXPECT_EQ(w.PinColor, 0x000080u) << k;
  }
  for (int k = 1; k <= MaxPointRows; ++k) {
    const PointRowDat& p = PointRows[k];
    EXPECT_EQ(p.Count, 0);
    for (int i = 1; i <= MaxPointRowPoints; ++i) {
      EXPECT_EQ(p.PointGear[i], 0);
      // X resets to -999 and Y to 0, so the two coordinates are checked one by one and not as a
      // sum.
      EXPECT_EQ(p.Points[i].X, -999.0) << k << "," << i;
      EXPECT_EQ(p.Points[i].Y, 0);
      EXPECT_FALSE(p.OpenMarks[i]);
    }
  }
  for (int k = 1; k <= MaxWolfSymbols; ++k) {
    const WolfSymbolDat& w = WolfSymbols[k];
    EXPECT_EQ(w.Orientation + w.ShortShaft + w.DriveShaft + w.FixedShaft, 0) << k;
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(w.ShaftNames[s], "");
  }
}

// Runs after ResetModel, which has to clear the curve tables as well as the gears; ResetGears
// alone leaves CurveGearPair as it was.
void ExpectMeshesAndTablesCleared() {
  EXPECT_EQ(MeshCount, 0);
  for (int m = 1; m <= MaxMeshes; ++m)
    for (int s = 1; s <= 2; ++s) {
      const MeshSideDat& side = Meshes[m][s];
      EXPECT_EQ(side.Gear, 0);
      EXPECT_EQ(side.Distance + side.CentreAngle + side.WorkingRadius + side.ContactAngle, 0);
      EXPECT_EQ(side.ContactX + side.ContactY, 0);
    }
  EXPECT_EQ(CurveTables.CurveGearPair[1], 0);
  EXPECT_EQ(CurveTables.CurveGearPair[2], 0);
  EXPECT_EQ(CurveTables.Eccentricity + CurveTables.GeneratingRadius, 0);
  EXPECT_EQ(CurveTables.HousingOffset + CurveTables.RotorGap, 0);
  // The angle and radius tables are used from index 0 and FlankTableLast is itself a valid index,
  // hence the <=. The record arrays above are checked from 1.
  for (int i = 0; i <= FlankTableLast; ++i)
    EXPECT_EQ(CurveTables.FlankAngles[i] + CurveTables.FlankRadii[i], 0);
  for (int i = 0; i <= HousingTableLast; ++i)
    EXPECT_EQ(CurveTables.HousingAngles[i] + CurveTables.HousingRadii[i], 0);
}

// A build takes its next record by raising the count first, as in ++GearCount. A count left at 3
// would make the next example begin at record 4, behind three records it never filled.
void ExpectCountsZero() {
  EXPECT_EQ(GearCount, 0);
  EXPECT_EQ(CarrierCount, 0);
  EXPECT_EQ(HolePitchCount, 0);
  EXPECT_EQ(RollerRingCount, 0);
  EXPECT_EQ(BeltCount, 0);
  EXPECT_EQ(MeshCount, 0);
  EXPECT_EQ(ArmCount, 0);
  EXPECT_EQ(WrapCount, 0);
  EXPECT_EQ(PointRowCount, 0);
  EXPECT_EQ(WolfSymbolCount, 0);
}

using ResetTest = ModelTest;

// Reset on clears the angles as well. The loop runs to MaxGears because GearCount is already 0
// here, and the gears above the old count of 3 must be cleared too.
TEST_F(ResetTest, ResetOnPutsEveryArrayBackAndZeroesAllSeventyAngles) {
  DirtyWholeModel();
  ResetModel(true);
  ExpectCountsZero();
  for (int k = 1; k <= MaxGears; ++k) {
    ExpectGearReset(k);
    EXPECT_EQ(Gears[k].OrbitAngle, 0) << k;
    EXPECT_EQ(Gears[k].SpinAngle, 0) << k;
  }
  ExpectDrawingRecordsReset();
  ExpectMeshesAndTablesCleared();
  // Covers the role tables in full, index 0 included, since 0 is expected in each entry.
  for (const auto& table : GearRoles)
    for (int role : table) EXPECT_EQ(role, 0);
}

// Keeping the angles lets a rebuilt model go on from the position it was in. They must survive for
// gears above the old count too: gear 70 still has to read 170 and 270, although GearCount was 3.
TEST_F(ResetTest, ResetOffKeepsBothAnglesOfAllSeventyGearsAndResetsTheRest) {
  DirtyWholeModel();  // GearCount 3: gears 4..70 lie above the count
  ResetModel(false);
  ExpectCountsZero();
  for (int k = 1; k <= MaxGears; ++k) {
    ExpectGearReset(k);
    // Exact comparison is right here: whole numbers of this size are exact in a double, and a kept
    // angle must not have been recomputed.
    EXPECT_EQ(Gears[k].OrbitAngle, 100.0 + k) << k;
    EXPECT_EQ(Gears[k].SpinAngle, 200.0 + k) << k;
  }
  ExpectDrawingRecordsReset();
  ExpectMeshesAndTablesCleared();
}

TEST_F(ResetTest, RecordsAboveACountKeepTheirResetValues) {
  // A first example uses ten carriers and all three hole circles, the next one only three
  // carriers: everything from Carriers[4] on reads as reset.
  for (int k = 1; k <= 10; ++k) Carriers[k] = {1, 2, 3, 9, 1, 0x000080, "c"};
  // Set by hand, as a build of ten carriers would leave it, so that the reset meets a model in
  // use.
  CarrierCount = 10;
  for (auto& h : HolePitches) h = {6, 3, 5, 1, 2, 2, 0.5, "x"};
  HolePitchCount = 3;

  ResetModel(false);
  // Relies on the reset having set the count to 0: the three passes write records 1, 2 and 3. Had
  // the count stayed at 10, they would write 11 to 13.
  for (int k = 1; k <= 3; ++k) Carriers[++CarrierCount] = {1, 2, 3, 9, 0, 0x000080, "c"};

  // Carrier 4 is the first record above the new count and carrier 10 the last one the first
  // example filled. Checking both ends shows that the reset went past the records written again.
  EXPECT_EQ(Carriers[4].Layer, 71);
  EXPECT_EQ(Carriers[4].LineWidth, 5);
  EXPECT_EQ(Carriers[4].Color, 0xFFFFFFu);
  EXPECT_EQ(Carriers[10].Label, "");
  EXPECT_EQ(HolePitches[3].Positions, 4);
  EXPECT_EQ(HolePitches[3].PocketRadius2, -1.0);
  EXPECT_EQ(HolePitches[3].Pattern, "");
}

// Calls no reset itself: raising the count writes nothing to the record, so the values must
// already be there when the test starts. That is why a build needs to set just the fields that
// differ from the reset column.
TEST_F(ResetTest, AFreshGearCarriesTheResetColumn) {
  const int k = ++GearCount;
  EXPECT_EQ(Gears[k].Module, 1.0);
  EXPECT_EQ(Gears[k].ToothCount, 20.0);
  EXPECT_EQ(Gears[k].Width, 10.0);
  EXPECT_EQ(Gears[k].AddendumFactor, 1.0);
  EXPECT_EQ(Gears[k].StyleRow, 1);
  EXPECT_EQ(Gears[k].ArrowColors[2], 0x808080u);
  EXPECT_TRUE(Gears[k].TeethShown);
}

// A setting with a way to disturb it and a way to test it. Change must write a value for which
// IsReset returns false, otherwise the case passes whatever ResetGears does. Both read or write
// the global when called, not when the table is built.
struct SettingCase {
  const char* Name;
  std::function<void()> Change;
  std::function<bool()> IsReset;
};

// The per-example settings and the value every build starts them from.
const std::vector<SettingCase> kSettingCases = {
    {"HintText", [] { HintText = "Grundtyp_PLG"; }, [] { return HintText.empty(); }},
    {"TitleLines", [] { TitleLines = {"a", "b", "c", "d"}; },
     [] { return TitleLines == std::array<std::string, 4>{}; }},
    {"ExampleHelpContext", [] { ExampleHelpContext = 300; }, [] { return ExampleHelpContext == 1; }},
    {"TrackBarUsed", [] { TrackBarUsed = true; }, [] { return !TrackBarUsed; }},
    {"CentreOnOrigin", [] { CentreOnOrigin = false; }, [] { return CentreOnOrigin; }},
    {"SectionView2", [] { SectionView2 = true; }, [] { return !SectionView2; }},
    {"CarriersOnRequest", [] { CarriersOnRequest = true; }, [] { return !CarriersOnRequest; }},
    {"CurvesUnderGears", [] { CurvesUnderGears = false; }, [] { return CurvesUnderGears; }},
    {"RebuildOnDirection", [] { RebuildOnDirection = true; }, [] { return !RebuildOnDirection; }},
    {"ToothedPulleys", [] { ToothedPulleys = true; }, [] { return !ToothedPulleys; }},
    {"SpeedScale", [] { SpeedScale = -10; }, [] { return SpeedScale == 1.0; }},
    {"ModelId", [] { ModelId[SlotA] = 12; ModelId[SlotB] = 13; },
     [] { return ModelId[SlotA] == 0 && ModelId[SlotB] == 0; }},
    {"ModelGroupId", [] { ModelGroupId[SlotA] = 12; ModelGroupId[SlotB] = 13; },
     [] { return ModelGroupId[SlotA] == 0 && ModelGroupId[SlotB] == 0; }},
    {"ModelStartMode", [] { ModelStartMode[SlotA] = 3; ModelStartMode[SlotB] = 4; },
     [] { return ModelStartMode[SlotA] == 1 && ModelStartMode[SlotB] == 1; }},
    {"ModelHelpContext", [] { ModelHelpContext = 5105; }, [] { return ModelHelpContext == 0; }},
};

TEST_F(ResetTest, ResetGearsPutsEveryPerExampleSettingBack) {
  for (bool reset : {true, false}) {
    // Done again in each round, because the ResetGears call of the first round has put the
    // settings back. All are changed before the single reset, so one call has to restore them
    // together.
    for (const auto& setting : kSettingCases) setting.Change();
    ResetGears(reset);
    for (const auto& setting : kSettingCases)
      EXPECT_TRUE(setting.IsReset()) << setting.Name << " with Reset " << reset;
  }
}

// ResetGears must keep the pair at 3 and 4; ResetCurveTables is what clears it. Code that calls
// ResetGears by itself still sees the old pair, while ResetModel clears it as well.
TEST_F(ResetTest, CurveGearPairIsLeftToTheCurveTableReset) {
  CurveTables.CurveGearPair = {0, 3, 4};
  ResetGears(true);
  EXPECT_EQ(CurveTables.CurveGearPair[1], 3);
  EXPECT_EQ(CurveTables.CurveGearPair[2], 4);
  ResetCurveTables();
  EXPECT_EQ(CurveTables.CurveGearPair[1], 0);
  EXPECT_EQ(CurveTables.CurveGearPair[2], 0);
}

// The flag ends up equal to the argument, so a build with Reset off leaves the mesh analysis
// switched off.
TEST_F(ResetTest, RunMeshAnalysisFollowsReset) {
  ResetGears(false);
  EXPECT_FALSE(RunMeshAnalysis);
  ResetGears(true);
  EXPECT_TRUE(RunMeshAnalysis);
}

// The order inside the reset matters. The new maximum of 20 first pulls the position down from 50
// to 20, and then the position is copied to Tag. Copied before the clamping, Tag would be 50.
TEST_F(ResetTest, ResetOnSetsTheSliderRangeAndCopiesTheClampedPositionToTag) {
  Form.TrackBar = {.Min = 0, .Max = 100, .Position = 50, .Tag = 7};
  ResetGears(true);
  EXPECT_EQ(Form.TrackBar.Min, 0);
  EXPECT_EQ(Form.TrackBar.Max, 20);
  EXPECT_EQ(Form.TrackBar.Position, 20);
  EXPECT_EQ(Form.TrackBar.Tag, 20);

  // Filled again because the first reset changed it. Tag starts at 7 and not at the position, so a
  // copy made with Reset off would show.
  Form.TrackBar = {.Min = 0, .Max = 100, .Position = 50, .Tag = 7};
  ResetGears(false);
  EXPECT_EQ(Form.TrackBar.Max, 100);
  EXPECT_EQ(Form.TrackBar.Position, 50);
  EXPECT_EQ(Form.TrackBar.Tag, 7);
}

// The slider belongs to the window, the gears and settings do not. A reset that returned early on
// the null pointer would leave the angle at 3 and the help context at 77.
TEST_F(ResetTest, ResetWithoutAMainWindowStillResetsTheModel) {
  MainForm = nullptr;
  Gears[5].SpinAngle = 3;
  ExampleHelpContext = 77;
  ResetGears(true);
  EXPECT_EQ(Gears[5].SpinAngle, 0);
  EXPECT_EQ(ExampleHelpContext, 1);
}

// Each value differs from zero, empty and false, so a reset that cleared it would be noticed.
// SpeedFactor must stay at -1, whereas the similarly named SpeedScale is a per-example setting
// that goes back to 1. Both kinds of reset run before the checks, so neither may touch these
// values.
TEST_F(ResetTest, ResetsLeaveTheProgramWideSettingsAlone) {
  Language = "en";
  SpeedFactor = -1;
  WindowSize = 700;
  BackgroundColor = 0xC0C0C0;
  CouplingActive = true;
  CatalogueCount = 5;
  Catalogue[1] = {10, 1, 3};
  CurrentMode.Key = "Standard";
  ResetModel(true);
  ResetModel(false);
  EXPECT_EQ(Language, "en");
  EXPECT_EQ(SpeedFactor, -1);
  EXPECT_EQ(WindowSize, 700);
  EXPECT_EQ(BackgroundColor, 0xC0C0C0u);
  EXPECT_TRUE(CouplingActive);
  EXPECT_EQ(CatalogueCount, 5);
  EXPECT_EQ(Catalogue[1].LastVariant, 3);
  EXPECT_EQ(CurrentMode.Key, "Standard");
}

// Names of the program-wide settings that are not zero, empty or false.
std::string NonZeroProgramSettings() {
  // Collects the names separated by spaces; an empty result means that all the checks below
  // passed.
  std::string found;
  // The first argument is the condition for being zeroed, so a name is added when it is false.
  auto check = [&found](bool zero, const char* name) {
    if (!zero) found += std::string(name) + " ";
  };
  check(VersionText.empty(), "VersionText");
  check(Language.empty(), "Language");
  check(!AutoHelp, "AutoHelp");
  check(ShownHelpContext == 0, "ShownHelpContext");
  check(WindowSize == 0, "WindowSize");
  check(SpeedFactor == 0, "SpeedFactor");
  check(!SectionView, "SectionView");
  check(!GradientBackground, "GradientBackground");
  check(BackgroundColor == 0, "BackgroundColor");
  // Comparing with a value-initialised array requires each element to be 0, without a loop.
  check(ModelBackgroundColors == std::array<TColor, 2>{}, "ModelBackgroundColors");
  check(MemberPalette == std::array<TColor, 8>{}, "MemberPalette");
  check(!CouplingActive, "CouplingActive");
  check(CurrentMode.Key.empty(), "CurrentMode");
  check(CatalogueCount == 0, "CatalogueCount");
  check(Catalogue[0].ExampleId == 0, "Catalogue[0]");
  check(Modes[0].Key.empty(), "Modes[0]");
  // ToothCount tells a zeroed record from a reset one: any reset sets it to 20, so 0 means that
  // none has run yet in this process.
  check(GearCount == 0 && Gears[1].ToothCount == 0, "Gears");
  return found;
}

// Runs in a fresh copy of the test program: the start-up values come later, from the catalogue
// start-up, so the build pass before it sees them zeroed.
TEST(ProgramSettingsDeathTest, StartZeroed) {
  // The threadsafe style starts the test program again for the child process, so its globals hold
  // their start-up values. A plain fork would inherit whatever earlier tests had left in them. For
  // the same reason this is a TEST without the model fixture.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports through its exit code: 0 when no name was collected, 1 otherwise. The names
  // go to stderr, which GoogleTest captures and prints if the expectation fails.
  EXPECT_EXIT(
      {
        const std::string found = NonZeroProgramSettings();
        std::fputs(found.c_str(), stderr);
        std::exit(found.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tavrix::test::ResetTestFile
