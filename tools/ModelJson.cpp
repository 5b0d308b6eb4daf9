// JSON text of the shared model, written by hand.
#include "tools/ModelJson.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "model/MainFormPort.h"
#include "model/plv_var.h"

namespace tavrix {

// [SECTION] JsonWriter

std::string JsonNumber(double X) {
  // JSON has no spelling for NaN or infinity, so such a value becomes null. A reader has to accept
  // null where it expects a number.
  if (!std::isfinite(X)) return "null";
  char buffer[64];
  // Without a precision argument to_chars writes the shortest text that reads back as the same
  // double, so 0.1 stays 0.1. It ignores the locale, which keeps the decimal sign a dot. It adds
  // no terminating zero, so the string is cut at the returned end.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, X);
  return ec == std::errc() ? std::string(buffer, end) : "null";
}

// Builds the quoted text in one pass, byte by byte. Keys and text values both come through here,
// so both are escaped by the same rules.
std::string JsonString(std::string_view Text) {
  std::string out = "\"";
  for (const char c : Text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          // Six characters and the terminating zero take seven of the eight bytes.
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          out += escape;
        } else {
          out += c;  // UTF-8 passes through
        }
    }
  }
  return out + "\"";
}

// Indents by the levels open at the moment of the call, two spaces for each: with two open, the
// next text starts after four spaces. Whether a level is pushed or popped before or after this
// call therefore decides the column.
void JsonWriter::NewLine() {
  text_ += '\n';
  text_.append(2 * levels_.size(), ' ');
}

// Puts the separator that belongs in front of a key, a value or an opening bracket. The methods
// that write one of these call it first; one that did not would lose its comma and leave the level
// marked as empty.
void JsonWriter::BeforeValue() {
  // A value after its key stays on the key's line. The key has already written the comma and the
  // line break and marked the level as used, so the flag is only cleared here, for this one value.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  // The outermost value stands in no level and needs no separator.
  if (levels_.empty()) return;
  Level& level = levels_.back();
  // The comma goes in front of the next element instead of after the last one, so none is left
  // over before a closing bracket. Two numbers come out as [1, 2] in an inline array; elsewhere
  // the comma ends the line and the next element starts a new one.
  if (!level.Empty) text_ += level.Inline ? ", " : ",";
  if (!level.Inline) NewLine();
  level.Empty = false;
}

// The separator has to come before the push, since it belongs to the enclosing level. The new
// level starts as not inline and empty, so an object puts its keys on lines of their own even
// inside an inline array.
void JsonWriter::BeginObject() {
  BeforeValue();
  text_ += '{';
  levels_.push_back({false, true});
}

// Needs an object still open, because back() on an empty vector is undefined. The level is popped
// before the line break so that the brace lines up with the line that opened the object; an object
// without fields stays {} on one line.
void JsonWriter::EndObject() {
  const bool empty = levels_.back().Empty;
  levels_.pop_back();
  if (!empty) NewLine();
  text_ += '}';
}

void JsonWriter::BeginArray(bool Inline) {
  BeforeValue();
  text_ += '[';
  // Nested inside an inline array, an array stays inline too.
  const bool inlineArray = Inline || (!levels_.empty() && levels_.back().Inline);
  // The enclosing level had to be looked at before this push; afterwards back() would be the new
  // array itself.
  levels_.push_back({inlineArray, true});
}

// Takes a copy of the level, because a reference would dangle after the pop. An inline or empty
// array closes on the same line.
void JsonWriter::EndArray() {
  const Level level = levels_.back();
  levels_.pop_back();
  if (!level.Empty && !level.Inline) NewLine();
  text_ += ']';
}

// A key counts as the element of its object, so it takes the comma and the line break, and the
// flag then holds its value on the same line. One value has to follow: a second key straight after
// would use up the flag and be written without a comma.
void JsonWriter::Key(std::string_view Name) {
  BeforeValue();
  text_ += JsonString(Name);
  text_ += ": ";
  afterKey_ = true;
}

void JsonWriter::Value(double X) {
  BeforeValue();
  text_ += JsonNumber(X);
}

void JsonWriter::Value(int X) {
  BeforeValue();
  text_ += std::to_string(X);
}

