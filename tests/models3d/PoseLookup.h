// Finding a pose's placements by list or bearing, and comparing angles modulo a turn, for the pose tests.
#pragma once

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "models3d/ModelUnit.h"

namespace tavrix {

// Every placement of List, lists and bearings alike, in pose order.
inline std::vector<TPlacement> PlacementsOf(const TPose& Pose, int List) {
  std::vector<TPlacement> found;
  for (const TPlacement& p : Pose)
    if (p.List == List) found.push_back(p);
  return found;
}

// The list placements of List only: a bearing's List field is not a list.
inline std::vector<TPlacement> ListsOf(const TPose& Pose, int List) {
  std::vector<TPlacement> found;
  for (const TPlacement& p : Pose)
    if (p.Bearing < 0 && p.List == List) found.push_back(p);
  return found;
}

inline std::vector<TPlacement> BearingsOf(const TPose& Pose, int Bearing) {
  std::vector<TPlacement> found;
  for (const TPlacement& p : Pose)
    if (p.Bearing == Bearing) found.push_back(p);
  return found;
}

// The K-th placement of List; a missing one fails the test and yields a default placement.
inline TPlacement NthPlacement(const TPose& Pose, int List, int K = 0) {
  int seen = 0;
  for (const TPlacement& p : Pose)
    if (p.List == List && seen++ == K) return p;
  ADD_FAILURE() << "no list " << List << " #" << K;
  return {};
}

// Degrees in [-180, 180], so angles a whole turn apart compare equal.
inline double WrapDegrees(double Degrees) { return std::remainder(Degrees, 360.0); }

}  // namespace tavrix
