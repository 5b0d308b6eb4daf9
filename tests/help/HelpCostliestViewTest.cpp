// The view of a laid-out page the layout checker draws besides its first: the dearest by the
// estimate of its pieces, wherever on the page it lies.
#include "help/checker/HelpCostliestView.h"

#include <gtest/gtest.h>

namespace tavrix {
namespace {

// Views 100 px high on a page whose last view begins at 1,000.
constexpr double kView = 100;
constexpr double kLast = 1'000;

TEST(HelpCostliestViewTest, TheViewDrawnIsTheDearestOfThePageWhereverItLies) {
  struct Row {
    const char* Case;
    std::vector<HelpDrawnPiece> Pieces;
    double Top;  // of the view chosen
  };
  // Ten cheap lines that fill a view.
  std::vector<HelpDrawnPiece> cheap;
  for (double top = 600; top < 700; top += 10) cheap.push_back({top, 10, 2});
  cheap.push_back({200, 10, 12});
  const Row rows[] = {
      {"no pieces", {}, 0},
      {"one dear line far down: the first view showing it", {{20, 10, 1}, {700, 10, 50}}, 601},
      // A line is drawn whole where the view shows a pixel of it.
      {"two dear lines, the head of one and the foot of the other in a view", {{400, 10, 50}, {505, 10, 50}}, 406},
      {"two dear lines further apart than a view: the upper", {{300, 10, 50}, {700, 10, 50}}, 201},
      {"a picture taller than a view counts in each view showing it", {{300, 500, 80}, {850, 10, 60}}, 751},
      {"many cheap lines outweigh one dear one", cheap, 591},
      {"a line at the page's foot: the last view", {{1'099, 1, 50}}, kLast},
  };
  for (const Row& row : rows) EXPECT_EQ(CostliestViewTop(row.Pieces, kView, kLast), row.Top) << row.Case;
}

}  // namespace
}  // namespace tavrix
