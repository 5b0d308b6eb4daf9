// Cardan circles and rotary engines (175): what each variant builds and says, the straight lines
// and ellipses a gear rolling in a ring twice its size traces, the pins and pistons that must stay
// on their guides over a whole turn, and the geometry the members need to mesh.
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

namespace tavrix::test::CardanCircleMechanismsTestFile {
namespace {

constexpr int kId = 175;

class CardanCircleMechanismsTest : public CatalogueTest {
 protected:
  static FloatPoint Centre(int Gear) {
    FloatPoint c;
    GetGearCentre(Gear, c.X, c.Y);
    return c;
  }

  // The point of Gear at Radius from its centre, Phase from its drawn rotation, now.
  static FloatPoint PointOn(int Gear, double Radius, double Phase) {
    const GearDat& g = Gears[Gear];
    const double a = g.SpinOffset + g.SpinAngle + Phase;
    const FloatPoint c = Centre(Gear);
    return {c.X + Radius * std::sin(a), c.Y + Radius * std::cos(a)};
  }

  // The crank pin of arm A as the drawing places it.
  static FloatPoint Pin(int A) {
    const ArmDat& arm = Arms[A];
    return PointOn(arm.Gear, arm.CrankRadius, arm.CrankAngle);
  }

  // Ticks of one turn of the drive (speed 1 before SpeedScale).
  static int TicksPerTurn() {
    return static_cast<int>(std::ceil(2 * Pi / (AnimationStep() * std::fabs(SpeedScale))));
  }

  static void Tick() {
    CouplingActive = AnyCouplingDriver();
    AdvanceAnimation(AnimationStep());
  }

