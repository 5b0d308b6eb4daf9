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

}  // namespace tavrix
