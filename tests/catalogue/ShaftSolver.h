// Shaft speeds of a gear train solved independently of its definition: each planetary set or mesh
// gives one linear law between shaft speeds, each link holds, drives or joins shafts, and
// Gauss–Jordan elimination gives every speed they fix.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace tavrix::test {

inline constexpr int kHeld = -1;   // the shaft stands still
inline constexpr int kInput = -2;  // the shaft is driven at 1

// Shaft A turns with shaft B, stands (kHeld) or is driven (kInput).
struct Link {
  int A, B;
};

// One law: the sum of Coefficient × speed over its terms is 0.
struct Term {
  int Shaft;
  double Coefficient;
};
using Law = std::vector<Term>;

// (wA − wc)·zA = Sign·(wB − wc)·zB: a set's sun A and ring B about carrier c (Sign −1 for a
// simple set, +1 with two meshing planets between), or a member A meshing the planet gear B on c
// (B's speed its own spin; Sign −1 for an external mesh, +1 for a ring).
inline Law WillisLaw(int A, int Carrier, int B, double TeethA, double TeethB, double Sign) {
  return {{A, TeethA}, {B, -Sign * TeethB}, {Carrier, -(TeethA - Sign * TeethB)}};
}

// The speed of every shaft the laws and links fix; nullopt for a shaft they leave free. A
// contradiction among the links fails the test.
inline std::vector<std::optional<double>> SolveShafts(int Shafts, const std::vector<Law>& Laws,
                                                      const std::vector<Link>& Links) {
  std::vector<std::vector<double>> rows;  // coefficients, then the right-hand side
  for (const Law& law : Laws) {
    std::vector<double> row(Shafts + 1, 0.0);
    for (const Term& t : law) row[t.Shaft] += t.Coefficient;
    rows.push_back(row);
  }
  for (const Link& l : Links) {
    std::vector<double> row(Shafts + 1, 0.0);
    row[l.A] = 1;
    if (l.B >= 0) row[l.B] -= 1;
    if (l.B == kInput) row[Shafts] = 1;
    rows.push_back(row);
  }
  // Reduced row echelon form with partial pivoting.
  std::vector<int> pivotColumn;
  std::size_t r = 0;
  for (int c = 0; c < Shafts && r < rows.size(); ++c) {
    std::size_t best = r;
    for (std::size_t i = r; i < rows.size(); ++i)
      if (std::fabs(rows[i][c]) > std::fabs(rows[best][c])) best = i;
    if (std::fabs(rows[best][c]) < 1e-12) continue;
    std::swap(rows[r], rows[best]);
    const double p = rows[r][c];
    for (double& v : rows[r]) v /= p;
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (i != r && rows[i][c] != 0) {
        const double f = rows[i][c];
        for (int k = 0; k <= Shafts; ++k) rows[i][k] -= f * rows[r][k];
      }
    pivotColumn.push_back(c);
    ++r;
  }
  for (std::size_t i = r; i < rows.size(); ++i)
    EXPECT_NEAR(rows[i][Shafts], 0, 1e-9) << "the links contradict each other";
  std::vector<std::optional<double>> speeds(Shafts);
  for (std::size_t i = 0; i < pivotColumn.size(); ++i) {
    bool fixed = true;
    for (int k = 0; k < Shafts; ++k)
      if (k != pivotColumn[i] && std::fabs(rows[i][k]) > 1e-12) fixed = false;
    if (fixed) speeds[pivotColumn[i]] = rows[i][Shafts];
  }
  return speeds;
}

}  // namespace tavrix::test
