// The clearance measure the profile-contact tests of the cam, cycloid and strain-wave examples
// rely on: touching, apart and overlapping members, a disc inside a ring, and a waved outline.
#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "ProfileContact.h"
#include "foundation/Angles.h"

namespace tavrix::test::ProfileContactTestFile {
namespace {

class ProfileContactTest : public CatalogueTest {
 protected:
  static int Member(double Teeth, double Distance, double PositionAngle) {
    const int k = ++GearCount;
    Gears[k].ToothCount = Teeth;
    Gears[k].Distance = Distance;
    Gears[k].PositionAngle = PositionAngle;
    Gears[k].TeethShown = false;
    return k;
  }
};

TEST_F(ProfileContactTest, ClearanceIsSignedDistanceBetweenDiscsAndBetweenDiscAndRing) {
  struct Case {
    const char* What;
    Solid Outer;
    double Distance;
    double Expected;
  };
  // A disc of radius 5 beside (or inside) a member of pitch radius 20.
  constexpr Case kCases[] = {
      {"discs touching", Solid::Inside, 25, 0},  {"discs apart", Solid::Inside, 26.5, 1.5},
      {"discs overlapping", Solid::Inside, 24, -1}, {"in a ring, touching", Solid::Outside, 15, 0},
      {"in a ring, apart", Solid::Outside, 13, 2},  {"in a ring, overlapping", Solid::Outside, 16, -1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.What);
    ResetModel(true);
    const int big = Member(40, 0, 0);
    const int small = Member(10, c.Distance, 0.4);
    const double clearance =
        Clearance(DrawnProfile(big, c.Outer), DrawnCircle(small, 5));
    EXPECT_NEAR(clearance, c.Expected, 0.01);
  }
}

TEST_F(ProfileContactTest, WavedOutlineTouchesAPinOnItsCrestOnly) {
  ResetModel(true);
  const int cam = Member(40, 0, 0);  // pitch radius 20, three crests of 1.5
  Gears[cam].ModulationGear = cam;
  StyleRows[1] = {.Lobes = 3, .LobesGear2 = 3, .Amplitude = 1.5, .BodyAmplitude = 0};
  // wave = 1.5·cos(3·(spin − φ)): with spin 0 a crest points along φ = 0.
  const int pin = Member(4, 23.5, 0);
  EXPECT_NEAR(Clearance(DrawnProfile(cam, Solid::Inside), DrawnCircle(pin, 2)), 0, 0.01);
  Gears[cam].SpinAngle = Pi / 3;  // a trough now faces the pin
  EXPECT_NEAR(Clearance(DrawnProfile(cam, Solid::Inside), DrawnCircle(pin, 2)), 3, 0.01);
  Gears[cam].SpinAngle = 0.05;
  Gears[pin].Distance = 23;
  EXPECT_LT(Clearance(DrawnProfile(cam, Solid::Inside), DrawnCircle(pin, 2)), -0.3);
}

}  // namespace
}  // namespace tavrix::test::ProfileContactTestFile
