// Compile-time checks of constexpr tables whose failure can name the rows at fault: the rows come
// back by their place, counted from 1, so a static_assert can show them as template arguments.
#pragma once

#include <cstddef>

namespace tavrix {

struct RowPair {
  std::size_t First = 0;  // 0: none
  std::size_t Second = 0;
};

// The first two rows of Table whose Id(row) is the same; none when every id stands once.
template <typename Table, typename IdOf>
constexpr RowPair FirstRepeatedId(const Table& Rows, IdOf Id) {
  for (std::size_t k = 1; k < Rows.size(); ++k)
    for (std::size_t j = 0; j < k; ++j)
      if (Id(Rows[j]) == Id(Rows[k])) return {j + 1, k + 1};
  return {};
}

// A row out of order in a table whose ids ascend, and its place: it goes after row After and before
// row Before (0: it goes first, or last).
struct MisplacedRow {
  std::size_t Row = 0;  // 0: none, every id ascends
  std::size_t After = 0;
  std::size_t Before = 0;
};

// Whether the ids of Table ascend (equal ones aside) with row Skip left out; 0 leaves none out.
template <typename Table, typename IdOf>
constexpr bool IdsAscendWithout(const Table& Rows, IdOf Id, std::size_t Skip) {
  std::size_t previous = 0;
  for (std::size_t k = 1; k <= Rows.size(); ++k) {
    if (k == Skip) continue;
    if (previous != 0 && Id(Rows[k - 1]) < Id(Rows[previous - 1])) return false;
    previous = k;
  }
  return true;
}

// The row to move where the ids of Table do not ascend: at the first descent, the row whose move
// alone puts them in order (the higher where either does), so one move mends a row put in the
// wrong place; where no single move does, the lower, to move up. Its place is among the others.
template <typename Table, typename IdOf>
constexpr MisplacedRow FirstMisplacedRow(const Table& Rows, IdOf Id) {
  std::size_t descent = 0;  // the lower row of the first descent
  for (std::size_t k = 2; k <= Rows.size() && descent == 0; ++k)
    if (Id(Rows[k - 1]) < Id(Rows[k - 2])) descent = k;
  if (descent == 0) return {};
  MisplacedRow misplaced{IdsAscendWithout(Rows, Id, descent - 1) ? descent - 1 : descent};
  const auto moved = Id(Rows[misplaced.Row - 1]);
  for (std::size_t k = 1; k <= Rows.size(); ++k) {
    if (k == misplaced.Row) continue;
    if (Id(Rows[k - 1]) <= moved)
      misplaced.After = k;
    else if (misplaced.Before == 0)
      misplaced.Before = k;
  }
  return misplaced;
}

}  // namespace tavrix
