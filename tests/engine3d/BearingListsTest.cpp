/*
 * Checks the display lists that BuildBearingLists compiles and the TBearingData record it fills,
 * by reading the recorded GL calls back list by list. Lists are found at ListBase plus a part
 * number: 0 the inner ring, 1 the outer ring, 2 one rolling element, 3 the cage. Each test builds
 * into the fixture's record and then counts calls or collects colours per part. A second build in
 * the same test goes into the same record and replaces the lists it held.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine3d/BearingCages.h"
#include "engine3d/PartParams.h"
#include "engine3d/jvOpenGlBearing.h"
#include "tests/engine3d/TraceFixture.h"

namespace tavrix {
namespace BearingListsTestFile {

// The part colours differ from one another, so a colour found in a list tells which part was drawn
// there.
constexpr TColor Navy = 0x800000;
constexpr TColor Teal = 0x808000;
constexpr TColor Blue = 0xFF0000;
constexpr TColor Yellow = 0x00FFFF;
constexpr TColor Mark = 0xCC9932;

// Puts the recorded components back together with red in the lowest byte: 0x32, 0x99, 0xCC give
// 0xCC9932. Alpha is left out, so colours compare equal whatever GLAlpha was.
TColor ColorOf(const GlCall& Call) {
  return static_cast<TColor>(Call.Args[0]) | static_cast<TColor>(Call.Args[1]) << 8 |
         static_cast<TColor>(Call.Args[2]) << 16;
}

class BearingListsTest : public TraceFixture {
 protected:
  // With Elements at 0 the builder works out the count itself, 19 or 17 for the roller kinds
  // checked below.
  void Build(std::uint8_t Kind, std::uint8_t FirstPass, TColor MarkColor = Mark, int Elements = 0) {
    BuildBearingLists(Data, Elements, 60, 11, 5.555, 4, Navy, Teal, Blue, Yellow, MarkColor, Kind, FirstPass, "x");
  }
  // A missing list is reported as a failure and read as empty. The static vector gives the
  // returned reference something that outlives the call.
  const std::vector<GlCall>& List(int Part) const {
    const std::vector<GlCall>* calls = gl.ListCalls(static_cast<GLuint>(Data.ListBase + Part));
    EXPECT_NE(calls, nullptr) << Part;
    static const std::vector<GlCall> none;
    return calls ? *calls : none;
  }
  int CountIn(int Part, GlOp Op) const {
    const auto& calls = List(Part);
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [Op](const GlCall& c) { return c.Op == Op; }));
  }
  // Repeated colours collapse, so comparing the whole set also proves that no other colour occurs.
  std::set<TColor> ColorsIn(int Part) const {
    std::set<TColor> colors;
    for (const GlCall& c : List(Part))
      if (c.Op == GlOp::Color) colors.insert(ColorOf(c));
    return colors;
  }

  TBearingData Data;
};

TEST_F(BearingListsTest, FourListsFilledAndTheRecordSet) {
  Build(BearingFullRollers, 1);
  // Zero stands for no lists, and the part lookups below need a real base.
  ASSERT_GT(Data.ListBase, 0);
  EXPECT_EQ(Data.ListCount, 4);
  EXPECT_EQ(Data.ElementCount, 19);
  EXPECT_EQ(Data.Kind, BearingFullRollers);
  EXPECT_EQ(Data.Options, "x");
  EXPECT_DOUBLE_EQ(Data.OuterRadius, 11);
  EXPECT_DOUBLE_EQ(Data.InnerRadius, 5.555);
  EXPECT_DOUBLE_EQ(Data.Width, 4);
  // The pitch circle runs midway between the radii, at 8.2775. The roller radius is a quarter of
  // the 5.445 gap, about 1.36, so a roller spans half of it.
  EXPECT_DOUBLE_EQ(Data.PitchRadius, (11 + 5.555) / 2);
  EXPECT_DOUBLE_EQ(Data.ElementRadius, (11 - 5.555) / 4);
  for (int part = 0; part < 4; ++part) {
    EXPECT_GT(CountIn(part, GlOp::Vertex), 0) << part;
    EXPECT_EQ(CountIn(part, GlOp::PolygonMode), 1) << part;  // the filled pass only
  }
  // Compiled and executed: the parts were drawn once, at the caller's place, and the matrix is back.
  EXPECT_EQ(gl.Count(GlOp::Vertex), [&] {
    int n = 0;
    for (int part = 0; part < 4; ++part) n += CountIn(part, GlOp::Vertex);
    return n;
  }());
  EXPECT_EQ(gl.StackDepth(GL_MODELVIEW), 1);
  EXPECT_EQ(gl.GetError(), GL_NO_ERROR);
  // Rings in their colours with the marked facet; a roller with its chamfers and the stripe; the cage.
  EXPECT_TRUE(ColorsIn(0).contains(Teal));
  EXPECT_TRUE(ColorsIn(1).contains(Navy));
  EXPECT_EQ(ColorsIn(2), (std::set<TColor>{Blue, Mark}));
  EXPECT_TRUE(ColorsIn(3).contains(Yellow));
  EXPECT_DOUBLE_EQ(ChamferSizes[1], 0.08);
  EXPECT_DOUBLE_EQ(ChamferSizes[2], 0.08);
  for (const GlCall& c : List(2))
    if (c.Op == GlOp::Vertex) {
      // The roller is compiled about its own axis at the origin, not out on the pitch circle: |z|
      // stays within 1.5 and the distance from the axis within the roller radius.
      EXPECT_LE(std::fabs(c.Args[2]), 0.75 * 4 / 2 + 1e-12);  // the raceway between the ribs
      EXPECT_LE(std::hypot(c.Args[0], c.Args[1]), Data.ElementRadius + 1e-12);
    }
}

TEST_F(BearingListsTest, PassesCompiledAndColoursFaded) {
  const struct {
    std::uint8_t FirstPass;
    int Modes;  // polygon-mode switches per list
  } cases[] = {{0, 2}, {1, 1}, {2, 0}, {255, 0}};
  // Passes run from FirstPass up to 1, so 0 gives outline and fill, 1 the fill alone, and 2 or
  // more none. Even then the four lists exist, only empty, because List fails on a missing one.
  for (const auto& c : cases) {
    Build(BearingRollerLooseRib, c.FirstPass);
    for (int part = 0; part < 4; ++part) {
      EXPECT_EQ(CountIn(part, GlOp::PolygonMode), c.Modes) << int(c.FirstPass) << " " << part;
      if (c.Modes == 0) {
        EXPECT_TRUE(List(part).empty()) << part;
      }
    }
    EXPECT_EQ(Data.ElementCount, 17) << int(c.FirstPass);  // the record is set all the same
  }
  // The outline pass fades every colour; the loose rib ring sits in the inner ring's list in the
  // cage colour.
  Build(BearingRollerLooseRib, 0);
  const std::set<TColor> inner = ColorsIn(0);
  for (const TColor c : {Teal, Yellow, FadedColor(Teal, 0), FadedColor(Yellow, 0)})
    EXPECT_TRUE(inner.contains(c)) << std::hex << c;
  EXPECT_EQ(ColorsIn(2), (std::set<TColor>{Blue, Mark, FadedColor(Blue, 0), FadedColor(Mark, 0)}));
}

TEST_F(BearingListsTest, NoMarkLeavesTheRollerPlainInBothPasses) {
  Build(BearingRollerNU, 0, NoPartColor);
  EXPECT_EQ(ColorsIn(2), (std::set<TColor>{Blue, FadedColor(Blue, 0)}));
}

TEST_F(BearingListsTest, BallsAreSpheresOfTheElementRadius) {
  for (const std::uint8_t kind : {BearingRadialBall, BearingAxialBall}) {
    Build(kind, 0);
    std::vector<GlCall> spheres;
    for (const GlCall& c : List(2))
      if (c.Op == GlOp::Sphere) spheres.push_back(c);
    ASSERT_EQ(spheres.size(), 2u) << int(kind);  // one a pass
    for (const GlCall& s : spheres) {
      EXPECT_DOUBLE_EQ(s.Args[0], Data.ElementRadius);
      EXPECT_EQ(s.Args[1], 18);
      EXPECT_EQ(s.Args[2], 18);
    }
    // Build passes a mark colour here too, but a ball does not use it.
    EXPECT_EQ(ColorsIn(2), (std::set<TColor>{Blue, FadedColor(Blue, 0)}));
  }
}

TEST_F(BearingListsTest, ColoursCarryTheAlphaOfTheBuild) {
  GLAlpha = 0.5;
  Build(BearingFullRollers, 1);
  // The alpha is fixed when the lists are compiled, so it can be put back before they are read;
  // 0.5 · 255 = 127.5 rounds to 128. GLAlpha is global and would otherwise carry over into later
  // tests.
  GLAlpha = 1.0;
  for (int part = 0; part < 4; ++part) {
    for (const GlCall& c : List(part)) {
      if (c.Op == GlOp::Color) {
        EXPECT_EQ(c.Args[3], 128) << part;
      }
    }
  }
}

TEST_F(BearingListsTest, RebuildsAndDeletionLeaveNoListBehind) {
  Build(BearingFullRollers, 1);
  // The old base must be copied first, since the next build overwrites ListBase.
  const GLint first = Data.ListBase;
  Build(BearingFullRollers, 0);
  EXPECT_NE(Data.ListBase, first);
  for (int part = 0; part < 4; ++part) EXPECT_EQ(gl.ListCalls(static_cast<GLuint>(first + part)), nullptr);
  const GLint second = Data.ListBase;
  DeleteBearingLists(Data);
  for (int part = 0; part < 4; ++part) EXPECT_EQ(gl.ListCalls(static_cast<GLuint>(second + part)), nullptr);
  EXPECT_EQ(Data.ListBase, 0);
  EXPECT_EQ(Data.ListCount, 0);
  // A record that holds no lists deletes none, now or at its next build.
  gl.ClearLog();
  DeleteBearingLists(Data);
  Build(BearingFullRollers, 1);
  EXPECT_EQ(gl.Count(GlOp::DeleteLists), 0);
}

TEST_F(BearingListsTest, NoListsFromGlDrawNothing) {
  SetGl(nullptr);  // a back end that hands out no lists
  Build(BearingFullRollers, 1);
  // The trace is put back before drawing, so any call DrawBearing made would show in the log.
  SetGl(&gl);
  EXPECT_EQ(Data.ListBase, 0);
  EXPECT_EQ(Data.ListCount, 0);
  EXPECT_EQ(Data.ElementCount, 19);
  DrawBearing(Data, "");
  EXPECT_TRUE(gl.Log().empty());
}

TEST_F(BearingListsTest, DegenerateSizesBuildWithoutElements) {
  // Equal radii leave no gap, so the element radius is 0 and no element fits, yet all four lists
  // are still made.
  BuildBearingLists(Data, 0, 60, 1, 1, 1, Navy, Teal, Blue, Yellow, Mark, BearingRollerNU, 1, "");
  EXPECT_EQ(Data.ElementCount, 0);
  EXPECT_EQ(Data.ListCount, 4);
  // The vertex limit follows MaxCageFacets, not the 1 << 30 facets asked for.
  BuildBearingLists(Data, 0, 1 << 30, 11, 5.555, 4, Navy, Teal, Blue, Yellow, Mark, BearingRadialBall, 1, "");
  EXPECT_LE(CountIn(0, GlOp::Vertex), 50 * 2 * (MaxCageFacets + 3));  // facets capped
  EXPECT_EQ(gl.GetError(), GL_NO_ERROR);
}

}  // namespace BearingListsTestFile
}  // namespace tavrix