void JsonWriter::Value(unsigned X) {
  BeforeValue();
  text_ += std::to_string(X);
}

void JsonWriter::Value(bool X) {
  BeforeValue();
  text_ += X ? "true" : "false";
}

void JsonWriter::Value(std::string_view Text) {
  BeforeValue();
  text_ += JsonString(Text);
}

// Fills the place of a value that does not exist, so that a key already written still gets one.
void JsonWriter::Null() {
  BeforeValue();
  text_ += "null";
}

// [SECTION] Model writer

namespace {

// Elements First..Last of an array of scalars, on one line.
template <typename Array>
void ScalarValues(JsonWriter& Json, const Array& Values, int First, int Last) {
  // Both bounds are inclusive and are held to the array, so a Last beyond the end stops at the
  // final element. A range that ends before it starts, such as 1 to 0, gives [].
  Json.BeginArray(true);
  // The size is made an int before 1 is taken off: an empty container gives -1 and the loop does
  // not run, where unsigned arithmetic would wrap to a huge number.
  const int last = std::min(Last, static_cast<int>(std::size(Values)) - 1);
  for (int k = std::max(First, 0); k <= last; ++k) Json.Value(Values[k]);
  Json.EndArray();
}

template <typename Array>
void ScalarArray(JsonWriter& Json, std::string_view Name, const Array& Values, int First, int Last) {
  Json.Key(Name);
  ScalarValues(Json, Values, First, Last);
}

// A point becomes a pair without keys, X first: [1.5, -2].
void Point(JsonWriter& Json, const FloatPoint& P) {
  Json.BeginArray(true);
  Json.Value(P.X);
  Json.Value(P.Y);
  Json.EndArray();
}

// Unlike ScalarValues this does not hold the bounds to the array, so the caller has to pass a
// range that exists. A Last of 0 with a First of 1 gives [].
template <typename Array>
void PointArray(JsonWriter& Json, std::string_view Name, const Array& Points, int First, int Last) {
  Json.Key(Name);
  Json.BeginArray(true);
  for (int k = First; k <= Last; ++k) Point(Json, Points[k]);
  Json.EndArray();
}

// Holds a count to what its table can take, so that a wrong count cannot lead a loop past the end.
// With a capacity of 8, a count of 9 gives 8 and a count of -1 gives 0.
int InUse(int Count, int Capacity) { return std::clamp(Count, 0, Capacity); }

// Records 1..Count, each an object opened with its index.
template <typename Array, typename WriteFields>
void Records(JsonWriter& Json, std::string_view Name, const Array& Items, int Count,
             WriteFields Fields) {
  // Slot 0 is left out, so Items needs Count + 1 elements, and the record with Index 1 stands at
  // position 0 of the JSON array. Fields runs while the record's object is open and must close
  // whatever it opens itself.
  Json.Key(Name);
  Json.BeginArray();
  for (int k = 1; k <= Count; ++k) {
    Json.BeginObject();
    Json.Field("Index", k);
    Fields(Items[k]);
    Json.EndObject();
  }
  Json.EndArray();
}

// Writes into the object that Records has opened and will close, as do the other field writers
// passed to it. The key strings are what a reader of the JSON looks up, so renaming a member here
// does not require a new key, while changing a key changes the output format.
void GearFields(JsonWriter& Json, const GearDat& g) {
  Json.Field("Partner", g.Partner);
  Json.Field("ModulationGear", g.ModulationGear);
  Json.Field("ShapeModulated", g.ShapeModulated);
  Json.Field("FollowGear2Spin", g.FollowGear2Spin);
  Json.Field("Parent", g.Parent);
  Json.Field("TracedCurve", g.TracedCurve);
  Json.Field("LabelPosition", g.LabelPosition);
  // Slot 0 is skipped, so Decorations[1] is the first of the values written.
  ScalarArray(Json, "Decorations", g.Decorations, 1, 4);
  Json.Field("RollerRing", g.RollerRing);
  Json.Field("HoleCircle", g.HoleCircle);
  Json.Field("StyleRow", g.StyleRow);
  Json.Field("Module", g.Module);
  Json.Field("ToothCount", g.ToothCount);
  Json.Field("ProfileShift", g.ProfileShift);
  Json.Field("Width", g.Width);
  Json.Field("BodyRadius", g.BodyRadius);
  Json.Field("Distance", g.Distance);
  Json.Field("SpinOffset", g.SpinOffset);
  Json.Field("PositionAngle", g.PositionAngle);
  Json.Field("Plane", g.Plane);
  Json.Field("AddendumFactor", g.AddendumFactor);
  Json.Field("OrbitAngle", g.OrbitAngle);
  Json.Field("SpinAngle", g.SpinAngle);
  Json.Field("OutlineColor", g.OutlineColor);
  Json.Field("BodyLineColor", g.BodyLineColor);
  Json.Field("FillColor", g.FillColor);
  Json.Field("SecondColor", g.SecondColor);
  Json.Field("NumberColor", g.NumberColor);
  ScalarArray(Json, "ArrowColors", g.ArrowColors, 1, 3);
  Json.Field("Hatched", g.Hatched);
  Json.Field("TeethShown", g.TeethShown);
  Json.Field("IsCarrierGear", g.IsCarrierGear);
  Json.Field("Name", g.Name);
  Json.Field("OrbitSpeed", g.OrbitSpeed);
  Json.Field("RelativeSpeed", g.RelativeSpeed);
  Json.Field("OrbitCouplingGain", g.OrbitCouplingGain);
  Json.Field("SpinCouplingGain", g.SpinCouplingGain);
  Json.Field("CouplingDriver", g.CouplingDriver);
}

void CarrierFields(JsonWriter& Json, const CarrierDat& c) {
  Json.Field("GearA", c.GearA);
  Json.Field("GearB", c.GearB);
  Json.Field("Layer", c.Layer);
  Json.Field("LineWidth", c.LineWidth);
  Json.Field("EndMask", c.EndMask);
  Json.Field("Color", c.Color);
  Json.Field("Label", c.Label);
}

void HolePitchFields(JsonWriter& Json, const HolePitchDat& h) {
  Json.Field("Positions", h.Positions);
  Json.Field("HoleCount", h.HoleCount);
  Json.Field("PocketDistance", h.PocketDistance);
  Json.Field("PocketRadius", h.PocketRadius);
  Json.Field("PocketDistance2", h.PocketDistance2);
  Json.Field("PocketRadius2", h.PocketRadius2);
  Json.Field("StartAngle", h.StartAngle);
  Json.Field("Pattern", h.Pattern);
}

void RollerRingFields(JsonWriter& Json, const RollerRingDat& r) {
  Json.Field("SpokeCount", r.SpokeCount);
  Json.Field("BoreRadius", r.BoreRadius);
  Json.Field("HubRadius", r.HubRadius);
  Json.Field("SpokeWidthHub", r.SpokeWidthHub);
  Json.Field("SpokeWidthRim", r.SpokeWidthRim);
  Json.Field("SpokeAngle", r.SpokeAngle);
  Json.Field("HubOutlined", r.HubOutlined);
  Json.Field("RimLineShown", r.RimLineShown);
  Json.Field("SpokesBehind", r.SpokesBehind);
  Json.Field("SpokeColor", r.SpokeColor);
}

void BeltFields(JsonWriter& Json, const BeltDat& b) {
  Json.Field("GearA", b.GearA);
  Json.Field("GearB", b.GearB);
  Json.Field("Layer", b.Layer);
  Json.Field("Part", b.Part);
  Json.Field("ExtraStepsA", b.ExtraStepsA);
  Json.Field("ExtraStepsB", b.ExtraStepsB);
  Json.Field("Crossed", b.Crossed);
  Json.Field("Color", b.Color);
}

void CurveFields(JsonWriter& Json, const CurveDat& c) {
  Json.Field("PointCount", c.PointCount);
  Json.Field("Current", c.Current);
  Json.Field("Counter", c.Counter);
  Json.Field("Color", c.Color);
  // PointCount above is written as it stands, but the points are held to the capacity. With a
  // count out of range the list is therefore shorter or longer than PointCount says.
  PointArray(Json, "Points", c.Points, 1, InUse(c.PointCount, MaxCurvePoints));
}

void StyleRowFields(JsonWriter& Json, const StyleRowDat& s) {
  Json.Field("Lobes", s.Lobes);
  Json.Field("LobesGear2", s.LobesGear2);
  Json.Field("Amplitude", s.Amplitude);
  Json.Field("BodyAmplitude", s.BodyAmplitude);
}

void ArmFields(JsonWriter& Json, const ArmDat& a) {
  Json.Field("Gear", a.Gear);
  Json.Field("Layer", a.Layer);
  Json.Field("RodGear", a.RodGear);
  Json.Field("GuideGear", a.GuideGear);
  Json.Field("CentreLineDashes", a.CentreLineDashes);
  Json.Field("CrankRadius", a.CrankRadius);
  Json.Field("CrankAngle", a.CrankAngle);
  Json.Field("RodLength", a.RodLength);
  Json.Field("HubEndRadius", a.HubEndRadius);
  Json.Field("PinEndRadius", a.PinEndRadius);
  Json.Field("HubBoreRadius", a.HubBoreRadius);
  Json.Field("PinEyeRadius", a.PinEyeRadius);
  Json.Field("WebAngle", a.WebAngle);
  Json.Field("WebAngle2", a.WebAngle2);
  // The four points are written whatever the other fields hold; no count limits them.
  PointArray(Json, "GuidePoints", a.GuidePoints, 1, 4);
  Json.Field("WebColor", a.WebColor);
}

void WrapFields(JsonWriter& Json, const WrapDat& w) {
  Json.Field("GuideGear", w.GuideGear);
  Json.Field("PinGear", w.PinGear);
  Json.Field("Layer", w.Layer);
  Json.Field("GuideAngle", w.GuideAngle);
  Json.Field("SlotLength1", w.SlotLength1);
  Json.Field("SlotLength2", w.SlotLength2);
  Json.Field("RodLength1", w.RodLength1);
  Json.Field("RodLength2", w.RodLength2);
  Json.Field("Bearing1Offset", w.Bearing1Offset);
  Json.Field("Bearing2Offset", w.Bearing2Offset);
  Json.Field("Bearing1Length", w.Bearing1Length);
  Json.Field("Bearing2Length", w.Bearing2Length);
  Json.Field("Color", w.Color);
  Json.Field("PinColor", w.PinColor);
}

void PointRowFields(JsonWriter& Json, const PointRowDat& p) {
  // One held count serves the three lists below, so that position n means the same point in each
  // of them. The Count field still shows the stored number.
  const int count = InUse(p.Count, MaxPointRowPoints);
  Json.Field("Count", p.Count);
  ScalarArray(Json, "PointGear", p.PointGear, 1, count);
  PointArray(Json, "Points", p.Points, 1, count);
  ScalarArray(Json, "OpenMarks", p.OpenMarks, 1, count);
}

void WolfSymbolFields(JsonWriter& Json, const WolfSymbolDat& w) {
  Json.Field("Orientation", w.Orientation);
  Json.Field("ShortShaft", w.ShortShaft);
  Json.Field("DriveShaft", w.DriveShaft);
  Json.Field("FixedShaft", w.FixedShaft);
  ScalarArray(Json, "ShaftNames", w.ShaftNames, 1, 3);
}

// Opens and closes its own object, since it is not called through Records. A side gets no Index;
// its place in the Sides array tells which one it is.
void MeshSideFields(JsonWriter& Json, const MeshSideDat& s) {
  Json.BeginObject();
  Json.Field("Gear", s.Gear);
  Json.Field("Distance", s.Distance);
  Json.Field("CentreAngle", s.CentreAngle);
  Json.Field("WorkingRadius", s.WorkingRadius);
  Json.Field("ContactAngle", s.ContactAngle);
  Json.Field("ContactX", s.ContactX);
  Json.Field("ContactY", s.ContactY);
  Json.EndObject();
}

void WriteMeshes(JsonWriter& Json) {
  Json.Key("Meshes");
  Json.BeginArray();
  for (int k = 1; k <= InUse(MeshCount, MaxMeshes); ++k) {
    Json.BeginObject();
    Json.Field("Index", k);
    Json.Key("Sides");
    Json.BeginArray();
    // Sides are numbered from 1 in the table, so Meshes[k][1] lands at position 0 of the JSON
    // array and Meshes[k][2] at position 1.
    MeshSideFields(Json, Meshes[k][1]);
    MeshSideFields(Json, Meshes[k][2]);
    Json.EndArray();
    Json.EndObject();
  }
  Json.EndArray();
}

void WriteCurveTables(JsonWriter& Json) {
  const CurveTablesDat& t = CurveTables;
  Json.Key("CurveTables");
  Json.BeginObject();
  ScalarArray(Json, "CurveGearPair", t.CurveGearPair, 1, 2);
  Json.Field("Eccentricity", t.Eccentricity);
  Json.Field("GeneratingRadius", t.GeneratingRadius);
  Json.Field("HousingOffset", t.HousingOffset);
  Json.Field("RotorGap", t.RotorGap);
  // The four tables are written only when the first gear of the pair is set. Otherwise their keys
  // are absent, not null or empty, and a reader has to check for them.
  if (t.CurveGearPair[1] > 0) {
    // These tables start at slot 0, unlike the records, and the last index is included: a last
    // index of 90 would mean 91 values.
    ScalarArray(Json, "FlankAngles", t.FlankAngles, 0, FlankTableLast);
    ScalarArray(Json, "FlankRadii", t.FlankRadii, 0, FlankTableLast);
    ScalarArray(Json, "HousingAngles", t.HousingAngles, 0, HousingTableLast);
    ScalarArray(Json, "HousingRadii", t.HousingRadii, 0, HousingTableLast);
  }
  Json.EndObject();
}

void WriteProgram(JsonWriter& Json) {
  Json.Key("Program");
  Json.BeginObject();
  Json.Field("Language", Language);
  Json.Field("SpeedFactor", SpeedFactor);
  Json.Field("AutoHelp", AutoHelp);
  Json.Field("ShownHelpContext", ShownHelpContext);
  Json.Field("SectionView", SectionView);
  Json.Field("BackgroundColor", BackgroundColor);
  Json.Field("CouplingActive", CouplingActive);
  Json.Field("CurrentMode", CurrentMode.Key);
  Json.EndObject();
}

// The counts go out as stored, without InUse. If one lies outside its table's range, the number
// here differs from the length of the matching list, which shows that the model holds a bad count.
void WriteCounts(JsonWriter& Json) {
  Json.Key("Counts");
  Json.BeginObject();
  Json.Field("GearCount", GearCount);
  Json.Field("CarrierCount", CarrierCount);
  Json.Field("HolePitchCount", HolePitchCount);
  Json.Field("RollerRingCount", RollerRingCount);
  Json.Field("BeltCount", BeltCount);
  Json.Field("MeshCount", MeshCount);
  Json.Field("ArmCount", ArmCount);
  Json.Field("WrapCount", WrapCount);
  Json.Field("PointRowCount", PointRowCount);
  Json.Field("WolfSymbolCount", WolfSymbolCount);
  Json.EndObject();
}

void WriteSettings(JsonWriter& Json) {
  Json.Key("Settings");
  Json.BeginObject();
  Json.Field("ExampleHelpContext", ExampleHelpContext);
  Json.Field("TrackBarUsed", TrackBarUsed);
  Json.Field("CentreOnOrigin", CentreOnOrigin);
  Json.Field("SectionView2", SectionView2);
  Json.Field("CarriersOnRequest", CarriersOnRequest);
  Json.Field("CurvesUnderGears", CurvesUnderGears);
  Json.Field("RebuildOnDirection", RebuildOnDirection);
  Json.Field("ToothedPulleys", ToothedPulleys);
  Json.Field("SpeedScale", SpeedScale);
  Json.Field("RunMeshAnalysis", RunMeshAnalysis);
  Json.EndObject();
}

void WriteModelSlots(JsonWriter& Json) {
  Json.Key("ModelSlots");
  Json.BeginObject();
  ScalarArray(Json, "ModelId", ModelId, SlotA, SlotB);
  ScalarArray(Json, "ModelGroupId", ModelGroupId, SlotA, SlotB);
  ScalarArray(Json, "ModelStartMode", ModelStartMode, SlotA, SlotB);
  Json.Field("ModelHelpContext", ModelHelpContext);
  Json.EndObject();
}

void WriteMainForm(JsonWriter& Json) {
  Json.Key("MainForm");
  // The key is already written, so null has to follow before the return or the text would not be
  // valid JSON. No object is open yet, so there is nothing to close.
  if (MainForm == nullptr) {
    Json.Null();
    return;
  }
  Json.BeginObject();
  Json.Field("HelpContext", MainForm->HelpContext());
  Json.Key("TrackBar");
  Json.BeginObject();
  Json.Field("Min", MainForm->TrackBarMin());
  Json.Field("Max", MainForm->TrackBarMax());
  Json.Field("Position", MainForm->TrackBarPosition());
  Json.Field("Tag", MainForm->TrackBarTag());
  Json.EndObject();
  Json.EndObject();
}

void WriteGearRoles(JsonWriter& Json) {
  Json.Key("GearRoles");
  Json.BeginArray();
  // Each table becomes one inline row. Slot 0 is included here, and ScalarValues stops at the end
  // of the table should GearRoleCount reach past it.
  for (const auto& table : GearRoles) ScalarValues(Json, table, 0, GearRoleCount);
  Json.EndArray();
}

}  // namespace

