/*
 * Checks the option lookup and the resets of the global part parameters that the drawing code
 * reads. An option counts as set when its keyword occurs anywhere in the option text. Parameters
 * are plain globals that keep their values between draw calls, so a caller resets them to be rid
 * of old ones; part and gear values have separate resets.
 */
#include "engine3d/PartParams.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrix {
namespace PartParamsTestFile {

TEST(HasOptionTest, CaseInsensitiveSubstringOfAsciiLetters) {
  struct Case {
    std::string Keyword;
    std::string Options;
    bool Found;
  };
  // The keyword has to occur in the options, not the other way round, so "Spoke" is found in
  // "Spokes" but "Spokes" not in "Spoke". A short keyword also answers to longer words, as "Arrow"
  // does to "DblArrow". An underscore inside a word stops the match. An empty keyword is never
  // found, unlike in a plain substring search.
  const Case cases[] = {
      {"WithKeyway", "ccw, WithKeyway", true},
      {"WithKeyway", "Chamfer1, Chamfer2, With_Keyway", false},
      {"Chamfer1", "chamfer1, chamfer2, groove", true},
      {"Chamfer1", "Chamfer_0, Chamfer_1", false},
      {"Spoke", "Spokes", true},
      {"Spokes", "Spoke", false},
      {"Arrow", "DblArrow", true},
      {"facet", "Facetten", true},
      {"Globoid", "Glo_boid", false},
      {"MeridianDef", "MERIDIANDEF ccw", true},
      {"", "anything", false},
      {"", "", false},
      {"ccw", "", false},
      {"Ä", "ä", false},  // only A-Z fold
      {"ä", "Zähne", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HasOption(c.Keyword, c.Options), c.Found) << c.Keyword << " in " << c.Options;
}

TEST(PartParamsTest, ResetClearsEveryRecordButTheMeridianFlags) {
  // Values are set first, since otherwise the zero checks below would pass even if the reset did
  // nothing.
  ChamferSizes = {9, 1, 2, 3, 4};
  GrooveParams = {1, 2, 3, -1, 0, 0};
  RibsData = {4, 1, 2, 3, 4, 5, 6, 0x123456};
  SpokesData.Count = 5;
  SpokesData.EdgeChamfer = 0.2;
  SpokesData.Color = 0xFF;
  SpokesData.Options = "Chamfer1";
  CutZParams = {1, 2, 3, 4};
  SideHolesLeft = {12, {1, 2, 3}, 0.5, 1, 0.3, 0xFF};
  SideHolesRight = SideHolesLeft;
  NotchParams1 = {1, 2, 3};
  NotchParams2 = {4, 5, 6};
  MeridianFlags = "R R";
  GloboidOffset = 2.5;
  ToothChamferAngle = 30;
  ResetPartParams();
  EXPECT_EQ(ChamferSizes, (std::array<double, 5>{}));
  EXPECT_EQ(GrooveParams.Position2, 0.0);
  EXPECT_EQ(GrooveParams.Depth1, 0.0);
  EXPECT_EQ(RibsData.Count, 0);
  EXPECT_EQ(RibsData.Color, 0u);
  EXPECT_EQ(RibsData.OuterWidth, 0.0);
  EXPECT_EQ(SpokesData.Count, 0);
  EXPECT_EQ(SpokesData.EdgeChamfer, 0.0);
  EXPECT_EQ(SpokesData.Color, 0u);
  EXPECT_TRUE(SpokesData.Options.empty());
  EXPECT_EQ(CutZParams.CutPhase, 0.0);
  for (const TSideHoleDat* hole : {&SideHolesLeft, &SideHolesRight}) {
    EXPECT_EQ(hole->Segments, 0);
    EXPECT_EQ(hole->Centre, ZeroVec);
    EXPECT_EQ(hole->Radius, 0.0);
    EXPECT_EQ(hole->TipAngle, 0.0);
    EXPECT_EQ(hole->Color, 0u);
  }
  EXPECT_EQ(NotchParams1.Width, 0.0);
  EXPECT_EQ(NotchParams2.Position, 0.0);
  EXPECT_EQ(NotchParams2.Color, 0u);
  // Whoever sets the flags has to clear them, as the last line of this test does.
  EXPECT_EQ(MeridianFlags, "R R");
  // The gear values have their own reset.
  EXPECT_EQ(GloboidOffset, 2.5);
  ResetGearParams();
  EXPECT_EQ(GloboidOffset, 0.0);
  // This one goes back to 20, not to zero.
  EXPECT_EQ(ToothChamferAngle, 20.0);
  MeridianFlags.clear();
}

}  // namespace PartParamsTestFile
}  // namespace tavrix