  static bool HasMesh(int A, int B) {
    for (int m = 1; m <= MeshCount; ++m) {
      const int a = Meshes[m][1].Gear, b = Meshes[m][2].Gear;
      if ((a == A && b == B) || (a == B && b == A)) return true;
    }
    return false;
  }
};

// [SECTION] What each variant builds and says

struct VariantCase {
  int Variant;
  const char* Key;
  const char* TitleDe;
  const char* TitleEn;
  const char* SubtitleDe;
  const char* SubtitleEn;
  int Help;
  bool Centred;  // CentreOnOrigin
  int Gears, Carriers, Arms, Belts;
  double Scale;  // SpeedScale
};

const std::vector<VariantCase> kVariants = {
    {1, "Planeta", "Offenes Planetengetriebe", "Open planetary gear train",
     "Planeta Schnellpressenantrieb", "Planeta printing press mechanism", 610, false, 4, 1, 1, 0,
     2},
    {2, "Kardankreispaar", "Cardanische Kreise", "Cardano circles", "", "", 600, true, 6, 2, 1, 0,
     2},
    {3, "Kardankreispaar", "Cardanische Kreise", "Cardano circles", "", "", 600, true, 6, 3, 1, 0,
     2},
    {4, "Kardankreispaar", "Cardanische Kreise", "Cardano circles", "", "", 600, true, 6, 2, 1, 0,
     2},
    {5, "Kardankreispaar_mit_Riementrieb", "Cardanische Kreise", "Cardano circles", "", "", 600,
     true, 4, 1, 1, 2, 2},
    {6, "Kardankreispaar", "Cardanische Kreise", "Cardano circles", "", "", 600, true, 4, 1, 1, 0,
     2},
    {7, "Burlat_Umlaufmotor", "Burlat-Umlaufmotor", "Burlat rotary engine", "Umlaufgetriebe",
     "Planetary gear", 620, true, 2, 1, 1, 0, 2},
    {8, "Bucherer_Umlaufmotor", "Bucherer-Umlaufmotor", "Bucherer rotary engine",
     "Standgetriebe", "Gear set with fixed axles", 620, true, 4, 1, 1, 0, 3},
    {9, "Salmson_Motor", "Salmson-Motor", "Salmson engine", "", "", 700, true, 16, 5, 9, 0, 3},
    {10, "Nordberg_Motor", "Nordberg-Motor", "Nordberg engine", "", "", 700, true, 18, 3, 11, 0,
     3},
    {11, "Exzenter_Planetenantrieb", "Exzenter-Planetenantrieb", "Eccentric planetary gear", "",
     "", 710, true, 13, 6, 8, 0, 3},
    // Every other variant builds the last one, as the pickers do.
    {0, "Exzenter_Planetenantrieb", "Exzenter-Planetenantrieb", "Eccentric planetary gear", "",
     "", 710, true, 13, 6, 8, 0, 3},
    {12, "Exzenter_Planetenantrieb", "Exzenter-Planetenantrieb", "Eccentric planetary gear", "",
     "", 710, true, 13, 6, 8, 0, 3},
};

TEST_F(CardanCircleMechanismsTest, EachVariantsMembersTextsAndHelp) {
  for (const VariantCase& c : kVariants) {
    for (const char* language : {"de", "en"}) {
      Language = language;
      const bool de = Language == "de";
      BuildGearbox(kId, c.Variant, true);
      const std::string at = "variant " + std::to_string(c.Variant) + " " + language;
      const std::vector<std::string> hint = HintLines();
      ASSERT_EQ(hint.size(), 5u) << at;
      EXPECT_EQ(hint[1], c.Key) << at;
      EXPECT_EQ(hint[4], std::to_string(c.Variant)) << at;
      EXPECT_EQ(TitleLines[0], de ? c.TitleDe : c.TitleEn) << at;
      EXPECT_EQ(TitleLines[1], de ? c.SubtitleDe : c.SubtitleEn) << at;
      EXPECT_EQ(ExampleHelpContext, c.Help) << at;
      EXPECT_EQ(CentreOnOrigin, c.Centred) << at;
      EXPECT_EQ(GearCount, c.Gears) << at;
      EXPECT_EQ(CarrierCount, c.Carriers) << at;
      EXPECT_EQ(ArmCount, c.Arms) << at;
      EXPECT_EQ(BeltCount, c.Belts) << at;
      EXPECT_EQ(SpeedScale, c.Scale) << at;
      // No slider and no 3D model in any variant.
      EXPECT_FALSE(TrackBarUsed) << at;
      EXPECT_EQ(ModelId[SlotA], 0) << at;
      EXPECT_EQ(ModelId[SlotB], 0) << at;
      EXPECT_EQ(ModelHelpContext, 0) << at;
    }
  }
}

// No variant reads the slider: wherever it stands, the same members stand in the same places.
TEST_F(CardanCircleMechanismsTest, TheSliderChangesNothing) {
  for (int variant = 1; variant <= 11; ++variant) {
    std::vector<FloatPoint> centres[2];
    for (const int position : {0, 20}) {
      Form.SetTrackBarPosition(position);
      BuildGearbox(kId, variant, true);
      EXPECT_EQ(Form.TrackBar.Position, position) << variant;  // the range stays 0..20
      for (int k = 1; k <= GearCount; ++k) centres[position / 20].push_back(Centre(k));
    }
    ASSERT_EQ(centres[0].size(), centres[1].size()) << variant;
    for (std::size_t k = 0; k < centres[0].size(); ++k) {
      EXPECT_EQ(centres[0][k].X, centres[1][k].X) << variant << " gear " << k + 1;
      EXPECT_EQ(centres[0][k].Y, centres[1][k].Y) << variant << " gear " << k + 1;
    }
  }
}

TEST_F(CardanCircleMechanismsTest, EngineMembersAreNamedInBothLanguages) {
  const std::vector<std::vector<std::string>> names = {
      {"Kurbelgehäuse", "Kurbelwelle", "Ritzel", "Hohlrad"},
      {"Crankcase", "Crankshaft", "Pinion", "Ring gear"}};
  for (int l = 0; l < 2; ++l) {
    Language = l == 0 ? "de" : "en";
    BuildGearbox(kId, 8, true);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(Gears[k].Name, names[l][k - 1]) << Language << k;
  }
}

// [SECTION] Cardan circles: straight lines and ellipses

// A gear rolling inside a ring twice its size, both as the model moves them.
struct RollingCase {
  int Variant;
  int Rolling;  // the gear that rolls
  int Ring;     // the ring it rolls in; its frame turns with its spin
};

// Every point of the rolling gear's pitch circle runs to and fro on a diameter of the ring; a point
// at r inside runs on an ellipse with half axes R + r and R − r along and across that diameter.
TEST_F(CardanCircleMechanismsTest, RollingGearTracesLinesAndEllipsesInItsRing) {
  const std::vector<RollingCase> cases = {{1, 4, 3}, {6, 3, 4}, {7, 2, 1}, {8, 2, 1}};
  for (const RollingCase& c : cases) {
    BuildGearbox(kId, c.Variant, true);
    const double R = PitchRadius(Gears[c.Rolling]);
    ASSERT_NEAR(PitchRadius(Gears[c.Ring]), 2 * R, 1e-12) << c.Variant;
    for (const double phase : {0.0, 1.3}) {
      SCOPED_TRACE(testing::Message() << "variant " << c.Variant << ", phase " << phase);
      BuildGearbox(kId, c.Variant, true);
      // Seen from the ring: its centre at the origin, its spin taken off.
      const auto inRing = [&](double Radius) {
        const FloatPoint p = PointOn(c.Rolling, Radius, phase), o = Centre(c.Ring);
        const double a = -Gears[c.Ring].SpinAngle, co = std::cos(a), si = std::sin(a);
        const double x = p.X - o.X, y = p.Y - o.Y;
        return FloatPoint{x * co + y * si, y * co - x * si};
      };
      std::vector<FloatPoint> onPitch, inside;
      const int ticks = TicksPerTurn();
      for (int t = 0; t <= ticks; ++t, Tick()) {
        onPitch.push_back(inRing(R));
        inside.push_back(inRing(R / 2));
      }
      // The diameter's direction from the pitch point farthest from the centre.
      const FloatPoint far = *std::max_element(
          onPitch.begin(), onPitch.end(), [](FloatPoint a, FloatPoint b) {
            return std::hypot(a.X, a.Y) < std::hypot(b.X, b.Y);
          });
      const double farLength = std::hypot(far.X, far.Y);
      // How far the samples, one tick of the drive apart, may miss the ends of the diameter.
      const double reach = 2 * R * (1 - std::cos(AnimationStep() * std::fabs(SpeedScale))) + 1e-9;
      EXPECT_NEAR(farLength, 2 * R, reach);  // reaches the ring's pitch circle
      const FloatPoint u{far.X / farLength, far.Y / farLength}, v{-u.Y, u.X};
      double low = 0, high = 0, worstLine = 0, worstEllipse = 0;
      for (const FloatPoint p : onPitch) {
        const double along = p.X * u.X + p.Y * u.Y;
        low = std::min(low, along);
        high = std::max(high, along);
        worstLine = std::max(worstLine, std::fabs(p.X * v.X + p.Y * v.Y));
      }
      EXPECT_LT(worstLine, 1e-9 * R);
      EXPECT_NEAR(low, -2 * R, reach);  // the whole diameter, both ways
      EXPECT_NEAR(high, 2 * R, reach);
      for (const FloatPoint p : inside) {
        const double a = (p.X * u.X + p.Y * u.Y) / (1.5 * R);
        const double b = (p.X * v.X + p.Y * v.Y) / (0.5 * R);
        worstEllipse = std::max(worstEllipse, std::fabs(a * a + b * b - 1));
      }
      EXPECT_LT(worstEllipse, 1e-9);
    }
  }
}

// [SECTION] Pins and pistons on their guides

// Builds Variant and runs one turn of the drive; F is called before each tick.
template <typename Each>
void OverOneTurn(int Variant, Each F) {
  BuildGearbox(kId, Variant, true);
  const int ticks =
      static_cast<int>(std::ceil(2 * Pi / (AnimationStep() * std::fabs(SpeedScale))));
  for (int t = 0; t <= ticks; ++t) {
    F(t);
    CouplingActive = AnyCouplingDriver();
    AdvanceAnimation(AnimationStep());
  }
}

struct StraightCrankCase {
  int Variant;
  double Stroke;  // the pin's travel along the y axis
  double Low;     // its lowest y
};

// The crank pin of the Cardan mechanisms runs up and down the y axis, and its rod's end stays
// on the guide drawn along that axis.
TEST_F(CardanCircleMechanismsTest, CrankPinsRunOnTheAxisAndRodsStayOnTheirGuides) {
  const double d6 = std::sqrt(48.0 * 48 - 20.423 * 20.423) + std::sqrt(28.0 * 28 - 20.423 * 20.423);
  const std::vector<StraightCrankCase> cases = {
      {1, 80, -40}, {2, 80, -40}, {3, 4 * d6, -2 * d6}, {4, 304, -152}, {5, 288, -144},
      {6, 80, 2},  // the translating ring's pin, 42 beyond its centre
  };
  for (const StraightCrankCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << c.Variant);
    double low = 1e9, high = -1e9, worstX = 0;
    int invalid = 0;
    OverOneTurn(c.Variant, [&](int) {
      ASSERT_EQ(ArmCount, 1);
      const FloatPoint pin = Pin(1);
      worstX = std::max(worstX, std::fabs(pin.X));
      low = std::min(low, pin.Y);
      high = std::max(high, pin.Y);
      const RodEndDat end = SolveRodEnd(Arms[1].GuidePoints, pin, Arms[1].RodLength);
      if (!end.Valid) ++invalid;
      EXPECT_NEAR(std::hypot(end.End.X - pin.X, end.End.Y - pin.Y), Arms[1].RodLength, 1e-9);
    });
    EXPECT_LT(worstX, 1e-9);
    EXPECT_NEAR(low, c.Low, 1e-3);
    EXPECT_NEAR(high - low, c.Stroke, 1e-3);
    EXPECT_EQ(invalid, 0);
  }
}

// Every piston of the two radial engines and every rod of the eccentric drive stays within its
// guide over a whole turn, each guide running out from the centre in its cylinder's direction.
TEST_F(CardanCircleMechanismsTest, PistonsStayOnTheirGuidesOverATurn) {
  for (const int variant : {9, 10, 11}) {
    SCOPED_TRACE(testing::Message() << "variant " << variant);
    std::vector<int> invalid(MaxArms + 1, 0);
    OverOneTurn(variant, [&](int) {
      for (int a = 1; a <= ArmCount; ++a) {
        const RodEndDat end = SolveRodEnd(Arms[a].GuidePoints, Pin(a), Arms[a].RodLength);
        if (!end.Valid) ++invalid[a];
      }
    });
    for (int a = 1; a <= ArmCount; ++a) {
      EXPECT_EQ(invalid[a], 0) << "arm " << a;
      // The guide lies on a ray from the centre.
      const FloatPoint g1 = Arms[a].GuidePoints[1], g2 = Arms[a].GuidePoints[2];
      EXPECT_NEAR(g1.X * g2.Y - g1.Y * g2.X, 0, 1e-9) << "arm " << a;
      EXPECT_GT(g1.X * g2.X + g1.Y * g2.Y, 0) << "arm " << a;
    }
  }
}

// [SECTION] Geometry the members need to mesh and move

TEST_F(CardanCircleMechanismsTest, PlanetaPinOnThePitchCircleAndItsGuide) {
  BuildGearbox(kId, 1, true);
  EXPECT_EQ(Gears[3].ToothCount, 80);
  EXPECT_EQ(Gears[4].ToothCount, 40);
  EXPECT_EQ(Gears[4].Distance, 20);
  EXPECT_EQ(Arms[1].Gear, 4);
  EXPECT_EQ(Arms[1].CrankRadius, 20);
  EXPECT_EQ(Arms[1].RodLength, 8);
  const std::array<FloatPoint, 5>& g = Arms[1].GuidePoints;
  EXPECT_EQ(g[1].Y, -49);
  EXPECT_EQ(g[2].Y, 33);
  EXPECT_EQ(g[3].Y, -49);  // the rod end keeps to the side of point 1
  EXPECT_EQ(g[4].Y, -49);
  EXPECT_NEAR(AbsoluteSpeed(3), 0, 1e-12);  // the ring is held
  EXPECT_TRUE(HasMesh(1, 2));
  EXPECT_TRUE(HasMesh(3, 4));
}

struct IdlerCase {
  int Variant;
  double WheelTeeth, D6, FarGuide;
};

TEST_F(CardanCircleMechanismsTest, IdlerVariantsDifferInWheelDistanceAndGuide) {
  const double d6 = std::sqrt(48.0 * 48 - 20.423 * 20.423) + std::sqrt(28.0 * 28 - 20.423 * 20.423);
  const std::vector<IdlerCase> cases = {
      {2, 103, 20, 25}, {3, 135, d6, 2 * d6 + 1}, {4, 163, 76, 153}};
  for (const IdlerCase& c : cases) {
    BuildGearbox(kId, c.Variant, true);
    const std::string at = "variant " + std::to_string(c.Variant);
    EXPECT_EQ(Gears[1].ToothCount, c.WheelTeeth) << at;
    EXPECT_NEAR(Gears[6].Distance, c.D6, 1e-12) << at;
    EXPECT_NEAR(Arms[1].GuidePoints[2].Y, c.FarGuide, 1e-12) << at;
    EXPECT_NEAR(Arms[1].GuidePoints[1].Y, -2 * c.D6 - 17, 1e-12) << at;
    // Gear "5" meets gear "4" (and the second idler) at the meshing distance.
    EXPECT_TRUE(HasMesh(3, 4)) << at;
    EXPECT_TRUE(HasMesh(5, 6)) << at;
    EXPECT_EQ(HasMesh(3, 5), c.Variant == 3) << at;
    EXPECT_EQ(HasMesh(4, 6), c.Variant == 3) << at;
    EXPECT_NEAR(AbsoluteSpeed(3), 0, 1e-12) << at;
  }
  EXPECT_NEAR(d6, 62.6, 0.05);
  // Variant 3: the idlers lie symmetrically and turn their teeth with their angle.
  BuildGearbox(kId, 3, true);
  const double offset = std::asin(20.423 / 48);
  EXPECT_NEAR(Gears[4].PositionAngle, Pi - offset, 1e-12);
  EXPECT_NEAR(Gears[5].PositionAngle, Pi + offset, 1e-12);
  EXPECT_NEAR(Gears[4].SpinOffset, -offset, 1e-12);
  EXPECT_NEAR(Gears[5].SpinOffset, offset, 1e-12);
  EXPECT_EQ(Carriers[2].GearA, 4);  // the first idler's joint between the other two
  EXPECT_EQ(Carriers[2].Layer, 5);
  // Variants 2 and 4: gear 5 is the double gear's second half.
  BuildGearbox(kId, 2, true);
  EXPECT_EQ(Gears[5].Partner, 4);
  EXPECT_EQ(Gears[4].Partner, 5);
  EXPECT_EQ(Gears[4].Name, "4*");
  EXPECT_EQ(Gears[5].Plane, 0);
  EXPECT_EQ(Gears[4].Plane, -1);
}

TEST_F(CardanCircleMechanismsTest, BeltPairsTurnOnlyThroughTheirBelts) {
  BuildGearbox(kId, 5, true);
  EXPECT_NEAR(Gears[1].Distance, 1.2 * (32 + 160) / 2, 1e-12);
  EXPECT_NEAR(Gears[4].Distance, 1.2 * (40 + 80) / 2, 1e-12);
  EXPECT_EQ(MeshCount, 0);
  EXPECT_EQ(Belts[1].GearA, 1);
  EXPECT_EQ(Belts[1].GearB, 2);
  EXPECT_EQ(Belts[2].GearA, 3);
  EXPECT_EQ(Belts[2].GearB, 4);
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(Gears[k].TeethShown) << k;  // plain pulleys
}

TEST_F(CardanCircleMechanismsTest, TranslatingRingShiftsWithoutTurning) {
  BuildGearbox(kId, 6, true);
  EXPECT_EQ(Gears[4].Parent, 3);
  EXPECT_NEAR(AbsoluteSpeed(4), 0, 1e-12);
  EXPECT_TRUE(HasMesh(3, 4));
  double worstX = 0;
  OverOneTurn(6, [&](int) { worstX = std::max(worstX, std::fabs(Centre(4).X)); });
  EXPECT_LT(worstX, 1e-9);  // its centre runs on the y axis
}

TEST_F(CardanCircleMechanismsTest, RotaryEnginesTurnTheCrankcaseOrHoldTheRingGear) {
  BuildGearbox(kId, 7, true);
  EXPECT_EQ(Gears[2].OrbitSpeed, 0);  // the crankshaft's centre stays
  EXPECT_NEAR(AbsoluteSpeed(2), 2 * AbsoluteSpeed(1), 1e-12);
  EXPECT_EQ(Gears[1].Decorations[4], 1);
  BuildGearbox(kId, 8, true);
  EXPECT_EQ(Gears[4].ToothCount, 99);
  EXPECT_EQ(Gears[3].Module, 0.5);
  EXPECT_NEAR(AbsoluteSpeed(4), 0, 1e-12);
  EXPECT_GT(std::fabs(AbsoluteSpeed(1)), 0.1);  // the crankcase turns
  EXPECT_EQ(Gears[3].RelativeSpeed, Gears[2].RelativeSpeed);
  EXPECT_EQ(Gears[2].Partner, 3);
  EXPECT_TRUE(HasMesh(1, 2));
  EXPECT_TRUE(HasMesh(3, 4));
}

struct RadialCase {
  int Variant;
  int Cylinders;
  double CrankDistance;
};

TEST_F(CardanCircleMechanismsTest, RadialEnginesCylindersAndTheirTurnedGuides) {
  for (const RadialCase& c : {RadialCase{9, 9, 60}, RadialCase{10, 11, 23}}) {
    BuildGearbox(kId, c.Variant, true);
    const std::string at = "variant " + std::to_string(c.Variant);
    const int n = c.Cylinders, N = n + 2;
    EXPECT_EQ(GearCount, n + 7) << at;
    EXPECT_EQ(ArmCount, n) << at;
    EXPECT_NEAR(Gears[N + 1].Distance, c.CrankDistance, 1e-12) << at;
    EXPECT_EQ(Gears[1].Distance, Gears[N + 1].Distance) << at;
    // Gear "1" at the crank pin stays upright and gear "4" is held.
    EXPECT_NEAR(AbsoluteSpeed(N + 1), 0, 1e-12) << at;
    EXPECT_NEAR(AbsoluteSpeed(N + 4), 0, 1e-12) << at;
    EXPECT_TRUE(HasMesh(N + 1, N + 2)) << at;
    EXPECT_TRUE(HasMesh(N + 3, N + 4)) << at;
    // Cylinder 1's guide stays on the y axis; every other one is arm 1's turned to its cylinder.
    EXPECT_EQ(Arms[1].GuidePoints[1].X, 0) << at;
    EXPECT_EQ(Arms[1].GuidePoints[2].X, 0) << at;
    for (int j = 2; j <= n; ++j) {
      const double a = Gears[j + 1].PositionAngle;
      EXPECT_NEAR(a, 2 * Pi * (j - 1) / n + Pi / 90, 1e-12) << at;
      EXPECT_EQ(Arms[j].Gear, j + 1) << at;
      EXPECT_EQ(Arms[j].Layer, -1) << at;
      EXPECT_EQ(Arms[j].RodLength, Arms[1].RodLength) << at;
      for (int k = 1; k <= 4; ++k) {
        const double r = Arms[1].GuidePoints[k].Y;
        EXPECT_NEAR(Arms[j].GuidePoints[k].X, r * std::sin(a), 1e-9) << at << " arm " << j;
        EXPECT_NEAR(Arms[j].GuidePoints[k].Y, r * std::cos(a), 1e-9) << at << " arm " << j;
      }
    }
  }
}

TEST_F(CardanCircleMechanismsTest, EccentricDriveRingShiftsRoundAndCarriesEightPins) {
  BuildGearbox(kId, 11, true);
  EXPECT_EQ(Gears[5].ToothCount, 57);
  EXPECT_EQ(Gears[5].Distance, 9);
  EXPECT_NEAR(AbsoluteSpeed(5), 0, 1e-12);
  for (int k = 2; k <= 4; ++k) {  // "2" and both "3" between the sun and the ring
    EXPECT_TRUE(HasMesh(1, k)) << k;
    EXPECT_TRUE(HasMesh(k, 5)) << k;
  }
  for (int k = 6; k <= 13; ++k) {
    EXPECT_EQ(Gears[k].Parent, 5) << k;
    EXPECT_EQ(Gears[k].OrbitSpeed, 0) << k;
    EXPECT_FALSE(Gears[k].TeethShown) << k;
    EXPECT_EQ(Gears[k].FillColor, 0x0000CCu) << k;
    EXPECT_EQ(Gears[k].NumberColor, 0x0000CCu) << k;
  }
  EXPECT_EQ(Arms[1].CrankRadius, 20);
  EXPECT_EQ(Arms[1].GuidePoints[1].Y, 64);
  EXPECT_EQ(Arms[1].GuidePoints[2].Y, 84);
  for (int j = 2; j <= 8; ++j) EXPECT_EQ(Arms[j].RodLength, 26) << j;
}

// [SECTION] Rebuilds in place

TEST_F(CardanCircleMechanismsTest, RebuildInPlaceKeepsEveryMemberTurning) {
  for (int variant = 1; variant <= 11; ++variant) ExpectRebuildInPlaceKeepsAngles(kId, variant);
}

}  // namespace
}  // namespace tavrix::test::CardanCircleMechanismsTestFile
