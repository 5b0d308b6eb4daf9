// The builder frame: dispatch table, resets, the common tail (hint text, teeth and pulleys,
// speeds, meshes, curve tables), the help topic, automatic help, and the animation tick.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "model/Animation.h"
#include "catalogue/BuildGearbox.h"
#include "tools/ModelJson.h"

namespace tavrix::test::BuildGearboxTestFile {
namespace {

// Values handed between a test and its capture-less test definitions.
int gTopic = 0;       // the help topic the next definition sets
// The definition writes its reading here, so the test can still compare it after the build has
// returned.
int gSliderRead = 0;  // the slider value the last definition read

// [SECTION] Dispatch table

TEST(GearboxTableTest, IdsAreDistinctKeyedAndFoundByLookup) {
  const auto table = GearboxTable();
  // Without this stop an empty table would pass, since the loop below would check nothing.
  ASSERT_FALSE(table.empty());
  std::set<int> ids;
  for (const auto& row : table) {
    // insert reports false in second when the id is already in the set, so a duplicate fails at
    // its second row.
    EXPECT_TRUE(ids.insert(row.Id).second) << row.Id;
    EXPECT_FALSE(row.Key.empty()) << row.Id;
    // Compares addresses, not contents: the lookup has to return the row inside the table itself.
    // A table handed out as a copy would fail here even with equal rows.
    EXPECT_EQ(FindGearboxEntry(row.Id), &row);
  }
}

// Zero, a negative id and unused positive ones all give a null pointer, so callers have to test
// the result before reading Key or Definition.
TEST(GearboxTableTest, IdsOutsideTheTableHaveNoDefinition) {
  for (const int id : {0, 1, -10, 12, 999}) {
    EXPECT_EQ(FindGearboxEntry(id), nullptr) << id;
  }
}

TEST(GearboxTableTest, TheThreeTwoStageIdsShareOneDefinition) {
  EXPECT_EQ(FindGearboxEntry(280)->Definition, FindGearboxEntry(281)->Definition);
  EXPECT_EQ(FindGearboxEntry(281)->Definition, FindGearboxEntry(282)->Definition);
  EXPECT_EQ(FindGearboxEntry(281)->Key, "Getriebe_nach_Kreines/Rosowski");
}

// [SECTION] Empty builds and the slider

class BuildTest : public CatalogueTest {};

TEST_F(BuildTest, IdsWithoutDefinitionLeaveAnEmptyModel) {
  struct Case {
    int Id, Variant;
    bool Reset;
  };
  // The first case has Reset off and still expects an empty model: the gear count and hint text
  // are cleared by every build, while Reset governs what survives, such as slider and angles.
  for (const Case c : {Case{0, 1, false}, Case{1, 0, true}, Case{999, 3, true}}) {
    // Stale values go in first, so the expectations prove that the build clears them and do not
    // merely find defaults. Help falls back to topic 1, not to 0.
    Form.Help = 77;
    GearCount = 5;
    HintText = "old";
    BuildGearbox(c.Id, c.Variant, c.Reset);
    EXPECT_EQ(GearCount, 0) << c.Id;
    EXPECT_EQ(HintText, "") << c.Id;
    EXPECT_EQ(Form.Help, 1) << c.Id;
  }
}

TEST_F(BuildTest, ResetOnSetsTheFreshSliderRange) {
  Form.TrackBar = {0, 100, 50, 7};
  // Id 0 has no definition, so the values checked below come from the builder frame alone: 0..100
  // at 50 becomes 0..20 at 20, and the Tag changes from 7 to 20.
  BuildGearbox(0, 1, true);
  EXPECT_EQ(Form.TrackBar.Min, 0);
  EXPECT_EQ(Form.TrackBar.Max, 20);
  EXPECT_EQ(Form.TrackBar.Position, 20);
  EXPECT_EQ(Form.TrackBar.Tag, 20);
}

TEST_F(BuildTest, ResetOffKeepsSliderRangeAndPosition) {
  Form.TrackBar = {0, 100, 50, 7};
  BuildGearboxWith(10, 1, false, [](BuildContext& ctx) {
    gSliderRead = ctx.UseSlider(10);  // the range is written only with Reset on
  });
  EXPECT_EQ(Form.TrackBar.Min, 0);
  EXPECT_EQ(Form.TrackBar.Max, 100);
  EXPECT_EQ(Form.TrackBar.Position, 50);
  // UseSlider returns the position as it stands, 50, although the definition asked for a maximum
  // of 10. With Reset off a definition must therefore cope with positions beyond its own range.
  EXPECT_EQ(gSliderRead, 50);
  EXPECT_EQ(Form.TrackBar.Tag, 7);
  EXPECT_TRUE(TrackBarUsed);
}

TEST_F(BuildTest, ResetOffKeepsTheAnimatedAnglesAndResetOnClearsThem) {
  const auto twoGears = [](BuildContext& ctx) {
    ctx.AddGear({.Name = "1", .OrbitSpeed = 1});
    ctx.AddGear({.Name = "2"});
  };
  BuildGearboxWith(10, 1, true, twoGears);
  // Angles set by hand stand in for a running animation. The names and speeds are built anew each
  // time, but with Reset off the angles must carry over or the picture would jump.
  Gears[1].OrbitAngle = 0.3;
  Gears[2].SpinAngle = 0.4;
  Gears[40].SpinAngle = 0.5;  // above the count, kept too
  BuildGearboxWith(10, 1, false, twoGears);
  EXPECT_EQ(Gears[1].OrbitAngle, 0.3);
  EXPECT_EQ(Gears[2].SpinAngle, 0.4);
  EXPECT_EQ(Gears[40].SpinAngle, 0.5);
  BuildGearboxWith(10, 1, true, twoGears);
  EXPECT_EQ(Gears[1].OrbitAngle, 0);
  // Clearing reaches beyond GearCount: gear 40 is not in use, yet its angle would otherwise turn
  // up in a later, larger model.
  EXPECT_EQ(Gears[40].SpinAngle, 0);
}

// [SECTION] Hint text

TEST_F(BuildTest, HintTextHasFiveLinesWithDashesForEmptyTitles) {
  // The definition leaves only the key in HintText; the tail then wraps it as id, key, first
  // title, second title and variant, parted by \r. An empty title becomes "---", so a reader can
  // rely on fixed line positions.
  BuildGearboxWith(10, 2, true, [](BuildContext&) {
    HintText = "Grundtyp_PLG";
    TitleLines[0] = "Planetengetriebe";
  });
  EXPECT_EQ(HintText, "10\rGrundtyp_PLG\rPlanetengetriebe\r---\r2");

  BuildGearboxWith(20, 1, true, [](BuildContext&) {
    HintText = "Key";
    TitleLines[1] = "zweite Zeile";
  });
  EXPECT_EQ(HintText, "20\rKey\r---\rzweite Zeile\r1");
}

TEST_F(BuildTest, HintTextShowsAnOverwrittenVariant) {
  BuildGearboxWith(165, 2, true, [](BuildContext& ctx) {
    // The variant is taken from the context after the definition has run, so the 9 set here
    // replaces the 2 passed to the build.
    ctx.Variant = 9;
    HintText = "Planetenruehrwerk";
  });
  EXPECT_EQ(HintText, "165\rPlanetenruehrwerk\r---\r---\r9");
}

TEST_F(BuildTest, EmptyKeyLeavesTheHintTextEmpty) {
  // The key decides alone: a title without a key does not produce a partial hint text.
  BuildGearboxWith(10, 1, true, [](BuildContext&) { TitleLines[0] = "Titel"; });
  EXPECT_EQ(HintText, "");
}

// [SECTION] Teeth, pulleys and speeds

class TailTest : public CatalogueTest {
 protected:
  // Two named pulleys with a wide addendum on a belt, a plain gear beside them, and an unnamed
  // pulley on a second belt.
  static void Pulleys(bool Toothed) {
    BuildContext ctx;
    // Gears count from 1 in the order they are added, so the belts below refer to them as 1, 2 and
    // 4. The two colours differ throughout, which leaves only name, belt and ToothedPulleys to
    // decide about the teeth.
    ctx.AddGear({.Name = "A", .AddendumFactor = 0.25, .Colours = {1, 0}});
    ctx.AddGear({.Name = "B", .AddendumFactor = 0.25, .Colours = {1, 0}});
    ctx.AddGear({.Name = "plain", .AddendumFactor = 0.25, .Colours = {1, 0}});
    ctx.AddGear({.AddendumFactor = 0.2, .Colours = {1, 0}});
    ctx.AddBelt({1, 2});
    ctx.AddBelt({4, 0});
    // Has to be set before FinishGearbox, which settles teeth and addendum in the same call.
    ToothedPulleys = Toothed;
    FinishGearbox(ctx);
  }
};

TEST_F(TailTest, WidePulleysShowNoTeeth) {
  Pulleys(false);
  for (const int k : {1, 2}) {
    EXPECT_FALSE(Gears[k].TeethShown) << k;
    EXPECT_EQ(Gears[k].AddendumFactor, 0.25) << k;
  }
  EXPECT_TRUE(Gears[3].TeethShown);   // not on a belt
  EXPECT_FALSE(Gears[4].TeethShown);  // no name
}

TEST_F(TailTest, ToothedPulleysShowTeethWithASmallAddendum) {
  Pulleys(true);
  for (const int k : {1, 2, 4}) {
    // Gear 4 has no name and still gets teeth here: on a toothed belt the pulley rule overrides
    // the name rule. Both 0.25 and 0.2 end at 0.15, while gear 3, off the belts, keeps its 0.25.
    EXPECT_TRUE(Gears[k].TeethShown) << k;
    EXPECT_EQ(Gears[k].AddendumFactor, 0.15) << k;
  }
  EXPECT_EQ(Gears[3].AddendumFactor, 0.25);
}

TEST_F(TailTest, TeethNeedANameAndTwoColours) {
  struct Case {
    TColor Fill, Second;
    const char* Name;
    bool Teeth;
  };
  // Equal colours switch the teeth off, with one exception: the pair 0, 0 keeps them. A missing
  // name switches them off even when the colours differ.
  const std::vector<Case> cases = {
      {0x0000FF, 0x000080, "1", true},  {0x0000FF, 0x0000FF, "1", false},
      {0, 0, "1", true},                {0x0000FF, 0x000080, "", false},
  };
  BuildContext ctx;
  for (const auto& c : cases)
    ctx.AddGear({.Name = c.Name, .Colours = {c.Fill, c.Second}});
  FinishGearbox(ctx);
  for (int k = 1; k <= GearCount; ++k) EXPECT_EQ(Gears[k].TeethShown, cases[k - 1].Teeth) << k;
}

TEST_F(TailTest, SpeedScaleMultipliesBothSpeedsOfGearsInUse) {
  BuildContext ctx;
  ctx.AddGear({.Name = "1", .OrbitSpeed = 1, .RelativeSpeed = -2});
  // Written straight into the array while GearCount is 1, so scaling the whole array instead of
  // the gears in use would turn this 1 into 2.5.
  Gears[2].OrbitSpeed = 1;  // above the count
  SpeedScale = 2.5;
  FinishGearbox(ctx);
  EXPECT_EQ(Gears[1].OrbitSpeed, 2.5);
  EXPECT_EQ(Gears[1].RelativeSpeed, -5);
  EXPECT_EQ(Gears[2].OrbitSpeed, 1);
}

TEST_F(TailTest, ModelHelpContextDefaultsToTheExampleTopic) {
  struct Case {
    int Model, ModelHelp, Expected;
  };
  // With a model in slot A, a topic of 0 takes the example's 42 and an own topic 7 stands. Without
  // a model the topic stays 0, although the example has one.
  for (const Case c : {Case{5, 0, 42}, Case{5, 7, 7}, Case{0, 0, 0}}) {
    ResetModel(true);
    ModelId[SlotA] = c.Model;
    ModelHelpContext = c.ModelHelp;
    ExampleHelpContext = 42;
    FinishGearbox(BuildContext{});
    EXPECT_EQ(ModelHelpContext, c.Expected) << c.Model << " " << c.ModelHelp;
  }
}

// Sun and planet meshing at the same plane.
void MeshingPair(BuildContext& ctx) {
  ctx.AddGear({.Name = "1", .ToothCount = 20, .Colours = {0x00FFFF, 0x000080}});
  // At module 1 the pitch radii are 10 and 15, so a distance of 25 makes the two circles touch and
  // gives one mesh.
  ctx.AddGear({.Name = "2", .ToothCount = 30, .Distance = 25, .Colours = {0xFF0000, 0xFFFF00}});
}

TEST_F(TailTest, MeshAnalysisRunsWithResetOrWhenForced) {
  BuildGearboxWith(10, 1, true, MeshingPair);
  EXPECT_EQ(MeshCount, 1);
  BuildGearboxWith(10, 1, false, MeshingPair);
  // The 0 also shows that the mesh counted by the build before is not carried over.
  EXPECT_EQ(MeshCount, 0);
  BuildGearboxWith(10, 1, false, [](BuildContext& ctx) {
    MeshingPair(ctx);
    // Set inside the definition, so the tail must read it only after the definition has returned.
    RunMeshAnalysis = true;
  });
  EXPECT_EQ(MeshCount, 1);
}

// A rotor gear pair for the curve tables.
void RotorPair(BuildContext& ctx) {
  ctx.AddGear({.Name = "1", .ToothCount = 40, .Module = 2});
  ctx.AddGear({.Name = "2", .ToothCount = 60, .Module = 2, .Distance = 10, .BodyRadius = 30});
}

TEST_F(TailTest, CurveGearPairBuildsTheCurveTables) {
  BuildGearboxWith(225, 1, true, RotorPair);
  EXPECT_EQ(CurveTables.Eccentricity, 0);
  BuildGearboxWith(225, 1, true, [](BuildContext& ctx) {
    RotorPair(ctx);
    // The gears alone leave the tables unbuilt; naming gears 1 and 2 here triggers them. The
    // eccentricity then equals the second gear's Distance, 10.
    CurveTables.CurveGearPair = {0, 1, 2};
  });
  EXPECT_EQ(CurveTables.Eccentricity, 10);
  EXPECT_EQ(CurveTables.HousingOffset, 20);
}

// [SECTION] Help topic and automatic help

TEST_F(BuildTest, SummaryGridShowsTheCollectionTopic) {
  struct Case {
    const char* Key;
    int Topic;
  };
  // Keys without a topic of their own fall back to 1, never to the example's 42. The last row
  // shows that the match is case-sensitive: "radlinien" gets 1, "Radlinien" 2000.
  const std::vector<Case> cases = {
      {"Radlinien", 2000}, {"Uebung_Antriebselemente", 1}, {"Conference_on_Gears_2010", 1},
      {"Standard", 1},     {"Differenzial", 1700},         {"Cyclo_Belt", 255},
      {"Summary", 1},      {"Windkraftgetriebe", 5220},    {"radlinien", 1},
  };
  Form.Tags[static_cast<int>(MenuItem::SummaryItem)] = 1;
  for (const auto& c : cases) {
    CurrentMode.Key = c.Key;
    BuildGearboxWith(520, 1, true, [](BuildContext&) { ExampleHelpContext = 42; });
    EXPECT_EQ(Form.Help, c.Topic) << c.Key;
  }
}

TEST_F(BuildTest, OutsideTheSummaryGridTheExampleTopicHolds) {
  // The same key as above, but the summary item's tag is not set, so the key has no effect.
  CurrentMode.Key = "Radlinien";
  BuildGearboxWith(520, 1, true, [](BuildContext&) { ExampleHelpContext = 42; });
  EXPECT_EQ(Form.Help, 42);
}

class AutoHelpTest : public CatalogueTest {
 protected:
  static void BuildWithTopic(int Topic) {
    gTopic = Topic;
    BuildGearboxWith(10, 1, true, [](BuildContext&) { ExampleHelpContext = gTopic; });
  }
};

TEST_F(AutoHelpTest, ShowsEachChangedTopicOnce) {
  Form.HelpSystemPresent = true;
  AutoHelp = true;
  BuildWithTopic(42);
  BuildWithTopic(42);
  BuildWithTopic(43);
  BuildWithTopic(43);
  // Going back to 42 shows it again: a topic is compared with the last one shown, not with all
  // shown so far. That memory also has to survive builds with Reset on, or the repeats would be
  // shown too.
  BuildWithTopic(42);
  EXPECT_EQ(Form.ShownHelpTopics, (std::vector<int>{42, 43, 42}));
  EXPECT_EQ(ShownHelpContext, 42);
}

TEST_F(AutoHelpTest, NeedsTheSwitchAndTheHelpSystem) {
  Form.HelpSystemPresent = true;
  AutoHelp = false;
  BuildWithTopic(42);
  Form.HelpSystemPresent = false;
  AutoHelp = true;
  BuildWithTopic(43);
  EXPECT_TRUE(Form.ShownHelpTopics.empty());
  // A topic that was not shown is not recorded as shown either.
  EXPECT_EQ(ShownHelpContext, 0);
}

// [SECTION] Animation tick

class AnimationTest : public CatalogueTest {};

TEST_F(AnimationTest, StepAdvancesOrbitAndSpin) {
  GearCount = 2;
  Gears[1].OrbitSpeed = 2;
  Gears[1].RelativeSpeed = 3;
  Gears[3].OrbitSpeed = 1;  // above the count
  SpeedFactor = -1.0;
  const double step = AnimationStep();
  // At speed 1 and factor 1 a turn takes 1000 ticks; the negative factor reverses the direction.
  EXPECT_NEAR(step, -2 * Pi / 1000, 1e-15);
  AdvanceAnimation(step);
  EXPECT_NEAR(Gears[1].OrbitAngle, 2 * step, 1e-15);
  // The spin advances by the absolute speed, orbit plus relative: 2 + 3 = 5.
  EXPECT_NEAR(Gears[1].SpinAngle, 5 * step, 1e-15);
  EXPECT_EQ(Gears[3].OrbitAngle, 0);
}

TEST_F(AnimationTest, CouplingFollowsTheChangeOfTheDriversSine) {
  GearCount = 2;
  Gears[1].OrbitSpeed = 100;
  Gears[1].RelativeSpeed = 50;
  Gears[2].CouplingDriver = 1;
  Gears[2].OrbitCouplingGain = 0.5;
  Gears[2].SpinCouplingGain = -2;
  EXPECT_TRUE(AnyCouplingDriver());
  CouplingActive = true;
  const double step = AnimationStep();
  // Each tick adds gain × (new sine − old sine), and all angles start at 0. The high speeds move
  // the driver far per tick, so a small-angle approximation would miss the tolerance. The orbit
  // gain follows the driver's orbit angle, the spin gain its spin angle.
  for (int tick = 0; tick < 7; ++tick) AdvanceAnimation(step);
  // Summed over ticks the changes telescope to gain × sin(driver's angle).
  EXPECT_NEAR(Gears[2].OrbitAngle, 0.5 * std::sin(Gears[1].OrbitAngle), 1e-12);
  EXPECT_NEAR(Gears[2].SpinAngle, -2 * std::sin(Gears[1].SpinAngle), 1e-12);

  CouplingActive = false;
  const double before = Gears[2].SpinAngle;
  AdvanceAnimation(step);
  // Gear 2 has no speed of its own, so with the coupling off it stands exactly still while its
  // driver turns on.
  EXPECT_EQ(Gears[2].SpinAngle, before);
}

TEST_F(AnimationTest, DriverBeyondTheArrayCouplesNothing) {
  GearCount = 1;
  // An index past the array must count as no driver. The gear has no speeds, so any movement could
  // only come from the coupling.
  Gears[1].CouplingDriver = MaxGears + 5;
  Gears[1].SpinCouplingGain = 1;
  CouplingActive = true;
  AdvanceAnimation(AnimationStep());
  EXPECT_EQ(Gears[1].SpinAngle, 0);
}

// [SECTION] JSON of the model

TEST(JsonTest, NumbersAndStrings) {
  EXPECT_EQ(JsonNumber(0.1), "0.1");
  EXPECT_EQ(JsonNumber(-2.5), "-2.5");
  EXPECT_EQ(JsonNumber(138), "138");
  EXPECT_EQ(JsonNumber(1e300), "1e+300");
  // JSON has no notation for NaN or infinity, so both become null.
  EXPECT_EQ(JsonNumber(std::nan("")), "null");
  EXPECT_EQ(JsonNumber(-INFINITY), "null");
  EXPECT_EQ(JsonString("a\"b\\c\r\n\t\x01ü"), "\"a\\\"b\\\\c\\r\\n\\t\\u0001ü\"");
}

TEST(JsonTest, WriterNestsWithCommas) {
  JsonWriter json;
  json.BeginObject();
  json.Field("a", 1);
  json.Key("b");
  // The argument true keeps the array on one line, while the objects around it break and indent.
  // Empty containers close at once, without a line break.
  json.BeginArray(true);
  json.Value(true);
  json.Null();
  json.BeginArray();
  json.EndArray();
  json.EndArray();
  json.Key("c");
  json.BeginObject();
  json.EndObject();
  json.EndObject();
  EXPECT_EQ(json.Text(), "{\n  \"a\": 1,\n  \"b\": [true, null, []],\n  \"c\": {}\n}");
}

TEST_F(BuildTest, ModelJsonHoldsTheRecordsInUse) {
  Form.TrackBar = {0, 20, 3, 0};
  BuildGearboxWith(10, 2, true, [](BuildContext& ctx) {
    HintText = "Key";
    TitleLines[0] = "Zahnrad \"A\"";
    ctx.UseSlider(8);
    // The NaN distance is there to reach the null path through the whole model output.
    ctx.AddGear({.Name = "1", .ToothCount = 18, .Distance = std::nan("")});
    ctx.AddCarrier({1, 1}).Label = "c";
    ModelId[SlotA] = 1010;
    ExampleHelpContext = 70;
  });
  const std::string json = ModelJson();
  // Only fragments are searched, so most of the layout stays free to change. The ModelHelpContext
  // of 70 is the example's topic, taken over because slot A holds a model without a topic of its
  // own.
  for (const char* part : {
           "\"GearCount\": 1,", "\"CarrierCount\": 1,",
           "\"HintText\": \"10\\rKey\\rZahnrad \\\"A\\\"\\r---\\r2\"", "\"ToothCount\": 18,",
           "\"Distance\": null,", "\"Label\": \"c\"", "\"ModelId\": [1010, 0]",
           "\"ModelHelpContext\": 70", "\"HelpContext\": 70", "\"Max\": 8,", "\"Position\": 3,",
           "\"TrackBarUsed\": true", "\"Decorations\": [0, 0, 0, 0]",
           "\"ArrowColors\": [8421504, 8421504, 8421504]"})
    EXPECT_NE(json.find(part), std::string::npos) << part;
  // Gears above the count stay out.
  const auto gears = json.find("\"Gears\": [");
  const auto carriers = json.find("\"Carriers\": [");
  // Checked before the subtraction below, which is unsigned and would wrap if the carriers came
  // first. The slice keeps an index 2 in another list from disturbing the search.
  ASSERT_LT(gears, carriers);
  const std::string gearPart = json.substr(gears, carriers - gears);
  EXPECT_NE(gearPart.find("\"Index\": 1,"), std::string::npos);
  EXPECT_EQ(gearPart.find("\"Index\": 2,"), std::string::npos);
  EXPECT_EQ(json.back(), '\n');
}

}  // namespace
}  // namespace tavrix::test::BuildGearboxTestFile
