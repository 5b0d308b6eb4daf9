// Tests of the member drawings (belts, hole circles, hubs, cranks, yokes, point rows) on the
// recording canvas: a plain view of one pixel per model unit, and pixel geometry helpers.
#pragma once

#include <cmath>
#include <vector>

#include "RenderFixture.h"

namespace tavrix::test {

struct PointF {
  double X = 0;  // pixels
  double Y = 0;  // pixels
};

inline PointF ToF(TPoint P) { return {static_cast<double>(P.X), static_cast<double>(P.Y)}; }
inline double Dist(PointF A, PointF B) { return std::hypot(B.X - A.X, B.Y - A.Y); }
inline double Dist(TPoint A, PointF B) { return Dist(ToF(A), B); }
// Distance of P from the infinite line through A and B.
inline double LineDistance(PointF P, PointF A, PointF B) {
  const double cross = (B.X - A.X) * (P.Y - A.Y) - (B.Y - A.Y) * (P.X - A.X);
  return std::abs(cross) / Dist(A, B);
}
// Which side of the line A → B the point P lies on: +1, −1 or 0.
inline int SideOf(PointF P, PointF A, PointF B) {
  const double cross = (B.X - A.X) * (P.Y - A.Y) - (B.Y - A.Y) * (P.X - A.X);
  return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

class MemberTest : public RenderTest {
 protected:
  static constexpr double kOrigin = 1000;  // pixel of the model origin in the plain view

  // One model unit a pixel, the origin at pixel (1000, 1000), a wide picture (Thick), and the
  // recording cleared: the member routines can be called directly.
  void PlainView() {
    ViewExtents = {0, 0, 0, 0};
    ViewScale = 10;
    ViewOffset = {10 * kOrigin, 10 * kOrigin};
    Picture = {0, 0, 2000, 2000};
    Thick = true;
    Detailed = true;
    Canvas.Clear();
  }

  // The pixel of a model point in the plain view.
  static PointF Px(double X, double Y) { return {X + kOrigin, Y + kOrigin}; }
  // The pixel at distance R in model direction A (sin A, cos A) from the model point (X, Y).
  static PointF PxAlong(double X, double Y, double R, double A) {
    return Px(X + R * std::sin(A), Y + R * std::cos(A));
  }

  std::vector<RecordedOp> LinesOfWidth(int Width) const {
    std::vector<RecordedOp> ops;
    for (const auto& op : Canvas.Ops)
      if (op.Kind == CanvasOp::Line && op.Pen.Width == Width) ops.push_back(op);
    return ops;
  }
  std::vector<RecordedOp> PolygonsOfSize(std::size_t Points) const {
    std::vector<RecordedOp> ops;
    for (const auto& op : Canvas.Only(CanvasOp::Polygon))
      if (op.Points.size() == Points) ops.push_back(op);
    return ops;
  }
  // Every recorded coordinate stays near the picture: nothing wild reached the canvas.
  void ExpectNothingWild() const {
    for (const auto& op : Canvas.Ops)
      for (const TPoint& p : op.Points) {
        EXPECT_LT(std::abs(p.X), 100000) << "op " << static_cast<int>(op.Kind);
        EXPECT_LT(std::abs(p.Y), 100000) << "op " << static_cast<int>(op.Kind);
      }
  }
};

}  // namespace tavrix::test
