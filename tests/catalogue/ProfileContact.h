// Contact of drawn profiles: cam, cycloid and flexspline outlines are waves the renderer draws,
// not stored curves, so whether two members touch without overlapping is checked on the lines
// the picture draws (DrawnCentreOf, DrawnPitchRadius), sampled as polygons.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "foundation/Angles.h"
#include "model/plv_gph.h"

namespace tavrix::test {

// Which side of its line a member's material lies on.
enum class Solid { Inside, Outside };

// Bounds of a run of kRun segments, so that a distance query skips the runs that lie farther away
// than the nearest segment found so far.
struct SegmentRun {
  double Left, Right, Bottom, Top;
};
inline constexpr std::size_t kRun = 16;

struct Profile {
  std::vector<Point2D> Points;  // closed polygon, last point joins the first
  Solid Material = Solid::Inside;
  std::vector<SegmentRun> Runs;
  SegmentRun Bounds{};  // of the whole line

  Profile(std::vector<Point2D> P, Solid M) : Points(std::move(P)), Material(M) {
    const std::size_t n = Points.size();
    for (std::size_t first = 0; first < n; first += kRun) {
      SegmentRun r{Points[first].X, Points[first].X, Points[first].Y, Points[first].Y};
      for (std::size_t i = first + 1; i <= std::min(first + kRun, n); ++i) {
        const Point2D q = Points[i % n];
        r = {std::min(r.Left, q.X), std::max(r.Right, q.X), std::min(r.Bottom, q.Y),
             std::max(r.Top, q.Y)};
      }
      Runs.push_back(r);
      Bounds = first == 0 ? r
                          : SegmentRun{std::min(Bounds.Left, r.Left), std::max(Bounds.Right, r.Right),
                                       std::min(Bounds.Bottom, r.Bottom), std::max(Bounds.Top, r.Top)};
    }
  }
};

// Gear's drawn pitch line moved Offset outward (the tip line of an external gear is
// +addendum, of an internal one −addendum), sampled at Samples directions.
inline Profile DrawnProfile(int Gear, Solid Material, double Offset = 0, int Samples = 720) {
  std::vector<Point2D> points;
  const Point2D c = DrawnCentreOf(Gear);
  for (int i = 0; i < Samples; ++i) {
    const double phi = 2 * Pi * i / Samples;
    const double r = DrawnPitchRadius(Gear, phi) + Offset;
    points.push_back({c.X + r * std::sin(phi), c.Y + r * std::cos(phi)});
  }
  return {std::move(points), Material};
}

// A pin or roller drawn as a circle of Radius about its drawn centre.
inline Profile DrawnCircle(int Gear, double Radius, int Samples = 180) {
  std::vector<Point2D> points;
  const Point2D c = DrawnCentreOf(Gear);
  for (int i = 0; i < Samples; ++i) {
    const double phi = 2 * Pi * i / Samples;
    points.push_back({c.X + Radius * std::sin(phi), c.Y + Radius * std::cos(phi)});
  }
  return {std::move(points), Solid::Inside};
}

// Squared distances: the searches compare them and take one root at the end.
inline double SegmentDistance2(Point2D P, Point2D A, Point2D B) {
  const double dx = B.X - A.X, dy = B.Y - A.Y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((P.X - A.X) * dx + (P.Y - A.Y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = P.X - (A.X + t * dx), ey = P.Y - (A.Y + t * dy);
  return ex * ex + ey * ey;
}

inline double DistanceToRun2(const SegmentRun& R, Point2D P) {
  const double dx = std::max({R.Left - P.X, 0.0, P.X - R.Right});
  const double dy = std::max({R.Bottom - P.Y, 0.0, P.Y - R.Top});
  return dx * dx + dy * dy;
}

inline double DistanceToLine(const Profile& L, Point2D P) {
  double best = std::numeric_limits<double>::infinity();
  const std::size_t n = L.Points.size();
  for (std::size_t run = 0; run < L.Runs.size(); ++run) {
    if (DistanceToRun2(L.Runs[run], P) >= best) continue;
    const std::size_t first = run * kRun;
    for (std::size_t i = first; i < std::min(first + kRun, n); ++i)
      best = std::min(best, SegmentDistance2(P, L.Points[i], L.Points[(i + 1) % n]));
  }
  return std::sqrt(best);
}

// Even-odd rule: whether P lies within the polygon. Only runs that reach P's height and lie
// partly to its right can hold a crossing to the right of it.
inline bool WithinLine(const Profile& L, Point2D P) {
  bool in = false;
  const std::size_t n = L.Points.size();
  for (std::size_t run = 0; run < L.Runs.size(); ++run) {
    const SegmentRun& r = L.Runs[run];
    if (P.Y < r.Bottom || P.Y > r.Top || P.X > r.Right) continue;
    const std::size_t first = run * kRun;
    for (std::size_t i = first; i < std::min(first + kRun, n); ++i) {
      const Point2D a = L.Points[i], b = L.Points[(i + 1) % n];
      if ((a.Y > P.Y) != (b.Y > P.Y) && P.X < (b.X - a.X) * (P.Y - a.Y) / (b.Y - a.Y) + a.X)
        in = !in;
    }
  }
  return in;
}

inline bool InMaterial(const Profile& L, Point2D P) {
  const bool within = DistanceToRun2(L.Bounds, P) == 0 && WithinLine(L, P);
  return within == (L.Material == Solid::Inside);
}

// Signed clearance between two members: the least distance between their lines where they stand
// apart, or minus the deepest reach of one's line into the other's material where they overlap.
inline double Clearance(const Profile& A, const Profile& B) {
  double depth = 0;
  double gap = std::numeric_limits<double>::infinity();
  const auto probe = [&](const Profile& From, const Profile& Into) {
    for (const Point2D p : From.Points) {
      const double d = DistanceToLine(Into, p);
      if (InMaterial(Into, p))
        depth = std::max(depth, d);
      else
        gap = std::min(gap, d);
    }
  };
  probe(A, B);
  probe(B, A);
  return depth > 0 ? -depth : gap;
}

}  // namespace tavrix::test