// Writes keys only and opens no object around them, so the caller must have one open and may add
// keys of its own. It reads the shared model directly; nothing may change the model while it runs.
void WriteModel(JsonWriter& Json) {
  WriteProgram(Json);
  WriteCounts(Json);
  WriteSettings(Json);
  Json.Key("TitleLines");
  Json.BeginArray();
  for (const auto& line : TitleLines) Json.Value(line);
  Json.EndArray();
  Json.Field("HintText", HintText);
  WriteModelSlots(Json);
  WriteMainForm(Json);
  WriteGearRoles(Json);
  Records(Json, "Gears", Gears, InUse(GearCount, MaxGears),
          [&](const GearDat& g) { GearFields(Json, g); });
  Records(Json, "Carriers", Carriers, InUse(CarrierCount, MaxCarriers),
          [&](const CarrierDat& c) { CarrierFields(Json, c); });
  Records(Json, "HolePitches", HolePitches, InUse(HolePitchCount, MaxHolePitches),
          [&](const HolePitchDat& h) { HolePitchFields(Json, h); });
  Records(Json, "RollerRings", RollerRings, InUse(RollerRingCount, MaxRollerRings),
          [&](const RollerRingDat& r) { RollerRingFields(Json, r); });
  Records(Json, "Belts", Belts, InUse(BeltCount, MaxBelts),
          [&](const BeltDat& b) { BeltFields(Json, b); });
  // Curves and style rows have no count to go by, so all slots from 1 to the maximum are written,
  // used or not.
  Records(Json, "Curves", Curves, MaxCurves, [&](const CurveDat& c) { CurveFields(Json, c); });
  Records(Json, "StyleRows", StyleRows, MaxStyleRows,
          [&](const StyleRowDat& s) { StyleRowFields(Json, s); });
  Records(Json, "Arms", Arms, InUse(ArmCount, MaxArms), [&](const ArmDat& a) { ArmFields(Json, a); });
  Records(Json, "Wraps", Wraps, InUse(WrapCount, MaxWraps),
          [&](const WrapDat& w) { WrapFields(Json, w); });
  Records(Json, "PointRows", PointRows, InUse(PointRowCount, MaxPointRows),
          [&](const PointRowDat& p) { PointRowFields(Json, p); });
  Records(Json, "WolfSymbols", WolfSymbols, InUse(WolfSymbolCount, MaxWolfSymbols),
          [&](const WolfSymbolDat& w) { WolfSymbolFields(Json, w); });
  WriteMeshes(Json);
  WriteCurveTables(Json);
}

// Supplies the outer object that WriteModel needs. EndObject must come before the text is taken,
// or the closing brace would be missing; the text then ends with a line break.
std::string ModelJson() {
  JsonWriter json;
  json.BeginObject();
  WriteModel(json);
  json.EndObject();
  return json.Text() + "\n";
}

}  // namespace tavrix
