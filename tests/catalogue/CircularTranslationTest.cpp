// Circular translation and eccentric gear sets (140): the members, meshes, titles and 3D slots of
// every variant, the member each holds and the ratio it gives, the slider that lengthens the teeth,
// the exchanged roles of ring and pinion, the members that translate without turning, the pins
// that keep touching the walls of their holes, and rebuilds in place.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "RebuildInPlace.h"
#include "catalogue/BuildGearbox.h"
#include "model/Animation.h"
#include "model/plv_calc.h"
#include "model/plv_gph.h"

namespace tavrix::test::CircularTranslationTestFile {
namespace {

constexpr int kId = 140;

class CircularTranslationTest : public CatalogueTest {
 protected:
  static double Radius(Point2D P) { return std::hypot(P.X, P.Y); }
  static double Distance(Point2D A, Point2D B) { return std::hypot(A.X - B.X, A.Y - B.Y); }
  static double PinRadius(int Gear) { return 0.5 * Gears[Gear].Module * Gears[Gear].ToothCount; }
  // Ticks for one turn of a member turning at Speed (as scaled by the build).
  static int TicksPerTurn(double Speed) {
    return static_cast<int>(std::ceil(2 * Pi / (AnimationStep() * std::fabs(Speed))));
  }
  static void RunTicks(int Ticks) {
    const double step = AnimationStep();
    for (int t = 0; t < Ticks; ++t) AdvanceAnimation(step);
  }
  // The centre of hole t (1-based) of Disc's hole circle where the picture draws it.
  static Point2D HoleCentre(int Disc, int Hole) {
    const GearDat& disc = Gears[Disc];
    const HolePitchDat& holes = HolePitches[disc.HoleCircle];
    const Point2D c = DrawnCentreOf(Disc);
    const double a = disc.SpinOffset + disc.SpinAngle + holes.StartAngle +
                     Hole * 2 * Pi / holes.Positions;
    return {c.X + holes.PocketDistance * std::sin(a), c.Y + holes.PocketDistance * std::cos(a)};
  }
  static std::string At(int Variant) { return "140:" + std::to_string(Variant); }
};

// [SECTION] Every variant

struct VariantCase {
  int Variant;
  const char* Key;
  int Gears, Carriers, HoleCircles, RollerRings, Meshes;
  const char* German;
  const char* English;
  const char* GermanLine1;  // TitleLines[1]; the hint text shows "---" for an empty one
  int Help;
  int Model, ModelGroup, ModelMode, ModelHelp;  // 3D slot A; the start mode is kept + 1
  double Scale;
  bool Slider;
};

const char* const kTranslation = "Kreisschiebung";
const char* const kActuator = "Drehantrieb";
const char* const kShaftSet = "Exzentergetriebe";

const std::vector<VariantCase> kVariantCases = {
    {1, "Kreisschiebung_1", 8, 1, 1, 1, 1, kTranslation, "Circular translation", "", 330,
     52, 0, 2, 6110, 5, false},
    {2, "Drehantrieb", 9, 1, 1, 1, 1, kActuator, "Multi turn actuator", "", 340,
     51, 52, 2, 6110, 5, true},
    {3, "Drehantrieb", 8, 1, 1, 1, 1, kActuator, "Multi turn actuator", "", 340,
     0, 0, 1, 0, 5, false},
    {4, "Kreisschiebung_1", 9, 1, 1, 1, 1, kTranslation, "Circular translation", "", 330,
     0, 0, 1, 0, 5, true},
    // Disc "3" with ring "4", and each needle roller with the eccentric it runs on.
    {5, "Exzentergetriebe", 35, 0, 3, 0, 1 + 19, kShaftSet, "Eccenter shaft gear set", "", 340,
     0, 0, 1, 0, 5, false},
    {6, "Exzentergetriebe", 56, 0, 3, 0, 2 * (1 + 19), kShaftSet, "Eccenter shaft gear set", "",
     340, 0, 0, 1, 0, 5, false},
    {7, "Exzentergetriebe_1", 69, 0, 3, 1, 1 + 2 * 16, kShaftSet, "Eccenter shaft gear set",
     "Warum einfach, wenn es auch kompliziert geht?", 340, 0, 0, 1, 0, 5, false},
    {8, "Exzentergetriebe", 13, 0, 1, 0, 2, kShaftSet, "Eccentic shaft gear set", "", 340,
     0, 0, 1, 0, 5, false},
    // Sun and four planets, and the one planet in line with the eccentric and the ring.
    {10, "Exzentergetriebe", 21, 0, 0, 0, 4 + 1, kShaftSet, "Eccentic shaft gear set", "", 340,
     0, 0, 1, 0, 3, false},
};

TEST_F(CircularTranslationTest, EveryVariantBuildsItsMembersTitlesAndModelSlots) {
  for (const VariantCase& c : kVariantCases) {
    const std::string at = At(c.Variant);
    Build(kId, c.Variant);
    EXPECT_EQ(GearCount, c.Gears) << at;
    EXPECT_EQ(CarrierCount, c.Carriers) << at;
    EXPECT_EQ(HolePitchCount, c.HoleCircles) << at;
    EXPECT_EQ(RollerRingCount, c.RollerRings) << at;
    EXPECT_EQ(MeshCount, c.Meshes) << at;
    EXPECT_EQ(ExampleHelpContext, c.Help) << at;
    EXPECT_EQ(ModelId[SlotA], c.Model) << at;
    EXPECT_EQ(ModelGroupId[SlotA], c.ModelGroup) << at;
    EXPECT_EQ(ModelStartMode[SlotA], c.ModelMode) << at;
    EXPECT_EQ(ModelHelpContext, c.ModelHelp) << at;
    EXPECT_EQ(ModelId[SlotB], 0) << at;
    EXPECT_EQ(SpeedScale, c.Scale) << at;
    EXPECT_EQ(TrackBarUsed, c.Slider) << at;
    const std::string line1 = *c.GermanLine1 != '\0' ? c.GermanLine1 : "---";
    EXPECT_EQ(HintLines(), (std::vector<std::string>{"140", c.Key, c.German, line1,
                                                     std::to_string(c.Variant)}))
        << at;
    Language = "en";
    Build(kId, c.Variant);
    EXPECT_EQ(TitleLines[0], c.English) << at;
    EXPECT_EQ(TitleLines[1], "") << at;  // the second line of variant 7 is German only
    Language = "de";
  }
}

TEST_F(CircularTranslationTest, VariantNineAndThoseBeyondTheCatalogueBuildNothing) {
  for (const int variant : {9, 11, 0, -1}) {
    Build(kId, variant);
    EXPECT_EQ(GearCount, 0) << variant;
    EXPECT_EQ(HolePitchCount, 0) << variant;
    EXPECT_EQ(HintText, "") << variant;
    EXPECT_FALSE(TrackBarUsed) << variant;
    EXPECT_EQ(Form.Help, 1) << variant;  // the tail still sets the help topic
  }
}

// Variant 7 fills fixed slots from gear 2 on; gear 1 keeps its reset record and is not drawn.
TEST_F(CircularTranslationTest, SecondPinRingVariantLeavesGearOneAtItsResetValues) {
  Build(kId, 7);
  const GearDat& first = Gears[1];
  EXPECT_EQ(first.Name, "");
  EXPECT_EQ(first.ToothCount, 20);
  EXPECT_EQ(first.Module, 1);
  EXPECT_EQ(first.FillColor, 0u);
  EXPECT_EQ(first.SecondColor, 0u);
  EXPECT_EQ(first.Distance, 0);
  EXPECT_EQ(first.HoleCircle, 0);
  // The housing behind is not drawn either; the frame ring X encloses ring "4" by 0.51·e.
  EXPECT_EQ(Gears[18].FillColor, 0u);
  EXPECT_EQ(Gears[18].ToothCount, 65);
  EXPECT_EQ(Gears[69].BodyRadius, 0.51 * 1.5 + Gears[19].BodyRadius);
  EXPECT_EQ(Gears[19].Name, "4");
  EXPECT_EQ(Gears[20].Partner, 19);
}

TEST_F(CircularTranslationTest, InputAndOutputNamesFollowTheLanguage) {
  Build(kId, 8);
  EXPECT_EQ(Gears[6].Name, "an");
  EXPECT_EQ(Gears[13].Name, "ab");
  Language = "en";
  Build(kId, 8);
  EXPECT_EQ(Gears[6].Name, "in");
  EXPECT_EQ(Gears[13].Name, "out");
}

// [SECTION] Held members and ratios

struct RatioCase {
  int Variant;
  int Held;    // the member that stands still
  int Input;   // the eccentric or input shaft
  bool InputOrbits;  // the input is the orbit of a member on the eccentric, not a spin
  int Output;
  double Ratio;  // input speed over output speed
};

// Tooth counts: 51 and 46 or 49 (1-4); 60 with 65 or 63 (5-7); 60/57 and 51/48 (8); 17, 29 and 79
// with the sun 2 off the centre (10).
const std::vector<RatioCase> kRatioCases = {
    {1, 5, 2, true, 1, 51.0 / 5},      // the hole disc held, ring "2" the output
    {2, 1, 2, true, 5, -49.0 / 2},     // ring held, the hole disc the output
    {3, 2, 1, true, 5, 51.0 / 5},      // pinion held, the ring runs on the eccentric
    {4, 5, 1, true, 2, -49.0 / 2},     // the hole disc held, the pinion the output
    {5, 35, 3, false, 1, 65.0 / 5},    // output disc "5" held, ring "4" turns
    {6, 22, 24, false, 56, -60.0 / 3},  // ring "4" held, "5" the output
    {7, 51, 22, false, 19, 63.0 / 3},  // "5" held, ring "4" turns
    {8, 1, 6, false, 13, 1 / (1 - (60.0 / 57) * (51.0 / 48))},
    {10, 8, 2, false, 13, 1 + 79.0 / 13},
};

TEST_F(CircularTranslationTest, EachVariantHoldsItsMemberAndGivesItsRatio) {
  for (const RatioCase& c : kRatioCases) {
    const std::string at = At(c.Variant);
    Build(kId, c.Variant);
    EXPECT_NEAR(AbsoluteSpeed(c.Held), 0, 1e-12) << at;
    const double input = c.InputOrbits ? Gears[c.Input].OrbitSpeed : AbsoluteSpeed(c.Input);
    EXPECT_NEAR(input / AbsoluteSpeed(c.Output), c.Ratio, 1e-9) << at;
  }
}

// Variants 5 and 7 hold the output, 6 holds the ring: only the first two lower every orbit.
TEST_F(CircularTranslationTest, NeedleRollersBehindTurnAsThoseInFront) {
  Build(kId, 6);
  for (int k = 0; k < 19; ++k) {
    EXPECT_EQ(Gears[2 + k].OrbitSpeed, Gears[27 + k].OrbitSpeed) << k;
    EXPECT_EQ(Gears[2 + k].RelativeSpeed, Gears[27 + k].RelativeSpeed) << k;
    EXPECT_EQ(Gears[2 + k].Parent, 1) << k;
    EXPECT_EQ(Gears[27 + k].Parent, 24) << k;
  }
  EXPECT_EQ(AbsoluteSpeed(21), AbsoluteSpeed(26));  // "3'" turns as "3"
  Build(kId, 7);
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(Gears[2 + k].OrbitSpeed, Gears[25 + k].OrbitSpeed) << k;
    EXPECT_EQ(Gears[2 + k].Parent, 21) << k;
  }
  EXPECT_EQ(AbsoluteSpeed(18), AbsoluteSpeed(19));  // the housing turns as ring "4"
  for (int k = 52; k <= 67; ++k) EXPECT_NEAR(Gears[k].OrbitSpeed, AbsoluteSpeed(68), 1e-12) << k;
}

// [SECTION] The slider of variants 2 and 4

struct SliderCase {
  int Variant;
  int Position;
  double Addendum;  // of both gears
  const char* German;
  const char* English;
};

const char* const kWarning = "Kopfeingriffsstörung !!!";
const char* const kWarningEn = "Tooth tip interference !!!";

const std::vector<SliderCase> kSliderCases = {
    {2, 0, 0.5, kActuator, "Multi turn actuator"},
    {2, 4, 0.6, kActuator, "Multi turn actuator"},  // exactly 0.6: not above it
    {2, 5, 0.625, kWarning, kWarningEn},
    {2, 20, 1.0, kWarning, kWarningEn},
    {4, 4, 0.6, kTranslation, "Circular translation"},
    {4, 5, 0.625, kWarning, kWarningEn},
    {1, 20, 1.0, kTranslation, "Circular translation"},  // no slider: full teeth whatever it says
    {3, 20, 1.0, kActuator, "Multi turn actuator"},
};

TEST_F(CircularTranslationTest, SliderLengthensTheTeethAndWarnsOfTipInterference) {
  for (const SliderCase& c : kSliderCases) {
    const std::string at = At(c.Variant) + " at " + std::to_string(c.Position);
    Build(kId, c.Variant, c.Position);
    EXPECT_DOUBLE_EQ(Gears[1].AddendumFactor, c.Addendum) << at;
    EXPECT_EQ(Gears[2].AddendumFactor, Gears[1].AddendumFactor) << at;
    EXPECT_EQ(TitleLines[0], c.German) << at;
    EXPECT_EQ(Form.TrackBar.Max, 20) << at;  // the range stays as the fresh build left it
    Language = "en";
    Build(kId, c.Variant, c.Position);
    EXPECT_EQ(TitleLines[0], c.English) << at;
    Language = "de";
  }
}

// A rebuild in place may meet a range another example left: the share stays within 0..0.5.
TEST_F(CircularTranslationTest, StaleSliderRangesNeitherDivideByZeroNorOverstretchTheTeeth) {
  struct Stale {
    int Max, Position;
    double Addendum;
  };
  for (const Stale& s : {Stale{0, 0, 0.5}, Stale{40, 35, 1.0}}) {
    Form.TrackBar = {0, s.Max, s.Position, 0};
    BuildGearbox(kId, 2, false);
    EXPECT_DOUBLE_EQ(Gears[1].AddendumFactor, s.Addendum) << s.Max << " " << s.Position;
  }
}

// [SECTION] Roles of ring and pinion

struct RoleCase {
  int Variant;
  int OnEccentric, Centred;  // gears "2" (1) and "1" (2)
  int Pins;
  TColor PinFill, PinSecond;
  double FrameTeeth;  // gear 3: the face of "1", or the undrawn frame
  TColor FrameFill;
};

TEST_F(CircularTranslationTest, RingAndPinionChangeRolesFromVariantThree) {
  const std::vector<RoleCase> cases = {
      {1, 2, 1, 3, 0xFFFF00, 0xFFDD00, 46 - 5, 0x808000},
      {2, 2, 1, 4, 0xFFFF00, 0xFFDD00, 49 - 5, 0x808000},
      {3, 1, 2, 3, 0x0000FF, 0x0000CC, 51 + 3, 0},
      {4, 1, 2, 4, 0x0000FF, 0x0000CC, 51 + 3, 0},
  };
  for (const RoleCase& c : cases) {
    const std::string at = At(c.Variant);
    Build(kId, c.Variant);
    const double e = 0.5 * (Gears[1].ToothCount - Gears[2].ToothCount);
    EXPECT_EQ(Gears[c.OnEccentric].Distance, e) << at;
    EXPECT_EQ(Gears[c.Centred].Distance, 0) << at;
    EXPECT_EQ(Gears[1].RollerRing, c.OnEccentric == 1 ? 1 : 0) << at;  // the ring's spokes
    EXPECT_EQ(Carriers[1].GearA, c.OnEccentric) << at;
    EXPECT_EQ(Carriers[1].GearB, c.OnEccentric) << at;
    EXPECT_EQ(Gears[3].ToothCount, c.FrameTeeth) << at;
    EXPECT_EQ(Gears[3].FillColor, c.FrameFill) << at;
    EXPECT_EQ(HolePitches[1].Positions, c.Pins) << at;
    EXPECT_EQ(RollerRings[1].SpokeCount, c.Pins) << at;
    for (int k = 6; k < 6 + c.Pins; ++k) {
      EXPECT_EQ(Gears[k].Parent, c.OnEccentric) << at << " pin " << k;
      EXPECT_EQ(Gears[k].FillColor, c.PinFill) << at << " pin " << k;
      EXPECT_EQ(Gears[k].NumberColor, c.PinSecond) << at << " pin " << k;
    }
  }
}

// [SECTION] Circular translation

struct TranslationCase {
  int Variant;
  int Carrier;               // the translating member on the eccentric
  std::vector<int> Members;  // it and the members that translate with it
  double Radius;             // the eccentricity: its centre's circle about the origin
};

// Over a full turn of the input each translating member keeps its spin angle while its centre
// stays at the same offset from the carrier's, whose centre runs once round a circle of the
// eccentricity.
TEST_F(CircularTranslationTest, TranslatingMembersCircleWithoutTurning) {
  const std::vector<TranslationCase> cases = {
      {1, 2, {2, 3, 6, 7, 8}, 2.5},  // pinion "1", its face and the pins
      {4, 1, {1, 6, 7, 8, 9}, 1},    // ring "2" and the pins
      {5, 5, {5}, 2.5},              // disc "3"
      {7, 24, {24}, 0.75},
  };
  for (const TranslationCase& c : cases) {
    const std::string at = At(c.Variant);
    Build(kId, c.Variant);
    std::vector<double> spins;
    std::vector<Point2D> offsets;
    const Point2D start = DrawnCentreOf(c.Carrier);
    for (const int k : c.Members) {
      spins.push_back(Gears[k].SpinAngle);
      const Point2D p = DrawnCentreOf(k);
      offsets.push_back({p.X - start.X, p.Y - start.Y});
    }
    constexpr int kSamples = 40;
    const int turn = TicksPerTurn(Gears[c.Carrier].OrbitSpeed);
    double swept = 0;
    Point2D previous = start;
    for (int sample = 1; sample <= kSamples; ++sample) {
      RunTicks(turn / kSamples + (sample == kSamples ? turn % kSamples : 0));
      const Point2D centre = DrawnCentreOf(c.Carrier);
      EXPECT_NEAR(Radius(centre), c.Radius, 1e-9) << at;
      swept += std::fabs(std::remainder(std::atan2(centre.X, centre.Y) -
                                            std::atan2(previous.X, previous.Y),
                                        2 * Pi));
      previous = centre;
      for (std::size_t i = 0; i < c.Members.size(); ++i) {
        const int k = c.Members[i];
        const Point2D p = DrawnCentreOf(k);
        EXPECT_EQ(Gears[k].SpinAngle, spins[i]) << at << " member " << k;
        EXPECT_NEAR(p.X - centre.X, offsets[i].X, 1e-9) << at << " member " << k;
        EXPECT_NEAR(p.Y - centre.Y, offsets[i].Y, 1e-9) << at << " member " << k;
      }
    }
    EXPECT_GE(swept, 2 * Pi) << at;
    EXPECT_LT(swept, 2 * Pi + 2 * Pi / kSamples) << at;
  }
}

// [SECTION] Pins in holes

struct PinsCase {
  int Variant;
  int FirstPin, Pins;
  int Disc;          // the member with the hole circle
  bool PhaseTurned;  // the tooth phase the mesh analysis gives the disc turns its holes too
};

// A pin stands in each hole whose radius exceeds the pin's by the disc's eccentricity: it keeps
// touching the hole's wall from inside while the animation runs. Disc "3'" of variant 6 starts
// its holes half a tooth on, against the half tooth its mesh turns it back; disc "4" of variant 8
// has no such allowance, so its pins stand off the wall by the arc its tooth phase turns the holes.
TEST_F(CircularTranslationTest, EveryPinKeepsTouchingTheWallOfItsHole) {
  const std::vector<PinsCase> cases = {
      {1, 6, 3, 5, false}, {2, 6, 4, 5, false}, {3, 6, 3, 5, false}, {4, 6, 4, 5, false},
      {5, 25, 10, 5, false},                          // output pins in disc "3"
      {6, 46, 10, 26, false}, {6, 46, 10, 21, false},  // ... in "3" and in "3'" behind it
      {7, 41, 10, 24, false}, {7, 52, 16, 19, false},  // output pins in "3", outer pins in "4"
      {8, 7, 6, 4, true},
  };
  for (const PinsCase& c : cases) {
    const std::string at = At(c.Variant) + " disc " + std::to_string(c.Disc);
    Build(kId, c.Variant);
    const HolePitchDat& holes = HolePitches[Gears[c.Disc].HoleCircle];
    ASSERT_EQ(holes.HoleCount, holes.Positions) << at;
    // A fresh build starts every spin from 0: what the disc shows now is its tooth phase.
    const double phase = Gears[c.Disc].SpinAngle;
    EXPECT_LE(std::fabs(phase), Pi / Gears[c.Disc].ToothCount + 1e-12) << at;  // half a tooth
    const double play = c.PhaseTurned ? holes.PocketDistance * std::fabs(phase) : 0.0;
    if (c.PhaseTurned) {
      EXPECT_GT(play, 0.05) << at;
    }
    for (const int ticks : {0, 37, 251, 600}) {
      RunTicks(ticks);
      for (int k = c.FirstPin; k < c.FirstPin + c.Pins; ++k) {
        double nearest = 1e9;
        for (int t = 1; t <= holes.Positions; ++t)
          nearest = std::min(nearest, Distance(DrawnCentreOf(k), HoleCentre(c.Disc, t)));
        EXPECT_NEAR(nearest + PinRadius(k), holes.PocketRadius, play + 1e-9)
            << at << " pin " << k << " after " << ticks << " ticks";
      }
    }
  }
}

// Variant 10: the carrier pins on the eccentric stand in the output's holes (members of their
// own, 2 wider in radius), and the planets' bores fit the pins.
TEST_F(CircularTranslationTest, CarrierPinsOnTheEccentricKeepTouchingTheOutputsHoles) {
  Build(kId, 10);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(Gears[9 + k].BodyRadius, PinRadius(18 + k)) << k;
    EXPECT_EQ(Gears[9 + k].Distance, Gears[4 + k].Distance) << k;
  }
  for (const int ticks : {0, 37, 251, 600}) {
    RunTicks(ticks);
    for (int k = 0; k < 4; ++k) {
      const int pin = 18 + k, hole = 14 + k;
      EXPECT_NEAR(Distance(DrawnCentreOf(pin), DrawnCentreOf(hole)) + PinRadius(pin),
                  PinRadius(hole), 1e-9)
          << "pin " << pin << " after " << ticks << " ticks";
    }
  }
}

// [SECTION] Rebuilds in place

TEST_F(CircularTranslationTest, RebuildInPlaceKeepsEveryMemberTurning) {
  for (const int variant : {1, 2, 3, 4, 5, 6, 7, 8, 10}) {
    Form.TrackBar = {0, 20, 7, 0};
    ExpectRebuildInPlaceKeepsAngles(kId, variant);
  }
}

}  // namespace
}  // namespace tavrix::test::CircularTranslationTestFile
