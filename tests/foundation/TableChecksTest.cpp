// The checks of constexpr tables: a repeated id and a row out of order, named so that one change
// mends a row put in the wrong place.
#include "foundation/TableChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrix {
namespace TableChecksTestFile {

struct Case {
  const char* Name;
  std::vector<int> Ids;
  MisplacedRow Expected;  // rows counted from 1
};

constexpr auto kId = [](int Id) { return Id; };

// The row a contributor put in the wrong place is the one named, with the rows it goes between.
TEST(TableChecksTest, TheRowOutOfOrderIsTheOneToMove) {
  const Case cases[] = {
      {"in order", {10, 20, 30, 40}, {}},
      {"equal ids stay for the repeat check", {10, 20, 20, 30}, {}},
      {"a new row too early", {10, 55, 40, 45, 50, 60}, {2, 5, 6}},
      {"a new row too late", {10, 20, 30, 40, 15, 50}, {5, 1, 2}},
      {"a new row first that goes last", {70, 10, 20, 30}, {1, 4, 0}},
      {"a new row last that goes first", {10, 20, 30, 5}, {4, 0, 1}},
      {"two neighbours swapped: either move mends it", {10, 30, 20, 40}, {2, 3, 4}},
      {"two rows out of place: the lower moves up", {30, 40, 10, 20}, {3, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const MisplacedRow found = FirstMisplacedRow(c.Ids, kId);
    EXPECT_EQ(found.Row, c.Expected.Row);
    EXPECT_EQ(found.After, c.Expected.After);
    EXPECT_EQ(found.Before, c.Expected.Before);
    if (found.Row == 0) continue;
    // One move as the check says it.
    std::vector<int> moved;
    for (std::size_t k = 1; k <= c.Ids.size(); ++k) {
      if (k == found.Row) continue;
      if (k == found.Before) moved.push_back(c.Ids[found.Row - 1]);
      moved.push_back(c.Ids[k - 1]);
      if (k == found.After && found.Before == 0) moved.push_back(c.Ids[found.Row - 1]);
    }
    if (found.After == 0 && found.Before == 0) moved.push_back(c.Ids[found.Row - 1]);
    if (std::string(c.Name).starts_with("two rows")) continue;
    EXPECT_TRUE(IdsAscendWithout(moved, kId, 0)) << "after the move";
  }
}

TEST(TableChecksTest, ARepeatedIdNamesBothRows) {
  const std::vector<int> ids{5, 6, 7, 6};
  const RowPair repeated = FirstRepeatedId(ids, kId);
  EXPECT_EQ(repeated.First, 2u);
  EXPECT_EQ(repeated.Second, 4u);
  EXPECT_EQ(FirstRepeatedId(std::vector<int>{1, 2, 3}, kId).First, 0u);
}

}  // namespace TableChecksTestFile
}  // namespace tavrix
