// Constant tables of rows named by a plain ASCII `Name`, sorted by it, so that a name is found by
// halving the table.
#pragma once

#include <QLatin1String>
#include <QStringView>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace tavrix {

// For a static_assert beside each table: a row out of order would hide every name after it.
template <typename Row, std::size_t N>
constexpr bool SortedByName(const Row (&Rows)[N]) {
  for (std::size_t k = 1; k < N; ++k)
    if (!(std::string_view(Rows[k - 1].Name) < std::string_view(Rows[k].Name))) return false;
  return true;
}

// The row named exactly Name, or null.
template <typename Row, std::size_t N>
const Row* FindByName(const Row (&Rows)[N], QStringView Name) {
  const Row* found = std::lower_bound(std::begin(Rows), std::end(Rows), Name, [](const Row& Each, QStringView Wanted) {
    return Wanted.compare(QLatin1String(Each.Name)) > 0;
  });
  return found != std::end(Rows) && Name.compare(QLatin1String(found->Name)) == 0 ? found : nullptr;
}

}  // namespace tavrix
